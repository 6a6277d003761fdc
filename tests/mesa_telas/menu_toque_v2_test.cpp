// The board's menus as a finger uses them: every entry of the reports and
// configuration menus with its icon, rows tall enough to touch, separators
// where designed and each action carrying its command's key.
#include "mesa_telas/menu_toque_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "retrato.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

TEST(MenuToqueV2, CadaEntradaTemSeuIconeELinhaDoTamanhoDeUmDedo) {
    teste::FonteDosRetratos();
    for (const auto m : {TMenuV2::Relatorios, TMenuV2::Configuracao}) {
        const auto& entradas = EntradasMenuV2(m);
        std::unique_ptr<QMenu> menu(MontarMenuV2(entradas, nullptr));
        menu->ensurePolished();
        menu->adjustSize();
        const auto acoes = menu->actions();
        ASSERT_EQ(acoes.size(), entradas.size());
        for (int i = 0; i < acoes.size(); ++i) {
            QAction* a = acoes[i];
            const auto& e = entradas[i];
            EXPECT_EQ(a->isSeparator(), e.Separador()) << i;
            if (e.Separador())
                continue;
            EXPECT_EQ(a->text(), e.Texto);
            EXPECT_EQ(a->data().toString(), e.Chave);
            EXPECT_FALSE(a->icon().isNull()) << e.Texto.toStdString();
            EXPECT_FALSE(a->icon().pixmap(20, 20).toImage().isNull());
            EXPECT_GE(menu->actionGeometry(a).height(), kAlturaLinhaMenuV2) << e.Texto.toStdString();
        }
        // Nothing of a label cut: each row wider than its text.
        const QFontMetrics fm(menu->font());
        for (QAction* a : acoes)
            if (!a->isSeparator()) {
                EXPECT_GT(menu->actionGeometry(a).width(), fm.horizontalAdvance(a->text()) + 20) << a->text().toStdString();
            }
        ::mesalto::teste::RetratarVerificado(menu.get(), QStringLiteral("mesa_telas"),
                                             m == TMenuV2::Relatorios ? QStringLiteral("menu_relatorios_v2")
                                                                      : QStringLiteral("menu_configuracao_v2"));
    }
    // A destructive entry is bold; an entry without icon stays without one.
    std::unique_ptr<QMenu> menu(MontarMenuV2({{QStringLiteral("Cancelar item"), controles::icX, QStringLiteral("c"), true},
                                              {QStringLiteral("Sem ícone"), controles::icNenhum, QStringLiteral("s")}},
                                             nullptr));
    EXPECT_TRUE(menu->actions()[0]->font().bold());
    EXPECT_TRUE(menu->actions()[1]->icon().isNull());
}

} // namespace
} // namespace mesalto::mesa_telas
