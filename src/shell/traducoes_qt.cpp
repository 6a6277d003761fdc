#include "shell/traducoes_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mesalto::shell {

QString PastaTraducoesDoQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool CarregarTraducoesDoQt() {
    static bool carregou = false;
    static bool feito = false;
    if (feito || !QCoreApplication::instance())
        return carregou;
    feito = true;
    // The operator's language whatever the machine's locale.
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    for (const char* catalogo : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(ptBR, QString::fromLatin1(catalogo), QStringLiteral("_"), PastaTraducoesDoQt())) {
            QCoreApplication::installTranslator(t);
            carregou = true;
        } else {
            delete t;
        }
    }
    return carregou;
}

} // namespace mesalto::shell
