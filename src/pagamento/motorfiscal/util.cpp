/*
 * Rounds money with integer arithmetic on its raw 1/10000 units; the percentage and reduction
 * helpers finish with that same rounding to 2 places.
 */
#include "pagamento/motorfiscal/util.h"

#include <cstdint>

namespace mesalto::motorfiscal {

Currency Arredondar(Currency valor, int decimais) {
    if (decimais >= 4)
        return valor;
    if (decimais < 0)
        decimais = 0;
    std::int64_t fator = 1;
    for (int i = decimais; i < 4; ++i)
        fator *= 10;
    // At 2 places, 1.0050 is raw 10050 and fator is 100: q = 100, r = 50, and 50 * 2 reaches 100,
    // so q becomes 101 and the result is 1.01.
    const std::int64_t v = valor.bruto();
    std::int64_t q = v / fator;
    const std::int64_t r = v % fator;
    const std::int64_t absR = r < 0 ? -r : r;
    if (absR * 2 >= fator)
        q += v < 0 ? -1 : 1;
    return Currency::deBruto(q * fator);
}

Currency ValorPercentual(Currency base, Currency percentual) {
    if (base.ehZero() || percentual.ehZero())
        return Currency();
    return Arredondar((base * percentual) / 100, 2);
}

Currency AplicarReducao(Currency valor, Currency percentual) {
    if (percentual.ehZero())
        return Arredondar(valor, 2);
    const double r = valor.paraDouble() * (1.0 - percentual.paraDouble() / 100.0);
    return Arredondar(DeDouble(r), 2);
}

} // namespace mesalto::motorfiscal
