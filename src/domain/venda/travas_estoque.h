#pragma once
// Stock rows (produto) locked in product-code order before any balance moves:
// the last step of the one lock order of a table's money (mesa/travas.h).
// Two terminals lowering the same products in different item orders would
// otherwise each hold one row and wait for the other's.

#include <QList>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::domain::venda {

// The products and the products they lower (recipe origins).
void TravarEstoqueProdutos(bd::Conexao& c, const QList<int>& CodProdutos);
// The products of the table-order rows with these sequences.
void TravarEstoqueItensPedido(bd::Conexao& c, const QList<int>& Sequencias);
// The products of every row of the table orders.
void TravarEstoquePedidos(bd::Conexao& c, const QList<int>& CodPedidos);
// The products of every item row of the delivery.
void TravarEstoqueEntrega(bd::Conexao& c, int CodEntrega);

} // namespace mesalto::domain::venda
