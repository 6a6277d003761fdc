#pragma once
// Look-ups, one-column setters, storing and totalling of the sale row
// (venda), on the connection the controller was given. Finders return new
// objects owned by the caller; setters are one UPDATE of the row by codvenda.
// Database errors reach the caller.
//
// Reads go through the sale's declared joins: a sale without its modeloserie
// row is not found.
//
// The sale assembly, NFC-e preparation and follow-up routines extend this
// class in the sale library (domain::venda::TController_Venda), which links
// the stock and tax libraries this one must not.

#include "domain/entidades/venda.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_Venda {
public:
    explicit TController_Venda(bd::Conexao& c) : m_c(c) {}

    std::shared_ptr<orm::iqvDAO<TVenda>> GetDao();
    bd::Conexao& Conexao() const { return m_c; }

    // The sale with all columns and joins; an empty sale (code 0) when none.
    std::unique_ptr<TVenda> Buscar(int CodVenda);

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

    // Total adjusted (AjustaValorTotal), identity ensured, VersaoApp (the
    // program's version text) written when the sale has none; then inserted
    // (the new code written back) or updated.
    void Salvar(TVenda& Venda, const QString& VersaoApp = QString());
    // Fills Dashboard_uuid when it is blank; nullptr is accepted.
    static void GarantirDashboardUuid(TVenda* Venda);
    // A new identity: 36 lower-case characters, groups of 8-4-4-4-12 hex digits.
    static QString NovoUuid();
    // One statement sums the current items (statusatualizado NULL) of the sale
    // into its row: product, discount, surcharge and tax totals, valortotalnf
    // (items + valorst + valoripi + valorfrete + valorseguro +
    // descontoacrescimoproduto) and vnftot (the same plus the IBS, CBS and IS
    // totals). NULL item values count as 0; without current items the
    // monophasic ICMS totals are NULL.
    void AtualizarTotalVenda(int CodVenda);

protected:
    bd::Conexao& m_c;

private:
    void atualizar(const std::vector<orm::TCampoValor>& Sets, int CodVenda);
};

} // namespace mesalto::domain
