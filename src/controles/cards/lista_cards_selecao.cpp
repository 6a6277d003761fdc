// The card list and the user: marks under a selection policy, focus and the
// current record, clicks (also on template controls), keys, the wheel, typing
// that searches, the deferred current-changed notice, and the drag handle.
#include "controles/cards/lista_cards.h"

#include <QHelpEvent>
#include <QToolTip>

#include "controles/cards/card_base.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/visitante_dataset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Design size to device pixels (the classes hide the free function).
inline int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

using mesalto::dados::ConjuntoDados;
using mesalto::dados::EstadoConjunto;

// ---- policy ----------------------------------------------------------------

bool TPoliticaSelecaoC::PodeMarcarMais(int marcados) const
{
    // A Limite of zero or less means no ceiling. With Limite 3, two marks still allow another and
    // three do not. Single mode answers true whatever the count, because there a new mark replaces
    // the old one.
    switch (Modo) {
    case msNenhuma:
        return false;
    case msUnica:
        return true;
    case msMultipla:
        return !(Limite > 0 && marcados >= Limite);
    }
    return false;
}

// Counting asks each card for its mark, and over a marked field that moves the dataset cursor card
// by card. The count is therefore worth taking just when a limit could stop a mark from being
// added.
bool TPoliticaSelecaoC::PrecisaDaContagem(bool novo, bool atual) const
{
    return Modo == msMultipla && Limite >= 1 && novo && !atual;
}

// The order of the tests matters. Unmarking is settled before any limit, so a full list can still
// be reduced. A limit of 1 in multiple mode replaces the existing mark instead of refusing the new
// one, while with Limite 3 and three marks the answer is dsNenhuma.
TPoliticaSelecaoC::TDecisao TPoliticaSelecaoC::Decidir(bool novo, bool atual, int marcados) const
{
    if (Modo == msNenhuma || novo == atual) return dsNenhuma;
    if (!novo) return dsDesmarcar;
    if (Modo == msUnica || (Limite == 1 && marcados >= 1)) return dsMarcarExclusivo;
    return PodeMarcarMais(marcados) ? dsMarcar : dsNenhuma;
}

// Says whether a toggle makes sense at all, not whether the limit allows it: the count passed is
// 0, and Marcar decides again with the real one. In single mode a marked card stays marked when
// toggled, though Marcar with false can still unmark it.
TPoliticaSelecaoC::TDecisao TPoliticaSelecaoC::Alternar(bool atual) const
{
    if (atual && Modo == msUnica) return dsNenhuma;
    return Decidir(!atual, atual, 0);
}

// ---- marks -----------------------------------------------------------------

bool TListaCardsC::MarcaEmMemoria(int indice) const { return FMarcas.Ler(ChaveDeMemoria(indice), false); }

// The mark lives in one of three places: in the item when there is no dataset, in FMarcas when
// there is a dataset but no CampoMarcado, or in that field of the record. GravarMarca chooses
// among the same three, and the two must stay in step.
bool TListaCardsC::EstaMarcado(int indice) const
{
    if (indice < 0) return false;
    ConjuntoDados* ds = DataSet();
    if (!ds) return indice < FItens.Count() && FItens[indice]->Marcado();
    if (CampoMarcado.isEmpty()) return MarcaEmMemoria(indice);
    if (indice >= Quantidade() || !ds->FindField(CampoMarcado)) return false;
    // Moving off a row being typed would post it: only its own mark is read.
    if (!DataSetNavegavel(ds)) return indice == IndiceCorrente() && BooleanoDoCampo(ds, CampoMarcado, false);
    VisitaDeDados visita = VisitarDados(ds, &FTranca, true, true);
    // Record numbers start at 1 and card indexes at 0. The visit object lives until the return, so
    // the field is read while the visit is still in force.
    ds->SetRecNo(indice + 1);
    return BooleanoDoCampo(ds, CampoMarcado, false);
}

// Writes the mark and nothing else: no policy, no handler, no notice. Marcar and DesmarcarTodos
// repaint and raise OnSelecaoMudou once, after their last write.
void TListaCardsC::GravarMarca(int indice, bool valor)
{
    ConjuntoDados* ds = DataSet();
    if (!ds) {
        if (indice >= 0 && indice < FItens.Count()) FItens[indice]->GravarMarcado(valor);
        return;
    }
    if (CampoMarcado.isEmpty()) {
        // The key its mark is read under; finding it never moves the cursor,
        // so a row being typed is neither posted nor left.
        FMarcas.Gravar(ChaveDeMemoria(indice), valor);
        return;
    }
    Campo* c = ds->FindField(CampoMarcado);
    if (!c) return;
    if (ds->Active() && !DataSetNavegavel(ds)) {
        // A row being typed stays the user's: the other cards' marks wait
        // until it is posted or cancelled, and its own is set without a post.
        if (indice == IndiceCorrente()) c->SetValue(valor);
        return;
    }
    VisitaDeDados visita = VisitarDados(ds, &FTranca, true, false);
    ds->SetRecNo(indice + 1);
    // A dataset that is already editing or inserting is not put into edit again. The Post comes
    // before the visit object goes out of scope, so the row is stored before the visit ends.
    if (ds->State() != EstadoConjunto::Edicao && ds->State() != EstadoConjunto::Insercao) ds->Edit();
    c->SetValue(valor);
    ds->Post();
}

// Finds a card again after a handler has run, since the handler may have reloaded or reordered the
// list. A card with a key is looked up by it, wherever it now stands. Without a key the old index
// is trusted just while the count is unchanged: index 4 of 10 stays 4, but becomes -1 once 9
// remain.
int TListaCardsC::Relocalizar(int indice, const QString& chave, int quantidade) const
{
    if (!chave.isEmpty()) return IndiceDeChave(chave);
    return quantidade == Quantidade() ? indice : -1;
}

// The order is policy first, then the handler's veto, then the writes, so OnPodeMarcar is not
// asked about a change the policy already refuses. It is not asked about unmarking either. The
// event comes last, when the marks are already in their new state.
void TListaCardsC::Marcar(int indice, bool valor)
{
    if (indice < 0 || indice >= Quantidade()) return;
    const TPoliticaSelecaoC pol = PoliticaDeSelecao();
    const bool atual = EstaMarcado(indice);
    const int marcados = pol.PrecisaDaContagem(valor, atual) ? QuantidadeMarcada() : 0;
    const TPoliticaSelecaoC::TDecisao dec = pol.Decidir(valor, atual, marcados);
    if (dec == TPoliticaSelecaoC::dsNenhuma) return;
    if (dec != TPoliticaSelecaoC::dsDesmarcar && OnPodeMarcar) {
        // Key and count are taken before the handler runs, because Relocalizar compares them with
        // the list the handler leaves behind.
        const QString chave = ChaveDe(indice);
        const int qtd = Quantidade();
        bool pode = true;
        OnPodeMarcar(this, indice, pode);
        if (!pode) return;
        indice = Relocalizar(indice, chave, qtd);
        if (indice < 0 || indice >= Quantidade()) return;
    }
    if (dec == TPoliticaSelecaoC::dsMarcarExclusivo) {
        // Marks in items or in a field have to be cleared card by card, skipping the target so
        // that it is not written twice. Marcados returns a finished list, so clearing marks does
        // not disturb the loop. Marks in memory are dropped together, and the target's is written
        // just below.
        if (!DataSet() || !CampoMarcado.isEmpty()) {
            for (int i : Marcados())
                if (i != indice) GravarMarca(i, false);
        } else {
            FMarcas.Limpar();
        }
    }
    GravarMarca(indice, dec != TPoliticaSelecaoC::dsDesmarcar);
    AtualizarRealce();
    if (OnSelecaoMudou) OnSelecaoMudou(this);
}

// Marcar alone would not be enough here: it accepts an unmark in single mode, and Alternar is what
// keeps a second click from leaving that mode without a selection.
void TListaCardsC::AlternarMarca(int indice)
{
    if (PoliticaDeSelecao().Alternar(EstaMarcado(indice)) != TPoliticaSelecaoC::dsNenhuma)
        Marcar(indice, !EstaMarcado(indice));
}

// The loop reaches the cards now in the list; clearing FMarcas also drops marks held under keys
// that no present card has. OnSelecaoMudou is raised even when nothing was marked.
void TListaCardsC::DesmarcarTodos()
{
    for (int i : Marcados()) GravarMarca(i, false);
    FMarcas.Limpar();
    AtualizarRealce();
    if (OnSelecaoMudou) OnSelecaoMudou(this);
}

// Builds the list in ascending index order by asking each card. With CampoMarcado set, each
// question may visit a record, so the cost grows with the list and the result is better kept than
// asked for repeatedly.
QList<int> TListaCardsC::Marcados() const
{
    QList<int> r;
    const int n = Quantidade();
    for (int i = 0; i < n; ++i)
        if (EstaMarcado(i)) r << i;
    return r;
}

int TListaCardsC::QuantidadeMarcada() const { return int(Marcados().size()); }

QStringList TListaCardsC::ChavesMarcadas() const
{
    QStringList r;
    for (int i : Marcados()) r << DadosDe(i, false).Chave;
    return r;
}

// Stops at the first mark, so in multiple mode this is the lowest marked index, and -1 when there
// is none.
int TListaCardsC::IndiceSelecionado() const
{
    const int n = Quantidade();
    for (int i = 0; i < n; ++i)
        if (EstaMarcado(i)) return i;
    return -1;
}

void TListaCardsC::setSelecao(TModoSelecaoC v)
{
    if (v == FSelecao) return;
    FSelecao = v;
    // Going to single mode with several marks clears them all instead of picking a survivor; a
    // lone mark is kept. A change to msNenhuma leaves existing marks in place, since reading a
    // mark does not look at the mode.
    if (v == msUnica && QuantidadeMarcada() > 1) DesmarcarTodos();
    update();
}

// Marks the first card once per filling of the list. An empty list rearms the flag, so the next
// records get their initial mark, and a mark already present counts as the initial choice.
void TListaCardsC::SelecionarPrimeiro()
{
    if (!SelecionarPrimeiroAoAbrir) return;
    if (Quantidade() == 0) {
        FSelecaoInicialFeita = false;
        return;
    }
    if (FSelecaoInicialFeita) return;
    // Set before Marcar, whose handlers could lead back here; the nested call then returns at
    // once.
    FSelecaoInicialFeita = true;
    if (IndiceSelecionado() < 0) Marcar(0, true);
}

// ---- focus and record ------------------------------------------------------

void TListaCardsC::setIndiceFoco(int v)
{
    // The value -1 is accepted and means no focused card; GarantirVisivel ignores it. The dataset
    // record is not moved in this method, which is why FocarPorIndice calls MoverRegistroPara
    // afterwards.
    if (v == FIndiceFoco || v < -1 || v >= Quantidade()) return;
    FIndiceFoco = v;
    GarantirVisivel(v);
    PosicionarPainel();
    update();
}

bool TListaCardsC::FocarPorIndice(int indice)
{
    if (indice < 0 || indice >= Quantidade()) return false;
    setIndiceFoco(indice);
    // Needed although setIndiceFoco scrolls too: that setter returns early when the card already
    // has the focus, and the card may since have been scrolled out of view.
    GarantirVisivel(indice);
    MoverRegistroPara(indice);
    return true;
}

bool TListaCardsC::FocarPorChave(const QString& chave) { return FocarPorIndice(IndiceDeChave(chave)); }

bool TListaCardsC::FocarPorObjeto(const void* objeto)
{
    const int i = IndiceDeObjeto(objeto);
    if (i < 0) return false;
    setIndiceFoco(i);
    MoverRegistroPara(i);
    return true;
}

void TListaCardsC::GarantirVisivel(int indice)
{
    // Works in content coordinates and scrolls no further than needed. With margin 8, a view 300
    // high at position 0 and a card at top 280 with height 100, the bottom at 380 lies past 292,
    // so the list scrolls to 380 + 8 - 300 = 88.
    if (indice < 0 || indice >= Quantidade()) return;
    const QRect r = RetanguloDe(indice);
    const int m = MargemEfetiva();
    // A view lower than the card, or not laid out yet, shows the card's top:
    // aligning its bottom there would leave the list scrolled past it.
    if (r.top() < PosicaoRolagem() + m || r.height() + 2 * m > AlturaVisivel())
        RolarPara(r.top() - m);
    else if (r.top() + r.height() > PosicaoRolagem() + AlturaVisivel() - m)
        RolarPara(std::min(r.top() - m, r.top() + r.height() + m - AlturaVisivel()));
}

void TListaCardsC::MoverRegistroPara(int indice)
{
    ConjuntoDados* ds = DataSet();
    if (!ds || indice < 0 || indice >= Quantidade() || indice == IndiceCorrente()) return;
    // MoveBy takes a distance, and the added 1 turns the index into a record number. From record 3
    // to index 5 the distance is 5 - 3 + 1 = 3, which ends on record 6.
    ds->MoveBy(indice - ds->RecNo() + 1);
}

// The y must already include the scroll position. Only y is shifted by scrolling, so x is the same
// in the view and in the content.
QPoint TListaCardsC::PontoNoCard(int indice, int x, int yConteudo) const
{
    return QPoint(x, yConteudo) - RetanguloDe(indice).topLeft();
}

// ---- clicks ----------------------------------------------------------------

QWidget* TListaCardsC::ControleClicavelEm(int indice, const QPoint& pontoCliente) const
{
    // The template widget stands on one card at a time, and FIndicePainel tells which. A control
    // can be hit just on that card, so callers position the panel before asking.
    if (!FModelo || !FModelo->isVisible() || FIndicePainel != indice) return nullptr;
    QWidget* w = FModelo->childAt(FModelo->mapFrom(this, pontoCliente));
    if (!w || !w->isEnabled() || !w->isVisible()) return nullptr;
    // A card control decides point by point, so part of it may take the click while the rest
    // counts as a click on the card.
    if (auto* e = qobject_cast<TControleDeCardC*>(w)) return e->ConsomeClique(e->mapFrom(this, pontoCliente)) ? w : nullptr;
    // Other controls take clicks when they are meant to: buttons and focusable inputs.
    return w->focusPolicy() != Qt::NoFocus || w->inherits("QAbstractButton") ? w : nullptr;
}

// Hands the control under the point a press and a release of its own, since the real click went to
// the list. sendEvent delivers before it returns, so both events can live on the stack.
void TListaCardsC::ClicarNoModelo(const QPoint& pontoCliente)
{
    QWidget* w = FModelo->childAt(FModelo->mapFrom(this, pontoCliente));
    if (!w || !w->isEnabled() || !w->isVisible()) return;
    // The control expects its own coordinates, while the global position stays that of the list's
    // point.
    const QPoint local = w->mapFrom(this, pontoCliente);
    if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
    const QPointF global = mapToGlobal(QPointF(pontoCliente));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

void TListaCardsC::CliqueNoConteudo(Qt::MouseButton botao, Qt::KeyboardModifiers, int x, int yConteudo)
{
    if (botao != Qt::LeftButton) return;
    int i = IndiceEmPonto(x, yConteudo);
    if (i < 0) return;
    // A disabled card stops here, before focus, record, marks or handlers are touched.
    if (!DadosDe(i, false).Habilitado) return;
    // Assigned directly, not through setIndiceFoco, which would scroll a partly visible card into
    // view and so move the content away from the clicked point. Focus and record move before the
    // handlers, so these find the clicked card current.
    FIndiceFoco = i;
    MoverRegistroPara(i);
    QString chave = ChaveDe(i);
    int qtd = Quantidade();
    if (OnCardClickXY) {
        bool tratado = false;
        OnCardClickXY(this, i, x, yConteudo, tratado);
        if (tratado) return;
        // The handler may have rebuilt the list. If the card is gone the click ends here; if it
        // has moved, focus and record follow it, and the count is taken anew for the later checks.
        const int novo = Relocalizar(i, chave, qtd);
        if (novo < 0) return;
        if (novo != i) {
            i = novo;
            FIndiceFoco = i;
            MoverRegistroPara(i);
            qtd = Quantidade();
        }
    }
    // From content to view coordinates: at scroll position 400, a content y of 520 is 120 in the
    // view.
    const QPoint cliente(x, yConteudo - PosicaoRolagem());
    if (ModeloTemControles()) PosicionarPainel();
    // A click that belongs to a control does not toggle the card and raises no OnCardClick. In
    // single mode it still selects the card, so that the control acts on the selected one.
    if (ControleClicavelEm(i, cliente)) {
        if (FSelecao == msUnica) Marcar(i, true);
    } else {
        AlternarMarca(i);
        // AlternarMarca can run OnPodeMarcar and OnSelecaoMudou, so the index is checked again
        // before it is given to another handler. The same is done before the frame is told.
        i = Relocalizar(i, chave, qtd);
        if (i < 0) return;
        if (OnCardClick) OnCardClick(this, i);
    }
    if (IQuadroDeListasC* q = QuadroDeListas()) {
        i = Relocalizar(i, chave, qtd);
        if (i < 0) return;
        q->CardClicado(this, i);
    }
    if (ModeloTemControles()) {
        // The handlers above may have moved the panel or the list. The panel is placed again, and
        // the click is replayed just when the template really stands on this card and covers the
        // point.
        PosicionarPainel();
        if (!FSemReplay && FModelo->isVisible() && FIndicePainel == i && FModelo->geometry().contains(cliente)) ClicarNoModelo(cliente);
    }
    update();
}

void TListaCardsC::DuploCliqueNoConteudo()
{
    if (FIndiceFoco < 0) return;
    if (OnCardDuploClique) OnCardDuploClique(this, FIndiceFoco);
    // Checked again because the handler just called may have shortened the list or cleared the
    // focus.
    if (FIndiceFoco >= 0 && FIndiceFoco < Quantidade())
        if (IQuadroDeListasC* q = QuadroDeListas()) q->CardDuploClique(this, FIndiceFoco);
}

void TListaCardsC::MoverNoConteudo(Qt::MouseButtons, int x, int yConteudo)
{
    const int i = IndiceEmPonto(x, yConteudo);
    // Repaints when the mouse enters another card or leaves them all, not on each move.
    if (i != FIndiceSobMouse) {
        FIndiceSobMouse = i;
        update();
    }
    AtualizarHoverImagem(x, yConteudo);
}

void TListaCardsC::MouseSaiu()
{
    // The flag absorbs one leave event: the hover marks survive that one, and the next leave
    // clears them.
    if (FHoverDoPainel) {
        FHoverDoPainel = false;
        return;
    }
    if (FIndiceSobMouse >= 0 || FSobreImagem) {
        FIndiceSobMouse = -1;
        FSobreImagem = false;
        update();
    }
}

// ---- keys and wheel --------------------------------------------------------

void TListaCardsC::TeclaNoConteudo(int& tecla, Qt::KeyboardModifiers)
{
    // Setting tecla to 0 reports the key as used. Other keys, and arrows that cannot move the
    // focus any further, keep their value for the caller.
    const int n = Quantidade();
    if (n == 0) return;
    const int colunas = Colunas();
    int alvo;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter and Space are used up even when the focused card is disabled or there is no focus.
        if (FIndiceFoco >= 0 && FIndiceFoco < n && DadosDe(FIndiceFoco, false).Habilitado) {
            MoverRegistroPara(FIndiceFoco);
            AlternarMarca(FIndiceFoco);
        }
        tecla = 0;
        return;
    case Qt::Key_End:
        alvo = n - 1;
        break;
    case Qt::Key_Home:
        alvo = 0;
        break;
    case Qt::Key_Left:
        alvo = FIndiceFoco - 1;
        break;
    case Qt::Key_Right:
        alvo = FIndiceFoco + 1;
        break;
    case Qt::Key_Up:
        alvo = FIndiceFoco - colunas;
        break;
    case Qt::Key_Down:
        alvo = FIndiceFoco + colunas;
        break;
    default:
        return;
    }
    // With 10 cards in 4 columns, Down from index 8 aims at 12 and lands on 9. Without focus the
    // index is -1, so Left, Right and Up land on card 0.
    alvo = std::clamp(alvo, 0, n - 1);
    if (alvo == FIndiceFoco) return;
    FIndiceFoco = alvo;
    // The keyboard can put the focus on a disabled card, but neither the record nor the mark
    // follows it there.
    if (DadosDe(alvo, false).Habilitado) {
        MoverRegistroPara(alvo);
        // Without a dataset no record moves, so the change of current card has to be announced
        // from here.
        if (!DataSet()) AvisarCorrenteMudou();
        if (FSelecao == msUnica) Marcar(alvo, true);
    }
    GarantirVisivel(alvo);
    PosicionarPainel();
    update();
    tecla = 0;
}

void TListaCardsC::keyPressEvent(QKeyEvent* e)
{
    const QString texto = e->text();
    // A framed edit takes no focus itself: its inner line edit is the target.
    QWidget* busca = FBuscaAoDigitar;
    QWidget* entrada = busca;
    if (busca && busca->focusPolicy() == Qt::NoFocus)
        if (QLineEdit* interna = busca->findChild<QLineEdit*>()) entrada = interna;
    // One character above the space starts a search. Space, Enter and Escape therefore keep their
    // meaning in the list, and nothing is diverted while the search box or its inner edit is
    // disabled.
    if (busca && texto.size() == 1 && texto.at(0) > QLatin1Char(' ') &&
        entrada->focusPolicy() != Qt::NoFocus && busca->isEnabled() && entrada->isEnabled()) {
        QWidget* alvo = QApplication::focusWidget();
        // A widget inside the search box that already has the focus keeps it; otherwise the inner
        // line edit is preferred to the frame around it.
        if (!(alvo == busca || (alvo && busca->isAncestorOf(alvo)))) {
            alvo = busca->findChild<QLineEdit*>();
            if (!alvo) alvo = busca;
        }
        alvo->setFocus(Qt::OtherFocusReason);
        // The key is sent again as a copy so that the first character is typed too; moving the
        // focus alone would just help the keys that follow.
        QKeyEvent copia(QEvent::KeyPress, e->key(), e->modifiers(), texto);
        QCoreApplication::sendEvent(alvo, &copia);
        e->accept();
        return;
    }
    TListaDeCardsAncestralC::keyPressEvent(e);
}

bool TListaCardsC::RolarRoda(int delta)
{
    // The wheel is offered first to the frame while Shift is held, then to a control under the
    // mouse, and last to the list's own scrolling. Each gets its turn when the one before did not
    // use the movement.
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier))
        if (IQuadroDeListasC* q = QuadroDeListas(); q && q->RolarQuadro(delta)) return true;
    if (ModeloTemControles()) {
        const QPoint pt = mapFromGlobal(PosicaoDoCursor());
        const int i = IndiceEmPonto(pt.x(), pt.y() + PosicaoRolagem());
        if (i >= 0) {
            const QPoint noCard = PontoNoCard(i, pt.x(), pt.y() + PosicaoRolagem());
            const QString chave = ChaveDe(i);
            const QObjectList filhos = FModelo->children();
            // Qt keeps children in stacking order with the topmost last, so the reverse walk meets
            // the control on top first. The point is relative to the card, so this works on cards
            // where the template is not standing; index and key tell the control which card is
            // meant.
            for (auto it = filhos.crbegin(); it != filhos.crend(); ++it) {
                auto* w = qobject_cast<QWidget*>(*it);
                if (!w || !VisivelProprio(w) || !w->geometry().contains(noCard)) continue;
                if (auto* r = dynamic_cast<IRodaNoCardC*>(w); r && r->RodaNoCard(i, chave, delta)) return true;
            }
        }
    }
    return TListaDeCardsAncestralC::RolarRoda(delta);
}

// ---- current-changed notice and posted events --------------------------------

void TListaCardsC::AvisarCorrenteMudou()
{
    // Several changes before the event loop runs again end in a single event, because the pending
    // flag blocks further posts. No notice is asked for while this list is being painted or
    // destroyed.
    if (!OnCorrenteMudou || FDestruindo || ListaEmPintura == this || FAvisoCorrentePendente) return;
    FAvisoCorrentePendente = true;
    QCoreApplication::postEvent(this, new QEvent(EventoCorrenteMudou));
}

void TListaCardsC::AnunciarCorrente()
{
    if (FDestruindo) return;
    const int i = DataSet() ? IndiceCorrente() : FIndiceFoco;
    const QString chave = ChaveDe(i);
    // Both values are compared: after a reload index 0 can hold another record, and a record can
    // keep its key while its index changes.
    if (i == FUltimoIndiceAvisado && chave == FUltimaChaveAvisada) return;
    // Remembered before the handler runs, so an announcement made from inside it for the same card
    // is not repeated.
    FUltimoIndiceAvisado = i;
    FUltimaChaveAvisada = chave;
    if (OnCorrenteMudou) OnCorrenteMudou(this, i);
}

// Delivers a waiting notice immediately. The posted event is removed first, and the flag is
// cleared before the handler runs so that a change made there can post a new one.
void TListaCardsC::EntregarAvisoCorrente()
{
    if (!FAvisoCorrentePendente) return;
    QCoreApplication::removePostedEvents(this, EventoCorrenteMudou);
    FAvisoCorrentePendente = false;
    AnunciarCorrente();
}

QString TListaCardsC::DicaEm(const QPoint& p) const
{
    const int yConteudo = p.y() + PosicaoRolagem();
    const int i = IndiceEmPonto(p.x(), yConteudo);
    if (i < 0 || i >= Quantidade()) return {};
    if (OnDicaCard) {
        const QString d = OnDicaCard(const_cast<TListaCardsC*>(this), i, p.x(), yConteudo);
        if (!d.isEmpty()) return d;
    }
    // A replica shows the template's elements where the template has them.
    if (!FModelo) return {};
    const QRect card = RetanguloDe(i);
    // The template's layout says where things are on the card just when both have the same size;
    // otherwise the point could fall on the wrong element.
    if (FModelo->size() != card.size()) return {};
    QWidget* w = FModelo->childAt(PontoNoCard(i, p.x(), yConteudo));
    // Climbs from the innermost widget, so a control's own hint wins over that of its container.
    // The template's own hint is not used.
    for (; w && w != FModelo; w = w->parentWidget())
        if (!w->toolTip().isEmpty()) return w->toolTip();
    return {};
}

bool TListaCardsC::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* h = static_cast<QHelpEvent*>(e);
        const QString dica = DicaEm(h->pos());
        if (!dica.isEmpty()) {
            QToolTip::showText(h->globalPos(), dica, this);
            return true;
        }
        // With a handler installed, a missing hint hides the old one and ends the event here, so
        // the base class does not get to show its own.
        if (OnDicaCard) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
    }
    if (e->type() == EventoCorrenteMudou) {
        FAvisoCorrentePendente = false;
        AnunciarCorrente();
        return true;
    }
    if (e->type() == EventoPedirImagens) {
        FImagensPostado = false;
        if (FDestruindo || !FImagens) return true;
        // The pending keys are copied and cleared before Garantir runs, so keys added meanwhile
        // wait for the next round and are not wiped.
        const QStringList chaves = FImagensPendentes;
        FImagensPendentes.clear();
        if (FImagens->Garantir(chaves, LadoMiniatura())) update();
        return true;
    }
    if (e->type() == EventoMostrarModelo) {
        FMostrarPostado = false;
        if (!FDestruindo) {
            const int corrente = DataSet() ? IndiceCorrente() : FIndiceFoco;
            // The panel is placed again just when it is hidden or stands on a card other than the
            // current one.
            if (!FModelo->isVisible() || FIndicePainel != corrente) PosicionarPainel();
        }
        return true;
    }
    return TListaDeCardsAncestralC::event(e);
}

// ---- reorder answers -------------------------------------------------------

bool TListaCardsC::TemPegador(int indice) const
{
    if (!ReordenarPorArraste) return false;
    bool pode = true;
    if (OnTemPegador) OnTemPegador(const_cast<TListaCardsC*>(this), indice, pode);
    return pode;
}

TPegadorC* TListaCardsC::PegadorDoModelo() const { return FModelo ? FModelo->findChild<TPegadorC*>() : nullptr; }

// A handle in the template defines the zone, shifted to the card: at (4, 6) in the template and
// with the card at (10, 200), it starts at (14, 206). A hidden handle gives an empty rectangle,
// which contains no point and so prevents dragging. Without a handle, a strip at the card's left
// edge serves.
QRect TListaCardsC::ZonaDoPegador(int indice) const
{
    const QRect card = RetanguloDe(indice);
    if (TPegadorC* g = PegadorDoModelo()) {
        if (!VisivelProprio(g)) return QRect();
        return g->geometry().translated(card.topLeft());
    }
    return QRect(card.left(), card.top(), S(38), card.height());
}

bool TListaCardsC::PodeArrastarItem(int x, int yConteudo, int& indice)
{
    // The index stays -1 on each refusal, so the caller does not see a value from an earlier
    // question.
    indice = -1;
    if (!ReordenarPorArraste) return false;
    const int i = IndiceEmPonto(x, yConteudo);
    if (i < 0 || !TemPegador(i) || !ZonaDoPegador(i).contains(x, yConteudo)) return false;
    indice = i;
    return true;
}

// Moves no item or record by itself; the new order is left to the handler.
void TListaCardsC::ItemMovido(int de, int para)
{
    if (OnReordenar) OnReordenar(this, de, para);
}

void TListaCardsC::SoltouSemArrastar(Qt::MouseButton botao, Qt::KeyboardModifiers mods, int x, int yConteudo)
{
    CliqueNoConteudo(botao, mods, x, yConteudo);
}

// ---- drag handle -----------------------------------------------------------

TPegadorC::TPegadorC(QWidget* parent) : TControleGraficoC(parent)
{
    resize(22, 26);
    setCursor(Qt::SizeAllCursor);
    // Just three strokes are painted, so the widget must not promise Qt an opaque surface; the
    // card has to show between them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPegadorC::setCorTraco(TColor v)
{
    if (v == FCorTraco) return;
    FCorTraco = v;
    update();
}

void TPegadorC::Pintar(QPainter& p)
{
    bool habilitado = true;
    for (const QWidget* w = this; w; w = w->parentWidget()) habilitado = habilitado && w->isEnabled();
    const TColor cor = FMouseSobre && habilitado ? Paleta.Acento : (FCorTraco == clDefault ? Paleta.BordaForte : FCorTraco);
    // At the initial 22 by 26 the strokes are 14 long and start at x 4, at heights 8, 13 and 18. A
    // narrower handle shortens them to leave a margin of 2 on each side.
    const int comprimento = std::min(width() - 4, 14);
    const int x = (width() - comprimento) / 2;
    for (int dy : {-5, 0, 5}) DesenharLinhaHorizontal(p, x, x + comprimento, height() / 2 + dy, cor, 2);
}

void TPegadorC::enterEvent(QEnterEvent* e)
{
    TControleGraficoC::enterEvent(e);
    FMouseSobre = true;
    update();
}

void TPegadorC::leaveEvent(QEvent* e)
{
    TControleGraficoC::leaveEvent(e);
    FMouseSobre = false;
    update();
}

// Climbs to the nearest card panel and takes its list. Outside a panel the result is null, and the
// handle then treats a press like any other graphic control.
TListaCardsC* TPegadorC::ListaDona() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* painel = qobject_cast<TPainelCardC*>(p)) return painel->FLista;
    return nullptr;
}

void TPegadorC::mousePressEvent(QMouseEvent* e)
{
    TListaCardsC* l = ListaDona();
    if (!l || e->button() != Qt::LeftButton) {
        TControleGraficoC::mousePressEvent(e);
        return;
    }
    // The list receives the press as its own and follows the mouse from here.
    const QPointF local = l->mapFromGlobal(e->globalPosition());
    // The copy carries the position in the list's coordinates, since the list looks up the card
    // and the handle zone from it.
    QMouseEvent copia(QEvent::MouseButtonPress, local, e->globalPosition(), e->button(), e->buttons(), e->modifiers());
    l->mousePressEvent(&copia);
    // The press began on the handle, so without the grab Qt would go on sending the moves and the
    // release here and the list could not follow the drag.
    l->grabMouse();
    e->accept();
}

void TPegadorC::mouseMoveEvent(QMouseEvent* e) { TControleGraficoC::mouseMoveEvent(e); }

void TPegadorC::mouseReleaseEvent(QMouseEvent* e) { TControleGraficoC::mouseReleaseEvent(e); }

} // namespace mesalto::controles
