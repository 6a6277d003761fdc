/*
 * Asks the operator for one value or one date in a modal dialog and returns it through a reference
 * parameter. For a value, ObterCampo fills the dialog's Regras before exec; showing the dialog
 * turns them into the initial text and echo mode, each typed key is tested against them, and done
 * checks the minimum length before letting the dialog close. TRegrasObterCampo touches no widget,
 * so its rules can be used without a window. Cancelling wipes the caller's value in both
 * functions.
 */
#include "shell/obter_campo.h"

#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/teclado_tela.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace mesalto::shell {

namespace {
const QChar kSeparador = QLatin1Char(',');

void fundoAzul(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0x66, 0x97, 0xD8));
    w->setPalette(p);
}
} // namespace

// Writes six decimals, then drops trailing zeros while more than two decimals remain: 1.5 goes
// from "1.500000" to "1,50", and 2.125 becomes "2,125".
QString TRegrasObterCampo::FormatarDecimal(double v) {
    QString t = QString::number(v, 'f', 6);
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char('.')) < t.size() - 3)
        t.chop(1);
    return t.replace(QLatin1Char('.'), kSeparador);
}

// A comma decides how dots are read. With one, dots are thousands marks: "1.234,50" gives 1234.5.
// Without one, the dot is the decimal point: "1.234" gives 1.234. Unreadable text gives 0.
double TRegrasObterCampo::LerDecimal(const QString& texto) {
    QString t = texto.trimmed();
    if (t.contains(kSeparador))
        t.remove(QLatin1Char('.')).replace(kSeparador, QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

void TRegrasObterCampo::DefinirValor(const QString& valor) {
    // Both are reset first, so at most one of them holds a value and nothing remains from an
    // earlier call.
    ValorInicial = 0;
    TextoInicial.clear();
    if (valor.isEmpty())
        return;
    // Only a number above zero is kept as a number; zero, negative or unreadable text is kept and
    // shown as it came.
    if (Operacao == TCOperacaoCampo::tcDouble && LerDecimal(valor) > 0)
        ValorInicial = LerDecimal(valor);
    else
        TextoInicial = valor;
}

QString TRegrasObterCampo::TextoAoMostrar() const {
    switch (Operacao) {
    case TCOperacaoCampo::tcDouble:
        if (ValorInicial > 0)
            return FormatarDecimal(ValorInicial);
        return TextoInicial.isEmpty() ? QStringLiteral("0,00") : TextoInicial;
    case TCOperacaoCampo::tcInteger:
        return TextoInicial.trimmed().isEmpty() ? QStringLiteral("0") : TextoInicial;
    case TCOperacaoCampo::tcSenha:
        // A password field opens empty even when the caller passed a value.
        return {};
    case TCOperacaoCampo::tcString:
        break;
    }
    return TextoInicial;
}

bool TRegrasObterCampo::AceitaCaractere(QChar c, const QString& textoAtual) const {
    // Editing keys pass before the length test, so a full field can still be corrected or
    // confirmed.
    if (c == QLatin1Char('\b') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return true;
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (Operacao == TCOperacaoCampo::tcDouble && !digito && c != kSeparador)
        return false;
    if (Operacao == TCOperacaoCampo::tcInteger && !digito)
        return false;
    // A maximum of zero or less means no limit. With a maximum of 3, "12" takes one more character
    // and "123" takes none; spaces at the ends are not counted.
    return TamanhoMaximo <= 0 || textoAtual.trimmed().size() < TamanhoMaximo;
}

// Returns the message to show, or empty when the text may be confirmed. The length is measured
// trimmed, as ObterCampo returns the text.
QString TRegrasObterCampo::ConferirConfirmacao(const QString& texto) const {
    if (TamanhoMinimo > 0 && texto.trimmed().size() < TamanhoMinimo)
        return QStringLiteral("O Tamanho Mínimo para este campo e: ") + QString::number(TamanhoMinimo);
    return {};
}

TFObterCampo::TFObterCampo(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FObterCampo"));
    fundoAzul(this);
    auto* fora = new QVBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    QPalette pb = painel->palette();
    pb.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pb);
    auto* v = new QVBoxLayout(painel);
    m_titulo = new QLabel(painel);
    m_titulo->setObjectName(QStringLiteral("lbTitulo"));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setWordWrap(true);
    m_titulo->setMinimumHeight(49);
    QFont ft = m_titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 4);
    m_titulo->setFont(ft);
    m_edit = new QLineEdit(painel);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setMinimumHeight(33);
    QFont fe = m_edit->font();
    fe.setPointSize(fe.pointSize() + 4);
    m_edit->setFont(fe);
    m_edit->installEventFilter(this);
    v->addWidget(m_titulo);
    v->addWidget(m_edit);
    auto* botoes = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("&Confirmar"), painel);
    m_cancelar = new QPushButton(QStringLiteral("C&ancelar"), painel);
    m_confirmar->setDefault(true);
    botoes->addStretch(1);
    botoes->addWidget(m_confirmar);
    botoes->addWidget(m_cancelar);
    v->addLayout(botoes);
    fora->addWidget(painel);
    m_teclado = new TTecladoTela(TTecladoTela::Layout::Completo, this);
    fora->addWidget(m_teclado);
    connect(m_confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(617);
}

// The initial text is set here, at each show, so Regras must be complete before exec, and anything
// typed in an earlier show is replaced.
void TFObterCampo::showEvent(QShowEvent* e) {
    if (UsaTecladoNaTela()) {
        m_confirmar->setText(QStringLiteral("Confirmar"));
        m_cancelar->setText(QStringLiteral("Cancelar"));
    } else {
        OcultarTecladoNaTela(this, false);
    }
    m_edit->setEchoMode(Regras.Operacao == TCOperacaoCampo::tcSenha ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setText(Regras.TextoAoMostrar());
    m_edit->selectAll();
    QDialog::showEvent(e);
    m_edit->setFocus();
}

bool TFObterCampo::eventFilter(QObject* o, QEvent* e) {
    if (o == m_edit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Keys without a printable character (arrows, Backspace, Enter, shortcuts) pass.
        if (t.size() == 1 && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QString atual = m_edit->text();
            // The key will replace the selection, so that part must not count. With a maximum of 4
            // and "0,00" selected as the dialog opens, the length tested is 0; counting the
            // selection would refuse every character.
            if (m_edit->hasSelectedText())
                atual.remove(m_edit->selectionStart(), m_edit->selectedText().size());
            if (!Regras.AceitaCaractere(t.at(0), atual))
                return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Both accept and reject end here, so one check covers the button and Enter. Returning without
// calling QDialog::done keeps the dialog open for a correction; cancelling skips the check.
void TFObterCampo::done(int r) {
    if (r == QDialog::Accepted) {
        const QString m = Regras.ConferirConfirmacao(m_edit->text());
        if (!m.isEmpty()) {
            ExibirMensagem(m);
            m_edit->setFocus();
            return;
        }
    }
    QDialog::done(r);
}

bool ObterCampo(const QString& titulo, const QString& pergunta, QString& valor, int tamanhoMaximo,
                int tamanhoMinimo, TCOperacaoCampo tipo) {
    auto f = std::make_unique<TFObterCampo>(QApplication::activeWindow());
    f->setWindowTitle(titulo);
    f->lbTitulo()->setText(pergunta);
    f->Regras.Operacao = tipo;
    f->Regras.TamanhoMaximo = tamanhoMaximo;
    f->Regras.TamanhoMinimo = tamanhoMinimo;
    // Must come after Operacao is set, because the type decides whether the value is read as a
    // number or kept as text.
    f->Regras.DefinirValor(valor);
    if (f->exec() != QDialog::Accepted) {
        valor.clear();
        return false;
    }
    valor = f->Edit1()->text().trimmed();
    return true;
}

TFObterData::TFObterData(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FObterData"));
    fundoAzul(this);
    auto* v = new QVBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("Data"), this);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    m_data = new QDateTimeEdit(this);
    m_data->setObjectName(QStringLiteral("edtData"));
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    // Holds only until ObterData sets the real starting value, before the dialog is shown.
    m_data->setDateTime(QDateTime(QDate(9999, 1, 1), QTime(0, 0)));
    v->addWidget(rotulo);
    v->addWidget(m_data);
    auto* h = new QHBoxLayout;
    m_confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_cancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    m_confirmar->setDefault(true);
    h->addWidget(m_confirmar);
    h->addWidget(m_cancelar);
    v->addLayout(h);
    connect(m_confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// An invalid date on entry starts the dialog at the current time. After a cancel the caller's date
// is invalid, whatever it held before.
bool ObterData(QDateTime& data) {
    auto f = std::make_unique<TFObterData>(QApplication::activeWindow());
    f->edtData()->setDateTime(data.isValid() ? data : Relogio::agora());
    if (f->exec() != QDialog::Accepted) {
        data = QDateTime();
        return false;
    }
    data = f->edtData()->dateTime();
    return true;
}

} // namespace mesalto::shell
