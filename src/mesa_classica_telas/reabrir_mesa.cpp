/*
 * Lists the closed orders of a chosen table and lets the user reopen one, reprint its bill or
 * release it for import again. Showing the dialog loads the tables and empties the order grid; a
 * search fills m_lista and the order grid together, and the current grid row then decides which
 * items and payments appear below. The three commands hand that same row's order to r, which
 * applies the rules and reports success as a bool where the dialog must react. Grid rows and the
 * vectors behind them are matched by position, so their order has to stay identical.
 */
#include "mesa_classica_telas/reabrir_mesa.h"

#include "controles/grid/db_controles.h"
#include "mesa_classica_telas/lista_dados.h"
#include "plataforma/nucleo/currency.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

// Shared look of the three grids: bold text, with the last column taking the spare width. The
// constructor adjusts the column sizing afterwards where another column should stretch.
controles::TDBGridC* grade(QWidget* pai, dados::ConjuntoDados& ds) {
    auto* g = GradeDeLista(pai, ds);
    g->horizontalHeader()->setStretchLastSection(true);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

QVariant moeda(double v) { return QVariant::fromValue(Currency::deDouble(v)); }

// An invalid date, such as a missing closing time, becomes an empty cell. The result is plain
// text, so 2 March 2024 at 14:05 shows as "02/03/2024 14:05".
QString dataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString(); }

} // namespace

TFReabrirMesa::TFReabrirMesa(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                             mesa::TImprimirContaClassica AImprimir, QWidget* parent)
    : QDialog(parent), r(AControlador, APerguntas), m_imprimir(std::move(AImprimir)) {
    setWindowTitle(QStringLiteral("Reabrir Mesa"));
    resize(980, 620);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    // The field names given here are the ones the combo is bound to below as key and list field,
    // so they must be renamed together.
    CriarLista(m_dsMesas, {{QStringLiteral("codmesa"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                           {QStringLiteral("nome"), dados::TipoCampo::Texto, QStringLiteral("Mesa")}});
    m_mesa = new controles::TDBLookupComboBoxC(this);
    m_mesa->setObjectName(QStringLiteral("dblMesa"));
    m_mesa->SetListSource(&m_dsMesas);
    m_mesa->SetKeyField(QStringLiteral("codmesa"));
    m_mesa->SetListField(QStringLiteral("nome"));
    m_mesa->setMinimumWidth(160);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    topo->addWidget(new QLabel(QStringLiteral("Mesa"), this));
    topo->addWidget(m_mesa);
    topo->addWidget(pesquisar);
    topo->addStretch();
    auto* reabrir = new QPushButton(QStringLiteral("Reabrir"), this);
    auto* reimprimir = new QPushButton(QStringLiteral("Reimprimir Conta"), this);
    auto* liberar = new QPushButton(QStringLiteral("Liberar Mesa P/ Importar No PDV Novamente"), this);
    // Inside a QDialog a push button is auto-default, so Enter could press one of these; turning
    // that off keeps Enter from starting a command by accident.
    for (auto* b : {pesquisar, reabrir, reimprimir, liberar})
        b->setAutoDefault(false);
    topo->addWidget(reabrir);
    topo->addWidget(reimprimir);
    topo->addWidget(liberar);
    using dados::TipoCampo;
    const QString dinheiro = QStringLiteral("#,##0.00");
    // The field order is a contract with Pesquisar, which appends its values by position: a column
    // added or moved here needs the same change there.
    CriarLista(m_dsPedidos, {{QStringLiteral("codpedido"), TipoCampo::Inteiro32, QStringLiteral("Cód. Pedido")},
                             {QStringLiteral("abertura"), TipoCampo::Texto, QStringLiteral("Abertura")},
                             {QStringLiteral("fechamento"), TipoCampo::Texto, QStringLiteral("Fechamento")},
                             {QStringLiteral("totalprodutos"), TipoCampo::Moeda, QStringLiteral("Total Produtos"), dinheiro},
                             {QStringLiteral("comissao"), TipoCampo::Moeda, QStringLiteral("Comissão"), dinheiro},
                             {QStringLiteral("descontoacrescimo"), TipoCampo::Moeda, QStringLiteral("Desc. / Acréc."), dinheiro},
                             {QStringLiteral("valortotal"), TipoCampo::Moeda, QStringLiteral("Valor Total"), dinheiro},
                             {QStringLiteral("status"), TipoCampo::Texto, QStringLiteral("Status")},
                             {QStringLiteral("motivocancelamento"), TipoCampo::Texto, QStringLiteral("Motivo Cancelamento")},
                             {QStringLiteral("motivocomissaozerada"), TipoCampo::Texto, QStringLiteral("Motivo Comissão Zerada")},
                             {QStringLiteral("situacao"), TipoCampo::Texto, QStringLiteral("Situação")}});
    // Filled by position in mostrarPedido. The description must stay at index 1, because the
    // column sizing below stretches that index.
    CriarLista(m_dsItens, {{QStringLiteral("codproduto"), TipoCampo::Inteiro32, QStringLiteral("Cód.")},
                           {QStringLiteral("descricao"), TipoCampo::Texto, QStringLiteral("Descrição")},
                           {QStringLiteral("unitario"), TipoCampo::Moeda, QStringLiteral("Unitário"), dinheiro},
                           {QStringLiteral("quantidade"), TipoCampo::Flutuante, QStringLiteral("QTD"), QStringLiteral("#,##0.000")},
                           {QStringLiteral("total"), TipoCampo::Moeda, QStringLiteral("Total"), dinheiro},
                           {QStringLiteral("atendente"), TipoCampo::Texto, QStringLiteral("Atendente")},
                           {QStringLiteral("hora"), TipoCampo::Texto, QStringLiteral("Hora")},
                           {QStringLiteral("motivo"), TipoCampo::Texto, QStringLiteral("Motivo")}});
    CriarLista(m_dsPagamentos, {{QStringLiteral("forma"), TipoCampo::Texto, QStringLiteral("Forma de Pagamento")},
                                {QStringLiteral("valor"), TipoCampo::Moeda, QStringLiteral("Valor Pago"), dinheiro}});
    m_pedidos = grade(this, m_dsPedidos);
    // Closed orders blue, cancelled ones red; the same for the items.
    CoresPorLinha(m_pedidos, [this](int i) {
        // Row i of the grid is entry i of m_lista. The bounds test matters because the two are not
        // changed at the same instant: showEvent clears the vector before the dataset, and a row
        // without an entry gets an invalid QColor instead of reading past the end.
        return TCoresLinha{{}, i < m_lista.size() ? QColor(m_lista[i].Cancelado ? Qt::red : Qt::blue) : QColor()};
    });
    m_pedidos->setObjectName(QStringLiteral("dgListaPedido"));
    m_pedidos->LargurasPeloConteudo({.AoChegarLinhas = true});
    // Sorting in the view would break the match between row number and m_lista index, and the
    // commands would then act on another order than the one highlighted.
    m_pedidos->setSortingEnabled(false);
    m_pedidos->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (auto* b : {reabrir, reimprimir, liberar}) {
        // The menu entries click the buttons instead of calling the methods, so both routes run
        // the same code and take the same caption.
        auto* a = new QAction(b->text(), m_pedidos);
        connect(a, &QAction::triggered, b, &QPushButton::click);
        m_pedidos->addAction(a);
    }
    m_itens = grade(this, m_dsItens);
    CoresPorLinha(m_itens, [this](int i) {
        return TCoresLinha{{}, i < m_itensPedido.size()
                                   ? QColor(m_itensPedido[i].Situacao == QLatin1String("Cancelado") ? Qt::red : Qt::blue)
                                   : QColor()};
    });
    // This sets the mode of all columns, so the exception for column 1 has to come after it or it
    // would be overwritten.
    m_itens->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_itens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_itens->horizontalHeader()->setStretchLastSection(false);
    m_pagamentos = grade(this, m_dsPagamentos);
    m_pagamentos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* baixo = new QHBoxLayout;
    auto* cp = new QVBoxLayout;
    cp->addWidget(new QLabel(QStringLiteral("Produtos"), this));
    cp->addWidget(m_itens);
    auto* cg = new QVBoxLayout;
    cg->addWidget(new QLabel(QStringLiteral("Pagamentos"), this));
    cg->addWidget(m_pagamentos);
    baixo->addLayout(cp, 3);
    baixo->addLayout(cg, 1);
    l->addLayout(topo);
    l->addWidget(m_pedidos, 1);
    l->addLayout(baixo, 1);
    connect(pesquisar, &QPushButton::clicked, this, &TFReabrirMesa::Pesquisar);
    connect(reabrir, &QPushButton::clicked, this, &TFReabrirMesa::Reabrir);
    connect(reimprimir, &QPushButton::clicked, this, &TFReabrirMesa::ReimprimirConta);
    connect(liberar, &QPushButton::clicked, this, &TFReabrirMesa::LiberarImportacao);
    // The connection belongs to the selection model the grid has at this point. Giving the view
    // another model later would replace that object, and the lower grids would stop following the
    // row.
    connect(m_pedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostrarPedido(); });
}

// Finds a button by its exact caption, accents included, and gives nullptr when none matches.
// Changing a caption therefore changes what callers must ask for.
QPushButton* TFReabrirMesa::Botao(const QString& texto) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

void TFReabrirMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_mesa->SetKeyValue(QVariant());
    m_dsMesas.DisableControls();
    m_dsMesas.EmptyDataSet();
    for (const auto& [cod, nome] : r.Mesas())
        m_dsMesas.AppendRecord({cod, nome});
    m_dsMesas.EnableControls();
    // The reloaded list makes the combo show its first row: no table chosen yet.
    m_mesa->Limpar();
    // With m_lista empty there is no current order, so the mostrarPedido call below asks for order
    // 0 in both lower grids.
    m_lista.clear();
    m_dsPedidos.EmptyDataSet();
    mostrarPedido();
}

void TFReabrirMesa::Pesquisar() {
    // An empty key converts to 0, so this covers both no choice and a code that is not positive.
    if (m_mesa->KeyValue().toInt() <= 0) {
        r.Reabrir(false, nullptr);  // "Selecione uma Mesa."
        return;
    }
    // The vector is replaced before the rows, since the colour callback and atual() look up orders
    // in it by row number while the grid is being refilled.
    m_lista = r.PedidosFechados(m_mesa->KeyValue().toInt());
    // Set even when the search finds nothing: it tells the commands that a search was made, while
    // a null order tells them that no row is current.
    m_aberta = true;
    m_dsPedidos.DisableControls();
    m_dsPedidos.EmptyDataSet();
    for (const auto& x : m_lista)
        m_dsPedidos.AppendRecord({x.CodPedido, dataHora(x.Abertura), dataHora(x.Fechamento), moeda(x.TotalProdutos),
                                  moeda(x.Comissao), moeda(x.DescontoAcrescimo), moeda(x.ValorTotal), x.Status(),
                                  x.MotivoCancelamento, x.MotivoComissaoZerada, x.Situacao});
    m_dsPedidos.EnableControls();
    if (!m_lista.isEmpty())
        m_pedidos->selectRow(0);
    // Called directly because selecting row 0 emits no row change if that row was already current,
    // and an empty result selects nothing; the lower grids would otherwise keep the previous
    // order's data.
    mostrarPedido();
}

// Translates the grid's current row into its order. With three orders, row 2 gives the last one,
// while row -1 (nothing current) or 3 gives nullptr. The pointer aims into m_lista, so it must not
// be kept across a new search or showing of the dialog.
const mesa::TPedidoFechado* TFReabrirMesa::atual() const {
    const int i = m_pedidos->currentIndex().row();
    return i >= 0 && i < m_lista.size() ? &m_lista[i] : nullptr;
}

void TFReabrirMesa::mostrarPedido() {
    const auto* p = atual();
    const int cod = p ? p->CodPedido : 0;
    // Kept as a member because the row colours read each item's Situacao, which has no column of
    // its own; the payments below need no such copy.
    m_itensPedido = r.Itens(cod);
    m_dsItens.DisableControls();
    m_dsItens.EmptyDataSet();
    for (const auto& x : m_itensPedido)
        m_dsItens.AppendRecord({x.CodProduto, x.Descricao, moeda(x.Unitario), x.Quantidade, moeda(x.Total), x.Atendente,
                                x.Hora, x.Motivo});
    m_dsItens.EnableControls();
    m_dsItens.First();
    m_dsPagamentos.DisableControls();
    m_dsPagamentos.EmptyDataSet();
    for (const auto& x : r.Pagamentos(cod))
        m_dsPagamentos.AppendRecord({x.Forma, moeda(x.Valor)});
    m_dsPagamentos.EnableControls();
    m_dsPagamentos.First();
}

void TFReabrirMesa::Reabrir() {
    const auto* p = atual();
    // Taken before the call and stored in MesaReaberta only on success, so a refused reopening
    // leaves the dialog open and that field untouched.
    const int mesa = p ? p->CodMesa : 0;
    if (r.Reabrir(m_aberta, p)) {
        MesaReaberta = mesa;
        accept();
    }
}

void TFReabrirMesa::ReimprimirConta() { r.ReimprimirConta(m_aberta, atual(), m_imprimir); }

void TFReabrirMesa::LiberarImportacao() {
    // On success the search runs again for the table now in the combo, so the grid shows the
    // orders' new state. This replaces m_lista, which ends the life of the order just passed.
    if (r.LiberarImportacao(m_aberta, atual()))
        Pesquisar();
}

} // namespace mesalto::mesa_classica_telas
