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

#include "controles/cards/estado_por_chave.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/grid/coluna.h"
#include "controles/grid/filtro_coluna.h"
#include "controles/grid/regras.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

class TMenuAcoesC;
class TMenuColunaGridC;

enum TEstiloCabecalhoGridCv2 { ecClaro, ecAcento, ecFlat };
enum TDensidadeGridCv2 { dnConfortavel, dnCompacta };
enum TSelecaoGridCv2 { seNenhuma, seUnica, seMultipla };

// The totals of one column's summary.
struct TResumoCalculadoGridCv2 {
    double Soma = 0, Minimo = 0, Maximo = 0;
    int Contagem = 0;
    int Numeros = 0;  // rows that gave a number (min, max and average start from the first)
};
// Adds one row to a column's totals: a number, or (temNumero false) a counted non-empty text.
void AcumularResumo(TResumoCalculadoGridCv2& t, bool temNumero, double v);
// The summary's value from its totals (0 for rsNenhum).
double ValorDoResumoCalculado(const TResumoCalculadoGridCv2& t, TResumoGridCv2 r);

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
    void SetSelecao(TSelecaoGridCv2 v);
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

    // ---- footer summaries
    void RecalcularTotais();
    double ValorDoResumo(TColunaGridCv2* c);
    double TotalDe(TColunaGridCv2* c) { return ValorDoResumo(c); }
    QString TextoDoResumo(TColunaGridCv2* c);
    QString TextoDoRodape();
    QString AssinaturaDoRodape();
    void AgendarRodape();
    // Handler of the posted footer refresh: repaints the frame only when the signature changed.
    void CMAtualizarRodape();
    bool TemResumoDeMarcados() const;
    void TotaisDosMarcadosMudaram();
    bool RegistroContaNoResumo(TColunaGridCv2* c, int linha);
    bool CampoMarcadoLigado(TColunaGridCv2* c, int linha) const;
    // Types the columns by their fields' data types (numbers, Booleans, dates).
    void TiparColunasPeloCampo();
    bool TotaisSujos() const { return FTotaisSujos; }
    // How many times the totals were computed and the frame repainted by a footer refresh.
    int Recalculos() const { return FRecalculos; }
    int RepinturasDoRodape() const { return FRepinturasDoRodape; }
    // The summary band in widget coordinates (empty without a footer).
    QRect RetanguloRodape() const;
    std::function<void(TDBGridCv2*, QString& texto)> OnTextoRodape;

    // ---- marks, copy and type-ahead
    // Key of row `linha` (0-based): the text of c's field, else the row number.
    QString ChaveDaLinha(const TColunaGridCv2* c, int linha) const;
    QString ChaveDaLinha(const TColunaGridCv2* c) const { return ChaveDaLinha(c, RegistroCorrente()); }
    bool EstaMarcado(const QString& chave) const { return FMarcados.Ler(chave, false); }
    void Marcar(const QString& chave, bool valor);
    void MarcarTodos(TColunaGridCv2* c = nullptr);
    void DesmarcarTodos();
    QStringList ChavesMarcadas() const { return FMarcados.Chaves(); }
    int QuantidadeMarcada() const { return FMarcados.Quantidade(); }
    enum TEstadoMarcadosGridCv2 { emNenhum, emParcial, emTodos };
    TEstadoMarcadosGridCv2 EstadoDosMarcados();
    // Runs acao once per marked row, with that row current; the cursor comes back after.
    void PercorrerMarcados(const std::function<void()>& acao);
    TColunaGridCv2* ColunaDeMarcacao() const;
    TColunaGridCv2* ColunaDoCampo(const QString& nome) const;
    // Click or space on a marks cell of the current row (shift: a range from the anchor).
    void AlternarMarca(TColunaGridCv2* c, bool shift = false);
    bool MarcarIntervalo(TColunaGridCv2* c, int de, int ate);
    QString TextoDaCelulaParaCopia(TColunaGridCv2* c, int linha);
    QString TextoParaCopiar(bool soMarcadas);
    void CopiarParaClipboard();
    bool CopiarCabecalho() const { return FCopiarCabecalho; }
    void SetCopiarCabecalho(bool v) { FCopiarCabecalho = v; }
    QString CampoBusca() const { return FCampoBusca; }
    void SetCampoBusca(const QString& c) { FCampoBusca = c; }
    QString CampoBuscaEfetivo() const;
    bool Localizar(const QString& texto);
    // One typed character of the type-ahead search; true when consumed.
    bool DigitarBusca(const QString& texto, int tecla);
    int ContagensDeMarcados() const { return FContagensDeMarcados; }
    std::function<void(TDBGridCv2*, const QString& chave, bool marcado)> OnMarcar;

    // ---- scrolling and input
    // Thin bars drawn in the frame (right and bottom) instead of Qt's scroll bars.
    bool BarrasFinas() const { return FBarrasFinas; }
    void SetBarrasFinas(bool v);
    bool MenuDeContexto() const { return FMenuDeContexto; }
    void SetMenuDeContexto(bool v) { FMenuDeContexto = v; }
    bool DuploCliqueAbre() const { return FDuploCliqueAbre; }
    void SetDuploCliqueAbre(bool v) { FDuploCliqueAbre = v; }
    // Text and value cells take an in-place editor (Enter or typing); off by default.
    bool EdicaoNaGrade() const { return FEdicaoNaGrade; }
    void SetEdicaoNaGrade(bool v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    int LinhaQuente() const { return FLinhaQuente; }
    // Gutters, rails and thumbs of the thin bars in widget coordinates; empty when not shown.
    int LarguraDaBarraFina() const;
    bool BarraHorizontalReservada() const;
    QRect CalhaVertical() const;
    QRect CalhaHorizontal() const;
    QRect TrilhoVertical() const;
    QRect TrilhoHorizontal() const;
    QRect PolegarVertical() const;
    QRect PolegarHorizontal() const;
    // Thumb position and range on a rail, in rail pixels; false: no thumb.
    bool PosicaoDoPolegarVertical(const QRect& trilho, int& posicao, int& faixa) const;
    bool PosicaoDoPolegarHorizontal(const QRect& trilho, int& posicao, int& faixa) const;
    // Scrolls so that record `alvo` (0-based) is the top row.
    void IrParaTopo(int alvo);
    void CliqueNaCelula(TColunaGridCv2* c, const QRect& r, int x, bool shift);
    // A click on a header: the marks column toggles the marks, else a sort through OnOrdenar.
    void TitleClick(TColunaGridCv2* c);
    bool ExecutarAcaoPadrao(bool destrutiva);
    void AbrirMenuDeContexto(const QPoint& pontoViewport);
    bool PodeEditarCelula(TColunaGridCv2* c);
    void AvisarCelulaMudou(TColunaGridCv2* c);
    void AlternarMarcadoNoCampo(TColunaGridCv2* c);
    void AvancarChip(TColunaGridCv2* c);
    // Opens the shared drop-down of a lookup cell; the choice goes to EscolherDaLista.
    void AbrirLista(TColunaGridCv2* c, const QRect& celulaViewport);
    void EscolherDaLista(int indice);
    QStringList ItensDaLista() const { return FItensLista; }
    QWidget* Editor() const;
    void AbrirEditor(const QString& texto = {});
    // Writes (gravar) or drops the editor's text and hides it.
    void FecharEditor(bool gravar);
    std::function<void(TDBGridCv2*, TColunaGridCv2*)> OnCelulaMudou;
    std::function<void(TDBGridCv2*)> OnDblClick;
    std::function<void(TDBGridCv2*, TColunaGridCv2*)> OnTitleClick;

    // ---- column sizing, reordering and saved layout
    // The title and the rows in view, capped at larguraMaxima (≤ 0: 400).
    int LarguraIdeal(TColunaGridCv2* c, int larguraMaxima);
    void AjustarLarguras(int larguraMaxima);
    // The width that shows the column whole: its title as the header paints
    // it, every row's text (the first 500) in the font and bold it is painted
    // in, with its support line (unless it wraps), or its chip, and its footer summary; not
    // capped, so the widths stay put while scrolling.
    int LarguraDoConteudo(TColunaGridCv2* c);
    // The width that shows the column's title whole in the header: its
    // margins, and the filter arrow and the sort mark when they show.
    int LarguraDoCabecalho(const TColunaGridCv2* c) const;
    // The first columns get these widths in one layout (a screen putting its
    // design widths back); nothing when no visible column changes.
    void DefinirLarguras(const QVector<int>& larguras);
    QString ChaveDeLayout(const TColunaGridCv2* c) const;
    QString ChaveDeLayoutUnica(int indice) const;
    TColunaGridCv2* ColunaDaChaveDeLayout(const QString& nome) const;
    // "v1;densidade=...;key=width,visible;..." of every column in order.
    QString LayoutAtual() const;
    // Texts of another version and bad items are ignored; never throws.
    void AplicarLayout(const QString& layout);
    void AvisarLayoutMudou() { DispararLayoutMudou(); }
    // Moves column `de` to index `para`.
    void MoverColuna(int de, int para);
    bool ReordenarColunas() const { return FReordenarColunas; }
    void SetReordenarColunas(bool v) { FReordenarColunas = v; }
    // A user's resize of column i to `nova` pixels, keeping the others.
    void RedimensionarColuna(int i, int nova);
    bool ArrastandoTitulo() const { return FArrastandoTitulo; }
    int AlvoDoArraste() const { return FAlvoDoArraste; }
    int AlvoNaPosicao(int x) const;
    int XDoAlvo(int alvo) const;
    QRect RetanguloFantasma() const;
    QTimer* TimerArraste() { return &FTimer3; }
    void RolarDuranteArraste();
    std::function<void(TDBGridCv2*)> OnLayoutMudou;
    std::function<void(TDBGridCv2*, int de, int para)> OnColumnMoved;

    // ---- column filtering: each filtered column is its own predicate on the
    // dataset's filter stack, so a screen's own filter stays untouched
    bool FiltroPorColuna() const { return FFiltroPorColuna; }
    void SetFiltroPorColuna(bool v);
    bool ColunaComSeta(const TColunaGridCv2* c) const;
    // The arrow in the column's title cell (viewport coordinates); empty when none shows.
    QRect RetanguloDaSeta(const TColunaGridCv2* c) const;
    int SetaEm(const QPoint& pv) const;  // column index, −1 none
    int SetaQuente() const { return FSetaQuente; }
    // The filter key of a column: its field name in lower case; empty without a field.
    static QString ChaveDoFiltro(const TColunaGridCv2* c);
    const TFiltroColunaC* FiltroDaColuna(const TColunaGridCv2* c) const;
    bool ColunaFiltrada(const TColunaGridCv2* c) const { return FiltroDaColuna(c) != nullptr; }
    bool TemFiltrosDeColuna() const { return !FFiltros.isEmpty(); }
    // Stores a copy (an inactive or null filter removes the column's) and refilters.
    void FiltrarColuna(TColunaGridCv2* c, const TFiltroColunaC* filtro);
    void LimparFiltroDaColuna(TColunaGridCv2* c);
    void LimparFiltroDoCampo(const QString& campo);
    void LimparFiltros();
    QList<TColunaGridCv2*> ColunasComFiltro() const;
    void SuspenderFiltrosDeColuna();
    void RetomarFiltrosDeColuna();
    bool FiltrosDeColunaValendo() const;
    QString DescricaoDoFiltro(TColunaGridCv2* c);
    QString DescricaoDosFiltros();
    // Distinct values with their counts over the rows every other filter keeps, sorted, blanks last.
    QList<TValorFiltroC> ColetarValores(TColunaGridCv2* c, bool comTexto = true);
    static TTipoFiltroC TipoFiltroDaColuna(const TColunaGridCv2* c);
    static TTipoFiltroC TipoFiltroPeloCampo(const TColunaGridCv2* c, const dados::Campo* f);
    static int CasasDoFiltro(const TColunaGridCv2* c);
    static QString FormatarNumeroDoFiltro(const TColunaGridCv2* c, double valor);
    // The filter value of one raw field value.
    static TValorFiltroC ValorDoCampo(TColunaGridCv2* c, const dados::Campo* f, const QVariant& bruto, bool comTexto);
    static QString TextoDaChaveDoFiltro(TColunaGridCv2* c, const QString& chave);
    // "registro"/"registros", or the count summary's label and its singular.
    void NomesDoRegistro(QString& singular, QString& plural) const;
    // How many times the filter limits were recomputed.
    int RecalculosDeLimites() const { return FRecalculosDeLimites; }
    std::function<void(TDBGridCv2*)> OnFiltrar;
    // The column menu hook: called when an arrow is released (the menu class binds it).
    std::function<void(TDBGridCv2*, TColunaGridCv2*)> OnAbrirMenuDaColuna;
    void AbrirMenuDaColuna(TColunaGridCv2* c);
    // The column menu, created on first use (owned by the grid's window).
    TMenuColunaGridC* MenuDaColuna() const;
    // The column menu closed by losing the focus (a click elsewhere): within 400 ms
    // a press on that column's arrow only closed it and does not reopen it.
    void RegistrarMenuFechado(const QString& chave);
    bool MenuFechouAgora(const TColunaGridCv2* c) const;

    // ---- events
    std::function<void(TDBGridCv2*, TColunaGridCv2*, TAcaoGridCv2*)> OnAcao;
    std::function<void(TDBGridCv2*, TColunaGridCv2*, TColor& corFundo, TColor& corTexto)> OnPrepararLinha;
    std::function<void(TDBGridCv2*)> OnAcaoVazio;
    std::function<void(TDBGridCv2*)> OnTentarDeNovo;
    std::function<void(TDBGridCv2*, TColunaGridCv2*, bool crescente)> OnOrdenar;

    // ---- geometry
    int AlturaDaFonte() const;
    int AlturaLinhaEfetiva() const;
    // A support line set to wrap (its Linhas above 1) takes this much more
    // of every row: its lines past the first in the small font.
    int AlturaExtraDosSubitens() const;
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
    void showEvent(QShowEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void TratarMensagem(TMensagemGridC m);

private:
    friend class TPintorGridC;
    void AposLayout();
    // The sorted column, or the one the dataset's order names before a layout has seen it.
    TColunaGridCv2* ColunaDaOrdem() const;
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
    void PintarRodape(QPainter& p);
    void RepintarMoldura() { update(); }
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

    QHash<const TColunaGridCv2*, TResumoCalculadoGridCv2> FTotais;
    bool FTotaisSujos = true;
    QString FAssinaturaRodape;
    bool FRecalculando = false;
    int FNaPinturaMoldura = 0;
    int FRecalculos = 0;
    int FRepinturasDoRodape = 0;

    TEstadoPorChaveC<bool> FMarcados;
    int FMarcadosNaVista = 0, FTotalNaVista = 0;
    bool FMarcadosNaVistaSujo = true;
    int FContagensDeMarcados = 0;
    int FAncoraMarcado = 0;
    QString FAncoraChave;
    bool FCopiarCabecalho = true;
    QString FCampoBusca;
    bool FIgnorarProximoChar = false;
    int FPintando = 0;
    void SujarContagemDeMarcados() { FMarcadosNaVistaSujo = true; }
    void ContarMarcadosNaVista();

    bool FBarrasFinas = false, FMenuDeContexto = false, FDuploCliqueAbre = false, FEdicaoNaGrade = false;
    bool FReadOnly = false;
    bool FReservaHorizontal = false;  // the bottom gutter the margins hold now
    quint8 FEstadoPolegarV = 0, FEstadoPolegarH = 0;
    bool FArrasteV = false, FArrasteH = false;
    int FArrasteInicio = 0, FArrasteOrigem = 0, FArrastePosicao = 0, FUltimoAlvoV = -1;
    int FCelulaPressionadaCol = -1, FCelulaPressionadaReg = -1, FAcaoDoPressionar = -1;
    int FTituloDoPressionar = -1;
    bool FIgnorarTitleClick = false;
    QStringList FItensLista, FChavesLista;
    TColunaGridCv2* FColunaDaLista = nullptr;
    dados::Marcador FMarcaDaLista = 0;
    QLineEdit* FEditor = nullptr;
    TColunaGridCv2* FColunaDoEditor = nullptr;
    bool TratarMouseNaCalha(QEvent* e);
    void AtualizarHoverDosPolegares(const QPoint& pt);
    void PintarBarrasFinas(QPainter& p);
    void RolarHorizontalPara(int px);
    bool TratarTeclaDeArraste(QKeyEvent* e);

    bool FReordenarColunas = true;
    int FAplicandoLayout = 0;
    int FTituloPressionado = -1, FRedimensionando = -1, FLarguraNaPressao = 0;
    QPoint FPontoPressao, FPontoArraste;
    int FPegaX = 0;
    bool FArrastandoTitulo = false;
    int FAlvoDoArraste = -1;
    QTimer FTimer3;
    void DispararLayoutMudou();
    void IniciarPressaoDoTitulo(QMouseEvent* e);
    bool MoverPressaoDoTitulo(QMouseEvent* e);
    bool TerminarPressaoDoTitulo(QMouseEvent* e);
    void TerminarArrasteDoTitulo(bool confirmar);
    void InvalidarArraste();
    void PintarArraste(QPainter& p);
    void PintarCabecalhoEm(QPainter& p, int col, const QRect& r);

    bool FFiltroPorColuna = false;
    QHash<QString, std::shared_ptr<const TFiltroColunaC>> FFiltros;
    QPointer<dados::ConjuntoDados> FDataSetFiltrado;
    QStringList FDonosInstalados;
    // what each installed owner tests, so only changed owners are replaced
    QHash<QString, std::shared_ptr<const TFiltroColunaC>> FInstalados;
    int FGeracaoColunas = 0;
    int FSuspensos = 0;
    bool FLimitesSujos = false;
    bool FAplicandoFiltros = false;
    int FRecalculosDeLimites = 0;
    int FSetaQuente = -1, FSetaPressionada = -1, FColunaMenuPostada = -1;
    QString FChaveFechada;
    qint64 FFechouEm = 0;
    QPointer<QWidget> FJanelaMenuColuna;
    TMenuColunaGridC* FMenuColuna = nullptr;
  public:
    QString FCampoDoMenuAberto;
  private:
    QString DonoDoFiltro(const QString& chave) const;
    void GuardarFiltro(TColunaGridCv2* c, const QString& chave, const TFiltroColunaC* filtro);
    void AplicarFiltrosNoDataSet();
    void DesinstalarFiltros();
    void FiltrosMudaram();
    void RecalcularLimites();
    void PedirReafirmacao();
    void ReafirmarFiltros();
    void PintarSeta(QPainter& p, TColunaGridCv2* c, const QRect& r, TColor corBase);
    void MarcarSetaQuente(int col);
};

// The stored width that shows column i `nova` pixels wide once fill-width
// spreads the room again: antes are the visible columns' widths before the
// resize, antiga column i's width then, disponivel the room, barra whether a
// horizontal bar may take the overflow. At least 1.
int LarguraAposRedimensionar(const QVector<int>& antes, const QVector<bool>& elasticas, int i, int nova, int antiga,
                             int disponivel, bool barra);

} // namespace mesalto::controles
