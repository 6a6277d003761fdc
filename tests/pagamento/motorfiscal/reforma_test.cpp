// Reform taxes: Selective tax, IBS, CBS, single-phase IBS/CBS, regular taxation.

#include "apoio.h"

#include "pagamento/motorfiscal/calculo_rt.h"
#include "pagamento/motorfiscal/motor.h"

#include <gtest/gtest.h>

namespace mesalto::motorfiscal {
namespace {

using teste::M;
using teste::ProvedorMemoria;

// Holds one valid scenario that each test bends before it runs the engine. The rules live in the
// in-memory provider, which also records its lookups, so tests can check what was asked as well as
// what was calculated.
class Reforma : public ::testing::Test {
protected:
    std::shared_ptr<ProvedorMemoria> prov = std::make_shared<ProvedorMemoria>();
    TItemFiscal item;
    TPerfilFiscal dest;
    TOperacaoFiscal op;

    // The smallest setup that yields tax: an item of 100.00 whose class leads to a CST with
    // IndIBSCBS on. The recipient is filled in because its state and municipality take part in the
    // rates lookup.
    void SetUp() override {
        item.VProd = M("100");
        item.Reforma.CClassTrib = QStringLiteral("000001");
        op.Tributos = TTributos{tiIBSCBS};
        op.DataEmissao = QDateTime(QDate(2026, 3, 5), QTime(15, 20));
        dest.UF = QStringLiteral("SP");
        dest.CodMunicipio = QStringLiteral("3550308");
        regra(QStringLiteral("000001"), QStringLiteral("000"));
        cst(QStringLiteral("000"), [](TRegraCST& c) { c.IndIBSCBS = true; });
    }

    // Returns a reference to the entry kept in the provider, so a test can change the rule
    // afterwards without storing it again. Calling it with a code that already exists replaces
    // that rule.
    TRegraClassTrib& regra(const QString& codigo, const QString& cstDaClasse) {
        TRegraClassTrib r;
        r.CClassTrib = codigo;
        r.Cst = cstDaClasse;
        r.TipoAliquota = QStringLiteral("2 - Padrão");
        return prov->classes[codigo] = r;
    }
    // The callback sets the flags before the rule is stored. Flags it does not touch keep their
    // defaults, which is how a CST that taxes nothing is made.
    void cst(const QString& codigo, const std::function<void(TRegraCST&)>& ajuste) {
        TRegraCST c;
        c.Cst = codigo;
        ajuste(c);
        prov->csts[codigo] = c;
    }
    // The engine is new on each call but the provider is shared, so its call log keeps growing
    // when a test runs more than once.
    std::unique_ptr<TResultadoFiscal> rodar() {
        return TMotorFiscal(prov).Calcular(item, {}, dest, op);
    }
};

// The rates are percentages: 0.1 on 100.00 gives 0.10 and 0.9 gives 0.90. The municipal rate is
// zero here, yet its base is still filled in.
TEST_F(Reforma, AliquotasPadraoSobreCem) {
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.VBC, M("100.00"));
    EXPECT_EQ(r->IBSUF.PAliq, M("0.1"));
    EXPECT_EQ(r->IBSUF.VTrib, M("0.10"));
    EXPECT_EQ(r->IBSMun.VBC, M("100.00"));
    EXPECT_EQ(r->IBSMun.VTrib, Currency());
    EXPECT_EQ(r->CBS.VBC, M("100.00"));
    EXPECT_EQ(r->CBS.VTrib, M("0.90"));
    EXPECT_FALSE(r->TribRegular.Aplicavel);
    EXPECT_FALSE(r->IBSCBSMono.Aplicavel);
    // Per item: class, CST and rates for IBS, again for CBS, then the class for
    // the regular group; rates by the operation's date and the recipient's place.
    const QString aliq = QStringLiteral("ALIQ:2026-03-05|SP|3550308");
    // The recorded rates lookup carries the day without the 15:20 of the operation.
    EXPECT_EQ(prov->chamadas,
              (QStringList{QStringLiteral("CLASSE:000001"), QStringLiteral("CST:000"), aliq,
                           QStringLiteral("CLASSE:000001"), QStringLiteral("CST:000"), aliq,
                           QStringLiteral("CLASSE:000001")}));
}

// The percentages come from the class, and the IndRedAliq flag of the CST puts them to use. A cut
// of 60 % turns 0.1 into 0.04 and 0.9 into 0.36, while the base stays at 100.00.
TEST_F(Reforma, ReducaoDeAliquota) {
    auto& ct = regra(QStringLiteral("200001"), QStringLiteral("200"));
    ct.PRedIBS = M("60");
    ct.PRedCBS = M("60");
    cst(QStringLiteral("200"), [](TRegraCST& c) {
        c.IndIBSCBS = true;
        c.IndRedAliq = true;
    });
    item.Reforma.CClassTrib = QStringLiteral("200001");
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.PAliqEfet, M("0.04"));
    EXPECT_EQ(r->IBSUF.PRedAliq, M("60"));
    EXPECT_EQ(r->IBSUF.VTrib, M("0.04"));
    EXPECT_EQ(r->CBS.PAliqEfet, M("0.36"));
    EXPECT_EQ(r->CBS.VTrib, M("0.36"));
    EXPECT_EQ(r->IBSUF.VBC, M("100.00"));
}

TEST_F(Reforma, ReducaoDeBaseUsaOPercentualDoIBSTambemNaCBS) {
    auto& ct = regra(QStringLiteral("200002"), QStringLiteral("201"));
    ct.PRedIBS = M("40");
    // A different CBS percentage makes the rule visible: if it were used, the CBS base would be
    // 90.00 instead of 60.00.
    ct.PRedCBS = M("10");
    cst(QStringLiteral("201"), [](TRegraCST& c) {
        c.IndIBSCBS = true;
        c.IndRedBC = true;
    });
    item.Reforma.CClassTrib = QStringLiteral("200002");
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.VBC, M("60.00"));
    EXPECT_EQ(r->CBS.VBC, M("60.00"));
    EXPECT_EQ(r->CBS.VTrib, M("0.54"));
}

// The IndDif flag is enough to defer the whole tax, since no percentage is given anywhere in the
// setup. On 1000.00 the state IBS of 1.00 and the CBS of 9.00 move to VDif, and nothing is left in
// VTrib.
TEST_F(Reforma, DiferimentoTotal) {
    regra(QStringLiteral("510001"), QStringLiteral("510"));
    cst(QStringLiteral("510"), [](TRegraCST& c) {
        c.IndIBSCBS = true;
        c.IndDif = true;
    });
    item.Reforma.CClassTrib = QStringLiteral("510001");
    item.VProd = M("1000");
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.PDif, M("100"));
    EXPECT_EQ(r->IBSUF.VDif, M("1.00"));
    EXPECT_EQ(r->IBSUF.VTrib, Currency());
    EXPECT_EQ(r->CBS.VDif, M("9.00"));
    EXPECT_EQ(r->CBS.VTrib, Currency());
}

// The CST does apply, so the bases are filled in. It is the rate type of the class that forces
// rate and tax to zero.
TEST_F(Reforma, ClasseSemAliquotaMostraSoABase) {
    regra(QStringLiteral("410001"), QStringLiteral("410")).TipoAliquota =
        QStringLiteral("3 - Sem Alíquota");
    cst(QStringLiteral("410"), [](TRegraCST& c) { c.IndIBSCBS = true; });
    item.Reforma.CClassTrib = QStringLiteral("410001");
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.VBC, M("100.00"));
    EXPECT_EQ(r->IBSUF.PAliq, Currency());
    EXPECT_EQ(r->IBSUF.VTrib, Currency());
    EXPECT_EQ(r->CBS.VBC, M("100.00"));
    EXPECT_EQ(r->CBS.PAliq, Currency());
    EXPECT_EQ(r->CBS.VTrib, Currency());

    // Case, accents and outer blanks are ignored, and the number alone is enough. The match covers
    // the whole text, so "Sem aliquota fixa" below is refused. The literals are UTF-8, hence
    // fromUtf8.
    for (const char* t : {"3 - Sem Alíquota", " sem aliquota ", "SEM ALÍQUOTA", "3"})
        EXPECT_TRUE(TCalculoRTBase::SemAliquota(QString::fromUtf8(t))) << t;
    for (const char* t : {"2 - Padrão", "", "Sem aliquota fixa"})
        EXPECT_FALSE(TCalculoRTBase::SemAliquota(QString::fromUtf8(t))) << t;
}

TEST_F(Reforma, CSTQueNaoTributaDeixaTudoZerado) {
    regra(QStringLiteral("999999"), QStringLiteral("999"));
    // The empty callback leaves all flags off, so the rule exists but applies no tax.
    cst(QStringLiteral("999"), [](TRegraCST&) {});
    item.Reforma.CClassTrib = QStringLiteral("999999");
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.VBC, Currency());
    EXPECT_EQ(r->IBSMun.VBC, Currency());
    EXPECT_EQ(r->CBS.VBC, Currency());
    EXPECT_EQ(r->TotalTributos(), Currency());
    // Rates are not asked when the CST does not apply.
    EXPECT_FALSE(prov->chamadas.join(QLatin1Char(' ')).contains(QLatin1String("ALIQ:")));

    // A class without a rule behaves the same.
    item.Reforma.CClassTrib = QStringLiteral("123456");
    EXPECT_EQ(rodar()->TotalTributos(), Currency());
}

TEST_F(Reforma, MonofasiaDeCombustiveis) {
    regra(QStringLiteral("620001"), QStringLiteral("620"));
    cst(QStringLiteral("620"), [](TRegraCST& c) { c.IndIBSCBSMono = true; });
    item.Reforma.CClassTrib = QStringLiteral("620001");
    item.Reforma.QBCMono = M("100");
    item.Reforma.AdRemIBS = M("0.1");
    item.Reforma.AdRemCBS = M("0.9");
    auto r = rodar();
    EXPECT_TRUE(r->IBSCBSMono.Aplicavel);
    // The item totals are filled in even while all the class flags are off. Those flags decide
    // which detail groups are shown.
    EXPECT_EQ(r->IBSCBSMono.VTotIBSMonoItem, M("10.00"));
    EXPECT_EQ(r->IBSCBSMono.VTotCBSMonoItem, M("90.00"));
    EXPECT_EQ(r->IBSCBSMono.Padrao.VIBSMono, Currency()); // class flags off
    EXPECT_EQ(r->IBSUF.VTrib, Currency());
    EXPECT_EQ(r->IBSMun.VBC, Currency());
    EXPECT_EQ(r->CBS.VTrib, Currency());
    EXPECT_EQ(r->CBS.VBC, Currency());

    // Changes the rule already in the provider, so the next run sees the new flags with the same
    // item quantities.
    auto& ct = prov->classes[QStringLiteral("620001")];
    ct.MonofasiaPadrao = true;
    ct.MonofasiaSujeitaRetencao = true;
    ct.MonofasiaRetidaAnt = true;
    item.Reforma.PDifIBSMono = M("50");
    item.Reforma.PDifCBSMono = M("10");
    r = rodar();
    EXPECT_EQ(r->IBSCBSMono.Padrao.VIBSMono, M("10.00"));
    EXPECT_EQ(r->IBSCBSMono.Padrao.VCBSMono, M("90.00"));
    EXPECT_EQ(r->IBSCBSMono.Reten.QBCMono, M("100"));
    EXPECT_EQ(r->IBSCBSMono.Reten.VIBSMono, Currency());
    EXPECT_EQ(r->IBSCBSMono.Ret.AdRemCBS, M("0.9"));
    EXPECT_EQ(r->IBSCBSMono.Dif.VIBSMonoDif, M("5.00"));
    EXPECT_EQ(r->IBSCBSMono.Dif.VCBSMonoDif, M("9.00"));
    // The deferral comes off the total: 10.00 less 50 % leaves 5.00, and 90.00 less 10 % leaves
    // 81.00. The retention groups that are now on do not raise it.
    EXPECT_EQ(r->IBSCBSMono.VTotIBSMonoItem, M("5.00"));
    EXPECT_EQ(r->IBSCBSMono.VTotCBSMonoItem, M("81.00"));
}

TEST_F(Reforma, BaseDescontaOsOutrosTributosESomaOSeletivo) {
    // A discount larger than the item would give a base of -50.00. It is held at zero, so no
    // negative tax comes out.
    item.VDesc = M("150");
    auto r = rodar();
    EXPECT_EQ(r->IBSUF.VBC, Currency());
    EXPECT_EQ(r->CBS.VTrib, Currency());

    // All taxes: the base takes the item values, less ICMS and PIS/COFINS,
    // plus the Selective tax at 10 % of that.
    item.VDesc = Currency();
    item.VFrete = M("10");
    item.FreteCompoeBase = false; // freight always counts for the reform base
    item.ICMS.CstCsosn = QStringLiteral("00");
    item.ICMS.PICMS = M("18");
    item.PISCOFINS.CstPis = QStringLiteral("01");
    item.PISCOFINS.PPIS = M("1");
    // This PIS is the Selective tax rate that the provider returns. The rate of the PIS
    // contribution is PPIS, set on the item just above.
    prov->aliquotas.PIS = M("10");
    op.Tributos = TTributos{tiICMS, tiPISCOFINS, tiIS, tiIBSCBS};
    r = rodar();
    EXPECT_EQ(r->ICMS.VICMS, M("18.00"));
    EXPECT_EQ(r->PIS.VPIS, M("1.00"));
    // 100.00 of goods and 10.00 of freight, less 18.00 of ICMS and 1.00 of PIS. ICMS and PIS were
    // themselves worked out on 100.00, as the freight is outside their base.
    EXPECT_EQ(r->Seletivo.VBC, M("91.00"));
    EXPECT_EQ(r->Seletivo.PIS, M("10"));
    EXPECT_EQ(r->Seletivo.VIS, M("9.10"));
    // The Selective tax of 9.10 joins the 91.00. CBS is then 0.9 % of 100.10, which is 0.9009 and
    // rounds to 0.90.
    EXPECT_EQ(r->IBSUF.VBC, M("100.10"));
    EXPECT_EQ(r->CBS.VTrib, M("0.90"));

    // No class code, no Selective tax.
    item.Reforma.CClassTrib.clear();
    r = rodar();
    EXPECT_EQ(r->Seletivo.VIS, Currency());
    // IBS depends on the class code too, so its base drops to zero along with the Selective tax.
    EXPECT_EQ(r->IBSUF.VBC, Currency());
}

// The group needs two things at once: IndTribRegular on the item's own class and a second class
// code in CClassTribReg. It shows what would be due under that second class, without replacing the
// IBS and CBS of the first.
TEST_F(Reforma, TributacaoRegular) {
    auto& ct = prov->classes[QStringLiteral("000001")];
    ct.IndTribRegular = true;
    auto& reg = regra(QStringLiteral("200001"), QStringLiteral("200"));
    reg.PRedIBS = M("60");
    reg.PRedCBS = M("60");
    // IndIBSCBS stays off for this CST and the group is still worked out, so the regular
    // calculation does not depend on that flag.
    cst(QStringLiteral("200"), [](TRegraCST& c) { c.IndRedAliq = true; });

    // Without a regular class code, no group.
    auto r = rodar();
    EXPECT_FALSE(r->TribRegular.Aplicavel);

    item.Reforma.CClassTribReg = QStringLiteral("200001");
    // The log still holds the lookups of the first run, and the positions checked at the end count
    // from the second.
    prov->chamadas.clear();
    r = rodar();
    EXPECT_TRUE(r->TribRegular.Aplicavel);
    EXPECT_EQ(r->TribRegular.CstReg, QStringLiteral("200"));
    EXPECT_EQ(r->TribRegular.CClassTribReg, QStringLiteral("200001"));
    EXPECT_EQ(r->TribRegular.PAliqEfetRegIBSUF, M("0.04"));
    EXPECT_EQ(r->TribRegular.VTribRegIBSUF, M("0.04"));
    EXPECT_EQ(r->TribRegular.PAliqEfetRegIBSMun, Currency()); // nothing due
    EXPECT_EQ(r->TribRegular.PAliqEfetRegCBS, M("0.36"));
    EXPECT_EQ(r->TribRegular.VTribRegCBS, M("0.36"));
    // The first six lookups belong to IBS and CBS, three each. What follows is the regular group:
    // the item's class for its flag, then class, CST and rates for the regular code.
    EXPECT_EQ(
        prov->chamadas.mid(6),
        (QStringList{QStringLiteral("CLASSE:000001"), QStringLiteral("CLASSE:200001"),
                     QStringLiteral("CST:200"), QStringLiteral("ALIQ:2026-03-05|SP|3550308")}));
}

// The helpers never go below zero: a reduction of 150 % gives rate zero, and deferring 1.00 out of
// a tax of 0.90 leaves nothing due. The third argument of ValorTributoRT is therefore an amount,
// while that of ValorDiferido is a percentage.
TEST(AuxiliaresDaReforma, AliquotaEfetivaDiferimentoEValor) {
    EXPECT_EQ(TCalculoRTBase::AliquotaEfetiva(M("0.9"), M("60")), M("0.36"));
    EXPECT_EQ(TCalculoRTBase::AliquotaEfetiva(M("0.9"), M("150")), Currency());
    EXPECT_EQ(TCalculoRTBase::ValorDiferido(M("100"), M("0.9"), M("50")), M("0.45"));
    EXPECT_EQ(TCalculoRTBase::ValorTributoRT(M("100"), M("0.9"), M("1")), Currency());
    EXPECT_EQ(TCalculoRTBase::ValorTributoRT(M("333.33"), M("0.9"), Currency()), M("3.00"));
    // The order of the checks shows step by step: with no tax due the answer is zero even though a
    // nominal rate is set, then the nominal rate is used, and a reduced rate wins as soon as there
    // is one.
    TResImpostoRT x;
    x.PAliq = M("0.9");
    EXPECT_EQ(TCalculoRTBase::AliquotaEfetivaOuNominal(x), Currency());
    x.VTrib = M("1");
    EXPECT_EQ(TCalculoRTBase::AliquotaEfetivaOuNominal(x), M("0.9"));
    x.PAliqEfet = M("0.36");
    EXPECT_EQ(TCalculoRTBase::AliquotaEfetivaOuNominal(x), M("0.36"));
}

} // namespace
} // namespace mesalto::motorfiscal
