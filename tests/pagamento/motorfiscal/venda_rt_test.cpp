// The sale side's call of the engine: inputs from a sale item, reform columns out.

#include "apoio.h"

#include "pagamento/motorfiscal/venda_rt.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

namespace mesalto::motorfiscal {
namespace {

using teste::M;
using teste::ProvedorMemoria;

QVariant coluna(const TColunasRT& c, const char* nome) {
    for (const auto& [n, v] : c)
        if (n == QLatin1String(nome))
            return v;
    ADD_FAILURE() << "coluna ausente: " << nome;
    return {};
}

class VendaRT : public ::testing::Test {
protected:
    std::shared_ptr<ProvedorMemoria> prov = std::make_shared<ProvedorMemoria>();
    TMotorFiscal motor{prov};
    TItemVendaRT item;

    void SetUp() override {
        TRegraCST c;
        c.Cst = QStringLiteral("000");
        c.IndIBSCBS = true;
        prov->csts.insert(c.Cst, c);
        TRegraClassTrib ct;
        ct.CClassTrib = QStringLiteral("000001");
        ct.Cst = QStringLiteral("000");
        prov->classes.insert(ct.CClassTrib, ct);
        item.TotalNFE = 110.0;
        item.Quantidade = 2;
        item.ValorFrete = 5;
        item.ValorSeguro = 1;
        item.AcrescimoTotal = 4;
        item.DescontoTotal = 20.00005;
        item.CClassTrib = QStringLiteral(" 000001 ");
        item.DataVenda = QDateTime(QDate(2026, 3, 5), QTime(15, 20));
    }
};

TEST_F(VendaRT, EntradasDoItemDeVenda) {
    const TEntradasRT e = MontarEntradasRT(item);
    EXPECT_EQ(e.Item.VProd, M("110"));
    EXPECT_EQ(e.Item.Quantidade, M("2"));
    EXPECT_EQ(e.Item.VFrete, M("5"));
    EXPECT_EQ(e.Item.VSeg, M("1"));
    EXPECT_EQ(e.Item.VOutro, M("4"));
    EXPECT_EQ(e.Item.VDesc, M("20.0000")); // nearest, ties to even
    EXPECT_EQ(e.Item.Reforma.CClassTrib, QStringLiteral("000001"));
    EXPECT_EQ(e.Emitente.Regime, rtNormal);
    EXPECT_TRUE(e.Destinatario.UF.isEmpty());
    EXPECT_EQ(e.Operacao.TipoDocumento, tdNFe);
    EXPECT_TRUE(e.Operacao.Tributos == TTributos{tiIBSCBS});
    EXPECT_EQ(e.Operacao.DataEmissao, item.DataVenda);

    // No sale date: now, from the clock.
    RelogioFixo relogio(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    item.DataVenda = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    EXPECT_EQ(MontarEntradasRT(item).Operacao.DataEmissao.date(), QDate(2026, 4, 1));
    item.DataVenda = QDateTime();
    EXPECT_EQ(MontarEntradasRT(item).Operacao.DataEmissao.date(), QDate(2026, 4, 1));
}

TEST_F(VendaRT, ColunasDaReforma) {
    const auto c = CalcularTributacaoRTItem(motor, item);
    ASSERT_TRUE(c.has_value());
    // 110 + 5 + 1 + 4 - 20 = 100.
    EXPECT_EQ(coluna(*c, "ibscbs_cst").toString(), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_vbc").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_vibs").toDouble(), 0.10);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gibsuf_pibsuf").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gibsuf_vibsuf").toDouble(), 0.10);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gibsmun_vibsmun").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gcbs_pcbs").toDouble(), 0.9);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gcbs_vcbs").toDouble(), 0.90);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gcbs_gred_paliqefet").toDouble(), 0.0);
    // Empty text, not null, when there is no regular group.
    const QVariant cstReg = coluna(*c, "ibscbs_gibscbs_gtribregular_cstreg");
    EXPECT_TRUE(cstReg.isValid());
    EXPECT_FALSE(cstReg.toString().isNull());
    EXPECT_TRUE(cstReg.toString().isEmpty());
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbsmono_vtotcbsmonoitem").toDouble(), 0.0);
    EXPECT_EQ(c->size(), 58u);
}

TEST_F(VendaRT, SemClasseOChamadorLimpa) {
    item.CClassTrib = QStringLiteral("   ");
    EXPECT_FALSE(CalcularTributacaoRTItem(motor, item).has_value());
    EXPECT_TRUE(prov->chamadas.isEmpty());
}

TEST_F(VendaRT, GrupoDeTributacaoRegular) {
    prov->classes[QStringLiteral("000001")].IndTribRegular = true;
    TRegraClassTrib reg;
    reg.CClassTrib = QStringLiteral("200001");
    reg.Cst = QStringLiteral("200");
    prov->classes.insert(reg.CClassTrib, reg);
    item.CClassTribReg = QStringLiteral(" 200001");
    const auto c = CalcularTributacaoRTItem(motor, item);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(coluna(*c, "ibscbs_gibscbs_gtribregular_cstreg").toString(), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gtribregular_vtribregcbs").toDouble(), 0.90);
    EXPECT_DOUBLE_EQ(coluna(*c, "ibscbs_gibscbs_gtribregular_paliqefetregibsuf").toDouble(), 0.1);
}

} // namespace
} // namespace mesalto::motorfiscal
