/*
 * Keeps the printer register and two copies of the product links, one as loaded and one as edited,
 * and works out what differs between them. Loading the links makes both copies equal, the edits
 * touch only FAtual, and DiffDe compares the two for one product. Confirmar belongs after the
 * changes are saved, because it makes the edited copy the new base and so empties the differences.
 */
#include "impressao/vinculos_impressora.h"

#include <QSet>

namespace mesalto::impressao {

void TVinculosImpressora::CarregarCadastro(const bd::Resultado* Q) {
    FCadastro.clear();
    if (!Q)
        return;
    for (int i = 0; i < Q->linhas(); ++i)
        FCadastro.append({Q->valor(i, QStringLiteral("id")).toInt(), Q->valor(i, QStringLiteral("nome")).toString(),
                          Q->valor(i, QStringLiteral("impressora")).toString(),
                          Q->valor(i, QStringLiteral("ativo")).toBool()});
}

void TVinculosImpressora::CarregarCadastro(const QList<TImpressoraC>& Impressoras) { FCadastro = Impressoras; }

void TVinculosImpressora::CarregarVinculos(const bd::Resultado* Q) {
    FOriginal.clear();
    FAtual.clear();
    if (!Q)
        return;
    for (int i = 0; i < Q->linhas(); ++i) {
        const int produto = Q->valor(i, QStringLiteral("codproduto")).toInt();
        const int id = Q->valor(i, QStringLiteral("impressora_id")).toInt();
        // operator[] makes the product's list on its first row; a repeated row for the same
        // printer is dropped, so DiffDe cannot list an id twice.
        auto& l = FOriginal[produto];
        if (!l.contains(id))
            l.append(id);
    }
    FAtual = FOriginal;
}

TImpressoraC TVinculosImpressora::Impressora(int Indice) const {
    return Indice >= 0 && Indice < FCadastro.size() ? FCadastro[Indice] : TImpressoraC{};
}

bool TVinculosImpressora::ImpressoraPorId(int Id, TImpressoraC& Imp) const {
    for (const auto& i : FCadastro)
        if (i.Id == Id) {
            Imp = i;
            return true;
        }
    // On a miss the output is reset, so the caller does not keep a printer from an earlier search.
    Imp = {};
    return false;
}

QString TVinculosImpressora::NomeDe(int Id) const {
    TImpressoraC i;
    return ImpressoraPorId(Id, i) ? i.Nome : QStringLiteral("#%1").arg(Id);
}

bool TVinculosImpressora::Ativa(int Id) const {
    TImpressoraC i;
    return ImpressoraPorId(Id, i) && i.Ativo;
}

void TVinculosImpressora::Acrescentar(int CodProduto, int Id) {
    if (Id <= 0)
        return;
    auto& l = FAtual[CodProduto];
    if (!l.contains(Id))
        l.append(Id);
}

void TVinculosImpressora::Remover(int CodProduto, int Id) {
    // find is used so that removing from an unknown product adds no entry. A product that loses
    // its last printer keeps an empty list.
    auto it = FAtual.find(CodProduto);
    if (it != FAtual.end())
        it->removeAll(Id);
}

bool TVinculosImpressora::Definir(int CodProduto, const QList<int>& Ids) {
    QList<int> novos;
    for (int id : Ids)
        if (id > 0 && !novos.contains(id))
            novos.append(id);
    const QList<int> antes = FAtual.value(CodProduto);
    // Neither list has repetitions, so equal sizes plus every new id found among the old ones mean
    // the same set. With 3, 5 before and 5, 0, 3, 5 given, `novos` is 5, 3 and the result is
    // false.
    bool mudou = novos.size() != antes.size();
    for (int id : novos)
        mudou = mudou || !antes.contains(id);
    FAtual[CodProduto] = novos;
    return mudou;
}

TDiffImpressoras TVinculosImpressora::DiffDe(int CodProduto) const {
    const QList<int> original = FOriginal.value(CodProduto);
    const QList<int> atual = FAtual.value(CodProduto);
    TDiffImpressoras d;
    // With 1, 2 loaded and 2, 4 now, Inseridos gets 4 and Removidos gets 1.
    for (int id : atual)
        if (!original.contains(id))
            d.Inseridos.append(id);
    for (int id : original)
        if (!atual.contains(id))
            d.Removidos.append(id);
    return d;
}

QList<int> TVinculosImpressora::ProdutosAlterados() const {
    // Keys of both maps are needed, since a product whose first link was just added is only in
    // FAtual. Products with equal sets are filtered out by Alterado.
    QSet<int> produtos;
    for (auto it = FOriginal.cbegin(); it != FOriginal.cend(); ++it)
        produtos.insert(it.key());
    for (auto it = FAtual.cbegin(); it != FAtual.cend(); ++it)
        produtos.insert(it.key());
    QList<int> l;
    for (int p : produtos)
        if (Alterado(p))
            l.append(p);
    // QSet has no defined order, so the promised one is made here.
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace mesalto::impressao
