// The V2 order queue on the real database: number, PDV status and receipt
// permission, counters, search, and the change, cancel, reopen and PDV
// release of an order.
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "mesa/abridores_dialogos_v2.h"
#include "pagamento/caixa/caixa_restaurante.h"
#include "plataforma/nucleo/relogio.h"
#include "v2_fixture.h"

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega::teste_v2;

namespace {

// Fixture for the queue tests. Orders and sales are mostly written straight into the database,
// then the queue object or the free functions for change, cancel, reopen and release act on them.
// Results are read back from the rows, from the recorded dialogs, notices, prints and events, and
// from the opener hooks that stand in for the screens.
class FilaV2 : public EntregaV2 {
protected:
    void SetUp() override {
        // The queue is built on *m_dm, so the base set-up has to run first; TearDown goes the
        // other way round and drops the queue before the base.
        EntregaV2::SetUp();
        m_fila = std::make_unique<TRegrasFilaEntregaV2>(*m_dm, gravarAvisos());
    }
    void TearDown() override {
        // The openers are global and the tests fill them with lambdas that capture locals by
        // reference. Clearing them here keeps a dead capture from being called by a later test,
        // even when an ASSERT ended the test early.
        AbridorLancamentoEntregaV2 = nullptr;
        AbridorCupomEntregaV2 = nullptr;
        mesa::AbridorMotivoCancelamentoV2 = nullptr;
        m_fila.reset();
        EntregaV2::TearDown();
    }
    // Inserts an order directly, without the rules of CriarEntrega, so a test can store any status
    // spelling or sequence. The order is requested now, totals 30 and is at the PRONTO stage;
    // tests that need something else update the row afterwards.
    int pedido(const char* tipo, const char* status, int seqEntrega = 0, int seqBalcao = 0) {
        return inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao, sequenciadiariaentrega, "
                       "sequenciadiariabalcao, taxatotalgeral, etapa) values (:t, :s, :c, now(), :se, :sb, 30, 'PRONTO') "
                       "returning codentrega",
                       {{"t", tipo}, {"s", status}, {"c", m_cliente}, {"se", seqEntrega}, {"sb", seqBalcao}});
    }
    // Creates a sale and links it to order e. The link lives on the order's codvenda, so the
    // second statement is what makes the queue see the sale.
    int venda(int e, const char* situacao, const char* dfe, int caixa, const char* ecf = "") {
        const int v = inteiro("insert into venda (situacao, dfe_status, codcaixa, ecf) values (:s, :d, :c, :ecf) returning codvenda",
                              {{"s", situacao}, {"d", dfe}, {"c", caixa}, {"ecf", ecf}});
        conn().executar("update entrega set codvenda = :v where codentrega = :e", {{"v", v}, {"e", e}});
        return v;
    }
    // Reads a column of order e and leaves the queue's cursor on it, which changes the order that
    // later actions work on. The queue must be open, and rows changed by SQL show only after it is
    // read again.
    QString campo(int e, const char* nome) {
        EXPECT_TRUE(m_fila->QFila.Locate("codentrega", e));
        return m_fila->QFila.FieldByName(nome).AsString();
    }
    std::unique_ptr<TRegrasFilaEntregaV2> m_fila;
};

TEST_F(FilaV2, SituacaoNoPdvECupomPorVenda) {
    const int semVenda = pedido("BALCAO", "Fechada");
    const int outroCaixa = pedido("ENTREGA", "Fechada");
    venda(outroCaixa, "", "", 3);
    // The upper-case status is deliberate: the receipt permission below must treat FECHADA and
    // Fechada alike.
    const int caixaApp = pedido("ENTREGA", "FECHADA");
    // Till 9 counts as the application's own here: its pending sale allows the receipt, while the
    // pending one on till 3 does not.
    const int v = venda(caixaApp, "", "", 9, "01");
    const int inut = pedido("ENTREGA", "Fechada");
    venda(inut, "", "Contingencia-inut", 9);
    const int transmitida = pedido("ENTREGA", "Fechada");
    // The transmitted state is recognised from the sale's situacao alone, in the short spelling
    // TRANSMITID, and shown as TRANSMITIDA.
    venda(transmitida, "TRANSMITID", "", 9);
    const int cancelada = pedido("ENTREGA", "Fechada");
    venda(cancelada, "Cancelada", "", 9);
    const int aberta = pedido("ENTREGA", "Aberta");
    m_fila->Abrir("");
    EXPECT_EQ(campo(semVenda, "pdvstatus"), "");
    EXPECT_EQ(campo(semVenda, "podecupom"), "1");
    EXPECT_EQ(campo(outroCaixa, "pdvstatus"), "PENDENTE");
    EXPECT_EQ(campo(outroCaixa, "podecupom"), "0") << "a pending sale of another till belongs to its PDV";
    EXPECT_EQ(campo(caixaApp, "podecupom"), "1");
    // The till in the label comes from the sale's ecf, 01, and not from its codcaixa, which is 9.
    EXPECT_EQ(campo(caixaApp, "pdvvenda"), QString("venda %1 - cx 01").arg(v));
    EXPECT_EQ(campo(inut, "pdvstatus"), "CONT_INUT");
    EXPECT_EQ(campo(transmitida, "pdvstatus"), "TRANSMITIDA");
    EXPECT_EQ(campo(cancelada, "pdvstatus"), "CANCELADA");
    EXPECT_EQ(campo(aberta, "podecupom"), "0");
    EXPECT_EQ(campo(aberta, "apoio"), "Rua A, 10 - jardim  america");

    // The receipt action explains why not.
    m_fila->QFila.Locate("codentrega", outroCaixa);
    // GerarCupom repeats the permission check on the current row instead of relying on podecupom
    // to have kept the user away, and each refusal has its own text.
    EXPECT_FALSE(m_fila->GerarCupom());
    EXPECT_EQ(m_dialogos.log.last(), "informar|Cupom fiscal|O pedido foi importado no PDV.|O cupom sai por lá.|Entendi|aguarde=0");
    m_fila->QFila.Locate("codentrega", transmitida);
    m_fila->GerarCupom();
    EXPECT_EQ(m_dialogos.log.last(), "informar|Cupom fiscal|Este pedido já tem cupom fiscal.||Entendi|aguarde=0");
    m_fila->QFila.Locate("codentrega", aberta);
    m_fila->GerarCupom();
    EXPECT_EQ(m_dialogos.log.last(), "informar|Cupom fiscal|Só o pedido fechado gera o cupom fiscal.||Entendi|aguarde=0");
    QString rotulo;
    // The opener gets a ready label and the total. The 30 is the taxatotalgeral that pedido()
    // stores, and the label uses the order's code because this order has no sequence number.
    AbridorCupomEntregaV2 = [&](int, const QString& r, double total) {
        rotulo = QString("%1 %2").arg(r).arg(total);
        return true;
    };
    m_fila->QFila.Locate("codentrega", semVenda);
    EXPECT_TRUE(m_fila->Executar("cupom"));
    EXPECT_EQ(rotulo, QString("Balcão %1 30").arg(semVenda));
}

TEST_F(FilaV2, NumeroPelaSequenciaUnificadaEBuscaPorNumeroCodigoOuCliente) {
    // With both settings on, counter and delivery orders share one sequence, kept in
    // sequenciadiariaentrega. The counter order therefore shows 12, not its own 3.
    conn().executar("update configuracao set sequenciadiaria = true, sequenciaunificada = true");
    const int balcao = pedido("BALCAO", "Aberta", 12, 3);
    const int entrega = pedido("ENTREGA", "Aberta", 13, 0);
    conn().executar("update entrega set nomecliente = 'José Conceição' where codentrega = :e", {{"e", entrega}});
    m_fila->Abrir("");
    EXPECT_EQ(campo(balcao, "numero"), "12") << "a counter order shows its delivery sequence";
    m_fila->DefinirBusca("12");
    EXPECT_EQ(m_fila->QFila.RecordCount(), 1);
    // The title gives the rows found against the rows without the search; once the search is
    // cleared, the total stands alone.
    EXPECT_EQ(m_fila->Titulo(), "Pedidos   (1 de 2)");
    // A search made of digits is tried against both the shown number and the code, so this order,
    // numbered 13, is also found by its codentrega.
    m_fila->DefinirBusca(QString::number(entrega));
    EXPECT_TRUE(m_fila->QFila.Locate("codentrega", entrega)) << "the order's code also matches";
    // Surrounding spaces, case and accents are ignored, so this finds José Conceição.
    m_fila->DefinirBusca(" jose conceicao ");
    ASSERT_EQ(m_fila->QFila.RecordCount(), 1);
    EXPECT_EQ(m_fila->CodAtual(), entrega);
    m_fila->DefinirBusca("12a");
    EXPECT_EQ(m_fila->QFila.RecordCount(), 0) << "digits and a letter search the customer";
    EXPECT_EQ(m_fila->TextoVazio(), "Nenhum pedido com \"12a\"");
    EXPECT_EQ(m_fila->SubtextoVazio(), "nome do cliente, nº do pedido ou código — Esc limpa");
    m_fila->DefinirBusca("");
    EXPECT_EQ(m_fila->Titulo(), "Pedidos   (2)");
}

TEST_F(FilaV2, ContadoresContamTudoDoPeriodoEOFiltroSoALista) {
    pedido("BALCAO", "Aberta");
    pedido("BALCAO", "Fechada");
    pedido("ENTREGA", "Cancelada");
    const int amanha = pedido("ENTREGA", "Aberta");
    // The first instant of tomorrow is outside the period: the upper bound is exclusive. This
    // order must appear in no counter.
    conn().executar("update entrega set datahorasolicitacao = date_trunc('day', now()) + interval '1 day' where codentrega = :e",
                    {{"e", amanha}});
    const int fimDoDia = pedido("ENTREGA", "Aberta");
    // Half a second before midnight still belongs to today. A period that ended at 23:59:59 would
    // lose this order.
    conn().executar("update entrega set datahorasolicitacao = date_trunc('day', now()) + interval '23:59:59.5' "
                    "where codentrega = :e", {{"e", fimDoDia}});
    m_fila->Abrir("BALCAO");
    EXPECT_EQ(m_fila->QFila.RecordCount(), 2);
    // Four of the five orders fall in the period: two counter and two delivery. The type filter
    // leaves only the two counter orders in the list, but the counters ignore it.
    EXPECT_EQ(m_fila->Contador("TOTAL"), 4);
    EXPECT_EQ(m_fila->Contador("T_BALCAO"), 2);
    EXPECT_EQ(m_fila->Contador("T_ENTREGA"), 2);
    EXPECT_EQ(m_fila->Contador("S_ABERTA"), 2);
    EXPECT_EQ(m_fila->Contador("S_CANCELADA"), 1);
    // Type tag 0 lifts the type filter and status tag 1 keeps the open orders: one counter order
    // and the one at the end of the day.
    m_fila->DefinirTipoPorTag(0);
    m_fila->DefinirStatusPorTag(1);
    EXPECT_EQ(m_fila->QFila.RecordCount(), 2);
    EXPECT_TRUE(m_fila->QFila.Locate("codentrega", fimDoDia));
}

TEST_F(FilaV2, AlterarRecusaFechadoEmMaiusculasELimpaAAlteracao) {
    const int fechada = pedido("ENTREGA", "FECHADA");
    EXPECT_FALSE(AlterarPedidoEntregaV2(*m_dm, fechada));
    EXPECT_EQ(m_dialogos.log.last(), "informar|Alterar pedido|Este pedido está fechado — não dá para alterar.||Entendi|aguarde=0");
    const int aberta = pedido("ENTREGA", "Aberta");
    bool emAlteracao = false;
    AbridorLancamentoEntregaV2 = [&](int e) -> bool {
        emAlteracao = m_dm->EmAlteracao && e == aberta;
        // The screen fails while it is open. EmAlteracao must be cleared on this way out too, or
        // the data module would go on as if an order were still being changed; the exception
        // itself still reaches the caller.
        throw std::runtime_error("tela caiu");
    };
    m_dialogos.respostas = {true};
    EXPECT_THROW(AlterarPedidoEntregaV2(*m_dm, aberta), std::runtime_error);
    EXPECT_TRUE(emAlteracao);
    EXPECT_FALSE(m_dm->EmAlteracao);
}

TEST_F(FilaV2, CancelarComSupervisorGuardaONomeEOMotivo) {
    conn().executar("update configuracao set cancelarcomsenha = true");
    const int e = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    item(e, m_batata, 1, 4);
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString& t, const QString&, const QString& alvo, const QString&, bool, bool,
                                             QString& motivo, const QString&, bool destrutiva, const QString&) {
        EXPECT_EQ(t, "Cancelar pedido");
        EXPECT_EQ(alvo, QString("Balcão %1").arg(e));
        EXPECT_TRUE(destrutiva);
        // The reason is trimmed and stored after the supervisor's name in brackets, so " demorou "
        // becomes "(CHEFE) demorou".
        motivo = " demorou ";
        return true;
    };
    m_dialogos.respostas = {true};
    const mesa::TAvisoV2 av = gravarAvisos();
    EXPECT_TRUE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(), "(CHEFE) demorou");
    // A recorded notice starts with 0 when the action went through and with 1 when it was refused,
    // as in the second cancel below.
    EXPECT_EQ(m_avisos.last(), QString("0|Pedido nº %1 cancelado.").arg(e));
    EXPECT_TRUE(m_impressos.contains(QString("cancelamento %1").arg(e)));
    EXPECT_FALSE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_EQ(m_avisos.last(), "1|Este pedido já está cancelado.");
}

// An order that already took money, on the road: the supervisor and a reason
// are asked even where the house asks neither, the question names the money
// taken and who has the order, and the notice says what to give back. Its
// cash recorded for the door was never collected: none of it goes back.
TEST_F(FilaV2, CancelarPedidoPagoEmRotaPedeSupervisorMotivoENomeiaODinheiro) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    item(e, m_batata, 2, 12);
    const int zeca = valor("insert into funcionario (nome, entregador) values ('Zeca', true) returning codfuncionario")
                         .toInt();
    const int pix = inteiro("insert into formapagamento (descricao, permitetroco) values ('Pix', false) "
                            "returning codformapagamento");
    // The DESPACHADO stage together with a courier is what makes the question say that the order
    // is on the road with Zeca.
    conn().executar("update entrega set etapa = 'DESPACHADO', codfuncionarioentrega = :f, taxatotalgeral = 24 "
                    "where codentrega = :e",
                    {{"f", zeca}, {"e", e}});
    // Pix 10 when it was ordered, the rest in cash for a 50,00 note (36 of
    // change), and a Pix of 5,00 cancelled before.
    conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, "
                    "cancelado) values (:e, :p, 'Pix', 10, 0, false), (:e, :f, 'Dinheiro', 50, 36, false), "
                    "(:e, :p, 'Pix', 5, 0, true)",
                    {{"e", e}, {"f", m_dinheiro}, {"p", pix}});
    QString consequencia;
    bool pediu = false, obrigatorio = false;
    // A reason made only of spaces must count as blank. The variable sits outside the lambda so
    // that the last attempt can give a real reason through the same opener.
    QString resposta = QStringLiteral("   ");
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString&, const QString& c, bool p,
                                             bool o, QString& motivo, const QString&, bool, const QString&) {
        consequencia = c;
        pediu = p;
        obrigatorio = o;
        motivo = resposta;
        return true;
    };
    const mesa::TAvisoV2 av = gravarAvisos();
    // The supervisor refuses: nothing asked further, nothing cancelled.
    m_dialogos.respostas = {false};
    EXPECT_FALSE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_TRUE(m_dialogos.log.contains(QString("autorizar|%1").arg(int(mesa::TCTipoUsuario::TCCancelamentoEntrega))));
    // Still empty, which proves that the reason screen was never opened: the supervisor is asked
    // before it.
    EXPECT_TRUE(consequencia.isEmpty());
    EXPECT_EQ(status(e), "Aberta");
    // Granted, but a blank reason: refused with the reason's text.
    m_dialogos.respostas = {true};
    EXPECT_FALSE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_TRUE(pediu && obrigatorio);
    // Only the Pix of 10,00 counts as received. The cash is named by its note, 50,00, as informed
    // but not received, and the cancelled Pix of 5,00 appears in neither part.
    EXPECT_EQ(consequencia, QString::fromUtf8("O pedido sai da fila e o que foi baixado volta para o estoque. Já foram "
                                              "recebidos R$ 10,00 (Pix R$ 10,00): o pagamento é estornado e o valor "
                                              "volta ao cliente; o dinheiro informado (R$ 50,00) não foi recebido. O "
                                              "pedido está em rota com Zeca."));
    EXPECT_EQ(m_dialogos.log.last(), "informar|Cancelar pedido|Informe o motivo do cancelamento.||Entendi|aguarde=0");
    EXPECT_EQ(status(e), "Aberta");
    resposta = QStringLiteral("cliente desistiu");
    m_dialogos.respostas = {true};
    EXPECT_TRUE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_EQ(status(e), "Cancelada");
    EXPECT_EQ(valor("select motivocancelamento from entrega where codentrega = :e", {{"e", e}}).toString(),
              "(CHEFE) cliente desistiu");
    // The amount to give back is the received 10,00, not the order's 24,00.
    EXPECT_EQ(m_avisos.last(), QString::fromUtf8("0|Pedido nº %1 cancelado. Devolva R$ 10,00 ao cliente.").arg(e));
}

// An own delivery of 21,00 whose cash (a 50,00 note, 29,00 of change) was
// recorded when it was ordered, cancelled on the road: the courier had not
// collected it and the till never counted it, so nothing is given back and
// no supervisor is asked where the house asks none.
TEST_F(FilaV2, CancelarEntregaEmRotaComDinheiroSoInformadoNaoDevolveNada) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    item(e, m_batata, 1, 21);
    const int zeca = valor("insert into funcionario (nome, entregador) values ('Zeca', true) returning codfuncionario")
                         .toInt();
    conn().executar("update entrega set etapa = 'DESPACHADO', codfuncionarioentrega = :f, taxatotalgeral = 21 "
                    "where codentrega = :e",
                    {{"f", zeca}, {"e", e}});
    conn().executar("update caixa set operadoraberto = true where codcaixa = 1");
    // This cash is tied to movement 70 of till 1, so the cancel could wrongly take it out of that
    // movement's balance.
    conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, "
                    "cancelado, codmovimentoacumulado, codcaixa) values (:e, :f, 'Dinheiro', 50, 29, false, 70, 1)",
                    {{"e", e}, {"f", m_dinheiro}});
    pagamento::caixa::TCaixaRestaurante caixa(conn());
    // Read before the cancel, so that the check at the end compares the same movement and does not
    // depend on what else it holds.
    const Currency antes = caixa.SaldoMovimento(70).Disponivel;
    QString consequencia;
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString&, const QString& c, bool,
                                             bool, QString&, const QString&, bool, const QString&) {
        consequencia = c;
        return true;
    };
    const mesa::TAvisoV2 av = gravarAvisos();
    // No answer is queued and the opener leaves the reason as it came: with nothing received,
    // neither a supervisor nor a reason is required.
    EXPECT_TRUE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_FALSE(m_dialogos.log.contains(QString("autorizar|%1").arg(int(mesa::TCTipoUsuario::TCCancelamentoEntrega))));
    EXPECT_EQ(consequencia, QString::fromUtf8("O pedido sai da fila e o que foi baixado volta para o estoque. Não há o "
                                              "que devolver: o dinheiro informado (R$ 50,00) não foi recebido. O "
                                              "pedido está em rota com Zeca."));
    EXPECT_EQ(m_avisos.last(), QString::fromUtf8("0|Pedido nº %1 cancelado.").arg(e));
    EXPECT_EQ(status(e), "Cancelada");
    // The payment row is still marked as cancelled. What must not happen is a matching withdrawal
    // of 50 - 29 = 21,00 from the till.
    EXPECT_EQ(inteiro("select count(*) from pagamentoparcial where codentrega = :e and not coalesce(cancelado, false)",
                      {{"e", e}}),
              0);
    EXPECT_EQ(caixa.SaldoMovimento(70).Disponivel, antes) << "the till never counted that cash";
}

// A counter order paid in cash at the counter (35,00 for a 50,00 note): the
// cash is in the drawer, so its cancel gives the 35,00 back.
TEST_F(FilaV2, CancelarBalcaoPagoNoBalcaoDevolveODinheiro) {
    const int e = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    item(e, m_batata, 1, 35);
    conn().executar("update entrega set taxatotalgeral = 35 where codentrega = :e", {{"e", e}});
    conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, "
                    "cancelado) values (:e, :f, 'Dinheiro', 50, 15, false)",
                    {{"e", e}, {"f", m_dinheiro}});
    QString consequencia;
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString&, const QString& c, bool,
                                             bool, QString& motivo, const QString&, bool, const QString&) {
        consequencia = c;
        motivo = QStringLiteral("desistiu");
        return true;
    };
    const mesa::TAvisoV2 av = gravarAvisos();
    m_dialogos.respostas = {true};
    EXPECT_TRUE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    // The received value is net of change: 50 - 15 = 35,00. Unlike the delivery above, cash on a
    // counter order counts as received, so it is part of the refund and no line about uncollected
    // money appears.
    EXPECT_EQ(consequencia, QString::fromUtf8("O pedido sai da fila e o que foi baixado volta para o estoque. Já foram "
                                              "recebidos R$ 35,00 (Dinheiro R$ 35,00): o pagamento é estornado e o "
                                              "valor volta ao cliente."));
    EXPECT_EQ(m_avisos.last(), QString::fromUtf8("0|Pedido nº %1 cancelado. Devolva R$ 35,00 ao cliente.").arg(e));
}

TEST_F(FilaV2, ReabrirPassaPelasVerificacoes) {
    const mesa::TAvisoV2 av = gravarAvisos();
    const int propria = pedido("ENTREGA", "Fechada");
    conn().executar("update entrega set etapa = 'FINALIZADO', datahorafechamento = now() where codentrega = :e", {{"e", propria}});
    const int plataforma = pedido("ENTREGA", "Fechada");
    // An order with a codintegracao is a platform order, and that alone refuses the reopening.
    conn().executar("update entrega set codintegracao = 5 where codentrega = :e", {{"e", plataforma}});
    const int comVenda = pedido("ENTREGA", "Fechada");
    venda(comVenda, "", "", 3);
    EXPECT_FALSE(ReabrirPedidoEntregaV2(*m_dm, plataforma, &av));
    EXPECT_EQ(m_dialogos.log.last(), "informar|Reabrir pedido|Pedido de plataforma não se reabre.|A plataforma já recebeu o "
                                     "pedido como finalizado.|Entendi|aguarde=0");
    EXPECT_FALSE(ReabrirPedidoEntregaV2(*m_dm, comVenda, &av));
    EXPECT_TRUE(m_dialogos.log.last().startsWith("informar|Reabrir pedido|O cupom fiscal já foi emitido."));
    // Turned on only now, because the two refusals above do not depend on it. From here a
    // reopening needs the supervisor, and a denied one must leave the order closed.
    conn().executar("update configuracao2 set restsenhaadmreabrirmesa = true");
    m_dialogos.respostas = {false};
    EXPECT_FALSE(ReabrirPedidoEntregaV2(*m_dm, propria, &av));
    EXPECT_EQ(status(propria), "Fechada");
    m_dialogos.respostas = {true};
    // Reopening undoes the whole closing: the status returns to Aberta, the stage goes from
    // FINALIZADO back to PRONTO and the closing time is cleared.
    EXPECT_TRUE(ReabrirPedidoEntregaV2(*m_dm, propria, &av));
    const auto r = conn().executar("select status, etapa, datahorafechamento is null from entrega where codentrega = :e", {{"e", propria}});
    EXPECT_EQ(r.valor(0, 0).toString(), "Aberta");
    EXPECT_EQ(r.valor(0, 1).toString(), "PRONTO");
    EXPECT_TRUE(r.valor(0, 2).toBool());
    // The whole list is compared, so the refused attempts must not have raised any event.
    EXPECT_EQ(m_eventos, QStringList{QString("ABERTURA %1").arg(propria)});
    EXPECT_EQ(m_avisos.last(), QString("0|Pedido nº %1 reaberto: está em Prontos.").arg(propria));
    EXPECT_FALSE(ReabrirPedidoEntregaV2(*m_dm, propria, &av));
    EXPECT_EQ(m_avisos.last(), "1|Este pedido já está aberto.");
    // The queue's menu goes through these checks too.
    m_fila->Abrir("");
    m_fila->QFila.Locate("codentrega", plataforma);
    EXPECT_FALSE(m_fila->Executar("reabrir"));
    EXPECT_EQ(status(plataforma), "Fechada");
}

TEST_F(FilaV2, LiberarParaOPdvPedeSupervisorRecusaCupomEmitidoERegistra) {
    const mesa::TAvisoV2 av = gravarAvisos();
    const int pendente = pedido("ENTREGA", "Fechada");
    const int v = venda(pendente, "", "", 3);
    const int emitida = pedido("ENTREGA", "Fechada");
    // A receipt issued in contingency counts as issued, so the release is refused and the order
    // keeps its sale.
    venda(emitida, "", "Contingencia", 3);
    EXPECT_FALSE(LiberarPedidoParaPdvV2(*m_dm, emitida, &av));
    EXPECT_EQ(m_dialogos.log.last(), "informar|Liberar para o PDV|A venda tem cupom fiscal emitido.|Liberar o pedido abriria "
                                     "uma segunda venda fiscal do mesmo pedido.|Entendi|aguarde=0");
    EXPECT_GT(valor("select coalesce(codvenda, 0) from entrega where codentrega = :e", {{"e", emitida}}).toInt(), 0);
    m_dialogos.respostas = {false};
    EXPECT_FALSE(LiberarPedidoParaPdvV2(*m_dm, pendente, &av)) << "no supervisor";
    // The answers are taken in order: the supervisor first, then the confirmation. Here the
    // supervisor agrees and the question is declined.
    m_dialogos.respostas = {true, false};
    EXPECT_FALSE(LiberarPedidoParaPdvV2(*m_dm, pendente, &av)) << "not confirmed";
    // Neither refusal may touch the link; the order still points to the sale created above.
    EXPECT_EQ(valor("select codvenda from entrega where codentrega = :e", {{"e", pendente}}).toInt(), v);
    m_dialogos.respostas = {true, true};
    EXPECT_TRUE(LiberarPedidoParaPdvV2(*m_dm, pendente, &av));
    EXPECT_TRUE(valor("select codvenda is null from entrega where codentrega = :e", {{"e", pendente}}).toBool());
    // The release clears the order's codvenda, so this record keeps which sale it had and who
    // allowed it. A single row also shows that the refused attempts recorded nothing.
    const auto r = conn().executar("select codentrega, codvenda, nomefuncionario from entrega_liberacao_pdv");
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 1).toInt(), v);
    EXPECT_EQ(r.valor(0, 2).toString(), "CHEFE");
    EXPECT_EQ(m_avisos.last(), "0|Pedido liberado para importar no PDV de novo.");
}

TEST_F(FilaV2, AcoesDeUmPedidoPedemUmaLinhaEFichaBloqueada) {
    conn().executar("update configuracao2 set bloqueaemissaofichabalcao = true");
    m_fila->Abrir("");
    // The list is still empty, so there is no current order and the action stops with a notice
    // instead of working on code 0.
    EXPECT_FALSE(m_fila->Executar("imprimir"));
    EXPECT_EQ(m_avisos.last(), "1|Escolha um pedido na lista.");
    EXPECT_FALSE(m_fila->Executar("ficha"));
    EXPECT_EQ(m_dialogos.log.last(), "informar|Ficha|Venda de ficha bloqueada na configuração.||Entendi|aguarde=0");
    int aberto = 0;
    // The entry screen reports false, yet the new order stays and the action returns true. The
    // queue has also read its rows again by itself, since the order is listed without a call to
    // Recarregar.
    AbridorLancamentoEntregaV2 = [&](int e) {
        aberto = e;
        return false;
    };
    EXPECT_TRUE(m_fila->Executar("novobalcao"));
    EXPECT_GT(aberto, 0);
    EXPECT_EQ(m_fila->QFila.RecordCount(), 1);
    m_fila->QFila.First();
    conn().executar("update entrega set status = 'Cancelada' where codentrega = :e", {{"e", aberto}});
    // The status was changed behind the queue's back, and the production check looks at the loaded
    // row, so the queue has to be read again first.
    m_fila->Recarregar();
    EXPECT_FALSE(m_fila->Executar("producao"));
    EXPECT_EQ(m_avisos.last(), "1|Pedido cancelado não tem produção para reimprimir.");
    conn().executar("update entrega set status = 'Aberta' where codentrega = :e", {{"e", aberto}});
    m_fila->Recarregar();
    // False does not mean failure here: the guide is printed and the notice starts with 0.
    EXPECT_FALSE(m_fila->Executar("imprimir"));
    EXPECT_EQ(m_impressos, QStringList{QString("guia %1").arg(aberto)});
    EXPECT_EQ(m_avisos.last(), "0|Guia enviada para a impressora.");
    EXPECT_TRUE(m_dialogos.log.contains("aguarde|Imprimindo a guia...|aguarde a impressora"));
}

TEST_F(FilaV2, CancelamentoDeUmPedidoFechadoEmOutroTerminalERecusadoSobATrava) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    item(e, m_batata, 1, 4);
    // The opener runs between the first checks and the write, which makes it the place to imitate
    // another terminal. The cancel has to look at the status again before writing, or it would
    // overwrite the closing.
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString&, const QString&, bool, bool,
                                             QString& motivo, const QString&, bool, const QString&) {
        // Another terminal closes it while the reason is typed.
        conn().executar("update entrega set status = 'Fechada' where codentrega = :e", {{"e", e}});
        motivo = "x";
        return true;
    };
    const mesa::TAvisoV2 av = gravarAvisos();
    // The call returns true although nothing was cancelled, so a caller cannot take true as proof
    // of a cancel; the stored status, the dialog and the absent cancellation print tell the
    // outcome.
    EXPECT_TRUE(CancelarPedidoEntregaV2(*m_dm, e, &av));
    EXPECT_EQ(status(e), "Fechada");
    EXPECT_EQ(m_dialogos.log.last(), "informar|Cancelar pedido|O pedido não foi cancelado.|Ele foi fechado ou cancelado em "
                                     "outro terminal.|Entendi|aguarde=0");
    EXPECT_FALSE(m_impressos.contains(QString("cancelamento %1").arg(e)));
}

} // namespace
