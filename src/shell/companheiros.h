#pragma once
// The companion programs that run beside Mesalto from its own folder: the
// print-control program, the ordering-app API and the marketplace importer.
// Only processes of our user started from our program folder are ever ended.

#include "shell/confrest_ini.h"

#include <QString>
#include <QStringList>

namespace mesalto::shell {

inline constexpr const char* ExeComandor = "Comandor";
inline constexpr const char* ExeApiAplicativo = "VianorAPI";
inline constexpr const char* ExeApiRestaurante = "VianorAPIRestaurante";
inline constexpr const char* ExeImportadorDelivery = "VianorImportadorExportadorDelivery";

// Ends every process whose executable is pastaPrograma()/`nomeExe` (name
// compared without letter case) and that runs as our user: asked to quit,
// killed when still there after `esperaMs`. Answers whether any was ended.
bool Finalizaprocesso(const QString& nomeExe, int esperaMs = 5000);
// Whether a process of our user runs pastaPrograma()/`nomeExe` (name compared
// without letter case); a zombie counts as ended.
bool ProcessoEmExecucao(const QString& nomeExe);
// Starts pastaPrograma()/`nomeExe` by its absolute path, detached; false
// when the file is missing or cannot run.
bool IniciarCompanheiro(const QString& nomeExe);

// The support telephone of the messages ("arquivo.ini" [suporte] telefone).
QString TelefoneSuporte();

// After the login: each companion whose flag is exactly "SIM" is ended and
// started again, in the fixed order; a missing one is reported and the
// login goes on.
void IniciarProgramasCompanheiros(const TConfRest& conf);

} // namespace mesalto::shell
