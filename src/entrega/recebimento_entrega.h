#pragma once
// The money of one delivery or counter order (domain::venda::CalcularRecebimento)
// read where it is stored: the order's payment rows and, for a marketplace
// order, the platform's statement of its payments (online or on receipt).

#include "domain/venda/recebimento_pedido.h"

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

} // namespace mesalto::entrega
