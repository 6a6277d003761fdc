/*
 * Checks the touch text dialog: how it fits a work area, what it shows, and how each way of
 * closing it accepts or cancels. It also covers PedirTexto, which chooses between this dialog and
 * TInputC, and the colouring of a confirm and cancel pair. Blocking calls are driven by steps
 * queued beforehand, which must close the dialog for the call to return. Painted results are read
 * from grabbed images.
 */
#include "controles/foundation/digitar_texto_touch.h"

#include "controles/foundation/barra_titulo.h"
#include "controles/foundation/input.h"
#include "controles/foundation/janela.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// Runs `passos` on the modal dialog of type D once it is open.
template <class D> void quandoAbrir(std::function<void(D*)> passos) {
    // Queued before the blocking call and run by its event loop. The cast to D also proves which
    // kind of dialog was opened, which the PedirTexto test relies on.
    QTimer::singleShot(0, [passos] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        passos(d);
    });
}

} // namespace

// The design size is 760 x 416. The factor is the smaller of width / 760 and height / 416 and
// never above 1, so the dialog shrinks but does not grow, and the result is centred.
TEST(DigitarTextoTouch, AjusteAAreaDeTrabalho) {
    struct Caso {
        QRect area;
        QRect esperado;
        bool ativo;
        double fator;
    };
    // In 800 x 400 the height decides: 400 / 416 gives a width of 731 and a left edge of (800 -
    // 731) / 2 = 34. In 600 x 600 the width decides: 416 * 600 / 760 is 328, with (600 - 328) / 2
    // = 136 above. An area of exactly the design size counts as unscaled and only passes on its
    // origin.
    for (auto c : {Caso{QRect(0, 0, 1366, 768), QRect(303, 176, 760, 416), false, 1.0},
                   Caso{QRect(0, 0, 800, 400), QRect(34, 0, 731, 400), true, 400.0 / 416.0},
                   Caso{QRect(100, 50, 760, 416), QRect(100, 50, 760, 416), false, 1.0},
                   Caso{QRect(0, 0, 600, 600), QRect(0, 136, 600, 328), true, 600.0 / 760.0}}) {
        TFDigitarTextoTouch f;
        AjustarJanelaTouch(&f, f.janela, true, c.area);
        EXPECT_EQ(f.geometry(), c.esperado) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(f.janela->Ativo(), c.ativo);
        // Rounding to whole pixels is why the factor and the button width are compared with a
        // tolerance.
        EXPECT_NEAR(f.janela->FatorAplicado(), c.fator, 0.002);
        // The content follows the factor: the confirm button keeps its right margin.
        EXPECT_NEAR(f.btConfirmar->Widget()->width(), 206 * c.fator, 1.0);
        EXPECT_LE(f.btConfirmar->Widget()->geometry().right(), f.width());
    }
    // Nothing without a form or a window component.
    AjustarJanelaTouch(nullptr, nullptr, true, QRect(0, 0, 800, 400));
}

TEST(DigitarTextoTouch, DialogoDesenhadoComTituloRotuloEPilula) {
    TFDigitarTextoTouch f;
    f.Preparar("Observação", "Digite a observação", "sem sal", 40, false, "Mesa 12");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.tbTopo->Titulo(), "Observação");
    EXPECT_EQ(f.tbTopo->Pill(), "Mesa 12");
    EXPECT_EQ(f.lbTexto->text(), "Digite a observação");
    EXPECT_EQ(f.edTexto->maxLength(), 40);
    // "sem sal" has 7 characters, and 40 is the limit passed in.
    EXPECT_EQ(f.lbContador->text(), "7/40");
    EXPECT_TRUE(f.edTexto->hasFocus());
    // The caret waits at the end with nothing selected, so typing adds to the text. TInputC, in
    // contrast, selects it for replacement.
    EXPECT_FALSE(f.edTexto->hasSelectedText());
    EXPECT_EQ(f.edTexto->cursorPosition(), 7);

    const QImage img = f.grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), f.size());
    // The title bar in the accent colour, the footer white, the body area colour.
    EXPECT_EQ(DeQColor(QColor(img.pixel(f.width() / 2, 5))), Paleta.Acento);
    EXPECT_EQ(QColor(img.pixel(f.width() / 2, f.height() - 3)), QColor(Qt::white));
    // Taken 80 pixels left of the button's centre to stay off the middle of the caption. Anything
    // but the footer's white shows that the button was painted.
    const QPoint confirmar =
        f.btConfirmar->Widget()->mapTo(&f, f.btConfirmar->Widget()->rect().center() + QPoint(-80, 0));
    EXPECT_NE(QColor(img.pixel(confirmar)), QColor(Qt::white));

    // Defaults when no title or label is given; password characters.
    TFDigitarTextoTouch s;
    // A length of 0 means no limit, so the counter shows the count alone, without a slash.
    s.Preparar("", "", "", 0, true, "");
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    EXPECT_EQ(s.tbTopo->Titulo(), "Digitar");
    EXPECT_EQ(s.lbTexto->text(), "Texto");
    EXPECT_EQ(s.tbTopo->Pill(), "");
    EXPECT_EQ(s.edTexto->echoMode(), QLineEdit::Password);
    EXPECT_EQ(s.lbContador->text(), "0");
}

TEST(DigitarTextoTouch, TextoDigitadoDoInicioAoTextoAceito) {
    QString valor = "Coca";
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        EXPECT_TRUE(d->edTexto->hasFocus());
        QTest::keyClicks(d->edTexto, " zero gelado  ");
        // The 4 letters already there plus 14 typed ones, outer spaces included. Trimming happens
        // only on acceptance, which leaves 16.
        EXPECT_EQ(d->lbContador->text(), "18/30");
        // Enter moves on to Confirmar, which the next Enter presses.
        QTest::keyClick(d->edTexto, Qt::Key_Return);
        EXPECT_TRUE(d->btConfirmar->Widget()->hasFocus());
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d->btConfirmar->Widget(), Qt::Key_Return);
    });
    EXPECT_TRUE(TFDigitarTextoTouch::Executar("Bebida", "Descrição", valor, 30, false, ""));
    EXPECT_EQ(valor, "Coca zero gelado");

    // Esc cancels and keeps the caller's value.
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        // Something is typed first, so that cancelling has a change to throw away.
        QTest::keyClicks(d->edTexto, "xyz");
        QTest::keyClick(d->edTexto, Qt::Key_Escape);
    });
    EXPECT_FALSE(TFDigitarTextoTouch::Executar("Bebida", "Descrição", valor, 30, false, ""));
    EXPECT_EQ(valor, "Coca zero gelado");

    // The keyboard's Enter confirms; its other commands do not.
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        d->edTexto->setText("  Fanta ");
        // The handler is called directly in place of a tap on the on-screen keyboard, and it must
        // cope with a null sender.
        d->tecAlfaComando(nullptr, tcBackspace);
        d->tecAlfaComando(nullptr, tcTab);
        EXPECT_TRUE(d->isVisible());
        d->tecAlfaComando(nullptr, tcEnter);
    });
    EXPECT_TRUE(TFDigitarTextoTouch::Executar("Bebida", "Descrição", valor, 30, false, ""));
    EXPECT_EQ(valor, "Fanta");

    // The close button of the bar and the cancel button cancel.
    quandoAbrir<TFDigitarTextoTouch>(
        [](TFDigitarTextoTouch* d) { QTest::mouseClick(d->btCancelar->Widget(), Qt::LeftButton); });
    EXPECT_FALSE(TFDigitarTextoTouch::Executar("Bebida", "Descrição", valor, 30, false, ""));
    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        // The bar is a single widget that gives its close button as an area, so the click is aimed
        // at the centre of that area.
        QTest::mouseClick(d->tbTopo->Widget(), Qt::LeftButton, {}, d->tbTopo->AreaFechar().center());
    });
    EXPECT_FALSE(TFDigitarTextoTouch::Executar("Bebida", "Descrição", valor, 30, false, ""));
    EXPECT_EQ(valor, "Fanta");
}

TEST(DigitarTextoTouch, PedirTextoEscolheODialogoPeloToque) {
    QString valor = "velho";
    // The last argument of PedirTexto chooses the dialog: false opens TInputC, true the touch one.
    quandoAbrir<TInputC>([](TInputC* d) {
        d->edValor->clear();
        QTest::keyClick(d->edValor, Qt::Key_Return);
    });
    // Not required: an empty text is accepted.
    EXPECT_TRUE(PedirTexto("Obs", "Observação", valor, 20, false));
    // Accepting an empty text overwrites "velho"; it is not treated as a cancel. The touch dialog
    // below therefore starts from an empty text.
    EXPECT_EQ(valor, "");

    quandoAbrir<TFDigitarTextoTouch>([](TFDigitarTextoTouch* d) {
        EXPECT_EQ(d->tbTopo->Pill(), "");
        EXPECT_EQ(d->edTexto->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(d->edTexto->maxLength(), 20);
        QTest::keyClicks(d->edTexto, " bem passado ");
        QTest::mouseClick(d->btConfirmar->Widget(), Qt::LeftButton);
    });
    EXPECT_TRUE(PedirTexto("Obs", "Observação", valor, 20, true));
    EXPECT_EQ(valor, "bem passado");
}

TEST(DigitarTextoTouch, ColorirBotoesConfirmacaoNumFormulario) {
    QWidget form;
    form.resize(400, 60);
    auto* confirmar = new TBotaoToqueC(&form);
    confirmar->setGeometry(210, 5, 180, 50);
    confirmar->setTexto("Confirmar");
    auto* cancelar = new TBotaoToqueC(&form);
    cancelar->setGeometry(10, 5, 180, 50);
    cancelar->setTexto("Cancelar");
    // Checked beforehand so that the colours found later can only come from the call.
    EXPECT_EQ(confirmar->CorAcento(), clDefault);

    ColorirBotoesConfirmacao(confirmar, cancelar);
    EXPECT_EQ(confirmar->CorAcento(), Paleta.Sucesso);
    EXPECT_EQ(cancelar->CorAcento(), Paleta.Erro);

    // The primary body is painted in the accent given.
    const QImage img = form.grab().toImage();
    TColor fill, borda, texto;
    // The expected fill comes from the same function for the normal state, so the test follows the
    // palette and holds no fixed colour. The pixel compared is 8 in from the left edge at half
    // height, away from border and caption.
    CoresDoBotao(ebPrimario, 0, Paleta.Sucesso, fill, borda, texto);
    EXPECT_EQ(DeQColor(QColor(
                  img.pixel(confirmar->geometry().left() + 8, confirmar->geometry().center().y()))),
              fill);
    CoresDoBotao(ebPrimario, 0, Paleta.Erro, fill, borda, texto);
    EXPECT_EQ(DeQColor(QColor(
                  img.pixel(cancelar->geometry().left() + 8, cancelar->geometry().center().y()))),
              fill);

    // Null buttons are skipped.
    auto* outro = new TBotaoToqueC(&form);
    // The template argument is spelled out because a null pointer literal gives the compiler no
    // type to deduce.
    ColorirBotoesConfirmacao<TBotaoToqueC>(nullptr, outro);
    EXPECT_EQ(outro->CorAcento(), Paleta.Erro);
    ColorirBotoesConfirmacao<TBotaoToqueC>(nullptr, nullptr);
}
