/*
 * Checks TWizardFooterC bare, for its step rules, and inside a shown window, for layout, mouse and
 * keys. Each callback of the fixture adds a word to a list, so a test compares exactly which
 * actions fired and in what order. The button areas come from CalcularAreas, which is called again
 * after a change of step or buttons and before Area is read. Most keys go to the window, not to
 * the footer, which still has to react to them.
 */
#include "controles/foundation/rodape_assistente.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// The callbacks capture this, so a fixture must stay where it was built; its QWidget member
// already rules out copying.
struct Rodape {
    QWidget janela;
    // Child of janela, which deletes it.
    TWizardFooterC* f;
    QStringList disparos;
    Rodape() {
        janela.resize(500, 120);
        auto* l = new QVBoxLayout(&janela);
        // The stretch takes the spare height and keeps the footer at the bottom.
        l->addStretch();
        f = new TWizardFooterC(&janela);
        l->addWidget(f);
        f->OnVoltar = [this](QObject*) { disparos << "voltar"; };
        f->OnAvancar = [this](QObject*) { disparos << "avancar"; };
        f->OnConcluir = [this](QObject*) { disparos << "concluir"; };
        f->OnCancelar = [this](QObject*) { disparos << "cancelar"; };
        janela.show();
        // A fatal ASSERT cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
        f->CalcularAreas();
    }
};

} // namespace

// Steps count from 0, so with 3 steps a request for 5 ends at 2, and shrinking to 2 steps pulls
// the current one back to 1. A total of 0 is ignored and leaves 2. The advance text changes to
// "Concluir" on the last step.
TEST(Rodape, PassoELimitesDosPassos) {
    TWizardFooterC f;
    EXPECT_EQ(f.TotalPassos(), 3);
    f.setPasso(5);
    EXPECT_EQ(f.Passo(), 2);
    f.setTotalPassos(2);
    EXPECT_EQ(f.Passo(), 1);
    f.setTotalPassos(0);
    EXPECT_EQ(f.TotalPassos(), 2);
    f.setPasso(-3);
    EXPECT_EQ(f.Passo(), 0);
    f.setAlturaBotao(15);
    EXPECT_EQ(f.AlturaBotao(), 32);
    f.setRecuo(-1);
    EXPECT_EQ(f.Recuo(), 18);
    EXPECT_EQ(f.TextoDaAcao(awAvancar), "Avançar");
    f.setPasso(1);
    EXPECT_EQ(f.TextoDaAcao(awAvancar), "Concluir");
}

// A single step is first and last at once: going back is hidden and refused even when fired by
// code, and Enter reports "concluir", not "avancar".
TEST(Rodape, UmPassoSoConcluiSemVoltarEEnterConclui) {
    Rodape r;
    r.f->setTotalPassos(1);
    EXPECT_FALSE(r.f->AcaoVisivel(awVoltar));
    EXPECT_FALSE(r.f->Disparar(awVoltar));
    EXPECT_EQ(r.f->TextoDaAcao(awAvancar), "Concluir");
    QTest::keyClick(&r.janela, Qt::Key_Return);
    EXPECT_EQ(r.disparos, QStringList{"concluir"});
}

TEST(Rodape, SemPodeAvancarIgnoraCliqueEEnter) {
    Rodape r;
    r.f->setPodeAvancar(false);
    r.f->CalcularAreas();
    // The same point is used before and after advancing is allowed, so the refusal comes from the
    // flag and not from a moved button.
    const QPoint c = r.f->Area(awAvancar).center();
    QTest::mouseMove(r.f, c);
    EXPECT_EQ(r.f->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(r.f, Qt::LeftButton, {}, c);
    QTest::keyClick(&r.janela, Qt::Key_Return);
    EXPECT_TRUE(r.disparos.isEmpty());
    r.f->setPodeAvancar(true);
    QTest::mouseClick(r.f, Qt::LeftButton, {}, c);
    EXPECT_EQ(r.disparos, QStringList{"avancar"});
}

TEST(Rodape, EscEmCampoDeTextoNaoCancela) {
    Rodape r;
    auto* ed = new QLineEdit(&r.janela);
    ed->show();
    ed->setFocus();
    r.janela.activateWindow();
    QApplication::setActiveWindow(&r.janela);
    // Focus arrives through the event loop after activation. If it never came, the Esc below would
    // not test a focused field, so the test stops here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ed->hasFocus(); }, 1000));
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_TRUE(r.disparos.isEmpty());
    // With no text field focused, the same key now reaches the footer and cancels.
    ed->clearFocus();
    r.janela.setFocus();
    QTest::keyClick(&r.janela, Qt::Key_Escape);
    EXPECT_EQ(r.disparos, QStringList{"cancelar"});
}

TEST(Rodape, ApertarNumBotaoESoltarNoutroNaoFazNada) {
    Rodape r;
    // Step 1 of 3 is a middle step, with both a back and an advance button to slide between.
    r.f->setPasso(1);
    r.f->CalcularAreas();
    const QPoint voltar = r.f->Area(awVoltar).center(), avancar = r.f->Area(awAvancar).center();
    QTest::mousePress(r.f, Qt::LeftButton, {}, voltar);
    EXPECT_EQ(r.f->PressionadoA(), int(awVoltar));
    QTest::mouseMove(r.f, avancar);
    EXPECT_EQ(r.f->PressionadoA(), -1); // sliding off cancels the press
    QTest::mouseRelease(r.f, Qt::LeftButton, {}, avancar);
    EXPECT_TRUE(r.disparos.isEmpty());
    QTest::mouseClick(r.f, Qt::LeftButton, {}, voltar);
    EXPECT_EQ(r.disparos, QStringList{"voltar"});
}

TEST(Rodape, LarguraMinimaDoBotaoEStatusEntreOsBotoes) {
    Rodape r;
    // "Ok" is too short to set the width itself, so the minimum of 92 applies.
    EXPECT_EQ(r.f->LarguraDoBotao("Ok"), 92);
    const QRect cancelar = r.f->Area(awCancelar);
    EXPECT_EQ(cancelar.left(), 18);
    EXPECT_EQ(r.f->AreaStatus().left(), cancelar.left() + cancelar.width() + 16);
    // QRect::right() is left + width - 1, so the 1 is added back to get the true edge. The status
    // then ends 20 pixels before the advance button, as it starts 16 after the cancel one.
    EXPECT_EQ(r.f->AreaStatus().right() + 1, r.f->Area(awAvancar).left() - 20);
    r.f->setMostrarCancelar(false);
    r.f->CalcularAreas();
    EXPECT_EQ(r.f->AreaStatus().left(), 18);
    EXPECT_TRUE(r.f->Area(awCancelar).isEmpty());
    // 300 letters cannot fit between the buttons. If they spilled over, the two pixels compared
    // below, 30 and 35 right of the button's centre, could differ.
    r.f->setStatus(QString(300, 'x'));
    QImage img(r.f->size(), QImage::Format_ARGB32);
    r.f->render(&img);
    // Nothing of the status is painted over the advance button's right half.
    EXPECT_EQ(img.pixelColor(r.f->Area(awAvancar).center() + QPoint(30, 0)),
              img.pixelColor(r.f->Area(awAvancar).center() + QPoint(35, 0)));
}
