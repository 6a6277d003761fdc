#pragma once
// The one place where an error becomes what the operator reads: a short
// Portuguese sentence by cause (no connection, a record another terminal
// holds, a duplicate, a refused value), saying what to do. The server's text,
// the statement and a library's English never reach a dialog; they go to the
// error log (a database error is logged in full where it happened).
//
// Every screen that shows a caught exception calls TextoErroOperador (or
// RegistrarErroOperador, which also logs what is not yet logged).

#include "plataforma/nucleo/gancho.h"

#include <QString>
#include <exception>

namespace mesalto::erros {

// The sentence for `e`, without logging: a database error by its cause, a
// dataset error by its own sentence, any other error by its text unless that
// carries server, statement or library text.
QString TextoErroOperador(const std::exception& e);
// For an unknown exception (catch (...)).
QString TextoErroDesconhecido();

// Logs the full text of `e` under `rotina` (never throws) unless it is a
// database error (already logged), and returns the sentence for the operator
// with `contexto` ("O cliente não foi gravado.") on the line before it.
QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto = {});

// Text that may have come from the server or a library: kept when it carries
// none of their marks, else replaced by a generic sentence.
QString TextoSeguroOperador(const QString& texto);
// True when `texto` carries what only the server or a library writes (a
// statement, an SQLSTATE, libpq's or a library's English).
bool TemTextoTecnico(const QString& texto);

// Where RegistrarErroOperador writes (routine, full text): the program's
// error log, installed by the shell.
inline TGancho<void(const QString& rotina, const QString& texto)> GravadorErroOperador{"erros::GravadorErroOperador"};

} // namespace mesalto::erros
