#pragma once
// The V2 board's table page: the map of table cards with its filters and
// search, the header of the table on screen, its consumption and totals. A
// reload keeps both scroll positions and reads the consumption again only when
// the table's signature changed (or when forced).

#include "mesa/dm_restaurante_v2.h"
#include "mesa/mesa_na_tela_v2.h"
#include "mesa/quadro_principal_v2.h"
#include "mesa_telas/cards_mesa_v2.h"
#include "mesa_telas/leitor_quadro_v2.h"
#include "plataforma/nucleo/relogio.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace mesalto::controles {
class TEditC;
class TBotaoFocoC;
class TListaCardsC;
class TPanelTituloC;
} // namespace mesalto::controles

namespace mesalto::mesa_telas {

class TMapaMesasV2 : public QWidget {
    Q_OBJECT
public:
    TMapaMesasV2(mesa::TDMRestauranteV2& ADM, QWidget* AParent = nullptr);

    void AbrirMapa();
    void RecarregarMapa(bool AForcarConsumo);
    void MostrarMesaSelecionada(bool ARecarregarConsumo);
    void LimparMesaSelecionada();
    void AtualizarContadoresMapa();
    void AtualizarCabecalhoConsumo();
    void AtualizarPillMapa();
    void ImprimirProducaoPendente();

    // Puts the table on screen and its card in view, clearing the search and
    // the filter when they hide it; 0 only reloads.
    // AMarcarPassos: the reload and the scroll are steps of the performance log.
    void IrParaMesa(int ACodMesa, bool AMarcarPassos = false);
    // The launch controls follow the table on screen (open and not locked).
    void AjustarCampoLancamento();
    bool PodeLancarAgora() const { return FMesaNaTelaAberta && !FMesaNaTelaTravada && !FSemDados; }
    // After a reading of the board failed: the board is not current until a
    // reading succeeds again (the commands on it say so, nothing launches).
    // The last good board stays on screen marked stale, with the time it was
    // read (Desatualizado); with none read yet the map is empty and names the
    // lost connection.
    bool SemDados() const { return FSemDados; }
    // ... and what is shown is the last good board, marked stale.
    bool Desatualizado() const { return FSemDados && FDM.QMesas.Active(); }
    // The mark over a stale board (hidden while the board is current).
    QLabel* RotuloDesatualizado() const { return lblDesatualizado; }
    // The counters and the hall's total as shown ("Todas 20, Ocupadas 1,
    // Conta 0, Livres 19, R$ 7,70 em aberto no salão"); the log gets it when a
    // reading succeeds again after a failure.
    QString TextoDasFiguras();
    // ... because the link to the server is gone.
    bool SemConexao() const { return FSemDados && FSemConexao; }
    // What a command on the board answers meanwhile.
    static QString TextoComandoSemDados();
    // Every reading of the board (the periodic look, the forced reloads after
    // commands, the consumption of a table chosen) goes to a worker with its
    // own connection; this thread applies what it read when it comes, with
    // no statement of its own. A forced reload asked while a reading is out
    // waits for it (one at most) and the older answer is dropped. The
    // program's board turns it on; without it the readings run here.
    void LerQuadroEmSegundoPlano();
    TLeitorQuadroV2* Leitor() const { return FLeitor; }
    // A forced reload waits for the reading out.
    bool RecargaPendente() const { return FForcarPendente; }
    // Runs once the table IrParaMesa asked for is on screen: at once when
    // none is awaited; dropped when that reading fails.
    void QuandoNaTela(std::function<void()> AFazer);
    // After each answer of the worker: whether a periodic look found the board
    // changed (false on a failure and after a forced reload).
    std::function<void(bool AMudou)> AposLeitura;
    // Whether the worker reads the status bar's till with the board (asked
    // as each reading is sent; unset: never), and what it read, before AposLeitura.
    std::function<mesa::TPedidoQuadroV2::TBarra(bool AForcado)> BarraNoPedido;
    std::function<void(const std::optional<mesa::TCaixaDaBarraV2>&)> BarraLida;
    void DefinirLimitesSemPedir(const TLimitesSemPedirV2& ALimites);
    const TLimitesSemPedirV2& LimitesSemPedir() const { return FLimites; }

    int CodMesaNaTela() const { return FCodMesaNaTela; }
    QString NomeMesaNaTela() const { return FNomeMesaNaTela; }
    bool MesaNaTelaAberta() const { return FMesaNaTelaAberta; }
    bool MesaNaTelaTravada() const { return FMesaNaTelaTravada; }
    QString Pill() const { return FPill; }
    // Times the consumption was read (a tick with nothing changed reads none).
    int CargasDoConsumo() const { return FCargasConsumo; }
    // Ticks whose board query found nothing changed (nothing reloaded).
    int TiquesSemMudanca() const { return FTiquesSemMudanca; }
    // The cards' minute texts move on with the clock while the map is shown:
    // only the cards whose text changed are repainted, from the rows already
    // read (no query). Answers how many; the timer calls it when the next
    // text is due.
    int AtualizarTemposDosCards();
    QTimer* RelogioDosCards() const { return FRelogioCards; }

    // Sends the pending production of an order; the caller's notice follows.
    std::function<void(int ACodPedido)> EnviarParaProducao;
    std::function<void(const QString&, mesa::TTomAvisoV2)> Avisar;
    // The ellipsis of an open table's card and of a consumption line (global point).
    std::function<void(const QPoint&)> OpcoesDaMesa, OpcoesDoItem;
    // "+ abrir" clicked on a free table's card (the card's table on screen).
    std::function<void()> AbrirMesaDoCard;
    // After AjustarCampoLancamento: whether launching is possible now.
    std::function<void(bool)> LancamentoMudou;
    // The toolbar pill's text changed.
    std::function<void(const QString&)> PillMudou;
    // The add-ons menu of a line was asked (its entries; the menu only lists them).
    std::function<void(const QStringList&, const QPoint&)> MostrarAdicionais;
    // Tables are opened on the program clock, so their age reads it too.
    std::function<QDateTime()> Agora = [] { return Relogio::agora(); };
    // "permitirlancaritensmesaconta".
    std::function<bool()> PermitirLancarComConta = [] { return false; };

    controles::TListaCardsC* ListaMesas() const { return lstMesas; }
    controles::TListaCardsC* ListaItens() const { return lstItens; }
    QLineEdit* BuscaMesa() const { return edBuscaMesa; }
    controles::TEditC* BuscaProduto() const { return edBusca; }
    controles::TBotaoFocoC* BotaoCardapio() const { return btCardapio; }
    QPushButton* BotaoFiltro(mesa::TFiltroMesasV2 AFiltro) const { return FBotoes[int(AFiltro)]; }
    controles::TPanelTituloC* PainelMesas() const { return ptMesas; }
    controles::TPanelTituloC* PainelConsumo() const { return ptConsumo; }
    QLabel* Rotulo(const QString& ANome) const;

protected:
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;
    void showEvent(QShowEvent* AEvento) override;
    void hideEvent(QHideEvent* AEvento) override;

private:
    void filtrar(mesa::TFiltroMesasV2 AFiltro);
    void localizarMesaNaTela();
    void preencher(const mesa::TTextosMesaNaTela& t, bool AComMesa);
    struct TMovendoOMapa;
    void escolherCorrente();
    void montarCards();
    // The pill of every row as the cards show it now; the cards whose pill
    // differs from what they showed are repainted when ARepintar.
    int lerTemposDosCards(bool ARepintar);
    // The cards' height from the rows shown: a long waiter's name wraps.
    void ajustarAlturaDosCards();
    void agendarTempos();
    void mostrarSemDados(bool ASemDados, bool ASemConexao = false);
    void semMudanca();
    // The consumption of the table shown: kept, read here, already read
    // with the board, or asked of the worker.
    enum class TConsumo { Manter, Ler, Lido, Pedir };
    void mostrarMesa(TConsumo AConsumo);
    mesa::TPedidoQuadroV2 pedido(bool AForcarConsumo);
    // Applies a reading; true when the board or the consumption changed.
    bool aplicar(mesa::TQuadroLidoV2& ALido, bool AForcado);
    void recarregarMudado(mesa::TQuadroLidoV2& ALido);
    // After the forced reload of IrParaMesa: the table in view.
    void irPara(int ACodMesa, bool AMarcarPassos);
    void pedirAoLeitor(bool AForcar);
    void aoLer(TLeitorQuadroV2::TLeitura& ALeitura, bool AForcado);

    mesa::TDMRestauranteV2& FDM;
    controles::TPanelTituloC *ptMesas, *ptConsumo;
    QLineEdit* edBuscaMesa;
    QPushButton* FBotoes[4];
    controles::TListaCardsC *lstMesas, *lstItens;
    controles::TEditC* edBusca;
    controles::TBotaoFocoC* btCardapio;
    TLimitesSemPedirV2 FLimites;
    QLabel* lblDesatualizado = nullptr;
    QDateTime FLidoEm; // when the board on screen was read
    // The launch field had the keyboard when a failure shut it: it gets it
    // back when it opens again, unless the keyboard went elsewhere meanwhile.
    bool FDevolverFoco = false;
    QPointer<QWidget> FFocoAoFechar;
    QLabel *lblSelNumero, *bdgSelEstado, *lblSelAbertura, *lblSelGarcom, *lblSelPessoas, *lblSelTotal,
        *lblSelPorPessoa, *lblTotProdutos, *lblTotItens, *lblTotServicoRotulo, *lblTotServico, *lblTotComissao;
    mesa::TFiltroMesasV2 FFiltro = mesa::TFiltroMesasV2::fmTodas;
    int FCodMesaNaTela = 0;
    QString FNomeMesaNaTela, FAssinaturaDoConsumo, FPill;
    QString FTextoVazioMesas, FSubtextoVazioMesas;
    bool FMesaNaTelaAberta = false, FMesaNaTelaTravada = false, FRecarregando = false, FSemDados = false, FSemConexao = false;
    int FCargasConsumo = 0, FMesaMarcada = 0, FTiquesSemMudanca = 0;
    QByteArray FAssinaturaQuadro;
    mesa::TDadosDaMesa FDadosNaTela;
    bool FTemDadosNaTela = false;
    QHash<qint64, TTempoSemPedirV2> FTemposNosCards;
    QTimer* FRelogioCards = nullptr;
    TLeitorQuadroV2* FLeitor = nullptr;
    bool FLeituraFalhou = false, FForcarPendente = false, FMarcarPassos = false;
    // IrParaMesa waits for its forced reload (-1: none).
    int FIrPara = -1;
    std::function<void()> FQuandoNaTela;
};

} // namespace mesalto::mesa_telas
