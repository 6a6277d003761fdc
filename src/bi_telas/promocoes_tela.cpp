/*
 * Lays out the promotions page once, on the widgets the page already has plus a second chart and a
 * products grid, and refreshes it from Modelo after each load. The loader fills Modelo and then
 * calls Mostrar, which redraws the cards, column widths, products panel and charts. Between loads,
 * a cursor move in QPromocoes goes through Modelo and, if it reports a change, redraws only the
 * products side. The design widths are recorded during construction, before any fill, because each
 * Mostrar starts again from them.
 */
#include "bi_telas/promocoes_tela.h"

#include "bi_telas/tela_bi.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/grafico.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
// The captions hold accented letters, so the literals are read as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// Adds a numeric column and returns it, so that callers can chain bold or zero trimming.
TColunaGridCv2* Valor(TDBGridCv2* g, const char* campo, int largura, const char* titulo, TResumoGridCv2 resumo) {
    TColunaGridCv2* c = g->Acrescentar(U(campo), tcValor, largura, U(titulo));
    c->SetResumo(resumo);
    return c;
}

// "Marg. %": red text below 5 %.
void Margem(TDBGridCv2* g, int largura) {
    // The limit itself is not red: 4.9 is painted, 5 keeps the default colour.
    Valor(g, "margem", largura, "Marg. %", rsNenhum)
        ->Regras()
        .AcrescentarCondicao(QString(), rcMenor, U("5"), TColor(2960803), clDefault, false, false);
}

// Gives both grids the same look and hands the grid back, so creation, setup and assignment fit in
// one expression. Filling must stay off until the constructor has recorded the column widths;
// Mostrar turns it on.
TDBGridCv2* Grade(TDBGridCv2* g, const char* nome, const char* vazio) {
    g->SetPreencherLargura(false);   // on once the columns are there
    g->setObjectName(U(nome));
    g->SetTextoVazio(U(vazio));
    g->SetReadOnly(true);
    g->SetDensidade(dnCompacta);
    g->SetZebrada(true);
    g->SetSelecao(seNenhuma);
    g->SetMostrarRodape(true);
    return g;
}

// The first column: a name with its subtitle, counted in the footer.
TColunaGridCv2* Nome(TDBGridCv2* g, int largura, const char* titulo, const QString& subtitulo, const char* contagem) {
    // Both grids call this for their "descricao" column. It is marked elastic, and in the products
    // grid it is column 0, which AplicarClassificacao counts on.
    TColunaGridCv2* c = g->Acrescentar(U("descricao"), tcTexto, largura, U(titulo));
    c->SetCampoSubtexto(subtitulo);
    c->SetResumo(rsContagem);
    c->SetRotuloResumo(U(contagem));
    c->SetElastica(true);
    return c;
}

// Returns the chart it was given, now as a bar chart with its values shown, for direct assignment
// to Lucro or Itens.
TGraficoC* Barras(TGraficoC* g, const char* nome) {
    g->setObjectName(U(nome));
    g->setTipo(gtBarras);
    g->setMostrarValores(true);
    return g;
}
} // namespace

// The page is the QObject parent, so it deletes this object and TelaPromocoes can find it there.
// The frame is kept by reference and has to outlive the object; dm is used only during
// construction, to reach the two queries.
TTelaPromocoesBI::TTelaPromocoesBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TMolduraBI& moldura)
    : QObject(pagina), m_pagina(pagina), m_moldura(moldura) {
    setObjectName(U("telaPromocoes"));
    for (TCardKpiBI* c : pagina->Cards) {
        // the sub-texts say what the figure is measured against: two lines, not cut
        c->Sub->SetQuebrarLinha(true);
        c->Sub->SetMaximoLinhas(2);
        c->show();
    }
    pagina->Fatias->hide();
    pagina->PainelGrafico->show();
    pagina->PainelGrafico->setObjectName(U("pnProLucro"));
    pagina->PainelGrafico->setTitulo(U("Lucro bruto por promoção — 10 maiores (R$)"));
    pagina->PainelGrafico->setInfo(U("em destaque: a selecionada"));
    Lucro = Barras(pagina->Grafico, "grProLucro");
    // Has to come before PainelGrafico2 and Grafico2 are used, as this call sets them up.
    pagina->CriarSegundoGrafico(U("pnProItens"), U("grProItens"), U("Itens vendidos por promoção — 10 maiores"));
    pagina->PainelGrafico2->setInfo(U("quantidade"));
    Itens = Barras(pagina->Grafico2, "grProItens");

    PainelPromocoes = pagina->PainelGrade;
    PainelPromocoes->show();
    PainelPromocoes->setObjectName(U("pnPromocoes"));
    PainelPromocoes->setTitulo(U("Promoções do período"));
    PainelPromocoes->setInfo(U("clique para ver os produtos"));
    // Promocoes and the local g point to the same grid; g is given to the products grid further
    // down, and the column calls follow it.
    auto* g = Promocoes = Grade(pagina->Grade, "grPromocoes", "Sem promoções no período");
    g->show();
    TColunaGridCv2* icone = g->Acrescentar(U("icone"), tcIcone, 32, U(" "));
    icone->SetCampoIcone(U("icone"));
    icone->SetCampoCorFundo(U("cor"));
    icone->SetLado(22);
    icone->SetRaioCanto(5);
    icone->SetFiltravel(false);
    Nome(g, 140, "Promoção", U("detalhe"), "promoções");
    TColunaGridCv2* status = g->Acrescentar(U("situacao"), tcChip, 90, U("Status"));
    // One rule per status text: the chip shows the same text on its own background, with white
    // letters. The first element names std::pair and so gives the type to the braced ones after
    // it.
    for (const auto& [valor, cor] : {std::pair{"Ativa", 5209390}, {"Encerrada", 8285533}, {"A iniciar", 12416770}})
        status->Regras().Acrescentar(U(valor), U(valor), TColor(cor)).CorTexto = clWhite;
    Valor(g, "quantidade", 50, "Itens", rsSoma)->SetApararZeros(true);
    Valor(g, "faturamento", 85, "Faturado", rsSoma);
    Valor(g, "lucro", 80, "Lucro", rsSoma)->SetNegrito(true);
    Margem(g, 72);
    g->SetDataSource(&dm.Q(U("QPromocoes")));

    PainelProdutos = new TPanelTituloC(pagina);
    PainelProdutos->setObjectName(U("pnProItensGrade"));
    PainelProdutos->setTitulo(Modelo.TituloProdutos);
    auto* lp = LayoutDoPainelBI(PainelProdutos, 10);
    // This grid is new and belongs to the products panel, while the promotions use the grid the
    // page came with.
    g = Produtos = Grade(new TDBGridCv2(PainelProdutos), "grPromoItens", "Escolha uma promoção");
    // a group's or sector's name may be long: its line wraps, up to three
    Nome(g, 100, "Produto", TPaginaPromocoesBI::CampoDetalheDosItens(moldura), "produtos")->Subitem()->SetLinhas(3);
    Valor(g, "preco_antigo", 50, "De", rsNenhum);
    Valor(g, "preco_promocao", 50, "Por", rsNenhum)->SetNegrito(true);
    Valor(g, "quantidade", 42, "Qtd", rsSoma)->SetApararZeros(true);
    Valor(g, "lucro", 62, "Lucro", rsSoma);
    Margem(g, 72);
    g->SetDataSource(&dm.Q(U("QPromoItens")));
    lp->addWidget(g);
    // Runs after the last column is added and while filling is still off, so these are the design
    // widths. A column added later would have no entry here and would not be reset by Mostrar.
    for (TDBGridCv2* grade : {Promocoes, Produtos}) {
        QVector<int> larguras;
        for (int k = 0; k < grade->ColumnCount(); ++k)
            larguras << grade->Coluna(k)->Width();
        m_larguras.push_back({grade, larguras});
    }

    // the promotions and their products side by side, in the grid's place
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    // The position is read before the panel is removed. Afterwards indexOf would give -1, and
    // insertLayout would put the row at the end of the page.
    const int i = l->indexOf(PainelPromocoes);
    l->removeWidget(PainelPromocoes);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(10);
    // The stretch factors share the width 5 to 4: with 910 pixels and the 10 of spacing, 500 go to
    // the promotions and 400 to the products, minimum sizes permitting.
    linha->addWidget(PainelPromocoes, 5);
    linha->addWidget(PainelProdutos, 4);
    l->insertLayout(i, linha, 3);

    // Passing this object as the context ends the connection when it is destroyed. The model
    // decides whether the move matters, and nothing is redrawn when it returns false.
    connect(&dm.Q(U("QPromocoes")), &dados::ConjuntoDados::cursorMoveu, this, [this] {
        if (Modelo.QPromocoesAfterScroll(m_moldura))
            MostrarProdutos();
    });
}

// Expects Modelo to be filled already; it only copies results to the widgets. The cards are paired
// with the array by position.
void TTelaPromocoesBI::Mostrar() {
    const TCardBI* cards[5] = {&Modelo.Vendido, &Modelo.Normal, &Modelo.Desconto, &Modelo.Lucro, &Modelo.Qtd};
    for (int i = 0; i < 5; ++i)
        m_pagina->Cards[i]->Mostrar(*cards[i]);
    // The grid's fill only ever widens columns, so a wider passing layout
    // (the window settling) would leave the last columns out of view: the
    // fill starts again from the design widths (at the window's factor) at the
    // size the page has now.
    for (const auto& [g, larguras] : m_larguras) {
        // A design width of 140 at a factor of 1.5 becomes 210, whatever the column had grown to
        // before. The second bound keeps the loop inside the grid if it now has fewer columns than
        // were recorded.
        for (int i = 0; i < larguras.size() && i < g->ColumnCount(); ++i)
            g->Coluna(i)->SetWidth(ArredondarPar(larguras[i] * FatorJanelaDe(g)));
        // Turned on only after the widths are reset, so that the fill works from them.
        g->SetPreencherLargura(true);
    }
    AplicarClassificacao();
    MostrarProdutos();
}

// Shared by Mostrar and by the cursor's move. It reads only what Modelo holds at that moment, so
// Modelo has to be updated before the call.
void TTelaPromocoesBI::MostrarProdutos() {
    PainelProdutos->setTitulo(Modelo.TituloProdutos);
    PainelProdutos->setInfo(Modelo.InfoProdutos);
    // another promotion's products: their names whole
    if (auto* janela = qobject_cast<TFBIV2*>(Produtos->window()))
        janela->InteirasPeloConteudo(Produtos);
    for (auto [grafico, pontos] : {std::pair{Lucro, &Modelo.PontosLucro}, {Itens, &Modelo.PontosItens}}) {
        // The points are replaced between this call and its closing pair, for both charts; the two
        // calls have to stay matched.
        grafico->Modelo().IniciarAtualizacao();
        MostrarPontosBI(grafico, *pontos);
        grafico->Modelo().TerminarAtualizacao();
    }
}

// Changes only which field the subtitle reads, leaving the rows and the column itself in place.
void TTelaPromocoesBI::AplicarClassificacao() {
    Produtos->Coluna(0)->SetCampoSubtexto(TPaginaPromocoesBI::CampoDetalheDosItens(m_moldura));
}

// The empty name matches any object name, so the type alone decides, and only direct children of
// the page are searched. The result is null before criarPromocoes has run.
TTelaPromocoesBI* TelaPromocoes(const TFBIV2& tela) {
    return tela.Pagina(pbPromocoes)->findChild<TTelaPromocoesBI*>(QString(), Qt::FindDirectChildrenOnly);
}

// Called once from the window's construction, beside the other pages.
void TFBIV2::criarPromocoes() {
    auto* tela = new TTelaPromocoesBI(m_paginas[pbPromocoes], m_dm, m_moldura);
    // The fill must precede Mostrar, which loads nothing itself. The plain pointer stays good as
    // long as the page, its owner, exists.
    m_moldura.SetCarregador(pbPromocoes, [tela](TMolduraBI& m) {
        tela->Modelo.PreencherPromocoes(m);
        tela->Mostrar();
    });
    // the classification selector also switches the products' subtitle
    m_selClassificacao->OnMudou = [antes = m_selClassificacao->OnMudou, tela](TSelecaoC* s) {
        // The handler that was there before is kept and run first, so the subtitle is chosen after
        // it has done its work. It may be empty, and calling an empty std::function would throw.
        if (antes)
            antes(s);
        tela->AplicarClassificacao();
    };
}

} // namespace mesalto::bi
