// The dashboard frame: the pages it holds, the form with its title bar,
// side menu and period filter, the loading of a page with its notice, and the
// entry that opens it. The window's placement and re-layout are in
// janela_tela, the grids' widths in grades_tela, each page in its own file.
#include "bi_telas/tela_bi_p.h"
#include "bi_telas/faixa_filtro_bi.h"

#include "controles/cards/botao.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/janela.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/grid/data.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/log.h"
#include "shell/programa.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace interno {

// The row's position is the page's number. criarTela walks this table, CardsDasPaginas, the stack
// and the menu with one index, and the pb constants index m_paginas by the same number, so a row
// moved here has to move in all of them. A row too few would still compile and leave null texts at
// the end.
const DefPagina Paginas[NumPaginasBI] = {
    {"Movimentação PDV", icRecibo, "pgPdv", "Pdv"},
    {"Gerencial", icCardapio, "pgGerencial", "Ger"},
    {"Pedidos", icCubo, "pgPedidos", "Ped"},
    {"Restaurante", icTalheres, "pgRestaurante", "Rest"},
    {"Faturamento", icGrafico, "pgFaturamento", "Fat"},
    {"Compras", icSacola, "pgCompras", "Com"},
    {"Lucratividade", icDinheiro, "pgLucratividade", "Luc"},
    {"Contas a pagar", icSetaCima, "pgPagar", "Pag"},
    {"Contas a receber", icSetaBaixo, "pgReceber", "Rec"},
    {"Livro caixa", icConferir, "pgCaixa", "Cx"},
    {"Promoções", icDesconto, "pgPromocoes", "Promo"},
    {"Impostos", icEscudo, "pgImpostos", "Imp"},
    {"Visão geral", icEscudoCheck, "pgPanorama", "Pan"},
    {"Sugestões", icCheck, "pgSugestoes", "Sug"},
    {"Marketing", icObservacao, "pgMarketing", "Mkt"},
};

} // namespace interno

using namespace mesalto::bi::interno;

namespace {


// Each page's five cards in the order its model fills them.
const TDefCardBI CardsDasPaginas[NumPaginasBI][5] = {
    {{"PdvVenda", icDinheiro, 5387551}, {"PdvCupons", icRecibo, 12416770}, {"PdvTicket", icDividir, 10439789},
     {"PdvLucro", icGrafico, 5209390}, {"PdvDesconto", icDesconto, 23480}},
    {{"GerFaturamento", icDinheiro, 5387551}, {"GerLucro", icGrafico, 5209390}, {"GerCompras", icSacola, 12416770},
     {"GerReceber", icAlerta, 2960803}, {"GerTicket", icDividir, 10439789}},
    {{"PedValor", icRecibo, 5387551}, {"PedQtd", icConferir, 12416770}, {"PedTicket", icDividir, 10439789},
     {"PedAberto", icRelogio, 23480}, {"PedNota", icCheck, 5209390}},
    {{"RestTotal", icDinheiro, 5387551}, {"RestMesas", icMesa, 5209390}, {"RestEntregas", icAvancar, 12416770},
     {"RestBalcao", icSacola, 23480}, {"RestTicket", icDividir, 10439789}},
    {{"FatTotal", icDinheiro, 5387551}, {"FatMedia", icDividir, 12416770}, {"FatMelhor", icSetaCima, 5209390},
     {"FatPior", icSetaBaixo, 2960803}, {"FatUltimo", icRelogio, 10439789}},
    {{"ComTotal", icSacola, 12416770}, {"ComMedia", icDividir, 5387551}, {"ComMaior", icSetaCima, 10439789},
     {"ComRelacao", icBalanca, 23480}, {"ComUltimo", icRelogio, 8096000}},
    {{"LucTotal", icGrafico, 5209390}, {"LucMargem", icDesconto, 5387551}, {"LucMelhor", icSetaCima, 8096000},
     {"LucPior", icSetaBaixo, 2960803}, {"LucUltimo", icRelogio, 10439789}},
    {{"PagPago", icSetaCima, 5387551}, {"PagAberto", icRecibo, 12416770}, {"PagVencido", icAlerta, 2960803},
     {"PagSemana", icRelogio, 23480}, {"PagDepois", icAvancar, 8096000}},
    {{"RecRecebido", icSetaBaixo, 5209390}, {"RecAberto", icRecibo, 12416770}, {"RecVencido", icAlerta, 2960803},
     {"RecSemana", icRelogio, 23480}, {"RecDepois", icAvancar, 8096000}},
    {{"CxEntradas", icSetaBaixo, 5209390}, {"CxSaidas", icSetaCima, 2960803}, {"CxSaldo", icBalanca, 23480},
     {"CxDia", icRelogio, 10439789}, {"CxMaior", icCubo, 5387551}},
    {{"ProVendido", icSacola, 5387551}, {"ProNormal", icDinheiro, 12416770}, {"ProDesconto", icDesconto, 23480},
     {"ProLucro", icGrafico, 5209390}, {"ProQtd", icCardapio, 10439789}},
    {{"ImpIcms", icDinheiro, 12416770}, {"ImpSt", icTransferir, 23480}, {"ImpIsento", icEscudo, 8096000},
     {"ImpPis", icRecibo, 5387551}, {"ImpSemPis", icCubo, 10439789}},
    {{"PanSaude", icEscudoCheck, 5209390}, {"PanVendas", icGrafico, 12416770}, {"PanCompras", icSacola, 10439789},
     {"PanReceber", icSetaBaixo, 8096000}, {"PanPagar", icSetaCima, 5970114}},
    {{"SugFalta", icCubo, 2960803}, {"SugParado", icRelogio, 23480}, {"SugUmItem", icRecibo, 12416770},
     {"SugPromocoes", icDesconto, 5209390}, {"SugClientes", icCliente, 10439789}},
    {{"MktAtivos", icCliente, 12416770}, {"MktCupons", icRecibo, 10439789}, {"MktAniversario", icCubo, 5970114},
     {"MktTicket", icDinheiro, 5209390}, {"MktCelular", icTelefone, 8096000}},
};

} // namespace

// ---------------------------------------------------------------- form

TFBIV2::TFBIV2(TDMBIV2& dm, QWidget* telaAcima, const QString& caminhoIni, QWidget* dono)
    : QDialog(dono), m_dm(dm), m_acima(telaAcima), m_moldura(dm, caminhoIni) {
    // The order of the steps below matters: criarTela creates the controls that every later step
    // reads or fills, FormCreate comes before the frame's dates are copied into the inputs, and
    // the design measures are taken before the scaling component exists.
    setObjectName(QStringLiteral("FBIV2"));
    setWindowTitle(U("Inteligência do Negócio"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setMinimumSize(768, 432);
    // drawn for the library's text font, whatever the desktop's default
    setFont(QFont(Paleta.Fonte, Paleta.TamanhoTexto));
    criarTela();
    m_moldura.SetEspera(this);
    m_moldura.FormCreate();
    ligarPaginas();
    m_dtInicial->setValor(m_moldura.dtInicial);
    m_dtFinal->setValor(m_moldura.dtFinal);
    m_selClassificacao->setIndice(m_moldura.selClassificacao);
    // Widths, margins and fixed sizes are recorded here while the form is still at its design
    // scale. Taken after m_janela starts, they could already be scaled, and would then be scaled a
    // second time.
    guardarLargurasDasGrades();
    guardarCaixas();
    // This is the design size, at which the factor is 1. The minimum set above is the same size at
    // the 60 percent floor given below: 1280 x 0.6 = 768 and 720 x 0.6 = 432.
    resize(1280, 720);
    m_janela = new TJanelaC(this);
    m_janela->setObjectName(QStringLiteral("janela"));
    m_janela->setLarguraDesign(1280);
    m_janela->setAlturaDesign(720);
    m_janela->setFatorMinimo(60);
    m_janela->setBordaRedimensionavel(true);
    m_janela->Iniciar();
    // Qt layouts place the form's children; what no layout places its own
    // control places (a grid's bars, a chart's empty text), so the component
    // scales fonts and measures and moves no child.
    for (QWidget* w : findChildren<QWidget*>()) {
        // indexOf looks only at the layout's own items, not inside nested layouts. The top bar
        // sits directly in the form's layout and stays in the snapshot, while the side menu, held
        // by a layout inside it, is taken out like a child without any layout.
        const QWidget* pai = w->parentWidget();
        if (!pai || !pai->layout() || pai->layout()->indexOf(w) < 0)
            m_janela->RemoverDoSnapshot(w);
    }
}

TFBIV2::~TFBIV2() = default;

// Builds the title bar on top and, below it, the menu beside a column with the filter strip and
// the page stack. The handlers are assigned at the very end, so nothing set while building, such
// as the selector's first index or the menu's items, can start a load.
void TFBIV2::criarTela() {
    // The background through the palette: a style sheet here would keep the
    // form's font from reaching its grids.
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(0xF8, 0xF9, 0xFB));
    setPalette(fundo);
    setAutoFillBackground(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    m_topo = new TToolbarC(this);
    m_topo->setObjectName(QStringLiteral("tbTopo"));
    m_topo->setTitulo(U("Inteligência do Negócio"));
    m_topo->setIconeTitulo(icGrafico);
    m_topo->setMostrarPill(true);
    m_topo->setMinimumHeight(48);
    auto* lt = new QHBoxLayout(m_topo);
    lt->setContentsMargins(0, 0, 16, 0);
    lt->setSpacing(4);
    // The stretch takes the free width, which pushes the label and the window buttons added after
    // it to the right edge.
    lt->addStretch(1);
    m_lbAtualizado = new QLabel(m_topo);
    m_lbAtualizado->setObjectName(QStringLiteral("lbAtualizado"));
    m_lbAtualizado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // On the dark bar, in the colour meant to stand on it; through the
    // palette, as a style sheet would hold the label's font at the design size.
    QPalette claro = m_lbAtualizado->palette();
    claro.setColor(QPalette::WindowText, ParaQColor(Paleta.SobreAcento));
    m_lbAtualizado->setPalette(claro);
    lt->addWidget(m_lbAtualizado);
    // The bar is the window's caption: it drags the window, a double click
    // maximises it, and its window buttons (touch's way out besides Esc) are
    // laid out and scaled with the label.
    m_topo->setBotoesJanela(bjMinimizar | bjMaximizar | bjFechar);
    m_topo->setArrastaJanela(true);
    m_topo->setDuploCliqueMaximiza(true);
    m_topo->setLayoutLivre(true);
    m_topo->EspacoDaJanela()->hide();   // the layout keeps the gaps
    const std::pair<TBotaoC*, const char*> botoes[] = {{m_topo->BotaoMinimizar(), "Minimizar"},
                                                       {m_topo->BotaoMaximizar(), "Maximizar"},
                                                       {m_topo->BotaoFechar(), "Fechar (Esc)"}};
    // The buttons enter the layout in the array's order, so that order is what the user sees from
    // left to right, with closing last.
    for (auto [b, dica] : botoes) {
        b->setToolTip(U(dica));
        b->setFixedSize(32, 32);
        lt->addWidget(b);
    }
    m_fechar = m_topo->BotaoFechar();
    m_fechar->setObjectName(QStringLiteral("btFechar"));
    m_topo->BotaoMinimizar()->setObjectName(QStringLiteral("btMinimizar"));
    m_topo->BotaoMaximizar()->setObjectName(QStringLiteral("btMaximizar"));
    raiz->addWidget(m_topo);

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    m_menu = new TMenuLateralC(this);
    m_menu->setObjectName(QStringLiteral("menu"));
    m_menu->setTitulo(U("Análises"));
    m_menu->setIconeTitulo(icGrafico);
    m_menu->setLarguraAberto(188);
    m_menu->setAlturaItem(40);
    corpo->addWidget(m_menu);

    auto* direita = new QVBoxLayout;
    auto* filtro = new QWidget(this);
    filtro->setObjectName(QStringLiteral("pnFiltro"));
    auto* lf = new TFaixaFiltroBI(filtro);
    lf->setContentsMargins(12, 2, 12, 2);
    lf->setSpacing(6);
    m_dtInicial = new TDataC(filtro);
    m_dtInicial->setObjectName(QStringLiteral("dtInicial"));
    m_dtFinal = new TDataC(filtro);
    m_dtFinal->setObjectName(QStringLiteral("dtFinal"));
    auto* ate = new QLabel(U("até"), filtro);
    ate->setObjectName(QStringLiteral("lbAte"));
    m_selPeriodo = new TSelecaoC(filtro);
    m_selPeriodo->setObjectName(QStringLiteral("selPeriodo"));
    m_selPeriodo->setOpcoes({U("Hoje"), U("7 dias"), U("Mês"), U("Mês anterior"), U("Ano")});
    // Counted from zero, 2 is "Mês". This is only a starting mark: mostrarFiltro replaces it with
    // the frame's own index, which is negative when no preset applies.
    m_selPeriodo->setIndice(2);
    m_selClassificacao = new TSelecaoC(filtro);
    m_selClassificacao->setObjectName(QStringLiteral("selClassificacao"));
    m_selClassificacao->setOpcoes({U("Grupo"), U("Setor")});
    m_selClassificacao->setToolTip(U("Mostrar os produtos por grupo ou por setor"));
    auto* atualizar = new TBotaoC(filtro);
    atualizar->setObjectName(QStringLiteral("btAtualizar"));
    atualizar->setTexto(U("Atualizar"));
    atualizar->Glifo()->setIcone(icAtualizar);
    atualizar->setEstilo(ebPrimario);
    atualizar->setCorAcento(TColor(5209390));
    atualizar->setMinimumWidth(110);
    m_lbNota = new QLabel(filtro);
    m_lbNota->setObjectName(QStringLiteral("lbNota"));
    m_lbNota->setVisible(false);
    // Has to follow both setOpcoes calls, because it measures the option texts, and its first run
    // also fixes the selectors' design widths.
    larguraDoFiltro();
    // These are exactly the four controls whose least size larguraDoFiltro works out from the
    // font, so the property and that method's list have to be kept in step.
    for (QWidget* w : {static_cast<QWidget*>(m_dtInicial), static_cast<QWidget*>(m_dtFinal),
                       static_cast<QWidget*>(m_selPeriodo), static_cast<QWidget*>(m_selClassificacao)})
        w->setProperty(MedidaPropria, true);
    // The list gives the order on the strip from left to right. The label between the dates is
    // left out of the least height, since it is plain text.
    for (QWidget* w : std::initializer_list<QWidget*>{m_dtInicial, ate, m_dtFinal, m_selPeriodo, m_selClassificacao, atualizar}) {
        if (w != ate)
            w->setMinimumHeight(NaEscala(this, 25));   // whole, not squeezed by the page below
        lf->addWidget(w);
    }
    lf->AcrescentarADireita(m_lbNota);
    direita->addWidget(filtro);
    m_pilha = new QStackedWidget(this);
    // One pass gives a page the same index in m_paginas, in the stack and in the menu.
    // mostrarFiltro relies on this when it hides menu items and picks the visible page by number
    // alone.
    for (int p = 0; p < NumPaginasBI; ++p) {
        m_paginas[p] = new TPaginaTelaBI(U(Paginas[p].painel), U(Paginas[p].curto), CardsDasPaginas[p], m_pilha);
        // The form's eventFilter sees each page's events before the page itself does.
        m_paginas[p]->installEventFilter(this);
        m_pilha->addWidget(m_paginas[p]);
        m_menu->Acrescentar(U(Paginas[p].legenda), Paginas[p].icone);
    }
    // With the stretch of 1 the stack takes the height left over, and the filter strip keeps only
    // what it needs.
    direita->addWidget(m_pilha, 1);
    corpo->addLayout(direita, 1);
    raiz->addLayout(corpo, 1);

    // An open detail sheet belongs to the page or period being left, so it closes without
    // animation before the load starts. The load goes through carregarComAviso so that a failure
    // is reported and the filter still ends up showing the frame's state.
    m_menu->Itens().OnSelecionar = [this] {
        FecharFolhas(false);
        carregarComAviso([this] { m_moldura.menuSelecionar(m_menu->IndiceAtivo()); });
    };
    atualizar->OnClick = [this] { Atualizar(); };
    m_selPeriodo->OnMudou = [this](TSelecaoC* s) {
        FecharFolhas(false);
        carregarComAviso([this, s] { m_moldura.selPeriodoMudou(s->Indice()); });
    };
    // Both ends are sent whichever one changed. If the frame then holds a negative selPeriodo, the
    // selector loses its mark, so "Mês", say, does not stay lit over dates typed by hand.
    auto datas = [this](QObject*) {
        m_moldura.dtPeriodoMudou(m_dtInicial->Valor(), m_dtFinal->Valor());
        if (m_moldura.selPeriodo < 0)
            m_selPeriodo->setIndice(-1);
    };
    m_dtInicial->OnValorMudou = datas;
    m_dtFinal->OnValorMudou = datas;
    // aplicarClassificacao reads the choice back from the frame, so it runs after the frame has
    // been told. If that call throws, the columns are not touched and keep their present fields
    // and titles.
    m_selClassificacao->OnMudou = [this](TSelecaoC* s) {
        carregarComAviso([this, s] {
            m_moldura.selClassificacaoMudou(s->Indice());
            aplicarClassificacao();
        });
    };
}

// Sets the least sizes of the dates and selectors from their texts as the current font draws them.
// It can be called again whenever the font or the factor changes. A date whose text measures 130
// pixels at factor 1 needs 130 + 54 = 184, which beats the floor of 120.
void TFBIV2::larguraDoFiltro() {
    // room for a date and a time (the restaurant page shows both), the
    // calendar button and the edit's own margin, in the font in force
    const int data = QFontMetrics(m_dtInicial->Campo()->font()).horizontalAdvance(QStringLiteral("00/00/0000 00:00")) +
                     NaEscala(this, 54);
    for (TDataC* d : {m_dtInicial, m_dtFinal})
        d->setMinimumSize(std::max(NaEscala(this, 120), data), NaEscala(this, 25));
    // every option reads whole, also chosen (in bold); the widths the design
    // size gives follow the factor, and a font that grows a little more than
    // it takes only what its options need
    auto larguraDasOpcoes = [this](TSelecaoC* s, int folga) {
        // Bold letters run wider than regular ones, so measuring in bold keeps an option from
        // being cut at the moment it is chosen.
        QFont negrito = s->font();
        negrito.setBold(true);
        int maior = 0;
        for (const QString& o : s->Opcoes())
            maior = std::max(maior, QFontMetrics(negrito).horizontalAdvance(o));
        // The width is the widest option times the number of options, as if all had equal
        // segments. With five options, the widest 70 pixels, and a slack of 12 at factor 1, that
        // is (70 + 12) x 5 = 410.
        return (maior + NaEscala(this, folga)) * int(s->Opcoes().size());
    };
    // Filled once, by the call made while the form is being built. Measuring again under another
    // factor would store widths that are already scaled, and the lines below would scale them
    // again.
    if (m_desenhoDasOpcoes.isEmpty())
        m_desenhoDasOpcoes = {std::max(340, larguraDasOpcoes(m_selPeriodo, 12)),
                              std::max(140, larguraDasOpcoes(m_selClassificacao, 12))};
    // The stored width follows the factor, and the text's real need wins only when it is larger.
    // The slack here is 4 instead of 12, so small rounding in the font does not widen the selector
    // beyond its design share.
    m_selPeriodo->setMinimumSize(std::max(NaEscala(this, m_desenhoDasOpcoes[0]), larguraDasOpcoes(m_selPeriodo, 4)),
                                 NaEscala(this, 25));
    m_selClassificacao->setMinimumSize(
        std::max(NaEscala(this, m_desenhoDasOpcoes[1]), larguraDasOpcoes(m_selClassificacao, 4)), NaEscala(this, 25));
}

// Takes the index as given: it must be a valid page number, and the page must already have been
// created.
void TFBIV2::rankingsNoInicio(int pagina) {
    for (const auto& r : m_paginas[pagina]->Rankings)
        r->Inicio();
}

// Searches page after page for an exact match, capitals included, and returns the first one. The
// panel stays owned by its page, so the pointer must not be deleted or kept beyond the window's
// life.
TPainelRankingBI* TFBIV2::Ranking(const QString& lista) const {
    for (auto* pg : m_paginas)
        if (pg)
            for (const auto& r : pg->Rankings)
                if (r->Def().Lista == lista)
                    return r.get();
    return nullptr;
}

void TFBIV2::aplicarClassificacao() {
    const bool setor = m_moldura.FPorSetor;
    // Only these four grids carry columns that depend on the classification. One that has not been
    // created is null and is skipped.
    for (TDBGridCv2* g : {m_paginas[pbPdv]->Grade, m_paginas[pbGerencial]->Grade, m_gradesRest[2], m_gradesPed[0]}) {
        if (!g)
            continue;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            TColunaGridCv2* c = g->Coluna(i);
            // Either name is accepted, so the swap works in both directions and can be repeated
            // without harm. Choosing sector turns "grupo_chip" into "setor_chip" with the title
            // "Setor", and choosing group later finds "setor_chip" and turns it back.
            if (c->FieldName() == QLatin1String("grupo_chip") || c->FieldName() == QLatin1String("setor_chip")) {
                c->SetFieldName(setor ? U("setor_chip") : U("grupo_chip"));
                c->SetTitulo(setor ? U("Setor") : U("Grupo"));
            }
            // Tested apart from the field name, because a column that shows something else may
            // still take its background colour from the group or sector.
            if (c->CampoCorFundo() == QLatin1String("grupo") || c->CampoCorFundo() == QLatin1String("setor"))
                c->SetCampoCorFundo(setor ? U("setor") : U("grupo"));
        }
    }
}

// Copies the frame's state into the controls, in that direction only. Because it also runs after a
// failed load, the period, note and page on screen are those the frame really holds, not those the
// user last clicked.
void TFBIV2::mostrarFiltro() {
    const TFiltroBI& f = m_moldura.Filtro;
    m_topo->setTextoPill(m_moldura.TextoDoPeriodo());
    m_lbNota->setVisible(f.NotaVisivel);
    m_lbNota->setText(f.Nota);
    m_selClassificacao->setVisible(f.ClassificacaoVisivel);
    m_lbAtualizado->setText(m_moldura.lbAtualizado);
    // Date and time on the restaurant page, the date elsewhere: a date-only
    // input would read the period's end back at 00:00 and lose its last day.
    const TFormatoDataC formato = f.DatasComHora ? TFormatoDataC::fdDataHora : TFormatoDataC::fdData;
    // The format is changed only when it differs, and before the values are set, so an input can
    // already hold a time when it receives one.
    for (TDataC* d : {m_dtInicial, m_dtFinal})
        if (d->Formato() != formato)
            d->setFormato(formato);
    m_dtInicial->setValor(m_moldura.dtInicial);
    m_dtFinal->setValor(m_moldura.dtFinal);
    m_selPeriodo->setIndice(m_moldura.selPeriodo);
    // ItemVisivel and the menu share the page numbering, so an item is hidden without shifting the
    // indexes of those after it.
    for (int p = 0; p < NumPaginasBI; ++p)
        m_menu->Itens().Item(p)->setVisivel(m_moldura.ItemVisivel[size_t(p)]);
    m_pilha->setCurrentIndex(m_moldura.PaginaAtiva());
}

// Runs the load at once, in this call, and turns a std::exception into a logged message kept in
// m_erro. Other exception types pass through. The old message is cleared first, so UltimoErro
// speaks only of the latest load.
void TFBIV2::carregarComAviso(const std::function<void()>& f) {
    m_erro.clear();
    try {
        f();
    } catch (const std::exception& e) {
        // The page stays not ready; selecting it or refreshing tries again.
        m_erro = erros::RegistrarErroOperador(e, QStringLiteral("TFBIV2.carregarComAviso"));
        // The box waits for an answer, and on the offscreen platform nobody could give one, so the
        // run would hang. The message can still be read through UltimoErro.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::warning(this, windowTitle(), m_erro);
    }
    mostrarFiltro();
}

// The menu is marked with the page the frame reports as active, not with the argument, so the two
// agree even if the frame settles on another page. mostrarFiltro does not set this mark. An
// exception is not caught here and reaches the caller.
void TFBIV2::AbrirNaPagina(int pagina) {
    m_moldura.AbrirNaPagina(pagina);
    m_menu->setIndiceAtivo(m_moldura.PaginaAtiva());
    mostrarFiltro();
}

// The queued call waits for the event loop, which AbrirBIV2 starts with exec. As the form is the
// call's context object, Qt drops the call if the form is destroyed first.
void TFBIV2::AgendarAtualizacao() {
    QMetaObject::invokeMethod(this, [this] { Atualizar(); }, Qt::QueuedConnection);
}

// Either sheet holder may still be null, as both start empty, so closing is harmless before they
// are created.
void TFBIV2::FecharFolhas(bool animado) {
    if (m_sug)
        m_sug->FecharFolha(animado);
    if (m_mkt)
        m_mkt->FecharFolha(animado);
}

// The dates are read from the inputs again and handed over before the refresh, otherwise the
// figures could be loaded for the previous period. Both steps run under the same notice, so a
// failure in either is reported the same way.
void TFBIV2::Atualizar() {
    FecharFolhas(false);
    carregarComAviso([this] {
        m_moldura.dtPeriodoMudou(m_dtInicial->Valor(), m_dtFinal->Valor());
        m_moldura.Atualizar();
    });
}

// There is a single notice for the whole window, so the target named by the caller makes no
// difference here or in Esconder.
void TFBIV2::Mostrar(const QString& titulo, const QString& ajuda, const QString& alvo) {
    Q_UNUSED(alvo);
    mesa_telas::TFAguardeV2::Mostrar(titulo, ajuda);
}

// The notice goes away last, so the middle rows and columns are rearranged while it is still up.
void TFBIV2::Esconder(const QString& alvo) {
    Q_UNUSED(alvo);
    // the texts and rows just loaded decide the headers' and columns' needs
    dividirMeios();
    // m_larguras keeps the design widths untouched, and larguras converts them to the factor in
    // force on each pass. Repeated loads therefore start from the same numbers and do not add up
    // rounding.
    for (const auto& [g, desenho] : m_larguras)
        caberNaLargura(g, larguras(g, desenho));
    mesa_telas::TFAguardeV2::Esconder();
}

// ---------------------------------------------------------------- module entry

void AbrirBIV2(bd::Conexao& conexao, QWidget* telaAcima, int pagina, const QString& rotina) {
    // Declared outside the block that holds the form, because the form keeps a reference to it:
    // the form is destroyed first, and the data module after it.
    std::unique_ptr<TDMBIV2> dm;
    try {
        dm = std::make_unique<TDMBIV2>(conexao);
    } catch (const std::exception& e) {
        // Without the data module there is nothing to show, so the error is logged under its own
        // routine name, "CriarDM", and no window opens.
        shell::GravarLogErro(QStringLiteral("BIV2"), QStringLiteral("venda"), QStringLiteral("CriarDM"),
                             e, 1, false);
        return;
    }
    try {
        // The window above is passed only as the form to sit below. The Qt owner stays null, so
        // the form's lifetime is that of this local variable.
        TFBIV2 f(*dm, telaAcima, shell::pastaPrograma() + QStringLiteral("/arquivo.ini"));
        // primaryScreen can return null, and then the window keeps the size its constructor gave
        // it.
        if (QScreen* s = QGuiApplication::primaryScreen())
            f.OcuparAreaDeTrabalho(s->availableGeometry());
        // The page is chosen first and the refresh is only queued. exec then shows the form, runs
        // the queued load and returns when the window is closed.
        f.AbrirNaPagina(pagina);
        f.AgendarAtualizacao();
        f.exec();
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("BIV2"), QStringLiteral("venda"), rotina, e, 1,
                             false);
    }
}

// With no form above, the dashboard opens straight on the restaurant page. The routine name goes
// into the error log, which tells this entry apart from other callers of AbrirBIV2.
void ChamaListaRestaurante(bd::Conexao& conexao) {
    AbrirBIV2(conexao, nullptr, pbRestaurante, QStringLiteral("ChamaListaRestaurante"));
}

} // namespace mesalto::bi
