#pragma once
// The closing report's data: one statement per dataset of its template,
// each bound with the period (d1, d2, periodo), none per row.

#include "relatorios/regras_fechamento.h"

#include <QString>
#include <vector>

namespace mesalto::relatorios {

struct TConsultaFechamento {
    QString Conjunto;            // the dataset name the template reads
    TSecaoFechamento Secao;      // the box that switches it
    QString Sql;
};
// In the order printed.
const std::vector<TConsultaFechamento>& ConsultasFechamento();

} // namespace mesalto::relatorios
