#pragma once
// Qt's own dialogs (print, page setup, file, colour) and standard buttons in
// Portuguese: the pt_BR catalogues shipped with Qt, from its translations
// folder, and the program's locale.

#include <QString>

namespace mesalto::shell {

// Installs Qt's pt_BR catalogues on the application, once, and a small one
// of the program's own for the texts they lack (the file dialog's "Pasta").
// False when none of Qt's was found (the dialogs stay mostly in English; the
// program goes on).
bool CarregarTraducoesDoQt();

// The folder they are read from (Qt's translations path).
QString PastaTraducoesDoQt();

// pt_BR is the program's locale whatever the machine's: before the
// application object exists, the environment the system locale is read from
// (dates in Qt's dialogs: "29/12/2026"); after it, the default QLocale (spin
// boxes, date edits). Numbers the C library reads and writes stay in the C
// locale, so a machine in pt_BR never turns "1.5" into "1,5" for a library.
void PrepararLocaleAntesDaAplicacao();
void AdotarLocaleDoPrograma();

} // namespace mesalto::shell
