#pragma once
// The grid's geometry as plain code: row heights, how many records a view
// holds, filling and shrinking column widths, fixed columns and the skeleton
// bars of the loading state. Sizes are already scaled unless said otherwise.

#include <QVector>

namespace mesalto::controles {

// Height of a data row. alturaLinha ≤ 0 is automatic: 28/40 (+6 with subitems),
// at least maxLinhas × font + 10 when a text column shows several lines;
// alturaLinha > 0 is a minimum under font + 6 (+ font with subitems).
int CalcularAlturaLinha(bool compacta, bool temSubitens, int maxLinhas, int alturaFonte, int alturaLinha);

// Rows a data area of `altura` shows with rows `h` high: the full ones, plus the
// partial last one when the dataset still has a record for it.
int LinhasDaVista(int altura, int h, int topo, int registros);

// New widths of the visible columns so they add up to `disponivel`: the elastic
// ones (all, when none is) grow in proportion, the last taking the remainder.
// Unchanged when the columns already fill or overflow.
QVector<int> LargurasPreenchidas(const QVector<int>& larguras, const QVector<bool>& elasticas, int disponivel);

// Widths narrowed towards `disponivel`, each never below its minimum.
QVector<int> LargurasEncolhidas(const QVector<int>& larguras, const QVector<int>& minimos, int disponivel);

// How many leading columns (hidden ones included) stay fixed for `fixas`
// visible ones; 0 when there are fewer visible columns; always leaves one to scroll.
int QuantasColunasFixas(const QVector<bool>& visiveis, int fixas);

// Length of skeleton bar (row i, column j) over a span; 0 when the span is too short.
int ComprimentoBarraEsqueleto(int vao, int i, int j);

} // namespace mesalto::controles
