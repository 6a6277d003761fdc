#pragma once
// Pictures of the classic delivery screens land in
// <build>/snapshots/entrega_classica_telas/ to be looked at; the assertions
// carry the tests. DejaVu Sans, device ratio 1.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace mesalto::entrega_classica_telas::teste {

inline QImage Retratar(QWidget* w, const QString& nome) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/entrega_classica_telas"));
    QDir().mkpath(pasta);
    QImage img = w->grab().toImage();
    img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    return img;
}

inline void FonteDosRetratos() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
}

} // namespace mesalto::entrega_classica_telas::teste
