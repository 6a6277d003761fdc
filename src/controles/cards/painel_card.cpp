// The card template: replicas painted from the one template, the live panel
// over the current card (deferred show, focus keeping, Tab across cards) and
// the proportional layout of the template's children.
#include "controles/cards/lista_cards.h"

#include "controles/cards/card_base.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Design size to device pixels (the classes hide the free function).
inline int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

namespace {
// Children of a hidden template are shown explicitly so that render() paints
// them; they stay invisible while the template is hidden.
void MostrarFilhos(QWidget* pai)
{
    // The attribute is set once show() or hide() was called on a widget, so a control the program
    // hid on purpose stays hidden, and children already shown here are skipped next time.
    for (QWidget* w : pai->findChildren<QWidget*>())
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
}
} // namespace

namespace {
// Replicas give the template's controls every painted card's values in turn:
// none of that is a change to show. A repaint those setters asked for would
// paint the list under the panel again, and the replicas would ask again: an
// idle list would never stop painting. The requests are dropped while a card
// is prepared (render() skips widgets in this state, so never around it).
class TSemPedidosDeRepintura {
public:
    // Covers the template and its descendants at all depths, for the lifetime of this object. A
    // null template leaves nothing to restore.
    explicit TSemPedidosDeRepintura(QWidget* modelo)
    {
        if (!modelo) return;
        Desligar(modelo);
        for (QWidget* w : modelo->findChildren<QWidget*>()) Desligar(w);
    }
    ~TSemPedidosDeRepintura()
    {
        // Updates are given back by the attribute alone, because setUpdatesEnabled(true) would
        // itself ask for the repaint being avoided. The QPointer skips a control that the card
        // handler deleted meanwhile.
        for (const QPointer<QWidget>& w : FDesligados)
            if (w) w->setAttribute(Qt::WA_UpdatesDisabled, false);
    }
    TSemPedidosDeRepintura(const TSemPedidosDeRepintura&) = delete;
    TSemPedidosDeRepintura& operator=(const TSemPedidosDeRepintura&) = delete;

private:
    void Desligar(QWidget* w)
    {
        // A widget whose updates were already off is not recorded, so the destructor leaves it
        // off; a nested guard therefore restores nothing that belongs to the outer one.
        if (w->isWindow() || w->testAttribute(Qt::WA_UpdatesDisabled)) return;
        w->setAttribute(Qt::WA_UpdatesDisabled, true);
        FDesligados.push_back(w);
    }
    QList<QPointer<QWidget>> FDesligados;
};
} // namespace

// ---- the panel -------------------------------------------------------------

TPainelCardC::TPainelCardC(TListaCardsC* lista) : QWidget(lista), FLista(lista)
{
    setAutoFillBackground(false);
    setMouseTracking(true);
}

TPainelCardC::~TPainelCardC() = default;

// Takes the present rectangles of the direct children as the design that Relayout scales from, so
// it must run while they stand at their design places. Running it again makes the current
// placement the new design. The size that belongs to it is that of card 0, or LarguraCard by
// AlturaCard in a grid without fixed columns.
void TPainelCardC::FixarDesenho()
{
    QSize tamanho = size();
    if (FLista) tamanho = FLista->RetanguloDe(0).size();
    if (FLista && FLista->Layout() == lcGrade && FLista->ColunasFixas() <= 0)
        tamanho = QSize(FLista->LarguraCard(), FLista->AlturaCard());
    FLarguraDesenho = tamanho.width();
    FAlturaDesenho = tamanho.height();
    FDesenho.clear();
    FUltimo.clear();
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o)) {
            FDesenho.insert(w, w->geometry());
            FUltimo.insert(w, w->geometry());
            w->installEventFilter(this);
        }
}

void TPainelCardC::Relayout()
{
    // Moving children and aligning them can lead back here; the flag makes such an inner call do
    // nothing, and Baixar lowers it on leaving.
    if (FAjustando || FLarguraDesenho <= 0 || FAlturaDesenho <= 0 || width() <= 0 || height() <= 0) return;
    FAjustando = true;
    struct Baixar {
        bool& f;
        ~Baixar() { f = false; }
    } baixar{FAjustando};
    // The smaller ratio serves both axes: a 300 x 100 design in a 450 x 120 panel gives min(1.5,
    // 1.2) = 1.2.
    const double fator = std::min(double(width()) / FLarguraDesenho, double(height()) / FAlturaDesenho);
    bool governados = false;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        const int ancoras = AncorasDe(w);
        const bool esq = ancoras & akLeft, dir = ancoras & akRight, topo = ancoras & akTop, base = ancoras & akBottom;
        if (!FDesenho.contains(w)) {
            FDesenho.insert(w, w->geometry());
            w->installEventFilter(this);
        } else if (FUltimo.contains(w) && FUltimo.value(w) != w->geometry()) {
            // Moved by the program: its design rectangle follows.
            const QRect g = w->geometry();
            // FUltimo holds the geometry the last pass left, so a difference means somebody else
            // moved the child. Converting the new place back to design units keeps the steps below
            // from undoing the move.
            int a0, a1, b0, b1;
            EixoDesescalado(g.left(), g.left() + g.width(), FLarguraDesenho, width(), esq, dir, fator, a0, a1);
            EixoDesescalado(g.top(), g.top() + g.height(), FAlturaDesenho, height(), topo, base, fator, b0, b1);
            FDesenho.insert(w, QRect(a0, b0, a1 - a0, b1 - b0));
        }
        const QRect d = FDesenho.value(w);
        int x0, x1, y0, y1;
        // The far edge goes in as left + width because QRect::right() is one pixel less; x1 - x0
        // is then the width directly.
        EixoEscalado(d.left(), d.left() + d.width(), FLarguraDesenho, width(), esq, dir, fator, x0, x1);
        EixoEscalado(d.top(), d.top() + d.height(), FAlturaDesenho, height(), topo, base, fator, y0, y1);
        QRect novo(x0, y0, x1 - x0, y1 - y0);
        if (auto* e = qobject_cast<TControleDeCardC*>(w)) {
            if (e->AncoraGovernaLeft()) {
                // What the control's own anchor governs keeps its current value here;
                // AlinharFilhosQueSeguem settles it after the loop, once the other children have
                // their places.
                novo.moveLeft(w->x());
                governados = true;
            }
            if (e->AncoraGovernaLargura()) {
                novo.setWidth(w->width());
                governados = true;
            }
        }
        if (novo != w->geometry()) w->setGeometry(novo);
        // Stores what the widget really took, not novo: a minimum or maximum size may have changed
        // it, and the next pass would mistake the difference for a move by the program.
        FUltimo.insert(w, w->geometry());
    }
    if (governados) {
        TControleDeCardC::AlinharFilhosQueSeguem(this);
        // The alignment moved children after they were recorded, so they are recorded again for
        // the same reason.
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o)) FUltimo.insert(w, w->geometry());
    }
}

QList<QWidget*> TPainelCardC::FilhosFocaveis() const
{
    QList<QWidget*> r;
    // Qt's focus chain holds the tab order.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // The chain is circular and runs through the whole window, hence the stop at this panel
        // and the test for descendants. Controls that take focus by click only are left out.
        if (!isAncestorOf(w)) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) r << w;
    }
    return r;
}

void TPainelCardC::paintEvent(QPaintEvent*)
{
    if (FEmReplica || !FLista) return; // the list painted the card
    QPainter p(this);
    PreencherRetangulo(p, rect(), FLista->CorFundoEfetiva());
    // With a data set the live card is the current record, otherwise the focused index;
    // PosicionarPainel chooses by the same rule and the two must agree.
    const int i = FLista->DataSet() ? FLista->IndiceCorrente() : FLista->IndiceFoco();
    if (i >= 0 && i < FLista->Quantidade()) {
        const TDadosCardC d = FLista->DadosDe(i, FLista->DataSet() != nullptr);
        // Painting a replica leaves the shared controls with another card's values. They are
        // prepared again here, before the children paint, which Qt does after this method.
        if (i != FLista->FIndicePreparado) FLista->PrepararCard(i, d);
        FLista->PintarBaseCard(p, rect(), d);
        FLista->PintarExtrasCard(p, rect(), d);
        FLista->ComplementarCard(p, rect(), d);
    }
    FLista->DesenharBarraEm(p, pos());
}

void TPainelCardC::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Relayout();
}

// Gives coordinates in the list's visible area; callers that need a place in the scrolled content
// add PosicaoRolagem to y.
QPoint TPainelCardC::NaLista(const QPointF& p) const { return (p + QPointF(pos())).toPoint(); }

void TPainelCardC::mousePressEvent(QMouseEvent* e)
{
    if (!FLista || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    FRolouNoPressionar = false;
    FPressionouNoPainel = true;
    const QPoint l = NaLista(e->position());
    // A press in the left strip, when the card has a grip and the template brings none of its own,
    // belongs to the list. It gets a copy in its own coordinates and then the mouse grab, since
    // the following moves and the release would otherwise still come to this panel.
    if (!FLista->PegadorDoModelo() && e->position().x() < S(38) && FLista->TemPegador(FLista->IndicePainel())) {
        QMouseEvent copia(QEvent::MouseButtonPress, QPointF(l), e->globalPosition(), e->button(), e->buttons(),
                          e->modifiers());
        FLista->mousePressEvent(&copia);
        FLista->grabMouse();
    } else {
        FLista->IniciarArraste(l.x(), l.y());
    }
    e->accept();
}

void TPainelCardC::mouseMoveEvent(QMouseEvent* e)
{
    if (!FLista) return QWidget::mouseMoveEvent(e);
    const QPoint l = NaLista(e->position());
    if (e->buttons() & Qt::LeftButton) {
        // Once a move has counted as dragging, the coming release is no click.
        if (FLista->ContinuarArraste(e->buttons(), l.x(), l.y())) FRolouNoPressionar = true;
    } else {
        FLista->FHoverDoPainel = true;
        FLista->MoverNoConteudo(e->buttons(), l.x(), l.y() + FLista->PosicaoRolagem());
    }
}

void TPainelCardC::mouseReleaseEvent(QMouseEvent* e)
{
    if (!FLista) return QWidget::mouseReleaseEvent(e);
    // Ends the drag for whatever button was released, before the click is judged. A click needs a
    // left press that began here, no drag in between and a release inside the panel.
    const bool terminou = FLista->TerminarArraste();
    const QPoint l = NaLista(e->position());
    if (!terminou && e->button() == Qt::LeftButton && !FRolouNoPressionar && FPressionouNoPainel &&
        rect().contains(e->position().toPoint()))
        FLista->CliqueNoConteudo(Qt::LeftButton, e->modifiers(), l.x(), l.y() + FLista->PosicaoRolagem());
    FPressionouNoPainel = false;
}

void TPainelCardC::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!FLista) return QWidget::mouseDoubleClickEvent(e);
    // Qt sends the second press of a double click as this event instead of a press, so the flag is
    // raised here for the release that follows.
    FPressionouNoPainel = true;
    const int i = FLista->IndicePainel() >= 0 ? FLista->IndicePainel() : FLista->IndiceCorrente();
    if (i < 0) return;
    if (FLista->OnCardDuploClique) FLista->OnCardDuploClique(FLista, i);
    if (IQuadroDeListasC* q = FLista->QuadroDeListas()) q->CardDuploClique(FLista, i);
}

void TPainelCardC::leaveEvent(QEvent* e) { QWidget::leaveEvent(e); }

// Watches the template's direct children, and answers what the base class answers, so they still
// handle their own events. The press informs the board at once; the card is clicked only at the
// release. Nothing is done while a replica is painted or the panel is hidden.
bool TPainelCardC::eventFilter(QObject* o, QEvent* e)
{
    // A click on a child of the live panel also selects its card; the child
    // takes its own click.
    if (FLista && !FEmReplica && isVisible()) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            FPressionouNoPainel = true;
            if (IQuadroDeListasC* q = FLista->QuadroDeListas(); q && FLista->IndicePainel() >= 0)
                q->CardClicado(FLista, FLista->IndicePainel());
        } else if (e->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && FPressionouNoPainel) {
            FPressionouNoPainel = false;
            auto* me = static_cast<QMouseEvent*>(e);
            auto* w = static_cast<QWidget*>(o);
            // Qt sends the release to the child that took the press even when the pointer has left
            // it; letting go outside cancels the card click.
            if (w->rect().contains(me->position().toPoint())) {
                // The position in the event is relative to the child, so the way to the list goes
                // through global coordinates.
                const QPoint l = FLista->mapFromGlobal(me->globalPosition().toPoint());
                FLista->FSemReplay = true;
                struct Baixar {
                    bool& f;
                    ~Baixar() { f = false; }
                } baixar{FLista->FSemReplay};
                FLista->CliqueNoConteudo(Qt::LeftButton, me->modifiers(), l.x(), l.y() + FLista->PosicaoRolagem());
            }
        } else if (e->type() == QEvent::MouseMove && !(static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint l = FLista->mapFromGlobal(me->globalPosition().toPoint());
            FLista->FHoverDoPainel = true;
            FLista->MoverNoConteudo(me->buttons(), l.x(), l.y() + FLista->PosicaoRolagem());
        }
    }
    return QWidget::eventFilter(o, e);
}

bool TPainelCardC::event(QEvent* e)
{
    if (TratarMensagemFator(this, e, FFatorJanela, true)) return true;
    if (e->type() == WM_LAYOUTPROPRIO) {
        // The form scaler leaves the template's children to the template.
        static_cast<TMensagemC*>(e)->Result = 1;
        e->accept();
        return true;
    }
    if (e->type() == QEvent::ChildAdded && FLista) {
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
            w->installEventFilter(this);
            // A new template control: a fresh activation notice and a new placement.
            QMetaObject::invokeMethod(FLista, [l = QPointer<TListaCardsC>(FLista)] {
                // ChildAdded can arrive while the child is still being constructed; queued, this
                // runs from the event loop with the control complete.
                if (l) {
                    l->FLigacao.Reanexar();
                    l->ReposicionarModelo();
                }
            }, Qt::QueuedConnection);
        }
    } else if (e->type() == QEvent::ChildRemoved) {
        // The child may be half destroyed by now, so its pointer serves only as a key and is not
        // dereferenced. Without the removal, a later control at the same address would inherit the
        // old design rectangle.
        if (auto* w = static_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
            FDesenho.remove(w);
            FUltimo.remove(w);
        }
    }
    return QWidget::event(e);
}

bool TPainelCardC::focusNextPrevChild(bool proximo)
{
    // The list decides first. It answers false inside a card and at either end of the list, and Qt
    // then moves the focus as usual.
    if (FLista && FLista->TabEntreCards(proximo)) return true;
    return QWidget::focusNextPrevChild(proximo);
}

// ---- the list's side -------------------------------------------------------

bool TListaCardsC::ModeloTemControles() const
{
    if (!FModelo) return false;
    for (QObject* o : FModelo->children())
        if (o->isWidgetType()) return true;
    return false;
}

void TListaCardsC::PrepararCard(int indice, const TDadosCardC& dados)
{
    // Recorded before the handler runs; paintEvent and PosicionarPainel compare it to learn whose
    // values the controls hold.
    FIndicePreparado = indice;
    if (OnPrepararCard) {
        // The previous list is put back afterwards, so a handler that makes another list prepare a
        // card finds ListaEmPreparo pointing to its own list again.
        TListaCardsC* antes = ListaEmPreparo;
        ListaEmPreparo = this;
        struct Voltar {
            TListaCardsC* a;
            ~Voltar() { ListaEmPreparo = a; }
        } voltar{antes};
        OnPrepararCard(this, indice, dados);
    }
    // Comes after the handler, because the values it sets may change the sizes that other controls
    // follow.
    if (FModelo) TControleDeCardC::AlinharFilhosQueSeguem(FModelo);
}

void TListaCardsC::PrepararSemRepintura(int indice, const TDadosCardC& dados)
{
    // The guard ends with this method, so that PintarReplica can render the template afterwards.
    TSemPedidosDeRepintura semPedidos(FModelo);
    PrepararCard(indice, dados);
}

void TListaCardsC::PintarReplica(QPainter& p, const QRect& r, const TDadosCardC& d)
{
    // The design must be fixed before the first resize, or the children would already be off their
    // design places when recorded.
    if (FModelo->TamanhoDesenho().isEmpty()) FModelo->FixarDesenho();
    if (FModelo->size() != r.size()) {
        FModelo->resize(r.size());
        // Qt holds back the resize event of a hidden widget until it is shown, so the layout is
        // asked for explicitly.
        FModelo->Relayout();
    }
    TGuardaContextoPinturaC guarda;
    // Puts the previous value back instead of false, which keeps the flag right if replicas nest.
    struct Replica {
        TPainelCardC* m;
        bool antes;
        ~Replica() { m->FEmReplica = antes; }
    } replica{FModelo, FModelo->FEmReplica};
    const TCoresCardC c = CoresDoCard(d);
    CorInteriorEmPintura = c.Fundo;
    RealceEmPintura = Realcado(d);
    FModelo->FEmReplica = true;
    ListaEmPintura = this;
    IndiceEmPintura = d.Indice;
    ChaveEmPintura = d.Chave;
    ++CarimboDeResolucao;
    // The painting globals above are set first, so the handler and the controls already see this
    // card's values. Showing the children and rendering must follow, with updates enabled again.
    PrepararSemRepintura(d.Indice, d);
    MostrarFilhos(FModelo);
    const int recuo = RecuoDoConteudo(RealceEmPintura);
    // Only children are drawn, so the card base already painted stays beneath them. With a recuo
    // of 2, a 300 x 120 card draws the 296 x 116 region from the template's origin, moved 2 pixels
    // right and down.
    FModelo->render(&p, r.topLeft() + QPoint(recuo, recuo), QRegion(0, 0, r.width() - 2 * recuo, r.height() - 2 * recuo),
                    QWidget::DrawChildren);
}

int TListaCardsC::RecuoDoConteudo(bool realcado) const
{
    if (!FConteudoDentroDaBorda || !realcado) return 0;
    return FBordaCard ? 1 : 2;
}

void TListaCardsC::EsconderModelo()
{
    // When the panel is already hidden, the remembered focus is left alone, so repeated calls
    // during one scroll do not lose it.
    if (!FModelo || !FModelo->isVisible()) {
        FIndicePainel = -1;
        return;
    }
    FFocoLembrado = nullptr;
    QWidget* foco = QApplication::focusWidget();
    if (foco && FModelo->isAncestorOf(foco)) {
        FFocoLembrado = foco;
        // The card index is saved before FIndicePainel is reset below, and the focus leaves before
        // hide(), since Qt would otherwise pass it to some other widget of the window.
        FIndiceFocoLembrado = FIndicePainel;
        // The list keeps the keyboard while the panel is away.
        setFocus(Qt::OtherFocusReason);
    }
    FModelo->hide();
    FIndicePainel = -1;
}

// Unlike EsconderModelo it remembers nothing: it serves when the panel goes to another card, where
// the old control must not get the focus back.
void TListaCardsC::SoltarFocoDoModelo()
{
    QWidget* foco = QApplication::focusWidget();
    if (foco && FModelo && FModelo->isAncestorOf(foco)) setFocus(Qt::OtherFocusReason);
}

void TListaCardsC::RestaurarFocoDoModelo()
{
    QPointer<QWidget> c = FFocoLembrado;
    // The memory serves one attempt, whether or not the tests below let it succeed.
    FFocoLembrado = nullptr;
    if (!c || FIndiceFocoLembrado != FIndicePainel || !FModelo->isAncestorOf(c)) return;
    QWidget* foco = QApplication::focusWidget();
    // Focus is taken back only from the list itself or from nobody; a user who has gone to another
    // control keeps it there.
    if (foco && foco != this && !FModelo->isAncestorOf(foco)) return;
    if (c->focusPolicy() != Qt::NoFocus && c->isEnabled()) c->setFocus(Qt::OtherFocusReason);
}

// Brings the live panel over the current card, or hides it when there is none to edit. Placement,
// colour and values are settled before the panel is shown, so it does not appear with the previous
// card's contents.
void TListaCardsC::PosicionarPainel()
{
    // Hiding, focus changes and the card handler below can call back into this method; the inner
    // call returns at once.
    if (!FModelo || FPosicionando) return;
    FPosicionando = true;
    struct Baixar {
        bool& f;
        ~Baixar() { f = false; }
    } baixar{FPosicionando};
    if (RolagemAtiva() || ArrastandoCard() || EstadoDeAlvo() != eaNenhum || !isEnabled()) {
        EsconderModelo();
        return;
    }
    const int i = DataSet() ? IndiceCorrente() : FIndiceFoco;
    if (!ModeloTemControles() || i < 0 || i >= Quantidade()) {
        EsconderModelo();
        return;
    }
    const QRect r = TelaDe(RetanguloDe(i));
    // On a change of card the panel is hidden first and the focus given to the list, so no control
    // carries it over to another card's values.
    if (i != FIndicePainel && FModelo->isVisible()) {
        SoltarFocoDoModelo();
        FModelo->hide();
    }
    if (FModelo->TamanhoDesenho().isEmpty()) FModelo->FixarDesenho();
    if (FModelo->geometry() != r) {
        FModelo->setGeometry(r);
        FModelo->Relayout();
    }
    const QColor interior = ParaQColor(CorInteriorCardCorrente());
    // Compared first because setting a palette sends change events to the children and repaints
    // them even when the colour is the same.
    if (FModelo->palette().color(QPalette::Window) != interior) {
        QPalette pal = FModelo->palette();
        pal.setColor(QPalette::Window, interior);
        FModelo->setPalette(pal);
    }
    // A card partly in view keeps its panel. One of height 120 at top -119 has bottom 0 and is
    // hidden; at top -118 it has bottom 1 and stays.
    if (r.bottom() < 1 || r.top() >= AlturaVisivel()) {
        EsconderModelo();
        return;
    }
    // Must be set before RestaurarFocoDoModelo, which compares it with the remembered card.
    FIndicePainel = i;
    // A panel in view is refreshed directly; a hidden one waits for the posted event only while
    // FRecargaDaLigacao is set and the list is not being destroyed.
    if (FModelo->isVisible() || !FRecargaDaLigacao || FDestruindo) {
        // While the list paints, the panel is a child painted right after it and
        // the walk already put the live card back (DesenharConteudo): preparing it
        // again or asking for a repaint would only paint the list again, forever.
        if (!FPintandoCards || FIndicePreparado != i) PrepararCard(i, DadosDe(i, DataSet() != nullptr));
        MostrarFilhos(FModelo);
        if (!FModelo->isVisible()) {
            FModelo->show();
            FModelo->raise();
            RestaurarFocoDoModelo();
        }
        if (!FPintandoCards) FModelo->update();
    } else if (!FMostrarPostado) {
        // A burst of data notices shows the panel once.
        FMostrarPostado = true;
        QCoreApplication::postEvent(this, new QEvent(EventoMostrarModelo));
    }
}

void TListaCardsC::ReposicionarModelo() { PosicionarPainel(); }

// Carries Tab from the last control of a card to the first of the next, and Shift+Tab from the
// first control to the last of the previous card. True means the focus was dealt with here.
bool TListaCardsC::TabEntreCards(bool proximo)
{
    if (!FModelo || !FModelo->isVisible()) return false;
    const QList<QWidget*> focaveis = FModelo->FilhosFocaveis();
    if (focaveis.isEmpty()) return false;
    QWidget* ativo = QApplication::focusWidget();
    int pos = -1;
    for (int k = 0; k < focaveis.size(); ++k)
        if (focaveis[k] == ativo || focaveis[k]->isAncestorOf(ativo)) pos = k;
    if (pos < 0) return false;
    if (proximo && pos != focaveis.size() - 1) return false;
    if (!proximo && pos != 0) return false;
    // With three controls on card 4, Tab at position 2 leads to card 5 and Shift+Tab at position 0
    // to card 3.
    const int alvo = FIndiceFoco + (proximo ? 1 : -1);
    if (alvo < 0 || alvo >= Quantidade()) return false;
    SoltarFocoDoModelo();
    // The order matters: PosicionarPainel reads the current record or FIndiceFoco and the scroll
    // position, so all of them must have moved before it runs.
    FIndiceFoco = alvo;
    GarantirVisivel(alvo);
    MoverRegistroPara(alvo);
    PosicionarPainel();
    // Asked again because preparing the new card may have shown, hidden or disabled controls. If
    // the panel is not visible yet the list is empty, and the focus stays on the card list.
    const QList<QWidget*> novos = FModelo->FilhosFocaveis();
    if (!novos.isEmpty()) (proximo ? novos.first() : novos.last())->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    update();
    return true;
}

} // namespace mesalto::controles
