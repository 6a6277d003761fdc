#pragma once
// The settings form's entries for the employee printer dialogs and the
// scale settings, and the scale settings as a plain command.

namespace mesalto::shell {

void InstalarDialogosDispositivos();
// The workstation's scale settings dialog, modal.
void ExecutarConfigurarBalanca();

} // namespace mesalto::shell
