#pragma once
// How the operator's program wires the V2 payment at start: the payment
// rules on the program's connection and table context, the receipt screens
// after a table's close, and the board's payment entry.

#include "mesa/controller_mesa.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "pagamento/nfce/ligacao/ligacao.h"
#include "pagamento_telas/regras_emissao_cupom_rest_v2.h"

#include <functional>
#include <memory>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::pagamento_telas {

// The prints of a payment on the program's print unit; the cashback tickets
// are read from `c` and previewed on AImpressora (default: the bill printer).
std::shared_ptr<pagamento::IImpressaoPagamento> ImpressaoPagamentoDoPrograma(bd::Conexao& c,
                                                                           std::function<QString()> AImpressora = {});

// The rules' context on `c`: the workstation's till, the table context the
// program installed, its dashboard and error log, the drawer, the prints.
pagamento::TContextoPagamentoRestV2 ContextoPagamentoDoPrograma(bd::Conexao& c);

// The sale and NFC-e of a closed table or delivery, on a connection of its
// own opened with AParametros (safe on a worker). The table's controller
// context comes from AContextoMesa, built on the screen thread because it
// reads the program's cached settings (default: the program's context).
TGeradorCupomV2 GeradorCupomDoPrograma(bd::ParametrosConexao AParametros, nfce::ligacao::OpcoesLigacao AOpcoes,
                                       std::function<mesa::TContextoMesa(bd::Conexao&)> AContextoMesa = {});
// Prints a sale's receipt from `c` on the printer AImpressora names (default:
// the workstation's bill printer); a receipt that cannot print throws.
TImpressorCupomV2 ImpressorCupomDoPrograma(bd::Conexao& c, nfce::ligacao::OpcoesLigacao AOpcoes,
                                           std::function<QString()> AImpressora = {});

// Everything at once, on the program's connection (which must outlive the program's run).
void InstalarPagamentoNoPrograma(bd::Conexao& c);

} // namespace mesalto::pagamento_telas
