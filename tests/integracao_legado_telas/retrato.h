#pragma once
// Pictures of the integration screens, in <build>/snapshots/integracao_legado/.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace mesalto::teste {

inline QImage RetratarTela(QWidget* w, const QString& nome) {
    // The order's text ruled by a line of dots: its own wording, no elision.
    RegrasDoRetrato regras;
    regras.reticenciasProprias << QString(45, QLatin1Char('.'));
    return RetratarVerificado(w, QStringLiteral("integracao_legado"), nome, regras);
}

// Runs `f` once on the next modal window that opens (polled, so it works
// whether the window opens now or from a queued action).
inline void QuandoModal(std::function<void(QWidget*)> f, QWidget* exceto = nullptr) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, f, exceto] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == exceto)
            return;
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
}

} // namespace mesalto::teste
