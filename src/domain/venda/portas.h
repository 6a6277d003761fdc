#pragma once
// What the sale routines need from their neighbours: the table order and the
// delivery that a sale is made from (their controllers implement these), the
// performance-log marks and the program's version text. The sale library does
// not link the table, delivery or shell libraries; the program wires them.

#include "domain/entidades/entrega.h"
#include "domain/entidades/mesa.h"

#include <QString>
#include <functional>
#include <memory>

namespace mesalto::domain::venda {

// Adds one line to the performance log with the time since the previous mark.
using TMarcarDesempenho = std::function<void(const QString& Texto)>;

// The table order a sale is made from. Implementations work on the same
// connection as the sale routines; their writes join the caller's transaction.
class IOrigemMesa {
public:
    virtual ~IOrigemMesa() = default;
    // The order, or a new empty one (CodPedido 0).
    virtual std::unique_ptr<TPedido> CarregarPedido(int CodPedido) = 0;
    // Valid rows, add-on rows included, by insertion time.
    virtual orm::ListaEntidades<TProdutoPedido> CarregarItensPedido(int CodPedido) = 0;
    // Partial payments not cancelled.
    virtual orm::ListaEntidades<TPagamentoParcial> CarregarPagamentosParciais(int CodPedido) = 0;
    // Locks the order for its sale in the one lock order of a table's money
    // (the table holding it, then the order), before the order is read again.
    virtual void TravarPedido(int CodPedido) { (void)CodPedido; }
    // Closes the order with the sale and frees its table when it still holds it.
    virtual void FinalizarPedidoVenda(TPedido& Pedido, int CodVenda) = 0;
    virtual QString NomeMesa(int CodMesa) = 0;
    // pedido.codvenda := NULL where it is the sale.
    virtual void DesvincularVendaPedidos(int CodVenda) = 0;
};

// The delivery or counter order a sale is made from.
class IOrigemEntrega {
public:
    virtual ~IOrigemEntrega() = default;
    // The order, or a new empty one (Codentrega 0).
    virtual std::unique_ptr<TEntrega> Get(int CodEntrega) = 0;
    // The items as they go into a sale (not cancelled, add-on rows at 0,
    // composite products expanded).
    virtual orm::ListaEntidades<TProdutoEntrega> ProdutosParaVenda(int CodEntrega) = 0;
    // Partial payments not cancelled.
    virtual orm::ListaEntidades<TPagamentoParcial> ListarPagamentosParciais(int CodEntrega) = 0;
    // Marks the order closed with the sale.
    virtual void Fechar(int CodEntrega, int CodVenda) = 0;
    virtual void DesvincularVenda(int CodVenda) = 0;
};

// What the program hands the sale routines; everything is optional.
struct TContextoVenda {
    TMarcarDesempenho MarcarDesempenho;
    // Written into VersaoApp of sales and items that have none.
    QString VersaoApp;
    std::shared_ptr<IOrigemMesa> Mesa;
    std::shared_ptr<IOrigemEntrega> Entrega;
};

} // namespace mesalto::domain::venda
