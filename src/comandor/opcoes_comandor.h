#pragma once
// The print unit as Comandor builds it: the print-control variant, with the
// bill recomputing the order's totals through the table controller.
#include "impressao/impressores.h"

namespace mesalto::comandor {

// `conexao` gives the connection of the print queries.
impressao::OpcoesImpressao OpcoesImpressaoComandor(std::function<bd::Conexao&()> conexao);

} // namespace mesalto::comandor
