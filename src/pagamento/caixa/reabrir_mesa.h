#pragma once
// The classic main screen's "Reabertura de Mesas" kept with the till: it
// shows table service's reopen-table dialog, which the classic table
// screens install here. The dialog is made for each use and freed after.

#include <functional>

namespace mesalto::pagamento::caixa {

// Installs the dialog (modal, freed when it closes) and shows the main
// window's entry; an empty opener hides it again.
void DefinirAbridorReabrirMesa(std::function<void()> Abrir);
// Shows the dialog; false when none is installed.
bool AbrirReabrirMesa();

} // namespace mesalto::pagamento::caixa
