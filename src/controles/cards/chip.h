#pragma once
// A compact value picker drawn as a pill: it holds a list of values and shows
// the current one; a click, Space or an arrow key moves to the next value
// (Shift, Left or Up to the previous one), cycling. Each value may have its
// own colour. Inside a scrollable area a press that turns into a drag
// scrolls the area instead of changing the value.

#include "controles/cards/area_rolavel.h"
#include "controles/foundation/controle_base.h"

#include <QStringList>
#include <functional>

namespace mesalto::controles {

enum TEstiloChipC { chSuave, chContorno, chSolido };

// The cycling rules: the next and previous position over n values; an index
// accepted when it is ≥ −1 and below n; the index after the list changed.
struct TCicloChipC {
    static int Proximo(int indice, int n) { return n > 0 ? (indice + 1) % n : indice; }
    static int Anterior(int indice, int n)
    {
        if (n <= 0) return indice;
        return indice < 0 ? n - 1 : (n + indice - 1) % n;
    }
    static bool Aceita(int indice, int n) { return indice >= -1 && indice < n; }
    static int DepoisDaLista(int indice, int n) { return indice < n ? indice : 0; }
};

class TChipC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TChipC(QWidget* parent = nullptr);

    QStringList Valores() const { return FValores; }
    void setValores(const QStringList& v);
    // Colour of each value by position: a palette colour name or a colour text.
    QStringList Cores() const { return FCores; }
    void setCores(const QStringList& v);
    int Indice() const { return FIndice; }
    void setIndice(int v);  // −1 none; out of range ignored
    TEstiloChipC Estilo() const { return FEstilo; }
    void setEstilo(TEstiloChipC v);
    TColor CorAcento() const { return FCorAcento; }
    void setCorAcento(TColor v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);  // −1: half the height; below ignored
    QString Prefixo() const { return FPrefixo; }
    void setPrefixo(const QString& v);
    bool SomenteLeitura() const { return FSomenteLeitura; }
    void setSomenteLeitura(bool v);
    // The current value ('' out of range); writing picks the first equal value
    // without regard to case, nothing when none.
    QString Valor() const;
    void setValor(const QString& v);

    // Called after the operator moved (also to the same position).
    std::function<void()> OnMudou;
    std::function<void()> OnClick;

    virtual void Proximo();
    virtual void Anterior();
    int LarguraIdeal() const;
    TColor CorDoIndice(int i) const;
    QString TextoExibido() const { return FPrefixo + Valor(); }

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QStringList FValores, FCores;
    int FIndice = 0;
    TEstiloChipC FEstilo = chSuave;
    TColor FCorAcento = clDefault;
    int FRaioCanto = -1;
    bool FSomenteLeitura = false;
    Qt::FocusPolicy FFocoAnterior = Qt::StrongFocus;
    QString FPrefixo;
    TGestoRolagemFilho FGesto;
};

} // namespace mesalto::controles
