#pragma once
// Row locks of a table's money, taken in ONE order on every path (launches,
// item changes, transfers, joins, closing, the sale and Comandor's bill pass):
//
//   1. the table rows (mesa), in code order;
//   2. the order rows (pedido), in code order;
//   3. the order's items (produtopedido), then the stock rows (produto), in
//      product-code order (domain::venda::TravarEstoqueProdutos).
//
// A path that needs a later lock never goes back for an earlier one, so two
// terminals never wait on each other in a circle. Locks last until the
// transaction ends: hold them only for the database work, never across a
// print, an NFC-e or any other network call.

#include <QList>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

// Locks the table rows (step 1). Codes of 0 or below are skipped.
void TravarMesas(bd::Conexao& c, QList<int> CodMesas);

// Locks the order rows (step 2). Codes of 0 or below are skipped.
void TravarPedidos(bd::Conexao& c, QList<int> CodPedidos);

// Steps 1 and 2 together: the tables, then the orders.
void TravarMesasEPedidos(bd::Conexao& c, const QList<int>& CodMesas, const QList<int>& CodPedidos);

// Steps 1 and 2 for one order: the table holding it (if any), then the order.
// Answers the code of the table holding it, 0 when none does. Must run inside
// a transaction.
int TravarMesaEPedido(bd::Conexao& c, int CodPedido);

} // namespace mesalto::mesa
