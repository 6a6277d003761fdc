/*
 * Modal dialogs in which the till's operator enters a supply or withdrawal, the counted amounts at
 * close, or a payment adjustment, and the adapter through which the till's operations ask for
 * them. TTelasOperacoesCaixaQt builds a dialog for each request, fills it, runs it and copies the
 * result back to the caller, so the dialogs themselves store nothing. On confirming, the entry
 * dialogs check the typed text first; a refusal shows a message and leaves the dialog open.
 * Preparar and MontarCampos must run before the dialog is shown, because showEvent selects the
 * text they put in.
 */
#include "pagamento_caixa_telas/dialogos_caixa.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/tamanho_dedo.h"
#include "shell/teclado_tela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mesalto::pagamento::caixa_telas {

using caixa::TAjustePagamento;
using caixa::TMovimentoAjuste;
using caixa::TOperacaoInformada;

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }

// Refills the list with the code of each item as its data and selects the item whose code is
// `atual`. A code that is not in the list falls back to the first item, and an empty list ends
// with no selection (-1).
void encher(QComboBox* cb, const QList<TItemLista>& itens, int atual) {
    cb->clear();
    for (const auto& i : itens)
        cb->addItem(i.Descricao, i.Codigo);
    const int p = cb->findData(atual);
    cb->setCurrentIndex(p >= 0 ? p : (cb->count() ? 0 : -1));
}

// The code of the selected item, or 0 when nothing is selected or the list is disabled. A disabled
// list still shows an item, so without the isEnabled test its code would be returned as if the
// operator had chosen it.
int chave(const QComboBox* cb) {
    return cb->isEnabled() && cb->currentIndex() >= 0 ? cb->currentData().toInt() : 0;
}

// Builds the button row shared by the dialogs and hands both buttons back through the reference
// parameters, for the caller to connect. The layout has no parent yet: the caller's addLayout
// takes ownership of it.
QHBoxLayout* rodape(QPushButton*& confirmar, const QString& textoConfirmar, QPushButton*& cancelar, QWidget* pai) {
    auto* h = new QHBoxLayout;
    h->addStretch();
    confirmar = new QPushButton(textoConfirmar, pai);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), pai);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one while the operator is still in a field.
    confirmar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    h->addWidget(confirmar);
    h->addWidget(cancelar);
    return h;
}
} // namespace

// Enter is fully handled here and does not reach QDialog, which would press a default button.
// Other keys go on to QDialog, where Esc ends in the virtual reject().
void TDialogoCaixa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            // With a button focused Enter presses it, so a run of Enters through the fields ends
            // on the confirm button and then fires it.
            b->click();
        } else if (qobject_cast<QPlainTextEdit*>(focusWidget()) == nullptr) {
            focusNextChild();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Supply and withdrawal -----------------------------------------------------

TFSuprimentoSangria::TFSuprimentoSangria(const TConfigOperacoesCaixa& Cfg, QWidget* APai)
    : TDialogoCaixa(APai), m_cfg(Cfg) {
    setObjectName(QStringLiteral("FSuprimentoSangria"));
    // The form on the left, the on-screen keyboard (hidden on show unless the
    // workstation uses it) on the right.
    auto* raiz = new QHBoxLayout(this);
    // The fields sit in a widget of their own, so the keyboard beside them can be hidden without
    // touching their layout or minimum width.
    auto* campos = new QWidget(this);
    campos->setMinimumWidth(440);
    auto* v = new QVBoxLayout(campos);
    v->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(campos);
    auto* f = new QFormLayout;
    lblValor = new QLabel(this);
    edtValorSupSang = new QLineEdit(this);
    edtValorSupSang->setObjectName(QStringLiteral("edtValorSupSang"));
    edtValorSupSang->setAlignment(Qt::AlignRight);
    lblMotivo = new QLabel(this);
    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(100);
    dblPlanoConta = new QComboBox(this);
    dblPlanoConta->setObjectName(QStringLiteral("dblPlanoConta"));
    dblCliente = new QComboBox(this);
    dblCliente->setObjectName(QStringLiteral("dblCliente"));
    f->addRow(lblValor, edtValorSupSang);
    f->addRow(lblMotivo, edtMotivo);
    f->addRow(QStringLiteral("Plano de Contas"), dblPlanoConta);
    f->addRow(QStringLiteral("Cliente"), dblCliente);
    v->addLayout(f);
    v->addLayout(rodape(btnConfirmar, QStringLiteral("Confirmar"), btnCancelar, this));
    connect(btnConfirmar, &QPushButton::clicked, this, &TFSuprimentoSangria::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFSuprimentoSangria::reject);
    pnTeclado = new shell::TTecladoTela(shell::TTecladoTela::Layout::Completo, this);
    raiz->addWidget(pnTeclado, 0, Qt::AlignTop);
}

// Must run before exec(): it sets the captions for the type of operation, fills both lists and
// decides which of them can be used. The captions and the enabled flags come from
// MontarTelaOperacao, so supply and withdrawal share this one dialog.
void TFSuprimentoSangria::Preparar(TTipoOperacaoTela Tipo, const TOperacaoInformada& Inicio,
                                   const QList<TItemLista>& Planos, const QList<TItemLista>& Clientes) {
    const TTelaOperacao t = MontarTelaOperacao(Tipo, m_cfg);
    setWindowTitle(t.Titulo);
    lblValor->setText(t.RotuloValor);
    lblMotivo->setText(t.RotuloMotivo);
    // The whole starting record is kept, so fields that this dialog does not edit come back
    // unchanged through Dados().
    m_dados = Inicio;
    edtValorSupSang->setText(FormatarNumero(Inicio.Valor.paraDouble(), 2));
    encher(dblPlanoConta, Planos, Inicio.CodPlanoConta);
    // Code 0 asks for the item with no client; if the list has no such item, encher selects its
    // first one.
    encher(dblCliente, Clientes, 0);
    // Disabling comes after the lists are filled; from then on chave() gives 0 for a disabled one,
    // whatever item it shows.
    dblPlanoConta->setEnabled(t.PlanoHabilitado);
    dblCliente->setEnabled(t.ClienteHabilitado);
}

void TFSuprimentoSangria::showEvent(QShowEvent* e) {
    TDialogoCaixa::showEvent(e);
    shell::OcultarTecladoNaTela(this, true);
    // Touched with the keyboard beside them: as tall as its keys, wide for a finger.
    for (QPushButton* b : {btnConfirmar, btnCancelar})
        shell::BotoesNoTamanhoDoDedo(b);
    // The motive starts empty on every show, so a motive in the starting record is not displayed.
    // The value set by Preparar stays and is selected, and the first key typed replaces it.
    edtMotivo->clear();
    edtValorSupSang->setFocus();
    edtValorSupSang->selectAll();
}

// Checks the typed texts, and only when nothing is refused copies them into m_dados and accepts. A
// refusal leaves m_dados as it was and the dialog open, with the focus on the field that
// ValidarOperacao points to.
void TFSuprimentoSangria::Confirmar() {
    // Read directly and not through chave(), so the validation sees the selected plan even when
    // the list is disabled; the record below gets 0 in that case.
    const int plano = dblPlanoConta->currentIndex() >= 0 ? dblPlanoConta->currentData().toInt() : 0;
    const TRecusaTela r = ValidarOperacao(m_cfg, edtValorSupSang->text(), edtMotivo->text(), plano);
    if (!r.Mensagem.isEmpty()) {
        shell::ExibirMensagem(r.Mensagem);
        QWidget* foco = r.Foco == TCampoOperacao::Motivo  ? static_cast<QWidget*>(edtMotivo)
                        : r.Foco == TCampoOperacao::Plano ? static_cast<QWidget*>(dblPlanoConta)
                                                          : static_cast<QWidget*>(edtValorSupSang);
        foco->setFocus();
        return;
    }
    // The dereference relies on ValidarOperacao having refused a text that LerValorContado cannot
    // read, as an empty optional must not be dereferenced. If either rule changes, the two must
    // still agree on what an amount is.
    m_dados.Valor = *caixa::LerValorContado(edtValorSupSang->text());
    m_dados.Motivo = edtMotivo->text().trimmed();
    m_dados.CodPlanoConta = chave(dblPlanoConta);
    m_dados.CodCliente = chave(dblCliente);
    accept();
}

// Cancelar, Esc and closing the window all end here, because QDialog sends them through the
// virtual reject(). Clearing the value here therefore covers each way of leaving without
// confirming.
void TFSuprimentoSangria::reject() {
    // The caller records nothing for a value of 0.
    m_dados.Valor = Currency();
    TDialogoCaixa::reject();
}

// ---- Count -----------------------------------------------------------------------

TFConferenciaFechamento::TFConferenciaFechamento(QWidget* APai) : TDialogoCaixa(APai) {
    setObjectName(QStringLiteral("FConferenciaFechamento"));
    setWindowTitle(T("Conferência Fechamento"));
    // The amounts on the left, the numeric keypad of a touch till on the right.
    auto* raiz = new QHBoxLayout(this);
    auto* campos = new QWidget(this);
    auto* v = new QVBoxLayout(campos);
    v->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(campos, 1);
    // The amounts scroll inside their own area, so a long list of payment methods does not push
    // the buttons off the dialog.
    auto* rolagem = new QScrollArea(campos);
    rolagem->setWidgetResizable(true);
    m_area = new QWidget(rolagem);
    rolagem->setWidget(m_area);
    v->addWidget(rolagem);
    v->addLayout(rodape(btnGravar, QStringLiteral("Gravar"), btnCancelar, campos));
    connect(btnGravar, &QPushButton::clicked, this, &TFConferenciaFechamento::Gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFConferenciaFechamento::reject);
    pnTeclado = new shell::TTecladoTela(shell::TTecladoTela::Layout::NumPad, this);
    raiz->addWidget(pnTeclado, 0, Qt::AlignTop);
    resize(620, 360);
}

// Rebuilds the edits from the lines, keeping m_linhas and FEdits in the same order: index i in one
// is index i in the other. Linhas() and Gravar() depend on that pairing.
void TFConferenciaFechamento::MontarCampos(const QList<TLinhaContagem>& Linhas) {
    m_linhas = Linhas;
    // The pointers are dropped before their widgets are deleted below, so FEdits holds no dangling
    // edit.
    FEdits.clear();
    // A widget accepts a new layout only when it has none, so the old one goes first. Deleting a
    // layout does not delete the widgets it arranged; the loop below does that, and looks only at
    // direct children because deleting a widget takes its own children along.
    delete m_area->layout();
    for (QWidget* w : m_area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    auto* g = new QFormLayout(m_area);
    for (const auto& l : Linhas) {
        auto* e = new QLineEdit(m_area);
        e->setAlignment(Qt::AlignRight);
        const auto v = caixa::LerValorContado(l.Texto);
        // A readable amount is rewritten with two decimals. Any other text is shown as it came, so
        // the operator sees what has to be corrected instead of a zero.
        e->setText(v ? FormatarNumero(v->paraDouble(), 2) : l.Texto);
        // The filter is what makes an edit select its text on entry and move on with Enter; an
        // edit added without it would have neither.
        e->installEventFilter(this);
        g->addRow(new QLabel(l.Descricao, m_area), e);
        FEdits.append(e);
    }
}

// A copy of the lines with the trimmed text of each edit; description and the rest stay as given
// to MontarCampos. Before that call both lists are empty and so is the result.
QList<TLinhaContagem> TFConferenciaFechamento::Linhas() const {
    QList<TLinhaContagem> l = m_linhas;
    for (int i = 0; i < l.size() && i < FEdits.size(); ++i)
        l[i].Texto = FEdits[i]->text().trimmed();
    return l;
}

void TFConferenciaFechamento::showEvent(QShowEvent* e) {
    TDialogoCaixa::showEvent(e);
    shell::OcultarTecladoNaTela(this, true);
    // tapped beside the keypad: buttons and amounts a finger hits
    for (QPushButton* b : {btnGravar, btnCancelar})
        shell::BotoesNoTamanhoDoDedo(b);
    if (shell::UsaTecladoNaTela()) {
        for (QLineEdit* edit : FEdits)
            edit->setMinimumHeight(shell::AlturaDedo);
        // each name beside the middle of its amount
        for (QLabel* nome : m_area->findChildren<QLabel*>()) {
            nome->setMinimumHeight(shell::AlturaDedo);
            nome->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // The operator can type the first amount at once, over the selected text. With no lines there
    // is no edit to focus.
    if (!FEdits.isEmpty()) {
        FEdits.first()->setFocus();
        FEdits.first()->selectAll();
    }
}

// Watches the amount edits installed by MontarCampos. Selection on entry is queued because the
// filter runs before the edit handles the event: a direct selectAll would be undone when the edit
// then places its cursor.
bool TFConferenciaFechamento::eventFilter(QObject* o, QEvent* e) {
    auto* edit = qobject_cast<QLineEdit*>(o);
    // Entering an amount, by keys or by a tap (also on the one that has the
    // focus), selects it: the keypad's first key replaces it.
    if (edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease))
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (edit && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter goes to the next amount and from the last one to Gravar. With three edits,
            // Enter on index 0 focuses index 1, and on index 2 the test 3 < 3 fails and the button
            // gets the focus.
            const int i = FEdits.indexOf(edit);
            if (i + 1 < FEdits.size())
                FEdits[i + 1]->setFocus();
            else
                btnGravar->setFocus();
            // Stops the key here. Passed on, it would reach TDialogoCaixa::keyPressEvent, which
            // would move the focus a second time and skip an amount.
            return true;
        }
    }
    return TDialogoCaixa::eventFilter(o, e);
}

// Accepts only after two steps: each text must be an amount, then the operator must answer yes.
// Answering no keeps the dialog open with the amounts as typed.
void TFConferenciaFechamento::Gravar() {
    const QList<TLinhaContagem> l = Linhas();
    // A negative result means that no line was refused; otherwise it is an index that serves both
    // `l` and FEdits. If the second of three texts is "abc", the result is 1 and FEdits[1] gets
    // the focus.
    const int ruim = PrimeiraLinhaInvalida(l);
    if (ruim >= 0) {
        // A text that is no amount is refused here, not stored as 0.
        shell::ExibirMensagem(T("Valor inválido em %1: \"%2\". Informe um valor como 1.234,56.")
                                  .arg(l[ruim].Descricao, l[ruim].Texto));
        FEdits[ruim]->setFocus();
        FEdits[ruim]->selectAll();
        return;
    }
    if (shell::ExibirMensagem(QStringLiteral("Confirma os Valores Informados?"), shell::TTipoAlerta::TASimNao))
        accept();
}

// ---- Movement chooser ------------------------------------------------------------

TFSelecionaMovimento::TFSelecionaMovimento(bd::Conexao&, caixa::TOperacoesCaixa& Operacoes, QWidget* APai)
    : TDialogoCaixa(APai), m_ops(Operacoes) {
    setObjectName(QStringLiteral("FSelecionaMovimento"));
    setWindowTitle(QStringLiteral("Seleciona Movimento"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Data"), this));
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    // The mask keeps the slashes in the text even when no digit is typed, so an empty date reads
    // as "//" and not as an empty string.
    edtData->setInputMask(QStringLiteral("00/00/0000"));
    edtData->setMaximumWidth(120);
    h->addWidget(edtData);
    h->addStretch();
    v->addLayout(h);
    grdMovimentos = new QTableWidget(0, 4, this);
    grdMovimentos->setObjectName(QStringLiteral("grdMovimentos"));
    grdMovimentos->setHorizontalHeaderLabels(
        {QStringLiteral("Caixa"), T("Início"), QStringLiteral("Fim"), QStringLiteral("Operador")});
    grdMovimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMovimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMovimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMovimentos->verticalHeader()->hide();
    grdMovimentos->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdMovimentos);
    v->addLayout(rodape(btnConfirmar, QStringLiteral("Confirmar"), btnCancelar, this));
    connect(btnConfirmar, &QPushButton::clicked, this, &TFSelecionaMovimento::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &TFSelecionaMovimento::reject);
    // textEdited fires for the operator's typing but not for setText, so Carregar can write the
    // date back without calling itself again. While the date is incomplete it does not parse, and
    // the list shown stays until all eight digits make a valid day.
    connect(edtData, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
            Carregar(d);
    });
    resize(560, 320);
}

// Shows the movements of one day and selects the first. Row i of the grid is m_movimentos[i],
// which Escolhido() relies on, so sorting the grid would break the choice.
void TFSelecionaMovimento::Carregar(const QDate& Dia) {
    if (!Dia.isValid())
        return;
    edtData->setText(Dia.toString(QStringLiteral("dd/MM/yyyy")));
    m_movimentos = m_ops.MovimentosDoDia(Dia);
    // Surplus rows of the previous day are dropped here. In the rows that stay, setItem deletes
    // the old cell and owns the new one.
    grdMovimentos->setRowCount(int(m_movimentos.size()));
    // A movement without a valid date, such as one with no end yet, gets an empty cell.
    const auto dh = [](const QDateTime& d) { return d.isValid() ? FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), d) : QString(); };
    for (int i = 0; i < m_movimentos.size(); ++i) {
        const auto& m = m_movimentos[i];
        const QStringList c{m.NumeroCaixa, dh(m.Inicio), dh(m.Fim), m.Operador};
        for (int j = 0; j < c.size(); ++j)
            grdMovimentos->setItem(i, j, new QTableWidgetItem(c[j]));
    }
    // Every column shows its dates whole: the grid asks for the room they take.
    grdMovimentos->resizeColumnsToContents();
    // Both frame edges, room for the vertical scroll bar, then the columns. With a frame of 1, a
    // bar of 16 and columns adding up to 400, the minimum is 2 + 16 + 400 = 418 pixels.
    int largura = 2 * grdMovimentos->frameWidth() + grdMovimentos->verticalScrollBar()->sizeHint().width();
    for (int j = 0; j < grdMovimentos->columnCount(); ++j)
        largura += grdMovimentos->columnWidth(j);
    grdMovimentos->setMinimumWidth(largura);
    if (!m_movimentos.isEmpty())
        grdMovimentos->selectRow(0);
}

// With no current row, as on a day without movements, the result is a default movement; callers
// test its CodMovimento, not the row.
TMovimentoAjuste TFSelecionaMovimento::Escolhido() const {
    const int i = grdMovimentos->currentRow();
    return i >= 0 && i < m_movimentos.size() ? m_movimentos[i] : TMovimentoAjuste{};
}

void TFSelecionaMovimento::showEvent(QShowEvent* e) {
    TDialogoCaixa::showEvent(e);
    for (QPushButton* b : {btnConfirmar, btnCancelar})
        shell::BotoesNoTamanhoDoDedo(b);
    shell::LinhasNoTamanhoDoDedo(grdMovimentos);
    // "//" is the masked field with nothing typed. Today is loaded only in that case, so a day
    // loaded before the dialog is shown is kept.
    if (edtData->text() == QStringLiteral("//"))
        Carregar(Relogio::hoje());
    edtData->setFocus();
    edtData->selectAll();
}

// ---- Adjustment ----------------------------------------------------------------------

TFAjustaPagamento::TFAjustaPagamento(bd::Conexao& c, caixa::TOperacoesCaixa& Operacoes, QWidget* APai)
    : TDialogoCaixa(APai) {
    setObjectName(QStringLiteral("FAjustaPagamento"));
    setWindowTitle(QStringLiteral("Ajuste Pagamentos"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto* h = new QHBoxLayout;
    edtDataHora = new QLineEdit(this);
    edtDataHora->setObjectName(QStringLiteral("edtDataHora"));
    edtDataHora->setInputMask(QStringLiteral("00/00/0000 00:00:00"));
    edtDataHora->setReadOnly(true);
    // The date comes only from the chosen movement. Without focus the field is also skipped when
    // Enter or Tab walks through the dialog.
    edtDataHora->setFocusPolicy(Qt::NoFocus);
    // The library's vector magnifier: no emoji font on the terminals.
    btnLupa = new QPushButton(this);
    {
        const int lado = controles::Escalar(18);
        QPixmap lupa(lado, lado);
        lupa.fill(Qt::transparent);
        QPainter p(&lupa);
        p.setRenderHint(QPainter::Antialiasing);
        controles::DesenharIcone(p, controles::icLupa, lupa.rect(), controles::DeQColor(palette().buttonText().color()),
                                 1.0);
        // Painting ends before the icon takes the pixmap, so the icon gets the finished drawing
        // and the pixmap is no longer in use by a painter.
        p.end();
        btnLupa->setIcon(QIcon(lupa));
        btnLupa->setIconSize(lupa.size());
    }
    btnLupa->setObjectName(QStringLiteral("btnLupa"));
    btnLupa->setToolTip(QStringLiteral("Selecionar o movimento do caixa"));
    btnLupa->setAutoDefault(false);
    h->addWidget(edtDataHora);
    h->addWidget(btnLupa);
    f->addRow(QStringLiteral("Data / Hora"), h);
    lblMovimento = new QLabel(this);
    lblMovimento->setObjectName(QStringLiteral("lblMovimento"));
    f->addRow(QString(), lblMovimento);
    dblForma = new QComboBox(this);
    dblForma->setObjectName(QStringLiteral("dblForma"));
    // The blank first item has code 0, so the operator must pick a payment method on purpose;
    // otherwise Confirmar would see the first real one as chosen.
    dblForma->addItem(QString(), 0);
    for (const auto& i : ListaFormasPagamento(c))
        dblForma->addItem(i.Descricao, i.Codigo);
    f->addRow(QStringLiteral("Forma de Pagamento"), dblForma);
    edtValor = new QLineEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setText(QStringLiteral("0,00"));
    f->addRow(QStringLiteral("Valor"), edtValor);
    memMotivo = new QPlainTextEdit(this);
    memMotivo->setObjectName(QStringLiteral("memMotivo"));
    // Enter adds a line in this field, so Tab has to be the key that leaves it.
    memMotivo->setTabChangesFocus(true);
    memMotivo->setMaximumHeight(90);
    f->addRow(QStringLiteral("Motivo"), memMotivo);
    v->addLayout(f);
    v->addLayout(rodape(btnConfirmar, QStringLiteral("Confirmar"), btnCancelar, this));
    connect(btnLupa, &QPushButton::clicked, this, &TFAjustaPagamento::SelecionarMovimentoAjuste);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFAjustaPagamento::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFAjustaPagamento::reject);
    // Default chooser: runs TFSelecionaMovimento over this dialog and gives nothing when it is
    // cancelled or confirmed with no movement selected. It holds references to the connection and
    // the operations, so both must outlive this dialog.
    EscolherMovimento = [this, &c, &Operacoes]() -> std::optional<TMovimentoAjuste> {
        TFSelecionaMovimento s(c, Operacoes, this);
        if (s.exec() != QDialog::Accepted || s.Escolhido().CodMovimento <= 0)
            return std::nullopt;
        return s.Escolhido();
    };
    setMinimumWidth(480);
}

// Keeps the stored movement and what the screen shows in step: a movement sets both, and nullopt
// empties both. CodMovimento 0 is how the rest of the dialog knows that none is chosen.
void TFAjustaPagamento::DefinirMovimento(const std::optional<TMovimentoAjuste>& m) {
    if (m) {
        m_ajuste.CodMovimento = m->CodMovimento;
        m_ajuste.CodCaixa = m->CodCaixa;
        m_ajuste.DataHora = m->Inicio;   // the adjustment is dated at the movement's start
        edtDataHora->setText(m->Inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        lblMovimento->setText(QStringLiteral("Caixa %1 · %2").arg(m->NumeroCaixa, m->Operador));
    } else {
        m_ajuste.CodMovimento = 0;
        m_ajuste.CodCaixa = 0;
        m_ajuste.DataHora = {};
        edtDataHora->clear();
        lblMovimento->clear();
    }
}

void TFAjustaPagamento::SelecionarMovimentoAjuste() {
    // Whatever the chooser gives is applied, so cancelling it also clears a movement picked
    // earlier. An unset chooser counts as cancelled.
    DefinirMovimento(EscolherMovimento ? EscolherMovimento() : std::nullopt);
}

// Joins the movement held in m_ajuste with what the fields show now. An unreadable value becomes 0
// here, which is why Confirmar tests the text itself before it calls this.
TAjustePagamento TFAjustaPagamento::Ajuste() const {
    TAjustePagamento a = m_ajuste;
    a.CodFormaPagamento = dblForma->currentIndex() >= 0 ? dblForma->currentData().toInt() : 0;
    a.Valor = caixa::LerValorContado(edtValor->text()).value_or(Currency());
    a.Motivo = memMotivo->toPlainText();
    return a;
}

void TFAjustaPagamento::Confirmar() {
    // Tested apart from ValidarAjuste, which receives only the converted value and could not tell
    // an unreadable text from a typed 0.
    if (!caixa::LerValorContado(edtValor->text())) {
        shell::ExibirMensagem(T("Valor inválido: \"%1\". Informe um valor como 1.234,56.").arg(edtValor->text()));
        edtValor->setFocus();
        edtValor->selectAll();
        return;
    }
    const TAjustePagamento a = Ajuste();
    const QString erro = caixa::ValidarAjuste(a);
    if (erro.isEmpty()) {
        accept();
        return;
    }
    shell::ExibirMensagem(erro);
    // The movement is chosen with the magnifier and its field takes no focus, so the focus stays
    // where it is. The tests below go through the remaining fields in turn, and the motive is what
    // is left when movement, method and value are filled.
    if (a.CodMovimento <= 0)
        return;
    if (a.CodFormaPagamento <= 0) {
        dblForma->setFocus();
    } else if (a.Valor == Currency()) {
        edtValor->setFocus();
        edtValor->selectAll();
    } else {
        memMotivo->setFocus();
        memMotivo->selectAll();
    }
}

// ---- The screens of TOperacoesCaixa -------------------------------------------------

void TTelasOperacoesCaixaQt::Mensagem(const QString& Texto) { shell::ExibirMensagem(Texto); }

// Shared by supply and withdrawal, which differ only in the type and in the list of plans:
// `entrada` is true for a supply.
bool TTelasOperacoesCaixaQt::informar(TTipoOperacaoTela Tipo, TOperacaoInformada& Dados,
                                      const TConfigOperacoesCaixa& Cfg) {
    const bool entrada = Tipo == TTipoOperacaoTela::Suprimento;
    TFSuprimentoSangria f(Cfg);
    f.Preparar(Tipo, Dados, ListaPlanosOperacao(m_c, entrada), ListaClientesOperacao(m_c));
    const bool ok = f.exec() == QDialog::Accepted;
    // Copied back on both outcomes. After a cancel the record carries value 0, so a caller that
    // looks at the data instead of the flag also finds nothing to record.
    Dados = f.Dados();
    return ok;
}

bool TTelasOperacoesCaixaQt::InformarSuprimento(TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg) {
    return informar(TTipoOperacaoTela::Suprimento, Dados, Cfg);
}

bool TTelasOperacoesCaixaQt::InformarSangria(TOperacaoInformada& Dados, const TConfigOperacoesCaixa& Cfg) {
    return informar(TTipoOperacaoTela::Sangria, Dados, Cfg);
}

bool TTelasOperacoesCaixaQt::InformarContagem(QList<TLinhaContagem>& Linhas) {
    TFConferenciaFechamento f;
    f.MontarCampos(Linhas);
    const bool ok = f.exec() == QDialog::Accepted;
    // The typed texts go back even after a cancel; only the returned flag tells whether the count
    // was confirmed.
    Linhas = f.Linhas();
    return ok;
}

bool TTelasOperacoesCaixaQt::InformarAjuste(TAjustePagamento& Ajuste) {
    // The movement chooser needs the operations, and they are linked after construction because
    // each side refers to the other. Until then the request counts as cancelled.
    if (!Operacoes)
        return false;
    TFAjustaPagamento f(m_c, *Operacoes);
    if (f.exec() != QDialog::Accepted)
        return false;
    // Unlike the other requests, the caller's record is written only on confirming and stays
    // untouched after a cancel.
    Ajuste = f.Ajuste();
    return true;
}

// Does nothing while no print function is set, so the operations can run without one.
void TTelasOperacoesCaixaQt::ImprimirComprovante(int CodOperadorDeCaixa, int Vias) {
    if (Imprimir)
        Imprimir(CodOperadorDeCaixa, Vias);
}

} // namespace mesalto::pagamento::caixa_telas
