// The Zapeta order adapter against the fake integration API: pending and
// changed orders, the acknowledgement, the actions and the cancellation
// reasons, and Zapeta's order JSON read into the neutral order.

#include "integracao/adapters.h"
#include "integracao/falsos/zapeta_falso.h"
#include "integracao/json_integracao.h"
#include "integracao/zapeta_pedidos.h"
#include "suporte_integracao.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// The fake server and the store are given the same token, so the calls are authorised unless a
// test changes the store.
const QString Token = QStringLiteral("zap-tok-91b2");

class Zapeta : public ::testing::Test {
protected:
    void SetUp() override {
        DefinirCaBundleIntegracao(cadeiaTeste().ca);
        DefinirTempoLimiteIntegracaoMs(4000);
        loja.Plataforma = QStringLiteral("ZAPETA");
        // The extra slashes are deliberate: the paths expected below have single slashes, so the
        // adapter must normalise the address.
        loja.UrlBase = falso.urlBase() + QStringLiteral("//");
        loja.AccessToken = Token;
    }
    void TearDown() override {
        // The time limit is global to the process and one test lowers it to 300 ms, so it is put
        // back for the tests that follow.
        DefinirTempoLimiteIntegracaoMs(15000);
        DefinirCaBundleIntegracao(QString());
    }
    // The adapter holds the address of the fixture's store, not a copy. A test can change the
    // store after creating the adapter, and the next call sees it.
    TIntegracaoV2ZapetaPedidosAdapter adapter() { return TIntegracaoV2ZapetaPedidosAdapter(&loja); }
    // The type is declared as JSON even for HTML or empty bodies, so the bad-answer tests exercise
    // the reading of the body and not of the header.
    static RespostaHttp resposta(int status, const QByteArray& corpo) {
        return RespostaHttp{status, "X", "application/json", corpo};
    }
    // Both the id and the visible number come from the argument: "p1" gives pedido_id "p1" and
    // codigo_pedido "Np1".
    static Json pedido(const std::string& id) {
        return {{"pedido_id", id}, {"codigo_pedido", "N" + id}, {"status", "novo"},
                {"cliente", {{"nome", "Rita"}, {"telefone", "1133334444"}}},
                {"valores", {{"total", 30.5}}}, {"pagamento", {{"forma", "Dinheiro"}}}};
    }
    // Returns the message of the integration error, or "(nada)" when nothing was thrown, so a
    // missing exception shows up in the failed comparison. An exception of another type escapes
    // and fails the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroIntegracao& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada)");
    }

    // GoogleTest builds a new fixture for each test, so the list of recorded requests starts empty
    // and first() is the test's own first call.
    ZapetaFalso falso{Token};
    TIntegracaoDeliveryLoja loja;
};

} // namespace

TEST_F(Zapeta, pendentesEConfirmacaoDeRecebimento) {
    falso.adicionarPendente(pedido("p1"));
    falso.adicionarPendente(pedido("p1")); // the same order twice stays one
    falso.adicionarPendente(pedido("p2"));
    auto a = adapter();
    auto lista = a.ConsultarPedidos();
    ASSERT_EQ(lista.size(), 2u);
    // The adapter asks for pending orders in pages of 50. The token travels in the Authorization
    // header and not in the address.
    EXPECT_EQ(falso.pedidos().first().caminho, "/api/integracoes/v1/pedidos?limit=50&pendentes=1");
    EXPECT_EQ(falso.pedidos().first().cabecalho("Authorization"), ("Bearer " + Token).toUtf8());
    EXPECT_EQ(lista[0]->IdExterno, "p1");
    EXPECT_EQ(lista[0]->NumeroPedido, "Np1");
    EXPECT_EQ(lista[0]->StatusExterno, "novo");
    EXPECT_EQ(lista[0]->Cliente, "Rita");
    EXPECT_EQ(lista[0]->Pagamento, "Dinheiro");
    EXPECT_DOUBLE_EQ(lista[0]->ValorTotal, 30.5);
    // A pending order comes without a separate event, so the same JSON serves as both event and
    // order.
    EXPECT_EQ(lista[0]->JsonEvento, lista[0]->JsonPedido);

    // Listed again until acknowledged.
    EXPECT_EQ(a.ConsultarPedidos().size(), 2u);
    // Reading the list does not take an order off it; the acknowledgement does. After p1 is
    // acknowledged the next reading holds p2 alone.
    const auto ack = a.ConfirmarRecebimento(lista[0].get());
    EXPECT_TRUE(ack.Sucesso);
    EXPECT_EQ(ack.Mensagem, "ACK Zapeta enviado.");
    EXPECT_EQ(falso.pedidos().last().corpo, R"({"mensagem":"Pedido recebido pelo Vianor Integracao V2."})");
    EXPECT_EQ(a.ConsultarPedidos().size(), 1u);

    // A null order and one without an id are answered with a failed result, each with its own
    // message, and no exception is thrown.
    EXPECT_EQ(a.ConfirmarRecebimento(nullptr).Mensagem, "Pedido Zapeta nao informado para envio de ACK.");
    TPedidoPollingDelivery semId;
    EXPECT_EQ(a.ConfirmarRecebimento(&semId).Mensagem, "Pedido Zapeta sem identificador externo para envio de ACK.");
    // A scripted answer is used up by the call it serves, which is why each case scripts its own.
    // HTTP 200 with "sucesso" false still counts as a failure, and the platform's "ja confirmado"
    // is replaced by fixed wording.
    falso.roteirizar("/api/integracoes/v1/pedidos/p2/confirmar-recebimento",
                     resposta(200, R"({"sucesso":false,"mensagem":"ja confirmado"})"));
    EXPECT_EQ(a.ConfirmarRecebimento(lista[1].get()).Mensagem, "ACK Zapeta: A plataforma não confirmou a operação.");
    // An HTTP error during the acknowledgement is also returned as a result, so a polling loop can
    // carry on. The prefix differs from the refusal above, which came with status 200.
    falso.roteirizar("/api/integracoes/v1/pedidos/p2/confirmar-recebimento", resposta(500, R"({"message":"caiu"})"));
    EXPECT_EQ(a.ConfirmarRecebimento(lista[1].get()).Mensagem, "Falha ao enviar ACK Zapeta: A plataforma teve um erro interno (HTTP 500).");
}

TEST_F(Zapeta, respostasRuinsDaListaDePendentes) {
    auto a = adapter();
    falso.roteirizar("/api/integracoes/v1/pedidos", resposta(200, R"({"sucesso":false,"mensagem":"loja pausada"})"));
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidos(); }), "Consulta de pedidos Zapeta: A plataforma não confirmou a operação.");
    // The number 0 refuses just like false, so the flag is not compared as a strict boolean.
    falso.roteirizar("/api/integracoes/v1/pedidos", resposta(200, R"({"sucesso":0})"));
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidos(); }), "Consulta de pedidos Zapeta: A plataforma não confirmou a operação.");
    falso.roteirizar("/api/integracoes/v1/pedidos", resposta(200, "<html>"));
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidos(); }), "Falha ao consultar pedidos Zapeta: JSON invalido.");
    // A blank body means no orders, and so does a confirmed answer without a list. Text that is
    // not JSON, as just above, is an error.
    falso.roteirizar("/api/integracoes/v1/pedidos", resposta(200, "  "));
    EXPECT_TRUE(a.ConsultarPedidos().empty());
    falso.roteirizar("/api/integracoes/v1/pedidos", resposta(200, R"({"sucesso":true})"));
    EXPECT_TRUE(a.ConsultarPedidos().empty());
    // The body repeats the token. The expected message is built from the status alone, so the
    // token does not reach the operator's screen.
    falso.roteirizar("/api/integracoes/v1/pedidos", resposta(502, "gateway " + Token.toUtf8()));
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidos(); }), "Falha ao consultar pedidos Zapeta: A plataforma está fora do ar ou não respondeu a tempo (HTTP 502).");
    RespostaHttp cortada;
    // The connection closes without an answer, so there is no status to describe and the call
    // throws.
    cortada.fecharSemResposta = true;
    falso.roteirizar("/api/integracoes/v1/pedidos", cortada);
    EXPECT_THROW(a.ConsultarPedidos(), ErroIntegracao);
    // The adapter made at the top of the test sees the cleared token. ConsultarPedidos throws for
    // it, while TestarConexao turns the same error into a failed result.
    loja.AccessToken.clear();
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidos(); }), "Token Zapeta nao configurado.");
    EXPECT_EQ(a.TestarConexao().Mensagem, "Falha Zapeta: Token Zapeta nao configurado.");
    // ApiKey stands in when AccessToken is empty. The connection test uses the list of pending
    // orders with a limit of one.
    loja.ApiKey = Token;
    EXPECT_EQ(a.TestarConexao().Mensagem, "Conexao Zapeta OK.");
    EXPECT_EQ(falso.pedidos().last().caminho, "/api/integracoes/v1/pedidos?limit=1&pendentes=1");
}

TEST_F(Zapeta, pedidosAlteradosComCursor) {
    Json outro = pedido("x2");
    // An order owned by another connection is left out of the result. The owner's name is accepted
    // in small letters for the order that is kept.
    outro["posse"] = {{"dono", "OUTRA_CONEXAO"}};
    Json meu = pedido("x1");
    meu["posse"] = {{"dono", "esta_conexao"}};
    meu["alteracao"] = {{"campo", "status"}};
    // The 7 is not an object and is skipped. The cursor id is 2^53 + 1, which would lose its last
    // digit if read as a double, and has_more comes as text.
    falso.definirAlterados({{"pedidos", {meu, outro, 7}},
                            {"meta", {{"proximo_desde", "2026-12-18T01:00:00Z"},
                                      {"proximo_id", 9007199254740993LL}, {"has_more", "1"}}}});
    auto a = adapter();
    // The three output arguments start with values the answer does not contain, so the checks
    // below prove that the call wrote them.
    QString desde = "x";
    qint64 id = 5;
    bool mais = false;
    // Without a start time the id 77 is not sent either: the address carries just the limit. The
    // two parts of the cursor go together.
    auto lista = a.ConsultarPedidosAlterados(QString(), 77, desde, id, mais);
    EXPECT_EQ(falso.pedidos().last().caminho, "/api/integracoes/v1/pedidos-alterados?limit=100");
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]->IdExterno, "x1");
    const auto j = json::Ler(lista[0]->JsonPedido);
    // The envelope keys "posse" and "alteracao" are removed, so the stored text has the shape of a
    // plain order.
    EXPECT_FALSE(j->contains("posse"));
    EXPECT_FALSE(j->contains("alteracao"));
    EXPECT_EQ(desde, "2026-12-18T01:00:00Z");
    EXPECT_EQ(id, 9007199254740993LL);
    EXPECT_TRUE(mais);

    // The start time is trimmed and its colons become %3A. The id now follows as apos_id, with all
    // its digits.
    a.ConsultarPedidosAlterados(" 2026-12-18T01:00:00Z ", 9007199254740993LL, desde, id, mais);
    EXPECT_EQ(falso.pedidos().last().caminho, "/api/integracoes/v1/pedidos-alterados?limit=100&desde=2026-12-18T01%3A00%3A00Z&apos_id=9007199254740993");

    // An empty answer is not an error, but it resets all three outputs. The caller then holds an
    // empty time and id 0 instead of the position it passed in.
    falso.roteirizar("/api/integracoes/v1/pedidos-alterados", resposta(200, ""));
    EXPECT_TRUE(a.ConsultarPedidosAlterados("d", 0, desde, id, mais).empty());
    EXPECT_TRUE(desde.isEmpty());
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(mais);
    falso.roteirizar("/api/integracoes/v1/pedidos-alterados", resposta(400, R"({"mensagem":"cursor invalido"})"));
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidosAlterados("d", 0, desde, id, mais); }),
              "Falha ao consultar pedidos alterados Zapeta: A plataforma recusou a chamada por dados inválidos (HTTP "
              "400).");
    // The text is valid JSON, but an array at the top level is not the expected object and gets
    // the same message as unreadable text.
    falso.roteirizar("/api/integracoes/v1/pedidos-alterados", resposta(200, "[1]"));
    EXPECT_EQ(erroDe([&] { a.ConsultarPedidosAlterados("d", 0, desde, id, mais); }),
              "Falha ao consultar pedidos alterados Zapeta: JSON invalido.");
}

TEST_F(Zapeta, acoesECancelamento) {
    auto a = adapter();
    // The id is trimmed at the ends and its inner space is escaped, so " p 1 " travels as "p%201".
    // The fake decodes it again, which is why its list of actions shows "p 1".
    const auto ok = a.AceitarPedido(" p 1 ");
    EXPECT_TRUE(ok.Sucesso);
    EXPECT_EQ(ok.Mensagem, "Pedido confirmado no Zapeta.");
    EXPECT_EQ(falso.pedidos().last().caminho, "/api/integracoes/v1/pedidos/p%201/confirmar");
    EXPECT_EQ(falso.pedidos().last().corpo, "{}");
    EXPECT_EQ(a.MarcarPronto("p1").Mensagem, "Pedido marcado como pronto no Zapeta.");
    EXPECT_EQ(a.DespacharPedido("p1").Mensagem, "Pedido despachado no Zapeta.");
    EXPECT_EQ(a.FinalizarPedido("p1").Mensagem, "Pedido finalizado no Zapeta.");
    EXPECT_EQ(falso.acoes(), QStringList({"p 1 confirmar", "p1 pronto", "p1 despachar", "p1 finalizar"}));
    // A blank id is refused with a failed result, since the address of the action could not name
    // an order.
    EXPECT_EQ(a.FinalizarPedido("  ").Mensagem, "Pedido Zapeta sem identificador externo.");

    falso.roteirizar("/api/integracoes/v1/pedidos/p1/confirmar",
                     resposta(200, R"({"sucesso":false,"mensagem":"pedido expirou"})"));
    // When the platform refuses, its own reason is replaced by fixed wording. When it confirms, as
    // in the next case, its "mensagem" takes the place of the standard text.
    const auto recusa = a.AceitarPedido("p1");
    EXPECT_FALSE(recusa.Sucesso);
    EXPECT_EQ(recusa.Mensagem, "A plataforma não confirmou a operação.");
    falso.roteirizar("/api/integracoes/v1/pedidos/p1/pronto", resposta(200, R"({"sucesso":true,"mensagem":"feito"})"));
    EXPECT_EQ(a.MarcarPronto("p1").Mensagem, "feito");
    falso.roteirizar("/api/integracoes/v1/pedidos/p1/pronto", resposta(422, R"({"message":"etapa errada"})"));
    EXPECT_EQ(a.MarcarPronto("p1").Mensagem,
              "A plataforma recusou os dados enviados (HTTP 422).");

    const auto cancelado = a.CancelarPedido("p1", QString::fromUtf8(" sem \"troco\"\tç "), " C7 ");
    EXPECT_TRUE(cancelado.Sucesso);
    EXPECT_FALSE(cancelado.Solicitado);
    EXPECT_EQ(falso.pedidos().last().corpo, R"({"motivo":"sem \"troco\"\u0009\u00E7","motivo_codigo":"C7"})");
    // The status "cancel_requested" means the channel has yet to decide, so the call succeeds with
    // Solicitado set. An empty status counts as already cancelled.
    falso.definirStatusCancelamento("cancel_requested");
    // A blank reason and an empty code are left out of the body, which shrinks to "{}".
    EXPECT_TRUE(a.CancelarPedido("p1", " ", "").Solicitado);
    EXPECT_EQ(falso.pedidos().last().corpo, "{}");
    falso.definirStatusCancelamento("");
    const auto semStatus = a.CancelarPedido("p1", "x", "");
    EXPECT_TRUE(semStatus.Sucesso);
    EXPECT_FALSE(semStatus.Solicitado);

    // The answer takes 1500 ms against a limit of 300, so the call must give up. A time-out
    // throws, unlike the HTTP errors above, because the outcome of the action is unknown.
    DefinirTempoLimiteIntegracaoMs(300);
    RespostaHttp atrasada = resposta(200, "{}");
    atrasada.atrasoMs = 1500;
    falso.roteirizar("/api/integracoes/v1/pedidos/p1/despachar", atrasada);
    EXPECT_THROW(a.DespacharPedido("p1"), ErroIntegracao);
}

TEST_F(Zapeta, motivosDeCancelamento) {
    auto a = adapter();
    const QByteArray caminho = "/api/integracoes/v1/pedidos/p1/motivos-cancelamento";
    struct Caso { int status; QByteArray corpo; bool sucesso; QString mensagem; QStringList motivos; };
    const QString agora = QString::fromUtf8(
        "O canal não devolveu os motivos de cancelamento agora. Tente de novo em instantes.");
    // A 404 succeeds without reasons, so the order can be cancelled without choosing one. A 503,
    // or a 500 with an empty body, asks the operator to try again, while a 500 with a message is
    // reported as an internal error. Reasons are returned if the channel demands one, as
    // "code=description" with the code trimmed; entries without a code are skipped. A demand with
    // an empty list is a failure.
    const Caso casos[] = {
        {404, "", true, "", {}},
        {503, R"({"message":"manutencao"})", false, agora, {}},
        {500, "", false, agora, {}},
        {500, R"({"message":"quebrou"})", false,
         "A plataforma teve um erro interno (HTTP 500).", {}},
        {200, "", true, "", {}},
        {200, R"({"sucesso":true})", true, "", {}},
        {200, R"({"dados":{"pode_cancelar":"FALSE"}})", false,
         QString::fromUtf8("O canal não aceita mais o cancelamento deste pedido."), {}},
        // the channel's own words are not the operator's
        {200, R"({"dados":{"pode_cancelar":false,"mensagem":"saiu para entrega"}})", false,
         QString::fromUtf8("O canal não aceita mais o cancelamento deste pedido."), {}},
        {200, R"({"dados":{"exige_motivo_do_canal":true,"motivos":[]}})", false,
         QString::fromUtf8("O canal não devolveu motivos de cancelamento para este pedido."), {}},
        {200, R"({"dados":{"exige_motivo_do_canal":"1","motivos":[{"codigo":" 501 ","descricao":"Sem estoque"},)"
              R"({"codigo":" ","descricao":"x"},3,{"codigo":"502","descricao":"Loja fechada"}]}})",
         true, "", {"501=Sem estoque", "502=Loja fechada"}},
        {200, R"({"dados":{"exige_motivo_do_canal":false,"motivos":[{"codigo":"1"}]}})", true, "", {}},
    };
    for (const Caso& c : casos) {
        falso.roteirizar(caminho, resposta(c.status, c.corpo));
        // The old entry proves that the list is replaced in every case, the failed ones included,
        // so a reason from an earlier order cannot remain on offer.
        QStringList motivos{"velho=1"};
        const auto r = a.ListarMotivosCancelamento("p1", motivos);
        EXPECT_EQ(r.Sucesso, c.sucesso) << c.status << " " << c.corpo.toStdString();
        EXPECT_EQ(r.Mensagem, c.mensagem) << c.corpo.toStdString();
        EXPECT_EQ(motivos, c.motivos) << c.corpo.toStdString();
    }
    QStringList motivos;
    EXPECT_EQ(a.ListarMotivosCancelamento(" ", motivos).Mensagem, "Pedido Zapeta sem identificador externo.");
    // An adapter without a store answers with a failed result here and does not throw.
    EXPECT_FALSE(TIntegracaoV2ZapetaPedidosAdapter().ListarMotivosCancelamento("p1", motivos).Sucesso);
}

TEST(ZapetaParse, pedidoNeutro) {
    // No store is needed to read an order. The text below mixes blank names, numbers as text and
    // zero quantities, each of which has a fallback checked further down.
    TIntegracaoV2ZapetaPedidosAdapter a;
    const auto p = a.ParsePedido(QString::fromUtf8(R"({"pedido_id":"z9","codigo_pedido":"  ",
        "canal":{"e_marketplace":true,"codigo":" IFood ","nome":" ","pedido_externo_numero":"8812",
                 "finalizado_pelo_canal":"true","vinculos_pendentes":"2"},
        "tipo_entrega":" RETIRADA ","status":"PAID","observacao":"d'ali","agendado_para":"2026-12-18T20:30:00-03:00",
        "horario_preferido":"20h","mesa_quarto":{"identificacao":"M4"},
        "valores":{"total":"40,50","taxa_entrega":5,"desconto":"1.5","outras_taxas":2},
        "payment_status":"Paid","pagamento":{"forma":"Credito","forma_pagamento_id":"f1","codigo_externo":"c1","troco_para":0},
        "produtos":[{"produto_id":"pp","codigo_externo":"12","vinculo_pendente":true,"nome":"Pizza","quantidade":1,
          "valor_unitario":30,"valor_total":30,
          "tamanho":{"id":"t1","nome":"Grande","valor_unitario":30},
          "sabores":[{"produto_id":"s1","nome":"Calabresa","valor":0}],
          "adicionais":[{"nome":"Borda","opcoes":[{"id":"o1","nome":" Catupiry ","quantidade":0,"valor":2.5,
                         "valor_total":0,"codigo_externo":"44"}]},
                        {"nome":" ","opcoes":[{"id":"o2","nome":"Oregano","quantidade":2,"valor":1,"valor_total":2}]}]}]})"));
    EXPECT_EQ(p->IdExterno, "z9");
    // The blank codigo_pedido gives way to pedido_id.
    EXPECT_EQ(p->NumeroPedido, "z9");
    EXPECT_TRUE(p->CanalMarketplace);
    // The blank channel name falls back to the code, kept with its spaces. CanalCodigo is the same
    // text trimmed and in small letters, which makes it fit for comparison.
    EXPECT_EQ(p->Canal, " IFood ");
    EXPECT_EQ(p->CanalCodigo, "ifood");
    EXPECT_EQ(p->PedidoExternoNumero, "8812");
    EXPECT_TRUE(p->FinalizadoPeloCanal);
    EXPECT_EQ(p->VinculosPendentes, 2);
    EXPECT_EQ(p->Origem, ipoBalcao);
    EXPECT_EQ(p->Status, ipsNovo);
    // The JSON names table M4, but this is a pickup order, and the table is kept for table orders
    // alone.
    EXPECT_TRUE(p->Mesa.isEmpty());
    // 20:30 at three hours behind UTC is 23:30 UTC on the same day. Comparing in UTC keeps the
    // test independent of the machine's time zone.
    EXPECT_EQ(p->AgendadoPara.toUTC(), QDateTime(QDate(2026, 12, 18), QTime(23, 30), Qt::UTC));
    EXPECT_DOUBLE_EQ(p->ValorTotal, 40.5);
    EXPECT_DOUBLE_EQ(p->Desconto, 1.5);
    EXPECT_DOUBLE_EQ(p->Acrescimo, 2);
    ASSERT_EQ(p->Pagamentos.size(), 1u);
    // The prefix comes from payment_status, matched here as "Paid". The payment has no amount of
    // its own, so it takes the order total of 40.50.
    EXPECT_EQ(p->Pagamentos[0]->Descricao, "ONLINE Credito");
    // The id and the external code of the payment are in the JSON, but are not carried over for
    // this order.
    EXPECT_TRUE(p->Pagamentos[0]->IdExterno.isEmpty());
    EXPECT_TRUE(p->Pagamentos[0]->CodigoExterno.isEmpty());
    EXPECT_DOUBLE_EQ(p->Pagamentos[0]->Valor, 40.5);
    ASSERT_EQ(p->Itens.size(), 1u);
    const auto& item = *p->Itens[0];
    EXPECT_EQ(item.CodProduto, 12);
    EXPECT_TRUE(item.VinculoPendente);
    // The size, the flavours and the options of each add-on group become children of the item, in
    // that order: one, one and two here.
    ASSERT_EQ(item.Itens.size(), 4u);
    EXPECT_EQ(item.Itens[0]->Descricao, "Grande");
    EXPECT_EQ(item.Itens[1]->Descricao, "Sabor: Calabresa");
    // The group name goes in front and the option keeps its spaces. NomeSemGrupo holds the option
    // alone, trimmed.
    EXPECT_EQ(item.Itens[2]->Descricao, "Borda:  Catupiry ");
    EXPECT_EQ(item.Itens[2]->NomeSemGrupo, "Catupiry");
    EXPECT_EQ(item.Itens[2]->CodProduto, 44);
    // A quantity of 0 is read as 1, and a total of 0 is worked out again: 1 times 2.50 gives 2.50.
    EXPECT_DOUBLE_EQ(item.Itens[2]->Quantidade, 1);
    EXPECT_DOUBLE_EQ(item.Itens[2]->ValorUnitario, 2.5);
    EXPECT_DOUBLE_EQ(item.Itens[2]->ValorTotal, 2.5);
    // A group with a blank name adds no prefix, so the option stands alone.
    EXPECT_EQ(item.Itens[3]->Descricao, "Oregano");
    EXPECT_DOUBLE_EQ(item.Itens[3]->ValorTotal, 2);

    struct Caso { const char* json; int origem; int status; const char* mesa; };
    const Caso casos[] = {
        {R"({"tipo_entrega":"mesa","mesa_quarto":{"identificacao":"M4"},"status":"in_progress"})", ipoMesa, ipsEmPreparo, "M4"},
        {R"({"tipo_entrega":"","mesa_quarto":{"identificacao":"M4"},"status":"Cancelado"})", ipoDelivery, ipsCancelado, ""},
        {R"({"tipo_entrega":"table_room","status":"out_for_delivery"})", ipoMesa, ipsDespachado, ""},
        {R"({"tipo_entrega":"takeout","status":" finished "})", ipoBalcao, ipsFinalizado, ""},
        {R"({"tipo_entrega":"moto","status":"ready_for_pickup"})", ipoDelivery, ipsPronto, ""},
        {R"({"status":"quem sabe"})", ipoDelivery, ipsNovo, ""},
    };
    // "mesa" and "table_room" mean a table and "takeout" the counter; an empty, unknown or missing
    // type falls to delivery. Status words are matched trimmed and in any case, and an unknown one
    // counts as new. The second row shows the table being dropped when the type is blank.
    for (const Caso& c : casos) {
        const auto q = a.ParsePedido(QString::fromUtf8(c.json));
        EXPECT_EQ(q->Origem, c.origem) << c.json;
        EXPECT_EQ(q->Status, c.status) << c.json;
        EXPECT_EQ(q->Mesa, c.mesa) << c.json;
    }
    // Outside a marketplace the channel's name and code are ignored, but finalizado_pelo_canal is
    // still read. A count that is not a number gives 0, and a date that cannot be read stays
    // invalid.
    const auto semCanal = a.ParsePedido(R"({"canal":{"e_marketplace":false,"codigo":"X","nome":"N",
        "finalizado_pelo_canal":1,"vinculos_pendentes":"dois"},"agendado_para":"amanha"})");
    EXPECT_FALSE(semCanal->CanalMarketplace);
    EXPECT_TRUE(semCanal->Canal.isEmpty());
    EXPECT_TRUE(semCanal->CanalCodigo.isEmpty());
    EXPECT_TRUE(semCanal->FinalizadoPeloCanal);
    EXPECT_EQ(semCanal->VinculosPendentes, 0);
    EXPECT_FALSE(semCanal->AgendadoPara.isValid());
    // Unreadable text gives an order that keeps just the original, without an invented payment.
    const auto nada = a.ParsePedido("nada");
    EXPECT_EQ(nada->JsonOriginal, "nada");
    EXPECT_TRUE(nada->Itens.empty());
    EXPECT_TRUE(nada->Pagamentos.empty());
}

TEST(ZapetaParse, fabricaCriaOAdapter) {
    // The factory needs just the type, and the adapter it returns can say what it supports before
    // a store is known.
    auto a = CriarAdapterPedidosPorTipo(idtZapeta);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Tipo(), idtZapeta);
    EXPECT_TRUE(a->SuportaAcao(ipaDespachar));
}
