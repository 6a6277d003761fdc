#pragma once
// A fake iFood catalogue v2.0 behind IfoodFalso (its tokens guard it):
// catalogues with contexts, categories with live items as iFood lists them,
// category creation, photo upload, the whole-item PUT (creates or replaces by
// item id; ids marked deleted answer 409), price and status PATCHes of items
// and options, external codes and batches. Every change is kept, so a test
// reads the catalogue back as the adapter would.

#include "integracao/falsos/ifood_falso.h"

#include <QSet>
#include <optional>

namespace mesalto::teste {

class CatalogoIfoodFalso {
public:
    using Json = nlohmann::ordered_json;
    // Attaches itself to the fake's routes (merchant "m1").
    explicit CatalogoIfoodFalso(IfoodFalso& ifood);

    void definirCatalogos(const Json& catalogos);
    // Categories as listed with items (an array).
    void definirCategorias(const Json& categorias);
    Json categorias() const;
    // The live item with that external code, or null.
    Json item(const QString& codigo) const;
    int itensComCodigo(const QString& codigo) const;
    // Item ids that answer the PUT with 409 "...DELETED...".
    void marcarExcluido(const QString& itemId);
    void definirStatusLote(const QString& id, const Json& resposta);
    // The category POST answers 201 with an empty body.
    void criarCategoriaSemCorpo(bool sem);
    int uploads() const;
    int leiturasCategorias() const;
    QList<QByteArray> corposPut() const;

    std::optional<RespostaHttp> atender(const PedidoHttp& p);

private:
    Json* itemPorId(const QString& id);
    Json* opcaoPorId(const QString& id);

    mutable std::mutex m_mutex;
    Json m_catalogos;
    Json m_categorias = Json::array();
    QSet<QString> m_excluidos;
    QMap<QString, Json> m_lotes;
    bool m_categoriaSemCorpo = false;
    int m_uploads = 0, m_leituras = 0, m_seq = 0;
    QList<QByteArray> m_puts;
};

} // namespace mesalto::teste
