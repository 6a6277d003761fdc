/*
 * Runs two modal pickers, one for customers and one for cities, in which typing moves the current
 * row of a grid instead of filtering it. For customers, a plain list object loads the rows and
 * holds the current index, and the form copies both into its grid; grid row i is list row i, so
 * the two must be refilled together. Showing a form triggers its queries, so the constructors only
 * build widgets and connect signals. An event filter turns Enter into a walk from the search box
 * to the grid and then to the confirm button. Callers read the outcome from public fields once the
 * dialog has closed.
 */
#include "shell/selecao_cliente.h"

#include "shell/cadastro_cliente.h"
#include "shell/dialogos.h"
#include "shell/teclado_tela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace mesalto::shell {

namespace {
void fundoAzul(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0x66, 0x97, 0xD8));
    w->setPalette(p);
}

// Changes a copy of the widget's own font, so family and size stay as they were and only the
// weight follows the focus.
void negritoComFoco(QWidget* marcado, bool foco) {
    QFont f = marcado->font();
    f.setBold(foco);
    marcado->setFont(f);
}

// The type test must come before the cast, because the filters pass in events of other kinds. Both
// the main Return key and the keypad Enter count.
bool ehEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

QTableWidget* novaGrade(QWidget* pai) {
    auto* g = new QTableWidget(pai);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Selected row: white text on the highlight colour, even without the focus.
    QPalette p = g->palette();
    // Qt paints a view without the focus from the Inactive colour group. Copying the Active
    // highlight there keeps the current row visible while the user is still typing in a search
    // box.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    g->setPalette(p);
    return g;
}
} // namespace

void TListaClientes::AtivaListaCliente(int ordem) {
    // The code breaks ties between equal names or documents, so the row order, and with it the
    // first match of a search, is the same after a reload. Only these fixed strings reach the SQL
    // text.
    static const char* const ordens[] = {"c.codcliente", "c.razaosocialnome, c.codcliente", "c.cnpjcpf, c.codcliente"};
    // An order outside 0 to 2 falls back to the name: 7 gives index 1.
    const char* ordemSql = ordens[ordem >= 0 && ordem <= 2 ? ordem : 1];
    // The available credit is computed by the query: limit less the open receivables (never below zero).
    const auto r = m_c.executar(
        QStringLiteral("select c.codcliente, coalesce(c.codigoficha, 0), coalesce(c.razaosocialnome, ''), "
                       "coalesce(c.cnpjcpf, ''), coalesce(c.telefone, ''), "
                       "regexp_replace(coalesce(c.telefone, ''), '[^0-9]', '', 'g'), "
                       "coalesce(c.limite, 0) - greatest(coalesce((select sum(r.valor) from contasareceber r "
                       "where r.codcliente = c.codcliente and r.valorrecebido = 0.00), 0), 0) "
                       "from cliente c where c.inativo is not true order by %1")
            .arg(QString::fromLatin1(ordemSql)));
    m_linhas.clear();
    for (int i = 0; i < r.linhas(); ++i) {
        TLinhaCliente l;
        l.CodCliente = r.valor(i, 0).toInt();
        l.CodigoFicha = r.valor(i, 1).toInt();
        l.Nome = r.valor(i, 2).toString();
        l.CnpjCpf = r.valor(i, 3).toString();
        l.Telefone = r.valor(i, 4).toString();
        l.TelefoneSemMascara = r.valor(i, 5).toString();
        l.Disponivel = r.valor(i, 6).toDouble();
        m_linhas << l;
    }
    // The old index means nothing after a reload, so callers that want to stay on a customer must
    // look the code up again with IrPara.
    Atual = m_linhas.isEmpty() ? -1 : 0;
}

// Scans from the top in the loaded order, so the sort order decides which of several matches wins.
// Empty text is a prefix of any non-empty field, so emptying a box matches again from the top of
// the list.
template <class F>
bool TListaClientes::localizar(const QString& texto, F campo) {
    for (int i = 0; i < m_linhas.size(); ++i)
        if (campo(m_linhas[i]).startsWith(texto, Qt::CaseInsensitive)) {
            Atual = i;
            return true;
        }
    return false;
}

bool TListaClientes::LocalizarNome(const QString& t) {
    return localizar(t, [](const TLinhaCliente& l) { return l.Nome; });
}
// Compares with the document as it is stored, so punctuation in the column counts as part of the
// prefix.
bool TListaClientes::LocalizarDocumento(const QString& t) {
    return localizar(t, [](const TLinhaCliente& l) { return l.CnpjCpf; });
}
// Uses the digits-only copy of the phone because the form's phone box accepts nothing but digits;
// the formatted text would fail at its first bracket or space.
bool TListaClientes::LocalizarTelefone(const QString& t) {
    return localizar(t, [](const TLinhaCliente& l) { return l.TelefoneSemMascara; });
}

// Compares numbers, not prefixes: "012" finds code 12, while "1" does not. Empty text or a number
// too large for an int fails the conversion and leaves the row alone. Customers without a card
// were loaded with card code 0.
bool TListaClientes::LocalizarCodigo(const QString& texto, bool ficha) {
    bool ok = false;
    const int cod = texto.trimmed().toInt(&ok);
    if (!ok)
        return false;
    for (int i = 0; i < m_linhas.size(); ++i)
        if ((ficha ? m_linhas[i].CodigoFicha : m_linhas[i].CodCliente) == cod) {
            Atual = i;
            return true;
        }
    return false;
}

// Atual is public and is -1 for an empty list, so the range is checked before indexing. With
// `ficha`, 0 can also mean that the current customer has no card code.
int TListaClientes::CodigoAtual(bool ficha) const {
    if (Atual < 0 || Atual >= m_linhas.size())
        return 0;
    return ficha ? m_linhas[Atual].CodigoFicha : m_linhas[Atual].CodCliente;
}

// False leaves Atual untouched. Right after a reload that means the first row, for example when
// the customer has become inactive and is no longer listed.
bool TListaClientes::IrPara(int codcliente) {
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].CodCliente == codcliente) {
            Atual = i;
            return true;
        }
    return false;
}

TConfigSelecaoCliente TConfigSelecaoCliente::Ler(bd::Conexao& c) {
    TConfigSelecaoCliente r;
    const auto q = c.executar(QStringLiteral(
        "select coalesce(pdvexibecodfichacliente, false), coalesce(pdvpesquisaclientediretononome, false), "
        "coalesce(pdvpesquisaclientediretonotelefone, false) from configuracao order by 1 limit 1"));
    // Without a configuration row the three switches keep their false defaults.
    if (q.linhas() > 0) {
        r.ExibeCodFicha = q.valor(0, 0).toBool();
        r.PesquisaDiretoNoNome = q.valor(0, 1).toBool();
        r.PesquisaDiretoNoTelefone = q.valor(0, 2).toBool();
    }
    return r;
}

QString TFSelecionaCliente::MensagemCodigoInvalido() {
    return QStringLiteral("Código de cliente inválido: digite só números.");
}

// The window flags leave a title bar without a close button, so the user leaves through the two
// buttons or Escape. The widgets are children of the dialog and are destroyed with it.
TFSelecionaCliente::TFSelecionaCliente(bd::Conexao& c, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_c(c), m_lista(c) {
    setObjectName(QStringLiteral("FSelecionaCliente"));
    setWindowTitle(QStringLiteral("Selecionar Cliente"));
    fundoAzul(this);
    setMinimumWidth(699);
    auto* fora = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    QPalette pb = painel->palette();
    pb.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pb);
    auto* g = new QGridLayout(painel);
    lbCodigo = new QLabel(QStringLiteral("Código"), painel);
    auto* lbNome = new QLabel(QStringLiteral("Nome"), painel);
    lbNome->setObjectName(QStringLiteral("Label1"));
    auto* lbDoc = new QLabel(QStringLiteral("CPF / CNPJ"), painel);
    auto* lbTel = new QLabel(QStringLiteral("Telefone"), painel);
    edtPesquisaCodigo = new QLineEdit(painel);
    edtpesquisa = new QLineEdit(painel);
    edtCPFCNPJ = new QLineEdit(painel);
    edtTelefone = new QLineEdit(painel);
    // One validator serves both boxes. A line edit does not take ownership of its validator, so
    // the dialog is its parent. The pattern also accepts an empty box, but it does not limit the
    // length.
    const auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edtPesquisaCodigo->setValidator(digitos);
    edtTelefone->setValidator(digitos);
    SpeedButton1 = new QPushButton(QStringLiteral("+"), painel);
    SpeedButton1->setFixedWidth(32);
    g->addWidget(lbCodigo, 0, 0);
    g->addWidget(lbNome, 0, 1);
    g->addWidget(lbDoc, 0, 3);
    g->addWidget(lbTel, 0, 4);
    g->addWidget(edtPesquisaCodigo, 1, 0);
    g->addWidget(edtpesquisa, 1, 1);
    g->addWidget(SpeedButton1, 1, 2);
    g->addWidget(edtCPFCNPJ, 1, 3);
    g->addWidget(edtTelefone, 1, 4);
    g->setColumnStretch(1, 3);
    auto* grupo = new QGroupBox(QStringLiteral(" Ordernar Por "), painel);
    auto* hg = new QHBoxLayout(grupo);
    auto* botoes = new QButtonGroup(this);
    const QString nomes[] = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ")};
    for (int i = 0; i < 3; ++i) {
        rgordenar[i] = new QRadioButton(nomes[i], grupo);
        // The button index doubles as the order number given to the list: 0 code, 1 name, 2
        // document.
        botoes->addButton(rgordenar[i], i);
        hg->addWidget(rgordenar[i]);
    }
    rgordenar[1]->setChecked(true);
    g->addWidget(grupo, 2, 0, 1, 5);
    DBGrid1 = novaGrade(painel);
    DBGrid1->setColumnCount(5);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cód. Ficha"),
                                        QStringLiteral("Razão Social / Nome"), QStringLiteral("CNPJ/CPF"),
                                        QStringLiteral("Telefone")});
    DBGrid1->setMinimumHeight(260);
    g->addWidget(DBGrid1, 3, 0, 1, 5);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("F10 - Cadastrar Novo Cliente"), painel));
    rodape->addWidget(new QLabel(QStringLiteral("F2 - Alterar Cliente"), painel));
    rodape->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), painel);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), painel);
    SpeedButton1->setAutoDefault(false);
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    g->addLayout(rodape, 4, 0, 1, 5);
    fora->addWidget(painel);
    pnTeclado = new TTecladoTela(TTecladoTela::Layout::Completo, this);
    fora->addWidget(pnTeclado);

    // The document and phone boxes are watched as well, but eventFilter has no branch for them;
    // Enter there goes on to keyPressEvent, which swallows it.
    for (QWidget* w : std::initializer_list<QWidget*>{edtPesquisaCodigo, edtpesquisa, edtCPFCNPJ, edtTelefone, DBGrid1})
        w->installEventFilter(this);
    connect(botoes, &QButtonGroup::idClicked, this, [this] { AtivaListaCliente(); });
    // textEdited fires for the user's typing and not for clear() or setText(), so emptying the
    // boxes in showEvent does not move the current row. The same holds for the three boxes below.
    connect(edtpesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_lista.LocalizarNome(t))
            mostrarAtual();
    });
    connect(edtCPFCNPJ, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_lista.LocalizarDocumento(t))
            mostrarAtual();
    });
    connect(edtTelefone, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_lista.LocalizarTelefone(t))
            mostrarAtual();
    });
    connect(edtPesquisaCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_lista.LocalizarCodigo(t, m_config.ExibeCodFicha))
            mostrarAtual();
    });
    // Clicks and arrow keys in the grid are carried back to the list here. Changes made by the
    // form itself are skipped through m_movendo, and row -1, sent when the grid loses its current
    // cell, is ignored.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!m_movendo && linha >= 0)
            m_lista.Atual = linha;
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { novo(); });
    // Takes the customer code even when the grid shows card codes. With no current row CodCliente
    // keeps its value, and the dialog still closes as accepted.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (const int cod = m_lista.CodigoAtual(false); cod > 0)
            CodCliente = cod;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        CodCliente = 0;
        reject();
    });
}

void TFSelecionaCliente::AtivaListaCliente() {
    int ordem = 1;
    for (int i = 0; i < 3; ++i)
        if (rgordenar[i]->isChecked())
            ordem = i;
    m_lista.AtivaListaCliente(ordem);
    mostrarLista();
}

// Copies the list into the grid in the same order. The flag is raised because shrinking the table
// can move its current cell, for example from row 8 when only 3 rows remain, and that would
// overwrite the list's Atual. setItem hands the new items to the table, which deletes those they
// replace.
void TFSelecionaCliente::mostrarLista() {
    m_movendo = true;
    const auto& l = m_lista.Linhas();
    DBGrid1->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(l[i].CodCliente)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(l[i].CodigoFicha)));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(l[i].Nome));
        DBGrid1->setItem(i, 3, new QTableWidgetItem(l[i].CnpjCpf));
        DBGrid1->setItem(i, 4, new QTableWidgetItem(l[i].Telefone));
    }
    // Exactly one of the two code columns is visible, the one the code box searches.
    DBGrid1->setColumnHidden(0, m_config.ExibeCodFicha);
    DBGrid1->setColumnHidden(1, !m_config.ExibeCodFicha);
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 80);
    DBGrid1->setColumnWidth(2, 250);
    DBGrid1->setColumnWidth(3, 150);
    m_movendo = false;
    mostrarAtual();
}

// Leaves m_movendo false on return, so a caller that needs the guard for longer must raise it
// again; mostrarLista calls this as its last step for that reason.
void TFSelecionaCliente::mostrarAtual() {
    m_movendo = true;
    if (m_lista.Atual >= 0)
        DBGrid1->setCurrentCell(m_lista.Atual, DBGrid1->isColumnHidden(2) ? 0 : 2);
    m_movendo = false;
}

void TFSelecionaCliente::showEvent(QShowEvent* e) {
    OcultarTecladoNaTela(this, false);
    // The settings must be read before the list is shown, since mostrarLista picks the visible
    // code column from them. Reading them on show means a reopened form picks up changes.
    m_config = TConfigSelecaoCliente::Ler(m_c);
    lbCodigo->setText(m_config.ExibeCodFicha ? QStringLiteral("Cód. Ficha") : QStringLiteral("Código"));
    AtivaListaCliente();
    for (QLineEdit* ed : {edtPesquisaCodigo, edtpesquisa, edtCPFCNPJ, edtTelefone})
        ed->clear();
    QDialog::showEvent(e);
    // When both switches are on, the name box wins over the phone box.
    if (m_config.PesquisaDiretoNoNome)
        edtpesquisa->setFocus();
    else if (m_config.PesquisaDiretoNoTelefone)
        edtTelefone->setFocus();
    else
        edtPesquisaCodigo->setFocus();
}

// Blank text moves on to the name box. A number that matches the current row moves to the grid;
// one that does not is cleared and also leads to the name box. Text that does not fit an int, such
// as "99999999999", passes the digit validator but ends in the message.
void TFSelecionaCliente::enterNoCodigo() {
    const QString t = edtPesquisaCodigo->text().trimmed();
    bool ok = t.isEmpty();
    // toInt sets ok to false for empty text too, which is why the tests below check for emptiness
    // separately.
    const int n = t.toInt(&ok);
    if (!t.isEmpty() && !ok) {
        ExibirMensagem(MensagemCodigoInvalido());
        edtPesquisaCodigo->clear();
        return;
    }
    // No search is needed here: typing has already moved the row, so it is enough to compare the
    // current code with the typed one.
    if (!t.isEmpty() && m_lista.CodigoAtual(m_config.ExibeCodFicha) == n) {
        DBGrid1->setFocus();
        return;
    }
    edtPesquisaCodigo->clear();
    edtpesquisa->setFocus();
}

// A result of zero or less leaves the list as it is. Otherwise the list is reloaded first, because
// the new customer is not in the loaded rows.
void TFSelecionaCliente::novo() {
    const int cod = CadastrarCliente(m_c);
    if (cod <= 0)
        return;
    AtivaListaCliente();
    if (m_lista.IrPara(cod))
        mostrarAtual();
}

void TFSelecionaCliente::alterar() {
    // The code is taken before the reload, which sets the current row back to the first.
    const int cod = m_lista.CodigoAtual(false);
    if (cod <= 0)
        return;
    AlterarCliente(m_c, cod);
    AtivaListaCliente();
    if (m_lista.IrPara(cod))
        mostrarAtual();
}

// Receives the keys that the focused widget and the event filter did not consume. Escape differs
// from the cancel button, which sets CodCliente to 0.
void TFSelecionaCliente::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F10:
        novo();
        return;
    case Qt::Key_F2:
        alterar();
        return;
    case Qt::Key_Escape:
        reject();  // CodCliente stays as it was
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default button: Enter moves between the boxes and presses only a focused button.
        if (qobject_cast<QPushButton*>(focusWidget()))
            QDialog::keyPressEvent(e);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TFSelecionaCliente::eventFilter(QObject* o, QEvent* e) {
    // Focus events only switch the bold type and are then passed on, so the widgets still handle
    // them.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const bool foco = e->type() == QEvent::FocusIn;
        if (o == edtpesquisa)
            negritoComFoco(findChild<QLabel*>(QStringLiteral("Label1")), foco);
        else if (o == edtPesquisaCodigo)
            negritoComFoco(lbCodigo, foco);
        else if (o == DBGrid1)
            negritoComFoco(DBGrid1, foco);
    }
    // Returning true consumes the key, so neither the widget nor keyPressEvent sees it. Starting
    // at the name box, the first Enter goes to the grid, the second to the confirm button and the
    // third presses it.
    if (ehEnter(e)) {
        if (o == edtPesquisaCodigo) {
            enterNoCodigo();
            return true;
        }
        if (o == edtpesquisa) {
            DBGrid1->setFocus();
            return true;
        }
        if (o == DBGrid1) {
            BitBtn1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The result of exec() is not needed: the form is new, so CodCliente is still 0 after Cancel or
// Escape. The unique_ptr deletes the form on return, even though it may have a parent window.
int SelecionarCliente(bd::Conexao& c) {
    auto f = std::make_unique<TFSelecionaCliente>(c, QApplication::activeWindow());
    f->exec();
    return f->CodCliente;
}

TFSelecaoCidade::TFSelecaoCidade(bd::Conexao& c, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_c(c) {
    setObjectName(QStringLiteral("FSelecaoCidade"));
    setWindowTitle(QStringLiteral("Selecione a cidade"));
    resize(406, 307);
    auto* v = new QVBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("Nome Cidade"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    DBGrid1 = novaGrade(this);
    DBGrid1->setColumnCount(1);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Cidade / UF")});
    auto* h = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    h->addStretch(1);
    h->addWidget(BitBtn1);
    h->addWidget(BitBtn2);
    v->addWidget(rotulo);
    v->addWidget(Edit1);
    v->addWidget(DBGrid1);
    v->addLayout(h);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) { Localizar(t); });
    // The city code travels in the row's item data. With no current row the dialog is accepted
    // while Resultado remains Nenhum, so callers must test Resultado and not the dialog code.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        const int linha = DBGrid1->currentRow();
        if (linha >= 0) {
            CodCidade = DBGrid1->item(linha, 0)->data(Qt::UserRole).toInt();
            Resultado = TResultado::Escolheu;
        }
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Edit1->clear();
        Resultado = TResultado::Cancelou;
        reject();
    });
}

// Searches the grid's own text, so showEvent must have filled the rows. Case is ignored but
// accents are not: "são p" finds "São Paulo - SP", "sao p" does not.
bool TFSelecaoCidade::Localizar(const QString& texto) {
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        if (DBGrid1->item(i, 0)->text().startsWith(texto, Qt::CaseInsensitive)) {
            DBGrid1->setCurrentCell(i, 0);
            return true;
        }
    return false;
}

// Resets Resultado so that a reused form does not report its last outcome. CodCidade is not reset
// and has meaning only with Escolheu.
void TFSelecaoCidade::showEvent(QShowEvent* e) {
    Resultado = TResultado::Nenhum;
    const auto r = m_c.executar(QStringLiteral(
        "select codcidade, left(coalesce(nomecidade, '') || ' - ' || coalesce(uf, ''), 50) from cidade "
        "order by nomecidade, uf"));
    DBGrid1->setRowCount(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        auto* it = new QTableWidgetItem(r.valor(i, 1).toString());
        it->setData(Qt::UserRole, r.valor(i, 0).toInt());
        DBGrid1->setItem(i, 0, it);
    }
    // The first city starts as current, so confirming at once chooses it.
    if (r.linhas() > 0)
        DBGrid1->setCurrentCell(0, 0);
    QDialog::showEvent(e);
    Edit1->setFocus();
}

void TFSelecaoCidade::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Resultado = TResultado::Limpou;  // the registration's city becomes none
        reject();
        return;
    }
    // Without this, QDialog would answer Enter by clicking its default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget()))
        return;
    QDialog::keyPressEvent(e);
}

bool TFSelecaoCidade::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const bool foco = e->type() == QEvent::FocusIn;
        if (o == Edit1)
            negritoComFoco(findChild<QLabel*>(QStringLiteral("Label1")), foco);
        else if (o == DBGrid1)
            negritoComFoco(DBGrid1, foco);
    }
    if (ehEnter(e)) {
        if (o == Edit1) {
            DBGrid1->setFocus();
            return true;
        }
        if (o == DBGrid1) {
            BitBtn1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Empties the search box for the next showing. This sends no textEdited, so the grid's row does
// not move.
void TFSelecaoCidade::hideEvent(QHideEvent* e) {
    Edit1->clear();
    QDialog::hideEvent(e);
}

} // namespace mesalto::shell
