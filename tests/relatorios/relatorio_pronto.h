#pragma once
// A report laid out as it prints: its texts, and its first page saved under
// the build folder's snapshots/relatorios/ to be looked at.

#include "plataforma/relatorio/relatorio.h"
#include "suporte/papel_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

namespace mesalto::relatorios::impresso {

// Reports are laid out and pictured at one resolution: text measured at
// one and painted at another comes out wider or narrower than its box.
constexpr int PontosPorMetro = 11811; // 300 dpi

inline QImage Medidor() {
    QImage m(10, 10, QImage::Format_RGB32);
    m.setDotsPerMeterX(PontosPorMetro);
    m.setDotsPerMeterY(PontosPorMetro);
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

// The first page, at the resolution it was laid out at (Medidor), as
// <build>/snapshots/relatorios/<nome>.png.
inline QImage Retratar(const relatorio::RelatorioPronto& p, const QString& nome) {
    const double pxmm = PontosPorMetro / 1000.0;
    QImage img(qRound(p.tamanho.width() * pxmm), qRound(std::min(p.tamanho.height(), 600.0) * pxmm),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(PontosPorMetro);
    img.setDotsPerMeterY(PontosPorMetro);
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

// Texts that did not fit their box: some of the text is not on the paper.
inline QStringList Cortados(const relatorio::RelatorioPronto& p) {
    QStringList l;
    auto semBrancos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    for (const auto& pg : p.paginas)
        for (const auto& e : pg.elementos)
            if (!e.texto.isEmpty() && semBrancos(e.linhas.join(QString())) != semBrancos(e.texto))
                l << e.texto;
    return l;
}

// The report's PDF and its picture under <build>/snapshots/papeis/.
inline void Papel(const relatorio::Relatorio& r, const QString& nome) { teste::GuardarPapel(r.gerarPdf(), nome); }

} // namespace mesalto::relatorios::impresso
