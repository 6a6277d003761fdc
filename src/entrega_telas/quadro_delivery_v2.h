#pragma once
// The delivery page of the V2 screen: the day's orders on a five-column
// board with search, type and platform filters, the day summary, the action
// bar, the order panel on the right, drags stage by stage, and the new-order
// bell with the platforms' cancellation notices. The rules live in
// src/entrega (regras_quadro_v2, quadro_atualizacao_v2, the board service);
// this page binds them.

#include "plataforma/nucleo/gancho.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/quadro_atualizacao_v2.h"
#include "entrega/regras_quadro_v2.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace mesalto::shell {
class TLeitorSegundoPlano;
}

namespace mesalto::controles {
class TAvisoC;
class TBadgeC;
class TBotaoC;
class TCardValorC;
class TColunaKanbanC;
class TComboC;
class TEditC;
class TKanbanC;
class TLinhaDoTempoC;
class TListaCardsC;
class TPanelTituloC;
class TSelecaoC;
class TTempoDecorridoC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

// "Despachar vários"; true when something was dispatched.
inline TGancho<bool()> AbridorDespacharVariosV2{"entrega_telas::AbridorDespacharVariosV2"};
// A new counter (true) or delivery (false) order.
inline TGancho<void(bool ABalcao)> AbridorNovoPedidoQuadroV2{"entrega_telas::AbridorNovoPedidoQuadroV2"};
// The day's order list.
inline TGancho<void()> AbridorPedidosDoDiaV2{"entrega_telas::AbridorPedidosDoDiaV2"};
// Edits an imported order; true when it changed.
inline TGancho<bool(int ACodEntrega)> AbridorAlterarPedidoQuadroV2{"entrega_telas::AbridorAlterarPedidoQuadroV2"};
// Prints an imported order's delivery guide.
inline TGancho<void(int ACodEntrega)> ImprimirGuiaEntregaV2{"entrega_telas::ImprimirGuiaEntregaV2"};
// The own order's read-only detail.
inline TGancho<void(int ACodEntrega, const QString& ANumero)> AbridorEntregaInternaV2{"entrega_telas::AbridorEntregaInternaV2"};
// The till's command of the V2 screen.
inline TGancho<void()> AbridorCaixaQuadroV2{"entrega_telas::AbridorCaixaQuadroV2"};

// This workstation's till: ACodCaixa (below 0: "codcaixa" of the section
// "RESTAURANTE" of the settings file) when that till exists, else 0.
int CaixaDaEstacao(bd::Conexao& c, int ACodCaixa = -1);

// Plays the bell: "Sons/campainha.wav", else "campainha.wav" beside the
// program, else the success tone.
void TocarCampainha();

class TFQuadroDeliveryRestV2 : public QWidget {
    Q_OBJECT
public:
    TFQuadroDeliveryRestV2(entrega::TDMDeliveryRestV2& ADM, QWidget* APai = nullptr);
    ~TFQuadroDeliveryRestV2() override;

    void AtualizarAbaDelivery(bool AForcar, bool AComAguarde);
    // The bell and the platforms' cancellations. Read in place until
    // LerNovosEmSegundoPlano; then their statements run on a thread of their
    // own (its own connection) and what they read is applied when it comes
    // back: the timer that calls them never waits on the database. A call
    // while a reading is out joins the next one.
    void VerificarPedidosNovos();
    void VerificarCanceladosPlataforma();
    void LerNovosEmSegundoPlano();
    bool LendoNovos() const;
    // Since LerNovosEmSegundoPlano the board's tick (AtualizarAbaDelivery
    // without forcing nor the wait overlay) reads the settings, the signature,
    // and when it changed the day's summary and the columns, on that thread
    // too, and applies them when they come back.
    bool LendoQuadro() const;
    bool ArrastandoCartao() const;
    void PararCampainha();
    int RefreshSeg() const { return FConfig.RefreshSeg; }

    // "Balcão" (true, F2) or "Entrega" (false, F3): the new order, then the board reloaded.
    void NovoPedido(bool ABalcao);
    void AposAcaoNoPedido(bool AMudou);
    void ExecutarAcaoPedido(entrega::TAcaoPedidoV2 AAcao);
    void MostrarPedido(controles::TColunaKanbanC* AColuna);
    void LimparPedido();
    void AbrirPedidoCompleto();
    // The menu "Plataformas" entry ("cardapio", "aceite", "configuracao").
    void AcaoPlataformas(const QString& AChave);

    entrega::TPedidoQuadroV2 PedidoDaColuna(controles::TColunaKanbanC* AColuna) const;
    QString AssinaturaDoPedido(controles::TColunaKanbanC* AColuna) const;
    entrega::TMovimentoQuadroV2 PodeMover(controles::TColunaKanbanC* ADe, controles::TColunaKanbanC* APara) const;

    // ---- for the screen's tests
    entrega::TDMDeliveryRestV2& DM() { return FDM; }
    entrega::TcDeliveryRestV2& Servico() { return *FServico; }
    entrega::TCampainhaV2& Campainha() { return FCampainha; }
    entrega::TAtualizacaoQuadroV2& Atualizacao() { return FAtualizacao; }
    const entrega::TPedidoQuadroV2& Pedido() const { return FPedido; }
    controles::TKanbanC* Quadro() const { return kbPedidos; }
    controles::TColunaKanbanC* Coluna(entrega::TColunaQuadroV2 c) const { return FColunas[c]; }
    controles::TListaCardsC* Lista(entrega::TColunaQuadroV2 c) const { return FListas[c]; }
    controles::TEditC* Busca() const { return edBuscaPedido; }
    controles::TSelecaoC* Tipo() const { return selTipoPedido; }
    controles::TComboC* Plataformas() const { return cbPlataformaPedido; }
    controles::TCardValorC* CardHoje() const { return cardHoje; }
    controles::TCardValorC* CardAndamento() const { return cardAndamento; }
    controles::TAvisoC* Aviso() const { return FAviso; }
    controles::TLinhaDoTempoC* Passos() const { return ltPedEtapas; }
    controles::TPanelTituloC* PainelPedido() const { return ptPedido; }
    QWidget* PainelVazio() const { return pnPedidoVazio; }
    QWidget* PainelDetalhe() const { return pnPedidoDetalhe; }
    QScrollArea* RolagemDoPedido() const { return rlPedCorpo; }
    // A label or button of the page by its name ("lblPedTotal", "btPedAvancar", ...).
    QLabel* Rotulo(const QString& ANome) const;
    controles::TBotaoC* Botao(const QString& ANome) const;
    QString UltimoAviso() const { return FUltimoAviso; }

    // The bell's sound (default: TocarCampainha and the shell's PararSom).
    std::function<void()> TocarSom, PararSom;
    // The tab counter of the screen (default: the "btAbaDelivery" button of the window).
    std::function<void(int)> Contador;
    // The platforms menu; answers the chosen key (default: a popup).
    std::function<QString(const QPoint&)> EscolherPlataformas;
    // The clock of the panel's times (default: the program clock).
    std::function<QDateTime()> Agora;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QSize minimumSizeHint() const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void montarTopo();
    void montarQuadro();
    void montarCard(entrega::TColunaQuadroV2 c);
    void disporCard(entrega::TColunaQuadroV2 c, bool AEstreito);
    int larguraMinimaColuna() const;
    // Whether the list of the column is narrower than the design card.
    bool cardEstreito(entrega::TColunaQuadroV2 c) const;
    void montarPainel();
    void montarAcoes();
    void ajustarLarguras(bool AEstreito);
    int FLarguraMinimaEstreita = 0;
    void prepararCard(controles::TListaCardsC* l, int indice);
    void avisar(const QString& texto, int tom);
    // The board's settings did not load: said once while the failure lasts.
    void avisarQuadroNaoCarregou(const std::exception& e);
    void carregarPlataformas();
    void lerConfigDoQuadro();
    void atualizarResumoDoDia();
    bool recarregarQuadro(const std::function<void()>& ACarregar = {});
    // The day's summary cards; nullptr: "não carregou".
    void mostrarResumo(const entrega::TResumoDeliveryV2* AResumo);
    void carregarColunas();
    QString tipoDoFiltro() const;
    int codPlataformaSelecionada() const;
    void preencherDetalhe(controles::TColunaKanbanC* c);
    void ajustarBotoes();
    entrega::TColunaQuadroV2 indiceDe(const controles::TColunaKanbanC* c) const;

    entrega::TDMDeliveryRestV2& FDM;
    std::unique_ptr<entrega::TcDeliveryRestV2> FServico;
    entrega::TCampainhaV2 FCampainha;
    int FUltimoAvisoCancelamento = -1;
    // the bell's readings off the GUI thread, when installed
    struct TLeituraNovosV2;
    void pedirLeituraNovos(bool ANovos, bool ACancelados);
    void aplicarLeituraNovos(const TLeituraNovosV2& L);
    void aplicarCancelados(const QList<entrega::TCampainhaV2::TCancelado>& ALinhas, const bd::Resultado& AAvisos);
    std::unique_ptr<shell::TLeitorSegundoPlano> FLeitorNovos, FLeitorQuadro;
    struct TQuadroDeliveryLido;
    void lerQuadroEmSegundoPlano();
    void aplicarQuadroLido(TQuadroDeliveryLido& L);
    bool FPedirNovos = false, FPedirCancelados = false;
    int FTemTabelaLida = -1; // -1: not read yet
    entrega::TAtualizacaoQuadroV2 FAtualizacao;
    entrega::TConfigQuadroV2 FConfig;
    entrega::TEtapasLigadasV2 FEtapas;
    bool FPlataformasCarregadas = false;
    entrega::TPedidoQuadroV2 FPedido, FPedidoArraste;
    QString FMotivoBloqueioNovo, FAssinaturaPedido, FUltimoAviso;

    controles::TAvisoC* FAviso;
    controles::TEditC* edBuscaPedido;
    controles::TSelecaoC* selTipoPedido;
    controles::TComboC* cbPlataformaPedido;
    controles::TKanbanC* kbPedidos;
    controles::TColunaKanbanC* FColunas[5];
    controles::TListaCardsC* FListas[5];
    bool FCardEstreito[5] = {};
    controles::TCardValorC *cardHoje = nullptr, *cardAndamento = nullptr;
    controles::TPanelTituloC* ptPedido = nullptr;
    QWidget *pnPedidoVazio, *pnPedidoDetalhe;
    QScrollArea* rlPedCorpo = nullptr; // the order's texts, scrolling in the panel
    controles::TBadgeC *bdgPedPlataforma, *bdgPedTipo;
    controles::TTempoDecorridoC* tmpPedido;
    controles::TLinhaDoTempoC* ltPedEtapas;
    QWidget *FLinhaAjuste, *FLinhaPrePago, *FLinhaReceber;
};

// Registers the page into the V2 screen (the page's module on the connection).
void InstalarQuadroDeliveryV2(bd::Conexao& c);

} // namespace mesalto::entrega_telas
