/*
 * Binds line edits to settings as plain text or as a number. In the numeric edit FValor is the
 * truth and the text only its display: typing updates FValor, while SetValue and leaving the field
 * redraw the text from it.
 */
#include "domain/widgets/conf_edit.h"

#include "plataforma/nucleo/formatador.h"

#include <QSignalBlocker>

namespace mesalto::domain {

TConfEditC::TConfEditC(QWidget* parent) : QLineEdit(parent) {}

void TConfEditC::SetConteudo(const QString& AValor) { setText(AValor); }

QString TConfEditC::GetConteudo() const { return text(); }

void TConfEditC::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    FTitulo.Entrar();
    if (_OnEnter)
        _OnEnter(this);
}

void TConfEditC::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    FTitulo.Sair();
    if (_OnExit)
        _OnExit(this);
}

TConfCurrencyEditC::TConfCurrencyEditC(QWidget* parent) : TConfEditC(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Mostrar();
    // textEdited fires only for the operator's typing, not for setText, so the rounded display
    // never overwrites FValor.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& t) { FValor = StrToFloatDef(t, 0.0); });
}

void TConfCurrencyEditC::SetValue(double AValor) {
    FValor = AValor;
    Mostrar();
}

void TConfCurrencyEditC::SetConteudo(const QString& AValor) {
    SetValue(StrToFloatDef(AValor, 0.0));
}

// Taken from FValor, not from the text: a value of 12,345 is shown with two decimals but saved
// whole.
QString TConfCurrencyEditC::GetConteudo() const { return FloatToStr(FValor); }

void TConfCurrencyEditC::focusOutEvent(QFocusEvent* e) {
    Mostrar(); // typed text shown again in the edit's own format
    TConfEditC::focusOutEvent(e);
}

void TConfCurrencyEditC::Mostrar() {
    // Keeps a mere redraw from reaching textChanged listeners as if the content had changed.
    const QSignalBlocker bloqueio(this);
    setText(FormatarNumero(FValor, 2));
}

} // namespace mesalto::domain
