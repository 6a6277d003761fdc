#pragma once
// What the classic main window and its commands open from other subsystems
// (table service, payment and till, printing, delivery, marketplace, reports,
// dashboard sync). Each subsystem installs its entries at start; an entry left
// empty keeps its button or menu entry hidden (a key does nothing).
//
// Also the window as others reach it: table service re-selects a table and
// drives the product search box; the V2 screen calls the report and menu
// handlers and the settings form while the window stays hidden.

#include "plataforma/bd/conexao.h"
#include "shell/principal_regras.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mesalto::shell {

// What the supervisor password dialog answered.
struct TDadosLiberacaoUsuario {
    bool Liberado = false;
    int CodFuncionario = 0;
    QString NomeFuncionario;
};

// The answer of the table selection dialog on OK.
struct TAcaoMesaPrincipal {
    QString Acao;  // "PodeEntrarMesa", "SolicitaAbertura"
    int CodMesa = 0;
};

// The answer of the join dialog.
struct TResultadoJuncao {
    bool Ok = false;
    bool Desfez = false;  // a join was undone
    int MesaPrincipal = 0;
};

struct TServicosPrincipal {
    // Permissions.
    std::function<TDadosLiberacaoUsuario(TCTipoUsuario)> PedirLiberacaoUsuario;
    std::function<bool(TCTipoUsuario)> SenhaAdministrador;

    // Table dialogs; an int answer is the table to re-select (0: nothing
    // happened, the dialog was cancelled).
    std::function<bool(int codmesa)> AbrirMesaComUsuarioLogado;
    std::function<int(int codmesaLivre)> AberturaMesa;            // 0 when the table is not free
    std::function<std::optional<TAcaoMesaPrincipal>()> SelecionarMesa;
    std::function<int()> SelecionarMesaPorNome;
    std::function<int(int codmesaOrigem)> TransferirMesa;
    std::function<TResultadoJuncao()> JuntarMesas;
    std::function<int(int codmesa)> ItensValidos;                 // the order's valid items
    std::function<int(int codmesa, const QString& codSelecionado)> TransferirProduto;
    std::function<bool(int codmesa, const QString& funcionario, const QString& codSelecionado)> CancelarItem;
    std::function<void(int codpedido)> EnviarItensProducao;
    std::function<void(int codmesa, int codpedido)> FecharContaMesaLegado;
    std::function<bool(int codmesa)> LancamentoProduto;
    std::function<bool()> VerificarOperadorAberto;
    std::function<void()> AbrirMenuAtendimento;
    std::function<void()> Balcao;

    // Product search box: each change / Enter ("ENTER") / Down ("BAIXO") of
    // the text; the quantity typed before the code; launching the product
    // picked in the lookup list.
    std::function<void(int codmesa, const QString& texto, const QString& tecla)> LancarCodigoDigitado;
    std::function<double(const QString& texto)> InterpretarQuantidadeCodigo;
    std::function<void(int codmesa, double quantidade, const QString& codproduto)> LancarProdutoMesa;

    // Board popup.
    std::function<void(int codmesa)> NomeCliente;
    std::function<void(int codmesa)> AlterarGarcom;
    std::function<void(int codmesa)> LiberarMesaLancamento;
    std::function<void(int codpedido)> ImprimirCupom;
    std::function<void()> CadastroVendedor;
    std::function<void(int codmesa, int codpedido)> CancelarMesa;
    std::function<void(bool autoAtendimento)> ConfigurarCardapio;

    // Item popup.
    std::function<void(int sequencia)> ReimprimirItem;
    std::function<void(int codpedido)> ReimprimirPedido;
    std::function<bool(int sequencia)> ItemTemPagamento;
    std::function<void(int sequencia)> AlterarQuantidadeItem;
    std::function<void(int sequencia)> AlterarPrecoItem;
    std::function<void(int sequencia, const QString& referencia)> InformarReferenciaItem;
    std::function<void(int sequencia)> LimparReferenciaItem;
    std::function<void(int codpedido)> ExcluirReferenciasPedido;

    // Reports: the entry and the employee it runs for (the logged one or the
    // one who granted the permission).
    std::function<void(TEntradaRelatorio entrada, int codfuncionario)> Relatorio;
    std::function<void()> AjustarPagamentos;
    std::function<void()> ExecutarAtualizador;

    // Tool strip.
    std::function<void()> BloqueioTela;
    std::function<void()> ReabrirMesa;
    std::function<void()> MenuGeral;
    std::function<void()> AbrirGaveta;
    std::function<int()> MesasAbertasHaMuitoTempo;  // rows of the alert's query
    std::function<void()> AlertaMesaAberta;         // the alert form
    std::function<void()> PainelIfood;
    std::function<void()> PainelAnotaAI;
    std::function<void()> PesquisaPreco;
    std::function<void()> Caixa;                    // the supervisor screen
    std::function<void()> Configuracao;             // the settings form, modal
    // The board the operator came from (the V2 one, hidden meanwhile): shown
    // again and true; false when the classic window is the only main screen.
    std::function<bool()> VoltarAoQuadro;

    // Settings form: the restaurant's number of tables and creating the
    // missing ones (on the connection given, inside the save's transaction).
    std::function<int(bd::Conexao&)> QuantidadeMesas;
    std::function<void(bd::Conexao&, int)> CriarMesas;
    // The chart-of-accounts search: the chosen account of the kind (incoming
    // or outgoing), 0 when cancelled.
    std::function<int(bd::Conexao&, bool entrada)> PesquisaPlanoContas;
    // The per-employee printer dialogs, for a new row (id 0) or row `id`;
    // true when something was saved.
    std::function<bool(bd::Conexao&, int id)> EditarRedirecionamento;
    std::function<bool(bd::Conexao&, int id)> EditarImpressoraConta;
    // The workstation's scale settings dialog.
    std::function<void()> ConfigurarBalanca;
};

// The installed services; subsystems fill their entries at start.
TServicosPrincipal& ServicosPrincipal();

// The classic window as other subsystems reach it.
class IJanelaPrincipal {
public:
    virtual ~IJanelaPrincipal() = default;
    virtual QWidget* Widget() = 0;
    virtual void SelecionaMesa(int codmesa, bool posicionaNoEdit) = 0;
    virtual void SelecionaItem(int codmesa, int sequencia) = 0;
    virtual QString TextoBuscaProduto() const = 0;
    // After a launch from the search box: its text cleared, or selected (a
    // code that found no product, to be typed over).
    virtual void LimparTextoBusca() {}
    virtual void SelecionarTextoBusca() {}
    // The product lookup list below the search box.
    virtual void PreencherListaProdutos(const QList<QPair<int, QString>>& produtos) = 0;  // code, "descpreco"
    virtual void MostrarListaProdutos(bool visivel) = 0;
    virtual void FocarListaProdutos() = 0;
    virtual void DefinirProdutoDaLista(int codproduto) = 0;
    // Handlers that need no visible window.
    virtual void ExecutarRelatorio(TEntradaRelatorio entrada) = 0;
    virtual void ConfigurarCardapio(bool autoAtendimento) = 0;
    virtual void AbrirConfiguracao() = 0;
};

// The window when it exists (nullptr otherwise).
IJanelaPrincipal* JanelaPrincipal();
void DefinirJanelaPrincipal(IJanelaPrincipal* janela);
// Creates the window, not shown, when absent (the library of the window
// installs its creator); nullptr without one.
void DefinirCriadorJanelaPrincipal(std::function<IJanelaPrincipal*()> criar);
IJanelaPrincipal* GarantirJanelaPrincipal();

} // namespace mesalto::shell
