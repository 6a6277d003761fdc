/*
 * Lays out columns of cards side by side, scrolls them horizontally and manages dragging a card
 * from one column to another. The columns are plain child widgets and their x position is their
 * order, which Colunas reads back by sorting. LayoutColunas derives widths, scroll range and bar,
 * and scrolling just changes FPosicao and runs it again. During a drag the board marks which
 * columns accept the card and scrolls near the edges; a drop is stored and posted as an event, and
 * the board moves no card itself but calls OnMover.
 */
#include "controles/cards/kanban.h"

#include "controles/foundation/aviso.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/rolagem.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }

// The drop and the refusal run after the list's own mouse handling.
const QEvent::Type EventoMovimentoAdiado = QEvent::Type(QEvent::registerEventType());
const QEvent::Type EventoRecusaAdiada = QEvent::Type(QEvent::registerEventType());
} // namespace

// ---- column -------------------------------------------------------------------------

TColunaKanbanC::TColunaKanbanC(QWidget* parent) : TPanelTituloC(parent)
{
    // The list fills the column below the header.
    auto* l = new QVBoxLayout(this);
    l->setSpacing(0);
}

void TColunaKanbanC::setMostrarContagem(bool m)
{
    if (FMostrarContagem == m) return;
    FMostrarContagem = m;
    if (m) AtualizarContagem();
    InvalidarCabecalho();
}

TListaCardsC* TColunaKanbanC::Lista() const
{
    // A direct child wins; only then is a list nested deeper accepted. A column without a list
    // returns null, which callers must expect.
    for (QObject* o : children())
        if (auto* l = qobject_cast<TListaCardsC*>(o)) return l;
    return findChild<TListaCardsC*>();
}

TKanbanC* TColunaKanbanC::Kanban() const { return qobject_cast<TKanbanC*>(parentWidget()); }

void TColunaKanbanC::AtualizarContagem()
{
    const TListaCardsC* l = Lista();
    // -1 stands for a column without a list and keeps the number out of the title, whereas an
    // empty list shows "(0)".
    const int n = l ? l->Quantidade() : -1;
    if (n == FContagem) return;
    FContagem = n;
    if (FMostrarContagem) InvalidarCabecalho();
}

QString TColunaKanbanC::TextoDoTitulo() const
{
    if (FMostrarContagem && FContagem >= 0) return QStringLiteral("%1 (%2)").arg(Titulo()).arg(FContagem);
    return Titulo();
}

bool TColunaKanbanC::event(QEvent* e)
{
    // These events concern the column's own visibility within the board; hiding the whole board
    // does not send them. The board is told first, so marks and selection are settled before the
    // widths change.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
        if (TKanbanC* k = Kanban()) {
            k->ColunaVisibilidadeMudou(this, e->type() == QEvent::ShowToParent);
            k->LayoutColunas();
        }
    }
    return TPanelTituloC::event(e);
}

void TColunaKanbanC::mousePressEvent(QMouseEvent* e)
{
    FPanAtivo = false;
    if (e->button() == Qt::LeftButton && !SobreInfo(e->position().toPoint()))
        if (TKanbanC* k = Kanban()) FPanAtivo = k->IniciarArrasteDeFundo(nullptr, e->globalPosition().toPoint());
    TPanelTituloC::mousePressEvent(e);
}

void TColunaKanbanC::mouseMoveEvent(QMouseEvent* e)
{
    if (FPanAtivo) {
        if (e->buttons() & Qt::LeftButton) {
            if (TKanbanC* k = Kanban()) k->MoverArrasteDeFundo(nullptr, e->globalPosition().toPoint());
        } else {
            // The button is up although no release arrived here, so the pan is dropped instead of
            // following a free pointer.
            FPanAtivo = false;
        }
    }
    TPanelTituloC::mouseMoveEvent(e);
}

void TColunaKanbanC::mouseReleaseEvent(QMouseEvent* e)
{
    if (FPanAtivo) {
        FPanAtivo = false;
        if (TKanbanC* k = Kanban()) k->TerminarArrasteDeFundo(nullptr);
    }
    TPanelTituloC::mouseReleaseEvent(e);
}

// ---- board --------------------------------------------------------------------------

TKanbanC::TKanbanC(QWidget* parent) : TPainelC(parent)
{
    resize(640, 360);
    setMouseTracking(true);
    RegistrarRoda(this, [this](int delta) { return RodaNoQuadro(delta); });
}

TKanbanC::~TKanbanC()
{
    // Set first, because LayoutColunas, ArrasteTerminado and ColunaVisibilidadeMudou return early
    // on it. Clearing the callbacks then keeps them from reaching the owner during teardown.
    FDestruindo = true;
    if (FRolagemAuto) FRolagemAuto->stop();
    // The registered function captures this board, so it has to be withdrawn before the board is
    // gone.
    RemoverRoda(this);
    OnCardClick = nullptr;
    OnCardDuploClique = nullptr;
    OnSelecaoMudou = nullptr;
    OnLevantarCard = nullptr;
    OnPodeMover = nullptr;
    OnMover = nullptr;
}

void TKanbanC::setEspacoColunas(int v)
{
    if (v < 0 || v == FEspacoColunas) return;
    FEspacoColunas = v;
    LayoutColunas();
}

void TKanbanC::setLarguraMinimaColuna(int v)
{
    if (v < 0 || v == FLarguraMinimaColuna) return;
    FLarguraMinimaColuna = v;
    LayoutColunas();
}

QVector<TColunaKanbanC*> TKanbanC::Colunas() const
{
    // Includes columns that do not take part in the layout; DistribuirColunas gives those an x
    // that keeps their place. ColunasAtivas applies the filter.
    QVector<TColunaKanbanC*> r;
    for (QObject* o : children())
        if (auto* c = qobject_cast<TColunaKanbanC*>(o)) r << c;
    // Stable: ties keep the child order.
    std::stable_sort(r.begin(), r.end(), [](const TColunaKanbanC* a, const TColunaKanbanC* b) { return a->x() < b->x(); });
    return r;
}

QVector<TColunaKanbanC*> TKanbanC::ColunasAtivas() const
{
    QVector<TColunaKanbanC*> r;
    for (TColunaKanbanC* c : Colunas())
        if (Conta(c)) r << c;
    return r;
}

int TKanbanC::OrdemNoFluxo(const TColunaKanbanC* coluna) const
{
    return int(ColunasAtivas().indexOf(const_cast<TColunaKanbanC*>(coluna)));
}

TColunaKanbanC* TKanbanC::ColunaDaLista(const TListaCardsC* lista) const
{
    if (!lista) return nullptr;
    // The nearest enclosing column decides. If it belongs to another board the result is null, so
    // lists of nested boards are not mistaken for this one's.
    for (QWidget* w = lista->parentWidget(); w; w = w->parentWidget())
        if (auto* c = qobject_cast<TColunaKanbanC*>(w)) return c->parentWidget() == this ? c : nullptr;
    return nullptr;
}

TColunaKanbanC* TKanbanC::ColunaPorValor(const QString& valor) const
{
    for (TColunaKanbanC* c : Colunas())
        if (QString::compare(c->Valor, valor, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

TColunaKanbanC* TKanbanC::ColunaSeguinte(const TColunaKanbanC* coluna) const
{
    // Searches the full list, so it also works for a hidden column, which has a place among its
    // neighbours. ColunaAnterior does the same to the left.
    const auto cs = Colunas();
    const int i = int(cs.indexOf(const_cast<TColunaKanbanC*>(coluna)));
    if (i < 0) return nullptr;
    for (int k = i + 1; k < cs.size(); ++k)
        if (Conta(cs[k])) return cs[k];
    return nullptr;
}

TColunaKanbanC* TKanbanC::ColunaAnterior(const TColunaKanbanC* coluna) const
{
    const auto cs = Colunas();
    const int i = int(cs.indexOf(const_cast<TColunaKanbanC*>(coluna)));
    if (i < 0) return nullptr;
    for (int k = i - 1; k >= 0; --k)
        if (Conta(cs[k])) return cs[k];
    return nullptr;
}

TColunaKanbanC* TKanbanC::ColunaQueMostra(const QString& valor) const
{
    TColunaKanbanC* c = ColunaPorValor(valor);
    if (!c) return nullptr;
    if (Conta(c)) return c;
    // The left neighbour comes first and the right one is the fallback. With A, hidden B and C,
    // the value of B shows in A; if A is hidden as well, it shows in C.
    if (TColunaKanbanC* a = ColunaAnterior(c)) return a;
    return ColunaSeguinte(c);
}

QStringList TKanbanC::ValoresDaColuna(const TColunaKanbanC* coluna) const
{
    QStringList r;
    if (!coluna || !Conta(coluna)) return r;
    // The reverse of ColunaQueMostra, with the same left-first rule. With A, hidden B and C,
    // column A returns the values of A and B, and C only its own. Columns with an empty Valor add
    // nothing.
    for (TColunaKanbanC* c : Colunas()) {
        if (c->Valor.isEmpty()) continue;
        // Where this value shows: itself when visible, else a neighbour.
        TColunaKanbanC* mostra = Conta(c) ? c : ColunaAnterior(c);
        if (!mostra) mostra = ColunaSeguinte(c);
        if (mostra == coluna) r << c->Valor;
    }
    return r;
}

// ---- layout -------------------------------------------------------------------------

void TKanbanC::InvalidarBanda(const QRect& r)
{
    if (!r.isEmpty()) update(r);
}

void TKanbanC::LayoutColunas()
{
    // Placing the columns can raise events that lead back here; FDispondo stops that recursion.
    if (FDispondo || FDestruindo) return;
    FDispondo = true;
    // The old strip is kept because the bar may move or vanish, and then both the old and the new
    // place need repainting.
    const QRect faixaAntes = FFaixaBarra, trilhoAntes = FTrilho;
    const int alcanceAntes = FAlcance, posicaoAntes = FPosicao;
    const QVector<TColunaKanbanC*> cs = Colunas();
    int n = 0;
    for (TColunaKanbanC* c : cs)
        if (Conta(c)) ++n;
    const QRect r = contentsRect();
    FAreaColunas = r;
    FFaixaBarra = FTrilho = QRect();
    if (n > 0 && r.width() > 0 && r.height() > 0) {
        // Needs n > 0, since it divides by n.
        DistribuirColunas(cs, n, r);
    } else {
        FAlcance = 0;
        FPosicao = 0;
    }
    if (FAlcance != alcanceAntes || FPosicao != posicaoAntes || FTrilho != trilhoAntes) {
        InvalidarBanda(faixaAntes);
        InvalidarBanda(FFaixaBarra);
    }
    FDispondo = false;
}

void TKanbanC::DistribuirColunas(const QVector<TColunaKanbanC*>& colunas, int n, const QRect& r)
{
    // Shares the width after the gaps. 640 wide with 3 columns and gaps of 10 gives 620 / 3 = 206
    // each, and the 2 left over go to the last column as extra.
    int w = (r.width() - (n - 1) * FEspacoColunas) / n;
    int extra = 0;
    QRect c = r;
    if (FLarguraMinimaColuna > 0 && w < FLarguraMinimaColuna) {
        w = FLarguraMinimaColuna;
        // Columns too narrow are held at the minimum and the overflow becomes the scroll range.
        // Four columns of 200 with gaps of 10 need 830; in 640 that leaves a range of 190.
        FAlcance = n * w + (n - 1) * FEspacoColunas - r.width();
        FTrilho = RetanguloBarraHorizontal(r, Paleta.LarguraBarra(), Paleta.RecuoBarra());
        // The columns end above the bar, and the strip below them belongs to the bar alone, so
        // mouse hits on the two cannot overlap.
        c.setBottom(FTrilho.top() - Paleta.RecuoBarra() - 1);
        FFaixaBarra = QRect(QPoint(r.left(), c.bottom() + 1), r.bottomRight());
    } else {
        w = std::max(w, 1);
        extra = std::max(r.width() - n * w - (n - 1) * FEspacoColunas, 0);
        FAlcance = 0;
    }
    // Clamped only after the new range is known; a widened board may have less to scroll than
    // before.
    FPosicao = std::clamp(FPosicao, 0, FAlcance);
    FAreaColunas = c;
    int x = c.left() - FPosicao;
    int k = 0;
    for (TColunaKanbanC* col : colunas) {
        if (!Conta(col)) continue;
        ++k;
        col->setGeometry(x, c.top(), w + (k == n ? extra : 0), c.height());
        x += w + FEspacoColunas;
    }
    // Hidden columns keep their place in the left-to-right order.
    int cursor = x + int(colunas.size()) + 1;
    // Walks from right to left and puts each hidden column one pixel before its successor. With A
    // at 0 and C at 216, a hidden B moves to 215, so sorting by x still gives A, B, C; two hidden
    // ones in a row get 215 and 214. Without this a hidden column would keep an old x and reappear
    // in the wrong place.
    for (int i = int(colunas.size()) - 1; i >= 0; --i) {
        TColunaKanbanC* col = colunas[i];
        if (Conta(col)) {
            cursor = col->x();
        } else {
            col->move(cursor - 1, col->y());
            cursor = col->x();
        }
    }
}

void TKanbanC::RolarPara(int x)
{
    x = std::clamp(x, 0, FAlcance);
    if (x == FPosicao) return;
    FPosicao = x;
    LayoutColunas();
    // LayoutColunas compares against the position it finds on entry, which is already the new one,
    // so it would not repaint the bar after a plain scroll.
    InvalidarBanda(FFaixaBarra);
}

bool TKanbanC::RolarPor(int delta)
{
    const int antes = FPosicao;
    RolarPara(FPosicao + delta);
    // Tells whether anything moved; AutoRolagemTique uses this to stop at either end.
    return FPosicao != antes;
}

void TKanbanC::resizeEvent(QResizeEvent* e)
{
    TPainelC::resizeEvent(e);
    LayoutColunas();
}

bool TKanbanC::event(QEvent* e)
{
    if (e->type() == EventoMovimentoAdiado) {
        MovimentoAdiado();
        return true;
    }
    if (e->type() == EventoRecusaAdiada) {
        RecusaAdiada();
        return true;
    }
    // The base runs first, so the layout works on the children as they are after the event.
    const bool r = TPainelC::event(e);
    switch (e->type()) {
    // ChildPolished is used because at ChildAdded a new child may still be under construction, and
    // the cast to TColunaKanbanC would fail.
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutRequest:
        LayoutColunas();
        break;
    default:
        break;
    }
    return r;
}

void TKanbanC::Escalar(int m, int d)
{
    TPainelC::Escalar(m, d);
    EscalarMedida(FEspacoColunas, m, d);
    EscalarMedida(FLarguraMinimaColuna, m, d);
    // The position is scaled with the widths so that about the same columns stay in view; the next
    // layout clamps it.
    EscalarMedida(FPosicao, m, d);
}

void TKanbanC::DesenharConteudo(QPainter& p, const QRect& areaConteudo)
{
    TPainelC::DesenharConteudo(p, areaConteudo);
    if (FAlcance > 0 && !FTrilho.isEmpty())
        DesenharBarraHorizontal(p, FTrilho, FPosicao, FAlcance, FArrastandoPolegar ? 2 : FPolegarSob ? 1 : 0,
                                clDefault);
}

// ---- mouse on the board's own surface ----------------------------------------------

void TKanbanC::mousePressEvent(QMouseEvent* e)
{
    TPainelC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    FArrastandoFundo = false;
    // With nothing to scroll there is neither a bar to hit nor a pan to start.
    if (FAlcance <= 0) return;
    const QPoint pt = e->position().toPoint();
    if (FFaixaBarra.contains(pt)) {
        const QRect polegar = RetanguloPolegarHorizontal(FTrilho, FPosicao, FAlcance);
        // Only x is compared, so the thumb can be grabbed over the full height of the strip.
        if (pt.x() >= polegar.left() && pt.x() <= polegar.right()) {
            FArrastandoPolegar = true;
            FPolegarXIni = pt.x();
            FPolegarPosIni = FPosicao;
            InvalidarBanda(FFaixaBarra);
        } else {
            // A click beside the thumb moves nine tenths of the visible width, so part of the old
            // view stays visible: 640 wide moves 576.
            const int pagina = std::max(FAreaColunas.width() * 9 / 10, Esc(80));
            RolarPor(pt.x() < polegar.left() ? -pagina : pagina);
        }
        return;
    }
    FArrastandoFundo = IniciarArrasteDeFundo(nullptr, e->globalPosition().toPoint());
}

void TKanbanC::mouseMoveEvent(QMouseEvent* e)
{
    TPainelC::mouseMoveEvent(e);
    const QPoint pt = e->position().toPoint();
    const bool esquerdo = e->buttons() & Qt::LeftButton;
    // The pan is handled before the thumb and the hover test, and returns so that neither reacts
    // while it runs.
    if (FArrastandoFundo) {
        if (esquerdo)
            MoverArrasteDeFundo(nullptr, e->globalPosition().toPoint());
        else
            FArrastandoFundo = false;
        return;
    }
    if (FArrastandoPolegar) {
        if (esquerdo) {
            // Computed from the position at the press rather than from the last move, so rounding
            // errors do not add up.
            RolarPara(PosicaoDoArrasteHorizontal(FTrilho, FPolegarPosIni, pt.x() - FPolegarXIni, FAlcance));
        } else {
            FArrastandoPolegar = false;
            InvalidarBanda(FFaixaBarra);
        }
        return;
    }
    bool sob = false;
    if (FAlcance > 0 && FFaixaBarra.contains(pt)) {
        const QRect polegar = RetanguloPolegarHorizontal(FTrilho, FPosicao, FAlcance);
        sob = pt.x() >= polegar.left() && pt.x() <= polegar.right();
    }
    // Repaints only when the pointer enters or leaves the thumb, not on each move.
    if (sob != FPolegarSob) {
        FPolegarSob = sob;
        InvalidarBanda(FFaixaBarra);
    }
}

void TKanbanC::mouseReleaseEvent(QMouseEvent* e)
{
    TPainelC::mouseReleaseEvent(e);
    if (FArrastandoFundo) {
        FArrastandoFundo = false;
        TerminarArrasteDeFundo(nullptr);
    }
    if (FArrastandoPolegar) {
        FArrastandoPolegar = false;
        InvalidarBanda(FFaixaBarra);
    }
}

void TKanbanC::leaveEvent(QEvent* e)
{
    TPainelC::leaveEvent(e);
    // While the thumb is being dragged the pointer may leave the board, and the hover state is
    // kept.
    if (FPolegarSob && !FArrastandoPolegar) {
        FPolegarSob = false;
        InvalidarBanda(FFaixaBarra);
    }
}

void TKanbanC::wheelEvent(QWheelEvent* e)
{
    // The horizontal wheel: a tilt to the right arrives negative.
    const int dx = e->angleDelta().x();
    if (dx != 0 && e->angleDelta().y() == 0 && FAlcance > 0) {
        // One notch of 120 moves 100 scaled units; a tilt of -120 therefore scrolls to the right
        // by 100.
        RolarPor(MulDiv(-dx, Esc(100), 120));
        e->accept();
        return;
    }
    TPainelC::wheelEvent(e);
}

bool TKanbanC::RodaNoQuadro(int delta)
{
    if (FAlcance <= 0 || !isVisible()) return false;
    QWidget* sob = childAt(mapFromGlobal(PosicaoDoCursor()));
    // Over an enabled child the board declines, leaving the wheel to that child; a disabled child
    // does not block it.
    if (sob && sob->isEnabled()) return false;
    if (!rect().contains(mapFromGlobal(PosicaoDoCursor()))) return false;
    RolarPor(-MulDiv(delta, Esc(100), 120));
    return true;
}

// ---- selection ----------------------------------------------------------------------

void TKanbanC::RealcarColuna(TColunaKanbanC* coluna)
{
    // Switches the highlight on in one list and off in the others; null switches it off
    // everywhere.
    for (TColunaKanbanC* c : Colunas())
        if (TListaCardsC* l = c->Lista()) l->setRealcarCorrente(c == coluna);
}

void TKanbanC::SelecionarColuna(TColunaKanbanC* coluna, int indice)
{
    RealcarColuna(coluna);
    const bool mudou = coluna != FColunaSelecionada;
    // Stored before the callbacks, so both see the new column. OnCardClick runs on each call, but
    // OnSelecaoMudou only when the column changes, not for another card in the same column.
    if (mudou) FColunaSelecionada = coluna;
    if (OnCardClick) OnCardClick(this, coluna, indice);
    if (mudou && OnSelecaoMudou) OnSelecaoMudou(this);
}

void TKanbanC::LimparSelecao()
{
    RealcarColuna(nullptr);
    if (FColunaSelecionada) {
        FColunaSelecionada = nullptr;
        if (OnSelecaoMudou) OnSelecaoMudou(this);
    }
}

void TKanbanC::AtualizarContagens()
{
    for (TColunaKanbanC* c : Colunas()) c->AtualizarContagem();
}

bool TKanbanC::Recarregar(const std::function<void()>& carga)
{
    // Refused while a card is being dragged, because loading could replace the cards under the
    // drag. carga is then not run, and the caller has to try again later.
    if (Arrastando()) return false;
    const QVector<TColunaKanbanC*> cs = Colunas();
    // A QPointer, because carga may delete the column.
    QPointer<TColunaKanbanC> selecionada = FColunaSelecionada;
    QString chave;
    bool temChave = false;
    if (selecionada)
        if (TListaCardsC* l = selecionada->Lista(); l && l->IndiceCorrente() >= 0) {
            // The key is remembered instead of the index, since the reload may reorder or remove
            // cards.
            chave = l->ChaveDe(l->IndiceCorrente());
            temChave = true;
        }
    for (TColunaKanbanC* c : cs)
        if (TListaCardsC* l = c->Lista()) l->GuardarRolagem();
    auto restaurar = [&] {
        if (selecionada) {
            TListaCardsC* l = selecionada->Lista();
            // If the card is gone, or none was current, the selection is cleared and
            // OnSelecaoMudou tells the owner.
            if (temChave && l && l->FocarPorChave(chave))
                RealcarColuna(selecionada);
            else
                LimparSelecao();
        }
        // Done after focusing the card, so the saved scroll position has the last word.
        for (TColunaKanbanC* c : Colunas())
            if (TListaCardsC* l = c->Lista()) l->RestaurarRolagem();
        AtualizarContagens();
    };
    // The state is restored even when carga throws; otherwise the saved scroll positions and the
    // counts would be left hanging. The exception still reaches the caller.
    try {
        if (carga) carga();
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
    return true;
}

// ---- the board's half of the list protocols -----------------------------------------

void TKanbanC::CardClicado(TListaCardsC* lista, int indice)
{
    if (TColunaKanbanC* c = ColunaDaLista(lista)) SelecionarColuna(c, indice);
}

void TKanbanC::CardDuploClique(TListaCardsC* lista, int indice)
{
    TColunaKanbanC* c = ColunaDaLista(lista);
    if (c && OnCardDuploClique) OnCardDuploClique(this, c, indice);
}

void TKanbanC::QuantidadeMudou(TListaCardsC* lista)
{
    if (TColunaKanbanC* c = ColunaDaLista(lista)) c->AtualizarContagem();
}

bool TKanbanC::RolarQuadro(int delta)
{
    if (FAlcance > 0) RolarPor(-MulDiv(delta, Esc(100), 120));
    // Reports whether the board has a range at all, not whether it moved, so the result stays true
    // at either end.
    return FAlcance > 0;
}

bool TKanbanC::PodeLevantar(TAreaReordenavelC* area, int indice)
{
    auto* lista = qobject_cast<TListaCardsC*>(area);
    TColunaKanbanC* c = ColunaDaLista(lista);
    if (!c || !lista->FocarPorIndice(indice)) return false;
    // Selecting comes before the question, so OnLevantarCard finds the card already current and
    // selected. Without a handler the card may be lifted.
    SelecionarColuna(c, indice);
    bool pode = true;
    if (OnLevantarCard) OnLevantarCard(this, c, pode);
    return pode;
}

void TKanbanC::MarcarAlvo(TColunaKanbanC* origem, TColunaKanbanC* coluna)
{
    TListaCardsC* l = coluna->Lista();
    if (!l) return;
    bool aceita = true;
    QString motivo;
    // The answer is stored in the target list, where Soltar reads it back, so the owner is asked
    // when marking and not on each mouse move. Without a handler the column accepts.
    if (OnPodeMover) OnPodeMover(this, origem, coluna, aceita, motivo);
    if (aceita)
        l->MarcarComoAlvo(eaAceita);
    else
        l->MarcarComoAlvo(eaRecusa, motivo);
}

void TKanbanC::ArrasteIniciado(TAreaReordenavelC* area, int indice)
{
    Q_UNUSED(indice);
    TColunaKanbanC* origem = ColunaDaLista(qobject_cast<TListaCardsC*>(area));
    if (!origem) return;
    FColunaDoArraste = origem;
    // The origin gets no mark, since it is not a target of its own card.
    for (TColunaKanbanC* c : ColunasAtivas())
        if (c != origem) MarcarAlvo(origem, c);
}

TAreaReordenavelC* TKanbanC::ListaEmPonto(const QPoint& pontoTela)
{
    if (Arrastando()) {
        // More than a lookup: during a drag it records the pointer for AutoRolagemTique and starts
        // the timer near an edge.
        FPontoDoArraste = pontoTela;
        if (VelocidadeDeAutoRolagem(pontoTela) != 0) {
            if (!FRolagemAuto) {
                FRolagemAuto = new QTimer(this);
                FRolagemAuto->setInterval(30);
                connect(FRolagemAuto, &QTimer::timeout, this, [this] { AutoRolagemTique(); });
            }
            FRolagemAuto->start();
        }
    }
    const QPoint pt = mapFromGlobal(pontoTela);
    // The bar strip is left out, so a card released over it has no target list.
    const QRect area = FAreaColunas.isEmpty() ? rect() : FAreaColunas;
    if (!area.contains(pt)) return nullptr;
    for (TColunaKanbanC* c : ColunasAtivas())
        if (TListaCardsC* l = c->Lista(); l && c->geometry().contains(pt)) return l;
    return nullptr;
}

void TKanbanC::Soltar(TAreaReordenavelC* origem, int indice, TAreaReordenavelC* destino, int indiceDestino)
{
    auto* lo = qobject_cast<TListaCardsC*>(origem);
    auto* ld = qobject_cast<TListaCardsC*>(destino);
    TColunaKanbanC* de = ColunaDaLista(lo);
    TColunaKanbanC* para = ColunaDaLista(ld);
    // A drop back into the same column is not a move between columns and ends here.
    if (!de || !para || de == para || !de->Lista()) return;
    // Relies on the mark made by MarcarAlvo, so the marks must still be in place when the card is
    // dropped.
    if (ld->EstadoDeAlvo() == eaRecusa) {
        FMotivoPendente = ld->MotivoDeRecusa();
        if (FMotivoPendente.isEmpty())
            FMotivoPendente = QStringLiteral("O card não pode ir para \"%1\".").arg(para->Titulo());
        QCoreApplication::postEvent(this, new QEvent(EventoRecusaAdiada));
        return;
    }
    FPendenteDe = de;
    FPendentePara = para;
    FPendenteIndice = indice;
    FPendenteDestino = indiceDestino;
    // The key is kept beside the index, because the cards may change before the posted event
    // arrives.
    FPendenteChave = lo->ChaveDe(indice);
    FMovimentoPendente = true;
    QCoreApplication::postEvent(this, new QEvent(EventoMovimentoAdiado));
}

void TKanbanC::MovimentoAdiado()
{
    // Two drops before delivery leave two events but one stored move: the first event carries out
    // the latest drop and the second finds the flag cleared.
    if (!FMovimentoPendente) return;
    // Copied and cleared before OnMover is called, so a handler that causes another drop does not
    // overwrite the move in progress.
    QPointer<TColunaKanbanC> de = FPendenteDe, para = FPendentePara;
    const int indice = FPendenteIndice, destino = FPendenteDestino;
    const QString chave = FPendenteChave;
    FPendenteDe = FPendentePara = nullptr;
    FPendenteIndice = FPendenteDestino = -1;
    FPendenteChave.clear();
    FMovimentoPendente = false;
    // A column may have been hidden or destroyed since the drop; the move is then abandoned
    // without a call.
    if (!de || !para || !Conta(de) || !Conta(para) || !de->Lista()) return;
    TListaCardsC* l = de->Lista();
    // The index is used only for cards without a key. If the card cannot be found, OnMover is not
    // called.
    const bool achou = chave.isEmpty() ? l->FocarPorIndice(indice) : l->FocarPorChave(chave);
    if (achou && OnMover) OnMover(this, de, para, destino);
}

void TKanbanC::RecusaAdiada()
{
    const QString texto = FMotivoPendente;
    // Emptied before the notice is shown, so the same reason does not appear twice.
    FMotivoPendente.clear();
    if (FAviso && !texto.isEmpty()) FAviso->Mostrar(texto, TTomAvisoC::taAlerta);
}

void TKanbanC::ArrasteTerminado(TAreaReordenavelC* lista)
{
    Q_UNUSED(lista);
    FColunaDoArraste = nullptr;
    if (FRolagemAuto) FRolagemAuto->stop();
    if (FDestruindo) return;
    for (TColunaKanbanC* c : Colunas())
        if (TListaCardsC* l = c->Lista()) l->MarcarComoAlvo(eaNenhum);
}

bool TKanbanC::IniciarArrasteDeFundo(TAreaReordenavelC* lista, const QPoint& pontoTela)
{
    Q_UNUSED(lista);
    // A pan and a card drag cannot run together, since both follow the pointer.
    if (FAlcance <= 0 || Arrastando()) return false;
    FFundoXIni = pontoTela.x();
    FFundoPosIni = FPosicao;
    FFundoPassou = false;
    return true;
}

void TKanbanC::MoverArrasteDeFundo(TAreaReordenavelC* lista, const QPoint& pontoTela)
{
    Q_UNUSED(lista);
    const int dx = pontoTela.x() - FFundoXIni;
    if (!FFundoPassou) {
        // Small movements are ignored until the threshold is passed once, so a plain click does
        // not shift the board. After that even a return to the starting point is followed.
        if (std::abs(dx) < Paleta.LimiarArraste) return;
        FFundoPassou = true;
    }
    // The content follows the pointer: starting at position 100, a drag of 30 to the right gives
    // 70.
    RolarPara(FFundoPosIni - dx);
}

// Nothing to undo here, because IniciarArrasteDeFundo sets the pan fields afresh each time.
void TKanbanC::TerminarArrasteDeFundo(TAreaReordenavelC* lista) { Q_UNUSED(lista); }

void TKanbanC::ColunaVisibilidadeMudou(TColunaKanbanC* coluna, bool visivel)
{
    if (FDestruindo) return;
    TListaCardsC* l = coluna->Lista();
    if (visivel) {
        // ArrasteIniciado marked only the columns active at that time, so one shown during the
        // drag needs its mark now.
        if (FColunaDoArraste && FColunaDoArraste != coluna && l) MarcarAlvo(FColunaDoArraste, coluna);
        return;
    }
    if (l) {
        // Hiding the origin posts its list the event that ends the lift, to be handled after the
        // current visibility change; other columns only lose their mark.
        if (coluna == FColunaDoArraste)
            QCoreApplication::postEvent(l, new QEvent(EventoFimDoLevantamento));
        else
            l->MarcarComoAlvo(eaNenhum);
    }
    if (coluna == FColunaSelecionada) LimparSelecao();
}

// ---- autoscroll ---------------------------------------------------------------------

int TKanbanC::VelocidadeDeAutoRolagem(const QPoint& pontoTela) const
{
    if (FAlcance <= 0) return 0;
    const QPoint pt = mapFromGlobal(pontoTela);
    // The lower limit is the board's height, not the column area, so holding a card over the bar
    // strip still scrolls.
    if (pt.y() < FAreaColunas.top() || pt.y() >= height()) return 0;
    const int e = Esc(48);
    const int esquerda = FAreaColunas.left(), direita = FAreaColunas.right() + 1;
    if (pt.x() < esquerda + e && FPosicao > 0) {
        const int d = std::min(e, esquerda + e - pt.x());
        // The speed grows with the depth into the edge zone. Unscaled, with the zone 48 wide, 24
        // deep gives 4 + 9 = 13 per tick and the edge itself 4 + 18 = 22; beyond the edge it grows
        // no further.
        return -(Esc(4) + MulDiv(d, Esc(18), e));
    }
    if (pt.x() >= direita - e && FPosicao < FAlcance) {
        const int d = std::min(e, pt.x() - (direita - e));
        return Esc(4) + MulDiv(d, Esc(18), e);
    }
    return 0;
}

void TKanbanC::AutoRolagemTique()
{
    const int v = Arrastando() ? VelocidadeDeAutoRolagem(FPontoDoArraste) : 0;
    if (v != 0 && RolarPor(v)) {
        // The columns moved while the pointer stood still. A synthetic move with the left button
        // held lets the origin list work out afresh what lies under the pointer.
        if (TListaCardsC* l = FColunaDoArraste ? FColunaDoArraste->Lista() : nullptr) {
            const QPoint local = l->mapFromGlobal(FPontoDoArraste);
            QMouseEvent mov(QEvent::MouseMove, QPointF(local), QPointF(FPontoDoArraste), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(l, &mov);
        }
        return;
    }
    // Reached when the drag is over, the pointer has left the edge zone or the end is reached;
    // ListaEmPonto starts the timer again when needed.
    if (FRolagemAuto) FRolagemAuto->stop();
}

bool TKanbanC::AutoRolagemAtiva() const { return FRolagemAuto && FRolagemAuto->isActive(); }

} // namespace mesalto::controles
