#pragma once
// The one way the shell's core routines show a message to the operator (kind
// "press ESC"). The program installs the dialog; without one, nothing is shown
// (background programs, tests). Thread-safe to call; the installed function
// decides how to reach the GUI thread.

#include <QString>
#include <functional>

namespace mesalto::shell {

void exibirAviso(const QString& mensagem);
void definirExibicaoAviso(std::function<void(const QString&)> exibir);

} // namespace mesalto::shell
