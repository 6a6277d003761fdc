#pragma once
// The money of one delivery or counter order (domain::venda::CalcularRecebimento)
// read where it is stored: the order's payment rows and, for a marketplace
// order, the platform's statement of its payments (online or on receipt).

#include "domain/venda/recebimento_pedido.h"

#include <QString>

namespace mesalto::bd { class Conexao; }

namespace mesalto::entrega {

// A payment as a platform states it: its value, the note the customer hands
// for it when there is change (TrocoPara above the value, else 0) and
// whether it was paid online.
domain::venda::TPagamentoRecebimento PagamentoDaPlataforma(const QString& Descricao, Currency Valor, Currency TrocoPara,
                                                            bool PrePago);

// The platform's statement replaces the rows when the stored marketplace
// order reads and names payments; a failure to read it keeps the rows.
domain::venda::TRecebimentoPedido LerRecebimentoEntrega(bd::Conexao& c, int CodEntrega);

// What a cancel of an open order says of its money: what goes back to the
// customer, the cash the customer was to hand at the door (which nobody
// collected) and who has the order on the road.
struct TDinheiroDoCancelamento {
    domain::venda::TRecebimentoPedido Dinheiro;
    bool EmRota = false;
    QString Entregador;

    // Something was received: it goes back (a supervisor and a reason are asked).
    bool Devolve() const;
    // The sentences that follow the cancel's consequence, each with its
    // leading blank; empty when the order holds no money.
    QString Consequencia() const;
};

TDinheiroDoCancelamento LerDinheiroDoCancelamento(bd::Conexao& c, int CodEntrega);

// " Devolva R$ 35,00 ao cliente." after a cancel that gives money back, else empty.
QString TextoDevolucao(const domain::venda::TRecebimentoPedido& R);

} // namespace mesalto::entrega
