#pragma once
// The rounding rule of the sale and fiscal values (ABNT NBR 5891): a discarded
// part above one half of the last kept unit goes away from zero, below one
// half is dropped, and an exact half (within `tolerancia`) leaves the last kept
// digit even. The sign of the value is kept.

namespace mesalto::domain::internos {

double ArredondarABNT(double valor, int casas, double tolerancia = 0.00001);

} // namespace mesalto::domain::internos
