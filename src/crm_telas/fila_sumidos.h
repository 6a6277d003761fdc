#pragma once
// Today's queue of the routine "Clientes sumidos" as the view reads it: the
// query (every pending row, every row sent today and every failure recorded
// today) and the reading of one of its rows for the rules.

#include "crm_telas/regras_crm.h"
#include "plataforma/dados/conjunto.h"

namespace mesalto::crm_telas {

// Parameter :rotina.
QString SqlFilaSumidos();
// Row `linha` (0-based, visible rows) of a dataset opened on that query.
TLinhaFilaSumidos LinhaFilaDe(const dados::ConjuntoDados& ds, int linha);
// Every row, filters included or not (the dataset's visible rows).
std::vector<TLinhaFilaSumidos> LinhasFila(const dados::ConjuntoDados& ds);

} // namespace mesalto::crm_telas
