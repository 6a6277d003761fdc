// Qt's own dialogs in Portuguese: the catalogues shipped with Qt are there
// (the project's packages install them) and the programs' application loads
// them, whatever the machine's locale.
#include "shell/traducoes_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace mesalto::shell {
namespace {

TEST(TraducoesDoQt, CatalogoPtBRInstaladoECarregadoNosDialogosDoQt) {
    EXPECT_TRUE(QFile::exists(QDir(PastaTraducoesDoQt()).filePath(QStringLiteral("qtbase_pt_BR.qm"))))
        << PastaTraducoesDoQt().toStdString();
    // Before: Qt's English; after: the texts of the print dialog and of the
    // standard buttons in Portuguese.
    ASSERT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print"), QStringLiteral("Print"));
    ASSERT_TRUE(CarregarTraducoesDoQt());
    EXPECT_TRUE(CarregarTraducoesDoQt());  // once only, still answered
    struct {
        const char* contexto;
        const char* ingles;
    } casos[] = {{"QPrintPreviewDialog", "Print"},
                 {"QPrintDialog", "Print"},
                 {"QPlatformTheme", "Cancel"},
                 {"QPrintPropertiesDialog", "Printer Properties"}};
    for (const auto& c : casos) {
        const QString t = QCoreApplication::translate(c.contexto, c.ingles);
        EXPECT_FALSE(t.isEmpty()) << c.contexto;
        EXPECT_NE(t, QString::fromLatin1(c.ingles)) << c.contexto << " " << c.ingles;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // Texts Qt's catalogue lacks: the file dialog's kind of a folder.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Pasta"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File"), QStringLiteral("Arquivo %1"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Nada"), QStringLiteral("Nada"));
}

// The programs' application object on a machine in another locale (or in
// C): Qt's dialogs date in Portuguese and name a folder "Pasta", spin boxes
// and date edits take pt_BR, and the C library still writes "1.5".
TEST(TraducoesDoQt, ProgramaEmPtBRQualquerQueSejaOLocaleDaMaquina) {
    for (const char* ambiente : {"LANG=C", "LC_ALL=C", "LANG=en_US.UTF-8"}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LC_NUMERIC", "LANG"})
            env.remove(QString::fromLatin1(v));
        const QStringList par = QString::fromLatin1(ambiente).split(QLatin1Char('='));
        env.insert(par[0], par[1]);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(AUX_LOCALE), {});
        ASSERT_TRUE(p.waitForFinished(30000)) << ambiente;
        const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        ASSERT_GE(linhas.size(), 4) << ambiente << QString::fromUtf8(p.readAllStandardError()).toStdString();
        EXPECT_EQ(linhas[0], QStringLiteral("29/12/2026")) << ambiente;
        EXPECT_EQ(linhas[1], QStringLiteral("pt_BR")) << ambiente;
        EXPECT_EQ(linhas[2], QStringLiteral("Pasta")) << ambiente;
        EXPECT_EQ(linhas[3], QStringLiteral("1.5")) << ambiente;
    }
}

} // namespace
} // namespace mesalto::shell
