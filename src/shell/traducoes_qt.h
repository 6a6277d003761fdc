#pragma once
// Qt's own dialogs (print, page setup, file, colour) and standard buttons in
// Portuguese: the pt_BR catalogues shipped with Qt, from its translations
// folder.

#include <QString>

namespace mesalto::shell {

// Installs Qt's pt_BR catalogues on the application, once. False when none
// was found (the dialogs stay in English; the program goes on).
bool CarregarTraducoesDoQt();

// The folder they are read from (Qt's translations path).
QString PastaTraducoesDoQt();

} // namespace mesalto::shell
