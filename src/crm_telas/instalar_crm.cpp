/*
 * Connects the module's entry to the two screens and puts both menu commands behind one
 * replaceable permission check.
 */
#include "crm_telas/instalar_crm.h"

#include "crm/relacionamento.h"
#include "crm_telas/conexao_vozzi.h"
#include "crm_telas/painel_crm.h"
#include "mesa/acoes_v2.h"

namespace mesalto::crm_telas {

namespace {
std::function<bool()> g_autorizar;
// An empty g_autorizar falls back to the V2 prompt, so handing DefinirAutorizacaoCrm an empty
// function restores the default.
bool Autorizado() {
    return g_autorizar ? g_autorizar() : mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador);
}
} // namespace

void InstalarTelasCrm() {
    crm::TRelacionamento::RegistrarTelas([] { TFCrmPainel::Executar(); }, [] { return TFCrmConexaoVozzi::Executar(); });
}

void ExecutarConexaoVozzi() {
    if (Autorizado())
        crm::TRelacionamento::AbrirConexaoVozzi();
}

void ExecutarRelacionamento() {
    if (Autorizado())
        crm::TRelacionamento::AbrirPainel();
}

void DefinirAutorizacaoCrm(std::function<bool()> autorizar) { g_autorizar = std::move(autorizar); }

} // namespace mesalto::crm_telas
