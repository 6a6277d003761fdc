/*
 * Turns mouse input on a scrollable area into one of three drags: a reorder inside the area, a
 * lift that carries an item to another area, or a pan started on the empty background. A press on
 * a draggable item is kept here and becomes a reorder once it moves far enough; other presses go
 * to the base class, whose gesture code asks AssumirGesto whether a lift or a pan takes over. Lift
 * and pan depend on a coordinator found among the parents, while a reorder ends in ItemMovido.
 * Reorder and lift share FItemOrigem, FRetratoArraste and the wheel block, so one drag must be
 * cleaned up before another begins. CancelarArraste ends whichever one runs.
 */
#include "controles/cards/area_reordenavel.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/fantasma_arraste.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/sombra.h"
#include "controles/foundation/texto.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Design size to device pixels (the classes hide the free function).
inline int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

TAreaReordenavelC::TAreaReordenavelC(QWidget* parent) : TAreaRolavelC(parent) {}

TAreaReordenavelC::~TAreaReordenavelC()
{
    // Set before cancelling, so that the clean-up skips the coordinator callbacks, the cursor
    // change and the repaints while the object is being torn down.
    FDestruindo = true;
    CancelarArraste();
    // The key handler captures this and must not outlive it. EncerrarLevantamento removes it too,
    // but returns early when no lift runs.
    RemoverTecla(this);
}

ICoordenadorDeArrasteC* TAreaReordenavelC::CoordenadorDoArraste() const
{
    // The nearest ancestor wins. The interface is not a QObject, so the cross-cast from QWidget
    // needs dynamic_cast.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* c = dynamic_cast<ICoordenadorDeArrasteC*>(p)) return c;
    return nullptr;
}

void TAreaReordenavelC::MarcarComoAlvo(TEstadoDeAlvoC estado, const QString& motivo)
{
    // A reason is kept with eaRecusa alone; other states clear it, so MotivoDeRecusa cannot return
    // the text of an earlier refusal. Repeating the same state and reason returns without a
    // repaint.
    if (estado == eaRecusa) {
        if (estado == FEstadoDeAlvo && motivo == FMotivoDeRecusa) return;
        FMotivoDeRecusa = motivo;
    } else {
        if (estado == FEstadoDeAlvo && FMotivoDeRecusa.isEmpty()) return;
        FMotivoDeRecusa.clear();
    }
    FEstadoDeAlvo = estado;
    update();
}

// ---- item operations (base answers) ----------------------------------------

QRect TAreaReordenavelC::RetanguloDoItem(int) const { return QRect(); }

bool TAreaReordenavelC::PodeArrastarItem(int, int, int& indice)
{
    indice = -1;
    return false;
}

// Picks the first item whose middle lies below the pointer, and the last item when there is none.
// With items 40 high at 0, 50 and 100 the middles are 20, 70 and 120: y 60 gives 1 and y 130 gives
// 2. An empty area gives -1.
int TAreaReordenavelC::IndiceDeDestino(int, int yConteudo) const
{
    const int n = QuantidadeDeItens();
    if (n <= 0) return -1;
    for (int i = 0; i < n; ++i) {
        const QRect r = RetanguloDoItem(i);
        if (r.top() + r.height() / 2 > yConteudo) return i;
    }
    return n - 1;
}

int TAreaReordenavelC::RaioDoItem() const { return Paleta.RaioPainel(); }
void TAreaReordenavelC::ItemMovido(int, int) {}
void TAreaReordenavelC::SoltouSemArrastar(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

// A point in a gap between items gives -1, which AssumirGesto treats as background.
int TAreaReordenavelC::ItemEmPonto(int x, int yConteudo) const
{
    const int n = QuantidadeDeItens();
    for (int i = 0; i < n; ++i)
        if (RetanguloDoItem(i).contains(x, yConteudo)) return i;
    return -1;
}

// Same scan as IndiceDeDestino, but the answer is a slot for a new item, so it may be one past the
// end: below the last of three items it is 3, and in an empty area 0.
int TAreaReordenavelC::IndiceDeInsercao(int, int yConteudo) const
{
    const int n = QuantidadeDeItens();
    for (int i = 0; i < n; ++i) {
        const QRect r = RetanguloDoItem(i);
        if (r.top() + r.height() / 2 > yConteudo) return i;
    }
    return n;
}

// ---- reorder ---------------------------------------------------------------

QImage TAreaReordenavelC::CapturarRetrato(int indice)
{
    // Clipped to the visible part, so the picture can be smaller than the item. An item scrolled
    // wholly out of view gives a null image, which callers must check.
    const QRect r = TelaDe(RetanguloDoItem(indice)).intersected(rect());
    if (r.isEmpty()) return QImage();
    return grab(r).toImage();
}

void TAreaReordenavelC::LimparReordenacao()
{
    // FBloqueouRoda pairs one LiberarRoda with one BloquearRoda; without it a second clean-up
    // would release the wheel twice.
    if (FReordenando && FBloqueouRoda) {
        LiberarRoda();
        FBloqueouRoda = false;
    }
    FReordenando = false;
    FItemOrigem = FItemDestino = -1;
    FRetratoArraste = QImage();
}

void TAreaReordenavelC::mousePressEvent(QMouseEvent* e)
{
    // Another button pressed during a lift is swallowed, because LimparReordenacao below would
    // wipe the lift's source item.
    if (FLevantando) {
        e->accept();
        return;
    }
    LimparReordenacao();
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton && !NaBarra(pt.x())) {
        int indice = -1;
        // A press accepted here never reaches the base class, so no scroll gesture starts from it
        // and the focus has to be set here.
        if (PodeArrastarItem(pt.x(), pt.y() + TopoRolagem(), indice) && indice >= 0) {
            FItemOrigem = FItemDestino = indice;
            FYPressionado = FYArrasteAtual = pt.y() + TopoRolagem();
            if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
            e->accept();
            return;
        }
    }
    TAreaRolavelC::mousePressEvent(e);
}

void TAreaReordenavelC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    const bool esquerdo = e->buttons() & Qt::LeftButton;
    if (FLevantando) {
        // Another grab took the mouse: the lift is cancelled.
        if (esquerdo && QWidget::mouseGrabber() == this)
            MoverLevantamento(e->globalPosition().toPoint());
        else
            EncerrarLevantamento();
        return;
    }
    if (FCoordenadorFundo) {
        if (esquerdo)
            FCoordenadorFundo->MoverArrasteDeFundo(this, e->globalPosition().toPoint());
        else
            TerminarFundo();
        return;
    }
    // The item stays a mere candidate until the pointer has moved vertically by the threshold.
    // With a threshold of 5, a press at content y 100 starts the reorder at 105 or at 95.
    if (FItemOrigem >= 0 && esquerdo) {
        const int yc = pt.y() + TopoRolagem();
        if (!FReordenando && std::abs(yc - FYPressionado) >= Paleta.LimiarArraste) {
            // Captured before FReordenando is set, because grabbing paints the widget and
            // DesenharArraste would put the placeholder and the insertion line into the picture.
            FRetratoArraste = CapturarRetrato(FItemOrigem);
            FReordenando = true;
            BloquearRoda();
            FBloqueouRoda = true;
        }
        if (FReordenando) {
            FYArrasteAtual = yc;
            FItemDestino = IndiceDeDestino(pt.x(), yc);
            update();
        }
        return;
    }
    TAreaRolavelC::mouseMoveEvent(e);
}

void TAreaReordenavelC::mouseReleaseEvent(QMouseEvent* e)
{
    FSoltandoBotao = true;
    const QPoint pt = e->position().toPoint();
    if (FLevantando) {
        if (e->button() == Qt::LeftButton) SoltarLevantamento(e->globalPosition().toPoint());
    } else if (FCoordenadorFundo) {
        TerminarFundo();
    } else if (FItemOrigem >= 0) {
        // Copied first, since LimparReordenacao resets both indices to -1.
        const int de = FItemOrigem, para = FItemDestino;
        const bool reordenava = FReordenando;
        LimparReordenacao();
        if (reordenava) {
            // Paints at once, so the floating picture is gone before ItemMovido runs, however long
            // that takes.
            repaint();
            if (de != para && para >= 0) ItemMovido(de, para);
        } else {
            SoltouSemArrastar(e->button(), e->modifiers(), pt.x(), pt.y() + TopoRolagem());
        }
    } else {
        TAreaRolavelC::mouseReleaseEvent(e);
    }
    // A press handed over by a drag handle took the mouse for the list.
    if (!FLevantando && !FCoordenadorFundo && QWidget::mouseGrabber() == this) releaseMouse();
    FSoltandoBotao = false;
}

bool TAreaReordenavelC::event(QEvent* e)
{
    // Posted by the Escape handler. The button may have been released before delivery, hence the
    // test of FLevantando.
    if (e->type() == EventoFimDoLevantamento) {
        FCancelamentoPostado = false;
        if (FLevantando) EncerrarLevantamento();
        return true;
    }
    switch (e->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The mouse went elsewhere: whatever drag runs is cancelled.
        if (FLevantando || FReordenando || FCoordenadorFundo || FItemOrigem >= 0) CancelarArraste();
        break;
    default:
        break;
    }
    return TAreaRolavelC::event(e);
}

void TAreaReordenavelC::CancelarArraste()
{
    if (FCoordenadorFundo)
        TerminarFundo();
    else if (FLevantando)
        EncerrarLevantamento();
    else {
        // Read before the clean-up, which erases the very fields it tests.
        const bool havia = FItemOrigem >= 0 || FReordenando;
        LimparReordenacao();
        if (havia && !FDestruindo) update();
    }
}

// ---- gestures: lift and background pan -------------------------------------

bool TAreaReordenavelC::AssumirGesto(int xIni, int yIni, int dx, int dy)
{
    // One drag at a time: the modes share fields, and a second start would overwrite the first.
    if (FLevantando || FReordenando || FItemOrigem >= 0 || FCoordenadorFundo) return false;
    const int limiar = Paleta.LimiarArraste;
    if (std::abs(dx) < limiar && std::abs(dy) < limiar) return false;
    // Where drag scrolling is possible, a mostly vertical gesture is left to it: dx 12, dy 5 may
    // lift, dx 5, dy 12 scrolls. Where it is not, any direction may lift.
    if (!(std::abs(dx) > std::abs(dy) || !RolarPorArraste() || !PodeRolar())) return false;
    ICoordenadorDeArrasteC* c = CoordenadorDoArraste();
    if (!c) return false;
    const int item = ItemEmPonto(xIni, yIni + TopoRolagem());
    const QPoint inicio(xIni, yIni), agora(xIni + dx, yIni + dy);
    if (item < 0) {
        if (!c->IniciarArrasteDeFundo(this, mapToGlobal(inicio))) return false;
        // Grabbed after the coordinator has agreed, so that moves outside the area still arrive
        // here.
        grabMouse();
        FCoordenadorFundo = c;
        // Passes on the distance already covered while the threshold was being reached.
        c->MoverArrasteDeFundo(this, mapToGlobal(agora));
        return true;
    }
    // The gesture counts as taken even if the coordinator refuses the lift, so the rest of that
    // press neither scrolls nor clicks.
    IniciarLevantamento(item, inicio, agora);
    return true;
}

void TAreaReordenavelC::TerminarFundo()
{
    // The field is cleared before the callback, so a CancelarArraste made from inside it does not
    // end the pan twice.
    ICoordenadorDeArrasteC* c = FCoordenadorFundo;
    FCoordenadorFundo = nullptr;
    if (c && !FDestruindo) c->TerminarArrasteDeFundo(this);
    if (QWidget::mouseGrabber() == this) releaseMouse();
}

void TAreaReordenavelC::IniciarLevantamento(int item, const QPoint& inicio, const QPoint& agora)
{
    ICoordenadorDeArrasteC* c = CoordenadorDoArraste();
    QImage retrato = CapturarRetrato(item);
    if (!c || !c->PodeLevantar(this, item)) return; // the picture goes with the refusal
    grabMouse();
    // FLevantando is still false during this call, so EstaLevantando does not yet report the lift
    // to the coordinator.
    c->ArrasteIniciado(this, item);
    FCoordenador = c;
    FItemOrigem = item;
    FLevantando = true;
    FCancelamentoPostado = false;
    BloquearRoda();
    FBloqueouRoda = true;
    FRetratoArraste = retrato;
    if (!FRetratoArraste.isNull()) {
        const QRect r = TelaDe(RetanguloDoItem(item));
        QPoint pega = inicio - r.topLeft();
        // The grip is measured from the whole item but the picture may be clipped, so it is
        // clamped into the picture: x 230 in a picture 200 wide becomes 199.
        pega.setX(std::clamp(pega.x(), 0, FRetratoArraste.width() - 1));
        pega.setY(std::clamp(pega.y(), 0, FRetratoArraste.height() - 1));
        FFantasma = new TFantasmaArrasteC(FRetratoArraste, pega);
    }
    // Escape ends the lift through the key dispatcher, once.
    RegistrarTecla(this, [this](int tecla) {
        if (tecla != Qt::Key_Escape || !FLevantando) return false;
        // Ending the lift here would call RemoverTecla while this handler is still running, so an
        // event is posted instead. The flag keeps repeated Escapes from queuing more.
        if (!FCancelamentoPostado) {
            FCancelamentoPostado = true;
            QCoreApplication::postEvent(this, new QEvent(EventoFimDoLevantamento));
        }
        return true;
    });
    MoverLevantamento(mapToGlobal(agora));
    update();
}

void TAreaReordenavelC::DefinirAlvoAtual(TAreaReordenavelC* alvo)
{
    if (alvo == FAlvoAtual.data()) return;
    // eaSobre is a highlight laid over eaAceita: leaving restores eaAceita, and a refusing area is
    // never highlighted. FAlvoAtual is a QPointer, so a target destroyed during the lift reads as
    // null.
    if (FAlvoAtual && FAlvoAtual->EstadoDeAlvo() == eaSobre) FAlvoAtual->MarcarComoAlvo(eaAceita);
    FAlvoAtual = alvo;
    if (alvo && alvo->EstadoDeAlvo() == eaAceita) alvo->MarcarComoAlvo(eaSobre);
}

void TAreaReordenavelC::MoverLevantamento(const QPoint& pontoTela)
{
    if (FFantasma) FFantasma->MoverPara(pontoTela);
    TAreaReordenavelC* alvo = FCoordenador ? FCoordenador->ListaEmPonto(pontoTela) : nullptr;
    DefinirAlvoAtual(alvo);
    setCursor(alvo && alvo->EstadoDeAlvo() != eaRecusa ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TAreaReordenavelC::SoltarLevantamento(const QPoint& pontoTela)
{
    ICoordenadorDeArrasteC* c = FCoordenador;
    TAreaReordenavelC* alvo = c ? c->ListaEmPonto(pontoTela) : nullptr;
    int indice = -1;
    if (alvo) {
        const QPoint local = alvo->mapFromGlobal(pontoTela);
        // The slot is computed in the target's own content coordinates: local y 30 in an area
        // scrolled by 120 is content y 150.
        indice = alvo->IndiceDeInsercao(local.x(), local.y() + alvo->TopoRolagem());
    }
    const int origem = FItemOrigem;
    // Called even with no target, then with nullptr and -1. The lift is still running here, so
    // Soltar comes before ArrasteTerminado.
    if (c) c->Soltar(this, origem, alvo, indice);
    EncerrarLevantamento();
}

void TAreaReordenavelC::EncerrarLevantamento()
{
    if (!FLevantando) return;
    // Cleared first, so that nested calls, such as a cancel caused by a step below, return at
    // once.
    FLevantando = false;
    RemoverTecla(this);
    delete FFantasma;
    FFantasma = nullptr;
    FRetratoArraste = QImage();
    DefinirAlvoAtual(nullptr);
    if (FBloqueouRoda) {
        LiberarRoda();
        FBloqueouRoda = false;
    }
    ICoordenadorDeArrasteC* c = FCoordenador;
    FCoordenador = nullptr;
    FItemOrigem = -1;
    if (c && !FDestruindo) c->ArrasteTerminado(this);
    if (QWidget::mouseGrabber() == this) releaseMouse();
    if (!FDestruindo) {
        unsetCursor();
        // The release of a lift does not reach the base class, so its gesture flags are cleared
        // here.
        TerminarArraste();
        update();
    }
}

// ---- painting --------------------------------------------------------------

void TAreaReordenavelC::DesenharEstadoDeAlvo(QPainter& p)
{
    const QRect r = rect().adjusted(S(2), S(2), -S(2), -S(2));
    if (r.isEmpty()) return;
    switch (FEstadoDeAlvo) {
    case eaAceita:
        DesenharBordaTracejada(p, r, RaioEfetivo(), Paleta.Acento, 1.5);
        break;
    case eaRecusa: {
        DesenharEsmaecimentoVertical(p, rect(), CorFundoEfetiva(), 200, 200);
        const int lado = S(26);
        int cy = height() / 2;
        // Moves the padlock up to make room for the reason. At scale 1 and height 200, cy is 78,
        // the icon covers 65 to 90 and the text starts at 99.
        if (!FMotivoDeRecusa.isEmpty()) cy -= S(22);
        const QRect icone(width() / 2 - lado / 2, cy - lado / 2, lado, lado);
        DesenharIcone(p, icCadeado, icone, Paleta.TextoMuted, EscalaDoLado(lado));
        if (!FMotivoDeRecusa.isEmpty()) {
            p.save();
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(ParaQColor(Paleta.Texto));
            const QRect texto(QPoint(S(12), icone.bottom() + 1 + S(8)),
                              QPoint(width() - S(12) - 1, height() - S(8) - 1));
            DesenharTextoQuebrado(p, FMotivoDeRecusa, texto, alCentro, vaTopo, 4);
            p.restore();
        }
        break;
    }
    case eaSobre:
        DesenharEsmaecimentoVertical(p, rect(), Paleta.Halo, 70, 70);
        DesenharBordaArredondada(p, r, RaioEfetivo(), Paleta.Acento, 2.0, false, 255);
        break;
    case eaNenhum:
        break;
    }
}

void TAreaReordenavelC::DesenharArraste(QPainter& p, const QRect&)
{
    if (FEstadoDeAlvo != eaNenhum) DesenharEstadoDeAlvo(p);
    // During a lift the ghost follows the pointer, so the area itself shows just an outlined hole
    // where the item was.
    if (FLevantando && FItemOrigem >= 0) {
        const QRect r = TelaDe(RetanguloDoItem(FItemOrigem));
        PreencherRetangulo(p, r, CorFundoEfetiva());
        DesenharBordaArredondada(p, r, RaioDoItem(), Paleta.BordaForte, 1.2, true, 255);
    }
    if (FReordenando && FItemOrigem >= 0 && FItemDestino >= 0) {
        const QRect origem = TelaDe(RetanguloDoItem(FItemOrigem));
        const TColor fundo = CorFundo() == clDefault ? Paleta.SuperficieArea : CorFundo();
        PreencherRetangulo(p, origem, fundo);
        DesenharBordaArredondada(p, origem, RaioDoItem(), Paleta.BordaForte, 1.2, true, 255);
        const QRect alvo = TelaDe(RetanguloDoItem(FItemDestino));
        // The line marks the side on which the item will land: after the target when moving down,
        // before it when moving up. With a gap of 8 and a target from 100 to 139, y is 144 or 96.
        const int y = FItemOrigem < FItemDestino ? alvo.bottom() + 1 + VaoEntreItens() / 2
                                                 : alvo.top() - VaoEntreItens() / 2;
        PreencherRetangulo(p, QRect(alvo.left(), y - 1, alvo.width(), 3), Paleta.Acento);
        // The float follows the pointer vertically and keeps its column, whatever x does.
        const QRect flutuante = origem.translated(0, FYArrasteAtual - FYPressionado);
        DesenharSombraElevacao(p, flutuante, RaioDoItem(), 4, clBlack);
        if (!FRetratoArraste.isNull()) {
            p.drawImage(flutuante.topLeft(), FRetratoArraste);
            DesenharBordaArredondada(p, flutuante, RaioDoItem(), Paleta.Acento, 2.0, false, 255);
        } else {
            DesenharRetanguloArredondado(p, flutuante, RaioDoItem(), Paleta.Halo, Paleta.Acento, 2.0);
        }
    }
}

} // namespace mesalto::controles
