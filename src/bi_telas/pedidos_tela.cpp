// The orders page: their situation, the orders closed by day, the sellers and
// the tabs of products, customers, sellers and payments.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/abas.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/grafico.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

// Builds the page once and registers its loader. The ranking lists and the four grids are bound to
// their queries here, while the cards, slices, daily chart, titles and badges are copied from
// Pedidos on each load.
void TFBIV2::criarPedidos() {
    auto* pg = m_paginas[pbPedidos];
    pg->Fatias->hide();
    for (auto* c : pg->Cards)
        c->show();
    // This panel needs both the slices bar and the footer: the loader writes to Fatias and Rodape,
    // which TPainelRankingBI creates just when asked to. The empty detail field gives one-row
    // cards, so at height 25 the icon is min(25 - 6, 19) = 19 pixels wide.
    auto* situacao = pg->AcrescentarRanking(U("pnPedSituacao"),
                                            Def("lcPedSituacao", "pbPedSitBarra", "rotulo", "", false, 25,
                                                "Sem pedidos no período"),
                                            true, true, true, 1);
    situacao->Painel->setTitulo(U("Situação dos pedidos do período"));
    situacao->Ligar(&m_dm.Q(U("QPedSituacao")));
    // Replaces the name the ranking panel derived from its list, which would be
    // "lbPedSituacaoRodape".
    situacao->Rodape->setObjectName(U("lbPedRodape"));
    pg->PainelGrafico->show();
    pg->PainelGrafico->setObjectName(U("pnPedDias"));
    // Stands until the first load, when the loader puts Pedidos.TituloDias in its place.
    pg->PainelGrafico->setTitulo(U("Pedidos fechados por dia (R$ mil)"));
    pg->Grafico->setObjectName(U("grPedDias"));
    pg->Grafico->setTipo(gtBarras);
    pg->Grafico->setMostrarValores(true);
    DefinirVazioDoGrafico(pg->Grafico, U("Sem pedidos fechados no período"));
    // With a detail field and a height of 36 these cards have two rows and a symbol of min(36 - 6,
    // 28) = 28 pixels.
    auto* vendedores = pg->AcrescentarRanking(U("pnPedVendedores"),
                                              Def("lcPedVendedores", "pbPedVendBarra", "vendedor", "detalhe_curto",
                                                  true, 36, "Sem pedidos no período"),
                                              false, false, false, 1);
    vendedores->Painel->setTitulo(U("Vendedores"));
    vendedores->Ligar(&m_dm.Q(U("QPedVendedores")));

    TPanelTituloC* painel = pg->PainelGrade;
    painel->show();
    painel->setObjectName(U("pnPedGrade"));
    painel->setTitulo(U("Detalhes do período"));
    // The cast is unchecked: the panel's layout has to be a QVBoxLayout, and the tabs and the
    // stack are added to it further down.
    auto* l = static_cast<QVBoxLayout*>(painel->layout());
    // Taking a widget out of a layout neither hides it nor changes its parent, so without the hide
    // the page's own grid would stay drawn over the panel. The four grids in the stack do its work
    // on this page.
    l->removeWidget(pg->Grade);
    pg->Grade->hide();
    m_abasPed = new TAbasC(painel);
    m_abasPed->setObjectName(U("abPed"));
    m_abasPed->setFixedHeight(34);
    m_pilhaPed = new QStackedWidget(painel);
    // From here on one index, 0 to 3, means the same tab everywhere: object name, empty text,
    // m_gradesPed, stack page, query, caption, icon and badge. A new or moved tab has to change in
    // all of these arrays, in the loops and in the clamp.
    const char* objetos[4] = {"grPedProdutos", "grPedClientes", "grPedVendedores", "grPedPagamentos"};
    const char* vazios[4] = {"Sem pedidos fechados no período", "Sem pedidos no período", "Sem pedidos no período",
                             "Sem pagamentos no período"};
    for (int i = 0; i < 4; ++i) {
        // The stack is the parent and so the owner of each grid; m_gradesPed only points at them.
        auto* g = new TDBGridCv2(m_pilhaPed);
        g->setObjectName(U(objetos[i]));
        GradeCompacta(g);
        g->SetTextoVazio(U(vazios[i]));
        m_gradesPed[i] = g;
        m_pilhaPed->addWidget(g);
    }
    auto* g = m_gradesPed[0];
    Coluna(g, "codproduto", tcValor, 60, "Cód.", rsNenhum, 0);
    Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem)->SetRotuloResumo(U("produtos"));
    // Field and caption are picked together from FPorSetor as it stands when the page is built.
    // The chip's background follows "grupo" in both cases.
    Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
        ->SetCampoCorFundo(U("grupo"));
    Coluna(g, "quantidade", tcValor, 90, "Quantidade", rsSoma, 3);
    // Left without a total, unlike the customers and sellers tabs: an order with two products
    // would be counted in both rows.
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsNenhum, 0);
    Coluna(g, "preco_medio", tcValor, 110, "Preço médio (R$)");
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "participacao", tcValor, 60, "Part. %");
    Participacao(g, "grupo");
    // The same variable now stands for the customers grid, so the columns that follow go there; it
    // moves on again for sellers and payments.
    g = m_gradesPed[1];
    Coluna(g, "posicao", tcValor, 36, "#", rsNenhum, 0);
    auto* n = Coluna(g, "nome", tcAvatar, 220, "Cliente", rsContagem);
    n->SetRotuloResumo(U("clientes"));
    n->SetCampoSubtexto(U("detalhe"));
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "aberto", tcValor, 110, "Em aberto (R$)", rsSoma);
    Coluna(g, "ultimo", tcData, 100, "Último pedido");
    Coluna(g, "participacao", tcValor, 60, "Part. %");
    Participacao(g, "nome");
    g = m_gradesPed[2];
    Coluna(g, "posicao", tcValor, 36, "#", rsNenhum, 0);
    n = Coluna(g, "vendedor", tcAvatar, 200, "Vendedor", rsContagem);
    n->SetRotuloResumo(U("vendedores"));
    n->SetCampoSubtexto(U("detalhe"));
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "qtd_abertos", tcValor, 70, "Abertos", rsSoma, 0);
    Coluna(g, "aberto", tcValor, 110, "Em aberto (R$)", rsSoma);
    Coluna(g, "clientes", tcValor, 70, "Clientes", rsNenhum, 0);
    Coluna(g, "participacao", tcValor, 60, "Part. %");
    Participacao(g, "vendedor");
    g = m_gradesPed[3];
    // ComIcone hands the column back, which lets the footer label be chained onto it.
    ComIcone(Coluna(g, "forma", tcTexto, 200, "Forma de pagamento", rsContagem), true)->SetRotuloResumo(U("formas"));
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsNenhum, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "participacao", tcValor, 60, "Part. %");
    BarraNaCor(g, "Participação");
    const char* consultas[4] = {"QPedProdutos", "QPedClientes", "QPedVendedores", "QPedPagamentos"};
    const char* abas[4] = {"Produtos", "Clientes", "Vendedores", "Formas de pagamento"};
    const TIconeC icones[4] = {icCubo, icCliente, icPessoa, icCartao};
    // Tabs are added in the order in which the grids entered the stack, so a tab's index is also
    // its page's index. The tabs get no content of their own (nullptr); OnMudou switches the
    // stack.
    for (int i = 0; i < 4; ++i) {
        m_gradesPed[i]->SetDataSource(&m_dm.Q(U(consultas[i])));
        m_abaPed[i] = m_abasPed->Abas().Acrescentar(U(abas[i]), nullptr);
        m_abaPed[i]->setIcone(icones[i]);
    }
    l->addWidget(m_abasPed);
    // The stack takes the stretch and the tabs keep their fixed 34 pixels, so extra height goes to
    // the grid.
    l->addWidget(m_pilhaPed, 1);
    // The clamp keeps the stack on a real page whatever the tab control reports: -1 gives page 0
    // and 4 gives page 3. Pedidos gets the index as reported, and has to get it before GradeInfo
    // is read, since that text belongs to the active tab.
    m_abasPed->OnMudou = [this, painel](TAbasC* a) {
        m_pilhaPed->setCurrentIndex(std::clamp(a->IndiceAtivo(), 0, 3));
        Pedidos.AbaMudou(a->IndiceAtivo());
        painel->setInfo(Pedidos.GradeInfo);
    };
    // Pedidos.Carregar runs first because everything after it reads its results. The lambda holds
    // plain pointers to panels of this page, so it must not be run once the page is gone.
    m_moldura.SetCarregador(pbPedidos, [this, pg, situacao, vendedores, painel](TMolduraBI& m) {
        Pedidos.Carregar(m);
        // Matched to the page's cards by position: the first entry is shown in Cards[0], the last
        // in Cards[4].
        const TCardBI* cards[5] = {&Pedidos.Valor, &Pedidos.Qtd, &Pedidos.Ticket, &Pedidos.Aberto, &Pedidos.Nota};
        for (int i = 0; i < 5; ++i)
            pg->Cards[i]->Mostrar(*cards[i]);
        situacao->Painel->setInfo(Pedidos.InfoSituacao);
        MostrarFatiasBI(situacao->Fatias, Pedidos.Situacao);
        situacao->Rodape->SetTexto(Pedidos.Rodape);
        pg->PainelGrafico->setTitulo(Pedidos.TituloDias);
        pg->MostrarPontos(Pedidos.Dias);
        pg->PainelGrafico->setInfo(Pedidos.InfoDias);
        vendedores->Painel->setInfo(Pedidos.InfoVendedores);
        // With a Qt container, value(i) gives a default value for an index it lacks, so fewer than
        // four badges do not cause a read out of range.
        for (int i = 0; i < 4; ++i)
            m_abaPed[i]->setBadge(Pedidos.BadgesAbas.value(i));
        // The same text OnMudou sets, refreshed here because a load changes it without any tab
        // being clicked.
        painel->setInfo(Pedidos.GradeInfo);
        rankingsNoInicio(pbPedidos);
    });
}

} // namespace mesalto::bi
