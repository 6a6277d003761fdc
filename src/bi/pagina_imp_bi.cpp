/*
 * Fills the tax page from three queries: sales by ICMS class, sales by PIS/COFINS class, and the
 * products behind them. Carregar adds up the classes, builds the cards, slices and tab badges, and
 * ends by putting the current tab's filter back on the product query. A tab change goes straight
 * to FiltrarProdutos, which narrows the rows already in memory without running a query.
 */
#include "bi/paginas_bi.h"

#include <algorithm>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
double F(const dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsFloat(); }

// The badge is the card's share of total: 250 of 1000 shows 25 with one decimal. A total of zero
// or less gives 0 instead of a division.
TCardBI Card(const char* rotulo, double valor, double total, int cor, const QString& sub) {
    TCardBI c;
    c.Rotulo = U(rotulo);
    c.Valor = FormatarReais(valor);
    c.TemBadge = true;
    c.Badge = TMolduraBI::MostrarPercentual(total > 0 ? valor / total * 100 : 0, TCorBI::TextoMuted, 1);
    c.Badge.CorFixa = cor;
    c.Sub = sub;
    return c;
}
} // namespace

// Tab 0 has an empty filter and shows all rows. Tab 5 groups PIS classes 2 to 4, the same three
// that its badge adds up in Carregar, so the two must change together.
QString TPaginaImpostosBI::FiltroDaAba(int aba) {
    switch (std::clamp(aba, 0, 5)) {
    case 1: return U("classe_icms = 1");
    case 2: return U("classe_icms = 2");
    case 3: return U("classe_icms = 3");
    case 4: return U("classe_pis = 1");
    case 5: return U("classe_pis >= 2 and classe_pis <= 4");
    default: return {};
    }
}

void TPaginaImpostosBI::Carregar(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    for (const char* q : {"QImpIcms", "QImpPis", "QImpProdutos"})
        m.AbrirConsulta(U(q));
    // Classes start at 1, so index 0 stays unused. The total comes from the ICMS query and is also
    // the base for the PIS shares.
    double icms[5] = {}, pis[6] = {}, total = 0, totalIcms = 0, totalPis = 0, totalCofins = 0;
    auto& qi = dm.Q(U("QImpIcms"));
    qi.DisableControls();
    for (qi.First(); !qi.Eof(); qi.Next()) {
        // The clamp keeps the index inside the array: a class 0 is added to 1 and a class 7 to 4.
        icms[std::clamp(int(F(qi, "classe")), 1, 4)] += F(qi, "valor");
        totalIcms += F(qi, "valor_icms");
        total += F(qi, "valor");
    }
    qi.First();
    qi.EnableControls();
    auto& qp = dm.Q(U("QImpPis"));
    qp.DisableControls();
    for (qp.First(); !qp.Eof(); qp.Next()) {
        pis[std::clamp(int(F(qp, "classe")), 1, 5)] += F(qp, "valor");
        totalPis += F(qp, "valor_pis");
        totalCofins += F(qp, "valor_cofins");
    }
    qp.First();
    qp.EnableControls();
    auto& pr = dm.Q(U("QImpProdutos"));
    // The filter of the last tab is still on this query after a reload; counting with it on would
    // give badges for that tab's rows alone.
    TMolduraBI::FiltrarEOrdenar(pr, QString(), QString());
    int porIcms[5] = {}, porPis[6] = {};
    pr.DisableControls();
    for (pr.First(); !pr.Eof(); pr.Next()) {
        ++porIcms[std::clamp(int(F(pr, "classe_icms")), 1, 4)];
        ++porPis[std::clamp(int(F(pr, "classe_pis")), 1, 5)];
    }
    pr.First();
    pr.EnableControls();

    // the badges take the colour of the card's icon square
    Icms = Card("VENDAS COM ICMS", icms[1], total, 12416770, U("ICMS ") + FormatarReaisComSinal(totalIcms));
    St = Card("SUBSTITUIÇÃO (S.T.)", icms[2], total, 23480, FormatarContagem(porIcms[2], U("produto"), U("produtos")));
    Isento = Card("SEM ICMS (ISENTAS)", icms[3], total, 8096000,
                  FormatarContagem(porIcms[3], U("produto"), U("produtos")));
    Pis = Card("COM PIS/COFINS", pis[1], total, 5387551, U("PIS/COFINS ") + FormatarReaisComSinal(totalPis + totalCofins));
    SemPis = Card("SEM PIS/COFINS", pis[2] + pis[3] + pis[4], total, 10439789,
                  U("monofásico ") + FormatarReaisComSinal(pis[2]));
    InfoIcms = U("ICMS destacado ") + FormatarReais(totalIcms);
    InfoPis = U("PIS ") + FormatarReais(totalPis) + U(" · COFINS ") + FormatarReais(totalCofins);
    FatiasIcms = TMolduraBI::PreencherFatias(qi, U("valor"), U("cor"), U("nome"), 0);
    FatiasPis = TMolduraBI::PreencherFatias(qp, U("valor"), U("cor"), U("nome"), 0);
    // The positions follow the tab numbers of FiltroDaAba. RecordCount has to be read here, before
    // FiltrarProdutos narrows the query again.
    const int contagens[6] = {pr.RecordCount(), porIcms[1], porIcms[2], porIcms[3], porPis[1],
                              porPis[2] + porPis[3] + porPis[4]};
    for (int i = 0; i < 6; ++i)
        BadgesAbas[i] = FormatarInteiro(contagens[i]);
    GradeInfo = U("pelo CST gravado em cada venda");
    FiltrarProdutos(m, Aba);
}

void TPaginaImpostosBI::FiltrarProdutos(TMolduraBI& m, int aba) {
    // The tab is kept even while the query is closed, so the next Carregar applies it.
    Aba = std::clamp(aba, 0, 5);
    auto& pr = m.DM().Q(U("QImpProdutos"));
    if (pr.Active())
        TMolduraBI::FiltrarEOrdenar(pr, FiltroDaAba(Aba), QString());
}

} // namespace mesalto::bi
