/*
 * Answers the HTTP requests of the client under test from memory. A request passes through
 * atender(): the test's own hook goes first, then the token check, then the routes, which read and
 * fill one shared set of tickets, messages and recorded sends. Tests change that state through the
 * public methods while the server may be answering, so both sides take m_mutex. The mutex is not
 * recursive, which decides what may be called with it held.
 */
#include "vozzi_falso.h"

#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace mesalto::teste {

using Json = nlohmann::json;

namespace {

RespostaHttp json(int status, const Json& j) {
    RespostaHttp r;
    r.status = status;
    r.texto = status == 200 ? "OK" : "Erro";
    r.tipo = "application/json";
    r.corpo = QByteArray::fromStdString(j.dump());
    return r;
}

} // namespace

VozziFalso::VozziFalso(bool tls) {
    ServidorHttpsTeste::Opcoes o;
    o.tls = tls;
    o.exigirCertificadoCliente = false;
    // The handler uses the members below it in the call, so it is installed once they have their
    // defaults. m_servidor is declared last and thus destroyed first, while that state still
    // exists.
    m_servidor = std::make_unique<ServidorHttpsTeste>([this](const PedidoHttp& p) { return atender(p); }, o);
}

QList<EnvioRecebido> VozziFalso::envios() const {
    std::lock_guard l(m_mutex);
    return m_envios;
}

int VozziFalso::enviosPara(const QString& numero) const {
    int n = 0;
    // envios() locks and returns a copy, so this method must not hold m_mutex itself: locking
    // twice on one thread would deadlock.
    for (const auto& e : envios())
        n += e.numero == numero;
    return n;
}

void VozziFalso::definirEspecial(Especial e) {
    std::lock_guard l(m_mutex);
    m_especial = std::move(e);
}

void VozziFalso::definirToken(const QByteArray& token, bool semBearer) {
    std::lock_guard l(m_mutex);
    m_token = token;
    m_semBearer = semBearer;
}

// The caller must hold m_mutex. A number keeps its first ticket: the first number gets "70", the
// next new one "71", and a repeat gets its old id back.
QString VozziFalso::abrirTicket(const QString& numero) {
    if (!m_tickets.contains(numero))
        m_tickets.insert(numero, QString::number(m_proximoTicket++));
    return m_tickets.value(numero);
}

void VozziFalso::responder(const QString& numero, const QString& texto, const QDateTime& quando,
                           bool daEmpresa) {
    std::lock_guard l(m_mutex);
    const QString t = abrirTicket(numero);
    Json m = {{"body", texto.toStdString()},
              {"fromMe", daEmpresa},
              {"createdAt", quando.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
    m_mensagens[t].append(QByteArray::fromStdString(m.dump()));
}

QString VozziFalso::ticketDe(const QString& numero) const {
    std::lock_guard l(m_mutex);
    return m_tickets.value(numero);
}

RespostaHttp VozziFalso::atender(const PedidoHttp& p) {
    // The hook is copied under the lock but run without it, so it may call methods such as
    // ticketDe(). A request it answers skips the token check and is not added to m_envios.
    Especial especial;
    {
        std::lock_guard l(m_mutex);
        especial = m_especial;
    }
    if (especial)
        if (auto r = especial(p))
            return *r;
    std::lock_guard l(m_mutex);
    const QByteArray esperado = m_semBearer ? m_token : "Bearer " + m_token;
    if (p.cabecalho("Authorization") != esperado)
        return json(401, {{"error", "ERR_SESSION_EXPIRED"}, {"message", "Unauthorized"}});
    const QString caminho = QString::fromUtf8(p.caminho);
    const QString rota = caminho.section(QLatin1Char('?'), 0, 0);
    const QUrlQuery consulta(caminho.section(QLatin1Char('?'), 1));
    // Must come before the ticket route below, whose prefix also matches this path and would take
    // "send" as a ticket id.
    if (p.metodo == "POST" && rota == QLatin1String("/api/messages/send")) {
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        const QString numero = QString::fromStdString(corpo.value("number", std::string()));
        const QString ticket = abrirTicket(numero);
        m_envios.append({numero, QString::fromStdString(corpo.value("body", std::string())), p.corpo, rota});
        return json(200, {{"message", "ok"}, {"ticketId", ticket.toInt()}});
    }
    if (p.metodo == "POST" && rota.startsWith(QLatin1String("/api/messages/"))) {
        // The prefix has 14 characters, so "/api/messages/77" leaves "77". An id that belongs to
        // no number gives an empty numero, and the send is still recorded.
        const QString ticket = rota.mid(14);
        const QString numero = m_tickets.key(ticket);
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        m_envios.append({numero, QString::fromStdString(corpo.value("body", std::string())), p.corpo, rota});
        return json(200, {{"message", "ok"}});
    }
    if (p.metodo == "GET" && rota == QLatin1String("/api/tickets")) {
        const QString procurado = consulta.queryItemValue(QStringLiteral("searchParam"));
        Json lista = Json::array();
        // Suffixes match both ways: a ticket kept under 5511987654321 is found by 11987654321, and
        // the reverse.
        for (auto it = m_tickets.cbegin(); it != m_tickets.cend(); ++it)
            if (it.key().endsWith(procurado) || procurado.endsWith(it.key()))
                lista.push_back({{"id", it.value().toInt()}, {"contact", {{"number", it.key().toStdString()}}}});
        return json(200, {{"tickets", lista}, {"count", lista.size()}, {"hasMore", false}});
    }
    if (p.metodo == "GET" && rota.startsWith(QLatin1String("/api/messages/"))) {
        const QString ticket = rota.mid(14);
        Json lista = Json::array();
        for (const QByteArray& m : m_mensagens.value(ticket))
            lista.push_back(Json::parse(m.toStdString()));
        return json(200, {{"messages", lista}, {"count", lista.size()}, {"hasMore", false}});
    }
    if (p.metodo == "POST" && rota == QLatin1String("/api/users/export"))
        return json(200, {{"users", Json::array({{{"id", 3}, {"name", "Bruna"}}, {{"id", 1}, {"name", "ana"}}})}});
    return json(404, {{"error", "ERR_NO_ROUTE"}});
}

} // namespace mesalto::teste
