#include "domain/widgets/titulo_foco.h"

namespace mesalto::domain {

void TTituloFocoC::Entrar() {
    if (!FTitulo)
        return;
    // Kept once per focus, so a repeated focus-in does not keep the bold font.
    if (!FGuardada) {
        FFonte = FTitulo->font();
        FGuardada = true;
    }
    QFont negrito = FFonte;
    negrito.setBold(true);
    FTitulo->setFont(negrito);
}

void TTituloFocoC::Sair() {
    if (FTitulo && FGuardada)
        FTitulo->setFont(FFonte);
    FGuardada = false;
}

} // namespace mesalto::domain
