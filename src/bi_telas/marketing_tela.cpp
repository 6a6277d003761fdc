/*
 * Builds the marketing page as two columns, actions on the left and profiles above products on the
 * right, and opens a detail sheet over it. The constructor creates the controls and binds them to
 * data sets once; Mostrar then refreshes them after the model has been filled. A click on an
 * action or profile moves that data set to the clicked row, asks the model to prepare its Folha,
 * and mostrarFolha copies the Folha to the sheet. The current record and the Folha are thus the
 * state shared between the page and the model.
 */
#include "bi_telas/marketing_tela.h"

#include "bi_telas/tela_bi.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/folha.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/regras.h"
#include "controles/grid/rotulo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Sets only the label of the summary; the count itself comes from rsContagem, given to Coluna or
// set afterwards. Returns the column so calls can be chained.
TColunaGridCv2* Contada(TColunaGridCv2* c, const char* rotulo) {
    c->SetRotuloResumo(U(rotulo));
    return c;
}
// A chip on the colour of a field (an integer colour, or the avatar colour of a name).
TColunaGridCv2* ChipNaCor(TDBGridCv2* g, const char* campo, int largura, const char* titulo, const char* campoCor) {
    TColunaGridCv2* c = Coluna(g, campo, tcChip, largura, titulo);
    c->SetCampoCorFundo(U(campoCor));
    return c;
}
// A chip whose values have fixed colours.
void Chips(TColunaGridCv2* c, std::initializer_list<std::pair<const char*, int>> regras) {
    // The same text serves twice in the rule, and the white text is set on the rule just added.
    // The text must equal what the query returns, accents included.
    for (const auto& [valor, cor] : regras)
        c->Regras().Acrescentar(U(valor), U(valor), TColor(cor)).CorTexto = clWhite;
}
// A share bar of maximum 100, without value text, coloured by a name (none: the accent).
void Barra(TDBGridCv2* g, int largura, const char* titulo, const char* campoCor = nullptr) {
    // The field name is fixed, so a data set shown with this column has to supply "barra" on a 0
    // to 100 scale: 25 fills a quarter.
    TColunaGridCv2* c = Coluna(g, "barra", tcProgresso, largura, titulo);
    c->SetMaximo(100);
    c->SetMostrarValor(false);
    if (campoCor)
        c->SetCampoCorFundo(U(campoCor));
}
TColunaGridCv2* Inteiro(TDBGridCv2* g, const char* campo, int largura, const char* titulo,
                        TResumoGridCv2 resumo = rsNenhum) {
    return Coluna(g, campo, tcValor, largura, titulo, resumo, 0);
}
} // namespace

// The data module, model and frame are kept by reference and must outlive this object. The click
// callbacks capture this, so the object must also stay at one address while the lists can call
// them.
TTelaMarketingBI::TTelaMarketingBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TPaginaMarketingBI& modelo,
                                   TMolduraBI& moldura)
    : m_pagina(pagina), m_dm(dm), m_modelo(modelo), m_moldura(moldura) {
    QHBoxLayout* l = CorpoDaPaginaBI(pagina, U("pnMktCorpo"));
    // The widget that carries the body's layout; the panels are created as its children, so they
    // have a parent before they are laid out.
    QWidget* linha = l->parentWidget();

    PainelAcoes = new TPanelTituloC(linha);
    PainelAcoes->setObjectName(U("pnMktAcoes"));
    PainelAcoes->setTitulo(U("Ações de marketing"));
    auto* la = LayoutDoPainelBI(PainelAcoes);
    Acoes = CriarListaDeAcoesBI(PainelAcoes, U("Mkt"), U("canal"), m_modelo.Acoes,
                                [this](int i) { AbrirDetalheDaAcao(i); });
    Acoes->setTextoVazio(U("Nenhuma ação até esta data"));
    la->addWidget(Acoes, 1);
    // Stretch 3 here against 2 for the right column: of 1000 pixels to share, about 600 go to the
    // actions and 400 to the profiles and products.
    l->addWidget(PainelAcoes, 3);

    // Created without a parent; addLayout below hands it to the body's layout, which then owns it.
    auto* lado = new QVBoxLayout;
    lado->setSpacing(10);
    TDefRankingBI perfis{U("lcMktPerfis"), U("pbMktPerfilBarra"), U("nome"), U("detalhe"), false, 42,
                         U("Sem clientes identificados")};
    // the five profiles without scrolling, and no more: the products below
    // take the rest
    perfis.CardsInteiros = 5;
    Perfis = std::make_unique<TPainelRankingBI>(U("pnMktPerfis"), perfis, false, false, linha);
    Perfis->Painel->setTitulo(U("Perfil dos clientes"));
    Perfis->Valor->setCampoTexto(U("clientes"));
    Perfis->Valor->SetFormato(U("#,##0"));
    Perfis->Percentual->SetFormato(U("0"));
    Perfis->Ligar(&m_modelo.Perfis);
    // The row index is passed on as it comes, counted from 0; AbrirDetalheDoPerfil checks it and
    // turns it into a record number.
    Perfis->Lista->OnCardClick = [this](TListaCardsC*, int i) { AbrirDetalheDoPerfil(i); };
    lado->addWidget(Perfis->Painel, 0);

    PainelProdutos = new TPanelTituloC(linha);
    PainelProdutos->setObjectName(U("pnMktProdutos"));
    PainelProdutos->setTitulo(U("Produtos que trazem gente"));
    auto* lp = LayoutDoPainelBI(PainelProdutos);
    Produtos = GradeBI(PainelProdutos, "grMktProdutos", "Sem vendas nos 30 dias", false);
    Coluna(Produtos, "descricao", tcTexto, 140, "Produto")->SetCampoSubtexto(U("grupo"));
    Coluna(Produtos, "pct", tcValor, 82, "% cupons", rsNenhum, 1);
    Barra(Produtos, 80, "Presença");
    ChipNaCor(Produtos, "margem_chip", 78, "Margem", "cor_margem");
    // The detail grid grMktDetProdutos is bound to this same query name, so a change to its fields
    // has to suit both grids.
    Produtos->SetDataSource(&dm.Q(U("QMktProdutos")));
    lp->addWidget(Produtos, 1);
    lado->addWidget(PainelProdutos, 1);
    l->addLayout(lado, 2);

    // The sheet must exist before criarGrades, which builds its grids inside Detalhe->PainelGrade.
    Detalhe = std::make_unique<TFolhaAcaoBI>(pagina, U("Mkt"), U("Canal"));
    criarGrades();
}

// Creates the sheet's grids up front and registers each with AcrescentarGrade; opening a detail
// only chooses one by the name in Folha.Grade. The object names are therefore keys: renaming one
// here breaks that choice, and Mostrar's own lookup of "grMktDetData".
void TTelaMarketingBI::criarGrades() {
    QWidget* p = Detalhe->PainelGrade;
    auto* g = GradeBI(p, "grMktDetClientes", "Nenhum cliente");
    // six of these fit the sheet side by side: the widest views the actions open
    // (a full name beside its initials; the figures as wide as their titles)
    Contada(Coluna(g, "nome", tcAvatar, 195, "Cliente", rsContagem), "clientes");
    Coluna(g, "celular", tcTexto, 100, "Celular");
    ChipNaCor(g, "perfil", 95, "Perfil", "cor_perfil");
    Coluna(g, "bairro", tcTexto, 110, "Bairro");
    Inteiro(g, "visitas_90", 60, "Visitas 90d");
    Coluna(g, "valor_90", tcValor, 110, "R$ em 90 dias", rsSoma, 2, true);
    Coluna(g, "valor_mes", tcValor, 100, "R$ por mês", rsSoma);
    Coluna(g, "primeira", tcData, 90, "1ª compra");
    Coluna(g, "ultima", tcData, 90, "Última compra");
    Inteiro(g, "dias_sem", 100, "Dias sem vir");
    // One decimal place, with trailing zeros trimmed: 7.5 stays 7.5, while 7.0 reads 7.
    Coluna(g, "ritmo", tcValor, 60, "Ritmo (dias)", rsNenhum, 1)->SetApararZeros(true);
    Coluna(g, "aniversario", tcTexto, 115, "Aniversário");
    g->SetDataSource(&m_dm.Q(U("QMktClientes")));
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetProdutos", "Nenhum produto");
    auto* d = Contada(Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem), "produtos");
    d->SetCampoSubtexto(U("grupo"));
    Inteiro(g, "cupons", 70, "Cupons");
    Coluna(g, "pct", tcValor, 70, "% cupons", rsNenhum, 1);
    Coluna(g, "valor", tcValor, 100, "Venda (R$)", rsSoma);
    Coluna(g, "preco", tcValor, 90, "Preço (R$)");
    ChipNaCor(g, "margem_chip", 70, "Margem", "cor_margem");
    Chips(Coluna(g, "oferta", tcChip, 110, "Oferta"), {{"Cabe oferta", 5209390}, {"Margem curta", 8285533}});
    g->SetDataSource(&m_dm.Q(U("QMktProdutos")));
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetTicket", "Sem cupons nos 30 dias");
    Coluna(g, "faixa", tcTexto, 130, "Faixa", rsNenhum, 2, true);
    Inteiro(g, "cupons", 70, "Cupons", rsSoma);
    Coluna(g, "pct", tcValor, 90, "% dos cupons", rsNenhum, 1);
    // Averages and percentages carry no total in this grid: adding average tickets of 20 and 40
    // would show 60, a figure that describes no sale.
    Coluna(g, "ticket", tcValor, 90, "Médio (R$)");
    Coluna(g, "pct_cliente", tcValor, 100, "% com cliente", rsNenhum, 1);
    Chips(Coluna(g, "situacao", tcChip, 120, "Oferta"), {{"Perto do valor", 23480}, {"Já chega", 5209390}});
    g->SetDataSource(&m_dm.Q(U("QMktTicket")));
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetBairros", "Sem bairro no cadastro");
    // ChipNaCor creates its column without a summary, so the count is switched on afterwards; the
    // label "bairros" would otherwise have no number to go with.
    Contada(ChipNaCor(g, "bairro_chip", 170, "Bairro", "bairro"), "bairros")->SetResumo(rsContagem);
    Inteiro(g, "clientes", 70, "Clientes", rsSoma);
    Inteiro(g, "visitas", 70, "Visitas", rsSoma);
    Coluna(g, "valor", tcValor, 110, "R$ em 90 dias", rsSoma, 2, true);
    // Coloured by the same field as the chip in the first column, so a district's bar and chip
    // match.
    Barra(g, 120, "Participação", "bairro");
    Coluna(g, "participacao", tcValor, 60, "%", rsNenhum, 1);
    // Bound to a set held by the model, where the neighbouring grids read queries of m_dm.
    g->SetDataSource(&m_modelo.Bairros);
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetData", "Nenhum grupo subiu 25% ou mais");
    Contada(ChipNaCor(g, "grupo_chip", 170, "Grupo", "grupo"), "grupos")->SetResumo(rsContagem);
    // Must stay the second column: Mostrar replaces its title through Coluna(1).
    Coluna(g, "semana", tcValor, 110, "Na semana (R$)", rsSoma, 2, true);
    Coluna(g, "media", tcValor, 120, "Semana média (R$)", rsSoma);
    auto* s = Coluna(g, "variacao", tcValor, 70, "Subiu %", rsNenhum, 0);
    s->SetMostrarSinal(true);
    s->SetCorPorSinal(true);
    Coluna(g, "diferenca", tcValor, 100, "A mais (R$)", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QMktData")));
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetRestClientes", "Nenhum cliente");
    Contada(Coluna(g, "nome", tcAvatar, 160, "Cliente", rsContagem), "clientes");
    Coluna(g, "celular", tcTexto, 100, "Celular");
    ChipNaCor(g, "canal", 75, "Canal", "cor_canal");
    // This column and the next share the title "Pedidos"; only the field name tells them apart.
    Inteiro(g, "pedidos_antes", 75, "Pedidos", rsSoma);
    Inteiro(g, "pedidos_30", 75, "Pedidos", rsSoma);
    Coluna(g, "valor_mes", tcValor, 100, "R$ por mês", rsSoma, 2, true);
    Coluna(g, "valor_30", tcValor, 100, "Valor (30 d)", rsSoma, 2, true);
    Coluna(g, "ultimo", tcData, 105, "Último pedido");
    Inteiro(g, "dias_sem", 80, "Sem pedir");
    Coluna(g, "bairro", tcTexto, 110, "Bairro");
    g->SetDataSource(&m_dm.Q(U("QMktRestClientes")));
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetRestDias", "Sem movimento no restaurante");
    Coluna(g, "dia", tcTexto, 90, "Dia");
    ChipNaCor(g, "situacao", 90, "Situação", "cor_situacao");
    Inteiro(g, "abertos", 80, "Dias abertos");
    Coluna(g, "pedidos_dia", tcValor, 80, "Pedidos/dia", rsNenhum, 1);
    Coluna(g, "valor_dia", tcValor, 100, "R$ por dia", rsNenhum, 2, true);
    Coluna(g, "variacao", tcValor, 80, "% da média", rsNenhum, 1);
    Inteiro(g, "entregas", 70, "Entregas", rsSoma);
    Inteiro(g, "mesas", 70, "Mesas", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QMktRestDias")));
    Detalhe->AcrescentarGrade(g);

    g = GradeBI(p, "grMktDetRestBairros", "Sem entrega no período");
    // Here the district's name is both the chip's text and the source of its colour, so no
    // separate chip field is needed.
    Contada(ChipNaCor(g, "bairro", 160, "Bairro", "bairro"), "bairros")->SetResumo(rsContagem);
    Inteiro(g, "pedidos", 70, "Pedidos", rsSoma);
    Inteiro(g, "clientes", 70, "Clientes", rsSoma);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "ticket", tcValor, 90, "Ticket (R$)");
    Coluna(g, "participacao", tcValor, 90, "% entregas", rsNenhum, 1);
    Barra(g, 120, "Participação", "bairro");
    g->SetDataSource(&m_dm.Q(U("QMktRestBairros")));
    Detalhe->AcrescentarGrade(g);
}

// Copies the model's current figures to the controls and fetches nothing itself, so a call before
// the model is filled shows whatever it held.
void TTelaMarketingBI::Mostrar() {
    const TPaginaMarketingBI& p = m_modelo;
    // Paired by position with the page's cards: Aniversario, at 2, goes to Cards[2]. A new order
    // here moves the figures to other cards.
    const TCardBI* cards[5] = {&p.Ativos, &p.Cupons, &p.Aniversario, &p.Ticket, &p.Celular};
    for (int i = 0; i < 5; ++i)
        m_pagina->Cards[i]->Mostrar(*cards[i]);
    PainelAcoes->setInfo(p.InfoAcoes);
    Perfis->Painel->setInfo(p.InfoPerfis);
    PainelProdutos->setInfo(p.InfoProdutos);
    // The title comes from the model and is set again after each fill. A missing grid yields a
    // null pointer and is skipped.
    if (TDBGridCv2* d = Detalhe->Grades.value(U("grMktDetData")))
        d->Coluna(1)->SetTitulo(p.ColunaSemana);
    Acoes->Recarregar();
    Perfis->Recarregar();
    // Comes after Recarregar so that it acts on the new rows.
    Perfis->Inicio();
}

void TTelaMarketingBI::AbrirDetalheDaAcao(int linha) {
    dados::ConjuntoDados& a = m_modelo.Acoes;
    // A closed set is refused before its count is asked for. With 5 records, rows 0 to 4 pass; -1
    // and 5 return without moving the cursor.
    if (!a.Active() || linha < 0 || linha >= a.RecordCount())
        return;
    // List rows count from 0 and records from 1, so row 0 becomes record 1. The model's call below
    // takes no row: the current record is how it learns which action was clicked.
    a.SetRecNo(linha + 1);
    // The sheet opens only when the model reports success; on false it is left as it was.
    if (m_modelo.AbrirDetalheAcaoMkt(m_moldura))
        mostrarFolha();
}

void TTelaMarketingBI::AbrirDetalheDoPerfil(int linha) {
    dados::ConjuntoDados& p = m_modelo.Perfis;
    if (!p.Active() || linha < 0 || linha >= p.RecordCount())
        return;
    // Same hand-over as for the actions, on the profiles' set: the cursor must be on the clicked
    // record before the model is called.
    p.SetRecNo(linha + 1);
    if (m_modelo.AbrirDetalhePerfilMkt(m_moldura))
        mostrarFolha();
}

// Expects the Folha to have been filled by one of the model's two detail calls just before.
void TTelaMarketingBI::mostrarFolha() {
    const TFolhaMktBI& f = m_modelo.Folha;
    // A negative CorQuando means no colour of its own and falls back to the muted text colour: -1
    // becomes TextoMuted, while 0 is kept as a real colour.
    const TColor corQuando = f.CorQuando < 0 ? Paleta.TextoMuted : TColor(f.CorQuando);
    Detalhe->MostrarTextos(f.Icone, TColor(f.Cor), f.Canal, f.Quando, corQuando, f.Titulo, f.Porque, f.Impacto,
                           TColor(f.CorImpacto), f.Legenda, f.Ver);
    // Texts and grid are set before Abrir, so the sheet comes up with the new content and not the
    // previous detail's.
    Detalhe->MostrarGrade(f.Grade, f.Info, f.Campos);
    Detalhe->Abrir();
}

void TTelaMarketingBI::FecharFolha(bool animado) { Detalhe->Fechar(animado); }

// ---------------------------------------------------------------- the window's part

void TFBIV2::criarMarketing() {
    for (auto* c : m_paginas[pbMarketing]->Cards)
        c->show();
    // Has to exist before the loader can run, since the loader dereferences m_mkt. It receives
    // Marketing by reference, the same object the loader fills.
    m_mkt = std::make_unique<TTelaMarketingBI>(m_paginas[pbMarketing], m_dm, Marketing, m_moldura);
    m_moldura.SetCarregador(pbMarketing, [this](TMolduraBI& m) {
        // Fill first, then show: Mostrar reads its figures from Marketing, and in the other order
        // the page would show those of the previous load.
        Marketing.PreencherMarketing(m);
        m_mkt->Mostrar();
    });
}

} // namespace mesalto::bi
