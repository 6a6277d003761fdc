#include "domain/internos/arredondamento.h"

#include <cmath>

namespace mesalto::domain::internos {

double ArredondarABNT(double valor, int casas, double tolerancia) {
    const double fator = std::pow(10.0, casas);
    const double absoluto = std::fabs(valor) * fator;
    // The products of binary doubles land a hair off the decimal they mean
    // (1.845 × 100 = 184.49999...); the tolerance is what tells a true half.
    double inteiro = std::floor(absoluto);
    double resto = absoluto - inteiro;
    if (resto > 1.0 - tolerancia) {
        inteiro += 1.0;
        resto = 0.0;
    }
    if (std::fabs(resto - 0.5) <= tolerancia) {
        if (std::fmod(inteiro, 2.0) != 0.0)
            inteiro += 1.0;
    } else if (resto > 0.5) {
        inteiro += 1.0;
    }
    const double r = inteiro / fator;
    return valor < 0 ? -r : r;
}

} // namespace mesalto::domain::internos
