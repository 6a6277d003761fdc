#pragma once
// The thin bar at the bottom of a screen: a row of keyed segments, each with an
// optional status dot (with a halo), an icon, a text, a bold value and a pill,
// flowing from the left edge or from the right edge. Screens find segments by
// key and change them at run time; a click raises OnClicarItem with the key.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/icones.h"

#include <functional>
#include <memory>
#include <vector>

namespace mesalto::controles {

class TBarraStatusC;

class TItemStatusC {
public:
    QString Texto() const { return FTexto; }
    void setTexto(const QString& v);
    TIconeC Icone() const { return FIcone; }
    void setIcone(TIconeC v);
    QString Chave;  // plain field: no repaint
    bool AlinhaDireita() const { return FAlinhaDireita; }
    void setAlinhaDireita(bool v);
    TColor Cor() const { return FCor; }
    void setCor(TColor v);  // clDefault: the bar's text colour
    TColor CorPonto() const { return FCorPonto; }
    void setCorPonto(TColor v);  // clNone: no dot
    bool HaloPonto() const { return FHaloPonto; }
    void setHaloPonto(bool v);
    QString Valor() const { return FValor; }
    void setValor(const QString& v);
    QString Chip() const { return FChip; }
    void setChip(const QString& v);
    TColor CorChip() const { return FCorChip; }
    void setCorChip(TColor v);  // clDefault: palette Acento
    bool Visivel() const { return FVisivel; }
    void setVisivel(bool v);

private:
    friend class TBarraStatusC;
    explicit TItemStatusC(TBarraStatusC* barra) : FBarra(barra) {}
    void Mudou();
    TBarraStatusC* FBarra;
    QString FTexto;
    TIconeC FIcone = icNenhum;
    bool FAlinhaDireita = false;
    TColor FCor = clDefault;
    TColor FCorPonto = clNone;
    bool FHaloPonto = false;
    QString FValor, FChip;
    TColor FCorChip = clDefault;
    bool FVisivel = true;
};

// Segment rectangles for the widths given (−1 for a hidden segment): left ones
// flow right from 12, right ones flow left from width − 12, gap 18 (design
// sizes through Escalar). Hidden segments get an empty rectangle.
QVector<QRect> DisporSegmentos(const QVector<int>& larguras, const QVector<bool>& direita,
                               int largura, int altura);

class TBarraStatusC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TBarraStatusC(QWidget* parent = nullptr);
    ~TBarraStatusC() override;

    TItemStatusC* Acrescentar(const QString& texto, TIconeC icone, const QString& chave,
                              bool aDireita);
    int Quantidade() const { return int(FSegmentos.size()); }
    TItemStatusC* Item(int i) const;
    void Excluir(int i);
    void Limpar();
    // Case-insensitive; nullptr when no segment has the key.
    TItemStatusC* ItemDaChave(const QString& chave) const;

    // 0 background, 1 text, 2 separator (and hover), 3 top line; clDefault: palette.
    TColor Cor(int indice) const;
    void setCor(int indice, TColor c);
    QFont FonteChip() const { return FFonteChip; }
    void setFonteChip(const QFont& f);  // from then on the pills use it (bold)
    int AlturaChip() const { return FAlturaChip; }
    void setAlturaChip(int v);  // 0: fits the row; negative ignored
    int RecuoChip() const { return FRecuoChip; }
    void setRecuoChip(int v);   // −1: 9; below −1 ignored

    int LarguraDoSegmento(int i) const;
    QRect RetanguloDoItem(int i) const;
    int ItemEm(const QPoint& p) const;
    int Sob() const { return FSob; }
    // The font the pills are measured and painted with (made bold by the pill routines).
    QFont FonteDasPilulas() const;

    std::function<void(const QString& chave, int indice)> OnClicarItem;

protected:
    void Pintar(QPainter& p) override;
    void Escalar(int m, int d) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    friend class TItemStatusC;
    QVector<QRect> Disposicao() const;

    std::vector<std::unique_ptr<TItemStatusC>> FSegmentos;
    TColor FCores[4] = {clDefault, clDefault, clDefault, clDefault};
    QFont FFonteChip;
    bool FFonteChipTocada = false;
    int FAlturaChip = 0;
    int FRecuoChip = -1;
    int FSob = -1;
    int FPressionadoItem = -1;
    bool FDestruindo = false;
};

} // namespace mesalto::controles
