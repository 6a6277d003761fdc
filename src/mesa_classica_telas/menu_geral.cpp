/*
 * Runs the classic general menu: a row of buttons above two pages, one launching items into a
 * table and one choosing the customer of a delivery. Whether the pages are hidden, and which one
 * is current, is the screen's state: the shortcut letters, Esc and the back button decide by it. A
 * table comes from TFOpcoesMesa or from a supplied function, stays in m_mesaAtual and receives the
 * items that gravar saves. The rules classes do the work and the outside actions are optional
 * functions, while this code moves values between them and the widgets. After each change the
 * lists are read again from the database.
 */
#include "mesa_classica_telas/menu_geral.h"
#include "plataforma/erros/erro_operador.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa_classica_telas/lista_dados.h"
#include "mesa/classica_lancamento.h"
#include "mesa/classica_utilidades.h"
#include "mesa/controller_mesa.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/campo.h"
#include "plataforma/nucleo/formatador.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QStackedWidget>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// Not auto-default, so Enter in an edit isn't taken as a click on one of these buttons. The parent
// owns the button.
QPushButton* botao(const QString& t, QWidget* pai) {
    auto* b = new QPushButton(t, pai);
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

// ---------------------------------------------------------------- table dialog

TFOpcoesMesa::TFOpcoesMesa(mesa::TMenuGeralClassico& AMenu, std::function<int()> AVendedorLogado,
                           mesa::TImprimirContaClassica AImprimir, QWidget* parent)
    : QDialog(parent), m_menu(AMenu), m_vendedor(std::move(AVendedorLogado)), m_imprimir(std::move(AImprimir)) {
    setWindowTitle(QStringLiteral("OPÇÕES "));
    // CustomizeWindowHint drops the default title bar buttons and leaves just the title, so the
    // dialog is left by its own exit button or by the keys handled in eventFilter.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* rot = new QLabel(QStringLiteral("Nº MESA"), this);
    rot->setAlignment(Qt::AlignCenter);
    m_mesa = new QLineEdit(this);
    m_mesa->setObjectName(QStringLiteral("EdtMesa"));
    m_mesa->setAlignment(Qt::AlignCenter);
    m_mesa->setMaxLength(4);
    // Digits only, which frees the letters to act as shortcuts while the number has the focus.
    m_mesa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_mesa));
    QFont f = m_mesa->font();
    f.setPointSize(f.pointSize() + 8);
    m_mesa->setFont(f);
    // The filter sees a key before the edit does; without it the validator would refuse the
    // letters and no shortcut would work.
    m_mesa->installEventFilter(this);
    m_lancar = botao(QStringLiteral("L - LANÇAR"), this);
    m_conta = botao(QStringLiteral("C - CONTA"), this);
    m_pagar = botao(QStringLiteral("P - PAGAR"), this);
    m_sair = botao(QStringLiteral("V/ESC - SAIR"), this);
    connect(m_lancar, &QPushButton::clicked, this, &TFOpcoesMesa::Lancar);
    connect(m_conta, &QPushButton::clicked, this, &TFOpcoesMesa::ImprimirConta);
    connect(m_pagar, &QPushButton::clicked, this, &TFOpcoesMesa::Pagar);
    connect(m_sair, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(rot);
    l->addWidget(m_mesa);
    for (auto* b : {m_lancar, m_conta, m_pagar, m_sair})
        l->addWidget(b);
    resize(260, 300);
}

// Upper or lower case; a letter other than L, C or P, such as V, gives the exit button.
QPushButton* TFOpcoesMesa::Botao(QChar letra) const {
    switch (letra.toUpper().unicode()) {
    case 'L': return m_lancar;
    case 'C': return m_conta;
    case 'P': return m_pagar;
    default: return m_sair;
    }
}

void TFOpcoesMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_mesa->clear();
    m_mesa->setFocus();
}

// Watches keys in the number edit alone. A handled key returns true, so neither the edit nor the
// dialog acts on it again; Enter would otherwise go on to the dialog's own handling. Digits fall
// through and are typed.
bool TFOpcoesMesa::eventFilter(QObject* o, QEvent* e) {
    if (o == m_mesa && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text().toUpper();
        if (k->key() == Qt::Key_Escape || t == QLatin1String("V")) {
            reject();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || t == QLatin1String("L")) {
            Lancar();
            return true;
        }
        if (t == QLatin1String("C")) {
            ImprimirConta();
            return true;
        }
        if (t == QLatin1String("P")) {
            Pagar();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFOpcoesMesa::Lancar() {
    // Kept even when no table comes back, since the caller reads Numero after the dialog closes.
    Numero = m_mesa->text().trimmed();
    Mesa = m_menu.Lancar(Numero, m_vendedor ? m_vendedor() : 0);
    // A null table leaves the dialog open for another number; a table closes it, and the caller
    // takes it from Mesa.
    if (Mesa)
        accept();
}

// The account and the payment get the number as typed, and neither closes the dialog, so another
// action on the same table can follow.
void TFOpcoesMesa::ImprimirConta() { m_menu.Conta(m_mesa->text(), m_imprimir); }
void TFOpcoesMesa::Pagar() { m_menu.Pagar(m_mesa->text()); }

// ---------------------------------------------------------------- general menu

TFMenuGeral::TFMenuGeral(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                         TServicosMenuGeral AServicos, QWidget* parent)
    : QDialog(parent), m(AControlador), p(APerguntas), s(std::move(AServicos)), m_itens(AControlador.Conexao()) {
    setWindowTitle(QStringLiteral("Menu Geral"));
    // The order matters: the menu rules are built with a reference to *m_funcoes.
    m_funcoes = std::make_unique<mesa::TFuncoesMesaClassica>(m, p);
    m_menu = std::make_unique<mesa::TMenuGeralClassico>(m, p, *m_funcoes);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    m_btnMesa = botao(QStringLiteral("M - MESA"), this);
    m_btnBalcao = botao(QStringLiteral("B - BALCAO"), this);
    m_btnEntrega = botao(QStringLiteral("E - ENTREGA"), this);
    for (auto* b : {m_btnMesa, m_btnBalcao, m_btnEntrega})
        topo->addWidget(b);
    topo->addStretch();
    // No window manager draws a close button on a touch terminal.
    m_btnVoltar = botao(QStringLiteral("ESC - VOLTAR"), this);
    m_btnVoltar->setObjectName(QStringLiteral("BtnVoltar"));
    topo->addWidget(m_btnVoltar);
    connect(m_btnVoltar, &QPushButton::clicked, this, &TFMenuGeral::Escape);
    connect(m_btnMesa, &QPushButton::clicked, this, &TFMenuGeral::AbrirMesa);
    // Without a counter function the button does nothing. Otherwise the counter and delivery
    // buttons are hidden while it runs and come back when it returns.
    connect(m_btnBalcao, &QPushButton::clicked, this, [this] {
        if (!s.Balcao)
            return;
        mostrarTopo(false);
        s.Balcao();
        mostrarTopo(true);
    });
    connect(m_btnEntrega, &QPushButton::clicked, this, &TFMenuGeral::AbrirEntrega);

    // Holds both pages. Hidden means the top menu is active, so showing or hiding it changes what
    // the keys do as well as what is seen.
    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControlPrincipal"));
    m_pagLancamento = new QWidget(m_paginas);
    m_pagLancamento->setObjectName(QStringLiteral("TabLancarItemMesa"));
    auto* pl = new QVBoxLayout(m_pagLancamento);
    m_titulo = new QLabel(QStringLiteral("LANÇANDO ITEM NA MESA"), m_paginas);
    m_titulo->setObjectName(QStringLiteral("PanelTitulo"));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setStyleSheet(QStringLiteral("background:#1f4e79; color:white; font-weight:bold; font-size:16pt; padding:6px;"));
    auto* g = new QGridLayout;
    m_codigo = new QLineEdit(m_paginas);
    m_codigo->setObjectName(QStringLiteral("EdtCodProduto"));
    m_produto = new QComboBox(m_paginas);
    m_produto->setObjectName(QStringLiteral("DBLookupProdutos"));
    m_btnBuscar = botao(QStringLiteral("B - Buscar"), m_paginas);
    m_qtd = new QDoubleSpinBox(m_paginas);
    m_qtd->setObjectName(QStringLiteral("CEQuantidade"));
    m_qtd->setDecimals(2);
    m_qtd->setRange(0, 999);
    m_qtd->setValue(1);
    m_unit = new QLineEdit(m_paginas);
    m_unit->setEnabled(false);
    m_total = new QLineEdit(m_paginas);
    m_total->setObjectName(QStringLiteral("CETotalProduto"));
    m_total->setReadOnly(true);
    m_codGarcom = new QLineEdit(m_paginas);
    m_codGarcom->setObjectName(QStringLiteral("EdtCodFuncionario"));
    m_garcom = new QComboBox(m_paginas);
    m_garcom->setObjectName(QStringLiteral("DBLookupGarcom"));
    m_obs = new QLineEdit(m_paginas);
    m_obs->setObjectName(QStringLiteral("EditObservacoes"));
    // One validator serves both code edits; it belongs to the dialog, so it outlives neither the
    // dialog nor its edits.
    const auto digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    m_codigo->setValidator(digitos);
    m_codGarcom->setValidator(digitos);
    const QStringList rot1 = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QString(), QStringLiteral("QTD"),
                              QStringLiteral("R$ UNT."), QStringLiteral("R$ TOTAL")};
    // Captions and widgets are matched by position: an entry added to one list needs its pair in
    // the other. The search button is third and has an empty caption.
    QList<QWidget*> lin1 = {m_codigo, m_produto, m_btnBuscar, m_qtd, m_unit, m_total};
    // A capital's accent ("Ó", "Ç") reaches past the ascent: a pixel above
    // and below keeps it inside a label laid out at its height.
    const auto rotulo = [this](const QString& t) {
        auto* l = new QLabel(t, m_paginas);
        l->setContentsMargins(0, 1, 0, 1);
        return l;
    };
    for (int i = 0; i < lin1.size(); ++i) {
        g->addWidget(rotulo(rot1[i]), 0, i);
        g->addWidget(lin1[i], 1, i);
    }
    g->addWidget(rotulo(QStringLiteral("CÓDIGO")), 2, 0);
    g->addWidget(rotulo(QStringLiteral("NOME GARCOM")), 2, 1);
    g->addWidget(rotulo(QStringLiteral("OBSERVAÇÃO")), 2, 3);
    g->addWidget(m_codGarcom, 3, 0);
    g->addWidget(m_garcom, 3, 1, 1, 2);
    g->addWidget(m_obs, 3, 3, 1, 3);
    g->setColumnStretch(1, 3);
    // The lines of one open order, without the products of type 'Acréscimo'. The coalesce on the
    // type keeps products whose type is null, which a plain <> would drop. The left joins keep
    // lines without an attendant or a table of origin, and the coalesce on the table's name stops
    // a null from wiping out the whole description. With the type "Mesa" and a line moved from
    // table "12", the description ends in " (Transf. da Mesa 12)". Cancelled lines aren't filtered
    // out; they are painted red below.
    m_itens.SetSQL(QStringLiteral(
        "select pp.sequencia, pp.codprodutopedido, pro.codproduto, pro.descricao || case when "
        "coalesce(pp.codmesaorigem, 0) > 0 then ' (Transf. da ' || :tipo || ' ' || coalesce(mo.nome, '') "
        "|| ')' else '' end as descricao, pp.quantidade, pp.valorunitario, pp.valortotal, v.nome as garcom, pp.situacao "
        "from produtopedido pp join pedido p on p.codpedido = pp.codpedido "
        "join produto pro on pro.codproduto = pp.codproduto "
        "left join vendedor v on v.codvendedor = pp.codvendedor "
        "left join mesa mo on mo.codmesa = pp.codmesaorigem "
        "where coalesce(pro.tipo, '') <> 'Acréscimo' and p.codpedido = :p and p.fechado = false "
        "order by pp.codprodutopedido"));
    // Opened empty once so the grid's columns are built with their captions;
    // each reopen keeps the fields' display settings.
    m_itens.ParamByName(QStringLiteral("p"), 0);
    m_itens.ParamByName(QStringLiteral("tipo"), m.TipoMesa());
    m_itens.Open();
    static const QList<std::tuple<QString, QString, QString>> colunas = {
        {QStringLiteral("codprodutopedido"), QStringLiteral("Nº"), QString()},
        {QStringLiteral("codproduto"), QStringLiteral("Cod."), QString()},
        {QStringLiteral("descricao"), QStringLiteral("Descrição"), QString()},
        {QStringLiteral("quantidade"), QStringLiteral("Qtde."), QStringLiteral("#,##0.000")},
        {QStringLiteral("valorunitario"), QStringLiteral("Valor Unit."), QStringLiteral("#,##0.00")},
        {QStringLiteral("valortotal"), QStringLiteral("Valor Total"), QStringLiteral("#,##0.00")},
        {QStringLiteral("garcom"), QStringLiteral("Garçom"), QString()}};
    // Everything is hidden first and the listed fields are shown again, so sequencia and situacao
    // stay out of sight but readable: cancelarItemAtual needs the first and the row colours the
    // second.
    for (int i = 0; i < m_itens.FieldCount(); ++i)
        m_itens.Field(i).SetVisible(false);
    for (const auto& [campo, rotulo, formato] : colunas) {
        auto& f = m_itens.FieldByName(campo);
        f.SetVisible(true);
        f.SetDisplayLabel(rotulo);
        if (!formato.isEmpty())
            f.SetDisplayFormat(formato);
    }
    m_grade = new controles::TDBGridC(m_paginas);
    m_grade->setObjectName(QStringLiteral("DBGridProdutoPedido"));
    m_grade->SetDataSource(&m_itens);
    // The header section has to exist before its mode is set, so this follows SetDataSource on the
    // opened dataset.
    m_grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grade->setToolTip(QStringLiteral("Para cancelar selecione o produto e aperte DELETE"));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->hide();
    // A cancelled line: white on red.
    CoresPorLinha(m_grade, [this](int linha) {
        // AtualizarPedido closes and reopens the dataset, so the state and the row range are
        // tested before the value is read. Since the colours include a background, a cancelled
        // line stays red when it is selected.
        const bool cancelado =
            m_itens.Active() && linha < m_itens.RecordCount() &&
            m_itens.FieldByName(QStringLiteral("situacao")).ValorNaLinha(linha).toString() == QLatin1String("Cancelado");
        return cancelado ? TCoresLinha{QColor(Qt::red), QColor(Qt::white)} : TCoresLinha{};
    });
    auto* rodape = new QHBoxLayout;
    m_totais = new QLabel(m_paginas);
    m_totais->setStyleSheet(QStringLiteral("font-weight:bold; font-size:12pt;"));
    m_btnConta = botao(QStringLiteral("C - CONTA"), m_paginas);
    rodape->addWidget(m_totais, 1);
    rodape->addWidget(m_btnConta);
    pl->addWidget(m_titulo);
    pl->addLayout(g);
    pl->addWidget(m_grade, 1);
    pl->addLayout(rodape);
    m_paginas->addWidget(m_pagLancamento);
    // Needs m_paginas, and must come before the event filter is installed below, so that the
    // delivery widgets are covered too.
    montarEntrega();
    m_paginas->hide();
    l->addLayout(topo);
    l->addWidget(m_paginas, 1);
    l->addStretch();

    // The code drives the product lookup and the lookup drives the price. A choice in the lookup
    // isn't written back to the code, and gravar saves what the lookup holds.
    connect(m_codigo, &QLineEdit::textChanged, this, &TFMenuGeral::produtoDoCodigo);
    connect(m_produto, &QComboBox::currentIndexChanged, this, [this] { recalcular(); });
    connect(m_qtd, &QDoubleSpinBox::valueChanged, this, [this] { recalcular(); });
    connect(m_codGarcom, &QLineEdit::textChanged, this, [this](const QString& t) {
        // An empty or unknown code leaves no attendant selected, and gravar then refuses the item.
        const int i = t.isEmpty() ? -1 : m_garcom->findData(t.toInt());
        m_garcom->setCurrentIndex(i);
    });
    connect(m_btnBuscar, &QPushButton::clicked, this, [this] {
        const int cod = s.PesquisarProduto ? s.PesquisarProduto() : 0;
        // The text is set rather than the lookup, so a found product takes the same path as a
        // typed code. Zero or less means nothing was chosen and empties the code.
        m_codigo->setText(cod > 0 ? QString::number(cod) : QString());
        m_codigo->setFocus();
    });
    connect(m_btnConta, &QPushButton::clicked, this, [this] {
        if (m_mesaAtual)
            m_menu->ContaPedido(m_mesaAtual->Codpedido, s.ImprimirConta);
    });
    // Enter moves on; Enter on the observation saves the item.
    for (QLineEdit* e : {m_codigo, m_codGarcom})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(m_obs, &QLineEdit::returnPressed, this, &TFMenuGeral::gravar);
    // Reaches the children that exist at this point, in both pages and inside the lookups and
    // grids. A widget created later needs its own installEventFilter to answer the shortcuts. The
    // dialog itself isn't among them; keyPressEvent covers it.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // A function given by the caller is kept; this default shows the table dialog.
    if (!s.PerguntarMesa)
        s.PerguntarMesa = [this](QString& numero) -> std::unique_ptr<domain::TMesa> {
            TFOpcoesMesa d(*m_menu, s.VendedorLogado, s.ImprimirConta, this);
            d.exec();
            numero = d.Numero;
            // The table is moved out before the local dialog is destroyed. It is null when the
            // dialog was left without a table, and AbrirMesa then goes back to the top menu.
            return std::move(d.Mesa);
        };
}

TFMenuGeral::~TFMenuGeral() = default;

// Exact match on the caption, first button found; null when there is none.
QPushButton* TFMenuGeral::Botao(const QString& texto) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

bool TFMenuGeral::LancamentoVisivel() const {
    // isHidden tells whether the pages themselves were hidden, whereas isVisible would also be
    // false while the dialog isn't on screen. The current page has to be tested too, because it
    // stays current after the pages are hidden.
    return !m_paginas->isHidden() && m_paginas->currentWidget() == m_pagLancamento;
}

bool TFMenuGeral::EntregaVisivel() const {
    return !m_paginas->isHidden() && m_paginas->currentWidget() == m_pagEntrega;
}

// The argument governs the counter and delivery buttons. The table and back buttons are shown
// either way, which undoes what AbrirEntrega hides.
void TFMenuGeral::mostrarTopo(bool v) {
    m_btnMesa->setVisible(true);
    m_btnBalcao->setVisible(v);
    m_btnEntrega->setVisible(v);
    m_btnVoltar->setVisible(true);
}

// The pages are hidden before the question, so the launching page of the previous table isn't left
// behind it. Voltar comes back here to ask for the next table.
void TFMenuGeral::AbrirMesa() {
    m_btnBalcao->hide();
    m_btnEntrega->hide();
    m_paginas->hide();
    QString numero;
    auto mesa = s.PerguntarMesa(numero);
    if (mesa)
        AbrirLancamentoMesa(std::move(mesa), numero);
    else
        mostrarTopo(true);
}

void TFMenuGeral::carregarProdutos() {
    const bool alternativo = cfg().Ligada(QStringLiteral("exibircodalternativoa"), false);
    // Active products marked for the tablet, without the type 'Acréscimo'. With alternative codes
    // switched on, a product that has none is left out, since it couldn't be found by its code.
    const auto r = m.Conexao().executar(QStringLiteral(
        "select p.codproduto, p.descricao, coalesce(p.preco, 0), coalesce(p.codalternativoa, '') from produto p "
        "where p.inativo = false and coalesce(p.tipo, '') <> 'Acréscimo' and p.exibirtablet is true %1 "
        "order by p.descricao")
                                            .arg(alternativo ? QStringLiteral("and coalesce(p.codalternativoa, '') <> ''")
                                                             : QString()));
    // Otherwise clear and addItem would change the current index and run recalcular while m_precos
    // is still partly filled.
    m_produto->blockSignals(true);
    m_produto->clear();
    m_precos.clear();
    for (int i = 0; i < r.linhas(); ++i) {
        m_produto->addItem(r.valor(i, 1).toString(), r.valor(i, 0).toInt());
        // The alternative code sits in a second role beside the product code; produtoDoCodigo
        // searches one or the other.
        m_produto->setItemData(i, r.valor(i, 3).toString(), Qt::UserRole + 1);
        // Row i of the lookup and entry i of m_precos are the same product. recalcular depends on
        // it, so the lookup must not be sorted or filtered on its own.
        m_precos.push_back({r.valor(i, 0).toInt(), r.valor(i, 2).toDouble()});
    }
    m_produto->setCurrentIndex(-1);
    m_produto->blockSignals(false);
    const auto v = m.Conexao().executar(QStringLiteral("select codvendedor, nome from vendedor "
                                                       "where coalesce(inativo, false) = false order by nome"));
    m_garcom->clear();
    for (int i = 0; i < v.linhas(); ++i)
        m_garcom->addItem(v.valor(i, 1).toString(), v.valor(i, 0).toInt());
    // Adding to an empty combo box selects its first entry; this takes the selection away, so
    // nobody is charged with an item by default.
    m_garcom->setCurrentIndex(-1);
}

// Turns the typed code into a row of the lookup. With alternative codes on, the texts are compared
// without regard to case and the first match stops the loop; otherwise the product code is looked
// up as a number. No match or an empty code gives -1, which clears the product.
void TFMenuGeral::produtoDoCodigo(const QString& t) {
    int i = -1;
    if (!t.isEmpty()) {
        if (cfg().Ligada(QStringLiteral("exibircodalternativoa"), false)) {
            for (int k = 0; k < m_produto->count() && i < 0; ++k)
                if (m_produto->itemData(k, Qt::UserRole + 1).toString().compare(t, Qt::CaseInsensitive) == 0)
                    i = k;
        } else {
            i = m_produto->findData(t.toInt());
        }
    }
    m_produto->setCurrentIndex(i);
    // Called directly because currentIndexChanged stays silent when the index is the same as
    // before, and the price and total may have been cleared meanwhile.
    recalcular();
}

void TFMenuGeral::recalcular() {
    const int i = m_produto->currentIndex();
    // No product, so price and total are blanked instead of showing those of the previous one.
    if (i < 0 || i >= m_precos.size()) {
        m_unit->clear();
        m_total->clear();
        return;
    }
    const double preco = m_precos[i].second;
    m_unit->setText(FormatarNumero(preco, 2));
    m_total->setText(FormatarNumero(mesa::TLancamentoProdutoMesaClassico::TotalDaLinha(preco, m_qtd->value()), 2));
}

void TFMenuGeral::AbrirLancamentoMesa(std::unique_ptr<domain::TMesa> AMesa, const QString& ANumero) {
    // From here the screen owns the table; AtualizarPedido, gravar and the account button all work
    // on m_mesaAtual.
    m_mesaAtual = std::move(AMesa);
    try {
        carregarProdutos();
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e) + QStringLiteral(" Erro ao carregar dados dos produtos"));
        return;
    }
    m_paginas->setCurrentWidget(m_pagLancamento);
    m_paginas->show();
    m_titulo->setText(QStringLiteral("LANÇANDO ITEM NA MESA ") + ANumero);
    AtualizarPedido();
    const auto itens = m.CarregarItensPedido(m_mesaAtual->Codpedido, true, false);
    // Proposes the attendant of the order's first item, or none for an order without items. It has
    // to come after carregarProdutos, which fills the list this code is looked up in.
    m_codGarcom->setText(itens.empty() ? QString() : QString::number(itens.front()->Codvendedor));
    m_codigo->clear();
    m_codigo->setFocus();
}

// Reads the lines and the totals again from the database. Parameters are set while the dataset is
// closed and take effect on Open. Without a table it does nothing.
void TFMenuGeral::AtualizarPedido() {
    if (!m_mesaAtual)
        return;
    m_itens.Close();
    m_itens.ParamByName(QStringLiteral("p"), m_mesaAtual->Codpedido);
    m_itens.ParamByName(QStringLiteral("tipo"), m.TipoMesa());
    m_itens.Open();
    // The lines are ordered by codprodutopedido, so this puts the cursor on the one with the
    // highest number.
    m_itens.Last();
    const auto tot = m.Conexao().executar(QStringLiteral("select m.nome, p.valortotalproduto, p.valortotalcomissao, "
                                                         "p.valortotalnf from mesa m join pedido p on p.codpedido = m.codpedido "
                                                         "where m.codpedido = :p"),
                                          {{QStringLiteral("p"), m_mesaAtual->Codpedido}});
    // The totals are the ones stored on the order, not a sum of the grid. The four values go into
    // a single arg call, so a table name that contains something like "%2" isn't filled in again.
    // Without a row the label keeps its text.
    if (tot.linhas())
        m_totais->setText(QStringLiteral("MESA %1    PRODUTOS %2    COMISSÃO %3    GERAL %4")
                              .arg(tot.valor(0, 0).toString(), FormatarNumero(tot.valor(0, 1).toDouble(), 2),
                                   FormatarNumero(tot.valor(0, 2).toDouble(), 2),
                                   FormatarNumero(tot.valor(0, 3).toDouble(), 2)));
}

// Saves the item on the form, started by Enter in the observation. A missing product or attendant
// gives a message and moves the focus to the code to be typed, with the other fields untouched.
void TFMenuGeral::gravar() {
    if (!m_mesaAtual)
        return;
    if (m_produto->currentIndex() < 0) {
        p.Mensagem(QStringLiteral("Selecione um produto !"));
        m_codigo->setFocus();
        return;
    }
    if (m_garcom->currentIndex() < 0) {
        p.Mensagem(QStringLiteral("Selecione um garcom !"));
        m_codGarcom->setFocus();
        return;
    }
    bool fechar = false;
    mesa::TMenuGeralClassico::TItemMenu item;
    // Product and attendant are taken from the lookups, where a typed code has already been
    // resolved.
    item.CodProduto = m_produto->currentData().toInt();
    item.CodVendedor = m_garcom->currentData().toInt();
    item.Quantidade = m_qtd->value();
    item.Observacao = m_obs->text();
    try {
        m_menu->AdicionarProduto(*m_mesaAtual, item, fechar);
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e));
    }
    // The rules can ask through fechar for the menu to close; the form isn't refreshed in that
    // case.
    if (fechar) {
        reject();
        return;
    }
    // Shows the order as it now stands in the database and readies the form for the next item:
    // quantity 1, no observation. The attendant isn't cleared, so a run of items needs the code
    // once.
    AtualizarPedido();
    m_total->clear();
    m_obs->clear();
    m_qtd->setValue(1);
    m_codigo->clear();
    m_codigo->setFocus();
}

void TFMenuGeral::cancelarItemAtual() {
    // The grid's row is used as the dataset's row, counted from 0; with nothing selected it is -1
    // and the method returns.
    const int r = m_grade->currentIndex().row();
    if (!m_mesaAtual || !m_itens.Active() || r < 0 || r >= m_itens.RecordCount())
        return;
    try {
        // The line is identified by the hidden sequencia field, not by the number shown in the
        // first column.
        m_menu->CancelarItem(*m_mesaAtual, m_itens.FieldByName(QStringLiteral("sequencia")).ValorNaLinha(r).toInt());
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e));
    }
    // Runs after a failure too, so the grid shows what the database really holds.
    AtualizarPedido();
}

// ---------------------------------------------------------------- delivery tab

void TFMenuGeral::montarEntrega() {
    m_pagEntrega = new QWidget(m_paginas);
    m_pagEntrega->setObjectName(QStringLiteral("TabEntrega"));
    auto* l = new QVBoxLayout(m_pagEntrega);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("NOME/TELEFONE"), m_pagEntrega));
    m_pesqCliente = new QLineEdit(m_pagEntrega);
    m_pesqCliente->setObjectName(QStringLiteral("EdtPesqNomeTelefone"));
    m_pesqCliente->setPlaceholderText(QStringLiteral("Digite aqui para pesquisar"));
    QFont fb = m_pesqCliente->font();
    fb.setPointSize(fb.pointSize() + 4);
    m_pesqCliente->setFont(fb);
    auto* limpar = new QPushButton(QStringLiteral("✕"), m_pagEntrega);
    limpar->setObjectName(QStringLiteral("BtnLimpaTexto"));
    limpar->setAutoDefault(false);
    // A click on the button leaves the focus in the search edit, so typing can go on at once.
    limpar->setFocusPolicy(Qt::NoFocus);
    busca->addWidget(m_pesqCliente, 1);
    busca->addWidget(limpar);
    auto* grupo = new QGroupBox(QStringLiteral("Cliente Selecionado"), m_pagEntrega);
    auto* g = new QGridLayout(grupo);
    // The order of these captions is the order in which mostrarCliente lists the values; changing
    // one alone would put data under the wrong caption.
    const QStringList rotulos = {QStringLiteral("Nome"),        QStringLiteral("Telefone"), QStringLiteral("Endereço"),
                                 QStringLiteral("Número"),      QStringLiteral("Complemento"),
                                 QStringLiteral("Bairro"),      QStringLiteral("Observação")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* e = new QLineEdit(grupo);
        e->setReadOnly(true);
        m_dadosCliente.append({rotulos[i], e});
        // Three fields to a row, each caption above its edit. Entry 4, "Complemento", has 4 / 3 =
        // 1, so its caption goes to row 2 and its edit to row 3, in column 4 % 3 = 1; entry 6
        // starts rows 4 and 5.
        g->addWidget(new QLabel(rotulos[i], grupo), (i / 3) * 2, i % 3);
        g->addWidget(e, (i / 3) * 2 + 1, i % 3);
        if (rotulos[i] == QLatin1String("Telefone"))
            e->installEventFilter(this); // rewritten in the restaurant's format when left
    }
    auto* botoes = new QHBoxLayout;
    m_btnNova = botao(QStringLiteral("N - NOVA"), m_pagEntrega);
    m_btnCliente = botao(QStringLiteral("C - CLIENTE"), m_pagEntrega);
    m_btnEntregas = botao(QStringLiteral("E - ENTREGAS"), m_pagEntrega);
    m_btnSairEntrega = botao(QStringLiteral("ESC - SAIR"), m_pagEntrega);
    for (auto* b : {m_btnNova, m_btnCliente, m_btnEntregas, m_btnSairEntrega})
        botoes->addWidget(b);
    // Fields first, grid second: the header sections stretched below exist only once the dataset
    // has its fields. Name and address share the free width.
    CriarLista(m_listaClientes, {{QStringLiteral("codcliente"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                                 {QStringLiteral("nome"), dados::TipoCampo::Texto, QStringLiteral("Nome")},
                                 {QStringLiteral("telefone"), dados::TipoCampo::Texto, QStringLiteral("Telefone")},
                                 {QStringLiteral("endereco"), dados::TipoCampo::Texto, QStringLiteral("Endereço")}});
    m_gradeClientes = GradeDeLista(m_pagEntrega, m_listaClientes);
    m_gradeClientes->setObjectName(QStringLiteral("DBGridCliente"));
    m_gradeClientes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_gradeClientes->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // A right click lists the actions added to the grid, here the one that changes the customer.
    m_gradeClientes->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* alterar = new QAction(QStringLiteral("Alterar"), m_gradeClientes);
    m_gradeClientes->addAction(alterar);
    l->addLayout(busca);
    l->addWidget(grupo);
    l->addLayout(botoes);
    l->addWidget(m_gradeClientes, 1);
    m_paginas->addWidget(m_pagEntrega);

    connect(limpar, &QPushButton::clicked, m_pesqCliente, &QLineEdit::clear);
    connect(m_pesqCliente, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Typing retries the load when the list is empty, for instance after a failed read;
        // otherwise the search runs over the customers in memory.
        if (m_clientes.isEmpty())
            carregarClientes(0);
        PesqClienteEntrega(t);
    });
    // Enter goes one of two ways: a match starts a delivery for that customer, no match opens the
    // registration with the typed text.
    connect(m_pesqCliente, &QLineEdit::returnPressed, this, [this] {
        if (PesqClienteEntrega(m_pesqCliente->text()))
            NovaEntrega();
        else
            CadastrarCliente();
    });
    // The selection model is replaced when a view gets a new model, so this connection has to come
    // after the grid was given its dataset.
    connect(m_gradeClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { mostrarCliente(i.row()); });
    m_gradeClientes->_OnDblClick = [this] { NovaEntrega(); };
    connect(alterar, &QAction::triggered, this, &TFMenuGeral::AlterarCliente);
    connect(m_btnNova, &QPushButton::clicked, this, &TFMenuGeral::NovaEntrega);
    connect(m_btnCliente, &QPushButton::clicked, this, &TFMenuGeral::CadastrarCliente);
    connect(m_btnEntregas, &QPushButton::clicked, this, &TFMenuGeral::ListaEntregas);
    connect(m_btnSairEntrega, &QPushButton::clicked, this, &TFMenuGeral::SairEntrega);
}

// Finds an edit by its exact caption; null for a caption that isn't on the form.
QLineEdit* TFMenuGeral::CampoCliente(const QString& rotulo) const {
    for (const auto& [r, e] : m_dadosCliente)
        if (r == rotulo)
            return e;
    return nullptr;
}

// Reloads the customers and puts the cursor on the code in posicionar, or on the first one when
// the code is 0 or isn't found. A failed read shows the message and leaves the previous list and
// rows in place.
void TFMenuGeral::carregarClientes(int posicionar) {
    try {
        m_clientes = mesa::ClientesEntrega(m.Conexao());
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e));
        return;
    }
    int linha = m_clientes.isEmpty() ? -1 : 0;
    // Keeps the grid from following each of the appended rows; it is released once the list is
    // complete.
    m_listaClientes.DisableControls();
    m_listaClientes.EmptyDataSet();
    for (int i = 0; i < m_clientes.size(); ++i) {
        const auto& c = m_clientes[i];
        // Dataset row i must stay the same customer as m_clientes[i]: clienteAtual and
        // mostrarCliente use the grid's row as an index into the vector.
        m_listaClientes.AppendRecord({c.CodCliente, c.Nome, c.Telefone, c.Endereco});
        if (c.CodCliente == posicionar && posicionar > 0)
            linha = i;
    }
    m_listaClientes.EnableControls();
    // A customer found at index 2 is record 3.
    if (linha >= 0)
        m_listaClientes.SetRecNo(linha + 1);
    // Called directly since the row number may not have changed, in which case no signal comes,
    // and since an empty list (-1) has to blank the fields.
    mostrarCliente(linha);
}

void TFMenuGeral::mostrarCliente(int linha) {
    const bool ok = linha >= 0 && linha < m_clientes.size();
    // Stands in for a row out of range, so the same loop clears the edits. It must outlive the
    // reference c taken below.
    const mesa::TClienteEntregaMenu vazio;
    const auto& c = ok ? m_clientes[linha] : vazio;
    const QStringList v = {c.Nome, c.Telefone, c.Endereco, c.Numero, c.Complemento, c.Bairro, c.Observacao};
    for (int i = 0; i < m_dadosCliente.size() && i < v.size(); ++i)
        m_dadosCliente[i].second->setText(v[i]);
}

// The pointer goes into m_clientes and is void after carregarClientes replaces the vector; copy
// what is needed before a reload. Null when no row is selected.
const mesa::TClienteEntregaMenu* TFMenuGeral::clienteAtual() const {
    const int r = m_gradeClientes->currentIndex().row();
    return r >= 0 && r < m_clientes.size() ? &m_clientes[r] : nullptr;
}

void TFMenuGeral::AbrirEntrega() {
    m_btnBalcao->hide();
    m_btnMesa->hide();
    // The tab has its own "ESC - SAIR".
    m_btnVoltar->hide();
    m_paginas->setCurrentWidget(m_pagEntrega);
    m_paginas->show();
    // The customers are read afresh each time the tab opens, before the search is cleared, because
    // clearing it can trigger a search over the list.
    carregarClientes(0);
    m_pesqCliente->clear();
    m_pesqCliente->setFocus();
}

// linha goes in as the current row and comes back as the row found. The cursor moves only for a
// match on a different row, and that move updates the customer's data through the grid's signal.
// Without a match the selection stays.
bool TFMenuGeral::PesqClienteEntrega(const QString& texto) {
    int linha = m_gradeClientes->currentIndex().row();
    const bool achou = m_entrega.PesqClienteEntrega(m_clientes, texto, linha);
    if (achou && linha != m_gradeClientes->currentIndex().row())
        m_listaClientes.SetRecNo(linha + 1);
    return achou;
}

void TFMenuGeral::NovaEntrega() {
    try {
        // The customer can be null here, when the list has no current row; it is handed on as it
        // is.
        m_entrega.Nova(p, clienteAtual(), s.NovaEntrega);
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e));
    }
}

void TFMenuGeral::CadastrarCliente() {
    if (!s.CadastrarClienteComDados)
        return;
    QString nome, telefone;
    // The rules divide the typed text between name and phone. Mind the order: they fill the name
    // first, while the registration function takes the phone first.
    m_entrega.DadosCadastro(m_pesqCliente->text(), nome, telefone);
    int cod = 0;
    try {
        cod = s.CadastrarClienteComDados(telefone, nome);
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e));
    }
    // Reloaded in either case: on the new customer when a code came back, on the first row after
    // an error, because cod is still 0.
    carregarClientes(cod);
}

void TFMenuGeral::AlterarCliente() {
    const auto* c = clienteAtual();
    if (!c || c->CodCliente <= 0 || !s.AlterarCliente)
        return;
    // Copied before the call, as c would dangle after the reload. If the change fails, cod still
    // holds this customer and the list returns to it.
    int cod = c->CodCliente;
    try {
        cod = s.AlterarCliente(cod);
    } catch (const std::exception& e) {
        p.Mensagem(erros::TextoErroOperador(e));
    }
    carregarClientes(cod);
}

void TFMenuGeral::ListaEntregas() {
    if (s.ListaEntregas)
        s.ListaEntregas();
}

void TFMenuGeral::SairEntrega() {
    m_paginas->hide();
    mostrarTopo(true);
}

void TFMenuGeral::Voltar() {
    // Read before the pages are hidden, since afterwards the answer would be false. Leaving the
    // launching page asks for another table, while leaving the delivery page ends at the top menu.
    const bool lancando = LancamentoVisivel();
    m_paginas->hide();
    mostrarTopo(true);
    if (lancando)
        AbrirMesa();
}

// One step back at a time: from a page to what Voltar decides, from the top menu out of the
// screen.
void TFMenuGeral::Escape() {
    if (m_paginas->isHidden())
        reject();
    else
        Voltar();
}

// Sees the events of the child widgets before they do and turns keys into actions according to the
// visible page. True ends the key there; a key that isn't handled goes on to its widget.
bool TFMenuGeral::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && o == CampoCliente(QStringLiteral("Telefone"))) {
        auto* fone = static_cast<QLineEdit*>(o);
        // The loss of focus isn't consumed, and the text is set only if the format changed it.
        const QString formatado = mesa::FormatarTelefoneRestaurante(fone->text());
        if (formatado != fone->text())
            fone->setText(formatado);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == m_grade && k->key() == Qt::Key_Delete) {
        cancelarItemAtual();
        return true;
    }
    // Esc leaves the tab or the form from any field (a lookup's open list
    // closes itself first).
    if (k->key() == Qt::Key_Escape && !QApplication::activePopupWidget()) {
        Escape();
        return true;
    }
    // The lookups and the observation keep their letters.
    auto* foco = qobject_cast<QWidget*>(o);
    // The ancestor tests cover the widgets inside the lookups, such as the open list, so typing a
    // letter there picks an entry instead of starting an action.
    if (foco == m_produto || foco == m_garcom || foco == m_obs || m_produto->isAncestorOf(foco) ||
        m_garcom->isAncestorOf(foco))
        return QDialog::eventFilter(o, e);
    // Keys without text, such as the arrows, give an empty string and match none of the letters
    // below.
    const QString t = k->text().toUpper();
    const bool topo = m_paginas->isHidden();
    const bool entrega = EntregaVisivel();
    // The customer search and data edits keep their letters too.
    if (entrega && k->key() != Qt::Key_Escape &&
        (foco == m_pesqCliente || (foco && m_pagEntrega->isAncestorOf(foco) && qobject_cast<QLineEdit*>(foco))))
        return QDialog::eventFilter(o, e);
    if (k->key() == Qt::Key_Escape) {
        Escape();
        return true;
    }
    if (t == QLatin1String("N") && entrega) {
        NovaEntrega();
        return true;
    }
    if (t == QLatin1String("M") && topo) {
        AbrirMesa();
        return true;
    }
    // One letter, two meanings: from the top menu it opens the delivery page, on that page the
    // list of deliveries. While a table is being launched it does nothing here.
    if (t == QLatin1String("E") && (topo || entrega)) {
        (topo ? m_btnEntrega : m_btnEntregas)->click();
        return true;
    }
    // The counter from the top menu, the product search on the launching page. The code edits
    // there accept digits only, so the letter isn't lost to them.
    if (t == QLatin1String("B") && !entrega) {
        (topo ? m_btnBalcao : m_btnBuscar)->click();
        return true;
    }
    // The customer registration on the delivery page, the account on the launching page; ignored
    // in the top menu.
    if (t == QLatin1String("C") && !topo) {
        (entrega ? m_btnCliente : m_btnConta)->click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFMenuGeral::keyPressEvent(QKeyEvent* e) {
    // Keys that reach the dialog itself follow the same rules as those of its children. This must
    // run before QDialog's handler, which would close the whole menu on Esc instead of going one
    // step back.
    if (eventFilter(this, e))
        return;
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::mesa_classica_telas
