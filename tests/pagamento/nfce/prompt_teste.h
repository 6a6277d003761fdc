#pragma once
// Answers the operator prompt the NFC-e object opens: once the real modal
// prompt shows, `responder` gets it (to type and press its buttons).

#include "shell/obter_campo.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace mesalto::teste {

inline void AoAbrirPrompt(std::function<void(shell::TFObterCampo&)> responder) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, responder] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<shell::TFObterCampo*>(w); d && d->isVisible()) {
                t->stop();
                t->deleteLater();
                responder(*d);
                return;
            }
    });
    t->start();
}

} // namespace mesalto::teste
