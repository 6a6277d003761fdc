#include "bi_telas/sugestoes_tela.h"

#include "bi_telas/tela_bi.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/folha.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/botao_card.h"
#include "controles/grid/coluna.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/rotulo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

TDBGridCv2* Grade(QWidget* pai, const char* nome, const char* vazio, bool rodape = true) {
    auto* g = new TDBGridCv2(pai);
    g->setObjectName(U(nome));
    g->SetTextoVazio(U(vazio));
    g->SetMostrarRodape(rodape);
    g->SetPreencherLargura(true);
    return g;
}

TRotuloC* Rotulo(QWidget* pai, const char* nome, const QRect& r, int ancoras) {
    auto* l = new TRotuloC(pai);
    l->setObjectName(U(nome));
    l->setGeometry(r);
    DefinirAncoras(l, ancoras);
    return l;
}
} // namespace

TTelaSugestoesBI::TTelaSugestoesBI(TPaginaTelaBI* pagina, TDMBIV2& dm, TPaginaSugestoesBI& modelo,
                                   TMolduraBI& moldura)
    : m_pagina(pagina), m_dm(dm), m_modelo(modelo), m_moldura(moldura) {
    pagina->PainelGrafico->hide();
    pagina->PainelGrade->hide();
    auto* linha = new QWidget(pagina);
    linha->setObjectName(U("pnSugCorpo"));
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    criarLista(linha);
    // the side panels wide enough for the twelve hours of the heat map
    l->addWidget(PainelAcoes, 4);
    auto* lado = new QVBoxLayout;
    lado->setSpacing(10);
    PainelCesta = new TPanelTituloC(linha);
    PainelCesta->setObjectName(U("pnSugCesta"));
    PainelCesta->setTitulo(U("Compram junto"));
    auto* lc = LayoutDoPainelBI(PainelCesta);
    Cesta = Grade(PainelCesta, "grSugCesta", "Sem pares frequentes nos 60 dias", false);
    Cesta->SetAlturaLinha(28);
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
    Horas = Grade(PainelQuando, "grSugHoras", "Sem vendas nos 90 dias", false);
    Horas->SetPreencherLargura(false);
    Horas->SetEstiloCabecalho(ecFlat);
    Horas->SetAlturaLinha(22);
    Coluna(Horas, "dia", tcTexto, 44, "Dia", rsNenhum, 2, true);
    for (int h = 8; h <= 19; ++h) {
        auto* c = Horas->Acrescentar(QStringLiteral("c%1").arg(h, 2, 10, QLatin1Char('0')), tcIcone, 30,
                                     QString::number(h));
        c->SetCampoCorFundo(QStringLiteral("c%1").arg(h, 2, 10, QLatin1Char('0')));
        c->SetLado(18);
        c->SetRaioCanto(4);
        c->SetMostrarNome(false);
    }
    Horas->SetDataSource(&dm.Q(U("QSugHorario")));
    DiasMes = new TRotuloC(PainelQuando);
    DiasMes->setObjectName(U("lbSugDiasMes"));
    DiasMes->SetQuebrarLinha(true);
    DiasMes->SetMaximoLinhas(2);
    DiasMes->SetVariante(trSubtexto);
    DiasMes->setFixedHeight(34);
    lq->addWidget(Horas, 1);
    lq->addWidget(DiasMes);
    // the heat map shows its seven days without scrolling
    lado->addWidget(PainelCesta, 2);
    lado->addWidget(PainelQuando, 3);
    l->addLayout(lado, 3);
    auto* lp = static_cast<QVBoxLayout*>(pagina->layout());
    lp->insertWidget(1, linha, 1);
    // the chart row and the grid stay empty on this page
    for (int i = 2; i < lp->count(); ++i)
        lp->setStretch(i, 0);
    criarFolha(pagina);
}

void TTelaSugestoesBI::criarLista(QWidget* pai) {
    PainelAcoes = new TPanelTituloC(pai);
    PainelAcoes->setObjectName(U("pnSugAcoes"));
    PainelAcoes->setTitulo(U("Ações sugeridas"));
    auto* l = LayoutDoPainelBI(PainelAcoes);
    Tema = new TSelecaoC(PainelAcoes);
    Tema->setObjectName(U("selSugTema"));
    QStringList rotulos;
    for (int i = 0; i < 7; ++i)
        rotulos << U(TemaSug(i).Seletor);
    Tema->setOpcoes(rotulos);
    Tema->setIndice(0);
    Tema->setFixedHeight(28);
    Tema->OnMudou = [this](TSelecaoC* s) { SelecionarTema(s->Indice()); };
    l->addWidget(Tema);
    Lista = new TListaCardsC(PainelAcoes);
    Lista->setObjectName(U("lcSugAcoes"));
    Lista->setLayout(lcLista);
    Lista->setAlturaCard(112);
    Lista->setEspacoVertical(8);
    Lista->setSelecao(msNenhuma);
    Lista->setMostrarMarcador(false);
    Lista->setGeometry(0, 0, 520, 400);
    int W = Lista->RetanguloDe(0).width();
    if (W < 300)
        W = 500;
    QWidget* m = Lista->Modelo();
    m->resize(W, 112);
    const int esq = akLeft | akTop, estica = akLeft | akTop | akRight, dir = akTop | akRight;
    auto* icone = new TIconeSoltoC(m);
    icone->setObjectName(U("icSugAcao"));
    icone->setCampoIcone(U("icone"));
    icone->setCampoCorFundo(U("cor"));
    icone->setFundo(fiQuadrado);
    icone->setCor(TColor(0xFFFFFF));
    icone->setRaioCanto(6);
    icone->setGeometry(10, 10, 32, 32);
    DefinirAncoras(icone, esq);
    auto* tema = new TBadgeC(m);
    tema->setObjectName(U("bdSugTema"));
    tema->setCampoTexto(U("tema"));
    tema->setCampoCor(U("cor"));
    tema->setAjustarLargura(true);
    tema->setGeometry(52, 10, 96, 18);
    DefinirAncoras(tema, esq);
    auto* quando = Rotulo(m, "lbSugQuando", QRect(156, 10, 120, 18), esq);
    quando->setCampoTexto(U("quando"));
    quando->SetCampoCor(U("cor_quando"));
    quando->SetVariante(trSubtexto);
    auto* titulo = Rotulo(m, "lbSugTitulo", QRect(52, 30, W - 52 - 170, 20), estica);
    titulo->setCampoTexto(U("titulo"));
    titulo->SetVariante(trTitulo);
    auto* porque = Rotulo(m, "lbSugPorque", QRect(52, 52, W - 52 - 170, 54), estica);
    porque->setCampoTexto(U("porque"));
    porque->SetQuebrarLinha(true);
    porque->SetMaximoLinhas(3);
    porque->SetAlinhamentoVertical(Qt::AlignTop);
    porque->SetVariante(trSubtexto);
    auto* impacto = Rotulo(m, "lbSugImpacto", QRect(W - 160, 10, 150, 24), dir);
    impacto->setCampoTexto(U("impacto"));
    impacto->SetCampoCor(U("cor_impacto"));
    impacto->SetAlinhamento(Qt::AlignRight);
    impacto->SetVariante(trTitulo);
    auto* legenda = Rotulo(m, "lbSugLegenda", QRect(W - 160, 36, 150, 34), dir);
    legenda->setCampoTexto(U("legenda"));
    legenda->SetAlinhamento(Qt::AlignRight);
    legenda->SetQuebrarLinha(true);
    legenda->SetMaximoLinhas(2);
    legenda->SetAlinhamentoVertical(Qt::AlignTop);
    legenda->SetVariante(trSubtexto);
    auto* ver = new TBotaoCardC(m);
    ver->setObjectName(U("btSugAcaoVer"));
    ver->SetTexto(U("Ver detalhes"));
    ver->setGeometry(W - 130, 76, 120, 26);
    DefinirAncoras(ver, dir);
    ver->OnClick = [this](TControleDeCardC*) { AbrirDetalheDaLinha(Lista->IndiceFoco()); };
    for (QObject* o : m->children())
        if (auto* c = qobject_cast<TControleDeCardDBC*>(o))
            c->setDataSource(&m_modelo.Acoes);
    tema->setDataSource(&m_modelo.Acoes);
    static_cast<TPainelCardC*>(m)->FixarDesenho();
    Lista->setDataSource(&m_modelo.Acoes);
    Lista->OnCardClick = [this](TListaCardsC*, int i) { AbrirDetalheDaLinha(i); };
    l->addWidget(Lista, 1);
}

void TTelaSugestoesBI::criarFolha(QWidget* pai) {
    Folha = new TFolhaC(pai);
    Folha->setObjectName(U("fsSugDetalhe"));
    Folha->setLado(lfDireita);
    Folha->setTamanhoAberto(760);
    Folha->ComScrim = false;
    // the texts on the sheet fill with its own colour, not the window's
    QPalette cor = Folha->palette();
    cor.setColor(QPalette::Window, ParaQColor(Folha->Color()));
    Folha->setPalette(cor);
    auto* l = new QVBoxLayout(Folha);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(6);
    auto* topo = new QHBoxLayout;
    DetTema = new TBadgeC(Folha);
    DetTema->setObjectName(U("bdSugDetTema"));
    DetTema->setAjustarLargura(true);
    DetTema->setFixedHeight(20);
    DetTema->setMinimumWidth(90);
    DetQuando = new TRotuloC(Folha);
    DetQuando->setObjectName(U("lbSugDetQuando"));
    DetQuando->setFixedHeight(22);
    auto* fechar = new TBotaoC(Folha);
    fechar->setObjectName(U("btSugFechar"));
    fechar->setTexto(U("Fechar"));
    fechar->setToolTip(U("Fechar"));
    fechar->Glifo()->setIcone(icX);
    fechar->setFixedSize(110, 30);
    fechar->OnClick = [this] { FecharFolha(true); };
    topo->addWidget(DetTema);
    topo->addWidget(DetQuando, 1);
    topo->addWidget(fechar);
    l->addLayout(topo);
    DetTitulo = new TRotuloC(Folha);
    DetTitulo->setObjectName(U("lbSugDetTitulo"));
    DetTitulo->SetVariante(trTitulo);
    DetTitulo->setFixedHeight(26);
    DetPorque = new TRotuloC(Folha);
    DetPorque->setObjectName(U("lbSugDetPorque"));
    DetPorque->SetQuebrarLinha(true);
    DetPorque->SetMaximoLinhas(3);
    DetPorque->setMinimumHeight(50);
    auto* imp = new QHBoxLayout;
    DetImpacto = new TRotuloC(Folha);
    DetImpacto->setObjectName(U("lbSugDetImpacto"));
    DetImpacto->SetVariante(trTitulo);
    DetImpacto->setFixedHeight(26);
    DetImpacto->SetAutoLargura(true);
    DetImpacto->setMinimumWidth(80);
    DetLegenda = new TRotuloC(Folha);
    DetLegenda->setObjectName(U("lbSugDetLegenda"));
    DetLegenda->SetVariante(trSubtexto);
    DetLegenda->setFixedHeight(26);
    imp->addWidget(DetImpacto);
    imp->addWidget(DetLegenda, 1);
    l->addWidget(DetTitulo);
    l->addWidget(DetPorque);
    l->addLayout(imp);
    PainelDetalhe = new TPanelTituloC(Folha);
    PainelDetalhe->setObjectName(U("pnSugDetGrade"));
    PainelDetalhe->setTitulo(U("Detalhe"));
    auto* lg = LayoutDoPainelBI(PainelDetalhe);
    l->addWidget(PainelDetalhe, 1);
    criarGrades();
    for (TDBGridCv2* g : Grades) {
        g->SetPreencherLargura(false);
        lg->addWidget(g);
        g->hide();
    }
}

void TTelaSugestoesBI::criarGrades() {
    auto* g = Grade(PainelDetalhe, "grSugDetProdutos", "Nenhum produto");
    auto* d = Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem);
    d->SetRotuloResumo(U("produtos"));
    d->SetCampoSubtexto(U("grupo"));
    Coluna(g, "estoque", tcValor, 70, "Estoque", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "media_dia", tcValor, 70, "Venda/dia")->SetApararZeros(true);
    Coluna(g, "dias_estoque", tcValor, 70, "Dura (dias)", rsNenhum, 1, true);
    Coluna(g, "comprar", tcValor, 70, "Comprar", rsNenhum, 0, true);
    Coluna(g, "dias30", tcValor, 70, "Dias c/ venda", rsNenhum, 0);
    Coluna(g, "preco", tcValor, 70, "Preço");
    Coluna(g, "custo", tcValor, 70, "Custo");
    Coluna(g, "valant", tcValor, 90, "30 dias antes", rsSoma);
    Coluna(g, "val30", tcValor, 90, "Venda 30 dias", rsSoma);
    auto* v = Coluna(g, "variacao", tcValor, 70, "Var. %", rsNenhum, 1);
    v->SetMostrarSinal(true);
    v->SetCorPorSinal(true);
    Coluna(g, "luc30", tcValor, 90, "Lucro 30 dias", rsSoma)->SetCorPorSinal(true);
    Coluna(g, "capital", tcValor, 90, "Parado (R$)", rsSoma, 2, true);
    Coluna(g, "ultimacompra", tcData, 90, "Últ. compra");
    g->SetDataSource(&m_dm.Q(U("QSugProdutos")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetLotes", "Nenhum lote vencendo");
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

    g = Grade(PainelDetalhe, "grSugDetPromocoes", "Nenhuma promoção nos 90 dias");
    d = Coluna(g, "descricao", tcTexto, 200, "Promoção", rsContagem);
    d->SetRotuloResumo(U("promoções"));
    d->SetCampoSubtexto(U("detalhe"));
    auto* r = Coluna(g, "resultado", tcChip, 90, "Resultado");
    for (auto [valor, cor] : {std::pair{"Pagou", 5209390}, {"Não pagou", 2960803}, {"Empatou", 8285533}})
        r->Regras().Acrescentar(U(valor), U(valor), TColor(cor)).CorTexto = clWhite;
    Coluna(g, "volume", tcValor, 60, "Volume", rsNenhum, 1);
    Coluna(g, "lucro_dia_antes", tcValor, 90, "Lucro/dia antes");
    Coluna(g, "lucro_dia", tcValor, 90, "Lucro/dia durante", rsNenhum, 2, true);
    Coluna(g, "vendeu", tcValor, 90, "Vendeu", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QSugPromocoes")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetSozinhos", "Nenhum cupom de um item só");
    Coluna(g, "descricao", tcTexto, 220, "Produto que sai sozinho", rsContagem)->SetRotuloResumo(U("produtos"));
    Coluna(g, "cupons_sozinho", tcValor, 110, "Cupons só com ele", rsSoma, 0, true);
    Coluna(g, "ticket", tcValor, 140, "Ticket médio desses cupons");
    g->SetDataSource(&m_dm.Q(U("QSugSozinhos")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetClientes", "Nenhum cliente sumiu");
    auto* n = Coluna(g, "nome", tcAvatar, 200, "Cliente", rsContagem);
    n->SetRotuloResumo(U("clientes"));
    Coluna(g, "telefone", tcTexto, 110, "Telefone");
    Coluna(g, "compras", tcValor, 70, "Compras", rsNenhum, 0);
    Coluna(g, "valor_mes", tcValor, 90, "R$ por mês", rsSoma, 2, true);
    Coluna(g, "ultima", tcData, 90, "Última compra");
    Coluna(g, "dias_sem_comprar", tcValor, 80, "Sem comprar", rsNenhum, 0);
    g->SetDataSource(&m_dm.Q(U("QSugClientes")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetAnoPassado", "Nenhum grupo subiu 25% ou mais");
    Coluna(g, "grupo", tcTexto, 180, "Grupo", rsContagem)->SetRotuloResumo(U("grupos"));
    Coluna(g, "valor_mes", tcValor, 100, "Mês", rsSoma);
    Coluna(g, "valor_seguinte", tcValor, 100, "Mês seguinte", rsSoma, 2, true);
    auto* s = Coluna(g, "variacao", tcValor, 70, "Subiu %", rsNenhum, 0);
    s->SetMostrarSinal(true);
    s->SetCorPorSinal(true);
    g->SetDataSource(&m_dm.Q(U("QSugAnoPassado")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetHorario", "Sem vendas nos 90 dias", false);
    Coluna(g, "dia", tcTexto, 50, "Dia", rsNenhum, 2, true);
    for (int h = 8; h <= 19; ++h) {
        auto* c = g->Acrescentar(QStringLiteral("v%1").arg(h, 2, 10, QLatin1Char('0')), tcValor, 46,
                                 QStringLiteral("%1h").arg(h));
        c->SetCasas(0);
        c->SetMostrarSinal(true);
        c->SetCorPorSinal(true);
    }
    g->SetDataSource(&m_dm.Q(U("QSugHorario")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetRestGarcons", "Sem mesas nos 30 dias");
    n = Coluna(g, "garcom", tcAvatar, 200, "Garçom", rsContagem);
    n->SetRotuloResumo(U("garçons"));
    Coluna(g, "mesas", tcValor, 70, "Mesas", rsSoma, 0);
    Coluna(g, "sem_servico", tcValor, 80, "Sem serviço", rsSoma, 0, true);
    Coluna(g, "sem_motivo", tcValor, 80, "Sem motivo", rsSoma, 0);
    Coluna(g, "servico_perdido", tcValor, 100, "Perdido (R$)", rsSoma, 2, true);
    Coluna(g, "lancados", tcValor, 70, "Lançados", rsSoma, 0);
    Coluna(g, "cancelados", tcValor, 80, "Cancelados", rsSoma, 0, true);
    Coluna(g, "pct_cancelado", tcValor, 70, "% cancel.", rsNenhum, 1);
    Coluna(g, "valor_cancelado", tcValor, 100, "Cancelado (R$)", rsSoma, 2, true);
    g->SetDataSource(&m_dm.Q(U("QSugRestGarcons")));
    Grades.insert(g->objectName(), g);

    g = Grade(PainelDetalhe, "grSugDetRestCanais", "Sem movimento nos 60 dias");
    auto* canal = Coluna(g, "nome", tcTexto, 140, "Canal", rsContagem);
    canal->SetRotuloResumo(U("canais"));
    canal->SetTipo(tcIcone);
    canal->SetCampoIcone(U("icone"));
    canal->SetCampoCorFundo(U("cor"));
    canal->SetMostrarNome(true);
    Coluna(g, "qtd_ant", tcValor, 80, "Pedidos antes", rsSoma, 0);
    Coluna(g, "valor_ant", tcValor, 100, "30 dias antes", rsSoma);
    Coluna(g, "qtd", tcValor, 70, "Pedidos", rsSoma, 0);
    Coluna(g, "valor", tcValor, 100, "Últimos 30 dias", rsSoma, 2, true);
    v = Coluna(g, "variacao", tcValor, 70, "Var. %", rsNenhum, 1);
    v->SetMostrarSinal(true);
    v->SetCorPorSinal(true);
    Coluna(g, "cancelados", tcValor, 80, "Cancelados", rsSoma, 0);
    Coluna(g, "valor_cancelado", tcValor, 100, "Cancelado (R$)", rsSoma);
    g->SetDataSource(&m_dm.Q(U("QSugRestCanais")));
    Grades.insert(g->objectName(), g);
}

void TTelaSugestoesBI::Mostrar() {
    const TPaginaSugestoesBI& p = m_modelo;
    const TCardBI* cards[5] = {&p.Falta, &p.Parado, &p.UmItem, &p.Promocoes, &p.Clientes};
    for (int i = 0; i < 5; ++i)
        m_pagina->Cards[i]->Mostrar(*cards[i]);
    if (Tema->Opcoes() != p.RotulosTemas)
        Tema->setOpcoes(p.RotulosTemas);
    Tema->setIndice(p.Tema);
    Lista->setTextoVazio(p.Filtro.TextoVazio);
    PainelAcoes->setInfo(p.Filtro.Info);
    PainelCesta->setInfo(p.InfoCesta);
    RodapeCesta->SetTexto(p.RodapeCesta);
    DiasMes->SetTexto(p.DiasDoMes);
    if (TDBGridCv2* a = Grades.value(U("grSugDetAnoPassado")); a && p.ColunasAnoPassado.size() == 2) {
        a->Coluna(1)->SetTitulo(p.ColunasAnoPassado[0]);
        a->Coluna(2)->SetTitulo(p.ColunasAnoPassado[1]);
    }
    Lista->Recarregar();
}

void TTelaSugestoesBI::SelecionarTema(int indice) {
    if (indice < 0)
        return;
    m_modelo.SelecionarTema(indice);
    Lista->setTextoVazio(m_modelo.Filtro.TextoVazio);
    PainelAcoes->setInfo(m_modelo.Filtro.Info);
    Lista->Recarregar();
}

void TTelaSugestoesBI::AbrirDetalheDaLinha(int linha) {
    dados::ConjuntoDados& a = m_modelo.Acoes;
    if (!a.Active() || linha < 0 || linha >= a.RecordCount())
        return;
    a.SetRecNo(linha + 1);
    AbrirDetalhe(int(a.FieldByName(U("ordem")).AsInteger()));
}

void TTelaSugestoesBI::AbrirDetalhe(int ordem) {
    dados::ConjuntoDados& a = m_modelo.Acoes;
    if (!a.Active() || !a.Locate(U("ordem"), ordem))
        return;
    const TColor cor = TColor(a.FieldByName(U("cor")).AsInteger());
    DetTema->setTexto(a.FieldByName(U("tema")).AsString());
    DetTema->setCor(cor);
    DetQuando->SetTexto(a.FieldByName(U("quando")).AsString());
    DetQuando->SetCorTexto(TColor(a.FieldByName(U("cor_quando")).AsInteger()));
    DetTitulo->SetTexto(a.FieldByName(U("titulo")).AsString());
    DetPorque->SetTexto(a.FieldByName(U("porque")).AsString());
    DetImpacto->SetTexto(a.FieldByName(U("impacto")).AsString());
    DetImpacto->SetCorTexto(TColor(a.FieldByName(U("cor_impacto")).AsInteger()));
    DetLegenda->SetTexto(a.FieldByName(U("legenda")).AsString());
    PainelDetalhe->setTitulo(a.FieldByName(U("ver")).AsString());
    const TGradeDaAcaoBI g = m_modelo.AbrirDetalhe(m_moldura, ordem);
    PainelDetalhe->setInfo(g.Info);
    for (auto it = Grades.begin(); it != Grades.end(); ++it)
        it.value()->setVisible(it.key() == g.Grade);
    if (TDBGridCv2* grade = Grades.value(g.Grade))
        for (int i = 0; i < grade->ColumnCount(); ++i) {
            TColunaGridCv2* c = grade->Coluna(i);
            bool mostra = g.Colunas.isEmpty();
            for (const QString& nome : g.Colunas)
                mostra = mostra || c->FieldName().compare(nome, Qt::CaseInsensitive) == 0;
            c->SetVisible(mostra);
        }
    // titles whole, the sort mark of the grid's order included
    if (TDBGridCv2* grade = Grades.value(g.Grade))
        for (int i = 0; i < grade->ColumnCount(); ++i)
            if (TColunaGridCv2* c = grade->Coluna(i); c->Visible())
                c->SetWidth(std::max(c->Width(), grade->LarguraDoCabecalho(c)));
    Folha->Abrir();
}

void TTelaSugestoesBI::FecharFolha(bool animado) {
    if (!Folha->Aberta())
        return;
    const int antes = Folha->Duracao;
    if (!animado)
        Folha->Duracao = 0;
    Folha->Fechar();
    Folha->Duracao = antes;
}

TDBGridCv2* TTelaSugestoesBI::GradeVisivel() const {
    for (TDBGridCv2* g : Grades)
        if (g->isVisibleTo(Folha))
            return g;
    return nullptr;
}

} // namespace mesalto::bi
