/*
 * Runs a minus/value/plus stepper that one control can paint and operate for many cards, and a
 * wrapper that gives it focus and keys. ValorAtual first has CarregarValor find the current card
 * and load its value, then reads it from FValores by the card's key, or from FValor when there is
 * no key. Steps and dialog answers go through AplicarValor, which limits, stores, repaints and
 * then notifies. The wrapper collects typed digits in FDigitado, shows them through the stepper
 * and hands over the number when typing ends.
 */
#include "controles/grid/quantidade.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/input.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/visitante_dataset.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mesalto::controles {

namespace {
int S(int v) { return mesalto::controles::Escalar(v); }

// The tolerance grows with the numbers but never falls below 1e-12. So 0.1 + 0.2 equals 0.3 here,
// though the doubles differ by about 5.6e-17, and such drift does not count as a change.
bool Iguais(double a, double b)
{
    const double tol = std::max(1e-12, 1e-12 * std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tol;
}

const QString Titulo = QStringLiteral("Quantidade");
const QString Rotulo = QStringLiteral("Informe a quantidade");
} // namespace

TQuantidadeC::TQuantidadeC(QWidget* parent) : TControleDeCardC(parent)
{
    FFonteBotoes.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
    resize(90, 28);
}

// ---- properties ------------------------------------------------------------

void TQuantidadeC::SetMinimo(double v)
{
    if (v == FMinimo) return;
    FMinimo = v;
    update();
}

// Limitar takes a maximum of 0 or less as no upper limit. Values already kept in FValores are not
// changed here; the limit acts on the next load or change.
void TQuantidadeC::SetMaximo(double v)
{
    if (v == FMaximo) return;
    FMaximo = v;
    update();
}

void TQuantidadeC::SetPasso(double v)
{
    // A step of 0 or less is ignored, which keeps Mais going up and Menos going down. The step is
    // not drawn, so no repaint is needed.
    if (v > 0) FPasso = v;
}

void TQuantidadeC::SetTipo(TTipoQuantidadeC t)
{
    if (t == FTipo) return;
    // The type must be set before the rounding below, because Arredondar looks at FTipo and would
    // return the values unchanged. Going back to decimals does not restore the lost fractions, and
    // OnMudou is not fired.
    FTipo = t;
    if (t == tqInteiro) {
        FValor = Arredondar(FValor);
        FValores.Mapear([this](const double& v) { return Arredondar(v); });
    }
    update();
}

void TQuantidadeC::SetDecimais(int n)
{
    // A count outside 0 to 4 is ignored, not clamped. It affects only the displayed text; the
    // stored value keeps its precision.
    if (n < 0 || n > 4 || n == FDecimais) return;
    FDecimais = n;
    update();
}

void TQuantidadeC::SetPermitirDigitar(bool b)
{
    if (b == FPermitirDigitar) return;
    FPermitirDigitar = b;
    if (!b) FSobValor = false;
    update();
}

void TQuantidadeC::SetSomenteLeitura(bool b)
{
    if (b == FSomenteLeitura) return;
    FSomenteLeitura = b;
    update();
}

void TQuantidadeC::SetLarguraBotao(int v)
{
    if (v < 16 || v > 80 || v == FLarguraBotao) return;
    FLarguraBotao = v;
    update();
}

void TQuantidadeC::SetLarguraValor(int v)
{
    if (v < 16 || v > 120 || v == FLarguraValor) return;
    FLarguraValor = v;
    update();
}

void TQuantidadeC::SetEstilo(TEstiloQuantidadeC e)
{
    if (e == FEstilo) return;
    FEstilo = e;
    update();
}

void TQuantidadeC::SetDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FDataSource) return;
    FDataSource = ds;
    // The remembered index and key came from the old source, so the card has to be resolved again.
    InvalidarResolucao();
    update();
}

void TQuantidadeC::SetCampoChave(const QString& c)
{
    if (c == FCampoChave) return;
    FCampoChave = c;
    InvalidarResolucao();
    update();
}

void TQuantidadeC::SetCampoValor(const QString& c)
{
    if (c == FCampoValor) return;
    FCampoValor = c;
    // The kept values were read through the old field, so they are dropped along with the
    // resolution.
    Invalidar();
}

void TQuantidadeC::SetFonteBotoes(const QFont& f)
{
    FFonteBotoes.setFonte(f);
    update();
}

void TQuantidadeC::SetTextoEmEdicao(const QString& t)
{
    if (t == FTextoEmEdicao) return;
    FTextoEmEdicao = t;
    update();
}

// ---- values ----------------------------------------------------------------

double TQuantidadeC::Limitar(double v) const
{
    // The minimum is applied last and wins if the two conflict: with minimum 5 and maximum 3, the
    // result is 5.
    if (FMaximo > 0) v = std::min(v, FMaximo);
    return std::max(v, FMinimo);
}

double TQuantidadeC::Arredondar(double v) const
{
    // Halves move away from zero, so 2.5 becomes 3 and -2.5 becomes -3. ArredondarPar, used for
    // the dialog's starting number, rounds halves to even instead.
    return FTipo == tqInteiro ? double(ArredondarAfastandoDoZero(v)) : v;
}

QString TQuantidadeC::FormatarQuantidade(double v) const
{
    const int casas = FTipo == tqDecimal ? FDecimais : 0;
    return mesalto::FormatFloat(casas == 0 ? QStringLiteral("0")
                                           : QStringLiteral("0.") + QString(casas, QLatin1Char('0')),
                                v);
}

// Accepts a comma or a point as the decimal mark, but no thousands separator: «1,5» gives 1.5,
// while «1.234,5» turns into «1.234.5» and fails. Blank, infinite and not-a-number inputs also
// fail, and v is then 0.
bool TQuantidadeC::ValorDeTexto(const QString& s, double& v)
{
    v = 0;
    QString t = s.trimmed();
    if (t.isEmpty()) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double lido = t.toDouble(&ok);
    if (!ok || !std::isfinite(lido)) return false;
    v = lido;
    return true;
}

// Finds the card first, then loads its value if none is kept yet. A dataset with a key field gives
// the card from its current record; otherwise ResolverContexto must find it, and if it cannot,
// nothing is loaded.
void TQuantidadeC::CarregarValor()
{
    auto* ds = FDataSource.data();
    if (ds && !FCampoChave.isEmpty()) {
        // RecNo counts from 1 and the card index from 0, so record 1 is card 0.
        GuardarResolucao(ds->RecNo() - 1, TextoDoCampo(ds, FCampoChave, false));
    } else if (!ResolverContexto()) {
        return;
    }
    const QString chave = ChaveCard();
    // A keyed card is loaded once. From then on the kept value stands, including a change made by
    // the user, until Invalidar empties the store.
    if (!chave.isEmpty() && FValores.Tem(chave)) return;
    double v = FValor;
    if (ds && !FCampoValor.isEmpty()) {
        v = NumeroDoCampo(ds, FCampoValor, false);
    } else if (OnObterValor && !FCarregando) {
        FCarregando = true;
        struct Guarda {
            bool& f;
            ~Guarda() { f = false; }
        } guarda{FCarregando};
        OnObterValor(this, IndiceCard(), chave, v);
    }
    v = Arredondar(Limitar(v));
    if (!chave.isEmpty()) FValores.Gravar(chave, v);
    else FValor = v;
}

// Not const, because reading may load and store the card's value.
double TQuantidadeC::ValorAtual()
{
    CarregarValor();
    const QString chave = ChaveCard();
    return !chave.isEmpty() && FValores.Tem(chave) ? FValores.Ler(chave, FValor) : FValor;
}

double TQuantidadeC::Valor() { return ValorAtual(); }

void TQuantidadeC::AplicarValor(double x)
{
    const double v = Arredondar(Limitar(x));
    // Compared after limiting, so plus at the maximum does nothing: with maximum 10 and step 1, 10
    // becomes 11, is cut to 10, and no OnMudou fires. This call also resolves the card, so it must
    // come before ChaveCard is read.
    if (Iguais(v, ValorAtual())) return;
    const QString chave = ChaveCard();
    if (!chave.isEmpty()) FValores.Gravar(chave, v);
    else FValor = v;
    // Without a card index, FValor follows the change even if it was stored under a key.
    if (IndiceCard() < 0) FValor = v;
    update();
    // Fired last, so a handler that reads the value already finds the new one.
    if (OnMudou) OnMudou(this, IndiceCard(), chave, v);
}

void TQuantidadeC::Mais()
{
    if (Ativo()) AplicarValor(ValorAtual() + FPasso);
}

void TQuantidadeC::Menos()
{
    if (Ativo()) AplicarValor(ValorAtual() - FPasso);
}

void TQuantidadeC::Digitar()
{
    if (!Ativo()) return;
    const double atual = ValorAtual();
    // Key and index are taken before the dialog opens, because events handled while it is open,
    // such as repaints, can resolve another card. They are put back before the answer is applied.
    const QString chave = ChaveCard();
    const int indice = IndiceCard();
    const bool decimal = FTipo == tqDecimal;
    QString texto = decimal ? FormatarQuantidade(atual) : QString();
    int inteiro = ArredondarPar(atual);
    bool ok;
    // A PerguntarValor handler replaces the built-in dialogs. It fills the text in decimal mode
    // and the integer otherwise.
    if (PerguntarValor) ok = PerguntarValor(decimal, texto, inteiro);
    else if (decimal) ok = TInputC::Texto(Titulo, Rotulo, texto, 15, true);
    else ok = TInputC::Numero(Titulo, Rotulo, inteiro, ArredondarPar(FMinimo), ArredondarPar(FMaximo));
    if (!ok) return;
    double v = inteiro;
    // Text that does not read as a number leaves the value as it was, just like cancelling.
    if (decimal && !ValorDeTexto(texto, v)) return;
    GuardarResolucao(indice, chave);
    AplicarValor(v);
}

// Drops the kept values of all cards, including those the user changed; each is loaded anew at its
// next read.
void TQuantidadeC::Invalidar()
{
    FValores.Limpar();
    InvalidarResolucao();
    update();
}

int TQuantidadeC::LarguraIdeal() const
{
    // The segmented style needs two more pixels for its frame, one on each side. Buttons of 28 and
    // a value of 32 give 88, or 90 when segmented.
    return 2 * FLarguraBotao + FLarguraValor + (FEstilo == eqSegmentado ? 2 : 0);
}

// ---- geometry and input ----------------------------------------------------

void TQuantidadeC::CalcularAreas() const
{
    // The group is centred, and the start never goes below 0 when the control is too narrow. In a
    // 90 by 28 control with buttons of 28 and a value of 32, the plain style puts minus at 1 to
    // 28, the value at 29 to 60 and plus at 61 to 88.
    const int lado = std::min(height(), FLarguraBotao);
    int x = std::max(0, (width() - LarguraIdeal()) / 2);
    const int y = std::max(0, (height() - lado) / 2);
    int top = y, bottom = y + lado;
    if (FEstilo == eqSegmentado) {
        // Moves the parts one pixel inside the frame that PintarSegmentado draws around them.
        ++x;
        top = y + 1;
        bottom = y + lado - 1;
    }
    // QRect built from two points includes both corners, hence the -1 on the far edges. The three
    // parts touch without overlapping.
    FRMenos = QRect(QPoint(x, top), QPoint(x + FLarguraBotao - 1, bottom - 1));
    FRValor = QRect(QPoint(FRMenos.right() + 1, top), QPoint(FRMenos.right() + FLarguraValor, bottom - 1));
    FRMais = QRect(QPoint(FRValor.right() + 1, top), QPoint(FRValor.right() + FLarguraBotao, bottom - 1));
}

bool TQuantidadeC::PontoAbreDigitacao(int x, int y)
{
    if (!FPermitirDigitar || !Ativo()) return false;
    // The areas depend on size, widths and style and are not refreshed by the setters, so they are
    // computed again before each hit test.
    CalcularAreas();
    return FRValor.contains(x, y);
}

// A disabled, hidden or read-only stepper claims no click, and the value part claims one only
// while typing is allowed.
bool TQuantidadeC::ConsomeClique(const QPoint& p) const
{
    if (!isEnabled() || isHidden() || FSomenteLeitura) return false;
    CalcularAreas();
    return FRMenos.contains(p) || FRMais.contains(p) || (FPermitirDigitar && FRValor.contains(p));
}

// The press only notes which part was hit; the step or the dialog waits for the release. The
// gesture starts even when the stepper is inactive.
void TQuantidadeC::mousePressEvent(QMouseEvent* e)
{
    TControleGraficoC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    IniciarGesto(p.x(), p.y());
    if (!Ativo()) return;
    CalcularAreas();
    FPressMenos = FRMenos.contains(p);
    FPressMais = FRMais.contains(p);
    FPressValor = PontoAbreDigitacao(p.x(), p.y());
    if (FPressMenos || FPressMais) update();
}

void TQuantidadeC::mouseMoveEvent(QMouseEvent* e)
{
    TControleGraficoC::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    MoverGesto(e->buttons(), p.x(), p.y());
    CalcularAreas();
    const bool menos = FRMenos.contains(p), mais = FRMais.contains(p);
    const bool valor = FPermitirDigitar && FRValor.contains(p);
    if (menos == FSobMenos && mais == FSobMais && valor == FSobValor) return;
    FSobMenos = menos;
    FSobMais = mais;
    FSobValor = valor;
    // Sliding off a part cancels its press for good: coming back and releasing there does nothing.
    if (!menos) FPressMenos = false;
    if (!mais) FPressMais = false;
    if (!valor) FPressValor = false;
    update();
}

void TQuantidadeC::mouseReleaseEvent(QMouseEvent* e)
{
    // The press flags are copied and cleared before anything else, since the action below may open
    // a dialog or run a handler, and the button must not stay drawn as pressed meanwhile.
    const bool menos = FPressMenos, mais = FPressMais, valor = FPressValor;
    FPressMenos = FPressMais = FPressValor = false;
    // When the gesture claims the release, it was not a click on the stepper, so no step is taken.
    if (e->button() == Qt::LeftButton && TerminarGesto()) {
        update();
        TControleGraficoC::mouseReleaseEvent(e);
        return;
    }
    TControleGraficoC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !Ativo()) return;
    const QPoint p = e->position().toPoint();
    CalcularAreas();
    // The release must fall on the same part as the press. The value part checks again whether
    // typing is allowed.
    if (menos && FRMenos.contains(p)) Menos();
    else if (mais && FRMais.contains(p)) Mais();
    else if (valor && PontoAbreDigitacao(p.x(), p.y())) Digitar();
    else update();
}

void TQuantidadeC::leaveEvent(QEvent* e)
{
    TControleGraficoC::leaveEvent(e);
    // Noted before the flags are cleared, so that a pointer leaving an idle stepper causes no
    // repaint.
    const bool algum = FSobMenos || FSobMais || FSobValor || FPressMenos || FPressMais || FPressValor;
    FSobMenos = FSobMais = FSobValor = FPressMenos = FPressMais = FPressValor = false;
    if (algum) update();
}

void TQuantidadeC::Escalar(int m, int d)
{
    TControleDeCardC::Escalar(m, d);
    // The fields are scaled directly, not through their setters, so the setters' ranges do not cut
    // a scaled width.
    EscalarMedida(FLarguraBotao, m, d);
    EscalarMedida(FLarguraValor, m, d);
    EscalarFonte(&FFonteBotoes, m, d);
}

// ---- painting --------------------------------------------------------------

quint8 TQuantidadeC::EstadoDoBotao(bool press, bool sob) const
{
    // Inactive wins over pressed, and pressed over hovered.
    if (!Ativo()) return 3;
    return press ? 2 : sob ? 1 : 0;
}

void TQuantidadeC::PintarSegmentado(QPainter& p, bool fora)
{
    const bool desab = !Ativo();
    const TColor fundo = desab ? Paleta.DesabilitadoFundo : (CorBotao == clDefault ? Paleta.SuperficieArea : CorBotao);
    // One pixel outside the parts on each side, which is the room CalcularAreas left for it.
    const QRect moldura(QPoint(FRMenos.left() - 1, FRMenos.top() - 1), QPoint(FRMais.right() + 1, FRMais.bottom() + 1));
    const int raio = Paleta.RaioCampo();
    p.setPen(QPen(ParaQColor(Paleta.BordaForte), 1));
    p.setBrush(ParaQColor(fundo));
    p.drawRoundedRect(QRectF(moldura).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
    p.setPen(Qt::NoPen);
    const auto sombrear = [&](const QRect& r, bool press, bool sob, TColor corProp) {
        // Only the live control is shaded, not its copies in a list. The two-pixel inset below
        // keeps the shading off the rounded frame.
        if (desab || !fora || !(press || sob)) return;
        const TColor base = corProp != clDefault ? corProp : CorBotao != clDefault ? CorBotao : fundo;
        p.fillRect(r.adjusted(2, 2, -2, -2), ParaQColor(MisturarCores(base, clBlack, press ? 0.14 : 0.06)));
    };
    sombrear(FRMenos, FPressMenos, FSobMenos, CorBotaoMenos);
    sombrear(FRMais, FPressMais, FSobMais, CorBotaoMais);
    p.fillRect(FRValor, ParaQColor(desab ? Paleta.DesabilitadoFundo : Paleta.Superficie));
    const auto cor = [&](TColor propria) {
        if (desab) return Paleta.TextoDesabilitado;
        return propria != clDefault ? propria : CorAcento != clDefault ? CorAcento : Paleta.Texto;
    };
    // Once the button font has been set, the signs are drawn as text so that the font shows; until
    // then they are icons. U+2212 is the true minus sign, which matches the plus better than a
    // hyphen.
    if (FFonteBotoes.Tocada()) {
        p.setFont(FFonteBotoes.fonte());
        p.setPen(ParaQColor(cor(CorAcentoMenos)));
        DesenharTextoCentrado(p, QString(QChar(0x2212)), FRMenos, DT_CENTER);
        p.setPen(ParaQColor(cor(CorAcentoMais)));
        DesenharTextoCentrado(p, QStringLiteral("+"), FRMais, DT_CENTER);
    } else {
        DesenharIcone(p, icMenos, FRMenos, cor(CorAcentoMenos), 1);
        DesenharIcone(p, icAdicionar, FRMais, cor(CorAcentoMais), 1);
    }
}

void TQuantidadeC::PintarCard(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    CalcularAreas();
    // While a list is painting, this one control stands for many cards. Hover, press and typed
    // text belong to the live control alone and would otherwise appear on each card.
    const bool fora = ListaEmPintura == nullptr;
    if (FEstilo == eqBotoes) {
        const QFont fb = FFonteBotoes.fonte();
        const auto botao = [&](const QRect& r, TIconeC icone, bool press, bool sob, TColor acento, TColor fundo) {
            DesenharBotao(p, r, ConteudoBotao(QString(), icone, &fb), ebSecundario,
                          EstadoDoBotao(fora && press, fora && sob), acento != clDefault ? acento : CorAcento, -1, 0,
                          fundo != clDefault ? fundo : CorBotao);
        };
        botao(FRMenos, icMenos, FPressMenos, FSobMenos, CorAcentoMenos, CorBotaoMenos);
        botao(FRMais, icAdicionar, FPressMais, FSobMais, CorAcentoMais, CorBotaoMais);
    } else {
        PintarSegmentado(p, fora);
    }
    QFont f = font();
    f.setBold(NegritoValor);
    p.setFont(f);
    p.setPen(ParaQColor(!Ativo() ? Paleta.TextoDesabilitado : (CorValor == clDefault ? Paleta.Texto : CorValor)));
    p.setBrush(Qt::NoBrush);
    // The bar after the typed text stands in for a cursor: typing 12 shows «12|».
    const QString texto = !FTextoEmEdicao.isEmpty() && fora ? FTextoEmEdicao + QLatin1Char('|')
                                                            : FormatarQuantidade(ValorAtual());
    DesenharTextoCentrado(p, texto, FRValor, DT_CENTER);
    // The line under the value hints that it can be typed into. The button style shows it while
    // typing is possible; the segmented style only under the pointer or during typing.
    if (FPermitirDigitar && Ativo() && (FEstilo == eqBotoes || (fora && (FSobValor || !FTextoEmEdicao.isEmpty())))) {
        const bool realce = fora && (FSobValor || !FTextoEmEdicao.isEmpty());
        p.fillRect(QRect(QPoint(FRValor.left() + S(4), FRValor.bottom() - 2),
                         QPoint(FRValor.right() - S(4), FRValor.bottom() - 2)),
                   ParaQColor(realce ? Paleta.Acento : Paleta.Borda));
    }
}

// ---- focusable wrapper -------------------------------------------------------

namespace {
// A layer above the stepper that draws only the focus ring. It lets the mouse through to the
// stepper, paints no background and takes no focus, so it covers the stepper without getting in
// its way.
class TAnelQuantidadeC : public QWidget {
public:
    explicit TAnelQuantidadeC(TQuantidadeFocoC* dono) : QWidget(dono), FDono(dono)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect r = FDono->AreaDoAnel();
        if (r.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        DesenharBordaArredondada(p, r, std::min(Paleta.RaioCampo(), height() / 2), Paleta.Acento, 1.4, false, 170);
    }

private:
    TQuantidadeFocoC* FDono;
};
} // namespace

TQuantidadeFocoC::TQuantidadeFocoC(QWidget* parent) : TControleJanelaC(parent), FQtd(new TQuantidadeC(this))
{
    FQtd->setObjectName(QStringLiteral("Stepper"));
    FAnel = new TAnelQuantidadeC(this);
    setFocusPolicy(Qt::StrongFocus);
    setRepintarNoHover(false);
    FQtd->installEventFilter(this);
    FQtd->OnMudou = [this](QObject*, int i, const QString& k, double v) {
        // Applying the value held back during loading is not a user's change, so neither OnMudou
        // nor OnClick is passed on.
        if (FAplicandoPendente) return;
        if (OnMudou) OnMudou(this, i, k, v);
        if (OnClick) OnClick(this);
    };
    resize(90, 28);
}

// A value set during loading is held until Loaded, so it meets the limits and type in their final
// state whatever order the properties are set in. The last value set wins.
void TQuantidadeFocoC::SetValor(double v)
{
    if (FCarregando) {
        FValorPendente = v;
        FTemValorPendente = true;
        return;
    }
    FQtd->SetValor(v);
}

void TQuantidadeFocoC::Loaded()
{
    FCarregando = false;
    if (!FTemValorPendente) return;
    FTemValorPendente = false;
    FAplicandoPendente = true;
    FQtd->SetValor(FValorPendente);
    FAplicandoPendente = false;
}

void TQuantidadeFocoC::SetMostrarFoco(bool b)
{
    if (b == FMostrarFoco) return;
    FMostrarFoco = b;
    FAnel->update();
}

// Text that does not read, such as a lone comma, leaves the value alone, but the typed text is
// discarded either way.
void TQuantidadeFocoC::AplicarDigitado()
{
    if (FDigitado.isEmpty()) return;
    double v = 0;
    if (TQuantidadeC::ValorDeTexto(FDigitado, v)) FQtd->SetValor(v);
    DescartarDigitado();
}

void TQuantidadeFocoC::DescartarDigitado()
{
    if (FDigitado.isEmpty()) return;
    FDigitado.clear();
    FQtd->SetTextoEmEdicao(QString());
}

void TQuantidadeFocoC::Mais()
{
    // The step starts from the typed number, not the old one: with 12 typed and a step of 1, the
    // result is 13.
    AplicarDigitado();
    FQtd->Mais();
}

void TQuantidadeFocoC::Menos()
{
    AplicarDigitado();
    FQtd->Menos();
}

bool TQuantidadeFocoC::event(QEvent* e)
{
    // Tab order is not taken over; the stepper keys are ours even under a dialog.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = k->key();
        const bool sempre = tecla == Qt::Key_Space || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown
                            || tecla == Qt::Key_End || tecla == Qt::Key_Home || tecla == Qt::Key_Up
                            || tecla == Qt::Key_Down;
        // Accepting the override makes Qt deliver the key here instead of firing a shortcut. Enter
        // and Escape are claimed only during typing, so otherwise they still reach the dialog's
        // own buttons.
        const bool digitando = Digitando() && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter
                                               || tecla == Qt::Key_Escape);
        if (sempre || digitando) {
            e->accept();
            return true;
        }
    }
    return TControleJanelaC::event(e);
}

// A case that returns has used the key; one that breaks falls through to the typing code and then
// to the base class. A read-only or disabled control leaves all keys to the base.
void TQuantidadeFocoC::keyPressEvent(QKeyEvent* e)
{
    if (FQtd->SomenteLeitura() || !isEnabled()) {
        TControleJanelaC::keyPressEvent(e);
        return;
    }
    const bool digitando = Digitando();
    switch (e->key()) {
    case Qt::Key_Backspace:
        if (digitando) {
            // Removing the last character empties the text, and the stepper shows its value again.
            FDigitado.chop(1);
            FQtd->SetTextoEmEdicao(FDigitado);
            return;
        }
        break;
    case Qt::Key_Return: case Qt::Key_Enter:
        if (digitando) {
            AplicarDigitado();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (digitando) {
            DescartarDigitado();
            return;
        }
        break;
    case Qt::Key_Space:
        // Space opens the dialog only when no digits are pending, so a half-typed number is not
        // mixed with the dialog's answer.
        if (FQtd->PermitirDigitar() && !digitando) {
            FQtd->Digitar();
            return;
        }
        break;
    // Page keys move ten steps, counted from any number just typed: at 2 with a step of 0.5, Page
    // Up gives 7.
    case Qt::Key_PageUp: AplicarDigitado(); FQtd->SetValor(FQtd->Valor() + 10 * FQtd->Passo()); return;
    case Qt::Key_PageDown: AplicarDigitado(); FQtd->SetValor(FQtd->Valor() - 10 * FQtd->Passo()); return;
    case Qt::Key_End:
        // Without a maximum there is no end to jump to, and the key goes on to the base class. A
        // pending number is dropped, since the jump would replace it anyway.
        if (FQtd->Maximo() > 0) {
            DescartarDigitado();
            FQtd->SetValor(FQtd->Maximo());
            return;
        }
        break;
    case Qt::Key_Home: DescartarDigitado(); FQtd->SetValor(FQtd->Minimo()); return;
    case Qt::Key_Up: case Qt::Key_Plus: case Qt::Key_Equal: FQtd->Mais(); return;
    case Qt::Key_Down: case Qt::Key_Minus: FQtd->Menos(); return;
    default: break;
    }
    const QString t = e->text();
    if (FQtd->PermitirDigitar() && t.size() == 1) {
        const QChar c = t.at(0);
        if (c.isDigit()) {
            FDigitado += c;
            FQtd->SetTextoEmEdicao(FDigitado);
            return;
        }
        // Both marks are stored as a comma, and a second one is swallowed: «1», «.», «5», «,»
        // leaves «1,5». For whole quantities the mark goes on to the base class.
        if ((c == u',' || c == u'.') && FQtd->Tipo() == tqDecimal) {
            if (!FDigitado.contains(QLatin1Char(','))) {
                FDigitado += QLatin1Char(',');
                FQtd->SetTextoEmEdicao(FDigitado);
            }
            return;
        }
    }
    TControleJanelaC::keyPressEvent(e);
}

void TQuantidadeFocoC::TomarFoco()
{
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

// Clicks land on the inner stepper, not on this widget, so focus is taken by watching its presses.
// The event is passed on, and the stepper still handles the press itself.
bool TQuantidadeFocoC::eventFilter(QObject* o, QEvent* e)
{
    if (o == FQtd && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        TomarFoco();
    return TControleJanelaC::eventFilter(o, e);
}

void TQuantidadeFocoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    FAnel->update();
}

void TQuantidadeFocoC::focusOutEvent(QFocusEvent* e)
{
    // Leaving the field confirms the typed number. This comes before the base class's handling, so
    // the value is already final there.
    AplicarDigitado();
    TControleJanelaC::focusOutEvent(e);
    FAnel->update();
}

void TQuantidadeFocoC::changeEvent(QEvent* e)
{
    TControleJanelaC::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) FQtd->setEnabled(isEnabled());
}

void TQuantidadeFocoC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    FQtd->setGeometry(rect());
    FAnel->setGeometry(rect());
    // Keeps the ring above the stepper, which covers the same rectangle.
    FAnel->raise();
}

QRect TQuantidadeFocoC::AreaDoAnel() const
{
    // An empty rectangle means no ring. Otherwise it lies one pixel inside the edge, leaving room
    // for the stroke.
    if (!FMostrarFoco || !hasFocus() || !isEnabled()) return {};
    return rect().adjusted(1, 1, -1, -1);
}

void TQuantidadeFocoC::Pintar(QPainter& p) { p.fillRect(rect(), ParaQColor(CorDeFundoDoConteiner(this))); }

} // namespace mesalto::controles
