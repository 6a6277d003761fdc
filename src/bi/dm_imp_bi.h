#pragma once
// The taxes page's queries: the period's sale lines by the ICMS and PIS/COFINS
// codes written on them, classified by the store's regime.

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

QVector<QPair<QString, QString>> ConsultasImpostosBI();

} // namespace mesalto::bi
