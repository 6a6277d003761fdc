// The first-generation iFood client against the fake merchant API.

#include "integracao/cifood.h"
#include "domain/controllers/config_chave.h"
#include "integracao/falsos/ifood_falso.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "suporte/segredos_teste.h"
#include "suporte_integracao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <thread>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// Fixture for the tests of TCIfood. SetUp gives the fake and the database the same client, access
// token and refresh token, so a call is accepted until a test expires, replaces or refuses one of
// them. A test then scripts the fake, drives the client, and checks both sides: the requests the
// fake recorded and the rows left in the database.
class CIfood : public TesteIntegracao {
protected:
    // The settings, the base address and the integracao row are written before the client is
    // built, so whatever its constructor and CriaDM read is already in place.
    void SetUp() override {
        TesteIntegracao::SetUp();
        falso.definirCliente(QStringLiteral("cliente-1"), SegredoCliente);
        falso.aceitarToken(TokenInicial);
        falso.aceitarRefresh(RefreshInicial);
        domain::TController_Config cfg(conn());
        cfg.GravarConfig(0, QStringLiteral("integracao"), QStringLiteral("ifood_client_id"), QString(),
                         QStringLiteral("cliente-1"));
        cfg.GravarConfig(0, QStringLiteral("integracao"), QStringLiteral("ifood_client_secret"), QString(),
                         SegredoCliente);
        GravarUrlBaseIfoodV1(conn(), falso.urlBase());
        // The token is set to expire in 3600 s, well outside the window that triggers a renewal
        // (601 s left is already enough to skip it), so a test that wants a renewal has to move
        // if_expiresin itself. No ifood_loja row is created here: store selection starts empty,
        // although if_merchantid is m1.
        conn().executar(QStringLiteral("insert into integracao (if_authorizationcode, if_authorizationcodeverifier, "
                                       "if_accesstoken, if_refreshtoken, if_expiresin, if_merchantid) "
                                       "values ('COD-auth', 'VER-1', :a, :r, :e, 'm1')"),
                        {{"a", TokenInicial}, {"r", RefreshInicial}, {"e", Relogio::agora().addSecs(3600)}});
        cliente = std::make_unique<TCIfood>(conn());
        cliente->CriaDM();
    }

    // Marks stores as selected in the table, then has the client reload them. Without the reload
    // the client would go on with the selection it had before the inserts. The id doubles as the
    // store's name.
    void selecionar(const QStringList& ids) {
        for (const auto& id : ids)
            conn().executar(QStringLiteral("insert into ifood_loja (merchantid, nome, selecionada) values (:m, :m, true)"),
                            {{"m", id}});
        cliente->CarregaLojasSelecionadas();
    }
    // An event as the polling endpoint lists it. The short code is cut from the full one, so
    // PLACED gives PLA and CONFIRMED gives CON. It carries no id: the fake numbers the events
    // itself, as the ev1 and ev2 in the acknowledgement below show.
    static Json evento(const char* orderId, const char* fullCode, const char* merchant = "m1") {
        return {{"code", std::string(fullCode).substr(0, 3)}, {"fullCode", fullCode}, {"orderId", orderId},
                {"merchantId", merchant}};
    }
    // The order detail the client fetches after an event. The display id is derived from the id
    // (p1 gives D-p1), which lets a test recognise the detail inside a stored row. The creation
    // time is in UTC.
    static Json detalhe(const char* id, const char* tipo = "DELIVERY") {
        return {{"id", id}, {"displayId", std::string("D-") + id}, {"orderType", tipo},
                {"createdAt", "2026-12-18T22:15:00Z"}};
    }
    // For queries that return a single number: it reads the first column of the first row.
    int contar(const QString& sql) { return conn().executar(sql).valor(0, 0).toInt(); }
    // A log that cannot be opened reads as an empty string, so a check that some text is absent
    // proves something only next to one that finds an expected text.
    QString log() {
        QFile f(shell::caminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Declared before the client, so it is destroyed after it: members go in reverse order, and
    // the client never outlives the server it talks to.
    IfoodFalso falso;
    std::unique_ptr<TCIfood> cliente;
};

} // namespace

// With no store selected the client must not narrow the poll, and must not drop events either: the
// event of m9 is stored just like that of m1.
TEST_F(CIfood, semLojaSelecionadaTodosOsEventosEntramEOAckListaOsIds) {
    falso.adicionarDetalhe(detalhe("p1"));
    falso.adicionarDetalhe(detalhe("p2", "TAKEOUT"));
    falso.adicionarEvento(evento("p1", "PLACED", "m1"));
    falso.adicionarEvento(evento("p2", "PLACED", "m9"));
    cliente->ExecutaPolling();

    const auto polls = falso.pedidos("/order/v1.0/events:polling");
    ASSERT_EQ(polls.size(), 1);
    // An absent header and an empty one both read as empty here; either way no store filter was
    // sent.
    EXPECT_TRUE(polls[0].cabecalho("x-polling-merchants").isEmpty());
    EXPECT_EQ(polls[0].cabecalho("Authorization"), "Bearer " + TokenInicial.toUtf8());
    const auto acks = falso.pedidos("/order/v1.0/events/acknowledgment");
    ASSERT_EQ(acks.size(), 1);
    // The body is compared byte for byte, spacing included, and lists the ids in the order in
    // which the events arrived.
    EXPECT_EQ(acks[0].corpo, R"([{"id": "ev1"},{"id": "ev2"}])");
    EXPECT_EQ(falso.eventosPendentes(), 0);

    const auto r = conn().executar(QStringLiteral(
        "select orderid, code, fullcode, tipo, displayid, datahorapedido, merchantid, pedido from polling order by orderid"));
    // The query orders by orderid, so row 0 is p1 and row 1 is p2 in the checks that follow.
    ASSERT_EQ(r.linhas(), 2);
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("PLA"));
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("PLACED"));
    EXPECT_EQ(r.valor(0, 3).toString(), QStringLiteral("ENTREGA"));
    EXPECT_EQ(r.valor(0, 4).toString(), QStringLiteral("D-p1"));
    // Both sides are compared in UTC, so the result does not depend on the time zone of the
    // machine or of the database session.
    EXPECT_EQ(r.valor(0, 5).toDateTime().toUTC(), QDateTime(QDate(2026, 12, 18), QTime(22, 15), Qt::UTC));
    EXPECT_TRUE(r.valor(0, 7).toString().contains(QStringLiteral("\"p1\"")));
    EXPECT_EQ(r.valor(1, 3).toString(), QStringLiteral("BALCAO"));
    // The store recorded is the one the event names, not the m1 held in the integracao row.
    EXPECT_EQ(r.valor(1, 6).toString(), QStringLiteral("m9"));

    // No events: nothing to acknowledge.
    cliente->ExecutaPolling();
    // The list of requests is cumulative: still one means that the second, empty pass sent no
    // acknowledgement.
    EXPECT_EQ(falso.pedidos("/order/v1.0/events/acknowledgment").size(), 1);
}

// The merchants header takes at most 100 stores, so 150 selected ones need two polls, of 100 and
// 50. The ids run from loja000 to loja149, zero-padded so that their text order is also their
// numeric order.
TEST_F(CIfood, centoECinquentaLojasSaoConsultadasEmDoisBlocos) {
    QStringList ids;
    for (int i = 0; i < 150; ++i)
        ids << QStringLiteral("loja%1").arg(i, 3, 10, QLatin1Char('0'));
    selecionar(ids);
    // Called without arguments, the header holds just the first block, not all 150 stores.
    EXPECT_EQ(cliente->MerchantsHeader().split(QLatin1Char(',')).size(), 100);
    falso.adicionarDetalhe(detalhe("p120"));
    falso.adicionarEvento(evento("p120", "PLACED", "LOJA120")); // case-insensitive
    falso.adicionarEvento(evento("px", "PLACED", "outra"));      // not selected
    // A second event for p120 with a code the client does not handle. It must be acknowledged
    // without touching the row that PLACED created.
    falso.adicionarEvento(evento("p120", "HANDSHAKE_DISPUTE", "loja120"));
    cliente->ExecutaPolling();

    const auto polls = falso.pedidos("/order/v1.0/events:polling");
    ASSERT_EQ(polls.size(), 2);
    EXPECT_EQ(polls[0].cabecalho("x-polling-merchants").split(',').size(), 100);
    EXPECT_EQ(polls[1].cabecalho("x-polling-merchants").split(',').size(), 50);
    // The first block ends at loja099, so the second starts at loja100: no store is skipped or
    // asked for twice at the border.
    EXPECT_TRUE(polls[1].cabecalho("x-polling-merchants").startsWith("loja100,"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling")), 1);
    // The row still says PLACED, although the unhandled event of the same order came after it.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling where orderid = 'p120' and fullcode = 'PLACED'")), 1);
    // The unselected store's event stays on the platform; the unhandled code is acknowledged.
    EXPECT_EQ(falso.eventosPendentes(), 1);
}

// One order keeps one row in polling: a later event updates its code instead of adding a row, and
// the detail already fetched is reused.
TEST_F(CIfood, doisEventosDoMesmoPedidoUmaLinhaEUmDetalhe) {
    falso.adicionarDetalhe(detalhe("p1"));
    falso.adicionarEvento(evento("p1", "PLACED"));
    falso.adicionarEvento(evento("p1", "CONFIRMED"));
    cliente->ExecutaPolling();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling where orderid = 'p1' and fullcode = 'CONFIRMED'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling")), 1);
    int detalhes = 0;
    // The path is matched for any method, so only the GETs are counted as fetches of the detail.
    for (const auto& p : falso.pedidos("/order/v1.0/orders/p1"))
        detalhes += p.metodo == "GET";
    EXPECT_EQ(detalhes, 1);
}

// A failed detail must not lose the order. The row is written without it, with fallback values,
// and the next event of the same order fills it in.
TEST_F(CIfood, detalheQueFalhouEBuscadoDeNovoNoProximoEvento) {
    falso.adicionarDetalhe(detalhe("p1"));
    falso.detalheAusente(QStringLiteral("p1"), 1);
    falso.adicionarEvento(evento("p1", "PLACED"));
    cliente->ExecutaPolling();
    // The coalesce tells a null apart from an empty text: a null would read as NULO, so the check
    // below proves that the column holds an empty string.
    auto r = conn().executar(QStringLiteral("select coalesce(pedido, 'NULO'), tipo, datahorapedido is null from polling"));
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), QString());
    // BALCAO is the fallback while the order type is unknown. The detail says DELIVERY, so the
    // type turns into ENTREGA once it has been read.
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("BALCAO"));
    EXPECT_TRUE(r.valor(0, 2).toBool());

    falso.adicionarEvento(evento("p1", "CONFIRMED"));
    cliente->ExecutaPolling();
    r = conn().executar(QStringLiteral("select tipo, displayid from polling"));
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("ENTREGA"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("D-p1"));
}

// Delivery can repeat, and two stations can read the same events at once; the order must still end
// up as one row with its detail. Five copies of the event are queued for two clients running side
// by side.
TEST_F(CIfood, pedidoEntregueDeNovoEDuasEstacoesAoMesmoTempoFicamUmaLinha) {
    falso.adicionarDetalhe(detalhe("p1"));
    for (int i = 0; i < 5; ++i)
        falso.adicionarEvento(evento("p1", "PLACED"));
    // The acknowledgement is lost: the same events come back on both stations.
    for (int i = 0; i < 4; ++i)
        falso.roteirizar("/order/v1.0/events/acknowledgment", RespostaHttp{500, "Erro", "text/plain", "falhou"});
    std::vector<std::thread> ts;
    for (int t = 0; t < 2; ++t)
        ts.emplace_back([this] {
            // Each thread opens its own connection and client, as separate stations would. The
            // test does nothing to keep their passes apart, so their inserts may collide.
            auto c = banco().novaConexao();
            TCIfood outro(*c);
            for (int i = 0; i < 2; ++i)
                outro.ExecutaPolling();
        });
    // Both threads must finish before the rows are counted, and a std::thread destroyed while
    // still joinable would end the process.
    for (auto& t : ts)
        t.join();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling where pedido like '%D-p1%'")), 1);
}

// One event without an orderId holds back the acknowledgement of the whole pass, the valid event
// included, so both stay pending at the platform and will be delivered again.
TEST_F(CIfood, eventoIncompletoNaoReconheceNadaDaPassagem) {
    falso.adicionarDetalhe(detalhe("p1"));
    falso.adicionarEvento(evento("p1", "PLACED"));
    // Written by hand because the helper always fills in an orderId.
    falso.adicionarEvento({{"fullCode", "PLACED"}, {"merchantId", "m1"}}); // no orderId
    cliente->ExecutaPolling();
    EXPECT_TRUE(falso.pedidos("/order/v1.0/events/acknowledgment").isEmpty());
    EXPECT_EQ(falso.eventosPendentes(), 2);
}

// An action counts as done on a 202 and nothing else: even a 200 returns false and goes to the log
// with its status and the name of the action.
TEST_F(CIfood, acoesAceitamSo202ERegistramORestoSemSegredos) {
    falso.adicionarDetalhe(detalhe("p1"));
    // The scripted answer serves one call; the next confirmation reaches the fake's normal
    // handling, which accepts it.
    falso.roteirizar("/order/v1.0/orders/p1/confirm", RespostaHttp{200, "OK", "application/json", "{\"ok\":1}"});
    EXPECT_FALSE(cliente->ConfirmarPedido(QStringLiteral("p1")));
    QString texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("Responde: 200"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ConfirmarPedido")));

    EXPECT_TRUE(cliente->ConfirmarPedido(QStringLiteral("p1")));
    EXPECT_TRUE(cliente->Pronto(QStringLiteral("p1")));
    EXPECT_TRUE(cliente->Despachar(QStringLiteral("p1")));
    // The fake tracks the order through confirm, ready and dispatch, so the final state shows that
    // all three calls arrived.
    EXPECT_EQ(falso.estado(QStringLiteral("p1")), QStringLiteral("DISPATCHED"));

    // The fake echoes the bearer token in its refusal.
    falso.expirarTokens();
    // The stored expiry is still an hour away, so the client sees no need to renew and sends the
    // token that the fake has just stopped accepting. The 401 comes back as a plain false.
    EXPECT_FALSE(cliente->Pronto(QStringLiteral("p1")));
    texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("Responde: 401")));
    // The refusal is logged, but the token inside its text is not.
    EXPECT_FALSE(texto.contains(TokenInicial));
}

// The code is sent as a JSON string although it is passed as a number. Quotes in the reason are
// escaped, and an empty reason leaves the field out rather than sending it empty.
TEST_F(CIfood, corpoDoCancelamento) {
    EXPECT_EQ(TCIfood::CorpoCancelamento(503, QStringLiteral("Loja \"fechada\"")),
              QStringLiteral(R"({"reason": "Loja \"fechada\"","cancellationCode": "503"})"));
    EXPECT_EQ(TCIfood::CorpoCancelamento(501, QString()), QStringLiteral(R"({"cancellationCode": "501"})"));
    falso.adicionarDetalhe(detalhe("p1"));
    EXPECT_TRUE(cliente->Cancelar(QStringLiteral("p1"), 501, QString()));
    // value(0) yields a default entry when no request was recorded, so a missing call fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(falso.pedidos("/order/v1.0/orders/p1/requestCancellation").value(0).corpo,
              R"({"cancellationCode": "501"})");
}

// Each bad answer is given to a poll, to an action and to a detail request. None of them may
// throw, report success, store a row or acknowledge an event.
TEST_F(CIfood, falhasDeTransporteNaoTravamNemGravam) {
    // The first answer is held for 2000 ms, four times this limit, so the client has to give up on
    // it by itself.
    DefinirTempoLimiteIntegracaoMs(500);
    falso.adicionarDetalhe(detalhe("p1"));
    const RespostaHttp respostas[] = {
        RespostaHttp{200, "OK", "application/json", "[]", 2000},
        RespostaHttp{500, "Erro", "text/plain", "falha interna"},
        RespostaHttp{200, "OK", "text/html", "<html>manutencao</html>"},
        RespostaHttp{200, "OK", "application/json", R"([{"id":"e1","orderId":"p1"})", 0, false, 10},
        RespostaHttp{200, "OK", "application/json", "", 0, true},
    };
    for (const auto& resp : respostas) {
        falso.roteirizar("/order/v1.0/events:polling", resp);
        cliente->ExecutaPolling();
        falso.roteirizar("/order/v1.0/orders/p1/confirm", resp);
        EXPECT_FALSE(cliente->ConfirmarPedido(QStringLiteral("p1"))) << resp.corpo.toStdString();
        falso.roteirizar("/order/v1.0/orders/p1", resp);
        const QString d = cliente->GetDetalhesdoPedido(QStringLiteral("p1"));
        // The detail call may hand back a body that came with a 200 even when it is no order,
        // hence the HTML and the array. The text of the 500 is not among the accepted results.
        EXPECT_TRUE(d.isEmpty() || d.contains(QStringLiteral("<html>")) || d.startsWith(QLatin1Char('['))) << d.toStdString();
    }
    // Checked once after the loop, so it covers all five answers.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from polling")), 0);
    EXPECT_TRUE(falso.pedidos("/order/v1.0/events/acknowledgment").isEmpty());
}

// A 401 from the token endpoint means that the authorisation is gone: the code and both tokens are
// erased and polling stops until the store is activated again.
TEST_F(CIfood, token401LimpaCredenciaisEParaOPolling) {
    cliente->AtivaPolling();
    ASSERT_TRUE(cliente->PollingAtivo());
    falso.roteirizar("/authentication/v1.0/oauth/token", RespostaHttp{401, "Unauthorized", "application/json", "{}"});
    EXPECT_FALSE(cliente->GetToken());
    const auto r = conn().executar(QStringLiteral(
        "select if_authorizationcode, if_accesstoken, if_refreshtoken from integracao"));
    // Joining the three values checks them at once: the result is empty only if each of them is.
    EXPECT_EQ(r.valor(0, 0).toString() + r.valor(0, 1).toString() + r.valor(0, 2).toString(), QString());
    EXPECT_FALSE(cliente->PollingAtivo());
    EXPECT_FALSE(cliente->DM()->Polling.isActive());
    // Only the polling timer stops; the store status timer keeps running.
    EXPECT_TRUE(cliente->DM()->StatusLoja.isActive());
    EXPECT_FALSE(cliente->VerificaAtivo());
}

// The client renews ahead of time, judged by the stored expiry. With the clock fixed at 20:00, 601
// s left (ten minutes and one second) sends the action straight away, while 540 s (nine minutes)
// renews first.
TEST_F(CIfood, renovaComNoveMinutosENaoComDezEUmSegundo) {
    const QDateTime agora(QDate(2026, 12, 18), QTime(20, 0));
    // Fixes the application's clock, so the seconds left do not shrink while the test runs.
    RelogioFixo relogio(agora);
    falso.adicionarDetalhe(detalhe("p1"));
    conn().executar(QStringLiteral("update integracao set if_expiresin = :e"), {{"e", agora.addSecs(601)}});
    EXPECT_TRUE(cliente->ConfirmarPedido(QStringLiteral("p1")));
    EXPECT_EQ(falso.renovacoes(), 0);

    conn().executar(QStringLiteral("update integracao set if_expiresin = :e"), {{"e", agora.addSecs(540)}});
    falso.definirRespostaToken(21600, true);
    EXPECT_TRUE(cliente->Pronto(QStringLiteral("p1")));
    EXPECT_EQ(falso.renovacoes(), 1);
    const auto tokens = falso.pedidos("/authentication/v1.0/oauth/token");
    // One token request over both actions, which again shows that the first one did not renew.
    ASSERT_EQ(tokens.size(), 1);
    const QUrlQuery form(QString::fromUtf8(tokens[0].corpo));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("grantType")), QStringLiteral("refresh_token"));
    // A refresh also carries the stored authorization code, not just the refresh token.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("authorizationCode")), QStringLiteral("COD-auth"));
    const auto r = conn().executar(QStringLiteral("select if_accesstoken, if_refreshtoken, if_expiresin from integracao"));
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("tok-1"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("ref-1"));
    // The new expiry is the fixed clock plus the lifetime in the answer: 20:00 plus 21600 s is
    // 02:00 on the next day.
    EXPECT_EQ(r.valor(0, 2).toDateTime(), agora.addSecs(21600));
    // The action after a renewal carries the new token.
    EXPECT_EQ(falso.pedidos("/order/v1.0/orders/p1/readyToPickup").value(0).cabecalho("Authorization"), "Bearer tok-1");
}

// Activation takes two requests with the operator in between: the user code answer brings a
// verifier and an address, the operator approves there and types the code shown, and that code is
// exchanged for tokens. The steps below break it at the address, the typed code and the first
// answer.
TEST_F(CIfood, ativacao) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    QList<QUrl> abertos;
    cliente->AbrirEndereco = [&](const QUrl& u) { abertos << u; };
    QString digitado;
    // Stands in for the input box. It reads digitado when it is called, so a later step changes
    // the operator's answer by assigning the variable; true means that the operator confirmed.
    cliente->PedirCodigo = [&](QString& c) {
        c = digitado;
        return true;
    };
    // Queues both answers of one activation. The address is pasted into the JSON as it is, so it
    // must contain nothing that needs escaping. The token body is complete whatever the status, so
    // with a 400 the refusal can come from the status alone.
    auto roteiro = [&](const char* url, int statusToken) {
        falso.roteirizar("/authentication/v1.0/oauth/userCode",
                         RespostaHttp{200, "OK", "application/json",
                                      QByteArray(R"({"userCode":"UC-1","authorizationCodeVerifier":"VER-2",)"
                                                 R"("verificationUrlComplete":")") + url + "\"}"});
        falso.roteirizar("/authentication/v1.0/oauth/token",
                         RespostaHttp{statusToken, "X", "application/json",
                                      R"({"accessToken":"A2","refreshToken":"R2","expiresIn":21600})"});
    };

    digitado = QStringLiteral(" CODIGO-9 ");
    roteiro("https://portal.exemplo/ativar?c=UC-1", 200);
    EXPECT_TRUE(cliente->GetUserCode());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].host(), QStringLiteral("portal.exemplo"));
    auto r = conn().executar(QStringLiteral("select if_usercode, if_authorizationcodeverifier, if_authorizationcode, "
                                            "if_accesstoken from integracao"));
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("UC-1"));
    // The blanks around the typed code are trimmed before it is stored.
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("CODIGO-9"));
    EXPECT_EQ(r.valor(0, 3).toString(), QStringLiteral("A2"));
    const QUrlQuery form(QString::fromUtf8(falso.pedidos("/authentication/v1.0/oauth/token").last().corpo));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("grantType")), QStringLiteral("authorization_code"));
    // The verifier sent is the VER-2 just received, not the VER-1 that SetUp stored.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("authorizationCodeVerifier")), QStringLiteral("VER-2"));

    // Not https: shown as text, never opened; a refused token is no activation.
    roteiro("javascript:alert(1)", 400);
    EXPECT_FALSE(cliente->GetUserCode());
    // Still one: the second address was not opened.
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_TRUE(dialogos.Ultimo().contains(QStringLiteral("javascript:alert(1)")));

    digitado = QStringLiteral("  ");
    roteiro("https://portal.exemplo/x", 200);
    // The queued token answer is a good one, so the blank code alone makes this activation fail.
    EXPECT_FALSE(cliente->GetUserCode());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Código de autorização inválido"));

    // Valid JSON with status 200 but without a user code: there is nothing to show the operator,
    // so the client throws instead of returning false.
    falso.roteirizar("/authentication/v1.0/oauth/userCode", RespostaHttp{200, "OK", "application/json", "{\"x\":1}"});
    try {
        cliente->GetUserCode();
        // Reached only when nothing was thrown. The try block is used because the message has to
        // be checked as well.
        ADD_FAILURE();
    } catch (const ErroIntegracao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao Ativar API"));
    }
}

// Stores first, then their status. A single store ends up selected by itself, while with several
// and none chosen the client picks none and leaves if_merchantid empty.
TEST_F(CIfood, lojasEStatus) {
    falso.definirLojas(Json::array({{{"id", " m1 "}, {"name", "Centro"}, {"corporateName", "Centro LTDA"}}}));
    // Clears the m1 from SetUp, so the selection below has to come from the platform's list. That
    // list gives the id with blanks around it, and they are trimmed.
    conn().executar(QStringLiteral("update integracao set if_merchantid = ''"));
    cliente->AtualizaLojas();
    EXPECT_EQ(cliente->LojasSelecionadas(), QStringList{QStringLiteral("m1")});

    // The third entry has an empty id and is dropped, which is why two stores are counted below.
    falso.definirLojas(Json::array({{{"id", "m1"}, {"name", "Centro"}}, {{"id", "m2"}, {"name", "Bairro"}}, {{"id", ""}}}));
    conn().executar(QStringLiteral("update ifood_loja set selecionada = false"));
    cliente->GetMerchantId();
    EXPECT_EQ(cliente->TotalLojasDisponiveis(), 2);
    EXPECT_EQ(cliente->TotalLojasSelecionadas(), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from integracao where if_merchantid = ''")), 1);

    conn().executar(QStringLiteral("update ifood_loja set selecionada = true"));
    cliente->GetMerchantId();
    const auto r = conn().executar(QStringLiteral("select if_merchantid, if_nomeloja from integracao"));
    // With both selected, m2 becomes the main store although the platform lists m1 first: its
    // name, Bairro, sorts before Centro. The merchants header below follows the same order.
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("m2"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("Bairro"));
    // Both blanks and letter case are ignored when an id is looked up.
    EXPECT_TRUE(cliente->LojaSelecionada(QStringLiteral(" M1 ")));
    EXPECT_EQ(cliente->MerchantsHeader(), QStringLiteral("m2,m1"));

    falso.definirStatusLoja(Json::array({{{"state", "CLOSED"}, {"message", {{"title", "Fechada"}}}}}));
    EXPECT_FALSE(cliente->GetStatusLoja());
    EXPECT_TRUE(conn().executar(QStringLiteral("select statusloja from integracao")).valor(0, 0).toString().contains(
        QStringLiteral("Fechada")));
    falso.definirStatusLoja(Json::array({{{"state", "OK"}}}));
    EXPECT_TRUE(cliente->GetStatusLoja());
    // An object where an array is expected counts as not open, even though its state is OK, and it
    // must not replace the array text kept in statusloja.
    falso.definirStatusLoja(Json::object({{"state", "OK"}}));
    EXPECT_FALSE(cliente->GetStatusLoja());
    EXPECT_TRUE(conn().executar(QStringLiteral("select statusloja from integracao")).valor(0, 0).toString().startsWith(
        QLatin1Char('[')));

    // An empty body is an error, not an empty list of stores: treating it as a list would look as
    // if the account had none.
    falso.roteirizar("/merchant/v1.0/merchants", RespostaHttp{200, "OK", "application/json", ""});
    EXPECT_THROW(cliente->AtualizaLojas(), ErroIntegracao);
}

TEST_F(CIfood, oTimerDoPollingFalaComAPlataformaForaDaTelaEATelaAplicaORetorno) {
    // The platform holds the polling answer: the GUI thread's loop goes on
    // meanwhile; the events land and the timer is armed again after it.
    falso.adicionarDetalhe(detalhe("p1"));
    std::atomic<int> polls{0};
    falso.definirExtra([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        // Only polls are counted, because the path is tested first. The first one gets the slow
        // answer; later polls and all other paths return nullopt and fall through to the fake's
        // normal handling.
        if (!p.caminho.startsWith("/order/v1.0/events:polling") || polls++ > 0)
            return std::nullopt;
        RespostaHttp r{200, "OK", "application/json",
                       R"([{"id": "ev-lento", "code": "PLA", "fullCode": "PLACED", "orderId": "p1", "merchantId": "m1"}])",
                       1500, false, -1, {}};
        return r;
    });
    cliente->AtivaPolling();
    // A 10 ms interval makes the first pass start at once instead of after the timer's usual wait.
    cliente->DM()->Polling.setInterval(10);
    cliente->DM()->Polling.start();
    QElapsedTimer t;
    t.start();
    int voltas = 0;
    qint64 maiorVolta = 0;
    // Turns the event loop by hand until the order lands, measuring the longest turn. The 15 s
    // limit ends the loop if it never does, and the assertion after it then reports the failure.
    while (contar(QStringLiteral("select count(*) from polling where pedido like '%p1%'")) == 0 && t.elapsed() < 15000) {
        QElapsedTimer v;
        v.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        maiorVolta = std::max(maiorVolta, v.elapsed());
        ++voltas;
    }
    ASSERT_EQ(contar(QStringLiteral("select count(*) from polling where pedido like '%p1%'")), 1);
    // a pass on the GUI thread would have held one turn for the whole answer
    EXPECT_LT(maiorVolta, 1000);
    // At up to 10 ms a turn, the 1500 ms wait leaves room for some 150 turns; asking for more than
    // 20 leaves a margin for a slow machine.
    EXPECT_GT(voltas, 20);
    // the result is applied on the GUI thread: the timer runs again
    cliente->AguardarSegundoPlano();
    QElapsedTimer rearmar;
    rearmar.start();
    // Waiting for the worker is not enough: its result is applied by the event loop, so the loop
    // has to turn before the timer can be active again.
    while (!cliente->DM()->Polling.isActive() && rearmar.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(cliente->DM()->Polling.isActive());
    EXPECT_EQ(falso.pedidos("/order/v1.0/events/acknowledgment").size(), 1);

    // the platform refuses the tokens on the worker: the GUI stops the polling
    falso.definirExtra({});
    // An expiry of now puts the token inside the renewal window, so the next poll goes to the
    // token endpoint first and meets the 401.
    conn().executar(QStringLiteral("update integracao set if_expiresin = now()"));
    falso.roteirizar("/authentication/v1.0/oauth/token", RespostaHttp{401, "Unauthorized", "application/json", "{}"});
    QElapsedTimer espera;
    espera.start();
    while (cliente->PollingAtivo() && espera.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(cliente->PollingAtivo());
    cliente->AguardarSegundoPlano();
    // Once the worker is done, whatever it still had queued is delivered before the check, so a
    // late result that armed the timer again would be caught.
    QCoreApplication::processEvents();
    EXPECT_FALSE(cliente->DM()->Polling.isActive());
    cliente->DesativaPolling();
}

// The first-generation codes and tokens are sealed with the installation's
// key in the database and go open only to the platform. A workstation
// without the key does not poll, and its log says why.
TEST_F(CIfood, codigosETokensSeladosVaoAbertosSoParaAPlataformaESemAChaveNaoHaPolling) {
    // SetUp stored the four values in the clear; from here on they are expected to be sealed.
    EstacaoComSegredos estacao(conn(), true);
    // Checks that each of the four columns carries the seal prefix and returns them joined, so a
    // caller can search all of them for a value that must not show.
    const auto selados = [&] {
        const auto r = conn().executar(QStringLiteral(
            "select if_authorizationcode, if_authorizationcodeverifier, if_accesstoken, if_refreshtoken from integracao"));
        QString todos;
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(r.valor(0, i).toString().startsWith(QLatin1String("cofre2:"))) << i;
            todos += r.valor(0, i).toString();
        }
        return todos;
    };
    const QString antes = selados();
    for (const QString& claro : {QStringLiteral("COD-auth"), QStringLiteral("VER-1"), TokenInicial, RefreshInicial})
        EXPECT_FALSE(antes.contains(claro)) << claro.toStdString();
    EXPECT_TRUE(cliente->VerificaAtivo());

    const QDateTime agora(QDate(2026, 12, 18), QTime(20, 0));
    RelogioFixo relogio(agora);
    falso.adicionarDetalhe(detalhe("p1"));
    // With 540 s left the next action has to renew, which makes the client open the sealed refresh
    // token, verifier and client secret for a real request.
    conn().executar(QStringLiteral("update integracao set if_expiresin = :e"), {{"e", agora.addSecs(540)}});
    falso.definirRespostaToken(21600, true);
    EXPECT_TRUE(cliente->ConfirmarPedido(QStringLiteral("p1")));
    const QUrlQuery form(QString::fromUtf8(falso.pedidos("/authentication/v1.0/oauth/token").value(0).corpo));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("refreshToken")), RefreshInicial);
    EXPECT_EQ(form.queryItemValue(QStringLiteral("authorizationCodeVerifier")), QStringLiteral("VER-1"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("clientSecret")), SegredoCliente);
    EXPECT_EQ(falso.pedidos("/order/v1.0/orders/p1/confirm").value(0).cabecalho("Authorization"), "Bearer tok-1");
    // The renewed tokens are stored sealed as well.
    EXPECT_FALSE(selados().contains(QLatin1String("tok-1")));

    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    // The same rows made the client active a moment ago; only the key is gone, so values that
    // cannot be opened count as no activation.
    EXPECT_FALSE(cliente->VerificaAtivo());
    EXPECT_TRUE(log().contains(QStringLiteral("Este terminal não tem a chave dos segredos")));
}
