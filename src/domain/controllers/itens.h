#pragma once
// Routines on order items (produtopedido) and delivery items (produtoentrega),
// among them the readers and the writer the stock exit uses.
//
// An item and a stock-exit operation map onto each other as: sequencia ->
// Sequencia, codproduto -> CodProduto, the order or delivery code ->
// CodOperacao, quantidade -> Quantidade, and the stock flags baixouestoque,
// codproducao, quantidadeproduto (the operation's QuantidadeBaixar), codbaixar
// and voltouestoque both ways. CodCfop is 0; the operation's other fields stay
// at their initial values and are not written back.

#include "domain/entidades/entrega.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/entidades/produto_pedido.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <memory>

namespace mesalto::domain {

class TController_ProdutoPedido {
public:
    explicit TController_ProdutoPedido(bd::Conexao& c) : m_c(c) {}
    // A new data access object of produtopedido on the controller's connection.
    std::shared_ptr<orm::iqvDAO<TProdutoPedido>> GetDao();
    // Product codes of the order's valid items (add-on rows included), each once.
    QList<int> ProdutosDoPedido(int CodPedido);
    // The item as an operation; an operation of zeros when there is no such
    // item (an item whose product row is missing is not read).
    std::unique_ptr<TOperacaoSaida> OperacaoSaidaPorSequencia(int Sequencia);
    // One operation per item of the order, cancelled ones included, by sequencia.
    orm::ListaEntidades<TOperacaoSaida> OperacoesSaidaDoPedido(int CodPedido);
    static std::unique_ptr<TOperacaoSaida> ParaOperacaoSaida(const TProdutoPedido& Item);
    // One UPDATE of the item keyed by the operation's Sequencia: the five stock
    // columns. Codes of 0 are written as NULL.
    void GravarEstoque(const TOperacaoSaida& Operacao);

private:
    bd::Conexao& m_c;
};

class TController_ProdutoEntrega {
public:
    explicit TController_ProdutoEntrega(bd::Conexao& c) : m_c(c) {}
    // A new data access object of produtoentrega on the controller's connection.
    std::shared_ptr<orm::iqvDAO<TProdutoEntrega>> GetDao();
    // Every item of the delivery back to pending print (NULL).
    void LiberarImpressao(int CodEntrega);
    // Every item of the delivery printed ("1").
    void MarcarImpresso(int CodEntrega);
    // The item, or a new empty one (Sequencia 0).
    std::unique_ptr<TProdutoEntrega> BuscarPorSequencia(int Sequencia);
    // Product codes of the delivery's items not cancelled, each once.
    QList<int> ProdutosDaEntrega(int CodEntrega);
    // The item as an operation; an operation of zeros when there is no such
    // item (an item whose product or delivery row is missing is not read).
    std::unique_ptr<TOperacaoSaida> OperacaoSaidaPorSequencia(int Sequencia);
    // One operation per item of the delivery, cancelled ones included, by sequencia.
    orm::ListaEntidades<TOperacaoSaida> OperacoesSaidaDaEntrega(int CodEntrega);
    static std::unique_ptr<TOperacaoSaida> ParaOperacaoSaida(const TProdutoEntrega& Item);
    // One UPDATE of the item keyed by the operation's Sequencia: the five stock
    // columns. Codes of 0 are written as NULL.
    void GravarEstoque(const TOperacaoSaida& Operacao);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
