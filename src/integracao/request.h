#pragma once
// The request wrapper of the marketplace adapters, on the one HTTP client of
// the platform layer: synchronous, TLS 1.2+ with verification always on,
// time-outs, no event loop. An HTTP status is data (TRetorno); a transport
// failure (no connection, time-out, TLS refused) throws
// ErroTransporteIntegracao with its Portuguese sentence.
//
// Back-off: a 429 (or a 503 with "Retry-After") makes every call to that
// platform address wait the time asked (2 s, then 4 s, when it names none).
// Off the GUI thread the call waits it out and tries again (twice at most,
// never more than a minute per wait); on the GUI thread nothing sleeps: the
// call comes back at once as a 429 with EsperaSeg, without traffic while the
// wait lasts.
//
//   auto r = CriarRequestLoja(&loja, "/order/v1.0/orders/" + SegmentoCaminho(id), 15000);
//   r->GetRequestBase().TokenBearer(token);
//   TRetorno ret = r->Post();

#include "integracao/tipos.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoDeliveryLoja;

struct TRetorno {
    int StatusCode = 0;
    QString Mensagem; // the body as text
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    // Seconds the platform asked to wait before the next call (429, or 503
    // with "Retry-After"); -1 when it asked nothing.
    int EsperaSeg = -1;
    // What the call sent (header, field and query values: tokens, secrets),
    // masked wherever the answer goes to the error log.
    QStringList Enviados;
};

// Settings of every integration exchange (process-wide).
// CA bundle that verifies the platforms; empty: the system store.
QString CaBundleIntegracao();
void DefinirCaBundleIntegracao(const QString& arquivo);
// Time-out of the adapters' calls (15000 ms; tests shorten it).
int TempoLimiteIntegracaoMs();
void DefinirTempoLimiteIntegracaoMs(int ms);
// How the adapters wait between retries (a real sleep; tests record instead).
// Never called on the GUI thread.
void EsperarIntegracao(int ms);
void DefinirEsperaIntegracao(std::function<void(int ms)> espera);
// Address of the product family's cloud API (https, ending in "/").
QString EnderecoApiNuvem();
void DefinirEnderecoApiNuvem(const QString& url);
// Reads the settings kept in `config` (key "integracao": "ca_bundle",
// "url_api_nuvem", "url_cardapio_anotaai"); absent rows leave the current values.
void CarregarConfiguracaoIntegracao(bd::Conexao& c);

// Forgets every back-off (tests).
void EsquecerEsperasIntegracao();

// Trimmed, every trailing "/" removed.
QString NormalizarUrlBase(const QString& url);

// The underlying request: everything an adapter may set.
class TRequestBase {
public:
    void SetBaseUrl(const QString& url) { m_base = url; }
    void SetResource(const QString& path) { m_recurso = path; }
    void SetContentType(const QByteArray& t) { m_tipo = t; }
    void SetAccept(const QByteArray& t) { m_accept = t; }
    void SetAcceptEncoding(const QByteArray& t) { m_acceptEncoding = t; }
    void SetTimeout(int ms) { m_tempoMs = ms; }
    // "Authorization: Bearer <token>".
    TRequestBase& TokenBearer(const QString& token);
    // Sent as given; nothing when the name or the value is blank.
    TRequestBase& AddHeader(const QString& nome, const QString& valor);
    // A form field of POST/PUT/PATCH, a query parameter of GET (blank values too).
    TRequestBase& AddField(const QString& nome, const QString& valor);
    // Nothing when the name or the value is blank.
    TRequestBase& AddQuery(const QString& nome, const QString& valor);
    // Nothing when the text is blank.
    TRequestBase& AddBody(const QString& corpo, const QByteArray& tipo = "application/json");

    QString Url() const;
    TRetorno Executar(const QByteArray& metodo);
    TRetorno Patch() { return Executar("PATCH"); }

    bool DecodeGzip = false;

private:
    QString m_base, m_recurso;
    QByteArray m_tipo = "application/json", m_accept, m_acceptEncoding, m_tipoCorpo;
    int m_tempoMs = 15000;
    QList<QPair<QByteArray, QByteArray>> m_cabecalhos;
    QList<QPair<QString, QString>> m_query, m_campos;
    QByteArray m_corpo;
};

class iqvRequest {
public:
    virtual ~iqvRequest() = default;
    // A request to the cloud API: the issuer's CNPJ/CPF in "cnpj_emitente".
    virtual iqvRequest& ConfigClApi(bd::Conexao& c, const QString& EndPoint, int aTimeOut) = 0;
    virtual TRetorno Get() = 0;
    virtual TRetorno Post() = 0;
    virtual TRetorno Put() = 0;
    virtual iqvRequest& AddDados(const QString& aDados) = 0;
    virtual iqvRequest& AddField(const QString& AFieldName, const QString& AValue) = 0;
    virtual iqvRequest& AddQuery(const QString& aQueryName, const QString& AValue) = 0;
    virtual iqvRequest& AddBody(const QString& aDados) = 0;
    virtual TRequestBase& GetRequestBase() = 0;
};

class TqvRequest final : public iqvRequest {
public:
    explicit TqvRequest(bool aDecodeGzip = false) { m_req.DecodeGzip = aDecodeGzip; }
    iqvRequest& ConfigClApi(bd::Conexao& c, const QString& EndPoint, int aTimeOut) override;
    TRetorno Get() override { return m_req.Executar("GET"); }
    TRetorno Post() override { return m_req.Executar("POST"); }
    TRetorno Put() override { return m_req.Executar("PUT"); }
    iqvRequest& AddDados(const QString& aDados) override { return AddField(QStringLiteral("dados"), aDados); }
    iqvRequest& AddField(const QString& n, const QString& v) override { return (m_req.AddField(n, v), *this); }
    iqvRequest& AddQuery(const QString& n, const QString& v) override { return (m_req.AddQuery(n, v), *this); }
    iqvRequest& AddBody(const QString& d) override { return (m_req.AddBody(d), *this); }
    TRequestBase& GetRequestBase() override { return m_req; }

private:
    TRequestBase m_req;
};

// Builders for a store or a base address. Refused before any traffic:
// no store ("Loja da integracao nao configurada."), a blank address ("URL
// base da integracao nao configurada.") and an address that is not https
// ("URL base da integracao precisa usar https.").
std::shared_ptr<iqvRequest> CriarRequestLoja(const TIntegracaoDeliveryLoja* loja, const QString& recurso, int tempoMs);
std::shared_ptr<iqvRequest> CriarRequestLojaForm(const TIntegracaoDeliveryLoja* loja, const QString& recurso,
                                                 int tempoMs);
std::shared_ptr<iqvRequest> CriarRequestUrl(const QString& urlBase, const QString& recurso, int tempoMs);

} // namespace mesalto::integracao
