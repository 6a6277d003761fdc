#pragma once
// Integration stores: one account of the restaurant on one marketplace, its
// controller, and the store list a platform token reaches (lojas_json).
//
// The credentials and tokens are secrets: they are left out of the store's
// JSON, and MascararSegredos turns their values into "***" in any platform
// text before it reaches a result, a log row, the error log or a column.
// They are also sealed at rest with the installation's key; a value still
// in the clear (the marketplace importer may write one) is read as it is and
// sealed at the next start.

#include "orm/dao.h"
#include "orm/entidade.h"
#include "orm/nullable.h"
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <vector>

namespace mesalto::integracao {

#define TINTEGRACAODELIVERYLOJA_PROPRIEDADES(P)                                                                          \
    P(int, CodIntegracaoDeliveryLoja, Campo("codintegracaodeliveryloja", "", "idl"), PKPg, AutoIncPG)                    \
    P(QString, Plataforma, Campo("plataforma", "", "idl"), FormatField(30, 0))                                           \
    P(QString, Descricao, Campo("descricao", "", "idl"), FormatField(100, 0))                                            \
    P(QString, CodigoExternoLoja, Campo("codigo_externo_loja", "", "idl"), FormatField(120, 0))                          \
    P(QString, LojasJson, Campo("lojas_json", "", "idl"))                                                                \
    P(bool, Ativo, Campo("ativo", "", "idl"))                                                                            \
    P(QString, UrlBase, Campo("url_base", "", "idl"), FormatField(250, 0))                                               \
    P(QString, ClientId, Campo("client_id", "", "idl"), FormatField(200, 0))                                             \
    P(QString, ClientSecret, Campo("client_secret", "", "idl"), Secreto, Cifrado)                                        \
    P(QString, ApiKey, Campo("api_key", "", "idl"), FormatField(4000, 0), Secreto, Cifrado)                              \
    P(QString, AccessToken, Campo("access_token", "", "idl"), Secreto, Cifrado)                                          \
    P(QString, RefreshToken, Campo("refresh_token", "", "idl"), Secreto, Cifrado)                                        \
    P(QString, UserCode, Campo("user_code", "", "idl"), FormatField(120, 0))                                             \
    P(QString, AuthorizationCode, Campo("authorization_code", "", "idl"), Secreto, Cifrado)                              \
    P(QString, AuthorizationCodeVerifier, Campo("authorization_code_verifier", "", "idl"), Secreto, Cifrado)             \
    P(orm::NDateTime, TokenExpiraEm, Campo("token_expira_em", "", "idl"))                                                \
    P(int, IntervaloPolling, Campo("intervalo_polling", "", "idl"))                                                      \
    P(bool, AceitarAutomatico, Campo("aceitar_automatico", "", "idl"))                                                   \
    P(bool, ImportarAutomatico, Campo("importar_automatico", "", "idl"))                                                 \
    P(bool, ValidarCodProduto, Campo("validar_codproduto", "", "idl"))                                                   \
    P(bool, CatalogoIntegrado, Campo("catalogo_integrado", "", "idl"))                                                   \
    P(QString, PrecoEnvio, Campo("preco_envio", "", "idl"), FormatField(10, 0))                                          \
    P(bool, PrecoZeradoUsaVenda, Campo("preco_zerado_usa_venda", "", "idl"))                                             \
    P(bool, EnviarProdutosAutomatico, Campo("enviar_produtos_automatico", "", "idl"))                                    \
    P(int, IntervaloEnvioProdutos, Campo("intervalo_envio_produtos", "", "idl"))                                         \
    P(orm::NDateTime, UltimoEnvioProdutosEm, Campo("ultimo_envio_produtos_em", "", "idl"))                               \
    P(orm::NDateTime, UltimoPollingEm, Campo("ultimo_polling_em", "", "idl"))                                            \
    P(orm::NDateTime, ProximoPollingEm, Campo("proximo_polling_em", "", "idl"))                                          \
    P(QString, UltimoStatusApi, Campo("ultimo_status_api", "", "idl"), FormatField(30, 0))                               \
    P(QString, UltimaMensagem, Campo("ultima_mensagem", "", "idl"))                                                      \
    P(QString, StatusLoja, Campo("status_loja", "", "idl"), FormatField(30, 0))                                          \
    P(QString, StatusLojaMsg, Campo("status_loja_msg", "", "idl"), FormatField(250, 0))                                  \
    P(orm::NDateTime, StatusLojaEm, Campo("status_loja_em", "", "idl"))                                                  \
    P(QDateTime, CreatedAt, Campo("created_at", "", "idl"))                                                              \
    P(orm::NDateTime, UpdatedAt, Campo("updated_at", "", "idl"))

// One account on one marketplace. A new store is active, polls every 30 s,
// validates product codes, sends the sale price ("VENDA") and replaces a zero
// price by it; CreatedAt is now.
class TIntegracaoDeliveryLoja : public orm::TqvEntidade {
    QV_ENTIDADE(TIntegracaoDeliveryLoja, TINTEGRACAODELIVERYLOJA_PROPRIEDADES,
                Tabela("integracaodeliveryloja", "", "idl"))

public:
    TIntegracaoDeliveryLoja();
    // The platform code trimmed and upper-cased ("IFOOD", "ANOTAAI", "ZAPETA").
    QString PlataformaNormalizada() const;
};

using TListaLojas = orm::ListaEntidades<TIntegracaoDeliveryLoja>;

// Every UPDATE changes only the columns named, in one statement keyed by the
// store; "now" is the program clock. Database errors reach the caller.
class TController_IntegracaoDeliveryLoja {
public:
    explicit TController_IntegracaoDeliveryLoja(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryLoja>> GetDao();

    // A copy of the row, or a new store with the defaults and key 0.
    std::unique_ptr<TIntegracaoDeliveryLoja> Get(int cod);
    // Active stores by platform.
    TListaLojas ListarAtivas();
    // Stamps UpdatedAt and inserts or updates.
    void Salvar(TIntegracaoDeliveryLoja& loja);
    // Next pass after the interval (30 s when 0 or less).
    void AtualizaPolling(int cod, const QString& status, const QString& mensagem, int intervaloSeg);
    void AtualizarStatusApi(int cod, const QString& status, const QString& mensagem);
    void AtualizarImportarAutomatico(int cod, bool importar, bool aceitar);
    // New authorisation: both tokens are emptied.
    void AtualizarAutorizacao(int cod, const QString& userCode, const QString& verificador,
                              const QString& codigoAutorizacao);
    void AtualizarToken(int cod, const QString& accessToken, const QString& refreshToken,
                        const orm::NDateTime& expiraEm);
    void AtualizarMerchant(int cod, const QString& idLoja, const QString& nome);
    // State cut to 30 characters, reason to 250.
    void AtualizarStatusLoja(int cod, const QString& estado, const QString& motivo);
    void LimparStatusLojas();
    void AtualizarLojas(int cod, const QString& lojasJson, const QString& idLoja);
    void AtualizarEnvioProdutos(int cod);

private:
    bd::Conexao& m_c;
};

// One platform store of a token's store list.
struct TLojaIntegracao {
    QString Id, Nome, Razao;
    bool Selecionada = false;
    // Nome, else Razao, else Id (trimmed).
    QString Descricao() const;
};

// Entries of a JSON array; anything else gives an empty list. Entries that
// are not objects or have a blank id are dropped.
std::vector<TLojaIntegracao> ParseLojasIntegracao(const QString& json);
int ContarLojasSelecionadas(const std::vector<TLojaIntegracao>& lojas);
// Without a selection every store passes; else only a selected id (trimmed,
// ignoring case); a blank id never passes a selection.
bool LojaSelecionada(const QString& json, const QString& idLoja);

// The store's secret values present (client secret, API key, tokens,
// authorisation code and verifier) plus `extras`, each as written and as
// URL-encoded.
QStringList SegredosDaLoja(const TIntegracaoDeliveryLoja* loja, const QStringList& extras = {});
// `texto` with every secret value replaced by "***".
QString MascararSegredos(const QString& texto, const QStringList& segredos);
QString MascararSegredos(const QString& texto, const TIntegracaoDeliveryLoja* loja);

} // namespace mesalto::integracao
