// What every page of the dashboard is made of: the KPI cards, the middle row
// of charts and rankings, the grid; and the charts' empty state.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/badge.h"
#include "controles/cards/card_dados.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/grafico.h"
#include "controles/foundation/texto.h"
#include "controles/foundation/vazio.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/progresso.h"
#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>
#include "controles/grid/rotulo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

namespace {

// Turns a semantic colour into the palette's current value, read from Paleta on each call rather
// than stored. The switch has no default on purpose-neutral grounds that matter to a maintainer: a
// compiler that checks enum switches can then point at an enumerator added without a case.
TColor Cor(TCorBI c) {
    switch (c) {
    case TCorBI::Texto: return Paleta.Texto;
    case TCorBI::TextoMuted: return Paleta.TextoMuted;
    case TCorBI::Sucesso: return Paleta.Sucesso;
    case TCorBI::Erro: return Paleta.Erro;
    case TCorBI::Alerta: return Paleta.Alerta;
    case TCorBI::Acento: return Paleta.Acento;
    }
    // Reached only by a value outside the six cases above, which gets the plain text colour.
    return Paleta.Texto;
}

// The empty state over a chart without points, in the look of the lists' and
// grids' empty states; it follows the chart's size and lets clicks through.
class TVazioGraficoBI : public QWidget {
public:
    // The chart is the parent, so Qt deletes the overlay together with it. It starts hidden, and
    // MostrarPontosBI decides at each load whether it shows. No layout manages it, hence the event
    // filter: a child widget does not follow its parent's size by itself.
    TVazioGraficoBI(TGraficoC* g, const QString& texto) : QWidget(g), Texto(texto) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        g->installEventFilter(this);
        // The filter reports later resizes only, so the size the chart already has must be taken
        // here.
        setGeometry(g->rect());
        hide();
    }
    // Read at each paint and written directly by DefinirVazioDoGrafico when the chart already has
    // its overlay.
    QString Texto;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DesenharVazio(p, rect(), Texto, QString());
    }
    // Qt updates a widget's geometry before it delivers the resize event, so the parent's rect is
    // already the new one here.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // False lets the chart go on to handle its own events, the resize included.
        return false;
    }
};

} // namespace

// ---------------------------------------------------------------- card

TCardKpiBI::TCardKpiBI(const QString& nome, TIconeC icone, int cor, QWidget* pai) : QWidget(pai), m_corIcone(cor) {
    // The style sheet below selects by this exact name. Both are built from nome, and if one
    // changed alone the card would lose its border and background. The selector also keeps the
    // border off the child labels, which have other names.
    setObjectName(QStringLiteral("kp") + nome);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#kp%1 { background: white; border: 1px solid #C8D4E5; border-radius: 8px; }").arg(nome));
    // A plain QWidget subclass does not paint a style sheet's background and border unless this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(2);
    Rotulo = new TRotuloC(this);
    Rotulo->setObjectName(QStringLiteral("lb%1Rotulo").arg(nome));
    Rotulo->SetCorTexto(7365724);
    Rotulo->SetQuebrarLinha(true);
    // The caption's limit of two lines is repeated in ajustarAlturas, which passes 2 when it
    // measures this text; change them together.
    Rotulo->SetMaximoLinhas(2);
    Rotulo->SetAlinhamentoVertical(Qt::AlignTop);
    Valor = new TRotuloC(this);
    Valor->setObjectName(QStringLiteral("lb%1Valor").arg(nome));
    Valor->SetCorTexto(2367259);
    QFont f = Valor->font();
    f.setPointSize(14);
    f.setBold(true);
    Valor->setFont(f);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(6);
    Badge = new TBadgeC(this);
    Badge->setObjectName(QStringLiteral("bd") + nome);
    Badge->setAjustarLargura(true);
    Sub = new TRotuloC(this);
    Sub->setObjectName(QStringLiteral("lb%1Sub").arg(nome));
    Sub->SetCorTexto(Paleta.TextoMuted);
    // a sub-text longer than the room beside the badge goes on a second line
    Sub->SetQuebrarLinha(true);
    // Four lines here must match the 4 that ajustarAlturas passes when it measures the sub-text.
    Sub->SetMaximoLinhas(4);
    Sub->SetAlinhamentoVertical(Qt::AlignTop);
    // A first reservation of two lines, until ajustarAlturas measures the real text and replaces
    // it.
    Sub->setMinimumHeight(2 * QFontMetrics(Sub->FontePrincipal()).lineSpacing() + 2);
    auto* colunaSub = new QVBoxLayout;
    // the first line level with the badge's text
    colunaSub->setContentsMargins(0, (20 - QFontMetrics(Sub->FontePrincipal()).lineSpacing()) / 2, 0, 0);
    colunaSub->addWidget(Sub);
    linha->addWidget(Badge, 0, Qt::AlignTop);
    linha->addLayout(colunaSub, 1);
    Icone = new TIconeSoltoC(this);
    Icone->setObjectName(QStringLiteral("ic") + nome);
    Icone->setIcone(icone);
    Icone->setFundo(fiQuadrado);
    Icone->setCorFundo(TColor(cor));
    Icone->setCor(TColor(0xFFFFFF));
    Icone->setRaioCanto(6);
    Icone->setFixedSize(26, 26);
    // the caption on the card's whole width, the icon at the right of the value
    auto* linhaValor = new QHBoxLayout;
    linhaValor->setSpacing(8);
    linhaValor->addWidget(Valor, 1);
    linhaValor->addWidget(Icone, 0, Qt::AlignVCenter | Qt::AlignRight);
    l->addWidget(Rotulo);
    l->addLayout(linhaValor);
    l->addLayout(linha);
    // A starting floor; ajustarAlturas later replaces it with the scaled 92 or the height the
    // contents need, whichever is larger.
    setMinimumHeight(92);
    // These four are the widgets whose sizes ajustarAlturas sets itself: the card's least height,
    // the caption's height, the sub-text's least height and the badge's size.
    for (QWidget* w : std::initializer_list<QWidget*>{this, Rotulo, Sub, Badge})
        w->setProperty(MedidaPropria, true);
}

// Copies one model card into the widgets, replacing what the previous load left. The measuring
// comes last because the heights depend on the new texts and on whether the badge is visible.
void TCardKpiBI::Mostrar(const TCardBI& c) {
    Rotulo->SetTexto(c.Rotulo);
    Valor->SetTexto(c.Valor);
    // A fixed colour of zero or more wins, so 0 is a real colour (black) and a negative number
    // means none was given. The semantic Texto uses the card's own 2367259, the same as in the
    // constructor, and not the palette's text colour.
    Valor->SetCorTexto(c.CorValorFixa >= 0      ? TColor(c.CorValorFixa)
                       : c.CorValor == TCorBI::Texto ? TColor(2367259)
                                                    : Cor(c.CorValor));
    // Visibility has to be settled before ajustarAlturas, which takes the badge's width away from
    // the sub-text only when the badge shows.
    Badge->setVisible(c.TemBadge);
    Badge->setTexto(c.Badge.Texto);
    Badge->setCor(c.Badge.CorFixa >= 0 ? TColor(c.Badge.CorFixa) : Cor(c.Badge.Cor));
    Sub->SetTexto(c.Sub);
    // A negative CorIcone goes back to the colour given at construction, so a colour set by an
    // earlier load does not stay behind.
    Icone->setCorFundo(TColor(c.CorIcone >= 0 ? c.CorIcone : m_corIcone));
    ajustarAlturas();
}

// A new width changes where the texts wrap, and with that the heights they need.
void TCardKpiBI::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ajustarAlturas();
}

// Works from the inside out: the badge's size first, because it narrows the sub-text, then the
// caption, then the sub-text, and at last the card's own least height from the sum. Each size is
// set only if it differs. This method runs inside resizeEvent, and a setter called with no change
// to make would still cost layout work there.
void TCardKpiBI::ajustarAlturas() {
    {
        EscopoFatorCorrente escopo(Badge, FatorJanelaDe(this));
        // The badge is as wide as its text asks, with 24 as the floor, and 20 high, both scaled
        // for the window.
        const QSize badge(std::max(Badge->LarguraIdeal(), NaEscala(this, 24)), NaEscala(this, 20));
        if (Badge->size() != badge || Badge->minimumSize() != badge)
            Badge->setFixedSize(badge);
    }
    const QMargins m = layout()->contentsMargins();
    const int largura = width() - m.left() - m.right();
    // A card narrower than its margins has no room to wrap text in, so the heights stay as they
    // are until a resize brings a usable width.
    if (largura <= 0)
        return;
    // the lines' full height: at some sizes the font's leading is negative
    auto altura = [](const QFont& f, const QString& t, int w, int linhas) {
        // The largest of three measures wins. The single line spacing is the floor that keeps a
        // height even for an empty text.
        const QFontMetrics fm(f);
        return std::max({fm.lineSpacing(), MedirTextoQuebrado(f, t, w, linhas).Altura,
                         fm.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, t).height()});
    };
    // A caption with an accent above and a cedilla below ("PROMOÇÕES") inks
    // past the font's line: room for what passes it keeps both whole.
    const QFontMetricsF fr(Rotulo->FontePrincipal());
    // The rectangle is relative to the baseline, so its top is negative above it. With an ascent
    // of 12 and a top of -13.4 the ink passes by 1.4, rounded up to 2; with a descent of 3 and a
    // bottom of 3.2 it passes by 0.2, rounded up to 1. The caption then gets 3 extra pixels.
    const QRectF tinta = fr.tightBoundingRect(Rotulo->TextoEfetivo());
    const int alem = int(std::ceil(std::max(0.0, -(fr.ascent() + tinta.top())))) +
                     int(std::ceil(std::max(0.0, tinta.bottom() - fr.descent())));
    const int rotulo = altura(Rotulo->FontePrincipal(), Rotulo->TextoEfetivo(), largura, 2) + alem;
    if (Rotulo->height() != rotulo || Rotulo->minimumHeight() != rotulo)
        Rotulo->setFixedHeight(rotulo);
    // beside the badge, on at least two lines
    const int larguraSub = largura - (Badge->isVisibleTo(this) ? Badge->width() + NaEscala(this, 6) : 0);
    const QFontMetrics fs(Sub->FontePrincipal());
    // A short or empty sub-text still holds two lines. With a line spacing of 15 and a font height
    // of 16 the floor is 2 * 16 + 2 = 34.
    const int sub = std::max(2 * std::max(fs.lineSpacing(), fs.height()) + 2,
                             altura(Sub->FontePrincipal(), Sub->TextoEfetivo(), larguraSub, 4));
    if (Sub->minimumHeight() != sub)
        Sub->setMinimumHeight(sub);
    // the card's own least height would let the row squeeze its texts out
    layout()->invalidate();
    const int alto = std::max(NaEscala(this, 92), layout()->totalMinimumSize().height());
    if (minimumHeight() != alto)
        setMinimumHeight(alto);
}

// ---------------------------------------------------------------- page

TPaginaTelaBI::TPaginaTelaBI(const QString& nome, const QString& curto, const TDefCardBI (&defs)[5], QWidget* pai)
    : QWidget(pai) {
    setObjectName(nome);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(10);
    // The five cards share the row equally, each with a stretch of 1.
    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    for (int i = 0; i < 5; ++i) {
        Cards[i] = new TCardKpiBI(U(defs[i].Nome), defs[i].Icone, defs[i].Cor, this);
        cards->addWidget(Cards[i], 1);
    }
    l->addLayout(cards);
    auto* meio = new QHBoxLayout;
    meio->setSpacing(10);
    // Kept because rankings, extra panels and the second chart are added to this row after
    // construction, and DividirMeio changes its stretches.
    m_meio = meio;
    PainelGrafico = new TPanelTituloC(this);
    PainelGrafico->setObjectName(QStringLiteral("pn%1Grafico").arg(curto));
    auto* lg = LayoutDoPainelBI(PainelGrafico, 10);
    Fatias = new TProgressoC(PainelGrafico);
    Fatias->setObjectName(QStringLiteral("pr%1").arg(curto));
    Fatias->setFixedHeight(12);
    Grafico = new TGraficoC(PainelGrafico);
    Grafico->setObjectName(QStringLiteral("gr%1Grafico").arg(curto));
    // The page starts with both the slice bar and the chart; the page's wiring and its loaders
    // hide what it does not use.
    Grafico->setMostrarValores(false);
    lg->addWidget(Fatias);
    lg->addWidget(Grafico, 1);
    meio->addWidget(PainelGrafico, 1);
    // The cards take no stretch, while this row has 2 and the grid below 3, so spare height goes
    // roughly two fifths to the charts and three fifths to the grid.
    l->addLayout(meio, 2);
    PainelGrade = new TPanelTituloC(this);
    PainelGrade->setObjectName(QStringLiteral("pn%1Grade").arg(curto));
    auto* lgr = LayoutDoPainelBI(PainelGrade, 10);
    Grade = new TDBGridCv2(PainelGrade);
    Grade->setObjectName(QStringLiteral("gr%1Grade").arg(curto));
    Grade->SetMostrarRodape(true);
    Grade->SetPreencherLargura(true);
    lgr->addWidget(Grade);
    l->addWidget(PainelGrade, 3);
}

// Replaces the chart's points instead of adding to them, so a reload starts clean. A point with a
// negative Cor takes its semantic colour. An empty list shows the empty state, if the chart was
// given one by DefinirVazioDoGrafico.
void MostrarPontosBI(TGraficoC* g, const QVector<TPontoBI>& pontos) {
    g->Modelo().LimparPontos();
    for (const TPontoBI& p : pontos)
        g->Acrescentar(p.Rotulo, p.Valor, p.Cor >= 0 ? TColor(p.Cor) : Cor(p.CorSemantica));
    if (auto* vazio = g->findChild<TVazioGraficoBI*>(QString(), Qt::FindDirectChildrenOnly))
        vazio->setVisible(pontos.isEmpty());
    g->update();
}

// The first call creates the overlay, which the chart then owns; a later call changes the text
// alone, so overlays do not pile up.
void DefinirVazioDoGrafico(TGraficoC* g, const QString& texto) {
    if (auto* vazio = g->findChild<TVazioGraficoBI*>(QString(), Qt::FindDirectChildrenOnly))
        vazio->Texto = texto;
    else
        new TVazioGraficoBI(g, texto);
}

// Returns an empty string both when there is no overlay and when it is hidden. isVisibleTo
// compares against the chart, so the answer does not depend on the page being on screen.
QString VazioVisivelDoGrafico(const TGraficoC* g) {
    auto* vazio = g->findChild<TVazioGraficoBI*>(QString(), Qt::FindDirectChildrenOnly);
    return vazio && vazio->isVisibleTo(g) ? vazio->Texto : QString();
}

// A slice without a fixed colour takes one computed from its name, so the same name keeps its
// colour from one load to the next. With no slices the bar disappears, which is how loaders put it
// away: they pass an empty TFatiasBI.
void MostrarFatiasBI(TProgressoC* barra, const TFatiasBI& f) {
    QVector<TFatiaProgressoC> v;
    for (const TFatiaBI& s : f.Fatias)
        v << TFatiaProgressoC{s.Valor, s.Cor >= 0 ? TColor(s.Cor) : TAvatarC::CorDoNome(s.Nome), s.Nome};
    barra->SetMaximo(f.Maximo);
    barra->DefinirFatias(v);
    barra->setVisible(!v.isEmpty());
}

void TPaginaTelaBI::MostrarPontos(const QVector<TPontoBI>& pontos) { MostrarPontosBI(Grafico, pontos); }

void TPaginaTelaBI::MostrarFatias(const TFatiasBI& f) { MostrarFatiasBI(Fatias, f); }

// The returned pointer stays valid as more rankings are added: the vector holds unique_ptrs, so
// its growth moves the pointers and not the panels' objects.
TPainelRankingBI* TPaginaTelaBI::AcrescentarRanking(const QString& painel, const TDefRankingBI& def, bool comFatias,
                                                   bool comRodape, bool antes, int peso) {
    auto r = std::make_unique<TPainelRankingBI>(painel, def, comFatias, comRodape, this);
    // Inserted right before the main chart, so two rankings added with antes stand in the order of
    // their calls, followed by the chart. Without antes the panel goes to the end of the row.
    if (antes)
        m_meio->insertWidget(m_meio->indexOf(PainelGrafico), r->Painel, peso);
    else
        m_meio->addWidget(r->Painel, peso);
    Rankings.push_back(std::move(r));
    return Rankings.back().get();
}

void TPaginaTelaBI::InserirNoMeio(QWidget* w, int peso) { m_meio->insertWidget(0, w, peso); }

void TPaginaTelaBI::PesoNoMeio(QWidget* w, int peso) {
    m_meio->setStretchFactor(w, peso);
    // Forgets the weight DividirMeio remembered for this panel; otherwise its next run would put
    // the old one back over the new.
    m_pesos.remove(w);
}

// Shares the middle row's width so that headers and ranking cards are not cut. It first restores
// the normal weights and lays the row out, then compares each panel's width with its need. Only if
// some panel falls short, and the total is enough for everyone, do the needs become the weights.
void TPaginaTelaBI::DividirMeio() {
    // Widths mean nothing until the page has been laid out on screen.
    if (!isVisible())
        return;
    struct Item {
        TPanelTituloC* painel;
        int precisa;
    };
    std::vector<Item> itens;
    for (int i = 0; i < m_meio->count(); ++i) {
        auto* p = qobject_cast<TPanelTituloC*>(m_meio->itemAt(i)->widget());
        if (!p || p->isHidden())
            continue;
        // The first time a panel is seen its stretch is still the one chosen by the page, so that
        // is what is remembered.
        if (!m_pesos.contains(p))
            m_pesos.insert(p, m_meio->stretch(i));
        // Every run starts again from the page's own weight, not from the one an earlier run
        // computed for other texts.
        m_meio->setStretch(i, m_pesos.value(p));
        int precisa = 0;
        // Only a header with a plain info text, with no value and no dot, has its need computed;
        // for the others it stays 0.
        if (!p->Info().isEmpty() && p->InfoValor().isEmpty() && !p->MostrarPontoInfo()) {
            QFont ft = p->FonteTitulo().fonte();
            const int titulo = QFontMetrics(ft).horizontalAdvance(p->Titulo());
            const int info = QFontMetrics(p->FonteInfo().fonte()).horizontalAdvance(p->Info());
            // what the header keeps beside its two texts: the frame, the
            // margins and the gap between them
            const int cheio = (p->AreaInfo().isEmpty() ? p->AreaTitulo().right() : p->AreaInfo().right()) + 1 -
                              p->AreaTitulo().left();
            // The panel's width less what the texts' areas span gives the fixed part. For a panel
            // of 300 whose title starts at 12 and whose info ends at 287, that is 300 - 276 = 24.
            // A title of 150, a gap of 12 and an info of 80 then need 24 + 150 + 12 + 80 + 1 =
            // 267.
            precisa = p->width() - cheio + titulo + NaEscala(p, 12) + info + 1;
        }
        itens.push_back({p, precisa});
    }
    // Applies the restored weights at once, so the widths compared below are those of the normal
    // division.
    m_meio->activate();
    bool falta = false;
    for (Item& it : itens) {
        // a ranking's panel needs the width its cards' names and details ask;
        // another panel of cards gives none of its width away
        int cards = 0;
        for (const auto& r : Rankings)
            if (r->Painel == it.painel)
                cards = r->LarguraPedida();
        // Its current width becomes its need, which keeps it from being a donor.
        if (!cards && it.painel->findChild<TListaCardsC*>())
            cards = it.painel->width();
        falta = falta || it.painel->width() < std::max(it.precisa, cards);
        it.precisa = std::max(it.precisa, cards);
    }
    // Everything already fits, so the page's own weights stay in force.
    if (!falta)
        return;
    int soma = 0, larguras = 0;
    for (const Item& it : itens) {
        soma += it.precisa;
        larguras += it.painel->width();
    }
    // only when every header can read whole; shares in proportion to the
    // needs give each at least its own
    if (soma > larguras)
        return;
    // Two panels of 300 that need 340 and 200 ask for 540 out of 600; the weights 340 and 200 give
    // them about 378 and 222. The floor of 1 keeps a panel with no computed need from getting a
    // zero stretch.
    for (const Item& it : itens)
        m_meio->setStretch(m_meio->indexOf(it.painel), std::max(1, it.precisa));
    m_meio->activate();
}

// Adds a second chart at the right end of the middle row. Grafico2 and PainelGrafico2 are assigned
// here, so a loader may use them only on a page that has gone through this call. Its empty state
// has to be set separately.
void TPaginaTelaBI::CriarSegundoGrafico(const QString& painel, const QString& grafico, const QString& titulo) {
    PainelGrafico2 = new TPanelTituloC(this);
    PainelGrafico2->setObjectName(painel);
    PainelGrafico2->setTitulo(titulo);
    auto* l = LayoutDoPainelBI(PainelGrafico2, 10);
    Grafico2 = new TGraficoC(PainelGrafico2);
    Grafico2->setObjectName(grafico);
    Grafico2->setMostrarValores(false);
    l->addWidget(Grafico2, 1);
    m_meio->addWidget(PainelGrafico2, 1);
}

} // namespace mesalto::bi
