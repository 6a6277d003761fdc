#pragma once
// Sale items, sale payments, sales orders and the batches drawn by sold items,
// as the sale routines, the stock exit and the NFC-e issue read and write
// them. Each
// controller works on the connection it was given and keeps no state; lists
// and entities returned are new and owned by the caller.
//
// A sale item and a stock-exit operation map onto each other column by
// column, except that the two quantities cross: the operation's
// QuantidadeBaixar lives in the item column quantidadeproduto and its
// QuantidadeProduto in quantidadebaixar (the stored rows rely on it). The
// operation's Status is not mapped.

#include "domain/entidades/pedido_venda.h"
#include "domain/entidades/produto_venda.h"
#include "domain/entidades/venda.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <QList>
#include <memory>

namespace mesalto::domain {

// The sale library's TController_ProdutoVenda (apportionment and item taxes)
// extends this class.
class TController_ProdutoVenda {
public:
    explicit TController_ProdutoVenda(bd::Conexao& c) : m_c(c) {}

    std::shared_ptr<orm::iqvDAO<TProdutoVenda>> GetDao();
    // VersaoApp (the program's version text) is written when the item has
    // none; inserted (the new Sequencia written back) when Sequencia is 0,
    // else updated.
    void Salvar(TProdutoVenda& Item, const QString& VersaoApp = QString());
    // Items of the sale by sequencia; only current ones (statusatualizado
    // NULL) unless Todos.
    orm::ListaEntidades<TProdutoVenda> ListarPorVenda(int CodVenda, bool Todos = false);
    // Current items (statusatualizado NULL) of the sale not yet taken out of
    // stock (baixouestoque false or NULL), by sequencia.
    orm::ListaEntidades<TProdutoVenda> ListarNaoBaixados(int CodVenda);
    // The first item of the list with that Sequencia; nullptr when none.
    static TProdutoVenda* ItemPorSequencia(const orm::ListaEntidades<TProdutoVenda>& Itens,
                                           int Sequencia);
    // The item with that sequencia as an operation; an operation of zeros
    // when there is no such item.
    std::unique_ptr<TOperacaoSaida> OperacaoSaidaPorSequencia(int Sequencia);
    // One operation per item of the sale (superseded ones included), by sequencia.
    orm::ListaEntidades<TOperacaoSaida> OperacoesSaidaDaVenda(int CodVenda);
    // Writes the stock columns of the item keyed by the operation's Sequencia
    // (baixouestoque, codproducao, quantidadebaixar, codbaixar, voltouestoque,
    // quantidadeproduto, codbaixarnoestoque, tipoproduto). Zero quantities and
    // codes, a false voltouestoque and an empty tipoproduto are written as NULL.
    void GravarEstoque(const TOperacaoSaida& Operacao);
    static std::unique_ptr<TOperacaoSaida> ParaOperacaoSaida(const TProdutoVenda& Item);

protected:
    bd::Conexao& m_c;
};

class TController_PgtoVenda {
public:
    explicit TController_PgtoVenda(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TPgtoVenda>> GetDao();
    // Payments of the sale by code; cancelled ones (cancelado true) only
    // with ComCancelados.
    orm::ListaEntidades<TPgtoVenda> ListarPorVenda(int CodVenda, bool ComCancelados = false);
    // Inserted (a new Codpgtomovimentoecf written back) when the code is 0,
    // else updated. A failure is raised again as a std::runtime_error with
    // the database's message.
    void Salvar(TPgtoVenda& Pagamento);

private:
    bd::Conexao& m_c;
};

class TController_PedidoVenda {
public:
    explicit TController_PedidoVenda(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TPedidoVenda>> GetDao();
    // codvenda and numeronfecf := NULL on every sales order of the sale.
    void DesvincularVenda(int CodVenda);

private:
    bd::Conexao& m_c;
};

class TController_ProdutoPedidoVenda {
public:
    explicit TController_ProdutoPedidoVenda(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TProdutoPedidoVenda>> GetDao();
    // Appends the distinct product codes of the order's items to Produtos, in
    // the order read, and returns it.
    QList<int>& ProdutosDoPedidoVenda(int CodPedidoVenda, QList<int>& Produtos);

private:
    bd::Conexao& m_c;
};

class TController_LoteProdutoVendaNF {
public:
    explicit TController_LoteProdutoVendaNF(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TLoteProdutoVendaNF>> GetDao();
    // Batch rows of the sold item not cancelled (false or NULL), by
    // codloteprodutovendanf.
    orm::ListaEntidades<TLoteProdutoVendaNF> ListarPorItemVenda(int SequenciaProdutoVenda);

private:
    bd::Conexao& m_c;
};

// Cancelling the batch row of a sold item gives its quantity back to the batch.
class TController_LoteReceituario {
public:
    explicit TController_LoteReceituario(bd::Conexao& c) : m_c(c) {}
    // Marks the row cancelled and returns its quantity to its batch; the row
    // is marked voltouestoque only when the quantity went back. All of it is
    // one unit of work: on an error nothing stays written and the routine
    // returns quietly (the stock exit goes on). A code without a row does nothing.
    void CancelarLoteItemVenda(int CodLoteProdutoVendaNF);
    // Adds the quantity to loteproduto.quantidadelote (NULL read as 0). False,
    // with nothing changed, when the statement failed.
    bool VoltarQuantidadeLote(int CodLoteProduto, double Quantidade);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
