/*
 * Pure functions turn the ticks, radio indexes and typed dates of the report dialogs into status
 * names, column names and day limits, and only LerDiasRelatorio can refuse its input, by throwing
 * ErroRelatorioRest.
 */
#include "relatorios/regras_relatorios.h"

#include "relatorios/periodo.h"
#include "shell/funcoes_uteis.h"

namespace mesalto::relatorios {

TTiposMovimento TiposMovimento(bool mesa, bool entrega, bool balcao) {
    // No tick counts as every kind with Geral set; with mesa alone the result is {false, true,
    // false, false}, so Geral is never set beside a partial choice.
    if (!mesa && !entrega && !balcao)
        return {true, true, true, true};
    return {false, mesa, entrega, balcao};
}

QString StatusEntrega(int indice) {
    switch (indice) {
    case 1:
        return QStringLiteral("Fechada");
    case 2:
        return QStringLiteral("Encaminhado");
    // Index 0 and anything unlisted, such as the -1 of a group with no choice, end here.
    default:
        return QStringLiteral("Aberta");
    }
}

TDiasRelatorio LerDiasRelatorio(const QString& inicio, const QString& fim) {
    const QString invalida = QStringLiteral("Data Invalida!");
    if (!shell::DataValida(inicio) || !shell::DataValida(fim))
        throw ErroRelatorioRest(invalida);
    const auto dia = [&](const QString& t) {
        QString digitos;
        for (QChar c : t)
            if (c.isDigit())
                digitos += c;
        // Six digits take the century 19, so 311299 becomes 31121999 before it is parsed.
        if (digitos.size() == 6)
            return QDate::fromString(digitos.left(4) + QStringLiteral("19") + digitos.mid(4), QStringLiteral("ddMMyyyy"));
        return QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    };
    const QDate a = dia(inicio), b = dia(fim);
    if (!a.isValid() || !b.isValid())
        throw ErroRelatorioRest(invalida);
    // The whole first day counts, its first second too.
    return {QDateTime(a, QTime(0, 0, 0)), QDateTime(b, QTime(23, 59, 59))};
}

QString OrdemRanking(int indice) {
    return indice == 1 ? QStringLiteral("total_entregas") : QStringLiteral("razaosocialnome");
}

QString OrdemLucratividade(int indice) {
    switch (indice) {
    case 1:
        return QStringLiteral("codproduto");
    case 2:
        return QStringLiteral("lucro");
    default:
        return QStringLiteral("descricao");
    }
}

} // namespace mesalto::relatorios
