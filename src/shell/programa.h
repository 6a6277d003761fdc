#pragma once
// Where the running program lives: its folder (INI files, error log, LOG
// folder, unpacked resources) and its name. Tests point both elsewhere.

#include <QString>

namespace mesalto::shell {

// Folder of the executable, without a trailing slash; or the folder set by
// definirPastaPrograma.
QString pastaPrograma();
// File name of the executable ("Mesalto"), or the name set by definirNomePrograma.
QString nomeExecutavel();
// Full path of the executable under pastaPrograma()/nomeExecutavel().
QString caminhoExecutavel();
// pastaPrograma() + "/" + nome.
QString arquivoNaPastaPrograma(const QString& nome);

// True when the program runs with a real display and can show windows: a
// QApplication on a platform other than "offscreen" or "minimal". Prompts and
// previews that would block an unattended program check this first.
bool TemTelaInterativa();

// Overrides for tests and tools; an empty text restores the real value.
void definirPastaPrograma(const QString& pasta);
void definirNomePrograma(const QString& nome);

} // namespace mesalto::shell
