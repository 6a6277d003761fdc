#pragma once
// Shared by the screen tests: a stable font, the snapshot folder and a way to
// answer the modal dialog that is about to open.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QFont>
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

// Runs `f` on the modal widget once it is shown (polling, so exec() has started).
inline void quandoModal(std::function<void(QWidget*)> f, int tentativas = 200) {
    QTimer::singleShot(10, [f, tentativas] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isVisible())
            f(m);
        else if (tentativas > 0)
            quandoModal(f, tentativas - 1);
    });
}

} // namespace mesalto::teste
