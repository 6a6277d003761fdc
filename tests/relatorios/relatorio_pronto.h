#pragma once
// A report laid out as it prints: its texts, and its first page saved under
// the build folder's snapshots/relatorios/ to be looked at.

#include "plataforma/relatorio/relatorio.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace mesalto::relatorios::impresso {

inline QImage Medidor() {
    QImage m(10, 10, QImage::Format_RGB32);
    m.setDotsPerMeterX(11811);
    m.setDotsPerMeterY(11811);
    return m;
}

inline relatorio::RelatorioPronto Preparar(const relatorio::Relatorio& r) {
    QImage m = Medidor();
    return r.preparar(m);
}

inline QStringList Textos(const relatorio::RelatorioPronto& p) {
    QStringList l;
    for (const auto& pg : p.paginas)
        for (const auto& e : pg.elementos)
            if (!e.texto.isEmpty())
                l << e.texto;
    return l;
}

// The first page at 150 dpi as <build>/snapshots/relatorios/<nome>.png.
inline QImage Retratar(const relatorio::RelatorioPronto& p, const QString& nome) {
    const double pxmm = 150 / 25.4;
    QImage img(qRound(p.tamanho.width() * pxmm), qRound(std::min(p.tamanho.height(), 600.0) * pxmm),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(5906);
    img.setDotsPerMeterY(5906);
    img.fill(Qt::white);
    if (!p.paginas.empty()) {
        QPainter pt(&img);
        relatorio::Relatorio::pintar(pt, p.paginas[0], p.margemEsquerda);
    }
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/relatorios"));
    QDir().mkpath(pasta);
    img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
    return img;
}

} // namespace mesalto::relatorios::impresso
