#pragma once
// The commands of the classic main window: each checks a permission or a
// state, hands the selected table to what the other subsystems installed
// (ServicosPrincipal) and re-selects the table so the board shows the
// result. No widget: the window binds keys, buttons and menus to it.

#include "shell/principal_regras.h"
#include "shell/principal_servicos.h"
#include "shell_principal/config_principal.h"

#include <QString>
#include <functional>

namespace mesalto::shell {

struct TMesaAtual {
    int CodMesa = 0;
    int CodPedido = 0;
    QString Status;
    bool FecharMesa = false;
    // The board's last reading failed: no row of it is current.
    bool SemDados = false;
};

struct TItemAtual {
    bool Existe = false;
    int Sequencia = 0;
    int CodProdutoPedido = 0;
    int CodPedido = 0;
    QString Referencia;
};

// The window as its commands see it.
class IHospedeComandos {
public:
    virtual ~IHospedeComandos() = default;
    virtual TMesaAtual MesaAtual() const = 0;
    virtual TItemAtual ItemAtual() const = 0;
    virtual int QuantidadeItensLista() const = 0;
    virtual void SelecionaMesa(int codmesa, bool posicionaNoEdit) = 0;
    virtual void SelecionaItem(int codmesa, int sequencia) = 0;
    virtual void AtualizaMesas() = 0;
    virtual void AtualizarCaption() = 0;
    // After the settings form: ConfiguraTela and AbreListasInicial.
    virtual void RecarregarConfiguracao() = 0;
    virtual void Fechar() = 0;
    // Back to the main screen this window was opened from, when there is one;
    // false when leaving this window ends the program.
    virtual bool DevolverAoQuadro() { return false; }
};

// The commands that act on the table the board has current, and what they
// answer while the board could not be read.
bool ActuaNaMesa(TComandoPrincipal comando);
QString TextoMesasSemDados();

class TComandosPrincipal {
public:
    TComandosPrincipal(IHospedeComandos& janela, TServicosPrincipal& servicos)
        : m_janela(janela), m_s(servicos) {}

    // Re-read by the window after each settings change (its layout).
    TConfigPrincipal Config;
    // The settings as they are now in the database. Every guard (a password
    // asked, a command refused) reads it when it is asked, never Config: the
    // V2 board runs these commands on this window hidden, never shown, and
    // another terminal may change a guard while the window is open. Empty:
    // Config (tests of the commands alone).
    std::function<TConfigPrincipal()> LerConfig;
    // The logged employee (codusuario of the login): LerCodUsuario when set,
    // read when a report is asked for (the window outlives a login: a
    // waiter logging in after the administrator must not get his rights).
    int CodUsuario = 0;
    std::function<int()> LerCodUsuario;

    // A key's command; false when nothing was run.
    bool Executar(TComandoPrincipal comando);
    // Whether the entry has what it opens installed (else it stays hidden).
    bool Disponivel(TComandoPrincipal comando) const;

    void ChamaAberturaMesa(int codmesa, const QString& status);
    void ChamaLancamentoProduto(int codmesa);
    void SelecionarPorNome();
    void Balcao();

    // Board popup.
    void ExibirCodigoPedido();
    void NomeCliente();
    void AlterarGarcom();
    void LiberarMesaLancamento();
    void ImprimirCupom();
    void CadastroVendedor();
    void CancelarMesa();
    void ConfigurarCardapio(bool autoAtendimento);

    // Item popup.
    void ReimprimirItem();
    void ReimprimirTodos();
    void AlterarQuantidade();
    void AlterarPrecoUnitario();
    void IncluirNomeNoItem();
    void ApagarNomeDoItem();
    void ApagarTodosOsNomes();

    // Reports menu (works with the window hidden).
    void Relatorio(TEntradaRelatorio entrada);
    bool RelatorioDisponivel(TEntradaRelatorio entrada) const;
    void DownloadAtualizador();

    // Tool strip.
    void BloqueioTela();
    void ReabrirMesa();
    void AbrirGaveta();
    void AlertaMesaAberta();
    void PainelIfood();
    void PainelAnotaAI();
    void Caixa();

private:
    void abrirMesa();
    void selecionarMesa();
    void transferirGeral();
    void juntar();
    void transferirProduto();
    void cancelarItem();
    void enviarProducao();
    void conta();
    void atendimento();
    void configuracao();
    void sair();
    TConfigPrincipal guardas() const;
    QString tipoMesa() const { return TextosTipoMesa(Config.TipoMesa).Palavra; }
    void aviso(const QString& texto);
    bool pergunta(const QString& texto);

    IHospedeComandos& m_janela;
    TServicosPrincipal& m_s;
};

} // namespace mesalto::shell
