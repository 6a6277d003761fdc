#pragma once
// The container panel of the library: a rounded card with a border (solid or
// dashed), an optional elevation shadow, a band along the left edge and a top
// band (solid or gradient). Its contents margins keep children clear of the
// corners, the shadow and the bands, so a layout set on it insets them.
// The left band's colour may come from a field; with AjustarAoConteudo the
// panel (or the window it fills) sizes itself to its children: a vertical box
// layout stacks them, a horizontal one lines them up, free children count by
// their right and bottom edges. A panel over the resize band of a borderless
// window lets the pointer through to the window (the control base does it).
// Its palette's window colour is the one it paints, so children laid on it
// (labels, buttons) fill their background with it.

#include "controles/foundation/controle_base.h"
#include "controles/foundation/ligacao_dados.h"
#include "controles/foundation/sombra.h"

namespace mesalto::controles {

class TPainelC : public TControleJanelaC {
    Q_OBJECT
public:
    explicit TPainelC(QWidget* parent = nullptr);
    ~TPainelC() override;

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

    // The band colour field (a palette colour name or a colour text) of the
    // current record; a text naming no colour falls back to CorFaixa.
    mesalto::dados::ConjuntoDados* DataSource() const { return FLink.Conjunto(); }
    void setDataSource(mesalto::dados::ConjuntoDados* ds);
    QString CampoCorFaixa() const { return FCampoCorFaixa; }
    void setCampoCorFaixa(const QString& v);
    // Inner spacing added to the children's inset.
    QMargins Padding() const { return FPadding; }
    void setPadding(const QMargins& m);
    // Turning it on fits at once; later child changes fit again.
    bool AjustarAoConteudo() const { return FAjustarAoConteudo; }
    void setAjustarAoConteudo(bool v);
    // The size the children need, frame and margins included.
    QSize TamanhoDoConteudo() const;
    // Fits now (only with AjustarAoConteudo and outside a running fit). A
    // panel alone in a window's layout sizes the window; one in a box layout
    // fixes its height (vertical) or width (horizontal); a free one resizes.
    void AjustarAgora();
    bool AjustePendente() const { return FAjustePendente; }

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
    // Room a descendant keeps above its children (a header); 0 here.
    virtual int TopoExtraDosFilhos() const { return 0; }
    void Escalar(int m, int d) override;
    void Pintar(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

    // Recomputes the contents margins from elevation, bands, corner inset and padding.
    void AtualizarMargens();

private:
    // Asks the nearest fitting panel (this one or up the parents) to fit,
    // deferred while a fit runs.
    void PedirAjuste();
    static QSize TamanhoParaAlinhamento(const QWidget* filho);
    void AtualizarCorDosFilhos();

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
    QString FCampoCorFaixa;
    bool FAjustarAoConteudo = false;
    bool FAjustando = false;
    bool FAjustePendente = false;
    TLigacaoDadosC FLink;
};

} // namespace mesalto::controles
