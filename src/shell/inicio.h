#pragma once
// Pieces of program start-up shared by Mesalto and Comandor.

#include <QString>

namespace mesalto::shell {

// Shows exibirAviso messages in a dialog when there is a display to show it
// on; otherwise writes them to the standard error.
void instalarExibicaoAvisoPadrao();

// Connects DM1() from "arquivo.ini". On failure the error is logged
// ("ConexaoBanco" / "ConectarBanco") and shown; returns false.
bool ConectarBancoArquivoIni(const QString& aplicacao);

// A line of the start-up trace on the standard error ("<program>: <text>").
void avisarInicio(const QString& texto);

} // namespace mesalto::shell
