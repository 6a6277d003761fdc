/*
 * Implements dialogs for an item's observation, surcharges, price and quantity, and for the
 * customer of a table, plus the adapter that opens them. The adapter builds a dialog on the stack,
 * runs it with exec(), and copies results out after acceptance, before the dialog is destroyed.
 * Observation and surcharge rows exist twice, in a plain list and in the dataset behind the grid,
 * matched by position. Price and quantity differ: the rule functions change the caller's item
 * while the dialog is still open, and an error text keeps it open.
 */
#include "mesa_classica_telas/dialogos_itens.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa_classica_telas/lista_dados.h"
#include "plataforma/dados/modelo_conjunto.h"
#include "shell/funcoes_uteis.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

// Builds the button row shared by the dialogs here. The buttons are children of d, and d is also
// the context of the confirm connection, so the callback cannot run once the dialog is gone.
QHBoxLayout* botoes(QDialog* d, const std::function<void()>& confirmar) {
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Confirmar"), d);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in an input
    // would then press one of them. Turning it off leaves Enter to the dialogs' own handling.
    ok->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, d, confirmar);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(cancelar);
    return b;
}

} // namespace

// ---------------------------------------------------------------- observation

TFGetObsProduto::TFGetObsProduto(bd::Conexao& c, int ACodProduto, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Observações do Produto"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(460, 360);
    m_textos = mesa::ObservacoesPredefinidas(c, ACodProduto);
    auto* l = new QVBoxLayout(this);
    auto* rotLista = new QLabel(QStringLiteral("Observações pré definidas"), this);
    CriarLista(m_dsObs, {{QStringLiteral("marcado"), dados::TipoCampo::Booleano, QStringLiteral(".")},
                         {QStringLiteral("observacao"), dados::TipoCampo::Texto, QStringLiteral("Observação")}});
    m_dsObs.DisableControls();
    // Rows are added in the order of m_textos, so row i of the dataset is text i. MontaOBS relies
    // on this match; sorting or filtering one side alone would pair marks with the wrong texts.
    for (const QString& t : m_textos)
        m_dsObs.AppendRecord({false, t});
    m_dsObs.EnableControls();
    m_dsObs.First();
    m_lista = GradeDeLista(this, m_dsObs);
    MarcadorDeLista(m_lista, QStringLiteral("marcado"));
    m_lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_lista->setColumnWidth(0, 30);
    m_lista->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // With no predefined texts, the caption and the grid are hidden together and the free text
    // field remains.
    rotLista->setVisible(!m_textos.isEmpty());
    m_lista->setVisible(!m_textos.isEmpty());
    m_obs = new QLineEdit(this);
    m_obs->setObjectName(QStringLiteral("mObs"));
    // Enter moves on to the next control instead of confirming; no auto-default button exists here
    // to close the dialog on the same key.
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
    // Writes to the dataset, which is where the marks live; m_textos holds just the texts.
    GravarNaLinha(m_dsObs, linha, QStringLiteral("marcado"), v);
}

QString TFGetObsProduto::MontaOBS() const {
    QStringList marcadas;
    // The field index is looked up once, outside the loop, because ValorNaLinha addresses a field
    // by index.
    const int marcado = m_dsObs.FieldByName(QStringLiteral("marcado")).Index();
    // Reads row by row without moving the dataset's current record. With three texts and rows 0
    // and 2 marked, marcadas receives texts 0 and 2 in list order, and these are joined with the
    // typed text by mesa::MontaOBS.
    for (int i = 0; i < m_textos.size(); ++i)
        if (m_dsObs.ValorNaLinha(i, marcado).toBool())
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
    // The "mais" and "menos" columns hold plus and minus signs that serve as buttons; the mouse
    // handler below recognizes them by field name, so renaming a field here means changing it
    // there too.
    CriarLista(m_dsAcrescimos, {{QStringLiteral("descricao"), dados::TipoCampo::Texto, QStringLiteral("Acréscimo")},
                                {QStringLiteral("preco"), dados::TipoCampo::Flutuante, QStringLiteral("Preço"),
                                 QStringLiteral("#,##0.00")},
                                {QStringLiteral("qtd"), dados::TipoCampo::Inteiro32, QStringLiteral("Qtd")},
                                {QStringLiteral("mais"), dados::TipoCampo::Texto, QStringLiteral(" ")},
                                {QStringLiteral("menos"), dados::TipoCampo::Texto, QStringLiteral(" ")}});
    for (const char* f : {"preco", "qtd", "mais", "menos"})
        m_dsAcrescimos.FieldByName(QString::fromLatin1(f)).SetAlignment(Qt::AlignCenter);
    m_dsAcrescimos.DisableControls();
    // Dataset row i mirrors m_linhas[i]. Somar needs that match, as it receives a grid row and
    // uses it as an index into m_linhas.
    for (const auto& x : m_linhas)
        m_dsAcrescimos.AppendRecord({x.Descricao, x.Preco, x.Qtd, QStringLiteral("+"), QStringLiteral("−")});
    m_dsAcrescimos.EnableControls();
    m_dsAcrescimos.First();
    m_grade = GradeDeLista(this, m_dsAcrescimos);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 stretches, so fixed widths start at 1: price and quantity get 70 pixels, the two
    // sign columns 40.
    for (int c = 1; c <= 4; ++c)
        m_grade->setColumnWidth(c, c < 3 ? 70 : 40);
    m_grade->_OnMouseUP = [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
        const QModelIndex i = m_grade->indexAt(pos);
        // A click below the last row gives an invalid index, and the field stays null, so the test
        // that follows ends the handler before any row is used.
        const dados::Campo* campo = i.isValid() ? m_grade->Modelo()->campoDaColuna(i.column()) : nullptr;
        if (b != Qt::LeftButton || !campo)
            return;
        if (campo->FieldName() == QLatin1String("mais"))
            Somar(i.row(), 1);
        else if (campo->FieldName() == QLatin1String("menos"))
            Somar(i.row(), -1);
    };
    connect(m_busca, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int i = mesa::LocalizarPorInicio(m_linhas, t, [](const mesa::TAcrescimoEscolha& x) { return x.Descricao; });
        // List positions start at 0 and record numbers at 1, so a match at position 4 selects
        // record 5. A negative result leaves the current row where it is.
        if (i >= 0)
            m_dsAcrescimos.SetRecNo(i + 1);
    });
    l->addWidget(titulo);
    l->addWidget(m_busca);
    l->addWidget(m_grade, 1);
    l->addWidget(new QLabel(QStringLiteral("Esc : Cancelar"), this));
    l->addLayout(botoes(this, [this] { accept(); }));
    m_busca->setFocus();
}

// Changes the quantity by one according to the sign of delta, not its size: +1 and +5 both add
// one. A quantity of 0 stays 0 when lowered.
void TFGetAcrescimoProduto::Somar(int linha, int delta) {
    if (linha < 0 || linha >= m_linhas.size())
        return;
    auto& q = m_linhas[linha].Qtd;
    if (delta > 0)
        ++q;
    else if (q > 0)
        --q;
    // m_linhas is the copy that MontaListaAcrescimo reads; this write brings the visible row in
    // line with it, and without it the grid would go on showing the old quantity.
    GravarNaLinha(m_dsAcrescimos, linha, QStringLiteral("qtd"), q);
}

// Hands the rule both the chosen rows and ValorAcrescimos, so call this before reading the total.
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
    // Decimals and range must come before setValue, because the spin box rounds and clamps what it
    // is given. With its defaults of two decimals and a maximum of 99.99, a quantity of 1.234
    // would become 1.23 and a price of 150 would become 99.99.
    m_valor->setDecimals(APreco ? 2 : 3);
    m_valor->setRange(-999999, 999999);
    m_valor->setValue(APreco ? AItem.Valorunitario : AItem.Quantidade);
    // pt_BR whatever the machine's locale, and room for the widest value.
    m_valor->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_valor->setGroupSeparatorShown(false);
    m_valor->setMinimumWidth(m_valor->fontMetrics().horizontalAdvance(QStringLiteral("-999999,000")) + 40);
    l->addWidget(new QLabel(QStringLiteral("Nº do Item"), this), 0, 0);
    l->addWidget(num, 1, 0);
    l->addWidget(new QLabel(APreco ? QStringLiteral("R$ Unitário") : QStringLiteral("Quantidade"), this), 0, 1);
    l->addWidget(m_valor, 1, 1);
    l->addLayout(botoes(this, [this] { Confirmar(); }), 2, 0, 1, 2);
    m_valor->selectAll();
    m_valor->setFocus();
}

// The rule function receives the item itself and answers with an error text, where empty means the
// value was applied. On an error the dialog stays open with the value selected for retyping.
// Cancelling does not pass through here, so it leaves the item as it was.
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
    // Handles both Enter keys here because the buttons are not auto-default and QDialog would find
    // none to press.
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
    // Which of the two customer names is edited depends on the controller's setting; whoever
    // stores the result must write it back to the same one.
    m_nome = new QLineEdit(m.UsarNomeCliente2() ? AMesa.NomeCliente2 : AMesa.Nomecliente, this);
    m_tel = new QLineEdit(AMesa.TelefoneCliente, this);
    // Accepts digits, parentheses, hyphens and spaces, or nothing at all: "(11) 1234" passes,
    // while a "+" or a letter is refused as it is typed. The validator is owned by the field.
    m_tel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d()\\- ]*")), m_tel));
    // Formats when editing ends, not on each key, so the cursor does not jump during typing. A
    // blank phone is left blank.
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
    // Name and phone are demanded just when their setting is on; both default to off. Text made of
    // spaces counts as missing, matching the trimming done when the adapter reads the fields. The
    // name is checked first, so with both missing the operator is asked for the name, then for the
    // phone on the next attempt.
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
    // The active window becomes the parent; if the application has none active, the pointer is
    // null and the dialog opens without a parent. AMesa is read to fill the fields and is not
    // changed.
    TFAlterarNomeCliente f(FM, AMesa, FP, QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return false;
    // The outputs are written only after acceptance, so a cancelled dialog leaves the caller's
    // strings untouched.
    ANome = f.edtNomeCliente()->text().trimmed();
    ATelefone = f.edtTelefone()->text().trimmed();
    return true;
}

bool TDialogosMesaClassicaQt::AlterarPrecoItem(domain::TProdutoPedido& AItem) {
    TFAlterarPrecoItem f(AItem, FP, QApplication::activeWindow());
    // Nothing is copied back: by the time exec() returns Accepted, Confirmar has already applied
    // the price to AItem.
    return f.exec() == QDialog::Accepted;
}

bool TDialogosMesaClassicaQt::AlterarQuantidadeItem(domain::TProdutoPedido& AItem) {
    TFAlterarQuantidadeItem f(AItem, FP, QApplication::activeWindow());
    return f.exec() == QDialog::Accepted;
}

bool TDialogosMesaClassicaQt::ObservacaoProduto(int ACodProduto, QString& AObs) {
    TFGetObsProduto f(FM.Conexao(), ACodProduto, QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return false;
    // Must run while f exists, since the text is built from its grid marks and its input field.
    // AObs is replaced, not extended.
    AObs = f.MontaOBS();
    return true;
}

bool TDialogosMesaClassicaQt::AcrescimosProduto(int, orm::ListaEntidades<domain::TAcrescimo>& ALista, double& AValor) {
    TFGetAcrescimoProduto f(FM.Conexao(), QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return false;
    // Order matters: ValorAcrescimos starts at 0 and is passed to the rule inside
    // MontaListaAcrescimo, so reading it first would return 0 whatever was chosen.
    ALista = f.MontaListaAcrescimo();
    AValor = f.ValorAcrescimos;
    return true;
}

void TDialogosMesaClassicaQt::ListarVendedoresRapido() {
    // Calling an empty std::function throws std::bad_function_call, so without a callback the
    // request does nothing.
    if (FVendedores)
        FVendedores();
}

} // namespace mesalto::mesa_classica_telas
