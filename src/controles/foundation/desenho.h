#pragma once
// Drawing primitives of the control library on QPainter, anti-aliased where the
// shape needs it, and the colour routines every painter uses.
//
// Colours: clNone as a fill or border means that part is not drawn; clDefault
// must be resolved from the palette by the caller. All sizes are device pixels
// (callers scale design sizes with Escalar first). Primitives never throw for bad
// geometry: empty rectangles, non-positive sizes or too few points draw nothing.

#include "controles/foundation/cor.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <functional>
#include <optional>

class QPainter;

namespace mesalto::controles {

// 0xAARRGGBB; clNone gives 0.
quint32 CorParaArgb(TColor cor, quint8 alfa);
// t ≤ 0 → cor1, t ≥ 1 → cor2 (unresolved); otherwise each channel of the
// resolved colours becomes round(c1 + (c2 − c1) × t), ties to even.
TColor MisturarCores(TColor cor1, TColor cor2, double t);

// Corner radius actually used for a w × h rounded shape: max(0, min(2r, w, h)) / 2.
double RaioEfetivo(double w, double h, double raio);
// The rounded shape used by every primitive.
QPainterPath FormaArredondada(double x, double y, double w, double h, double raio);

// Opens the painter over rect grown by margem, with anti-aliasing, calls pintor
// and restores the painter. False (pintor not called) when the area is empty or
// lies wholly outside the painter's clip or device.
bool DesenharComSkia(QPainter& p, const QRect& rect, int margem,
                     const std::function<void(QPainter&)>& pintor);

void DesenharRetanguloArredondado(QPainter& p, const QRect& r, int raio, TColor corFundo,
                                  TColor corBorda, double larguraBorda);
void DesenharBordaArredondada(QPainter& p, const QRect& r, int raio, TColor cor, double largura,
                              bool pontilhada, quint8 alfa = 255);
void DesenharBordaTracejada(QPainter& p, const QRect& r, int raio, TColor cor, double largura,
                            quint8 alfa = 255);
void PreencherCirculo(QPainter& p, int x, int y, int diametro, TColor cor);
// Degrees clockwise from the positive x axis.
void DesenharFatia(QPainter& p, double cx, double cy, double raio, double inicio,
                   double varredura, TColor cor);
void DesenharPolilinha(QPainter& p, const QVector<QPoint>& pontos, TColor cor, double largura);
void PreencherPoligono(QPainter& p, const QVector<QPoint>& pontos, TColor cor);
// SVG path data laid out in a square box of `caixa` units, stroked (never filled)
// at (x, y) scaled to `tamanho` pixels; the stroke is `largura` box units.
void DesenharCaminhoSvg(QPainter& p, const QString& caminho, double x, double y, double tamanho,
                        TColor cor, double largura, double caixa);
void DesenharMarcaCheck(QPainter& p, const QRect& r, TColor cor, double largura);
void DesenharEsmaecimentoVertical(QPainter& p, const QRect& r, TColor cor, quint8 alfaTopo,
                                  quint8 alfaBase);
void DesenharEsmaecimentoHorizontal(QPainter& p, const QRect& r, TColor cor,
                                    quint8 alfaEsquerda, quint8 alfaDireita);
// Rounded rect filled with a vertical gradient measured over `faixa`.
void PreencherRetanguloDegrade(QPainter& p, const QRect& r, int raio, TColor cor1, TColor cor2,
                               const QRect& faixa);
// Content painted by pintor at (0, 0) on a scratch image (filled with fundo, or
// holding what lies under r when fundo is clNone), clipped to the rounded r.
// False when a call is already running or the scratch cannot be made.
bool DesenharImagemArredondada(QPainter& p, const QRect& r, double raio, TColor fundo,
                               const std::function<void(QPainter&)>& pintor);

// For painters inside DesenharComSkia (colours 0xAARRGGBB).
void PreencherCirculoSk(QPainter& p, double x, double y, double diametro, quint32 cor);
void DesenharArcoSk(QPainter& p, double cx, double cy, double raio, double inicio,
                    double varredura, quint32 cor, double largura);

// Plain fills.
void PreencherRetangulo(QPainter& p, const QRect& r, TColor cor);
void DesenharLinhaHorizontal(QPainter& p, int x1, int x2, int y, TColor cor, int espessura);
void DesenharLinhaVertical(QPainter& p, int x, int y1, int y2, TColor cor, int espessura);

// The image with its alpha forced opaque and its corners cut to a rounded
// rectangle of radius raio (premultiplied ARGB); a null image for bad input.
QImage ArredondarPixels(const QImage& origem, int raio);

// Parses SVG path data (M L H V C S Q T A Z, absolute and relative, implicit
// repeats, compact numbers such as "1.5.5" and "-1-2"). Nothing for empty or
// malformed data.
std::optional<QPainterPath> CaminhoSvg(const QString& dados);

} // namespace mesalto::controles
