#include "plataforma/nucleo/arredondamento.h"

#include <cfenv>
#include <cmath>

namespace mesalto {

namespace {

// Rounds to nine decimals, removing the binary noise of a product of doubles.
double arredondar9(double x) {
    const double f = 1e9;
    return x < 0 ? -std::floor(-x * f + 0.5) / f : std::floor(x * f + 0.5) / f;
}

double parteFracionaria(double x) { return x - std::trunc(x); }

} // namespace

double ArredondarABNT(double valor, int casas, double tolerancia) {
    const bool negativo = valor < 0;
    const double pot = std::pow(10.0, std::abs(casas));
    double v = std::abs(valor) / 10.0;
    const double inteiro = std::trunc(v);
    const double fracao = parteFracionaria(v);
    v = arredondar9(fracao * 10.0 * pot);
    double calc = std::trunc(v);
    const long long frac2 = (long long)std::trunc(parteFracionaria(v) * 100.0 + 1e-9);
    if (frac2 > 50) {
        calc += 1;
    } else if (frac2 == 50) {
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
    if (std::abs(y) < 4503599627370496.0) { // 2^52
        const int modo = std::fegetround();
        std::fesetround(FE_TONEAREST);
        y = std::nearbyint(y);
        std::fesetround(modo);
    }
    return y * 0.001;
}

double Arredondar2AfastandoZero(double x) {
    return x >= 0 ? std::trunc(x / 0.01 + 0.5) * 0.01 : std::trunc(x / 0.01 - 0.5) * 0.01;
}

double QuantidadePorParte(double quantidade, int partes) {
    if (partes < 2)
        return quantidade;
    return Arredondar3Par(quantidade / partes);
}

double QuantidadeUltimaParte(double quantidade, int partes) {
    if (partes <= 1)
        return quantidade;
    return Arredondar3Par(quantidade - QuantidadePorParte(quantidade, partes) * (partes - 1));
}

double MultiplicarArredondado(double a, double b) {
    return Arredondar2AfastandoZero(a * b);
}

double SubtrairDoProdutoArredondado(double a, double b, double c) {
    return Arredondar2AfastandoZero(Arredondar2AfastandoZero(a * b) - c);
}

double DividirArredondado(double valor, int partes) {
    if (partes <= 0)
        return 0;
    return Arredondar2AfastandoZero(valor / partes);
}

Currency DividirArredondado(Currency valor, int partes) {
    if (partes <= 0)
        return {};
    const std::int64_t b = valor.bruto();
    const std::int64_t d = 100 * std::int64_t(partes); // 1/10000 units per cent, times the parts
    const std::int64_t centavos = ((b < 0 ? -b : b) + d / 2) / d;
    return Currency::deBruto((b < 0 ? -centavos : centavos) * 100);
}

Currency MultiplicarArredondado(Currency unitario, double quantidade) {
    // thousandths of a unit times 1/10000 of a real: 1/10^7; a cent is 10^5 of them
    const std::int64_t milesimos = std::llround(quantidade * 1000.0);
    const std::int64_t p = unitario.bruto() * milesimos;
    const std::int64_t d = 100000;
    const std::int64_t centavos = ((p < 0 ? -p : p) + d / 2) / d;
    return Currency::deBruto((p < 0 ? -centavos : centavos) * 100);
}

Currency MediaArredondada(const QVector<Currency>& valores) {
    Currency soma;
    for (const Currency& v : valores)
        soma += v;
    return DividirArredondado(soma, int(valores.size()));
}

} // namespace mesalto
