/*
 * Holds one factory for the whole program and builds each controller's context from it; a
 * controller made before the factory is installed keeps the default context.
 */
#include "mesa/contexto_programa.h"

namespace mesalto::mesa {

namespace {
TFabricaContextoMesa g_fabrica;
} // namespace

void DefinirContextoMesaDoPrograma(TFabricaContextoMesa AFabrica) { g_fabrica = std::move(AFabrica); }

TContextoMesa ContextoMesaDoPrograma(bd::Conexao& AConexao) { return g_fabrica ? g_fabrica(AConexao) : TContextoMesa{}; }

std::unique_ptr<TController_Mesa> CriarControllerMesa(bd::Conexao& AConexao) {
    return std::make_unique<TController_Mesa>(AConexao, ContextoMesaDoPrograma(AConexao));
}

} // namespace mesalto::mesa
