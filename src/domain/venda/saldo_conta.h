#pragma once
// What an account (a table order or a delivery) still owes and the change, from
// its total and its payments: every payment counts for what it left in the
// till, its value less the change given. The payment screens' footers, the
// validation of a new payment, the close and the bill all read it from here.
// What a delivery or counter order still has to collect, and where, is
// TRecebimentoPedido's (recebimento_pedido.h).

#include "plataforma/nucleo/currency.h"

#include <QString>

namespace mesalto::bd { class Conexao; }

namespace mesalto::domain::venda {

struct TSaldoConta {
    Currency Total;     // the account's grand total
    Currency Recebido;  // sum of valorpago of the payments not cancelled
    Currency TrocoDado; // sum of their troco
    bool TemPagamentos = false;
    // Read with the balance when a payment form is named.
    bool FormaPermiteTroco = false;
    QString FormaDescricao;

    Currency Liquido() const { return Recebido - TrocoDado; }
    // Owed, never below 0.
    Currency Restante() const;
    // The change of the account: what was given back plus what was paid over
    // the total and not yet given back (0 on consistent rows).
    Currency Troco() const;
    // Settled: something was paid and nothing is owed (to cents).
    bool Quitada() const;
    // A new payment of Valor: the change it gives (Valor - owed, not below 0).
    Currency TrocoDe(Currency Valor) const;
    // What a payment of items worth Itens asks: never more than is owed.
    Currency APagar(Currency Itens) const;
};

// The footer of an account: :codigo and :tipo ('pedido' or 'entrega'); columns
// totalrecebido, trocodado, total, restante and troco (the two last by the
// rules above); no row while the account has no payment.
extern const char* const SqlSaldoConta;

// One statement; CodPagamentoIgnorar leaves one payment out (0: none);
// CodFormaPagamento > 0 also reads that form's change rule and name.
TSaldoConta LerSaldoConta(bd::Conexao& c, bool Entrega, int Codigo, int CodPagamentoIgnorar = 0,
                          int CodFormaPagamento = 0);

} // namespace mesalto::domain::venda
