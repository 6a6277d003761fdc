/*
 * Shows the screen that launches products on a table's order, together with its product search
 * dialog. The product combo is the hub: the code edit, the alternative code edit and the search
 * grid move its current index, and produtoDaLinha then copies that product's code, alternative
 * code and price into the fields. A combo index is also the index in m_produtos and the search
 * list's record number minus one, so the three must be filled in the same order. m_carregando
 * mutes the change handlers while the code itself writes the fields. The screen switches between
 * idle and editing through habilitarCampos, and Mesa has to be set before a line can be saved.
 */
#include "mesa_classica_telas/lancamento_produto.h"

#include "controles/grid/enter_tab.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa_classica_telas/lista_dados.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/formatador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }

// An output field. NoFocus keeps it out of the Tab chain, so the operator moves between the
// editable controls alone.
QLineEdit* somenteLeitura(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// ---------------------------------------------------------------- search form

TFPesquisaProdLancamentoMesa::TFPesquisaProdLancamentoMesa(TFLancamentoProdutoMesa& ALancamento)
    : QDialog(&ALancamento), l(ALancamento) {
    setWindowTitle(QStringLiteral("Pesquisa Produto"));
    resize(560, 420);
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("EdtPesqProduto"));
    m_edit->installEventFilter(this);
    linha->addWidget(m_edit, 1);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    // Without autoDefault, QDialog does not take Ok as its default button, so Enter in the edit
    // does not press it.
    m_ok->setAutoDefault(false);
    linha->addWidget(m_ok);
    CriarLista(m_lista, {{QStringLiteral("codproduto"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                         {QStringLiteral("descricao"), dados::TipoCampo::Texto, QStringLiteral("Descrição")},
                         {QStringLiteral("preco"), dados::TipoCampo::Moeda, QStringLiteral("Preço"), QStringLiteral("#,##0.00")}});
    m_lista.DisableControls();
    // Records are appended in the order of Produtos(), which is what lets a row number here stand
    // for a line of the launching screen's combo. Sorting or filtering this list alone would
    // select the wrong product.
    for (const auto& x : l.Produtos())
        m_lista.AppendRecord({x.CodProduto, x.Descricao, QVariant::fromValue(Currency::deDouble(x.Preco))});
    m_lista.EnableControls();
    m_grade = GradeDeLista(this, m_lista);
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grade->installEventFilter(this);
    lay->addLayout(linha);
    lay->addWidget(m_grade, 1);
    // The grid is the launching screen's list: moving in it moves the lookup.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // An invalid index has row -1; passing it on would clear the product chosen in the
        // launching screen. The connection is made after the list is filled, so the filling itself
        // does not move the lookup.
        if (i.row() >= 0)
            l.DefinirLinhaProduto(i.row());
    });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int i = mesa::LocalizarPorInicio(l.Produtos(), t, [](const mesa::TProdutoLancavel& x) {
            return x.Descricao;
        });
        // LocalizarPorInicio gives an index from 0 and SetRecNo counts from 1: a match at index 0
        // goes to record 1. With no match the current row stays where it was.
        if (i >= 0)
            m_lista.SetRecNo(i + 1);
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_grade->_OnDblClick = [this] { accept(); };
}

void TFPesquisaProdLancamentoMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_edit->clear();
    const int atual = l.LinhaProduto();
    if (atual >= 0)
        m_lista.SetRecNo(atual + 1);
    m_edit->setFocus();
}

// Watches the edit and the grid. Returning true consumes the key, so the control under the focus
// does not also act on it.
bool TFPesquisaProdLancamentoMesa::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Down, and Left too, go from the edit to the grid, so Left does not move the text cursor
        // here.
        if (o == m_edit && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Left)) {
            m_grade->setFocus();
            return true;
        }
        if (o == m_grade && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- launching screen

TFLancamentoProdutoMesa::TFLancamentoProdutoMesa(mesa::TController_Mesa& AControlador,
                                                 mesa::IPerguntasClassicas& APerguntas,
                                                 mesa::TFuncoesMesaClassica& AFuncoes, QWidget* parent)
    : QDialog(parent), m(AControlador), p(APerguntas), f(AFuncoes), r(AControlador, APerguntas, AFuncoes) {
    setWindowTitle(QStringLiteral("Lançamento de Produto"));
    // No border icons: it closes only through "F3 - Voltar".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(820, 560);
    auto* lay = new QVBoxLayout(this);

    auto* cab = new QHBoxLayout;
    m_pedido = somenteLeitura(this);
    m_pedido->setObjectName(QStringLiteral("DBEditPedidoMesa"));
    m_nomeMesa = somenteLeitura(this);
    m_nomeMesa->setObjectName(QStringLiteral("DBEdit2"));
    m_garcom = somenteLeitura(this);
    m_garcom->setObjectName(QStringLiteral("DBEdit7"));
    for (auto [rot, e] : {std::pair{QStringLiteral("Nº Pedido"), m_pedido}, std::pair{QStringLiteral("Mesa"), m_nomeMesa},
                          std::pair{QStringLiteral("Garçom"), m_garcom}}) {
        cab->addWidget(new QLabel(rot, this));
        cab->addWidget(e, e == m_garcom ? 2 : 1);
    }

    auto* g = new QGridLayout;
    m_codAlt = new QLineEdit(this);
    m_codAlt->setObjectName(QStringLiteral("EdtCodAlternativoA"));
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("EdtCodProduto"));
    m_codigo->setMaxLength(14);
    // Digits alone are accepted, so the conversion to int in the handlers can fail just by being
    // empty or too large.
    m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_codigo));
    m_produto = new QComboBox(this);
    m_produto->setObjectName(QStringLiteral("DBLCBProdutos"));
    m_produto->setMinimumWidth(240);
    m_pesq = new QPushButton(QStringLiteral("F-1"), this);
    m_pesq->setObjectName(QStringLiteral("BtnPesqProduto"));
    m_qtd = new QDoubleSpinBox(this);
    m_qtd->setObjectName(QStringLiteral("EdtQuantidade"));
    // Three decimals allow quantities sold by weight, such as 0,350; the range rules out negative
    // ones.
    m_qtd->setDecimals(3);
    m_qtd->setRange(0, 99999);
    m_unit = new QDoubleSpinBox(this);
    m_unit->setObjectName(QStringLiteral("CEValorUnitario"));
    m_unit->setDecimals(2);
    m_unit->setRange(0, 9999999);
    m_unit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    for (auto* n : {m_qtd, m_unit}) {
        // With the Brazilian locale the comma is the decimal separator: 1,500 is one and a half,
        // not fifteen hundred.
        n->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        n->setAlignment(Qt::AlignRight);
    }
    m_total = somenteLeitura(this);
    m_total->setObjectName(QStringLiteral("CEValorTotal"));
    m_total->setAlignment(Qt::AlignRight);
    m_obs = new QLineEdit(this);
    m_obs->setObjectName(QStringLiteral("MemoObsProduto"));
    m_obs->setMaxLength(80);
    m_btnObs = new QPushButton(QStringLiteral("+"), this);
    m_btnObs->setObjectName(QStringLiteral("btnobs"));
    m_inserir = new QPushButton(QStringLiteral("Inserir"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_gravar = new QPushButton(QStringLiteral("Gravar"), this);
    const QStringList rotulos = {QStringLiteral("Cód. Alt. A"), QStringLiteral("Código"), QStringLiteral("Produto"),
                                 QString(), QStringLiteral("Qtde."), QStringLiteral("R$ Unit."),
                                 QStringLiteral("R$ Total")};
    // Paired with rotulos by position, seven of each; the empty label sits above the search
    // button. A control added here needs its label at the same index.
    const QList<QWidget*> linha1 = {m_codAlt, m_codigo, m_produto, m_pesq, m_qtd, m_unit, m_total};
    for (int i = 0; i < linha1.size(); ++i) {
        g->addWidget(new QLabel(rotulos[i], this), 0, i);
        g->addWidget(linha1[i], 1, i);
    }
    g->setColumnStretch(2, 4);
    g->addWidget(new QLabel(QStringLiteral("Observações do Produto"), this), 2, 0, 1, 3);
    g->addWidget(m_obs, 3, 0, 1, 3);
    g->addWidget(m_btnObs, 3, 3);
    auto* botoes = new QHBoxLayout;
    for (auto* b : {m_inserir, m_cancelar, m_gravar}) {
        // Keeps QDialog from taking one of these as its default button, where Enter in another
        // field could save or discard the line.
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        botoes->addWidget(b);
    }
    g->addLayout(botoes, 3, 4, 1, 3);

    // AtualizarPedido appends its values by position, so the order of these columns and of the
    // values there must change together.
    CriarLista(m_itens,
               {{QStringLiteral("codprodutopedido"), dados::TipoCampo::Inteiro32, QStringLiteral("Nº")},
                {QStringLiteral("descricao"), dados::TipoCampo::Texto, QStringLiteral("Descrição")},
                {QStringLiteral("quantidade"), dados::TipoCampo::Flutuante, QStringLiteral("Qtde."), QStringLiteral("#,##0.000")},
                {QStringLiteral("valorunitario"), dados::TipoCampo::Moeda, QStringLiteral("Valor Unit."), QStringLiteral("#,##0.00")},
                {QStringLiteral("valortotal"), dados::TipoCampo::Moeda, QStringLiteral("Valor Total"), QStringLiteral("#,##0.00")}});
    m_grade = new controles::TDBGridC(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->SetDataSource(&m_itens);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The grid just displays the lines; without focus it stays out of the keyboard path through
    // the fields.
    m_grade->setFocusPolicy(Qt::NoFocus);

    auto* rod = new QHBoxLayout;
    // The order is fixed by AtualizarPedido, which writes products, fee and grand total to
    // m_rodape 0, 1 and 2.
    const QStringList rr = {QStringLiteral("Produtos"), QStringLiteral("Taxa"), QStringLiteral("Tot. Geral")};
    for (int i = 0; i < 3; ++i) {
        m_rodape[i] = somenteLeitura(this);
        m_rodape[i]->setAlignment(Qt::AlignRight);
        rod->addWidget(new QLabel(rr[i], this));
        rod->addWidget(m_rodape[i]);
    }
    rod->addStretch();
    m_fechar = new QPushButton(QStringLiteral("F3 - Voltar"), this);
    m_fechar->setObjectName(QStringLiteral("BtnFechar"));
    m_fechar->setAutoDefault(false);
    m_fechar->setMinimumHeight(36);
    rod->addWidget(m_fechar);

    lay->addLayout(cab);
    lay->addLayout(g);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rod);
    // The typing path runs from the codes to Gravar. Qt skips m_unit in it while habilitarCampos
    // has given that field NoFocus.
    setTabOrder(m_codAlt, m_codigo);
    setTabOrder(m_codigo, m_produto);
    setTabOrder(m_produto, m_qtd);
    setTabOrder(m_qtd, m_unit);
    setTabOrder(m_unit, m_obs);
    setTabOrder(m_obs, m_gravar);

    m_enter = new controles::TEnterTabC(this);
    m_enter->SetEnterAsTab(true);

    connect(m_inserir, &QPushButton::clicked, this, &TFLancamentoProdutoMesa::Inserir);
    connect(m_cancelar, &QPushButton::clicked, this, &TFLancamentoProdutoMesa::Cancelar);
    connect(m_gravar, &QPushButton::clicked, this, &TFLancamentoProdutoMesa::Gravar);
    connect(m_fechar, &QPushButton::clicked, this, &TFLancamentoProdutoMesa::Voltar);
    connect(m_pesq, &QPushButton::clicked, this, &TFLancamentoProdutoMesa::Pesquisar);
    connect(m_btnObs, &QPushButton::clicked, this, &TFLancamentoProdutoMesa::Observacao);
    connect(m_codigo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_carregando || t.isEmpty())
            return;
        // The lookup runs at each digit: for 12, product 1 is selected after the first digit if it
        // exists, then product 12. An unknown code gives -1, and produtoDaLinha returns on that
        // without touching the typed text. A number too big for int converts to 0 and is looked up
        // as such.
        m_produto->setCurrentIndex(m_produto->findData(t.toInt()));
    });
    connect(m_codAlt, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_carregando)
            return;
        // Takes the first product whose alternative code equals the whole text; when several share
        // it, the choice is made in saiuCodAlternativo. The empty test matters because an emptied
        // field would otherwise match a product that has no alternative code.
        for (int i = 0; i < m_produtos.size(); ++i)
            if (!t.isEmpty() && m_produtos[i].CodAlternativoA == t) {
                DefinirLinhaProduto(i);
                return;
            }
    });
    // Each way of choosing a product ends here, since they all change the combo's index. Setting
    // the index it already has emits nothing.
    connect(m_produto, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            produtoDaLinha();
    });
    connect(m_qtd, &QDoubleSpinBox::valueChanged, this, [this] { recalcular(); });
    connect(m_unit, &QDoubleSpinBox::valueChanged, this, [this] { recalcular(); });
    // eventFilter needs these three for the lookups done when the focus leaves them, and the combo
    // also for its Down key.
    for (QWidget* w : {static_cast<QWidget*>(m_codigo), static_cast<QWidget*>(m_codAlt),
                       static_cast<QWidget*>(m_produto)})
        w->installEventFilter(this);
    // F1 and F3 work whichever control has the focus.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TFLancamentoProdutoMesa::Pesquisar);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &TFLancamentoProdutoMesa::Voltar);
    // Kept in a replaceable function. Pesquisar reads the dialog's result after it returns, so a
    // replacement has to run the dialog to its end or call accept or reject itself.
    MostrarPesquisa = [](TFPesquisaProdLancamentoMesa& d) { d.exec(); };
}

TFLancamentoProdutoMesa::~TFLancamentoProdutoMesa() = default;

int TFLancamentoProdutoMesa::LinhaProduto() const { return m_produto->currentIndex(); }

void TFLancamentoProdutoMesa::DefinirLinhaProduto(int ALinha) { m_produto->setCurrentIndex(ALinha); }

// Fills m_produtos and the combo in one order, with the product code as item data for findData. Qt
// selects the first item added to an empty combo, so the index is put back to -1 while
// m_carregando still mutes the handler; otherwise a reload would fill the fields with the first
// product.
void TFLancamentoProdutoMesa::carregarProdutos() {
    m_carregando = true;
    m_produtos = mesa::ProdutosLancaveis(m.Conexao());
    m_produto->clear();
    for (const auto& x : m_produtos)
        m_produto->addItem(x.Descricao, x.CodProduto);
    m_produto->setCurrentIndex(-1);
    m_carregando = false;
}

// Copies the current product to the fields. The flag stops the two code edits from starting their
// own lookups as they are written. recalcular returns while the flag is set, so it is called after
// the flag drops. Each run puts the product's own price back in m_unit, replacing one typed by
// hand.
void TFLancamentoProdutoMesa::produtoDaLinha() {
    const int i = m_produto->currentIndex();
    if (i < 0 || i >= m_produtos.size())
        return;
    m_carregando = true;
    m_codigo->setText(QString::number(m_produtos[i].CodProduto));
    m_codAlt->setText(m_produtos[i].CodAlternativoA);
    m_unit->setValue(m_produtos[i].Preco);
    m_carregando = false;
    recalcular();
}

void TFLancamentoProdutoMesa::recalcular() {
    if (m_carregando)
        return;
    // Gravar uses the same TotalDaLinha on the same two fields, so the total shown and the total
    // saved follow one rule.
    m_total->setText(FormatarNumero(mesa::TLancamentoProdutoMesaClassico::TotalDaLinha(m_unit->value(), m_qtd->value()), 2));
}

// Empties the line being typed. The total is written directly because recalcular is muted here,
// and clearing the combo's index keeps later focus changes from filling the fields again.
void TFLancamentoProdutoMesa::limparCampos() {
    m_carregando = true;
    m_total->setText(FormatarNumero(0, 2));
    m_unit->setValue(0);
    m_codigo->clear();
    m_codAlt->clear();
    m_obs->clear();
    m_produto->setCurrentIndex(-1);
    m_qtd->setValue(0);
    m_carregando = false;
}

// Switches between editing, with the fields, Gravar and Cancelar enabled, and idle, with just
// Inserir enabled among the entry controls. Call limparCampos before going idle: disabling a
// focused control moves the focus on, and the combo losing it with a product still selected would
// refill the fields.
void TFLancamentoProdutoMesa::habilitarCampos(bool AEditando) {
    for (QWidget* w : {static_cast<QWidget*>(m_gravar), static_cast<QWidget*>(m_cancelar),
                       static_cast<QWidget*>(m_qtd), static_cast<QWidget*>(m_codigo),
                       static_cast<QWidget*>(m_produto), static_cast<QWidget*>(m_obs), static_cast<QWidget*>(m_pesq),
                       static_cast<QWidget*>(m_codAlt), static_cast<QWidget*>(m_btnObs)})
        w->setEnabled(AEditando);
    m_inserir->setEnabled(!AEditando);
    // Unless the setting is on, the price can be seen but not typed, and Tab and the mouse pass it
    // by.
    const bool alteraUnit = cfg().Ligada2(QStringLiteral("restalterarvalorunitario"), false);
    m_unit->setEnabled(AEditando);
    m_unit->setReadOnly(!alteraUnit);
    m_unit->setFocusPolicy(alteraUnit ? Qt::StrongFocus : Qt::NoFocus);
    if (!AEditando) {
        m_inserir->setFocus();
        return;
    }
    // A new line starts with quantity 1, and the focus goes to whichever code field the
    // configuration prefers.
    m_qtd->setValue(1);
    (cfg().Ligada(QStringLiteral("exibircodalternativoa"), false) ? m_codAlt : m_codigo)->setFocus();
}

// Reloads products and order whenever the screen is shown. A failed load is reported and the
// screen still opens; the reset stands outside the try so that it starts empty and idle in that
// case too.
void TFLancamentoProdutoMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    try {
        carregarProdutos();
        AtualizarPedido();
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoProdutoMesa.showEvent")));
    }
    limparCampos();
    r.Cancelar();
    habilitarCampos(false);
}

// Without a table the order code is 0, and an order code that is not positive leaves the number
// blank. Nothing is caught here, so callers must handle a database error. The footer and the grid
// come from separate queries, so the footer need not equal the sum of the lines listed.
void TFLancamentoProdutoMesa::AtualizarPedido() {
    const int pedido = Mesa ? Mesa->Codpedido : 0;
    const auto d = mesa::DadosPedidoClassico(m.Conexao(), pedido);
    m_pedido->setText(d.CodPedido > 0 ? QString::number(d.CodPedido) : QString());
    m_nomeMesa->setText(d.Mesa);
    m_garcom->setText(d.Garcom);
    m_rodape[0]->setText(FormatarNumero(d.Produtos, 2));
    m_rodape[1]->setText(FormatarNumero(d.Taxa, 2));
    m_rodape[2]->setText(FormatarNumero(d.Geral, 2));
    // Read before the list is emptied: if the query throws, the previous lines remain in the grid.
    const auto itens = mesa::ItensNaoEnviados(m.Conexao(), pedido);
    m_itens.DisableControls();
    m_itens.EmptyDataSet();
    for (const auto& i : itens)
        m_itens.AppendRecord({i.CodProdutoPedido, i.Descricao, i.Quantidade,
                              QVariant::fromValue(Currency::deDouble(i.ValorUnitario)),
                              QVariant::fromValue(Currency::deDouble(i.ValorTotal))});
    m_itens.EnableControls();
    m_itens.Last();
}

// The product list is renewed before the state changes; if that fails, the screen stays idle and
// no launch is started.
void TFLancamentoProdutoMesa::Inserir() {
    try {
        carregarProdutos();
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoProdutoMesa.Inserir")));
        return;
    }
    r.Inserir();
    habilitarCampos(true);
}

// The fields are cleared before they are disabled, for the reason given at habilitarCampos.
void TFLancamentoProdutoMesa::Cancelar() {
    limparCampos();
    r.Cancelar();
    habilitarCampos(false);
}

void TFLancamentoProdutoMesa::Gravar() {
    if (!Mesa)
        return;
    mesa::TLancamentoProdutoMesaClassico::TEntrada e;
    const int i = m_produto->currentIndex();
    // No product chosen goes on as code 0, and the index test protects the read of m_produtos.
    // Whether such an entry is accepted is decided by r.Gravar.
    e.CodProduto = i >= 0 && i < m_produtos.size() ? m_produtos[i].CodProduto : 0;
    e.Quantidade = m_qtd->value();
    e.ValorUnitario = m_unit->value();
    e.ValorTotal = mesa::TLancamentoProdutoMesaClassico::TotalDaLinha(e.ValorUnitario, e.Quantidade);
    e.Observacao = m_obs->text();
    bool lancou = false;
    try {
        lancou = r.Gravar(*Mesa, e);
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoProdutoMesa.Gravar")));
    }
    // A refused or failed save keeps the fields and the editing state, so the operator can correct
    // the line instead of typing it again.
    if (lancou) {
        limparCampos();
        habilitarCampos(false);
    }
    // Runs whether or not the line was saved, so that the grid and totals show what the database
    // now holds. It has its own try because a failed reload does not undo a saved line.
    try {
        AtualizarPedido();
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoProdutoMesa.Gravar")));
    }
}

// Leaves the screen, dropping a line still being typed. An error from r.Voltar is reported but
// does not keep the operator here.
void TFLancamentoProdutoMesa::Voltar() {
    limparCampos();
    habilitarCampos(false);
    try {
        r.Voltar(Mesa ? Mesa->Codpedido : 0);
    } catch (const std::exception& ex) {
        // The lines stay held; the main window's send command offers them again.
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoProdutoMesa.Voltar")));
    }
    // Opens the guards in closeEvent and reject for the duration of accept, then restores them for
    // the next time the dialog is shown.
    m_fechando = true;
    accept();
    m_fechando = false;
}

void TFLancamentoProdutoMesa::Pesquisar() {
    // F1 calls this directly, without going through the button, so the button's state is tested
    // here to block the search while idle.
    if (!m_pesq->isEnabled())
        return;
    TFPesquisaProdLancamentoMesa d(*this);
    if (MostrarPesquisa)
        MostrarPesquisa(d);
    // The grid has already moved the combo while the operator browsed, so accepting just sends the
    // focus to the quantity.
    if (d.result() == QDialog::Accepted)
        m_qtd->setFocus();
}

void TFLancamentoProdutoMesa::Observacao() {
    const int i = m_produto->currentIndex();
    if (i < 0 || i >= m_produtos.size())
        return;
    // Replaces whatever was typed in the field; QLineEdit cuts the text at the field's 80
    // characters.
    m_obs->setText(f.InformarObservacaoProduto(m_produtos[i].CodProduto));
}

// Checks the typed code when the focus leaves it. If 99 matches no product, the combo goes to -1
// and the code, alternative code, price and total are emptied, while the quantity and the note
// stay.
void TFLancamentoProdutoMesa::saiuCodigo() {
    if (m_codigo->text().isEmpty())
        return;
    m_produto->setCurrentIndex(m_produto->findData(m_codigo->text().toInt()));
    if (m_produto->currentIndex() >= 0)
        return;
    m_carregando = true;
    m_codigo->clear();
    m_codAlt->clear();
    m_unit->setValue(0);
    m_total->clear();
    m_carregando = false;
}

// Resolves an alternative code that several products may share. A result of 0 or less, or a
// product not in the loaded list, leaves the fields as they are.
void TFLancamentoProdutoMesa::saiuCodAlternativo() {
    const QString t = m_codAlt->text();
    if (t.isEmpty())
        return;
    int cod = 0;
    try {
        cod = mesa::TUtilidadesClassicas(m, p).SelecionarCodAlternativo(t);
    } catch (const std::exception& ex) {
        p.Mensagem(erros::RegistrarErroOperador(ex, QStringLiteral("TFLancamentoProdutoMesa.saiuCodAlternativo")));
        return;
    }
    if (cod <= 0)
        return;
    const int i = m_produto->findData(cod);
    if (i < 0)
        return;
    DefinirLinhaProduto(i);
    // Called explicitly because the combo emits no change when textChanged has already selected
    // this same product.
    produtoDaLinha();
    m_qtd->setFocus();
}

void TFLancamentoProdutoMesa::reject() {
    // Esc does not leave the screen: only "F3 - Voltar" does.
    if (m_fechando)
        QDialog::reject();
}

// Refuses a close that does not come from Voltar, and also one made with Alt held, as in Alt+F4.
void TFLancamentoProdutoMesa::closeEvent(QCloseEvent* e) {
    if (!m_fechando || (QApplication::keyboardModifiers() & Qt::AltModifier)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool TFLancamentoProdutoMesa::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Disabling a focused field also takes its focus away; the isEnabled tests keep that from
        // starting a lookup. FocusOut is not consumed, so the control still does its own handling.
        if (o == m_codigo && m_codigo->isEnabled())
            saiuCodigo();
        else if (o == m_codAlt && m_codAlt->isEnabled())
            saiuCodAlternativo();
        else if (o == m_produto && m_produto->currentIndex() >= 0)
            produtoDaLinha();
    }
    // Down opens the product list instead of stepping to the next product, which would change the
    // line at once.
    if (e->type() == QEvent::KeyPress && o == m_produto && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
        m_produto->showPopup();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace mesalto::mesa_classica_telas
