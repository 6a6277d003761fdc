#pragma once
// The queries of the classic payment: the account being paid (a table order
// or a delivery), its payments, receivables and pay-by-item rows. The classic
// rules open and execute them; the classic screens bind to them.

#include "plataforma/dados/consulta.h"

namespace mesalto::pagamento {

enum class tTipoPagamento { tpPedido, tpEntrega };

class TDMPagamento {
public:
    explicit TDMPagamento(bd::Conexao& c);
    bd::Conexao& Conexao() const { return m_c; }

    tTipoPagamento TipoPagamento = tTipoPagamento::tpPedido;
    int Codigo = 0;

    dados::Consulta TabEntrega;        // codentrega
    dados::Consulta TabPedido;         // codpedido
    dados::Consulta QDadosPedido;      // codpedido; only orders that have a table
    dados::Consulta QItensPedido;      // codpedido; the items the classic screen shows
    dados::Consulta TabPagamento;      // tipo, codigo; payments not cancelled
    dados::Consulta QRodapePagamento;  // tipo, codigo
    dados::Consulta QListaFP;          // the payment forms offered, by rank
    dados::Consulta QVerificaVinculo;  // codpagamentoparcial
    dados::Consulta QPagamentosCancelar;  // tipo, codigo
    dados::Consulta QAtualizaCaixaPagamentoEntrega;  // codcaixa, codmovimentoacumulado, codentrega
    dados::Consulta QAtualizaCaixaEntrega;
    dados::Consulta QAtribuiCaixaPagamentoEntrega;
    dados::Consulta QAtribuiCaixaEntrega;
    dados::Consulta QApagaParcelas;    // codpagamentoparcial
    dados::Consulta QCliente;          // codcliente
    dados::Consulta QAbrirGavetaPedido;  // codpedido; cancelled payments count
    dados::Consulta QTotalDescontoPorPagamento;  // codpedido
    dados::Consulta QInserePagamentoProduto;     // codpedido
    dados::Consulta QDeletaPagamentoParaInserir; // codpedido
    // The order's pay-by-item rows (codpedido), unpaid first; marcador is the
    // screens' selection, kept in memory only.
    dados::Consulta QListaPagamentoProduto;
    dados::Consulta QLimpaPgtoItem;          // codpagamentoparcial
    dados::Consulta QApagaPagamentoProduto;  // codpagamentoprodutopedido
    dados::Consulta QContaPagamentoItem;     // sequencia

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::pagamento
