/*
 * Rounds to a whole number before anything else, so the printed figure and the word agree: 0.6
 * gives "1" with singular.
 */
#include "plataforma/nucleo/contagem.h"

#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto {

QString FormatarContagem(double n, const QString& singular, const QString& plural) {
    const double inteiro = std::round(n);
    return FormatFloat(QStringLiteral("#,##0"), inteiro) + QLatin1Char(' ') +
           (std::fabs(inteiro) == 1 ? singular : plural);
}

} // namespace mesalto
