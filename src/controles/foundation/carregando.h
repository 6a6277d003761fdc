#pragma once
// The three loading spinners shared by lists, grids and galleries. Each paints
// one frame for a phase 0 ≤ fase < 1; whoever animates them only advances the
// phase. The Sk forms paint with nothing but their arguments (resolved colours,
// no palette); the plain forms open an anti-aliased painter over the area with a
// 2-pixel margin and call them.

#include "controles/foundation/cor.h"

#include <QPoint>
#include <QRect>
#include <QVector>

class QPainter;

namespace mesalto::controles {

// A ring of qtd dots (at least 3) whose colours fade from cor (the dot at the
// phase's angle) towards fundo behind it.
void DesenharSpinnerGiro(QPainter& p, const QRect& area, double fase, TColor cor, TColor fundo,
                         int qtd);
// A full track circle in corTrilha and a half arc in cor starting at
// fase × 360° − 135° (clockwise from +x); nothing for an area under 6 px.
void DesenharSpinnerAnel(QPainter& p, const QRect& area, double fase, TColor cor,
                         TColor corTrilha);
// Three dots pulsing a third of a period apart, from fundo towards cor.
void DesenharSpinnerPontos(QPainter& p, const QRect& area, double fase, TColor cor,
                           TColor fundo);

void DesenharSpinnerGiroSk(QPainter& p, const QRect& area, double fase, TColor cor, TColor fundo,
                           int qtd);
void DesenharSpinnerAnelSk(QPainter& p, const QRect& area, double fase, TColor cor,
                           TColor corTrilha);
void DesenharSpinnerPontosSk(QPainter& p, const QRect& area, double fase, TColor cor,
                             TColor fundo);

// Geometry of the dot ring for an area width: dot diameter and orbit radius.
struct TGeometriaGiroC {
    int Diametro = 0;
    int Raio = 0;
};
TGeometriaGiroC GeometriaSpinnerGiro(int largura);
// Top-left corners of the dots' boxes, in drawing order (qtd below 3 gives 3).
QVector<QPoint> PontosSpinnerGiro(const QRect& area, int qtd);
// Colour of dot i of the ring at a phase.
TColor CorPontoSpinnerGiro(int i, int qtd, double fase, TColor cor, TColor fundo);
// Start of the ring spinner's arc in degrees (clockwise from +x).
double InicioArcoSpinnerAnel(double fase);
// Colour of pulsing dot i (0..2) at a phase.
TColor CorPontoSpinnerPontos(int i, double fase, TColor cor, TColor fundo);
// The three pulsing dots' boxes.
QVector<QRect> RetangulosSpinnerPontos(const QRect& area);

} // namespace mesalto::controles
