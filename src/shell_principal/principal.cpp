/*
 * Builds and runs the classic main window: a board of tables on the left and the items of the
 * current table's order on the right. Two datasets feed it, m_mesas and m_itens; when the current
 * table changes, mesaMudou binds its order to the item query, reopens it and refills the labels
 * and totals. The board is reread on request by SelecionaMesa, or by a timer through a background
 * reader whose rows aplicarQuadroLido adopts. Buttons, keys and menus hand their work to m_cmd,
 * and the services installed in m_s help decide which of them are visible. Preparar must run
 * before the window is usable, which the first showEvent sees to; RegistrarTelaPrincipalClassica
 * at the end offers the window to the rest of the program.
 */
#include "shell_principal/principal.h"

#include "plataforma/bd/nome_servidor.h"

#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/administrador.h"
#include "shell/aplicacao.h"
#include "shell/dm1.h"
#include "shell/leitor_segundo_plano.h"
#include "shell_principal/configuracao_form.h"
#include "shell/login/login.h"
#include "shell/monitor_conexao.h"
#include "shell/portao_encerramento.h"
#include "shell/principal_listas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace mesalto::shell {

namespace {
// Window background, and also the second argument to CorDoNome when ConfiguraTela picks the board
// colour.
const QColor kFundo(102, 151, 216);

// Item rows: red when cancelled, pink when held from production.
class TDelegadoItens : public QStyledItemDelegate {
public:
    // The model is borrowed, not owned: montar parents the model to the window and this delegate
    // to the grid.
    TDelegadoItens(dados::ModeloConjunto* m, QObject* pai) : QStyledItemDelegate(pai), m_modelo(m) {}
    // The base call has to come first, because it fills backgroundBrush from the model and would
    // overwrite a row colour set before it.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(opcao, i);
        if (const auto cor = corDaLinha(i.row()))
            opcao->backgroundBrush = *cor;
    }
    // Fields are looked up by name, so the colour does not depend on column order and still works
    // for columns hidden in the view. An absent field gives an invalid QVariant, which reads as an
    // empty string or 0. The result depends on the row alone, so the cells of one row share a
    // colour.
    std::optional<QColor> corDaLinha(int linha) const {
        auto valor = [&](const char* campo) {
            const int c = m_modelo->colunaDoCampo(QLatin1String(campo));
            return c < 0 ? QVariant() : m_modelo->index(linha, c).data(Qt::EditRole);
        };
        return CorFundoItem(valor("situacao").toString(), valor("codprodutopedido").toInt(),
                            valor("impressao").toString());
    }

private:
    dados::ModeloConjunto* m_modelo;
};

// Object name and default caption of the eight command buttons. The position is a key: the cmds
// arrays in montar and ConfiguraTela and the indice table follow the same order, so moving a row
// here means moving it there too. Position 4, for example, is btnTransferirProduto, paired with
// C::TransferirProduto and with -1 in indice.
const char* const kBotoes[][2] = {
    {"btnAbrir", "F2 - Abrir"},          {"btnSelecionar", "F3 - Selec."},   {"btnTransferirGeral", "F4 - T. Geral"},
    {"btnJuntar", "F5 - Juntar"},        {"btnTransferirProduto", "F6 - T. Prod."}, {"btnConta", "F8 - Conta"},
    {"btnAtendimento", "F10 - Atend."},  {"btnCancelar", "F11 - C. Item"},
};
} // namespace

// The datasets are prepared before montar, which wraps m_itens in the grid's model. Building the
// window does not load the lists: the first Open calls come with Preparar.
TFPrincipal::TFPrincipal(bd::Conexao& c, TServicosPrincipal& servicos, QWidget* parent)
    : QWidget(parent), m_c(c), m_s(servicos), m_cmd(*this, servicos), m_mesas(c), m_itens(c) {
    setWindowTitle(QStringLiteral("Vianor Comanda"));
    setWindowFlag(Qt::Tool, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFundo);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(989, 583);
    PrepararListaMesa(m_mesas);
    PrepararListaItemPedido(m_itens);
    // Lets m_cmd read the settings again through this window's connection without holding the
    // connection itself.
    m_cmd.LerConfig = [this] { return LerConfigPrincipal(m_c); };

    // Default source of the cash desk part of the title; it sits in a member, so another function
    // can take its place. Without a TDM1 the legend keeps its default values, and the opener's
    // name is looked up only when OperadorAberto is set.
    LerCaixa = [] {
        TCaixaLegenda r;
        if (TDM1* dm = DM1()) {
            const TDM1::TLinhaCaixa l = dm->LinhaCaixa();
            r.Aberto = l.Aberto;
            r.Numero = l.Numero;
            r.OperadorAberto = l.OperadorAberto;
            if (l.OperadorAberto)
                r.Abridor = dm->NomeAbriuCaixa();
        }
        return r;
    };
    // Asked by closeEvent before the window closes: false abandons the close, and an empty
    // function lets it through.
    PortaoFechamento = [] { return EncerrarProgramasAuxiliares(); };

    // The order matters: montarMenus attaches the menu bar to the layout that montar creates. The
    // lambdas in montar that open the popup menus run on user events, by which time the menus
    // exist.
    montar();
    montarMenus();

    m_timerLista = new QTimer(this);
    // One minute as a starting value; the timer is not started here. Preparar sets the configured
    // interval and starts it once the lists are loaded.
    m_timerLista->setInterval(60000);
    connect(m_timerLista, &QTimer::timeout, this,
            [this] { Protegido("TFPrincipal.tmAtualizaListaMesa", [this] { tmAtualizaListaMesaTimer(); }, false); });
    // The watchdog ticks whether or not the window is shown.
    // TTimerReabrirImpressoes: every 5 s the companion programs are started again.
    m_timerReabrir = new QTimer(this);
    m_timerReabrir->setInterval(5000);
    connect(m_timerReabrir, &QTimer::timeout, this, [] { ReabrirProgramasAuxiliares(); });
    m_timerReabrir->start();
}

// Clears the global window pointer only if it still points here, so destroying an old window does
// not unregister one that replaced it.
TFPrincipal::~TFPrincipal() {
    if (JanelaPrincipal() == this)
        DefinirJanelaPrincipal(nullptr);
}

// Creates the button without a parent, since the layout it is added to adopts it, and files it in
// m_botoes under its object name for Botao. With Nenhum no click is connected and the caller has
// to do it. NoFocus keeps the keyboard focus where it was when the button is clicked, so the
// search box or the grid does not lose it.
QPushButton* TFPrincipal::botao(const QString& nome, const QString& legenda, TComandoPrincipal cmd) {
    auto* b = new QPushButton(legenda);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    m_botoes[nome] = b;
    if (cmd != TComandoPrincipal::Nenhum)
        connect(b, &QPushButton::clicked, this, [this, cmd] { Protegido("TFPrincipal", [&] { m_cmd.Executar(cmd); }); });
    return b;
}

void TFPrincipal::montar() {
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    auto* raiz = new QHBoxLayout;
    raiz->setContentsMargins(6, 6, 6, 6);
    janela->addLayout(raiz, 1);
    // The status line: shown only while the database is out of reach.
    m_barraStatus = new QLabel;
    m_barraStatus->setObjectName(QStringLiteral("lbSemConexao"));
    m_barraStatus->setStyleSheet(QStringLiteral("QLabel { background: #A32D2D; color: white; padding: 4px 8px; "
                                                "font-weight: bold; }"));
    m_barraStatus->setVisible(false);
    janela->addWidget(m_barraStatus);
    // The label starts hidden and changes only when the monitor reports a change. The text is set
    // before the label is shown, so it never appears empty. Having the window as context ends the
    // connection with the window.
    connect(&TMonitorConexao::Instancia(), &TMonitorConexao::estadoMudou, this, [this](bool semConexao) {
        m_barraStatus->setText(semConexao ? TextoSemConexao() : QString());
        m_barraStatus->setVisible(semConexao);
    });

    // Left: the board.
    m_gbMesas = new QGroupBox(QStringLiteral(" Mesas "));
    auto* esquerda = new QVBoxLayout(m_gbMesas);
    auto* ferramentas = new QHBoxLayout;
    // Object name and tooltip of the tools. kRotulos below holds the captions in the same order,
    // so the two arrays must stay the same length: position 8 is btnPesquisaPreco here and "F1
    // Preço" there. The names are the keys used by liga and Ferramenta.
    const char* const kFerramentas[][2] = {
        {"btnAtualizar", "Atualiza a lista das mesas"}, {"btnBloqueio", "Bloqueio de tela"},
        {"btnRelatorios", "Relatórios"},                 {"btnReabrirMesa", "Reabertura de Mesas"},
        {"btnMenuGeral", "Menu alternativo"},            {"btnGaveta", "Abrir gaveta de dinheiro"},
        {"btnAlertaMesaAberta", "Abrir gaveta de dinheiro"}, {"btnIfood", "Integração"},
        {"btnPesquisaPreco", "F1 - Tela de consulta de produtos"}, {"btnConfiguracao", "Configurações do sistema"},
        {"btnAnotaAI", "Integração"},
    };
    const char* const kRotulos[] = {"Atualizar", "Bloquear", "Relatórios", "Reabrir", "Menu",
                                    "Gaveta", "Alerta", "iFood", "F1 Preço", "Config.", "AnotaAI"};
    // On a screen narrower than 1280 px the tools take two rows: in one they
    // alone would make the window wider than a 1024 px terminal.
    const QScreen* tela = QGuiApplication::primaryScreen();
    // Measured once, while the window is built: 1279 px of available width gives two rows and 1280
    // px gives one. With no screen reported the narrower arrangement is used.
    const bool duasLinhas = !tela || tela->availableGeometry().width() < 1280;
    auto* segunda = new QHBoxLayout;
    int n = 0;
    for (const auto& f : kFerramentas) {
        auto* t = new QToolButton;
        t->setObjectName(QLatin1String(f[0]));
        t->setToolTip(QString::fromUtf8(f[1]));
        // The index moves on here, so the row test below sees the count of tools placed so far.
        // With two rows, the tools counted 1 to 6 stay above and the seventh, btnAlertaMesaAberta,
        // opens the second row.
        t->setText(QString::fromUtf8(kRotulos[n++]));
        t->setFocusPolicy(Qt::NoFocus);
        m_ferramentas[t->objectName()] = t;
        (duasLinhas && n > 6 ? segunda : ferramentas)->addWidget(t);
    }
    ferramentas->addStretch();
    segunda->addStretch();
    esquerda->addLayout(ferramentas);
    esquerda->addLayout(segunda);

    auto* topo = new QHBoxLayout;
    m_lbGarcom = new QLabel(QStringLiteral("Garçom :"));
    m_garcom = new QLabel;
    m_garcom->setMinimumWidth(120);
    // Takes the place of the waiter's name when OcultarNomeGarcomTopo is set; ConfiguraTela
    // switches between the two. Typing in it searches the board through localizarPorNome.
    m_nomeMesa = new QLineEdit;
    m_nomeMesa->setPlaceholderText(QStringLiteral("Nome do cliente"));
    m_nomeMesa->setVisible(false);
    m_lbNumero = new QLabel(QStringLiteral("Nº. Mesa:"));
    m_numero = new QLabel;
    m_painelPessoas = new QWidget;
    auto* pessoas = new QHBoxLayout(m_painelPessoas);
    pessoas->setContentsMargins(0, 0, 0, 0);
    pessoas->addWidget(new QLabel(QStringLiteral("Pessoas:")));
    m_pessoas = new QLabel;
    pessoas->addWidget(m_pessoas);
    for (QWidget* w : {static_cast<QWidget*>(m_lbGarcom), static_cast<QWidget*>(m_garcom),
                       static_cast<QWidget*>(m_nomeMesa), static_cast<QWidget*>(m_lbNumero),
                       static_cast<QWidget*>(m_numero), m_painelPessoas})
        topo->addWidget(w);
    topo->addStretch();
    esquerda->addLayout(topo);

    m_quadro = new TQuadroMesas;
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(m_quadro);
    // Lets the board grow with the viewport; scroll bars appear once its minimum size no longer
    // fits.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    esquerda->addWidget(rolagem, 1);
    // The stretch factors 11 here and 9 for the consumption box share the width 55 to 45 per cent,
    // as far as the minimum widths allow.
    raiz->addWidget(m_gbMesas, 11);

    // Right: the consumption.
    auto* gbItens = new QGroupBox(QStringLiteral("Consumo "));
    auto* direita = new QVBoxLayout(gbItens);
    direita->addWidget(new QLabel(QStringLiteral("Código / Descrição - F9 - Lancar Produto")));
    m_busca = new QLineEdit;
    m_busca->setObjectName(QStringLiteral("edtLocalizaProduto"));
    direita->addWidget(m_busca);
    m_lista = new QListWidget;
    m_lista->setObjectName(QStringLiteral("dblLocalizaProduto"));
    m_lista->setFixedHeight(115);
    // Hidden until MostrarListaProdutos or FocarListaProdutos shows it; focus entering the grid
    // hides it again through eventFilter.
    m_lista->setVisible(false);
    direita->addWidget(m_lista);
    m_grade = new QTableView;
    m_grade->setObjectName(QStringLiteral("dgItensMesa"));
    m_modeloItens = new dados::ModeloConjunto(&m_itens, this);
    m_grade->setModel(m_modeloItens);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->setWordWrap(false);
    m_grade->setItemDelegate(new TDelegadoItens(m_modeloItens, m_grade));
    direita->addWidget(m_grade, 1);
    auto* totais = new QHBoxLayout;
    // The order must match the totais array in aposAbrirItens, which fills the boxes by position:
    // 0 valortotalproduto, 1 valortotalcomissao, 2 valortotalnf.
    const char* const kTotais[] = {"R$ Total de Itens", "R$ Total de Comissão", "R$ Valor Total"};
    for (int i = 0; i < 3; ++i) {
        auto* caixa = new QVBoxLayout;
        caixa->addWidget(new QLabel(QString::fromUtf8(kTotais[i])));
        m_totais[i] = new QLineEdit;
        m_totais[i]->setReadOnly(true);
        m_totais[i]->setAlignment(Qt::AlignRight);
        m_totais[i]->setFocusPolicy(Qt::NoFocus);
        caixa->addWidget(m_totais[i]);
        totais->addLayout(caixa);
    }
    direita->addLayout(totais);

    using C = TComandoPrincipal;
    // Paired by position with kBotoes; the first four buttons form the upper row and the other
    // four the lower one.
    const C cmds[] = {C::AbrirMesa, C::SelecionarMesa, C::TransferirGeral, C::JuntarMesas,
                      C::TransferirProduto, C::Conta, C::Atendimento, C::CancelarItem};
    auto* linha1 = new QHBoxLayout;
    auto* linha2 = new QHBoxLayout;
    for (int i = 0; i < 8; ++i)
        (i < 4 ? linha1 : linha2)
            ->addWidget(botao(QLatin1String(kBotoes[i][0]), QString::fromUtf8(kBotoes[i][1]), cmds[i]));
    auto* linha3 = new QHBoxLayout;
    // Nenhum tells botao to connect nothing. This button and the next two call their m_cmd method
    // directly instead of going through Executar.
    auto* caixa = botao(QStringLiteral("btnCaixa"), QStringLiteral("Caixa"), C::Nenhum);
    connect(caixa, &QPushButton::clicked, this, [this] { m_cmd.Caixa(); });
    auto* selNome = botao(QStringLiteral("btnSelNome"), QStringLiteral("Sel. Nom"), C::Nenhum);
    connect(selNome, &QPushButton::clicked, this, [this] { m_cmd.SelecionarPorNome(); });
    auto* balcao = botao(QStringLiteral("btnBalcao"), QStringLiteral("Balcão"), C::Nenhum);
    connect(balcao, &QPushButton::clicked, this, [this] { m_cmd.Balcao(); });
    // What Esc does, for a touch terminal: back to the V2 board when the
    // window was opened from it, else the question to leave the program.
    auto* sair = botao(QStringLiteral("btnSair"), QStringLiteral("Esc - Sair"), C::Sair);
    for (auto* b : {caixa, selNome, balcao, sair})
        linha3->addWidget(b);
    direita->addLayout(linha1);
    direita->addLayout(linha2);
    direita->addLayout(linha3);
    raiz->addWidget(gbItens, 9);

    // Board: a click refreshes, a double click opens the bill.
    connect(m_quadro, &TQuadroMesas::AtualMudou, this, [this](int i) {
        // The panel index is turned into a codmesa and searched for, not used as a record number.
        // An index outside the panels, such as -1, leaves the dataset where it is, and the items
        // are still reloaded for the current table.
        if (i >= 0 && i < int(m_quadro->Paineis().size()))
            m_mesas.Locate(QStringLiteral("codmesa"), m_quadro->Paineis()[size_t(i)].CodMesa);
        mesaMudou();
    });
    connect(m_quadro, &TQuadroMesas::DuploClique, this, [this](int) { m_cmd.Executar(C::Conta); });
    m_quadro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_quadro, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menuMesas->popup(m_quadro->mapToGlobal(p)); });
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates. Mapping it from the grid itself
    // would shift the menu by the height of the header.
    connect(m_grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menuItens->popup(m_grade->viewport()->mapToGlobal(p)); });
    // Keeps the dataset cursor on the selected grid row, which is what ItemAtual reads. The
    // connection has to follow setModel, because that call creates the selection model used here.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // Model rows count from 0 and records from 1, so row 0 is record 1. The index is
                // invalid when the grid loses its current row, for instance on a model reset, and
                // the cursor then stays put.
                if (i.isValid())
                    m_itens.SetRecNo(i.row() + 1);
            });

    // Customer name search and the product search box.
    connect(m_nomeMesa, &QLineEdit::textEdited, this, &TFPrincipal::localizarPorNome);
    // Return acts on the table the typing found, then rereads the board; atualizamesas also takes
    // the focus out of the name box.
    connect(m_nomeMesa, &QLineEdit::returnPressed, this, [this] {
        m_cmd.Executar(C::Conta);
        atualizamesas();
    });
    // textChanged also fires for setText, and eventFilter relies on that when it forwards
    // characters typed in the product list. The clear in prepararItens would fire it too, so
    // m_lendo is raised there to keep a change of table from starting a product search. The empty
    // last argument tells plain typing from the "ENTER" and "BAIXO" calls.
    connect(m_busca, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_s.LancarCodigoDigitado && !m_lendo)
            m_s.LancarCodigoDigitado(MesaAtual().CodMesa, t, QString());
    });
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { lancarDaLista(false); });
    // eventFilter sees the keys of these three before the widgets themselves do, and so can take
    // Enter, Down, Backspace and Delete from them.
    for (QWidget* w : {static_cast<QWidget*>(m_busca), static_cast<QWidget*>(m_lista),
                       static_cast<QWidget*>(m_grade)})
        w->installEventFilter(this);

    // Tool strip.
    auto liga = [this](const char* nome, auto f) {
        // at() throws for a name that is not in kFerramentas, so a mismatch shows as soon as the
        // window is built and not at the first click.
        connect(m_ferramentas.at(QLatin1String(nome)), &QToolButton::clicked, this, f);
    };
    liga("btnAtualizar", [this] { atualizamesas(); });
    liga("btnBloqueio", [this] { m_cmd.BloqueioTela(); });
    liga("btnRelatorios", [this] {
        auto* b = m_ferramentas.at(QStringLiteral("btnRelatorios"));
        m_menuRelatorios->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    liga("btnReabrirMesa", [this] { m_cmd.ReabrirMesa(); });
    liga("btnMenuGeral", [this] { m_cmd.Executar(C::MenuGeral); });
    liga("btnGaveta", [this] { m_cmd.AbrirGaveta(); });
    liga("btnAlertaMesaAberta", [this] { m_cmd.AlertaMesaAberta(); });
    liga("btnIfood", [this] { m_cmd.PainelIfood(); });
    liga("btnPesquisaPreco", [this] { m_cmd.Executar(C::PesquisaPreco); });
    liga("btnConfiguracao", [this] { m_cmd.Executar(C::Configuracao); });
    liga("btnAnotaAI", [this] { m_cmd.PainelAnotaAI(); });
}

// Builds the two context menus, the menu bar and the reports menu. Visibility is not decided here:
// ConfiguraTela does that afterwards, finding the actions by their captions.
void TFPrincipal::montarMenus() {
    m_menuMesas = new QMenu(this);
    auto item = [this](QMenu* m, const QString& t, auto f) {
        QAction* a = m->addAction(t);
        // The caption doubles as the object name, and Acao searches by it. Captions therefore have
        // to be unique across the menus, and a changed caption has to change in the tables of
        // ConfiguraTela as well.
        a->setObjectName(t);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    item(m_menuMesas, QStringLiteral("Exibir Código Pedido/Mesa"), [this] { m_cmd.ExibirCodigoPedido(); });
    item(m_menuMesas, QStringLiteral("Nome Cliente"), [this] { m_cmd.NomeCliente(); });
    item(m_menuMesas, QStringLiteral("Alterar Garçom"), [this] { m_cmd.AlterarGarcom(); });
    item(m_menuMesas, QStringLiteral("Liberar Mesa Para Lançamento"), [this] { m_cmd.LiberarMesaLancamento(); });
    item(m_menuMesas, QStringLiteral("Imprimir Cupom"), [this] { m_cmd.ImprimirCupom(); });
    item(m_menuMesas, QStringLiteral("Cadastro Vendedor"), [this] { m_cmd.CadastroVendedor(); });
    item(m_menuMesas, QStringLiteral("Cancelar Mesa"), [this] { m_cmd.CancelarMesa(); });
    QMenu* cardapio = m_menuMesas->addMenu(QStringLiteral("Configurar Cardápio"));
    item(cardapio, QStringLiteral("APP"), [this] { m_cmd.ConfigurarCardapio(false); });
    item(cardapio, QStringLiteral("APP Auto Atendimento"), [this] { m_cmd.ConfigurarCardapio(true); });

    m_menuItens = new QMenu(this);
    QMenu* reimp = m_menuItens->addMenu(QStringLiteral("Reimprimir Produção"));
    item(reimp, QStringLiteral("Item Selecionado"), [this] { m_cmd.ReimprimirItem(); });
    item(reimp, QStringLiteral("Todos os Itens"), [this] { m_cmd.ReimprimirTodos(); });
    item(m_menuItens, QStringLiteral("Alterar Quantidade"), [this] { m_cmd.AlterarQuantidade(); });
    item(m_menuItens, QStringLiteral("Alterar Preço Unitário"), [this] { m_cmd.AlterarPrecoUnitario(); });
    QMenu* cli = m_menuItens->addMenu(QStringLiteral("Cliente No Item"));
    item(cli, QStringLiteral("Incluir Nome No Produto Selecionado"), [this] { m_cmd.IncluirNomeNoItem(); });
    item(cli, QStringLiteral("Apagar Nome No Produto Selecionado"), [this] { m_cmd.ApagarNomeDoItem(); });
    item(cli, QStringLiteral("Apagar Todos Os Nomes"), [this] { m_cmd.ApagarTodosOsNomes(); });

    // Main menu: "Atualizar".
    m_barraMenu = new QMenuBar(this);
    m_barraMenu->setObjectName(QStringLiteral("mmPrincipal"));
    QMenu* atualizar = m_barraMenu->addMenu(QStringLiteral("Atualizar"));
    item(atualizar, QStringLiteral("Download Atualizador"), [this] { m_cmd.DownloadAtualizador(); });
    // The window is a plain QWidget with no menu bar area of its own, so the layout made in montar
    // reserves the space above the content.
    layout()->setMenuBar(m_barraMenu);

    m_menuRelatorios = new QMenu(this);
    using R = TEntradaRelatorio;
    // The outer lambda may capture by reference because it is used only inside this method. The
    // inner one lives on in the connection, so it copies the report code.
    auto rel = [&](QMenu* m, const QString& t, R e) { item(m, t, [this, e] { m_cmd.Relatorio(e); }); };
    rel(m_menuRelatorios, QStringLiteral("Fechamento"), R::Fechamento);
    rel(m_menuRelatorios, QStringLiteral("Fechamento POS"), R::FechamentoPOS);
    QMenu* ent = m_menuRelatorios->addMenu(QStringLiteral("Entrega"));
    rel(ent, QStringLiteral("Entregas"), R::Entregas);
    rel(ent, QStringLiteral("Ranking De Entregas"), R::RankingEntregas);
    rel(m_menuRelatorios, QStringLiteral("Curva ABC"), R::CurvaABC);
    rel(m_menuRelatorios, QStringLiteral("Ajuste de Forma de Pagamento"), R::AjusteFormaPagamento);
    rel(m_menuRelatorios, QStringLiteral("Mensalista"), R::Mensalista);
    QMenu* prod = m_menuRelatorios->addMenu(QStringLiteral("Produtos"));
    rel(prod, QStringLiteral("Por Lucratividade Geral"), R::LucratividadeGeral);
    rel(prod, QStringLiteral("Por Tipo Movimento "), R::PorTipoMovimento);
    rel(prod, QStringLiteral("Mesa Por Vendedor"), R::MesaPorVendedor);
    rel(m_menuRelatorios, QStringLiteral("Pagamento Detalhado"), R::PagamentoDetalhado);
    QMenu* ticket = m_menuRelatorios->addMenu(QStringLiteral("Ticket"));
    rel(ticket, QStringLiteral("Consultar Ticket"), R::ConsultarTicket);
    rel(ticket, QStringLiteral("Geral"), R::TicketGeral);
}

// Gives null for an unknown name. ConfiguraTela uses the result unchecked, so the names it passes
// must be among those montar registered.
QPushButton* TFPrincipal::Botao(const QString& nome) const {
    const auto i = m_botoes.find(nome);
    return i == m_botoes.end() ? nullptr : i->second;
}

QToolButton* TFPrincipal::Ferramenta(const QString& nome) const {
    const auto i = m_ferramentas.find(nome);
    return i == m_ferramentas.end() ? nullptr : i->second;
}

// findChild descends into submenus, so "APP" is found under "Configurar Cardápio". The menus are
// searched in the order listed and the first match wins; an unknown caption gives null.
QAction* TFPrincipal::Acao(const QString& texto) const {
    for (QObject* m : std::initializer_list<QObject*>{m_menuMesas, m_menuItens, m_menuRelatorios, m_barraMenu})
        if (auto* a = m->findChild<QAction*>(texto))
            return a;
    return nullptr;
}

// An index outside 0 to 2 gives an empty string instead of reading past the array.
QString TFPrincipal::TextoTotal(int i) const { return i >= 0 && i < 3 ? m_totais[i]->text() : QString(); }

// First load, run by showEvent. AbreListasInicial comes first because it reads the settings that
// ConfiguraTela, verificatipomesa and the timer interval depend on. m_preparado is set last: until
// then aposAbrirItens leaves the columns to ConfiguraTela, and if a step throws, the next show
// tries the whole sequence again.
void TFPrincipal::Preparar() {
    AbreListasInicial();
    ConfiguraTela();
    verificatipomesa();
    // In milliseconds; zero or a negative setting falls back to one minute.
    m_timerLista->setInterval(m_cmd.Config.TempoAtualizacao > 0 ? m_cmd.Config.TempoAtualizacao : 60000);
    m_timerLista->start();
    m_quadro->setFocus();
    AtualizarCaption();
    m_preparado = true;
}

// Reads the settings and then the board, since the row order depends on MesaAbertaPrimeiro. The
// cursor goes to the first row before lerQuadro, which keeps the position it finds, so mesaMudou
// loads the items of the first table.
void TFPrincipal::AbreListasInicial() {
    m_cmd.Config = LerConfigPrincipal(m_c);
    m_mesas.Close();
    m_mesas.Open();
    // Counts dataset openings. The board is counted here or in mesasLidas and the items in
    // aposAbrirItens, so one full reload adds 2.
    ++m_consultas;
    m_mesas.SetIndexFieldNames(OrdemListaMesa(m_cmd.Config.MesaAbertaPrimeiro));
    m_mesas.First();
    lerQuadro();
    mesaMudou();
}

// Applies the settings held in m_cmd.Config to the widgets; it reads nothing from the database
// itself. It can run again on a window already in use, because it sets states and does not create
// widgets.
void TFPrincipal::ConfiguraTela() {
    const TConfigPrincipal& c = m_cmd.Config;
    for (int i = 0; i < 8; ++i) {
        // nomebotao1..4, 7, 8, 9 name F2..F5, F8, F10, F11; F6 keeps its caption.
        static const int indice[] = {0, 1, 2, 3, -1, 4, 5, 6};
        // Position 5, the F8 button, takes NomesBotoes[4]; position 4, the F6 button, has -1 and
        // is skipped. The kBotoes caption goes along as the second argument of LegendaBotao.
        if (indice[i] >= 0)
            Botao(QLatin1String(kBotoes[i][0]))
                ->setText(LegendaBotao(c.NomesBotoes[size_t(indice[i])], QString::fromUtf8(kBotoes[i][1])));
    }
    Botao(QStringLiteral("btnSelNome"))->setVisible(false);
    Botao(QStringLiteral("btnBalcao"))->setVisible(false);
    Ferramenta(QStringLiteral("btnAnotaAI"))->setVisible(false);
    // The setting alone does not show these entries: the service behind each must be installed
    // too, otherwise the click would have nothing to run.
    Botao(QStringLiteral("btnSelNome"))->setVisible(c.BotaoSelecionarNome && m_s.SelecionarMesaPorNome);
    Botao(QStringLiteral("btnBalcao"))->setVisible(c.BotaoBalcao && m_s.Balcao);
    Ferramenta(QStringLiteral("btnAnotaAI"))->setVisible(c.AnotaAiAtivo && m_s.PainelAnotaAI);
    Ferramenta(QStringLiteral("btnIfood"))->setVisible(c.IntegracaoIfood && m_s.PainelIfood);

    // Entries with nothing installed stay hidden.
    using C = TComandoPrincipal;
    // Same order as kBotoes, because the loop below joins the two by position.
    const C cmds[] = {C::AbrirMesa, C::SelecionarMesa, C::TransferirGeral, C::JuntarMesas,
                      C::TransferirProduto, C::Conta, C::Atendimento, C::CancelarItem};
    for (int i = 0; i < 8; ++i)
        Botao(QLatin1String(kBotoes[i][0]))->setVisible(m_cmd.Disponivel(cmds[i]));
    Botao(QStringLiteral("btnCaixa"))->setVisible(bool(m_s.Caixa));
    const std::pair<const char*, bool> ferramentas[] = {
        {"btnBloqueio", bool(m_s.BloqueioTela)},        {"btnReabrirMesa", bool(m_s.ReabrirMesa)},
        {"btnMenuGeral", bool(m_s.MenuGeral)},          {"btnGaveta", bool(m_s.AbrirGaveta)},
        {"btnAlertaMesaAberta", m_cmd.Disponivel(C::AlertaMesaAberta)},
        {"btnPesquisaPreco", bool(m_s.PesquisaPreco)},  {"btnConfiguracao", m_cmd.Disponivel(C::Configuracao)},
        {"btnRelatorios", bool(m_s.Relatorio) || bool(m_s.AjustarPagamentos)},
    };
    for (const auto& [nome, visivel] : ferramentas)
        Ferramenta(QLatin1String(nome))->setVisible(visivel);
    // Keys are the captions given in montarMenus, letter for letter. Entries that depend on the
    // administrator's password need that service as well as their own, and the unit price entry
    // also needs its setting. "Exibir Código Pedido/Mesa" is not listed and so stays visible.
    const std::pair<const char*, bool> acoes[] = {
        {"Nome Cliente", bool(m_s.NomeCliente)},
        {"Alterar Garçom", bool(m_s.AlterarGarcom)},
        {"Liberar Mesa Para Lançamento", bool(m_s.LiberarMesaLancamento)},
        {"Imprimir Cupom", bool(m_s.ImprimirCupom)},
        {"Cadastro Vendedor", m_s.CadastroVendedor && m_s.SenhaAdministrador},
        {"Cancelar Mesa", bool(m_s.CancelarMesa)},
        {"APP", bool(m_s.ConfigurarCardapio)},
        {"APP Auto Atendimento", bool(m_s.ConfigurarCardapio)},
        {"Item Selecionado", bool(m_s.ReimprimirItem)},
        {"Todos os Itens", bool(m_s.ReimprimirPedido)},
        {"Alterar Quantidade", m_s.AlterarQuantidadeItem && m_s.SenhaAdministrador},
        {"Alterar Preço Unitário", c.AlterarValorUnitario && m_s.AlterarPrecoItem && m_s.SenhaAdministrador},
        {"Incluir Nome No Produto Selecionado", bool(m_s.InformarReferenciaItem)},
        {"Apagar Nome No Produto Selecionado", bool(m_s.LimparReferenciaItem)},
        {"Apagar Todos Os Nomes", bool(m_s.ExcluirReferenciasPedido)},
    };
    // A caption that matches no action is passed over in silence, and the entry it was meant for
    // would stay visible.
    for (const auto& [texto, visivel] : acoes)
        if (QAction* a = Acao(QString::fromUtf8(texto)))
            a->setVisible(visivel);
    // The bar holds only the updater: without it there is no bar.
    m_barraMenu->setVisible(bool(m_s.ExecutarAtualizador));
    using R = TEntradaRelatorio;
    // "Por Tipo Movimento " ends in a blank here and in montarMenus; without it the action would
    // not be found.
    const std::pair<const char*, R> relatorios[] = {
        {"Fechamento", R::Fechamento}, {"Fechamento POS", R::FechamentoPOS}, {"Entregas", R::Entregas},
        {"Ranking De Entregas", R::RankingEntregas}, {"Curva ABC", R::CurvaABC},
        {"Ajuste de Forma de Pagamento", R::AjusteFormaPagamento}, {"Mensalista", R::Mensalista},
        {"Por Lucratividade Geral", R::LucratividadeGeral}, {"Por Tipo Movimento ", R::PorTipoMovimento},
        {"Mesa Por Vendedor", R::MesaPorVendedor}, {"Pagamento Detalhado", R::PagamentoDetalhado},
        {"Consultar Ticket", R::ConsultarTicket}, {"Geral", R::TicketGeral},
    };
    for (const auto& [texto, e] : relatorios)
        if (QAction* a = Acao(QString::fromUtf8(texto)))
            a->setVisible(m_cmd.RelatorioDisponivel(e));

    // Board look.
    m_quadro->DefinirFundo(CorDoNome(c.CorGridMesa, kFundo));
    // Unset values fall back to 6 columns and a row height of 49. Otherwise the window height less
    // 140 is shared among the rows, with 40 as the floor: at a height of 583, 8 rows give 443 / 8
    // = 55, while 12 rows would give 36 and so get 40.
    m_quadro->DefinirGrade(c.ColunaGrid > 0 ? c.ColunaGrid : 6,
                           c.LinhaGrid > 0 ? qMax(40, (height() - 140) / c.LinhaGrid) : 49);
    m_quadro->DefinirFontes(c.TamanhoFonteMesa, c.TamanhoFonteStatusMesa);
    if (c.TamanhoFonteItens > 0) {
        QFont f = m_grade->font();
        f.setPointSize(c.TamanhoFonteItens);
        m_grade->setFont(f);
    }
    // The waiter's label and name and the customer name box exclude each other: one setting hides
    // the former and shows the latter.
    m_lbGarcom->setVisible(!c.OcultarNomeGarcomTopo);
    m_garcom->setVisible(!c.OcultarNomeGarcomTopo);
    m_nomeMesa->setVisible(c.OcultarNomeGarcomTopo);
    m_lista->setFixedHeight(115);
    // The flag is added to the present state, so other state bits are kept.
    if (c.TelaCheia)
        setWindowState(windowState() | Qt::WindowMaximized);

    // Last, because the minimum column widths are measured with the grid font that may have been
    // changed above.
    aplicarColunas();
}

// Hides, orders and sizes the item columns, in that order, since the widths are worked out for the
// visible columns only. It needs an open dataset, and after preparation it runs on each item load,
// because the minimum widths depend on the rows shown.
void TFPrincipal::aplicarColunas() {
    const TConfigPrincipal& c = m_cmd.Config;
    // Configured widths by field. codproduto and codalternativoa share one setting.
    const std::pair<const char*, int> larguras[] = {
        {"codprodutopedido", c.TamCodProdutoPedido}, {"codproduto", c.TamCodProduto},
        {"codalternativoa", c.TamCodProduto},        {"descricao", c.TamDescricao},
        {"quantidade", c.TamQuantidade},             {"valorunitario", c.TamValorUnitario},
        {"valortotal", c.TamValorTotal},             {"nome", c.TamVendedor},
        {"hora", c.TamHora},
    };
    static const char* const ocultas[] = {"codvendedor", "codpedido", "sequencia", "impressao", "datahorainsercao",
                                          "situacao", "rodizio", "referencia"};
    if (m_itens.Active()) {
        // Hidden in the view only: the row colours read them.
        for (const char* nome : ocultas) {
            const int col = m_modeloItens->colunaDoCampo(QLatin1String(nome));
            if (col >= 0)
                m_grade->setColumnHidden(col, true);
        }
        const int alt = m_modeloItens->colunaDoCampo(QStringLiteral("codalternativoa"));
        if (alt >= 0)
            m_grade->setColumnHidden(alt, !c.ExibirCodAlternativo);
        // Display order of the design, whatever the query's order.
        static const char* const ordem[] = {"codprodutopedido", "codproduto", "codalternativoa", "descricao",
                                            "quantidade", "valorunitario", "valortotal", "nome", "hora"};
        QHeaderView* h = m_grade->horizontalHeader();
        int destino = 0;
        for (const char* nome : ordem) {
            const int col = m_modeloItens->colunaDoCampo(QLatin1String(nome));
            if (col < 0)
                continue;
            // moveSection works with visual positions. Columns already placed fill 0 to destino -
            // 1, and the next one comes from destino or further right, so they are not disturbed.
            // A field missing from the query uses up no position, and logical indexes stay valid
            // for the code below.
            h->moveSection(h->visualIndex(col), destino++);
        }
        // Design widths; they add up to 725 px, or 665 px when codalternativoa is hidden.
        static const std::pair<const char*, int> padroes[] = {
            {"codprodutopedido", 40}, {"codproduto", 60}, {"codalternativoa", 60}, {"descricao", 210},
            {"quantidade", 50},       {"valorunitario", 70}, {"valortotal", 75},  {"nome", 90}, {"hora", 70},
        };
        // A heading or a cell wider than its design width ("Cód Prod.")
        // takes what it needs from the description, so the columns keep their
        // total while they can; past that the grid scrolls sideways.
        QFont fonteTitulo = h->font();
        fonteTitulo.setBold(true);
        const QFontMetrics mt(fonteTitulo);
        // The style's header margin on both sides plus 4 px: a margin of 4 gives 12.
        const int margem = 2 * m_grade->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
        // Title in the header's bold, rows as the delegate paints them.
        const auto minima = [&](int col) {
            const QString titulo = m_modeloItens->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            // The cast is needed because QTableView declares sizeHintForColumn protected while the
            // base class has it public; the virtual call still reaches the table's version.
            return std::max(mt.horizontalAdvance(titulo) + margem, static_cast<const QAbstractItemView*>(m_grade)->sizeHintForColumn(col));
        };
        // Sum of what the other columns need beyond their design widths. If codproduto needs 72
        // instead of 60 and hora 75 instead of 70, this reaches 17 and the description gets 193
        // instead of 210, unless its own minimum is larger.
        int aumento = 0;
        for (const auto& [nome, padrao] : padroes) {
            const int col = m_modeloItens->colunaDoCampo(QLatin1String(nome));
            // The description is left out because it takes what the others leave, and that is
            // known only after the loop.
            if (col < 0 || m_grade->isColumnHidden(col) || QLatin1String(nome) == QLatin1String("descricao"))
                continue;
            const int largura = std::max(padrao, minima(col));
            aumento += largura - padrao;
            m_grade->setColumnWidth(col, largura);
        }
        if (const int col = m_modeloItens->colunaDoCampo(QStringLiteral("descricao")); col >= 0)
            m_grade->setColumnWidth(col, std::max(210 - aumento, minima(col)));
        // A width from the settings is kept unless it would cut its column.
        for (const auto& [nome, largura] : larguras) {
            // Zero means no configured width, and the one worked out above stays. A setting of 30
            // on a column that needs 48 gives 48. These widths are not balanced against the
            // description.
            const int col = m_modeloItens->colunaDoCampo(QLatin1String(nome));
            if (col >= 0 && largura > 0 && !m_grade->isColumnHidden(col))
                m_grade->setColumnWidth(col, std::max(largura, minima(col)));
        }
    }
}

// Puts the wording for the configured table type on the window and shares the word through TDM1,
// if there is one. Config has to be loaded before this runs.
void TFPrincipal::verificatipomesa() {
    const TTextosTipoMesa t = TextosTipoMesa(m_cmd.Config.TipoMesa);
    if (TDM1* dm = DM1())
        dm->TipoMesa = t.Palavra;
    m_lbNumero->setText(t.RotuloNumero);
    m_gbMesas->setTitle(t.LegendaQuadro);
    m_painelPessoas->setVisible(t.MostrarPessoas);
}

// The base title is worked out once and kept; with an application version of "3.2.1" its second
// part is "3". User, cash desk and server are fetched again on each call, so this must be called
// after they change. An empty LerCaixa gives the default legend.
void TFPrincipal::AtualizarCaption() {
    if (m_tituloBase.isEmpty())
        m_tituloBase = TituloBasePrincipal(
            QStringLiteral("Vianor Comanda"), QCoreApplication::applicationVersion().section(QLatin1Char('.'), 0, 0));
    QString usuario, servidor;
    if (TDM1* dm = DM1())
        usuario = dm->UsuarioLogado;
    servidor = bd::NomeServidor(m_c.parametros());
    setWindowTitle(LegendaPrincipal(m_tituloBase, usuario, LerCaixa ? LerCaixa() : TCaixaLegenda{}, servidor));
}

// Common end of a board reload, after the dataset has been opened by either path. Both callers
// have called DisableControls, and the EnableControls here balances it, which is why their catch
// blocks must do it themselves. The row order is set before the search for the former table, so
// the position lerQuadro passes to the board belongs to the final order.
void TFPrincipal::mesasLidas(int ACodMesa) {
    m_semDados = false;
    ++m_consultas;
    m_mesas.SetIndexFieldNames(OrdemListaMesa(m_cmd.Config.MesaAbertaPrimeiro));
    m_mesas.Locate(QStringLiteral("codmesa"), ACodMesa);
    m_mesas.EnableControls();
    lerQuadro();
}

void TFPrincipal::lerQuadro() {
    // Reading every row moves the cursor: put it back where it was.
    const int atual = m_mesas.RecNo();
    // One instant for the whole pass, so the tables are measured against the same time.
    const QDateTime agora = Relogio::agora();
    std::vector<TPainelMesa> paineis;
    paineis.reserve(size_t(m_mesas.RecordCount()));
    m_lendo = true;
    m_mesas.DisableControls();
    for (m_mesas.First(); !m_mesas.Eof(); m_mesas.Next()) {
        TPainelMesa p;
        p.CodMesa = int(m_mesas.FieldByName(QStringLiteral("codmesa")).AsInteger());
        p.Nome = m_mesas.FieldByName(QStringLiteral("nome")).AsString();
        p.Status = m_mesas.FieldByName(QStringLiteral("status")).AsString();
        p.NomeCliente = m_mesas.FieldByName(QStringLiteral("nomecliente")).AsString();
        // A null date is passed on as an invalid QDateTime, which is how EstadoPainelMesa receives
        // a table without a last item time.
        const QVariant ultimo = m_mesas.FieldByName(QStringLiteral("dataultimoitem")).Value();
        p.Estado = EstadoPainelMesa(p.Status, m_mesas.FieldByName(QStringLiteral("fecharmesa")).AsBoolean(),
                                    ultimo.isNull() ? QDateTime() : ultimo.toDateTime(), agora,
                                    m_cmd.Config.MinutosDestacarMesa);
        paineis.push_back(std::move(p));
    }
    // With an empty dataset there is no record to return to.
    if (atual > 0)
        m_mesas.SetRecNo(atual);
    m_mesas.EnableControls();
    m_lendo = false;
    m_quadro->DefinirPaineis(std::move(paineis));
    // Records count from 1 and panels from 0: record 3 is panel 2. This works because the panels
    // were collected in dataset order, and localizarPorNome depends on the same match.
    m_quadro->DefinirAtual(m_mesas.RecNo() - 1);
}

// The blocking way to load the items. The background path makes the same calls around AbrirCom in
// place of Open, so anything new a reload needs belongs in prepararItens or aposAbrirItens.
void TFPrincipal::mesaMudou() {
    prepararItens();
    m_itens.Open();
    aposAbrirItens();
}

// First half of an item reload. It leaves the dataset closed with the new order bound, so Open or
// AbrirCom and then aposAbrirItens must follow.
void TFPrincipal::prepararItens() {
    // The selection moved: clear the search, show the order's items, last one current.
    m_lendo = true;
    m_busca->clear();
    m_lendo = false;
    m_itens.Close();
    m_itens.ParamByName(QStringLiteral("p1"), MesaAtual().CodPedido);
}

// Second half of an item reload, called with m_itens open. The labels and totals come from the
// board row, not from the items, so m_mesas must already stand on the right table.
void TFPrincipal::aposAbrirItens() {
    ++m_consultas;
    RotularListaItemPedido(m_itens);
    // The columns come from the dataset and can be arranged only once it is open. During the first
    // load ConfiguraTela does this, after the fonts are set.
    if (m_preparado)
        aplicarColunas();
    // Makes the last item current; selectRow then takes the grid to the same record.
    m_itens.Last();
    if (m_itens.RecordCount() > 0)
        m_grade->selectRow(m_itens.RecNo() - 1);
    const bool tem = m_mesas.Active() && m_mesas.RecordCount() > 0;
    auto campo = [&](const char* n) { return tem ? m_mesas.FieldByName(QLatin1String(n)).DisplayText() : QString(); };
    m_garcom->setText(campo("garcom"));
    m_numero->setText(campo("nome"));
    m_pessoas->setText(campo("numpessoas"));
    const char* const totais[] = {"valortotalproduto", "valortotalcomissao", "valortotalnf"};
    for (int i = 0; i < 3; ++i) {
        const double v = tem ? m_mesas.FieldByName(QLatin1String(totais[i])).AsFloat() : 0.0;
        // Fixed to the Brazilian format whatever the system's locale: 1234.5 is shown as
        // "1.234,50".
        m_totais[i]->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2));
    }
}

// Blanks the right side when there is nothing current to show. The totals become empty, not
// "0,00", so missing data does not look like a bill of zero.
void TFPrincipal::mesaMudouSemDados() {
    m_itens.Close();
    m_garcom->clear();
    m_numero->clear();
    m_pessoas->clear();
    for (auto* t : m_totais)
        t->clear();
}

// Copies the current row, so the result stays usable after the dataset is closed. SemDados is
// filled in even when there is no row. After a failed background refresh m_mesas is still open, so
// the former table's codes come back together with SemDados set, and callers have to look at that
// flag.
TMesaAtual TFPrincipal::MesaAtual() const {
    TMesaAtual r;
    r.SemDados = m_semDados;
    if (!m_mesas.Active() || m_mesas.RecordCount() == 0)
        return r;
    r.CodMesa = int(m_mesas.FieldByName(QStringLiteral("codmesa")).AsInteger());
    r.CodPedido = int(m_mesas.FieldByName(QStringLiteral("codpedido")).AsInteger());
    r.Status = m_mesas.FieldByName(QStringLiteral("status")).AsString();
    r.FecharMesa = m_mesas.FieldByName(QStringLiteral("fecharmesa")).AsBoolean();
    return r;
}

// Existe tells an empty list from a real row; the other fields mean something only when it is
// true. The record read is the one the grid's current row selected.
TItemAtual TFPrincipal::ItemAtual() const {
    TItemAtual r;
    if (!m_itens.Active() || m_itens.RecordCount() == 0)
        return r;
    r.Existe = true;
    r.Sequencia = int(m_itens.FieldByName(QStringLiteral("sequencia")).AsInteger());
    r.CodProdutoPedido = int(m_itens.FieldByName(QStringLiteral("codprodutopedido")).AsInteger());
    r.CodPedido = int(m_itens.FieldByName(QStringLiteral("codpedido")).AsInteger());
    r.Referencia = m_itens.FieldByName(QStringLiteral("referencia")).AsString();
    return r;
}

int TFPrincipal::QuantidadeItensLista() const { return m_itens.Active() ? m_itens.RecordCount() : 0; }

// Rereads board and items on the calling thread and returns to the given table. On failure the
// board and the right side are emptied, m_semDados is set and the exception goes on to the caller.
// The controls disabled here are enabled again in mesasLidas or in the catch block.
void TFPrincipal::SelecionaMesa(int codmesa, bool posicionaNoEdit) {
    m_mesas.DisableControls();
    m_mesas.Close();
    try {
        m_mesas.Open();
    } catch (...) {
        // The board could not be read again: its former rows are not shown
        // as current (the status line names the lost connection).
        m_mesas.EnableControls();
        m_semDados = true;
        m_quadro->DefinirPaineis({});
        mesaMudouSemDados();
        throw;
    }
    mesasLidas(codmesa);
    mesaMudou();
    if (posicionaNoEdit)
        m_busca->setFocus();
}

// The reload leaves the last item selected; this moves the selection to the wanted one. If the
// item is not found, no other row is selected.
void TFPrincipal::SelecionaItem(int codmesa, int sequencia) {
    SelecionaMesa(codmesa, false);
    if (m_itens.Locate(QStringLiteral("sequencia"), sequencia))
        m_grade->selectRow(m_itens.RecNo() - 1);
}

void TFPrincipal::atualizamesas() {
    // Taken first, because SelecionaMesa closes the dataset this code is read from.
    const int cod = MesaAtual().CodMesa;
    if (QWidget* w = focusWidget())
        w->clearFocus();
    SelecionaMesa(cod, false);
}

// Collects the focus state and leaves the decision to PodeAtualizarQuadro. The refresh asks twice,
// before reading and again when the rows arrive, since the operator may have moved on in between.
bool TFPrincipal::podeAtualizarAgora() const {
    TFocoPrincipal f;
    f.JanelaAtiva = isActiveWindow();
    f.BuscaComFoco = m_busca->hasFocus();
    f.ListaComFoco = m_lista->hasFocus();
    f.GradeComFoco = m_grade->hasFocus();
    f.ListaVisivel = m_lista->isVisible();
    return PodeAtualizarQuadro(f);
}

// What the refresh read on its thread: the board, and the items of the
// order the chosen table had in it.
struct TFPrincipal::TQuadroLido {
    bd::Resultado Mesas;
    // Stays false when the chosen table was not among the rows read, and Itens is then not used.
    bool ComItens = false;
    // Order the items were read for; aplicarQuadroLido compares it with the order current on
    // arrival.
    int CodPedido = 0;
    bd::Resultado Itens;
};

namespace {
// Copies a dataset's parameters into a separate object, so the background read does not have to
// touch the dataset.
bd::Parametros parametrosDe(const dados::Consulta& q) {
    bd::Parametros p;
    for (const QString& n : q.ParamNames())
        p.definir(n, q.ParamValue(n));
    return p;
}
} // namespace

// Also false before the first refresh, when the reader does not exist yet.
bool TFPrincipal::AtualizandoQuadro() const { return m_leitor && m_leitor->Lendo(); }

// Reads the board and the current table's items without blocking the window. The first lambda
// works on copies and on the connection handed to it; it must not use members, because [=] would
// then capture this and bring the window into the reading thread. The second lambda is the one
// that changes datasets and widgets.
void TFPrincipal::tmAtualizaListaMesaTimer() {
    if (!podeAtualizarAgora())
        return;
    if (!m_leitor) {
        bd::Conexao* c = &m_c;
        // Created at the first tick that may refresh. The lambda keeps a pointer to the window's
        // connection, which therefore has to outlive the reader.
        m_leitor = std::make_unique<TLeitorSegundoPlano>([c] { return c->parametros(); });
    }
    const int codMesa = MesaAtual().CodMesa;
    const QString sqlMesas = m_mesas.SQL(), sqlItens = m_itens.SQL();
    const bd::Parametros pMesas = parametrosDe(m_mesas), pItens = parametrosDe(m_itens);
    // a tick while the last reading is out does nothing
    m_leitor->Ler<TQuadroLido>(
        [=](bd::Conexao& c) {
            TQuadroLido l;
            l.Mesas = c.executar(sqlMesas, pMesas);
            // A missing column gives a negative index; the loop then does not run and ComItens
            // stays false.
            const int mesa = l.Mesas.indiceColuna(QStringLiteral("codmesa")),
                      pedido = l.Mesas.indiceColuna(QStringLiteral("codpedido"));
            for (int i = 0; mesa >= 0 && pedido >= 0 && i < l.Mesas.linhas(); ++i) {
                if (l.Mesas.valor(i, mesa).toInt() != codMesa)
                    continue;
                l.CodPedido = l.Mesas.valor(i, pedido).toInt();
                bd::Parametros p = pItens;
                // The order comes from the rows just read, not from the copied parameters. If
                // table 12 had order 340 on screen and now has 355, the items of 355 are read,
                // matching the new board.
                p.definir(QStringLiteral("p1"), l.CodPedido);
                l.Itens = c.executar(sqlItens, p);
                l.ComItens = true;
                break;
            }
            return l;
        },
        [this](std::optional<TQuadroLido>& l, std::exception_ptr falha) {
            if (falha) {
                // The board could not be read again: its former rows are not
                // shown as current (the status line names the lost connection).
                m_semDados = true;
                // m_mesas is left open here, unlike in SelecionaMesa, so MesaAtual still gives the
                // table for the next tick to ask for.
                m_quadro->DefinirPaineis({});
                mesaMudouSemDados();
                // The failure is thrown again inside Protegido, so it is handled like an error
                // raised by the code it wraps elsewhere.
                Protegido("TFPrincipal.tmAtualizaListaMesa", [&] { std::rethrow_exception(falha); }, false);
                return;
            }
            // the operator started typing or reading meanwhile: not under his hands
            if (l && podeAtualizarAgora())
                Protegido("TFPrincipal.tmAtualizaListaMesa", [&] { aplicarQuadroLido(*l); }, false);
        });
}

// Does the work of SelecionaMesa with rows already read: AbrirCom replaces the query. The rows are
// moved out of l, so Mesas and Itens must not be read after their AbrirCom.
void TFPrincipal::aplicarQuadroLido(TQuadroLido& l) {
    const int cod = MesaAtual().CodMesa;
    if (QWidget* w = focusWidget())
        w->clearFocus();
    m_mesas.DisableControls();
    m_mesas.Close();
    try {
        m_mesas.AbrirCom(std::move(l.Mesas));
    } catch (...) {
        // mesasLidas is not reached on this path, so the controls are enabled again here.
        m_mesas.EnableControls();
        throw;
    }
    mesasLidas(cod);
    // The operator may have chosen another table during the read. If the items belong to order 355
    // and the current table now has 360, they are dropped and read again below.
    if (l.ComItens && MesaAtual().CodPedido == l.CodPedido) {
        prepararItens();
        m_itens.AbrirCom(std::move(l.Itens));
        aposAbrirItens();
        return;
    }
    // another table is current now (the chosen one went away): its items too
    // come from the thread, the list empty meanwhile
    mesaMudouSemDados();
    lerItensEmSegundoPlano();
}

// Used after a refresh whose items did not fit the current table. It relies on m_leitor existing,
// which holds because the call comes from that reader's own callback.
void TFPrincipal::lerItensEmSegundoPlano() {
    const int codPedido = MesaAtual().CodPedido;
    const QString sqlItens = m_itens.SQL();
    bd::Parametros p = parametrosDe(m_itens);
    p.definir(QStringLiteral("p1"), codPedido);
    m_leitor->Ler<bd::Resultado>([sqlItens, p](bd::Conexao& c) { return c.executar(sqlItens, p); },
                                 [this, codPedido](std::optional<bd::Resultado>& r, std::exception_ptr) {
                                     // The rows are dropped when the read brought none, when
                                     // another order is current by now, or when the operator is at
                                     // work in the window. The list then stays as it is until the
                                     // next reload.
                                     if (!r || MesaAtual().CodPedido != codPedido || !podeAtualizarAgora())
                                         return;
                                     Protegido("TFPrincipal.tmAtualizaListaMesa", [&] {
                                         prepararItens();
                                         m_itens.AbrirCom(std::move(*r));
                                         aposAbrirItens();
                                     }, false);
                                 });
}

void TFPrincipal::RecarregarConfiguracao() {
    ConfiguraTela();
    AbreListasInicial();
    verificatipomesa();
}

QString TFPrincipal::TextoBuscaProduto() const { return m_busca->text(); }

void TFPrincipal::LimparTextoBusca() {
    // No search runs for the emptied text: the caller decides the list.
    const QSignalBlocker b(m_busca);
    m_busca->clear();
}

void TFPrincipal::SelecionarTextoBusca() { m_busca->selectAll(); }

void TFPrincipal::PreencherListaProdutos(const QList<QPair<int, QString>>& produtos) {
    m_lista->clear();
    for (const auto& [cod, texto] : produtos) {
        // Passing the list as parent appends the item to it. The product code travels in UserRole,
        // where lancarDaLista and DefinirProdutoDaLista look for it; the text is for display.
        auto* i = new QListWidgetItem(texto, m_lista);
        i->setData(Qt::UserRole, cod);
    }
    // Selecting the first row lets Enter launch a product without moving in the list first.
    if (m_lista->count() > 0)
        m_lista->setCurrentRow(0);
}

void TFPrincipal::MostrarListaProdutos(bool visivel) { m_lista->setVisible(visivel); }

void TFPrincipal::FocarListaProdutos() {
    m_lista->setVisible(true);
    m_lista->setFocus();
}

// Goes through the whole list, so with a repeated code the last match is selected; with no match
// the selection stays.
void TFPrincipal::DefinirProdutoDaLista(int codproduto) {
    for (int i = 0; i < m_lista->count(); ++i)
        if (m_lista->item(i)->data(Qt::UserRole).toInt() == codproduto)
            m_lista->setCurrentRow(i);
}

// Launches the selected product on the current table; without a selected row or the service it
// does nothing. voltarAoEdit is true for Enter in the list and false for a double click.
void TFPrincipal::lancarDaLista(bool voltarAoEdit) {
    QListWidgetItem* i = m_lista->currentItem();
    if (!i || !m_s.LancarProdutoMesa)
        return;
    // The quantity comes from what was typed in the search box, or is 1 when no interpreter is
    // installed.
    const double qtd = m_s.InterpretarQuantidadeCodigo ? m_s.InterpretarQuantidadeCodigo(m_busca->text()) : 1.0;
    m_s.LancarProdutoMesa(MesaAtual().CodMesa, qtd, QString::number(i->data(Qt::UserRole).toInt()));
    if (voltarAoEdit)
        m_busca->setFocus();
}

// Moves to a table as its customer's name is typed. Empty text is ignored, so clearing the box
// keeps the current table. The outcome of Locate is not tested: the board mark and the items
// follow whatever record is current afterwards.
void TFPrincipal::localizarPorNome(const QString& texto) {
    if (texto.isEmpty())
        return;
    m_mesas.Locate(QStringLiteral("nomecliente"), texto, dados::LocSemCaixa | dados::LocChaveParcial);
    m_quadro->DefinirAtual(m_mesas.RecNo() - 1);
    mesaMudou();
}

// Keys for the search box, the product list and the grid. Returning true consumes the key, so
// neither the widget nor keyPressEvent sees it; the rest goes on its normal way.
bool TFPrincipal::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == m_grade)
        m_lista->setVisible(false);
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Without the service, Enter and Down keep their usual meaning in the box. The third argument
    // names the key that was pressed.
    if (o == m_busca && m_s.LancarCodigoDigitado) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            m_s.LancarCodigoDigitado(MesaAtual().CodMesa, m_busca->text(), QStringLiteral("ENTER"));
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            m_s.LancarCodigoDigitado(MesaAtual().CodMesa, m_busca->text(), QStringLiteral("BAIXO"));
            return true;
        }
    }
    if (o == m_lista) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            lancarDaLista(true);
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && CaractereVaiParaBusca(t.at(0))) {
            // Typing in the list continues the search: with "ca" in the box, the key "f" moves the
            // focus there and leaves "caf". The setText fires textChanged, which runs the search
            // again.
            m_busca->setFocus();
            m_busca->setText(m_busca->text() + t);
            m_busca->setCursorPosition(m_busca->text().size());
            return true;
        }
        if (k->key() == Qt::Key_Backspace) {
            m_busca->setFocus();
            // With an empty box this asks for left(-1), which returns the whole string, here still
            // empty.
            m_busca->setText(m_busca->text().left(m_busca->text().size() - 1));
            m_busca->setCursorPosition(m_busca->text().size());
            return true;
        }
    }
    if (o == m_grade && k->key() == Qt::Key_Delete) {
        m_cmd.Executar(TComandoPrincipal::CancelarItem);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Receives the keys that the focused child and eventFilter did not take. The grid's focus is
// passed along so that the meaning of a key can depend on it.
void TFPrincipal::keyPressEvent(QKeyEvent* e) {
    const TComandoPrincipal c = ComandoDaTecla(e->key(), e->modifiers(), m_grade->hasFocus());
    if (c != TComandoPrincipal::Nenhum) {
        Protegido("TFPrincipal", [&] { m_cmd.Executar(c); });
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFPrincipal::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first successful preparation counts; later shows keep the lists and the selected
    // table.
    if (!m_preparado)
        Preparar();
}

// Hands control back to the other board if one is installed and accepts it. The window is hidden,
// not closed, so it can be shown again with its state intact.
bool TFPrincipal::DevolverAoQuadro() {
    const auto& voltar = m_s.VoltarAoQuadro;
    if (!voltar || !voltar())
        return false;
    hide();
    return true;
}

// Three outcomes, tried in order: back to the other board, abandoned by the gate, or closed. The
// first leaves the gate alone, because the program keeps running, and AoEncerrar runs only after
// the close is accepted.
void TFPrincipal::closeEvent(QCloseEvent* e) {
    // Closed while the V2 board waits behind it: the board again, the
    // program goes on (the board's own close runs the gate).
    if (DevolverAoQuadro()) {
        e->ignore();
        return;
    }
    if (PortaoFechamento && !PortaoFechamento()) {
        e->ignore();  // the close is abandoned silently
        return;
    }
    e->accept();
    if (AoEncerrar)
        AoEncerrar();
}

// Installs the default services and registers this screen. The lambdas keep a reference to c,
// which must outlive them. Services already set are left alone, so a caller's own have to be in
// place before this call.
void RegistrarTelaPrincipalClassica(bd::Conexao& c, std::function<int()> codUsuario) {
    // QPointer turns null when the window is destroyed, so criar builds a new one instead of using
    // a dangling pointer.
    static QPointer<TFPrincipal> janela;
    TServicosPrincipal& s = ServicosPrincipal();
    if (!s.SenhaAdministrador)
        s.SenhaAdministrador = [](TCTipoUsuario) { return ValidarAdministrador(TTipoValidacao::Administrador); };
    if (!s.Configuracao)
        s.Configuracao = [&c] {
            // Created for the call and freed afterwards, also when it throws.
            TFConfiguracao f(c, ServicosPrincipal(), JanelaPrincipal() ? JanelaPrincipal()->Widget() : nullptr);
            f.exec();
        };
    // Shared by the window creator and by Abrir, so both give the same window. It is built at the
    // first request and reused after that.
    auto criar = [&c, codUsuario]() -> TFPrincipal* {
        if (!janela) {
            janela = new TFPrincipal(c, ServicosPrincipal());
            // The window outlives its close, because criar hands the same one out again.
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->AoEncerrar = [] { QCoreApplication::exit(0); };
        }
        if (codUsuario) {
            // Set on each request, also for a window that exists already, so a change of user is
            // picked up when the screen opens again.
            janela->Comandos().CodUsuario = codUsuario();
            janela->Comandos().LerCodUsuario = codUsuario;
        }
        DefinirJanelaPrincipal(janela);
        return janela;
    };
    DefinirCriadorJanelaPrincipal([criar]() -> IJanelaPrincipal* { return criar(); });
    TTelaPrincipal tela;
    tela.Nome = QStringLiteral("Clássica");
    // This screen is the one chosen unless the setting is true: no row, a null value or false each
    // give true here.
    tela.Configurada = [&c] {
        const auto r = c.executar(QStringLiteral(
            "select coalesce(usar_tela_restaurante_v2, false) from configuracao2 order by codconfiguracao limit 1"));
        return !(r.linhas() && r.valor(0, 0).toBool());
    };
    // The size first grows to the layout's minimum and is then cut to the available screen, so the
    // screen has the last word: a minimum of 1100 px on a screen 1024 px wide asks for 1024.
    tela.Abrir = [criar] {
        TFPrincipal* j = criar();
        // Never wider or taller than the screen it opens on.
        if (const QScreen* s = QGuiApplication::primaryScreen())
            j->resize(j->size().expandedTo(j->minimumSizeHint()).boundedTo(s->availableGeometry().size()));
        j->show();
        j->activateWindow();
        return true;
    };
    RegistrarTelaPrincipal(tela);
}

} // namespace mesalto::shell
