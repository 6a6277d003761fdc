#pragma once
// Releasing an order's launched lines to production and, on a workstation
// that prints its production guides itself
// (configuracao2.restimprimirsemenviarproimpressoes), printing them at once.
// A screen that launches many lines in a row suspends the immediate printing
// before the first and resumes after the last, so the order prints once.
// Main thread only.

namespace mesalto::mesa {

class TController_Mesa;

// Marks every valid line of the order never sent ("impressao" NULL) to print
// ("0"), then prints at once when allowed. Nothing for a code of 0 or below.
// Refused (erros::ErroOperador, nothing sent nor printed) when the order is
// no longer open: closed, cancelled or joined into another table meanwhile.
void EnviarParaProducao(TController_Mesa& AControlador, int ACodPedido);

void SuspenderImpressaoImediata();
// One level less; at depth 0 the order prints (also without a matching suspend).
void RetomarImpressaoImediata(int ACodPedido);
// Prints the order's production guides when the switch is on and nothing
// suspends it. A failing printer is told once per call; the lines stay
// marked, so the print-control program still prints them.
void ImprimirProducaoImediata(int ACodPedido);
bool ImpressaoImediataPermitida();
int ProfundidadeSuspensaoImpressao();

} // namespace mesalto::mesa
