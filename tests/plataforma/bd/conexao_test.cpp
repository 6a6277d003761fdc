/*
 * Runs the connection layer against a real PostgreSQL database and checks parameter binding, type
 * round trips, nested transactions, error reports, advisory locks, scripts and prepared
 * statements. The fixture's conn() is the session under test, and banco().novaConexao() opens a
 * second session where a test needs one. Transacao and BloqueioConsultivo are scope objects, so
 * many checks sit just after a closing brace, when the destructor has already rolled back or
 * unlocked. Two tests create a table t and never drop it, so they rely on starting from a database
 * without it.
 */
#include "plataforma/bd/conexao.h"
#include "plataforma/bd/script.h"
#include "plataforma/nucleo/currency.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::bd;

namespace {

class ConexaoBD : public teste::TesteComBanco {};

TEST_F(ConexaoBD, mesmoNomeDuasVezesENuloLigamComoParametros) {
    // One map entry feeds both uses of :a, so 21 + 21 gives 42. The casts tell the server the
    // parameter types, which it could not infer for a bare null in "is null". The last value holds
    // a quote, a semicolon and a comment marker, and returns unchanged only if it is bound as data
    // and not pasted into the SQL.
    auto r = conn().executar(QStringLiteral("select :a::int + :a::int, :n::text is null, :t"),
                             {{"a", 21}, {"n", QVariant()}, {"t", QStringLiteral("ção ' ; --")}});
    EXPECT_EQ(r.valor(0, 0).toInt(), 42);
    EXPECT_TRUE(r.valor(0, 1).toBool());
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("ção ' ; --"));
}

TEST_F(ConexaoBD, valoresTipadosFazemIdaEVolta) {
    conn().executar(QStringLiteral(
        "create table tipos (b boolean, i int, g bigint, d double precision, n numeric(18,4),"
        " dt date, h time, ts timestamp, tz timestamptz, by bytea, tx text)"));
    QByteArray bytes;
    // Covers all 256 byte values, including zero, the quote and the backslash, which a text path
    // would cut short or alter.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    // The 123 milliseconds must survive, so a conversion to whole seconds would fail both the ts
    // and the tz comparison.
    const QDateTime ts(QDate(2026, 12, 17), QTime(23, 59, 58, 123));
    // The insert names no columns, so the values must follow the order of the create table.
    // 9007199254740993 is 2^53 + 1, which a double would turn into ...992, and the numeric uses
    // all 18 digits of its column. QTime(0, 0) is a valid midnight, which must not be confused
    // with a null time.
    conn().executar(QStringLiteral("insert into tipos values (:b, :i, :g, :d, :n, :dt, :h, :ts, :tz, :by, :tx)"),
                    {{"b", false}, {"i", -7}, {"g", Q_INT64_C(9007199254740993)}, {"d", 0.1},
                     {"n", QVariant::fromValue(Currency::deTexto("12345678901234.5678"))},
                     {"dt", QDate(2024, 2, 29)}, {"h", QTime(0, 0)}, {"ts", ts}, {"tz", ts},
                     {"by", bytes}, {"tx", QVariant(QMetaType::fromType<QString>())}});
    auto r = conn().executar(QStringLiteral("select * from tipos"));
    ASSERT_EQ(r.linhas(), 1);
    // QVariant converts on request, so the type is checked too: toBool() alone would not show that
    // the column arrived as a bool.
    EXPECT_EQ(r.valor(0, "b").metaType().id(), QMetaType::Bool);
    EXPECT_FALSE(r.valor(0, "b").toBool());
    EXPECT_EQ(r.valor(0, "i").toInt(), -7);
    EXPECT_EQ(r.valor(0, "g").toLongLong(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(r.valor(0, "d").toDouble(), 0.1);
    // Read as text so that all 18 digits are compared without passing through a double.
    EXPECT_EQ(r.texto(0, r.indiceColuna("n")), QStringLiteral("12345678901234.5678"));
    EXPECT_EQ(r.valor(0, "dt").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r.valor(0, "h").toTime(), QTime(0, 0));
    EXPECT_EQ(r.valor(0, "ts").toDateTime(), ts);
    EXPECT_EQ(r.valor(0, "tz").toDateTime(), ts);
    EXPECT_EQ(r.valor(0, "by").toByteArray(), bytes);
    // A typed null binds NULL and reads back as a null value of the column type.
    EXPECT_TRUE(r.ehNulo(0, r.indiceColuna("tx")));
    EXPECT_TRUE(r.valor(0, "tx").isNull());
    EXPECT_EQ(r.valor(0, "tx").metaType().id(), QMetaType::QString);
}

TEST_F(ConexaoBD, transacaoInternaDesfeitaPreservaTrabalhoExterno) {
    conn().executar(QStringLiteral("create table t (id int primary key)"));
    {
        Transacao externa(conn());
        conn().executar(QStringLiteral("insert into t values (1)"));
        {
            Transacao interna(conn());
            conn().executar(QStringLiteral("insert into t values (2)"));
            // The duplicate key puts the server's transaction in the aborted state, where it
            // refuses further commands until a rollback. The destructor of interna provides that
            // at the end of the block, undoing row 2 but keeping row 1 of the outer level.
            EXPECT_THROW(conn().executar(QStringLiteral("insert into t values (1)")), ErroBD);
        } // rolled back to its savepoint
        {
            Transacao interna(conn());
            conn().executar(QStringLiteral("insert into t values (3)"));
            // Confirms only the inner level; row 3 becomes permanent with externa.confirmar().
            interna.confirmar();
        }
        externa.confirmar();
    }
    auto r = conn().executar(QStringLiteral("select string_agg(id::text, ',' order by id) from t"));
    EXPECT_EQ(r.unicoValor().toString(), QStringLiteral("1,3"));
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
}

TEST_F(ConexaoBD, transacaoNaoConfirmadaDesfazTudoEFalhaNaoViraSucesso) {
    conn().executar(QStringLiteral("create table t (id int primary key)"));
    {
        // No confirmar() is called, so the destructor rolls the insert back and the count below is
        // 0.
        Transacao tr(conn());
        conn().executar(QStringLiteral("insert into t values (1)"));
    }
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from t")).unicoValor().toInt(), 0);
    {
        Transacao tr(conn());
        conn().executar(QStringLiteral("insert into t values (1)"));
        // With the exception swallowed, the caller could go on as if all were well. PostgreSQL
        // answers the commit of an aborted transaction with a rollback and no error, so
        // confirmar() has to turn that outcome into an exception itself.
        try {
            conn().executar(QStringLiteral("insert into t values (1)"));
        } catch (const ErroBD&) {
        }
        // Committing an aborted transaction must not look like success.
        EXPECT_THROW(tr.confirmar(), ErroBD);
    }
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from t")).unicoValor().toInt(), 0);
}

TEST_F(ConexaoBD, errosTrazemMensagemSqlstateEComando) {
    try {
        conn().executar(QStringLiteral("select * from nao_existe where a = :a"), {{"a", 1}});
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.sqlstate(), QStringLiteral("42P01"));
        EXPECT_EQ(e.tipo(), TipoErroBD::Sintaxe);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("nao_existe")));
        // The statement is reported with its named :a, not with the positional form sent to the
        // server.
        EXPECT_EQ(e.comando(), QStringLiteral("select * from nao_existe where a = :a"));
    }
    conn().executar(QStringLiteral("create table u (id int primary key)"));
    conn().executar(QStringLiteral("insert into u values (1)"));
    try {
        conn().executar(QStringLiteral("insert into u values (1)"));
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::ViolacaoUnica);
        // The operator's text must not carry the SQL, which stays available through comando().
        EXPECT_FALSE(e.paraOperador().contains(QStringLiteral("insert")));
    }
    // A parameter named in the SQL but absent from the map is an error, not an implicit null.
    EXPECT_THROW(conn().executar(QStringLiteral("select :faltando")), ErroBD);
}

TEST(ConexaoFalha, servidorSenhaEBancoErradosDaoErroClaro) {
    auto base = teste::servidorTeste();
    // One failed connection: the parameters to try, the expected category and a fragment that the
    // message must contain.
    struct Caso {
        ParametrosConexao p;
        TipoErroBD tipo;
        QString trecho;
    };
    auto semServidor = base;
    // A host that begins with a slash is taken as a Unix socket directory, so no name lookup is
    // involved.
    semServidor.host = QStringLiteral("/nao/existe");
    auto senhaErrada = base;
    // This case needs a server that asks this user for a password; one that let the user in
    // without it would end in ADD_FAILURE.
    senhaErrada.usuario = QStringLiteral("mesalto_senha");
    senhaErrada.senha = QStringLiteral("errada");
    auto semBanco = base;
    semBanco.banco = QStringLiteral("banco_que_nao_existe");
    for (const Caso& caso : {Caso{semServidor, TipoErroBD::Conexao, QStringLiteral("/nao/existe")},
                          Caso{senhaErrada, TipoErroBD::Autenticacao, QStringLiteral("mesalto_senha")},
                          Caso{semBanco, TipoErroBD::BancoInexistente,
                               QStringLiteral("banco_que_nao_existe")}}) {
        try {
            Conexao c(caso.p);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << "conectou: " << caso.p.conninfo().toStdString();
        } catch (const ErroBD& e) {
            EXPECT_EQ(e.tipo(), caso.tipo) << e.what();
            EXPECT_TRUE(e.mensagem().contains(caso.trecho)) << e.what();
        }
    }
}

TEST_F(ConexaoBD, bloqueioConsultivoExcluiOutraConexao) {
    // PostgreSQL lets a session take again an advisory lock it already holds, so exclusion can
    // only be seen from a second session.
    auto outra = banco().novaConexao();
    {
        BloqueioConsultivo b(conn(), 77);
        EXPECT_FALSE(outra->tentarBloquearConsultivo(77));
    }
    EXPECT_TRUE(outra->tentarBloquearConsultivo(77));
    // Taken by a plain call and not by a scope object, so it is given back by hand.
    outra->liberarConsultivo(77);
}

TEST_F(ConexaoBD, scriptContinuaAposFalhaQuandoPedido) {
    // With false, the script goes on after a failure: the create and the last insert count as the
    // 2 executed, and the insert of 'x' is the failure at zero-based index 1. The last insert can
    // succeed only if the failed one leaves no aborted transaction around it.
    auto r = executarScript(conn(),
                            QStringLiteral("create table s (a int); insert into s values ('x');"
                                           " insert into s values (1)"),
                            false);
    EXPECT_EQ(r.executados, 2);
    ASSERT_EQ(r.falhas.size(), 1u);
    EXPECT_EQ(r.falhas[0].indice, 1);
    EXPECT_EQ(r.falhas[0].sqlstate, QStringLiteral("22P02"));
    // Without the third argument, the first failing statement throws.
    EXPECT_THROW(executarScript(conn(), QStringLiteral("select 1; select x_nao;")), ErroBD);
}

TEST_F(ConexaoBD, contadorDeComandosConta) {
    // Only the difference is compared, since the session may have sent commands before this point.
    const qint64 antes = conn().contadorComandos();
    conn().executar(QStringLiteral("select 1"));
    conn().executar(QStringLiteral("select 2"));
    EXPECT_EQ(conn().contadorComandos() - antes, 2);
}

// A prepared statement: prepared once per session (one command more the first
// time), its parameters bound as executar binds them, its failures reported
// the same way; a session that lost it (or whose table changed shape) prepares
// it again, and a new session starts afresh.
TEST_F(ConexaoBD, preparadoUmaVezPorSessaoEPreparadoDeNovoQuandoPerdido) {
    conn().executar(QStringLiteral("create table pr (id int primary key, nome text)"));
    conn().executar(QStringLiteral("insert into pr values (1, 'um'), (2, 'dois'), (3, null)"));
    // A null :nome switches the name filter off. The "select *" matters further down, where a new
    // column changes the result's shape.
    const QString sql = QStringLiteral("select * from pr where id >= :de and (:nome::text is null or nome = :nome)"
                                       " order by id");
    // Returns the rows found and the commands spent: {3, 2} is a prepare plus a run, {2, 1} a run
    // alone.
    auto contar = [&](const Parametros& p) {
        const qint64 antes = conn().contadorComandos();
        const int linhas = conn().executarPreparado(sql, p).linhas();
        return std::pair<int, qint64>{linhas, conn().contadorComandos() - antes};
    };
    EXPECT_EQ(contar({{"de", 1}, {"nome", QVariant()}}), (std::pair<int, qint64>{3, 2}));
    EXPECT_EQ(contar({{"de", 2}, {"nome", QVariant()}}), (std::pair<int, qint64>{2, 1}));
    // A text in place of the earlier null still costs one command, so the same prepared statement
    // serves both.
    EXPECT_EQ(contar({{"de", 1}, {"nome", QStringLiteral("dois")}}), (std::pair<int, qint64>{1, 1}));
    EXPECT_EQ(conn().executarPreparado(sql, {{"de", 1}, {"nome", QStringLiteral("um")}}).valor(0, 1).toString(),
              QStringLiteral("um"));

    // the session forgot it: prepared again at once
    conn().executar(QStringLiteral("deallocate all"));
    // Only the row count is checked, as recovering from the loss may cost extra commands.
    EXPECT_EQ(contar({{"de", 1}, {"nome", QVariant()}}).first, 3);
    // the table changed shape under the plan: prepared again
    conn().executar(QStringLiteral("alter table pr add column extra int default 7"));
    const Resultado r = conn().executarPreparado(sql, {{"de", 3}, {"nome", QVariant()}});
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, r.indiceColuna(QStringLiteral("extra"))).toInt(), 7);
    // inside a transaction the loss undoes it (no second try there) and the
    // next run prepares it again
    conn().executar(QStringLiteral("deallocate all"));
    {
        Transacao t(conn());
        EXPECT_THROW(conn().executarPreparado(sql, {{"de", 1}, {"nome", QVariant()}}), ErroBD);
    }
    EXPECT_EQ(contar({{"de", 1}, {"nome", QVariant()}}).first, 3);

    // failures as executar reports them, naming the statement as written
    try {
        conn().executarPreparado(QStringLiteral("select * from nao_existe where a = :a"), {{"a", 1}});
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.sqlstate(), QStringLiteral("42P01"));
        EXPECT_EQ(e.comando(), QStringLiteral("select * from nao_existe where a = :a"));
    }
    try {
        // Id 1 has existed since the first insert, so the primary key refuses it.
        conn().executarPreparado(QStringLiteral("insert into pr (id) values (:id)"), {{"id", 1}});
        FAIL();
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErroBD::ViolacaoUnica);
    }
    EXPECT_THROW(conn().executarPreparado(QStringLiteral("select :faltando")), ErroBD);

    // a new session knows nothing of the old one's statements
    auto outra = banco().novaConexao();
    EXPECT_EQ(outra->executarPreparado(sql, {{"de", 2}, {"nome", QVariant()}}).linhas(), 2);
}

} // namespace
