/*
 * Builds small dialogs for cancellation reasons, product options and customers, and the
 * TDialogosLegadoQt methods that run them. Such a method creates the dialog on the stack, sets its
 * public input fields, calls exec and then reads the result from fields or getters. The options,
 * customer form, picker and lookup dialogs load their data while being shown, so the inputs must
 * be in place before exec. The list dialogs keep a vector beside the dataset the grid shows:
 * element i of the vector is record i + 1 of the dataset, and both have to be refilled together
 * and in the same order.
 */
#include "mesa_classica_telas/dialogos_classicos.h"
#include "plataforma/erros/erro_operador.h"

#include "controles/grid/db_grid.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "domain/entidades/produto.h"
#include "domain/entidades/produto_pedido.h"
#include "entrega/cliente_v2_regras.h"

#include <QRegularExpression>
#include "mesa_classica_telas/lista_dados.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/cadastro_cliente.h"
#include "shell/dialogos.h"
#include "shell/teclado_tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

namespace {

// Common set-up for the grids here. The last column takes the spare width, which the customer
// lookup turns off again for its own column sizes; the minimum height keeps a strip of rows
// visible when the layout is tight.
controles::TDBGridC* grade(QWidget* pai, dados::ConjuntoDados& ds) {
    auto* g = GradeDeLista(pai, ds);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumHeight(60);
    return g;
}

// Changes a copy of the widget's own font and sets it back, so family and size survive. It serves
// fixed headings as well as the lookup dialog, which switches it on and off with the focus.
void negrito(QWidget* w, bool v) {
    QFont f = w->font();
    f.setBold(v);
    w->setFont(f);
}

} // namespace

// ---------------------------------------------------------------- reason

TFMotivoCancelamento::TFMotivoCancelamento(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Motivo Cancelamento"));
    // CustomizeWindowHint with the title hint alone gives a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(257, 258);
    auto* l = new QVBoxLayout(this);
    auto* cab = new QLabel(QStringLiteral("Motivo Cancelamento"), this);
    negrito(cab, true);
    cab->setAlignment(Qt::AlignCenter);
    m_motivo = new QPlainTextEdit(this);
    m_motivo->setObjectName(QStringLiteral("mMotivo"));
    negrito(m_motivo, true);
    // Typed in upper case, as the memo's character case was.
    connect(m_motivo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_motivo->toPlainText();
        if (t == t.toUpper())
            return;
        // setPlainText sends the caret back to the start, so its place is noted first. Typing "a"
        // between X and Y gives "XaY" with the caret at 2; the text becomes "XAY" and the caret
        // returns to 2, right after the new letter.
        QTextCursor c = m_motivo->textCursor();
        const int pos = c.position();
        // Without the block, setPlainText would emit textChanged and run this handler again from
        // inside itself.
        m_motivo->blockSignals(true);
        m_motivo->setPlainText(t.toUpper());
        m_motivo->blockSignals(false);
        c = m_motivo->textCursor();
        // The upper-case text can differ in length from the typed one ("ß" becomes "SS"), so the
        // old position is a near match there, not an exact one.
        c.setPosition(std::min(pos, static_cast<int>(t.size())));
        m_motivo->setTextCursor(c);
    });
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    connect(m_confirmar, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(cab);
    l->addWidget(m_motivo, 1);
    l->addWidget(m_confirmar);
}

// Each showing starts from an empty memo, so a reason typed earlier does not come back when the
// same dialog is shown again.
void TFMotivoCancelamento::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_motivo->clear();
    m_motivo->setFocus();
}

// Gives the reason with CR LF after each line, the last one included: "A\nB" becomes "A\r\nB\r\n".
// An empty memo is answered first, because split would yield one empty line and the result would
// be a lone "\r\n" instead of nothing.
QString TFMotivoCancelamento::Texto() const {
    const QString t = m_motivo->toPlainText();
    if (t.isEmpty())
        return {};
    QString r;
    for (const QString& linha : t.split(QLatin1Char('\n')))
        r += linha + QStringLiteral("\r\n");
    return r;
}

// ---------------------------------------------------------------- options

TFGetOpcoesProduto::TFGetOpcoesProduto(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent)
    : QDialog(parent), m_c(c), m_p(p) {
    setWindowTitle(QStringLiteral("Opções Produto"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(503, 378);
    auto* l = new QVBoxLayout(this);
    m_titulo = new QLabel(QStringLiteral("Seleciona X Opções"), this);
    m_titulo->setObjectName(QStringLiteral("Panel3"));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setMinimumHeight(36);
    QFont f = m_titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_titulo->setFont(f);
    // The order of these fields is the order in which Preparar passes the values to AppendRecord.
    CriarLista(m_dsOpcoes, {{QStringLiteral("marcado"), dados::TipoCampo::Booleano, QStringLiteral(" ")},
                            {QStringLiteral("descricao"), dados::TipoCampo::Texto, QStringLiteral("Opção")}});
    m_grade = grade(this, m_dsOpcoes);
    m_grade->setObjectName(QStringLiteral("DBGridC1"));
    // The box toggles through the grid's marker; a click on the name toggles too.
    MarcadorDeLista(m_grade, QStringLiteral("marcado"), [this] {
        // The marker has changed the dataset, and the new value is copied back to m_opcoes,
        // because Confirmar counts and collects from the vector and not from the grid. RecNo
        // counts from 1, the vector from 0.
        const int r = m_dsOpcoes.RecNo() - 1;
        if (r >= 0 && r < m_opcoes.size())
            m_opcoes[r].Marcado = m_dsOpcoes.FieldByName(QStringLiteral("marcado")).AsBoolean();
    });
    m_grade->_OnMouseUP = [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
        // Column 0 is left out because the marker already toggles there; toggling here too would
        // undo it at once. A click below the last row gives an invalid index and does nothing.
        const QModelIndex i = m_grade->indexAt(pos);
        if (b == Qt::LeftButton && i.isValid() && i.column() != 0 && i.row() < m_opcoes.size())
            Marcar(i.row(), !m_opcoes[i.row()].Marcado);
    };
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_grade->setColumnWidth(0, 40);
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFGetOpcoesProduto::Confirmar);
    l->addWidget(m_titulo);
    l->addWidget(m_grade, 1);
    l->addWidget(m_confirmar);
}

// Starts the dialog over from QtdOpcoes and CodGrupoOpcoes, which the caller must have set. The
// options are read again from the database, so marks made in an earlier showing are dropped in
// favour of what the query returns.
void TFGetOpcoesProduto::Preparar() {
    rest_quebrarlinhaobsitens =
        domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(QStringLiteral("rest_quebrarlinhaobsitens"), false);
    const mesa::TRegrasOpcoesProduto r(QtdOpcoes);
    StrOpcao = r.StrOpcao();
    m_opcoes = mesa::OpcoesDoGrupo(m_c, CodGrupoOpcoes);
    m_titulo->setText(r.Titulo());
    // Vector and dataset are filled in the same order, which is what lets a grid row serve as an
    // index into m_opcoes. First comes last, so the dialog opens on the first option.
    m_dsOpcoes.DisableControls();
    m_dsOpcoes.EmptyDataSet();
    for (const auto& o : m_opcoes)
        m_dsOpcoes.AppendRecord({o.Marcado, o.Descricao});
    m_dsOpcoes.EnableControls();
    m_dsOpcoes.First();
}

// Sets the mark in both places, the vector that Confirmar reads and the dataset the grid draws. A
// row outside the list is ignored.
void TFGetOpcoesProduto::Marcar(int linha, bool v) {
    if (linha < 0 || linha >= m_opcoes.size())
        return;
    m_opcoes[linha].Marcado = v;
    GravarNaLinha(m_dsOpcoes, linha, QStringLiteral("marcado"), v);
}

// Counts the marked options and lets the rules for QtdOpcoes decide. A refusal shows the rule's
// text and keeps the dialog open; a question does the same if answered no. ListOpcoes is written
// just before accept, so a refused attempt leaves it as it was.
void TFGetOpcoesProduto::Confirmar() {
    int n = 0;
    for (const auto& o : m_opcoes)
        n += o.Marcado ? 1 : 0;
    QString texto;
    // Confirmar fills texto as it decides, so the text is ready for the message or the question
    // below.
    switch (mesa::TRegrasOpcoesProduto(QtdOpcoes).Confirmar(n, texto)) {
    case mesa::TRegrasOpcoesProduto::TConfirmacao::Recusar:
        m_p.Mensagem(texto);
        return;
    case mesa::TRegrasOpcoesProduto::TConfirmacao::PerguntarContinuar:
        if (!m_p.SimNao(texto))
            return;
        break;
    case mesa::TRegrasOpcoesProduto::TConfirmacao::Aceitar: break;
    }
    ListOpcoes = mesa::OpcoesMarcadas(m_opcoes);
    accept();
}

void TFGetOpcoesProduto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Preparar();
    m_grade->setFocus();
}

// A close event carries no modifiers, so the keyboard itself is asked for its present state. The
// test is for Alt and not for F4, so a close requested in some other way while Alt is down is
// ignored as well.
void TFGetOpcoesProduto::closeEvent(QCloseEvent* e) {
    // No Alt+F4.
    if (QApplication::queryKeyboardModifiers() & Qt::AltModifier) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- platform reasons

TFSelecionarMotivoCancelamento::TFSelecionarMotivoCancelamento(mesa::IPerguntasClassicas& p, QWidget* parent)
    : QDialog(parent), m_p(p) {
    setWindowTitle(QStringLiteral("Motivo do cancelamento"));
    setWindowFlags(Qt::Tool);
    setFixedSize(560, 396);
    auto* l = new QVBoxLayout(this);
    auto* rot = new QLabel(QStringLiteral("Selecione o motivo oficial exigido pela plataforma"), this);
    negrito(rot, true);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("lbMotivos"));
    // Double click, the button and Enter all end in Confirmar, so the check for a selected row is
    // made in one place.
    connect(m_lista, &QListWidget::itemDoubleClicked, this, &TFSelecionarMotivoCancelamento::Confirmar);
    auto* barra = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // With auto-default off, neither button takes Enter for itself; keyPressEvent decides what
    // Enter does.
    m_confirmar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    connect(m_confirmar, &QPushButton::clicked, this, &TFSelecionarMotivoCancelamento::Confirmar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addStretch();
    barra->addWidget(m_confirmar);
    barra->addWidget(m_cancelar);
    l->addWidget(rot);
    l->addWidget(m_lista, 1);
    l->addLayout(barra);
}

// Fills the list from one reading of AMotivos, keeping the codes in FCodigos and the descriptions
// as rows. Row i belongs to code i, so the list must not be sorted or filtered on its own. It has
// to run before exec, since showing the dialog loads nothing.
void TFSelecionarMotivoCancelamento::Carregar(const QStringList& AMotivos) {
    const auto m = mesa::TMotivosPlataforma::Ler(AMotivos);
    FCodigos = m.Codigos;
    m_lista->clear();
    m_lista->addItems(m.Descricoes);
    // A pixel above and below the line: a capital's accent ("Í") reaches
    // past the ascent and would be cut at the row's edge.
    const int alto = m_lista->fontMetrics().height() + 2;
    for (int i = 0; i < m_lista->count(); ++i) {
        QListWidgetItem* it = m_lista->item(i);
        // The width is the text's own plus 12 pixels. A font 16 pixels high gives rows of 18.
        it->setSizeHint(QSize(m_lista->fontMetrics().horizontalAdvance(it->text()) + 12, alto));
    }
    // The first reason starts selected, so Enter at once accepts it. With no reasons the current
    // row stays at -1 and Confirmar refuses.
    if (m_lista->count())
        m_lista->setCurrentRow(0);
}

void TFSelecionarMotivoCancelamento::Confirmar() {
    if (m_lista->currentRow() < 0) {
        m_p.Mensagem(QStringLiteral("Selecione um motivo de cancelamento."));
        return;
    }
    accept();
}

// Answers true when the dialog was accepted and the current row has a code. In the other cases
// both arguments are left untouched, which is why Escolher empties them beforehand. The test of
// result() matters because a row stays selected after a cancel too.
bool TFSelecionarMotivoCancelamento::Resultado(QString& ACodigo, QString& ADescricao) const {
    const int i = m_lista->currentRow();
    if (result() != QDialog::Accepted || i < 0 || i >= FCodigos.size())
        return false;
    ACodigo = FCodigos.at(i);
    ADescricao = m_lista->item(i)->text();
    return true;
}

// Handled before QDialog sees the keys, since its own treatment of Enter looks for a default
// button and there is none here.
void TFSelecionarMotivoCancelamento::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Confirmar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Runs the whole dialog in one call. On cancel it returns false with both texts empty, whatever
// the caller had in them. The dialog object outlives exec, so its selection can still be read
// afterwards.
bool TFSelecionarMotivoCancelamento::Escolher(mesa::IPerguntasClassicas& p, const QStringList& AMotivos,
                                              QString& ACodigo, QString& ADescricao) {
    ACodigo.clear();
    ADescricao.clear();
    TFSelecionarMotivoCancelamento f(p, QApplication::activeWindow());
    f.Carregar(AMotivos);
    f.exec();
    return f.Resultado(ACodigo, ADescricao);
}

// ---------------------------------------------------------------- quick registration

namespace {
// One line of the customer form. The name has three uses: object name of the edit box, key for
// Campo, and the column name passed to LimitarCampoCliente.
struct CampoCliente {
    const char* nome;
    const char* rotulo;
    bool limiteNoRotulo; // the texts say how much they take; the numbers only on hover
};
// The order here is the order on the form and of the focus chain. Preparar and Gravar look these
// names up without checking, so an entry cannot be renamed or removed without changing them as
// well.
const CampoCliente camposCliente[] = {
    {"codcliente", "Código", false},       {"razaosocialnome", "Nome", true}, {"logradouro", "Endereço", true},
    {"numero", "Número", false},           {"complemento", "Complemento", true}, {"bairro", "Bairro", true},
    {"telefone", "Telefone", false},       {"nascimento", "Data Nasc.", false}, {"cnpjcpf", "CPF", false},
    {"observacao", "Observação", true},
};
} // namespace

TFCadastraClienteRest::TFCadastraClienteRest(bd::Conexao& c, mesa::IPerguntasClassicas& p, QWidget* parent)
    : QDialog(parent), m_c(c), m_p(p) {
    setWindowTitle(QStringLiteral("Cadastrar Cliente"));
    setWindowFlags(Qt::Tool);
    setFixedSize(543, 401);
    auto* l = new QGridLayout(this);
    int linha = 0;
    for (const auto& cc : camposCliente) {
        // Labels hold accented letters and are read as UTF-8; the names are plain ASCII, for which
        // Latin-1 is enough.
        auto* rot = new QLabel(QString::fromUtf8(cc.rotulo), this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(cc.nome));
        rot->setObjectName(QStringLiteral("rotulo_") + QString::fromLatin1(cc.nome));
        if (QLatin1String(cc.nome) == QLatin1String("razaosocialnome"))
            negrito(rot, true);
        if (QLatin1String(cc.nome) == QLatin1String("codcliente")) {
            // The code is shown but not typed. Disabling the box also takes it out of the focus
            // chain, so Enter and Tab pass it by.
            e->setReadOnly(true);
            e->setEnabled(false);
        } else if (QLatin1String(cc.nome) != QLatin1String("nascimento")) {
            // The label is handed over just for fields flagged limiteNoRotulo; the others pass
            // null. The birth date is left out because its mask already fixes the length.
            shell::LimitarCampoCliente(e, cc.limiteNoRotulo ? rot : nullptr, QString::fromLatin1(cc.nome));
        }
        if (QLatin1String(cc.nome) == QLatin1String("nascimento"))
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        else if (QLatin1String(cc.nome) != QLatin1String("codcliente"))
            connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
                // textEdited fires for typing and not for setText, so this does not call itself,
                // and text loaded by Preparar keeps its case. setText moves the cursor to the end,
                // so the position is put back to allow editing in the middle.
                if (t != t.toUpper()) {
                    const int pos = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(pos);
                }
            });
        if (QLatin1String(cc.nome) == QLatin1String("telefone"))
            connect(e, &QLineEdit::editingFinished, this, [e] {
                // Runs when the field is left or Enter is pressed. Old punctuation is stripped
                // first, so the format is always built from bare digits: "12 34-5" goes in as
                // "12345". Text without a digit stays as typed.
                QString dig = e->text();
                dig.remove(QRegularExpression(QStringLiteral("\\D")));
                if (!dig.isEmpty())
                    e->setText(mesa::FormatarTelefoneRestaurante(dig));
            });
        // Enter moves on to the next field.
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        l->addWidget(rot, linha, 0);
        l->addWidget(e, linha, 1);
        m_campos << e;
        ++linha;
    }
    auto* barra = new QHBoxLayout;
    m_gravar = new QPushButton(QStringLiteral("Gravar "), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_gravar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    connect(m_gravar, &QPushButton::clicked, this, &TFCadastraClienteRest::Gravar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addStretch();
    barra->addWidget(m_gravar);
    barra->addWidget(m_cancelar);
    // After the loop linha equals the number of fields, 10, while the fields fill rows 0 to 9; the
    // buttons therefore land in the row below, across both columns.
    l->addLayout(barra, linha, 0, 1, 2);
}

// Finds an edit box by its object name, and gives null for a name that is not in camposCliente.
// Gravar counts on that null when a refusal names a column without a box.
QLineEdit* TFCadastraClienteRest::Campo(const QString& nome) const {
    for (auto* e : m_campos)
        if (e->objectName() == nome)
            return e;
    return nullptr;
}

QLabel* TFCadastraClienteRest::Rotulo(const QString& nome) const {
    return findChild<QLabel*>(QStringLiteral("rotulo_") + nome);
}

// A positive CodCliente loads that customer; otherwise a new record is started from Telefone and
// Nome. The record is kept in m_cliente as well as shown, because Gravar starts from it.
void TFCadastraClienteRest::Preparar() {
    m_cliente = CodCliente > 0 ? mesa::CarregarClienteRapido(m_c, CodCliente)
                               : mesa::NovoClienteRapido(m_c, Telefone, Nome);
    const auto& c = m_cliente;
    Campo(QStringLiteral("codcliente"))->setText(c.CodCliente > 0 ? QString::number(c.CodCliente) : QString());
    Campo(QStringLiteral("razaosocialnome"))->setText(c.RazaoSocialNome);
    Campo(QStringLiteral("logradouro"))->setText(c.Logradouro);
    Campo(QStringLiteral("numero"))->setText(c.Numero);
    Campo(QStringLiteral("complemento"))->setText(c.Complemento);
    Campo(QStringLiteral("bairro"))->setText(c.Bairro);
    Campo(QStringLiteral("telefone"))->setText(c.Telefone);
    // A customer without a valid birth date gets an empty text, which leaves just the mask in the
    // box.
    Campo(QStringLiteral("nascimento"))->setText(c.Nascimento.isValid() ? c.Nascimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                                        : QString());
    Campo(QStringLiteral("cnpjcpf"))->setText(c.CnpjCpf);
    Campo(QStringLiteral("observacao"))->setText(c.Observacao);
    // A field shows no more than its column takes: a name or number brought
    // from a search longer than that is not cut without a word.
    if (const QString recusa = mesa::TextoLongoClienteRapido(c); !recusa.isEmpty())
        m_p.Mensagem(recusa);
}

// Works on a copy of the loaded record, so parts the form does not show are carried along and a
// refused save leaves m_cliente as loaded. The order is date, validation, search for a similar
// customer, save; each step may stop the rest and keep the dialog open.
void TFCadastraClienteRest::Gravar() {
    auto c = m_cliente;
    c.RazaoSocialNome = Campo(QStringLiteral("razaosocialnome"))->text().trimmed();
    c.Logradouro = Campo(QStringLiteral("logradouro"))->text().trimmed();
    c.Numero = Campo(QStringLiteral("numero"))->text().trimmed();
    c.Complemento = Campo(QStringLiteral("complemento"))->text().trimmed();
    c.Bairro = Campo(QStringLiteral("bairro"))->text().trimmed();
    c.Telefone = Campo(QStringLiteral("telefone"))->text().trimmed();
    c.CnpjCpf = Campo(QStringLiteral("cnpjcpf"))->text().trimmed();
    c.Observacao = Campo(QStringLiteral("observacao"))->text().trimmed();
    const QString nasc = Campo(QStringLiteral("nascimento"))->text();
    c.Nascimento = QDate::fromString(nasc, QStringLiteral("dd/MM/yyyy"));
    // An untouched mask reads "//", which is no date but has no digit either, so it passes as "no
    // birth date". "31/02/2000" has digits and does not parse, so it is refused and the focus goes
    // to the field.
    if (!c.Nascimento.isValid() && nasc.contains(QRegularExpression(QStringLiteral("\\d")))) {
        m_p.Mensagem(QStringLiteral("Data de nascimento inválida."));
        Campo(QStringLiteral("nascimento"))->setFocus();
        return;
    }
    // Used for both the validation and the save: it shows the text and moves to the box of the
    // column at fault, if the form has one.
    const auto recusar = [this](const QString& erro, const QString& coluna) {
        m_p.Mensagem(erro);
        if (QLineEdit* e = Campo(coluna))
            e->setFocus();
    };
    QString coluna;
    // Refused before anyone alike is offered: what is refused is not saved either way.
    if (const QString erro = mesa::ValidarClienteRapido(c, &coluna); !erro.isEmpty()) {
        recusar(erro, coluna);
        return;
    }
    try {
        // A new customer whose telephone (digit for digit, however either is
        // written) or name another already has: that one is offered first.
        if (c.CodCliente <= 0) {
            if (const int existente = entrega::UsarClienteParecido(m_c, c.RazaoSocialNome, c.Telefone, {}); existente > 0) {
                // The existing customer is taken in place of the new one: its code becomes the
                // result and the dialog closes without reaching GravarClienteRapido, so this
                // method does not save what was typed.
                CodCliente = existente;
                accept();
                return;
            }
        }
        // The save reports a refusal as text, handled like a failed validation, while a failure
        // that throws goes to the catch below.
        if (const QString erro = mesa::GravarClienteRapido(m_c, c, &coluna); !erro.isEmpty()) {
            recusar(erro, coluna);
            return;
        }
    } catch (const std::exception& e) {
        // Caught here because Qt does not support exceptions leaving a slot through its event
        // loop. The dialog stays open with the typed data, so saving can be tried again.
        m_p.Mensagem(QStringLiteral("Não foi possível gravar o cliente.\r\n") + erros::TextoErroOperador(e));
        return;
    }
    // Reached just after a successful save, so CodCliente does not change on a refusal or a
    // failure.
    m_cliente = c;
    CodCliente = c.CodCliente;
    accept();
}

// Loads after the base class has handled the event, and on each showing. A message about overlong
// text from Preparar therefore appears over a dialog that is already up.
void TFCadastraClienteRest::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    raise();
    Preparar();
    Campo(QStringLiteral("razaosocialnome"))->setFocus();
}

// ---------------------------------------------------------------- customer picker

TFLocalizarClienteRest::TFLocalizarClienteRest(bd::Conexao& c, std::function<int()> ANovo, QWidget* parent)
    : QDialog(parent), m_c(c), m_criar(std::move(ANovo)) {
    setWindowTitle(QStringLiteral("Localizar Cliente"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(609, 311);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_novo = new QPushButton(QStringLiteral("+"), this);
    m_novo->setObjectName(QStringLiteral("btnAddCliente"));
    m_novo->setAutoDefault(false);
    topo->addWidget(new QLabel(QStringLiteral("Nome Cliente"), this));
    topo->addWidget(m_edit, 1);
    topo->addWidget(m_novo);
    // Column order matches the values Recarregar appends. The first two are also held in m_linhas,
    // as code and name.
    CriarLista(m_dsClientes, {{QStringLiteral("codcliente"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                              {QStringLiteral("razaosocialnome"), dados::TipoCampo::Texto, QStringLiteral("Cliente")},
                              {QStringLiteral("cnpjcpf"), dados::TipoCampo::Texto, QStringLiteral("CNPJ / CPF")}});
    m_grade = grade(this, m_dsClientes);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    auto* barra = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_confirmar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    barra->addStretch();
    barra->addWidget(m_confirmar);
    barra->addWidget(m_cancelar);
    l->addLayout(topo);
    l->addWidget(m_grade, 1);
    l->addLayout(barra);
    connect(m_edit, &QLineEdit::textChanged, this, &TFLocalizarClienteRest::Localizar);
    connect(m_novo, &QPushButton::clicked, this, [this] {
        // The callback may be empty, in which case the button yields 0 and the list is left alone.
        const int novo = m_criar ? m_criar() : 0;
        CodCliente = novo;
        if (novo > 0) {
            // The new customer is not in the list yet, so it is read again before the search for
            // its row. The dialog stays open: Confirmar then takes whatever row is current.
            Recarregar();
            Posicionar(novo);
        }
    });
    connect(m_confirmar, &QPushButton::clicked, this, [this] {
        // RecNo counts from 1, so record 3 is m_linhas[2]. With no current row the code becomes 0,
        // which stands for nobody.
        const int r = m_dsClientes.RecNo() - 1;
        CodCliente = r >= 0 && r < m_linhas.size() ? m_linhas[r].first : 0;
        accept();
    });
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        // Callers read CodCliente and not the result of exec, so a code left by the "+" button has
        // to be cleared here.
        CodCliente = 0;
        reject();
    });
}

// Reads all customers and fills vector and dataset in one loop, which keeps row and record in
// step. The code as second sort key gives customers of the same name a fixed order from one
// reading to the next.
void TFLocalizarClienteRest::Recarregar() {
    const auto r = m_c.executar(QStringLiteral("select codcliente, razaosocialnome, cnpjcpf from cliente "
                                               "order by razaosocialnome, codcliente"));
    m_linhas.clear();
    m_dsClientes.DisableControls();
    m_dsClientes.EmptyDataSet();
    for (int i = 0; i < r.linhas(); ++i) {
        m_linhas.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString()});
        m_dsClientes.AppendRecord({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toString()});
    }
    m_dsClientes.EnableControls();
    m_dsClientes.First();
}

// Moves the current record to a match and hides nothing. An empty or unmatched text leaves the
// record where it is; index 0 of the vector is record 1.
void TFLocalizarClienteRest::Localizar(const QString& texto) {
    if (texto.isEmpty())
        return;
    const int i = mesa::LocalizarPorInicio(m_linhas, texto, [](const QPair<int, QString>& l) { return l.second; });
    if (i >= 0)
        m_dsClientes.SetRecNo(i + 1);
}

// Used after a reload to return to a known customer. A code that is not in the list leaves the
// current record unchanged.
void TFLocalizarClienteRest::Posicionar(int ACodCliente) {
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].first == ACodCliente)
            m_dsClientes.SetRecNo(i + 1);
}

// The choice is reset on each showing, so a code set before exec has no effect and leaving without
// a choice gives 0.
void TFLocalizarClienteRest::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CodCliente = 0;
    Recarregar();
    m_edit->setFocus();
}

// ---------------------------------------------------------------- customer lookup with credit

TFConsultaClienteRest::TFConsultaClienteRest(bd::Conexao& c, QWidget* parent) : QDialog(parent), m_c(c) {
    setWindowTitle(QStringLiteral("Consulta Cliente"));
    setWindowFlags(Qt::Tool);
    resize(624, 466);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 0);
    auto* topo = new QGridLayout;
    m_rotNome = new QLabel(QStringLiteral("Razão Social / Nome"), this);
    m_rotDoc = new QLabel(QStringLiteral("CNPJ / CPF"), this);
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("Edit1"));
    m_doc = new QLineEdit(this);
    m_doc->setObjectName(QStringLiteral("Edit2"));
    topo->addWidget(m_rotNome, 0, 0);
    topo->addWidget(m_rotDoc, 0, 1);
    topo->addWidget(m_nome, 1, 0);
    topo->addWidget(m_doc, 1, 1);
    topo->setColumnStretch(0, 2);
    topo->setColumnStretch(1, 1);
    CriarLista(m_dsClientes,
               {{QStringLiteral("codigoficha"), dados::TipoCampo::Inteiro32, QStringLiteral("Cód. Ficha")},
                {QStringLiteral("codcliente"), dados::TipoCampo::Inteiro32, QStringLiteral("Código")},
                {QStringLiteral("razaosocialnome"), dados::TipoCampo::Texto, QStringLiteral("Razão Social / Nome")},
                {QStringLiteral("cnpjcpf"), dados::TipoCampo::Texto, QStringLiteral("CNPJ / CPF")},
                {QStringLiteral("telefone"), dados::TipoCampo::Texto, QStringLiteral("Telefone")},
                {QStringLiteral("situacao"), dados::TipoCampo::Texto, QStringLiteral("Situação")}});
    m_grade = grade(this, m_dsClientes);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    // Undoes the stretch set by grade. The call for the whole header comes first because it sets
    // all columns; column 2, the name, is then given the spare width. The other way round, its
    // stretch would be overwritten.
    m_grade->horizontalHeader()->setStretchLastSection(false);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto* baixo = new QGridLayout;
    m_limite = new QLineEdit(this);
    m_limite->setEnabled(false);
    m_limite->setAlignment(Qt::AlignRight);
    m_disponivel = new QLineEdit(this);
    m_disponivel->setEnabled(false);
    m_disponivel->setAlignment(Qt::AlignRight);
    m_obs = new QPlainTextEdit(this);
    m_obs->setReadOnly(true);
    m_obs->setMaximumHeight(48);
    baixo->addWidget(new QLabel(QStringLiteral("Limite"), this), 0, 0);
    baixo->addWidget(new QLabel(QStringLiteral("Disponível"), this), 0, 1);
    baixo->addWidget(new QLabel(QStringLiteral("Observações"), this), 0, 2);
    baixo->addWidget(m_limite, 1, 0);
    baixo->addWidget(m_disponivel, 1, 1);
    baixo->addWidget(m_obs, 1, 2);
    baixo->setColumnStretch(2, 1);
    m_teclado = new QWidget(this);
    m_teclado->setObjectName(QStringLiteral("pnTeclado"));
    // A fixed height also becomes the maximum height, which setVisible later subtracts from the
    // window when the panel is hidden.
    m_teclado->setFixedHeight(206);
    auto* lt = new QVBoxLayout(m_teclado);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(new shell::TTecladoTela(shell::TTecladoTela::Layout::Completo, m_teclado));
    l->addLayout(topo);
    l->addWidget(m_grade, 1);
    l->addLayout(baixo);
    l->addWidget(m_teclado);
    // The three widgets report to eventFilter, which marks the focused one in bold and moves on
    // with Enter.
    for (QWidget* w : {static_cast<QWidget*>(m_nome), static_cast<QWidget*>(m_doc), static_cast<QWidget*>(m_grade)})
        w->installEventFilter(this);
    connect(m_nome, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int i = mesa::LocalizarPorInicio(m_lista, t, [](const mesa::TClienteLimite& c) { return c.RazaoSocialNome; });
        if (i >= 0)
            m_dsClientes.SetRecNo(i + 1);
    });
    connect(m_doc, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Clearing the document search leaves the current customer in place.
        if (t.isEmpty())
            return;
        const int i = mesa::LocalizarPorInicio(m_lista, t, [](const mesa::TClienteLimite& c) { return c.CnpjCpf; });
        if (i >= 0)
            m_dsClientes.SetRecNo(i + 1);
    });
    // Connected after grade has set up the view: a Qt view gets a new selection model along with a
    // new model, and a connection made to the earlier one would no longer report anything.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { Mostrar(i.row()); });
}

// Loads the customers with their limits into m_lista and repeats them in the grid. A record number
// of 0 is passed as a null value, so the cell holds no number instead of a 0.
void TFConsultaClienteRest::Preparar() {
    m_lista = mesa::ConsultarLimiteClientes(m_c);
    m_dsClientes.DisableControls();
    m_dsClientes.EmptyDataSet();
    for (const auto& c : m_lista)
        m_dsClientes.AppendRecord({c.CodigoFicha ? QVariant(c.CodigoFicha) : QVariant(), c.CodCliente, c.RazaoSocialNome,
                                   c.CnpjCpf, c.Telefone, c.Situacao()});
    m_dsClientes.EnableControls();
    m_dsClientes.First();
    // Called directly because moving to the first row may be no change of row, and then
    // currentRowChanged would not fire. An empty list passes -1, which clears the fields below.
    Mostrar(m_lista.isEmpty() ? -1 : 0);
}

// Shows limit, available credit and notes of one row of m_lista. A row outside the list, such as
// the -1 of an invalid index, empties the three fields so the previous customer's figures do not
// linger.
void TFConsultaClienteRest::Mostrar(int linha) {
    if (linha < 0 || linha >= m_lista.size()) {
        m_limite->clear();
        m_disponivel->clear();
        m_obs->clear();
        return;
    }
    const auto& c = m_lista[linha];
    m_limite->setText(FormatarNumero(c.Limite, 2));
    m_disponivel->setText(FormatarNumero(c.Disponivel, 2));
    m_obs->setPlainText(c.Observacao);
}

// The first showing prepares the dialog, and m_preparado keeps later ones from shrinking the
// window again or reading the customers again.
void TFConsultaClienteRest::setVisible(bool v) {
    // Sized before the window appears, so the platform keeps the shorter form.
    if (v && !m_preparado) {
        m_preparado = true;
        // The panel's own height, whatever the keys would like.
        if (!shell::UsaTecladoNaTela() && !m_teclado->isHidden()) {
            m_teclado->hide();
            // Starting from the 466 pixels of the constructor, the window drops to 466 - 206 - 3 =
            // 257. The height would otherwise stay and go to the grid.
            resize(width(), height() - m_teclado->maximumHeight() - 3);
        }
        Preparar();
    }
    QDialog::setVisible(v);
}

void TFConsultaClienteRest::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_nome->setFocus();
}

// Focus changes set the bold type and are then passed on. Enter walks from name to document to
// grid and back to name; returning true uses the key up, so neither the widget nor the dialog acts
// on it.
bool TFConsultaClienteRest::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const bool v = e->type() == QEvent::FocusIn;
        if (o == m_nome)
            negrito(m_rotNome, v);
        else if (o == m_doc)
            negrito(m_rotDoc, v);
        else if (o == m_grade)
            negrito(m_grade, v);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == m_nome)
                m_doc->setFocus();
            else if (o == m_doc)
                m_grade->setFocus();
            else
                m_nome->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Esc empties both searches before closing, so they are blank if the same dialog is shown again.
void TFConsultaClienteRest::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        m_nome->clear();
        m_doc->clear();
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- the interface

void TDialogosLegadoQt::ConsultarClienteRest() {
    TFConsultaClienteRest f(*FConexao(), QApplication::activeWindow());
    f.exec();
}

// Returns true however the dialog was closed; an empty Motivo is the sign that nothing was typed.
bool TDialogosLegadoQt::PedirMotivoCancelamento(QString& Motivo) {
    TFMotivoCancelamento f(QApplication::activeWindow());
    f.exec();
    Motivo = f.Texto();
    return true;
}

// A product without an option group, or with a count of 0, is answered with an empty text and no
// dialog. Cancelling gives an empty text too, so the caller sees both cases alike.
QString TDialogosLegadoQt::EscolherOpcoesProduto(int CodProduto) {
    const auto g = mesa::GrupoOpcoesProduto(*FConexao(), CodProduto);
    if (g.QtdOpcoes <= 0 || g.CodGrupoOpcoes <= 0)
        return {};
    TFGetOpcoesProduto f(*FConexao(), FPerguntas, QApplication::activeWindow());
    f.QtdOpcoes = g.QtdOpcoes;
    f.CodGrupoOpcoes = g.CodGrupoOpcoes;
    return f.exec() == QDialog::Accepted ? f.GetObsOpcoes() : QString();
}

// Takes group and count from Produto instead of querying them. Item is touched only after
// acceptance, so a cancel keeps its earlier options; the list can be moved because the dialog ends
// with this method.
bool TDialogosLegadoQt::EscolherOpcoesDoItem(const domain::TProduto& Produto, domain::TProdutoPedido& Item) {
    TFGetOpcoesProduto f(*FConexao(), FPerguntas, QApplication::activeWindow());
    f.QtdOpcoes = Produto.QtdOpcoes;
    f.CodGrupoOpcoes = Produto.CodGrupoOpcoes;
    if (f.exec() != QDialog::Accepted)
        return false;
    Item.Opcoes = std::move(f.ListOpcoes);
    return true;
}

// The "+" button of the picker opens the quick registration on top of it, with no telephone or
// name filled in. The result is the customer's code, or 0 when none was chosen.
int TDialogosLegadoQt::LocalizarClienteRest() {
    TFLocalizarClienteRest f(*FConexao(), [this] { return CadastrarClienteRapidoComDados({}, {}); },
                             QApplication::activeWindow());
    f.exec();
    return f.CodCliente;
}

// Returns the dialog's CodCliente and ignores how it closed: cancelling gives back the code passed
// in, while saving a new customer gives the code it received.
int TDialogosLegadoQt::CadastrarClienteRapido(int CodCliente) {
    TFCadastraClienteRest f(*FConexao(), FPerguntas, QApplication::activeWindow());
    f.CodCliente = CodCliente;
    f.exec();
    return f.CodCliente;
}

// Telephone and name are a starting point for a new record; Preparar uses them when CodCliente is
// not positive, and the user can still change both.
int TDialogosLegadoQt::CadastrarClienteRapidoComDados(const QString& Telefone, const QString& Nome) {
    TFCadastraClienteRest f(*FConexao(), FPerguntas, QApplication::activeWindow());
    f.Telefone = Telefone;
    f.Nome = Nome;
    f.exec();
    return f.CodCliente;
}

bool TDialogosLegadoQt::EscolherMotivoCancelamento(const QStringList& Motivos, QString& Codigo, QString& Descricao) {
    return TFSelecionarMotivoCancelamento::Escolher(FPerguntas, Motivos, Codigo, Descricao);
}

} // namespace mesalto::mesa_classica_telas
