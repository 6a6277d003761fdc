/*
 * Sales and items are written straight into the tables, put through the NFC-e preparation or the
 * item numbering, and the item rows are then read back by their sequence. PrepararVendaNFCe also
 * returns the sale, so a test can check that object, the stored rows or both. The sales name
 * series 1 and the till of BaseVenda, and the preparation always runs on a controller built with a
 * context.
 */
#include "base_venda.h"

#include "domain/venda/controller_venda.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_ProdutoVenda;
using domain::venda::TController_Venda;

class PreparacaoNFCe : public BaseVenda {
protected:
    // The adjustment is signed: below zero it is a discount, above zero a surcharge. No client is
    // written on the sale, and the freight test depends on that.
    int venda(double ajuste, double frete = 0) {
        return conn()
            .executar(QStringLiteral("insert into venda (codmodeloserie, codcaixa, descontoacrescimoproduto, valorfrete, "
                                     "valorseguro, dataemisao) values (1, :c, :a, :f, 0, current_date) returning codvenda"),
                      {{"c", m_caixa}, {"a", ajuste}, {"f", frete}})
            .unicoValor()
            .toInt();
    }
    // The quantity is fixed at 1 so that one value serves as both unit price and line total. The
    // returned sequence is the key that col() reads by.
    int item(int v, int prod, double total) {
        return conn()
            .executar(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal) "
                                     "values (:v, :p, 1, :t, :t) returning sequencia"),
                      {{"v", v}, {"p", prod}, {"t", total}})
            .unicoValor()
            .toInt();
    }
    // A column name cannot be a bound parameter, so it goes into the SQL text; pass only literal
    // column names here.
    double col(const char* c, int seq) {
        return real(QStringLiteral("select %1 from produtovenda where sequencia = :s").arg(QLatin1String(c)), {{"s", seq}});
    }
};

TEST_F(PreparacaoNFCe, DescontoRateadoComRestoNoMaiorItem) {
    const int prod = produto(10);
    struct Caso {
        double ajuste;
        std::vector<double> totais, esperado;
        const char* coluna;
    };
    const std::vector<Caso> casos = {
        {-10, {33.33, 33.33, 33.34}, {3.33, 3.33, 3.34}, "desconto"},
        {-0.03, {50, 50}, {0.01, 0.02}, "desconto"},
        {5, {60, 40}, {3, 2}, "acrescimo"},
    };
    for (const auto& c : casos) {
        const int v = venda(c.ajuste);
        std::vector<int> seqs;
        for (double t : c.totais)
            seqs.push_back(item(v, prod, t));
        // The items came in by plain SQL, so the sale's totals are brought up to date before the
        // adjustment is shared out.
        TController_Venda(conn()).AtualizarTotalVenda(v);
        TController_Venda(conn(), contexto()).PrepararVendaNFCe(v, true, 65);
        for (size_t i = 0; i < seqs.size(); ++i)
            EXPECT_NEAR(col(c.coluna, seqs[i]), c.esperado[i], 1e-9) << c.ajuste << " item " << i;
    }
}

// With no client on the sale, the freight of 8 moves into the surcharge, on the sale and on its
// item alike. The note total still includes it once: 100 + 8 = 108.
TEST_F(PreparacaoNFCe, FreteSemClienteIdentificavelViraAcrescimo) {
    conn().executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)"));
    conn().executar(QStringLiteral("insert into emitente (codcidade) values (1)"));
    const int v = venda(0, 8);
    const int s = item(v, produto(10), 100);
    TController_Venda(conn()).AtualizarTotalVenda(v);
    auto r = TController_Venda(conn(), contexto()).PrepararVendaNFCe(v, true, 65);
    EXPECT_DOUBLE_EQ(r->Valorfrete, 0);
    EXPECT_DOUBLE_EQ(r->DescontoAcrescimoProduto, 8);
    EXPECT_DOUBLE_EQ(col("acrescimo", s), 8);
    EXPECT_DOUBLE_EQ(col("valorfrete", s), 0);
    EXPECT_DOUBLE_EQ(r->Valortotalnf, 108);
}

TEST_F(PreparacaoNFCe, TributosIcmsPisCofinsEMarcasDeDesempenho) {
    // Normal regime: CST 020 with 10 % reduction, ICMS 18 %; PIS/COFINS 05.
    conn().executar(QStringLiteral("insert into regime (codregime, nome) values (1, 'Normal')"));
    conn().executar(QStringLiteral("insert into emitente (codregime) values (1)"));
    const int prod = produto(100);
    conn().executar(QStringLiteral("update produto set cst = '020', aliquotaicms = 18, reducaoicms = 10, cstpis = '05', "
                                   "cstcofins = '05' where codproduto = :p"),
                    {{"p", prod}});
    conn().executar(QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, :c)"),
                    {{"c", m_cfop}});
    const int v = venda(0);
    const int s = item(v, prod, 100);
    QStringList marcas;
    auto ctx = contexto();
    // The callback holds a reference to marcas, so the list has to outlive the preparation.
    ctx.MarcarDesempenho = [&](const QString& t) { marcas << t; };
    TController_Venda(conn(), ctx).PrepararVendaNFCe(v, true, 65);
    // The reduction comes off the base first, 100 less 10 % = 90, and the 18 % is taken on that:
    // 16.2.
    EXPECT_DOUBLE_EQ(col("baseicms", s), 90);
    EXPECT_DOUBLE_EQ(col("valoricms", s), 16.2);
    EXPECT_DOUBLE_EQ(col("aliquotapis", s), 0.65);
    EXPECT_DOUBLE_EQ(col("aliquotacofins", s), 3.0);
    // Only the first mark, the last one and the item count are pinned, so further steps may be
    // marked in between.
    ASSERT_GE(marcas.size(), 7);
    EXPECT_EQ(marcas.first(), QStringLiteral("  GetVenda (207 colunas + 3 joins)"));
    EXPECT_TRUE(marcas.filter(QStringLiteral("AtualizaTributacaoRT: 1 itens")).size() == 1);
    EXPECT_EQ(marcas.last(), QStringLiteral("  SalvaVenda"));
}

// There is no item to carry the discount, so the sale must come back with its -5 untouched instead
// of failing.
TEST_F(PreparacaoNFCe, VendaSemItensVoltaComoFoiLida) {
    const int v = venda(-5);
    auto r = TController_Venda(conn(), contexto()).PrepararVendaNFCe(v, true, 65);
    EXPECT_EQ(r->Codvenda, v);
    EXPECT_DOUBLE_EQ(r->DescontoAcrescimoProduto, -5);
}

// The middle item is flagged as superseded. It must not use up a number, so the third item gets 2
// and the sequence has no hole.
TEST_F(PreparacaoNFCe, AjustarItensNumeraSoOsAtuais) {
    const int prod = produto(10);
    const int v = venda(0);
    const int a = item(v, prod, 1), b = item(v, prod, 1), c = item(v, prod, 1);
    conn().executar(QStringLiteral("update produtovenda set statusatualizado = true where sequencia = :s"), {{"s", b}});
    TController_ProdutoVenda(conn()).AjustarItens(v);
    EXPECT_EQ(col("nitemnfe", a), 1);
    EXPECT_EQ(col("nitemnfe", c), 2);
}
