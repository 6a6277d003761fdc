/*
 * Runs the classic table dialogs as Qt shells around the mesa rules: each passes the typed text to
 * a rule object or function and turns the answer into accept, reject or a move of the focus. The
 * five dialogs share a base that builds the number fields and the footer, and each prepares its
 * controls again in showEvent, so old input does not survive a second showing. Exceptions caught
 * from the rules become an operator message and leave the dialog open. Results stay in public
 * members, to be read after exec returns.
 */
#include "mesa_classica_telas/dialogos_mesa.h"
#include "plataforma/erros/erro_operador.h"

#include "mesa_classica_telas/lista_dados.h"
#include "controles/grid/enter_tab.h"
#include "plataforma/bd/conexao.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QPainter>
#include <QVBoxLayout>

namespace mesalto::mesa_classica_telas {

// ---------------------------------------------------------------- base

TDialogoMesaClassico::TDialogoMesaClassico(mesa::TController_Mesa& AControlador,
                                           mesa::IPerguntasClassicas& APerguntas, QWidget* parent)
    : QDialog(parent), m(AControlador), p(APerguntas) {
    (new controles::TEnterTabC(this))->SetEnterAsTab(true);
}

// The pattern \d* also matches an empty text, so a field can be left blank and the rules decide
// what a blank means. The validator is a child of the edit and is deleted with it.
QLineEdit* TDialogoMesaClassico::novoNumero(const QString& nome, int maximo) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    // A maximo of 0 keeps Qt's default length. With 4, as used for the number of people, typing
    // stops after four digits, so 9999 is the largest entry.
    if (maximo > 0)
        e->setMaxLength(maximo);
    QFont f = e->font();
    f.setPointSize(f.pointSize() + 4);
    e->setFont(f);
    return e;
}

// Has to run before a dialog connects m_confirmar, which is null until then. The button row is
// returned so that a dialog can append buttons of its own, as TFJuntarMesa does with Desfazer.
QHBoxLayout* TDialogoMesaClassico::rodape(QBoxLayout* l, const QString& confirmar) {
    auto* b = new QHBoxLayout;
    m_confirmar = new QPushButton(confirmar, this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (auto* x : {m_confirmar, m_cancelar}) {
        // A push button inside a QDialog is auto-default, so Enter in a field would press it.
        // Enter has to move to the next control here, which the TEnterTabC of the constructor
        // takes care of.
        x->setAutoDefault(false);
        x->setMinimumHeight(34);
        b->addWidget(x);
    }
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    l->addLayout(b);
    return b;
}

namespace {
void erroNaTela(mesa::IPerguntasClassicas& p, const std::exception& e) { p.Mensagem(erros::TextoErroOperador(e)); }

// Leaving an edit checks it, except when the operator clicks "Cancelar".
bool saidaConferida(QEvent* e, QPushButton* cancelar) {
    // A click on Cancelar sends FocusOut with the mouse reason while the cursor is over that
    // button, and the answer is false. Tab, or a click on another control, gives true. Without the
    // exception a wrong number would raise its message and pull the focus back just as the
    // operator tries to leave.
    if (e->type() != QEvent::FocusOut)
        return false;
    return !(static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason && cancelar->underMouse());
}
} // namespace

// ---------------------------------------------------------------- select by number

TFMesaProduto::TFMesaProduto(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp, QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent) {
    setWindowTitle(QStringLiteral("Selecionar Mesa / Comanda"));
    auto* l = new QVBoxLayout(this);
    auto* rot = new QLabel(QStringLiteral("Nº MESA / COMANDA"), this);
    rot->setAlignment(Qt::AlignCenter);
    m_mesa = novoNumero(QStringLiteral("EdtMesa"), 0);
    l->addWidget(rot);
    l->addWidget(m_mesa);
    rodape(l, QStringLiteral("Confirmar"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFMesaProduto::Confirmar);
    resize(300, 150);
}

void TFMesaProduto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Drops the result of an earlier showing, so that a cancelled dialog does not still carry the
    // table chosen before.
    AcaoMesa = {};
    m_mesa->clear();
    m_mesa->setFocus();
}

void TFMesaProduto::Confirmar() {
    try {
        AcaoMesa = mesa::SelecionarMesaClassica(m, p, m_mesa->text());
    } catch (const std::exception& ex) {
        // The call threw before its assignment, so AcaoMesa keeps its former value and the dialog
        // stays open with the typed number.
        erroNaTela(p, ex);
        return;
    }
    switch (AcaoMesa.Resultado) {
    // A refused number is cleared for another try, while a cancelled question closes the whole
    // dialog. The remaining results accept, and the caller reads AcaoMesa to tell an open table
    // from one that still has to be opened.
    case mesa::TSelecaoMesaClassica::Recusada:
        m_mesa->clear();
        m_mesa->setFocus();
        return;
    case mesa::TSelecaoMesaClassica::Cancelada: reject(); return;
    default: accept();
    }
}

// ---------------------------------------------------------------- opening

TFAberturaMesa::TFAberturaMesa(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp,
                               std::function<int()> AVendedorLogado, QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent), r(c, pp), m_vendedor(std::move(AVendedorLogado)) {
    setWindowTitle(QStringLiteral("Abertura de Mesa"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    m_nome = novoNumero(QStringLiteral("edtNomeMesa"), 0);
    m_atendente = new QComboBox(this);
    m_atendente->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_pessoas = novoNumero(QStringLiteral("edtNumPessoas"), 4);
    m_rotAtendente = new QLabel(QStringLiteral("Atendente"), this);
    m_rotPessoas = new QLabel(QStringLiteral("Pessoas"), this);
    f->addRow(new QLabel(QStringLiteral("Mesa/Comanda"), this), m_nome);
    f->addRow(m_rotAtendente, m_atendente);
    f->addRow(m_rotPessoas, m_pessoas);
    l->addLayout(f);
    rodape(l, QStringLiteral("Confirmar"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFAberturaMesa::Confirmar);
    // The filter sees the focus leave the name field before the field itself handles the event;
    // the check is in eventFilter.
    m_nome->installEventFilter(this);
    resize(360, 200);
}

void TFAberturaMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // MesaSelecionada has to be set before exec, because it is read at this point. A null one
    // leaves the name for the operator to type.
    m_nome->setText(MesaSelecionada ? MesaSelecionada->Nome : QString());
    m_pessoas->setText(QStringLiteral("1"));
    m_atendente->clear();
    try {
        // The coalesce lists sellers whose inativo is null as active. Column 1 is shown and column
        // 0 travels as the item's data: a row (7, Ana) shows Ana, and choosing it makes Confirmar
        // pass 7.
        const auto v = m.Conexao().executar(QStringLiteral(
            "select codvendedor, nome from vendedor where coalesce(inativo, false) = false order by nome"));
        for (int i = 0; i < v.linhas(); ++i)
            m_atendente->addItem(v.valor(i, 1).toString(), v.valor(i, 0).toInt());
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
    }
    // A combo box selects the first item added to it. Clearing the choice makes the operator pick
    // an attendant, and until then Confirmar passes 0. It comes after the try block so that it
    // also holds when the query fails.
    m_atendente->setCurrentIndex(-1);
    // Hidden fields keep their starting values, so Confirmar still passes 0 for the attendant and
    // 1 for the people when the rules don't ask for them.
    m_rotAtendente->setVisible(r.InformarAtendente());
    m_atendente->setVisible(r.InformarAtendente());
    m_rotPessoas->setVisible(r.InformarPessoas());
    m_pessoas->setVisible(r.InformarPessoas());
    m_nome->setFocus();
}

bool TFAberturaMesa::eventFilter(QObject* o, QEvent* e) {
    // Leaving the name checks it; the check does not run while the dialog closes.
    if (o == m_nome && isVisible() && saidaConferida(e, m_cancelar)) {
        // A code of 0 or less means that the name was not accepted: the field is emptied and takes
        // the focus back. The event still goes on to the base filter, so the edit finishes its own
        // handling of the lost focus.
        if (r.ConferirNome(m_nome->text()) <= 0) {
            m_nome->clear();
            m_nome->setFocus();
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFAberturaMesa::Confirmar() {
    // foco is filled by the rules and matters only when no table comes back. Its starting value,
    // Nenhum, closes the dialog as cancelled, while the other values name the field to correct.
    mesa::TAberturaMesaClassica::TFoco foco = mesa::TAberturaMesaClassica::Nenhum;
    try {
        MesaAberta = r.Confirmar(m_nome->text(), m_atendente->currentIndex() >= 0 ? m_atendente->currentData().toInt() : 0,
                                 m_pessoas->text(), m_vendedor ? m_vendedor() : 0, foco);
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
        return;
    }
    if (MesaAberta) {
        accept();
        return;
    }
    switch (foco) {
    case mesa::TAberturaMesaClassica::Nome:
        // With signals blocked, slots connected to the edit's text do not run for this clearing.
        m_nome->blockSignals(true);
        m_nome->clear();
        m_nome->blockSignals(false);
        m_nome->setFocus();
        return;
    case mesa::TAberturaMesaClassica::Atendente: m_atendente->setFocus(); return;
    case mesa::TAberturaMesaClassica::Pessoas: m_pessoas->setFocus(); return;
    case mesa::TAberturaMesaClassica::Nenhum: reject(); return;
    }
}

// ---------------------------------------------------------------- whole table

TFTransfMesa::TFTransfMesa(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp, QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent) {
    setWindowTitle(QStringLiteral("Transferir Mesa / Comanda"));
    // CustomizeWindowHint with just the title hint leaves the window without a close button, so
    // the operator leaves through Transferir, Cancelar or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    m_origem = novoNumero(QStringLiteral("EdtMesaOrigem"), 0);
    m_destino = novoNumero(QStringLiteral("EdtMesaDestino"), 0);
    f->addRow(new QLabel(QStringLiteral("Atual"), this), m_origem);
    f->addRow(new QLabel(QStringLiteral("Nova"), this), m_destino);
    l->addLayout(f);
    rodape(l, QStringLiteral("Transferir"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFTransfMesa::Transferir);
    resize(320, 170);
}

void TFTransfMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    m_origem->clear();
    m_destino->clear();
    // The origin is filled in just for a table whose Status is ABERTA, and the focus then skips to
    // the destination. With a null pointer or another status both fields start empty and the focus
    // starts at the origin.
    if (MesaOrigemInicio && MesaOrigemInicio->Status == QLatin1String("ABERTA")) {
        m_origem->setText(MesaOrigemInicio->Nome);
        m_destino->setFocus();
    } else {
        m_origem->setFocus();
    }
}

void TFTransfMesa::Transferir() {
    try {
        Mesa = mesa::TransferirMesaClassica(m, p, m_origem->text(), m_destino->text());
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
        return;
    }
    // A null table means that the transfer did not happen. The dialog stays open and both numbers
    // remain, so the operator can change one and try again.
    if (Mesa)
        accept();
}

// ---------------------------------------------------------------- join

TFJuntarMesa::TFJuntarMesa(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp, QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent), r(c, pp) {
    setWindowTitle(QStringLiteral("Juntar Mesa / Comanda"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    m_principal = novoNumero(QStringLiteral("edtMesaPrincipal"), 0);
    m_juntar = novoNumero(QStringLiteral("edtMesaJuntar"), 0);
    m_add = new QPushButton(QStringLiteral("+"), this);
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_add->setAutoDefault(false);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_juntar, 1);
    linha->addWidget(m_add);
    f->addRow(new QLabel(QStringLiteral("Principal"), this), m_principal);
    f->addRow(new QLabel(QStringLiteral("A Juntar"), this), linha);
    // codmesa travels in each row so that a click can be traced back to its table, and retirar
    // holds the mark that works as the row's delete button.
    CriarLista(m_linhas, {{QStringLiteral("codmesa"), dados::TipoCampo::Inteiro32, QString()},
                          {QStringLiteral("mesa"), dados::TipoCampo::Texto, QStringLiteral("Mesa")},
                          {QStringLiteral("retirar"), dados::TipoCampo::Texto, QStringLiteral("Retirar")}});
    m_linhas.FieldByName(QStringLiteral("retirar")).SetAlignment(Qt::AlignCenter);
    m_lista = new controles::TDBGridC(this);
    m_lista->SetDataSource(&m_linhas);
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setToolTip(QStringLiteral("Clique no ✕ para retirar da lista"));
    // The delete mark in red.
    m_lista->_OnDrawColumnCell = [](QPainter& pintor, const QRect& r, controles::TColunaDBGridC* col, bool) {
        // Runs for the cells of the grid but paints only the retirar column. save and restore keep
        // the red pen from leaking into the cells drawn afterwards.
        if (!col || col->FieldName != QLatin1String("retirar"))
            return;
        pintor.save();
        pintor.fillRect(r, QColor(Qt::white));
        pintor.setPen(QColor(Qt::red));
        pintor.drawText(r, Qt::AlignCenter, QStringLiteral("✕"));
        pintor.restore();
    };
    m_lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lista->setColumnWidth(1, 32);
    // 7 * 30 + 4 gives 214 pixels. The 30 has to match the section size set just below; change
    // both together or the grid no longer shows whole rows.
    m_lista->setFixedHeight(7 * 30 + 4);  // seven rows
    m_lista->verticalHeader()->setDefaultSectionSize(30);
    // Keeps the grid out of the Enter and Tab chain. Rows are still removed with the mouse.
    m_lista->setFocusPolicy(Qt::NoFocus);
    l->addLayout(f);
    l->addWidget(m_lista);
    l->addStretch();
    auto* botoes = rodape(l, QStringLiteral("Confirmar"));
    m_desfazer = new QPushButton(QStringLiteral("Desfazer"), this);
    m_desfazer->setAutoDefault(false);
    m_desfazer->setToolTip(QStringLiteral("Desfazer junção: devolve o consumo de uma mesa juntada nesta"));
    botoes->addWidget(m_desfazer);
    m_menu = new QMenu(this);
    connect(m_confirmar, &QPushButton::clicked, this, &TFJuntarMesa::Confirmar);
    connect(m_add, &QPushButton::clicked, this, &TFJuntarMesa::Adicionar);
    connect(m_desfazer, &QPushButton::clicked, this, [this] {
        // The menu is rebuilt at each click, because an undo changes what can still be undone. It
        // stays empty when there is nothing to undo or the reading failed, and then no popup
        // appears below the button.
        PrepararDesfazer();
        if (!m_menu->isEmpty())
            m_menu->popup(m_desfazer->mapToGlobal(QPoint(0, m_desfazer->height())));
    });
    connect(m_lista, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // The code is read at the clicked row, not at the data set's current record, which may be
        // another one. The row test ignores clicks beyond the records.
        if (i.isValid() && i.row() < m_linhas.RecordCount() &&
            m_lista->CampoDaColuna(i.column()) == QLatin1String("retirar"))
            Remover(m_linhas.FieldByName(QStringLiteral("codmesa")).ValorNaLinha(i.row()).toInt());
    });
    m_principal->installEventFilter(this);
    resize(360, 420);
}

void TFJuntarMesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Forgets the main table and the tables gathered in an earlier showing; the controls below go
    // back to the matching first step, in which just the main table can be typed.
    r.Reiniciar();
    m_principal->setEnabled(true);
    m_principal->clear();
    // The list type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_juntar, m_add, m_confirmar, m_desfazer})
        w->setEnabled(false);
    atualizarLista();
    m_principal->setFocus();
}

bool TFJuntarMesa::eventFilter(QObject* o, QEvent* e) {
    // The isEnabled test stops a second check once the main table has been accepted and locked. An
    // empty field may be left without a message.
    if (o == m_principal && m_principal->isEnabled() && isVisible() && saidaConferida(e, m_cancelar) &&
        !m_principal->text().isEmpty())
        SairPrincipal();
    return QDialog::eventFilter(o, e);
}

void TFJuntarMesa::SairPrincipal() {
    bool ok = false;
    try {
        ok = r.DefinirPrincipal(m_principal->text());
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
    }
    if (!ok) {
        m_principal->clear();
        m_principal->setFocus();
        return;
    }
    // From here the main table stays fixed until the dialog is shown again, since the gathered
    // list and the undo menu belong to it. m_confirmar remains disabled until the list has a row.
    m_principal->setEnabled(false);
    m_juntar->setEnabled(true);
    m_add->setEnabled(true);
    atualizarDesfazer();
    m_juntar->setFocus();
}

void TFJuntarMesa::Adicionar() {
    if (!r.Principal())
        return;
    try {
        r.Adicionar(m_juntar->text());
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
    }
    // Runs after a failure too: the screen is redrawn from what the rule object holds, not from
    // what was typed, and the field is ready for the next number.
    atualizarLista();
    m_juntar->clear();
    m_juntar->setFocus();
}

void TFJuntarMesa::Remover(int ACodMesa) {
    r.Remover(ACodMesa);
    atualizarLista();
}

void TFJuntarMesa::atualizarLista() {
    QVector<mesa::TJuntarMesaClassica::TLinha> linhas;
    try {
        // If the reading fails, linhas stays empty: the grid is emptied and Confirmar disabled, so
        // nothing can be confirmed from a list that could not be read.
        linhas = r.Linhas();
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
    }
    // The controls are detached during the refill so that the grid does not follow each single
    // row.
    m_linhas.DisableControls();
    m_linhas.EmptyDataSet();
    for (const auto& x : linhas)
        m_linhas.AppendRecord({x.CodMesa, m.TipoMesa() + QLatin1Char(' ') + x.Nome, QStringLiteral("✕")});
    m_linhas.EnableControls();
    m_confirmar->setEnabled(!linhas.isEmpty());
}

void TFJuntarMesa::atualizarDesfazer() {
    bool tem = false;
    try {
        // A failure counts as nothing to undo and shows no message, because this runs as a side
        // step of choosing the table or undoing a junction.
        tem = r.TemJuncoes();
    } catch (const std::exception&) {
        tem = false;
    }
    m_desfazer->setEnabled(tem);
}

void TFJuntarMesa::Confirmar() {
    try {
        if (r.Confirmar())
            accept();
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
    }
}

void TFJuntarMesa::PrepararDesfazer() {
    // Clearing comes first, so the early returns below leave an empty menu, which the button's
    // handler takes as nothing to show.
    m_menu->clear();
    QVector<mesa::TJuntarMesaClassica::TEntradaDesfazer> l;
    try {
        l = r.Juncoes();
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
        return;
    }
    if (l.isEmpty()) {
        p.Mensagem(QStringLiteral("Nenhuma Junção Para Desfazer Nesta ") + m.TipoMesa() + QLatin1Char('!'));
        atualizarDesfazer();
        return;
    }
    for (const auto& j : l) {
        auto* a = m_menu->addAction(j.Texto);
        a->setEnabled(j.Habilitada);
        // The id is captured by value, since j and its list are gone by the time the operator
        // picks an entry. The undo runs at once and leaves the dialog open, so it stands even if
        // the dialog is then cancelled.
        connect(a, &QAction::triggered, this, [this, id = j.Id] {
            try {
                r.Desfazer(id);
            } catch (const std::exception& ex) {
                erroNaTela(p, ex);
            }
            atualizarDesfazer();
        });
    }
}

// ---------------------------------------------------------------- by customer name

TFSelecionaMesaPorNome::TFSelecionaMesaPorNome(mesa::TController_Mesa& c, mesa::IPerguntasClassicas& pp,
                                               QWidget* parent)
    : TDialogoMesaClassico(c, pp, parent) {
    setWindowTitle(QStringLiteral("Seleciona Mesa"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("NOME"), this));
    m_mesa = new QComboBox(this);
    m_mesa->setObjectName(QStringLiteral("dlbMesa"));
    l->addWidget(m_mesa);
    rodape(l, QStringLiteral("Confirmar"));
    connect(m_confirmar, &QPushButton::clicked, this, &TFSelecionaMesaPorNome::Confirmar);
    resize(380, 140);
}

void TFSelecionaMesaPorNome::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Zero stands for no table, so a cancelled dialog does not report the choice of an earlier
    // showing.
    CodMesa = 0;
    m_mesa->clear();
    try {
        for (const auto& x : mesa::MesasAbertasComNome(m.Conexao()))
            m_mesa->addItem(x.Exibicao, x.CodMesa);
    } catch (const std::exception& ex) {
        erroNaTela(p, ex);
    }
    // Preselects the first table, so that the operator can confirm it without opening the list.
    m_mesa->setCurrentIndex(m_mesa->count() ? 0 : -1);
    m_mesa->setFocus();
}

void TFSelecionaMesaPorNome::Confirmar() {
    // With an empty list the dialog is still accepted, but CodMesa is 0; the caller has to read 0
    // as no choice.
    CodMesa = m_mesa->currentIndex() >= 0 ? m_mesa->currentData().toInt() : 0;
    accept();
}

} // namespace mesalto::mesa_classica_telas
