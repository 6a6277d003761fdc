#pragma once
// TWizardHeaderC: the coloured band on top of step-by-step screens: an
// upper-case eyebrow over a title, an optional picture from the image cache
// and, at the right, numbered step circles joined by lines (done steps
// ticked, the active one white). Clicks on a step or the picture raise events.

#include "controles/foundation/controle_base.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mesalto::controles {

class TCacheImagensC;

class TWizardHeaderC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TWizardHeaderC(QWidget* parent = nullptr);
    ~TWizardHeaderC() override;

    QString Eyebrow() const { return FEyebrow; }
    void setEyebrow(const QString& v);
    QString Titulo() const { return FTitulo; }
    void setTitulo(const QString& v);
    TCacheImagensC* Imagens() const { return FImagens.data(); }
    void setImagens(TCacheImagensC* v);
    QString ChaveImagem() const { return FChaveImagem; }
    void setChaveImagem(const QString& v);
    int LadoImagem() const { return FLadoImagem; }
    void setLadoImagem(int v);
    const QStringList& Passos() const { return FPassos; }
    void setPassos(const QStringList& v);
    int PassoAtivo() const { return FPassoAtivo; }
    void setPassoAtivo(int v);
    TColor CorConcluido() const { return FCorConcluido; }
    void setCorConcluido(TColor v);
    TColor CorInativo() const { return FCorInativo; }
    void setCorInativo(TColor v);
    TColor CorLinha() const { return FCorLinha; }
    void setCorLinha(TColor v);
    int DiametroPasso() const { return FDiametroPasso; }
    // Below 8 is refused; LarguraPasso grows to keep 8 pixels between circles.
    void setDiametroPasso(int v);
    int LarguraPasso() const { return FLarguraPasso; }
    // Only values ≥ DiametroPasso + 8.
    void setLarguraPasso(int v);
    bool MostrarRotuloPasso() const { return FMostrarRotuloPasso; }
    void setMostrarRotuloPasso(bool v);
    int Recuo() const { return FRecuo; }
    void setRecuo(int v);  // ≥ 0 only
    TColor Cor() const { return FCor; }
    void setCor(TColor v);
    TFonteTemaC& FonteTitulo() { return FFonteTitulo; }
    TFonteTemaC& FonteEyebrow() { return FFonteEyebrow; }
    TFonteTemaC& FontePasso() { return FFontePasso; }
    // After changing a font in place.
    void FontesMudaram() { Mudou(); }

    bool Avancar();
    bool Voltar();
    bool UltimoPasso() const;
    bool PrimeiroPasso() const { return FPassoAtivo <= 0; }
    int LadoMiniatura() const;
    QRect RetanguloImagem() const;
    void PedirImagem();
    // The circle rectangles of the last paint.
    const QVector<QRect>& AreasPasso() const { return FAreasPasso; }

    std::function<void(TWizardHeaderC*, int passo)> OnPassoClick;
    std::function<void(TWizardHeaderC*)> OnClickImagem;

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void Mudou();
    void PintarPassos(QPainter& p, const QRect& s);

    QString FEyebrow;
    QPointer<TCacheImagensC> FImagens;
    QString FChaveImagem;
    int FLadoImagem = 0;
    QString FTitulo;
    QStringList FPassos;
    int FPassoAtivo = 0;
    TColor FCorConcluido = clDefault;
    TColor FCorInativo = clDefault;
    TColor FCorLinha = clDefault;
    int FDiametroPasso = 24;
    int FLarguraPasso = 104;
    bool FMostrarRotuloPasso = true;
    int FRecuo = 20;
    TFonteTemaC FFonteTitulo;
    TFonteTemaC FFonteEyebrow;
    TFonteTemaC FFontePasso;
    TColor FCor;
    QVector<QRect> FAreasPasso;
};

} // namespace mesalto::controles
