// Qt's own dialogs in Portuguese: the catalogues shipped with Qt are there
// (the project's packages install them) and the programs' application loads
// them, whatever the machine's locale.
#include "shell/traducoes_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
}

} // namespace
} // namespace mesalto::shell
