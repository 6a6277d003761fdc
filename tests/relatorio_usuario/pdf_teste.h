#pragma once
// The text of a PDF as pdftotext lays it out, for the print tests.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace mesalto::teste {

inline QString textoDoPdf(const QByteArray& pdf)
{
    QTemporaryFile f;
    EXPECT_TRUE(f.open());
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.fileName(), QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace mesalto::teste
