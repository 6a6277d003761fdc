#pragma once
// SQL of the promissory notes, the promotional coupon and the delivery
// labels. Every outside value is a ":name" parameter.
#include <QString>

namespace mesalto::impressao::sql_papeis {

// Receivables of a table order (codigo = codpedido), one row per note,
// ordered by payment form and receivable.
extern const QString QPromissoriaPedido;
// The same for a delivery (codigo = codentrega).
extern const QString QPromissoriaEntrega;
// Issuer, table and promotion texts (codpedido); always one row.
extern const QString QCupomPromocional;

// Settings of the label data module (one row).
extern const QString QConfiguracaoEtiqueta;
// Model 1: one row per main item of the delivery (codentrega), with the
// number of summary labels in qtdimprimir.
extern const QString QEntregaMod_01;
// Model 2: one row per unit of each labelled main item (codentrega).
extern const QString QEntregaMod_02;

} // namespace mesalto::impressao::sql_papeis
