// The overview page: health by area, the loose cash book and the purchases
// above need.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/badge.h"
#include "controles/cards/card_dados.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/grafico.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/rotulo.h"

#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

// Runs as construction only: it builds the widgets, ties them to their sources and leaves a loader
// with m_moldura. No figure is shown from here; each run of that loader fills Panorama and then
// copies its results into the widgets made below.
void TFBIV2::criarPanorama() {
    auto* pg = m_paginas[pbPanorama];
    for (auto* c : pg->Cards)
        c->show();
    pg->PainelGrafico->hide();
    // the areas: icon, name, value, status badge, arrow to the area's page and the reason
    m_panAreas = new TPanelTituloC(pg);
    m_panAreas->setObjectName(U("pnPanAreas"));
    m_panAreas->setTitulo(U("Saúde por área"));
    auto* la = LayoutDoPainelBI(m_panAreas);
    m_lcPanAreas = new TListaCardsC(m_panAreas);
    m_lcPanAreas->setObjectName(U("lcPanAreas"));
    m_lcPanAreas->setLayout(lcLista);
    m_lcPanAreas->setAlturaCard(44);
    m_lcPanAreas->setEspacoVertical(2);
    m_lcPanAreas->setSelecao(msNenhuma);
    m_lcPanAreas->setMostrarMarcador(false);
    m_lcPanAreas->setTextoVazio(U("Sem dados no período"));
    // A provisional size, so that the card rectangle asked for next has something to be measured
    // from.
    m_lcPanAreas->setGeometry(0, 0, 420, 200);
    // W is the design width of one card. Every child is placed from it and then anchored, so a
    // template narrower than 300 would squeeze the name (W - 250) to less than 50 pixels; 400 is
    // used instead.
    int W = m_lcPanAreas->RetanguloDe(0).width();
    if (W < 300)
        W = 400;
    // One template widget stands for the cards of the list, so what is set on it here applies to
    // the area rows alike. Its 44 pixels repeat the card height given above and the two have to
    // change together.
    QWidget* m = m_lcPanAreas->Modelo();
    m->resize(W, 44);
    auto* ic = new TIconeSoltoC(m);
    ic->setCampoIcone(U("icone"));
    ic->setCampoCorFundo(U("cor"));
    ic->setFundo(fiQuadrado);
    ic->setCor(TColor(0xFFFFFF));
    ic->setRaioCanto(5);
    ic->setGeometry(4, 8, 28, 28);
    DefinirAncoras(ic, akLeft | akTop);
    // Creates a label of the template bound to one field. The geometry is set before the anchors,
    // and the label is returned so the caller can go on to its variant or alignment.
    auto rot = [m](const char* nome, const char* campo, const QRect& r, int ancoras) {
        auto* l = new TRotuloC(m);
        l->setObjectName(U(nome));
        l->setCampoTexto(U(campo));
        l->setGeometry(r);
        DefinirAncoras(l, ancoras);
        return l;
    };
    // With W = 400 the first row runs: name 40 to 190, value 194 to 294, badge 300 to 370, arrow
    // 374 to 394. The reason below takes 40 to 370, so it also ends before the arrow. Name and
    // reason are anchored on both sides and take up extra width; value, badge and arrow keep to
    // the right edge.
    rot("lbPanArea", "area", QRect(40, 3, W - 250, 18), akLeft | akTop | akRight);
    rot("lbPanMotivo", "motivo", QRect(40, 22, W - 70, 18), akLeft | akTop | akRight)->SetVariante(trSubtexto);
    auto* valor = rot("lbPanValor", "valor", QRect(W - 206, 3, 100, 18), akTop | akRight);
    valor->SetAlinhamento(Qt::AlignRight);
    auto* st = new TBadgeC(m);
    st->setObjectName(U("bdPanStatus"));
    st->setCampoTexto(U("status"));
    st->setCampoCor(U("cor_status"));
    st->setGeometry(W - 100, 3, 70, 18);
    DefinirAncoras(st, akTop | akRight);
    auto* seta = new TIconeSoltoC(m);
    seta->setCampoIcone(U("seta"));
    seta->setCor(TColor(7365724));
    seta->setGeometry(W - 26, 12, 20, 20);
    DefinirAncoras(seta, akTop | akRight);
    // Binds the template's direct children that are card data controls; a control nested deeper
    // would not be reached. It has to come after the last child is created.
    for (QObject* o : m->children())
        if (auto* c = qobject_cast<TControleDeCardDBC*>(o))
            c->setDataSource(&Panorama.Areas);
    st->setDataSource(&Panorama.Areas);
    // Called once the children have their geometry and anchors, as in TPainelRankingBI. The cast
    // is unchecked and relies on the template being a TPainelCardC.
    static_cast<TPainelCardC*>(m)->FixarDesenho();
    m_lcPanAreas->setDataSource(&Panorama.Areas);
    // The card index is turned into a page number by the model; a negative answer means the area
    // has no page and the click does nothing. The move goes through the menu, not straight to the
    // page.
    m_lcPanAreas->OnCardClick = [this](TListaCardsC*, int i) {
        const int pagina = Panorama.PaginaDaArea(i);
        if (pagina >= 0)
            m_menu->Selecionar(pagina);
    };
    la->addWidget(m_lcPanAreas, 1);
    pg->InserirNoMeio(m_panAreas, 3);
    // The detail field gives these cards the two-row layout of TPainelRankingBI, at a height of
    // 28. The pointer is kept because the loader writes the panel's info through it.
    auto* cx = pg->AcrescentarRanking(U("pnPanCaixa"),
                                      Def("lcPanCaixa", "pbPanCxBarra", "plano", "detalhe", false, 28,
                                          "Sem lançamentos avulsos no período"),
                                      false, false, false, 2);
    cx->Painel->setTitulo(U("Livro caixa avulso"));
    // what "avulso" means, over the list
    m_lbPanCaixaNota = new TRotuloC(cx->Painel);
    m_lbPanCaixaNota->setObjectName(U("lbPanCaixaNota"));
    m_lbPanCaixaNota->SetTexto(U("lançamentos que não vieram de contas a pagar nem de contas a receber"));
    m_lbPanCaixaNota->SetVariante(trSubtexto);
    m_lbPanCaixaNota->SetQuebrarLinha(true);
    m_lbPanCaixaNota->SetMaximoLinhas(2);
    m_lbPanCaixaNota->setFixedHeight(30);
    // LayoutDoPainelBI gives ranking panels a vertical layout, which is why the cast finds one;
    // index 0 puts the note above the list.
    if (auto* lc = qobject_cast<QVBoxLayout*>(cx->Painel->layout()))
        lc->insertWidget(0, m_lbPanCaixaNota);
    cx->Ligar(&m_dm.Q(U("QPanCaixa")));
    pg->PainelGrade->show();
    pg->PainelGrade->setTitulo(U("Compras acima da necessidade"));
    // The page's own grid is reused under a new object name, so no second grid is created for the
    // purchases.
    auto* g = pg->Grade;
    g->setObjectName(U("grPanEstoque"));
    g->SetTextoVazio(U("Nenhuma compra acima da necessidade"));
    // The footer counts the rows under this column and labels the count, while the sum of "parado"
    // stands at the far end of the same footer.
    auto* d = Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem);
    d->SetRotuloResumo(U("produtos"));
    d->SetCampoSubtexto(U("detalhe"));
    Coluna(g, "ultima", tcData, 90, "Últ. compra");
    Coluna(g, "qtd_ultima", tcValor, 90, "Qtd comprada", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "necessidade", tcValor, 100, "Vende no intervalo", rsNenhum, 1)->SetApararZeros(true);
    Coluna(g, "dura", tcChip, 100, "Dura")->SetCampoCorFundo(U("cor_dura"));
    Coluna(g, "estoque", tcValor, 80, "Estoque", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "sobra", tcValor, 80, "Sobra", rsNenhum, 1)->SetApararZeros(true);
    Coluna(g, "custo", tcValor, 80, "Custo (R$)");
    Coluna(g, "parado", tcValor, 100, "Parado (R$)", rsSoma, 2, true);
    GradeCompacta(g);
    g->SetSelecao(seNenhuma);
    g->SetDataSource(&m_dm.Q(U("QPanEstoque")));
    // The lambda keeps plain pointers to the page and the cash book panel. Panorama.Carregar has
    // to come first, because the lines after it read only what it leaves in Panorama.
    m_moldura.SetCarregador(pbPanorama, [this, pg, cx](TMolduraBI& mo) {
        Panorama.Carregar(mo);
        const TCardBI* cards[5] = {&Panorama.Saude, &Panorama.Vendas, &Panorama.Compras, &Panorama.Receber,
                                   &Panorama.Pagar};
        // Cards are matched by position, so the order of this array is the order on screen and the
        // page must have at least these five.
        for (int i = 0; i < 5; ++i)
            pg->Cards[i]->Mostrar(*cards[i]);
        m_panAreas->setInfo(Panorama.InfoAreas);
        cx->Painel->setInfo(Panorama.InfoCaixa);
        pg->PainelGrade->setInfo(Panorama.InfoEstoque);
        m_lcPanAreas->Recarregar();
        // Brings the list back to its first card after a reload; an empty list has no card 0 to
        // scroll to.
        if (m_lcPanAreas->Quantidade() > 0)
            m_lcPanAreas->GarantirVisivel(0);
        rankingsNoInicio(pbPanorama);
    });
}

} // namespace mesalto::bi
