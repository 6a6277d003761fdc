#pragma once
// Reading a field of a dataset's current row, 0 or empty when the dataset is
// closed or has no row.

#include "plataforma/dados/consulta.h"

namespace mesalto::pagamento::internos {

inline Currency Moeda(const dados::Consulta& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(campo)).AsCurrency() : Currency();
}

inline int Inteiro(const dados::Consulta& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QLatin1String(campo)).AsInteger()) : 0;
}

inline QString Texto(const dados::Consulta& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(campo)).AsString() : QString();
}

inline void Reabrir(dados::Consulta& q) {
    q.Close();
    q.Open();
}

} // namespace mesalto::pagamento::internos
