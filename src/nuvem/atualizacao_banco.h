#pragma once
// The database upgrade: brings a database up to the last step the program
// carries, one step at a time.
//
//  - A database with no table at all first gets the base scripts (one
//    transaction: all or nothing), then every step.
//  - `configuracao.versaobanco` (first row) holds the last step applied; empty
//    or NULL means none. A database already at or past the last step is left
//    alone.
//  - The run holds a PostgreSQL advisory lock, so two workstations starting
//    together apply each step once: the second waits, re-reads the version and
//    finds the work done.
//  - Each step runs in one transaction together with the write of its number,
//    so a step is either applied and recorded or not at all. Inside it each
//    statement has a savepoint: a failing statement is undone alone and the
//    next one runs.
//  - A statement that failed because what it creates is already there
//    (duplicate table, column, object, function, schema; a reference row
//    already present) is logged and passed over. Any other failure undoes the
//    whole step, is logged, and ends the run there: the version stays at the
//    previous step and the next start tries that step again.
//  - Transaction control written inside a step (BEGIN, COMMIT, ...) is left
//    out: the runner gives each step its own transaction. A statement that
//    cannot run inside a transaction (CREATE INDEX CONCURRENTLY, VACUUM) does
//    not belong in a step.
// Nothing here raises: every failure ends in the result and the error log.

#include "nuvem/passos.h"
#include "plataforma/bd/conexao.h"

#include <functional>
#include <vector>

namespace mesalto::nuvem {

// Advisory lock key of the upgrade.
inline constexpr qint64 ChaveBloqueioAtualizacao = 0x4d534c5550474144LL;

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

ResultadoAtualizacao atualizarBanco(bd::Conexao& c, const std::vector<ScriptEsquema>& base,
                                    const std::vector<PassoAtualizacao>& passos,
                                    const ObservadorAtualizacao& observador = {});

// Builds a database from a db/ folder exactly as a program would: the base
// scripts, then every step through the runner. Throws std::runtime_error
// describing the first failure (any failing statement counts, also one that
// the runner would pass over: a fresh database must build cleanly).
void construirBancoDeDb(bd::Conexao& c, const QString& pastaDb);

} // namespace mesalto::nuvem
