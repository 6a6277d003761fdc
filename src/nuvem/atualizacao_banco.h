#pragma once
// The database upgrade: brings a database up to date with the steps the
// program carries, each applied once.
//
//  - A database with no table at all first gets the base scripts (one
//    transaction: all or nothing), then every step.
//  - The table `passoaplicado` records the number of every step applied.
//    Every step of the program that is not recorded is applied, in number
//    order, also one added later with a number below steps already applied.
//    `configuracao.versaobanco` (first row) keeps its meaning: the highest
//    step number applied (empty or NULL: none).
//  - A database upgraded before the table existed knows only versaobanco N.
//    The first run records as applied every step of the program numbered up
//    to N, except steps the older programs may not have applied although the
//    database passed their number: those above UltimoPassoSoPorVersao (no
//    older release carried them in order) and those of PassosTardios (added
//    after a higher number had shipped). Those run once more; they are
//    written so that running again changes nothing.
//  - The run holds a PostgreSQL advisory lock, so two workstations starting
//    together apply each step once: the second waits, re-reads what was
//    applied and finds the work done.
//  - The run's statements have the long time limit of the connection's
//    parameters (tempoLimiteLongoSeg), not the screens' shorter one.
//  - Each step runs in one transaction together with its record, so a step is
//    either applied and recorded or not at all. Inside it each statement has
//    a savepoint: a failing statement is undone alone and the next one runs.
//  - A statement that failed only because the object it creates is already
//    there (duplicate table, column, object, function, schema) is logged and
//    passed over. Any other failure, a duplicate row included, undoes the
//    whole step, is logged, and ends the run there: the next start tries that
//    step again. Reference rows that may exist are inserted with
//    ON CONFLICT DO NOTHING.
//  - Transaction control written inside a step (BEGIN, COMMIT, ...) is left
//    out: the runner gives each step its own transaction. A statement that
//    cannot run inside a transaction (CREATE INDEX CONCURRENTLY, VACUUM) does
//    not belong in a step.
//  - Two steps with one number are refused: nothing is applied.
// Nothing here raises: every failure ends in the result and the error log.

#include "nuvem/passos.h"
#include "plataforma/bd/conexao.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace mesalto::nuvem {

// Advisory lock key of the upgrade.
inline constexpr qint64 ChaveBloqueioAtualizacao = 0x4d534c5550474144LL;

// The programs before `passoaplicado` applied only steps above versaobanco,
// and shipped steps in number order up to this one...
inline constexpr int UltimoPassoSoPorVersao = 850;
// ...except these, shipped after a step with a higher number.
inline constexpr int PassosTardios[] = {200, 300, 450};

struct FalhaComandoAtualizacao {
    int passo = -1;        // step number; -1 for a base script
    QString arquivo;
    int indice = 0;        // statement position in the step, from 0
    QString comando;
    QString sqlstate;
    QString mensagem;
    bool tolerada = false; // "already exists": passed over
};

struct ResultadoAtualizacao {
    enum class Situacao {
        EmDia,        // nothing to do
        Atualizado,   // every pending step applied
        Interrompido, // stopped at a step (see erro)
        SemConexao    // could not read the version
    };
    Situacao situacao = Situacao::EmDia;
    int versaoInicial = -1;
    int versaoFinal = -1;
    int passosAplicados = 0;
    std::vector<int> aplicados; // step numbers applied by this run, in order
    bool baseCriada = false;
    std::vector<FalhaComandoAtualizacao> falhas;
    QString erro;
};

// What the progress window (or a test) sees.
struct ObservadorAtualizacao {
    std::function<void()> inicio;                              // before the first step
    std::function<void(int passo, int ultimo)> etapa;          // before each step
    std::function<void()> fim;                                 // after the last (or on stop)
    // Each failing statement; the default writes the error log.
    std::function<void(const FalhaComandoAtualizacao&)> falha;
};

// The step number recorded in the database: -1 when none, std::nullopt when
// the database has no table at all. Throws bd::ErroBD, or std::runtime_error
// when versaobanco holds text that is no number.
std::optional<int> lerVersaoBanco(bd::Conexao& c);

// The step numbers recorded in `passoaplicado`; std::nullopt when the table
// does not exist yet. Throws bd::ErroBD.
std::optional<std::set<int>> lerPassosAplicados(bd::Conexao& c);

ResultadoAtualizacao atualizarBanco(bd::Conexao& c, const std::vector<ScriptEsquema>& base,
                                    const std::vector<PassoAtualizacao>& passos,
                                    const ObservadorAtualizacao& observador = {});

// Builds a database from a db/ folder exactly as a program would: the base
// scripts, then every step through the runner. Throws std::runtime_error
// describing the first failure (any failing statement counts, also one that
// the runner would pass over: a fresh database must build cleanly).
void construirBancoDeDb(bd::Conexao& c, const QString& pastaDb);

} // namespace mesalto::nuvem
