// The board's actions: which a card allows, and what carrying one out does
// on the platform (a fake adapter) and here.
#include "entrega/delivery_rest_v2.h"
#include "entrega/despachar_varios_v2.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/dm_entrega.h"
#include "integracao/pedido_delivery.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/dialogos_falsos.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::entrega {
namespace {

using namespace mesalto::integracao;
using namespace mesalto::teste;

// A platform adapter that answers from its public fields and records what it was asked. A test
// changes the fields between actions to accept, refuse or merely acknowledge a request, then reads
// Chamadas and UltimoMotivo to see what reached the platform.
class AdapterQuadro : public IIntegracaoPedidosDelivery {
public:
    QList<TIntegracaoPedidoAcao> Suporta{ipaAceitar, ipaCancelar, ipaPronto, ipaDespachar, ipaFinalizar};
    bool Recusar = false, Solicitado = false, FinalizadoPeloCanal = false;
    QStringList Chamadas;
    QString UltimoMotivo;
    TIntegracaoDeliveryTipo Tipo() const override { return idtZapeta; }
    TResultadoIntegracao TestarConexao() override { return TResultadoIntegracao::Ok({}); }
    TListaPollingDelivery ConsultarPedidos() override { return {}; }
    TResultadoIntegracao ConfirmarRecebimento(const TPedidoPollingDelivery*) override { return TResultadoIntegracao::Ok({}); }
    // The stored text is ignored. The answer is built from the field's value at the moment of the
    // call, so a test can set FinalizadoPeloCanal after the adapter has been registered.
    std::unique_ptr<TPedidoDelivery> ParsePedido(const QString&) override {
        auto p = std::make_unique<TPedidoDelivery>();
        p->FinalizadoPeloCanal = FinalizadoPeloCanal;
        p->Canal = QStringLiteral("iFood");
        return p;
    }
    // The call is recorded before the answer is chosen, so Chamadas also lists refused calls. A
    // refusal takes precedence over Solicitado, which is only passed on with a success.
    TResultadoIntegracao responder(const QString& oque) {
        Chamadas << oque;
        if (Recusar)
            return TResultadoIntegracao::Falha(QStringLiteral("Pedido \"fora\" do prazo"));
        auto r = TResultadoIntegracao::Ok(QStringLiteral("ok"));
        r.Solicitado = Solicitado;
        return r;
    }
    TResultadoIntegracao AceitarPedido(const QString&) override { return responder("aceitar"); }
    TResultadoIntegracao ListarMotivosCancelamento(const QString&, QStringList& m) override {
        // No list of reasons is offered, and any entries the caller left in it are removed.
        m.clear();
        return TResultadoIntegracao::Ok({});
    }
    TResultadoIntegracao CancelarPedido(const QString&, const QString& motivo, const QString&) override {
        // Kept exactly as received and even when the call is refused, so tests can check what the
        // service did to the typed text.
        UltimoMotivo = motivo;
        return responder("cancelar");
    }
    TResultadoIntegracao MarcarPronto(const QString&) override { return responder("pronto"); }
    TResultadoIntegracao DespacharPedido(const QString&) override { return responder("despachar"); }
    TResultadoIntegracao FinalizarPedido(const QString&) override { return responder("finalizar"); }
    bool SuportaAcao(TIntegracaoPedidoAcao a) const override { return Suporta.contains(a); }
};

// Shared by the registered factory and the tests. While it is empty, the platform behaves as one
// without an adapter.
std::shared_ptr<AdapterQuadro> g_adapter;

void RegistrarFalso() {
    // The factory captures nothing and reads g_adapter on each call. A test can therefore replace
    // or reset the adapter after registration, and an empty pointer is handed on as an empty
    // interface pointer.
    RegistrarAdapterPedidos(idtZapeta, [](TIntegracaoDeliveryLoja*, bd::Conexao*) {
        return std::static_pointer_cast<IIntegracaoPedidosDelivery>(g_adapter);
    });
}

// Builds a card without the database. A cod of 0 stands for an own order and an entrega of 0 for
// one not imported yet. The number is fixed at 12, which differs from the 4321 stored by
// importado, so a text shows which of the two it used.
TPedidoQuadroV2 Card(int cod, int entrega, const char* plataforma, const char* origem, const char* etapa) {
    TPedidoQuadroV2 p;
    p.Cod = cod;
    p.CodEntrega = entrega;
    p.Numero = QStringLiteral("12");
    p.Plataforma = QString::fromUtf8(plataforma);
    p.Origem = QString::fromUtf8(origem);
    p.Etapa = QString::fromUtf8(etapa);
    return p;
}

TEST(AcoesDoPedido, TabelaDeCasos) {
    g_adapter = std::make_shared<AdapterQuadro>();
    // Finalising is left out on purpose: a platform order that must be dispatched first then
    // offers no apFinalizar before DESPACHADO.
    g_adapter->Suporta = {ipaDespachar, ipaCancelar, ipaPronto};
    RegistrarFalso();
    // The first flag is the PRONTO stage and the second is the on-the-road stage, as the two
    // variants below show by switching off one each.
    const TEtapasLigadasV2 tudo{true, true, true};
    const TEtapasLigadasV2 semPronto{false, true, true};
    const TEtapasLigadasV2 semRota{true, false, true};
    // Each case pairs a card and the stages switched on with the exact set of actions expected.
    // Two neighbouring cases often differ in one input only, so a failure points to the rule
    // behind it: the same ZAPETA card keeps apDespachar without the road stage, while an own
    // delivery loses it.
    struct Caso {
        const char* nome;
        TPedidoQuadroV2 card;
        TEtapasLigadasV2 etapas;
        TAcoesPedidoV2 esperado;
    } casos[] = {
        {"vazio", Card(0, 0, "VIANOR", "ENTREGA", "EM_PREPARO"), tudo, {}},
        {"novo", Card(5, 0, "IFOOD", "DELIVERY", "NOVO"), tudo, {apAceitar, apCancelar}},
        {"balcão próprio sem pronto", Card(0, 9, "VIANOR", "BALCAO", "EM_PREPARO"), semPronto, {apCancelar, apFinalizar}},
        {"entrega própria pronta", Card(0, 9, "VIANOR", "ENTREGA", "PRONTO"), tudo,
         {apCancelar, apDespachar, apFinalizar}},
        {"entrega própria sem em rota", Card(0, 9, "VIANOR", "ENTREGA", "PRONTO"), semRota, {apCancelar, apFinalizar}},
        {"despacho obrigatório", Card(5, 9, "ZAPETA", "DELIVERY", "EM_PREPARO"), tudo,
         {apCancelar, apPronto, apDespachar}},
        {"despacho obrigatório sem em rota", Card(5, 9, "ZAPETA", "DELIVERY", "EM_PREPARO"), semRota,
         {apCancelar, apPronto, apDespachar}},
        {"etapa em minúsculas", Card(0, 9, "VIANOR", "entrega", "pronto"), tudo, {apCancelar, apDespachar, apFinalizar}},
        {"despachado", Card(5, 9, "ZAPETA", "DELIVERY", "DESPACHADO"), tudo, {apCancelar, apFinalizar}},
        {"finalizado próprio", Card(0, 9, "VIANOR", "ENTREGA", "FINALIZADO"), tudo, {apReabrir}},
        {"finalizado da plataforma", Card(5, 9, "ZAPETA", "DELIVERY", "FINALIZADO"), tudo, {}},
        {"vianor com pedido", Card(5, 9, "VIANOR", "ENTREGA", "FINALIZADO"), tudo, {}},
        {"plataforma sem adaptador", Card(5, 9, "RAPPI", "DELIVERY", "PRONTO"), tudo, {apCancelar, apFinalizar}},
        {"etapa desconhecida", Card(0, 9, "VIANOR", "ENTREGA", "ERRO"), tudo, {}},
    };
    // Sets are compared through their text, so a failure prints the actions by name along with the
    // case.
    for (const auto& c : casos)
        EXPECT_EQ(TcDeliveryRestV2::AcoesDoPedido(c.card, c.etapas).texto(), c.esperado.texto()) << c.nome;
    // Each action takes the bit of its position in the enum: apAceitar is 1 shifted by 0 and
    // apFinalizar is 1 shifted by 4, which gives 17. Reordering the enum would change these
    // values.
    EXPECT_EQ((TAcoesPedidoV2{apAceitar, apFinalizar}).bits(), 1 + 16);
    // The pointer is global and would otherwise carry this test's reduced set of supported actions
    // into the next test.
    g_adapter.reset();
}

// Runs the real service against the test database, with scripted dialogs and the fake adapter in
// place of the user and the platform. Answers are queued in dlg->respostas before an action, and
// dlg->log then tells what was shown.
class QuadroServico : public TesteComBanco {
protected:
    std::unique_ptr<mesa::teste_v2::DialogosFalsos> dlg;
    std::unique_ptr<RelogioFixo> relogio;
    int loja = 0, ids = 0;

    void SetUp() override {
        TesteComBanco::SetUp();
        // The minutes matter: 12:34 is the time that the repeated cancellation must quote.
        relogio = std::make_unique<RelogioFixo>(QDateTime(QDate(2026, 3, 10), QTime(12, 34)));
        dlg = std::make_unique<mesa::teste_v2::DialogosFalsos>();
        g_adapter = std::make_shared<AdapterQuadro>();
        RegistrarFalso();
        // Requested cancellations are remembered outside the service object, so a request from an
        // earlier test could bring up the reminder here.
        CancelamentosSolicitados().clear();
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao) values ('ZAPETA', 'Loja') "
                       "returning codintegracaodeliveryloja");
    }
    void TearDown() override {
        g_adapter.reset();
        // The tests install lambdas that hold references to their local variables. Left in place,
        // the hook would point at variables that no longer exist.
        mesa::AbridorMotivoCancelamentoV2 = nullptr;
        DescartarDMDeliveryRestV2();
        dlg.reset();
        relogio.reset();
        TesteComBanco::TearDown();
    }
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    QString texto(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toString(); }
    // A marketplace order imported at `etapa`; its card.
    TPedidoQuadroV2 importado(const QString& etapa) {
        // Each call uses the next value of ids for the external id, so several orders in one test
        // do not collide.
        const int p = inteiro("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, id_externo, "
                              "numero_pedido, status_v2, status_externo, origem) values (:l, 'ZAPETA', :x, '4321', :s, "
                              "'CONFIRMED', 'DELIVERY') returning codintegracaodeliverypedido",
                              {{"l", loja}, {"s", etapa}, {"x", QStringLiteral("x%1").arg(++ids)}});
        const int e = inteiro("insert into entrega (tipo, etapa, status, codintegracao) values ('ENTREGA', :s, 'Aberta', :p) "
                              "returning codentrega",
                              {{"s", etapa}, {"p", p}});
        // The two rows point at each other, and the order exists first, so its side of the link
        // can only be filled in once the entrega has a key.
        conn().executar("update integracaodeliverypedido set codentrega = :e where codintegracaodeliverypedido = :p",
                        {{"e", e}, {"p", p}});
        // The pointer from constData is valid only until the end of this statement, which is
        // enough because Card copies the text.
        return Card(p, e, "ZAPETA", "DELIVERY", etapa.toUtf8().constData());
    }
    // Returns the stage on both sides as "order/entrega". Checking them as one text catches an
    // action that moves only one of the two rows.
    QString etapas(const TPedidoQuadroV2& c) {
        return texto("select p.status_v2 || '/' || e.etapa from integracaodeliverypedido p join entrega e "
                     "on e.codentrega = p.codentrega where p.codintegracaodeliverypedido = :p",
                     {{"p", c.Cod}});
    }
    // Returns the order's log lines in the order they were written, each with its result in front,
    // so SUCESSO and ALERTA are checked together with the message.
    QStringList logs(int cod) {
        QStringList r;
        const auto res = conn().executar("select resultado || ': ' || mensagem from integracaodeliverylog "
                                         "where codintegracaodeliverypedido = :p order by codintegracaodeliverylog",
                                         {{"p", cod}});
        for (int i = 0; i < res.linhas(); ++i)
            r << res.valor(i, 0).toString();
        return r;
    }
};

TEST_F(QuadroServico, DespachoAceitoRecusadoEAvancadoAqui) {
    TcDeliveryRestV2 s(conn());
    const auto aceito = importado("PRONTO");
    // The platform accepts, so nothing is asked and both rows move.
    EXPECT_TRUE(s.ExecutarAcao(apDespachar, aceito, false));
    EXPECT_EQ(etapas(aceito), "DESPACHADO/DESPACHADO");
    EXPECT_EQ(logs(aceito.Cod), QStringList{"SUCESSO: Despacho enviado a plataforma."});
    EXPECT_TRUE(dlg->log.contains("aguarde|Enviando \"Despacho\" à plataforma...|"));
    // The wait notice was shown while sending and must be gone when the action returns.
    EXPECT_FALSE(dlg->visivel);

    g_adapter->Recusar = true;
    const auto voltar = importado("PRONTO");
    // The queued false answers the question whether to advance only here.
    dlg->respostas = {false};
    EXPECT_FALSE(s.ExecutarAcao(apDespachar, voltar, false));
    EXPECT_EQ(etapas(voltar), "PRONTO/PRONTO") << "Voltar changes nothing";
    EXPECT_TRUE(logs(voltar.Cod).isEmpty());
    // The question quotes the platform's own reason, including its inner quotation marks, so the
    // operator can decide with it in view.
    EXPECT_TRUE(dlg->log.last().startsWith(
        "confirmar|Etapa do pedido|Avançar a etapa apenas aqui?|Avançar aqui|A plataforma não aceitou \"Despacho\": "
        "Pedido \"fora\" do prazo||Voltar"))
        << qPrintable(dlg->log.last());

    const auto aqui = importado("PRONTO");
    // The same refusal, but the operator now chooses to advance here. Both rows move, and the log
    // keeps the platform's reason as an ALERTA.
    dlg->respostas = {true};
    EXPECT_TRUE(s.ExecutarAcao(apDespachar, aqui, false));
    EXPECT_EQ(etapas(aqui), "DESPACHADO/DESPACHADO");
    EXPECT_EQ(logs(aqui.Cod), QStringList{"ALERTA: Despacho avancado so no painel. Plataforma: Pedido \"fora\" do prazo"});
    EXPECT_FALSE(dlg->visivel);

    // The dispatch of several orders runs silent and collects the reason.
    const auto lote = importado("PRONTO");
    QString motivo;
    // The true asks for silent work: the refusal comes back through motivo instead of a question,
    // and the order stays where it was. The log still records it, with a wording of its own for
    // the batch.
    EXPECT_FALSE(s.DespacharPedidoPainel(lote.Cod, true, motivo));
    EXPECT_EQ(motivo, "Pedido \"fora\" do prazo");
    EXPECT_EQ(etapas(lote), "PRONTO/PRONTO");
    EXPECT_EQ(logs(lote.Cod), QStringList{"ALERTA: Despacho recusado pela plataforma no lote: Pedido \"fora\" do prazo"});
}

TEST_F(QuadroServico, SemAdaptadorOuSemEventoAplicaSoAqui) {
    TcDeliveryRestV2 s(conn());
    // The adapter exists but does not take the ready event, so the stage changes here without a
    // call to it. The log says so, and the result still counts as SUCESSO.
    g_adapter->Suporta = {ipaDespachar};
    const auto semEvento = importado("EM_PREPARO");
    EXPECT_TRUE(s.ExecutarAcao(apPronto, semEvento, false));
    EXPECT_EQ(etapas(semEvento), "PRONTO/PRONTO");
    EXPECT_EQ(logs(semEvento.Cod),
              QStringList{"SUCESSO: Pedido pronto aplicada apenas no painel (esta plataforma nao recebe este evento)."});
    // From here on the factory returns an empty pointer, which is the case of a platform with no
    // adapter at all.
    g_adapter.reset();
    const auto semAdapter = importado("EM_PREPARO");
    EXPECT_TRUE(s.ExecutarAcao(apPronto, semAdapter, false));
    EXPECT_EQ(etapas(semAdapter), "PRONTO/PRONTO");
    // An unknown order ends in a notice and false, not in an exception.
    EXPECT_FALSE(s.MarcarProntoPedido(999999));
    EXPECT_TRUE(dlg->log.last().startsWith("informar|Pedido|Pedido não encontrado."));
}

TEST_F(QuadroServico, FinalizadoPeloCanalNaoEnviaNada) {
    TcDeliveryRestV2 s(conn());
    // The parsed order now says that the channel itself concludes it, so the board must not send
    // the finish event.
    g_adapter->FinalizadoPeloCanal = true;
    auto card = importado("DESPACHADO");
    conn().executar("update entrega set status = 'Fechada' where codentrega = :e", {{"e", card.CodEntrega}});
    // The stage is written again after the closing, so the action starts from DESPACHADO whatever
    // the change of status did to it.
    conn().executar("update entrega set etapa = 'DESPACHADO' where codentrega = :e", {{"e", card.CodEntrega}});
    dlg->respostas = {true};
    EXPECT_TRUE(s.ExecutarAcao(apFinalizar, card, false));
    // The adapter supports finalising and is still not called: the flag of the order outweighs the
    // supported actions.
    EXPECT_TRUE(g_adapter->Chamadas.isEmpty());
    EXPECT_EQ(etapas(card), "FINALIZADO/FINALIZADO");
    EXPECT_EQ(logs(card.Cod), QStringList{"SUCESSO: Finalizacao aplicada apenas no painel: quem conclui este pedido e o "
                                          "iFood (a conclusao chega pelo polling)."});
    // The card's number 12 is shown here. The hint under the question depends on the order being
    // closed already: it says that the payment has been registered.
    EXPECT_TRUE(dlg->log.contains("confirmar|Finalizar pedido|Mover o pedido nº 12 para Finalizados?|Finalizar|"
                                  "Ele já está fechado: o pagamento já foi registrado.||Voltar"));
}

TEST_F(QuadroServico, CancelamentoSolicitadoEPedidoDeNovo) {
    TcDeliveryRestV2 s(conn());
    // The platform accepts the call but only as a request, which is not yet a cancellation.
    g_adapter->Solicitado = true;
    const auto card = importado("EM_PREPARO");
    QString digitado = QStringLiteral("  cliente desistiu  ");
    // Takes the place of the dialog for the reason. It hands back whatever digitado holds at that
    // moment, and the check on alvo shows that the title uses the stored number and not the one on
    // the card.
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString& alvo, const QString&, bool,
                                            bool, QString& motivo, const QString&, bool, const QString&) {
        EXPECT_EQ(alvo, "#4321");
        motivo = digitado;
        return true;
    };
    dlg->respostas = {true};
    EXPECT_TRUE(s.ExecutarAcao(apCancelar, card, false));
    // The spaces around the typed reason are removed before it is sent.
    EXPECT_EQ(g_adapter->UltimoMotivo, "cliente desistiu");
    EXPECT_EQ(etapas(card), "EM_PREPARO/EM_PREPARO") << "only requested: nothing changes here";
    EXPECT_TRUE(logs(card.Cod).last().startsWith("ALERTA: Cancelamento SOLICITADO ao canal"));

    // The clock moves to 13:00, so a message that showed the current time instead of the time of
    // the request would be noticed.
    relogio = std::make_unique<RelogioFixo>(QDateTime(QDate(2026, 3, 10), QTime(13, 0)));
    // This time the platform carries out the cancellation at once.
    g_adapter->Solicitado = false;
    dlg->respostas = {true};
    // Emptied so that first() below is the confirmation of the second attempt.
    dlg->log.clear();
    EXPECT_TRUE(s.ExecutarAcao(apCancelar, card, false));
    EXPECT_TRUE(dlg->log.first().contains("O cancelamento deste pedido já foi solicitado ao canal às 12:34 e ainda não "
                                          "foi confirmado."))
        << qPrintable(dlg->log.first());
    // Only now does the marketplace row change: a confirmed cancellation is applied here, a
    // requested one is not.
    EXPECT_EQ(texto("select status_v2 from integracaodeliverypedido where codintegracaodeliverypedido = :p",
                    {{"p", card.Cod}}),
              "CANCELADO");
}

// The reason is checked after trimming, so blanks count as no reason, and it is cut to the length
// that can be sent. The lambda reads digitado by reference, which lets the test change the text
// for the second order without installing the hook again.
TEST_F(QuadroServico, MotivoEmBrancoEMotivoLongo) {
    TcDeliveryRestV2 s(conn());
    const auto card = importado("EM_PREPARO");
    QString digitado = QStringLiteral("   ");
    mesa::AbridorMotivoCancelamentoV2 = [&](const QString&, const QString&, const QString&, const QString&, bool, bool,
                                            QString& motivo, const QString&, bool, const QString&) {
        motivo = digitado;
        return true;
    };
    dlg->respostas = {true};
    EXPECT_FALSE(s.CancelarPedidoPainel(card.Cod));
    EXPECT_TRUE(dlg->log.last().startsWith("informar|Cancelar pedido|Informe o motivo do cancelamento."));
    // The missing reason stops the action before anything is sent to the platform.
    EXPECT_TRUE(g_adapter->Chamadas.isEmpty());

    digitado = QString(300, QLatin1Char('m'));
    dlg->respostas = {true};
    const auto outro = importado("EM_PREPARO");
    // No classic module here: the order is cancelled on the platform and in
    // the marketplace row.
    EXPECT_TRUE(s.CancelarPedidoPainel(outro.Cod));
    // 300 characters are typed and 255 arrive.
    EXPECT_EQ(g_adapter->UltimoMotivo.size(), 255);
}

TEST_F(QuadroServico, CancelarComEntregaPedeAutorizacaoQuandoConfigurado) {
    TcDeliveryRestV2 s(conn());
    conn().executar("update configuracao set cancelarcomsenha = true");
    // The update changes nothing when the table is empty, so the row is then inserted. Either way
    // the setting is on.
    if (inteiro("select count(*) from configuracao") == 0)
        conn().executar("insert into configuracao (cancelarcomsenha) values (true)");
    const auto card = importado("EM_PREPARO");
    dlg->respostas = {true, false}; // confirm, then the supervisor refuses
    EXPECT_FALSE(s.CancelarPedidoPainel(card.Cod));
    // Authorisation is the last dialog, and it comes after the confirmation. The refusal must stop
    // the action before the platform is called, since a cancellation there could not be taken back
    // from here.
    EXPECT_TRUE(dlg->log.last().startsWith("autorizar|"));
    EXPECT_TRUE(g_adapter->Chamadas.isEmpty());
    EXPECT_EQ(etapas(card), "EM_PREPARO/EM_PREPARO");
}

// An own delivery leaves for the road only with its courier: asked when
// none is named (the board's setting off), the order stays where it was when
// the choice is abandoned or leaves no courier; one already named goes at once.
TEST_F(QuadroServico, EntregaPropriaSoSaiComEntregador) {
    TcDeliveryRestV2 s(conn());
    TDMEntrega dm(conn());
    // The board asks for its entrega module through this hook, so it gets the local dm with the
    // fake courier dialog attached further down.
    DMEntregaDoQuadroV2 = [&dm] { return &dm; };
    // Clears the hook however the test ends. It is declared after dm and so destroyed before it,
    // which means the hook never points at a module that is gone.
    struct Fim {
        ~Fim() { DMEntregaDoQuadroV2 = nullptr; }
    } fim;
    const int zeca = inteiro("insert into funcionario (nome, entregador) values ('Zeca', true) returning codfuncionario");
    const int e = inteiro("insert into entrega (tipo, etapa, status, datahorasolicitacao) "
                          "values ('ENTREGA', 'PRONTO', 'Aberta', now()) returning codentrega");
    const auto card = Card(0, e, "VIANOR", "ENTREGA", "PRONTO");
    // Stage and courier in one text, with 0 for no courier: PRONTO/0 means that nothing happened.
    auto etapa = [&] {
        return texto("select etapa || '/' || coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e",
                     {{"e", e}});
    };
    QList<int> perguntas;
    int escolha = 0; // 0: abandoned; -1: confirmed with no courier; else the courier
    // The dialog itself writes the courier to the entrega and only reports whether it was
    // confirmed. With -1 it confirms without writing, so the service has to look at the row again
    // and cannot rely on the true alone.
    dm.Portas.Telas.EntregadorV2 = [&](int cod) {
        perguntas << cod;
        if (escolha == 0)
            return false;
        if (escolha > 0)
            conn().executar("update entrega set codfuncionarioentrega = :f where codentrega = :e",
                            {{"f", escolha}, {"e", cod}});
        return true;
    };
    EXPECT_FALSE(s.ExecutarAcao(apDespachar, card, false));
    EXPECT_EQ(etapa(), "PRONTO/0");
    escolha = -1;
    // Confirmed but still without a courier: the order stays and the operator is told why.
    EXPECT_FALSE(s.ExecutarAcao(apDespachar, card, false));
    EXPECT_EQ(etapa(), "PRONTO/0");
    EXPECT_TRUE(dlg->log.contains("informar|Despachar pedido|O pedido não saiu.|Escolha o entregador que leva o pedido.|Entendi|aguarde=0"))
        << qPrintable(dlg->log.join('\n'));
    escolha = zeca;
    EXPECT_TRUE(s.ExecutarAcao(apDespachar, card, false));
    EXPECT_EQ(etapa(), QString("DESPACHADO/%1").arg(zeca));
    // One question for each of the three attempts, all for the same entrega.
    EXPECT_EQ(perguntas, (QList<int>{e, e, e}));
    // Named already: no question.
    const int outra = inteiro("insert into entrega (tipo, etapa, status, datahorasolicitacao, codfuncionarioentrega) "
                              "values ('ENTREGA', 'PRONTO', 'Aberta', now(), :f) returning codentrega",
                              {{"f", zeca}});
    EXPECT_TRUE(s.ExecutarAcao(apDespachar, Card(0, outra, "VIANOR", "ENTREGA", "PRONTO"), false));
    // Still three: the dispatch of an order that already has its courier asked nothing.
    EXPECT_EQ(perguntas.size(), 3);
}

// Marks one own delivery and one platform order and dispatches them together while the platform
// refuses. The own one does not depend on the platform and leaves, so a single run covers a
// success and a failure.
TEST_F(QuadroServico, DespacharVariosComEntregadorSoNosQueSairam) {
    TcDeliveryRestV2 s(conn());
    TDMDeliveryRestV2 dm(conn());
    g_adapter->Suporta = {ipaDespachar, ipaFinalizar};
    g_adapter->Recusar = true;
    const int cli = inteiro("insert into cliente (razaosocialnome, bairro, logradouro, numero) "
                            "values ('Ana', 'Centro', 'Rua A', '5') returning codcliente");
    const int propria = inteiro("insert into entrega (tipo, etapa, status, codcliente, datahorasolicitacao) "
                                "values ('ENTREGA', 'PRONTO', 'Aberta', :c, now()) returning codentrega",
                                {{"c", cli}});
    // In preparation like the platform order below, so its absence from the list comes from its
    // type and not from its stage.
    const int balcao = inteiro("insert into entrega (tipo, etapa, status, datahorasolicitacao) "
                               "values ('BALCAO', 'EM_PREPARO', 'Aberta', now()) returning codentrega");
    const auto plataforma = importado("EM_PREPARO");
    const int zeca = inteiro("insert into funcionario (nome, entregador) values ('Zeca', true) returning codfuncionario");

    // The rules work on the module and the service declared above, so these must live longer than
    // r.
    TRegrasDespacharVariosV2 r(dm, s);
    r.Abrir();
    QList<int> itens;
    for (const auto& i : r.Itens())
        itens << i.CodEntrega;
    EXPECT_TRUE(itens.contains(propria) && itens.contains(plataforma.CodEntrega));
    EXPECT_FALSE(itens.contains(balcao)) << "a counter order is never offered";
    EXPECT_EQ(r.TextoContador(), "Nenhuma marcada");

    // The search is trimmed, ignores case and looks at the customer's address: only Ana lives in
    // Rua A.
    r.DefinirFiltro(" rua a ");
    EXPECT_EQ(dm.QDespachaveis.RecordCount(), 1);
    // Marks just the rows that pass the filter at this moment.
    r.MarcarTodos();
    EXPECT_TRUE(r.Marcado(propria));
    EXPECT_FALSE(r.Marcado(plataforma.CodEntrega)) << "hidden rows keep their marks";
    r.DefinirFiltro("");
    // The mark set under the filter survives its removal, so together with this one the counter
    // reaches two.
    r.Marcar(plataforma.CodEntrega, true);
    EXPECT_EQ(r.TextoContador(), "2 marcadas");

    QStringList ok, falhas;
    // The result is true although one order failed. The outcome of each order is in the two lists,
    // which the caller has to read.
    EXPECT_TRUE(r.Despachar(zeca, ok, falhas));
    EXPECT_EQ(ok.size(), 1);
    ASSERT_EQ(falhas.size(), 1);
    // A failure line ends with the platform's reason, so the summary can explain each order that
    // stayed.
    EXPECT_TRUE(falhas[0].endsWith("  —  Pedido \"fora\" do prazo")) << qPrintable(falhas[0]);
    EXPECT_EQ(texto("select etapa || '/' || coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e",
                    {{"e", propria}}),
              QString("DESPACHADO/%1").arg(zeca));
    EXPECT_EQ(texto("select etapa || '/' || coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e",
                    {{"e", plataforma.CodEntrega}}),
              "EM_PREPARO/0")
        << "the courier is written only on orders that left";
    r.Fechar();
}

TEST(DespacharVarios, ResumoECorDoBairro) {
    // The introduction has three forms: all left, some left, none left. Number and verb agree with
    // the count, so 1 and 2 are both tried.
    EXPECT_EQ(TextosResumoDespacho(2, 0).Intro, "Tudo certo: 2 entregas despachadas.");
    EXPECT_EQ(TextosResumoDespacho(1, 1).Intro,
              "1 entrega saiu e 1 ficou para trás. As que falharam continuam onde estavam.");
    EXPECT_EQ(TextosResumoDespacho(0, 3).Intro,
              "Nenhuma entrega saiu. As marcadas continuam onde estavam — nada foi perdido.");
    EXPECT_EQ(TextosResumoDespacho(0, 3).RotuloFalhas, "3 não aceitas pela plataforma");
    EXPECT_EQ(TextosResumoDespacho(1, 0).RotuloSucessos, "1 despachada");
    // Trimmed and upper-cased first, so the same district gets the same colour however it was
    // typed.
    EXPECT_EQ(IndiceCorBairro(" centro "), IndiceCorBairro("CENTRO"));
    // The character codes are added up and reduced to one of six colours: 65 + 66 = 131, and 131 %
    // 6 = 5.
    EXPECT_EQ(IndiceCorBairro("AB"), (65 + 66) % 6);
    // A blank district has no colour, so callers must handle -1 before they use it as an index.
    EXPECT_EQ(IndiceCorBairro("  "), -1);
    // Blue takes the high byte: 92 is 5C, 105 is 69 and red is 00.
    EXPECT_EQ(CorBairro(0), 0x005C6900) << "RGB (0, 105, 92) as BGR";
}

} // namespace
} // namespace mesalto::entrega
