/*
 * Fills three callbacks of ServicosPrincipal() with the device dialogs, so a caller needs only the
 * callback; no dialog is built until one is called.
 */
#include "shell/dispositivos/instalar_dispositivos.h"

#include "shell/dispositivos/configura_balanca.h"
#include "shell/dispositivos/redirecionamento_impressora.h"
#include "shell/principal_servicos.h"

namespace mesalto::shell {

void ExecutarConfigurarBalanca() {
    TFConfiguraBalanca f(balanca::BalancaRest());
    f.exec();
}

void InstalarDialogosDispositivos() {
    // Taken by reference: callbacks set on a copy would vanish on return.
    auto& s = ServicosPrincipal();
    // Id 0 is a new row, any other the row double-clicked.
    s.EditarRedirecionamento = [](bd::Conexao& c, int id) { return TFCadRedirImpressoraV3::Executar(c, id == 0, id); };
    s.EditarImpressoraConta = [](bd::Conexao& c, int id) { return TFCadImpressoraContaV3::Executar(c, id == 0, id); };
    s.ConfigurarBalanca = [] { ExecutarConfigurarBalanca(); };
}

} // namespace mesalto::shell
