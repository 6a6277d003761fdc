#pragma once
// Rules of the V2 customer picker and its quick entry form: the search by
// telephone, name or address, and the customer saved with the registered
// spelling of its neighbourhood.

#include "entrega/taxa_bairro.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::entrega {

constexpr int LimiteBuscaClienteV2 = 100;

// LIKE patterns: a telephone searches the digits of the telephone columns,
// anything else the name and streets without accents and case (ChaveBusca
// against upper(remove_acento(...))); typed %, _ and \ match themselves.
struct TParametrosBuscaCliente {
    QString Texto, Telefone;
    bool vazia() const { return Texto.isEmpty() && Telefone.isEmpty(); }
};
QString EscaparLike(const QString& Texto);
bool SoDigitos(const QString& Texto);
// The digits of a search typed as a telephone: what is left once the
// punctuation "()-. /+" and the blanks are taken out, when that is digits
// only ("(11) 3322-1100" gives "1133221100"); empty for anything else.
QString TelefoneDaBusca(const QString& Busca);
TParametrosBuscaCliente ParametrosBuscaCliente(const QString& Busca);

struct TClienteEncontradoV2 {
    int CodCliente = 0;
    QString Nome, Endereco, Apoio, Telefone, Celular, Historico;
    int Pedidos = 0;
};
QVector<TClienteEncontradoV2> BuscarClientesV2(bd::Conexao& c, const QString& Busca);
// The statement of a search (parameters texto, fone, limite), over the
// customers' folded search texts (table busca_cliente).
QString SqlBuscarClientesV2(const TParametrosBuscaCliente& Parametros);
QString TextoListaClienteVazia(const QString& Busca);

struct TClienteV2 {
    int CodCliente = 0;
    QString Nome, Logradouro, Numero, Complemento, Bairro, Telefone, Celular, CnpjCpf, Observacao;
    QDate Nascimento; // invalid: none
};
std::optional<TClienteV2> LerClienteV2(bd::Conexao& c, int CodCliente);

enum class TCampoClienteV2 {
    ccNenhum, ccNome, ccTelefone, ccBairro, ccEndereco, ccNumero, ccComplemento, ccCelular, ccDocumento, ccObservacao
};
// The most a field of the entry form takes: its column's size, as the
// customer entity declares it.
int LimiteCampoClienteV2(TCampoClienteV2 Campo);
struct TValidacaoClienteV2 {
    TCampoClienteV2 Campo = TCampoClienteV2::ccNenhum;
    QString Mensagem;
    bool ok() const { return Campo == TCampoClienteV2::ccNenhum; }
};
// The name and a telephone are required; a text longer than its column is
// refused with a sentence naming the field (never cut on the way).
TValidacaoClienteV2 ValidarClienteV2(const TClienteV2& Cliente);
// The neighbourhood written: blanks normalised, or the registered name (41
// characters at most) when its key is registered.
QString BairroParaGravar(const QVector<TBairroCadastrado>& Cadastrados, const QString& Bairro);
// Where neighbourhoods are registered, a customer's one is one of them (its
// fee depends on it): a blank one passes, another gives the message.
TValidacaoClienteV2 ValidarBairroClienteV2(const QVector<TBairroCadastrado>& Cadastrados, const QString& Bairro);
// A Brazilian mobile number (with or without area code and country code).
bool EhNumeroCelular(const QString& Numero);
// Neighbourhoods whose key contains the key of the typed text.
QVector<TBairroCadastrado> SugestoesBairroCliente(const QVector<TBairroCadastrado>& Cadastrados, const QString& Texto);
// Another customer (not CodIgnorar, not inactive) already holding the
// telephone or mobile typed (digit for digit; 8 digits or more, the stored
// one may carry an area or country code before them) or the same name
// (without accents and case). Telephone matches first, at most 5.
struct TClienteParecido {
    int CodCliente = 0;
    QString Nome, Telefone, Celular, Endereco;
    bool MesmoTelefone = false;
};
QVector<TClienteParecido> ClientesParecidos(bd::Conexao& c, const QString& Nome, const QString& Telefone,
                                            const QString& Celular, int CodIgnorar = 0);
// The sentence that offers the first of them ("Já existe um cliente com este
// telefone: ...").
QString TextoClienteParecido(const TClienteParecido& Parecido);
// The classic registrations' question before a new customer is saved: the
// first customer alike offered ("Usar este" / "Cadastrar outro"). Its code
// when taken; 0 when there is none or the operator goes on registering.
int UsarClienteParecido(bd::Conexao& c, const QString& Nome, const QString& Telefone, const QString& Celular);
// Inserts (CodCliente 0) or updates; the code saved. Throws ErroBairro
// "Cliente não encontrado." when the customer was deleted meanwhile.
int GravarClienteV2(bd::Conexao& c, const TClienteV2& Cliente, const QVector<TBairroCadastrado>& Cadastrados);

} // namespace mesalto::entrega
