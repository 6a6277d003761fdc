// The ICMS situations and IBS/CBS groups a sale item's stored values turn into.
#include "pagamento/nfce/nfce_fixture.h"
#include "pagamento/nfce/tributos_rt.h"
#include "plataforma/fiscal/esquema.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// Text of the first <grupo>...</grupo> of the document ("" when absent).
QString trecho(const QString& s, const QString& grupo) {
    // The tag is matched with its closing bracket. Asking for gIBSCBS therefore does not find
    // gIBSCBSMono, and an opening tag that carries attributes is not found either.
    const int i = s.indexOf("<" + grupo + ">");
    if (i < 0) return {};
    const int f = s.indexOf("</" + grupo + ">", i);
    // The 3 stands for the characters of the closing tag besides its name. For group b in
    // "<a><b>1</b></a>", i is 3 and f is 7, so 7 - 3 + 1 + 3 = 8 characters are taken: "<b>1</b>".
    // A group that is never closed counts as absent.
    return f < 0 ? QString() : s.mid(i, f - i + grupo.size() + 3);
}

// Decodes the document once; a group inside a group is then cut out with the QString overload, by
// nesting the calls.
QString trecho(const QByteArray& xml, const QString& grupo) { return trecho(QString::fromUtf8(xml), grupo); }

// Elements expected inside a group, in document order.
using Campos = std::vector<std::pair<QString, QString>>;

// Each search starts where the previous match ended, so an element that comes too early counts as
// missing. Other elements may stand in between, and the same tag may be expected twice. Values are
// compared as text: 18.00 does not match 18.
void conferirEmOrdem(const QString& grupo, const Campos& campos) {
    int pos = 0;
    for (const auto& [tag, valor] : campos) {
        const QString el = "<" + tag + ">" + valor + "</" + tag + ">";
        const int i = grupo.indexOf(el, pos);
        EXPECT_GE(i, 0) << el.toStdString() << " fora de ordem ou ausente em " << grupo.toStdString();
        // After a miss the position stays where it was, so the remaining elements are still
        // checked and reported.
        if (i >= 0) pos = i + el.size();
    }
}

// One tax situation: what is stored in the item and what must come out. The group is given apart
// from the code because the two can differ: CSOSN 203 is written in ICMSSN202.
struct CasoICMS {
    const char* nome;
    bool simples;
    const char* cst;
    const char* colunas;   // SET list for the first item (fixed test text)
    const char* grupo;
    Campos esperado;
    std::vector<const char*> ausentes;
};

} // namespace

// Each test changes stored columns of the fixture's sale, builds the unsigned document and
// compares the text of its groups. Passing the schema is checked along the way, so an element in
// the right order but in a form the layout rejects still fails.
class ConstrucaoTributos : public NFCeTeste {
protected:
    QByteArray xmlValidado() {
        auto nfe = novoNFe();
        QByteArray xml;
        // The assignment happens inside the macro; if CriarXML throws, xml stays empty and the
        // checks that follow fail as well.
        EXPECT_NO_THROW(xml = nfe->CriarXML(venda));
        try {
            // A schema error is recorded with the whole document and the XML is still returned, so
            // the caller's checks on single groups also run and help to locate the cause.
            fiscal::validarNFeAntesDeAssinar(xml);
        } catch (const fiscal::ErroEsquema& e) {
            ADD_FAILURE() << e.what() << "\n" << xml.toStdString();
        }
        return xml;
    }
    // Changes product 10 only. Columns not named in the list keep their value, also from an
    // earlier call in the same test; several tests rely on this, and a case that needs a column at
    // zero has to say so.
    void itemPrincipal(const QString& set) {
        // the SET list is the test's own text
        conn().executar(QStringLiteral("UPDATE produtovenda SET %1 WHERE codvenda = :v AND codproduto = 10").arg(set),
                        {{"v", venda}});
    }
    // Besides switching the rules on, this fixes the issue and exit dates, so the outcome does not
    // depend on the day the tests run.
    void ligarReforma() {
        conn().executar(QStringLiteral("UPDATE configuracao2 SET ativaregrasreforma = true"));
        conn().executar(QStringLiteral("UPDATE venda SET dataemisao = '2026-03-10', datasaida = '2026-03-10' "
                                       "WHERE codvenda = :v"),
                        {{"v", venda}});
    }
};

// The stored amounts are copied, not calculated again, but they are consistent: for CST 10, 140 x
// 18% = 25.20, less the 18.00 of own tax, leaves 7.20. The margin decides how the substitution
// base is declared: with mva = 40, modBCST is 4 and pMVAST is written; with mva = 0, modBCST is 6
// and pMVAST is left out, as in CST 30 and CSOSN 202.
TEST_F(ConstrucaoTributos, situacoesDeICMSComSubstituicaoDiferimentoEMonofasia) {
    const std::vector<CasoICMS> casos = {
        {"CST 10", false, "010",
         "baseicms = 100, aliquotaicms = 18, valoricms = 18, mva = 40, basest = 140, aliquotaicmsst = 18, "
         "valorst = 7.2",
         "ICMS10",
         {{"CST", "10"}, {"modBC", "3"}, {"vBC", "100.00"}, {"pICMS", "18.00"}, {"vICMS", "18.00"},
          {"modBCST", "4"}, {"pMVAST", "40.00"}, {"vBCST", "140.00"}, {"pICMSST", "18.00"}, {"vICMSST", "7.20"}},
         {}},
        {"CST 30", false, "030",
         "baseicms = 0, aliquotaicms = 0, valoricms = 0, mva = 0, basest = 100, aliquotaicmsst = 18, valorst = 18",
         "ICMS30",
         {{"CST", "30"}, {"modBCST", "6"}, {"vBCST", "100.00"}, {"pICMSST", "18.00"}, {"vICMSST", "18.00"}},
         {"pMVAST", "vBC", "vICMS"}},
        {"CST 51", false, "051", "baseicms = 66.67, reducao = 33.33, aliquotaicms = 18, valoricms = 12", "ICMS51",
         {{"CST", "51"}, {"modBC", "3"}, {"pRedBC", "33.33"}, {"vBC", "66.67"}, {"pICMS", "18.00"},
          {"vICMS", "12.00"}},
         {}},
        {"CST 70", false, "070",
         "baseicms = 66.67, reducao = 33.33, aliquotaicms = 18, valoricms = 12, mva = 40, basest = 140, "
         "aliquotaicmsst = 18, valorst = 13.2",
         "ICMS70",
         {{"CST", "70"}, {"modBC", "3"}, {"pRedBC", "33.33"}, {"vBC", "66.67"}, {"pICMS", "18.00"},
          {"vICMS", "12.00"}, {"modBCST", "4"}, {"pMVAST", "40.00"}, {"vBCST", "140.00"}, {"pICMSST", "18.00"},
          {"vICMSST", "13.20"}},
         {}},
        {"CST 15", false, "015",
         "baseicms = 0, aliquotaicms = 0, valoricms = 0, qbcmono = 10, adremicms = 1.2, vicmsmono = 12, "
         "adremicmsreten = 0.5, vicmsmonoreten = 5",
         "ICMS15",
         {{"CST", "15"}, {"qBCMono", "10.00"}, {"adRemICMS", "1.20"}, {"vICMSMono", "12.00"},
          {"adRemICMSReten", "0.50"}, {"vICMSMonoReten", "5.00"}},
         {"qBCMonoReten", "pRedAdRem"}},
        {"CST 53", false, "053",
         "baseicms = 0, aliquotaicms = 0, valoricms = 0, qbcmono = 10, adremicms = 1.2, vicmsmonodif = 4, "
         "vicmsmono = 8",
         "ICMS53",
         {{"CST", "53"}, {"qBCMono", "10.00"}, {"adRemICMS", "1.20"}, {"vICMSMonoOp", "0.00"}, {"pDif", "0.00"},
          {"vICMSMonoDif", "4.00"}, {"vICMSMono", "8.00"}},
         {}},
        {"CSOSN 201", true, "201", "mva = 40, basest = 140, aliquotaicmsst = 18, valorst = 7.2", "ICMSSN201",
         {{"CSOSN", "201"}, {"modBCST", "4"}, {"pMVAST", "40.00"}, {"vBCST", "140.00"}, {"pICMSST", "18.00"},
          {"vICMSST", "7.20"}, {"pCredSN", "0.00"}, {"vCredICMSSN", "0.00"}},
         {}},
        {"CSOSN 202", true, "202", "mva = 0, basest = 100, aliquotaicmsst = 18, valorst = 18", "ICMSSN202",
         {{"CSOSN", "202"}, {"modBCST", "6"}, {"vBCST", "100.00"}, {"pICMSST", "18.00"}, {"vICMSST", "18.00"}},
         {"pMVAST", "pCredSN"}},
        {"CSOSN 203", true, "203", "mva = 35.5, basest = 135.5, aliquotaicmsst = 12, valorst = 4.26", "ICMSSN202",
         {{"CSOSN", "203"}, {"modBCST", "4"}, {"pMVAST", "35.50"}, {"vBCST", "135.50"}, {"pICMSST", "12.00"},
          {"vICMSST", "4.26"}},
         {}},
    };
    // Both regimes are inserted once; each case then points the emitter at 1 for CSOSN codes or 2
    // for CST codes.
    conn().executar(QStringLiteral("INSERT INTO regime (codregime, nome) VALUES (1, 'Simples Nacional'), "
                                   "(2, 'Regime Normal')"));
    for (const CasoICMS& c : casos) {
        SCOPED_TRACE(c.nome);
        conn().executar(QStringLiteral("UPDATE emitente SET codregime = :r"), {{"r", c.simples ? 1 : 2}});
        // the other item stays in a situation each regime accepts
        conn().executar(QStringLiteral("UPDATE produtovenda SET cst = :c WHERE codvenda = :v AND codproduto = 20"),
                        {{"c", c.simples ? "102" : "060"}, {"v", venda}});
        // The cases share one sale and run in order, so columns a case does not name carry over.
        // CST 30 sets mva = 0 because CST 10 left 40 there.
        itemPrincipal(QStringLiteral("cst = '%1', %2").arg(QLatin1String(c.cst), QLatin1String(c.colunas)));
        const QByteArray xml = xmlValidado();
        const QString g = trecho(xml, QLatin1String(c.grupo));
        // Without the group the element checks would only repeat the same failure, so the test
        // stops here and shows the document.
        ASSERT_FALSE(g.isEmpty()) << xml.toStdString();
        conferirEmOrdem(g, c.esperado);
        for (const char* a : c.ausentes) EXPECT_FALSE(g.contains(QStringLiteral("<%1>").arg(QLatin1String(a)))) << a;
    }
}

TEST_F(ConstrucaoTributos, combustivelLevaGIBSCBSMonoNoLugarDeGIBSCBSEOTotalGMono) {
    ligarReforma();
    // The amounts follow from quantity times rate: 10 x 0.1 = 1 and 10 x 0.9 = 9 for the standard
    // part, 4 x 0.2 = 0.8 and 4 x 0.3 = 1.2 for the part retained earlier. The item totals of 1
    // and 9 leave the retained part out. A normal base of 60 and a deferred 5 are stored as well,
    // to show that neither brings its group into the document.
    itemPrincipal(QStringLiteral(
        "ibscbs_cst = '620', ibscbs_cclasstrib = '620001', ibscbs_gibscbs_vbc = 60, "
        "ibscbs_gibscbsmono_gmonopadrao_qbcmono = 10, ibscbs_gibscbsmono_gmonopadrao_adremibs = 0.1, "
        "ibscbs_gibscbsmono_gmonopadrao_adremcbs = 0.9, ibscbs_gibscbsmono_gmonopadrao_vibsmono = 1, "
        "ibscbs_gibscbsmono_gmonopadrao_vcbsmono = 9, ibscbs_gibscbsmono_gmonoret_qbcmonoret = 4, "
        "ibscbs_gibscbsmono_gmonoret_adremibsret = 0.2, ibscbs_gibscbsmono_gmonoret_vibsmonoret = 0.8, "
        "ibscbs_gibscbsmono_gmonoret_adremcbsret = 0.3, ibscbs_gibscbsmono_gmonoret_vcbsmonoret = 1.2, "
        "ibscbs_gibscbsmono_gmonodif_vibsmonodif = 5, "
        "ibscbs_gibscbsmono_vtotibsmonoitem = 1, ibscbs_gibscbsmono_vtotcbsmonoitem = 9"));
    // The totals have their own columns in the sale, set here to agree with the single fuel item.
    conn().executar(QStringLiteral("UPDATE venda SET ibscbstot_gmono_vibsmono = 1, ibscbstot_gmono_vcbsmono = 9, "
                                   "ibscbstot_gmono_vibsmonoret = 0.8, ibscbstot_gmono_vcbsmonoret = 1.2 "
                                   "WHERE codvenda = :v"),
                    {{"v", venda}});
    const QByteArray xml = xmlValidado();
    const QString g = trecho(xml, QStringLiteral("gIBSCBSMono"));
    ASSERT_FALSE(g.isEmpty()) << xml.toStdString();
    conferirEmOrdem(g, {{"qBCMono", "10.0000"}, {"adRemIBS", "0.10"}, {"adRemCBS", "0.90"}, {"vIBSMono", "1.00"},
                        {"vCBSMono", "9.00"}, {"qBCMonoRet", "4.0000"}, {"adRemIBSRet", "0.20"},
                        {"vIBSMonoRet", "0.80"}, {"adRemCBSRet", "0.30"}, {"vCBSMonoRet", "1.20"},
                        {"vTotIBSMonoItem", "1.00"}, {"vTotCBSMonoItem", "9.00"}});
    EXPECT_FALSE(g.contains("<gMonoReten>"));
    EXPECT_FALSE(g.contains("<gMonoDif>")) << "a parte diferida não é preenchida";
    EXPECT_TRUE(trecho(trecho(xml, "imposto"), "gIBSCBS").isEmpty()) << "o leiaute aceita um só dos grupos";
    // The Reten pair was never set and still appears as 0.00: inside gMono the zeros are written,
    // not skipped.
    conferirEmOrdem(trecho(xml, "gMono"), {{"vIBSMono", "1.00"}, {"vCBSMono", "9.00"}, {"vIBSMonoReten", "0.00"},
                                           {"vCBSMonoReten", "0.00"}, {"vIBSMonoRet", "0.80"},
                                           {"vCBSMonoRet", "1.20"}});
}

TEST_F(ConstrucaoTributos, transferenciaDeCreditoLevaGTransfCred) {
    ligarReforma();
    itemPrincipal(QStringLiteral("ibscbs_cst = '800', ibscbs_cclasstrib = '800001', "
                                 "ibscbs_gtransfcred_vibs = 3, ibscbs_gtransfcred_vcbs = 7"));
    // CST 800 transfers a credit, so the amounts stand in gTransfCred and the normal group is
    // absent; the schema check confirms that this combination is accepted.
    const QByteArray xml = xmlValidado();
    conferirEmOrdem(trecho(xml, "IBSCBS"), {{"CST", "800"}, {"cClassTrib", "800001"}});
    conferirEmOrdem(trecho(xml, "gTransfCred"), {{"vIBS", "3.00"}, {"vCBS", "7.00"}});
    EXPECT_TRUE(trecho(trecho(xml, "imposto"), "gIBSCBS").isEmpty());
}

TEST_F(ConstrucaoTributos, ajusteDeCompetenciaSoComDataDeApuracao) {
    ligarReforma();
    itemPrincipal(QStringLiteral("ibscbs_cst = '811', ibscbs_cclasstrib = '811001', "
                                 "ibscbs_gajustecompet_competapur = '2026-02-01', "
                                 "ibscbs_gajustecompet_vibs = 1.5, ibscbs_gajustecompet_vcbs = 2.5"));
    QByteArray xml = xmlValidado();
    // The date is stored as a full day and written as year and month: 2026-02-01 becomes 2026-02.
    conferirEmOrdem(trecho(xml, "gAjusteCompet"), {{"competApur", "2026-02"}, {"vIBS", "1.50"}, {"vCBS", "2.50"}});
    // without the date the group is not written
    itemPrincipal(QStringLiteral("ibscbs_cst = '000', ibscbs_cclasstrib = '000001', "
                                 "ibscbs_gajustecompet_competapur = NULL"));
    xml = xmlValidado();
    // The amounts 1.5 and 2.5 are still stored from the first call, so amounts without a date do
    // not bring the group back.
    EXPECT_TRUE(trecho(xml, "gAjusteCompet").isEmpty());
    EXPECT_FALSE(trecho(trecho(xml, "imposto"), "gIBSCBS").isEmpty());
}

TEST_F(ConstrucaoTributos, creditoPresumidoDaZonaFrancaSoSemCreditoPresumidoDaOperacao) {
    ligarReforma();
    itemPrincipal(QStringLiteral("ibscbs_cst = '000', ibscbs_cclasstrib = '000001', ibscbs_gibscbs_vbc = 60, "
                                 "ibscbs_gibscbs_gcbs_pcbs = 0.9, ibscbs_gibscbs_gcbs_vcbs = 0.54, "
                                 "ibscbs_gcredpresibszfm_competapur = '2026-03-01', "
                                 "ibscbs_gcredpresibszfm_tpcredpresibszfm = 1, "
                                 "ibscbs_gcredpresibszfm_vcredpresibszfm = 4.5"));
    QByteArray xml = xmlValidado();
    // The base of 60 at 0.9% gives 0.54, and the normal group stays next to the presumed credit.
    conferirEmOrdem(trecho(xml, "IBSCBS"), {{"vBC", "60.00"}, {"pCBS", "0.90"}, {"vCBS", "0.54"}});
    conferirEmOrdem(trecho(xml, "gCredPresIBSZFM"),
                    {{"competApur", "2026-03"}, {"tpCredPresIBSZFM", "1"}, {"vCredPresIBSZFM", "4.50"}});
    // the layout takes one presumed-credit group: the operation's wins
    itemPrincipal(QStringLiteral("ibscbs_gcredpresoper_ccredpres = 1, ibscbs_gcredpresoper_vbccredpres = 60, "
                                 "ibscbs_gcredpresoper_gcbscredpres_pcredpres = 1, "
                                 "ibscbs_gcredpresoper_gcbscredpres_vcredpres = 0.6"));
    // The free-zone columns are still filled from the first call, so both credits compete here,
    // and the one left out is dropped although it has values.
    xml = xmlValidado();
    EXPECT_TRUE(trecho(xml, "gCredPresIBSZFM").isEmpty());
    // The code is stored as the number 1 and written with two digits, 01.
    conferirEmOrdem(trecho(xml, "gCredPresOper"), {{"vBCCredPres", "60.00"}, {"cCredPres", "01"}});
}

// Calls the copying function directly, with no database. The calculated group g goes into an item
// p that already holds values, so the test can tell three outcomes apart: overwritten, set to zero
// and left alone.
TEST(TributosRtCalculado, copiaOGrupoDoItemZerandoRetidoEDiferidoSemMexerNaClassificacao) {
    fiscal::IBSCBSItem g;
    g.vBC = 100;
    // The values are positional. As the checks below show, the third is the deferral percentage,
    // the fourth the deferred amount, the sixth the rate reduction and the seventh the effective
    // rate; they all differ, so a swap of two fields would show.
    g.uf = {0.1, 0.1, 10, 0.01, 0.02, 40, 0.06};
    g.mun = {0.05, 0.05, 0, 0, 0, 0, 0};
    g.vIBS = 0.15;
    g.cbs = {0.9, 0.9, 0, 0, 0.3, 0, 0};
    g.CSTReg = "000";
    // Blanks only: the item must end up with no value here, not with two spaces.
    g.cClassTribReg = "  ";
    g.pAliqEfetRegCBS = 0.8;
    g.vTribRegCBS = 0.8;
    g.pAliqCBSGov = 0.5;
    g.qBCMono = 10;
    g.adRemIBS = 0.1;
    g.vIBSMono = 1;
    g.adRemCBSReten = 0.4;
    g.qBCMonoRet = 4;
    g.adRemIBSRet = 0.2;
    g.vIBSMonoRet = 0.8;
    g.adRemCBSRet = 0.3;
    g.vCBSMonoRet = 1.2;
    g.vIBSMonoDif = 5;
    g.pDifCBS = 2;
    g.vTotCBSMonoItem = 9;
    g.vIBSTransfCred = 3;
    g.competApurAjuste = QDate(2026, 2, 1);
    g.vCBSAjuste = 2.5;
    g.vIBSEstCred = 1.1;
    // The code 07 and the type 3 below differ from the 5 and 2 already in the item; the item's own
    // must survive while the amounts next to them are replaced.
    g.cCredPres = "07";
    g.vBCCredPres = 60;
    g.vCredPresCondSusCBS = 0.7;
    g.tpCredPresIBSZFM = 3;
    g.vCredPresIBSZFM = 4.5;

    domain::TProdutoVenda p;
    p.Ibscbs_cst = "620";
    p.Ibscbs_cclasstrib = "620001";
    p.Ibscbs_gcredpresoper_ccredpres = 5;
    p.Ibscbs_gcredpresibszfm_tpcredpresibszfm = 2;
    p.Ibscbs_inddoacao = 1;
    // Left over from before. It must become 0, which shows that the deferral is cleared and not
    // merely skipped.
    p.Ibscbs_gibscbsmono_gmonodif_pdifibs = 7;
    // An old date for which g brings none: its free-zone date is never set, so the item's must be
    // cleared, not kept.
    p.Ibscbs_gcredpresibszfm_competapur = QDate(2025, 1, 1);
    nfce::CarregaTributosRtCalculado(p, g);

    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_vbc, 100);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gibsuf_gdif_pdif, 10);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gibsuf_gdif_vdif, 0.01);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gibsuf_gred_predaliq, 40);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gibsuf_gred_paliqefet, 0.06);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gibsmun_vibsmun, 0.05);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_vibs, 0.15);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib, 0.3);
    EXPECT_EQ(p.Ibscbs_gibscbs_gtribregular_cstreg, orm::NString("000"));
    EXPECT_FALSE(p.Ibscbs_gibscbs_gtribregular_cclasstribreg.HasValue());
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gtribregular_vtribregcbs, 0.8);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbs_gtribcompragov_paliqcbs, 0.5);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonopadrao_qbcmono, 10);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonopadrao_adremibs, 0.1);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonopadrao_vibsmono, 1);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonoreten_adremcbsreten, 0.4);
    // the retained base and rates and the deferral are not carried over
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonoret_qbcmonoret, 0);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonoret_adremibsret, 0);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonoret_adremcbsret, 0);
    // The retained amounts are kept although their base and rates were zeroed just above, so
    // amount = base x rate does not hold for this group after the copy.
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonoret_vibsmonoret, 0.8);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonoret_vcbsmonoret, 1.2);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonodif_pdifibs, 0);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonodif_vibsmonodif, 0);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_gmonodif_pdifcbs, 0);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gibscbsmono_vtotcbsmonoitem, 9);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gtransfcred_vibs, 3);
    EXPECT_EQ(p.Ibscbs_gajustecompet_competapur, orm::NDate(QDate(2026, 2, 1)));
    EXPECT_DOUBLE_EQ(p.Ibscbs_gajustecompet_vcbs, 2.5);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gestornocred_vibsestcred, 1.1);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gcredpresoper_vbccredpres, 60);
    EXPECT_DOUBLE_EQ(p.Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus, 0.7);
    EXPECT_FALSE(p.Ibscbs_gcredpresibszfm_competapur.HasValue()) << "data inválida fica sem valor";
    EXPECT_DOUBLE_EQ(p.Ibscbs_gcredpresibszfm_vcredpresibszfm, 4.5);
    // classification, codes and the donation flag stay as they were
    EXPECT_EQ(p.Ibscbs_cst, "620");
    EXPECT_EQ(p.Ibscbs_cclasstrib, "620001");
    EXPECT_EQ(p.Ibscbs_gcredpresoper_ccredpres, orm::NInteger(5));
    EXPECT_EQ(p.Ibscbs_gcredpresibszfm_tpcredpresibszfm, orm::NInteger(2));
    EXPECT_EQ(p.Ibscbs_inddoacao, orm::NInteger(1));
}

TEST_F(ConstrucaoTributos, descontoProprioDoItemVaiEmVDescComOBrutoEmVProd) {
    // valortotal is net of the item's own discount and addition; the document
    // carries the gross total and unit price, with the discount apart.
    itemPrincipal(QStringLiteral("quantidade = 2, valorunitario = 10, valortotal = 17, descontoitem = 4, "
                                 "acrescimoitem = 1, desconto = 0.5, acrescimo = 0, cestvenda = '123'"));
    const QByteArray xml = xmlValidado();
    const QString prod = trecho(xml, "prod");
    // Gross is 2 x 10.00 = 20.00. The stored net of 17 is 20 - 4 + 1.
    conferirEmOrdem(prod, {{"qCom", "2.0000"}, {"vUnCom", "10.00"}, {"vProd", "20.00"}});
    // vDesc adds the item's own discount and its share of the sale's, 4.00 + 0.50 = 4.50; vOutro
    // does the same for the additions, 1.00 + 0.00.
    conferirEmOrdem(prod, {{"vDesc", "4.50"}, {"vOutro", "1.00"}});
    EXPECT_FALSE(prod.contains("<CEST>")) << "a CEST that is not 7 digits is left out";
}

TEST_F(ConstrucaoTributos, classificacaoSemRegraRecusaOItemNomeandoOCodigo) {
    // a fresh database has no reform rules: the class code finds no CST
    ligarReforma();
    ASSERT_EQ(contar(QStringLiteral("SELECT count(*) FROM rt_cclasstrib WHERE cclasstrib = '999999'")), 0);
    // Three ways of having no usable CST: no value, empty text and a code that is too short. The
    // quotes belong to the SQL, as the text goes into the SET list as it stands.
    for (const char* cst : {"NULL", "''", "'1'"}) {
        SCOPED_TRACE(cst);
        itemPrincipal(QStringLiteral("ibscbs_cst = %1, ibscbs_cclasstrib = '999999'").arg(QLatin1String(cst)));
        try {
            // The refusal already comes while the XML is being built. The message has to name both
            // the class code and the product, so that the operator knows which record to correct.
            novoNFe()->CriarXML(venda);
            ADD_FAILURE() << "esperava a recusa do item";
        } catch (const std::runtime_error& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains("999999")) << m.toStdString();
            EXPECT_TRUE(m.contains("Prato executivo")) << m.toStdString();
        }
    }
    // nothing was sent
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 0);
}

TEST_F(ConstrucaoTributos, lotesDoItemVaoEmRastroMenosOsCancelados) {
    auto& c = conn();
    // Lots are tied to the item by its sequence number and not by product alone. The number is
    // read back because the fixture's insert decides it.
    const int seq = valor(QStringLiteral("SELECT sequencia FROM produtovenda WHERE codvenda = :v AND codproduto = 10"),
                          {{"v", venda}}).toInt();
    c.executar(QStringLiteral(
        "INSERT INTO loteproduto (codloteproduto, numerolote, datacompra, datavalidade, codigoagregacao, codproduto) "
        "VALUES (1, 'L2026A', '2026-01-05', '2026-07-05', 'AG01', 10), (2, 'L2026B', '2026-02-01', '2026-08-01', "
        "NULL, 10), (3, 'CANCELADO', '2026-02-01', '2026-08-01', NULL, 10)"));
    // The three lots cover the three states of cancelado: false and NULL both count as valid, true
    // leaves the lot out. The valid ones, 1.5 and 0.5, add up to 2.
    c.executar(QStringLiteral(
        "INSERT INTO loteprodutovendanf (codproduto, codloteproduto, sequenciaprodutovenda, qlote, cancelado) "
        "VALUES (10, 1, :s, 1.5, false), (10, 2, :s, 0.5, NULL), (10, 3, :s, 2, true)"),
        {{"s", seq}});
    const QByteArray xml = xmlValidado();
    const QString prod = trecho(xml, QStringLiteral("prod"));
    EXPECT_EQ(prod.count("<rastro>"), 2) << prod.toStdString();
    // Lots come out in the order 1, 2, with three decimals in the quantity.
    conferirEmOrdem(prod, {{"nLote", "L2026A"}, {"qLote", "1.500"}, {"dFab", "2026-01-05"}, {"dVal", "2026-07-05"},
                           {"cAgreg", "AG01"}, {"nLote", "L2026B"}, {"qLote", "0.500"}});
    EXPECT_FALSE(prod.contains("CANCELADO"));
    // The same count over the whole document shows that the second item received no lot.
    EXPECT_EQ(QString::fromUtf8(xml).count("<rastro>"), 2) << "só o item com lote";
}

TEST_F(ConstrucaoTributos, clienteSemCidadeRecebeADoEmitenteEOEnderecoSaiInteiro) {
    conn().executar(QStringLiteral(
        "INSERT INTO cliente (codcliente, cnpjcpf, razaosocialnome, logradouro, numero, bairro, cep, codcidade) "
        "VALUES (5, '529.982.247-25', 'Maria Cliente', 'Rua B', '20', 'Centro', '01002-000', NULL)"));
    conn().executar(QStringLiteral("UPDATE venda SET codcliente = 5 WHERE codvenda = :v"), {{"v", venda}});
    // The customer has no city, and the document still needs a municipality and a state; both come
    // from the emitter's city.
    const QByteArray xml = xmlValidado();
    conferirEmOrdem(trecho(xml, QStringLiteral("enderDest")),
                    {{"xLgr", "Rua B"}, {"nro", "20"}, {"xBairro", "Centro"}, {"cMun", "3550308"}, {"UF", "SP"}});
    // Building the XML also writes to the customer's record: the missing city is now stored as 1,
    // so later sales to this customer find it filled in.
    EXPECT_EQ(valor(QStringLiteral("SELECT codcidade FROM cliente WHERE codcliente = 5")), "1");
}
