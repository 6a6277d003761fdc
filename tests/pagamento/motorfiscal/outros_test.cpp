// IPI, PIS/COFINS, ISS and federal withholdings.

#include "apoio.h"

#include "pagamento/motorfiscal/calculo_outros.h"
#include "pagamento/motorfiscal/motor.h"

#include <gtest/gtest.h>

namespace mesalto::motorfiscal {
namespace {

using teste::M;

// Runs the real engine with blank issuer and recipient profiles and no rule provider. That is
// enough for the taxes tested here, but a set with tiIBSCBS would throw std::logic_error.
std::unique_ptr<TResultadoFiscal> rodar(const TItemFiscal& item, TTributos t,
                                        TFinalidadeOperacao fin = foRevenda) {
    TOperacaoFiscal op;
    op.Tributos = t;
    op.Finalidade = fin;
    return TMotorFiscal::Executar(item, {}, {}, op, nullptr);
}

TEST(IPI, PorAliquotaEPorUnidade) {
    struct Caso {
        const char* cst;
        const char *vbc, *pipi, *vipi;
    };
    // Goods 100.00, freight 10.00 joining the base, 10 %.
    const Caso casos[] = {
        {"50", "110.00", "10", "11.00"},
        {"", "110.00", "10", "11.00"},
        {" 00 ", "110.00", "10", "11.00"},
        {"51", "110.00", "0", "0"},
        {"52", "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        TItemFiscal i;
        i.VProd = M("100");
        i.VFrete = M("10");
        i.IPI.Cst = QString::fromLatin1(c.cst);
        i.IPI.PIPI = M("10");
        auto r = rodar(i, {tiIPI});
        SCOPED_TRACE(c.cst);
        EXPECT_EQ(r->IPI.VBC, M(c.vbc));
        EXPECT_EQ(r->IPI.PIPI, M(c.pipi));
        EXPECT_EQ(r->IPI.VIPI, M(c.vipi));
    }

    // In this mode the tax is quantity times amount per unit, 3 x 0.50 = 1.50. The base stays at
    // zero although the goods are worth 100.00, because no percentage is applied.
    TItemFiscal u;
    u.Quantidade = M("3");
    u.VProd = M("100");
    u.IPI.Cst = QStringLiteral("50");
    u.IPI.Modo = miPorUnidade;
    u.IPI.VPorUnidade = M("0.5");
    auto r = rodar(u, {tiIPI});
    EXPECT_EQ(r->IPI.QUnid, M("3"));
    EXPECT_EQ(r->IPI.VUnid, M("0.50"));
    EXPECT_EQ(r->IPI.VIPI, M("1.50"));
    EXPECT_EQ(r->IPI.VBC, Currency());

    // The 25 % reduction brings the tax down from 10.00 to 7.50.
    TItemFiscal red;
    red.VProd = M("100");
    red.IPI.Cst = QStringLiteral("50");
    red.IPI.PIPI = M("10");
    red.IPI.PReducao = M("25");
    EXPECT_EQ(rodar(red, {tiIPI})->IPI.VIPI, M("7.50"));
}

// The code is read as a number after trimming. Text that is not a number and an empty code both
// give -1, and the "ab" row below shows that such a code means no tax at all instead of an error.
TEST(PISCOFINS, CodigosDeDebitoCreditoEIsencao) {
    EXPECT_EQ(CstNumerico(QStringLiteral(" 07 ")), 7);
    EXPECT_EQ(CstNumerico(QStringLiteral("x1")), -1);
    EXPECT_EQ(CstNumerico(QString()), -1);

    struct Caso {
        const char* cst;
        const char *vbc, *aliq, *valor, *credito;
    };
    // Goods of 100.00 at 1.65 %; quantity 10 at 0.1234 per unit.
    const Caso casos[] = {
        {"01", "100.00", "1.65", "1.65", "0"}, {"50", "100.00", "1.65", "0", "1.65"},
        {"03", "0", "1.65", "1.23", "0"},      {"06", "0", "0", "0", "0"},
        {"49", "100.00", "0", "0", "0"},       {"07", "0", "0", "0", "0"},
        {"99", "100.00", "1.65", "1.65", "0"}, {"67", "100.00", "1.65", "0", "1.65"},
        {"70", "100.00", "0", "0", "0"},       {"ab", "0", "0", "0", "0"},
    };
    // Codes 50 and 67 put the same 1.65 in the credit field and leave the tax at zero. Code 03
    // charges by quantity, 10 x 0.1234 = 1.234, so 1.23, with no base but with the rate still
    // shown. Codes 49 and 70 keep only the base.
    for (const Caso& c : casos) {
        TItemFiscal i;
        i.VProd = M("100");
        i.Quantidade = M("10");
        i.PISCOFINS.CstPis = QString::fromLatin1(c.cst);
        // PIS and COFINS get the same code, rates and unit amounts, so one row of expected values
        // serves both.
        i.PISCOFINS.CstCofins = QString::fromLatin1(c.cst);
        i.PISCOFINS.PPIS = M("1.65");
        i.PISCOFINS.PCOFINS = M("1.65");
        i.PISCOFINS.VPisPorUnidade = M("0.1234");
        i.PISCOFINS.VCofinsPorUnidade = M("0.1234");
        auto r = rodar(i, {tiPISCOFINS});
        SCOPED_TRACE(c.cst);
        EXPECT_EQ(r->PIS.VBC, M(c.vbc));
        EXPECT_EQ(r->PIS.PPIS, M(c.aliq));
        EXPECT_EQ(r->PIS.VPIS, M(c.valor));
        EXPECT_EQ(r->PIS.VCredito, M(c.credito));
        // The code is copied to the result as given, even when it is not a number.
        EXPECT_EQ(r->PIS.Cst, QString::fromLatin1(c.cst));
        EXPECT_EQ(r->COFINS.VCOFINS, M(c.valor));
        EXPECT_EQ(r->COFINS.VCredito, M(c.credito));
    }
}

TEST(PISCOFINS, BaseAbateICMSOuVemInformada) {
    TItemFiscal i;
    i.VProd = M("100");
    i.ICMS.CstCsosn = QStringLiteral("00");
    i.ICMS.PICMS = M("18");
    i.PISCOFINS.CstPis = QStringLiteral("01");
    i.PISCOFINS.PPIS = M("1.65");
    i.PISCOFINS.AbaterICMS = true;
    // The ICMS of 18.00 comes from the result of the same run, so the ICMS calculator has to be in
    // the set and to go first.
    EXPECT_EQ(rodar(i, {tiICMS, tiPISCOFINS})->PIS.VBC, M("82.00"));
    // Without the ICMS calculator there is nothing to take off.
    EXPECT_EQ(rodar(i, {tiPISCOFINS})->PIS.VBC, M("100.00"));
    // An informed base wins over the item value and is not reduced by ICMS, although AbaterICMS is
    // still on: 40.00 x 1.65 % = 0.66, while 22.00 would have given 0.36.
    i.PISCOFINS.BaseInformada = true;
    i.PISCOFINS.VBCInformada = M("40");
    EXPECT_EQ(rodar(i, {tiICMS, tiPISCOFINS})->PIS.VPIS, M("0.66"));
}

// The base is the service value when there is one and the goods value otherwise. With 40.00 of
// service the tax is 2.00, so the two are not added, which would give 7.00. Retido is passed on
// and does not lower VISS.
TEST(ISS, ServicoOuValorDoItem) {
    TItemFiscal i;
    i.VProd = M("100");
    i.ISS.PISS = M("5");
    i.ISS.Retido = true;
    auto r = rodar(i, {tiISS});
    EXPECT_EQ(r->ISS.VBC, M("100"));
    EXPECT_EQ(r->ISS.VISS, M("5.00"));
    EXPECT_TRUE(r->ISS.Retido);
    i.VServ = M("40");
    EXPECT_EQ(rodar(i, {tiISS})->ISS.VISS, M("2.00"));
}

// The floor is 10.00 by default and the amount must exceed it: 10.00 of income tax is dropped and
// 10.01 is kept. PIS, COFINS and CSLL are judged by their sum, so the 6.50 of PIS survives inside
// 46.50, while 0.65 + 3.00 + 1.00 = 4.65 drops all three.
TEST(Retencoes, SoAcimaDoPiso) {
    struct Caso {
        const char* servico;
        const char* irrf;
        const char *pis, *cofins, *csll, *pcc, *vir, *total;
    };
    const Caso casos[] = {
        {"1000", "0", "6.50", "30.00", "10.00", "46.50", "0", "46.50"},
        {"100", "0", "0", "0", "0", "0", "0", "0"},
        {"1000", "1", "6.50", "30.00", "10.00", "46.50", "0", "46.50"}, // IR 10.00: dropped
        {"1000", "1.001", "6.50", "30.00", "10.00", "46.50", "10.01", "56.51"},
    };
    for (const Caso& c : casos) {
        TItemFiscal i;
        i.VServ = M(c.servico);
        i.Retencoes.PRetPIS = M("0.65");
        i.Retencoes.PRetCOFINS = M("3");
        i.Retencoes.PRetCSLL = M("1");
        i.Retencoes.PRetIRRF = M(c.irrf);
        auto r = rodar(i, {tiRetencoes});
        SCOPED_TRACE(std::string(c.servico) + " IR " + c.irrf);
        // The base is reported even when every withholding falls below the floor.
        EXPECT_EQ(r->TribRetido.VBC, M(c.servico));
        EXPECT_EQ(r->TribRetido.VRetPIS, M(c.pis));
        EXPECT_EQ(r->TribRetido.VRetCOFINS, M(c.cofins));
        EXPECT_EQ(r->TribRetido.VRetCSLL, M(c.csll));
        EXPECT_EQ(r->TribRetido.VRetPCC, M(c.pcc));
        EXPECT_EQ(r->TribRetido.VRetIRRF, M(c.vir));
        // Income tax has its own floor check and is then added to the other three: 46.50 + 10.01 =
        // 56.51.
        EXPECT_EQ(r->TribRetido.VRetTotal, M(c.total));
        EXPECT_EQ(r->TribRetido.PRetCOFINS, M("3")); // rates kept even when dropped
    }
}

} // namespace
} // namespace mesalto::motorfiscal
