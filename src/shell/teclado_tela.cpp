/*
 * Builds a panel of buttons that act as keys and sends their strokes to the focused control as
 * ordinary key events. The buttons never take the focus, which is what lets each click find the
 * control being typed into. A separate function removes such panels from a form, found by object
 * name, where the workstation does not use them.
 */
#include "shell/teclado_tela.h"

#include "shell/dialogos.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace mesalto::shell {

namespace {
void digitar(QWidget* teclado, int tecla, const QString& texto) {
    // The control that has the focus in the keyboard's own window.
    QWidget* alvo = teclado->window()->focusWidget();
    // The application's focus widget is the fallback for a panel whose own window has no focused
    // control; with neither, the key is dropped.
    if (!alvo)
        alvo = QApplication::focusWidget();
    if (!alvo)
        return;
    // sendEvent delivers before it returns, so both events can live on the stack; postEvent would
    // need them on the heap.
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &release);
}
} // namespace

TTecladoTela::TTecladoTela(Layout layout, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnTeclado"));
    auto* g = new QGridLayout(this);
    g->setSpacing(4);
    auto tecla = [this, g](const QString& rotulo, int tecla, const QString& texto, int l, int c, int span = 1) {
        auto* b = new QPushButton(rotulo, this);
        b->setFocusPolicy(Qt::NoFocus);  // the typed control keeps the focus
        b->setMinimumSize(44, 40);
        connect(b, &QPushButton::clicked, this, [this, tecla, texto] { digitar(this, tecla, texto); });
        g->addWidget(b, l, c, 1, span);
    };
    if (layout == Layout::NumPad) {
        // 1-2-3 on top, as on the numeric keypad of the V2 screens.
        const char* linhas[] = {"123", "456", "789"};
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c) {
                const QString t(QChar::fromLatin1(linhas[l][c]));
                // Qt's digit keys are consecutive: "7" gives Qt::Key_0 + 7, which is Qt::Key_7.
                tecla(t, Qt::Key_0 + t.toInt(), t, l, c);
            }
        tecla(QStringLiteral(","), Qt::Key_Comma, QStringLiteral(","), 3, 0);
        tecla(QStringLiteral("0"), Qt::Key_0, QStringLiteral("0"), 3, 1);
        // Backspace carries no text: the control acts on the key code.
        tecla(QStringLiteral("⌫"), Qt::Key_Backspace, QString(), 3, 2);
        return;
    }
    const char* linhas[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL,", "ZXCVBNM.-@"};
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 10; ++c) {
            const QChar ch = QChar::fromLatin1(linhas[l][c]);
            // Qt's codes for these keys equal their upper-case Latin-1 values, so the character
            // doubles as the key. The "Q" button sends key Q with the text "q": captions are
            // capitals, typed letters are small.
            tecla(QString(ch), ch.unicode(), QString(ch.toLower()), l, c);
        }
    // Space spans 8 columns and backspace 2, filling the ten columns of the rows above.
    tecla(QStringLiteral("Espaço"), Qt::Key_Space, QStringLiteral(" "), 4, 0, 8);
    tecla(QStringLiteral("⌫"), Qt::Key_Backspace, QString(), 4, 8, 2);
}

void OcultarTecladoNaTela(QWidget* form, bool largura) {
    if (!form || UsaTecladoNaTela())
        return;
    for (QWidget* p : form->findChildren<QWidget*>(QStringLiteral("pnTeclado"))) {
        // A panel already hidden has given its space back; without this test a second call would
        // shrink the form again.
        if (p->isHidden())
            continue;
        // Measured before hiding. The size hint covers a panel that has not been laid out yet and
        // whose current size says little.
        const QSize s = p->sizeHint().expandedTo(p->size());
        p->hide();
        // Recomputes the layout now, so that the minimum size read below no longer includes the
        // panel.
        if (form->layout())
            form->layout()->activate();
        // A form 400 wide with a panel of 150 becomes 247 wide, or stays at its minimum hint if
        // that is larger.
        if (largura)
            form->resize(std::max(form->minimumSizeHint().width(), form->width() - s.width() - 3), form->height());
        else
            form->resize(form->width(), std::max(form->minimumSizeHint().height(), form->height() - s.height() - 3));
    }
}

} // namespace mesalto::shell
