/*
 * Checks the drawing helpers both by computed values (mixed colours, corner radii, SVG path boxes)
 * and by pixels read back after painting. Canvas tests start from a white image, draw through a
 * painter, end it, then probe single pixels or count those that are no longer white. Probe points
 * lie well inside or well outside the expected shape, so soft edges do not decide a result. The
 * last two tests also cover callbacks: when the caller's painter function runs, and that a nested
 * call is refused.
 */
#include "controles/foundation/desenho.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {
QImage tela(int w = 60, int h = 60)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

// Alpha is masked off, so a pixel counts only when its red, green or blue has left pure white;
// white paint would go uncounted.
int pintados(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}
} // namespace

TEST(Cores, MisturaArgbESistema)
{
    EXPECT_EQ(MisturarCores(RGBCor(0, 0, 0), RGBCor(255, 255, 255), 0.5), RGBCor(128, 128, 128));
    EXPECT_EQ(MisturarCores(RGBCor(10, 20, 30), RGBCor(20, 40, 60), 0.25), RGBCor(12, 25, 38));
    // Outside (0, 1) the colours come back unresolved.
    EXPECT_EQ(MisturarCores(clBtnFace, clBlack, 0), clBtnFace);
    EXPECT_EQ(MisturarCores(clBlack, clBtnFace, 1.5), clBtnFace);
    EXPECT_EQ(CorParaArgb(clNone, 255), 0u);
    // TColor holds blue in its high byte (0x00BBGGRR) and the result is AARRGGBB, so 52 and 1F
    // change places. The channels are not premultiplied by the 0x80 alpha.
    EXPECT_EQ(CorParaArgb(0x0052351F, 0x80), 0x801F3552u);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
}

TEST(FormaArredondada, RaioNuncaPassaDaMetadeDoMenorLado)
{
    // The radius is held between 0 and half the shorter side: for 100 x 40, 50 drops to 20 and -3
    // rises to 0.
    struct Caso {
        double w, h, r, esperado;
    } casos[] = {{100, 40, 8, 8}, {100, 40, 50, 20}, {30, 30, 100, 15}, {100, 40, -3, 0}, {0, 40, 5, 0}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(RaioEfetivo(c.w, c.h, c.r), c.esperado);
}

TEST(CaminhoSvg, ComandosAbsolutosRelativosENumerosColados)
{
    // Numbers may touch: a minus or a second dot starts a new one, so "1.5.5" reads as 1.5 and
    // 0.5. Extra pairs after M are lines. Boxes fit the curve, not its control points: the cubic
    // with controls at y 10 peaks at 7.5, and T mirrors the previous control, dipping to -5.
    struct Caso {
        const char* d;
        bool valido;
        QRectF caixa;
    } casos[] = {
        {"M5 12.5l4.5 4.5L19 7.5", true, QRectF(5, 7.5, 14, 9.5)},
        {"M0 0H10V10H0Z", true, QRectF(0, 0, 10, 10)},
        {"M1-1h2v2", true, QRectF(1, -1, 2, 2)},
        {"M0 0 10 0 10 10", true, QRectF(0, 0, 10, 10)},
        {"m2 2l1.5.5", true, QRectF(2, 2, 1.5, 0.5)},
        {"M0 0C0 10 10 10 10 0", true, QRectF(0, 0, 10, 7.5)},
        {"M0 5a5 5 0 1 0 10 0a5 5 0 1 0-10 0", true, QRectF(0, 0, 10, 10)},
        {"M0 0Q5 10 10 0T20 0", true, QRectF(0, -5, 20, 10)},
        {"", false, {}},
        {"M0", false, {}},
        {"L 1 2 ?", false, {}},
    };
    for (const auto& c : casos) {
        const auto p = CaminhoSvg(QString::fromLatin1(c.d));
        // Must be an ASSERT: on a mismatch the test stops here, before an empty optional is
        // dereferenced below.
        ASSERT_EQ(p.has_value(), c.valido) << c.d;
        if (!c.valido) continue;
        const QRectF b = p->boundingRect();
        EXPECT_NEAR(b.left(), c.caixa.left(), 0.05) << c.d;
        EXPECT_NEAR(b.top(), c.caixa.top(), 0.05) << c.d;
        EXPECT_NEAR(b.width(), c.caixa.width(), 0.05) << c.d;
        EXPECT_NEAR(b.height(), c.caixa.height(), 0.05) << c.d;
    }
}

TEST(Primitivas, CoresNoneEGeometriaVaziaNaoDesenham)
{
    // All the calls share one canvas, so the single count of 0 at the end holds for the whole
    // group.
    QImage img = tela();
    QPainter p(&img);
    DesenharRetanguloArredondado(p, QRect(5, 5, 40, 40), 8, clNone, clNone, 1);
    DesenharRetanguloArredondado(p, QRect(5, 5, 0, 40), 8, clBlack, clBlack, 1);
    DesenharFatia(p, 30, 30, 20, 0, 0, clBlack);
    DesenharLinhaHorizontal(p, 0, 50, 10, clBlack, 0);
    DesenharPolilinha(p, {QPoint(1, 1)}, clBlack, 2);
    PreencherPoligono(p, {QPoint(1, 1), QPoint(5, 5)}, clBlack);
    DesenharCaminhoSvg(p, QStringLiteral("M0 0L10 10"), 0, 0, 24, clBlack, 0, 24);
    p.end();
    EXPECT_EQ(pintados(img), 0);
}

TEST(Primitivas, BordaSozinhaFundoSozinhoEFormas)
{
    {
        QImage img = tela();
        QPainter p(&img);
        // Fill comes before border in the arguments. A 2-pixel ring around a 40-pixel square
        // covers far more than 100 pixels, while the centre must stay white.
        DesenharRetanguloArredondado(p, QRect(5, 5, 40, 40), 8, clNone, clBlack, 2);
        p.end();
        EXPECT_GT(pintados(img), 100);
        EXPECT_EQ(img.pixel(25, 25) & 0xFFFFFF, 0xFFFFFFu);  // no fill
    }
    {
        QImage img = tela();
        QPainter p(&img);
        // Radius 100 is limited to 20, half the side. Pixel (6, 6) is about 27 from the centre
        // (25, 25), hence outside the circle.
        DesenharRetanguloArredondado(p, QRect(5, 5, 40, 40), 100, clBlack, clNone, 1);
        p.end();
        EXPECT_EQ(img.pixel(25, 25) & 0xFFFFFF, 0u);
        EXPECT_EQ(img.pixel(6, 6) & 0xFFFFFF, 0xFFFFFFu);  // a circle: the corner stays empty
    }
    {
        QImage img = tela();
        QPainter p(&img);
        // A full turn in the negative direction must give the whole disc, not an empty slice; the
        // probes are 15 above and 15 below the centre, within radius 20.
        DesenharFatia(p, 30, 30, 20, 0, -360, clBlack);
        p.end();
        EXPECT_EQ(img.pixel(30, 15) & 0xFFFFFF, 0u);
        EXPECT_EQ(img.pixel(30, 45) & 0xFFFFFF, 0u);
    }
    {
        QImage img = tela();
        QPainter p(&img);
        DesenharFatia(p, 30, 30, 20, 0, 90, clBlack);  // clockwise from +x: lower right
        p.end();
        EXPECT_EQ(img.pixel(40, 40) & 0xFFFFFF, 0u);
        EXPECT_EQ(img.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    }
    {
        QImage img = tela();
        QPainter p(&img);
        DesenharMarcaCheck(p, QRect(10, 10, 28, 20), clBlack, 2);
        DesenharBordaTracejada(p, QRect(2, 2, 56, 56), 4, clBlack, 1.2);
        DesenharBordaArredondada(p, QRect(4, 4, 52, 52), 4, clBlack, 2, true);
        DesenharEsmaecimentoVertical(p, QRect(0, 0, 60, 10), clBlack, 255, 0);
        PreencherRetanguloDegrade(p, QRect(0, 50, 60, 10), 3, clBlack, clBlue, QRect(0, 50, 60, 10));
        p.end();
        EXPECT_GT(pintados(img), 300);
    }
}

TEST(Ponte, AreaForaDaTelaNaoChamaOPintor)
{
    QImage img = tela();
    QPainter p(&img);
    bool chamado = false;
    EXPECT_FALSE(DesenharComSkia(p, QRect(200, 200, 10, 10), 1, [&](QPainter&) { chamado = true; }));
    EXPECT_FALSE(chamado);
    // Only 10 x 10 pixels of this area overlap the canvas, yet that is enough to run the callback.
    // The flag is still false from the refused call, so true can only come from this one.
    EXPECT_TRUE(DesenharComSkia(p, QRect(50, 50, 20, 20), 1, [&](QPainter&) { chamado = true; }));
    EXPECT_TRUE(chamado);
}

TEST(ImagemArredondada, ReentradaRecusadaECantosCortados)
{
    QImage img = tela();
    QPainter p(&img);
    // Starts as true so that only the nested call's result can make it false. The outer callback
    // paints nothing itself, so the black centre checked below comes from the clBlack argument.
    bool interna = true;
    EXPECT_TRUE(DesenharImagemArredondada(p, QRect(10, 10, 40, 40), 20, clBlack,
                                          [&](QPainter& q) {
                                              interna = DesenharImagemArredondada(
                                                  q, QRect(0, 0, 5, 5), 2, clBlack, nullptr);
                                          }));
    p.end();
    EXPECT_FALSE(interna);
    EXPECT_EQ(img.pixel(30, 30) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(11, 11) & 0xFFFFFF, 0xFFFFFFu);

    QImage origem(20, 20, QImage::Format_ARGB32);
    // Red with alpha 0: the non-premultiplied format keeps the colour although the pixel is fully
    // transparent.
    origem.fill(qRgba(255, 0, 0, 0));
    const QImage r = ArredondarPixels(origem, 10);
    EXPECT_EQ(qAlpha(r.pixel(10, 10)), 255);  // alpha forced opaque
    EXPECT_EQ(qAlpha(r.pixel(0, 0)), 0);
    EXPECT_TRUE(ArredondarPixels(QImage(), 3).isNull());
}
