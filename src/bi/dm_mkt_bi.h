#pragma once
// The marketing page's queries. Every window ends at :D2 and counts its days
// inclusively (30 days: :D2 - 29 to :D2); sales rows pass the effective-sale
// filter without the excluded-sales block. QMktData's week ends at :DC.

#include <QPair>
#include <QString>
#include <QVector>

namespace mesalto::bi {

// (name, SQL) of QMktClientes, QMktProdutos, QMktTicket, QMktData,
// QMktRestClientes, QMktRestDias and QMktRestBairros.
QVector<QPair<QString, QString>> ConsultasMarketingBI();

} // namespace mesalto::bi
