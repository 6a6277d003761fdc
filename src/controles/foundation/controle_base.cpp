/*
 * Gives two widget bases their painting, pointer state and scaling. An event is first offered to
 * TratarMensagemFator and then, inside a factor scope, goes to QWidget::event, whose handlers
 * update the pointer state and ask for a repaint through EstadoMudou. The windowed base paints
 * through an image it keeps between paints and lets mouse events in the window's resize band pass;
 * the graphic base paints straight on the widget.
 */
#include "controles/foundation/controle_base.h"

#include "controles/foundation/fator_janela.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

namespace mesalto::controles {

// ---- paint buffer -----------------------------------------------------------

QImage* TBufferPinturaC::DCPara(int largura, int altura)
{
    if (largura <= 0 || altura <= 0) return nullptr;
    if (!imagem_.isNull() && imagem_.width() >= largura && imagem_.height() >= altura)
        return &imagem_;
    // Each side only grows: with 200×100 held and 150×120 asked for, the new image is 200×120.
    const int w = std::max(largura, imagem_.isNull() ? 0 : imagem_.width());
    const int h = std::max(altura, imagem_.isNull() ? 0 : imagem_.height());
    QImage nova(w, h, QImage::Format_ARGB32_Premultiplied);
    // If the new image cannot be allocated, the old one is returned although it is smaller than
    // asked, or null when there is none.
    if (nova.isNull()) return imagem_.isNull() ? nullptr : &imagem_;
    nova.fill(Qt::white);
    if (!imagem_.isNull()) {
        QPainter p(&nova);
        // Source mode copies the old pixels with their alpha instead of blending them over the
        // white fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, imagem_);
    }
    imagem_ = std::move(nova);
    return &imagem_;
}

void TBufferPinturaC::Jogar(QPainter& destino, const QRect& r) const
{
    if (imagem_.isNull() || r.isEmpty()) return;
    destino.drawImage(r.topLeft(), imagem_, r);
}

// One buffered paint (TPinturaBufferizada): its state lives in this call.
void PintarJanelaBufferizada(QWidget* controle, TBufferPinturaC*& buffer, QPainter& destino,
                             const QRect& area, const std::function<void(QPainter&)>& pintor)
{
    QRect r = area.intersected(controle->rect());
    // An area wholly outside the control means a full repaint, not an empty one.
    if (r.isEmpty()) r = controle->rect();
    // A device of the program's own that records the drawing (the measuring
    // of texts on screen) gets the painting itself: a buffer hands it pixels.
    const QPaintEngine* motor = destino.paintEngine();
    if (motor && motor->type() == QPaintEngine::User) {
        // The painter belongs to the caller, so the clip and font set here must be undone.
        destino.save();
        destino.setClipRect(r, Qt::IntersectClip);
        destino.setFont(controle->font());
        pintor(destino);
        destino.restore();
        return;
    }
    // Created at the first buffered paint and left in the caller's pointer; the caller owns it and
    // must delete it.
    if (!buffer) buffer = new TBufferPinturaC;
    QImage* img = buffer->DCPara(controle->width(), controle->height());
    if (!img) {
        pintor(destino);
        return;
    }
    {
        // The inner block ends this painter before Jogar reads the image. Pixels outside the clip
        // keep what earlier paints left there.
        QPainter p(img);
        p.setClipRect(r);
        p.setFont(controle->font());
        pintor(p);
    }
    buffer->Jogar(destino, r);
}

// ---- borderless window resize band -------------------------------------------

bool PassaParaBordaDaJanela(const QWidget* controle, const QPoint& global)
{
    if (!controle) return false;
    const QWidget* raiz = controle->window();
    // A control that is itself the window has no window above it to take the event.
    if (!raiz || raiz == controle) return false;
    const int margem = raiz->property(PropriedadeMargemBorda).toInt();
    if (margem <= 0) return false;
    if (raiz->isMaximized() || raiz->isMinimized()) return false;
    const QPoint p = raiz->mapFromGlobal(global);
    const QRect cliente = raiz->rect();
    if (!cliente.contains(p)) return false;
    // With margin 5 and width 100, x from 5 to 94 is inside; 0 to 4 and 95 to 99 are the band,
    // five pixels on each side.
    const bool dentro = p.x() >= cliente.left() + margem && p.y() >= cliente.top() + margem
                        && p.x() <= cliente.right() - margem
                        && p.y() <= cliente.bottom() - margem;
    return !dentro;
}

bool TextoSegueNome(const QWidget* controle, const QString& textoAtual)
{
    if (!controle) return false;
    // Compares with the name held at this moment, so a text equal to a former name no longer
    // counts as following it.
    return textoAtual.isEmpty() || textoAtual == controle->objectName();
}

namespace {
bool eventoDeMouse(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease
           || t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
}
} // namespace

// ---- windowed base ------------------------------------------------------------

TControleJanelaC::TControleJanelaC(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background of such a widget, so every override of Pintar must cover
    // the whole area it is asked to paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TControleJanelaC::~TControleJanelaC()
{
    delete FBuffer;
}

quint8 TControleJanelaC::EstadoVisual() const
{
    // The qualified name is needed: this method hides the base's overload that takes the enabled
    // flag.
    return TEstadoControleC::EstadoVisual(isEnabled());
}

void TControleJanelaC::ChangeScale(int m, int d, bool isDpiChange)
{
    if (m == d) return;
    // The flag is set only while Escalar runs, and the previous value comes back on both the
    // normal and the throwing path, so nested calls keep their own.
    const bool anterior = MarcarMudancaDpi(isDpiChange);
    try {
        Escalar(m, d);
    } catch (...) {
        RestaurarMudancaDpi(anterior);
        throw;
    }
    RestaurarMudancaDpi(anterior);
}

void TControleJanelaC::EstadoMudou() { update(); }
void TControleJanelaC::Escalar(int, int) {}

void TControleJanelaC::Pintar(QPainter& p)
{
    p.fillRect(rect(), palette().window());
}

bool TControleJanelaC::event(QEvent* e)
{
    if (TratarMensagemFator(this, e, FFatorJanela, true)) return true;
    if (eventoDeMouse(e->type())) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Inside the resize band of a borderless window the press belongs to
        // the window: ignored events travel up to it.
        if (PassaParaBordaDaJanela(this, me->globalPosition().toPoint())) {
            e->ignore();
            // Leaving here also skips the press and release handlers, which accept the event and
            // would stop it from reaching the window.
            return false;
        }
    }
    // Lives until the event is fully handled, so paint and input handlers alike run inside it.
    EscopoFatorCorrente escopo(this, FFatorJanela);
    return QWidget::event(e);
}

void TControleJanelaC::paintEvent(QPaintEvent* e)
{
    QPainter destino(this);
    if (!PodeUsarBufferDuplo(true)) {
        Pintar(destino);
        return;
    }
    PintarJanelaBufferizada(this, FBuffer, destino, e->rect(), [this](QPainter& p) { Pintar(p); });
}

void TControleJanelaC::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    // EntrouPonteiro stands first so that the pointer state is updated even when FRepintarNoHover
    // is off; only the repaint is skipped.
    if (EntrouPonteiro(isEnabled()) && FRepintarNoHover) EstadoMudou();
}

void TControleJanelaC::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (SaiuPonteiro() && FRepintarNoHover) EstadoMudou();
}

void TControleJanelaC::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled()) Desabilitou();
        // Needed in both directions, since EstadoVisual depends on isEnabled.
        update();
    }
}

void TControleJanelaC::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (Pressionou(e->button(), isEnabled())) EstadoMudou();
    // Must follow the base call: QWidget::mousePressEvent ignores the event, which would send it
    // on to the parent.
    e->accept();
}

void TControleJanelaC::mouseReleaseEvent(QMouseEvent* e)
{
    // The released state comes first, so click handlers already see it.
    if (Soltou()) EstadoMudou();
    QWidget::mouseReleaseEvent(e);
    e->accept();
}

// ---- graphic base ------------------------------------------------------------

TControleGraficoC::TControleGraficoC(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

quint8 TControleGraficoC::EstadoVisual() const
{
    return TEstadoControleC::EstadoVisual(isEnabled());
}

void TControleGraficoC::ChangeScale(int m, int d, bool isDpiChange)
{
    if (m == d) return;
    const bool anterior = MarcarMudancaDpi(isDpiChange);
    try {
        Escalar(m, d);
    } catch (...) {
        RestaurarMudancaDpi(anterior);
        throw;
    }
    RestaurarMudancaDpi(anterior);
}

void TControleGraficoC::EstadoMudou() { update(); }
void TControleGraficoC::Escalar(int, int) {}

void TControleGraficoC::Pintar(QPainter& p)
{
    p.fillRect(rect(), palette().window());
}

bool TControleGraficoC::event(QEvent* e)
{
    if (TratarMensagemFator(this, e, FFatorJanela, false)) return true;
    // No resize band is tested in this base, so mouse events reach the handlers wherever they
    // fall.
    EscopoFatorCorrente escopo(this, FFatorJanela);
    return QWidget::event(e);
}

void TControleGraficoC::paintEvent(QPaintEvent*)
{
    // Needs no clip of its own: Qt already limits the painter to the region being repainted.
    QPainter p(this);
    Pintar(p);
}

void TControleGraficoC::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    // Hover changes always go to EstadoMudou here; there is no switch like FRepintarNoHover.
    if (EntrouPonteiro(isEnabled()) ) EstadoMudou();
}

void TControleGraficoC::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (SaiuPonteiro() ) EstadoMudou();
}

void TControleGraficoC::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled()) Desabilitou();
        update();
    }
}

void TControleGraficoC::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (Pressionou(e->button(), isEnabled())) EstadoMudou();
    e->accept();
}

void TControleGraficoC::mouseReleaseEvent(QMouseEvent* e)
{
    // As in the windowed base, the state changes before the base handler runs, and accept comes
    // last to override its ignore.
    if (Soltou()) EstadoMudou();
    QWidget::mouseReleaseEvent(e);
    e->accept();
}

} // namespace mesalto::controles
