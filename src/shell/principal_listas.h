#pragma once
// The two lists of the classic main window: the board of tables and the items
// of the selected table's order. Both are plain queries on the program's
// connection; the window binds them.

#include "plataforma/dados/consulta.h"

#include <QString>

namespace mesalto::shell {

// Every table with its order, waiter and totals; nomecliente carries the
// "Mesa: " prefix while the restaurant uses table locations.
QString SqlListaMesa();
// The items of the open order :p1, leaving out surcharge products and
// rodízio items; a transferred item names its origin table.
QString SqlListaItemPedido();

// The board's order: open tables first when `mesaAbertaPrimeiro`.
QString OrdemListaMesa(bool mesaAbertaPrimeiro);

// Sets the SQL and, after each open, the display labels of the items.
void PrepararListaMesa(dados::Consulta& q);
void PrepararListaItemPedido(dados::Consulta& q);
void RotularListaItemPedido(dados::Consulta& q);

} // namespace mesalto::shell
