// The stock-exit readers and writer of order items and delivery items.
#include "domain/controllers/itens.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

// One carrier table as the tests see it: how to add an item and how to reach
// the controller's routines.
struct Portador {
    // nome becomes the suffix of the test name. tabela and operacao are joined straight into SQL
    // text, so they must be plain identifiers.
    const char* nome;
    const char* tabela;
    const char* operacao;
    // These three build a controller on the given connection for a single call, so no controller
    // state carries over between steps.
    std::function<std::unique_ptr<TOperacaoSaida>(bd::Conexao&, int)> porSequencia;
    std::function<orm::ListaEntidades<TOperacaoSaida>(bd::Conexao&, int)> daOperacao;
    std::function<void(bd::Conexao&, const TOperacaoSaida&)> gravar;
};

// The values follow the member order of Portador. The table name, the operation column and the
// three routines must all belong to the same carrier, or items would be added in one table and
// read from another.
const Portador kPedido{
    "pedido", "produtopedido", "codpedido",
    [](bd::Conexao& c, int s) { return TController_ProdutoPedido(c).OperacaoSaidaPorSequencia(s); },
    [](bd::Conexao& c, int o) { return TController_ProdutoPedido(c).OperacoesSaidaDoPedido(o); },
    [](bd::Conexao& c, const TOperacaoSaida& op) { TController_ProdutoPedido(c).GravarEstoque(op); }};

const Portador kEntrega{
    "entrega", "produtoentrega", "codentrega",
    [](bd::Conexao& c, int s) { return TController_ProdutoEntrega(c).OperacaoSaidaPorSequencia(s); },
    [](bd::Conexao& c, int o) { return TController_ProdutoEntrega(c).OperacoesSaidaDaEntrega(o); },
    [](bd::Conexao& c, const TOperacaoSaida& op) { TController_ProdutoEntrega(c).GravarEstoque(op); }};

// Runs each test once per Portador. Rows are added and inspected with plain SQL, while the routine
// under test goes through the Portador, so a mistake in the controller cannot hide itself.
class ItensEstoque : public teste::TesteComBanco, public ::testing::WithParamInterface<Portador> {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Products 41 and 42 and deliveries 7 and 8 are the codes the tests use. The order carrier
        // reuses 7 and 8 as codpedido without any pedido row.
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao) values (41, 'A'), (42, 'B')"));
        conn().executar(QStringLiteral("insert into entrega (codentrega) values (7), (8)"));
    }
    QString tabela() const { return QString::fromLatin1(GetParam().tabela); }
    QString operacao() const { return QString::fromLatin1(GetParam().operacao); }
    // An item with its stock columns as given (NULL where the variant is invalid).
    int item(int codOperacao, int codProduto, double quantidade, const QVariant& baixou = {},
             const QVariant& producao = {}, const QVariant& qtdBaixar = {}, const QVariant& baixar = {},
             const QVariant& voltou = {}) {
        // Table and column names cannot be bound, so they are concatenated; the values are bound.
        // An invalid variant is swapped for a null of the column's type, so the parameter still
        // has a type. item(7, 42, 1) thus stores 7, 42, 1 and five NULLs, and the result is the
        // sequencia the database gave the row.
        return conn()
            .executar(QStringLiteral("insert into ") + tabela() + QStringLiteral(" (") + operacao() +
                          QStringLiteral(", codproduto, quantidade, baixouestoque, codproducao, "
                                         "quantidadeproduto, codbaixar, voltouestoque) "
                                         "values (:o, :p, :q, :b, :cp, :qb, :cb, :v) returning sequencia"),
                      {{QStringLiteral("o"), codOperacao},
                       {QStringLiteral("p"), codProduto},
                       {QStringLiteral("q"), quantidade},
                       {QStringLiteral("b"), baixou.isValid() ? baixou : QVariant(QMetaType::fromType<bool>())},
                       {QStringLiteral("cp"), producao.isValid() ? producao : QVariant(QMetaType::fromType<int>())},
                       {QStringLiteral("qb"), qtdBaixar.isValid() ? qtdBaixar : QVariant(QMetaType::fromType<double>())},
                       {QStringLiteral("cb"), baixar.isValid() ? baixar : QVariant(QMetaType::fromType<int>())},
                       {QStringLiteral("v"), voltou.isValid() ? voltou : QVariant(QMetaType::fromType<bool>())}})
            .unicoValor()
            .toInt();
    }
    // Reads the raw columns past the controller, so a test can tell NULL from 0 or false. The
    // select order fixes the indexes used by callers: 0 baixouestoque, 1 codproducao, 2
    // quantidadeproduto, 3 codbaixar, 4 voltouestoque, 5 quantidade, 6 codproduto.
    bd::Resultado linha(int seq) {
        return conn().executar(QStringLiteral("select baixouestoque, codproducao, quantidadeproduto, codbaixar, "
                                              "voltouestoque, quantidade, codproduto from ") +
                                   tabela() + QStringLiteral(" where sequencia = :s"),
                               {{QStringLiteral("s"), seq}});
    }
};

// Covers three cases: an item with every stock column set, one with them all NULL, and a sequence
// that does not exist.
TEST_P(ItensEstoque, LeOItemComoOperacaoEUmItemQueFaltaComoZeros) {
    const auto& p = GetParam();
    const int seq = item(7, 41, 2.5, true, 13, 0.75, 42, false);
    const auto op = p.porSequencia(conn(), seq);
    EXPECT_EQ(op->Sequencia, seq);
    EXPECT_EQ(op->CodProduto, 41);
    EXPECT_EQ(op->CodOperacao, 7);
    // item() gives the row no CFOP, which reads as 0.
    EXPECT_EQ(op->CodCfop, 0);
    EXPECT_DOUBLE_EQ(op->Quantidade, 2.5);
    EXPECT_TRUE(op->BaixouEstoque);
    EXPECT_EQ(op->CodProducao, 13);
    EXPECT_DOUBLE_EQ(op->QuantidadeBaixar, 0.75); // quantidadeproduto holds the quantity lowered
    EXPECT_EQ(op->CodBaixar, 42);
    EXPECT_FALSE(op->VoltouEstoque);
    // Fields the item does not carry stay at their initial values.
    EXPECT_DOUBLE_EQ(op->QuantidadeProduto, 0);
    EXPECT_EQ(op->CodBaixarNoEstoque, 0);
    EXPECT_TRUE(op->TipoProduto.isEmpty());

    // Only order, product and quantity are given. The NULL flags must read as false and the NULL
    // codes as 0.
    const int nulos = item(7, 42, 1);
    const auto n = p.porSequencia(conn(), nulos);
    EXPECT_FALSE(n->BaixouEstoque);
    EXPECT_EQ(n->CodProducao, 0);
    EXPECT_EQ(n->CodBaixar, 0);
    EXPECT_FALSE(n->VoltouEstoque);

    // An unknown sequence gives an object full of zeros, not a null pointer. A caller tells the
    // case by Sequencia being 0.
    const auto nada = p.porSequencia(conn(), 9999);
    EXPECT_EQ(nada->Sequencia, 0);
    EXPECT_EQ(nada->CodProduto, 0);
    EXPECT_EQ(nada->CodOperacao, 0);
    EXPECT_DOUBLE_EQ(nada->Quantidade, 0);
}

TEST_P(ItensEstoque, OperacoesDaOrdemSaoTodosOsItensDelaPorSequencia) {
    const auto& p = GetParam();
    const int a = item(7, 41, 1);
    // Placed between the two items of operation 7, so the list has to filter by operation and not
    // merely take a run of sequences.
    const int outro = item(8, 41, 5);
    const int b = item(7, 42, 2, true);
    // A cancelled item is still listed: its stock may have to come back.
    conn().executar(QStringLiteral("update ") + tabela() +
                        (tabela() == QLatin1String("produtopedido") ? QStringLiteral(" set situacao = 'Cancelado'")
                                                                      : QStringLiteral(" set cancelado = true")) +
                        QStringLiteral(" where sequencia = :s"),
                    {{QStringLiteral("s"), b}});
    const auto l = p.daOperacao(conn(), 7);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Sequencia, a);
    EXPECT_EQ(l[1]->Sequencia, b);
    EXPECT_TRUE(l[1]->BaixouEstoque);
    EXPECT_EQ(l[1]->CodOperacao, 7);
    EXPECT_EQ(p.daOperacao(conn(), 8).front()->Sequencia, outro);
    // An operation without items gives an empty list, not an error.
    EXPECT_TRUE(p.daOperacao(conn(), 99).empty());
}

// Writes an operation whose other fields also differ from the row, then checks which columns
// moved, first with everything set, then with everything cleared, then set again.
TEST_P(ItensEstoque, GravarEstoqueEscreveSoAsCincoColunasDoItem) {
    const auto& p = GetParam();
    const int seq = item(7, 41, 3);
    // Shares operation and product with the first item, so an update keyed on anything but
    // sequencia would change it too.
    const int vizinho = item(7, 41, 4);
    TOperacaoSaida op;
    op.Sequencia = seq;
    op.CodProduto = 42;  // not written back
    op.Quantidade = 99;  // not written back
    op.BaixouEstoque = true;
    op.CodProducao = 5;
    // Lands in the column quantidadeproduto, not in quantidade, which keeps its 3.
    op.QuantidadeBaixar = 0.75;
    op.CodBaixar = 41;
    op.VoltouEstoque = true;
    p.gravar(conn(), op);
    auto r = linha(seq);
    EXPECT_TRUE(r.valor(0, 0).toBool());
    EXPECT_EQ(r.valor(0, 1).toInt(), 5);
    // 0.75 has an exact binary form, so the text read back can be compared without a tolerance.
    EXPECT_EQ(r.texto(0, 2).toDouble(), 0.75);
    EXPECT_EQ(r.valor(0, 3).toInt(), 41);
    EXPECT_TRUE(r.valor(0, 4).toBool());
    EXPECT_EQ(r.texto(0, 5).toDouble(), 3);
    EXPECT_EQ(r.valor(0, 6).toInt(), 41);
    // The neighbour was inserted with NULL here, so still finding NULL shows the write did not
    // reach it.
    EXPECT_TRUE(linha(vizinho).valor(0, 0).isNull());

    // Cleared flags: codes of 0 become NULL, the quantity 0.
    TOperacaoSaida limpo;
    // Everything but the sequence stays at its initial value, which makes this the write that
    // undoes a stock exit.
    limpo.Sequencia = seq;
    p.gravar(conn(), limpo);
    r = linha(seq);
    EXPECT_FALSE(r.valor(0, 0).toBool());
    EXPECT_TRUE(r.valor(0, 1).isNull());
    EXPECT_EQ(r.texto(0, 2).toDouble(), 0);
    EXPECT_TRUE(r.valor(0, 3).isNull());
    EXPECT_FALSE(r.valor(0, 4).toBool());

    // What was written reads back the same.
    p.gravar(conn(), op);
    const auto lido = p.porSequencia(conn(), seq);
    EXPECT_EQ(lido->CodProducao, 5);
    EXPECT_DOUBLE_EQ(lido->QuantidadeBaixar, 0.75);
    EXPECT_EQ(lido->CodBaixar, 41);
    EXPECT_TRUE(lido->VoltouEstoque);
}

// The suffix from nome gives names such as Portadores/ItensEstoque.<test>/pedido. It must be
// unique per carrier and made of characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Portadores, ItensEstoque, ::testing::Values(kPedido, kEntrega),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
