#pragma once
// The V2 restaurant screen: a borderless window over the available area with
// the top toolbar, the table page (map, table on screen, consumption and the
// action bar), the delivery page when the delivery screens registered one,
// and the status bar. Its frame rules (timers, ticks, notices) live in
// TFramePrincipalV2; a QTimer wakes the frame when a tick is due. The table
// actions (TAcoesMesaV2) are bound once the program gives the rules.

#include "plataforma/nucleo/gancho.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/quadro_principal_v2.h"
#include "mesa_telas/acoes_mesa_v2.h"

#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class QStackedWidget;
class QTimer;

namespace mesalto::controles {
class TAvisoC;
class TBarraStatusC;
class TBotaoC;
class TToolbarC;
} // namespace mesalto::controles
namespace mesalto::mesa {
class TController_Mesa;
class TDMComumRestV2;
class TDMRestauranteV2;
class TFuncoesMesaV2;
class IDialogosMesaV2;
} // namespace mesalto::mesa

namespace mesalto::mesa_telas {

class TMapaMesasV2;
class TBarraAcoesV2;

// The delivery page of the board (the delivery screens implement it).
class IPaginaDeliveryV2 {
public:
    virtual ~IPaginaDeliveryV2() = default;
    virtual QWidget* Widget() = 0;
    virtual void AtualizarAbaDelivery(bool AForcar, bool AComAguarde) = 0;
    virtual void VerificarPedidosNovos() = 0;
    virtual void VerificarCanceladosPlataforma() = 0;
    virtual bool ArrastandoCartao() = 0;
    virtual void PararCampainha() = 0;
    // Board refresh in seconds (its settings).
    virtual int RefreshSeg() = 0;
    // F2 and F3 of the page: a new counter order, a new delivery order.
    virtual void NovoBalcao() = 0;
    virtual void NovaEntrega() = 0;
};
// Registered by the delivery screens; unset: no "Delivery" tab.
inline TGancho<std::unique_ptr<IPaginaDeliveryV2>(QWidget* APai)> FabricaPaginaDeliveryV2{"mesa_telas::FabricaPaginaDeliveryV2"};

class TFPrincipalRestV2 : public QWidget, public mesa::IPaginasPrincipalV2, public ITelaMesaV2 {
    Q_OBJECT
public:
    // AAgoraMs: the frame's clock (tests advance it by hand).
    TFPrincipalRestV2(mesa::TDMRestauranteV2& ADM, std::function<qint64()> AAgoraMs = {}, QWidget* AParent = nullptr);
    ~TFPrincipalRestV2() override;

    // Binds the action bar, the menus, the keys and the search box to the
    // table operations (all must outlive the window).
    void LigarAcoes(mesa::TController_Mesa& AControlador, mesa::TFuncoesMesaV2& AFuncoes,
                    mesa::IDialogosMesaV2& ADialogos, mesa::TDMComumRestV2& AComum);
    TAcoesMesaV2* Acoes() const { return FAcoes.get(); }

    // Table-service settings on screen: card timer limits, board interval,
    // the table word and the "Ficha" button.
    void AplicarConfiguracaoNaTela();
    void MostrarBalcaoFicha(bool AMostrar);
    void MostrarAba(bool ADelivery);
    // Runs the command the key map gives a key on the page shown; false when
    // the key goes on to the focused control.
    bool ExecutarTecla(int ATecla, Qt::KeyboardModifiers AModificadores = Qt::NoModifier);
    // The reports or configuration menu under its button: the registered
    // entries, the choice dispatched through the registry.
    void AbrirMenu(TMenuV2 AMenu, const QPoint& APonto = {});
    // The classic screen shown (created when absent) and this one hidden.
    void IrParaTelaClassica();
    // Back from the classic screen this board handed over to: shown again
    // with the keyboard; false (nothing shown) when it handed over to none.
    bool VoltarDaTelaClassica();

    mesa::TFramePrincipalV2& Frame() { return *FFrame; }
    TMapaMesasV2* Mapa() const { return FMapa; }
    TBarraAcoesV2* BarraAcoes() const { return FBarraAcoes; }
    controles::TBarraStatusC* Barra() const { return FBarra; }
    controles::TToolbarC* Topo() const { return tbTopo; }
    controles::TBotaoC* BotaoAbaDelivery() const { return btAbaDelivery; }
    QTimer* Relogio() const { return FRelogio; }
    QString UltimoAviso() const { return FUltimoAviso; }
    // The menu entries shown last (tests read them instead of the popup).
    QStringList UltimoMenu() const { return FUltimoMenu; }
    // The popups; tests answer them (an empty key: dismissed).
    std::function<QString(const QVector<TEntradaMenuV2>&, const QPoint&)> EscolherNoMenu;

    // Notices of the screen (a toast in the program; the last one is kept).
    std::function<void(const QString&, mesa::TTomAvisoV2)> OnAviso;
    // Asked at close; false keeps the window open (the program installs the gate).
    std::function<bool()> PodeFechar;
    // The till's supervision when the registry has no "caixa" command.
    std::function<void()> AbrirCaixa;

    // ITelaMesaV2
    int CodMesaNaTela() override;
    QString NomeMesaNaTela() override;
    bool MesaNaTelaAberta() override;
    bool MesaNaTelaTravada() override;
    int CodPedidoNaTela() override;
    bool TemConsumo() override;
    TItemNaTelaV2 ItemCorrente() override;
    void IrParaMesa(int ACodMesa) override;
    void IrParaMesaAberta(int ACodMesa) override;
    void FocarBuscaProduto() override;
    void LimparBuscaProduto() override;
    void MostrarSugestoes(bool AMostrar) override;

protected:
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void agendar();
    void acaoDaBarra(const QString& ANome);
    QString escolher(const QVector<TEntradaMenuV2>& AEntradas, const QPoint& APonto);
    void atualizarPill();
    // The bar from the till read (none: only the connection's segment); no statement.
    void mostrarBarra(const std::optional<mesa::TCaixaDaBarraV2>* ACaixa);
    // IPaginasPrincipalV2
    void RecarregarMapa(bool AForcarConsumo) override;
    void AbrirMapa() override;
    void AtualizarContadoresMapa() override;
    bool TemMesaNaTela() override;
    void LimparMesaSelecionada() override;
    void AtualizarBarraStatus() override;
    void AtualizarAbaDelivery(bool AForcar, bool AComAguarde) override;
    void VerificarPedidosNovos() override;
    void VerificarCanceladosPlataforma() override;
    bool ArrastandoCartao() override;
    bool FormModalAtivo() override;
    bool TelaClassicaVisivel() override;
    void ReabrirProgramasAuxiliares() override;
    void Avisar(const QString& ATexto, mesa::TTomAvisoV2 ATom) override;
    void IniciarDesempenho(const QString& ATitulo) override;
    void FinalizarDesempenho() override;

    mesa::TDMRestauranteV2& FDM;
    controles::TToolbarC* tbTopo;
    controles::TBotaoC *btAbaMesas, *btAbaDelivery, *btRelatorios, *btConfig;
    QStackedWidget* FAbas;
    TMapaMesasV2* FMapa;
    TBarraAcoesV2* FBarraAcoes;
    controles::TBarraStatusC* FBarra;
    controles::TAvisoC* FAvisoC;
    QTimer* FRelogio;
    std::unique_ptr<mesa::TFramePrincipalV2> FFrame;
    std::unique_ptr<IPaginaDeliveryV2> FDelivery;
    std::unique_ptr<TAcoesMesaV2> FAcoes;
    mesa::TController_Mesa* FControlador = nullptr;
    QString FUltimoAviso;
    bool FNaTelaClassica = false;
    QStringList FUltimoMenu;
    std::function<int(int, int, const QString&)> FAbridorLancamentoAnterior;
    std::function<qint64()> FAgoraMs;
    // When the status bar was last read (frame clock).
    qint64 FBarraLidaEm = 0;
    // The worker reads the bar's till with its next reading.
    bool FPedirBarra = false;
    static constexpr qint64 IntervaloBarraStatusMs = 60000;
};

} // namespace mesalto::mesa_telas
