#pragma once
// The fiscal rounding rule (ABNT NBR 5891) on doubles: a discarded part above
// one half of the last kept unit goes away from zero, below one half is dropped,
// and an exact half (within `tolerancia`) leaves the last kept digit even. The
// sign of the value is kept.

#include "plataforma/nucleo/currency.h"

#include <QVector>
#include <cstdint>

namespace mesalto {

double ArredondarABNT(double valor, int casas = 2, double tolerancia = 0.00001);

// To 3 decimals, ties to even.
double Arredondar3Par(double x);

// How money goes to cents. ABNT NBR 5891: an exact half cent leaves the cent
// even (1,125 -> 1,12; 1,135 -> 1,14); away from zero: an exact half cent goes
// up in size (1,125 -> 1,13). Both work on the exact decimal value.
enum class TRegraCentavos { ABNT, AfastandoZero };

// An amount of 1/10000 units to cents.
Currency ParaCentavos(Currency valor, TRegraCentavos regra);
// A line's total: quantity (at most four decimals) times the unit price, to
// cents by the rule, computed on integers (0,25 x 4,22 is 1,06 away from zero
// and 1,06 by ABNT; 0,5 x 2,25 is 1,13 away from zero and 1,12 by ABNT).
Currency TotalDaLinha(double quantidade, Currency unitario, TRegraCentavos regra);
// A sum of quantity (1/10^4) x price (1/10^4) products, in 1/10^8 of a real, to cents.
Currency CentavosDeProdutos(std::int64_t valor, TRegraCentavos regra);
// A percentage (at most four decimals) of an amount, to cents by the rule.
Currency PercentualDe(Currency base, double percentual, TRegraCentavos regra);
// A quantity read as a count of 1/10000 units (the precision of every
// quantity column).
std::int64_t QuantidadeEmDecimosDeMilesimo(double quantidade);

// Splits of a quantity or an amount that add up to the whole: the parts at
// three decimals (ties to even), the last one taking the remainder; amounts at
// two decimals, halves away from zero, on the exact decimal value of the
// arguments read to four decimals.
double QuantidadePorParte(double quantidade, int partes);
double QuantidadeUltimaParte(double quantidade, int partes);
double MultiplicarArredondado(double a, double b);
double SubtrairDoProdutoArredondado(double a, double b, double c); // R2(R2(a*b) - c)
double DividirArredondado(double valor, int partes);              // 0 when partes <= 0
// The same on currency, exact: a true half cent goes away from zero, which a
// double near 32,425 cannot promise.
Currency DividirArredondado(Currency valor, int partes);          // 0 when partes <= 0
// TotalDaLinha away from zero, argument order of the classic callers.
Currency MultiplicarArredondado(Currency unitario, double quantidade);
// The mean of the amounts to cents, halves away from zero (0 for none).
Currency MediaArredondada(const QVector<Currency>& valores);

} // namespace mesalto
