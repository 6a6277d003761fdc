// The AnotaAI menu adapter against the fake menu API: reading the menu with
// week prices, add-on categories and lenient members, item lookup, writing
// the external code, and the failures that must never give a half-read menu.

#include "integracao/adapters.h"
#include "integracao/anotaai_cardapio.h"
#include "integracao/cardapio_delivery.h"
#include "integracao/falsos/cardapios_falsos.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte_integracao.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// The same text feeds the fake and, padded with spaces, the shop's key, so a request passes only
// if the adapter trims it.
const QString Token = QStringLiteral("anota-cardapio-77x");

// Runs the adapter against a fake server with its own menu and request log. The CA bundle, time
// limit and address are set through free functions and outlive the object, so SetUp and TearDown
// must stay in step: a setting added to one needs its reset in the other.
class AnotaAiCardapio : public ::testing::Test {
protected:
    void SetUp() override {
        DefinirCaBundleIntegracao(cadeiaTeste().ca);
        // Kept below the 3800 ms delay used in the failure test, so that the late answer times
        // out, and quickly.
        DefinirTempoLimiteIntegracaoMs(3000);
        // The extra slash checks the joining of address and path: the path logged by the fake is
        // expected to start with a single slash.
        DefinirEnderecoCardapioAnotaAI(falso.urlBase() + QStringLiteral("/"));
        loja.Plataforma = QStringLiteral("ANOTAAI");
        loja.ApiKey = QStringLiteral("  ") + Token + QStringLiteral(" ");
        // 2026-12-16 is a Wednesday.
        relogio = std::make_unique<RelogioFixo>(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    }
    void TearDown() override {
        relogio.reset();
        DefinirEnderecoCardapioAnotaAI(QString());
        DefinirTempoLimiteIntegracaoMs(15000);
        DefinirCaBundleIntegracao(QString());
    }
    // Builds seven week prices rising by one from Sunday. With base 10, Sunday is 10, Monday 11,
    // Tuesday 12 and Wednesday 13. "WED" is in capitals so that the lookup of today's price must
    // ignore case.
    static Json semana(double base) {
        Json w = Json::array();
        int i = 0;
        for (const char* d : {"sun", "mon", "tue", "WED", "thu", "fri", "sat"})
            w.push_back({{"short_name", d}, {"price", base + i++}});
        return w;
    }
    // Returns the text of the ErroIntegracao thrown by f, or "(nada)" when nothing is thrown.
    // Another kind of exception passes through and fails the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroIntegracao& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada)");
    }

    AnotaAiCardapioFalso falso{Token};
    TIntegracaoDeliveryLoja loja;
    // Takes the address of loja, so loja must stay declared before it. Changes a test makes to
    // loja later are seen by this same adapter.
    TIntegracaoV2AnotaAICardapioAdapter adapter{&loja};
    std::unique_ptr<RelogioFixo> relogio;
};

} // namespace

TEST_F(AnotaAiCardapio, leCardapioComPrecosDaSemanaEAdicionais) {
    // One menu covers the lenient cases: a price of 0 with week prices, no price at all, a price
    // sent as text, an entry that is not an object, flags sent as text, and a category whose item
    // list is not a list.
    falso.definirCategorias(Json::array({
        {{"id", "c1"}, {"title", "Lanches"}, {"itens", Json::array({
            {{"id", "i1"}, {"external_id", " 57 "}, {"title", "X-Burguer"}, {"price", 25.5}},
            {{"id", "i2"}, {"external_id", ""}, {"title", "Dia"}, {"price", 0}, {"week_prices", semana(10)}},
            {{"id", "i3"}, {"title", "Sem hoje"}, {"week_prices", Json::array({{{"short_name", "sun"}, {"price", 7}},
                                                                                {{"short_name", "mon"}, {"price", 8}}})}},
            {{"id", "i4"}, {"title", "Texto"}, {"price", "12.00"}, {"out", true}},
            "nao e objeto",
        })}},
        {{"id", "c2"}, {"title", "Molhos"}, {"is_additional", "1"}, {"itens", Json::array({
            {{"id", "a1"}, {"external_id", "abc"}, {"title", "Barbecue"}, {"price", 2}, {"out", "false"}}})}},
        {{"id", "c3"}, {"title", "Sem itens"}, {"itens", "nao e lista"}},
    }));
    const auto c = adapter.ConsultarCardapio();
    ASSERT_EQ(c->Categorias.size(), 3u);
    const auto& lanches = c->Categorias[0]->Itens;
    // Five entries were sent; the bare string is dropped and the other four keep their order.
    ASSERT_EQ(lanches.size(), 4u);
    // " 57 " is trimmed before it becomes the number 57, while CodigoExterno keeps the text as it
    // came, spaces included.
    EXPECT_EQ(lanches[0]->CodProduto, 57);
    EXPECT_EQ(lanches[0]->CodigoExterno, QStringLiteral(" 57 "));
    EXPECT_DOUBLE_EQ(lanches[0]->Preco, 25.5);
    EXPECT_TRUE(lanches[0]->Disponivel);
    // The plain price is 0, so the week list decides: semana(10) gives 10 + 3 = 13 for the fixed
    // clock's day.
    EXPECT_DOUBLE_EQ(lanches[1]->Preco, 13) << "Wednesday's week price";
    EXPECT_DOUBLE_EQ(lanches[2]->Preco, 7) << "the first week price when none is today's";
    EXPECT_DOUBLE_EQ(lanches[3]->Preco, 0) << "a price sent as text reads 0";
    // "out" true means not available. An item without the member, like the first one, counts as
    // available.
    EXPECT_FALSE(lanches[3]->Disponivel);
    EXPECT_EQ(c->Categorias[1]->Descricao, QStringLiteral("Molhos (adicionais)"));
    // The flag belongs to the category ("is_additional" sent as "1") and is passed down to its
    // items.
    EXPECT_TRUE(c->Categorias[1]->Itens[0]->IsAdicional);
    // "out" came as the text "false". Taking any non-empty text as true would wrongly mark the
    // item as sold out.
    EXPECT_TRUE(c->Categorias[1]->Itens[0]->Disponivel);
    // "abc" is not a number, so the item has no local product and reads 0 instead of failing the
    // menu.
    EXPECT_EQ(c->Categorias[1]->Itens[0]->CodProduto, 0);
    EXPECT_FALSE(lanches[0]->IsAdicional);
    // A bad item list costs the category its items, but the category itself stays in the menu.
    EXPECT_TRUE(c->Categorias[2]->Itens.empty());

    const auto pedidos = falso.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].caminho, QByteArray("/partnerauth/v2/nm-category/rest/simple-item/export/v2"));
    EXPECT_EQ(pedidos[0].cabecalho("Authorization"), Token.toUtf8()) << "no scheme word, trimmed";
}

TEST_F(AnotaAiCardapio, categoriasNoMembroCategoriesEConsultaDeProduto) {
    // Here "data" is an object, not the list, so the adapter has to find the categories in the
    // "categories" member. The scripted answer matches by the start of the path and is used up by
    // one request.
    falso.roteirizar("/partnerauth/v2/nm-category",
                     RespostaHttp{200, "OK", "application/json",
                                  R"({"success":true,"data":{"x":1},"categories":[{"id":"c","title":"Pizzas",
                                  "itens":[{"id":"p9","external_id":" Ab12 ","title":"Calabresa","price":40}]}]})"});
    const auto c = adapter.ConsultarCardapio();
    ASSERT_EQ(c->Categorias.size(), 1u);
    EXPECT_EQ(c->Categorias[0]->Itens[0]->IdExterno, QStringLiteral("p9"));

    // With the scripted answer spent, the fake goes back to serving the menu defined here.
    falso.definirCategorias(Json::array({{{"id", "c"}, {"title", "Pizzas"}, {"itens", Json::array({
        {{"id", "p9"}, {"external_id", " Ab12 "}, {"title", "Calabresa"}, {"price", 40}, {"out", true}}})}}}));
    // The menu holds " Ab12 " and the search is for "aB12": the match ignores outer spaces and
    // letter case.
    const auto item = adapter.ConsultarProduto(QStringLiteral("aB12"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->IdExterno, QStringLiteral("p9"));
    EXPECT_EQ(item->Descricao, QStringLiteral("Calabresa"));
    EXPECT_DOUBLE_EQ(item->Preco, 40);
    EXPECT_FALSE(item->Disponivel);
    // A code that is not in the menu gives an empty pointer, not an exception, so callers must
    // test the result.
    EXPECT_FALSE(adapter.ConsultarProduto(QStringLiteral("99")));
    const int antes = int(falso.pedidos().size());
    EXPECT_FALSE(adapter.ConsultarProduto(QStringLiteral("   ")));
    EXPECT_EQ(falso.pedidos().size(), antes) << "a blank code asks nothing";
}

// Covers the rule that a read either gives a whole menu or throws. The first three cases have
// fixed sentences; the platform's own words ("Loja bloqueada", "quebrou") do not appear in them.
TEST_F(AnotaAiCardapio, falhasDaLeituraLevantamOTextoDaParte) {
    struct Caso {
        RespostaHttp r;
        QString esperado;
    };
    // The body is a valid empty menu, so ignoring the time limit would show up as "(nada)" in the
    // check below.
    RespostaHttp atrasada{200, "OK", "application/json", R"({"success":true,"data":[]})"};
    atrasada.atrasoMs = 3800;
    RespostaHttp cortada{200, "OK", "application/json", R"({"success":true,"data":[{"id":"c","title":"X","itens":[]}]})"};
    // The full body would parse as one category. Cut at byte 20 it is incomplete, and the read has
    // to fail instead of returning what arrived.
    cortada.cortarCorpoEm = 20;
    const QList<Caso> casos = {
        {{200, "OK", "application/json", R"({"success":false,"message":"Loja bloqueada"})"},
         QStringLiteral("Falha ao consultar cardapio AnotaAI: A plataforma não confirmou a operação.")},
        {{500, "Erro", "application/json", R"({"message":"quebrou"})"},
         QStringLiteral("Falha ao consultar cardapio AnotaAI: A plataforma teve um erro interno (HTTP 500).")},
        {{200, "OK", "text/html", "<html>manutencao</html>"}, QStringLiteral("Resposta invalida do cardapio AnotaAI.")},
    };
    for (const Caso& c : casos) {
        // Scripted again on each pass, since one request uses up the answer.
        falso.roteirizar("/partnerauth/v2/nm-category", c.r);
        EXPECT_EQ(erroDe([&] { adapter.ConsultarCardapio(); }), c.esperado);
    }
    for (const RespostaHttp& r : {atrasada, cortada}) {
        falso.roteirizar("/partnerauth/v2/nm-category", r);
        const QString e = erroDe([&] { adapter.ConsultarCardapio(); });
        EXPECT_NE(e, QStringLiteral("(nada)")) << "never a half-read menu";
    }
    loja.ApiKey.clear();
    EXPECT_EQ(erroDe([&] { adapter.ConsultarCardapio(); }), QStringLiteral("Token AnotaAI nao configurado."));
    // The token may come from AccessToken when ApiKey is empty. The next error is then about the
    // address and no longer about the missing token.
    loja.AccessToken = Token;
    // Refused for its plain http scheme, as the expected text shows, not for a failed connection.
    DefinirEnderecoCardapioAnotaAI(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(erroDe([&] { adapter.ConsultarCardapio(); }), QStringLiteral("URL base da integracao precisa usar https."));
}

TEST_F(AnotaAiCardapio, gravaCodigoExternoNoItem) {
    // The slash in the id is deliberate: unescaped in the path, it would split the id into two
    // segments.
    falso.definirCategorias(Json::array({{{"id", "c"}, {"title", "Bebidas"}, {"itens", Json::array({
        {{"id", "it/7"}, {"title", "Suco"}, {"price", 8}}})}}}));
    const auto r = adapter.AtualizarCodigoProduto(QStringLiteral(" it/7 "), 57);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem, QStringLiteral("Codigo externo gravado no item do AnotaAI."));
    const auto p = falso.pedidos().last();
    EXPECT_EQ(p.metodo, QByteArray("PUT"));
    EXPECT_EQ(p.caminho, QByteArray("/partnerauth/v2/item/external-id/it%2F7")) << "the id is one path segment";
    // The local code is an int but travels as JSON text, "57" in quotes.
    EXPECT_EQ(p.corpo, QByteArray(R"({"document":{"external_id":"57"}})"));
    EXPECT_EQ(falso.categorias()[0]["itens"][0]["external_id"], "57");

    // Item "x" does not exist in the fake; these two calls get their results from the scripted
    // answers alone.
    falso.roteirizar("/partnerauth/v2/item", RespostaHttp{200, "OK", "application/json", ""});
    EXPECT_TRUE(adapter.AtualizarCodigoProduto(QStringLiteral("x"), 3).Sucesso) << "200 with an empty body";
    falso.roteirizar("/partnerauth/v2/item",
                     RespostaHttp{200, "OK", "application/json", R"({"success":false,"message":"Item travado"})"});
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("x"), 3).Mensagem,
              QStringLiteral("Correcao de produto AnotaAI: A plataforma não confirmou a operação."));
    // No script is left, so the fake itself looks for the item and answers 404.
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("nada"), 3).Mensagem,
              QStringLiteral("Correcao de produto AnotaAI: A plataforma não encontrou o registro pedido (HTTP 404)."));

    // From here the log must not grow: a blank id, a zero code and the payment link are all
    // settled before a request is made.
    const int antes = int(falso.pedidos().size());
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral(" "), 3).Mensagem,
              QStringLiteral("Correcao de produto AnotaAI: item sem id."));
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("x"), 0).Mensagem,
              QStringLiteral("Correcao de produto AnotaAI: codproduto invalido."));
    const auto pag = adapter.AtualizarCodigoFormaPagamento(QStringLiteral("pix"), 2);
    EXPECT_FALSE(pag.Sucesso);
    EXPECT_EQ(pag.Mensagem, QStringLiteral("AnotaAI nao expoe vinculo de forma de pagamento via API."));
    EXPECT_EQ(falso.pedidos().size(), antes);

    // An address problem also comes back in the result, with the usual prefix, and is not thrown
    // to the caller.
    DefinirEnderecoCardapioAnotaAI(QString());
    const auto semEndereco = adapter.AtualizarCodigoProduto(QStringLiteral("x"), 3);
    EXPECT_FALSE(semEndereco.Sucesso);
    EXPECT_TRUE(semEndereco.Mensagem.startsWith(QStringLiteral("Correcao de produto AnotaAI: ")));
}

// The shop's Plataforma decides which adapters the factory gives. A null connection is enough for
// this platform, including for a real menu read.
TEST_F(AnotaAiCardapio, fabricaEEnderecoNoConfig) {
    auto consulta = CriarAdapterCardapioConsulta(&loja, nullptr);
    ASSERT_TRUE(consulta);
    EXPECT_TRUE(CriarAdapterVinculo(&loja, nullptr)->SuportaPush());
    // An empty pointer is how the factory says the platform lacks the feature, so callers must
    // check before use.
    EXPECT_FALSE(CriarAdapterCardapioPublicacao(&loja, nullptr)) << "AnotaAI publishes nothing";
    EXPECT_FALSE(CriarAdapterCatalogoEdicao(&loja, nullptr));
    falso.definirCategorias(Json::array({{{"id", "c"}, {"title", "X"}, {"itens", Json::array()}}}));
    EXPECT_EQ(consulta->ConsultarCardapio()->Categorias.size(), 1u);
}
