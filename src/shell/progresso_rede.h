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

// How far a long piece of work went, written by the work and shown by the
// window: `feito` of `total` (total 0: not known, a busy bar).
struct Andamento {
    std::atomic<int> feito{0}, total{0};
};
// AguardarComProgresso with a bar that fills as the work reports, always
// with "Cancelar".
bool AguardarComAndamento(const QString& texto,
                          const std::function<void(const std::atomic<bool>& cancelar, Andamento& andamento)>& trabalho);

} // namespace mesalto::shell
