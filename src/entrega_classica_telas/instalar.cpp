#include "entrega_classica_telas/instalar.h"

#include "entrega/dm_entrega.h"
#include "entrega_classica_telas/entregador.h"

namespace mesalto::entrega_classica_telas {

void InstalarTelasEntregaClassica(entrega::TDMEntrega& ADM) {
    bd::Conexao* c = &ADM.Conexao();
    ADM.Portas.Telas.EntregadorV2 = [c](int cod) { return TFEntregadorRestV2::Executar(*c, cod); };
    ADM.Portas.Telas.EntregadorLegado = [c](int& cod) { return TFInformarEntregador::Executar(*c, cod); };
}

} // namespace mesalto::entrega_classica_telas
