// The action menu: size and placement, and what picking, toggling, Esc and an
// outside press report.
#include "controles/grid/menu_acoes.h"

#include "controles/retrato_teste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// Family and pixel size are fixed so that the widths measured from text do not follow the
// application's default font.
QFont Fonte()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
}

TEST(MenuAcoes, LarguraEntre120E420)
{
    std::vector<TItemAcaoC> itens(2);
    itens[0].Visivel = itens[1].Visivel = false;
    // With nothing visible the size is the floor: 120 wide and 12 high, the 6 px of padding above
    // and below.
    EXPECT_EQ(TamanhoDoMenu(itens, Fonte(), 0, 1.0), QSize(120, 12));
    itens[0].Visivel = true;
    itens[0].Texto = QString(200, QLatin1Char('x'));
    EXPECT_EQ(TamanhoDoMenu(itens, Fonte(), 0, 1.0).width(), 420);
    itens[0].Texto = QStringLiteral("Ok");
    // The caller's minimum width is capped too: 500 asked for still gives 420, while 200 lies
    // inside the range and is kept.
    EXPECT_EQ(TamanhoDoMenu(itens, Fonte(), 500, 1.0).width(), 420);
    EXPECT_EQ(TamanhoDoMenu(itens, Fonte(), 200, 1.0), QSize(200, 12 + 34));
    itens[1].Visivel = true;
    itens[1].Separador = true;
    // A visible item adds 34 px and a separator 9, so this menu is 12 + 34 + 9 = 55 high.
    EXPECT_EQ(TamanhoDoMenu(itens, Fonte(), 0, 1.0).height(), 12 + 34 + 9);
}

TEST(MenuAcoes, PosicaoViraPorCimaOuEmpurraParaDentro)
{
    const QRect area(0, 0, 1000, 800);
    const QSize t(200, 300);
    // The menu goes 4 px under the anchor: 100 + 20 + 4 = 124.
    EXPECT_EQ(PosicaoDoMenu(t, QRect(100, 100, 50, 20), area), QPoint(100, 124));
    // Below, 724 + 300 passes the bottom at 800, so the menu ends 4 px over the anchor: 700 - 4 -
    // 300 = 396.
    EXPECT_EQ(PosicaoDoMenu(t, QRect(100, 700, 50, 20), area), QPoint(100, 396));  // flips above
    EXPECT_EQ(PosicaoDoMenu(t, QRect(100, 200, 50, 500), area), QPoint(100, 500));  // no room above: pushed up
    EXPECT_EQ(PosicaoDoMenu(t, QRect(950, 100, 20, 20), area), QPoint(800, 124));   // pushed left
    // An empty rectangle stands for a plain point; the 4 px gap still applies.
    EXPECT_EQ(PosicaoDoMenu(t, QRect(QPoint(300, 50), QSize(0, 0)), area), QPoint(300, 54));
    // A menu larger than the area is pinned to the top left corner, so its first items stay in
    // view.
    EXPECT_EQ(PosicaoDoMenu(QSize(1200, 900), QRect(10, 10, 5, 5), area), QPoint(0, 0));
}

TEST(MenuAcoes, ItemNaAlturaPulaInvisiveis)
{
    std::vector<TItemAcaoC> itens(3);
    itens[1].Visivel = false;
    // Heights 0 to 5 are padding. Item 0 takes 6 to 39 and item 2 takes 40 to 73, because the
    // hidden item 1 uses no height. The result is the index in the full list, not the position
    // among visible items.
    EXPECT_EQ(ItemNaAltura(itens, 5, 100), -1);
    EXPECT_EQ(ItemNaAltura(itens, 6, 100), 0);
    EXPECT_EQ(ItemNaAltura(itens, 40, 100), 2);
    EXPECT_EQ(ItemNaAltura(itens, 74, 100), -1);
}

// An open menu over a shown owner window, with both callbacks writing to one list of strings so
// that a test can check what was reported and in which order. Items are numbered 0 to 4 with the
// separator counted as 2, and their heights are 34, 34, 9, 34 and 34.
class MenuAberto : public ::testing::Test {
protected:
    void SetUp() override
    {
        dono.resize(300, 200);
        dono.show();
        menu.Fonte = Fonte();
        menu.Acrescentar(QStringLiteral("Editar"), icLapis, QStringLiteral("editar"));
        menu.Acrescentar(QStringLiteral("Mostrar total"), icNenhum, QStringLiteral("total")).Marcavel = true;
        menu.AcrescentarSeparador();
        menu.Acrescentar(QStringLiteral("Desativado"), icNenhum, QStringLiteral("off")).Habilitado = false;
        menu.Acrescentar(QStringLiteral("Excluir"), icLixeira, QStringLiteral("COPIAR")).Destrutiva = true;
        menu.OnAcao = [this](TMenuAcoesC* m, const QString& chave, int i) {
            // The last number is the window's visibility at the moment of the call, 0 or 1, which
            // shows whether the menu was hidden before it reported.
            eventos << QStringLiteral("acao %1 %2 %3").arg(chave).arg(i).arg(m->Janela()->isVisible());
        };
        menu.OnFechou = [this](TMenuAcoesC* m) {
            eventos << QStringLiteral("fechou %1").arg(m->Janela()->isVisible());
        };
    }
    // Sends a press and a release at x = 30 straight to the menu window, in its own coordinates,
    // so y may also lie outside it. The window is read once: the release goes to it even when the
    // press has already closed the menu.
    void Soltar(int y)
    {
        QWidget* j = menu.Janela();
        QMouseEvent pr(QEvent::MouseButtonPress, QPointF(30, y), j->mapToGlobal(QPointF(30, y)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(j, &pr);
        QMouseEvent so(QEvent::MouseButtonRelease, QPointF(30, y), j->mapToGlobal(QPointF(30, y)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(j, &so);
    }
    QWidget dono;
    TMenuAcoesC menu;
    QStringList eventos;
};

TEST_F(MenuAberto, EscolhaAvisaDepoisDeEsconderEFechouPorUltimo)
{
    menu.MostrarEm(&dono, dono.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(menu.Aberto());
    EXPECT_EQ(menu.Janela()->pos(), dono.mapToGlobal(QPoint(10, 14)));
    mesalto::teste::Retratar(menu.Janela(), QStringLiteral("menu_acoes"));
    // 6 of padding plus half of a 34 px item is the middle of "Editar".
    Soltar(6 + 17);
    EXPECT_FALSE(menu.Aberto());
    EXPECT_EQ(eventos, (QStringList{"acao editar 0 0", "fechou 0"}));
}

TEST_F(MenuAberto, MarcavelAlternaEFicaAbertoEscSoFecha)
{
    menu.MostrarEm(&dono, dono.mapToGlobal(QPoint(10, 10)));
    // 6 + 34 + 17 = 57 is the middle of the second item, whose report carries visibility 1 because
    // toggling leaves the window up.
    Soltar(6 + 34 + 17);
    EXPECT_TRUE(menu.Aberto());
    EXPECT_TRUE(menu.Acoes()[1].Marcado);
    EXPECT_EQ(eventos, (QStringList{"acao total 1 1"}));
    Soltar(6 + 34 + 34 + 4);  // separator
    Soltar(6 + 34 + 34 + 9 + 17);  // disabled
    EXPECT_TRUE(menu.Aberto());
    EXPECT_EQ(eventos.size(), 1);
    // Escape goes to the owner, not to the menu window, so an open menu has to catch keys
    // delivered to its owner.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dono, &esc);
    EXPECT_FALSE(menu.Aberto());
    EXPECT_EQ(eventos.last(), QStringLiteral("fechou 0"));
    EXPECT_EQ(eventos.size(), 2);
}

TEST_F(MenuAberto, CliqueForaFechaSemEscolha)
{
    menu.Mostrar(&dono);
    Soltar(-50);
    EXPECT_FALSE(menu.Aberto());
    EXPECT_EQ(eventos, (QStringList{"fechou 0"}));
    // Keys are found without regard to case: "copiar" reaches the item added as "COPIAR", at index
    // 4.
    EXPECT_EQ(menu.AcaoDaChave(QStringLiteral("copiar")), &menu.Acoes()[4]);
    EXPECT_EQ(menu.AcaoDaChave(QStringLiteral("nada")), nullptr);
}

TEST_F(MenuAberto, SemItensNaoAbre)
{
    TMenuAcoesC vazio;
    vazio.MostrarEm(&dono, QPoint(0, 0));
    EXPECT_FALSE(vazio.Aberto());
    vazio.Acrescentar(QStringLiteral("x"), icNenhum, QStringLiteral("x"));
    // Now there is an item but no owner, which also keeps the menu closed.
    vazio.MostrarEm(nullptr, QPoint(0, 0));
    EXPECT_FALSE(vazio.Aberto());
}

} // namespace
