// A connection the server drops: the failing statement is not sent again, the
// next one outside a transaction reconnects (paced), a transaction cut in the
// middle leaves nothing and never reports a commit; lock waits end.
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/sessao_presa.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QElapsedTimer>
#include <QThread>
#include <optional>
#include <thread>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::bd;

namespace {

class RecuperacaoConexao : public teste::TesteComBanco {
protected:
    // Ends the backend of `c` from another session, as a server restart does.
    void derrubar(Conexao& c) {
        const int pid = c.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
        auto adm = banco().novaConexao();
        adm->executar(QStringLiteral("select pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
        // the backend is gone once it leaves pg_stat_activity
        for (int i = 0; i < 200; ++i) {
            if (adm->executar(QStringLiteral("select count(*) from pg_stat_activity where pid = :p"),
                              {{QStringLiteral("p"), pid}})
                    .unicoValor()
                    .toInt() == 0)
                return;
            QThread::msleep(10);
        }
    }
};

TEST_F(RecuperacaoConexao, aProximaOperacaoForaDeTransacaoReconectaSemRepetirAQueFalhou) {
    conn().executar(QStringLiteral("create table t (id int)"));
    derrubar(conn());
    try {
        conn().executar(QStringLiteral("insert into t values (1)"));
        FAIL() << "the statement on a dropped connection must fail";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
        EXPECT_FALSE(e.paraOperador().contains(QStringLiteral("server")));
        EXPECT_FALSE(e.paraOperador().contains(QStringLiteral("insert")));
    }
    EXPECT_TRUE(conn().perdida());
    // the first attempt runs at once
    conn().executar(QStringLiteral("insert into t values (2)"));
    EXPECT_FALSE(conn().perdida());
    EXPECT_EQ(conn().executar(QStringLiteral("select string_agg(id::text, ',') from t")).unicoValor().toString(),
              QStringLiteral("2"));
    // the session settings came back with it
    EXPECT_EQ(conn().executar(QStringLiteral("show lock_timeout")).unicoValor().toString(), QStringLiteral("10s"));
    EXPECT_EQ(conn().executar(QStringLiteral("show datestyle")).unicoValor().toString(), QStringLiteral("ISO, DMY"));
}

TEST_F(RecuperacaoConexao, transacaoCortadaNaoGravaNadaENaoConfirmaNumaSessaoNova) {
    conn().executar(QStringLiteral("create table pag (id int, valor int)"));
    auto outra = banco().novaConexao();
    {
        Transacao tr(conn());
        conn().executar(QStringLiteral("insert into pag values (1, 10)"));
        derrubar(conn());
        EXPECT_THROW(conn().executar(QStringLiteral("insert into pag values (1, 20)")), ErroBD);
        // a caller that goes on inside the unit of work gets no new session
        EXPECT_THROW(conn().executar(QStringLiteral("insert into pag values (1, 30)")), ErroBD);
        try {
            tr.confirmar();
            FAIL() << "a commit on a new session would report work that never was";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
        }
    }
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
    EXPECT_EQ(outra->executar(QStringLiteral("select count(*) from pag")).unicoValor().toInt(), 0);
    // the next operation succeeds after the reconnect
    {
        Transacao tr(conn());
        conn().executar(QStringLiteral("insert into pag values (2, 10)"));
        tr.confirmar();
    }
    EXPECT_EQ(outra->executar(QStringLiteral("select count(*) from pag")).unicoValor().toInt(), 1);
}

TEST_F(RecuperacaoConexao, semServidorAsTentativasEsperamUmaPausaCrescenteEVoltamQuandoEleVolta) {
    teste::ProxyBanco proxy(banco().parametros());
    Conexao c(proxy.parametros());
    c.executar(QStringLiteral("create temp table x (i int)"));
    proxy.desligar();
    QThread::msleep(200);
    EXPECT_FALSE(c.verificar()); // noticed while idle, before any statement
    EXPECT_TRUE(c.perdida());
    // first attempt at once: refused, the pause starts
    EXPECT_THROW(c.executar(QStringLiteral("select 1")), ErroBD);
    EXPECT_EQ(c.espera().esperaMs(), 1000);
    // during the pause an operation fails at once with the operator's sentence
    QElapsedTimer t;
    t.start();
    try {
        c.executar(QStringLiteral("select 1"));
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
        EXPECT_TRUE(e.paraOperador().startsWith(QStringLiteral("Sem conexão com o banco de dados")))
            << e.paraOperador().toStdString();
    }
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_EQ(c.espera().esperaMs(), 1000);
    QThread::msleep(1100);
    EXPECT_FALSE(c.restabelecer());
    EXPECT_EQ(c.espera().esperaMs(), 2000);
    proxy.ligar();
    QThread::msleep(2100);
    EXPECT_TRUE(c.restabelecer());
    EXPECT_FALSE(c.perdida());
    EXPECT_EQ(c.executar(QStringLiteral("select 41 + 1")).unicoValor().toInt(), 42);
    EXPECT_EQ(c.espera().esperaMs(), 0);

    EsperaReconexao e;
    QList<int> pausas;
    for (int i = 0; i < 6; ++i) {
        e.falhou();
        pausas << e.esperaMs();
    }
    EXPECT_EQ(pausas, (QList<int>{1000, 2000, 4000, 8000, 15000, 15000}));
    EXPECT_FALSE(e.podeTentar());
    e.conseguiu();
    EXPECT_TRUE(e.podeTentar());
}

TEST_F(RecuperacaoConexao, esperaPorRegistroPresoTerminaNoTempoLimiteComAMensagem) {
    conn().executar(QStringLiteral("create table caixa_t (id int primary key, v int)"));
    conn().executar(QStringLiteral("insert into caixa_t values (1, 0)"));
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 1;
    Conexao terminal(p);
    auto outro = banco().novaConexao();
    Transacao preso(*outro); // another terminal holds the row, idle in its transaction
    outro->executar(QStringLiteral("select * from caixa_t where id = 1 for update"));
    QElapsedTimer t;
    t.start();
    try {
        Transacao tr(terminal);
        terminal.executar(QStringLiteral("update caixa_t set v = 1 where id = 1"));
        tr.confirmar();
        FAIL() << "the wait must end";
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::RegistroOcupado);
        EXPECT_EQ(e.paraOperador(),
                  QStringLiteral("Outro terminal está usando este registro. Tente de novo em instantes."));
    }
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_GE(t.elapsed(), 900);
    // the connection is still good for the next operation
    EXPECT_EQ(terminal.executar(QStringLiteral("select v from caixa_t")).unicoValor().toInt(), 0);
    EXPECT_FALSE(terminal.perdida());
}

// A lock wait longer than the server takes (3000000 s is past its limit in
// milliseconds) still connects, waiting the ceiling.
TEST_F(RecuperacaoConexao, tempoLimiteDeBloqueioEnormeAindaConectaComOTeto) {
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 3000000;
    Conexao terminal(p);
    EXPECT_EQ(terminal.executar(QStringLiteral("show lock_timeout")).unicoValor().toString(), QStringLiteral("1h"));
    EXPECT_FALSE(terminal.perdida());
}

TEST_F(RecuperacaoConexao, aMensagemDoOperadorVemDaCausaNuncaDoTextoDoServidor) {
    conn().executar(QStringLiteral("create table u (id int primary key, n int not null check (n > 0))"));
    conn().executar(QStringLiteral("insert into u values (1, 1)"));
    struct Caso {
        const char* sql;
        TipoErroBD tipo;
        const char* inicio;
    };
    const Caso casos[] = {
        {"insert into u values (1, 1)", TipoErroBD::ViolacaoUnica, "Já existe um registro"},
        {"insert into u values (2, 0)", TipoErroBD::ViolacaoRestricao, "O banco de dados recusou um valor"},
        {"insert into u values (3, 'x')", TipoErroBD::Dados, "O banco de dados recusou um valor"},
        {"select * from nao_existe", TipoErroBD::Sintaxe, "O banco de dados não concluiu"},
    };
    for (const Caso& c : casos) {
        try {
            conn().executar(QString::fromLatin1(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), c.tipo) << c.sql;
            EXPECT_TRUE(e.paraOperador().startsWith(QString::fromUtf8(c.inicio))) << e.paraOperador().toStdString();
            // what() is the sentence; the full text stays for the log
            EXPECT_EQ(QString::fromUtf8(e.what()), e.paraOperador());
            EXPECT_TRUE(e.textoCompleto().contains(QString::fromLatin1(c.sql))) << c.sql;
            EXPECT_TRUE(e.textoCompleto().contains(QStringLiteral("SQLSTATE ") + e.sqlstate())) << c.sql;
            for (const char* tecnico : {"insert", "select", "violates", "duplicate", "SQLSTATE", "Comando"})
                EXPECT_FALSE(e.paraOperador().contains(QString::fromLatin1(tecnico))) << e.paraOperador().toStdString();
        }
    }
}

TEST_F(RecuperacaoConexao, sessaoAbertaAParteSoEntraNaConexaoPerdidaForaDeTransacaoESemSessaoPresa) {
    // A connection restored from outside: its statements never connect on
    // the caller's thread; a session opened on another thread is handed in.
    struct Caso {
        const char* nome;
        bool emTransacao, presa, esperado;
    };
    const Caso casos[] = {
        {"livre", false, false, true},
        {"transação aberta", true, false, false},
        {"sessão presa (NFC-e)", false, true, false},
    };
    for (const Caso& caso : casos) {
        teste::ProxyBanco proxy(banco().parametros());
        Conexao c(proxy.parametros());
        c.definirRestauradaPorFora(true);
        std::optional<Transacao> tr;
        if (caso.emTransacao)
            tr.emplace(c);
        if (caso.presa)
            PrenderSessao(c);
        proxy.desligar();
        EXPECT_THROW(c.executar(QStringLiteral("select 1")), ErroBD) << caso.nome;
        ASSERT_TRUE(c.perdida()) << caso.nome;
        proxy.ligar();
        // the server is back, yet the caller's statement does not reconnect
        EXPECT_THROW(c.executar(QStringLiteral("select 1")), ErroBD) << caso.nome;
        EXPECT_EQ(c.podeRestabelecer(), caso.esperado) << caso.nome;
        SessaoAberta s;
        std::thread([&] { s = Conexao::abrirSessao(proxy.parametros(), 3); }).join();
        ASSERT_TRUE(bool(s)) << caso.nome;
        EXPECT_EQ(c.adotarSessao(s), caso.esperado) << caso.nome;
        EXPECT_EQ(bool(s), !caso.esperado) << caso.nome; // not taken: still the caller's to close
        EXPECT_EQ(c.perdida(), !caso.esperado) << caso.nome;
        if (caso.esperado) {
            EXPECT_EQ(c.executar(QStringLiteral("show lock_timeout")).unicoValor().toString(), QStringLiteral("10s"));
            EXPECT_EQ(c.executar(QStringLiteral("show datestyle")).unicoValor().toString(), QStringLiteral("ISO, DMY"));
        }
        tr.reset();
        if (caso.presa)
            SoltarSessao(c);
    }
    // an attempt made apart that failed paces the next one
    teste::ProxyBanco proxy(banco().parametros());
    Conexao c(proxy.parametros());
    c.definirRestauradaPorFora(true);
    proxy.desligar();
    EXPECT_THROW(c.executar(QStringLiteral("select 1")), ErroBD);
    EXPECT_THROW(Conexao::abrirSessao(proxy.parametros(), 3), ErroBD);
    c.tentativaFalhou();
    EXPECT_EQ(c.espera().esperaMs(), 1000);
    EXPECT_FALSE(c.podeRestabelecer());
}

} // namespace
