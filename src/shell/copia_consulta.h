#pragma once
// A private, editable copy of a query on another connection, for data access
// code that must change rows without disturbing the query a screen shows.

#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"

#include <memory>

namespace mesalto::shell {

// A new closed query on `Conexao` with the SQL text of `Origem` and cached
// updates on (column defaults, sequences included, are read from the server
// when a row is appended). Parameter values, extra conditions and fields are
// not copied: the caller sets its parameters and opens it. With
// `RemoverWhere`, the WHERE clause of the main query is taken out of the text
// (the top-level one of each part of a UNION; WHERE clauses inside
// parentheses, quotes or comments stay). The copy must not outlive `Conexao`.
std::unique_ptr<dados::Consulta> CopiarQuery(const dados::Consulta& Origem, bd::Conexao& Conexao,
                                             bool RemoverWhere);

// Frees a query made by CopiarQuery and clears the pointer; the connection
// stays with its owner. Nothing happens for an empty pointer.
void LiberarQuery(std::unique_ptr<dados::Consulta>& Query);

// The SQL text without its top-level WHERE clauses (see CopiarQuery).
QString RemoverWhereSQL(const QString& sql);

} // namespace mesalto::shell
