/*
 * Builds Comandor's print options, with an order-total callback that asks `conexao` for the
 * connection at each call instead of keeping one from build time.
 */
#include "comandor/opcoes_comandor.h"

#include "mesa/controller_mesa.h"

namespace mesalto::comandor {

impressao::OpcoesImpressao OpcoesImpressaoComandor(std::function<bd::Conexao&()> conexao) {
    impressao::OpcoesImpressao o;
    o.programa = impressao::Programa::Comandor;
    o.atualizarTotaisPedido = [conexao](int codPedido) {
        mesa::TContextoMesa ctx;
        ctx.TipoMesa = QStringLiteral("MESA");
        mesa::TController_Mesa(conexao(), ctx).AtualizarTotaisPedido(codPedido);
    };
    return o;
}

} // namespace mesalto::comandor
