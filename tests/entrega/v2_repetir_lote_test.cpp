// Repeating an earlier order and batch closing, on the real database.
#include "domain/venda/saldo_conta.h"
#include "entrega/fechar_lote_v2.h"
#include "entrega/importar_pedido_v2.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "v2_fixture.h"

#include <thread>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega::teste_v2;

namespace {

// Tests two ways of handling orders in bulk: copying an earlier order's items into the current
// one, and closing paid orders together. The import lists the customer's other orders, shows the
// items of the chosen one and, once confirmed, copies rows and stock movements as a unit or not at
// all. The batch close loads a table up to a date, marks the settled orders and checks each again
// while closing, so one refusal doesn't stop the rest. Answers to dialogs are queued in m_dialogos
// before the call that asks, and its log is compared afterwards.
class RepetirV2 : public EntregaV2 {
protected:
    // An earlier order: two batatas at yesterday's price (3,00), an app
    // pizza whose flavour points at the pizza's app sequence, a burger with
    // a bacon surcharge and a cancelled row.
    void SetUp() override {
        EntregaV2::SetUp();
        m_antigo = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
        // Cancelled on purpose: an order in that state can still be repeated.
        conn().executar("update entrega set status = 'Cancelada', datahorasolicitacao = now() - interval '2 days' "
                        "where codentrega = :e", {{"e", m_antigo}});
        item(m_antigo, m_batata, 2, 3);
        const int pizza = item(m_antigo, m_pizza, 1, 50);
        // The flavour below names its parent by this app number instead of the pizza's own
        // sequencia, so the import has to resolve both kinds of link.
        conn().executar("update produtoentrega set sequenciaapp = 9001 where sequencia = :s", {{"s", pizza}});
        const int sabor = item(m_antigo, m_sabor, 1, 2, 9001);
        // Group and note sit on the sub-row, to prove that the copy carries them along.
        conn().executar("update produtoentrega set codprodutogrupoadicionais = 7, observacoes = 'bem assada' "
                        "where sequencia = :s", {{"s", sabor}});
        // 23,00 is the burger at 20,00 with its two bacons at 1,50 already in it.
        const int lanche = item(m_antigo, m_lanche, 1, 23);
        // A surcharge is tied to its parent through another column than a component, hence the
        // sixth argument here and the fifth for the flavour.
        item(m_antigo, m_bacon, 2, 1.5, 0, lanche);
        item(m_antigo, m_lanche, 5, 20, 0, 0, true);
        // The importer gets the current order's key as the target, which also lets it leave that
        // order out of the list.
        m_atual = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
        m_imp = std::make_unique<TImportarPedidoV2>(conn(), m_atual, m_cliente);
        // Loads the orders and, with them, the items of the one it stands on, so the tests can
        // read QItens at once.
        m_imp->AbrirPedidos();
    }
    void TearDown() override {
        m_imp.reset();
        EntregaV2::TearDown();
    }
    int m_antigo = 0, m_atual = 0;
    std::unique_ptr<TImportarPedidoV2> m_imp;
};

TEST_F(RepetirV2, ItensDoPedidoAnteriorComoVemHoje) {
    EXPECT_EQ(m_imp->TituloPedidos(), "Pedidos anteriores   (1)") << "the current order is not offered";
    EXPECT_EQ(m_imp->CodOrigem(), m_antigo);
    auto& q = m_imp->QItens;
    // Six rows were stored: the flavour and the bacon are folded into their parents and the
    // cancelled burger is dropped, which leaves three.
    ASSERT_EQ(q.RecordCount(), 3) << "the cancelled row is never offered";
    q.First();
    // 2 x 4,00, not the 2 x 3,00 that was paid then.
    EXPECT_EQ(q.FieldByName("totalhoje").AsFloat(), 8) << "today's price";
    EXPECT_EQ(q.FieldByName("linhaapoio").AsString(), QString("2 x 4,00 - UN - cod %1 - preço de hoje").arg(m_batata));
    q.Next();
    // The pizza's 50,00 plus the flavour's 2,00.
    EXPECT_EQ(q.FieldByName("totalhoje").AsFloat(), 52) << "old price with its component, found by its app sequence";
    EXPECT_EQ(q.FieldByName("chipstexto").AsString(), "Calabresa");
    EXPECT_EQ(q.FieldByName("chipscor").AsString(), "Acento");
    EXPECT_TRUE(q.FieldByName("linhaapoio").AsString().endsWith(" - preço do pedido"));
    q.Next();
    // The bacon appears as a chip on the burger, with its quantity, and in another colour than a
    // component has.
    EXPECT_EQ(q.FieldByName("chipstexto").AsString(), "2x Bacon");
    EXPECT_EQ(q.FieldByName("chipscor").AsString(), "Sucesso");
    EXPECT_TRUE(m_imp->TemComplementos());
}

TEST_F(RepetirV2, CopiaInteiraNumaTransacaoComEstoque) {
    m_dialogos.respostas = {true};
    ASSERT_EQ(m_imp->Trazer(), TResultadoImportarV2::riTrouxe);
    // The empty field before the last button is where the batch close, which is destructive, logs
    // "destrutivo".
    EXPECT_EQ(m_dialogos.log.first(),
              QString("confirmar|Repetir pedido|Trazer os 3 itens do pedido nº %1?|Trazer os itens|Entram com o preço de hoje. "
                      "O item com complementos vem inteiro, com o preço que tinha no pedido.||Cancelar").arg(m_antigo));
    // Ordered by sequencia, the rows come back as they were inserted: batata, pizza, burger, then
    // flavour and bacon.
    const auto r = conn().executar(
        "select p.codproduto, p.valorunitario, p.valortotal, coalesce(p.seq_principal_adicional, 0), "
        "coalesce(p.sequenciaacrescimo, 0), p.impressao, coalesce(p.codprodutogrupoadicionais, 0), coalesce(p.observacoes, '') "
        "from produtoentrega p where p.codentrega = :e order by p.sequencia", {{"e", m_atual}});
    ASSERT_EQ(r.linhas(), 5);
    // Main rows first, then their sub-rows pointing at the new parents.
    EXPECT_EQ(r.valor(0, 0).toInt(), m_batata);
    // The simple item is repriced: 3,00 in the old order, 4,00 now, 8,00 for two.
    EXPECT_EQ(r.texto(0, 1), "4.0000");
    EXPECT_EQ(r.texto(0, 2), "8.0000");
    EXPECT_EQ(r.texto(1, 2), "50.0000");
    // The copies have new sequence numbers, so the parents are looked up. Each product occurs once
    // in the current order, which makes the lookup unambiguous.
    const int novaPizza = inteiro("select sequencia from produtoentrega where codentrega = :e and codproduto = :p",
                                  {{"e", m_atual}, {"p", m_pizza}});
    const int novoLanche = inteiro("select sequencia from produtoentrega where codentrega = :e and codproduto = :p",
                                   {{"e", m_atual}, {"p", m_lanche}});
    EXPECT_EQ(r.texto(2, 2), "23.0000");
    // The link now holds the new pizza's own sequencia; the 9001 of the app isn't carried over.
    EXPECT_EQ(r.valor(3, 3).toInt(), novaPizza);
    EXPECT_EQ(r.valor(3, 6).toInt(), 7);
    EXPECT_EQ(r.valor(3, 7).toString(), "bem assada");
    // The surcharge keeps to its own link column, sequenciaacrescimo.
    EXPECT_EQ(r.valor(4, 4).toInt(), novoLanche);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.valor(i, 5).toString(), "R") << "held until the entry is finished";
    // Stock goes from 10 to 8 for the main item and, in the same way, for the bacon sub-row.
    EXPECT_EQ(estoque(m_batata), 8);
    EXPECT_EQ(estoque(m_bacon), 8);
}

TEST_F(RepetirV2, UmItemSemEstoqueParaTudoEDizQual) {
    // One in stock against the two wanted. The pizza and the burger could be served, yet they must
    // not come in either.
    conn().executar("update produto set quantidade = 1 where codproduto = :p", {{"p", m_batata}});
    QString recusa;
    // Called directly, so no confirmation is asked and the reason comes back in recusa.
    EXPECT_FALSE(m_imp->Copiar(m_antigo, recusa));
    EXPECT_EQ(recusa, "Sem estoque: Batata. Nada foi trazido.");
    EXPECT_EQ(itens(m_atual), 0);
}

TEST_F(RepetirV2, FalhaNoMeioNaoDeixaNada) {
    // The bacon is the last of the five rows to go in, so the trigger fires when the other four
    // are already written. That makes the rollback have something to undo.
    conn().executar("create function falha_bacon() returns trigger language plpgsql as $$ begin "
                    "if new.codproduto = " + QString::number(m_bacon) + " then raise exception 'disco cheio'; end if; "
                    "return new; end $$");
    conn().executar("create trigger t_falha before insert on produtoentrega for each row execute function falha_bacon()");
    m_dialogos.respostas = {true};
    EXPECT_EQ(m_imp->Trazer(), TResultadoImportarV2::riRecusado);
    // The refusal is shown to the operator with the database's own message in it.
    EXPECT_TRUE(m_dialogos.log.last().startsWith("informar|Repetir pedido|Os itens não foram trazidos.|"));
    EXPECT_TRUE(m_dialogos.log.last().contains("disco cheio"));
    EXPECT_EQ(itens(m_atual), 0);
    // Stock taken for the earlier rows has to return together with them.
    EXPECT_EQ(estoque(m_batata), 10);
    EXPECT_EQ(estoque(m_lanche), 10);
}

TEST_F(RepetirV2, PedidoSemItensPedeOAvisoDaTela) {
    // The current order has no rows yet, so it serves as the empty one.
    m_imp->AbrirItens(m_atual);
    EXPECT_FALSE(m_imp->PodeTrazer());
    // No answer is queued here: an empty order is turned away with its own result, and the calling
    // screen gives the notice.
    EXPECT_EQ(m_imp->Trazer(), TResultadoImportarV2::riSemItens);
}

// ---------------------------------------------------------------- batch closing

struct CasoQuitado {
    // Just whether it is above zero matters to the rule.
    int pagamentos;
    // What stays in the till is recebido less troco, and that is set against total.
    double recebido, troco, total;
    bool quitado;
};

class RegraQuitado : public ::testing::TestWithParam<CasoQuitado> {};

// The batch close reads the account's rule: what the payments left (their
// values less their change) covers the total, to cents.
TEST_P(RegraQuitado, PagoQuandoTemPagamentoEOQueFicouCobreOTotalEmCentavos) {
    domain::venda::TSaldoConta s;
    // Kept apart from the amounts, because an order of 0,00 with no payment would otherwise count
    // as settled.
    s.TemPagamentos = GetParam().pagamentos > 0;
    s.Recebido = Currency::deDouble(GetParam().recebido);
    s.TrocoDado = Currency::deDouble(GetParam().troco);
    s.Total = Currency::deDouble(GetParam().total);
    EXPECT_EQ(s.Quitada(), GetParam().quitado);
}

// In turn: 50,004 is 50,00 in cents, so 50,00 covers it; nothing paid on nothing owed isn't
// settled; 49,99 is a cent short; 60 covers 50 with some left over; 50 less 10 of change leaves
// 40, too little for 50; 60 less 10 leaves exactly 50.
INSTANTIATE_TEST_SUITE_P(Casos, RegraQuitado,
                         ::testing::Values(CasoQuitado{1, 50.00, 0, 50.004, true}, CasoQuitado{0, 0, 0, 0, false},
                                           CasoQuitado{1, 49.99, 0, 50.00, false}, CasoQuitado{2, 60, 0, 50, true},
                                           // cash 10 deleted after a cash 50 gave 10,00 of change: 10,00 owed
                                           CasoQuitado{1, 50, 10, 50, false}, CasoQuitado{1, 60, 10, 50, true}));

TEST(TextoFecharEmLote, ConfirmacaoFalaDoCaixaEDosOutrosDias) {
    const Currency s = Currency::deDouble(1234.5);
    // The arguments are the sum paid, the number of orders and how many of them are from other
    // days. With one order the text speaks of that order itself.
    EXPECT_EQ(DetalheFecharEmLote(s, 1, 0), "O pagamento (R$ 1.234,50) fica no caixa do operador que o recebeu; o que não "
                                            "tem caixa fica sem. O pedido sai do quadro do delivery.");
    EXPECT_EQ(DetalheFecharEmLote(s, 1, 1), "O pagamento (R$ 1.234,50) fica no caixa do operador que o recebeu, mesmo o pedido "
                                            "sendo de outro dia; o que não tem caixa fica sem. O pedido sai do quadro do delivery.");
    // With several orders the sentence singles out those of other days, and its wording changes
    // between one and more than one.
    EXPECT_TRUE(DetalheFecharEmLote(s, 3, 1).contains(", inclusive o do pedido de outro dia;"));
    EXPECT_TRUE(DetalheFecharEmLote(s, 3, 2).endsWith(", inclusive o dos 2 pedidos de outros dias; o que não tem caixa fica "
                                                      "sem. Os pedidos saem do quadro do delivery."));
}

// "Yesterday" and "today" are the program clock's: it is pinned and the
// orders are placed from it.
class LoteV2 : public EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        // Evening of the 18th, so an order one day old falls on the 17th, which is within the
        // default limit of the batch.
        Relogio::fixar(QDateTime(QDate(2026, 12, 18), QTime(20, 30)));
    }
    void TearDown() override {
        // An empty date and time releases the clock; otherwise the pinned one would carry over
        // into later tests.
        Relogio::fixar(QDateTime());
        EntregaV2::TearDown();
    }
    // Makes an order ready to close, asked for diasAtras days before the pinned clock. An item of
    // 15 gives a total of 20,00, as the charge on top adds 5,00: paying 20 settles it and paying
    // 10 leaves 10,00 owing.
    int pedido(double totalItem, double pago, int diasAtras = 1) {
        const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
        if (totalItem > 0)
            item(e, m_batata, 1, totalItem);
        // The item was written straight to the table, so the totals have to be worked out before
        // the payment. No key is passed: this relies on the order just created being the one m_dm
        // stands on.
        m_dm->AtualizarTotaisEntrega();
        // The date comes from the pinned clock and not from the database's now(), or the order
        // would miss the days the tests count on.
        conn().executar("update entrega set datahorasolicitacao = :q, etapa = 'PRONTO' where codentrega = :e",
                        {{"e", e}, {"q", Relogio::agora().addDays(-diasAtras)}});
        // With zero no payment row is written at all, which the batch tells apart from a payment
        // that falls short.
        if (pago > 0)
            pagar(e, pago);
        return e;
    }
};

TEST_F(LoteV2, SoQuitadosMarcamEFecharManteOPedidoNoDiaPedido) {
    // Settled, 10,00 short and unpaid, in the order in which the table lists them.
    const int pago = pedido(15, 20), curto = pedido(15, 10), sem = pedido(15, 0);
    const int hoje = pedido(15, 20, 0);
    TRegrasFecharEmLoteV2 r(*m_dm);
    r.Carregar();
    EXPECT_EQ(r.Tabela.RecordCount(), 3) << "today's order waits for Até";
    EXPECT_EQ(r.Pill(), "3 em curso · 1 quitado");
    r.Tabela.First();
    EXPECT_EQ(r.Tabela.FieldByName("situacao").AsString(), "quitado");
    r.Tabela.Next();
    EXPECT_EQ(r.Tabela.FieldByName("situacao").AsString(), "falta R$ 10,00");
    EXPECT_EQ(r.Tabela.FieldByName("detalhe").AsString(), "Ana Lúcia · jardim  america");
    r.Tabela.Next();
    // Without any payment the state is SEM, a case of its own beside the one that shows what is
    // missing.
    EXPECT_EQ(r.Tabela.FieldByName("estado").AsString(), "SEM");
    QString aviso;
    // An unsettled order can't be marked by hand. It stays unmarked and the notice sends the
    // operator to the queue, where the rest can be charged.
    EXPECT_FALSE(r.Marcar(QString::number(curto), true, aviso));
    EXPECT_EQ(aviso, "Este pedido não está quitado: feche pela fila, cobrando.");
    r.DefinirBusca("ANA LUCIA");
    EXPECT_EQ(r.Tabela.RecordCount(), 3) << "accents and capitals ignored";
    r.DefinirBusca("zzz");
    EXPECT_EQ(r.Tabela.RecordCount(), 0);
    r.MarcarQuitados();
    EXPECT_EQ(r.ChavesMarcadas(), QStringList{QString::number(pago)}) << "hidden rows are marked too";
    EXPECT_EQ(r.TextoFechar(), "Fechar 1 pedido");
    // The counts after closing are about the whole list, so the search is emptied first.
    r.DefinirBusca("");

    m_dialogos.respostas = {true};
    mesa::TTomAvisoV2 tom{};
    // The result is the number closed, and aviso and tom carry the message for the screen.
    EXPECT_EQ(r.Fechar(aviso, tom), 1);
    EXPECT_TRUE(m_dialogos.log.contains("confirmar|Fechar pedidos em lote|Fechar 1 pedido?|Fechar|O pagamento (R$ 20,00) fica "
                                        "no caixa do operador que o recebeu, mesmo o pedido sendo de outro dia; o que não tem "
                                        "caixa fica sem. O pedido sai do quadro do delivery.|destrutivo|Voltar"))
        << m_dialogos.log.join("\n").toStdString();
    EXPECT_TRUE(m_dialogos.log.contains("aguarde|Fechando os pedidos...|1 de 1"));
    // The waiting window must be down again once the loop has ended.
    EXPECT_FALSE(m_dialogos.visivel);
    EXPECT_EQ(aviso, "1 pedido fechado.");
    EXPECT_EQ(status(pago), "Fechada");
    EXPECT_EQ(valor("select etapa from entrega where codentrega = :e", {{"e", pago}}).toString(), "FINALIZADO");
    // The final stage is stamped with the time the order was asked for, not the moment of closing,
    // so yesterday's order stays in yesterday's figures.
    EXPECT_TRUE(valor("select datahoraetapa = datahorasolicitacao from entrega where codentrega = :e", {{"e", pago}}).toBool());
    EXPECT_EQ(status(sem), "Aberta");
    // An exact list: the unpaid and the short order raise no event.
    EXPECT_EQ(m_eventos, QStringList{QString("FINALIZACAO %1").arg(pago)});
    EXPECT_EQ(r.Tabela.RecordCount(), 2) << "reloaded";

    // A null date lifts the limit, and today's order comes in.
    r.Ate = QDate();
    r.Carregar();
    EXPECT_TRUE(r.Tabela.Locate("chave", QString::number(hoje)));
    // The count of closed orders survives a new load.
    EXPECT_EQ(r.QtdFechada(), 1);
}

TEST_F(LoteV2, PedidoMudadoEmOutroTerminalERecusadoComOMotivoEORestoFecha) {
    const int a = pedido(15, 20), b = pedido(15, 20);
    TRegrasFecharEmLoteV2 r(*m_dm);
    r.Carregar();
    r.MarcarQuitados();
    // Done after the marking, as another terminal would: the table still shows order a as settled
    // while the database no longer does.
    conn().executar("update pagamentoparcial set cancelado = true where codentrega = :e", {{"e", a}});
    m_dialogos.respostas = {true};
    QString aviso;
    mesa::TTomAvisoV2 tom{};
    EXPECT_EQ(r.Fechar(aviso, tom), 1);
    // The refusal names the order, its date and the reason. The date is read from the database so
    // that the expected text follows the stored one.
    EXPECT_EQ(m_dialogos.log.last(), QString("informar|Fechar pedidos em lote|1 fechado, 1 não fechou.|Entrega %1 · %2: "
                                             "sem pagamento lançado|Entendi|aguarde=0")
                                         .arg(a)
                                         .arg(FormatDateTime("dd/mm hh:nn", valor("select datahorasolicitacao from entrega where codentrega = :e", {{"e", a}}).toDateTime())));
    EXPECT_EQ(status(a), "Aberta");
    // Order b closes although a was refused before it in the same run.
    EXPECT_EQ(status(b), "Fechada");
}

// On the 1st of January yesterday's order is last year's: its line reads the year.
TEST_F(LoteV2, PedidoDoAnoPassadoMostraOAno) {
    // Replaces the fixture's time with twenty past midnight, when yesterday lies in another year.
    Relogio::fixar(QDateTime(QDate(2027, 1, 1), QTime(0, 20)));
    const int antigo = pedido(15, 20), ontem = pedido(15, 20, 0);
    // Just half an hour before the pinned clock, yet on the day before: the limit goes by calendar
    // date, not by elapsed hours.
    conn().executar("update entrega set datahorasolicitacao = '2026-12-31 23:50' where codentrega = :e", {{"e", ontem}});
    const int hoje = pedido(15, 20, 0);
    TRegrasFecharEmLoteV2 r(*m_dm);
    // The limit is taken from the clock when the object is built, so the clock must be pinned
    // before this.
    EXPECT_EQ(r.Ate, QDate(2026, 12, 31));
    r.Carregar();
    ASSERT_EQ(r.Tabela.RecordCount(), 2) << "today's order waits for Até";
    r.Tabela.First();
    EXPECT_EQ(r.Tabela.FieldByName("pedido").AsString(), QString("Entrega %1 · 31/12/2026 00:20").arg(antigo));
    r.Tabela.Next();
    EXPECT_EQ(r.Tabela.FieldByName("pedido").AsString(), QString("Entrega %1 · 31/12/2026 23:50").arg(ontem));
    r.Ate = QDate();
    r.Carregar();
    ASSERT_TRUE(r.Tabela.Locate("chave", QString::number(hoje)));
    // An order of the clock's own year leaves the year out.
    EXPECT_EQ(r.Tabela.FieldByName("pedido").AsString(), QString("Entrega %1 · 01/01 00:20").arg(hoje));
}

TEST_F(LoteV2, CancelamentoQueChegaDuranteOFechamentoVenceSobATrava) {
    const int e = pedido(15, 20);
    // A second connection with its transaction left open holds the lock on the order's row until
    // the commit below.
    auto outra = banco().novaConexao();
    outra->executar("begin");
    outra->executar("update entrega set status = 'Cancelada' where codentrega = :e", {{"e", e}});
    // Starts as true, so the false expected later has to come from the call.
    bool fechou = true;
    QString motivo;
    // The closing runs in a thread because it has to wait for that lock. Until the join, the main
    // thread keeps to its own connection and leaves the shared variables alone.
    std::thread t([&] { fechou = FecharEntregaQuitadaV2(*m_dm, e, motivo); });
    // Time for the closing to reach the lock while the cancellation is still uncommitted.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    outra->executar("commit");
    t.join();
    EXPECT_FALSE(fechou);
    // The status is judged once the lock is obtained, so the committed cancellation is seen, not
    // the open order from before.
    EXPECT_EQ(motivo, "não está mais aberto");
    EXPECT_EQ(status(e), "Cancelada");
    EXPECT_TRUE(m_eventos.isEmpty());
}

} // namespace
