#pragma once
// The empty state of lists, grids and galleries: a picture-placeholder
// illustration, a bold title and a muted subtitle. Sizes are design sizes and
// pass through Escalar here.

#include "controles/foundation/cor.h"

#include <QRect>
#include <QString>

class QPainter;

namespace mesalto::controles {

// The illustration centred on x, its frame from y − tamanho to y + tamanho
// (sizes already scaled by the caller); clDefault takes the palette's Borda.
void DesenharIlustracaoVazio(QPainter& p, int x, int y, int tamanho, TColor cor);
// Title from topo + 10 to topo + 30, subtitle (when not empty) from topo + 30
// to topo + 48, both centred between esquerda and direita.
void DesenharTextosVazio(QPainter& p, int esquerda, int direita, int topo, const QString& titulo,
                         const QString& subtitulo);
// Illustration and texts centred in r.
void DesenharVazio(QPainter& p, const QRect& r, const QString& titulo, const QString& subtitulo);

} // namespace mesalto::controles
