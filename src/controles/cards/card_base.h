#pragma once
// TControleDeCardC: the base of the element controls that make up a card
// (labels, avatars, badges, chips, photos, card buttons...). An element on a
// card list's template is painted once per visible record as a replica, and
// may also sit on an ordinary form. The base gives every element:
//  - a paint frame: context resolution, a background in the card's colour and
//    rounded shape (skipped inside replicas: the list painted the card), then
//    the element's own PintarCard;
//  - horizontal anchoring to siblings (Apos / Ate with gaps) so a row of
//    elements reflows when one changes width; chains reflow at most nine levels;
//  - visibility by the card's highlight (SoNoRealce / SoForaDoRealce) and by a
//    data condition (EstaVisivel);
//  - the swipe hand-over to the enclosing list, with the click suppressed after
//    a swipe that scrolled;
//  - the card it stands for, cached under the resolution stamp ("#<index>" as
//    key when the list gives none).

#include "controles/cards/area_rolavel.h"

#include <QPointer>
#include <functional>

namespace mesalto::controles {

class TControleDeCardC : public TControleGraficoC {
    Q_OBJECT
public:
    explicit TControleDeCardC(QWidget* parent = nullptr);
    ~TControleDeCardC() override;

    bool Transparente() const { return FTransparente; }
    void setTransparente(bool v);
    QWidget* Apos() const { return FApos.data(); }
    void setApos(QWidget* c); // the element itself is refused
    int VaoApos() const { return FVaoApos; }
    void setVaoApos(int v);
    QWidget* Ate() const { return FAte.data(); }
    void setAte(QWidget* c);
    int VaoAte() const { return FVaoAte; }
    void setVaoAte(int v);
    bool SoNoRealce() const { return FSoNoRealce; }
    void setSoNoRealce(bool v);
    bool SoForaDoRealce() const { return FSoForaDoRealce; }
    void setSoForaDoRealce(bool v);

    int IndiceCard() const { return FIndiceResolvido; }
    QString ChaveCard() const { return FChaveResolvida; }

    // The data condition and the highlight flags together.
    bool Aparece() const;
    static int InicioDoConteudoDe(const QWidget* c);
    static int FimDoConteudoDe(const QWidget* c);
    bool AncoraGovernaLeft() const;
    bool AncoraGovernaLargura() const;
    // Applies the anchors; true when the bounds changed.
    bool SeguirAncoras();
    // Re-anchors the siblings that follow this element.
    void AlinharSeguidores();
    // The content width changed: reflow this element and its followers.
    void ConteudoMudou();
    static void AlinharFilhosQueSeguem(QWidget* pai);
    // Moves and sizes the element; followers reflow when left or width changed.
    void SetBounds(const QRect& r);

    // Whether a click at p (element coordinates) on a replica belongs to this
    // element rather than to the card.
    virtual bool ConsomeClique(const QPoint& p) const;
    virtual int InicioDoConteudo() const { return x(); }
    virtual int FimDoConteudo() const { return x() + width(); }

    // Fired by Click unless the last gesture scrolled or the element is hidden.
    std::function<void(TControleDeCardC*)> OnClick;
    // A full click (press and release on the element); public so the list can
    // replay a click on a replica.
    virtual void Click();

protected:
    virtual QRect AreaDeFundo() const { return rect(); }
    virtual TAncoraGestoC AncoraDoGesto() const { return gaNoDown; }
    virtual void PintarCard(QPainter& p);
    virtual bool EstaVisivel() const { return true; }
    virtual bool TemConteudo() const { return true; }
    // Called at the start of every paint; true when the card changed.
    virtual bool PrepararContexto() { return ResolverContexto(); }
    void Escalar(int m, int d) override;

    TColor CorDeFundo() const;
    void PintarFundo(QPainter& p);
    bool ResolverContexto();
    bool MudouResolucao(int indice, const QString& chave);
    void GuardarResolucao(int indice, const QString& chave);
    void InvalidarResolucao() { FResolvidoValido = false; }
    void IniciarGesto(int x, int y);
    void MoverGesto(Qt::MouseButtons botoes, int x, int y);
    bool TerminarGesto();
    bool GestoRolou() const { return FGestoRolou; }

    void Pintar(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    TGestoRolagemFilho FGesto;
    bool FGestoRolou = false;
    // Descendants that want the base mouse handling set it in their constructor.
    bool FGestoPelaBase = false;

private:
    void GeometriaMudou();

    QString FChaveResolvida;
    int FIndiceResolvido = -1;
    bool FResolvidoValido = false;
    quint32 FCarimboResolvido = 0;
    bool FTransparente = false;
    QPointer<QWidget> FApos;
    int FVaoApos = 0;
    QPointer<QWidget> FAte;
    int FVaoAte = 0;
    bool FSoNoRealce = false;
    bool FSoForaDoRealce = false;
    bool FPressionouAqui = false;
    int FUltimoX = 0, FUltimaLargura = 0;
};

} // namespace mesalto::controles
