/*
 * Lets the registration framework open the suggestion form as a modal dialog over the active
 * window.
 */
#include "shell_principal/sugestao_cadastro.h"

#include "cadastro/interfaces.h"
#include "shell/sugestao.h"

#include <QApplication>

namespace mesalto::shell {

namespace {
class TSugestaoCadastro : public cadastro::ISugestao {
public:
    explicit TSugestaoCadastro(bd::Conexao& c) : m_c(c) {}
    void AbrirSugestao() override {
        TFSugestao f(m_c, QApplication::activeWindow());
        f.exec();
    }

private:
    bd::Conexao& m_c;
};
} // namespace

void InstalarSugestaoCadastro(bd::Conexao& c) {
    // Owns the object for the program's life, since the framework gets a raw pointer; the
    // connection must outlive it.
    static std::unique_ptr<TSugestaoCadastro> instalada;
    instalada = std::make_unique<TSugestaoCadastro>(c);
    cadastro::DefinirSugestao(instalada.get());
}

} // namespace mesalto::shell
