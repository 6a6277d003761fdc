/*
 * Feeds the table screen's text builders plain values and compares the finished strings and
 * visibility flags. A TDadosDaMesa record and an explicit "now" go in, so no result depends on the
 * machine's clock. Some tests change the same record and build the texts again, so a later
 * expectation rests on every assignment above it. The last test covers the signature string that
 * tells whether a table's consumption has changed.
 */
#include "mesa/mesa_na_tela_v2.h"

#include <gtest/gtest.h>

namespace mesalto::mesa {
namespace {

const QDateTime Agora(QDate(2026, 12, 18), QTime(21, 30));

TEST(MesaNaTelaV2, TempoDecorrido) {
    // Below a day a zero minute part is dropped, so 60 gives "há 1 h", while from one day on the
    // hours stay even at zero, as in "há 1 d 0 h".
    const struct {
        int minutos;
        const char* texto;
    } casos[] = {{0, "há 0 min"}, {59, "há 59 min"}, {60, "há 1 h"}, {65, "há 1 h 5 min"},
                 {120, "há 2 h"}, {1439, "há 23 h 59 min"}, {1440, "há 1 d 0 h"}, {1440 * 2 + 185, "há 2 d 3 h"}};
    // The extra 30 seconds prove that partial minutes are cut, not rounded: 59 min 30 s still
    // reads 59 min. The last case is 2 d 3 h 5 min, and its minutes disappear.
    for (const auto& c : casos)
        EXPECT_EQ(TempoDecorridoTexto(Agora.addSecs(-60 * c.minutos - 30), Agora), QString::fromUtf8(c.texto))
            << c.minutos;
}

TEST(MesaNaTelaV2, TextosDaMesaAberta) {
    TDadosDaMesa d;
    d.Nome = QStringLiteral("12");
    d.Garcom = QStringLiteral("ANA");
    d.Pessoas = 4;
    d.Aberta = true;
    d.Abertura = QDateTime(QDate(2026, 12, 18), QTime(20, 25));
    d.TotalNF = QStringLiteral("110,00");
    d.TotalProduto = QStringLiteral("100,00");
    d.TotalComissao = QStringLiteral("10,00");
    // These numbers differ from the formatted totals on purpose of the checks: 100 / 4 people
    // gives 25,00, not 110 / 4, and 12.6 over 100 is rounded to 13%.
    d.ValorNF = 100;
    d.ValorProduto = 100;
    d.ValorComissao = 12.6;
    d.QtdItens = 1;
    const auto t = TextosMesaNaTela(d, Agora);
    EXPECT_EQ(t.Pill, QStringLiteral("mesa 12"));
    EXPECT_EQ(t.Abertura, QStringLiteral("aberta às 20:25 · há 1 h 5 min"));
    EXPECT_EQ(t.Pessoas, QStringLiteral("4 pessoas"));
    EXPECT_EQ(t.PorPessoa, QStringLiteral("R$ 25,00 por pessoa"));
    EXPECT_EQ(t.TotItens, QStringLiteral("1 item")); // singular and plural follow the number
    EXPECT_EQ(t.ServicoRotulo, QStringLiteral("SERVIÇO 13%"));
    EXPECT_EQ(t.Comissao, QStringLiteral("comissão de ANA"));
    EXPECT_TRUE(t.GarcomVisivel);

    // Set even though the table has one item: the text depends on the table being open, not on the
    // item count.
    EXPECT_EQ(t.SubtextoSemItens, QStringLiteral("Lance pelo código acima ou pelo Cardápio"));

    // opened before midnight, seen after it: the date, and the time elapsed
    // until a whole day has passed
    d.Abertura = QDateTime(QDate(2026, 12, 17), QTime(23, 50));
    d.Pessoas = 1;
    const auto u = TextosMesaNaTela(d, QDateTime(QDate(2026, 12, 18), QTime(0, 12)));
    EXPECT_EQ(u.Abertura, QStringLiteral("aberta em 17/12 · há 22 min"));
    EXPECT_EQ(u.Pessoas, QStringLiteral("1 pessoa"));
    // With a single person there is nothing to split, so the text is empty.
    EXPECT_TRUE(u.PorPessoa.isEmpty());
    // Exactly 1440 minutes switches to days, and here the hours are left out: 2 d 1 h 10 min reads
    // "há 2 d", unlike TempoDecorridoTexto.
    const struct {
        QDateTime agora;
        const char* texto;
    } casos[] = {{QDateTime(QDate(2026, 12, 18), QTime(23, 49)), "aberta em 17/12 · há 23 h 59 min"},
                 {QDateTime(QDate(2026, 12, 18), QTime(23, 50)), "aberta em 17/12 · há 1 d"},
                 {QDateTime(QDate(2026, 12, 20), QTime(1, 0)), "aberta em 17/12 · há 2 d"}};
    for (const auto& c : casos)
        EXPECT_EQ(TextosMesaNaTela(d, c.agora).Abertura, QString::fromUtf8(c.texto)) << c.texto;
}

TEST(MesaNaTelaV2, MesaLivreESemMesa) {
    TDadosDaMesa d;
    d.Nome = QStringLiteral("3");
    d.Garcom = QStringLiteral("  ");
    const auto t = TextosMesaNaTela(d, Agora);
    EXPECT_EQ(t.Abertura, QStringLiteral("pronta para abrir"));
    EXPECT_EQ(t.TotItens, QStringLiteral("mesa livre"));
    EXPECT_EQ(t.Total, QStringLiteral("-"));
    // Without amounts there is no percentage, only the bare label.
    EXPECT_EQ(t.ServicoRotulo, QStringLiteral("SERVIÇO"));
    EXPECT_FALSE(t.GarcomVisivel || t.PessoasVisivel);
    EXPECT_TRUE(t.Comissao.isEmpty());
    EXPECT_EQ(t.SubtextoSemItens, QStringLiteral("Selecione uma mesa aberta no mapa"));
    const auto s = TextosSemMesa();
    EXPECT_EQ(s.SubtextoSemItens, QStringLiteral("Selecione uma mesa aberta no mapa"));
    EXPECT_EQ(s.Pill, QStringLiteral("mesas"));
    EXPECT_EQ(s.Abertura, QStringLiteral("selecione uma mesa no mapa"));
}

TEST(MesaNaTelaV2, AssinaturaMudaSoComOConsumo) {
    const QString a = AssinaturaDaMesa(30, QStringLiteral("ABERTA"), false, 50, QStringLiteral("18/12/2026 21:00:00"));
    EXPECT_EQ(a, QStringLiteral("30|ABERTA|0|50.00|18/12/2026 21:00:00"));
    // The amount enters with two decimals, so 50.001 and 50 both become 50.00 and the signature
    // stays equal.
    EXPECT_EQ(a, AssinaturaDaMesa(30, QStringLiteral("ABERTA"), false, 50.001, QStringLiteral("18/12/2026 21:00:00")));
    EXPECT_NE(a, AssinaturaDaMesa(30, QStringLiteral("ABERTA"), true, 50, QStringLiteral("18/12/2026 21:00:00")));
    EXPECT_NE(a, AssinaturaDaMesa(30, QStringLiteral("ABERTA"), false, 50, QStringLiteral("18/12/2026 21:05:00")));
}

} // namespace
} // namespace mesalto::mesa
