#pragma once
// The customer and sale rules' names for the shared document routines of
// plataforma/nucleo/documentos.h (the alphanumeric CNPJ included).

#include "plataforma/nucleo/documentos.h"

namespace mesalto::domain::internos {

inline QString limparDocumento(const QString& doc) {
    return mesalto::LimparDocumento(doc);
}
inline QString somenteNumeros(const QString& texto) {
    return mesalto::SomenteNumeros(texto);
}
inline bool cpfCnpjValido(const QString& doc) {
    return mesalto::CPFCNPJValido(doc);
}
inline QString formatarCpfCnpj(const QString& doc) {
    return mesalto::FormatarCPFCNPJ(doc);
}

} // namespace mesalto::domain::internos
