// The value card's line bands and the separator's line and dashes.
#include "controles/cards/card_valor.h"
#include "controles/foundation/desenho.h"

#include "controles/retrato_teste.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

TEST(CardValor, LinhasSemIcone)
{
    const QRect r(0, 0, 172, 70);  // band 5..65: 60 px free
    // only the value: centred with equal gaps above and below
    auto l = LinhasCardValor(r, 12, 0, 20, 0);
    EXPECT_TRUE(l.Rotulo.isEmpty());
    EXPECT_EQ(l.Valor, QRect(12, 5 + 20, 172 - 24, 20));
    // three lines of 10 + 20 + 10 = 40: gap (60 − 40) / 4 = 5
    l = LinhasCardValor(r, 12, 10, 20, 10);
    EXPECT_EQ(l.Rotulo.top(), 10);
    EXPECT_EQ(l.Valor.top(), 25);
    EXPECT_EQ(l.Subtitulo.top(), 50);
    // taller than the band: shrunk in proportion, no gaps
    l = LinhasCardValor(QRect(0, 0, 172, 30), 12, 10, 20, 10);  // 20 px free of 40
    EXPECT_EQ(l.Rotulo, QRect(12, 5, 148, 5));
    EXPECT_EQ(l.Valor, QRect(12, 10, 148, 10));
    EXPECT_EQ(l.Subtitulo, QRect(12, 20, 148, 5));
    // nothing present: nothing placed
    l = LinhasCardValor(r, 12, 0, 0, 0);
    EXPECT_TRUE(l.Rotulo.isEmpty() && l.Valor.isEmpty() && l.Subtitulo.isEmpty());
}

TEST(CardValor, LinhasComIcone)
{
    const QRect r(0, 0, 200, 66);  // 56 free, tile 36: gap 10
    auto l = LinhasCardValorComIcone(r, 12, 36, 10, 18, 0);
    EXPECT_EQ(l.Bloco, QRect(12, 15, 36, 36));
    EXPECT_EQ(l.Rotulo, QRect(QPoint(58, 15), QPoint(187, 24)));   // on the tile's top
    EXPECT_EQ(l.Valor, QRect(QPoint(58, 33), QPoint(187, 50)));    // on the tile's bottom
    l = LinhasCardValorComIcone(r, 12, 36, 0, 18, 0);
    EXPECT_EQ(l.Valor, QRect(QPoint(58, 15), QPoint(187, 50)));    // alone: the tile's height
    l = LinhasCardValorComIcone(QRect(0, 0, 200, 80), 12, 36, 10, 18, 12);  // 70 free, block 48: gap 7
    EXPECT_EQ(l.Bloco.top(), 12);
    EXPECT_EQ(l.Subtitulo, QRect(QPoint(12, 48 + 7), QPoint(187, 48 + 7 + 11)));
}

TEST(CardValor, PintaRotuloEmMaiusculasEValorNoAcento)
{
    QWidget forma;
    forma.resize(400, 100);
    TCardValorC total(&forma);
    total.setGeometry(8, 8, 172, 64);
    total.setRotulo(QStringLiteral("Total a pagar"));
    total.setValor(QStringLiteral("R$ 1.234,50"));
    total.setSubtitulo(QStringLiteral("3 pessoas"));
    EXPECT_EQ(total.RaioEfetivoPainel(), Paleta.RaioPainel());
    EXPECT_EQ(total.CorValorEfetiva(), Paleta.Acento);
    Retratar(&total, QStringLiteral("card_valor_total"));
    TCardValorC taxa(&forma);
    taxa.setGeometry(190, 8, 200, 70);
    taxa.setIcone(icDinheiro);
    taxa.setRotulo(QStringLiteral("Taxa de serviço"));
    taxa.setValor(QStringLiteral("R$ 123,45"));
    EXPECT_EQ(taxa.CorValorEfetiva(), Paleta.Texto);
    const QImage img = Retratar(&taxa, QStringLiteral("card_valor_icone"));
    const QRect bloco = taxa.Linhas().Bloco;
    EXPECT_EQ(img.pixelColor(bloco.left() + 3, bloco.center().y()), ParaQColor(Paleta.Acento));

    total.setRecuo(-1);  // ignored
    EXPECT_EQ(total.Recuo(), 12);
    // the caption follows the name only while it equals it
    TCardValorC c(&forma);
    c.setObjectName(QStringLiteral("cvTotal"));
    c.setRotulo(QStringLiteral("cvTotal"));
    c.DefinirNome(QStringLiteral("cvDesconto"));
    EXPECT_EQ(c.Rotulo(), QStringLiteral("cvDesconto"));
    c.setRotulo(QStringLiteral("Desconto"));
    c.DefinirNome(QStringLiteral("cvOutro"));
    EXPECT_EQ(c.Rotulo(), QStringLiteral("Desconto"));
}

TEST(Separador, LinhaETracos)
{
    EXPECT_EQ(AreaDaLinhaSeparador(QSize(100, 8), osHorizontal, 1, 0), QRect(0, 3, 100, 1));
    EXPECT_EQ(AreaDaLinhaSeparador(QSize(8, 50), osVertical, 2, 5), QRect(3, 5, 2, 40));
    // indent beyond half the length: no line
    EXPECT_TRUE(AreaDaLinhaSeparador(QSize(20, 8), osHorizontal, 1, 11).isEmpty());
    EXPECT_EQ(TracosDaLinha(0, 10, 4, 3), (QVector<QPair<int, int>>{{0, 4}, {7, 10}}));
    EXPECT_EQ(TracosDaLinha(0, 0, 4, 3), (QVector<QPair<int, int>>{}));
    EXPECT_EQ(TracosDaLinha(0, 5, 0, 0).size(), 5);  // period at least 1

    QWidget forma;
    forma.resize(120, 20);
    TSeparadorC s(&forma);
    s.setGeometry(0, 0, 10, 8);
    s.setEspessura(0);  // refused
    EXPECT_EQ(s.Espessura(), 1);
    s.setTracejado(true);
    s.setCor(clRed);
    const QImage img = Retratar(&s, QStringLiteral("separador_tracejado"));
    for (int x = 0; x < 10; ++x) {
        const bool traco = x < 4 || x >= 7;
        EXPECT_EQ(img.pixelColor(x, 3) == ParaQColor(clRed), traco) << x;
    }
    EXPECT_NE(img.pixelColor(2, 2), ParaQColor(clRed));
}
