/*
 * Exercises AtualizaTributacaoRT against a real database: each case stores a sale with one item,
 * puts stale tax values in that item's row, runs the recalculation and reads the row back. The
 * fixture ties these steps together through m_seq, which vendaComItem sets and which col and num
 * use to pick the row, so a sale has to be created before any column is read. One test supplies a
 * classification rule and expects computed amounts, the other supplies none and expects the old
 * amounts to disappear.
 */
#include "base_venda.h"

#include "domain/venda/controller_venda.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_ProdutoVenda;

// Reform taxes of sale items recalculated from the classification rules held
// in rt_cclasstrib / rt_cst. The engine keeps every rule it read for the life
// of the process, so each case uses a classification code of its own.
class TributacaoRT : public BaseVenda {
protected:
    // Stores a sale and its single item and returns the sale's code, leaving the item's sequence
    // in m_seq. Quantity is 1, so the same total serves as unit price and line total. A second
    // call overwrites m_seq, and col and num then read the newer item.
    int vendaComItem(int codProduto, double total) {
        const int v = conn()
                          .executar(QStringLiteral("insert into venda (codmodeloserie, codcaixa, dataemisao) values (1, :c, "
                                                   "current_date) returning codvenda"),
                                    {{"c", m_caixa}})
                          .unicoValor()
                          .toInt();
        m_seq = conn()
                    .executar(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, "
                                             "valortotal) values (:v, :p, 1, :t, :t) returning sequencia"),
                              {{"v", v}, {"p", codProduto}, {"t", total}})
                    .unicoValor()
                    .toInt();
        return v;
    }
    // The column name is pasted into the SQL because identifiers can't be bound as parameters;
    // only the sequence is bound.
    QVariant col(const char* c) {
        return valor(QStringLiteral("select %1 from produtovenda where sequencia = :s").arg(QLatin1String(c)), {{"s", m_seq}});
    }
    // A NULL column converts to 0 here, so an expected 0 accepts both NULL and a stored zero.
    double num(const char* c) { return col(c).toDouble(); }
    int m_seq = 0;
};

// The reduced case works out as 0.1 × (1 - 0.60) = 0.04 % and 0.9 × 0.40 = 0.36 %, which on
// 1000.00 give 0.4 and 3.6. Without a reduction the full rates give 1.0 and 9.0, and the
// effective-rate columns are expected to be 0 rather than a copy of the full rate.
TEST_F(TributacaoRT, RegraRealDeClassificacaoGravaColunasDaReforma) {
    struct Caso {
        QString cclasstrib, cst;
        bool reduzAliquota;
        double reducao;
        double pibsuf, paliqefetibs, vibsuf, pcbs, paliqefetcbs, vcbs;
    };
    // National test-phase rates in force: CBS 0.9 %, IBS (state) 0.1 %; item of 1000.00.
    const std::vector<Caso> casos = {
        {QStringLiteral("910001"), QStringLiteral("000"), false, 0, 0.1, 0, 1.0, 0.9, 0, 9.0},
        {QStringLiteral("910002"), QStringLiteral("200"), true, 60, 0.1, 0.04, 0.4, 0.9, 0.36, 3.6},
    };
    for (const auto& c : casos) {
        const std::string nome = c.cclasstrib.toStdString();
        // The CST row says whether a rate reduction applies, while the classification row below
        // carries the percentage. Both must exist before the recalculation runs.
        conn().executar(QStringLiteral("insert into rt_cst (cst, indibscbs, indredaliq) values (:c, true, :r)"),
                        {{"c", c.cst}, {"r", c.reduzAliquota}});
        conn().executar(QStringLiteral("insert into rt_cclasstrib (cst, cclasstrib, predibs, predcbs, indnfce) "
                                       "values (:c, :k, :p, :p, true)"),
                        {{"c", c.cst}, {"k", c.cclasstrib}, {"p", c.reducao}});
        const int prod = produto(1000);
        // The item reaches its rule through the product's code, so this link has to be in place
        // before the recalculation.
        conn().executar(QStringLiteral("update produto set cclasstrib_nfce = :k where codproduto = :p"),
                        {{"k", c.cclasstrib}, {"p", prod}});
        const int v = vendaComItem(prod, 1000);
        // Leftovers of an earlier calculation that no rule produces any more.
        conn().executar(QStringLiteral("update produtovenda set ibscbs_gibscbs_vbc = 5, "
                                       "ibscbs_gibscbs_gtribcompragov_paliqibsuf = 7, ibscbs_cst = '999' "
                                       "where sequencia = :s"),
                        {{"s", m_seq}});

        TController_ProdutoVenda(conn(), contexto()).AtualizaTributacaoRT(v, true, 65);

        EXPECT_EQ(col("ibscbs_cclasstrib").toString(), c.cclasstrib) << nome;
        EXPECT_EQ(col("ibscbs_cst").toString(), c.cst) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_vbc"), 1000) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gibsuf_pibsuf"), c.pibsuf) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gibsuf_gred_predaliq"), c.reduzAliquota ? c.reducao : 0) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gibsuf_gred_paliqefet"), c.paliqefetibs) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gibsuf_vibsuf"), c.vibsuf) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gibsmun_vibsmun"), 0) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_vibs"), c.vibsuf) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gcbs_pcbs"), c.pcbs) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gcbs_gred_predaliq"), c.reduzAliquota ? c.reducao : 0) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gcbs_gred_paliqefet"), c.paliqefetcbs) << nome;
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gcbs_vcbs"), c.vcbs) << nome;
        // This column was seeded with 7 above, so a recalculation that wrote just the columns its
        // rule produces would leave 7 here.
        EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gtribcompragov_paliqibsuf"), 0) << nome;
        EXPECT_EQ(col("versaoapp").toString(), QStringLiteral("1.0-teste")) << nome;
    }
}

// Code 919999 gets no row in the rule tables. The item starts with a full set of earlier values,
// which must be emptied rather than kept.
TEST_F(TributacaoRT, ProdutoSemRegraDeClassificacaoFicaSemValoresDaReforma) {
    const int prod = produto(100);
    conn().executar(QStringLiteral("update produto set cclasstrib_nfce = '919999' where codproduto = :p"), {{"p", prod}});
    const int v = vendaComItem(prod, 100);
    conn().executar(QStringLiteral("update produtovenda set ibscbs_cclasstrib = '919999', ibscbs_cst = '000', "
                                   "ibscbs_gibscbs_vbc = 100, ibscbs_gibscbs_gcbs_vcbs = 0.9 where sequencia = :s"),
                    {{"s", m_seq}});
    TController_ProdutoVenda(conn()).AtualizaTributacaoRT(v, true, 65);
    // A NULL text column reads as an empty string, and QString treats null and empty as equal, so
    // either stored form passes.
    EXPECT_EQ(col("ibscbs_cclasstrib").toString(), QString());
    EXPECT_EQ(col("ibscbs_cst").toString(), QString());
    EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_vbc"), 0);
    EXPECT_DOUBLE_EQ(num("ibscbs_gibscbs_gcbs_vcbs"), 0);
}
