/*
 * Builds the two pieces an action page puts on the window: a list with a card per row of the
 * action table, and a sheet with one action's texts over a detail grid. The list's controls read
 * their fields from the table by name, and a click hands the row to the caller's function. The
 * sheet is filled by its caller: grids go in through AcrescentarGrade first, then MostrarTextos
 * sets the top, MostrarGrade picks a grid by object name and Abrir brings the sheet in. Small
 * helpers make the page's own row, its grids and their columns.
 */
#include "bi_telas/acoes_tela.h"

#include "bi_telas/tela_bi.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/folha.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/botao_card.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/rotulo.h"
#include "plataforma/dados/conjunto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

TRotuloC* Rotulo(QWidget* pai, const QString& nome, const QRect& r, int ancoras) {
    auto* l = new TRotuloC(pai);
    l->setObjectName(nome);
    l->setGeometry(r);
    DefinirAncoras(l, ancoras);
    return l;
}
} // namespace

QHBoxLayout* CorpoDaPaginaBI(TPaginaTelaBI* pagina, const QString& nome) {
    pagina->PainelGrafico->hide();
    pagina->PainelGrade->hide();
    auto* linha = new QWidget(pagina);
    linha->setObjectName(nome);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    // The cast is unchecked, so the page's layout has to be a QVBoxLayout. Position 1 puts the row
    // right after the first item.
    auto* lp = static_cast<QVBoxLayout*>(pagina->layout());
    lp->insertWidget(1, linha, 1);
    // Whatever follows gives up its stretch, which leaves the spare height to the new row with its
    // factor of 1; item 0 keeps the factor it had.
    for (int i = 2; i < lp->count(); ++i)
        lp->setStretch(i, 0);
    return l;
}

TDBGridCv2* GradeBI(QWidget* pai, const char* nome, const char* vazio, bool rodape) {
    auto* g = new TDBGridCv2(pai);
    g->setObjectName(U(nome));
    g->SetTextoVazio(U(vazio));
    g->SetMostrarRodape(rodape);
    return g;
}

// `casas` counts only for a tcValor column and is ignored for the others. The elastic test
// compares the field name exactly, case included: "nome" becomes elastic, "Nome" does not.
TColunaGridCv2* Coluna(TDBGridCv2* g, const char* campo, TTipoColunaGridCv2 tipo, int largura, const char* titulo,
                       TResumoGridCv2 resumo, int casas, bool negrito) {
    TColunaGridCv2* c = g->Acrescentar(U(campo), tipo, largura, U(titulo));
    // a blank title stays blank (an icon or avatar column), not the field's name
    if (!*titulo)
        c->SetTitulo(QString());
    c->SetResumo(resumo);
    if (tipo == tcValor)
        c->SetCasas(casas);
    c->SetNegrito(negrito);
    // a person's column reads as initials and name, never the initials alone
    if (tipo == tcAvatar)
        c->SetMostrarNome(true);
    // the name column takes what the width leaves
    for (const char* nome : {"descricao", "nome", "plano", "mes"})
        if (qstrcmp(campo, nome) == 0)
            c->SetElastica(true);
    return c;
}

// One model card is built here and its controls name the fields they show. `aoAbrir` is copied
// into both click handlers, so whatever it captures has to live as long as the list.
TListaCardsC* CriarListaDeAcoesBI(QWidget* pai, const QString& curto, const QString& campoRotulo,
                                  dados::ConjuntoDados& acoes, std::function<void(int)> aoAbrir) {
    auto* lista = new TListaCardsC(pai);
    lista->setObjectName(U("lc%1Acoes").arg(curto));
    lista->setLayout(lcLista);
    lista->setAlturaCard(128);
    lista->setEspacoVertical(8);
    lista->setSelecao(msNenhuma);
    lista->setMostrarMarcador(false);
    lista->setGeometry(0, 0, 520, 400);
    // The provisional geometry above gives the card a width to design against; a width under 300
    // is replaced by 500. With W = 500 the title runs from 52 to 330, the impact from 340 to 490,
    // and the button ends at 490 too.
    int W = lista->RetanguloDe(0).width();
    if (W < 300)
        W = 500;
    QWidget* m = lista->Modelo();
    m->resize(W, 128);
    const int esq = akLeft | akTop, estica = akLeft | akTop | akRight, dir = akTop | akRight;
    auto* icone = new TIconeSoltoC(m);
    icone->setObjectName(U("ic%1Acao").arg(curto));
    icone->setCampoIcone(U("icone"));
    icone->setCampoCorFundo(U("cor"));
    icone->setFundo(fiQuadrado);
    icone->setCor(TColor(0xFFFFFF));
    icone->setRaioCanto(6);
    icone->setGeometry(10, 10, 32, 32);
    DefinirAncoras(icone, esq);
    auto* rotulo = new TBadgeC(m);
    // The field name with its first letter raised ends the object name: "Sug" and "tema" give
    // "bdSugTema".
    rotulo->setObjectName(U("bd%1%2").arg(curto, campoRotulo.left(1).toUpper() + campoRotulo.mid(1)));
    rotulo->setCampoTexto(campoRotulo);
    rotulo->setCampoCor(U("cor"));
    rotulo->setAjustarLargura(true);
    rotulo->setGeometry(52, 10, 96, 18);
    DefinirAncoras(rotulo, esq);
    auto* quando = Rotulo(m, U("lb%1Quando").arg(curto), QRect(156, 10, 120, 18), esq);
    quando->setCampoTexto(U("quando"));
    quando->SetCampoCor(U("cor_quando"));
    quando->SetVariante(trSubtexto);
    // A long title takes a second line and the reason moves down under it:
    // two title lines and four reason lines fit the card's height.
    auto* titulo = Rotulo(m, U("lb%1Titulo").arg(curto), QRect(52, 30, W - 52 - 170, 20), estica);
    titulo->setCampoTexto(U("titulo"));
    titulo->SetVariante(trTitulo);
    titulo->SetQuebrarLinha(true);
    titulo->SetMaximoLinhas(2);
    titulo->SetAlinhamentoVertical(Qt::AlignTop);
    // The height of one title line, at least 20. OnPrepararCard uses it again as the floor, so an
    // empty or short title still holds its line.
    const int umaLinha = std::max(20, AlturaDaLinha(titulo->FontePrincipal()));
    titulo->resize(titulo->width(), umaLinha);
    auto* porque = Rotulo(m, U("lb%1Porque").arg(curto), QRect(52, 52, W - 52 - 170, 70), estica);
    porque->setCampoTexto(U("porque"));
    porque->SetQuebrarLinha(true);
    porque->SetMaximoLinhas(4);
    porque->SetAlinhamentoVertical(Qt::AlignTop);
    porque->SetVariante(trSubtexto);
    auto* impacto = Rotulo(m, U("lb%1Impacto").arg(curto), QRect(W - 160, 10, 150, 24), dir);
    impacto->setCampoTexto(U("impacto"));
    impacto->SetCampoCor(U("cor_impacto"));
    impacto->SetAlinhamento(Qt::AlignRight);
    impacto->SetVariante(trTitulo);
    auto* legenda = Rotulo(m, U("lb%1Legenda").arg(curto), QRect(W - 160, 36, 150, 34), dir);
    legenda->setCampoTexto(U("legenda"));
    legenda->SetAlinhamento(Qt::AlignRight);
    legenda->SetQuebrarLinha(true);
    legenda->SetMaximoLinhas(2);
    legenda->SetAlinhamentoVertical(Qt::AlignTop);
    legenda->SetVariante(trSubtexto);
    auto* ver = new TBotaoCardC(m);
    ver->setObjectName(U("bt%1AcaoVer").arg(curto));
    ver->SetTexto(U("Ver detalhes"));
    ver->Glifo().setIcone(icSetaDireita);
    ver->Glifo().setLayout(blGlyphRight);
    ver->setGeometry(W - 140, 92, 130, 26);
    DefinirAncoras(ver, dir);
    // The button carries no row of its own, so it asks the list for the focused one; OnCardClick
    // below gets the row as an argument.
    ver->OnClick = [lista, aoAbrir](TControleDeCardC*) { aoAbrir(lista->IndiceFoco()); };
    // Runs after every control exists, since it reaches just the children the model has at this
    // point. A bound control created further down would get no data source.
    for (QObject* o : m->children())
        if (auto* c = qobject_cast<TControleDeCardDBC*>(o))
            c->setDataSource(&acoes);
    rotulo->setDataSource(&acoes);
    static_cast<TPainelCardC*>(m)->FixarDesenho();
    lista->setDataSource(&acoes);
    lista->OnCardClick = [aoAbrir](TListaCardsC*, int i) { aoAbrir(i); };
    lista->OnPrepararCard = [titulo, porque, umaLinha, m](TListaCardsC*, int, const TDadosCardC&) {
        const int alto = std::max(titulo->AlturaDoTexto(), umaLinha);
        titulo->setGeometry(titulo->x(), titulo->y(), titulo->width(), alto);
        const int topo = titulo->y() + alto + 2;
        // The reason's bottom edge stays put while its top moves, so the result does not depend on
        // the card prepared before. With a line of 20, a one-line title puts the top at 52 and
        // leaves 70 of height; a title 40 high puts it at 72 and leaves 50. Both end at 122.
        porque->setGeometry(porque->x(), topo, porque->width(), porque->height() + porque->y() - topo);
        // the card takes the moves at the width they were made for: read
        // later, after the list has changed width, they would narrow the texts
        static_cast<TPainelCardC*>(m)->Relayout();
    };
    return lista;
}

// Creates the sheet with its texts empty and no grid in it. The controls are children of Folha,
// and the members are plain pointers to them, valid while the sheet exists.
TFolhaAcaoBI::TFolhaAcaoBI(QWidget* pai, const QString& curto, const QString& nomeRotulo) {
    Folha = new TFolhaC(pai);
    Folha->setObjectName(U("fs%1Detalhe").arg(curto));
    Folha->setLado(lfDireita);
    Folha->setTamanhoAberto(760);
    Folha->ComScrim = false;
    auto* h = new QHBoxLayout(Folha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    Faixa = new QWidget(Folha);
    Faixa->setObjectName(U("pn%1DetFaixa").arg(curto));
    Faixa->setFixedWidth(4);
    // A plain child widget does not fill itself with its palette's Window colour unless told to,
    // and that is the role MostrarTextos changes to colour the stripe.
    Faixa->setAutoFillBackground(true);
    h->addWidget(Faixa);
    auto* l = new QVBoxLayout;
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(6);
    h->addLayout(l, 1);
    auto* topo = new QHBoxLayout;
    topo->setSpacing(8);
    Icone = new TIconeSoltoC(Folha);
    Icone->setObjectName(U("ic%1DetIcone").arg(curto));
    Icone->setFundo(fiQuadrado);
    Icone->setCor(TColor(0xFFFFFF));
    Icone->setRaioCanto(6);
    Icone->setFixedSize(32, 32);
    Rotulo = new TBadgeC(Folha);
    Rotulo->setObjectName(U("bd%1Det%2").arg(curto, nomeRotulo));
    Rotulo->setAjustarLargura(true);
    Rotulo->setFixedHeight(20);
    Rotulo->setMinimumWidth(90);
    Quando = new TRotuloC(Folha);
    Quando->setObjectName(U("lb%1DetQuando").arg(curto));
    Quando->setFixedHeight(22);
    BotaoFechar = new TBotaoC(Folha);
    BotaoFechar->setObjectName(U("bt%1Fechar").arg(curto));
    BotaoFechar->setTexto(U("Fechar"));
    BotaoFechar->setToolTip(U("Fechar"));
    BotaoFechar->Glifo()->setIcone(icX);
    BotaoFechar->setFixedSize(110, 30);
    // The handler keeps `this`, so the object must stay at the same address for as long as the
    // button can be clicked.
    BotaoFechar->OnClick = [this] { Fechar(true); };
    topo->addWidget(Icone);
    topo->addWidget(Rotulo);
    // The timing label takes the row's spare width, which keeps the close button at the right end.
    topo->addWidget(Quando, 1);
    topo->addWidget(BotaoFechar);
    l->addLayout(topo);
    Titulo = new TRotuloC(Folha);
    Titulo->setObjectName(U("lb%1DetTitulo").arg(curto));
    Titulo->SetVariante(trTitulo);
    Titulo->setFixedHeight(26);
    Porque = new TRotuloC(Folha);
    Porque->setObjectName(U("lb%1DetPorque").arg(curto));
    Porque->SetVariante(trAjuda);
    Porque->SetCorTexto(Paleta.Texto);
    Porque->SetQuebrarLinha(true);
    Porque->SetMaximoLinhas(3);
    Porque->SetAlinhamentoVertical(Qt::AlignTop);
    Porque->setMinimumHeight(54);
    auto* imp = new QHBoxLayout;
    Impacto = new TRotuloC(Folha);
    Impacto->setObjectName(U("lb%1DetImpacto").arg(curto));
    Impacto->SetVariante(trTitulo);
    Impacto->setFixedHeight(26);
    // The figure is as wide as its text, from 80 up, so the legend starts right beside it and
    // takes the rest of the row.
    Impacto->SetAutoLargura(true);
    Impacto->setMinimumWidth(80);
    Legenda = new TRotuloC(Folha);
    Legenda->setObjectName(U("lb%1DetLegenda").arg(curto));
    Legenda->SetVariante(trSubtexto);
    Legenda->setFixedHeight(26);
    imp->addWidget(Impacto);
    imp->addWidget(Legenda, 1);
    l->addWidget(Titulo);
    l->addWidget(Porque);
    l->addLayout(imp);
    // the texts stand on the sheet's own colour, not on the window's
    for (TControleDeCardC* c : std::initializer_list<TControleDeCardC*>{Rotulo, Quando, Titulo, Porque, Impacto, Legenda})
        c->setTransparente(true);
    PainelGrade = new TPanelTituloC(Folha);
    PainelGrade->setObjectName(U("pn%1DetGrade").arg(curto));
    PainelGrade->setTitulo(U("Detalhe"));
    // AcrescentarGrade adds to the panel's layout without testing it, so the layout has to be in
    // place before the first grid arrives.
    LayoutDoPainelBI(PainelGrade);
    l->addWidget(PainelGrade, 1);
}

// The action's colour goes to three places, the stripe, the icon's tile and the badge, while the
// timing and the impact have colours of their own. `ver` becomes the title of the grid's panel.
void TFolhaAcaoBI::MostrarTextos(const QString& icone, TColor cor, const QString& rotulo, const QString& quando,
                                 TColor corQuando, const QString& titulo, const QString& porque, const QString& impacto,
                                 TColor corImpacto, const QString& legenda, const QString& ver) {
    QPalette p = Faixa->palette();
    p.setColor(QPalette::Window, ParaQColor(cor));
    Faixa->setPalette(p);
    Icone->setIcone(TIconeSoltoC::IconeDoNome(icone));
    Icone->setCorFundo(cor);
    Rotulo->setTexto(rotulo);
    Rotulo->setCor(cor);
    Quando->SetTexto(quando);
    Quando->SetCorTexto(corQuando);
    Titulo->SetTexto(titulo);
    Porque->SetTexto(porque);
    Impacto->SetTexto(impacto);
    Impacto->SetCorTexto(corImpacto);
    Legenda->SetTexto(legenda);
    PainelGrade->setTitulo(ver);
}

void TFolhaAcaoBI::AcrescentarGrade(TDBGridCv2* g) {
    // an action showing fewer columns fills the sheet; one showing more scrolls
    g->SetPreencherLargura(true);
    PainelGrade->layout()->addWidget(g);
    g->hide();
    // The key is the object name at this moment, so the grid must be named before it is added and
    // keep that name. A second grid with the same name replaces the first in the table, and
    // MostrarGrade no longer reaches the first.
    Grades.insert(g->objectName(), g);
}

// The info and the visibility are set even when no grid has the name asked for: every grid is then
// hidden and the panel stays empty.
void TFolhaAcaoBI::MostrarGrade(const QString& grade, const QString& info, const QStringList& campos) {
    PainelGrade->setInfo(info);
    for (auto it = Grades.begin(); it != Grades.end(); ++it)
        it.value()->setVisible(it.key() == grade);
    if (TDBGridCv2* g = Grades.value(grade)) {
        for (int i = 0; i < g->ColumnCount(); ++i) {
            TColunaGridCv2* c = g->Coluna(i);
            bool mostra = campos.isEmpty();
            for (const QString& nome : campos)
                mostra = mostra || c->FieldName().compare(nome, Qt::CaseInsensitive) == 0;
            // Each call sets every column again, so nothing is left hidden from the action shown
            // before. A listed field that matches no column is passed over. With {"nome"}, a
            // column on "NOME" shows and the others hide.
            c->SetVisible(mostra);
            // titles whole, the sort mark of the grid's order included
            if (mostra)
                c->SetWidth(std::max(c->LarguraDefinida(), g->LarguraDoCabecalho(c)));
        }
        // the view's rows whole where the sheet's width allows it
        if (auto* janela = qobject_cast<TFBIV2*>(g->window()))
            janela->InteirasPeloConteudo(g);
    }
}

// Visibility is asked relative to the sheet, so the chosen grid is found even while the sheet is
// closed, when isVisible() would say false. Null until MostrarGrade has picked a grid, or after an
// unknown name.
TDBGridCv2* TFolhaAcaoBI::GradeVisivel() const {
    for (TDBGridCv2* g : Grades)
        if (g->isVisibleTo(Folha))
            return g;
    return nullptr;
}

void TFolhaAcaoBI::Abrir() { Folha->Abrir(); }

// Does nothing when the sheet is not open. Without animation the duration is 0 just for this one
// call and is then put back, so later movements keep their usual time.
void TFolhaAcaoBI::Fechar(bool animado) {
    if (!Folha->Aberta())
        return;
    const int antes = Folha->Duracao;
    if (!animado)
        Folha->Duracao = 0;
    Folha->Fechar();
    Folha->Duracao = antes;
}

} // namespace mesalto::bi
