// Segmented selection: pixels of the split, values, keys, clicks and the
// choices that never fire OnMudou.
#include "controles/cards/selecao.h"
#include "controles/foundation/desenho.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

// Tests the selector in layers: first the plain function that splits a strip into segments, then
// the property rules on an object that is not shown, then a shown widget driven by simulated mouse
// and keys. The painting tests grab the widget into an image and compare pixels with the palette.
// A counter fed by OnMudou runs through the tests and separates choices made by the user, which
// fire it, from those made through setters, which do not.
TEST(Selecao, SobraDePixelsVaiParaOsPrimeiros)
{
    struct Caso {
        int largura, n, vao;
        QVector<int> larguras, lefts;
    };
    // The gaps come off first, then the spare pixels go out from the left: 100 − 2 × 6 = 88 gives
    // 30, 29 and 29, and the third starts at 30 + 6 + 29 + 6 = 71.
    const Caso casos[] = {
        {100, 3, 0, {34, 33, 33}, {0, 34, 67}},
        {100, 3, 6, {30, 29, 29}, {0, 36, 71}},
        {101, 4, 0, {26, 25, 25, 25}, {0, 26, 51, 76}},
        {60, 1, 6, {60}, {0}},
    };
    for (const Caso& c : casos) {
        for (int i = 0; i < c.n; ++i) {
            const QRect s = SegmentoDaFaixa(QRect(0, 0, c.largura, 30), c.n, c.vao, i);
            EXPECT_EQ(s.width(), c.larguras[i]) << c.largura << "/" << c.n << " #" << i;
            EXPECT_EQ(s.left(), c.lefts[i]) << c.largura << "/" << c.n << " #" << i;
        }
        EXPECT_TRUE(SegmentoDaFaixa(QRect(0, 0, c.largura, 30), c.n, c.vao, c.n).isEmpty());
        EXPECT_TRUE(SegmentoDaFaixa(QRect(0, 0, c.largura, 30), c.n, c.vao, -1).isEmpty());
    }
    // No segments at all: an empty rectangle instead of a division by zero.
    EXPECT_TRUE(SegmentoDaFaixa(QRect(0, 0, 100, 30), 0, 0, 0).isEmpty());
}

TEST(Selecao, ValoresPorPosicaoECaixa)
{
    TSelecaoC s;
    int mudancas = 0;
    s.OnMudou = [&](TSelecaoC*) { ++mudancas; };
    s.setOpcoes({"A", "B", "C"});
    s.setValores({"a1"});
    EXPECT_EQ(s.ValorDe(0), QStringLiteral("a1"));
    // Values pair with options by position; an option without one uses its caption as its value.
    EXPECT_EQ(s.ValorDe(1), QStringLiteral("B"));
    EXPECT_EQ(s.ValorDe(3), QString());
    // Matching ignores case, so b finds B and A1 finds a1.
    s.setValor(QStringLiteral("b"));
    EXPECT_EQ(s.Indice(), 1);
    s.setValor(QStringLiteral("A1"));
    EXPECT_EQ(s.Indice(), 0);
    s.setValor(QStringLiteral("A"));  // the caption when no value matches
    EXPECT_EQ(s.Indice(), 0);
    s.setValor(QStringLiteral("zz"));
    EXPECT_EQ(s.Indice(), -1);
    s.setIndice(2);
    // An index past either end is ignored, not clamped: 2 survives both 3 and −4.
    s.setIndice(3);
    s.setIndice(-4);
    EXPECT_EQ(s.Indice(), 2);
    s.setOpcoes({"A"});  // the chosen option is gone
    EXPECT_EQ(s.Indice(), -1);
    // None of the setters above fired the callback, not even when the chosen option disappeared.
    EXPECT_EQ(mudancas, 0);
    s.setEspaco(-3);
    EXPECT_EQ(s.Espaco(), 0);
}

namespace {
// The selector is a child of the window, which deletes it. Each test builds its own Tela, so it
// starts with no choice and the counter at zero.
struct Tela {
    QWidget janela;
    TSelecaoC* sel;
    int mudancas = 0;
    Tela()
    {
        janela.resize(320, 80);
        sel = new TSelecaoC(&janela);
        sel->setGeometry(10, 10, 300, 32);
        sel->setOpcoes({"Mesa", "Balcão", "Entrega"});
        sel->OnMudou = [this](TSelecaoC*) { ++mudancas; };
        janela.show();
    }
    QPoint Centro(int i) const { return sel->RetanguloDoSegmento(i).center(); }
};
} // namespace

TEST(Selecao, CliqueSoNoMesmoSegmentoETeclasNasPontas)
{
    Tela t;
    QTest::mousePress(t.sel, Qt::LeftButton, {}, t.Centro(0));
    QTest::mouseRelease(t.sel, Qt::LeftButton, {}, t.Centro(1));
    EXPECT_EQ(t.sel->Indice(), -1);
    EXPECT_EQ(t.mudancas, 0);
    QTest::mouseClick(t.sel, Qt::LeftButton, {}, t.Centro(0));
    EXPECT_EQ(t.sel->Indice(), 0);
    EXPECT_EQ(t.mudancas, 1);
    QTest::mouseClick(t.sel, Qt::LeftButton, {}, t.Centro(0));
    EXPECT_EQ(t.mudancas, 1);
    QTest::keyClick(t.sel, Qt::Key_Left);  // at the first: nothing
    EXPECT_EQ(t.mudancas, 1);
    QTest::keyClick(t.sel, Qt::Key_End);
    EXPECT_EQ(t.sel->Indice(), 2);
    // The keys do not wrap round: Right and Down at the last option leave the count at 2.
    QTest::keyClick(t.sel, Qt::Key_Right);  // at the last: nothing
    QTest::keyClick(t.sel, Qt::Key_Down);
    EXPECT_EQ(t.mudancas, 2);
    QTest::keyClick(t.sel, Qt::Key_Up);
    QTest::keyClick(t.sel, Qt::Key_Home);
    EXPECT_EQ(t.sel->Indice(), 0);
    EXPECT_EQ(t.mudancas, 4);
    t.sel->setIndice(-1);
    // The user's next choice clears the error mark.
    t.sel->setErro(true);
    QTest::keyClick(t.sel, Qt::Key_Left);  // from nothing: the first
    EXPECT_EQ(t.sel->Indice(), 0);
    EXPECT_FALSE(t.sel->Erro());
}

TEST(Selecao, SomenteLeituraEDesabilitadaIgnoramTudo)
{
    for (bool desabilitar : {false, true}) {
        Tela t;
        if (desabilitar)
            t.sel->setEnabled(false);
        else
            t.sel->setSomenteLeitura(true);
        QTest::mouseClick(t.sel, Qt::LeftButton, {}, t.Centro(1));
        QTest::keyClick(t.sel, Qt::Key_Right);
        EXPECT_EQ(t.sel->Indice(), -1);
        EXPECT_EQ(t.mudancas, 0);
        // Code may still choose an option while the user cannot.
        t.sel->setIndice(1);
        Mover(t.sel, t.Centro(2));
        const QImage img = t.sel->grab().toImage();
        // no hover colour on option 2: its middle shows the plain fill
        const QPoint c = t.Centro(2) + QPoint(0, 9);
        EXPECT_EQ(img.pixelColor(c), ParaQColor(Paleta.SuperficieAlt)) << desabilitar;
    }
}

TEST(Selecao, PinturaSegmentosEChips)
{
    Tela t;
    t.sel->setIndice(1);
    Mover(t.sel, t.Centro(2));
    EXPECT_EQ(t.sel->SobIndice(), 2);
    QImage img = Retratar(t.sel, QStringLiteral("selecao_segmentos"));
    const QRect s1 = t.sel->RetanguloDoSegmento(1);
    // the chosen segment is filled with the accent, inset by 2
    EXPECT_EQ(img.pixelColor(s1.left() + 4, s1.top() + 4), ParaQColor(Paleta.Acento));
    // no divider touches it: its left edge and the next one's are accent / hover, not the border
    EXPECT_NE(img.pixelColor(s1.left(), s1.center().y()), ParaQColor(Paleta.Borda));
    const QRect s2 = t.sel->RetanguloDoSegmento(2);
    EXPECT_NE(img.pixelColor(s2.left(), s2.center().y()), ParaQColor(Paleta.Borda));
    EXPECT_EQ(img.pixelColor(s2.left() + 6, s2.top() + 6), ParaQColor(MisturarCores(Paleta.SuperficieAlt, Paleta.Acento, 0.12)));
    // with option 0 chosen the divider sits before option 2 only
    t.sel->setIndice(0);
    // The earlier image is a snapshot, so the new choice needs another grab; s2 still applies
    // because choosing does not move the segments.
    img = t.sel->grab().toImage();
    EXPECT_EQ(img.pixelColor(s2.left(), s2.center().y()), ParaQColor(Paleta.Borda));

    t.sel->setEstilo(esChips);
    t.sel->setRotulo(QStringLiteral("Tipo do pedido"));
    t.sel->setObrigatorio(true);
    t.sel->resize(300, 48);
    t.sel->setFocus();
    t.sel->setIndice(2);
    // The caption takes the top 16 px of 48 and leaves 32 for the pills. Each is (300 − 2 × 6) / 3
    // = 96 wide, so the second starts at 96 + 6 = 102.
    EXPECT_EQ(t.sel->AreaCampo(), QRect(0, 16, 300, 32));
    EXPECT_EQ(t.sel->RetanguloDoSegmento(1), QRect(102, 16, 96, 32));
    img = Retratar(t.sel, QStringLiteral("selecao_chips_rotulo"));
    const QRect gap(97, 30, 2, 4);  // between pills the container shows
    EXPECT_NE(img.pixelColor(gap.topLeft()), ParaQColor(Paleta.Acento));
    // A lower bound, since the real width depends on the captions and their font: three pills of
    // 24 and two gaps of 6.
    EXPECT_GE(t.sel->LarguraIdeal(), 3 * 24 + 2 * 6);
}
