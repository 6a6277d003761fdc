#include "mesa_classica_telas/reabrir_mesa.h"

#include "plataforma/nucleo/formatador.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

QTableWidget* grade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void linha(QTableWidget* g, int i, const QStringList& t, const QColor& cor, const QList<int>& direita) {
    QFont f = g->font();
    f.setBold(true);
    for (int c = 0; c < t.size(); ++c) {
        auto* it = new QTableWidgetItem(t[c]);
        it->setForeground(cor);
        it->setFont(f);
        if (direita.contains(c))
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(i, c, it);
    }
}

QString dataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString(); }

} // namespace

TFReabrirMesa::TFReabrirMesa(mesa::TController_Mesa& AControlador, mesa::IPerguntasClassicas& APerguntas,
                             mesa::TImprimirContaClassica AImprimir, QWidget* parent)
    : QDialog(parent), r(AControlador, APerguntas), m_imprimir(std::move(AImprimir)) {
    setWindowTitle(QStringLiteral("Reabrir Mesa"));
    resize(980, 620);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    m_mesa = new QComboBox(this);
    m_mesa->setObjectName(QStringLiteral("dblMesa"));
    m_mesa->setMinimumWidth(160);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    topo->addWidget(new QLabel(QStringLiteral("Mesa"), this));
    topo->addWidget(m_mesa);
    topo->addWidget(pesquisar);
    topo->addStretch();
    auto* reabrir = new QPushButton(QStringLiteral("Reabrir"), this);
    auto* reimprimir = new QPushButton(QStringLiteral("Reimprimir Conta"), this);
    auto* liberar = new QPushButton(QStringLiteral("Liberar Mesa P/ Importar No PDV Novamente"), this);
    for (auto* b : {pesquisar, reabrir, reimprimir, liberar})
        b->setAutoDefault(false);
    topo->addWidget(reabrir);
    topo->addWidget(reimprimir);
    topo->addWidget(liberar);
    m_pedidos = grade(this, {QStringLiteral("Cód. Pedido"), QStringLiteral("Abertura"), QStringLiteral("Fechamento"),
                             QStringLiteral("Total Produtos"), QStringLiteral("Comissão"), QStringLiteral("Desc. / Acréc."),
                             QStringLiteral("Valor Total"), QStringLiteral("Status"), QStringLiteral("Motivo Cancelamento"),
                             QStringLiteral("Motivo Comissão Zerada"), QStringLiteral("Situação")});
    m_pedidos->setObjectName(QStringLiteral("dgListaPedido"));
    m_pedidos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pedidos->setSortingEnabled(false);
    m_pedidos->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (auto* b : {reabrir, reimprimir, liberar}) {
        auto* a = new QAction(b->text(), m_pedidos);
        connect(a, &QAction::triggered, b, &QPushButton::click);
        m_pedidos->addAction(a);
    }
    m_itens = grade(this, {QStringLiteral("Cód."), QStringLiteral("Descrição"), QStringLiteral("Unitário"),
                           QStringLiteral("QTD"), QStringLiteral("Total"), QStringLiteral("Atendente"),
                           QStringLiteral("Hora"), QStringLiteral("Motivo")});
    m_itens->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_itens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_itens->horizontalHeader()->setStretchLastSection(false);
    m_pagamentos = grade(this, {QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago")});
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
    connect(m_pedidos, &QTableWidget::currentCellChanged, this, [this] { mostrarPedido(); });
}

QPushButton* TFReabrirMesa::Botao(const QString& texto) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

void TFReabrirMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_mesa->clear();
    for (const auto& [cod, nome] : r.Mesas())
        m_mesa->addItem(nome, cod);
    m_mesa->setCurrentIndex(-1);
    m_lista.clear();
    m_pedidos->setRowCount(0);
    mostrarPedido();
}

void TFReabrirMesa::Pesquisar() {
    if (m_mesa->currentIndex() < 0) {
        r.Reabrir(false, nullptr);  // "Selecione uma Mesa."
        return;
    }
    m_lista = r.PedidosFechados(m_mesa->currentData().toInt());
    m_aberta = true;
    m_pedidos->setRowCount(m_lista.size());
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& x = m_lista[i];
        linha(m_pedidos, i,
              {QString::number(x.CodPedido), dataHora(x.Abertura), dataHora(x.Fechamento), FormatarNumero(x.TotalProdutos, 2),
               FormatarNumero(x.Comissao, 2), FormatarNumero(x.DescontoAcrescimo, 2), FormatarNumero(x.ValorTotal, 2),
               x.Status(), x.MotivoCancelamento, x.MotivoComissaoZerada, x.Situacao},
              x.Cancelado ? QColor(Qt::red) : QColor(Qt::blue), {0, 3, 4, 5, 6});
    }
    if (!m_lista.isEmpty())
        m_pedidos->selectRow(0);
    mostrarPedido();
}

const mesa::TPedidoFechado* TFReabrirMesa::atual() const {
    const int i = m_pedidos->currentRow();
    return i >= 0 && i < m_lista.size() ? &m_lista[i] : nullptr;
}

void TFReabrirMesa::mostrarPedido() {
    const auto* p = atual();
    const int cod = p ? p->CodPedido : 0;
    const auto itens = r.Itens(cod);
    m_itens->setRowCount(itens.size());
    for (int i = 0; i < itens.size(); ++i) {
        const auto& x = itens[i];
        linha(m_itens, i,
              {QString::number(x.CodProduto), x.Descricao, FormatarNumero(x.Unitario, 2), FormatarNumero(x.Quantidade, 3),
               FormatarNumero(x.Total, 2), x.Atendente, x.Hora, x.Motivo},
              x.Situacao == QLatin1String("Cancelado") ? QColor(Qt::red) : QColor(Qt::blue), {0, 2, 3, 4});
    }
    const auto pags = r.Pagamentos(cod);
    m_pagamentos->setRowCount(pags.size());
    for (int i = 0; i < pags.size(); ++i) {
        m_pagamentos->setItem(i, 0, new QTableWidgetItem(pags[i].Forma));
        auto* v = new QTableWidgetItem(FormatarNumero(pags[i].Valor, 2));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pagamentos->setItem(i, 1, v);
    }
}

void TFReabrirMesa::Reabrir() {
    const auto* p = atual();
    const int mesa = p ? p->CodMesa : 0;
    if (r.Reabrir(m_aberta, p)) {
        MesaReaberta = mesa;
        accept();
    }
}

void TFReabrirMesa::ReimprimirConta() { r.ReimprimirConta(m_aberta, atual(), m_imprimir); }

void TFReabrirMesa::LiberarImportacao() {
    if (r.LiberarImportacao(m_aberta, atual()))
        Pesquisar();
}

} // namespace mesalto::mesa_classica_telas
