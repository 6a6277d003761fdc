// The drop-down list's plain rules: folding, type-ahead with its clock,
// centring, prefix search, filtering and column boxes.
#include "controles/cards/lista_suspensa_regras.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(ListaSuspensa, SemAcentosMantemACaixa)
{
    EXPECT_EQ(SemAcentos(QStringLiteral("Café com pão, AÇAÍ e Ñandú!")), QStringLiteral("Cafe com pao, ACAI e Nandu!"));
    EXPECT_EQ(SemAcentos(QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñ")), QStringLiteral("aaaaaeeeeiiiiooooouuuucn"));
    EXPECT_EQ(ChaveDeBusca(QStringLiteral("café")), QStringLiteral("CAFE"));
}

TEST(ListaSuspensa, FiltroDobraAcentosECaixa)
{
    const QStringList itens{"Café", "Chá", "cafezinho", "CAFÉ", "Suco", "Descafeinado"};
    EXPECT_EQ(FiltrarItens(itens, QStringLiteral("caf")), (QVector<int>{0, 2, 3, 5}));
    EXPECT_EQ(FiltrarItens(itens, QStringLiteral("CHA")), (QVector<int>{1}));
    EXPECT_EQ(FiltrarItens(itens, QString()).size(), 6);
    EXPECT_TRUE(FiltrarItens(itens, QStringLiteral("xyz")).isEmpty());
}

TEST(ListaSuspensa, BuscaDigitadaRecomecaDepoisDeUmSegundo)
{
    quint64 agora = 5000;
    TBuscaDigitadaC b([&] { return agora; });
    bool ciclar = false;
    EXPECT_EQ(b.Acrescentar(QLatin1Char('C'), ciclar, false), QStringLiteral("C"));
    agora += 400;
    EXPECT_EQ(b.Acrescentar(QLatin1Char('A'), ciclar, false), QStringLiteral("CA"));
    agora += 1000;  // exactly 1000 ms: still the same text
    EXPECT_EQ(b.Acrescentar(QLatin1Char('F'), ciclar, false), QStringLiteral("CAF"));
    agora += 1001;
    EXPECT_EQ(b.Acrescentar(QLatin1Char('S'), ciclar, false), QStringLiteral("S"));
    b.Apagar();
    EXPECT_EQ(b.Texto(), QString());
    // the combo's cycling: the same single letter again moves on instead of growing
    EXPECT_EQ(b.Acrescentar(QLatin1Char('m'), ciclar, true), QStringLiteral("m"));
    EXPECT_FALSE(ciclar);
    EXPECT_EQ(b.Acrescentar(QLatin1Char('M'), ciclar, true), QStringLiteral("m"));
    EXPECT_TRUE(ciclar);
    EXPECT_EQ(b.Acrescentar(QLatin1Char('M'), ciclar, false), QStringLiteral("mM"));
    b.Zerar();
    EXPECT_EQ(b.Texto(), QString());
}

TEST(ListaSuspensa, TopoParaCentrar)
{
    // row 40 of 100 at 34 px in a 300 px view: its middle in the view's middle
    EXPECT_EQ(TopoParaCentrar(40, 34, 3400, 300), 40 * 34 - (300 - 34) / 2);
    EXPECT_EQ(TopoParaCentrar(-1, 34, 3400, 300), 0);
    EXPECT_EQ(TopoParaCentrar(1, 34, 3400, 300), 0);               // kept at the top
    EXPECT_EQ(TopoParaCentrar(99, 34, 3400, 300), 3400 - 300);     // kept at the bottom
    EXPECT_EQ(TopoParaCentrar(5, 34, 200, 300), 0);                // all fits
}

TEST(ListaSuspensa, IndicePorPrefixoDaAVolta)
{
    const QStringList itens{"Água", "Batata", "açaí", "Bolo", "Arroz"};
    EXPECT_EQ(IndicePorPrefixo(itens, QStringLiteral("a"), 0), 0);
    EXPECT_EQ(IndicePorPrefixo(itens, QStringLiteral("a"), 1), 2);
    EXPECT_EQ(IndicePorPrefixo(itens, QStringLiteral("a"), 3), 4);
    EXPECT_EQ(IndicePorPrefixo(itens, QStringLiteral("b"), 4), 1);  // wraps
    EXPECT_EQ(IndicePorPrefixo(itens, QStringLiteral("AC"), -3), 2);
    EXPECT_EQ(IndicePorPrefixo(itens, QStringLiteral("z"), 0), -1);
    EXPECT_EQ(IndicePorPrefixo(itens, QString(), 0), -1);
    EXPECT_EQ(IndicePorPrefixo({}, QStringLiteral("a"), 0), -1);
}

TEST(ListaSuspensa, CaixasDasColunas)
{
    const QRect r(10, 0, 300, 34);  // x 10 .. 309
    // name left, seats right: the right one at the right edge, the first takes the rest
    auto c = CaixasDasColunas(r, {80, 20}, {colEsquerda, colDireita}, 14);
    EXPECT_EQ(c[1], QRect(290, 0, 20, 34));
    EXPECT_EQ(c[0], QRect(10, 0, 290 - 14 - 10, 34));
    // three left columns: the last takes the rest; a missing width is 0
    c = CaixasDasColunas(r, {50}, {colEsquerda, colEsquerda, colEsquerda}, 14);
    EXPECT_EQ(c[0], QRect(10, 0, 50, 34));
    EXPECT_EQ(c[1].width(), 0);
    EXPECT_EQ(c[1].left(), 74);
    EXPECT_EQ(c[2], QRect(74, 0, 310 - 74, 34));
    // column 0 right-aligned is never part of the right run
    c = CaixasDasColunas(r, {40, 60}, {colDireita, colDireita}, 14);
    EXPECT_EQ(c[1], QRect(250, 0, 60, 34));
    EXPECT_EQ(c[0], QRect(10, 0, 250 - 14 - 10, 34));
    // nothing left for the stretching column: an empty box
    c = CaixasDasColunas(QRect(0, 0, 50, 20), {10, 60}, {colEsquerda, colDireita}, 14);
    EXPECT_EQ(c[0].width(), 0);
}
