/*
 * Validates and formats the Brazilian CPF (11 digits) and CNPJ (14 digits), recomputing the two
 * check digits at the end. cpfCnpjValido cleans the text, refuses it when letters remain and picks
 * the routine by length; formatarCpfCnpj goes by length alone and verifies nothing.
 */
#include "domain/internos/documento.h"

namespace mesalto::domain::internos {

namespace {

// Repeated digits such as 11111111111 satisfy the check-digit sums, so they have to be refused
// separately. An empty string answers true without reading d[0].
bool digitosIguais(const QString& d) {
    for (QChar c : d)
        if (c != d[0])
            return false;
    return true;
}

int digito(const QString& d, int n, const int* pesos) {
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += d[i].digitValue() * pesos[i];
    // For 111444777 with the CPF weights the sum is 162, 162 % 11 is 8 and the digit is 3.
    // Remainders 0 and 1 give 0, since 11 - r would not fit one digit.
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool cpfValido(const QString& d) {
    if (d.size() != 11 || digitosIguais(d))
        return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digito(d, 9, p1) == d[9].digitValue() && digito(d, 10, p2) == d[10].digitValue();
}

bool cnpjValido(const QString& d) {
    if (d.size() != 14 || digitosIguais(d))
        return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digito(d, 12, p1) == d[12].digitValue() && digito(d, 13, p2) == d[13].digitValue();
}

} // namespace

QString limparDocumento(const QString& doc) {
    QString r;
    for (QChar c : doc)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.toLatin1() >= 'a' && c.toLatin1() <= 'z') ||
            (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z'))
            r += c.toUpper();
    return r;
}

QString somenteNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

bool cpfCnpjValido(const QString& doc) {
    const QString d = limparDocumento(doc);
    if (d != somenteNumeros(d))
        return false;
    return d.size() > 11 ? cnpjValido(d) : cpfValido(d);
}

QString formatarCpfCnpj(const QString& doc) {
    const QString d = somenteNumeros(doc);
    if (d.size() == 11)
        return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
    if (d.size() == 14)
        return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return doc;
}

} // namespace mesalto::domain::internos
