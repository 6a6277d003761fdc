#pragma once
// Showing a report dialog offscreen as a user sees it, and its picture under
// <build>/snapshots/relatorios_telas/.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace mesalto::relatorios::telas_teste {

inline QImage Retratar(QWidget* w, const QString& nome) {
    return ::mesalto::teste::RetratarVerificado(w, QStringLiteral("relatorios_telas"), nome);
}

inline void Mostrar(QWidget* w) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
    w->show();
    QApplication::setActiveWindow(w);
    QTest::qWait(10);
}

} // namespace mesalto::relatorios::telas_teste
