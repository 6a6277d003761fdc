/*
 * Publishes local products as items of a store's iFood catalog, reads that catalog back and
 * corrects prices and availability in it. Requests pass through Enviar, which adds the bearer
 * token and repeats a call once after a 401. Publication runs from PublicarProdutos through
 * PublicarProduto, MontarItemCatalogo and SalvarItem, which uploads the photos and then sends the
 * whole item in one PUT. An index of what is already in the catalog, read once per adapter, lets a
 * product keep the ids it has there; ids not found in it are derived from fixed names.
 * AtualizarPorPatch skips the index, reads the catalog afresh and patches just the differences.
 */
#include "integracao/ifood_cardapio.h"

#include "integracao/cardapio_delivery.h"
#include "integracao/catalogo_edicao.h"
#include "integracao/falha_plataforma.h"
#include "integracao/ifood_auth.h"
#include "integracao/imagem.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/produto_publicacao.h"
#include "integracao/request.h"
#include "integracao/vinculos.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

#include <QCryptographicHash>
#include <QMap>
#include <QSet>
#include <QUuid>
#include <cmath>

namespace mesalto::integracao {

namespace {

// The operator's sentence of a failed answer.
template <typename R> QString falhaHttp(const R& r) {
    // Takes any answer type with the members status, corpo and espera; the wait time goes along
    // with the body because the translation receives all three.
    return TraduzirFalhaPlataforma(r.status, r.corpo, r.espera);
}

// The two availability words used for items, groups and options alike. Readers of the catalog
// compare against "AVAILABLE" without regard to case and take any other text as unavailable.
QString status(bool disponivel) {
    return disponivel ? QStringLiteral("AVAILABLE") : QStringLiteral("UNAVAILABLE");
}

// Price object shared by items and options. A former price of zero or less leaves "originalValue"
// out altogether: (25.9, 0) gives just "value", while (19.9, 25.9) gives both members.
Json jsonPreco(double preco, double precoDe) {
    Json p = Json::object();
    p["value"] = ArredondarABNT(preco, 2);
    if (precoDe > 0)
        p["originalValue"] = ArredondarABNT(precoDe, 2);
    return p;
}

bool branco(const QString& s) { return s.trimmed().isEmpty(); }
// Success test for the raw status: 200 to 299 inclusive, so a 202 for queued work counts as
// success and a redirect does not.
bool ok2xx(int s) { return s >= 200 && s <= 299; }
QString aspas(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Text of a response member: objects and arrays read as empty text.
QString textoResp(const Json& o, const char* chave) {
    // A missing member also reads as empty text, so callers need a single isEmpty test for
    // missing, structured and blank alike.
    const Json* m = json::Membro(o, chave);
    if (!m || m->is_object() || m->is_array())
        return QString();
    return json::TextoDe(*m);
}

// Reads "value" by default or "originalValue" on request. Without a price object the result is
// 0.0, which lets AtualizarPorPatch compare "no former price" on the platform with precoDe = 0
// here.
double precoResp(const Json& o, const char* campo = "value") {
    const Json* p = json::Objeto(o, "price");
    return p ? json::NumeroDeTexto(textoResp(*p, campo)) : 0.0;
}

// Two-decimal text for the operator's messages; the numbers sent to the platform come from
// jsonPreco instead.
QString formatado(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// Price and former price sent for a product.
void precosDoItem(const TProdutoPublicacaoDelivery& p, double& preco, double& precoDe) {
    // Zero means no former price, and jsonPreco then omits it. It is set before the branches so
    // that the sizes branch and the plain one leave it so.
    precoDe = 0;
    // With sizes, the item costs as much as its cheapest size and each size option carries the
    // difference. Sizes of 45, 30 and 60 give an item price of 30 and options of 15, 0 and 30. A
    // promotional price is ignored in this branch.
    if (p.EmitirTamanhos() && p.TemTamanhos()) {
        preco = 0;
        // The flag, rather than a starting value, marks the first size, so a list whose lowest
        // price is 0 still yields 0.
        bool primeiro = true;
        for (const auto& t : p.Tamanhos)
            if (primeiro || t->Preco < preco) {
                preco = t->Preco;
                primeiro = false;
            }
        return;
    }
    // The promotional price becomes the selling price and the normal one the former price: 40 with
    // a promotion of 32 gives preco 32 and precoDe 40. A promotion flagged with a price of zero
    // falls through to the normal price.
    if (p.TemPromocional && p.PrecoPromocional > 0) {
        preco = p.PrecoPromocional;
        precoDe = p.Preco;
        return;
    }
    preco = p.Preco;
}

// All three conditions must hold; a product that is inactive, not for sale or blocked for delivery
// is still published, but as UNAVAILABLE.
bool disponivel(const TProdutoPublicacaoDelivery& p) { return p.Ativo && p.PermiteVenda && !p.BloqueiaDelivery; }

} // namespace

// ---- Common ground ---------------------------------------------------------

QString TIntegracaoV2IfoodCardapioAdapter::IdDerivado(const QString& ANome) {
    // Turns a name into a repeatable UUID: the same name gives the same id on any terminal and in
    // any run, so publishing again addresses the same record without storing the id. MD5 serves
    // here just to spread names over 32 hex digits.
    QString h = QString::fromLatin1(QCryptographicHash::hash(ANome.toUtf8(), QCryptographicHash::Md5).toHex());
    // Position 12 is the version digit of a UUID and is forced to 4, so the derived id has the
    // shape of a random one.
    h[12] = QLatin1Char('4');
    // Position 16 holds the variant, which must be 8, 9, a or b. The hash digit is reduced modulo
    // 4 to choose: digit e is 14, 14 % 4 = 2, giving 'a'; digit 7 gives 3, so 'b'.
    const int v = QString(h[16]).toInt(nullptr, 16);
    h[16] = QLatin1Char("89ab"[v % 4]);
    // Cuts the 32 digits into the usual 8-4-4-4-12 groups.
    return h.left(8) + QLatin1Char('-') + h.mid(8, 4) + QLatin1Char('-') + h.mid(12, 4) + QLatin1Char('-') +
           h.mid(16, 4) + QLatin1Char('-') + h.mid(20);
}

QString TIntegracaoV2IfoodCardapioAdapter::NovoIdRandomico() {
    // Lower case and without braces, the same form as IdDerivado, so both kinds of id can stand
    // side by side in one item.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString TIntegracaoV2IfoodCardapioAdapter::mascarar(const QString& t) const {
    // Applied to messages that may carry the platform's answer or an exception's text before they
    // go into a result, since such text could repeat a token or secret of the store.
    return MascararSegredos(t, m_loja);
}

QString TIntegracaoV2IfoodCardapioAdapter::MerchantId() const {
    // A null store and a blank code end in the same exception, so paths and derived ids are not
    // built on an empty merchant.
    const QString m = m_loja ? m_loja->CodigoExternoLoja.trimmed() : QString();
    if (m.isEmpty())
        throw ErroIntegracao(QStringLiteral(
            "MerchantId (codigo_externo_loja) do iFood nao configurado. Autorize/atualize a loja primeiro."));
    return m;
}

QString TIntegracaoV2IfoodCardapioAdapter::base() const {
    // Common prefix of the catalog paths. It throws through MerchantId when the store has no code,
    // which is why callers evaluate it inside a try block of their own.
    return QStringLiteral("/catalog/v2.0/merchants/") + SegmentoCaminho(MerchantId());
}

std::shared_ptr<iqvRequest> TIntegracaoV2IfoodCardapioAdapter::NovaRequisicao(const QString& caminho) {
    // The store is tested before the request is created and the connection before the token is
    // asked for, because the token lookup dereferences both. AccessTokenIfood may renew the token
    // and may throw.
    if (!m_loja)
        throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
    auto req = CriarRequestLoja(m_loja, caminho, TempoLimiteIntegracaoMs());
    if (!m_c)
        throw ErroIntegracao(QStringLiteral("Access token iFood indisponivel."));
    req->GetRequestBase().TokenBearer(AccessTokenIfood(*m_c, *m_loja));
    return req;
}

TIntegracaoV2IfoodCardapioAdapter::Resposta TIntegracaoV2IfoodCardapioAdapter::Enviar(const QByteArray& metodo,
                                                                                   const QString& caminho,
                                                                                   const QByteArray& corpo) {
    // Callers write the query as part of the path. The part after '?' is taken off here and added
    // parameter by parameter, so the request receives a clean path.
    const int q = caminho.indexOf(QLatin1Char('?'));
    // Builds a complete new request on each call, since the repeat needs the renewed token. The
    // token used is handed back through the parameter so that the renewal knows which one was
    // refused.
    auto enviar = [&](QString& token) {
        if (!m_loja)
            throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
        auto req = CriarRequestLoja(m_loja, q < 0 ? caminho : caminho.left(q), TempoLimiteIntegracaoMs());
        if (!m_c)
            throw ErroIntegracao(QStringLiteral("Access token iFood indisponivel."));
        token = AccessTokenIfood(*m_c, *m_loja);
        req->GetRequestBase().TokenBearer(token);
        // Splits at the first '=' only: "a=b=c" becomes name "a" and value "b=c". Empty pieces
        // between two '&' are skipped.
        if (q >= 0)
            for (const QString& par : caminho.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts))
                req->AddQuery(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
        if (!corpo.isEmpty())
            req->AddBody(QString::fromLatin1(corpo));
        // Anything other than PATCH, POST or PUT goes out as a GET, so a further method has to be
        // added to this list before it can be used.
        const QByteArray m = metodo.toUpper();
        return req->GetRequestBase().Executar(m == "PATCH" || m == "POST" || m == "PUT" ? m : QByteArray("GET"));
    };
    QString token;
    TRetorno r = enviar(token);
    // A token revoked before its expiry: renewed once, sent once more.
    if (r.StatusCode == 401) {
        // The refused token is passed along so that a terminal finding it already replaced takes
        // the new one rather than spending another renewal. Both pointers are valid here, as
        // enviar throws on a null one. The second answer is returned whatever its status, so a
        // repeated 401 cannot loop.
        ForcarRenovacaoTokenIfood(*m_c, *m_loja, token);
        r = enviar(token);
    }
    return {r.Mensagem, r.StatusCode, r.EsperaSeg};
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::EnviarPatch(const QString& caminho, const QByteArray& corpo,
                                                                   const QString& rotulo) {
    // The request itself runs inside this try, so its failures come back as a failed result that
    // starts with the label.
    try {
        const Resposta r = Enviar("PATCH", caminho, corpo);
        if (!ok2xx(r.status))
            return TResultadoIntegracao::Falha(
                mascarar(rotulo + QStringLiteral(": ") + falhaHttp(r)));
        // The body is optional: a 2xx with empty or unreadable content still counts as sent. With
        // a "batchId" the platform has only accepted the change, and AcompanharLote can tell later
        // how that batch ended.
        const auto j = json::Ler(r.corpo);
        const QString lote = j && j->is_object() ? textoResp(*j, "batchId") : QString();
        if (!lote.isEmpty())
            return TResultadoIntegracao::Ok(rotulo + QStringLiteral(" aceito pelo iFood (lote ") + lote +
                                            QStringLiteral(")."));
        return TResultadoIntegracao::Ok(rotulo + QStringLiteral(" enviado ao iFood."));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(rotulo + QStringLiteral(": ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(
            rotulo + QStringLiteral(": ") +
            mascarar(erros::RegistrarErroOperador(e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.EnviarPatch"))));
    }
}

QString TIntegracaoV2IfoodCardapioAdapter::DescobrirCatalogId() {
    // Goes to the platform on each call; CatalogId is the cached way to the same answer. An HTTP
    // failure throws, while a body that is not a list gives an empty id.
    const Resposta r = Enviar("GET", base() + QStringLiteral("/catalogs"), {});
    if (!ok2xx(r.status))
        throw ErroIntegracao(QStringLiteral("Falha ao listar catalogos iFood: ") + mascarar(falhaHttp(r)));
    const auto j = json::Ler(r.corpo);
    if (!j || !j->is_array())
        return QString();
    // Fallback: the first catalog that has an id, used when none of them declares the DELIVERY
    // context.
    QString reserva;
    for (const Json& c : *j) {
        if (!c.is_object())
            continue;
        const QString id = textoResp(c, "catalogId");
        if (reserva.isEmpty() && !id.isEmpty())
            reserva = id;
        // A catalog may serve several contexts, so the whole list is searched. The first catalog
        // with DELIVERY ends the search even when the fallback was set by an earlier one.
        if (const Json* ctx = json::Lista(c, "context"))
            for (const Json& x : *ctx)
                if (json::TextoDe(x).compare(QLatin1String("DELIVERY"), Qt::CaseInsensitive) == 0)
                    return id;
    }
    return reserva;
}

QString TIntegracaoV2IfoodCardapioAdapter::CatalogId() {
    // Only a found id is cached. After an empty answer the next call asks again, so a store whose
    // catalog is released later works without a new adapter.
    if (m_catalogId.isEmpty())
        m_catalogId = DescobrirCatalogId();
    if (m_catalogId.isEmpty())
        throw ErroIntegracao(QStringLiteral("Esta loja nao tem catalogo no iFood. Confira a autorizacao e se o modulo "
                                            "de catalogo esta liberado para ela."));
    return m_catalogId;
}

TIntegracaoV2IfoodCardapioAdapter::Resposta TIntegracaoV2IfoodCardapioAdapter::LerCategorias(bool comItens) {
    // Fetched before the request so that a store without a catalog fails with CatalogId's own
    // message.
    const QString c = CatalogId();
    return Enviar("GET",
                  base() + QStringLiteral("/catalogs/") + SegmentoCaminho(c) + QStringLiteral("/categories") +
                      (comItens ? QStringLiteral("?includeItems=true") : QString()),
                  {});
}

void TIntegracaoV2IfoodCardapioAdapter::CarregarIndiceNoAr() {
    // The id lookups below all begin with this call, so the first of them pays for the read and
    // the rest use the maps. The maps describe the catalog at that moment; later saves do not
    // reload them.
    if (m_indiceCarregado)
        return;
    // Loaded from now on, whatever happens next: a failed read leaves it empty.
    m_indiceCarregado = true;
    // Counts the attempts to read the index, the failed ones included.
    ++m_leiturasIndice;
    // Items are requested along with the categories, so one answer fills all the maps. On a
    // failure the maps stay empty and the lookups fall back to derived ids.
    const Resposta r = LerCategorias(true);
    if (!ok2xx(r.status))
        return;
    const auto j = json::Ler(r.corpo);
    if (!j || !j->is_array())
        return;
    // First the product id found for each item code, then the number of different codes using each
    // product id. Sharing can be judged only after the last category, so the public map is filled
    // at the end.
    QHash<QString, QString> produtoDe;
    QHash<QString, int> usos;
    for (const Json& cat : *j) {
        if (!cat.is_object())
            continue;
        // Names are compared trimmed and in upper case, the same form IdCategoriaPorNome uses; "
        // Bebidas" and "BEBIDAS" share a key.
        m_idCategoriaPorNome[textoResp(cat, "name").trimmed().toUpper()] = textoResp(cat, "id");
        const Json* itens = json::Lista(cat, "items");
        if (!itens)
            continue;
        for (const Json& it : *itens) {
            if (!it.is_object())
                continue;
            // The external code is the local product number written as text. An item without one
            // cannot be tied to a product and is left out, with its groups.
            const QString K = textoResp(it, "externalCode").trimmed();
            if (K.isEmpty())
                continue;
            m_idItemPorCodigo[K] = textoResp(it, "id");
            if (const Json* grupos = json::Lista(it, "optionGroups"))
                for (const Json& g : *grupos) {
                    if (!g.is_object())
                        continue;
                    const QString G = textoResp(g, "externalCode").trimmed();
                    if (G.isEmpty())
                        continue;
                    // Keys are built as code|group and code|group|option. The item code comes
                    // first because the same group code may appear under several items with
                    // different ids.
                    m_idGrupoNoAr[K + QLatin1Char('|') + G] = textoResp(g, "id");
                    if (const Json* ops = json::Lista(g, "options"))
                        for (const Json& o : *ops) {
                            if (!o.is_object())
                                continue;
                            const QString chave =
                                K + QLatin1Char('|') + G + QLatin1Char('|') + textoResp(o, "externalCode").trimmed();
                            m_idOpcaoNoAr[chave] = textoResp(o, "id");
                            // An option has an id of its own and that of the product behind it. A
                            // missing product id is not stored, so IdProdutoOpcao derives one
                            // instead.
                            const QString pid = textoResp(o, "productId");
                            if (!pid.isEmpty())
                                m_idProdutoOpcaoNoAr[chave] = pid;
                        }
                }
            const QString P = textoResp(it, "productId");
            // The first product id seen for a code wins and is counted once, so an item repeated
            // in two categories does not look like two items sharing a product.
            if (!P.isEmpty() && !produtoDe.contains(K)) {
                produtoDe[K] = P;
                ++usos[P];
            }
        }
    }
    // An empty value marks a product used by two or more codes. If codes 10 and 11 both point to
    // P1, usos[P1] is 2 and both are stored empty; if 12 alone points to P2, it keeps P2.
    // IdProduto and ProdutoCompartilhado depend on this marker.
    for (auto it = produtoDe.cbegin(); it != produtoDe.cend(); ++it)
        m_idProdutoPorCodigo[it.key()] = usos.value(it.value()) < 2 ? it.value() : QString();
}

bool TIntegracaoV2IfoodCardapioAdapter::ItemNoAr(const QString& K) {
    CarregarIndiceNoAr();
    // False can also mean that the index could not be read.
    return m_idItemPorCodigo.contains(K.trimmed());
}

bool TIntegracaoV2IfoodCardapioAdapter::ProdutoCompartilhado(const QString& K) {
    CarregarIndiceNoAr();
    const auto it = m_idProdutoPorCodigo.constFind(K.trimmed());
    // Needs the key present and its value empty: an unknown code is not shared, it is simply not
    // in the index.
    return it != m_idProdutoPorCodigo.cend() && it.value().isEmpty();
}

QString TIntegracaoV2IfoodCardapioAdapter::derivado(const QString& parte, int n) const {
    // The merchant id goes into the name, so two stores publishing the same product get different
    // ids. The first attempt has no suffix; from n = 2 on, "#2", "#3" and so on yield a fresh id
    // for a record the platform reports as deleted.
    return IdDerivado(MerchantId() + parte + (n > 1 ? QStringLiteral("#%1").arg(n) : QString()));
}

QString TIntegracaoV2IfoodCardapioAdapter::IdItem(const QString& K, int n) {
    CarregarIndiceNoAr();
    // The id in the catalog has precedence and n does not affect it; n matters for derived ids
    // alone. Without this precedence an item created by other means would be published a second
    // time beside the first.
    const QString k = K.trimmed();
    const QString v = m_idItemPorCodigo.value(k);
    return m_idItemPorCodigo.contains(k) ? v : derivado(QStringLiteral("|item|") + k, n);
}

QString TIntegracaoV2IfoodCardapioAdapter::IdProduto(const QString& K, int n) {
    CarregarIndiceNoAr();
    const QString k = K.trimmed();
    // Tests the value and not the key, unlike IdItem: a shared product is stored empty and must
    // receive an id of its own, or a change of name or photo would show up in the other item too.
    const QString v = m_idProdutoPorCodigo.value(k);
    return !v.isEmpty() ? v : derivado(QStringLiteral("|product|") + k, n);
}

QString TIntegracaoV2IfoodCardapioAdapter::IdGrupo(const QString& K, const QString& G, int n) {
    CarregarIndiceNoAr();
    // Looked up per item, but derived from the group code alone, so the derived id of a group code
    // is the same whichever item carries it. G is used as given; callers pass it trimmed, as the
    // index stores it.
    const QString chave = K.trimmed() + QLatin1Char('|') + G;
    if (m_idGrupoNoAr.contains(chave))
        return m_idGrupoNoAr.value(chave);
    return derivado(QStringLiteral("|group|") + G, n);
}

QString TIntegracaoV2IfoodCardapioAdapter::IdOpcao(const QString& K, const QString& G, const QString& O, int n) {
    CarregarIndiceNoAr();
    const QString chave = K.trimmed() + QLatin1Char('|') + G + QLatin1Char('|') + O;
    if (m_idOpcaoNoAr.contains(chave))
        return m_idOpcaoNoAr.value(chave);
    // The derived name holds the group and the option, not the item, in line with IdGrupo: the
    // same option in the same group has one id, and in another group a different one.
    return derivado(QStringLiteral("|option|") + G + QLatin1Char('|') + O, n);
}

QString TIntegracaoV2IfoodCardapioAdapter::IdProdutoOpcao(const QString& K, const QString& G, const QString& O, int n) {
    CarregarIndiceNoAr();
    const QString chave = K.trimmed() + QLatin1Char('|') + G + QLatin1Char('|') + O;
    if (m_idProdutoOpcaoNoAr.contains(chave))
        return m_idProdutoOpcaoNoAr.value(chave);
    // Derived from the option code alone: a complement offered in several groups points to one
    // product record, while IdOpcao still gives it an option id for each group.
    return derivado(QStringLiteral("|optproduct|") + O, n);
}

QString TIntegracaoV2IfoodCardapioAdapter::IdCategoriaPorNome(const QString& N) {
    CarregarIndiceNoAr();
    // Empty when the name is unknown; SalvarItem reads that as a category to be created.
    return m_idCategoriaPorNome.value(N.trimmed().toUpper());
}

// ---- Reading and links -----------------------------------------------------

std::shared_ptr<TCardapioDelivery> TIntegracaoV2IfoodCardapioAdapter::ConsultarCardapio() {
    auto cardapio = std::make_shared<TCardapioDelivery>();
    // Asks for the catalog id directly instead of through CatalogId, so a store without a catalog
    // gives an empty menu and no exception. A refused read does throw.
    const QString c = DescobrirCatalogId();
    if (c.isEmpty())
        return cardapio;
    const Resposta r = Enviar("GET",
                              base() + QStringLiteral("/catalogs/") + SegmentoCaminho(c) +
                                  QStringLiteral("/categories?includeItems=true"),
                              {});
    if (!ok2xx(r.status))
        throw ErroIntegracao(QStringLiteral("Falha ao consultar cardapio iFood: ") + mascarar(falhaHttp(r)));
    const auto j = json::Ler(r.corpo);
    if (!j || !j->is_array())
        return cardapio;
    for (const Json& cj : *j) {
        if (!cj.is_object())
            continue;
        // Categories without items are kept, with an empty list. Option groups are not read here;
        // the result holds main items only.
        auto cat = std::make_unique<TCategoriaCardapioDelivery>();
        cat->IdExterno = textoResp(cj, "id");
        cat->Descricao = textoResp(cj, "name");
        if (const Json* itens = json::Lista(cj, "items"))
            for (const Json& ij : *itens) {
                if (!ij.is_object())
                    continue;
                auto item = std::make_unique<TItemCardapioDelivery>();
                item->IdExterno = textoResp(ij, "id");
                item->CodigoExterno = textoResp(ij, "externalCode");
                // The code's text is kept next to the number drawn from it, so an item whose code
                // is no local product still shows up in the menu.
                item->CodProduto = CodProdutoDeTexto(item->CodigoExterno);
                item->Descricao = textoResp(ij, "name");
                item->Preco = precoResp(ij);
                item->Disponivel = textoResp(ij, "status").compare(QLatin1String("AVAILABLE"), Qt::CaseInsensitive) == 0;
                item->IsAdicional = false;
                cat->Itens.push_back(std::move(item));
            }
        cardapio->Categorias.push_back(std::move(cat));
    }
    return cardapio;
}

std::shared_ptr<TItemCardapioDelivery> TIntegracaoV2IfoodCardapioAdapter::ConsultarProduto(
    const QString& ACodigoExterno) {
    // There is no single-item request here: the whole menu is read and searched, which makes a
    // loop over products costly. Codes are compared trimmed on both sides.
    const QString codigo = ACodigoExterno.trimmed();
    const auto cardapio = ConsultarCardapio();
    for (auto& c : cardapio->Categorias)
        for (auto& i : c->Itens)
            if (i->CodigoExterno.trimmed() == codigo)
                return std::shared_ptr<TItemCardapioDelivery>(i.release());
    return nullptr;
}

bool TIntegracaoV2IfoodCardapioAdapter::SuportaPush() {
    // Depends on the store's own setting; without a store the answer is no.
    return m_loja && m_loja->CatalogoIntegrado;
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AtualizarCodigoProduto(const QString& AIdItemExterno,
                                                                              int ACodProduto) {
    if (branco(AIdItemExterno))
        return TResultadoIntegracao::Falha(QStringLiteral("Item iFood sem identificador (itemId)."));
    // Zero and negative numbers are refused, since the code is what later ties the item to a
    // product.
    if (ACodProduto <= 0)
        return TResultadoIntegracao::Falha(QStringLiteral("codproduto invalido."));
    const QString rotulo = QStringLiteral("Codigo externo do item iFood");
    QByteArray corpo;
    // This try is needed although EnviarPatch catches its own errors: base() is evaluated before
    // EnviarPatch is entered, and it throws when the merchant is not configured. The other patch
    // methods follow the same pattern.
    try {
        Json j = Json::object();
        j["itemId"] = json::Str(AIdItemExterno);
        j["externalCode"] = std::to_string(ACodProduto);
        corpo = json::Escrever(j);
        return EnviarPatch(base() + QStringLiteral("/items/externalCode"), corpo, rotulo);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(rotulo + QStringLiteral(": ") + mascarar(e.mensagem()));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AtualizarCodigoFormaPagamento(const QString&, int) {
    // Nothing is sent. Success lets a caller handle this platform like one that does keep payment
    // codes.
    return TResultadoIntegracao::Ok(QStringLiteral("Forma de pagamento do iFood e resolvida localmente (configuracao2)."));
}

// ---- Editing ----------------------------------------------------------------

QString TIntegracaoV2IfoodCardapioAdapter::DataUriImagem(const QString& ABase64) {
    const QString t = ABase64.trimmed();
    // Text that already is a data URI passes unchanged, so the prefix is not added twice.
    // Otherwise the media type is worked out from the content itself.
    if (t.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return t;
    return QStringLiteral("data:") + TipoMimeBase64(t) + QStringLiteral(";base64,") + t;
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::CriarCategoria(const QString& ANome,
                                                                      const QString& ACodigoExterno,
                                                                      QString& AIdExterno) {
    // Cleared first, so on any failure the caller finds an empty id and not a leftover.
    AIdExterno.clear();
    const QString nome = ANome.trimmed();
    if (nome.isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("Nome da categoria nao informado."));
    try {
        // A category of the same name is reused, whatever its case, so publishing many products of
        // one group does not create the group again. The lookup loads the index on first use.
        const QString vivo = IdCategoriaPorNome(nome);
        if (!vivo.isEmpty()) {
            AIdExterno = vivo;
            return TResultadoIntegracao::Ok(QStringLiteral("Categoria ") + aspas(nome) +
                                            QStringLiteral(" ja existe no iFood; reaproveitada."));
        }
        Json j = Json::object();
        j["name"] = json::Str(nome);
        j["template"] = "DEFAULT";
        j["status"] = "AVAILABLE";
        j["index"] = 0;
        if (!branco(ACodigoExterno))
            j["externalCode"] = json::Str(ACodigoExterno.trimmed());
        // Inside the try because CatalogId may throw as well as the request. The body has been
        // complete up to here, so nothing is half created when it fails.
        const Resposta r = Enviar("POST",
                                  base() + QStringLiteral("/catalogs/") + SegmentoCaminho(CatalogId()) +
                                      QStringLiteral("/categories"),
                                  json::Escrever(j));
        if (!ok2xx(r.status))
            return TResultadoIntegracao::Falha(
                mascarar(QStringLiteral("Falha ao criar a categoria no iFood: ") + falhaHttp(r)));
        const auto resp = json::Ler(r.corpo);
        QString id = resp && resp->is_object() ? textoResp(*resp, "id") : QString();
        if (id.isEmpty())
            id = IdCategoriaPorNome(nome);
        if (id.isEmpty())
            return TResultadoIntegracao::Falha(QStringLiteral(
                "Categoria criada, mas o iFood nao devolveu o id dela. Reconsulte o cardapio antes de criar o item."));
        // Added to the index by hand, as the index is not read again. In a batch, the next product
        // of the same group finds this id and skips the creation.
        m_idCategoriaPorNome[nome.toUpper()] = id;
        AIdExterno = id;
        return TResultadoIntegracao::Ok(QStringLiteral("Categoria ") + aspas(nome) + QStringLiteral(" criada no iFood."));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Categoria no iFood: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Categoria no iFood: ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.CriarCategoria"))));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::EnviarImagem(TImagemCatalogoDelivery& AImagem) {
    return EnviarImagem(&AImagem);
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::EnviarImagem(TImagemCatalogoDelivery* AImagem) {
    // Covers a null pointer and an image without content; SalvarItem avoids this by asking
    // PrecisaEnviar first.
    if (!AImagem || !AImagem->TemImagem())
        return TResultadoIntegracao::Falha(QStringLiteral("Nenhuma imagem para enviar."));
    try {
        Json j = Json::object();
        j["image"] = json::Str(DataUriImagem(AImagem->Base64));
        const Resposta r = Enviar("POST", base() + QStringLiteral("/image/upload"), json::Escrever(j));
        if (!ok2xx(r.status))
            return TResultadoIntegracao::Falha(
                mascarar(QStringLiteral("Falha no upload da imagem: ") + falhaHttp(r)));
        const auto resp = json::Ler(r.corpo);
        if (resp && resp->is_object()) {
            // The path is looked for under two names, "imagePath" before "path". It is written
            // into the caller's image, from where JsonItemCatalogo and PublicarProduto pick it up.
            QString p = textoResp(*resp, "imagePath");
            if (p.isEmpty())
                p = textoResp(*resp, "path");
            AImagem->PathRemoto = p;
        }
        // An accepted upload counts only with a path, since the item refers to its photo by path.
        // Without one the body goes into the message, masked, to show what came back.
        if (!AImagem->PathRemoto.isEmpty())
            return TResultadoIntegracao::Ok(QStringLiteral("Imagem enviada ao iFood."));
        return TResultadoIntegracao::Falha(QStringLiteral("O iFood aceitou a imagem mas nao devolveu o path: ") +
                                           mascarar(r.corpo));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Imagem no iFood: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Imagem no iFood: ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.EnviarImagem"))));
    }
}

QByteArray TIntegracaoV2IfoodCardapioAdapter::JsonItemCatalogo(const TItemCatalogoDelivery& it) {
    // Leaves blank members out instead of sending empty text. The item's description is written
    // without it and so goes even when blank.
    auto seNaoBranco = [](Json& o, const char* chave, const QString& v) {
        if (!branco(v))
            o[chave] = json::Str(v);
    };
    // The document is four flat parts, "item", "products", "optionGroups" and "options", linked by
    // id. An item with one group of two options gives 3 products (its own and one per option), 1
    // group and 2 options. The ids must be filled in beforehand; SalvarItem sees to that.
    Json doc = Json::object();
    Json item = Json::object();
    item["id"] = json::Str(it.IdExterno);
    // The item holds price, status and category, while name, description and photo belong to the
    // product with this id.
    item["productId"] = json::Str(it.IdProdutoExterno);
    item["categoryId"] = json::Str(it.IdCategoriaExterna);
    item["type"] = "DEFAULT";
    item["status"] = json::Str(status(it.Disponivel));
    item["index"] = it.Ordem;
    item["price"] = jsonPreco(it.Preco, it.PrecoDe);
    seNaoBranco(item, "externalCode", it.CodigoExterno);
    doc["item"] = std::move(item);

    Json produtos = Json::array();
    Json prod = Json::object();
    prod["id"] = json::Str(it.IdProdutoExterno);
    prod["name"] = json::Str(it.Nome);
    prod["description"] = json::Str(it.Descricao);
    seNaoBranco(prod, "externalCode", it.CodigoExterno);
    if (!it.Imagem().PathRemoto.isEmpty())
        prod["imagePath"] = json::Str(it.Imagem().PathRemoto);
    // The product carries a short reference per group with order, limits and status; the full
    // group follows in "optionGroups" with the same values. Both are filled from the same fields,
    // so a change to one needs the other.
    Json refs = Json::array();
    for (const auto& g : it.Grupos())
        refs.push_back({{"id", json::Str(g->IdExterno)}, {"index", g->Ordem}, {"min", g->Minimo}, {"max", g->Maximo},
                        {"status", json::Str(status(g->Disponivel))}});
    prod["optionGroups"] = std::move(refs);
    produtos.push_back(std::move(prod));
    // Each option is a product too, with its own name and photo; the "options" entry below adds
    // price, order and status, and points here through productId.
    for (const auto& g : it.Grupos())
        for (const auto& o : g->Opcoes()) {
            Json po = Json::object();
            po["id"] = json::Str(o->IdProdutoExterno);
            po["name"] = json::Str(o->Nome);
            seNaoBranco(po, "description", o->Descricao);
            seNaoBranco(po, "externalCode", o->CodigoExterno);
            if (!o->Imagem().PathRemoto.isEmpty())
                po["imagePath"] = json::Str(o->Imagem().PathRemoto);
            produtos.push_back(std::move(po));
        }
    doc["products"] = std::move(produtos);

    Json grupos = Json::array();
    Json opcoes = Json::array();
    for (const auto& g : it.Grupos()) {
        Json jg = Json::object();
        jg["id"] = json::Str(g->IdExterno);
        jg["name"] = json::Str(g->Nome);
        jg["status"] = json::Str(status(g->Disponivel));
        jg["optionGroupType"] = "DEFAULT";
        jg["index"] = g->Ordem;
        jg["min"] = g->Minimo;
        jg["max"] = g->Maximo;
        seNaoBranco(jg, "externalCode", g->CodigoExterno);
        // The group lists the option ids in the order in which the options are written, from the
        // same loop, so no id is listed without its option.
        Json ids = Json::array();
        for (const auto& o : g->Opcoes()) {
            ids.push_back(json::Str(o->IdExterno));
            Json jo = Json::object();
            jo["id"] = json::Str(o->IdExterno);
            jo["productId"] = json::Str(o->IdProdutoExterno);
            jo["status"] = json::Str(status(o->Disponivel));
            jo["index"] = o->Ordem;
            // Options have no former price, hence the 0, which makes jsonPreco omit
            // "originalValue".
            jo["price"] = jsonPreco(o->Preco, 0);
            seNaoBranco(jo, "externalCode", o->CodigoExterno);
            opcoes.push_back(std::move(jo));
        }
        jg["optionIds"] = std::move(ids);
        grupos.push_back(std::move(jg));
    }
    doc["optionGroups"] = std::move(grupos);
    doc["options"] = std::move(opcoes);
    return json::Escrever(doc);
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::SalvarItem(TItemCatalogoDelivery& AItem) {
    return SalvarItem(&AItem);
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::SalvarItem(TItemCatalogoDelivery* AItem) {
    // Reset before anything can fail. PublicarProduto reads both afterwards to decide on another
    // attempt, and a 409 left from the previous item would make it repeat a failure that never
    // reached the PUT.
    m_statusUltimoPut = 0;
    m_conteudoUltimoPut.clear();
    if (!AItem)
        return TResultadoIntegracao::Falha(QStringLiteral("Item nao informado."));
    if (branco(AItem->Nome))
        return TResultadoIntegracao::Falha(QStringLiteral("Item sem nome."));
    try {
        // Order of the work: category, photos, ids, PUT. The PUT refers to the category id and
        // photo paths, so a failure in an earlier step stops the save before the item is touched.
        if (branco(AItem->IdCategoriaExterna)) {
            QString id;
            const auto r = CriarCategoria(AItem->NomeCategoria, QString(), id);
            if (!r.Sucesso)
                return TResultadoIntegracao::Falha(r.Mensagem);
            AItem->IdCategoriaExterna = id;
        }
        // The path returned is stored in the item and stays there even if the PUT fails, which is
        // how PublicarProduto avoids a second upload.
        if (AItem->Imagem().PrecisaEnviar()) {
            const auto r = EnviarImagem(&AItem->Imagem());
            if (!r.Sucesso)
                return TResultadoIntegracao::Falha(QStringLiteral("Foto do item: ") + r.Mensagem);
        }
        for (const auto& g : AItem->Grupos())
            for (const auto& o : g->Opcoes())
                if (o->Imagem().PrecisaEnviar()) {
                    const auto r = EnviarImagem(&o->Imagem());
                    if (!r.Sucesso)
                        return TResultadoIntegracao::Falha(QStringLiteral("Foto do complemento ") + aspas(o->Nome) +
                                                           QStringLiteral(": ") + r.Mensagem);
                }
        // Whatever still has no id gets a random one, kept in the item.
        auto garantir = [](QString& id) {
            if (id.isEmpty())
                id = NovoIdRandomico();
        };
        garantir(AItem->IdExterno);
        garantir(AItem->IdProdutoExterno);
        for (const auto& g : AItem->Grupos()) {
            garantir(g->IdExterno);
            for (const auto& o : g->Opcoes()) {
                garantir(o->IdExterno);
                garantir(o->IdProdutoExterno);
            }
        }
        const Resposta r = Enviar("PUT", base() + QStringLiteral("/items"), JsonItemCatalogo(*AItem));
        // Kept for any answer, success included; the caller needs the status and raw body, which
        // the translated message no longer shows.
        m_statusUltimoPut = r.status;
        m_conteudoUltimoPut = r.corpo;
        if (!ok2xx(r.status))
            return TResultadoIntegracao::Falha(
                mascarar(QStringLiteral("Falha ao salvar o item no iFood: ") + falhaHttp(r)));
        const int n = int(AItem->Grupos().size());
        return TResultadoIntegracao::Ok(
            QStringLiteral("Item ") + aspas(AItem->Nome) +
            (n > 0 ? QStringLiteral(" salvo no iFood com %1 grupo(s) de complemento.").arg(n)
                   : QStringLiteral(" salvo no iFood.")));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Item no iFood: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(
            QStringLiteral("Item no iFood: ") +
            mascarar(erros::RegistrarErroOperador(e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.SalvarItem"))));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AlterarPrecoItem(const QString& AIdItemExterno, double APreco,
                                                                        double APrecoDe) {
    if (branco(AIdItemExterno))
        return TResultadoIntegracao::Falha(QStringLiteral("Item iFood sem identificador (itemId)."));
    // Written as a negated comparison so that NaN is refused along with zero and negative prices.
    if (!(APreco > 0))
        return TResultadoIntegracao::Falha(QStringLiteral("Preco precisa ser maior que zero."));
    const QString rotulo = QStringLiteral("Preco do item iFood");
    try {
        Json j = Json::object();
        // Both prices go together: with APrecoDe at 0 the patch carries no "originalValue".
        j["price"] = jsonPreco(APreco, APrecoDe);
        return EnviarPatch(base() + QStringLiteral("/items/") + SegmentoCaminho(AIdItemExterno.trimmed()),
                           json::Escrever(j), rotulo);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(rotulo + QStringLiteral(": ") + mascarar(e.mensagem()));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AlterarStatusItem(const QString& AIdItemExterno,
                                                                         bool ADisponivel) {
    if (branco(AIdItemExterno))
        return TResultadoIntegracao::Falha(QStringLiteral("Item iFood sem identificador (itemId)."));
    const QString rotulo = QStringLiteral("Status do item iFood");
    try {
        Json j = Json::object();
        j["status"] = json::Str(status(ADisponivel));
        return EnviarPatch(base() + QStringLiteral("/items/") + SegmentoCaminho(AIdItemExterno.trimmed()),
                           json::Escrever(j), rotulo);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(rotulo + QStringLiteral(": ") + mascarar(e.mensagem()));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AlterarPrecoOpcao(const QString& AIdOpcaoExterna,
                                                                         double APreco) {
    // Unlike the item, an option may cost 0: the cheapest size is sent with a difference of 0, so
    // there is no minimum price here.
    if (branco(AIdOpcaoExterna))
        return TResultadoIntegracao::Falha(QStringLiteral("Complemento iFood sem identificador (optionId)."));
    const QString rotulo = QStringLiteral("Preco do complemento iFood");
    try {
        Json j = Json::object();
        j["optionId"] = json::Str(AIdOpcaoExterna.trimmed());
        j["price"] = jsonPreco(APreco, 0);
        return EnviarPatch(base() + QStringLiteral("/options/price"), json::Escrever(j), rotulo);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(rotulo + QStringLiteral(": ") + mascarar(e.mensagem()));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AlterarStatusOpcao(const QString& AIdOpcaoExterna,
                                                                          bool ADisponivel) {
    if (branco(AIdOpcaoExterna))
        return TResultadoIntegracao::Falha(QStringLiteral("Complemento iFood sem identificador (optionId)."));
    const QString rotulo = QStringLiteral("Status do complemento iFood");
    try {
        // Options are patched on a common path with the id in the body, whereas items have the id
        // in the path.
        Json j = Json::object();
        j["optionId"] = json::Str(AIdOpcaoExterna.trimmed());
        j["status"] = json::Str(status(ADisponivel));
        return EnviarPatch(base() + QStringLiteral("/options/status"), json::Escrever(j), rotulo);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(rotulo + QStringLiteral(": ") + mascarar(e.mensagem()));
    }
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AcompanharLote(const QString& AIdLote) {
    // No batch means nothing to wait for, hence success: a patch answered without a "batchId" can
    // be followed up with the same call.
    const QString id = AIdLote.trimmed();
    if (id.isEmpty())
        return TResultadoIntegracao::Ok(QStringLiteral("Sem lote a acompanhar."));
    try {
        const Resposta r = Enviar("GET", base() + QStringLiteral("/batch/") + SegmentoCaminho(id), {});
        if (!ok2xx(r.status))
            return TResultadoIntegracao::Falha(
                mascarar(QStringLiteral("Falha ao consultar o lote %1: ").arg(id) + falhaHttp(r)));
        const auto j = json::Ler(r.corpo);
        // Asks once and does not wait. A batch still running is returned as a failure with its own
        // message, so the caller has to ask again later.
        const QString s = (j && j->is_object() ? textoResp(*j, "status") : QString()).toUpper();
        if (s == QLatin1String("PROCESSING") || s == QLatin1String("PENDING"))
            return TResultadoIntegracao::Falha(QStringLiteral("Lote ") + id +
                                               QStringLiteral(" ainda em processamento no iFood."));
        if (s == QLatin1String("ERROR") || s == QLatin1String("FAILED"))
            return TResultadoIntegracao::Falha(QStringLiteral("Lote ") + id + QStringLiteral(" falhou no iFood: ") +
                                               mascarar(r.corpo));
        // Reached by any status other than the four above, including a missing one or an
        // unreadable body; a further unfinished state would have to be added to the first test.
        return TResultadoIntegracao::Ok(QStringLiteral("Lote ") + id + QStringLiteral(" processado pelo iFood."));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Lote do iFood: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Lote do iFood: ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.AcompanharLote"))));
    }
}

// ---- Publication -------------------------------------------------------------

std::unique_ptr<TItemCatalogoDelivery> TIntegracaoV2IfoodCardapioAdapter::MontarItemCatalogo(
    const TProdutoPublicacaoDelivery& p, QStringList& avisos, int n) {
    // Builds the item in memory and sends no item data itself; the id lookups may load the index.
    // The parameter n is the attempt number, which alters derived ids only.
    const QString K = QString::number(p.CodProduto);
    auto item = std::make_unique<TItemCatalogoDelivery>();
    item->CodigoExterno = K;
    item->IdExterno = IdItem(K, n);
    item->IdProdutoExterno = IdProduto(K, n);
    // The product id obtained above is already a separate one, because the index marks shared
    // products as empty. The notice explains to the operator why the record changed.
    if (ProdutoCompartilhado(K))
        avisos << QStringLiteral(
            "Dividia o cadastro de nome e foto com outro item no iFood; ganhou um proprio, para nao alterar o outro.");
    item->Nome = p.Nome;
    item->Descricao = p.Descricao;
    item->Ordem = p.Ordem;
    // Must come before the sizes: each size option is priced as a difference from this item price.
    precosDoItem(p, item->Preco, item->PrecoDe);
    item->Disponivel = disponivel(p);
    item->NomeCategoria = p.Categoria().Nome.trimmed();
    // An empty id is fine here: SalvarItem creates the category from NomeCategoria.
    item->IdCategoriaExterna = IdCategoriaPorNome(item->NomeCategoria);
    if (p.TemImagem && !branco(p.ImagemBase64))
        item->Imagem().Base64 = QuadrarImagemBase64(p.ImagemBase64);
    // Running position of the groups, shared by both blocks: sizes take 0 and the first complement
    // group 1, or 0 when there are no sizes.
    int contador = 0;
    if (p.EmitirTamanhos() && p.TemTamanhos()) {
        if (p.TemPromocional && p.PrecoPromocional > 0)
            avisos << QStringLiteral("Preco promocional nao aplicado: com tamanhos, o item vale o menor tamanho e cada "
                                     "tamanho leva a diferenca.");
        // Sizes have no group of their own in the local record, so a code is made from the product
        // number: product 125 gives "TAM-125". AtualizarPorPatch builds the same text to recognise
        // the group.
        const QString G = QStringLiteral("TAM-") + K;
        auto& g = item->NovoGrupo();
        g.CodigoExterno = G;
        g.IdExterno = IdGrupo(K, G, n);
        g.Nome = QStringLiteral("Tamanho");
        g.Ordem = contador++;
        // Exactly one size must be chosen. The item price is merely that of the smallest, so an
        // order without a size would be charged as the smallest.
        g.Minimo = 1;
        g.Maximo = 1;
        bool meio = false;
        for (const auto& t : p.Tamanhos) {
            const QString O = QString::number(t->CodigoExterno);
            auto& o = g.NovaOpcao();
            o.CodigoExterno = O;
            o.IdExterno = IdOpcao(K, G, O, n);
            o.IdProdutoExterno = IdProdutoOpcao(K, G, O, n);
            o.Nome = t->Nome;
            // Difference, not full price: with the item at 30, a size of 45 goes as 15. The
            // smallest size goes as 0.
            o.Preco = t->Preco - item->Preco;
            o.Ordem = t->Ordem;
            // Remembers whether any size accepts more than one flavour, so that the notice appears
            // once and not for each size.
            meio = meio || t->MaxSabores > 1;
        }
        if (meio)
            avisos << QStringLiteral("Meio a meio nao enviado: exige o item do tipo PIZZA no iFood.");
    } else if (p.EhFachada) {
        avisos << QStringLiteral("Tamanhos nao consultados; o item foi com o preco da fachada.");
    }
    if (p.EmitirAdicionais()) {
        for (const auto& ga : p.GruposAdicionais) {
            // Trimmed because the index stores group codes trimmed; otherwise a group already in
            // the catalog would not be found and would get another id.
            const QString G = ga->CodigoExterno.trimmed();
            auto& g = item->NovoGrupo();
            g.CodigoExterno = G;
            g.IdExterno = IdGrupo(K, G, n);
            g.Nome = ga->Nome;
            g.Ordem = contador++;
            g.Minimo = ga->Obrigatorio ? 1 : 0;
            // A limit of zero or less becomes 1, so a mandatory group, with minimum 1, never has a
            // maximum below its minimum.
            g.Maximo = ga->Limite > 0 ? ga->Limite : 1;
            for (const auto& oa : ga->Opcoes) {
                const QString O = QString::number(oa->CodigoExterno);
                auto& o = g.NovaOpcao();
                o.CodigoExterno = O;
                o.IdExterno = IdOpcao(K, G, O, n);
                o.IdProdutoExterno = IdProdutoOpcao(K, G, O, n);
                o.Nome = oa->Nome;
                o.Preco = oa->Preco;
                // A complement's photo uploaded for an earlier product is reused by its path. The
                // local image is prepared only when no path is known, sparing both the squaring
                // and the upload.
                if (m_pathFotoPorCodigo.contains(O))
                    o.Imagem().PathRemoto = m_pathFotoPorCodigo.value(O);
                else if (oa->TemImagem && !branco(oa->ImagemBase64))
                    o.Imagem().Base64 = QuadrarImagemBase64(oa->ImagemBase64);
            }
            if (ga->Opcoes.empty())
                avisos << QStringLiteral("Grupo ") + aspas(ga->Nome) + QStringLiteral(" foi enviado sem opcoes.");
        }
    } else if (p.TemAdicionais()) {
        avisos << QStringLiteral("Adicionais nao consultados; os complementos que ja estao no iFood foram preservados.");
    }
    return item;
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::PublicarProduto(const TProdutoPublicacaoDelivery& p) {
    if (p.CodProduto <= 0)
        return TResultadoIntegracao::Falha(QStringLiteral("Produto sem codproduto."));
    const QString K = QString::number(p.CodProduto);
    // Checked before the loop, since the category can be neither found nor created without a name.
    if (branco(p.Categoria().Nome))
        return TResultadoIntegracao::Falha(QStringLiteral("Produto ") + K +
                                           QStringLiteral(" sem grupo: no iFood o item precisa nascer dentro de uma categoria."));
    QString pathFoto;
    QStringList avisos;
    TResultadoIntegracao r;
    // At most five attempts, all but the first caused by an id the platform reports as deleted.
    // The item is built again each time, as a higher n changes its derived ids: product 125 uses
    // the name "|item|125" first and "|item|125#2" next.
    for (int n = 1; n <= 5; ++n) {
        // Building the item adds the same notices each time; without this they would be repeated
        // once per attempt.
        avisos.clear();
        std::unique_ptr<TItemCatalogoDelivery> item;
        try {
            item = MontarItemCatalogo(p, avisos, n);
        } catch (const ErroIntegracao& e) {
            return TResultadoIntegracao::Falha(QStringLiteral("Produto ") + K + QStringLiteral(": ") +
                                               mascarar(e.mensagem()));
        } catch (const std::exception& e) {
            return TResultadoIntegracao::Falha(
                QStringLiteral("Produto ") + K + QStringLiteral(": ") +
                mascarar(erros::RegistrarErroOperador(
                    e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.PublicarProduto"))));
        }
        // The photo uploaded by an earlier attempt is not uploaded again.
        if (!pathFoto.isEmpty())
            item->Imagem().PathRemoto = pathFoto;
        r = SalvarItem(item.get());
        // Taken even after a failed save, since the upload comes before the PUT and may have
        // succeeded.
        pathFoto = item->Imagem().PathRemoto;
        // The complement photos are kept in the adapter, not in a local variable, so they serve
        // the next attempt and also the other products published through it.
        for (const auto& g : item->Grupos())
            for (const auto& o : g->Opcoes())
                if (!o->CodigoExterno.isEmpty() && !o->Imagem().PathRemoto.isEmpty())
                    m_pathFotoPorCodigo[o->CodigoExterno] = o->Imagem().PathRemoto;
        // Only a 409 whose body mentions "deleted" is worth another attempt, as new ids can solve
        // that. Success or any other refusal ends the loop, and after the fifth attempt the last
        // failure is returned.
        if (r.Sucesso || m_statusUltimoPut != 409 ||
            !m_conteudoUltimoPut.contains(QLatin1String("deleted"), Qt::CaseInsensitive))
            break;
    }
    // Notices go out just with a success, both as pending entries and in the message.
    // PublicarProdutos relies on the entries to tell a plain success from one with notices.
    if (r.Sucesso)
        for (const QString& a : avisos) {
            r.AddPendencia(lpItem, a);
            r.Mensagem += QLatin1Char(' ') + a;
        }
    return r;
}

TResultadoPublicacaoLote TIntegracaoV2IfoodCardapioAdapter::PublicarProdutos(
    const std::vector<const TProdutoPublicacaoDelivery*>& AProdutos) {
    TResultadoPublicacaoLote lote;
    for (const auto* p : AProdutos) {
        // A null entry is skipped without being counted, so the three totals may add up to less
        // than the size of the list.
        if (!p)
            continue;
        // Asked before publishing, because it decides between created and updated. An invalid
        // number does not touch the index and ends up among the failures through PublicarProduto.
        const bool noAr = p->CodProduto > 0 && ItemNoAr(QString::number(p->CodProduto));
        const auto r = PublicarProduto(*p);
        if (r.Sucesso) {
            (noAr ? lote.Atualizados : lote.Criados)++;
            if (r.Pendencias().Count() > 0)
                lote.Avisos << r.Mensagem;
        } else {
            // One failure does not stop the batch. The message and the product code are stored
            // together, so Erros and CodigosComFalha run in parallel.
            ++lote.Falhas;
            lote.Erros << r.Mensagem;
            lote.CodigosComFalha << QString::number(p->CodProduto);
        }
    }
    return lote;
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AtualizarPreco(const TProdutoPublicacaoDelivery& p) {
    if (p.CodProduto <= 0)
        return TResultadoIntegracao::Falha(QStringLiteral("Produto sem codproduto."));
    const QString K = QString::number(p.CodProduto);
    try {
        // A price can be patched only on an existing item, and the index supplies its id. An
        // unknown product drops out of the try to the message that asks for publication first.
        if (ItemNoAr(K)) {
            double preco, de;
            // Only the item's own price is sent. With sizes that is the smallest one, and the size
            // options stay as they are; AtualizarPorPatch is the method that compares them too.
            precosDoItem(p, preco, de);
            return AlterarPrecoItem(IdItem(K, 1), preco, de);
        }
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Preco do item iFood: ") + mascarar(e.mensagem()));
    }
    return TResultadoIntegracao::Falha(QStringLiteral("O produto ") + K +
                                       QStringLiteral(" ainda nao esta no cardapio do iFood. Publique antes de enviar preco."));
}

TResultadoIntegracao TIntegracaoV2IfoodCardapioAdapter::AtualizarPorPatch(const TProdutoPublicacaoDelivery& p) {
    if (p.CodProduto <= 0)
        return TResultadoIntegracao::Falha(QStringLiteral("Produto sem codproduto."));
    const QString K = QString::number(p.CodProduto);
    try {
        // Reads the catalog now instead of using the index: prices and status are compared below,
        // and the index holds ids only.
        const Resposta r = LerCategorias(true);
        if (!ok2xx(r.status))
            return TResultadoIntegracao::Falha(
                mascarar(QStringLiteral("Falha ao ler o cardápio do iFood: ") + falhaHttp(r)));
        const auto j = json::Ler(r.corpo);
        // Points into j, so j has to stay alive and unchanged until the last comparison. The first
        // item with the code is used and the search stops in both loops.
        const Json* vivo = nullptr;
        if (j && j->is_array())
            for (const Json& cat : *j) {
                const Json* itens = cat.is_object() ? json::Lista(cat, "items") : nullptr;
                if (itens)
                    for (const Json& it : *itens)
                        if (it.is_object() && textoResp(it, "externalCode").trimmed() == K) {
                            vivo = &it;
                            break;
                        }
                if (vivo)
                    break;
            }
        if (!vivo)
            return TResultadoIntegracao::Falha(QStringLiteral("O produto ") + K +
                                               QStringLiteral(" ainda não está no cardápio do iFood. Publique pelo ") +
                                               aspas(QStringLiteral("Enviar produtos")) + QStringLiteral(" antes."));
        // Each patch is recorded under a readable label and the work goes on after a failure, so
        // one refused option does not hold back the others.
        QStringList feitos, falhas;
        auto registrar = [&](const TResultadoIntegracao& res, const QString& rotulo) {
            if (res.Sucesso)
                feitos << rotulo;
            else
                falhas << rotulo + QStringLiteral(" (") + res.Mensagem + QLatin1Char(')');
        };
        const QString idItem = textoResp(*vivo, "id");
        double preco, de;
        precosDoItem(p, preco, de);
        const double precoVivo = precoResp(*vivo), deVivo = precoResp(*vivo, "originalValue");
        // Half a cent of tolerance keeps rounding from causing patches: 29.90 against 29.904 is
        // left alone, 29.90 against 29.91 is sent. The former price counts as well: a promotion
        // that ended reads as 40 there and 0 here, so the price goes again without
        // "originalValue".
        if (std::abs(precoVivo - preco) > 0.005 || std::abs(deVivo - de) > 0.005)
            registrar(AlterarPrecoItem(idItem, preco, de),
                      QStringLiteral("preço do item ") + formatado(precoVivo) + QStringLiteral(" -> ") + formatado(preco));
        const bool disp = disponivel(p);
        // Patched only when the two sides disagree. A status other than AVAILABLE counts as
        // paused.
        if (disp != (textoResp(*vivo, "status").compare(QLatin1String("AVAILABLE"), Qt::CaseInsensitive) == 0))
            registrar(AlterarStatusItem(idItem, disp), disp ? QStringLiteral("item ativado") : QStringLiteral("item pausado"));

        // esperado maps group|option to the price it should have; gerenciados holds the groups
        // backed by data of this product. Sizes are expected as differences from preco, the way
        // MontarItemCatalogo sends them: at 30 for the item, a size of 45 is expected as 15.
        QMap<QString, double> esperado;
        QSet<QString> gerenciados;
        const QString GT = QStringLiteral("TAM-") + K;
        if (p.EmitirTamanhos() && p.TemTamanhos()) {
            gerenciados << GT;
            for (const auto& t : p.Tamanhos)
                esperado[GT + QLatin1Char('|') + QString::number(t->CodigoExterno)] = t->Preco - preco;
        }
        if (p.EmitirAdicionais())
            for (const auto& g : p.GruposAdicionais) {
                const QString G = g->CodigoExterno.trimmed();
                gerenciados << G;
                for (const auto& o : g->Opcoes)
                    esperado[G + QLatin1Char('|') + QString::number(o->CodigoExterno)] = o->Preco;
            }
        // Decides whether a group in the catalog may be changed. Groups that do not belong to this
        // product's record, or whose data was not consulted, are left alone; otherwise all their
        // options would be paused as unexpected.
        auto gerenciado = [&](const QString& G) {
            if (gerenciados.contains(G))
                return true;
            // The size group remains managed when the sizes were consulted and none is left, so
            // its old options are paused.
            if (G == GT)
                return p.EmitirTamanhos();
            if (!p.EmitirAdicionais())
                return false;
            // Recognises complement groups that were removed from the product by the form of their
            // code: two or three whole numbers joined by '-', the second being the product. For
            // product 125, "3-125" and "3-125-7" match; "3-126", "A-125" and "125" do not.
            const QStringList partes = G.split(QLatin1Char('-'));
            if (partes.size() < 2 || partes.size() > 3 || partes[1] != K)
                return false;
            for (const QString& s : partes) {
                bool ok = false;
                s.toLongLong(&ok);
                if (!ok)
                    return false;
            }
            return true;
        };
        if (const Json* grupos = json::Lista(*vivo, "optionGroups"))
            for (const Json& g : *grupos) {
                if (!g.is_object())
                    continue;
                const QString G = textoResp(g, "externalCode").trimmed();
                if (!gerenciado(G))
                    continue;
                const Json* ops = json::Lista(g, "options");
                if (!ops)
                    continue;
                for (const Json& o : *ops) {
                    if (!o.is_object())
                        continue;
                    const QString id = textoResp(o, "id"), nome = textoResp(o, "name");
                    // Same key form as in esperado, with the code trimmed, or an expected option
                    // would be taken for a removed one and paused.
                    const QString chave = G + QLatin1Char('|') + textoResp(o, "externalCode").trimmed();
                    const bool ativa = textoResp(o, "status").compare(QLatin1String("AVAILABLE"), Qt::CaseInsensitive) == 0;
                    // An expected option gets its price corrected and is activated if paused. An
                    // option known here but absent from the catalog is not created by this loop;
                    // PublicarProduto sends the full set.
                    if (esperado.contains(chave)) {
                        const double v = precoResp(o), e = esperado.value(chave);
                        if (std::abs(v - e) > 0.005)
                            registrar(AlterarPrecoOpcao(id, e), QStringLiteral("complemento ") + nome + QLatin1Char(' ') +
                                                                    formatado(v) + QStringLiteral(" -> ") + formatado(e));
                        if (!ativa)
                            registrar(AlterarStatusOpcao(id, true),
                                      QStringLiteral("complemento ") + nome + QStringLiteral(" ativado"));
                    } else if (ativa) {
                        registrar(AlterarStatusOpcao(id, false),
                                  QStringLiteral("complemento ") + nome + QStringLiteral(" pausado"));
                    }
                }
            }
        // Neither list has an entry, so no patch was sent.
        if (feitos.isEmpty() && falhas.isEmpty())
            return TResultadoIntegracao::Ok(
                QStringLiteral("Nada a atualizar: preço e status no iFood já batem com o cadastro."));
        if (falhas.isEmpty())
            return TResultadoIntegracao::Ok(QStringLiteral("Atualizado no iFood: ") + feitos.join(QStringLiteral("; ")) +
                                            QLatin1Char('.'));
        // A partial result is reported as a failure, yet the text names what did go through, since
        // those changes are already sent. Each failure also becomes a pending entry of its own.
        QString texto;
        if (!feitos.isEmpty())
            texto = QStringLiteral("Feito: ") + feitos.join(QStringLiteral("; ")) + QStringLiteral(". ");
        texto += QStringLiteral("Falhou: ") + falhas.join(QStringLiteral("\r\n"));
        auto res = TResultadoIntegracao::Falha(texto);
        for (const QString& f : falhas)
            res.AddPendencia(lpItem, f);
        return res;
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Atualizar no iFood: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(
            QStringLiteral("Atualizar no iFood: ") +
            mascarar(erros::RegistrarErroOperador(
                e, QStringLiteral("TIntegracaoV2IfoodCardapioAdapter.AtualizarPorPatch"))));
    }
}

} // namespace mesalto::integracao
