#pragma once
// Rules of the period, ranking and profit dialogs, apart from the widgets.

#include <QDateTime>
#include <QString>

namespace mesalto::relatorios {

// The kinds "Produtos Por Tipo Movimento" lists: none ticked is the one
// group "Geral" over every kind.
struct TTiposMovimento {
    bool Geral = false, Mesa = false, Entrega = false, Balcao = false;
};
TTiposMovimento TiposMovimento(bool mesa, bool entrega, bool balcao);

// The delivery list's " Status " choice: "Abertas", "Fechadas", "Encaminhado".
QString StatusEntrega(int indice);

// The ranking's and profit report's days, typed dd/mm/yyyy: from 00:00:00 of
// the first to 23:59:59 of the last. "Data Invalida!" when either is no date.
struct TDiasRelatorio {
    QDateTime Inicio, Fim;
};
TDiasRelatorio LerDiasRelatorio(const QString& inicio, const QString& fim);

// The client-side orderings of the "Ordenar" choices (ascending).
QString OrdemRanking(int indice);        // "Nome ", "Total Entregas"
QString OrdemLucratividade(int indice);  // "Descrição", "Código", "Lucro"

} // namespace mesalto::relatorios
