#include "mesa_classica_telas/dialogos_itens.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/funcoes_uteis.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

QHBoxLayout* botoes(QDialog* d, const std::function<void()>& confirmar) {
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Confirmar"), d);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    ok->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, d, confirmar);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(cancelar);
    return b;
}

QTableWidget* grade(QWidget* pai, const QStringList& t) {
    auto* g = new QTableWidget(0, t.size(), pai);
    g->setHorizontalHeaderLabels(t);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// ---------------------------------------------------------------- observation

TFGetObsProduto::TFGetObsProduto(bd::Conexao& c, int ACodProduto, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Observações do Produto"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(460, 360);
    m_textos = mesa::ObservacoesPredefinidas(c, ACodProduto);
    m_marcas.fill(false, m_textos.size());
    auto* l = new QVBoxLayout(this);
    auto* rotLista = new QLabel(QStringLiteral("Observações pré definidas"), this);
    m_lista = grade(this, {QStringLiteral("."), QStringLiteral("Observação")});
    m_lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_lista->setColumnWidth(0, 30);
    m_lista->setRowCount(m_textos.size());
    for (int i = 0; i < m_textos.size(); ++i) {
        m_lista->setItem(i, 0, new QTableWidgetItem(QStringLiteral("☐")));
        m_lista->setItem(i, 1, new QTableWidgetItem(m_textos[i]));
    }
    connect(m_lista, &QTableWidget::cellClicked, this, [this](int r, int) { Marcar(r, !m_marcas.value(r)); });
    rotLista->setVisible(!m_textos.isEmpty());
    m_lista->setVisible(!m_textos.isEmpty());
    m_obs = new QLineEdit(this);
    m_obs->setObjectName(QStringLiteral("mObs"));
    connect(m_obs, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    l->addWidget(new QLabel(QStringLiteral("Observações"), this));
    l->addWidget(m_obs);
    l->addWidget(rotLista);
    l->addWidget(m_lista, 1);
    l->addWidget(new QLabel(QStringLiteral("Esc : Cancelar"), this));
    l->addLayout(botoes(this, [this] { accept(); }));
    m_obs->setFocus();
}

void TFGetObsProduto::Marcar(int linha, bool v) {
    if (linha < 0 || linha >= m_marcas.size())
        return;
    m_marcas[linha] = v;
    m_lista->item(linha, 0)->setText(v ? QStringLiteral("☑") : QStringLiteral("☐"));
}

QString TFGetObsProduto::MontaOBS() const {
    QStringList marcadas;
    for (int i = 0; i < m_textos.size(); ++i)
        if (m_marcas[i])
            marcadas << m_textos[i];
    return mesa::MontaOBS(marcadas, m_obs->text());
}

void TFGetObsProduto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- surcharges

TFGetAcrescimoProduto::TFGetAcrescimoProduto(bd::Conexao& c, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Acréscimo"));
    resize(520, 420);
    m_linhas = mesa::AcrescimosDisponiveis(c);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("LISTA DE ACRÉSCIMOS"), this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-weight:bold; font-size:14pt;"));
    m_busca = new QLineEdit(this);
    m_busca->setPlaceholderText(QStringLiteral("DIGITE AQUI PARA PESQUISAR"));
    m_grade = grade(this, {QStringLiteral("Acréscimo"), QStringLiteral("Preço"), QStringLiteral("Qtd"), QString(), QString()});
    m_grade->horizontalHeader()->setStretchLastSection(false);
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grade->setRowCount(m_linhas.size());
    for (int i = 0; i < m_linhas.size(); ++i)
        mostrar(i);
    connect(m_grade, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == 3)
            Somar(r, 1);
        else if (c == 4)
            Somar(r, -1);
    });
    connect(m_busca, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int i = mesa::LocalizarPorInicio(m_linhas, t, [](const mesa::TAcrescimoEscolha& x) { return x.Descricao; });
        if (i >= 0)
            m_grade->selectRow(i);
    });
    l->addWidget(titulo);
    l->addWidget(m_busca);
    l->addWidget(m_grade, 1);
    l->addWidget(new QLabel(QStringLiteral("Esc : Cancelar"), this));
    l->addLayout(botoes(this, [this] { accept(); }));
    m_busca->setFocus();
}

void TFGetAcrescimoProduto::mostrar(int i) {
    const auto& x = m_linhas[i];
    const QStringList t = {x.Descricao, FormatarNumero(x.Preco, 2), QString::number(x.Qtd), QStringLiteral("+"),
                           QStringLiteral("−")};
    for (int c = 0; c < t.size(); ++c) {
        auto* it = new QTableWidgetItem(t[c]);
        if (c > 0)
            it->setTextAlignment(Qt::AlignCenter);
        m_grade->setItem(i, c, it);
    }
}

void TFGetAcrescimoProduto::Somar(int linha, int delta) {
    if (linha < 0 || linha >= m_linhas.size())
        return;
    auto& q = m_linhas[linha].Qtd;
    if (delta > 0)
        ++q;
    else if (q > 0)
        --q;
    mostrar(linha);
}

orm::ListaEntidades<domain::TAcrescimo> TFGetAcrescimoProduto::MontaListaAcrescimo() {
    return mesa::MontaListaAcrescimo(m_linhas, ValorAcrescimos);
}

void TFGetAcrescimoProduto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- quantity / price

TFAlterarValorItem::TFAlterarValorItem(domain::TProdutoPedido& AItem, bool APreco, mesa::IPerguntasClassicas& p,
                                       QWidget* parent)
    : QDialog(parent), m_item(AItem), m_preco(APreco), m_p(p) {
    setWindowTitle(APreco ? QStringLiteral("Alterar Preço") : QStringLiteral("Alterar Quantidade"));
    auto* l = new QGridLayout(this);
    auto* num = new QLineEdit(QString::number(AItem.Codprodutopedido), this);
    num->setReadOnly(true);
    m_valor = new QDoubleSpinBox(this);
    m_valor->setDecimals(APreco ? 2 : 3);
    m_valor->setRange(-999999, 999999);
    m_valor->setValue(APreco ? AItem.Valorunitario : AItem.Quantidade);
    l->addWidget(new QLabel(QStringLiteral("Nº do Item"), this), 0, 0);
    l->addWidget(num, 1, 0);
    l->addWidget(new QLabel(APreco ? QStringLiteral("R$ Unitário") : QStringLiteral("Quantidade"), this), 0, 1);
    l->addWidget(m_valor, 1, 1);
    l->addLayout(botoes(this, [this] { Confirmar(); }), 2, 0, 1, 2);
    m_valor->selectAll();
    m_valor->setFocus();
}

void TFAlterarValorItem::Confirmar() {
    const QString erro = m_preco ? mesa::AplicarPrecoItem(m_item, m_valor->value())
                                 : mesa::AplicarQuantidadeItem(m_item, m_valor->value());
    if (!erro.isEmpty()) {
        m_p.Mensagem(erro);
        m_valor->selectAll();
        m_valor->setFocus();
        return;
    }
    accept();
}

void TFAlterarValorItem::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Confirmar();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- customer of a table

TFAlterarNomeCliente::TFAlterarNomeCliente(mesa::TController_Mesa& m, const domain::TMesa& AMesa,
                                           mesa::IPerguntasClassicas& p, QWidget* parent)
    : QDialog(parent), m_p(p) {
    setWindowTitle(QStringLiteral("Alterar Nome Cliente"));
    resize(420, 180);
    auto* l = new QVBoxLayout(this);
    m_titulo = new QLabel(m.TipoMesa() + QLatin1Char(' ') + AMesa.Nome, this);
    m_titulo->setStyleSheet(QStringLiteral("font-weight:bold; font-size:13pt;"));
    m_nome = new QLineEdit(m.UsarNomeCliente2() ? AMesa.NomeCliente2 : AMesa.Nomecliente, this);
    m_tel = new QLineEdit(AMesa.TelefoneCliente, this);
    m_tel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d()\\- ]*")), m_tel));
    connect(m_tel, &QLineEdit::editingFinished, this, [this] {
        if (!m_tel->text().trimmed().isEmpty())
            m_tel->setText(shell::FormatarTelefone(m_tel->text()));
    });
    l->addWidget(m_titulo);
    l->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    l->addWidget(m_nome);
    l->addWidget(new QLabel(QStringLiteral("Telefone"), this));
    l->addWidget(m_tel);
    l->addLayout(botoes(this, [this] { Confirmar(); }));
    m_nome->setFocus();
}

void TFAlterarNomeCliente::Confirmar() {
    auto& cfg = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
    if (cfg.Ligada2(QStringLiteral("app_restaurante_nomeaberturamesa"), false) && m_nome->text().trimmed().isEmpty()) {
        m_p.Mensagem(QStringLiteral("Informe o Nome do Cliente"));
        m_nome->setFocus();
        return;
    }
    if (cfg.Ligada2(QStringLiteral("app_informartelefoneclienteaberturamesa"), false) &&
        m_tel->text().trimmed().isEmpty()) {
        m_p.Mensagem(QStringLiteral("Informe o Telefone do Cliente"));
        m_tel->setFocus();
        return;
    }
    accept();
}

void TFAlterarNomeCliente::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- the interface

bool TDialogosMesaClassicaQt::AlterarNomeCliente(const domain::TMesa& AMesa, QString& ANome, QString& ATelefone) {
    TFAlterarNomeCliente f(FM, AMesa, FP, QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return false;
    ANome = f.edtNomeCliente()->text().trimmed();
    ATelefone = f.edtTelefone()->text().trimmed();
    return true;
}

bool TDialogosMesaClassicaQt::AlterarPrecoItem(domain::TProdutoPedido& AItem) {
    TFAlterarValorItem f(AItem, true, FP, QApplication::activeWindow());
    return f.exec() == QDialog::Accepted;
}

bool TDialogosMesaClassicaQt::AlterarQuantidadeItem(domain::TProdutoPedido& AItem) {
    TFAlterarValorItem f(AItem, false, FP, QApplication::activeWindow());
    return f.exec() == QDialog::Accepted;
}

bool TDialogosMesaClassicaQt::ObservacaoProduto(int ACodProduto, QString& AObs) {
    TFGetObsProduto f(FM.Conexao(), ACodProduto, QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return false;
    AObs = f.MontaOBS();
    return true;
}

bool TDialogosMesaClassicaQt::AcrescimosProduto(int, orm::ListaEntidades<domain::TAcrescimo>& ALista, double& AValor) {
    TFGetAcrescimoProduto f(FM.Conexao(), QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return false;
    ALista = f.MontaListaAcrescimo();
    AValor = f.ValorAcrescimos;
    return true;
}

void TDialogosMesaClassicaQt::ListarVendedoresRapido() {
    if (FVendedores)
        FVendedores();
}

} // namespace mesalto::mesa_classica_telas
