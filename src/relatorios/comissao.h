#pragma once
// The waiter commission each closed table order keeps for the closing report.

#include "relatorios/periodo.h"

namespace mesalto::bd { class Conexao; }

namespace mesalto::relatorios {

// Recomputes pedido.comissaocalculada of the closed, not cancelled table
// orders closed between the period's ends (no time-of-day rule) that have a
// payment not cancelled, in one statement: every order of the period or none.
// Only the orders whose stored value differs are written, so a second run
// over an unchanged period writes no row (no trigger, no row lock).
// An order whose valortotalnf is 0 adds no discount part.
void AtualizarComissaoCalculada(bd::Conexao& c, const TPeriodoRelatorio& periodo);

} // namespace mesalto::relatorios
