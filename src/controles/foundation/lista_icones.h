#pragma once
// Named bitmap icons with optional hand-made versions for exact sizes. A
// control asks for an icon at a side length and gets the hand-made version
// of exactly that side, else a reduction of the base image made once and kept
// in the item (icons are never enlarged). Images belong to the list.
//
// Any change of the collection (an item added, removed or changed, a change
// of a variation included) calls every subscriber with the list as sender,
// from the last subscribed to the first, and then OnAlterou. Changes made
// between IniciarAtualizacao and TerminarAtualizacao are announced once at
// the end.

#include "controles/foundation/imagem_png.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mesalto::controles {

// A change handler; two handlers are the same when their object and member
// function are the same.
struct TEventoAvisoC {
    const void* Dono = nullptr;
    std::array<char, 16> Chave{};
    std::function<void(QObject*)> Funcao;

    template <class T> static TEventoAvisoC De(T* objeto, void (T::*metodo)(QObject*)) {
        static_assert(sizeof(metodo) <= 16);
        TEventoAvisoC e;
        e.Dono = objeto;
        std::memcpy(e.Chave.data(), &metodo, sizeof(metodo));
        e.Funcao = [objeto, metodo](QObject* s) { (objeto->*metodo)(s); };
        return e;
    }
    // A handler identified by an owner and a tag of the caller's choosing.
    static TEventoAvisoC De(const void* dono, int marca, std::function<void(QObject*)> f) {
        TEventoAvisoC e;
        e.Dono = dono;
        std::memcpy(e.Chave.data(), &marca, sizeof(marca));
        e.Funcao = std::move(f);
        return e;
    }
    bool Atribuido() const { return bool(Funcao); }
    bool operator==(const TEventoAvisoC& o) const { return Dono == o.Dono && Chave == o.Chave; }
};

class TItemIconeC;
class TColecaoIconesC;
class TListaIconesC;

// One hand-made size of an icon.
class TVariacaoIconeC {
public:
    explicit TVariacaoIconeC(TItemIconeC* dono);
    ~TVariacaoIconeC();
    TVariacaoIconeC(const TVariacaoIconeC&) = delete;
    TVariacaoIconeC& operator=(const TVariacaoIconeC&) = delete;

    int Lado() const { return FLado; }
    void setLado(int v);
    TPngImage* Imagem() { return &FImagem; }
    const TPngImage* Imagem() const { return &FImagem; }
    // Copies the image (the old one's drawing copies are forgotten first).
    void setImagem(const TPngImage* png);
    // The file's picture; Lado becomes its width when not empty. Loader errors propagate.
    void CarregarDeArquivo(const QString& arquivo);
    void Assign(const TVariacaoIconeC& outra);
    // "16px  (vazio)" or "16px  (16x16)".
    QString NomeExibicao() const;

private:
    void Mudou();

    TItemIconeC* FDono;
    int FLado = 16;
    TPngImage FImagem;
    bool FCopiando = false;
};

class TVariacoesIconeC {
public:
    explicit TVariacoesIconeC(TItemIconeC* dono) : FDono(dono) {}

    TVariacaoIconeC* Add();
    void Delete(int indice);
    void Clear();
    int Count() const { return int(FItens.size()); }
    TVariacaoIconeC* Items(int indice) const;
    // The first variation with exactly that side and a non-empty image, else nullptr.
    TVariacaoIconeC* AcharPorLado(int lado) const;
    void Assign(const TVariacoesIconeC& outras);

private:
    TItemIconeC* FDono;
    std::vector<std::unique_ptr<TVariacaoIconeC>> FItens;
};

// One icon.
class TItemIconeC {
public:
    explicit TItemIconeC(TColecaoIconesC* colecao);
    ~TItemIconeC();
    TItemIconeC(const TItemIconeC&) = delete;
    TItemIconeC& operator=(const TItemIconeC&) = delete;

    QString Nome() const { return FNome; }
    void setNome(const QString& v);
    QString Descricao() const { return FDescricao; }
    void setDescricao(const QString& v);
    // The base image; a change made to it in place drops the generated sizes.
    TPngImage* Imagem() { return &FImagem; }
    const TPngImage* Imagem() const { return &FImagem; }
    void setImagem(const TPngImage* png);
    TVariacoesIconeC& Variacoes() { return FVariacoes; }
    const TVariacoesIconeC& Variacoes() const { return FVariacoes; }
    int Index() const;

    // The image for a side: base for side ≤ 0 or the base width, the hand-made
    // version of exactly that side, the base when it is narrower than the side,
    // otherwise a square reduction of the base generated once. Nil without a base.
    const TPngImage* ImagemPara(int lado);
    void PreGerar(const QVector<int>& lados);
    // Turns generated sizes into hand-made variations for the sides lacking one.
    void GerarVariacoesExplicitas(const QVector<int>& lados);
    // The file's picture becomes the base; an unnamed item takes the file's
    // name without folder and extension. Loader errors propagate.
    void CarregarDeArquivo(const QString& arquivo);
    void Assign(const TItemIconeC& outro);
    // Name (or "Ícone N") with the base size or "(vazio)" and "+N" variations.
    QString NomeExibicao() const;

    int QuantidadeGeradas() const { return int(FGeradas.size()); }
    bool TemGerada(int lado) const { return FGeradas.count(lado) > 0; }

    // Marks the item changed (announced by its collection).
    void Mudou();

private:
    void ImagemMudou();
    void LimparGeradas();

    TColecaoIconesC* FColecao;
    QString FNome;
    QString FDescricao;
    TPngImage FImagem;
    TVariacoesIconeC FVariacoes;
    std::map<int, std::unique_ptr<TPngCacheavelC>> FGeradas;
    int FSilencio = 0;
};

class TColecaoIconesC {
public:
    explicit TColecaoIconesC(TListaIconesC* lista) : FLista(lista) {}
    ~TColecaoIconesC();

    TItemIconeC* Add();
    void Delete(int indice);
    void Clear();
    int Count() const { return int(FItens.size()); }
    TItemIconeC* Items(int indice) const;
    int IndexOf(const TItemIconeC* item) const;
    void IniciarAtualizacao();
    // Announces the change once when the outermost update ends.
    void TerminarAtualizacao();
    TListaIconesC* Lista() const { return FLista; }

    void Mudou();

private:
    TListaIconesC* FLista;
    std::vector<std::unique_ptr<TItemIconeC>> FItens;
    int FAtualizando = 0;
    bool FPendente = false;
};

class TListaIconesC : public QObject {
    Q_OBJECT
public:
    explicit TListaIconesC(QObject* parent = nullptr);
    ~TListaIconesC() override;

    TColecaoIconesC& Itens() { return FItens; }
    const TColecaoIconesC& Itens() const { return FItens; }
    QString TamanhosPadrao() const { return FTamanhosPadrao; }
    void setTamanhosPadrao(const QString& v) { FTamanhosPadrao = v; }
    // The stored-tests of the two properties.
    bool ItensArmazenaveis() const { return FItens.Count() > 0; }
    bool TamanhosPadraoArmazenavel() const { return FTamanhosPadrao != QLatin1String("16;24;32"); }

    int Quantidade() const { return FItens.Count(); }
    TItemIconeC* Item(int indice) const { return FItens.Items(indice); }
    // First icon whose name equals it ignoring case; −1 when none.
    int IndiceDe(const QString& nome) const;
    // Replaces the list's content by the names in order.
    void NomesEm(QStringList& lista) const;

    const TPngImage* Imagem(int indice) { return ImagemPara(indice, 0); }
    const TPngImage* Imagem(const QString& nome) { return ImagemPara(nome, 0); }
    const TPngImage* ImagemPara(int indice, int lado);
    const TPngImage* ImagemPara(const QString& nome, int lado);

    // The sides of TamanhosPadrao (unreadable or ≤ 0 parts dropped).
    QVector<int> LadosPadrao() const;
    void PreGerarTudo();
    // Every file matching a mask (";"-separated) becomes an icon; files that
    // fail to load are skipped. The number of icons added.
    int CarregarDaPasta(const QString& pasta, const QString& mascaras);

    void Assinar(const TEventoAvisoC& handler);
    void Desassinar(const TEventoAvisoC& handler);
    int QuantidadeAssinantes() const { return int(FAssinantes.size()); }

    std::function<void(QObject*)> OnAlterou;

    // Called by the collection after a change.
    void Alterou();

signals:
    // Emitted first thing in the destructor, while the list is still whole:
    // users drop their subscriptions and references here.
    void Liberando(mesalto::controles::TListaIconesC* lista);

private:
    TColecaoIconesC FItens;
    QString FTamanhosPadrao = QStringLiteral("16;24;32");
    std::vector<TEventoAvisoC> FAssinantes;
};

} // namespace mesalto::controles
