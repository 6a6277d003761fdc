/*
 * Lets the operator add or change an employee's printer rows through two modal dialogs built on
 * the same helpers. Executar first asks RecusaListas whether there is anything to choose, then
 * checks that an edited row still exists, and only then builds the dialog, whose constructor loads
 * the lists and the current values. Confirmar turns the chosen rows into a record, has TDM1 check
 * it, writes it and accepts; a refusal or a database error leaves the dialog open with the choices
 * intact. The check runs on TDM1's connection, the write on the connection given to the dialog.
 */
#include "shell/dispositivos/redirecionamento_impressora.h"

#include "plataforma/erros/erro_operador.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace mesalto::shell {

namespace {
// For literals with accented letters: the source bytes are read as UTF-8, whatever the system's
// locale.
QString T(const char* s) { return QString::fromUtf8(s); }

// An employee needs a row in both tables and must be inactive in neither; a null flag counts as
// active.
const QString SqlFuncionarios = QStringLiteral(
    "select v.codfuncionario, v.nome from vendedor v join funcionario f on f.codfuncionario = v.codfuncionario "
    "where not coalesce(v.inativo, false) and not coalesce(f.inativo, false) order by v.nome");
// Here null counts the other way: a printer whose flag was never set is left out.
const QString SqlImpressoras =
    QStringLiteral("select id, nome from impressora where coalesce(ativo, false) order by nome");

// AVazio: the text of the row that chooses nothing.
void encher(QComboBox* cb, const bd::Resultado& r, const QVariant& atual, const QString& AVazio = {}) {
    // Row 0 carries an invalid QVariant, which chave() reads as no choice; database rows carry
    // their integer key.
    cb->addItem(AVazio, QVariant());
    for (int i = 0; i < r.linhas(); ++i)
        cb->addItem(r.valor(i, 1).toString(), r.valor(i, 0).toInt());
    // A value no longer in the list, such as a printer deactivated since the row was saved, is not
    // found (-1) and falls back to row 0, so the operator has to choose again before saving.
    const int p = atual.isValid() ? cb->findData(atual.toInt()) : -1;
    cb->setCurrentIndex(p >= 0 ? p : 0);
}

// Gives the key behind the selected row, or nothing for the empty row and for keys of 0 or less.
// With key 12 selected it returns 12; with row 0 it returns nullopt, which the checks in TDM1 turn
// into a message.
std::optional<int> chave(const QComboBox* cb) {
    const QVariant v = cb->currentData();
    return v.isValid() && v.toInt() > 0 ? std::optional<int>(v.toInt()) : std::nullopt;
}

// Creates both buttons and hands them back through the reference parameters, so they must be
// connected after this call. The layout has no parent until the caller adds it to its own.
QHBoxLayout* rodape(QPushButton*& confirmar, QPushButton*& cancelar, QWidget* pai) {
    auto* h = new QHBoxLayout;
    h->addStretch();
    confirmar = new QPushButton(QStringLiteral("Confirmar"), pai);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), pai);
    for (auto* b : {confirmar, cancelar}) {
        // Buttons in a QDialog are auto-default, so without this Enter in a list could press
        // Confirmar and save the row.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    return h;
}

// F9 confirms, F10 cancels.
bool teclaDeAtalho(QKeyEvent* e, QDialog* d, const std::function<void()>& confirmar) {
    if (e->key() == Qt::Key_F9) {
        confirmar();
        // True means the key was used up, and the caller must not pass it on to QDialog.
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        d->reject();
        return true;
    }
    return false;
}

// Editing: the row must exist; answered silently.
bool linhaExiste(bd::Conexao& c, const char* tabela, int id) {
    // A table name cannot be a bound parameter, so it is put into the text; pass only fixed names
    // from the code here, never typed text. An id of 0 or less is answered without a query.
    return id > 0 && c.executar(QStringLiteral("select 1 from %1 where id = :id").arg(QString::fromLatin1(tabela)),
                                {{QStringLiteral("id"), id}})
                             .linhas() > 0;
}
} // namespace

QString TFCadRedirImpressoraV3::RecusaListas(bd::Conexao& c) {
    if (c.executar(SqlImpressoras).linhas() == 0)
        return QStringLiteral("Cadastre as impressoras antes de criar o redirecionamento.");
    // Printers are tested first, so when both lists are empty the operator is told about the
    // printers.
    if (c.executar(SqlFuncionarios).linhas() == 0)
        return T("Nenhum funcionário ativo para redirecionar.");
    return {};
}

// Loads the saved row before filling the lists, because encher() needs the current values to
// select them. With Id 0 the three values stay invalid and each list starts on its empty row.
TFCadRedirImpressoraV3::TFCadRedirImpressoraV3(bd::Conexao& c, int Id, QWidget* APai)
    : QDialog(APai), m_c(c), m_id(Id) {
    setObjectName(QStringLiteral("FCadRedirImpressoraV3"));
    setWindowTitle(Id > 0 ? T("Alterar redirecionamento por funcionário (V3)")
                          : T("Novo redirecionamento por funcionário (V3)"));
    QVariant func, origem, destino;
    if (Id > 0) {
        const auto r = c.executar(QStringLiteral("select codfuncionario, impressora_origem_id, impressora_destino_id "
                                                 "from impressora_funcionario where id = :id"),
                                  {{QStringLiteral("id"), Id}});
        // If the row has gone since Executar looked, the lists simply start empty.
        if (r.linhas()) {
            func = r.valor(0, 0);
            origem = r.valor(0, 1);
            destino = r.valor(0, 2);
        }
    }
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->setRowWrapPolicy(QFormLayout::WrapAllRows);
    dblFuncionario = new QComboBox(this);
    dblOrigem = new QComboBox(this);
    dblDestino = new QComboBox(this);
    // One query fills both printer lists, so origin and destination offer the same printers.
    const auto impressoras = c.executar(SqlImpressoras);
    encher(dblFuncionario, c.executar(SqlFuncionarios), func);
    encher(dblOrigem, impressoras, origem);
    // The label changes only the text: this row still has no key and is refused on saving as a
    // missing destination.
    encher(dblDestino, impressoras, destino, QStringLiteral("(Nenhuma)"));
    f->addRow(T("Funcionário"), dblFuncionario);
    f->addRow(QStringLiteral("De (impressora em que o produto sai hoje)"), dblOrigem);
    f->addRow(QStringLiteral("Para (impressora em que deve sair para este funcionário)"), dblDestino);
    v->addLayout(f);
    auto* ajuda1 = new QLabel(T("Ex.: garçom do 2o andar - o que ele lança na COZINHA sai na COZINHA 2."), this);
    auto* ajuda2 = new QLabel(T("Vale só com a opção \"Usar impressora por funcionário\" ligada; "
                                "uma linha por funcionário e impressora de origem."),
                              this);
    for (auto* a : {ajuda1, ajuda2}) {
        a->setWordWrap(true);
        v->addWidget(a);
    }
    v->addLayout(rodape(btnConfirmar, btnCancelar, this));
    connect(btnConfirmar, &QPushButton::clicked, this, &TFCadRedirImpressoraV3::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFCadRedirImpressoraV3::reject);
    setMinimumWidth(460);
    dblFuncionario->setFocus();
}

void TFCadRedirImpressoraV3::keyPressEvent(QKeyEvent* e) {
    // Other keys must reach QDialog, or Esc would no longer close the dialog.
    if (!teclaDeAtalho(e, this, [this] { Confirmar(); }))
        QDialog::keyPressEvent(e);
}

void TFCadRedirImpressoraV3::Confirmar() {
    RedirecionamentoImpressora r;
    r.id = m_id;
    r.codfuncionario = chave(dblFuncionario);
    r.impressoraOrigemId = chave(dblOrigem);
    r.impressoraDestinoId = chave(dblDestino);
    // Without a data module, or after a refusal it has already shown, nothing is written and the
    // dialog stays open.
    TDM1* dm = DM1();
    if (!dm || !dm->AntesDeGravarRedirecionamento(r))
        return;
    // The optionals may be dereferenced only after the check above, which refuses a record with
    // one of the three empty.
    const bd::Parametros p{{QStringLiteral("f"), *r.codfuncionario},
                           {QStringLiteral("o"), *r.impressoraOrigemId},
                           {QStringLiteral("d"), *r.impressoraDestinoId},
                           {QStringLiteral("id"), m_id}};
    try {
        if (m_id > 0)
            m_c.executar(QStringLiteral("update impressora_funcionario set codfuncionario = :f, "
                                        "impressora_origem_id = :o, impressora_destino_id = :d where id = :id"),
                         p);
        else
            m_c.executar(QStringLiteral("insert into impressora_funcionario (codfuncionario, impressora_origem_id, "
                                        "impressora_destino_id) values (:f, :o, :d)"),
                         p);
    } catch (const std::exception& e) {
        // Another workstation saved the same employee and origin meanwhile.
        ExibirMensagem(T("Não foi possível gravar o redirecionamento: ") +
                       erros::RegistrarErroOperador(e, QStringLiteral("TFCadRedirImpressoraV3.Confirmar")));
        // Returning without accept() keeps the dialog open, so the operator can correct the choice
        // or try again.
        return;
    }
    accept();
}

bool TFCadRedirImpressoraV3::Executar(bd::Conexao& c, bool Novo, int Id) {
    const QString recusa = RecusaListas(c);
    if (!recusa.isEmpty()) {
        ExibirMensagem(recusa, TTipoAlerta::TAPressioneESC);
        return false;
    }
    // The row may have been deleted since the list was drawn.
    if (!Novo && !linhaExiste(c, "impressora_funcionario", Id))
        return false;
    // Novo wins over Id: Executar(c, true, 5) still opens a blank dialog that inserts.
    TFCadRedirImpressoraV3 f(c, Novo ? 0 : Id);
    return f.exec() == QDialog::Accepted;
}

// ---- Bill printer ------------------------------------------------------------------

QString TFCadImpressoraContaV3::RecusaListas(bd::Conexao& c) {
    if (c.executar(SqlImpressoras).linhas() == 0)
        return QStringLiteral("Cadastre as impressoras antes de definir a impressora da conta.");
    if (c.executar(SqlFuncionarios).linhas() == 0)
        return T("Nenhum funcionário ativo para configurar.");
    return {};
}

// Follows the same steps as the redirection dialog, with one printer instead of an origin and a
// destination.
TFCadImpressoraContaV3::TFCadImpressoraContaV3(bd::Conexao& c, int Id, QWidget* APai)
    : QDialog(APai), m_c(c), m_id(Id) {
    setObjectName(QStringLiteral("FCadImpressoraContaV3"));
    setWindowTitle(Id > 0 ? T("Alterar impressora da conta por funcionário (V3)")
                          : T("Nova impressora da conta por funcionário (V3)"));
    QVariant func, impressora;
    if (Id > 0) {
        const auto r = c.executar(QStringLiteral("select codfuncionario, impressora_id from impressora_conta_funcionario "
                                                 "where id = :id"),
                                  {{QStringLiteral("id"), Id}});
        // No row found leaves both values invalid, and both lists start on the empty row.
        if (r.linhas()) {
            func = r.valor(0, 0);
            impressora = r.valor(0, 1);
        }
    }
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    dblFuncionario = new QComboBox(this);
    dblImpressora = new QComboBox(this);
    encher(dblFuncionario, c.executar(SqlFuncionarios), func);
    encher(dblImpressora, c.executar(SqlImpressoras), impressora);
    f->addRow(T("Funcionário"), dblFuncionario);
    f->addRow(QStringLiteral("Impressora da conta"), dblImpressora);
    v->addLayout(f);
    for (const char* t : {"A conta pedida por este funcionário sai nesta impressora, em vez da conta padrão.",
                          "Um funcionário só pode ter uma impressora de conta."}) {
        auto* a = new QLabel(T(t), this);
        a->setWordWrap(true);
        v->addWidget(a);
    }
    v->addLayout(rodape(btnConfirmar, btnCancelar, this));
    connect(btnConfirmar, &QPushButton::clicked, this, &TFCadImpressoraContaV3::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFCadImpressoraContaV3::reject);
    setMinimumWidth(420);
    dblFuncionario->setFocus();
}

void TFCadImpressoraContaV3::keyPressEvent(QKeyEvent* e) {
    if (!teclaDeAtalho(e, this, [this] { Confirmar(); }))
        QDialog::keyPressEvent(e);
}

void TFCadImpressoraContaV3::Confirmar() {
    ImpressoraContaFuncionario r;
    r.id = m_id;
    r.codfuncionario = chave(dblFuncionario);
    r.impressoraId = chave(dblImpressora);
    TDM1* dm = DM1();
    // The check also refuses an employee or printer left empty, which the dereferences below rely
    // on.
    if (!dm || !dm->AntesDeGravarImpressoraConta(r))
        return;
    const bd::Parametros p{
        {QStringLiteral("f"), *r.codfuncionario}, {QStringLiteral("i"), *r.impressoraId}, {QStringLiteral("id"), m_id}};
    try {
        if (m_id > 0)
            m_c.executar(QStringLiteral("update impressora_conta_funcionario set codfuncionario = :f, "
                                        "impressora_id = :i where id = :id"),
                         p);
        else
            m_c.executar(QStringLiteral("insert into impressora_conta_funcionario (codfuncionario, impressora_id) "
                                        "values (:f, :i)"),
                         p);
    } catch (const std::exception& e) {
        // Reached when the database refuses the statement, for instance if the connection drops
        // after the check.
        ExibirMensagem(T("Não foi possível gravar a impressora da conta: ") +
                       erros::RegistrarErroOperador(e, QStringLiteral("TFCadImpressoraContaV3.Confirmar")));
        return;
    }
    accept();
}

bool TFCadImpressoraContaV3::Executar(bd::Conexao& c, bool Novo, int Id) {
    const QString recusa = RecusaListas(c);
    if (!recusa.isEmpty()) {
        ExibirMensagem(recusa, TTipoAlerta::TAPressioneESC);
        return false;
    }
    // Only an edit needs an existing row; a new one skips the query.
    if (!Novo && !linhaExiste(c, "impressora_conta_funcionario", Id))
        return false;
    TFCadImpressoraContaV3 f(c, Novo ? 0 : Id);
    return f.exec() == QDialog::Accepted;
}

} // namespace mesalto::shell
