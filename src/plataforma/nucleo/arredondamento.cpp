/*
 * Rounds money and quantities by the fiscal rules, in two ways. ArredondarABNT and Arredondar3Par
 * work on doubles and have to deal with binary noise; the Currency functions scale to integers,
 * where a half is exact. Most amounts pass through centavos, which applies the chosen rule, while
 * DividirArredondado has its own integer formula.
 */
#include "plataforma/nucleo/arredondamento.h"

#include <cfenv>
#include <cmath>

namespace mesalto {

namespace {

// Rounds to nine decimals, removing the binary noise of a product of doubles.
double arredondar9(double x) {
    const double f = 1e9;
    // Negative values are mirrored so that a half moves away from zero on both sides.
    return x < 0 ? -std::floor(-x * f + 0.5) / f : std::floor(x * f + 0.5) / f;
}

double parteFracionaria(double x) { return x - std::trunc(x); }

} // namespace

double ArredondarABNT(double valor, int casas, double tolerancia) {
    const bool negativo = valor < 0;
    const double pot = std::pow(10.0, std::abs(casas));
    double v = std::abs(valor) / 10.0;
    // Splits off the tens so only the units digit and the decimals are scaled: 17.375 gives
    // inteiro 1 and v 737.5; 737 is odd, so it becomes 738 and the result 17.38.
    const double inteiro = std::trunc(v);
    const double fracao = parteFracionaria(v);
    v = arredondar9(fracao * 10.0 * pot);
    double calc = std::trunc(v);
    // Keeps two digits of the discarded part. The small addition stops a half stored as 49.999...
    // from being read as 49.
    const long long frac2 = (long long)std::trunc(parteFracionaria(v) * 100.0 + 1e-9);
    if (frac2 > 50) {
        calc += 1;
    } else if (frac2 == 50) {
        // 50 may still hide more digits: 112.505 gives 50 too, but 1125.05 leaves 0.05, above the
        // tolerance, so it goes up despite the even 2.
        const long long ultimo = (long long)std::llround(std::fmod(calc, 10.0));
        if (ultimo % 2 != 0)
            calc += 1;
        else if (parteFracionaria(v * 10.0) > tolerancia)
            calc += 1;
    }
    const double r = inteiro * 10.0 + calc / pot;
    return negativo ? -r : r;
}

double Arredondar3Par(double x) {
    double y = x * 1000.0;
    // From 2^52 on a double has no fraction left to round.
    if (std::abs(y) < 4503599627370496.0) { // 2^52
        const int modo = std::fegetround();
        // nearbyint follows the thread's rounding mode, so the mode is set for ties to even and
        // then restored for other code: 0.0625 gives 62.5, then 0.062.
        std::fesetround(FE_TONEAREST);
        y = std::nearbyint(y);
        std::fesetround(modo);
    }
    return y * 0.001;
}

std::int64_t QuantidadeEmDecimosDeMilesimo(double quantidade) { return std::llround(quantidade * 10000.0); }

namespace {

// p in units of 1/d cent, to whole cents by the rule.
std::int64_t centavos(std::int64_t p, std::int64_t d, TRegraCentavos regra) {
    const std::int64_t a = p < 0 ? -p : p;
    std::int64_t c = a / d;
    const std::int64_t resto = a % d;
    // Comparing twice the remainder with d finds the half without fractions: p 11250 and d 100
    // leave 50, an exact half, so 112 stays under ABNT and becomes 113 away from zero.
    const std::int64_t dobro = 2 * resto;
    if (dobro > d || (dobro == d && (regra == TRegraCentavos::AfastandoZero || c % 2 != 0)))
        ++c;
    return p < 0 ? -c : c;
}

} // namespace

Currency ParaCentavos(Currency valor, TRegraCentavos regra) {
    return Currency::deBruto(centavos(valor.bruto(), 100, regra) * 100);
}

Currency CentavosDeProdutos(std::int64_t valor, TRegraCentavos regra) {
    // a cent is 10^6 of 1/10^8
    return Currency::deBruto(centavos(valor, 1000000, regra) * 100);
}

Currency TotalDaLinha(double quantidade, Currency unitario, TRegraCentavos regra) {
    return CentavosDeProdutos(unitario.bruto() * QuantidadeEmDecimosDeMilesimo(quantidade), regra);
}

Currency PercentualDe(Currency base, double percentual, TRegraCentavos regra) {
    // base in 1/10^4, percentage in 1/10^4 of a percent: 1/10^10 of a real
    const std::int64_t p = base.bruto() * QuantidadeEmDecimosDeMilesimo(percentual);
    // 0.5 percent of 25.00 is 250000 x 5000, or 12.5 cents: 0.12 by ABNT, 0.13 away from zero.
    return Currency::deBruto(centavos(p, 100000000, regra) * 100);
}

double QuantidadePorParte(double quantidade, int partes) {
    if (partes < 2)
        return quantidade;
    return Arredondar3Par(quantidade / partes);
}

double QuantidadeUltimaParte(double quantidade, int partes) {
    if (partes <= 1)
        return quantidade;
    // Subtracts the rounded parts, not the exact ones, so the sum holds: 10 in 3 gives 3.333 twice
    // and 3.334 last.
    return Arredondar3Par(quantidade - QuantidadePorParte(quantidade, partes) * (partes - 1));
}

double MultiplicarArredondado(double a, double b) {
    return TotalDaLinha(a, Currency::deDouble(b), TRegraCentavos::AfastandoZero).paraDouble();
}

double SubtrairDoProdutoArredondado(double a, double b, double c) {
    const Currency produto = TotalDaLinha(a, Currency::deDouble(b), TRegraCentavos::AfastandoZero);
    return ParaCentavos(produto - Currency::deDouble(c), TRegraCentavos::AfastandoZero).paraDouble();
}

double DividirArredondado(double valor, int partes) {
    return DividirArredondado(Currency::deDouble(valor), partes).paraDouble();
}

Currency DividirArredondado(Currency valor, int partes) {
    if (partes <= 0)
        return {};
    const std::int64_t b = valor.bruto();
    const std::int64_t d = 100 * std::int64_t(partes); // 1/10000 units per cent, times the parts
    // Adding half the divisor before the integer division rounds halves up in size: 100.00 in 3 is
    // (1000000 + 150) / 300, or 3333 cents.
    const std::int64_t centavos = ((b < 0 ? -b : b) + d / 2) / d;
    return Currency::deBruto((b < 0 ? -centavos : centavos) * 100);
}

Currency MultiplicarArredondado(Currency unitario, double quantidade) {
    return TotalDaLinha(quantidade, unitario, TRegraCentavos::AfastandoZero);
}

// Sums exactly and rounds once at the end; an empty list reaches the division with zero parts and
// yields zero.
Currency MediaArredondada(const QVector<Currency>& valores) {
    Currency soma;
    for (const Currency& v : valores)
        soma += v;
    return DividirArredondado(soma, int(valores.size()));
}

} // namespace mesalto
