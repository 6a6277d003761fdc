#pragma once
// Puts the till's screens in place at start-up: the supervision screen and
// the adjustment on the classic window, the operator chooser, count, opening
// supply and closing prints behind the login's till, and the receipt of a
// supply or withdrawal.

#include "plataforma/nucleo/gancho.h"
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento_caixa_telas/regras_telas_caixa.h"
#include "plataforma/relatorio/relatorio.h"

#include <functional>

namespace mesalto::pagamento::caixa_telas {

// The receipt of one till operation, filled (logo band included).
relatorio::Relatorio MontarComprovante(bd::Conexao& c, int CodOperadorDeCaixa);

// The closing withdrawal prints its receipt only for a supervised movement
// in supervised mode (and never with the blank sheet, the caller's part).
bool ComprovanteDoFechamento(bd::Conexao& c, int CodOperadorDeCaixa);

// Reprinting an earlier closing (the reprint screen installs it); the
// supervision button stays disabled without it.
inline TGancho<void()> AbridorReimpressaoFechamento{"pagamento::caixa_telas::AbridorReimpressaoFechamento"};

// The commands of the supervision screen on the installed till (the
// administrator authorisation and the question through the shell).
TComandosSupervisor ComandosSupervisor(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa);
// Shows the supervision screen for the workstation's till (installed first).
void AbrirSupervisor();

// The till's commands as plain calls a menu can register (nothing before
// InstalarTelasCaixa). Supply and withdrawal follow the supervision screen's
// rules: enabled as its buttons are, behind the administrator when their
// senhaadm_ setting asks it. ExecutarAjustarPagamentos leaves the permission to
// the caller, as on the classic window; ExecutarAjustarPagamentosAutorizado
// asks the payment-method adjustment permission first.
void ExecutarSupervisor();
void ExecutarSuprimento();
void ExecutarSangria();
void ExecutarAjustarPagamentos();
void ExecutarAjustarPagamentosAutorizado();
void ExecutarReimpressaoFechamento();

// Everything above, for the program's connection and the login's till.
void InstalarTelasCaixa(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa);

} // namespace mesalto::pagamento::caixa_telas
