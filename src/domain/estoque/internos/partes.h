/*
 * Declares the classes that carry out stock movements and the facade that hands them out. The
 * parts reach each other through shared pointers but hold the connection as a plain reference, so
 * a part may outlive the facade but not the connection. An item and its production are tied only
 * by the production key, which the item keeps for the later undo. The exit part alone has a mode
 * that changes between calls.
 */
#pragma once
// The four parts behind the facade's interfaces. Each works on the facade's
// connection; the entry, exit and production-order parts share the facade's
// one production part, and the entry and exit parts its settings controllers
// (read at each movement; only Config1 is read).

#include "domain/controllers/configuracao.h"
#include "domain/estoque/estoque.h"
#include "domain/estoque/internos/portadores.h"
#include "plataforma/bd/conexao.h"

#include <QHash>
#include <memory>
#include <optional>

namespace mesalto::domain {

// Keeps nothing between calls except the connection, so one instance can serve the other three
// parts and outside callers alike.
class TqvEstoqueProducao : public iqvEstoqueProducao {
public:
    explicit TqvEstoqueProducao(bd::Conexao& c) : m_c(c) {}
    // Operacao is not const here because the new key is written into it. CriarProducaoSaida takes
    // it const, so there the caller has to store the returned key itself, as Produzir does.
    int CriarProducaoEntrada(TTipoMovimentacao Tipo, TOperacaoEntrada& Operacao) override;
    int CriarProducaoSaida(TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) override;
    void VoltaProducaoEntrada(int CodProducao) override;
    void VoltaProducaoSaida(int CodProducao) override;
    bool VerificaQuantidade(int CodprodutoFinal, double Quantidade) override;
    bool PossuiReceita(int CodProdutoFinal) override;
    int CriarProducaoAvulsa(int CodprodutoFinal, double Quantidade) override;

private:
    bd::Conexao& m_c;
};

class TqvEstoqueSaida : public iqvEstoqueSaida {
public:
    // The parameters have the members' names: inside the parentheses the name means the parameter,
    // whose pointer is moved into the member. Code added to the body would see the emptied
    // parameters under those names, not the members.
    TqvEstoqueSaida(bd::Conexao& c, std::shared_ptr<TController_Configuracao> Config1,
                    std::shared_ptr<TController_Configuracao2> Config2,
                    std::shared_ptr<iqvEstoqueProducao> Producao)
        : m_c(c), Config1(std::move(Config1)), Config2(std::move(Config2)),
          FProducao(std::move(Producao)) {}
    bool VerificarQuantidade(TTipoMovimentacao Tipo, int CodProduto, double Quantidade) override;
    void BaixaItem(TTipoMovimentacao Tipo, int Sequencia) override;
    void BaixaItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                    std::optional<bool> BaixaRestaurante = std::nullopt) override;
    void VoltaItem(TTipoMovimentacao Tipo, int Sequencia, bool LimpaDadosEstoque = false) override;
    void VoltaItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias, bool LimpaDadosEstoque = false) override;
    void VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao,
                       bool LimpaDadosEstoque = false) override;
    void BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao Tipo, int CodOperacao) override;
    // The mode stays as last set, for everyone using this facade: Saida() returns the same object
    // each time, so later work on it moves in the same way until this is called again.
    void MoverNaUnidadeDoChamador(bool Sim) override { m_naUnidade = Sim; }

private:
    bool m_naUnidade = false;
    // The movement's own savepoint (or transaction), none inside the caller's unit.
    void pontoProprio(std::optional<bd::Transacao>& t);
    bool MovimentaEstoque(TTipoMovimentacao Tipo);
    // Itens is keyed by item and Lidos by product code, the shapes LerItensSaidaTravados fills.
    // Those balances are read without locking the stock rows, so a decision based on them has to
    // be checked again under the lock.
    bool baixarDiretasDeUmaVez(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                               const QHash<int, std::shared_ptr<TOperacaoSaida>>& Itens,
                               const QHash<int, estoque_internos::TSaldoLido>& Lidos);
    // Each moves the item and fills its flags; false when nothing was to move.
    bool Baixar(TTipoMovimentacao Tipo, TOperacaoSaida& Operacao);
    // LimpaDadosEstoque decides the final state: with it the item ends neither lowered nor
    // returned, as if never moved; without it both flags end true, which records a lowering that
    // was given back.
    bool Voltar(TTipoMovimentacao Tipo, TOperacaoSaida& Operacao, bool LimpaDadosEstoque);
    void VoltarUm(TTipoMovimentacao Tipo, int Sequencia, bool LimpaDadosEstoque);
    bd::Conexao& m_c;
    std::shared_ptr<TController_Configuracao> Config1;
    std::shared_ptr<TController_Configuracao2> Config2;
    std::shared_ptr<iqvEstoqueProducao> FProducao;
};

class TqvEstoqueEntrada : public iqvEstoqueEntrada {
public:
    TqvEstoqueEntrada(bd::Conexao& c, std::shared_ptr<TController_Configuracao> Config1,
                      std::shared_ptr<TController_Configuracao2> Config2,
                      std::shared_ptr<iqvEstoqueProducao> Producao)
        : m_c(c), Config1(std::move(Config1)), Config2(std::move(Config2)),
          FProducao(std::move(Producao)) {}
    void SobeItem(TTipoMovimentacao Tipo, int Sequencia) override;
    void VoltaItem(TTipoMovimentacao Tipo, int Sequencia) override;
    void SobeOperacao(TTipoMovimentacao Tipo, int CodOperacao) override;
    void VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao) override;

private:
    // Returns nothing, where Voltar tells whether it moved: a raise goes ahead whatever
    // SubiuEstoque says, so repeating it raises the balance again.
    void Subir(TTipoMovimentacao Tipo, TOperacaoEntrada& Operacao);
    bool Voltar(TOperacaoEntrada& Operacao);
    bd::Conexao& m_c;
    std::shared_ptr<TController_Configuracao> Config1;
    std::shared_ptr<TController_Configuracao2> Config2;
    std::shared_ptr<iqvEstoqueProducao> FProducao;
};

// Takes no settings controllers: whether an item is produced depends on the product's kind, its
// recipe and the item's own flags.
class TqvEstoqueOrdemProducao : public iqvEstoqueOrdemProducao {
public:
    TqvEstoqueOrdemProducao(bd::Conexao& c, std::shared_ptr<iqvEstoqueProducao> Producao)
        : m_c(c), FProducao(std::move(Producao)) {}
    void ProduzirItem(int Sequencia) override;
    void VoltaItem(int Sequencia) override;
    void VoltaOperacao(int CodOperacao) override;
    void ProduzirOperacao(int CodOperacao) override;

private:
    // Produzir and Voltar change balances in the database but the item's flags only in memory. The
    // caller must hold the transaction and save the item afterwards, or the two would disagree.
    void Produzir(TOperacaoSaida& Operacao);
    void Voltar(TOperacaoSaida& Operacao);
    bd::Conexao& m_c;
    std::shared_ptr<iqvEstoqueProducao> FProducao;
};

class TqvEstoque : public iqvEstoque {
public:
    explicit TqvEstoque(bd::Conexao& c);
    std::shared_ptr<iqvEstoqueEntrada> Entrada() override { return FEntrada; }
    std::shared_ptr<iqvEstoqueSaida> Saida() override { return FSaida; }
    std::shared_ptr<iqvEstoqueOrdemProducao> OrdemProducao() override { return FOrdemProducao; }
    std::shared_ptr<iqvEstoqueProducao> Producao() override { return FProducao; }

private:
    // Members are built in the order declared here, whatever the constructor's list says. The
    // settings controllers and FProducao must stay above the parts, which copy these pointers
    // while being built.
    std::shared_ptr<TController_Configuracao> Config1;
    std::shared_ptr<TController_Configuracao2> Config2;
    std::shared_ptr<iqvEstoqueProducao> FProducao;
    std::shared_ptr<iqvEstoqueEntrada> FEntrada;
    std::shared_ptr<iqvEstoqueSaida> FSaida;
    std::shared_ptr<iqvEstoqueOrdemProducao> FOrdemProducao;
};

} // namespace mesalto::domain
