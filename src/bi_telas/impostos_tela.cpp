// The taxes page: ICMS and PIS/COFINS by situation and the products sold by
// situation, filtered by tab.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/abas.h"
#include "controles/cards/painel_titulo.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"

#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

// Builds the page once and leaves a loader behind; no figures are read here. The list names given
// to Def ("lcImpIcms", "lcImpPis") are the keys the loader later hands to Ranking(), so a rename
// has to be made in both places.
void TFBIV2::criarImpostos() {
    auto* pg = m_paginas[pbImpostos];
    for (auto* c : pg->Cards)
        c->show();
    pg->PainelGrafico->hide();
    // Titles a ranking panel and binds it to a data set of m_dm looked up by name.
    auto lig = [this](TPainelRankingBI* r, const char* titulo, const char* consulta) {
        r->Painel->setTitulo(U(titulo));
        r->Ligar(&m_dm.Q(U(consulta)));
    };
    lig(pg->AcrescentarRanking(U("pnImpIcms"),
                               Def("lcImpIcms", "pbImpIcmsBarra", "nome", "detalhe", false, 42, "Sem vendas no período"),
                               true, false, false),
        "ICMS por situação", "QImpIcms");
    lig(pg->AcrescentarRanking(U("pnImpPisSituacao"),
                               Def("lcImpPis", "pbImpPisBarra", "nome", "detalhe", false, 42, "Sem vendas no período"),
                               true, false, false),
        "PIS/COFINS por situação", "QImpPis");
    pg->PainelGrade->show();
    pg->PainelGrade->setTitulo(U("Produtos vendidos por situação"));
    auto* g = pg->Grade;
    g->setObjectName(U("grImpProdutos"));
    g->SetTextoVazio(U("Sem vendas no período"));
    auto* d = Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem);
    d->SetRotuloResumo(U("produtos"));
    d->SetCampoSubtexto(U("detalhe"));
    // The regime names must match the query's text. "Isento" has a different colour here than
    // under PIS/COFINS, where "Alíq. zero" takes this one.
    Chips(Coluna(g, "icms", tcChip, 90, "ICMS"), {{"Tributado", "Tributado", 12416770},
                                                  {"ST", "ST", 23480},
                                                  {"Isento", "Isento", 8096000},
                                                  {"Outros", "Outros", 8285533}});
    Coluna(g, "cst_icms", tcTexto, 50, "CST");
    Coluna(g, "aliquota_icms", tcValor, 60, "Alíq. %")->SetApararZeros(true);
    Chips(Coluna(g, "pis_cofins", tcChip, 100, "PIS/COFINS"), {{"Tributado", "Tributado", 12416770},
                                                              {"Monofásico", "Monofásico", 10439789},
                                                              {"Alíq. zero", "Alíq. zero", 8096000},
                                                              {"Isento", "Isento", 5209390},
                                                              {"Outros", "Outros", 8285533}});
    Coluna(g, "cst_pis", tcTexto, 50, "CST");
    Coluna(g, "quantidade", tcValor, 70, "Qtd", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "valor", tcValor, 100, "Vendido (R$)", rsSoma, 2, true);
    Coluna(g, "valor_icms", tcValor, 90, "ICMS (R$)", rsSoma);
    Coluna(g, "valor_pis", tcValor, 80, "PIS (R$)", rsSoma);
    Coluna(g, "valor_cofins", tcValor, 90, "COFINS (R$)", rsSoma);
    GradeCompacta(g);
    g->SetSelecao(seNenhuma);
    g->SetDataSource(&m_dm.Q(U("QImpProdutos")));
    // The cast is unchecked: the panel's layout has to be a QVBoxLayout, which insertWidget(0,
    // ...) below relies on to put the tabs above the grid.
    auto* l = static_cast<QVBoxLayout*>(pg->PainelGrade->layout());
    m_abasImp = new TAbasC(pg->PainelGrade);
    m_abasImp->setObjectName(U("abImpFiltro"));
    m_abasImp->setFixedHeight(34);
    // The position is the contract: index i reaches FiltrarProdutos, picks the badge and is
    // compared with Impostos.Aba, so "S.T." is 2 in all three. Reordering the captions means
    // reordering the model too.
    const char* abas[6] = {"Todos", "Com ICMS", "S.T.", "Isentos", "Com PIS/COFINS", "Sem PIS/COFINS"};
    for (int i = 0; i < 6; ++i)
        m_abaImp[i] = m_abasImp->Abas().Acrescentar(U(abas[i]), nullptr);
    l->insertWidget(0, m_abasImp);
    // A tab change only filters the products again; the cards and rankings keep what the last load
    // gave them.
    m_abasImp->OnMudou = [this](TAbasC* a) {
        carregarComAviso([this, a] { Impostos.FiltrarProdutos(m_moldura, a->IndiceAtivo()); });
    };
    m_moldura.SetCarregador(pbImpostos, [this, pg](TMolduraBI& m) {
        // Has to come first: the cards, slices, infos and badges below are copied out of what it
        // fills in Impostos.
        Impostos.Carregar(m);
        // Paired by position with the page's cards: Pis, at 3, lands in pg->Cards[3].
        const TCardBI* cards[5] = {&Impostos.Icms, &Impostos.St, &Impostos.Isento, &Impostos.Pis, &Impostos.SemPis};
        for (int i = 0; i < 5; ++i)
            pg->Cards[i]->Mostrar(*cards[i]);
        auto* icms = Ranking(U("lcImpIcms"));
        MostrarFatiasBI(icms->Fatias, Impostos.FatiasIcms);
        icms->Painel->setInfo(Impostos.InfoIcms);
        auto* pis = Ranking(U("lcImpPis"));
        MostrarFatiasBI(pis->Fatias, Impostos.FatiasPis);
        pis->Painel->setInfo(Impostos.InfoPis);
        pg->PainelGrade->setInfo(Impostos.GradeInfo);
        for (int i = 0; i < 6; ++i)
            m_abaImp[i]->setBadge(Impostos.BadgesAbas.value(i));
        // Brings the tab bar back in line with the model after a load. If the bar is on 3 and the
        // model says 0, it moves to 0; when they agree, nothing is set.
        if (m_abasImp->IndiceAtivo() != Impostos.Aba)
            m_abasImp->setIndiceAtivo(Impostos.Aba);
        rankingsNoInicio(pbImpostos);
    });
}

} // namespace mesalto::bi
