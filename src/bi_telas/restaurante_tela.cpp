// The restaurant page: sales channels, hours, waiters and the tabs of channels,
// groups, items, customers, waiters, tables and couriers.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/abas.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/grafico.h"
#include "controles/grid/filtro_coluna.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

namespace {
// "Participação" coloured by a name; shares are not filtered.
void BarraPorNome(TDBGridCv2* g, const char* nome) { Participacao(g, nome)->SetFiltravel(false); }
// The same share as a plain number, for grids that show it next to the bar. It takes no filter
// either.
void Parte(TDBGridCv2* g) { Coluna(g, "participacao", tcValor, 60, "Part. %")->SetFiltravel(false); }
// Names what a counting summary counts, such as "produtos" under the product column. Returns the
// column so that the call can wrap Coluna and still be chained.
TColunaGridCv2* Contada(TColunaGridCv2* c, const char* rotulo) {
    c->SetRotuloResumo(U(rotulo));
    return c;
}
// Cancellations in red, grey when the waiter has none.
void Vermelha(TColunaGridCv2* c) { VermelhaOuCinza(c, "cancelados"); }
// Filters a grid's column by the clicked value, as a user's column filter.
class TCliqueBI : public QObject {
public:
    // The filter is a child of the widget it watches, so Qt deletes both together and no caller
    // has to keep the pointer.
    TCliqueBI(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    // The callback waits for the next pass of the event loop, and returning false lets the grid
    // handle the release first. Run at once, it would read the record that was current before the
    // click. With `this` as the timer's context, a pending call is dropped if the filter is
    // destroyed.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, m_f);
        return false;
    }

private:
    std::function<void()> m_f;
};
} // namespace

// Builds the page's widgets, then registers the loader that fills them. The grids and tabs are
// kept in members because the methods below reach them by index, so the order in which they are
// created here matters.
void TFBIV2::criarRestaurante() {
    auto* pg = m_paginas[pbRestaurante];
    pg->Fatias->hide();
    for (auto* c : pg->Cards)
        c->show();
    pg->PainelGrafico->show();
    pg->PainelGrade->show();
    auto* canais = pg->AcrescentarRanking(U("pnRestCanais"),
                                          Def("lcRestCanais", "pbRestCanalBarra", "nome", "detalhe", false, 36,
                                              "Sem movimento no período"),
                                          false, true, true, 10);
    canais->Painel->setTitulo(U("Canais de venda"));
    canais->Ligar(&m_dm.Q(U("QRestCanais")));
    canais->Rodape->setObjectName(U("lbRestRodape"));
    pg->PainelGrafico->setObjectName(U("pnRestHorario"));
    pg->PainelGrafico->setTitulo(U("Movimento por horário (R$ mil)"));
    pg->Grafico->setObjectName(U("grRestHorario"));
    pg->Grafico->setTipo(gtLinha);
    DefinirVazioDoGrafico(pg->Grafico, U("Sem movimento no período"));
    auto* garcons = pg->AcrescentarRanking(U("pnRestGarcons"),
                                           Def("lcRestGarcons", "pbRestGarcomBarra", "garcom", "detalhe_curto", true,
                                               36, "Sem mesas no período"),
                                           false, false, false, 10);
    // the hour chart's title and its peak info share the header
    pg->PesoNoMeio(pg->PainelGrafico, 12);
    garcons->Painel->setTitulo(U("Garçons"));
    garcons->Ligar(&m_dm.Q(U("QRestGarcons")));

    TPanelTituloC* painel = pg->PainelGrade;
    painel->setObjectName(U("pnRestGrade"));
    painel->setTitulo(U("Detalhes do período"));
    // The panel comes with the page's shared grid in its layout. That grid is taken out and
    // hidden, and the tab bar and the stack go into the same layout at the end. The cast relies on
    // the panel having a QVBoxLayout.
    auto* l = static_cast<QVBoxLayout*>(painel->layout());
    l->removeWidget(pg->Grade);
    pg->Grade->hide();
    m_abasRest = new TAbasC(painel);
    m_abasRest->setObjectName(U("abRest"));
    m_abasRest->setFixedHeight(34);
    m_pilhaRest = new QStackedWidget(painel);
    // Makes a grid under the stack without making it a page; a page appears only with addWidget.
    // `filtros` turns the user's column filters on.
    auto nova = [this](const char* nome, const char* vazio, bool filtros) {
        auto* g = new TDBGridCv2(m_pilhaRest);
        g->setObjectName(U(nome));
        GradeCompacta(g);
        g->SetTextoVazio(U(vazio));
        g->SetFiltroPorColuna(filtros);
        return g;
    };
    // The first page holds two grids side by side, which is why seven grids serve six tabs.
    auto* resumo = new QWidget(m_pilhaRest);
    auto* lr = new QHBoxLayout(resumo);
    lr->setContentsMargins(0, 0, 0, 0);
    // An alias of the member array: what is stored through `gr` is what the methods below read
    // from m_gradesRest.
    TDBGridCv2** gr = m_gradesRest;
    gr[0] = nova("grRestResumo", "Sem movimento no período", false);
    gr[1] = nova("grRestGrupos", "Sem itens vendidos no período", true);
    // repartirResumo finds the row's layout through the parent of grid 0, so both grids must sit
    // directly in `resumo`.
    gr[0]->setParent(resumo);
    gr[1]->setParent(resumo);
    lr->addWidget(gr[0], 3);
    lr->addWidget(gr[1], 2);
    m_pilhaRest->addWidget(resumo);
    // Grids 2 to 6 become stack pages 1 to 5, in the order of the tab captions below. The clients
    // grid, for example, is gr[3], page 2 and tab 2.
    gr[2] = nova("grRestItens", "Sem itens vendidos no período", true);
    gr[3] = nova("grRestClientes", "Sem cliente identificado no período", true);
    gr[4] = nova("grRestGarcons", "Sem mesas no período", true);
    gr[5] = nova("grRestMesas", "Sem mesas no período", true);
    gr[6] = nova("grRestEntregadores", "Sem entregas no período", true);
    for (int i = 2; i < 7; ++i)
        m_pilhaRest->addWidget(gr[i]);

    auto* g = gr[0];
    Chips(Coluna(g, "nome", tcChip, 76, "Canal"), {})->SetCampoCorFundo(U("cor"));
    Coluna(g, "qtd", tcValor, 90, "Atendimentos", rsSoma, 0);
    Coluna(g, "clientes", tcValor, 66, "Clientes", rsSoma, 0);
    Coluna(g, "ticket", tcValor, 90, "Ticket médio");
    Coluna(g, "por_cliente", tcValor, 80, "Por cliente");
    Coluna(g, "minutos", tcValor, 80, "Tempo médio", rsNenhum, 0);
    Coluna(g, "valor", tcValor, 78, "Valor (R$)", rsSoma, 2, true);
    // The chip has to remain the first column: larguraDosGrupos measures and resizes column 0 of
    // this grid.
    g = gr[1];
    // beside the channels the chips take the room the period's names need (larguraDosGrupos)
    Contada(Coluna(g, "grupo_chip", tcChip, 170, "Grupo", rsContagem), "grupos")->SetCampoCorFundo(U("grupo"));
    Coluna(g, "lancamentos", tcValor, 70, "Lançam.", rsSoma, 0);
    Coluna(g, "valor", tcValor, 90, "Valor (R$)", rsSoma, 2, true);
    auto* parte = Participacao(g, "grupo", "Part.");
    parte->SetWidth(46);
    parte->SetFiltravel(false);
    // Needs the columns of both grids in place. It replaces the 3 to 2 split given above with one
    // based on the column widths.
    repartirResumo();
    g = gr[2];
    Coluna(g, "codproduto", tcValor, 60, "Cód.", rsNenhum, 0);
    Contada(Coluna(g, "descricao", tcTexto, 160, "Produto", rsContagem), "produtos");
    // Sector or group is chosen once, when the page is built; the colour field is `grupo` in both
    // cases. GruposDoRestauranteClicados finds this column by its tcChip type and takes the last
    // match, so another chip column added after it would receive the filter instead.
    Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
        ->SetCampoCorFundo(U("grupo"));
    // Naming std::pair in the first element fixes the list's type, so the others can be bare
    // braces. The quantities keep three decimals.
    for (const auto& [campo, titulo] : {std::pair{"quantidade", "Quantidade"}, {"qtd_mesa", "Mesa"},
                                       {"qtd_entrega", "Entrega"}, {"qtd_balcao", "Balcão"}})
        Coluna(g, campo, tcValor, 64, titulo, rsSoma, 3);
    Coluna(g, "valor", tcValor, 90, "Valor (R$)", rsSoma, 2, true);
    Parte(g);
    BarraPorNome(g, "grupo");
    g = gr[3];
    Coluna(g, "posicao", tcValor, 36, "#", rsNenhum, 0)->SetFiltravel(false);
    auto* cli = Contada(Coluna(g, "nome", tcAvatar, 220, "Cliente", rsContagem), "clientes");
    cli->SetCampoSubtexto(U("detalhe"));
    Chips(Coluna(g, "canal", tcChip, 80, "Canal"), {})->SetCampoCorFundo(U("cor_canal"));
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "ultimo", tcData, 100, "Último pedido");
    Parte(g);
    BarraPorNome(g, "nome");
    g = gr[4];
    Coluna(g, "posicao", tcValor, 36, "#", rsNenhum, 0)->SetFiltravel(false);
    auto* ga = Contada(Coluna(g, "garcom", tcAvatar, 200, "Garçom", rsContagem), "garçons");
    ga->SetCampoSubtexto(U("detalhe"));
    Coluna(g, "mesas", tcValor, 60, "Mesas", rsNenhum, 0);
    Coluna(g, "itens", tcValor, 60, "Itens", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Por mesa (R$)");
    // Both columns take their colour from `cancelados`, so the amount turns grey with the count
    // and not by its own value.
    Vermelha(Coluna(g, "cancelados", tcValor, 80, "Cancelados", rsSoma, 0));
    Vermelha(Coluna(g, "valor_cancelado", tcValor, 100, "Cancelado (R$)", rsSoma));
    Parte(g);
    BarraPorNome(g, "garcom");
    g = gr[5];
    Coluna(g, "posicao", tcValor, 36, "#", rsNenhum, 0)->SetFiltravel(false);
    Contada(Coluna(g, "mesa", tcTexto, 110, "Mesa", rsContagem), "mesas");
    Coluna(g, "atendimentos", tcValor, 90, "Atendimentos", rsSoma, 0);
    Coluna(g, "pessoas", tcValor, 70, "Pessoas", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "por_pessoa", tcValor, 100, "Por pessoa (R$)");
    Coluna(g, "servico", tcValor, 90, "Serviço (R$)", rsSoma);
    Coluna(g, "minutos", tcValor, 70, "Minutos", rsNenhum, 0);
    Parte(g);
    BarraPorNome(g, "mesa");
    g = gr[6];
    Coluna(g, "posicao", tcValor, 36, "#", rsNenhum, 0)->SetFiltravel(false);
    Contada(Coluna(g, "entregador", tcAvatar, 200, "Entregador", rsContagem), "entregadores");
    Coluna(g, "entregas", tcValor, 70, "Entregas", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "taxa", tcValor, 120, "Taxa de entrega (R$)", rsSoma);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "minutos", tcValor, 70, "Minutos", rsNenhum, 0);
    Parte(g);
    BarraPorNome(g, "entregador");
    // Parallel to `gr`: the query at each position feeds the grid with the same index.
    const char* consultas[7] = {"QRestCanais", "QRestGrupos", "QRestItens", "QRestClientes",
                                "QRestGarcons", "QRestMesas", "QRestEntregadores"};
    for (int i = 0; i < 7; ++i)
        gr[i]->SetDataSource(&m_dm.Q(U(consultas[i])));
    const char* abas[6] = {"Resumo", "Itens vendidos", "Clientes", "Garçons", "Mesas", "Entregadores"};
    const TIconeC icones[6] = {icRecibo, icTalheres, icCliente, icGarcom, icMesa, icAvancar};
    for (int i = 0; i < 6; ++i) {
        m_abaRest[i] = m_abasRest->Abas().Acrescentar(U(abas[i]), nullptr);
        m_abaRest[i]->setIcone(icones[i]);
    }
    l->addWidget(m_abasRest);
    l->addWidget(m_pilhaRest, 1);
    // The stack index is clamped to the six pages, while the model receives the tab index as it
    // is. GradeInfo is read after AbaMudou has run, so that the header belongs to the tab just
    // chosen.
    m_abasRest->OnMudou = [this, painel](TAbasC* a) {
        m_pilhaRest->setCurrentIndex(std::clamp(a->IndiceAtivo(), 0, 5));
        Restaurante.AbaMudou(a->IndiceAtivo());
        painel->setInfo(Restaurante.GradeInfo);
    };
    // Starts at 1 because the channels grid was created without column filters. A filter change
    // refreshes the badges and the header text.
    for (int i = 1; i < 7; ++i)
        gr[i]->OnFiltrar = [this](TDBGridCv2*) { abasDoRestaurante(); };
    new TCliqueBI(gr[1], [this] { GruposDoRestauranteClicados(); });

    // Runs when the frame loads this page. It captures raw pointers to the page and its two
    // ranking panels, so they must live as long as the loader stays registered.
    m_moldura.SetCarregador(pbRestaurante, [this, pg, canais, garcons](TMolduraBI& m) {
        // Comes first: the cards, texts and chart points below are read from what this call leaves
        // in Restaurante, and the group widths from the query behind the grid.
        Restaurante.Carregar(m);
        larguraDosGrupos();
        const TCardBI* cards[5] = {&Restaurante.Total, &Restaurante.Mesas, &Restaurante.Entregas,
                                   &Restaurante.Balcao, &Restaurante.Ticket};
        // The array follows the order of the page's cards, so the position decides which figure a
        // card shows.
        for (int i = 0; i < 5; ++i)
            pg->Cards[i]->Mostrar(*cards[i]);
        canais->Painel->setInfo(Restaurante.InfoCanais);
        canais->Rodape->SetTexto(Restaurante.Rodape);
        pg->MostrarPontos(Restaurante.Horas);
        pg->PainelGrafico->setInfo(Restaurante.InfoHorario);
        garcons->Painel->setInfo(Restaurante.InfoGarcons);
        rankingsNoInicio(pbRestaurante);
        abasDoRestaurante();
    });
}

// The summary's two grids share the tab by what their columns need at their
// design widths (a filled grid's columns are wider than they need).
void TFBIV2::repartirResumo() {
    // Without a horizontal layout there is nothing to share out, and the method leaves quietly.
    auto* lr = qobject_cast<QHBoxLayout*>(m_gradesRest[0]->parentWidget()->layout());
    if (!lr)
        return;
    // The grids were added to the layout in this order, so `i` is both the grid's index and its
    // place in the row.
    for (int i = 0; i < 2; ++i) {
        TDBGridCv2* g = m_gradesRest[i];
        QVector<int> desenho;
        for (const auto& [grade, larguras] : m_larguras)
            if (grade == g)
                desenho = larguras;
        // A column needs its design width or its heading's width, whichever is larger; without a
        // recorded design width the current one counts. With the widths set in criarRestaurante
        // and no wider heading, the channels need 76+90+66+90+80+80+78 = 560 and the groups
        // 170+70+90+46 = 376, so the tab splits about 60 to 40.
        int precisa = 0;
        for (int c = 0; c < g->ColumnCount(); ++c)
            precisa += std::max(c < desenho.size() ? desenho[c] : g->Coluna(c)->Width(),
                                g->LarguraDoCabecalho(g->Coluna(c)));
        lr->setStretch(i, precisa);
    }
}

// Fits the group chip to the longest name in the loaded period, then shares the summary tab again.
// The loader calls it after the data has arrived, since it walks the grid's own data set.
void TFBIV2::larguraDosGrupos() {
    TDBGridCv2* g = m_gradesRest[1];
    TColunaGridCv2* chip = g->Coluna(0);
    dados::ConjuntoDados* q = g->DataSet();
    if (!q)
        return;
    // the pill between the cell's margins, as the grid paints it
    const QFont fonte = chip->Fonte ? *chip->Fonte : g->font();
    // The width the column was created with serves as the minimum, so an empty or closed query
    // falls back to it.
    int precisa = 170;
    // Measuring moves the data set's current record, so the position is remembered and put back
    // after the loop.
    const int registro = q->RecNo();
    // Record numbers start at 1, hence the inclusive upper bound.
    for (int i = 1; q->Active() && i <= q->RecordCount(); ++i) {
        q->SetRecNo(i);
        const QString texto = q->FieldByName(U("grupo_chip")).AsString().trimmed();
        precisa = std::max(precisa, LarguraDaPilula(texto, &fonte, chip->Estilo(), icNenhum) + Escalar(12) + 2);
    }
    // An empty set has no valid position to return to, and the range check skips the move.
    if (registro > 0 && registro <= q->RecordCount())
        q->SetRecNo(registro);
    // The cap is applied last and wins over the minimum. A very long name therefore stops at
    // LarguraDoChip, the width the items grid gives its own chip.
    precisa = std::min(precisa, LarguraDoChip);
    // the design width the relayout puts back
    for (auto& [grade, larguras] : m_larguras)
        if (grade == g && !larguras.isEmpty())
            larguras[0] = precisa;
    if (chip->Width() != precisa)
        chip->SetWidth(precisa);
    // Must follow the update of m_larguras, because the split prefers the recorded design width to
    // the current one.
    repartirResumo();
}

// Brings badges and header in line with the data and the filters. It runs after a load, after a
// column filter changes and after a click on a group. Only the items grid's filter is passed to
// the model, with its description when there is one.
void TFBIV2::abasDoRestaurante() {
    TDBGridCv2* itens = m_gradesRest[2];
    Restaurante.AtualizarAbas(m_moldura, itens->TemFiltrosDeColuna(),
                              itens->TemFiltrosDeColuna() ? itens->DescricaoDosFiltros() : QString());
    // value(i) gives an empty default when the model has fewer badges than tabs.
    for (int i = 0; i < 6; ++i)
        m_abaRest[i]->setBadge(Restaurante.BadgesAbas.value(i));
    // Called again for the tab already open, so that GradeInfo is renewed before the header reads
    // it.
    Restaurante.AbaMudou(m_abasRest->IndiceAtivo());
    m_paginas[pbRestaurante]->PainelGrade->setInfo(Restaurante.GradeInfo);
}

// Shows the items of the clicked group: filters the items grid by the chip's text and opens its
// tab. An empty chip, or an items grid without a chip column, leaves the page as it was.
void TFBIV2::GruposDoRestauranteClicados() {
    const QString chip = TPaginaRestauranteBI::ChipDoGrupo(m_moldura);
    if (chip.isEmpty())
        return;
    TDBGridCv2* itens = m_gradesRest[2];
    TColunaGridCv2* coluna = nullptr;
    for (int i = 0; i < itens->ColumnCount(); ++i)
        if (itens->Coluna(i)->Tipo() == tcChip)
            coluna = itens->Coluna(i);
    if (!coluna)
        return;
    // The filter holds a single value, the chip's text, so it must match what the items grid's
    // chip field contains.
    TFiltroColunaC filtro(tfTexto, 0);
    filtro.FiltrarPorValores({chip}, true);
    itens->FiltrarColuna(coluna, &filtro);
    // Tab, page and badges are set explicitly, so the result does not depend on setIndiceAtivo
    // raising OnMudou. Index 1 is the tab of sold items, the page that holds grid 2.
    m_abasRest->setIndiceAtivo(1);
    m_pilhaRest->setCurrentIndex(1);
    abasDoRestaurante();
}

} // namespace mesalto::bi
