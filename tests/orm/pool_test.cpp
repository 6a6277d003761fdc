// The query pool's entry rules: keys, reuse, the per-thread limit, the sweep of
// ended threads and connection release.

#include "orm/pool_query.h"
#include "orm/query.h"
#include "orm/threads.h"
#include "plataforma/bd/parametros.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// The pool never touches the connection until a query runs, so fake addresses
// are enough for the bookkeeping rules.
bd::Conexao* conexaoFicticia(int n) { return reinterpret_cast<bd::Conexao*>(quintptr(0x1000 * n)); }

TEST(PoolConsultas, mesmoTextoSemDevolucaoCriaSegundaEntradaEDepoisReusaAPrimeira) {
    PoolConsultas pool;
    auto* c = conexaoFicticia(1);
    Consulta* a = pool.ObterQuery(c, QStringLiteral("select 1"), false);
    // The first query has not been returned and is still in use, so equal text must not hand out
    // the same object twice.
    Consulta* b = pool.ObterQuery(c, QStringLiteral("select 1"), false);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.totalEntradas(), 2);
    // Returned in reverse order on purpose: the next request still gets a, which shows that the
    // list position decides and not the time of return.
    pool.DevolverQuery(b);
    pool.DevolverQuery(a);
    EXPECT_EQ(pool.ObterQuery(c, QStringLiteral("select 1"), false), a); // first in list order
    EXPECT_EQ(pool.ObterQuery(c, QStringLiteral("select 1"), false), b);
    EXPECT_EQ(pool.totalEntradas(), 2);
}

TEST(PoolConsultas, chaveSeparaConexaoThreadELetraOuEspaco) {
    PoolConsultas pool;
    Consulta* a = pool.ObterQuery(conexaoFicticia(1), QStringLiteral("select 1"), false);
    pool.DevolverQuery(a);
    // The text is compared exactly as given. A change of case or one more blank makes another
    // entry, with no normalising of the SQL.
    for (const QString& sql : {QStringLiteral("SELECT 1"), QStringLiteral("select  1")}) {
        Consulta* q = pool.ObterQuery(conexaoFicticia(1), sql, false);
        EXPECT_NE(q, a) << qPrintable(sql);
        EXPECT_EQ(q->SQL(), sql);
        pool.DevolverQuery(q);
    }
    Consulta* outraConexao = pool.ObterQuery(conexaoFicticia(2), QStringLiteral("select 1"), false);
    EXPECT_NE(outraConexao, a);
    pool.DevolverQuery(outraConexao);
    Consulta* deOutraThread = nullptr;
    // The join comes before deOutraThread is read, so there is no race on it. The pointer still
    // refers to a live object because the pool keeps the returned entry.
    std::thread([&] {
        deOutraThread = pool.ObterQuery(conexaoFicticia(1), QStringLiteral("select 1"), false);
        pool.DevolverQuery(deOutraThread);
    }).join();
    EXPECT_NE(deOutraThread, a);
    // The five are the first query, the two text variants, the one on the second connection and
    // the one from the other thread.
    EXPECT_EQ(pool.totalEntradas(), 5); // the ended thread's idle entry stays until a sweep
    // The key joins address, thread id and text with bars. Both numbers are written as eight hex
    // digits: 0x1000 becomes 00001000 and 0xAB becomes 000000AB.
    EXPECT_EQ(PoolConsultas::MontarChave(conexaoFicticia(1), 0xAB, QStringLiteral("x")),
              QStringLiteral("00001000|000000AB|x"));
}

TEST(PoolConsultas, semPoolNaoGuardaEntradaENullEIgnorado) {
    PoolConsultas pool;
    // The last argument set to true bypasses the pool: the query belongs to the caller alone and
    // no entry is recorded. DevolverQuery is still the way to give it up, and q must not be used
    // afterwards.
    Consulta* q = pool.ObterQuery(conexaoFicticia(1), QStringLiteral("select 1"), true);
    EXPECT_EQ(pool.totalEntradas(), 0);
    EXPECT_EQ(q->SQL(), QStringLiteral("select 1"));
    pool.DevolverQuery(q); // freed
    pool.DevolverQuery(nullptr);
    EXPECT_EQ(pool.totalEntradas(), 0);
}

TEST(PoolConsultas, acimaDoLimiteSaiAOciosaMenosUsadaDaThread) {
    // The argument is the number of entries one thread may keep before idle ones are dropped.
    PoolConsultas pool(128);
    auto* c = conexaoFicticia(1);
    std::vector<Consulta*> qs;
    // Fills the thread's share exactly. Each query is returned at once, so the entries are idle
    // and may be evicted.
    for (int i = 0; i < 128; ++i) {
        qs.push_back(pool.ObterQuery(c, QStringLiteral("select %1").arg(i), false));
        pool.DevolverQuery(qs.back());
    }
    // Use entry 0 again: entry 1 becomes the least recently used.
    pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 0"), false));
    // The 129th text needs room. Entry 0 was just refreshed, so entry 1 is dropped and the total
    // stays at 128.
    pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select nova"), false));
    EXPECT_EQ(pool.entradasDaThread(threads::idAtual()), 128);
    EXPECT_FALSE(pool.temEntrada(c, QStringLiteral("select 1")));
    EXPECT_TRUE(pool.temEntrada(c, QStringLiteral("select 0")));
    EXPECT_TRUE(pool.temEntrada(c, QStringLiteral("select 2")));
}

TEST(PoolConsultas, todasEmUsoNadaEDespejado) {
    PoolConsultas pool(128);
    auto* c = conexaoFicticia(1);
    std::vector<Consulta*> qs;
    // Nothing is returned inside the loop, so when the 129th request comes there is no idle entry
    // to drop. The limit then gives way, because evicting a query in use would leave its holder
    // with a dead pointer.
    for (int i = 0; i < 129; ++i)
        qs.push_back(pool.ObterQuery(c, QStringLiteral("select %1").arg(i), false));
    EXPECT_EQ(pool.entradasDaThread(threads::idAtual()), 129);
    for (Consulta* q : qs)
        pool.DevolverQuery(q);
}

TEST(PoolConsultas, entradasOciosasDeThreadEncerradaSaemNaProximaCriacao) {
    PoolConsultas pool;
    auto* c = conexaoFicticia(1);
    quint32 idThread = 0;
    Consulta* emUso = nullptr;
    // The thread leaves two idle entries and one in use. Its id is saved because the checks need
    // it after the thread has ended.
    std::thread([&] {
        idThread = threads::idAtual();
        pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 1"), false));
        pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 2"), false));
        emUso = pool.ObterQuery(c, QStringLiteral("select 3"), false);
    }).join();
    EXPECT_FALSE(threads::viva(idThread));
    EXPECT_TRUE(threads::viva(threads::idPrincipal()));
    EXPECT_FALSE(threads::viva(999999)); // unknown id: ended
    // The end of a thread changes nothing by itself; its entries are removed when a later request
    // creates a new entry.
    EXPECT_EQ(pool.entradasDaThread(idThread), 3);
    // A text not yet in the pool, so an entry is created and the sweep runs. It takes "select 1"
    // and "select 2" of the ended thread, bringing its count from 3 to 1.
    pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select x"), false));
    EXPECT_EQ(pool.entradasDaThread(idThread), 1); // the one in use stays
    // Releasing the connection drops entries in use as well: "select 3" goes together with the
    // idle "select x". The object behind emUso stays alive until it is returned.
    pool.LiberarConexao(c);
    EXPECT_EQ(pool.totalEntradas(), 0);
    pool.DevolverQuery(emUso); // freed: no entry holds it
}

TEST(PoolConsultas, entradasDeThreadVivaNaoSaem) {
    PoolConsultas pool;
    auto* c = conexaoFicticia(1);
    std::mutex m;
    std::condition_variable cv;
    // Both flags are guarded by m. pronto says that the other thread has its entry in the pool,
    // sair lets that thread end.
    bool pronto = false, sair = false;
    std::thread t([&] {
        pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 1"), false));
        std::unique_lock l(m);
        pronto = true;
        cv.notify_all();
        // Keeps the thread alive while the main thread creates its entry. Waiting releases m,
        // which lets the main thread see pronto.
        cv.wait(l, [&] { return sair; });
    });
    {
        std::unique_lock l(m);
        // The predicate covers the case where the notification came before this wait began;
        // without it the test could hang.
        cv.wait(l, [&] { return pronto; });
    }
    // Creating this entry runs the sweep while the other thread is still alive, so its idle entry
    // must survive and the total is 2.
    pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 2"), false));
    EXPECT_EQ(pool.totalEntradas(), 2);
    {
        std::lock_guard l(m);
        // Set under the lock, so the change cannot fall between the waiting thread's check and its
        // sleep and be missed.
        sair = true;
    }
    cv.notify_all();
    // The thread uses the local pool, mutex and flags, so it must end before they are destroyed. A
    // std::thread destroyed while joinable would also terminate the program.
    t.join();
}

TEST(PoolConsultas, liberarConexaoComConsultaEmUsoDeixaAConsultaUtil) {
    PoolConsultas pool;
    auto* c = conexaoFicticia(1);
    Consulta* q = pool.ObterQuery(c, QStringLiteral("select 1"), false);
    pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 2"), false));
    pool.DevolverQuery(pool.ObterQuery(conexaoFicticia(2), QStringLiteral("select 2"), false));
    // Of the three entries, the two on c go, one in use and one idle. The entry on the other
    // connection stays although its text equals one of them.
    pool.LiberarConexao(c);
    EXPECT_EQ(pool.totalEntradas(), 1);
    EXPECT_EQ(q->SQL(), QStringLiteral("select 1"));
    // The query lost its entry when the connection was released, so returning it must not put it
    // back: the count stays at 1.
    pool.DevolverQuery(q);
    EXPECT_EQ(pool.totalEntradas(), 1);
}

TEST(PoolConsultas, depoisDeFinalizarTudoSaiSemPool) {
    PoolConsultas pool;
    auto* c = conexaoFicticia(1);
    pool.DevolverQuery(pool.ObterQuery(c, QStringLiteral("select 1"), false));
    pool.Finalizar();
    // Pooling was asked for, but after Finalizar the query is handed out as if the last argument
    // were true: it works, and no entry is kept for it.
    Consulta* q = pool.ObterQuery(c, QStringLiteral("select 1"), false);
    EXPECT_FALSE(pool.temEntrada(c, QStringLiteral("select 1")));
    EXPECT_EQ(pool.totalEntradas(), 0);
    pool.DevolverQuery(q);
    pool.LiberarConexao(c);
}

class PoolComBanco : public teste::TesteComBanco {
protected:
    // The shared pool behind TqvPoolQuery outlives a single test, so its entries for this
    // connection are released first, while conn() can still be used, and only then does the base
    // class clean up.
    void TearDown() override {
        TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
};

TEST_F(PoolComBanco, consultaDevolvidaVoltaFechadaSemParametrosNemAlteracoesPendentes) {
    conn().executar(QStringLiteral("create table pool_t (id int primary key, nome text)"));
    conn().executar(QStringLiteral("insert into pool_t values (1, 'a')"));
    PoolConsultas pool;
    const QString sql = QStringLiteral("select id, nome from pool_t where id = :id");
    Consulta* q = pool.ObterQuery(&conn(), sql, false);
    EXPECT_TRUE(q->CachedUpdates());
    // From here to DisableControls the query is made as dirty as possible: a bound parameter, an
    // open result, a posted but unapplied edit and disabled controls. None of this may reach the
    // next user.
    consulta::definirParametro(*q, QStringLiteral("id"), 1);
    consulta::definirTabela(*q, QStringLiteral("pool_t"), {QStringLiteral("id")});
    consulta::abrir(*q);
    q->Edit();
    q->FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("mudado"));
    q->Post();
    q->DisableControls();
    EXPECT_TRUE(q->UpdatesPending());
    pool.DevolverQuery(q);

    Consulta* r = pool.ObterQuery(&conn(), sql, false);
    // Fatal on failure, since the checks below say something about the reset only if this is the
    // very object that was returned.
    ASSERT_EQ(r, q);
    EXPECT_FALSE(r->Active());
    EXPECT_FALSE(r->UpdatesPending());
    EXPECT_FALSE(r->ControlsDisabled());
    EXPECT_EQ(r->SQL(), sql);
    EXPECT_FALSE(r->ParamValue(QStringLiteral("id")).isValid()); // no value left from the last use
    consulta::abrir(*r);
    EXPECT_EQ(r->RecordCount(), 0); // :id bound as NULL
    consulta::definirParametro(*r, QStringLiteral("id"), 1);
    consulta::abrir(*r);
    // The old value shows that the posted edit stayed in the cache and was dropped on return,
    // never written to the table.
    EXPECT_EQ(consulta::campo(*r, QStringLiteral("nome"))->asString(), QStringLiteral("a"));
    pool.DevolverQuery(r);
    // The local pool is separate from the one TearDown releases, so its entry for this connection
    // is released here.
    pool.LiberarConexao(&conn());
}

TEST_F(PoolComBanco, consultaComAtualizacoesEmCacheGravaInsercaoEEdicaoEmUmaTransacao) {
    conn().executar(QStringLiteral(
        "create table pool_u (id serial primary key, nome text not null, criado text default 'x')"));
    // This row takes serial 1, which the query below selects and the final id check counts on.
    conn().executar(QStringLiteral("insert into pool_u (nome) values ('a')"));
    TqvQuery q(conn());
    q.Open(QStringLiteral("select id, nome, criado from pool_u where id = 1"));
    consulta::definirTabela(q.DataSet(), QStringLiteral("pool_u"), {QStringLiteral("id")});
    // Edits when the query found a row and inserts when it found none. The row with id 1 exists,
    // so the state is Edicao; further down id 99 matches nothing and the state is Insercao.
    q.InsertOrEdit();
    EXPECT_EQ(q.DataSet().State(), dados::EstadoConjunto::Edicao);
    q.DataSet().FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("b"));
    q.DataSet().Append();
    q.DataSet().FieldByName(QStringLiteral("nome")).Clear(); // violates NOT NULL
    // The edit alone would succeed, but it shares a transaction with the insert that breaks the
    // NOT NULL rule, so neither may remain.
    EXPECT_THROW(q.ApplyUpdates(), bd::ErroBD);
    EXPECT_EQ(conn().executar(QStringLiteral("select nome from pool_u")).unicoValor().toString(),
              QStringLiteral("a")); // the edit was rolled back with the failing insert

    q.Open(QStringLiteral("select id, nome, criado from pool_u where id = 99"));
    // The table and its key are given again after the second Open, before any change is applied.
    consulta::definirTabela(q.DataSet(), QStringLiteral("pool_u"), {QStringLiteral("id")});
    q.InsertOrEdit();
    EXPECT_EQ(q.DataSet().State(), dados::EstadoConjunto::Insercao);
    q.DataSet().FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("novo"));
    // The new row was given neither id nor criado. Both are filled in by the server and must be
    // readable from the data set afterwards.
    q.ApplyUpdates();
    // The serial came back (2 went to the rolled-back insert).
    EXPECT_EQ(q.FieldByName(QStringLiteral("id"))->asInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("criado"))->asString(), QStringLiteral("x")); // default
    // An unknown column gives an empty optional here instead of an error.
    EXPECT_FALSE(q.FieldByName(QStringLiteral("naoexiste")).has_value());
}

TEST_F(PoolComBanco, openEExecComTextoEmBrancoRepetemOTextoAtual) {
    conn().executar(QStringLiteral("create table pool_v (n int)"));
    TqvQuery q(conn());
    EXPECT_FALSE(q.IsMySQL());
    EXPECT_FALSE(q.ConexaoEfemera());
    EXPECT_EQ(&q.Conn(), &conn());
    q.ExecSQL(QStringLiteral("insert into pool_v values (1)"));
    // Blank text, here a space, tabs and a line break, means the current statement again. The
    // insert runs a second time, which is why the count below is 2.
    q.ExecSQL(QStringLiteral("  \t\n"));
    q.Open(QStringLiteral("select count(*) as n from pool_v"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("N"))->asInteger(), 2);
    q.ExecSQL(QStringLiteral("insert into pool_v values (1)"));
    q.Open(QStringLiteral("   "));
    // Open follows the same rule: blanks do not replace the text, so the last insert remains the
    // current statement.
    EXPECT_EQ(q.SQL(), QStringLiteral("insert into pool_v values (1)"));
}

TEST(TqvQueryDialeto, provedorMySQLEmQualquerCaixa) {
    EXPECT_TRUE(TqvQuery::ProvedorMySQL(QStringLiteral("mysql")));
    EXPECT_TRUE(TqvQuery::ProvedorMySQL(QStringLiteral("MYSQL")));
    EXPECT_FALSE(TqvQuery::ProvedorMySQL(QStringLiteral("PostgreSQL")));
}

TEST(TqvQueryTexto, whereOrderByEMarcadores) {
    // The phrase appears three times: inside the subselect, inside the quoted text, which also
    // holds a lone closing parenthesis, and at the outer level. Only the last one may be found,
    // and the parenthesis in quotes must not upset the nesting count.
    const QString sql = QStringLiteral("select (select 1 order by 1) x where a = ') order by ' order by 2");
    EXPECT_EQ(posicaoPalavraSql(sql, QStringLiteral(" ORDER BY ")), sql.lastIndexOf(QStringLiteral(" order by 2")));
    // With the phrase present only inside parentheses the answer is -1, so a caller can tell that
    // the outer statement has no ordering.
    EXPECT_EQ(posicaoPalavraSql(QStringLiteral("select (x order by 1)"), QStringLiteral(" order by ")), -1);
    // The framework's ":p_N" markers are bound by name; quoted text and casts stay.
    const bd::SqlPosicional pos =
        bd::paraPosicional(QStringLiteral("a = :p_0 and b = ':p_1' and c = :p_10 and d::p_x and :p_0"));
    // A repeated name reuses its position: both uses of :p_0 become $1. The whole name is matched,
    // so :p_10 is a parameter of its own and becomes $2.
    EXPECT_EQ(pos.sql, QStringLiteral("a = $1 and b = ':p_1' and c = $2 and d::p_x and $1"));
    // The list gives one name per position: the value of p_0 goes to $1 and that of p_10 to $2.
    EXPECT_EQ(pos.nomes, QStringList({QStringLiteral("p_0"), QStringLiteral("p_10")}));
}

} // namespace
