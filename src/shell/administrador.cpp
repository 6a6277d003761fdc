/*
 * Turns an operator's choice and password into a yes or no. The longer overload works in a fixed
 * order: clear CodFuncionarioLiberacao, list employees, ask, check the wait, the password, the
 * role and inactivity, then publish the grant and record it. Since the clearing comes first, its
 * refusals leave that field at 0 whenever a data module exists. The shorter overload only supplies
 * the program's connection.
 */
#include "shell/administrador.h"

#include "domain/controllers/pessoas.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/tentativas.h"

namespace mesalto::shell {

namespace {

// A null setting and an empty configuracao table both give false, so inactive employees stay
// listed.
bool ocultarInativos(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral("select coalesce(naoexibir_usuario_inativo, false) from configuracao limit 1"));
    return r.linhas() > 0 && r.valor(0, 0).toBool();
}

} // namespace

bool ValidarAdministrador(bd::Conexao& c, TTipoValidacao tipo, const QString& operacao, const QString& formulario) {
    if (TDM1* dm = DM1())
        dm->CodFuncionarioLiberacao = 0;

    TPedidoAdministrador pedido;
    pedido.Titulo = tipo == TTipoValidacao::Administrador ? QStringLiteral("Administrador") : QStringLiteral("Usuário");
    QString sql = QStringLiteral("select codfuncionario, nome from funcionario f where true");
    if (tipo == TTipoValidacao::Administrador)
        sql += QStringLiteral(" and f.administrador = true");
    if (ocultarInativos(c))
        sql += QStringLiteral(" and f.inativo = false");
    sql += QStringLiteral(" order by nome");
    const auto lista = c.executar(sql);
    for (int i = 0; i < lista.linhas(); ++i)
        pedido.Funcionarios.append({lista.valor(i, 0).toInt(), lista.valor(i, 1).toString()});

    const TRespostaAdministrador resp = Dialogos().PedirAdministrador(pedido);
    if (!resp.Confirmado)
        return false;

    // Read again after the dialog, because the list carries only code and name, and may hold
    // inactive employees when the setting is off.
    const auto f = c.executar(QStringLiteral("select coalesce(administrador, false), coalesce(inativo, false), "
                                             "coalesce(usuario, '') from funcionario where codfuncionario = :c"),
                              {{QStringLiteral("c"), resp.Codigo}});
    // Code 0 means nobody was picked. Row 0 of f may be read only when this is true.
    const bool existe = resp.Codigo > 0 && f.linhas() > 0;
    // Guesses through this list count with the other supervisor prompts'.
    TControleTentativas& tentativas = TentativasSupervisor();
    // An unknown code still gets a key of its own, such as "#57" for 57, so its failures are
    // counted too.
    const QString chave = ChaveTentativasSupervisor(
        existe ? f.valor(0, 2).toString() : QStringLiteral("#%1").arg(resp.Codigo));
    // Tested before the password: a try during the wait neither checks the password nor adds a
    // failure.
    if (const int espera = tentativas.Espera(chave); espera > 0) {
        ExibirMensagem(TControleTentativas::MensagemEspera(espera));
        return false;
    }
    // The short circuit skips the password check for an unknown employee, who gets the same
    // message as a wrong password.
    if (!existe || !domain::TController_Funcionario(c).ConferirSenha(resp.Codigo, resp.Senha)) {
        tentativas.Falhou(chave);
        ExibirMensagem(QStringLiteral("Senha Incorreta!"));
        return false;
    }
    // The password matched, so the refusals below do not count as failed tries.
    tentativas.Acertou(chave);
    if (tipo == TTipoValidacao::Administrador && !f.valor(0, 0).toBool()) {
        // Only a list forged around the filter reaches this: same answer.
        ExibirMensagem(QStringLiteral("Senha Incorreta!"));
        return false;
    }
    // Applies to both kinds, and only after the password matched.
    if (f.valor(0, 1).toBool()) {
        ExibirMensagem(QStringLiteral("Usuário Inativo!"));
        return false;
    }
    if (TDM1* dm = DM1())
        dm->CodFuncionarioLiberacao = resp.Codigo;
    if (!operacao.isEmpty())
        c.executar(QStringLiteral("insert into operacaoadm (formulario, codusuario, dataoperacao, tipooperacao) "
                                  "values (:f, :u, :d, :t)"),
                   {{QStringLiteral("f"), formulario},
                    {QStringLiteral("u"), resp.Codigo},
                    {QStringLiteral("d"), Relogio::agora()},
                    {QStringLiteral("t"), operacao}});
    return true;
}

// Without a connected data module the answer is false and no dialog opens.
bool ValidarAdministrador(TTipoValidacao tipo, const QString& operacao, const QString& formulario) {
    TDM1* dm = DM1();
    if (!dm || !dm->Conectado())
        return false;
    return ValidarAdministrador(dm->GetConn(), tipo, operacao, formulario);
}

} // namespace mesalto::shell
