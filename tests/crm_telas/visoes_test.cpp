// The queue and survey views on a real database: the queue built by the
// routine, what the view counts, says and allows, and the survey's answers.

#include "crm_telas_teste.h"

#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/resumo.h"
#include "controles/cards/card_valor.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/barra_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/rotulo.h"
#include "crm/fila.h"
#include "crm/motor.h"
#include "crm_telas/fila_sumidos.h"
#include "crm_telas/visao_pesquisa.h"
#include "crm_telas/visao_sumidos.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/relogio.h"

#include <QLineEdit>
#include <QToolTip>
#include <QHelpEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::crm_telas;
using namespace mesalto::teste;

namespace {

// Fixture for both views. SetUp puts the fake Vozzi in place first, then fills one shared context
// that the views receive by pointer. A test can therefore change contexto after Ligar and see the
// effect at the next Carregar or Mostrar. The queue rows are not made here: tests that need them
// call filaDoDia.
class VisoesCrm : public TesteTelasCrm {
protected:
    void SetUp() override {
        TesteTelasCrm::SetUp();
        // Queue rows are scheduled for 23:59 of the current day and the tests expect that hour to
        // be still ahead. In the day's last minute that would not hold.
        foraDoUltimoMinuto();
        vozzi = std::make_unique<VozziFalso>();
        // Has to come before the LerDe calls below: they read from the database, and the context
        // must carry the fake's address.
        configurarVozzi(vozzi->base());
        contexto.Conexao = &conn();
        contexto.ConfigVozzi = crm::TConfigVozzi::LerDe(conn());
        contexto.Casa = crm::TCasaCrm::LerDe(conn());
        // Stands for a successful connection check, so the views start out connected without
        // asking. The test of the lost connection replaces it with a 401.
        contexto.RetornoVozzi.Ok = true;
        contexto.RetornoVozzi.Status = 200;
        contexto.ConferidoEm = QDateTime::currentDateTime();
    }
    void TearDown() override {
        // The fake goes before the base class tears down, the reverse of the order in SetUp.
        vozzi.reset();
        TesteTelasCrm::TearDown();
    }
    // Routine on at 23:59 with 2 a day; three mobiles, a landline, no phone;
    // then a message sent today (an hour ago) and a failure of today.
    void filaDoDia() {
        config("crm", "sumidos", "ligada", "True");
        config("crm", "sumidos", "hora", "23:59");
        config("crm", "sumidos", "maximo", "2");
        // The second argument is the days since the customer was last seen, so 31 later reads "há
        // 31 dias". The values 31 to 35 all fall in the "30 a 44 dias" chip.
        a = sumido("ANA SOUZA", 31, "11 98765-0001", 80);
        b = sumido("BRUNO LIMA", 33, "11 98765-0002", 40);
        c = sumido("CARLA DIAS", 35, "11 98765-0003", 60);
        sumido("FABIO FIXO", 32, "(11) 3456-7890");
        sumido("SERGIO SEM", 34, "");
        // Runs before the sent row exists, so the routine still has both of the day's two places:
        // two of the three mobiles get an hour and the third stays without one. Building it after
        // the next insert would change the counts the tests expect.
        crm::MontarFilaSumidos(conn(), crm::TConfigSumidos::LerDe(conn()), contexto.Casa);
        const int enviado = cliente("DORA ENVIADA", "11987650004");
        const int id = linha("SUMIDOS", enviado, "ULTIMO:2020-01-01", "ENVIADA", "5511987650004");
        // greatest() keeps the sending inside today. At 00:30 an hour ago is 23:30 of yesterday,
        // which would not count as sent today, so midnight is used instead. The blank line made by
        // the two chr(10) separates the message from the footer that the view must leave out.
        sql("update crm_envio set enviada_em = greatest(current_date, now() - interval '1 hour'), mensagem = "
            "'Oi, Dora! Saudade.' || chr(10) || chr(10) || 'Para não receber mais mensagens como esta, responda "
            "PARAR.' where codcrmenvio = :id",
            {{"id", id}});
        const int falhou = cliente("EDU ERRO", "11987650005");
        const int idErro = linha("SUMIDOS", falhou, "ULTIMO:2020-01-02", "ERRO", "5511987650005");
        sql("update crm_envio set erro = 'sem saldo' where codcrmenvio = :id", {{"id", idErro}});
    }
    std::unique_ptr<VozziFalso> vozzi;
    // Both callbacks are empty. A test that needs to see one called builds its own context.
    TContextoPainelCrm contexto{{}, {}};
    int a = 0, b = 0, c = 0;
};

} // namespace

TEST_F(VisoesCrm, FilaMontadaPelaRotinaContadaPorSituacao) {
    filaDoDia();
    dados::Consulta q(conn());
    q.SetSQL(SqlFilaSumidos());
    q.ParamByName(QStringLiteral("rotina"), QStringLiteral("SUMIDOS"));
    q.Open();
    // The figures below fit together: 4 who receive are 1 sent, 2 scheduled and 1 waiting. With 1
    // landline, 1 without mobile and 1 failure they make the total of 7.
    const TSituacaoFilaCrm s = CalcularSituacao(LinhasFila(q), QDateTime::currentDateTime());
    EXPECT_EQ(s.Total, 7);
    EXPECT_EQ(s.Recebem, 4);
    EXPECT_EQ(s.Enviadas, 1);
    EXPECT_EQ(s.Agendadas, 2); // built before anything went out today: 2 of 3
    EXPECT_EQ(s.Esperando, 1);
    EXPECT_EQ(s.Fixo, 1);
    EXPECT_EQ(s.SemCelular, 1);
    EXPECT_EQ(s.Falharam, 1);
    EXPECT_EQ(s.ProximaHora.time(), QTime(23, 59));
    // the phone as shown, and what a row beyond the maximum says
    ASSERT_TRUE(q.Locate(QStringLiteral("codcliente"), a));
    EXPECT_EQ(q.FieldByName(QStringLiteral("apoio")).AsString(), QStringLiteral("(11) 9 8765-0001"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ha_dias")).AsString(), U("há 31 dias"));
    ASSERT_TRUE(q.Locate(QStringLiteral("cliente"), QStringLiteral("FABIO FIXO")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("apoio")).AsString(), QStringLiteral("(11) 3456-7890"));
    ASSERT_TRUE(q.Locate(QStringLiteral("cliente"), QStringLiteral("SERGIO SEM")));
    EXPECT_EQ(q.FieldByName(QStringLiteral("apoio")).AsString(), QStringLiteral("sem telefone"));
    // Counts pending rows without an hour. Three mobiles less the maximum of 2 leave exactly one.
    // The landline and the customer without phone do not enter, which shows that they are not
    // NA_FILA.
    int semHora = 0;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const TLinhaFilaSumidos l = LinhaFilaDe(q, i);
        if (l.Status == QLatin1String("NA_FILA") && !l.AgendarPara.isValid()) {
            EXPECT_EQ(LinhaSituacao(l, false, QDateTime::currentDateTime()), U("fica para amanhã"));
            ++semHora;
        }
    }
    EXPECT_EQ(semHora, 1);
    // The two lines are looked for by kind and exact text, wherever they stand in the summary.
    // Moving a line keeps the test passing; changing its kind from Mantido to Removido does not.
    const auto resumo = ResumoSumidos(crm::TConfigSumidos::LerDe(conn()), s, contexto.ConfigVozzi,
                                      contexto.RetornoVozzi, QDateTime::currentDateTime());
    EXPECT_NE(std::find(resumo.begin(), resumo.end(),
                        TLinhaResumoCrm{TTipoResumoCrm::Mantido, U("1 ficam para amanhã: o limite é de 2 por dia")}),
              resumo.end());
    EXPECT_NE(std::find(resumo.begin(), resumo.end(), TLinhaResumoCrm{TTipoResumoCrm::Removido, U("1 sem celular, 1 com fixo")}),
              resumo.end());
}

// One view goes through the whole sequence, so each step starts from what the last one left. The
// counts are read first, as the sending at the end changes the rows.
TEST_F(VisoesCrm, VisaoDaFilaBuscaChipsEEnviarAgora) {
    filaDoDia();
    // a survey due later today is not the routine's: "Enviar agora" leaves it
    const int outra = cliente("PESQ", "11987650009");
    // Same hour as the routine's rows, so only its rotina tells it apart when the later rows are
    // brought forward.
    const int pesq = linha("PESQUISA", outra, "ENTREGA:1", "NA_FILA", "5511987650009",
                           QStringLiteral("current_date + time '23:59'"));
    TFrCrmSumidos f;
    // the room the panel at 1024 x 700 gives its view
    f.resize(746, 646);
    controles::TAvisoC aviso;
    aviso.setHospedeiro(&f);
    contexto.Aviso = &aviso;
    int redesenhos = 0;
    // A context of its own, because the second callback has to be counted. The other fields are
    // taken from the fixture's.
    TContextoPainelCrm ctx([] {}, [&] { ++redesenhos; });
    ctx.Conexao = contexto.Conexao;
    ctx.ConfigVozzi = contexto.ConfigVozzi;
    ctx.Casa = contexto.Casa;
    ctx.RetornoVozzi = contexto.RetornoVozzi;
    ctx.Aviso = &aviso;
    f.Ligar(&ctx);
    f.Carregar();
    f.Mostrar();
    MostrarNaTela(&f);
    Retratar(&f, QStringLiteral("sumidos"));

    EXPECT_EQ(f.pnFila->InfoValor(), QStringLiteral("7"));
    EXPECT_EQ(f.brFila->QuantidadeFiltros(), 2);
    EXPECT_EQ(f.brFila->Filtro(0)->Texto, QStringLiteral("30 a 44 dias"));
    EXPECT_EQ(f.brFila->Filtro(1)->Texto, QStringLiteral("2+ pedidos"));
    EXPECT_TRUE(f.btEnviarAgora->isEnabled());
    EXPECT_EQ(f.btEnviarAgora->toolTip(), U("Mandar agora o que sairia mais tarde, hoje (F9)"));
    // Five, not seven: it matches the customers made by sumido. The sent and the failed row were
    // inserted directly, for customers made by cliente.
    EXPECT_EQ(f.cvSumidos->Valor(), QStringLiteral("5"));
    EXPECT_EQ(f.Card().Fila, QStringLiteral("7 na fila"));
    EXPECT_EQ(f.Card().Detalhe, U("· 1 já saíram"));
    EXPECT_EQ(f.resumo->Linha(0)->Texto().left(5), QStringLiteral("Hoje,"));
    // the current row is the first pending one; the sent row shows its text without the footer
    EXPECT_EQ(f.QFila()->FieldByName(QStringLiteral("status")).AsString(), QStringLiteral("NA_FILA"));
    ASSERT_TRUE(f.QFila()->Locate(QStringLiteral("cliente"), QStringLiteral("DORA ENVIADA")));
    // Gives the event loop a turn after the row changed, so that work queued by the move is done
    // before the message is asked for explicitly.
    QTest::qWait(5);
    f.MostrarMensagem();
    EXPECT_EQ(f.lbMensagem->Texto(), U("Oi, Dora! Saudade."));
    // Only the start is compared, since the hour depends on when the test runs.
    EXPECT_TRUE(f.lbMensagemHora->Texto().startsWith(U("enviada às ")));
    ASSERT_TRUE(f.QFila()->Locate(QStringLiteral("cliente"), QStringLiteral("EDU ERRO")));
    f.MostrarMensagem();
    EXPECT_EQ(f.lbMensagemHora->Texto(), U("não saiu: sem saldo"));
    EXPECT_EQ(f.lbMensagemHora->toolTip(), QStringLiteral("sem saldo"));

    // digits only find the phone; Esc's clearing says whether there was text
    f.brFila->Busca()->setText(QStringLiteral("8765-0003"));
    EXPECT_EQ(f.QFila()->RecordCount(), 1);
    EXPECT_EQ(f.QFila()->FieldByName(QStringLiteral("codcliente")).AsInteger(), c);
    // Lower case finds "BRUNO LIMA", so case does not matter in the name.
    f.brFila->Busca()->setText(QStringLiteral("bruno"));
    EXPECT_EQ(f.QFila()->RecordCount(), 1);
    EXPECT_EQ(f.Situacao().Total, 7); // the search does not change the counts
    EXPECT_TRUE(f.LimparBusca());
    EXPECT_FALSE(f.LimparBusca());
    EXPECT_EQ(f.QFila()->RecordCount(), 7);

    // a removed chip comes back with the reason
    f.brFila->RemoverFiltro(0);
    // The removal may leave work for the event loop, so chips and notice are checked only after it
    // has had a turn.
    QTest::qWait(20);
    EXPECT_EQ(f.brFila->QuantidadeFiltros(), 2);
    EXPECT_EQ(aviso.Texto(), U("Os chips são a regra da rotina: mude em Configurar (F2)."));

    // "Enviar agora": the routine's later rows of today become due and the engine wakes
    crm::TMotorCrm::DefinirDuracaoEspera([](int) { return std::chrono::milliseconds(60000); });
    crm::TMotorCrm::Iniciar();
    // A refusal must leave the rows for later. The list of questions is compared here, while it
    // holds just this one.
    dialogos.responderSim = false;
    f.Agir();
    EXPECT_EQ(dialogos.confirmados, QStringList{U("Mandar agora as mensagens marcadas para as 23:59?")});
    EXPECT_GT(valor("select count(*) from crm_envio where rotina = 'SUMIDOS' and agendar_para > now()").toInt(), 0);
    dialogos.responderSim = true;
    f.Agir();
    EXPECT_EQ(valor("select count(*) from crm_envio where rotina = 'SUMIDOS' and agendar_para > now()").toInt(), 0);
    // The maximum still applies: 2 a day less the 1 already sent today leaves room for 1. Of the
    // two rows that were scheduled one goes now and the other loses its hour, joining the one that
    // never had it, hence 2 without an hour.
    EXPECT_EQ(valor("select count(*) from crm_envio where rotina = 'SUMIDOS' and status = 'NA_FILA' and "
                    "agendar_para is null")
                  .toInt(),
              2);
    EXPECT_EQ(valor("select agendar_para::time from crm_envio where codcrmenvio = :id", {{"id", pesq}}).toTime(),
              QTime(23, 59));
    EXPECT_EQ(aviso.Texto(), U("1 mensagem sai agora."));
    // Once in the whole test: loading, searching, the returned chip and the refused question did
    // not ask for a redraw, the accepted sending did.
    EXPECT_EQ(redesenhos, 1);
    // The sum covers the three mobiles, so the check does not depend on which of them the routine
    // put first.
    EXPECT_TRUE(aguardar([&] { return vozzi->enviosPara(QStringLiteral("5511987650001")) +
                                          vozzi->enviosPara(QStringLiteral("5511987650002")) +
                                          vozzi->enviosPara(QStringLiteral("5511987650003")) >
                                      0; },
                         10000));
    // Stops the engine while the database and the fake server it uses still exist; TearDown
    // removes them.
    crm::TMotorCrm::Finalizar();
    (void)b;
}

// The grid's width settles in its own posted messages (its gutters come and
// go with the overflow); the chips must fit once those are in, with nothing
// else run, whatever ran before or how busy the machine is.
TEST_F(VisoesCrm, ChipsDaFilaInteirosAssimQueAGradeAssenta) {
    filaDoDia();
    controles::TAvisoC aviso;
    TFrCrmSumidos f;
    f.resize(746, 646);
    aviso.setHospedeiro(&f);
    contexto.Aviso = &aviso;
    f.Ligar(&contexto);
    f.Carregar();
    f.Mostrar();
    // A plain show(), with no wait after it. A full run of the event loop here would also run work
    // the view had queued for later, and hide chips that fit only thanks to it.
    f.show();
    // Delivers pending layout requests, whatever widget they are for, and leaves timers and other
    // posted events where they are.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // the grid's own messages only: nothing the view may have queued for later
    QCoreApplication::sendPostedEvents(f.grFila);
    // The only check of this test happens here, on the view as it stands after those messages.
    Retratar(&f, QStringLiteral("sumidos-assentada"));
}

TEST_F(VisoesCrm, VisaoDaFilaDesligadaOuSemConexao) {
    filaDoDia();
    // Switched off after the queue was built, so there are rows that could be sent and the button
    // is off because of the setting alone.
    config("crm", "sumidos", "ligada", "False");
    controles::TAvisoC aviso;
    TFrCrmSumidos f;
    aviso.setHospedeiro(&f);
    contexto.Aviso = &aviso;
    f.Ligar(&contexto);
    f.Carregar();
    f.Mostrar();
    EXPECT_FALSE(f.btEnviarAgora->isEnabled());
    EXPECT_EQ(f.btEnviarAgora->toolTip(), U("A rotina está desligada: ligue em Configurar (F2)."));
    // F9 on a disabled send says why
    f.Agir();
    EXPECT_EQ(aviso.Texto(), U("A rotina está desligada: ligue em Configurar (F2)."));
    // The disabled action must stop at the notice, before asking anything.
    EXPECT_TRUE(dialogos.confirmados.isEmpty());
    EXPECT_EQ(f.resumo->Linha(1)->Texto(), U("A rotina está desligada: nada sai até ligar em Configurar (F2)"));
    EXPECT_EQ(f.Card().Ligada, false);

    config("crm", "sumidos", "ligada", "True");
    // Assigning {} first drops the Ok left by SetUp. With the routine switched on again, the
    // connection is the only reason left for the button to be off.
    contexto.RetornoVozzi = {};
    contexto.RetornoVozzi.Status = 401;
    f.Carregar();
    f.Mostrar();
    EXPECT_EQ(f.btEnviarAgora->toolTip(), U("Sem conexão com o Vozzi."));
    EXPECT_EQ(f.resumo->Linha(1)->Texto(), U("Sem conexão com o Vozzi: nada sai"));
    // F2 opens the settings with the queue size and the current customer; a save refreshes
    int naFila = -1;
    QString cliente;
    // Returns false, the case where the settings close without a save.
    f.AbrirConfiguracao = [&](int n, const QString& c) {
        naFila = n;
        cliente = c;
        return false;
    };
    f.Configurar();
    EXPECT_EQ(naFila, 7);
    EXPECT_FALSE(cliente.isEmpty());
}

TEST_F(VisoesCrm, VisaoDaPesquisaRespostasBuscaETratado) {
    // Two days ago, so the view has to find the last day with surveys by itself and not simply
    // take today.
    const QDate dia = QDate::currentDate().addDays(-2);
    struct P {
        const char* nome;
        const char* celular;
        const char* status;
        int nota;
        int minutos;
        // The grades lead to the figures checked below: 1 twice gives "otimo" 2, grades 1 and 2
        // are satisfied (3 of 4 answers, 75%), and 3 is the one to be treated. Grade 0 marks a
        // survey without an answer.
        const char* comentario;
    } linhas[] = {{"ANA", "11987650001", "RESPONDIDA", 1, 40, ""},
                  {"BRUNO", "11987650002", "RESPONDIDA", 1, 30, ""},
                  {"CARLA 9", "11987650003", "RESPONDIDA", 2, 50, ""},
                  {"DORA", "11912340004", "RESPONDIDA", 3, 95, "Chegou frio"},
                  {"EDU", "11912340005", "ENVIADA", 0, 20, ""}};
    int ruim = 0;
    int hora = 11;
    for (const auto& l : linhas) {
        const int cli = cliente(QString::fromLatin1(l.nome), QString::fromLatin1(l.celular));
        // Orders start an hour apart from 11:00 and close after their own minutes: DORA's goes
        // from 14:00 to 15:35.
        const QDateTime pedido(dia, QTime(hora++, 0));
        const int e = valor("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                            "totalprodutos, taxatotalgeral, sequenciadiariaentrega) values (:c, :q, :f, 'Fechada', "
                            "'ENTREGA', 50, 55, 3) returning codentrega",
                            {{"c", cli}, {"q", pedido}, {"f", pedido.addSecs(l.minutos * 60)}})
                          .toInt();
        // A grade of 0 is stored as null, so the unanswered survey does not count among the
        // answers.
        const int id = pesquisaDoDia(dia, QString::fromLatin1(l.status), l.nota ? QVariant(l.nota) : QVariant(), e,
                                     QString::fromUtf8(l.comentario));
        // Ties the survey to the customer just created. The phone is kept with the 55 in front,
        // while the search below works with digits from the middle of it.
        sql("update crm_envio set codcliente = :c, telefone = :t where codcrmenvio = :id",
            {{"c", cli}, {"t", QStringLiteral("55") + QString::fromLatin1(l.celular)}, {"id", id}});
        if (l.nota == 3)
            ruim = id;
    }
    controles::TAvisoC aviso;
    contexto.Aviso = &aviso;
    TFrCrmPesquisa f;
    f.resize(900, 560);
    aviso.setHospedeiro(&f);
    f.Ligar(&contexto);
    f.Carregar();
    f.Mostrar();
    MostrarNaTela(&f);
    Retratar(&f, QStringLiteral("pesquisa"));

    EXPECT_EQ(f.Dia().Dia, dia);
    EXPECT_EQ(f.pnPesquisas->InfoValor(), QStringLiteral("5"));
    // Only the start is fixed; what follows depends on the day the test runs.
    EXPECT_TRUE(f.pnPesquisas->Info().startsWith(QStringLiteral("enviadas n")));
    EXPECT_EQ(f.pnRespostas->Info(), QStringLiteral("de 5"));
    EXPECT_EQ(f.pnRespostas->InfoValor(), QStringLiteral("4"));
    EXPECT_EQ(f.lbSatisfeitos->Texto(), QStringLiteral("75% satisfeitos"));
    EXPECT_EQ(f.lbSatisfeitos->CorTexto(), controles::Paleta.Sucesso);
    EXPECT_EQ(f.pnParaTratar->InfoValor(), QStringLiteral("1"));
    EXPECT_TRUE(f.btAbrirVozzi->isEnabled());
    EXPECT_EQ(f.brPesquisas->QuantidadeFiltros(), 2);
    EXPECT_EQ(f.brPesquisas->Filtro(1)->Texto, QStringLiteral("Enviadas"));
    EXPECT_EQ(f.vtRespostas->FieldByName(QStringLiteral("otimo")).AsInteger(), 2);
    // The expected text is built with the same DiaRelativo, so it holds on whatever weekday the
    // test runs.
    EXPECT_EQ(f.Card().Fila, QStringLiteral("%1: 5 de 5").arg(crm::DiaRelativo(dia.startOfDay())));

    // "9": the name with 9, or the phone with 9 (every phone here has one)
    f.brPesquisas->Busca()->setText(QStringLiteral("9"));
    EXPECT_EQ(f.QPesquisas()->RecordCount(), 5);
    // Only DORA and EDU have 1234 in the phone (11912340004 and 11912340005).
    f.brPesquisas->Busca()->setText(QStringLiteral("1234"));
    EXPECT_EQ(f.QPesquisas()->RecordCount(), 2);
    f.brPesquisas->Busca()->setText(QStringLiteral("carla"));
    EXPECT_EQ(f.QPesquisas()->RecordCount(), 1);
    EXPECT_TRUE(f.LimparBusca());

    // the chips are the day shown: a removed one comes back with the reason
    f.brPesquisas->RemoverFiltro(1);
    QTest::qWait(20);
    EXPECT_EQ(f.brPesquisas->QuantidadeFiltros(), 2);
    EXPECT_EQ(aviso.Texto(), U("A grade mostra o último dia com pesquisa enviada."));
    // F2 previews the selected survey's customer and order
    QString cliente, pedido;
    f.AbrirConfiguracao = [&](const QString& c, const QString& p) {
        cliente = c;
        pedido = p;
        return false;
    };
    f.Configurar();
    // Compared with the current row and not with a fixed name, so the order of the grid is left
    // free.
    EXPECT_EQ(cliente, f.QPesquisas()->FieldByName(QStringLiteral("cliente")).AsString());
    EXPECT_FALSE(pedido.isEmpty());

    f.ResponderNoVozzi(ruim);
    // Addresses to open are recorded in dialogos.urls, which lets the test count and read them.
    ASSERT_EQ(dialogos.urls.size(), 1);
    EXPECT_TRUE(dialogos.urls[0].toString().endsWith(QStringLiteral("/tickets/T77")));
    EXPECT_EQ(dialogos.urls[0].scheme(), QStringLiteral("https"));

    f.MarcarTratado(ruim);
    // Treating takes effect on the list and its counter at once, with no Carregar by the test.
    EXPECT_EQ(f.QTratar()->RecordCount(), 0);
    EXPECT_EQ(f.pnParaTratar->InfoValor(), QStringLiteral("0"));
    EXPECT_EQ(aviso.Texto(), U("Resposta tratada: saiu da lista."));
    // The mark is also in the database, with the name of the operator who treated it.
    EXPECT_EQ(valor("select tratada_por from crm_envio where codcrmenvio = :id", {{"id", ruim}}).toString(),
              QStringLiteral("Operador Teste"));

    // no address: "Abrir o Vozzi" off, and F9 explains
    contexto.ConfigVozzi.Url.clear();
    f.Mostrar();
    EXPECT_FALSE(f.btAbrirVozzi->isEnabled());
    f.Agir();
    EXPECT_EQ(aviso.Texto(), U("Configure a conexão com o Vozzi primeiro."));
    // Still the one address from before: the refused action opened nothing.
    EXPECT_EQ(dialogos.urls.size(), 1);
}

// Two bad answers waiting: each card's painted buttons give their hint under
// the pointer and act on their own card, the second one as the first.
TEST_F(VisoesCrm, BotoesDosCardsParaTratarDicasECliqueNoSeuCard) {
    const QDate dia = QDate::currentDate().addDays(-1);
    QList<int> ruins;
    for (const char* nome : {"DORA", "ELIAS"}) {
        const int cli = cliente(QString::fromLatin1(nome), QStringLiteral("11912340004"));
        const int e = valor("insert into entrega (codcliente, datahorasolicitacao, datahorafechamento, status, tipo, "
                            "totalprodutos, taxatotalgeral, sequenciadiariaentrega) values (:c, now(), now(), 'Fechada', "
                            "'ENTREGA', 50, 55, 3) returning codentrega",
                            {{"c", cli}})
                          .toInt();
        const int id = pesquisaDoDia(dia, QStringLiteral("RESPONDIDA"), 3, e, QStringLiteral("Chegou frio"));
        // Each survey gets a ticket of its own (T-DORA, T-ELIAS), because the address opened is
        // what tells which card answered the click. The phone is the same for both and could not.
        sql("update crm_envio set codcliente = :c, ticket_vozzi = :t where codcrmenvio = :id",
            {{"c", cli}, {"t", QStringLiteral("T-") + QString::fromLatin1(nome)}, {"id", id}});
        ruins << id;
    }
    controles::TAvisoC aviso;
    contexto.Aviso = &aviso;
    TFrCrmPesquisa f;
    f.resize(900, 560);
    aviso.setHospedeiro(&f);
    f.Ligar(&contexto);
    f.Carregar();
    f.Mostrar();
    MostrarNaTela(&f);
    controles::TListaCardsC* l = f.lstTratar;
    ASSERT_EQ(l->Quantidade(), 2);
    // Button 0 opens the conversation and button 1 marks as treated. RetanguloBotao derives the
    // button from its card's rectangle, and TelaDe turns that into the list's visible coordinates,
    // the ones the mouse events need. It is worked out at each call, so it follows the list as it
    // changes.
    auto centro = [&](int card, int qual) {
        return l->TelaDe(TFrCrmPesquisa::RetanguloBotao(l->RetanguloDe(card), qual)).center();
    };
    for (int card = 0; card < 2; ++card) {
        EXPECT_EQ(f.DicaEm(centro(card, 0)), U("Abrir a conversa no Vozzi")) << card;
        EXPECT_EQ(f.DicaEm(centro(card, 1)), U("O cliente já teve retorno")) << card;
        // A point inside the card but away from its buttons, which must give no hint.
        EXPECT_EQ(f.DicaEm(l->TelaDe(l->RetanguloDe(card)).topLeft() + QPoint(20, 12)), QString()) << card;
    }
    // as the pointer rests on the second card's "Tratado"
    QHelpEvent dica(QEvent::ToolTip, centro(1, 1), l->mapToGlobal(centro(1, 1)));
    // Sent straight to the list, so the hint is ready in the next line without waiting for Qt's
    // hover delay.
    QApplication::sendEvent(l, &dica);
    EXPECT_EQ(QToolTip::text(), U("O cliente já teve retorno"));
    // The tooltip text is global to the application, so it is put away before the clicks.
    QToolTip::hideText();

    auto clicar = [&](QPoint p) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(l->mapToGlobal(p)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // On release Qt reports the buttons still held, so the state is NoButton here, while the
        // press carries LeftButton.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(l->mapToGlobal(p)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &press);
        QApplication::sendEvent(l, &release);
        QTest::qWait(20);
    };
    // Kept before the clicks: once the second card is treated, index 1 no longer exists. The
    // ticket is looked up by this key, so the test does not assume which customer comes second.
    const QString segundo = l->ChaveDe(1);
    clicar(centro(1, 0));
    ASSERT_EQ(dialogos.urls.size(), 1);
    const QString ticket = valor("select ticket_vozzi from crm_envio where codcrmenvio = :id", {{"id", segundo}}).toString();
    EXPECT_TRUE(dialogos.urls[0].toString().endsWith(QStringLiteral("/tickets/") + ticket)) << dialogos.urls[0].toString().toStdString();
    clicar(centro(1, 1));
    // Has to be one before ChaveDe(0) is read below. The card left must be the other one, which
    // shows that the click did not act on the first card.
    ASSERT_EQ(f.QTratar()->RecordCount(), 1);
    EXPECT_FALSE(valor("select tratada_por from crm_envio where codcrmenvio = :id", {{"id", segundo}}).isNull());
    EXPECT_NE(l->ChaveDe(0), segundo);
}

// With nothing sent the view shows the program clock's day, before and
// after loading, whatever day the machine reads.
TEST_F(VisoesCrm, PesquisaSemNenhumaEnviada) {
    // Holds the program clock for the whole test and comes before the view, so that the view sees
    // this date from the start. A fixed day in 2028 tells the program clock apart from the
    // machine's.
    RelogioFixo relogio(QDateTime(QDate(2028, 2, 29), QTime(20, 0)));
    controles::TAvisoC aviso;
    contexto.Aviso = &aviso;
    TFrCrmPesquisa f;
    f.Ligar(&contexto);
    // Mostrar before any Carregar must already work, showing the clock's day without data.
    f.Mostrar();
    EXPECT_EQ(f.brPesquisas->Filtro(0)->Texto, QStringLiteral("Hoje"));
    f.Carregar();
    f.Mostrar();
    EXPECT_EQ(f.Dia().Dia, QDate(2028, 2, 29));
    // With no answers there is nothing to take a percentage of, so the label carries a sentence
    // instead.
    EXPECT_EQ(f.lbSatisfeitos->Texto(), U("Ninguém respondeu ainda"));
    EXPECT_EQ(f.Card().Fila, QStringLiteral("Nenhuma enviada"));
    EXPECT_EQ(f.QPesquisas()->RecordCount(), 0);
    EXPECT_EQ(f.brPesquisas->Filtro(0)->Texto, QStringLiteral("Hoje"));
}
