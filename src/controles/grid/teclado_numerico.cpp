/*
 * Paints the keypad and turns clicks, and physical keys when allowed, into edits of its own value
 * or into key events for the focused widget. Property setters that affect key positions mark the
 * cached layout stale, and Layout() rebuilds it on the next use; painting and hit-testing read
 * that same cache, so they agree on where a key is. A left press records a key index, and the
 * release over that key calls Pressionar, which picks the target. Edits of the own value that
 * change its digits go through Mudou, which repaints and raises OnValorMudou.
 */
#include "controles/grid/teclado_numerico.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace mesalto::controles {

TTecladoNumericoC::TTecladoNumericoC(QWidget* parent) : TControleJanelaC(parent)
{
    setRepintarNoHover(false);
    // Without a focus policy a click leaves the focus in the field being filled, which AlvoDoFoco
    // depends on.
    setFocusPolicy(Qt::NoFocus);
    // Hover needs move events while no button is down.
    setMouseTracking(true);
    FValor.Casas = CasasDoModo();
    FFonteTecla.Padrao(Paleta.Fonte, Paleta.TamanhoDestaque, false, false, clDefault);
    FFonteVisor.Padrao(Paleta.Fonte, Paleta.TamanhoTituloTela, true, false, clDefault);
    FFonteExtras.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clDefault);
    resize(220, 300);
}

void TTecladoNumericoC::SetLadoIcone(int v)
{
    if (v < 0 || v == FLadoIcone) return;
    FLadoIcone = v;
    update();
}

void TTecladoNumericoC::SetVaoIcone(int v)
{
    if (v < -1 || v == FVaoIcone) return;
    FVaoIcone = v;
    update();
}

void TTecladoNumericoC::SetFonteTecla(const QFont& f)
{
    FFonteTecla.setFonte(f);
    Invalidar();
}

void TTecladoNumericoC::SetFonteVisor(const QFont& f)
{
    FFonteVisor.setFonte(f);
    Invalidar();
}

void TTecladoNumericoC::SetFonteExtras(const QFont& f)
{
    FFonteExtras.setFonte(f);
    Invalidar();
}

int TTecladoNumericoC::CasasDoModo() const
{
    return FModo == tnMoeda ? 2 : FModo == tnInteiro ? 0 : FDecimais;
}

// The Android arrangement takes a comma from the physical keyboard even with no comma key on
// screen; the other one needs the comma or the point key shown.
bool TTecladoNumericoC::AceitaVirgula() const
{
    return (FConfig.Disposicao == dtAndroid || FConfig.MostrarPonto || FConfig.MostrarVirgula)
           && CasasDoModo() >= 1;
}

// Marks the layout and leaves the rebuild to Layout(), so several setters in a row cost one
// rebuild.
void TTecladoNumericoC::Invalidar()
{
    FLayoutValido = false;
    update();
}

void TTecladoNumericoC::Mudou()
{
    update();
    if (OnValorMudou) OnValorMudou(this);
}

// ---- properties ------------------------------------------------------------

void TTecladoNumericoC::SetModo(TModoTecladoC m)
{
    if (m == FModo) return;
    FModo = m;
    // The digits survive a mode change but are read again under the new Casas: "1250" is 12.50 as
    // money and 1250 as an integer. That is why OnValorMudou is raised below though no digit was
    // typed.
    FValor.FecharVirgula();
    FValor.Casas = CasasDoModo();
    FConfig.CasasDoModo = CasasDoModo();
    Invalidar();
    if (OnValorMudou) OnValorMudou(this);
}

void TTecladoNumericoC::SetDecimais(int n)
{
    if (n < 0 || n > 4 || n == FDecimais) return;
    FDecimais = n;
    FValor.Casas = CasasDoModo();
    FConfig.CasasDoModo = CasasDoModo();
    FLayoutValido = false;
    // Decimals matter in tnDecimal alone, where the same digits now mean another amount: "125"
    // goes from 1.25 to 0.125 when n goes from 2 to 3.
    if (FModo == tnDecimal) Mudou();
}

void TTecladoNumericoC::SetMaximoDigitos(int n)
{
    // A double holds any whole number of 15 digits exactly, so the limit keeps typed amounts free
    // of rounding.
    if (n < 1 || n > 15 || n == FValor.MaximoDigitos) return;
    FValor.MaximoDigitos = n;
    if (FValor.Cortar(n)) Mudou();
}

void TTecladoNumericoC::SetAceitaTecladoFisico(bool b)
{
    if (b == FAceitaTecladoFisico) return;
    FAceitaTecladoFisico = b;
    // With the focus on the keypad itself AlvoDoFoco returns null, so typing goes to its own
    // value.
    setFocusPolicy(b ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

// These flags change which keys or rows exist, or the height left for them, so the generated
// setters invalidate the layout instead of just repainting.
#define MESALTO_TECLADO_LAYOUT(Nome, campo)                                                        \
    void TTecladoNumericoC::Nome(bool b)                                                           \
    {                                                                                              \
        if (b == FConfig.campo) return;                                                            \
        FConfig.campo = b;                                                                         \
        Invalidar();                                                                               \
    }
MESALTO_TECLADO_LAYOUT(SetMostrarVisor, MostrarVisor)
MESALTO_TECLADO_LAYOUT(SetMostrarDuploZero, MostrarDuploZero)
MESALTO_TECLADO_LAYOUT(SetMostrarEnter, MostrarEnter)
MESALTO_TECLADO_LAYOUT(SetMostrarPonto, MostrarPonto)
MESALTO_TECLADO_LAYOUT(SetMostrarVirgula, MostrarVirgula)
#undef MESALTO_TECLADO_LAYOUT

void TTecladoNumericoC::SetDisposicao(TDisposicaoTecladoC d)
{
    if (d == FConfig.Disposicao) return;
    FConfig.Disposicao = d;
    Invalidar();
}

void TTecladoNumericoC::SetPosicaoExtras(TPosicaoExtrasC p)
{
    if (p == FConfig.PosicaoExtras) return;
    FConfig.PosicaoExtras = p;
    Invalidar();
}

void TTecladoNumericoC::SetAlturaTecla(int v)
{
    // Zero means automatic height. MontarLayoutTeclado ignores a value above the height it
    // computed.
    if (v < 0 || v == FConfig.AlturaTecla) return;
    FConfig.AlturaTecla = v;
    Invalidar();
}

void TTecladoNumericoC::SetEspacamento(int v)
{
    if (v < 0 || v == FConfig.Espacamento) return;
    FConfig.Espacamento = v;
    Invalidar();
}

void TTecladoNumericoC::SetRaioCanto(int v)
{
    if (v < -1 || v == FRaioCanto) return;
    FRaioCanto = v;
    update();
}

void TTecladoNumericoC::SetElevacao(TElevacaoC e)
{
    if (e < 0 || e > 4 || e == FElevacao) return;
    FElevacao = e;
    update();
}

void TTecladoNumericoC::SetAlturaBase(int v)
{
    if (v < 0 || v == FAlturaBase) return;
    FAlturaBase = v;
    update();
}

void TTecladoNumericoC::SetPintarVazios(bool b)
{
    if (b == FPintarVazios) return;
    FPintarVazios = b;
    update();
}

// The extra keys (TTeclasExtrasC).
TTeclaExtraC& TTecladoNumericoC::Acrescentar(const QString& chave, const QString& rotulo, TIconeC icone,
                                             TColor cor, int colunas)
{
    TTeclaExtraC e;
    e.Chave = chave;
    e.Rotulo = rotulo;
    e.Icone = icone;
    e.Cor = cor;
    if (colunas >= 1 && colunas <= 4) e.Colunas = colunas;
    FConfig.Extras << e;
    Invalidar();
    // The reference points into the vector, so a later Acrescentar or DefinirExtras can leave it
    // dangling. The layout copies these fields: changes made through it after a rebuild stay
    // unseen until the next Invalidar.
    return FConfig.Extras.last();
}

void TTecladoNumericoC::DefinirExtras(const QVector<TTeclaExtraC>& extras)
{
    FConfig.Extras = extras;
    Invalidar();
}

void TTecladoNumericoC::SetInteirosPrimeiro(bool b)
{
    if (b == FValor.InteirosPrimeiro) return;
    // Read before the flag flips, because Valor interprets the digits through it. The amount is
    // then rewritten for the new reading: with two decimals, 12.5 goes from "1250" without a comma
    // to "125" with the comma at 2.
    const double v = FValor.Valor();
    FValor.InteirosPrimeiro = b;
    FValor.Limpar();
    FValor.DefinirValor(v);
    Invalidar();
}

void TTecladoNumericoC::SetValor(double v)
{
    // Writing back the digits already held raises no event, which ends the loop when an
    // OnValorMudou handler sets the same value.
    if (FValor.DefinirValor(v)) Mudou();
}

// ---- layout and inspection -------------------------------------------------

const TPosicoesTecladoC& TTecladoNumericoC::Layout()
{
    // Callers get a reference to the cache, so a later rebuild replaces the keys under it. The
    // size is compared too, which catches a resize that has not yet reached resizeEvent.
    if (!FLayoutValido || FLayoutTamanho != size()) {
        EscopoFatorCorrente escopo(this, FatorJanela());
        FConfig.CasasDoModo = CasasDoModo();
        FLayout = MontarLayoutTeclado(FConfig, width(), height());
        FLayoutTamanho = size();
        FLayoutValido = true;
    }
    return FLayout;
}

int TTecladoNumericoC::ContagemTeclas() { return int(Layout().Teclas.size()); }
QString TTecladoNumericoC::ChaveDaTecla(int i)
{
    // ContagemTeclas runs Layout() first, so FLayout is current by the time it is indexed; the
    // same order holds in the accessors below.
    return i >= 0 && i < ContagemTeclas() ? FLayout.Teclas[i].Chave : QString();
}
bool TTecladoNumericoC::TeclaHabilitada(int i)
{
    return i >= 0 && i < ContagemTeclas() && FLayout.Teclas[i].Habilitada;
}
QRect TTecladoNumericoC::RetanguloTecla(int i)
{
    return i >= 0 && i < ContagemTeclas() ? FLayout.Teclas[i].Area : QRect();
}
QPoint TTecladoNumericoC::CelulaDaTecla(int i)
{
    // (0, 0) is a real cell, so a bad index gives (-1, -1).
    return i >= 0 && i < ContagemTeclas() ? QPoint(FLayout.Teclas[i].Coluna, FLayout.Teclas[i].Linha)
                                          : QPoint(-1, -1);
}
int TTecladoNumericoC::ContagemVazios() { return int(Layout().Vazios.size()); }
QRect TTecladoNumericoC::RetanguloVazio(int i)
{
    return i >= 0 && i < ContagemVazios() ? FLayout.Vazios[i] : QRect();
}
QPoint TTecladoNumericoC::CelulaVazia(int i)
{
    return i >= 0 && i < ContagemVazios() ? FLayout.CelulasVazias[i] : QPoint(-1, -1);
}
QString TTecladoNumericoC::TextoDoVisor() const { return FValor.TextoDoVisor(FModo); }

// ---- actions ---------------------------------------------------------------

QWidget* TTecladoNumericoC::AlvoDoFoco() const
{
    if (!DigitarNoFoco) return nullptr;
    // The window remembers its focus widget even while it is not the active window. A null result
    // from here makes the caller edit the keypad's own value.
    QWidget* alvo = window() ? window()->focusWidget() : nullptr;
    if (!alvo || alvo == this) return nullptr;
    return alvo;
}

// sendEvent runs the target's handlers before returning, and the press may delete the widget; the
// guarded pointer then skips the release.
void TTecladoNumericoC::EnviarTecla(QWidget* alvo, int tecla, const QString& texto)
{
    QPointer<QWidget> vivo(alvo);
    QKeyEvent baixo(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &baixo);
    if (!vivo) return;
    QKeyEvent cima(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(alvo, &cima);
}

void TTecladoNumericoC::LimparAlvo(QWidget* alvo)
{
    if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
        // Selecting all and sending Backspace takes the edit's normal typing path, so textEdited
        // is emitted, which clear() would not do.
        e->selectAll();
        EnviarTecla(alvo, Qt::Key_Backspace, QStringLiteral("\b"));
    } else {
        EnviarTecla(alvo, Qt::Key_Home, QString());
    }
}

// Fixed keys are matched first, then anything starting with a digit, then extras. An extra whose
// Chave is "BS" or "50" therefore acts as typed input and does not raise OnTeclaExtra. The name is
// what counts, so physical digits and the aeApagar action share this path with clicks.
void TTecladoNumericoC::Pressionar(const QString& chave)
{
    if (!isEnabled()) return;
    QWidget* alvo = AlvoDoFoco();
    if (chave == QLatin1String("BS")) {
        if (alvo) EnviarTecla(alvo, Qt::Key_Backspace, QStringLiteral("\b"));
        else Apagar();
        return;
    }
    if (chave == QLatin1String("ENTER")) {
        AcionarEnter();
        return;
    }
    if (chave == QLatin1String(",") || chave == QLatin1String(".")) {
        if (alvo) EnviarTecla(alvo, chave == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period, chave);
        else if (FValor.Virgula(AceitaVirgula())) update();
        return;
    }
    if (!chave.isEmpty() && chave.at(0).isDigit()) {
        if (alvo) {
            // "00" goes out as two key events. Qt's codes for the digit keys equal their character
            // codes, so the character serves as the key.
            for (QChar c : chave) EnviarTecla(alvo, c.unicode(), QString(c));
        } else if (FValor.Digito(chave)) {
            Mudou();
        }
        return;
    }
    const TPosicoesTecladoC& L = Layout();
    for (const TTeclaC& t : L.Teclas) {
        // When several extras share a Chave, the first one answers for all, even if it is
        // disabled.
        if (t.Papel != ptExtra || t.Chave != chave) continue;
        if (!t.Habilitada) return;
        // Copied before the handler runs: the handler may change the extras, and a rebuilt layout
        // would leave t dangling.
        const TAcaoTeclaExtraC acao = t.Acao;
        if (OnTeclaExtra) OnTeclaExtra(this, chave);
        switch (acao) {
        case aeEnter: AcionarEnter(); break;
        case aeApagar: Pressionar(QStringLiteral("BS")); break;
        case aeLimpar:
            // Asked again instead of reusing alvo, since the handler may have moved the focus or
            // destroyed that widget.
            if (QWidget* a = AlvoDoFoco()) LimparAlvo(a);
            else Limpar();
            break;
        case aeEvento: break;
        }
        return;
    }
}

void TTecladoNumericoC::Limpar()
{
    if (FValor.Limpar()) Mudou();
}

void TTecladoNumericoC::Apagar()
{
    if (FValor.Apagar()) Mudou();
}

void TTecladoNumericoC::AcionarEnter()
{
    if (!isEnabled()) return;
    // A handler replaces the default action, which is to move the focus on as Tab does.
    if (OnTeclaEnter) {
        OnTeclaEnter(this);
        return;
    }
    if (QWidget* foco = window() ? window()->focusWidget() : nullptr) {
        QWidget* proximo = foco->nextInFocusChain();
        // The focus chain is circular, so coming back to foco ends the search. Widgets that Tab
        // cannot reach, hidden or disabled ones and those that hand their focus to a proxy are
        // passed over.
        while (proximo && proximo != foco
               && (!(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isVisibleTo(window())
                   || !proximo->isEnabled() || proximo->focusProxy()))
            proximo = proximo->nextInFocusChain();
        if (proximo && proximo != foco) proximo->setFocus(Qt::TabFocusReason);
    }
}

// ---- mouse and keys --------------------------------------------------------

int TTecladoNumericoC::TeclaEm(const QPoint& p)
{
    const TPosicoesTecladoC& L = Layout();
    for (int i = 0; i < L.Teclas.size(); ++i)
        if (L.Teclas[i].Area.contains(p)) return i;
    return -1;
}

void TTecladoNumericoC::RepintarTecla(int i)
{
    // Reads the cache without rebuilding it; the bounds check covers -1 and an index left from a
    // layout with more keys.
    if (i >= 0 && i < FLayout.Teclas.size()) update(FLayout.Teclas[i].Area.adjusted(-2, -2, 2, 2));
}

void TTecladoNumericoC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (FAceitaTecladoFisico && !hasFocus()) setFocus(Qt::MouseFocusReason);
    FIndicePressionado = TeclaEm(e->position().toPoint());
    RepintarTecla(FIndicePressionado);
}

void TTecladoNumericoC::mouseMoveEvent(QMouseEvent* e)
{
    const int i = TeclaEm(e->position().toPoint());
    if (i == FIndiceSobMouse) return;
    const int antigo = FIndiceSobMouse;
    FIndiceSobMouse = i;
    // Leaving the pressed key cancels the press for good: coming back with the button still down
    // does not arm it again.
    if (FIndicePressionado >= 0 && FIndicePressionado != i) {
        RepintarTecla(FIndicePressionado);
        FIndicePressionado = -1;
    }
    RepintarTecla(antigo);
    RepintarTecla(i);
}

void TTecladoNumericoC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const int i = FIndicePressionado;
    // Reset before Pressionar, so a repaint triggered by a handler already shows the key released.
    FIndicePressionado = -1;
    if (i < 0) return;
    RepintarTecla(i);
    // The layout may have been rebuilt since the press, so both the index and the position are
    // checked again.
    if (i < FLayout.Teclas.size() && FLayout.Teclas[i].Area.contains(e->position().toPoint()))
        Pressionar(FLayout.Teclas[i].Chave);
}

void TTecladoNumericoC::leaveEvent(QEvent* e)
{
    TControleJanelaC::leaveEvent(e);
    FIndiceSobMouse = FIndicePressionado = -1;
    update();
}

void TTecladoNumericoC::keyPressEvent(QKeyEvent* e)
{
    if (!FAceitaTecladoFisico) {
        TControleJanelaC::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter:
        // Without an Enter key on screen the event goes on to the base class at the end.
        if (FConfig.MostrarEnter) {
            AcionarEnter();
            return;
        }
        break;
    // Both keys are consumed, so Escape does not reach a parent dialog while the keypad has the
    // focus.
    case Qt::Key_Delete: case Qt::Key_Escape: Limpar(); return;
    case Qt::Key_Backspace: Apagar(); return;
    default: break;
    }
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isDigit()) {
        Pressionar(t);
        return;
    }
    if (t == QLatin1String(",") || t == QLatin1String(".")) {
        // Comma and point both place the comma, and are swallowed even when none is accepted.
        if (AceitaVirgula()) Pressionar(QStringLiteral(","));
        return;
    }
    TControleJanelaC::keyPressEvent(e);
}

void TTecladoNumericoC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TTecladoNumericoC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

void TTecladoNumericoC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    Invalidar();
}

// Rescales the sizes held as pixels; a new pixel property must be added here or it keeps its old
// size. This member hides the free Escalar of the namespace, which is why the painting code writes
// that one with its full name.
void TTecladoNumericoC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FConfig.AlturaTecla, m, d);
    EscalarMedida(FConfig.Espacamento, m, d);
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FAlturaBase, m, d);
    EscalarMedida(FLadoIcone, m, d);
    EscalarMedida(FVaoIcone, m, d);
    EscalarFonte(&FFonteTecla, m, d);
    EscalarFonte(&FFonteVisor, m, d);
    EscalarFonte(&FFonteExtras, m, d);
    FLayoutValido = false;
}

// ---- painting --------------------------------------------------------------

namespace {
TColor Ou(TColor c, TColor padrao) { return c == clDefault ? padrao : c; }

void Arredondado(QPainter& p, const QRect& r, int raio, TColor fundo, TColor borda)
{
    p.setPen(borda == clNone ? QPen(Qt::NoPen) : QPen(ParaQColor(borda), 1));
    p.setBrush(ParaQColor(fundo));
    // The half-pixel inset puts the centre of the one-pixel outline on the pixel grid, keeping it
    // sharp and within r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), raio, raio);
}
} // namespace

void TTecladoNumericoC::PintarTecla(QPainter& p, const TTeclaC& t, int i)
{
    if (t.Area.isEmpty()) return;
    const int R = FRaioCanto >= 0 ? FRaioCanto : Paleta.RaioBotao();
    const bool habilitada = isEnabled() && t.Habilitada;
    const TColor acento = Ou(CorAcento, Paleta.Acento);
    TColor fundo, texto;
    if (t.Papel == ptDigito) {
        fundo = Ou(CorTecla, Paleta.Superficie);
        texto = Ou(CorTextoTecla, Paleta.Texto);
    } else if (t.Papel == ptEnter) {
        fundo = acento;
        texto = Paleta.SobreAcento;
    } else {
        // Besides the extras, this branch serves BS and the comma keys, whose Cor stays clDefault
        // and so takes the accent.
        const TColor base = Ou(t.Cor, acento);
        if (t.Chapada) {
            fundo = base;
            texto = Paleta.SobreAcento;
        } else {
            fundo = Ou(CorExtras, MisturarCores(Paleta.Superficie, base, 0.12));
            texto = base;
        }
    }
    // Kept before the hover and pressed shading, so the lower edge of a Chapada key holds its
    // colour while the face darkens.
    const TColor fundoPuro = fundo;
    if (!habilitada) {
        fundo = Paleta.DesabilitadoFundo;
        // Disabled wins over the mouse states, and pressed over hover, since a pressed key is
        // normally under the mouse too.
        texto = Paleta.TextoDesabilitado;
    } else if (i == FIndicePressionado) {
        fundo = MisturarCores(fundo, clBlack, 0.14);
    } else if (i == FIndiceSobMouse) {
        fundo = MisturarCores(fundo, clBlack, 0.06);
    }
    const QRect B = AreaSemSombra(t.Area, FElevacao);
    // A pressed key sinks one level: with FElevacao 1 its shadow disappears.
    const int sombra = !habilitada ? 0 : std::max(0, FElevacao - (i == FIndicePressionado ? 1 : 0));
    if (sombra > 0) DesenharSombraElevacao(p, B, R, sombra, clBlack);
    if (FAlturaBase == 0 || !habilitada) {
        Arredondado(p, B, R, fundo, t.Chapada && habilitada ? fundo : Paleta.Borda);
    } else {
        TColor base, topo;
        if (t.Chapada) {
            base = MisturarCores(fundoPuro, clBlack, 0.15);
            topo = fundo;
        } else {
            base = MisturarCores(Paleta.Borda, acento, t.Papel == ptDigito ? 0.09 : 0.13);
            topo = Paleta.Borda;
        }
        // Three layers make the raised key: the full shape in the edge colour, the border clipped
        // FAlturaBase above the bottom, and the face one pixel inside it. With B 48 high and
        // FAlturaBase 3, the border covers 45 rows and the face 43, leaving one border row above
        // and below. Clipping keeps the border's sides and top corners exactly on the base shape.
        Arredondado(p, B, R, base, clNone);
        p.save();
        p.setClipRect(QRect(B.left(), B.top(), B.width(), std::max(0, B.height() - FAlturaBase)));
        Arredondado(p, B, R, topo, clNone);
        p.restore();
        Arredondado(p, QRect(B.left() + 1, B.top() + 1, B.width() - 2, B.height() - 2 - FAlturaBase),
                    R < 2 ? 0 : R - 1, fundo, clNone);
    }
    QRect conteudo = t.Area;
    // Lifts the content to centre it on the face. Disabled keys are drawn flat but shift too, so
    // the label does not jump when the key is enabled.
    if (FAlturaBase > 1) conteudo.setBottom(conteudo.bottom() - (FAlturaBase - 1));
    const bool extra = t.Papel != ptDigito && t.Papel != ptEnter;
    const QFont fonte = extra && FFonteExtras.Tocada() ? FFonteExtras.fonte() : FFonteTecla.fonte();
    p.setFont(fonte);
    p.setPen(ParaQColor(texto));
    p.setBrush(Qt::NoBrush);
    // Automatic scale follows the font and does not go below 1: 26 pixels give 2. A font set in
    // points reports a pixelSize of -1 and so gets 1.
    const double escala = FLadoIcone == 0
                              ? std::max(1.0, std::abs(fonte.pixelSize()) / 13.0)
                              : (FLadoIcone / 1.2 - mesalto::controles::Escalar(2)) / (2.0 * mesalto::controles::Escalar(5));
    const int lado = FLadoIcone > 0 ? FLadoIcone : LadoDoIcone(escala);
    if (t.Icone == icNenhum) {
        DesenharTexto(p, t.Rotulo, conteudo, DT_CENTER | DT_VCENTER);
    } else if (t.Rotulo.isEmpty()) {
        DesenharIcone(p, t.Icone, conteudo, texto, escala);
    } else {
        const int gap = FVaoIcone >= 0 ? FVaoIcone : mesalto::controles::Escalar(6);
        const int wt = LarguraDoTexto(fonte, t.Rotulo);
        const int livre = conteudo.width() - (lado + gap + wt);
        int b = mesalto::controles::Escalar(4);
        // Centres icon and label together, shrinking the margin when space runs out. With unscaled
        // measures, lado 20, gap 6 and wt 40, a width of 100 leaves 34 free and starts at 17; a
        // width of 60 leaves -6, so the margin drops to 1 and the label gets less than its width.
        if (livre / 2 < b) b = std::max(mesalto::controles::Escalar(1), livre / 2);
        const int inicio = std::max(conteudo.left() + b, conteudo.left() + livre / 2);
        if (!t.IconeADireita) {
            DesenharIcone(p, t.Icone, QRect(inicio, conteudo.top(), lado, conteudo.height()), texto, escala);
            DesenharTexto(p, t.Rotulo,
                          QRect(QPoint(inicio + lado + gap, conteudo.top()),
                                QPoint(conteudo.right() - b, conteudo.bottom())),
                          DT_LEFT | DT_VCENTER);
        } else {
            // The label gives way, not the icon: its width is capped to what icon, gap and margin
            // leave, and a negative result counts as zero.
            const int wmax = std::min(wt, conteudo.right() - b - lado - gap - inicio);
            DesenharTexto(p, t.Rotulo, QRect(inicio, conteudo.top(), std::max(0, wmax), conteudo.height()),
                          DT_LEFT | DT_VCENTER);
            DesenharIcone(p, t.Icone, QRect(inicio + std::max(0, wmax) + gap, conteudo.top(), lado,
                                            conteudo.height()),
                          texto, escala);
        }
    }
}

void TTecladoNumericoC::Pintar(QPainter& p)
{
    const TPosicoesTecladoC& L = Layout();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ParaQColor(Paleta.SuperficieArea));
    const int R = FRaioCanto >= 0 ? FRaioCanto : Paleta.RaioBotao();
    if (!L.Visor.isEmpty()) {
        Arredondado(p, L.Visor, R, Ou(CorVisor, Paleta.Superficie), Ou(CorTecla, Paleta.Borda));
        p.setFont(FFonteVisor.fonte());
        p.setPen(ParaQColor(Ou(CorTextoVisor, Paleta.Texto)));
        p.setBrush(Qt::NoBrush);
        DesenharTexto(p, TextoDoVisor(), L.Visor.adjusted(0, 0, -mesalto::controles::Escalar(10), 0), DT_RIGHT | DT_VCENTER);
    }
    // Empty cells are recorded for the Android arrangement alone, so the other one paints nothing
    // here.
    if (FPintarVazios) {
        const TColor c = MisturarCores(Paleta.SuperficieArea, Paleta.Texto, 0.05);
        for (const QRect& v : L.Vazios) Arredondado(p, v, R, c, c);
    }
    for (int i = 0; i < L.Teclas.size(); ++i) PintarTecla(p, L.Teclas[i], i);
    // Drawn last so that the ring lies over the keys.
    if (hasFocus() && FAceitaTecladoFisico)
        DesenharBordaArredondada(p, rect(), R, Ou(CorAcento, Paleta.Acento), 2, false);
}

} // namespace mesalto::controles
