#pragma once
// The cashback tickets of a movement on the receipt printer.

#include "domain/venda/cashback_ticket.h"
#include "plataforma/relatorio/relatorio.h"

#include <functional>

namespace mesalto::relatorio_usuario {

// The logo setup of the settings (logo band shown only when a logo is
// stored). Until the settings screens install theirs, the band stays hidden.
using ConfiguradorLogo = std::function<void(relatorio::Relatorio&)>;
void DefinirConfigurarLogoRelatorio(ConfiguradorLogo f);
void ConfigurarLogoRelatorio(relatorio::Relatorio& r);

// The earned (acumulado) or spent ticket, ready to print.
relatorio::Relatorio TicketCashbackRelatorio(const domain::TicketCashback& t, bool acumulado,
                                             const QString& razaosocial, const QString& cnpjcpf);

} // namespace mesalto::relatorio_usuario
