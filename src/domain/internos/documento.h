#pragma once
// CPF/CNPJ helpers the customer rules need. The shell has the same rules for
// its screens; they live here too so this module does not depend on the shell
// (which will depend on this module).

#include <QString>

namespace mesalto::domain::internos {

QString limparDocumento(const QString& doc);   // ASCII letters and digits, upper case
QString somenteNumeros(const QString& texto);  // ASCII digits
bool cpfCnpjValido(const QString& doc);        // CNPJ when more than 11 characters after cleaning
QString formatarCpfCnpj(const QString& doc);   // "000.000.000-00" or "00.000.000/0000-00"; other lengths unchanged

} // namespace mesalto::domain::internos
