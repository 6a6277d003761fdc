#pragma once
// What the cashback tickets of a movement print, and the colour of an
// accumulation on the customer's balance screen.

#include "plataforma/bd/conexao.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace mesalto::domain {

// The tickets' closing lines when the settings hold none (no settings row, or
// a NULL left by an older installation).
inline const QString MensagemPadraoAcumulou = QStringLiteral("Parabéns! Você Acumulou Cashback");
inline const QString MensagemPadraoUtilizou = QStringLiteral("Parabéns! Você Utilizou Seu Cashback");

struct TicketCashback {
    int codcliente = 0;
    QString razaosocialnome;
    double disponivel_total = 0, disponivel_dia = 0;
    QString mensagem;      // the settings' text for the ticket
    QString validade;      // accrual only: "Validade: dd/mm/yyyy" or "Validade: Não Expira"
    QDateTime dataoperacao;
    double valor = 0;      // earned or spent on the movement
};

// Earned / spent on movement `codmovimento` of origin `origem`; nullopt when
// the movement has none (no ticket then).
std::optional<TicketCashback> TicketAcumulado(bd::Conexao& c, const QString& origem, int codmovimento);
std::optional<TicketCashback> TicketUtilizado(bd::Conexao& c, const QString& origem, int codmovimento);

enum class CorCashback { Nenhuma, Expirado, ParcialmenteUtilizado, Utilizado };

// Expired (validity before today) is red, partly used orange, and fully used
// green whatever came before: spent in full wins over expired.
CorCashback CorAcumuladoCashback(const QDate& validade, double valorOriginal, double valor, const QDate& hoje);

} // namespace mesalto::domain
