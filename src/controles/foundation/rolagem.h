#pragma once
// Scrolling of the library: one process-wide dispatcher that sees every input
// event before it is delivered and sends the wheel to the registered control
// under the pointer (not the focused one), lets a finger drag a registered
// scroll box, and offers pop-ups a global key hook; the overlay scroll bar
// and the scroll box that shows it.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <vector>

class QTimer;

namespace mesalto::controles {

class TScrollBoxC;
class TBufferPinturaC;

// Answers true when it scrolled.
using TRolarRodaFunc = std::function<bool(int delta)>;
// Answers true when it consumed the key (a Qt::Key).
using TTeclaGlobalFunc = std::function<bool(int tecla)>;

struct TAlvoRoda {
    QPointer<QWidget> Controle;
    TRolarRodaFunc Rolar;
};

struct TAlvoTecla {
    QPointer<QWidget> Controle;
    TTeclaGlobalFunc Tecla;
};

// The dispatcher: an application-wide event filter.
class TDespachanteRoda : public QObject {
    Q_OBJECT
public:
    explicit TDespachanteRoda(QObject* parent = nullptr);
    ~TDespachanteRoda() override;

    // A control already registered keeps its first entry.
    void Registrar(QWidget* controle, TRolarRodaFunc rolar);
    void Remover(QWidget* controle);
    void RegistrarTecla(QWidget* controle, TTeclaGlobalFunc tecla);
    void RemoverTecla(QWidget* controle);
    void RegistrarArraste(TScrollBoxC* caixa);
    void RemoverArraste(TScrollBoxC* caixa);
    // The first registered drag box that is visible and is w or an ancestor
    // of w; null when w is that box's own overlay bar.
    TScrollBoxC* CaixaDoGesto(QWidget* w) const;
    // The registered wheel targets that may take a wheel at the global point,
    // last registered first.
    std::vector<QWidget*> AlvosNoPonto(const QPoint& global) const;
    bool GestoRolando() const { return FGestoRolando; }
    TScrollBoxC* CaixaGesto() const { return FCaixaGesto; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    bool AoMensagem(QObject* alvo, QEvent* e);
    void limpar();
    void esquecer(QObject* o);
    QPointer<QWidget> FUltimoAlvo;

    std::vector<TAlvoRoda> FAlvos;
    std::vector<QPointer<TScrollBoxC>> FCaixasArraste;
    std::vector<TAlvoTecla> FAlvosTecla;
    QPointer<TScrollBoxC> FCaixaGesto;
    int FGestoYIni = 0;
    int FGestoPosIni = 0;
    bool FGestoRolando = false;
    const QEvent* FUltimo = nullptr; // an event seen again while it propagates
};

// The dispatcher, created on first call.
TDespachanteRoda* Despachante();
void RegistrarRoda(QWidget* controle, TRolarRodaFunc rolar);
void RemoverRoda(QWidget* controle);
void RegistrarTecla(QWidget* controle, TTeclaGlobalFunc tecla);
void RemoverTecla(QWidget* controle);
void RegistrarCaixaArraste(TScrollBoxC* caixa);
void RemoverCaixaArraste(TScrollBoxC* caixa);
// Drag counter held while cards or gallery tiles are dragged.
void BloquearRoda();
void LiberarRoda();   // never below 0
bool RodaBloqueada();
// During a wheel call of the dispatcher, the wheel's point; else the cursor.
QPoint PosicaoDoCursor();

enum TEstiloBarraC { ebNativa, ebQuorvel };

// The overlay bar of one scroll box, created only by its box.
class TBarraRolagemC : public QWidget {
    Q_OBJECT
public:
    explicit TBarraRolagemC(TScrollBoxC* caixa);
    ~TBarraRolagemC() override;

    void Acordar();
    void Reposicionar();
    QRect RetanguloTrilho() const;
    QRect RetanguloPolegarAtual() const;
    bool VisivelAgora() const { return FVisivelAgora; }
    bool Arrastando() const { return FArrastando; }
    bool TimerSumirAtivo() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Sumir();

    double FFatorJanela = 0;
    QPointer<TScrollBoxC> FCaixa;
    bool FHover = false;
    bool FArrastando = false;
    int FOrigemArraste = 0;
    int FPosicaoOrigem = 0;
    QTimer* FTimerSumir;
    bool FVisivelAgora = true;
};

// A scroll box whose native bars give way to the overlay bar, scrolled by
// wheel and by finger drag. Vertical scrolling only.
class TScrollBoxC : public QScrollArea {
    Q_OBJECT
public:
    explicit TScrollBoxC(QWidget* parent = nullptr);
    ~TScrollBoxC() override;

    int LinhasPorGiro() const { return FLinhasPorGiro; }
    void setLinhasPorGiro(int v) { FLinhasPorGiro = v; }
    bool RolarComRoda() const { return FRolarComRoda; }
    void setRolarComRoda(bool v) { FRolarComRoda = v; }
    bool RolarPorArraste() const { return FRolarPorArraste; }
    void setRolarPorArraste(bool v) { FRolarPorArraste = v; }
    TEstiloBarraC EstiloBarra() const { return FEstiloBarra; }
    void setEstiloBarra(TEstiloBarraC v);
    int LarguraBarra() const { return FLarguraBarra; }
    // −1 follows the palette; other values below 4 are refused.
    void setLarguraBarra(int v);
    bool OcultarBarraParada() const { return FOcultarBarraParada; }
    void setOcultarBarraParada(bool v);
    TBarraRolagemC* Barra() const { return FBarra; }

    // Largest vertical position (content height − client height, at least 0).
    int AlcanceTotal() const;
    int Posicao() const;
    void IrPara(int posicao);
    // Moves by passos × the vertical increment; true when it moved.
    bool RolarLinhas(int passos);
    void AtualizarBarra();
    QString DiagnosticoBarra() const;
    // The dispatcher's wheel function.
    bool RolarRoda(int delta);
    // Form rescale: the bar width through EscalarMedida (−1 stays).
    void Escalar(int m, int d);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AjustarBarras();

    double FFatorJanela = 0;
    int FLinhasPorGiro = 3;
    bool FRolarComRoda = true;
    bool FRolarPorArraste = true;
    TEstiloBarraC FEstiloBarra = ebQuorvel;
    TBarraRolagemC* FBarra = nullptr;
    int FLarguraBarra = -1;
    bool FOcultarBarraParada = false;
};

} // namespace mesalto::controles
