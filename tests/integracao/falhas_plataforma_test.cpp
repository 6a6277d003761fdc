// What the operator reads when a platform fails, the back-off a 429 asks for,
// the token renewal on a 401 of any call, and iFood's cancellation answers,
// against the fake iFood over HTTPS.

#include "integracao/falha_plataforma.h"
#include "integracao/request.h"
#include "plataforma/erros/erro_operador.h"
#include "integracao/falsos/ifood_falso.h"
#include "integracao/ifood_auth.h"
#include "integracao/ifood_pedidos.h"
#include "suporte_integracao.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// The platform's own words, however short or Portuguese, never reach the
// operator's sentence: an answer of a call goes to the error log, with what
// the call sent (its token) masked.
TEST(TraducaoFalhaPlataforma, StatusECausaEmPortuguesEOTextoDaPlataformaSoNoLog) {
    // A body far too long for a dialog, to show that its length has no influence on the sentence.
    const QString longo = QStringLiteral("{\"message\":\"") + QString(200, QLatin1Char('x')) + QStringLiteral("\"}");
    // Each case gives the status, the platform's body, the wait in seconds (-1 when none was
    // given) and the sentence expected. The bodies cover JSON, HTML, plain Portuguese, blanks and
    // nothing at all, since the sentence depends on the status and the wait, never on the body.
    const struct {
        int status;
        QString corpo;
        int espera;
        QString esperado;
    } casos[] = {
        {429, QString(), 30, "A plataforma está limitando as chamadas (HTTP 429); nova tentativa em 30 s."},
        {429, QString(), -1, "A plataforma está limitando as chamadas (HTTP 429); tente de novo em instantes."},
        {503, QString(), -1, "A plataforma está indisponível no momento (HTTP 503); tente de novo em instantes."},
        {404, "{\"error\":{\"code\":\"NotFound\",\"message\":\"Order not found\"}}", -1,
         "A plataforma não encontrou o registro pedido (HTTP 404)."},
        {502, "<html><body><h1>502 Bad Gateway</h1><p>nginx</p></body></html>", -1,
         "A plataforma está fora do ar ou não respondeu a tempo (HTTP 502)."},
        {409, "Transicao invalida", -1,
         "A plataforma recusou a mudança no estado atual do registro (HTTP 409)."},
        {400, longo, -1, "A plataforma recusou a chamada por dados inválidos (HTTP 400)."},
        {418, "{\"detail\":[1,2]}", -1, "A plataforma recusou a chamada (HTTP 418)."},
        {500, "  ", -1, "A plataforma teve um erro interno (HTTP 500)."},
    };
    QStringList log;
    // A global hook that captures the local list by reference, so it has to be cleared again
    // before the list goes out of scope.
    erros::GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + '|' + texto; };
    for (const auto& c : casos) {
        EXPECT_EQ(TraduzirFalhaPlataforma(c.status, c.corpo, c.espera), c.esperado) << c.status;
        TRetorno r;
        r.StatusCode = c.status;
        r.Mensagem = c.corpo;
        r.EsperaSeg = c.espera;
        // The same sentence must come out whether the parts are passed one by one or as a
        // TRetorno.
        EXPECT_EQ(TextoFalhaHttp(r), c.esperado) << c.status;
    }
    // A refusal inside a 2xx answer: ours, whatever the platform wrote.
    EXPECT_EQ(TextoRecusaPlataforma(QStringLiteral("{\"message\":\"Token Expired\"}")),
              QStringLiteral("A plataforma não confirmou a operação."));
    EXPECT_EQ(TextoRecusaPlataforma(QStringLiteral("Pedido em outra etapa")),
              QStringLiteral("A plataforma não confirmou a operação."));
    // The answer of a call goes to the log, the token it sent masked.
    log.clear();
    TRetorno r;
    r.StatusCode = 401;
    r.Mensagem = QStringLiteral("{\"message\":\"Token Expired: tok-123456\"}");
    // The values the call sent, which are the ones to mask. The platform repeats tok-123456 in its
    // message, and the log line below shows *** in its place.
    r.Enviados = {QStringLiteral("tok-123456")};
    EXPECT_EQ(TextoFalhaHttp(r),
              QStringLiteral("A plataforma não aceitou a autorização desta loja; reative a integração se persistir "
                             "(HTTP 401)."));
    // Exactly one entry, made of the routine, the status and the masked body: the list was emptied
    // after the cases above.
    EXPECT_EQ(log, QStringList{QStringLiteral("TextoFalhaHttp|HTTP 401: {\"message\":\"Token Expired: ***\"}")});
    erros::GravadorErroOperador = nullptr;

    using H = QList<QPair<QByteArray, QByteArray>>;
    // The header name matches in any case and blanks around the number are ignored. A missing
    // header, or text that is neither a number nor a date, gives -1.
    EXPECT_EQ(RetryAfterSegundos(H{{"retry-after", " 12 "}}), 12);
    EXPECT_EQ(RetryAfterSegundos(H{{"Content-Type", "text/plain"}}), -1);
    EXPECT_EQ(RetryAfterSegundos(H{{"Retry-After", "logo"}}), -1);
    const QByteArray data = QDateTime::currentDateTimeUtc().addSecs(90).toString(Qt::RFC2822Date).toLatin1();
    // The header may also carry a date, which is turned into seconds from now. The tolerance
    // covers the time that passes between building the date and reading it, and the fraction lost
    // because it holds whole seconds.
    EXPECT_NEAR(RetryAfterSegundos(H{{"Retry-After", data}}), 90, 3);
    // Past the ceiling (25 days overflowed the wait in milliseconds): one hour.
    const QByteArray longe = QDateTime::currentDateTimeUtc().addDays(40).toString(Qt::RFC2822Date).toLatin1();
    // 2160000 s is 25 days, or 2,160,000,000 ms, just over the 2,147,483,647 a 32-bit int can
    // hold. The second value does not fit in 64 bits either, and the third is a date 40 days
    // ahead. All three must end at the ceiling instead of wrapping round or being ignored.
    for (const QByteArray& v : {QByteArray("2160000"), QByteArray("99999999999999999999999"), longe})
        EXPECT_EQ(RetryAfterSegundos(H{{"Retry-After", v}}), RetryAfterMaximoSeg) << v.constData();
    // A negative wait makes no sense and reads as if the header were missing.
    EXPECT_EQ(RetryAfterSegundos(H{{"Retry-After", "-5"}}), -1);

    for (auto f : {http::Falha::Conexao, http::Falha::Resolucao, http::Falha::TempoEsgotado, http::Falha::Tls,
                   http::Falha::Outra})
        EXPECT_FALSE(MensagemFalhaTransporte(f, 15000).contains(QRegularExpression("[A-Z][a-z]+ed\\b")));
    // The limit is passed in milliseconds and shown in seconds: 15000 gives 15 s.
    EXPECT_EQ(MensagemFalhaTransporte(http::Falha::TempoEsgotado, 15000),
              "A plataforma não respondeu em 15 s; tente de novo em instantes.");
}

// A complete order with one item. The amounts agree with each other: 1 x 42.5 is both the item's
// total and the order's. The ids derive from the argument, so p1 gives D-p1 and it-p1.
Json pedidoIfood(const std::string& id) {
    return {{"id", id},
            {"displayId", "D-" + id},
            {"orderType", "DELIVERY"},
            {"customer", {{"name", "Maria"}}},
            {"total", {{"orderAmount", 42.5}}},
            {"items", {{{"id", "it-" + id}, {"externalCode", "10"}, {"name", "Pizza"}, {"quantity", 1},
                        {"unitPrice", 42.5}, {"totalPrice", 42.5}}}}};
}

// A 429 answer. A negative argument leaves the Retry-After header out, so the client has to choose
// the wait itself.
RespostaHttp limitada(int segundos) {
    RespostaHttp r;
    r.status = 429;
    r.texto = "Too Many Requests";
    if (segundos >= 0)
        r.cabecalhos = {{"Retry-After", QByteArray::number(segundos)}};
    return r;
}

// Each test gets its own fake and a store that points to it, with tokens the fake accepts.
class FalhasIfood : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        // The waits asked for by a platform are remembered outside the adapter, so they are
        // cleared before and after each test; otherwise one test's 429 could hold back the next.
        EsquecerEsperasIntegracao();
        falso = std::make_unique<IfoodFalso>();
        falso->definirCliente("cliente-1", SegredoCliente);
        falso->aceitarToken(TokenInicial);
        falso->aceitarRefresh(RefreshInicial);
        loja = novaLojaIfood(falso->urlBase());
    }
    void TearDown() override {
        falso.reset();
        EsquecerEsperasIntegracao();
        TesteIntegracao::TearDown();
    }
    // The adapter is given a bare pointer to the store, so it must not be used after the fixture
    // releases it.
    TIntegracaoV2IfoodPedidosAdapter adapter() { return TIntegracaoV2IfoodPedidosAdapter(loja.get(), &conn()); }
    // Inserts the order's row by hand, as the adapter's log entries are looked up by its key,
    // which is returned. The external id also serves as the order number.
    int pedidoGravado(const QString& id) {
        return conn()
            .executar("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, id_externo, "
                      "numero_pedido, status_v2) values (:l, 'IFOOD', :i, :i, 'EM_PREPARO') "
                      "returning codintegracaodeliverypedido",
                      {{"l", loja->CodIntegracaoDeliveryLoja}, {"i", id}})
            .unicoValor()
            .toInt();
    }

    std::unique_ptr<IfoodFalso> falso;
    std::unique_ptr<TIntegracaoDeliveryLoja> loja;
};

TEST_F(FalhasIfood, Um429ComRetryAfterEEsperadoNoPollingENosComandos) {
    falso->adicionarPedido(pedidoIfood("p1"));
    // The first poll is refused with a 30 s wait; the second one finds the order.
    falso->roteirizar("/order/v1.0/events:polling", limitada(30));
    auto a = adapter();
    const auto lista = a.ConsultarPedidos();
    ASSERT_EQ(lista.size(), 1u) << "the pass goes on after the wait";
    EXPECT_EQ(lista.front()->IdExterno, "p1");
    // Waits are recorded in milliseconds, and the list keeps growing during the test, so the later
    // check repeats this first entry.
    EXPECT_EQ(esperas(), QList<int>{30000});
    EXPECT_EQ(falso->pedidos("/order/v1.0/events:polling").size(), 2);

    // A command: the platform asks twice, the third try goes through.
    falso->roteirizar("/order/v1.0/orders/p1/confirm", limitada(7));
    // Without a header the client uses a wait of its own: 4 s after this second refusal, against
    // the 7 s the platform asked for in the first.
    falso->roteirizar("/order/v1.0/orders/p1/confirm", limitada(-1));
    const auto r = a.AceitarPedido("p1");
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(falso->estado("p1"), "CONFIRMED");
    EXPECT_EQ(esperas(), (QList<int>{30000, 7000, 4000}));

    // One that keeps refusing is reported, in Portuguese, after the tries.
    for (int i = 0; i < 3; ++i)
        falso->roteirizar("/order/v1.0/orders/p1/readyToPickup", limitada(5));
    const auto pronto = a.MarcarPronto("p1");
    EXPECT_FALSE(pronto.Sucesso);
    EXPECT_EQ(pronto.Mensagem, "A plataforma está limitando as chamadas (HTTP 429); nova tentativa em 5 s.");
    EXPECT_EQ(falso->pedidos("/order/v1.0/orders/p1/readyToPickup").size(), 3);
}

TEST_F(FalhasIfood, Um401NumComandoRenovaOTokenUmaVezETentaDeNovo) {
    falso->adicionarDetalhe(pedidoIfood("p2"));
    // The reason list is read later with a token revoked again, to show that the renewal also
    // covers a query, not just commands.
    falso->definirMotivos(Json::array({{{"cancelCodeId", "501"}, {"description", "Problemas de sistema"}}}));
    // Revoked at the platform, still valid by its local expiry.
    falso->expirarTokens();
    auto a = adapter();
    const auto r = a.AceitarPedido("p2");
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(falso->renovacoes(), 1);
    // The renewal also updates the store object in memory, so the following calls start with the
    // new token.
    EXPECT_EQ(loja->AccessToken, "tok-1");
    const auto confirmacoes = falso->pedidos("/order/v1.0/orders/p2/confirm");
    // Two requests for one command: the first refused with the old token, the second accepted with
    // the new one.
    ASSERT_EQ(confirmacoes.size(), 2);
    EXPECT_EQ(confirmacoes[1].cabecalho("Authorization"), "Bearer tok-1");

    falso->expirarTokens();
    QStringList motivos;
    EXPECT_TRUE(a.ListarMotivosCancelamento("p2", motivos).Sucesso);
    EXPECT_EQ(motivos, QStringList{"501=Problemas de sistema"});
    // The counter is cumulative: one renewal for the command and one for the query.
    EXPECT_EQ(falso->renovacoes(), 2);

    // A renewal that is refused ends it after one try, with the platform's cause.
    falso->expirarTokens();
    conn().executar("update integracaodeliveryloja set refresh_token = 'gasto'");
    // Both the row and the object get the spent token, so the renewal fails whichever of the two
    // it reads.
    loja->RefreshToken = QStringLiteral("gasto");
    try {
        a.MarcarPronto("p2");
        ADD_FAILURE() << "expected the renewal to fail";
    } catch (const ErroIntegracao& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Falha ao renovar token iFood: A plataforma não aceitou a autorização"))
            << e.mensagem().toStdString();
        // The message quotes the cause, but must not carry the client secret that the renewal
        // sends.
        EXPECT_FALSE(e.mensagem().contains(SegredoCliente));
    }
    // With no new token there is nothing to try again with, so the command was sent once.
    EXPECT_EQ(falso->pedidos("/order/v1.0/orders/p2/readyToPickup").size(), 1);
}

TEST_F(FalhasIfood, CancelamentoESoSolicitadoERecusaEDisputaFicamNoLogDoPedido) {
    // Unlike adicionarDetalhe, this also queues an event, so the order comes in through the poll
    // below.
    falso->adicionarPedido(pedidoIfood("p3"));
    auto a = adapter();
    const auto recebidos = a.ConsultarPedidos();
    ASSERT_EQ(recebidos.size(), 1u);
    const int cod = pedidoGravado("p3");
    // Receipt and acceptance come first, in the order the adapter expects of a real one; an
    // assertion stops the test if either fails, since the cancellation checks would then mean
    // nothing.
    ASSERT_TRUE(a.ConfirmarRecebimento(recebidos.front().get()).Sucesso);
    ASSERT_TRUE(a.AceitarPedido("p3").Sucesso);

    const auto r = a.CancelarPedido("p3", "Problemas de sistema", "501");
    EXPECT_TRUE(r.Sucesso);
    EXPECT_TRUE(r.Solicitado) << "a 2xx only registers the request";

    // The first two are answers to the cancellation and belong in the order's log. The third needs
    // no action, and like the others it must still be acknowledged.
    for (const char* codigo : {"CANCELLATION_REQUEST_FAILED", "HANDSHAKE_DISPUTE", "KEEPALIVE"})
        falso->adicionarEvento({{"orderId", "p3"}, {"fullCode", codigo}, {"merchantId", "m1"}});
    // None of the three events counts as a received order.
    EXPECT_TRUE(a.ConsultarPedidos().empty());
    EXPECT_EQ(falso->eventosPendentes(), 0) << "read and acknowledged";
    const auto linhas = conn().executar("select evento, resultado, mensagem, detalhe from integracaodeliverylog "
                                        "where codintegracaodeliverypedido = :p and evento = 'CANCELAMENTO' "
                                        "order by codintegracaodeliverylog",
                                        {{"p", cod}});
    // Ordered by key, so the rows stand in the order they were written: the refusal first, then
    // the dispute. The third event adds none.
    ASSERT_EQ(linhas.linhas(), 2);
    EXPECT_EQ(linhas.valor(0, 2).toString(), "O iFood recusou o cancelamento; o pedido segue normalmente.");
    // The detail keeps the order id and the platform's own code, while the message beside it is
    // written for the operator.
    EXPECT_EQ(linhas.valor(0, 3).toString(), "p3(CANCELLATION_REQUEST_FAILED)");
    // A dispute is still open, so it is logged as an alert.
    EXPECT_EQ(linhas.valor(1, 1).toString(), "ALERTA");
    EXPECT_TRUE(linhas.valor(1, 2).toString().contains("disputa"));
}

} // namespace
