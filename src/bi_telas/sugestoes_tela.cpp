/*
 * Builds the suggestions page and connects it to its model: a list of actions filtered by theme,
 * two side panels and a detail sheet. The constructor creates the widgets and binds the grids to
 * their queries; Mostrar later copies the model's cards, labels and texts into them. Picking a
 * theme goes through the model and then repaints the list. Clicking a row leads from the row
 * number to the action's `ordem`, and from there to the sheet, where the model names the grid to
 * show. The list and the sheet's texts read the same data set, m_modelo.Acoes, so opening an
 * action moves its current record.
 */
#include "bi_telas/sugestoes_tela.h"

#include "bi_telas/legenda_horas_bi.h"
#include "bi_telas/tela_bi.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/grid/coluna.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/rotulo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
// The literals hold accented Portuguese text, so they are read explicitly as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The order of construction matters: criarLista supplies the panel placed first in the row, and
// the detail sheet must exist before criarGrades can put grids into it.
TTelaSugestoesBI::TTelaSugestoesBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TPaginaSugestoesBI& modelo,
                                   TMolduraBI& moldura)
    : m_pagina(pagina), m_dm(dm), m_modelo(modelo), m_moldura(moldura) {
    QHBoxLayout* l = CorpoDaPaginaBI(pagina, U("pnSugCorpo"));
    // The panels are created under the widget that carries the body layout.
    QWidget* linha = l->parentWidget();
    criarLista(linha);
    // the side panels wide enough for the twelve hours of the heat map
    l->addWidget(PainelAcoes, 4);
    auto* lado = new QVBoxLayout;
    lado->setSpacing(10);
    PainelCesta = new TPanelTituloC(linha);
    PainelCesta->setObjectName(U("pnSugCesta"));
    PainelCesta->setTitulo(U("Compram junto"));
    auto* lc = LayoutDoPainelBI(PainelCesta);
    Cesta = GradeBI(PainelCesta, "grSugCesta", "Sem pares frequentes nos 60 dias", false);
    Cesta->SetAlturaLinha(28);
    // The chip's text and colour come from separate fields: `chip_a` is written in the cell,
    // `grupo_a` colours it. The second product works the same way.
    auto* a = Coluna(Cesta, "chip_a", tcChip, 120, "Quem leva");
    a->SetCampoCorFundo(U("grupo_a"));
    auto* b = Coluna(Cesta, "chip_b", tcChip, 120, "também leva");
    b->SetCampoCorFundo(U("grupo_b"));
    Coluna(Cesta, "juntos", tcValor, 60, "Cupons", rsNenhum, 0);
    Coluna(Cesta, "afinidade", tcChip, 70, "Afinidade")->SetCor(TColor(5387551));
    Cesta->SetDataSource(&dm.Q(U("QSugCesta")));
    RodapeCesta = new TRotuloC(PainelCesta);
    RodapeCesta->setObjectName(U("lbSugCestaRodape"));
    RodapeCesta->SetVariante(trSubtexto);
    // Wrapping to at most two lines in a fixed height keeps the grid above from changing size when
    // the text grows from one line to two.
    RodapeCesta->SetQuebrarLinha(true);
    RodapeCesta->SetMaximoLinhas(2);
    RodapeCesta->setFixedHeight(34);
    lc->addWidget(Cesta, 1);
    lc->addWidget(RodapeCesta);
    PainelQuando = new TPanelTituloC(linha);
    PainelQuando->setObjectName(U("pnSugQuando"));
    PainelQuando->setTitulo(U("Quando a loja vende"));
    PainelQuando->setInfo(U("90 dias · venda por hora"));
    auto* lq = LayoutDoPainelBI(PainelQuando);
    Horas = GradeBI(PainelQuando, "grSugHoras", "Sem vendas nos 90 dias", false);
    Horas->SetEstiloCabecalho(ecFlat);
    Horas->SetAlturaLinha(22);
    Coluna(Horas, "dia", tcTexto, 48, "Dia", rsNenhum, 2, true);
    // One column per hour from 8 to 19, twelve in all. The field name is padded to two digits and
    // the heading is not: hour 8 reads field `c08` under the title "8", hour 19 reads `c19`.
    for (int h = 8; h <= 19; ++h) {
        auto* c = Horas->Acrescentar(QStringLiteral("c%1").arg(h, 2, 10, QLatin1Char('0')), tcIcone, 30,
                                     QString::number(h));
        // The field that feeds the cell also colours it. With the name hidden, the cell is a small
        // rounded square whose colour carries the information.
        c->SetCampoCorFundo(QStringLiteral("c%1").arg(h, 2, 10, QLatin1Char('0')));
        c->SetLado(18);
        c->SetRaioCanto(4);
        c->SetMostrarNome(false);
    }
    // The same data set also feeds the hourly grid of the detail sheet, which reads its `v` fields
    // instead of these `c` fields. Both grids therefore share one current record.
    Horas->SetDataSource(&dm.Q(U("QSugHorario")));
    LegendaHoras = new TLegendaHorasBI(PainelQuando);
    LegendaHoras->setObjectName(U("pnSugLegenda"));
    DiasMes = new TRotuloC(PainelQuando);
    DiasMes->setObjectName(U("lbSugDiasMes"));
    DiasMes->SetQuebrarLinha(true);
    DiasMes->SetMaximoLinhas(2);
    DiasMes->SetVariante(trSubtexto);
    DiasMes->setFixedHeight(34);
    lq->addWidget(Horas, 1);
    lq->addWidget(LegendaHoras);
    lq->addWidget(DiasMes);
    // the heat map shows its seven days without scrolling
    lado->addWidget(PainelCesta, 2);
    // Stretch 3 against the basket panel's 2 gives the heat map the larger part of the column's
    // height.
    lado->addWidget(PainelQuando, 3);
    l->addLayout(lado, 3);
    // The sheet belongs to this object through the unique_ptr. The pointers copied from it below
    // are shortcuts to its own widgets and are valid only as long as the sheet is.
    Detalhe = std::make_unique<TFolhaAcaoBI>(pagina, U("Sug"), U("Tema"));
    Folha = Detalhe->Folha;
    PainelDetalhe = Detalhe->PainelGrade;
    DetTitulo = Detalhe->Titulo;
    DetPorque = Detalhe->Porque;
    DetImpacto = Detalhe->Impacto;
    DetLegenda = Detalhe->Legenda;
    DetQuando = Detalhe->Quando;
    DetTema = Detalhe->Rotulo;
    // Fills Grades; the loop after it hands the grids to the sheet, which later shows one of them
    // by name.
    criarGrades();
    for (TDBGridCv2* g : Grades)
        Detalhe->AcrescentarGrade(g);
}

// Creates the panel, the theme selector and the list, and leaves them in members. The caller
// places the panel in the row.
void TTelaSugestoesBI::criarLista(QWidget* pai) {
    PainelAcoes = new TPanelTituloC(pai);
    PainelAcoes->setObjectName(U("pnSugAcoes"));
    PainelAcoes->setTitulo(U("Ações sugeridas"));
    auto* l = LayoutDoPainelBI(PainelAcoes);
    Tema = new TSelecaoC(PainelAcoes);
    Tema->setObjectName(U("selSugTema"));
    QStringList rotulos;
    // Fixed captions for the seven themes until Mostrar brings the model's own labels.
    for (int i = 0; i < 7; ++i)
        rotulos << U(TemaSug(i).Seletor);
    Tema->setOpcoes(rotulos);
    Tema->setIndice(0);
    Tema->setFixedHeight(28);
    // Connected after the options and the first index are set. SelecionarTema uses Lista, which is
    // created just below, so a change raised earlier would reach a list that does not exist yet.
    Tema->OnMudou = [this](TSelecaoC* s) { SelecionarTema(s->Indice()); };
    l->addWidget(Tema);
    // The list draws its rows from the model's actions, and a click passes the row's position,
    // counted from zero.
    Lista = CriarListaDeAcoesBI(PainelAcoes, U("Sug"), U("tema"), m_modelo.Acoes,
                                [this](int linha) { AbrirDetalheDaLinha(linha); });
    l->addWidget(Lista, 1);
}

// Creates the grids an action can open. The object name is the key: it is used to store the grid
// in Grades, to find it in Mostrar and, through the model's answer, to choose it in the sheet.
// Renaming one means changing those places together.
void TTelaSugestoesBI::criarGrades() {
    auto* g = GradeBI(PainelDetalhe, "grSugDetProdutos", "Nenhum produto");
    auto* d = Coluna(g, "descricao", tcTexto, 160, "Produto", rsContagem);
    d->SetRotuloResumo(U("produtos"));
    d->SetCampoSubtexto(U("grupo"));
    // Stock may be fractional, so three decimals are kept and trailing zeros trimmed: 12,500 reads
    // as 12,5.
    Coluna(g, "estoque", tcValor, 80, "Estoque", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "media_dia", tcValor, 85, "Venda/dia")->SetApararZeros(true);
    Coluna(g, "dias_estoque", tcValor, 95, "Dura (dias)", rsNenhum, 1, true);
    Coluna(g, "comprar", tcValor, 80, "Comprar", rsNenhum, 0, true);
    Coluna(g, "dias30", tcValor, 105, "Dias c/ venda", rsNenhum, 0);
    Coluna(g, "preco", tcValor, 70, "Preço");
    Coluna(g, "custo", tcValor, 70, "Custo");
    Coluna(g, "valant", tcValor, 105, "30 dias antes", rsSoma);
    Coluna(g, "val30", tcValor, 105, "Venda 30 dias", rsSoma);
    // Shows the sign and colours the figure by it, so a rise and a fall can be told apart without
    // reading the number.
    auto* v = Coluna(g, "variacao", tcValor, 80, "Var. %", rsNenhum, 1);
    v->SetMostrarSinal(true);
    v->SetCorPorSinal(true);
    Coluna(g, "luc30", tcValor, 90, "Lucro 30 dias", rsSoma)->SetCorPorSinal(true);
    Coluna(g, "capital", tcValor, 90, "Parado (R$)", rsSoma, 2, true);
    Coluna(g, "ultimacompra", tcData, 90, "Últ. compra");
    g->SetDataSource(&m_dm.Q(U("QSugProdutos")));
    // Stored under the name given to GradeBI, so the key cannot drift from the widget's own name.
    Grades.insert(g->objectName(), g);

    // From here on `g` and `d` are reused for the next grid; a column meant for the products grid
    // has to be added above this line.
    g = GradeBI(PainelDetalhe, "grSugDetLotes", "Nenhum lote vencendo");
    d = Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem);
    d->SetRotuloResumo(U("lotes"));
    d->SetCampoSubtexto(U("lote"));
    Coluna(g, "validade", tcData, 90, "Validade");
    Coluna(g, "dias", tcValor, 60, "Faltam", rsNenhum, 0, true);
    Coluna(g, "qtd_lote", tcValor, 70, "No lote", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "media_dia", tcValor, 70, "Venda/dia");
    Coluna(g, "sobra", tcValor, 70, "Sobra", rsNenhum, 1, true);
    Coluna(g, "valor_sobra", tcValor, 100, "Custo da sobra", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QSugLotes")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetPromocoes", "Nenhuma promoção nos 90 dias");
    d = Coluna(g, "descricao", tcTexto, 200, "Promoção", rsContagem);
    d->SetRotuloResumo(U("promoções"));
    d->SetCampoSubtexto(U("detalhe"));
    auto* r = Coluna(g, "resultado", tcChip, 90, "Resultado");
    // Each rule's value doubles as its caption, so the texts must equal what the `resultado` field
    // holds. The chip's text is white on the three colours.
    for (auto [valor, cor] : {std::pair{"Pagou", 5209390}, {"Não pagou", 2960803}, {"Empatou", 8285533}})
        r->Regras().Acrescentar(U(valor), U(valor), TColor(cor)).CorTexto = clWhite;
    Coluna(g, "volume", tcValor, 60, "Volume", rsNenhum, 1);
    Coluna(g, "lucro_dia_antes", tcValor, 90, "Lucro/dia antes");
    Coluna(g, "lucro_dia", tcValor, 90, "Lucro/dia durante", rsNenhum, 2, true);
    Coluna(g, "vendeu", tcValor, 90, "Vendeu", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QSugPromocoes")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetSozinhos", "Nenhum cupom de um item só");
    Coluna(g, "descricao", tcTexto, 220, "Produto que sai sozinho", rsContagem)->SetRotuloResumo(U("produtos"));
    Coluna(g, "cupons_sozinho", tcValor, 110, "Cupons só com ele", rsSoma, 0, true);
    Coluna(g, "ticket", tcValor, 140, "Ticket médio desses cupons");
    g->SetDataSource(&m_dm.Q(U("QSugSozinhos")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetClientes", "Nenhum cliente sumiu");
    // The avatar column also prints the customer's name, and its summary counts customers.
    auto* n = Coluna(g, "nome", tcAvatar, 200, "Cliente", rsContagem);
    n->SetRotuloResumo(U("clientes"));
    n->SetMostrarNome(true);
    Coluna(g, "telefone", tcTexto, 110, "Telefone");
    Coluna(g, "compras", tcValor, 70, "Compras", rsNenhum, 0);
    Coluna(g, "valor_mes", tcValor, 90, "R$ por mês", rsSoma, 2, true);
    Coluna(g, "ultima", tcData, 90, "Última compra");
    Coluna(g, "dias_sem_comprar", tcValor, 80, "Sem comprar", rsNenhum, 0);
    g->SetDataSource(&m_dm.Q(U("QSugClientes")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetAnoPassado", "Nenhum grupo subiu 25% ou mais");
    Coluna(g, "grupo", tcTexto, 180, "Grupo", rsContagem)->SetRotuloResumo(U("grupos"));
    // The titles of this column and the next are provisional: Mostrar replaces them by position,
    // as columns 1 and 2, so no column may be inserted before them.
    Coluna(g, "valor_mes", tcValor, 100, "Mês", rsSoma);
    Coluna(g, "valor_seguinte", tcValor, 100, "Mês seguinte", rsSoma, 2, true);
    auto* s = Coluna(g, "variacao", tcValor, 70, "Subiu %", rsNenhum, 0);
    s->SetMostrarSinal(true);
    s->SetCorPorSinal(true);
    g->SetDataSource(&m_dm.Q(U("QSugAnoPassado")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetHorario", "Sem vendas nos 90 dias", false);
    Coluna(g, "dia", tcTexto, 50, "Dia", rsNenhum, 2, true);
    // The heat map's hours again, this time as signed figures without decimals: hour 8 reads field
    // `v08` under the title "8h".
    for (int h = 8; h <= 19; ++h) {
        auto* c = g->Acrescentar(QStringLiteral("v%1").arg(h, 2, 10, QLatin1Char('0')), tcValor, 46,
                                 QStringLiteral("%1h").arg(h));
        c->SetCasas(0);
        c->SetMostrarSinal(true);
        c->SetCorPorSinal(true);
    }
    // A second view of the query behind the heat map; here the rows are read as numbers.
    g->SetDataSource(&m_dm.Q(U("QSugHorario")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetRestGarcons", "Nenhum garçom no período");
    n = Coluna(g, "garcom", tcAvatar, 200, "Garçom", rsContagem);
    n->SetRotuloResumo(U("garçons"));
    n->SetMostrarNome(true);
    Coluna(g, "lancados", tcValor, 70, "Lançados", rsSoma, 0);
    Coluna(g, "cancelados", tcValor, 80, "Cancelados", rsSoma, 0);
    Coluna(g, "pct_cancelado", tcValor, 80, "% cancelado", rsNenhum, 1);
    Coluna(g, "valor_cancelado", tcValor, 100, "Cancelado (R$)", rsSoma, 2, true);
    Coluna(g, "mesas", tcValor, 70, "Mesas", rsSoma, 0);
    Coluna(g, "sem_servico", tcValor, 80, "Sem serviço", rsSoma, 0);
    Coluna(g, "sem_motivo", tcValor, 80, "Sem motivo", rsSoma, 0);
    Coluna(g, "servico_perdido", tcValor, 130, "Serviço perdido (R$)", rsSoma, 2, true);
    g->SetDataSource(&m_dm.Q(U("QSugRestGarcons")));
    Grades.insert(g->objectName(), g);

    g = GradeBI(PainelDetalhe, "grSugDetRestCanais", "Sem movimento no restaurante");
    auto* canal = Coluna(g, "nome", tcTexto, 140, "Canal", rsContagem);
    canal->SetRotuloResumo(U("canais"));
    // Created as text and then turned into an icon column: the icon and its background come from
    // the row's `icone` and `cor`, and the channel's name stays beside them.
    canal->SetTipo(tcIcone);
    canal->SetCampoIcone(U("icone"));
    canal->SetCampoCorFundo(U("cor"));
    canal->SetMostrarNome(true);
    Coluna(g, "qtd", tcValor, 70, "Pedidos", rsSoma, 0);
    Coluna(g, "qtd_ant", tcValor, 70, "Antes", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "valor_ant", tcValor, 100, "Antes (R$)", rsSoma);
    v = Coluna(g, "variacao", tcValor, 80, "Variação %", rsNenhum, 1);
    v->SetMostrarSinal(true);
    v->SetCorPorSinal(true);
    Coluna(g, "cancelados", tcValor, 70, "Cancel.", rsSoma, 0);
    Coluna(g, "valor_cancelado", tcValor, 100, "Cancel. (R$)", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QSugRestCanais")));
    Grades.insert(g->objectName(), g);
}

// Copies the model's current state into the widgets without loading anything, so the model has to
// be up to date before the call.
void TTelaSugestoesBI::Mostrar() {
    const TPaginaSugestoesBI& p = m_modelo;
    const TCardBI* cards[5] = {&p.Falta, &p.Parado, &p.UmItem, &p.Promocoes, &p.Clientes};
    // The order of the array decides which of the page's five cards shows which figure.
    for (int i = 0; i < 5; ++i)
        m_pagina->Cards[i]->Mostrar(*cards[i]);
    // The options are replaced only when the labels differ, and the index is set afterwards so
    // that it refers to the new list.
    if (Tema->Opcoes() != p.RotulosTemas)
        Tema->setOpcoes(p.RotulosTemas);
    Tema->setIndice(p.Tema);
    Lista->setTextoVazio(p.Filtro.TextoVazio);
    PainelAcoes->setInfo(p.Filtro.Info);
    PainelCesta->setInfo(p.InfoCesta);
    RodapeCesta->SetTexto(p.RodapeCesta);
    DiasMes->SetTexto(p.DiasDoMes);
    // Skipped when the grid is not registered or when the model does not supply exactly two month
    // titles; the provisional ones then stay.
    if (TDBGridCv2* a = Grades.value(U("grSugDetAnoPassado")); a && p.ColunasAnoPassado.size() == 2) {
        a->Coluna(1)->SetTitulo(p.ColunasAnoPassado[0]);
        a->Coluna(2)->SetTitulo(p.ColunasAnoPassado[1]);
    }
    // Last, so that the list is redrawn with the empty text already set.
    Lista->Recarregar();
}

// Lets the model apply the theme, then refreshes what depends on it: the list, its empty text and
// the panel's info. Cards and side panels stay as they are. A negative index means nothing is
// selected and is ignored.
void TTelaSugestoesBI::SelecionarTema(int indice) {
    if (indice < 0)
        return;
    m_modelo.SelecionarTema(indice);
    Lista->setTextoVazio(m_modelo.Filtro.TextoVazio);
    PainelAcoes->setInfo(m_modelo.Filtro.Info);
    Lista->Recarregar();
}

// Turns a position in the list into the action's own key. Rows outside the current records, or a
// closed data set, are ignored.
void TTelaSugestoesBI::AbrirDetalheDaLinha(int linha) {
    dados::ConjuntoDados& a = m_modelo.Acoes;
    if (!a.Active() || linha < 0 || linha >= a.RecordCount())
        return;
    // List rows count from 0 and records from 1, so row 0 is record 1.
    a.SetRecNo(linha + 1);
    AbrirDetalhe(int(a.FieldByName(U("ordem")).AsInteger()));
}

// Opens the sheet for the action with this `ordem`. The action is looked up by key, so it does not
// have to come from a click, but nothing happens if the data set is closed or does not contain it.
void TTelaSugestoesBI::AbrirDetalhe(int ordem) {
    dados::ConjuntoDados& a = m_modelo.Acoes;
    if (!a.Active() || !a.Locate(U("ordem"), ordem))
        return;
    // Both helpers read the record that is current when they are called, so they depend on the
    // Locate above having succeeded.
    auto texto = [&a](const char* campo) { return a.FieldByName(U(campo)).AsString(); };
    auto cor = [&a](const char* campo) { return TColor(a.FieldByName(U(campo)).AsInteger()); };
    // The texts are taken before the model prepares the grid, while the data set is still on the
    // record just located.
    Detalhe->MostrarTextos(texto("icone"), cor("cor"), texto("tema"), texto("quando"), cor("cor_quando"), texto("titulo"),
                           texto("porque"), texto("impacto"), cor("cor_impacto"), texto("legenda"), texto("ver"));
    // The model answers with the grid's name, its info text and the columns to show, which pass
    // straight to the sheet.
    const TGradeDaAcaoBI g = m_modelo.AbrirDetalhe(m_moldura, ordem);
    Detalhe->MostrarGrade(g.Grade, g.Info, g.Colunas);
    // Opened last, so the sheet appears with its texts and grid already in place.
    Detalhe->Abrir();
}

void TTelaSugestoesBI::FecharFolha(bool animado) { Detalhe->Fechar(animado); }

TDBGridCv2* TTelaSugestoesBI::GradeVisivel() const { return Detalhe->GradeVisivel(); }

} // namespace mesalto::bi
