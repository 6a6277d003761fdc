#pragma once
// The wait sign of statements the screen waits for. Installed, a statement
// on the GUI thread that has waited bd::AvisoEsperaMs for the database puts
// TSinalDeEsperaC (TextoEsperaBanco) over the window in front until the
// statement ends: the on-duty watcher shows it while the GUI thread waits.
// Statements of other threads show nothing.

namespace mesalto::controles {

void InstalarSinalDeEsperaDoBanco();
void RemoverSinalDeEsperaDoBanco();

// Keys typed while the screen's thread waited for the database are queued
// for the window they were typed in; a notice opened right after the wait
// (the statement failed) would block that window and Qt would drop them.
// Called before such a notice opens, this hands them to their window first;
// it does nothing unless a wait ended within the last second. Meanwhile
// EntregandoTeclasDaEspera() is true: the keys go in as text, the fields'
// own reactions (a search per key, Enter's launch) are not run for them.
void EntregarTeclasDaEspera();
bool EntregandoTeclasDaEspera();

// For tests, from any thread: the sign is up; the watcher shows it.
bool SinalDeEsperaAtivo();
bool SinalDeEsperaNaTela();

} // namespace mesalto::controles
