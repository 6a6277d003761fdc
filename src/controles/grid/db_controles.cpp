/*
 * Ties Qt edits, combo boxes and a memo to one field of a dataset. Dataset notices reach
 * TLigacaoCampoC, whose Reler asks the control to read the field again; user input goes through a
 * control's Escrever or directly to Gravar, which puts the dataset in edit mode and sets the
 * field. FEscrevendo closes the first path while the second runs, so a control does not reread its
 * own typing. Refused writes go to one process-wide reporter, and TComportamentoDBC restyles the
 * caption while the control is entered.
 */
#include "controles/grid/db_controles.h"

#include "controles/grid/datas.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/modelo_conjunto.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>

namespace mesalto::controles {

using dados::Campo;
using dados::ConjuntoDados;
using dados::EstadoConjunto;

namespace {

std::function<void(QWidget*, const QString&)>& Relator()
{
    // Built at first use, so it can be called before any reporter was set; until then messages go
    // to the Qt log.
    static std::function<void(QWidget*, const QString&)> r = [](QWidget*, const QString& texto) {
        qWarning("%s", qPrintable(texto));
    };
    return r;
}

// The character a key types, or a null one (arrows, function keys...).
QChar CaractereDa(const QKeyEvent* e)
{
    const QString t = e->text();
    return t.size() == 1 ? t.at(0) : QChar();
}

// The key filter of the numeric-only edits: a typed character outside
// `aceitos` (digits always pass, and backspace) is swallowed. Keys that type
// nothing (arrows, Enter, Tab) are not the filter's business.
bool Recusado(const QKeyEvent* e, QStringView aceitos)
{
    // These keys may carry a control character as their text, which the lookup below would refuse.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
        || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Escape)
        return false;
    // A paste brings a whole text that the one-character test cannot judge.
    if (e->matches(QKeySequence::Paste)) return true;
    const QChar c = CaractereDa(e);
    if (c.isNull()) return false;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return false;
    return !aceitos.contains(c);
}

QString NomeDoCampo(const Campo& c) { return c.DisplayLabel(); }

} // namespace

void DefinirRelatorControlesDB(std::function<void(QWidget*, const QString&)> relator)
{
    // An empty function becomes one that does nothing, so RelatarControleDB can call the reporter
    // without a test.
    Relator() = relator ? std::move(relator) : [](QWidget*, const QString&) {};
}

void RelatarControleDB(QWidget* w, const QString& texto) { Relator()(w, texto); }

// Null and invalid keys equal each other and no real key. Values that both read as numbers compare
// as numbers, so 7 matches "7" and "007"; otherwise their texts are compared.
bool MesmaChave(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return (!a.isValid() || a.isNull()) == (!b.isValid() || b.isNull());
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB) return da == db;
    return a.toString() == b.toString();
}

// ---------------------------------------------------------------- field link

Campo* TLigacaoCampoC::Field() const
{
    // Looked up by name at every call, so no field pointer is kept when the dataset changes.
    ConjuntoDados* ds = DataSet();
    return ds && !DataField.isEmpty() ? ds->FindField(DataField) : nullptr;
}

bool TLigacaoCampoC::Gravar(QWidget* w, const std::function<void(Campo&)>& gravar)
{
    Campo* c = Field();
    // A missing or read-only field returns false without a report.
    if (!c || c->ReadOnly()) return false;
    ConjuntoDados* ds = DataSet();
    // Entering edit mode and setting the field notify the link: the control
    // keeps what is being typed instead of reading it back meanwhile.
    FEscrevendo = true;
    bool ok = true;
    try {
        // Edit is skipped when the row is already being edited or inserted, so an insert in
        // progress stays an insert.
        if (ds->State() != EstadoConjunto::Edicao && ds->State() != EstadoConjunto::Insercao) ds->Edit();
        gravar(*c);
    } catch (const dados::ErroDados& e) {
        RelatarControleDB(w, e.mensagem());
        ok = false;
    }
    // Lowered before Reler, which does nothing while the flag is up; the control then drops the
    // refused input and shows the field again.
    FEscrevendo = false;
    if (!ok) Reler();
    return ok;
}

void TLigacaoCampoC::Reler()
{
    if (AoReler && !FEscrevendo) AoReler();
}

TLigacaoCampoC::~TLigacaoCampoC()
{
    // The dataset may outlive the control.
    for (const auto& c : FConexoesCampo) QObject::disconnect(c);
}

void TLigacaoCampoC::Religar()
{
    // The old connections go first, or each call would add another pair and repeat the rereads.
    for (const auto& c : FConexoesCampo) QObject::disconnect(c);
    FConexoesCampo.clear();
    FOuvido = DataSet();
    if (!FOuvido) return;
    // A field set by code while editing, and a cancelled edit, change no row
    // the link hears of: listen to them here.
    FConexoesCampo << QObject::connect(FOuvido, &ConjuntoDados::campoMudou, FOuvido, [this](Campo* c) {
        if (c == Field() && !FOuvido->ControlsDisabled()) Reler();
    });
    FConexoesCampo << QObject::connect(FOuvido, &ConjuntoDados::estadoMudou, FOuvido, [this](EstadoConjunto) {
        if (!FOuvido->ControlsDisabled()) Reler();
    });
}

void TLigacaoCampoC::AtivoMudou()
{
    Religar();
    Reler();
}

void TLigacaoCampoC::DadosMudaram() { Reler(); }

void TLigacaoCampoC::Rolou() { Reler(); }

void TLigacaoCampoC::RegistroMudou(int linha)
{
    ConjuntoDados* ds = DataSet();
    // RecNo counts from 1 and linha from 0: with RecNo 3, a change of linha 2 is the current
    // record.
    if (ds && linha == ds->RecNo() - 1) Reler();
}

// ---------------------------------------------------------------- behaviour

void TComportamentoDBC::Set_01Obrigatorio(bool v)
{
    // Kept even without a caption; with one, a mandatory field shows bold and underlined.
    FObrigatorio = v;
    if (!FTitulo) return;
    QFont f = FTitulo->font();
    f.setBold(v);
    f.setUnderline(v);
    f.setItalic(false);
    f.setStrikeOut(false);
    FTitulo->setFont(f);
}

void TComportamentoDBC::Entrou(QWidget* self)
{
    // A second enter would save the highlighted style as the caption's own, and Saiu would then
    // leave it bold.
    if (FDentro) return;
    FDentro = true;
    if (FTitulo) {
        QFont f = FTitulo->font();
        // Four attributes are saved rather than the whole font, so a new size or family set
        // meanwhile survives the exit.
        FNegritoSalvo = f.bold();
        FSublinhadoSalvo = f.underline();
        FItalicoSalvo = f.italic();
        FRiscadoSalvo = f.strikeOut();
        f.setBold(true);
        f.setUnderline(false);
        f.setItalic(false);
        f.setStrikeOut(false);
        FTitulo->setFont(f);
    }
    if (_OnEnter) _OnEnter(self);
}

void TComportamentoDBC::Saiu(QWidget* self)
{
    // Without an enter there is no saved style to put back.
    if (!FDentro) return;
    FDentro = false;
    if (FTitulo) {
        QFont f = FTitulo->font();
        f.setBold(FNegritoSalvo);
        f.setUnderline(FSublinhadoSalvo);
        f.setItalic(FItalicoSalvo);
        f.setStrikeOut(FRiscadoSalvo);
        FTitulo->setFont(f);
    }
    if (_OnExit) _OnExit(self);
}

// A popup, such as a context menu, is ignored in both directions; a window switch is ignored on
// the way out alone.
bool TComportamentoDBC::RazaoIgnorada(Qt::FocusReason r, bool saida)
{
    // A window switch leaves the control entered; the first focus a shown
    // form gives is an enter (Entrou ignores a repeated one).
    return r == Qt::PopupFocusReason || (saida && r == Qt::ActiveWindowFocusReason);
}

// ---------------------------------------------------------------- edit

TDBEditC::TDBEditC(QWidget* pai) : TControleDBC(pai)
{
    // textEdited fires for the user's changes and not for setText, so Ler does not write back what
    // it shows.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { Escrever(t); });
}

void TDBEditC::Ler()
{
    Campo* c = Field();
    Marcar(false);
    if (!c) {
        setText(QString());
        return;
    }
    setReadOnly(c->ReadOnly());
    // The limit follows the field's size for text fields; other types keep the limit they had.
    if (c->DataType() == dados::TipoCampo::Texto && c->Size() > 0) setMaxLength(c->Size());
    // Focused: the value as typed; otherwise as the screens show it.
    const QString t = hasFocus() ? c->AsString() : c->DisplayText();
    // Setting equal text would still move the cursor.
    if (t != text()) setText(t);
}

void TDBEditC::Escrever(const QString& texto)
{
    Campo* c = Field();
    if (!c) return;
    QVariant v;
    const bool vazio = texto.trimmed().isEmpty();
    // Blank text skips the conversion, since emptying a field is allowed. Text that does not
    // convert marks the frame and leaves the field with its earlier value.
    if (!vazio && !dados::converterValor(c->DataType(), texto, v)) {
        Marcar(true);
        return;
    }
    // A text field receives blanks exactly as typed; for other types blank text is passed as an
    // empty string.
    if (FLink.Gravar(this, [&](Campo& f) { f.SetAsString(vazio && f.DataType() != dados::TipoCampo::Texto ? QString() : texto); }))
        Marcar(false);
}

void TDBEditC::Marcar(bool invalido)
{
    // A new style sheet makes Qt restyle the widget, so it is set on a change of state and not at
    // every key.
    if (FInvalido == invalido) return;
    FInvalido = invalido;
    setStyleSheet(invalido ? QStringLiteral("QLineEdit { border: 1px solid #c62828; }") : QString());
}

void TDBEditC::keyPressEvent(QKeyEvent* e)
{
    if (_03SomenteNumeros && Recusado(e, u",.")) {
        // Accepted without reaching QLineEdit, so the character is not inserted and the key does
        // not travel on to the parent.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBEditC::AoEntrar()
{
    // With the focus here, Ler replaces the display form by the plain value for editing.
    Ler();
    Entrou(this);
}

void TDBEditC::AoSair()
{
    // Reported before Ler, which clears the mark and replaces the text quoted in the message.
    if (FInvalido) {
        if (Campo* c = Field())
            RelatarControleDB(this, QStringLiteral("Valor inválido para %1: \"%2\"").arg(NomeDoCampo(*c), text()));
    }
    Ler();
    Saiu(this);
}

// ---------------------------------------------------------------- date edit

TDBDateEditC::TDBDateEditC(QWidget* pai) : TControleDBC(pai)
{
    setPlaceholderText(TDatasC::Mascara(TFormatoDataC::fdData));
    setMaxLength(TDatasC::Comprimento(TFormatoDataC::fdData));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { Escrever(t); });
}

QDate TDBDateEditC::Data() const
{
    QDateTime v;
    // Blank and unreadable text both give a null date.
    if (!TDatasC::Interpretar(TFormatoDataC::fdData, text(), v) || !v.isValid()) return {};
    return v.date();
}

void TDBDateEditC::Ler()
{
    Campo* c = Field();
    FInvalido = false;
    if (!c) {
        setText(QString());
        return;
    }
    setReadOnly(c->ReadOnly());
    // Qt takes an invalid QTime beside a valid date as midnight, so the value is valid and formats
    // normally.
    const QString t = c->IsNull() ? QString() : TDatasC::Formatar(TFormatoDataC::fdData, QDateTime(c->AsDate(), QTime()));
    if (t != text()) setText(t);
}

void TDBDateEditC::Escrever(const QString& texto)
{
    Campo* c = Field();
    if (!c) return;
    QDateTime v;
    // Text is written as soon as it reads: "05/03" already sets that day of the current year,
    // before a year is typed. "05/0" does not read and waits.
    FInvalido = !TDatasC::Interpretar(TFormatoDataC::fdData, texto, v);
    // A date half typed is written when it reads, or when the focus leaves.
    if (FInvalido) return;
    FLink.Gravar(this, [&](Campo& f) {
        // A date-and-time field receives the day at midnight; blank text clears the field.
        if (v.isValid()) f.SetValue(f.DataType() == dados::TipoCampo::DataHora ? QVariant(v) : QVariant(v.date()));
        else f.Clear();
    });
}

// Runs on Enter and when the focus leaves. Unreadable text is wiped and the field cleared, even if
// it held a date before.
void TDBDateEditC::Conferir()
{
    if (!FInvalido) return;
    const QString digitado = text();
    FInvalido = false;
    setText(QString());
    // A field already null is left alone, which avoids putting the dataset in edit mode for
    // nothing.
    if (Campo* c = Field(); c && !c->IsNull()) FLink.Gravar(this, [](Campo& f) { f.Clear(); });
    // Reported last: a reporter that takes the focus away brings this method back with FInvalido
    // already false, and it returns at once.
    RelatarControleDB(this, QStringLiteral("\"%1\" não é uma data válida").arg(digitado));
}

void TDBDateEditC::keyPressEvent(QKeyEvent* e)
{
    // In this mode a typed "/" is swallowed too; the insert below supplies the separators.
    if (_03SomenteNumeros && Recusado(e, u",")) {
        e->accept();
        return;
    }
    const QChar ch = CaractereDa(e);
    if (!ch.isNull() && !TDatasC::TeclaAceita(ch) && !(e->modifiers() & Qt::ControlModifier)) {
        e->accept();
        return;
    }
    // Digits typed at the end bring their separator, and stop when the date is full.
    if (ch.isDigit() && !hasSelectedText() && cursorPosition() == text().size()) {
        // "12/03/2024" holds eight digits, so a ninth is swallowed.
        if (TDatasC::Cheio(TFormatoDataC::fdData, text())) {
            e->accept();
            return;
        }
        const QChar sep = TDatasC::SeparadorApos(TFormatoDataC::fdData, text());
        if (!sep.isNull() && !text().isEmpty() && text().back().isDigit()) insert(QString(sep));
    }
    // Checked before QLineEdit emits returnPressed, so its listeners find the text already
    // settled.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Conferir();
    QLineEdit::keyPressEvent(e);
}

void TDBDateEditC::AoSair()
{
    // Must come before Ler, which resets FInvalido and would let bad text vanish without a report.
    Conferir();
    Ler();
    Saiu(this);
}

// ---------------------------------------------------------------- combo box

TDBComboBoxC::TDBComboBoxC(QWidget* pai) : TControleDBC(pai)
{
    // Fires when the user picks an entry, not when Ler sets the index.
    connect(this, &QComboBox::textActivated, this, [this](const QString& t) { Escrever(t); });
}

void TDBComboBoxC::Ler()
{
    Campo* c = Field();
    const QString t = c ? c->AsString() : QString();
    const int i = findText(t);
    // A value not in the list gives -1, no selection. The edit text is set afterwards because
    // changing the index replaces it, so an editable box still shows the value.
    setCurrentIndex(i);
    if (isEditable()) setEditText(t);
}

void TDBComboBoxC::Escrever(const QString& texto)
{
    FLink.Gravar(this, [&](Campo& f) { f.SetAsString(texto); });
    // Reads back whether or not the write succeeded, so the box ends up showing what the field
    // holds.
    Ler();
}

void TDBComboBoxC::AoSair()
{
    // Ler's setEditText resets the modified flag, so leaving writes what the user typed and not a
    // value merely shown.
    if (isEditable() && Field() && lineEdit() && lineEdit()->isModified()) Escrever(currentText());
    Saiu(this);
}

// ---------------------------------------------------------------- lookup combo box

TDBLookupComboBoxC::TDBLookupComboBoxC(QWidget* pai) : TControleDBC(pai)
{
    // A change in the list moves the shown row; the key itself stays.
    FLista.AoMudarAtivo = [this] { Mostrar(); };
    FLista.AoMudarDados = [this] { Mostrar(); };
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { Escolhido(i); });
    FMenu = new QMenu(this);
    FMenu->setObjectName(QStringLiteral("pm"));
    QAction* mi = FMenu->addAction(QStringLiteral("Limpar"));
    mi->setObjectName(QStringLiteral("mi"));
    connect(mi, &QAction::triggered, this, [this] { Limpar(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FMenu->popup(mapToGlobal(p)); });
}

void TDBLookupComboBoxC::SetListSource(ConjuntoDados* lista)
{
    FLista.DefinirConjunto(lista);
    // A list already in use keeps its model and is just shown again.
    if (!FModelo || FModelo->conjunto() != lista) {
        auto* antigo = FModelo;
        FModelo = lista ? new dados::ModeloConjunto(lista, this) : nullptr;
        FMostrando = true;
        setModel(FModelo ? static_cast<QAbstractItemModel*>(FModelo) : new QStandardItemModel(this));
        FMostrando = false;
        delete antigo;
    }
    Mostrar();
}

void TDBLookupComboBoxC::SetKeyField(const QString& campo)
{
    // The list, key field and list field may be set in any order: each setter ends in Mostrar,
    // which shows no row until the list and key field are known.
    FCampoChave = campo;
    Mostrar();
}

void TDBLookupComboBoxC::SetListField(const QString& campo)
{
    FCampoLista = campo;
    Mostrar();
}

int TDBLookupComboBoxC::ColunaDe(const QString& campo) const
{
    return FModelo && !campo.isEmpty() ? FModelo->colunaDoCampo(campo) : -1;
}

// The row of the list holding the key, shown; nothing shown without one.
void TDBLookupComboBoxC::Mostrar()
{
    // Marks index changes as the control's own, which Escolhido ignores.
    FMostrando = true;
    int linha = -1;
    ConjuntoDados* lista = FLista.DataSet();
    Campo* chave = lista && !FCampoChave.isEmpty() ? lista->FindField(FCampoChave) : nullptr;
    const int coluna = ColunaDe(FCampoLista);
    if (coluna >= 0) setModelColumn(coluna);
    if (chave)
        for (int i = 0; i < lista->RecordCount(); ++i)
            if (MesmaChave(chave->ValorNaLinha(i), FChave)) {
                linha = i;
                break;
            }
    setCurrentIndex(linha);
    FMostrando = false;
}

void TDBLookupComboBoxC::SetKeyValue(const QVariant& v)
{
    // MesmaChave treats null and invalid as equal, so validity is compared as well: going from an
    // unset key to a null one still counts as a change.
    if (MesmaChave(v, FChave) && v.isValid() == FChave.isValid()) return;
    // Stored before Mostrar, which searches for it. The notice comes last, so its handler sees the
    // new key and row.
    FChave = v;
    Mostrar();
    if (_OnChange) _OnChange(this);
}

void TDBLookupComboBoxC::Ler()
{
    Campo* c = Field();
    // Without a field the current key stays, so the box also works unbound.
    if (!c || FLimpando) return;
    SetKeyValue(c->Value());
}

void TDBLookupComboBoxC::Escolhido(int linha)
{
    if (FMostrando) return;
    ConjuntoDados* lista = FLista.DataSet();
    Campo* chave = lista && !FCampoChave.isEmpty() ? lista->FindField(FCampoChave) : nullptr;
    if (!chave || linha < 0 || linha >= lista->RecordCount()) return;
    const QVariant v = chave->ValorNaLinha(linha);
    // The field is written first; if it refuses, the key is unchanged and Mostrar returns to its
    // row. Rereads are held back during the write, so SetKeyValue below gives the change notice.
    if (Field() && !FLink.Gravar(this, [&](Campo& f) { f.SetValue(v); })) {
        Mostrar();
        return;
    }
    SetKeyValue(v);
}

void TDBLookupComboBoxC::Limpar()
{
    // Shows the row whose key is 0 if the list has one, otherwise nothing, and notifies before the
    // field is cleared.
    SetKeyValue(0);
    // The cleared field means the same "none" as key 0: one change, not two.
    FLimpando = true;
    if (Field()) FLink.Gravar(this, [](Campo& f) { f.Clear(); });
    FLimpando = false;
}

// ---------------------------------------------------------------- memo

TDBMemoC::TDBMemoC(QWidget* pai) : TControleDBC(pai)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText. Without FLendo, showing a record would write it
        // back and put the dataset in edit mode.
        if (!FLendo) FLink.Gravar(this, [this](Campo& f) { f.SetAsString(toPlainText()); });
    });
}

void TDBMemoC::Ler()
{
    Campo* c = Field();
    const QString t = c ? c->AsString() : QString();
    // Set before the comparison below, so read-only follows the field even when two records hold
    // the same text.
    if (c) setReadOnly(c->ReadOnly());
    // Replacing equal text would lose the cursor position and the undo history.
    if (t == toPlainText()) return;
    FLendo = true;
    setPlainText(t);
    FLendo = false;
}

} // namespace mesalto::controles
