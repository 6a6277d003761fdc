#pragma once
// The shell's names of the operator's error sentence (plataforma/erros/erro_operador.h,
// which every library may call). The one place where an error becomes what the operator reads: a short
// Portuguese sentence by cause (no connection, a record another terminal
// holds, a duplicate, a refused value). The server's text and the statement
// never reach a dialog; they go to the error log.

#include <QString>
#include <exception>

namespace mesalto::shell {

// The sentence for `e`, without logging: a database error by its cause, a
// dataset error by its own sentence, any other error by its text unless that
// carries server or statement text.
QString TextoErroOperador(const std::exception& e);
// TextoErroOperador for an unknown exception (catch (...)).
QString TextoErroDesconhecido();

// Logs the full text of `e` under `rotina` (never throws; a database error
// was already logged in full where it happened) and returns the sentence for
// the operator, with `contexto` ("O cliente não foi gravado.") before it.
QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto = {});

// By allow-list: `texto` when it is one of the project's own Portuguese
// sentences, else `frase` (the operation's sentence) and the generic one.
QString TextoSeguroOperador(const QString& texto, const QString& frase = {});

// True when `texto` is not blank and not one of the project's own Portuguese
// sentences (erros::EhFraseDoSistema).
bool TemTextoTecnico(const QString& texto);

} // namespace mesalto::shell
