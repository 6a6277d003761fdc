/*
 * Keeps the side menu's items and decides which one is active, apart from the widget. A change to
 * an item or to the list ends in Atualizar, which settles the active item again and then calls
 * AoMudarItens. The program's choice goes straight through setIndiceAtivo, while the user's passes
 * the handlers in Selecionar, where the four navigation methods also lead. Index and object of the
 * active item are stored side by side and must change together. Dispor computes the rectangles
 * that TLayoutMenuC::ItemEm searches.
 */
#include "controles/foundation/menu_lateral_regras.h"

#include <algorithm>

namespace mesalto::controles {

// ---------------------------------------------------------------- item

void TItemMenuC::Mudou()
{
    if (FDono) FDono->Atualizar();
}

// Writing an equal value stops before Mudou, so it causes no update. A real change can move the
// active item: hiding it or making it an action lets Atualizar pick another.
#define MENU_SETTER(nome, tipo, campo)                                                             \
    void TItemMenuC::set##nome(tipo v)                                                             \
    {                                                                                              \
        if (campo == v) return;                                                                    \
        campo = v;                                                                                 \
        Mudou();                                                                                   \
    }
MENU_SETTER(Texto, const QString&, FTexto)
MENU_SETTER(Icone, TIconeC, FIcone)
MENU_SETTER(Badge, const QString&, FBadge)
MENU_SETTER(Rodape, bool, FRodape)
MENU_SETTER(Habilitado, bool, FHabilitado)
MENU_SETTER(Visivel, bool, FVisivel)
MENU_SETTER(Acao, bool, FAcao)
#undef MENU_SETTER

void TItemMenuC::setPagina(QWidget* v)
{
    if (FPagina == v) return;
    // Checked before the assignment: when the hook throws, the old page is still in place.
    if (v && FDono && FDono->ValidarPagina) FDono->ValidarPagina(this, v);
    FPagina = v;
    Mudou();
}

// ---------------------------------------------------------------- layout

int TLayoutMenuC::ItemEm(const QPoint& p, const QVector<bool>& rodape) const
{
    for (int i = 0; i < Itens.size(); ++i)
        if (i < rodape.size() && rodape[i] && Itens[i].contains(p)) return i;
    // A scrolled body item can reach under the header or the footer; outside the band its
    // rectangle must not count.
    if (p.y() < AlturaCabecalho || p.y() >= FimDaFaixa) return -1;
    for (int i = 0; i < Itens.size(); ++i)
        if (!(i < rodape.size() && rodape[i]) && Itens[i].contains(p)) return i;
    return -1;
}

// ---------------------------------------------------------------- rules

TRegrasMenuLateralC::TRegrasMenuLateralC() = default;

TRegrasMenuLateralC::~TRegrasMenuLateralC()
{
    // Set first, so an update arriving while the items go returns before it reaches the widget's
    // hooks.
    FDestruindo = true;
    FItemAtivo = nullptr;
    FItens.clear();
}

TItemMenuC* TRegrasMenuLateralC::Item(int i) const
{
    return i >= 0 && i < Quantidade() ? FItens[size_t(i)].get() : nullptr;
}

int TRegrasMenuLateralC::IndiceDe(const TItemMenuC* item) const
{
    for (int i = 0; i < Quantidade(); ++i)
        if (FItens[size_t(i)].get() == item) return i;
    return -1;
}

// The item collection (TItensMenuC).
TItemMenuC* TRegrasMenuLateralC::Acrescentar(const QString& texto, TIconeC icone, QWidget* pagina)
{
    // Comes before the item exists, hence the nullptr; a refusal by exception leaves the list as
    // it was.
    if (pagina && ValidarPagina) ValidarPagina(nullptr, pagina);
    // The list owns the item. The returned pointer survives Mover and later additions, but not the
    // item's removal.
    auto* item = new TItemMenuC(this);
    item->FTexto = texto;
    item->FIcone = icone;
    item->FPagina = pagina;
    FItens.emplace_back(item);
    Atualizar();
    return item;
}

void TRegrasMenuLateralC::ItemSaiu(const TItemMenuC* item)
{
    // The index stays: the update picks the item now at that place.
    if (item == FItemAtivo) FItemAtivo = nullptr;
}

void TRegrasMenuLateralC::Excluir(int i)
{
    if (!Item(i)) return;
    ItemSaiu(Item(i));
    FItens.erase(FItens.begin() + i);
    Atualizar();
}

void TRegrasMenuLateralC::Mover(int de, int para)
{
    if (!Item(de) || !Item(para) || de == para) return;
    // para is the place where the item ends up: with A B C D, Mover(0, 2) takes A out and inserts
    // it before D, giving B C A D.
    auto item = std::move(FItens[size_t(de)]);
    FItens.erase(FItens.begin() + de);
    FItens.insert(FItens.begin() + para, std::move(item));
    Atualizar();
}

void TRegrasMenuLateralC::Limpar()
{
    FItemAtivo = nullptr;
    FItens.clear();
    Atualizar();
}

bool TRegrasMenuLateralC::PodeSerAtivo(int i) const
{
    const TItemMenuC* it = Item(i);
    return it && it->FVisivel && !it->FAcao;
}

bool TRegrasMenuLateralC::ItemSelecionavel(int i) const
{
    return PodeSerAtivo(i) && Item(i)->FHabilitado;
}

// Looks from i to the end, then backwards from i − 1; −1 when nothing qualifies. With four items
// of which only 1 can be active, i = 2 tries 2 and 3, then finds 1.
int TRegrasMenuLateralC::ProximoAtivavel(int i) const
{
    for (int k = std::max(i, 0); k < Quantidade(); ++k)
        if (PodeSerAtivo(k)) return k;
    for (int k = std::min(i, Quantidade()) - 1; k >= 0; --k)
        if (PodeSerAtivo(k)) return k;
    return -1;
}

void TRegrasMenuLateralC::Atualizar()
{
    if (FDestruindo) return;
    // Hidden or turned into an action while active: the next one takes over.
    if (FItemAtivo && (!FItemAtivo->FVisivel || FItemAtivo->FAcao)) ItemSaiu(FItemAtivo);
    if (Quantidade() > 0) {
        if (FItemAtivo) {
            FIndiceAtivo = IndiceDe(FItemAtivo);
        } else if (!FNenhumEscolhido) {
            // The old index marks the gap. Deleting the active last item of three leaves index 2,
            // clamped to 1, where the search starts. After setIndiceAtivo(−1) this step is
            // skipped, so nothing becomes active by itself.
            FIndiceAtivo = ProximoAtivavel(std::clamp(FIndiceAtivo, 0, Quantidade() - 1));
            FItemAtivo = Item(FIndiceAtivo);
        }
    } else {
        FIndiceAtivo = 0;
        FItemAtivo = nullptr;
        FNenhumEscolhido = false;
    }
    // The sole notice from here, even when another item has become active: AoMudarAtivo is not
    // called.
    if (AoMudarItens) AoMudarItens();
}

void TRegrasMenuLateralC::setIndiceAtivo(int v)
{
    if (v == FIndiceAtivo && (v == -1 || Item(v) == FItemAtivo)) return;
    if (Quantidade() == 0 || v < -1 || v >= Quantidade()) return;
    if (v >= 0 && Item(v)->FAcao) return;
    FIndiceAtivo = v;
    FItemAtivo = Item(v);
    FNenhumEscolhido = v == -1;
    if (AoMudarAtivo) AoMudarAtivo();
}

void TRegrasMenuLateralC::Selecionar(int i)
{
    TItemMenuC* item = Item(i);
    if (!item || !item->FHabilitado || !item->FVisivel) return;
    if (item->FAcao) {
        if (OnAcionar) OnAcionar(item);
        return;
    }
    if (item == FItemAtivo || FMudando) return;
    const TItemMenuC* antes = FItemAtivo;
    bool permitir = true;
    // While the handlers run, a nested Selecionar of a page item does nothing; setIndiceAtivo does
    // not look at the flag and still works.
    FMudando = true;
    try {
        if (OnPodeSelecionar) OnPodeSelecionar(i, permitir);
        if (permitir && OnAntesDeSelecionar) OnAntesDeSelecionar();
    } catch (...) {
        // Left set, the flag would block later selections.
        FMudando = false;
        throw;
    }
    FMudando = false;
    // A handler that chose another item itself wins over the user's choice.
    if (!permitir || FItemAtivo != antes) return;
    const int j = IndiceDe(item);  // the handlers may have moved or deleted it
    if (j < 0 || !ItemSelecionavel(j)) return;
    FItemAtivo = item;
    FIndiceAtivo = j;
    FNenhumEscolhido = false;
    if (AoMudarAtivo) AoMudarAtivo();
    if (OnSelecionar) OnSelecionar();
}

QVector<int> TRegrasMenuLateralC::OrdemDeNavegacao() const
{
    QVector<int> ordem;
    for (bool rodape : {false, true})
        for (int i = 0; i < Quantidade(); ++i)
            if (FItens[size_t(i)]->FVisivel && FItens[size_t(i)]->FRodape == rodape) ordem.append(i);
    return ordem;
}

QVector<bool> TRegrasMenuLateralC::Rodapes() const
{
    QVector<bool> r;
    for (const auto& it : FItens) r.append(it->FRodape);
    return r;
}

void TRegrasMenuLateralC::Proximo()
{
    const QVector<int> ordem = OrdemDeNavegacao();
    // Without an active item in the order, indexOf gives −1 and the search starts at the first
    // entry; Anterior then starts at −2 and does nothing.
    for (int k = ordem.indexOf(FIndiceAtivo) + 1; k < ordem.size(); ++k)
        if (ItemSelecionavel(ordem[k])) return Selecionar(ordem[k]);
}

void TRegrasMenuLateralC::Anterior()
{
    const QVector<int> ordem = OrdemDeNavegacao();
    for (int k = ordem.indexOf(FIndiceAtivo) - 1; k >= 0; --k)
        if (ItemSelecionavel(ordem[k])) return Selecionar(ordem[k]);
}

void TRegrasMenuLateralC::Primeiro()
{
    for (int i : OrdemDeNavegacao())
        if (ItemSelecionavel(i)) return Selecionar(i);
}

void TRegrasMenuLateralC::Ultimo()
{
    const QVector<int> ordem = OrdemDeNavegacao();
    for (int k = ordem.size() - 1; k >= 0; --k)
        if (ItemSelecionavel(ordem[k])) return Selecionar(ordem[k]);
}

TLayoutMenuC TRegrasMenuLateralC::Dispor(int largura, int altura, int alturaCabecalho,
                                         int alturaItem, int margemRodape, int rolagem) const
{
    TLayoutMenuC l;
    l.AlturaCabecalho = alturaCabecalho;
    l.Itens.resize(Quantidade());
    int rodapes = 0;
    for (const auto& it : FItens)
        if (it->FVisivel && it->FRodape) ++rodapes;
    // For a height of 400, header 60, rows of 44, footer margin 8, ten body and two footer items,
    // the band ends at 400 − 8 − 88 = 304 and the scroll limit is 440 + 60 − 304 = 196. At that
    // limit the last body item ends exactly at 304.
    l.FimDaFaixa = rodapes ? altura - margemRodape - rodapes * alturaItem : altura;
    int corpo = 0;
    for (const auto& it : FItens)
        if (it->FVisivel && !it->FRodape) ++corpo;
    l.RolagemMaxima = std::max(0, corpo * alturaItem + alturaCabecalho - l.FimDaFaixa);
    l.Rolagem = std::clamp(rolagem, 0, l.RolagemMaxima);
    int yCorpo = alturaCabecalho - l.Rolagem;
    int yRodape = altura - margemRodape - rodapes * alturaItem;
    for (int i = 0; i < Quantidade(); ++i) {
        const TItemMenuC* it = FItens[size_t(i)].get();
        // Hidden items keep their slot with an empty rectangle, so positions in l.Itens match the
        // item indexes.
        if (!it->FVisivel) continue;
        int& y = it->FRodape ? yRodape : yCorpo;
        l.Itens[i] = QRect(0, y, largura, alturaItem);
        y += alturaItem;
    }
    return l;
}

} // namespace mesalto::controles
