#pragma once
// The one place where an error becomes what the operator reads: a short
// Portuguese sentence by cause (no connection, a record another terminal
// holds, a duplicate, a refused value), saying what to do. Only the project's
// own Portuguese sentences pass as they are (an allow-list of their words);
// the server's text, the statement and any system or library text never reach
// a dialog: the operation's sentence stands for them and they go to the error
// log (a database error is logged in full where it happened).
//
// Every screen that shows a caught exception calls TextoErroOperador (or
// RegistrarErroOperador, which also logs what is not yet logged).

#include "plataforma/nucleo/gancho.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace mesalto::erros {

// The sentence for `e`: a database error by its cause, a dataset error by
// its own sentence, any other error by its text when that is one of the
// project's own Portuguese sentences (EhFraseDoSistema), else the generic
// sentence, the original text then going to the error log (a database error
// was logged where it happened).
QString TextoErroOperador(const std::exception& e);
// For an unknown exception (catch (...)).
QString TextoErroDesconhecido();

// Logs the full text of `e` under `rotina` (never throws) unless it is a
// database error (already logged), and returns the sentence for the operator
// with `contexto` ("O cliente não foi gravado.") on the line before it. This
// is how a screen names its operation: a text that is not the project's own
// becomes `contexto` plus the generic sentence.
QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto = {});

// By allow-list: `texto` when it is one of the project's own Portuguese
// sentences, else `frase` (the operation's sentence) followed by the generic
// one. Nothing is logged here: the caller logs the original.
QString TextoSeguroOperador(const QString& texto, const QString& frase = {});
// True when `texto` is one of the project's own Portuguese sentences: every
// word of it is a word of the project's sentences (vocabulario_pt.inc), apart
// from figures, codes, paths and file names, and what stands in quotes (the
// names a sentence quotes); and nothing in it is a statement, an SQLSTATE or
// a library's mark. Any system, server or library text fails, also inside a
// Portuguese sentence ("Falha: No space left on device").
bool EhFraseDoSistema(const QString& texto);
// The words of `texto` that keep it from passing (lower case, in order, once
// each): empty for a sentence of the system. For tests and for a developer
// adding a sentence.
QStringList PalavrasForaDoVocabulario(const QString& texto);
// !EhFraseDoSistema for a text that is not blank (kept for the callers that
// ask whether a text is technical).
bool TemTextoTecnico(const QString& texto);
// The sentence that stands for any text that is not the system's own.
QString TextoGenericoOperador();

// TextoErroOperador for a caller that has just logged the full text.
QString TextoErroOperadorJaRegistrado(const std::exception& e);

// Where RegistrarErroOperador writes (routine, full text): the program's
// error log, installed by the shell.
inline TGancho<void(const QString& rotina, const QString& texto)> GravadorErroOperador{"erros::GravadorErroOperador"};

} // namespace mesalto::erros
