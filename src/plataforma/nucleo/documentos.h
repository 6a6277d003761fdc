#pragma once
// CPF, CNPJ (numeric and alphanumeric) and CEP: validation and formatting with
// the check-digit rules of the federal revenue. Pure, thread-safe; nothing
// here shows a message (the shell adds the routines that do).

#include <QString>

namespace mesalto {

enum class TipoDocumento { docCPF, docCNPJ, docCEP };

// Empty when valid, else a Portuguese sentence for the operator. An empty
// document is invalid. Characters ".", "/", "-" and blanks are ignored. The
// CNPJ may carry letters in its first 12 places (the alphanumeric CNPJ).
QString ValidarDocumento(TipoDocumento tipo, const QString& documento);
// CPF "000.000.000-00", CNPJ "00.000.000/0000-00", CEP "00000-000" (padding as
// described at each routine below).
QString FormatarDocumento(TipoDocumento tipo, const QString& documento);

bool EhDocumentoCNPJ(const QString& documento);    // more than 11 characters
QString LimparDocumento(const QString& documento); // ASCII letters and digits, upper case
QString SomenteNumeros(const QString& texto);      // ASCII digits

bool CNPJValido(const QString& documento);
bool CPFValido(const QString& documento);
// CNPJ when the cleaned text has more than 11 characters, else CPF.
bool CPFCNPJValido(const QString& documento);
QString ValidarCNPJ(const QString& documento);
QString ValidarCPF(const QString& documento);
QString ValidarCPFCNPJ(const QString& documento);
// CPF: digits padded left with zeros to 11 (cut to 11).
QString FormatarCPF(const QString& documento);
// CNPJ: letters and digits padded left with zeros to 14 (cut to 14).
QString FormatarCNPJ(const QString& documento);
QString FormatarCPFCNPJ(const QString& documento);
// CEP: fewer than 5 digits padded left to 5; exactly 5 padded right to 8;
// otherwise padded left, or cut, to 8.
QString FormatarCEP(const QString& cep);
bool TemTamanhoCNPJ(const QString& documento);

} // namespace mesalto
