/*
 * Implements a tab strip that shows one page widget per tab, scrolls when the tabs do not fit and
 * paints itself in four styles. The tabs live in a collection that owns them; a change to a tab
 * goes through the collection to the strip's ColecaoMudou, which drops the cached widths, settles
 * which tab is active and updates the pages. User input ends in Ativar, which asks the handlers
 * before it switches. Painting and mouse hits share the same lazily computed widths and scroll
 * offset, so what is drawn and what is clicked agree.
 */
#include "controles/cards/abas.h"
#include "plataforma/nucleo/frase_operador.h"

#include "controles/cards/card_contexto.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/sombra.h"
#include "controles/foundation/texto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <stdexcept>

namespace mesalto::controles {

namespace {
// Inside TAbasC the two-argument member Escalar hides the free function of that name, so the code
// there reaches it through this short wrapper.
int Esc(int v) { return controles::Escalar(v); }
// clDefault stands for "not set": the colour falls back to the given default, usually one from the
// palette.
TColor Ou(TColor c, TColor padrao) { return c == clDefault ? padrao : c; }

// A widget counts as inside itself. A null on either side gives false, so callers pass a missing
// page or missing focus without checking.
bool Contem(const QWidget* externo, const QWidget* w)
{
    return externo && w && (externo == w || externo->isAncestorOf(w));
}

// Focus on the first control of the page that takes Tab focus.
void FocarPrimeiro(QWidget* pagina)
{
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page and skips widgets outside it. When nothing qualifies the focus stays where it was,
    // which the caller has to check for itself.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(pagina->window()) &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
} // namespace

// ---- item ---------------------------------------------------------------------------

void TAbaItemC::Changed()
{
    // An item without a collection just keeps its values and tells nobody.
    if (FColecao) FColecao->Update();
}

int TAbaItemC::Index() const { return FColecao ? FColecao->IndexOf(this) : -1; }

// Generates setters that store and notify on a real change only; setting the same caption or badge
// again costs no layout and no repaint.
#define MESALTO_ABA_SETTER(Nome, Tipo, Campo)                                                                \
    void TAbaItemC::set##Nome(Tipo v)                                                                        \
    {                                                                                                        \
        if (Campo == v) return;                                                                              \
        Campo = v;                                                                                           \
        Changed();                                                                                           \
    }
MESALTO_ABA_SETTER(Texto, const QString&, FTexto)
MESALTO_ABA_SETTER(Icone, TIconeC, FIcone)
MESALTO_ABA_SETTER(Badge, const QString&, FBadge)
MESALTO_ABA_SETTER(CorBadge, TColor, FCorBadge)
MESALTO_ABA_SETTER(Cor, TColor, FCor)
MESALTO_ABA_SETTER(Habilitada, bool, FHabilitada)
#undef MESALTO_ABA_SETTER

void TAbaItemC::setVisivel(bool v)
{
    if (FVisivel == v) return;
    FVisivel = v;
    // FVisivel is already false here, so the strip's search for a neighbour skips this tab. The
    // strip only picks the new active tab; the Changed below makes it show that tab's page.
    if (!v && FColecao && FColecao->Dono()) FColecao->Dono()->AtivaFicouInvisivel(this);
    Changed();
}

void TAbaItemC::setPagina(QWidget* p)
{
    if (FPagina == p) return;
    TAbasC* faixa = FColecao ? FColecao->Dono() : nullptr;
    // A page that is the strip or contains it would take the strip along when hidden. The check
    // comes before the assignment, so a refused page leaves the old one in place.
    if (faixa && p && faixa->PaginaProtegida(p))
        throw erros::ErroOperadorComo<std::logic_error>("A pagina da aba \"{texto}\" nao pode ser a propria faixa nem um conteiner dela ({objectname}).", {{"texto", FTexto}, {"objectname", p->objectName()}});
    FPagina = p;
    Changed();
}

void TAbaItemC::Assign(const TAbaItemC& o)
{
    // The plain fields are copied directly to avoid a notification for each. The page goes through
    // its setter for the container check, so an exception can come after the other fields were
    // copied. Both items then point to the same page widget; it is not cloned.
    FTexto = o.FTexto;
    FIcone = o.FIcone;
    FBadge = o.FBadge;
    FCorBadge = o.FCorBadge;
    FCor = o.FCor;
    FHabilitada = o.FHabilitada;
    FVisivel = o.FVisivel;
    Tag = o.Tag;
    setPagina(o.FPagina);
    Changed();
}

// ---- collection ---------------------------------------------------------------------

TAbaItemC* TAbasColecaoC::Items(int i) const
{
    // An index out of range gives null, and callers rely on this: Items(-1) is how the strip gets
    // "no active tab".
    return i >= 0 && i < Count() ? FItens[size_t(i)].get() : nullptr;
}

TAbaItemC* TAbasColecaoC::Add()
{
    // The collection owns the item through a unique_ptr, so the returned pointer stays valid when
    // the vector grows or Move reorders it, until the tab is deleted.
    FItens.push_back(std::make_unique<TAbaItemC>(this));
    Update();
    return FItens.back().get();
}

TAbaItemC* TAbasColecaoC::Acrescentar(const QString& texto, QWidget* pagina)
{
    // Updates are held so that the strip hears once about a finished tab, not about an empty one
    // first. If the page is refused, the new item is still the last and pop_back removes exactly
    // that one; EndUpdate runs on both paths to keep the counter balanced.
    BeginUpdate();
    TAbaItemC* item = nullptr;
    try {
        item = Add();
        item->setTexto(texto);
        item->setPagina(pagina);
    } catch (...) {
        if (item) FItens.pop_back();
        EndUpdate();
        throw;
    }
    EndUpdate();
    return item;
}

void TAbasColecaoC::Delete(int i)
{
    if (i < 0 || i >= Count()) return;
    // The item leaves the vector but stays alive until the strip has dropped its pointer to it,
    // and is destroyed before Update. The strip's index is untouched, so the neighbour takes over:
    // with tabs 0 to 3 visible and 1 active, deleting 1 activates the former 2; with 3 active,
    // deleting 3 activates 2.
    std::unique_ptr<TAbaItemC> item = std::move(FItens[size_t(i)]);
    FItens.erase(FItens.begin() + i);
    if (FDono) FDono->AtivaSaiu(item.get());
    item.reset();
    Update();
}

void TAbasColecaoC::Clear()
{
    if (FItens.empty()) return;
    // Null means that whichever tab is active goes away; the strip must forget it before the items
    // are destroyed.
    if (FDono) FDono->AtivaSaiu(nullptr);
    FItens.clear();
    Update();
}

void TAbasColecaoC::Move(int de, int para)
{
    if (de < 0 || de >= Count() || para < 0 || para >= Count() || de == para) return;
    // `para` is the final position, counted after the removal: in A, B, C, D, Move(0, 2) gives B,
    // C, A, D. The active tab is followed by its pointer, so it stays active at its new index.
    auto item = std::move(FItens[size_t(de)]);
    FItens.erase(FItens.begin() + de);
    FItens.insert(FItens.begin() + para, std::move(item));
    Update();
}

int TAbasColecaoC::IndexOf(const TAbaItemC* item) const
{
    // Compares addresses without reading the item, so it can also be asked about a pointer whose
    // tab may already be gone.
    for (int i = 0; i < Count(); ++i)
        if (FItens[size_t(i)].get() == item) return i;
    return -1;
}

void TAbasColecaoC::Assign(const TAbasColecaoC& outra)
{
    // Assigning a collection to itself would clear the source before copying it.
    if (&outra == this) return;
    // The strip sees the old and the new set but no state in between. Its index survives Clear, so
    // the tab at the same position, or the nearest visible one, becomes active. After an exception
    // the tabs copied so far remain.
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < outra.Count(); ++i) Add()->Assign(*outra.Items(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TAbasColecaoC::EndUpdate()
{
    // Calls nest: the outermost EndUpdate notifies, and one without a matching BeginUpdate does
    // nothing.
    if (FAtualizando > 0 && --FAtualizando == 0) Update();
}

void TAbasColecaoC::Update()
{
    if (FAtualizando == 0 && FDono) FDono->ColecaoMudou();
}

// ---- layout rules -------------------------------------------------------------------

QVector<int> LargurasDasAbas(const QVector<int>& naturais, const QVector<bool>& visiveis, bool distribuir,
                             int larguraCliente)
{
    // Invisible tabs keep width 0, which the rest of the strip reads as "not there". Tabs beyond
    // the end of `visiveis` count as visible.
    QVector<int> l(naturais.size(), 0);
    int k = 0, soma = 0;
    for (int i = 0; i < naturais.size(); ++i) {
        if (i < visiveis.size() && !visiveis[i]) continue;
        l[i] = naturais[i];
        ++k;
        soma += naturais[i];
    }
    // Shares the client width equally when the natural widths fit, giving the leftover pixels one
    // by one from the left: 400 for three tabs is 133 with 1 over, so 134, 133, 133. When they do
    // not fit, the natural widths stay and the strip scrolls.
    if (distribuir && k > 0 && larguraCliente >= soma) {
        const int base = larguraCliente / k;
        int sobra = larguraCliente % k;
        for (int i = 0; i < l.size(); ++i) {
            if (i < visiveis.size() && !visiveis[i]) continue;
            l[i] = base + (sobra > 0 ? 1 : 0);
            if (sobra > 0) --sobra;
        }
    }
    return l;
}

// ---- strip --------------------------------------------------------------------------

TAbasC::TAbasC(QWidget* parent) : TControleJanelaC(parent), FAbas(std::make_unique<TAbasColecaoC>(this))
{
    resize(400, 40);
    // Qt does not clear the background of an opaque widget, so Pintar has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Hover needs move events with no button down. The base class's hover repaint is switched off
    // because mouseMoveEvent repaints when the tab or arrow under the pointer changes.
    setMouseTracking(true);
    setRepintarNoHover(false);
    FFonteAba.Padrao(Paleta.Fonte, Paleta.TamanhoTexto, false, false, clWindowText);
}

TAbasC::~TAbasC()
{
    // From here on ColecaoMudou, MostrarPaginaAtiva and AtivaFicouInvisivel return at once, so
    // taking the strip down shows no page and moves no focus.
    FDestruindo = true;
    if (FJanelaFiltrada) FJanelaFiltrada->removeEventFilter(this);
    OnPodeMudar = nullptr;
    OnAntesDeMudar = nullptr;
    OnMudou = nullptr;
    // The items must not call back into a half-destroyed strip.
    FAbas->FDono = nullptr;
}

// Marks the widths as stale; the next CalcularLayout measures them again, so several changes in a
// row cost one measurement.
void TAbasC::Invalidar() { FLayoutValido = false; }

void TAbasC::setEstilo(TEstiloAbasC e) { Trocar(FEstilo, e, true); }
void TAbasC::setDistribuir(bool d) { Trocar(FDistribuir, d, true); }
void TAbasC::setLarguraMinimaAba(int l) { Trocar(FLarguraMinimaAba, std::max(0, l), true); }
void TAbasC::setRecuo(int r) { Trocar(FRecuo, std::max(0, r), true); }
// Zero or less becomes 1, so the active underline keeps some thickness.
void TAbasC::setEspessuraBarra(int e) { Trocar(FEspessuraBarra, e <= 0 ? 1 : e, false); }
// A negative radius is kept as it is: it means "use the palette's field radius" when painting.
void TAbasC::setRaioCanto(int r) { Trocar(FRaioCanto, r, false); }
void TAbasC::setCorAtiva(TColor c) { Trocar(FCorAtiva, c, false); }
void TAbasC::setCorTexto(TColor c) { Trocar(FCorTexto, c, false); }
void TAbasC::setCorTextoInativa(TColor c) { Trocar(FCorTextoInativa, c, false); }
void TAbasC::setCorFundo(TColor c) { Trocar(FCorFundo, c, false); }
void TAbasC::setCorBorda(TColor c) { Trocar(FCorBorda, c, false); }
void TAbasC::setCorBadge(TColor c) { Trocar(FCorBadge, c, false); }
void TAbasC::setCorFundoAtiva(TColor c) { Trocar(FCorFundoAtiva, c, false); }
void TAbasC::setMostrarFoco(bool m) { Trocar(FMostrarFoco, m, false); }

void TAbasC::FonteMudou()
{
    Invalidar();
    update();
}

// Selection by program: unlike Ativar it calls no handler and accepts a disabled or invisible tab.
// Passing -1 selects nothing, and FNenhumaEscolhida remembers this so that later collection
// changes do not pick a tab.
void TAbasC::setIndiceAtivo(int i)
{
    // The same index is no change only if it still means the same tab; after a reorder under
    // BeginUpdate it may point to another one.
    if (i == FIndiceAtivo && (i < 0 || FAbaAtiva == FAbas->Items(i))) return;
    if (FAbas->Count() == 0 || i < -1 || i >= FAbas->Count()) return;
    FIndiceAtivo = i;
    FNenhumaEscolhida = i == -1;
    FAbaAtiva = FAbas->Items(i);
    MostrarPaginaAtiva();
    if (i >= 0) GarantirAbaVisivel(i);
    update();
}

bool TAbasC::PaginaProtegida(const QWidget* pagina) const { return Contem(pagina, this); }

int TAbasC::VisivelMaisProxima(int i) const
{
    // Looks from i to the right first, then to the left: if tab 2 of 0 to 3 is hidden, 3 takes
    // over, or 1 when 3 is hidden too. Disabled tabs count here, since only visibility matters; -1
    // means none is visible.
    for (int k = std::max(i, 0); k < FAbas->Count(); ++k)
        if (FAbas->Items(k)->Visivel()) return k;
    for (int k = std::min(i, FAbas->Count()) - 1; k >= 0; --k)
        if (FAbas->Items(k)->Visivel()) return k;
    return -1;
}

int TAbasC::PrimeiraAtivavel(int de, int passo) const
{
    // A start outside the range skips the loop and gives -1, so callers may pass the active index
    // plus or minus one unchecked.
    for (int k = de; k >= 0 && k < FAbas->Count(); k += passo) {
        const TAbaItemC* a = FAbas->Items(k);
        if (a->Habilitada() && a->Visivel()) return k;
    }
    return -1;
}

void TAbasC::AtivaSaiu(const TAbaItemC* item)
{
    // Forgets the tab but leaves FIndiceAtivo alone; ColecaoMudou starts its search for a
    // successor from that index.
    if (!item || item == FAbaAtiva) FAbaAtiva = nullptr;
}

void TAbasC::AtivaFicouInvisivel(const TAbaItemC* item)
{
    if (FDestruindo || item != FAbaAtiva) return;
    // Moves the selection without touching pages, which follow in ColecaoMudou. If no tab is
    // visible the result is -1 and null, but FNenhumaEscolhida stays false, so the next tab that
    // becomes visible is selected.
    const int i = VisivelMaisProxima(item->Index());
    FIndiceAtivo = i;
    FAbaAtiva = FAbas->Items(i);
}

void TAbasC::ColecaoMudou()
{
    if (FDestruindo) return;
    Invalidar();
    const int n = FAbas->Count();
    if (n > 0) {
        // The active tab is tied to its pointer, not its index: insertions, removals and moves
        // around it just correct the number. Without a surviving tab, a deliberate "none" is
        // respected; otherwise the nearest visible tab to the old index takes over.
        if (FAbaAtiva && FAbas->IndexOf(FAbaAtiva) >= 0) {
            FIndiceAtivo = FAbas->IndexOf(FAbaAtiva);
        } else if (FNenhumaEscolhida) {
            FIndiceAtivo = -1;
            FAbaAtiva = nullptr;
        } else {
            FIndiceAtivo = VisivelMaisProxima(std::clamp(FIndiceAtivo, 0, n - 1));
            FAbaAtiva = FAbas->Items(FIndiceAtivo);
        }
    } else {
        // An empty strip returns to its starting state, so the first visible tab added afterwards
        // becomes active by itself.
        FIndiceAtivo = 0;
        FAbaAtiva = nullptr;
        FNenhumaEscolhida = false;
    }
    QWidget* pagina = FAbaAtiva ? FAbaAtiva->Pagina() : nullptr;
    // The right page is already up, so a new caption or badge must not raise it again or move the
    // focus. Other tabs' pages are still hidden, because one may have just been attached while
    // visible.
    if (pagina && pagina == FPaginaMostrada) {
        for (int k = 0; k < n; ++k) {
            QWidget* outra = FAbas->Items(k)->Pagina();
            if (outra && outra != pagina && !PaginaProtegida(outra)) outra->hide();
        }
    } else {
        MostrarPaginaAtiva();
    }
    update();
}

void TAbasC::MostrarPaginaAtiva()
{
    if (FDestruindo) return;
    QWidget* pagina = FAbaAtiva ? FAbaAtiva->Pagina() : nullptr;
    QWidget* antiga = FPaginaMostrada;
    // The new page is shown before the old one is hidden. In the opposite order Qt would move the
    // focus out of the vanishing page to some other control of the window.
    if (pagina) {
        pagina->show();
        pagina->raise();
    }
    QWidget* janela = window();
    QWidget* ativo = janela ? janela->focusWidget() : nullptr;
    // Focus moves only if it was inside the page being left; a user typing elsewhere in the window
    // is not disturbed. Asking the window for its focus widget works even while the window is
    // inactive.
    if (antiga && antiga != pagina && Contem(antiga, ativo)) {
        bool feito = false;
        // Tries the page's first control that takes Tab, then the page itself, then the strip.
        // FocarPrimeiro reports nothing, so success is read from where the focus ended up.
        if (pagina && pagina->isEnabled()) {
            FocarPrimeiro(pagina);
            if (Contem(pagina, janela->focusWidget())) {
                feito = true;
            } else if (pagina->focusPolicy() & Qt::TabFocus) {
                pagina->setFocus(Qt::TabFocusReason);
                feito = true;
            }
        }
        if (!feito && isEnabled() && (focusPolicy() & Qt::TabFocus)) setFocus(Qt::OtherFocusReason);
    }
    for (int k = 0; k < FAbas->Count(); ++k) {
        QWidget* outra = FAbas->Items(k)->Pagina();
        if (outra && outra != pagina && !PaginaProtegida(outra)) outra->hide();
    }
    // The old page may no longer belong to any tab, after a deletion or a page change, and the
    // loop above would miss it.
    if (antiga && antiga != pagina && !PaginaProtegida(antiga)) antiga->hide();
    FPaginaMostrada = pagina;
}

bool TAbasC::Ativar(int i)
{
    // FMudando rejects a nested call from OnPodeMudar or OnAntesDeMudar. The active tab itself
    // also gives false, so true means that the selection really changed.
    if (i < 0 || i >= FAbas->Count() || FMudando || i == FIndiceAtivo) return false;
    TAbaItemC* alvo = FAbas->Items(i);
    if (!alvo->Habilitada() || !alvo->Visivel()) return false;
    TAbaItemC* atual = FAbaAtiva;
    bool permitir = true;
    FMudando = true;
    try {
        if (OnPodeMudar) OnPodeMudar(this, i, permitir);
        if (permitir && OnAntesDeMudar) OnAntesDeMudar(this);
    } catch (...) {
        // Left set, the flag would make every later Ativar return false.
        FMudando = false;
        throw;
    }
    FMudando = false;
    // The handlers may have changed the strip themselves. If the active tab is no longer the one
    // they were asked about, this request is dropped.
    if (!permitir || FAbaAtiva != atual) return false;
    // A handler may also have moved, hidden, disabled or deleted the target, so its index is
    // looked up again. IndexOf comes first because it does not read the item, which may be gone.
    const int novo = FAbas->IndexOf(alvo);
    if (novo < 0 || !alvo->Habilitada() || !alvo->Visivel()) return false;
    FIndiceAtivo = novo;
    FAbaAtiva = alvo;
    FNenhumaEscolhida = false;
    MostrarPaginaAtiva();
    GarantirAbaVisivel(novo);
    update();
    // Called last, with index, page and focus already settled and FMudando clear, so the handler
    // may call Ativar again.
    if (OnMudou) OnMudou(this);
    return true;
}

void TAbasC::Proxima()
{
    // Does not wrap, unlike Ctrl+Tab. With nothing selected the index is -1 and the search starts
    // at tab 0.
    const int k = PrimeiraAtivavel(FIndiceAtivo + 1, 1);
    if (k >= 0) Ativar(k);
}

void TAbasC::Anterior()
{
    if (FIndiceAtivo <= 0) return;
    const int k = PrimeiraAtivavel(FIndiceAtivo - 1, -1);
    if (k >= 0) Ativar(k);
}

// ---- geometry -----------------------------------------------------------------------

int TAbasC::LarguraNaturalDaAba(int i) const
{
    const TAbaItemC* a = FAbas->Items(i);
    if (!a) return 0;
    // Measured in bold although only the active tab is drawn bold, so the tabs do not shift when
    // the selection changes.
    QFont negrito = FFonteAba.fonte();
    negrito.setBold(true);
    // With a scale factor of 1, a caption of 60, FRecuo of 12 and a badge text of 10 give 60 + 24
    // + 10 + 8 + 12 = 114: gap before the badge 8, padding inside it 12. PintarAba uses the same
    // gaps, so the two must change together.
    int w = LarguraDoTexto(negrito, a->Texto()) + 2 * std::max(FRecuo, Esc(4));
    if (a->Icone() != icNenhum) w += LadoDoIcone(1) + Esc(6);
    if (!a->Badge().isEmpty()) w += LarguraDoTexto(FFonteAba.fonte(), a->Badge()) + Esc(8) + Esc(12);
    return std::max(w, FLarguraMinimaAba);
}

void TAbasC::CalcularLayout() const
{
    if (FLayoutValido) return;
    // LarguraNaturalDaAba calls Esc without opening a factor scope of its own, and the layout is
    // also needed outside painting, so the window's factor is set here.
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    QVector<int> naturais;
    QVector<bool> visiveis;
    for (int i = 0; i < FAbas->Count(); ++i) {
        const bool v = FAbas->Items(i)->Visivel();
        visiveis.push_back(v);
        naturais.push_back(v ? LarguraNaturalDaAba(i) : 0);
    }
    FLarguras = LargurasDasAbas(naturais, visiveis, FDistribuir, width());
    FLayoutValido = true;
}

int TAbasC::LarguraTotal() const
{
    CalcularLayout();
    int s = 0;
    for (int l : FLarguras) s += l;
    return s;
}

// Compares with the full width, not with the area between the arrows; otherwise the room the
// arrows take could itself cause the overflow.
bool TAbasC::TemOverflow() const { return width() < LarguraTotal(); }

QRect TAbasC::AreaDasAbas() const
{
    QRect r = rect();
    if (TemOverflow()) {
        EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
        // Each side gives up the arrow and a gap. At factor 1, a strip of 400 with 500 of tabs
        // keeps 400 - 2 * 32 = 336, so it can scroll by at most 164.
        const int corte = Esc(28) + Esc(4);
        r.adjust(corte, 0, -corte, 0);
    }
    return r;
}

int TAbasC::DeslocamentoMaximo() const { return std::max(LarguraTotal() - AreaDasAbas().width(), 0); }

QRect TAbasC::RetanguloDaAba(int i) const
{
    CalcularLayout();
    if (i < 0 || i >= FLarguras.size() || FLarguras[i] == 0) return {};
    const QRect area = AreaDasAbas();
    // The rectangle may lie partly or wholly outside the tab area, so callers clip it or test the
    // area. With the area starting at 32, an offset of 100 and a first tab of 120, the second
    // starts at 52.
    int x = area.left() - FOffset;
    for (int k = 0; k < i; ++k) x += FLarguras[k];
    return QRect(x, area.top(), FLarguras[i], area.height());
}

int TAbasC::AbaEm(int x, int y) const
{
    // Tabs scrolled out continue under the arrows, so a point there must be refused before the
    // tabs are tried.
    if (!AreaDasAbas().contains(x, y)) return -1;
    for (int i = 0; i < FAbas->Count(); ++i) {
        const QRect r = RetanguloDaAba(i);
        if (!r.isEmpty() && r.contains(x, y)) return i;
    }
    return -1;
}

QRect TAbasC::RetanguloSeta(bool direita) const
{
    // An empty rectangle contains no point, so hit tests without overflow fail by themselves.
    if (!TemOverflow()) return {};
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    const int w = Esc(28);
    const int h = std::min(height() - Esc(8), Esc(28));
    const int top = (height() - h) / 2;
    return QRect(direita ? width() - w : 0, top, w, h);
}

void TAbasC::ReavaliarSob()
{
    // Scrolling moves the tabs under a resting pointer and no move event follows, so the hover is
    // worked out again from the last known position.
    if (!FMouseDentro) return;
    FSobIndice = AbaEm(FUltimoMouse.x(), FUltimoMouse.y());
}

void TAbasC::Rolar(int delta)
{
    // Clamped to 0 and the maximum, so callers can pass any distance; at an end nothing is
    // repainted.
    const int novo = std::clamp(FOffset + delta, 0, DeslocamentoMaximo());
    if (novo == FOffset) return;
    FOffset = novo;
    ReavaliarSob();
    update();
}

void TAbasC::GarantirAbaVisivel(int i)
{
    // Once everything fits again, an offset left from before would keep the first tabs cut off.
    if (!TemOverflow()) {
        if (FOffset != 0) {
            FOffset = 0;
            update();
        }
        return;
    }
    const QRect r = RetanguloDaAba(i);
    if (r.isEmpty()) return;
    const QRect area = AreaDasAbas();
    // Scrolls just far enough to bring the hidden edge in: with the area ending at 367 and the tab
    // at 400, by 33. The left edge is tested first, so a tab sticking out on both sides shows its
    // beginning.
    if (r.left() < area.left())
        Rolar(r.left() - area.left());
    else if (r.right() > area.right())
        Rolar(r.right() - area.right());
}

int TAbasC::AlturaIdeal() const
{
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    return Esc(40);
}

int TAbasC::LarguraIdeal() const { return LarguraTotal(); }

TColor TAbasC::CorDaAba(int i) const
{
    // The tab's own colour wins, then the strip's active colour, then the palette accent.
    const TAbaItemC* a = FAbas->Items(i);
    if (a && a->Cor() != clDefault) return a->Cor();
    return Ou(FCorAtiva, Paleta.Acento);
}

int TAbasC::PassoDaSeta() const
{
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    // Half the visible area, so some tabs stay in view as a reference: 168 for an area of 336,
    // with a floor of 80 before scaling.
    return std::max(AreaDasAbas().width() / 2, Esc(80));
}

// ---- events -------------------------------------------------------------------------

void TAbasC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    // These fields hold measures that are already scaled, which is why the geometry uses them
    // without Esc; fixed numbers go through Esc instead.
    EscalarMedida(FLarguraMinimaAba, m, d);
    EscalarMedida(FRecuo, m, d);
    EscalarMedida(FEspessuraBarra, m, d);
    // A negative radius is a marker, not a measure, and zero has nothing to scale.
    if (FRaioCanto > 0) EscalarMedida(FRaioCanto, m, d);
    EscalarFonte(&FFonteAba, m, d);
    Invalidar();
}

void TAbasC::InstalarFiltro()
{
    // An unhandled key press climbs from the focused control to its window, so a filter there
    // catches Ctrl+Tab from anywhere in the page. The filter moves along when the strip changes
    // window; a strip that is itself the window needs none.
    QWidget* janela = window();
    if (janela == this) janela = nullptr;
    if (janela == FJanelaFiltrada) return;
    if (FJanelaFiltrada) FJanelaFiltrada->removeEventFilter(this);
    FJanelaFiltrada = janela;
    if (janela) janela->installEventFilter(this);
}

bool TAbasC::event(QEvent* e)
{
    // ParentChange reaches only the widget that was reparented. When a container further up moves
    // to another window, Show is the chance to notice.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) InstalarFiltro();
    return TControleJanelaC::event(e);
}

bool TAbasC::CtrlTab(bool paraTras)
{
    if (!isEnabled() || !isVisible()) return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco && window()) foco = window()->focusWidget();
    QWidget* pagina = FAbaAtiva ? FAbaAtiva->Pagina() : nullptr;
    // Acts only with the focus on this strip or in its active page; false leaves the key to
    // another strip in the same window.
    if (foco != this && !Contem(pagina, foco)) return false;
    const int n = FAbas->Count();
    int k;
    if (!paraTras) {
        k = PrimeiraAtivavel(FIndiceAtivo + 1, 1);
        // Wraps around: from the last of four tabs the search at 4 finds nothing and starts again
        // at 0. Disabled and invisible tabs are skipped in both passes.
        if (k < 0) k = PrimeiraAtivavel(0, 1);
    } else {
        k = FIndiceAtivo > 0 ? PrimeiraAtivavel(FIndiceAtivo - 1, -1) : -1;
        if (k < 0) k = PrimeiraAtivavel(n - 1, -1);
    }
    if (k >= 0) Ativar(k);
    // The key counts as used even if a handler refused the change or no other tab is available, so
    // it does not travel on.
    return true;
}

bool TAbasC::eventFilter(QObject* o, QEvent* e)
{
    if (o == FJanelaFiltrada && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const auto mods = k->modifiers();
        // Qt usually reports Shift+Tab as Backtab, so both keys are accepted and either form goes
        // backwards.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (mods & Qt::ControlModifier) &&
            !(mods & Qt::AltModifier)) {
            const bool paraTras = k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
            if (CtrlTab(paraTras)) {
                k->accept();
                return true;
            }
        }
    }
    return TControleJanelaC::eventFilter(o, e);
}

void TAbasC::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        Anterior();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Proxima();
        break;
    case Qt::Key_Home: {
        const int k = PrimeiraAtivavel(0, 1);
        if (k >= 0) Ativar(k);
        break;
    }
    case Qt::Key_End: {
        const int k = PrimeiraAtivavel(FAbas->Count() - 1, -1);
        if (k >= 0) Ativar(k);
        break;
    }
    default:
        TControleJanelaC::keyPressEvent(e);
        return;
    }
    // Navigation keys are consumed at the first and last tab too, so an arrow does not suddenly
    // act on the parent.
    e->accept();
}

void TAbasC::mousePressEvent(QMouseEvent* e)
{
    TControleJanelaC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
    const QPoint pt = e->position().toPoint();
    // The press is only recorded here, as -1 or 1 for an arrow or as a tab index; the action waits
    // for the release at the same place, so the user can still slide off to cancel.
    if (TemOverflow()) {
        if (RetanguloSeta(false).contains(pt)) {
            FSetaPressionada = -1;
            update();
            return;
        }
        if (RetanguloSeta(true).contains(pt)) {
            FSetaPressionada = 1;
            update();
            return;
        }
    }
    FPressionado = AbaEm(pt.x(), pt.y());
}

void TAbasC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // Kept for ReavaliarSob, which needs the position when the strip scrolls without a mouse
    // movement.
    FUltimoMouse = pt;
    FMouseDentro = true;
    const int sob = AbaEm(pt.x(), pt.y());
    const int seta = RetanguloSeta(false).contains(pt) ? -1 : RetanguloSeta(true).contains(pt) ? 1 : 0;
    if (sob != FSobIndice || seta != FSobSeta) {
        FSobIndice = sob;
        FSobSeta = seta;
        update();
    }
    TControleJanelaC::mouseMoveEvent(e);
}

void TAbasC::mouseReleaseEvent(QMouseEvent* e)
{
    // Both marks are copied and cleared first, for any button, so a handler run by Ativar never
    // meets a press that is already over.
    const int seta = FSetaPressionada;
    const int aba = FPressionado;
    FSetaPressionada = 0;
    FPressionado = -1;
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    if (seta != 0) {
        if (RetanguloSeta(seta > 0).contains(pt)) Rolar(seta * PassoDaSeta());
        update();
    } else if (aba >= 0 && AbaEm(pt.x(), pt.y()) == aba) {
        Ativar(aba);
    }
}

void TAbasC::leaveEvent(QEvent* e)
{
    // Without this, a later scroll from the keyboard would highlight a tab from the old pointer
    // position.
    FMouseDentro = false;
    if (FSobIndice != -1 || FSobSeta != 0) {
        FSobIndice = -1;
        FSobSeta = 0;
        update();
    }
    TControleJanelaC::leaveEvent(e);
}

void TAbasC::wheelEvent(QWheelEvent* e)
{
    if (!TemOverflow()) {
        TControleJanelaC::wheelEvent(e);
        return;
    }
    // Falls back to the horizontal axis for a sideways wheel. Positive turns go towards the first
    // tab, and every event moves the same distance whatever its delta.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    if (delta != 0) Rolar((delta > 0 ? -1 : 1) * Esc(60));
    // Accepted at the ends too, so a scrolling parent does not start to move under the pointer.
    e->accept();
}

void TAbasC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    // With distribution on, the widths depend on the strip's width, and GarantirAbaVisivel
    // measures right after this.
    Invalidar();
    if (FIndiceAtivo >= 0) GarantirAbaVisivel(FIndiceAtivo);
    update();
}

void TAbasC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TAbasC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

// ---- painting -----------------------------------------------------------------------

void TAbasC::Pintar(QPainter& p)
{
    CalcularLayout();
    // The tabs may have become narrower or fewer since the last scroll; the offset is cut back
    // before any rectangle is derived from it.
    FOffset = std::min(FOffset, DeslocamentoMaximo());
    const int raio = FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto;
    const TColor borda = Ou(FCorBorda, Paleta.Borda);
    // Fills the corners outside the rounded shapes and whatever the style leaves uncovered.
    PintarFundoDoConteiner(this, p);
    const int h = height();
    const int raioFaixa = std::min(raio, h / 2);
    switch (FEstilo) {
    case eaPilulas:
        DesenharRetanguloArredondado(p, rect(), raioFaixa, Ou(FCorFundo, Paleta.SuperficieAlt), borda, 1);
        break;
    case eaSegmentado: {
        QRect conteudo = AreaDasAbas();
        // The backing ends with the last tab: 250 of tabs in a strip of 400 get a backing 250
        // wide. With overflow it fills the area between the arrows.
        if (!TemOverflow()) conteudo.setWidth(std::min(conteudo.width(), LarguraTotal()));
        DesenharRetanguloArredondado(p, conteudo, raioFaixa, Ou(FCorFundo, Paleta.SuperficieAlt), borda, 1);
        break;
    }
    case eaSublinhado:
        // The underlined style paints its background only when a colour was set, then shares the
        // one-pixel base line with the cards.
        if (FCorFundo != clDefault) p.fillRect(rect(), ParaQColor(FCorFundo));
        [[fallthrough]];
    case eaCartoes:
        p.fillRect(QRect(0, h - 1, width(), 1), ParaQColor(borda));
        break;
    }

    const QRect area = AreaDasAbas();
    p.save();
    // Half-scrolled tabs would otherwise paint over the space kept for the arrows.
    p.setClipRect(area);
    for (int i = 0; i < FAbas->Count(); ++i) {
        const QRect t = RetanguloDaAba(i);
        if (t.isEmpty() || t.right() < area.left() || t.left() > area.right()) continue;
        PintarAba(p, i, t, i == FIndiceAtivo, i == FSobIndice);
    }
    p.restore();

    if (FMostrarFoco && hasFocus() && isEnabled() && FIndiceAtivo >= 0 && FIndiceAtivo < FAbas->Count()) {
        // The card's side edges already lie 2 inside the tab, so its focus ring needs the larger
        // inset.
        const int m = FEstilo == eaCartoes ? Esc(4) : Esc(2);
        const QRect f = RetanguloDaAba(FIndiceAtivo).adjusted(m, m, -m, -m);
        DesenharBordaArredondada(p, f, raio, CorDaAbaAtiva(), 1, true, 200);
    }
    if (TemOverflow()) PintarSetas(p, raio, borda);
}

void TAbasC::PintarAba(QPainter& p, int i, const QRect& t, bool ativa, bool sob) const
{
    const TAbaItemC* a = FAbas->Items(i);
    const bool habilitada = isEnabled() && a->Habilitada();
    const TColor c = habilitada ? CorDaAba(i) : Paleta.DesabilitadoBorda;
    const TColor g = Ou(FCorFundo, Paleta.SuperficieAlt);
    TColor texto;
    if (!ativa)
        texto = Ou(FCorTextoInativa, Paleta.TextoMuted);
    else if (FEstilo == eaPilulas)
        texto = Ou(FCorTexto, Paleta.SobreAcento);
    else if (FEstilo == eaSegmentado)
        texto = Ou(FCorTexto, c);
    else
        texto = Ou(FCorTexto, Paleta.Texto);
    // Comes after the style's choice, so a disabled tab looks disabled even when it is active or
    // has colours set.
    if (!habilitada) texto = Paleta.TextoDesabilitado;
    // The fill of an active tab: the style's own default unless the strip sets a colour, which a
    // disabled tab replaces with the disabled background.
    auto fill = [&](TColor padrao) {
        if (FCorFundoAtiva == clDefault) return padrao;
        return habilitada ? FCorFundoAtiva : Paleta.DesabilitadoFundo;
    };
    const int raio = FRaioCanto < 0 ? Paleta.RaioCampo() : FRaioCanto;
    const int h = height();

    // Visible neighbours decide the inner rect's inner edges.
    int primeira = -1, ultima = -1;
    for (int k = 0; k < FAbas->Count(); ++k)
        if (FAbas->Items(k)->Visivel()) {
            if (primeira < 0) primeira = k;
            ultima = k;
        }
    int desceConteudo = 0;
    if (FEstilo == eaPilulas || FEstilo == eaSegmentado) {
        const int m = Esc(3) + 1;
        // The outer edges get the full margin and the edges between tabs about half. At factor 1,
        // m is 4: the ends keep 4, and neighbours are 1 + 2 = 3 apart.
        QRect in = t.adjusted(i > primeira ? m / 2 : m, m, -(i < ultima ? Esc(3) / 2 : m), -m);
        if (FEstilo == eaSegmentado) {
            // The strip's radius less the margin, so the inner corners run parallel to the outer
            // ones: 8 becomes 4, and never less than Esc(2).
            const int r = std::max(std::min(raio, h / 2) - Esc(3) - 1, Esc(2));
            if (ativa) {
                DesenharSombra(p, in, r, SombraCss(0, Esc(1), Esc(2), 0, 0x00281810, 0.1f));
                DesenharRetanguloArredondado(p, in, r, fill(Paleta.Superficie), clNone, 0);
            } else if (sob && habilitada) {
                DesenharRetanguloArredondado(p, in, r, MisturarCores(g, Paleta.Superficie, 0.5), clNone, 0);
            }
        } else {
            const int r = std::min(raio, in.height() / 2);
            if (ativa) {
                // A tab with its own colour keeps it as the pill; the strip's active background
                // applies to tabs without one.
                const TColor cor = FCorFundoAtiva != clDefault && habilitada && a->Cor() == clDefault ? FCorFundoAtiva : c;
                DesenharRetanguloArredondado(p, in, r, cor, clNone, 0);
            } else if (sob && habilitada) {
                DesenharRetanguloArredondado(p, in, r, MisturarCores(g, c, 0.12), clNone, 0);
            }
        }
    } else if (FEstilo == eaCartoes) {
        // The card reaches one radius below the tab so that its rounded bottom corners fall
        // outside the clip and it seems to stand on the base line.
        const QRect card(QPoint(t.left() + Esc(2), t.top() + (ativa ? 0 : Esc(3))),
                         QPoint(t.right() - Esc(2), t.bottom() + raio));
        const TColor borda = Ou(FCorBorda, Paleta.Borda);
        const TColor cor = ativa ? fill(Paleta.Superficie) : (sob && habilitada) ? MisturarCores(g, c, 0.1) : g;
        p.save();
        // An inactive card stops one pixel early to leave the base line visible. IntersectClip
        // keeps the clip to the tab area set by Pintar.
        p.setClipRect(QRect(QPoint(card.left(), card.top()), QPoint(card.right(), ativa ? t.bottom() : t.bottom() - 1)),
                      Qt::IntersectClip);
        DesenharRetanguloArredondado(p, card, raio, cor, borda, 1);
        p.restore();
        // Covers the base line between the card's side borders, so the active card opens into its
        // page.
        if (ativa) p.fillRect(QRect(card.left() + 1, h - 1, card.width() - 2, 1), ParaQColor(cor));
        // Inactive cards start this much lower, and their content moves down with them.
        if (!ativa) desceConteudo = Esc(3);
    } else {
        const QRect enc = t.adjusted(Esc(2), Esc(4), -Esc(2), -Esc(4));
        if (!ativa && sob && habilitada) {
            const TColor g2 = FCorFundo == clDefault ? CorDeFundoDoConteiner(this) : FCorFundo;
            DesenharRetanguloArredondado(p, enc, raio, MisturarCores(g2, c, 0.08), clNone, 0);
        }
        if (ativa && FCorFundoAtiva != clDefault) DesenharRetanguloArredondado(p, enc, raio, fill(clNone), clNone, 0);
        if (ativa) {
            // The bar is inset by the radius at both ends, so a tab of 100 with radius 8 gets 84.
            // Below 5 pixels it is left out.
            const QRect barra(QPoint(t.left() + raio, t.bottom() + 1 - FEspessuraBarra), QPoint(t.right() - raio, t.bottom()));
            if (barra.width() >= 5)
                DesenharRetanguloArredondado(p, barra, std::max(FEspessuraBarra / 2, 1), c, clNone, 0);
        }
    }

    // Content: icon, caption, badge, centred as one block.
    QFont fonte = FFonteAba.fonte();
    fonte.setBold(ativa);
    QFont fonteBadge = FFonteAba.fonte();
    fonteBadge.setBold(false);
    const int larguraTexto = LarguraDoTexto(fonte, a->Texto());
    const int blocoIcone = a->Icone() != icNenhum ? LadoDoIcone(1) + Esc(6) : 0;
    const int larguraBadge = a->Badge().isEmpty() ? 0 : LarguraDoTexto(fonteBadge, a->Badge());
    const int blocoBadge = a->Badge().isEmpty() ? 0 : larguraBadge + Esc(12) + Esc(8);
    // Centres the whole block, 80 in a tab of 120 starting at 20, but never closer than Esc(4) to
    // the left edge when the content is too wide.
    int x = t.left() + std::max((t.width() - (blocoIcone + larguraTexto + blocoBadge)) / 2, Esc(4));
    const QRect faixa(t.left(), t.top() + desceConteudo, t.width(), t.height());
    if (a->Icone() != icNenhum) {
        DesenharIcone(p, a->Icone(), QRect(x, faixa.top(), LadoDoIcone(1), faixa.height()), texto, 0.9);
        x += blocoIcone;
    }
    // The caption ends Esc(4) before the tab's right edge, and its width is held at zero when an
    // icon has already used the room.
    const QRect legenda(x, faixa.top(), std::max(0, std::min(t.right() + 1 - Esc(4), x + larguraTexto) - x),
                        faixa.height());
    p.setFont(fonte);
    p.setPen(ParaQColor(texto));
    p.setBrush(Qt::NoBrush);
    DesenharTexto(p, a->Texto(), legenda, DT_LEFT | DT_VCENTER);
    if (!a->Badge().isEmpty()) {
        TColor cor = Ou(a->CorBadge(), FCorBadge);
        TEstiloBadgeC estilo = ebSuave;
        TColor corTexto = clDefault;
        // With no colour set, the badge follows the tab's state. On an active pill it is an
        // outline in the contrast colour, because a solid one in the tab colour would disappear
        // into the pill.
        if (cor == clDefault) {
            if (ativa && habilitada && FEstilo == eaPilulas) {
                cor = Paleta.SobreAcento;
                estilo = ebContorno;
            } else if (ativa) {
                cor = c;
                estilo = ebSolido;
            } else {
                cor = Paleta.TextoMuted;
            }
        }
        if (!habilitada) {
            cor = Paleta.TextoDesabilitado;
            estilo = ebSuave;
        }
        const int hb = Esc(18);
        const QRect rb(legenda.right() + 1 + Esc(8), legenda.top() + (legenda.height() - hb) / 2,
                       larguraBadge + Esc(12), hb);
        PintarPilula(p, rb, a->Badge(), cor, estilo, &fonteBadge, -1, icNenhum, clDefault, -1, corTexto);
    }
}

void TAbasC::PintarSetas(QPainter& p, int raio, TColor borda) const
{
    const TColor acento = Ou(FCorAtiva, Paleta.Acento);
    for (int lado : {-1, 1}) {
        const QRect r = RetanguloSeta(lado > 0);
        // An arrow is live while there is something left to scroll on its side; a disabled strip
        // greys out both.
        const bool pode = isEnabled() && (lado < 0 ? FOffset > 0 : FOffset < DeslocamentoMaximo());
        TColor fundo = MisturarCores(Paleta.Superficie, acento, 0.12);
        if (FSetaPressionada == lado)
            fundo = MisturarCores(fundo, clBlack, 0.14);
        else if (FSobSeta == lado)
            fundo = MisturarCores(fundo, clBlack, 0.06);
        TColor glifo = acento;
        // Checked last, so a dead arrow shows neither hover nor press.
        if (!pode) {
            fundo = Paleta.DesabilitadoFundo;
            glifo = Paleta.TextoDesabilitado;
        }
        const QRect q = r.adjusted(Esc(2), 0, -Esc(2), 0);
        DesenharRetanguloArredondado(p, q, std::min(raio, q.height() / 2), fundo, borda, 1);
        DesenharIcone(p, lado < 0 ? icSetaEsquerda : icSetaDireita, q, glifo, 0.9);
    }
}

} // namespace mesalto::controles
