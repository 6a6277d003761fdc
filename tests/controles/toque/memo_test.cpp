/*
 * Covers a memo built around a native edit that is reached through Campo. Changes made by code
 * stay silent, while typing and the clear button count as user changes and fire OnChange. The
 * layout tests check the ideal height and the edit's place between the label row, the help row and
 * the clear button. Painting is checked by rendering a copy into an image and looking for text
 * pixels.
 */
#include "controles/grid/memo.h"
#include "controles/retrato_teste.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Memo, CodeChangesFireNothingTypingFiresOncePerChange)
{
    QWidget tela;
    tela.resize(300, 120);
    auto* m = new TMemoC(&tela);
    m->setGeometry(10, 10, 260, 90);
    int mudancas = 0;
    m->OnChange = [&](TMemoC* s) {
        EXPECT_EQ(s, m);
        ++mudancas;
    };
    m->SetText(QStringLiteral("Sem cebola"));
    m->SetLines({QStringLiteral("Sem cebola"), QStringLiteral("Bem passado")});
    m->SetSelText(QStringLiteral("!"));
    m->Clear();
    EXPECT_EQ(mudancas, 0);
    tela.show();
    // Key events and focus depend on an active window, so the window is shown and activated before
    // typing.
    QApplication::setActiveWindow(&tela);
    m->setFocus();
    // Three keys give three changes. The text is exactly "abc" because Clear emptied the memo
    // before.
    QTest::keyClicks(m->Campo(), QStringLiteral("abc"));
    EXPECT_EQ(mudancas, 3);
    EXPECT_EQ(m->Text(), QStringLiteral("abc"));
}

TEST(Memo, IdealHeightAndCounterWithItsLimit)
{
    TMemoC m;
    const int linha = m.AlturaDaLinha();
    // The height is 6 above, the text lines and 6 below, with zero lines counted as one. A label
    // adds a row of 16: with a line of 20 pixels, three lines take 72 without it and 88 with it.
    EXPECT_EQ(m.AlturaIdeal(3), 6 + 3 * linha + 6);
    EXPECT_EQ(m.AlturaIdeal(0), 6 + linha + 6);
    m.SetRotulo(QStringLiteral("Observação"));
    EXPECT_EQ(m.AlturaIdeal(3), 6 + 3 * linha + 6 + 16);
    // The two setters treat negative numbers differently: this one keeps its old value of -1,
    // while SetRecuo turns -3 into 0.
    m.SetRecuoTopo(-5); // refused
    EXPECT_EQ(m.RecuoTopo(), -1);
    m.SetRecuo(-3);
    EXPECT_EQ(m.Recuo(), 0);
    m.SetMaxLength(5);
    m.SetText(QStringLiteral("abc"));
    EXPECT_EQ(m.TextoContador(), QStringLiteral("3 / 5"));
}

TEST(Memo, FrameClicksReachTheEditAndTheClearButtonEmptiesAsAUserChange)
{
    QWidget tela;
    tela.resize(300, 120);
    auto* m = new TMemoC(&tela);
    m->setGeometry(10, 10, 260, 90);
    m->SetMostrarLimpar(true);
    m->SetText(QStringLiteral("Mesa 4: sem gelo"));
    int mudancas = 0, cliques = 0;
    m->OnChange = [&](TMemoC*) { ++mudancas; };
    m->OnClick = [&](TMemoC*) { ++cliques; };
    tela.show();
    QApplication::setActiveWindow(&tela);
    // The left margin, level with the first line: the caret goes to its start.
    const QPoint margem(2, m->Campo()->geometry().top() + 3);
    // The click lands on the memo's own margin, outside the edit. The memo hands over focus,
    // places the caret and fires OnClick once.
    QTest::mouseClick(m, Qt::LeftButton, {}, margem);
    EXPECT_TRUE(m->Campo()->hasFocus());
    EXPECT_EQ(m->Campo()->textCursor().position(), 0);
    EXPECT_EQ(cliques, 1);
    // The button's click empties the text and fires OnChange, but it does not count as a click on
    // the memo, so cliques stays at 1.
    QTest::mouseClick(m, Qt::LeftButton, {}, m->AreaLimpar().center());
    EXPECT_EQ(m->Text(), QString());
    EXPECT_EQ(mudancas, 1);
    EXPECT_EQ(cliques, 1);
}

TEST(Memo, PlaceholderAndCopyPainting)
{
    QWidget tela;
    tela.resize(560, 120);
    tela.setStyleSheet(QStringLiteral("QWidget#tela { background: white }"));
    tela.setObjectName(QStringLiteral("tela"));
    auto* vazio = new TMemoC(&tela);
    vazio->setGeometry(10, 10, 260, 90);
    vazio->SetRotulo(QStringLiteral("Observação"));
    vazio->SetTextHint(QStringLiteral("Ex.: sem cebola, ponto da carne"));
    auto* cheio = new TMemoC(&tela);
    cheio->setGeometry(290, 10, 260, 90);
    cheio->SetRotulo(QStringLiteral("Observação"));
    cheio->SetMostrarContador(true);
    cheio->SetMaxLength(140);
    cheio->SetLines({QStringLiteral("Sem cebola"), QStringLiteral("Bem passado")});
    cheio->setEnabled(false);
    tela.show();
    mesalto::teste::Retratar(&tela, QStringLiteral("memo"));
    // A copy shows the lines although the native edit does not paint.
    QImage copia(cheio->size(), QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so without this fill the search for pixels that are
    // not white would mean nothing.
    copia.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&copia);
        cheio->PintarComoCopia(p);
    }
    const QRect r = cheio->Campo()->geometry();
    bool texto = false;
    // Scans the first 60 columns of the first text line and stops at the first pixel that is not
    // white.
    for (int x = r.left(); x < r.left() + 60 && !texto; ++x)
        for (int y = r.top(); y < r.top() + cheio->AlturaDaLinha() && !texto; ++y)
            texto = copia.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(texto);
}

TEST(Memo, FramedFieldRowsKeepTheEditInsideTheFrame)
{
    QWidget tela;
    tela.resize(300, 160);
    auto* m = new TMemoC(&tela);
    m->setGeometry(10, 10, 260, 130);
    m->SetRotulo(QStringLiteral("Observação"));
    m->setAlturaAjuda(18);
    m->setTextoAjuda(QStringLiteral("Aparece na comanda"));
    m->setTextoErro(QStringLiteral("Texto longo demais"));
    m->SetMostrarLimpar(true);
    m->SetText(QStringLiteral("Sem cebola"));
    tela.show();
    const int linha = m->AlturaDaLinha();
    EXPECT_EQ(m->AlturaIdeal(2), 6 + 2 * linha + 6 + 16 + 18);
    // the edit sits inside the frame: below the label row, above the help row, left of the clear button
    const QRect campo = m->AreaCampo();
    const QRect ed = m->Campo()->geometry();
    // The label row takes the top 16 of 130 pixels and the help row the bottom 18. The field spans
    // rows 16 to 111, because QRect::bottom() is the last row inside.
    EXPECT_EQ(campo.top(), 16);
    EXPECT_EQ(campo.bottom(), 130 - 18 - 1);
    EXPECT_TRUE(campo.contains(ed));
    // An empty rectangle has no meaningful left edge, so the test stops here before comparing
    // against it.
    ASSERT_FALSE(m->AreaLimpar().isEmpty());
    EXPECT_LT(ed.right(), m->AreaLimpar().left());
    // the error look and message come from the framed field
    EXPECT_EQ(m->TextoDaAjuda(), QStringLiteral("Aparece na comanda"));
    // Both texts were set beforehand. The error flag alone decides which one is shown, and it also
    // turns the border to the error colour.
    m->setErro(true);
    EXPECT_EQ(m->TextoDaAjuda(), QStringLiteral("Texto longo demais"));
    EXPECT_EQ(m->CorDaBorda(), Paleta.Erro);
    mesalto::teste::Retratar(&tela, QStringLiteral("memo_ajuda_erro"));
}
