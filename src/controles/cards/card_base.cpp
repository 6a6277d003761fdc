/*
 * Gives an element of a card its placement beside siblings, its paint frame and its click
 * handling. A change of left edge or width, whether from SetBounds or a Qt event, ends in
 * GeometriaMudou, which makes siblings anchored to the element recompute their bounds; those
 * changes pass on in the same way. Painting first resolves which card the element stands for, then
 * tests visibility, then draws background and content. Mouse input runs through a gesture object
 * whose scrolled result stays latched until the next press, so Click can still see it after the
 * release.
 */
#include "controles/cards/card_base.h"

#include "controles/cards/card_contexto.h"

#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
// Design size to device pixels (the classes hide the free function).
inline int S(int v) { return mesalto::controles::Escalar(v); }
} // namespace

namespace {
// Shared by all elements because a chain runs through different objects; a per-object counter
// would not measure its depth.
int NivelSeguidores = 0; // nesting of AlinharSeguidores; chains stop past nine levels
}

TControleDeCardC::TControleDeCardC(QWidget* parent) : TControleGraficoC(parent)
{
    // Qt must keep filling in what lies behind the element, since a transparent or hidden one
    // leaves pixels unpainted.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Seeds the comparison in GeometriaMudou, so events that repeat the initial left and width
    // cause no reflow.
    FUltimoX = x();
    FUltimaLargura = width();
}

TControleDeCardC::~TControleDeCardC() = default;

void TControleDeCardC::setTransparente(bool v)
{
    if (v == FTransparente) return;
    FTransparente = v;
    update();
}
void TControleDeCardC::setApos(QWidget* c)
{
    // Null is accepted and drops the anchor; the element then keeps the left it had.
    if (c == this || c == FApos.data()) return;
    FApos = c;
    SeguirAncoras();
}
void TControleDeCardC::setVaoApos(int v)
{
    if (v == FVaoApos) return;
    FVaoApos = v;
    SeguirAncoras();
}
void TControleDeCardC::setAte(QWidget* c)
{
    if (c == this || c == FAte.data()) return;
    FAte = c;
    SeguirAncoras();
}
void TControleDeCardC::setVaoAte(int v)
{
    if (v == FVaoAte) return;
    FVaoAte = v;
    SeguirAncoras();
}
void TControleDeCardC::setSoNoRealce(bool v)
{
    if (v == FSoNoRealce) return;
    FSoNoRealce = v;
    update();
}
void TControleDeCardC::setSoForaDoRealce(bool v)
{
    if (v == FSoForaDoRealce) return;
    FSoForaDoRealce = v;
    update();
}

// Outside a card list both highlight flags are ignored. Inside one, FSoNoRealce alone is compared
// with the highlight, so it wins when both flags are set.
bool TControleDeCardC::Aparece() const
{
    const bool v = EstaVisivel();
    if (!v || (!FSoNoRealce && !FSoForaDoRealce) || !ListaDeCardsDe(this)) return v;
    return RealceDoCard(this) == FSoNoRealce;
}

// ---- anchors ---------------------------------------------------------------

int TControleDeCardC::InicioDoConteudoDe(const QWidget* c)
{
    if (!c) return 0;
    if (auto* e = qobject_cast<const TControleDeCardC*>(c)) return e->InicioDoConteudo();
    return c->x();
}

int TControleDeCardC::FimDoConteudoDe(const QWidget* c)
{
    if (!c) return 0;
    if (auto* e = qobject_cast<const TControleDeCardC*>(c)) return e->FimDoConteudo();
    return c->x() + c->width();
}

// Positions are relative to the parent, so an anchor under another parent is ignored rather than
// mixing two coordinate systems.
bool TControleDeCardC::AncoraGovernaLeft() const { return FApos && FApos->parentWidget() == parentWidget(); }
bool TControleDeCardC::AncoraGovernaLargura() const { return FAte && FAte->parentWidget() == parentWidget(); }

bool TControleDeCardC::SeguirAncoras()
{
    if ((!FApos && !FAte) || !parentWidget()) return false;
    int esquerda = x();
    if (AncoraGovernaLeft()) esquerda = FimDoConteudoDe(FApos) + FVaoApos;
    int largura = width();
    // Width is measured from the new left, not the current x(). If Apos ends at 40 with gap 8,
    // left is 48; with Ate starting at 200 and gap 10, width is 200 - 10 - 48 = 142. Overlapping
    // anchors give 0, never a negative width.
    if (AncoraGovernaLargura()) largura = std::max(0, InicioDoConteudoDe(FAte) - FVaoAte - esquerda);
    // Returning on unchanged bounds is what lets a chain of followers settle.
    if (esquerda == x() && largura == width()) return false;
    SetBounds(QRect(esquerda, y(), largura, height()));
    return true;
}

void TControleDeCardC::SetBounds(const QRect& r)
{
    setGeometry(r);
    // Qt postpones move and resize events for hidden widgets, so the reflow is triggered directly;
    // when the events do arrive, the remembered values make them harmless repeats.
    GeometriaMudou();
}

void TControleDeCardC::GeometriaMudou()
{
    if (x() == FUltimoX && width() == FUltimaLargura) return;
    // Stored before the followers run, so a nested call for the same geometry returns at once.
    FUltimoX = x();
    FUltimaLargura = width();
    AlinharSeguidores();
}

void TControleDeCardC::moveEvent(QMoveEvent* e)
{
    TControleGraficoC::moveEvent(e);
    GeometriaMudou();
}

void TControleDeCardC::resizeEvent(QResizeEvent* e)
{
    TControleGraficoC::resizeEvent(e);
    GeometriaMudou();
}

void TControleDeCardC::AlinharSeguidores()
{
    QWidget* pai = parentWidget();
    if (!pai || ListaEmPintura) return;
    // Levels 0 to 8 proceed and a tenth nested call returns, which also ends elements anchored to
    // each other in a circle.
    if (NivelSeguidores > 8) return;
    ++NivelSeguidores;
    // The destructor lowers the level on every way out of the function.
    struct Baixar {
        ~Baixar() { --NivelSeguidores; }
    } baixar;
    for (QObject* o : pai->children()) {
        auto* e = qobject_cast<TControleDeCardC*>(o);
        if (!e || e == this) continue;
        if (e->Apos() == this || e->Ate() == this) e->SeguirAncoras();
    }
}

// The content edges are virtual and can move while the bounds stay the same; GeometriaMudou would
// then see nothing, so followers are realigned explicitly.
void TControleDeCardC::ConteudoMudou()
{
    SeguirAncoras();
    AlinharSeguidores();
}

void TControleDeCardC::AlinharFilhosQueSeguem(QWidget* pai)
{
    if (!pai) return;
    for (QObject* o : pai->children())
        if (auto* e = qobject_cast<TControleDeCardC*>(o); e && (e->Apos() || e->Ate())) e->SeguirAncoras();
}

void TControleDeCardC::Escalar(int m, int d)
{
    TControleGraficoC::Escalar(m, d);
    EscalarMedida(FVaoApos, m, d);
    EscalarMedida(FVaoAte, m, d);
}

// ---- painting and context --------------------------------------------------

TColor TControleDeCardC::CorDeFundo() const { return CorDeFundoDoConteiner(this); }

void TControleDeCardC::PintarFundo(QPainter& p)
{
    if (FTransparente || ListaEmPintura) return;
    PreencherRecortadoNoCard(this, p, AreaDeFundo(), CorDeFundo());
}

void TControleDeCardC::PintarCard(QPainter&) {}

void TControleDeCardC::Pintar(QPainter& p)
{
    // Runs even when nothing gets drawn, so that overrides of EstaVisivel and TemConteudo can rely
    // on the current card.
    PrepararContexto();
    if (Aparece() && TemConteudo()) {
        PintarFundo(p);
        PintarCard(p);
    }
}

bool TControleDeCardC::ResolverContexto()
{
    const TContextoCardC c = ObterContextoDoCard(this);
    QString chave = c.Chave;
    // Without a key the index stands in, so moving from card 3 to card 4 changes "#3" to "#4" and
    // counts as a new card.
    if (chave.isEmpty() && c.Indice >= 0) chave = QStringLiteral("#%1").arg(c.Indice);
    return MudouResolucao(c.Indice, chave);
}

// Compares key and stamp only; a new stamp forces a fresh resolution even for the same card.
bool TControleDeCardC::MudouResolucao(int indice, const QString& chave)
{
    if (FResolvidoValido && chave == FChaveResolvida && FCarimboResolvido == CarimboDeResolucao) return false;
    GuardarResolucao(indice, chave);
    return true;
}

void TControleDeCardC::GuardarResolucao(int indice, const QString& chave)
{
    FChaveResolvida = chave;
    FIndiceResolvido = indice;
    FCarimboResolvido = CarimboDeResolucao;
    FResolvidoValido = true;
}

// ---- gesture and click -----------------------------------------------------

void TControleDeCardC::IniciarGesto(int x, int y)
{
    FGestoRolou = false;
    FGesto.Iniciar(this, this, AncoraDoGesto(), x, y);
}

void TControleDeCardC::MoverGesto(Qt::MouseButtons botoes, int x, int y)
{
    FGesto.Mover(botoes, x, y);
    if (FGesto.FRolou) FGestoRolou = true;
}

bool TControleDeCardC::TerminarGesto()
{
    // Only ever raises the flag, so a scroll already seen in MoverGesto is not lost at the end.
    if (FGesto.Terminar()) FGestoRolou = true;
    return FGestoRolou;
}

// An element without a handler leaves the click to the card.
bool TControleDeCardC::ConsomeClique(const QPoint&) const
{
    return OnClick && isEnabled() && VisivelProprio(this) && Aparece();
}

void TControleDeCardC::Click()
{
    if (FGestoRolou || !Aparece()) return;
    if (OnClick) OnClick(this);
}

void TControleDeCardC::mousePressEvent(QMouseEvent* e)
{
    TControleGraficoC::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    FPressionouAqui = true;
    if (FGestoPelaBase)
        IniciarGesto(int(e->position().x()), int(e->position().y()));
    else
        FGestoRolou = false;
}

void TControleDeCardC::mouseMoveEvent(QMouseEvent* e)
{
    TControleGraficoC::mouseMoveEvent(e);
    if (FGestoPelaBase) MoverGesto(e->buttons(), int(e->position().x()), int(e->position().y()));
}

void TControleDeCardC::mouseReleaseEvent(QMouseEvent* e)
{
    // Must come before Click, which reads the scrolled flag settled here.
    if (e->button() == Qt::LeftButton && FGestoPelaBase) TerminarGesto();
    // Captured before the pressed flag is reset; releasing outside the element cancels the click.
    const bool clique = e->button() == Qt::LeftButton && FPressionouAqui && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) FPressionouAqui = false;
    TControleGraficoC::mouseReleaseEvent(e);
    if (clique && isEnabled()) Click();
}

} // namespace mesalto::controles
