#include "crm/relacionamento.h"

#include "crm/erro.h"
#include "crm/motor.h"

#include <mutex>

namespace mesalto::crm {

namespace {

std::mutex g_mutex;
std::function<void()> g_painel;
std::function<bool()> g_conexaoVozzi;

[[noreturn]] void semTelas() {
    throw ErroCrm(QStringLiteral("As telas do relacionamento com clientes não estão disponíveis "
                                 "nesta versão do programa."));
}

} // namespace

void TRelacionamento::Ligar(bd::Conexao* conexao, const QString& sistema, UsuarioHospedeiroFn usuario,
                            TecladoHospedeiroFn teclado) {
    LigarHospedeiro(conexao, sistema, std::move(usuario), std::move(teclado));
}

void TRelacionamento::Iniciar() { TMotorCrm::Iniciar(); }

void TRelacionamento::AbrirPainel() {
    std::function<void()> f;
    {
        std::lock_guard l(g_mutex);
        f = g_painel;
    }
    if (!f)
        semTelas();
    f();
}

bool TRelacionamento::AbrirConexaoVozzi() {
    std::function<bool()> f;
    {
        std::lock_guard l(g_mutex);
        f = g_conexaoVozzi;
    }
    if (!f)
        semTelas();
    return f();
}

void TRelacionamento::RegistrarTelas(std::function<void()> painel, std::function<bool()> conexaoVozzi) {
    std::lock_guard l(g_mutex);
    g_painel = std::move(painel);
    g_conexaoVozzi = std::move(conexaoVozzi);
}

} // namespace mesalto::crm
