#pragma once
// The delivery line of the item change dialog: read by sequence, its quantity
// changed through the delivery routines (which lock the order and move stock).

#include "mesa/alterar_item_v2.h"

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::entrega {
class TDMEntrega;
}

namespace mesalto::mesa_telas {

class TItemEntregaV2 : public mesa::IItemEntregaV2 {
public:
    TItemEntregaV2(entrega::TDMEntrega& ADM, bd::Conexao& AConexao) : FDM(ADM), FConexao(AConexao) {}
    std::optional<mesa::TLinhaEntregaV2> Carregar(int ASequencia) override;
    bool AlterarProdutoEntrega(int ASequencia, double AQuantidade, const QString& AObservacoes) override;

private:
    entrega::TDMEntrega& FDM;
    bd::Conexao& FConexao;
};

} // namespace mesalto::mesa_telas
