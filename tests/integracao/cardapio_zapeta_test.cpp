// The Zapeta menu adapter against the fake products API: paged reading,
// lookup, product bodies (full, short, fingerprints), batches in blocks and
// the external-code corrections.

#include "integracao/adapters.h"
#include "integracao/cardapio_delivery.h"
#include "integracao/falsos/cardapios_falsos.h"
#include "integracao/loja.h"
#include "integracao/produto_publicacao.h"
#include "integracao/request.h"
#include "integracao/zapeta_cardapio.h"
#include "suporte_integracao.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// The fake is built with this value and SetUp copies it into the store's ApiKey, so both sides
// agree unless a test changes one of them. The paging test also compares it with the Authorization
// header.
const QString Token = QStringLiteral("zap-menu-4411");

// Each test gets its own fake server, store and adapter. The adapter keeps working from the store
// it was given by pointer, so a test can change UrlBase or ApiKey midway and the next call follows
// the new value.
class ZapetaCardapio : public ::testing::Test {
protected:
    void SetUp() override {
        DefinirCaBundleIntegracao(cadeiaTeste().ca);
        // The limit must stay below the 3800 ms delay scripted in
        // falhasDeLeituraEConsultaDeProduto, or the late answer would arrive in time and no error
        // would be raised.
        DefinirTempoLimiteIntegracaoMs(3000);
        loja.Plataforma = QStringLiteral("ZAPETA");
        // The base URL ends in a slash here, while the paging test assigns one without it;
        // requests have to reach the fake in both forms.
        loja.UrlBase = falso.urlBase() + QStringLiteral("/");
        loja.ApiKey = Token;
    }
    // Both settings are made through free functions and outlive the fixture, so they are put back
    // here; otherwise later tests in the same process would inherit the short limit and the test
    // CA.
    void TearDown() override {
        DefinirTempoLimiteIntegracaoMs(15000);
        DefinirCaBundleIntegracao(QString());
    }
    // Turns a thrown ErroIntegracao into its message so that it can be compared as text. A call
    // that returns normally gives "(nada)", which matches no real message, and an exception of
    // another type passes through and fails the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroIntegracao& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada)");
    }
    // Smallest product that gets past the adapter's checks: a positive code, a name and a category
    // name. The batch test makes 45 of these, differing only in code.
    static std::unique_ptr<TProdutoPublicacaoDelivery> simples(int cod, const QString& nome = QStringLiteral("Suco")) {
        auto p = std::make_unique<TProdutoPublicacaoDelivery>();
        p->CodProduto = cod;
        p->Nome = nome;
        p->Preco = 10;
        p->Categoria().Nome = QStringLiteral("Bebidas");
        return p;
    }
    // A pizza with three sizes (one half-and-half) and an add-on group.
    static std::unique_ptr<TProdutoPublicacaoDelivery> completo() {
        auto p = simples(42, QStringLiteral("Pizza Calabresa"));
        p->Descricao = QStringLiteral("Molho, calabresa e cebola");
        p->Preco = 12.5;
        p->PrecoPromocional = 11;
        p->TemPromocional = true;
        p->Ordem = 3;
        // Negative stock is sent as zero: the expected full body has "estoque":0 for this -2.
        p->Estoque = -2;
        p->Unidade = QStringLiteral("UN");
        p->QtdMaxima = 0;
        p->Categoria().Nome = QStringLiteral("Pizzas");
        p->Categoria().CodigoExterno = QStringLiteral("7");
        p->Categoria().Descricao = QStringLiteral("Pizzas da casa");
        // The sector appears inside "categoria" in the full body only; the short body keeps just
        // the category's name and external code.
        p->Categoria().GarantirSetor().Nome = QStringLiteral("Cozinha");
        p->ImagemBase64 = QStringLiteral("/9j/AAAA");
        p->TemImagem = true;
        p->ConsultouTamanhos = true;
        p->EhFachada = true;
        // The blanks around the name are there to be trimmed: the body carries "Tamanho".
        p->NomeGrupoTamanho = QStringLiteral(" Tamanho ");
        // Two rows, one for each side of the flavour rule. With 1 flavour the size is sent with
        // "permite_meio_a_meio":false and no further keys; with 2 it is true and adds
        // "maximo_sabores":2 and the price mode, where "media" becomes "average".
        const struct { int cod; const char* nome; double preco; int sabores; const char* modo; } ts[] = {
            {101, "Pequena", 30, 1, ""}, {102, "Grande", 50.25, 2, "media"}};
        int ordem = 0;
        for (const auto& t : ts) {
            auto s = std::make_unique<TOpcaoTamanhoPublicacaoDelivery>();
            s->CodigoExterno = t.cod;
            s->Nome = QString::fromUtf8(t.nome);
            s->Preco = t.preco;
            s->MaxSabores = t.sabores;
            s->ModoPrecoMeioMeio = QString::fromUtf8(t.modo);
            s->Ordem = ++ordem;
            // The product takes ownership, so s is null after this line and must be filled in
            // before it.
            p->Tamanhos.push_back(std::move(s));
        }
        p->ConsultouAdicionais = true;
        auto g = std::make_unique<TGrupoAdicionalPublicacaoDelivery>();
        g->CodigoExterno = QStringLiteral("1-42-3");
        g->Nome = QStringLiteral("Bordas");
        g->Obrigatorio = true;
        // Unlike the stock, a limit of -1 goes out unchanged.
        g->Limite = -1;
        g->Ordem = 1;
        // This flag has no key in the expected body, and the option below is still sent with its
        // price of 8.
        g->Gratis = true;
        auto o = std::make_unique<TOpcaoAdicionalPublicacaoDelivery>();
        o->CodigoExterno = 201;
        o->Nome = QStringLiteral("Catupiry");
        o->Preco = 8;
        // Expected in the body as "100 gramas": the outer blanks are dropped and the text ends
        // after ten characters.
        o->Medida = QStringLiteral("  100 gramas extra ");
        // The option's image is set but must not show up in the body; only the product's own image
        // is sent.
        o->ImagemBase64 = QStringLiteral("iVBOR");
        o->TemImagem = true;
        g->Opcoes.push_back(std::move(o));
        p->GruposAdicionais.push_back(std::move(g));
        return p;
    }

    // Members are destroyed in reverse order, so the adapter goes before the store it points to,
    // and the fake server goes last. Keep the store declared ahead of the adapter.
    ZapetaCardapioFalso falso{Token};
    TIntegracaoDeliveryLoja loja;
    TIntegracaoV2ZapetaCardapioAdapter adapter{&loja};
};

} // namespace

TEST_F(ZapetaCardapio, corposCompletoECurtoContraTextoFixo) {
    const auto p = completo();
    // The body is compared as raw text, so key order and number format count too: 12.5 stays as it
    // is and 11 has no decimal part. A reordered key fails here even though the JSON would mean
    // the same.
    EXPECT_EQ(QString::fromLatin1(TIntegracaoV2ZapetaCardapioAdapter::CorpoProduto(*p, true)),
              QStringLiteral(
                  R"({"codigo_externo":"42","nome":"Pizza Calabresa","ordem":3,"preco":12.5,"preco_promocional":11,)"
                  R"("categoria":{"nome":"Pizzas","codigo_externo":"7","descricao":"Pizzas da casa","ativo":true,)"
                  R"("bloqueada":false,"setor":{"nome":"Cozinha"}},"tipo_tamanho":{"codigo_externo":"42","nome":"Tamanho",)"
                  R"("opcoes":[{"codigo_externo":"101","nome":"Pequena","ordem":1,"preco_adicional":30,"usa_preco_base":false,)"
                  R"("permite_meio_a_meio":false},{"codigo_externo":"102","nome":"Grande","ordem":2,"preco_adicional":50.25,)"
                  R"("usa_preco_base":false,"permite_meio_a_meio":true,"maximo_sabores":2,"modo_preco_meio_a_meio":"average"}]},)"
                  R"("descricao":"Molho, calabresa e cebola","ativo":true,"permite_venda":true,"bloqueia_delivery":false,)"
                  R"("estoque":0,"unidade":"UN","quantidade_minima":1,"quantidade_maxima":0,"incremento":1,"imagem":"/9j/AAAA",)"
                  R"("adicionais":[{"codigo_externo":"1-42-3","nome":"Bordas","obrigatorio":true,"limite":-1,"ordem":1,)"
                  R"("opcoes":[{"codigo_externo":"201","nome":"Catupiry","preco":8,"medida":"100 gramas"}]}]})"));
    // The short form stops after the sizes. Description, sale flags, stock, quantities, image and
    // add-ons are left out, and AtualizarPreco relies on this form.
    EXPECT_EQ(QString::fromLatin1(TIntegracaoV2ZapetaCardapioAdapter::CorpoProduto(*p, false)),
              QStringLiteral(
                  R"({"codigo_externo":"42","nome":"Pizza Calabresa","ordem":3,"preco":12.5,"preco_promocional":11,)"
                  R"("categoria":{"nome":"Pizzas","codigo_externo":"7"},"tipo_tamanho":{"codigo_externo":"42","nome":"Tamanho",)"
                  R"("opcoes":[{"codigo_externo":"101","nome":"Pequena","ordem":1,"preco_adicional":30,"usa_preco_base":false,)"
                  R"("permite_meio_a_meio":false},{"codigo_externo":"102","nome":"Grande","ordem":2,"preco_adicional":50.25,)"
                  R"("usa_preco_base":false,"permite_meio_a_meio":true,"maximo_sabores":2,"modo_preco_meio_a_meio":"average"}]}})"));

    // Filtered sizes leave "tipo_tamanho" out; add-ons looked up and none kept give [].
    p->TamanhosFiltrados = true;
    p->GruposAdicionais.clear();
    p->Nome = QStringLiteral("Pizza Maçã");
    const QString curto = QString::fromLatin1(TIntegracaoV2ZapetaCardapioAdapter::CorpoProduto(*p, true));
    EXPECT_FALSE(curto.contains(QStringLiteral("tipo_tamanho")));
    EXPECT_TRUE(curto.endsWith(QStringLiteral(R"("adicionais":[]})")));
    EXPECT_TRUE(curto.contains(QStringLiteral(R"("nome":"Pizza Ma\u00E7\u00E3")")));
}

// Two separate MD5 digests are expected, one for the product data and one for the photo, so a
// change in either can be told apart from the other.
TEST_F(ZapetaCardapio, impressaoDigitalSemImagem) {
    const auto p = completo();
    QString dados, imagem;
    TIntegracaoV2ZapetaCardapioAdapter::ImpressaoDigital(p.get(), dados, imagem);
    QString semImagem = QString::fromLatin1(TIntegracaoV2ZapetaCardapioAdapter::CorpoProduto(*p, true));
    // Removes the key together with its trailing comma, which leaves the same text as a body built
    // without an image. The match must be exact: if the body's format changes, nothing is removed
    // and the digest below differs.
    semImagem.remove(QStringLiteral(R"("imagem":"/9j/AAAA",)"));
    EXPECT_EQ(dados, QString::fromLatin1(QCryptographicHash::hash(semImagem.toUtf8(), QCryptographicHash::Md5).toHex()));
    // The image digest is taken over the Base64 characters themselves, not over the decoded bytes.
    EXPECT_EQ(imagem, QString::fromLatin1(QCryptographicHash::hash("/9j/AAAA", QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(dados.size(), 32);
    const QString antes = dados;
    p->ImagemBase64 = QStringLiteral("/9j/BBBB");
    TIntegracaoV2ZapetaCardapioAdapter::ImpressaoDigital(p.get(), dados, imagem);
    EXPECT_EQ(dados, antes) << "a new photo does not change the data fingerprint";
    // The flag decides, not the text: ImagemBase64 still holds "/9j/BBBB", yet the image
    // fingerprint must come back empty.
    p->TemImagem = false;
    TIntegracaoV2ZapetaCardapioAdapter::ImpressaoDigital(p.get(), dados, imagem);
    EXPECT_TRUE(imagem.isEmpty());
    // A null product is accepted and clears the output, which still held 32 characters from the
    // call before.
    TIntegracaoV2ZapetaCardapioAdapter::ImpressaoDigital(nullptr, dados, imagem);
    EXPECT_TRUE(dados.isEmpty());
}

TEST_F(ZapetaCardapio, leCardapioPaginadoComCategoriasELeniencia) {
    // Four products at two per page make exactly two requests. The cursor is the last produto_id
    // read, so the second request asks for since_id=2 and receives ids 5 and 6.
    falso.definirPorPagina(2);
    // The code is trimmed before conversion, giving 123, and a price sent as text with a decimal
    // comma is read as 12.5.
    falso.adicionarProduto({{"produto_id", 1}, {"codigo_externo", " 123 "}, {"nome", "A"}, {"preco", "12,50"},
                            {"categoria", {{"nome", "Lanches"}}}});
    // "12a" is not a number as a whole, so the code becomes 0 and not 12, but the item is kept.
    // "LANCHES" joins the category already opened as "Lanches", whose first spelling stays, and
    // "ativo":false makes the item unavailable.
    falso.adicionarProduto({{"produto_id", 2}, {"codigo_externo", "12a"}, {"nome", "B"}, {"preco", 3},
                            {"categoria", {{"nome", "LANCHES"}}}, {"status", {{"ativo", false}}}});
    // A blank category name and, in the next product, a category that is not an object both end up
    // under "Sem categoria". The missing prices and the missing external code do not stop the
    // reading either.
    falso.adicionarProduto({{"produto_id", 5}, {"codigo_externo", "9"}, {"nome", "C"}, {"categoria", {{"nome", " "}}}});
    falso.adicionarProduto({{"produto_id", 6}, {"nome", "D"}, {"categoria", "nao e objeto"}});
    const auto c = adapter.ConsultarCardapio();
    ASSERT_EQ(c->Categorias.size(), 2u);
    EXPECT_EQ(c->Categorias[0]->Descricao, QStringLiteral("Lanches"));
    ASSERT_EQ(c->Categorias[0]->Itens.size(), 2u);
    EXPECT_EQ(c->Categorias[0]->Itens[0]->CodProduto, 123);
    EXPECT_DOUBLE_EQ(c->Categorias[0]->Itens[0]->Preco, 12.5);
    EXPECT_TRUE(c->Categorias[0]->Itens[0]->Disponivel);
    EXPECT_EQ(c->Categorias[0]->Itens[1]->CodProduto, 0);
    EXPECT_FALSE(c->Categorias[0]->Itens[1]->Disponivel);
    EXPECT_EQ(c->Categorias[1]->Descricao, QStringLiteral("Sem categoria"));
    EXPECT_EQ(c->Categorias[1]->Itens.size(), 2u);
    const auto ps = falso.pedidos();
    ASSERT_EQ(ps.size(), 2);
    EXPECT_TRUE(ps[0].caminho.contains("since_id=0"));
    EXPECT_TRUE(ps[1].caminho.contains("since_id=2"));
    EXPECT_EQ(ps[0].cabecalho("Authorization"), "Bearer " + Token.toUtf8());
}

TEST_F(ZapetaCardapio, paginacaoParaEmCemPaginasOuCursorParado) {
    falso.definirPorPagina(1);
    falso.adicionarProduto({{"produto_id", 1}, {"nome", "A"}});
    // The fake now keeps announcing more pages, so the adapter's own limit of 100 requests is what
    // ends the loop.
    falso.definirPaginacaoInfinita(true, false);
    adapter.ConsultarCardapio();
    EXPECT_EQ(falso.pedidos().size(), 100);

    ZapetaCardapioFalso parado{Token};
    // Redirects the same adapter to a second fake, whose request list starts empty. Here the
    // cursor does not advance, and the reading must stop after one request instead of going on to
    // 100.
    loja.UrlBase = parado.urlBase();
    parado.adicionarProduto({{"produto_id", 1}, {"nome", "A"}});
    parado.definirPaginacaoInfinita(true, true);
    adapter.ConsultarCardapio();
    EXPECT_EQ(parado.pedidos().size(), 1);
}

TEST_F(ZapetaCardapio, falhasDeLeituraEConsultaDeProduto) {
    RespostaHttp atrasada{200, "OK", "application/json", "{}"};
    atrasada.atrasoMs = 3800;
    // A scripted answer serves the next request to that path, and afterwards the fake answers from
    // its own products again. The text "fora" does not reach the message, which is built from the
    // HTTP status.
    falso.roteirizar("/api/integracoes/v1/produtos", RespostaHttp{500, "Erro", "application/json", R"({"mensagem":"fora"})"});
    EXPECT_EQ(erroDe([&] { adapter.ConsultarCardapio(); }), QStringLiteral("Falha ao consultar produtos Zapeta: A plataforma teve um erro interno (HTTP 500)."));
    falso.roteirizar("/api/integracoes/v1/produtos", atrasada);
    // Only the fact that an ErroIntegracao is raised is checked, because the wording of a timeout
    // is left open.
    EXPECT_NE(erroDe([&] { adapter.ConsultarCardapio(); }), QStringLiteral("(nada)"));
    // A 200 whose body is not JSON gives an empty menu, not an error.
    falso.roteirizar("/api/integracoes/v1/produtos", RespostaHttp{200, "OK", "text/html", "<html>"});
    EXPECT_TRUE(adapter.ConsultarCardapio()->Categorias.empty());

    falso.adicionarProduto({{"produto_id", 8}, {"codigo_externo", "a b"}, {"nome", "Agua"}, {"preco", 4}});
    // The code contains a blank, so it must be escaped in the request and still match in the fake.
    // IdExterno comes from produto_id, as text.
    const auto item = adapter.ConsultarProduto(QStringLiteral("a b"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->IdExterno, QStringLiteral("8"));
    // A code that is not found gives a null result without an exception, whereas the 404 scripted
    // next is raised as an error.
    EXPECT_FALSE(adapter.ConsultarProduto(QStringLiteral("x")));
    falso.roteirizar("/api/integracoes/v1/produtos", RespostaHttp{404, "X", "application/json", R"({"m":1})"});
    EXPECT_EQ(erroDe([&] { adapter.ConsultarProduto(QStringLiteral("x")); }),
              QStringLiteral("Falha ao consultar produto Zapeta: A plataforma não encontrou o registro pedido (HTTP 404)."));
    loja.ApiKey.clear();
    EXPECT_EQ(erroDe([&] { adapter.ConsultarProduto(QStringLiteral("x")); }), QStringLiteral("Token Zapeta nao configurado."));
}

TEST_F(ZapetaCardapio, publicaProdutoEPreco) {
    auto p = completo();
    auto r = adapter.PublicarProduto(*p);
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Mensagem, QStringLiteral("Produtos processados"));
    // The fake files each received body under its external code, so this looks at what was really
    // sent.
    EXPECT_EQ(falso.publicados()[QStringLiteral("42")]["imagem"], "/9j/AAAA");
    r = adapter.AtualizarPreco(*p);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_FALSE(falso.publicados()[QStringLiteral("42")].contains("imagem")) << "short form";

    struct Caso {
        RespostaHttp r;
        bool ok;
        QString msg;
    };
    // A 200 alone is not success: "sucesso":false or a nonzero "falhas" in the summary turns it
    // into a failure, while an empty body counts as sent. Texts from the platform such as "sem
    // loja" or "preco invalido" are not passed on; the message is a fixed one.
    const QList<Caso> casos = {
        {{200, "OK", "application/json", ""}, true, QStringLiteral("Publicacao de produto Zapeta enviado.")},
        {{200, "OK", "application/json", R"({"sucesso":false})"}, false,
         QStringLiteral("Publicacao de produto Zapeta: A plataforma não confirmou a operação.")},
        {{200, "OK", "application/json", R"({"sucesso":false,"message":"sem loja"})"}, false,
         QStringLiteral("Publicacao de produto Zapeta: A plataforma não confirmou a operação.")},
        {{200, "OK", "application/json", R"({"sucesso":true,"dados":{"resumo":{"falhas":1},"produtos":[{"mensagem":"preco invalido"}]}})"},
         false, QStringLiteral("Publicacao de produto Zapeta: A plataforma reportou falha no produto.")},
        {{200, "OK", "application/json", R"({"sucesso":true,"dados":{"resumo":{"falhas":1}}})"}, false,
         QStringLiteral("Publicacao de produto Zapeta: A plataforma reportou falha no produto.")},
        {{422, "X", "application/json", R"({"mensagem":"categoria bloqueada"})"}, false,
         QStringLiteral("Publicacao de produto Zapeta: A plataforma recusou os dados enviados (HTTP 422).")},
    };
    for (const Caso& c : casos) {
        falso.roteirizar("/api/integracoes/v1/produtos", c.r);
        const auto x = adapter.PublicarProduto(*p);
        EXPECT_EQ(x.Sucesso, c.ok) << c.msg.toStdString();
        EXPECT_EQ(x.Mensagem, c.msg);
    }
    // From here the product is spoiled step by step: blank category, then no name, then code 0.
    // Earlier defects stay in place, so the messages also show the order of the checks: the code
    // is reported before the name and category. None of these calls may reach the server, hence
    // the counter.
    const int antes = falso.postsDeProdutos();
    p->Categoria().Nome = QStringLiteral(" ");
    EXPECT_EQ(adapter.PublicarProduto(*p).Mensagem, QStringLiteral("Publicacao Zapeta: categoria (nome) obrigatoria."));
    p->Nome.clear();
    EXPECT_EQ(adapter.AtualizarPreco(*p).Mensagem, QStringLiteral("Preco Zapeta: nome do produto obrigatorio."));
    p->CodProduto = 0;
    EXPECT_EQ(adapter.PublicarProduto(*p).Mensagem, QStringLiteral("Publicacao Zapeta: codproduto invalido."));
    EXPECT_EQ(falso.postsDeProdutos(), antes);
    loja.ApiKey.clear();
    // Uses a fresh product because p is invalid by now and would fail on its code. A missing token
    // comes back as a result here, while ConsultarProduto throws it.
    EXPECT_EQ(adapter.PublicarProduto(*completo()).Mensagem,
              QStringLiteral("Publicacao de produto Zapeta: Token Zapeta nao configurado."));
}

TEST_F(ZapetaCardapio, loteEmBlocosDe20ComErroDeTransporteNoSegundo) {
    std::vector<std::unique_ptr<TProdutoPublicacaoDelivery>> dono;
    // Holds plain pointers into dono, which must outlive the calls. They stay valid while dono
    // grows, since only the unique_ptrs move and not the products.
    std::vector<const TProdutoPublicacaoDelivery*> lista;
    for (int i = 1; i <= 45; ++i) {
        dono.push_back(simples(i));
        lista.push_back(dono.back().get());
    }
    // The 45 products go out as blocks of 20, 20 and 5. Losing the second POST fails codes 21 to
    // 40, and the other two blocks still create 20 + 5 = 25.
    falso.derrubarPost(2);
    const auto r = adapter.PublicarProdutos(lista);
    EXPECT_EQ(falso.postsDeProdutos(), 3) << "the third block is still sent";
    EXPECT_EQ(r.Criados, 25);
    EXPECT_EQ(r.Falhas, 20);
    // A lost block adds one error line for the whole block, but each of its 20 codes is listed in
    // CodigosComFalha.
    ASSERT_EQ(r.Erros.size(), 1);
    EXPECT_TRUE(r.Erros[0].startsWith(QStringLiteral("Bloco de 20 produto(s): "))) << r.Erros[0].toStdString();
    ASSERT_EQ(r.CodigosComFalha.size(), 20);
    EXPECT_EQ(r.CodigosComFalha.first(), QStringLiteral("21"));
    EXPECT_EQ(r.CodigosComFalha.last(), QStringLiteral("40"));
    EXPECT_EQ(falso.publicados().size(), 25);

    std::vector<const TProdutoPublicacaoDelivery*> dois(lista.begin(), lista.begin() + 2);
    // A partial failure inside an accepted block: the counts come from the summary, where the
    // non-numeric "x" is read as 0. The error line joins the product's code with a fixed text, and
    // "sem preco" is not repeated.
    falso.roteirizar("/api/integracoes/v1/produtos", RespostaHttp{200, "OK", "application/json", R"({"sucesso":true,
        "dados":{"resumo":{"criados":1,"atualizados":"x","falhas":1},"produtos":[{"codigo_externo":"2","status":"ERRO","mensagem":"sem preco"}]}})"});
    const auto e = adapter.PublicarProdutos(dois);
    EXPECT_EQ(e.Criados, 1);
    EXPECT_EQ(e.Atualizados, 0);
    EXPECT_EQ(e.Falhas, 1);
    EXPECT_EQ(e.Erros, QStringList{QStringLiteral("2: A plataforma reportou falha no produto.")});
    EXPECT_EQ(e.CodigosComFalha, QStringList{QStringLiteral("2")});

    falso.roteirizar("/api/integracoes/v1/produtos", RespostaHttp{200, "OK", "application/json", ""});
    std::vector<const TProdutoPublicacaoDelivery*> tres(lista.begin(), lista.begin() + 3);
    EXPECT_EQ(adapter.PublicarProdutos(tres).Atualizados, 3) << "an empty 200 counts as updated";
    falso.roteirizar("/api/integracoes/v1/produtos",
                     RespostaHttp{200, "OK", "application/json", R"({"sucesso":false,"mensagem":"loja fechada"})"});
    // When the platform refuses the whole block with a 200, all three products count as failed
    // under one error line.
    const auto f = adapter.PublicarProdutos(tres);
    EXPECT_EQ(f.Falhas, 3);
    EXPECT_EQ(f.Erros, QStringList{QStringLiteral("Bloco de 3 produto(s): A plataforma não confirmou a operação.")});
}

TEST_F(ZapetaCardapio, correcaoDeCodigos) {
    falso.adicionarProduto({{"produto_id", 77}, {"nome", "A"}});
    // The id arrives as text with blanks; it is trimmed and sent as a JSON number, while the new
    // code is sent as a string, as the body check below shows.
    auto r = adapter.AtualizarCodigoProduto(QStringLiteral(" 77 "), 57);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Codigo externo atualizado"));
    EXPECT_EQ(falso.pedidos().last().corpo, QByteArray(R"({"produto_id":77,"codigo_externo":"57"})"));
    r = adapter.AtualizarCodigoFormaPagamento(QStringLiteral("3"), 2);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Correcao de forma de pagamento Zapeta atualizado."));
    EXPECT_EQ(falso.pedidos().last().corpo, QByteArray(R"({"forma_pagamento_id":3,"codigo_externo":"2"})"));
    // The fake has no product 99 and answers 404, which comes back in the result's message instead
    // of as an exception.
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("99"), 57).Mensagem,
              QStringLiteral("Correcao de produto Zapeta: A plataforma não encontrou o registro pedido (HTTP 404)."));
    // The ids and codes must be whole numbers above zero: "x1", a new code of 0 and a payment id
    // of "0" are each refused with a message naming the bad value.
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("x1"), 57).Mensagem,
              QStringLiteral("Correcao de produto Zapeta: produto_id invalido."));
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("1"), 0).Mensagem,
              QStringLiteral("Correcao de produto Zapeta: codproduto invalido."));
    EXPECT_EQ(adapter.AtualizarCodigoFormaPagamento(QStringLiteral("0"), 1).Mensagem,
              QStringLiteral("Correcao de forma de pagamento Zapeta: forma_pagamento_id invalido."));
    // Corrections use their own path, so an answer scripted for the plain products path would not
    // apply here.
    falso.roteirizar("/api/integracoes/v1/produtos/codigo",
                     RespostaHttp{200, "OK", "application/json", R"({"sucesso":false})"});
    EXPECT_EQ(adapter.AtualizarCodigoProduto(QStringLiteral("77"), 5).Mensagem,
              QStringLiteral("Correcao de produto Zapeta: A plataforma não confirmou a operação."));

    // The factories receive the store whose Plataforma SetUp set to "ZAPETA". One store must yield
    // an adapter for each role: publishing, reading and linking codes, the last one with push
    // support.
    auto pub = CriarAdapterCardapioPublicacao(&loja, nullptr);
    ASSERT_TRUE(pub);
    EXPECT_TRUE(CriarAdapterCardapioConsulta(&loja, nullptr));
    EXPECT_TRUE(CriarAdapterVinculo(&loja, nullptr)->SuportaPush());
}
