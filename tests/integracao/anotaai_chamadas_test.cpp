// The AnotaAI partner API as the request wrapper calls it: the token goes
// unchanged in "Authorization", answers come in the envelope, statuses are
// data.

#include "integracao/falsos/anotaai_falso.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"

#include <gtest/gtest.h>

using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// The requests go through the real wrapper to a fake server owned by the fixture, which records
// them for the checks.
class AnotaAiChamadas : public ::testing::Test {
protected:
    void SetUp() override {
        // This setting is held outside the fixture, so TearDown clears it again for the tests that
        // follow.
        DefinirCaBundleIntegracao(cadeiaTeste().ca);
        falso.adicionarPedido({{"_id", "a1"}, {"shortReference", 11}, {"total", 30.5}});
        falso.adicionarPedido({{"_id", "a2"}, {"shortReference", 12}, {"total", 10}});
        loja.Plataforma = "ANOTAAI";
        // The base ends in a slash and the paths begin with one; the recorded path shows that they
        // are joined with a single slash.
        loja.UrlBase = falso.urlBase() + "/";
        loja.ApiKey = "chave-anota-123";
    }
    void TearDown() override { DefinirCaBundleIntegracao(QString()); }
    // The header takes the key the store has at this moment, so a test must change ApiKey before
    // calling this.
    std::shared_ptr<iqvRequest> req(const QString& caminho) {
        auto r = CriarRequestLoja(&loja, caminho, 3000);
        r->GetRequestBase().AddHeader("Authorization", loja.ApiKey);
        return r;
    }

    // Must be given the same key as loja.ApiKey, or the requests are answered with 401.
    AnotaAiFalso falso{"chave-anota-123"};
    TIntegracaoDeliveryLoja loja;
};

} // namespace

TEST_F(AnotaAiChamadas, listaPaginadaEDetalheNoEnvelope) {
    // With one order per page, page 2 holds just a2, which shows that the query parameter took
    // effect.
    falso.definirPorPagina(1);
    const TRetorno lista = req("/ping/list")->AddQuery("currentpage", "2").Get();
    ASSERT_EQ(lista.StatusCode, 200);
    const auto j = json::Ler(lista.Mensagem);
    ASSERT_TRUE(j);
    EXPECT_TRUE(json::Booleano(*j, "success"));
    EXPECT_EQ(json::Texto((*j)["info"]["docs"][0], "_id"), "a2");
    EXPECT_EQ(falso.pedidos().first().caminho, "/ping/list?currentpage=2");
    EXPECT_EQ(falso.pedidos().first().cabecalho("Authorization"), "chave-anota-123");

    const TRetorno detalhe = req("/ping/get/" + SegmentoCaminho("a1"))->Get();
    EXPECT_DOUBLE_EQ(json::Numero((*json::Ler(detalhe.Mensagem))["info"], "total"), 30.5);
}

TEST_F(AnotaAiChamadas, acoesComTransicoesEJustificativa) {
    // The refused call leaves the order where it was, so accept, ready and finalize then succeed
    // in turn and end in state 3.
    EXPECT_EQ(req("/order/ready/a1")->Post().StatusCode, 400); // not accepted yet
    EXPECT_EQ(req("/order/accept/a1")->Post().StatusCode, 200);
    EXPECT_EQ(req("/order/ready/a1")->Post().StatusCode, 200);
    EXPECT_EQ(req("/order/finalize/a1")->Post().StatusCode, 200);
    EXPECT_EQ(falso.estado("a1"), 3);
    Json corpo = Json::object();
    corpo["justification"] = json::Str(QString::fromUtf8("Sem entregador disponível"));
    // Order a2 is cancelled without having been accepted, and the accented reason must come back
    // from the fake unchanged.
    const TRetorno cancel = req("/order/cancel/a2")->AddBody(json::EscreverTexto(corpo)).Post();
    EXPECT_EQ(cancel.StatusCode, 200);
    EXPECT_EQ(falso.justificativa("a2"), QString::fromUtf8("Sem entregador disponível"));
    EXPECT_EQ(falso.estado("a2"), 4);
}

TEST_F(AnotaAiChamadas, tokenErradoEErroDoServidorSaoDados) {
    loja.ApiKey = "outra";
    const TRetorno r = req("/ping/list")->Get();
    EXPECT_EQ(r.StatusCode, 401);
    // The server's message repeats the key it received, and masking replaces that key with
    // asterisks before the text is shown.
    EXPECT_EQ(MascararSegredos(ExtrairMensagemErroHttp(r.Mensagem), &loja), "token invalido: ***");
    // The key is still the wrong one, but the scripted answer is served instead of the 401. The
    // plain-text body comes back trimmed.
    falso.roteirizar("/ping/list", RespostaHttp{500, "Erro", "text/plain", "  falha interna  "});
    const TRetorno e = req("/ping/list")->Get();
    EXPECT_EQ(e.StatusCode, 500);
    EXPECT_EQ(ExtrairMensagemErroHttp(e.Mensagem), "falha interna");
}
