#pragma once
// A network wait the operator sees: the work runs on a worker thread while a
// window says what is awaited, with a busy bar and "Cancelar"; the GUI
// thread's loop keeps turning meanwhile. "Cancelar" raises the flag the work
// reads (a transfer's progress callback stops on it). Without a
// QApplication, or called off the GUI thread, the work runs right there.

#include <QString>
#include <atomic>
#include <functional>

namespace mesalto::shell {

// True when the work ended by itself, false when the operator cancelled it
// (the work has ended either way when this returns). Without `cancelavel`
// the window has no "Cancelar": for a request that cannot be taken back.
bool AguardarComProgresso(const QString& texto, const std::function<void(const std::atomic<bool>& cancelar)>& trabalho,
                          bool cancelavel = true);

} // namespace mesalto::shell
