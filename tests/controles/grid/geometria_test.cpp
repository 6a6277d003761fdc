// The grid's geometry as plain code: row heights, rows in view, width
// filling and shrinking, fixed columns and skeleton bars.
#include "controles/grid/grid_geometria.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(GeometriaGrid, AlturaDaLinhaAutomaticaEMinima)
{
    EXPECT_EQ(CalcularAlturaLinha(false, false, 1, 16, 0), 40);
    EXPECT_EQ(CalcularAlturaLinha(false, true, 1, 16, 0), 46);
    EXPECT_EQ(CalcularAlturaLinha(true, false, 1, 16, 0), 28);
    EXPECT_EQ(CalcularAlturaLinha(false, false, 3, 16, 0), 58);  // 3 × 16 + 10
    EXPECT_EQ(CalcularAlturaLinha(false, false, 2, 16, 0), 42);
    EXPECT_EQ(CalcularAlturaLinha(false, false, 1, 16, 10), 22);  // the text always fits
    EXPECT_EQ(CalcularAlturaLinha(false, true, 1, 16, 10), 38);
    EXPECT_EQ(CalcularAlturaLinha(false, false, 1, 16, 50), 50);
}

TEST(GeometriaGrid, UltimaLinhaParcialSoComRegistro)
{
    EXPECT_EQ(LinhasDaVista(200, 40, 0, 100), 5);
    EXPECT_EQ(LinhasDaVista(210, 40, 0, 100), 6);  // partial row shows the next record
    EXPECT_EQ(LinhasDaVista(210, 40, 0, 5), 5);    // none left for it
    EXPECT_EQ(LinhasDaVista(210, 40, 95, 100), 5);
    EXPECT_EQ(LinhasDaVista(0, 40, 0, 100), 0);
}

TEST(GeometriaGrid, PreencherLarguraPorProporcaoComOUltimoComOResto)
{
    EXPECT_EQ(LargurasPreenchidas({100, 300}, {true, true}, 441), (QVector<int>{110, 331}));
    EXPECT_EQ(LargurasPreenchidas({50, 100, 300}, {false, true, true}, 491), (QVector<int>{50, 110, 331}));
    EXPECT_EQ(LargurasPreenchidas({100, 100}, {false, false}, 301), (QVector<int>{150, 151}));
    EXPECT_EQ(LargurasPreenchidas({100, 100}, {false, false}, 150), (QVector<int>{100, 100}));  // overflow: unchanged
    EXPECT_EQ(LargurasPreenchidas({0, 0}, {false, false}, 150), (QVector<int>{0, 0}));
}

TEST(GeometriaGrid, EncolherNuncaAbaixoDoMinimo)
{
    // 300 + 300 into 400: both lose 100
    EXPECT_EQ(LargurasEncolhidas({300, 300}, {50, 50}, 400), (QVector<int>{200, 200}));
    // a column stops at its minimum, the other gives the rest
    EXPECT_EQ(LargurasEncolhidas({100, 400}, {90, 50}, 300), (QVector<int>{90, 210}));
    // all at their minimum: the grid scrolls
    EXPECT_EQ(LargurasEncolhidas({100, 100}, {80, 80}, 100), (QVector<int>{80, 80}));
    const QVector<int> r = LargurasEncolhidas({123, 457, 89}, {40, 40, 40}, 500);
    EXPECT_EQ(r[0] + r[1] + r[2], 500);
}

TEST(GeometriaGrid, ColunasFixas)
{
    struct Caso {
        QVector<bool> visiveis;
        int fixas, esperado;
    };
    const Caso casos[] = {
        {{true, true, true, true}, 2, 2},
        {{false, true, true, true}, 2, 3},   // a hidden first column is fixed too
        {{true, true}, 3, 0},                // more than there are: none
        {{true, true, true}, 3, 2},          // all: the last still scrolls
        {{true, true, true}, 0, 0},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(QuantasColunasFixas(k.visiveis, k.fixas), k.esperado) << k.fixas;
}

TEST(GeometriaGrid, BarrasDoEsqueleto)
{
    // columns 200, 100, 50 → spans 184, 84, 34
    EXPECT_EQ(ComprimentoBarraEsqueleto(184, 0, 0), 83);
    EXPECT_EQ(ComprimentoBarraEsqueleto(84, 0, 1), 68);
    EXPECT_EQ(ComprimentoBarraEsqueleto(34, 0, 2), 19);
    EXPECT_EQ(ComprimentoBarraEsqueleto(184, 1, 0), 127);  // 0.69
    EXPECT_EQ(ComprimentoBarraEsqueleto(84, 1, 1), 38);    // 0.45
    EXPECT_EQ(ComprimentoBarraEsqueleto(34, 1, 2), 28);    // 0.81
    EXPECT_EQ(ComprimentoBarraEsqueleto(11, 0, 0), 0);
}
