#pragma once
// A fake AnotaAI partner API on the test HTTPS server: the store token in
// "Authorization" with no scheme word, orders answered in the envelope
// "success", "message", "info", a paged ping list and legal transitions
// (accept, ready, finalize, cancel with a justification). Scriptable like
// the iFood fake; every request recorded. The AnotaAI order adapter's tests
// extend it.

#include "plataforma/http/servidor_https_teste.h"

#include <QMap>
#include <QString>
#include <mutex>
#include <nlohmann/json.hpp>

namespace mesalto::teste {

class AnotaAiFalso {
public:
    using Json = nlohmann::ordered_json;

    explicit AnotaAiFalso(const QString& token);
    QString urlBase() const { return m_servidor.url(QString()); }
    QList<PedidoHttp> pedidos() const { return m_servidor.pedidos(); }

    // An order (its JSON must carry "_id"), listed in the ping list.
    void adicionarPedido(const Json& pedido);
    // Status of an order: 0 new, 1 accepted, 2 ready, 3 finished, 4 cancelled.
    int estado(const QString& id) const;
    QString justificativa(const QString& id) const;
    // Orders per page of the ping list.
    void definirPorPagina(int n);
    // A list page without "limit" and "currentpage" (it never advances).
    void omitirPaginacao(bool omitir);
    void roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta);

private:
    RespostaHttp atender(const PedidoHttp& p);

    mutable std::mutex m_mutex;
    QString m_token;
    int m_porPagina = 10;
    bool m_semPaginacao = false;
    QStringList m_ordem;
    QMap<QString, Json> m_pedidos;
    QMap<QString, int> m_estados;
    QMap<QString, QString> m_justificativas;
    QList<QPair<QByteArray, RespostaHttp>> m_roteiro;
    ServidorHttpsTeste m_servidor;
};

} // namespace mesalto::teste
