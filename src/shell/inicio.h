#pragma once
// Pieces of program start-up shared by Mesalto and Comandor.

#include <QString>

namespace mesalto::shell {

// Installs the Qt dialogs of the shell when there is a display, and shows
// exibirAviso messages through the alert ("press ESC"); otherwise, and from
// background threads, writes them to the standard error.
void instalarExibicaoAvisoPadrao();

// Connects DM1() from "arquivo.ini". On failure the error is logged
// ("ConexaoBanco" / "ConectarBanco") and shown; returns false.
bool ConectarBancoArquivoIni(const QString& aplicacao);

// The operator's text when the database cannot be reached: host, database
// and the server's own reason.
QString MensagemFalhaConexao(const QString& host, const QString& banco, const QString& motivo);

// Connects DM1() from "arquivo.ini"; on failure logs it and asks "Tentar de
// novo" / "Sair" with MensagemFalhaConexao, trying again until it connects
// or the operator leaves (false). Without a display the silent dialogs answer
// "Sair" at once.
bool ConectarBancoComRetentativa(const QString& aplicacao);

// A line of the start-up trace on the standard error ("<program>: <text>").
void avisarInicio(const QString& texto);

} // namespace mesalto::shell
