/*
 * Converts between doubles, operator text, SQL text and the integer count of 1/10000 units, and
 * does the products and quotients that need rounding. Results come back through deBruto once a
 * 128-bit intermediate or a range test has shown that they fit in 64 bits. Ties go to the even
 * neighbour on each path, whether the value arrives as a double, as text or from a division. Bad
 * input and overflow are reported by exceptions, so no partial value is returned.
 */
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/frase_operador.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace mesalto {

namespace {

// Divides a by b (b > 0) rounding half to even.
std::int64_t dividirParEven(__int128 a, __int128 b) {
    // Works on the magnitude and puts the sign back at the end, because % on a negative dividend
    // gives a negative remainder and the tie test below needs r in 0..b-1.
    bool neg = a < 0;
    if (neg)
        a = -a;
    __int128 q = a / b;
    __int128 r = a % b;
    // Comparing twice the remainder with b avoids halving an odd b. With b = 10000, a = 25000 is a
    // tie on q = 2 and stays 2, while 35000 ties on 3 and becomes 4.
    __int128 dobro = r * 2;
    if (dobro > b || (dobro == b && (q % 2) == 1))
        ++q;
    if (neg)
        q = -q;
    // Tested while still in 128 bits, since the cast would silently drop the high bits.
    if (q > std::numeric_limits<std::int64_t>::max() ||
        q < std::numeric_limits<std::int64_t>::min())
        throw erros::ErroOperadorComo<std::overflow_error>("Valor monetário fora do intervalo");
    return static_cast<std::int64_t>(q);
}

} // namespace

Currency Currency::deDouble(double v) {
    if (!std::isfinite(v))
        throw erros::ErroOperadorComo<std::invalid_argument>("Valor monetário inválido");
    double escalado = v * double(Escala);
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    double r = std::nearbyint(escalado);
    // v*10000 is not exact in binary: a value that is a tie in decimal (0.00005)
    // may land a hair off .5, so decide ties on the decimal text instead.
    if (std::fabs(escalado - std::trunc(escalado)) > 0.4999 &&
        std::fabs(escalado - std::trunc(escalado)) < 0.5001) {
        char buf[64];
        // Fifteen significant digits recover the decimal the double stands for. 0.00005 prints as
        // "5e-05", so deTexto has to accept exponents; it then sees a tie on the even digit 0 and
        // returns zero.
        std::snprintf(buf, sizeof buf, "%.15g", v);
        try {
            return deTexto(QString::fromLatin1(buf));
        } catch (const std::invalid_argument&) {
        }
    }
    // The bound sits just under 2^63: casting a double outside the 64-bit range is undefined
    // behaviour.
    if (std::fabs(r) > 9.2e18)
        throw erros::ErroOperadorComo<std::overflow_error>("Valor monetário fora do intervalo");
    return deBruto(static_cast<std::int64_t>(r));
}

Currency Currency::deTexto(const QString& textoEntrada) {
    QString t = textoEntrada.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        throw erros::ErroOperadorComo<std::invalid_argument>("Valor monetário vazio");
    // pt_BR form: dots group thousands, comma separates decimals.
    if (t.contains(QLatin1Char(','))) {
        // The dots must go before the comma becomes one, or the two could not be told apart:
        // "1.234,56" becomes "1234,56", then "1234.56".
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    QString expoente;
    int e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    int exp10 = 0;
    if (e >= 0) {
        bool ok = false;
        exp10 = t.mid(e + 1).toInt(&ok);
        if (!ok)
            throw erros::ErroOperadorComo<std::invalid_argument>("Valor monetário inválido: {valor}", {{"valor", textoEntrada}});
        t = t.left(e);
    }
    bool neg = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        neg = t[0] == QLatin1Char('-');
        t = t.mid(1);
    }
    int ponto = t.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? t : t.left(ponto);
    QString frac = ponto < 0 ? QString() : t.mid(ponto + 1);
    if ((inteira.isEmpty() && frac.isEmpty()) || frac.contains(QLatin1Char('.')))
        throw erros::ErroOperadorComo<std::invalid_argument>("Valor monetário inválido: {valor}", {{"valor", textoEntrada}});
    for (QChar c : inteira + frac)
        if (!c.isDigit())
            throw erros::ErroOperadorComo<std::invalid_argument>("Valor monetário inválido: {valor}", {{"valor", textoEntrada}});
    // Shift the decimal point by the exponent.
    QString digitos = inteira + frac;
    // "1.5e3" gives digits "15" and position 1 + 3 = 4, so zeros are appended up to "1500"; a
    // negative position is filled with zeros on the left instead.
    int posPonto = inteira.size() + exp10;
    while (posPonto < 0) {
        digitos.prepend(QLatin1Char('0'));
        ++posPonto;
    }
    while (posPonto > digitos.size())
        digitos.append(QLatin1Char('0'));
    QString parteInt = digitos.left(posPonto);
    QString parteFrac = digitos.mid(posPonto);
    __int128 v = 0;
    for (QChar c : parteInt) {
        v = v * 10 + (c.unicode() - '0');
        // Stops a long run of digits before it can overflow 128 bits; the real 64-bit range is
        // tested at the end.
        if (v > (__int128(1) << 100))
            throw erros::ErroOperadorComo<std::overflow_error>("Valor monetário fora do intervalo");
    }
    // Padding to four places brings v to 1/10000 units: "12.3" reads 12, then "3000", giving
    // 123000.
    QString quatro = parteFrac.left(4).leftJustified(4, QLatin1Char('0'));
    for (QChar c : quatro)
        v = v * 10 + (c.unicode() - '0');
    // Digits beyond the fourth decimal: round half to even.
    QString resto = parteFrac.mid(4);
    if (!resto.isEmpty()) {
        int primeiro = resto[0].unicode() - '0';
        bool restoNaoZero = false;
        for (int i = 1; i < resto.size(); ++i)
            if (resto[i] != QLatin1Char('0'))
                restoNaoZero = true;
        // v is still a magnitude here, so its parity decides ties: "0.00015" has v = 1 and a lone
        // 5 left over, and becomes 0.0002.
        if (primeiro > 5 || (primeiro == 5 && (restoNaoZero || (v % 2) == 1)))
            ++v;
    }
    if (neg)
        v = -v;
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw erros::ErroOperadorComo<std::overflow_error>("Valor monetário fora do intervalo");
    return deBruto(static_cast<std::int64_t>(v));
}

QString Currency::paraTextoSql() const {
    std::int64_t a = m_v < 0 ? -m_v : m_v;
    // The sign is added by hand because the whole part may be zero: -5000 units split into 0 and
    // 5000 and print as "-0.5000".
    QString s = QString::number(a / Escala) + QLatin1Char('.') +
                QString::number(a % Escala).rightJustified(4, QLatin1Char('0'));
    return m_v < 0 ? QLatin1Char('-') + s : s;
}

Currency Currency::operator*(Currency o) const {
    // Both factors carry the scale, so one is divided out: 1.5 times 2 is 15000 * 20000 / 10000 =
    // 30000.
    return deBruto(dividirParEven(__int128(m_v) * o.m_v, Escala));
}

Currency Currency::operator/(Currency o) const {
    if (o.m_v == 0)
        throw erros::ErroOperadorComo<std::domain_error>("Divisão por zero");
    // The two scales cancel in a quotient, so one is multiplied in first: 1 / 3 is 100000000 /
    // 30000, which rounds to 3333, or 0.3333.
    __int128 num = __int128(m_v) * Escala;
    __int128 den = o.m_v;
    // dividirParEven requires a positive divisor, so the sign moves to the numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return deBruto(dividirParEven(num, den));
}

Currency Currency::operator/(std::int64_t n) const {
    if (n == 0)
        throw erros::ErroOperadorComo<std::domain_error>("Divisão por zero");
    // A plain integer has no scale to cancel, so the units are divided directly: 10 / 4 is 100000
    // / 4 = 25000.
    __int128 num = m_v;
    __int128 den = n;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return deBruto(dividirParEven(num, den));
}

} // namespace mesalto
