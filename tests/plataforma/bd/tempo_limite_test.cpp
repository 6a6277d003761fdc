// Every statement has a time limit, and a server that stops answering (it
// takes the bytes, never answers: the relay "hung") is named within seconds
// whatever the statement: the session is given up, the operator reads a
// Portuguese sentence, and the next statement after the hang works. A live
// server's slow statement is cancelled at the limit and the session stays; a
// wait for a record still ends at the lock time-out with its own message.
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/sonda.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::bd;

namespace {

// What the wait-sign hook heard, on which thread.
std::atomic<int> g_avisosInicio{0}, g_avisosFim{0};
std::atomic<qint64> g_msAteAviso{-1};
QElapsedTimer g_relogioAviso;
void aoEsperar(const Conexao*, bool esperando) {
    if (esperando) {
        ++g_avisosInicio;
        g_msAteAviso = g_relogioAviso.elapsed();
    } else {
        ++g_avisosFim;
    }
}

class TempoLimite : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        g_avisosInicio = g_avisosFim = 0;
        g_msAteAviso = -1;
        definirAoEsperarServidor(aoEsperar);
    }
    void TearDown() override {
        definirAoEsperarServidor(nullptr);
        TesteComBanco::TearDown();
    }
    QString mostrar(Conexao& c, const char* nome) {
        return c.executar(QStringLiteral("show ") + QLatin1String(nome)).unicoValor().toString();
    }
};

TEST_F(TempoLimite, servidorTravadoENomeadoEmSegundosEAProximaOperacaoDepoisDaTravaFunciona) {
    conn().executar(QStringLiteral("create table t (id int)"));
    teste::ProxyBanco proxy(banco().parametros());
    Conexao c(proxy.parametros());
    c.executar(QStringLiteral("insert into t values (1)"));
    proxy.travar();
    QElapsedTimer t;
    t.start();
    g_relogioAviso.start();
    try {
        c.executar(QStringLiteral("insert into t values (2)"));
        FAIL() << "a statement to a hung server must end";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
        EXPECT_TRUE(e.semResposta());
        EXPECT_EQ(e.paraOperador(), QString::fromUtf8(MensagemSemResposta));
        EXPECT_EQ(QString::fromUtf8(e.what()), e.paraOperador());
        // the log names the server and the statement
        EXPECT_TRUE(e.textoCompleto().contains(QStringLiteral("127.0.0.1:%1").arg(proxy.porta())))
            << e.textoCompleto().toStdString();
        EXPECT_TRUE(e.textoCompleto().contains(QStringLiteral("insert into t values (2)")));
    }
    const qint64 nomeado = t.elapsed();
    std::printf("[ figures ] hung server named after %lld ms; wait sign asked after %lld ms\n",
                static_cast<long long>(nomeado), static_cast<long long>(g_msAteAviso.load()));
    EXPECT_GE(nomeado, SondaAposMs + TempoSondaMs - 200);
    EXPECT_LE(nomeado, SondaAposMs + TempoSondaMs + 1500);
    EXPECT_TRUE(c.perdida());
    EXPECT_FALSE(c.verificar());
    // the wait sign was asked once, after a second, and taken down
    EXPECT_EQ(g_avisosInicio.load(), 1);
    EXPECT_EQ(g_avisosFim.load(), 1);
    EXPECT_GE(g_msAteAviso.load(), AvisoEsperaMs - 50);
    EXPECT_LT(g_msAteAviso.load(), AvisoEsperaMs + 500);

    // the hang ends: the statement given up was never written, the next runs
    proxy.soltar();
    EXPECT_EQ(c.executar(QStringLiteral("select count(*) from t")).unicoValor().toInt(), 1);
    EXPECT_FALSE(c.perdida());
    QThread::msleep(300);
    EXPECT_EQ(conn().executar(QStringLiteral("select string_agg(id::text, ',') from t")).unicoValor().toString(),
              QStringLiteral("1"));
}

TEST_F(TempoLimite, travaDentroDeUmaTransacaoNaoGravaNadaENoCommitOResultadoEIncerto) {
    conn().executar(QStringLiteral("create table pag (id int)"));
    teste::ProxyBanco proxy(banco().parametros());
    Conexao c(proxy.parametros());
    {
        Transacao tr(c);
        c.executar(QStringLiteral("insert into pag values (1)"));
        proxy.travar();
        EXPECT_THROW(c.executar(QStringLiteral("insert into pag values (2)")), ErroBD);
        try {
            tr.confirmar();
            FAIL() << "a unit of work cut by the hang is never confirmed";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
            EXPECT_FALSE(e.resultadoIncerto());
        }
    }
    proxy.soltar();
    QThread::msleep(300);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from pag")).unicoValor().toInt(), 0);

    // the hang meets the COMMIT itself: whether it landed is not known
    {
        Transacao tr(c);
        c.executar(QStringLiteral("insert into pag values (3)"));
        proxy.travar();
        try {
            tr.confirmar();
            FAIL() << "a COMMIT to a hung server must end";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
            EXPECT_TRUE(e.resultadoIncerto());
            EXPECT_TRUE(e.paraOperador().startsWith(QStringLiteral("A conexão com o banco de dados caiu ao gravar")));
        }
    }
    EXPECT_EQ(c.profundidadeTransacao(), 0);
    proxy.soltar();
}

TEST_F(TempoLimite, comandoLentoDeUmServidorVivoECanceladoNoLimiteEASessaoFica) {
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteComandoSeg = 1;
    p.tempoLimiteBloqueioSeg = 0;
    Conexao c(p);
    EXPECT_EQ(mostrar(c, "statement_timeout"), QStringLiteral("1s"));
    QElapsedTimer t;
    t.start();
    try {
        c.executar(QStringLiteral("select pg_sleep(5)"));
        FAIL() << "the statement must end at its limit";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::TempoEsgotado);
        EXPECT_FALSE(e.semResposta());
        EXPECT_EQ(e.paraOperador(), QString::fromUtf8(MensagemTempoEsgotado));
    }
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_FALSE(c.perdida());
    EXPECT_EQ(c.executar(QStringLiteral("select 41 + 1")).unicoValor().toInt(), 42);

    // a cancel another session asks for before the limit is no time-out
    Conexao lenta(banco().parametros());
    const int pid = lenta.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
    std::thread cancelar([&] {
        QThread::msleep(300);
        auto adm = banco().novaConexao();
        adm->executar(QStringLiteral("select pg_cancel_backend(:p)"), {{QStringLiteral("p"), pid}});
    });
    try {
        lenta.executar(QStringLiteral("select pg_sleep(5)"));
        ADD_FAILURE() << "cancelled";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::Outro);
    }
    cancelar.join();
}

// A live server that takes longer than the questions' pace is asked and
// answers: its statement is never given up before its limit.
TEST_F(TempoLimite, comandoLongoNumServidorVivoPassaPelasPerguntasAParte) {
    teste::ProxyBanco proxy(banco().parametros());
    Conexao c(proxy.parametros());
    g_relogioAviso.start();
    EXPECT_EQ(c.executar(QStringLiteral("select 7 from pg_sleep(4.5)")).unicoValor().toInt(), 7);
    EXPECT_FALSE(c.perdida());
    EXPECT_EQ(g_avisosInicio.load(), 1);
    EXPECT_EQ(g_avisosFim.load(), 1);
    // a quick statement asks for no sign
    c.executar(QStringLiteral("select 1"));
    EXPECT_EQ(g_avisosInicio.load(), 1);
}

TEST_F(TempoLimite, esperaPorRegistroTerminaNoTempoDoBloqueioEONaoNoDoComando) {
    conn().executar(QStringLiteral("create table caixa_t (id int primary key, v int)"));
    conn().executar(QStringLiteral("insert into caixa_t values (1, 0)"));
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteComandoSeg = 1;
    p.tempoLimiteBloqueioSeg = 2;
    Conexao terminal(p);
    // the statement limit stays past the lock's
    EXPECT_EQ(mostrar(terminal, "statement_timeout"), QStringLiteral("3s"));
    EXPECT_EQ(mostrar(terminal, "lock_timeout"), QStringLiteral("2s"));
    auto outro = banco().novaConexao();
    Transacao preso(*outro);
    outro->executar(QStringLiteral("select * from caixa_t where id = 1 for update"));
    QElapsedTimer t;
    t.start();
    try {
        terminal.executar(QStringLiteral("update caixa_t set v = 1 where id = 1"));
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::RegistroOcupado);
        EXPECT_EQ(e.paraOperador(), QString::fromUtf8(MensagemRegistroOcupado));
    }
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(TempoLimite, limitesDasSessoesVemDosParametrosETrabalhoLongoTemOSeu) {
    struct Caso {
        int comando, bloqueio;
        const char* mostrado;
        int ms;
    };
    const Caso casos[] = {
        {10, 10, "11s", 11000},    // the defaults: past the lock time-out
        {30, 10, "30s", 30000},
        {5, 0, "5s", 5000},        // locks without limit: the statement's own
        {0, 0, "10s", 10000},      // no limit is no setting: the default
        {99999, 0, "1h", 3600000}, // at most an hour
    };
    for (const Caso& caso : casos) {
        ParametrosConexao p = banco().parametros();
        p.tempoLimiteComandoSeg = caso.comando;
        p.tempoLimiteBloqueioSeg = caso.bloqueio;
        Conexao c(p);
        EXPECT_EQ(mostrar(c, "statement_timeout"), QLatin1String(caso.mostrado)) << caso.comando << "/" << caso.bloqueio;
        EXPECT_EQ(c.limiteComandoAtualMs(), caso.ms) << caso.comando << "/" << caso.bloqueio;
    }
    EXPECT_EQ(ParametrosConexao().tempoLimiteComandoSeg, 10);

    // long work gets its own limit for its scope, outside a transaction only
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteLongoSeg = 120;
    Conexao c(p);
    {
        LimiteDeComando longo(c);
        EXPECT_EQ(mostrar(c, "statement_timeout"), QStringLiteral("2min"));
        EXPECT_EQ(c.limiteComandoAtualMs(), 120000);
        {
            Transacao tr(c);
            LimiteDeComando dentro(c, 5);
            EXPECT_EQ(mostrar(c, "statement_timeout"), QStringLiteral("2min"));
        }
    }
    EXPECT_EQ(mostrar(c, "statement_timeout"), QStringLiteral("11s"));
    EXPECT_EQ(c.limiteComandoAtualMs(), 11000);
    // a session replaced inside the scope comes back with the program's own
    {
        LimiteDeComando longo(c, 60);
        const int pid = c.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
        conn().executar(QStringLiteral("select pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
        QThread::msleep(200);
        EXPECT_THROW(c.executar(QStringLiteral("select 1")), ErroBD);
    }
    EXPECT_EQ(mostrar(c, "statement_timeout"), QStringLiteral("11s"));
}

// A session idle inside a transaction past its limit (its program frozen, on
// the socket or over TCP) is ended by the server: the row it held is free for
// the others within the limit, nothing of its work is written, and when it
// wakes its next statement or its commit says so in the operator's words
// (never "uncertain"), and the statement after that works on a new session.
TEST_F(TempoLimite, transacaoParadaAlemDoLimiteSoltaOQueSeguravaENaoGravaNada) {
    conn().executar(QStringLiteral("create table serie_t (id int primary key, n int)"));
    conn().executar(QStringLiteral("create table venda_t (n int)"));
    conn().executar(QStringLiteral("insert into serie_t values (1, 100)"));
    struct Caso {
        int segundos;
        const char* mostrado;
    };
    for (const Caso& caso : {Caso{15, "15s"}, Caso{0, "15s"}, Caso{2, "2s"}, Caso{99999, "1h"}}) {
        ParametrosConexao p = banco().parametros();
        p.tempoLimiteOciosoSeg = caso.segundos;
        Conexao c(p);
        EXPECT_EQ(mostrar(c, "idle_in_transaction_session_timeout"), QLatin1String(caso.mostrado)) << caso.segundos;
    }
    EXPECT_EQ(ParametrosConexao().tempoLimiteOciosoSeg, 15);

    teste::ProxyBanco proxy(banco().parametros());
    enum Acordar { ComComando, ComCommit, ComCommitJunto };
    struct Parada {
        bool tcp;
        Acordar acordar;
    };
    for (const Parada caso : {Parada{false, ComComando}, Parada{true, ComComando}, Parada{false, ComCommit},
                              Parada{true, ComCommitJunto}}) {
        SCOPED_TRACE(std::string(caso.tcp ? "tcp " : "socket ") + std::to_string(int(caso.acordar)));
        ParametrosConexao p = caso.tcp ? proxy.parametros() : banco().parametros();
        p.tempoLimiteOciosoSeg = 1;
        Conexao parado(p);
        auto outro = banco().novaConexao();
        {
            Transacao t(parado);
            parado.executar(QStringLiteral("insert into venda_t values (1)"));
            parado.executar(QStringLiteral("update serie_t set n = n + 1 where id = 1"));
            if (caso.acordar == ComCommitJunto)
                parado.executarAoConfirmar(QStringLiteral("insert into venda_t values (2)"));
            // the other terminal waits for the row and gets it once the limit passes
            QElapsedTimer espera;
            espera.start();
            outro->executar(QStringLiteral("update serie_t set n = n + 1 where id = 1"));
            EXPECT_LT(espera.elapsed(), 5000);
            QThread::msleep(300);
            try {
                if (caso.acordar == ComComando)
                    parado.executar(QStringLiteral("insert into venda_t values (3)"));
                else
                    t.confirmar();
                ADD_FAILURE() << "the session was ended by the server";
            } catch (const ErroBD& e) {
                EXPECT_EQ(e.tipo(), TipoErroBD::Conexao) << e.textoCompleto().toStdString();
                EXPECT_TRUE(e.transacaoParada()) << e.textoCompleto().toStdString();
                EXPECT_FALSE(e.resultadoIncerto());
                EXPECT_EQ(e.paraOperador(), QString::fromUtf8(MensagemTransacaoParada));
                EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(MensagemTransacaoParada));
            }
        }
        EXPECT_EQ(parado.profundidadeTransacao(), 0);
        EXPECT_EQ(outro->executar(QStringLiteral("select count(*) from venda_t")).unicoValor().toInt(), 0);
        // the next operation reconnects and finds only the other's change
        const int n = parado.executar(QStringLiteral("select n from serie_t")).unicoValor().toInt();
        EXPECT_EQ(outro->executar(QStringLiteral("update serie_t set n = 100 returning n")).unicoValor().toInt(), 100);
        EXPECT_EQ(n, 101);
    }
}

TEST_F(TempoLimite, perguntaAParteDizSeOServidorResponde) {
    teste::ProxyBanco proxy(banco().parametros());
    Conexao direta(banco().parametros());
    Conexao c(proxy.parametros());
    struct Caso {
        const char* nome;
        EnderecoServidor endereco;
        std::function<void()> preparar;
        bool responde;
        qint64 ateMs;
        const char* motivo; // what the log is told (a pattern)
    };
    QElapsedTimer t;
    const Caso casos[] = {
        {"socket Unix do servidor", direta.enderecoServidor(), [] {}, true, 500, ""},
        {"TCP pelo intermediário", c.enderecoServidor(), [] {}, true, 500, ""},
        {"intermediário travado", c.enderecoServidor(), [&] { proxy.travar(); }, false, 1500, "não respondeu em 1 s"},
        // closed at once: an end or a reset, as the timing goes
        {"intermediário desligado", c.enderecoServidor(), [&] { proxy.soltar(); proxy.desligar(); }, false, 500,
         "fecha as conexões sem responder|não responde \\(Connection reset by peer\\)"},
        {"sem endereço", EnderecoServidor(), [] {}, false, 50, "sem endereço do servidor"},
    };
    for (const Caso& caso : casos) {
        caso.preparar();
        t.start();
        QString motivo;
        EXPECT_EQ(ServidorResponde(caso.endereco, 1000, &motivo), caso.responde) << caso.nome;
        EXPECT_LT(t.elapsed(), caso.ateMs) << caso.nome;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(%1)$").arg(QString::fromUtf8(caso.motivo))).match(motivo).hasMatch())
            << caso.nome << ": " << motivo.toStdString();
    }
    // a server that is gone (nothing listens there): the system says why
    EnderecoServidor fora;
    {
        teste::ProxyBanco outro(banco().parametros());
        Conexao c2(outro.parametros());
        fora = c2.enderecoServidor();
    }
    QString motivo;
    EXPECT_FALSE(ServidorResponde(fora, 1000, &motivo));
    EXPECT_EQ(motivo, QStringLiteral("não aceita conexões (Connection refused)"));
    EXPECT_TRUE(direta.enderecoServidor().texto().endsWith(QStringLiteral(".s.PGSQL.%1").arg(banco().parametros().porta)))
        << direta.enderecoServidor().texto().toStdString();
}

TEST_F(TempoLimite, sessaoOciosaDeUmServidorTravadoEAbandonadaSoForaDeTransacao) {
    teste::ProxyBanco proxy(banco().parametros());
    Conexao c(proxy.parametros());
    {
        Transacao tr(c);
        proxy.travar();
        EXPECT_FALSE(ServidorResponde(c.enderecoServidor(), 300));
        EXPECT_FALSE(c.abandonarSemResposta());
        EXPECT_FALSE(c.perdida());
        proxy.soltar();
    }
    proxy.travar();
    EXPECT_TRUE(c.abandonarSemResposta());
    EXPECT_TRUE(c.perdida());
    EXPECT_FALSE(c.abandonarSemResposta());
    // a connection the monitor restores fails at once: nothing waits on the hang
    c.definirRestauradaPorFora(true);
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(c.executar(QStringLiteral("select 1")), ErroBD);
    EXPECT_LT(t.elapsed(), 300);
}

} // namespace

namespace {

// Long work another thread calls off (a report's "Cancelar"): the statement
// under way, waiting for a lock another session holds and that would wait
// for ever, is stopped by the server at once; nothing more is sent while
// the flag stays raised; the session is idle and serves the next statement.
TEST_F(TempoLimite, trabalhoCanceladoParaOComandoNoServidorEASessaoServeAoProximo) {
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 0; // waits for the lock without limit
    p.tempoLimiteComandoSeg = 3600;
    p.aplicacao = QStringLiteral("TrabalhoCancelavel");
    Conexao c(p);
    c.executar(QStringLiteral("create table alvo (x int)"));
    auto outra = banco().novaConexao();
    outra->executar(QStringLiteral("begin"));
    outra->executar(QStringLiteral("lock table alvo in access exclusive mode"));
    auto vigia = banco().novaConexao(); // outside any transaction: no cached snapshot
    const auto estado = [&] {
        return vigia
            ->executar(QStringLiteral("select string_agg(state || ':' || coalesce(wait_event_type, '') || ':' || "
                                      "coalesce(wait_event, ''), ',') from pg_stat_activity where "
                                      "application_name = 'TrabalhoCancelavel'"))
            .unicoValor()
            .toString();
    };
    std::atomic<bool> cancelar{false};
    QString falha;
    std::thread t([&] {
        CancelavelPor cancelavel(c, &cancelar);
        try {
            c.executar(QStringLiteral("select count(*) from alvo"));
        } catch (const ErroBD& e) {
            falha = e.mensagem();
        }
        // raised: nothing more goes to the server
        try {
            c.executar(QStringLiteral("select 2"));
            falha += QStringLiteral(" | enviado");
        } catch (const ErroBD&) {
        }
    });
    for (int i = 0; i < 500 && !estado().startsWith(QLatin1String("active:Lock")); ++i)
        QThread::msleep(20);
    ASSERT_TRUE(estado().startsWith(QStringLiteral("active:Lock"))) << estado().toStdString();
    cancelar = true;
    t.join();
    EXPECT_TRUE(falha.contains(QStringLiteral("canceling statement due to user request"))) << falha.toStdString();
    EXPECT_FALSE(falha.contains(QStringLiteral("enviado")));
    // the lock is still held: the server stopped the statement, not a time-out.
    // An idle session shows its wait for the client a moment after it goes idle.
    for (int i = 0; i < 250 && estado() != QLatin1String("idle:Client:ClientRead"); ++i)
        QThread::msleep(20);
    EXPECT_EQ(estado(), QStringLiteral("idle:Client:ClientRead"));
    EXPECT_EQ(c.cancelamento(), nullptr);
    EXPECT_FALSE(c.perdida());
    EXPECT_EQ(c.executar(QStringLiteral("select 1")).unicoValor().toInt(), 1);
    outra->executar(QStringLiteral("rollback"));
    EXPECT_EQ(c.executar(QStringLiteral("select count(*) from alvo")).unicoValor().toInt(), 0);
}

} // namespace
