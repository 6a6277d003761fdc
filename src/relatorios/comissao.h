#pragma once
// The waiter commission each closed table order keeps for the closing report.

#include "relatorios/periodo.h"

namespace mesalto::bd { class Conexao; }

namespace mesalto::relatorios {

// Recomputes pedido.comissaocalculada of the closed, not cancelled table
// orders closed between the period's ends (no time-of-day rule) that have a
// payment not cancelled, in one statement: every order of the period or none.
// An order whose valortotalnf is 0 adds no discount part.
// Only the orders whose figures changed since their commission was worked
// out (their payments, totals or state, or a card factor) are worked out and
// written, so a run over an unchanged period writes no row (no trigger, no
// row lock) and does not read the payments: it asks ComissaoPendente first.
// An order without a service charge that holds no commission is never
// written (its commission is 0 whatever changes).
void AtualizarComissaoCalculada(bd::Conexao& c, const TPeriodoRelatorio& periodo);

// True when an order of the period would be worked out again.
bool ComissaoPendente(bd::Conexao& c, const TPeriodoRelatorio& periodo);

} // namespace mesalto::relatorios
