#pragma once
// A fake iFood merchant API on the test HTTPS server (test CA, no client
// certificate): OAuth refresh with single-use refresh tokens and expiring
// access tokens, an event queue that re-delivers what was not acknowledged,
// orders with legal state transitions, cancellation reasons and the merchant
// status. Scriptable: a queued answer replaces the next answer to a path
// (any status and body, late answers, dropped connections). Every request is
// recorded. Errors echo the request's Authorization header, as a careless
// service would, so tests see that secrets are masked.

#include "plataforma/http/servidor_https_teste.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>

namespace mesalto::teste {

class IfoodFalso {
public:
    using Json = nlohmann::ordered_json;

    IfoodFalso();
    QString urlBase() const { return m_servidor.url(QString()); }
    QList<PedidoHttp> pedidos() const { return m_servidor.pedidos(); }
    // Requests whose path starts with the prefix.
    QList<PedidoHttp> pedidos(const QByteArray& prefixo) const;

    // Credentials the token endpoint accepts.
    void definirCliente(const QString& id, const QString& secret);
    // A refresh token the token endpoint accepts once.
    void aceitarRefresh(const QString& refresh);
    // An access token accepted until expirarTokens().
    void aceitarToken(const QString& token);
    void expirarTokens();
    // What the token endpoint answers with: its lifetime (absent when < 0) and
    // whether it sends a new refresh token.
    void definirRespostaToken(int expiresIn, bool novoRefresh);
    int renovacoes() const;
    // The token endpoint answers this late (two terminals racing).
    void definirAtrasoToken(int ms);

    // An order (its detail JSON must carry "id") and a PLACED event for it.
    void adicionarPedido(const Json& detalhe, const QString& merchantId = QStringLiteral("m1"));
    void adicionarEvento(const Json& evento);
    // An order without any event (the test writes its events).
    void adicionarDetalhe(const Json& detalhe);
    // The merchant list ("/merchant/v1.0/merchants").
    void definirLojas(const Json& lojas);
    // The detail answers 404 this many times before it appears.
    void detalheAusente(const QString& orderId, int vezes);
    QString estado(const QString& orderId) const;
    int eventosPendentes() const;
    void definirStatusLoja(const Json& resposta);
    void definirMotivos(const Json& motivos);

    // Routes that other fakes answer (after the token check); nullopt: not theirs.
    void definirExtra(std::function<std::optional<RespostaHttp>(const PedidoHttp&)> extra);

    // The next request whose path starts with the prefix gets this answer.
    void roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta);

private:
    RespostaHttp atender(const PedidoHttp& p);
    RespostaHttp json(int status, const Json& j) const;
    bool autorizado(const PedidoHttp& p) const;

    mutable std::mutex m_mutex;
    QString m_clientId, m_clientSecret;
    QSet<QString> m_refresh, m_tokens;
    int m_expiresIn = 21600;
    bool m_novoRefresh = true;
    int m_renovacoes = 0;
    int m_atrasoToken = 0;
    int m_seq = 0;
    QList<Json> m_eventos;
    QMap<QString, Json> m_detalhes;
    QMap<QString, QString> m_estados;
    QMap<QString, int> m_ausente;
    Json m_statusLoja = Json::array();
    Json m_lojas = Json::array();
    Json m_motivos = Json::array();
    QList<QPair<QByteArray, RespostaHttp>> m_roteiro;
    std::function<std::optional<RespostaHttp>(const PedidoHttp&)> m_extra;
    ServidorHttpsTeste m_servidor; // last: stops before the state goes
};

} // namespace mesalto::teste
