#include "base_estoque.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/estoque/controladores.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

using SaldoProduto = teste::BaseEstoque;

TEST(ArredondamentoEstoque, QuatroCasasComEmpateParaOPar) {
    const struct {
        double x, r;
    } casos[] = {
        {0.00005, 0.0},      {0.00015, 0.0002}, {0.00025, 0.0002}, {0.00026, 0.0003},
        {-0.00015, -0.0002}, {0.99999, 1.0},    {1.00004, 1.0},    {1.0001, 1.0001},
        {0.33333 * 3, 1.0},  {0.25 * 3, 0.75},  {1.23455, 1.2346}, {1.23465, 1.2346},
        {0.0, 0.0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(ArredondarEstoque(c.x), c.r) << c.x;
}

TEST(TipoProduto, TextoComparadoExatamente) {
    const struct {
        const char* texto;
        TTipoProduto tipo;
    } casos[] = {{"Acréscimo", pAcrescimo}, {"Composto", pComposto}, {"Produto Baixar", pBaixar},
                 {"Grade", pGrade},         {"Normal", pNormal},     {"", pNormal},
                 {"acréscimo", pNormal},    {"Composto ", pNormal}};
    for (const auto& c : casos)
        EXPECT_EQ(TipoProdutoDeTexto(QString::fromUtf8(c.texto)), c.tipo) << c.texto;
}

TEST_F(SaldoProduto, SomaESubtracaoArredondamAQuantidade) {
    TController_SaldoProduto s(conn());
    const int p = produto(QString(), 1);
    s.SomarQuantidade(p, 0.00005);
    EXPECT_EQ(saldo(p), "1.0000");
    s.SomarQuantidade(p, 0.00015);
    EXPECT_EQ(saldo(p), "1.0002");
    s.SubtrairQuantidade(p, 3);
    EXPECT_EQ(saldo(p), "-1.9998"); // a balance may go negative
}

TEST_F(SaldoProduto, ProdutoSemLinhaFalhaSemGravarEBuscarDevolveVazio) {
    TController_SaldoProduto s(conn());
    EXPECT_THROW(s.SubtrairQuantidade(999, 1), std::out_of_range);
    EXPECT_THROW(s.SomarQuantidade(999, 1), std::out_of_range);
    EXPECT_THROW(s.TipoDoProduto(999), std::out_of_range);
    const auto vazio = s.Buscar(999);
    EXPECT_EQ(vazio->Codproduto, 0);
    EXPECT_EQ(vazio->Quantidade, 0.0);
    EXPECT_EQ(vazio->TipoProduto(), pNormal);
    EXPECT_FALSE(vazio->Permitivendernegativo);
}

TEST_F(SaldoProduto, SaldoNuloContaComoZero) {
    const int p = produto(QString(), 0);
    conn().executar(QStringLiteral("update produto set quantidade = null"));
    TController_SaldoProduto(conn()).SubtrairQuantidade(p, 0.5);
    EXPECT_EQ(saldo(p), "-0.5000");
}

// Two terminals lowering the same product through sale items at once: every
// movement counts.
TEST_F(SaldoProduto, DuasThreadsBaixandoOMesmoProdutoNaoPerdemMovimento) {
    const int p = produto(QString(), 1000);
    constexpr int kPorThread = 100;
    std::vector<int> itens[2];
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < kPorThread; ++i)
            itens[t].push_back(itemVenda(10 + t, p, 0.1));

    std::atomic<int> falhas{0};
    auto trabalho = [&](int t) {
        try {
            auto c = banco().novaConexao();
            auto saida = CriarEstoque(*c)->Saida();
            for (int seq : itens[t])
                saida->BaixaItem(tmVenda, seq);
        } catch (...) {
            ++falhas;
        }
    };
    std::thread a(trabalho, 0), b(trabalho, 1);
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(saldo(p), "980.0000");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtovenda where baixouestoque")),
              2 * kPorThread);
}

} // namespace
