#pragma once
// Pictures of the classic table screens land in <build>/snapshots/mesa_classica/
// to be looked at; the assertions carry the tests.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::mesa_classica_telas {

inline void Retratar(QWidget* w, const QString& nome, const ::mesalto::teste::RegrasDoRetrato& regras = {}) {
    QApplication::processEvents();
    ::mesalto::teste::RetratarNasDuasTelas(w, QStringLiteral("mesa_classica"), nome, regras);
}

} // namespace mesalto::mesa_classica_telas
