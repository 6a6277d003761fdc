/*
 * Answers HTTP requests from an in-memory table of orders, so that a test can seed orders, run a
 * client against the server and read back what the client changed. Each request goes through
 * atender, which tries the scripted replies, then the token, then the list route, and last the
 * routes that end in an order id. The setters and getters share their state with that handler, so
 * both sides hold m_mutex. An order has to be added before a route with its id can find it.
 */
#include "integracao/falsos/anotaai_falso.h"

#include <QUrl>
#include <QUrlQuery>

namespace mesalto::teste {

namespace {

ServidorHttpsTeste::Opcoes opcoes() {
    ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    return o;
}

RespostaHttp envelope(int status, bool sucesso, const std::string& mensagem, const nlohmann::ordered_json& info) {
    RespostaHttp r;
    r.status = status;
    r.texto = status < 300 ? "OK" : "Erro";
    r.tipo = "application/json";
    r.corpo = QByteArray::fromStdString(
        nlohmann::ordered_json{{"success", sucesso}, {"message", mensagem}, {"info", info}}.dump());
    return r;
}

} // namespace

// m_servidor is the last member declared, so it is built after the mutex and maps its handler uses
// and destroyed before them. Keep that order.
AnotaAiFalso::AnotaAiFalso(const QString& token)
    : m_token(token), m_servidor([this](const PedidoHttp& p) { return atender(p); }, opcoes()) {}

void AnotaAiFalso::adicionarPedido(const Json& pedido) {
    std::lock_guard l(m_mutex);
    const QString id = QString::fromStdString(pedido.value("_id", std::string()));
    m_ordem << id;
    m_pedidos[id] = pedido;
    m_estados[id] = 0;
}

int AnotaAiFalso::estado(const QString& id) const {
    std::lock_guard l(m_mutex);
    // -1 tells an unknown id from a new order, which is 0.
    return m_estados.value(id, -1);
}

QString AnotaAiFalso::justificativa(const QString& id) const {
    std::lock_guard l(m_mutex);
    return m_justificativas.value(id);
}

void AnotaAiFalso::definirPorPagina(int n) {
    std::lock_guard l(m_mutex);
    m_porPagina = n;
}

void AnotaAiFalso::omitirPaginacao(bool omitir) {
    std::lock_guard l(m_mutex);
    m_semPaginacao = omitir;
}

void AnotaAiFalso::roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta) {
    std::lock_guard l(m_mutex);
    m_roteiro.append({prefixo, resposta});
}

RespostaHttp AnotaAiFalso::atender(const PedidoHttp& p) {
    std::lock_guard l(m_mutex);
    // A scripted reply is used once: the first one whose prefix fits leaves the list. This comes
    // before the token check, so it also answers a caller with a wrong token.
    for (int i = 0; i < m_roteiro.size(); ++i)
        if (p.caminho.startsWith(m_roteiro[i].first))
            return m_roteiro.takeAt(i).second;
    if (QString::fromUtf8(p.cabecalho("Authorization")) != m_token)
        return envelope(401, false, "token invalido: " + p.cabecalho("Authorization").toStdString(), nullptr);

    const QList<QByteArray> partes = p.caminho.split('?');
    const QByteArray caminho = partes.first();
    if (caminho == "/ping/list") {
        const QUrlQuery q(QString::fromUtf8(partes.value(1)));
        // A missing or non-numeric page reads as 0 and is raised to 1.
        const int pagina = qMax(1, q.queryItemValue(QStringLiteral("currentpage")).toInt());
        Json lista = Json::array();
        // With 10 per page and 23 orders, page 3 gives indexes 20 to 22 and page 4 an empty list;
        // "count" stays 23 on both.
        for (int i = (pagina - 1) * m_porPagina; i < qMin(int(m_ordem.size()), pagina * m_porPagina); ++i)
            lista.push_back({{"_id", m_ordem[i].toStdString()}, {"check", m_estados[m_ordem[i]]}});
        if (m_semPaginacao)
            return envelope(200, true, "", {{"docs", lista}, {"count", m_ordem.size()}});
        return envelope(200, true, "", {{"docs", lista}, {"currentpage", pagina}, {"limit", m_porPagina},
                                        {"count", m_ordem.size()}});
    }
    // The path is cut before it is decoded, so an escaped slash stays inside the id:
    // "/order/accept/a%2F1" gives the route "/order/accept/" and the id "a/1".
    const int barra = caminho.lastIndexOf('/');
    const QString id = QUrl::fromPercentEncoding(caminho.mid(barra + 1));
    const QByteArray rota = caminho.left(barra + 1);
    if (!m_pedidos.contains(id))
        return envelope(404, false, "Pedido nao encontrado", nullptr);
    if (rota == "/ping/get/" && p.metodo == "GET") {
        // "check" is written into a copy, so the stored order keeps the JSON the test gave.
        Json pedido = m_pedidos[id];
        pedido["check"] = m_estados[id];
        return envelope(200, true, "", pedido);
    }
    int& estado = m_estados[id];
    // A status outside de is refused and left unchanged: ready on a new order (0) answers 400. No
    // call below lists 3 or 4 in de, so finished and cancelled orders cannot move again.
    auto transicao = [&](std::initializer_list<int> de, int para) {
        if (std::find(de.begin(), de.end(), estado) == de.end())
            return envelope(400, false, "Transicao invalida", nullptr);
        estado = para;
        return envelope(200, true, "ok", nullptr);
    };
    if (rota == "/order/accept/")
        return transicao({0}, 1);
    if (rota == "/order/ready/")
        return transicao({1}, 2);
    if (rota == "/order/finalize/")
        return transicao({1, 2}, 3);
    if (rota == "/order/cancel/") {
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        if (!corpo.is_object() || !corpo.contains("justification"))
            return envelope(400, false, "justification obrigatoria", nullptr);
        m_justificativas[id] = QString::fromStdString(corpo["justification"].get<std::string>());
        return transicao({0, 1, 2}, 4);
    }
    return envelope(404, false, "rota desconhecida", nullptr);
}

} // namespace mesalto::teste
