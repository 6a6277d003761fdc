#pragma once
// The wait sign of statements the screen waits for. Installed, a statement
// on the GUI thread that has waited bd::AvisoEsperaMs for the database puts
// TSinalDeEsperaC (TextoEsperaBanco) over the window in front until the
// statement ends: the on-duty watcher shows it while the GUI thread waits.
// Statements of other threads show nothing.

namespace mesalto::controles {

void InstalarSinalDeEsperaDoBanco();
void RemoverSinalDeEsperaDoBanco();

// For tests, from any thread: the sign is up; the watcher shows it.
bool SinalDeEsperaAtivo();
bool SinalDeEsperaNaTela();

} // namespace mesalto::controles
