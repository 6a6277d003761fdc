/*
 * Exercises the engine that sends queued crm_envio rows to the messaging service and reads the
 * replies, using a test database and a fake server that records the requests it gets. Many tests
 * build one job, call Passo by hand and then compare three things: the row's status, the requests
 * the fake received and the wait or pause the job reports. Others run the engine in its own
 * thread, in two threads or in child processes, where the stations meet only in the database queue
 * and at the fake. Time is moved by backdating columns rather than by sleeping, so a row has to be
 * aged before the pass that should notice it.
 */
#include "crm/erro.h"
#include "crm/relacionamento.h"
#include "crm_teste.h"
#include "suporte/segredos_teste.h"
#include "vozzi_falso.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>

using namespace mesalto;
using namespace mesalto::crm;
using namespace mesalto::teste;

namespace {

// Counts this process's threads by the name the Linux kernel keeps for each. The comm file ends in
// a newline, hence the trim, and a thread that ends between the listing and the open is simply not
// counted.
int threadsCrm() {
    int n = 0;
    for (const QString& t : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(t));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "CRM")
            ++n;
    }
    return n;
}

class Motor : public TesteCrm {
protected:
    void SetUp() override {
        TesteCrm::SetUp();
        foraDoUltimoMinuto();
        // The fake has to exist before the configuration is written, because the address stored
        // there comes from its base().
        vozzi = std::make_unique<VozziFalso>();
        configurarVozzi(vozzi->base());
        config("crm", "pesquisa", "ligada", "True");
    }
    void TearDown() override {
        vozzi.reset();
        TesteCrm::TearDown();
    }
    // The factory holds its own copy of the parameters, so the job can connect long after the
    // caller's object has gone. A bad database name therefore shows up as the result of a pass and
    // not while the job is being built.
    std::unique_ptr<TTrabalhoMotorCrm> trabalho(const bd::ParametrosConexao& p) {
        return std::make_unique<TTrabalhoMotorCrm>([p] { return TConexaoMotorCrm{p}; }, nullptr);
    }
    std::unique_ptr<TTrabalhoMotorCrm> trabalho() { return trabalho(banco().parametros()); }
    // A survey due now for a customer with a mobile.
    int pesquisa(const QString& nome, const QString& celular, int codentrega = 1) {
        // The reference is built from codentrega, so tests that queue several surveys give each a
        // different number. The stored phone has 55 in front, which is why the checks look for
        // 5511987650001 when the customer was created with 11987650001.
        const int c = cliente(nome, celular);
        return linha("PESQUISA", c, QStringLiteral("ENTREGA:%1").arg(codentrega), "NA_FILA",
                     QStringLiteral("55") + celular);
    }
    int tentativas(int id) {
        return valor("select tentativas from crm_envio where codcrmenvio = :id", {{"id", id}}).toInt();
    }
    // Measured from the moment of this call and not from the pass that set the pause, so callers
    // allow a few seconds of difference. With no pause set, msecsTo gets an invalid date and the
    // result is 0.
    double segundosDePausa(TTrabalhoMotorCrm& t) {
        return QDateTime::currentDateTime().msecsTo(t.Contexto().PausaAte) / 1000.0;
    }
    // Starts a second workstation process for `ms` milliseconds.
    std::unique_ptr<QProcess> estacao(int ms, int leituraMs = 5000) {
        // The caller must keep the returned pointer for as long as the station should live, since
        // destroying a QProcess kills a child that is still running. The child's error output is
        // forwarded so that its failures appear in the test log.
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CRM_ESTACAO_TESTE),
                 {banco().parametros().conninfo(), cadeiaTeste().ca, QString::number(ms), QString::number(leituraMs)});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    std::unique_ptr<VozziFalso> vozzi;
};

} // namespace

TEST_F(Motor, EsperasEntrePassos) {
    config("vozzi", "intervalo_segundos", "", "7");
    auto t = trabalho();
    EXPECT_EQ(t->Espera(), 20000); // before the first pass
    t->Passo();
    EXPECT_EQ(t->Espera(), 30000); // nothing to do
    const int id = pesquisa("ANA", "11987650001");
    t->Passo();
    EXPECT_EQ(status(id), QStringLiteral("ENVIADA"));
    EXPECT_EQ(vozzi->enviosPara("5511987650001"), 1);
    EXPECT_EQ(t->Espera(), 7000); // the send interval
    // Three of the seven seconds have now passed since the last send, so the next pass must hold
    // BIA's message and ask for about 7 - 3 = 4 seconds.
    sql("update crm_envio set enviada_em = now() - interval '3 seconds'");
    pesquisa("BIA", "11987650002", 2);
    t->Passo();
    EXPECT_NEAR(t->Espera(), 4000, 1000); // what remains of the interval
    EXPECT_EQ(vozzi->enviosPara("5511987650002"), 0);
    sql("update crm_envio set enviada_em = now() - interval '1 hour'");
    const int bloqueado = pesquisa("CAIO", "11987650003", 3);
    sql("update cliente set vozzi_bloquear_mensagens = true where razaosocialnome = 'CAIO'");
    // Two minutes overdue puts CAIO's row ahead of BIA's. The pass spends its turn discarding it
    // because the customer is blocked, and BIA's message goes out only on the pass after that.
    sql("update crm_envio set agendar_para = now() - interval '2 minutes' where codcrmenvio = :id", {{"id", bloqueado}});
    t->Passo();
    EXPECT_EQ(t->Espera(), 1000); // a discarded row: the next candidate a second later
    EXPECT_EQ(status(bloqueado), QStringLiteral("EXPIRADA"));
    t->Passo();
    EXPECT_EQ(vozzi->enviosPara("5511987650002"), 1);

    // The failed connection does not escape from Passo as an exception; the pass ends normally and
    // the job asks for two minutes before the next try.
    bd::ParametrosConexao errado = banco().parametros();
    errado.banco = QStringLiteral("nao_existe_crm");
    auto ruim = trabalho(errado);
    ruim->Passo();
    EXPECT_EQ(ruim->Espera(), 120000); // an error
}

TEST_F(Motor, FilaSemASegundaAtualizacaoPausaMeiaHora) {
    // Without this column the queue table is not the one the engine needs. It must notice that
    // before contacting the service, and pause for 1800 seconds rather than fail on every pass.
    sql("alter table crm_envio drop column tratada_por");
    pesquisa("ANA", "11987650001");
    auto t = trabalho();
    t->Passo();
    EXPECT_NEAR(segundosDePausa(*t), 1800, 5);
    EXPECT_TRUE(vozzi->pedidos().isEmpty());
}

TEST_F(Motor, TokenRecusadoDevolveATentativaPausaCincoMinutosEParaALeitura) {
    const int id = pesquisa("ANA", "11987650001");
    // This row was sent an hour ago and still awaits a reply, so a healthy pass would have
    // something to read. It makes the count of two requests below prove that reading stops too
    // once the token is refused.
    const int lida = linha("SUMIDOS", 50, "ULTIMO:2020-01-01", "ENVIADA", "5511987650050");
    sql("update crm_envio set enviada_em = now() - interval '1 hour' where codcrmenvio = :id", {{"id", lida}});
    vozzi->definirToken("outro-token");
    auto t = trabalho();
    t->Passo();
    EXPECT_EQ(vozzi->pedidos().size(), 2); // Bearer, then the raw token; no reading after that
    EXPECT_EQ(status(id), QStringLiteral("NA_FILA"));
    // A refused token is no fault of the message, so the row must not use up one of its attempts.
    EXPECT_EQ(tentativas(id), 0);
    EXPECT_NEAR(segundosDePausa(*t), 300, 5);
    t->Passo();
    EXPECT_EQ(vozzi->pedidos().size(), 2); // paused: no database or service work
    EXPECT_FALSE(valor("select erro from crm_envio where codcrmenvio = :id", {{"id", id}}).toString().contains("outro-token"));
}

// A send that may have reached the service is never repeated; one that never
// left gives the attempt back.
TEST_F(Motor, EnvioQuePodeTerSaidoViraErroEONaoSaiuVoltaParaAFila) {
    // Short network limits keep the test quick: the slow answer takes 6000 ms, longer than 2000
    // and 1000 ms together, so the job gives up after the request has been delivered.
    DefinirOpcoesRedeVozzi({cadeiaTeste().ca, 2000, 1000});
    struct Caso {
        const char* nome;
        RespostaHttp resposta;
    };
    // the slow answer last: the test server answers one connection at a time
    RespostaHttp lenta;
    lenta.atrasoMs = 6000;
    RespostaHttp cortada;
    cortada.fecharSemResposta = true;
    int n = 0;
    for (const Caso& c : {Caso{"conexão caiu", cortada}, Caso{"tempo esgotado depois do pedido", lenta}}) {
        // Each case gets its own phone, 11987650001 and then 11987650002, so that the requests
        // counted at the end of the loop can be told apart by the number in their body.
        const QString celular = QStringLiteral("1198765000%1").arg(++n);
        const int id = pesquisa(QStringLiteral("CLIENTE %1").arg(n), celular, n);
        vozzi->definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
            // Only the send path gets the faulty answer. Returning nullopt leaves the other
            // requests to the fake's normal handling, so reading replies is not disturbed.
            if (p.caminho == "/api/messages/send")
                return c.resposta;
            return std::nullopt;
        });
        auto t = trabalho();
        t->Passo();
        EXPECT_EQ(status(id), QStringLiteral("ERRO")) << c.nome;
        EXPECT_EQ(valor("select erro from crm_envio where codcrmenvio = :id", {{"id", id}}).toString(),
                  TextoEnvioInterrompido)
            << c.nome;
        EXPECT_NEAR(segundosDePausa(*t), 120, 5) << c.nome;
        vozzi->definirEspecial(nullptr);
        // Both obstacles to another send are removed here, the 120 second pause and the interval
        // since the last send. Otherwise the second pass would send nothing in any case, and the
        // count of one would prove nothing about resending.
        t->Contexto().PausaAte = {};
        sql("update crm_envio set enviada_em = now() - interval '1 hour' where enviada_em is not null");
        t->Passo();
        EXPECT_EQ(status(id), QStringLiteral("ERRO")) << c.nome;
        int tentativasDeEnvio = 0;
        for (const PedidoHttp& p : vozzi->pedidos())
            tentativasDeEnvio += p.caminho == "/api/messages/send" && p.corpo.contains(celular.toUtf8());
        EXPECT_EQ(tentativasDeEnvio, 1) << c.nome;
    }

    // nothing listening: the request never left
    config("vozzi", "url", "", QStringLiteral("https://127.0.0.1:%1").arg(portaLivreSemServidor()));
    const int id = pesquisa("DORA", "11987650009", 9);
    auto t = trabalho();
    t->Passo();
    EXPECT_EQ(status(id), QStringLiteral("NA_FILA"));
    EXPECT_EQ(tentativas(id), 0);
    EXPECT_NEAR(segundosDePausa(*t), 120, 5);
}

TEST_F(Motor, EnderecoHttpNaoEnviaNada) {
    // A second fake that speaks plain HTTP. The address is rejected before a connection is made,
    // so this server must see no request at all, while the row stays queued and carries the reason
    // in erro.
    VozziFalso semTls(false);
    config("vozzi", "url", "", semTls.base());
    const int id = pesquisa("ANA", "11987650001");
    auto t = trabalho();
    t->Passo();
    EXPECT_TRUE(semTls.pedidos().isEmpty());
    EXPECT_EQ(status(id), QStringLiteral("NA_FILA"));
    EXPECT_EQ(tentativas(id), 0);
    EXPECT_EQ(valor("select erro from crm_envio where codcrmenvio = :id", {{"id", id}}).toString(),
              QStringLiteral("O endereço da API começa com https://."));
}

TEST_F(Motor, ConfiguracaoIncompletaNaoEnviaNemLe) {
    // A company made only of blanks counts as missing. The engine treats this as having nothing to
    // do, with the idle wait of 30 seconds, and not as an error, which would give 120.
    config("vozzi", "empresa", "", "  ");
    const int id = pesquisa("ANA", "11987650001");
    linha("SUMIDOS", 50, "ULTIMO:2020-01-01", "ENVIADA", "5511987650050");
    auto t = trabalho();
    t->Passo();
    EXPECT_TRUE(vozzi->pedidos().isEmpty());
    EXPECT_EQ(status(id), QStringLiteral("NA_FILA"));
    EXPECT_EQ(t->Espera(), 30000);
}

TEST_F(Motor, RespostasLidasForaDoHorarioEPedidoDeParada) {
    config("vozzi", "hora_fim", "", "00:00"); // the window never opens
    const int ana = cliente("ANA", "11987650001");
    const int parou = linha("SUMIDOS", ana, "ULTIMO:2020-01-01", "ENVIADA", "5511987650001");
    const int nota = linha("PESQUISA", 60, "ENTREGA:1", "ENVIADA", "5511987650060");
    const int naFila = pesquisa("BIA", "11987650002", 2);
    sql("update crm_envio set enviada_em = now() - interval '1 hour' where status = 'ENVIADA'");
    // The replies are dated 30 minutes ago and the messages were sent an hour ago, so each reply
    // falls after the message it answers.
    const QDateTime t0 = QDateTime::currentDateTime().addSecs(-1800);
    vozzi->responder("5511987650001", QStringLiteral("quem é?"), t0);
    vozzi->responder("5511987650001", QStringLiteral("Pare de mandar mensagem"), t0.addSecs(60));
    vozzi->responder("5511987650060", QStringLiteral("1"), t0);
    auto t = trabalho();
    t->Passo();
    // The stop request decides the status even though another text came first. That earlier text
    // is what resposta keeps, next to the ticket of the conversation, and the customer's own
    // record is blocked as well, which holds back other routines' messages too.
    EXPECT_EQ(status(parou), QStringLiteral("PAROU"));
    EXPECT_EQ(valor("select resposta || '|' || ticket_vozzi from crm_envio where codcrmenvio = :id", {{"id", parou}})
                  .toString(),
              QStringLiteral("quem é?|") + vozzi->ticketDe("5511987650001"));
    EXPECT_TRUE(valor("select vozzi_bloquear_mensagens from cliente where codcliente = :c", {{"c", ana}}).toBool());
    EXPECT_EQ(valor("select status || nota from crm_envio where codcrmenvio = :id", {{"id", nota}}).toString(),
              QStringLiteral("RESPONDIDA1"));
    // The closed window holds back only the sending: BIA's survey stays queued although the same
    // pass has read and stored the replies.
    EXPECT_EQ(status(naFila), QStringLiteral("NA_FILA"));
    EXPECT_TRUE(vozzi->envios().isEmpty());
}

TEST_F(Motor, IniciarSemLigacaoFalhaEIniciarDuasVezesTemUmaThread) {
    DesligarHospedeiro();
    try {
        TRelacionamento::Iniciar();
        ADD_FAILURE() << "iniciou sem ligação";
    } catch (const ErroCrm& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O módulo de relacionamento não foi ligado ao sistema: chame "
                                               "TRelacionamento.Ligar depois de conectar ao banco."));
    }
    EXPECT_FALSE(TMotorCrm::Rodando());
    EXPECT_EQ(threadsCrm(), 0);
    TMotorCrm::Sinalizar(); // before any start: nothing

    std::mutex m;
    std::vector<int> esperas;
    // Records the wait the engine asks for but makes it last 60 seconds, so a send seen within 10
    // seconds can only be due to Sinalizar. The callback runs on the engine's thread, hence the
    // mutex, and it refers to locals, so the engine has to be finished before they go out of
    // scope.
    TMotorCrm::DefinirDuracaoEspera([&](int ms) {
        std::lock_guard l(m);
        esperas.push_back(ms);
        return std::chrono::milliseconds(60000);
    });
    TRelacionamento::Ligar(&conn(), SistemaRestaurante, nullptr, nullptr);
    TRelacionamento::Iniciar();
    TRelacionamento::Iniciar();
    EXPECT_TRUE(TMotorCrm::Rodando());
    // Polled first because a new thread may take a moment to appear under its name; the second
    // check then makes sure the repeated Iniciar did not add another.
    EXPECT_TRUE(aguardar([&] { return threadsCrm() == 1; }, 2000));
    EXPECT_EQ(threadsCrm(), 1);
    const int id = pesquisa("ANA", "11987650001");
    TMotorCrm::Sinalizar(); // the first pass now, not in 20 s
    EXPECT_TRUE(aguardar([&] { return status(id) == QLatin1String("ENVIADA"); }, 10000));
    EXPECT_TRUE(aguardar([&] {
        std::lock_guard l(m);
        return esperas.size() >= 2;
    }));
    {
        std::lock_guard l(m);
        EXPECT_EQ(esperas[0], 20000);
        EXPECT_EQ(esperas[1], 20000); // the default send interval after a send
    }
    // The second call must be harmless. Finalizar returns only when the thread is gone, which is
    // why the count below is read at once, without polling.
    TMotorCrm::Finalizar();
    TMotorCrm::Finalizar();
    EXPECT_FALSE(TMotorCrm::Rodando());
    EXPECT_EQ(threadsCrm(), 0);
    TMotorCrm::Sinalizar(); // after the end: nothing
}

TEST_F(Motor, FinalizarVoltaDentroDeUmTempoDeRequisicao) {
    DefinirOpcoesRedeVozzi({cadeiaTeste().ca, 1000, 1500});
    RespostaHttp lenta;
    lenta.atrasoMs = 20000;
    vozzi->definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho == "/api/messages/send")
            return lenta;
        return std::nullopt;
    });
    const int id = pesquisa("ANA", "11987650001");
    TMotorCrmThread motor([](int) { return std::chrono::milliseconds(10); });
    motor.Iniciar(conn());
    // Stopping is measured only once the request has reached the service. An idle engine would
    // stop at once and the limit below would prove nothing.
    ASSERT_TRUE(aguardar([&] { return !vozzi->pedidos().isEmpty(); }));
    QElapsedTimer relogio;
    relogio.start();
    motor.Finalizar();
    // The two network limits plus one second of slack give 3500 ms, far below the 20000 ms the
    // answer would take. The stop waits for the request to time out, and the row is already marked
    // ERRO when it returns.
    EXPECT_LT(relogio.elapsed(), 1000 + 1500 + 1000);
    EXPECT_EQ(status(id), QStringLiteral("ERRO"));
    // The handler refers to the local answer, while the fixture destroys the fake only in
    // TearDown, so the server is stopped before that local goes away.
    vozzi->parar();
}

// Two workstations (threads with their own connections): every message once,
// by priority, one per interval, at most the daily maximum.
TEST_F(Motor, DuasEstacoesEmThreadsEnviamCadaMensagemUmaVez) {
    config("vozzi", "intervalo_segundos", "", "1");
    // Three surveys and two sumidos rows make five candidates for four sends, so exactly one must
    // still be queued at the end.
    config("vozzi", "maximo_dia", "", "4");
    config("crm", "sumidos", "ligada", "True");
    config("crm", "sumidos", "hora", "00:00");
    QStringList pesquisas, sumidos;
    for (int i = 0; i < 3; ++i) {
        const QString cel = QStringLiteral("119876500%1").arg(10 + i);
        pesquisa(QStringLiteral("PESQ %1").arg(i), cel, i + 1);
        pesquisas << QStringLiteral("55") + cel;
    }
    for (int i = 0; i < 2; ++i) {
        const QString cel = QStringLiteral("119876500%1").arg(20 + i);
        const int c = cliente(QStringLiteral("SUMIDO %1").arg(i), cel);
        // The last order is 31 or 32 days old and an earlier one 51 days old, which is enough for
        // the sumidos routine to queue both customers.
        entrega(c, QDateTime::currentDateTime().addDays(-51));
        entrega(c, QDateTime::currentDateTime().addDays(-31 - i));
        sumidos << QStringLiteral("55") + cel;
    }
    auto curta = [](int) { return std::chrono::milliseconds(20); };
    auto c1 = banco().novaConexao();
    auto c2 = banco().novaConexao();
    TMotorCrmThread m1(curta), m2(curta);
    m1.Iniciar(*c1);
    m2.Iniciar(*c2);
    ASSERT_TRUE(aguardar([&] { return vozzi->envios().size() >= 4; }, 20000));
    QThread::msleep(1500); // room for a fifth send, which must not come
    m1.Finalizar();
    m2.Finalizar();
    const auto envios = vozzi->envios();
    ASSERT_EQ(envios.size(), 4);
    QStringList numeros;
    for (const auto& e : envios)
        numeros << e.numero;
    EXPECT_EQ(numeros.mid(0, 3), pesquisas); // the survey's priority first, oldest row first
    EXPECT_TRUE(sumidos.contains(numeros[3]));
    EXPECT_EQ(numeros.removeDuplicates(), 0);
    // The database computes the gap between neighbouring sends. The first row has no predecessor
    // and its gap is null, so the loop below starts at 1.
    const auto r = sql("select extract(epoch from enviada_em - lag(enviada_em) over (order by enviada_em)) from "
                       "crm_envio where enviada_em is not null order by enviada_em");
    ASSERT_EQ(r.linhas(), 4);
    // the seconds since the last send are rounded: an interval of 1 s keeps at least half a second
    for (int i = 1; i < r.linhas(); ++i)
        EXPECT_GE(r.valor(i, 0).toDouble(), 0.45);
    EXPECT_EQ(valor("select count(*) from crm_envio where status = 'NA_FILA'").toInt(), 1);
}

TEST_F(Motor, DuasEstacoesEmProcessosEnviamCadaMensagemUmaVez) {
    config("vozzi", "intervalo_segundos", "", "1");
    config("vozzi", "maximo_dia", "", "3");
    for (int i = 0; i < 4; ++i)
        pesquisa(QStringLiteral("CLIENTE %1").arg(i), QStringLiteral("119876500%1").arg(30 + i), i + 1);
    // Seven seconds leave ample time for three sends one second apart and for a fourth, so it is
    // the daily maximum that holds the fourth back, not the end of the run.
    auto a = estacao(7000);
    auto b = estacao(7000);
    EXPECT_TRUE(a->waitForFinished(30000));
    EXPECT_TRUE(b->waitForFinished(30000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    const auto envios = vozzi->envios();
    EXPECT_EQ(envios.size(), 3);
    QStringList numeros;
    for (const auto& e : envios)
        numeros << e.numero;
    EXPECT_EQ(numeros.removeDuplicates(), 0);
    EXPECT_EQ(valor("select count(*) from crm_envio where status = 'ENVIADA'").toInt(), 3);
    EXPECT_EQ(valor("select count(*) from crm_envio where status = 'NA_FILA'").toInt(), 1);
}

// A workstation killed while its send is under way leaves "ENVIANDO"; ten
// minutes later any workstation turns it into "ERRO", and it is never resent.
TEST_F(Motor, EstacaoMortaNoMeioDoEnvioNuncaReenvia) {
    RespostaHttp lenta;
    lenta.atrasoMs = 8000;
    vozzi->definirEspecial([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (p.caminho == "/api/messages/send")
            return lenta;
        return std::nullopt;
    });
    const int id = pesquisa("ANA", "11987650001");
    auto envios = [&] {
        int n = 0;
        for (const PedidoHttp& x : vozzi->pedidos())
            n += x.caminho == "/api/messages/send";
        return n;
    };
    // The station waits up to 20000 ms for an answer that takes 8000, so the kill, which comes as
    // soon as the request is seen, finds it in the middle of the send.
    auto p = estacao(60000, 20000);
    ASSERT_TRUE(aguardar([&] { return envios() == 1; }, 20000));
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(5000);
    EXPECT_EQ(status(id), QStringLiteral("ENVIANDO"));
    vozzi->definirEspecial(nullptr);

    auto t = trabalho();
    t->Passo(); // not ten minutes yet: left alone, and not sent again
    EXPECT_EQ(status(id), QStringLiteral("ENVIANDO"));
    // The age of an interrupted send is judged by updated_at; 11 minutes puts it just past the ten
    // minute limit.
    envelhecer(id, "updated_at", "11 minutes");
    t->Passo();
    EXPECT_EQ(status(id), QStringLiteral("ERRO"));
    EXPECT_EQ(valor("select erro from crm_envio where codcrmenvio = :id", {{"id", id}}).toString(), TextoEnvioInterrompido);
    t->Passo();
    EXPECT_EQ(envios(), 1);
}

// The token is sealed with the installation's key in the database; the
// engine opens it for the service alone. Without the key the workstation
// sends nothing, and the other workstation (with the key) sends the row.
TEST_F(Motor, TokenSeladoNoBancoSaiAbertoSoParaOServicoESemAChaveNadaSai) {
    EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, shell::TSituacaoSegredos::Pronto);
    const QString guardado = valor("select tokenapiwhatsapp from configuracaonfce").toString();
    EXPECT_TRUE(guardado.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(guardado.contains(QLatin1String("token-teste")));

    // Without the key the token cannot be opened, so the job must stop before any request. The row
    // keeps its place and its attempts, which lets another station take it.
    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    const int id = pesquisa("ANA", "11987650001");
    auto t = trabalho();
    t->Passo();
    EXPECT_TRUE(vozzi->pedidos().isEmpty());
    EXPECT_EQ(status(id), QStringLiteral("NA_FILA"));
    EXPECT_EQ(tentativas(id), 0);

    ASSERT_EQ(estacao.ComChave(), shell::TSituacaoSegredos::Pronto);
    // A fresh job plays the other workstation, so nothing the keyless one may have remembered can
    // influence the result.
    auto comChave = trabalho();
    comChave->Passo();
    // The fake accepts only "Bearer token-teste".
    EXPECT_EQ(status(id), QStringLiteral("ENVIADA"));
    EXPECT_EQ(vozzi->enviosPara("5511987650001"), 1);
}
