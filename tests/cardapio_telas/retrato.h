#pragma once
// Snapshots of the menu screens under <build>/snapshots/cardapio.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::teste {

inline QImage RetratarCardapio(QWidget* w, const QString& nome)
{
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/cardapio"));
    QDir().mkpath(pasta);
    const QImage img = w->grab().toImage();
    img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    return img;
}

} // namespace mesalto::teste
