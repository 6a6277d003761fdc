/*
 * Keeps one process-wide list of declared hooks and picks out the required ones still empty.
 */
#include "plataforma/nucleo/gancho.h"

#include <mutex>

namespace mesalto {

namespace {
std::vector<TEntradaGancho>& registro() {
    // Built on first use, so hooks constructed during static initialisation can register whatever
    // order their source files are initialised in.
    static std::vector<TEntradaGancho> r;
    return r;
}
std::mutex& trava() {
    static std::mutex m;
    return m;
}
} // namespace

namespace internos {
void RegistrarGancho(const char* nome, const char* opcional, std::function<bool()> instalado) {
    std::lock_guard l(trava());
    registro().push_back({QString::fromUtf8(nome), opcional ? QString::fromUtf8(opcional) : QString(),
                          std::move(instalado)});
}
} // namespace internos

const std::vector<TEntradaGancho>& GanchosDoPrograma() { return registro(); }

QStringList GanchosNaoInstalados() {
    QStringList faltam;
    // Instalado runs on each call, so the answer follows later assignments.
    for (const auto& g : registro())
        if (g.Opcional.isEmpty() && !g.Instalado())
            faltam << g.Nome;
    return faltam;
}

} // namespace mesalto
