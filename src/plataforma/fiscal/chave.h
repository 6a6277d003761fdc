#pragma once
// The 44-digit access key of a fiscal document and its check digit, and the
// state codes it is built from.

#include <QDate>
#include <QString>

namespace mesalto::fiscal {

// IBGE code of a state ("SP" -> 35); 0 for an unknown state.
int codigoUF(const QString& uf);

// Modulus-11 check digit (weights 2..9 from the right) of the first 43 digits.
int digitoChave(const QString& chave43);

// Builds the key: cUF(2) AAMM(4) CNPJ(14) mod(2) serie(3) nNF(9) tpEmis(1)
// cNF(8) cDV(1). Throws std::invalid_argument when a part does not fit.
QString montarChave(int cUF, const QDate& emissao, const QString& cnpj, int modelo, int serie,
                    int numero, int tpEmis, int cNF);

// True for 44 digits with the right check digit.
bool chaveValida(const QString& chave);

// A random 8-digit numeric code for the key, never equal to the document
// number (the layout forbids it).
int gerarCodigoNumerico(int numero);

// Only the digits of a text.
QString somenteDigitos(const QString& s);

// A key that is about to become a file name: 44 digits, or an exception.
QString chaveParaArquivo(const QString& chave);

} // namespace mesalto::fiscal
