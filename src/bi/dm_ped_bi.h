#pragma once
// The orders page's queries over `pedidovenda`: orders ("P") and quotes ("O")
// of the period by situation, salesperson, product, customer, day and method.

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

QVector<QPair<QString, QString>> ConsultasPedidosBI();

} // namespace mesalto::bi
