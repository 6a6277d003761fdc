#pragma once
// Mesalto's start-up wiring of the classic delivery screens into the
// delivery rules' openers.

namespace mesalto::entrega {
class TDMEntrega;
}
namespace mesalto::mesa {
class IPerguntasClassicas;
}

namespace mesalto::entrega_classica_telas {

// ADM and its connection live until exit. The classic questions (the
// message box with free captions, the alternative-code chooser) are the
// table screens' Qt ones unless others are given.
void InstalarTelasEntregaClassica(entrega::TDMEntrega& ADM, mesa::IPerguntasClassicas* APerguntas = nullptr);

} // namespace mesalto::entrega_classica_telas
