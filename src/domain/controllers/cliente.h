#pragma once
// Customers, cities and the issuer. GetDao gives a new data access object of
// the controller's table on its connection.

#include "domain/entidades/cliente.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain {

class TController_Emitente {
public:
    explicit TController_Emitente(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TEmitente>> GetDao();
    // codcidade / cnpjcpf of the first issuer row (read with its city).
    // Throws std::out_of_range when there is none.
    int CodCidade(int EmpresaId = 0);
    QString CnpjCpf();

private:
    bd::Conexao& m_c;
};

class TController_Cidade {
public:
    explicit TController_Cidade(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TCidade>> GetDao();
    // The city whose name contains the trimmed name (and whose state contains
    // the trimmed state, when given), ignoring accents and case; otherwise the
    // issuer's city. A blank name looks nothing up and gives the issuer's city.
    int ObterCodCidade(const QString& Uf, const QString& NomeCidade);

private:
    bd::Conexao& m_c;
};

// The size of a customer column as the entity declares it (the one place
// the forms, the importers and the ORM take it from); 0 for an unknown or
// unsized column. "observacao", which the entity does not carry (the ORM
// never writes it), answers its column's size too.
int TamanhoColunaCliente(const QString& Coluna);
// The refusal of a typed text longer than its field takes ("O endereço tem
// 144 letras e cabem 100: abrevie para gravar."), OCampo naming the field
// with its article; empty when it fits or the field has no limit. What is
// typed is refused, never cut.
QString TextoNaoCabe(const QString& OCampo, const QString& Texto, int Limite);
// A text that nobody typed here (a marketplace's) cut to that size.
QString CabeNaColunaCliente(const QString& Texto, const QString& Coluna);

class TController_Cliente {
public:
    explicit TController_Cliente(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TCliente>> GetDao();

    std::unique_ptr<TCliente> Buscar(int CodCliente);
    // By the document written with its CPF/CNPJ mask; only codcliente and uf read.
    std::unique_ptr<TCliente> BuscarPorCnpjCpf(const QString& Documento);
    // "" without a query for code 0, and for a missing customer.
    QString Email(int CodCliente);
    void GravarEmail(int CodCliente, const QString& Email);
    void Salvar(TCliente& Cliente);
    // Address columns and the city resolved from Uf/Nomecidade.
    void AtualizarEndereco(int CodCliente, const TCliente& Endereco);
    // Finds the customer (by AnotaAi_Id, else by name, street and number) and
    // refreshes its address, or inserts it with its resolved city. Returns the
    // code. Runs in one transaction; the object is consumed.
    int InserirSeNaoExiste(std::unique_ptr<TCliente> Cliente);
    // Code of "Consumidor Final", created once with the issuer's city. Errors
    // are thrown as std::runtime_error "Erro ao Obter Consumidor Final - <cause>".
    int ConsumidorFinal();
    // Whether the customer can be named on a fiscal receipt.
    bool ClienteIdentificavel(int CodCliente, bool EnderecoObrigatorio);
    // Deletes a customer that has no delivery order, table order, sale or
    // receivable, checked under the customer's row lock (no foreign key
    // guards them). Refused: false with "Impossível Deletar Esse Cliente,
    // Pois Existe Movimentação Para Ele!"; another failure throws.
    bool Excluir(int CodCliente, QString& Recusa);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain
