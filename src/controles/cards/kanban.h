#pragma once
// Kanban board: side-by-side columns, each a titled panel holding a card list
// and standing for one or more status values. The board lays the columns out
// with equal widths and a minimum width, scrolls them sideways when they do
// not fit (its own overlay bar, background pan, Shift+wheel, the horizontal
// wheel, autoscroll while dragging), keeps one selected column, arbitrates
// card drags between columns with a per-target permission and a refusal
// notice, and reloads while keeping selection, scrolls and counts. It never
// writes data: a move is reported through OnMover and the host reloads.

#include "controles/cards/area_reordenavel.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/painel.h"

#include <QPointer>
#include <QVector>
#include <functional>

class QTimer;

namespace mesalto::controles {

class TAvisoC;
class TKanbanC;

class TColunaKanbanC : public TPanelTituloC {
    Q_OBJECT
public:
    explicit TColunaKanbanC(QWidget* parent = nullptr);

    // The status value this column stands for.
    QString Valor;
    bool MostrarContagem() const { return FMostrarContagem; }
    void setMostrarContagem(bool m);
    int Contagem() const { return FContagem; }

    // The first direct child that is a card list, else the first found deeper.
    TListaCardsC* Lista() const;
    TKanbanC* Kanban() const;
    void AtualizarContagem();
    QString TextoDoTitulo() const override;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FMostrarContagem = false;
    int FContagem = -1;
    bool FPanAtivo = false;
};

class TKanbanC : public TPainelC, public IQuadroDeListasC, public ICoordenadorDeArrasteC {
    Q_OBJECT
public:
    explicit TKanbanC(QWidget* parent = nullptr);
    ~TKanbanC() override;

    int EspacoColunas() const { return FEspacoColunas; }
    void setEspacoColunas(int v);
    int LarguraMinimaColuna() const { return FLarguraMinimaColuna; }
    void setLarguraMinimaColuna(int v);
    TAvisoC* Aviso() const { return FAviso; }
    void setAviso(TAvisoC* a) { FAviso = a; }

    std::function<void(TKanbanC*, TColunaKanbanC*, int indice)> OnCardClick;
    std::function<void(TKanbanC*, TColunaKanbanC*, int indice)> OnCardDuploClique;
    std::function<void(TKanbanC*)> OnSelecaoMudou;
    std::function<void(TKanbanC*, TColunaKanbanC*, bool& pode)> OnLevantarCard;
    std::function<void(TKanbanC*, TColunaKanbanC* de, TColunaKanbanC* para, bool& aceita, QString& motivo)>
        OnPodeMover;
    std::function<void(TKanbanC*, TColunaKanbanC* de, TColunaKanbanC* para, int indiceDestino)> OnMover;

    QVector<TColunaKanbanC*> Colunas() const;
    QVector<TColunaKanbanC*> ColunasAtivas() const;
    int OrdemNoFluxo(const TColunaKanbanC* coluna) const;
    TColunaKanbanC* ColunaDaLista(const TListaCardsC* lista) const;
    TColunaKanbanC* ColunaPorValor(const QString& valor) const;
    TColunaKanbanC* ColunaSeguinte(const TColunaKanbanC* coluna) const;
    TColunaKanbanC* ColunaAnterior(const TColunaKanbanC* coluna) const;
    TColunaKanbanC* ColunaQueMostra(const QString& valor) const;
    QStringList ValoresDaColuna(const TColunaKanbanC* coluna) const;
    TColunaKanbanC* ColunaSelecionada() const { return FColunaSelecionada; }

    bool PodeRolar() const { return FAlcance > 0; }
    int Posicao() const { return FPosicao; }
    int Alcance() const { return FAlcance; }
    QRect AreaColunas() const { return FAreaColunas; }
    QRect FaixaBarra() const { return FFaixaBarra; }
    QRect Trilho() const { return FTrilho; }
    void RolarPara(int x);
    bool RolarPor(int delta);
    bool Arrastando() const { return !FColunaDoArraste.isNull(); }
    void LimparSelecao();
    void AtualizarContagens();
    // Reloads through carga keeping selection, scrolls and counts; false
    // (carga not called) while a card is dragged. What carga throws reaches
    // the caller after the restore.
    bool Recarregar(const std::function<void()>& carga);
    // Lays the columns out again (also after a column is added or removed).
    void LayoutColunas();

    // Autoscroll: the speed for a screen point, the 30 ms tick and whether it runs.
    int VelocidadeDeAutoRolagem(const QPoint& pontoTela) const;
    void AutoRolagemTique();
    bool AutoRolagemAtiva() const;
    // The vertical wheel from the dispatcher.
    bool RodaNoQuadro(int delta);

    // IQuadroDeListasC
    void CardClicado(TListaCardsC* lista, int indice) override;
    void CardDuploClique(TListaCardsC* lista, int indice) override;
    void QuantidadeMudou(TListaCardsC* lista) override;
    bool RolarQuadro(int delta) override;
    // ICoordenadorDeArrasteC
    bool PodeLevantar(TAreaReordenavelC* lista, int indice) override;
    void ArrasteIniciado(TAreaReordenavelC* lista, int indice) override;
    TAreaReordenavelC* ListaEmPonto(const QPoint& pontoTela) override;
    void Soltar(TAreaReordenavelC* origem, int indice, TAreaReordenavelC* destino, int indiceDestino) override;
    void ArrasteTerminado(TAreaReordenavelC* lista) override;
    bool IniciarArrasteDeFundo(TAreaReordenavelC* lista, const QPoint& pontoTela) override;
    void MoverArrasteDeFundo(TAreaReordenavelC* lista, const QPoint& pontoTela) override;
    void TerminarArrasteDeFundo(TAreaReordenavelC* lista) override;

protected:
    void DesenharConteudo(QPainter& p, const QRect& areaConteudo) override;
    void Escalar(int m, int d) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    friend class TColunaKanbanC;
    void DistribuirColunas(const QVector<TColunaKanbanC*>& colunas, int n, const QRect& r);
    void SelecionarColuna(TColunaKanbanC* coluna, int indice);
    void RealcarColuna(TColunaKanbanC* coluna);
    void ColunaVisibilidadeMudou(TColunaKanbanC* coluna, bool visivel);
    void MarcarAlvo(TColunaKanbanC* origem, TColunaKanbanC* coluna);
    void MovimentoAdiado();
    void RecusaAdiada();
    void InvalidarBanda(const QRect& r);
    static bool Conta(const TColunaKanbanC* c) { return !c->isHidden(); }

    int FEspacoColunas = 8;
    int FLarguraMinimaColuna = 220;
    QPointer<TAvisoC> FAviso;
    QPointer<TColunaKanbanC> FColunaSelecionada;
    QPointer<TColunaKanbanC> FColunaDoArraste;
    QPointer<TColunaKanbanC> FPendenteDe;
    QPointer<TColunaKanbanC> FPendentePara;
    int FPendenteIndice = -1;
    int FPendenteDestino = -1;
    QString FPendenteChave;
    bool FMovimentoPendente = false;
    QString FMotivoPendente;
    int FPosicao = 0;
    int FAlcance = 0;
    QRect FAreaColunas;
    QRect FFaixaBarra;
    QRect FTrilho;
    bool FPolegarSob = false;
    bool FArrastandoPolegar = false;
    int FPolegarXIni = 0;
    int FPolegarPosIni = 0;
    QTimer* FRolagemAuto = nullptr;
    QPoint FPontoDoArraste;
    int FFundoXIni = 0;
    int FFundoPosIni = 0;
    bool FFundoPassou = false;
    bool FArrastandoFundo = false;
    bool FDestruindo = false;
    bool FDispondo = false;
};

} // namespace mesalto::controles
