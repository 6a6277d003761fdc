#pragma once
// The fixed legend under the heat map of when the store sells: the scale from
// "menos" to "mais" in the map's five shades, and the orange square of an hour
// that sells well below its own average (the signal the page acts on).
// Painted in the form's font, so it follows the window's scale; the orange
// part drops to a second row when the panel is too narrow for one.

#include "controles/foundation/cor.h"

#include <QVector>
#include <QWidget>

namespace mesalto::bi {

class TLegendaHorasBI : public QWidget {
public:
    explicit TLegendaHorasBI(QWidget* pai = nullptr);

    // A text or a coloured square (empty text), where it is painted.
    struct Peca {
        QString Texto;
        controles::TColor Cor = controles::clNone;
        QRect Area;
    };
    // The pieces laid out for a width (the widget's own by default).
    QVector<Peca> Pecas(int largura = -1) const;
    int Linhas(int largura = -1) const;

    static const controles::TColor Escala[5];
    static constexpr controles::TColor CorAbaixo = controles::TColor(23480);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int lado() const;
};

} // namespace mesalto::bi
