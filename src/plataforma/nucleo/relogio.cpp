/*
 * Serves the current time from one replaceable source shared by the whole process, and falls back
 * to the system clock when none is set.
 */
#include "plataforma/nucleo/relogio.h"

#include <mutex>

namespace mesalto {

namespace {
std::mutex g_mutex;
std::function<QDateTime()> g_fonte;
} // namespace

QDateTime Relogio::agora() {
    std::function<QDateTime()> f;
    {
        // Copied under the lock but called outside it, so a source may itself use Relogio.
        std::lock_guard lock(g_mutex);
        f = g_fonte;
    }
    return f ? f() : QDateTime::currentDateTime();
}

void Relogio::fixar(const QDateTime& momento) {
    std::lock_guard lock(g_mutex);
    if (momento.isValid())
        g_fonte = [momento] { return momento; };
    else
        g_fonte = nullptr;
}

void Relogio::usar(std::function<QDateTime()> fonte) {
    std::lock_guard lock(g_mutex);
    g_fonte = std::move(fonte);
}

} // namespace mesalto
