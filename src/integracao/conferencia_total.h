#pragma once
// A marketplace order's total against its own parts, all to cents, with the
// refusal worded the same for every platform.

#include "plataforma/nucleo/currency.h"

#include <QString>

namespace mesalto::integracao {

struct TPartesTotalPedido {
    Currency Itens;     // the items' totals with their complements
    Currency Taxa;      // delivery fee
    Currency Acrescimo; // other fees
    Currency Desconto;  // discounts and benefits
    Currency Total;     // the total the platform says
};

// Platform amounts come as decimals of any length: money is kept to cents.
Currency CentavosDoPedido(double valor);

// False, with "Pedido <Plataforma> não importado: ..." in Mensagem, when items +
// fee + fees - discounts does not make the total.
bool ConferirTotalPedido(const QString& Plataforma, const TPartesTotalPedido& Partes, QString& Mensagem);

} // namespace mesalto::integracao
