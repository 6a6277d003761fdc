#pragma once
// A command of the till's supervision (opening, closing, supply, withdrawal)
// may have changed the till: a screen that shows its state reads it again at
// once, not only when the supervision closes.

#include "plataforma/nucleo/gancho.h"

namespace mesalto::shell {

inline TGancho<void()> GanchoCaixaMudou{"shell::GanchoCaixaMudou",
                                        "installed by the V2 board while it shows the till in its status bar"};

} // namespace mesalto::shell
