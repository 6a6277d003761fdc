#pragma once
// Reader of the small filter expressions the screens write, turned into a row
// predicate (it never reaches SQL):
//   campo = 'x'   qtd > 0   a <> 1 and (b >= 2.5 or c like '%x%')
//   not ativo = true   nome is null   data >= '01/03/2024'
// Operators = <> != < <= > >= like, not like, is [not] null; and, or, not;
// literals 'text' (doubled '' inside), numbers with a point, true/false, null.
// Field names are matched without regard to case; [bracketed] names allowed.

#include "plataforma/dados/conjunto.h"

namespace mesalto::dados {

// ErroDados "Expressão de filtro inválida ..." naming the expression and what
// was wrong (unknown field, position of the fault).
Predicado lerExpressaoFiltro(const ConjuntoDados& ds, const QString& expressao, bool semCaixa = true);

} // namespace mesalto::dados
