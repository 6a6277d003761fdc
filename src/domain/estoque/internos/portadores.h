#pragma once
// The tables that carry exit items (produtovenda, produtopedido,
// produtoentrega): reading an item or all items of an operation into
// TOperacaoSaida, and writing its stock flags back, through the item
// controllers (TController_ProdutoVenda, TController_ProdutoPedido,
// TController_ProdutoEntrega); sale batches through
// TController_LoteProdutoVendaNF and TController_LoteReceituario.

#include "domain/estoque/tipos.h"
#include "orm/entidade.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::domain {
class TOperacaoSaida;
}

namespace mesalto::domain::estoque_internos {

// True for the kinds with an exit carrier: tmVenda, tmPedido, tmEntrega.
bool TemPortadorSaida(TTipoMovimentacao Tipo);

// The item, locked until the end of the caller's transaction; an operation of
// zeros when there is no row.
std::unique_ptr<TOperacaoSaida> LerItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo, int Sequencia);
// Every item of the operation, in item-key order.
orm::ListaEntidades<TOperacaoSaida> LerItensSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                  int CodOperacao);
void GravarItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao);

// A product's balance read without taking its row: its kind as stored and
// its quantity.
struct TSaldoLido {
    QString Tipo;
    double Quantidade = 0;
};

// Order and delivery items (tmPedido, tmEntrega) by key, locked in key order
// in one statement; keys without a row are left out. With Saldos, the same
// statement reads the balance of each item's product, by product code.
QHash<int, std::shared_ptr<TOperacaoSaida>> LerItensSaidaTravados(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                                  const QList<int>& Sequencias,
                                                                  QHash<int, TSaldoLido>* Saldos = nullptr);

// What a lowering decided from a balance read without the lock must still
// find under it: the product's kind and, when the balance decided, at least
// Necessario in stock.
struct TGuardaSaldo {
    int CodProduto = 0;
    QString Tipo;
    std::optional<double> Necessario;
};
// Plain lowerings in one statement: the products of Guardas locked in code
// order, each delta of Deltas (4 decimals) added to its product of Produtos,
// the flags of a plain lowering written on the items. All or nothing: false,
// with nothing changed, when a guard no longer holds (the rows stay locked).
bool BaixarDiretasTravando(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                           const QStringList& Produtos, const QStringList& Deltas,
                           const QList<TGuardaSaldo>& Guardas);
// The flags of a plain lowering (lowered, nothing drawn from elsewhere) on
// every item, in one statement.
void GravarBaixasDiretas(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias);
// The flags of a return on every item, in one statement, as GravarItemSaida
// writes them after Voltar: returned (codes of 0 as NULL), or all cleared.
void GravarVoltas(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias, bool LimpaDadosEstoque);

// Cancels the sale item's batch rows not yet cancelled and gives their
// quantity back to the batch; each row on its own, a failing row is skipped.
void VoltarLotes(bd::Conexao& c, int SequenciaProdutoVenda);

} // namespace mesalto::domain::estoque_internos
