/*
 * Links the one integracao row to iFood: activation and token renewal, event polling, order
 * commands, store status and the store choice. Tokens live in the database and not in the object,
 * so calls re-read them through LerIntegracao, and AtualizaToken has to run before that read to
 * hand over a renewed one. Polling stores one polling row per order with its detail, then
 * acknowledges the events. The timers run their passes on a worker thread with its own connection
 * and its own TCIfood, and the result returns to the timers' object through a queued call. The
 * list m_lojas, loaded from ifood_loja, decides which stores are polled and whose events are kept.
 */
#include "integracao/cifood.h"

#include "domain/controllers/config_chave.h"
#include "integracao/falha_plataforma.h"
#include "integracao/ifood_auth.h"
#include "integracao/ipedido.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "orm/valores.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/relogio.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/obter_campo.h"

#include <QDesktopServices>
#include <atomic>
#include <thread>

namespace mesalto::integracao {

namespace {

const domain::TConfigString ChaveUrlV1{{QStringLiteral("integracao"), QStringLiteral("ifood_v1_url"), QString()}};
// Shared by the polling loop and MerchantsHeader, so both keep to the same number of stores per
// header.
constexpr int BlocoLojas = 100;
const QString Modulo = QStringLiteral("CIfood");
const QString ErroAtivar = QStringLiteral("Erro ao Ativar API");
const QString ErroLojas = QStringLiteral("Erro ao obter as lojas do Ifood");

QString ClientId(bd::Conexao& c) { return ClientIdIfood(c, TIntegracaoDeliveryLoja()); }

// Bound to the integration's row (codintegracao).
QString abrir(const QVariant& armazenado, const char* coluna, int cod) {
    return orm::AbrirSegredoDaColuna(armazenado.toString(), QString::fromLatin1(coluna), QString::number(cod));
}
// Column and row code must be the ones abrir gets later, so the row's code has to be known before
// anything is sealed.
QString selar(const QString& texto, const char* coluna, int cod) {
    return orm::SelarSegredoDaColuna(texto, QString::fromLatin1(coluna), QString::number(cod));
}

} // namespace

QString UrlBaseIfoodV1(bd::Conexao& c) { return ChaveUrlV1.Ler(c).trimmed(); }
void GravarUrlBaseIfoodV1(bd::Conexao& c, const QString& url) { ChaveUrlV1.Gravar(c, url); }

TDMIfood::TDMIfood(QObject* parent) : QObject(parent) {
    // Both intervals are in milliseconds, so 30 seconds. Polling is stopped at each tick and armed
    // again after its pass, while StatusLoja repeats by itself.
    Polling.setInterval(30000);
    StatusLoja.setInterval(30000);
}

// A snapshot of the integracao row with the secrets opened. Cod stays 0 when the table has no row,
// and Expira stays invalid when the column is null, which AtualizaToken takes as due for renewal.
struct TCIfood::Integracao {
    int Cod = 0;
    QString UserCode, Verifier, AuthCode, Access, Refresh, MerchantId;
    QDateTime Expira;
};

// The worker of the timers' passes. Its connection is touched only by the
// pass that runs (one at a time), and freed after the last one ended.
struct TCIfood::Trabalho {
    std::thread t;
    // True from the start of a pass until its result has been handled by the timers' object, which
    // is later than the end of the thread function.
    std::atomic<bool> rodando{false};
    // Opened by the first pass and kept for the later ones; if opening throws it stays null and
    // the next pass tries again.
    std::unique_ptr<bd::Conexao> conexao;
    ~Trabalho() {
        // Destroying a std::thread that is still joinable ends the program. The join runs before
        // the members are freed, so the pass keeps its connection to the end.
        if (t.joinable())
            t.join();
    }
};

TCIfood::TCIfood(bd::Conexao& c) : m_c(c), m_trabalho(std::make_unique<Trabalho>()) {
    // GetUserCode reaches the user only through these two functions; a false return from
    // PedirCodigo means that the prompt was cancelled.
    PedirCodigo = [](QString& codigo) {
        return shell::ObterCampo(QStringLiteral("Ativação Ifood"), QStringLiteral("Informe o código de autorização gerado"),
                                 codigo, 200, 0, shell::TCOperacaoCampo::tcString);
    };
    AbrirEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
}

TCIfood::~TCIfood() {
    // the pass posts its result to the timers' object: it ends first
    m_trabalho.reset();
}

bool TCIfood::ExecutaPollingEmSegundoPlano() { return EmSegundoPlano(true); }
bool TCIfood::GetStatusLojaEmSegundoPlano() { return EmSegundoPlano(false); }

// Waits for the thread only. The running mark is cleared by the queued call, so a new pass is
// still refused until the event loop has delivered it.
void TCIfood::AguardarSegundoPlano() {
    if (m_trabalho->t.joinable())
        m_trabalho->t.join();
}

// False means that no pass was started, either because one is still out or because CriaDM has not
// run yet; it says nothing about a pass's outcome. Polling and status share the one worker, so
// they never overlap.
bool TCIfood::EmSegundoPlano(bool polling) {
    Trabalho* tr = m_trabalho.get();
    if (tr->rodando || !m_dm)
        return false;
    // The previous thread has already posted its result, so this join is short; it is needed
    // because assigning over a joinable thread ends the program.
    if (tr->t.joinable())
        tr->t.join();
    tr->rodando = true;
    // Parameters and store list are copied here, on the calling thread, so that the worker never
    // reads this object while it is being changed.
    const bd::ParametrosConexao parametros = m_c.parametros();
    const QStringList lojas = m_lojas;
    TDMIfood* dm = m_dm.get();
    tr->t = std::thread([tr, dm, parametros, lojas, polling] {
        bool recusado = false;
        try {
            if (!tr->conexao)
                tr->conexao = std::make_unique<bd::Conexao>(parametros);
            // This instance has no timers' object, so a GetToken running in it cannot stop the
            // timers; the refusal travels back in m_tokenRecusado instead.
            TCIfood w(*tr->conexao);
            w.m_lojas = lojas;
            if (polling)
                w.ExecutaPolling();
            else
                w.GetStatusLoja();
            recusado = w.m_tokenRecusado;
        } catch (const std::exception& e) {
            // the database away: the next pass tries again
            try {
                shell::GravarLogErro(Modulo, {}, polling ? QStringLiteral("ExecutaPolling") : QStringLiteral("GetStatusLoja"),
                                     QString::fromUtf8(e.what()));
            } catch (...) {
            }
        } catch (...) {
        }
        // QTimer may be started and stopped only from its own thread, so the outcome is queued to
        // the thread of dm. Clearing the mark there also keeps the next pass from starting before
        // this result is handled.
        QMetaObject::invokeMethod(
            dm,
            [tr, dm, polling, recusado] {
                tr->rodando = false;
                // A refused token stops polling for good until AtivaPolling runs again. Otherwise
                // only a polling pass arms the timer, and not if polling was switched off while
                // the pass was out.
                if (recusado) {
                    dm->Polling.stop();
                    dm->PollingAtivo = false;
                } else if (polling && dm->PollingAtivo) {
                    dm->Polling.start();
                }
            },
            Qt::QueuedConnection);
    });
    return true;
}

void TCIfood::CriaDM() {
    // AtivaPolling comes through here every time, so the timers are connected only once; a second
    // connection would handle each tick twice.
    if (!m_dm) {
        m_dm = std::make_unique<TDMIfood>();
        QObject::connect(&m_dm->Polling, &QTimer::timeout, m_dm.get(), [this] {
            m_dm->Polling.stop();
            // armed again when the pass's result comes back, failing or not;
            // at once while another pass is still out
            if (!ExecutaPollingEmSegundoPlano() && m_dm->PollingAtivo)
                m_dm->Polling.start();
        });
        // A tick that falls while another pass is out is dropped, and the next one comes after the
        // normal interval.
        QObject::connect(&m_dm->StatusLoja, &QTimer::timeout, m_dm.get(), [this] { GetStatusLojaEmSegundoPlano(); });
    }
    m_dm->PollingAtivo = false;
    // The later updates address the row by codintegracao, so one row must exist before activation
    // can store anything.
    m_c.executar(QStringLiteral("insert into integracao (if_accesstoken) select '' "
                                "where not exists (select 1 from integracao)"));
    // The store choice survives restarts: poll only the chosen stores from the start.
    CarregaLojasSelecionadas();
}

// Takes the row with the lowest codintegracao, the same one on every call. An empty table gives
// the default values, not an error.
TCIfood::Integracao TCIfood::LerIntegracao() {
    const auto r = m_c.executar(QStringLiteral(
        "select codintegracao, if_usercode, if_authorizationcodeverifier, if_authorizationcode, if_accesstoken, "
        "if_refreshtoken, if_expiresin, if_merchantid from integracao order by codintegracao limit 1"));
    Integracao i;
    if (r.linhas() == 0)
        return i;
    i.Cod = r.valor(0, 0).toInt();
    i.UserCode = r.valor(0, 1).toString();
    // The codes and tokens are sealed with the installation's key
    // (seguranca::ErroSegredo on a workstation without it).
    i.Verifier = abrir(r.valor(0, 2), "if_authorizationcodeverifier", i.Cod);
    i.AuthCode = abrir(r.valor(0, 3), "if_authorizationcode", i.Cod);
    i.Access = abrir(r.valor(0, 4), "if_accesstoken", i.Cod);
    i.Refresh = abrir(r.valor(0, 5), "if_refreshtoken", i.Cod);
    if (!r.ehNulo(0, 6))
        i.Expira = r.valor(0, 6).toDateTime();
    i.MerchantId = r.valor(0, 7).toString().trimmed();
    return i;
}

// The values to be masked in error texts and logs. They are read afresh on each call, so tokens
// renewed during a request are covered too.
QStringList TCIfood::Segredos() {
    const Integracao i = LerIntegracao();
    QStringList s;
    // A blank value would mask every character.
    for (const QString& v : {i.Access, i.Refresh, i.AuthCode, i.Verifier, ClientSecretPadraoIfood(m_c)})
        if (!v.trimmed().isEmpty())
            s << v;
    return s;
}

// Authenticated calls carry the bearer token; the others are the form-encoded OAuth calls, which
// ignore the token argument and so pass an empty one. The base address is read for each request,
// so a changed setting applies from the next one.
std::shared_ptr<iqvRequest> TCIfood::Requisicao(const QString& caminho, bool autenticada, const QString& token) {
    auto r = CriarRequestUrl(UrlBaseIfoodV1(m_c), caminho, TempoLimiteIntegracaoMs());
    auto& b = r->GetRequestBase();
    b.SetAccept("application/json");
    if (autenticada) {
        b.AddHeader(QStringLiteral("cache-control"), QStringLiteral("no-cache"));
        b.TokenBearer(token);
    } else {
        b.SetContentType("application/x-www-form-urlencoded");
    }
    return r;
}

// Asks for a user code, sends the user to the activation page, waits for the code typed in and
// trades it for tokens. False means cancelled, blank or no tokens received; platform and database
// failures are thrown.
bool TCIfood::GetUserCode() {
    TRetorno ret;
    try {
        auto r = Requisicao(QStringLiteral("/authentication/v1.0/oauth/userCode"), false, {});
        r->AddField(QStringLiteral("clientId"), ClientId(m_c));
        ret = r->Post();
    } catch (const ErroIntegracao& e) {
        throw ErroIntegracao(MascararSegredos(e.mensagem(), Segredos()));
    }
    if (ret.StatusCode >= 400)
        throw ErroIntegracao(MascararSegredos(TextoFalhaHttp(ret), Segredos()));
    if (ret.Mensagem.trimmed().isEmpty())
        throw ErroIntegracao(ErroAtivar);
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_object() || !json::Membro(*j, "userCode") || !json::Membro(*j, "authorizationCodeVerifier") ||
        !json::Membro(*j, "verificationUrlComplete"))
        throw ErroIntegracao(ErroAtivar);
    const QString endereco = json::Texto(*j, "verificationUrlComplete").trimmed();
    // Only a well-formed https address with a host goes to the browser; anything else is shown as
    // text for the user to open.
    const QUrl url(endereco, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        AbrirEndereco(url);
    else
        shell::ExibirMensagem(QStringLiteral("Abra no navegador o endereço de ativação: ") + endereco);
    QString codigo;
    if (!PedirCodigo(codigo))
        return false;
    if (codigo.trimmed().isEmpty()) {
        shell::ExibirMensagem(QStringLiteral("Código de autorização inválido"));
        return false;
    }
    try {
        // Sealing needs the row's code, so it is read before the update.
        const int cod = LerIntegracao().Cod;
        // The old tokens are blanked along with the new codes. GetToken chooses the grant by
        // whether an access token exists, so a leftover one would make it send a refresh and not
        // the new authorization code.
        m_c.executar(QStringLiteral("update integracao set if_usercode = :u, if_authorizationcodeverifier = :v, "
                                    "if_authorizationcode = :a, if_refreshtoken = '', if_accesstoken = '' "
                                    "where codintegracao = :k"),
                     {{"u", json::Texto(*j, "userCode")},
                      {"v", selar(json::Texto(*j, "authorizationCodeVerifier"), "if_authorizationcodeverifier", cod)},
                      {"a", selar(codigo.trimmed(), "if_authorizationcode", cod)},
                      {"k", cod}});
    } catch (const seguranca::ErroSegredo&) {
        // Passed on unchanged, so that a missing installation key can be told apart from a failed
        // update, which becomes the general activation error.
        throw;
    } catch (const std::exception&) {
        throw ErroIntegracao(ErroAtivar);
    }
    // Activated only when the first tokens came.
    return GetToken();
}

// Gets the first tokens or renews them, and stores the result. A transport error is logged and
// gives false; only a 401 clears what is stored, so after other failures a later call can try
// again with the same tokens.
bool TCIfood::GetToken() {
    const Integracao i = LerIntegracao();
    TRetorno ret;
    try {
        auto r = Requisicao(QStringLiteral("/authentication/v1.0/oauth/token"), false, {});
        if (!i.Access.isEmpty()) {
            r->AddField(QStringLiteral("grantType"), QStringLiteral("refresh_token"));
            r->AddField(QStringLiteral("refreshToken"), i.Refresh);
        } else {
            r->AddField(QStringLiteral("grantType"), QStringLiteral("authorization_code"));
        }
        r->AddField(QStringLiteral("clientId"), ClientId(m_c));
        r->AddField(QStringLiteral("clientSecret"), ClientSecretPadraoIfood(m_c));
        r->AddField(QStringLiteral("authorizationCode"), i.AuthCode);
        r->AddField(QStringLiteral("authorizationCodeVerifier"), i.Verifier);
        ret = r->Post();
    } catch (const ErroIntegracao& e) {
        shell::GravarLogErro(Modulo, {}, QStringLiteral("GetToken"), MascararSegredos(e.mensagem(), Segredos()));
        return false;
    }
    if (ret.StatusCode == 401) {
        // The platform refused the codes: a new activation is needed.
        m_c.executar(QStringLiteral("update integracao set if_authorizationcode = '', if_accesstoken = '', "
                                    "if_refreshtoken = '' where codintegracao = :k"),
                     {{"k", i.Cod}});
        // In the worker this mark is the only trace of the refusal, as m_dm is null there.
        m_tokenRecusado = true;
        if (m_dm) {
            m_dm->Polling.stop();
            m_dm->PollingAtivo = false;
        }
        return false;
    }
    if (ret.StatusCode >= 400)
        return false;
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_object())
        return false;
    // The new tokens are stored only when the answer is complete, so a partial one cannot
    // overwrite a working pair.
    const Json* expira = json::Membro(*j, "expiresIn");
    if (!json::Membro(*j, "accessToken") || !json::Membro(*j, "refreshToken") || !expira || !expira->is_number_integer())
        return false;
    try {
        // The lifetime in seconds becomes a local end time: 3600 received at 12:00 is stored as
        // 13:00, and AtualizaToken then renews after 12:50.
        m_c.executar(QStringLiteral("update integracao set if_accesstoken = :a, if_refreshtoken = :r, "
                                    "if_expiresin = :e where codintegracao = :k"),
                     {{"a", selar(json::Texto(*j, "accessToken"), "if_accesstoken", i.Cod)},
                      {"r", selar(json::Texto(*j, "refreshToken"), "if_refreshtoken", i.Cod)},
                      {"e", Relogio::agora().addSecs(expira->get<qint64>())},
                      {"k", i.Cod}});
        // Must follow the update, because GetMerchantId calls AtualizaToken and reads the new
        // token and end time back from the row. An exception here gives false although the tokens
        // are already stored.
        if (i.MerchantId.isEmpty())
            GetMerchantId();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TCIfood::AtualizaToken() {
    const Integracao i = LerIntegracao();
    // Renews ten minutes ahead. At 12:00 a token ending at 12:09 is renewed, while one ending at
    // 12:10 is not yet, since the comparison is strict. The result of GetToken is not passed on,
    // so callers go on with whatever token is stored.
    if (!i.Expira.isValid() || Relogio::agora().addSecs(600) > i.Expira)
        GetToken();
}

// Needs both the authorization code and an access token; a 401 in GetToken clears both, so the
// integration then counts as inactive.
bool TCIfood::VerificaAtivo() {
    try {
        const Integracao i = LerIntegracao();
        return !i.AuthCode.trimmed().isEmpty() && !i.Access.trimmed().isEmpty();
    } catch (const seguranca::ErroSegredo& e) {
        // Not active here: a workstation with the installation's key polls.
        shell::GravarLog(QStringLiteral("TCIfood.VerificaAtivo"), QString::fromUtf8(e.what()));
        return false;
    }
}

void TCIfood::AtivaPolling() {
    CriaDM();
    m_dm->Polling.start();
    m_dm->StatusLoja.start();
    m_dm->PollingAtivo = true;
}

// Halts order polling only; the status timer goes on. A pass already out finishes, and its result
// does not arm the timer again because the mark is false.
void TCIfood::DesativaPolling() {
    if (!m_dm)
        return;
    m_dm->Polling.stop();
    m_dm->PollingAtivo = false;
}

bool TCIfood::PollingAtivo() const { return m_dm && m_dm->PollingAtivo; }

// Codes that write to the polling table, compared exactly. Events with other codes are
// acknowledged without being stored.
bool TCIfood::StatusTratado(const QString& f) {
    static const QStringList tratados = {
        QStringLiteral("PLACED"),         QStringLiteral("CONFIRMED"),       QStringLiteral("PREPARATION_STARTED"),
        QStringLiteral("DISPATCHED"),     QStringLiteral("READ_TO_PICKUP"),  QStringLiteral("READY_TO_PICKUP"),
        QStringLiteral("CONCLUDED"),      QStringLiteral("CANCELLED")};
    return tratados.contains(f);
}

void TCIfood::ExecutaPolling() {
    // Every selected store is polled, in blocks of the platform's limit.
    if (m_lojas.isEmpty()) {
        ProcessarBloco({});
        return;
    }
    // With 250 selected stores this makes three requests, for stores 0 to 99, 100 to 199 and 200
    // to 249.
    for (int i = 0; i < m_lojas.size(); i += BlocoLojas)
        ProcessarBloco(m_lojas.mid(i, BlocoLojas));
}

// Fetches the events of one block, stores them and acknowledges them last. An empty block sends no
// store header. Failures end the block quietly and leave the work to a later poll.
void TCIfood::ProcessarBloco(const QStringList& bloco) {
    TRetorno ret;
    try {
        AtualizaToken();
        auto r = Requisicao(QStringLiteral("/order/v1.0/events:polling"), true, LerIntegracao().Access);
        if (!bloco.isEmpty())
            r->GetRequestBase().AddHeader(QStringLiteral("x-polling-merchants"), bloco.join(QLatin1Char(',')));
        ret = r->Get();
    } catch (const std::exception&) {
        return;
    }
    if (ret.StatusCode < 200 || ret.StatusCode > 299 || ret.Mensagem.trimmed().isEmpty())
        return;
    QStringList ack;
    try {
        const auto eventos = json::Ler(ret.Mensagem);
        if (!eventos || !eventos->is_array())
            return;
        for (const Json& e : *eventos) {
            const QString merchant = json::Texto(e, "merchantId").trimmed();
            // Events of stores that are not selected are skipped before the acknowledgement list,
            // so they are neither stored nor acknowledged. With no selection every event passes.
            if (!m_lojas.isEmpty() && !LojaSelecionada(merchant))
                continue;
            const QString id = json::Texto(e, "id").trimmed();
            // Collected before the status check, so that unhandled codes are acknowledged as well.
            // Two events end up as [{"id": "a"},{"id": "b"}].
            if (!id.isEmpty())
                ack << QStringLiteral("{\"id\": ") + json::EscreverTexto(json::Str(id)) + QLatin1Char('}');
            // One incomplete event leaves the loop through the outer catch, so nothing of this
            // block is acknowledged, not even the events before it.
            if (!json::Membro(e, "orderId") || !json::Membro(e, "fullCode") || !json::Membro(e, "code"))
                throw ErroIntegracao(QStringLiteral("Evento iFood incompleto."));
            const QString orderId = json::Texto(e, "orderId").trimmed();
            const QString fullCode = json::Texto(e, "fullCode");
            if (!StatusTratado(fullCode))
                continue;
            // One row per order, holding the latest status. The conflict branch updates, so a row
            // always comes back; its second column is true while the order text is still blank.
            const auto linha = m_c.executar(
                QStringLiteral("insert into polling (code, fullcode, orderid, merchantid) values (:c, :f, :o, :m) "
                               "on conflict (orderid) do update set code = excluded.code, "
                               "fullcode = excluded.fullcode, merchantid = excluded.merchantid "
                               "returning codpolling, coalesce(btrim(pedido), '') = ''"),
                {{"c", json::Texto(e, "code")}, {"f", fullCode}, {"o", orderId}, {"m", merchant}});
            // The detail is already stored, so a later event only changes the status and costs no
            // further request.
            if (!linha.valor(0, 1).toBool())
                continue;
            const QString texto = GetDetalhesdoPedido(orderId);
            // The defaults used when the detail cannot be read: counter order, no display number,
            // no creation time.
            QString tipo = QStringLiteral("BALCAO"), displayId;
            QVariant criado;
            try {
                const TiPedido p(texto);
                if (p.OrderType == TTipoPedido::TifEntrega)
                    tipo = QStringLiteral("ENTREGA");
                displayId = p.DisplayId;
                if (p.CreatedAt.isValid())
                    criado = p.CreatedAt;
            } catch (const ErroIntegracao& erro) {
                // Kept as received: the import reports it; the queue goes on.
                shell::GravarLogErro(Modulo, {}, QStringLiteral("ExecutaPolling"),
                                     QStringLiteral("Pedido ") + orderId + QStringLiteral(": ") + erro.mensagem());
            }
            // The blank test is repeated in the update, so a detail stored by another connection
            // in the meantime is not overwritten.
            m_c.executar(QStringLiteral("update polling set pedido = :p, tipo = :t, displayid = :d, "
                                        "datahorapedido = :h where codpolling = :k and coalesce(btrim(pedido), '') = ''"),
                         {{"p", texto}, {"t", tipo}, {"d", displayId}, {"h", criado}, {"k", linha.valor(0, 0)}});
        }
    } catch (const std::exception&) {
        // Nothing acknowledged: the events come back in a later poll.
        return;
    }
    if (!ack.isEmpty())
        EnviarAK(QLatin1Char('[') + ack.join(QLatin1Char(',')) + QLatin1Char(']'));
}

// A failure is dropped. Events that come back find their order's row through the conflict clause,
// so they add no second one.
void TCIfood::EnviarAK(const QString& aValue) {
    try {
        auto r = Requisicao(QStringLiteral("/order/v1.0/events/acknowledgment"), true, LerIntegracao().Access);
        r->AddBody(aValue);
        r->Post();
    } catch (const std::exception&) {
    }
}

// Gives the raw JSON, or an empty text on any failure. An empty text leaves pedido blank, so the
// next handled event of that order asks again.
QString TCIfood::GetDetalhesdoPedido(const QString& OrderId) {
    try {
        AtualizaToken();
        auto r = Requisicao(QStringLiteral("/order/v1.0/orders/") + SegmentoCaminho(OrderId), true,
                            LerIntegracao().Access);
        const TRetorno ret = r->Get();
        if (ret.StatusCode < 200 || ret.StatusCode > 299)
            return {};
        return ret.Mensagem;
    } catch (const std::exception&) {
        return {};
    }
}

// The common path of the order commands. It renews the token first and sends a body only when
// there is one.
bool TCIfood::Acao(const QString& OrderId, const QString& sufixo, const QString& rotina, const QString& corpo) {
    try {
        AtualizaToken();
        auto r = Requisicao(QStringLiteral("/order/v1.0/orders/") + SegmentoCaminho(OrderId) + sufixo, true,
                            LerIntegracao().Access);
        if (!corpo.isEmpty())
            r->AddBody(corpo);
        const TRetorno ret = r->Post();
        // Only 202 counts as success; any other status, 200 included, is logged with the secrets
        // masked and gives false.
        if (ret.StatusCode == 202)
            return true;
        shell::GravarLogErro(Modulo, QStringLiteral("Responde: ") + QString::number(ret.StatusCode), rotina,
                             MascararSegredos(ret.Mensagem, Segredos()));
    } catch (const std::exception& e) {
        shell::GravarLogErro(Modulo, {}, rotina,
                             QStringLiteral("Pedido ") + OrderId + QStringLiteral(": ") +
                                 MascararSegredos(QString::fromUtf8(e.what()), Segredos()));
    }
    return false;
}

bool TCIfood::ConfirmarPedido(const QString& OrderId) {
    return Acao(OrderId, QStringLiteral("/confirm"), QStringLiteral("ConfirmarPedido"));
}
bool TCIfood::Despachar(const QString& OrderId) {
    return Acao(OrderId, QStringLiteral("/dispatch"), QStringLiteral("Despachar"));
}
bool TCIfood::Pronto(const QString& OrderId) {
    return Acao(OrderId, QStringLiteral("/readyToPickup"), QStringLiteral("Pronto"));
}
bool TCIfood::Cancelar(const QString& OrderId, int CodCancelamenteo, const QString& Motivo) {
    return Acao(OrderId, QStringLiteral("/requestCancellation"), QStringLiteral("Cancelar"),
                CorpoCancelamento(CodCancelamenteo, Motivo));
}

// The code is sent as text and the reason is left out when empty. Code 7 with "Sem estoque" gives
// {"reason": "Sem estoque","cancellationCode": "7"}; without a reason, {"cancellationCode": "7"}.
// The reason goes through the JSON writer, so quotes in it are escaped.
QString TCIfood::CorpoCancelamento(int codigo, const QString& motivo) {
    QString t = QStringLiteral("{");
    if (!motivo.isEmpty())
        t += QStringLiteral("\"reason\": ") + json::EscreverTexto(json::Str(motivo)) + QLatin1Char(',');
    t += QStringLiteral("\"cancellationCode\": ") + json::EscreverTexto(json::Str(QString::number(codigo)));
    return t + QLatin1Char('}');
}

// Asks about the main store with the stored token as it stands, without renewing it. False covers
// both a store that is not OK and a failed query.
bool TCIfood::GetStatusLoja() {
    try {
        const Integracao i = LerIntegracao();
        auto r = Requisicao(QStringLiteral("/merchant/v1.0/merchants/") + SegmentoCaminho(i.MerchantId) +
                                QStringLiteral("/status"),
                            true, i.Access);
        const TRetorno ret = r->Get();
        if (ret.StatusCode < 200 || ret.StatusCode > 299 || ret.Mensagem.trimmed().isEmpty())
            return false;
        const auto j = json::Ler(ret.Mensagem);
        if (!j)
            return false;
        // Parsed before the update, so an answer that cannot be read does not replace the last
        // stored status, while a readable one is stored whatever it says.
        const TiStatusLoja s(*j);
        m_c.executar(QStringLiteral("update integracao set statusloja = :s where codintegracao = :k"),
                     {{"s", ret.Mensagem}, {"k", i.Cod}});
        return s.Status == QLatin1String("OK");
    } catch (const std::exception&) {
        return false;
    }
}

// Brings the platform's stores into ifood_loja and reloads the selection. Stores missing from the
// answer keep their rows.
void TCIfood::AtualizaLojas() {
    AtualizaToken();
    TRetorno ret;
    try {
        ret = Requisicao(QStringLiteral("/merchant/v1.0/merchants"), true, LerIntegracao().Access)->Get();
    } catch (const ErroIntegracao& e) {
        throw ErroIntegracao(MascararSegredos(e.mensagem(), Segredos()));
    }
    if (ret.StatusCode >= 400)
        throw ErroIntegracao(MascararSegredos(TextoFalhaHttp(ret), Segredos()));
    if (ret.Mensagem.trimmed().isEmpty())
        throw ErroIntegracao(ErroLojas);
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_array())
        throw ErroIntegracao(ErroLojas);
    try {
        for (const Json& l : *j) {
            const QString id = json::Texto(l, "id").trimmed();
            if (!id.isEmpty())
                GravarLoja(id, json::Texto(l, "name"), json::Texto(l, "corporateName"));
        }
    } catch (const std::exception&) {
        throw ErroIntegracao(ErroLojas);
    }
    CarregaLojasSelecionadas();
    // A lone store needs no choice and is selected at once. With two or more and none chosen, the
    // list stays empty until the user decides.
    if (m_lojas.isEmpty() && TotalLojasDisponiveis() == 1) {
        m_c.executar(QStringLiteral("update ifood_loja set selecionada = true"));
        CarregaLojasSelecionadas();
    }
}

// A known store gets only its names refreshed; selecionada is not touched, so the user's choice
// survives each update.
void TCIfood::GravarLoja(const QString& merchantId, const QString& nome, const QString& razao) {
    m_c.executar(QStringLiteral("insert into ifood_loja (merchantid, nome, razaosocial) values (:m, :n, :r) "
                                "on conflict (merchantid) do update set nome = excluded.nome, "
                                "razaosocial = excluded.razaosocial"),
                 {{"m", merchantId}, {"n", nome}, {"r", razao}});
}

// Leaves the list empty both when nothing is selected and when the query fails; ProcessarBloco
// then polls without a store header or filter.
void TCIfood::CarregaLojasSelecionadas() {
    m_lojas.clear();
    try {
        const auto r = m_c.executar(
            QStringLiteral("select btrim(merchantid) from ifood_loja where selecionada order by nome, codifoodloja"));
        for (int i = 0; i < r.linhas(); ++i)
            m_lojas << r.valor(i, 0).toString();
    } catch (const std::exception&) {
        m_lojas.clear();
    }
}

int TCIfood::TotalLojasDisponiveis() {
    try {
        return m_c.executar(QStringLiteral("select count(*) from ifood_loja")).valor(0, 0).toInt();
    } catch (const std::exception&) {
        return 0;
    }
}

bool TCIfood::LojaSelecionada(const QString& MerchantId) const {
    // Case is ignored because the id comes from the platform's events and the list from the table.
    return m_lojas.contains(MerchantId.trimmed(), Qt::CaseInsensitive);
}

QString TCIfood::MerchantsHeader() const { return m_lojas.mid(0, BlocoLojas).join(QLatin1Char(',')); }

void TCIfood::DefinirLojaPrincipal() {
    // Same order as CarregaLojasSelecionadas, so the main store is the first of m_lojas. With
    // nothing selected the previous main store stays.
    const auto r = m_c.executar(QStringLiteral(
        "select btrim(merchantid), btrim(coalesce(nome, '')) from ifood_loja where selecionada order by nome, "
        "codifoodloja limit 1"));
    if (r.linhas() == 0)
        return;
    m_c.executar(QStringLiteral("update integracao set if_merchantid = :m, if_nomeloja = :n where codintegracao = :k"),
                 {{"m", r.valor(0, 0)}, {"n", r.valor(0, 1)}, {"k", LerIntegracao().Cod}});
}

void TCIfood::SelecionarLojas() {
    AtualizaLojas();
    if (EscolherLojas)
        EscolherLojas();
    // EscolherLojas returns nothing, so the selection is read again from the table before the main
    // store is taken from it.
    CarregaLojasSelecionadas();
    DefinirLojaPrincipal();
}

void TCIfood::GetMerchantId() {
    AtualizaLojas();
    DefinirLojaPrincipal();
}

// A date that cannot be read becomes the current time, so callers always get a valid one.
QDateTime TCIfood::FormataData(const QString& aDate) {
    const QDateTime d = DataISO8601(aDate);
    return d.isValid() ? d : Relogio::agora();
}

} // namespace mesalto::integracao
