/*
 * Covers the in-memory register of printers and the product-to-printer links kept beside it. The
 * first test fills the register from a list; the second loads both from query results, edits the
 * links and compares them with the loaded state until Confirmar makes the edited state the new
 * base.
 */
#include "impressao/vinculos_impressora.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::impressao {
namespace {

using L = QList<int>;

TVinculosImpressora modelo() {
    TVinculosImpressora v;
    v.CarregarCadastro(QList<TImpressoraC>{{1, QStringLiteral("COZINHA"), QStringLiteral("cozinha"), true},
                                           {2, QStringLiteral("BAR"), QStringLiteral("bar"), true},
                                           {3, QStringLiteral("CHAPA"), QString(), false}});
    return v;
}

TEST(VinculosImpressora, CadastroENomes) {
    const auto v = modelo();
    EXPECT_EQ(v.QuantidadeCadastro(), 3);
    EXPECT_EQ(v.Impressora(1).Nome, QStringLiteral("BAR"));
    // Impressora takes a position, not an id: position 1 is BAR, whose id is 2. A position outside
    // 0 to 2 gives an empty record.
    EXPECT_EQ(v.Impressora(3).Id, 0);
    EXPECT_TRUE(v.Impressora(-1).Nome.isEmpty());
    EXPECT_EQ(v.NomeDe(3), QStringLiteral("CHAPA"));
    // An id missing from the register still gets a readable label.
    EXPECT_EQ(v.NomeDe(9), QStringLiteral("#9"));
    EXPECT_TRUE(v.Ativa(1));
    EXPECT_FALSE(v.Ativa(3));
    EXPECT_FALSE(v.Ativa(9));
    TImpressoraC i;
    EXPECT_FALSE(v.ImpressoraPorId(9, i));
    EXPECT_EQ(i.Id, 0);
}

// Supplies a connection so the loaders read real results; the selects use literal values and need
// no table.
class VinculosBanco : public teste::TesteComBanco {};

// Loaded from rows with a repeated link; every change is measured against
// the links as loaded, in their orders.
TEST_F(VinculosBanco, DiferencasContraOCarregado) {
    const auto cad = conn().executar(QStringLiteral(
        "select * from (values (1, 'COZINHA', 'cozinha', true), (2, 'BAR', 'bar', true)) "
        "as t(id, nome, impressora, ativo) order by id"));
    const auto q = conn().executar(QStringLiteral(
        "select * from (values (10, 1), (10, 2), (10, 1), (11, 2)) as t(codproduto, impressora_id)"));
    TVinculosImpressora v;
    v.CarregarCadastro(&cad);
    v.CarregarVinculos(&q);
    EXPECT_EQ(v.QuantidadeCadastro(), 2);
    // The pair (10, 1) comes twice in the rows and is kept once, at its first place.
    EXPECT_EQ(v.IdsDe(10), (L{1, 2}));
    EXPECT_EQ(v.Quantos(10), 2);
    EXPECT_TRUE(v.Tem(11, 2));
    EXPECT_TRUE(v.IdsDe(12).isEmpty());

    // Same ids, another order: no change, the new order kept.
    EXPECT_FALSE(v.Definir(10, {2, 1}));
    EXPECT_EQ(v.IdsDe(10), (L{2, 1}));
    EXPECT_FALSE(v.Alterado(10));
    // Removed and added back: no change.
    v.Remover(11, 2);
    EXPECT_TRUE(v.Alterado(11));
    v.Acrescentar(11, 2);
    v.Acrescentar(11, 2);
    // A repeated id and the id 0 are both ignored, so the list stays {2}.
    v.Acrescentar(11, 0);
    EXPECT_EQ(v.IdsDe(11), (L{2}));
    EXPECT_TRUE(v.ProdutosAlterados().isEmpty());

    // -1 and the second 3 are dropped, leaving {3, 1}. Against the loaded {1, 2} that inserts 3
    // and removes 2.
    EXPECT_TRUE(v.Definir(10, {3, -1, 3, 1}));
    EXPECT_EQ(v.IdsDe(10), (L{3, 1}));
    EXPECT_TRUE(v.Definir(12, {2}));
    v.Remover(11, 2);
    const auto d = v.DiffDe(10);
    EXPECT_EQ(d.Inseridos, (L{3}));
    EXPECT_EQ(d.Removidos, (L{2}));
    // Product 12 had no loaded links and product 11 has lost its last one; both count as changed.
    EXPECT_EQ(v.ProdutosAlterados(), (L{10, 11, 12}));
    EXPECT_EQ(v.TotalAlterados(), 3);
    v.Confirmar();
    EXPECT_EQ(v.TotalAlterados(), 0);
    EXPECT_TRUE(v.DiffDe(10).Vazio());

    // A null result empties the register.
    v.CarregarCadastro(nullptr);
    EXPECT_EQ(v.QuantidadeCadastro(), 0);
}

} // namespace
} // namespace mesalto::impressao
