#pragma once
// The schema that ships inside the programs: the base scripts (db/base, the
// tables of a fresh database) and the upgrade steps (db/passos/NNNN_desc.sql).
// A step's number is the NNNN of its file name; `configuracao.versaobanco`
// holds the number of the last step applied. Steps only ever get added with
// higher numbers; a shipped step never changes its number.

#include <QString>
#include <vector>

namespace mesalto::nuvem {

struct ScriptEsquema {
    QString nome;  // file name, for messages
    QString sql;
};

struct PassoAtualizacao {
    int numero = 0;
    QString nome;  // file name
    QString sql;
};

// Built into the program, base in name order, steps in number order. Throw
// std::runtime_error when two steps share a number or a step file is misnamed.
std::vector<ScriptEsquema> esquemaBaseEmbutido();
std::vector<PassoAtualizacao> passosEmbutidos();

// The same from a db/ folder on disk.
std::vector<ScriptEsquema> lerBaseDaPasta(const QString& pastaDb);
std::vector<PassoAtualizacao> lerPassosDaPasta(const QString& pastaDb);

// NNNN of "NNNN_desc.sql" (at least one digit, then "_"); -1 otherwise.
int numeroDoPasso(const QString& nomeArquivo);

} // namespace mesalto::nuvem
