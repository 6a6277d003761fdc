#pragma once
// Rules of the quick customer registration forms: their switches, the
// required fields, the document already used by another customer, the card
// code of a new customer, and the write of the record with its checks.

#include <QDate>
#include "plataforma/nucleo/frase_operador.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

// A refusal the operator must read, as it is.
class ErroCadastroCliente : public erros::ErroOperador {
public:
    explicit ErroCadastroCliente(const std::string& m)
        : erros::ErroOperador(FraseDoSistema{QString::fromStdString(m)}) {}
    explicit ErroCadastroCliente(const char* m) : ErroCadastroCliente(std::string(m)) {}
};

struct TConfigCadastroCliente {
    bool CamposFacultativos = false; // only the name is required (main database only)
    bool NascimentoObrigatorio = false;
    bool TelefoneObrigatorio = false;
    bool ExibeCodFicha = false;
};
// The main database reads the card-code switch of configuracao2; the server
// form reads configuracao's and has no optional mode.
TConfigCadastroCliente LerConfigCadastroCliente(bd::Conexao& c, bool Servidor);

// "", then AC to TO in alphabetical order, EX among them.
const QStringList& UFsCadastroCliente();

// The fields shown in bold (required), by column name.
QSet<QString> CamposMarcadosCliente(const TConfigCadastroCliente& Cfg, bool Servidor);

struct TCamposObrigatoriosCliente {
    QString Nome, Logradouro, Numero, Bairro, Cep, Telefone;
    int CodCidade = 0;
    QDate Nascimento;
};
// Empty when it may be saved; else the message (see the forms).
QString ValidarCamposCliente(const TConfigCadastroCliente& Cfg, bool Servidor, const TCamposObrigatoriosCliente& Campos);

constexpr auto MensagemCadastroIncompleto = "Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!";
constexpr auto MensagemDocumentoCadastrado = "CNPJ/CPF Já Cadastrado.";
constexpr auto MensagemClienteNaoEncontrado = "Cliente não encontrado.";

// Another customer than CodCliente holding the document; 0 when none. The
// main database matches a stored document that begins with the formatted one
// (letter case ignored; the typed text is bound, "%" and "_" match
// themselves); the server matches one equal to the formatted or the cleaned
// document.
int ClienteComDocumento(bd::Conexao& c, int CodCliente, const QString& Documento, bool Servidor);

// The highest codigoficha plus 1 (1 when there is none).
int ProximoCodigoFicha(bd::Conexao& c);

// "12345678" -> "12345-678"; any other text as it is.
QString CepComTraco(const QString& Cep);

// Inside the caller's transaction: the row of an existing customer locked,
// ErroCadastroCliente("Cliente não encontrado.") when it was deleted meanwhile.
void TravarClienteCadastro(bd::Conexao& c, int CodCliente);

} // namespace mesalto::entrega
