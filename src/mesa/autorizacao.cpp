/*
 * Decides whether a user name and password may release a restricted operation.
 * VerificarAutorizacao does the work: it honours the waiting time, finds the employee by password,
 * then applies the active flag and FuncionarioTemPermissao. Two front ends turn its
 * TFalhaAutorizacao into text: TRegrasSenhaAdmRestV2 keeps the result and the field in error
 * between tries, while VerificarSenhaADMRest returns one answer and a message. A new failure kind
 * has to be handled in both switches.
 */
#include "mesa/autorizacao.h"

#include "domain/controllers/pessoas.h"
#include "domain/entidades/pessoas.h"
#include "plataforma/seguranca/senha.h"

namespace mesalto::mesa {

// The labels also appear in lower case inside sentences, as in "Liberar cancelamento de mesa", so
// a new one has to read well there too.
QString DescricaoTipoAutorizacao(TCTipoUsuario ATipo) {
    switch (ATipo) {
    case TCTipoUsuario::TcGeral: return QStringLiteral("Autorização");
    case TCTipoUsuario::TCAdministrador: return QStringLiteral("Operação restrita ao administrador");
    case TCTipoUsuario::TCDescontoAcrescimo: return QStringLiteral("Desconto ou acréscimo");
    case TCTipoUsuario::TCCancelamentoProduto: return QStringLiteral("Cancelamento de item");
    case TCTipoUsuario::TCCancelamentoMesa: return QStringLiteral("Cancelamento de mesa");
    case TCTipoUsuario::TCCancelamentoEntrega: return QStringLiteral("Cancelamento de entrega");
    case TCTipoUsuario::TCRel_Fechamento: return QStringLiteral("Relatório de fechamento");
    case TCTipoUsuario::TCRel_Entrega: return QStringLiteral("Relatório de entregas");
    case TCTipoUsuario::TCRel_CurvaAbc: return QStringLiteral("Relatório curva ABC");
    case TCTipoUsuario::TCRel_Mensalista: return QStringLiteral("Relatório de mensalistas");
    case TCTipoUsuario::TCRel_Produtos: return QStringLiteral("Relatório de produtos");
    case TCTipoUsuario::TCRel_AjusteFormaPagamento: return QStringLiteral("Ajuste de forma de pagamento");
    case TCTipoUsuario::TCZerarComissao: return QStringLiteral("Zerar comissão");
    }
    return {};
}

// Looks only at the flags. The password and the inactive state are checked by VerificarAutorizacao
// before it gets here.
bool FuncionarioTemPermissao(const domain::TFuncionario& f, TCTipoUsuario ATipo) {
    if (f.Administrador)
        return true;
    switch (ATipo) {
    case TCTipoUsuario::TcGeral: return true;
    // Administrators have already returned true above, so whoever reaches this case is not one.
    case TCTipoUsuario::TCAdministrador: return false;
    // Discount or surcharge is granted by the table-cancellation flag, as the
    // installations have always had it.
    case TCTipoUsuario::TCDescontoAcrescimo: return f.Restaurantepermitircancelarmesasemseradm;
    case TCTipoUsuario::TCCancelamentoProduto: return f.rest_cancelamentoproduto;
    case TCTipoUsuario::TCCancelamentoMesa: return f.rest_cancelamentomesa;
    case TCTipoUsuario::TCCancelamentoEntrega: return f.rest_cancelamentoentrega;
    case TCTipoUsuario::TCRel_Fechamento: return f.rest_rel_fechamento;
    case TCTipoUsuario::TCRel_Entrega: return f.rest_rel_entrega;
    case TCTipoUsuario::TCRel_CurvaAbc: return f.rest_rel_curvaabc;
    case TCTipoUsuario::TCRel_Mensalista: return f.rest_rel_mensalista;
    case TCTipoUsuario::TCRel_Produtos: return f.rest_rel_produtos;
    case TCTipoUsuario::TCRel_AjusteFormaPagamento: return f.rest_rel_ajusteformapagamento;
    case TCTipoUsuario::TCZerarComissao: return f.rest_permitir_zerarcomissao;
    }
    // A kind without a case is denied to everyone but administrators.
    return false;
}

// The result starts as NaoLocalizado, so a return that sets nothing is a refusal; only the last
// step sets Nenhuma. ATentativas may be null, and then no waiting applies and no tries are
// counted.
TResultadoAutorizacao VerificarAutorizacao(bd::Conexao& c, const QString& AUsuario, const QString& ASenha,
                                           TCTipoUsuario ATipo, ITentativasSenha* ATentativas) {
    TResultadoAutorizacao r;
    if (ATentativas) {
        // Comes before any query, so a try made during the wait neither tests the password nor
        // adds to the failures.
        const int espera = ATentativas->Espera(AUsuario);
        if (espera > 0) {
            r.Falha = TFalhaAutorizacao::Aguardar;
            r.MensagemEspera = ATentativas->MensagemEspera(espera);
            return r;
        }
    }
    domain::TController_Funcionario ctrl(c);
    // Several employees may share a user name, so the query brings all their codes in a fixed
    // order and the password decides among them.
    const auto linhas = c.executar(QStringLiteral("select codfuncionario from funcionario where usuario = :u "
                                                  "order by codfuncionario"),
                                   {{QStringLiteral("u"), AUsuario}});
    int cod = 0;
    // Stops at the first match. If employees 3 and 8 share the name and the password is that of 8,
    // 3 is tried and fails, then 8 sets cod. Zero means nobody matched.
    for (int i = 0; i < linhas.linhas() && cod == 0; ++i)
        if (ctrl.ConferirSenha(linhas.valor(i, 0).toInt(), ASenha))
            cod = linhas.valor(i, 0).toInt();
    std::unique_ptr<domain::TFuncionario> f = cod > 0 ? ctrl.Buscar(cod) : nullptr;
    if (!f || f->Codfuncionario <= 0) {
        // An unknown user name counts as a failed try just like a wrong password.
        if (ATentativas)
            ATentativas->Falhou(AUsuario);
        // Rows were found but no password matched. With no rows the initial NaoLocalizado stands.
        if (linhas.linhas() > 0)
            r.Falha = TFalhaAutorizacao::SenhaIncorreta;
        return r;
    }
    // The password was right, so this is reported as a success even if the employee is then
    // refused as inactive or for lack of permission.
    if (ATentativas)
        ATentativas->Acertou(AUsuario);
    if (f->Inativo_funcionario) {
        r.Falha = TFalhaAutorizacao::Inativo;
        return r;
    }
    if (!FuncionarioTemPermissao(*f, ATipo)) {
        r.Falha = TFalhaAutorizacao::SemPermissao;
        return r;
    }
    r.Falha = TFalhaAutorizacao::Nenhuma;
    r.CodFuncionario = f->Codfuncionario;
    r.NomeFuncionario = f->Nome;
    return r;
}

// Call it before each new request: it clears the code, name and release of the previous one, so
// that a permission given for one kind does not carry over to another.
void TRegrasSenhaAdmRestV2::Preparar(TCTipoUsuario ATipo) {
    FTipo = ATipo;
    FCodFuncionario = 0;
    FNomeFuncionario.clear();
    FLiberado = false;
    LimparErro();
}

QString TRegrasSenhaAdmRestV2::TituloLiberar() const {
    return QStringLiteral("Liberar ") + DescricaoTipoAutorizacao(FTipo).toLower();
}

void TRegrasSenhaAdmRestV2::LimparErro() {
    FCampoErro = TCampo::Nenhum;
    FErro.clear();
}

// Each try starts by clearing the last error. An empty user name is refused here, without a query
// and without counting as a failed try.
bool TRegrasSenhaAdmRestV2::Verificar(const QString& AUsuario, const QString& ASenha) {
    LimparErro();
    const QString usuario = AUsuario.trimmed();
    if (usuario.isEmpty()) {
        FCampoErro = TCampo::Usuario;
        FErro = QStringLiteral("Informe o usuário.");
        return false;
    }
    const auto r = VerificarAutorizacao(FConexao, usuario, ASenha, FTipo, FTentativas);
    switch (r.Falha) {
    case TFalhaAutorizacao::Nenhuma:
        FCodFuncionario = r.CodFuncionario;
        FNomeFuncionario = r.NomeFuncionario;
        FLiberado = true;
        return true;
    case TFalhaAutorizacao::Aguardar:
        FCampoErro = TCampo::Senha;
        FErro = r.MensagemEspera;
        break;
    case TFalhaAutorizacao::Inativo:
        FCampoErro = TCampo::Usuario;
        FErro = QStringLiteral("Usuário inativo.");
        break;
    case TFalhaAutorizacao::SemPermissao:
        FCampoErro = TCampo::Senha;
        // The sentence is built from the label of the requested kind, for example "Este usuário
        // não tem permissão para cancelamento de item."
        FErro = QStringLiteral("Este usuário não tem permissão para ") + DescricaoTipoAutorizacao(FTipo).toLower() +
                QLatin1Char('.');
        break;
    case TFalhaAutorizacao::SenhaIncorreta:
        FCampoErro = TCampo::Senha;
        FErro = QStringLiteral("Senha incorreta.");
        break;
    case TFalhaAutorizacao::UsuarioVazio:
    case TFalhaAutorizacao::NaoLocalizado:
        FCampoErro = TCampo::Senha;
        FErro = QStringLiteral("Usuário não localizado.");
        break;
    }
    return false;
}

// Unlike the V2 prompt it neither trims nor tests for an empty user name; an empty one goes
// through the lookup like any other. AMensagem is emptied first and stays so on success, and a
// refusal leaves the result with its default of not released.
TDadosLiberacaoUsuario VerificarSenhaADMRest(bd::Conexao& c, const QString& AUsuario, const QString& ASenha,
                                             TCTipoUsuario ATipo, QString& AMensagem, ITentativasSenha* ATentativas) {
    AMensagem.clear();
    TDadosLiberacaoUsuario d;
    const auto r = VerificarAutorizacao(c, AUsuario, ASenha, ATipo, ATentativas);
    switch (r.Falha) {
    case TFalhaAutorizacao::Nenhuma:
        d.Liberado = true;
        d.CodFuncionario = r.CodFuncionario;
        d.NomeFuncionario = r.NomeFuncionario;
        break;
    case TFalhaAutorizacao::Aguardar: AMensagem = r.MensagemEspera; break;
    case TFalhaAutorizacao::SenhaIncorreta: AMensagem = QStringLiteral("Senha Incorreta!"); break;
    case TFalhaAutorizacao::Inativo: AMensagem = QStringLiteral("Usuário Inativo!"); break;
    // The same text serves whatever the requested kind, since an administrator is accepted for all
    // of them.
    case TFalhaAutorizacao::SemPermissao: AMensagem = QStringLiteral("Informe um Usuário Administrador!"); break;
    case TFalhaAutorizacao::UsuarioVazio:
    case TFalhaAutorizacao::NaoLocalizado: AMensagem = QStringLiteral("Usuário Não Localizado!"); break;
    }
    return d;
}

} // namespace mesalto::mesa
