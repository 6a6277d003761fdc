/*
 * Paints one frame of each loading animation as a function of area, phase and colours, keeping
 * nothing between calls. Size, position and colour come from small helpers that know nothing of
 * painting; the Sk forms of the two dotted spinners join their results by dot index, while the arc
 * spinner works out its geometry in place. The plain forms wrap the Sk forms in DesenharComSkia.
 */
#include "controles/foundation/carregando.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QPainter>
#include <cmath>

namespace mesalto::controles {

namespace {
constexpr double DoisPi = 2 * M_PI;

// Alpha is fixed at 255, since the fading comes from mixing with the background colour and not
// from transparency.
quint32 Opaca(TColor c) { return CorParaArgb(c, 255); }
} // namespace

TGeometriaGiroC GeometriaSpinnerGiro(int largura)
{
    TGeometriaGiroC g;
    // From 24 on, an eighth of the width is at least 3, so the fixed 3 joins without a jump. Width
    // 40 gives diameter 5, r = 20 - 2 = 18 and orbit 17.
    g.Diametro = largura > 23 ? largura / 8 : 3;
    const int r = largura / 2 - g.Diametro / 2;
    g.Raio = r > 2 ? r - 1 : 2;
    return g;
}

QVector<QPoint> PontosSpinnerGiro(const QRect& area, int qtd)
{
    if (qtd < 3) qtd = 3;
    const TGeometriaGiroC g = GeometriaSpinnerGiro(area.width());
    const double cx = area.left() + area.width() / 2.0;
    const double cy = area.top() + area.height() / 2.0;
    QVector<QPoint> pontos;
    pontos.reserve(qtd);
    for (int i = 0; i < qtd; ++i) {
        const double angulo = double(i) / qtd * DoisPi;
        const int x = ArredondarPar(cx + g.Raio * std::cos(angulo));
        const int y = ArredondarPar(cy + g.Raio * std::sin(angulo));
        // Turns the centre into a box corner. For a 40×40 area at the origin and 8 dots, dot 0 has
        // its centre at (37, 20) and its corner at (35, 18).
        pontos.append(QPoint(x - g.Diametro / 2, y - g.Diametro / 2));
    }
    return pontos;
}

TColor CorPontoSpinnerGiro(int i, int qtd, double fase, TColor cor, TColor fundo)
{
    if (qtd < 3) qtd = 3;
    // How far dot i trails the phase, wrapped into one turn. With 8 dots and phase 0.25, dot 2
    // trails by 0, dot 1 by 1/8 and dot 3 by 7/8.
    double atraso = fase * DoisPi - double(i) / qtd * DoisPi;
    while (atraso < 0) atraso += DoisPi;
    return MisturarCores(cor, fundo, atraso / DoisPi);
}

void DesenharSpinnerGiroSk(QPainter& p, const QRect& area, double fase, TColor cor, TColor fundo,
                           int qtd)
{
    // The loop below uses this qtd, so without the clamp a request for 1 would paint one of the
    // three points returned.
    if (qtd < 3) qtd = 3;
    const TGeometriaGiroC g = GeometriaSpinnerGiro(area.width());
    const QVector<QPoint> pontos = PontosSpinnerGiro(area, qtd);
    for (int i = 0; i < qtd; ++i)
        PreencherCirculoSk(p, pontos[i].x(), pontos[i].y(), g.Diametro,
                           Opaca(CorPontoSpinnerGiro(i, qtd, fase, cor, fundo)));
}

double InicioArcoSpinnerAnel(double fase) { return fase * 360.0 - 135.0; }

void DesenharSpinnerAnelSk(QPainter& p, const QRect& area, double fase, TColor cor,
                           TColor corTrilha)
{
    const int s = std::min(area.width(), area.height());
    if (s < 6) return;
    // The stroke is at least 2: s = 40 gives 4, s = 15 gives 2. The radius leaves room for half of
    // it.
    const int k = s / 10 > 1 ? s / 10 : 2;
    const double raio = (s - k) / 2.0;
    const double cx = area.left() + area.width() / 2.0;
    const double cy = area.top() + area.height() / 2.0;
    DesenharArcoSk(p, cx, cy, raio, 0, 360, Opaca(corTrilha), k);
    DesenharArcoSk(p, cx, cy, raio, InicioArcoSpinnerAnel(fase), 180, Opaca(cor), k);
}

QVector<QRect> RetangulosSpinnerPontos(const QRect& area)
{
    const int d = std::max(4, area.width() / 6);
    const int cx = area.left() + area.width() / 2;
    const int cy = area.top() + area.height() / 2;
    QVector<QRect> r;
    for (int i = 0; i < 3; ++i) {
        // Centres three dots with gaps of d / 2. Width 60 at left 0 gives d = 10 and left edges
        // 10, 25 and 40.
        const int esquerda = cx + (d + d / 2) * i - (2 * (d / 2) + 3 * d) / 2;
        r.append(QRect(esquerda, cy - d / 2, d, d));
    }
    return r;
}

TColor CorPontoSpinnerPontos(int i, double fase, TColor cor, TColor fundo)
{
    double fp = fase - i / 3.0;
    while (fp < 0) fp += 1;
    // The weight swings between 0.35 and 1, so a dot never fades out fully: fp 0.25 gives 1, fp
    // 0.75 gives 0.35.
    return MisturarCores(fundo, cor, 0.35 + 0.65 * (std::sin(DoisPi * fp) + 1) / 2);
}

void DesenharSpinnerPontosSk(QPainter& p, const QRect& area, double fase, TColor cor,
                             TColor fundo)
{
    const QVector<QRect> r = RetangulosSpinnerPontos(area);
    for (int i = 0; i < 3; ++i)
        PreencherCirculoSk(p, r[i].left(), r[i].top(), r[i].width(),
                           Opaca(CorPontoSpinnerPontos(i, fase, cor, fundo)));
}

void DesenharSpinnerGiro(QPainter& p, const QRect& area, double fase, TColor cor, TColor fundo,
                         int qtd)
{
    DesenharComSkia(p, area, 2, [&](QPainter& c) { DesenharSpinnerGiroSk(c, area, fase, cor, fundo, qtd); });
}

void DesenharSpinnerAnel(QPainter& p, const QRect& area, double fase, TColor cor,
                         TColor corTrilha)
{
    DesenharComSkia(p, area, 2, [&](QPainter& c) { DesenharSpinnerAnelSk(c, area, fase, cor, corTrilha); });
}

void DesenharSpinnerPontos(QPainter& p, const QRect& area, double fase, TColor cor,
                           TColor fundo)
{
    DesenharComSkia(p, area, 2, [&](QPainter& c) { DesenharSpinnerPontosSk(c, area, fase, cor, fundo); });
}

} // namespace mesalto::controles
