#include "orm/threads.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace mesalto::orm::threads {

namespace {

struct Registro {
    std::mutex mutex;
    std::unordered_set<quint32> vivas;
    std::atomic<quint32> proximo{1};
};

// Never destroyed: threads may end after static destruction has begun.
Registro& registro() {
    static Registro* r = new Registro;
    return *r;
}

struct MarcaThread {
    quint32 id;
    MarcaThread() : id(registro().proximo.fetch_add(1)) {
        std::lock_guard l(registro().mutex);
        registro().vivas.insert(id);
    }
    ~MarcaThread() {
        std::lock_guard l(registro().mutex);
        registro().vivas.erase(id);
    }
};

// Static initialisation runs on the thread that loads the program.
const quint32 g_principal = idAtual();

} // namespace

quint32 idAtual() {
    thread_local MarcaThread marca;
    return marca.id;
}

quint32 idPrincipal() { return g_principal; }

bool viva(quint32 id) {
    if (id == g_principal)
        return true;
    std::lock_guard l(registro().mutex);
    return registro().vivas.count(id) != 0;
}

} // namespace mesalto::orm::threads
