#pragma once
// Rounding helpers every calculator uses. Where a double-precision intermediate
// turns back into money it goes to the nearest 1/10000, ties to even
// (Currency::deDouble).

#include "plataforma/nucleo/currency.h"

namespace mesalto::motorfiscal {

using mesalto::Currency;

// Half away from zero to `decimais` places (0..4): 0.005 -> 0.01, -0.005 -> -0.01.
// Four or more places leave the value unchanged.
Currency Arredondar(Currency valor, int decimais);
inline Currency Arredondar4(Currency valor) {
    return Arredondar(valor, 4);
}

// P % of the base: the fixed-point product (to 1/10000), divided by 100 (to
// 1/10000), then Arredondar to 2. Exactly 0 when the base or P is 0.
Currency ValorPercentual(Currency base, Currency percentual);

// V x (1 - P/100) in double precision, to 1/10000, then Arredondar to 2.
// P = 0 gives V rounded to 2 places.
Currency AplicarReducao(Currency valor, Currency percentual);

// A double intermediate back to money: nearest 1/10000, ties to even.
inline Currency DeDouble(double v) {
    return Currency::deDouble(v);
}

// Larger of the value and zero.
inline Currency NaoNegativo(Currency v) {
    return v < Currency() ? Currency() : v;
}

} // namespace mesalto::motorfiscal
