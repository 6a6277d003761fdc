/*
 * Checks and formats the three document kinds through two central functions, ValidarDocumento and
 * FormatarDocumento, which switch on the kind. The named helpers below them first reduce the text
 * to letters and digits, or to digits alone for a CEP, and then delegate. Validation answers with
 * an empty string for success and a sentence otherwise, and the boolean forms just test that
 * string for emptiness. Formatting does not validate: it pads or cuts to the fixed length and
 * inserts the punctuation. No state is kept between calls.
 */
#include "plataforma/nucleo/documentos.h"

namespace mesalto {

namespace {

// Value of a character in the check-digit sums: its ASCII code minus 48, so
// digits keep their value and letters of the alphanumeric CNPJ count 17..42.
int valorDigito(QChar c) {
    return c.unicode() - 48;
}

QString semSeparadores(const QString& d) {
    QString r;
    for (QChar c : d)
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace())
            r += c;
    return r;
}

bool soDigitos(const QString& t) {
    // Compares with the ASCII range, so digits of other scripts are refused; valorDigito would
    // give them meaningless weights. Empty text passes, which is why callers test the length
    // first.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool todosIguais(const QString& t) {
    for (QChar c : t)
        if (c != t.front())
            return false;
    return true;
}

int digitoMod11(const QString& base, int pesoMaximo) {
    // Weights grow from the right, starting at 2, and go back to 2 after pesoMaximo. For "12" the
    // sum is 2*2 + 1*3 = 7, so the digit is 11 - 7 = 4.
    int soma = 0, peso = 2;
    for (int i = base.size() - 1; i >= 0; --i) {
        soma += valorDigito(base.at(i)) * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, so they map to 0 and the result is always a single
    // digit.
    return resto < 2 ? 0 : 11 - resto;
}

QString validarCPF(const QString& doc) {
    const QString d = semSeparadores(doc);
    if (d.isEmpty())
        return QStringLiteral("CPF não informado.");
    if (d.size() != 11 || !soDigitos(d))
        return QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)");
    // A repeated digit can satisfy the sums, as eleven ones do, so it has to be refused
    // separately.
    if (todosIguais(d))
        return QStringLiteral("CPF inválido.");
    // CPF weights run 2..11 without wrapping.
    const int d1 = digitoMod11(d.left(9), 11);
    // The second digit also covers the first. Base 123456789 sums to 210, remainder 1, digit 0;
    // with that 0 appended the sum is 255, remainder 2, digit 9.
    const int d2 = digitoMod11(d.left(9) + QString::number(d1), 11);
    if (d.right(2) != QString::number(d1) + QString::number(d2))
        return QStringLiteral("CPF inválido: dígito verificador incorreto.");
    return {};
}

QString validarCNPJ(const QString& doc) {
    // Upper case comes before the sums because a letter's weight is its character code: "A" counts
    // 17, but "a" would count 49.
    QString d = semSeparadores(doc).toUpper();
    if (d.isEmpty())
        return QStringLiteral("CNPJ não informado.");
    if (d.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 caracteres.");
    // Letters are allowed only in these twelve places; the last two are check digits and are
    // tested apart.
    for (int i = 0; i < 12; ++i) {
        const QChar c = d.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return QStringLiteral("CNPJ deve ter apenas letras e números.");
    }
    if (!soDigitos(d.right(2)))
        return QStringLiteral("CNPJ inválido: os dígitos verificadores devem ser números.");
    // Fourteen zeros give a sum of 0 and check digits 00, so the arithmetic alone would accept
    // them.
    if (todosIguais(d))
        return QStringLiteral("CNPJ inválido.");
    // With the limit 9, twelve places use weights 2 to 9 and then 2 to 5.
    const int d1 = digitoMod11(d.left(12), 9);
    const int d2 = digitoMod11(d.left(12) + QString::number(d1), 9);
    if (d.right(2) != QString::number(d1) + QString::number(d2))
        return QStringLiteral("CNPJ inválido: dígito verificador incorreto.");
    return {};
}

QString validarCEP(const QString& doc) {
    const QString d = semSeparadores(doc);
    if (d.isEmpty())
        return QStringLiteral("CEP não informado.");
    if (d.size() != 8 || !soDigitos(d))
        return QStringLiteral("CEP deve ter 8 dígitos.");
    if (d == QLatin1String("00000000"))
        return QStringLiteral("CEP inválido.");
    return {};
}

QString ajustar(const QString& t, int n) {
    // Keeps the leftmost n characters when the text is too long; a short one gains zeros in front,
    // so "123" at 5 becomes "00123".
    return t.size() >= n ? t.left(n) : QString(n - t.size(), QLatin1Char('0')) + t;
}

} // namespace

QString ValidarDocumento(TipoDocumento tipo, const QString& documento) {
    switch (tipo) {
    case TipoDocumento::docCPF: return validarCPF(documento);
    case TipoDocumento::docCNPJ: return validarCNPJ(documento);
    case TipoDocumento::docCEP: return validarCEP(documento);
    }
    // Reached only when a value outside the enumerators was cast to the type.
    return QStringLiteral("Tipo de documento desconhecido.");
}

QString FormatarDocumento(TipoDocumento tipo, const QString& documento) {
    switch (tipo) {
    case TipoDocumento::docCPF: {
        const QString d = ajustar(SomenteNumeros(documento), 11);
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
               d.mid(9, 2);
    }
    case TipoDocumento::docCNPJ: {
        // LimparDocumento instead of SomenteNumeros, so the letters of an alphanumeric CNPJ
        // survive.
        const QString d = ajustar(LimparDocumento(documento), 14);
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
               d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    }
    case TipoDocumento::docCEP: {
        QString d = SomenteNumeros(documento);
        // The order of the steps matters: "1310" becomes "01310", then "01310000", and prints as
        // "01310-000". Padding straight to 8 would treat a short prefix as the end of the code.
        if (d.size() < 5)
            d = ajustar(d, 5);
        if (d.size() == 5)
            d += QStringLiteral("000");
        d = ajustar(d, 8);
        return d.left(5) + QLatin1Char('-') + d.mid(5, 3);
    }
    }
    return documento;
}

bool EhDocumentoCNPJ(const QString& documento) {
    // Counts characters as given, so punctuation must be removed first: a CPF written with dots
    // and dash already has 14.
    return documento.size() > 11;
}

QString LimparDocumento(const QString& documento) {
    QString r;
    for (QChar c : documento) {
        // Tests the code ranges directly, which leaves accented letters out.
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            r += c.toUpper();
    }
    return r;
}

QString SomenteNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
    return r;
}

bool CNPJValido(const QString& documento) {
    return ValidarDocumento(TipoDocumento::docCNPJ, LimparDocumento(documento)).isEmpty();
}

bool CPFValido(const QString& documento) {
    // Letters survive the cleaning, so one typed inside a CPF makes it fail instead of being
    // dropped unnoticed.
    return ValidarDocumento(TipoDocumento::docCPF, LimparDocumento(documento)).isEmpty();
}

bool CPFCNPJValido(const QString& documento) {
    // Only the choice uses the cleaned text here; the function called cleans the original again,
    // with the same result.
    return EhDocumentoCNPJ(LimparDocumento(documento)) ? CNPJValido(documento) : CPFValido(documento);
}

QString ValidarCNPJ(const QString& documento) {
    return ValidarDocumento(TipoDocumento::docCNPJ, LimparDocumento(documento));
}

QString ValidarCPF(const QString& documento) {
    return ValidarDocumento(TipoDocumento::docCPF, LimparDocumento(documento));
}

QString ValidarCPFCNPJ(const QString& documento) {
    return EhDocumentoCNPJ(LimparDocumento(documento)) ? ValidarCNPJ(documento) : ValidarCPF(documento);
}

QString FormatarCPF(const QString& documento) {
    return FormatarDocumento(TipoDocumento::docCPF, LimparDocumento(documento));
}

QString FormatarCNPJ(const QString& documento) {
    return FormatarDocumento(TipoDocumento::docCNPJ, LimparDocumento(documento));
}

QString FormatarCPFCNPJ(const QString& documento) {
    // Twelve or thirteen characters go the CNPJ way and are padded to 14.
    return EhDocumentoCNPJ(LimparDocumento(documento)) ? FormatarCNPJ(documento) : FormatarCPF(documento);
}

QString FormatarCEP(const QString& cep) {
    return FormatarDocumento(TipoDocumento::docCEP, SomenteNumeros(cep));
}

bool TemTamanhoCNPJ(const QString& documento) {
    // Looks at the length alone; the check digits may still be wrong.
    return LimparDocumento(documento).size() == 14;
}

} // namespace mesalto
