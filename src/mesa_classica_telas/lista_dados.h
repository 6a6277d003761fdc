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

// A read-only list grid over the dataset: whole rows selected, no row-number
// header (the old tables had none).
controles::TDBGridC* GradeDeLista(QWidget* APai, dados::ConjuntoDados& ADados);

// The field's column takes the free width, the others their contents; kept
// when the grid rebuilds its columns (every reload of the list).
void EsticarColuna(controles::TDBGridC* AGrade, const QString& ACampo);

// Creates the fields and opens the dataset (empty).
void CriarLista(dados::ConjuntoDados& ADados, std::initializer_list<TCampoLista> ACampos);

// A row's colours: an invalid background keeps the grid's (zebra or
// selection), an invalid text colour leaves the row as the grid paints it.
struct TCoresLinha {
    QColor Fundo, Texto;
};
// A selected row keeps the selection's white text unless it has a background of its own.
void CoresPorLinha(controles::TDBGridC* AGrade, std::function<TCoresLinha(int ALinha)> ACores);

// A checklist: the Boolean field is drawn as the style's check box and a
// click on it toggles the row (posted at once). The row-number header goes,
// as on the old tables.
void MarcadorDeLista(controles::TDBGridC* AGrade, const QString& ACampo, std::function<void()> ADepois = {});

// Sets one field of a row (0-based) of a dataset in memory; the cursor stays.
void GravarNaLinha(dados::ConjuntoDados& ADados, int ALinha, const QString& ACampo, const QVariant& AValor);

} // namespace mesalto::mesa_classica_telas
