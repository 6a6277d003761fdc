#pragma once
// A window at its design size where the screen allows it: never wider or
// taller than the work area of the screen it opens on (a 1024 x 768 touch
// terminal included), centred in that area.

#include <QRect>
#include <QSize>

class QWidget;

namespace mesalto::controles {

// The geometry for a design size in a work area: the size cut to the area,
// never below the minimum, centred in it.
QRect GeometriaNaTela(QSize ADesenho, QSize AMinimo, const QRect& AArea);
// The same on a window, with the work area of its screen (the primary
// screen while it has none).
void CaberNaTela(QWidget* AJanela, QSize ADesenho);

} // namespace mesalto::controles
