#pragma once
// The queries of the V2 account payment: one account (a table's order or a
// delivery) at a time. The payment rules open and parameterise them; the
// payment screen binds its lists to them. Writes go through the rules.

#include "plataforma/dados/consulta.h"

#include <functional>
#include <memory>

namespace mesalto::pagamento {

enum class TTipoPagamentoRestV2 { tprMesa, tprEntrega };

class TDMPagamentoRestV2 {
public:
    explicit TDMPagamentoRestV2(bd::Conexao& c);
    bd::Conexao& Conexao() const { return m_c; }

    TTipoPagamentoRestV2 Tipo = TTipoPagamentoRestV2::tprMesa;
    int Codigo = 0;

    // The order row (parameter codpedido).
    dados::Consulta TabPedido;
    // The order with its table name, people and per-person value (codpedido).
    dados::Consulta QDadosPedido;
    // The delivery row (codentrega).
    dados::Consulta TabEntrega;
    // The customer and the credit still available (codcliente).
    dados::Consulta QCliente;
    // Payments not cancelled of the account (tipo "pedido"/"entrega", codigo),
    // with the trace text rastrotexto; hoje decides the time format.
    dados::Consulta TabPagamento;
    // totalrecebido, restante, troco; a row only when a payment exists.
    dados::Consulta QRodapePagamento;
    // Payment forms offered on the screen, by rank.
    dados::Consulta QListaFP;
    // The payment while not cancelled (codpagamentoparcial).
    dados::Consulta QVerificaVinculo;
    // A row when a payment of the order uses a form that opens the drawer.
    dados::Consulta QAbrirGavetaPedido;
    // qtditem: valid items of an open order.
    dados::Consulta QEstaVazia;
    // Commands.
    dados::Consulta QApagaParcelas;
    dados::Consulta QLimpaPgtoItem;
    dados::Consulta QVinculaPgtoItem;
    // Inserts one receivable (the columns the rules fill, the rest at their
    // defaults) and returns its code.
    dados::Consulta TabContasaReceber;

    // What LerConta has just filled.
    enum class TParteConta { DadosPedido, Pedido, Entrega, Cliente, Pagamentos, Rodape };
    // Re-reads the current account (Tipo, Codigo) in one statement and fills,
    // in this order and telling `Lida` after each: for a table QDadosPedido
    // and TabPedido, for a delivery TabEntrega; the customer QCliente (closed
    // when the account has none); the payments TabPagamento (hoje decides
    // their time format) and the footer QRodapePagamento. Each dataset gets
    // the fields and rows its own query gives.
    void LerConta(const QDate& Hoje, const std::function<void(TParteConta)>& Lida = {});
    // True while nothing was sent on the connection since LerConta: the
    // datasets it filled are as current as a new read would make them.
    bool ContaRecemLida() const;

private:
    bd::Conexao& m_c;
    qint64 m_lidaNoComando = -1;
};

} // namespace mesalto::pagamento
