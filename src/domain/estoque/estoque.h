#pragma once
// The only way into stock movements. A caller makes a facade with CriarEstoque
// for the work at hand and drops it when done; the parts never take item data
// from the caller: they read the item from its own table (by kind and key),
// move the balances and write the item's stock flags back.
//
// Every movement of one item (balances, production record, item flags) is one
// transaction on the facade's connection; inside a caller's transaction it
// joins it through a savepoint. A failure leaves the item and every balance as
// they were, so retrying never moves twice. Balances change by one UPDATE each
// (quantidade = quantidade -/+ R(q)), so two terminals never lose a movement.
//
// Refusals are ErroEstoque with the operator's text; a product code without a
// produto row is std::out_of_range; database errors are bd::ErroBD unchanged.

#include "domain/estoque/tipos.h"

#include <QList>
#include <memory>
#include <optional>

namespace mesalto::bd {
class Conexao;
class Transacao;
}

namespace mesalto::domain {

class TOperacaoSaida;
class TOperacaoEntrada;

// Exit: sale (tmVenda), table-order (tmPedido) and delivery (tmEntrega) items.
// Other kinds have no carrier here: the item reads as empty and nothing moves.
class iqvEstoqueSaida {
public:
    virtual ~iqvEstoqueSaida() = default;
    // Whether the quantity may be sold now. True when "estoquenegativo" is on,
    // or for tmPedido/tmEntrega when "utilizarbaixaestoquerestaurante" is off.
    // Reserves nothing.
    virtual bool VerificarQuantidade(TTipoMovimentacao Tipo, int CodProduto, double Quantidade) = 0;
    // Lowers the item once: an item already lowered is left alone.
    virtual void BaixaItem(TTipoMovimentacao Tipo, int Sequencia) = 0;
    // BaixaItem on each item in the order given, as one movement (one
    // transaction or savepoint: a failure leaves every item and balance as
    // they were). Items are locked in key order, then their products in code
    // order; the plain lowerings of a product become one balance UPDATE.
    // BaixaRestaurante: "utilizarbaixaestoquerestaurante" as the caller read
    // it in its own transaction (read here when not given).
    virtual void BaixaItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                            std::optional<bool> BaixaRestaurante = std::nullopt) = 0;
    // BaixaItens as the last work of the caller's outermost transaction
    // Unidade, and its commit: when every item is a plain lowering the
    // statement that takes the stock rows reaches the server with the commit,
    // so they are held for that statement only; else the full movement runs
    // and Unidade is committed after it. Any failure leaves Unidade to its
    // owner, not committed.
    virtual void BaixaItensEConfirmar(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                                      bd::Transacao& Unidade, std::optional<bool> BaixaRestaurante = std::nullopt) = 0;
    // Returns the item's lowering once (nothing for an item not lowered or
    // already returned). LimpaDadosEstoque puts the item back to not lowered.
    // For sale items also cancels the batch rows the item drew.
    virtual void VoltaItem(TTipoMovimentacao Tipo, int Sequencia,
                           bool LimpaDadosEstoque = false) = 0;
    // VoltaItem on each item, as one movement (one transaction or savepoint).
    // Items are locked in key order, then the products they give back to in
    // code order; the plain returns of a product become one balance UPDATE.
    virtual void VoltaItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                            bool LimpaDadosEstoque = false) = 0;
    // VoltaItem on every item of the sale/order/delivery; nothing for 0.
    virtual void VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao,
                               bool LimpaDadosEstoque = false) = 0;
    // Lowers again the items of the operation whose lowering was returned;
    // others are left alone. Nothing for 0.
    virtual void BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao Tipo, int CodOperacao) = 0;
    // Inside a transaction, BaixaItens and VoltaItens move within it without a
    // savepoint of their own: for a caller that rolls its whole unit back on
    // any failure of the movement (it never goes on after one).
    virtual void MoverNaUnidadeDoChamador(bool Sim) = 0;
};

// Entry: purchase items (tmCompra). Raising does not look at SubiuEstoque.
class iqvEstoqueEntrada {
public:
    virtual ~iqvEstoqueEntrada() = default;
    virtual void SobeItem(TTipoMovimentacao Tipo, int Sequencia) = 0;
    virtual void VoltaItem(TTipoMovimentacao Tipo, int Sequencia) = 0;
    virtual void SobeOperacao(TTipoMovimentacao Tipo, int CodOperacao) = 0;
    virtual void VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao) = 0;
};

// Production records from recipes (produtoorigemfinal).
class iqvEstoqueProducao {
public:
    virtual ~iqvEstoqueProducao() = default;
    // Purchase production (tmCompra only): raises the ingredients, stores the
    // key in Operacao.CodProducao and returns it.
    virtual int CriarProducaoEntrada(TTipoMovimentacao Tipo, TOperacaoEntrada& Operacao) = 0;
    // Exit production (tmVenda, tmPedido, tmEntrega, tmOrdemProducao): lowers
    // the ingredients; returns the key.
    virtual int CriarProducaoSaida(TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) = 0;
    // Lowers the ingredients back and deletes the production.
    virtual void VoltaProducaoEntrada(int CodProducao) = 0;
    // Raises the ingredients back and marks the production "Desfeito".
    virtual void VoltaProducaoSaida(int CodProducao) = 0;
    virtual bool VerificaQuantidade(int CodprodutoFinal, double Quantidade) = 0;
    virtual bool PossuiReceita(int CodProdutoFinal) = 0;
    // Lowers the ingredients and raises the composite; returns the key.
    virtual int CriarProducaoAvulsa(int CodprodutoFinal, double Quantidade) = 0;
};

// Production-order items (ordemproducaoproduto).
class iqvEstoqueOrdemProducao {
public:
    virtual ~iqvEstoqueOrdemProducao() = default;
    virtual void ProduzirItem(int Sequencia) = 0;
    virtual void VoltaItem(int Sequencia) = 0;
    // Item by item in the order read; the first failure stops the loop (the
    // items before it keep their new state).
    virtual void VoltaOperacao(int CodOperacao) = 0;
    virtual void ProduzirOperacao(int CodOperacao) = 0;
};

class iqvEstoque {
public:
    virtual ~iqvEstoque() = default;
    virtual std::shared_ptr<iqvEstoqueEntrada> Entrada() = 0;
    virtual std::shared_ptr<iqvEstoqueSaida> Saida() = 0;
    virtual std::shared_ptr<iqvEstoqueOrdemProducao> OrdemProducao() = 0;
    virtual std::shared_ptr<iqvEstoqueProducao> Producao() = 0;
};

// A new facade on the connection (which must outlive it); settings are read
// from configuracao at each movement.
std::shared_ptr<iqvEstoque> CriarEstoque(bd::Conexao& Conexao);

} // namespace mesalto::domain
