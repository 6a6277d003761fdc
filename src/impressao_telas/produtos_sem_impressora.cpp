/*
 * Finds active products that reach no printer and lets the operator link one to each.
 * TFProdSemImpressora lists them, Alterar opens TFListaImpressoras for the selected product, and
 * its Gravar writes the link through VincularImpressoraProduto. After each link the list is read
 * again from the database, and the dialog accepts itself once the list is empty.
 * InstalarProdutosSemImpressora registers an opener that reports whether the operator left with
 * Sair.
 */
#include "impressao_telas/produtos_sem_impressora.h"

#include "impressao/vinculos_impressora.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"
#include "shell/login/login.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mesalto::impressao {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
} // namespace

QList<TProdutoSemImpressora> ProdutosSemImpressora(bd::Conexao& c) {
    // The login's own condition: an active product that reaches no printer.
    const auto r = c.executar(QStringLiteral(
        "select p.codproduto, coalesce(p.descricao, '') from produto p where coalesce(p.inativo, false) = false "
        "and not exists (select 1 from impressora_produto_efetiva e where e.codproduto = p.codproduto) "
        "order by p.descricao, p.codproduto"));
    QList<TProdutoSemImpressora> l;
    for (int i = 0; i < r.linhas(); ++i)
        l << TProdutoSemImpressora{r.valor(i, 0).toInt(), r.valor(i, 1).toString()};
    return l;
}

// Returns false, with nothing written, when the product or the printer is not found; database
// errors go up to the caller. For a product with code 12 and codproduto_fachada 5, the link is
// stored under 5; with a null or zero facade it is stored under 12.
bool VincularImpressoraProduto(bd::Conexao& c, int CodProduto, int ImpressoraId) {
    // Links live on the facade when the product has one.
    const auto alvo = c.executar(
        QStringLiteral("select case when coalesce(codproduto_fachada, 0) > 0 then codproduto_fachada "
                       "else codproduto end from produto where codproduto = :p"),
        {{QStringLiteral("p"), CodProduto}});
    if (!alvo.linhas())
        return false;
    const int produto = alvo.valor(0, 0).toInt();
    // The printers are loaded first so that the id can be checked, then the product's current
    // links, and only then is the new one added. That order lets DiffDe tell the addition from
    // what was already stored.
    TVinculosImpressora v;
    const auto cad = c.executar(QStringLiteral("select id, nome, impressora, ativo from impressora order by id"));
    v.CarregarCadastro(&cad);
    TImpressoraC imp;
    if (!v.ImpressoraPorId(ImpressoraId, imp))
        return false;
    const auto links = c.executar(QStringLiteral("select codproduto, impressora_id from impressora_produto "
                                                 "where codproduto = :p order by ordem, id"),
                                  {{QStringLiteral("p"), produto}});
    v.CarregarVinculos(&links);
    v.Acrescentar(produto, ImpressoraId);
    // Only the links reported as new are inserted. ordem is the position in the full list counted
    // from 1: if IdsDe gives 3, 7, 9 and 9 is new, its index is 2 and it gets ordem 3. If the same
    // link was stored in the meantime, the conflict clause leaves that row as it is.
    for (int id : v.DiffDe(produto).Inseridos)
        c.executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto, ordem) "
                                  "values (:i, :p, :o) on conflict (codproduto, impressora_id) do nothing"),
                   {{QStringLiteral("i"), id},
                    {QStringLiteral("p"), produto},
                    {QStringLiteral("o"), int(v.IdsDe(produto).indexOf(id)) + 1}});
    // Comes after the inserts, so a failed one throws before the new state is confirmed.
    v.Confirmar();
    return true;
}

TFListaImpressoras::TFListaImpressoras(bd::Conexao& c, int CodProduto, QWidget* APai)
    : QDialog(APai), m_c(c), m_produto(CodProduto) {
    setObjectName(QStringLiteral("FListaImpressoras"));
    setWindowTitle(QStringLiteral("Lista de Impressoras"));
    auto* v = new QVBoxLayout(this);
    auto* cab = new QLabel(QStringLiteral("Selecione uma Impressora"), this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    v->addWidget(cab);
    cbImpressoras = new QComboBox(this);
    cbImpressoras->setObjectName(QStringLiteral("ComboBox1"));
    cbImpressoras->setMinimumWidth(280);
    v->addWidget(cbImpressoras);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    for (auto* b : {btnGravar, btnSair}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(btnGravar, &QPushButton::clicked, this, &TFListaImpressoras::Gravar);
    connect(btnSair, &QPushButton::clicked, this, &TFListaImpressoras::reject);
}

// Offers only active printers that have a queue name. A single printer is preselected; with
// several, or none, the index is -1 and Gravar asks for a choice, so no printer is linked by
// accident.
void TFListaImpressoras::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Refilled on every show, so each printer is listed once.
    cbImpressoras->clear();
    const auto r = m_c.executar(QStringLiteral(
        "select id, nome from impressora where ativo and btrim(coalesce(impressora, '')) <> '' order by nome"));
    // The id travels as the item's data, which is where Gravar reads it back.
    for (int i = 0; i < r.linhas(); ++i)
        cbImpressoras->addItem(r.valor(i, 1).toString(), r.valor(i, 0).toInt());
    cbImpressoras->setCurrentIndex(cbImpressoras->count() == 1 ? 0 : -1);
}

// F4 is dropped here with or without modifiers, since only the key is compared. Other keys go on
// to QDialog, so Esc still closes.
void TFListaImpressoras::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4)
        return;
    QDialog::keyPressEvent(e);
}

// Accepts only after the link went through. With no selection, a product or printer not found, or
// an error, a message is shown and the dialog stays open for another try.
void TFListaImpressoras::Gravar() {
    if (cbImpressoras->currentIndex() < 0) {
        shell::ExibirMensagem(QStringLiteral("Selecione ao menos uma impressora."));
        return;
    }
    try {
        if (!VincularImpressoraProduto(m_c, m_produto, cbImpressoras->currentData().toInt())) {
            shell::ExibirMensagem(T("Produto ou impressora não encontrado no cadastro."));
            return;
        }
    } catch (const std::exception& ex) {
        shell::ExibirMensagem(T("Não foi possível gravar a impressora do produto.\r\n") +
                              erros::RegistrarErroOperador(ex, QStringLiteral("TFListaImpressoras.Gravar")));
        return;
    }
    accept();
}

// Loads the list as its last step, because Recarregar needs the grid to exist.
TFProdSemImpressora::TFProdSemImpressora(bd::Conexao& c, QWidget* APai) : QDialog(APai), m_c(c) {
    setObjectName(QStringLiteral("FProdSemImpressora"));
    setWindowTitle(QStringLiteral("Lista de Produtos sem impressora"));
    resize(560, 420);
    auto* v = new QVBoxLayout(this);
    auto* cab = new QLabel(QStringLiteral("Produtos sem impressora cadastrada"), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPixelSize(16);
    cab->setFont(f);
    v->addWidget(cab);
    grdProdutos = new QTableWidget(0, 3, this);
    grdProdutos->setObjectName(QStringLiteral("gridProdutos"));
    grdProdutos->setHorizontalHeaderLabels({T("Código"), T("Descrição"), QStringLiteral("Impressora")});
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProdutos->verticalHeader()->setVisible(false);
    grdProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(grdProdutos);
    auto* passos = new QLabel(T("1º - Escolha um produto\n2º - Clique em alterar\n3º - Escolha a impressora\n"
                                "4º - Clique em gravar"),
                              this);
    v->addWidget(passos);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    for (auto* b : {btnAlterar, btnSair}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(btnAlterar, &QPushButton::clicked, this, &TFProdSemImpressora::Alterar);
    // Sair and Esc both reject, so the result code cannot tell them apart; this flag is set only
    // by the button and is read after exec.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        sair = true;
        reject();
    });
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this, [this] { Alterar(); });
    Recarregar();
}

// Rebuilds the grid in step with m_produtos, whose index Alterar takes from the current row. The
// cursor stays near its old place: if row 4 of five products was linked and four remain, clamp
// gives row 3. On the first load the current row is -1, which becomes 0.
void TFProdSemImpressora::Recarregar() {
    const int anterior = grdProdutos->currentRow();
    m_produtos = ProdutosSemImpressora(m_c);
    grdProdutos->setRowCount(int(m_produtos.size()));
    for (int i = 0; i < m_produtos.size(); ++i) {
        grdProdutos->setItem(i, 0, new QTableWidgetItem(QString::number(m_produtos[i].CodProduto)));
        grdProdutos->setItem(i, 1, new QTableWidgetItem(m_produtos[i].Descricao));
        grdProdutos->setItem(i, 2, new QTableWidgetItem(QString()));
    }
    // The check for an empty list is also needed by std::clamp, whose upper bound would be -1,
    // below the lower one.
    if (!m_produtos.isEmpty())
        grdProdutos->selectRow(std::clamp(anterior, 0, int(m_produtos.size()) - 1));
}

// Does nothing without a valid row. When the printer dialog is cancelled, the list is left as it
// was and not read again.
void TFProdSemImpressora::Alterar() {
    const int linha = grdProdutos->currentRow();
    if (linha < 0 || linha >= m_produtos.size())
        return;
    TFListaImpressoras l(m_c, m_produtos[linha].CodProduto, this);
    if (l.exec() != QDialog::Accepted)
        return;
    Recarregar();
    // The last product linked: the login goes on.
    if (m_produtos.isEmpty())
        accept();
}

void TFProdSemImpressora::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4)
        return;
    QDialog::keyPressEvent(e);
}

// The connection is requested each time the opener runs. Without one it returns false and shows
// nothing; otherwise it returns true only when Sair was pressed, and false after Esc or when the
// last product was linked.
void InstalarProdutosSemImpressora(std::function<bd::Conexao*()> AConexao) {
    shell::DefinirAbridorProdutosSemImpressora([AConexao] {
        bd::Conexao* c = AConexao ? AConexao() : nullptr;
        if (!c)
            return false;
        TFProdSemImpressora f(*c);
        f.exec();
        return f.sair;
    });
}

} // namespace mesalto::impressao
