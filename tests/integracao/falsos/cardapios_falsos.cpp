/*
 * Runs two independent menu servers, each keeping its menu as JSON that a client's writes change
 * and a test can read back. In the first, the export and the external-code PUT work on one
 * category tree. In the second, m_lista feeds the listing while m_publicados keeps the last JSON
 * posted under each code. In both, atender holds the mutex for the whole request and tries the
 * scripted replies, then the token, then the routes.
 */
#include "integracao/falsos/cardapios_falsos.h"

#include <QUrl>
#include <QUrlQuery>

namespace mesalto::teste {

namespace {

ServidorHttpsTeste::Opcoes opcoes() {
    ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    return o;
}

RespostaHttp json(int status, const nlohmann::ordered_json& j) {
    RespostaHttp r;
    r.status = status;
    r.texto = status < 300 ? "OK" : "Erro";
    r.tipo = "application/json";
    r.corpo = QByteArray::fromStdString(j.dump());
    return r;
}

} // namespace

AnotaAiCardapioFalso::AnotaAiCardapioFalso(const QString& token)
    : m_token(token), m_servidor([this](const PedidoHttp& p) { return atender(p); }, opcoes()) {}

void AnotaAiCardapioFalso::definirCategorias(const Json& categorias) {
    std::lock_guard l(m_mutex);
    // Replaces the whole tree, including any "external_id" that earlier PUTs wrote into it.
    m_categorias = categorias;
}

AnotaAiCardapioFalso::Json AnotaAiCardapioFalso::categorias() const {
    std::lock_guard l(m_mutex);
    return m_categorias;
}

void AnotaAiCardapioFalso::roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta) {
    std::lock_guard l(m_mutex);
    m_roteiro.append({prefixo, resposta});
}

RespostaHttp AnotaAiCardapioFalso::atender(const PedidoHttp& p) {
    std::lock_guard l(m_mutex);
    // The prefix is compared with the full path, "/partnerauth/v2" and query string included, and
    // a matching reply is removed as it is served.
    for (int i = 0; i < m_roteiro.size(); ++i)
        if (p.caminho.startsWith(m_roteiro[i].first))
            return m_roteiro.takeAt(i).second;
    if (QString::fromUtf8(p.cabecalho("Authorization")) != m_token)
        return json(401, {{"success", false}, {"message", "token invalido"}});
    const QByteArray base = "/partnerauth/v2";
    if (!p.caminho.startsWith(base))
        return json(404, {{"success", false}, {"message", "rota desconhecida"}});
    const QByteArray rota = p.caminho.mid(base.size());
    // The query string is still part of rota here, so the export matches only when the request
    // carries none.
    if (rota == "/nm-category/rest/simple-item/export/v2" && p.metodo == "GET")
        return json(200, {{"success", true}, {"data", m_categorias}});
    if (rota.startsWith("/item/external-id/") && p.metodo == "PUT") {
        // 18 is the length of "/item/external-id/"; what follows is the item id, still
        // percent-encoded.
        const QString id = QUrl::fromPercentEncoding(rota.mid(18));
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        if (!corpo.is_object() || !corpo.contains("document"))
            return json(400, {{"success", false}, {"message", "document obrigatorio"}});
        // Both loops take references, so the code is written into m_categorias itself and shows up
        // in the next export. The first item with the id ends the search.
        for (auto& c : m_categorias)
            for (auto& item : c["itens"])
                if (item.value("id", std::string()) == id.toStdString()) {
                    item["external_id"] = corpo["document"]["external_id"];
                    return json(200, {{"success", true}});
                }
        return json(404, {{"success", false}, {"message", "Item nao encontrado"}});
    }
    return json(404, {{"success", false}, {"message", "rota desconhecida"}});
}

ZapetaCardapioFalso::ZapetaCardapioFalso(const QString& token)
    : m_token(token), m_servidor([this](const PedidoHttp& p) { return atender(p); }, opcoes()) {}

void ZapetaCardapioFalso::adicionarProduto(const Json& produto) {
    std::lock_guard l(m_mutex);
    // Add products in ascending "produto_id": the listing walks m_lista in this order and skips
    // ids up to the cursor. With 5 before 3 and one per page, the first page returns 5 and the
    // second, from cursor 5, passes over 3.
    m_lista << produto;
}

QMap<QString, ZapetaCardapioFalso::Json> ZapetaCardapioFalso::publicados() const {
    std::lock_guard l(m_mutex);
    return m_publicados;
}

int ZapetaCardapioFalso::postsDeProdutos() const {
    std::lock_guard l(m_mutex);
    // Counts every POST that reaches the products route, also those dropped or refused for a bad
    // body. One answered by a scripted reply or refused for its token is not counted.
    return m_posts;
}

void ZapetaCardapioFalso::definirPaginacaoInfinita(bool sempreMais, bool cursorParado) {
    std::lock_guard l(m_mutex);
    m_sempreMais = sempreMais;
    m_cursorParado = cursorParado;
}

void ZapetaCardapioFalso::derrubarPost(int n) {
    std::lock_guard l(m_mutex);
    // Turned into an absolute POST number: after 2 POSTs, n = 1 stores 3, and the next POST raises
    // m_posts to 3 and is dropped. The counter only grows, so the drop happens once.
    m_derrubar = m_posts + n;
}

void ZapetaCardapioFalso::definirPorPagina(int n) {
    std::lock_guard l(m_mutex);
    m_porPagina = n;
}

void ZapetaCardapioFalso::roteirizar(const QByteArray& prefixo, const RespostaHttp& resposta) {
    std::lock_guard l(m_mutex);
    m_roteiro.append({prefixo, resposta});
}

RespostaHttp ZapetaCardapioFalso::atender(const PedidoHttp& p) {
    std::lock_guard l(m_mutex);
    for (int i = 0; i < m_roteiro.size(); ++i)
        if (p.caminho.startsWith(m_roteiro[i].first))
            return m_roteiro.takeAt(i).second;
    if (p.cabecalho("Authorization") != "Bearer " + m_token.toUtf8())
        return json(401, {{"sucesso", false}, {"mensagem", "token invalido"}});
    const QList<QByteArray> partes = p.caminho.split('?');
    const QByteArray rota = partes.first();
    const QUrlQuery q(QString::fromUtf8(partes.value(1)));
    if (rota == "/api/integracoes/v1/produtos" && p.metodo == "GET") {
        const QString codigo = q.queryItemValue(QStringLiteral("codigo_externo"), QUrl::FullyDecoded);
        Json prods = Json::array();
        // A lookup by code ignores paging: it returns the first product with that code, or an
        // empty list with status 200, and no "meta".
        if (q.hasQueryItem(QStringLiteral("codigo_externo"))) {
            for (const Json& j : m_lista)
                if (QString::fromStdString(j.value("codigo_externo", std::string())) == codigo) {
                    prods.push_back(j);
                    break;
                }
            return json(200, {{"sucesso", true}, {"dados", {{"produtos", prods}}}});
        }
        // A missing cursor reads as 0, so a product whose id is 0 or absent never appears in a
        // paged listing.
        const qint64 desde = q.queryItemValue(QStringLiteral("since_id")).toLongLong();
        // The client has to send "limit": a missing one reads as 0 and gives an empty page. A
        // larger one is capped at m_porPagina.
        const int limite = qMin(m_porPagina, q.queryItemValue(QStringLiteral("limit")).toInt());
        qint64 ultimo = desde;
        bool mais = false;
        for (const Json& j : m_lista) {
            const qint64 id = j.value("produto_id", qint64(0));
            if (id <= desde)
                continue;
            // Tested only once another product past the cursor turns up, so a page that is exactly
            // full at the end of the list does not claim more. With ids 1 to 4 and a limit of 2,
            // the first page sets mais on reaching 3 and answers cursor 2; the page from 2 returns
            // 3 and 4 with mais false.
            if (int(prods.size()) >= limite) {
                mais = true;
                break;
            }
            prods.push_back(j);
            ultimo = id;
        }
        // When "has_more" is forced and nothing is left, the cursor still moves by 1, so an empty
        // page from 5 answers 6 and the client never sees it stand still. m_cursorParado overrides
        // this and echoes the cursor received.
        Json meta = {{"has_more", mais || m_sempreMais}, {"next_since_id", m_cursorParado ? desde : ultimo + (m_sempreMais && !mais ? 1 : 0)}};
        return json(200, {{"sucesso", true}, {"dados", {{"produtos", prods}, {"meta", meta}}}});
    }
    if (rota == "/api/integracoes/v1/produtos" && p.metodo == "POST") {
        // Checked before the body is read, so a dropped POST stores nothing and the client must
        // send its products again.
        if (++m_posts == m_derrubar) {
            RespostaHttp r;
            r.fecharSemResposta = true;
            return r;
        }
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        if (!corpo.is_object() || !corpo.contains("produtos"))
            return json(400, {{"sucesso", false}, {"mensagem", "produtos obrigatorio"}});
        int criados = 0, atualizados = 0;
        Json resultado = Json::array();
        for (const Json& prod : corpo["produtos"]) {
            const QString cod = QString::fromStdString(prod.value("codigo_externo", std::string()));
            if (!m_publicados.contains(cod)) {
                // listed from now on, as the platform would
                qint64 maior = 0;
                // The new id is one above the highest listed, which keeps an ascending m_lista
                // ascending, as paging needs. An empty list gives 1.
                for (const Json& j : m_lista)
                    maior = std::max<qint64>(maior, j.value("produto_id", qint64(0)));
                m_lista << Json{{"produto_id", maior + 1}, {"codigo_externo", cod.toStdString()},
                                {"nome", prod.value("nome", std::string())}, {"preco", prod.value("preco", Json(0))},
                                {"categoria", prod.value("categoria", Json::object())}};
            }
            (m_publicados.contains(cod) ? atualizados : criados)++;
            // Stored after the count above; the other way round, each new product would count as
            // updated. A code sent twice in one POST counts once as created and once as updated.
            m_publicados[cod] = prod;
            resultado.push_back({{"codigo_externo", cod.toStdString()}, {"status", "ok"}});
        }
        return json(200, {{"sucesso", true},
                          {"mensagem", "Produtos processados"},
                          {"dados", {{"resumo", {{"criados", criados}, {"atualizados", atualizados}, {"falhas", 0}}},
                                     {"produtos", resultado}}}});
    }
    if ((rota == "/api/integracoes/v1/produtos/codigo-externo" ||
         rota == "/api/integracoes/v1/formas-pagamento/codigo-externo") && p.metodo == "POST") {
        const Json corpo = Json::parse(p.corpo.toStdString(), nullptr, false);
        if (!corpo.is_object())
            return json(400, {{"sucesso", false}, {"mensagem", "corpo invalido"}});
        if (rota.contains("produtos")) {
            // The two defaults differ, 0 and -1, so a product without an id never matches a body
            // without one.
            for (Json& j : m_lista)
                if (j.value("produto_id", qint64(0)) == corpo.value("produto_id", qint64(-1))) {
                    j["codigo_externo"] = corpo["codigo_externo"];
                    return json(200, {{"sucesso", true}, {"mensagem", "Codigo externo atualizado"}});
                }
            return json(404, {{"sucesso", false}, {"mensagem", "Produto nao encontrado"}});
        }
        // Payment methods are acknowledged without being stored; a test can check them through the
        // recorded requests.
        return json(200, {{"sucesso", true}});
    }
    return json(404, {{"sucesso", false}, {"mensagem", "rota desconhecida"}});
}

} // namespace mesalto::teste
