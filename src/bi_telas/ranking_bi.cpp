/*
 * Builds the ranking panel that several dashboard pages share: a titled list of cards with symbol,
 * name, value, bar and percentage, and optionally a slices bar above and a footer below. The
 * constructor draws a single template card, which Ligar then binds to a query together with the
 * list. Before a card is shown, RankingPrepararCard recolours the template's bar for it, so the
 * bar's colour is never fixed at construction. LarguraPedida and Inicio work on the list once it
 * has data.
 */
#include "bi_telas/ranking_bi.h"

#include "bi/moldura_bi.h"
#include "controles/cards/card_dados.h"
#include "controles/cards/grade_itens.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"

#include <QFrame>
#include <limits>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
// Creates a label of the template with its geometry set before its anchors; the field it shows is
// set later by the constructor.
TRotuloC* Rotulo(QWidget* pai, const QString& nome, const QRect& r, Qt::Alignment a, int ancoras) {
    auto* l = new TRotuloC(pai);
    l->setObjectName(nome);
    l->setGeometry(r);
    l->SetAlinhamento(a);
    DefinirAncoras(l, ancoras);
    return l;
}
} // namespace

// Creating the layout with the panel as parent also installs it, so painel->layout() returns this
// QVBoxLayout afterwards and the pages cast it back. A widget can have only one layout, so call
// this once per panel.
QVBoxLayout* LayoutDoPainelBI(TPanelTituloC* painel, int margemBaixo) {
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(10, 6, 10, margemBaixo);
    return l;
}

// Adds the parts from top to bottom, in the order in which they appear in the panel. Fatias and
// Rodape are created only on request and Detalhe only when the definition names a detail field, so
// code that uses them must know how the panel was built.
TPainelRankingBI::TPainelRankingBI(const QString& nomePainel, const TDefRankingBI& def, bool comFatias,
                                   bool comRodape, QWidget* pai)
    : m_def(def) {
    Painel = new TPanelTituloC(pai);
    Painel->setObjectName(nomePainel);
    auto* l = LayoutDoPainelBI(Painel);
    l->setSpacing(6);
    if (comFatias) {
        Fatias = new TProgressoC(Painel);
        // The two-letter prefix is swapped: "pnPedSituacao" gives "prPedSituacao". Names passed in
        // need such a prefix, or real letters are lost.
        Fatias->setObjectName(QStringLiteral("pr") + nomePainel.mid(2));
        Fatias->setFixedHeight(10);
        l->addWidget(Fatias);
    }
    Lista = new TListaCardsC(Painel);
    Lista->setObjectName(def.Lista);
    Lista->setLayout(lcLista);
    Lista->setAlturaCard(def.AlturaCard);
    Lista->setEspacoVertical(2);
    Lista->setMargem(2);
    Lista->setSelecao(msNenhuma);
    Lista->setRealcarCorrente(false);
    Lista->setMostrarMarcador(false);
    Lista->setBordaCard(false);
    Lista->setElevacaoCard(0);
    Lista->setTextoVazio(def.TextoVazio);
    // Asks the grid calculation for the height of that many whole cards, with the list's own gap
    // and margin, so these have to be set before. With zero no minimum is imposed.
    if (def.CardsInteiros > 0)
        Lista->setMinimumHeight(TGradeDeItensC::Iniciar(false, 0, 0, 0, def.AlturaCard, 0, Lista->EspacoVertical(),
                                                        Lista->Margem(), 0, false, def.CardsInteiros)
                                    .AlturaTotal());
    // The template is drawn for a narrow card; wider cards stretch the name
    // and keep the figures against the right edge.
    Lista->setGeometry(0, 0, 320, 4 * def.AlturaCard);
    // The design width of a card, measured from the geometry just given. Below 200 the figures
    // would leave no room for the name, so 300 is taken.
    int W = Lista->RetanguloDe(0).width();
    if (W < 200)
        W = 300;
    const int h = def.AlturaCard;
    QWidget* m = Lista->Modelo();
    m->resize(W, h);
    const bool comDetalhe = !def.CampoDetalhe.isEmpty();
    // The symbol leaves 6 pixels of the card's height free, up to a limit set by the layout. With
    // detail, a card of 36 gives min(30, 28) = 28 and one of 28 gives 22; without detail, a card
    // of 25 gives 19.
    const int lado = comDetalhe ? std::min(h - 6, 28) : std::min(h - 6, 19);
    QWidget* simbolo;
    // An avatar is made from the name field alone, whereas the icon needs the query to supply the
    // fields "icone" and "cor".
    if (def.Avatar) {
        auto* a = new TAvatarC(m);
        a->setCampoNome(def.CampoNome);
        a->setLado(lado);
        simbolo = a;
    } else {
        auto* ic = new TIconeSoltoC(m);
        ic->setCampoIcone(QStringLiteral("icone"));
        ic->setCampoCorFundo(QStringLiteral("cor"));
        ic->setFundo(fiQuadrado);
        ic->setCor(TColor(0xFFFFFF));
        ic->setRaioCanto(5);
        simbolo = ic;
    }
    simbolo->setObjectName(QStringLiteral("ic") + def.Lista.mid(2));
    // Centred in the height: a symbol of 28 in a card of 36 starts at 4.
    simbolo->setGeometry(4, (h - lado) / 2, lado, lado);
    // The text starts 8 pixels after the symbol, at 40 for a symbol of 28 and at 31 for one of 19.
    const int x0 = 4 + lado + 8;
    const int esquerdaTopo = akLeft | akTop, direitaTopo = akTop | akRight, estica = akLeft | akTop | akRight;
    const Qt::Alignment direita = Qt::AlignRight;
    Barra = new TProgressoC(m);
    Barra->setObjectName(def.Barra);
    // The scale is a percentage, so "barra" is expected to run from 0 to 100.
    Barra->SetMaximo(100);
    Barra->SetCampoValor(QStringLiteral("barra"));
    Barra->SetEspessura(6);
    // The figures keep a narrow block at the right, so the name and the
    // detail the queries write read whole at the design width.
    if (comDetalhe) {
        // Traced with W = 300, h = 36 and a symbol of 28: name 40 to 170, value 174 to 246,
        // percentage 250 to 296. In the second row the detail takes 40 to 230 and the bar 236 to
        // 296, at y = 18 + (18 - 6) / 2 = 24. The first row is 21 high, 3 more than half.
        const int meia = h / 2;
        // the name shares its row with the value, the detail only with the bar;
        // the first row reaches a little into the second, so that an accent
        // over a capital ("SALÃO") stays inside the card
        const int linha = meia + 3;
        Nome = Rotulo(m, def.Lista + QStringLiteral("Nome"), QRect(x0, 0, W - x0 - 130, linha), Qt::AlignLeft, estica);
        Detalhe = Rotulo(m, def.Lista + QStringLiteral("Detalhe"), QRect(x0, meia, W - x0 - 70, h - meia - 1),
                         Qt::AlignLeft, estica);
        Detalhe->SetVariante(trSubtexto);
        // "100,0%" whole at any factor: a small font grows a little more than it
        Valor = Rotulo(m, def.Lista + QStringLiteral("Valor"), QRect(W - 126, 0, 72, linha), direita, direitaTopo);
        Percentual = Rotulo(m, def.Lista + QStringLiteral("Pct"), QRect(W - 50, 0, 46, linha), direita, direitaTopo);
        Barra->setGeometry(W - 64, meia + (h - meia - 6) / 2, 60, 6);
    } else {
        // Everything shares one row here. With W = 300, h = 25 and a symbol of 19: name 31 to 136,
        // value 140 to 212, bar 216 to 248, percentage 252 to 298. Changing one width means
        // shifting its neighbours.
        Nome = Rotulo(m, def.Lista + QStringLiteral("Nome"), QRect(x0, 0, W - x0 - 164, h), Qt::AlignLeft, estica);
        Valor = Rotulo(m, def.Lista + QStringLiteral("Valor"), QRect(W - 160, 0, 72, h), direita, direitaTopo);
        Barra->setGeometry(W - 84, (h - 6) / 2, 32, 6);
        Percentual = Rotulo(m, def.Lista + QStringLiteral("Pct"), QRect(W - 48, 0, 46, h), direita, direitaTopo);
    }
    // Held to the right edge like the figures, so a wider card lengthens the name and not the bar.
    DefinirAncoras(Barra, direitaTopo);
    DefinirAncoras(simbolo, esquerdaTopo);
    Nome->setCampoTexto(def.CampoNome);
    Nome->SetElidir(true);
    // Detalhe exists only in the two-row layout.
    if (Detalhe)
        Detalhe->setCampoTexto(def.CampoDetalhe);
    Valor->setCampoTexto(QStringLiteral("valor"));
    Valor->SetFormato(QStringLiteral("#,##0.00"));
    Valor->SetNegritoDetalhe(false);
    Percentual->setCampoTexto(QStringLiteral("participacao"));
    Percentual->SetFormato(QStringLiteral("0.0"));
    Percentual->SetSufixo(QStringLiteral("%"));
    Percentual->SetVariante(trSubtexto);
    // Comes after the last child has its place and anchors. The cast relies on the list's template
    // being a TPainelCardC.
    static_cast<TPainelCardC*>(m)->FixarDesenho();
    l->addWidget(Lista, 1);
    if (comRodape) {
        auto* linha = new QFrame(Painel);
        linha->setFrameShape(QFrame::HLine);
        linha->setStyleSheet(QStringLiteral("color: #E3E8EF;"));
        l->addWidget(linha);
        Rodape = new TRotuloC(Painel);
        // One list has a footer name of its own; the others derive it, so "lcPedSituacao" gives
        // "lbPedSituacaoRodape".
        Rodape->setObjectName(def.Lista == QLatin1String("lcGerOperadores") ? QStringLiteral("lbGerOpRodape")
                                                                             : QStringLiteral("lb") + def.Lista.mid(2) +
                                                                                   QStringLiteral("Rodape"));
        Rodape->SetVariante(trSubtexto);
        Rodape->setFixedHeight(18);
        l->addWidget(Rodape);
    }
    Lista->OnPrepararCard = RankingPrepararCard;
}

// The template holds a single progress bar as a direct child, so its type is enough to find it.
// The slices bar belongs to the panel, not to the template, and is not picked up.
TProgressoC* BarraDaLista(TListaCardsC* Lista) {
    return Lista ? Lista->Modelo()->findChild<TProgressoC*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The cards share one template bar, so its colour has to be set again for each card or it would
// keep that of the card before. Without a bar or a query nothing is changed.
void RankingPrepararCard(TListaCardsC* Sender, int, const TDadosCardC&) {
    TProgressoC* barra = BarraDaLista(Sender);
    dados::ConjuntoDados* q = Sender ? Sender->DataSet() : nullptr;
    if (!barra || !q)
        return;
    QString nome;
    // A negative result means the ranking has no colour for the row, and the bar then takes the
    // colour an avatar derives from the name. Zero is a colour like any other, which is why the
    // test is >= 0.
    const int cor = TMolduraBI::CorDoRanking(*q, &nome);
    barra->SetCor(cor >= 0 ? TColor(cor) : TAvatarC::CorDoNome(nome));
}

// Points both the template's controls and the list at the same query. Only direct children of the
// template are visited, so a control put inside a container there would stay unbound.
void TPainelRankingBI::Ligar(dados::ConjuntoDados* q) {
    for (QObject* o : Lista->Modelo()->children())
        if (auto* c = qobject_cast<TControleDeCardDBC*>(o))
            c->setDataSource(q);
    Lista->setDataSource(q);
}

void TPainelRankingBI::Recarregar() { Lista->Recarregar(); }

// Gives the panel width at which the longest name and detail would just fit, from the labels'
// present widths. A panel of 320 whose name label has 130 pixels and a longest name of 150 lacks
// 150 + 2 - 130 = 22, so 342 is returned; with a longest name of 100 the answer is 292, less than
// now.
int TPainelRankingBI::LarguraPedida() const {
    dados::ConjuntoDados* q = Lista->DataSet();
    // what the longest text lacks (negative: the room it leaves)
    int falta = std::numeric_limits<int>::min();
    if (q && q->Active())
        for (TRotuloC* r : {Nome, Detalhe}) {
            if (!r)
                continue;
            // A query without this field is skipped, so it does not affect the result.
            const dados::Campo* c = q->FindField(r == Nome ? m_def.CampoNome : m_def.CampoDetalhe);
            if (!c)
                continue;
            // Measured in the label's own font, since name and detail are drawn in different
            // variants.
            const QFontMetrics fm(r->FontePrincipal());
            for (int i = 0; i < q->RecordCount(); ++i)
                falta = std::max(falta, fm.horizontalAdvance(q->ValorNaLinha(i, c->Index()).toString()) + 2 - r->width());
        }
    // The starting value is still there when nothing was measured: no open query, no rows or no
    // such field. The present width is returned then, and adding to that value would give a
    // meaningless one.
    if (falta == std::numeric_limits<int>::min())
        return Painel->width();
    return Painel->width() + falta;
}

// Scrolls back to the first card, and leaves an empty list alone.
void TPainelRankingBI::Inicio() {
    if (Lista->Quantidade() > 0)
        Lista->GarantirVisivel(0);
}

} // namespace mesalto::bi
