/*
 * Tells a control which card it stands for and which colours lie behind it. ListaDeCardsDe climbs
 * the parents to the nearest card list, and the lookups compare that list with ListaEmPintura: on
 * a match they read the painting globals, otherwise they ask the list. The comparison matters
 * because the globals are shared by the whole program and describe one list at a time.
 */
#include "controles/cards/card_contexto.h"

#include "controles/foundation/desenho.h"

#include <QPainter>

namespace mesalto::controles {

TListaDeCardsAncestralC* ListaEmPintura = nullptr;
int IndiceEmPintura = -1;
QString ChaveEmPintura;
TColor CorInteriorEmPintura = clDefault;
bool RealceEmPintura = false;
quint32 CarimboDeResolucao = 0;

TGuardaContextoPinturaC::TGuardaContextoPinturaC()
    : lista_(ListaEmPintura), indice_(IndiceEmPintura), chave_(ChaveEmPintura),
      cor_(CorInteriorEmPintura), realce_(RealceEmPintura)
{
}

// CarimboDeResolucao is not among the restored values, so leaving a scope does not turn the count
// back.
TGuardaContextoPinturaC::~TGuardaContextoPinturaC()
{
    ListaEmPintura = lista_;
    IndiceEmPintura = indice_;
    ChaveEmPintura = chave_;
    CorInteriorEmPintura = cor_;
    RealceEmPintura = realce_;
}

TListaDeCardsAncestralC* ListaDeCardsDe(const QWidget* controle)
{
    if (!controle) return nullptr;
    for (QWidget* p = controle->parentWidget(); p; p = p->parentWidget())
        if (auto* l = qobject_cast<TListaDeCardsAncestralC*>(p)) return l;
    return nullptr;
}

TContextoCardC ObterContextoDoCard(const QWidget* card)
{
    TContextoCardC c;
    c.Lista = ListaDeCardsDe(card);
    if (!c.Lista) return c;
    if (c.Lista == ListaEmPintura) {
        c.Indice = IndiceEmPintura;
        c.Chave = ChaveEmPintura;
        return c;
    }
    c.Indice = c.Lista->ContextoIndice();
    // The index can still be negative after this fallback, and ContextoChave is then called with
    // it.
    if (c.Indice < 0) c.Indice = c.Lista->ContextoIndiceFoco();
    c.Chave = c.Lista->ContextoChave(c.Indice);
    return c;
}

bool RealceDoCard(const QWidget* card)
{
    TListaDeCardsAncestralC* l = ListaDeCardsDe(card);
    if (!l) return false;
    if (l == ListaEmPintura) return RealceEmPintura;
    return l->CardRealcado(ObterContextoDoCard(card).Indice);
}

TColor CorDeFundoDoConteiner(const QWidget* controle)
{
    if (!controle) return Paleta.Superficie;
    if (TListaDeCardsAncestralC* l = ListaDeCardsDe(controle))
        return l == ListaEmPintura ? CorInteriorEmPintura : l->ContextoCorInterior();
    if (const QWidget* pai = controle->parentWidget()) return DeQColor(pai->palette().color(pai->backgroundRole()));
    return Paleta.Superficie;
}

void PreencherRecortadoNoCard(const QWidget* controle, QPainter& p, const QRect& r, TColor cor)
{
    if (cor == clNone || !controle) return;
    TListaDeCardsAncestralC* l = ListaDeCardsDe(controle);
    const int raio = l ? l->ContextoRaioDoCard() : 0;
    const QWidget* pai = controle->parentWidget();
    if (raio <= 0 || !pai) {
        PreencherRetangulo(p, r, cor);
        return;
    }
    // The card is the parent's client area, in the control's coordinates.
    const QRect card(-controle->x(), -controle->y(), pai->width(), pai->height());
    // For a 100 x 60 card with radius 8 this is the inner 84 x 44 area. A fill strictly inside it
    // cannot reach a rounded corner, so it skips the clip path.
    if (card.adjusted(raio, raio, -raio, -raio).contains(r, true)) {
        PreencherRetangulo(p, r, cor);
        return;
    }
    p.save();
    // Intersecting keeps whatever clip the painter already had; restore then takes the card's
    // shape off again.
    p.setClipPath(FormaArredondada(card.x(), card.y(), card.width(), card.height(), raio), Qt::IntersectClip);
    PreencherRetangulo(p, r, cor);
    p.restore();
}

void PintarFundoDoConteiner(const QWidget* controle, QPainter& p)
{
    PreencherRetangulo(p, controle->rect(), CorDeFundoDoConteiner(controle));
}

} // namespace mesalto::controles
