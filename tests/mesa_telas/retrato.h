#pragma once
// Pictures of the V2 dialogs land in <build>/snapshots/mesa_telas/ to be
// looked at; the assertions carry the tests. DejaVu Sans, device ratio 1.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::mesa_telas::teste {

inline QImage Retratar(QWidget* w, const QString& nome) {
    return ::mesalto::teste::RetratarNasDuasTelas(w, QStringLiteral("mesa_telas"), nome);
}

inline void FonteDosRetratos() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
}

} // namespace mesalto::mesa_telas::teste
