#include "dialogos_falsos.h"
#include "dialogos_mesa_falsos.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "fixture.h"
#include "mesa/busca_lancamento_v2.h"

namespace mesalto::mesa::teste_mesa {
namespace {

class BuscaLancamentoTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
        dialogos = std::make_unique<DialogosMesaFalsos>(log, *ctrl);
        funcoes = std::make_unique<TFuncoesMesaV2>(*ctrl, *dialogos);
        aviso = [this](const QString& t, TTomAvisoV2 tom) { log << QStringLiteral("toast|%1|%2").arg(t).arg(int(tom)); };
        busca = std::make_unique<TBuscaLancamentoV2>(*ctrl, *funcoes, &aviso, [this] { log << QStringLiteral("recarregar"); });
        auto a = ctrl->AbrirMesa(1, 1, 2, {}, {}, {});
        pedido = a->Mesa->Codpedido;
    }
    void TearDown() override {
        busca.reset();
        funcoes.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    static TProdutoBuscaV2 burger() {
        TProdutoBuscaV2 p;
        p.Codigo = Burger;
        p.Descricao = QStringLiteral("Burger");
        p.Unidade = QStringLiteral("UN");
        p.Preco = 20;
        return p;
    }

    QStringList log;
    teste_v2::DialogosFalsos v2;
    std::unique_ptr<DialogosMesaFalsos> dialogos;
    std::unique_ptr<TFuncoesMesaV2> funcoes;
    std::unique_ptr<TBuscaLancamentoV2> busca;
    TAvisoV2 aviso;
    int pedido = 0;
};

TEST_F(BuscaLancamentoTeste, TresVezesOCodigoComAtendenteEscolhido) {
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
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("10/2")), semPreco), 0);
    EXPECT_EQ(v2.log.value(0), QStringLiteral("informar|Lançar item|O item não foi lançado.|\"Burger\" está sem preço: "
                                              "não dá para calcular a quantidade pelo valor.|Entendi|aguarde=0"));
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("1,5*2")), burger()), 0);
    EXPECT_EQ(log, QStringList{"toast|\"Burger\" é vendido por UN e não aceita quantidade fracionada.|2"});
    dialogos->atendente = 0; // the attendant question cancelled
    log.clear();
    EXPECT_EQ(busca->LancarProdutoSugerido(1, InterpretarQuantidadeDigitada(QStringLiteral("2")), burger()), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), 0);
}

TEST_F(BuscaLancamentoTeste, EtiquetaDeProdutoDesconhecidoEResultados) {
    EXPECT_FALSE(busca->LancarEtiquetaBalanca(1, QStringLiteral("abc")));
    EXPECT_TRUE(busca->LancarEtiquetaBalanca(1, QStringLiteral("2000999015006")));
    EXPECT_EQ(v2.log.value(0), QStringLiteral("informar|Etiqueta de balança|O item não foi lançado.|"
                                              "O produto 999 da etiqueta não foi encontrado.|Entendi|aguarde=0"));
    // a weight label of a known product launches the weight
    EXPECT_TRUE(busca->LancarEtiquetaBalanca(1, QStringLiteral("2000002015006")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select quantidade from produtopedido where codproduto = 2")).toDouble(), 1.5);

    v2.log.clear();
    log.clear();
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
