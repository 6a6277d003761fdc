#pragma once
// The container panel of the library: a rounded card with a border (solid or
// dashed), an optional elevation shadow, a band along the left edge and a top
// band (solid or gradient). Its contents margins keep children clear of the
// corners, the shadow and the bands, so a layout set on it insets them.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/sombra.h"

#include <functional>

namespace mesalto::controles {

class TPainelC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TPainelC(QWidget* parent = nullptr);

    TColor CorBorda() const { return FCorBorda; }
    void setCorBorda(TColor c);
    int LarguraBorda() const { return FLarguraBorda; }
    void setLarguraBorda(int v);  // negative refused
    bool BordaTracejada() const { return FBordaTracejada; }
    void setBordaTracejada(bool v);
    int RaioCanto() const { return FRaioCanto; }
    void setRaioCanto(int v);  // −1: RaioPadrao; below −1 refused
    TElevacaoC Elevacao() const { return FElevacao; }
    void setElevacao(TElevacaoC v);
    int LarguraFaixa() const { return FLarguraFaixa; }
    void setLarguraFaixa(int v);
    TColor CorFaixa() const { return FCorFaixa; }
    void setCorFaixa(TColor c);
    int AlturaFaixaTopo() const { return FAlturaFaixaTopo; }
    void setAlturaFaixaTopo(int v);
    TColor CorFaixaTopo() const { return FCorFaixaTopo; }
    void setCorFaixaTopo(TColor c);
    TColor CorFaixaTopo2() const { return FCorFaixaTopo2; }
    void setCorFaixaTopo2(TColor c);
    TColor Color() const { return FColor; }
    void setColor(TColor c);

    // Text of the band colour field for the current record (a palette colour
    // name or a colour text); set by data-bound users, unset by default.
    std::function<QString()> TextoCorFaixa;

    TColor CorDaFaixaAgora() const;
    int RaioEfetivoPainel() const;
    // Client rectangle less the shadow's reach.
    QRect AreaMoldura() const;
    // AreaMoldura less the left and top bands.
    QRect AreaConteudo() const;
    // Inset at which a child's corner clears the rounded corner.
    int RecuoDosFilhos() const;

protected:
    virtual void DesenharConteudo(QPainter& p, const QRect& areaConteudo);
    virtual int RaioPadrao() const;
    virtual TColor CorFundoEfetiva() const;
    void Escalar(int m, int d) override;
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

    // Recomputes the contents margins from elevation, bands and corner inset.
    void AtualizarMargens();

private:
    TColor FCorBorda = clDefault;
    int FLarguraBorda = 1;
    bool FBordaTracejada = false;
    int FRaioCanto = -1;
    TElevacaoC FElevacao = 0;
    int FLarguraFaixa = 0;
    TColor FCorFaixa = clDefault;
    int FAlturaFaixaTopo = 0;
    TColor FCorFaixaTopo = clDefault;
    TColor FCorFaixaTopo2 = clDefault;
    TColor FColor = clWhite;
    QMargins FPadding;
};

} // namespace mesalto::controles
