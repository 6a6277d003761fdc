/*
 * Adds a menu catalog to an existing iFood fake instead of running a server of its own: the
 * constructor registers atender as an extra handler, which takes the paths under "/catalog/" and
 * declines the rest. The state is one tree of categories, items, option groups and options, which
 * PUT and PATCH change in place and the listing and the getters read. The public methods and
 * atender lock m_mutex, while the two lookup helpers rely on the lock atender already holds. Ids
 * for new categories and batches come from one shared counter.
 */
#include "integracao/falsos/catalogo_ifood_falso.h"

#include <QUrl>

namespace mesalto::teste {

namespace {

RespostaHttp resposta(int status, const nlohmann::ordered_json& j) {
    RespostaHttp r;
    r.status = status;
    r.texto = status < 300 ? "OK" : "Erro";
    r.tipo = "application/json";
    r.corpo = QByteArray::fromStdString(j.dump());
    return r;
}

// Gives an empty string when the key is missing, the value is not a string or j is not an object,
// so a malformed body can be read without throwing.
std::string s(const nlohmann::ordered_json& j, const char* k) {
    auto it = j.find(k);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

CatalogoIfoodFalso::CatalogoIfoodFalso(IfoodFalso& ifood) {
    m_catalogos = Json::array({{{"catalogId", "cat-1"}, {"context", Json::array({"DELIVERY"})}}});
    // The handler keeps a pointer to this object, so it must stay alive and in place for as long
    // as ifood can receive requests.
    ifood.definirExtra([this](const PedidoHttp& p) { return atender(p); });
}

void CatalogoIfoodFalso::definirCatalogos(const Json& c) {
    std::lock_guard l(m_mutex);
    m_catalogos = c;
}

void CatalogoIfoodFalso::definirCategorias(const Json& c) {
    std::lock_guard l(m_mutex);
    m_categorias = c;
}

CatalogoIfoodFalso::Json CatalogoIfoodFalso::categorias() const {
    std::lock_guard l(m_mutex);
    return m_categorias;
}

// Returns a copy of the first item with the code, in category order, or a JSON null when there is
// none. Later requests do not change the copy.
CatalogoIfoodFalso::Json CatalogoIfoodFalso::item(const QString& codigo) const {
    std::lock_guard l(m_mutex);
    for (const Json& c : m_categorias)
        for (const Json& i : c.value("items", Json::array()))
            if (s(i, "externalCode") == codigo.toStdString())
                return i;
    return nullptr;
}

// Makes duplicates visible, which item() would hide: the same code in two categories gives 2.
int CatalogoIfoodFalso::itensComCodigo(const QString& codigo) const {
    std::lock_guard l(m_mutex);
    int n = 0;
    for (const Json& c : m_categorias)
        for (const Json& i : c.value("items", Json::array()))
            n += s(i, "externalCode") == codigo.toStdString();
    return n;
}

// Only marks the id: an item already in the tree stays listed, but a later PUT of it answers 409.
void CatalogoIfoodFalso::marcarExcluido(const QString& id) {
    std::lock_guard l(m_mutex);
    m_excluidos << id;
}

// The batch route knows just the ids set here. A PATCH hands out a batch id without recording it,
// so asking for that id answers 404 until a test defines it.
void CatalogoIfoodFalso::definirStatusLote(const QString& id, const Json& r) {
    std::lock_guard l(m_mutex);
    m_lotes[id] = r;
}

void CatalogoIfoodFalso::criarCategoriaSemCorpo(bool sem) {
    std::lock_guard l(m_mutex);
    m_categoriaSemCorpo = sem;
}

int CatalogoIfoodFalso::uploads() const {
    std::lock_guard l(m_mutex);
    return m_uploads;
}

int CatalogoIfoodFalso::leiturasCategorias() const {
    std::lock_guard l(m_mutex);
    return m_leituras;
}

QList<QByteArray> CatalogoIfoodFalso::corposPut() const {
    std::lock_guard l(m_mutex);
    return m_puts;
}

// Returns a pointer into m_categorias, valid only while the mutex is held and no item is added or
// removed. It does not lock, because atender calls it with the mutex taken and a second lock would
// deadlock.
CatalogoIfoodFalso::Json* CatalogoIfoodFalso::itemPorId(const QString& id) {
    for (Json& c : m_categorias)
        if (c.contains("items"))
            for (Json& i : c["items"])
                if (s(i, "id") == id.toStdString())
                    return &i;
    return nullptr;
}

// Follows the same pointer and locking rules as itemPorId. If several groups carry the same option
// id, only the first one found is returned, and so only that one is changed.
CatalogoIfoodFalso::Json* CatalogoIfoodFalso::opcaoPorId(const QString& id) {
    for (Json& c : m_categorias)
        if (c.contains("items"))
            for (Json& i : c["items"])
                if (i.contains("optionGroups"))
                    for (Json& g : i["optionGroups"])
                        for (Json& o : g["options"])
                            if (s(o, "id") == id.toStdString())
                                return &o;
    return nullptr;
}

std::optional<RespostaHttp> CatalogoIfoodFalso::atender(const PedidoHttp& p) {
    const QByteArray caminho = p.caminho.split('?').first();
    const QByteArray base = "/catalog/v2.0/merchants/m1";
    // An empty optional means the path is not one of this catalog's, which differs from the 404
    // given to unknown routes under "/catalog/".
    if (!caminho.startsWith("/catalog/"))
        return std::nullopt;
    std::lock_guard l(m_mutex);
    if (!caminho.startsWith(base))
        return resposta(404, {{"message", "merchant desconhecido"}});
    const QByteArray rota = caminho.mid(base.size());
    // An empty body becomes null and invalid JSON a discarded value. Neither is an object, so
    // is_object() and contains() are false for both.
    const Json corpo = p.corpo.isEmpty() ? Json() : Json::parse(p.corpo.toStdString(), nullptr, false);
    if (rota == "/catalogs" && p.metodo == "GET")
        return resposta(200, m_catalogos);
    // The catalog id in the path is not looked at: all catalogs share the same categories.
    if (rota.startsWith("/catalogs/") && rota.endsWith("/categories")) {
        if (p.metodo == "GET") {
            ++m_leituras;
            // Looks at p.caminho because the query string has been cut from caminho.
            if (p.caminho.contains("includeItems=true"))
                return resposta(200, m_categorias);
            Json semItens = Json::array();
            // c is a copy, so erasing its items leaves the stored category whole.
            for (Json c : m_categorias) {
                c.erase("items");
                semItens.push_back(c);
            }
            return resposta(200, semItens);
        }
        // m_seq also numbers batches: after "catg-1", the first item PATCH answers "lote-2".
        const std::string id = "catg-" + std::to_string(++m_seq);
        m_categorias.push_back({{"id", id}, {"name", s(corpo, "name")}, {"items", Json::array()}});
        // The category exists by now even though the answer carries no id, so the client has to
        // find it by listing the categories again.
        if (m_categoriaSemCorpo) {
            RespostaHttp r;
            r.status = 201;
            return r;
        }
        return resposta(201, {{"id", id}});
    }
    if (rota == "/image/upload") {
        // Refused uploads count too, and the count names the file: if the first is refused, the
        // second gets "img/2.png".
        ++m_uploads;
        const std::string img = s(corpo, "image");
        if (!QString::fromStdString(img).startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return resposta(400, {{"message", "image precisa ser data URI"}});
        return resposta(200, {{"imagePath", "img/" + std::to_string(m_uploads) + ".png"}});
    }
    if (rota == "/items" && p.metodo == "PUT") {
        // Kept raw and before any check, so corposPut() also holds the bodies that are refused
        // below.
        m_puts << p.corpo;
        if (!corpo.is_object())
            return resposta(400, {{"message", "corpo invalido"}});
        const Json& it = corpo["item"];
        const QString id = QString::fromStdString(s(it, "id"));
        // Checked before the tree is touched, so a refused PUT changes nothing in it.
        if (m_excluidos.contains(id))
            return resposta(409, {{"message", "Item " + id.toStdString() + " was DELETED"}});
        // The body holds flat lists that refer to each other by id. Indexing products and options
        // lets the code below build the nested form that the listing returns.
        QMap<std::string, Json> produtos;
        for (const Json& pr : corpo["products"])
            produtos[s(pr, "id")] = pr;
        QMap<std::string, Json> opcoes;
        for (const Json& o : corpo["options"])
            opcoes[s(o, "id")] = o;
        // value() returns a null Json for an unknown id, from which s() reads empty strings, so a
        // missing product shows up as an item without name or image. The const reference keeps the
        // temporary alive.
        const Json& prod = produtos.value(s(it, "productId"));
        Json vivo = {{"id", s(it, "id")}, {"externalCode", s(it, "externalCode")}, {"name", s(prod, "name")},
                     {"status", s(it, "status")}, {"productId", s(it, "productId")}, {"price", it["price"]},
                     {"imagePath", s(prod, "imagePath")}};
        Json grupos = Json::array();
        for (const Json& g : corpo["optionGroups"]) {
            Json ops = Json::array();
            for (const Json& oid : g["optionIds"]) {
                // An option has no name or image of its own in the body; both come from the
                // product it points to. The order of "optionIds" becomes the order of the options.
                const Json& o = opcoes.value(oid.get<std::string>());
                const Json& po = produtos.value(s(o, "productId"));
                ops.push_back({{"id", s(o, "id")}, {"externalCode", s(o, "externalCode")}, {"productId", s(o, "productId")},
                               {"name", s(po, "name")}, {"status", s(o, "status")}, {"price", o["price"]},
                               {"imagePath", s(po, "imagePath")}});
            }
            grupos.push_back({{"id", s(g, "id")}, {"externalCode", s(g, "externalCode")}, {"name", s(g, "name")},
                              {"min", g["min"]}, {"max", g["max"]}, {"options", ops}});
        }
        vivo["optionGroups"] = grupos;
        // Replace where it is, or create in its category.
        for (Json& c : m_categorias)
            if (c.contains("items"))
                for (auto i = c["items"].begin(); i != c["items"].end(); ++i)
                    if (s(*i, "id") == id.toStdString()) {
                        // erase() invalidates the iterator, so the loop must end here.
                        c["items"].erase(i);
                        break;
                    }
        // The new version goes to the end of the category in "categoryId", so a PUT can change an
        // item's position or move it to another category.
        for (Json& c : m_categorias)
            if (s(c, "id") == s(it, "categoryId")) {
                c["items"].push_back(vivo);
                return resposta(200, {{"id", id.toStdString()}});
            }
        return resposta(400, {{"message", "categoryId desconhecida"}});
    }
    // Must be tested before the general "/items/" PATCH, which would otherwise take "externalCode"
    // for an item id.
    if (rota == "/items/externalCode" && p.metodo == "PATCH") {
        Json* i = itemPorId(QString::fromStdString(s(corpo, "itemId")));
        if (!i)
            return resposta(404, {{"message", "item nao encontrado"}});
        (*i)["externalCode"] = s(corpo, "externalCode");
        return resposta(200, Json::object());
    }
    if (rota.startsWith("/items/") && p.metodo == "PATCH") {
        Json* i = itemPorId(QUrl::fromPercentEncoding(rota.mid(7)));
        if (!i)
            return resposta(404, {{"message", "item nao encontrado"}});
        // Only the fields that were sent change; a body with just "price" leaves "status" alone.
        if (corpo.contains("price"))
            (*i)["price"] = corpo["price"];
        if (corpo.contains("status"))
            (*i)["status"] = corpo["status"];
        // The change is already applied although 202 announces a batch, so a test sees it without
        // asking for the batch.
        return resposta(202, {{"batchId", "lote-" + std::to_string(++m_seq)}});
    }
    // The fields in the body decide what is written, not which of the two routes was called.
    if ((rota == "/options/price" || rota == "/options/status") && p.metodo == "PATCH") {
        Json* o = opcaoPorId(QString::fromStdString(s(corpo, "optionId")));
        if (!o)
            return resposta(404, {{"message", "opcao nao encontrada"}});
        if (corpo.contains("price"))
            (*o)["price"] = corpo["price"];
        if (corpo.contains("status"))
            (*o)["status"] = corpo["status"];
        return resposta(200, Json::object());
    }
    if (rota.startsWith("/batch/") && p.metodo == "GET") {
        const QString id = QUrl::fromPercentEncoding(rota.mid(7));
        if (!m_lotes.contains(id))
            return resposta(404, {{"message", "lote nao encontrado"}});
        return resposta(200, m_lotes.value(id));
    }
    return resposta(404, {{"message", "rota desconhecida"}});
}

} // namespace mesalto::teste
