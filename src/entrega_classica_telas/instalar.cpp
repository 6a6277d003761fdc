#include "entrega_classica_telas/instalar.h"

#include "entrega/dm_entrega.h"
#include "entrega_classica_telas/dialogos.h"
#include "entrega_classica_telas/entregador.h"

namespace mesalto::entrega_classica_telas {

void InstalarTelasEntregaClassica(entrega::TDMEntrega& ADM) {
    bd::Conexao* c = &ADM.Conexao();
    ADM.Portas.Telas.EntregadorV2 = [c](int cod) { return TFEntregadorRestV2::Executar(*c, cod); };
    ADM.Portas.Telas.EntregadorLegado = [c](int& cod) { return TFInformarEntregador::Executar(*c, cod); };
    ADM.Portas.Telas.Acrescimos = [c](QVector<entrega::TAcrescimoEscolhidoRest>& e) {
        return TFAcrescimoEntrega::Executar(*c, e);
    };
    ADM.Portas.Telas.Observacoes = [](const QStringList& o, QStringList& m) { return TFObsProdEntrega::Executar(o, m); };
    ADM.Portas.Telas.AlterarItem = [](double& q, QString& o) { return TFAlteracaoProdEntrega::Executar(q, o); };
    auto* dm = &ADM;
    ADM.Portas.Telas.VisualizarEntregasCliente = [dm] {
        TFVisualizarEntregasCliente::Executar(dm->Conexao(), dm->CodEntrega());
    };
}

} // namespace mesalto::entrega_classica_telas
