#pragma once
// The fiscal rounding rule (ABNT NBR 5891) on doubles: a discarded part above
// one half of the last kept unit goes away from zero, below one half is dropped,
// and an exact half (within `tolerancia`) leaves the last kept digit even. The
// sign of the value is kept.

namespace mesalto {

double ArredondarABNT(double valor, int casas = 2, double tolerancia = 0.00001);

} // namespace mesalto
