#pragma once
// How the operator's program wires table service at start: the controllers'
// context (table word, error log, the sale with its NFC-e, the cash book and
// the dashboard), the V2 dialogs, the classic table queries, the table
// creation of the settings form and the print unit for immediate production.

#include "mesa/controller_mesa.h"
#include "pagamento/nfce/ligacao/ligacao.h"

#include <functional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa::ligacao {

struct TOpcoesMesaPrograma {
    // The NFC-e of a table closed by payment (issuing options, receipt printer).
    nfce::ligacao::OpcoesLigacao NFCe;
    // Queue dashboard snapshots (on when the program syncs the cloud dashboard).
    bool Dashboard = true;
};

// The context of a controller working on `c` (which must outlive it).
TContextoMesa MontarContextoMesa(bd::Conexao& c, const TOpcoesMesaPrograma& AOpcoes);

// Everything at once, on the program's connection (which must outlive the program's run).
void InstalarMesaNoPrograma(bd::Conexao& c, TOpcoesMesaPrograma AOpcoes = {});

} // namespace mesalto::mesa::ligacao
