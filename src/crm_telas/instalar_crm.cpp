#include "crm_telas/instalar_crm.h"

#include "crm/relacionamento.h"
#include "crm_telas/conexao_vozzi.h"
#include "crm_telas/painel_crm.h"

namespace mesalto::crm_telas {

void InstalarTelasCrm() {
    crm::TRelacionamento::RegistrarTelas([] { TFCrmPainel::Executar(); }, [] { return TFCrmConexaoVozzi::Executar(); });
}

} // namespace mesalto::crm_telas
