/*
 * Plays the server side of the iFood merchant API for tests: the test server hands its requests to
 * atender(), which answers from state the setters prepare. Control goes through atender() in a
 * fixed order: scripted answers, the token endpoint, the bearer check, the extra handler and last
 * the built-in event, merchant and order routes. Renewals, acknowledgements and order actions
 * change that state, so a later request or getter sees their effect. Setters, getters and
 * atender() take the same mutex, so a test may change state while requests are being served.
 */
#include "integracao/falsos/ifood_falso.h"

#include <QUrlQuery>

namespace mesalto::teste {

namespace {

// Drops the demand for a client certificate, so callers here are told apart by their bearer token
// alone.
ServidorHttpsTeste::Opcoes opcoes() {
    ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    return o;
}

// Gives an empty string for a missing key, for a value that is not a string and for a j that is no
// object, where find() returns end(). So {"id": 5} reads as no id instead of throwing.
QString str(const nlohmann::ordered_json& j, const char* k) {
    auto it = j.find(k);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

// The handler captures this, and m_servidor is the last member built, so the state atender() reads
// exists before a request can come in.
IfoodFalso::IfoodFalso() : m_servidor([this](const PedidoHttp& p) { return atender(p); }, opcoes()) {}

// Filters the server's own record, so scripted and refused requests count too. The raw path is
// compared, with its percent escapes and query string.
QList<PedidoHttp> IfoodFalso::pedidos(const QByteArray& prefixo) const {
    QList<PedidoHttp> r;
    for (const auto& p : m_servidor.pedidos())
        if (p.caminho.startsWith(prefixo))
            r << p;
    return r;
}

void IfoodFalso::definirCliente(const QString& id, const QString& secret) {
    std::lock_guard l(m_mutex);
    m_clientId = id;
    m_clientSecret = secret;
}

void IfoodFalso::aceitarRefresh(const QString& refresh) {
    std::lock_guard l(m_mutex);
    m_refresh.insert(refresh);
}

void IfoodFalso::aceitarToken(const QString& token) {
    std::lock_guard l(m_mutex);
    m_tokens.insert(token);
}

// Refresh tokens stay valid, so a client refused with 401 after this can still renew.
void IfoodFalso::expirarTokens() {
    std::lock_guard l(m_mutex);
    m_tokens.clear();
}

void IfoodFalso::definirRespostaToken(int expiresIn, bool novoRefresh) {
    std::lock_guard l(m_mutex);
    m_expiresIn = expiresIn;
    m_novoRefresh = novoRefresh;
}

void IfoodFalso::definirAtrasoToken(int ms) {
    std::lock_guard l(m_mutex);
    m_atrasoToken = ms;
}

int IfoodFalso::renovacoes() const {
    std::lock_guard l(m_mutex);
    return m_renovacoes;
}

void IfoodFalso::adicionarPedido(const Json& detalhe, const QString& merchantId) {
    const QString id = str(detalhe, "id");
    {
        // The lock ends with this block because adicionarEvento() takes the same non-recursive
        // mutex and would deadlock. The detail goes in before the event, so a poll that sees the
        // event finds the order.
        std::lock_guard l(m_mutex);
        m_detalhes[id] = detalhe;
        m_estados[id] = QStringLiteral("PLACED");
    }
    adicionarEvento({{"orderId", id.toStdString()}, {"fullCode", "PLACED"}, {"merchantId", merchantId.toStdString()}});
}

void IfoodFalso::adicionarEvento(const Json& evento) {
    std::lock_guard l(m_mutex);
    // The generated id is written first and keeps that place: the first event {"orderId":"o-1"}
    // becomes {"id":"ev1","orderId":"o-1"}. An "id" in evento replaces the generated one.
    Json e = Json::object();
    e["id"] = "ev" + std::to_string(++m_seq);
    for (auto it = evento.begin(); it != evento.end(); ++it)
        e[it.key()] = it.value();
    m_eventos.append(e);
}

void IfoodFalso::adicionarDetalhe(const Json& detalhe) {
    std::lock_guard l(m_mutex);
    const QString id = str(detalhe, "id");
    m_detalhes[id] = detalhe;
    m_estados[id] = QStringLiteral("PLACED");
}

void IfoodFalso::definirLojas(const Json& lojas) {
    std::lock_guard l(m_mutex);
    m_lojas = lojas;
}

void IfoodFalso::detalheAusente(const QString& orderId, int vezes) {
    std::lock_guard l(m_mutex);
    m_ausente[orderId] = vezes;
}

QString IfoodFalso::estado(const QString& orderId) const {
    std::lock_guard l(m_mutex);
    return m_estados.value(orderId);
}

int IfoodFalso::eventosPendentes() const {
    std::lock_guard l(m_mutex);
    return int(m_eventos.size());
}

void IfoodFalso::definirStatusLoja(const Json& resposta) {
    std::lock_guard l(m_mutex);
    m_statusLoja = resposta;
}

void IfoodFalso::definirMotivos(const Json& motivos) {
    std::lock_guard l(m_mutex);
    m_motivos = motivos;
}

void IfoodFalso::roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta) {
    std::lock_guard l(m_mutex);
    m_roteiro.append({prefixo, resposta});
}

// Reads no member, so atender() can call it while holding the mutex.
RespostaHttp IfoodFalso::json(int status, const Json& j) const {
    RespostaHttp r;
    r.status = status;
    r.texto = status < 300 ? "OK" : "Erro";
    r.tipo = "application/json";
    r.corpo = QByteArray::fromStdString(j.dump());
    return r;
}

// The handler runs inside atender() with m_mutex held, so it must not call this object's locking
// methods, or it deadlocks.
void IfoodFalso::definirExtra(std::function<std::optional<RespostaHttp>(const PedidoHttp&)> extra) {
    std::lock_guard l(m_mutex);
    m_extra = std::move(extra);
}

// Takes no lock: the caller must hold m_mutex. The 7 is the length of "Bearer " with its space.
bool IfoodFalso::autorizado(const PedidoHttp& p) const {
    const QByteArray a = p.cabecalho("Authorization");
    return a.startsWith("Bearer ") && m_tokens.contains(QString::fromUtf8(a.mid(7)));
}

RespostaHttp IfoodFalso::atender(const PedidoHttp& p) {
    std::lock_guard l(m_mutex);
    // Scripted answers come before even the token check. takeAt() uses each one once and the
    // oldest match wins, so two answers queued for one path come out in turn.
    for (int i = 0; i < m_roteiro.size(); ++i)
        if (p.caminho.startsWith(m_roteiro[i].first))
            return m_roteiro.takeAt(i).second;

    const QByteArray caminho = p.caminho.split('?').first();
    if (caminho == "/authentication/v1.0/oauth/token") {
        // In a form body "+" means a space, which QUrlQuery does not decode, so it becomes %20
        // first. A real plus arrives as %2B and survives.
        const QUrlQuery f(QString::fromUtf8(p.corpo).replace(QLatin1Char('+'), QStringLiteral("%20")));
        auto campo = [&](const char* n) { return f.queryItemValue(QString::fromLatin1(n), QUrl::FullyDecoded); };
        const QString refresh = campo("refreshToken");
        if (campo("grantType") != QLatin1String("refresh_token") || campo("clientId") != m_clientId ||
            campo("clientSecret") != m_clientSecret || !m_refresh.contains(refresh))
            // echoes what it received, secrets included
            return json(401, {{"message", "credenciais recusadas: " + p.corpo.toStdString()}});
        // The token is spent here, so of two renewals that send the same one, the second gets 401.
        m_refresh.remove(refresh);
        ++m_renovacoes;
        const std::string token = "tok-" + std::to_string(m_renovacoes);
        m_tokens.insert(QString::fromStdString(token));
        Json r = {{"accessToken", token}, {"type", "bearer"}};
        // With no new token sent, the spent one stays spent; a further renewal needs
        // aceitarRefresh() first.
        if (m_novoRefresh) {
            const std::string novo = "ref-" + std::to_string(m_renovacoes);
            m_refresh.insert(QString::fromStdString(novo));
            r["refreshToken"] = novo;
        }
        if (m_expiresIn >= 0)
            r["expiresIn"] = m_expiresIn;
        RespostaHttp resp = json(200, r);
        // The state has already changed when the wait starts: a client that gives up has still
        // spent its refresh token.
        resp.atrasoMs = m_atrasoToken;
        return resp;
    }
    if (!autorizado(p))
        return json(401, {{"message", "token invalido: " + p.cabecalho("Authorization").toStdString()}});
    if (m_extra)
        if (auto r = m_extra(p))
            return *r;

    // Reading removes nothing, so each poll returns the whole queue until the events are
    // acknowledged. An empty queue answers 204 without a body, not an empty array.
    if (caminho == "/order/v1.0/events:polling") {
        if (m_eventos.isEmpty()) {
            RespostaHttp r;
            r.status = 204;
            r.texto = "No Content";
            return r;
        }
        Json a = Json::array();
        for (const auto& e : m_eventos)
            a.push_back(e);
        return json(200, a);
    }
    if (caminho == "/order/v1.0/events/acknowledgment") {
        // With exceptions off, broken JSON parses to a discarded value, which is no array and so
        // gets the 400.
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        if (!corpo.is_array())
            return json(400, {{"message", "corpo invalido"}});
        for (const auto& e : corpo) {
            const QString id = str(e, "id");
            // Goes from the end so that removeAt() does not shift the indexes still to visit. An
            // id that matches nothing is ignored.
            for (int i = m_eventos.size() - 1; i >= 0; --i)
                if (str(m_eventos[i], "id") == id)
                    m_eventos.removeAt(i);
        }
        return json(202, Json::object());
    }
    if (caminho == "/merchant/v1.0/merchants" && p.metodo == "GET")
        return json(200, m_lojas);
    // The merchant id in the path is not compared: each store gets the same status.
    if (caminho.startsWith("/merchant/v1.0/merchants/") && caminho.endsWith("/status"))
        return json(200, m_statusLoja);
    if (caminho.startsWith("/order/v1.0/orders/")) {
        // The 19 is the length of "/order/v1.0/orders/". Splitting before decoding keeps an
        // escaped slash inside the id: "a%2Fb/confirm" gives id "a/b" and action "confirm".
        const QList<QByteArray> partes = caminho.mid(19).split('/');
        const QString id = QUrl::fromPercentEncoding(partes.value(0));
        const QByteArray acao = partes.value(1);
        if (!m_detalhes.contains(id))
            return json(404, {{"message", "Pedido nao encontrado"}});
        QString& estado = m_estados[id];
        // Works on the order's own entry through the reference: an accepted action moves it, a
        // refused one answers 409 and leaves it as it was.
        auto transicao = [&](QStringList de, const QString& para) {
            if (!de.contains(estado))
                return json(409, {{"message", ("Transicao invalida de " + estado + " para " + para).toStdString()}});
            estado = para;
            return json(202, Json::object());
        };
        if (acao.isEmpty() && p.metodo == "GET") {
            // Counts down on detail reads alone. With 3, three reads answer 404 and the fourth
            // brings the detail; the actions below work meanwhile.
            if (m_ausente.value(id) > 0) {
                --m_ausente[id];
                return json(404, {{"message", "Pedido ainda sem detalhe"}});
            }
            return json(200, m_detalhes[id]);
        }
        if (acao == "confirm")
            return transicao({QStringLiteral("PLACED")}, QStringLiteral("CONFIRMED"));
        if (acao == "readyToPickup")
            return transicao({QStringLiteral("CONFIRMED")}, QStringLiteral("READY_TO_PICKUP"));
        if (acao == "dispatch")
            return transicao({QStringLiteral("CONFIRMED"), QStringLiteral("READY_TO_PICKUP")},
                             QStringLiteral("DISPATCHED"));
        if (acao == "cancellationReasons")
            return json(200, m_motivos);
        if (acao == "requestCancellation") {
            const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
            // The body is checked before the state, so a missing code gives 400 even for a
            // dispatched order.
            if (!corpo.is_object() || str(corpo, "cancellationCode").isEmpty())
                return json(400, {{"message", "cancellationCode obrigatorio"}});
            return transicao({QStringLiteral("PLACED"), QStringLiteral("CONFIRMED"), QStringLiteral("READY_TO_PICKUP")},
                             QStringLiteral("CANCELLATION_REQUESTED"));
        }
    }
    return json(404, {{"message", "rota desconhecida"}});
}

} // namespace mesalto::teste
