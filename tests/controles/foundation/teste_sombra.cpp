/*
 * Checks the shadow helpers against known numbers, from elevation levels down to painted pixels. A
 * level or a set of CSS-style values gives a TSombraCssC, whose offset, blur, spread and opacity
 * then decide the margins and the rendered image. Rendered images stay in a cache between calls,
 * so the cache test that counts entries empties it first and again at the end.
 */
#include "controles/foundation/paleta.h"
#include "controles/foundation/sombra.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Elevacao, TabelaAreaSemSombraEMargens)
{
    EXPECT_EQ(AlcanceSombra(0), 0);
    EXPECT_EQ(AlcanceSombra(4), 12);
    EXPECT_EQ(DeslocamentoSombra(3), 5);
    const QRect r(0, 0, 100, 50);
    EXPECT_EQ(AreaSemSombra(r, 0), r);
    // Level 2 takes 5 from the left and the right, 2 from the top and 8 from the bottom: 100 − 10
    // = 90 and 50 − 10 = 40.
    EXPECT_EQ(AreaSemSombra(r, 2), QRect(5, 2, 90, 40));
    // Too narrow for the reach plus 8: the width is kept; likewise the height.
    EXPECT_EQ(AreaSemSombra(QRect(0, 0, 16, 50), 2), QRect(0, 2, 16, 40));
    EXPECT_EQ(AreaSemSombra(QRect(0, 0, 100, 17), 2), QRect(5, 0, 90, 17));

    EXPECT_EQ(MargensDaSombra(SombraCss(0, 2, 4, 1, clBlack, 0)), QMargins());
    // Half the blur is 2, so the pad is 3 × 2 + 1 = 7, and the spread of 1 makes it 8. The Y
    // offset of 2 moves it down: 8 − 2 = 6 above, 8 + 2 = 10 below.
    EXPECT_EQ(MargensDaSombra(SombraCss(0, 2, 4, 1, clBlack, 0.5f)), QMargins(8, 6, 8, 10));
}

TEST(Elevacao, NivelUmNaEscalaUm)
{
    const TSombraCssC s = SombraDaElevacao(1, clBlack);
    EXPECT_EQ(s.DeslocX, 0);
    EXPECT_EQ(s.DeslocY, 2);
    EXPECT_EQ(s.Desfoque, 2);
    EXPECT_EQ(s.Espalhe, 0);
    EXPECT_NEAR(s.Opacidade, 0.1389, 0.002);
    EXPECT_EQ(SombraDaElevacao(0, clBlack).Opacidade, 0);
}

TEST(Cobertura, BordaDuraDesfoqueEGaussiana)
{
    EXPECT_NEAR(ErfAprox(0), 0, 1e-6);
    EXPECT_NEAR(ErfAprox(1), 0.8427, 1e-4);
    EXPECT_NEAR(ErfAprox(-1), -0.8427, 1e-4);
    EXPECT_EQ(CaudaGaussiana(-1, 0), 1);
    EXPECT_EQ(CaudaGaussiana(1, 0), 0);
    EXPECT_EQ(CaudaGaussiana(0, 0), 0.5);
    // Hard edge: 0 or 1.
    EXPECT_EQ(CoberturaSombra(50, 20, 0, 0, 100, 40, 8, 0), 1);
    EXPECT_EQ(CoberturaSombra(101, 20, 0, 0, 100, 40, 8, 0), 0);
    EXPECT_EQ(CoberturaSombra(0.5, 0.5, 0, 0, 100, 40, 8, 0), 0);  // cut corner
    // Blurred: full inside, half on a straight edge, fading outside.
    EXPECT_NEAR(CoberturaSombra(50, 20, 0, 0, 100, 40, 8, 2), 1, 0.01);
    EXPECT_NEAR(CoberturaSombra(100, 20, 0, 0, 100, 40, 8, 2), 0.5, 0.02);
    // 4 pixels out is two deviations of 2, where a Gaussian tail is about 0.023.
    EXPECT_LT(CoberturaSombra(104, 20, 0, 0, 100, 40, 8, 2), 0.05);
    EXPECT_EQ(CoberturaSombra(0, 0, 0, 0, 0, 40, 8, 2), 0);
}

TEST(CacheSombras, DezesseteChavesDescartamAPrimeira)
{
    LimparCacheSombras();
    const TSombraCssC s = SombraCss(0, 2, 4, 0, clBlack, 0.3f);
    QPoint d;
    const qint64 primeira = ImagemDaSombra(10, 10, 2, s, &d).cacheKey();
    EXPECT_EQ(d, QPoint(-7, -5));  // pad = ceil(3 × 2) + 1
    EXPECT_EQ(ImagemDaSombra(10, 10, 2, s, &d).cacheKey(), primeira);
    // Widths 11 to 26 add 16 keys to the first one. The cache holds 16, so the first image is
    // dropped, and asking for it again builds another with a new cacheKey.
    for (int i = 1; i <= 16; ++i) ImagemDaSombra(10 + i, 10, 2, s, &d);
    EXPECT_EQ(EntradasCacheSombras(), 16);
    EXPECT_NE(ImagemDaSombra(10, 10, 2, s, &d).cacheKey(), primeira);
    EXPECT_TRUE(ImagemDaSombra(10, 10, 2, SombraCss(0, 2, 4, 0, clDefault, 0.3f), &d).isNull());
    EXPECT_TRUE(ImagemDaSombra(10, 10, 2, SombraCss(0, 2, 4, 0, clBlack, 0.0004f), &d).isNull());
    LimparCacheSombras();
    EXPECT_EQ(EntradasCacheSombras(), 0);
}

TEST(CacheSombras, DesfoqueZeroDaBordaDuraESemPixelSobOCorpo)
{
    QPoint d;
    // Image coordinates are element coordinates minus d. The hard shadow covers rows 4 to 23 and
    // the body rows 0 to 19, so row 22 shows shadow while row 10 is cut out.
    const QImage img = ImagemDaSombra(40, 20, 0, SombraCss(0, 4, 0, 0, clBlack, 1.0f), &d);
    ASSERT_FALSE(img.isNull());
    // Below the element the offset shadow is solid; under the body nothing.
    EXPECT_EQ(qAlpha(img.pixel(20 - d.x(), 22 - d.y())), 255);
    EXPECT_EQ(qAlpha(img.pixel(20 - d.x(), 10 - d.y())), 0);
}

TEST(Sombras, DesenhadasNaTelaEComposicaoDeJanela)
{
    QImage tela(80, 80, QImage::Format_ARGB32_Premultiplied);
    tela.fill(Qt::white);
    QPainter p(&tela);
    DesenharSombraElevacao(p, QRect(20, 20, 40, 30), 6, 3, clBlack);
    DesenharSombra(p, QRect(20, 20, 40, 30), 6, SombraCss(0, 0, 0, 0, clDefault, 1));
    p.end();
    EXPECT_LT(qGray(tela.pixel(40, 52)), 255);  // below the element
    EXPECT_EQ(tela.pixel(40, 35) & 0xFFFFFF, 0xFFFFFFu);  // nothing under the body

    QImage destino(60, 60, QImage::Format_ARGB32_Premultiplied);
    QImage conteudo(40, 40, QImage::Format_ARGB32);
    // ARGB32 without premultiplication keeps the red even at alpha 0, so the opaque red expected
    // at (30, 30) shows that the content's alpha is not used.
    conteudo.fill(qRgba(255, 0, 0, 0));
    ASSERT_TRUE(ComporJanelaComSombra(destino, conteudo, QRect(10, 10, 40, 40), 8,
                                      SombraDaElevacao(3, clBlack)));
    EXPECT_EQ(destino.pixel(30, 30), qRgba(255, 0, 0, 255));
    EXPECT_GT(qAlpha(destino.pixel(30, 53)), 0);
    // destino was not filled beforehand, so this also needs the composition to clear the pixels
    // the shadow does not reach.
    EXPECT_EQ(qAlpha(destino.pixel(0, 0)), 0);
    EXPECT_FALSE(ComporJanelaComSombra(destino, QImage(), QRect(0, 0, 5, 5), 2, {}));
}

TEST(SombraC, PrendeValoresAvisaEEscala)
{
    TSombraC s;
    int mudancas = 0;
    s.OnChange = [&] { ++mudancas; };
    s.setOpacidade(150);
    s.setDesfoque(-4);
    s.setDeslocY(-2);
    s.setDeslocX(4);
    s.setDeslocX(4);
    EXPECT_EQ(s.Opacidade(), 100);
    EXPECT_EQ(s.Desfoque(), 0);
    EXPECT_EQ(mudancas, 3);  // blur was already 0; the second DeslocX is no change
    s.Escalar(3, 2);
    EXPECT_EQ(s.DeslocY(), -2);
    EXPECT_EQ(s.DeslocX(), 6);
    EXPECT_EQ(s.Opacidade(), 100);
    s.setOpacidade(0);
    EXPECT_FALSE(s.Ativa());
    s.setOpacidade(40);
    const TSombraCssC css = s.Css(Paleta.Texto);
    EXPECT_EQ(css.Cor, Paleta.Texto);
    // The setter takes a percentage and the CSS values hold a fraction: 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(css.Opacidade, 0.4f);
    TSombraC outra;
    outra.Assign(s);
    EXPECT_EQ(outra.DeslocX(), 6);
}
