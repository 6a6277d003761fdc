#pragma once
// The table controller as the program builds it: the program installs, once
// at start, how a controller's context is made on a connection (table word,
// error log, sale and NFC-e, cash book, dashboard); screens and rules create
// their controllers through here so every one of them carries it.

#include "mesa/controller_mesa.h"

#include <functional>
#include <memory>

namespace mesalto::mesa {

using TFabricaContextoMesa = std::function<TContextoMesa(bd::Conexao& Conexao)>;

// Empty: controllers get the default context.
void DefinirContextoMesaDoPrograma(TFabricaContextoMesa AFabrica);
TContextoMesa ContextoMesaDoPrograma(bd::Conexao& AConexao);
std::unique_ptr<TController_Mesa> CriarControllerMesa(bd::Conexao& AConexao);

} // namespace mesalto::mesa
