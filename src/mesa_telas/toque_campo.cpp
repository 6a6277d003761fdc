/*
 * Turns a tap on an edit, a spin box or a multi-line text into a modal prompt and writes the
 * confirmed text back. The DigitarAoTocar overloads describe the field as a set of read, write and
 * editable functions and hang an event filter on the widget that receives the mouse. The filter
 * sees the left button's release, queues the prompt, and PedirValorToqueV2 chooses between the
 * hook, the touch text input and the keypad dialog. The field's own write function may still
 * refuse the value, and then AoConfirmar does not run.
 */
#include "mesa_telas/toque_campo.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/foundation/digitar_texto_touch.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "shell/dialogos.h"

#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

namespace {

// Kinds answered by the keypad dialog; Texto and Senha go to the touch text input instead.
bool numerico(TTipoToqueV2 t) {
    return t == TTipoToqueV2::Inteiro || t == TTipoToqueV2::Quantidade || t == TTipoToqueV2::Moeda ||
           t == TTipoToqueV2::Peso;
}

// A 0 here makes the keypad dialog build a digits-only pattern, without a separator.
int decimais(TTipoToqueV2 t) {
    switch (t) {
    case TTipoToqueV2::Moeda: return 2;
    case TTipoToqueV2::Quantidade:
    case TTipoToqueV2::Peso: return 3;
    default: return 0;
    }
}

// The field takes the confirmed text as typed text: its length and its
// validator apply, and its change signals fire.
bool colocarTexto(QLineEdit* ACampo, QString ATexto) {
    // Cut before the validator looks, so it judges the text that would be stored: with a limit of
    // 5, "1234567" is checked as "12345".
    if (ACampo->maxLength() > 0 && ATexto.size() > ACampo->maxLength())
        ATexto.truncate(ACampo->maxLength());
    // setText does not refuse what the validator rejects, so it is asked here. Only Invalid
    // refuses; an Intermediate text passes, as it does while typing. On false the field keeps its
    // old text.
    if (const QValidator* v = ACampo->validator()) {
        int pos = int(ATexto.size());
        if (v->validate(ATexto, pos) == QValidator::Invalid)
            return false;
    }
    ACampo->setText(ATexto);
    return true;
}

// How a watched field is read and written.
struct TCampoToque {
    QPointer<QWidget> Foco;  // takes the focus back (and ends the filter's life)
    // Asked at each tap, not when the filter is installed, so a field disabled later opens
    // nothing.
    std::function<bool()> Editavel;
    std::function<QString()> Ler;
    std::function<bool(const QString&)> Escrever;
    // The field's own limit, used when the options bring none; 0 means it has none.
    int Maximo = 0;
};

// The watched widget is not always the field: for a spin box it is the inner edit, for a
// multi-line text the viewport. That is why the focus target is kept apart from FAlvo.
class TFiltroToqueV2 : public QObject {
public:
    // Lives as a child of the watched widget.
    TFiltroToqueV2(QWidget* AAlvo, TCampoToque ACampo, TToqueCampoV2 AOpcoes)
        : QObject(AAlvo), FAlvo(AAlvo), FCampo(std::move(ACampo)), FOpcoes(std::move(AOpcoes)) {
        AAlvo->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != FAlvo || e->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        // Foco is tested before Editavel() is called, because that function holds a plain pointer
        // to the field.
        if (FAberto || !shell::UsaTecladoNaTela() || !FCampo.Foco || !FCampo.Editavel())
            return false;
        // One prompt per tap: a frame that forwards the release to its edit
        // must not open a second one behind the first.
        FAberto = true;
        // The zero timer lets the release finish its delivery first. With this object as context,
        // the call is dropped if the filter dies before it runs.
        QTimer::singleShot(0, this, [this] {
            // The prompt is modal: the field (and this filter with it) may go
            // while it is open, so nothing of this object is read after it.
            QPointer<TFiltroToqueV2> vivo(this);
            Abrir(FCampo, FOpcoes);
            if (vivo)
                FAberto = false;
        });
        // The release is never swallowed: the widget still handles it as an ordinary click.
        return false;
    }

private:
    // Static and with its arguments by value, so the copies stay valid when the filter is
    // destroyed while the prompt is open.
    static void Abrir(TCampoToque c, TToqueCampoV2 o) {
        QString v = o.Tipo == TTipoToqueV2::Senha ? QString() : c.Ler();
        // The caller's limit wins: Maximo 0 on an edit limited to 20 gives 20, while 8 stays 8.
        if (o.Maximo <= 0)
            o.Maximo = c.Maximo;
        // A null Foco after the prompt means the field was destroyed meanwhile; writing would then
        // go through a dangling pointer.
        if (!PedirValorToqueV2(o, v) || !c.Foco)
            return;
        c.Foco->setFocus();
        // The callback comes last because it may close the form that holds the field; only local
        // copies are in use by then.
        if (c.Escrever(v) && o.AoConfirmar)
            o.AoConfirmar();
    }

    QObject* FAlvo;
    TCampoToque FCampo;
    TToqueCampoV2 FOpcoes;
    bool FAberto = false;
};

} // namespace

void DigitarAoTocar(QLineEdit* ACampo, TToqueCampoV2 AOpcoes) {
    if (!ACampo)
        return;
    TCampoToque c;
    c.Foco = ACampo;
    c.Editavel = [ACampo] { return ACampo->isEnabled() && !ACampo->isReadOnly(); };
    c.Ler = [ACampo] { return ACampo->text(); };
    c.Escrever = [ACampo](const QString& v) { return colocarTexto(ACampo, v); };
    // 32767 is QLineEdit's default length, so it counts as no limit.
    c.Maximo = ACampo->maxLength() < 32767 ? ACampo->maxLength() : 0;
    // The filter belongs to the watched widget and goes with it. Call this once per field: each
    // call adds another filter with its own FAberto, which would open its own prompt.
    new TFiltroToqueV2(ACampo, std::move(c), std::move(AOpcoes));
}

void DigitarAoTocar(controles::TEditC* ACampo, TToqueCampoV2 AOpcoes) {
    // The frame hands its clicks to the inner edit: the inner one is watched.
    if (ACampo)
        DigitarAoTocar(ACampo->Campo(), std::move(AOpcoes));
}

void DigitarAoTocar(QAbstractSpinBox* ACampo, TToqueCampoV2 AOpcoes) {
    // Mouse events land on the inner edit, so that one is watched, while focus and value go
    // through the spin box.
    QLineEdit* e = ACampo ? ACampo->findChild<QLineEdit*>() : nullptr;
    if (!e)
        return;
    TCampoToque c;
    c.Foco = ACampo;
    c.Editavel = [ACampo] { return ACampo->isEnabled() && !ACampo->isReadOnly(); };
    // Group separators must go, since the keypad reads a dot as the decimal mark: "1.234" meaning
    // 1234 would come back as "1,234".
    c.Ler = [ACampo] { return ACampo->text().remove(ACampo->locale().groupSeparator()).trimmed(); };
    c.Escrever = [ACampo, e](const QString& v) {
        e->setText(v);
        // Makes the spin box parse the text now, so its value is current when AoConfirmar runs.
        ACampo->interpretText();
        return true;
    };
    new TFiltroToqueV2(e, std::move(c), std::move(AOpcoes));
}

void DigitarAoTocar(QPlainTextEdit* ACampo, TToqueCampoV2 AOpcoes) {
    if (!ACampo)
        return;
    TCampoToque c;
    c.Foco = ACampo;
    c.Editavel = [ACampo] { return ACampo->isEnabled() && !ACampo->isReadOnly(); };
    c.Ler = [ACampo] { return ACampo->toPlainText(); };
    c.Escrever = [ACampo](const QString& v) {
        ACampo->setPlainText(v);
        // setPlainText leaves the cursor at the start; typing should continue after the confirmed
        // text.
        ACampo->moveCursor(QTextCursor::End);
        return true;
    };
    // Its clicks land on the viewport.
    new TFiltroToqueV2(ACampo->viewport(), std::move(c), std::move(AOpcoes));
}

bool PedirValorToqueV2(const TToqueCampoV2& AOpcoes, QString& AValor) {
    // A set hook answers for every kind, numbers included, and neither default prompt opens.
    if (GanchoPromptToqueV2)
        return GanchoPromptToqueV2(AOpcoes, AValor);
    if (!numerico(AOpcoes.Tipo))
        return controles::TFDigitarTextoTouch::Executar(AOpcoes.Titulo, AOpcoes.Rotulo, AValor, AOpcoes.Maximo,
                                                        AOpcoes.Tipo == TTipoToqueV2::Senha, {});
    TFValorToqueV2 f(AOpcoes, AValor);
    // A cancelled dialog leaves AValor as it came in.
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    AValor = f.Valor();
    return true;
}

void ConfigurarTecladoMoeda(controles::TTecladoNumericoC* ATeclado) {
    if (!ATeclado)
        return;
    ATeclado->SetModo(controles::tnMoeda);
    ATeclado->SetDecimais(2);
    ATeclado->SetInteirosPrimeiro(true);
    ATeclado->SetMostrarVirgula(true);
}

// ---------------------------------------------------------------- value keypad

TFValorToqueV2::TFValorToqueV2(const TToqueCampoV2& AOpcoes, const QString& AValor, QWidget* APai)
    : TJanelaDialogoV2(AOpcoes.Titulo, QStringLiteral("#33496B"), APai) {
    setWindowTitle(AOpcoes.Titulo);
    auto* rotulo = new QLabel(AOpcoes.Rotulo, Corpo());
    rotulo->setWordWrap(true);
    QFont f = rotulo->font();
    f.setPixelSize(16);
    f.setBold(true);
    rotulo->setFont(f);
    FCampo = new QLineEdit(Corpo());
    FCampo->setObjectName(QStringLiteral("edValor"));
    const int casas = decimais(AOpcoes.Tipo);
    // Money gives [0-9]{0,7}([,.][0-9]{0,2})?, so "1234567,89" fits and "1,234" does not. Without
    // decimals the length is Maximo, or 9 digits, which still fit a 32-bit integer; Maximo plays
    // no part when there are decimals.
    const QString padrao = casas > 0 ? QStringLiteral("[0-9]{0,7}([,.][0-9]{0,%1})?").arg(casas)
                                     : QStringLiteral("[0-9]{0,%1}").arg(AOpcoes.Maximo > 0 ? AOpcoes.Maximo : 9);
    FCampo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), FCampo));
    FCampo->setText(AValor.trimmed());
    if (FCampo->text() != AValor.trimmed())
        FCampo->clear();
    QFont fc = FCampo->font();
    fc.setPixelSize(28);
    FCampo->setFont(fc);
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(16);
    auto* campos = new QVBoxLayout;
    campos->addWidget(rotulo);
    campos->addWidget(FCampo);
    campos->addStretch(1);
    colunas->addLayout(campos, 1);
    FTeclado = TecladoNumericoDlg(this, Corpo(), casas);
    colunas->addWidget(FTeclado);
    LayoutCorpo()->addLayout(colunas);
    // Uses the keypad's width, so the keypad has to be created first; the 16 matches the spacing
    // between the two columns.
    setFixedWidth(300 + FTeclado->width() + 16);
    BotaoConfirmar()->setTexto(QStringLiteral("Confirmar"));
    BotaoConfirmar()->OnClick = [this] { accept(); };
}

// Gives the text with a comma as decimal mark and no dangling one: "12.5" becomes "12,5" and "7,"
// becomes "7". An empty field, or a lone comma, gives an empty text and not zero.
QString TFValorToqueV2::Valor() const {
    QString t = FCampo->text().trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

void TFValorToqueV2::showEvent(QShowEvent* e) {
    TJanelaDialogoV2::showEvent(e);
    FCampo->setFocus();
    // A tap on a key adds to the value; the first one replaces it, as on a
    // field selected on entry.
    FCampo->selectAll();
}

void TFValorToqueV2::keyPressEvent(QKeyEvent* e) {
    // Enter confirms only while the value field has the focus; elsewhere the base dialog decides
    // what the key does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == FCampo) {
        e->accept();
        accept();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

} // namespace mesalto::mesa_telas
