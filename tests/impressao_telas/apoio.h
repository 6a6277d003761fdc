#pragma once
// Snapshots of the printer and ticket screens land in
// <build>/snapshots/impressao_telas/; DejaVu Sans at device ratio 1.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace mesalto::impressao::teste {

inline QString U(const char* s) { return QString::fromUtf8(s); }

inline QImage Retratar(QWidget* w, const QString& nome) {
    return ::mesalto::teste::RetratarVerificado(w, QStringLiteral("impressao_telas"), nome);
}

inline void Mostrar(QWidget* w) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
    w->show();
    QApplication::setActiveWindow(w);
    QTest::qWait(10);
}

} // namespace mesalto::impressao::teste
