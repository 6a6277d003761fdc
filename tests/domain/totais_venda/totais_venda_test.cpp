// The sale totals statement: only current items (statusatualizado NULL) are
// summed into the sale row.
#include "domain/controllers/venda_consultas.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;

namespace {

// Runs AtualizarTotalVenda on two seeded sales and reads the sale row back. Sale 1 has current and
// superseded items, sale 2 only a superseded one.
class TotaisVenda : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The totals start at 999, so a column the statement fails to rewrite shows up in the
        // checks. The NULLs among the item values check that one missing value does not turn a
        // whole sum into NULL.
        bd::executarScript(
            conn(),
            QStringLiteral(
                "insert into venda (codvenda, codmodeloserie, valorst, valoripi, valorfrete, "
                "valorseguro, "
                "descontoacrescimoproduto, valortotalproduto, valortotalnf, vicmsmono) values "
                "(1, 1, 1, 2, 3, 4, -0.5, 999, 999, 999), (2, 1, 1, null, 3, 4, -0.5, 999, 999, "
                "999);"
                // Two current items and one superseded item of sale 1; one superseded item of
                // sale 2.
                "insert into produtovenda (sequencia, codvenda, codproduto, valortotal, "
                "descontoitem, acrescimoitem, "
                "baseicms, valoricms, valorpis, valorcofins, valorimpostoibpt, vicmsmono, "
                "ibscbs_gibscbs_vibs, "
                "ibscbs_gibscbs_gcbs_vcbs, statusatualizado) values "
                "(1, 1, 1, 10.25, 1, 0, 10.25, 1.84, 0.17, null, 1.1, null, 0.1, 0.9, null), "
                "(2, 1, 1, 5, 0, 0.5, 5, 0.9, 0.08, 0.38, null, 2, 0.05, 0.45, null), "
                "(3, 1, 1, 100, 10, 10, 100, 18, 1.65, 7.6, 30, 50, 10, 90, true), "
                "(4, 2, 1, 100, 10, 10, 100, 18, 1.65, 7.6, 30, 50, 10, 90, true)"));
    }
    // The tests address these columns by position, so a change in the select list must be carried
    // over to the expected array and to the fixed indexes.
    bd::Resultado venda(int cod) {
        return conn().executar(
            QStringLiteral(
                "select valortotalproduto, descontoitens, acrescimoitens, basecalculoicms, "
                "valoricms, "
                "valorpis, valorcofins, totalibpt, vicmsmono, valortotalnf, istot_vis, "
                "ibscbstot_gibs_vibs, ibscbstot_gcbs_vcbs, vnftot from venda where codvenda = :c"),
            {{QStringLiteral("c"), cod}});
    }
};

} // namespace

TEST_F(TotaisVenda, SomaSoOsItensAtuaisEOsValoresDoCabecalho) {
    domain::TController_Venda(conn()).AtualizarTotalVenda(1);
    const auto r = venda(1);
    // One entry for each selected column, in the same order, because the loop below runs to
    // r.colunas(). ICMS, for example, is 1.84 + 0.9 = 2.74, and COFINS is NULL + 0.38 = 0.38. The
    // item discount 1 and surcharge 0.5 are totalled in their own columns but do not enter
    // valortotalnf; the -0.5 there comes from the sale row.
    const double esperado[] = {15.25, 1, 0.5, 15.25, 2.74, 0.25, 0.38, 1.1, 2,
                               // 15.25 + 1 + 2 + 3 + 4 - 0.5
                               24.75, 0, 0.15, 1.35,
                               // valortotalnf + IBS + CBS + IS (0)
                               26.25};
    for (int i = 0; i < r.colunas(); ++i)
        EXPECT_NEAR(r.valor(0, i).toDouble(), esperado[i], 1e-9) << r.coluna(i).nome.toStdString();
    EXPECT_DOUBLE_EQ(venda(2).valor(0, 0).toDouble(), 999); // other sales untouched
}

TEST_F(TotaisVenda, VendaSemItemAtualFicaComOsValoresDoCabecalho) {
    domain::TController_Venda(conn()).AtualizarTotalVenda(2);
    const auto r = venda(2);
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 0);
    // A NULL would also convert to 0 above, so this check is what proves that a real 0 was stored.
    EXPECT_FALSE(r.valor(0, 0).isNull());
    EXPECT_TRUE(r.valor(0, 8).isNull()); // monophasic ICMS: NULL without current items
    // 1 + NULL IPI + 3 + 4 - 0.5
    EXPECT_DOUBLE_EQ(r.valor(0, 9).toDouble(), 7.5);
    // Without current items IBS and CBS add nothing, so vnftot equals valortotalnf.
    EXPECT_DOUBLE_EQ(r.valor(0, 13).toDouble(), 7.5);
}
