#pragma once
// Small look-ups and one-column setters of the sale row (venda), on the
// connection the controller was given. Finders return new objects owned by
// the caller; setters are one UPDATE of the row by codvenda. Database errors
// reach the caller.
//
// Reads go through the sale's declared joins: a sale without its modeloserie
// row is not found.

#include "domain/entidades/venda.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_Venda {
public:
    explicit TController_Venda(bd::Conexao& c) : m_c(c) {}

    std::shared_ptr<orm::iqvDAO<TVenda>> GetDao();

    // std::out_of_range when there is no such sale.
    int CodCaixa(int CodVenda);
    int NumeroNF(int CodVenda);
    // Only CodMovimentoAcumulado, CodCaixa and Ecf; an empty sale when none.
    std::unique_ptr<TVenda> DadosCaixa(int CodVenda);
    // Only Codvenda, Dataemisao, serie, Modelo, Numeronf and Cnfe; an empty sale when none.
    std::unique_ptr<TVenda> DadosDocumento(int CodVenda);
    // NFC-e sales (modelo "65") whose dfe_status is Status, of the till when
    // CodCaixa > 0, else of every till; each with Codvenda and Numeronf, by codvenda.
    orm::ListaEntidades<TVenda> ListarNfcePendentes(int CodCaixa, const QString& Status);

    void GravarCNF(int CodVenda, int CNF);
    // dataemisao and datasaida := today, horasaida := now as "hh:mm" (Relogio).
    void AtualizarDataEmissao(int CodVenda);
    void MarcarNaoSincronizada(int CodVenda);
    // codcliente := NULL, cnpjcpf and nome := empty text.
    void LimparCliente(int CodVenda);
    // cnpjcpf := the document with its CPF or CNPJ mask; nome := Nome unchanged.
    void GravarCliente(int CodVenda, const QString& Nome, const QString& Documento);
    void GravarJustificativaCancelamento(int CodVenda, const QString& Texto);

    // A new identity: 36 lower-case characters, groups of 8-4-4-4-12 hex digits.
    static QString NovoUuid();

private:
    void atualizar(const std::vector<orm::TCampoValor>& Sets, int CodVenda);
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
