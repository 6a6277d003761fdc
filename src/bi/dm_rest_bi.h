#pragma once
// The restaurant page's queries: table attendances (`pedido`) and the
// delivery side (`entrega`) of the period, by channel, hour, waiter, item,
// customer, table, courier and group.

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

QVector<QPair<QString, QString>> ConsultasRestauranteBI();

} // namespace mesalto::bi
