#pragma once
// The routines behind the classic window's commands that no screen library
// installs by itself (they join table service, printing, the till and the
// delivery module), and the V2 openers that share them.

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

// The counter order, service menu, table release, coupon, table cancel,
// paid-item check and drawer of the classic window; the V2 counter, ficha
// and delivery openers; the V2 status bar's user.
void InstalarServicosClassicos(bd::Conexao& c, entrega::TDMEntrega& dmEntrega);

// What needs the login: the till check of F10 and the screen lock of the
// logged employee.
void InstalarServicosDoLogin(bd::Conexao& c, shell::TFLogin& login);

} // namespace mesalto::programa
