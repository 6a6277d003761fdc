// Neutral types, the shared JSON reader and writer, path segments, the
// factory and the request builders (no database, no network).

#include "integracao/adapters.h"
#include "integracao/ifood_pedidos.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"

#include <gtest/gtest.h>

using namespace mesalto::integracao;

// Each row pairs an error body with the text to be shown. The order of preference belongs to the
// reader, not to the JSON: "message" wins over "mensagem" even when written after it. A body
// without a usable key comes back whole, trimmed at both ends.
TEST(ErroHttp, textoDoErroSegueAOrdemDasChaves) {
    struct Caso {
        const char* corpo;
        const char* esperado;
    } casos[] = {
        {"", ""},
        {"   ", ""},
        {"  Servico indisponivel \n", "Servico indisponivel"},
        {"<html>502</html>", "<html>502</html>"},
        {"{nao json", "{nao json"},
        {R"({"message":"","mensagem":"outra"})", R"({"message":"","mensagem":"outra"})"},
        {R"({"message":null,"detail":"d"})", R"({"message":null,"detail":"d"})"},
        {R"({"mensagem":"pt","message":"en"})", "en"},
        {R"({"error":{"message":" aninhada "}})", "aninhada"},
        {R"({"error":"texto simples"})", "texto simples"},
        {R"({"message":{"a":1},"detail":"depois do objeto"})", "depois do objeto"},
        {R"({"error":{"code":7},"title":"titulo"})", "titulo"},
        {R"({"outra":"x"})", R"({"outra":"x"})"},
    };
    // An empty or null "message" ends the search and returns the whole body, as the rows with
    // "outra" and "d" show. A "message" that is an object is passed over instead, so "detail" is
    // used. An "error" object is searched for its own "message", and without one the search goes
    // on to "title".
    for (const auto& c : casos)
        EXPECT_EQ(ExtrairMensagemErroHttp(QString::fromUtf8(c.corpo)), QString::fromUtf8(c.esperado)) << c.corpo;
}

// The customer's own telephone wins and is trimmed. Without it the call centre number is shown,
// followed by " R " and the extension if there is one: " 0800 " and " 123 " give "0800 R 123". An
// extension without a number gives an empty text.
TEST(PedidoNeutro, telefoneParaExibicao) {
    struct Caso {
        const char *tel, *central, *ramal, *esperado;
    } casos[] = {
        {" 1199 ", "0800", "12", "1199"},
        {"", " 0800 ", " 123 ", "0800 R 123"},
        {"", "0800", "", "0800"},
        {"", " ", "123", ""},
    };
    for (const auto& c : casos) {
        TPedidoDeliveryCliente cli;
        cli.Telefone = QString::fromUtf8(c.tel);
        cli.TelefoneCallCenter = QString::fromUtf8(c.central);
        cli.TelefoneRamal = QString::fromUtf8(c.ramal);
        EXPECT_EQ(cli.TelefoneParaExibicao(), QString::fromUtf8(c.esperado));
    }
}

TEST(PedidoNeutro, resultadosGuardamMotivoECodigo) {
    // A failed import carries no delivery, so its code stays 0 while the reason tells why.
    EXPECT_EQ(TResultadoImportacao::Falha(riCaixaFechado, "x").CodEntrega, 0);
    EXPECT_EQ(TResultadoImportacao::Ok(12, "ok").Motivo, riOK);
    EXPECT_EQ(TResultadoPublicacaoLote().Enviados(), 0);
    auto r = TResultadoIntegracao::Falha("f");
    // Pending items can be added after the result is built. They keep the order of insertion and
    // count from zero, so Tipo(1) is the second one added.
    r.AddPendencia(lpTitulo, "t");
    r.AddPendencia(lpItem, "i");
    ASSERT_EQ(r.Pendencias().Count(), 2);
    EXPECT_EQ(r.Pendencias().Tipo(1), lpItem);
}

TEST(PedidoNeutro, jsonDoPedidoTemItensAninhadosEChavesDeclaradas) {
    TPedidoDelivery p;
    p.IdExterno = "abc";
    auto item = std::make_unique<TPedidoDeliveryItem>();
    item->Descricao = "Pizza";
    // An option has the same type as an item and hangs from the item's own list, so the writer and
    // the reader must both follow the nesting.
    auto opcao = std::make_unique<TPedidoDeliveryItem>();
    opcao->Descricao = "Borda";
    // The option is attached before the item itself is moved into the order. After that move the
    // local pointer is null and can no longer be used.
    item->Itens.push_back(std::move(opcao));
    p.Itens.push_back(std::move(item));
    p.Cliente->Nome = "Ana";
    const QString j = p.ToJSON();
    EXPECT_TRUE(j.contains("\"id_externo\":\"abc\"")) << j.toStdString();
    EXPECT_TRUE(j.contains("\"borda\"", Qt::CaseInsensitive));
    // A fresh order is filled from the text alone, so what is checked below must have survived
    // both the writing and the reading.
    TPedidoDelivery volta;
    volta.Parse(j);
    ASSERT_EQ(volta.Itens.size(), 1u);
    ASSERT_EQ(volta.Itens[0]->Itens.size(), 1u);
    EXPECT_EQ(volta.Itens[0]->Itens[0]->Descricao, "Borda");
    EXPECT_EQ(volta.Cliente->Nome, "Ana");
}

// Platforms send the same value as text, number or null, and the reader has to accept each form
// without throwing. The keys below cover one such form apiece.
TEST(JsonIntegracao, leitorTolerante) {
    const auto j = json::Ler(R"({"s":"x","n":null,"b1":"TRUE","b2":"1","b3":1,"b4":"sim","d1":"12,50",
        "d2":"3.25","d3":7,"d4":"abc","i":9007199254740993,"o":{"k":"v"}})");
    ASSERT_TRUE(j);
    EXPECT_EQ(json::Texto(*j, "s"), "x");
    // A null and a missing key look the same to the caller: both read as empty text.
    EXPECT_EQ(json::Texto(*j, "n"), "");
    EXPECT_EQ(json::Texto(*j, "ausente"), "");
    // "TRUE" in capitals, the text "1" and the number 1 all count as true. Other words, such as
    // "sim", and null count as false.
    EXPECT_TRUE(json::Booleano(*j, "b1"));
    EXPECT_TRUE(json::Booleano(*j, "b2"));
    EXPECT_TRUE(json::Booleano(*j, "b3"));
    EXPECT_FALSE(json::Booleano(*j, "b4"));
    EXPECT_FALSE(json::Booleano(*j, "n"));
    // A decimal comma is accepted beside the point, so "12,50" reads as 12.5. Text that is not a
    // number and null both read as 0.
    EXPECT_DOUBLE_EQ(json::Numero(*j, "d1"), 12.5);
    EXPECT_DOUBLE_EQ(json::Numero(*j, "d2"), 3.25);
    EXPECT_DOUBLE_EQ(json::Numero(*j, "d3"), 7);
    EXPECT_DOUBLE_EQ(json::Numero(*j, "d4"), 0);
    EXPECT_DOUBLE_EQ(json::Numero(*j, "n"), 0);
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Read through a
    // double it would come back as 9007199254740992.
    EXPECT_EQ(json::Inteiro64(*j, "i"), 9007199254740993LL);
    EXPECT_EQ(json::Texto(*j, "i"), "9007199254740993");
    // An object asked for as text comes back as compact JSON instead of empty.
    EXPECT_EQ(json::Texto(*j, "o"), R"({"k":"v"})");
    // Text that is not JSON, or is cut short, gives an empty result and not an exception. The
    // result must be tested before it is dereferenced, as the ASSERT_TRUE above does.
    EXPECT_FALSE(json::Ler("<html>"));
    EXPECT_FALSE(json::Ler(R"({"a":"trunc)"));
}

TEST(JsonIntegracao, escritorAsciiNaOrdemEscrita) {
    Json o = Json::object();
    o["z"] = json::Str(QString::fromUtf8("Crédito ☃"));
    o["a"] = json::Str(QStringLiteral("linha\nnova\t\"q\"\\"));
    o["n"] = 12.5;
    o["l"] = Json::array({1, true, nullptr});
    // "z" must stay ahead of "a": keys leave in the order they were written, not sorted. The
    // comparison is byte for byte, so a change of spacing or escape form fails here.
    EXPECT_EQ(json::Escrever(o),
              QByteArray(R"({"z":"Cr\u00E9dito \u2603","a":"linha\u000Anova\u0009\"q\"\\","n":12.5,"l":[1,true,null]})"));
    // a character outside the basic plane as a surrogate pair
    EXPECT_EQ(json::Escrever(json::Str(QString::fromUtf8("\xF0\x9F\x8D\x95"))), QByteArray(R"("\uD83C\uDF55")"));
}

TEST(JsonIntegracao, idNaoMudaCaminhoNemConsulta) {
    EXPECT_EQ(SegmentoCaminho("abc-123_X"), "abc-123_X");
    // The slash, question mark, equals sign and hash are escaped, so an id from outside stays one
    // segment and cannot open a query or a fragment.
    EXPECT_EQ(SegmentoCaminho("a/b?c=1#f"), "a%2Fb%3Fc%3D1%23f");
    // Ordinary percent-encoding leaves dots alone, and a ".." segment would then climb one level
    // in the path. That is why it is escaped here.
    EXPECT_EQ(SegmentoCaminho(".."), "%2E%2E");
    EXPECT_EQ(SegmentoCaminho(QString::fromUtf8("ç")), "%C3%A7");
}

TEST(ListaLojas, listaDeLojasEASelecao) {
    const QString umaNaoSelecionada = R"([{"id":"A","nome":"x","selecionada":false}])";
    // The id is padded and the flag is text, yet the first entry counts. The second has no id and
    // the third is not an object, so both are ignored.
    const QString umaSelecionada = R"([{"id":" A ","selecionada":"true"},{"nome":"sem id","selecionada":true},3])";
    // A list in which no store is selected does not filter, so any id is accepted.
    EXPECT_TRUE(LojaSelecionada(umaNaoSelecionada, "qualquer"));
    // With at least one store selected the list becomes a filter. Ids are compared trimmed and
    // without regard to case, so " A " matches "a", while "B" and a blank id are refused.
    EXPECT_TRUE(LojaSelecionada(umaSelecionada, "a"));
    EXPECT_FALSE(LojaSelecionada(umaSelecionada, "B"));
    EXPECT_FALSE(LojaSelecionada(umaSelecionada, "  "));
    // An empty or unreadable list also means no filter, so a damaged setting lets orders through
    // instead of blocking them.
    EXPECT_TRUE(LojaSelecionada("", "B"));
    EXPECT_TRUE(LojaSelecionada("{nao lista}", "B"));
    const auto lojas = ParseLojasIntegracao(umaSelecionada);
    ASSERT_EQ(lojas.size(), 1u);
    EXPECT_EQ(ContarLojasSelecionadas(lojas), 1);
    // A blank name falls back to the next text, which is trimmed.
    TLojaIntegracao l{" id ", " ", " Razao "};
    EXPECT_EQ(l.Descricao(), "Razao");
}

TEST(ListaLojas, mascaraSegredosEmTextoDaPlataforma) {
    TIntegracaoDeliveryLoja loja;
    // The slash and the plus sign make the token look different once percent-encoded, and both
    // spellings have to be masked.
    loja.AccessToken = "tok/abc+1";
    loja.ClientSecret = "s3cr3t";
    const QString t = MascararSegredos("a tok/abc+1 b tok%2Fabc%2B1 c s3cr3t d", &loja);
    EXPECT_EQ(t, "a *** b *** c *** d");
    // Without a store there is nothing to mask, and the text comes back unchanged.
    EXPECT_EQ(MascararSegredos("nada", static_cast<const TIntegracaoDeliveryLoja*>(nullptr)), "nada");
}

TEST(Fabrica, adaptadoresPeloCodigoDaPlataforma) {
    TIntegracaoDeliveryLoja ifood, bigou, anota;
    ifood.Plataforma = " ifood ";
    // The platform code is matched trimmed and in any case, as " ifood " shows.
    bigou.Plataforma = "BIGOU";
    anota.Plataforma = "AnotaAI";
    mesalto::bd::Conexao* c = nullptr; // no adapter here reaches the database
    auto p = CriarAdapterPedidos(&ifood, c);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Tipo(), idtIfood);
    // A platform without an order adapter, and a null store, both give a null pointer, so callers
    // must test it before use.
    EXPECT_FALSE(CriarAdapterPedidos(&bigou, c));
    EXPECT_FALSE(CriarAdapterPedidos(nullptr, c));
    EXPECT_FALSE(CriarAdapterCardapioConsulta(&bigou, c));
    EXPECT_FALSE(CriarAdapterCardapioPublicacao(&bigou, c));
    EXPECT_FALSE(CriarAdapterCardapioPublicacao(&anota, c));
    // The link factory behaves differently: here it returns an object that refuses the call and
    // names the platform in its message. A null store gets the general wording instead.
    EXPECT_EQ(CriarAdapterVinculo(&bigou, c)->AtualizarCodigoProduto("x", 1).Mensagem,
              "BIGOU nao expoe correcao de vinculo via API.");
    auto semLoja = CriarAdapterVinculo(nullptr, c);
    EXPECT_FALSE(semLoja->SuportaPush());
    EXPECT_EQ(semLoja->AtualizarCodigoFormaPagamento("x", 1).Mensagem,
              "Esta plataforma nao expoe correcao de vinculo via API.");
    // An adapter made from the type alone has no store. It still answers which actions it
    // supports, and an unsupported one returns a failed result instead of throwing.
    auto porTipo = CriarAdapterPedidosPorTipo(idtIfood);
    ASSERT_TRUE(porTipo);
    EXPECT_FALSE(porTipo->SuportaAcao(ipaFinalizar));
    EXPECT_TRUE(porTipo->SuportaAcao(ipaDespachar));
    EXPECT_FALSE(porTipo->FinalizarPedido("x").Sucesso);
}

namespace {

// A stand-in for a menu adapter another library registers.
class CardapioFalso : public IIntegracaoVinculo, public IIntegracaoCardapioConsulta, public IIntegracaoCardapioPublicacao {
public:
    TResultadoIntegracao PublicarProduto(const TProdutoPublicacaoDelivery&) override { return TResultadoIntegracao::Ok(""); }
    TResultadoIntegracao AtualizarPreco(const TProdutoPublicacaoDelivery&) override { return TResultadoIntegracao::Ok(""); }
    TResultadoPublicacaoLote PublicarProdutos(const std::vector<const TProdutoPublicacaoDelivery*>&) override {
        return {};
    }
    // The answer true is what tells this adapter from the default one, which reports no push
    // support.
    bool SuportaPush() override { return true; }
    TResultadoIntegracao AtualizarCodigoProduto(const QString&, int) override { return TResultadoIntegracao::Ok(""); }
    TResultadoIntegracao AtualizarCodigoFormaPagamento(const QString&, int) override {
        return TResultadoIntegracao::Ok("");
    }
    // Null is enough here, since the test below checks which adapters are created and never reads
    // a menu.
    std::shared_ptr<TCardapioDelivery> ConsultarCardapio() override { return nullptr; }
    std::shared_ptr<TItemCardapioDelivery> ConsultarProduto(const QString&) override { return nullptr; }
};

// Puts the platform's menu adapter back when the test ends, as the program
// registered it (another test of the run may publish through it).
struct RestaurarAdapterCardapio {
    TIntegracaoDeliveryTipo tipo;
    // This initializer reads tipo, so tipo must stay declared before it. It runs as the object is
    // built and captures the creator registered at that moment.
    TCriadorCardapio anterior = CriadorAdapterCardapio(tipo);
    ~RestaurarAdapterCardapio() { RegistrarAdapterCardapio(tipo, anterior); }
};

} // namespace

TEST(Fabrica, publicacaoIfoodSoComCatalogoIntegrado) {
    // It has to come before the registration below, or it would save the fake as the previous
    // creator. Its destructor also runs when an assertion leaves the test early.
    RestaurarAdapterCardapio restaurar{idtIfood};
    // The creator ignores the store it is given and fills all three roles with one shared object.
    // The differences checked below therefore come from the factory and not from the fake.
    RegistrarAdapterCardapio(idtIfood, [](TIntegracaoDeliveryLoja*, mesalto::bd::Conexao*) {
        auto o = std::make_shared<CardapioFalso>();
        TAdaptersCardapio a;
        a.Vinculo = o;
        a.Consulta = o;
        a.Publicacao = o;
        return a;
    });
    TIntegracaoDeliveryLoja l;
    l.Plataforma = "IFOOD";
    mesalto::bd::Conexao* c = nullptr;
    // Without an integrated catalogue the store can still link codes and read the menu, but the
    // publishing and catalogue editing adapters come back null.
    l.CatalogoIntegrado = false;
    EXPECT_TRUE(CriarAdapterVinculo(&l, c)->SuportaPush());
    EXPECT_TRUE(CriarAdapterCardapioConsulta(&l, c));
    EXPECT_FALSE(CriarAdapterCardapioPublicacao(&l, c));
    EXPECT_FALSE(CriarAdapterCatalogoEdicao(&l, c));
    l.CatalogoIntegrado = true;
    EXPECT_TRUE(CriarAdapterCardapioPublicacao(&l, c));
    // An empty creator removes the registration, and the link factory falls back to the adapter
    // without push.
    RegistrarAdapterCardapio(idtIfood, {});
    EXPECT_FALSE(CriarAdapterVinculo(&l, c)->SuportaPush());
}

TEST(Requisicao, construtoresRecusamAntesDeQualquerTrafego) {
    TIntegracaoDeliveryLoja l;
    // Runs a builder and returns the message of its refusal. If nothing is thrown the result is an
    // empty text, which fails the comparisons below.
    auto msg = [](auto f) {
        try {
            f();
        } catch (const ErroIntegracao& e) {
            return e.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(msg([&] { CriarRequestLoja(nullptr, "/x", 100); }), "Loja da integracao nao configurada.");
    l.UrlBase = "   ";
    EXPECT_EQ(msg([&] { CriarRequestLojaForm(&l, "/x", 100); }), "URL base da integracao nao configurada.");
    // Plain http, another scheme, a missing scheme and https without a host all get the same
    // refusal.
    for (const char* u : {"http://127.0.0.1:1", "ftp://h/", "127.0.0.1:443", "https://"}) {
        l.UrlBase = u;
        EXPECT_EQ(msg([&] { CriarRequestLoja(&l, "/x", 100); }), "URL base da integracao precisa usar https.") << u;
    }
    EXPECT_EQ(NormalizarUrlBase("  https://api.exemplo//  "), "https://api.exemplo");
    // Outer spaces and trailing slashes go, so joining the path leaves a single slash. The scheme
    // is accepted in capitals and keeps its spelling.
    l.UrlBase = " HTTPS://api.exemplo/v1// ";
    auto r = CriarRequestLoja(&l, "/pedidos", 100);
    // A query with a blank value or a blank name is dropped. In the one that remains, "a b&c"
    // becomes a%20b%26c.
    r->AddQuery("vazio", "  ").AddQuery("  ", "x").AddQuery("p", "a b&c");
    EXPECT_EQ(r->GetRequestBase().Url(), "HTTPS://api.exemplo/v1/pedidos?p=a%20b%26c");
}

TEST(IfoodParse, pedidoDoIfoodNoPedidoNeutro) {
    // Parsing needs neither a store nor a connection, so the adapter is built without arguments.
    // The text below mixes numbers, numbers as text, nulls and stray entries in the lists.
    TIntegracaoV2IfoodPedidosAdapter a;
    const QString texto = QString::fromUtf8(R"({
      "id":"o-1","orderType":"DINE_IN","extraInfo":null,
      "total":{"orderAmount":"12,50","deliveryFee":5,"benefits":"1.5","additionalFees":null},
      "customer":{"id":"c1","name":"José","documentType":"CNPJ","documentNumber":"11222333000181",
                  "phone":{"number":"0800 123","localizer":"4455"}},
      "delivery":{"observations":"sem cebola","deliveryAddress":{"streetName":"Rua A","streetNumber":"10",
                  "neighborhood":"Centro","city":"Recife","state":"PE","postalCode":"50000000",
                  "complement":null,"reference":"praça"}},
      "items":[{"id":"i1","externalCode":" 42 ","name":"Pizza","quantity":2,"unitPrice":"20,00",
                "totalPrice":40,"observations":"bem assada",
                "options":[{"id":"op1","externalCode":"7a","name":"Borda","quantity":1,"unitPrice":3,"price":3},
                           "lixo"]},
               7],
      "payments":{"methods":[{"method":"credit","type":"ONLINE","value":30},
                             {"method":"CASH","type":"OFFLINE","value":"22,5","cash":{"changeFor":50}},
                             {"method":"VOUCHER_X","value":1},{"method":"  "}]}
    })");
    auto p = a.ParsePedido(texto);
    EXPECT_EQ(p->JsonOriginal, texto);
    EXPECT_EQ(p->IdExterno, "o-1");
    EXPECT_EQ(p->NumeroPedido, "o-1"); // no displayId
    EXPECT_EQ(p->Origem, ipoMesa);
    EXPECT_EQ(p->Status, ipsNovo);
    EXPECT_DOUBLE_EQ(p->ValorTotal, 12.5);
    EXPECT_DOUBLE_EQ(p->TaxaEntrega, 5);
    EXPECT_DOUBLE_EQ(p->Desconto, 1.5);
    EXPECT_DOUBLE_EQ(p->Acrescimo, 0);
    EXPECT_EQ(p->Observacao, "sem cebola"); // a null extraInfo falls back
    EXPECT_EQ(p->Cliente->Nome, QString::fromUtf8("José"));
    EXPECT_EQ(p->Cliente->Documento, ""); // CNPJ is not kept
    // A number that comes with a localizer is treated as a call centre and its extension. Kept as
    // the customer's own telephone, it would be shown without the 4455.
    EXPECT_EQ(p->Cliente->TelefoneParaExibicao(), "0800 123 R 4455");
    EXPECT_EQ(p->Endereco->Complemento, "");
    EXPECT_EQ(p->Endereco->UF, "PE");
    ASSERT_EQ(p->Itens.size(), 1u);
    const auto& item = *p->Itens[0];
    // The external code is trimmed and must be numeric as a whole: " 42 " gives 42, while "7a" on
    // the option below gives 0 and not 7.
    EXPECT_EQ(item.CodProduto, 42);
    EXPECT_DOUBLE_EQ(item.ValorUnitario, 20);
    ASSERT_EQ(item.Itens.size(), 1u);
    EXPECT_EQ(item.Itens[0]->CodProduto, 0);
    EXPECT_DOUBLE_EQ(item.Itens[0]->ValorTotal, 3);
    // All four methods are kept, even the one whose name is blank. The lists of items and options,
    // by contrast, drop entries that are not objects.
    ASSERT_EQ(p->Pagamentos.size(), 4u);
    // Type ONLINE puts the prefix in front of the translated method and marks the payment as
    // prepaid. A method without a translation, such as VOUCHER_X, keeps its own name.
    EXPECT_EQ(p->Pagamentos[0]->Descricao, "ONLINE CREDITO");
    EXPECT_TRUE(p->Pagamentos[0]->PrePago);
    EXPECT_DOUBLE_EQ(p->Pagamentos[0]->Valor, 30);
    EXPECT_EQ(p->Pagamentos[1]->Descricao, "DINHEIRO");
    EXPECT_DOUBLE_EQ(p->Pagamentos[1]->Valor, 22.5);
    EXPECT_DOUBLE_EQ(p->Pagamentos[1]->TrocoPara, 50);
    EXPECT_EQ(p->Pagamentos[2]->Descricao, "VOUCHER_X");
    EXPECT_EQ(p->Pagamentos[3]->Descricao, "");
    EXPECT_TRUE(p->Pagamentos[0]->IdExterno.isEmpty());
}

TEST(IfoodParse, casosDeOrigemDocumentoETextoRuim) {
    TIntegracaoV2IfoodPedidosAdapter a;
    struct Caso {
        const char* json;
        int origem;
        const char* numero;
        const char* documento;
    } casos[] = {
        {R"({"id":"1","displayId":"  ","orderType":"delivery","customer":{"documentNumber":"123"}})", ipoDelivery,
         "1", "123"},
        {R"({"id":"2","displayId":"D2","orderType":"INDOOR","customer":{"documentType":"cpf","documentNumber":"9"}})",
         ipoMesa, "D2", "9"},
        {R"({"id":"3","orderType":"TAKEOUT","takeout":{"observations":"retira"}})", ipoBalcao, "3", ""},
        {R"({"id":"4"})", ipoBalcao, "4", ""},
    };
    // The order type is read in any case, and both TAKEOUT and a missing type fall to the counter.
    // A blank displayId gives way to the id. The document is kept when its type is absent or "cpf"
    // in small letters.
    for (const auto& c : casos) {
        auto p = a.ParsePedido(QString::fromUtf8(c.json));
        EXPECT_EQ(p->Origem, c.origem) << c.json;
        EXPECT_EQ(p->NumeroPedido, c.numero);
        EXPECT_EQ(p->Cliente->Documento, c.documento);
    }
    // Bad text still gives an order, empty but for the original text, so callers need no null
    // check. "[1,2]" is valid JSON but not an object, and is handled the same way.
    for (const char* ruim : {"", "<html>erro</html>", R"({"id":"x","items":[{"id")", "[1,2]"}) {
        auto p = a.ParsePedido(QString::fromUtf8(ruim));
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->IdExterno.isEmpty());
        EXPECT_TRUE(p->Itens.empty());
        EXPECT_EQ(p->JsonOriginal, QString::fromUtf8(ruim));
    }
    // The takeout note is used even though the text has no orderType.
    EXPECT_EQ(a.ParsePedido(R"({"id":"5","takeout":{"observations":"retira"}})")->Observacao, "retira");
}
