#pragma once
// TAreaDeItensC: a reorderable area laid out as a grid (TGradeDeItensC). A
// descendant answers Geometria from its properties; every question asks it
// again, so the layout always reflects the current properties.

#include "controles/cards/area_reordenavel.h"
#include "controles/cards/grade_itens.h"

namespace mesalto::controles {

class TAreaDeItensC : public TAreaReordenavelC {
    Q_OBJECT
public:
    explicit TAreaDeItensC(QWidget* parent = nullptr) : TAreaReordenavelC(parent) {}

    int Colunas() const { return Geometria().Colunas(); }
    // Content coordinates.
    QRect RetanguloDe(int indice) const { return Geometria().RetanguloDe(indice); }
    int IndiceEmPonto(int x, int y) const { return Geometria().IndiceEmPonto(x, y); }

    // The layout for the current properties.
    virtual TGradeDeItensC Geometria() const = 0;

protected:
    int VaoVertical() const { return Geometria().VaoVertical(); }
    int MargemEfetiva() const { return Geometria().MargemEfetiva(); }
    int AlturaTotal() const { return Geometria().AlturaTotal(); }
    void FaixaVisivel(const QRect& r, int& primeiro, int& ultimo) const
    {
        Geometria().FaixaVisivel(r, primeiro, ultimo);
    }

    int QuantidadeDeItens() const override { return Geometria().Quantidade; }
    QRect RetanguloDoItem(int indice) const override { return RetanguloDe(indice); }
    int IndiceDeDestino(int x, int yConteudo) const override
    {
        return Geometria().IndiceDeDestino(x, yConteudo);
    }
    int VaoEntreItens() const override { return VaoVertical(); }
    int ItemEmPonto(int x, int yConteudo) const override { return IndiceEmPonto(x, yConteudo); }
};

} // namespace mesalto::controles
