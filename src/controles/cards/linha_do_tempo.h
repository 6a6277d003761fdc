#pragma once
// A card element drawing steps as circles joined by lines, with a label under
// (or beside) each: steps before the current one done (filled, with a check),
// the current one filled and haloed, later ones hollow rings. The current
// step is a number, or a record field matched against the step names or a
// parallel list of values.

#include "controles/cards/card_dados.h"

#include <QStringList>
#include <QVector>
#include <functional>

namespace mesalto::controles {

enum TOrientacaoLinhaC { loHorizontal, loVertical };
enum TEstadoPassoC { epConcluido, epAtual, epPendente };

class TLinhaDoTempoC : public TControleDeCardDBC {
    Q_OBJECT
public:
    explicit TLinhaDoTempoC(QWidget* parent = nullptr);

    QString CampoPasso() const { return CampoLigado(); }
    void setCampoPasso(const QString& v) { setCampoLigado(v); }
    const QStringList& Passos() const { return FPassos; }
    void setPassos(const QStringList& v);
    const QStringList& Valores() const { return FValores; }
    void setValores(const QStringList& v);
    int PassoAtual() const { return FPassoAtual; }
    void setPassoAtual(int v);  // below −1 becomes −1
    TOrientacaoLinhaC Orientacao() const { return FOrientacao; }
    void setOrientacao(TOrientacaoLinhaC o);
    bool MostrarRotulos() const { return FMostrarRotulos; }
    void setMostrarRotulos(bool v);
    TColor Cor() const { return FCor; }
    void setCor(TColor c);
    TColor CorPendente() const { return FCorPendente; }
    void setCorPendente(TColor c);
    TColor CorTexto() const { return FCorTexto; }
    void setCorTexto(TColor c);
    TColor CorTextoPendente() const { return FCorTextoPendente; }
    void setCorTextoPendente(TColor c);
    TColor CorMarca() const { return FCorMarca; }
    void setCorMarca(TColor c);

    std::function<void(TLinhaDoTempoC*, int passo)> OnPassoClick;

    // The step centres across r: one equal slot per step.
    static QVector<QPoint> Centros(const QRect& r, int n, TOrientacaoLinhaC orientacao, bool comRotulos,
                                   int diametro);
    // The step a field value names: by values when there are any, else a step
    // number, else a step name (blanks and case ignored); −1 for none.
    static int PassoDoValor(const QString& valor, const QStringList& passos, const QStringList& valores);
    // The diameter and halo of the circles for a cross size b (height or width).
    static void Medidas(int b, bool comRotulos, int& diametro, int& halo);

    int PassoEfetivo() const;
    TEstadoPassoC EstadoDe(int passo) const;
    int PassoEm(int x, int y) const;
    bool ConsomeClique(const QPoint& p) const override;

protected:
    void PintarCard(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    template <class T> void Trocar(T& campo, const T& valor)
    {
        if (campo == valor) return;
        campo = valor;
        update();
    }

    QStringList FPassos;
    QStringList FValores;
    int FPassoAtual = -1;
    TOrientacaoLinhaC FOrientacao = loHorizontal;
    bool FMostrarRotulos = true;
    TColor FCor = clDefault;
    TColor FCorPendente = clDefault;
    TColor FCorTexto = clDefault;
    TColor FCorTextoPendente = clDefault;
    TColor FCorMarca = clDefault;
    int FPassoPressionado = -1;
};

} // namespace mesalto::controles
