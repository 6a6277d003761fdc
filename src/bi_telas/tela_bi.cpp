#include "bi_telas/tela_bi_p.h"
#include "bi_telas/faixa_filtro_bi.h"

#include "controles/cards/botao.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/pintor_celula.h"
#include "controles/cards/selecao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/folha.h"
#include "controles/foundation/janela.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/grid/data.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/log.h"
#include "shell/programa.h"

#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace interno {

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
    guardarLargurasDasGrades();
    guardarCaixas();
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
        const QWidget* pai = w->parentWidget();
        if (!pai || !pai->layout() || pai->layout()->indexOf(w) < 0)
            m_janela->RemoverDoSnapshot(w);
    }
}

double TFBIV2::Fator() const { return m_janela && m_janela->FatorAplicado() > 0 ? m_janela->FatorAplicado() : 1.0; }

QVector<int> TFBIV2::larguras(TDBGridCv2* g, const QVector<int>& desenho) const {
    QVector<int> v = desenho;
    const double f = Fator();
    EscopoFatorCorrente escopo(g, f);
    for (int i = 0; i < v.size(); ++i) {
        v[i] = ArredondarPar(v[i] * f);
        // a title's font does not shrink quite as the factor: it reads whole
        if (i < g->ColumnCount())
            v[i] = std::max(v[i], g->LarguraDoCabecalho(g->Coluna(i)));
    }
    return v;
}

QSize TFBIV2::minimumSizeHint() const {
    // the form rescales as it shrinks: its least size is the layout's at the
    // smallest factor
    const QSize s = QDialog::minimumSizeHint();
    const double f = m_janela ? m_janela->FatorMinimo() / 100.0 / Fator() : 1.0;
    return QSize(int(std::ceil(s.width() * std::min(1.0, f))), int(std::ceil(s.height() * std::min(1.0, f))))
        .expandedTo(minimumSize());
}

// The layouts place the controls, so of a control's design box (TCaixaNaLargura) only its sizes are kept.
void TFBIV2::guardarCaixas() {
    m_caixasLayout.clear();
    m_caixasWidget.clear();
    for (QLayout* l : findChildren<QLayout*>()) {
        CaixaDoLayout c{l, l->contentsMargins(), l->spacing(), -1, -1};
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            c.espacoH = g->horizontalSpacing();
            c.espacoV = g->verticalSpacing();
        }
        m_caixasLayout.push_back(c);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow() || w->property(MedidaPropria).toBool())
            continue;
        if (w->minimumSize() != QSize(0, 0) || w->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            m_caixasWidget.push_back({w, w->minimumSize(), w->maximumSize()});
    }
    m_fatorDasCaixas = 1;
}

void TFBIV2::aplicarCaixas() {
    const double f = Fator();
    if (f == m_fatorDasCaixas)
        return;
    m_fatorDasCaixas = f;
    auto E = [f](int v) { return v < 0 ? v : ArredondarPar(v * f); };
    auto EM = [f](int v) { return v >= QWIDGETSIZE_MAX ? v : ArredondarPar(v * f); };
    for (const CaixaDoLayout& c : m_caixasLayout) {
        if (!c.layout)
            continue;
        const QMargins& m = c.margens;
        c.layout->setContentsMargins(E(m.left()), E(m.top()), E(m.right()), E(m.bottom()));
        if (auto* g = qobject_cast<QGridLayout*>(c.layout.data())) {
            g->setHorizontalSpacing(E(c.espacoH));
            g->setVerticalSpacing(E(c.espacoV));
        } else if (c.espaco >= 0) {
            c.layout->setSpacing(E(c.espaco));
        }
    }
    for (const CaixaDoWidget& c : m_caixasWidget) {
        if (!c.widget)
            continue;
        c.widget->setMinimumSize(EM(c.minimo.width()), EM(c.minimo.height()));
        c.widget->setMaximumSize(EM(c.maximo.width()), EM(c.maximo.height()));
    }
    larguraDoFiltro();
}

// Each grid's design widths (TLargurasDaGrade).
void TFBIV2::guardarLargurasDasGrades() {
    m_larguras.clear();
    for (TDBGridCv2* g : findChildren<TDBGridCv2*>()) {
        QVector<int> larguras;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            // a title the page gives reads whole at the design size
            TColunaGridCv2* c = g->Coluna(i);
            c->SetWidth(std::max(c->Width(), g->LarguraDoCabecalho(c)));
            larguras << c->Width();
        }
        m_larguras.emplace_back(g, larguras);
        g->installEventFilter(this);
    }
}

void TFBIV2::caberNaLargura(TDBGridCv2* g, const QVector<int>& larguras) {
    EscopoFatorCorrente escopo(g, Fator());
    // a grid whose columns a page changed since keeps what the page set; a
    // sheet's grids are laid out by the sheet
    if (!g->isVisible() || larguras.size() != g->ColumnCount())
        return;
    for (const QWidget* w = g->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const TFolhaC*>(w)) {
            inteirasPeloConteudo(g);
            return;
        }
    const int n = int(larguras.size());
    int design = 0, conteudo = 0;
    QVector<int> ideais = larguras;
    for (int i = 0; i < n; ++i) {
        TColunaGridCv2* c = g->Coluna(i);
        if (!c->Visible())
            continue;
        // the ideal width measures the rows in view only, and neither a
        // chip's pill, an icon's tile nor the second line
        int w = std::max(g->LarguraIdeal(c, 0), g->LarguraDoCabecalho(c));
        const int linhas = g->DataSet() ? std::min(g->DataSet()->RecordCount(), 500) : 0;
        const int margens = 2 * Escalar(8) + Escalar(2);
        QFont fc = c->Fonte ? *c->Fonte : g->font();
        fc.setBold(c->Negrito());
        const QFontMetrics mc(fc), mg(g->font());
        const QFont fg = g->font();
        for (int l = 0; l < linhas; ++l) {
            if (c->Tipo() == tcTexto)
                w = std::max(w, mc.horizontalAdvance(c->TextoPrincipal(l)) + margens);
            if (c->Tipo() == tcIcone && c->MostrarNome()) {
                const int tile = c->Lado() > 0 ? Escalar(c->Lado()) : g->AlturaLinhaEfetiva() - Escalar(12);
                w = std::max(w, std::max(Escalar(14), tile) + Escalar(8) + mc.horizontalAdvance(c->TextoPrincipal(l)) +
                                    margens);
            }
            if (c->Tipo() == tcChip) {
                const TRegraGridCv2* regra = c->RegraDoChip(l);
                const QString texto = regra && !regra->Texto.isEmpty() ? regra->Texto : c->TextoPrincipal(l).trimmed();
                w = std::max(w, LarguraDaPilula(texto, &fg, c->Estilo(), regra ? regra->Icone : icNenhum) + margens);
            }
            if (!c->CampoSubtexto().isEmpty())
                w = std::max(w, mg.horizontalAdvance(c->TextoSecundario(l)) + margens);
        }
        ideais[i] = std::min(larguras[i], w);
        design += larguras[i];
        conteudo += ideais[i];
    }
    const int disponivel = g->LarguraDisponivel();
    if (design > disponivel && conteudo <= disponivel) {
        g->DefinirLarguras(ideais);
        m_gradesCabidas.insert(g);
    } else if (m_gradesCabidas.remove(g)) {
        g->DefinirLarguras(larguras);
    }
    inteirasPeloConteudo(g);
}

void TFBIV2::InteirasPeloConteudo(TDBGridCv2* g) {
    if (!g || !g->isVisible())
        return;
    EscopoFatorCorrente escopo(g, Fator());
    inteirasPeloConteudo(g);
}

void TFBIV2::inteirasPeloConteudo(TDBGridCv2* g) {
    const int n = g->ColumnCount();
    QVector<int> atual(n, 0), precisa(n, 0);
    int soma = 0, falta = 0;
    for (int i = 0; i < n; ++i) {
        TColunaGridCv2* c = g->Coluna(i);
        if (!c->Visible())
            continue;
        atual[i] = precisa[i] = c->LarguraDefinida();
        soma += atual[i];
        // only what the content measure paints as it measures: an avatar's,
        // icon's or bar's width is the design's
        const TTipoColunaGridCv2 t = c->Tipo();
        if ((t == tcTexto && c->Linhas() < 2) || t == tcValor || t == tcData || t == tcChip) {
            precisa[i] = g->LarguraDoConteudo(c);
            falta += std::max(0, precisa[i] - atual[i]);
        }
    }
    if (falta == 0)
        return;
    // what is left over, then the elastic column, then the others by what they can spare
    // (a grid already wider than its room scrolls: it gets no wider)
    const int sobra = g->LarguraDisponivel() - soma;
    int tirar = sobra >= 0 ? falta - sobra : falta;
    QVector<int> novas = atual;
    for (int i = 0; i < n; ++i)
        novas[i] = std::max(atual[i], precisa[i]);
    for (int passo = 0; passo < 2 && tirar > 0; ++passo) {
        int podem = 0;
        for (int i = 0; i < n; ++i)
            if (g->Coluna(i)->Visible() && g->Coluna(i)->Elastica() == (passo == 0))
                podem += std::max(0, novas[i] - precisa[i]);
        if (podem <= 0)
            continue;
        const int agora = std::min(tirar, podem);
        int tirado = 0;
        for (int i = 0; i < n && tirado < agora; ++i) {
            TColunaGridCv2* c = g->Coluna(i);
            if (!c->Visible() || c->Elastica() != (passo == 0))
                continue;
            const int pode = std::max(0, novas[i] - precisa[i]);
            const int t = std::min({pode, agora - tirado,
                                    int(std::ceil(double(agora) * pode / podem))});
            novas[i] -= t;
            tirado += t;
        }
        tirar -= tirado;
    }
    if (tirar > 0)
        return;
    g->DefinirLarguras(novas);
    m_gradesCabidas.insert(g);
}

void TFBIV2::dividirMeios() {
    if (m_meiosPostados)
        return;
    m_meiosPostados = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_meiosPostados = false;
            for (TPaginaTelaBI* p : m_paginas)
                if (p)
                    p->DividirMeio();
        },
        Qt::QueuedConnection);
}

bool TFBIV2::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Show) &&
        std::find(std::begin(m_paginas), std::end(m_paginas), o) != std::end(m_paginas))
        dividirMeios();
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
        for (const auto& [g, desenho] : m_larguras)
            if (g == o)
                caberNaLargura(g, larguras(g, desenho));
    return QDialog::eventFilter(o, e);
}

void TFBIV2::AplicarLargurasDasGrades() {
    for (const auto& [g, desenho] : m_larguras)
        g->DefinirLarguras(larguras(g, desenho));
    for (const auto& [g, desenho] : m_larguras)
        caberNaLargura(g, larguras(g, desenho));
}

TFBIV2::~TFBIV2() = default;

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
    // Covering the screen, it needs a way out by touch besides Esc: a close
    // button at the bar's right end, laid out (and scaled) with the label.
    m_fechar = new TBotaoC(m_topo);
    m_fechar->setObjectName(QStringLiteral("btFechar"));
    m_fechar->setEstilo(m_topo->EstiloBotaoJanela());
    m_fechar->Glifo()->setIcone(icX);
    m_fechar->Glifo()->setEscalaIcone(1.2);
    m_fechar->setTexto(QString());
    m_fechar->setToolTip(U("Fechar (Esc)"));
    m_fechar->setFixedSize(32, 32);
    m_fechar->OnClick = [this] { reject(); };
    lt->addSpacing(12);
    lt->addWidget(m_fechar);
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
    m_selPeriodo->setIndice(2);
    m_selClassificacao = new TSelecaoC(filtro);
    m_selClassificacao->setObjectName(QStringLiteral("selClassificacao"));
    m_selClassificacao->setOpcoes({U("Grupo"), U("Setor")});
    m_selClassificacao->setToolTip(U("Mostrar os produtos por grupo ou por setor"));
    auto* atualizar = new TBotaoC(filtro);
    atualizar->setObjectName(QStringLiteral("btAtualizar"));
    atualizar->setTexto(U("Atualizar"));
    atualizar->setMinimumWidth(110);
    m_lbNota = new QLabel(filtro);
    m_lbNota->setObjectName(QStringLiteral("lbNota"));
    m_lbNota->setVisible(false);
    larguraDoFiltro();
    for (QWidget* w : {static_cast<QWidget*>(m_dtInicial), static_cast<QWidget*>(m_dtFinal),
                       static_cast<QWidget*>(m_selPeriodo), static_cast<QWidget*>(m_selClassificacao)})
        w->setProperty(MedidaPropria, true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_dtInicial, ate, m_dtFinal, m_selPeriodo, m_selClassificacao, atualizar}) {
        if (w != ate)
            w->setMinimumHeight(NaEscala(this, 25));   // whole, not squeezed by the page below
        lf->addWidget(w);
    }
    lf->AcrescentarADireita(m_lbNota);
    direita->addWidget(filtro);
    m_pilha = new QStackedWidget(this);
    for (int p = 0; p < NumPaginasBI; ++p) {
        m_paginas[p] = new TPaginaTelaBI(U(Paginas[p].painel), U(Paginas[p].curto), CardsDasPaginas[p], m_pilha);
        m_paginas[p]->installEventFilter(this);
        m_pilha->addWidget(m_paginas[p]);
        m_menu->Acrescentar(U(Paginas[p].legenda), Paginas[p].icone);
    }
    direita->addWidget(m_pilha, 1);
    corpo->addLayout(direita, 1);
    raiz->addLayout(corpo, 1);

    m_menu->Itens().OnSelecionar = [this] {
        FecharFolhas(false);
        carregarComAviso([this] { m_moldura.menuSelecionar(m_menu->IndiceAtivo()); });
    };
    atualizar->OnClick = [this] { Atualizar(); };
    m_selPeriodo->OnMudou = [this](TSelecaoC* s) {
        FecharFolhas(false);
        carregarComAviso([this, s] { m_moldura.selPeriodoMudou(s->Indice()); });
    };
    auto datas = [this](QObject*) {
        m_moldura.dtPeriodoMudou(m_dtInicial->Valor(), m_dtFinal->Valor());
        if (m_moldura.selPeriodo < 0)
            m_selPeriodo->setIndice(-1);
    };
    m_dtInicial->OnValorMudou = datas;
    m_dtFinal->OnValorMudou = datas;
    m_selClassificacao->OnMudou = [this](TSelecaoC* s) {
        carregarComAviso([this, s] {
            m_moldura.selClassificacaoMudou(s->Indice());
            aplicarClassificacao();
        });
    };
}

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
        QFont negrito = s->font();
        negrito.setBold(true);
        int maior = 0;
        for (const QString& o : s->Opcoes())
            maior = std::max(maior, QFontMetrics(negrito).horizontalAdvance(o));
        return (maior + NaEscala(this, folga)) * int(s->Opcoes().size());
    };
    if (m_desenhoDasOpcoes.isEmpty())
        m_desenhoDasOpcoes = {std::max(340, larguraDasOpcoes(m_selPeriodo, 12)),
                              std::max(140, larguraDasOpcoes(m_selClassificacao, 12))};
    m_selPeriodo->setMinimumSize(std::max(NaEscala(this, m_desenhoDasOpcoes[0]), larguraDasOpcoes(m_selPeriodo, 4)),
                                 NaEscala(this, 25));
    m_selClassificacao->setMinimumSize(
        std::max(NaEscala(this, m_desenhoDasOpcoes[1]), larguraDasOpcoes(m_selClassificacao, 4)), NaEscala(this, 25));
}

void TFBIV2::rankingsNoInicio(int pagina) {
    for (const auto& r : m_paginas[pagina]->Rankings)
        r->Inicio();
}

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
    for (TDBGridCv2* g : {m_paginas[pbPdv]->Grade, m_paginas[pbGerencial]->Grade, m_gradesRest[2], m_gradesPed[0]}) {
        if (!g)
            continue;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            TColunaGridCv2* c = g->Coluna(i);
            if (c->FieldName() == QLatin1String("grupo_chip") || c->FieldName() == QLatin1String("setor_chip")) {
                c->SetFieldName(setor ? U("setor_chip") : U("grupo_chip"));
                c->SetTitulo(setor ? U("Setor") : U("Grupo"));
            }
            if (c->CampoCorFundo() == QLatin1String("grupo") || c->CampoCorFundo() == QLatin1String("setor"))
                c->SetCampoCorFundo(setor ? U("setor") : U("grupo"));
        }
    }
}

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
    for (TDataC* d : {m_dtInicial, m_dtFinal})
        if (d->Formato() != formato)
            d->setFormato(formato);
    m_dtInicial->setValor(m_moldura.dtInicial);
    m_dtFinal->setValor(m_moldura.dtFinal);
    m_selPeriodo->setIndice(m_moldura.selPeriodo);
    for (int p = 0; p < NumPaginasBI; ++p)
        m_menu->Itens().Item(p)->setVisivel(m_moldura.ItemVisivel[size_t(p)]);
    m_pilha->setCurrentIndex(m_moldura.PaginaAtiva());
}

void TFBIV2::carregarComAviso(const std::function<void()>& f) {
    m_erro.clear();
    try {
        f();
    } catch (const std::exception& e) {
        // The page stays not ready; selecting it or refreshing tries again.
        m_erro = erros::RegistrarErroOperador(e, QStringLiteral("TFBIV2.carregarComAviso"));
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::warning(this, windowTitle(), m_erro);
    }
    mostrarFiltro();
}

void TFBIV2::AbrirNaPagina(int pagina) {
    m_moldura.AbrirNaPagina(pagina);
    m_menu->setIndiceAtivo(m_moldura.PaginaAtiva());
    mostrarFiltro();
}

void TFBIV2::AgendarAtualizacao() {
    QMetaObject::invokeMethod(this, [this] { Atualizar(); }, Qt::QueuedConnection);
}

void TFBIV2::FecharFolhas(bool animado) {
    if (m_sug)
        m_sug->FecharFolha(animado);
    if (m_mkt)
        m_mkt->FecharFolha(animado);
}

void TFBIV2::Atualizar() {
    FecharFolhas(false);
    carregarComAviso([this] {
        m_moldura.dtPeriodoMudou(m_dtInicial->Valor(), m_dtFinal->Valor());
        m_moldura.Atualizar();
    });
}

void TFBIV2::OcuparAreaDeTrabalho(const QRect& area) {
    QRect r = area;
    if (m_acima) {
        const QRect acima = m_acima->frameGeometry();
        if (acima.bottom() + 1 > r.top() && acima.bottom() + 1 < r.bottom())
            r.setTop(acima.bottom() + 1);
    }
    r.setWidth(std::max(r.width(), 768));
    r.setHeight(std::max(r.height(), 432));
    setGeometry(r);
}

bool TFBIV2::escalaVaiMudar() const {
    if (!m_janela || !m_janela->Ativo() || m_janela->LarguraDesign() <= 0 || m_janela->AlturaDesign() <= 0 ||
        isMinimized())
        return false;
    const double alvo = FatorAlvo(size(), QSize(m_janela->LarguraDesign(), m_janela->AlturaDesign()),
                                  m_janela->ManterProporcao(), m_janela->FatorMinimo(), m_janela->FatorMaximo());
    // the component has already rescaled by now: against the last relayout
    return std::fabs(alvo - m_fatorArrumado) >= 0.02;
}

void TFBIV2::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // the component rescaled the fonts and measures in its filter, before this
    aplicarCaixas();
    if (m_moldura.FAberta && !m_esperaDaEscala && !m_moldura.EsperaDePe() && escalaVaiMudar()) {
        m_esperaDaEscala = true;
        mesa_telas::TFAguardeV2::Mostrar(U("Ajustando a tela…"), U("redesenhando os painéis no tamanho da janela"));
    }
    if (!m_escalouPostada) {
        m_escalouPostada = true;
        QMetaObject::invokeMethod(this, [this] { redesenhar(); }, Qt::QueuedConnection);
    }
}

void TFBIV2::redesenhar() {
    m_escalouPostada = false;
    const double f = Fator();
    if (f != m_fatorArrumado || size() != m_tamanhoArrumado) {
        m_fatorArrumado = f;
        m_tamanhoArrumado = size();
        ++m_relayouts;
        // filling only widens: from the design widths again, the grids fill the new width
        AplicarLargurasDasGrades();
        if (layout())
            layout()->activate();
        update();
    }
    if (m_esperaDaEscala) {
        m_esperaDaEscala = false;
        mesa_telas::TFAguardeV2::Esconder();
    }
}

void TFBIV2::Mostrar(const QString& titulo, const QString& ajuda, const QString& alvo) {
    Q_UNUSED(alvo);
    mesa_telas::TFAguardeV2::Mostrar(titulo, ajuda);
}

void TFBIV2::Esconder(const QString& alvo) {
    Q_UNUSED(alvo);
    // the texts and rows just loaded decide the headers' and columns' needs
    dividirMeios();
    for (const auto& [g, desenho] : m_larguras)
        caberNaLargura(g, larguras(g, desenho));
    mesa_telas::TFAguardeV2::Esconder();
}

// ---------------------------------------------------------------- module entry

void AbrirBIV2(bd::Conexao& conexao, QWidget* telaAcima, int pagina, const QString& rotina) {
    std::unique_ptr<TDMBIV2> dm;
    try {
        dm = std::make_unique<TDMBIV2>(conexao);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("BIV2"), QStringLiteral("venda"), QStringLiteral("CriarDM"),
                             e, 1, false);
        return;
    }
    try {
        TFBIV2 f(*dm, telaAcima, shell::pastaPrograma() + QStringLiteral("/arquivo.ini"));
        if (QScreen* s = QGuiApplication::primaryScreen())
            f.OcuparAreaDeTrabalho(s->availableGeometry());
        f.AbrirNaPagina(pagina);
        f.AgendarAtualizacao();
        f.exec();
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("BIV2"), QStringLiteral("venda"), rotina, e, 1,
                             false);
    }
}

void ChamaListaRestaurante(bd::Conexao& conexao) {
    AbrirBIV2(conexao, nullptr, pbRestaurante, QStringLiteral("ChamaListaRestaurante"));
}

} // namespace mesalto::bi
