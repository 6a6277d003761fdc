/*
 * Slides the panel between a place outside the parent's edge and its docked place. Opening
 * pictures the parent, shows the sheet, moves the focus and starts a timer; each step turns
 * elapsed time into eased progress and progress into a rectangle, and Terminar settles the final
 * state and calls the callback. Closing returns the focus first and hides sheet and curtain last.
 * A Duracao of zero or less skips the slide both ways.
 */
#include "controles/foundation/folha.h"

#include "controles/foundation/animacao.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace mesalto::controles {

// Only the size of c counts, not its position. In an 800 x 600 parent with tam 280, lfDireita
// gives x 520 and lfBaixo gives y 320.
QRect RetanguloDocado(const QRect& c, TLadoFolhaC lado, int tam)
{
    const int w = c.width(), h = c.height();
    switch (lado) {
    case lfDireita: return QRect(w - tam, 0, tam, h);
    case lfTopo: return QRect(0, 0, w, tam);
    case lfBaixo: return QRect(0, h - tam, w, tam);
    case lfEsquerda: break;
    }
    return QRect(0, 0, tam, h);
}

QRect RetanguloEscondido(const QRect& c, TLadoFolhaC lado, int tam)
{
    const QRect r = RetanguloDocado(c, lado, tam);
    switch (lado) {
    case lfDireita: return r.translated(tam, 0);
    case lfTopo: return r.translated(0, -tam);
    case lfBaixo: return r.translated(0, tam);
    case lfEsquerda: break;
    }
    return r.translated(-tam, 0);
}

QRect RetanguloNoProgresso(const QRect& c, TLadoFolhaC lado, int tam, double p)
{
    const QRect d = RetanguloDocado(c, lado, tam);
    const QRect e = RetanguloEscondido(c, lado, tam);
    // nearbyint under the default rounding mode: halves go to the even neighbour.
    const int x = int(std::nearbyint(e.left() + (d.left() - e.left()) * p));
    const int y = int(std::nearbyint(e.top() + (d.top() - e.top()) * p));
    return QRect(x, y, d.width(), d.height());
}

// Both directions start fast and end slowly: at half time opening stands at 0.75 and closing at
// 0.25.
double ProgressoDaFolha(double t, bool abrindo)
{
    t = std::clamp(t, 0.0, 1.0);
    const double c = 1.0 - t;
    return abrindo ? 1.0 - c * c : c * c;
}

// ---------------------------------------------------------------- curtain

TCortinaC::TCortinaC(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TCortinaC::Fotografar(QWidget* pai, TColor cor, quint8 opacidade)
{
    FCor = cor;
    FOpacidade = opacidade;
    if (!pai) return;
    // Always the off-screen picture: a screen copy could hold another window.
    const QSize tam = pai->size().expandedTo(QSize(1, 1));
    FSnapshot = QImage(tam, QImage::Format_RGB32);
    // White remains wherever the parent paints nothing.
    FSnapshot.fill(Qt::white);
    {
        QPainter p(&FSnapshot);
        pai->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        p.fillRect(FSnapshot.rect(), ParaQColor(cor, opacidade));
    }
    update();
}

void TCortinaC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!FSnapshot.isNull()) {
        // Past the picture (the parent grew meanwhile) the plain colour.
        if (width() > FSnapshot.width() || height() > FSnapshot.height())
            p.fillRect(rect(), ParaQColor(FCor, FOpacidade));
        p.drawImage(0, 0, FSnapshot);
    } else {
        p.fillRect(rect(), ParaQColor(FCor));
    }
}

void TCortinaC::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) FPressionada = true;
}

void TCortinaC::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs the left button pressed and released on the curtain. Releasing another button
    // in between also clears the mark, and then no click is reported.
    const bool clique = FPressionada && e->button() == Qt::LeftButton &&
                        rect().contains(e->position().toPoint());
    FPressionada = false;
    if (clique && AoClicar) AoClicar();
}

// ---------------------------------------------------------------- sheet

TFolhaC::TFolhaC(QWidget* parent) : TPainelC(parent)
{
    resize(280, 320);
    FTique = [] { return quint32(MilissegundosDecorridos()); };
    if (parent) {
        FPaiObservado = parent;
        parent->installEventFilter(this);
    }
    hide();
}

TFolhaC::~TFolhaC()
{
    delete FTimer;
    // The curtain is a child of the parent, not of the sheet, so it must be deleted here; its
    // callback holds this. If the parent destroyed it first, the QPointer is null and the delete
    // does nothing.
    delete FCortina.data();
}

void TFolhaC::setLado(TLadoFolhaC v)
{
    if (v > lfBaixo || FLado == v) return;
    FLado = v;
    if (FAberta && parentWidget()) PosicionarFolha(1);
}

void TFolhaC::setTamanhoAberto(int v)
{
    if (v <= 0 || FTamanhoAberto == v) return;
    FTamanhoAberto = v;
    if (FAberta && parentWidget()) {
        PosicionarFolha(1);
    } else if (FLado == lfEsquerda || FLado == lfDireita) {
        resize(v, height());
    } else {
        resize(width(), v);
    }
}

void TFolhaC::setAberta(bool v)
{
    if (v) Abrir();
    else Fechar();
}

void TFolhaC::Alternar()
{
    if (FAberta) Fechar();
    else Abrir();
}

bool TFolhaC::Animando() const { return FTimer && FTimer->isActive(); }

QRect TFolhaC::ClientePai() const
{
    return parentWidget() ? parentWidget()->rect() : QRect();
}

void TFolhaC::PosicionarFolha(double p)
{
    if (!parentWidget()) return;
    setGeometry(RetanguloNoProgresso(ClientePai(), FLado, FTamanhoAberto, p));
}

void TFolhaC::Abrir()
{
    if (!parentWidget() || FAberta) return;
    FAberta = true;
    // Must come before show() and raise(): it hides the sheet to take the picture and raises the
    // curtain, so the sheet would otherwise end up hidden.
    MostrarCortina();
    show();
    raise();
    TomarFoco();
    if (Duracao <= 0) {
        PosicionarFolha(1);
        if (OnAbrir) OnAbrir();
        return;
    }
    PosicionarFolha(0);
    Iniciar(true);
}

void TFolhaC::Fechar()
{
    if (!FAberta) return;
    // Focus goes back before the slide, so keys typed during it already reach the former widget.
    DevolverFoco();
    if (Duracao <= 0) {
        // Duracao may have been changed during an opening slide; a timer left running would finish
        // that slide and mark the closed sheet open again.
        if (FTimer) FTimer->stop();
        Terminar(false);
        return;
    }
    Iniciar(false);
}

void TFolhaC::Iniciar(bool indo)
{
    FAnimIndo = indo;
    FAnimT0 = FTique();
    if (!FTimer) {
        FTimer = new QTimer(this);
        FTimer->setInterval(15);
        connect(FTimer, &QTimer::timeout, this, &TFolhaC::PassoDaAnimacao);
    }
    FTimer->start();
}

void TFolhaC::PassoDaAnimacao()
{
    if (!Animando()) return;
    // Unsigned difference: right across a wrap of the 32-bit tick.
    const quint32 passado = FTique() - FAnimT0;
    // Progress comes from time, not from counting steps, so a late timer skips positions but does
    // not lengthen the slide. With Duracao 160 and 40 ms passed, t is 0.25 and opening progress
    // 0.4375; a left sheet of 280 stands at -157.5, rounded to -158.
    const double t = Duracao > 0 ? std::min(1.0, double(passado) / Duracao) : 1.0;
    PosicionarFolha(ProgressoDaFolha(t, FAnimIndo));
    if (t < 1.0) return;
    // Stopped before the callbacks run, so a slide started from OnAbrir or OnFechar is not
    // cancelled here.
    FTimer->stop();
    Terminar(FAnimIndo);
}

void TFolhaC::Terminar(bool indo)
{
    if (indo) {
        PosicionarFolha(1);
        FAberta = true;
        if (OnAbrir) OnAbrir();
        return;
    }
    // Cleared before OnFechar, because Abrir does nothing while it is true. It stays true
    // throughout the closing slide.
    FAberta = false;
    PosicionarFolha(0);
    hide();
    EsconderCortina();
    if (OnFechar) OnFechar();
}

void TFolhaC::MostrarCortina()
{
    QWidget* pai = parentWidget();
    if (!ComScrim || !pai) return;
    if (!FCortina) {
        FCortina = new TCortinaC(pai);
        FCortina->AoClicar = [this] {
            if (FecharNoScrim) Fechar();
        };
    } else if (FCortina->parentWidget() != pai) {
        FCortina->setParent(pai);
    }
    // Neither the curtain nor the sheet belongs in the picture.
    FCortina->hide();
    hide();
    FCortina->setGeometry(pai->rect());
    FCortina->Fotografar(pai, CorScrim == clDefault ? clBlack : CorScrim, OpacidadeScrim);
    FCortina->show();
    FCortina->raise();
}

void TFolhaC::EsconderCortina()
{
    if (FCortina) FCortina->hide();
}

void TFolhaC::TomarFoco()
{
    QWidget* janela = window();
    if (!janela || janela == this || !isEnabled()) return;
    QWidget* ativo = janela->focusWidget();
    if (ativo && isAncestorOf(ativo)) return;
    QWidget* escolhido = nullptr;
    // The focus chain is circular, so the search ends when it comes back to the sheet.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this)) {
            escolhido = w;
            break;
        }
    }
    if (!escolhido && ComScrim) {
        // With no field to focus, the sheet takes the focus itself so that keys do not go on to
        // the covered widgets. ClickFocus keeps it out of the Tab order.
        if (focusPolicy() == Qt::NoFocus) setFocusPolicy(Qt::ClickFocus);
        escolhido = this;
    }
    if (!escolhido) return;
    FFocoAntes = ativo;
    escolhido->setFocus(Qt::OtherFocusReason);
}

void TFolhaC::DevolverFoco()
{
    // Copied and cleared first, so a widget remembered from this opening is not used at a later
    // closing.
    QPointer<QWidget> antes = FFocoAntes;
    FFocoAntes = nullptr;
    QWidget* janela = window();
    QWidget* ativo = janela ? janela->focusWidget() : nullptr;
    // If the focus has meanwhile moved outside the sheet, it stays there.
    if (!ativo || !(ativo == this || isAncestorOf(ativo))) return;
    if (!antes || antes == this || isAncestorOf(antes)) return;
    if (antes->isEnabled() && antes->isVisible() && antes->focusPolicy() != Qt::NoFocus)
        antes->setFocus(Qt::OtherFocusReason);
}

void TFolhaC::Escalar(int m, int d)
{
    TPainelC::Escalar(m, d);
    // The open size is stored apart from the geometry; unscaled, the next placement would use the
    // old size.
    EscalarMedida(FTamanhoAberto, m, d);
}

bool TFolhaC::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange) {
        // The parent has already changed when this event arrives, so the old one is known only
        // through FPaiObservado.
        if (FPaiObservado) FPaiObservado->removeEventFilter(this);
        FPaiObservado = parentWidget();
        if (FPaiObservado) FPaiObservado->installEventFilter(this);
    }
    return TPainelC::event(e);
}

bool TFolhaC::eventFilter(QObject* o, QEvent* e)
{
    // The anchors of the docked edge: a resized parent keeps the sheet on it.
    if (o == parentWidget() && e->type() == QEvent::Resize && FAberta) {
        // A running slide needs no correction, since each step reads the parent's current
        // rectangle.
        if (!Animando()) PosicionarFolha(1);
        if (FCortina && FCortina->isVisible()) FCortina->setGeometry(parentWidget()->rect());
    }
    return TPainelC::eventFilter(o, e);
}

} // namespace mesalto::controles
