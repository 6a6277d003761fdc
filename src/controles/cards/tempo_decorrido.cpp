/*
 * Shows the time passed since a date as text or as a pill, coloured by how many minutes have gone
 * by. The date comes from the bound field or from a property, and text, range and colour are
 * worked out again at each paint. One shared clock serves the elements: each registers at its
 * first paint, and the clock's tick asks which widgets are due for a repaint. An element in a card
 * list answers with the list, so the list repaints once for all its elements.
 */
#include "controles/cards/tempo_decorrido.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/texto.h"
#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/relogio.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace mesalto::controles {

namespace {
// Inside the class, the member Escalar(int, int) hides the free function; this short name reaches
// it.
int E(int v) { return Escalar(v); }
TRelogioC* relogioUnico = nullptr;
} // namespace

// Negative and invalid numbers give 0, so a date in the future reads as just now. 2.5 gives 2 and
// 3.5 gives 4.
qint64 SegundosInteiros(double segundos)
{
    const double s = std::nearbyint(segundos);  // halves to even
    return s > 0 ? qint64(s) : 0;
}

// m, h and d are each totals, not remainders, hence the subtractions below. 90061 seconds give m =
// 1501, h = 25 and d = 1: "25:01:01" as a clock, "há 1 dia" in the long form and "1 d 1 h" in the
// short one.
QString TextoDoTempo(double segundos, TFormatoTempoC formato)
{
    const qint64 s = SegundosInteiros(segundos);
    const qint64 m = s / 60, h = s / 3600, d = s / 86400;
    switch (formato) {
    case ftRelogio:
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m - 60 * h, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    case ftLongo:
        if (m == 0) return QStringLiteral("agora mesmo");
        if (h == 0) return QStringLiteral("há %1 %2").arg(m).arg(m == 1 ? QStringLiteral("minuto") : QStringLiteral("minutos"));
        if (d > 0) return QStringLiteral("há %1 %2").arg(d).arg(d == 1 ? QStringLiteral("dia") : QStringLiteral("dias"));
        return QStringLiteral("há %1 %2").arg(h).arg(h == 1 ? QStringLiteral("hora") : QStringLiteral("horas"));
    case ftCurto: break;
    }
    if (m == 0) return QStringLiteral("agora");
    if (h == 0) return QStringLiteral("%1 min").arg(m);
    // Whole days drop the hours, and from one day on the minutes are dropped: 88200 seconds, or 24
    // h 30, read "1 d".
    if (d > 0 && h == 24 * d) return QStringLiteral("%1 d").arg(d);
    if (d > 0) return QStringLiteral("%1 d %2 h").arg(d).arg(h - 24 * d);
    if (m == 60 * h) return QStringLiteral("%1 h").arg(h);
    return QStringLiteral("%1 h %2").arg(h).arg(m - 60 * h, 2, 10, QLatin1Char('0'));
}

// Compares whole minutes, and a limit of 0 is off. With limits 15 and 30, 899 seconds are normal,
// 900 alert and 1800 error. The error limit is tested first, so it wins even when it is the lower
// of the two.
TFaixaTempoC FaixaDe(double segundos, int limiteAlerta, int limiteErro)
{
    const qint64 minutos = SegundosInteiros(segundos) / 60;
    if (limiteErro > 0 && minutos >= limiteErro) return fxErro;
    if (limiteAlerta >= 1 && minutos >= limiteAlerta) return fxAlerta;
    return fxNormal;
}

// ---------------------------------------------------------------- clock

TRelogioC::TRelogioC() : FTimer(new QTimer(this))
{
    FTimer->setInterval(10000);
    connect(FTimer, &QTimer::timeout, this, &TRelogioC::Tique);
}

// The application owns the clock, and destroying it resets the pointer. Existente then returns
// null, where Instancia would create a new clock.
TRelogioC* TRelogioC::Instancia()
{
    if (!relogioUnico) {
        // Lives until the application goes; elements outliving it find none.
        relogioUnico = new TRelogioC;
        if (QCoreApplication::instance()) relogioUnico->setParent(QCoreApplication::instance());
        QObject::connect(relogioUnico, &QObject::destroyed, [] { relogioUnico = nullptr; });
    }
    return relogioUnico;
}

TRelogioC* TRelogioC::Existente() { return relogioUnico; }

void TRelogioC::Registrar(TTempoDecorridoC* e)
{
    if (!FInstancias.contains(e)) FInstancias.append(e);
    Recalcular();
}

void TRelogioC::Desregistrar(TTempoDecorridoC* e)
{
    FInstancias.removeAll(e);
    Recalcular();
}

// A single element in clock format brings the whole clock to one second; otherwise it ticks every
// ten. It must run after each change to the list or to a format, and it stops the timer when
// nobody is registered.
void TRelogioC::Recalcular()
{
    bool segundos = false;
    for (const TTempoDecorridoC* e : FInstancias)
        if (e->FFormato == ftRelogio) segundos = true;
    FTimer->setInterval(segundos ? 1000 : 10000);
    if (FInstancias.isEmpty()) FTimer->stop();
    else if (!FTimer->isActive()) FTimer->start();
}

int TRelogioC::Intervalo() const { return FTimer->interval(); }
bool TRelogioC::Ligado() const { return FTimer->isActive(); }

// Targets are collected first and repainted afterwards. Each element has to be asked even if its
// list is already a target, because AlvoDaBatida also records the tick. Returns the number of
// distinct widgets collected.
int TRelogioC::Tique()
{
    // From the end, re-checking the count: an element may go away meanwhile.
    // Elements of one card list repaint that list once.
    QVector<QPointer<QWidget>> alvos;
    for (int i = FInstancias.size() - 1; i >= 0; --i) {
        if (i >= FInstancias.size()) continue;
        QWidget* alvo = FInstancias[i]->AlvoDaBatida();
        if (alvo && !alvos.contains(alvo)) alvos.append(alvo);
    }
    for (const auto& alvo : alvos)
        if (alvo) alvo->update();
    return alvos.size();
}

// ---------------------------------------------------------------- element

TTempoDecorridoC::TTempoDecorridoC(QWidget* parent) : TControleDeCardDBC(parent)
{
    FGestoPelaBase = true;
    AplicarFontePadrao(Paleta.TamanhoTexto, false, clDefault);
    resize(90, 18);
}

TTempoDecorridoC::~TTempoDecorridoC()
{
    FDestruindo = true;
    // Existente rather than Instancia, so that destroying an element doesn't create a clock.
    if (FRegistrado && TRelogioC::Existente()) TRelogioC::Existente()->Desregistrar(this);
}

// Body shared by the setters below; setting an equal value does nothing.
#define TEMPO_SETTER(nome, tipo, campo)                                                            \
    void TTempoDecorridoC::set##nome(tipo v)                                                       \
    {                                                                                              \
        if (campo == v) return;                                                                    \
        campo = v;                                                                                 \
        ConteudoMudou();                                                                           \
        update();                                                                                  \
    }
TEMPO_SETTER(Desde, const QDateTime&, FDesde)
TEMPO_SETTER(Estilo, TEstiloTempoC, FEstilo)
TEMPO_SETTER(Prefixo, const QString&, FPrefixo)
TEMPO_SETTER(Sufixo, const QString&, FSufixo)
TEMPO_SETTER(TextoVazio, const QString&, FTextoVazio)
TEMPO_SETTER(SoAlemDoAlerta, bool, FSoAlemDoAlerta)
TEMPO_SETTER(Alinhamento, Qt::Alignment, FAlinhamento)
TEMPO_SETTER(ChapadoNoLimite, bool, FChapadoNoLimite)
TEMPO_SETTER(Icone, TIconeC, FIcone)
#undef TEMPO_SETTER

void TTempoDecorridoC::setFormato(TFormatoTempoC v)
{
    // Relies on ftRelogio being the highest value of the enum.
    if (v == FFormato || v > ftRelogio) return;
    FFormato = v;
    // The stamp counts seconds in clock format and minutes in the others, so the old one can't be
    // compared after a change.
    FUltimaBatida = 0;
    if (FRegistrado) TRelogioC::Instancia()->Recalcular();
    update();
}

// Positions 0, 1 and 2 are normal, alert and error. clDefault means the theme's colour, resolved
// in CorEfetiva.
TColor TTempoDecorridoC::Cor(int faixa) const
{
    return faixa >= 0 && faixa < 3 ? FCores[faixa] : clDefault;
}

void TTempoDecorridoC::setCor(int faixa, TColor c)
{
    if (faixa < 0 || faixa >= 3 || FCores[faixa] == c) return;
    FCores[faixa] = c;
    update();
}

void TTempoDecorridoC::setLimiteAlerta(int v)
{
    v = std::max(v, 0);
    if (v == FLimiteAlerta) return;
    FLimiteAlerta = v;
    update();
}

void TTempoDecorridoC::setLimiteErro(int v)
{
    v = std::max(v, 0);
    if (v == FLimiteErro) return;
    FLimiteErro = v;
    update();
}

// Clearing the stamp makes the first tick after switching on ask for a repaint.
void TTempoDecorridoC::setAoVivo(bool v)
{
    FAoVivo = v;
    FUltimaBatida = 0;
}

// Values below -1 are ignored, not clamped.
void TTempoDecorridoC::setRecuoLateral(int v)
{
    if (v < -1 || v == FRecuoLateral) return;
    FRecuoLateral = v;
    update();
}

void TTempoDecorridoC::setAlturaPilula(int v)
{
    if (v < 0 || v == FAlturaPilula) return;
    FAlturaPilula = v;
    update();
}

QDateTime TTempoDecorridoC::Agora() { return Relogio::agora(); }

// A bound field takes precedence over FDesde, even when null: the result is then an invalid date,
// which the other methods treat as no start.
QDateTime TTempoDecorridoC::DesdeEfetivo() const
{
    if (!TemCampo()) return FDesde;
    if (CampoNulo()) return {};
    return Field()->AsDateTime();
}

double TTempoDecorridoC::Decorrido() const
{
    const QDateTime desde = DesdeEfetivo();
    if (!desde.isValid()) return 0;
    return desde.msecsTo(Agora()) / 1000.0;
}

TFaixaTempoC TTempoDecorridoC::Faixa() const
{
    if (!DesdeEfetivo().isValid()) return fxNormal;
    return FaixaDe(Decorrido(), FLimiteAlerta, FLimiteErro);
}

// With FSoAlemDoAlerta on, the time appears only once a limit is reached. If both limits are 0
// that doesn't happen, and FTextoVazio stays.
QString TTempoDecorridoC::TextoEfetivo() const
{
    if (DesdeEfetivo().isValid() && (!FSoAlemDoAlerta || Faixa() != fxNormal))
        return FPrefixo + TextoDoTempo(Decorrido(), FFormato) + FSufixo;
    return FTextoVazio;
}

TColor TTempoDecorridoC::CorEfetiva() const
{
    switch (Faixa()) {
    case fxAlerta: return FCores[1] == clDefault ? Paleta.Alerta : FCores[1];
    case fxErro: return FCores[2] == clDefault ? Paleta.Erro : FCores[2];
    case fxNormal: break;
    }
    return FCores[0] == clDefault ? Paleta.TextoMuted : FCores[0];
}

void TTempoDecorridoC::Bater()
{
    if (QWidget* alvo = AlvoDaBatida()) alvo->update();
}

// Answers at most once per second or minute of the epoch, so a ten-second timer causes one repaint
// a minute: 125 and 179 seconds share stamp 2, and 180 gives 3. The call uses up the stamp, so
// asking again in the same period returns null.
QWidget* TTempoDecorridoC::AlvoDaBatida()
{
    // Hidden is the element's own flag: a card list's template is itself hidden.
    if (!FAoVivo || FDestruindo || isHidden()) return nullptr;
    const qint64 granulo = FFormato == ftRelogio ? 1 : 60;
    const qint64 carimbo = Agora().toSecsSinceEpoch() / granulo;
    if (carimbo == FUltimaBatida) return nullptr;
    FUltimaBatida = carimbo;
    if (TListaDeCardsAncestralC* lista = ListaDeCardsDe(this)) return lista;
    return this;
}

QFont TTempoDecorridoC::FonteDoCard() const { return Fonte(); }

// Right wins over centre, and anything else, vertical flags included, counts as left.
static TAlinhaCelulaC AlinhaDe(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return acDireita;
    if (a & Qt::AlignHCenter) return acCentro;
    return acEsquerda;
}

QRect TTempoDecorridoC::RetanguloDoTempo() const
{
    const QString texto = TextoEfetivo();
    const QFont f = FonteDoCard();
    const TEstiloBadgeC estilo = FChapadoNoLimite && Faixa() != fxNormal ? ebSolido : ebSuave;
    QRect r = RetanguloDaPilula(rect(), texto, estilo, AlinhaDe(FAlinhamento), &f, -1, FIcone, FRecuoLateral);
    if (FAlturaPilula > 0 && !r.isEmpty()) {
        // setTop keeps the bottom edge and so changes the height, which is why setHeight must
        // follow. A pill of 14 in an element of 18 gets top 2.
        r.setTop((height() - FAlturaPilula) / 2);
        r.setHeight(FAlturaPilula);
    }
    return r;
}

QRect TTempoDecorridoC::AreaDeFundo() const
{
    if (FEstilo == etPilula) {
        if (TextoEfetivo().trimmed().isEmpty()) return {};
        return RetanguloDoTempo();
    }
    return TControleDeCardDBC::AreaDeFundo();
}

// Given in the parent's coordinates. Without text it is the element's right edge, as if it took no
// room.
int TTempoDecorridoC::InicioDoConteudo() const
{
    if (TextoEfetivo().trimmed().isEmpty()) return x() + width();
    if (FEstilo == etPilula) {
        const QRect r = RetanguloDoTempo();
        return r.isEmpty() ? x() : x() + r.left();
    }
    return x();
}

void TTempoDecorridoC::PintarCard(QPainter& p)
{
    // Registration comes before the return for empty text. An element waiting for its alert limit
    // would otherwise get no ticks and not appear in time.
    if (!FRegistrado) {
        FRegistrado = true;
        TRelogioC::Instancia()->Registrar(this);
    }
    const QString texto = TextoEfetivo();
    if (texto.trimmed().isEmpty()) return;
    const TColor cor = CorEfetiva();
    const QFont f = FonteDoCard();
    p.setFont(f);
    if (FEstilo == etPilula) {
        const TEstiloBadgeC estilo = FChapadoNoLimite && Faixa() != fxNormal ? ebSolido : ebSuave;
        if (FAlturaPilula <= 0) {
            PintarPilulaNaLinha(p, rect(), texto, cor, estilo, AlinhaDe(FAlinhamento), &f, -1, -1, FIcone,
                                FRecuoLateral);
        } else {
            // A fixed height uses the same rectangle that AreaDeFundo reports, so drawing and
            // background agree.
            const QRect r = RetanguloDoTempo();
            if (!r.isEmpty()) PintarPilula(p, r, texto, cor, estilo, &f, -1, FIcone, clDefault, FRecuoLateral);
        }
        return;
    }
    QRect r = rect();
    if (FIcone != icNenhum) {
        const int lado = LadoDoIcone(1.0);
        DesenharIcone(p, FIcone, QRect(0, (height() - lado) / 2, lado, lado), cor, 1.0);
        // The icon stays at the left whatever the alignment; only the text is aligned, within the
        // remaining width.
        r.setLeft(lado + E(3));
    }
    p.setPen(ParaQColor(cor));
    quint32 flags = DT_VCENTER;
    if (FAlinhamento & Qt::AlignRight) flags |= DT_RIGHT;
    else if (FAlinhamento & Qt::AlignHCenter) flags |= DT_CENTER;
    DesenharTexto(p, texto, r, flags);
}

void TTempoDecorridoC::Escalar(int m, int d)
{
    TControleDeCardDBC::Escalar(m, d);
    EscalarMedida(FRecuoLateral, m, d);
    EscalarMedida(FAlturaPilula, m, d);
}

} // namespace mesalto::controles
