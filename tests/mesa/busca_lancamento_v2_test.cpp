/*
 * Launches products from the search through the controller onto a test order, with scripted
 * dialogs answering for the waiter. SetUp opens table 1 and keeps its order number; a launch then
 * goes from the typed text through InterpretarQuantidadeDigitada to LancarProdutoSugerido, which
 * returns 1 when the item went in and 0 when it did not. What the waiter would see lands in two
 * string logs, and what was stored is read back from produtopedido. The tests check both sides,
 * because a refusal has to show its message and also leave no row.
 */
#include "dialogos_falsos.h"
#include "dialogos_mesa_falsos.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "fixture.h"
#include "mesa/busca_lancamento_v2.h"

namespace mesalto::mesa::teste_mesa {
namespace {

// The objects under test are wired to each other by reference and by pointer, so they are built in
// SetUp from the bottom up and released in TearDown in the opposite order.
class BuscaLancamentoTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // cfg() returns an object the fixture does not own. The connection has to be set before
        // Recarregar, and TearDown takes it back so that no pointer to this fixture's connection
        // stays behind.
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
        dialogos = std::make_unique<DialogosMesaFalsos>(log, *ctrl);
        funcoes = std::make_unique<TFuncoesMesaV2>(*ctrl, *dialogos);
        // The tone is logged as its integer value, so a test pins it by the last field: 0 with
        // "Lançado.", 1 with a product not found, 2 with a refused fraction.
        aviso = [this](const QString& t, TTomAvisoV2 tom) { log << QStringLiteral("toast|%1|%2").arg(t).arg(int(tom)); };
        // The search receives the address of aviso, so the member must stay alive as long as busca
        // does.
        busca = std::make_unique<TBuscaLancamentoV2>(*ctrl, *funcoes, &aviso, [this] { log << QStringLiteral("recarregar"); });
        auto a = ctrl->AbrirMesa(1, 1, 2, {}, {}, {});
        pedido = a->Mesa->Codpedido;
    }
    void TearDown() override {
        // busca was built on funcoes, and both were built on *ctrl, so they go in this order and
        // before the base TearDown.
        busca.reset();
        funcoes.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Fracionavel is left at its default, and the refusal of 1,5 units depends on that. Tests that
    // need another product change a copy.
    static TProdutoBuscaV2 burger() {
        TProdutoBuscaV2 p;
        p.Codigo = Burger;
        p.Descricao = QStringLiteral("Burger");
        p.Unidade = QStringLiteral("UN");
        p.Preco = 20;
        return p;
    }

    // The table dialogs, the toasts and the reload callback all write here, so one comparison of
    // the list also checks the order in which they happened.
    QStringList log;
    teste_v2::DialogosFalsos v2;
    std::unique_ptr<DialogosMesaFalsos> dialogos;
    std::unique_ptr<TFuncoesMesaV2> funcoes;
    std::unique_ptr<TBuscaLancamentoV2> busca;
    TAvisoV2 aviso;
    int pedido = 0;
};

TEST_F(BuscaLancamentoTeste, TresVezesOCodigoComAtendenteEscolhido) {
    // In "3*2" the 3 before the asterisk is the quantity and the 2 is the code, so one row with
    // quantity 3 is expected, not three rows.
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("3*2")), burger()), 1);
    EXPECT_EQ(log, (QStringList{"atendente|Atendente do lançamento|1|1", "recarregar", "toast|Lançado.|0"}));
    const auto r = conn().executar(QStringLiteral("select quantidade, codvendedor, impressao from produtopedido "
                                                  "where codpedido = :p"),
                                   {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 3);
    EXPECT_EQ(r.valor(0, 1).toInt(), 2); // the attendant chosen for the launch
    EXPECT_TRUE(r.ehNulo(0, 2));        // held until sent to production
    EXPECT_FALSE(v2.visivel);
}

// The wait overlay names the table as the screen shows it; only a table the
// screen does not show is looked up.
TEST_F(BuscaLancamentoTeste, AguardeComONomeQueATelaMostra) {
    // An empty string is this hook's way of saying that the screen does not show the table. Table
    // 2 takes that path, and its text ends in "2" instead of a screen name.
    busca->NomeNaTela = [](int cod) { return cod == 1 ? QStringLiteral("Varanda") : QString(); };
    ctrl->AbrirMesa(2, 1, 2, {}, {}, {});
    const struct {
        int mesa;
        const char* aguarde;
    } casos[] = {{1, "aguarde|Lançando o item…|gravando no pedido da Varanda"},
                 {2, "aguarde|Lançando o item…|gravando no pedido da 2"}};
    for (const auto& c : casos) {
        v2.log.clear();
        EXPECT_EQ(busca->LancarProdutoSugerido(c.mesa, InterpretarQuantidadeDigitada(QStringLiteral("1")), burger()), 1);
        EXPECT_TRUE(v2.log.contains(QString::fromUtf8(c.aguarde))) << v2.log.join(QLatin1Char(';')).toStdString();
    }
}

TEST_F(BuscaLancamentoTeste, RecusasAntesDePerguntar) {
    auto semPreco = burger();
    semPreco.Preco = 0;
    // The slash form gives an amount of money, and the quantity comes from dividing it by the
    // price. With price 0 there is no such quantity, so the launch stops with a dialog.
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("10/2")), semPreco), 0);
    EXPECT_EQ(v2.log.value(0), QStringLiteral("informar|Lançar item|O item não foi lançado.|\"Burger\" está sem preço: "
                                              "não dá para calcular a quantidade pelo valor.|Entendi|aguarde=0"));
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("1,5*2")), burger()), 0);
    // The log has not been cleared since SetUp, so this single entry proves that neither refusal
    // got as far as the attendant question.
    EXPECT_EQ(log, QStringList{"toast|\"Burger\" é vendido por UN e não aceita quantidade fracionada.|2"});
    dialogos->atendente = 0; // the attendant question cancelled
    log.clear();
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("2")), burger()), 0);
    // The count has no filter on the order, so it covers the three refusals above at once.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), 0);
}

// A product sold by the kilogram picked from the search with no scale: its
// weight is asked, typed, and launched as that weight; a weight typed before
// '*' asks nothing; giving up launches nothing.
TEST_F(BuscaLancamentoTeste, BuffetPorQuiloPedeOPesoSemBalanca) {
    // The hook lives outside the fixture and would carry over to other tests, which is why it is
    // set back to null at the end.
    GanchoBalancaIntegrada = [] { return false; };
    auto buffet = burger();
    buffet.Descricao = QStringLiteral("Buffet por quilo");
    buffet.Unidade = QStringLiteral("KG");
    buffet.Fracionavel = true;
    // The copy keeps the burger's code, and the stored total follows that product's price in the
    // database: 0.45 x 20 = 9.00. Had this 79.9 been used, the row would show about 35.96.
    buffet.Preco = 79.9;
    v2.pesoDigitado = 0.45;
    v2.respostas = {true};
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("buffet")), buffet), 1);
    EXPECT_TRUE(v2.log.contains(QStringLiteral("digitar peso|Buffet por quilo"))) << v2.log.join(';').toStdString();
    auto r = conn().executar(QStringLiteral("select quantidade::numeric(10,3)::text, valortotal::numeric(10,2)::text "
                                            "from produtopedido where codpedido = :p order by sequencia"),
                             {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("0.450"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("9.00")); // 0,450 x the product's 20,00

    v2.log.clear();
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("0,452*31")), buffet), 1);
    EXPECT_FALSE(v2.log.join(';').contains(QStringLiteral("digitar peso")));

    // A false answer plays the waiter giving up on the weight. The count below must stay at the
    // two rows launched before.
    v2.respostas = {false};
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("buffet")), buffet), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              2);
    GanchoBalancaIntegrada = nullptr;
}

// The weight as a waiter types it: pt_BR, a lone point read as the decimal one.
TEST(PesoDigitado, NotacaoBrasileira) {
    // Zero is the answer for text that gives no usable weight: empty, letters, a negative number,
    // or an amount as small as 0,0004. Spaces around the number and a trailing "kg" are ignored.
    const struct {
        const char* texto;
        double peso;
    } casos[] = {{"0,450", 0.45}, {"0,45", 0.45}, {"1,2", 1.2}, {"0.450", 0.45}, {" 2 kg", 2},
                 {"0,0004", 0},   {"0", 0},        {"", 0},      {"abc", 0},     {"-1", 0}};
    for (const auto& k : casos)
        EXPECT_DOUBLE_EQ(PesoDigitado(QString::fromUtf8(k.texto)), k.peso) << k.texto;
}

TEST_F(BuscaLancamentoTeste, EtiquetaDeProdutoDesconhecidoEResultados) {
    // The return value tells whether the text was taken as a scale label, not whether an item was
    // launched: "abc" gives false, while a label with an unknown product gives true and shows the
    // dialog.
    EXPECT_FALSE(busca->LancarEtiquetaBalanca(1, QStringLiteral("abc")));
    EXPECT_TRUE(busca->LancarEtiquetaBalanca(1, QStringLiteral("2000999015006")));
    EXPECT_EQ(v2.log.value(0), QStringLiteral("informar|Etiqueta de balança|O item não foi lançado.|"
                                              "O produto 999 da etiqueta não foi encontrado.|Entendi|aguarde=0"));
    // a weight label of a known product launches the weight
    EXPECT_TRUE(busca->LancarEtiquetaBalanca(1, QStringLiteral("2000002015006")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produtopedido where codproduto = 2")).toDouble(), 1.5);

    v2.log.clear();
    log.clear();
    // Of the four results, two speak: a missing product gives a toast and missing stock gives a
    // dialog. Cancelled and launched stay silent, which the exact comparison of both logs proves.
    busca->InformarResultadoLancamento(rlProdutoNaoEncontrado);
    busca->InformarResultadoLancamento(rlSemEstoque);
    busca->InformarResultadoLancamento(rlCancelado);
    busca->InformarResultadoLancamento(rlLancado);
    EXPECT_EQ(log, QStringList{"toast|Produto não encontrado.|1"});
    EXPECT_EQ(v2.log, QStringList{"informar|Lançar item|O item não foi lançado.|Estoque insuficiente para este produto."
                                  "|Entendi|aguarde=0"});
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
