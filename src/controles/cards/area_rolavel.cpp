/*
 * Shows content taller than the widget through a vertical offset, which the wheel, the bar,
 * dragging with inertia and direct calls change through DefinirOffset. A press becomes a bar drag
 * or a content gesture; a descendant may claim the gesture through AssumirGesto, otherwise it
 * scrolls past a threshold, and a release that did neither can be a click. Painting puts the
 * loading, empty or content view under an overlay, a frame and the bar. TGestoRolagemFilho lets a
 * control inside the area feed its own mouse events into the same gesture methods, in the order
 * start, continue, end. Dropped files are filtered by extension and handed to a handler.
 */
#include "controles/cards/area_rolavel.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/carregando.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/vazio.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace mesalto::controles {

namespace {
// Design size to device pixels (the classes hide the free function).
inline int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

bool VisivelProprio(const QWidget* w)
{
    // False just for a widget that was itself explicitly hidden. One hidden through its parent, or
    // not yet shown at all, still counts as visible, unlike with isVisible.
    return w && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

TAreaRolavelC::TAreaRolavelC(QWidget* parent) : TControleJanelaC(parent), FInercia(new QTimer(this))
{
    resize(320, 200);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FRepintarNoHover = false;
    // About 60 steps a second; the decay in PassoInercia is per step, so changing this changes how
    // long the glide lasts.
    FInercia->setInterval(16);
    connect(FInercia, &QTimer::timeout, this, &TAreaRolavelC::PassoInercia);
    // Bound through the virtual call so that a descendant's override answers.
    RegistrarRoda(this, [this](int delta) { return RolarRoda(delta); });
}

TAreaRolavelC::~TAreaRolavelC()
{
    PararRolagem();
    // The loading timer is created on first use, so it can be null here.
    if (FTimerCarregando) FTimerCarregando->stop();
    // The wheel handler captures this and must go before the object does.
    RemoverRoda(this);
}

QString TAreaRolavelC::TextoVazioPadrao() const { return QStringLiteral("Nada por aqui ainda"); }

// ---- content and offset ----------------------------------------------------

void TAreaRolavelC::AtualizarAlturaConteudo(int altura)
{
    // The height is stored first because AlcanceRolagem depends on it. In a widget 200 high at
    // offset 300, content shrinking from 500 to 350 cuts the reach to 150 and pulls the offset
    // back to 150.
    FAlturaConteudo = std::max(0, altura);
    FOffsetY = std::clamp(FOffsetY, 0, AlcanceRolagem());
    update();
}

// The largest valid offset: content 500 high in a widget 200 high gives 300, and content that fits
// gives 0.
int TAreaRolavelC::AlcanceRolagem() const { return std::max(0, FAlturaConteudo - height()); }

int TAreaRolavelC::LarguraUtil() const
{
    int w = width();
    if (FReservarEspacoBarra && FMostrarBarra) w -= LarguraReservadaBarra();
    return std::max(0, w);
}

int TAreaRolavelC::LarguraReservadaBarra() const
{
    // Nothing is reserved while the content fits, so LarguraUtil can shrink as soon as the content
    // outgrows the widget. Layouts that wrap by it depend on the content height.
    if (!FMostrarBarra || AlcanceRolagem() <= 0) return 0;
    return std::max(0, width() - RetanguloTrilho().left());
}

// Out-of-range values are clamped, so callers may pass any sum. With repintar the area paints at
// once, which keeps drags in step with the pointer; otherwise Qt merges the updates. OnPertoDoFim,
// if due, runs before the paint, and an unchanged offset does nothing.
void TAreaRolavelC::DefinirOffset(int y, bool repintar)
{
    FOffsetY = PosicaoRolagem();
    y = std::clamp(y, 0, AlcanceRolagem());
    if (y == FOffsetY) return;
    FOffsetY = y;
    VerificarPertoDoFim();
    if (repintar)
        repaint();
    else
        update();
}

void TAreaRolavelC::VerificarPertoDoFim()
{
    const int margem = FMargemFim > 0 ? FMargemFim : S(80);
    const int alcance = AlcanceRolagem();
    // The notice fires once on entering the margin and is armed again on leaving it. With a reach
    // of 1000 and a margin of 80 it fires at 920 and stays quiet until a check finds the offset
    // below 920, or the reach grown. Content that fits never fires it.
    const bool perto = alcance > 0 && PosicaoRolagem() >= alcance - margem;
    if (perto && !FAvisadoFim) {
        FAvisadoFim = true;
        if (OnPertoDoFim) OnPertoDoFim(this);
    } else if (!perto) {
        FAvisadoFim = false;
    }
}

void TAreaRolavelC::RolarParaOFim() { DefinirOffset(AlcanceRolagem(), true); }

bool TAreaRolavelC::RestaurarRolagem()
{
    // A negative value means no position was saved. A saved one is kept, so it can be restored
    // again, and is clamped if the content has shrunk since.
    if (FRolagemGuardada < 0) return false;
    PararRolagem();
    DefinirOffset(FRolagemGuardada, false);
    return true;
}

void TAreaRolavelC::FocarConteudo()
{
    if (isVisible() && focusPolicy() != Qt::NoFocus && isEnabled()) setFocus();
}

void TAreaRolavelC::PararRolagem()
{
    FVelocidade = 0;
    FInercia->stop();
}

bool TAreaRolavelC::InerciaAtiva() const { return FInercia->isActive(); }

TColor TAreaRolavelC::CorFundoEfetiva() const
{
    // An explicit colour wins over transparency, which merely borrows the container's colour.
    if (FCorFundo != clDefault) return FCorFundo;
    if (FFundoTransparente) return CorDeFundoDoConteiner(this);
    return Paleta.SuperficieArea;
}

// Zero is a real value, square corners; a negative one selects the palette's radius.
int TAreaRolavelC::RaioEfetivo() const { return FRaioCanto >= 0 ? FRaioCanto : Paleta.RaioCampo(); }

// ---- wheel -----------------------------------------------------------------

bool TAreaRolavelC::RolarRoda(int delta)
{
    PararRolagem();
    const int antes = PosicaoRolagem();
    // A positive delta moves towards the top. At scale 1, 120 scrolls up by 100 pixels and -60
    // scrolls down by 50.
    DefinirOffset(PosicaoRolagem() - MulDiv(delta, S(100), 120), false);
    // False at either end of the range, which makes wheelEvent ignore the event so that the parent
    // can scroll.
    return PosicaoRolagem() != antes;
}

void TAreaRolavelC::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    if (delta != 0 && RolarRoda(delta)) {
        e->accept();
        return;
    }
    e->ignore(); // the parent scrolls
}

// ---- bar -------------------------------------------------------------------

QRect TAreaRolavelC::RetanguloTrilho() const { return RetanguloBarraVertical(rect(), FLarguraBarra, -1); }

QRect TAreaRolavelC::RetanguloPolegarAtual() const
{
    return RetanguloPolegar(RetanguloTrilho(), PosicaoRolagem(), AlcanceRolagem());
}

bool TAreaRolavelC::NaBarra(int x) const
{
    // Tests x alone, so the whole height of the strip belongs to the bar, with a few extra pixels
    // on its left to make it easier to hit.
    return FMostrarBarra && AlcanceRolagem() > 0 && x >= RetanguloTrilho().left() - S(4);
}

void TAreaRolavelC::DesenharBarra(QPainter& p)
{
    if (!FMostrarBarra) return;
    const QRect polegar = RetanguloPolegarAtual();
    if (polegar.isEmpty()) return;
    DesenharPolegar(p, polegar, FBarraArraste ? 2 : (FBarraHover ? 1 : 0), clDefault, -1);
}

void TAreaRolavelC::DesenharBarraEm(QPainter& p, const QPoint& origem)
{
    p.save();
    // For a painter whose zero point lies at origem in this area: with origem (10, 20), the bar's
    // point (300, 20) is drawn at (290, 0).
    p.translate(-origem);
    DesenharBarra(p);
    p.restore();
}

// ---- painting --------------------------------------------------------------

void TAreaRolavelC::Pintar(QPainter& p)
{
    const QRect cliente = rect();
    PreencherRetangulo(p, cliente, CorFundoEfetiva());
    // Loading hides the empty view, and both hide the content. DesenharConteudo receives the
    // visible rectangle in content coordinates, so its top is the scroll offset.
    if (FCarregando)
        DesenharCarregando(p, cliente);
    else if (FMostrarVazio && EstaVazio())
        DesenharVazio(p, cliente);
    else
        DesenharConteudo(p, QRect(0, PosicaoRolagem(), width(), height()));
    // Drawn in every state, loading and empty included, and below the frame and the bar.
    DesenharSobreposicao(p, cliente);
    if (FMostrarMoldura) {
        const TColor borda = FCorBorda == clDefault ? Paleta.Borda : FCorBorda;
        DesenharBordaArredondada(p, cliente, RaioEfetivo(), borda, 1.0, false, 255);
    }
    DesenharBarra(p);
}

void TAreaRolavelC::DesenharVazio(QPainter& p, const QRect& r)
{
    // The handler replaces the whole empty view, illustration and texts.
    if (OnDesenharVazio) {
        OnDesenharVazio(this, p, r);
        return;
    }
    const int cx = (r.left() + r.right() + 1) / 2;
    const int cy = (r.top() + r.bottom() + 1) / 2;
    const int s = S(18);
    DesenharIlustracao(p, cx, cy - s, s);
    DesenharTextosVazio(p, r.left(), r.right() + 1, cy, FTextoVazio, FSubtextoVazio);
}

void TAreaRolavelC::DesenharIlustracao(QPainter& p, int x, int y, int tamanho)
{
    DesenharIlustracaoVazio(p, x, y, tamanho, clDefault);
}

void TAreaRolavelC::DesenharCarregando(QPainter& p, const QRect& r)
{
    int h = 0;
    if (!FTextoCarregando.isEmpty()) h = QFontMetrics(font()).height() + S(6);
    // The spinner takes a third of the smaller side, or up to 56 if that would fall under 28, and
    // at least 20. At scale 1 without text, 320 by 200 gives 66, while 120 by 60 gives 20 at first
    // and then 56.
    int d = std::min(r.width(), r.height() - h) / 3;
    if (d < S(28)) d = std::min({S(56), r.width(), r.height() - h});
    d = std::max(d, S(20));
    const int raio = d / 2;
    const int x = (r.left() + r.right() + 1) / 2;
    // Half the text height is taken off, so spinner and text are centred as one block.
    const int y = (r.top() + r.bottom() + 1 - h) / 2;
    const QRect quadrado(QPoint(x - raio, y - raio), QPoint(x + raio - 1, y + raio - 1));
    DesenharSpinnerGiro(p, quadrado, FFaseCarregando, Paleta.Acento, CorFundoEfetiva(), 10);
    if (!FTextoCarregando.isEmpty()) {
        p.save();
        p.setFont(font());
        p.setPen(ParaQColor(Paleta.TextoMuted));
        p.setBrush(Qt::NoBrush);
        const int topo = quadrado.bottom() + 1 + S(6);
        DesenharTexto(p, FTextoCarregando, QRect(r.left(), topo, r.width(), h), DT_CENTER);
        p.restore();
    }
}

void TAreaRolavelC::DesenharConteudo(QPainter&, const QRect&) {}
void TAreaRolavelC::DesenharSobreposicao(QPainter&, const QRect&) {}
void TAreaRolavelC::CliqueNoConteudo(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
int TAreaRolavelC::AlvoEmPonto(int, int) { return 0; }
void TAreaRolavelC::MoverNoConteudo(Qt::MouseButtons, int, int) {}
void TAreaRolavelC::DuploCliqueNoConteudo() {}
void TAreaRolavelC::MouseSaiu() {}
void TAreaRolavelC::TeclaNoConteudo(int&, Qt::KeyboardModifiers) {}
bool TAreaRolavelC::AssumirGesto(int, int, int, int) { return false; }

void TAreaRolavelC::ArquivosSoltos(const QStringList& arquivos)
{
    if (OnArquivosSoltos) OnArquivosSoltos(this, arquivos);
}

// ---- loading ---------------------------------------------------------------

void TAreaRolavelC::AtualizarTimerCarregando()
{
    // VisivelProprio rather than isVisible, so that loading switched on before the window is first
    // shown still starts the timer.
    if (FCarregando && VisivelProprio(this)) {
        if (!FTimerCarregando) {
            FTimerCarregando = new QTimer(this);
            FTimerCarregando->setInterval(30);
            connect(FTimerCarregando, &QTimer::timeout, this, &TAreaRolavelC::TiqueCarregando);
        }
        FTimerCarregando->start();
    } else if (FTimerCarregando) {
        FTimerCarregando->stop();
    }
}

bool TAreaRolavelC::TimerCarregandoAtivo() const { return FTimerCarregando && FTimerCarregando->isActive(); }

void TAreaRolavelC::TiqueCarregando()
{
    // The phase stays in the range from 0 up to but not including 1. At 30 ms a tick, 32 ticks
    // make one turn in just under a second.
    FFaseCarregando += 1.0 / 32;
    while (FFaseCarregando >= 1) FFaseCarregando -= 1;
    update();
}

bool TAreaRolavelC::event(QEvent* e)
{
    // A hidden area does not animate; showing it again waits for Carregando.
    if (e->type() == QEvent::Hide && FTimerCarregando && !VisivelProprio(this)) FTimerCarregando->stop();
    return TControleJanelaC::event(e);
}

// ---- drag scroll -----------------------------------------------------------

void TAreaRolavelC::IniciarArraste(int y)
{
    PararRolagem();
    // False when there is nothing to scroll, yet FGestoVivo is set regardless, so a descendant can
    // still claim a gesture in an area that does not scroll.
    FArrastando = FRolarPorArraste && AlcanceRolagem() > 0;
    FArrastePassou = false;
    FArrasteY = FArrasteUltimoY = y;
    FArrasteOffset = PosicaoRolagem();
    FGestoVivo = true;
    FGestoComX = false;
    FGestoAssumido = false;
}

void TAreaRolavelC::IniciarArraste(int x, int y)
{
    IniciarArraste(y);
    FArrasteX = x;
    // Set after the call above, which clears it. A gesture started with y alone has no starting x
    // and is therefore not offered to AssumirGesto by ContinuarArraste.
    FGestoComX = true;
}

bool TAreaRolavelC::OferecerGesto(int xIni, int yIni, int dx, int dy)
{
    const bool tomou = AssumirGesto(xIni, yIni, dx, dy);
    // Once claimed, the press can no longer scroll or click, and FGestoAssumido makes
    // TerminarArraste report it as used. A refusal changes nothing here, so the next move may
    // offer the gesture again.
    if (tomou) {
        FGestoVivo = false;
        FArrastando = false;
        FArrastePassou = false;
        FVelocidade = 0;
        FPressionouConteudo = false;
        FGestoAssumido = true;
    }
    return tomou;
}

bool TAreaRolavelC::ContinuarArraste(Qt::MouseButtons botoes, int x, int y)
{
    // The offer comes before scrolling and stops once a scroll has begun, so a claim cannot
    // interrupt a running scroll.
    if (FGestoVivo && FGestoComX && !FArrastePassou && (botoes & Qt::LeftButton)) {
        if (OferecerGesto(FArrasteX, FArrasteY, x - FArrasteX, y - FArrasteY)) return true;
    }
    return ContinuarArraste(botoes, y);
}

bool TAreaRolavelC::ContinuarArraste(Qt::MouseButtons botoes, int y)
{
    if (!FArrastando || !(botoes & Qt::LeftButton) || AlcanceRolagem() <= 0) return false;
    const int d = y - FArrasteY;
    if (!FArrastePassou) {
        // Below the threshold the move is reported as unused, and the press can still end as a
        // click.
        if (std::abs(d) < Paleta.LimiarArraste) return false;
        FArrastePassou = true;
    }
    // Computed from the offset at the press rather than step by step, so clamping at the ends adds
    // no drift. With offset 100 and a press at y 80, moving to y 50 gives 130.
    DefinirOffset(FArrasteOffset - d, true);
    // The speed is the distance of the last move event, in pixels; TerminarArraste uses it to
    // decide on inertia.
    FVelocidade = y - FArrasteUltimoY;
    FArrasteUltimoY = y;
    return true;
}

bool TAreaRolavelC::TerminarArraste()
{
    // Both flags are read before the reset. The result tells the caller that the press was used,
    // so it must not count as a click.
    const bool tomou = FGestoAssumido;
    const bool passou = FArrastePassou;
    FGestoAssumido = FArrastando = FArrastePassou = FGestoVivo = false;
    if (tomou) {
        FVelocidade = 0;
    } else if (passou) {
        // A slow last move stops dead. A claimed gesture does not glide either, since its speed is
        // zeroed above.
        if (std::abs(FVelocidade) > S(2)) {
            FInercia->start();
        } else {
            FVelocidade = 0;
            update();
        }
    } else {
        FVelocidade = 0;
    }
    return tomou || passou;
}

void TAreaRolavelC::PassoInercia()
{
    // Each tick keeps 90% of the speed: 20 becomes 18, then 16.2, and drops under 0.6 after 34
    // ticks, about half a second. The glide also stops as soon as a step no longer moves the
    // offset, as at either end.
    FVelocidade *= 0.9;
    if (std::abs(FVelocidade) >= 0.6) {
        const int antes = PosicaoRolagem();
        DefinirOffset(PosicaoRolagem() - ArredondarPar(FVelocidade), true);
        if (PosicaoRolagem() != antes) return;
    }
    FInercia->stop();
    FVelocidade = 0;
    update();
}

// True from the press on scrollable content, even before the threshold is passed.
bool TAreaRolavelC::RolagemAtiva() const { return FArrastando || FInercia->isActive(); }

// ---- mouse and keys --------------------------------------------------------

void TAreaRolavelC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    FPressionouConteudo = false;
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    if (focusPolicy() & Qt::ClickFocus && isEnabled()) setFocus(Qt::MouseFocusReason);
    if (NaBarra(pt.x())) {
        PararRolagem();
        const QRect polegar = RetanguloPolegarAtual();
        // On the thumb the press starts a drag; above or below it, the content moves by one widget
        // height.
        if (pt.y() >= polegar.top() && pt.y() <= polegar.bottom()) {
            FBarraArraste = true;
            FBarraArrasteY = pt.y();
            FBarraArrasteOffset = PosicaoRolagem();
        } else if (pt.y() < polegar.top()) {
            DefinirOffset(PosicaoRolagem() - height(), false);
        } else {
            DefinirOffset(PosicaoRolagem() + height(), false);
        }
        update();
        return;
    }
    FPressionouConteudo = true;
    // Remembered so that the release counts as a click when it hits the same target. The base
    // AlvoEmPonto answers 0 everywhere, which makes the whole content one target.
    FAlvoPressionado = AlvoEmPonto(pt.x(), pt.y() + PosicaoRolagem());
    IniciarArraste(pt.x(), pt.y());
}

void TAreaRolavelC::mouseMoveEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseMoveEvent(e);
    const QPoint pt = e->position().toPoint();
    const Qt::MouseButtons botoes = e->buttons();
    if (FBarraArraste) {
        // A move without the left button means the release went elsewhere, so the bar drag ends
        // here.
        if (botoes & Qt::LeftButton) {
            DefinirOffset(PosicaoDoArraste(RetanguloTrilho(), FBarraArrasteOffset, pt.y() - FBarraArrasteY,
                                           AlcanceRolagem()),
                          true);
        } else {
            FBarraArraste = false;
            repaint();
        }
        return;
    }
    const bool hover = NaBarra(pt.x());
    if (hover != FBarraHover) {
        FBarraHover = hover;
        repaint();
    }
    // The same lost release for a content drag: it stops without inertia.
    if (FArrastando && !(botoes & Qt::LeftButton)) {
        FArrastando = false;
        FVelocidade = 0;
        repaint();
    }
    if (!(botoes & Qt::LeftButton)) FGestoVivo = false;
    // MoverNoConteudo hears of a move only when neither a scroll nor a claimed gesture used it.
    if (!ContinuarArraste(botoes, pt.x(), pt.y())) MoverNoConteudo(botoes, pt.x(), pt.y() + PosicaoRolagem());
}

void TAreaRolavelC::mouseReleaseEvent(QMouseEvent* e)
{
    const bool pressionou = FPressionouConteudo;
    FPressionouConteudo = false;
    const QPoint pt = e->position().toPoint();
    if (FBarraArraste) {
        FBarraArraste = false;
        repaint();
    } else {
        // Has to run before the click test, since it tells whether the press turned into a scroll
        // or was claimed.
        const bool rolou = TerminarArraste();
        if (e->button() == Qt::LeftButton && !rolou && pressionou &&
            AlvoEmPonto(pt.x(), pt.y() + PosicaoRolagem()) == FAlvoPressionado)
            CliqueNoConteudo(e->button(), e->modifiers(), pt.x(), pt.y() + PosicaoRolagem());
    }
    TControleJanelaC::mouseReleaseEvent(e);
}

void TAreaRolavelC::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt gives the second press as a double click: it is a press too.
    mousePressEvent(e);
    if (!NaBarra(mapFromGlobal(QCursor::pos()).x()) && !NaBarra(e->position().toPoint().x()))
        DuploCliqueNoConteudo();
}

void TAreaRolavelC::leaveEvent(QEvent* e)
{
    TControleJanelaC::leaveEvent(e);
    if (FBarraHover) {
        FBarraHover = false;
        repaint();
    }
    MouseSaiu();
}

void TAreaRolavelC::keyPressEvent(QKeyEvent* e)
{
    int tecla = e->key();
    // The descendant gets the key by reference and sets it to 0 to consume it. OnTeclaArea is then
    // not called, and the event is accepted instead of going to the base class.
    TeclaNoConteudo(tecla, e->modifiers());
    if (tecla != 0 && OnTeclaArea) OnTeclaArea(this, tecla, e->modifiers());
    if (tecla == 0)
        e->accept();
    else
        TControleJanelaC::keyPressEvent(e);
}

void TAreaRolavelC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    // A taller widget has less to scroll: with content 500 high at offset 300, growing from 200 to
    // 400 cuts the offset to 100.
    FOffsetY = std::clamp(FOffsetY, 0, AlcanceRolagem());
    update();
}

// ---- dropped files ---------------------------------------------------------

bool TAreaRolavelC::ExtensaoAceita(const QString& nome) const
{
    if (FExtensoesAceitas.isEmpty()) return true;
    const QString sufixo = QFileInfo(nome).suffix();
    const QString ext = (sufixo.isEmpty() ? QString() : QStringLiteral(".") + sufixo).toLower();
    // The semicolon added to both sides closes the extension, so ".doc" does not match a list
    // holding ".docx". Both are in lower case, so case does not matter.
    return (FExtensoesAceitas.toLower() + QLatin1Char(';')).contains(ext + QLatin1Char(';'));
}

void TAreaRolavelC::ReceberArquivos(const QStringList& nomes)
{
    QStringList aceitos;
    for (QString nome : nomes) {
        // Null characters and outer spaces are removed before the test, and names left empty are
        // skipped.
        nome.remove(QChar(0));
        nome = nome.trimmed();
        if (!nome.isEmpty() && ExtensaoAceita(nome)) aceitos << nome;
    }
    // One call with all accepted names, and none when every name was filtered out.
    if (!aceitos.isEmpty()) ArquivosSoltos(aceitos);
}

void TAreaRolavelC::dragEnterEvent(QDragEnterEvent* e)
{
    // The extensions are not looked at here, so a drag of unwanted files is accepted and then
    // filtered at the drop.
    if (FAceitaArquivos && e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TAreaRolavelC::dropEvent(QDropEvent* e)
{
    if (!FAceitaArquivos || !e->mimeData()->hasUrls()) {
        e->ignore();
        return;
    }
    QStringList nomes;
    // Links that do not point to a local file are left out.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) nomes << url.toLocalFile();
    e->acceptProposedAction();
    ReceberArquivos(nomes);
}

// ---- properties ------------------------------------------------------------

void TAreaRolavelC::setCorFundo(TColor v)
{
    if (v == FCorFundo) return;
    FCorFundo = v;
    update();
}
void TAreaRolavelC::setFundoTransparente(bool v)
{
    if (v == FFundoTransparente) return;
    FFundoTransparente = v;
    update();
}
void TAreaRolavelC::setTextoVazio(const QString& v)
{
    if (v == FTextoVazio) return;
    FTextoVazio = v;
    update();
}
void TAreaRolavelC::setSubtextoVazio(const QString& v)
{
    if (v == FSubtextoVazio) return;
    FSubtextoVazio = v;
    update();
}
void TAreaRolavelC::setMostrarVazio(bool v)
{
    if (v == FMostrarVazio) return;
    FMostrarVazio = v;
    update();
}
void TAreaRolavelC::setCarregando(bool v)
{
    if (v == FCarregando) return;
    FCarregando = v;
    AtualizarTimerCarregando();
    update();
}
void TAreaRolavelC::setTextoCarregando(const QString& v)
{
    if (v == FTextoCarregando) return;
    FTextoCarregando = v;
    // The text is painted only while loading, so otherwise there is nothing to refresh.
    if (FCarregando) update();
}
void TAreaRolavelC::setMostrarMoldura(bool v)
{
    if (v == FMostrarMoldura) return;
    FMostrarMoldura = v;
    update();
}
void TAreaRolavelC::setCorBorda(TColor v)
{
    if (v == FCorBorda) return;
    FCorBorda = v;
    update();
}
void TAreaRolavelC::setRaioCanto(int v)
{
    // Values below -1 are ignored; -1 goes back to the palette's radius.
    if (v < -1 || v == FRaioCanto) return;
    FRaioCanto = v;
    update();
}
void TAreaRolavelC::setMostrarBarra(bool v)
{
    if (v == FMostrarBarra) return;
    FMostrarBarra = v;
    update();
}
void TAreaRolavelC::setLarguraBarra(int v)
{
    // Accepts -1 or a width of at least 4; 0 and 3, for example, leave the current width in place.
    if (!(v > 3 || v == -1) || v == FLarguraBarra) return;
    FLarguraBarra = v;
    update();
}
void TAreaRolavelC::setReservarEspacoBarra(bool v)
{
    if (v == FReservarEspacoBarra) return;
    FReservarEspacoBarra = v;
    // The useful width may change although the size does not. Calling the virtual resizeEvent lets
    // a descendant that lays out there do so again.
    QResizeEvent ev(size(), size());
    resizeEvent(&ev);
}
void TAreaRolavelC::setAceitaArquivos(bool v)
{
    FAceitaArquivos = v;
    setAcceptDrops(v);
}

void TAreaRolavelC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    // These measures are held in fields, unlike those run through S at each use, so they follow
    // the same m and d as the base class.
    EscalarMedida(FLarguraBarra, m, d);
    EscalarMedida(FRaioCanto, m, d);
}

// ---- gesture hand-over -----------------------------------------------------

TAreaRolavelC* AreaRolavelDe(const QWidget* controle)
{
    if (!controle) return nullptr;
    // Starts at the parent, so an area asked about itself gets the one around it. The nearest area
    // wins.
    for (QWidget* p = controle->parentWidget(); p; p = p->parentWidget())
        if (auto* a = qobject_cast<TAreaRolavelC*>(p)) return a;
    return nullptr;
}

QPoint TGestoRolagemFilho::NaArea(int x, int y) const
{
    if (!FRef || !FArea) return QPoint(x, y);
    // Goes through screen coordinates, so the reference widget and the area need no common parent.
    // If either is null the point comes back unchanged.
    return FArea->mapFromGlobal(FRef->mapToGlobal(QPoint(x, y)));
}

void TGestoRolagemFilho::Iniciar(QWidget* dono, QWidget* referencia, TAncoraGestoC ancora, int x, int y)
{
    FAtivo = true;
    FIniciado = FRolou = FOfereceu = false;
    FXIni = x;
    FYIni = y;
    FAncora = ancora;
    FRef = referencia;
    // The area is looked up from dono, while x and y are relative to referencia. Without an area,
    // Mover does nothing and Terminar returns false.
    FArea = AreaRolavelDe(dono);
    // With gaNoDown the area sees the gesture from the press on; other anchors wait in Mover for
    // enough movement, so the child can still treat the press as its own.
    if (FArea && ancora == gaNoDown) {
        const QPoint a = NaArea(x, y);
        FArea->IniciarArraste(a.x(), a.y());
        FIniciado = true;
    }
}

void TGestoRolagemFilho::Mover(Qt::MouseButtons botoes, int x, int y)
{
    if (!FAtivo || !FArea || !(botoes & Qt::LeftButton)) return;
    if (!FIniciado) {
        if (FAncora == gaNoDown) return;
        const int limiar = Paleta.LimiarArrasteFilho;
        const int dx = std::abs(x - FXIni), dy = std::abs(y - FYIni);
        if (FAncora == gaNoLimiarClique && !FOfereceu && (dx >= limiar || dy >= limiar)) {
            // Offered once per press: after a refusal the gesture can still turn into a scroll,
            // but is not offered from here again.
            FOfereceu = true;
            const QPoint ini = NaArea(FXIni, FYIni);
            const QPoint agora = NaArea(x, y);
            if (FArea->OferecerGesto(ini.x(), ini.y(), agora.x() - ini.x(), agora.y() - ini.y())) {
                FRolou = true;
                return;
            }
        }
        // Needs a clearly vertical move: with a threshold of 8, dx 3 and dy 9 start the scroll, dx
        // 9 and dy 9 do not.
        if (dy < limiar || dx >= dy || !FArea->RolarPorArraste()) return;
        // Starts at the current point, so the content does not jump by the distance already moved,
        // and the area's own threshold counts from here. Passing y alone keeps ContinuarArraste
        // from offering the gesture.
        FArea->IniciarArraste(NaArea(x, y).y());
        FIniciado = true;
    }
    const QPoint a = NaArea(x, y);
    if (FArea->ContinuarArraste(botoes, a.x(), a.y())) FRolou = true;
}

bool TGestoRolagemFilho::Terminar()
{
    if (!FAtivo) return false;
    FAtivo = false;
    if (!FArea || !FIniciado) {
        // The gesture was claimed without a scroll having started. The area still holds its
        // claimed flag, which TerminarArraste clears.
        if (FArea && FRolou) {
            FArea->TerminarArraste();
            return true;
        }
        return false;
    }
    FIniciado = false;
    const bool r = FArea->TerminarArraste();
    // True tells the child that the press was used by the area and is not a click.
    return r || FRolou;
}

} // namespace mesalto::controles
