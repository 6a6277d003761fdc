#pragma once
// Small SQL helpers of the table controller: integer lists bound as one array
// parameter, the batch insert of entities, and the settings read.

#include "mesa/controller_mesa.h"
#include "orm/entidade.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <QString>
#include <vector>

namespace mesalto::mesa::internos {

// "{1,2,3}": bound as text and cast with ::int[] in the statement.
QString arrayInt(const QList<int>& valores);
QList<int> inteiros(const bd::Resultado& r, int coluna = 0);

// Inserts every entity in one statement (in batches under the parameter
// limit). Integer keys of 0 take the next values of the key column's sequence,
// taken in one statement beforehand, and are written back into the entities.
void inserirLote(bd::Conexao& c, const std::vector<orm::TqvEntidade*>& itens);

// The amount comparisons with a tolerance (0.005 money, 0.0001 quantities):
// values read back from numeric columns differ from the typed ones by a few
// units of the last binary place, which must not tip the comparison.
inline bool acima(double diferenca, double tolerancia) { return diferenca - tolerancia > 1e-9; }

TConfiguracaoMesa lerConfiguracao(bd::Conexao& c);
// The same read inside another statement: its columns (", ..." to append to a
// select list), the joins that give them (after the statement's from), and the
// reading of those columns from column `col` of the first row. The joins give
// only those columns (and c.estoquenegativo), which keeps the statements cheap to plan.
QString colunasConfiguracao();
QString juncaoConfiguracao();
TConfiguracaoMesa lerConfiguracao(const bd::Resultado& r, int col);

// Locale-independent upper case of the whole text (accented letters included).
QString maiusculas(const QString& s);
// Only the letters a to z turned to upper case.
QString maiusculasAscii(const QString& s);

} // namespace mesalto::mesa::internos
