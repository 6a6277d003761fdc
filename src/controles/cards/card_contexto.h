#pragma once
// The card context. A card list paints each card by letting the element
// controls of its template paint once per visible record (a replica); while it
// does, it sets the globals below. Elements read which card they stand for
// with ObterContextoDoCard: inside a replica paint the globals, otherwise the
// list's current card.

#include "controles/cards/area_itens.h"

namespace mesalto::controles {

// What a card list answers to its card elements.
class TListaDeCardsAncestralC : public TAreaDeItensC {
    Q_OBJECT
public:
    explicit TListaDeCardsAncestralC(QWidget* parent = nullptr) : TAreaDeItensC(parent) {}

    // Index of the list's current record, −1 when none.
    virtual int ContextoIndice() const = 0;
    // Fallback index (the focused card).
    virtual int ContextoIndiceFoco() const = 0;
    virtual QString ContextoChave(int indice) const = 0;
    // Interior fill of the current card.
    virtual TColor ContextoCorInterior() const = 0;
    virtual int ContextoRaioDoCard() const { return 0; }
    // Side of the thumbnails the list asks for (0: none).
    virtual int LadoDoPrefetch() const { return 0; }
    virtual bool CardRealcado(int indice) const
    {
        Q_UNUSED(indice);
        return false;
    }
};

struct TContextoCardC {
    TListaDeCardsAncestralC* Lista = nullptr;
    int Indice = -1;
    QString Chave;
};

// Valid while ListaEmPintura is not null; the list saves and restores them
// around every replica, even when painting throws.
extern TListaDeCardsAncestralC* ListaEmPintura;
extern int IndiceEmPintura;
extern QString ChaveEmPintura;
extern TColor CorInteriorEmPintura;
extern bool RealceEmPintura;
// Grows by one for every replica painted (wrapping).
extern quint32 CarimboDeResolucao;

// Saves the painting context and puts it back when it goes out of scope.
class TGuardaContextoPinturaC {
public:
    TGuardaContextoPinturaC();
    ~TGuardaContextoPinturaC();
    TGuardaContextoPinturaC(const TGuardaContextoPinturaC&) = delete;
    TGuardaContextoPinturaC& operator=(const TGuardaContextoPinturaC&) = delete;

private:
    TListaDeCardsAncestralC* lista_;
    int indice_;
    QString chave_;
    TColor cor_;
    bool realce_;
};

// The nearest parent that is a card list; nullptr for nullptr.
TListaDeCardsAncestralC* ListaDeCardsDe(const QWidget* controle);
TContextoCardC ObterContextoDoCard(const QWidget* card);
bool RealceDoCard(const QWidget* card);
// The colour a control's container shows behind it: the card's interior inside
// a list, the parent's background outside, the palette's Superficie otherwise.
TColor CorDeFundoDoConteiner(const QWidget* controle);
// Fills r (control coordinates) clipped to the rounded shape of its card.
void PreencherRecortadoNoCard(const QWidget* controle, QPainter& p, const QRect& r, TColor cor);
// Fills the control with its container's colour (a windowed element over a card).
void PintarFundoDoConteiner(const QWidget* controle, QPainter& p);

} // namespace mesalto::controles
