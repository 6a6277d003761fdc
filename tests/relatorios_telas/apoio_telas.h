#pragma once
// Showing a report dialog offscreen as a user sees it, and its picture under
// <build>/snapshots/relatorios_telas/.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace mesalto::relatorios::telas_teste {

inline QImage Retratar(QWidget* w, const QString& nome) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/relatorios_telas"));
    QDir().mkpath(pasta);
    QImage img = w->grab().toImage();
    img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    return img;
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
