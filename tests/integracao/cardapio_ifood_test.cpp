// The iFood catalogue adapter against the fake catalogue: catalogue choice,
// derived ids and the live index, reading, editing (categories, photos, whole
// items, PATCHes, batches) and the publication of local products.

#include "integracao/cardapio_delivery.h"
#include "integracao/catalogo_edicao.h"
#include "integracao/falsos/catalogo_ifood_falso.h"
#include "integracao/ifood_cardapio.h"
#include "integracao/produto_publicacao.h"
#include "suporte_integracao.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// Draws a plain red picture of w by h pixels and returns it as PNG in base64, without a "data:"
// prefix. Other tests use short literals that hold only the first letters of a picture.
QString pngBase64(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::red);
    QByteArray b;
    // The buffer writes straight into b, so b has to be declared first and is read after save.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(b.toBase64());
}

// Builds one item in the shape the fake catalogue serves: the price sits under "value" and the
// name comes from the code, so "124" gives "Item 124". Groups and status have defaults because
// most tests don't need them.
Json itemVivo(const std::string& id, const std::string& codigo, const std::string& produto, double preco,
              const Json& grupos = Json::array(), const std::string& status = "AVAILABLE") {
    return {{"id", id}, {"externalCode", codigo}, {"name", "Item " + codigo}, {"status", status},
            {"productId", produto}, {"price", {{"value", preco}}}, {"optionGroups", grupos}};
}

// Runs the adapter against a fake iFood server with a catalogue on top of it, plus builders for
// local products. Tests arrange the live side through catalogo, the local side through produto,
// tamanhos and grupo, then compare the messages, the requests sent and the catalogue left behind.
class IfoodCardapio : public TesteIntegracao {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base setup has to be called by hand,
        // before the rest.
        TesteIntegracao::SetUp();
        falso.definirCliente(QStringLiteral("cliente-1"), SegredoCliente);
        falso.aceitarToken(TokenInicial);
        falso.aceitarRefresh(RefreshInicial);
        loja = novaLojaIfood(falso.urlBase());
        // Without this flag the factory gives no editing or publishing adapter and SuportaPush is
        // false.
        loja->CatalogoIntegrado = true;
        // One empty category is there from the start because a published item has to be born
        // inside one. produto() names it with extra spaces, so publishing also depends on trimmed
        // names.
        catalogo.definirCategorias(Json::array({{{"id", "cat-lanches"}, {"name", "Lanches"}, {"items", Json::array()}}}));
    }
    // Makes a new adapter per call. An adapter reads the live index once and keeps it, so a test
    // that changes the catalogue needs a fresh one to see the change.
    std::unique_ptr<TIntegracaoV2IfoodCardapioAdapter> adapter() {
        return std::make_unique<TIntegracaoV2IfoodCardapioAdapter>(loja.get(), &conn());
    }
    // Keeps the catalogue requests other than GET, in order. An empty list proves that nothing was
    // written, and last() is the latest write.
    QList<PedidoHttp> escritas() const {
        QList<PedidoHttp> r;
        for (const auto& p : falso.pedidos("/catalog"))
            if (p.metodo != "GET")
                r << p;
        return r;
    }
    static std::unique_ptr<TProdutoPublicacaoDelivery> produto(int cod, double preco = 10) {
        auto p = std::make_unique<TProdutoPublicacaoDelivery>();
        p->CodProduto = cod;
        p->Nome = QStringLiteral("Produto %1").arg(cod);
        p->Preco = preco;
        p->Categoria().Nome = QStringLiteral(" Lanches ");
        return p;
    }
    // Adds sizes as (code, full price) pairs and numbers them from 1 in list order. The prices are
    // whole prices, not differences; the adapter works out the differences when it builds the
    // item.
    static void tamanhos(TProdutoPublicacaoDelivery& p, std::initializer_list<std::pair<int, double>> ts) {
        p.ConsultouTamanhos = true;
        p.EhFachada = true;
        int ordem = 0;
        for (const auto& [cod, preco] : ts) {
            auto t = std::make_unique<TOpcaoTamanhoPublicacaoDelivery>();
            t->CodigoExterno = cod;
            t->Nome = QStringLiteral("T%1").arg(cod);
            t->Preco = preco;
            t->Ordem = ++ordem;
            p.Tamanhos.push_back(std::move(t));
        }
    }
    // Adds one add-on group with (code, price) options. A given photo is put on all its options.
    // The returned reference stays good when more groups are added, because the vector holds
    // pointers and the group itself does not move.
    static TGrupoAdicionalPublicacaoDelivery& grupo(TProdutoPublicacaoDelivery& p, const QString& cod, bool obrigatorio,
                                                    int limite, std::initializer_list<std::pair<int, double>> ops,
                                                    const QString& foto = QString()) {
        p.ConsultouAdicionais = true;
        auto g = std::make_unique<TGrupoAdicionalPublicacaoDelivery>();
        g->CodigoExterno = cod;
        g->Nome = QStringLiteral("Grupo ") + cod;
        g->Obrigatorio = obrigatorio;
        g->Limite = limite;
        for (const auto& [c, preco] : ops) {
            auto o = std::make_unique<TOpcaoAdicionalPublicacaoDelivery>();
            o->CodigoExterno = c;
            o->Nome = QStringLiteral("Op%1").arg(c);
            o->Preco = preco;
            o->ImagemBase64 = foto;
            o->TemImagem = !foto.isEmpty();
            g->Opcoes.push_back(std::move(o));
        }
        p.GruposAdicionais.push_back(std::move(g));
        return *p.GruposAdicionais.back();
    }

    IfoodFalso falso;
    // Built on top of falso, so it must stay declared after it.
    CatalogoIfoodFalso catalogo{falso};
    std::unique_ptr<TIntegracaoDeliveryLoja> loja;
};

} // namespace

TEST_F(IfoodCardapio, escolheCatalogoDelivery) {
    // The bare "x" is skipped, and "delivery" is found in lower case as the second context of the
    // second catalogue. It wins over the INDOOR one that comes earlier.
    catalogo.definirCatalogos(Json::array({"x", {{"catalogId", "c-ind"}, {"context", {"INDOOR"}}},
                                           {{"catalogId", "c-del"}, {"context", {"whitelabel", "delivery"}}}}));
    EXPECT_EQ(adapter()->CatalogId(), QStringLiteral("c-del"));
    // The first entry has no id and can't be the fallback, so the choice falls on c-ind.
    catalogo.definirCatalogos(Json::array({{{"context", {"INDOOR"}}}, {{"catalogId", "c-ind"}, {"context", {"INDOOR"}}},
                                           {{"catalogId", "c-2"}}}));
    EXPECT_EQ(adapter()->CatalogId(), QStringLiteral("c-ind")) << "the first id as fallback";
    catalogo.definirCatalogos(Json::array());
    try {
        adapter()->CatalogId();
        // Reached only if CatalogId returns; without it a missing exception would pass unseen.
        FAIL();
    } catch (const ErroIntegracao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Esta loja nao tem catalogo no iFood. Confira a autorizacao e se o "
                                               "modulo de catalogo esta liberado para ela."));
    }
    // The same empty list that makes CatalogId throw is an ordinary case for the reader.
    EXPECT_TRUE(adapter()->ConsultarCardapio()->Categorias.empty()) << "reading without catalogue is an empty menu";
}

// A derived id is the md5 of the text with two digits forced so that it is a valid version 4 UUID.
// In the first example c47e becomes 447e (version) and ecd3 becomes acd3 (variant). The same shop,
// kind, code and attempt thus give the same id again, with nothing stored.
TEST_F(IfoodCardapio, idsDerivadosEIndiceNoAr) {
    // md5("m1|item|123") = 4b2769edf0e2c47eecd371223533f739
    EXPECT_EQ(TIntegracaoV2IfoodCardapioAdapter::IdDerivado(QStringLiteral("m1|item|123")),
              QStringLiteral("4b2769ed-f0e2-447e-acd3-71223533f739"));
    // The menu is still empty for this adapter, so its ids are derived ones. Attempt 1 adds
    // nothing to the text and attempt 2 adds "#2".
    auto a = adapter();
    EXPECT_EQ(a->IdItem(QStringLiteral("123"), 1), QStringLiteral("4b2769ed-f0e2-447e-acd3-71223533f739"));
    // md5("m1|item|123#2") = 28c17b5e138b0df28d05fa0ee32777fd
    EXPECT_EQ(a->IdItem(QStringLiteral("123"), 2), QStringLiteral("28c17b5e-138b-4df2-8d05-fa0ee32777fd"));
    // md5("m1|product|123") = f66ad8ee5f342c1b027162f77b430d5c
    EXPECT_EQ(a->IdProduto(QStringLiteral("123"), 1), QStringLiteral("f66ad8ee-5f34-4c1b-8271-62f77b430d5c"));
    // Random ids have no fixed value to compare, so the pattern checks the shape: a 4 for the
    // version and one of 8, 9, a, b for the variant.
    const QString r = TIntegracaoV2IfoodCardapioAdapter::NovoIdRandomico();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(r).hasMatch()) << r.toStdString();

    // Codes 123 and 124 point at the same product, 125 has its own product and a size group, and
    // the last item has no code.
    catalogo.definirCategorias(Json::array({{{"id", "c1"}, {"name", "Lanches"}, {"items", Json::array({
        itemVivo("i1", " 123 ", "p-shared", 10),
        itemVivo("i2", "124", "p-shared", 11),
        itemVivo("i3", "125", "p-own", 12, Json::array({{{"id", "g1"}, {"externalCode", "TAM-125"},
            {"options", Json::array({{{"id", "o1"}, {"externalCode", "7"}, {"productId", "po1"}}})}}})),
        itemVivo("i4", "", "p-x", 1),
    })}}}));
    const int leituras = catalogo.leiturasCategorias();
    // A second adapter is needed: the first one already used the index of the empty menu.
    auto b = adapter();
    EXPECT_TRUE(b->ItemNoAr(QStringLiteral("123")));
    EXPECT_EQ(b->IdItem(QStringLiteral(" 123"), 3), QStringLiteral("i1")) << "live ids on every attempt";
    EXPECT_TRUE(b->ProdutoCompartilhado(QStringLiteral("123")));
    // The live product id is not reused when two items share it. Writing p-shared for 123 would
    // change 124 as well, so 123 gets its derived id, the same value as above.
    EXPECT_EQ(b->IdProduto(QStringLiteral("123"), 1), QStringLiteral("f66ad8ee-5f34-4c1b-8271-62f77b430d5c"));
    EXPECT_FALSE(b->ProdutoCompartilhado(QStringLiteral("125")));
    EXPECT_EQ(b->IdProduto(QStringLiteral("125"), 1), QStringLiteral("p-own"));
    // Groups and options are found by external code below their item, and their live ids win over
    // derived ones, whatever the attempt.
    EXPECT_EQ(b->IdGrupo(QStringLiteral("125"), QStringLiteral("TAM-125"), 2), QStringLiteral("g1"));
    EXPECT_EQ(b->IdOpcao(QStringLiteral("125"), QStringLiteral("TAM-125"), QStringLiteral("7"), 1), QStringLiteral("o1"));
    EXPECT_EQ(b->IdProdutoOpcao(QStringLiteral("125"), QStringLiteral("TAM-125"), QStringLiteral("7"), 1),
              QStringLiteral("po1"));
    EXPECT_EQ(b->IdCategoriaPorNome(QStringLiteral(" lanches ")), QStringLiteral("c1"));
    // The menu does hold an item with an empty code, yet an empty code must not match it.
    EXPECT_FALSE(b->ItemNoAr(QString()));
    EXPECT_EQ(b->LeiturasDoIndice(), 1);
    EXPECT_EQ(catalogo.leiturasCategorias(), leituras + 1) << "the index is read once per adapter";
}

TEST_F(IfoodCardapio, leituraDoCardapioEFalhas) {
    // Four entries give three items: the bare "x" is dropped. Two items share code 12, and the
    // third has its price as text with a decimal comma, "7,5", which reads 7.5.
    catalogo.definirCategorias(Json::array({{{"id", "c1"}, {"name", "Lanches"}, {"items", Json::array({
        itemVivo("i1", "12", "p1", 0), itemVivo("i2", "12", "p2", 5), "x",
        {{"id", "i3"}, {"externalCode", "ab"}, {"name", "Suco"}, {"status", "unavailable"}, {"price", {{"value", "7,5"}}}},
    })}}}));
    auto a = adapter();
    const auto c = a->ConsultarCardapio();
    ASSERT_EQ(c->Categorias.size(), 1u);
    ASSERT_EQ(c->Categorias[0]->Itens.size(), 3u);
    EXPECT_DOUBLE_EQ(c->Categorias[0]->Itens[2]->Preco, 7.5);
    // "unavailable" came in lower case, so the status is compared without regard to case.
    EXPECT_FALSE(c->Categorias[0]->Itens[2]->Disponivel);
    EXPECT_EQ(c->Categorias[0]->Itens[2]->CodProduto, 0);
    EXPECT_EQ(a->ConsultarProduto(QStringLiteral(" 12 "))->IdExterno, QStringLiteral("i1")) << "the first of two";
    EXPECT_FALSE(a->ConsultarProduto(QStringLiteral("99")));

    // Uses a new adapter for each call, so every scripted failure meets a full read and not a kept
    // result.
    auto erro = [&] {
        try {
            adapter()->ConsultarCardapio();
        } catch (const ErroIntegracao& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada)");
    };
    // The path goes past the catalogue list, so the choice of catalogue succeeds and the failure
    // hits the reading of the categories.
    falso.roteirizar("/catalog/v2.0/merchants/m1/catalogs/cat-1", RespostaHttp{500, "Erro", "application/json", R"({"message":"fora do ar"})"});
    EXPECT_EQ(erro(), QStringLiteral("Falha ao consultar cardapio iFood: A plataforma teve um erro interno (HTTP 500)."));
    // A valid empty list, sent late. If the delay were ignored, the result would be an empty menu
    // and "(nada)".
    RespostaHttp tarde{200, "OK", "application/json", "[]"};
    tarde.atrasoMs = 4500;
    falso.roteirizar("/catalog/v2.0/merchants/m1/catalogs/cat-1", tarde);
    EXPECT_NE(erro(), QStringLiteral("(nada)"));
    RespostaHttp cortada{200, "OK", "application/json", R"([{"id":"c1","name":"Lanches","items":[]}])"};
    // Cut at byte 10, the list is broken JSON; the read must throw and not return part of it.
    cortada.cortarCorpoEm = 10;
    falso.roteirizar("/catalog/v2.0/merchants/m1/catalogs/cat-1", cortada);
    EXPECT_NE(erro(), QStringLiteral("(nada)"));
    // With status 200, a body that is not JSON gives an empty menu here, where the AnotaAI adapter
    // throws.
    falso.roteirizar("/catalog/v2.0/merchants/m1/catalogs/cat-1", RespostaHttp{200, "OK", "text/html", "<html>"});
    EXPECT_TRUE(adapter()->ConsultarCardapio()->Categorias.empty());
    // A blank merchant id counts as missing and is reported with a text that tells the operator
    // what to do.
    loja->CodigoExternoLoja = QStringLiteral(" ");
    EXPECT_EQ(erro(), QStringLiteral("MerchantId (codigo_externo_loja) do iFood nao configurado. Autorize/atualize a loja primeiro."));
}

TEST_F(IfoodCardapio, codigoExternoEFormaDePagamento) {
    // The live item has no code yet, and its id contains a slash.
    catalogo.definirCategorias(Json::array({{{"id", "c1"}, {"name", "Lanches"}, {"items", Json::array({itemVivo("i/1", "", "p1", 5)})}}}));
    auto a = adapter();
    EXPECT_TRUE(a->SuportaPush());
    const auto r = a->AtualizarCodigoProduto(QStringLiteral("i/1"), 57);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem, QStringLiteral("Codigo externo do item iFood enviado ao iFood."));
    // The id travels in the body, so the slash needs no escaping, unlike an id placed in the path.
    EXPECT_EQ(escritas().last().corpo, QByteArray(R"({"itemId":"i/1","externalCode":"57"})"));
    EXPECT_FALSE(catalogo.item(QStringLiteral("57")).is_null());
    EXPECT_EQ(a->AtualizarCodigoProduto(QStringLiteral(" "), 5).Mensagem, QStringLiteral("Item iFood sem identificador (itemId)."));
    EXPECT_EQ(a->AtualizarCodigoProduto(QStringLiteral("x"), 0).Mensagem, QStringLiteral("codproduto invalido."));
    // Linking a payment method succeeds without a request on this platform; the AnotaAI adapter
    // reports a failure for the same call.
    const int antes = int(falso.pedidos().size());
    const auto pg = a->AtualizarCodigoFormaPagamento(QStringLiteral("PIX"), 1);
    EXPECT_TRUE(pg.Sucesso);
    EXPECT_EQ(falso.pedidos().size(), antes);
    // The existing adapter sees the change at once, since it reads the flag from the shop when
    // asked.
    loja->CatalogoIntegrado = false;
    EXPECT_FALSE(a->SuportaPush());
}

// Compares the whole document as text, so member order, number format and escapes all count. A
// group appears twice: under the product with its limits, and in the top list with its name and
// option ids. An option also needs its own entry in "products".
TEST_F(IfoodCardapio, documentoDoItemContraTextoFixo) {
    TItemCatalogoDelivery it;
    it.IdExterno = QStringLiteral("it1");
    it.IdProdutoExterno = QStringLiteral("pr1");
    it.IdCategoriaExterna = QStringLiteral("ca1");
    it.CodigoExterno = QStringLiteral("42");
    it.Nome = QStringLiteral("Pão de queijo");
    // 0.125 and 0.375 are exact in binary, so they are true ties. They become 0.12 and 0.38: a
    // half goes to the even digit. Plain rounding up would give 0.13.
    it.Preco = 0.125;
    it.PrecoDe = 0.375;
    it.Ordem = 2;
    it.Imagem().PathRemoto = QStringLiteral("img/1.png");
    auto& g = it.NovoGrupo();
    g.IdExterno = QStringLiteral("g1");
    g.CodigoExterno = QStringLiteral("1-42");
    g.Nome = QStringLiteral("Molhos");
    g.Ordem = 0;
    g.Minimo = 0;
    g.Maximo = 2;
    // The option's Ordem is left alone, and the first option still comes out with "index":1.
    auto& o = g.NovaOpcao();
    o.IdExterno = QStringLiteral("o1");
    o.IdProdutoExterno = QStringLiteral("po1");
    o.CodigoExterno = QStringLiteral("7");
    o.Nome = QStringLiteral("Alho");
    o.Preco = 2;
    o.Disponivel = false;
    EXPECT_EQ(QString::fromLatin1(TIntegracaoV2IfoodCardapioAdapter::JsonItemCatalogo(it)),
              QStringLiteral(
                  R"({"item":{"id":"it1","productId":"pr1","categoryId":"ca1","type":"DEFAULT","status":"AVAILABLE","index":2,)"
                  R"("price":{"value":0.12,"originalValue":0.38},"externalCode":"42"},)"
                  R"("products":[{"id":"pr1","name":"P\u00E3o de queijo","description":"","externalCode":"42","imagePath":"img/1.png",)"
                  R"("optionGroups":[{"id":"g1","index":0,"min":0,"max":2,"status":"AVAILABLE"}]},)"
                  R"({"id":"po1","name":"Alho","externalCode":"7"}],)"
                  R"("optionGroups":[{"id":"g1","name":"Molhos","status":"AVAILABLE","optionGroupType":"DEFAULT","index":0,"min":0,)"
                  R"("max":2,"externalCode":"1-42","optionIds":["o1"]}],)"
                  R"("options":[{"id":"o1","productId":"po1","status":"UNAVAILABLE","index":1,"price":{"value":2.0},"externalCode":"7"}]})"));

    // With no groups the three lists are still written, as empty lists, and not left out.
    TItemCatalogoDelivery vazio;
    vazio.Nome = QStringLiteral("Agua");
    const QString semGrupos = QString::fromLatin1(TIntegracaoV2IfoodCardapioAdapter::JsonItemCatalogo(vazio));
    EXPECT_TRUE(semGrupos.endsWith(QStringLiteral(R"("optionGroups":[]}],"optionGroups":[],"options":[]})"))) << semGrupos.toStdString();
}

TEST_F(IfoodCardapio, categoriaEImagens) {
    catalogo.definirCategorias(Json::array({{{"id", "c-beb"}, {"name", "BEBIDAS"}, {"items", Json::array()}}}));
    auto a = adapter();
    QString id;
    // "  Bebidas " matches the live "BEBIDAS" after trimming and without regard to case. The id is
    // the live one, while the message shows the name as asked for, trimmed.
    auto r = a->CriarCategoria(QStringLiteral("  Bebidas "), QString(), id);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(id, QStringLiteral("c-beb"));
    EXPECT_EQ(r.Mensagem, QStringLiteral("Categoria \"Bebidas\" ja existe no iFood; reaproveitada."));
    EXPECT_TRUE(escritas().isEmpty()) << "reused without a request";

    r = a->CriarCategoria(QStringLiteral("Doces"), QStringLiteral(" D1 "), id);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Categoria \"Doces\" criada no iFood."));
    EXPECT_EQ(escritas().last().corpo, QByteArray(R"({"name":"Doces","template":"DEFAULT","status":"AVAILABLE","index":0,"externalCode":"D1"})"));
    const QString doces = id;
    // This adapter read the menu before "Doces" existed, yet it finds the new category, so a
    // following item can use it.
    EXPECT_EQ(a->IdCategoriaPorNome(QStringLiteral("DOCES")), doces);
    // From now on the fake creates the category but sends no body, so there is no id to return.
    catalogo.criarCategoriaSemCorpo(true);
    r = adapter()->CriarCategoria(QStringLiteral("Salgados"), QString(), id);
    EXPECT_FALSE(r.Sucesso);
    // The variable still held the id of "Doces". It must be cleared, or the next item could land
    // in the wrong category.
    EXPECT_TRUE(id.isEmpty());
    EXPECT_EQ(r.Mensagem, QStringLiteral("Categoria criada, mas o iFood nao devolveu o id dela. Reconsulte o cardapio antes de criar o item."));
    EXPECT_EQ(a->CriarCategoria(QStringLiteral(" "), QString(), id).Mensagem, QStringLiteral("Nome da categoria nao informado."));

    TImagemCatalogoDelivery foto;
    // A text that already has a "data:" prefix, in any letter case, is sent as it is apart from
    // the outer spaces.
    foto.Base64 = QStringLiteral(" Data:image/gif;base64,R0lGOD ");
    EXPECT_TRUE(a->EnviarImagem(foto).Sucesso);
    EXPECT_EQ(escritas().last().corpo, QByteArray(R"({"image":"Data:image/gif;base64,R0lGOD"})"));
    EXPECT_EQ(foto.PathRemoto, QStringLiteral("img/1.png"));
    TImagemCatalogoDelivery jpeg;
    // Without a prefix the picture type is worked out from the first letters, and the matching
    // "data:image/jpeg;base64," is put in front.
    jpeg.Base64 = QStringLiteral("/9j/4AAQ");
    falso.roteirizar("/catalog/v2.0/merchants/m1/image", RespostaHttp{200, "OK", "application/json", R"({"path":"p/9.jpg"})"});
    EXPECT_TRUE(a->EnviarImagem(jpeg).Sucesso);
    EXPECT_EQ(jpeg.PathRemoto, QStringLiteral("p/9.jpg")) << "an answer with \"path\" only";
    EXPECT_TRUE(falso.pedidos().last().corpo.startsWith(R"({"image":"data:image/jpeg;base64,/9j/)"));
    // A 200 without a path is a failure, because the item would have no picture to point at. The
    // raw answer goes into the message.
    falso.roteirizar("/catalog/v2.0/merchants/m1/image", RespostaHttp{200, "OK", "application/json", "{}"});
    TImagemCatalogoDelivery semPath;
    semPath.Base64 = QStringLiteral("iVBOR");
    EXPECT_EQ(a->EnviarImagem(semPath).Mensagem, QStringLiteral("O iFood aceitou a imagem mas nao devolveu o path: {}"));
    TImagemCatalogoDelivery vazia;
    EXPECT_EQ(a->EnviarImagem(vazia).Mensagem, QStringLiteral("Nenhuma imagem para enviar."));
}

TEST_F(IfoodCardapio, salvarItemFotosDeComplementoEPatches) {
    auto a = adapter();
    TItemCatalogoDelivery it;
    it.Nome = QStringLiteral("Combo");
    // The category is given by name only, so SalvarItem has to find its id first.
    it.NomeCategoria = QStringLiteral("Lanches");
    it.CodigoExterno = QStringLiteral("9");
    auto& g1 = it.NovoGrupo();
    g1.Nome = QStringLiteral("Bebida");
    g1.NovaOpcao().Nome = QStringLiteral("Coca");
    auto& g2 = it.NovoGrupo();
    g2.Nome = QStringLiteral("Extras");
    auto& ruim = g2.NovaOpcao();
    ruim.Nome = QStringLiteral("Bacon");
    ruim.Imagem().Base64 = QStringLiteral("iVBOR");
    // Refuses the next upload, the photo of "Bacon". Photos go up before the item because the item
    // document carries their paths.
    falso.roteirizar("/catalog/v2.0/merchants/m1/image", RespostaHttp{413, "X", "application/json", R"({"message":"grande"})"});
    auto r = a->SalvarItem(it);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Foto do complemento \"Bacon\": Falha no upload da imagem: A plataforma recusou o tamanho "
                                         "do envio (HTTP 413)."));
    EXPECT_TRUE(catalogo.corposPut().isEmpty()) << "no PUT after a failed option photo";
    // The category id was found before the photo failed and stays in the item after the failed
    // save.
    EXPECT_EQ(it.IdCategoriaExterna, QStringLiteral("cat-lanches"));

    // The same item is saved again. The refusal is spent, so the upload passes and the save goes
    // through to the end.
    r = a->SalvarItem(it);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem, QStringLiteral("Item \"Combo\" salvo no iFood com 2 grupo(s) de complemento."));
    // SalvarItem writes the new ids back into the caller's object; the price and status changes
    // below use them.
    EXPECT_FALSE(it.IdExterno.isEmpty()) << "random ids stay in the item";
    EXPECT_FALSE(g2.Opcoes()[0]->IdProdutoExterno.isEmpty());
    const Json vivo = catalogo.item(QStringLiteral("9"));
    ASSERT_FALSE(vivo.is_null());
    EXPECT_EQ(vivo["optionGroups"].size(), 2u);
    EXPECT_EQ(vivo["optionGroups"][1]["options"][0]["imagePath"], "img/1.png");

    const int antes = int(falso.pedidos().size());
    // Price and id are checked locally, so these two calls leave the request count unchanged.
    EXPECT_EQ(a->AlterarPrecoItem(it.IdExterno, 0, 0).Mensagem, QStringLiteral("Preco precisa ser maior que zero."));
    EXPECT_EQ(a->AlterarStatusOpcao(QStringLiteral(" "), true).Mensagem,
              QStringLiteral("Complemento iFood sem identificador (optionId)."));
    EXPECT_EQ(falso.pedidos().size(), antes);
    // The id is trimmed first. The last argument, 0, means no earlier price, so the body has no
    // "originalValue".
    r = a->AlterarPrecoItem(QStringLiteral(" ") + it.IdExterno, 10, 0);
    EXPECT_TRUE(r.Mensagem.startsWith(QStringLiteral("Preco do item iFood aceito pelo iFood (lote "))) << r.Mensagem.toStdString();
    EXPECT_EQ(escritas().last().corpo, QByteArray(R"({"price":{"value":10.0}})"));
    r = a->AlterarStatusOpcao(g1.Opcoes()[0]->IdExterno, false);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Status do complemento iFood enviado ao iFood."));
    // The fake knows no such option; its 404 comes back in the result with the name of the
    // operation in front.
    r = a->AlterarPrecoOpcao(QStringLiteral("nao-existe"), 3);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Preco do complemento iFood: A plataforma não encontrou o registro pedido (HTTP 404)."));
}

TEST_F(IfoodCardapio, acompanharLote) {
    auto a = adapter();
    // "failed" in lower case is recognised, and the message keeps the whole answer for diagnosis.
    catalogo.definirStatusLote(QStringLiteral("b1"), {{"status", "failed"}, {"detail", "x"}});
    catalogo.definirStatusLote(QStringLiteral("b2"), {{"status", "PROCESSING"}});
    catalogo.definirStatusLote(QStringLiteral("b3"), Json::object());
    EXPECT_EQ(a->AcompanharLote(QStringLiteral(" b1 ")).Mensagem,
              QStringLiteral(R"(Lote b1 falhou no iFood: {"status":"failed","detail":"x"})"));
    // Still running also gives Sucesso false, so only the message tells it from a failed batch.
    const auto p = a->AcompanharLote(QStringLiteral("b2"));
    EXPECT_FALSE(p.Sucesso);
    EXPECT_EQ(p.Mensagem, QStringLiteral("Lote b2 ainda em processamento no iFood."));
    // An answer without a status is taken as done.
    EXPECT_TRUE(a->AcompanharLote(QStringLiteral("b3")).Sucesso);
    EXPECT_EQ(a->AcompanharLote(QString()).Mensagem, QStringLiteral("Sem lote a acompanhar."));
    EXPECT_TRUE(a->AcompanharLote(QStringLiteral("b9")).Mensagem.startsWith(QStringLiteral("Falha ao consultar o lote b9: A plataforma não encontrou o registro pedido (HTTP 404)")));
}

TEST_F(IfoodCardapio, publicacaoComTamanhosPromocaoEAdicionais) {
    // Sizes, a promotional price and four groups at the limits' edges come together here; the
    // expected values below follow from them.
    auto pizza = produto(42);
    pizza->TemPromocional = true;
    pizza->PrecoPromocional = 25;
    tamanhos(*pizza, {{101, 30}, {102, 40}, {103, 50}});
    grupo(*pizza, QStringLiteral("1-42"), true, 0, {{201, 5}});
    grupo(*pizza, QStringLiteral("2-42"), false, 3, {{202, 1}});
    grupo(*pizza, QStringLiteral("3-42"), false, -1, {{203, 1}, {204, 2}});
    grupo(*pizza, QStringLiteral("4-42"), false, 2, {});
    auto a = adapter();
    QStringList avisos;
    auto item = a->MontarItemCatalogo(*pizza, avisos, 1);
    // The item is worth its cheapest size, 30, and the sizes carry the difference: 30 - 30 = 0, 40
    // - 30 = 10, 50 - 30 = 20. The promotional 25 is left out, so PrecoDe stays 0.
    EXPECT_DOUBLE_EQ(item->Preco, 30);
    EXPECT_DOUBLE_EQ(item->PrecoDe, 0);
    // The size group comes first with order 0, followed by the four add-on groups.
    ASSERT_EQ(item->Grupos().size(), 5u);
    const auto& tam = *item->Grupos()[0];
    EXPECT_EQ(tam.Nome, QStringLiteral("Tamanho"));
    EXPECT_EQ(tam.CodigoExterno, QStringLiteral("TAM-42"));
    EXPECT_EQ(tam.Ordem, 0);
    // A minimum and maximum of 1 make the customer choose exactly one size.
    EXPECT_EQ(tam.Minimo, 1);
    EXPECT_EQ(tam.Maximo, 1);
    EXPECT_DOUBLE_EQ(tam.Opcoes()[0]->Preco, 0);
    EXPECT_DOUBLE_EQ(tam.Opcoes()[1]->Preco, 10);
    EXPECT_DOUBLE_EQ(tam.Opcoes()[2]->Preco, 20);
    // The required group with limit 0 becomes 1 to 1, limit 3 gives 0 to 3, and -1 is raised to 1
    // although the group has two options. The group without options keeps 0 to 2.
    struct { int min, max; } esperado[] = {{1, 1}, {0, 3}, {0, 1}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item->Grupos()[i + 1]->Minimo, esperado[i].min) << i;
        EXPECT_EQ(item->Grupos()[i + 1]->Maximo, esperado[i].max) << i;
        EXPECT_EQ(item->Grupos()[i + 1]->Ordem, i + 1);
    }
    EXPECT_EQ(avisos, (QStringList{
        QStringLiteral("Preco promocional nao aplicado: com tamanhos, o item vale o menor tamanho e cada tamanho leva a diferenca."),
        QStringLiteral("Grupo \"Grupo 4-42\" foi enviado sem opcoes.")}));

    // Without sizes the promotion does apply: 8 is charged and the normal 10 goes to PrecoDe.
    auto promo = produto(43, 10);
    promo->TemPromocional = true;
    promo->PrecoPromocional = 8;
    avisos.clear();
    item = a->MontarItemCatalogo(*promo, avisos, 1);
    EXPECT_DOUBLE_EQ(item->Preco, 8);
    EXPECT_DOUBLE_EQ(item->PrecoDe, 10);
    EXPECT_TRUE(item->Grupos().empty());

    const auto r = a->PublicarProduto(*pizza);
    ASSERT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    // The two warnings come along as pending notes and at the end of the message; they don't turn
    // the publication into a failure.
    EXPECT_EQ(r.Pendencias().Count(), 2);
    EXPECT_TRUE(r.Mensagem.endsWith(QStringLiteral(" Grupo \"Grupo 4-42\" foi enviado sem opcoes.")));
    const Json vivo = catalogo.item(QStringLiteral("42"));
    EXPECT_EQ(vivo["price"]["value"], 30.0);
    EXPECT_EQ(vivo["optionGroups"].size(), 5u);
    // The item was not live before, so it was created with the derived id of attempt 1.
    EXPECT_EQ(vivo["id"], a->IdItem(QStringLiteral("42"), 1).toStdString());
}

TEST_F(IfoodCardapio, loteFotoDeComplementoUmaVezEContagens) {
    // Only code 50 is live at the start, so it counts as updated and 51 as created.
    catalogo.definirCategorias(Json::array({{{"id", "cat-lanches"}, {"name", "Lanches"}, {"items", Json::array({
        itemVivo("i50", "50", "p50", 9)})}}}));
    // Both products have option 300 with this same photo.
    const QString foto = pngBase64(30, 20);
    auto p1 = produto(50);
    grupo(*p1, QStringLiteral("1-50"), false, 2, {{300, 2}}, foto);
    auto p2 = produto(51);
    grupo(*p2, QStringLiteral("1-51"), false, 2, {{300, 2}}, foto);
    auto p3 = produto(52);
    // With no category name the product can't be placed. It counts as one failure and does not
    // stop the others.
    p3->Categoria().Nome.clear();
    auto a = adapter();
    // The batch receives plain pointers; the products stay owned by the test and must live through
    // the call.
    const auto lote = a->PublicarProdutos({p1.get(), p2.get(), p3.get()});
    EXPECT_EQ(lote.Atualizados, 1);
    EXPECT_EQ(lote.Criados, 1);
    EXPECT_EQ(lote.Falhas, 1);
    EXPECT_EQ(lote.Erros, QStringList{QStringLiteral("Produto 52 sem grupo: no iFood o item precisa nascer dentro de uma categoria.")});
    EXPECT_EQ(catalogo.uploads(), 1) << "the add-on photo goes up once per batch";
    // The second product did not upload the photo but still gets the path of the first upload.
    EXPECT_EQ(catalogo.item(QStringLiteral("51"))["optionGroups"][0]["options"][0]["imagePath"], "img/1.png");
    // One read of the categories serves the three products, because they share the adapter's
    // index.
    EXPECT_EQ(catalogo.leiturasCategorias(), 1);

    // Price of an item that is not live: no request.
    const int antes = int(falso.pedidos().size());
    const auto preco = a->AtualizarPreco(*produto(77));
    EXPECT_EQ(preco.Mensagem, QStringLiteral("O produto 77 ainda nao esta no cardapio do iFood. Publique antes de enviar preco."));
    EXPECT_EQ(falso.pedidos().size(), antes);
    // Code 50 is in the index, so the new price is sent and reaches the live item.
    EXPECT_TRUE(a->AtualizarPreco(*produto(50, 12)).Sucesso);
    EXPECT_EQ(catalogo.item(QStringLiteral("50"))["price"]["value"], 12.0);
}

TEST_F(IfoodCardapio, conflito409SoComDeletedEAteCincoTentativas) {
    auto a = adapter();
    const auto p = produto(60);
    // Marks the ids of attempts 1 to 5 as deleted in the fake. The code is not live, so IdItem
    // gives the derived ids that the publication will try in turn.
    for (int n = 1; n <= 5; ++n)
        catalogo.marcarExcluido(a->IdItem(QStringLiteral("60"), n));
    auto r = a->PublicarProduto(*p);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(catalogo.corposPut().size(), 5) << "never past attempt 5";
    EXPECT_TRUE(r.Mensagem.startsWith(QStringLiteral("Falha ao salvar o item no iFood: A plataforma recusou a mudança no estado atual do registro (HTTP 409)")));

    auto b = adapter();
    const auto q = produto(61);
    // Attempts 1 and 2 meet deleted ids, so attempt 3 is the first that can succeed, and its id is
    // the one left in the catalogue.
    catalogo.marcarExcluido(b->IdItem(QStringLiteral("61"), 1));
    catalogo.marcarExcluido(b->IdItem(QStringLiteral("61"), 2));
    r = b->PublicarProduto(*q);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(catalogo.item(QStringLiteral("61"))["id"], b->IdItem(QStringLiteral("61"), 3).toStdString());

    const int puts = int(catalogo.corposPut().size());
    // The same status as above, but the message says nothing about a deletion. A new id would not
    // cure a version conflict, so the adapter must stop here.
    falso.roteirizar("/catalog/v2.0/merchants/m1/items", RespostaHttp{409, "X", "application/json", R"({"message":"conflito de versao"})"});
    r = adapter()->PublicarProduto(*produto(62));
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(catalogo.corposPut().size(), puts) << "a 409 without deleted is not retried (the scripted answer took the only PUT)";
    EXPECT_EQ(r.Mensagem, QStringLiteral("Falha ao salvar o item no iFood: A plataforma recusou a mudança no estado atual do "
                                         "registro (HTTP 409)."));
}

TEST_F(IfoodCardapio, atualizarPorPatch) {
    auto local = produto(70, 10);
    // With sizes 10 and 14 the item should cost 10, and the size options 0 and 4.
    tamanhos(*local, {{701, 10}, {702, 14}});
    grupo(*local, QStringLiteral("1-70"), false, 2, {{801, 3}});
    // Against the local product: 702 has the right price but is paused, 703 does not exist
    // locally, 801 costs 2.50 instead of 3, and the last group's code belongs to no local group.
    const Json grupos = Json::array({
        {{"id", "gt"}, {"externalCode", "TAM-70"}, {"options", Json::array({
            {{"id", "o701"}, {"externalCode", "701"}, {"name", "P"}, {"status", "AVAILABLE"}, {"price", {{"value", 0}}}},
            {{"id", "o702"}, {"externalCode", "702"}, {"name", "G"}, {"status", "UNAVAILABLE"}, {"price", {{"value", 4}}}},
            {{"id", "o703"}, {"externalCode", "703"}, {"name", "Gigante"}, {"status", "AVAILABLE"}, {"price", {{"value", 9}}}}})}},
        {{"id", "ga"}, {"externalCode", "1-70"}, {"options", Json::array({
            {{"id", "o801"}, {"externalCode", "801"}, {"name", "Queijo"}, {"status", "AVAILABLE"}, {"price", {{"value", 2.5}}}}})}},
        {{"id", "gp"}, {"externalCode", "PORTAL-1"}, {"options", Json::array({
            {{"id", "o900"}, {"externalCode", "900"}, {"name", "Brinde"}, {"status", "AVAILABLE"}, {"price", {{"value", 0}}}}})}},
    });
    catalogo.definirCategorias(Json::array({{{"id", "cat-lanches"}, {"name", "Lanches"}, {"items", Json::array({
        itemVivo("i70", "70", "p70", 10.004, grupos)})}}}));
    auto r = adapter()->AtualizarPorPatch(*local);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    // One part per change. Gigante is paused, not removed, because a PATCH changes price and
    // status and leaves the item's structure as it is.
    EXPECT_EQ(r.Mensagem, QStringLiteral("Atualizado no iFood: complemento G ativado; complemento Gigante pausado; "
                                         "complemento Queijo 2,50 -> 3,00."));
    const Json vivo = catalogo.item(QStringLiteral("70"));
    EXPECT_EQ(vivo["price"]["value"], 10.004) << "within 0.005: untouched";
    EXPECT_EQ(vivo["optionGroups"][0]["options"][2]["status"], "UNAVAILABLE");
    EXPECT_EQ(vivo["optionGroups"][2]["options"][0]["status"], "AVAILABLE") << "a portal group is left alone";

    // A fresh adapter reads the patched menu and finds no difference, which proves that the
    // changes were stored and that running it twice does no harm.
    r = adapter()->AtualizarPorPatch(*local);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Nada a atualizar: preço e status no iFood já batem com o cadastro."));

    // The base moves to 10.01. That is 0.006 away from the live 10.004, past the tolerance, so the
    // item price is sent. Size 702 becomes 14 - 10.01 = 3.99 against the live 4.00.
    local->Tamanhos[0]->Preco = 10.01;
    local->Ativo = false;
    // Only the option price call is refused. The item price and the pause still go through, and
    // the message lists done and failed changes apart.
    falso.roteirizar("/catalog/v2.0/merchants/m1/options/price",
                     RespostaHttp{500, "Erro", "application/json", R"({"message":"instavel"})"});
    r = adapter()->AtualizarPorPatch(*local);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Feito: preço do item 10,00 -> 10,01; item pausado. Falhou: complemento G 4,00 -> 3,99 "
                                         "(Preco do complemento iFood: A plataforma teve um erro interno (HTTP 500).)"));
    EXPECT_EQ(r.Pendencias().Count(), 1);
    EXPECT_EQ(catalogo.item(QStringLiteral("70"))["price"]["value"], 10.01);

    // A PATCH needs a live item, so an unpublished product is sent back with a hint to publish it
    // first.
    EXPECT_EQ(adapter()->AtualizarPorPatch(*produto(71)).Mensagem,
              QStringLiteral("O produto 71 ainda não está no cardápio do iFood. Publique pelo \"Enviar produtos\" antes."));
    catalogo.definirCatalogos(Json::array());
    // Here the missing catalogue comes back as a failed result; it is not thrown as it is from
    // CatalogId.
    EXPECT_TRUE(adapter()->AtualizarPorPatch(*local).Mensagem.startsWith(QStringLiteral("Atualizar no iFood: Esta loja nao tem catalogo")));
}

TEST_F(IfoodCardapio, fabricaSoComCatalogoIntegrado) {
    EXPECT_TRUE(CriarAdapterCatalogoEdicao(loja.get(), &conn()));
    EXPECT_TRUE(CriarAdapterCardapioPublicacao(loja.get(), &conn()));
    EXPECT_TRUE(CriarAdapterCardapioConsulta(loja.get(), &conn()));
    // The flag alone decides: editing and publishing give an empty pointer, while the link adapter
    // is still created but says it can't push.
    loja->CatalogoIntegrado = false;
    EXPECT_FALSE(CriarAdapterCatalogoEdicao(loja.get(), &conn()));
    EXPECT_FALSE(CriarAdapterCardapioPublicacao(loja.get(), &conn()));
    EXPECT_FALSE(CriarAdapterVinculo(loja.get(), &conn())->SuportaPush());
}

TEST_F(IfoodCardapio, segredosMascaradosNasFalhas) {
    // The fake echoes the Authorization header in its refusals; the token is
    // refused again after its renewal.
    falso.expirarTokens();
    const QByteArray eco = "{\"message\":\"cliente recusado: " + SegredoCliente.toUtf8() + "\"}";
    // Scripted twice on purpose: the first 401 leads to a renewal and a repeat, and the second one
    // makes the failure final.
    falso.roteirizar("/catalog/v2.0/merchants/m1/catalogs", RespostaHttp{401, "X", "application/json", eco});
    falso.roteirizar("/catalog/v2.0/merchants/m1/catalogs", RespostaHttp{401, "X", "application/json", eco});
    try {
        adapter()->ConsultarCardapio();
        FAIL();
    } catch (const ErroIntegracao& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Falha ao listar catalogos iFood: "))) << e.mensagem().toStdString();
        EXPECT_FALSE(e.mensagem().contains(TokenInicial));
        EXPECT_FALSE(e.mensagem().contains(SegredoCliente));
        // the platform's echo, even masked, never reaches the operator's sentence
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("***")));
    }
    // Writes report through the result and not by throwing, so the token is looked for in that
    // message too.
    const auto r = adapter()->AlterarStatusItem(QStringLiteral("x"), true);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_FALSE(r.Mensagem.contains(TokenInicial)) << r.Mensagem.toStdString();
}
