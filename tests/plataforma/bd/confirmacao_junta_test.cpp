// A unit's last statement sent with its commit: committed together; refused,
// it leaves the unit open as before it; a lock it waits for ends at the lock
// time-out; a connection lost on the way leaves the outcome uncertain.
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::bd;

namespace {

class ConfirmacaoJunta : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("create table estoque_t (id int primary key, q int check (q >= 0))"));
        conn().executar(QStringLiteral("create table pedido_t (id int primary key)"));
        conn().executar(QStringLiteral("insert into estoque_t values (1, 10)"));
        outra = banco().novaConexao();
    }
    int ler(const char* sql) { return outra->executar(QString::fromLatin1(sql)).unicoValor().toInt(); }
    // Waits until the session `pid` waits for a lock.
    void esperarTrava(int pid) {
        for (int i = 0; i < 500; ++i) {
            if (outra->executar(QStringLiteral("select count(*) from pg_stat_activity where pid = :p "
                                               "and wait_event_type = 'Lock'"),
                                {{QStringLiteral("p"), pid}})
                    .unicoValor()
                    .toInt() > 0)
                return;
            QThread::msleep(10);
        }
        FAIL() << "the statement never waited for the lock";
    }
    std::unique_ptr<Conexao> outra;
};

const QString Baixa = QStringLiteral("update estoque_t set q = q - :n where id = 1 returning q");

TEST_F(ConfirmacaoJunta, oComandoEOCommitVaoJuntosEOTrabalhoAnteriorComEles) {
    const qint64 antes = conn().contadorComandos();
    Resultado r;
    {
        Transacao t(conn());
        conn().executar(QStringLiteral("insert into pedido_t values (1)"));
        r = t.confirmarCom(Baixa, {{QStringLiteral("n"), 3}});
    }
    EXPECT_EQ(r.unicoValor().toInt(), 7);
    EXPECT_EQ(ler("select q from estoque_t"), 7);
    EXPECT_EQ(ler("select count(*) from pedido_t"), 1);
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
    // begin, insert, and the savepoint, the statement and the commit sent at once
    EXPECT_EQ(conn().contadorComandos() - antes, 5);
    // the row is free again at once
    outra->executar(QStringLiteral("select 1 from estoque_t where id = 1 for update nowait"));
}

// Refused by the server (here its check), nothing is committed: the work
// before it is still the unit's, the row it took is free again, and the unit
// may go another way and commit.
TEST_F(ConfirmacaoJunta, recusadoDeixaAUnidadeAbertaComoAntesDele) {
    {
        Transacao t(conn());
        conn().executar(QStringLiteral("insert into pedido_t values (1)"));
        try {
            t.confirmarCom(Baixa, {{QStringLiteral("n"), 11}});
            FAIL() << "the check must refuse it";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::ViolacaoRestricao);
            EXPECT_EQ(e.comando(), Baixa);
        }
        EXPECT_EQ(conn().profundidadeTransacao(), 1);
        EXPECT_EQ(ler("select count(*) from pedido_t"), 0);
        outra->executar(QStringLiteral("select 1 from estoque_t where id = 1 for update nowait"));
        EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from pedido_t")).unicoValor().toInt(), 1);
        conn().executar(QStringLiteral("update estoque_t set q = 0 where id = 1"));
        t.confirmar();
    }
    EXPECT_EQ(ler("select q from estoque_t"), 0);
    EXPECT_EQ(ler("select count(*) from pedido_t"), 1);
}

// What fails only at the commit (a deferred check) leaves nothing and ends
// the unit; a unit already failed, or an inner one, is not committed.
TEST_F(ConfirmacaoJunta, falhaNoCommitOuUnidadeInvalidaNaoGravaNada) {
    conn().executar(QStringLiteral("create table ref_t (id int references pedido_t (id) deferrable initially deferred)"));
    {
        Transacao t(conn());
        conn().executar(QStringLiteral("insert into ref_t values (99)"));
        try {
            t.confirmarCom(Baixa, {{QStringLiteral("n"), 1}});
            FAIL() << "the deferred check fails the commit";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::ViolacaoRestricao);
            EXPECT_FALSE(e.resultadoIncerto());
        }
        EXPECT_EQ(conn().profundidadeTransacao(), 0);
    }
    EXPECT_EQ(ler("select q from estoque_t"), 10);
    EXPECT_EQ(ler("select count(*) from ref_t"), 0);
    {
        Transacao t(conn());
        Transacao interna(conn());
        EXPECT_THROW(interna.confirmarCom(Baixa, {{QStringLiteral("n"), 1}}), ErroBD);
        interna.confirmar();
        EXPECT_THROW(conn().executar(QStringLiteral("insert into pedido_t values (1), (1)")), ErroBD);
        EXPECT_THROW(t.confirmarCom(Baixa, {{QStringLiteral("n"), 1}}), ErroBD);
    }
    EXPECT_EQ(ler("select q from estoque_t"), 10);
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
}

// A statement held for the commit runs last, with the commit, whatever the
// unit did after asking for it (here it counts the orders the unit inserted
// later), after the statement of confirmarCom and in one round trip with it;
// outside a transaction it runs at once.
TEST_F(ConfirmacaoJunta, comandoGuardadoParaOCommitRodaPorUltimoComEle) {
    conn().executar(QStringLiteral("create table registro_t (pedidos int, q int)"));
    const QString Registrar =
        QStringLiteral("insert into registro_t select (select count(*) from pedido_t), q from estoque_t where id = :id");
    {
        Transacao t(conn());
        conn().executarAoConfirmar(Registrar, {{QStringLiteral("id"), 1}});
        {
            Transacao interna(conn());
            conn().executar(QStringLiteral("insert into pedido_t values (1)"));
            interna.confirmar();
        }
        conn().executar(QStringLiteral("insert into pedido_t values (2)"));
        EXPECT_EQ(ler("select count(*) from registro_t"), 0);
        const qint64 antes = conn().contadorComandos();
        EXPECT_EQ(t.confirmarCom(Baixa, {{QStringLiteral("n"), 3}}).unicoValor().toInt(), 7);
        // the savepoint, the statement, the one held and the commit
        EXPECT_EQ(conn().contadorComandos() - antes, 4);
    }
    EXPECT_EQ(ler("select pedidos from registro_t"), 2);
    EXPECT_EQ(ler("select q from registro_t"), 7) << "after confirmarCom's statement";
    EXPECT_EQ(conn().pendentesAoConfirmar(), 0);
    {
        Transacao t(conn());
        conn().executarAoConfirmar(Registrar, {{QStringLiteral("id"), 1}});
        conn().executar(QStringLiteral("insert into pedido_t values (3)"));
        t.confirmar();
    }
    EXPECT_EQ(ler("select max(pedidos) from registro_t"), 3);
    conn().executarAoConfirmar(Registrar, {{QStringLiteral("id"), 1}});
    EXPECT_EQ(ler("select count(*) from registro_t"), 3);
}

// Asked inside a savepoint that is rolled back it goes with it; asked inside
// one that is released it is the enclosing unit's; a unit rolled back runs
// none, and the next unit starts with none.
TEST_F(ConfirmacaoJunta, comandoGuardadoSegueOPontoDeSalvamentoEmQueFoiPedido) {
    const QString Inserir = QStringLiteral("insert into pedido_t values (:id)");
    {
        Transacao t(conn());
        {
            Transacao desfeita(conn());
            conn().executarAoConfirmar(Inserir, {{QStringLiteral("id"), 1}});
            {
                Transacao funda(conn());
                conn().executarAoConfirmar(Inserir, {{QStringLiteral("id"), 2}});
                funda.confirmar();
            }
        }
        {
            Transacao mantida(conn());
            conn().executarAoConfirmar(Inserir, {{QStringLiteral("id"), 3}});
            mantida.confirmar();
        }
        EXPECT_EQ(conn().pendentesAoConfirmar(), 1);
        t.confirmar();
    }
    EXPECT_EQ(ler("select string_agg(id::text, ',') from pedido_t"), 3);
    {
        Transacao t(conn());
        conn().executarAoConfirmar(Inserir, {{QStringLiteral("id"), 4}});
    }
    EXPECT_EQ(conn().pendentesAoConfirmar(), 0);
    {
        Transacao t(conn());
        t.confirmar();
    }
    EXPECT_EQ(ler("select count(*) from pedido_t"), 1);
}

// Refused by the server, it commits nothing: confirmar() undoes the unit and
// throws its error (naming it); confirmarCom() leaves the unit open as it
// was before its statement, the rows both took free again.
TEST_F(ConfirmacaoJunta, comandoGuardadoRecusadoNaoGravaNada) {
    const QString Esvaziar = QStringLiteral("update estoque_t set q = q - 11 where id = 1");
    {
        Transacao t(conn());
        conn().executar(QStringLiteral("insert into pedido_t values (1)"));
        conn().executarAoConfirmar(Esvaziar);
        try {
            t.confirmar();
            ADD_FAILURE() << "the check must refuse it";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::ViolacaoRestricao);
            EXPECT_EQ(e.comando(), Esvaziar);
        }
        EXPECT_EQ(conn().profundidadeTransacao(), 0);
        EXPECT_EQ(conn().pendentesAoConfirmar(), 0);
    }
    EXPECT_EQ(ler("select count(*) from pedido_t"), 0);
    EXPECT_EQ(ler("select q from estoque_t"), 10);
    {
        Transacao t(conn());
        conn().executar(QStringLiteral("insert into pedido_t values (1)"));
        conn().executarAoConfirmar(Esvaziar);
        EXPECT_THROW(t.confirmarCom(Baixa, {{QStringLiteral("n"), 1}}), ErroBD);
        EXPECT_EQ(conn().profundidadeTransacao(), 1);
        EXPECT_EQ(conn().executar(QStringLiteral("select q from estoque_t")).unicoValor().toInt(), 10);
        outra->executar(QStringLiteral("select 1 from estoque_t where id = 1 for update nowait"));
        EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from pedido_t")).unicoValor().toInt(), 1);
    }
    EXPECT_EQ(ler("select count(*) from pedido_t"), 0);
    EXPECT_EQ(conn().pendentesAoConfirmar(), 0);
}

// Waiting for a row another terminal holds ends at the session's lock
// time-out with the operator's sentence; the unit stays open.
TEST_F(ConfirmacaoJunta, esperaPelaTravaTerminaNoTempoLimite) {
    ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 1;
    Conexao terminal(p);
    Transacao preso(*outra);
    outra->executar(QStringLiteral("select 1 from estoque_t where id = 1 for update"));
    {
        Transacao t(terminal);
        terminal.executar(QStringLiteral("insert into pedido_t values (1)"));
        try {
            t.confirmarCom(Baixa, {{QStringLiteral("n"), 1}});
            FAIL() << "the wait must end";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::RegistroOcupado);
            EXPECT_EQ(e.paraOperador(),
                      QStringLiteral("Outro terminal está usando este registro. Tente de novo em instantes."));
        }
        EXPECT_EQ(terminal.profundidadeTransacao(), 1);
        EXPECT_EQ(terminal.executar(QStringLiteral("select count(*) from pedido_t")).unicoValor().toInt(), 1);
    }
    preso.desfazer();
    EXPECT_EQ(ler("select count(*) from pedido_t"), 0);
    EXPECT_EQ(ler("select q from estoque_t"), 10);
}

// The connection cut while the statement waits for a row: the server still
// holds the commit sent with it and runs it once the row is free, so the
// operator is told to check before repeating; the next operation reconnects.
TEST_F(ConfirmacaoJunta, conexaoCortadaNoCaminhoDeixaOResultadoIncerto) {
    teste::ProxyBanco proxy(banco().parametros());
    Conexao terminal(proxy.parametros());
    const int pid = terminal.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
    auto dono = banco().novaConexao();
    Transacao preso(*dono);
    dono->executar(QStringLiteral("select 1 from estoque_t where id = 1 for update"));
    std::thread corte([&] {
        esperarTrava(pid);
        proxy.desligar();
    });
    {
        Transacao t(terminal);
        terminal.executar(QStringLiteral("insert into pedido_t values (1)"));
        try {
            t.confirmarCom(Baixa, {{QStringLiteral("n"), 1}});
            ADD_FAILURE() << "the cut connection must fail it";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
            EXPECT_TRUE(e.resultadoIncerto());
            EXPECT_TRUE(e.paraOperador().contains(QStringLiteral("confira se a operação foi concluída")));
        }
    }
    corte.join();
    EXPECT_EQ(terminal.profundidadeTransacao(), 0);
    preso.desfazer();
    int pedidos = 0;
    for (int i = 0; i < 500 && pedidos == 0; ++i, QThread::msleep(10))
        pedidos = ler("select count(*) from pedido_t");
    EXPECT_EQ(pedidos, 1) << "the server ran the commit it had";
    EXPECT_EQ(ler("select q from estoque_t"), 9);
    proxy.ligar();
    EXPECT_EQ(terminal.executar(QStringLiteral("select q from estoque_t")).unicoValor().toInt(), 9);
}

// A server that takes the statement and the commit and never answers ends
// within the statement time limit as any statement does: the session given
// up, the outcome uncertain, the next operation on a new session.
TEST_F(ConfirmacaoJunta, servidorTravadoComOCommitNoCaminhoTerminaNoLimiteEOResultadoFicaIncerto) {
    teste::ProxyBanco proxy(banco().parametros());
    Conexao terminal(proxy.parametros());
    {
        Transacao t(terminal);
        terminal.executar(QStringLiteral("insert into pedido_t values (1)"));
        proxy.travar();
        QElapsedTimer relogio;
        relogio.start();
        try {
            t.confirmarCom(Baixa, {{QStringLiteral("n"), 1}});
            ADD_FAILURE() << "a hung server must end it";
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), TipoErroBD::Conexao);
            EXPECT_TRUE(e.semResposta());
            EXPECT_TRUE(e.resultadoIncerto());
        }
        EXPECT_LT(relogio.elapsed(), 15000) << "named like any statement's hang";
    }
    EXPECT_EQ(terminal.profundidadeTransacao(), 0);
    proxy.soltar();
    // the released bytes reach the server: the unit is committed once or not at all
    const int q = terminal.executar(QStringLiteral("select q from estoque_t")).unicoValor().toInt();
    EXPECT_TRUE(q == 9 || q == 10) << q;
}

} // namespace
