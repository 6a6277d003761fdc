#pragma once
// Local print of an imported marketplace order, by the program that imported
// it, instead of leaving it to Comandor's queue.
//
// The delivery is claimed as Comandor claims it (a claim row committed before
// printing, no row lock held across the print) and its papers go through
// Comandor's per-printer records; its pending items are marked printed only
// after every production printer printed them, so an order never stays
// marked without paper: a failed print leaves them pending for Comandor, and
// the papers each printer already printed (for either program) are not
// printed again.

#include "integracao/loja.h"

#include <QString>

namespace mesalto::impressao {
class TImpressoresRestV3;
}

namespace mesalto::entrega {

enum class TOrigemImpressaoDelivery { oidIntegrador, oidPainel };
QString TextoOrigemImpressao(TOrigemImpressaoDelivery Origem);

// Does nothing for a code below 1 or while the origin's switch is off. Runs
// on the GUI thread, waiting for it when called from a worker; never raises
// for print failures. The outcome goes to the integration log.
void ImprimirEntregaImportada(impressao::TImpressoresRestV3& Unidade, const integracao::TIntegracaoDeliveryLoja* Loja,
                              int CodPedido, int CodEntrega, TOrigemImpressaoDelivery Origem);

} // namespace mesalto::entrega
