/*
 * Checks the rules behind the dialog that changes a launched item's quantity, price, discount or
 * surcharge, using database rows for a table's item and a fake for a delivery item. A test
 * prepares and loads a rules object for one item and mode, may read its preview, and then
 * confirms. Warnings arrive through a callback into a list, while authorization requests and the
 * controller's refusals land in the fake dialogs' log. The stored row is read back after table
 * changes. A rules object holds what it loaded, so a further change to the same item starts from a
 * new object.
 */
#include "dialogos_falsos.h"
#include "plataforma/nucleo/frase_operador.h"
#include "fixture.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/alterar_item_v2.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::mesa::teste_mesa {
namespace {

using teste_v2::DialogosFalsos;
using M = TModoAlterarItemV2;

// Gives each test an open order on table 1 and the settings singleton tied to the test's own
// connection.
class AlterarItemV2 : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(&conn());
        // The singleton outlives a single test, so it is reloaded here rather than left with what
        // an earlier test had read.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        // The tone becomes a prefix, so one list comparison covers tone, text and order of the
        // warnings.
        aviso = [this](const QString& t, TTomAvisoV2 tom) {
            avisosTela << (tom == TTomAvisoV2::taErro ? QStringLiteral("erro: ") : QStringLiteral("alerta: ")) + t;
        };
        pedido = abrir(1);
    }
    void TearDown() override {
        // Released before the base class tears down, so the singleton is not left pointing at a
        // connection that may be gone.
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    // Carregar reads the item that Preparar chose and may already warn through aviso. The unit is
    // passed with spaces around it on purpose of the check: the expected texts show it trimmed, as
    // in "Mudar para 3 UN".
    std::unique_ptr<TRegrasAlterarItemV2> regras(int seq, M modo, bool fracionavel = false) {
        auto r = std::make_unique<TRegrasAlterarItemV2>(ctrl.get(), nullptr);
        r->Preparar(seq, modo, QStringLiteral(" UN "), fracionavel, TOrigemItemV2::oiMesa);
        r->Carregar(aviso);
        return r;
    }
    // The column name is put into the SQL text because a name cannot be a bound parameter; pass
    // only literals here.
    QVariant coluna(int seq, const char* c) {
        return valor(QStringLiteral("select %1 from produtopedido where sequencia = :s").arg(QLatin1String(c)),
                     {{QStringLiteral("s"), seq}});
    }

    // The tests read what was shown or asked from its log and set the answers to give beforehand
    // in respostas.
    DialogosFalsos dialogos;
    TAvisoV2 aviso;
    QStringList avisosTela;
    int pedido = 0;
};

TEST_F(AlterarItemV2, QuantidadeComPreviaEReimpressao) {
    const int seq = lancar(1, pedido, {{Burger, 2, 12.5}}, true)[0];
    // Marks the line as already printed, so the check after the confirm can see that mark go away.
    conn().executar(QStringLiteral("update produtopedido set impressao = '1' where sequencia = :s"),
                    {{QStringLiteral("s"), seq}});
    auto r = regras(seq, M::maQuantidade);
    ASSERT_TRUE(r->PodeConfirmar());
    EXPECT_EQ(r->Titulo(), QStringLiteral("Alterar quantidade"));
    EXPECT_TRUE(r->ReimpressaoVisivel());
    EXPECT_TRUE(r->TecladoInteiro());
    EXPECT_EQ(r->SeloQuantidade(), QStringLiteral("era 2"));
    struct Caso {
        double v;
        const char* depois;
        const char* confirmar;
        const char* detalhe;
    };
    // The stored line is 2 x 12,50. Quantities 3 and 1 announce a difference of 1 to the kitchen,
    // the unchanged 2 announces nothing, and 0 has no total to show.
    const Caso casos[] = {
        {0, "—", "Alterar quantidade", ""},
        {3, "R$ 37,50", "Mudar para 3 UN", "a cozinha recebe os 1 a mais"},
        {1, "R$ 12,50", "Mudar para 1 UN", "a cozinha recebe os 1 a menos"},
        {2, "R$ 25,00", "Mudar para 2 UN", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.v);
        const auto res = r->Resumo(c.v);
        EXPECT_EQ(res.TotalDepois, QString::fromUtf8(c.depois));
        EXPECT_EQ(res.TextoConfirmar, QString::fromUtf8(c.confirmar));
        EXPECT_EQ(res.DetalheReimpressao, QString::fromUtf8(c.detalhe));
    }
    EXPECT_FALSE(r->Confirmar(0, true, aviso));
    EXPECT_FALSE(r->Confirmar(1.5, true, aviso));
    EXPECT_EQ(avisosTela, (QStringList{"alerta: A quantidade deve ser maior que zero.",
                                       "erro: \"Burger\" é vendido por UN e não aceita quantidade fracionada."}));

    int impressoDireto = 0;
    // The hook is global and the lambda writes to a local variable of this test, so the hook must
    // not stay set once the test returns.
    GanchoGuiaProducaoMesa = [&](int p) { impressoDireto = p; };
    conn().executar(QStringLiteral("update configuracao2 set restimprimirsemenviarproimpressoes = true"));
    domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
    ASSERT_TRUE(r->Confirmar(3, true, aviso));
    GanchoGuiaProducaoMesa = nullptr;
    EXPECT_DOUBLE_EQ(coluna(seq, "quantidade").toDouble(), 3);
    EXPECT_DOUBLE_EQ(coluna(seq, "valortotal").toDouble(), 37.5);
    EXPECT_NE(coluna(seq, "impressao").toString(), QStringLiteral("1")); // queued to print again
    EXPECT_EQ(impressoDireto, pedido);
}

TEST_F(AlterarItemV2, DescontoDuasVezesSomaNoItem) {
    const int seq = lancar(1, pedido, {{Suco, 2, 10}})[0];
    struct Passo {
        double preco, total, desconto;
    };
    // Each pass loads the item again, so the second 10% comes off 9 and not off 10: the price goes
    // 10, 9, 8.10. The item's desconto adds up over its 2 units, 2 and then 2 + 1.80 = 3.80.
    for (const Passo p : {Passo{9, 18, 2}, Passo{8.1, 16.2, 3.8}}) {
        auto r = regras(seq, M::maDesconto);
        EXPECT_EQ(r->Resumo(10).TextoConfirmar, QStringLiteral("Aplicar 10% de desconto"));
        EXPECT_EQ(r->Resumo(10).TotalDepois, FormatarMoeda(p.total));
        ASSERT_TRUE(r->Confirmar(10, false, aviso));
        EXPECT_NEAR(coluna(seq, "valorunitario").toDouble(), p.preco, 1e-9);
        EXPECT_NEAR(coluna(seq, "valortotal").toDouble(), p.total, 1e-9);
        EXPECT_NEAR(coluna(seq, "desconto").toDouble(), p.desconto, 1e-9);
    }
    auto r = regras(seq, M::maDesconto);
    // A refused value does not use up the rules object: after 101 and 0 are turned down, the same
    // object still applies 100, which brings the total to zero.
    EXPECT_FALSE(r->Confirmar(101, false, aviso));
    EXPECT_FALSE(r->Confirmar(0, false, aviso));
    EXPECT_EQ(avisosTela, (QStringList{"alerta: O desconto vai até 100%.",
                                       "alerta: Informe um percentual maior que zero."}));
    ASSERT_TRUE(r->Confirmar(100, false, aviso));
    EXPECT_DOUBLE_EQ(coluna(seq, "valortotal").toDouble(), 0);

    // 2 x 10 plus 15% gives 23, of which 3 is surcharge. The unit price becomes 11,50, which the
    // price mode then shows as the old one, and a price of 4 makes the total 8.
    const int outro = lancar(1, pedido, {{Coca, 2, 10}})[0];
    auto a = regras(outro, M::maAcrescimo);
    EXPECT_EQ(a->Resumo(0).TextoConfirmar, QStringLiteral("Aplicar acréscimo"));
    ASSERT_TRUE(a->Confirmar(15, false, aviso));
    EXPECT_NEAR(coluna(outro, "valortotal").toDouble(), 23, 1e-9);
    EXPECT_NEAR(coluna(outro, "acrescimo").toDouble(), 3, 1e-9);

    auto p = regras(outro, M::maPreco);
    EXPECT_EQ(p->SeloPreco(), QStringLiteral("era R$ 11,50"));
    EXPECT_EQ(p->Resumo(4).TextoConfirmar, QStringLiteral("Mudar para R$ 4,00"));
    ASSERT_TRUE(p->Confirmar(4, false, aviso));
    EXPECT_NEAR(coluna(outro, "valortotal").toDouble(), 8, 1e-9);
}

// Where the house asks it, a line's discount or surcharge waits for the
// supervisor, as the bill's does: its setting, or a discount above the
// house's maximum; refused, the line stays as it was.
TEST_F(AlterarItemV2, DescontoNoItemPedeAutorizacaoOndeACasaPede) {
    const int seq = lancar(1, pedido, {{Burger, 1, 100}})[0];
    const QString autorizar = QStringLiteral("autorizar|%1").arg(int(TCTipoUsuario::TCDescontoAcrescimo));
    struct Caso {
        const char* nome;
        const char* ajuste; // the settings
        M modo;
        double percentual;
        bool pede;
    } casos[] = {
        {"sem exigencia", "restsenhainserirdesconto = false, restsenhainseriracrescimo = false", M::maDesconto, 10, false},
        {"desconto com senha", "restsenhainserirdesconto = true", M::maDesconto, 10, true},
        {"acrescimo sem senha", "restsenhainserirdesconto = true, restsenhainseriracrescimo = false", M::maAcrescimo, 10,
         false},
        {"acrescimo com senha", "restsenhainseriracrescimo = true", M::maAcrescimo, 10, true},
    };
    // Each case writes only the settings it names and the others carry over. The second relies on
    // the surcharge setting left off by the first, and the fourth runs with the discount setting
    // still on.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        conn().executar(QStringLiteral("update configuracao2 set ") + QLatin1String(c.ajuste));
        // The supervisor first refuses and then grants. Where nobody should be asked the answer
        // plays no part, so one round is enough.
        for (const bool libera : {false, true}) {
            // Puts the line back to 100, or a change applied in an earlier round would become the
            // base of this one.
            conn().executar(QStringLiteral("update produtopedido set valorunitario = 100, totalproduto = 100, "
                                           "valortotal = 100, desconto = 0, acrescimo = 0 where sequencia = :s"),
                            {{QStringLiteral("s"), seq}});
            dialogos.log.clear();
            dialogos.respostas = {libera};
            auto r = regras(seq, c.modo);
            const bool aplicou = r->Confirmar(c.percentual, false, aviso);
            EXPECT_EQ(dialogos.log.contains(autorizar), c.pede) << dialogos.log.join('|').toStdString();
            EXPECT_EQ(aplicou, !c.pede || libera);
            EXPECT_DOUBLE_EQ(coluna(seq, "valortotal").toDouble(), aplicou ? (c.modo == M::maDesconto ? 90 : 110) : 100);
            if (!c.pede)
                break;
        }
    }
    // The maximum discount without a supervisor: 20,00 lets 15 % of 100 through, not 25 %.
    conn().executar(QStringLiteral("update configuracao2 set restsenhainserirdesconto = false, "
                                   "restsenhainseriracrescimo = false"));
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'valor_maximo_desconto', '', '20')"));
    // On a line of 100 the percentage and the discount in reais are the same number, which is why
    // pct can be compared with the maximum of 20. The prepared answer is a refusal, so 15 going
    // through shows that no one had to agree.
    for (const double pct : {15.0, 25.0}) {
        conn().executar(QStringLiteral("update produtopedido set valorunitario = 100, totalproduto = 100, "
                                       "valortotal = 100, desconto = 0 where sequencia = :s"),
                        {{QStringLiteral("s"), seq}});
        dialogos.log.clear();
        dialogos.respostas = {false};
        auto r = regras(seq, M::maDesconto);
        EXPECT_EQ(r->Confirmar(pct, false, aviso), pct < 20) << pct;
        EXPECT_EQ(dialogos.log.contains(autorizar), pct > 20) << pct;
    }
}

// The value controls' limits: 9999 for a quantity, 100 % for a discount. Above
// them the preview shows no total and the confirm refuses, leaving the line.
TEST_F(AlterarItemV2, LimitesDosValores) {
    const int seq = lancar(1, pedido, {{Burger, 1, 12.5}})[0];
    struct Caso {
        M modo;
        double v;
        const char* depois;
        const char* recusa; // empty: accepted
    };
    // Values at and just above each limit: 9999 x 12,50 = 124.987,50 is accepted and 10000 is not,
    // while 100.5 shows that a fraction above the limit is not rounded away.
    const Caso casos[] = {
        {M::maQuantidade, 99999, "—", "A quantidade vai até 9999."},
        {M::maQuantidade, 10000, "—", "A quantidade vai até 9999."},
        {M::maDesconto, 101, "—", "O desconto vai até 100%."},
        {M::maDesconto, 100.5, "—", "O desconto vai até 100%."},
        {M::maQuantidade, 9999, "R$ 124.987,50", ""},
        {M::maDesconto, 100, "R$ 0,00", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.v);
        // An accepted case changes the line, so each case starts again from 1 x 12,50.
        conn().executar(QStringLiteral("update produtopedido set quantidade = 1, valorunitario = 12.5, "
                                       "totalproduto = 12.5, valortotal = 12.5, desconto = 0 where sequencia = :s"),
                        {{QStringLiteral("s"), seq}});
        auto r = regras(seq, c.modo);
        const auto resumo = r->Resumo(c.v);
        EXPECT_EQ(resumo.TotalDepois, QString::fromUtf8(c.depois));
        EXPECT_EQ(resumo.ForaDoLimite, *c.recusa != 0);
        // Cleared after loading, so only what the confirm itself says is compared.
        avisosTela.clear();
        EXPECT_EQ(r->Confirmar(c.v, false, aviso), *c.recusa == 0) << avisosTela.join('|').toStdString();
        if (*c.recusa) {
            EXPECT_EQ(avisosTela, QStringList{QStringLiteral("alerta: ") + QString::fromUtf8(c.recusa)});
            EXPECT_DOUBLE_EQ(coluna(seq, "valortotal").toDouble(), 12.5);
        } else {
            // The stored total is formatted like the preview, so the amount promised and the
            // amount saved must agree.
            EXPECT_EQ(FormatarMoeda(Currency::deTexto(coluna(seq, "valortotal").toString())), QString::fromUtf8(c.depois));
        }
    }
}

TEST_F(AlterarItemV2, RecusasDoControladorEItemCancelado) {
    const int seq = lancar(1, pedido, {{Coca, 1, 5}})[0];
    // The bill was asked: the controller refuses and its text is the detail.
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where sequencia = :s"),
                    {{QStringLiteral("s"), seq}});
    // A cancelled item still loads but cannot be confirmed. Loading warns once and confirming
    // warns again, hence the same alert twice in the list; an item that does not exist fails to
    // load and gives an error instead.
    auto c = regras(seq, M::maQuantidade);
    EXPECT_TRUE(c->Carregado());
    EXPECT_FALSE(c->PodeConfirmar());
    EXPECT_FALSE(c->Confirmar(2, false, aviso));
    auto n = regras(999999, M::maQuantidade);
    EXPECT_FALSE(n->Carregado());
    EXPECT_EQ(avisosTela, (QStringList{"alerta: Não dá para alterar um item cancelado.",
                                       "alerta: Não dá para alterar um item cancelado.",
                                       "erro: Item não encontrado."}));

    const int pago = lancar(1, pedido, {{Suco, 1, 7}})[0];
    conn().executar(QStringLiteral("insert into pagamentoprodutopedido (codpedido, sequencia, pago, valortotal) "
                                   "values (:p, :s, true, 7)"),
                    {{QStringLiteral("p"), pedido}, {QStringLiteral("s"), pago}});
    // A paid item is refused at the confirm, through a dialog with the controller's reason and not
    // as a screen warning. The price stays at 7.
    auto r = regras(pago, M::maPreco);
    EXPECT_FALSE(r->Confirmar(9, false, aviso));
    ASSERT_EQ(dialogos.log.size(), 1);
    EXPECT_TRUE(dialogos.log[0].startsWith(QStringLiteral("informar|Alterar item|O item não foi alterado.|")))
        << dialogos.log[0].toStdString();
    EXPECT_DOUBLE_EQ(coluna(pago, "valorunitario").toDouble(), 7);
}

TEST_F(AlterarItemV2, OutroTerminalMudouOItemComODialogoAberto) {
    // The dialog read the line; another terminal changes it before the confirm:
    // the confirm is refused and the other terminal's change stands.
    for (const M modo : {M::maQuantidade, M::maPreco, M::maDesconto}) {
        SCOPED_TRACE(int(modo));
        // A new item for each mode keeps the change made in one pass out of the next.
        const int seq = lancar(1, pedido, {{Coca, 2, 5}})[0];
        auto aberto = regras(seq, modo);
        ASSERT_TRUE(aberto->Carregado());

        // A second connection with its own controller plays the other terminal. It sends totals
        // that match its new price, 2 x 6 = 12.
        auto outra = banco().novaConexao();
        TController_Mesa outroTerminal(*outra);
        auto item = outroTerminal.CarregarItem(seq);
        item->Valorunitario = 6;
        item->Totalproduto = item->Valortotal = 12;
        auto feito = outroTerminal.AlterarValoresItem(*item);
        ASSERT_EQ(feito->Acao, QString::fromUtf8(domain::TAcaoMesa::AcaoAlteracaoOk)) << feito->Mensagem.toStdString();

        dialogos.log.clear();
        // 3 is acceptable as a quantity, a price and a percentage, so the outdated line is the
        // only ground for refusing in each mode.
        EXPECT_FALSE(aberto->Confirmar(3, false, aviso));
        ASSERT_EQ(dialogos.log.size(), 1);
        EXPECT_TRUE(dialogos.log[0].contains(QStringLiteral("Este item foi alterado em outro terminal."))) << dialogos.log[0].toStdString();
        EXPECT_DOUBLE_EQ(coluna(seq, "quantidade").toDouble(), 2);
        EXPECT_DOUBLE_EQ(coluna(seq, "valorunitario").toDouble(), 6);
        EXPECT_DOUBLE_EQ(coluna(seq, "valortotal").toDouble(), 12);
        EXPECT_DOUBLE_EQ(coluna(seq, "desconto").toDouble(), 0);

        // Read again, the same change goes through.
        auto reaberto = regras(seq, modo);
        EXPECT_TRUE(reaberto->Confirmar(3, false, aviso));
    }
}

// Knows only item 5, one pizza at 40. A change is recorded before the fake throws or answers, so
// failed calls show in chamadas too. It answers false for quantity 1, the one the item already
// has, which the rules report as nothing changed.
class EntregaFalsa : public IItemEntregaV2 {
public:
    std::optional<TLinhaEntregaV2> Carregar(int s) override {
        if (s != 5)
            return std::nullopt;
        return TLinhaEntregaV2{QStringLiteral("Pizza"), 1, 40, 40, false, QStringLiteral("sem azeitona")};
    }
    bool AlterarProdutoEntrega(int s, double q, const QString& obs) override {
        chamadas << QStringLiteral("%1|%2|%3").arg(s).arg(q).arg(obs);
        if (falhar)
            throw erros::ErroOperador("pedido fechado em outro terminal");
        return q != 1;
    }
    QStringList chamadas;
    bool falhar = false;
};

TEST_F(AlterarItemV2, EntregaSoMudaAQuantidade) {
    EntregaFalsa entrega;
    auto linha = [&](M modo) {
        // No table controller is given: a delivery item is read and changed through the interface
        // alone.
        auto r = std::make_unique<TRegrasAlterarItemV2>(nullptr, &entrega);
        r->Preparar(5, modo, QStringLiteral("UN"), false, TOrigemItemV2::oiEntrega);
        r->Carregar(aviso);
        return r;
    };
    EXPECT_FALSE(linha(M::maQuantidade)->ReimpressaoVisivel());
    // Price is refused with a dialog and discount with an alert, and neither reaches the
    // interface. Quantity 1 does reach it and is turned down there.
    EXPECT_FALSE(linha(M::maPreco)->Confirmar(50, false, aviso));
    EXPECT_FALSE(linha(M::maDesconto)->Confirmar(10, false, aviso));
    EXPECT_FALSE(linha(M::maQuantidade)->Confirmar(1, false, aviso));
    EXPECT_EQ(avisosTela, (QStringList{"alerta: Desconto e acréscimo do pedido são no rodapé (F8).",
                                       "alerta: Nada mudou no item."}));
    EXPECT_EQ(dialogos.log, (QStringList{"informar|Alterar item|O preço do item não se altera na entrega.|"
                                         "Apague o item e lance de novo.|Entendi|aguarde=0"}));
    EXPECT_TRUE(linha(M::maQuantidade)->Confirmar(2, false, aviso));
    entrega.falhar = true;
    EXPECT_FALSE(linha(M::maQuantidade)->Confirmar(3, false, aviso));
    EXPECT_EQ(dialogos.log.last(), QStringLiteral("informar|Alterar item|O item não foi alterado.|"
                                                  "pedido fechado em outro terminal|Entendi|aguarde=0"));
    // Three quantity confirms make three calls, the one that threw included. The item's note goes
    // along unchanged each time, so a new quantity does not lose it.
    EXPECT_EQ(entrega.chamadas, (QStringList{"5|1|sem azeitona", "5|2|sem azeitona", "5|3|sem azeitona"}));
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
