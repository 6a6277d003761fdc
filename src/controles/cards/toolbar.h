#pragma once
// The title bar of the library's screens and dialogs: icon, title and a
// data-bound pill on the left, child controls laid out from the right edge
// (in reverse child order, the window buttons always last at the far right),
// two rows when they do not fit beside the title. It can act as the caption
// of a borderless window: window buttons, drag and double-click maximise.

#include "controles/cards/botao.h"
#include "controles/foundation/icones.h"

#include <QPointer>
#include <functional>

class QWindow;

namespace mesalto::controles {

enum TBotaoJanelaC { bjMinimizar = 1, bjMaximizar = 2, bjFechar = 4 };
using TBotoesJanelaC = int;  // an OR of TBotaoJanelaC

class TToolbarC;

// An empty gap of its own width among a toolbar's children.
class TEspacoToolbarC : public TControleGraficoC {
    Q_OBJECT
public:
    explicit TEspacoToolbarC(QWidget* parent = nullptr);

protected:
    void Pintar(QPainter&) override {}
};

class TToolbarC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TToolbarC(QWidget* parent = nullptr);
    ~TToolbarC() override;

    QString Titulo() const { return FTitulo; }
    void setTitulo(const QString& v);
    TIconeC IconeTitulo() const { return FIconeTitulo; }
    void setIconeTitulo(TIconeC v);
    TColor CorFundoIcone() const { return FCorFundoIcone; }
    void setCorFundoIcone(TColor v);
    QString TextoPill() const { return FTextoPill; }
    void setTextoPill(const QString& v);
    bool MostrarPill() const { return FMostrarPill; }
    void setMostrarPill(bool v);
    bool ArrastaJanela() const { return FArrastaJanela; }
    void setArrastaJanela(bool v) { FArrastaJanela = v; }
    bool DuploCliqueMaximiza() const { return FDuploCliqueMaximiza; }
    void setDuploCliqueMaximiza(bool v) { FDuploCliqueMaximiza = v; }
    // Kept for stored screens; the window manager draws window shadows.
    bool SombraJanela() const { return FSombraJanela; }
    void setSombraJanela(bool v) { FSombraJanela = v; }
    TColor CorFundo() const { return FCorFundo; }
    void setCorFundo(TColor v);
    TColor CorTitulo() const { return FCorTitulo; }
    void setCorTitulo(TColor v);
    TColor CorPill() const { return FCorPill; }
    void setCorPill(TColor v);
    TColor CorTextoPill() const { return FCorTextoPill; }
    void setCorTextoPill(TColor v);
    bool NegritoPill() const { return FNegritoPill; }
    void setNegritoPill(bool v);
    mesalto::dados::ConjuntoDados* DataSource() const { return FLinkPill.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    QString CampoPill() const { return FCampoPill; }
    void setCampoPill(const QString& v);
    QString CampoCorPill() const { return FCampoCorPill; }
    void setCampoCorPill(const QString& v);
    const QFont& FontePill() const { return FFontePill.fonte(); }
    void setFontePill(const QFont& f);
    int AlturaPill() const { return FAlturaPill; }
    void setAlturaPill(int v);
    int RecuoPill() const { return FRecuoPill; }
    void setRecuoPill(int v);
    int VaoPill() const { return FVaoPill; }
    void setVaoPill(int v);
    int LadoIconeTitulo() const { return FLadoIconeTitulo; }
    void setLadoIconeTitulo(int v);
    int RecuoDireito() const { return FRecuoDireito; }
    void setRecuoDireito(int v);
    bool LayoutLivre() const { return FLayoutLivre; }
    void setLayoutLivre(bool v);
    TBotoesJanelaC BotoesJanela() const { return FBotoesJanela; }
    void setBotoesJanela(TBotoesJanelaC v);
    bool AcaoAutomatica() const { return FAcaoAutomatica; }
    void setAcaoAutomatica(bool v) { FAcaoAutomatica = v; }
    int EspacoJanela() const { return FEspacoJanela; }
    void setEspacoJanela(int v);  // negative ignored
    int LarguraBotaoJanela() const { return FLarguraBotaoJanela; }
    void setLarguraBotaoJanela(int v);  // negative ignored
    TEstiloBotaoC EstiloBotaoJanela() const { return FEstiloBotaoJanela; }
    void setEstiloBotaoJanela(TEstiloBotaoC v);
    TColor CorBotaoJanela() const { return FCorBotaoJanela; }
    void setCorBotaoJanela(TColor v);
    int Recuo() const { return FRecuo; }
    void setRecuo(int v);
    int EspacoBotoes() const { return FEspacoBotoes; }
    void setEspacoBotoes(int v);
    int AlturaLinhaTitulo() const { return FAlturaLinhaTitulo; }
    void setAlturaLinhaTitulo(int v);
    const QFont& FonteTitulo() const { return FFonteTitulo.fonte(); }
    void setFonteTitulo(const QFont& f);

    // Fired by a window button before its automatic action.
    std::function<void(TToolbarC*, TBotaoJanelaC)> OnBotaoJanela;
    std::function<void()> OnClick;

    // Lays the children out now (skipped with LayoutLivre or while laying out).
    virtual void PosicionarBotoes();
    // Lays out only when the child list changed since the last layout.
    void GarantirPosicionamento();
    // Changes with any insertion, removal or reordering of children.
    qint64 AssinaturaDosFilhos() const;
    // The height the toolbar needs; it never changes its own height.
    int AlturaNecessaria() const;
    // The button band: below the title row in two rows, else the whole client.
    QRect FaixaDosBotoes() const;
    int LarguraIconeTitulo() const;
    int LarguraDoTitulo() const;
    int LarguraDosBotoes() const;
    bool DuasLinhas() const { return FDuasLinhas; }
    void AvaliarDuasLinhas();
    // Toggles the window between maximised and normal; the maximise button's
    // icon follows (restore while maximised). With no window manager on the
    // display the toolbar fills the screen's work area itself and puts the
    // window back where it was.
    void AlternarMaximizar(QWidget* janela);
    // Maximised by the window manager or by the toolbar itself.
    static bool Maximizada(const QWidget* janela);
    QString TextoPillAtual() const { return TextoDaPill(); }
    TColor CorDaPill() const;
    TColor CorDeFundoAtual() const;

    TBotaoC* BotaoMinimizar() const { return FBtnMinimizar; }
    TBotaoC* BotaoMaximizar() const { return FBtnMaximizar; }
    TBotaoC* BotaoFechar() const { return FBtnFechar; }
    TEspacoToolbarC* EspacoDaJanela() const { return FEspacoJanelaCtrl; }

    // The title follows the name while it still equals the old one.
    void DefinirNome(const QString& nome);

protected:
    virtual QString TextoDaPill() const;
    virtual QString TextoDoTitulo() const { return FTitulo; }
    virtual void DuasLinhasMudou() {}
    // Hands the drag of the window to the system; with no one to take it
    // (an X display without a window manager) the window follows the
    // pointer until the button is released.
    virtual void MoverJanela(QWindow* janela);

    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Relayout();
    void AtualizarCorDoConteiner();
    void MontarBotoesJanela();
    void DimensionarBotoesJanela();
    void BotaoJanelaClick(TBotaoJanelaC qual);
    bool EhControleDaJanela(const QObject* o) const;
    QList<QWidget*> Filhos() const;
    QFont FonteDaPillNoCanvas() const;
    int LadoIcone() const;
    int AlturaPillEfetiva() const;
    int MargensPill() const;
    int VaoEfetivo() const;
    int RecuoDireitoEfetivo() const;

    QString FTitulo;
    TIconeC FIconeTitulo = icNenhum;
    TColor FCorFundoIcone = clNone;
    QString FTextoPill;
    bool FMostrarPill = true;
    bool FArrastaJanela = false;
    bool FDuploCliqueMaximiza = false;
    bool FSombraJanela = false;
    TColor FCorFundo = clDefault;
    TColor FCorTitulo = clDefault;
    TColor FCorPill = clDefault;
    TColor FCorTextoPill = clDefault;
    bool FNegritoPill = false;
    QString FCampoPill;
    QString FCampoCorPill;
    TFonteTemaC FFontePill;
    TFonteTemaC FFonteTitulo;
    int FAlturaPill = 0;
    int FRecuoPill = -1;
    int FVaoPill = -1;
    int FLadoIconeTitulo = 0;
    int FRecuoDireito = -1;
    bool FLayoutLivre = false;
    TBotoesJanelaC FBotoesJanela = 0;
    bool FAcaoAutomatica = true;
    int FEspacoJanela = 0;
    int FLarguraBotaoJanela = 0;
    TEstiloBotaoC FEstiloBotaoJanela = ebSutilSobreAcento;
    TColor FCorBotaoJanela = clDefault;
    int FRecuo = 10;
    int FEspacoBotoes = 4;
    int FAlturaLinhaTitulo = 26;

    bool FDuasLinhas = false;
    bool FPosicionando = false;
    bool FMontandoJanela = false;
    bool FDestruindo = false;
    qint64 FAssinaturaFilhos = 0;
    QPointer<TEspacoToolbarC> FEspacoJanelaCtrl;
    QPointer<TBotaoC> FBtnMinimizar;
    QPointer<TBotaoC> FBtnMaximizar;
    QPointer<TBotaoC> FBtnFechar;
    bool FArrastoPendente = false;
    QPoint FOrigemArrasto;
    bool FMovendoJanela = false;
    QPoint FOrigemGlobal;
    QPoint FPosicaoJanela;
    TLigacaoDadosC FLinkPill;
};

} // namespace mesalto::controles
