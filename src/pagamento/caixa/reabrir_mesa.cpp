#include "pagamento/caixa/reabrir_mesa.h"

#include "shell/principal_servicos.h"

namespace mesalto::pagamento::caixa {

namespace {
std::function<void()>& abridor() {
    static std::function<void()> f;
    return f;
}
} // namespace

void DefinirAbridorReabrirMesa(std::function<void()> Abrir) {
    abridor() = std::move(Abrir);
    shell::ServicosPrincipal().ReabrirMesa = abridor() ? std::function<void()>([] { AbrirReabrirMesa(); })
                                                       : std::function<void()>();
}

bool AbrirReabrirMesa() {
    // A copy: the dialog may install another opener while it is shown.
    const auto f = abridor();
    if (!f)
        return false;
    f();
    return true;
}

} // namespace mesalto::pagamento::caixa
