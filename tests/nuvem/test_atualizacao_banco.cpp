/*
 * Checks how atualizarBanco brings a database up to date, using a new empty database for each
 * BancoVazio test. A run gets base scripts and numbered steps: it builds the base if the database
 * is empty, applies the steps not yet recorded in ascending order, and reports through
 * ResultadoAtualizacao and the observer's callbacks. The tests look at the state left behind,
 * namely the version in configuracao, the applied set read by lerPassosAplicados and the error
 * log, after normal, failed, interrupted and concurrent runs. Later tests use the real scripts in
 * the db folder, and the PassosAtualizacao tests check how those files are numbered.
 */
#include "domain/controllers/pessoas.h"
#include "entrega/cliente_v2_regras.h"
#include "nuvem/atualizacao_banco.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <thread>

using namespace mesalto;
using namespace mesalto::nuvem;
using S = ResultadoAtualizacao::Situacao;

namespace {

// An empty database of its own (no template), dropped at the end.
class BancoVazio : public ::testing::Test {
protected:
    void SetUp() override {
        shell::definirPastaPrograma(pasta.caminho());
        // The random part keeps test runs on one server from clashing. The name has 22 characters,
        // well within PostgreSQL's limit of 63 bytes.
        nome = QStringLiteral("nuvem_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        // A database cannot be created from inside itself, so this goes through a separate
        // connection to the server's usual test database.
        bd::Conexao adm(teste::servidorTeste());
        adm.executar(QStringLiteral("create database \"%1\"").arg(nome));
        conexao = novaConexao();
    }
    void TearDown() override {
        // The fixture's own session is closed before the drop, and force ends other sessions still
        // open on the database, which would otherwise make the drop fail.
        conexao.reset();
        bd::Conexao adm(teste::servidorTeste());
        adm.executar(QStringLiteral("drop database if exists \"%1\" with (force)").arg(nome));
        shell::definirPastaPrograma({});
    }
    std::unique_ptr<bd::Conexao> novaConexao() {
        auto p = teste::servidorTeste();
        p.banco = nome;
        return std::make_unique<bd::Conexao>(p);
    }
    // -99 stands for a version that could not be read and stays distinct from -1, which the tests
    // expect when no step is applied yet.
    int versao(bd::Conexao& c) { return lerVersaoBanco(c).value_or(-99); }
    // to_regclass gives NULL for an unknown table instead of raising an error, so a missing table
    // is a plain false.
    bool existe(const QString& tabela) {
        return conexao->executar(QStringLiteral("select to_regclass(:t) is not null"), {{"t", tabela}})
            .unicoValor()
            .toBool();
    }
    // Returns an empty text when no log was written, so a contains check then fails instead of
    // stopping the test.
    QString logDeErros() {
        QFile f(pasta.arquivo(shell::nomeExecutavel() + ".log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    teste::PastaTemporaria pasta;
    QString nome;
    std::unique_ptr<bd::Conexao> conexao;
    // The smallest base the runs need: the table that holds the version, and a table t whose
    // primary key exposes a step that ran twice.
    const std::vector<ScriptEsquema> base{
        {"05_configuracao.sql", "create table configuracao (codconfiguracao serial primary key, versaobanco varchar(20));"},
        {"10_t.sql", "create table t (id int primary key, nome text);"}};
};

} // namespace

TEST_F(BancoVazio, BancoNovoRecebeABaseETodosOsPassosEmOrdem) {
    // The steps are listed as 3, 1, 2 on purpose. Step 3 reads the row of step 1, so it writes
    // 'a+' only if the steps are sorted first; run too early, the concatenation would give NULL.
    // Step 1 has semicolons in a comment and in a $$ body, which must not split a command, and
    // step 2 is empty but still counts as applied.
    const std::vector<PassoAtualizacao> passos{
        {3, "0003_c.sql", "insert into t values (3, (select nome from t where id = 1) || '+');"},
        {1, "0001_a.sql", "insert into t values (1, 'a'); -- ; dentro de comentário\n"
                          "create function f() returns int language plpgsql as $$ begin return 1; end; $$;"},
        {2, "0002_vazio.sql", ""}};
    // Collects position and total for each step, so the order and the number of progress calls are
    // checked together.
    std::vector<std::pair<int, int>> etapas;
    ObservadorAtualizacao obs;
    obs.etapa = [&](int p, int u) { etapas.push_back({p, u}); };
    const auto r = atualizarBanco(*conexao, base, passos, obs);
    EXPECT_EQ(r.situacao, S::Atualizado) << r.erro.toStdString();
    EXPECT_TRUE(r.baseCriada);
    EXPECT_EQ(r.passosAplicados, 3);
    EXPECT_EQ(etapas, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(versao(*conexao), 3);
    EXPECT_EQ(conexao->executar("select nome from t where id = 3").unicoValor().toString(), "a+");
    // The base creates configuracao without rows, so the run itself must have added the one that
    // holds the version.
    EXPECT_EQ(conexao->executar("select count(*) from configuracao").unicoValor().toInt(), 1);

    // A second start finds nothing to do and shows nothing.
    bool mostrou = false;
    obs.inicio = [&] { mostrou = true; };
    const auto r2 = atualizarBanco(*conexao, base, passos, obs);
    EXPECT_EQ(r2.situacao, S::EmDia);
    EXPECT_FALSE(mostrou);
}

// A step over a large table outlasts a statement of the screens: the run has
// the long limit, and the connection its own again afterwards.
TEST_F(BancoVazio, PassoDemoradoRodaNoLimiteLongoEAConexaoVoltaAoSeu) {
    auto p = teste::servidorTeste();
    p.banco = nome;
    // The sleep of 1.5 s in the step lies between the two limits: it breaks the command limit of 1
    // s and fits the long one of 30 s.
    p.tempoLimiteComandoSeg = 1;
    p.tempoLimiteBloqueioSeg = 0;
    p.tempoLimiteLongoSeg = 30;
    bd::Conexao c(p);
    const std::vector<PassoAtualizacao> passos{
        {1, "0001_lento.sql", "insert into t select 1, 'lento' from pg_sleep(1.5);"}};
    const auto r = atualizarBanco(c, base, passos);
    EXPECT_EQ(r.situacao, S::Atualizado) << r.erro.toStdString();
    EXPECT_EQ(c.executar("select nome from t where id = 1").unicoValor().toString(), "lento");
    // Read on the connection that did the run, since statement_timeout belongs to the session. The
    // next line shows the limit also in force, by failing on the same sleep that the step
    // survived.
    EXPECT_EQ(c.executar("show statement_timeout").unicoValor().toString(), "1s");
    EXPECT_THROW(c.executar("select pg_sleep(1.5)"), bd::ErroBD);
}

TEST_F(BancoVazio, VersaoQueNaoENumeroNaoAplicaNadaEVaziaEhNenhumPasso) {
    // With no steps the run only creates the base, which gives the test a table t and a
    // configuracao to alter by hand.
    ASSERT_EQ(atualizarBanco(*conexao, base, {}).situacao, S::Atualizado);
    conexao->executar("insert into configuracao (versaobanco) values ('abc')");
    const std::vector<PassoAtualizacao> passos{{5, "0005.sql", "insert into t values (5, 'x');"}};
    // A version that is not a number leaves unknown what was applied, so the run gives up before
    // step 5, and the cause is found in the log.
    EXPECT_EQ(atualizarBanco(*conexao, base, passos).situacao, S::SemConexao);
    EXPECT_EQ(conexao->executar("select count(*) from t").unicoValor().toInt(), 0);
    EXPECT_TRUE(logDeErros().contains("versaobanco não é um número"));
    // Empty text: no step applied yet.
    conexao->executar("update configuracao set versaobanco = ''");
    // Empty text is read as nothing applied, so step 5 now runs and the version becomes 5.
    EXPECT_EQ(atualizarBanco(*conexao, base, passos).situacao, S::Atualizado);
    EXPECT_EQ(versao(*conexao), 5);
}

TEST_F(BancoVazio, PassoNovoComNumeroMenorEAplicadoNumBancoJaAlemDele) {
    std::vector<PassoAtualizacao> passos{{100, "0100_a.sql", "insert into t values (100, 'a');"},
                                         {840, "0840_b.sql", "insert into t values (840, 'b');"}};
    ASSERT_EQ(atualizarBanco(*conexao, base, passos).situacao, S::Atualizado);
    ASSERT_EQ(versao(*conexao), 840);
    // A later program carries a step numbered below the last one applied.
    passos.push_back({450, "0450_c.sql", "insert into t values (450, 'c');"});
    // Pending steps are found by comparing numbers with the applied set, not with the highest
    // version. 450 is therefore applied although the database is at 840.
    const auto r = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r.situacao, S::Atualizado) << r.erro.toStdString();
    EXPECT_EQ(r.aplicados, std::vector<int>{450});
    EXPECT_EQ(versao(*conexao), 840); // still the highest applied
    EXPECT_EQ(conexao->executar("select string_agg(id::text, ',' order by id) from t").unicoValor().toString(),
              "100,450,840");
    EXPECT_EQ(atualizarBanco(*conexao, base, passos).situacao, S::EmDia);
    // The applied set holds the three numbers, which is why the run just before it found nothing
    // to do.
    EXPECT_EQ(*lerPassosAplicados(*conexao), (std::set<int>{100, 450, 840}));
}

// A database upgraded by the programs that kept only versaobanco: every step
// up to its number counts as applied, except those such a program may have
// skipped (added late below a shipped number, or never shipped in order).
TEST_F(BancoVazio, BancoSoComVersaobancoNaoRepeteOsPassosQueJaTinha) {
    struct Caso {
        const char* versao;
        std::set<int> reaplicados;
    };
    // With 840 recorded, 100 and 840 count as applied and the rest runs. With 880 recorded, 850
    // counts as well, but 860 and 870 run even though they are below 880.
    const std::vector<Caso> casos = {
        {"840", {450, 850, 860, 870}}, // 450 came after 840 shipped; the others are past 840
        {"850", {450, 860, 870}},
        {"880", {450, 860, 870}},      // past the last number shipped in order
        {"", {100, 450, 840, 850, 860, 870}}, // no step yet: all
    };
    // Each step adds its number to a log; a step run twice shows twice.
    std::vector<PassoAtualizacao> passos;
    // The number is padded to four digits, so 100 becomes 0100_p.sql, the pattern of the step
    // files.
    for (int n : {100, 450, 840, 850, 860, 870})
        passos.push_back({n, QStringLiteral("%1_p.sql").arg(n, 4, 10, QLatin1Char('0')),
                          QStringLiteral("insert into registro_passos values (%1);").arg(n)});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.versao);
        // passoaplicado is dropped too, so every case starts with versaobanco as its only record.
        // Left in place, the previous case's set would make all six steps look applied.
        conexao->executar("drop table if exists t, configuracao, passoaplicado, registro_passos");
        conexao->executar("create table configuracao (codconfiguracao serial primary key, versaobanco varchar(20))");
        conexao->executar("create table registro_passos (numero int)");
        conexao->executar("insert into configuracao (versaobanco) values (:v)", {{"v", QString(caso.versao)}});
        const auto r = atualizarBanco(*conexao, base, passos);
        ASSERT_EQ(r.situacao, S::Atualizado) << r.erro.toStdString();
        // The set shows which steps ran but hides repeats. Comparing its size with the number of
        // rows read reveals a step that ran twice.
        std::set<int> rodados;
        auto linhas = conexao->executar("select numero from registro_passos");
        for (int i = 0; i < linhas.linhas(); ++i)
            rodados.insert(linhas.valor(i, 0).toInt());
        EXPECT_EQ(rodados, caso.reaplicados);
        EXPECT_EQ(linhas.linhas(), int(rodados.size())); // each once
        EXPECT_EQ(*lerPassosAplicados(*conexao), (std::set<int>{100, 450, 840, 850, 860, 870}));
        // The recorded version does not go down: 880 stays 880 although the highest step is 870.
        // The empty text converts to 0, so that case ends at 870.
        EXPECT_EQ(versao(*conexao), std::max(870, QString(caso.versao).toInt()));
        EXPECT_EQ(atualizarBanco(*conexao, base, passos).situacao, S::EmDia);
    }
}

TEST_F(BancoVazio, LinhaRepetidaFalhaOPassoQueVoltaNoProximoInicio) {
    ASSERT_EQ(atualizarBanco(*conexao, base, {}).situacao, S::Atualizado);
    conexao->executar("insert into t values (2, 'já estava')");
    // Row 2 is already there, so the second of the three inserts hits the primary key after the
    // first has succeeded.
    const std::vector<PassoAtualizacao> passos{
        {1, "0001_ref.sql", "insert into t values (1, 'a'); insert into t values (2, 'b'); insert into t values (3, 'c');"}};
    const auto r = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r.situacao, S::Interrompido);
    ASSERT_EQ(r.falhas.size(), 1u);
    // 23505 is PostgreSQL's unique violation. Repeated data is a real failure, unlike an object
    // that already exists, so it is not tolerated and the step is undone.
    EXPECT_EQ(r.falhas[0].sqlstate, "23505");
    EXPECT_FALSE(r.falhas[0].tolerada);
    // The one row is the one inserted beforehand: row 1, written by the step before the error, was
    // rolled back with it.
    EXPECT_EQ(conexao->executar("select count(*) from t").unicoValor().toInt(), 1); // the step left nothing
    EXPECT_TRUE(lerPassosAplicados(*conexao)->empty());
    EXPECT_EQ(versao(*conexao), -1);

    // Once the conflict is gone, the next start applies it.
    conexao->executar("delete from t");
    const auto r2 = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r2.situacao, S::Atualizado);
    EXPECT_EQ(conexao->executar("select count(*) from t").unicoValor().toInt(), 3);
    EXPECT_EQ(versao(*conexao), 1);
}

TEST_F(BancoVazio, DoisPassosComOMesmoNumeroNaoAplicamNada) {
    const std::vector<PassoAtualizacao> passos{{1, "0001_a.sql", "create table a (x int);"},
                                               {1, "0001_b.sql", "create table b (x int);"}};
    // The clash is noticed before anything is written, so not even the base tables exist
    // afterwards.
    const auto r = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r.situacao, S::Interrompido);
    // The message must name both files, since the number alone would not tell which two clash.
    EXPECT_TRUE(r.erro.contains("0001_a.sql") && r.erro.contains("0001_b.sql")) << r.erro.toStdString();
    EXPECT_FALSE(existe("configuracao"));
}

TEST_F(BancoVazio, ComandoQueJaExisteEIgnoradoEOPassoSegue) {
    ASSERT_EQ(atualizarBanco(*conexao, base, {}).situacao, S::Atualizado);
    // The base already gives t a column nome, so the first command fails. PostgreSQL refuses
    // further commands in a failed transaction, so the rest of the step can run only if that one
    // failure is undone on its own. Step 2 brings its own BEGIN and COMMIT, which must not upset
    // the run.
    const std::vector<PassoAtualizacao> passos{
        {1, "0001_coluna.sql",
         "alter table t add column nome text; alter table t add column extra int; insert into t values (1,'a',7);"},
        {2, "0002.sql", "BEGIN; insert into t values (2, 'b', 8); COMMIT;"}};
    const auto r = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r.situacao, S::Atualizado);
    // A tolerated failure is still listed in falhas, so a non-empty list does not by itself mean
    // that the run stopped.
    ASSERT_EQ(r.falhas.size(), 1u);
    EXPECT_TRUE(r.falhas[0].tolerada);
    // 42701 is PostgreSQL's code for a duplicate column.
    EXPECT_EQ(r.falhas[0].sqlstate, "42701");
    EXPECT_EQ(versao(*conexao), 2);
    // 7 from step 1 and 8 from step 2 make 15, so the commands after the ignored one took effect.
    EXPECT_EQ(conexao->executar("select sum(extra) from t").unicoValor().toInt(), 15);
    EXPECT_TRUE(logDeErros().contains("Passo 1 (0001_coluna.sql), comando 1 ignorado, o objeto já existe"));
}

TEST_F(BancoVazio, ComandoQueFalhaDesfazOPassoParaNaquelePassoERetomaDepois) {
    ASSERT_EQ(atualizarBanco(*conexao, base, {}).situacao, S::Atualizado);
    // Step 2 fails in its middle command, with a valid insert on either side, and step 3 would
    // work if it were reached. This separates undoing the step from stopping the run.
    std::vector<PassoAtualizacao> passos{
        {1, "0001.sql", "insert into t values (1, 'a');"},
        {2, "0002_ruim.sql", "insert into t values (2, 'b'); insert into tabela_que_falta values (1); "
                             "insert into t values (3, 'c');"},
        {3, "0003.sql", "insert into t values (4, 'd');"}};
    const auto r = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r.situacao, S::Interrompido);
    EXPECT_EQ(r.versaoFinal, 1);
    ASSERT_EQ(r.falhas.size(), 1u);
    EXPECT_FALSE(r.falhas[0].tolerada);
    // indice counts from 0 while the log counts from 1, so the same failure appears as indice 1
    // here and as comando 2 in the log.
    EXPECT_EQ(r.falhas[0].indice, 1);
    EXPECT_EQ(versao(*conexao), 1);
    // Nothing of the failed step stayed, and the run did not go past it.
    EXPECT_EQ(conexao->executar("select string_agg(nome, ',' order by id) from t").unicoValor().toString(), "a");
    EXPECT_TRUE(logDeErros().contains("Passo 2 (0002_ruim.sql), comando 2 falhou"));
    // 42P01 is PostgreSQL's code for an undefined table, which is not among the failures that are
    // passed over.
    EXPECT_TRUE(logDeErros().contains("[SQLSTATE 42P01]"));

    // A program with the step mended resumes from it.
    passos[1].sql = "insert into t values (2, 'b'); insert into t values (3, 'c');";
    const auto r2 = atualizarBanco(*conexao, base, passos);
    EXPECT_EQ(r2.situacao, S::Atualizado);
    // The second run starts from version 1 and applies steps 2 and 3. Row 2 inserts without a
    // clash because the failed attempt was rolled back.
    EXPECT_EQ(r2.versaoInicial, 1);
    EXPECT_EQ(r2.passosAplicados, 2);
    EXPECT_EQ(conexao->executar("select string_agg(nome, ',' order by id) from t").unicoValor().toString(), "a,b,c,d");
}

TEST_F(BancoVazio, ExecucaoInterrompidaRetomaNoPassoSeguinteAoGravado) {
    ASSERT_EQ(atualizarBanco(*conexao, base, {}).situacao, S::Atualizado);
    const std::vector<PassoAtualizacao> passos{{1, "0001.sql", "insert into t values (1, 'a');"},
                                               {2, "0002.sql", "insert into t values (2, 'b');"},
                                               {3, "0003.sql", "insert into t values (3, 'c');"}};
    // The connection dies while step 2 runs (the program killed mid-run).
    auto outra = novaConexao();
    ObservadorAtualizacao obs;
    // The callback comes before the step's own commands, so the session ends after step 1 was
    // committed and before step 2 has written anything.
    obs.etapa = [&](int p, int) {
        if (p == 2)
            conexao->executar("select pg_terminate_backend(pg_backend_pid())");
    };
    // The lost connection may surface as an exception. How the call ends does not matter here,
    // only what it left in the database.
    try {
        atualizarBanco(*conexao, base, passos, obs);
    } catch (...) {
    }
    // Read through the second connection, since the first one is dead. Version 1 shows that each
    // step is committed together with its number, not at the end of the run.
    EXPECT_EQ(versao(*outra), 1);
    const auto r = atualizarBanco(*outra, base, passos);
    EXPECT_EQ(r.situacao, S::Atualizado);
    EXPECT_EQ(r.passosAplicados, 2);
    EXPECT_EQ(outra->executar("select count(*) from t").unicoValor().toInt(), 3);
}

TEST_F(BancoVazio, DoisProgramasAoMesmoTempoAplicamCadaPassoUmaVez) {
    std::vector<PassoAtualizacao> passos;
    // The short sleep in each step stretches the run, so the two programs overlap.
    for (int i = 1; i <= 20; ++i)
        passos.push_back({i, QStringLiteral("%1.sql").arg(i),
                          QStringLiteral("insert into t values (%1, 'p'); select pg_sleep(0.01);").arg(i)});
    auto c1 = novaConexao();
    auto c2 = novaConexao();
    conexao.reset();
    ResultadoAtualizacao r1, r2;
    std::thread t1([&] { r1 = atualizarBanco(*c1, base, passos); });
    std::thread t2([&] { r2 = atualizarBanco(*c2, base, passos); });
    t1.join();
    t2.join();
    EXPECT_TRUE(r1.falhas.empty() && r2.falhas.empty());
    // Which program applies how many steps is not fixed, so only the sums are checked: 20 steps
    // and one base between them.
    EXPECT_EQ(r1.passosAplicados + r2.passosAplicados, 20);
    EXPECT_EQ(int(r1.baseCriada) + int(r2.baseCriada), 1);
    // A step applied twice would have broken the primary key of t and shown up in falhas; 20 rows
    // also rule out a skipped step.
    EXPECT_EQ(c1->executar("select count(*) from t").unicoValor().toInt(), 20);
    EXPECT_EQ(versao(*c1), 20);

    // A step added later with a lower number: still applied once.
    passos.push_back({0, "0.sql", "insert into t values (0, 'tardio'); select pg_sleep(0.05);"});
    // Step 0 lies below the recorded version 20, so the version cannot tell the second program
    // that the first has just applied it. Only the applied set, looked at again once the other is
    // done, can.
    std::thread t3([&] { r1 = atualizarBanco(*c1, base, passos); });
    std::thread t4([&] { r2 = atualizarBanco(*c2, base, passos); });
    t3.join();
    t4.join();
    EXPECT_EQ(r1.passosAplicados + r2.passosAplicados, 1);
    EXPECT_EQ(c1->executar("select count(*) from t where id = 0").unicoValor().toInt(), 1);
    EXPECT_EQ(versao(*c1), 20);
}

TEST_F(BancoVazio, BancoComTabelasMasSemConfiguracaoNaoEMexido) {
    conexao->executar("create table alheia (id int)");
    // Tables without configuracao mean that the database belongs to something else. The run
    // refuses it before the base or any step, otherwise this step would drop the foreign table.
    const auto r = atualizarBanco(*conexao, base, {{1, "1.sql", "drop table alheia;"}});
    EXPECT_EQ(r.situacao, S::SemConexao);
    EXPECT_TRUE(existe("alheia"));
    EXPECT_FALSE(existe("t"));
}

TEST_F(BancoVazio, OsArquivosDeDbConstroemUmBancoLimpoEOsEmbutidosSaoOsMesmos) {
    construirBancoDeDb(*conexao, teste::pastaDb());
    const auto passos = lerPassosDaPasta(teste::pastaDb());
    ASSERT_FALSE(passos.empty());
    // The steps come sorted by number, so the last one carries the version that a complete build
    // must reach.
    EXPECT_EQ(versao(*conexao), passos.back().numero);
    EXPECT_TRUE(existe("configuracao"));

    const auto embutidos = passosEmbutidos();
    // Must be an ASSERT, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(embutidos.size(), passos.size());
    for (size_t i = 0; i < passos.size(); ++i) {
        EXPECT_EQ(embutidos[i].numero, passos[i].numero);
        EXPECT_EQ(embutidos[i].sql, passos[i].sql) << passos[i].nome.toStdString();
    }
    // For the base scripts only the number of files is compared, not their text.
    EXPECT_EQ(esquemaBaseEmbutido().size(), lerBaseDaPasta(teste::pastaDb()).size());
}

// An installation as it exists: the original 20-character employee password
// column and a version recorded by the programs that kept only versaobanco.
TEST_F(BancoVazio, InstalacaoComSenhaDe20CaracteresAtualizaSalvaEEntraComFuncionario) {
    const auto baseDb = lerBaseDaPasta(teste::pastaDb());
    const auto passos = lerPassosDaPasta(teste::pastaDb());
    // Keeps the steps up to the last one that was tracked by versaobanco alone, so the first run
    // stops where such an installation would be.
    std::vector<PassoAtualizacao> antigos;
    for (const auto& p : passos)
        if (p.numero <= UltimoPassoSoPorVersao)
            antigos.push_back(p);
    ASSERT_EQ(atualizarBanco(*conexao, baseDb, antigos).situacao, S::Atualizado);
    conexao->executar("alter table funcionario alter column senha type varchar(20)");
    // Without this table only versaobanco is left as a record, and the next run must work out from
    // it which steps to apply.
    conexao->executar("drop table passoaplicado");
    ASSERT_EQ(versao(*conexao), UltimoPassoSoPorVersao);

    const auto r = atualizarBanco(*conexao, baseDb, passos);
    ASSERT_EQ(r.situacao, S::Atualizado) << r.erro.toStdString();
    // Step 860, which deals with the password column, must be among those applied, or the save
    // below would meet the column at 20 characters.
    EXPECT_TRUE(std::find(r.aplicados.begin(), r.aplicados.end(), 860) != r.aplicados.end());
    // Even a tolerated failure is reported here: the real scripts are expected to run on this
    // database without one.
    for (const auto& f : r.falhas)
        ADD_FAILURE() << f.arquivo.toStdString() << ": " << f.mensagem.toStdString();

    domain::TController_Funcionario funcionarios(*conexao);
    domain::TFuncionario novo;
    novo.Nome = QStringLiteral("Maria");
    novo.Usuario = QStringLiteral("maria");
    novo.Senha = QStringLiteral("segredo-da-maria");
    // Saving fills in Codfuncionario, which the password checks below use to find the employee.
    funcionarios.Salvar(novo);
    EXPECT_TRUE(funcionarios.ConferirSenha(novo.Codfuncionario, QStringLiteral("segredo-da-maria")));
    EXPECT_FALSE(funcionarios.ConferirSenha(novo.Codfuncionario, QStringLiteral("outra")));
    // A column already wider is left as it is.
    conexao->executar("alter table funcionario alter column senha type varchar(300)");
    // Removing its record makes step 860 pending again, so it runs against a column of 300
    // characters, which it must not shrink.
    conexao->executar("delete from passoaplicado where numero = 860");
    ASSERT_EQ(atualizarBanco(*conexao, baseDb, passos).situacao, S::Atualizado);
    EXPECT_EQ(conexao->executar("select character_maximum_length from information_schema.columns "
                                "where table_name = 'funcionario' and column_name = 'senha'")
                  .unicoValor()
                  .toInt(),
              300);
}

// A login that may create tables but not extensions (the database is not
// its own) builds and upgrades the whole schema: the trigram step goes on
// without the extension and its indexes, every later step applies, and the
// customer search still finds by fragments.
TEST_F(BancoVazio, LoginSemDireitoDeExtensaoPassaDoPassoDosTrigramas) {
    // Roles belong to the whole server, not to one database, so the name needs a random part even
    // though the database is already unique.
    const QString papel = QStringLiteral("sem_extensao_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    {
        bd::Conexao adm(teste::servidorTeste());
        adm.executar(QStringLiteral("create role \"%1\" login").arg(papel));
    }
    conexao->executar(QStringLiteral("grant create, usage on schema public to \"%1\"").arg(papel));
    // Removes the role however the test ends, including a return from a failed ASSERT. Being
    // declared before restrita, it is destroyed after it, so the role's session is closed by then,
    // and it still runs before TearDown drops the database.
    struct Apagar {
        QString papel, banco;
        ~Apagar() {
            try {
                // A role that still owns objects or holds privileges cannot be dropped. Its
                // objects must be dropped first, from inside the database that holds them.
                auto p = teste::servidorTeste();
                p.banco = banco;
                bd::Conexao c(p);
                c.executar(QStringLiteral("drop owned by \"%1\"").arg(papel));
                bd::Conexao adm(teste::servidorTeste());
                adm.executar(QStringLiteral("drop role if exists \"%1\"").arg(papel));
            } catch (...) {
            }
        }
    } apagar{papel, nome};
    auto p = teste::servidorTeste();
    p.banco = nome;
    p.usuario = papel;
    // Everything from here on runs as the restricted role, so the tables it builds are also its
    // own.
    bd::Conexao restrita(p);
    const auto passos = lerPassosDaPasta(teste::pastaDb());
    const auto r = atualizarBanco(restrita, lerBaseDaPasta(teste::pastaDb()), passos);
    ASSERT_EQ(r.situacao, S::Atualizado) << r.erro.toStdString();
    // The refused extension must not appear even as a tolerated failure, so the step has to cope
    // with it in its own SQL.
    for (const auto& f : r.falhas)
        ADD_FAILURE() << f.arquivo.toStdString() << ": " << f.mensagem.toStdString();
    EXPECT_EQ(versao(restrita), passos.back().numero);
    // Proves that the extension really is missing; otherwise the search below would show nothing
    // about working without it.
    EXPECT_EQ(restrita.executar(QStringLiteral("select count(*) from pg_extension where extname = 'pg_trgm'"))
                  .unicoValor()
                  .toInt(),
              0);
    restrita.executar(QStringLiteral("insert into cliente (razaosocialnome, telefone) values "
                                     "('Maria da Silva', '(11) 3344-5566'), ('Joana Souza', '(11) 2233-4455')"));
    // The fragment is in lower case and the stored name is not, so the search must ignore case
    // without the trigram indexes.
    const auto achados = entrega::BuscarClientesV2(restrita, QStringLiteral("silva"));
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].Nome, "Maria da Silva");
    // Digits alone must find a phone stored with punctuation: 22334455 matches (11) 2233-4455, and
    // only that row.
    EXPECT_EQ(entrega::BuscarClientesV2(restrita, QStringLiteral("22334455")).size(), 1);
}

// Two branches may each add a step with the same number: the build's tests
// refuse it before a program could ship both.
TEST(PassosAtualizacao, CadaNumeroDePassoEmDbPassosEUnico) {
    std::map<int, QStringList> porNumero;
    // File names are read directly instead of through lerPassosDaPasta, which throws on a clash,
    // so that the report can list every repeated number with its files.
    const QStringList nomes = QDir(teste::pastaDb() + "/passos").entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (const QString& n : nomes) {
        // A name that does not fit gives -1. The test goes on, and all such files are gathered
        // under that number.
        EXPECT_GE(numeroDoPasso(n), 0) << "nome fora do padrão NNNN_descricao.sql: " << n.toStdString();
        porNumero[numeroDoPasso(n)] << n;
    }
    for (const auto& [numero, arquivos] : porNumero)
        EXPECT_EQ(arquivos.size(), 1) << "passos com o número " << numero << ": "
                                      << arquivos.join(", ").toStdString();
    // Last, the loader itself must accept the folder, as it does when a database is built from it.
    EXPECT_NO_THROW(lerPassosDaPasta(teste::pastaDb()));
}

TEST(PassosAtualizacao, NumeroVemDoNomeDoArquivo) {
    EXPECT_EQ(numeroDoPasso("0100_remove_acento.sql"), 100);
    // The number needs no padding: 7_x.sql gives 7, just as 0100 gives 100.
    EXPECT_EQ(numeroDoPasso("7_x.sql"), 7);
    EXPECT_EQ(numeroDoPasso("remove.sql"), -1);
    // The digits must be followed by an underscore, so 0100remove.sql has no number although it
    // starts with one.
    EXPECT_EQ(numeroDoPasso("0100remove.sql"), -1);
    teste::PastaTemporaria p;
    // The folder must exist first, because opening a QFile for writing creates the file but not
    // its parent folder.
    QDir().mkpath(p.arquivo("passos"));
    // Two empty files are enough, since the clash of 0001 with 0001 lies in their names.
    for (const char* n : {"passos/0001_a.sql", "passos/0001_b.sql"}) {
        QFile f(p.arquivo(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(lerPassosDaPasta(p.caminho()), std::runtime_error);
}
