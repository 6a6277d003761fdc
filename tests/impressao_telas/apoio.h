#pragma once
// Snapshots of the printer and ticket screens land in
// <build>/snapshots/impressao_telas/; DejaVu Sans at device ratio 1.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace mesalto::impressao::teste {

inline QString U(const char* s) { return QString::fromUtf8(s); }

inline QImage Retratar(QWidget* w, const QString& nome) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/impressao_telas"));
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

} // namespace mesalto::impressao::teste
