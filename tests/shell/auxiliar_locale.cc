// Started by the locale test with the machine's locale of the test's
// choosing: builds the programs' application object and prints, one per
// line, a date in Qt's system locale, the default locale's name, the kind
// the file dialog shows for a folder and a number written by the C library.

#include "shell/aplicacao.h"

#include <QAbstractFileIconProvider>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mesalto::shell::TAplicacao app(argc, argv);
    const QString data = QLocale::system().toString(QDate(2026, 12, 29), QLocale::ShortFormat);
    const QString tipo = QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath()));
    char numero[16];
    std::snprintf(numero, sizeof numero, "%.1f", 1.5);
    std::printf("%s\n%s\n%s\n%s\n", data.toUtf8().constData(), QLocale().name().toUtf8().constData(),
                tipo.toUtf8().constData(), numero);
    return 0;
}
