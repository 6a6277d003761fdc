#pragma once
// The rules of the till's screens, apart from their widgets: what the supply
// and withdrawal dialog offers and refuses, the count's texts, the
// supervision screen's buttons and the operator chooser. No widget here.

#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/operacoes_caixa.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace mesalto::pagamento::caixa_telas {

using caixa::TConfigOperacoesCaixa;
using caixa::TLinhaContagem;

// ---- Supply and withdrawal -----------------------------------------------------

enum class TTipoOperacaoTela { Suprimento, Sangria };

struct TTelaOperacao {
    QString Titulo, RotuloValor, RotuloMotivo;
    bool PlanoHabilitado = false, ClienteHabilitado = false;
    bool PlanoEntrada = true;   // incoming accounts (supply), else outgoing
};
TTelaOperacao MontarTelaOperacao(TTipoOperacaoTela Tipo, const TConfigOperacoesCaixa& Cfg);

// Which field a refusal sends the focus to.
enum class TCampoOperacao { Nenhum, Valor, Motivo, Plano };
struct TRecusaTela {
    QString Mensagem;   // empty: accepted
    TCampoOperacao Foco = TCampoOperacao::Nenhum;
};
// "Confirmar": the value must be an amount (pt_BR), then the settings'
// required reason and chart-of-accounts entry.
TRecusaTela ValidarOperacao(const TConfigOperacoesCaixa& Cfg, const QString& TextoValor, const QString& Motivo,
                            int CodPlanoConta);

struct TItemLista {
    int Codigo = 0;
    QString Descricao;
};
// Customers by code, a blank one (code 0) first.
QList<TItemLista> ListaClientesOperacao(bd::Conexao& c);
// Chart-of-accounts entries, a blank one first.
QList<TItemLista> ListaPlanosOperacao(bd::Conexao& c, bool Entrada);
// Payment methods by description.
QList<TItemLista> ListaFormasPagamento(bd::Conexao& c);

// ---- Count -----------------------------------------------------------------------

// The first line whose text is no amount; -1 when all are.
int PrimeiraLinhaInvalida(const QList<TLinhaContagem>& Linhas);

// ---- Supervision screen ------------------------------------------------------------

enum class TBotaoSupervisor { Abertura, Suprimento, Sangria, Fechamento, Saldo, Reimprimir };
constexpr int QtdBotoesSupervisor = 6;
QString TextoBotaoSupervisor(TBotaoSupervisor b);

struct TConfigSupervisor {
    bool Supervisionado = false;
    bool BloqueiaSaldo = false;
    std::array<bool, QtdBotoesSupervisor> Senha{};   // administrator asked per button
};
TConfigSupervisor LerConfigSupervisor(bd::Conexao& c);

// Enabled state of the six buttons, in screen order.
std::array<bool, QtdBotoesSupervisor> HabilitaBotoes(const TConfigSupervisor& Cfg, bool OperadorAberto);

// What the buttons run; an empty entry keeps its button disabled.
struct TComandosSupervisor {
    std::function<void()> Abertura, Suprimento, Sangria, Saldo, Reimprimir;
    std::function<void(bool EmBranco)> Fechamento;
    // The administrator authorisation: the employee who granted it, 0 when refused.
    std::function<int()> Autorizar;
    std::function<bool(const QString&)> Perguntar;   // yes/no
};

class TRegrasSupervisor {
public:
    TRegrasSupervisor(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa, TComandosSupervisor Comandos);

    // Re-reads the settings and the till row.
    void Atualizar();
    const std::array<bool, QtdBotoesSupervisor>& Habilitados() const { return m_habilitados; }
    bool Habilitado(TBotaoSupervisor b) const { return m_habilitados[int(b)]; }
    // One button: the close's question, the authoriser reset and asked for,
    // the command, then the states again. False when nothing ran.
    bool Executar(TBotaoSupervisor b);
    // The logged-in employee prints the blank counting sheet at close.
    bool FechamentoEmBranco();

private:
    bd::Conexao& m_c;
    caixa::TCaixaRestaurante& m_caixa;
    TComandosSupervisor m_cmd;
    TConfigSupervisor m_cfg;
    std::array<bool, QtdBotoesSupervisor> m_habilitados{};
};

// ---- Operator chooser --------------------------------------------------------------

struct TOperadorLista {
    int Codigo = 0;
    QString Nome, Usuario, TipoUsuario;
    int CodVendedor = 0;
    bool VendedorInativo = false, FuncionarioInativo = false;
};
// The list's statement: never the password column.
QString SqlListaOperadores();
// "Geral" and "PDV" employees by code, the blank row first; inactive
// employees left out when the setting asks.
QList<TOperadorLista> ListaOperadores(bd::Conexao& c);
// "Confirmar" on a row: the refusal, empty when it may be chosen.
QString RecusaOperador(const TOperadorLista& o);

} // namespace mesalto::pagamento::caixa_telas
