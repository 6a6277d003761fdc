#pragma once
// Formatting and reading of amounts for the value input and the grid's value
// columns, rules and footers. Stateless; texts go through the one pt_BR
// formatter, never the process locale.

#include <QChar>
#include <QString>

namespace mesalto::controles {

class TValoresC {
public:
    // «-R$ 1.234,50» for (-1234.5, 2, true, true). A negative Casas counts as 0;
    // the currency prefix comes from the palette's FormatoMoeda.
    static QString Formatar(double valor, int casas, bool moeda, bool milhar);
    // Formatar without currency and without grouping.
    static QString Plano(double valor, int casas);
    // Reads typed amounts: «R$ 1.234,56», «1.234.567» (groups), «1.234» (a lone
    // point is the decimal point), «12,», «,5», «12-» (negative). A blank text
    // reads 0 and succeeds. valor is 0 whenever the result is false.
    static bool Interpretar(const QString& texto, double& valor);
    // Whether free typing lets the key through (digits, separators, editing
    // keys; '-' only when negatives are allowed).
    static bool TeclaAceita(QChar tecla, bool permitirNegativo);
    // Cents mode: "125" with 2 places is 1.25; anything not a 64-bit integer is 0.
    static double ValorDosDigitos(const QString& digitos, int casas);
    // The digits of |valor| × 10^casas, rounded; zero gives the empty text.
    static QString DigitosDoValor(double valor, int casas);
    // The text before the first '#' of the palette's currency pattern ("R$ ").
    static QString PrefixoMoeda();
};

} // namespace mesalto::controles
