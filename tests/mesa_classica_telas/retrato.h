#pragma once
// Pictures of the classic table screens land in <build>/snapshots/mesa_classica/
// to be looked at; the assertions carry the tests.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::mesa_classica_telas {

inline void Retratar(QWidget* w, const QString& nome) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/mesa_classica"));
    QDir().mkpath(pasta);
    QApplication::processEvents();
    w->grab().toImage().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

} // namespace mesalto::mesa_classica_telas
