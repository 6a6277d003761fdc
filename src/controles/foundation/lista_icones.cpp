/*
 * Keeps a list of icons and hands out each one at a requested width. An item holds a main image,
 * explicit variations for chosen widths and a cache of thumbnails generated on demand. A change
 * travels upward, from variation to item to collection to list, where Alterou tells the
 * subscribers and then OnAlterou. Two counters hold notices back on the way: FSilencio in an item
 * and FAtualizando in the collection, so a compound operation is announced once.
 */
#include "controles/foundation/lista_icones.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mesalto::controles {

// ---- variation -----------------------------------------------------------

TVariacaoIconeC::TVariacaoIconeC(TItemIconeC* dono) : FDono(dono) {
    // A change made to the image in place must not leave stale drawing copies.
    FImagem.aoMudar = [this] {
        // Methods that replace the image raise FCopiando and do this work themselves, so one
        // replacement gives one notice.
        if (FCopiando)
            return;
        EsquecerDerivadosPng(&FImagem);
        Mudou();
    };
}

TVariacaoIconeC::~TVariacaoIconeC() {
    // Unhooked first, so that tearing the image down cannot call back into a half-destroyed
    // variation.
    FImagem.aoMudar = nullptr;
    EsquecerDerivadosPng(&FImagem);
}

void TVariacaoIconeC::Mudou() {
    if (FDono)
        FDono->Mudou();
}

void TVariacaoIconeC::setLado(int v) {
    if (v == FLado)
        return;
    FLado = v;
    Mudou();
}

void TVariacaoIconeC::setImagem(const TPngImage* png) {
    EsquecerDerivadosPng(&FImagem);
    FCopiando = true;
    if (png)
        FImagem.copiarDe(*png);
    else
        FImagem.limpar();
    FCopiando = false;
    Mudou();
}

void TVariacaoIconeC::CarregarDeArquivo(const QString& arquivo) {
    // Loaded before anything is touched: if PngDeArquivo throws, the variation keeps its old image
    // and width.
    const auto png = PngDeArquivo(arquivo);
    EsquecerDerivadosPng(&FImagem);
    FCopiando = true;
    FImagem.copiarDe(*png);
    // The nominal width follows the file, so a 48 x 32 image sets FLado to 48; an empty image
    // leaves it as it was.
    if (!FImagem.vazia())
        FLado = FImagem.largura();
    FCopiando = false;
    Mudou();
}

void TVariacaoIconeC::Assign(const TVariacaoIconeC& outra) {
    if (&outra == this)
        return;
    EsquecerDerivadosPng(&FImagem);
    FCopiando = true;
    FLado = outra.FLado;
    FImagem.copiarDe(outra.FImagem);
    FCopiando = false;
    Mudou();
}

QString TVariacaoIconeC::NomeExibicao() const {
    if (FImagem.vazia())
        return QStringLiteral("%1px  (vazio)").arg(FLado);
    return QStringLiteral("%1px  (%2x%3)").arg(FLado).arg(FImagem.largura()).arg(FImagem.altura());
}

// ---- variations ----------------------------------------------------------

TVariacaoIconeC* TVariacoesIconeC::Add() {
    FItens.push_back(std::make_unique<TVariacaoIconeC>(FDono));
    if (FDono)
        FDono->Mudou();
    return FItens.back().get();
}

void TVariacoesIconeC::Delete(int indice) {
    if (indice < 0 || indice >= Count())
        return;
    FItens.erase(FItens.begin() + indice);
    if (FDono)
        FDono->Mudou();
}

void TVariacoesIconeC::Clear() {
    if (FItens.empty())
        return;
    FItens.clear();
    if (FDono)
        FDono->Mudou();
}

TVariacaoIconeC* TVariacoesIconeC::Items(int indice) const {
    return indice >= 0 && indice < Count() ? FItens[size_t(indice)].get() : nullptr;
}

// Variations without an image are passed over, so a width that is only reserved falls through to a
// generated thumbnail. With duplicate widths the first one wins.
TVariacaoIconeC* TVariacoesIconeC::AcharPorLado(int lado) const {
    for (const auto& v : FItens)
        if (v->Lado() == lado && !v->Imagem()->vazia())
            return v.get();
    return nullptr;
}

void TVariacoesIconeC::Assign(const TVariacoesIconeC& outras) {
    if (&outras == this)
        return;
    FItens.clear();
    for (const auto& v : outras.FItens) {
        FItens.push_back(std::make_unique<TVariacaoIconeC>(FDono));
        // Each copy also announces through the owner; TItemIconeC::Assign mutes those with
        // FSilencio.
        FItens.back()->Assign(*v);
    }
    if (FDono)
        FDono->Mudou();
}

// ---- item ----------------------------------------------------------------

TItemIconeC::TItemIconeC(TColecaoIconesC* colecao) : FColecao(colecao), FVariacoes(this) {
    FImagem.aoMudar = [this] { ImagemMudou(); };
}

TItemIconeC::~TItemIconeC() {
    FImagem.aoMudar = nullptr;
    // Clearing the variations calls Mudou on this item; the raised counter stops that from
    // reaching the collection while the item is being destroyed.
    ++FSilencio;
    FVariacoes.Clear();
    LimparGeradas();
    EsquecerDerivadosPng(&FImagem);
}

int TItemIconeC::Index() const {
    return FColecao ? FColecao->IndexOf(this) : -1;
}

void TItemIconeC::Mudou() {
    if (FSilencio == 0 && FColecao)
        FColecao->Mudou();
}

void TItemIconeC::LimparGeradas() {
    // Each generated PNG forgets its drawing copies as it is freed.
    FGeradas.clear();
}

// Thumbnails come from the main image, so they are all dropped when it changes, and pointers to
// them obtained from ImagemPara end here. Explicit variations stay.
void TItemIconeC::ImagemMudou() {
    EsquecerDerivadosPng(&FImagem);
    LimparGeradas();
    Mudou();
}

void TItemIconeC::setNome(const QString& v) {
    if (v == FNome)
        return;
    FNome = v;
    Mudou();
}

void TItemIconeC::setDescricao(const QString& v) {
    if (v == FDescricao)
        return;
    FDescricao = v;
    Mudou();
}

// There is no Mudou here: the notice comes from FImagem.aoMudar through ImagemMudou, which also
// drops the thumbnails.
void TItemIconeC::setImagem(const TPngImage* png) {
    if (png)
        FImagem.copiarDe(*png);
    else
        FImagem.limpar();
}

// Tries the cheapest source first. With a 256-wide image and an explicit 48: 0 or 256 returns the
// main image, 48 the variation, 32 a thumbnail made once and then cached. 512 returns the main
// image, since nothing is enlarged, so the caller must be ready for a width other than the one
// asked for. The item owns the result.
const TPngImage* TItemIconeC::ImagemPara(int lado) {
    if (FImagem.vazia())
        return nullptr;
    if (lado <= 0 || lado == FImagem.largura())
        return &FImagem;
    if (auto* v = FVariacoes.AcharPorLado(lado))
        return v->Imagem();
    auto it = FGeradas.find(lado);
    if (it != FGeradas.end())
        return it->second.get();
    if (FImagem.largura() < lado)
        return &FImagem;
    auto gerada = MiniaturaPng(FImagem, lado);
    // Taken before the move, which hands over ownership but leaves the image at the same address.
    const TPngImage* r = gerada.get();
    FGeradas.emplace(lado, std::move(gerada));
    return r;
}

void TItemIconeC::PreGerar(const QVector<int>& lados) {
    for (int lado : lados)
        ImagemPara(lado);
}

void TItemIconeC::GerarVariacoesExplicitas(const QVector<int>& lados) {
    if (FImagem.vazia())
        return;
    ++FSilencio;
    for (int lado : lados) {
        // The lookup sees variations added earlier in this loop too, so a width repeated in lados
        // is made once.
        if (lado <= 0 || FVariacoes.AcharPorLado(lado))
            continue;
        const auto miniatura = MiniaturaPng(FImagem, lado);
        TVariacaoIconeC* v = FVariacoes.Add();
        v->setLado(lado);
        v->setImagem(miniatura.get());
    }
    --FSilencio;
    Mudou();
}

void TItemIconeC::CarregarDeArquivo(const QString& arquivo) {
    const auto png = PngDeArquivo(arquivo);
    // FSilencio holds back only the upward notice; ImagemMudou still drops the old thumbnails
    // while the image is replaced.
    ++FSilencio;
    FImagem.copiarDe(*png);
    // A name already given is kept; otherwise casa.png names the item casa.
    if (FNome.isEmpty())
        FNome = QFileInfo(arquivo).completeBaseName();
    --FSilencio;
    Mudou();
}

void TItemIconeC::Assign(const TItemIconeC& outro) {
    if (&outro == this)
        return;
    ++FSilencio;
    FNome = outro.FNome;
    FDescricao = outro.FDescricao;
    FImagem.copiarDe(outro.FImagem);
    FVariacoes.Assign(outro.FVariacoes);
    --FSilencio;
    Mudou();
}

// An unnamed item at index 3 with a 256 x 256 image and two variations reads "Ícone 3  (256x256)
// +2".
QString TItemIconeC::NomeExibicao() const {
    QString r = FNome.isEmpty() ? QStringLiteral("Ícone %1").arg(Index()) : FNome;
    if (FImagem.vazia())
        r += QStringLiteral("  (vazio)");
    else
        r = QStringLiteral("%1  (%2x%3)").arg(r).arg(FImagem.largura()).arg(FImagem.altura());
    if (FVariacoes.Count() > 0)
        r = QStringLiteral("%1  +%2").arg(r).arg(FVariacoes.Count());
    return r;
}

// ---- collection ----------------------------------------------------------

TColecaoIconesC::~TColecaoIconesC() {
    // Items go without announcing: the list is on its way out.
    FAtualizando = 1;
    FItens.clear();
}

TItemIconeC* TColecaoIconesC::Add() {
    FItens.push_back(std::make_unique<TItemIconeC>(this));
    Mudou();
    return FItens.back().get();
}

void TColecaoIconesC::Delete(int indice) {
    if (indice < 0 || indice >= Count())
        return;
    FItens.erase(FItens.begin() + indice);
    Mudou();
}

void TColecaoIconesC::Clear() {
    if (FItens.empty())
        return;
    IniciarAtualizacao();
    FItens.clear();
    // Set by hand because items are silent as they are destroyed. Inside an outer update block the
    // notice waits for that block to end.
    FPendente = true;
    TerminarAtualizacao();
}

TItemIconeC* TColecaoIconesC::Items(int indice) const {
    return indice >= 0 && indice < Count() ? FItens[size_t(indice)].get() : nullptr;
}

int TColecaoIconesC::IndexOf(const TItemIconeC* item) const {
    for (size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i].get() == item)
            return int(i);
    return -1;
}

void TColecaoIconesC::IniciarAtualizacao() {
    ++FAtualizando;
}

// Blocks nest and only the outermost end announces: two starts, three changes and two ends give
// one Alterou, at the second end. A surplus call is ignored.
void TColecaoIconesC::TerminarAtualizacao() {
    if (FAtualizando == 0)
        return;
    if (--FAtualizando == 0 && FPendente) {
        // Cleared before the call, so a change made by a subscriber counts as a new one.
        FPendente = false;
        if (FLista)
            FLista->Alterou();
    }
}

void TColecaoIconesC::Mudou() {
    if (FAtualizando > 0) {
        FPendente = true;
        return;
    }
    if (FLista)
        FLista->Alterou();
}

// ---- list ----------------------------------------------------------------

TListaIconesC::TListaIconesC(QObject* parent) : QObject(parent), FItens(this) {}

TListaIconesC::~TListaIconesC() {
    // Emitted while the items still exist, so a listener can let go of images it took from them.
    emit Liberando(this);
    FAssinantes.clear();
    OnAlterou = nullptr;
}

// Case is ignored and the first of several equal names wins. An empty name finds the first unnamed
// item.
int TListaIconesC::IndiceDe(const QString& nome) const {
    for (int i = 0; i < FItens.Count(); ++i)
        if (FItens.Items(i)->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TListaIconesC::NomesEm(QStringList& lista) const {
    lista.clear();
    for (int i = 0; i < FItens.Count(); ++i)
        lista.append(FItens.Items(i)->Nome());
}

const TPngImage* TListaIconesC::ImagemPara(int indice, int lado) {
    TItemIconeC* item = FItens.Items(indice);
    return item ? item->ImagemPara(lado) : nullptr;
}

const TPngImage* TListaIconesC::ImagemPara(const QString& nome, int lado) {
    // An unknown name becomes index -1, which Items answers with nullptr, and so does this.
    return ImagemPara(IndiceDe(nome), lado);
}

QVector<int> TListaIconesC::LadosPadrao() const {
    QVector<int> lados;
    for (const QString& parte : FTamanhosPadrao.split(u';')) {
        // toInt gives 0 for text that is not a number, so "16; x;32" yields 16 and 32. Order and
        // repeats are kept.
        const int lado = parte.trimmed().toInt();
        if (lado > 0)
            lados.append(lado);
    }
    return lados;
}

void TListaIconesC::PreGerarTudo() {
    const QVector<int> lados = LadosPadrao();
    if (lados.isEmpty())
        return;
    for (int i = 0; i < FItens.Count(); ++i)
        FItens.Items(i)->PreGerar(lados);
}

int TListaIconesC::CarregarDaPasta(const QString& pasta, const QString& mascaras) {
    QString base = pasta;
    if (!base.endsWith(u'/'))
        base += u'/';
    const QDir dir(base);
    int carregados = 0;
    FItens.IniciarAtualizacao();
    // Ends the update block on every way out, exceptions included, so the whole folder produces a
    // single notice.
    struct Fim {
        TColecaoIconesC& c;
        ~Fim() { c.TerminarAtualizacao(); }
    } fim{FItens};
    // Masks are run one after another, so a file that matches two of them is added for each.
    for (const QString& bruta : mascaras.split(u';')) {
        const QString mascara = bruta.trimmed();
        if (mascara.isEmpty())
            continue;
        const QStringList arquivos =
            dir.entryList({mascara}, QDir::Files | QDir::Hidden, QDir::Unsorted);
        for (const QString& nome : arquivos) {
            TItemIconeC* item = FItens.Add();
            try {
                item->CarregarDeArquivo(base + nome);
                ++carregados;
            } catch (const std::exception&) {
                // The item was added before loading, so a file that fails is taken out again and
                // is not counted.
                FItens.Delete(item->Index());
            }
        }
    }
    return carregados;
}

void TListaIconesC::Assinar(const TEventoAvisoC& handler) {
    if (!handler.Atribuido())
        return;
    // A handler already present is not added again, so it is called once per change and one
    // Desassinar removes it.
    if (std::find(FAssinantes.begin(), FAssinantes.end(), handler) != FAssinantes.end())
        return;
    FAssinantes.push_back(handler);
}

void TListaIconesC::Desassinar(const TEventoAvisoC& handler) {
    auto it = std::find(FAssinantes.begin(), FAssinantes.end(), handler);
    if (it != FAssinantes.end())
        FAssinantes.erase(it);
}

void TListaIconesC::Alterou() {
    // A copy: a subscriber may unsubscribe while it is called.
    const std::vector<TEventoAvisoC> assinantes = FAssinantes;
    // The latest subscriber is called first, and OnAlterou comes after them all.
    for (auto it = assinantes.rbegin(); it != assinantes.rend(); ++it)
        it->Funcao(this);
    if (OnAlterou)
        OnAlterou(this);
}

} // namespace mesalto::controles
