// The pages whose models are in bi/paginas_bi: PDV (with its tabs), management,
// monthly billing and purchases, profitability, payables and receivables, cash book.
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

// Wires the pages once, in an order that matters: grid columns and queries, then titles and empty
// texts, then tabs and rankings, and last the loaders. A loader runs later, when m_moldura calls
// it: it fills its model and copies the result into the widgets made here. Running this twice
// would add the ranking panels a second time.
void TFBIV2::ligarPaginas() {
    auto& dm = m_dm;
    // PDV: the products grid
    {
        auto* g = m_paginas[pbPdv]->Grade;
        Coluna(g, "codproduto", tcTexto, 50, "Cód.");
        Coluna(g, "descricao", tcTexto, 180, "Produto", rsContagem)->SetRotuloResumo(U("produtos"));
        // The chip's text and its background come from two different fields, setor_chip and setor
        // or grupo_chip and grupo. FPorSetor is read now, at wiring time, so changing it later
        // does not swap the column.
        Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
            ->SetCampoCorFundo(m_moldura.FPorSetor ? U("setor") : U("grupo"));
        Coluna(g, "quantidade", tcValor, 90, "Quantidade", rsSoma, 3);
        Coluna(g, "valor", tcValor, 110, "Venda (R$)", rsSoma, 2, true);
        Coluna(g, "lucro", tcValor, 110, "Lucro (R$)", rsSoma);
        Coluna(g, "margem", tcValor, 80, "Margem %");
        Coluna(g, "participacao", tcValor, 80, "Part. %");
        Participacao(g, m_moldura.FPorSetor ? "setor" : "grupo");
        g->SetDataSource(&dm.Q(U("QPdvProdutos")));
    }
    {
        // This grid reads the same QPdvProdutos query as the products grid of the PDV page, so a
        // change to that query's fields affects both pages.
        auto* g = m_paginas[pbGerencial]->Grade;
        Chips(Coluna(g, "classe", tcChip, 60, "Classe"), {{"A", "A", 4891414}, {"B", "B", 761589}, {"C", "C", 4474095}});
        Coluna(g, "descricao", tcTexto, 220, "Produto");
        Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
            ->SetCampoCorFundo(m_moldura.FPorSetor ? U("setor") : U("grupo"));
        Coluna(g, "valor", tcValor, 110, "Venda (R$)", rsNenhum, 2, true);
        Coluna(g, "lucro", tcValor, 110, "Lucro (R$)");
        Coluna(g, "margem", tcValor, 80, "Margem %");
        GradeDoPdv(g, 30);
        // The page's constructor turned the footer on. None of the columns here asks for a total,
        // so it is turned off again.
        g->SetMostrarRodape(false);
        g->SetDataSource(&dm.Q(U("QPdvProdutos")));
    }
    // Billing and purchases share one layout because their queries name most fields alike. They
    // differ in the count (qtd_vendas or qtd_notas), the average (ticket or nota_media) and some
    // titles, which the conditions on p choose.
    for (int p : {int(pbFaturamento), int(pbCompras)}) {
        auto* g = m_paginas[p]->Grade;
        Coluna(g, "mes", tcTexto, 90, "Mês", rsContagem, 2, true)->SetRotuloResumo(U("meses"));
        Coluna(g, "total", tcValor, 120, p == pbCompras ? "Compras (R$)" : "Faturado (R$)", rsSoma, 2, true);
        Coluna(g, "anterior", tcValor, 120, "Mês anterior (R$)");
        ComSinal(Coluna(g, "diferenca", tcValor, 110, "Diferença (R$)", rsSoma));
        ComSinal(Coluna(g, "variacao", tcValor, 90, "Variação %"));
        Chips(Coluna(g, "tendencia", tcChip, 100, "Tendência"), Tendencias);
        Coluna(g, p == pbCompras ? "qtd_notas" : "qtd_vendas", tcValor, 80, p == pbCompras ? "Notas" : "Vendas", rsSoma, 0);
        Coluna(g, p == pbCompras ? "nota_media" : "ticket", tcValor, 120,
               p == pbCompras ? "Nota média (R$)" : "Ticket médio (R$)");
        GradeDoPdv(g, 22);
        g->SetDataSource(&dm.Q(p == pbCompras ? U("QMensalCompras") : U("QMensalFaturamento")));
    }
    {
        auto* g = m_paginas[pbLucratividade]->Grade;
        // This has to remain the first column: the page's loader fetches it as Coluna(0) to change
        // its title and its footer label to suit the period.
        Coluna(g, "nome", tcTexto, 110, "Dia", rsContagem, 2, true)->SetRotuloResumo(U("dias"));
        Coluna(g, "faturado", tcValor, 110, "Faturado (R$)", rsSoma);
        Coluna(g, "custo", tcValor, 110, "Custo (R$)", rsSoma);
        Coluna(g, "lucro", tcValor, 110, "Lucro bruto (R$)", rsSoma, 2, true);
        Coluna(g, "margem", tcValor, 80, "Margem %");
        Coluna(g, "markup", tcValor, 80, "Markup %");
        ComSinal(Coluna(g, "variacao", tcValor, 90, "Var. do lucro %"));
        Chips(Coluna(g, "tendencia", tcChip, 100, "Tendência"), Tendencias);
        GradeDoPdv(g, 22);
        g->SetDataSource(&dm.Q(U("QLucPeriodo")));
    }
    // Payables and receivables differ in the settled amount's field (pago or recebido), in the
    // labels and in the query; the other fields must have the same names in both queries.
    for (int p : {int(pbPagar), int(pbReceber)}) {
        const bool rec = p == pbReceber;
        auto* g = m_paginas[p]->Grade;
        Coluna(g, "posicao", tcValor, 40, "#", rsNenhum, 0)->SetMilhar(false);
        // the partner's initials only: the name follows in its own column
        auto* avatar = Coluna(g, "nome", tcAvatar, 34, "");
        // Two columns read the same field, nome: this one draws the avatar and the next one writes
        // the name.
        avatar->SetMostrarNome(false);
        // The grid fills its width, and this keeps the small avatar column from taking part in the
        // stretching.
        avatar->SetElastica(false);
        avatar->SetLado(24);
        auto* nome = Coluna(g, "nome", tcTexto, 220, rec ? "Cliente" : "Fornecedor", rsContagem);
        nome->SetRotuloResumo(rec ? U("clientes") : U("fornecedores"));
        nome->SetCampoSubtexto(U("detalhe"));
        Coluna(g, rec ? "recebido" : "pago", tcValor, 110, rec ? "Recebido (R$)" : "Pago (R$)", rsSoma);
        Coluna(g, "aberto", tcValor, 110, "Em aberto (R$)", rsSoma);
        VermelhaOuCinza(Coluna(g, "vencido", tcValor, 110, "Vencido (R$)", rsSoma), "vencido");
        Coluna(g, "total", tcValor, 110, "Total (R$)", rsSoma, 2, true);
        Coluna(g, "titulos", tcValor, 70, "Títulos", rsSoma, 0);
        Coluna(g, "participacao", tcValor, 70, "Part. %");
        Participacao(g, "nome");
        GradeDoPdv(g, 34);
        g->SetDataSource(&dm.Q(rec ? U("QReceberRanking") : U("QPagarRanking")));
    }
    {
        auto* g = m_paginas[pbCaixa]->Grade;
        ComIcone(Coluna(g, "plano", tcTexto, 220, "Plano de contas", rsContagem), true)->SetRotuloResumo(U("planos"));
        Chips(Coluna(g, "natureza", tcChip, 90, "Natureza"),
              {{"Entrada", "Entrada", 5209390}, {"Saída", "Saída", 2960803}, {"Misto", "Misto", 8285533}});
        Coluna(g, "entradas", tcValor, 110, "Entradas (R$)", rsSoma);
        Coluna(g, "saidas", tcValor, 110, "Saídas (R$)", rsSoma);
        ComSinal(Coluna(g, "saldo", tcValor, 110, "Saldo (R$)", rsSoma, 2, true));
        Coluna(g, "lancamentos", tcValor, 90, "Lançamentos", rsSoma, 0);
        Coluna(g, "participacao", tcValor, 70, "Part. %");
        BarraNaCor(g, "Volume");
        GradeDoPdv(g, 30);
        g->SetDataSource(&dm.Q(U("QCaixaPlanos")));
    }
    // Indexed by page number: first the chart's title, then the grid's. The order of the rows must
    // follow the order of the page constants, as must the list of empty texts below.
    const char* titulos[][2] = {{"Vendas por horário (R$ mil)", "Produtos"},
                                {"Vendas por dia da semana (R$ mil)", "Curva ABC — produtos que mais vendem"},
                                {"", ""}, {"", ""},
                                {"Evolução mensal do faturamento (R$ mil)", "Faturamento mês a mês"},
                                {"Evolução mensal de compras (R$ mil)", "Compras mês a mês"},
                                {"Lucro bruto por dia (R$ mil)", "Lucratividade dia a dia"},
                                {"Maiores fornecedores — pago + em aberto (R$ mil)", "Ranking de fornecedores"},
                                {"Maiores saldos por cliente — recebido + em aberto (R$ mil)", "Ranking de clientes"},
                                {"Para onde foi — saídas", "Movimento por plano de contas"}};
    for (int p = 0; p < NumPaginasBI; ++p) {
        static const char* const vazios[] = {"Sem vendas no período", "Sem vendas no período", "", "",
                                             "Sem vendas nos 12 meses", "Sem compras nos 12 meses",
                                             "Sem vendas no período", "Sem contas a pagar no período",
                                             "Sem contas a receber no período", "Sem lançamentos no período"};
        // Both tables have ten rows, so a page numbered 10 or more must not reach them.
        if (p < 10) {
            m_paginas[p]->Grade->SetTextoVazio(U(vazios[p]));
            DefinirVazioDoGrafico(m_paginas[p]->Grafico, U(vazios[p]));
        }
        // The bound is tested before the table is read, so titulos is never indexed past its end.
        // A page beyond the table, or one whose first title is empty, goes to the branch that
        // hides the standard parts.
        if (p < 10 && *titulos[p][0]) {
            m_paginas[p]->PainelGrafico->setTitulo(U(titulos[p][0]));
            m_paginas[p]->PainelGrade->setTitulo(U(titulos[p][1]));
        } else {
            // the remaining analyses come in a later version
            for (auto* c : m_paginas[p]->Cards)
                c->hide();
            // Hidden and not deleted: the pointers stay valid, and code that runs later may show
            // the parts again, as is done with the suggestions page's cards.
            m_paginas[p]->PainelGrafico->hide();
            m_paginas[p]->PainelGrade->hide();
        }
    }
    // Comes after the products columns were added, because it moves that same grid into a stack of
    // tabs.
    criarAbasPdv();
    // Must follow the loop above, which hides the cards of pages without a standard title.
    for (auto* c : m_paginas[pbSugestoes]->Cards)
        c->show();
    // Created before its loader is registered, since the loader calls m_sug->Mostrar().
    m_sug = std::make_unique<TTelaSugestoesBI>(m_paginas[pbSugestoes], m_dm, Sugestoes, m_moldura);
    m_moldura.SetCarregador(pbSugestoes, [this](TMolduraBI& m) {
        Sugestoes.PreencherSugestoes(m);
        m_sug->Mostrar();
    });
    m_paginas[pbGerencial]->Grafico->setTipo(gtBarras);
    m_paginas[pbPdv]->Grafico->setTipo(gtLinha);
    // Must come after the loop that set the empty texts, because the second charts copy theirs
    // from the page's grid. It also has to be done before any loader runs, as the loaders look
    // rankings up by name.
    criarRankings();

    // Fills the page's cards by position: the first pointer goes to Cards[0], the second to
    // Cards[1], and so on. A page has five cards and the index is not checked, so a list must not
    // be longer than that; the callers below pass exactly five.
    auto mostrar = [this](int p, std::initializer_list<const TCardBI*> cards) {
        int i = 0;
        for (const TCardBI* c : cards)
            m_paginas[p]->Cards[i++]->Mostrar(*c);
    };
    // The model is loaded first because everything after it copies from Pdv. The widgets keep what
    // they were given until the next load.
    m_moldura.SetCarregador(pbPdv, [this, mostrar](TMolduraBI& m) {
        Pdv.Carregar(m);
        mostrar(pbPdv, {&Pdv.Venda, &Pdv.Cupons, &Pdv.Ticket, &Pdv.Lucro, &Pdv.Desconto});
        m_paginas[pbPdv]->MostrarPontos(Pdv.Horas);
        m_paginas[pbPdv]->PainelGrafico->setInfo(Pdv.InfoHorario);
        // The name must be the one given to Def in criarRankings. This ranking was created with a
        // slice bar, so its Fatias can be filled; the one for the tills was not, and gets just its
        // info.
        auto* pag = Ranking(U("lcPdvPagamentos"));
        MostrarFatiasBI(pag->Fatias, Pdv.Pagamentos);
        pag->Painel->setInfo(Pdv.InfoPagamentos);
        Ranking(U("lcPdvCaixas"))->Painel->setInfo(Pdv.InfoCaixas);
        m_paginas[pbPdv]->PainelGrade->setInfo(Pdv.GradeInfo);
        // Loading the page can change the counts on the tabs, so the badges are copied again.
        mostrarAbasPdv();
        rankingsNoInicio(pbPdv);
    });
    m_moldura.SetCarregador(pbGerencial, [this, mostrar](TMolduraBI& m) {
        Gerencial.Carregar(m);
        auto& g = Gerencial;
        mostrar(pbGerencial, {&g.Faturamento, &g.Lucro, &g.Compras, &g.Receber, &g.Ticket});
        m_paginas[pbGerencial]->PainelGrafico->setInfo(g.InfoDias);
        m_paginas[pbGerencial]->MostrarPontos(g.Dias);
        m_paginas[pbGerencial]->PainelGrade->setInfo(g.InfoAbc);
        auto* grupos = Ranking(U("lcGerGrupos"));
        // The title depends on the loaded data and replaces the fixed one set in criarRankings.
        grupos->Painel->setTitulo(g.TituloGrupos);
        grupos->Painel->setInfo(g.InfoGrupos);
        MostrarFatiasBI(grupos->Fatias, g.Grupos);
        auto* ops = Ranking(U("lcGerOperadores"));
        ops->Painel->setInfo(g.InfoOperadores);
        // This ranking was created with comRodape, which is what gives it a footer to write to.
        ops->Rodape->SetTexto(g.RodapeOperadores);
        rankingsNoInicio(pbGerencial);
    });
    // Both monthly pages are handled by one loader. pm->Compras is read here, at wiring time, so
    // it must already be set in the two models.
    for (TPaginaMensalBI* pm : {&Faturamento, &Compras}) {
        const int p = pm->Compras ? pbCompras : pbFaturamento;
        // pm and p are captured by value because they are the loop's variables and are gone by the
        // time the loader runs. What pm points to is a member of the form, so the pointer itself
        // stays good.
        m_moldura.SetCarregador(p, [this, mostrar, pm, p](TMolduraBI& m) {
            pm->Carregar(m);
            mostrar(p, {&pm->Total, &pm->Media, &pm->Melhor, &pm->PiorOuRelacao, &pm->Ultimo});
            m_paginas[p]->MostrarPontos(pm->Evolucao);
            m_paginas[p]->PainelGrafico->setInfo(pm->InfoEvolucao);
            m_paginas[p]->PainelGrade->setInfo(pm->InfoGrade);
            // An empty set of slices hides the bar above the chart, leaving the panel to the
            // chart.
            m_paginas[p]->MostrarFatias({});
            // Grafico2 exists on this page because criarRankings called CriarSegundoGrafico for
            // it.
            MostrarPontosBI(m_paginas[p]->Grafico2, pm->Variacao);
            m_paginas[p]->PainelGrafico2->setInfo(pm->InfoVariacao);
        });
    }
    m_moldura.SetCarregador(pbLucratividade, [this, mostrar](TMolduraBI& m) {
        auto& l = Lucratividade;
        l.Carregar(m);
        mostrar(pbLucratividade, {&l.Total, &l.Margem, &l.Melhor, &l.Pior, &l.Ultimo});
        // The titles come from the model at each load. Those from the table in ligarPaginas,
        // worded by day, hold only until the first one.
        m_paginas[pbLucratividade]->PainelGrafico->setTitulo(l.TituloEvolucao);
        m_paginas[pbLucratividade]->PainelGrafico->setInfo(l.InfoEvolucao);
        m_paginas[pbLucratividade]->PainelGrade->setTitulo(l.TituloGrade);
        // Column 0 is the one bound to nome; its heading and the word after the footer's count
        // follow the model's period too.
        TColunaGridCv2* periodo = m_paginas[pbLucratividade]->Grade->Coluna(0);
        periodo->SetTitulo(l.ColunaPeriodo);
        periodo->SetRotuloResumo(l.ContagemPeriodo);
        m_paginas[pbLucratividade]->PainelGrade->setInfo(U("custo = custo real do produto"));
        m_paginas[pbLucratividade]->MostrarPontos(l.Lucros);
        m_paginas[pbLucratividade]->MostrarFatias({});
        MostrarPontosBI(m_paginas[pbLucratividade]->Grafico2, l.Margens);
        m_paginas[pbLucratividade]->PainelGrafico2->setInfo(l.InfoMargem);
    });
    // As with the monthly pages, one loader serves two models, and pc->Receber chooses the page at
    // wiring time and the ranking's name at load time.
    for (TPaginaContasBI* pc : {&Pagar, &Receber}) {
        const int p = pc->Receber ? pbReceber : pbPagar;
        m_moldura.SetCarregador(p, [this, mostrar, pc, p](TMolduraBI& m) {
            pc->Carregar(m);
            mostrar(p, {&pc->Quitado, &pc->Aberto, &pc->Vencido, &pc->Semana, &pc->Depois});
            m_paginas[p]->MostrarPontos(pc->Maiores);
            // The page's own bar was already hidden by criarRankings, and the empty set keeps it
            // so. The slices go to the situation ranking's bar below.
            m_paginas[p]->MostrarFatias({});
            m_paginas[p]->PainelGrafico->setInfo(pc->InfoParceiros);
            auto* sit = Ranking(pc->Receber ? U("lcRecSituacao") : U("lcPagSituacao"));
            MostrarFatiasBI(sit->Fatias, pc->Situacao);
            sit->Painel->setInfo(pc->InfoSituacao);
            sit->Rodape->SetTexto(pc->Rodape);
            rankingsNoInicio(p);
            m_paginas[p]->PainelGrade->setInfo(U("ordem: total do período"));
        });
    }
    // No chart points are set here: this page's chart panel is hidden, and the two rankings take
    // its place in the middle row.
    m_moldura.SetCarregador(pbCaixa, [this, mostrar](TMolduraBI& m) {
        Caixa.Carregar(m);
        mostrar(pbCaixa, {&Caixa.Entradas, &Caixa.Saidas, &Caixa.Saldo, &Caixa.Dia, &Caixa.Maior});
        auto* ent = Ranking(U("lcCxEntradas"));
        MostrarFatiasBI(ent->Fatias, Caixa.FatiasEntradas);
        ent->Painel->setInfo(Caixa.InfoEntradas);
        auto* sai = Ranking(U("lcCxSaidas"));
        MostrarFatiasBI(sai->Fatias, Caixa.FatiasSaidas);
        sai->Painel->setInfo(Caixa.InfoSaidas);
        rankingsNoInicio(pbCaixa);
        m_paginas[pbCaixa]->PainelGrade->setInfo(U("ordem: volume movimentado"));
    });
}

// Adds each page's rankings and second charts to the middle row. The list names given to Def are
// the keys the loaders in ligarPaginas pass to Ranking, so renaming one means changing both
// places.
void TFBIV2::criarRankings() {
    // Gives a new ranking its title and binds it to its query, so that each call below reads as
    // one complete panel.
    auto lig = [this](TPainelRankingBI* r, const char* titulo, const char* consulta) {
        r->Painel->setTitulo(U(titulo));
        r->Ligar(&m_dm.Q(U(consulta)));
    };
    auto* pdv = m_paginas[pbPdv];
    // The page's own slice bar is not used here; the slices appear on the payments ranking, which
    // has its own.
    pdv->Fatias->hide();
    // The three flags are slices, footer and position before the chart. With this panel placed
    // before the chart and the tills' after it, the row reads payments, chart, tills.
    lig(pdv->AcrescentarRanking(U("pnPdvPagamentos"),
                                Def("lcPdvPagamentos", "pbPdvPagBarra", "forma", "", false, 25,
                                    "Sem pagamentos no período"),
                                true, false, true),
        "Formas de pagamento", "QPdvPagamentos");
    lig(pdv->AcrescentarRanking(U("pnPdvCaixas"),
                                Def("lcPdvCaixas", "pbPdvCxBarra", "caixa", "detalhe", false, 42, "Sem vendas no período"),
                                false, false, false),
        "Caixas", "QPdvCaixas");
    auto* ger = m_paginas[pbGerencial];
    ger->Fatias->hide();
    // The same arrangement as on the PDV page: groups with a slice bar before the chart, then
    // operators with a footer after it.
    lig(ger->AcrescentarRanking(U("pnGerGrupos"),
                                Def("lcGerGrupos", "pbGerGrupoBarra", "categoria", "detalhe", true, 25,
                                    "Sem vendas no período"),
                                true, false, true),
        "Faturamento por grupo", "QGerGrupos");
    lig(ger->AcrescentarRanking(U("pnGerOperadores"),
                                Def("lcGerOperadores", "pbGerOpBarra", "operador", "detalhe", true, 46,
                                    "Sem vendas no período"),
                                false, true, false),
        "Operadores de caixa", "QGerOperadores");
    for (int p : {int(pbPagar), int(pbReceber)}) {
        const bool rec = p == pbReceber;
        m_paginas[p]->Fatias->hide();
        // the situation query always has its three rows: the list shows them whole
        TDefRankingBI situacao = Def(rec ? "lcRecSituacao" : "lcPagSituacao", rec ? "pbRecSitBarra" : "pbPagSitBarra",
                                     "situacao", "detalhe", false, 42, "Nada em aberto");
        situacao.CardsInteiros = 3;
        // The weight of 2 goes with the 3 given to the chart's panel below: of 1000 pixels to
        // share, about 400 go to this ranking and 600 to the chart.
        lig(m_paginas[p]->AcrescentarRanking(rec ? U("pnRecSituacao") : U("pnPagSituacao"), situacao, true, true,
                                             true, 2),
            "Situação do que está em aberto", rec ? "QReceberSituacao" : "QPagarSituacao");
        // the chart's long title and its info share the header
        m_paginas[p]->PesoNoMeio(m_paginas[p]->PainelGrafico, 3);
    }
    auto* cx = m_paginas[pbCaixa];
    // With the chart's panel hidden, the two rankings divide the row between them, entries first
    // because both are appended in call order. DividirMeio skips hidden panels, so this one takes
    // no part in its sums either.
    cx->PainelGrafico->hide();
    lig(cx->AcrescentarRanking(U("pnCxEntradas"),
                               Def("lcCxEntradas", "pbCxEntBarra", "plano", "detalhe", false, 28,
                                   "Sem entradas no período"),
                               true, false, false),
        "De onde veio — entradas", "QCaixaEntradas");
    lig(cx->AcrescentarRanking(U("pnCxSaidas"),
                               Def("lcCxSaidas", "pbCxSaiBarra", "plano", "detalhe", false, 28, "Sem saídas no período"),
                               true, false, false),
        "Para onde foi — saídas", "QCaixaSaidas");
    for (int p : {int(pbFaturamento), int(pbCompras)}) {
        // The short page name goes into the object names, which keeps the two pages' second charts
        // apart.
        const QString c = U(Paginas[p].curto);
        m_paginas[p]->CriarSegundoGrafico(U("pn%1Variacao").arg(c), U("gr%1Variacao").arg(c),
                                          U("Variação sobre o mês anterior (%)"));
        m_paginas[p]->Grafico2->setTipo(gtBarras);
    }
    m_paginas[pbLucratividade]->CriarSegundoGrafico(U("pnLucMargem"), U("grLucMargem"), U("Margem bruta (%)"));
    m_paginas[pbLucratividade]->Grafico2->setTipo(gtLinha);
    // Gives the second charts the text their page's grid shows when empty. The grids must have
    // theirs by now, which is why ligarPaginas sets the texts before calling this method.
    for (int p : {int(pbFaturamento), int(pbCompras), int(pbLucratividade)})
        DefinirVazioDoGrafico(m_paginas[p]->Grafico2, m_paginas[p]->Grade->TextoVazio());
    criarImpostos();
    criarPanorama();
    criarRestaurante();
    criarPedidos();
    criarPromocoes();
    criarMarketing();
}

// Turns the grid panel of the PDV page into six tabs over a stack of grids. The page's existing
// grid becomes tab 0, keeping its columns and data source; five new grids are made for the rest.
void TFBIV2::criarAbasPdv() {
    TPanelTituloC* painel = m_paginas[pbPdv]->PainelGrade;
    // The cast is unchecked and relies on the panel's layout being a QVBoxLayout; a different
    // layout from LayoutDoPainelBI would break it.
    auto* l = static_cast<QVBoxLayout*>(painel->layout());
    m_abasPdv = new TAbasC(painel);
    m_abasPdv->setObjectName(QStringLiteral("abPdv"));
    m_abasPdv->setFixedHeight(34);
    m_pilhaPdv = new QStackedWidget(painel);
    // Taking the grid out of the layout does not delete it or change its parent, so it can then be
    // handed to the stack.
    l->removeWidget(m_paginas[pbPdv]->Grade);
    m_gradesPdv[0] = m_paginas[pbPdv]->Grade;
    m_gradesPdv[0]->setParent(m_pilhaPdv);
    // The first widget added becomes the stack's current one, so the products grid is the one in
    // front at the start.
    m_pilhaPdv->addWidget(m_gradesPdv[0]);
    // The tab number is the index into this list, the icons, the queries and the object names, and
    // also what Pdv receives and what selects a badge. Reordering the tabs means reordering all of
    // them, and the column blocks below.
    const char* nomes[6] = {"Produtos", "Caixas", "Formas de pagamento", "Alíquotas", "Horários", "Documentos"};
    const TIconeC icones[6] = {icCubo, icImpressora, icCartao, icRecibo, icRelogio, icConferir};
    const char* consultas[6] = {"QPdvProdutos", "QPdvCaixas", "QPdvPagamentos", "QPdvAliquotas", "QPdvHorario",
                                "QPdvDocumentos"};
    // Starts at 1 because tab 0 already has its grid.
    for (int i = 1; i < 6; ++i) {
        auto* g = new TDBGridCv2(m_pilhaPdv);
        // Tab 2 is the payments one, and its empty text speaks of payments instead of sales.
        g->SetTextoVazio(i == 2 ? U("Sem pagamentos no período") : U("Sem vendas no período"));
        m_gradesPdv[i] = g;
        m_pilhaPdv->addWidget(g);
    }
    for (TDBGridCv2* g : m_gradesPdv)
        GradeDoPdv(g, 30);
    const char* objetos[6] = {"grPdvProdutos", "grPdvCaixas", "grPdvPagamentos", "grPdvAliquotas", "grPdvHorarios",
                              "grPdvDocumentos"};
    for (int i = 0; i < 6; ++i) {
        // For tab 0 this replaces the object name the page's constructor gave the grid, so a
        // lookup by the old name no longer finds it.
        m_gradesPdv[i]->setObjectName(U(objetos[i]));
        m_abaPdv[i] = m_abasPdv->Abas().Acrescentar(U(nomes[i]), nullptr);
        m_abaPdv[i]->setIcone(icones[i]);
    }
    auto* g = m_gradesPdv[1];
    ComIcone(Coluna(g, "caixa", tcTexto, 160, "Caixa", rsContagem), true)->SetRotuloResumo(U("caixas"));
    Coluna(g, "qtd_vendas", tcValor, 80, "Vendas", rsSoma, 0);
    Coluna(g, "valor", tcValor, 110, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 100, "Ticket (R$)");
    Coluna(g, "desconto", tcValor, 110, "Descontos (R$)", rsSoma);
    Coluna(g, "acrescimo", tcValor, 110, "Acréscimos (R$)", rsSoma);
    Coluna(g, "participacao", tcValor, 70, "Part. %");
    BarraNaCor(g, "Participação");
    g = m_gradesPdv[2];
    ComIcone(Coluna(g, "forma", tcTexto, 200, "Forma de pagamento", rsContagem), true)->SetRotuloResumo(U("formas"));
    Coluna(g, "qtd_vendas", tcValor, 80, "Vendas", rsNenhum, 0);
    Coluna(g, "valor", tcValor, 110, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "participacao", tcValor, 70, "Part. %");
    BarraNaCor(g, "Participação");
    g = m_gradesPdv[3];
    Coluna(g, "aliquota", tcValor, 80, "Alíquota %");
    Coluna(g, "cst", tcTexto, 60, "CST", rsContagem)->SetRotuloResumo(U("faixas"));
    Coluna(g, "base", tcValor, 130, "Base de cálculo (R$)", rsSoma);
    Coluna(g, "icms", tcValor, 110, "ICMS (R$)", rsSoma);
    Coluna(g, "valor", tcValor, 110, "Venda (R$)", rsSoma, 2, true);
    Coluna(g, "participacao", tcValor, 70, "Part. %");
    Participacao(g, "");
    g = m_gradesPdv[4];
    Coluna(g, "hora", tcTexto, 70, "Hora", rsContagem, 2, true)->SetRotuloResumo(U("horas"));
    Coluna(g, "qtd_vendas", tcValor, 80, "Vendas", rsSoma, 0);
    Coluna(g, "valor", tcValor, 110, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 100, "Ticket (R$)");
    Coluna(g, "participacao", tcValor, 70, "Part. %");
    Participacao(g, "");
    g = m_gradesPdv[5];
    ComIcone(Coluna(g, "documento", tcTexto, 40, ""), false);
    // The field documento fills two columns: the narrow untitled one before it carries the icon,
    // and this one carries the text with detalhe as its second line.
    auto* documento = Coluna(g, "documento", tcTexto, 250, "Documento", rsContagem);
    documento->SetRotuloResumo(U("documentos"));
    documento->SetCampoSubtexto(U("detalhe"));
    documento->SetElastica(true);
    Coluna(g, "qtd_vendas", tcValor, 70, "Vendas", rsSoma, 0);
    Coluna(g, "valor", tcValor, 110, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "qtd_na_nfe", tcValor, 90, "Dentro de NF-e", rsSoma, 0);
    Coluna(g, "valor_na_nfe", tcValor, 120, "Fora da conta (R$)", rsSoma);
    Coluna(g, "participacao", tcValor, 70, "Part. %");
    BarraNaCor(g, "Participação");
    // Tab 0 is left out because ligarPaginas already bound its grid to QPdvProdutos, the first
    // name in the list.
    for (int i = 1; i < 6; ++i)
        m_gradesPdv[i]->SetDataSource(&m_dm.Q(U(consultas[i])));
    l->addWidget(m_abasPdv);
    // The stretch of 1 gives the stack all the height left under the tab bar, which is fixed at
    // 34.
    l->addWidget(m_pilhaPdv, 1);
    // Assigned last, when the grids, tabs and stack are complete, so no change of tab during the
    // setup reaches SelecionarAbaPdv.
    m_abasPdv->OnMudou = [this](TAbasC* a) { SelecionarAbaPdv(a->IndiceAtivo()); };
}

// Brings tab bar, stack and model to the same tab, whether the change came from the tab bar or
// from a direct call.
void TFBIV2::SelecionarAbaPdv(int i) {
    // Also turns away a negative index, such as a tab bar with nothing active might report.
    if (i < 0 || i >= 6)
        return;
    // When the call comes from OnMudou the bar is already on this tab, and setting it again is
    // skipped; this keeps the two from calling each other without end.
    if (m_abasPdv->IndiceAtivo() != i)
        m_abasPdv->setIndiceAtivo(i);
    m_pilhaPdv->setCurrentIndex(i);
    // The model is told of the change so it can load what the tab needs. The badges are copied
    // afterwards, since that load may have altered them.
    carregarComAviso([this, i] { Pdv.AbaMudou(m_moldura, i); });
    mostrarAbasPdv();
}

void TFBIV2::mostrarAbasPdv() {
    // value(i) gives a default badge when the model has none for that tab, so the list may be
    // shorter than six, as before the first load.
    for (int i = 0; i < 6; ++i)
        m_abaPdv[i]->setBadge(Pdv.BadgesAbas.value(i));
}

} // namespace mesalto::bi
