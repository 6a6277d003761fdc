#pragma once
// Mesalto's start-up wiring of the V2 delivery screens: the openers the
// delivery rules call (entry, batch closing, receipt, item dialogs, repeat,
// customer picker, item change), the V2 payment of a delivery, the
// built-to-order wizard for delivery items, the options picker of the V2
// board's search and the V2 order list of the main window's delivery menu.

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::entrega {
class TDMEntrega;
}

namespace mesalto::entrega_telas {

// ADM and its connection live until exit.
void InstalarTelasEntregaV2(entrega::TDMEntrega& ADM);

} // namespace mesalto::entrega_telas
