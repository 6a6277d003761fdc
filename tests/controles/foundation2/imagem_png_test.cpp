#include "controles/foundation/imagem_png.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

QImage cheia(int w, int h, QColor cor, QImage::Format f = QImage::Format_ARGB32) {
    QImage img(w, h, f);
    img.fill(cor);
    return img;
}

} // namespace

TEST(PngCacheavel, DesenharCriaUmDerivadoEUmTamanhoQueSomemComOPng) {
    const int d0 = QuantidadeDerivadosPng(), t0 = QuantidadeTamanhosPng();
    QImage alvo(64, 64, QImage::Format_ARGB32_Premultiplied);
    alvo.fill(Qt::white);
    QPainter p(&alvo);
    {
        TPngCacheavelC png(cheia(24, 24, Qt::red));
        DesenharPng(p, &png, QRect(0, 0, 24, 24), {TOpcaoImagemC::oiEsmaecer});
        DesenharPng(p, &png, QRect(30, 30, 32, 32), {TOpcaoImagemC::oiEsmaecer});
        DesenharPng(p, &png, QRect(30, 30, 32, 32), {TOpcaoImagemC::oiEsmaecer}); // cached
        EXPECT_EQ(QuantidadeDerivadosPng(), d0 + 1);
        EXPECT_EQ(QuantidadeTamanhosPng(), t0 + 1);
        // Own size without options: the image itself, nothing cached.
        DesenharPng(p, &png, QRect(0, 0, 24, 24), {});
        DesenharPng(p, &png, QRect(0, 0, 0, 24), {TOpcaoImagemC::oiTonsDeCinza});
        EXPECT_EQ(QuantidadeDerivadosPng(), d0 + 1);
        EXPECT_EQ(QuantidadeTamanhosPng(), t0 + 1);
    }
    p.end();
    EXPECT_EQ(QuantidadeDerivadosPng(), d0);
    EXPECT_EQ(QuantidadeTamanhosPng(), t0);
    // The faded copy was drawn: a pinkish pixel, not pure red.
    EXPECT_EQ(qRed(alvo.pixel(45, 45)), 255);
    EXPECT_GT(qGreen(alvo.pixel(45, 45)), 100);
    EXPECT_EQ(qGreen(alvo.pixel(5, 5)), 0);
}

TEST(PngCacheavel, RetanguloProporcionalNuncaAmplia) {
    TPngCacheavelC largo(cheia(100, 50, Qt::red)), pequeno(cheia(20, 10, Qt::red));
    EXPECT_EQ(RetanguloProporcional(&largo, QRect(0, 0, 40, 40)), QRect(QPoint(0, 10), QPoint(39, 29)));
    EXPECT_EQ(RetanguloProporcional(&pequeno, QRect(0, 0, 40, 40)), QRect(QPoint(10, 15), QPoint(29, 24)));
    EXPECT_EQ(RetanguloProporcional(nullptr, QRect(0, 0, 40, 40)), QRect(0, 0, 40, 40));
}

TEST(PngCacheavel, MiniaturaTemMargensTransparentes) {
    TPngCacheavelC png(cheia(200, 100, Qt::blue, QImage::Format_RGB32));
    auto m = MiniaturaPng(png, 50);
    ASSERT_EQ(m->imagem().size(), QSize(50, 50));
    for (int y : {0, 11, 37, 49})
        EXPECT_EQ(qAlpha(m->imagem().pixel(25, y)), 0) << y;
    for (int y : {12, 25, 36})
        EXPECT_EQ(qAlpha(m->imagem().pixel(25, y)), 255) << y;
    EXPECT_EQ(qBlue(m->imagem().pixel(25, 25)), 255);
}

TEST(PngCacheavel, TonsDeCinzaEOpacidade) {
    TPngImage png(cheia(2, 2, QColor(255, 0, 0)));
    AplicarTonsDeCinza(png, 255);
    EXPECT_EQ(png.imagem().pixel(0, 0), qRgba(76, 76, 76, 255));
    TPngImage igual(cheia(2, 2, QColor(10, 200, 30)));
    AplicarTonsDeCinza(igual, 0);
    EXPECT_EQ(igual.imagem().pixel(1, 1), qRgba(10, 200, 30, 255));
    TPngImage opaco(cheia(2, 2, Qt::green, QImage::Format_RGB32));
    EXPECT_FALSE(opaco.temAlfa());
    AplicarOpacidade(opaco, 127);
    EXPECT_TRUE(opaco.temAlfa());
    EXPECT_EQ(qAlpha(opaco.imagem().pixel(0, 0)), 126);
}

TEST(PngCacheavel, CorChaveViraTransparente) {
    QImage bmp = cheia(4, 4, QColor(0, 255, 0), QImage::Format_RGB32);
    bmp.setPixel(0, 0, qRgb(255, 0, 0));
    auto png = PngDeGrafico(bmp, RGBCor(0, 255, 0));
    EXPECT_EQ(qAlpha(png->imagem().pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(png->imagem().pixel(0, 0)), 255);
    QImage magenta = cheia(2, 2, QColor(255, 0, 255), QImage::Format_RGB32);
    EXPECT_EQ(qAlpha(PngDeGrafico(magenta)->imagem().pixel(0, 0)), 0);
    EXPECT_TRUE(PngDeGrafico(QImage())->vazia());
    EXPECT_THROW(PngDeArquivo("/nao/existe.png"), std::runtime_error);
    // Single-colour key on a PNG: alpha added on demand.
    TPngImage chave(cheia(2, 2, QColor(0, 0, 255), QImage::Format_RGB32));
    chave.definirCorTransparente(RGBCor(0, 0, 255));
    GarantirAlfa(chave);
    EXPECT_EQ(qAlpha(chave.imagem().pixel(0, 0)), 0);
}

TEST(PngCacheavel, RedimensionadoMantemAlfaOuFicaOpaco) {
    QImage meio = cheia(10, 10, Qt::transparent);
    QPainter(&meio).fillRect(0, 0, 5, 10, Qt::red);
    TPngImage comAlfa(meio);
    auto r = PngRedimensionado(comAlfa, 20, 20);
    EXPECT_EQ(r->imagem().size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(r->imagem().pixel(2, 10)), 255);
    EXPECT_EQ(qAlpha(r->imagem().pixel(17, 10)), 0);
    TPngImage opaco(cheia(10, 10, Qt::red, QImage::Format_RGB32));
    EXPECT_FALSE(PngRedimensionado(opaco, 5, 5)->temAlfa());
    EXPECT_TRUE(PngRedimensionado(opaco, 0, 5)->vazia());
}
