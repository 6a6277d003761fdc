#pragma once
// The classic screens' lists that the rules hand over as rows: a dataset in
// memory shown by the shared data grid, and the text colour of a row painted
// over the grid's own (zebra or selection) background.

#include "controles/grid/db_grid.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/conjunto.h"

#include <QColor>
#include <functional>
#include <initializer_list>

namespace mesalto::mesa_classica_telas {

struct TCampoLista {
    QString Nome;
    dados::TipoCampo Tipo = dados::TipoCampo::Texto;
    QString Rotulo;         // empty: not shown
    QString Formato = {};   // DisplayFormat ("#,##0.00")
};

// Creates the fields and opens the dataset (empty).
void CriarLista(dados::ConjuntoDados& ADados, std::initializer_list<TCampoLista> ACampos);

// A row's colours: an invalid background keeps the grid's (zebra or
// selection), an invalid text colour leaves the row as the grid paints it.
struct TCoresLinha {
    QColor Fundo, Texto;
};
// A selected row keeps the selection's white text unless it has a background of its own.
void CoresPorLinha(controles::TDBGridC* AGrade, std::function<TCoresLinha(int ALinha)> ACores);

} // namespace mesalto::mesa_classica_telas
