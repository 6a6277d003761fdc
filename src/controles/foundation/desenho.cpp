/*
 * Paints the control library's shapes by turning TColor values and pixel geometry into QPainter
 * fills and strokes. The usual path is to refuse empty geometry or clNone, ask abrir whether
 * anything would be visible, hold an Abertura for anti-aliasing and restoring the painter, then
 * paint a path. FormaArredondada supplies the outline for fills, borders, gradients and image
 * cuts, so their corners agree. The two Sk primitives skip the visibility test, and the plain
 * fills use neither abrir nor Abertura. The only state kept between calls is the flag that stops
 * DesenharImagemArredondada from nesting.
 */
#include "controles/foundation/desenho.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace mesalto::controles {

// Swaps the channel order: clRed, stored as 0x0000FF, gives 0x80FF0000 at alpha 128. clDefault is
// not tested here and would come out black, so it has to be resolved before the call.
quint32 CorParaArgb(TColor cor, quint8 alfa)
{
    if (cor == clNone) return 0;
    const TColor rgb = ColorToRGB(cor);
    return (quint32(alfa) << 24) | (quint32(Vermelho(rgb)) << 16) | (quint32(VerdeDe(rgb)) << 8)
           | quint32(AzulDe(rgb));
}

// The ends return the arguments untouched, so a marker or system colour survives at t = 0 or 1. In
// between, only the low 24 bits of a marker count and clNone mixes as white. A channel going from
// 0 to 5 at t = 0.5 gives 2.5, which rounds to 2.
TColor MisturarCores(TColor cor1, TColor cor2, double t)
{
    if (t <= 0) return cor1;
    if (t >= 1) return cor2;
    const TColor a = ColorToRGB(cor1);
    const TColor b = ColorToRGB(cor2);
    auto canal = [t](int c1, int c2) { return int(std::nearbyint(c1 + (c2 - c1) * t)); };
    return RGBCor(canal(Vermelho(a), Vermelho(b)), canal(VerdeDe(a), VerdeDe(b)),
                  canal(AzulDe(a), AzulDe(b)));
}

// Caps the diameter by the shorter side: a 100 × 20 shape asked for radius 50 gets min(100, 100,
// 20) / 2 = 10, a full half-circle at each end. A negative radius gives 0, hence square corners.
double RaioEfetivo(double w, double h, double raio)
{
    return std::max(0.0, std::min({2 * raio, w, h})) / 2;
}

QPainterPath FormaArredondada(double x, double y, double w, double h, double raio)
{
    QPainterPath p;
    const double r = RaioEfetivo(w, h, raio);
    if (r <= 0)
        p.addRect(QRectF(x, y, w, h));
    else
        p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

namespace {
QColor qcor(TColor c, int alfa = 255) { return ParaQColor(c, alfa); }
QColor qargb(quint32 c) { return QColor::fromRgba(c); }

// The area a primitive may touch, in logical coordinates; empty when it lies
// outside the device and the painter's clip.
QRect areaVisivel(QPainter& p, const QRect& area)
{
    if (area.isEmpty()) return {};
    QRect r = area;
    // Device bounds are in pixels, so they can be compared with the area only while the painter
    // has no transform. Under a transform this cut is skipped and only the clip below narrows the
    // area.
    if (p.device() && p.transform().isIdentity()) {
        r = r.intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
        if (r.isEmpty()) return {};
    }
    if (p.hasClipping()) {
        // The clip is reported in logical coordinates, so it holds under a transform too. Rounding
        // outwards keeps pixels that are only partly inside.
        const QRect clip = p.clipBoundingRect().toAlignedRect();
        r = r.intersected(clip);
    }
    return r;
}

// Scope guard: pen, brush, transform and hints changed after it is created are undone on every way
// out, an exception included.
class Abertura {
public:
    explicit Abertura(QPainter& p) : p_(p)
    {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
    }
    ~Abertura() { p_.restore(); }

private:
    QPainter& p_;
};

// Only tests visibility and leaves the painter as it is. The margin covers stroke and
// anti-aliasing spill, but it also makes an empty rect non-empty (width 0 with margin 2 becomes
// 4), so callers check the size themselves first.
bool abrir(QPainter& p, const QRect& rect, int margem)
{
    return !areaVisivel(p, rect.adjusted(-margem, -margem, margem, margem)).isEmpty();
}
} // namespace

// QPainter is the canvas here (TTelaSkiaC).
bool DesenharComSkia(QPainter& p, const QRect& rect, int margem,
                     const std::function<void(QPainter&)>& pintor)
{
    if (!abrir(p, rect, margem)) return false;
    Abertura a(p);
    pintor(p);
    return true;
}

void DesenharRetanguloArredondado(QPainter& p, const QRect& r, int raio, TColor corFundo,
                                  TColor corBorda, double larguraBorda)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    const bool fundo = corFundo != clNone;
    const bool borda = larguraBorda > 0 && corBorda != clNone;
    if (!fundo && !borda) return;
    if (!abrir(p, r, int(std::ceil(larguraBorda)) + 2)) return;
    Abertura a(p);
    // The fill goes first so that the border covers its softened edge.
    if (fundo)
        p.fillPath(FormaArredondada(r.left(), r.top(), r.width(), r.height(), raio), qcor(corFundo));
    if (borda) {
        // A stroke is centred on its path, so the path is moved in by half the width to keep the
        // border inside r. With radius 8 and width 2 the path has radius 7 and the outer edge 8.
        // The miter join keeps corners sharp when the radius is 0.
        const double l = larguraBorda;
        QPen pen(qcor(corBorda), l);
        pen.setJoinStyle(Qt::MiterJoin);
        p.strokePath(FormaArredondada(r.left() + l / 2, r.top() + l / 2, r.width() - l,
                                      r.height() - l, raio - l / 2),
                     pen);
    }
}

namespace {
// Shared by solid, dotted and dashed borders; an empty tracos means a solid line. The early test
// for largura > 0 also protects the division below.
void bordaComTraco(QPainter& p, const QRect& r, int raio, TColor cor, double largura, quint8 alfa,
                   Qt::PenCapStyle ponta, const QVector<qreal>& tracos)
{
    if (r.width() <= 0 || r.height() <= 0 || largura <= 0 || cor == clNone) return;
    if (!abrir(p, r, int(std::ceil(largura)) + 2)) return;
    Abertura a(p);
    QPen pen(qcor(cor, alfa), largura);
    pen.setCapStyle(ponta);
    if (!tracos.isEmpty()) {
        // Qt measures dashes in pen widths; the pattern is given in pixels.
        QVector<qreal> padrao;
        // A 2-pixel pen with the pattern {6, 4} in pixels becomes {3, 2} pen widths.
        for (qreal t : tracos) padrao << t / largura;
        pen.setDashPattern(padrao);
    }
    const double l = largura;
    p.strokePath(FormaArredondada(r.left() + l / 2, r.top() + l / 2, r.width() - l, r.height() - l,
                                  raio - l / 2),
                 pen);
}
} // namespace

// The gap is measured between dot centres because round caps reach half a width past each end: at
// width 3 the dots sit 6 pixels apart and leave 3 pixels clear.
void DesenharBordaArredondada(QPainter& p, const QRect& r, int raio, TColor cor, double largura,
                              bool pontilhada, quint8 alfa)
{
    if (pontilhada)
        // A zero-length dash with round caps is a dot one stroke wide.
        bordaComTraco(p, r, raio, cor, largura, alfa, Qt::RoundCap, {0.0001, 2 * largura});
    else
        bordaComTraco(p, r, raio, cor, largura, alfa, Qt::FlatCap, {});
}

void DesenharBordaTracejada(QPainter& p, const QRect& r, int raio, TColor cor, double largura,
                            quint8 alfa)
{
    bordaComTraco(p, r, raio, cor, largura, alfa, Qt::FlatCap, {3 * largura, 2 * largura});
}

void PreencherCirculo(QPainter& p, int x, int y, int diametro, TColor cor)
{
    if (diametro <= 0 || cor == clNone) return;
    if (!abrir(p, QRect(x, y, diametro, diametro), 2)) return;
    Abertura a(p);
    p.setPen(Qt::NoPen);
    p.setBrush(qcor(cor));
    p.drawEllipse(QRectF(x, y, diametro, diametro));
}

// The caller's pen and brush are saved and restored around the circle, so a pintor can mix these
// calls with its own drawing.
void PreencherCirculoSk(QPainter& p, double x, double y, double diametro, quint32 cor)
{
    if (diametro <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(qargb(cor));
    p.drawEllipse(QRectF(x, y, diametro, diametro));
    p.restore();
}

void DesenharArcoSk(QPainter& p, double cx, double cy, double raio, double inicio,
                    double varredura, quint32 cor, double largura)
{
    if (raio <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(qargb(cor), largura);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath caminho;
    const QRectF oval(cx - raio, cy - raio, 2 * raio, 2 * raio);
    // Qt counts degrees anticlockwise; the library clockwise from +x.
    caminho.arcMoveTo(oval, -inicio);
    // Both angles change sign: inicio -90 with varredura 90 starts at the top and runs clockwise
    // to the right. The move to the start point beforehand is needed, as arcTo would otherwise
    // draw a line from the path's origin.
    caminho.arcTo(oval, -inicio, -varredura);
    p.drawPath(caminho);
    p.restore();
}

void DesenharFatia(QPainter& p, double cx, double cy, double raio, double inicio,
                   double varredura, TColor cor)
{
    if (raio <= 0 || varredura == 0 || cor == clNone) return;
    // Rounded outwards, so a slice with fractional edges is not judged invisible too early.
    const QRect limites(QPoint(int(std::floor(cx - raio)), int(std::floor(cy - raio))),
                        QPoint(int(std::ceil(cx + raio)), int(std::ceil(cy + raio))));
    if (!abrir(p, limites, 2)) return;
    Abertura a(p);
    const QRectF oval(cx - raio, cy - raio, 2 * raio, 2 * raio);
    QPainterPath caminho;
    // A full turn or more is a plain ellipse, with no straight edges running to the centre.
    if (std::abs(varredura) >= 360) {
        caminho.addEllipse(oval);
    } else {
        caminho.arcMoveTo(oval, -inicio);
        caminho.arcTo(oval, -inicio, -varredura);
        caminho.lineTo(cx, cy);
        caminho.closeSubpath();
    }
    p.fillPath(caminho, qcor(cor));
}

namespace {
// Needs at least one point, which the callers check. Each point counts as a 1 × 1 box, because
// united ignores a rectangle of zero size.
QRect caixaDosPontos(const QVector<QPoint>& pontos)
{
    QRect r(pontos.first(), QSize(1, 1));
    for (const QPoint& pt : pontos) r = r.united(QRect(pt, QSize(1, 1)));
    return r;
}
} // namespace

void DesenharPolilinha(QPainter& p, const QVector<QPoint>& pontos, TColor cor, double largura)
{
    if (pontos.size() < 2 || cor == clNone || largura <= 0) return;
    if (!abrir(p, caixaDosPontos(pontos), int(std::ceil(largura)) + 2)) return;
    Abertura a(p);
    QPainterPath caminho(pontos.first());
    for (int i = 1; i < pontos.size(); ++i) caminho.lineTo(pontos[i]);
    QPen pen(qcor(cor), largura);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(caminho, pen);
}

void PreencherPoligono(QPainter& p, const QVector<QPoint>& pontos, TColor cor)
{
    if (pontos.size() < 3 || cor == clNone) return;
    if (!abrir(p, caixaDosPontos(pontos), 2)) return;
    Abertura a(p);
    // The default odd-even rule applies, so a polygon that crosses itself leaves holes where it
    // overlaps.
    QPainterPath caminho(pontos.first());
    for (int i = 1; i < pontos.size(); ++i) caminho.lineTo(pontos[i]);
    caminho.closeSubpath();
    p.fillPath(caminho, qcor(cor));
}

void DesenharCaminhoSvg(QPainter& p, const QString& caminho, double x, double y, double tamanho,
                        TColor cor, double largura, double caixa)
{
    if (caminho.isEmpty() || tamanho <= 0 || caixa <= 0 || largura <= 0 || cor == clNone) return;
    const auto forma = CaminhoSvg(caminho);
    if (!forma) return;
    const double s = tamanho / caixa;
    const QRect limites(QPoint(int(std::floor(x)), int(std::floor(y))),
                        QPoint(int(std::ceil(x + tamanho)), int(std::ceil(y + tamanho))));
    // The painter's scale also applies to the pen: 48 pixels over a 24-unit box gives s = 2, so a
    // 1.5-unit stroke is 3 pixels wide and the margin is 5. The test comes before the transform
    // because limites is in the caller's coordinates.
    if (!abrir(p, limites, int(std::ceil(largura * s)) + 2)) return;
    Abertura a(p);
    // Translation comes before scaling; the other way round, x and y would be multiplied by s.
    p.translate(x, y);
    p.scale(s, s);
    QPen pen(qcor(cor), largura);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(*forma, pen);
}

void DesenharMarcaCheck(QPainter& p, const QRect& r, TColor cor, double largura)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    // The mark spans 14 units across (5 to 19) and 9.5 down (7.5 to 17), so u is the pixels per
    // unit that fit it to r's width. The offsets cancel the empty part of the 24-unit box and
    // centre the mark vertically. Dividing largura by u undoes the scaling, leaving a stroke of
    // largura pixels. For a 28 × 28 r, u is 2 and the mark runs from 4.5 to 23.5 below the top.
    const double u = r.width() / 14.0;
    DesenharCaminhoSvg(p, QStringLiteral("M5 12.5l4.5 4.5L19 7.5"), r.left() - 5 * u,
                       r.top() + (r.height() - 9.5 * u) / 2 - 7.5 * u, 24 * u, cor, largura / u,
                       24);
}

void DesenharEsmaecimentoVertical(QPainter& p, const QRect& r, TColor cor, quint8 alfaTopo,
                                  quint8 alfaBase)
{
    if (r.isEmpty() || (alfaTopo == 0 && alfaBase == 0) || cor == clNone) return;
    if (!abrir(p, r, 1)) return;
    p.save();
    // The gradient reaches one pixel past both edges: top 10 and height 8 run from 9 to 19, since
    // bottom() is 17. The outer rows are therefore already slightly blended.
    QLinearGradient g(r.left(), r.top() - 1, r.left(), r.bottom() + 2);
    g.setColorAt(0, qcor(cor, alfaTopo));
    g.setColorAt(1, qcor(cor, alfaBase));
    p.fillRect(r, g);
    p.restore();
}

void DesenharEsmaecimentoHorizontal(QPainter& p, const QRect& r, TColor cor,
                                    quint8 alfaEsquerda, quint8 alfaDireita)
{
    if (r.isEmpty() || (alfaEsquerda == 0 && alfaDireita == 0) || cor == clNone) return;
    if (!abrir(p, r, 1)) return;
    p.save();
    QLinearGradient g(r.left() - 1, r.top(), r.right() + 2, r.top());
    g.setColorAt(0, qcor(cor, alfaEsquerda));
    g.setColorAt(1, qcor(cor, alfaDireita));
    p.fillRect(r, g);
    p.restore();
}

void PreencherRetanguloDegrade(QPainter& p, const QRect& r, int raio, TColor cor1, TColor cor2,
                               const QRect& faixa)
{
    if (r.isEmpty() || faixa.top() >= faixa.top() + faixa.height()) return;
    if (!abrir(p, r, 2)) return;
    Abertura a(p);
    // Measured over faixa, not r, so pieces painted separately with the same faixa join into one
    // continuous gradient. Parts of r beyond it take the nearest end colour. clNone becomes a
    // transparent end.
    QLinearGradient g(faixa.left(), faixa.top() - 1, faixa.left(), faixa.top() + faixa.height() + 1);
    g.setColorAt(0, qcor(cor1));
    g.setColorAt(1, qcor(cor2));
    p.fillPath(FormaArredondada(r.left(), r.top(), r.width(), r.height(), raio), g);
}

namespace {
// One flag for all painters, held from the creation of the scratch image to the end of the final
// fill.
bool imagemArredondadaEmCurso = false;
}

bool DesenharImagemArredondada(QPainter& p, const QRect& r, double raio, TColor fundo,
                               const std::function<void(QPainter&)>& pintor)
{
    if (imagemArredondadaEmCurso) return false;
    const int w = r.width();
    const int h = r.height();
    if (w <= 0 || h <= 0) return true;
    QImage rascunho(w, h, QImage::Format_ARGB32_Premultiplied);
    // Tested before the flag is set, so a failed allocation does not block later calls.
    if (rascunho.isNull()) return false;
    imagemArredondadaEmCurso = true;
    // Clears the flag on every exit, even if pintor throws; left set, it would make all later
    // calls return false.
    struct Limpa {
        ~Limpa() { imagemArredondadaEmCurso = false; }
    } limpa;
    if (fundo == clNone) {
        // Cut corners show what was there.
        rascunho.fill(Qt::transparent);
        // The pixels underneath can be copied only when the device is an image and r matches its
        // coordinates. Otherwise the scratch stays transparent and the final fill blends over what
        // is there.
        if (auto* img = dynamic_cast<QImage*>(p.device()); img && p.transform().isIdentity())
            rascunho = img->copy(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        rascunho.fill(qcor(fundo));
    }
    if (pintor) {
        // The inner block ends this painter before the image is used as a brush.
        QPainter tela(&rascunho);
        pintor(tela);
    }
    // Visibility is tested only now, so pintor runs even when the result falls outside the view;
    // that still returns true.
    if (!abrir(p, r, 1)) return true;
    Abertura a(p);
    // Filling the shape with the image gives anti-aliased edges, which a clip
    // path would not.
    QBrush pincel(rascunho);
    // A brush starts at the painter's origin, so it is shifted to put the scratch's first pixel on
    // r's top left corner.
    pincel.setTransform(QTransform::fromTranslate(r.left(), r.top()));
    p.fillPath(FormaArredondada(r.left(), r.top(), w, h, raio), pincel);
    return true;
}

void PreencherRetangulo(QPainter& p, const QRect& r, TColor cor)
{
    if (r.isEmpty() || cor == clNone) return;
    p.fillRect(r, qcor(cor));
}

// x2 is exclusive: 10 to 20 fills columns 10 to 19, and x2 ≤ x1 draws nothing. Thickness grows
// downwards from y.
void DesenharLinhaHorizontal(QPainter& p, int x1, int x2, int y, TColor cor, int espessura)
{
    if (espessura <= 0) return;
    PreencherRetangulo(p, QRect(QPoint(x1, y), QPoint(x2 - 1, y + espessura - 1)), cor);
}

// y2 is exclusive, and thickness grows to the right of x.
void DesenharLinhaVertical(QPainter& p, int x, int y1, int y2, TColor cor, int espessura)
{
    if (espessura <= 0) return;
    PreencherRetangulo(p, QRect(QPoint(x, y1), QPoint(x + espessura - 1, y2 - 1)), cor);
}

QImage ArredondarPixels(const QImage& origem, int raio)
{
    if (origem.isNull() || origem.width() <= 0 || origem.height() <= 0) return {};
    // Dropping the source alpha leaves the rounded outline alone to decide what is transparent.
    QImage opaca = origem.convertToFormat(QImage::Format_RGB32);
    QImage destino(origem.size(), QImage::Format_ARGB32_Premultiplied);
    destino.fill(Qt::transparent);
    QPainter p(&destino);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(FormaArredondada(0, 0, origem.width(), origem.height(), raio), QBrush(opaca));
    // The painter must release destino before the image is handed back.
    p.end();
    return destino;
}

} // namespace mesalto::controles
