// The input dialogs of the lower library, once the card controls are
// registered: they show TEditC, TToolbarC and TBotaoFocoC, and their keys
// still work on the inner edit.
#include "controles/cards/edit.h"
#include "controles/cards/pecas_dialogo.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/foundation/input.h"
#include "controles/foundation/painel.h"
#include "controles/foundation/rodape_assistente.h"

#include "controles/retrato_teste.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// Lives on the stack of a test, before any dialog is built. Dialogs receive no reference to it, so
// the registrations are global state that outlasts a single dialog; tying them to a scope takes
// them away again even when an ASSERT_ leaves the test early.
struct ComEditRegistrado {
    ComEditRegistrado()
    {
        RegistrarEditC();
        RegistrarPecasDeDialogoCards();
    }
    ~ComEditRegistrado()
    {
        // Null and an empty value put back the state in which the dialogs build their substitutes.
        // Without this, SemRegistroFicamOsSubstitutos would find card controls whenever it runs
        // after another test in the same process.
        RegistrarCampoDeTexto(nullptr);
        RegistrarPecasDeDialogo({});
    }
};

// The cast gives null when the bar holds a substitute instead of a TToolbarC. The test without
// registration relies on that null, so the other tests check the result before using it.
TToolbarC* Barra(TBarraDialogoC* b) { return qobject_cast<TToolbarC*>(b->Widget()); }
TBotaoFocoC* Botao(TBotaoDialogoC* b) { return qobject_cast<TBotaoFocoC*>(b->Widget()); }

// Must be called before the call that opens the dialog. That call blocks in its own event loop;
// the zero timer fires inside it and runs the steps while the dialog is open. The steps have to
// close the dialog, or the blocked call never returns. The timer's lambda holds a copy of passos
// because it runs after this function has returned.
template <class D> void quandoAbrir(std::function<void(D*)> passos)
{
    QTimer::singleShot(0, [passos] {
        // Null both when no modal dialog is open and when the open one is of another class, so the
        // next check covers both cases.
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Focus and geometry are only settled once the window is on screen, and the steps test
        // both.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        passos(d);
    });
}

} // namespace

TEST(DialogosDeEntrada, InputUsaOEditMolduradoComErroEnterEEsc)
{
    ComEditRegistrado registro;
    QString valor = QStringLiteral("Mesa");
    quandoAbrir<TInputC>([](TInputC* d) {
        auto* ed = qobject_cast<TEditC*>(d->edMoldura);
        ASSERT_NE(ed, nullptr);
        // The frame's inner edit and the dialog's edValor must be one and the same widget. The
        // cast only brings both pointers to the same type for the comparison.
        EXPECT_EQ(static_cast<QLineEdit*>(ed->Campo()), d->edValor);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_TRUE(d->edValor->hasFocus());
        EXPECT_GE(ed->height(), 34);
        EXPECT_LE(ed->geometry().right(), d->pnCorpo->width());
        // required: emptying shows the error on the frame, Enter is refused
        QTest::keyClick(d->edValor, Qt::Key_Backspace);  // the text came selected
        EXPECT_EQ(d->edValor->text(), QString());
        EXPECT_TRUE(ed->Erro());
        // With the text empty this Enter must leave the dialog open; if it closed, the remaining
        // steps would type into a hidden dialog.
        QTest::keyClick(d->edValor, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // The trailing space is deliberate: the edit keeps it while typing, and the value handed
        // back after Texto returns has lost it.
        QTest::keyClicks(d->edValor, "Mesa 12 ");
        // Typing alone takes the error away; no second Enter is needed to check the field again.
        EXPECT_FALSE(ed->Erro());
        EXPECT_EQ(ed->Text(), QStringLiteral("Mesa 12 "));
        Retratar(d, QStringLiteral("input_edit_moldurado"));
        QTest::keyClick(d->edValor, Qt::Key_Return);
    });
    // The steps queued above run inside this call. It returns true because their last Enter
    // accepted the dialog, and only then is valor worth reading.
    EXPECT_TRUE(TInputC::Texto(QStringLiteral("Mesa"), QStringLiteral("Nome da mesa:"), valor, 20, true));
    EXPECT_EQ(valor, QStringLiteral("Mesa 12"));

    // a number keeps its digits-only rule on the inner edit; Esc cancels
    int numero = 3;
    // The first queued step has already run, so each further dialog needs its own quandoAbrir.
    quandoAbrir<TInputC>([](TInputC* d) {
        ASSERT_NE(qobject_cast<TEditC*>(d->edMoldura), nullptr);
        // The 7 replaces the initial 3 and the x is refused, which leaves "7" and not "37" or
        // "7x".
        QTest::keyClicks(d->edValor, "7x");
        EXPECT_EQ(d->edValor->text(), QStringLiteral("7"));
        QTest::keyClick(d->edValor, Qt::Key_Escape);
    });
    // Esc returns false, and numero is still 3 although the edit was showing 7 at that moment.
    EXPECT_FALSE(TInputC::Numero(QStringLiteral("Pessoas"), QStringLiteral("Pessoas:"), numero, 1, 20));
    EXPECT_EQ(numero, 3);
}

TEST(DialogosDeEntrada, DigitarTextoTouchUsaOEditMolduradoEnterEEsc)
{
    ComEditRegistrado registro;
    QString valor = QStringLiteral("Sem");
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        auto* ed = qobject_cast<TEditC*>(d->edMoldura);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(static_cast<QLineEdit*>(ed->Campo()), d->edTexto);
        EXPECT_TRUE(d->edTexto->hasFocus());
        // The caret moves to the end only after the focus-in, so pending events must run first.
        // Otherwise the text could still be selected and typing would replace "Sem" instead of
        // extending it.
        QCoreApplication::processEvents();
        EXPECT_EQ(d->edTexto->selectedText(), QString());  // caret at the end, typing adds
        QTest::keyClicks(d->edTexto, " gelo");
        EXPECT_EQ(ed->Text(), QStringLiteral("Sem gelo"));
        // "Sem gelo" has 8 characters, and 20 is the limit passed to Executar below.
        EXPECT_EQ(d->lbContador->text(), QStringLiteral("8/20"));
        EXPECT_TRUE(ed->LimparVisivel());
        Retratar(d, QStringLiteral("digitar_texto_touch_edit_moldurado"));
        // Enter moves to Confirmar, a second Enter confirms
        QTest::keyClick(d->edTexto, Qt::Key_Return);
        // The first Enter must not close the dialog. The second one is sent to the button's own
        // widget, since QTest delivers a key to the widget it is given.
        EXPECT_TRUE(d->btConfirmar->Widget()->hasFocus());
        QTest::keyClick(d->btConfirmar->Widget(), Qt::Key_Return);
    });
    EXPECT_TRUE(TFDigitarTextoTouch::Executar(QStringLiteral("Observação"), QStringLiteral("Texto"), valor, 20, false,
                                              QString()));
    EXPECT_EQ(valor, QStringLiteral("Sem gelo"));

    // a password is hidden in the framed edit; Esc keeps the old value
    QString senha = QStringLiteral("antiga");
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        auto* ed = qobject_cast<TEditC*>(d->edMoldura);
        ASSERT_NE(ed, nullptr);
        EXPECT_TRUE(ed->Senha());
        QTest::keyClicks(d->edTexto, "123");
        QTest::keyClick(d->edTexto, Qt::Key_Escape);
    });
    // The edit had received three more characters, but a cancelled dialog must not write them to
    // senha.
    EXPECT_FALSE(TFDigitarTextoTouch::Executar(QStringLiteral("Senha"), QStringLiteral("Senha"), senha, 10, true,
                                               QString()));
    EXPECT_EQ(senha, QStringLiteral("antiga"));
}

TEST(DialogosDeEntrada, SemRegistroFicamOsSubstitutos)
{
    // No ComEditRegistrado here, on purpose. The dialogs are only constructed, not shown, because
    // the choice between card control and substitute is already visible then.
    TInputC d;
    // Without a frame, edMoldura is the line edit itself and not null.
    EXPECT_EQ(d.edMoldura, static_cast<QWidget*>(d.edValor));
    EXPECT_EQ(Barra(d.tbTopo), nullptr);
    TFDigitarTextoTouch t;
    EXPECT_EQ(t.edMoldura, static_cast<QWidget*>(t.edTexto));
    EXPECT_EQ(Barra(t.tbTopo), nullptr);
    EXPECT_EQ(Botao(t.btConfirmar), nullptr);
}

TEST(DialogosDeEntrada, InputTemAToolbarComTituloEFechar)
{
    ComEditRegistrado registro;
    TInputC d;
    d.PrepararMoeda(QStringLiteral("Desconto"), QStringLiteral("Valor do desconto:"), 12.5, 0, 100);
    // Shown with show() and not run modally, so the checks can follow in line without quandoAbrir.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    TToolbarC* tb = Barra(d.tbTopo);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->Titulo(), QStringLiteral("Desconto"));
    EXPECT_EQ(tb->IconeTitulo(), icLapis);
    EXPECT_EQ(tb->height(), 40);
    EXPECT_GE(tb->width(), d.width() - 6);  // across the window, inside its border
    ASSERT_NE(tb->BotaoFechar(), nullptr);
    EXPECT_TRUE(tb->BotaoFechar()->isVisible());
    // Both rectangles are relative to the bar, so the area the dialog reports must match the real
    // button exactly.
    EXPECT_EQ(d.tbTopo->AreaFechar(), tb->BotaoFechar()->geometry());
    EXPECT_GT(tb->BotaoFechar()->geometry().left(), tb->width() - 60);  // at the right edge
    const QImage img = Retratar(&d, QStringLiteral("input_toolbar"));
    EXPECT_EQ(DeQColor(QColor(img.pixel(d.width() / 2, 5))), Paleta.Acento);

    // the close button cancels (the dialog's handler, not a bare close)
    QTest::mouseClick(tb->BotaoFechar(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    // A QDialog also starts out with the result Rejected, so it is the hidden window above that
    // proves the click arrived.
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
}

TEST(DialogosDeEntrada, DigitarTextoTouchTemToolbarEBotoesDeFoco)
{
    ComEditRegistrado registro;
    QString valor = QStringLiteral("Sem sal");
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        TToolbarC* tb = Barra(d->tbTopo);
        ASSERT_NE(tb, nullptr);
        EXPECT_EQ(tb->Titulo(), QStringLiteral("Observação"));
        // The pill shows the last argument of Executar, "Mesa 12" in this call.
        EXPECT_EQ(tb->TextoPillAtual(), QStringLiteral("Mesa 12"));
        EXPECT_EQ(tb->IconeTitulo(), icTeclado);
        TBotaoFocoC* confirmar = Botao(d->btConfirmar);
        TBotaoFocoC* cancelar = Botao(d->btCancelar);
        ASSERT_NE(confirmar, nullptr);
        ASSERT_NE(cancelar, nullptr);
        EXPECT_EQ(confirmar->Texto(), QStringLiteral("Confirmar"));
        EXPECT_EQ(confirmar->Glifo()->Icone(), icCheck);
        EXPECT_EQ(confirmar->CorAcento(), Paleta.Sucesso);
        EXPECT_EQ(confirmar->Elevacao(), 1);
        EXPECT_EQ(cancelar->Texto(), QStringLiteral("Cancelar"));
        EXPECT_EQ(cancelar->Atalho(), QStringLiteral("Esc"));
        EXPECT_EQ(cancelar->Estilo(), ebSecundario);
        EXPECT_EQ(cancelar->Elevacao(), 0);
        // the confirm button keeps its right margin in the footer
        EXPECT_EQ(confirmar->geometry().right(), d->pnRodape->width() - 9);
        QCoreApplication::processEvents();
        EXPECT_EQ(d->edTexto->selectedText(), QString());
        const QImage img = Retratar(d, QStringLiteral("digitar_texto_touch_toolbar"));
        TColor fill, borda, texto;
        // Fills the three colours by reference. Only fill is compared, so the test follows the
        // palette instead of fixing a colour.
        CoresDoBotao(ebPrimario, 0, Paleta.Sucesso, fill, borda, texto);
        // The picture is of the whole dialog, so the point inside the button has to be converted
        // to dialog coordinates.
        const QPoint dentro = confirmar->mapTo(d, QPoint(12, confirmar->height() / 2));
        EXPECT_EQ(DeQColor(QColor(img.pixel(dentro))), fill);
        // Tab from Confirmar reaches Cancelar; Space held then released cancels once
        QTest::keyClick(d->edTexto, Qt::Key_Return);
        ASSERT_TRUE(confirmar->hasFocus());
        QTest::keyClick(confirmar, Qt::Key_Tab);
        ASSERT_TRUE(cancelar->hasFocus());
        // Press and release are sent apart to show that the press alone does nothing: closing on
        // the press would leave the release without its dialog.
        QTest::keyPress(cancelar, Qt::Key_Space);
        EXPECT_TRUE(d->isVisible());
        QTest::keyRelease(cancelar, Qt::Key_Space);
    });
    EXPECT_FALSE(TFDigitarTextoTouch::Executar(QStringLiteral("Observação"), QStringLiteral("Texto"), valor, 20, false,
                                               QStringLiteral("Mesa 12")));
    EXPECT_EQ(valor, QStringLiteral("Sem sal"));

    // the toolbar's close button cancels; a click on Confirmar confirms
    quandoAbrir<TFDigitarTextoTouch>(
        [](TFDigitarTextoTouch* d) { QTest::mouseClick(Barra(d->tbTopo)->BotaoFechar(), Qt::LeftButton); });
    // valor is still "Sem sal" from the cancelled run above, and this cancelled run must leave it
    // so for the last one to extend.
    EXPECT_FALSE(TFDigitarTextoTouch::Executar(QStringLiteral("Observação"), QStringLiteral("Texto"), valor, 20, false,
                                               QString()));
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        QCoreApplication::processEvents();  // the caret goes to the end after the focus-in
        QTest::keyClicks(d->edTexto, " e sem gelo");
        // A click confirms at once, unlike Enter in the edit, which first moves the focus to this
        // button.
        QTest::mouseClick(d->btConfirmar->Widget(), Qt::LeftButton);
    });
    EXPECT_TRUE(TFDigitarTextoTouch::Executar(QStringLiteral("Observação"), QStringLiteral("Texto"), valor, 30, false,
                                              QString()));
    EXPECT_EQ(valor, QStringLiteral("Sem sal e sem gelo"));
}
