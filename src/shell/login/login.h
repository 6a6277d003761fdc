#pragma once
// The login's rules: who may log in and what happens before the main screen.
// No widget here; the login form binds it and every message goes through
// the shell's dialogs.

#include "pagamento/caixa/caixa_restaurante.h"
#include "plataforma/bd/conexao.h"
#include "shell/confrest_ini.h"
#include "shell/tentativas.h"

#include <QString>
#include <functional>

namespace mesalto::shell {

// A main screen the program can open after the login, with the condition
// under which it is the configured one (the V2 board registers with
// UsarTelaV2, the classic window without a condition).
struct TTelaPrincipal {
    QString Nome;
    std::function<bool()> Configurada;  // empty: never the configured one
    std::function<bool()> Abrir;        // false: it could not open
};
void RegistrarTelaPrincipal(const TTelaPrincipal& tela);
void LimparTelasPrincipais();
// The configured screen, else the first registered; nullptr when none.
const TTelaPrincipal* EscolherTelaPrincipal();

// The list of products without a printer (printing installs it); true when
// the operator left it through its exit button. Without it the login goes on
// after the message.
void DefinirAbridorProdutosSemImpressora(std::function<bool()> abrir);

// The till screens another library installs (operator chooser, count,
// opening supply, closing receipt and report); an empty entry answers
// "none", as before they were installed.
struct TGanchosTelasCaixa {
    std::function<int()> SelecionarOperador;
    std::function<bool(int codMovimento)> ConferirFechamento;
    std::function<void()> ExecutarSuprimento;
    std::function<void(int codOperadorDeCaixa, bool emBranco)> SangriaFechamentoGravada;
    std::function<void(int codMovimento, bool emBranco)> ImprimirFechamentoOperador;
};
TGanchosTelasCaixa& GanchosTelasCaixa();

// Services started after the login (dashboard sync installs its starter);
// empty hooks do nothing.
void DefinirIniciarSincronizacao(std::function<void()> iniciar);
void IniciarSincronizacao();

// After a successful login: the second connection on the employee, the
// dashboard sync hook, then the customer-relationship engine bound to the
// program's connection and started. A failure of the engine is shown with
// its message and does not stop the login.
void IniciarServicosDoLogin(int codfuncionario);

struct TSessaoLogin {
    int CodFuncionario = 0;
    int CodVendedor = 0;
    QString Nome;
};

class TLogin {
public:
    // `telas`: the till screens the shell provides (messages, till picker).
    TLogin(bd::Conexao& c, pagamento::caixa::ITelasCaixa* telas, QString caminhoArquivoIni);

    // Checks in the fixed order and prepares the workstation; false after
    // the refusal's message. `limpar` is true when the form must empty both
    // edits (every refusal but the product list's exit).
    bool Login(const QString& usuario, const QString& senha);
    // Creates "confrest.ini" with its defaults when missing and reads it.
    void CarregarIni();
    // The workstation's companion flags and printers, as read (raw text).
    TConfRest Conf;
    bool Limpar() const { return m_limpar; }
    const TSessaoLogin& Sessao() const { return m_sessao; }
    pagamento::caixa::TCaixaRestaurante& Caixa() { return m_caixa; }
    TControleTentativas& Tentativas() { return m_tentativas; }

    static QString MensagemSenhaIncorreta();

private:
    bool recusar(const QString& usuario, const QString& texto, bool contaFalha);
    bd::Conexao& m_c;
    pagamento::caixa::TCaixaRestaurante m_caixa;
    QString m_ini;
    TSessaoLogin m_sessao;
    TControleTentativas m_tentativas;
    bool m_limpar = false;
};

} // namespace mesalto::shell
