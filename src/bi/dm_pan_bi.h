#pragma once
// The overview page's own queries: the loose cash book and the last purchase
// of each controlled product against what it sells between two purchases.

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

QVector<QPair<QString, QString>> ConsultasPanoramaBI();

} // namespace mesalto::bi
