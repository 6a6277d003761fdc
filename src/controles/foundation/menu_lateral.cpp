/*
 * Paints a vertical menu with an optional header and a footer group, and shows the page widget of
 * the active item. FRegras holds the items and the active index; clicks and keys go to the rules,
 * and the callbacks set in the constructor come back to switch pages, scroll and repaint. Geometry
 * is not stored: hit testing, scrolling and painting call Layout(), which derives it from the
 * current size, header height and FRolagem. The header line heights are the exception, cached
 * until FCabecalhoMedido is cleared, which a change of text, font or scale must do.
 */
#include "controles/foundation/menu_lateral.h"
#include "plataforma/nucleo/frase_operador.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/texto.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <stdexcept>

namespace mesalto::controles {

namespace {
// Design measure at the current scale (the member Escalar(m, d) hides the free one).
int E(int v) { return Escalar(v); }
} // namespace

TMenuLateralC::TMenuLateralC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;  // hover is tracked per item
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FFonteItem = FonteDaPaleta(Paleta.TamanhoTexto);
    resize(220, 400);
    // The page is switched before the item is scrolled into view; the index can be negative when
    // nothing is active, and then there is nothing to scroll to.
    FRegras.AoMudarAtivo = [this] {
        MostrarPaginaAtiva();
        if (FRegras.IndiceAtivo() >= 0) GarantirVisivel(FRegras.IndiceAtivo());
        update();
    };
    FRegras.AoMudarItens = [this] { ItensMudaram(); };
    FRegras.ValidarPagina = [this](TItemMenuC* item, QWidget* pagina) { ValidarPagina(item, pagina); };
}

TMenuLateralC::~TMenuLateralC()
{
    // The members are destroyed after this body, so the flag and the cleared callbacks keep a late
    // notification from reaching page code of a half-destroyed menu.
    FDestruindo = true;
    FRegras.AoMudarAtivo = nullptr;
    FRegras.AoMudarItens = nullptr;
}

// Pages get hidden when another item becomes active, so a page that is the menu or contains it
// would take the menu off the screen. The page must not be null; a null item only leaves the name
// in the message empty.
void TMenuLateralC::ValidarPagina(TItemMenuC* item, QWidget* pagina) const
{
    if (pagina != this && !pagina->isAncestorOf(this)) return;
    throw erros::ErroOperadorComo<std::logic_error>("A pagina do item \"{texto}\" nao pode ser o proprio menu nem um conteiner dele ({objectname}).", {{"texto", item ? item->Texto() : QString()}, {"objectname", pagina->objectName()}});
}

// ---------------------------------------------------------------- properties

void TMenuLateralC::AplicarLargura()
{
    setFixedWidth(FColapsado ? FLarguraColapsado : FLarguraAberto);
    NotificarFormularios(this);
}

void TMenuLateralC::setColapsado(bool v)
{
    if (FColapsado == v) return;
    FColapsado = v;
    AplicarLargura();
    update();
}

void TMenuLateralC::setLarguraAberto(int v)
{
    // Clamping comes before the comparison, so asking for 10 when the width is already 80 changes
    // nothing. The new width is applied at once only while the menu is open; otherwise it waits
    // for setColapsado.
    v = std::max(v, 80);
    if (FLarguraAberto == v) return;
    FLarguraAberto = v;
    if (!FColapsado) AplicarLargura();
    update();
}

void TMenuLateralC::setLarguraColapsado(int v)
{
    v = std::max(v, 40);
    if (FLarguraColapsado == v) return;
    FLarguraColapsado = v;
    if (FColapsado) AplicarLargura();
    update();
}

void TMenuLateralC::setAlturaItem(int v)
{
    v = std::max(v, 24);
    if (FAlturaItem == v) return;
    FAlturaItem = v;
    FCabecalhoMedido = false;
    update();
}

void TMenuLateralC::setTitulo(const QString& v)
{
    if (FTitulo == v) return;
    FTitulo = v;
    FCabecalhoMedido = false;
    update();
}

void TMenuLateralC::setSubtitulo(const QString& v)
{
    if (FSubtitulo == v) return;
    FSubtitulo = v;
    FCabecalhoMedido = false;
    update();
}

void TMenuLateralC::setIconeTitulo(TIconeC v)
{
    if (FIconeTitulo == v) return;
    FIconeTitulo = v;
    update();
}

void TMenuLateralC::setFonteItem(const QFont& f)
{
    FFonteItem = f;
    FCabecalhoMedido = false;
    update();
}

// ---------------------------------------------------------------- layout

void TMenuLateralC::MedirCabecalho() const
{
    // Measured on first use after a change. An empty text gets height 0, which Pintar also reads
    // as "no such line".
    if (FCabecalhoMedido) return;
    QFont negrito = FFonteItem;
    negrito.setBold(true);
    FAlturaTitulo = FTitulo.isEmpty() ? 0 : AlturaDaLinha(negrito);
    FAlturaSubtitulo = FSubtitulo.isEmpty() ? 0 : AlturaDaLinha(FFonteItem);
    FCabecalhoMedido = true;
}

int TMenuLateralC::AlturaCabecalho() const
{
    if (FTitulo.isEmpty() && FSubtitulo.isEmpty() && FIconeTitulo == icNenhum) return E(8);
    MedirCabecalho();
    // The header is at least one item high, plus a gap below it that Pintar takes off again. At
    // scale 1, with items of 40, a title of 18 and a subtitle of 16, it is max(40, 4+18+16+4) + 8
    // = 50.
    return std::max(FAlturaItem, E(4) + FAlturaTitulo + FAlturaSubtitulo + E(4)) +
           E(8);
}

TLayoutMenuC TMenuLateralC::Layout() const
{
    return FRegras.Dispor(width(), height(), AlturaCabecalho(), FAlturaItem, E(4), FRolagem);
}

QRect TMenuLateralC::RetanguloDoItem(int i) const
{
    const TLayoutMenuC l = Layout();
    return i >= 0 && i < l.Itens.size() ? l.Itens[i] : QRect();
}

int TMenuLateralC::ItemEm(int x, int y) const
{
    return Layout().ItemEm(QPoint(x, y), FRegras.Rodapes());
}

void TMenuLateralC::RecalcularSob()
{
    // Uses the last known mouse position, because scrolling or an item change can put another item
    // under a mouse that has not moved.
    FSobIndice = FMouseDentro ? ItemEm(FUltimoMouse.x(), FUltimoMouse.y()) : -1;
}

void TMenuLateralC::Rolar(int delta)
{
    const TLayoutMenuC l = Layout();
    // The result stays between 0 and the maximum: from 40, a step of 40 with a maximum of 60 ends
    // at 60. A further step there changes nothing and skips the repaint.
    const int nova = std::clamp(l.Rolagem + delta, 0, l.RolagemMaxima);
    if (nova == FRolagem) return;
    FRolagem = nova;
    RecalcularSob();
    update();
}

void TMenuLateralC::GarantirVisivel(int i)
{
    const TItemMenuC* it = FRegras.Item(i);
    // Footer items do not scroll and hidden ones have no place to scroll to.
    if (!it || !it->Visivel() || it->Rodape()) return;
    TLayoutMenuC l = Layout();
    FRolagem = l.Rolagem;
    const QRect r = l.Itens[i];
    // Moves by the smallest distance that uncovers the item. With the header ending at 50, an item
    // top at 30 scrolls back by 20; with the band ending at 300, a bottom() of 319 scrolls on by
    // 20, the +1 being there because QRect::bottom() is the last pixel inside.
    if (r.top() < l.AlturaCabecalho) FRolagem -= l.AlturaCabecalho - r.top();
    else if (r.bottom() + 1 > l.FimDaFaixa) FRolagem += r.bottom() + 1 - l.FimDaFaixa;
    FRolagem = std::clamp(FRolagem, 0, l.RolagemMaxima);
    RecalcularSob();
    update();
}

int TMenuLateralC::LarguraIdeal() const
{
    // Item texts are measured in bold because the active item is painted bold, so the width holds
    // whichever item is active.
    QFont negrito = FFonteItem;
    negrito.setBold(true);
    int a = 0;
    for (int i = 0; i < FRegras.Quantidade(); ++i) {
        const TItemMenuC* it = FRegras.Item(i);
        int w = LarguraDoTexto(negrito, it->Texto());
        if (!it->Badge().isEmpty())
            w += LarguraDoTexto(FFonteItem, it->Badge()) + E(12) + E(6);
        a = std::max(a, w);
    }
    // Mirrors the spacing in PintarItem and must change with it. The icon column is counted even
    // for items without an icon; at scale 1 with an icon side of 20 and a widest text of 100, this
    // gives 8+20+12+100+16 = 156.
    int r = E(8) + LadoDoIcone(1.0) + E(12) + a + 2 * E(8);
    int f = E(8);
    if (FIconeTitulo != icNenhum) f += LadoDoIcone(1.0) + E(12);
    r = std::max(r, f + LarguraDoTexto(negrito, FTitulo) + 2 * E(8));
    r = std::max(r, f + LarguraDoTexto(FFonteItem, FSubtitulo) + 2 * E(8));
    return r;
}

QString TMenuLateralC::HintEm(const QPoint& p) const
{
    // An open menu already shows the text, so only the collapsed one has hints. An item "Vendas"
    // with badge "3" gives "Vendas (3)".
    if (!FColapsado) return {};
    const TItemMenuC* it = FRegras.Item(ItemEm(p.x(), p.y()));
    if (!it || it->Texto().isEmpty()) return {};
    return it->Badge().isEmpty() ? it->Texto()
                                 : it->Texto() + QStringLiteral(" (") + it->Badge() + QLatin1Char(')');
}

// ---------------------------------------------------------------- pages

void TMenuLateralC::MostrarPaginaAtiva()
{
    if (FDestruindo) return;
    const TItemMenuC* ativo = FRegras.ItemAtivo();
    QWidget* nova = ativo ? ativo->Pagina() : nullptr;
    QWidget* velha = FPaginaMostrada;
    // The new page is shown before the old one is hidden, so that focus has a visible place to go.
    // Hiding a widget that holds the focus would make Qt pick the next one by itself.
    if (nova) {
        nova->show();
        nova->raise();
    }
    QWidget* janela = window();
    QWidget* foco = janela ? janela->focusWidget() : nullptr;
    // Focus moves only when it was inside the old page. A user walking the menu with the arrow
    // keys keeps it in the menu.
    if (velha && velha != nova && foco && (foco == velha || velha->isAncestorOf(foco))) {
        bool feito = false;
        if (nova && nova->isEnabled()) {
            // The focus chain is a ring through the whole window: the walk ends on returning to
            // the page, and widgets outside the page have to be filtered out. Without a usable
            // child the page itself is tried, then the menu.
            for (QWidget* w = nova->nextInFocusChain(); w && w != nova; w = w->nextInFocusChain()) {
                if (nova->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                    w->isVisibleTo(nova)) {
                    w->setFocus(Qt::TabFocusReason);
                    feito = true;
                    break;
                }
            }
            if (!feito && (nova->focusPolicy() & Qt::TabFocus)) {
                nova->setFocus(Qt::OtherFocusReason);
                feito = true;
            }
        }
        if (!feito && isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
    }
    // Accepts null, and refuses the menu and its containers, whose hiding would hide the menu too.
    auto podeEsconder = [this](QWidget* w) { return w && w != this && !w->isAncestorOf(this); };
    // Pages are compared as widgets, not by item, so a page shared by several items stays visible
    // when one of them is active.
    for (int i = 0; i < FRegras.Quantidade(); ++i) {
        QWidget* pg = FRegras.Item(i)->Pagina();
        if (pg != nova && podeEsconder(pg)) pg->hide();
    }
    // The old page may no longer belong to any item, for example after its item was removed, and
    // the loop above would not reach it.
    if (velha != nova && podeEsconder(velha)) velha->hide();
    FPaginaMostrada = nova;
}

void TMenuLateralC::ItensMudaram()
{
    if (FDestruindo) return;
    const TItemMenuC* ativo = FRegras.ItemAtivo();
    QWidget* pagina = ativo ? ativo->Pagina() : nullptr;
    // When the right page is already up, only the other pages are hidden, since showing and
    // raising it again is needless and focus should stay where it is. Any other case takes the
    // full switch.
    if (pagina && pagina == FPaginaMostrada) {
        for (int i = 0; i < FRegras.Quantidade(); ++i) {
            QWidget* pg = FRegras.Item(i)->Pagina();
            if (pg && pg != pagina && pg != this && !pg->isAncestorOf(this)) pg->hide();
        }
    } else {
        MostrarPaginaAtiva();
    }
    RecalcularSob();
    update();
}

// ---------------------------------------------------------------- input

void TMenuLateralC::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (focusPolicy() & Qt::ClickFocus && !hasFocus()) setFocus(Qt::MouseFocusReason);
        FItemPressionado = ItemEm(e->position().toPoint().x(), e->position().toPoint().y());
    }
    TControleJanelaC::mousePressEvent(e);
}

void TMenuLateralC::mouseReleaseEvent(QMouseEvent* e)
{
    // The pressed item is copied and reset before the base handler runs, so every release ends the
    // press. Selection needs press and release on the same item: pressing 2 and releasing on 3
    // does nothing. The >= 0 test matters because a press and a release both off the items would
    // compare equal at -1.
    const int pressionado = FItemPressionado;
    FItemPressionado = -1;
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && pressionado >= 0 &&
        ItemEm(e->position().toPoint().x(), e->position().toPoint().y()) == pressionado)
        Selecionar(pressionado);
}

void TMenuLateralC::mouseMoveEvent(QMouseEvent* e)
{
    FUltimoMouse = e->position().toPoint();
    FMouseDentro = true;
    const int antes = FSobIndice;
    RecalcularSob();
    if (antes != FSobIndice) update();
}

void TMenuLateralC::leaveEvent(QEvent* e)
{
    FMouseDentro = false;
    FSobIndice = -1;
    update();
    TControleJanelaC::leaveEvent(e);
}

void TMenuLateralC::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Down: FRegras.Proximo(); break;
    case Qt::Key_Up: FRegras.Anterior(); break;
    case Qt::Key_Home: FRegras.Primeiro(); break;
    case Qt::Key_End: FRegras.Ultimo(); break;
    // Returns early so that a key the menu does not use is not accepted below.
    default: TControleJanelaC::keyPressEvent(e); return;
    }
    e->accept();
}

void TMenuLateralC::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    // With nothing to scroll, or a purely horizontal movement, the event is ignored so that a
    // parent such as a scroll area can take it.
    if (Layout().RolagemMaxima == 0 || delta == 0) {
        e->ignore();
        return;
    }
    // One item height per event, whatever the size of the delta; a positive delta is a turn away
    // from the user and scrolls back.
    Rolar(delta > 0 ? -FAlturaItem : FAlturaItem);
    e->accept();
}

void TMenuLateralC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    // A lower height can push the active item out of the band, so it is brought back into view.
    if (FRegras.IndiceAtivo() >= 0) GarantirVisivel(FRegras.IndiceAtivo());
    update();
}

void TMenuLateralC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TMenuLateralC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

bool TMenuLateralC::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QString hint = HintEm(h->pos());
        // Hides the hint of the previously hovered item as well. The event counts as handled in
        // both branches.
        if (hint.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            // Each item is its own hint area.
            QToolTip::showText(h->globalPos(), hint, this, RetanguloDoItem(ItemEm(h->pos().x(), h->pos().y())));
        }
        return true;
    }
    return TControleJanelaC::event(e);
}

void TMenuLateralC::Escalar(int m, int d)
{
    TControleJanelaC::Escalar(m, d);
    EscalarMedida(FLarguraAberto, m, d);
    EscalarMedida(FLarguraColapsado, m, d);
    EscalarMedida(FAlturaItem, m, d);
    EscalarFonte(FFonteItem, m, d);
    // The offset grows with the item height, so the same items stay in view: 80 scaled by 3/2
    // becomes 120.
    FRolagem = MulDiv(FRolagem, m, d);
    FCabecalhoMedido = false;
}

// ---------------------------------------------------------------- painting

TColor TMenuLateralC::CorDeFundo() const
{
    return CorFundo == clDefault ? Paleta.Superficie : CorFundo;
}

void TMenuLateralC::Pintar(QPainter& p)
{
    const TColor fundo = CorDeFundo();
    // WA_OpaquePaintEvent tells Qt not to clear the background, so the whole rectangle has to be
    // filled here first.
    PreencherRetangulo(p, rect(), fundo);
    DesenharLinhaVertical(p, width() - 1, 0, height(), Paleta.Borda, 1);
    const TLayoutMenuC l = Layout();

    const bool temCabecalho = !FTitulo.isEmpty() || !FSubtitulo.isEmpty() || FIconeTitulo != icNenhum;
    if (temCabecalho) {
        const QRect area(0, 0, width(), l.AlturaCabecalho - E(8));
        const bool hab = isEnabled();
        const TColor corTitulo = !hab ? Paleta.TextoDesabilitado : CorTexto == clDefault ? Paleta.Texto : CorTexto;
        const TColor corSub = !hab ? Paleta.TextoDesabilitado
                              : CorTexto == clDefault ? Paleta.TextoMuted
                                                      : MisturarCores(fundo, CorTexto, 0.6);
        const TColor corIcone = !hab ? Paleta.TextoDesabilitado : CorAtivo == clDefault ? Paleta.Acento : CorAtivo;
        if (FIconeTitulo != icNenhum) {
            const QRect ri = FColapsado ? area
                                        : QRect(E(8), area.top(), LadoDoIcone(1.0), area.height());
            DesenharIcone(p, FIconeTitulo, ri, corIcone, 1.0);
        }
        if (!FColapsado && (!FTitulo.isEmpty() || !FSubtitulo.isEmpty())) {
            MedirCabecalho();
            int x = E(8);
            if (FIconeTitulo != icNenhum) x += LadoDoIcone(1.0) + E(12);
            // Centres the two lines as one block: in an area of 42 with heights 18 and 16, the
            // text starts at y = 4. A missing line has height 0 and takes no room.
            int y = area.top() + (area.height() - FAlturaTitulo - FAlturaSubtitulo) / 2;
            const int direita = width() - E(8);
            if (FAlturaTitulo) {
                QFont negrito = FFonteItem;
                negrito.setBold(true);
                p.setFont(negrito);
                p.setPen(ParaQColor(corTitulo));
                DesenharTexto(p, FTitulo, QRect(x, y, direita - x, FAlturaTitulo), DT_VCENTER);
                y += FAlturaTitulo;
            }
            if (FAlturaSubtitulo) {
                p.setFont(FFonteItem);
                p.setPen(ParaQColor(corSub));
                DesenharTexto(p, FSubtitulo, QRect(x, y, direita - x, FAlturaSubtitulo), DT_VCENTER);
            }
        }
    }

    // The clip keeps half-scrolled items from painting over the header or the footer. It is
    // skipped when header and footer leave no band between them.
    if (l.AlturaCabecalho < l.FimDaFaixa) {
        p.save();
        p.setClipRect(QRect(0, l.AlturaCabecalho, width(), l.FimDaFaixa - l.AlturaCabecalho));
        for (int i = 0; i < FRegras.Quantidade(); ++i) {
            const TItemMenuC* it = FRegras.Item(i);
            if (it->Visivel() && !it->Rodape() && l.Itens[i].bottom() >= l.AlturaCabecalho &&
                l.Itens[i].top() < l.FimDaFaixa)
                PintarItem(p, i, l.Itens[i], fundo);
        }
        p.restore();
    }
    // Footer items are painted after the clip is lifted, as they lie outside the scrolling band.
    for (int i = 0; i < FRegras.Quantidade(); ++i) {
        const TItemMenuC* it = FRegras.Item(i);
        if (it->Visivel() && it->Rodape()) PintarItem(p, i, l.Itens[i], fundo);
    }
}

void TMenuLateralC::PintarItem(QPainter& p, int i, const QRect& r, TColor fundo)
{
    const TItemMenuC* it = FRegras.Item(i);
    const bool ativo = it == FRegras.ItemAtivo();
    const bool hab = isEnabled() && it->Habilitado();
    const TColor acento = CorAtivo == clDefault ? Paleta.Acento : CorAtivo;
    const TColor marca = hab ? acento : Paleta.DesabilitadoBorda;
    const TColor corTexto = !hab   ? Paleta.TextoDesabilitado
                            : ativo ? (CorTextoAtivo == clDefault ? acento : CorTextoAtivo)
                                    : (CorTexto == clDefault ? Paleta.Texto : CorTexto);
    // Only the painted tile is inset; clicks and hover use the full rectangle.
    const QRect fundoItem = r.adjusted(E(4), E(3), -E(4), -E(3));
    TColor fundoAtual = fundo;
    // The active colour wins over hover, and disabled items show no hover. The chosen background
    // is kept because the collapsed badge below paints its ring with it.
    if (ativo) fundoAtual = MisturarCores(fundo, marca, 0.14);
    else if (hab && i == FSobIndice) fundoAtual = CorHover == clDefault ? Paleta.SuperficieAlt : CorHover;
    if (fundoAtual != fundo) DesenharRetanguloArredondado(p, fundoItem, Paleta.RaioTile(), fundoAtual, clNone, 0);
    if (ativo && MostrarFoco && hasFocus() && isEnabled())
        DesenharBordaTracejada(p, fundoItem, Paleta.RaioTile(), marca, 1.0, 200);

    const QRect ri = FColapsado ? r : QRect(r.left() + E(8), r.top(), LadoDoIcone(1.0), r.height());
    if (it->Icone() != icNenhum) DesenharIcone(p, it->Icone(), ri, corTexto, 1.0);
    const TColor corBadge = hab ? acento : MisturarCores(fundo, Paleta.TextoDesabilitado, 0.15);
    const TColor textoBadge = hab ? Paleta.SobreAcento : Paleta.TextoDesabilitado;
    if (!FColapsado) {
        // Right edges are inclusive. With r.right() at 219 and a badge 30 wide, the badge covers
        // 182 to 211 and the text ends at 175, leaving a gap of 6 at scale 1.
        QRect rt(ri.right() + 1 + E(12), r.top(), 0, r.height());
        rt.setRight(r.right() - E(8));
        if (!it->Badge().isEmpty()) {
            const int wb = LarguraDoTexto(FFonteItem, it->Badge()) + E(12);
            const QRect rb(r.right() + 1 - E(8) - wb, r.top() + (r.height() - E(18)) / 2, wb, E(18));
            DesenharRetanguloArredondado(p, rb, rb.height() / 2, corBadge, clNone, 0);
            p.setFont(FFonteItem);
            p.setPen(ParaQColor(textoBadge));
            DesenharTexto(p, it->Badge(), rb, DT_CENTER | DT_VCENTER);
            rt.setRight(rt.right() - wb - E(6));
        }
        QFont f = FFonteItem;
        f.setBold(ativo);
        p.setFont(f);
        p.setPen(ParaQColor(corTexto));
        DesenharTexto(p, it->Texto(), rt, DT_VCENTER);
    } else if (!it->Badge().isEmpty()) {
        // There is no room for the badge text when collapsed, so a dot marks the icon's top right
        // corner. A circle of 12 in the row's background goes first and the dot of 8 over it,
        // leaving a ring of 2 that separates it from the icon.
        const int lado = LadoDoIcone(1.0);
        const QRect quadrado(ri.left() + (ri.width() - lado) / 2, ri.top() + (ri.height() - lado) / 2, lado, lado);
        const int d = E(8);
        const QPoint c(quadrado.right() + 1, quadrado.top());
        PreencherCirculo(p, c.x() - d / 2 - E(2), c.y() - d / 2 - E(2), d + 2 * E(2), fundoAtual);
        PreencherCirculo(p, c.x() - d / 2, c.y() - d / 2, d, corBadge);
    }
}

} // namespace mesalto::controles
