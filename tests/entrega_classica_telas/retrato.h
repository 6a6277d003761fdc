#pragma once
// Pictures of the classic delivery screens land in
// <build>/snapshots/entrega_classica_telas/ to be looked at; the assertions
// carry the tests. DejaVu Sans, device ratio 1.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::entrega_classica_telas::teste {

inline QImage Retratar(QWidget* w, const QString& nome, const ::mesalto::teste::RegrasDoRetrato& regras = {}) {
    return ::mesalto::teste::RetratarNasDuasTelas(w, QStringLiteral("entrega_classica_telas"), nome, regras);
}

inline void FonteDosRetratos() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
}

} // namespace mesalto::entrega_classica_telas::teste
