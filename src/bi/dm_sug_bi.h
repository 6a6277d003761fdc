#pragma once
// The suggestion rules' queries: each window ends at :D2 whatever the
// period's start, and the sales rows pass the effective-sale filter without
// the excluded-sales block.

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

// (name, SQL) of every query of the suggestions page.
QVector<QPair<QString, QString>> ConsultasSugestoesBI();

} // namespace mesalto::bi
