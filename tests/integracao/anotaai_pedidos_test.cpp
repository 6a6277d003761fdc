// The AnotaAI order adapter against the fake partner API: the paged list with
// details, the commands and their answers, and AnotaAI's order JSON read into
// the neutral order.

#include "integracao/adapters.h"
#include "integracao/anotaai_pedidos.h"
#include "integracao/falsos/anotaai_falso.h"
#include "integracao/json_integracao.h"
#include "suporte_integracao.h"

#include <gtest/gtest.h>

using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

const QString Token = QStringLiteral("chave-anota-7d1e");

// Each test gets a running fake platform and a store saved in the test database, so it can check
// both the requests that were sent and the log rows that were written.
class AnotaAi : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        falso = std::make_unique<AnotaAiFalso>(Token);
        loja = std::make_unique<TIntegracaoDeliveryLoja>();
        loja->Plataforma = QStringLiteral("ANOTAAI");
        loja->Descricao = QStringLiteral("Loja Anota");
        loja->UrlBase = falso->urlBase() + QStringLiteral("/");
        // The blanks around the key are deliberate: a later check expects the Authorization header
        // to hold the bare token, so the adapter has to trim it.
        loja->ApiKey = QStringLiteral("  ") + Token + QStringLiteral(" ");
        // Saved before any call, as the log row checked below carries this store's code.
        TController_IntegracaoDeliveryLoja(conn()).Salvar(*loja);
    }
    void TearDown() override {
        // The fake goes first, while the environment set up by the base class still exists.
        falso.reset();
        TesteIntegracao::TearDown();
    }
    // Builds a new adapter on every call around the same store, so a change made to loja in a test
    // reaches the next one.
    TIntegracaoV2AnotaAIPedidosAdapter adapter() { return TIntegracaoV2AnotaAIPedidosAdapter(loja.get(), &conn()); }
    // Counts every recorded request whose path starts with the prefix since the test began. Counts
    // are therefore cumulative within a test.
    int chamadas(const QByteArray& prefixo) {
        int n = 0;
        for (const auto& p : falso->pedidos())
            n += p.caminho.startsWith(prefixo) ? 1 : 0;
        return n;
    }
    // The smallest order the tests need. The payment value is text, as the parser must accept it,
    // while total is a number.
    static Json pedido(const std::string& id, int numero) {
        return {{"_id", id}, {"shortReference", numero}, {"type", "DELIVERY"}, {"total", 42.5},
                {"customer", {{"name", "Cliente " + id}, {"phone", "1199990000"}}},
                {"payments", {{{"name", "pix"}, {"value", "42.50"}}}}};
    }

    std::unique_ptr<AnotaAiFalso> falso;
    std::unique_ptr<TIntegracaoDeliveryLoja> loja;
};

} // namespace

TEST_F(AnotaAi, tresPaginasComDetalhesFaltaRegistradaEDetalheIlegivelMantido) {
    // Six orders at two per page make the three list calls counted below.
    falso->definirPorPagina(2);
    for (int i = 1; i <= 5; ++i)
        falso->adicionarPedido(pedido("a" + std::to_string(i), 100 + i));
    Json ruim = pedido("a6", 0);
    // Text where a number is expected makes this detail unreadable, though the request for it
    // succeeds.
    ruim["shortReference"] = "abc";
    falso->adicionarPedido(ruim);
    // Scripted before the query, so the detail of a3 fails while the list still names it.
    falso->roteirizar("/ping/get/a3", RespostaHttp{404, "Not Found", "application/json", R"({"message":"sumiu"})"});

    const auto lista = adapter().ConsultarPedidos();
    EXPECT_EQ(chamadas("/ping/list"), 3);
    // Six listed orders less a3, whose detail could not be fetched. The unreadable a6 stays, since
    // its id is known.
    ASSERT_EQ(lista.size(), 5u);
    EXPECT_EQ(lista[0]->IdExterno, "a1");
    EXPECT_EQ(lista[0]->NumeroPedido, "101");
    EXPECT_EQ(lista[0]->Cliente, "Cliente a1");
    EXPECT_EQ(lista[0]->Telefone, "1199990000");
    EXPECT_DOUBLE_EQ(lista[0]->ValorTotal, 42.5);
    EXPECT_EQ(lista[0]->Pagamento, "Pix");
    // Both labels are written even when the order brings neither value.
    EXPECT_EQ(lista[0]->Canal, "salesChannel= from=");
    EXPECT_EQ(json::Texto(*json::Ler(lista[0]->JsonEvento), "_id"), "a1");
    EXPECT_EQ(json::Texto(*json::Ler(lista[0]->JsonPedido), "_id"), "a1");
    EXPECT_EQ(lista[2]->IdExterno, "a4"); // a3 left out
    const auto& ilegivel = lista[4];
    EXPECT_EQ(ilegivel->IdExterno, "a6");
    // With no readable number the id takes its place, and the parse error is added to the external
    // status so that the order can still be seen and examined.
    EXPECT_EQ(ilegivel->NumeroPedido, "a6");
    EXPECT_TRUE(ilegivel->StatusExterno.startsWith("0 | parse: ")) << ilegivel->StatusExterno.toStdString();

    // A missing detail does not stop the cycle. It leaves one alert for the whole round, with the
    // count in the message and the ids in the detail column.
    const auto r = conn().executar("select codintegracaodeliveryloja, evento, resultado, mensagem, detalhe "
                                   "from integracaodeliverylog");
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toInt(), loja->CodIntegracaoDeliveryLoja);
    EXPECT_EQ(r.valor(0, 1).toString(), "POLLING");
    EXPECT_EQ(r.valor(0, 2).toString(), "ALERTA");
    EXPECT_EQ(r.valor(0, 3).toString(), "1 pedido(s) sem detalhe no /ping/get; voltam no proximo ciclo.");
    EXPECT_EQ(r.valor(0, 4).toString(), "a3");
}

TEST_F(AnotaAi, listaVaziaPaginaQueNaoAvancaEErroDaLista) {
    auto vazia = adapter().ConsultarPedidos();
    EXPECT_TRUE(vazia.empty());
    // One call is enough to learn that the list is empty.
    EXPECT_EQ(chamadas("/ping/list"), 1);

    // An answer without "limit" and "currentpage" would ask for page 1 forever.
    falso->adicionarPedido(pedido("b1", 7));
    falso->omitirPaginacao(true);
    auto lista = adapter().ConsultarPedidos();
    EXPECT_EQ(lista.size(), 1u);
    // The first query made one list call and this one adds one more, so the paging stopped after
    // page 1.
    EXPECT_EQ(chamadas("/ping/list"), 2);

    // A failing list, unlike a failing detail, ends the query with an exception. Its message is
    // chosen by the status and leaves out the body sent by the server.
    falso->roteirizar("/ping/list", RespostaHttp{500, "Erro", "text/plain", "  falha interna  "});
    try {
        adapter().ConsultarPedidos();
        // Without this line a call that raised nothing would pass unnoticed.
        FAIL() << "lista com 500 nao levantou";
    } catch (const ErroIntegracao& e) {
        EXPECT_EQ(e.mensagem(), "Falha ao consultar pedidos AnotaAI: A plataforma teve um erro interno (HTTP 500).");
    }
    // None of the three queries wrote to the log, not even the failed one; reporting that error is
    // left to the caller.
    EXPECT_EQ(conn().executar("select count(*) from integracaodeliverylog").valor(0, 0).toInt(), 0);
}

TEST_F(AnotaAi, comandosERespostas) {
    falso->adicionarPedido(pedido("c1", 1));
    auto a = adapter();
    const auto aceito = a.AceitarPedido("c1");
    EXPECT_TRUE(aceito.Sucesso);
    EXPECT_EQ(aceito.Mensagem, "ok");
    EXPECT_EQ(falso->pedidos().last().cabecalho("Authorization"), Token.toUtf8());
    EXPECT_EQ(falso->pedidos().last().metodo, "POST");

    // A 200 alone does not count as success: the body must be JSON that confirms the operation.
    // The 409 gets its own wording, taken from the status.
    struct Caso { QByteArray corpo; int status; QString mensagem; };
    const Caso casos[] = {
        // the platform's words, even Portuguese, only in the log
        {R"({"success":false,"message":"Pedido em outra etapa"})", 200, "A plataforma não confirmou a operação."},
        {R"({"success":false,"error":"bloqueado"})", 200, "A plataforma não confirmou a operação."},
        {"<html>ok</html>", 200, "A plataforma não confirmou a operação."},
        {R"({"success":false,"message":"Transicao invalida"})", 409,
         "A plataforma recusou a mudança no estado atual do registro (HTTP 409)."},
    };
    for (const Caso& c : casos) {
        // The path is a prefix, so it also matches the order id that follows. Each scripted answer
        // is used up by one request.
        falso->roteirizar("/order/ready/", RespostaHttp{c.status, "X", "application/json", c.corpo});
        const auto r = a.MarcarPronto("c1");
        EXPECT_FALSE(r.Sucesso) << c.corpo.toStdString();
        EXPECT_EQ(r.Mensagem, c.mensagem);
    }
    // The scripted answers bypassed the fake's own rules, so the order is still just accepted and
    // can now go through ready and finalize to state 3.
    EXPECT_EQ(falso->estado("c1"), 1);
    EXPECT_TRUE(a.MarcarPronto("c1").Sucesso);
    EXPECT_TRUE(a.FinalizarPedido("c1").Sucesso);
    EXPECT_EQ(falso->estado("c1"), 3);
    const auto repetido = a.AceitarPedido("c1"); // the fake refuses with 400
    EXPECT_FALSE(repetido.Sucesso);
    EXPECT_EQ(repetido.Mensagem,
              "A plataforma recusou a chamada por dados inválidos (HTTP 400).");

    // Taken before the calls that the adapter answers by itself, to prove at the end that no
    // request went out.
    const int antes = int(falso->pedidos().size());
    EXPECT_FALSE(a.DespacharPedido("c1").Sucesso);
    EXPECT_EQ(a.DespacharPedido("c1").Mensagem, "AnotaAI V2 ainda nao implementado.");
    // Starts with an entry to show that the adapter empties the list it is given.
    QStringList motivos{"x=y"};
    EXPECT_TRUE(a.ListarMotivosCancelamento("c1", motivos).Sucesso);
    EXPECT_TRUE(motivos.isEmpty());
    // A null argument is accepted here, because there is nothing to confirm on this platform.
    EXPECT_TRUE(a.ConfirmarRecebimento(nullptr).Sucesso);
    EXPECT_EQ(int(falso->pedidos().size()), antes); // none of these reach the platform
}

TEST_F(AnotaAi, cancelamentoLevaAJustificativaEscapada) {
    falso->adicionarPedido(pedido("d/1", 1));
    // Quotes, a tab, a backslash and accents each need a different escape, and the fake must read
    // back the same text.
    const QString motivo = QString::fromUtf8("Cliente disse \"não\"\tsem troco\\ ç");
    const auto r = adapter().CancelarPedido("d/1", motivo, "ignorado");
    EXPECT_TRUE(r.Sucesso) << r.Mensagem.toStdString();
    EXPECT_EQ(falso->justificativa("d/1"), motivo);
    const auto ultimo = falso->pedidos().last();
    EXPECT_EQ(ultimo.caminho, "/order/cancel/d%2F1"); // the id cannot change the path
    EXPECT_EQ(ultimo.corpo,
              R"({ "justification": "Cliente disse \"n\u00E3o\"\u0009sem troco\\ \u00E7" })");
}

TEST_F(AnotaAi, tokenEErrosDeTransporte) {
    // With no ApiKey the adapter falls back to AccessToken, which is trimmed in the same way.
    loja->ApiKey.clear();
    loja->AccessToken = QStringLiteral(" ") + Token;
    EXPECT_TRUE(adapter().TestarConexao().Sucesso);
    // The connection test asks for the first page of the order list, with both filters on, so it
    // changes nothing on the platform.
    EXPECT_EQ(falso->pedidos().last().caminho, "/ping/list?currentpage=1&inAnalysis=true&inProduction=true");

    // With neither token a command throws, while TestarConexao turns the same error into a failed
    // result.
    loja->AccessToken.clear();
    try {
        adapter().AceitarPedido("x");
        FAIL() << "sem token nao levantou";
    } catch (const ErroIntegracao& e) {
        EXPECT_EQ(e.mensagem(), "Token AnotaAI nao configurado.");
    }
    EXPECT_EQ(adapter().TestarConexao().Mensagem, "Falha AnotaAI: Token AnotaAI nao configurado.");
    // An adapter built without a store must raise the same kind of error and not follow a null
    // pointer.
    EXPECT_THROW(TIntegracaoV2AnotaAIPedidosAdapter().AceitarPedido("x"), ErroIntegracao);

    loja->ApiKey = Token;
    DefinirTempoLimiteIntegracaoMs(300);
    // The answer is held back for 1500 ms, beyond the limit of 300 set above, so the call has to
    // time out. Transport failures throw, whereas a refusal by status comes back as a result.
    falso->roteirizar("/order/accept/", RespostaHttp{200, "OK", "application/json", "{}", 1500});
    EXPECT_THROW(adapter().AceitarPedido("x"), ErroIntegracao);
    RespostaHttp cortada;
    // The connection closes without a single byte of answer, which must also end as
    // ErroIntegracao.
    cortada.fecharSemResposta = true;
    falso->roteirizar("/ping/list", cortada);
    EXPECT_THROW(adapter().ConsultarPedidos(), ErroIntegracao);
}

TEST_F(AnotaAi, fabricaCriaOAdapterDaLoja) {
    auto a = CriarAdapterPedidos(loja.get(), &conn());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Tipo(), idtAnotaAI);
    // Agrees with DespacharPedido, which fails without sending a request; callers can ask here
    // first.
    EXPECT_FALSE(a->SuportaAcao(ipaDespachar));
    for (auto acao : {ipaAceitar, ipaCancelar, ipaPronto, ipaFinalizar, ipaImportarEntrega})
        EXPECT_TRUE(a->SuportaAcao(acao));
}

TEST(AnotaAiParse, pedidoNeutro) {
    // Parsing needs neither store nor connection, so the default adapter will do.
    TIntegracaoV2AnotaAIPedidosAdapter a;
    const QString texto = QString::fromUtf8(R"({"_id":" ","id":"alt-1","shortReference":321,"type":" take ",
        "total":58.4,"deliveryFee":5,"discounts":[{"amount":3},{"amount":1.6}],"observation":"sem cebola d'água",
        "customer":{"id":"k1","name":"Zé","phone":"11 9999","taxPayerIdentificationNumber":"123"},
        "deliveryAddress":{"streetName":"Rua B","streetNumber":"5","neighborhood":"Centro","city":"Rio",
            "state":"RJ","postalCode":"20000000","complement":"c","reference":"r"},
        "items":[{"_id":"i1","internalId":"  ","externalId":" 12 ","name":"Pizza","quantity":2,"price":20,
                  "total":40,"observation":"bem passada","subItems":[{"externalId":"X12","name":"Borda",
                  "quantity":1,"price":4,"total":4}]},
                 {"_id":"i2","internalId":"m-9","name":"Suco","quantity":1,"price":5,"total":5}],
        "payments":[
          {"name":"money","code":"money","value":"25,90","changeFor":50,"externalId":"e1"},
          {"name":"pix-ifood","code":"pix","value":"25.90"},
          {"name":"tuna_wallet_debit","value":"X12"},
          {"name":"pagamento_online","value":"1"},
          {"name":" Debit ","value":"1"},
          {"name":"card","code":"card","cardSelected":"Visa Crédito","prepaid":true,"externalId":"e2","value":"3"},
          {"name":"card","cardSelected":"Débito Elo","value":"1"},
          {"name":"Vale","value":"1"}]})");
    const auto p = a.ParsePedido(texto);
    EXPECT_EQ(p->JsonOriginal, texto);
    // The _id holds only a blank, which counts as missing, so id is used in its place.
    EXPECT_EQ(p->IdExterno, "alt-1");
    EXPECT_EQ(p->NumeroPedido, "321");
    // The type " take " is trimmed and compared without regard to case.
    EXPECT_EQ(p->Origem, ipoBalcao);
    EXPECT_EQ(p->Status, ipsNovo);
    EXPECT_EQ(p->Canal, "salesChannel= from=");
    EXPECT_DOUBLE_EQ(p->ValorTotal, 58.4);
    EXPECT_DOUBLE_EQ(p->TaxaEntrega, 5);
    // The discounts are added up: 3 + 1.6 = 4.6.
    EXPECT_DOUBLE_EQ(p->Desconto, 4.6);
    EXPECT_EQ(p->Observacao, QString::fromUtf8("sem cebola d'água"));
    EXPECT_EQ(p->Cliente->Nome, QString::fromUtf8("Zé"));
    EXPECT_EQ(p->Cliente->Telefone, "11 9999");
    EXPECT_EQ(p->Cliente->Documento, "123");
    EXPECT_EQ(p->Endereco->CEP, "20000000");
    EXPECT_EQ(p->Endereco->UF, "RJ");
    ASSERT_EQ(p->Itens.size(), 2u);
    // The internalId of this item is blank, so _id is used; the second item has one, and there
    // "m-9" wins over "i2".
    EXPECT_EQ(p->Itens[0]->IdExterno, "i1");
    // Comes from externalId " 12 " once trimmed. A code that is not a number, such as X12 on the
    // sub-item, gives 0 and is kept only in CodigoExterno.
    EXPECT_EQ(p->Itens[0]->CodProduto, 12);
    EXPECT_EQ(p->Itens[0]->Observacao, "bem passada");
    ASSERT_EQ(p->Itens[0]->Itens.size(), 1u);
    EXPECT_EQ(p->Itens[0]->Itens[0]->CodProduto, 0);
    EXPECT_EQ(p->Itens[0]->Itens[0]->CodigoExterno, "X12");
    EXPECT_DOUBLE_EQ(p->Itens[0]->Itens[0]->ValorTotal, 4);
    EXPECT_EQ(p->Itens[1]->IdExterno, "m-9");
    EXPECT_EQ(p->Itens[1]->CodProduto, 0);

    // One row per payment, in the order of the JSON above.
    struct Esperado { const char* descricao; double valor; const char* id; const char* externo; };
    // Both "25,90" and "25.90" read as 25.9, and the unreadable "X12" gives 0 and does not drop
    // the payment. The selected card decides between credit and debit, and prepaid adds the ONLINE
    // prefix. The ids survive for money and pix, but not for the card, whose "e2" is left out. An
    // unknown name such as Vale is kept as it is.
    const Esperado pags[] = {{"Dinheiro", 25.9, "money", "e1"}, {"Pix", 25.9, "pix", ""},
                             {"Online", 0, "", ""},             {"Online", 1, "", ""},
                             {"Debito", 1, "", ""},             {"ONLINE Credito", 3, "", ""},
                             {"Debito", 1, "", ""},             {"Vale", 1, "", ""}};
    // An ASSERT, since the loop indexes both lists by the same i.
    ASSERT_EQ(p->Pagamentos.size(), std::size(pags));
    for (std::size_t i = 0; i < std::size(pags); ++i) {
        EXPECT_EQ(p->Pagamentos[i]->Descricao, QString::fromUtf8(pags[i].descricao)) << i;
        EXPECT_DOUBLE_EQ(p->Pagamentos[i]->Valor, pags[i].valor) << i;
        EXPECT_EQ(p->Pagamentos[i]->IdExterno, pags[i].id) << i;
        EXPECT_EQ(p->Pagamentos[i]->CodigoExterno, pags[i].externo) << i;
    }
    EXPECT_DOUBLE_EQ(p->Pagamentos[0]->TrocoPara, 50);
    EXPECT_TRUE(p->Pagamentos[5]->PrePago);

    // LOCAL, in any case and with blanks around it, means a table; an empty type falls back to
    // delivery.
    for (const char* tipo : {"LOCAL", "local ", "DELIVERY", ""}) {
        const auto q = a.ParsePedido(QStringLiteral(R"({"_id":"z","type":"%1"})").arg(tipo));
        EXPECT_EQ(q->Origem, QString(tipo).trimmed().toUpper() == "LOCAL" ? ipoMesa : ipoDelivery) << tipo;
    }
    const auto canal = a.ParsePedido(QStringLiteral(R"({"salesChannel":" app ","from":"site"})"));
    EXPECT_EQ(canal->Canal, "salesChannel=app from=site");
    // Text that is not JSON gives a blank order and no exception: no id, number "0", origin
    // delivery and empty lists.
    const auto nada = a.ParsePedido(QStringLiteral("<html>"));
    EXPECT_TRUE(nada->IdExterno.isEmpty());
    EXPECT_EQ(nada->NumeroPedido, "0");
    EXPECT_EQ(nada->Origem, ipoDelivery);
    EXPECT_TRUE(nada->Itens.empty());
    EXPECT_TRUE(nada->Pagamentos.empty());
}
