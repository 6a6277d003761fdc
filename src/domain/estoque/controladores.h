#pragma once
// Routines on the stock tables. Each controller works on the connection it was
// given and keeps no state. Lists own their records.

#include "domain/estoque/entidades.h"
#include "orm/entidade.h"

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::domain {

class TOperacaoSaida;
class TOperacaoEntrada;

// The balance primitives. Balances are produto.quantidade, four places.
class TController_SaldoProduto {
public:
    explicit TController_SaldoProduto(bd::Conexao& c) : m_c(c) {}
    // The product's stock columns, or an empty record (code 0, balance 0,
    // kind pNormal) when there is no row; never null.
    std::unique_ptr<TSaldoProduto> Buscar(int CodProduto);
    // std::out_of_range when the product has no row.
    TTipoProduto TipoDoProduto(int CodProduto);
    // balance := balance + R(Quantidade) / balance - R(Quantidade), in one
    // UPDATE, so concurrent movements all count. The balance may go negative.
    // std::out_of_range when the product has no row (nothing written).
    void SomarQuantidade(int CodProduto, double Quantidade);
    void SubtrairQuantidade(int CodProduto, double Quantidade);

private:
    void mover(int CodProduto, double Delta);
    bd::Conexao& m_c;
};

// Recipe lines (produtoorigemfinal), read in line order (id).
class TController_ProdutoOrigemFinal {
public:
    explicit TController_ProdutoOrigemFinal(bd::Conexao& c) : m_c(c) {}
    // The first line of the product, or an empty line (all zero).
    std::unique_ptr<TProdutoOrigemFinal> BuscarPorProdutoFinal(int CodProdutoFinal);
    orm::ListaEntidades<TProdutoOrigemFinal> ListarPorProdutoFinal(int CodProdutoFinal);
    bool PossuiReceita(int CodProdutoFinal);

private:
    bd::Conexao& m_c;
};

class TController_Producao {
public:
    explicit TController_Producao(bd::Conexao& c) : m_c(c) {}
    // Insert (key 0: drawn from the sequence and written back) or update.
    void Salvar(TProducao& Producao);
    void AlterarStatus(int CodProducao, const QString& Status);
    void Excluir(int CodProducao);
    // The record, or an empty one (code 0).
    std::unique_ptr<TProducao> Buscar(int CodProducao);

private:
    bd::Conexao& m_c;
};

class TController_ProducaoProduto {
public:
    explicit TController_ProducaoProduto(bd::Conexao& c) : m_c(c) {}
    void Salvar(TProducaoProduto& Linha);
    orm::ListaEntidades<TProducaoProduto> ListarPorProducao(int CodProducao);
    void ExcluirPorProducao(int CodProducao);

private:
    bd::Conexao& m_c;
};

// Stock columns of purchase items (produtocompra).
class TController_ProdutoCompra {
public:
    explicit TController_ProdutoCompra(bd::Conexao& c) : m_c(c) {}
    // An operation of zeros when there is no such item. Travar locks the row
    // until the end of the caller's transaction.
    std::unique_ptr<TOperacaoEntrada> OperacaoEntradaPorSequencia(int Sequencia,
                                                                  bool Travar = false);
    orm::ListaEntidades<TOperacaoEntrada> OperacoesEntradaDaCompra(int CodOperacao);
    // subiuestoque, codbaixarnoestoque (CodBaixar), quantidadebaixar,
    // codproducao of the row keyed by Sequencia.
    void GravarEstoque(const TOperacaoEntrada& Operacao);

private:
    bd::Conexao& m_c;
};

// Stock columns of production-order items (ordemproducaoproduto).
class TController_OrdemProducaoProduto {
public:
    explicit TController_OrdemProducaoProduto(bd::Conexao& c) : m_c(c) {}
    std::unique_ptr<TOperacaoSaida> OperacaoSaidaPorSequencia(int Sequencia, bool Travar = false);
    orm::ListaEntidades<TOperacaoSaida> OperacoesSaidaDaOrdem(int CodOperacao);
    // baixouestoque, codproducao, voltouestoque of the row keyed by Sequencia.
    void GravarEstoque(const TOperacaoSaida& Operacao);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
