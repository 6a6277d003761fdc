#pragma once
// Shared by the screen tests: a stable font, the snapshot folder and a way to
// answer the modal dialog that is about to open.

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
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/../snapshots/shell");
    QDir().mkpath(pasta);
    w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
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
