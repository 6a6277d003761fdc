#pragma once
// Reading a field of a dataset's current row, 0 or empty when the dataset is
// closed or has no row.

#include "domain/venda/saldo_conta.h"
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

// The account's balance from its footer (SqlSaldoConta); with no payment the
// total is the account's own.
inline domain::venda::TSaldoConta SaldoDoRodape(const dados::Consulta& Rodape, Currency TotalConta) {
    domain::venda::TSaldoConta s;
    s.Total = TotalConta;
    if (!Rodape.Active() || Rodape.IsEmpty())
        return s;
    s.TemPagamentos = true;
    s.Total = Moeda(Rodape, "total");
    s.Recebido = Moeda(Rodape, "totalrecebido");
    s.TrocoDado = Moeda(Rodape, "trocodado");
    return s;
}

inline void Reabrir(dados::Consulta& q) {
    q.Close();
    q.Open();
}

} // namespace mesalto::pagamento::internos
