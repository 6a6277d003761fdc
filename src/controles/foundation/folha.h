#pragma once
// A panel that slides in from one edge of its parent over the rest of the
// screen and out again, like a drawer. While it is open the rest of the
// parent is covered by a curtain: a still picture of the parent, dimmed by a
// colour, that closes the sheet when clicked. Opening moves the keyboard
// focus into the sheet; closing gives it back.

#include "controles/foundation/painel.h"

#include <QImage>
#include <QPointer>
#include <functional>

class QTimer;

namespace mesalto::controles {

enum TLadoFolhaC : quint8 { lfEsquerda, lfDireita, lfTopo, lfBaixo };

// Geometry rules of the sheet, for a parent client rectangle and a size T.
QRect RetanguloDocado(const QRect& cliente, TLadoFolhaC lado, int tam);
// The docked rectangle moved off the edge by T.
QRect RetanguloEscondido(const QRect& cliente, TLadoFolhaC lado, int tam);
// Placement at progress p (0 hidden, 1 docked): each coordinate rounded to the
// nearest integer, halves to even; the size is the docked one.
QRect RetanguloNoProgresso(const QRect& cliente, TLadoFolhaC lado, int tam, double p);
// Eased progress at fraction t of the slide: 1 − (1 − t)² opening, (1 − t)² closing.
double ProgressoDaFolha(double t, bool abrindo);

// The curtain: a still picture of a widget, dimmed, that reports clicks.
class TCortinaC : public QWidget {
    Q_OBJECT
public:
    explicit TCortinaC(QWidget* parent = nullptr);

    // Paints the parent off screen into the picture (at least 1 x 1) and lays
    // the colour over it at this strength (0..255). Without a parent only the
    // colour and opacity are stored.
    void Fotografar(QWidget* pai, TColor cor, quint8 opacidade);
    const QImage& Snapshot() const { return FSnapshot; }
    TColor Cor() const { return FCor; }
    quint8 Opacidade() const { return FOpacidade; }
    std::function<void()> AoClicar;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage FSnapshot;
    TColor FCor = clBlack;
    quint8 FOpacidade = 120;
    bool FPressionada = false;
};

class TFolhaC : public TPainelC {
    Q_OBJECT
public:
    explicit TFolhaC(QWidget* parent = nullptr);
    ~TFolhaC() override;

    TLadoFolhaC Lado() const { return FLado; }
    void setLado(TLadoFolhaC v);  // an open sheet is re-placed at once
    bool Aberta() const { return FAberta; }
    void setAberta(bool v);
    int TamanhoAberto() const { return FTamanhoAberto; }
    void setTamanhoAberto(int v);  // ≤ 0 ignored

    int Duracao = 160;  // ms; ≤ 0: no animation
    bool ComScrim = true;
    TColor CorScrim = clDefault;  // clDefault: black
    quint8 OpacidadeScrim = 120;
    bool FecharNoScrim = true;

    std::function<void()> OnAbrir;
    std::function<void()> OnFechar;

    void Abrir();
    void Fechar();
    void Alternar();

    // The millisecond tick the slide reads (a 32-bit counter that may wrap);
    // the stopwatch by default.
    void setTique(std::function<quint32()> tique) { FTique = std::move(tique); }
    // One animation step (the 15 ms timer calls it).
    void PassoDaAnimacao();
    bool Animando() const;
    TCortinaC* Cortina() const { return FCortina; }
    QWidget* FocoAntes() const { return FFocoAntes; }

protected:
    int RaioPadrao() const override { return 0; }
    void Escalar(int m, int d) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void PosicionarFolha(double p);
    void MostrarCortina();
    void EsconderCortina();
    void TomarFoco();
    void DevolverFoco();
    void Iniciar(bool indo);
    void Terminar(bool indo);
    QRect ClientePai() const;

    TLadoFolhaC FLado = lfEsquerda;
    bool FAberta = false;
    int FTamanhoAberto = 280;
    QPointer<TCortinaC> FCortina;
    QTimer* FTimer = nullptr;
    bool FAnimIndo = false;
    quint32 FAnimT0 = 0;
    QPointer<QWidget> FFocoAntes;
    QPointer<QWidget> FPaiObservado;
    std::function<quint32()> FTique;
};

} // namespace mesalto::controles
