#pragma once
// On/off switch: a rounded track with a round knob at its left (off) or right
// (on) end and an optional text beside it; a click, Space or Enter toggles it.
// Setting Ligado from code repaints without calling OnMudou; only the
// operator's toggling (MudarLigado) calls it. Disabled or read-only switches
// ignore the operator; read-only ones keep their normal colours.

#include "controles/foundation/controle_base.h"

#include <QRect>
#include <functional>

namespace mesalto::controles {

enum TLadoInterruptorC { liEsquerda, liDireita };

// The switch's geometry, apart from any widget so it can be checked alone.
struct TGeometriaInterruptorC {
    QRect Trilho, Botao, Texto;

    // w × h: the client area; alturaTrilho ≤ 0: automatic (min(h, alturaAuto)).
    static TGeometriaInterruptorC Calcular(int w, int h, int alturaTrilho, int alturaAuto,
                                           TLadoInterruptorC lado, int vao, bool ligado);
};

class TInterruptorC : public TControleJanelaC {
    Q_OBJECT
    Q_PROPERTY(bool Ligado READ Ligado WRITE SetLigado)
    Q_PROPERTY(QString Texto READ Texto WRITE SetTexto)
    Q_PROPERTY(int AlturaTrilho READ AlturaTrilho WRITE SetAlturaTrilho)
    Q_PROPERTY(int VaoTexto READ VaoTexto WRITE SetVaoTexto)
    Q_PROPERTY(bool SomenteLeitura READ SomenteLeitura WRITE SetSomenteLeitura)
    Q_PROPERTY(bool MostrarFoco READ MostrarFoco WRITE SetMostrarFoco)

public:
    explicit TInterruptorC(QWidget* parent = nullptr);

    bool Ligado() const { return FLigado; }
    void SetLigado(bool v);
    QString Texto() const { return FTexto; }
    void SetTexto(const QString& v);
    TLadoInterruptorC LadoTrilho() const { return FLado; }
    void SetLadoTrilho(TLadoInterruptorC v);
    int AlturaTrilho() const { return FAlturaTrilho; }
    void SetAlturaTrilho(int v);
    int VaoTexto() const { return FVaoTexto; }
    void SetVaoTexto(int v);
    TColor Cor() const { return FCor; }
    void SetCor(TColor v);
    TColor CorDesligado() const { return FCorDesligado; }
    void SetCorDesligado(TColor v);
    TColor CorBotao() const { return FCorBotao; }
    void SetCorBotao(TColor v);
    TColor CorTexto() const { return FCorTexto; }
    void SetCorTexto(TColor v);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void SetSomenteLeitura(bool v);
    bool MostrarFoco() const { return FMostrarFoco; }
    void SetMostrarFoco(bool v);

    std::function<void(QObject* Sender)> OnMudou;

    void Alternar();
    virtual bool PodeAlternar() const;
    virtual void MudarLigado(bool v);
    QRect AreaTrilho() const { return Geometria().Trilho; }
    QRect AreaBotao() const { return Geometria().Botao; }
    QRect AreaTexto() const { return Geometria().Texto; }
    int LarguraIdeal() const;

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TGeometriaInterruptorC Geometria() const;
    template <class T> void Trocar(T& campo, const T& v);

    bool FLigado = false;
    QString FTexto;
    TLadoInterruptorC FLado = liEsquerda;
    int FAlturaTrilho = 0;
    int FVaoTexto = 8;
    TColor FCor = clDefault, FCorDesligado = clDefault, FCorBotao = clDefault,
           FCorTexto = clDefault;
    bool FSomenteLeitura = false;
    bool FMostrarFoco = true;
};

} // namespace mesalto::controles
