#include "bi_telas/tela_bi.h"

#include "controles/cards/abas.h"
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/card_dados.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/selecao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/grafico.h"
#include "controles/foundation/menu_lateral.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/vazio.h"
#include "controles/grid/data.h"
#include "controles/grid/coluna.h"
#include "controles/grid/db_grid.h"
#include "controles/grid/grid.h"
#include "controles/grid/progresso.h"
#include "controles/grid/rotulo.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/grid/icone_solto.h"
#include "controles/cards/lista_cards.h"
#include "mesa_telas/dialogos_v2.h"
#include "shell/log.h"
#include "shell/programa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QResizeEvent>
#include <cmath>

namespace mesalto::bi {

using namespace mesalto::controles;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

TColor Cor(TCorBI c) {
    switch (c) {
    case TCorBI::Texto: return Paleta.Texto;
    case TCorBI::TextoMuted: return Paleta.TextoMuted;
    case TCorBI::Sucesso: return Paleta.Sucesso;
    case TCorBI::Erro: return Paleta.Erro;
    case TCorBI::Alerta: return Paleta.Alerta;
    case TCorBI::Acento: return Paleta.Acento;
    }
    return Paleta.Texto;
}

struct DefPagina {
    const char* legenda;
    TIconeC icone;
    const char* painel;
    const char* curto;
};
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

struct ChipBI {
    const char* valor;
    const char* texto;
    int cor;
};
// A chip column's values with their caption and colour.
TColunaGridCv2* Chips(TColunaGridCv2* c, std::initializer_list<ChipBI> regras) {
    for (const ChipBI& r : regras)
        c->Regras().Acrescentar(U(r.valor), U(r.texto), TColor(r.cor)).CorTexto = clWhite;
    return c;
}
// Room at the dashboard's font for a group's chip of 23 characters (the
// queries cut longer names to 22 and "…").
constexpr int LarguraDoChip = 202;
const std::initializer_list<ChipBI> Tendencias = {
    {"Subiu", "▲ Subiu", 5209390}, {"Desceu", "▼ Desceu", 2960803}, {"Igual", "= Igual", 8285533}};

// The row's icon `icone` on its colour `cor`, with or without the name.
TColunaGridCv2* ComIcone(TColunaGridCv2* c, bool mostrarNome) {
    c->SetTipo(tcIcone);
    c->SetCampoIcone(QStringLiteral("icone"));
    c->SetCampoCorFundo(QStringLiteral("cor"));
    c->SetLado(22);
    c->SetRaioCanto(5);
    c->SetMostrarNome(mostrarNome);
    return c;
}
// A share bar of maximum 100 without its value text, coloured by a field
// (the row's `cor`, or a name whose avatar colour it takes; none: the default).
TColunaGridCv2* Participacao(TDBGridCv2* g, const char* campoCor, const char* titulo = "Participação") {
    TColunaGridCv2* c = Coluna(g, "barra", tcProgresso, 110, titulo);
    if (*campoCor)
        c->SetCampoCorFundo(U(campoCor));
    c->SetMostrarValor(false);
    return c;
}
// A value coloured by its sign and shown with it.
TColunaGridCv2* ComSinal(TColunaGridCv2* c) {
    c->SetCorPorSinal(true);
    c->SetMostrarSinal(true);
    return c;
}
// A figure in red, grey on the rows where the field is 0.
TColunaGridCv2* VermelhaOuCinza(TColunaGridCv2* c, const char* campoZero) {
    c->SetCorTexto(TColor(2960803));
    c->Regras().AcrescentarCondicao(U(campoZero), rcIgual, U("0"), TColor(10720394), clDefault, false, false);
    return c;
}
// A share bar in the row's colour.
TColunaGridCv2* BarraNaCor(TDBGridCv2* g, const char* titulo) { return Participacao(g, "cor", titulo); }

TDefRankingBI Def(const char* lista, const char* barra, const char* nome, const char* detalhe, bool avatar, int altura,
                  const char* vazio) {
    return TDefRankingBI{U(lista), U(barra), U(nome), U(detalhe), avatar, altura, U(vazio)};
}

// The empty state over a chart without points, in the look of the lists' and
// grids' empty states; it follows the chart's size and lets clicks through.
class TVazioGraficoBI : public QWidget {
public:
    TVazioGraficoBI(TGraficoC* g, const QString& texto) : QWidget(g), Texto(texto) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        g->installEventFilter(this);
        setGeometry(g->rect());
        hide();
    }
    QString Texto;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DesenharVazio(p, rect(), Texto, QString());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
};

// The dashboard's read-only compact grids: zebra rows, a footer and columns
// that fill the width.
void GradeCompacta(TDBGridCv2* g) {
    g->SetDensidade(dnCompacta);
    g->SetZebrada(true);
    g->SetMostrarRodape(true);
    g->SetPreencherLargura(true);
}
// The settings of the PDV grids, which most pages share: besides, the row
// under the mouse lit, thin bars, no selection and the page's row height.
void GradeDoPdv(TDBGridCv2* g, int alturaLinha) {
    GradeCompacta(g);
    g->SetAlturaLinha(alturaLinha);
    g->SetRealcarSobMouse(true);
    g->SetBarrasFinas(true);
    g->SetSelecao(seNenhuma);
}

} // namespace

// ---------------------------------------------------------------- card

TCardKpiBI::TCardKpiBI(const QString& nome, TIconeC icone, int cor, QWidget* pai) : QWidget(pai), m_corIcone(cor) {
    setObjectName(QStringLiteral("kp") + nome);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#kp%1 { background: white; border: 1px solid #C8D4E5; border-radius: 8px; }").arg(nome));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(2);
    Rotulo = new TRotuloC(this);
    Rotulo->setObjectName(QStringLiteral("lb%1Rotulo").arg(nome));
    Rotulo->SetCorTexto(7365724);
    Valor = new TRotuloC(this);
    Valor->setObjectName(QStringLiteral("lb%1Valor").arg(nome));
    Valor->SetCorTexto(2367259);
    QFont f = Valor->font();
    f.setPointSize(14);
    f.setBold(true);
    Valor->setFont(f);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(6);
    Badge = new TBadgeC(this);
    Badge->setObjectName(QStringLiteral("bd") + nome);
    Badge->setAjustarLargura(true);
    Sub = new TRotuloC(this);
    Sub->setObjectName(QStringLiteral("lb%1Sub").arg(nome));
    Sub->SetCorTexto(Paleta.TextoMuted);
    // a sub-text longer than the room beside the badge goes on a second line
    Sub->SetQuebrarLinha(true);
    Sub->SetMaximoLinhas(2);
    Sub->SetAlinhamentoVertical(Qt::AlignTop);
    Sub->setMinimumHeight(2 * QFontMetrics(Sub->FontePrincipal()).lineSpacing() + 2);
    auto* colunaSub = new QVBoxLayout;
    // the first line level with the badge's text
    colunaSub->setContentsMargins(0, (20 - QFontMetrics(Sub->FontePrincipal()).lineSpacing()) / 2, 0, 0);
    colunaSub->addWidget(Sub);
    linha->addWidget(Badge, 0, Qt::AlignTop);
    linha->addLayout(colunaSub, 1);
    Icone = new TIconeSoltoC(this);
    Icone->setObjectName(QStringLiteral("ic") + nome);
    Icone->setIcone(icone);
    Icone->setFundo(fiQuadrado);
    Icone->setCorFundo(TColor(cor));
    Icone->setCor(TColor(0xFFFFFF));
    Icone->setRaioCanto(6);
    Icone->setFixedSize(26, 26);
    // the caption on the card's whole width, the icon at the right of the value
    auto* linhaValor = new QHBoxLayout;
    linhaValor->setSpacing(8);
    linhaValor->addWidget(Valor, 1);
    linhaValor->addWidget(Icone, 0, Qt::AlignVCenter | Qt::AlignRight);
    l->addWidget(Rotulo);
    l->addLayout(linhaValor);
    l->addLayout(linha);
    setMinimumHeight(92);
}

void TCardKpiBI::Mostrar(const TCardBI& c) {
    Rotulo->SetTexto(c.Rotulo);
    Valor->SetTexto(c.Valor);
    Valor->SetCorTexto(c.CorValorFixa >= 0      ? TColor(c.CorValorFixa)
                       : c.CorValor == TCorBI::Texto ? TColor(2367259)
                                                    : Cor(c.CorValor));
    Badge->setVisible(c.TemBadge);
    Badge->setTexto(c.Badge.Texto);
    Badge->setCor(c.Badge.CorFixa >= 0 ? TColor(c.Badge.CorFixa) : Cor(c.Badge.Cor));
    Badge->setFixedSize(std::max(Badge->LarguraIdeal(), 24), 20);
    Sub->SetTexto(c.Sub);
    Icone->setCorFundo(TColor(c.CorIcone >= 0 ? c.CorIcone : m_corIcone));
}

// ---------------------------------------------------------------- page

TPaginaTelaBI::TPaginaTelaBI(const QString& nome, const QString& curto, const TDefCardBI (&defs)[5], QWidget* pai)
    : QWidget(pai) {
    setObjectName(nome);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(10);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    for (int i = 0; i < 5; ++i) {
        Cards[i] = new TCardKpiBI(U(defs[i].Nome), defs[i].Icone, defs[i].Cor, this);
        cards->addWidget(Cards[i], 1);
    }
    l->addLayout(cards);
    auto* meio = new QHBoxLayout;
    meio->setSpacing(10);
    m_meio = meio;
    PainelGrafico = new TPanelTituloC(this);
    PainelGrafico->setObjectName(QStringLiteral("pn%1Grafico").arg(curto));
    auto* lg = LayoutDoPainelBI(PainelGrafico, 10);
    Fatias = new TProgressoC(PainelGrafico);
    Fatias->setObjectName(QStringLiteral("pr%1").arg(curto));
    Fatias->setFixedHeight(12);
    Grafico = new TGraficoC(PainelGrafico);
    Grafico->setObjectName(QStringLiteral("gr%1Grafico").arg(curto));
    Grafico->setMostrarValores(false);
    lg->addWidget(Fatias);
    lg->addWidget(Grafico, 1);
    meio->addWidget(PainelGrafico, 1);
    l->addLayout(meio, 2);
    PainelGrade = new TPanelTituloC(this);
    PainelGrade->setObjectName(QStringLiteral("pn%1Grade").arg(curto));
    auto* lgr = LayoutDoPainelBI(PainelGrade, 10);
    Grade = new TDBGridCv2(PainelGrade);
    Grade->setObjectName(QStringLiteral("gr%1Grade").arg(curto));
    Grade->SetMostrarRodape(true);
    Grade->SetPreencherLargura(true);
    lgr->addWidget(Grade);
    l->addWidget(PainelGrade, 3);
}

void MostrarPontosBI(TGraficoC* g, const QVector<TPontoBI>& pontos) {
    g->Modelo().LimparPontos();
    for (const TPontoBI& p : pontos)
        g->Acrescentar(p.Rotulo, p.Valor, p.Cor >= 0 ? TColor(p.Cor) : Cor(p.CorSemantica));
    if (auto* vazio = g->findChild<TVazioGraficoBI*>(QString(), Qt::FindDirectChildrenOnly))
        vazio->setVisible(pontos.isEmpty());
    g->update();
}

void DefinirVazioDoGrafico(TGraficoC* g, const QString& texto) {
    if (auto* vazio = g->findChild<TVazioGraficoBI*>(QString(), Qt::FindDirectChildrenOnly))
        vazio->Texto = texto;
    else
        new TVazioGraficoBI(g, texto);
}

QString VazioVisivelDoGrafico(const TGraficoC* g) {
    auto* vazio = g->findChild<TVazioGraficoBI*>(QString(), Qt::FindDirectChildrenOnly);
    return vazio && vazio->isVisibleTo(g) ? vazio->Texto : QString();
}

void MostrarFatiasBI(TProgressoC* barra, const TFatiasBI& f) {
    QVector<TFatiaProgressoC> v;
    for (const TFatiaBI& s : f.Fatias)
        v << TFatiaProgressoC{s.Valor, s.Cor >= 0 ? TColor(s.Cor) : TAvatarC::CorDoNome(s.Nome), s.Nome};
    barra->SetMaximo(f.Maximo);
    barra->DefinirFatias(v);
    barra->setVisible(!v.isEmpty());
}

void TPaginaTelaBI::MostrarPontos(const QVector<TPontoBI>& pontos) { MostrarPontosBI(Grafico, pontos); }

void TPaginaTelaBI::MostrarFatias(const TFatiasBI& f) { MostrarFatiasBI(Fatias, f); }

TPainelRankingBI* TPaginaTelaBI::AcrescentarRanking(const QString& painel, const TDefRankingBI& def, bool comFatias,
                                                   bool comRodape, bool antes, int peso) {
    auto r = std::make_unique<TPainelRankingBI>(painel, def, comFatias, comRodape, this);
    if (antes)
        m_meio->insertWidget(m_meio->indexOf(PainelGrafico), r->Painel, peso);
    else
        m_meio->addWidget(r->Painel, peso);
    Rankings.push_back(std::move(r));
    return Rankings.back().get();
}

void TPaginaTelaBI::InserirNoMeio(QWidget* w, int peso) { m_meio->insertWidget(0, w, peso); }

void TPaginaTelaBI::PesoNoMeio(QWidget* w, int peso) { m_meio->setStretchFactor(w, peso); }

void TPaginaTelaBI::CriarSegundoGrafico(const QString& painel, const QString& grafico, const QString& titulo) {
    PainelGrafico2 = new TPanelTituloC(this);
    PainelGrafico2->setObjectName(painel);
    PainelGrafico2->setTitulo(titulo);
    auto* l = LayoutDoPainelBI(PainelGrafico2, 10);
    Grafico2 = new TGraficoC(PainelGrafico2);
    Grafico2->setObjectName(grafico);
    Grafico2->setMostrarValores(false);
    l->addWidget(Grafico2, 1);
    m_meio->addWidget(PainelGrafico2, 1);
}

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
    resize(1280, 720);
}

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
    }
}

void TFBIV2::AplicarLargurasDasGrades() {
    for (const auto& [g, larguras] : m_larguras)
        g->DefinirLarguras(larguras);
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
    // On the dark bar, in the colour meant to stand on it.
    m_lbAtualizado->setStyleSheet(QStringLiteral("color: %1;").arg(ParaQColor(Paleta.SobreAcento).name()));
    lt->addWidget(m_lbAtualizado);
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
    auto* lf = new QHBoxLayout(filtro);
    lf->setContentsMargins(12, 8, 12, 8);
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
    // room for a date and a time (the restaurant page shows both)
    const int data = QFontMetrics(m_dtInicial->font()).horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 48;
    m_dtInicial->setMinimumWidth(std::max(120, data));
    m_dtFinal->setMinimumWidth(std::max(120, data));
    // every option reads whole, also chosen (in bold)
    auto larguraDasOpcoes = [](TSelecaoC* s) {
        QFont negrito = s->font();
        negrito.setBold(true);
        int maior = 0;
        for (const QString& o : s->Opcoes())
            maior = std::max(maior, QFontMetrics(negrito).horizontalAdvance(o));
        return (maior + 12) * int(s->Opcoes().size());
    };
    m_selPeriodo->setMinimumWidth(std::max(340, larguraDasOpcoes(m_selPeriodo)));
    m_selClassificacao->setMinimumWidth(std::max(140, larguraDasOpcoes(m_selClassificacao)));
    for (QWidget* w : std::initializer_list<QWidget*>{m_dtInicial, ate, m_dtFinal, m_selPeriodo, m_selClassificacao, atualizar})
        lf->addWidget(w);
    lf->addStretch(1);
    lf->addWidget(m_lbNota);
    direita->addWidget(filtro);
    m_pilha = new QStackedWidget(this);
    for (int p = 0; p < NumPaginasBI; ++p) {
        m_paginas[p] = new TPaginaTelaBI(U(Paginas[p].painel), U(Paginas[p].curto), CardsDasPaginas[p], m_pilha);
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

void TFBIV2::ligarPaginas() {
    auto& dm = m_dm;
    // PDV: the products grid
    {
        auto* g = m_paginas[pbPdv]->Grade;
        Coluna(g, "codproduto", tcTexto, 50, "Cód.");
        Coluna(g, "descricao", tcTexto, 180, "Produto", rsContagem)->SetRotuloResumo(U("produtos"));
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
        auto* g = m_paginas[pbGerencial]->Grade;
        Chips(Coluna(g, "classe", tcChip, 60, "Classe"), {{"A", "A", 4891414}, {"B", "B", 761589}, {"C", "C", 4474095}});
        Coluna(g, "descricao", tcTexto, 220, "Produto");
        Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
            ->SetCampoCorFundo(m_moldura.FPorSetor ? U("setor") : U("grupo"));
        Coluna(g, "valor", tcValor, 110, "Venda (R$)", rsNenhum, 2, true);
        Coluna(g, "lucro", tcValor, 110, "Lucro (R$)");
        Coluna(g, "margem", tcValor, 80, "Margem %");
        GradeDoPdv(g, 30);
        g->SetMostrarRodape(false);
        g->SetDataSource(&dm.Q(U("QPdvProdutos")));
    }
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
    for (int p : {int(pbPagar), int(pbReceber)}) {
        const bool rec = p == pbReceber;
        auto* g = m_paginas[p]->Grade;
        Coluna(g, "posicao", tcValor, 40, "#", rsNenhum, 0)->SetMilhar(false);
        // the partner's initials only: the name follows in its own column
        auto* avatar = Coluna(g, "nome", tcAvatar, 34, "");
        avatar->SetMostrarNome(false);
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
        if (p < 10) {
            m_paginas[p]->Grade->SetTextoVazio(U(vazios[p]));
            DefinirVazioDoGrafico(m_paginas[p]->Grafico, U(vazios[p]));
        }
        if (p < 10 && *titulos[p][0]) {
            m_paginas[p]->PainelGrafico->setTitulo(U(titulos[p][0]));
            m_paginas[p]->PainelGrade->setTitulo(U(titulos[p][1]));
        } else {
            // the remaining analyses come in a later version
            for (auto* c : m_paginas[p]->Cards)
                c->hide();
            m_paginas[p]->PainelGrafico->hide();
            m_paginas[p]->PainelGrade->hide();
        }
    }
    criarAbasPdv();
    for (auto* c : m_paginas[pbSugestoes]->Cards)
        c->show();
    m_sug = std::make_unique<TTelaSugestoesBI>(m_paginas[pbSugestoes], m_dm, Sugestoes, m_moldura);
    m_moldura.SetCarregador(pbSugestoes, [this](TMolduraBI& m) {
        Sugestoes.Carregar(m);
        m_sug->Mostrar();
    });
    m_paginas[pbGerencial]->Grafico->setTipo(gtBarras);
    m_paginas[pbPdv]->Grafico->setTipo(gtLinha);
    criarRankings();

    auto mostrar = [this](int p, std::initializer_list<const TCardBI*> cards) {
        int i = 0;
        for (const TCardBI* c : cards)
            m_paginas[p]->Cards[i++]->Mostrar(*c);
    };
    m_moldura.SetCarregador(pbPdv, [this, mostrar](TMolduraBI& m) {
        Pdv.Carregar(m);
        mostrar(pbPdv, {&Pdv.Venda, &Pdv.Cupons, &Pdv.Ticket, &Pdv.Lucro, &Pdv.Desconto});
        m_paginas[pbPdv]->MostrarPontos(Pdv.Horas);
        m_paginas[pbPdv]->PainelGrafico->setInfo(Pdv.InfoHorario);
        auto* pag = Ranking(U("lcPdvPagamentos"));
        MostrarFatiasBI(pag->Fatias, Pdv.Pagamentos);
        pag->Painel->setInfo(Pdv.InfoPagamentos);
        Ranking(U("lcPdvCaixas"))->Painel->setInfo(Pdv.InfoCaixas);
        m_paginas[pbPdv]->PainelGrade->setInfo(Pdv.GradeInfo);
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
        grupos->Painel->setTitulo(g.TituloGrupos);
        grupos->Painel->setInfo(g.InfoGrupos);
        MostrarFatiasBI(grupos->Fatias, g.Grupos);
        auto* ops = Ranking(U("lcGerOperadores"));
        ops->Painel->setInfo(g.InfoOperadores);
        ops->Rodape->SetTexto(g.RodapeOperadores);
        rankingsNoInicio(pbGerencial);
    });
    for (TPaginaMensalBI* pm : {&Faturamento, &Compras}) {
        const int p = pm->Compras ? pbCompras : pbFaturamento;
        m_moldura.SetCarregador(p, [this, mostrar, pm, p](TMolduraBI& m) {
            pm->Carregar(m);
            mostrar(p, {&pm->Total, &pm->Media, &pm->Melhor, &pm->PiorOuRelacao, &pm->Ultimo});
            m_paginas[p]->MostrarPontos(pm->Evolucao);
            m_paginas[p]->PainelGrafico->setInfo(pm->InfoEvolucao);
            m_paginas[p]->PainelGrade->setInfo(pm->InfoGrade);
            m_paginas[p]->MostrarFatias({});
            MostrarPontosBI(m_paginas[p]->Grafico2, pm->Variacao);
            m_paginas[p]->PainelGrafico2->setInfo(pm->InfoVariacao);
        });
    }
    m_moldura.SetCarregador(pbLucratividade, [this, mostrar](TMolduraBI& m) {
        auto& l = Lucratividade;
        l.Carregar(m);
        mostrar(pbLucratividade, {&l.Total, &l.Margem, &l.Melhor, &l.Pior, &l.Ultimo});
        m_paginas[pbLucratividade]->PainelGrafico->setTitulo(l.TituloEvolucao);
        m_paginas[pbLucratividade]->PainelGrafico->setInfo(l.InfoEvolucao);
        m_paginas[pbLucratividade]->PainelGrade->setTitulo(l.TituloGrade);
        TColunaGridCv2* periodo = m_paginas[pbLucratividade]->Grade->Coluna(0);
        periodo->SetTitulo(l.ColunaPeriodo);
        periodo->SetRotuloResumo(l.ContagemPeriodo);
        m_paginas[pbLucratividade]->PainelGrade->setInfo(U("custo = custo real do produto"));
        m_paginas[pbLucratividade]->MostrarPontos(l.Lucros);
        m_paginas[pbLucratividade]->MostrarFatias({});
        MostrarPontosBI(m_paginas[pbLucratividade]->Grafico2, l.Margens);
        m_paginas[pbLucratividade]->PainelGrafico2->setInfo(l.InfoMargem);
    });
    for (TPaginaContasBI* pc : {&Pagar, &Receber}) {
        const int p = pc->Receber ? pbReceber : pbPagar;
        m_moldura.SetCarregador(p, [this, mostrar, pc, p](TMolduraBI& m) {
            pc->Carregar(m);
            mostrar(p, {&pc->Quitado, &pc->Aberto, &pc->Vencido, &pc->Semana, &pc->Depois});
            m_paginas[p]->MostrarPontos(pc->Maiores);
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

void TFBIV2::rankingsNoInicio(int pagina) {
    for (const auto& r : m_paginas[pagina]->Rankings)
        r->Inicio();
}

void TFBIV2::criarRankings() {
    auto lig = [this](TPainelRankingBI* r, const char* titulo, const char* consulta) {
        r->Painel->setTitulo(U(titulo));
        r->Ligar(&m_dm.Q(U(consulta)));
    };
    auto* pdv = m_paginas[pbPdv];
    pdv->Fatias->hide();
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
        lig(m_paginas[p]->AcrescentarRanking(rec ? U("pnRecSituacao") : U("pnPagSituacao"), situacao, true, true,
                                             true, 2),
            "Situação do que está em aberto", rec ? "QReceberSituacao" : "QPagarSituacao");
        // the chart's long title and its info share the header
        m_paginas[p]->PesoNoMeio(m_paginas[p]->PainelGrafico, 3);
    }
    auto* cx = m_paginas[pbCaixa];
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
        const QString c = U(Paginas[p].curto);
        m_paginas[p]->CriarSegundoGrafico(U("pn%1Variacao").arg(c), U("gr%1Variacao").arg(c),
                                          U("Variação sobre o mês anterior (%)"));
        m_paginas[p]->Grafico2->setTipo(gtBarras);
    }
    m_paginas[pbLucratividade]->CriarSegundoGrafico(U("pnLucMargem"), U("grLucMargem"), U("Margem bruta (%)"));
    m_paginas[pbLucratividade]->Grafico2->setTipo(gtLinha);
    for (int p : {int(pbFaturamento), int(pbCompras), int(pbLucratividade)})
        DefinirVazioDoGrafico(m_paginas[p]->Grafico2, m_paginas[p]->Grade->TextoVazio());
    criarImpostos();
    criarPanorama();
    criarRestaurante();
    criarPedidos();
    criarPromocoes();
    criarMarketing();
}

void TFBIV2::criarPanorama() {
    auto* pg = m_paginas[pbPanorama];
    for (auto* c : pg->Cards)
        c->show();
    pg->PainelGrafico->hide();
    // the areas: icon, name, value, status badge, arrow to the area's page and the reason
    m_panAreas = new TPanelTituloC(pg);
    m_panAreas->setObjectName(U("pnPanAreas"));
    m_panAreas->setTitulo(U("Saúde por área"));
    auto* la = LayoutDoPainelBI(m_panAreas);
    m_lcPanAreas = new TListaCardsC(m_panAreas);
    m_lcPanAreas->setObjectName(U("lcPanAreas"));
    m_lcPanAreas->setLayout(lcLista);
    m_lcPanAreas->setAlturaCard(44);
    m_lcPanAreas->setEspacoVertical(2);
    m_lcPanAreas->setSelecao(msNenhuma);
    m_lcPanAreas->setMostrarMarcador(false);
    m_lcPanAreas->setTextoVazio(U("Sem dados no período"));
    m_lcPanAreas->setGeometry(0, 0, 420, 200);
    int W = m_lcPanAreas->RetanguloDe(0).width();
    if (W < 300)
        W = 400;
    QWidget* m = m_lcPanAreas->Modelo();
    m->resize(W, 44);
    auto* ic = new TIconeSoltoC(m);
    ic->setCampoIcone(U("icone"));
    ic->setCampoCorFundo(U("cor"));
    ic->setFundo(fiQuadrado);
    ic->setCor(TColor(0xFFFFFF));
    ic->setRaioCanto(5);
    ic->setGeometry(4, 8, 28, 28);
    DefinirAncoras(ic, akLeft | akTop);
    auto rot = [m](const char* nome, const char* campo, const QRect& r, int ancoras) {
        auto* l = new TRotuloC(m);
        l->setObjectName(U(nome));
        l->setCampoTexto(U(campo));
        l->setGeometry(r);
        DefinirAncoras(l, ancoras);
        return l;
    };
    rot("lbPanArea", "area", QRect(40, 3, W - 250, 18), akLeft | akTop | akRight);
    rot("lbPanMotivo", "motivo", QRect(40, 22, W - 70, 18), akLeft | akTop | akRight)->SetVariante(trSubtexto);
    auto* valor = rot("lbPanValor", "valor", QRect(W - 206, 3, 100, 18), akTop | akRight);
    valor->SetAlinhamento(Qt::AlignRight);
    auto* st = new TBadgeC(m);
    st->setObjectName(U("bdPanStatus"));
    st->setCampoTexto(U("status"));
    st->setCampoCor(U("cor_status"));
    st->setGeometry(W - 100, 3, 70, 18);
    DefinirAncoras(st, akTop | akRight);
    auto* seta = new TIconeSoltoC(m);
    seta->setCampoIcone(U("seta"));
    seta->setCor(TColor(7365724));
    seta->setGeometry(W - 26, 12, 20, 20);
    DefinirAncoras(seta, akTop | akRight);
    for (QObject* o : m->children())
        if (auto* c = qobject_cast<TControleDeCardDBC*>(o))
            c->setDataSource(&Panorama.Areas);
    st->setDataSource(&Panorama.Areas);
    static_cast<TPainelCardC*>(m)->FixarDesenho();
    m_lcPanAreas->setDataSource(&Panorama.Areas);
    m_lcPanAreas->OnCardClick = [this](TListaCardsC*, int i) {
        const int pagina = Panorama.PaginaDaArea(i);
        if (pagina >= 0)
            m_menu->Selecionar(pagina);
    };
    la->addWidget(m_lcPanAreas, 1);
    pg->InserirNoMeio(m_panAreas, 3);
    auto* cx = pg->AcrescentarRanking(U("pnPanCaixa"),
                                      Def("lcPanCaixa", "pbPanCxBarra", "plano", "detalhe", false, 28,
                                          "Sem lançamentos avulsos no período"),
                                      false, false, false, 2);
    cx->Painel->setTitulo(U("Livro caixa avulso"));
    cx->Ligar(&m_dm.Q(U("QPanCaixa")));
    pg->PainelGrade->show();
    pg->PainelGrade->setTitulo(U("Compras acima da necessidade"));
    auto* g = pg->Grade;
    g->setObjectName(U("grPanEstoque"));
    g->SetTextoVazio(U("Nenhuma compra acima da necessidade"));
    auto* d = Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem);
    d->SetRotuloResumo(U("produtos"));
    d->SetCampoSubtexto(U("detalhe"));
    Coluna(g, "ultima", tcData, 90, "Últ. compra");
    Coluna(g, "qtd_ultima", tcValor, 90, "Qtd comprada", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "necessidade", tcValor, 100, "Vende no intervalo", rsNenhum, 1)->SetApararZeros(true);
    Coluna(g, "dura", tcChip, 100, "Dura")->SetCampoCorFundo(U("cor_dura"));
    Coluna(g, "estoque", tcValor, 80, "Estoque", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "sobra", tcValor, 80, "Sobra", rsNenhum, 1)->SetApararZeros(true);
    Coluna(g, "custo", tcValor, 80, "Custo (R$)");
    Coluna(g, "parado", tcValor, 100, "Parado (R$)", rsSoma, 2, true);
    GradeCompacta(g);
    g->SetSelecao(seNenhuma);
    g->SetDataSource(&m_dm.Q(U("QPanEstoque")));
    m_moldura.SetCarregador(pbPanorama, [this, pg, cx](TMolduraBI& mo) {
        Panorama.Carregar(mo);
        const TCardBI* cards[5] = {&Panorama.Saude, &Panorama.Vendas, &Panorama.Compras, &Panorama.Receber,
                                   &Panorama.Pagar};
        for (int i = 0; i < 5; ++i)
            pg->Cards[i]->Mostrar(*cards[i]);
        m_panAreas->setInfo(Panorama.InfoAreas);
        cx->Painel->setInfo(Panorama.InfoCaixa);
        pg->PainelGrade->setInfo(Panorama.InfoEstoque);
        m_lcPanAreas->Recarregar();
        if (m_lcPanAreas->Quantidade() > 0)
            m_lcPanAreas->GarantirVisivel(0);
        rankingsNoInicio(pbPanorama);
    });
}

void TFBIV2::criarImpostos() {
    auto* pg = m_paginas[pbImpostos];
    for (auto* c : pg->Cards)
        c->show();
    pg->PainelGrafico->hide();
    auto lig = [this](TPainelRankingBI* r, const char* titulo, const char* consulta) {
        r->Painel->setTitulo(U(titulo));
        r->Ligar(&m_dm.Q(U(consulta)));
    };
    lig(pg->AcrescentarRanking(U("pnImpIcms"),
                               Def("lcImpIcms", "pbImpIcmsBarra", "nome", "detalhe", false, 42, "Sem vendas no período"),
                               true, false, false),
        "ICMS por situação", "QImpIcms");
    lig(pg->AcrescentarRanking(U("pnImpPisSituacao"),
                               Def("lcImpPis", "pbImpPisBarra", "nome", "detalhe", false, 42, "Sem vendas no período"),
                               true, false, false),
        "PIS/COFINS por situação", "QImpPis");
    pg->PainelGrade->show();
    pg->PainelGrade->setTitulo(U("Produtos vendidos por situação"));
    auto* g = pg->Grade;
    g->setObjectName(U("grImpProdutos"));
    g->SetTextoVazio(U("Sem vendas no período"));
    auto* d = Coluna(g, "descricao", tcTexto, 200, "Produto", rsContagem);
    d->SetRotuloResumo(U("produtos"));
    d->SetCampoSubtexto(U("detalhe"));
    Chips(Coluna(g, "icms", tcChip, 90, "ICMS"), {{"Tributado", "Tributado", 12416770},
                                                  {"ST", "ST", 23480},
                                                  {"Isento", "Isento", 8096000},
                                                  {"Outros", "Outros", 8285533}});
    Coluna(g, "cst_icms", tcTexto, 50, "CST");
    Coluna(g, "aliquota_icms", tcValor, 60, "Alíq. %")->SetApararZeros(true);
    Chips(Coluna(g, "pis_cofins", tcChip, 100, "PIS/COFINS"), {{"Tributado", "Tributado", 12416770},
                                                              {"Monofásico", "Monofásico", 10439789},
                                                              {"Alíq. zero", "Alíq. zero", 8096000},
                                                              {"Isento", "Isento", 5209390},
                                                              {"Outros", "Outros", 8285533}});
    Coluna(g, "cst_pis", tcTexto, 50, "CST");
    Coluna(g, "quantidade", tcValor, 70, "Qtd", rsNenhum, 3)->SetApararZeros(true);
    Coluna(g, "valor", tcValor, 100, "Vendido (R$)", rsSoma, 2, true);
    Coluna(g, "valor_icms", tcValor, 90, "ICMS (R$)", rsSoma);
    Coluna(g, "valor_pis", tcValor, 80, "PIS (R$)", rsSoma);
    Coluna(g, "valor_cofins", tcValor, 90, "COFINS (R$)", rsSoma);
    GradeCompacta(g);
    g->SetSelecao(seNenhuma);
    g->SetDataSource(&m_dm.Q(U("QImpProdutos")));
    auto* l = static_cast<QVBoxLayout*>(pg->PainelGrade->layout());
    m_abasImp = new TAbasC(pg->PainelGrade);
    m_abasImp->setObjectName(U("abImpFiltro"));
    m_abasImp->setFixedHeight(34);
    const char* abas[6] = {"Todos", "Com ICMS", "S.T.", "Isentos", "Com PIS/COFINS", "Sem PIS/COFINS"};
    for (int i = 0; i < 6; ++i)
        m_abaImp[i] = m_abasImp->Abas().Acrescentar(U(abas[i]), nullptr);
    l->insertWidget(0, m_abasImp);
    m_abasImp->OnMudou = [this](TAbasC* a) {
        carregarComAviso([this, a] { Impostos.FiltrarProdutos(m_moldura, a->IndiceAtivo()); });
    };
    m_moldura.SetCarregador(pbImpostos, [this, pg](TMolduraBI& m) {
        Impostos.Carregar(m);
        const TCardBI* cards[5] = {&Impostos.Icms, &Impostos.St, &Impostos.Isento, &Impostos.Pis, &Impostos.SemPis};
        for (int i = 0; i < 5; ++i)
            pg->Cards[i]->Mostrar(*cards[i]);
        auto* icms = Ranking(U("lcImpIcms"));
        MostrarFatiasBI(icms->Fatias, Impostos.FatiasIcms);
        icms->Painel->setInfo(Impostos.InfoIcms);
        auto* pis = Ranking(U("lcImpPis"));
        MostrarFatiasBI(pis->Fatias, Impostos.FatiasPis);
        pis->Painel->setInfo(Impostos.InfoPis);
        pg->PainelGrade->setInfo(Impostos.GradeInfo);
        for (int i = 0; i < 6; ++i)
            m_abaImp[i]->setBadge(Impostos.BadgesAbas.value(i));
        if (m_abasImp->IndiceAtivo() != Impostos.Aba)
            m_abasImp->setIndiceAtivo(Impostos.Aba);
        rankingsNoInicio(pbImpostos);
    });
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

void TFBIV2::criarAbasPdv() {
    TPanelTituloC* painel = m_paginas[pbPdv]->PainelGrade;
    auto* l = static_cast<QVBoxLayout*>(painel->layout());
    m_abasPdv = new TAbasC(painel);
    m_abasPdv->setObjectName(QStringLiteral("abPdv"));
    m_abasPdv->setFixedHeight(34);
    m_pilhaPdv = new QStackedWidget(painel);
    l->removeWidget(m_paginas[pbPdv]->Grade);
    m_gradesPdv[0] = m_paginas[pbPdv]->Grade;
    m_gradesPdv[0]->setParent(m_pilhaPdv);
    m_pilhaPdv->addWidget(m_gradesPdv[0]);
    const char* nomes[6] = {"Produtos", "Caixas", "Formas de pagamento", "Alíquotas", "Horários", "Documentos"};
    const TIconeC icones[6] = {icCubo, icImpressora, icCartao, icRecibo, icRelogio, icConferir};
    const char* consultas[6] = {"QPdvProdutos", "QPdvCaixas", "QPdvPagamentos", "QPdvAliquotas", "QPdvHorario",
                                "QPdvDocumentos"};
    for (int i = 1; i < 6; ++i) {
        auto* g = new TDBGridCv2(m_pilhaPdv);
        g->SetTextoVazio(i == 2 ? U("Sem pagamentos no período") : U("Sem vendas no período"));
        m_gradesPdv[i] = g;
        m_pilhaPdv->addWidget(g);
    }
    for (TDBGridCv2* g : m_gradesPdv)
        GradeDoPdv(g, 30);
    const char* objetos[6] = {"grPdvProdutos", "grPdvCaixas", "grPdvPagamentos", "grPdvAliquotas", "grPdvHorarios",
                              "grPdvDocumentos"};
    for (int i = 0; i < 6; ++i) {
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
    for (int i = 1; i < 6; ++i)
        m_gradesPdv[i]->SetDataSource(&m_dm.Q(U(consultas[i])));
    l->addWidget(m_abasPdv);
    l->addWidget(m_pilhaPdv, 1);
    m_abasPdv->OnMudou = [this](TAbasC* a) { SelecionarAbaPdv(a->IndiceAtivo()); };
}

void TFBIV2::SelecionarAbaPdv(int i) {
    if (i < 0 || i >= 6)
        return;
    if (m_abasPdv->IndiceAtivo() != i)
        m_abasPdv->setIndiceAtivo(i);
    m_pilhaPdv->setCurrentIndex(i);
    carregarComAviso([this, i] { Pdv.AbaMudou(m_moldura, i); });
    mostrarAbasPdv();
}

void TFBIV2::mostrarAbasPdv() {
    for (int i = 0; i < 6; ++i)
        m_abaPdv[i]->setBadge(Pdv.BadgesAbas.value(i));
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
        m_erro = QString::fromUtf8(e.what());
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

double TFBIV2::fatorDoTamanho(const QSize& s) const {
    // the design is 1280 x 720; never below 60 %
    return std::max(0.6, double(s.height()) / 720.0);
}

void TFBIV2::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (m_moldura.FAberta && !m_esperaDaEscala && !m_moldura.EsperaDePe() && !isMinimized() &&
        std::fabs(fatorDoTamanho(size()) - m_fatorArrumado) >= 0.02) {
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
    const double f = fatorDoTamanho(size());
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
    mesa_telas::TFAguardeV2::Esconder();
}

// ---------------------------------------------------------------- module entry

void AbrirBIV2(bd::Conexao& conexao, QWidget* telaAcima, int pagina, const QString& rotina) {
    std::unique_ptr<TDMBIV2> dm;
    try {
        dm = std::make_unique<TDMBIV2>(conexao);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("BIV2"), QStringLiteral("venda"), QStringLiteral("CriarDM"),
                             QString::fromUtf8(e.what()), 1, false);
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
        shell::GravarLogErro(QStringLiteral("BIV2"), QStringLiteral("venda"), rotina, QString::fromUtf8(e.what()), 1,
                             false);
    }
}

void ChamaListaRestaurante(bd::Conexao& conexao) {
    AbrirBIV2(conexao, nullptr, pbRestaurante, QStringLiteral("ChamaListaRestaurante"));
}

} // namespace mesalto::bi

namespace mesalto::bi {

namespace {
// "Participação" coloured by a name; shares are not filtered.
void BarraPorNome(TDBGridCv2* g, const char* nome) { Participacao(g, nome)->SetFiltravel(false); }
void Parte(TDBGridCv2* g) { Coluna(g, "participacao", tcValor, 60, "Part. %")->SetFiltravel(false); }
TColunaGridCv2* Contada(TColunaGridCv2* c, const char* rotulo) {
    c->SetRotuloResumo(U(rotulo));
    return c;
}
// Cancellations in red, grey when the waiter has none.
void Vermelha(TColunaGridCv2* c) { VermelhaOuCinza(c, "cancelados"); }
// Filters a grid's column by the clicked value, as a user's column filter.
class TCliqueBI : public QObject {
public:
    TCliqueBI(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, m_f);
        return false;
    }

private:
    std::function<void()> m_f;
};
} // namespace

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
    auto* l = static_cast<QVBoxLayout*>(painel->layout());
    l->removeWidget(pg->Grade);
    pg->Grade->hide();
    m_abasRest = new TAbasC(painel);
    m_abasRest->setObjectName(U("abRest"));
    m_abasRest->setFixedHeight(34);
    m_pilhaRest = new QStackedWidget(painel);
    auto nova = [this](const char* nome, const char* vazio, bool filtros) {
        auto* g = new TDBGridCv2(m_pilhaRest);
        g->setObjectName(U(nome));
        GradeCompacta(g);
        g->SetTextoVazio(U(vazio));
        g->SetFiltroPorColuna(filtros);
        return g;
    };
    auto* resumo = new QWidget(m_pilhaRest);
    auto* lr = new QHBoxLayout(resumo);
    lr->setContentsMargins(0, 0, 0, 0);
    TDBGridCv2** gr = m_gradesRest;
    gr[0] = nova("grRestResumo", "Sem movimento no período", false);
    gr[1] = nova("grRestGrupos", "Sem itens vendidos no período", true);
    gr[0]->setParent(resumo);
    gr[1]->setParent(resumo);
    lr->addWidget(gr[0], 3);
    lr->addWidget(gr[1], 2);
    m_pilhaRest->addWidget(resumo);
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
    g = gr[1];
    // beside the channels the longest chips lose their last letters
    Contada(Coluna(g, "grupo_chip", tcChip, 170, "Grupo", rsContagem), "grupos")->SetCampoCorFundo(U("grupo"));
    Coluna(g, "lancamentos", tcValor, 70, "Lançam.", rsSoma, 0);
    Coluna(g, "valor", tcValor, 90, "Valor (R$)", rsSoma, 2, true);
    auto* parte = Participacao(g, "grupo", "Part.");
    parte->SetWidth(46);
    parte->SetFiltravel(false);
    // the summary's two grids share the tab by what their columns need
    for (int i = 0; i < 2; ++i) {
        int precisa = 0;
        for (int c = 0; c < gr[i]->ColumnCount(); ++c)
            precisa += std::max(gr[i]->Coluna(c)->Width(), gr[i]->LarguraDoCabecalho(gr[i]->Coluna(c)));
        lr->setStretch(i, precisa);
    }
    g = gr[2];
    Coluna(g, "codproduto", tcValor, 60, "Cód.", rsNenhum, 0);
    Contada(Coluna(g, "descricao", tcTexto, 160, "Produto", rsContagem), "produtos");
    Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
        ->SetCampoCorFundo(U("grupo"));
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
    m_abasRest->OnMudou = [this, painel](TAbasC* a) {
        m_pilhaRest->setCurrentIndex(std::clamp(a->IndiceAtivo(), 0, 5));
        Restaurante.AbaMudou(a->IndiceAtivo());
        painel->setInfo(Restaurante.GradeInfo);
    };
    for (int i = 1; i < 7; ++i)
        gr[i]->OnFiltrar = [this](TDBGridCv2*) { abasDoRestaurante(); };
    new TCliqueBI(gr[1], [this] { GruposDoRestauranteClicados(); });

    m_moldura.SetCarregador(pbRestaurante, [this, pg, canais, garcons](TMolduraBI& m) {
        Restaurante.Carregar(m);
        const TCardBI* cards[5] = {&Restaurante.Total, &Restaurante.Mesas, &Restaurante.Entregas,
                                   &Restaurante.Balcao, &Restaurante.Ticket};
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

void TFBIV2::abasDoRestaurante() {
    TDBGridCv2* itens = m_gradesRest[2];
    Restaurante.AtualizarAbas(m_moldura, itens->TemFiltrosDeColuna(),
                              itens->TemFiltrosDeColuna() ? itens->DescricaoDosFiltros() : QString());
    for (int i = 0; i < 6; ++i)
        m_abaRest[i]->setBadge(Restaurante.BadgesAbas.value(i));
    Restaurante.AbaMudou(m_abasRest->IndiceAtivo());
    m_paginas[pbRestaurante]->PainelGrade->setInfo(Restaurante.GradeInfo);
}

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
    TFiltroColunaC filtro(tfTexto, 0);
    filtro.FiltrarPorValores({chip}, true);
    itens->FiltrarColuna(coluna, &filtro);
    m_abasRest->setIndiceAtivo(1);
    m_pilhaRest->setCurrentIndex(1);
    abasDoRestaurante();
}

} // namespace mesalto::bi

namespace mesalto::bi {

void TFBIV2::criarPedidos() {
    auto* pg = m_paginas[pbPedidos];
    pg->Fatias->hide();
    for (auto* c : pg->Cards)
        c->show();
    auto* situacao = pg->AcrescentarRanking(U("pnPedSituacao"),
                                            Def("lcPedSituacao", "pbPedSitBarra", "rotulo", "", false, 25,
                                                "Sem pedidos no período"),
                                            true, true, true, 1);
    situacao->Painel->setTitulo(U("Situação dos pedidos do período"));
    situacao->Ligar(&m_dm.Q(U("QPedSituacao")));
    situacao->Rodape->setObjectName(U("lbPedRodape"));
    pg->PainelGrafico->show();
    pg->PainelGrafico->setObjectName(U("pnPedDias"));
    pg->PainelGrafico->setTitulo(U("Pedidos fechados por dia (R$ mil)"));
    pg->Grafico->setObjectName(U("grPedDias"));
    pg->Grafico->setTipo(gtBarras);
    pg->Grafico->setMostrarValores(true);
    DefinirVazioDoGrafico(pg->Grafico, U("Sem pedidos fechados no período"));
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
    auto* l = static_cast<QVBoxLayout*>(painel->layout());
    l->removeWidget(pg->Grade);
    pg->Grade->hide();
    m_abasPed = new TAbasC(painel);
    m_abasPed->setObjectName(U("abPed"));
    m_abasPed->setFixedHeight(34);
    m_pilhaPed = new QStackedWidget(painel);
    const char* objetos[4] = {"grPedProdutos", "grPedClientes", "grPedVendedores", "grPedPagamentos"};
    const char* vazios[4] = {"Sem pedidos fechados no período", "Sem pedidos no período", "Sem pedidos no período",
                             "Sem pagamentos no período"};
    for (int i = 0; i < 4; ++i) {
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
    Coluna(g, m_moldura.FPorSetor ? "setor_chip" : "grupo_chip", tcChip, LarguraDoChip, m_moldura.FPorSetor ? "Setor" : "Grupo")
        ->SetCampoCorFundo(U("grupo"));
    Coluna(g, "quantidade", tcValor, 90, "Quantidade", rsSoma, 3);
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsNenhum, 0);
    Coluna(g, "preco_medio", tcValor, 110, "Preço médio (R$)");
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "participacao", tcValor, 60, "Part. %");
    Participacao(g, "grupo");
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
    ComIcone(Coluna(g, "forma", tcTexto, 200, "Forma de pagamento", rsContagem), true)->SetRotuloResumo(U("formas"));
    Coluna(g, "pedidos", tcValor, 70, "Pedidos", rsNenhum, 0);
    Coluna(g, "valor", tcValor, 100, "Valor (R$)", rsSoma, 2, true);
    Coluna(g, "participacao", tcValor, 60, "Part. %");
    BarraNaCor(g, "Participação");
    const char* consultas[4] = {"QPedProdutos", "QPedClientes", "QPedVendedores", "QPedPagamentos"};
    const char* abas[4] = {"Produtos", "Clientes", "Vendedores", "Formas de pagamento"};
    const TIconeC icones[4] = {icCubo, icCliente, icPessoa, icCartao};
    for (int i = 0; i < 4; ++i) {
        m_gradesPed[i]->SetDataSource(&m_dm.Q(U(consultas[i])));
        m_abaPed[i] = m_abasPed->Abas().Acrescentar(U(abas[i]), nullptr);
        m_abaPed[i]->setIcone(icones[i]);
    }
    l->addWidget(m_abasPed);
    l->addWidget(m_pilhaPed, 1);
    m_abasPed->OnMudou = [this, painel](TAbasC* a) {
        m_pilhaPed->setCurrentIndex(std::clamp(a->IndiceAtivo(), 0, 3));
        Pedidos.AbaMudou(a->IndiceAtivo());
        painel->setInfo(Pedidos.GradeInfo);
    };
    m_moldura.SetCarregador(pbPedidos, [this, pg, situacao, vendedores, painel](TMolduraBI& m) {
        Pedidos.Carregar(m);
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
        for (int i = 0; i < 4; ++i)
            m_abaPed[i]->setBadge(Pedidos.BadgesAbas.value(i));
        painel->setInfo(Pedidos.GradeInfo);
        rankingsNoInicio(pbPedidos);
    });
}

} // namespace mesalto::bi
