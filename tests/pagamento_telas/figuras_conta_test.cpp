// What is owed, received and given back, on every screen and paper that shows
// it, against the stored account: payments added on another terminal (a
// second real connection), deleted, with change, and a screen left open while
// another terminal pays.
#include "fixture.h"

#include "domain/venda/caixa.h"
#include "domain/venda/saldo_conta.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/dm_entrega.h"
#include "entrega/fechar_lote_v2.h"
#include "entrega/regras_quadro_v2.h"
#include "impressao/consultas.h"
#include "mesa_telas/dlg_clientes.h"
#include "pagamento/conta/pagamento_legado.h"
#include "pagamento_telas/regras_pagamento_legado_tela.h"
#include "pagamento_telas/regras_pagamento_produto_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using mesa::teste_mesa::Suco;
using mesa::teste_mesa::item;
using pagamento::teste_conta::Cartao;
using pagamento::teste_conta::Dinheiro;

// The classic questions: messages recorded, everything else declined.
struct PerguntasClassicas : pagamento::IPerguntasPagamentoLegado {
    QStringList log;
    void Mensagem(const QString& t) override { log << t; }
    bool Confirmar(const QString&) override { return false; }
    bool ObterCampo(const QString&, const QString&, QString&) override { return false; }
    QString PedirMotivoDescontoAcrescimo(bool) override { return {}; }
    bool PedirLiberacaoZerarComissao(QString&) override { return false; }
    bool ValidarAdministrador() override { return false; }
    int SelecionarCliente() override { return 0; }
    void ExibirSaldoCashback(int) override {}
    void InformarNumPessoas(int) override {}
    void AcrescimoPercentualItem(int) override {}
    void DescontoPercentualItem(int) override {}
    bool CancelarMesaLegado(int, int) override { return false; }
};

// One step of another terminal: a payment, or the deletion of an earlier one.
struct Passo {
    int forma = 0;
    const char* valor = "0";
    int excluir = -1; // index of the step whose payment is deleted
};

class FigurasContaTeste : public TelaPagamentoTeste {
protected:
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        outra = banco().novaConexao();
        acoesItem.Aviso = [this](const QString& t, mesa::TTomAvisoV2) { log << QStringLiteral("aviso|") + t; };
        acoesItem.DigitarTexto = [](const QString&, const QString&, QString& texto, int) {
            texto = QStringLiteral("Ana");
            return true;
        };
        classico.Conta = ctxPg;
        classico.Perguntas = &perguntas;
    }
    void TearDown() override {
        porItem.reset();
        legadoItem.reset();
        itemClassico.reset();
        legadoClassico.reset();
        outro.reset();
        outra.reset();
        TelaPagamentoTeste::TearDown();
    }

    // The other terminal, on its own connection, pays or deletes.
    void noOutroTerminal(bool entrega, int codigo, const std::vector<Passo>& passos) {
        outro = std::make_unique<pagamento::TPagamentoRestV2>(*outra, ctxPg);
        outro->CarregarContaV2(entrega ? TTipoPagamentoRestV2::tprEntrega : TTipoPagamentoRestV2::tprMesa, codigo);
        QList<int> cods;
        for (const auto& p : passos) {
            if (p.excluir >= 0) {
                outro->ExcluirPagamentoV2(cods[p.excluir]);
                cods << 0;
                continue;
            }
            QString msg;
            const int cod = outro->InserirPagamentoV2(p.forma, R(p.valor), nullptr, msg);
            ASSERT_GT(cod, 0) << msg.toStdString();
            cods << cod;
        }
    }
    // The V2 pay-by-item screen of the order, opened now.
    TRegrasPagamentoProdutoRestV2& abrirPorItem(int pedido) {
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        legadoItem = std::make_unique<pagamento::TPagamentoLegado>(conn());
        TRegrasPagamentoProdutoRestV2::PrepararItens(*legadoItem, pedido);
        porItem = std::make_unique<TRegrasPagamentoProdutoRestV2>(*pg, *legadoItem, pedido, QStringLiteral("Mesa"),
                                                                  false, QString(), acoesItem);
        porItem->Mostrar();
        return *porItem;
    }
    int grupo(const QString& descricao) const {
        for (int i = 0; i < porItem->Grupos().size(); ++i)
            if (porItem->Grupos()[i].Descricao == descricao)
                return i;
        return -1;
    }
    // The classic pay-by-item window of the order, opened now, cash chosen.
    TRegrasTelaPagamentoProdutoLegado& abrirPorItemClassico(int pedido) {
        legadoClassico = std::make_unique<pagamento::TPagamentoLegado>(conn(), classico);
        legadoClassico->DefinirConta(pagamento::tTipoPagamento::tpPedido, pedido);
        legadoClassico->PrepararPagamento();
        legadoClassico->AtualizarPagamentos();
        legadoClassico->AbrirPagamentoPorItem(pedido);
        TAcoesTelaPagamentoProdutoLegado a;
        a.Mensagem = [this](const QString& t) { perguntas.log << t; };
        itemClassico = std::make_unique<TRegrasTelaPagamentoProdutoLegado>(*legadoClassico, a);
        itemClassico->Mostrar();
        itemClassico->FormaMudou(Dinheiro);
        return *itemClassico;
    }
    // Marks the classic rows of one product (all when empty).
    void marcarClassico(const QString& descricao = {}) {
        auto& q = legadoClassico->DM().QListaPagamentoProduto;
        for (int i = 1; i <= q.RecordCount(); ++i) {
            q.SetRecNo(i);
            const bool marcar = descricao.isEmpty() || q.FieldByName(QStringLiteral("descricao")).AsString() == descricao;
            q.Edit();
            q.FieldByName(QStringLiteral("marcador")).SetValue(marcar && !q.FieldByName(QStringLiteral("pago")).AsBoolean());
            q.Post();
        }
        itemClassico->MarcadorMudou();
    }
    // A table of 110,00: Burger 55 (item C), Coca 30, Suco 25, no commission.
    int mesa110() {
        const int pedido = abrir(1);
        lancar(1, pedido, {{Burger, 1, 55}, {Coca, 1, 30}, {Suco, 1, 25}});
        conn().executar(QStringLiteral("update pedido set zerarcomissao = true where codpedido = :p"),
                        {{QStringLiteral("p"), pedido}});
        ctrl->AtualizarTotaisPedido(pedido);
        return pedido;
    }
    // Cash payments of the order that are not cancelled: (count, value, change).
    std::tuple<int, Currency, Currency> dinheiro(int pedido) {
        const auto r = conn().executar(
            QStringLiteral("select count(*), coalesce(sum(valorpago), 0)::text, coalesce(sum(troco), 0)::text "
                           "from pagamentoparcial where codpedido = :p and codformapagamento = 1 and not cancelado"),
            {{QStringLiteral("p"), pedido}});
        return {r.valor(0, 0).toInt(), Currency::deTexto(r.texto(0, 1)), Currency::deTexto(r.texto(0, 2))};
    }
    QString ultimoInformar() const {
        for (auto i = dialogos.log.size() - 1; i >= 0; --i)
            if (dialogos.log[i].startsWith(QStringLiteral("informar|")))
                return dialogos.log[i];
        return {};
    }

    std::unique_ptr<bd::Conexao> outra;
    std::unique_ptr<pagamento::TPagamentoRestV2> outro;
    TAcoesPagamentoProdutoV2 acoesItem;
    std::unique_ptr<pagamento::TPagamentoLegado> legadoItem;
    std::unique_ptr<TRegrasPagamentoProdutoRestV2> porItem;
    PerguntasClassicas perguntas;
    pagamento::TContextoPagamentoLegado classico;
    std::unique_ptr<pagamento::TPagamentoLegado> legadoClassico;
    std::unique_ptr<TRegrasTelaPagamentoProdutoLegado> itemClassico;
};

// ---------------------------------------------------------------- pay by item while another terminal pays

TEST_F(FigurasContaTeste, PorItemAbertoEnquantoOutroTerminalPagaPedeSoOQueFalta) {
    const int pedido = mesa110();
    auto& t = abrirPorItem(pedido);
    noOutroTerminal(false, pedido, {{Cartao, "80"}});
    // Marking reads the account again: 30,00 owed, not the item's 55,00.
    ASSERT_TRUE(t.Marcar(grupo(QStringLiteral("Burger")), true));
    EXPECT_EQ(t.ValorPagar(), R("30"));
    EXPECT_EQ(t.TextoPagar(), QStringLiteral("Pagar R$ 30,00"));
    t.Pagar();
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Pagamento lançado."));
    // the drawer keeps what the till counts
    EXPECT_EQ(dinheiro(pedido), std::make_tuple(1, R("30"), R("0")));
    EXPECT_EQ(domain::venda::LerSaldoConta(conn(), false, pedido).Restante(), Currency());
}

TEST_F(FigurasContaTeste, PorItemComItemMarcadoAntesDoOutroTerminalRecusaComAContaMudou) {
    const int pedido = mesa110();
    auto& t = abrirPorItem(pedido);
    ASSERT_TRUE(t.Marcar(grupo(QStringLiteral("Burger")), true));
    ASSERT_EQ(t.ValorPagar(), R("55"));
    noOutroTerminal(false, pedido, {{Cartao, "80"}});
    // 55,00 would store 25,00 of change the screen never showed: refused.
    t.Pagar();
    EXPECT_EQ(std::get<0>(dinheiro(pedido)), 0);
    EXPECT_FALSE(log.contains(QString::fromUtf8("aviso|Pagamento lançado.")));
    const QString informado = ultimoInformar();
    EXPECT_TRUE(informado.startsWith(QString::fromUtf8("informar|Pagamento por item|O pagamento não foi lançado.|")));
    EXPECT_TRUE(informado.contains(QStringLiteral("a conta mudou"))) << informado.toStdString();
    EXPECT_TRUE(informado.contains(QStringLiteral("R$ 30,00"))) << informado.toStdString();
    // the mark stays and now asks what is owed
    EXPECT_TRUE(t.Marcado(grupo(QStringLiteral("Burger"))));
    EXPECT_EQ(t.ValorPagar(), R("30"));
    t.Pagar();
    EXPECT_EQ(dinheiro(pedido), std::make_tuple(1, R("30"), R("0")));
}

TEST_F(FigurasContaTeste, PorItemClassicoEnquantoOutroTerminalPaga) {
    const int pedido = mesa110();
    auto& t = abrirPorItemClassico(pedido);
    marcarClassico(QStringLiteral("Burger"));
    ASSERT_EQ(t.ValorPagar(), R("55"));
    noOutroTerminal(false, pedido, {{Cartao, "80"}});
    t.Pagar();
    EXPECT_EQ(std::get<0>(dinheiro(pedido)), 0);
    ASSERT_FALSE(perguntas.log.isEmpty());
    EXPECT_TRUE(perguntas.log.last().contains(QStringLiteral("a conta mudou"))) << perguntas.log.last().toStdString();
    EXPECT_EQ(t.ValorPagar(), R("30"));
    t.Pagar();
    EXPECT_EQ(dinheiro(pedido), std::make_tuple(1, R("30"), R("0")));

    // Opened after the other terminal paid, marking already asks what is owed.
    const int outroPedido = abrir(2);
    lancar(2, outroPedido, {{Burger, 1, 55}, {Coca, 1, 55}});
    conn().executar(QStringLiteral("update pedido set zerarcomissao = true where codpedido = :p"),
                    {{QStringLiteral("p"), outroPedido}});
    ctrl->AtualizarTotaisPedido(outroPedido);
    auto& u = abrirPorItemClassico(outroPedido);
    noOutroTerminal(false, outroPedido, {{Cartao, "80"}});
    marcarClassico(QStringLiteral("Burger"));
    EXPECT_EQ(u.ValorPagar(), R("30"));
}

// The payment screen launching the remaining it showed after another
// terminal paid part of it: refused, the value follows the account.
TEST_F(FigurasContaTeste, TelaDePagamentoComRestanteVelhoRecusaEMostraONovo) {
    const int pedido = mesaCom(1, 110);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_TRUE(t.EscolherForma(1));
    ASSERT_EQ(t.CodFormaEscolhida(), Dinheiro);
    ASSERT_EQ(t.Valor(), R("110"));
    noOutroTerminal(false, pedido, {{Cartao, "80"}});
    t.Lancar();
    EXPECT_EQ(std::get<0>(dinheiro(pedido)), 0);
    EXPECT_TRUE(ultimoInformar().contains(QStringLiteral("a conta mudou"))) << ultimoInformar().toStdString();
    EXPECT_EQ(t.Quadro().Restante, R("30"));
    EXPECT_EQ(t.Quadro().Recebido, R("80"));
    EXPECT_EQ(t.Valor(), R("30"));
    t.Lancar();
    EXPECT_EQ(dinheiro(pedido), std::make_tuple(1, R("30"), R("0")));
    EXPECT_TRUE(t.Quadro().Quitada);

    // A change the screen implied stays when the account is as shown.
    const int outroPedido = mesaCom(2, 87.35);
    auto& u = abrirTela(TTipoPagamentoRestV2::tprMesa, outroPedido);
    u.EscolherForma(1);
    u.ValorDigitado(R("100"));
    u.Lancar();
    EXPECT_EQ(dinheiro(outroPedido), std::make_tuple(1, R("100"), R("12.65")));
    EXPECT_EQ(u.Quadro().Troco, R("12.65"));
}

// ---------------------------------------------------------------- every place against the stored account

struct EstadoMesa {
    const char* nome;
    const char* total;
    std::vector<Passo> passos;
    const char* liquido;  // by hand: the payments less their change
    const char* restante; // by hand
    const char* recebidoTexto;
};

void PrintTo(const EstadoMesa& e, std::ostream* os) { *os << e.nome; }

class TabelaMesa : public FigurasContaTeste, public ::testing::WithParamInterface<EstadoMesa> {};

TEST_P(TabelaMesa, TodoLugarMostraAContaGuardada) {
    const auto& e = GetParam();
    const Currency liquido = R(e.liquido), restante = R(e.restante), total = R(e.total);
    const int pedido = mesaCom(1, total.paraDouble());
    // Both pay-by-item screens are open while the other terminal works.
    auto& porItemV2 = abrirPorItem(pedido);
    auto& porItemLeg = abrirPorItemClassico(pedido);
    noOutroTerminal(false, pedido, e.passos);

    // the stored account, summed by hand
    const auto guardado = conn().executar(
        QStringLiteral("select coalesce(sum(valorpago - coalesce(troco, 0)), 0)::text from pagamentoparcial "
                       "where codpedido = :p and not cancelado"),
        {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(Currency::deTexto(guardado.texto(0, 0)), liquido) << e.nome;

    const auto saldo = domain::venda::LerSaldoConta(conn(), false, pedido);
    EXPECT_EQ(saldo.Liquido(), liquido);
    EXPECT_EQ(saldo.Restante(), restante);
    EXPECT_DOUBLE_EQ(domain::venda::TController_PagamentoParcial(conn()).TotalPago(false, pedido, 0),
                     liquido.paraDouble());

    // the V2 payment screen
    auto& v2 = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    EXPECT_EQ(v2.Quadro().Recebido, liquido) << e.nome;
    EXPECT_EQ(v2.Quadro().Restante, restante) << e.nome;
    EXPECT_EQ(v2.Quadro().TextoRecebido, QString::fromUtf8(e.recebidoTexto)) << e.nome;
    EXPECT_EQ(v2.Quadro().Quitada, restante.ehZero()) << e.nome;
    double fatias = 0;
    for (const auto& f : v2.Quadro().Fatias)
        fatias += f.Percentual;
    EXPECT_NEAR(fatias, liquido.paraDouble() / total.paraDouble() * 100, 0.01) << e.nome;

    // the classic payment screen
    pagamento::TPagamentoLegado legado(conn(), classico);
    legado.DefinirConta(pagamento::tTipoPagamento::tpPedido, pedido);
    legado.PrepararPagamento();
    legado.AtualizarPagamentos();
    TRegrasTelaPagamentoLegado classica(legado, {});
    EXPECT_EQ(classica.TotalRecebido(), liquido) << e.nome;
    EXPECT_EQ(classica.Restante(), restante) << e.nome;

    // both pay-by-item screens, everything marked
    for (int i = 0; i < porItemV2.Grupos().size(); ++i)
        porItemV2.Marcar(i, true);
    EXPECT_EQ(porItemV2.ValorPagar(), restante) << e.nome;
    marcarClassico();
    EXPECT_EQ(porItemLeg.ValorPagar(), restante) << e.nome;

    // who pays
    mesa::TDMRestauranteV2 dm(conn());
    const auto pagantes = dm.AbrirPagantes(pedido);
    ASSERT_FALSE(pagantes.isEmpty());
    EXPECT_DOUBLE_EQ(pagantes.first().Aberto, restante.paraDouble()) << e.nome;

    // the bill and the payments guide
    const auto conta = conn().executar(impressao::sql::QConta, {{QStringLiteral("codpedido"), pedido}});
    ASSERT_EQ(conta.linhas(), 1);
    EXPECT_EQ(Currency::deTexto(conta.texto(0, conta.indiceColuna(QStringLiteral("valorpago")))), liquido) << e.nome;
    EXPECT_EQ(Currency::deTexto(conta.texto(0, conta.indiceColuna(QStringLiteral("restante")))), restante) << e.nome;
    const auto guia = conn().executar(impressao::sql::QPagamentosMesa, {{QStringLiteral("codpedido"), pedido}});
    ASSERT_GT(guia.linhas(), 0);
    EXPECT_EQ(Currency::deTexto(guia.texto(0, guia.indiceColuna(QStringLiteral("valorpago")))), liquido) << e.nome;
    EXPECT_EQ(Currency::deTexto(guia.texto(0, guia.indiceColuna(QStringLiteral("restante")))), restante) << e.nome;
}

INSTANTIATE_TEST_SUITE_P(
    Estados, TabelaMesa,
    ::testing::Values(
        EstadoMesa{"cartao_80_de_110", "110", {{Cartao, "80"}}, "80", "30", "73% RECEBIDO"},
        EstadoMesa{"dinheiro_com_troco", "50", {{Dinheiro, "60"}}, "50", "0", "100% RECEBIDO"},
        // card 20, cash 100 with 32,65 change, the card deleted
        EstadoMesa{"troco_e_cartao_excluido", "87.35", {{Cartao, "20"}, {Dinheiro, "100"}, {0, "0", 0}}, "67.35",
                   "20", "77% RECEBIDO"},
        // card 30, cash 20 with 5,00 change, the card deleted
        EstadoMesa{"cartao_excluido_depois_do_troco", "45", {{Cartao, "30"}, {Dinheiro, "20"}, {0, "0", 0}}, "15",
                   "30", "33% RECEBIDO"},
        // cash 10, cash 50 with 15,00 change, the first cash deleted
        EstadoMesa{"dinheiro_excluido_depois_do_troco", "45", {{Dinheiro, "10"}, {Dinheiro, "50"}, {0, "0", 0}}, "35",
                   "10", "78% RECEBIDO"}),
    [](const ::testing::TestParamInfo<EstadoMesa>& i) { return std::string(i.param.nome); });

struct EstadoEntrega {
    const char* nome;
    const char* total;
    const char* tipo;
    std::vector<Passo> passos;
    const char* liquido;
    const char* restante;
    const char* situacao;  // of the batch close
    const char* receber;   // the board's to-receive label
    const char* troco;     // the board's change line ("" for none)
};

void PrintTo(const EstadoEntrega& e, std::ostream* os) { *os << e.nome; }

class TabelaEntrega : public FigurasContaTeste, public ::testing::WithParamInterface<EstadoEntrega> {};

TEST_P(TabelaEntrega, TodoLugarMostraAContaGuardada) {
    const auto& e = GetParam();
    const Currency liquido = R(e.liquido), restante = R(e.restante);
    const int cod = entrega(R(e.total).paraDouble(), QString::fromLatin1(e.tipo));
    conn().executar(QStringLiteral("update entrega set etapa = 'PRONTO', datahorasolicitacao = now() - interval '1 day' "
                                   "where codentrega = :e"),
                    {{QStringLiteral("e"), cod}});
    noOutroTerminal(true, cod, e.passos);

    const auto saldo = domain::venda::LerSaldoConta(conn(), true, cod);
    EXPECT_EQ(saldo.Liquido(), liquido) << e.nome;
    EXPECT_EQ(saldo.Restante(), restante) << e.nome;

    auto& v2 = abrirTela(TTipoPagamentoRestV2::tprEntrega, cod);
    EXPECT_EQ(v2.Quadro().Recebido, liquido) << e.nome;
    EXPECT_EQ(v2.Quadro().Restante, restante) << e.nome;

    pagamento::TPagamentoLegado legado(conn(), classico);
    legado.DefinirConta(pagamento::tTipoPagamento::tpEntrega, cod);
    legado.PrepararPagamento();
    legado.AtualizarPagamentos();
    TRegrasTelaPagamentoLegado classica(legado, {});
    EXPECT_EQ(classica.TotalRecebido(), liquido) << e.nome;
    EXPECT_EQ(classica.Restante(), restante) << e.nome;

    entrega::TDMEntrega dmEntrega(conn());
    entrega::TRegrasFecharEmLoteV2 lote(dmEntrega);
    lote.Ate = QDate();
    lote.Carregar();
    ASSERT_TRUE(lote.Tabela.Locate(QStringLiteral("chave"), QString::number(cod)));
    EXPECT_EQ(lote.Tabela.FieldByName(QStringLiteral("situacao")).AsString(), QString::fromUtf8(e.situacao)) << e.nome;
    EXPECT_EQ(lote.Quitado(QString::number(cod)), restante.ehZero()) << e.nome;

    entrega::TDMDeliveryRestV2 quadro(conn());
    ASSERT_TRUE(quadro.AbrirEntregaDetalhe(cod));
    entrega::TEntradaValoresPedidoV2 entrada;
    entrada.Entrega = QString::fromLatin1(e.tipo) == QLatin1String("ENTREGA");
    entrada.Importado = true;
    entrega::LerDetalheEntrega(quadro.QEntregaDetalhe, entrada);
    // the board tells the courier what to collect at the door (cash
    // recorded on the order included), read in its texts below
    const auto valores = entrega::CalcularValoresPedido(entrada);
    const auto textos = entrega::TextosValoresPedido(valores, entrada.Entrega, false, QString());
    EXPECT_EQ(textos.RotuloReceber + QLatin1Char(' ') + textos.Receber, QString::fromUtf8(e.receber)) << e.nome;
    EXPECT_EQ(textos.Troco, QString::fromUtf8(e.troco)) << e.nome;

    // the close of the account without the screen says what is missing
    pagamento::TPagamentoRestV2 fechar(conn(), ctxPg);
    QString motivo;
    if (!restante.ehZero()) {
        EXPECT_FALSE(fechar.FecharContaEntregaV2(cod, motivo));
        EXPECT_EQ(motivo, QStringLiteral("falta R$ ") + FormatCurr(QStringLiteral("#,##0.00"), restante)) << e.nome;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Estados, TabelaEntrega,
    ::testing::Values(
        // cash 10, cash 50 with 10,00 change, the cash 10 deleted: 10,00 owed;
        // the courier collects the 50,00 note and gives nothing back
        EstadoEntrega{"dinheiro_excluido_depois_do_troco", "50", "ENTREGA",
                      {{Dinheiro, "10"}, {Dinheiro, "50"}, {0, "0", 0}}, "40", "10", "falta R$ 10,00",
                      "A receber na entrega R$ 50,00", ""},
        // paid by Pix when it was ordered
        EstadoEntrega{"pix_no_pedido", "33", "ENTREGA", {{Pix, "33"}}, "33", "0", "quitado", "Nada a receber -", ""},
        // cash recorded when it was ordered: the courier still collects it
        EstadoEntrega{"dinheiro_no_pedido", "17", "ENTREGA", {{Dinheiro, "50"}}, "17", "0", "quitado",
                      "A receber na entrega R$ 17,00", "troco para R$ 50,00: levar R$ 33,00"},
        // Pix 20 when it was ordered, the rest in cash for a 50,00 note
        EstadoEntrega{"pix_e_dinheiro_no_pedido", "50", "ENTREGA", {{Pix, "20"}, {Dinheiro, "50"}}, "50", "0",
                      "quitado", "A receber na entrega R$ 30,00", "troco para R$ 50,00: levar R$ 20,00"},
        // a counter order paid with 20,00 cash: the 4,00 of change were
        // given at the counter, where the cash was received
        EstadoEntrega{"balcao_pago_com_troco", "16", "BALCAO", {{Dinheiro, "20"}}, "16", "0", "quitado",
                      "Nada a receber -", ""},
        EstadoEntrega{"cartao_parcial", "50", "ENTREGA", {{Cartao, "20"}}, "20", "30", "falta R$ 30,00",
                      "A receber na entrega R$ 30,00", ""}),
    [](const ::testing::TestParamInfo<EstadoEntrega>& i) { return std::string(i.param.nome); });

// The batch close: an order that owes after a deletion does not mark, and
// the confirmation says what the payments left in the tills (an order whose
// total went down after it was paid keeps its whole payment there).
TEST_F(FigurasContaTeste, FecharEmLoteNaoMarcaQuemDeveESomaOQueFicouNoCaixa) {
    const int deve = entrega(50), pago = entrega(16, QStringLiteral("BALCAO")), baixou = entrega(50);
    conn().executar(QStringLiteral("update entrega set etapa = 'PRONTO', datahorasolicitacao = now() - interval '1 day'"));
    noOutroTerminal(true, deve, {{Dinheiro, "10"}, {Dinheiro, "50"}, {0, "0", 0}});
    noOutroTerminal(true, pago, {{Dinheiro, "20"}});
    noOutroTerminal(true, baixou, {{Dinheiro, "50"}});
    conn().executar(QStringLiteral("update entrega set taxatotalgeral = 40 where codentrega = :e"),
                    {{QStringLiteral("e"), baixou}});
    entrega::TDMEntrega dmEntrega(conn());
    entrega::TRegrasFecharEmLoteV2 lote(dmEntrega);
    lote.Ate = QDate();
    lote.Carregar();
    EXPECT_EQ(lote.Pill(), QStringLiteral("3 em curso · 2 quitados"));
    QString aviso;
    EXPECT_FALSE(lote.Marcar(QString::number(deve), true, aviso));
    EXPECT_EQ(aviso, QString::fromUtf8("Este pedido não está quitado: feche pela fila, cobrando."));
    lote.MarcarQuitados();
    EXPECT_EQ(lote.ChavesMarcadas(), (QStringList{QString::number(pago), QString::number(baixou)}));
    dialogos.respostas = {false};
    mesa::TTomAvisoV2 tom;
    EXPECT_EQ(lote.Fechar(aviso, tom), 0);
    ASSERT_FALSE(dialogos.log.isEmpty());
    EXPECT_TRUE(dialogos.log.last().contains(QStringLiteral("O pagamento (R$ 66,00) fica no caixa")))
        << dialogos.log.last().toStdString();
}

// The confirmation says what the payments leave in the tills as they stand
// when it is asked, not as the list read them: another terminal deleted one
// order's payment after the list loaded.
TEST_F(FigurasContaTeste, FecharEmLoteConfirmaOQueFicaNoCaixaAoPerguntar) {
    const int a = entrega(45), b = entrega(45);
    conn().executar(QStringLiteral("update entrega set etapa = 'PRONTO', datahorasolicitacao = now() - interval '1 day'"));
    noOutroTerminal(true, a, {{Dinheiro, "45"}});
    noOutroTerminal(true, b, {{Cartao, "45"}});
    entrega::TDMEntrega dmEntrega(conn());
    entrega::TRegrasFecharEmLoteV2 lote(dmEntrega);
    lote.Ate = QDate();
    lote.Carregar();
    lote.MarcarQuitados();
    ASSERT_EQ(lote.ChavesMarcadas().size(), 2);
    const int cartao = outra->executar(QStringLiteral("select codpagamentoparcial from pagamentoparcial where codentrega = :e"),
                                       {{QStringLiteral("e"), b}})
                           .unicoValor()
                           .toInt();
    noOutroTerminal(true, b, {});
    outro->ExcluirPagamentoV2(cartao);
    dialogos.respostas = {false};
    QString aviso;
    mesa::TTomAvisoV2 tom;
    EXPECT_EQ(lote.Fechar(aviso, tom), 0);
    ASSERT_FALSE(dialogos.log.isEmpty());
    EXPECT_TRUE(dialogos.log.last().contains(QStringLiteral("O pagamento (R$ 45,00) fica no caixa")))
        << dialogos.log.last().toStdString();
}

// ---------------------------------------------------------------- the payment screen

// Six guests of 43,27: the first hands a 50,00 note. The share is paid and
// the 6,73 is that guest's change; the other five pay their shares and the
// bill closes to the cent.
TEST_F(FigurasContaTeste, SeisPessoasNotaAcimaDaParteDaTrocoAQuemPagou) {
    const int pedido = mesaCom(1, 259.62);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    t.AlterarPessoas(6);
    ASSERT_EQ(t.Quadro().ValorPorPessoa, R("43.27"));
    ASSERT_TRUE(t.EscolherForma(1));
    ASSERT_EQ(t.CodFormaEscolhida(), Dinheiro);
    ASSERT_EQ(t.Valor(), R("43.27"));
    t.ValorDigitado(R("50"));
    t.Lancar();
    EXPECT_EQ(dinheiro(pedido), std::make_tuple(1, R("50"), R("6.73")));
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Troco deste pagamento: R$ 6,73."));
    EXPECT_EQ(t.Quadro().Restante, R("216.35"));
    EXPECT_EQ(t.Quadro().Troco, R("6.73"));
    EXPECT_EQ(t.Quadro().TextoTroco, QStringLiteral("Troco R$ 6,73"));
    ASSERT_EQ(t.Pagamentos().size(), 1);
    EXPECT_EQ(t.Pagamentos().first().SeloTroco, QStringLiteral("troco R$ 6,73"));
    // a card above the share gives no change: it pays the bill as typed
    ASSERT_TRUE(t.EscolherForma(2));
    ASSERT_EQ(t.CodFormaEscolhida(), Cartao);
    ASSERT_EQ(t.Valor(), R("43.27"));
    t.Lancar();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.EscolherForma(1));
        EXPECT_EQ(t.Valor(), R("43.27")) << i;
        t.Lancar();
    }
    EXPECT_TRUE(t.Quadro().Quitada);
    EXPECT_EQ(domain::venda::LerSaldoConta(conn(), false, pedido).Liquido(), R("259.62"));
    EXPECT_EQ(std::get<2>(dinheiro(pedido)), R("6.73"));
}

// Six guests of 43,27, four shares paid, 86,51 owed: guest 5 hands a 100,00
// note. It pays that guest's share alone, with 56,73 change shown; 43,24 is
// still owed and guest 6 pays exactly that. Once the bill is paid the
// headline does not ask for the change handed at the guests' own payments.
TEST_F(FigurasContaTeste, NotaAcimaDeDuasPartesPagaSoAParteDeQuemEntregou) {
    const int pedido = mesaCom(1, 259.59);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    t.AlterarPessoas(6);
    ASSERT_EQ(t.Quadro().ValorPorPessoa, R("43.27"));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.EscolherForma(2));
        ASSERT_EQ(t.Valor(), R("43.27")) << i;
        t.Lancar();
    }
    ASSERT_EQ(t.Quadro().Restante, R("86.51"));

    ASSERT_TRUE(t.EscolherForma(1));
    ASSERT_EQ(t.Valor(), R("43.27"));
    t.ValorDigitado(R("100"));
    t.Lancar();
    EXPECT_EQ(dinheiro(pedido), std::make_tuple(1, R("100"), R("56.73")));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Troco deste pagamento: R$ 56,73."));
    EXPECT_EQ(t.Quadro().Restante, R("43.24"));
    EXPECT_FALSE(t.Quadro().Quitada);
    EXPECT_EQ(t.Quadro().EstadoTitulo, QStringLiteral("RESTANTE"));
    EXPECT_EQ(t.Quadro().EstadoValor, R("43.24"));

    // guest 6's share is what is left, untouched; a note above it now is
    // the account's own change, handed with this last payment
    ASSERT_TRUE(t.EscolherForma(1));
    EXPECT_EQ(t.Valor(), R("43.24"));
    t.ValorDigitado(R("50"));
    t.Lancar();
    ASSERT_TRUE(t.Quadro().Quitada);
    EXPECT_EQ(domain::venda::LerSaldoConta(conn(), false, pedido).Liquido(), R("259.59"));
    EXPECT_EQ(t.Quadro().EstadoTitulo, QString::fromUtf8("PAGO · HÁ TROCO"));
    EXPECT_EQ(t.Quadro().EstadoValor, R("6.76"));
    EXPECT_EQ(t.Quadro().SeloTroco, QStringLiteral("TROCO  R$ 6,76"));
    // the account's figures still tell all the change given back
    EXPECT_EQ(t.Quadro().Troco, R("63.49"));
}

// Two guests each handed 50,00 for a share of 43,27 and had their change at
// their payments; the last share was paid exact. The paid bill's headline
// reads "CONTA QUITADA", without a change to hand.
TEST_F(FigurasContaTeste, TrocoDadoAQuemPagouNaoVoltaAoTitulo) {
    const int pedido = mesaCom(1, 129.81);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    t.AlterarPessoas(3);
    ASSERT_EQ(t.Quadro().ValorPorPessoa, R("43.27"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.EscolherForma(1));
        t.ValorDigitado(R("50"));
        t.Lancar();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last(), QString::fromUtf8("aviso|Troco deste pagamento: R$ 6,73.")) << i;
    }
    ASSERT_TRUE(t.EscolherForma(1));
    ASSERT_EQ(t.Valor(), R("43.27"));
    t.Lancar();
    ASSERT_TRUE(t.Quadro().Quitada);
    EXPECT_EQ(t.Quadro().Troco, R("13.46"));
    EXPECT_EQ(t.Quadro().EstadoTitulo, QStringLiteral("CONTA QUITADA"));
    EXPECT_EQ(t.Quadro().EstadoValor, Currency());
    EXPECT_FALSE(t.Quadro().SeloTrocoVisivel);
}

// A card of 100,00 where 90,00 is owed is refused; the value follows what
// is owed, so Enter launches it.
TEST_F(FigurasContaTeste, CartaoRecusadoVoltaAoQueFalta) {
    const int pedido = mesaCom(1, 90);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_TRUE(t.EscolherForma(2));
    ASSERT_EQ(t.CodFormaEscolhida(), Cartao);
    t.ValorDigitado(R("100"));
    t.Lancar();
    EXPECT_TRUE(ultimoInformar().contains(QString::fromUtf8("nao permite troco. Confira se este pagamento ja foi lancado."))) << ultimoInformar().toStdString();
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppValor);
    EXPECT_EQ(t.Valor(), R("90"));
    t.Lancar();
    EXPECT_TRUE(t.Quadro().Quitada);
}

// The bill shows paid; another terminal launches a dish of 10,00 before
// Enter records the close. The close is refused naming what is owed, and
// the screen shows the new dish, the owed figure and the form choice.
TEST_F(FigurasContaTeste, FechamentoRecusadoMostraOPratoNovoEOQueFalta) {
    const int pedido = abrir(1, 1, 1);
    lancar(1, pedido, {{Burger, 1, 80}});
    conn().executar(QStringLiteral("update pedido set zerarcomissao = true where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    ctrl->AtualizarTotaisPedido(pedido);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_TRUE(t.EscolherForma(1));
    t.ValorDigitado(R("90"));
    t.Lancar();
    ASSERT_EQ(t.Pagina(), TPaginaPalcoV2::ppQuitada);
    // 90,00 handed on 80,00: each figure named for what it is
    EXPECT_EQ(t.Quadro().TextoEntregue, QStringLiteral("Recebido R$ 90,00"));
    EXPECT_EQ(t.Quadro().TextoTroco, QStringLiteral("Troco R$ 10,00"));
    EXPECT_EQ(t.Quadro().Recebido, R("80"));
    EXPECT_EQ(t.Quadro().TextoRecebido, QStringLiteral("100% RECEBIDO"));
    const int itensAntes = consumo->QItens.RecordCount();
    {
        mesa::TController_Mesa outroCtrl(*outra, ctx);
        mesa::ListaItens l;
        l.push_back(item(Coca, 1, 10));
        ASSERT_TRUE(outroCtrl.LancarItensMesa(1, pedido, l, false, false, 0, {}, true));
    }
    caixaNFCe = 0;
    dialogos.respostas = {true};
    t.Gravar();
    EXPECT_FALSE(log.contains(QStringLiteral("fechar|ok")));
    const QString informado = ultimoInformar();
    EXPECT_TRUE(informado.startsWith(QString::fromUtf8("informar|Fechar a conta|A conta não foi fechada.|")))
        << informado.toStdString();
    EXPECT_TRUE(informado.contains(QStringLiteral("Ainda falta receber R$ 10,00."))) << informado.toStdString();
    EXPECT_EQ(t.Pagina(), TPaginaPalcoV2::ppForma);
    EXPECT_FALSE(t.Quadro().Quitada);
    EXPECT_EQ(t.Quadro().EstadoTitulo, QStringLiteral("RESTANTE"));
    EXPECT_EQ(t.Quadro().Restante, R("10"));
    EXPECT_FALSE(t.Quadro().GravarHabilitado);
    EXPECT_EQ(consumo->QItens.RecordCount(), itensAntes + 1);
}

// ---------------------------------------------------------------- who pays

TEST_F(FigurasContaTeste, QuemPagaContaOQueFaltaLiquidoDoTroco) {
    const struct {
        std::vector<Passo> passos;
        const char* falta;
    } casos[] = {
        // card 30 + cash 20 (5,00 change), the card deleted
        {{{Cartao, "30"}, {Dinheiro, "20"}, {0, "0", 0}}, "R$ 30,00"},
        // cash 10 + cash 50 (15,00 change), the cash 10 deleted
        {{{Dinheiro, "10"}, {Dinheiro, "50"}, {0, "0", 0}}, "R$ 10,00"},
    };
    int mesa = 1;
    for (const auto& c : casos) {
        const int pedido = abrir(mesa);
        const auto seqs = lancar(mesa, pedido, {{Burger, 1, 25}, {Coca, 1, 20}});
        conn().executar(QStringLiteral("update pedido set zerarcomissao = true where codpedido = :p"),
                        {{QStringLiteral("p"), pedido}});
        conn().executar(QStringLiteral("update produtopedido set referencia = 'ANA' where sequencia = :s"),
                        {{QStringLiteral("s"), seqs[0]}});
        ctrl->AtualizarTotaisPedido(pedido);
        noOutroTerminal(false, pedido, c.passos);
        mesa::TDMRestauranteV2 dm(conn());
        mesa_telas::TRegrasQuemPagaV2 r;
        r.Preparar(dm.AbrirPagantes(pedido));
        ASSERT_FALSE(r.Linhas().isEmpty());
        EXPECT_EQ(r.Linhas().first().ValorTexto, QString::fromLatin1(c.falta));
        // something is owed and a person is named: the dialog is offered
        EXPECT_TRUE(r.PrecisaPerguntar());
        ++mesa;
    }
}

// Three guests of 3,33 with 10 % service: a 10,99 bill. The cards add up to
// it, and each card is what pay by item then charges that guest.
TEST_F(FigurasContaTeste, CartoesDeQuemPagaFechamAContaComoOPorItem) {
    const int pedido = abrir(1);
    const auto seqs = lancar(1, pedido, {{Burger, 1, 3.33}, {Coca, 1, 3.33}, {Suco, 1, 3.33}});
    const char* nomes[] = {"ANA", "BIA", "CAIO"};
    for (int i = 0; i < 3; ++i)
        conn().executar(QStringLiteral("update produtopedido set referencia = :n where sequencia = :s"),
                        {{QStringLiteral("n"), QString::fromLatin1(nomes[i])}, {QStringLiteral("s"), seqs[i]}});
    conn().executar(QStringLiteral("update pedido set zerarcomissao = false where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    ctrl->AtualizarTotaisPedido(pedido);
    ASSERT_EQ(domain::venda::LerSaldoConta(conn(), false, pedido).Total, R("10.99"));
    mesa::TDMRestauranteV2 dm(conn());
    const auto pagantes = dm.AbrirPagantes(pedido);
    ASSERT_EQ(pagantes.size(), 4);
    Currency soma;
    for (int i = 1; i < pagantes.size(); ++i)
        soma += Currency::deDouble(pagantes[i].Aberto);
    EXPECT_EQ(soma, R("10.99"));
    for (int i = 1; i < pagantes.size(); ++i) {
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        pagamento::TPagamentoLegado legado(conn());
        TRegrasPagamentoProdutoRestV2::PrepararItens(legado, pedido);
        TRegrasPagamentoProdutoRestV2 r(*pg, legado, pedido, QStringLiteral("Mesa 1"), true, pagantes[i].Nome,
                                        acoesItem);
        r.Mostrar();
        EXPECT_EQ(r.ValorPagar(), Currency::deDouble(pagantes[i].Aberto)) << pagantes[i].Nome.toStdString();
    }
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
