/*
 * Computes soft shadows of rounded rectangles pixel by pixel and paints them. A shadow description
 * is reduced to an integer key, an image is built from the key by integrating a Gaussian over the
 * shape, and the image is drawn at an offset from the element's top-left corner. One drawing path
 * keeps these images in a small shared cache, while the others build theirs on each call.
 * Elevation levels are first translated into such a description, with an opacity fitted to a stack
 * of faint layers. The settings class at the end holds a control's values and reports changes
 * through its callback.
 */
#include "controles/foundation/sombra.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"

#include <QPainter>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace mesalto::controles {

namespace {
struct LinhaElevacao {
    int alcance, deslocamento, base;
};
// Indexed by level, in unscaled units; row 0 is a placeholder, since nivelValido turns level 0
// away before the lookup.
const LinhaElevacao tabelaElevacao[5] = {{0, 0, 0}, {3, 2, 3}, {5, 3, 5}, {8, 5, 8}, {12, 8, 12}};

bool nivelValido(TElevacaoC e) { return e >= 1 && e <= 4; }
} // namespace

TSombraCssC SombraCss(int deslocX, int deslocY, int desfoque, int espalhe, TColor cor,
                      float opacidade)
{
    return TSombraCssC{deslocX, deslocY, desfoque, espalhe, cor, opacidade};
}

int AlcanceSombra(TElevacaoC e)
{
    return nivelValido(e) ? Escalar(tabelaElevacao[e].alcance) : 0;
}

int DeslocamentoSombra(TElevacaoC e)
{
    return nivelValido(e) ? Escalar(tabelaElevacao[e].deslocamento) : 0;
}

// Sides shrink by the reach, while the downward offset moves room from top to bottom. With reach
// 12 and offset 8 the insets are 12 left and right, 4 at the top and 20 at the bottom. An axis
// left with less than Escalar(8) gets its full extent back, independently of the other.
QRect AreaSemSombra(const QRect& r, TElevacaoC e)
{
    if (!nivelValido(e)) return r;
    const int b = AlcanceSombra(e);
    const int c = DeslocamentoSombra(e);
    // Edges as the platform keeps them: right and bottom exclusive.
    int l = r.left(), t = r.top(), rr = r.left() + r.width(), bb = r.top() + r.height();
    int nl = l + b, nr = rr - b, nt = t + b - c, nb = bb - b - c;
    const int minimo = Escalar(8);
    if (nr - nl < minimo) {
        nl = l;
        nr = rr;
    }
    if (nb - nt < minimo) {
        nt = t;
        nb = bb;
    }
    return QRect(nl, nt, nr - nl, nb - nt);
}

double ErfAprox(double x)
{
    const double ax = std::abs(x);
    const double t = 1.0 / (1.0 + 0.3275911 * ax);
    const double y =
        1.0
        - t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + 1.061405429 * t))))
              * std::exp(-ax * ax);
    return x < 0 ? -y : y;
}

// Share of a Gaussian of deviation s lying beyond a. A deviation near 0 becomes a plain step,
// which also avoids the division by s.
double CaudaGaussiana(double a, double s)
{
    if (s <= 0.001) {
        if (a < 0) return 1;
        if (a > 0) return 0;
        return 0.5;
    }
    return 0.5 * (1.0 - ErfAprox(a / (s * std::sqrt(2.0))));
}

// h is the light left after g faint layers, each darkening by at most 6/255. Dividing 1 − h by the
// blur's coverage half a pixel below the body's bottom edge gives that darkness right where the
// shadow emerges. Level 1 with no scaling: reach 3, offset 2, blur 2 (2.4 rounded), 6 layers, h ≈
// 0.870, k ≈ 0.933, so the opacity is about 0.139.
TSombraCssC SombraDaElevacao(TElevacaoC e, TColor cor)
{
    if (!nivelValido(e)) return TSombraCssC{0, 0, 0, 0, cor, 0};
    const int c = AlcanceSombra(e);
    const int d = DeslocamentoSombra(e);
    const int f = ArredondarPar(c * 0.8);
    const int g = 2 * tabelaElevacao[e].base;
    double h = 1;
    for (int l = 1; l <= g; ++l) {
        const double m = double(l) * (c + d) / g;
        h *= 1 - std::min(1.0, m) * 6.0 / 255.0;
    }
    const double k = CaudaGaussiana(0.5 - d, f / 2.0);
    return TSombraCssC{0, d, f, 0, cor, float((1 - h) / k)};
}

QMargins MargensDaSombra(const TSombraCssC& s)
{
    if (s.Opacidade <= 0) return {};
    // Three deviations are 1.5 times the blur, and the extra pixel covers rounding. Blur 10, no
    // spread and a vertical offset of 4 give b = 16, hence 12 at the top and 20 at the bottom.
    const int b = int(std::ceil(std::max(s.Desfoque, 0) * 3.0 / 2.0)) + s.Espalhe + 1;
    return QMargins(b - s.DeslocX, b - s.DeslocY, b + s.DeslocX, b + s.DeslocY);
}

// The blur is split by axis: across a horizontal slice of the shape it has a closed form through
// erf, and the slices are then summed vertically with Gaussian weights. Coordinates are first
// moved to the rectangle's centre, and the radius is held to at most half the shorter side.
double CoberturaSombra(double x, double y, double l, double t, double w, double h, double r,
                       double s)
{
    if (w <= 0 || h <= 0) return 0;
    const double hw = w / 2, hh = h / 2;
    x -= l + hw;
    y -= t + hh;
    r = std::min({std::max(r, 0.0), hw, hh});
    // Half the shape's width at height v from the centre. Between the corners m is 0 and the
    // result is hw; inside a corner the circle narrows it. With hw 50, hh 30, r 10 and v 26, m is
    // −6 and the result is 40 + 8 = 48.
    auto E = [&](double v) {
        const double m = std::min(hh - r - std::abs(v), 0.0);
        return hw - r + std::sqrt(std::max(0.0, r * r - m * m));
    };
    // Practically no blur: the point is either in the shape or out of it, and the divisions by s
    // below are avoided.
    if (s <= 0.001) {
        if (std::abs(y) >= hh) return 0;
        return E(y) > std::abs(x) ? 1 : 0;
    }
    auto prender = [](double v, double lo, double hi) { return std::min(std::max(v, lo), hi); };
    // Slices further than three deviations away are ignored, and the range is also cut to heights
    // where the shape exists. An empty range means the point is out of reach.
    const double inferior = prender(-3 * s, y - hh, y + hh);
    const double superior = prender(3 * s, y - hh, y + hh);
    if (superior <= inferior) return 0;
    const double delta = (superior - inferior) / 16;
    const double raiz2s = s * std::sqrt(2.0);
    const double norma = 1.0 / (s * std::sqrt(2 * M_PI));
    double soma = 0;
    for (int k = 0; k < 16; ++k) {
        const double u = inferior + (k + 0.5) * delta;
        const double J = E(y - u);
        const double horizontal = (ErfAprox((x + J) / raiz2s) - ErfAprox((x - J) / raiz2s)) / 2;
        soma += horizontal * std::exp(-u * u / (2 * s * s)) * norma * delta;
    }
    return std::min(std::max(soma, 0.0), 1.0);
}

// ---- analytic cache -------------------------------------------------------------

namespace {
// Compared as raw bytes, so a new field must leave no padding or keep to the zeroing that chaveDe
// does first.
struct TChaveSombra {
    int W, H, Raio, DeslocX, DeslocY, Desfoque, Espalhe;
    quint32 Cor;
    int Opacidade;
    bool operator==(const TChaveSombra& o) const
    {
        return std::memcmp(this, &o, sizeof(*this)) == 0;
    }
};

struct TEntradaSombra {
    TChaveSombra Chave;
    QImage Bitmap;
    int DX, DY;
};

std::vector<std::unique_ptr<TEntradaSombra>>& cache()
{
    static std::vector<std::unique_ptr<TEntradaSombra>> c;
    return c;
}

constexpr int maximoCache = 16;

// The shadow of the element shape (w × h, radius raio) into an image; `corpo`
// decides which pixels lie under the body and are left empty.
QImage construirSombra(const TChaveSombra& k, int* dxSaida, int* dySaida,
                       const std::function<bool(double, double)>& corpo)
{
    const double s = k.Desfoque / 2.0;
    // Room for three deviations around the shifted and spread shape. A width of 100 with blur 10
    // and neither offset nor spread gives s = 5, pad = 16, DX = −16 and an image 132 pixels wide.
    const int pad = int(std::ceil(3 * s)) + 1;
    const double sx = k.DeslocX - k.Espalhe;
    const double sy = k.DeslocY - k.Espalhe;
    const double sw = k.W + 2.0 * k.Espalhe;
    const double sh = k.H + 2.0 * k.Espalhe;
    const double sr = std::max(k.Raio + k.Espalhe, 0);
    const int DX = int(std::floor(sx)) - pad;
    const int DY = int(std::floor(sy)) - pad;
    const int bw = std::max(1, int(std::ceil(sx + sw)) + pad - DX);
    const int bh = std::max(1, int(std::ceil(sy + sh)) + pad - DY);
    QImage img(bw, bh, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return img;
    img.fill(0);
    const double opac = k.Opacidade / 1000.0;
    const int R = Vermelho(TColor(k.Cor)), G = VerdeDe(TColor(k.Cor)), B = AzulDe(TColor(k.Cor));
    for (int j = 0; j < bh; ++j) {
        auto* linha = reinterpret_cast<quint32*>(img.scanLine(j));
        const double py = j + DY + 0.5;
        for (int i = 0; i < bw; ++i) {
            // Coverage is sampled at the pixel's centre, in coordinates whose origin is the
            // element's top-left corner.
            const double px = i + DX + 0.5;
            if (corpo(px, py)) continue;
            const double a = opac * CoberturaSombra(px, py, sx, sy, sw, sh, sr, s);
            if (a <= 0) continue;
            // The format is premultiplied, so the colour channels are scaled by the same a as
            // alpha: a red of 200 at a = 0.5 is stored as 100.
            linha[i] = (quint32(ArredondarPar(255 * a)) << 24) | (quint32(ArredondarPar(R * a)) << 16)
                       | (quint32(ArredondarPar(G * a)) << 8) | quint32(ArredondarPar(B * a));
        }
    }
    *dxSaida = DX;
    *dySaida = DY;
    return img;
}

bool sombraDesenhavel(const QRect& r, const TSombraCssC& s)
{
    return !r.isEmpty() && s.Opacidade > 0 && s.Cor != clNone && s.Cor != clDefault;
}

TChaveSombra chaveDe(int w, int h, int raio, const TSombraCssC& s)
{
    TChaveSombra k;
    std::memset(&k, 0, sizeof(k));
    k.W = w;
    k.H = h;
    k.Raio = std::max(raio, 0);
    k.DeslocX = s.DeslocX;
    k.DeslocY = s.DeslocY;
    k.Desfoque = std::max(s.Desfoque, 0);
    k.Espalhe = s.Espalhe;
    k.Cor = quint32(ColorToRGB(s.Cor));
    // Kept in thousandths, so that nearly equal opacities share one cache entry; 0.35 becomes 350.
    k.Opacidade = ArredondarPar(std::min(std::max(double(s.Opacidade), 0.0), 1.0) * 1000);
    return k;
}
} // namespace

QImage ImagemDaSombra(int w, int h, int raio, const TSombraCssC& sombra, QPoint* deslocamento)
{
    if (w <= 0 || h <= 0 || !sombraDesenhavel(QRect(0, 0, w, h), sombra)) return {};
    const TChaveSombra k = chaveDe(w, h, raio, sombra);
    // A positive opacity can still round to 0 thousandths, and such a shadow is neither built nor
    // cached.
    if (k.Opacidade <= 0) return {};
    auto& c = cache();
    for (const auto& e : c) {
        if (e->Chave == k) {
            if (deslocamento) *deslocamento = QPoint(e->DX, e->DY);
            return e->Bitmap;
        }
    }
    auto e = std::make_unique<TEntradaSombra>();
    e->Chave = k;
    const int rc = k.Raio;
    // Leaves out just the inner rectangle, radius + 1 from the edges, so pixels next to the
    // rounded corners keep their shadow. For 100 × 40 with radius 8 the gap runs from 9 to 91
    // across and 9 to 31 down; an element too small for a gap gets the whole shadow.
    e->Bitmap = construirSombra(k, &e->DX, &e->DY, [&](double px, double py) {
        return px > rc + 1 && px < k.W - rc - 1 && py > rc + 1 && py < k.H - rc - 1;
    });
    // Drops the oldest entry built, not the least used: a hit does not move its entry. Images
    // already handed out stay valid, because QImage shares its data by reference count.
    if (c.size() >= maximoCache) c.erase(c.begin());
    c.push_back(std::move(e));
    if (deslocamento) *deslocamento = QPoint(c.back()->DX, c.back()->DY);
    return c.back()->Bitmap;
}

void DesenharSombra(QPainter& p, const QRect& r, int raio, const TSombraCssC& sombra)
{
    if (!sombraDesenhavel(r, sombra)) return;
    QPoint d;
    const QImage img = ImagemDaSombra(r.width(), r.height(), raio, sombra, &d);
    if (img.isNull()) return;
    p.drawImage(r.topLeft() + d, img);
}

void LimparCacheSombras() { cache().clear(); }
int EntradasCacheSombras() { return int(cache().size()); }

void DesenharSombraSkia(QPainter& p, const QRect& r, int raio, const TSombraCssC& sombra)
{
    if (!sombraDesenhavel(r, sombra)) return;
    const int alfa = ArredondarPar(std::min(std::max(double(sombra.Opacidade), 0.0), 1.0) * 255);
    if (alfa <= 0) return;
    // The blur is the same Gaussian the analytic shadow integrates, so the
    // elevation shadow is built by it too; the body is cut out by the rule of
    // this routine (radius + 1 inside the edges).
    TChaveSombra k = chaveDe(r.width(), r.height(), raio, sombra);
    // Opacity passes through 255 alpha steps before it returns to thousandths: 0.35 gives 89, then
    // 349.
    k.Opacidade = ArredondarPar(alfa / 255.0 * 1000);
    const int o = std::max(raio, 0) + 1;
    const bool recorta = 2 * o < r.width() && 2 * o < r.height();
    int dx = 0, dy = 0;
    const QImage img = construirSombra(k, &dx, &dy, [&](double px, double py) {
        return recorta && px > o && px < k.W - o && py > o && py < k.H - o;
    });
    if (img.isNull()) return;
    const QMargins m = MargensDaSombra(sombra);
    // The area handed over is r grown by the margins, since much of the blur lies outside r.
    DesenharComSkia(p, r.marginsAdded(m), 1, [&](QPainter& tela) {
        tela.drawImage(r.topLeft() + QPoint(dx, dy), img);
    });
}

void DesenharSombraElevacao(QPainter& p, const QRect& r, int raio, TElevacaoC elevacao, TColor cor)
{
    if (!nivelValido(elevacao)) return;
    DesenharSombraSkia(p, r, raio, SombraDaElevacao(elevacao, cor));
}

// Returns false just for an unusable destination; with no shadow to draw, the image is still
// cleared and the result is true. The shadow is filled in under the body too, so whatever is
// composed on top must cover it.
bool DesenharSombraEmPixels(QImage& destino, const QRectF& r, double raio, const TSombraCssC& sombra)
{
    if (destino.isNull() || destino.width() <= 0 || destino.height() <= 0) return false;
    if (destino.format() != QImage::Format_ARGB32_Premultiplied)
        destino = destino.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    destino.fill(Qt::transparent);
    const int alfa = ArredondarPar(std::min(std::max(double(sombra.Opacidade), 0.0), 1.0) * 255);
    if (alfa <= 0 || sombra.Cor == clNone || sombra.Cor == clDefault || r.isEmpty()) return true;
    TChaveSombra k = chaveDe(int(std::lround(r.width())), int(std::lround(r.height())),
                             int(std::lround(raio)), sombra);
    k.Opacidade = ArredondarPar(alfa / 255.0 * 1000);
    int dx = 0, dy = 0;
    const QImage img = construirSombra(k, &dx, &dy, [](double, double) { return false; });
    QPainter p(&destino);
    // The size was rounded for the key, but the position keeps its fraction.
    p.drawImage(QPointF(r.left() + dx, r.top() + dy), img);
    return true;
}

bool ComporJanelaComSombra(QImage& destino, const QImage& conteudo, const QRect& r, double raio,
                           const TSombraCssC& sombra)
{
    if (conteudo.isNull() || r.width() <= 0 || r.height() <= 0) return false;
    // Must come before the content is painted, because it clears the destination.
    if (!DesenharSombraEmPixels(destino, QRectF(r), raio, sombra)) return false;
    const QImage opaco = conteudo.convertToFormat(QImage::Format_RGB32);
    QPainter p(&destino);
    p.setRenderHint(QPainter::Antialiasing, true);
    QBrush pincel(opaco);
    // A texture brush starts at the painter's origin; moved to r, the content's first pixel falls
    // on r's corner instead of the pattern being cut from its middle.
    pincel.setTransform(QTransform::fromTranslate(r.left(), r.top()));
    p.fillPath(FormaArredondada(r.left(), r.top(), r.width(), r.height(), raio), pincel);
    return true;
}

// ---- TSombraC ---------------------------------------------------------------------

void TSombraC::definir(int i, int v)
{
    if (valores_[i] == v) return;
    valores_[i] = v;
    if (OnChange) OnChange();
}

void TSombraC::setCor(TColor c)
{
    if (cor_ == c) return;
    cor_ = c;
    if (OnChange) OnChange();
}

// Copies the values but not the callback, and notifies even when nothing differs, unlike the
// setters.
void TSombraC::Assign(const TSombraC& outra)
{
    std::memcpy(valores_, outra.valores_, sizeof(valores_));
    cor_ = outra.cor_;
    if (OnChange) OnChange();
}

TSombraCssC TSombraC::Css(TColor corPadrao) const
{
    return TSombraCssC{DeslocX(), DeslocY(), Desfoque(), Espalhe(),
                       cor_ == clDefault ? corPadrao : cor_, Opacidade() / 100.0f};
}

void TSombraC::Escalar(int m, int d)
{
    // Stops before index 4, the opacity, and does not call OnChange, so the caller has to repaint.
    for (int i = 0; i < 4; ++i) EscalarMedida(valores_[i], m, d);
}

} // namespace mesalto::controles
