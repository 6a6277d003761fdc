/*
 * Lists the employees that have a seller record and takes one employee from form to database.
 * Carregar supplies the record to edit, and Confirmar checks and saves it; both treat a code not
 * above zero as new. Confirmar stops at the first failed check, shows the message through p and
 * names the field in ACampo, and saves only when every check has passed.
 */
#include "mesa/classica_vendedor.h"

#include "domain/controllers/pessoas.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::mesa {

QVector<TVendedorListado> ListarVendedoresRapido(bd::Conexao& AConexao) {
    // The inner join leaves out employees without a vendedor row, and coalesce makes a missing
    // flag false. The loop reads columns by position, so the select list and the indexes must
    // change together.
    const auto r = AConexao.executar(QStringLiteral(
        "select f.codfuncionario, v.codvendedor, f.nome, f.usuario, coalesce(f.app_mesa, false), "
        "coalesce(f.app_entrega, false), coalesce(f.app_balcao, false), coalesce(f.app_ingresso, false), "
        "coalesce(f.app_ficha, false), coalesce(f.app_ativo, false), coalesce(v.inativo, false) "
        "from funcionario f inner join vendedor v on v.codfuncionario = f.codfuncionario order by f.nome"));
    QVector<TVendedorListado> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TVendedorListado v;
        v.CodFuncionario = r.valor(i, 0).toInt();
        v.CodVendedor = r.valor(i, 1).toInt();
        v.Nome = r.valor(i, 2).toString();
        v.Usuario = r.valor(i, 3).toString();
        v.AppMesa = r.valor(i, 4).toBool();
        v.AppEntrega = r.valor(i, 5).toBool();
        v.AppBalcao = r.valor(i, 6).toBool();
        v.AppIngresso = r.valor(i, 7).toBool();
        v.AppFicha = r.valor(i, 8).toBool();
        v.AppAtivo = r.valor(i, 9).toBool();
        v.Inativo = r.valor(i, 10).toBool();
        l.push_back(std::move(v));
    }
    return l;
}

std::unique_ptr<domain::TFuncionario> TCadastroVendedorRapido::Carregar(int ACodFuncionario) {
    auto f = domain::TController_Funcionario(c).Buscar(ACodFuncionario);
    if (Novo(*f)) {
        f->Administrador = false;
        f->Inativo = false;
        f->App_ativo = true;
        f->App_mesa = true;
    }
    return f;
}

int TCadastroVendedorRapido::LerHoras(const QString& ATexto) {
    // Blank text, "8h" and numbers too large for an int fail the conversion; "-3" converts but
    // fails the test above zero. " 12 " gives 12.
    bool ok = false;
    const int v = ATexto.trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}

bool TCadastroVendedorRapido::Confirmar(domain::TFuncionario& f, const QString& ASenha, TCampo& ACampo) {
    ACampo = TCampo::Nenhum;
    // The city comes from the emitente row with the lowest code, or stays 0 without one. It
    // remains in f even when a later check refuses.
    if (f.CodCidade == 0) {
        const auto r = c.executar(QStringLiteral("select codcidade from emitente order by codemitente limit 1"));
        f.CodCidade = r.linhas() ? r.valor(0, 0).toInt() : 0;
    }
    // Trimmed before the empty test and the duplicate lookup, so both see the text that will be
    // saved.
    f.Usuario = f.Usuario.trimmed();
    domain::TController_Funcionario ctrl(c);
    if (f.Usuario.isEmpty()) {
        p.Mensagem(QStringLiteral("Informe um Usuário"));
        ACampo = TCampo::Usuario;
        return false;
    }
    if (ctrl.UsuarioEmUso(f.Codfuncionario, f.Usuario)) {
        p.Mensagem(QStringLiteral("Usuário já Existe!"));
        ACampo = TCampo::Usuario;
        return false;
    }
    // Spaces alone count as blank: refused for a new employee, no change for an existing one.
    const QString senha = ASenha.trimmed();
    if (senha.isEmpty() && Novo(f)) {
        p.Mensagem(QStringLiteral("Informe uma Senha"));
        ACampo = TCampo::Senha;
        return false;
    }
    if (f.Nome.trimmed().isEmpty()) {
        p.Mensagem(QStringLiteral("Informe um Nome"));
        ACampo = TCampo::Nome;
        return false;
    }
    // A blank password keeps the stored one; a typed one is hashed by Salvar.
    if (!senha.isEmpty())
        f.Senha = senha;
    if (f.Inativo)
        f.App_ativo = false;
    ctrl.Salvar(f);
    return true;
}

} // namespace mesalto::mesa
