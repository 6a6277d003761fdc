#pragma once
// Production wiring of the classic delivery routines: the classic payment
// (till stamp, payment cancellation, payment screen), the V2 account close of
// the batch close, the print unit, the dashboard queue, and the routines the
// classic main window calls. The V2 payment screen, the classic screens and
// dialogs, the supervisor permission and the sale wizard are set by the
// screens that provide them.

#include "entrega/dm_entrega.h"
#include "pagamento/conta/pagamento_legado.h"

#include <functional>

namespace mesalto::impressao {
class TImpressoresRestV3;
}

namespace mesalto::entrega::ligacao {

struct TOpcoesLigacaoEntrega {
    // The classic payment's context (till, screens and questions).
    pagamento::TContextoPagamentoLegado Pagamento;
    // The print unit; unset: the program's instance, when it was started.
    std::function<impressao::TImpressoresRestV3*()> Impressao;
    // Queue the dashboard events.
    bool Dashboard = true;
};

// Fills the ports of DM; DM's connection must outlive them.
void LigarPortasEntrega(TDMEntrega& DM, TOpcoesLigacaoEntrega Opcoes);
// Points the classic main window's delivery routines at DM.
void InstalarRotinasEntregaNoShell(TDMEntrega& DM);

// The program's data module, created on first use on the given connection,
// wired and installed; alive until exit.
TDMEntrega& CriarDMEntrega(bd::Conexao& c, TOpcoesLigacaoEntrega Opcoes = {});

} // namespace mesalto::entrega::ligacao
