/*
 * Adds rounded corners, a shadow, resizable borders and whole-application minimising to one
 * top-level form by filtering its events. JanelaDoFormulario is the centre: position and state
 * events refresh the window mask and the soft frame, while mouse events near the edge choose a
 * cursor or start a resize. The window system does the resize when it accepts it; otherwise
 * eventFilter, installed on the application, follows the pointer until release. The size and
 * diameter of the last mask are kept so that repeated calls return early.
 */
#include "controles/foundation/janela.h"

#include "controles/foundation/controle_base.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/janela_suave.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace mesalto::controles {

namespace {

Qt::CursorShape cursorDaZona(int zona) {
    switch (zona) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool eventoDePosicao(QEvent::Type t) {
    return t == QEvent::Show || t == QEvent::Move || t == QEvent::Resize ||
           t == QEvent::WindowStateChange;
}

} // namespace

Qt::Edges BordasDaZona(int zona) {
    switch (zona) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    // Other zones give no edges, which IniciarRedimensionamento takes as nothing to resize.
    default:
        return {};
    }
}

TJanelaC::TJanelaC(QWidget* form) : TEscalaTelaC(form) {
    // The chrome works from the start; Iniciar adds the scaling's capture.
    if (form)
        form->installEventFilter(this);
}

TJanelaC::~TJanelaC() {
    // A resize still in progress has its filter on the application, which is taken off here.
    if (FBordasArrasto)
        qApp->removeEventFilter(this);
    RemoverMargem();
    FMoldura.reset();
    if (FForm)
        FForm->removeEventFilter(this);
}

bool TJanelaC::MinimizaAplicacao() const {
    return FMinimizarComoPrincipal && FForm && FForm->isWindow() &&
           FForm->parentWidget() != nullptr;
}

// Qt has no designer state: a form that is a window is live.
bool TJanelaC::ForaDoDesigner() const {
    return FForm && FForm->isWindow();
}

bool TJanelaC::BordaAtiva() const {
    return FBordaRedimensionavel && ForaDoDesigner();
}

int TJanelaC::MargemEfetiva() const {
    // At least 1 pixel, so the band exists even for a margin of 0, and PublicarMargem can tell a
    // margin from a property not yet set, which reads as 0.
    return std::max(1, controles::Escalar(FMargemBorda));
}

int TJanelaC::RaioEfetivo() const {
    return std::max(1, ArredondarPar(controles::Escalar(FRaioJanela) * FatorAplicado()));
}

int TJanelaC::DiametroDaRegiao() const {
    const int r = RaioEfetivo();
    // The plain region gets a diameter of 2r + 2, so r = 8 gives 18, and AplicarRegiao halves it
    // to a corner radius of 9.
    return FCantoSuave ? 2 * TMolduraSuaveC::RaioDaRegiao(r) : 2 * r + 2;
}

void TJanelaC::PublicarMargem() {
    if (!BordaAtiva())
        return;
    const int m = MargemEfetiva();
    if (FForm->property(PropriedadeMargemBorda).toInt() != m)
        FForm->setProperty(PropriedadeMargemBorda, m);
    // Pointer moves over the form show the sizing cursor of the band.
    if (!FForm->hasMouseTracking())
        FForm->setMouseTracking(true);
}

void TJanelaC::RemoverMargem() {
    if (FForm && FForm->property(PropriedadeMargemBorda).isValid())
        FForm->setProperty(PropriedadeMargemBorda, QVariant());
}

void TJanelaC::setBordaRedimensionavel(bool v) {
    if (v == FBordaRedimensionavel)
        return;
    FBordaRedimensionavel = v;
    if (v) {
        PublicarMargem();
    } else {
        RemoverMargem();
        if (FForm)
            FForm->unsetCursor();
    }
}

void TJanelaC::setMargemBorda(int v) {
    if (v == FMargemBorda)
        return;
    FMargemBorda = v;
    if (FBordaRedimensionavel)
        PublicarMargem();
}

void TJanelaC::setSombra(bool v) {
    if (v == FSombra)
        return;
    FSombra = v;
    AplicarSombraDeClasse();
    AtualizarMoldura();
}

void TJanelaC::setRaioJanela(int v) {
    if (v == FRaioJanela)
        return;
    FRaioJanela = v;
    // A size of -1 matches neither a real size nor the (0, 0) that stands for no mask, so
    // AplicarRegiao has to set or clear the mask again.
    FRegiaoDe = QSize(-1, -1);
    AplicarRegiao();
    AtualizarMoldura();
}

void TJanelaC::setCantoSuave(bool v) {
    if (v == FCantoSuave)
        return;
    FCantoSuave = v;
    FRegiaoDe = QSize(-1, -1);
    AplicarSombraDeClasse();
    AplicarRegiao();
    AtualizarMoldura();
}

void TJanelaC::AplicarSombraDeClasse() {
    // The class shadow and the soft frame exclude each other; with FCantoSuave the shadow setting
    // goes to FMoldura.
    if (!FSombra || FCantoSuave || !ForaDoDesigner())
        return;
    // Also ends the cycle: show() sends a Show event that comes back here, and by then the flag is
    // cleared.
    if (!FForm->windowFlags().testFlag(Qt::NoDropShadowWindowHint))
        return;
    // Changing the flags of a shown window hides it: do it after the event.
    QPointer<QWidget> form = FForm;
    // The QPointer covers a form that is gone when the queued call runs; with this as context, the
    // call is dropped if this object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [form] {
            if (!form)
                return;
            const bool visivel = form->isVisible();
            form->setWindowFlag(Qt::NoDropShadowWindowHint, false);
            if (visivel)
                form->show();
        },
        form->isVisible() ? Qt::QueuedConnection : Qt::DirectConnection);
}

void TJanelaC::AplicarRegiao() {
    if (!ForaDoDesigner())
        return;
    if (FRaioJanela > 0 && !FForm->isMaximized()) {
        const QSize tamanho = FForm->size();
        if (tamanho.isEmpty())
            return;
        const int d = DiametroDaRegiao();
        const QSize marca(tamanho.width(), tamanho.height());
        // Setting the mask again for the same form, size and diameter is skipped, since each
        // position event comes through here twice.
        if (FHandleDaRegiao == FForm && FRegiaoDe == marca && FDiametroAplicado == d)
            return;
        const QPainterPath forma =
            FormaArredondada(0, 0, tamanho.width(), tamanho.height(), d / 2.0);
        FForm->setMask(QRegion(forma.toFillPolygon().toPolygon()));
        FRegiaoDe = marca;
        FHandleDaRegiao = FForm;
        FDiametroAplicado = d;
        return;
    }
    if (FRegiaoDe != QSize(0, 0)) {
        FForm->clearMask();
        FRegiaoDe = QSize(0, 0);
        FHandleDaRegiao = nullptr;
        FDiametroAplicado = 0;
    }
}

void TJanelaC::AtualizarMoldura() {
    if (FCantoSuave && FRaioJanela > 0 && ForaDoDesigner()) {
        if (!FMoldura)
            FMoldura = std::make_unique<TMolduraSuaveC>(FForm, 3);
        FMoldura->setRaio(RaioEfetivo());
        FMoldura->setSombra(FSombra);
        FMoldura->Acompanhar();
    } else if (FMoldura) {
        // Hidden and not freed, so turning it on again reuses the object.
        FMoldura->Esconder();
    }
}

int TJanelaC::ZonaDoPonto(const QPoint& global) const {
    if (!FForm)
        return HTCLIENT;
    const QPoint p = FForm->mapFromGlobal(global);
    const QRect c = FForm->rect();
    if (!c.contains(p))
        return HTCLIENT;
    const int m = MargemEfetiva();
    // Widths are added to left and top because QRect::right() is one less than left + width. With
    // a width of 400 and a margin of 6, x below 6 is left and x from 394 is right.
    const bool esquerda = p.x() < c.left() + m;
    const bool topo = p.y() < c.top() + m;
    const bool direita = p.x() >= c.left() + c.width() - m;
    const bool base = p.y() >= c.top() + c.height() - m;
    // Corners come first, as a corner point also satisfies both side tests.
    if (esquerda && topo)
        return HTTOPLEFT;
    if (direita && topo)
        return HTTOPRIGHT;
    if (esquerda && base)
        return HTBOTTOMLEFT;
    if (direita && base)
        return HTBOTTOMRIGHT;
    if (esquerda)
        return HTLEFT;
    if (direita)
        return HTRIGHT;
    if (topo)
        return HTTOP;
    if (base)
        return HTBOTTOM;
    return HTCLIENT;
}

bool TJanelaC::IniciarRedimensionamento(int zona, const QPoint& global) {
    const Qt::Edges bordas = BordasDaZona(zona);
    if (!bordas)
        return false;
    if (QWindow* w = FForm->windowHandle(); w && w->startSystemResize(bordas))
        return true;
    // No sizing loop on this platform: follow the pointer until release.
    FBordasArrasto = bordas;
    // eventFilter measures each move from this start point and geometry, not from the last move,
    // so clamping does not build up.
    FPontoArrasto = global;
    FGeometriaArrasto = FForm->geometry();
    qApp->installEventFilter(this);
    return true;
}

void TJanelaC::Minimizar() {
    if (!FForm)
        return;
    if (MinimizaAplicacao())
        MinimizarAplicacao();
    else
        FForm->showMinimized();
}

void TJanelaC::MinimizarAplicacao() {
    // showMinimized raises a state change that JanelaDoFormulario may answer by calling this
    // again; the flag breaks the loop.
    if (FMinimizandoAplicacao)
        return;
    FMinimizandoAplicacao = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = w->windowType();
        // Popups, tool windows and tooltips have other window types and are left alone.
        if (!w->isVisible() || w->isMinimized() || (tipo != Qt::Window && tipo != Qt::Dialog))
            continue;
        w->showMinimized();
    }
    FMinimizandoAplicacao = false;
}

bool TJanelaC::JanelaDoFormulario(QEvent* e) {
    const QEvent::Type t = e->type();
    if (eventoDePosicao(t)) {
        AplicarSombraDeClasse();
        AplicarRegiao();
        const bool r = TEscalaTelaC::JanelaDoFormulario(e);
        // The scaling may have changed the factor the radius follows.
        AplicarRegiao();
        AtualizarMoldura();
        // A minimise that did not come through Minimizar, such as one from the taskbar, also takes
        // the other windows along.
        if (t == QEvent::WindowStateChange && FForm->isMinimized() && MinimizaAplicacao())
            MinimizarAplicacao();
        return r;
    }
    if ((t == QEvent::MouseMove || t == QEvent::MouseButtonPress) && BordaAtiva() &&
        !FForm->isMaximized() && !FForm->isMinimized() && !Redimensionando()) {
        auto* me = static_cast<QMouseEvent*>(e);
        PublicarMargem();
        const int zona = ZonaDoPonto(me->globalPosition().toPoint());
        FUltimaZona = zona;
        if (t == QEvent::MouseMove && me->buttons() == Qt::NoButton) {
            if (zona != HTCLIENT)
                FForm->setCursor(cursorDaZona(zona));
            else
                FForm->unsetCursor();
        }
        if (zona != HTCLIENT) {
            if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
                IniciarRedimensionamento(zona, me->globalPosition().toPoint());
            // Presses of the other buttons in the band are consumed too, though only the left one
            // starts a resize.
            e->accept();
            return true;
        }
    }
    return TEscalaTelaC::JanelaDoFormulario(e);
}

bool TJanelaC::eventFilter(QObject* o, QEvent* e) {
    if (FBordasArrasto &&
        (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonRelease) {
            FBordasArrasto = {};
            qApp->removeEventFilter(this);
            return true;
        }
        const QPoint d = me->globalPosition().toPoint() - FPontoArrasto;
        QRect g = FGeometriaArrasto;
        // Leaves room for both bands and one pixel between them: a margin of 6 gives 13.
        const QSize minimo = FForm->minimumSize().expandedTo(
            QSize(2 * MargemEfetiva() + 1, 2 * MargemEfetiva() + 1));
        // The dragged side stops where the form would fall below the minimum. With left 100, width
        // 400 and minimum 50, right() is 499, so left stops at 450 and the width at 499 - 450 + 1
        // = 50.
        if (FBordasArrasto & Qt::LeftEdge)
            g.setLeft(std::min(g.left() + d.x(), g.right() + 1 - minimo.width()));
        if (FBordasArrasto & Qt::RightEdge)
            g.setRight(std::max(g.right() + d.x(), g.left() + minimo.width() - 1));
        if (FBordasArrasto & Qt::TopEdge)
            g.setTop(std::min(g.top() + d.y(), g.bottom() + 1 - minimo.height()));
        if (FBordasArrasto & Qt::BottomEdge)
            g.setBottom(std::max(g.bottom() + d.y(), g.top() + minimo.height() - 1));
        if (g != FForm->geometry())
            FForm->setGeometry(g);
        return true;
    }
    return TEscalaTelaC::eventFilter(o, e);
}

} // namespace mesalto::controles
