/*
 * Opens a window at its design size, or smaller where the work area is tighter; CaberNaTela
 * gathers sizes and screen, GeometriaNaTela does the arithmetic.
 */
#include "controles/foundation/janela_na_tela.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mesalto::controles {

QRect GeometriaNaTela(QSize ADesenho, QSize AMinimo, const QRect& AArea) {
    const QSize s = ADesenho.boundedTo(AArea.size()).expandedTo(AMinimo);
    // A minimum larger than the area wins: 1200 in 1024 would give -88, so max pins the left edge.
    return QRect(AArea.left() + std::max(0, (AArea.width() - s.width()) / 2),
                 AArea.top() + std::max(0, (AArea.height() - s.height()) / 2), s.width(), s.height());
}

void CaberNaTela(QWidget* AJanela, QSize ADesenho) {
    if (!AJanela)
        return;
    const QScreen* tela = AJanela->screen() ? AJanela->screen() : QGuiApplication::primaryScreen();
    if (!tela) {
        AJanela->resize(ADesenho);
        return;
    }
    if (AJanela->layout())
        AJanela->layout()->activate();
    AJanela->setGeometry(GeometriaNaTela(ADesenho, AJanela->minimumSizeHint(), tela->availableGeometry()));
}

} // namespace mesalto::controles
