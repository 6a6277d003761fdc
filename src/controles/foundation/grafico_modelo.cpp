/*
 * Holds the chart's points and series and derives from them what drawing needs: a value table, the
 * value range, a rounded axis, colours, texts and hit tests. Changes to points travel through
 * PontosMudaram, which holds the notice back while an update is open; changes to series are
 * reported at once. MontarDados copies the points into a table of finite numbers, and the range
 * and colour methods work on that copy, so it has to be built again after a change.
 */
#include "controles/foundation/grafico_modelo.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "plataforma/nucleo/formatador.h"

#include <algorithm>
#include <cmath>

namespace mesalto::controles {

// The tolerance is relative to the smaller magnitude, but never below 1e-12: near 1000000 it is
// 0.000001, while near 0 the fixed minimum applies. A NaN on either side gives false.
bool MesmoValor(double a, double b)
{
    const double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= eps;
}

namespace {
// Doubles compare as different also when either side is not a number.
bool Igual(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a == b; }
} // namespace

// ---- points and series ------------------------------------------------------

void TPontoGraficoC::Mudou()
{
    if (FDono) FDono->PontosMudaram();
}
void TPontoGraficoC::setRotulo(const QString& v)
{
    if (v == FRotulo) return;
    FRotulo = v;
    Mudou();
}
void TPontoGraficoC::setValor(double v)
{
    if (Igual(v, FValor)) return;
    FValor = v;
    Mudou();
}
void TPontoGraficoC::setCor(TColor v)
{
    if (v == FCor) return;
    FCor = v;
    Mudou();
}
// Series 0 lives in FValor and series k in FExtras[k - 1]. With extras 5 and 7, series 2 reads 7
// and series 3, which has no slot, reads 0.
double TPontoGraficoC::GetValores(int serie) const
{
    if (serie < 1) return FValor;
    return serie - 1 < FExtras.size() ? FExtras[serie - 1] : 0.0;
}
void TPontoGraficoC::SetValores(int serie, double valor)
{
    if (serie <= 0) {
        setValor(valor);
        return;
    }
    bool mudou = false;
    // Missing slots in between are filled with 0: setting series 3 to 9 on a point without extras
    // leaves 0, 0, 9. Growth counts as a change even when the value written is 0.
    if (FExtras.size() < serie) {
        FExtras.resize(serie, 0.0);
        mudou = true;
    }
    if (!Igual(FExtras[serie - 1], valor)) {
        FExtras[serie - 1] = valor;
        mudou = true;
    }
    if (mudou) Mudou();
}

void TSerieGraficoC::setTitulo(const QString& v)
{
    if (v == FTitulo) return;
    FTitulo = v;
    if (FDono) FDono->SeriesMudaram();
}
void TSerieGraficoC::setCampoValor(const QString& v)
{
    if (v == FCampoValor) return;
    FCampoValor = v;
    if (FDono) FDono->SeriesMudaram();
}
void TSerieGraficoC::setCor(TColor v)
{
    if (v == FCor) return;
    FCor = v;
    if (FDono) FDono->SeriesMudaram();
}

// The point collection (TPontosGraficoC).
TPontoGraficoC* TModeloGraficoC::Acrescentar(const QString& rotulo, double valor, TColor cor)
{
    // The batch merges the setters' notices into one. The pointer returned belongs to the model;
    // it survives further additions, because the vector holds unique_ptr, but not LimparPontos.
    IniciarAtualizacao();
    FPontos.push_back(std::make_unique<TPontoGraficoC>(this));
    TPontoGraficoC* p = FPontos.back().get();
    p->setRotulo(rotulo);
    p->setValor(valor);
    p->setCor(cor);
    // Set by hand because the setters stay silent when the given values equal a new point's
    // defaults.
    FMudouNaAtualizacao = true;
    TerminarAtualizacao();
    return p;
}

TPontoGraficoC* TModeloGraficoC::Acrescentar(const QString& rotulo, const QVector<double>& valores)
{
    // The inner Acrescentar opens a nested update, so the notice waits until the extra values are
    // in too. An empty vector gives a point with value 0.
    IniciarAtualizacao();
    TPontoGraficoC* p = Acrescentar(rotulo, valores.isEmpty() ? 0.0 : valores[0]);
    for (int k = 1; k < valores.size(); ++k) p->SetValores(k, valores[k]);
    TerminarAtualizacao();
    return p;
}

void TModeloGraficoC::LimparPontos()
{
    if (FPontos.empty()) return;
    FPontos.clear();
    PontosMudaram();
}

// The series collection (TSeriesGraficoC).
TSerieGraficoC* TModeloGraficoC::AcrescentarSerie(const QString& titulo, const QString& campo, TColor cor)
{
    auto s = std::make_unique<TSerieGraficoC>(this);
    // The fields are written directly, as the setters would raise a series notice apiece.
    s->FTitulo = titulo;
    s->FCampoValor = campo;
    s->FCor = cor;
    FSeries.push_back(std::move(s));
    SeriesMudaram();
    return FSeries.back().get();
}

void TModeloGraficoC::LimparSeries()
{
    if (FSeries.empty()) return;
    FSeries.clear();
    SeriesMudaram();
}

void TModeloGraficoC::TerminarAtualizacao()
{
    // An unmatched call is harmless to the counter. The flag is cleared before the handler runs,
    // so changes made by the handler are reported on their own.
    if (FAtualizando > 0) --FAtualizando;
    if (FAtualizando == 0 && FMudouNaAtualizacao) {
        FMudouNaAtualizacao = false;
        if (AoMudarPontos) AoMudarPontos();
    }
}

void TModeloGraficoC::PontosMudaram()
{
    if (FAtualizando > 0) {
        FMudouNaAtualizacao = true;
        return;
    }
    if (AoMudarPontos) AoMudarPontos();
}

void TModeloGraficoC::SeriesMudaram()
{
    // Not held back by an open update, unlike point changes.
    if (AoMudarSeries) AoMudarSeries();
}

// ---- model ------------------------------------------------------------------

TDadosGraficoC TModeloGraficoC::MontarDados() const
{
    TDadosGraficoC d;
    d.S = NumSeries();
    d.N = NumPontos();
    // Indexed by series first, then by point.
    d.Valores.resize(d.S);
    for (auto& v : d.Valores) v.resize(d.N);
    d.Rotulos.reserve(d.N);
    d.Cores.reserve(d.N);
    for (int i = 0; i < d.N; ++i) {
        const TPontoGraficoC* p = FPontos[size_t(i)].get();
        d.Rotulos << p->Rotulo();
        d.Cores << p->Cor();
        for (int j = 0; j < d.S; ++j) {
            const double v = p->GetValores(j);
            d.Valores[j][i] = std::isfinite(v) ? v : 0.0;  // not a number counts 0
        }
    }
    return d;
}

TFaixaGraficoC TModeloGraficoC::FaixaDe(const TDadosGraficoC& d) const
{
    TFaixaGraficoC f;
    bool primeiro = true;
    for (const auto& serie : d.Valores)
        for (double v : serie) {
            if (std::isnan(v)) continue;
            if (primeiro) {
                f.Menor = f.Maior = v;
                primeiro = false;
            } else {
                f.Menor = std::min(f.Menor, v);
                f.Maior = std::max(f.Maior, v);
            }
        }
    // Bars need 0 in the range whatever IncluirZero says; for the other types a sparkline ignores
    // that setting.
    if (Tipo == gtBarras || (IncluirZero && !Minigrafico)) {
        f.Menor = std::min(f.Menor, 0.0);
        f.Maior = std::max(f.Maior, 0.0);
    }
    // A flat range would leave no height to scale by. A line with 7 throughout and no zero
    // included becomes 6 to 8; all zeros become 0 to 1.
    if (MesmoValor(f.Menor, f.Maior)) {
        if (f.Maior != 0) {
            f.Menor -= 1;
            f.Maior += 1;
        } else {
            f.Maior = 1;
        }
    }
    return f;
}

TFaixaGraficoC TModeloGraficoC::EixoBonito(double menor, double maior, int maxMarcas)
{
    if (maxMarcas < 1) maxMarcas = 1;
    if (!std::isfinite(menor)) menor = 0;
    if (!std::isfinite(maior)) maior = 0;
    if (menor > maior) std::swap(menor, maior);
    if (MesmoValor(menor, maior)) {
        if (maior != 0) {
            menor -= std::fabs(menor) * 0.1;
            maior += std::fabs(maior) * 0.1;
        } else {
            maior = 1;
        }
    }
    // The range is above zero by now, which log10 needs. For 0 to 87 with 5 marks, r is 17.4, p is
    // 10 and f is 1.74, so the step is 20 and the axis runs from 0 to 100.
    const double r = (maior - menor) / maxMarcas;
    const double p = std::pow(10.0, std::floor(std::log10(r)));
    const double f = r / p;
    double passo;
    if (f <= 1) passo = p;
    else if (f <= 2) passo = p * 2;
    else if (f <= 2.5) passo = p * 2.5;
    else if (f <= 5) passo = p * 5;
    else passo = p * 10;
    TFaixaGraficoC res;
    // The 1e-9 absorbs division error: 0.3 / 0.1 comes out just below 3 and would otherwise round
    // down to 2. Rounding outwards can exceed maxMarcas: 19 to 101 with 5 marks gives 0 to 120 in
    // six steps of 20.
    res.Menor = std::floor(menor / passo + 1e-9) * passo;
    res.Maior = std::ceil(maior / passo - 1e-9) * passo;
    res.Passo = passo;
    return res;
}

// ---- colours ----------------------------------------------------------------

TColor TModeloGraficoC::CorFundoEfetiva() const
{
    // The palette is read at the time of the call, so a colour left at clDefault follows palette
    // changes.
    return Cores.Fundo != clDefault ? Cores.Fundo : Paleta.Superficie;
}
TColor TModeloGraficoC::CorTextoEfetiva() const
{
    return Cores.Texto != clDefault ? Cores.Texto : Paleta.TextoMuted;
}
TColor TModeloGraficoC::CorGradeEfetiva() const
{
    return Cores.Grade != clDefault ? Cores.Grade : Paleta.Borda;
}
TColor TModeloGraficoC::CorDoSinal(double v) const
{
    // Zero counts as positive.
    if (v < 0) return Cores.Negativo != clDefault ? Cores.Negativo : Paleta.Erro;
    return Cores.Positivo != clDefault ? Cores.Positivo : Paleta.Sucesso;
}
TColor TModeloGraficoC::CorAutomatica(int i)
{
    // The double remainder keeps negative indexes in range: -1 gives 5, and 7 gives 1.
    switch (((i % 6) + 6) % 6) {
    case 0: return Paleta.Acento;
    case 1: return Paleta.Sucesso;
    case 2: return Paleta.Alerta;
    case 3: return Paleta.Erro;
    case 4: return MisturarCores(Paleta.Acento, Paleta.Sucesso, 0.5);
    default: return MisturarCores(Paleta.Acento, Paleta.Alerta, 0.5);
    }
}
TColor TModeloGraficoC::CorDeTextoSobre(TColor c)
{
    // clDefault and clNone carry no colour components to measure, so the surface colour stands in
    // for them.
    const TColor rgb = (c == clDefault || c == clNone) ? Paleta.Superficie : ColorToRGB(c);
    // Weighted brightness from 0 to 1: white gives 1 and takes the normal text colour, pure red
    // gives 0.299 and takes the one meant for accents.
    const double l = (0.299 * Vermelho(rgb) + 0.587 * VerdeDe(rgb) + 0.114 * AzulDe(rgb)) / 255.0;
    return l > 0.6 ? Paleta.Texto : Paleta.SobreAcento;
}
TColor TModeloGraficoC::CorDaSerie(const TDadosGraficoC& d, int s) const
{
    if (s >= 0 && s < NumDefinicoes() && Serie(s)->Cor() != clDefault) return Serie(s)->Cor();
    // A lone series without a colour of its own borrows that of its first point.
    if (d.S == 1 && d.N > 0 && d.Cores[0] != clDefault) return d.Cores[0];
    return CorAutomatica(s);
}
TColor TModeloGraficoC::CorDaBarra(const TDadosGraficoC& d, int s, int i) const
{
    TColor c;
    // With a single series the point's own colour wins, then the sign, then the series colour,
    // then an automatic colour per bar. With several series, bars share their series' colour so
    // that they can be told apart.
    if (d.S < 2) {
        c = d.Cores.value(i, clDefault);
        if (c == clDefault) {
            if (CorPorSinal) c = CorDoSinal(d.Valores.value(0).value(i));
            else if (NumDefinicoes() == 0 || Serie(0)->Cor() == clDefault) c = CorAutomatica(i);
            else c = Serie(0)->Cor();
        }
    } else {
        c = CorDaSerie(d, s);
    }
    return AplicarRealce(c, i);
}
TColor TModeloGraficoC::CorDaFatia(const TDadosGraficoC& d, int i) const
{
    TColor c = d.Cores.value(i, clDefault);
    if (c == clDefault) c = CorAutomatica(i);
    return AplicarRealce(c, i);
}
TColor TModeloGraficoC::CorDoPonto(const TDadosGraficoC& d, int s, int i) const
{
    const TColor c = (CorPorSinal && d.S == 1) ? CorDoSinal(d.Valores.value(0).value(i))
                                               : CorDaSerie(d, s);
    return AplicarRealce(c, i);
}
TColor TModeloGraficoC::AplicarRealce(TColor c, int i) const
{
    // A negative PontoRealcado means no highlight. Otherwise the other points are blended towards
    // the background and the highlighted one keeps its colour.
    if (PontoRealcado < 0 || i == PontoRealcado) return c;
    return MisturarCores(c, CorFundoEfetiva(), 0.6);
}

// ---- texts ------------------------------------------------------------------

QString TModeloGraficoC::TextoDoValor(double v) const
{
    if (!std::isfinite(v)) v = 0;
    return FormatFloat(FormatoValor.isEmpty() ? QStringLiteral("#,##0.##") : FormatoValor, v);
}

QString TModeloGraficoC::TextoDaMarca(double v, double passo) const
{
    if (!std::isfinite(v)) v = 0;
    if (!FormatoValor.isEmpty()) return FormatFloat(FormatoValor, v);
    // Decimals come from the step, not from v, so marks on one axis share the same precision. Step
    // 0.25 becomes 2.5 and then 25, giving two decimals; a step not whole after three falls back
    // to four.
    int d = 4;
    for (int k = 0; k <= 3; ++k) {
        const double x = passo * std::pow(10.0, k);
        if (MesmoValor(x, std::nearbyint(x))) {  // ties to even: 2.5 is not whole
            d = k;
            break;
        }
    }
    return FormatFloat(d == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(d, QLatin1Char('0')), v);
}

QString TModeloGraficoC::TextoDoPercentual(double p)
{
    // p is already a percentage. From 9.95 one decimal would round up to 10, so the whole-number
    // format takes over there.
    return p >= 9.95 ? FormatFloat(QStringLiteral("0"), p) + QLatin1Char('%')
                     : FormatFloat(QStringLiteral("0.#"), p) + QLatin1Char('%');
}

int TModeloGraficoC::PontoEm(int x, int y) const
{
    for (int i = 0; i < FZonas.size(); ++i) {
        const TZonaGraficoC& z = FZonas[i];
        if (z.Fatia) {
            const double dx = x - z.Cx, dy = y - z.Cy;
            if (std::hypot(dx, dy) > z.Raio) continue;
            // The angle is measured from the slice's start and brought into 0 to 360, as fmod
            // keeps the sign. With Inicio -90 and Varredura 90, a point at -45 degrees gives 45
            // and hits; one at 0 gives 90 and falls to the next slice.
            double a = std::atan2(dy, dx) * 180.0 / M_PI - z.Inicio;
            a = std::fmod(a, 360.0);
            if (a < 0) a += 360.0;
            if (a < z.Varredura) return i;
        } else if (z.Coluna.isValid() && z.Coluna.contains(x, y)) {
            return i;
        }
    }
    return -1;
}

int TModeloGraficoC::PassoDosRotulos(int n, double espacamento, int larguraMaior, int folga)
{
    if (espacamento <= 0 || n <= 1) return 1;
    // Finds the smallest step at which the widest label fits: with spacing 20, width 50 and gap 6,
    // the room is 14, 34, then 54, so the step is 3. If none fits, n leaves just the first label.
    for (int k = 1; k <= n - 1; ++k)
        if (k * espacamento - folga >= larguraMaior) return k;
    return n;
}

} // namespace mesalto::controles
