#include "domain/widgets/conf_check_box.h"

#include "domain/controllers/config_chave.h"

namespace mesalto::domain {

TConfCheckBoxC::TConfCheckBoxC(QWidget* parent) : QCheckBox(parent) {}

TConfCheckBoxC::TConfCheckBoxC(const QString& texto, QWidget* parent) : QCheckBox(texto, parent) {}

void TConfCheckBoxC::SetConteudo(const QString& AValor) {
    setChecked(TextoParaBooleano(AValor).value_or(false));
}

QString TConfCheckBoxC::GetConteudo() const {
    return isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void TConfCheckBoxC::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    if (F_Titulo) {
        // Kept once per focus, so a repeated focus-in does not keep the bold font.
        if (!FFonteGuardada) {
            FFonteTitulo = F_Titulo->font();
            FFonteGuardada = true;
        }
        QFont negrito = FFonteTitulo;
        negrito.setBold(true);
        F_Titulo->setFont(negrito);
    }
    if (_OnEnter)
        _OnEnter(this);
}

void TConfCheckBoxC::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    if (F_Titulo && FFonteGuardada)
        F_Titulo->setFont(FFonteTitulo);
    FFonteGuardada = false;
    if (_OnExit)
        _OnExit(this);
}

} // namespace mesalto::domain
