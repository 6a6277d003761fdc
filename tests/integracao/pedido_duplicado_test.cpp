// One order seen twice by the polling (twice in one Zapeta list, again before
// its acknowledgement reached Zapeta, on two AnotaAI pages) is stored once by
// the receiver and imported into one delivery. And every AnotaAI and Zapeta
// call facing a dropped connection, a cut body or an unavailable service
// fails rather than reporting success (late answers: the adapters' own tests).

#include "entrega/importacao_pedido.h"
#include "integracao/anotaai_pedidos.h"
#include "integracao/falsos/anotaai_falso.h"
#include "integracao/falsos/zapeta_falso.h"
#include "integracao/zapeta_pedidos.h"
#include "suporte_integracao.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// One token serves the fakes and the stores. It is saved as both ApiKey and AccessToken, so each
// adapter finds it in whichever field it reads.
const QString Token = QStringLiteral("tok-dup-4a7e");
using Json = nlohmann::ordered_json;

// Wraps a JSON body in a reply. The reason phrase is a filler, as the cases depend on the status
// and the body.
RespostaHttp json(int status, const Json& corpo) {
    return RespostaHttp{status, "X", "application/json", QByteArray::fromStdString(corpo.dump())};
}

// Fixture with just enough catalogue and settings for an order to go the whole way from a platform
// list to a delivery: it is received, stored as JSON, parsed again and imported.
class PedidoDuplicado : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        auto& c = conn();
        // The settings tables are emptied first, so the rows inserted here are the only ones the
        // import can read.
        c.executar("delete from configuracao");
        c.executar("insert into configuracao (estoquenegativo, taxaentrega) values (true, 0)");
        c.executar("delete from configuracao2");
        c.executar("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)");
        c.executar("insert into emitente (codcidade) values (1)");
        // Product 12 is the external code used by both order builders, so their items resolve
        // without link rows. Its price of 30 equals the order total, and the stock of 100 covers
        // every import.
        c.executar("insert into produto (codproduto, descricao, preco, quantidade) values (12, 'Pizza', 30, 100)");
        const int forma =
            c.executar("insert into formapagamento (descricao) values ('Geral') returning codformapagamento")
                .unicoValor()
                .toInt();
        // The same payment form fills four settings, so "Dinheiro" from Zapeta and "pix" from
        // AnotaAI both resolve and no import stops at a missing payment link.
        c.executar("insert into configuracao2 (codconfiguracao, integracao_online, integracao_dinheiro, "
                   "integracao_pix, integracao_outros) values (1, :f, :f, :f, :f)",
                   {{"f", forma}});
    }
    // The store is saved before it is returned because receiving and importing use its generated
    // key. The caller owns the object while the adapters get a plain pointer to it, so it has to
    // outlive them; the tests declare it before the adapter.
    std::unique_ptr<TIntegracaoDeliveryLoja> loja(const char* plataforma, const QString& url) {
        auto l = std::make_unique<TIntegracaoDeliveryLoja>();
        l->Plataforma = plataforma;
        l->Descricao = "Loja";
        l->UrlBase = url;
        l->ApiKey = Token;
        l->AccessToken = Token;
        TController_IntegracaoDeliveryLoja(conn()).Salvar(*l);
        return l;
    }
    // Imports every stored order of the store twice, as two terminals that
    // both saw it would; returns the deliveries made.
    int importarTudoDuasVezes(IIntegracaoPedidosDelivery& a, const TIntegracaoDeliveryLoja& l) {
        // The rows are read once, before any import, so the second pass works on the same keys and
        // JSON as the first, even if importing changes the stored orders.
        const auto linhas = conn().executar("select codintegracaodeliverypedido, json_pedido from "
                                            "integracaodeliverypedido where codintegracaodeliveryloja = :l",
                                            {{"l", l.CodIntegracaoDeliveryLoja}});
        int feitas = 0;
        // The whole list is imported and then the whole list again. Three stored orders make six
        // calls, of which the first three succeed and the last three must be refused, so the
        // result is 3.
        for (int vez = 0; vez < 2; ++vez)
            for (int i = 0; i < linhas.linhas(); ++i) {
                const auto pedido = a.ParsePedido(linhas.valor(i, 1).toString());
                const auto r = entrega::TImportacaoPedido(conn()).ImportarPedidoDelivery(
                    &l, pedido.get(), linhas.valor(i, 0).toInt(), false, 0);
                EXPECT_EQ(r.Sucesso, vez == 0) << r.Mensagem.toStdString();
                feitas += r.Sucesso ? 1 : 0;
            }
        return feitas;
    }
    // The table name is joined into the SQL because it cannot be bound; callers pass literals.
    int contar(const char* tabela) {
        return conn().executar(QStringLiteral("select count(*) from ") + tabela).valor(0, 0).toInt();
    }
    // Builds an order that differs between calls only in its identifier and in the code derived
    // from it. One pizza at 30 matches the total of 30. The inner braces of produtos form an array
    // holding one object, as the platform may list several products.
    static Json zapeta(const std::string& id) {
        return {{"pedido_id", id},
                {"codigo_pedido", "N" + id},
                {"status", "novo"},
                {"tipo_entrega", "DELIVERY"},
                {"cliente", {{"nome", "Rita"}, {"telefone", "11933334444"}}},
                {"valores", {{"total", 30}}},
                {"pagamento", {{"forma", "Dinheiro"}}},
                {"produtos",
                 {{{"produto_id", "pp"}, {"codigo_externo", "12"}, {"nome", "Pizza"}, {"quantidade", 1},
                   {"valor_unitario", 30}, {"valor_total", 30}}}}};
    }
    // Every order carries the same short reference 7 and the same phone, so three of them can be
    // stored separately only if they are told apart by _id. The payment value is a text here,
    // while the total is a number.
    static Json anotaai(const std::string& id) {
        return {{"_id", id},
                {"shortReference", 7},
                {"type", "DELIVERY"},
                {"total", 30},
                {"customer", {{"name", "Cliente " + id}, {"phone", "11999990000"}}},
                {"items", {{{"_id", "i1"}, {"externalId", "12"}, {"name", "Pizza"}, {"quantity", 1}, {"price", 30},
                            {"total", 30}}}},
                {"payments", {{{"name", "pix"}, {"code", "pix"}, {"value", "30"}}}}};
    }
};

} // namespace

TEST_F(PedidoDuplicado, zapetaNaMesmaListaEDeNovoAntesDaConfirmacao) {
    ZapetaFalso falso(Token);
    auto l = loja("ZAPETA", falso.urlBase());
    // The adapter keeps a pointer to the store. Being declared after it, the adapter is destroyed
    // first.
    TIntegracaoV2ZapetaPedidosAdapter a(l.get());

    // The same order twice in one answer.
    falso.roteirizar("/api/integracoes/v1/pedidos?",
                     json(200, {{"sucesso", true}, {"dados", {{"pedidos", {zapeta("z1"), zapeta("z1"), zapeta("z2")}}}}}));
    // Three entries with two distinct identifiers: the second z1 neither creates a row nor counts
    // as received.
    EXPECT_EQ(receber(conn(), a, *l), 2);

    // z3's acknowledgement is lost: Zapeta lists it again on the next pass.
    falso.adicionarPendente(zapeta("z3"));
    RespostaHttp caiu;
    caiu.fecharSemResposta = true;
    // The connection closes without a reply to the confirmation of z3 only; the list request
    // itself still works.
    falso.roteirizar("/api/integracoes/v1/pedidos/z3/confirmar-recebimento", caiu);
    // The order is stored and counted although its confirmation failed, so a lost acknowledgement
    // does not lose the order. The fake still holds it as pending.
    EXPECT_EQ(receber(conn(), a, *l), 1);
    EXPECT_EQ(falso.pendentes(), 1);
    // On this pass z3 is listed again, found in the table and not counted, but it is confirmed
    // once more. Without that repeated confirmation it would stay pending and come back on every
    // pass.
    EXPECT_EQ(receber(conn(), a, *l), 0);
    EXPECT_EQ(falso.pendentes(), 0);

    EXPECT_EQ(contar("integracaodeliverypedido"), 3);
    // z1, z2 and z3 were stored once each. The second round of imports adds nothing, so there are
    // as many deliveries as orders.
    EXPECT_EQ(importarTudoDuasVezes(a, *l), 3);
    EXPECT_EQ(contar("entrega"), 3);
}

TEST_F(PedidoDuplicado, anotaAiEmDuasPaginas) {
    AnotaAiFalso falso(Token);
    // The fake needs the full orders because the scripted pages below carry nothing but
    // identifiers and a state; the rest comes from asking for each order.
    for (const char* id : {"a1", "a2", "a3"})
        falso.adicionarPedido(anotaai(id));
    auto l = loja("ANOTAAI", falso.urlBase());
    TIntegracaoV2AnotaAIPedidosAdapter a(l.get(), &conn());

    // A new order arrived between the two pages and pushed a2 onto page 2.
    auto pagina = [](int n, std::initializer_list<const char*> ids) {
        // Starting from an explicit array keeps docs a list even with no identifiers; a default
        // value would be null.
        Json docs = Json::array();
        for (const char* id : ids)
            docs.push_back({{"_id", id}, {"check", 0}});
        return json(200, {{"success", true},
                          {"info", {{"docs", docs}, {"currentpage", n}, {"limit", 2}, {"count", 4}}}});
    };
    // Replies scripted for one path are handed out in the order they were added, so the first
    // request gets page 1 and the next gets page 2.
    falso.roteirizar("/ping/list", pagina(1, {"a1", "a2"}));
    falso.roteirizar("/ping/list", pagina(2, {"a2", "a3"}));
    // The pages hold a1, a2, a2 and a3: four entries, three orders. The repeated a2 is dropped
    // although it came from another request.
    EXPECT_EQ(receber(conn(), a, *l), 3);
    EXPECT_EQ(contar("integracaodeliverypedido"), 3);
    EXPECT_EQ(importarTudoDuasVezes(a, *l), 3);
    EXPECT_EQ(contar("entrega"), 3);
}

TEST_F(PedidoDuplicado, respostaAtrasadaCortadaOuIndisponivelNuncaEhSucesso) {
    AnotaAiFalso falsoA(Token);
    // Order x1 exists at both fakes, so a failing call is explained by the scripted reply and not
    // by an unknown order.
    falsoA.adicionarPedido(anotaai("x1"));
    ZapetaFalso falsoZ(Token);
    falsoZ.adicionarPendente(zapeta("x1"));
    auto la = loja("ANOTAAI", falsoA.urlBase());
    auto lz = loja("ZAPETA", falsoZ.urlBase());
    TIntegracaoV2AnotaAIPedidosAdapter anota(la.get(), &conn());
    TIntegracaoV2ZapetaPedidosAdapter zap(lz.get());
    TPedidoPollingDelivery evento;
    evento.IdExterno = "x1";
    QStringList motivos;
    QString desde;
    qint64 proximo = 0;
    bool mais = false;

    // "erro" for an exception, else the result; a list counts as "ok".
    using Chamada = std::function<QString()>;
    // Reduces results of different types to one word, so all calls can be checked by the same
    // loop.
    auto r = [](const TResultadoIntegracao& x) { return QString(x.Sucesso ? "ok" : "falha"); };
    // A list has no success flag. Returning one at all, even empty, counts as "ok", so the list
    // calls can pass only by throwing; an empty list would look like there being no orders.
    auto lista = [](const TListaPollingDelivery&) { return QString("ok"); };
    // Ties a call to the function that scripts its route, so the loop below needs to know neither
    // the platform nor the path.
    struct Caso {
        const char* nome;
        std::function<void(const RespostaHttp&)> roteirizar;
        Chamada chamar;
    };
    // The returned function keeps p by value, since the parameter is gone once rotaA returns. The
    // fake is taken by reference and lives until the end of the test.
    auto rotaA = [&](const char* p) { return [&falsoA, p](const RespostaHttp& x) { falsoA.roteirizar(p, x); }; };
    auto rotaZ = [&](const char* p) { return [&falsoZ, p](const RespostaHttp& x) { falsoZ.roteirizar(p, x); }; };
    const QString base = "/api/integracoes/v1/pedidos";
    // The question mark in the Zapeta list path keeps it apart from the paths of single orders,
    // which begin the same way. For actions on x1 the path ends at the order, so the same route
    // serves acceptance, dispatch, cancellation and the others.
    const std::vector<Caso> casos = {
        {"anotaai lista", rotaA("/ping/list"), [&] { return lista(anota.ConsultarPedidos()); }},
        {"anotaai teste", rotaA("/ping/list"), [&] { return r(anota.TestarConexao()); }},
        {"anotaai aceite", rotaA("/order/accept/"), [&] { return r(anota.AceitarPedido("x1")); }},
        {"anotaai pronto", rotaA("/order/ready/"), [&] { return r(anota.MarcarPronto("x1")); }},
        {"anotaai final", rotaA("/order/finalize/"), [&] { return r(anota.FinalizarPedido("x1")); }},
        {"anotaai cancela", rotaA("/order/cancel/"), [&] { return r(anota.CancelarPedido("x1", "m", "")); }},
        {"zapeta lista", rotaZ("/api/integracoes/v1/pedidos?"), [&] { return lista(zap.ConsultarPedidos()); }},
        {"zapeta teste", rotaZ("/api/integracoes/v1/pedidos?"), [&] { return r(zap.TestarConexao()); }},
        {"zapeta alterados", rotaZ("/api/integracoes/v1/pedidos-alterados"),
         [&] { return lista(zap.ConsultarPedidosAlterados("", 0, desde, proximo, mais)); }},
        {"zapeta recebido", rotaZ("/api/integracoes/v1/pedidos/x1/confirmar-recebimento"),
         [&] { return r(zap.ConfirmarRecebimento(&evento)); }},
        {"zapeta aceite", rotaZ("/api/integracoes/v1/pedidos/x1/"), [&] { return r(zap.AceitarPedido("x1")); }},
        {"zapeta pronto", rotaZ("/api/integracoes/v1/pedidos/x1/"), [&] { return r(zap.MarcarPronto("x1")); }},
        {"zapeta despacho", rotaZ("/api/integracoes/v1/pedidos/x1/"), [&] { return r(zap.DespacharPedido("x1")); }},
        {"zapeta final", rotaZ("/api/integracoes/v1/pedidos/x1/"), [&] { return r(zap.FinalizarPedido("x1")); }},
        {"zapeta cancela", rotaZ("/api/integracoes/v1/pedidos/x1/"),
         [&] { return r(zap.CancelarPedido("x1", "m", "1")); }},
        {"zapeta motivos", rotaZ("/api/integracoes/v1/pedidos/x1/"),
         [&] { return r(zap.ListarMotivosCancelamento("x1", motivos)); }},
    };
    RespostaHttp caiu;
    caiu.fecharSemResposta = true;
    // The full body claims success under the names of both platforms. Cut after 12 bytes it ends
    // within the first value, right after the first letter of true, so an adapter that trusted the
    // status 200 alone would report success here.
    RespostaHttp cortada{200, "OK", "application/json", R"({"success":true,"sucesso":true,"dados":{}})"};
    cortada.cortarCorpoEm = 12;
    // This reply is complete and valid JSON, so only the status tells that the call failed.
    const RespostaHttp fora = json(503, {{"message", "em manutencao"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first element names std::pair so that the type of the list can be deduced; the
        // braces after it convert to that type. Sixteen calls with three replies make 48
        // combinations, and the traces name the one that fails.
        for (const auto& [rotulo, resposta] : {std::pair{"caiu", caiu}, {"cortada", cortada}, {"503", fora}}) {
            SCOPED_TRACE(rotulo);
            // The reply is scripted again before every call, so each one meets its own failure.
            c.roteirizar(resposta);
            QString saida;
            // Only ErroIntegracao is accepted as a reported failure. Any other exception leaves
            // the loop and fails the test.
            try {
                saida = c.chamar();
            } catch (const ErroIntegracao&) {
                saida = "erro";
            }
            // A result marked as failed and an exception are equally good here; what matters is
            // that the caller cannot take the call for done.
            EXPECT_NE(saida, "ok");
        }
    }
    // The connection test tells what the platform said.
    falsoA.roteirizar("/ping/list", fora);
    // The message names the platform and the status and tells the user to try again. The text in
    // the reply's body, "em manutencao", does not appear in it.
    EXPECT_EQ(anota.TestarConexao().Mensagem, "Falha AnotaAI: A plataforma está indisponível no momento (HTTP 503); tente de novo em "
                                              "instantes.");
    falsoZ.roteirizar("/api/integracoes/v1/pedidos?", fora);
    EXPECT_EQ(zap.TestarConexao().Mensagem, "Falha Zapeta: A plataforma está indisponível no momento (HTTP 503); tente de novo em "
                                             "instantes.");
}
