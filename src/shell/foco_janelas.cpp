#include "shell/foco_janelas.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mesalto::shell {

namespace {

bool janelaComum(const QWidget* w) {
    const Qt::WindowType tipo = w->windowType();
    return tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen && tipo != Qt::Desktop;
}

// The modal window in front, else the window the closed one belonged to,
// else any visible window of the program.
QWidget* janelaParaFoco(QWidget* dono) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (dono && dono->isVisible())
        return dono;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && janelaComum(t))
            return t;
    return nullptr;
}

class TRetornoDeFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && janelaComum(w) && !w->testAttribute(Qt::WA_ShowWithoutActivating) &&
                !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus)) {
                QPointer<QWidget> nova(w);
                QTimer::singleShot(0, this, [nova] {
                    if (!nova || !nova->isVisible() || nova->isActiveWindow())
                        return;
                    // A window behind a modal one would take keys it cannot use.
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal && modal != nova && !modal->isAncestorOf(nova))
                        return;
                    nova->activateWindow();
                });
            }
            return false;
        }
        if (e->type() != QEvent::Hide || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !janelaComum(w))
            return false;
        QPointer<QWidget> dono = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        // After the hide settles (a dialog is freed once its exec returns).
        QTimer::singleShot(0, this, [dono] {
            if (QWindow* f = QGuiApplication::focusWindow(); f && f->isVisible())
                return;
            if (QWidget* alvo = janelaParaFoco(dono))
                alvo->activateWindow();
        });
        return false;
    }
};

} // namespace

void InstalarRetornoDeFoco() {
    static TRetornoDeFoco* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new TRetornoDeFoco(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace mesalto::shell
