#pragma once
// The cashback tickets of a movement, for the receipt printer's roll.

#include "domain/venda/cashback_ticket.h"
#include "plataforma/relatorio/relatorio.h"

namespace mesalto::relatorio_usuario {

// The earned ticket (frxAcumulado) or the spent one (frxUtilizado), its logo
// band hidden: the reports' logo and preview step shows it when a logo is
// stored.
relatorio::Relatorio TicketCashbackRelatorio(const domain::TicketCashback& t, bool acumulado,
                                             const QString& razaosocial, const QString& cnpjcpf);

} // namespace mesalto::relatorio_usuario
