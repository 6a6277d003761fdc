/*
 * Answers order requests from an in-memory list of pending orders and wraps its built-in replies
 * in one three-field envelope. atender() tries scripted answers first, then compares the bearer
 * token, then matches the two list routes and last the POST actions on a single order. Of those
 * actions, only the acknowledgement changes the pending list. One mutex covers the setters, the
 * locking getters and atender().
 */
#include "integracao/falsos/zapeta_falso.h"

#include <QUrl>

namespace mesalto::teste {

namespace {

ServidorHttpsTeste::Opcoes opcoes() {
    ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    return o;
}

// "dados" is written even when it is null, so the three keys are present in refusals as well.
RespostaHttp envelope(int status, bool sucesso, const std::string& mensagem, const nlohmann::ordered_json& dados) {
    RespostaHttp r;
    r.status = status;
    r.texto = status < 300 ? "OK" : "Erro";
    r.tipo = "application/json";
    r.corpo = QByteArray::fromStdString(
        nlohmann::ordered_json{{"sucesso", sucesso}, {"mensagem", mensagem}, {"dados", dados}}.dump());
    return r;
}

} // namespace

ZapetaFalso::ZapetaFalso(const QString& token)
    : m_token(token), m_servidor([this](const PedidoHttp& p) { return atender(p); }, opcoes()) {}

void ZapetaFalso::adicionarPendente(const Json& pedido) {
    std::lock_guard l(m_mutex);
    const QString id = QString::fromStdString(pedido.value("pedido_id", std::string()));
    // m_ordem keeps the order of arrival, which the map, sorted by id, would lose. An order still
    // pending that is added again gets the new JSON and keeps its place.
    if (!m_pendentes.contains(id))
        m_ordem << id;
    m_pendentes[id] = pedido;
}

int ZapetaFalso::pendentes() const {
    std::lock_guard l(m_mutex);
    return int(m_pendentes.size());
}

void ZapetaFalso::definirAlterados(const Json& dados) {
    std::lock_guard l(m_mutex);
    m_alterados = dados;
}

void ZapetaFalso::definirStatusCancelamento(const QString& status) {
    std::lock_guard l(m_mutex);
    m_statusCancelamento = status;
}

QStringList ZapetaFalso::acoes() const {
    std::lock_guard l(m_mutex);
    return m_acoes;
}

void ZapetaFalso::roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta) {
    std::lock_guard l(m_mutex);
    m_roteiro.append({prefixo, resposta});
}

RespostaHttp ZapetaFalso::atender(const PedidoHttp& p) {
    std::lock_guard l(m_mutex);
    for (int i = 0; i < m_roteiro.size(); ++i)
        if (p.caminho.startsWith(m_roteiro[i].first))
            return m_roteiro.takeAt(i).second;
    if (QString::fromUtf8(p.cabecalho("Authorization")) != QStringLiteral("Bearer ") + m_token)
        return envelope(401, false, "nao autorizado", nullptr);

    const QByteArray caminho = p.caminho.split('?').first();
    const QByteArray base = "/api/integracoes/v1/pedidos";
    if (caminho == base && p.metodo == "GET") {
        Json lista = Json::array();
        // Acknowledging removes an order from the map but not from m_ordem, so the map decides
        // what is still listed.
        for (const QString& id : m_ordem)
            if (m_pendentes.contains(id))
                lista.push_back(m_pendentes[id]);
        return envelope(200, true, "", {{"pedidos", lista}});
    }
    if (caminho == base + "-alterados" && p.metodo == "GET")
        return envelope(200, true, "", m_alterados);
    if (!caminho.startsWith(base + "/") || p.metodo != "POST")
        return envelope(404, false, "rota desconhecida", nullptr);
    // Split before decoding, so an escaped slash stays inside the id. Exactly an id and an action
    // are accepted.
    const QList<QByteArray> partes = caminho.mid(base.size() + 1).split('/');
    if (partes.size() != 2)
        return envelope(404, false, "rota desconhecida", nullptr);
    const QString id = QUrl::fromPercentEncoding(partes[0]);
    const QString acao = QString::fromUtf8(partes[1]);
    // Recorded before anything is decided, so unknown ids and actions appear too.
    m_acoes << id + QLatin1Char(' ') + acao;
    if (acao == QLatin1String("confirmar-recebimento")) {
        m_pendentes.remove(id);
        return envelope(200, true, "", nullptr);
    }
    // Actions other than cancel get their own name back as the status: a POST to ".../7/x" answers
    // {"status":"x"}.
    const QString status = acao == QLatin1String("cancelar") ? m_statusCancelamento : acao;
    Json dados = Json::object();
    if (!status.isEmpty())
        dados["status"] = status.toStdString();
    return envelope(200, true, "", dados);
}

} // namespace mesalto::teste
