#pragma once
// Supervisor authorisation: the permission kinds, the employee column that
// grants each one, and the checks behind both prompts (the classic one that
// closes after one try and the V2 one that stays open with the error under
// the field). The employee is read by user name (bound) and the password is
// checked against its stored hash; nothing compares passwords in SQL.

#include "plataforma/bd/conexao.h"

#include <QString>

namespace mesalto::domain {
class TFuncionario;
}

namespace mesalto::mesa {

enum class TCTipoUsuario {
    TcGeral,
    TCAdministrador,
    TCDescontoAcrescimo,
    TCCancelamentoProduto,
    TCCancelamentoMesa,
    TCCancelamentoEntrega,
    TCRel_Fechamento,
    TCRel_Entrega,
    TCRel_CurvaAbc,
    TCRel_Mensalista,
    TCRel_Produtos,
    TCRel_AjusteFormaPagamento,
    TCZerarComissao,
};

// "Autorização", "Cancelamento de item", ... (the V2 label of the kind).
QString DescricaoTipoAutorizacao(TCTipoUsuario ATipo);
// Administrators get every kind; kind 0 any employee; kind 1 nobody else;
// the others the employee's column of the kind.
bool FuncionarioTemPermissao(const domain::TFuncionario& AFuncionario, TCTipoUsuario ATipo);

struct TDadosLiberacaoUsuario {
    bool Liberado = false;
    int CodFuncionario = 0;
    QString NomeFuncionario;
};

// Failed tries per user name, with a growing wait (the login's back-off).
class ITentativasSenha {
public:
    virtual ~ITentativasSenha() = default;
    // Seconds still to wait; 0 when the user may try.
    virtual int Espera(const QString& AUsuario) const = 0;
    virtual void Falhou(const QString& AUsuario) = 0;
    virtual void Acertou(const QString& AUsuario) = 0;
    virtual QString MensagemEspera(int ASegundos) const = 0;
};

// SenhaIncorreta: the user name exists but no employee of it has that password.
enum class TFalhaAutorizacao { Nenhuma, UsuarioVazio, NaoLocalizado, SenhaIncorreta, Inativo, SemPermissao, Aguardar };

struct TResultadoAutorizacao {
    TFalhaAutorizacao Falha = TFalhaAutorizacao::NaoLocalizado;
    int CodFuncionario = 0;
    QString NomeFuncionario;
    QString MensagemEspera; // for Aguardar
    bool Liberado() const { return Falha == TFalhaAutorizacao::Nenhuma; }
};

// The employee whose user name is AUsuario (as given) and whose stored
// password matches ASenha (a clear-text row matches once and is re-stored
// hashed), then the rule of the kind. A user still waiting after failed
// tries is not checked at all.
TResultadoAutorizacao VerificarAutorizacao(bd::Conexao& AConexao, const QString& AUsuario, const QString& ASenha,
                                           TCTipoUsuario ATipo, ITentativasSenha* ATentativas = nullptr);

// The V2 prompt's rules: the user name is trimmed, the password never.
class TRegrasSenhaAdmRestV2 {
public:
    enum class TCampo { Nenhum, Usuario, Senha };

    explicit TRegrasSenhaAdmRestV2(bd::Conexao& AConexao, ITentativasSenha* ATentativas = nullptr)
        : FConexao(AConexao), FTentativas(ATentativas) {}

    void Preparar(TCTipoUsuario ATipo);
    // "Liberar " + the kind's label in lower case.
    QString TituloLiberar() const;
    // True when authorised (code and name kept); otherwise the field in
    // error and the message to show under it.
    bool Verificar(const QString& AUsuario, const QString& ASenha);
    void LimparErro();

    TCTipoUsuario Tipo() const { return FTipo; }
    bool Liberado() const { return FLiberado; }
    int CodFuncionario() const { return FCodFuncionario; }
    const QString& NomeFuncionario() const { return FNomeFuncionario; }
    TCampo CampoComErro() const { return FCampoErro; }
    const QString& Erro() const { return FErro; }

private:
    bd::Conexao& FConexao;
    ITentativasSenha* FTentativas;
    TCTipoUsuario FTipo = TCTipoUsuario::TcGeral;
    int FCodFuncionario = 0;
    QString FNomeFuncionario;
    bool FLiberado = false;
    TCampo FCampoErro = TCampo::Nenhum;
    QString FErro;
};

// The classic prompt's one try: the user name as typed; the message box text
// of a refusal ("Usuário Não Localizado!", "Usuário Inativo!", "Informe um
// Usuário Administrador!") in AMensagem.
TDadosLiberacaoUsuario VerificarSenhaADMRest(bd::Conexao& AConexao, const QString& AUsuario, const QString& ASenha,
                                             TCTipoUsuario ATipo, QString& AMensagem,
                                             ITentativasSenha* ATentativas = nullptr);

} // namespace mesalto::mesa
