#pragma once
// The promotions page's queries: the promotions that overlap the period and
// the products of each, with the sale lines each one sold. A line sold at
// least 0.01 below the product's normal price counts for one promotion only:
// the one whose promotional price is nearest to the price charged (then the
// later start, then the higher code).

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

QVector<QPair<QString, QString>> ConsultasPromocoesBI();

} // namespace mesalto::bi
