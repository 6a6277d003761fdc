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

// A line of the start-up trace on the standard error ("<program>: <text>").
void avisarInicio(const QString& texto);

} // namespace mesalto::shell
