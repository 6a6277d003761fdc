#pragma once
// Decorators of top-level windows:
// - TJanelaSuaveC: a rounded pop-up that fades in for 150 ms on each showing
//   (when animations are on) with an elevation shadow in a separate window below it;
// - TMolduraSuaveC: an anti-aliased rim and shadow drawn in a window behind a
//   window whose corners are cut by a region (mask).
// Both follow the window through an event filter (show, hide, move, resize).

#include "controles/foundation/sombra.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace mesalto::controles {

// The window that shows a prepared image behind another window.
class TJanelaCamadaC : public QWidget {
public:
    TJanelaCamadaC();
    QImage Imagem;

protected:
    void paintEvent(QPaintEvent*) override;
};

class TJanelaSuaveC : public QObject {
public:
    TJanelaSuaveC(QWidget* janela, int raio, TElevacaoC elevacao);
    ~TJanelaSuaveC() override;

    // Window flags and attributes the decorated pop-up needs.
    static void AjustarParams(QWidget* janela);
    bool Ligada() const;
    void PosicaoMudou();
    bool PassoDeEntrada(qint64 agora);

    int Raio() const { return FRaio; }
    void setRaio(int r) { FRaio = r; }
    quint8 Alfa() const { return FAlfa; }
    QWidget* JanelaDaSombra() const { return FSombra.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AplicarAlfa();
    void AtualizarSombra();
    void AtualizarRecorte();

    QPointer<QWidget> FJanela;
    int FRaio;
    TElevacaoC FElevacao;
    std::unique_ptr<TJanelaCamadaC> FSombra;
    QSize FTamanhoSombra;
    int FRaioSombra = -1;
    quint8 FAlfa = 255;
    bool FNaTela = false;
    qint64 FInicioEntrada = 0;
};

class TMolduraSuaveC : public QObject {
public:
    TMolduraSuaveC(QWidget* janela, TElevacaoC elevacao);
    ~TMolduraSuaveC() override;

    // The radius of the region the host cuts, so the rim covers its jagged edge.
    static int RaioDaRegiao(int raio) { return raio + 3; }
    void Acompanhar();
    void Esconder();
    // The rim's pixel at (x, y) of its window, 0 outside.
    QRgb PixelDoQuadro(int x, int y) const;

    int Raio() const { return FRaio; }
    void setRaio(int r) { FRaio = r; }
    bool Sombra() const { return FSombra; }
    void setSombra(bool s) { FSombra = s; }
    QWidget* JanelaDaMoldura() const { return FMoldura.get(); }
    bool NaTela() const { return FNaTela; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool DesenharQuadro(const QRect& r, const QSize& tamanho);

    QPointer<QWidget> FJanela;
    int FRaio = 0;
    bool FSombra = true;
    TElevacaoC FElevacao;
    std::unique_ptr<TJanelaCamadaC> FMoldura;
    int FRaioDesenhado = -1;
    bool FSombraDesenhada = false;
    bool FNaTela = false;
};

} // namespace mesalto::controles
