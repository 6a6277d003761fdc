#pragma once
// Keyed settings (table config): one row per setting, addressed by chave,
// nome and identificador, value as text in conteudo. A key without a third
// part stores empty text there, not NULL. Booleans are stored as "True" or
// "False", integers in decimal.
//
// Nothing is cached and nothing is caught: database errors reach the caller.
// A missing setting is not an error: it reads as empty text and, through the
// key records, as 0 or false. The company argument filters only the cloud
// (MySQL) schema; every caller passes 0.

#include "domain/entidades/configuracao.h"
#include "orm/dao.h"
#include "plataforma/bd/conexao.h"

#include <memory>
#include <optional>

namespace mesalto::domain {

class TController_Config {
public:
    explicit TController_Config(bd::Conexao& c) : m_c(c) {}
    bd::Conexao& Conexao() const { return m_c; }

    std::shared_ptr<orm::iqvDAO<TConfig>> GetDao();
    // The stored value; empty text when the key has no row.
    QString LerConfig(int AEmpresa, const QString& AChave, const QString& ANome,
                      const QString& AIdentificador);
    // Updates the key's row, or inserts it when there is none. Writers of the
    // same key are serialised, so a key never gets a second row.
    void GravarConfig(int AEmpresa, const QString& AChave, const QString& ANome,
                      const QString& AIdentificador, const QString& AConteudo);

private:
    bd::Conexao& m_c;
};

// The three parts of a key.
struct TConfigChave {
    QString Chave;
    QString Nome;
    QString Identificador;
};

// Read rules shared by the records and the settings-form controls.
// "True"/"False" in any case, or a number (non-zero: true); else nullopt.
std::optional<bool> TextoParaBooleano(const QString& Texto);
// A decimal integer; else nullopt.
std::optional<int> TextoParaInteiro(const QString& Texto);
// A number in the program's regional format (decimal comma, no thousands
// separator), as the settings form's currency edit writes it; else nullopt.
std::optional<double> TextoParaReal(const QString& Texto);

struct TConfigString : TConfigChave {
    QString Ler(bd::Conexao& c, int AEmpresa = 0) const;
    void Gravar(bd::Conexao& c, const QString& AValor, int AEmpresa = 0) const;
};

struct TConfigInteger : TConfigChave {
    // 0 when there is no row or the text is not an integer.
    int Ler(bd::Conexao& c, int AEmpresa = 0) const;
    void Gravar(bd::Conexao& c, int AValor, int AEmpresa = 0) const;
};

struct TConfigBool : TConfigChave {
    // False when there is no row or the text reads as neither.
    bool Ler(bd::Conexao& c, int AEmpresa = 0) const;
    void Gravar(bd::Conexao& c, bool AValor, int AEmpresa = 0) const;
};

// A secret kept in a config row (a client secret): stored sealed with the
// installation's key through the persistence framework's hooks
// (orm/cifrador.h), the key's name bound into the sealed value. A value an
// older program wrote in the clear reads as it is. Reading or writing on a
// workstation without the key throws seguranca::ErroSegredo.
struct TConfigSegredo : TConfigChave {
    QString Ler(bd::Conexao& c, int AEmpresa = 0) const;
    void Gravar(bd::Conexao& c, const QString& AValor, int AEmpresa = 0) const;
    // The name sealed into the value: "config:<chave>/<nome>[/<identificador>]".
    QString NomeSegredo() const;
};

// Read only: the settings form's currency edit writes it.
struct TConfigFloat : TConfigChave {
    // 0 when there is no row or the text is not a number.
    double Ler(bd::Conexao& c, int AEmpresa = 0) const;
};

// The keys the program's features use.
namespace ChavesConfig {
// Bill closing may take a surcharge above the total.
inline const TConfigBool PermitirAcrescimoSuperior{{QStringLiteral("restaurante"),
                                                    QStringLiteral("fechamento"),
                                                    QStringLiteral("permitir_acrescimo_superior")}};
// Highest discount value allowed at payment.
inline const TConfigFloat ValorMaximoDesconto{
    {QStringLiteral("restaurante"), QStringLiteral("valor_maximo_desconto"), QString()}};
// iFood's default OAuth client secret (a store's own blank one means this).
inline const TConfigSegredo IfoodClientSecret{
    {QStringLiteral("integracao"), QStringLiteral("ifood_client_secret"), QString()}};
// AnotaAI integration: switched on, access token, automatic acceptance and the
// payment-form codes of cash, Pix and online payments. The token stays a
// plain setting: the orders of this integration are fetched from the
// platform by a program outside this system, which reads it as it is.
inline const TConfigBool AnotaAiAtivo{
    {QStringLiteral("anotaai"), QStringLiteral("ativo"), QString()}};
inline const TConfigString AnotaAiToken{
    {QStringLiteral("anotaai"), QStringLiteral("token"), QString()}};
inline const TConfigBool AnotaAiAceiteAutomatico{
    {QStringLiteral("anotaai"), QStringLiteral("aceiteautomatico"), QString()}};
inline const TConfigInteger AnotaAiPagamentoDinheiro{
    {QStringLiteral("anotaai"), QStringLiteral("pagamento"), QStringLiteral("dinheiro")}};
inline const TConfigInteger AnotaAiPagamentoPix{
    {QStringLiteral("anotaai"), QStringLiteral("pagamento"), QStringLiteral("pix")}};
inline const TConfigInteger AnotaAiPagamentoOnline{
    {QStringLiteral("anotaai"), QStringLiteral("pagamento"), QStringLiteral("online")}};
} // namespace ChavesConfig

} // namespace mesalto::domain
