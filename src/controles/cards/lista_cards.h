#pragma once
// TListaCardsC: the data-bound list and grid of cards. It shows either the
// records of a dataset (DataSource plus field names CampoTexto, CampoChave, ...)
// or, without an active dataset, the items of its own collection Itens. For
// every card it builds a TDadosCardC (DadosDe) that painting, replicas and
// selection read.
//
// Card template: controls placed on Modelo() (a TPainelCardC) are painted once
// per visible record (replicas, with the card context set: card_contexto.h),
// and the real template is shown, live and clickable, over the current card.
//
// Marks live in the item (items mode), in the CampoMarcado field, or in memory
// under "k:<key>" (with CampoChave) or "i:<index>" (without: such marks vanish
// when the record count changes).
//
// OnCorrenteMudou is posted: a burst of dataset notices fires it once.

#include "controles/cards/card_contexto.h"
#include "controles/cards/estado_por_chave.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/lista_icones.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/sombra.h"

#include <QEvent>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {



class TPngImage;
class TListaCardsC;
class TPainelCardC;

enum TLayoutCardsC { lcGrade, lcLista };
enum TModoSelecaoC { msNenhuma, msUnica, msMultipla };
enum TPresetCardsC { prLivre, prLista, prGrade, prResumo };

// Private events a list posts to itself.
inline const QEvent::Type EventoPedirImagens = QEvent::Type(QEvent::User + 45956);
inline const QEvent::Type EventoMostrarModelo = QEvent::Type(QEvent::User + 45957);
inline const QEvent::Type EventoCorrenteMudou = QEvent::Type(QEvent::User + 45958);

// One card as painted and selected.
struct TDadosCardC {
    int Indice = -1;
    QString Texto, Subtexto, Detalhe;
    double Valor = 0;
    TColor Cor = clDefault, CorFundo = clDefault, CorBorda = clDefault;
    bool ComSombra = true;
    TIconeC Icone = icNenhum;
    const TPngImage* Imagem = nullptr; // not owned
    bool Marcado = false;
    bool Habilitado = true;
    QString Chave;
    bool SobMouse = false;
    bool Corrente = false;
};

// Accent, fill and border of a card.
struct TCoresCardC {
    TColor Acento, Fundo, Borda;
};

// Selection mode and limit as a plain value (no display, no data).
struct TPoliticaSelecaoC {
    enum TDecisao { dsNenhuma, dsDesmarcar, dsMarcarExclusivo, dsMarcar };
    TModoSelecaoC Modo = msUnica;
    int Limite = 0; // 0: no limit

    bool PodeMarcarMais(int marcados) const;
    // Only msMultipla with a limit, marking a card that is not marked.
    bool PrecisaDaContagem(bool novo, bool atual) const;
    TDecisao Decidir(bool novo, bool atual, int marcados) const;
    // A click: the single selection is not unmarked by clicking it again.
    TDecisao Alternar(bool atual) const;
};

// The interface of a board hosting several lists (the kanban board); found by
// walking up the parents.
class IQuadroDeListasC {
public:
    virtual ~IQuadroDeListasC() = default;
    virtual void CardClicado(TListaCardsC* lista, int indice) = 0;
    virtual void CardDuploClique(TListaCardsC* lista, int indice) = 0;
    virtual void QuantidadeMudou(TListaCardsC* lista) = 0;
    virtual bool RolarQuadro(int delta) = 0;
};

class TItemCardC {
public:
    explicit TItemCardC(class TItensCardC* colecao) : FColecao(colecao) {}
    QString Chave;         // plain field: no reload
    void* Objeto = nullptr; // the caller's object, not owned

    QString Texto() const { return FTexto; }
    void setTexto(const QString& v);
    QString Subtexto() const { return FSubtexto; }
    void setSubtexto(const QString& v);
    QString Detalhe() const { return FDetalhe; }
    void setDetalhe(const QString& v);
    double Valor() const { return FValor; }
    void setValor(double v);
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor v);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    int IndiceIcone() const { return FIndiceIcone; }
    void setIndiceIcone(int v);
    bool Marcado() const { return FMarcado; }
    void setMarcado(bool v);
    // Without a change notice (marks never reload the list).
    void GravarMarcado(bool v) { FMarcado = v; }
    bool Habilitado() const { return FHabilitado; }
    void setHabilitado(bool v);
    void Assign(const TItemCardC& outro);
    // Texto, or "Card <n>" when empty.
    QString NomeExibido() const;
    int Indice() const;

private:
    void Mudou();
    TItensCardC* FColecao;
    QString FTexto, FSubtexto, FDetalhe;
    double FValor = 0;
    TColor FCor = clDefault, FCorFundo = clDefault;
    TIconeC FIcone = icNenhum;
    int FIndiceIcone = -1;
    bool FMarcado = false;
    bool FHabilitado = true;
};

// The list's own items; a change reloads the list once per update block.
class TItensCardC {
public:
    explicit TItensCardC(TListaCardsC* lista) : FLista(lista) {}
    TItemCardC* Add();
    TItemCardC* Acrescentar(const QString& texto, const QString& detalhe, const QString& chave);
    // One reload for the whole load.
    void Carregar(const std::function<void(TItensCardC&)>& preencher);
    int Count() const { return int(FItens.size()); }
    TItemCardC* operator[](int i) const { return FItens.at(size_t(i)).get(); }
    void Delete(int i);
    void Clear();
    void Assign(const TItensCardC& outro);
    void BeginUpdate() { ++FAtualizando; }
    void EndUpdate();
    int IndiceDe(const TItemCardC* item) const;
    // Called by items after a change.
    void Mudou();

private:
    TListaCardsC* FLista;
    std::vector<std::unique_ptr<TItemCardC>> FItens;
    int FAtualizando = 0;
    bool FPendente = false;
};

// The card template panel (created only by its list).
class TPainelCardC : public QWidget {
    Q_OBJECT
public:
    explicit TPainelCardC(TListaCardsC* lista);
    ~TPainelCardC() override;

    // Records the design size (the first card's size inside a list) and every
    // child's rectangle; later card sizes lay the children out proportionally.
    void FixarDesenho();
    QSize TamanhoDesenho() const { return QSize(FLarguraDesenho, FAlturaDesenho); }
    bool EmReplica() const { return FEmReplica; }
    // Focusable windowed children in tab order.
    QList<QWidget*> FilhosFocaveis() const;
    // Re-lays the children for the current size.
    void Relayout();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool proximo) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class TListaCardsC;
    friend class TPegadorC;
    TListaCardsC* FLista;
    double FFatorJanela = 0;
    bool FRolouNoPressionar = false;
    bool FPressionouNoPainel = false;
    bool FEmReplica = false;
    QHash<QWidget*, QRect> FDesenho;
    QHash<QWidget*, QRect> FUltimo;
    int FLarguraDesenho = 0, FAlturaDesenho = 0;
    bool FAjustando = false;
    QPoint NaLista(const QPointF& p) const;
};

// The drag handle a template may hold: a left press starts the list's reorder.
class TPegadorC : public TControleGraficoC {
    Q_OBJECT
public:
    explicit TPegadorC(QWidget* parent = nullptr);
    TColor CorTraco() const { return FCorTraco; }
    void setCorTraco(TColor v);
    bool MouseSobre() const { return FMouseSobre; }

protected:
    void Pintar(QPainter& p) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TListaCardsC* ListaDona() const;
    TColor FCorTraco = clDefault;
    bool FMouseSobre = false;
};

// The list whose OnPrepararCard is running, else nullptr.
extern TListaCardsC* ListaEmPreparo;

class TListaCardsC : public TListaDeCardsAncestralC {
    Q_OBJECT
public:
    explicit TListaCardsC(QWidget* parent = nullptr);
    ~TListaCardsC() override;

    // ---- data and items
    mesalto::dados::ConjuntoDados* DataSource() const { return FLigacao.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    // The dataset while it is attached and open, else nullptr.
    mesalto::dados::ConjuntoDados* DataSet() const { return FLigacao.DataSet(); }
    QString CampoTexto, CampoSubtexto, CampoDetalhe, CampoValor, CampoCor, CampoCorFundo, CampoChave,
        CampoMarcado, CampoCorBorda, CampoSombra, CampoHabilitado;
    TItensCardC& Itens() { return FItens; }
    TPainelCardC* Modelo() const { return FModelo; }

    int Quantidade() const;
    // The card record; jaPosicionado: the dataset already stands on it.
    TDadosCardC DadosDe(int indice, bool jaPosicionado = false) const;
    QString ChaveDe(int indice) const;
    // Ignoring case; −1 when not found (and with a dataset but no CampoChave).
    int IndiceDeChave(const QString& chave) const;
    // Items mode only: with an active dataset it throws std::logic_error.
    int IndiceDeObjeto(const void* objeto) const;
    void* ObjetoDe(int indice) const;
    int IndiceCorrente() const;
    int IndiceCorrenteEstavel() const;
    void Recarregar();
    void RolarParaOFim() override;
    // The key cache of other cards' keys (rebuilt when stale), read off the
    // rows without moving the cursor.
    void RecarregarChaves();
    bool ChavesValidas() const { return FChavesValidas; }
    // "i:<index>" or "k:<key>".
    QString ChaveDeMemoria(int indice) const;
    bool MarcasPorPosicao() const;
    const TEstadoPorChaveC<bool>& MarcasEmMemoria() const { return FMarcas; }

    // ---- presets and layout
    TPresetCardsC Preset() const { return FPreset; }
    void setPreset(TPresetCardsC v);
    TLayoutCardsC Layout() const { return FLayout; }
    void setLayout(TLayoutCardsC v);
    int LarguraCard() const { return FLarguraCard; }
    void setLarguraCard(int v);
    int AlturaCard() const { return FAlturaCard; }
    void setAlturaCard(int v);
    int Espacamento() const { return FEspacamento; }
    void setEspacamento(int v);
    int EspacoVertical() const { return FEspacoVertical; }
    void setEspacoVertical(int v);
    int Margem() const { return FMargem; }
    void setMargem(int v);
    int ColunasFixas() const { return FColunasFixas; }
    void setColunasFixas(int v);
    int RaioCanto() const { return FRaioCantoCard; }
    void setRaioCanto(int v); // the cards' radius (the frame keeps the area's)
    bool EncaixarCards() const { return FEncaixarCards; }
    void setEncaixarCards(bool v);
    bool IndicadorRolagem() const { return FIndicadorRolagem; }
    void setIndicadorRolagem(bool v);
    int ElevacaoCard() const { return FElevacaoCard; }
    void setElevacaoCard(int v);
    TColor CorBordaCard() const { return FCorBordaCard; }
    void setCorBordaCard(TColor v);
    TColor CorCardRealcado() const { return FCorCardRealcado; }
    void setCorCardRealcado(TColor v);
    TSombraC& SombraCard() { return FSombraCard; }
    TSombraC& SombraRealce() { return FSombraRealce; }
    bool ReordenarPorArraste = false;
    TModoSelecaoC Selecao() const { return FSelecao; }
    void setSelecao(TModoSelecaoC v);
    bool SelecionarPrimeiroAoAbrir = false;
    bool RealcarCorrente() const { return FRealcarCorrente; }
    void setRealcarCorrente(bool v);
    bool HaloNoCorrente() const { return FHaloNoCorrente; }
    void setHaloNoCorrente(bool v);
    bool BarraNaBorda() const { return FBarraNaBorda; }
    void setBarraNaBorda(bool v);
    bool ConteudoDentroDaBorda() const { return FConteudoDentroDaBorda; }
    void setConteudoDentroDaBorda(bool v);
    int LimiteSelecao = 0;
    bool MostrarMarcador() const { return FMostrarMarcador; }
    void setMostrarMarcador(bool v);
    bool MostrarBarraCor() const { return FMostrarBarraCor; }
    void setMostrarBarraCor(bool v);
    bool BordaCard() const { return FBordaCard; }
    void setBordaCard(bool v);
    bool AlturaPeloConteudo() const { return FAlturaPeloConteudo; }
    void setAlturaPeloConteudo(bool v);
    int AlturaMaximaConteudo() const { return FAlturaMaximaConteudo; }
    void setAlturaMaximaConteudo(int v);
    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void setImagens(TCacheImagensC* v);
    QWidget* BuscaAoDigitar() const { return FBuscaAoDigitar.data(); }
    void setBuscaAoDigitar(QWidget* v) { FBuscaAoDigitar = v; }
    bool MostrarImagem() const { return FMostrarImagem; }
    void setMostrarImagem(bool v);
    int LadoImagem() const { return FLadoImagem; }
    void setLadoImagem(int v);
    bool PermitirTrocarImagem() const { return FPermitirTrocarImagem; }
    void setPermitirTrocarImagem(bool v);
    int EspacoAcessorio() const { return FEspacoAcessorio; }
    void setEspacoAcessorio(int v);
    // Lines the default card gives its text (1: one line, cut to fit). With
    // more, the text wraps; when they do not hold it, a font down to 2 px
    // smaller, then one line more if the card's height has room for it.
    int LinhasTexto() const { return FLinhasTexto; }
    void setLinhasTexto(int v);
    TListaIconesC* ListaIcones() const { return FListaIcones.data(); }
    void setListaIcones(TListaIconesC* v);
    TFonteTemaC& FonteTexto() { return FFonteTexto; }
    TFonteTemaC& FonteSubtexto() { return FFonteSubtexto; }
    TFonteTemaC& FonteDetalhe() { return FFonteDetalhe; }
    int IndiceSobMouse() const { return FIndiceSobMouse; }

    // ---- layout and painting helpers (content coordinates unless stated)
    TGradeDeItensC Geometria() const override;
    TCoresCardC CoresDoCard(const TDadosCardC& d) const;
    TColor CorInteriorCardCorrente() const;
    int RaioEfetivoCard() const { return FRaioCantoCard >= 0 ? FRaioCantoCard : Paleta.RaioCampo(); }
    QRect RetanguloImagem(const QRect& rCard) const;
    QRect RetanguloImagem(int indice) const;
    int LadoMiniatura() const;
    QRect RetanguloAcessorio(const QRect& rCard, int largura) const;
    QRect RetanguloAcessorio(int indice, int largura) const;
    bool ImagemSobMouse(int indice) const;
    void AtualizarRealce();
    // Card highlight: marked, or current while RealcarCorrente.
    bool Realcado(const TDadosCardC& d) const;
    // Thumbnail keys waiting for the posted request.
    QStringList ImagensPendentes() const { return FImagensPendentes; }

    // ---- selection, focus and keys
    TPoliticaSelecaoC PoliticaDeSelecao() const { return {FSelecao, LimiteSelecao}; }
    bool EstaMarcado(int indice) const;
    void Marcar(int indice, bool valor);
    void AlternarMarca(int indice);
    void DesmarcarTodos();
    int QuantidadeMarcada() const;
    QList<int> Marcados() const;
    QStringList ChavesMarcadas() const;
    int IndiceSelecionado() const;
    int IndiceFoco() const { return FIndiceFoco; }
    void setIndiceFoco(int v);
    bool FocarPorIndice(int indice);
    bool FocarPorChave(const QString& chave);
    bool FocarPorObjeto(const void* objeto);
    void GarantirVisivel(int indice);
    void MoverRegistroPara(int indice);
    // The posted current-card notice, delivered now when one is on its way:
    // a host about to move the cursor itself hears first what came before,
    // and hears its own moves before it takes input again.
    void EntregarAvisoCorrente();
    QPoint PontoNoCard(int indice, int x, int yConteudo) const;
    bool TemPegador(int indice) const;
    // The first parent implementing IQuadroDeListasC.
    IQuadroDeListasC* QuadroDeListas() const;
    // The card's template control at a list client point, when the live panel
    // stands on that card and the control takes clicks.
    QWidget* ControleClicavelEm(int indice, const QPoint& pontoCliente) const;

    // ---- template and replicas
    void PrepararCard(int indice, const TDadosCardC& dados);
    void EsconderModelo();
    void SoltarFocoDoModelo();
    void RestaurarFocoDoModelo();
    void PosicionarPainel();
    void ReposicionarModelo();
    int IndicePainel() const { return FIndicePainel; }
    // How many times the list reloaded (diagnostics and tests).
    int Recargas() const { return FRecargas; }
    bool ModeloTemControles() const;
    // Content inset of a highlighted card's template (ConteudoDentroDaBorda).
    int RecuoDoConteudo(bool realcado) const;

    // ---- card context (card_contexto.h)
    int ContextoIndice() const override { return IndiceCorrente(); }
    int ContextoIndiceFoco() const override { return FIndiceFoco; }
    QString ContextoChave(int indice) const override { return ChaveDe(indice); }
    TColor ContextoCorInterior() const override { return CorInteriorCardCorrente(); }
    int ContextoRaioDoCard() const override { return RaioEfetivoCard(); }
    int LadoDoPrefetch() const override;
    bool CardRealcado(int indice) const override;

    bool RolarRoda(int delta) override;

    std::function<void(TListaCardsC*, QPainter&, const QRect&, const TDadosCardC&, bool&)> OnDesenharCard,
        OnComplementarCard;
    std::function<void(TListaCardsC*, int)> OnCardClick, OnCorrenteMudou, OnCardDuploClique;
    std::function<void(TListaCardsC*, int, const QRect&, QRect&)> OnRetanguloImagem;
    std::function<void(TListaCardsC*, int, int, int, bool&)> OnCardClickXY;
    // The hover hint of what lies at (x, yConteudo) on card `indice` (content
    // coordinates, as OnCardClickXY): painted elements name theirs here. An
    // empty answer falls back to the template element's tooltip at that point.
    std::function<QString(TListaCardsC*, int, int, int)> OnDicaCard;
    // The hint the list shows at p (its own coordinates); empty: none.
    QString DicaEm(const QPoint& p) const;
    std::function<void(TListaCardsC*)> OnSelecaoMudou;
    std::function<void(TListaCardsC*, int, bool&)> OnPodeMarcar, OnTemPegador;
    std::function<void(TListaCardsC*, int, const TDadosCardC&)> OnPrepararCard;
    std::function<void(TListaCardsC*, int, int)> OnReordenar;

protected:
    // The data link's notice.
    virtual void DadosMudaram();

    void DesenharIlustracao(QPainter& p, int x, int y, int tamanho) override;
    bool EstaVazio() const override { return Quantidade() == 0; }
    QString TextoVazioPadrao() const override;
    void DesenharConteudo(QPainter& p, const QRect& janela) override;
    void DesenharSobreposicao(QPainter& p, const QRect& r) override;
    void CliqueNoConteudo(Qt::MouseButton botao, Qt::KeyboardModifiers mods, int x, int yConteudo) override;
    int AlvoEmPonto(int x, int yConteudo) override { return IndiceEmPonto(x, yConteudo); }
    void MoverNoConteudo(Qt::MouseButtons botoes, int x, int yConteudo) override;
    void DuploCliqueNoConteudo() override;
    void MouseSaiu() override;
    void TeclaNoConteudo(int& tecla, Qt::KeyboardModifiers mods) override;
    bool PodeArrastarItem(int x, int yConteudo, int& indice) override;
    int RaioDoItem() const override { return RaioEfetivoCard(); }
    void ItemMovido(int de, int para) override;
    void SoltouSemArrastar(Qt::MouseButton botao, Qt::KeyboardModifiers mods, int x, int yConteudo) override;
    void Escalar(int m, int d) override;

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TItensCardC;
    friend class TPainelCardC;
    friend class TPegadorC;
    struct TVisitaInterna;

    // painting
    void DesenharCardsComCorrente(QPainter& p, const QRect& janela);
    void AndarEPintar(QPainter& p, int primeiro, int ultimo, int estavel, bool voltar, int terminarEm);
    void DesenharCard(QPainter& p, int indice);
    void DesenharConteudoCard(QPainter& p, const QRect& r, const TDadosCardC& d);
    void PintarBaseCard(QPainter& p, const QRect& r, const TDadosCardC& d);
    void DesenharSombraDoCard(QPainter& p, const QRect& r, const TDadosCardC& d, const TCoresCardC& c);
    void DesenharConteudoPadrao(QPainter& p, const QRect& r, const TDadosCardC& d, const TCoresCardC& c);
    void PintarExtrasCard(QPainter& p, const QRect& r, const TDadosCardC& d);
    void ComplementarCard(QPainter& p, const QRect& r, const TDadosCardC& d);
    void PintarReplica(QPainter& p, const QRect& r, const TDadosCardC& d);
    // PrepararCard whose control changes ask for no repaint (painting only).
    void PrepararSemRepintura(int indice, const TDadosCardC& dados);
    void DesenharPistaTrocarImagem(QPainter& p, const QRect& rImg);
    void PedirImagens();
    void AtualizarHoverImagem(int x, int yConteudo);
    void AjustarAlturaAoConteudo();
    // data
    void LerCampos(TDadosCardC& d) const;
    void LimparMarcasPorPosicao();
    void AvisarCorrenteMudou();
    void AnunciarCorrente();
    void SelecionarPrimeiro();
    void GravarMarca(int indice, bool valor);
    bool MarcaEmMemoria(int indice) const;
    int Relocalizar(int indice, const QString& chave, int quantidade) const;
    QRect ZonaDoPegador(int indice) const;
    TPegadorC* PegadorDoModelo() const;
    void ClicarNoModelo(const QPoint& pontoCliente);
    bool TabEntreCards(bool proximo);
    void AoAvisoIcones(QObject*);

    TItensCardC FItens;
    TLigacaoDadosC FLigacao;
    TPainelCardC* FModelo = nullptr;
    TEstadoPorChaveC<bool> FMarcas;
    QStringList FImagensPendentes;
    TSombraC FSombraCard, FSombraRealce;
    TFonteTemaC FFonteTexto, FFonteSubtexto, FFonteDetalhe;
    mutable std::vector<QString> FChaves;
    mutable bool FChavesValidas = false;

    TPresetCardsC FPreset = prLivre;
    TLayoutCardsC FLayout = lcGrade;
    int FLarguraCard = 180, FAlturaCard = 76, FEspacamento = 10, FEspacoVertical = -1, FMargem = -1;
    int FColunasFixas = 0, FRaioCantoCard = -1;
    bool FEncaixarCards = false, FIndicadorRolagem = false;
    int FElevacaoCard = 0;
    TColor FCorBordaCard = clDefault, FCorCardRealcado = clDefault;
    TModoSelecaoC FSelecao = msUnica;
    bool FRealcarCorrente = false, FHaloNoCorrente = false, FBarraNaBorda = false, FConteudoDentroDaBorda = false;
    bool FMostrarMarcador = true, FMostrarBarraCor = false, FBordaCard = true;
    bool FAlturaPeloConteudo = false;
    int FAlturaMaximaConteudo = 0;
    QPointer<TCacheImagensC> FImagens;
    QPointer<QWidget> FBuscaAoDigitar;
    bool FMostrarImagem = false;
    int FLinhasTexto = 1;
    int FLadoImagem = 0;
    bool FPermitirTrocarImagem = false;
    int FEspacoAcessorio = 0;
    QPointer<TListaIconesC> FListaIcones;

    int FIndiceFoco = -1;
    int FIndicePreparado = -1;
    int FIndiceCorrenteEstavel = -1;
    mutable int FTranca = 0;
    bool FAssinaturaAtiva = false;
    int FAssinaturaRecNo = -1, FAssinaturaQtd = -1;
    bool FAssinaturaValida = false;
    int FIndiceSobMouse = -1;
    int FIndicePainel = -1;
    QPointer<QWidget> FFocoLembrado;
    int FIndiceFocoLembrado = -1;
    int FUltimoIndiceAvisado = -2;
    QString FUltimaChaveAvisada;
    bool FAvisoCorrentePendente = false;
    bool FImagensPostado = false;
    bool FMostrarPostado = false;
    bool FRecargaDaLigacao = false;
    bool FSelecaoInicialFeita = false;
    bool FHoverDoPainel = false;
    bool FSobreImagem = false;
    bool FAjustandoAltura = false;
    bool FDestruindo = false;
    bool FAndando = false; // the list itself walks the dataset to paint
    int FRecargas = 0;
    bool FPosicionando = false;
    bool FPintandoCards = false; // inside DesenharConteudo
    bool FSemReplay = false; // a click a template child already took itself
};

} // namespace mesalto::controles
