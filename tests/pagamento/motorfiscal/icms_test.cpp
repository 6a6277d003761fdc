// ICMS by CST and CSOSN, single-phase ICMS and DIFAL: the worked figures.

#include "apoio.h"

#include "pagamento/motorfiscal/calculo_icms.h"
#include "pagamento/motorfiscal/motor.h"
#include "pagamento/motorfiscal/util.h"

#include <gtest/gtest.h>

namespace mesalto::motorfiscal {
namespace {

using teste::M;

// One item with its parties and operation, starting from the defaults of the types. Each rodar()
// works on the fields as they stand, so a test can change one field and run again to see its
// effect alone.
struct Cenario {
    TItemFiscal item;
    TPerfilFiscal emitente;
    TPerfilFiscal dest;
    TOperacaoFiscal op;

    explicit Cenario(const char* cst, const char* vprod = "100", TTributos t = {tiICMS}) {
        item.ICMS.CstCsosn = QString::fromLatin1(cst);
        item.VProd = M(vprod);
        op.Tributos = t;
    }
    std::unique_ptr<TResultadoFiscal> rodar() const {
        return TMotorFiscal::Executar(item, emitente, dest, op, nullptr);
    }
};

// ST is the tax on the marked-up base less the own ICMS: 140.00 at 18 % is 25.20, less 18.00 gives
// 7.20. With an interstate rate of 12 the margin is adjusted first, 1.40 x 0.88 / 0.82 = 1.502439,
// so the base is 150.24 and the tax 27.04 - 18.00 = 9.04. CST 30 has no own ICMS to deduct and
// keeps 25.20; CST 70 reduces only the own base, so 25.20 - 12.00 = 13.20.
TEST(ICMSPorCST, ValoresDosExemplos) {
    struct Caso {
        const char* nome;
        const char* cst;
        const char* reducao;
        const char* mva;
        const char* inter;
        const char *vbc, *vicms, *stBase, *stValor, *stMva;
    };
    // Goods of 100.00 at 18 %.
    const Caso casos[] = {
        {"CST 00", "00", "0", "0", "0", "100.00", "18.00", "0", "0", "0"},
        {"CST 000 usa o calculador do 00", "000", "0", "0", "0", "100.00", "18.00", "0", "0", "0"},
        {"CST 20 reduz a base", "20", "33.33", "0", "0", "66.67", "12.00", "0", "0", "0"},
        {"CST 10 com MVA", "10", "0", "40", "0", "100.00", "18.00", "140.00", "7.20", "40"},
        {"CST 10 com MVA ajustada", "10", "0", "40", "12", "100.00", "18.00", "150.24", "9.04",
         "50.2439"},
        {"CST 30 sem ICMS próprio", "30", "0", "40", "0", "0", "0", "140.00", "25.20", "40"},
        {"CST 70 reduz e tem ST", "70", "33.33", "40", "0", "66.67", "12.00", "140.00", "13.20",
         "40"},
        {"CST 40 não destaca", "40", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"CST 60 não destaca", "60", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"CST 90 destaca com alíquota", "90", "10", "0", "0", "90.00", "16.20", "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        Cenario s(c.cst);
        s.item.ICMS.PICMS = M("18");
        s.item.ICMS.PReducaoICMS = M(c.reducao);
        s.item.ST.PMVA = M(c.mva);
        s.item.ICMS.PICMSInterestadual = M(c.inter);
        auto r = s.rodar();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r->ICMS.VBC, M(c.vbc));
        EXPECT_EQ(r->ICMS.VICMS, M(c.vicms));
        EXPECT_EQ(r->ICMS.VICMSOp, M(c.vicms));
        // The rate is reported even where nothing is charged, as in CST 40 and 60.
        EXPECT_EQ(r->ICMS.PICMS, M("18"));
        EXPECT_EQ(r->ST.VBC, M(c.stBase));
        EXPECT_EQ(r->ST.VICMSST, M(c.stValor));
        // This is the margin really applied, so the adjusted case reports 50.2439 and not 40.
        EXPECT_EQ(r->ST.PMVA, M(c.stMva));
    }
}

TEST(ICMSPorCST, MargemAjustadaSoComAliquotaSTAbaixoDeCem) {
    TItemFiscal i;
    i.ST.PMVA = M("40");
    i.ICMS.PICMSInterestadual = M("12");
    i.ICMS.PICMS = M("18");
    EXPECT_EQ(TCalculoICMSBase::MVAAjustada(i), M("50.2439"));
    // A rate of 100 would make the divisor, 1 - rate, zero, so the plain margin comes back.
    i.ST.PICMSST = M("100");
    EXPECT_EQ(TCalculoICMSBase::MVAAjustada(i), M("40"));
    i.ST.PICMSST = M("0");
    // Without an interstate rate the margin is left alone; the formula would otherwise give 1.40 /
    // 0.82, a margin of about 70.73.
    i.ICMS.PICMSInterestadual = M("0");
    EXPECT_EQ(TCalculoICMSBase::MVAAjustada(i), M("40"));
}

TEST(ICMSPorCST, BaseDaOperacao) {
    Cenario s("00", "100");
    s.item.ICMS.PICMS = M("18");
    // A discount above the value of the goods stops the base at zero; it does not become -50.00.
    s.item.VDesc = M("150");
    auto r = s.rodar();
    EXPECT_EQ(r->ICMS.VBC, Currency());
    EXPECT_EQ(r->ICMS.VICMS, Currency());

    // IPI joins the ICMS base only for final consumption and fixed assets.
    Cenario c("00", "100", TTributos{tiIPI, tiICMS});
    c.item.ICMS.PICMS = M("18");
    c.item.IPI.PIPI = M("10");
    c.item.IPI.Cst = QStringLiteral("50");
    c.op.Finalidade = foConsumoFinal;
    EXPECT_EQ(c.rodar()->ICMS.VBC, M("110.00"));
    c.op.Finalidade = foAtivoImobilizado;
    EXPECT_EQ(c.rodar()->ICMS.VBC, M("110.00"));
    c.op.Finalidade = foRevenda;
    EXPECT_EQ(c.rodar()->ICMS.VBC, M("100.00"));

    // Freight joins unless told otherwise; import tax and services never do.
    Cenario f("00", "100");
    f.item.ICMS.PICMS = M("10");
    f.item.VFrete = M("20");
    f.item.VII = M("50");
    f.item.VServ = M("50");
    f.item.VSeg = M("5");
    f.item.VOutro = M("5");
    // 100 goods + 20 freight + 5 insurance + 5 other; the two 50s stay out.
    EXPECT_EQ(f.rodar()->ICMS.VBC, M("130.00"));
    f.item.FreteCompoeBase = false;
    EXPECT_EQ(f.rodar()->ICMS.VBC, M("110.00"));
}

TEST(ICMSPorCST, DesoneracaoEDiferimento) {
    Cenario d("40");
    d.item.ICMS.PICMS = M("18");
    // With a reason code, the tax not charged, 18 % of 100.00, is reported as a relieved amount,
    // while base and value stay zero.
    d.item.ICMS.MotivoDesoneracao = 9;
    auto r = d.rodar();
    EXPECT_EQ(r->ICMS.VBC, Currency());
    EXPECT_EQ(r->ICMS.VICMS, Currency());
    EXPECT_EQ(r->ICMS.MotDeson, 9);
    EXPECT_EQ(r->ICMS.VICMSDeson, M("18.00"));

    Cenario t("51");
    t.item.ICMS.PICMS = M("18");
    t.item.ICMS.PDiferimentoICMS = M("100");
    r = t.rodar();
    EXPECT_EQ(r->ICMS.VICMSOp, M("18.00"));
    EXPECT_EQ(r->ICMS.VICMSDif, M("18.00"));
    EXPECT_EQ(r->ICMS.VICMS, Currency());
    EXPECT_EQ(r->ICMS.PDif, M("100"));

    // The reduction comes before the deferral: base 90.00, tax 16.20, of which 33.33 % is 5.399
    // and rounds to 5.40, leaving 10.80.
    t.item.ICMS.PDiferimentoICMS = M("33.33");
    t.item.ICMS.PReducaoICMS = M("10");
    r = t.rodar();
    EXPECT_EQ(r->ICMS.VBC, M("90.00"));
    EXPECT_EQ(r->ICMS.VICMSOp, M("16.20"));
    EXPECT_EQ(r->ICMS.VICMSDif, M("5.40"));
    EXPECT_EQ(r->ICMS.VICMS, M("10.80"));
}

TEST(ICMSPorCST, ModalidadesDaBaseST) {
    Cenario p("10");
    p.item.ICMS.PICMS = M("18");
    p.item.ST.PMVA = M("40");
    // The informed base replaces the marked-up one, so the margin of 40 is ignored and reported as
    // zero. The deduction stays: 200.00 at 18 % is 36.00, less 18.00.
    p.item.ST.ModalidadeBCST = mbPauta;
    p.item.ST.VBCSTInformada = M("200.00");
    auto r = p.rodar();
    EXPECT_EQ(r->ST.VBC, M("200.00"));
    EXPECT_EQ(r->ST.PMVA, Currency());
    EXPECT_EQ(r->ST.VICMSST, M("18.00"));

    // An informed ST value replaces the computed one; base and rate still shown.
    Cenario i("10");
    i.item.ICMS.PICMS = M("18");
    i.item.ST.PMVA = M("40");
    i.item.ST.PICMSST = M("20");
    i.item.ST.PFCPST = M("2");
    // Margin and reduction combine: 140.00 halved is 70.00. FCP ST is still computed on that base,
    // 2 % of 70.00 = 1.40, although the ST value is informed.
    i.item.ST.PReducaoBaseST = M("50");
    i.item.Devolucao.UsarVICMSSTInformado = true;
    i.item.Devolucao.VICMSSTInformado = M("3.33");
    r = i.rodar();
    EXPECT_EQ(r->ST.VBC, M("70.00"));
    EXPECT_EQ(r->ST.PICMSST, M("20"));
    EXPECT_EQ(r->ST.VICMSST, M("3.33"));
    EXPECT_EQ(r->FCP.VBCFCPST, M("70.00"));
    EXPECT_EQ(r->FCP.VFCPST, M("1.40"));
}

TEST(ICMSPorCST, FCPRetidoAnteriorEEfetivo) {
    Cenario s("60");
    s.item.ICMS.PICMS = M("18");
    s.item.ICMS.PFCP = M("2");
    s.item.ICMS.CalculaFCP = true;
    // The withheld figures pass through as given, while the effective ones are computed from the
    // goods: 100.00 less 10 % is 90.00, and 18 % of that is 16.20.
    s.item.ST.VBCSTRet = M("120");
    s.item.ST.PSTRet = M("18");
    s.item.ST.VICMSSTRet = M("3.60");
    s.item.ST.PICMSEfet = M("18");
    s.item.ST.PRedBCEfet = M("10");
    auto r = s.rodar();
    EXPECT_EQ(r->FCP.VFCP, Currency()); // no own base, no FCP
    EXPECT_EQ(r->ICMSRet.VBCSTRet, M("120"));
    EXPECT_EQ(r->ICMSRet.VICMSSTRet, M("3.60"));
    EXPECT_EQ(r->ICMSRet.VBCEfet, M("90.00"));
    EXPECT_EQ(r->ICMSRet.VICMSEfet, M("16.20"));

    Cenario f("00");
    f.item.ICMS.PICMS = M("18");
    f.item.ICMS.PFCP = M("2");
    f.item.ICMS.CalculaFCP = true;
    r = f.rodar();
    EXPECT_EQ(r->FCP.VBC, M("100"));
    EXPECT_EQ(r->FCP.VFCP, M("2.00"));
}

TEST(ICMSSimplesNacional, CreditoESubstituicao) {
    Cenario c("101", "200");
    c.emitente.Regime = rtSimplesNacional;
    c.item.ICMS.PCredSN = M("2.5");
    c.item.ICMS.PICMS = M("18");
    auto r = c.rodar();
    // The credit is 2.5 % of 200.00. It stands alone: the rate of 18 is set, yet code 101 shows no
    // own base or tax.
    EXPECT_EQ(r->ICMS.VCredSN, M("5.00"));
    EXPECT_EQ(r->ICMS.PCredSN, M("2.5"));
    EXPECT_EQ(r->ICMS.VICMS, Currency());
    EXPECT_EQ(r->ICMS.VBC, Currency());

    // Without own ICMS the ST deducts the interstate rate on the operation base.
    Cenario s("201");
    s.emitente.Regime = rtSimplesNacional;
    s.item.ICMS.PICMS = M("18");
    s.item.ICMS.PICMSInterestadual = M("12");
    s.item.ST.PMVA = M("40");
    r = s.rodar();
    EXPECT_EQ(r->ST.VBC, M("150.24"));
    EXPECT_EQ(r->ST.VICMSST, M("15.04")); // 27.04 - 12.00

    // An explicit own rate takes the place of the interstate one in the deduction: 27.04 - 7.00 =
    // 20.04.
    s.item.ST.DeduzICMSProprioST = true;
    s.item.ST.PICMSProprioST = M("7");
    EXPECT_EQ(s.rodar()->ST.VICMSST, M("20.04"));

    // 900 highlights with a rate; codes are not trimmed.
    Cenario n("900");
    n.emitente.Regime = rtSimplesNacional;
    n.item.ICMS.PICMS = M("18");
    EXPECT_EQ(n.rodar()->ICMS.VICMS, M("18.00"));
    // With the leading space the code no longer counts as 900, and the run ends with zero tax, not
    // with an error.
    n.item.ICMS.CstCsosn = QStringLiteral(" 900");
    EXPECT_EQ(n.rodar()->ICMS.VICMS, Currency());
}

// Rate, credit and margin are filled in so that the zeros show these codes ignoring them, not
// missing input. The withheld value is copied, and the effective tax is 12 % of the full 100.00.
TEST(ICMSSimplesNacional, CodigosSemTributoSoCopiamRetidoEEfetivo) {
    for (const char* csosn : {"102", "103", "300", "400", "500"}) {
        Cenario s(csosn);
        s.emitente.Regime = rtSimplesNacional;
        s.item.ICMS.PICMS = M("18");
        s.item.ICMS.PCredSN = M("2");
        s.item.ST.PMVA = M("40");
        s.item.ST.VICMSSTRet = M("1.23");
        s.item.ST.PICMSEfet = M("12");
        auto r = s.rodar();
        SCOPED_TRACE(csosn);
        EXPECT_EQ(r->ICMS.VICMS, Currency());
        EXPECT_EQ(r->ICMS.VCredSN, Currency());
        EXPECT_EQ(r->ST.VICMSST, Currency());
        EXPECT_EQ(r->ICMSRet.VICMSSTRet, M("1.23"));
        EXPECT_EQ(r->ICMSRet.VICMSEfet, M("12.00"));
    }
}

// Single-phase tax is quantity times an amount per unit, so the goods are worth zero here and the
// figures have to come from the Mono fields: 1000 x 1.1234 = 1123.40.
TEST(ICMSMonofasico, ValorPorUnidade) {
    Cenario p("02", "0");
    p.item.Mono.QBCMonoICMS = M("1000");
    p.item.Mono.AdRemICMS = M("1.1234");
    auto r = p.rodar();
    EXPECT_EQ(r->ICMSMono.VICMSMonoOp, M("1123.40"));
    EXPECT_EQ(r->ICMSMono.VICMSMono, M("1123.40"));
    EXPECT_EQ(r->ICMSMono.VICMSMonoReten, Currency());

    Cenario d("53", "0");
    d.item.Mono.QBCMonoICMS = M("100");
    d.item.Mono.AdRemICMS = M("1");
    d.item.Mono.PDifICMSMono = M("40");
    r = d.rodar();
    EXPECT_EQ(r->ICMSMono.VICMSMonoDif, M("40.00"));
    EXPECT_EQ(r->ICMSMono.VICMSMono, M("60.00"));

    // Code 61 reports only the Ret pair, 50 x 0.5 = 25.00. The own quantity is set too, to show
    // that it is dropped.
    Cenario ret("61", "0");
    ret.item.Mono.QBCMonoICMS = M("100");
    ret.item.Mono.AdRemICMS = M("1");
    ret.item.Mono.QBCMonoRetICMS = M("50");
    ret.item.Mono.AdRemICMSRet = M("0.5");
    r = ret.rodar();
    EXPECT_EQ(r->ICMSMono.VICMSMono, Currency());
    EXPECT_EQ(r->ICMSMono.QBCMono, Currency());
    EXPECT_EQ(r->ICMSMono.VICMSMonoRet, M("25.00"));

    // Code 15 has both the own tax, 10 x 1, and the Reten pair, 10 x 0.555, each in its own field.
    Cenario t("15", "0");
    t.item.Mono.QBCMonoICMS = M("10");
    t.item.Mono.AdRemICMS = M("1");
    t.item.Mono.QBCMonoRetenICMS = M("10");
    t.item.Mono.AdRemICMSReten = M("0.555");
    r = t.rodar();
    EXPECT_EQ(r->ICMSMono.VICMSMono, M("10.00"));
    EXPECT_EQ(r->ICMSMono.VICMSMonoReten, M("5.55"));
    EXPECT_EQ(r->ICMSMono.VICMSMonoRet, Currency());
}

struct CasoDifal {
    const char* nome;
    bool baseDupla;
    const char *inter, *dest, *partilha;
    const char *base, *valor;
};

TEST(DIFAL, ValoresDosExemplos) {
    const CasoDifal casos[] = {
        {"base dupla", true, "12", "18", "100", "107.32", "7.32"},
        {"base única", false, "12", "18", "100", "100.00", "6.00"},
        {"destino 100 volta à base única", true, "12", "100", "100", "100.00", "88.00"},
        {"destino 0 volta à base única", true, "12", "0", "100", "100.00", "0"},
        {"partilha 60", false, "12", "18", "60", "100.00", "3.60"},
        {"destino abaixo do interestadual", true, "12", "7", "100", "94.62", "0"},
    };
    for (const CasoDifal& c : casos) {
        Cenario s("00", "100", TTributos{tiDIFAL});
        s.op.Interestadual = true;
        s.dest.ConsumidorFinal = true;
        s.dest.Contribuinte = false;
        s.item.DIFAL.BaseDupla = c.baseDupla;
        s.item.DIFAL.PPartilhaDestino = M(c.partilha);
        s.item.DIFAL.PFCPDestino = M("2");
        s.item.ICMS.PICMSInterestadual = M(c.inter);
        s.item.ICMS.PICMSInternaDestino = M(c.dest);
        auto r = s.rodar();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r->DIFAL.VBCUFDest, M(c.base));
        EXPECT_EQ(r->DIFAL.VICMSUFDest, M(c.valor));
        EXPECT_EQ(r->DIFAL.VICMSUFRemet, Currency());
        // FCP follows the chosen base but not the share: 2 % of 107.32 with the double base, and
        // still 2 % of 100.00 with a share of 60.
        EXPECT_EQ(r->DIFAL.VFCPUFDest, ValorPercentual(M(c.base), M("2")));
        EXPECT_EQ(r->DIFAL.PPartilha, M(c.partilha));
    }
}

TEST(DIFAL, SoParaConsumidorFinalNaoContribuinteEmOutroEstado) {
    struct Caso {
        bool inter, final, contrib;
    };
    // Each case breaks one of the three conditions and keeps the other two, so a lost check shows
    // up on its own row. The rates differ, 12 against 18, so the zeros cannot come from equal
    // rates.
    for (const Caso& c :
         {Caso{false, true, false}, Caso{true, false, false}, Caso{true, true, true}}) {
        Cenario s("00", "100", TTributos{tiDIFAL});
        s.op.Interestadual = c.inter;
        s.dest.ConsumidorFinal = c.final;
        s.dest.Contribuinte = c.contrib;
        s.item.ICMS.PICMSInterestadual = M("12");
        s.item.ICMS.PICMSInternaDestino = M("18");
        auto r = s.rodar();
        EXPECT_EQ(r->DIFAL.VBCUFDest, Currency());
        EXPECT_EQ(r->DIFAL.VICMSUFDest, Currency());
    }
}

} // namespace
} // namespace mesalto::motorfiscal
