#pragma once
// The closing report's data: one statement per dataset of its template,
// each bound with the period (d1, d2, periodo), none per row.

#include "relatorios/regras_fechamento.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mesalto::relatorios {

struct TConsultaFechamento {
    QString Conjunto;            // the dataset name the template reads
    TSecaoFechamento Secao;      // the box that switches it
    QString Sql;
    // A list of a row per order or payment of the period runs longer than a
    // sum: the heaviest statements are sent first, so the sessions that
    // read them at once finish together.
    int Peso = 0;
};
// In the order printed.
const std::vector<TConsultaFechamento>& ConsultasFechamento();

// One statement that reads what several of the datasets above show, their
// tables read once: each dataset's columns, as its own statement gives
// them, follow a column named "#" + the dataset's name, which is not NULL
// on its rows; its rows come in its own order. Bound like the datasets'.
struct TLeituraConjuntaFechamento {
    QStringList Conjuntos;
    QString Sql;
};
const std::vector<TLeituraConjuntaFechamento>& LeiturasConjuntasFechamento();

// Net payments of closed table orders and deliveries of the period whose
// method passes `filtroForma` (SQL on alias fp), by kind descending and
// number; with the payment's insertion time when asked.
QString SqlPagamentoDetalhado(const QString& filtroForma, bool comInsercao);

} // namespace mesalto::relatorios
