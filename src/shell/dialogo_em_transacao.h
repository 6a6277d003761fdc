#pragma once
// Dialogs asked for while the asking thread had a database transaction open.
// Such a dialog keeps the transaction's row locks while the operator reads, so
// other terminals wait on him: the path must decide before the transaction or
// tell after the commit. Each one is written to the error log and counted,
// so tests pin the paths that matter.

#include <QString>

namespace mesalto::shell {

// Called by every dialog route of the shell; counts when a transaction is
// open. Any other modal dialog is counted when it shows (an application-wide
// watch installed with the application), on the GUI thread's transactions.
void NotarDialogoEmTransacao(const QString& texto);
// Held by a route that noted itself while its window is up: not counted again.
class RotaDeDialogo {
public:
    RotaDeDialogo();
    ~RotaDeDialogo();
    RotaDeDialogo(const RotaDeDialogo&) = delete;
    RotaDeDialogo& operator=(const RotaDeDialogo&) = delete;
};
int DialogosEmTransacao();
QString UltimoDialogoEmTransacao();

} // namespace mesalto::shell
