#pragma once
// Fake AnotaAI and Zapeta menus on the test HTTPS server.
//
// AnotaAI: the menu partner API under "/partnerauth/v2" (token in
// "Authorization" without scheme): the menu export answers the categories
// set by the test; the item external-code PUT writes "external_id" into the
// item. Zapeta: the products of the integration API, paged by "since_id"
// with "limit"; a POST of products creates or updates them by external code
// and answers with "resumo"; the external-code POST writes the code into a
// product. Both scriptable by path prefix and record every request.

#include "plataforma/http/servidor_https_teste.h"

#include <QMap>
#include <QString>
#include <mutex>
#include <nlohmann/json.hpp>

namespace mesalto::teste {

class AnotaAiCardapioFalso {
public:
    using Json = nlohmann::ordered_json;
    explicit AnotaAiCardapioFalso(const QString& token);
    // The host address (the adapter adds "/partnerauth/v2").
    QString urlBase() const { return m_servidor.url(QString()); }
    QList<PedidoHttp> pedidos() const { return m_servidor.pedidos(); }
    // The "data" of the export (an array of categories).
    void definirCategorias(const Json& categorias);
    Json categorias() const;
    void roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta);

private:
    RespostaHttp atender(const PedidoHttp& p);
    mutable std::mutex m_mutex;
    QString m_token;
    Json m_categorias = Json::array();
    QList<QPair<QByteArray, RespostaHttp>> m_roteiro;
    ServidorHttpsTeste m_servidor;
};

class ZapetaCardapioFalso {
public:
    using Json = nlohmann::ordered_json;
    explicit ZapetaCardapioFalso(const QString& token);
    QString urlBase() const { return m_servidor.url(QString()); }
    QList<PedidoHttp> pedidos() const { return m_servidor.pedidos(); }
    // A product as listed (it must carry "produto_id").
    void adicionarProduto(const Json& produto);
    // Products by external code, as last posted (the posted JSON).
    QMap<QString, Json> publicados() const;
    int postsDeProdutos() const;
    // Listing pages: a "has_more" forced true, a "next_since_id" that never moves.
    void definirPaginacaoInfinita(bool sempreMais, bool cursorParado);
    void definirPorPagina(int n);
    // The n-th products POST from now (1 = the next) loses its connection.
    void derrubarPost(int n);
    void roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta);

private:
    RespostaHttp atender(const PedidoHttp& p);
    mutable std::mutex m_mutex;
    QString m_token;
    QList<Json> m_lista;
    QMap<QString, Json> m_publicados;
    int m_posts = 0;
    int m_derrubar = -1;
    int m_porPagina = 200;
    bool m_sempreMais = false, m_cursorParado = false;
    QList<QPair<QByteArray, RespostaHttp>> m_roteiro;
    ServidorHttpsTeste m_servidor;
};

} // namespace mesalto::teste
