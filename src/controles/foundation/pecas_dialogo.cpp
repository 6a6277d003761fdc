/*
 * Builds dialog bars and buttons through the registered factories, falling back to this library's
 * own widgets when a factory is empty or returns null.
 */
#include "controles/foundation/pecas_dialogo.h"

#include "controles/foundation/barra_titulo.h"
#include "controles/foundation/digitar_texto_touch.h"

namespace mesalto::controles {

namespace {
TPecasDialogoC& Pecas() {
    // Local to the function, so it exists as soon as a registration needs it, even during static
    // initialisation.
    static TPecasDialogoC pecas;
    return pecas;
}
} // namespace

void RegistrarPecasDeDialogo(TPecasDialogoC pecas) {
    Pecas() = std::move(pecas);
}

TBarraDialogoC* CriarBarraDeDialogo(QWidget* parent) {
    if (const auto& criar = Pecas().CriarBarra)
        if (TBarraDialogoC* b = criar(parent))
            return b;
    return new TBarraTituloC(parent);
}

TBotaoDialogoC* CriarBotaoDeDialogo(QWidget* parent) {
    if (const auto& criar = Pecas().CriarBotao)
        if (TBotaoDialogoC* b = criar(parent))
            return b;
    return new TBotaoToqueC(parent);
}

} // namespace mesalto::controles
