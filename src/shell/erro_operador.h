#pragma once
// The shell's names of the operator's error sentence (plataforma/erros/erro_operador.h,
// which every library may call): judged by where the error comes from. A
// sentence of the system (erros::ErroOperador) passes whole; a database
// error gives its cause's sentence; any other text is replaced and goes to
// the error log.

#include <QString>
#include <exception>

namespace mesalto::shell {

// The sentence for `e` (erros::TextoErroOperador).
QString TextoErroOperador(const std::exception& e);
// TextoErroOperador for an unknown exception (catch (...)).
QString TextoErroDesconhecido();

// Logs the full text of `e` under `rotina` (never throws; a database error
// was already logged in full where it happened) and returns the sentence for
// the operator, with `contexto` ("O cliente não foi gravado.") before it.
QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto = {});

// For tests: `texto` carries a mark of text from outside (erros::TemTextoTecnico).
bool TemTextoTecnico(const QString& texto);

} // namespace mesalto::shell
