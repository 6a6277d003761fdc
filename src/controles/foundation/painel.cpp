/*
 * Paints a framed panel with shadow, border and coloured strips, and can size itself to its
 * children. Setters that change the geometry go through AtualizarMargens, which turns shadow,
 * strips, corner, border and padding into contents margins; those that change only a colour just
 * repaint. With FAjustarAoConteudo on, new margins and child events lead to PedirAjuste, which has
 * the nearest fitting panel measure its content and resize. FAjustando and FAjustePendente keep
 * that from re-entering itself. A dataset link repaints the panel and can supply the colour of the
 * side strip.
 */
#include "controles/foundation/painel.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/visitante_dataset.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPainter>
#include <cmath>

namespace mesalto::controles {

namespace {
// Posted to run a fit that had to wait.
const QEvent::Type WM_AJUSTEPENDENTE = QEvent::Type(QEvent::User + 153);
} // namespace

TPainelC::TPainelC(QWidget* parent) : TControleJanelaC(parent)
{
    FRepintarNoHover = false;
    resize(200, 120);
    // The panel's link (TLinkPainelC): any notice repaints it.
    auto repintar = [this] { update(); };
    FLink.AoMudarAtivo = repintar;
    FLink.AoMudarDados = repintar;
    FLink.AoRolar = repintar;
    FLink.AoMudarRegistro = [this](int) { update(); };
    AtualizarMargens();
    AtualizarCorDosFilhos();
}

TPainelC::~TPainelC()
{
    // The hooks capture this, so they are emptied before the link lets go of its dataset: no
    // notice raised by the detaching can reach the panel.
    FLink.AoMudarAtivo = nullptr;
    FLink.AoMudarDados = nullptr;
    FLink.AoRolar = nullptr;
    FLink.AoMudarRegistro = nullptr;
    FLink.DefinirConjunto(nullptr);
}

void TPainelC::setDataSource(mesalto::dados::ConjuntoDados* ds)
{
    if (ds == FLink.Conjunto()) return;
    FLink.DefinirConjunto(ds);
    update();
}

void TPainelC::setCampoCorFaixa(const QString& v)
{
    if (FCampoCorFaixa == v) return;
    FCampoCorFaixa = v;
    update();
}

void TPainelC::setPadding(const QMargins& m)
{
    if (FPadding == m) return;
    FPadding = m;
    AtualizarMargens();
    update();
}

// Switching it off leaves the size, and a height or width fixed by the last fit, as they are.
void TPainelC::setAjustarAoConteudo(bool v)
{
    if (FAjustarAoConteudo == v) return;
    FAjustarAoConteudo = v;
    if (v) AjustarAgora();
}

QSize TPainelC::TamanhoParaAlinhamento(const QWidget* filho)
{
    // A layout stretches its children: their own (fixed or hinted) size counts, not the stretched one.
    QSize s = filho->sizeHint().isValid() ? filho->sizeHint() : filho->size();
    // Equal minimum and maximum mean a fixed measure, as setFixedWidth leaves it; it overrides the
    // hint.
    if (filho->minimumWidth() == filho->maximumWidth()) s.setWidth(filho->minimumWidth());
    if (filho->minimumHeight() == filho->maximumHeight()) s.setHeight(filho->minimumHeight());
    // A nested fitting panel is measured by its content, since its current size may predate its
    // own fit.
    if (auto* painel = qobject_cast<const TPainelC*>(filho); painel && painel->FAjustarAoConteudo)
        s = painel->TamanhoDoConteudo();
    return s.expandedTo(filho->minimumSize());
}

// Takes the larger of two extents: the children in a box layout, summed along its direction, and
// the free ones by position. A vertical box with children of 100×30 and 140×40, spacing 6 and
// layout margins of 9 gives 158×94; panel margins of 5 make it 168×104.
QSize TPainelC::TamanhoDoConteudo() const
{
    const QMargins m = contentsMargins();
    int largura = 0, altura = 0;  // inside the margins
    QList<const QWidget*> noLayout;
    if (auto* caixa = qobject_cast<const QBoxLayout*>(layout())) {
        const QMargins ml = caixa->contentsMargins();
        const bool vertical =
            caixa->direction() == QBoxLayout::TopToBottom || caixa->direction() == QBoxLayout::BottomToTop;
        int soma = 0, maior = 0, itens = 0;
        for (int i = 0; i < caixa->count(); ++i) {
            QWidget* w = caixa->itemAt(i)->widget();
            // Spacers and nested layouts have no widget and add nothing here. Widgets inside a
            // nested layout stay out of noLayout and are counted below by their geometry.
            if (!w || w->isHidden()) continue;
            noLayout << w;
            const QSize s = TamanhoParaAlinhamento(w);
            soma += vertical ? s.height() : s.width();
            maior = std::max(maior, vertical ? s.width() : s.height());
            ++itens;
        }
        if (itens > 1) soma += caixa->spacing() * (itens - 1);
        largura = (vertical ? maior : soma) + ml.left() + ml.right();
        altura = (vertical ? soma : maior) + ml.top() + ml.bottom();
    }
    QSize livre(0, 0);  // the free children's far edges, in client coordinates
    for (auto* o : children()) {
        if (!o->isWidgetType()) continue;
        auto* w = static_cast<const QWidget*>(o);
        if (w->isWindow() || w->isHidden() || noLayout.contains(w)) continue;
        auto* painel = qobject_cast<const TPainelC*>(w);
        const QSize s = painel && painel->FAjustarAoConteudo ? painel->TamanhoDoConteudo() : w->size();
        livre = livre.expandedTo(QSize(w->x() + s.width(), w->y() + s.height()));
    }
    // A free child's x and y already include the left and top margins, so only right and bottom
    // are added: x 20, width 50 and a right margin of 5 need 75.
    return QSize(std::max(m.left() + largura + m.right(), livre.width() + m.right()),
                 std::max(m.top() + altura + m.bottom(), livre.height() + m.bottom()));
}

void TPainelC::AjustarAgora()
{
    if (!FAjustarAoConteudo || FAjustando) return;
    // Cleared before measuring, so that a request arriving during this fit can set it again.
    FAjustePendente = false;
    // Resets FAjustando on every way out, the early returns included.
    struct Guarda {
        bool& f;
        ~Guarda() { f = false; }
    } guarda{FAjustando};
    FAjustando = true;
    const QSize s = TamanhoDoConteudo();
    QWidget* pai = parentWidget();
    if (pai && pai->isWindow() && pai->layout() && pai->layout()->count() == 1 && pai->layout()->indexOf(this) == 0) {
        // Filling a window: the window takes the content size plus its own margins.
        const QMargins mp = pai->contentsMargins() + pai->layout()->contentsMargins();
        const QSize cliente(s.width() + mp.left() + mp.right(), s.height() + mp.top() + mp.bottom());
        // Resizing only on a difference lets the cycle of fit, layout request and new fit come to
        // rest.
        if (pai->size() != cliente) pai->resize(cliente);
        return;
    }
    if (auto* caixa = pai ? qobject_cast<QBoxLayout*>(pai->layout()) : nullptr; caixa && caixa->indexOf(this) >= 0) {
        const bool vertical =
            caixa->direction() == QBoxLayout::TopToBottom || caixa->direction() == QBoxLayout::BottomToTop;
        // Only the measure along the box is fixed; across it the layout goes on stretching the
        // panel.
        if (vertical && height() != s.height()) setFixedHeight(s.height());
        if (!vertical && width() != s.width()) setFixedWidth(s.width());
        return;
    }
    if (size() != s) resize(s);
}

// Walks up from this panel and stops at the first one that fits itself. If that one is in the
// middle of a fit, a single event is posted and further requests join it through FAjustePendente.
void TPainelC::PedirAjuste()
{
    for (QWidget* w = this; w; w = w->parentWidget()) {
        auto* painel = qobject_cast<TPainelC*>(w);
        if (!painel || !painel->FAjustarAoConteudo) continue;
        if (painel->FAjustando) {
            if (!painel->FAjustePendente) {
                painel->FAjustePendente = true;
                QCoreApplication::postEvent(painel, new QEvent(WM_AJUSTEPENDENTE));
            }
        } else {
            painel->AjustarAgora();
        }
        return;
    }
}

void TPainelC::setCorBorda(TColor c)
{
    if (FCorBorda == c) return;
    FCorBorda = c;
    update();
}

// The border is part of the children's inset, so the margins are computed again; a negative width
// is ignored.
void TPainelC::setLarguraBorda(int v)
{
    if (v < 0 || FLarguraBorda == v) return;
    FLarguraBorda = v;
    AtualizarMargens();
    update();
}

void TPainelC::setBordaTracejada(bool v)
{
    if (FBordaTracejada == v) return;
    FBordaTracejada = v;
    update();
}

// −1 stands for the palette's radius, resolved in RaioEfetivoPainel; lower values are ignored.
void TPainelC::setRaioCanto(int v)
{
    if (v < -1 || FRaioCanto == v) return;
    FRaioCanto = v;
    AtualizarMargens();
    update();
}

void TPainelC::setElevacao(TElevacaoC v)
{
    // Clamped before the comparison: 7 on a panel already at 4 changes nothing.
    v = std::clamp(v, 0, 4);
    if (FElevacao == v) return;
    FElevacao = v;
    AtualizarMargens();
    update();
}

void TPainelC::setLarguraFaixa(int v)
{
    if (v < 0 || FLarguraFaixa == v) return;
    FLarguraFaixa = v;
    AtualizarMargens();
    update();
}

void TPainelC::setCorFaixa(TColor c)
{
    if (FCorFaixa == c) return;
    FCorFaixa = c;
    update();
}

void TPainelC::setAlturaFaixaTopo(int v)
{
    if (v < 0 || FAlturaFaixaTopo == v) return;
    FAlturaFaixaTopo = v;
    AtualizarMargens();
    update();
}

void TPainelC::setCorFaixaTopo(TColor c)
{
    if (FCorFaixaTopo == c) return;
    FCorFaixaTopo = c;
    update();
}

void TPainelC::setCorFaixaTopo2(TColor c)
{
    if (FCorFaixaTopo2 == c) return;
    FCorFaixaTopo2 = c;
    update();
}

void TPainelC::setColor(TColor c)
{
    if (FColor == c) return;
    FColor = c;
    AtualizarCorDosFilhos();
    update();
}

void TPainelC::AtualizarCorDosFilhos()
{
    // Children read the colour they sit on from the palette: the one painted
    // here, not the window's grey.
    if (FColor == clNone || FColor == clDefault) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ParaQColor(FColor));
    setPalette(pal);
}

// The record's field comes first, then FCorFaixa, then the palette's accent. An empty field name,
// no current record or a text that yields clDefault falls through to the next.
TColor TPainelC::CorDaFaixaAgora() const
{
    if (!FCampoCorFaixa.isEmpty()) {
        const auto* ds = FLink.DataSet();
        if (ds && TemRegistroAtual(ds, false)) {
            const TColor c = TextoParaCor(TextoDoCampo(ds, FCampoCorFaixa, false), clDefault);
            if (c != clDefault) return c;
        }
    }
    return FCorFaixa == clDefault ? Paleta.Acento : FCorFaixa;
}

int TPainelC::RaioPadrao() const { return Paleta.RaioCampo(); }
TColor TPainelC::CorFundoEfetiva() const { return FColor; }

int TPainelC::RaioEfetivoPainel() const
{
    return FRaioCanto >= 0 ? FRaioCanto : RaioPadrao();
}

QRect TPainelC::AreaMoldura() const
{
    return AreaSemSombra(rect(), FElevacao);
}

QRect TPainelC::AreaConteudo() const
{
    QRect r = AreaMoldura();
    // right() is the last column inside, so right() + 1 stops at width 0 instead of a negative
    // one. For a frame of columns 0 to 9 and a strip of 15, left becomes 10.
    r.setLeft(std::min(r.left() + FLarguraFaixa, r.right() + 1));
    r.setTop(std::min(r.top() + FAlturaFaixaTopo, r.bottom() + 1));
    return r;
}

int TPainelC::RecuoDosFilhos() const
{
    // Moves the children's corner in to where the rounded corner's arc crosses its diagonal.
    // Radius 8 gives 8 × 0.293 = 2.34, rounded up to 3; with a border of 1 the inset is 4.
    return int(std::ceil(RaioEfetivoPainel() * (1 - 1 / std::sqrt(2.0)))) + FLarguraBorda;
}

void TPainelC::AtualizarMargens()
{
    // Measured in the panel's own scale context, as everything it paints.
    EscopoFatorCorrente escopo(this, FFatorJanela > 0 ? FFatorJanela : FatorJanelaDe(this));
    int l = 0, t = 0, r = 0, b = 0;
    if (FElevacao > 0) {
        const int alcance = AlcanceSombra(FElevacao);
        const int desl = DeslocamentoSombra(FElevacao);
        l = alcance;
        r = alcance;
        // The shadow is shifted downwards, so the top needs less room and the bottom more.
        t = alcance - desl;
        b = alcance + desl;
    }
    l += FLarguraFaixa;
    t += FAlturaFaixaTopo + TopoExtraDosFilhos();
    const int recuo = RecuoDosFilhos();
    // Without shadow, a side strip of 4, an inset of 4 and a padding of 10 give 18 on the left and
    // 14 on the right. Set before PedirAjuste, because TamanhoDoConteudo reads these margins.
    setContentsMargins(l + recuo + FPadding.left(), t + recuo + FPadding.top(), r + recuo + FPadding.right(),
                       b + recuo + FPadding.bottom());
    if (FAjustarAoConteudo) PedirAjuste();
}

void TPainelC::Escalar(int m, int d)
{
    EscalarMedida(FRaioCanto, m, d);
    EscalarMedida(FLarguraFaixa, m, d);
    EscalarMedida(FAlturaFaixaTopo, m, d);
    AtualizarMargens();
}

void TPainelC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    update();
}

bool TPainelC::event(QEvent* e)
{
    const bool r = TControleJanelaC::event(e);
    // A factor that arrives changes the scaled insets.
    if (e->type() == WM_DEFINIRFATORJANELA || e->type() == QEvent::ParentChange) AtualizarMargens();
    // A child came, went or changed its size: the fitting panel follows.
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved)
        PedirAjuste();
    // A direct fit in the meantime has cleared the flag, and the late event then does nothing.
    if (e->type() == WM_AJUSTEPENDENTE && FAjustePendente) AjustarAgora();
    return r;
}

void TPainelC::Pintar(QPainter& p)
{
    const TColor fundoConteiner =
        parentWidget() ? DeQColor(parentWidget()->palette().window().color()) : FColor;
    // The parent's colour fills the whole rectangle first, so it shows outside the rounded corners
    // and under the shadow.
    PreencherRetangulo(p, rect(), fundoConteiner);
    const QRect moldura = AreaMoldura();
    const int raio = RaioEfetivoPainel();
    const TColor borda = FCorBorda == clDefault ? Paleta.Borda : FCorBorda;
    if (FElevacao > 0) DesenharSombraElevacao(p, moldura, raio, FElevacao, clBlack);
    if (FBordaTracejada) {
        DesenharRetanguloArredondado(p, moldura, raio, FColor, clNone, 0);
        DesenharBordaTracejada(p, moldura, raio, borda, 1.2);
    } else {
        DesenharRetanguloArredondado(p, moldura, raio, FColor, borda, FLarguraBorda);
    }
    const QRect interno = moldura.adjusted(FLarguraBorda, FLarguraBorda, -FLarguraBorda,
                                           -FLarguraBorda);
    // The inner radius shrinks with the border to keep both curves concentric: 8 with a border of
    // 2 gives 6.
    const int raioInterno = std::max(0, raio - FLarguraBorda);
    if (FLarguraFaixa > 0 && !interno.isEmpty()) {
        p.save();
        // The whole inner shape is drawn but clipped to the strip, which thus follows the rounded
        // corners on its outer side and has a straight inner edge.
        p.setClipRect(QRect(interno.left(), interno.top(), FLarguraFaixa, interno.height()),
                      Qt::IntersectClip);
        DesenharRetanguloArredondado(p, interno, raioInterno, CorDaFaixaAgora(), clNone, 0);
        p.restore();
    }
    if (FAlturaFaixaTopo > 0 && !interno.isEmpty()) {
        const TColor c1 = FCorFaixaTopo == clDefault ? Paleta.Acento : FCorFaixaTopo;
        // An unset second colour repeats the first, which makes the strip plain instead of a
        // gradient.
        const TColor c2 = FCorFaixaTopo2 == clDefault ? c1 : FCorFaixaTopo2;
        const QRect faixa(interno.left(), interno.top(), interno.width(),
                          std::min(FAlturaFaixaTopo, interno.height()));
        p.save();
        p.setClipRect(faixa, Qt::IntersectClip);
        if (c1 == c2)
            DesenharRetanguloArredondado(p, interno, raioInterno, c1, clNone, 0);
        else
            PreencherRetanguloDegrade(p, interno, raioInterno, c1, c2, faixa);
        p.restore();
    }
    DesenharConteudo(p, AreaConteudo());
}

// Empty here; Pintar calls it last, so whatever is drawn in it lies over the frame and the strips.
void TPainelC::DesenharConteudo(QPainter&, const QRect&) {}

} // namespace mesalto::controles
