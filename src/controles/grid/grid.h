#pragma once
// The data grid of the newer screens: typed columns over one dataset, rows
// read by index (no second model, no cursor moves while painting; the
// dataset's cursor is the current row), rules and row actions, loading,
// empty and error states, a search badge and a detail row, painted by the
// grid itself inside a frame kept in the viewport margins.
//
// Deferred work goes through posted events, at most one of a kind pending;
// timers are QTimers; the badge and the skeleton read ticks from an
// injectable source so tests drive time.

#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/grid/coluna.h"
#include "controles/grid/regras.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

class TMenuAcoesC;

enum TEstiloCabecalhoGridCv2 { ecClaro, ecAcento, ecFlat };
enum TDensidadeGridCv2 { dnConfortavel, dnCompacta };
enum TSelecaoGridCv2 { seNenhuma, seUnica, seMultipla };

// Private posted messages of the grid (the numbers keep the old names).
enum TMensagemGridC {
    mgRodape = 151,        // footer refresh
    mgErroDePintura = 152, // report of a painting error
    mgMarcados = 153,      // recount of the marked rows in view
    mgBarras = 154,        // overflow re-check of the thin bars
    mgFiltros = 155,       // re-application of the column filters
    mgMenuColuna = 156,    // opening of a column's menu
};

class TDBGridCv2 : public QAbstractScrollArea {
public:
    explicit TDBGridCv2(QWidget* pai = nullptr);
    ~TDBGridCv2() override;

    // ---- data and columns
    void SetDataSource(dados::ConjuntoDados* ds);
    dados::ConjuntoDados* DataSource() const { return FLigacao.Conjunto(); }
    // The dataset while open, else null.
    dados::ConjuntoDados* DataSet() const { return FLigacao.DataSet(); }
    int ColumnCount() const { return int(FColunas.size()); }
    TColunaGridCv2* Coluna(int i) const { return FColunas[size_t(i)].get(); }
    // Adds a typed column: field, type, width (> 0) and title (non-empty).
    TColunaGridCv2* Acrescentar(const QString& campo, TTipoColunaGridCv2 tipo, int largura = 0,
                                const QString& titulo = {});
    void RemoverColuna(int i);
    // Called by a column when one of its values changed.
    void ColunaMudou(TColunaGridCv2* c);

    // ---- properties
    bool BordaArredondada() const { return FBordaArredondada; }
    void SetBordaArredondada(bool v);
    int RaioCanto() const { return FRaioCanto; }
    void SetRaioCanto(int v);  // negative ignored
    TEstiloCabecalhoGridCv2 EstiloCabecalho() const { return FEstiloCabecalho; }
    void SetEstiloCabecalho(TEstiloCabecalhoGridCv2 v);
    bool Zebrada() const { return FZebrada; }
    void SetZebrada(bool v);
    TDensidadeGridCv2 Densidade() const { return FDensidade; }
    void SetDensidade(TDensidadeGridCv2 v);
    bool RealcarCorrente() const { return FRealcarCorrente; }
    void SetRealcarCorrente(bool v);
    bool RealcarSobMouse() const { return FRealcarSobMouse; }
    void SetRealcarSobMouse(bool v);
    bool MostrarRodape() const { return FMostrarRodape; }
    void SetMostrarRodape(bool v);
    TSelecaoGridCv2 Selecao() const { return FSelecao; }
    void SetSelecao(TSelecaoGridCv2 v) { FSelecao = v; }
    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void SetImagens(TCacheImagensC* c);
    TColor CorCabecalho() const { return FCorCabecalho; }
    void SetCorCabecalho(TColor c);
    TColor CorTextoCabecalho() const { return FCorTextoCabecalho; }
    void SetCorTextoCabecalho(TColor c);
    TColor CorCorrente() const { return FCorCorrente; }
    void SetCorCorrente(TColor c);
    bool PreencherLargura() const { return FPreencherLargura; }
    void SetPreencherLargura(bool v);
    bool EncolherParaCaber() const { return FEncolherParaCaber; }
    void SetEncolherParaCaber(bool v);
    bool Encolhidas() const { return FEncolhidas; }
    int ColunasFixas() const { return FColunasFixas; }
    void SetColunasFixas(int n);  // negative ignored
    int AlturaLinha() const { return FAlturaLinha; }
    void SetAlturaLinha(int n);  // negative ignored
    bool ModoAmostra() const { return FModoAmostra; }
    void SetModoAmostra(bool v);
    // The column a designer selected, marked under its title.
    TColunaGridCv2* ColunaEmDesign() const { return FColunaEmDesign; }
    void SetColunaEmDesign(TColunaGridCv2* c);
    TColunaGridCv2* ColunaOrdenada() const { return FColunaOrdenada; }
    void SetColunaOrdenada(TColunaGridCv2* c);
    bool OrdemCrescente() const { return FOrdemCrescente; }
    void SetOrdemCrescente(bool v);
    QString Name() const { return objectName(); }

    // ---- overlays and detail row
    bool Carregando() const { return FCarregando; }
    void SetCarregando(bool v);
    double FaseEsqueleto() const { return FFase; }
    QString TextoVazio() const { return FTextoVazio; }
    void SetTextoVazio(const QString& t);
    QString SubtextoVazio() const { return FSubtextoVazio; }
    void SetSubtextoVazio(const QString& t);
    QString TextoAcaoVazio() const { return FTextoAcaoVazio; }
    void SetTextoAcaoVazio(const QString& t);
    QString TextoErro() const { return FTextoErro; }
    void SetTextoErro(const QString& t);
    QString TextoTentarDeNovo() const { return FTextoTentarDeNovo; }
    void SetTextoTentarDeNovo(const QString& t) { FTextoTentarDeNovo = t; }
    QString TextoVazioEfetivo() const;
    QString TextoTentarDeNovoEfetivo() const;
    QRect BotaoVazio() const { return FBotaoVazio; }
    QRect BotaoErro() const { return FBotaoErro; }
    QWidget* PainelDetalhe() const { return FPainelDetalhe.data(); }
    void SetPainelDetalhe(QWidget* w);  // the grid's own ancestors refused
    bool MostrarDetalhe() const { return FMostrarDetalhe; }
    void SetMostrarDetalhe(bool v);
    int AlturaDetalhe() const { return FAlturaDetalhe; }
    void SetAlturaDetalhe(int v);  // negative ignored
    // Visible row (0 = top) that is enlarged; −1 none.
    int LinhaDetalhe() const { return FLinhaDetalhe; }
    QRect RetanguloDetalhe() const;
    // The type-ahead search's text and result (the search itself fills them).
    void DefinirBusca(const QString& texto, bool achou);
    QString BuscaAtual() const { return FBusca; }
    bool BuscaAchou() const { return FBuscaAchou; }
    void MostrarSeloDeBusca();
    bool SeloDeBuscaVisivel() const;
    QRect RetanguloSeloDeBusca() const;

    // ---- events
    std::function<void(TDBGridCv2*, TColunaGridCv2*, TAcaoGridCv2*)> OnAcao;
    std::function<void(TDBGridCv2*, TColunaGridCv2*, TColor& corFundo, TColor& corTexto)> OnPrepararLinha;
    std::function<void(TDBGridCv2*)> OnAcaoVazio;
    std::function<void(TDBGridCv2*)> OnTentarDeNovo;
    std::function<void(TDBGridCv2*, TColunaGridCv2*, bool crescente)> OnOrdenar;

    // ---- geometry
    int AlturaDaFonte() const;
    int AlturaLinhaEfetiva() const;
    int AlturaCabecalho() const;
    int AlturaRodape() const;
    int RaioEfetivo() const;
    TColor CorFundoCabecalho() const;
    TColor CorTextoCabecalhoEfetiva(const TColunaGridCv2* c) const;
    int LarguraDasColunas() const;
    int LarguraDisponivel() const;
    bool MostrandoAmostra() const;
    bool MostrandoVazio() const;
    bool TemSubitensVisiveis() const;
    int PrimeiraColunaVisivel() const;
    // The viewport rectangle below the header.
    QRect AreaDeDados() const;
    // Record index of the first visible row, and how many rows are laid out.
    int Topo() const { return FTopo; }
    int LinhasVisiveis() const { return FLinhasVisiveis; }
    // Record index of the dataset's current row; −1 without one.
    int RegistroCorrente() const;
    // Leading columns (indices) that do not scroll.
    int ColunasFixasEfetivas() const { return FFixasEfetivas; }
    int DeslocamentoHorizontal() const { return FDesloc; }
    void SetDeslocamentoHorizontal(int x);
    // Viewport rectangle of column `col` in visible row `linha` (−1: header); empty off screen.
    QRect RetanguloCelula(int col, int linha) const;
    int SobraDaAltura() const;
    int LarguraMinimaDaColuna(const TColunaGridCv2* c) const;
    // Page moves of the cursor (p pages forward, negative back).
    void RolarPaginas(int paginas);
    void SetTopo(int topo);

    // ---- pipeline and listeners
    void LayoutChanged();
    void AssinarMudancas(void* dono, std::function<void(TDBGridCv2*)> ouvinte);
    void DesassinarMudancas(void* dono);
    void AvisarMudancas();
    // A data change: stale totals and marks, footer, detail row, filters, listeners.
    virtual void DadosMudaram();
    void Postar(TMensagemGridC m);
    bool Pendente(TMensagemGridC m) const;

    // ---- rules and actions
    TMotorRegrasGridC& Motor() { return FMotor; }
    int AvaliacoesDeRegrasDeLinha() const { return FMotor.AvaliacoesDeRegrasDeLinha(); }
    void AplicarRegrasNaCelula(int col, int registro, TEstiloCelulaGridCv2& estilo);
    QList<int> AcoesDaLinha(int col, int registro) const;
    QList<int> BotoesDaLinha(int col, int registro) const;
    QList<QRect> RetangulosDasAcoes(int col, int registro, const QRect& celula) const;
    int AcaoEm(int col, int registro, int x, const QRect& celula) const;
    TAcaoGridCv2* AcaoMais() { return &FAcaoMais; }
    TMenuAcoesC* MenuDasAcoes();
    TColunaGridCv2* ColunaDoMenu() const { return FColunaDoMenu; }
    void AbrirMenuDeMais(int col, int registro, const QRect& celula);
    void AcaoDoMenuEscolhida(const QString& chave);
    void DispararAcao(TColunaGridCv2* c, TAcaoGridCv2* a);
    void MarcarAcaoQuente(int linha, int col, int indice);

    // ---- painting
    int SeriePintura() const { return FSeriePintura; }
    void PintarAmostraEm(QPainter& p, const QRect& r);
    void AssinarCache(TCacheImagensC* c);
    void RegistrarErroDePintura(const QString& classe, const QString& mensagem, QPainter* p, const QRect& celula);
    QString ErroDePintura() const { return FErroDePintura; }
    QString TextoDaDicaDaCelula(int col, int registro, const QRect& celula) const;
    // Where painting errors are reported, once per grid (the program wires its error log).
    static void DefinirRelatorDeErros(std::function<void(TDBGridCv2*, const QString&)> relator);
    // Ticks in ms for the badge and the skeleton (tests pin it).
    static void DefinirFonteDeTicks(std::function<qint64()> fonte);
    static qint64 Ticks();
    // One tick of the loading animation (timer 1).
    void PassoEsqueleto();
    // Bars of skeleton row i: (x1, x2) spans with their column numbers.
    struct TBarraEsqueletoC {
        int X1, X2, Coluna;
    };
    QVector<TBarraEsqueletoC> VaosDoEsqueleto() const;
    QTimer* TimerCarregando() { return &FTimer1; }
    QTimer* TimerBusca() { return &FTimer2; }

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void TratarMensagem(TMensagemGridC m);

private:
    friend class TPintorGridC;
    void AposLayout();
    void AjustarAlturas();
    void DistribuirLargura();
    void AplicarColunasFixas();
    void AtualizarMargens();
    void AtualizarBarras();
    void GarantirCorrenteVisivel();
    void AtualizarLinhaDetalhe();
    void PosicionarPainelDetalhe();
    void EsconderPainelDetalhe();
    void AoMudarAtivo();
    void AoRolar();
    void PintarMoldura(QPainter& p, const QRect& r);
    int LinhaNoPonto(int y) const;
    int ColunaNoPonto(int x) const;
    int TopoDaLinha(int linha) const;
    int AlturaDaLinhaVisivel(int linha) const;
    int XDaColuna(int col) const;  // viewport x before clipping, −1 for hidden

    TLigacaoDadosC FLigacao;
    std::vector<std::unique_ptr<TColunaGridCv2>> FColunas;
    TMotorRegrasGridC FMotor;
    TAcaoGridCv2 FAcaoMais;
    TMenuAcoesC* FMenuAcoes = nullptr;
    TColunaGridCv2* FColunaDoMenu = nullptr;
    int FAcaoQuenteLinha = -1, FAcaoQuenteCol = -1, FAcaoQuenteIndice = -1;
    bool FAcaoPressionada = false;

    bool FBordaArredondada = false;
    int FRaioCanto = 6;
    TEstiloCabecalhoGridCv2 FEstiloCabecalho = ecClaro;
    bool FZebrada = false;
    TDensidadeGridCv2 FDensidade = dnConfortavel;
    bool FRealcarCorrente = true;
    bool FRealcarSobMouse = false;
    int FLinhaQuente = -1;
    bool FMostrarRodape = false;
    TSelecaoGridCv2 FSelecao = seMultipla;
    QPointer<TCacheImagensC> FImagens;
    QList<QPointer<TCacheImagensC>> FCaches;
    TColor FCorCabecalho = clDefault, FCorTextoCabecalho = clDefault, FCorCorrente = clDefault;
    bool FModoAmostra = false;
    bool FPreencherLargura = false, FEncolherParaCaber = false, FEncolhidas = false;
    int FColunasFixas = 0, FFixasEfetivas = 0;
    int FAlturaLinha = 0;
    TColunaGridCv2* FColunaOrdenada = nullptr;
    TColunaGridCv2* FColunaEmDesign = nullptr;
    bool FOrdemCrescente = true;

    bool FCarregando = false;
    double FFase = 0;
    QString FTextoVazio, FSubtextoVazio, FTextoAcaoVazio, FTextoErro, FTextoTentarDeNovo;
    QRect FBotaoVazio, FBotaoErro;
    QPointer<QWidget> FPainelDetalhe;
    bool FMostrarDetalhe = false;
    int FAlturaDetalhe = 80;
    int FLinhaDetalhe = -1;
    QString FBusca;
    bool FBuscaAchou = false;
    qint64 FTickBusca = 0;

    int FTopo = 0;
    int FLinhasVisiveis = 0;
    int FDesloc = 0;
    bool FDentroDoLayout = false;
    bool FDentroDeAlturas = false;
    bool FDestruindo = false;
    double FFatorJanela = 0;

    struct TOuvinteC {
        void* Dono;
        std::function<void(TDBGridCv2*)> Aviso;
    };
    std::vector<TOuvinteC> FOuvintes;
    bool FPendentes[8] = {};

    int FSeriePintura = 0;
    QString FErroDePintura;
    bool FErroDePinturaAvisado = false;
    QPoint FPressao{-1, -1};

    QTimer FTimer1, FTimer2;
};

} // namespace mesalto::controles
