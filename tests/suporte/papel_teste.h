#pragma once
// Papers as they come out: a PDF (a CUPS job or the report layer's) kept
// under <build>/snapshots/papeis/ with a picture of its first page, at the
// paper's own size, to be looked at; and its words with their places.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mesalto::teste {

// <build>/snapshots/papeis/<nome>.pdf and <nome>.png (150 dpi, the
// first page); the PNG's path, empty when the picture could not be made.
inline QString GuardarPapel(const QByteArray& pdf, const QString& nome) {
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/papeis"));
    QDir().mkpath(pasta);
    const QString base = pasta + QLatin1Char('/') + nome;
    QFile f(base + QStringLiteral(".pdf"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), f.fileName(), base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return base + QStringLiteral(".png");
}

// A word of a PDF page and its box in points from the page's top left.
struct PalavraPdf {
    QString texto;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int pagina = 0;
};

inline std::vector<PalavraPdf> PalavrasDoPdf(const QByteArray& pdf) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), f.fileName(), QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PalavraPdf> r;
    int pagina = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) { ++pagina; continue; }
        QString t = m.captured(5);
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), pagina});
    }
    return r;
}

// The page width of the PDF's first page in millimetres (pdfinfo).
inline double LarguraDoPdfMm(const QByteArray& pdf) {
    QTemporaryFile f;
    if (!f.open()) return 0;
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {f.fileName()});
    p.waitForFinished(20000);
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([\\d.]+) x"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72.0 : 0;
}

// Words of one printed line (same top, within half a point), left to right.
inline std::vector<PalavraPdf> LinhaDe(const std::vector<PalavraPdf>& ps, const PalavraPdf& p) {
    std::vector<PalavraPdf> l;
    for (const auto& q : ps)
        if (q.pagina == p.pagina && std::abs(q.y0 - p.y0) < 0.5) l.push_back(q);
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    return l;
}

} // namespace mesalto::teste
