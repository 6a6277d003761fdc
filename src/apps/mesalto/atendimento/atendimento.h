#pragma once
// What Mesalto installs at start for table service, payment and delivery, and
// on its login window for the till and the V2 board.

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::entrega {
class TDMEntrega;
}
namespace mesalto::shell {
class TFLogin;
}

namespace mesalto::programa {

struct TOpcoesAtendimento {
    // Queue the cloud dashboard's events (off where nothing syncs them).
    bool Dashboard = true;
};

// The table service, the V2 dialogs, the built-to-order wizard, the V2
// payment, the classic window's commands and the delivery screens, on the
// program's connection (which outlives them). Answers the delivery module.
entrega::TDMEntrega& InstalarAtendimento(bd::Conexao& c, TOpcoesAtendimento o = {});

// The till's dialogs and supervision screen on the login's till and the V2
// board's base and till commands.
void InstalarCaixaDoLogin(bd::Conexao& c, shell::TFLogin& login);

// The V2 board's management entries: the dashboard behind the administrator
// authorisation; the customer-relationship panel and the Vozzi connection,
// which ask it themselves.
void RegistrarComandosGerenciaV2(bd::Conexao& c);

} // namespace mesalto::programa
