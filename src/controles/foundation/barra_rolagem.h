#pragma once
// Geometry and painting of the library's thin overlay scroll bar. The track
// (Trilho) is the rectangle the thumb runs in; the range (Alcance) is the
// largest scroll position.

#include "controles/foundation/cor.h"

#include <QRect>

class QPainter;

namespace mesalto::controles {

// MulDiv(visivel, visivel, visivel + alcance) between AlturaMinPolegar and
// visivel; 0 when either is ≤ 0.
int TamanhoPolegar(int visivel, int alcance);
QRect RetanguloPolegar(const QRect& trilho, int posicao, int alcance);
QRect RetanguloPolegarHorizontal(const QRect& trilho, int posicao, int alcance);
// Track length less the thumb, at least 0.
int CursoDoPolegar(const QRect& trilho, int alcance);
// The scroll position after dragging the thumb by delta pixels.
int PosicaoDoArraste(const QRect& trilho, int posicaoInicial, int delta, int alcance);
int PosicaoDoArrasteHorizontal(const QRect& trilho, int posicaoInicial, int delta, int alcance);
// The palette width for a negative value.
int LarguraDaBarra(int largura);
QRect RetanguloBarraVertical(const QRect& cliente, int largura, int recuo);
QRect RetanguloBarraHorizontal(const QRect& cliente, int largura, int recuo);
QRect TransporRetangulo(const QRect& r);
// 2 dragging, 1 hover, else idle.
TColor CorDoPolegar(quint8 estado);
void DesenharPolegar(QPainter& p, const QRect& r, quint8 estado, TColor cor, int raio);
void DesenharBarraVertical(QPainter& p, const QRect& trilho, int posicao, int alcance, quint8 estado, TColor cor,
                           int raio);
void DesenharBarraHorizontal(QPainter& p, const QRect& trilho, int posicao, int alcance, quint8 estado,
                             TColor cor);

} // namespace mesalto::controles
