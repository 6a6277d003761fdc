/*
 * Builds the stock parts on the caller's connection and returns them behind the facade's
 * interface. Entry, exit and production order receive the same production part, so ingredients are
 * moved by one piece of code.
 */
#include "domain/estoque/estoque.h"

#include "domain/estoque/internos/partes.h"

namespace mesalto::domain {

TqvEstoque::TqvEstoque(bd::Conexao& c)
    : Config1(std::make_shared<TController_Configuracao>(c)),
      Config2(std::make_shared<TController_Configuracao2>(c)),
      FProducao(std::make_shared<TqvEstoqueProducao>(c)),
      FEntrada(std::make_shared<TqvEstoqueEntrada>(c, Config1, Config2, FProducao)),
      FSaida(std::make_shared<TqvEstoqueSaida>(c, Config1, Config2, FProducao)),
      FOrdemProducao(std::make_shared<TqvEstoqueOrdemProducao>(c, FProducao)) {}

std::shared_ptr<iqvEstoque> CriarEstoque(bd::Conexao& Conexao) {
    return std::make_shared<TqvEstoque>(Conexao);
}

} // namespace mesalto::domain
