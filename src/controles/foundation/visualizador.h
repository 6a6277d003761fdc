#pragma once
// TVisualizadorC: one full-size image of a series on a dark modal window,
// stepped through with keys or the wheel; a click or Esc closes it. Images
// come through IFonteVisualizadorC; the image is fitted, never enlarged.
//
// The window sizing, the fit and the wrap-around are plain functions below so
// they are tested without a window.

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace mesalto::controles {

class IFonteVisualizadorC {
public:
    virtual ~IFonteVisualizadorC() = default;
    virtual int Quantidade() = 0;
    virtual QString RotuloDe(int indice) = 0;
    // False with a reason in erro (or an empty one) when it cannot.
    virtual bool CarregarImagem(int indice, QImage& destino, QString& erro) = 0;
};

// The window's background ($3F2A1B: red 27, green 42, blue 63).
inline constexpr int CorFundoVisualizador = 0x3F2A1B;

// The window size: percentual (clamped to 30..100) of the work area in each
// direction, rounded to nearest with ties to even.
QSize TamanhoDoVisualizador(const QSize& areaTrabalho, int percentual);
// Where the image is drawn in a client area of that size (design sizes pass
// through Escalar): fitted into the box left by the margins, never enlarged,
// each side at least 1 pixel. Empty for an empty image.
QRect RetanguloDaImagemNoVisualizador(const QSize& cliente, const QSize& imagem);
// (atual + delta) wrapped into 0..n−1; atual for n ≤ 0.
int IndiceNavegado(int atual, int delta, int n);

class TVisualizadorC : public QDialog {
    Q_OBJECT
public:
    TVisualizadorC(IFonteVisualizadorC* fonte, int indice, int percentualTela, QWidget* parent = nullptr);
    ~TVisualizadorC() override;

    int Indice() const { return FIndice; }
    const QString& Erro() const { return FErro; }
    const QImage& Imagem() const { return FImagem; }
    // Steps by delta with wrap-around; loads only when the index changes.
    void Navegar(int delta);
    // Loads an index (Home and End load even when already shown).
    void IrPara(int indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void CarregarAtual();

    IFonteVisualizadorC* FFonte;
    int FIndice;
    QImage FImagem;
    QString FErro;
};

// −1 without showing anything for a null source or an index outside the
// series; otherwise shows the viewer modally and returns the index shown when
// it closed.
int MostrarVisualizador(IFonteVisualizadorC* fonte, int indice, int percentualTela,
                        QWidget* parent = nullptr);

} // namespace mesalto::controles
