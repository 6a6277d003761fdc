/*
 * Derives an item's unit price from its total when quantity times the recorded price no longer
 * gives that total to the cent.
 */
#include "domain/entidades/pedido_venda.h"

#include "domain/internos/arredondamento.h"

namespace mesalto::domain {

double TProdutoPedidoVenda::UnitarioPDV() const {
    using internos::ArredondarABNT;
    // Both sides are rounded first, so floating-point noise below a cent does not count as a
    // difference. With quantity 3, unit price 3.33 and total 10.00, 9.99 differs from 10.00 and
    // the result is 3.3333333333. The zero test keeps the division from running on an item without
    // quantity, which falls through to the recorded price.
    if (ArredondarABNT(Quantidade * Valorunitario, 2) != ArredondarABNT(Valortotal, 2) && Quantidade != 0)
        return ArredondarABNT(Valortotal / Quantidade, 10);
    return Valorunitario;
}

} // namespace mesalto::domain
