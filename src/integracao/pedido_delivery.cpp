/*
 * Picks the phone number to show for a customer and gives each new order its own empty customer
 * and address.
 */
#include "integracao/pedido_delivery.h"

namespace mesalto::integracao {

QString TPedidoDeliveryCliente::TelefoneParaExibicao() const {
    const QString tel = Telefone.trimmed();
    if (!tel.isEmpty())
        return tel;
    const QString central = TelefoneCallCenter.trimmed();
    if (central.isEmpty())
        return QString();
    // The extension counts only beside a call-centre number: "4004" with "12" gives "4004 R 12".
    const QString ramal = TelefoneRamal.trimmed();
    return ramal.isEmpty() ? central : central + QStringLiteral(" R ") + ramal;
}

TPedidoDelivery::TPedidoDelivery()
    : Cliente(std::make_unique<TPedidoDeliveryCliente>()),
      Endereco(std::make_unique<TPedidoDeliveryEndereco>()) {}

} // namespace mesalto::integracao
