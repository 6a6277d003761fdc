/*
 * Translates between the tick and the setting's text, and passes focus changes first to QCheckBox,
 * then to the caption, then to the form's callback.
 */
#include "domain/widgets/conf_check_box.h"

#include "domain/controllers/config_chave.h"

namespace mesalto::domain {

TConfCheckBoxC::TConfCheckBoxC(QWidget* parent) : QCheckBox(parent) {}

TConfCheckBoxC::TConfCheckBoxC(const QString& texto, QWidget* parent) : QCheckBox(texto, parent) {}

void TConfCheckBoxC::SetConteudo(const QString& AValor) {
    // Text that cannot be read as a Boolean gives no value, and value_or turns that into unticked.
    setChecked(TextoParaBooleano(AValor).value_or(false));
}

QString TConfCheckBoxC::GetConteudo() const {
    return isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void TConfCheckBoxC::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    FTitulo.Entrar();
    if (_OnEnter)
        _OnEnter(this);
}

void TConfCheckBoxC::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    FTitulo.Sair();
    if (_OnExit)
        _OnExit(this);
}

} // namespace mesalto::domain
