#pragma once
// The alert sounds: a file of the folder "Sons" beside the program, or the
// bell "campainha.wav" beside it. One sound at a time; playing is silent
// without a sound device or without the file.

#include <QString>

namespace mesalto::shell {

// The file a sound name plays; empty for a name that would leave the folder
// (a path separator or "..": refused and logged).
QString CaminhoSom(const QString& nome);
// Stops what is playing, then plays the file asynchronously (endlessly with
// `repetir`) until PararSom or the next TocarSom. Answers whether it started.
bool TocarSom(const QString& nome, bool repetir = false);
void PararSom();
// Whether a sound is playing now (or was started and not stopped).
bool TocandoSom();

} // namespace mesalto::shell
