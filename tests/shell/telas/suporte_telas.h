#pragma once
// Shared by the screen tests: a stable font, the snapshot folder and a way to
// answer the modal dialog that is about to open.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace mesalto::teste {

inline void prepararTela() {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

inline void salvarFoto(QWidget* w, const QString& nome) {
    ::mesalto::teste::RetratarVerificado(w, QStringLiteral("shell"), nome);
}

// Runs `f` on the modal widget once it is shown (polling, so exec() has started)
// and its window is active (up to 10 s): keys and on-screen keys reach the
// focused field, and on a busy machine the activation comes after the show.
inline void quandoModal(std::function<void(QWidget*)> f, int tentativas = 200) {
    QTimer::singleShot(10, [f, tentativas] {
        QPointer<QWidget> m = QApplication::activeModalWidget();
        if (m && m->isVisible()) {
            QElapsedTimer espera;
            espera.start();
            while (m && m->isVisible() && QApplication::activeWindow() != m->window() && espera.elapsed() < 10000) {
                QApplication::processEvents();
                QThread::msleep(5);
            }
            if (m && m->isVisible())
                f(m);
        } else if (tentativas > 0)
            quandoModal(f, tentativas - 1);
    });
}

} // namespace mesalto::teste
