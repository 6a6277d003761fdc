#include "crm/hospedeiro.h"

#include "crm/erro.h"

#include <mutex>

namespace mesalto::crm {

namespace {

struct Ligacao {
    bd::Conexao* conexao = nullptr;
    QString sistema;
    UsuarioHospedeiroFn usuario;
    TecladoHospedeiroFn teclado;
};

std::mutex g_mutex;
Ligacao g_ligacao;

Ligacao copia() {
    std::lock_guard l(g_mutex);
    return g_ligacao;
}

} // namespace

void LigarHospedeiro(bd::Conexao* conexao, const QString& sistema, UsuarioHospedeiroFn usuario,
                     TecladoHospedeiroFn teclado) {
    std::lock_guard l(g_mutex);
    g_ligacao = {conexao, sistema.trimmed().toUpper(), std::move(usuario), std::move(teclado)};
}

void DesligarHospedeiro() {
    std::lock_guard l(g_mutex);
    g_ligacao = {};
}

bd::Conexao& ConexaoHospedeiro() {
    bd::Conexao* c = copia().conexao;
    if (!c)
        throw ErroCrm(QStringLiteral("O módulo de relacionamento não foi ligado ao sistema: chame "
                                     "TRelacionamento.Ligar depois de conectar ao banco."));
    return *c;
}

QString SistemaHospedeiro() { return copia().sistema; }

QString UsuarioHospedeiro() {
    const auto f = copia().usuario;
    return f ? f() : QString();
}

bool TecladoNaTelaHospedeiro() {
    const auto f = copia().teclado;
    return f ? f() : false;
}

} // namespace mesalto::crm
