#pragma once
// How the operator's program wires the V2 payment at start: the payment
// rules on the program's connection and table context, the receipt screens
// after a table's close, and the board's payment entry.

#include "pagamento/conta/pagamento_rest_v2.h"

#include <memory>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::pagamento_telas {

// The prints of a payment on the program's print unit (bill printer).
std::shared_ptr<pagamento::IImpressaoPagamento> ImpressaoPagamentoDoPrograma();

// The rules' context on `c`: the workstation's till, the table context the
// program installed, its dashboard and error log, the drawer, the prints.
pagamento::TContextoPagamentoRestV2 ContextoPagamentoDoPrograma(bd::Conexao& c);

// Everything at once, on the program's connection (which must outlive the program's run).
void InstalarPagamentoNoPrograma(bd::Conexao& c);

} // namespace mesalto::pagamento_telas
