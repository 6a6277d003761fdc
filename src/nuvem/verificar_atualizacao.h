#pragma once
// The upgrade at program start: on a connection of its own, from
// "arquivo.ini", with the progress window while steps run (no window without
// a display). Never raises and never asks anything; the outcome is in the
// result and in the error log.

#include "nuvem/atualizacao_banco.h"

namespace mesalto::nuvem {

// `aplicacao` names the connection on the server (the program's name).
ResultadoAtualizacao VerificarAtualizacao(const QString& aplicacao = QStringLiteral("Mesalto"));

} // namespace mesalto::nuvem
