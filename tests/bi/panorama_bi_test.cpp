// The overview's ratings on their limits: sales, purchases against the cost
// of sales, open titles, the loose cash book, stock and the health card.
#include "bi/panorama_bi.h"
#include "plataforma/dados/conjunto.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Decodes the bytes as UTF-8, so accents, the dash and the "·" in the expected literals compare
// equal to the texts the rules build.
QString U(const char* s) { return QString::fromUtf8(s); }

// Both limits belong to the milder rating: 85 against 100 is a fall of exactly 15% and is still
// attention, while 84.9 is risk. 100.04 rises 0.04%, which shows as 0.0% and therefore reads as
// equal. A previous value of 0 gives no base instead of a percentage.
TEST(PanoramaBI, VendasECompras) {
    struct Venda {
        double atual, anterior;
        int status;
        const char* motivo;
    };
    for (const Venda& k : {Venda{95, 100, spSaudavel, "caiu 5,0% vs fev/2025"}, Venda{85, 100, spAtencao, "caiu 15,0% vs fev/2025"},
                           Venda{84.9, 100, spRisco, "caiu 15,1% vs fev/2025"}, Venda{120, 100, spSaudavel, "subiu 20,0% vs fev/2025"},
                           Venda{100.04, 100, spSaudavel, "igual ao período anterior"},
                           Venda{50, 0, spSemBase, "sem vendas no período anterior para comparar"}}) {
        // A new card for each case, so nothing an earlier rating wrote can make a later one pass.
        TCardBI c;
        const TAreaPan a = AvaliarVendas(k.atual, k.anterior, U("vs fev/2025"), c);
        EXPECT_EQ(a.Status, k.status) << k.atual;
        EXPECT_EQ(a.Motivo, U(k.motivo)) << k.atual;
        // The page to open does not depend on the rating; it is set even when there is no base.
        EXPECT_EQ(a.Pagina, pbPdv);
    }
    struct Compra {
        double compras, custo;
        int dias, status;
        const char* motivo;
    };
    // Purchases are judged as a share of the cost of sales: 80% to 110% is healthy, up to 130%
    // attention, above that risk. The rating uses the exact ratio and the text a rounded one, so
    // 799 over 1000 reads "80%" but is already attention. The stock change is purchases less cost:
    // 1100.1 - 1000 gives R$ 100,10. With 27 days, even a perfect 100% is not judged.
    const Compra compras[] = {
        {800, 1000, 31, spSaudavel, "comprou 80% do custo do que vendeu (R$ 1,0 mil)"},
        {1100, 1000, 31, spSaudavel, "comprou 110% do custo do que vendeu (R$ 1,0 mil)"},
        {1100.1, 1000, 31, spAtencao, "comprou 110% do custo vendido · o estoque cresceu R$ 100,10"},
        {1300, 1000, 31, spAtencao, "comprou 130% do custo vendido · o estoque cresceu R$ 300,00"},
        {1300.1, 1000, 31, spRisco, "comprou 130% do custo vendido · o estoque cresceu R$ 300,10"},
        {799, 1000, 31, spAtencao, "comprou 80% do custo vendido · o estoque encolheu R$ 201,00"},
        {1000, 1000, 27, spSemBase, "comprou 100% do custo vendido · período curto para julgar"},
        {500, 0, 31, spSemBase, "sem custo das vendas no período para comparar"},
    };
    for (const Compra& k : compras) {
        TCardBI c;
        const TAreaPan a = AvaliarCompras(k.compras, k.custo, k.dias, c);
        EXPECT_EQ(a.Status, k.status) << k.compras << " " << k.dias;
        EXPECT_EQ(a.Motivo, U(k.motivo)) << k.compras;
        // The badge must carry the colour of the status given to the area, or the card and the
        // area table would disagree.
        EXPECT_EQ(c.Badge.CorFixa, CorStatusPan(k.custo > 0 ? k.status : spSemBase));
    }
    // Without a cost there is no percentage to print, so the badge shows a dash.
    TCardBI c;
    AvaliarCompras(500, 0, 31, c);
    EXPECT_EQ(c.Badge.Texto, U("—"));
}

TEST(PanoramaBI, ContasCaixaEstoqueESaude) {
    struct Conta {
        double aberto, vencido, semana;
        int status;
        const char* motivo;
    };
    // The share is overdue over open: 100 of 1000 is 10% and stays healthy, 250 is 25% and stays
    // attention, 251 is 25.1% and becomes risk. With nothing overdue, the amount due in seven days
    // is mentioned only when it is not zero.
    for (const Conta& k : {Conta{0, 0, 0, spSaudavel, "nada em aberto para receber"},
                           Conta{1000, 0, 300, spSaudavel, "nada vencido · R$ 300,00 vencem em 7 dias"},
                           Conta{1000, 0, 0, spSaudavel, "nada vencido"},
                           Conta{1000, 100, 0, spSaudavel, "R$ 100,00 vencidos · 10,0% do que há para receber"},
                           Conta{1000, 250, 0, spAtencao, "R$ 250,00 vencidos · 25,0% do que há para receber"},
                           Conta{1000, 251, 0, spRisco, "R$ 251,00 vencidos · 25,1% do que há para receber"}}) {
        TCardBI c;
        // The 10 and 25 near the end are the two percentage limits, passed in by the caller rather
        // than fixed inside the rule.
        const TAreaPan a = AvaliarContas(k.aberto, k.vencido, k.semana, U("Contas a receber"), U("setabaixo"), U("receber"),
                                         8096000, 10, 25, pbReceber, c);
        EXPECT_EQ(a.Status, k.status) << k.vencido;
        EXPECT_EQ(a.Motivo, U(k.motivo));
        EXPECT_EQ(c.Rotulo, U("A RECEBER"));
    }
    QString info;
    // The arguments are money in, money out, gross profit and days of the period. No movement at
    // all gives no base, even with a profit to compare against.
    EXPECT_EQ(AvaliarCaixa(0, 0, 100, 31, info).Status, spSemBase);
    EXPECT_EQ(AvaliarCaixa(500, 0, 100, 31, info).Motivo, U("nenhuma saída avulsa · entraram R$ 500,00"));
    TAreaPan cx = AvaliarCaixa(0, 10, 0, 31, info);   // no gross profit: risk, whatever the size
    EXPECT_EQ(cx.Status, spRisco);
    // The minus is an en dash followed by a space, not a hyphen.
    EXPECT_EQ(cx.Valor, U("– R$ 10"));
    EXPECT_EQ(AvaliarCaixa(0, 500, 1000, 31, info).Status, spSaudavel);
    // Exactly 80% of the gross profit is still attention. One real more, 801 of 1000, is risk,
    // although the text below still rounds to 80%.
    EXPECT_EQ(AvaliarCaixa(0, 800, 1000, 31, info).Status, spAtencao);
    cx = AvaliarCaixa(0, 801, 1000, 31, info);
    EXPECT_EQ(cx.Status, spRisco);
    EXPECT_EQ(cx.Motivo, U("saídas avulsas = 80% do lucro bruto de R$ 1,0 mil"));
    // The same figures over 7 days lose their rating but keep the reason, with the short period
    // added at its end.
    cx = AvaliarCaixa(0, 801, 1000, 7, info);
    EXPECT_EQ(cx.Status, spSemBase);
    EXPECT_TRUE(cx.Motivo.endsWith(U(" · período curto")));
    // The info text is rewritten by each call, so this reads the result of the last one.
    EXPECT_EQ(info, U("entrou R$ 0,00 · saiu R$ 801,00"));

    // With no stock analysed there is neither a rating nor a page, and -1 stands for no page.
    TAreaPan e = AvaliarEstoque(0, 0, 0, 0, {2025, 3, 31}, info);
    EXPECT_EQ(e.Status, spSemBase);
    EXPECT_EQ(e.Pagina, -1);
    // 1600 tied up out of 10000 analysed gives the 16,0% of the reason.
    e = AvaliarEstoque(4, 10000, 2, 1600, {2025, 3, 31}, info);
    EXPECT_EQ(e.Status, spRisco);
    EXPECT_EQ(e.Motivo, U("16,0% do estoque analisado · compra acima em 2 produtos"));
    EXPECT_EQ(info, U("R$ 1,6 mil parados em 2 produtos · a última compra contra a venda de um intervalo · 12 meses até "
                      "31/03/2025"));

    // the health card and the area table
    QVector<TAreaPan> areas{TAreaPan{U("Vendas"), U("grafico"), 1, U("v"), QString(300, QLatin1Char('x')), spSaudavel, 0},
                            TAreaPan{U("Compras"), U("sacola"), 1, U("v"), U("m"), spAtencao, 5},
                            TAreaPan{U("Estoque"), U("cubo"), 1, U("v"), U("m"), spSemBase, -1}};
    // Stock has no base and is left out of the badge's total, hence "de 2" for three areas. One
    // area in attention is enough to take the card off healthy.
    TCardBI saude = CardSaude(areas);
    EXPECT_EQ(saude.Valor, U("Atenção"));
    EXPECT_EQ(saude.Badge.Texto, U("1 de 2"));
    EXPECT_EQ(saude.Badge.CorFixa, 23480);
    // the status text and the icon's square in the status colour
    EXPECT_EQ(saude.CorValorFixa, 23480);
    EXPECT_EQ(saude.CorIcone, 23480);
    // When no area could be rated, the card falls back to the neutral colour, a dash and "Sem
    // base".
    EXPECT_EQ(CardSaude({areas[2]}).CorIcone, 8285533);
    // Statuses that no area has are left out: nothing is said about risk here.
    EXPECT_EQ(InfoAreas(areas), U("1 em atenção · 1 saudável · 1 sem base"));
    EXPECT_EQ(CardSaude({areas[2]}).Badge.Texto, U("—"));
    EXPECT_EQ(CardSaude({areas[2]}).Valor, U("Sem base"));
    dados::ConjuntoDados vt;
    PreencherAreas(vt, areas);
    PreencherAreas(vt, areas);   // emptied at every fill
    // Three rows and not six, because the second fill replaces the first.
    ASSERT_EQ(vt.RecordCount(), 3);
    vt.First();
    // The 300 characters of the first area's reason are cut to 160.
    EXPECT_EQ(vt.FieldByName(U("motivo")).AsString().size(), 160);
    // Sales has page 0, which is a valid page and must get its arrow; only a negative page leaves
    // it blank.
    EXPECT_EQ(vt.FieldByName(U("seta")).AsString(), U("setadireita"));
    vt.Last();
    EXPECT_EQ(vt.FieldByName(U("seta")).AsString(), QString());   // stock has no page
}

} // namespace
} // namespace mesalto::bi
