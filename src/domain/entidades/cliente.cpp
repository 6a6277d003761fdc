/*
 * Turns two flags of the issuer row into one export profile, and answers the e-commerce question
 * from that profile instead of testing the flags again.
 */
#include "domain/entidades/cliente.h"

namespace mesalto::domain {

TEmitente::TPerfilExportacao TEmitente::PerfilExportacao() const {
    // Must stay first: with both flags true, the next test would already return peEcommerce.
    if (Habilitar_Ecommerce && Somentebanco)
        return TPerfilExportacao::peAmbos;
    if (Habilitar_Ecommerce)
        return TPerfilExportacao::peEcommerce;
    if (Somentebanco)
        return TPerfilExportacao::peApp;
    return TPerfilExportacao::peNenhum;
}

bool TEmitente::ExportaEcommerce() const {
    const auto p = PerfilExportacao();
    return p == TPerfilExportacao::peEcommerce || p == TPerfilExportacao::peAmbos;
}

} // namespace mesalto::domain
