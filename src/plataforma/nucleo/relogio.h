#pragma once
// The clock every rule that depends on "now" reads, so tests can pin dates.

#include <QDateTime>
#include <functional>

namespace mesalto {

class Relogio {
public:
    // Local date-time now, or the pinned value.
    static QDateTime agora();
    static QDate hoje() { return agora().date(); }
    // Pins the clock (tests); an invalid value restores the system clock.
    static void fixar(const QDateTime& momento);
    // A clock that moves: each call to agora() calls the function.
    static void usar(std::function<QDateTime()> fonte);
};

// Restores the system clock when it leaves scope.
class RelogioFixo {
public:
    explicit RelogioFixo(const QDateTime& m) { Relogio::fixar(m); }
    ~RelogioFixo() { Relogio::fixar(QDateTime()); }
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;
};

} // namespace mesalto
