#pragma once
// One copy of each program per user and display: the newest start wins.
//
// The name is a per-user lock file "<name>-<uid>.lock" in the user's private
// runtime folder ($XDG_RUNTIME_DIR when it is the user's own, else a 0700
// "runtime-<user>" folder of the user under the temporary folder); every
// running copy holds a shared lock on it.
// When a start finds the lock held, every other process of the same
// executable file name (compared without case), of the same user and of the
// same session is asked to quit (SIGTERM) and ended (SIGKILL) when it is
// still there after 5000 ms. The same session is the same X display (its
// DISPLAY, screen number aside) or Wayland display; where either process has
// none, the same login session (/proc/<pid>/sessionid), when both have one.
// Copies on other displays, or with nothing to compare, are left alone.

#include <QString>

namespace mesalto::shell {

class TInstanciaUnica {
public:
    TInstanciaUnica() = delete;

    // Takes the lock `nome`; returns how many other copies were ended. A blank
    // name takes nothing and returns 0.
    static int Garantir(const QString& nome);
    // Releases the lock and ends the process at once with exit code 0.
    [[noreturn]] static void EncerrarProcessoAtual();
    // Releases the lock; harmless when none is held.
    static void Liberar();

    // Ends the other processes of executable `nomeExecutavel` (file name part),
    // same user and session; returns the count. `esperaMs` is the grace time
    // between SIGTERM and SIGKILL.
    static int EncerrarOutrasInstancias(const QString& nomeExecutavel, int esperaMs = 5000);
    // True when `pid` shows its windows on this process's display (or,
    // without displays, shares its login session); true for this process.
    static bool MesmaSessao(qint64 pid);
    // Path of the lock file for `nome`.
    static QString caminhoTrava(const QString& nome);
};

} // namespace mesalto::shell
