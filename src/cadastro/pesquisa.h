#pragma once
// Searches of the list, search and history windows: filters of the rows
// already loaded (a predicate on the dataset, never SQL and never an
// expression string). "%" and "_" typed by the operator stay wildcards; a
// quote matches itself; case is ignored.

#include "plataforma/dados/conjunto.h"

#include <QString>
#include <QStringList>

namespace mesalto::cadastro {

// Owner of the search filter in the dataset's filter stack.
inline const QString DonoFiltroPesquisa = QStringLiteral("pesquisa");

enum class ModoPesquisa { Simples = 0, Avancada = 1 };

// Filters `ds`: an empty text removes the search filter. Simple: the text
// anywhere in any sort field; without a sort the operator sees "Selecione
// uma Coluna a ser Pesquisada!" and no filter is kept. Advanced: every term
// (TermosPesquisaAvancada) in at least one of `colunasVisiveis`.
// Returns the filter in the readable form the lists print ("nome like'%jo%'"),
// empty when none is in force. A failure is logged and shown; the dataset
// keeps the filter it had.
QString PesquisaFiltrarLista(dados::ConjuntoDados& ds, const QStringList& colunasVisiveis,
                             const QString& texto, ModoPesquisa modo);

// The readable filter text alone (no dataset touched); empty when the mode
// cannot build one.
QString TextoFiltroPesquisa(const QStringList& campos, const QString& texto, ModoPesquisa modo);

// Puts `fonte` on the row whose `campoChave` is `codigo` (above 0 only); a
// row not found is looked for again after a refresh (a record another
// window added). True when found. A failure is logged and shown.
bool PesquisaPadrao(const QString& campoChave, int codigo, dados::ConjuntoDados& fonte);

// True when `valor` matches the LIKE pattern (% any run, _ one character),
// without regard to case.
bool CombinaLike(const QString& valor, const QString& padrao);

} // namespace mesalto::cadastro
