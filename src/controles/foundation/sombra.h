#pragma once
// Shadows: CSS-like box shadows rendered analytically into cached images, the
// shadows of elevation levels 0..4, and the composition of a soft window image
// with its shadow and rounded corners.
//
// Callers draw the shadow first and the element's body over it.

#include "controles/foundation/cor.h"

#include <QImage>
#include <QMargins>
#include <QRect>
#include <functional>

class QPainter;

namespace mesalto::controles {

using TElevacaoC = int;  // 0..4

struct TSombraCssC {
    int DeslocX = 0;
    int DeslocY = 0;
    int Desfoque = 0;  // the Gaussian's standard deviation is half of it
    int Espalhe = 0;
    TColor Cor = clNone;  // clNone / clDefault: no shadow
    float Opacidade = 0;  // 0..1
};

TSombraCssC SombraCss(int deslocX, int deslocY, int desfoque, int espalhe, TColor cor,
                      float opacidade);

// Scaled reach and downward offset of an elevation level (0 outside 1..4).
int AlcanceSombra(TElevacaoC elevacao);
int DeslocamentoSombra(TElevacaoC elevacao);
// The part of a control's bounds left for its body when the shadow must fit inside.
QRect AreaSemSombra(const QRect& r, TElevacaoC elevacao);
TSombraCssC SombraDaElevacao(TElevacaoC elevacao, TColor cor);
// How far the shadow reaches beyond the element: left, top, right, bottom.
QMargins MargensDaSombra(const TSombraCssC& sombra);

// Gaussian helpers (Abramowitz–Stegun erf; upper tail Φc(a, s)).
double ErfAprox(double x);
double CaudaGaussiana(double a, double s);
// Coverage 0..1 at (x, y) of a rounded rectangle blurred with deviation s.
double CoberturaSombra(double x, double y, double l, double t, double w, double h, double r,
                       double s);

// Analytic, cached shadow of the rounded rectangle r.
void DesenharSombra(QPainter& p, const QRect& r, int raio, const TSombraCssC& sombra);
// Blurred shadow of the rounded rectangle r, nothing painted under the body.
void DesenharSombraSkia(QPainter& p, const QRect& r, int raio, const TSombraCssC& sombra);
// Nothing for level 0, else DesenharSombraSkia with SombraDaElevacao.
void DesenharSombraElevacao(QPainter& p, const QRect& r, int raio, TElevacaoC elevacao,
                            TColor cor);
void LimparCacheSombras();
int EntradasCacheSombras();
// The cached image of a shadow key and its offset from the element's top-left;
// a null image when nothing is drawn. Builds (and caches) on a miss.
QImage ImagemDaSombra(int w, int h, int raio, const TSombraCssC& sombra, QPoint* deslocamento);

// Clears a premultiplied ARGB image to transparent and draws the shadow of r into it.
bool DesenharSombraEmPixels(QImage& destino, const QRectF& r, double raio,
                            const TSombraCssC& sombra);
// Shadow plus the content (made opaque) clipped to the rounded r.
bool ComporJanelaComSombra(QImage& destino, const QImage& conteudo, const QRect& r, double raio,
                           const TSombraCssC& sombra);

// Shadow settings of a control.
class TSombraC {
public:
    int DeslocX() const { return valores_[0]; }
    int DeslocY() const { return valores_[1]; }
    int Desfoque() const { return valores_[2]; }
    int Espalhe() const { return valores_[3]; }
    int Opacidade() const { return valores_[4]; }  // per cent
    TColor Cor() const { return cor_; }

    void setDeslocX(int v) { definir(0, v); }
    void setDeslocY(int v) { definir(1, v); }
    void setDesfoque(int v) { definir(2, v < 0 ? 0 : v); }  // negative becomes 0
    void setEspalhe(int v) { definir(3, v); }
    void setOpacidade(int v) { definir(4, v < 0 ? 0 : (v > 100 ? 100 : v)); }
    void setCor(TColor c);

    void Assign(const TSombraC& outra);
    bool Ativa() const { return Opacidade() > 0; }
    // The record form, clDefault replaced by corPadrao, opacity as a fraction.
    TSombraCssC Css(TColor corPadrao) const;
    // Offsets, blur and spread through EscalarMedida (≤ 0 untouched); opacity never.
    void Escalar(int m, int d);

    std::function<void()> OnChange;

private:
    void definir(int i, int v);
    int valores_[5] = {0, 0, 0, 0, 0};
    TColor cor_ = clDefault;
};

} // namespace mesalto::controles
