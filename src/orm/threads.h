#pragma once
// Registry of the threads that use the persistence layer. Each thread gets a
// small id the first time it asks; the id is never reused and leaves the
// registry when the thread ends, so "is this thread still running" is a
// look-up. The thread that loaded the program counts as running for ever.

#include <QtGlobal>

namespace mesalto::orm::threads {

// Id of the calling thread (registers it on first use).
quint32 idAtual();
// Id of the program's main thread.
quint32 idPrincipal();
// True for the main thread and for registered threads that have not ended; an
// unknown id counts as ended.
bool viva(quint32 id);

} // namespace mesalto::orm::threads
