/*
 * Routes wheel, key and drag input to registered controls through one application-wide event
 * filter, and implements a scroll box with its own overlay scroll bar. Controls register
 * callbacks; the filter offers each wheel or key event to the newest registration first until one
 * takes it, and turns left-button drags inside a registered box into scrolling. The box keeps its
 * position in the native vertical scroll bar, even while that bar is hidden, and the overlay reads
 * and moves it through the box. Every scroll made through the box ends in IrPara, which clamps the
 * position, refreshes the overlay and repaints.
 */
#include "controles/foundation/rolagem.h"

#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/paleta.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace mesalto::controles {

namespace {

// Depth of nested BloquearRoda calls. In this file it is consulted when a drag-scroll is about to
// start.
int contadorArraste = 0;
// True only while a wheel callback runs. PosicaoDoCursor then returns the position carried by the
// event, so a callback hit-tests against the same point that selected it, even if the real cursor
// has moved since.
bool cursorSimulado = false;
QPoint pontoSimulado;

// Guarded pointer, because the application object owns the dispatcher and may delete it first; it
// then reads as null instead of dangling.
QPointer<TDespachanteRoda>& instancia() {
    static QPointer<TDespachanteRoda> d;
    return d;
}

// Across windows too (pop-ups are their own windows).
bool ehAncestral(const QWidget* a, const QWidget* b) {
    // Starts at b itself, so a widget counts as its own ancestor. Callers rely on this when the
    // event lands directly on the registered control.
    for (const QWidget* w = b; w; w = w->parentWidget())
        if (w == a)
            return true;
    return false;
}

// A control inside the active modal window, or in a pop-up whose parent chain leads to it, is not
// blocked; one elsewhere is, as is one whose own window is disabled.
bool bloqueadoPorModal(const QWidget* c) {
    if (!c->window()->isEnabled())
        return true;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && !ehAncestral(modal, c);
}

} // namespace

// Creates the dispatcher on first use. The removal functions below test instancia() instead of
// calling this, so a control destroyed late during shutdown does not bring a new dispatcher into
// being.
TDespachanteRoda* Despachante() {
    if (!instancia())
        instancia() = new TDespachanteRoda(QCoreApplication::instance());
    return instancia();
}

void RegistrarRoda(QWidget* controle, TRolarRodaFunc rolar) { Despachante()->Registrar(controle, std::move(rolar)); }
void RemoverRoda(QWidget* controle) {
    if (instancia())
        instancia()->Remover(controle);
}
void RegistrarTecla(QWidget* controle, TTeclaGlobalFunc tecla) {
    Despachante()->RegistrarTecla(controle, std::move(tecla));
}
void RemoverTecla(QWidget* controle) {
    if (instancia())
        instancia()->RemoverTecla(controle);
}
void RegistrarCaixaArraste(TScrollBoxC* caixa) { Despachante()->RegistrarArraste(caixa); }
void RemoverCaixaArraste(TScrollBoxC* caixa) {
    if (instancia())
        instancia()->RemoverArraste(caixa);
}
void BloquearRoda() { ++contadorArraste; }
// Stops at zero: a surplus release is ignored and cannot cancel out a later block.
void LiberarRoda() { contadorArraste = std::max(0, contadorArraste - 1); }
bool RodaBloqueada() { return contadorArraste > 0; }
QPoint PosicaoDoCursor() { return cursorSimulado ? pontoSimulado : QCursor::pos(); }

// ---- dispatcher -------------------------------------------------------------

TDespachanteRoda::TDespachanteRoda(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TDespachanteRoda::~TDespachanteRoda() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// Runs when a registered control is destroyed. One call clears all three lists, so a control
// registered in several of them needs just the single connection that Qt::UniqueConnection allows.
// Null entries are dropped too, since a guarded pointer may already have been reset by the time
// destroyed is emitted.
void TDespachanteRoda::esquecer(QObject* o) {
    auto morto = [o](const auto& a) { return a.Controle.isNull() || a.Controle == o; };
    FAlvos.erase(std::remove_if(FAlvos.begin(), FAlvos.end(), morto), FAlvos.end());
    FAlvosTecla.erase(std::remove_if(FAlvosTecla.begin(), FAlvosTecla.end(), morto), FAlvosTecla.end());
    FCaixasArraste.erase(std::remove_if(FCaixasArraste.begin(), FCaixasArraste.end(),
                                        [o](const auto& c) { return c.isNull() || c == o; }),
                         FCaixasArraste.end());
    if (FCaixaGesto.isNull() || FCaixaGesto == o)
        limpar();
}

void TDespachanteRoda::Registrar(QWidget* controle, TRolarRodaFunc rolar) {
    if (!controle)
        return;
    // A second registration of the same control is ignored and the first callback stays; replacing
    // it takes a Remover first.
    for (const auto& a : FAlvos)
        if (a.Controle == controle)
            return;
    FAlvos.push_back({controle, std::move(rolar)});
    connect(controle, &QObject::destroyed, this, &TDespachanteRoda::esquecer, Qt::UniqueConnection);
}

void TDespachanteRoda::Remover(QWidget* controle) {
    FAlvos.erase(std::remove_if(FAlvos.begin(), FAlvos.end(), [&](const auto& a) { return a.Controle == controle; }),
                 FAlvos.end());
}

void TDespachanteRoda::RegistrarTecla(QWidget* controle, TTeclaGlobalFunc tecla) {
    if (!controle)
        return;
    for (const auto& a : FAlvosTecla)
        if (a.Controle == controle)
            return;
    FAlvosTecla.push_back({controle, std::move(tecla)});
    connect(controle, &QObject::destroyed, this, &TDespachanteRoda::esquecer, Qt::UniqueConnection);
}

void TDespachanteRoda::RemoverTecla(QWidget* controle) {
    FAlvosTecla.erase(std::remove_if(FAlvosTecla.begin(), FAlvosTecla.end(),
                                     [&](const auto& a) { return a.Controle == controle; }),
                      FAlvosTecla.end());
}

void TDespachanteRoda::RegistrarArraste(TScrollBoxC* caixa) {
    if (!caixa || std::find(FCaixasArraste.begin(), FCaixasArraste.end(), caixa) != FCaixasArraste.end())
        return;
    FCaixasArraste.push_back(caixa);
    connect(caixa, &QObject::destroyed, this, &TDespachanteRoda::esquecer, Qt::UniqueConnection);
}

void TDespachanteRoda::RemoverArraste(TScrollBoxC* caixa) {
    FCaixasArraste.erase(std::remove(FCaixasArraste.begin(), FCaixasArraste.end(), caixa), FCaixasArraste.end());
    // A drag in progress must end here, or the following moves would go on scrolling a box that
    // has left the list.
    if (FCaixaGesto == caixa)
        limpar();
}

void TDespachanteRoda::limpar() {
    FCaixaGesto = nullptr;
    FGestoRolando = false;
}

// Finds the box that a press on w would drag. With nested boxes the earliest registered one that
// contains w wins.
TScrollBoxC* TDespachanteRoda::CaixaDoGesto(QWidget* w) const {
    for (const auto& c : FCaixasArraste) {
        if (!c || !c->isVisible())
            continue;
        if (ehAncestral(c, w)) {
            // A press on the overlay bar belongs to the bar's own thumb drag and paging, so it
            // starts no content drag.
            if (c->Barra() && ehAncestral(c->Barra(), w))
                return nullptr;
            return c;
        }
    }
    return nullptr;
}

// Lists the wheel targets under a global point, newest registration first. A control nested in
// another and registered after it is therefore asked before its container.
std::vector<QWidget*> TDespachanteRoda::AlvosNoPonto(const QPoint& global) const {
    std::vector<QWidget*> r;
    QWidget* sob = QApplication::widgetAt(global);
    for (auto it = FAlvos.rbegin(); it != FAlvos.rend(); ++it) {
        QWidget* c = it->Controle;
        if (!c || !c->isVisible() || !c->isEnabled())
            continue;
        if (!c->rect().contains(c->mapFromGlobal(global)))
            continue;
        // Another window (a pop-up, another form) covers it.
        if (sob && !ehAncestral(c, sob))
            continue;
        if (bloqueadoPorModal(c))
            continue;
        r.push_back(c);
    }
    return r;
}

bool TDespachanteRoda::eventFilter(QObject* alvo, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    // Act on the widget-level delivery only, and once: an event that
    // propagates reaches the filter again for each parent.
    auto* w = qobject_cast<QWidget*>(alvo);
    if (!w)
        return false;
    if (e == FUltimo && FUltimoAlvo && w != FUltimoAlvo && ehAncestral(w, FUltimoAlvo))
        return false;
    FUltimo = e;
    FUltimoAlvo = w;
    return AoMensagem(alvo, e);
}

bool TDespachanteRoda::AoMensagem(QObject* alvo, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Iterates over a copy, because a handler may register or remove controls, which would
        // invalidate iterators into the live list.
        const auto copia = FAlvosTecla;
        for (auto it = copia.rbegin(); it != copia.rend(); ++it)
            if (it->Controle && it->Tecla && it->Tecla(tecla))
                return true;
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton)
            return false;
        auto* w = qobject_cast<QWidget*>(alvo);
        FCaixaGesto = w ? CaixaDoGesto(w) : nullptr;
        // A box that has drag-scrolling off, or whose content fits (range 0), takes no gesture,
        // and the moves pass through untouched.
        if (FCaixaGesto && (!FCaixaGesto->RolarPorArraste() || FCaixaGesto->AlcanceTotal() < 1))
            FCaixaGesto = nullptr;
        if (FCaixaGesto) {
            FGestoYIni = int(m->globalPosition().y());
            FGestoPosIni = FCaixaGesto->Posicao();
            FGestoRolando = false;
        }
        return false; // the press still reaches its control
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!FCaixaGesto || !(m->buttons() & Qt::LeftButton))
            return false;
        const int y = int(m->globalPosition().y());
        // Below the threshold the moves still reach the pressed control, so a slightly shaky click
        // remains a click.
        if (!FGestoRolando) {
            if (std::abs(y - FGestoYIni) < Paleta.LimiarArrasteFilho)
                return false;
            // Something else holds the lock, so the gesture is dropped for good: scrolling cannot
            // start again until the next press, even if the lock is released midway.
            if (RodaBloqueada()) {
                limpar();
                return false;
            }
            FGestoRolando = true;
            // The pressed control normally holds the mouse grab; it is released once the gesture
            // has become a scroll.
            if (QWidget* g = QWidget::mouseGrabber())
                g->releaseMouse();
        }
        // Computed from the start of the gesture rather than from the last move, so clamping at an
        // end adds no drift. Content follows the pointer: pressed at y 300 with position 100, a
        // move to y 260 gives 100 + 300 - 260 = 140.
        FCaixaGesto->IrPara(FGestoPosIni + FGestoYIni - y);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!FCaixaGesto)
            return false;
        // Read before limpar, which resets the flag.
        const bool engolir = FGestoRolando; // no click after a drag-scroll
        limpar();
        return engolir;
    }
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        const QPoint ponto = w->globalPosition().toPoint();
        for (QWidget* c : AlvosNoPonto(ponto)) {
            const int delta = w->angleDelta().y();
            // No vertical movement, as in a purely horizontal wheel event: left to normal
            // delivery.
            if (delta == 0)
                return false;
            // The callback is copied out, so it stays valid if it removes its own registration
            // while running.
            TRolarRodaFunc rolar;
            for (const auto& a : FAlvos)
                if (a.Controle == c)
                    rolar = a.Rolar;
            if (!rolar)
                continue;
            bool rolou = false;
            cursorSimulado = true;
            pontoSimulado = ponto;
            try {
                rolou = rolar(delta);
            } catch (...) {
                // Without this reset, an exception would leave PosicaoDoCursor stuck on the old
                // point.
                cursorSimulado = false;
                throw;
            }
            cursorSimulado = false;
            // A target that could not scroll returns false and the next one is tried, so an inner
            // box at its end hands the wheel to the box around it.
            if (rolou)
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// ---- overlay bar --------------------------------------------------------------

TBarraRolagemC::TBarraRolagemC(TScrollBoxC* caixa) : QWidget(caixa), FCaixa(caixa), FTimerSumir(new QTimer(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    FTimerSumir->setInterval(1200);
    connect(FTimerSumir, &QTimer::timeout, this, &TBarraRolagemC::Sumir);
}

TBarraRolagemC::~TBarraRolagemC() = default;

bool TBarraRolagemC::event(QEvent* e) {
    if (TratarMensagemFator(this, e, FFatorJanela, false))
        return true;
    EscopoFatorCorrente escopo(this, FFatorJanela);
    return QWidget::event(e);
}

bool TBarraRolagemC::TimerSumirAtivo() const { return FTimerSumir->isActive(); }

// Places the bar over the right edge of the viewport, taking no layout space from the content. For
// a viewport at 0,0 of 300 x 200 and a bar width of 12, the bar sits at x 288 and is 200 high.
void TBarraRolagemC::Reposicionar() {
    if (!FCaixa)
        return;
    const int W = LarguraDaBarra(FCaixa->LarguraBarra());
    const bool visivel = FCaixa->EstiloBarra() == ebQuorvel && FCaixa->AlcanceTotal() > 0;
    // setParent hides a widget, so it has to come before setVisible.
    if (parentWidget() != FCaixa)
        setParent(FCaixa);
    setVisible(visivel);
    if (!visivel)
        return;
    if (!FCaixa->OcultarBarraParada())
        FVisivelAgora = true;
    const QRect vp = FCaixa->viewport()->geometry();
    setGeometry(vp.left() + vp.width() - W, vp.top(), W, vp.height());
    raise();
    update();
}

QRect TBarraRolagemC::RetanguloTrilho() const {
    // Shrinks the side inset on narrow bars to keep the track about 4 pixels wide. With an inset
    // of 3, a width of 7 would leave 1; the inset becomes (7 - 4) / 2 = 1 and the track 5.
    int I = Paleta.RecuoBarra();
    if (width() - 2 * I < 4)
        I = std::max(0, (width() - 4) / 2);
    return QRect(I, 0, width() - 2 * I, height());
}

QRect TBarraRolagemC::RetanguloPolegarAtual() const {
    if (!FCaixa)
        return {};
    return RetanguloPolegar(RetanguloTrilho(), FCaixa->Posicao(), FCaixa->AlcanceTotal());
}

void TBarraRolagemC::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor fundo = FCaixa ? FCaixa->viewport()->palette().color(FCaixa->viewport()->backgroundRole())
                                : palette().color(backgroundRole());
    p.fillRect(rect(), fundo);
    // FVisivelAgora governs the thumb alone. The widget stays in place while the thumb is hidden,
    // so it still receives the mouse and enterEvent can bring the thumb back.
    if (FVisivelAgora)
        DesenharPolegar(p, RetanguloPolegarAtual(), FArrastando ? 2 : (FHover ? 1 : 0), clDefault, width() / 2);
}

// Shows the thumb and restarts the countdown from zero. The countdown does not start during a drag
// or hover; leaving the bar or releasing the button calls this again to start it.
void TBarraRolagemC::Acordar() {
    FTimerSumir->stop();
    if (!FVisivelAgora) {
        FVisivelAgora = true;
        update();
    }
    if (FCaixa && FCaixa->OcultarBarraParada() && !FArrastando && !FHover)
        FTimerSumir->start();
}

void TBarraRolagemC::Sumir() {
    // The timer repeats by default, so it is stopped here by hand.
    FTimerSumir->stop();
    if (FArrastando || FHover)
        return;
    if (!FCaixa || FCaixa->OcultarBarraParada()) {
        FVisivelAgora = false;
        update();
    }
}

void TBarraRolagemC::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    FHover = true;
    FTimerSumir->stop();
    FVisivelAgora = true;
    update();
}

void TBarraRolagemC::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    // Cleared before Acordar, which would otherwise see the hover and not start the countdown.
    FHover = false;
    update();
    Acordar();
}

void TBarraRolagemC::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || !FCaixa)
        return;
    const int y = int(e->position().y());
    const QRect polegar = RetanguloPolegarAtual();
    // Pressing the thumb records the starting point of a drag. Pressing the track moves one
    // viewport height towards the click: with a height of 200 and position 500, above the thumb
    // goes to 300 and below it to 700, clamped by IrPara.
    if (polegar.contains(e->position().toPoint())) {
        FArrastando = true;
        FOrigemArraste = y;
        FPosicaoOrigem = FCaixa->Posicao();
        update();
    } else if (FCaixa->AlcanceTotal() > 0) {
        const int pagina = FCaixa->viewport()->height();
        FCaixa->IrPara(y < polegar.top() ? FCaixa->Posicao() - pagina : FCaixa->Posicao() + pagina);
    }
}

void TBarraRolagemC::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    Acordar();
    if (!FArrastando || !FCaixa)
        return;
    if (e->buttons() & Qt::LeftButton) {
        FCaixa->IrPara(PosicaoDoArraste(RetanguloTrilho(), FPosicaoOrigem, int(e->position().y()) - FOrigemArraste,
                                        FCaixa->AlcanceTotal()));
    } else {
        // The left button is already up, so the release went elsewhere; the drag ends instead of
        // following a free pointer.
        FArrastando = false;
        update();
    }
}

void TBarraRolagemC::mouseReleaseEvent(QMouseEvent* e) {
    if (FArrastando) {
        FArrastando = false;
        update();
        Acordar();
    }
    QWidget::mouseReleaseEvent(e);
}

// ---- scroll box -----------------------------------------------------------------

TScrollBoxC::TScrollBoxC(QWidget* parent) : QScrollArea(parent) {
    // The platform's default increment of a scroll box.
    verticalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setTracking(true);
    // Must exist before the connections and the first AjustarBarras, which use it.
    FBarra = new TBarraRolagemC(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, FBarra, qOverload<>(&QWidget::update));
    // The range changes when the content or the viewport changes size, which can make the bar
    // appear or disappear.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { AjustarBarras(); });
    AjustarBarras();
    RegistrarRoda(this, [this](int delta) { return RolarRoda(delta); });
    RegistrarCaixaArraste(this);
}

TScrollBoxC::~TScrollBoxC() {
    // The wheel callback captures this, so it has to leave the dispatcher before the object is
    // torn down.
    RemoverRoda(this);
    RemoverCaixaArraste(this);
}

bool TScrollBoxC::event(QEvent* e) {
    if (TratarMensagemFator(this, e, FFatorJanela))
        return true;
    EscopoFatorCorrente escopo(this, FFatorJanela);
    return QScrollArea::event(e);
}

bool TScrollBoxC::eventFilter(QObject* o, QEvent* e) { return QScrollArea::eventFilter(o, e); }

// Largest scroll position, which is content height minus viewport height; 0 when everything fits.
int TScrollBoxC::AlcanceTotal() const { return std::max(0, verticalScrollBar()->maximum()); }

int TScrollBoxC::Posicao() const { return verticalScrollBar()->value(); }

void TScrollBoxC::IrPara(int posicao) {
    verticalScrollBar()->setValue(std::clamp(posicao, 0, AlcanceTotal()));
    if (FBarra) {
        FBarra->Reposicionar();
        FBarra->Acordar();
    }
    // Immediate redraw so that a finger drag tracks without lag.
    if (isVisible())
        viewport()->repaint();
}

// Returns false when the position would not change, which lets the wheel pass on to an outer
// target. With a step of 8 and a range of 100, 3 lines from 90 aim at 114, stop at 100 and return
// true; a repeat returns false.
bool TScrollBoxC::RolarLinhas(int passos) {
    const int alvo = std::clamp(Posicao() + passos * verticalScrollBar()->singleStep(), 0, AlcanceTotal());
    if (alvo == Posicao())
        return false;
    IrPara(alvo);
    return true;
}

bool TScrollBoxC::RolarRoda(int delta) {
    if (!FRolarComRoda)
        return false;
    // Just the sign of delta counts: an event of 240 moves as many lines as one of 120. Positive
    // values scroll towards the top.
    return RolarLinhas(delta <= 0 ? FLinhasPorGiro : -FLinhasPorGiro);
}

void TScrollBoxC::wheelEvent(QWheelEvent* e) {
    if (RolarRoda(e->angleDelta().y()))
        e->accept();
    else
        QScrollArea::wheelEvent(e);
}

void TScrollBoxC::AjustarBarras() {
    const auto politica = FEstiloBarra == ebQuorvel ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    // Set only on a real change, because a new policy lays the area out again and can lead back
    // here through resizeEvent.
    if (verticalScrollBarPolicy() != politica)
        setVerticalScrollBarPolicy(politica);
    if (FEstiloBarra == ebQuorvel && horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (FBarra)
        FBarra->Reposicionar();
}

void TScrollBoxC::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    AjustarBarras();
}

void TScrollBoxC::showEvent(QShowEvent* e) {
    QScrollArea::showEvent(e);
    AjustarBarras();
}

void TScrollBoxC::setEstiloBarra(TEstiloBarraC v) {
    if (v == FEstiloBarra)
        return;
    FEstiloBarra = v;
    AjustarBarras();
}

void TScrollBoxC::setLarguraBarra(int v) {
    // Widths under 4 are refused, except for -1, which is stored as it is.
    if (v == FLarguraBarra || (v < 4 && v != -1))
        return;
    FLarguraBarra = v;
    if (FBarra)
        FBarra->Reposicionar();
}

void TScrollBoxC::setOcultarBarraParada(bool v) {
    if (v == FOcultarBarraParada)
        return;
    FOcultarBarraParada = v;
    if (FBarra)
        FBarra->Acordar();
}

void TScrollBoxC::AtualizarBarra() {
    if (FBarra) {
        FBarra->Reposicionar();
        FBarra->Acordar();
    }
}

void TScrollBoxC::Escalar(int m, int d) { EscalarMedida(FLarguraBarra, m, d); }

// One line of state for diagnosis. The content height reads 0 when no widget is set, and "visivel"
// reports the bar widget, which can be visible while its thumb is hidden.
QString TScrollBoxC::DiagnosticoBarra() const {
    const int faixa = widget() ? widget()->height() : 0;
    QString s = QString::asprintf("range=%d client=%d alcance=%d estilo=%d", faixa, viewport()->height(),
                                  AlcanceTotal(), int(FEstiloBarra));
    if (!FBarra)
        return s + QStringLiteral(" BARRA=nil");
    return s + QString::asprintf(" | barra: visivel=%s parent=%s pos=%d,%d %dx%d",
                                 FBarra->isVisible() ? "True" : "False", FBarra->parentWidget() ? "True" : "False",
                                 FBarra->x(), FBarra->y(), FBarra->width(), FBarra->height());
}

} // namespace mesalto::controles
