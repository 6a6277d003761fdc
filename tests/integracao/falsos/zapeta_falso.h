#pragma once
// A fake Zapeta integration API on the test HTTPS server: "Authorization:
// Bearer <token>", answers in the envelope "sucesso", "mensagem", "dados",
// pending orders that leave the list once acknowledged, a scripted page of
// changed orders and the order actions (the cancel answers with a settable
// status). Scriptable by path prefix; every request recorded.

#include "plataforma/http/servidor_https_teste.h"

#include <QMap>
#include <QString>
#include <mutex>
#include <nlohmann/json.hpp>

namespace mesalto::teste {

class ZapetaFalso {
public:
    using Json = nlohmann::ordered_json;

    explicit ZapetaFalso(const QString& token);
    QString urlBase() const { return m_servidor.url(QString()); }
    QList<PedidoHttp> pedidos() const { return m_servidor.pedidos(); }

    // A pending order (its JSON must carry "pedido_id").
    void adicionarPendente(const Json& pedido);
    int pendentes() const;
    // The "dados" of the next changed-orders answers.
    void definirAlterados(const Json& dados);
    // The "dados"."status" of the cancel answer ("" for none).
    void definirStatusCancelamento(const QString& status);
    // The actions received, as "<id> <action>".
    QStringList acoes() const;
    void roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta);

private:
    RespostaHttp atender(const PedidoHttp& p);

    mutable std::mutex m_mutex;
    QString m_token;
    QStringList m_ordem;
    QMap<QString, Json> m_pendentes;
    Json m_alterados = Json::object();
    QString m_statusCancelamento = QStringLiteral("cancelled");
    QStringList m_acoes;
    QList<QPair<QByteArray, RespostaHttp>> m_roteiro;
    ServidorHttpsTeste m_servidor;
};

} // namespace mesalto::teste
