#pragma once
// The quick waiter list and registration of the classic window. The stored
// password is never shown: a blank one keeps it, a typed one is hashed on
// save, and only a new employee must type one.

#include "domain/entidades/pessoas.h"
#include "mesa/classica_utilidades.h"

#include <QVector>
#include <memory>

namespace mesalto::mesa {

struct TVendedorListado {
    int CodFuncionario = 0, CodVendedor = 0;
    QString Nome, Usuario;
    bool AppMesa = false, AppEntrega = false, AppBalcao = false, AppIngresso = false, AppFicha = false,
         AppAtivo = false, Inativo = false;
    // Painted on red.
    bool Destacado() const { return !AppAtivo || Inativo; }
};
QVector<TVendedorListado> ListarVendedoresRapido(bd::Conexao& AConexao);

class TCadastroVendedorRapido {
public:
    enum class TCampo { Nenhum, Usuario, Senha, Nome };

    TCadastroVendedorRapido(bd::Conexao& AConexao, IPerguntasClassicas& APerguntas)
        : c(AConexao), p(APerguntas) {}

    // The employee as the form starts: a new one is not administrator, active
    // and allowed the table app.
    std::unique_ptr<domain::TFuncionario> Carregar(int ACodFuncionario);
    static bool Novo(const domain::TFuncionario& AFuncionario) { return AFuncionario.Codfuncionario <= 0; }
    // "0" or a number of hours; anything else counts as 0.
    static int LerHoras(const QString& ATexto);
    // AFuncionario holds the controls' values except the password; ASenha is
    // what was typed. True when saved (AFuncionario is then the saved one);
    // otherwise ACampo is the field to clear and focus.
    bool Confirmar(domain::TFuncionario& AFuncionario, const QString& ASenha, TCampo& ACampo);

private:
    bd::Conexao& c;
    IPerguntasClassicas& p;
};

} // namespace mesalto::mesa
