/*
 * Keeps one display function under a mutex and calls a copy of it after releasing the lock, so a
 * dialog may install another or warn again without deadlock.
 */
#include "shell/mensagens.h"

#include "shell/dialogo_em_transacao.h"

#include <mutex>

namespace mesalto::shell {

namespace {
std::mutex g_m;
std::function<void(const QString&)> g_exibir;
} // namespace

void exibirAviso(const QString& mensagem) {
    std::function<void(const QString&)> f;
    {
        std::lock_guard l(g_m);
        f = g_exibir;
    }
    NotarDialogoEmTransacao(mensagem);
    RotaDeDialogo r;
    if (f)
        f(mensagem);
}

void definirExibicaoAviso(std::function<void(const QString&)> exibir) {
    std::lock_guard l(g_m);
    g_exibir = std::move(exibir);
}

} // namespace mesalto::shell
