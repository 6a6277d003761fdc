#pragma once
// Input masks of the framed edit: "9" takes a digit, "A" a letter, "X" any
// character that is not a control character; every other mask character is a
// literal shown unchanged. The raw text is what was typed, without literals.
// An empty mask means no mask.

#include <QString>

namespace mesalto::controles {

class TMascaraC {
public:
    static bool EhEspaco(QChar c);
    static bool Cabe(QChar c, QChar espaco);
    static int Espacos(const QString& mascara);
    // The raw text laid into the mask; literals only while typed characters remain.
    static QString Aplicar(const QString& bruto, const QString& mascara);
    // The raw text taken out of a masked or partly typed text.
    static QString Limpar(const QString& texto, const QString& mascara);
    static bool Completa(const QString& texto, const QString& mascara);
    // Whether c may be typed after bruto.
    static bool TeclaAceita(QChar c, const QString& bruto, const QString& mascara);
    static QString Apagar(const QString& bruto);
};

} // namespace mesalto::controles
