#pragma once
// The printer register and the product-to-printer links as the menu screen
// edits them: the links as loaded and as they are now, and what changed.
// Writing the changed links is the caller's job.

#include "plataforma/bd/resultado.h"

#include <QList>
#include <QMap>
#include <QString>

namespace mesalto::impressao {

struct TImpressoraC {
    int Id = 0;
    QString Nome;      // logical name
    QString Windows;   // queue name
    bool Ativo = false;
};

struct TDiffImpressoras {
    QList<int> Inseridos, Removidos;
    bool Vazio() const { return Inseridos.isEmpty() && Removidos.isEmpty(); }
};

class TVinculosImpressora {
public:
    // Rows with id, nome, impressora, ativo (nullptr: empty register).
    void CarregarCadastro(const bd::Resultado* Q);
    // Rows with codproduto, impressora_id; both link sets become these.
    void CarregarVinculos(const bd::Resultado* Q);
    void CarregarCadastro(const QList<TImpressoraC>& Impressoras);

    int QuantidadeCadastro() const { return int(FCadastro.size()); }
    // Out of range: id 0, empty texts, not active.
    TImpressoraC Impressora(int Indice) const;
    bool ImpressoraPorId(int Id, TImpressoraC& Imp) const;
    // "#" + id when the id is not registered.
    QString NomeDe(int Id) const;
    bool Ativa(int Id) const;

    QList<int> IdsDe(int CodProduto) const { return FAtual.value(CodProduto); }
    bool Tem(int CodProduto, int Id) const { return FAtual.value(CodProduto).contains(Id); }
    int Quantos(int CodProduto) const { return int(FAtual.value(CodProduto).size()); }
    // Ids <= 0 and ids already there are ignored.
    void Acrescentar(int CodProduto, int Id);
    void Remover(int CodProduto, int Id);
    // The positive ids in order without repetitions; true when the set
    // changed (another order of the same ids is no change, but is kept).
    bool Definir(int CodProduto, const QList<int>& Ids);

    TDiffImpressoras DiffDe(int CodProduto) const;
    bool Alterado(int CodProduto) const { return !DiffDe(CodProduto).Vazio(); }
    // Ascending, without repetitions.
    QList<int> ProdutosAlterados() const;
    int TotalAlterados() const { return int(ProdutosAlterados().size()); }
    // After the caller saved: the loaded links become the current ones.
    void Confirmar() { FOriginal = FAtual; }

private:
    QList<TImpressoraC> FCadastro;
    QMap<int, QList<int>> FOriginal, FAtual;
};

} // namespace mesalto::impressao
