#pragma once
// The products the send-products screen offers for one store, read with one
// query plus one for the prices at the store's level.

#include "entrega/enviar_produtos_regras.h"

namespace mesalto::bd { class Conexao; }

namespace mesalto::entrega {

// Saleable products that are not sizes of a facade; a product blocked for
// delivery only when the store's menu already has it (so it can leave it);
// with the days-without-movement setting above 0, only products bought or
// sold in that many days. Ordered by description; the price sent at the
// level, else the effective sale price. Database errors reach the caller.
QList<TProdutoEnvioV2> CarregarProdutosParaEnvio(bd::Conexao& c, int ACodLoja, const QString& ANivelPreco,
                                                 bool AUsarVendaSeZerado);

} // namespace mesalto::entrega
