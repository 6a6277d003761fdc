#pragma once
// Payment methods, and the finance records a sale payment leaves behind
// (receivables, cheques, exchange coupons, till operator movements): finders,
// and the moves, unlinks and deletes the sale routines run when a sale is
// cancelled, its payments are replaced or it is duplicated for contingency.
// Each controller works on the connection it was given and keeps no state;
// database errors reach the caller.

#include "domain/entidades/financeiro.h"
#include "domain/entidades/venda.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_FormaPagamento {
public:
    explicit TController_FormaPagamento(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TFormaPagamento>> GetDao();
    // Every method with only Codformapagamento and Descricao, by descricao.
    orm::ListaEntidades<TFormaPagamento> Listar();
    // False without a query for text that is no integer, or is 0.
    bool Existe(const QString& Texto);
    // An empty method (code 0) when none.
    std::unique_ptr<TFormaPagamento> Buscar(int CodFormaPagamento);
    // Its descricao, or "Forma de Pagamento Não Localizada" when there is no
    // such method.
    QString Descricao(int CodFormaPagamento);
    // The first method the database returns with utilizarcashback true; an
    // empty method (code 0) when none.
    std::unique_ptr<TFormaPagamento> ListarComCashback();

private:
    bd::Conexao& m_c;
};

class TController_CupomDeTroca {
public:
    explicit TController_CupomDeTroca(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TCupomDeTroca>> GetDao();
    // The coupons the payment used become "Não Utilizado" again.
    void LiberarDoPagamento(int CodPgtoMovimentoEcf);

private:
    bd::Conexao& m_c;
};

// The same three operations on receivables (contasareceber) and cheques.
// ExcluirDoPagamento: deletes the rows of the payment (its Codvenda and
// Codpgtomovimentoecf). DesvincularDoPagamento: codvenda and
// codpgtomovimentoecf := NULL on those rows. TransferirPagamento: the rows of
// the old payment move to the new payment and the sale.
class TController_ContasaReceber {
public:
    explicit TController_ContasaReceber(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TContasaReceber>> GetDao();
    void ExcluirDoPagamento(const TPgtoVenda& Pagamento);
    void DesvincularDoPagamento(const TPgtoVenda& Pagamento);
    void TransferirPagamento(int CodPgtoNovo, int CodPgtoAntigo, int CodVenda);

private:
    bd::Conexao& m_c;
};

class TController_Cheque {
public:
    explicit TController_Cheque(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TCheque>> GetDao();
    void ExcluirDoPagamento(const TPgtoVenda& Pagamento);
    void DesvincularDoPagamento(const TPgtoVenda& Pagamento);
    void TransferirPagamento(int CodPgtoNovo, int CodPgtoAntigo, int CodVenda);

private:
    bd::Conexao& m_c;
};

class TController_OperadorDeCaixa {
public:
    explicit TController_OperadorDeCaixa(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TOperadorDeCaixa>> GetDao();
    // Deletes the sale's "Troco Solidário" movements.
    void ExcluirTrocoSolidario(int CodVenda);
    // The old sale's movements move to the new sale.
    void TransferirVenda(int CodVendaNova, int CodVendaAntiga);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
