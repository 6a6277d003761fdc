#include "shell/traducoes_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace mesalto::shell {

namespace {

const QLocale& ptBR() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Texts Qt 6's pt_BR catalogue has no entry for (its file icon provider's
// kinds, shown in the file dialog's "Tipo" column and list).
class TTraducoesProprias : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* disambiguation, int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0 && qstrcmp(contexto, "QFileIconProvider") != 0)
            return {};
        static const struct {
            const char *de, *para;
        } textos[] = {{"Folder", "Pasta"},     {"File", "Arquivo"},          {"Drive", "Unidade"},
                      {"Unknown", "Desconhecido"}, {"%1 File", "Arquivo %1"}, {"Alias", "Atalho"},
                      {"Shortcut", "Atalho"}};
        for (const auto& t : textos)
            if (qstrcmp(texto, t.de) == 0)
                return QString::fromUtf8(t.para);
        return {};
    }
};

} // namespace

QString PastaTraducoesDoQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool CarregarTraducoesDoQt() {
    static bool carregou = false;
    static bool feito = false;
    if (feito || !QCoreApplication::instance())
        return carregou;
    feito = true;
    // The operator's language whatever the machine's locale.
    for (const char* catalogo : {"qtbase", "qtmultimedia"}) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(ptBR(), QString::fromLatin1(catalogo), QStringLiteral("_"), PastaTraducoesDoQt())) {
            QCoreApplication::installTranslator(t);
            carregou = true;
        } else {
            delete t;
        }
    }
    QCoreApplication::installTranslator(new TTraducoesProprias(QCoreApplication::instance()));
    return carregou;
}

void PrepararLocaleAntesDaAplicacao() {
    // Qt's system locale reads the dates' and the messages' categories from
    // these; LC_ALL would override them, so its value moves to LANG, where
    // the other categories still find it.
    const QByteArray todas = qgetenv("LC_ALL");
    if (!todas.isEmpty()) {
        qunsetenv("LC_ALL");
        qputenv("LANG", todas);
    }
    qputenv("LC_TIME", "pt_BR.UTF-8");
    qputenv("LC_MESSAGES", "pt_BR.UTF-8");
}

void AdotarLocaleDoPrograma() {
    QLocale::setDefault(ptBR());
    // The application object set the C library's locale from the
    // environment in one call, which fails whole where pt_BR is not
    // installed: the characters' category is set on its own, and the
    // numbers go back to the C locale.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace mesalto::shell
