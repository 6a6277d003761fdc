#pragma once
// Dialogs asked for while the asking thread had a database transaction open.
// Such a dialog keeps the transaction's row locks while the operator reads, so
// other terminals wait on him: the path must decide before the transaction or
// tell after the commit. Each one is written to the error log and counted,
// so tests pin the paths that matter.

#include <QString>

namespace mesalto::shell {

// Called by every way a dialog opens; counts when a transaction is open.
void NotarDialogoEmTransacao(const QString& texto);
int DialogosEmTransacao();
QString UltimoDialogoEmTransacao();

} // namespace mesalto::shell
