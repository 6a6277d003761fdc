// Rounding helpers, calculator choice and order, the engine run and the builder.

#include "apoio.h"

#include "pagamento/motorfiscal/calculo_difal.h"
#include "pagamento/motorfiscal/calculo_icms.h"
#include "pagamento/motorfiscal/calculo_icms_mono.h"
#include "pagamento/motorfiscal/calculo_outros.h"
#include "pagamento/motorfiscal/calculo_rt.h"
#include "pagamento/motorfiscal/construtor.h"
#include "pagamento/motorfiscal/fabrica.h"
#include "pagamento/motorfiscal/motor.h"
#include "pagamento/motorfiscal/util.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace mesalto::motorfiscal {
namespace {

using teste::M;
using teste::ProvedorMemoria;

// The ties separate rounding half away from zero from half to even: -1.2450 at two places must
// give -1.25 and 2.5 at zero places must give 3, where half to even would give -1.24 and 2.
TEST(ArredondamentoFiscal, MetadeSeAfastaDoZeroEmDuasCasas) {
    struct Caso {
        const char* valor;
        int casas;
        const char* esperado;
    };
    // 1.2345 at two places gives 1.23, which shows that rounding happens once from the full value.
    // Going through 1.235 first would end at 1.24.
    const Caso casos[] = {
        {"0.005", 2, "0.01"},      {"-0.005", 2, "-0.01"},    {"0.0049", 2, "0"},
        {"1.2345", 2, "1.23"},     {"1.235", 2, "1.24"},      {"-1.2450", 2, "-1.25"},
        {"2.5", 0, "3"},           {"-2.5", 0, "-3"},         {"1.2345", 4, "1.2345"},
        {"150.2439", 2, "150.24"}, {"107.3171", 2, "107.32"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Arredondar(M(c.valor), c.casas), M(c.esperado)) << c.valor << " em " << c.casas;
    EXPECT_EQ(Arredondar4(M("1.2345")), M("1.2345"));
}

// The product is divided by 100 and rounded to the cent in one go: 66.67 at 18 % is 12.0006, so
// 12.00.
TEST(ArredondamentoFiscal, PercentualDeUmaBase) {
    EXPECT_EQ(ValorPercentual(Currency(), M("18")), Currency());
    EXPECT_EQ(ValorPercentual(M("100"), Currency()), Currency());
    EXPECT_EQ(ValorPercentual(M("10.00"), M("18.00")), M("1.80"));
    EXPECT_EQ(ValorPercentual(M("66.67"), M("18")), M("12.00"));
    // 0.25 % of 1.00 is 0.0025: rounds half away from zero at the cent.
    EXPECT_EQ(ValorPercentual(M("1.00"), M("0.5")), M("0.01"));
    // A negative base is accepted and keeps its sign, so the tax comes out negative instead of
    // being held at zero.
    EXPECT_EQ(ValorPercentual(M("-100"), M("1.5")), M("-1.50"));
}

TEST(ArredondamentoFiscal, ReducaoDaBase) {
    EXPECT_EQ(AplicarReducao(M("100"), M("33.33")), M("66.67"));
    EXPECT_EQ(AplicarReducao(M("100.005"), Currency()), M("100.01"));
    EXPECT_EQ(AplicarReducao(M("100"), M("100")), Currency());
    EXPECT_EQ(AplicarReducao(M("59.99"), M("10")), M("53.99"));
}

// Builds an item that carries nothing but the code, asks the factory for its ICMS calculator and
// returns the runtime name of the object. No calculation runs, so the tests that use it look at
// the choice of class alone.
std::string nomeDoCalculador(const QString& cst, TRegimeTributario regime = rtNormal) {
    TItemFiscal item;
    item.ICMS.CstCsosn = cst;
    auto c = CriarCalculadorICMS(item, regime);
    // Dereferencing inside typeid gives the class of the object itself and not that of the
    // pointer. The name becomes a std::string so that comparisons are made on text and not on
    // addresses.
    return typeid(*c).name();
}

template <class T> std::string nomeDe() {
    return typeid(T).name();
}

// The code is trimmed and then cut to its last two characters, so "000" gives "00" and "060" gives
// "60". A single character stays as it is and is not padded with a zero.
TEST(EscolhaDoCalculadorICMS, PeloCodigoCortadoEAparado) {
    EXPECT_EQ(CodigoCSTICMS(QStringLiteral("000")), QStringLiteral("00"));
    EXPECT_EQ(CodigoCSTICMS(QStringLiteral("060")), QStringLiteral("60"));
    EXPECT_EQ(CodigoCSTICMS(QStringLiteral(" 20 ")), QStringLiteral("20"));
    EXPECT_EQ(CodigoCSTICMS(QStringLiteral("0")), QStringLiteral("0"));

    struct Caso {
        const char* codigo;
        std::string classe;
    };
    // The cut decides some of these rows: "115" ends in 15 and "102" ends in 02, so both reach
    // single-phase calculators. "0" is not padded to "00", so it lands on TCalculoICMS90 together
    // with the empty code and the unknown "99".
    const Caso casos[] = {
        {"000", nomeDe<TCalculoICMS00>()},     {"00", nomeDe<TCalculoICMS00>()},
        {"0", nomeDe<TCalculoICMS90>()},       {"", nomeDe<TCalculoICMS90>()},
        {" 20 ", nomeDe<TCalculoICMS20>()},    {"02", nomeDe<TCalculoICMSMono02>()},
        {"115", nomeDe<TCalculoICMSMono15>()}, {"53", nomeDe<TCalculoICMSMono53>()},
        {"61", nomeDe<TCalculoICMSMono61>()},  {"10", nomeDe<TCalculoICMS10>()},
        {"30", nomeDe<TCalculoICMS30>()},      {"40", nomeDe<TCalculoICMS40_50>()},
        {"41", nomeDe<TCalculoICMS40_50>()},   {"050", nomeDe<TCalculoICMS40_50>()},
        {"51", nomeDe<TCalculoICMS51>()},      {"060", nomeDe<TCalculoICMS60>()},
        {"70", nomeDe<TCalculoICMS70>()},      {"90", nomeDe<TCalculoICMS90>()},
        {"99", nomeDe<TCalculoICMS90>()},      {"102", nomeDe<TCalculoICMSMono02>()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nomeDoCalculador(QString::fromLatin1(c.codigo)), c.classe)
            << "código '" << c.codigo << "'";
}

// Under this regime the code has no say in the choice: even "00" and "60", which pick their own
// classes under rtNormal, and the empty code give TCalculoICMSSN.
TEST(EscolhaDoCalculadorICMS, SimplesNacionalUsaSempreOCSOSN) {
    for (const char* c : {"00", "10", "60", "101", "900", ""})
        EXPECT_EQ(nomeDoCalculador(QString::fromLatin1(c), rtSimplesNacional),
                  nomeDe<TCalculoICMSSN>())
            << c;
}

// Keeps the position of each calculator, so comparing two of these vectors checks the order as
// well as the content.
std::vector<std::string> nomes(const ListaCalculadores& lista) {
    std::vector<std::string> r;
    for (const auto& c : lista)
        r.push_back(typeid(*c).name());
    return r;
}

// The order is part of the results, because later calculators read what earlier ones wrote.
// PIS/COFINS can take ICMS off its base, and the IBS and CBS base takes off ICMS and PIS/COFINS
// and adds the Selective tax.
TEST(OrdemDosCalculadores, SegueAOrdemFixaQualquerQueSejaOConjunto) {
    TItemFiscal item;
    item.ICMS.CstCsosn = QStringLiteral("00");
    TPerfilFiscal emitente;
    TOperacaoFiscal op;
    op.Tributos =
        TTributos{tiIBSCBS, tiRetencoes, tiIS, tiISS, tiPISCOFINS, tiDIFAL, tiICMS, tiIPI};
    // Eight taxes give ten calculators, because tiIBSCBS alone brings in IBS, CBS and regular
    // taxation. The set above names the taxes in another sequence, so this order cannot come from
    // the caller.
    const std::vector<std::string> todos = {
        nomeDe<TCalculoIPI>(),        nomeDe<TCalculoICMS00>(), nomeDe<TCalculoDIFAL>(),
        nomeDe<TCalculoPISCOFINS>(),  nomeDe<TCalculoISS>(),    nomeDe<TCalculoRetencoes>(),
        nomeDe<TCalculoSeletivo>(),   nomeDe<TCalculoIBS>(),    nomeDe<TCalculoCBS>(),
        nomeDe<TCalculoTribRegular>()};
    EXPECT_EQ(nomes(CriarCalculadores(item, emitente, op)), todos);

    // The default set leaves the withholdings out.
    TOperacaoFiscal padrao;
    auto semRetencoes = todos;
    // Position 5 is TCalculoRetencoes in the list above. This offset has to move with it if a
    // calculator is added or moved before that point.
    semRetencoes.erase(semRetencoes.begin() + 5);
    EXPECT_EQ(nomes(CriarCalculadores(item, emitente, padrao)), semRetencoes);

    op.Tributos = TTributos{tiIBSCBS};
    EXPECT_EQ(nomes(CriarCalculadores(item, emitente, op)),
              (std::vector<std::string>{nomeDe<TCalculoIBS>(), nomeDe<TCalculoCBS>(),
                                        nomeDe<TCalculoTribRegular>()}));
    op.Tributos = TTributos();
    EXPECT_TRUE(CriarCalculadores(item, emitente, op).empty());
}

// The set is a bit mask in which tiIPI is 0x01 and tiRetencoes is 0x80. The default 0x7F is
// therefore the full 0xFF without the withholdings, and a new operation starts from it.
TEST(ConjuntoDeTributos, UmBitPorImposto) {
    EXPECT_EQ(TTributos({tiIPI}).bits(), 0x01);
    EXPECT_EQ(TTributos({tiRetencoes}).bits(), 0x80);
    EXPECT_EQ(TTributos::padrao().bits(), 0x7F);
    EXPECT_TRUE(TOperacaoFiscal().Tributos == TTributos::padrao());
}

// The item has a value, a code and a rate that would yield 18.00 of ICMS, so the zeros can only
// come from the empty set. The caller still gets a result object, and no rule provider is needed.
TEST(MotorFiscal, ConjuntoVazioDevolveResultadoZerado) {
    TItemFiscal item;
    item.VProd = M("100");
    item.ICMS.CstCsosn = QStringLiteral("00");
    item.ICMS.PICMS = M("18");
    TOperacaoFiscal op;
    op.Tributos = TTributos();
    auto r = TMotorFiscal::Executar(item, {}, {}, op, nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TotalTributos(), Currency());
    EXPECT_EQ(r->ICMS.VBC, Currency());
    EXPECT_EQ(r->TotalCreditos(), Currency());
}

TEST(MotorFiscal, TotaisSomamOsGrupos) {
    auto prov = std::make_shared<ProvedorMemoria>();
    // The provider needs both halves of the rule: the class 000001 points to CST 000, and the
    // IndIBSCBS flag of that CST is what switches the tax on. With either one missing the total
    // would be zero.
    TRegraCST cst;
    cst.Cst = QStringLiteral("000");
    cst.IndIBSCBS = true;
    prov->csts.insert(cst.Cst, cst);
    TRegraClassTrib ct;
    ct.CClassTrib = QStringLiteral("000001");
    ct.Cst = QStringLiteral("000");
    prov->classes.insert(ct.CClassTrib, ct);

    TMotorFiscal motor(prov);
    auto r = motor.NovoCalculo()
                 ->Item()
                 .VProd(M("100"))
                 .CClassTrib(QStringLiteral("000001"))
                 .Operacao()
                 .Tributos(TTributos{tiIBSCBS})
                 .DataEmissao(QDateTime(QDate(2026, 3, 5), QTime(10, 0)))
                 .Calcular();
    EXPECT_EQ(r->TotalTributos(), r->IBSUF.VTrib + r->IBSMun.VTrib + r->CBS.VTrib);
    // At the rates of the in-memory provider, 100.00 yields 0.10 of state IBS, nothing for the
    // municipality and 0.90 of CBS.
    EXPECT_EQ(r->TotalTributos(), M("1.00"));
    EXPECT_EQ(r->TotalTributosPorFora(), M("1.00"));

    // Every tax at once: the totals take exactly the fields they list.
    auto t = motor.NovoCalculo()
                 ->Item()
                 .VProd(M("100"))
                 .Cst(QStringLiteral("10"))
                 .AliqICMS(M("18"))
                 .MVA(M("40"))
                 .IPI(M("10"))
                 .CstIPI(QStringLiteral("50"))
                 .Pis(QStringLiteral("01"), M("1.65"))
                 .Cofins(QStringLiteral("50"), M("7.6"))
                 .AliqISS(M("5"))
                 .Operacao()
                 .Tributos(TTributos{tiIPI, tiICMS, tiPISCOFINS, tiISS})
                 .Calcular();
    EXPECT_EQ(t->IPI.VIPI, M("10.00"));
    EXPECT_EQ(t->ICMS.VICMS, M("18.00"));
    // The ST base is 100.00 plus the 40 % margin, so 140.00. At 18 % that is 25.20, less the 18.00
    // of own ICMS. The 10.00 of IPI does not enter the base here.
    EXPECT_EQ(t->ST.VICMSST, M("7.20"));
    EXPECT_EQ(t->PIS.VPIS, M("1.65"));
    // CST 50 turns COFINS into a credit, so the 7.60 lands in VCredito and must stay out of the
    // tax total.
    EXPECT_EQ(t->COFINS.VCredito, M("7.60"));
    EXPECT_EQ(t->ISS.VISS, M("5.00"));
    // 10.00 of IPI, 18.00 of ICMS, 7.20 of ST, 1.65 of PIS and 5.00 of ISS.
    EXPECT_EQ(t->TotalTributos(), M("41.85"));
    // Of the taxes in this run only IPI and ST are added on top of the price: 10.00 plus 7.20.
    EXPECT_EQ(t->TotalTributosPorFora(), M("17.20"));
    EXPECT_EQ(t->TotalCreditos(), M("7.60"));
}

// A missing provider is reported as an error and not taken as "no tax due". Taxes that need no
// reform rules run with a null provider, as the test of the empty set does.
TEST(MotorFiscal, ReformaSemProvedorEhErroClaro) {
    TItemFiscal item;
    item.Reforma.CClassTrib = QStringLiteral("000001");
    TOperacaoFiscal op;
    op.Tributos = TTributos{tiIBSCBS};
    EXPECT_THROW(TMotorFiscal::Executar(item, {}, {}, op, nullptr), std::logic_error);
}

// Only the rates lookup fails. The class and CST lookups still answer from memory, so the error is
// raised in the middle of a run.
class ProvedorQueFalha : public ProvedorMemoria {
public:
    TAliquotasRT ObterAliquotasVigentes(const QDateTime&, const QString&, const QString&) override {
        throw std::runtime_error("banco fora do ar");
    }
};

TEST(MotorFiscal, ErroDoProvedorPassaAoChamador) {
    auto prov = std::make_shared<ProvedorQueFalha>();
    TItemFiscal item;
    item.VProd = M("100");
    item.Reforma.CClassTrib = QStringLiteral("000001");
    TOperacaoFiscal op;
    // ICMS runs without the provider, and the Selective tax is the one that asks for rates. The
    // class code set above matters, since without one the Selective tax stays at zero.
    op.Tributos = TTributos{tiICMS, tiIS};
    EXPECT_THROW(TMotorFiscal(prov).Calcular(item, {}, {}, op), std::runtime_error);
}

// Each setter writes into the item held by the builder, and most of those used here also raise the
// flag that makes the value count. Bruto hands over that item by reference, which is how the test
// gets a copy to inspect.
TEST(ConstrutorFiscal, SettersEscrevemOsCamposEEncadeiam) {
    TItemFiscal visto;
    TMotorFiscal motor;
    auto nav = motor.NovoCalculo();
    nav->Item()
        .BaseICMS(M("50"))
        .ICMSInformado(M("9"))
        .STInformado(M("3"))
        .FCP(M("2"), true)
        .IPIPorUnidade(M("0.5"))
        .MonofasicoICMSReten(M("10"), M("1.5"))
        .DeduzICMSProprioST(M("7"))
        .BasePisCofins(M("80"))
        .Bruto([&visto](TItemFiscal& i) { visto = i; });
    EXPECT_TRUE(visto.ICMS.BaseICMSInformada);
    EXPECT_EQ(visto.ICMS.VBCICMSInformada, M("50"));
    EXPECT_TRUE(visto.Devolucao.UsarVICMSInformado);
    EXPECT_EQ(visto.Devolucao.VICMSInformado, M("9"));
    EXPECT_TRUE(visto.Devolucao.UsarVICMSSTInformado);
    EXPECT_EQ(visto.Devolucao.VICMSSTInformado, M("3"));
    EXPECT_TRUE(visto.ICMS.CalculaFCP);
    EXPECT_EQ(visto.IPI.Modo, miPorUnidade);
    EXPECT_EQ(visto.IPI.VPorUnidade, M("0.5"));
    EXPECT_EQ(visto.Mono.QBCMonoRetenICMS, M("10"));
    EXPECT_EQ(visto.Mono.AdRemICMSReten, M("1.5"));
    EXPECT_TRUE(visto.ST.DeduzICMSProprioST);
    EXPECT_EQ(visto.ST.PICMSProprioST, M("7"));
    EXPECT_TRUE(visto.PISCOFINS.BaseInformada);
    EXPECT_EQ(visto.PISCOFINS.VBCInformada, M("80"));
    // Defaults of a fresh builder.
    EXPECT_TRUE(visto.FreteCompoeBase);
    EXPECT_EQ(visto.Retencoes.Piso, M("10"));
    EXPECT_EQ(visto.DIFAL.PPartilhaDestino, M("100"));
    EXPECT_TRUE(visto.DIFAL.BaseDupla);

    // The builder keeps its inputs between runs; each result is the caller's.
    nav->Item().VProd(M("100")).Cst(QStringLiteral("00")).AliqICMS(M("18"));
    nav->Operacao().Tributos(TTributos{tiICMS});
    // The base of 50.00 given in the first chain is still in the builder. Lowering its flag makes
    // the calculation go back to the item value of 100.00.
    nav->Item().Bruto([](TItemFiscal& i) { i.ICMS.BaseICMSInformada = false; });
    // A null callback is accepted and leaves the item as it was.
    nav->Item().Bruto(nullptr);
    // ICMSInformado(9) from the first chain is still in force, so the result is 9.00 and not 18 %
    // of 100.00.
    auto r1 = nav->Calcular();
    nav->Emitente().Regime(rtSimplesNacional);
    // Only the issuer's regime changed in between. The item and the chosen taxes carry over, so
    // the second result has the same base of 100.00 although another calculator now produces it.
    auto r2 = nav->Calcular();
    EXPECT_EQ(r1->ICMS.VICMSOp, M("9")); // informed ICMS value wins
    EXPECT_EQ(r1->ICMS.VBC, M("100"));
    EXPECT_EQ(r2->ICMS.VBC, M("100"));
}

} // namespace
} // namespace mesalto::motorfiscal
