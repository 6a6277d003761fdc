#pragma once
// Puts the ticket screens, the handheld closing reprint and the products
// without printer in place: the classic window's report entries, the login's
// opener, and plain commands a menu can register.

#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::impressao {

// On the connection given; the classic window's "Consultar Ticket", ticket
// "Geral" and "Fechamento POS" entries and the login's product list.
void InstalarTelasImpressao(std::function<bd::Conexao*()> AConexao);

// Each screen, modal, on the installed connection (nothing before install).
void ExecutarConsultaTicket();
void ExecutarRelatorioTickets();
void ExecutarFechamentoPOS();

} // namespace mesalto::impressao
