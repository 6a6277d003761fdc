/*
 * Builds the HTTP requests of the integrations and runs them through one blocking loop, Executar.
 * The builders check the base address and fill a TRequestBase; the adapter then adds headers,
 * fields, query or body, and Executar sends them, returning the status as data or throwing on a
 * transport failure. Settings and the back-off table sit in one process-wide Config behind a
 * mutex, so requests on different threads share the waits a platform asked for.
 */
#include "integracao/request.h"

#include "domain/controllers/cliente.h"
#include "integracao/falha_plataforma.h"
#include "domain/controllers/config_chave.h"
#include "integracao/anotaai_cardapio.h"
#include "integracao/loja.h"
#include "orm/funcoes_sql.h"
#include "plataforma/http/http.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <chrono>
#include <QUrl>
#include <QUrlQuery>

namespace mesalto::integracao {

namespace {

// One mutex guards all members; the functions below lock it for a single access and hand out
// copies. The steady clock keeps a change of the system time from stretching or cancelling a wait.
struct Config {
    QMutex mutex;
    QString caBundle;
    QString apiNuvem;
    int tempoMs = 15000;
    std::function<void(int)> espera;
    // Per platform address: no call before this moment.
    QHash<QString, std::chrono::steady_clock::time_point> naoAntesDe;
};

using Relogio = std::chrono::steady_clock;

// A wait longer than this is not waited out: the call reports it.
constexpr int EsperaMaximaMs = 60000;
// Counts repeats, not sends: a call that keeps being refused goes out three times (tentativa 0, 1
// and 2) before its last answer is returned.
constexpr int TentativasAposEspera = 2;

Config& config() {
    static Config c;
    return c;
}

QByteArray codificar(const QString& s) {
    return QUrl::toPercentEncoding(s);
}

// Sleeping on the GUI thread would freeze the screens.
bool podeEsperar() {
    // The class is tested by name, so no Qt GUI header is needed. A console program, or one
    // without an application object, may sleep on any thread.
    const QCoreApplication* app = QCoreApplication::instance();
    return !(app && app->inherits("QGuiApplication") && QThread::currentThread() == app->thread());
}

// Path and letter case are dropped and a missing port counts as 443, so stores on the same host
// share one wait, and a refusal on one endpoint holds back the others.
QString chaveEspera(const QString& base) {
    const QUrl u(base);
    return u.scheme().toLower() + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':') +
           QString::number(u.port(443));
}

int esperaRestanteMs(const QString& chave) {
    QMutexLocker l(&config().mutex);
    const auto it = config().naoAntesDe.constFind(chave);
    if (it == config().naoAntesDe.constEnd())
        return 0;
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(*it - Relogio::now()).count();
    return resta > 0 ? int(resta) : 0;
}

void definirEspera(const QString& chave, int ms) {
    QMutexLocker l(&config().mutex);
    if (ms > 0)
        config().naoAntesDe.insert(chave, Relogio::now() + std::chrono::milliseconds(ms));
    else
        config().naoAntesDe.remove(chave);
}

} // namespace

QString CaBundleIntegracao() {
    QMutexLocker l(&config().mutex);
    return config().caBundle;
}

void DefinirCaBundleIntegracao(const QString& arquivo) {
    QMutexLocker l(&config().mutex);
    config().caBundle = arquivo;
}

int TempoLimiteIntegracaoMs() {
    QMutexLocker l(&config().mutex);
    return config().tempoMs;
}

void DefinirTempoLimiteIntegracaoMs(int ms) {
    QMutexLocker l(&config().mutex);
    config().tempoMs = ms > 0 ? ms : 15000;
}

void EsperarIntegracao(int ms) {
    std::function<void(int)> f;
    {
        // Copied under the lock, called after its release: QMutex is not recursive, so a hook
        // reading a setting would deadlock, and a long sleep would block other threads that need
        // the configuration.
        QMutexLocker l(&config().mutex);
        f = config().espera;
    }
    if (f)
        f(ms);
    else if (ms > 0)
        QThread::msleep(ulong(ms));
}

void EsquecerEsperasIntegracao() {
    QMutexLocker l(&config().mutex);
    config().naoAntesDe.clear();
}

void DefinirEsperaIntegracao(std::function<void(int)> espera) {
    QMutexLocker l(&config().mutex);
    config().espera = std::move(espera);
}

QString EnderecoApiNuvem() {
    QMutexLocker l(&config().mutex);
    return config().apiNuvem;
}

void DefinirEnderecoApiNuvem(const QString& url) {
    QMutexLocker l(&config().mutex);
    config().apiNuvem = url;
}

void CarregarConfiguracaoIntegracao(bd::Conexao& c) {
    const domain::TConfigString ca{{QStringLiteral("integracao"), QStringLiteral("ca_bundle"), QString()}};
    const domain::TConfigString nuvem{{QStringLiteral("integracao"), QStringLiteral("url_api_nuvem"), QString()}};
    const QString vCa = ca.Ler(c).trimmed();
    const QString vNuvem = nuvem.Ler(c).trimmed();
    if (!vCa.isEmpty())
        DefinirCaBundleIntegracao(vCa);
    if (!vNuvem.isEmpty())
        DefinirEnderecoApiNuvem(vNuvem);
    CarregarEnderecoCardapioAnotaAI(c);
}

QString NormalizarUrlBase(const QString& url) {
    QString u = url.trimmed();
    while (u.endsWith(QLatin1Char('/')))
        u.chop(1);
    return u;
}

TRequestBase& TRequestBase::TokenBearer(const QString& token) {
    m_cabecalhos.append({QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()});
    return *this;
}

TRequestBase& TRequestBase::AddHeader(const QString& nome, const QString& valor) {
    if (nome.trimmed().isEmpty() || valor.trimmed().isEmpty())
        return *this;
    // A line break would start another header: the value stays on one line.
    QString v = valor;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_cabecalhos.append({nome.trimmed().toUtf8(), v.toUtf8()});
    return *this;
}

TRequestBase& TRequestBase::AddField(const QString& nome, const QString& valor) {
    m_campos.append({nome, valor});
    return *this;
}

TRequestBase& TRequestBase::AddQuery(const QString& nome, const QString& valor) {
    if (!nome.trimmed().isEmpty() && !valor.trimmed().isEmpty())
        m_query.append({nome, valor});
    return *this;
}

TRequestBase& TRequestBase::AddBody(const QString& corpo, const QByteArray& tipo) {
    if (corpo.trimmed().isEmpty())
        return *this;
    m_corpo = corpo.toUtf8();
    m_tipoCorpo = tipo;
    return *this;
}

// Base and resource are joined as they stand, so one of them must bring the slash and the caller
// encodes path segments. A query already in the resource is continued: "/x?a=1" with b = 2 gives
// "/x?a=1&b=2".
QString TRequestBase::Url() const {
    QString u = m_base + m_recurso;
    QByteArray q;
    for (const auto& [n, v] : m_query)
        q += (q.isEmpty() ? "" : "&") + codificar(n) + "=" + codificar(v);
    if (!q.isEmpty())
        u += (u.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + QString::fromLatin1(q);
    return u;
}

TRetorno TRequestBase::Executar(const QByteArray& metodo) {
    http::Requisicao r;
    r.metodo = metodo;
    r.caBundle = CaBundleIntegracao();
    r.tempoConexaoMs = m_tempoMs;
    r.tempoTotalMs = m_tempoMs;
    QByteArray campos;
    for (const auto& [n, v] : m_campos)
        campos += (campos.isEmpty() ? "" : "&") + codificar(n) + "=" + codificar(v);
    QString url = Url();
    QByteArray tipo = m_tipo;
    // GET carries the fields in the address and ignores a body. With other methods a body wins,
    // the fields are then not sent, and its own type replaces m_tipo; fields alone go as a form
    // whatever m_tipo says.
    if (metodo == "GET") {
        if (!campos.isEmpty())
            url += (url.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) +
                   QString::fromLatin1(campos);
    } else if (!m_corpo.isEmpty()) {
        r.corpo = m_corpo;
        tipo = m_tipoCorpo;
    } else if (!campos.isEmpty()) {
        r.corpo = campos;
        tipo = "application/x-www-form-urlencoded";
    }
    r.url = url;
    if (!tipo.isEmpty())
        r.cabecalhos.append({QByteArrayLiteral("Content-Type"), tipo});
    if (!m_accept.isEmpty())
        r.cabecalhos.append({QByteArrayLiteral("Accept"), m_accept});
    if (!m_acceptEncoding.isEmpty())
        r.cabecalhos.append({QByteArrayLiteral("Accept-Encoding"), m_acceptEncoding});
    r.cabecalhos.append(m_cabecalhos);
    QStringList enviados;
    // Split at spaces so that the token after "Bearer" is listed by itself and can be masked
    // without its prefix. Parts under 6 characters stay out: masking values such as "0" or "nao"
    // would garble ordinary text.
    for (const auto& [n, v] : m_cabecalhos)
        for (const QByteArray& parte : v.split(' '))
            if (parte.size() >= 6)
                enviados << QString::fromUtf8(parte);
    for (const auto& lista : {m_campos, m_query})
        for (const auto& [n, v] : lista)
            if (v.size() >= 6)
                enviados << v;

    const QString chave = chaveEspera(m_base);
    bool esperou = false;
    for (int tentativa = 0;; ++tentativa) {
        // A wait left by an earlier call is served before the first send. After a wait inside this
        // loop the check is skipped; otherwise a replaced wait function that returns at once would
        // find time remaining and wait twice.
        if (const int resta = esperou ? 0 : esperaRestanteMs(chave); resta > 0) {
            if (!podeEsperar() || resta > EsperaMaximaMs) {
                TRetorno ret;
                // A 429 made here lets callers handle it like one from the platform. The division
                // rounds up: 1500 ms gives 2 s and 1 ms gives 1 s, so a running wait is not
                // reported as 0.
                ret.StatusCode = 429;
                ret.EsperaSeg = (resta + 999) / 1000;
                ret.Enviados = enviados;
                return ret;
            }
            EsperarIntegracao(resta);
            definirEspera(chave, 0);
        }
        const http::Resposta resp = http::executar(r);
        if (!resp.transportou())
            throw ErroTransporteIntegracao(MensagemFalhaTransporte(resp.falha, m_tempoMs), resp.conectou);
        TRetorno ret;
        ret.StatusCode = resp.status;
        ret.Mensagem = QString::fromUtf8(resp.corpo);
        ret.Cabecalhos = resp.cabecalhos;
        ret.Enviados = enviados;
        if (DecodeGzip)
            ret.Mensagem = orm::DescompactarTexto(ret.Mensagem);
        const int pedida = RetryAfterSegundos(resp.cabecalhos);
        // A 503 counts as a refusal only when it names a wait; without one it is returned like
        // other statuses, and the stored wait for this address is dropped.
        if (resp.status != 429 && !(resp.status == 503 && pedida >= 0)) {
            definirEspera(chave, 0);
            return ret;
        }
        // A refused call was not carried out, so sending it again is safe.
        const int ms = pedida >= 0 ? pedida * 1000 : 2000 << qMin(tentativa, 4);
        // When the platform names no time, ms is 2000, 4000 and 8000 for tentativa 0, 1 and 2. The
        // last is not slept here: it is reported in EsperaSeg and left in the table for the next
        // call.
        ret.EsperaSeg = (ms + 999) / 1000;
        // Stored before the decision to return, so other threads and later calls see the wait even
        // when this call does not sleep.
        definirEspera(chave, ms);
        if (!podeEsperar() || ms > EsperaMaximaMs || tentativa >= TentativasAposEspera)
            return ret;
        EsperarIntegracao(ms);
        esperou = true;
    }
}

// The address is trimmed but, unlike in criar, keeps its closing slash, so EndPoint must fit it.
// Call this once per request: the headers are appended, and a second call would add them again. An
// unset address throws.
iqvRequest& TqvRequest::ConfigClApi(bd::Conexao& c, const QString& EndPoint, int aTimeOut) {
    const QString cnpj = domain::TController_Emitente(c).CnpjCpf();
    const QString base = EnderecoApiNuvem().trimmed();
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ErroIntegracao(QStringLiteral("URL base da integracao precisa usar https."));
    m_req.SetBaseUrl(base);
    m_req.SetContentType("application/x-www-form-urlencoded");
    m_req.SetAccept("application/json");
    m_req.SetAcceptEncoding("UTF-8");
    m_req.AddHeader(QStringLiteral("cnpj_emitente"), cnpj);
    m_req.AddHeader(QStringLiteral("dados_emitente"), QStringLiteral("0"));
    m_req.AddHeader(QStringLiteral("testar_imei"), QStringLiteral("nao"));
    m_req.SetResource(EndPoint);
    m_req.SetTimeout(aTimeOut);
    return *this;
}

namespace {

std::shared_ptr<iqvRequest> criar(const QString& urlBase, const QString& recurso, int tempoMs, const QByteArray& tipo) {
    if (urlBase.trimmed().isEmpty())
        throw ErroIntegracao(QStringLiteral("URL base da integracao nao configurada."));
    const QString base = NormalizarUrlBase(urlBase);
    if (!QUrl(base).scheme().isEmpty() && QUrl(base).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        !QUrl(base).host().isEmpty()) {
        auto r = std::make_shared<TqvRequest>(false);
        TRequestBase& b = r->GetRequestBase();
        b.SetBaseUrl(base);
        b.SetContentType(tipo);
        b.SetAccept("application/json");
        b.SetAcceptEncoding("UTF-8");
        b.SetResource(recurso);
        b.SetTimeout(tempoMs);
        return r;
    }
    throw ErroIntegracao(QStringLiteral("URL base da integracao precisa usar https."));
}

} // namespace

std::shared_ptr<iqvRequest> CriarRequestLoja(const TIntegracaoDeliveryLoja* loja, const QString& recurso, int tempoMs) {
    if (!loja)
        throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
    return criar(loja->UrlBase, recurso, tempoMs, "application/json");
}

std::shared_ptr<iqvRequest> CriarRequestLojaForm(const TIntegracaoDeliveryLoja* loja, const QString& recurso,
                                                 int tempoMs) {
    if (!loja)
        throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
    return criar(loja->UrlBase, recurso, tempoMs, "application/x-www-form-urlencoded");
}

std::shared_ptr<iqvRequest> CriarRequestUrl(const QString& urlBase, const QString& recurso, int tempoMs) {
    return criar(urlBase, recurso, tempoMs, "application/json");
}

} // namespace mesalto::integracao
