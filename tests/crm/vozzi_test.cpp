/*
 * Runs the client, TVozzi, against VozziFalso and checks both ends: the requests the fake received
 * and the TRetornoVozzi the caller gets back. A typical test sets up the fake, often with a hook
 * that answers chosen paths and leaves the rest to the fake's own routes, then makes its calls and
 * reads pedidos(). Network options are set outside the client, so they must be in place before a
 * call. Requests pile up in each fake, so the expected counts and positions depend on the order of
 * the calls.
 */
#include "crm/vozzi.h"
#include "vozzi_falso.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;
using Json = nlohmann::json;

namespace {

// The options go through a free function and not through the client, so TearDown puts default ones
// back; otherwise the test CA and the short limits would stay for whatever runs next.
class VozziCliente : public ::testing::Test {
protected:
    void SetUp() override { DefinirOpcoesRedeVozzi({cadeiaTeste().ca, 2000, 1500}); }
    void TearDown() override { DefinirOpcoesRedeVozzi({}); }

    // The token equals the fake's default one. If the two drift apart, requests that reach the
    // fake's own routes get a 401.
    TConfigVozzi config(const QString& url) {
        TConfigVozzi c;
        c.Url = url;
        c.Token = QStringLiteral("token-teste");
        c.Empresa = QStringLiteral("12");
        return c;
    }
    // The texts are longer than the 20 characters a button may carry: "Botão número 1 bem
    // comprido" has 27. Ids run from "b1", so the button at index 2 is "b3".
    static TMensagemVozzi mensagem(int botoes = 0) {
        TMensagemVozzi m{QStringLiteral("5511987654321"), QStringLiteral("Olá"), {}};
        for (int i = 1; i <= botoes; ++i)
            m.Botoes.push_back(TBotaoVozzi::Novo(QStringLiteral("b%1").arg(i),
                                                 QStringLiteral("Botão número %1 bem comprido").arg(i)));
        return m;
    }
    static RespostaHttp resposta(int status, const QByteArray& corpo, int atraso = 0) {
        RespostaHttp r;
        r.status = status;
        r.tipo = "application/json";
        r.corpo = corpo;
        r.atrasoMs = atraso;
        return r;
    }
};

} // namespace

TEST_F(VozziCliente, EnvioComCorpoNaOrdemEBearer) {
    VozziFalso v;
    // The extra slash checks how the address is joined: the path must still be
    // "/api/messages/send", with no double slash.
    TConfigVozzi c = config(v.base() + "/");
    TRetornoVozzi r = TVozzi(c).Enviar(mensagem(5));
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString() << r.Detalhe.toStdString();
    const auto pedidos = v.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].caminho, "/api/messages/send");
    EXPECT_EQ(pedidos[0].cabecalho("Authorization"), "Bearer token-teste");
    EXPECT_EQ(pedidos[0].cabecalho("Accept"), "application/json");
    EXPECT_EQ(pedidos[0].cabecalho("Content-Type"), "application/json");
    // keys in this order; userId left out at 0; companyId a number; 3 buttons of 20 characters
    const Json j = Json::parse(pedidos[0].corpo.toStdString());
    // the parsed object sorts its keys: the order is read from the raw text
    const QByteArray bruto = pedidos[0].corpo;
    const char* ordem[] = {"\"number\"",    "\"body\"",       "\"companyId\"", "\"sendSignature\"",
                           "\"closeTicket\"", "\"noRegister\"", "\"msdelay\"",  "\"openTicket\"",
                           "\"statusTicket\"", "\"forceSend\"", "\"interactive\""};
    // Starting at -1 lets the first key sit at any position. A key that is missing gives -1 too,
    // which is never greater than the previous position, so the loop catches absence as well as
    // wrong order.
    qsizetype anterior = -1;
    for (const char* k : ordem) {
        const qsizetype pos = bruto.indexOf(k);
        ASSERT_GT(pos, anterior) << k << " fora de ordem em " << bruto.toStdString();
        anterior = pos;
    }
    EXPECT_FALSE(j.contains("userId"));
    EXPECT_TRUE(j["companyId"].is_number());
    EXPECT_EQ(j["companyId"].get<int>(), 12);
    EXPECT_EQ(j["openTicket"], "enabled");
    EXPECT_EQ(j["statusTicket"], "pending");
    EXPECT_EQ(j["forceSend"], true);
    EXPECT_EQ(j["sendSignature"], false);
    // Five buttons went in and three come out. The third keeps its id, and its 27 characters are
    // cut to "Botão número 3 bem c", exactly 20 characters and not bytes, since the accented
    // letters take two bytes each in UTF-8.
    ASSERT_EQ(j["interactive"]["buttons"].size(), 3u);
    EXPECT_EQ(j["interactive"]["type"], "buttons");
    EXPECT_EQ(QString::fromStdString(j["interactive"]["buttons"][2]["text"].get<std::string>()),
              QStringLiteral("Botão número 3 bem c"));
    EXPECT_EQ(j["interactive"]["buttons"][2]["id"], "b3");

    // attendant and a company that is not a number
    c.Atendente = 7;
    // Trimmed to "A1" and sent as a string, where "12" above became a JSON number.
    c.Empresa = QStringLiteral(" A1 ");
    c.Assinar = true;
    ASSERT_TRUE(TVozzi(c).Enviar(mensagem()).Ok);
    const Json j2 = Json::parse(v.pedidos().last().corpo.toStdString());
    EXPECT_EQ(j2["userId"], 7);
    EXPECT_EQ(j2["companyId"], "A1");
    EXPECT_EQ(j2["sendSignature"], true);
    EXPECT_FALSE(j2.contains("interactive"));
    // Here a missing "userId" would give -1 and pass, so this check relies on the one above that
    // requires its value to be 7.
    EXPECT_LT(v.pedidos().last().corpo.indexOf("\"userId\""), v.pedidos().last().corpo.indexOf("\"companyId\""));
}

TEST_F(VozziCliente, TokenSemBearerNaSegundaTentativaERecusaDepoisDasDuas) {
    VozziFalso v;
    // The fake now compares the header with the bare token, so the "Bearer" form gets a 401 and
    // the client's second attempt, without the prefix, gets the 200.
    v.definirToken("token-teste", true);
    std::vector<TAtendenteVozzi> atendentes;
    TRetornoVozzi r = TVozzi(config(v.base())).TestarConexao(atendentes);
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(v.pedidos().size(), 2);
    EXPECT_EQ(v.pedidos()[0].cabecalho("Authorization"), "Bearer token-teste");
    EXPECT_EQ(v.pedidos()[1].cabecalho("Authorization"), "token-teste");
    ASSERT_EQ(atendentes.size(), 2u);
    // The fake lists "Bruna" before "ana", and a case-sensitive sort would keep that order, so
    // "ana" in front proves both the sorting and the ignored case.
    EXPECT_EQ(atendentes[0].Nome, QStringLiteral("ana")); // sorted ignoring case
    EXPECT_EQ(atendentes[1].Id, 3);

    // a token the service refuses both ways; its echo never reaches the texts
    v.definirEspecial([](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        RespostaHttp x;
        x.status = 401;
        x.tipo = "application/json";
        x.corpo = "{\"message\": \"invalid token " + p.cabecalho("Authorization") + "\"}";
        return x;
    });
    r = TVozzi(config(v.base())).Enviar(mensagem());
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.TokenRecusado());
    EXPECT_FALSE(r.SemResposta());
    EXPECT_EQ(r.Mensagem, QStringLiteral("O Vozzi recusou o token."));
    // Corpo is checked along with the two texts because it carries the service's answer, the place
    // where the echo arrives.
    for (const QString& t : {r.Mensagem, r.Detalhe, r.Corpo})
        EXPECT_FALSE(t.contains(QStringLiteral("token-teste"))) << t.toStdString();
    EXPECT_TRUE(r.Detalhe.startsWith(QStringLiteral("HTTP 401 em ") + v.base() + "/api/messages/send: "));
}

TEST_F(VozziCliente, TicketExistenteReusadoOuProcuradoSemPais) {
    VozziFalso v;
    // "ticket já existe" with ticketId 77: the text goes into that ticket
    v.definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho == "/api/messages/send")
            return resposta(400, R"({"error": "ERR_X", "message": "Ticket JÁ EXISTE", "ticketId": 77})");
        if (p.caminho == "/api/messages/77")
            return resposta(200, "{}");
        return std::nullopt;
    });
    TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem(1));
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    ASSERT_EQ(v.pedidos().size(), 2);
    const Json j = Json::parse(v.pedidos()[1].corpo.toStdString());
    EXPECT_EQ(j["body"], "Olá");
    EXPECT_EQ(j["interactive"]["buttons"].size(), 1u);
    // The ticket already identifies the contact, so the second body has the text and the buttons
    // but no number.
    EXPECT_FALSE(j.contains("number"));

    // no id in the answer: the ticket is searched, then again without "55",
    // and matched by the phone key (listed without the ninth digit)
    VozziFalso w;
    // Trace for 5511987654321: the send fails with 409, the first search is empty, and the second,
    // for 11987654321, lists two tickets. Ticket 90 has area code 21 and must be passed over; 91
    // has 1187654321, the same phone without "55" and without the extra 9. The search paths are
    // matched by prefix because more parameters follow the number.
    w.definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho == "/api/messages/send")
            return resposta(409, R"({"message": "Este contato está em outro atendimento"})");
        if (p.caminho.startsWith("/api/tickets?searchParam=5511987654321"))
            return resposta(200, R"({"tickets": []})");
        if (p.caminho.startsWith("/api/tickets?searchParam=11987654321"))
            return resposta(200, R"({"tickets": [{"id": 90, "contact": {"number": "5521987654321"}},
                                                 {"id": 91, "contact": {"number": "1187654321"}}]})");
        if (p.caminho == "/api/messages/91")
            return resposta(200, "{}");
        return std::nullopt;
    });
    r = TVozzi(config(w.base())).Enviar(mensagem());
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    const auto pw = w.pedidos();
    // One send, two searches and one message. The path of the last is checked too, because a
    // message sent to ticket 90 would fall to the fake's own route and also succeed.
    ASSERT_EQ(pw.size(), 4);
    EXPECT_TRUE(pw[1].caminho.contains("showAll=true&pageNumber=1&companyId=12"));
    EXPECT_EQ(pw[3].caminho, "/api/messages/91");

    // nothing found: the failed send with the operator's explanation
    VozziFalso z;
    z.definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho == "/api/messages/send")
            return resposta(400, R"({"message": "ticket ja existe"})");
        return resposta(200, R"({"tickets": []})");
    });
    r = TVozzi(config(z.base())).Enviar(mensagem());
    EXPECT_FALSE(r.Ok);
    // The searches were answered with 200, so the 400 shows that the result describes the original
    // send and not the last request.
    EXPECT_EQ(r.Status, 400);
    EXPECT_TRUE(r.Mensagem.startsWith(QStringLiteral("Este contato já está em atendimento no Vozzi, e o Vozzi não")));
}

TEST_F(VozziCliente, TicketDaRespostaViajaComoUmSoSegmentoDoCaminho) {
    // An id with "/", "?", "%" and "#" must not reach another path or add a query.
    VozziFalso v;
    // The id is a string here, where the earlier test had a number. Its slashes are encoded, so
    // the ".." between them stays plain text inside one segment and cannot climb to a parent path.
    v.definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho == "/api/messages/send")
            return resposta(400, R"({"message": "Ticket JÁ EXISTE", "ticketId": "7/../x?y=1%z#w"})");
        return resposta(200, "{}");
    });
    TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem());
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    ASSERT_EQ(v.pedidos().size(), 2);
    EXPECT_EQ(v.pedidos()[1].caminho, "/api/messages/7%2F..%2Fx%3Fy%3D1%25z%23w");

    // The panel address gets the same treatment, here with a default configuration.
    TConfigVozzi c;
    EXPECT_EQ(c.UrlPainel(QStringLiteral("5/../../admin?x")),
              QStringLiteral("https://app.vozzi.com.br/tickets/5%2F..%2F..%2Fadmin%3Fx"));
}

TEST_F(VozziCliente, RespostasDoClienteFiltradasEOrdenadas) {
    VozziFalso v;
    const QString numero = QStringLiteral("5511987654321");
    // One hour ago, so the offsets below place replies on either side of the start. The first
    // responder() call also opens the ticket that the fake's own search then finds, as the hook
    // leaves "/api/tickets" alone.
    const QDateTime desde = QDateTime::currentDateTime().addSecs(-3600);
    v.responder(numero, QStringLiteral("segunda"), desde.addSecs(600));
    v.responder(numero, QStringLiteral("primeira"), desde.addSecs(-60)); // 1 min before: kept
    v.responder(numero, QStringLiteral("antiga"), desde.addSecs(-180));  // 3 min before: skipped
    v.responder(numero, QStringLiteral("nossa"), desde.addSecs(700), true);
    v.responder(numero, QStringLiteral(""), desde.addSecs(800));
    v.definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        // the first messages path is not known here: the chats path answers
        if (p.caminho.startsWith("/api/messages/"))
            return resposta(404, R"({"error": "ERR_NO_ROUTE"})");
        if (p.caminho.startsWith("/api/chats/")) {
            // The entries vary in shape: the text under "text", "body" or "message", the date
            // under "createdAt" or "created_at", the sender flag as the string "1", and the list
            // under "data". "segunda" carries a UTC time and "primeira" a local time without
            // offset, so both forms must be read. "sem data" is dropped because "ontem" is not a
            // date, and "nossa" because the company sent it.
            Json l = Json::array();
            l.push_back({{"text", "sem data"}, {"createdAt", "ontem"}});
            l.push_back({{"body", "segunda"}, {"created_at", desde.addSecs(600).toUTC().toString(Qt::ISODate).toStdString()}});
            l.push_back({{"message", "primeira"}, {"createdAt", desde.addSecs(-60).toString(Qt::ISODate).toStdString()}});
            l.push_back({{"body", "antiga"}, {"createdAt", desde.addSecs(-180).toString(Qt::ISODate).toStdString()}});
            l.push_back({{"body", "nossa"}, {"from_me", "1"}, {"createdAt", desde.toString(Qt::ISODate).toStdString()}});
            return resposta(200, QByteArray::fromStdString(Json{{"data", l}}.dump()));
        }
        return std::nullopt;
    });
    std::vector<TRespostaVozzi> respostas;
    TRetornoVozzi r = TVozzi(config(v.base())).LerRespostas(numero, desde, respostas);
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Ticket, v.ticketDe(numero));
    // Two of the five entries remain, and the older one comes first although the answer listed
    // "segunda" before it.
    ASSERT_EQ(respostas.size(), 2u);
    EXPECT_EQ(respostas[0].Texto, QStringLiteral("primeira"));
    EXPECT_EQ(respostas[1].Texto, QStringLiteral("segunda"));
    // Compared in whole seconds, since Qt::ISODate writes no milliseconds while desde has them.
    EXPECT_EQ(respostas[1].RecebidaEm.toSecsSinceEpoch(), desde.addSecs(600).toSecsSinceEpoch());
    EXPECT_TRUE(v.pedidos().last().caminho.endsWith("/messages?pageNumber=1"));

    // another failure of the messages path does not fall back to chats
    v.definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho.startsWith("/api/messages/"))
            return resposta(500, "oops");
        return std::nullopt;
    });
    const int antes = int(v.pedidos().size());
    r = TVozzi(config(v.base())).LerRespostas(numero, desde, respostas);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Ticket, v.ticketDe(numero));
    // The ticket search and the failed messages request make two; a third would mean that chats
    // was tried after a 500, where only the 404 above led there.
    EXPECT_EQ(v.pedidos().size(), antes + 2);
    // The vector still held the two replies of the previous call, so a failed read has to clear
    // it.
    EXPECT_TRUE(respostas.empty());

    // no ticket for the number: Ok without replies
    r = TVozzi(config(v.base())).LerRespostas(QStringLiteral("5511900000000"), desde, respostas);
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Ticket.isEmpty());
}

TEST_F(VozziCliente, FalhasDoServicoViramMensagens) {
    struct Caso {
        int status;
        QByteArray corpo;
        QString mensagem;
        bool semWhatsApp;
    };
    // The cases cover the ways a message is chosen: by status when the body is HTML, broken JSON,
    // empty or plain text, and by a known code or phrase when the JSON has one. In the "Company
    // not found" case "msg" is empty, so the text has to come from "detail".
    const std::vector<Caso> casos = {
        {500, "<html><body>Bad gateway</body></html>",
         QStringLiteral("O Vozzi está com problema (código 500). Tente de novo em alguns minutos."), false},
        {502, "{nao e json", QStringLiteral("O Vozzi está com problema (código 502). Tente de novo em alguns minutos."), false},
        {404, "", QStringLiteral("O Vozzi não reconheceu o endereço. Confira o endereço da API."), false},
        {422, R"({"error": "ERR_WAPP_CHECK_CONTACT"})", QStringLiteral("Este número não tem WhatsApp."), true},
        {400, R"({"msg": "", "detail": "Company not found"})", QStringLiteral("A empresa informada não existe no Vozzi."), false},
        {400, R"({"message": "ERR_WAPP_NOT_INITIALIZED"})",
         QStringLiteral("O WhatsApp do Vozzi está desconectado: leia o QR Code no Vozzi."), false},
        {418, "teapot", QStringLiteral("O Vozzi não aceitou o pedido (código 418)."), false},
        {400, QByteArray(300000, 'x'), QStringLiteral("O Vozzi não aceitou o pedido (código 400)."), false},
    };
    for (const Caso& c : casos) {
        // A new fake for each case keeps its hook, which refers to the loop variable, from
        // outliving that case.
        VozziFalso v;
        v.definirEspecial([&](const PedidoHttp&) -> std::optional<RespostaHttp> { return resposta(c.status, c.corpo); });
        const TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem());
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_EQ(r.Mensagem, c.mensagem) << c.corpo.left(60).toStdString();
        EXPECT_EQ(r.NumeroSemWhatsApp(), c.semWhatsApp);
        EXPECT_FALSE(r.SemResposta());
        // Matters most for the last case, where the body has 300000 characters and must not be
        // copied whole into the detail.
        EXPECT_LE(r.Detalhe.size(), 600);
    }
    // Lower or upper case makes no difference, and a text without a known phrase gives an empty
    // string instead of being passed through.
    EXPECT_EQ(TraduzirErroVozzi(QStringLiteral("JWT EXPIRED")),
              QStringLiteral("O token do Vozzi venceu: gere um novo token no Vozzi."));
    EXPECT_EQ(TraduzirErroVozzi(QStringLiteral("nada")), QString());
}

TEST_F(VozziCliente, SemRespostaInterrompidoEEnderecoSemHttps) {
    // a slow answer: the request left, so it counts as interrupted
    {
        VozziFalso v;
        // The 4000 ms delay is longer than either limit set in SetUp, so the client gives up
        // before the answer comes.
        v.definirEspecial([&](const PedidoHttp&) -> std::optional<RespostaHttp> { return resposta(200, "{}", 4000); });
        const TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem());
        EXPECT_TRUE(r.SemResposta());
        EXPECT_TRUE(r.Interrompido);
        EXPECT_EQ(r.Mensagem, QStringLiteral("Sem conexão com o Vozzi. Confira a internet e o endereço da API."));
        EXPECT_TRUE(r.Detalhe.startsWith(QStringLiteral("TempoEsgotado: ")));
        v.parar();
    }
    // the connection dropped after the request was read
    {
        VozziFalso v;
        v.definirEspecial([&](const PedidoHttp&) -> std::optional<RespostaHttp> {
            RespostaHttp x;
            x.fecharSemResposta = true;
            return x;
        });
        const TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem());
        EXPECT_TRUE(r.SemResposta());
        // Interrompido separates this from the next two blocks: the service had read the request
        // and may have acted on it, so a failure here does not prove that nothing was sent.
        EXPECT_TRUE(r.Interrompido);
    }
    // nothing listening: the request never left
    {
        const TRetornoVozzi r =
            TVozzi(config(QStringLiteral("https://127.0.0.1:%1").arg(portaLivreSemServidor()))).Enviar(mensagem());
        EXPECT_TRUE(r.SemResposta());
        EXPECT_FALSE(r.Interrompido);
    }
    // a server the test CA does not vouch for: the handshake fails, nothing left
    {
        VozziFalso v;
        // Has to be set before the call, and is put back at the end of the block because the
        // blocks after it expect the fixture's CA. The checks between are EXPECT, which do not
        // leave the test when they fail, so that line is reached.
        DefinirOpcoesRedeVozzi({cadeiaTeste().caEstranha, 2000, 1500});
        const TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem());
        EXPECT_TRUE(r.SemResposta());
        EXPECT_FALSE(r.Interrompido);
        EXPECT_TRUE(v.envios().isEmpty());
        DefinirOpcoesRedeVozzi({cadeiaTeste().ca, 2000, 1500});
    }
    // http:// never carries the token
    {
        // The fake runs without TLS, so it could answer a plain request. The empty list at the end
        // therefore shows that the client refused the address by itself, before connecting.
        VozziFalso v(false);
        const TRetornoVozzi r = TVozzi(config(v.base())).Enviar(mensagem());
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Status, 0);
        EXPECT_FALSE(r.Interrompido);
        EXPECT_EQ(r.Mensagem, QStringLiteral("O endereço da API começa com https://."));
        EXPECT_TRUE(v.pedidos().isEmpty());
    }
    // incomplete settings: no request at all
    {
        VozziFalso v;
        TConfigVozzi c = config(v.base());
        // Spaces only count as not filled in.
        c.Empresa = QStringLiteral("  ");
        std::vector<TRespostaVozzi> respostas;
        // Both calls finish before the loop body starts, as the list is built first. Sending and
        // reading must fail with the same message.
        for (const TRetornoVozzi& r : {TVozzi(c).Enviar(mensagem()),
                                       TVozzi(c).LerRespostas(QStringLiteral("5511987654321"), QDateTime::currentDateTime(), respostas)}) {
            EXPECT_FALSE(r.Ok);
            EXPECT_EQ(r.Status, 0);
            EXPECT_EQ(r.Mensagem, QStringLiteral("Preencha o endereço, o token e a empresa do Vozzi."));
        }
        EXPECT_TRUE(v.pedidos().isEmpty());
    }
}

// Uses plain TEST, as nothing here touches the network. The default window runs from 10:00,
// included, to 20:00, excluded: 19:59:59 is inside and 20:00 is not.
TEST(ConfigVozzi, HorarioEPainel) {
    TConfigVozzi c;
    const QDate quarta(2026, 6, 17), domingo(2026, 6, 14);
    EXPECT_TRUE(c.DentroDoHorario(QDateTime(quarta, QTime(10, 0))));
    EXPECT_FALSE(c.DentroDoHorario(QDateTime(quarta, QTime(20, 0))));
    EXPECT_TRUE(c.DentroDoHorario(QDateTime(quarta, QTime(19, 59, 59))));
    EXPECT_FALSE(c.DentroDoHorario(QDateTime(quarta, QTime(9, 59, 59))));
    EXPECT_TRUE(c.DentroDoHorario(QDateTime(domingo, QTime(12, 0))));
    c.EnviarDomingo = false;
    EXPECT_FALSE(c.DentroDoHorario(QDateTime(domingo, QTime(12, 0))));
    // Equal hours make an empty window, not a whole day: 10:00 was accepted above and is refused
    // now.
    c.HoraFim = c.HoraInicio;
    EXPECT_FALSE(c.DentroDoHorario(QDateTime(quarta, QTime(10, 0))));

    // Spaces, capitals and trailing slashes are cleaned up, and the panel's host starts with "app"
    // where the API's starts with "api". A null ticket gives the list address without a final
    // slash.
    c.Url = QStringLiteral(" https://API.vozzi.com.br// ");
    EXPECT_EQ(c.UrlPainel(QString()), QStringLiteral("https://app.vozzi.com.br/tickets"));
    EXPECT_EQ(c.UrlPainel(QStringLiteral(" 77 ")), QStringLiteral("https://app.vozzi.com.br/tickets/77"));
    c.Url.clear();
    // Base() falls back to the default address when Url is empty, but that does not make the
    // configuration complete: no token or company was set in this test either.
    EXPECT_EQ(c.Base(), TConfigVozzi::EnderecoPadrao);
    EXPECT_FALSE(c.Completa());
}
