#pragma once
// The fiscal rounding rule (ABNT NBR 5891) on doubles: a discarded part above
// one half of the last kept unit goes away from zero, below one half is dropped,
// and an exact half (within `tolerancia`) leaves the last kept digit even. The
// sign of the value is kept.

#include "plataforma/nucleo/currency.h"

#include <QVector>

namespace mesalto {

double ArredondarABNT(double valor, int casas = 2, double tolerancia = 0.00001);

// To 3 decimals, ties to even; to 2 decimals, ties away from zero.
double Arredondar3Par(double x);
double Arredondar2AfastandoZero(double x);

// Splits of a quantity or an amount that add up to the whole: the parts at
// three decimals (ties to even), the last one taking the remainder; amounts at
// two decimals, halves away from zero.
double QuantidadePorParte(double quantidade, int partes);
double QuantidadeUltimaParte(double quantidade, int partes);
double MultiplicarArredondado(double a, double b);
double SubtrairDoProdutoArredondado(double a, double b, double c); // R2(R2(a*b) - c)
double DividirArredondado(double valor, int partes);              // 0 when partes <= 0
// The same on currency, exact: a true half cent goes away from zero, which a
// double near 32,425 cannot promise.
Currency DividirArredondado(Currency valor, int partes);          // 0 when partes <= 0
// A line's total: unit price times a quantity of at most three decimals, to
// cents, halves away from zero, exact (0,5 x 2,25 is 1,13 on screen and stored).
Currency MultiplicarArredondado(Currency unitario, double quantidade);
// The mean of the amounts to cents, halves away from zero (0 for none).
Currency MediaArredondada(const QVector<Currency>& valores);

} // namespace mesalto
