// The input dialogs of the lower library, once the framed edit is
// registered: they show TEditC and their keys still work on its inner edit.
#include "controles/cards/edit.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/foundation/input.h"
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

struct ComEditRegistrado {
    ComEditRegistrado() { RegistrarEditC(); }
    ~ComEditRegistrado() { RegistrarCampoDeTexto(nullptr); }
};

template <class D> void quandoAbrir(std::function<void(D*)> passos)
{
    QTimer::singleShot(0, [passos] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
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
        EXPECT_EQ(static_cast<QLineEdit*>(ed->Campo()), d->edValor);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_TRUE(d->edValor->hasFocus());
        EXPECT_GE(ed->height(), 34);
        EXPECT_LE(ed->geometry().right(), d->pnCorpo->width());
        // required: emptying shows the error on the frame, Enter is refused
        QTest::keyClick(d->edValor, Qt::Key_Backspace);  // the text came selected
        EXPECT_EQ(d->edValor->text(), QString());
        EXPECT_TRUE(ed->Erro());
        QTest::keyClick(d->edValor, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(d->edValor, "Mesa 12 ");
        EXPECT_FALSE(ed->Erro());
        EXPECT_EQ(ed->Text(), QStringLiteral("Mesa 12 "));
        Retratar(d, QStringLiteral("input_edit_moldurado"));
        QTest::keyClick(d->edValor, Qt::Key_Return);
    });
    EXPECT_TRUE(TInputC::Texto(QStringLiteral("Mesa"), QStringLiteral("Nome da mesa:"), valor, 20, true));
    EXPECT_EQ(valor, QStringLiteral("Mesa 12"));

    // a number keeps its digits-only rule on the inner edit; Esc cancels
    int numero = 3;
    quandoAbrir<TInputC>([](TInputC* d) {
        ASSERT_NE(qobject_cast<TEditC*>(d->edMoldura), nullptr);
        QTest::keyClicks(d->edValor, "7x");
        EXPECT_EQ(d->edValor->text(), QStringLiteral("7"));
        QTest::keyClick(d->edValor, Qt::Key_Escape);
    });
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
        QCoreApplication::processEvents();
        EXPECT_EQ(d->edTexto->selectedText(), QString());  // caret at the end, typing adds
        QTest::keyClicks(d->edTexto, " gelo");
        EXPECT_EQ(ed->Text(), QStringLiteral("Sem gelo"));
        EXPECT_EQ(d->lbContador->text(), QStringLiteral("8/20"));
        EXPECT_TRUE(ed->LimparVisivel());
        Retratar(d, QStringLiteral("digitar_texto_touch_edit_moldurado"));
        // Enter moves to Confirmar, a second Enter confirms
        QTest::keyClick(d->edTexto, Qt::Key_Return);
        EXPECT_TRUE(d->btConfirmar->hasFocus());
        QTest::keyClick(d->btConfirmar, Qt::Key_Return);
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
    EXPECT_FALSE(TFDigitarTextoTouch::Executar(QStringLiteral("Senha"), QStringLiteral("Senha"), senha, 10, true,
                                               QString()));
    EXPECT_EQ(senha, QStringLiteral("antiga"));
}

TEST(DialogosDeEntrada, SemRegistroFicaOEditSimples)
{
    TInputC d;
    EXPECT_EQ(d.edMoldura, static_cast<QWidget*>(d.edValor));
    TFDigitarTextoTouch t;
    EXPECT_EQ(t.edMoldura, static_cast<QWidget*>(t.edTexto));
}
