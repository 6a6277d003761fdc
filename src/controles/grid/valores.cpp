/*
 * Turns amounts into pt_BR text by pattern formatting, and typed text back into doubles by
 * filtering its characters. Formatar builds the display text, while Interpretar drops the currency
 * marks and grouping and reads what remains. ValorDosDigitos and DigitosDoValor form a second pair
 * for cents typing, where casas says how many of the digits are decimals.
 */
#include "controles/grid/valores.h"

#include "controles/foundation/paleta.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::controles {

QString TValoresC::PrefixoMoeda()
{
    const QString& formato = Paleta.FormatoMoeda;
    const int p = formato.indexOf(QLatin1Char('#'));
    // A '#' at the very start (or none) leaves no prefix to take.
    if (p >= 1)
        return formato.left(p);
    return QStringLiteral("R$ ");
}

QString TValoresC::Formatar(double valor, int casas, bool moeda, bool milhar)
{
    if (casas < 0)
        casas = 0;
    QString padrao = milhar ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (casas > 0)
        padrao += QLatin1Char('.') + QString(casas, QLatin1Char('0'));
    const QString texto = FormatFloat(padrao, valor);
    if (!moeda)
        return texto;
    QString r = PrefixoMoeda() + texto;
    // The sign moves ahead of the currency: -1234.5 with 2 places and grouping gives «-1.234,50»,
    // then «R$ -1.234,50» and finally «-R$ 1.234,50».
    const int menos = r.indexOf(QLatin1Char('-'));
    if (menos >= 0) {
        r.remove(menos, 1);
        r.prepend(QLatin1Char('-'));
    }
    return r;
}

QString TValoresC::Plano(double valor, int casas)
{
    return Formatar(valor, casas, false, false);
}

bool TValoresC::Interpretar(const QString& texto, double& valor)
{
    valor = 0;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    const bool temVirgula = t.contains(QLatin1Char(','));
    const bool umPonto = t.count(QLatin1Char('.')) == 1;
    QString plano;
    bool negativo = false;
    for (const QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            plano += c;
        else if (c == QLatin1Char('-'))
            negativo = true;
        else if (c == QLatin1Char(','))
            plano += QLatin1Char('.');
        else if (c == QLatin1Char('.')) {
            if (!temVirgula && umPonto)
                plano += QLatin1Char('.');
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('$') || c == QLatin1Char('R')
                   || c == QLatin1Char('r'))
            continue;
        else
            return false;
    }
    // A second comma, as in «1,2,3», or no digits at all, as in «R$» or «-», is refused while
    // valor is still 0.
    if (plano.isEmpty() || plano == QLatin1String(".") || plano.count(QLatin1Char('.')) > 1)
        return false;
    if (plano.startsWith(QLatin1Char('.')))
        plano.prepend(QLatin1Char('0'));
    if (plano.endsWith(QLatin1Char('.')))
        plano.append(QLatin1Char('0'));
    bool ok = false;
    const double v = plano.toDouble(&ok);  // QString::toDouble is locale-independent
    if (!ok)
        return false;
    valor = negativo ? -v : v;
    return true;
}

bool TValoresC::TeclaAceita(QChar tecla, bool permitirNegativo)
{
    const char16_t c = tecla.unicode();
    if (c > 255)
        return false;
    if (c >= u'0' && c <= u'9')
        return true;
    // The numbers are ASCII control codes: 8, 13 and 27 are backspace, carriage return and escape;
    // 1, 3, 22 and 24 are Ctrl+A, C, V and X.
    switch (c) {
    case u',':
    case u'.':
    case 8:
    case 13:
    case 27:
    case 1:
    case 3:
    case 22:
    case 24:
        return true;
    case u'-':
        return permitirNegativo;
    default:
        return false;
    }
}

double TValoresC::ValorDosDigitos(const QString& digitos, int casas)
{
    if (digitos.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    if (!ok)
        return 0;
    if (casas < 1)
        return double(n);
    return double(n) / std::pow(10.0, casas);
}

QString TValoresC::DigitosDoValor(double valor, int casas)
{
    // Adding 0.5 and flooring rounds the magnitude: 1.25 with 2 places gives 125.5 and then 125,
    // while 0.004 gives 0.9 and then no digits. The sign is lost, so a caller that needs it must
    // keep it.
    const double escalado = std::fabs(valor) * std::pow(10.0, std::max(casas, 0)) + 0.5;
    // Beyond the 64-bit range there are no digits to show.
    if (!std::isfinite(escalado) || escalado >= 9.2e18)
        return QString();
    const qlonglong n = static_cast<qlonglong>(std::floor(escalado));
    if (n == 0)
        return QString();
    return QString::number(n);
}

} // namespace mesalto::controles
