#pragma once
// SQL scripts: splitting into statements and running them.

#include "plataforma/bd/conexao.h"

#include <QStringList>
#include <functional>

namespace mesalto::bd {

// Splits a script on ';' outside quoted text ('...', E'...', "..."),
// dollar-quoted bodies ($$...$$, $tag$...$tag$) and comments (-- and nested
// /* */). Statements are trimmed; empty ones and comment-only ones are dropped.
QStringList dividirScript(const QString& script);

struct ResultadoScript {
    int executados = 0;
    struct Falha {
        int indice;
        QString comando;
        QString mensagem;
        QString sqlstate;
    };
    std::vector<Falha> falhas;
};

// Runs each statement in order. With `pararNoErro`, the first failure throws
// its ErroBD; otherwise failures are collected and the run goes on. `progresso`
// (optional) is called with (done, total) after each statement.
ResultadoScript executarScript(Conexao& c, const QString& script, bool pararNoErro = true,
                               const std::function<void(int, int)>& progresso = {});

} // namespace mesalto::bd
