#pragma once
// Mesalto's start-up wiring of the classic delivery screens into the
// delivery rules' openers.

namespace mesalto::entrega {
class TDMEntrega;
}

namespace mesalto::entrega_classica_telas {

// ADM and its connection live until exit.
void InstalarTelasEntregaClassica(entrega::TDMEntrega& ADM);

} // namespace mesalto::entrega_classica_telas
