/*
 * Works out and paints a progress bar from a bound field, a list of slices or a plain value, in
 * that order of preference. ValorEfetivo and MaximoEfetivo choose the numbers, Fracao turns them
 * into a share of 0 to 1, and the percentage, colour band, caption and filled width all derive
 * from that share. Trilho fixes the track after setting room aside for the caption, and PintarCard
 * draws on it. Nothing derived is stored, so a setter only changes its field and asks for a
 * repaint.
 */
#include "controles/grid/progresso.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {
// Inside the class, the member Escalar(int, int) hides the namespace function of the same name;
// this helper reaches the one-argument version.
int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

TProgressoC::TProgressoC(QWidget* parent) : TControleDeCardDBC(parent)
{
    FGestoPelaBase = true;
    AplicarFontePadrao(Paleta.TamanhoMiudo, true, clDefault);
    resize(120, 12);
}

double TProgressoC::Fracao(double valor, double maximo)
{
    if (maximo <= 0) return 0;
    return std::clamp(valor / maximo, 0.0, 1.0);
}

// Error is tested before alert, so it wins when both limits are reached. With limits 80 and 90,
// 79.5 rounds to 80 and gives alert, 80.5 also rounds to 80, and 90 gives error.
TFaixaProgressoC TProgressoC::FaixaDe(double percentual, int limiteAlerta, int limiteErro)
{
    const int p = ArredondarPar(percentual);
    if (limiteErro > 0 && p >= limiteErro) return fxErro;
    if (limiteAlerta >= 1 && p >= limiteAlerta) return fxAlerta;
    return fxNormal;
}

void TProgressoC::Definir(TColor& campo, TColor c)
{
    if (campo == c) return;
    campo = c;
    update();
}

void TProgressoC::SetCampoMaximo(const QString& f)
{
    if (f == FCampoMaximo) return;
    FCampoMaximo = f;
    update();
}

void TProgressoC::SetValor(double v)
{
    if (v == FValor) return;
    FValor = v;
    update();
}

void TProgressoC::SetMaximo(double v)
{
    if (v == FMaximo) return;
    FMaximo = v;
    update();
}

void TProgressoC::SetEspessura(int v)
{
    v = std::max(0, v);
    if (v == FEspessura) return;
    FEspessura = v;
    update();
}

// Any negative value becomes -1, which RaioDaBarra reads as fully rounded ends; 0 is a real radius
// and gives square corners.
void TProgressoC::SetRaioCanto(int v)
{
    v = std::max(-1, v);
    if (v == FRaioCanto) return;
    FRaioCanto = v;
    update();
}

void TProgressoC::SetLimiteAlerta(int v)
{
    v = std::clamp(v, 0, 100);
    if (v == FLimiteAlerta) return;
    FLimiteAlerta = v;
    update();
}

void TProgressoC::SetLimiteErro(int v)
{
    v = std::clamp(v, 0, 100);
    if (v == FLimiteErro) return;
    FLimiteErro = v;
    update();
}

void TProgressoC::SetMostrarTexto(bool b)
{
    if (b == FMostrarTexto) return;
    FMostrarTexto = b;
    update();
}

void TProgressoC::SetFormato(TFormatoProgressoC f)
{
    if (f == FFormato) return;
    FFormato = f;
    update();
}

void TProgressoC::DefinirFatias(const QVector<TFatiaProgressoC>& f)
{
    FFatias = f;
    update();
}

// The slices (TFatiasProgressoC).
void TProgressoC::Acrescentar(double valor, TColor cor, const QString& rotulo)
{
    FFatias.push_back({valor, cor, rotulo});
    update();
}

double TProgressoC::SomaFatias() const
{
    double s = 0;
    for (const auto& f : FFatias) s += f.Valor;
    return s;
}

// A bound field hides both the slices and FValor, even when it is null and counts as 0.
double TProgressoC::ValorEfetivo() const
{
    if (Field()) {
        if (CampoNulo()) return 0;
        // This runs during painting, where an exception must not escape into Qt, so a field that
        // cannot be read as a number counts as 0.
        try {
            return Field()->AsFloat();
        } catch (...) {
            return 0;
        }
    }
    return FFatias.isEmpty() ? FValor : SomaFatias();
}

// The maximum field is used only when a value field is bound too. If it gives 0 or less, FMaximo
// takes its place.
double TProgressoC::MaximoEfetivo() const
{
    double m = FMaximo;
    if (!FCampoMaximo.isEmpty() && DataSource() && Field())
        m = NumeroDoCampo(FLink.DataSet(), FCampoMaximo, false);
    return m <= 0 ? FMaximo : m;
}

double TProgressoC::Percentual() const { return Fracao(ValorEfetivo(), MaximoEfetivo()) * 100; }
TFaixaProgressoC TProgressoC::Faixa() const { return FaixaDe(Percentual(), FLimiteAlerta, FLimiteErro); }

TColor TProgressoC::CorEfetiva() const
{
    switch (Faixa()) {
    case fxAlerta: return FCorAlerta == clDefault ? Paleta.Alerta : FCorAlerta;
    case fxErro: return FCorErro == clDefault ? Paleta.Erro : FCorErro;
    case fxNormal: break;
    }
    return FCor == clDefault ? Paleta.Acento : FCor;
}

// The percentage stops at 100 because Fracao clamps it, while the other format shows the raw
// numbers: 15 of 10 reads «100%» or «15/10».
QString TProgressoC::TextoEfetivo() const
{
    if (FFormato == fpValorDeMaximo)
        return mesalto::FormatFloat(QStringLiteral(",0.##"), ValorEfetivo()) + QLatin1Char('/')
               + mesalto::FormatFloat(QStringLiteral(",0.##"), MaximoEfetivo());
    return mesalto::FormatFloat(QStringLiteral("0"), Percentual()) + QLatin1Char('%');
}

// Thickness 0 means automatic: up to 10 scaled pixels, but no more than the control's height. The
// floor of 2 is applied last, so it holds even in a lower control.
int TProgressoC::EspessuraEfetiva() const
{
    int h = FEspessura > 0 ? FEspessura : std::min(height(), S(10));
    h = std::min(h, height());
    return std::max(2, h);
}

int TProgressoC::RaioDaBarra(int h) const
{
    return FRaioCanto >= 0 && FRaioCanto < h / 2 ? FRaioCanto : h / 2;
}

QRect TProgressoC::Trilho() const
{
    const int h = EspessuraEfetiva();
    QRect r(0, (height() - h) / 2, width(), h);
    if (FMostrarTexto) {
        const int wt = LarguraDoTexto(FFonte.fonte(), TextoEfetivo());
        // QRect's right edge is inclusive, hence the -1. Unscaled, a width of 120 and a caption of
        // 30 give 120 - 1 - 30 - 6 = 83, a track of 84 pixels. A long caption cannot push the edge
        // below 8 pixels from the left.
        r.setRight(std::max(width() - 1 - wt - S(6), r.left() + S(8)));
    }
    return r;
}

// The sum is rounded once here, and the slices are then fitted into this end so that their
// separate roundings cannot overrun it.
int TProgressoC::FimPreenchido(const QRect& trilho) const
{
    return trilho.left() + int(std::lround(trilho.width() * Fracao(SomaFatias(), MaximoEfetivo())));
}

QRect TProgressoC::RetanguloDaFatia(int indice) const
{
    if (indice < 0 || indice >= FFatias.size()) return {};
    const QRect t = Trilho();
    const int fim = FimPreenchido(t);
    const double M = MaximoEfetivo();
    int x = t.left();
    for (int i = 0; i <= indice; ++i) {
        int w = int(std::lround(t.width() * Fracao(FFatias[i].Valor, M)));
        // On a track of 10 with maximum 4, two slices of 1 each round from 2.5 to 3, but the
        // filled end is 5, so the second gets 2. A slice left with no width returns an empty
        // rectangle.
        w = std::max(0, std::min(w, fim - x));
        if (i == indice) return w > 0 ? QRect(x, t.top(), w, t.height()) : QRect();
        x += w;
    }
    return {};
}

TColor TProgressoC::CorDaFatia(int indice) const
{
    if (indice < 0 || indice >= FFatias.size()) return clNone;
    if (FFatias[indice].Cor != clDefault) return FFatias[indice].Cor;
    // Slices without a colour of their own cycle through six, so the seventh repeats the first.
    // Only the first position follows the bar's own FCor.
    switch (indice % 6) {
    case 0: return FCor == clDefault ? Paleta.Acento : FCor;
    case 1: return Paleta.Sucesso;
    case 2: return Paleta.Alerta;
    case 3: return MisturarCores(Paleta.Acento, Paleta.Sucesso, 0.5);
    case 4: return Paleta.Erro;
    default: return MisturarCores(Paleta.Alerta, Paleta.Erro, 0.5);
    }
}

// The maximum is part of the text, so cards with equal values but different maxima give different
// texts.
QString TProgressoC::TextoDoCard() const
{
    return TextoDoCampo() + QLatin1Char('|') + QString::number(MaximoEfetivo());
}

void TProgressoC::PintarCard(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const double f = Fracao(ValorEfetivo(), MaximoEfetivo());
    const QRect t = Trilho();
    const int h = t.height();
    const int r = RaioDaBarra(h);
    if (FMostrarTexto) {
        const QString texto = TextoEfetivo();
        const int wt = LarguraDoTexto(FFonte.fonte(), texto);
        TColor cor = FCorTexto != clDefault ? FCorTexto : FCor != clDefault ? FCor : Paleta.TextoMuted;
        // Outside the normal band, the band's colour replaces even a caption colour set
        // explicitly.
        if (Faixa() != fxNormal) cor = CorEfetiva();
        p.setFont(FFonte.fonte());
        p.setPen(ParaQColor(cor));
        p.setBrush(Qt::NoBrush);
        DesenharTexto(p, texto, QRect(width() - wt, 0, wt, height()), DT_RIGHT | DT_VCENTER);
    }
    if (t.width() <= 1) return;
    p.setPen(QPen(ParaQColor(FCorBorda == clDefault ? Paleta.Borda : FCorBorda), 1));
    p.setBrush(ParaQColor(FCorTrilho == clDefault ? Paleta.SuperficieAlt : FCorTrilho));
    p.drawRoundedRect(QRectF(t).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.setPen(Qt::NoPen);
    if (!FFatias.isEmpty() && !Field()) {
        const int fim = FimPreenchido(t);
        int w = fim - t.left();
        if (w <= 0) return;
        // A fill narrower than its two rounded ends is widened to 2 * r: with radius 5, a share of
        // 3 pixels is drawn as 10. The track's width remains the upper bound.
        w = std::min(std::max(w, 2 * r), t.width());
        QPainterPath forma;
        forma.addRoundedRect(QRectF(t.left(), t.top(), w, h), r, r);
        for (int i = 0; i < FFatias.size(); ++i) {
            const QRect rf = RetanguloDaFatia(i);
            if (rf.isEmpty()) continue;
            QRect clip = rf;
            // The last visible slice is stretched to the end of the shape, covering pixels lost to
            // rounding or added by the minimum width. If an empty slice stands in the middle, the
            // later ones paint over the stretched part.
            if (i == FFatias.size() - 1 || RetanguloDaFatia(i + 1).isEmpty()) clip.setRight(t.left() + w - 1);
            p.save();
            // Each slice fills the same rounded shape through its own clip, so only the outer ends
            // of the row are round and the inner joints stay straight.
            p.setClipRect(clip);
            p.fillPath(forma, ParaQColor(CorDaFatia(i)));
            p.restore();
        }
        return;
    }
    int w = int(std::lround(t.width() * f));
    if (w <= 0) return;
    w = std::min(std::max(w, 2 * r), t.width());
    p.setBrush(ParaQColor(CorEfetiva()));
    p.drawRoundedRect(QRectF(t.left(), t.top(), w, h), r, r);
}

void TProgressoC::Escalar(int m, int d)
{
    TControleDeCardDBC::Escalar(m, d);
    EscalarMedida(FEspessura, m, d);
    EscalarMedida(FRaioCanto, m, d);
}

} // namespace mesalto::controles
