#pragma once
// What the money of a delivery or counter order is where the order stands,
// for every screen and paper that says it: what was received (and goes back
// to the customer when the order is cancelled), what is still to collect and
// where (at the door or at the counter), and the note the customer hands with
// the change the courier takes for it.
//
// Pix, card and what a platform took online are received when taken. Cash
// recorded on a delivery when it was ordered stays the customer's until the
// courier comes back with it (the order is closed): it is to collect at the
// door, and cancelling the order gives none of it back. At the counter the
// cash is handed over the counter, so it is received when it is recorded. A
// marketplace order's own statement of its payments (paid online or on
// receipt) holds where the screen has it; read from its payment rows alone,
// cash is what is paid on receipt. A closed order has nothing to collect:
// its money is in the till. Table accounts are TSaldoConta's.

#include "plataforma/nucleo/currency.h"

#include <QList>
#include <QString>
#include <optional>

namespace mesalto::bd { class Conexao; }

namespace mesalto::domain::venda {

// One payment, or the payments of one form added up.
struct TPagamentoRecebimento {
    QString Forma;
    Currency Valor;        // handed (valorpago)
    Currency Troco;        // the change given back on it
    bool Dinheiro = false; // cash: a form that gives change
    // As the platform states it: paid online (true) or paid on receipt (false).
    std::optional<bool> PrePago;

    Currency Liquido() const { return Valor - Troco; }
};

struct TPedidoRecebimento {
    bool Entrega = false;    // it goes to a door; else it is picked up at the counter
    bool Plataforma = false; // a marketplace order
    bool Fechado = false;    // closed: what it took is in the till
    Currency Total;
    QList<TPagamentoRecebimento> Pagamentos;
};

enum class TLocalCobranca { Nenhum, Porta, Balcao };

struct TRecebimentoPedido {
    Currency Total;
    // Received, net of change: in the till, or taken by Pix, card or the platform.
    Currency Recebido;
    QList<TPagamentoRecebimento> RecebidoPorForma; // each form with something received
    Currency AReceber;                              // still to collect, at Onde
    TLocalCobranca Onde = TLocalCobranca::Nenhum;
    // Cash recorded on the order and not collected yet: the note the customer
    // hands; the change the courier takes for it (TrocoPara 0 when none).
    Currency DinheiroInformado, TrocoPara, Levar;
    // As the platform states it: what it took online, and the payments to collect.
    Currency PrePago;
    int QtdPrePago = 0, QtdAReceber = 0;
    QString FormaPrePago, FormaAReceber;

    // What a cancel gives back to the customer.
    Currency Devolver() const { return Recebido; }
    // "Dinheiro R$ 24,00, Pix R$ 10,00".
    QString TextoRecebidoPorForma() const;
};

TRecebimentoPedido CalcularRecebimento(const TPedidoRecebimento& P);

// The order and its payments not cancelled, by form, in one statement (an
// order that does not exist comes back with nothing).
TPedidoRecebimento LerPedidoRecebimento(bd::Conexao& c, int CodEntrega);

// True for a payment of pagamentoparcial `p` (its form `f`, left-joined)
// that is cash: its form gives change, or it gave change.
QString SqlPagamentoEmDinheiro(const QString& p, const QString& f);

// True for an order without any item line, of the entrega aliased `e`: an
// entry opened and left before its first item. It is none of its customer's
// orders and its cancel is worth 0,00.
QString SqlEntregaSemItens(const QString& e);

} // namespace mesalto::domain::venda
