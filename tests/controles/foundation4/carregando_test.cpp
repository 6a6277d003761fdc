#include "controles/foundation/carregando.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/vazio.h"
#include "controles/foundation/paleta.h"

#include "controles/retrato_teste.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

MESALTO_AMBIENTE_TELA;

namespace {
QImage tela(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}
} // namespace

TEST(SpinnerGiro, DiametroEOrbitaSeguemALargura)
{
    struct Caso {
        int largura, diametro, raio;
    };
    for (auto c : {Caso{16, 3, 6}, Caso{48, 6, 20}, Caso{24, 3, 10}, Caso{4, 3, 2}}) {
        const TGeometriaGiroC g = GeometriaSpinnerGiro(c.largura);
        EXPECT_EQ(g.Diametro, c.diametro) << c.largura;
        EXPECT_EQ(g.Raio, c.raio) << c.largura;
    }
}

TEST(SpinnerGiro, MenosDeTresPontosDesenhaTresNaOrbita)
{
    const QRect area(0, 0, 48, 48);
    const QVector<QPoint> p = PontosSpinnerGiro(area, 2);
    ASSERT_EQ(p.size(), 3);
    // dot 0 at angle 0: centre (24 + 20, 24), box top-left minus 6 div 2
    EXPECT_EQ(p[0], QPoint(44 - 3, 24 - 3));
    // the dot at the phase's angle has the accent, the one just after it has faded most
    EXPECT_EQ(CorPontoSpinnerGiro(0, 3, 0.0, clRed, clWhite), clRed);
    const TColor atras = CorPontoSpinnerGiro(1, 3, 0.0, clRed, clWhite);
    EXPECT_EQ(Vermelho(atras), 255);
    EXPECT_GT(VerdeDe(atras), 150);

    QImage img = tela(48, 48);
    {
        QPainter pt(&img);
        DesenharSpinnerGiro(pt, area, 0.0, clRed, clWhite, 2);
    }
    // the accent dot is painted red at its centre
    EXPECT_EQ(img.pixelColor(44, 24), QColor(Qt::red));
}

TEST(SpinnerAnel, ArcoComecaEmMenos135EAndaComAFase)
{
    EXPECT_DOUBLE_EQ(InicioArcoSpinnerAnel(0), -135);
    EXPECT_DOUBLE_EQ(InicioArcoSpinnerAnel(0.5), 45);

    QImage pequena = tela(5, 5);
    {
        QPainter pt(&pequena);
        DesenharSpinnerAnel(pt, QRect(0, 0, 5, 5), 0, clRed, clBlack);
    }
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(pequena.pixelColor(x, y), QColor(Qt::white));

    // At phase 0.5 the arc runs clockwise from 45° to 225°: the bottom of the ring
    // is accent, the top is track.
    QImage img = tela(60, 60);
    {
        QPainter pt(&img);
        DesenharSpinnerAnel(pt, QRect(0, 0, 60, 60), 0.5, clRed, clBlue);
    }
    const QColor baixo = img.pixelColor(30, 57);
    const QColor cima = img.pixelColor(30, 3);
    EXPECT_GT(baixo.red(), 200);
    EXPECT_LT(baixo.blue(), 60);
    EXPECT_GT(cima.blue(), 200);
    EXPECT_LT(cima.red(), 60);
    mesalto::teste::SalvarRetrato(img, QStringLiteral("spinner_anel"));
}

TEST(SpinnerPontos, PulsamUmTercoDePeriodoAfastados)
{
    // phase 0, first dot: 0.35 + 0.65 × (sin 0 + 1) / 2 = 67.5 % of the way to Cor
    const TColor c0 = CorPontoSpinnerPontos(0, 0.0, RGBCor(200, 0, 0), RGBCor(0, 0, 0));
    EXPECT_EQ(Vermelho(c0), ArredondarPar(200 * 0.675));
    // dot 1 at phase 1/3 equals dot 0 at phase 0
    EXPECT_EQ(CorPontoSpinnerPontos(1, 1.0 / 3, RGBCor(200, 0, 0), 0), c0);
    const QVector<QRect> r = RetangulosSpinnerPontos(QRect(0, 0, 60, 20));
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].width(), 10);
    EXPECT_EQ(r[1].left() - r[0].left(), 15);      // D + D div 2
    EXPECT_EQ(r[0].left(), 30 - (2 * 5 + 30) / 2); // group centred
    EXPECT_EQ(r[0].top(), 10 - 5);
}

TEST(Vazio, SemSubtituloDesenhaSoIlustracaoETitulo)
{
    QImage com = tela(240, 140), sem = tela(240, 140);
    {
        QPainter a(&com), b(&sem);
        DesenharVazio(a, com.rect(), QStringLiteral("Nenhum item"), QStringLiteral("Abra uma mesa"));
        DesenharVazio(b, sem.rect(), QStringLiteral("Nenhum item"), QString());
    }
    mesalto::teste::SalvarRetrato(com, QStringLiteral("vazio"));
    // the subtitle band (from centre + 30 to centre + 48) is blank without a subtitle
    auto tinta = [](const QImage& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white)) ++n;
        return n;
    };
    const int cy = 70;
    EXPECT_GT(tinta(com, cy + 30, cy + 48), 20);
    EXPECT_EQ(tinta(sem, cy + 30, cy + 48), 0);
    // title and illustration are there in both
    EXPECT_GT(tinta(sem, cy + 10, cy + 30), 20);
    EXPECT_GT(tinta(sem, cy - 36, cy), 20);
    // illustration in the palette's border colour
    EXPECT_EQ(DeQColor(sem.pixelColor(120 - 18 - 6, cy - 18)), Paleta.Borda);
}
