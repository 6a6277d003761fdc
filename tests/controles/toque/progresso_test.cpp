/*
 * Checks a progress bar's numbers first and its pixels last. A value is clamped against the
 * maximum, turned into a percentage, formatted as a caption and matched against the alert and
 * error limits to pick a colour. A bar can also be filled with slices, laid side by side and
 * coloured from the palette in order.
 */
#include "controles/grid/progresso.h"
#include "controles/foundation/desenho.h"
#include "controles/retrato_teste.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Progresso, ValuesClampAndCaptionFollowsTheFormat)
{
    // Values outside 0 to the maximum are clamped, so 150 of 100 reads as 100%. A maximum of 0
    // gives 0% and no division by zero. Captions use a point for thousands and a comma for
    // decimals, and 1234.5 / 2000 gives 61.725.
    struct Caso {
        double valor, maximo;
        TFormatoProgressoC formato;
        const char* texto;
        double percentual;
    } casos[] = {
        {50, 100, fpPercentual, "50%", 50},
        {150, 100, fpPercentual, "100%", 100},
        {-10, 100, fpPercentual, "0%", 0},
        {3, 4, fpValorDeMaximo, "3/4", 75},
        {1234.5, 2000, fpValorDeMaximo, "1.234,5/2.000", 61.725},
        {5, 0, fpPercentual, "0%", 0},
    };
    for (const Caso& c : casos) {
        TProgressoC p;
        p.SetMaximo(c.maximo);
        p.SetValor(c.valor);
        p.SetFormato(c.formato);
        EXPECT_EQ(p.TextoEfetivo(), QString::fromUtf8(c.texto)) << c.valor;
        EXPECT_DOUBLE_EQ(p.Percentual(), c.percentual) << c.valor;
    }
}

TEST(Progresso, BandsRoundHalfToEvenAgainstTheLimits)
{
    // The percentage is rounded first and then compared with the limits. Halves go to the even
    // neighbour: 79.5 becomes 80 and reaches the alert, 94.5 becomes 94 and misses the error limit
    // of 95, and 80.5 becomes 80 and stays below 81. A limit of 0 is switched off, so 99 remains
    // normal.
    const struct {
        double pct;
        int alerta, erro;
        TFaixaProgressoC faixa;
    } casos[] = {{79.4, 80, 95, fxNormal}, {80, 80, 95, fxAlerta},  {79.5, 80, 95, fxAlerta},
                 {94.5, 80, 95, fxAlerta}, {95, 80, 95, fxErro},    {99, 0, 0, fxNormal},
                 {80.5, 81, 0, fxNormal}};
    for (const auto& c : casos) EXPECT_EQ(TProgressoC::FaixaDe(c.pct, c.alerta, c.erro), c.faixa) << c.pct;
    TProgressoC p;
    p.SetLimiteAlerta(80);
    // A limit above 100 is cut to 100, so the value of 85 set next passes the alert limit but not
    // this one.
    p.SetLimiteErro(150);
    EXPECT_EQ(p.LimiteErro(), 100);
    p.SetValor(85);
    EXPECT_EQ(p.CorEfetiva(), Paleta.Alerta);
}

TEST(Progresso, SlicesTouchAndTakeThePaletteInTurn)
{
    TProgressoC p;
    p.resize(200, 12);
    // Against a maximum of 100 on 200 pixels, the slices are 60, 40 and 20 pixels wide and end at
    // 60, 100 and 120.
    p.Acrescentar(30);
    p.Acrescentar(20);
    p.Acrescentar(10);
    const QRect a = p.RetanguloDaFatia(0), b = p.RetanguloDaFatia(1), c = p.RetanguloDaFatia(2);
    EXPECT_EQ(a.left(), 0);
    EXPECT_EQ(b.left(), a.right() + 1);
    EXPECT_EQ(c.left(), b.right() + 1);
    EXPECT_EQ(c.right() + 1, 120); // 60 % of 200
    EXPECT_EQ(p.CorDaFatia(0), Paleta.Acento);
    EXPECT_EQ(p.CorDaFatia(1), Paleta.Sucesso);
    EXPECT_EQ(p.CorDaFatia(2), Paleta.Alerta);
    // An index past the last slice gives an empty rectangle.
    EXPECT_TRUE(p.RetanguloDaFatia(3).isEmpty());
    // Four more slices make seven, and index 6 comes round to the first colour again. The total is
    // 30 + 20 + 10 + 4 = 64.
    for (int i = 0; i < 4; ++i) p.Acrescentar(1);
    EXPECT_EQ(p.CorDaFatia(6), Paleta.Acento);
    EXPECT_DOUBLE_EQ(p.ValorEfetivo(), 64);
}

TEST(Progresso, PaintsFillCaptionAndSlices)
{
    QWidget tela;
    tela.resize(260, 110);
    tela.setStyleSheet(QStringLiteral("background: white"));
    TProgressoC meio(&tela), erro(&tela), minimo(&tela), fatias(&tela);
    meio.setGeometry(10, 10, 240, 14);
    meio.SetMostrarTexto(true);
    meio.SetValor(50);
    erro.setGeometry(10, 34, 240, 14);
    erro.SetMostrarTexto(true);
    erro.SetLimiteAlerta(80);
    erro.SetLimiteErro(95);
    erro.SetValor(97);
    minimo.setGeometry(10, 58, 240, 10);
    // One percent of 240 is about 2 pixels, which would not reach the point sampled 5 pixels in
    // without a minimum fill width.
    minimo.SetValor(1);
    fatias.setGeometry(10, 80, 240, 12);
    fatias.Acrescentar(30);
    fatias.Acrescentar(20);
    fatias.Acrescentar(10);
    tela.show();
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("progresso"));
    // The track is relative to its bar, so it is moved to window coordinates. At 50 percent, a
    // quarter of the way along is filled and three quarters is not.
    const QRect t = meio.Trilho().translated(meio.pos());
    EXPECT_EQ(img.pixelColor(t.left() + t.width() / 4, t.center().y()), ParaQColor(Paleta.Acento));
    EXPECT_NE(img.pixelColor(t.left() + 3 * t.width() / 4, t.center().y()), ParaQColor(Paleta.Acento));
    const QRect te = erro.Trilho().translated(erro.pos());
    EXPECT_EQ(img.pixelColor(te.center()), ParaQColor(Paleta.Erro));
    // A tiny value still shows a fill as wide as the rounded ends.
    EXPECT_EQ(img.pixelColor(minimo.x() + 5, minimo.y() + 5), ParaQColor(Paleta.Acento));
    // The second slice runs from 30 to 50 percent of the bar, so its centre must show the second
    // palette colour.
    const QRect f1 = fatias.RetanguloDaFatia(1).translated(fatias.pos());
    EXPECT_EQ(img.pixelColor(f1.center()), ParaQColor(Paleta.Sucesso));
}
