#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

int pixelsPintados(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                ++n;
    return n;
}

} // namespace

TEST(Icones, NomeComOuSemPrefixoEspacosOuMaiusculas) {
    for (const char* n : {"icLupa", "Lupa", "  lupa  ", "ICLUPA", "lUpA"})
        EXPECT_EQ(IconeDoNome(n), icLupa) << n;
    for (const char* n : {"", "   ", "icInexistente", "ic"})
        EXPECT_EQ(IconeDoNome(n), icNenhum) << n;
    EXPECT_EQ(IconeDoNome("estrela"), icEstrela);
    EXPECT_EQ(IconeDoNome("icAdicionar"), TIconeC(1));
    EXPECT_EQ(int(icEstrela), QuantidadeIcones);
}

TEST(Icones, CaminhosDaTabela) {
    EXPECT_EQ(CaminhoDoIcone(icAdicionar), "M12 5v14M5 12h14");
    EXPECT_EQ(CaminhoDoIcone(icX), "M6.5 6.5l11 11M17.5 6.5l-11 11");
    EXPECT_TRUE(CaminhoDoIcone(icCamera).isEmpty());
    EXPECT_TRUE(CaminhoDoIcone(icNenhum).isEmpty());
    for (int i = 1; i <= QuantidadeIcones; ++i)
        if (TIconeC(i) != icCamera) {
            EXPECT_TRUE(CaminhoDoIcone(TIconeC(i)).startsWith('M')) << NomeDoIcone(TIconeC(i)).toStdString();
        }
}

TEST(Icones, MedidasETracoMinimo) {
    EXPECT_EQ(LadoDoIcone(1.0), 12);
    EXPECT_DOUBLE_EQ(CaixaDoIcone(1.0), 14.4);
    EXPECT_NEAR(EscalaDoLado(14.4), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(EscalaDoLado(0), 0.1);
    // 2 units would be 1.2 px; the 1.3 px minimum wins (31.2 / 14.4 units).
    EXPECT_NEAR(TracoDoIcone(icLupa, 14.4), 31.2 / 14.4, 1e-12);
    EXPECT_DOUBLE_EQ(TracoDoIcone(icLupa, 42), 1.5);
    EXPECT_DOUBLE_EQ(TracoDoIcone(icLupa, 24), std::max(2.0 - 2 * 0.05, 31.2 / 24));
    EXPECT_NEAR(TracoDoIcone(icReticencias, 42), 1.5 * 1.6, 1e-12);
    EXPECT_NEAR(TracoDoIcone(icDividir, 42), 1.5 * 1.15, 1e-12);
}

TEST(Icones, CadaIconeDesenhaAlgoECameraMostraOFundoNaLente) {
    for (int i = 1; i <= QuantidadeIcones; ++i) {
        QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        DesenharIcone(p, TIconeC(i), QRect(0, 0, 40, 40), clBlack, 2.0);
        DesenharIconeCentrado(p, TIconeC(i), QRect(0, 0, 40, 40), clBlack, 2.0);
        p.end();
        EXPECT_GT(pixelsPintados(img), 10) << NomeDoIcone(TIconeC(i)).toStdString();
    }
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setBrush(QColor(255, 0, 0));
    DesenharIcone(p, icCamera, QRect(0, 0, 40, 40), RGBCor(0, 0, 255), 3.0);
    p.end();
    // The lens centre carries the brush colour, the body the icon colour.
    EXPECT_EQ(qRed(img.pixel(20, 21)), 255);
    EXPECT_EQ(qBlue(img.pixel(20, 21)), 0);
    QImage nada(10, 10, QImage::Format_ARGB32_Premultiplied);
    nada.fill(Qt::transparent);
    QPainter q(&nada);
    DesenharIcone(q, icNenhum, QRect(0, 0, 10, 10), clBlack, 1.0);
    q.end();
    EXPECT_EQ(pixelsPintados(nada), 0);
}
