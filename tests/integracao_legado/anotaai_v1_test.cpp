// First-generation AnotaAI orders on PostgreSQL against the fake partner API;
// the rows are inserted as the outside program does.

#include "domain/controllers/config_chave.h"
#include "integracao/falsos/anotaai_falso.h"
#include "integracao/suporte_integracao.h"
#include "integracao_legado/restaurante_teste.h"
#include "entrega/dm_entrega.h"
#include "integracao_legado/integracao_anotaai.h"
#include "integracao_ligacao/ligacao_integracao.h"
#include "shell/dialogos.h"

#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// Takes AnotaAI orders through accept, import, ready, finish and cancel, and checks what each step
// leaves behind. The fixture stores the fake server's address and token in the configuration
// tables, so the integration object reaches the fake by the same settings the program uses. A test
// puts an order on the fake, mostly with an anotaaipedido row beside it, calls a method of anota,
// and then reads the row's _check and erroimportacao, the delivery tables and the fake's own
// state. Confirmations and reasons come from lambdas or recorded dialogs, so no test waits for an
// operator. This token must be the one the fake is built with.
const QString TokenAnota = QStringLiteral("ANOTA-tok-77e1");

class AnotaAIV1 : public TesteIntegracao {
protected:
    // The token and the base address are stored before the integration object is built, so it
    // finds them whether it reads them in its constructor or at the first call.
    void SetUp() override {
        TesteIntegracao::SetUp();
        auto& c = conn();
        dinheiro = PrepararRestauranteLegado(c);
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
        domain::ChavesConfig::AnotaAiPagamentoDinheiro.Gravar(c, dinheiro);
        domain::ChavesConfig::AnotaAiToken.Gravar(c, TokenAnota);
        GravarUrlBaseAnotaAIV1(c, falso.urlBase());
        anota = std::make_unique<TIntegracaoAnotaAI>(c);
        // The two hooks only note the delivery code. Tests then see which delivery would be
        // cancelled or finished without the delivery module being involved.
        anota->funCancelaEntrega = [this](int cod, bool) { cancelados << cod; };
        anota->funFinalizaEntrega = [this](int cod, bool) { finalizados << cod; };
    }

    // The outside program's row, and the order on the platform.
    void novo(const Json& pedido, const char* check = "0") {
        // The row's id is taken from the JSON itself, so the row and the platform's order cannot
        // drift apart. The default check "0" is the state before acceptance.
        falso.adicionarPedido(pedido);
        conn().executar(QStringLiteral("insert into anotaaipedido (id, _check, numeropedido) values (:i, :c, 7)"),
                        {{"i", QString::fromStdString(pedido["_id"].get<std::string>())},
                         {"c", QString::fromLatin1(check)}});
    }
    // The figures are chosen to add up: items 2 x 20 = 40, complement 5, fee 5, discount 2.5,
    // total 47.5, and 50 handed over gives 2.5 of change. The observation has outer blanks and an
    // apostrophe to exercise trimming and SQL binding. The id is spliced into the text unescaped,
    // so it must not contain quotes or backslashes.
    static Json pedido(const char* id) {
        return Json::parse(std::string(R"({"_id":")") + id + R"(","type":"DELIVERY","shortReference":31,
            "observation":"  Tocar a campainha d'agua  ","deliveryFee":5,"total":47.5,
            "discounts":[{"amount":2.5}],
            "customer":{"id":"c9","name":"Bia","phone":"11999990000"},
            "deliveryAddress":{"streetName":"Rua B","streetNumber":"20","neighborhood":"Centro"},
            "items":[{"name":"Pizza","externalId":"12","quantity":2,"price":20,"total":40,"observation":"sem sal",
                      "subItems":[{"name":"Borda","externalId":"13","quantity":1,"price":5,"total":5}]}],
            "payments":[{"name":"money","value":"47.5","changeFor":50}]})");
    }
    QVariant um(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    // A null error is read as an empty string, so a comparison with QString() means that no error
    // is stored.
    QString erro(const char* id) {
        return um(QStringLiteral("select coalesce(erroimportacao, '') from anotaaipedido where id = :i"),
                  {{"i", QString::fromLatin1(id)}})
            .toString();
    }
    // The values the tests expect here are "0" waiting, "1" accepted, "2" ready, "3" finished and
    // "4" cancelled.
    QString check(const char* id) {
        return um(QStringLiteral("select _check from anotaaipedido where id = :i"), {{"i", QString::fromLatin1(id)}})
            .toString();
    }
    int entregas() { return um(QStringLiteral("select count(*) from entrega")).toInt(); }

    // Declared before anota, so the integration object is destroyed first, while the fake still
    // exists.
    AnotaAiFalso falso{TokenAnota};
    std::unique_ptr<TIntegracaoAnotaAI> anota;
    // Code of the cash payment form, returned by the restaurant setup and linked to AnotaAI's
    // "money" in SetUp.
    int dinheiro = 0;
    QList<int> cancelados, finalizados;
};

} // namespace

// The full path for one good order: the row is accepted on the platform, the detail is stored, and
// the delivery, products and payment are written. A second import of the same id must then add
// nothing.
TEST_F(AnotaAIV1, aceitaBaixaEImporta) {
    novo(pedido("a1"));
    anota->ImportarPedidoAnotaAI(QStringLiteral("a1"));
    EXPECT_EQ(erro("a1"), QString());
    EXPECT_EQ(check("a1"), QStringLiteral("1"));
    EXPECT_EQ(falso.estado(QStringLiteral("a1")), 1);
    // Kept as received: the apostrophe stays.
    EXPECT_TRUE(um(QStringLiteral("select pedido from anotaaipedido")).toString().contains(QStringLiteral("d'agua")));

    // The two tables are joined without a condition because each should hold one row. The
    // single-row assertion would therefore also catch a second delivery.
    const auto e = conn().executar(QStringLiteral(
        "select e.codentrega, e.tipo, e.status, e.descontoentrega, e.taxaentrega, e.taxatotalgeral, e.totalprodutos, "
        "e.troco, e.observacoes, a.codentrega, a.dataaceito is not null from entrega e, anotaaipedido a"));
    ASSERT_EQ(e.linhas(), 1);
    EXPECT_EQ(e.valor(0, 1).toString(), QStringLiteral("ENTREGA"));
    EXPECT_EQ(e.valor(0, 2).toString(), QStringLiteral("Aberta"));
    EXPECT_DOUBLE_EQ(e.valor(0, 3).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(e.valor(0, 4).toDouble(), 5);
    EXPECT_DOUBLE_EQ(e.valor(0, 5).toDouble(), 47.5);
    // The products' total includes the complement: 40 + 5 = 45. With the fee of 5 and the discount
    // of 2.5 it gives the 47.5 above.
    EXPECT_DOUBLE_EQ(e.valor(0, 6).toDouble(), 45);
    EXPECT_DOUBLE_EQ(e.valor(0, 7).toDouble(), 2.5);
    // The observation arrives trimmed, and the reference line uses the platform's shortReference
    // 31, not the row's numeropedido 7. Both lines end in CR LF.
    EXPECT_EQ(e.valor(0, 8).toString(), QStringLiteral("Tocar a campainha d'agua\r\nNº Pedido Anota AI: 31\r\n"));
    EXPECT_EQ(e.valor(0, 9).toInt(), e.valor(0, 0).toInt());
    EXPECT_TRUE(e.valor(0, 10).toBool());
    const auto pg = conn().executar(QStringLiteral("select valorpago, troco, codformapagamento from pagamentoparcial"));
    ASSERT_EQ(pg.linhas(), 1);
    // The payment keeps the 50 handed over, not the 47.5 due; the difference is in its change
    // column.
    EXPECT_DOUBLE_EQ(pg.valor(0, 0).toDouble(), 50);
    EXPECT_DOUBLE_EQ(pg.valor(0, 1).toDouble(), 2.5);
    EXPECT_EQ(pg.valor(0, 2).toInt(), dinheiro);
    EXPECT_EQ(um(QStringLiteral("select count(*) from produtoentrega where codproduto = 12 and valorunitario = 20")).toInt(), 1);
    // The complement becomes a product row of its own, found through its own externalId.
    EXPECT_EQ(um(QStringLiteral("select count(*) from produtoentrega where codproduto = 13")).toInt(), 1);

    // Imported: only accepted again, never a second delivery.
    anota->ImportarPedidoAnotaAI(QStringLiteral("a1"));
    EXPECT_EQ(entregas(), 1);
}

// An order with no anotaaipedido row, no items and no payments still makes a delivery as long as
// its total adds up; "TAKE" becomes BALCAO.
TEST_F(AnotaAIV1, semLinhaSemItensNemPagamentosEBalcao) {
    Json p = pedido("b1");
    p["items"] = Json::array();
    p["payments"] = Json::array();
    p["type"] = "TAKE";
    // Blanks alone count as no observation, so the stored text below starts directly with the
    // reference line.
    p["observation"] = "   ";
    p["total"] = 2.5; // the fee less the discount, nothing else to pay
    falso.adicionarPedido(p);
    anota->ImportarPedidoAnotaAI(QStringLiteral("b1")); // no row: no accept, straight to the import
    EXPECT_EQ(falso.estado(QStringLiteral("b1")), 0);
    ASSERT_EQ(entregas(), 1);
    const auto e = conn().executar(QStringLiteral("select tipo, troco, observacoes from entrega"));
    EXPECT_EQ(e.valor(0, 0).toString(), QStringLiteral("BALCAO"));
    // With no payment there is nothing to give change for, so the change is zero and not the
    // negative of the total.
    EXPECT_DOUBLE_EQ(e.valor(0, 1).toDouble(), 0);
    EXPECT_EQ(e.valor(0, 2).toString(), QStringLiteral("Nº Pedido Anota AI: 31\r\n"));
}

TEST_F(AnotaAIV1, recusasDaPlataformaFicamEmErroImportacao) {
    novo(pedido("c1"));
    // A refusal can come with HTTP 200, so the import has to look at "success" in the body. The
    // message goes to the row and _check stays "0", which leaves the order open for another try.
    falso.roteirizar("/order/accept/c1", RespostaHttp{200, "OK", "application/json",
                                                      R"({"success":false,"message":"Loja fechada","info":null})"});
    anota->ImportarPedidoAnotaAI(QStringLiteral("c1"));
    EXPECT_EQ(check("c1"), QStringLiteral("0"));
    EXPECT_EQ(erro("c1"), QStringLiteral("Loja fechada"));
    EXPECT_EQ(entregas(), 0);

    // This body is not JSON, so there is no message field to take and the raw text is stored
    // instead.
    falso.roteirizar("/order/accept/c1", RespostaHttp{500, "Erro", "text/html", "<html>falha</html>"});
    anota->ImportarPedidoAnotaAI(QStringLiteral("c1"));
    EXPECT_EQ(erro("c1"), QStringLiteral("<html>falha</html>"));

    // An empty detail stops the import and keeps what was stored.
    conn().executar(QStringLiteral("update anotaaipedido set pedido = 'anterior'"));
    // The scripted refusals are used up by now, so the accept succeeds and the failure moves to
    // the next step, the reading of the detail.
    falso.roteirizar("/ping/get/c1", RespostaHttp{200, "OK", "application/json", R"({"success":true,"info":""})"});
    anota->ImportarPedidoAnotaAI(QStringLiteral("c1"));
    // Acceptance is recorded even though the import after it failed. The retry below therefore
    // starts from "1" and must still be able to finish the job.
    EXPECT_EQ(check("c1"), QStringLiteral("1"));
    EXPECT_FALSE(erro("c1").isEmpty());
    EXPECT_EQ(um(QStringLiteral("select pedido from anotaaipedido")).toString(), QStringLiteral("anterior"));
    EXPECT_EQ(entregas(), 0);
    anota->ImportarPedidoAnotaAI(QStringLiteral("c1"));
    EXPECT_EQ(entregas(), 1);
}

TEST_F(AnotaAIV1, vinculosEAvisosDePagamento) {
    // Form 90 exists, so the "vale" payment below links by its externalId and is absent from the
    // warnings.
    conn().executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (90, 'Vale')"));
    Json p = pedido("v1");
    // A code that is not a number and an empty code both count as unlinked. The warning names the
    // product, since there is no usable code to show.
    p["items"][0]["externalId"] = "abc";
    p["items"][0]["subItems"][0]["externalId"] = "";
    // Nine payments give eight warnings. Known names get a readable label, "card" is told apart by
    // cardSelected, and a name without a label, or a card without cardSelected, is shown as
    // received.
    p["payments"] = Json::parse(R"([{"name":"pix","value":"1"},{"name":"tuna_wallet_debit","value":"1"},
        {"name":"pagamento_online","value":"1"},{"name":"debit","value":"1"},
        {"name":"card","cardSelected":"Cartão de débito","value":"1"},
        {"name":"card","cardSelected":"crédito","value":"1"},{"name":"card","value":"1"},
        {"name":"vale","externalId":"90","value":"1"},{"name":"cheque","externalId":"x","value":"1"}])");
    novo(p, "1");
    anota->ImportarPedidoAnotaAI(QStringLiteral("v1"));
    // Problems are collected and reported together, products first and then payments in the
    // order's sequence. Repeats are kept, which is why the debit card appears twice.
    EXPECT_EQ(erro("v1"), QStringLiteral("Verifique as Advertências Abaixo Para Relizar a Importação do Pedido\r\n\r\n"
                                         "Produto não Vinculado: Pizza\r\n"
                                         "Produto não Vinculado: Borda\r\n"
                                         "Forma de Pagamento não Vinculada: PIX\r\n"
                                         "Forma de Pagamento não Vinculada: AnotaAi Online\r\n"
                                         "Forma de Pagamento não Vinculada: Pagamento Online\r\n"
                                         "Forma de Pagamento não Vinculada: Cartao Débito\r\n"
                                         "Forma de Pagamento não Vinculada: Cartao Débito\r\n"
                                         "Forma de Pagamento não Vinculada: Cartao Cédito\r\n"
                                         "Forma de Pagamento não Vinculada: card\r\n"
                                         "Forma de Pagamento não Vinculada: cheque\r\n"));
    EXPECT_EQ(entregas(), 0);
}

// The order's total against its parts (items 40 + complement 5 + fee 5 -
// discount 2,5 = 47,50): a total of 0,01 is refused in the row's alert with
// the figures and nothing is imported; amounts of more than two decimals go in
// to cents and still check.
TEST_F(AnotaAIV1, totalConferidoComItensTaxaEDescontos) {
    Json p = pedido("t1");
    p["total"] = 0.01;
    // Starting at "1" leaves the order already accepted, so the later check of "1" shows that a
    // refused total does not take the acceptance back.
    novo(p, "1");
    anota->ImportarPedidoAnotaAI(QStringLiteral("t1"));
    // The complement is counted inside the items' figure: 40 + 5 = 45,00. The message writes
    // amounts with a decimal comma and two places.
    EXPECT_EQ(erro("t1"), QStringLiteral("Pedido Anota AI não importado: itens 45,00 + taxa de entrega 5,00 + taxas "
                                         "0,00 - descontos 2,50 dão 47,50, mas o total do pedido diz 0,01."));
    EXPECT_EQ(entregas(), 0);
    EXPECT_EQ(check("t1"), QStringLiteral("1"));

    // Rounded to cents this becomes 40,00 + 5,00 + 5,00 - 2,50 = 47,50, and 47.4996 also rounds to
    // 47,50. Compared unrounded, the parts give 47.503 and would not match.
    Json q = pedido("t2");
    q["items"][0]["total"] = 39.999;
    q["deliveryFee"] = 5.004;
    q["total"] = 47.4996;
    q["payments"][0]["value"] = "47.4996";
    novo(q, "1");
    anota->ImportarPedidoAnotaAI(QStringLiteral("t2"));
    EXPECT_EQ(erro("t2"), QString());
    // The refused t1 left no delivery, so one row is expected and the queries below need no filter
    // by order.
    ASSERT_EQ(entregas(), 1);
    const auto e = conn().executar(QStringLiteral("select taxaentrega::text, taxatotalgeral::text, totalprodutos::text, "
                                                  "troco::text from entrega"));
    EXPECT_DOUBLE_EQ(e.valor(0, 0).toDouble(), 5);
    EXPECT_DOUBLE_EQ(e.valor(0, 1).toDouble(), 47.5);
    EXPECT_DOUBLE_EQ(e.valor(0, 2).toDouble(), 45);
    EXPECT_DOUBLE_EQ(e.valor(0, 3).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("select valortotal from produtoentrega where codproduto = 12")).toDouble(), 40);
    const auto pg = conn().executar(QStringLiteral("select valorpago, troco from pagamentoparcial"));
    ASSERT_EQ(pg.linhas(), 1);
    EXPECT_DOUBLE_EQ(pg.valor(0, 0).toDouble(), 50);
    EXPECT_DOUBLE_EQ(pg.valor(0, 1).toDouble(), 2.5);
}

TEST_F(AnotaAIV1, falhaNoMeioNaoDeixaNadaEDuasThreadsFazemUmaEntrega) {
    novo(pedido("f1"), "1");
    // A second row of the same id, as a repeated insert of the outside program.
    conn().executar(QStringLiteral("insert into anotaaipedido (id, _check) values ('f1', '1')"));
    // The hook throws at the first step that calls it, in the middle of the import. The exception
    // must reach the caller and the rows already written must be rolled back.
    anota->Passo = [](const QString&) { throw std::runtime_error("queda simulada"); };
    EXPECT_THROW(anota->ImportarPedidoAnotaAI(QStringLiteral("f1")), std::runtime_error);
    EXPECT_EQ(entregas(), 0);
    EXPECT_EQ(um(QStringLiteral("select count(*) from produtoentrega")).toInt(), 0);

    std::vector<std::thread> ts;
    for (int t = 0; t < 3; ++t)
        ts.emplace_back([this] {
            // Each thread has its own connection and integration object, like separate terminals.
            // These objects have no Passo hook, so the simulated failure stays with anota. An
            // exception leaving this lambda would end the whole test program.
            auto c = banco().novaConexao();
            TIntegracaoAnotaAI outro(*c);
            outro.ImportarPedidoAnotaAI(QStringLiteral("f1"));
        });
    for (auto& t : ts)
        t.join();
    EXPECT_EQ(entregas(), 1);
    // Two rows share the id, so a terminal that picked the other row could have made its own
    // delivery. One distinct code shows that the rows do not point at different deliveries.
    EXPECT_EQ(um(QStringLiteral("select count(distinct codentrega) from anotaaipedido where id = 'f1'")).toInt(), 1);
}

TEST_F(AnotaAIV1, prontoFinalizarECancelar) {
    // The recorder takes the place of real message boxes while the scope exists. It is declared
    // first so that it outlives the scope holding its address.
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    novo(pedido("p1"));
    anota->MarcarProntoPedidoAnotaAI(QStringLiteral("p1")); // not imported: nothing
    EXPECT_EQ(falso.estado(QStringLiteral("p1")), 0);
    anota->ImportarPedidoAnotaAI(QStringLiteral("p1"));
    const int entrega = um(QStringLiteral("select codentrega from anotaaipedido")).toInt();
    anota->MarcarProntoPedidoAnotaAI(QStringLiteral("p1"));
    EXPECT_EQ(check("p1"), QStringLiteral("2"));
    anota->FinalizarPedidoAnotaAI(QStringLiteral("p1"));
    EXPECT_EQ(check("p1"), QStringLiteral("3"));
    EXPECT_EQ(finalizados, QList<int>{entrega});

    novo(pedido("p2"));
    // The lambda reads this variable by reference, so changing it later changes the next answer
    // without setting the hook again.
    QString motivo = QStringLiteral("   ");
    anota->PedirJustificativa = [&](QString& j) {
        j = motivo;
        return true;
    };
    // The reason is trimmed before it is judged. A blank one is refused before the platform is
    // called, so the fake's state stays at 0.
    anota->CancelarPedidoAnotaAI(QStringLiteral("p2"));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Justificativa Inválida"));
    EXPECT_EQ(falso.estado(QStringLiteral("p2")), 0);
    // The outer blanks go, while the inner quotes must survive being escaped into the JSON
    // request.
    motivo = QStringLiteral("  Sem \"entregador\"  ");
    anota->CancelarPedidoAnotaAI(QStringLiteral("p2"));
    EXPECT_EQ(check("p2"), QStringLiteral("4"));
    EXPECT_EQ(falso.justificativa(QStringLiteral("p2")), QStringLiteral("Sem \"entregador\""));
    EXPECT_TRUE(cancelados.isEmpty()) << "no delivery to cancel";

    novo(pedido("p3"));
    // Queued answers to the confirmation: the first call is declined and changes nothing, the
    // second is accepted.
    dialogos.Respostas << false << true;
    // The local variant gets the order number (7, shown in the question) and the delivery code
    // (55) from its caller. It updates the row and fires the finishing hook, but the platform's
    // state stays as it was.
    anota->FinalizarPedidoAnotaAISomenteLocal(QStringLiteral("p3"), 7, 55);
    EXPECT_EQ(check("p3"), QStringLiteral("0"));
    anota->FinalizarPedidoAnotaAISomenteLocal(QStringLiteral("p3"), 7, 55);
    EXPECT_EQ(check("p3"), QStringLiteral("3"));
    EXPECT_EQ(falso.estado(QStringLiteral("p3")), 0);
    EXPECT_EQ(finalizados.last(), 55);
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Deseja Alterar o Pedido 7 Para Finalizado?")));
}

// The program's wiring: finishing takes the delivery through the classic
// payment and closes it; cancelling cancels it with one cancellation guide.
TEST_F(AnotaAIV1, ganchosDoProgramaFechamECancelamAEntrega) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    entrega::TDMEntrega entregas(conn());
    QList<int> pagamentos, guias;
    // Payment and printing are replaced by recorders that report success, so the real closing and
    // cancelling code runs without a screen or a printer.
    entregas.Portas.AbrirPagamentoLegado = [&](int e) {
        pagamentos << e;
        return true;
    };
    entregas.Portas.ImprimirGuiaProducao = [&](int e, bool cancelamento, bool, bool) {
        EXPECT_TRUE(cancelamento);
        guias << e;
        return true;
    };
    // Connects the integration to the delivery module, so finishing and cancelling now change
    // entrega rows. The reason hook is set after this call, so the test's answer is the one that
    // stays.
    integracao::ligacao::LigarIntegracaoAnotaAI(*anota, entregas);
    anota->PedirJustificativa = [](QString& j) {
        j = QStringLiteral("Cliente desistiu");
        return true;
    };
    auto status = [&](int e) {
        return um(QStringLiteral("select status from entrega where codentrega = :e"), {{"e", e}}).toString();
    };

    novo(pedido("f1"));
    anota->ImportarPedidoAnotaAI(QStringLiteral("f1"));
    const int fechada = um(QStringLiteral("select codentrega from anotaaipedido where id = 'f1'")).toInt();
    // Without a delivery code the checks below would compare zeros or query a missing row, so the
    // test stops here.
    ASSERT_GT(fechada, 0);
    anota->FinalizarPedidoAnotaAI(QStringLiteral("f1"));
    EXPECT_EQ(pagamentos, QList<int>{fechada});
    EXPECT_EQ(status(fechada), QStringLiteral("Fechada"));

    novo(pedido("c1"));
    anota->ImportarPedidoAnotaAI(QStringLiteral("c1"));
    const int cancelada = um(QStringLiteral("select codentrega from anotaaipedido where id = 'c1'")).toInt();
    ASSERT_GT(cancelada, 0);
    anota->CancelarPedidoAnotaAI(QStringLiteral("c1"));
    EXPECT_EQ(check("c1"), QStringLiteral("4"));
    EXPECT_EQ(status(cancelada), QStringLiteral("Cancelada"));
    // Comparing the whole list also proves the count: a guide printed by both the integration and
    // the delivery module would show up as a second entry.
    EXPECT_EQ(guias, QList<int>{cancelada});
}
