#pragma once
// Shared by the closing reports' sources; not for other subsystems.

#include "pagamento/caixa/fechamento_operador.h"
#include "plataforma/dados/conjunto.h"

#include <memory>

namespace mesalto::pagamento::caixa::detalhe {

Currency moeda(const bd::Resultado& r, int l, int c);
// One row per payment of the movement :m from its four sources: cod, forma,
// tt, bruto, troco, liquido, disp.
QString SqlFontes();
// A row of those columns summed.
TFormaFechamento formaDe(const bd::Resultado& r, int l);
std::unique_ptr<dados::ConjuntoDados> conjuntoFormas(const QList<TFormaFechamento>& formas);

} // namespace mesalto::pagamento::caixa::detalhe
