#include "mesa_classica_telas/consultas_classicas.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "plataforma/nucleo/formatador.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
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
    return g;
}
} // namespace

TFAlertaComanda::TFAlertaComanda(bd::Conexao& c, QWidget* parent) : QDialog(parent), m_c(c) {
    setWindowTitle(QStringLiteral("Comandas em aberto"));
    resize(460, 420);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Comandas que estão abertas por mais de 02:00:00 Horas"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight:bold; color:#b00000;"));
    auto* ordem = new QGroupBox(QStringLiteral("Ordenação"), this);
    auto* ol = new QHBoxLayout(ordem);
    m_duracao = new QRadioButton(QStringLiteral("Duração"), ordem);
    m_mesa = new QRadioButton(QStringLiteral("Mesa"), ordem);
    m_duracao->setChecked(true);
    ol->addWidget(m_duracao);
    ol->addWidget(m_mesa);
    m_grade = grade(this, {QStringLiteral("Comanda"), QStringLiteral("Tempo Aberta")});
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* barra = new QHBoxLayout;
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addStretch();
    barra->addWidget(confirmar);
    barra->addWidget(cancelar);
    l->addWidget(titulo);
    l->addWidget(ordem);
    l->addWidget(m_grade, 1);
    l->addLayout(barra);
    connect(m_mesa, &QRadioButton::toggled, this, [this] { Reabrir(); });
}

int TFAlertaComanda::Reabrir() {
    const auto l = mesa::MesasAbertasHaMuitoTempo(m_c, m_mesa->isChecked());
    m_grade->setRowCount(l.size());
    for (int i = 0; i < l.size(); ++i) {
        m_grade->setItem(i, 0, new QTableWidgetItem(l[i].Nome));
        m_grade->setItem(i, 1, new QTableWidgetItem(l[i].Duracao));
    }
    if (!l.isEmpty())
        m_grade->selectRow(0);
    return l.size();
}

TFPesqPreco::TFPesqPreco(bd::Conexao& c, QWidget* parent) : QDialog(parent), m_c(c) {
    setWindowTitle(QStringLiteral("Pesquisa Preço"));
    resize(720, 480);
    auto* l = new QVBoxLayout(this);
    m_busca = new QLineEdit(this);
    m_busca->setPlaceholderText(QStringLiteral("Digite aqui para pesquisar"));
    QFont f = m_busca->font();
    f.setPointSize(f.pointSize() + 4);
    m_busca->setFont(f);
    m_grade = grade(this, {QStringLiteral("Cód Alternativo"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                           QStringLiteral("UND"), QStringLiteral("Preço")});
    m_grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(m_busca);
    l->addWidget(m_grade, 1);
    connect(m_busca, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = m_busca->cursorPosition();
            m_busca->setText(t.toUpper());
            m_busca->setCursorPosition(pos);
        }
    });
    connect(m_busca, &QLineEdit::textChanged, this, &TFPesqPreco::Filtrar);
    m_busca->installEventFilter(this);
}

void TFPesqPreco::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const bool alternativo =
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada(QStringLiteral("exibircodalternativoa"), false);
    m_grade->setColumnHidden(0, !alternativo);
    m_grade->setColumnHidden(1, alternativo);
    m_busca->clear();
    m_lista = mesa::ListaPrecos(m_c);
    Filtrar({});
    m_busca->setFocus();
}

void TFPesqPreco::Filtrar(const QString& texto) {
    QVector<const mesa::TPrecoProduto*> v;
    for (const auto& p : m_lista)
        if (mesa::PrecoContem(p, texto))
            v.push_back(&p);
    m_grade->setRowCount(v.size());
    const QPalette pal = palette();
    for (int i = 0; i < v.size(); ++i) {
        const auto& p = *v[i];
        const QStringList t = {p.CodAlternativoA, QString::number(p.CodProduto), p.Descricao, p.Unidade,
                               FormatarNumero(p.Preco, 2)};
        // Every second row (record numbers 2, 4, ...) in the highlight colour.
        const bool par = (i + 1) % 2 == 0;
        for (int c = 0; c < t.size(); ++c) {
            auto* it = new QTableWidgetItem(t[c]);
            if (c == 1 || c == 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (par) {
                it->setBackground(pal.color(QPalette::Highlight));
                it->setForeground(QColor(Qt::white));
            }
            m_grade->setItem(i, c, it);
        }
    }
    m_grade->clearSelection();
}

void TFPesqPreco::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace mesalto::mesa_classica_telas
