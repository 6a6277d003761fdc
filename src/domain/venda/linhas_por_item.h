#pragma once
// The rows pay by item holds for a table order, one per valid item (or per
// part of a split item): what each person of the table is asked. The
// pay-by-item screens build them into pagamentoprodutopedido when they open;
// the who-pays dialog reads the same rows without writing them, so both ask
// the same cent.

#include "plataforma/nucleo/currency.h"

#include <QList>
#include <QString>

namespace mesalto::bd { class Conexao; }

namespace mesalto::domain::venda {

// SQL of a new row's worth: item i of order p (pedido), product pr and the
// settings row c (calculacomissao, comissaopedido): the item's total plus its
// commission share to cents, none when the order's commission is zeroed (or
// not set) or the product is exempt.
#define MESALTO_SQL_VALOR_LINHA_POR_ITEM                                                                    \
    "coalesce(i.valortotal, 0) + case "                                                                      \
    "when coalesce(p.zerarcomissao, true) then 0 "                                                           \
    "when coalesce(c.calculacomissao, false) and coalesce(c.comissaopedido, 0) > 0 "                         \
    "and coalesce(pr.naocobrartaxa, false) = false "                                                         \
    "then round(cast(coalesce(i.valortotal, 0) * c.comissaopedido / 100 as numeric(20,6)), 2) else 0 end"
// SQL of the items of order i that get a row: valid, not all-you-can-eat, no
// classic add-on (those are inside their main item).
#define MESALTO_SQL_ITEM_COM_LINHA_POR_ITEM                                                                  \
    "i.situacao = 'Válido' and coalesce(i.rodizio, false) = false and coalesce(i.sequenciaacrescimo, 0) = 0"

// Spreads Diferenca over Valores (the unpaid rows not split, in sequence
// order) so that they make the order's total: above 0,05 each takes its share
// in proportion to its value, to cents, and the last what rounding leaves; up
// to 0,05 the last takes it all. False (nothing changed) when there is no
// row, or more than 0,05 to spread over rows that add up to 0.
bool DistribuirDiferenca(QList<Currency>& Valores, Currency Diferenca);

struct TLinhaPorItem {
    int Codigo = 0;      // codpagamentoprodutopedido; 0 for a row not built yet
    int Sequencia = 0;   // the item's
    int Raiz = 0;        // the main item it falls under (itself for a main item)
    QString Cliente;     // the main item's person (referencia), trimmed and upper-cased
    Currency Valor;      // balanced
    bool Pago = false;
    bool Divisao = false;
};

// The order's rows as the pay-by-item screen holds them once opened: the paid
// and split rows kept, a new row for every item without one, the rounding
// difference to the order's total spread over the unpaid rows. Reads only.
QList<TLinhaPorItem> LinhasPorItem(bd::Conexao& c, int CodPedido);

} // namespace mesalto::domain::venda
