// The iFood token renewal and order adapter against the fake iFood.

#include "domain/controllers/config_chave.h"
#include "domain/entidades/integracao_delivery.h"
#include "integracao/falsos/ifood_falso.h"
#include "integracao/ifood_auth.h"
#include "integracao/ifood_pedidos.h"
#include "integracao/vinculos.h"
#include "suporte/segredos_teste.h"
#include "suporte_integracao.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// The moment at which tests freeze the clock, so that stored expiry times can be compared exactly.
const QDateTime Agora(QDate(2026, 12, 17), QTime(20, 0, 0));

// The amounts agree: one item at 37.5 plus the delivery fee of 5 gives the total of 42.5.
// codProduto becomes the item's externalCode, so a test can build an order whose product the
// installation does not know. The additional braces around items and methods make each an array of
// one object.
Json pedidoIfood(const std::string& id, const std::string& codProduto = "10") {
    return {{"id", id},
            {"displayId", "D-" + id},
            {"orderType", "DELIVERY"},
            {"customer", {{"name", "Maria"}, {"phone", {{"number", "0800 700"}, {"localizer", "1234"}}}}},
            {"total", {{"orderAmount", 42.5}, {"deliveryFee", 5}}},
            {"items", {{{"id", "it-" + id}, {"externalCode", codProduto}, {"name", "Pizza"}, {"quantity", 1},
                        {"unitPrice", 37.5}, {"totalPrice", 37.5}}}},
            {"payments", {{"methods", {{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", 42.5}}}}}}};
}

// Gives each test its own fake, which knows one client, one access token and one refresh token
// that works once. The store exists twice, as a database row and as loja in memory, so a test that
// changes one side must decide whether the other has to follow.
class Ifood : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        // The fake has to run before the store is created, because the store takes its address
        // from urlBase().
        falso = std::make_unique<IfoodFalso>();
        falso->definirCliente("cliente-1", SegredoCliente);
        falso->aceitarToken(TokenInicial);
        falso->aceitarRefresh(RefreshInicial);
        loja = novaLojaIfood(falso->urlBase());
    }
    void TearDown() override {
        falso.reset();
        TesteIntegracao::TearDown();
    }
    // The adapter keeps the raw pointer from loja.get(). After a new object is assigned to loja,
    // adapters made earlier must no longer be used; calling this again picks up the new one.
    TIntegracaoV2IfoodPedidosAdapter adapter() { return TIntegracaoV2IfoodPedidosAdapter(loja.get(), &conn()); }
    // Reads the row afresh, so a test can tell what was stored from what only changed in memory.
    std::unique_ptr<TIntegracaoDeliveryLoja> recarregar() {
        return TController_IntegracaoDeliveryLoja(conn()).Get(loja->CodIntegracaoDeliveryLoja);
    }
    // The stored token is gone, in the row and in memory.
    void semToken() {
        conn().executar("update integracaodeliveryloja set access_token = ''");
        loja->AccessToken.clear();
    }
    // The filter is pasted into the SQL as a condition; the default "true" counts all rows.
    int logs(const QString& filtro = QStringLiteral("true")) {
        return conn().executar("select count(*) from integracaodeliverylog where " + filtro).valor(0, 0).toInt();
    }

    std::unique_ptr<IfoodFalso> falso;
    std::unique_ptr<TIntegracaoDeliveryLoja> loja;
};

} // namespace

// ---- token renewal ---------------------------------------------------------

TEST_F(Ifood, tokenQueExpiraEmQuatroMinutosERenovadoEmSeisNao) {
    RelogioFixo fixo(Agora);
    // Six minutes left is enough and four is not, so the renewal margin lies between the two. This
    // first half changes only the copy in memory and must end without a renewal.
    loja->TokenExpiraEm = Agora.addSecs(6 * 60);
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), TokenInicial);
    EXPECT_EQ(falso->renovacoes(), 0);

    loja->TokenExpiraEm = Agora.addSecs(4 * 60);
    // The row gets the same four minutes, so memory and database agree when the renewal looks at
    // them.
    TController_IntegracaoDeliveryLoja(conn()).AtualizarToken(loja->CodIntegracaoDeliveryLoja, TokenInicial,
                                                              RefreshInicial, loja->TokenExpiraEm);
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), "tok-1");
    EXPECT_EQ(falso->renovacoes(), 1);
    auto l = recarregar();
    EXPECT_EQ(l->AccessToken, "tok-1");
    EXPECT_EQ(l->RefreshToken, "ref-1");
    // 21600 seconds is the fake's default lifetime: 20:00 plus six hours is 02:00 the next day.
    // The frozen clock allows the exact comparison.
    EXPECT_EQ(l->TokenExpiraEm.Value(), Agora.addSecs(21600));
    EXPECT_EQ(loja->TokenExpiraEm.Value(), Agora.addSecs(21600));
    // the form carries the fields in order
    const auto p = falso->pedidos("/authentication").first();
    EXPECT_EQ(p.cabecalho("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(p.corpo.startsWith("grantType=refresh_token&clientId=cliente-1&clientSecret=SEGREDO-cli-7f3a9c"
                                   "&refreshToken=RENOVA-ref-c0ffee"))
        << p.corpo.toStdString();
}

TEST_F(Ifood, semValidadeOuSemExpiresInRenovaDeNovo) {
    RelogioFixo fixo(Agora);
    conn().executar("update integracaodeliveryloja set token_expira_em = null");
    loja->TokenExpiraEm.Clear();
    // Without a lifetime in the answer, the current time is stored as the expiry. That token
    // already counts as expiring, so the next call renews again, this time with ref-1, and gets
    // tok-2.
    falso->definirRespostaToken(-1, true); // no "expiresIn"
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), "tok-1");
    EXPECT_EQ(recarregar()->TokenExpiraEm.Value(), Agora);
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), "tok-2");
    EXPECT_EQ(falso->renovacoes(), 2);
}

TEST_F(Ifood, respostaSemRefreshTokenMantemOGuardado) {
    semToken();
    // The answer carries no refresh token, so the old one must stay in the row and in memory.
    // Overwriting it with an empty value would leave the store with nothing to renew with.
    falso->definirRespostaToken(3600, false);
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), "tok-1");
    EXPECT_EQ(recarregar()->RefreshToken, RefreshInicial);
    EXPECT_EQ(loja->RefreshToken, RefreshInicial);
}

TEST_F(Ifood, renovacaoRecusadaNaoMudaNadaENaoMostraSegredos) {
    loja->AccessToken.clear();
    // The fake never learned this refresh token, so it answers 401 and repeats the whole form,
    // client secret included. Row and memory get the same value, so whichever side the renewal
    // reads, it is refused.
    loja->RefreshToken = QStringLiteral("RENOVA-desconhecido-99");
    conn().executar("update integracaodeliveryloja set access_token = '', refresh_token = 'RENOVA-desconhecido-99'");
    auto r = RenovarTokenIfood(conn(), *loja);
    EXPECT_FALSE(r.Sucesso);
    // the platform's own words stay in the log
    EXPECT_EQ(r.Mensagem, "Falha ao renovar token iFood: A plataforma não aceitou a autorização desta loja; "
                          "reative a integração se persistir (HTTP 401).");
    EXPECT_FALSE(r.Mensagem.contains(SegredoCliente));
    EXPECT_FALSE(r.Mensagem.contains("RENOVA-desconhecido-99"));
    EXPECT_EQ(recarregar()->AccessToken, "");
    EXPECT_EQ(loja->RefreshToken, "RENOVA-desconhecido-99");
    // RenovarTokenIfood() returns the failure while AccessTokenIfood() throws it, both with the
    // same sentence. TestarConexao() then turns it back into a result, with its own prefix.
    try {
        AccessTokenIfood(conn(), *loja);
        ADD_FAILURE();
    } catch (const ErroIntegracao& e) {
        EXPECT_EQ(e.mensagem(), r.Mensagem);
    }
    const auto t = adapter().TestarConexao();
    EXPECT_TRUE(t.Mensagem.startsWith("Falha iFood: Falha ao renovar token iFood: "));
    EXPECT_FALSE(t.Mensagem.contains(SegredoCliente));
}

TEST_F(Ifood, lojaSemRefreshTokenOuSemEnderecoDaErroClaro) {
    // Blanks alone count as a missing refresh token.
    loja->RefreshToken = "  ";
    EXPECT_EQ(RenovarTokenIfood(conn(), *loja).Mensagem, "Refresh token iFood ausente. Reative a integracao.");
    loja->RefreshToken = RefreshInicial;
    loja->UrlBase.clear();
    semToken();
    EXPECT_EQ(adapter().TestarConexao().Mensagem, "Falha iFood: URL base da integracao nao configurada.");
    // Both errors are found before anything is sent: the fake has recorded no request at all.
    EXPECT_TRUE(falso->pedidos().isEmpty());
}

TEST_F(Ifood, colunasEmBrancoUsamOClientePadraoDaInstalacao) {
    const domain::TConfigString id{{"integracao", "ifood_client_id", ""}};
    const domain::TConfigString secret{{"integracao", "ifood_client_secret", ""}};
    id.Gravar(conn(), "11111111-2222-3333-4444-555555555555");
    secret.Gravar(conn(), "padraosecreto0123456789");
    // The fake now accepts only the default pair, so getting tok-1 proves that this pair was sent.
    falso->definirCliente("11111111-2222-3333-4444-555555555555", "padraosecreto0123456789");
    // A single space and an empty text both count as not set, so each column falls back to the
    // configuration.
    loja->ClientId = " ";
    loja->ClientSecret.clear();
    semToken();
    EXPECT_EQ(ClientIdIfood(conn(), *loja), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), "tok-1");
    // the default secret is masked as well
    falso->roteirizar("/order/v1.0/orders/x/confirm",
                      RespostaHttp{400, "Bad", "application/json", R"({"message":"eco padraosecreto0123456789"})"});
    EXPECT_EQ(adapter().AceitarPedido("x").Mensagem,
              "A plataforma recusou a chamada por dados inválidos (HTTP 400).");
}

// The installation's default secret is sealed with its key in the database
// and goes open only into the renewal; the store's tokens the renewal writes
// stay as the marketplace importer reads them.
TEST_F(Ifood, segredoPadraoSeladoVaiAbertoNaRenovacaoETokensDaLojaFicamSelados) {
    EstacaoComSegredos estacao(conn(), true);
    domain::ChavesConfig::IfoodClientSecret.Gravar(conn(), "padraosecreto0123456789");
    const QString guardado =
        conn().executar("select conteudo from config where nome = 'ifood_client_secret'").unicoValor().toString();
    // The prefix shows that the value was sealed, and the next check that its plain text is not
    // left inside it.
    EXPECT_TRUE(guardado.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(guardado.contains(QLatin1String("padraosecreto")));
    // The fake compares with the open secret, so the renewal succeeds only if the stored value was
    // opened before sending.
    falso->definirCliente("cliente-1", "padraosecreto0123456789");
    loja->ClientSecret.clear();
    semToken();
    EXPECT_EQ(AccessTokenIfood(conn(), *loja), "tok-1");
    // The renewed tokens are stored sealed and read back by the next call.
    const QString token =
        conn().executar("select access_token from integracaodeliveryloja").unicoValor().toString();
    EXPECT_TRUE(token.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(token.contains(QLatin1String("tok-1")));
    // A new object loaded from the sealed row must give the same token. With the counter still at
    // 1, the token was opened and found valid, not replaced by a second renewal.
    auto lida = TController_IntegracaoDeliveryLoja(conn()).Get(loja->CodIntegracaoDeliveryLoja);
    EXPECT_EQ(AccessTokenIfood(conn(), *lida), "tok-1");
    EXPECT_EQ(falso->renovacoes(), 1);
}

TEST_F(Ifood, doisTerminaisComTokenVencidoFazemUmaRenovacao) {
    conn().executar("update integracaodeliveryloja set access_token = '', token_expira_em = null");
    // The delay holds the first renewal open for 300 ms so that the second thread arrives during
    // it. The fake takes the refresh token once, so a second renewal with it would be refused and
    // show up in e1 or e2.
    falso->definirAtrasoToken(300);
    // Each terminal has its own connection and its own copy of the store, both loaded before
    // either renews, so both start from the expired token.
    auto c1 = banco().novaConexao();
    auto c2 = banco().novaConexao();
    auto l1 = TController_IntegracaoDeliveryLoja(*c1).Get(loja->CodIntegracaoDeliveryLoja);
    auto l2 = TController_IntegracaoDeliveryLoja(*c2).Get(loja->CodIntegracaoDeliveryLoja);
    QString t1, t2, e1, e2;
    std::thread a([&] {
        // The exception is caught inside the thread: one that escaped a std::thread function would
        // end the whole test program through std::terminate. Its text is checked after the join.
        try {
            t1 = AccessTokenIfood(*c1, *l1);
        } catch (const ErroIntegracao& e) {
            e1 = e.mensagem();
        }
    });
    std::thread b([&] {
        try {
            t2 = AccessTokenIfood(*c2, *l2);
        } catch (const ErroIntegracao& e) {
            e2 = e.mensagem();
        }
    });
    a.join();
    b.join();
    EXPECT_EQ(e1, "");
    EXPECT_EQ(e2, "");
    EXPECT_EQ(falso->renovacoes(), 1);
    EXPECT_EQ(t1, "tok-1");
    EXPECT_EQ(t2, "tok-1");
    // Whichever thread renewed, the second copy must end with the new refresh token. The terminal
    // that waited has to take it from the row.
    EXPECT_EQ(l2->RefreshToken, "ref-1");
    // The column that reserves the renewal for one terminal is empty again, so the next renewal
    // need not wait.
    EXPECT_TRUE(conn().executar("select token_renovacao_ate from integracaodeliveryloja").valor(0, 0).isNull());
}

TEST_F(Ifood, respostaAtrasadaFalhaDentroDoTempoLimite) {
    DefinirTempoLimiteIntegracaoMs(300);
    semToken();
    RespostaHttp lenta{200, "OK", "application/json", R"({"accessToken":"tarde"})"};
    // The answer comes after 1500 ms against a limit of 300 ms. Staying under 1400 ms shows that
    // the limit ended the call and not the arrival of the answer.
    lenta.atrasoMs = 1500;
    falso->roteirizar("/authentication", lenta);
    QElapsedTimer t;
    t.start();
    const auto r = adapter().TestarConexao();
    EXPECT_LT(t.elapsed(), 1400);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Mensagem.startsWith("Falha iFood: ")) << r.Mensagem.toStdString();
    // The late token must not reach the row, and the refresh token stays because no renewal was
    // completed.
    EXPECT_EQ(recarregar()->AccessToken, "");
    EXPECT_EQ(recarregar()->RefreshToken, RefreshInicial);
    // the lease of the failed renewal was given back
    EXPECT_TRUE(conn().executar("select token_renovacao_ate from integracaodeliveryloja").valor(0, 0).isNull());
}

TEST_F(Ifood, certificadoDeOutraAutoridadeNuncaPassa) {
    falso->adicionarPedido(pedidoIfood("o-1"));
    for (const QString& ca : {cadeiaTeste().caEstranha, QString()}) {
        DefinirCaBundleIntegracao(ca);
        // An action throws on a failed connection, while TestarConexao() reports it as a result.
        EXPECT_THROW(adapter().AceitarPedido("o-1"), ErroIntegracao);
        // Without a token the connection test has to go to the token endpoint, so the renewal call
        // is covered too.
        semToken();
        EXPECT_TRUE(adapter().TestarConexao().Mensagem.startsWith("Falha iFood: "));
        // Puts the token back in both places, so in the next round the action again has a token
        // and fails because of the certificate alone.
        conn().executar("update integracaodeliveryloja set access_token = :t", {{"t", TokenInicial}});
        loja->AccessToken = TokenInicial;
    }
    // The connection must break before a request is sent: the fake recorded none, so no token or
    // secret left the client, and the order did not move.
    EXPECT_TRUE(falso->pedidos().isEmpty());
    EXPECT_EQ(falso->estado("o-1"), "PLACED");
}

// ---- polling ---------------------------------------------------------------

TEST_F(Ifood, pollingDevolvePedidoComDetalheENaoConfirmaAntesDeGuardar) {
    falso->adicionarPedido(pedidoIfood("o-1"));
    auto lista = adapter().ConsultarPedidos();
    ASSERT_EQ(lista.size(), 1u);
    const auto& p = *lista[0];
    EXPECT_EQ(p.IdExterno, "o-1");
    EXPECT_EQ(p.NumeroPedido, "D-o-1");
    EXPECT_EQ(p.StatusExterno, "PLACED");
    EXPECT_EQ(p.Cliente, "Maria");
    // The phone joins the number "0800 700" and the localizer "1234" with an R between them.
    EXPECT_EQ(p.Telefone, "0800 700 R 1234");
    EXPECT_DOUBLE_EQ(p.ValorTotal, 42.5);
    EXPECT_EQ(p.Origem, ipoDelivery);
    // The raw event stays with the order because the acknowledgement sends it back. The fake
    // writes its generated id first, hence the fixed beginning.
    EXPECT_TRUE(p.JsonEvento.startsWith(R"({"id":"ev1","orderId":"o-1")")) << p.JsonEvento.toStdString();
    // Polling must not acknowledge by itself. If it did and the program stopped before the order
    // was stored, the platform would not deliver the event again.
    EXPECT_TRUE(falso->pedidos("/order/v1.0/events/ack").isEmpty());
    EXPECT_EQ(falso->eventosPendentes(), 1);
    const auto polling = falso->pedidos("/order/v1.0/events:polling").first();
    EXPECT_EQ(polling.caminho, "/order/v1.0/events:polling?categories=ALL");
    EXPECT_EQ(polling.cabecalho("Authorization"), "Bearer " + TokenInicial.toUtf8());
    EXPECT_TRUE(polling.cabecalho("x-polling-merchants").isEmpty());
    // acknowledging the one event sends it as an array of one
    EXPECT_TRUE(adapter().ConfirmarRecebimento(lista[0].get()).Sucesso);
    EXPECT_EQ(falso->eventosPendentes(), 0);
    EXPECT_TRUE(falso->pedidos("/order/v1.0/events/ack").first().corpo.startsWith("[{\"id\":\"ev1\""));
    // An order that carries no event has nothing to acknowledge and gets an error result instead.
    TPedidoPollingDelivery vazio;
    EXPECT_EQ(adapter().ConfirmarRecebimento(&vazio).Mensagem, "Evento iFood ausente para ACK.");
}

TEST_F(Ifood, eventoDeLojaForaDaSelecaoEConfirmadoERegistrado) {
    // The entry m2 has no "selecionada" and so counts as not selected; the header sent below lists
    // m1 and m3.
    loja->LojasJson = R"([{"id":"m1","selecionada":true},{"id":"m3","selecionada":true},{"id":"m2"}])";
    // The fake ignores the merchant header and delivers this event anyway, so the adapter's own
    // filter has to catch it.
    falso->adicionarPedido(pedidoIfood("o-2"), "m2");
    // Neither this event nor the next one, which has no order or merchant at all, brings an order
    // to fetch. They must still be acknowledged, or they would come back with each poll.
    falso->adicionarEvento({{"orderId", "o-9"}, {"fullCode", "KEEPALIVE"}, {"merchantId", "m1"}});
    falso->adicionarEvento({{"code", "HEARTBEAT"}});
    auto lista = adapter().ConsultarPedidos();
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(falso->eventosPendentes(), 0);
    EXPECT_EQ(falso->pedidos("/order/v1.0/events:polling").first().cabecalho("x-polling-merchants"), "m1,m3");
    EXPECT_TRUE(falso->pedidos("/order/v1.0/orders/").isEmpty()); // no detail fetched
    const auto r = conn().executar("select codintegracaodeliveryloja, codintegracaodeliverypedido, plataforma, "
                                   "evento, resultado, mensagem, detalhe from integracaodeliverylog");
    // One row for the m2 event alone: the two signal events are dropped without a log entry.
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toInt(), loja->CodIntegracaoDeliveryLoja);
    EXPECT_TRUE(r.valor(0, 1).isNull());
    EXPECT_EQ(r.valor(0, 3).toString(), "POLLING");
    EXPECT_EQ(r.valor(0, 4).toString(), "ALERTA");
    EXPECT_EQ(r.valor(0, 5).toString(),
              "1 evento(s) de loja fora da selecao; confira o filtro de lojas desta integracao.");
    EXPECT_EQ(r.valor(0, 6).toString(), "m2");
    // the same order with no store selected is fetched and returned
    loja->LojasJson.clear();
    // The detail of o-2 is still in the fake; only its event was acknowledged, so a new one is
    // enough. The lower-case code must count as PLACED too.
    falso->adicionarEvento({{"orderId", "o-2"}, {"fullCode", "placed"}, {"merchantId", "m2"}});
    EXPECT_EQ(adapter().ConsultarPedidos().size(), 1u);
}

TEST_F(Ifood, pollingVazioOuHtmlNaoConfirmaNada) {
    EXPECT_TRUE(adapter().ConsultarPedidos().empty()); // 204 with no body
    // An HTML page with status 200 and, below, JSON cut off in the middle both read as an empty
    // poll, not as an error. Nothing may be acknowledged from an answer that could not be read.
    falso->roteirizar("/order/v1.0/events:polling", RespostaHttp{200, "OK", "text/html", "<html>manutencao</html>"});
    EXPECT_TRUE(adapter().ConsultarPedidos().empty());
    falso->roteirizar("/order/v1.0/events:polling", RespostaHttp{200, "OK", "application/json", R"([{"orderId":)"});
    EXPECT_TRUE(adapter().ConsultarPedidos().empty());
    EXPECT_TRUE(falso->pedidos("/order/v1.0/events/ack").isEmpty());
}

TEST_F(Ifood, pedidoSemDetalheTresVezesVoltaNoProximoCiclo) {
    falso->adicionarPedido(pedidoIfood("o-3"));
    falso->detalheAusente("o-3", 3);
    EXPECT_TRUE(adapter().ConsultarPedidos().empty());
    // Three attempts have two waits between them, 1200 and then 2500 ms; there is none after the
    // last attempt.
    EXPECT_EQ(esperas(), (QList<int>{1200, 2500}));
    EXPECT_EQ(falso->pedidos("/order/v1.0/orders/o-3").size(), 3);
    EXPECT_TRUE(falso->pedidos("/order/v1.0/events/ack").isEmpty());
    EXPECT_EQ(logs("detalhe = 'o-3(PLACED)' and mensagem = '1 pedido(s) sem detalhe na plataforma; "
                   "sem ACK, voltam no proximo ciclo.'"),
              1);
    // The event was not acknowledged and is still queued. The three misses are used up, so the
    // fourth detail read succeeds.
    auto lista = adapter().ConsultarPedidos();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]->IdExterno, "o-3");
}

TEST_F(Ifood, pollingRecusadoUmaVezRenovaERepete) {
    falso->expirarTokens(); // the stored token is refused although it did not expire here
    falso->adicionarPedido(pedidoIfood("o-4"));
    auto lista = adapter().ConsultarPedidos();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(falso->renovacoes(), 1);
    // Two polls: the refused one and its repeat with the renewed token.
    EXPECT_EQ(falso->pedidos("/order/v1.0/events:polling").size(), 2);
    EXPECT_EQ(recarregar()->AccessToken, "tok-1");
}

TEST_F(Ifood, pollingRecusadoDuasVezesFalhaSemMostrarOToken) {
    const RespostaHttp recusa{401, "Unauthorized", "application/json",
                              R"({"message":"token invalido: Bearer ACESSO-tok-5b21e0"})"};
    // The two refusals are used in the order they were queued. The token endpoint is not scripted,
    // so the renewal between them works and only the repeated poll fails.
    falso->roteirizar("/order/v1.0/events:polling", recusa);
    falso->roteirizar("/order/v1.0/events:polling", RespostaHttp{401, "Unauthorized", "application/json",
                                                                 R"({"message":"token invalido: Bearer tok-1"})"});
    try {
        adapter().ConsultarPedidos();
        ADD_FAILURE();
    } catch (const ErroIntegracao& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Falha ao consultar polling iFood: ")) << e.mensagem().toStdString();
        EXPECT_FALSE(e.mensagem().contains("tok-1"));
    }
    // After the second 401 the adapter gives up; it must not keep renewing in a loop.
    EXPECT_EQ(falso->renovacoes(), 1);
}

// ---- actions ---------------------------------------------------------------

TEST_F(Ifood, acoesSeguemAsTransicoesDaPlataforma) {
    falso->adicionarPedido(pedidoIfood("o-5"));
    auto a = adapter();
    // The fake holds the order at PLACED and allows this action only from CONFIRMED, hence the
    // 409. The refusal leaves the state alone, so the acceptance below still works.
    const auto pronto = a.MarcarPronto("o-5");
    EXPECT_FALSE(pronto.Sucesso);
    EXPECT_EQ(pronto.Mensagem, "A plataforma recusou a mudança no estado atual do registro (HTTP 409).");
    EXPECT_TRUE(a.AceitarPedido("o-5").Sucesso);
    EXPECT_TRUE(a.MarcarPronto("o-5").Sucesso);
    EXPECT_TRUE(a.DespacharPedido("o-5").Sucesso);
    EXPECT_EQ(falso->estado("o-5"), "DISPATCHED");
    EXPECT_EQ(a.FinalizarPedido("o-5").Mensagem, "iFood nao possui finalizacao manual V2.");
    EXPECT_FALSE(a.CancelarPedido("o-5", "tarde", "501").Sucesso); // already dispatched
}

TEST_F(Ifood, cancelamentoExigeMotivoOficialEEnviaJsonAscii) {
    falso->adicionarPedido(pedidoIfood("o-6"));
    auto a = adapter();
    // The count taken here shows that a blank reason code is refused before any request is sent.
    const int antes = falso->pedidos().size();
    EXPECT_EQ(a.CancelarPedido("o-6", "x", "  ").Mensagem, "Cancelamento iFood exige um motivo oficial da plataforma.");
    EXPECT_EQ(falso->pedidos().size(), antes);
    // The code is trimmed on its way out: " 501 " arrives as "501".
    const auto r = a.CancelarPedido("o-6", QString::fromUtf8("Cliente não quer"), " 501 ");
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(falso->estado("o-6"), "CANCELLATION_REQUESTED");
    const auto p = falso->pedidos("/order/v1.0/orders/o-6/requestCancellation").first();
    EXPECT_EQ(p.corpo, R"({"reason":"Cliente n\u00E3o quer","cancellationCode":"501"})");
    EXPECT_EQ(p.cabecalho("Content-Type"), "application/json");
}

TEST_F(Ifood, motivosDeCancelamentoERespostasInvalidas) {
    falso->adicionarPedido(pedidoIfood("o-7"));
    // Four entries, two of them usable: the first has blanks around its code, the second has an
    // empty code, the third is not an object and the fourth has a null description. The result is
    // "501=Sem entregador" and "502=".
    falso->definirMotivos(Json::parse(R"([{"cancelCodeId":" 501 ","description":"Sem entregador"},
        {"cancelCodeId":"","description":"x"},"lixo",{"cancelCodeId":"502","description":null}])"));
    auto a = adapter();
    // Starts with an old entry to prove that the list is replaced and not added to.
    QStringList motivos{"velho"};
    EXPECT_TRUE(a.ListarMotivosCancelamento("o-7", motivos).Sucesso);
    EXPECT_EQ(motivos, (QStringList{"501=Sem entregador", "502="}));
    // An empty array is a well-formed answer without reasons and has its own message; an object or
    // HTML is an invalid answer. In the first round the list still holds the two reasons from
    // above, so it must be cleared on failure.
    struct Caso {
        RespostaHttp resposta;
        const char* mensagem;
    } casos[] = {
        {{200, "OK", "application/json", "[]"}, "O iFood nao retornou motivos de cancelamento para este pedido."},
        {{200, "OK", "application/json", "{}"}, "Resposta invalida dos motivos de cancelamento iFood."},
        {{200, "OK", "text/html", "<html>"}, "Resposta invalida dos motivos de cancelamento iFood."},
        {{500, "Erro", "application/json", R"({"message":"instavel"})"},
         "Falha ao consultar motivos de cancelamento iFood: A plataforma teve um erro interno (HTTP 500)."},
    };
    for (const auto& c : casos) {
        falso->roteirizar("/order/v1.0/orders/o-7/cancellationReasons", c.resposta);
        const auto r = a.ListarMotivosCancelamento("o-7", motivos);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(r.Mensagem, c.mensagem);
        EXPECT_TRUE(motivos.isEmpty());
    }
}

TEST_F(Ifood, statusDaLojaERespostasInvalidas) {
    // Title and subtitle are trimmed and joined with " - ", and the state is also the message of
    // the result.
    falso->definirStatusLoja(Json::parse(R"([{"state":"CLOSED","message":{"title":" Fechada ","subtitle":"fora do horario"}}])"));
    auto a = adapter();
    QString estado, motivo;
    auto r = a.ConsultarStatusLoja(estado, motivo);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, "CLOSED");
    EXPECT_EQ(motivo, "Fechada - fora do horario");
    EXPECT_EQ(falso->pedidos("/merchant").first().caminho, "/merchant/v1.0/merchants/m1/status");
    struct Caso {
        const char* corpo;
        const char* mensagem;
    } casos[] = {
        {"[]", "Status da loja: resposta vazia."},
        {"{}", "Status da loja: JSON inesperado."},
        {"[1]", "Status da loja: JSON inesperado."},
        {"<html>", "Status da loja: JSON inesperado."},
    };
    for (const auto& c : casos) {
        falso->roteirizar("/merchant", RespostaHttp{200, "OK", "application/json", c.corpo});
        EXPECT_EQ(a.ConsultarStatusLoja(estado, motivo).Mensagem, c.mensagem) << c.corpo;
        // The first round starts with "CLOSED" left from the good answer, so a failed query must
        // clear it and not leave an old state standing.
        EXPECT_TRUE(estado.isEmpty());
    }
    falso->roteirizar("/merchant", RespostaHttp{503, "Erro", "text/plain", "fora do ar"});
    EXPECT_EQ(a.ConsultarStatusLoja(estado, motivo).Mensagem, "Falha ao consultar status da loja: A plataforma está indisponível no momento (HTTP 503); tente de novo "
              "em instantes.");
    falso->roteirizar("/merchant", RespostaHttp{200, "OK", "application/json", "[]", 0, true});
    EXPECT_TRUE(a.ConsultarStatusLoja(estado, motivo).Mensagem.startsWith("Status da loja: "));
    // The adapter was made before this change and still sees it, since it reads the store through
    // its pointer. A blank merchant is reported as missing.
    loja->CodigoExternoLoja = " ";
    EXPECT_EQ(a.ConsultarStatusLoja(estado, motivo).Mensagem, "Merchant iFood ausente. Reative a integracao.");
}

TEST_F(Ifood, idComBarraOuInterrogacaoFicaNumSegmento) {
    const auto r = adapter().AceitarPedido("a/../b?x=1");
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Mensagem,
              "A plataforma não encontrou o registro pedido (HTTP 404).");
    // Slash, dot, question mark and equals sign are all escaped, so the id stays one segment and
    // cannot change the route: "/" becomes %2F and "." becomes %2E. The fake decodes it back to
    // "a/../b?x=1", which it does not know, hence the 404.
    EXPECT_EQ(falso->pedidos().last().caminho, "/order/v1.0/orders/a%2F%2E%2E%2Fb%3Fx%3D1/confirm");
    EXPECT_EQ(adapter().AceitarPedido("  ").Mensagem, "Pedido iFood sem identificador.");
}

// ---- duplicates: what the outside importer does ------------------------------


TEST_F(Ifood, eventoCujaConfirmacaoSePerdeuVoltaEFicaUmaLinha) {
    falso->adicionarPedido(pedidoIfood("o-8"));
    RespostaHttp caiu;
    // The scripted answer stands in for the route, so the fake never handles this acknowledgement
    // and keeps the event queued.
    caiu.fecharSemResposta = true;
    falso->roteirizar("/order/v1.0/events/acknowledgment", caiu);
    auto a = adapter();
    EXPECT_EQ(receber(conn(), a, *loja), 1);
    EXPECT_EQ(falso->eventosPendentes(), 1); // the acknowledgement was lost
    // The same event comes back. The order is already stored, so nothing new is counted, but it
    // must be acknowledged this time or it would return for ever.
    EXPECT_EQ(receber(conn(), a, *loja), 0);
    EXPECT_EQ(falso->eventosPendentes(), 0);
    EXPECT_EQ(conn().executar("select count(*) from integracaodeliverypedido").valor(0, 0).toInt(), 1);
}

// ---- the whole road, ready for the import -----------------------------------

TEST_F(Ifood, lojaRenovaRecebeLeConfereEAvancaOPedido) {
    RelogioFixo fixo(Agora);
    // Product 10 matches the external code that pedidoIfood() uses by default, so o-10 can be
    // linked, while o-11 carries a code with no product.
    conn().executar("insert into produto (codproduto, descricao) values (10, 'Pizza')");
    conn().executar("insert into configuracao2 (codconfiguracao, integracao_online) values (1, 6)");
    // Sixty seconds are left, less than the renewal margin, so the receiving below has to renew
    // first; the counter shows that it did so once.
    conn().executar("update integracaodeliveryloja set token_expira_em = :t", {{"t", Agora.addSecs(60)}});
    // Reloaded before the adapter is made, because the adapter keeps a pointer to this object.
    loja = recarregar();
    falso->adicionarPedido(pedidoIfood("o-10"));
    falso->adicionarPedido(pedidoIfood("o-11", "SEM-CODIGO"));
    auto a = CriarAdapterPedidos(loja.get(), &conn());
    ASSERT_TRUE(a);
    EXPECT_EQ(receber(conn(), *a, *loja), 2);
    EXPECT_EQ(falso->renovacoes(), 1);

    // Reads the stored JSON back, so the orders parsed below come from the table and not from the
    // poll.
    auto json = [&](const char* id) {
        return conn()
            .executar("select json_pedido from integracaodeliverypedido where id_externo = :id", {{"id", id}})
            .valor(0, 0)
            .toString();
    };
    auto bom = a->ParsePedido(json("o-10"));
    EXPECT_TRUE(ValidarVinculosPedido(conn(), loja.get(), bom.get()).Sucesso);
    auto ruim = a->ParsePedido(json("o-11"));
    const auto v = ValidarVinculosPedido(conn(), loja.get(), ruim.get());
    EXPECT_FALSE(v.Sucesso);
    // The message names the item and its external code, which tells the operator which product to
    // link.
    EXPECT_TRUE(v.Mensagem.contains("Pizza (cod. externo: SEM-CODIGO)"));

    EXPECT_TRUE(a->AceitarPedido(bom->IdExterno).Sucesso);
    EXPECT_TRUE(a->MarcarPronto(bom->IdExterno).Sucesso);
    EXPECT_TRUE(a->DespacharPedido(bom->IdExterno).Sucesso);
    QStringList motivos;
    falso->definirMotivos(Json::parse(R"([{"cancelCodeId":"503","description":"Item indisponivel"}])"));
    // Stops the test on failure, because first() below must not be called on an empty list.
    ASSERT_TRUE(a->ListarMotivosCancelamento(ruim->IdExterno, motivos).Sucesso);
    // Each reason has the form "code=description"; section() takes the part before the first "=",
    // here "503".
    EXPECT_TRUE(a->CancelarPedido(ruim->IdExterno, "Item indisponivel", motivos.first().section('=', 0, 0)).Sucesso);
    EXPECT_EQ(falso->estado("o-10"), "DISPATCHED");
    EXPECT_EQ(falso->estado("o-11"), "CANCELLATION_REQUESTED");
}

// ---- secrets ---------------------------------------------------------------

TEST_F(Ifood, segredosNaoChegamAResultadosLogsNemColunas) {
    const QStringList segredos = {SegredoCliente, TokenInicial, RefreshInicial, "tok-1", "ref-1"};
    // Collects what an operator could read: result messages, error texts, order and store JSON,
    // log rows and store columns. The loop at the end compares each of them with each secret.
    QStringList saidas;
    // every failure echoes the request, credentials included
    falso->roteirizar("/order/v1.0/orders/x/confirm",
                      RespostaHttp{400, "Bad", "application/json",
                                   ("{\"message\":\"recebi Bearer " + TokenInicial + "\"}").toUtf8()});
    saidas << adapter().AceitarPedido("x").Mensagem;
    // A success status whose body is not JSON and repeats the token, so the path of an unexpected
    // 200 is covered as well.
    falso->roteirizar("/order/v1.0/orders/x/dispatch",
                      RespostaHttp{200, "OK", "application/json", ("eco " + TokenInicial).toUtf8()});
    saidas << adapter().DespacharPedido("x").Mensagem;
    falso->expirarTokens();
    falso->adicionarPedido(pedidoIfood("o-12"));
    auto lista = adapter().ConsultarPedidos(); // 401 echoing the token, then a renewal
    ASSERT_EQ(lista.size(), 1u);
    for (const auto& p : lista)
        saidas << p->ToJSON();
    // An unknown refresh token and no access token: both calls below have to renew, and the fake
    // refuses with the whole form in its answer.
    conn().executar("update integracaodeliveryloja set refresh_token = 'RENOVA-errado-1', access_token = ''");
    // Loads the changed tokens into memory, so that adapter() works with the same values as the
    // row.
    loja = recarregar();
    saidas << adapter().TestarConexao().Mensagem;
    try {
        adapter().ConsultarPedidos();
    } catch (const ErroIntegracao& e) {
        saidas << e.mensagem();
    }
    saidas << loja->ToJSON();
    // concat_ws() skips null columns, so one null does not blank the whole row; coalesce() turns
    // the null that string_agg() gives for no rows into an empty text.
    const auto logs = conn().executar("select coalesce(string_agg(concat_ws('|', plataforma, evento, resultado, "
                                      "mensagem, detalhe), ';'), '') from integracaodeliverylog");
    saidas << logs.valor(0, 0).toString();
    const auto colunas = conn().executar("select concat_ws('|', descricao, ultimo_status_api, ultima_mensagem, "
                                         "status_loja_msg, lojas_json) from integracaodeliveryloja");
    saidas << colunas.valor(0, 0).toString();
    // The refresh token written halfway through the test is not in segredos, so it is added to the
    // list here.
    for (const QString& s : saidas)
        for (const QString& seg : segredos + QStringList{"RENOVA-errado-1"})
            EXPECT_FALSE(s.contains(seg)) << s.toStdString() << " holds " << seg.toStdString();
    // the platform's echo, even masked, never reaches the operator's sentence
    EXPECT_FALSE(saidas[0].contains("recebi"));
}
