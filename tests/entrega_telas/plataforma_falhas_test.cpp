// Marketplace orders when the iFood platform (the fake over HTTPS) cannot be
// reached, refuses or asks to wait: the program goes on, nothing is taken as
// done that the platform did not take, and the operator reads Portuguese.
#include "controles/cards/botao.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/importacao_pedido.h"
#include "entrega/regras_quadro_v2.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/detalhe_pedido_v2.h"
#include "integracao/falsos/ifood_falso.h"
#include "integracao/ifood_pedidos.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "mesa/abridores_dialogos_v2.h"
#include "plataforma/nucleo/relogio.h"

#include <QApplication>
#include <QRegularExpression>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::entrega_telas;

namespace {

// SetUp gives this one value both to the fake and to the store's access_token; the two must stay
// equal for calls made with the stored token to be accepted.
const QString Token = QStringLiteral("tok-inicial-9");

// Texts an operator must never read: libcurl's English, HTML, JSON.
void SemTextoCru(const QStringList& log) {
    // Matching ignores case, so "ERROR" is caught too, while the Portuguese "erro" passes because
    // the pattern needs the final r. Being static, the pattern is built once.
    static const QRegularExpression cru(
        QStringLiteral("Could not|Couldn't|Failed to|Connection refused|timed out|SSL|<html|<body|\\{\"|error"),
        QRegularExpression::CaseInsensitiveOption);
    // An empty log passes without checking a thing, so the tests first check that the dialog they
    // expect is there.
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(cru)) << l.toStdString();
}

// Each test starts with the store pointing at an address where nobody answers. A test that needs
// the platform calls alcancavel() first, and may switch the address back later.
class FalhasPlataforma : public teste_v2::EntregaV2 {
protected:
    teste::IfoodFalso ifood;
    int loja = 0;
    // One "order>delivery" entry per print, filled by the hook set in SetUp; its size tells how
    // many times the program printed.
    QStringList impressos;

    void SetUp() override {
        EntregaV2::SetUp();
        // The fake serves HTTPS with the test chain, so its CA has to be trusted before the first
        // call. This and the time limit live outside the fixture, which is why TearDown sets them
        // again.
        integracao::DefinirCaBundleIntegracao(teste::cadeiaTeste().ca);
        integracao::DefinirTempoLimiteIntegracaoMs(4000);
        // A 429 leaves a wait that holds back later calls, and TearDown does not drop it. Clearing
        // it here keeps one test's wait from silencing the calls of the next.
        integracao::EsquecerEsperasIntegracao();
        ifood.aceitarToken(Token);
        conn().executar("update configuracao2 set integracao_dinheiro = :f", {{"f", m_dinheiro}});
        // The token expires an hour ahead of the program's clock, so it stays valid for the whole
        // test. The store code 'm1' is the merchantId that the refusal event carries in the
        // cancellation test.
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao, codigo_externo_loja, url_base, "
                       "access_token, refresh_token, token_expira_em) values ('IFOOD', 'Loja Centro', 'm1', :u, :t, "
                       "'ref-0', :x) returning codintegracaodeliveryloja",
                       {{"u", inalcancavel()}, {"t", Token}, {"x", Relogio::agora().addSecs(3600)}});
        // Stands in for the printing: order 7 imported as delivery 12 is kept as "7>12". The
        // lambda holds this fixture's pointer, so it must not outlive the test.
        ImprimirEntregaImportadaV2 = [this](int, int p, int e) { impressos << QStringLiteral("%1>%2").arg(p).arg(e); };
    }
    void TearDown() override {
        ImprimirEntregaImportadaV2 = nullptr;
        // The shared data module was obtained with conn(), so it goes before the base class takes
        // the fixture down.
        DescartarDMDeliveryRestV2();
        integracao::DefinirTempoLimiteIntegracaoMs(15000);
        integracao::DefinirCaBundleIntegracao(QString());
        EntregaV2::TearDown();
    }
    // With no server on the local port the connection is refused at once, so the tests do not have
    // to sit through the 4000 ms limit.
    static QString inalcancavel() {
        return QStringLiteral("https://127.0.0.1:%1").arg(teste::portaLivreSemServidor());
    }
    // Changes only the store's row. A service object created earlier still picks up the new
    // address, as the acceptance test shows by reusing the same one.
    void alcancavel() {
        conn().executar("update integracaodeliveryloja set url_base = :u where codintegracaodeliveryloja = :l",
                        {{"u", ifood.urlBase()}, {"l", loja}});
    }
    // An iFood order the fake knows, stored as the importer stores it.
    int pedido(const QString& id, const QString& status = QStringLiteral("NOVO")) {
        // The figures agree with each other: one item at 20 makes a total of 20, paid by 20 in
        // cash. The item carries the code of the fixture's product, and the same JSON goes to the
        // fake and to json_pedido, so both sides describe one order.
        const teste::IfoodFalso::Json detalhe = {
            {"id", id.toStdString()},
            {"displayId", "4411"},
            {"orderType", "DELIVERY"},
            {"total", {{"orderAmount", 20}}},
            {"customer", {{"name", "Rita Paz"}}},
            {"items",
             {{{"id", "i1"}, {"externalCode", std::to_string(m_lanche)}, {"name", "X-Burger"}, {"quantity", 1},
               {"unitPrice", 20}, {"totalPrice", 20}}}},
            {"payments", {{"methods", {{{"method", "CASH"}, {"type", "OFFLINE"}, {"value", 20}}}}}}};
        ifood.adicionarDetalhe(detalhe);
        // Returns the local key, which the program's methods take; the fake knows the order by id,
        // kept in id_externo. Every order gets the number 4411, the one the refusal notice shows.
        return inteiro("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, numero_pedido, "
                       "id_externo, status_v2, cliente, origem, json_pedido) values (:l, 'IFOOD', '4411', :i, :s, "
                       "'Rita Paz', 'DELIVERY', :j) returning codintegracaodeliverypedido",
                       {{"l", loja}, {"i", id}, {"s", status}, {"j", QString::fromStdString(detalhe.dump())}});
    }
    // Reads the flag from the table, so it sees what was stored and not what an earlier card copy
    // still says.
    bool aceitePendente(int p) {
        return valor("select aceite_pendente from integracaodeliverypedido where codintegracaodeliverypedido = :p",
                     {{"p", p}})
            .toBool();
    }
    int logs(int p, const char* evento, const char* resultado) {
        return inteiro("select count(*) from integracaodeliverylog where codintegracaodeliverypedido = :p "
                       "and evento = :e and resultado = :r",
                       {{"p", p}, {"e", evento}, {"r", resultado}});
    }
    // The card of the order in the board's column of the stage.
    TPedidoQuadroV2 cartao(const QString& etapa) {
        // The QPreparo dataset is used whatever the stage asked for, and the card is built from
        // its current row, so this suits a column with a single order. The dataset stays open
        // afterwards, and the caller may read more fields from it.
        auto& dm = ObterDMDeliveryRestV2(conn());
        dm.AbrirColuna(dm.QPreparo, etapa, QString(), QDateTime(Relogio::hoje(), QTime(0, 0)), 0, false);
        return TPedidoQuadroV2::DaLinha(dm.QPreparo);
    }
};

TEST_F(FalhasPlataforma, ImportarComAPlataformaForaDeixaOAceitePendenteEOReenvioAceita) {
    const int p = pedido(QStringLiteral("if-1"));
    {
        // The block destroys the window before the database checks; its result has to be read
        // while it still exists.
        TFDetalhePedidoRestV2 f(conn());
        f.CarregarPedido(p);
        f.show();
        QApplication::processEvents();
        ASSERT_TRUE(f.BotaoConfirmar()->isEnabled());
        f.BotaoConfirmar()->Click();
        QApplication::processEvents();
        // Imported and printed: the kitchen cooks while the acceptance waits.
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    // An order not imported has a null codentrega; coalesce turns it into 0, and the assertion
    // below then stops the test.
    const int e = inteiro("select coalesce(codentrega, 0) from integracaodeliverypedido where "
                          "codintegracaodeliverypedido = :p",
                          {{"p", p}});
    ASSERT_GT(e, 0);
    EXPECT_EQ(impressos, QStringList{QStringLiteral("%1>%2").arg(p).arg(e)});
    EXPECT_TRUE(aceitePendente(p));
    // The failed attempt leaves one ALERTA row; the later success adds a row of its own with
    // SUCESSO.
    EXPECT_EQ(logs(p, "ACEITE", "ALERTA"), 1);
    EXPECT_EQ(ifood.estado("if-1"), "PLACED");
    // filter() with a string looks for plain text, so the bar is the log's separator between kind
    // and title, not an "or".
    ASSERT_FALSE(m_dialogos.log.filter("informar|Importar pedido").isEmpty()) << m_dialogos.log.join("\n").toStdString();
    EXPECT_TRUE(m_dialogos.log.filter("informar|Importar pedido").first().contains(
        "Pedido importado, mas a plataforma não recebeu o aceite.|Sem conexão com a plataforma"))
        << m_dialogos.log.join("\n").toStdString();
    SemTextoCru(m_dialogos.log);

    // The board shows the card flagged and offers to send the acceptance again.
    TPedidoQuadroV2 c = cartao(QStringLiteral("EM_PREPARO"));
    ASSERT_EQ(c.Cod, p);
    EXPECT_TRUE(c.AceitePendente);
    // The order is already in preparation, so the pending flag is what brings the accept action
    // back; once the flag is gone, the same call no longer offers it.
    const TAcoesPedidoV2 acoes = TcDeliveryRestV2::AcoesDoPedido(c, TEtapasLigadasV2{});
    EXPECT_TRUE(acoes.contem(apAceitar));
    const TBotoesPedidoV2 b = BotoesDoPedido(c, acoes);
    EXPECT_TRUE(b.Aceitar);
    EXPECT_EQ(b.TextoAceitar, "Reenviar aceite");
    // Reads the row cartao() left open, so it must come before anything opens that dataset again.
    EXPECT_TRUE(ObterDMDeliveryRestV2(conn()).QPreparo.FieldByName("erro").AsString().startsWith("Aceite pendente"));

    // Still down: the retry fails in Portuguese and the flag stays.
    TcDeliveryRestV2 servico(conn());
    // Without this the checks below would also read the dialogs of the import.
    m_dialogos.log.clear();
    EXPECT_FALSE(servico.ExecutarAcao(apAceitar, c, false, nullptr));
    EXPECT_TRUE(aceitePendente(p));
    EXPECT_FALSE(m_dialogos.log.filter("A plataforma ainda não recebeu o aceite").isEmpty());
    SemTextoCru(m_dialogos.log);

    // Back up: the retry accepts it and the flag goes.
    alcancavel();
    EXPECT_TRUE(servico.ExecutarAcao(apAceitar, c, false, nullptr));
    EXPECT_EQ(ifood.estado("if-1"), "CONFIRMED");
    EXPECT_FALSE(aceitePendente(p));
    EXPECT_EQ(logs(p, "ACEITE", "SUCESSO"), 1);
    // The card is a copy taken while the flag was set, so it has to be read again to show the
    // change.
    c = cartao(QStringLiteral("EM_PREPARO"));
    EXPECT_FALSE(c.AceitePendente);
    EXPECT_FALSE(TcDeliveryRestV2::AcoesDoPedido(c, TEtapasLigadasV2{}).contem(apAceitar));
    EXPECT_EQ(impressos.size(), 1) << "the retry prints nothing again";
}

TEST_F(FalhasPlataforma, AvancarEtapaSemPlataformaPerguntaEmPortugues) {
    alcancavel();
    const int p = pedido(QStringLiteral("if-2"));
    TcDeliveryRestV2 servico(conn());
    ASSERT_TRUE(servico.AceitarPedido(p));
    // The order is accepted while the platform answers, so what fails next is the stage change
    // alone and not a pending acceptance.
    conn().executar("update integracaodeliveryloja set url_base = :u", {{"u", inalcancavel()}});
    m_dialogos.log.clear();
    m_dialogos.respostas = {false}; // "Voltar"
    EXPECT_FALSE(servico.MarcarProntoPedido(p));
    // Exactly one question: the operator is asked once per attempt. Answering no keeps the stored
    // stage at EM_PREPARO.
    ASSERT_EQ(m_dialogos.log.filter("confirmar|Etapa do pedido").size(), 1) << m_dialogos.log.join("\n").toStdString();
    EXPECT_TRUE(m_dialogos.log.filter("confirmar|Etapa do pedido").first().contains("Sem conexão com a plataforma"));
    SemTextoCru(m_dialogos.log);
    EXPECT_EQ(valor("select status_v2 from integracaodeliverypedido where codintegracaodeliverypedido = :p", {{"p", p}})
                  .toString(),
              "EM_PREPARO");
}

} // namespace

namespace {

TEST_F(FalhasPlataforma, CancelamentoSolicitadoERecusadoDeixaOPedidoVivoComAviso) {
    alcancavel();
    const int p = pedido(QStringLiteral("if-3"));
    TcDeliveryRestV2 servico(conn());
    ASSERT_TRUE(servico.AceitarPedido(p));
    const int e = inteiro("select codentrega from integracaodeliverypedido where codintegracaodeliverypedido = :p",
                          {{"p", p}});
    ifood.definirMotivos(teste::IfoodFalso::Json::array({{{"cancelCodeId", "501"}, {"description", "Sem entregador"}}}));
    // Answers the reason dialog with the first entry, which comes as code=description: "501=Sem
    // entregador" gives "501" and "Sem entregador". The second section() runs to the end, so a
    // description with its own equals sign stays whole.
    AbridorSelecionarMotivoCancelamentoV2 = [](const QStringList& m, QString& codigo, QString& descricao) {
        codigo = m.first().section('=', 0, 0);
        descricao = m.first().section('=', 1);
        return true;
    };
    // The same marker goes through three calls: this one finds nothing, the one after the refusal
    // returns its notice, and the next is empty again.
    int marcador = -1;
    EXPECT_TRUE(servico.AvisosDeCancelamento(marcador).isEmpty());
    m_dialogos.respostas = {true};
    EXPECT_TRUE(servico.CancelarPedidoPainel(p));
    AbridorSelecionarMotivoCancelamentoV2 = nullptr;
    // Only requested: nothing changes here, no stock back, no cancellation guide.
    EXPECT_EQ(ifood.estado("if-3"), "CANCELLATION_REQUESTED");
    EXPECT_EQ(valor("select status_v2 from integracaodeliverypedido where codintegracaodeliverypedido = :p", {{"p", p}})
                  .toString(),
              "EM_PREPARO");
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_TRUE(m_impressos.filter("cancelamento").isEmpty());
    // The order stays in this set while the platform has not answered; the refusal takes it out.
    EXPECT_TRUE(CancelamentosSolicitados().contains(p));
    EXPECT_FALSE(m_dialogos.log.filter("Cancelamento solicitado ao canal.").isEmpty());

    // The platform refuses: the polling logs it on the order, the board tells it.
    ifood.adicionarEvento({{"orderId", "if-3"}, {"fullCode", "CANCELLATION_REQUEST_FAILED"}, {"merchantId", "m1"}});
    // The adapter gets a raw pointer, so loja_ is declared first and is destroyed after it.
    auto loja_ = integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja);
    integracao::TIntegracaoV2IfoodPedidosAdapter adapter(loja_.get(), &conn());
    // The refusal event brings no new order, so the list is empty although the event was consumed.
    EXPECT_TRUE(adapter.ConsultarPedidos().empty());
    EXPECT_EQ(ifood.eventosPendentes(), 0);
    EXPECT_EQ(servico.AvisosDeCancelamento(marcador),
              QStringList{"Pedido #4411: O iFood recusou o cancelamento; o pedido segue normalmente."});
    EXPECT_FALSE(CancelamentosSolicitados().contains(p)) << "a new cancellation starts from scratch";
    EXPECT_TRUE(servico.AvisosDeCancelamento(marcador).isEmpty()) << "each notice once";
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_EQ(valor("select status_v2 from integracaodeliverypedido where codintegracaodeliverypedido = :p", {{"p", p}})
                  .toString(),
              "EM_PREPARO");
}

TEST_F(FalhasPlataforma, Um429NaTelaNaoDormeEAvisaQuandoTentarDeNovo) {
    QList<int> esperas;
    // Replaces the real sleep with one that only records the milliseconds asked for. It refers to
    // a local list, so it is reset before the test ends.
    integracao::DefinirEsperaIntegracao([&esperas](int ms) { esperas << ms; });
    alcancavel();
    const int p = pedido(QStringLiteral("if-4"));
    TcDeliveryRestV2 servico(conn());
    ASSERT_TRUE(servico.AceitarPedido(p));
    teste::RespostaHttp limitada;
    limitada.status = 429;
    limitada.texto = "Too Many Requests";
    limitada.cabecalhos = {{"Retry-After", "30"}};
    // Scripted only after the acceptance, and only for the ready call, whose reply asks for a
    // 30-second wait.
    ifood.roteirizar("/order/v1.0/orders/if-4/readyToPickup", limitada);
    m_dialogos.log.clear();
    m_dialogos.respostas = {false, false};
    EXPECT_FALSE(servico.MarcarProntoPedido(p));
    // This second try falls inside the 30 seconds: the operator gets the question again, but no
    // request leaves.
    EXPECT_FALSE(servico.MarcarProntoPedido(p));
    integracao::DefinirEsperaIntegracao({});
    EXPECT_TRUE(esperas.isEmpty()) << "the GUI thread never sleeps";
    EXPECT_EQ(ifood.pedidos("/order/v1.0/orders/if-4/readyToPickup").size(), 1) << "no call while the wait lasts";
    const QStringList perguntas = m_dialogos.log.filter("confirmar|Etapa do pedido");
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_TRUE(perguntas[0].contains("A plataforma está limitando as chamadas (HTTP 429); nova tentativa em 30 s."))
        << perguntas[0].toStdString();
    // The seconds are left out here because the remaining time depends on how long the first
    // attempt took.
    EXPECT_TRUE(perguntas[1].contains("A plataforma está limitando as chamadas (HTTP 429); nova tentativa em"));
    SemTextoCru(m_dialogos.log);
}

} // namespace

namespace {

TEST_F(FalhasPlataforma, AceiteAutomaticoReenviaEmSegundoPlanoOQueFicouPendente) {
    const int p = pedido(QStringLiteral("if-5"));
    // Accepting returns true even with the platform down: the import is done and only the
    // acceptance is left pending.
    ASSERT_TRUE(TcDeliveryRestV2(conn()).AceitarPedido(p));
    ASSERT_TRUE(aceitePendente(p));
    // The platform answers from here on, so in the first half only the store's settings can hold
    // the acceptance back.
    alcancavel();
    // A store that waits for the operator: nothing goes on its own.
    EXPECT_EQ(TImportacaoPedido(conn()).AceitesPendentesAutomaticos(), 0);
    ReenviarAceitesPendentesEmSegundoPlano(conn(), 0);
    // The resend runs in the background; without waiting for it, the checks below could read the
    // order before it finished.
    AguardarReenvioAceites();
    EXPECT_TRUE(aceitePendente(p));
    EXPECT_TRUE(ifood.pedidos("/order/v1.0/orders/if-5/confirm").isEmpty());

    conn().executar("update integracaodeliveryloja set aceitar_automatico = true, importar_automatico = true");
    // The same pending order counts as 1 once the store accepts on its own, and as 0 again after
    // the resend succeeds.
    EXPECT_EQ(TImportacaoPedido(conn()).AceitesPendentesAutomaticos(), 1);
    ReenviarAceitesPendentesEmSegundoPlano(conn(), 0);
    AguardarReenvioAceites();
    EXPECT_FALSE(aceitePendente(p));
    EXPECT_EQ(ifood.estado("if-5"), "CONFIRMED");
    EXPECT_EQ(logs(p, "ACEITE", "SUCESSO"), 1);
    EXPECT_EQ(TImportacaoPedido(conn()).AceitesPendentesAutomaticos(), 0);
}

} // namespace
