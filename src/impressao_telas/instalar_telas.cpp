/*
 * Connects the ticket and closing screens to the main window's report entries. Installation stores
 * a connection provider, and each command asks it for the connection when it runs, not beforehand.
 * Without a provider, or when it returns null, the commands do nothing.
 */
#include "impressao_telas/instalar_telas.h"

#include "impressao_telas/consulta_ticket.h"
#include "impressao_telas/fechamento_pos.h"
#include "impressao_telas/produtos_sem_impressora.h"
#include "impressao_telas/relatorio_ticket.h"
#include "shell/principal_servicos.h"

namespace mesalto::impressao {

namespace {
std::function<bd::Conexao*()>& conexao() {
    static std::function<bd::Conexao*()> c;
    return c;
}
bd::Conexao* atual() { return conexao() ? conexao()() : nullptr; }
} // namespace

void ExecutarConsultaTicket() {
    if (auto* c = atual())
        ConsultarTicketTela(*c);
}

void ExecutarRelatorioTickets() {
    if (auto* c = atual()) {
        TFRelTicket f(*c);
        f.exec();
    }
}

void ExecutarFechamentoPOS() {
    if (auto* c = atual())
        FechamentoPOSTela(*c);
}

void InstalarTelasImpressao(std::function<bd::Conexao*()> AConexao) {
    conexao() = AConexao;
    InstalarProdutosSemImpressora(AConexao);
    auto& s = shell::ServicosPrincipal();
    // The earlier handler is copied before it is replaced, so entries not handled here still reach
    // it. Capturing s.Relatorio by reference instead would make the default branch call itself
    // without end.
    auto anterior = s.Relatorio;
    s.Relatorio = [anterior](shell::TEntradaRelatorio entrada, int codfuncionario) {
        switch (entrada) {
        case shell::TEntradaRelatorio::ConsultarTicket:
            ExecutarConsultaTicket();
            break;
        case shell::TEntradaRelatorio::TicketGeral:
            ExecutarRelatorioTickets();
            break;
        case shell::TEntradaRelatorio::FechamentoPOS:
            ExecutarFechamentoPOS();
            break;
        default:
            if (anterior)
                anterior(entrada, codfuncionario);
        }
    };
}

} // namespace mesalto::impressao
