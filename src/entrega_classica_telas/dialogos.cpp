/*
 * Builds four modal dialogs of the classic delivery screens: add-ons, product observations, a
 * change of quantity and notes, and the import of a customer's earlier delivery. Each is run
 * through a static Executar that creates the dialog on the stack; the first three hand their
 * results back only when it was accepted. Add-ons, observations and import keep their data in an
 * FRegras member, and the widgets pass clicks to it and show what it holds. Panels, check boxes
 * and rules share one index, which the search box and irPara also use.
 */
#include "entrega_classica_telas/dialogos.h"

#include "controles/grid/db_grid.h"
#include "entrega_classica_telas/comum.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/dialogos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mesalto::entrega_classica_telas {

namespace {

// The size is in pixels, so headings don't follow the system's font size.
QLabel* cabecalho(const QString& t, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(15);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1F3A66;"));
    // A capital's accent ("Ã", "É") reaches past the ascent: a pixel above
    // and below keeps it inside a label laid out at its height.
    l->setContentsMargins(0, 1, 0, 1);
    return l;
}

QLineEdit* busca(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("edPesquisa"));
    e->setPlaceholderText(QStringLiteral("DIGITE AQUI PARA PESQUISAR"));
    return e;
}

// Creates both buttons and hands them back through the references. The returned layout has no
// parent yet, so the caller must add it to its own. Confirming is wired straight to accept; a
// dialog that has to check something first must undo that connection.
QHBoxLayout* botoes(QPushButton*& ok, const QString& tOk, QPushButton*& cancela, const QString& tCancela,
                    QDialog* d) {
    auto* l = new QHBoxLayout;
    ok = new QPushButton(tOk, d);
    cancela = new QPushButton(tCancela, d);
    // In a QDialog push buttons are auto-default, and Enter in the search box would press one;
    // this prevents it.
    ok->setAutoDefault(false);
    cancela->setAutoDefault(false);
    l->addStretch();
    l->addWidget(ok);
    l->addWidget(cancela);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, d, &QDialog::reject);
    return l;
}

// The current panel of a list of panels: silver, the rest white.
void destacar(const QVector<QWidget*>& paineis, int corrente, QScrollArea* area) {
    // The style selects by object name, so it reaches only widgets called "painel" and not the
    // labels inside them. With -1 every panel turns white and nothing scrolls.
    for (int i = 0; i < paineis.size(); ++i)
        paineis[i]->setStyleSheet(i == corrente ? QStringLiteral("#painel { background: #C0C0C0; border: 1px solid #7A7A7A; }")
                                                : QStringLiteral("#painel { background: #FFFFFF; border: 1px solid #C8C8C8; }"));
    if (corrente >= 0 && corrente < paineis.size())
        area->ensureWidgetVisible(paineis[corrente]);
}

} // namespace

// ---------------------------------------------------------------- add-ons

TFAcrescimoEntrega::TFAcrescimoEntrega(bd::Conexao& c, QWidget* APai) : QDialog(APai) {
    setObjectName(QStringLiteral("FAcrescimoEntrega"));
    setWindowTitle(QStringLiteral("Acréscimo"));
    // Must come before the grid is built, which makes one panel for each loaded line.
    FRegras.Carregar(c);
    auto* col = new QVBoxLayout(this);
    col->addWidget(cabecalho(QStringLiteral("LISTA DE ACRÉSCIMOS"), this));
    edBusca = busca(this);
    col->addWidget(edBusca);
    FArea = new QScrollArea(this);
    FArea->setWidgetResizable(true);
    auto* grade = new QWidget(FArea);
    auto* g = new QGridLayout(grade);
    const auto& linhas = FRegras.Linhas();
    for (int i = 0; i < linhas.size(); ++i) {
        auto* p = new QWidget(grade);
        p->setObjectName(QStringLiteral("painel"));
        p->setAttribute(Qt::WA_StyledBackground, true);
        auto* lp = new QVBoxLayout(p);
        lp->addWidget(new QLabel(linhas[i].Descricao, p));
        lp->addWidget(new QLabel(FormatarMoeda(linhas[i].Preco), p));
        auto* lq = new QHBoxLayout;
        auto* menos = new QPushButton(QStringLiteral("−"), p);
        auto* mais = new QPushButton(QStringLiteral("+"), p);
        auto* qtd = new QLabel(QStringLiteral("0"), p);
        qtd->setAlignment(Qt::AlignCenter);
        for (auto* b : {menos, mais}) {
            b->setFixedSize(32, 28);
            // Clicking plus or minus leaves the keyboard in the search box.
            b->setFocusPolicy(Qt::NoFocus);
        }
        lq->addWidget(menos);
        lq->addWidget(qtd, 1);
        lq->addWidget(mais);
        lp->addLayout(lq);
        // The lambda keeps the index and its own label by value. The quantity is read back from
        // the rules after the change, so the label shows what they hold and no second count exists
        // here.
        connect(mais, &QPushButton::clicked, this, [this, i, qtd] {
            FRegras.Mais(i);
            qtd->setText(QString::number(FRegras.Linhas()[i].Qtd));
            irPara(i);
        });
        connect(menos, &QPushButton::clicked, this, [this, i, qtd] {
            FRegras.Menos(i);
            qtd->setText(QString::number(FRegras.Linhas()[i].Qtd));
            irPara(i);
        });
        // Three panels to a row: index 4 lands in row 1, column 1.
        g->addWidget(p, i / 3, i % 3);
        // These lists are filled in step, so position i in each belongs to line i of the rules.
        FPaineis << p;
        FMais << mais;
        FMenos << menos;
        FQtd << qtd;
    }
    // Stretches the first row after the panels, which keeps them packed at the top. Seven lines
    // fill rows 0 to 2, and (7 + 2) / 3 gives row 3.
    g->setRowStretch(int(linhas.size() + 2) / 3, 1);
    FArea->setWidget(grade);
    col->addWidget(FArea, 1);
    col->addLayout(botoes(btConfirmar, QStringLiteral("Confirmar"), btCancelar, QStringLiteral("Cancelar"), this));
    connect(edBusca, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A search without a match returns a negative index and leaves the current panel where it
        // was.
        const int i = FRegras.Localizar(t);
        if (i >= 0)
            irPara(i);
    });
    resize(620, 460);
    irPara(FRegras.Linhas().isEmpty() ? -1 : 0);
}

bool TFAcrescimoEntrega::Executar(bd::Conexao& c, QVector<entrega::TAcrescimoEscolhidoRest>& AEscolhas) {
    TFAcrescimoEntrega f(c);
    if (f.exec() != QDialog::Accepted)
        return false;
    // Reached only after confirming; on cancel the caller's list stays untouched.
    AEscolhas = f.Regras().Escolhas();
    return true;
}

void TFAcrescimoEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The focus is set when the dialog is shown, so the operator can type a search at once.
    edBusca->setFocus();
}

void TFAcrescimoEntrega::irPara(int i) {
    FCorrente = i;
    destacar(FPaineis, i, FArea);
}

// ---------------------------------------------------------------- observations

TFObsProdEntrega::TFObsProdEntrega(const QStringList& AObservacoes, QWidget* APai) : QDialog(APai) {
    setObjectName(QStringLiteral("FObsProdEntrega"));
    setWindowTitle(QStringLiteral("Observações"));
    FRegras.Carregar(AObservacoes);
    auto* col = new QVBoxLayout(this);
    col->addWidget(cabecalho(QStringLiteral("OBSERVAÇÕES"), this));
    edBusca = busca(this);
    col->addWidget(edBusca);
    FArea = new QScrollArea(this);
    FArea->setWidgetResizable(true);
    auto* grade = new QWidget(FArea);
    auto* g = new QGridLayout(grade);
    for (int i = 0; i < FRegras.Quantidade(); ++i) {
        auto* cx = new QCheckBox(FRegras.Texto(i), grade);
        // The name destacar's style selects by; without it the current box would not be
        // highlighted.
        cx->setObjectName(QStringLiteral("painel"));
        cx->setAttribute(Qt::WA_StyledBackground, true);
        cx->setMinimumHeight(36);
        // Ticking a box also makes it the current one, so the highlight follows the mouse as well
        // as the search.
        connect(cx, &QCheckBox::toggled, this, [this, i](bool v) {
            FRegras.Marcar(i, v);
            irPara(i);
        });
        g->addWidget(cx, i / 2, i % 2);
        FCaixas << cx;
    }
    // Two boxes to a row, rounded up: five observations fill rows 0 to 2 and row 3 takes the spare
    // height.
    g->setRowStretch((FRegras.Quantidade() + 1) / 2, 1);
    FArea->setWidget(grade);
    col->addWidget(FArea, 1);
    col->addLayout(botoes(btConfirmar, QStringLiteral("Confirmar"), btCancelar, QStringLiteral("Cancelar"), this));
    connect(edBusca, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int i = FRegras.Localizar(t);
        if (i >= 0)
            irPara(i);
    });
    resize(520, 400);
}

bool TFObsProdEntrega::Executar(const QStringList& AObservacoes, QStringList& AMarcadas) {
    TFObsProdEntrega f(AObservacoes);
    if (f.exec() != QDialog::Accepted)
        return false;
    // As with the add-ons, the caller's list is replaced only on acceptance.
    AMarcadas = f.Regras().Marcadas();
    return true;
}

void TFObsProdEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Starts on the first observation, or on none when the list is empty.
    irPara(FRegras.Quantidade() > 0 ? 0 : -1);
    edBusca->setFocus();
}

void TFObsProdEntrega::irPara(int i) {
    FCorrente = i;
    // A vector of check boxes doesn't convert to a vector of widgets, so the pointers are copied
    // for destacar; the boxes themselves still belong to the dialog.
    QVector<QWidget*> p;
    for (auto* c : FCaixas)
        p << c;
    destacar(p, i, FArea);
}

// ---------------------------------------------------------------- alteration

TFAlteracaoProdEntrega::TFAlteracaoProdEntrega(QWidget* APai) : QDialog(APai) {
    setObjectName(QStringLiteral("FAlteracaoProdEntrega"));
    setWindowTitle(QStringLiteral("Alteração Produto Entrega"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("Quantidade"), this));
    edQuantidade = new QLineEdit(this);
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edQuantidade->setAlignment(Qt::AlignRight);
    col->addWidget(edQuantidade);
    col->addWidget(new QLabel(QStringLiteral("Observações"), this));
    mmObservacoes = new QPlainTextEdit(this);
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    col->addWidget(mmObservacoes, 1);
    auto* l = new QHBoxLayout;
    btGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    btGravar->setAutoDefault(false);
    btVoltar->setAutoDefault(false);
    l->addStretch();
    l->addWidget(btGravar);
    l->addWidget(btVoltar);
    col->addLayout(l);
    // Goes through Gravar and not directly to accept, so a quantity that can't be read keeps the
    // dialog open.
    connect(btGravar, &QPushButton::clicked, this, &TFAlteracaoProdEntrega::Gravar);
    connect(btVoltar, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

void TFAlteracaoProdEntrega::Preencher(double AQuantidade, const QString& AObservacao) {
    // The number is kept beside its text; Gravar later passes it to be filled from what was typed.
    FQuantidade = AQuantidade;
    // Shown with a decimal comma and up to ten significant digits, without trailing zeros: 1.5
    // reads "1,5" and 2 reads "2".
    edQuantidade->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(AQuantidade, 'g', 10));
    mmObservacoes->setPlainText(AObservacao);
}

void TFAlteracaoProdEntrega::Gravar() {
    QString msg;
    // On refusal the reader's message is shown and the whole text is selected, ready to be typed
    // over; accept is not reached.
    if (!entrega::LerQuantidadeAlteracao(edQuantidade->text(), FQuantidade, msg)) {
        shell::ExibirMensagem(msg);
        edQuantidade->setFocus();
        edQuantidade->selectAll();
        return;
    }
    accept();
}

bool TFAlteracaoProdEntrega::Executar(double& AQuantidade, QString& AObservacao) {
    TFAlteracaoProdEntrega f;
    // Both parameters go in as starting values and come out changed only if the operator saves.
    f.Preencher(AQuantidade, AObservacao);
    if (f.exec() != QDialog::Accepted)
        return false;
    AQuantidade = f.ValorQuantidade();
    AObservacao = f.Observacoes()->toPlainText();
    return true;
}

void TFAlteracaoProdEntrega::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The notes get the focus on opening, ahead of the quantity that stands first in the layout.
    mmObservacoes->setFocus();
}

// ---------------------------------------------------------------- import

TFVisualizarEntregasCliente::TFVisualizarEntregasCliente(bd::Conexao& c, int ACodEntrega, QWidget* APai)
    : QDialog(APai), FRegras(c, ACodEntrega) {
    setObjectName(QStringLiteral("FVisualizarEntregasCliente"));
    setWindowTitle(QStringLiteral("Visualizar Entregas"));
    // Opened before the widgets, since the heading below already reads the customer's name.
    FRegras.Abrir();
    auto* col = new QVBoxLayout(this);
    FCliente = cabecalho(FRegras.NomeCliente(), this);
    FCliente->setObjectName(QStringLiteral("lbCliente"));
    col->addWidget(FCliente);
    col->addWidget(cabecalho(QStringLiteral("ENTREGAS/ BALCÃO CLIENTE"), this));
    FEntregas = new controles::TDBGridC(this);
    FEntregas->setObjectName(QStringLiteral("dbgEntregas"));
    // The grid is given the address of a dataset inside FRegras, so the dataset must live as long
    // as the grid uses it.
    FEntregas->SetDataSource(&FRegras.QListaEntregas);
    comum::Colunas(FEntregas, {{QStringLiteral("codcliente"), QStringLiteral("Cód. Cliente")},
                        {QStringLiteral("razaosocialnome"), QStringLiteral("Cliente")},
                        {QStringLiteral("codentrega"), QStringLiteral("Entrega")},
                        {QStringLiteral("datahorasolicitacao"), QStringLiteral("Data/Hora")},
                        {QStringLiteral("taxatotalgeral"), QStringLiteral("R$ Total")},
                        {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    // Whole dates and money values: the columns follow their texts.
    const auto largura = [](controles::TDBGridC* g) { g->resizeColumnsToContents(); };
    largura(FEntregas);
    // A model reset brings new texts, so the columns are measured again; sizing them once here
    // would fit just the first content.
    connect(FEntregas->model(), &QAbstractItemModel::modelReset, FEntregas, [this, largura] { largura(FEntregas); });
    col->addWidget(FEntregas, 1);
    col->addWidget(cabecalho(QStringLiteral("ITENS DA ENTREGA / BALCÃO"), this));
    FItens = new controles::TDBGridC(this);
    FItens->setObjectName(QStringLiteral("dbgItens"));
    FItens->SetDataSource(&FRegras.qListaItens);
    comum::Colunas(FItens, {{QStringLiteral("codproduto"), QStringLiteral("Cód Produto")},
                     {QStringLiteral("quantidade"), QStringLiteral("Qtd.")},
                     {QStringLiteral("descricao"), QStringLiteral("Descricao")},
                     {QStringLiteral("preco_atual"), QStringLiteral("R$ Preço")},
                     {QStringLiteral("observacoes"), QStringLiteral("Observações")}});
    largura(FItens);
    connect(FItens->model(), &QAbstractItemModel::modelReset, FItens, [this, largura] { largura(FItens); });
    col->addWidget(FItens, 1);
    col->addLayout(botoes(btImportar, QStringLiteral("Importar"), btFechar, QStringLiteral("Fechar"), this));
    // The shared button row wired this button to accept. Left in place, that would close the
    // dialog on a click even when Importar refuses.
    disconnect(btImportar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btImportar, &QPushButton::clicked, this, &TFVisualizarEntregasCliente::Importar);
    // Covers moves by keyboard as well as by mouse.
    connect(FEntregas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { SelecionarEntrega(i.row()); });
    // A click on the row that is already current raises no row change, so this connection is what
    // loads its items then.
    connect(FEntregas, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { SelecionarEntrega(i.row()); });
    resize(760, 520);
}

void TFVisualizarEntregasCliente::SelecionarEntrega(int ALinha) {
    auto& q = FRegras.QListaEntregas;
    // The row is -1 when the view has no current index; that, a closed list and a row past the end
    // are ignored.
    if (!q.Active() || ALinha < 0 || ALinha >= q.RecordCount())
        return;
    // Rows count from 0 and records from 1, so row 0 is record 1. The record must be set first,
    // because the delivery code is then read from the current one.
    q.SetRecNo(ALinha + 1);
    FRegras.AbrirItens(int(q.FieldByName(QStringLiteral("codentrega")).AsInteger()));
}

void TFVisualizarEntregasCliente::Importar() {
    // A delivery without items is turned away before the question is asked, and the dialog stays
    // open so another can be chosen.
    if (!FRegras.TemItens()) {
        shell::ExibirMensagem(QStringLiteral("Impossível Importar Entrega/Balcão Sem Itens"));
        return;
    }
    if (shell::ExibirMensagem(QStringLiteral("Deseja Importar essa Entrega?"), shell::TTipoAlerta::TASimNao)) {
        QString recusa;
        // When the rules refuse, their reason is shown and the list remains open.
        if (!FRegras.Importar(recusa)) {
            shell::ExibirMensagem(recusa);
            return;
        }
    }
    accept();
}

void TFVisualizarEntregasCliente::Executar(bd::Conexao& c, int ACodEntrega) {
    // Without a valid delivery code nothing is opened or queried.
    if (ACodEntrega <= 0)
        return;
    TFVisualizarEntregasCliente f(c, ACodEntrega);
    f.exec();
}

} // namespace mesalto::entrega_classica_telas
