#pragma once
// The one place where an error becomes what the operator reads, judged by
// where it comes from, never by its words:
//  - a sentence of the system, thrown as erros::ErroOperador (or a type of
//    the project built on it; plataforma/nucleo/frase_operador.h), passes
//    whole with the names it carries;
//  - a database error gives the sentence of its cause (no connection, a
//    record another terminal holds, a duplicate, a refused value); a dataset
//    error its own sentence;
//  - anything else (the C++ library's, Qt's, libcurl's, the server's, a
//    marketplace's or the tax authority's text) becomes the operation's
//    sentence, and its text goes to the error log.
//
// Every screen that shows a caught exception calls TextoErroOperador (or
// RegistrarErroOperador, which also names the operation). What they give is
// a FraseSistema: it reads as a QString and is thrown again as it is
// (throw erros::ErroOperador(erros::TextoErroOperador(e))).

#include "plataforma/nucleo/frase_operador.h"
#include "plataforma/nucleo/gancho.h"

#include <QString>
#include <exception>

namespace mesalto::erros {

// The sentence for `e` (see above). Whatever it replaces, and the original
// text an ErroOperador carries, goes to the error log (a database error was
// logged where it happened).
FraseSistema TextoErroOperador(const std::exception& e);
// For an unknown exception (catch (...)).
FraseSistema TextoErroDesconhecido();

// Logs the full text of `e` under `rotina` (never throws; not a database
// error, logged where it happened, nor a sentence of the system) and
// returns the sentence for the operator with `contexto` ("O cliente não foi
// gravado.") on the line before it. This is how a screen names its
// operation.
FraseSistema RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto = {});

// TextoErroOperador for a caller that has just logged the full text.
FraseSistema TextoErroOperadorJaRegistrado(const std::exception& e);

// True when `e`'s own text is what the operator reads (a sentence of the
// system, a dataset's sentence).
bool EhErroDoSistema(const std::exception& e);

// What stands for a text from outside (a server's answer, a library's error
// kept in a result object): `contexto` (the operation's sentence, may be
// empty) followed by the generic sentence. `original` goes to the error log
// under `rotina` when given.
FraseSistema FraseDaOperacao(const QString& contexto, const QString& rotina = {}, const QString& original = {});
// Writes a text from outside (a platform's answer) under `rotina` to the
// error log, where a sentence of the system stands for it. Never throws.
void RegistrarOriginal(const QString& rotina, const QString& texto);
// The sentence that stands for any text that is not the system's own.
FraseSistema TextoGenericoOperador();

// For tests: true when `texto` is not blank and carries a mark of text from
// outside (a statement, an SQLSTATE, a server's or a library's wording, an
// HTTP status line, an error code in capitals, English).
bool TemTextoTecnico(const QString& texto);

// Where these routines write (routine, full text): the program's error
// log, installed by the shell.
inline TGancho<void(const QString& rotina, const QString& texto)> GravadorErroOperador{"erros::GravadorErroOperador"};

} // namespace mesalto::erros
