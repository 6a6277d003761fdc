#pragma once
// TAreaRolavelC: the windowed base of every control that paints a vertically
// scrolled content of its own (reorderable and item areas, card lists, kanban
// columns). It keeps its own offset, paints an overlay bar, scrolls by wheel,
// by dragging the content (with inertia) and by the bar, shows an empty and a
// loading state, accepts dropped files, and hands input to descendants through
// protected virtual operations in content coordinates.
//
// Content coordinates: a strip LarguraUtil wide and AlturaConteudo high; the
// content point (x, yc) shows at client point (x, yc − TopoRolagem). The offset
// always stays within 0..AlcanceRolagem.
//
// Also here: TGestoRolagemFilho, which hands a swipe that starts on a child
// control to the nearest enclosing area.

#include "controles/foundation/controle_base.h"

#include <QStringList>
#include <algorithm>
#include <functional>

class QTimer;

namespace mesalto::controles {

class TAreaRolavelC;

// Where the area's drag starts for a gesture begun on a child control.
enum TAncoraGestoC {
    gaNoDown,         // at the press
    gaNoLimiar,       // after a mainly vertical move beyond LimiarArrasteFilho
    gaNoLimiarClique, // first offered to the content after the threshold, then as gaNoLimiar
};

// A wheel turn over an element of a card: true when the element consumed it.
class IRodaNoCardC {
public:
    virtual ~IRodaNoCardC() = default;
    virtual bool RodaNoCard(int indice, const QString& chave, int delta) = 0;
};

// Hands a gesture that begins on a child control to the nearest enclosing
// scrollable area. The owner calls Iniciar on a left press, Mover on every move
// and Terminar on the left release; Terminar answers true when the gesture
// scrolled the area or was taken by its content: the press is then no click.
struct TGestoRolagemFilho {
    void Iniciar(QWidget* dono, QWidget* referencia, TAncoraGestoC ancora, int x, int y);
    void Mover(Qt::MouseButtons botoes, int x, int y);
    bool Terminar();

    TAreaRolavelC* FArea = nullptr;
    QWidget* FRef = nullptr;
    TAncoraGestoC FAncora = gaNoDown;
    bool FAtivo = false;
    bool FIniciado = false;
    bool FRolou = false;
    bool FOfereceu = false;
    int FXIni = 0;
    int FYIni = 0;

private:
    QPoint NaArea(int x, int y) const;
};

// The nearest parent (from the parent up) that is a scrollable area, or nullptr.
TAreaRolavelC* AreaRolavelDe(const QWidget* controle);

class TAreaRolavelC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TAreaRolavelC(QWidget* parent = nullptr);
    ~TAreaRolavelC() override;

    // ---- content and offset
    void AtualizarAlturaConteudo(int altura);
    int AlturaConteudo() const { return FAlturaConteudo; }
    int AlcanceRolagem() const;
    // Within the range even before a pending resize of a hidden area arrives.
    int PosicaoRolagem() const { return std::clamp(FOffsetY, 0, AlcanceRolagem()); }
    int TopoRolagem() const { return PosicaoRolagem(); }
    void setTopoRolagem(int y) { RolarPara(y); }
    bool PodeRolar() const { return AlcanceRolagem() > 0; }
    // Client width less the reserved bar room, never below 0.
    int LarguraUtil() const;
    int AlturaVisivel() const { return std::max(0, height()); }
    // A content rectangle in client coordinates.
    QRect TelaDe(const QRect& conteudo) const { return conteudo.translated(0, -PosicaoRolagem()); }
    void RolarPara(int y) { DefinirOffset(y, false); }
    void RolarParaOInicio() { DefinirOffset(0, true); }
    virtual void RolarParaOFim();
    void GuardarRolagem() { FRolagemGuardada = FOffsetY; }
    // Back to the remembered offset (kept for a second restore); false without one.
    bool RestaurarRolagem();
    int RolagemGuardada() const { return FRolagemGuardada; }
    void FocarConteudo();
    // Paints the bar on another painter whose origin is `origem` in this
    // control's client coordinates.
    void DesenharBarraEm(QPainter& p, const QPoint& origem);
    void PararRolagem();
    int LarguraReservadaBarra() const;
    TColor CorFundoEfetiva() const;
    int RaioEfetivo() const;

    // ---- drag-scroll protocol (also used by TGestoRolagemFilho)
    void IniciarArraste(int y);
    void IniciarArraste(int x, int y);
    bool ContinuarArraste(Qt::MouseButtons botoes, int y);
    bool ContinuarArraste(Qt::MouseButtons botoes, int x, int y);
    // True when the drag passed the threshold or was taken by the content.
    bool TerminarArraste();
    bool OferecerGesto(int xIni, int yIni, int dx, int dy);
    // A drag is armed or the inertia runs.
    bool RolagemAtiva() const;
    // One inertia step (the 16 ms timer calls it).
    void PassoInercia();
    bool InerciaAtiva() const;
    double Velocidade() const { return FVelocidade; }
    // One loading-animation step (the 30 ms timer calls it).
    void TiqueCarregando();
    bool TimerCarregandoAtivo() const;
    double FaseCarregando() const { return FFaseCarregando; }

    // ---- files dropped on the area
    // The names that pass the extension filter go to ArquivosSoltos.
    void ReceberArquivos(const QStringList& nomes);
    // True for an empty filter; else ".ext;" must occur in the filter + ";".
    bool ExtensaoAceita(const QString& nome) const;

    // ---- properties
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor v);
    bool FundoTransparente() const { return FFundoTransparente; }
    void setFundoTransparente(bool v);
    QString TextoVazio() const { return FTextoVazio; }
    void setTextoVazio(const QString& v);
    // Stored only when it differs from TextoVazioPadrao.
    bool TextoVazioArmazenavel() const { return FTextoVazio != TextoVazioPadrao(); }
    QString SubtextoVazio() const { return FSubtextoVazio; }
    void setSubtextoVazio(const QString& v);
    bool MostrarVazio() const { return FMostrarVazio; }
    void setMostrarVazio(bool v);
    bool Carregando() const { return FCarregando; }
    void setCarregando(bool v);
    QString TextoCarregando() const { return FTextoCarregando; }
    void setTextoCarregando(const QString& v);
    int MargemFim() const { return FMargemFim; }
    void setMargemFim(int v) { FMargemFim = v; }
    bool MostrarMoldura() const { return FMostrarMoldura; }
    void setMostrarMoldura(bool v);
    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v); // below −1 ignored
    bool MostrarBarra() const { return FMostrarBarra; }
    void setMostrarBarra(bool v);
    int LarguraBarra() const { return FLarguraBarra; }
    void setLarguraBarra(int v); // only > 3 or −1
    bool ReservarEspacoBarra() const { return FReservarEspacoBarra; }
    void setReservarEspacoBarra(bool v);
    bool RolarPorArraste() const { return FRolarPorArraste; }
    void setRolarPorArraste(bool v) { FRolarPorArraste = v; }
    bool AceitaArquivos() const { return FAceitaArquivos; }
    void setAceitaArquivos(bool v);
    QString ExtensoesAceitas() const { return FExtensoesAceitas; }
    void setExtensoesAceitas(const QString& v) { FExtensoesAceitas = v; }

    std::function<void(TAreaRolavelC*)> OnPertoDoFim;
    std::function<void(TAreaRolavelC*, const QStringList&)> OnArquivosSoltos;
    std::function<void(TAreaRolavelC*, QPainter&, const QRect&)> OnDesenharVazio;
    // Keys the content left unconsumed (key 0 = consumed).
    std::function<void(TAreaRolavelC*, int& tecla, Qt::KeyboardModifiers)> OnTeclaArea;

    // Scroll by the wheel (120 per notch = 100 px at 96 dpi); false when the
    // offset did not change, so an outer scroller takes the wheel.
    virtual bool RolarRoda(int delta);

protected:
    virtual void DesenharVazio(QPainter& p, const QRect& r);
    virtual void DesenharCarregando(QPainter& p, const QRect& r);
    virtual void DesenharIlustracao(QPainter& p, int x, int y, int tamanho);
    virtual bool EstaVazio() const { return FAlturaConteudo <= 0; }
    virtual QString TextoVazioPadrao() const;
    virtual void ArquivosSoltos(const QStringList& arquivos);
    // janela: the visible band in content coordinates; map with TelaDe.
    virtual void DesenharConteudo(QPainter& p, const QRect& janelaConteudo);
    // After the content or state, before the frame and the bar (client coordinates).
    virtual void DesenharSobreposicao(QPainter& p, const QRect& r);
    virtual void CliqueNoConteudo(Qt::MouseButton botao, Qt::KeyboardModifiers mods, int x, int yConteudo);
    // Which target lies under a content point; a click needs the same target at
    // press and release.
    virtual int AlvoEmPonto(int x, int yConteudo);
    virtual void MoverNoConteudo(Qt::MouseButtons botoes, int x, int yConteudo);
    virtual void DuploCliqueNoConteudo();
    virtual void MouseSaiu();
    // Set tecla to 0 when consumed.
    virtual void TeclaNoConteudo(int& tecla, Qt::KeyboardModifiers mods);
    // A gesture from the client point (xIni, yIni) moved by (dx, dy): true when
    // the content takes it over.
    virtual bool AssumirGesto(int xIni, int yIni, int dx, int dy);

    void Escalar(int m, int d) override;
    void Pintar(QPainter& p) override;
    void DesenharBarra(QPainter& p);
    QRect RetanguloTrilho() const;
    QRect RetanguloPolegarAtual() const;
    bool NaBarra(int x) const;
    void DefinirOffset(int y, bool repintar);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;

    bool FBarraArraste = false;

private:
    void VerificarPertoDoFim();
    void AtualizarTimerCarregando();

    int FAlturaConteudo = 0;
    int FOffsetY = 0;
    int FRolagemGuardada = -1;
    TColor FCorFundo = clDefault;
    bool FFundoTransparente = false;
    TColor FCorBorda = clDefault;
    int FRaioCanto = -1;
    bool FMostrarMoldura = false;
    QString FTextoVazio, FSubtextoVazio;
    bool FMostrarVazio = true;
    bool FCarregando = false;
    QString FTextoCarregando;
    double FFaseCarregando = 0;
    QTimer* FTimerCarregando = nullptr;
    int FMargemFim = 0;
    bool FAvisadoFim = false;
    bool FAceitaArquivos = false;
    QString FExtensoesAceitas;
    bool FMostrarBarra = true;
    int FLarguraBarra = -1;
    bool FReservarEspacoBarra = true;
    bool FBarraHover = false;
    int FBarraArrasteY = 0, FBarraArrasteOffset = 0;
    bool FPressionouConteudo = false;
    int FAlvoPressionado = 0;
    bool FRolarPorArraste = true;
    bool FArrastando = false;
    bool FArrastePassou = false;
    int FArrasteY = 0, FArrasteOffset = 0, FArrasteUltimoY = 0;
    double FVelocidade = 0;
    QTimer* FInercia;
    int FArrasteX = 0;
    bool FGestoComX = false;
    bool FGestoVivo = false;
    bool FGestoAssumido = false;
};

// The control's own visibility flag (not hidden explicitly), whatever its parents.
bool VisivelProprio(const QWidget* w);

} // namespace mesalto::controles
