/*
 * Runs when an object is built rather than when it is saved, so receipt and creation times date
 * from the object's construction.
 */
#include "domain/entidades/integracao_delivery.h"

#include "plataforma/nucleo/relogio.h"

namespace mesalto::domain {

TIntegracaoDeliveryLog::TIntegracaoDeliveryLog() { CriadoEm = Relogio::agora(); }

TIntegracaoDeliveryPedido::TIntegracaoDeliveryPedido() {
    StatusV2 = QStringLiteral("NOVO");
    RecebidoEm = Relogio::agora();
}

TIntegracaoDeliveryCliente::TIntegracaoDeliveryCliente() { CreatedAt = Relogio::agora(); }

} // namespace mesalto::domain
