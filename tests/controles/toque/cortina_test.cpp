/*
 * Exercises the curtain that dims windows beneath a modal dialog. The cover level, the overlays
 * and the covered area are static state shared by all curtain objects, while each object also
 * keeps a level of its own. Overlays are child widgets of the windows they dim, so the tests
 * identify a covered window by the overlay's parent. The modal tests queue their checks on zero
 * timers, because ModalCoberto does not return until its dialog ends.
 */
#include "controles/grid/cortina.h"
#include "controles/foundation/paleta.h"
#include "controles/retrato_teste.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

MESALTO_AMBIENTE_TELA;

using namespace mesalto::controles;

namespace {

// Gives each test a shown main window registered with the curtain. The registration and the cover
// level outlive a test, so both have to be undone afterwards.
class Cortina : public ::testing::Test {
protected:
    void SetUp() override
    {
        principal.resize(320, 200);
        auto* l = new QVBoxLayout(&principal);
        l->addWidget(new QLabel(QStringLiteral("Mesa 12"), &principal));
        l->addWidget(new QPushButton(QStringLiteral("Fechar conta"), &principal));
        principal.show();
        TCortinaDeAplicacaoC::DefinirJanelaPrincipal(&principal);
    }
    void TearDown() override
    {
        // Drops whatever levels a test left, so the next one starts from zero. This runs before
        // principal is destroyed, while the overlays' parent and the registered pointer are still
        // valid.
        TCortinaDeAplicacaoC::Derrubar();
        TCortinaDeAplicacaoC::DefinirJanelaPrincipal(nullptr);
    }
    QWidget principal;
};

} // namespace

TEST_F(Cortina, NestedModalsCountOneTwoOneZeroAndDimOnlyBeneathTheTopmost)
{
    // Levels are recorded in the order of the nested loops: 1 inside the outer dialog, 2 inside
    // the inner one, 1 after the inner ends and 0 after the outer ends.
    std::vector<int> niveis;
    std::vector<int> sobre;
    QDialog externo(&principal);
    externo.resize(200, 120);
    QDialog interno(&externo);
    interno.resize(120, 80);
    bool externoCoberto = false;
    // Queued before the dialog opens, this runs inside the event loop that ModalCoberto starts.
    // Called directly, it would see level 0.
    QTimer::singleShot(0, &externo, [&] {
        niveis.push_back(TCortinaDeAplicacaoC::Nivel());
        sobre.push_back(int(TCortinaDeAplicacaoC::Sobreposicoes().size()));
        QTimer::singleShot(0, &interno, [&] {
            niveis.push_back(TCortinaDeAplicacaoC::Nivel());
            sobre.push_back(int(TCortinaDeAplicacaoC::Sobreposicoes().size()));
            for (QWidget* s : TCortinaDeAplicacaoC::Sobreposicoes()) {
                // The outer dialog now lies beneath another one and must have an overlay, while
                // the topmost dialog must have none.
                if (s->parentWidget() == &externo) externoCoberto = true;
                EXPECT_NE(s->parentWidget(), &interno);
                EXPECT_EQ(s->focusPolicy(), Qt::NoFocus);
            }
            mesalto::teste::SalvarRetrato(principal.grab().toImage(), QStringLiteral("cortina_coberta"));
            interno.accept();
        });
        // The curtain covers the main window and the active one, so the outer dialog must be
        // active before the inner one opens for it to be dimmed.
        QApplication::setActiveWindow(&externo);
        EXPECT_EQ(TCortinaDeAplicacaoC::ModalCoberto(&interno), QDialog::Accepted);
        niveis.push_back(TCortinaDeAplicacaoC::Nivel());
        externo.reject();
    });
    EXPECT_EQ(TCortinaDeAplicacaoC::ModalCoberto(&externo), QDialog::Rejected);
    niveis.push_back(TCortinaDeAplicacaoC::Nivel());
    EXPECT_EQ(niveis, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(sobre.front(), 1);  // the main window only; the dialog is above
    EXPECT_TRUE(externoCoberto);
    EXPECT_TRUE(TCortinaDeAplicacaoC::Sobreposicoes().isEmpty());
    EXPECT_TRUE(TCortinaDeAplicacaoC::AreaCoberta().isEmpty());
    // A null dialog opens nothing and returns 0, the same value as QDialog::Rejected.
    EXPECT_EQ(TCortinaDeAplicacaoC::ModalCoberto(nullptr), 0);
}

TEST_F(Cortina, OverlayDimsTheWholeWindowInTheTextColourAtTheDefaultOpacity)
{
    TCortinaDeAplicacaoC c;
    c.Cobrir();
    ASSERT_EQ(TCortinaDeAplicacaoC::Sobreposicoes().size(), 1);
    QWidget* s = TCortinaDeAplicacaoC::Sobreposicoes().front();
    EXPECT_EQ(s->geometry(), principal.rect());
    // The covered area is in screen coordinates, unlike the overlay's geometry, which is relative
    // to its window.
    EXPECT_EQ(TCortinaDeAplicacaoC::AreaCoberta(),
              QRect(principal.mapToGlobal(QPoint(0, 0)), principal.size()));
    // A child added later still sits below the curtain.
    auto* novo = new QLabel(QStringLiteral("depois"), &principal);
    novo->show();
    // Qt keeps sibling widgets in stacking order, so the last child is the one on top.
    EXPECT_EQ(principal.children().last(), s);
    principal.resize(400, 260);
    EXPECT_EQ(s->geometry(), principal.rect());

    const QImage img = mesalto::teste::Retratar(&principal, QStringLiteral("cortina_janela"));
    const QColor fundo = principal.palette().color(QPalette::Window);
    const QColor texto = ParaQColor(Paleta.Texto);
    // The overlay's alpha is 118 of 255. A black text colour over a white background would give
    // 255 * (1 - 118 / 255) = 137. The tolerance of 2 leaves room for rounding.
    const double a = 118 / 255.0;
    const QColor px = img.pixelColor(5, img.height() - 5);
    EXPECT_NEAR(px.red(), texto.red() * a + fundo.red() * (1 - a), 2);
    EXPECT_NEAR(px.blue(), texto.blue() * a + fundo.blue() * (1 - a), 2);
    c.Descobrir();
    EXPECT_FALSE(TCortinaDeAplicacaoC::Coberta());
}

TEST_F(Cortina, ForeignUncoverDerrubarAndDestructorRelease)
{
    // Two kinds of count are told apart here: Nivel is shared, MeuNivel belongs to one object.
    // After two covers by the first object and one uncover by the second, the shared level is 1,
    // but the first object still records 2.
    TCortinaDeAplicacaoC a, b;
    a.Cobrir();
    a.Cobrir();
    b.Descobrir();  // held nothing, still lowers the count
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 1);
    EXPECT_EQ(a.MeuNivel(), 2);
    EXPECT_EQ(b.MeuNivel(), 0);
    b.Descobrir();
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 0);
    b.Descobrir();  // at zero: nothing
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 0);

    {
        // This object and the outer one each add a level. Only this one's level goes when the
        // block ends, taking the count from 2 to 1.
        TCortinaDeAplicacaoC c;
        c.Cobrir();
        a.Cobrir();
        EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 2);
    }
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 1);  // c released its own
    // Brings the level to 2, so that Derrubar is seen to clear several levels in one call.
    a.Cobrir();
    TCortinaDeAplicacaoC::Derrubar();
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 0);
    EXPECT_TRUE(TCortinaDeAplicacaoC::Sobreposicoes().isEmpty());
    EXPECT_TRUE(TCortinaDeAplicacaoC::AreaCoberta().isEmpty());

    // The free functions work on the same shared level as the objects.
    CobrirComCortina();
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 1);
    DescobrirCortina();
    EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 0);
}

TEST_F(Cortina, HiddenMainWindowLeavesOnlyTheActiveWindowCovered)
{
    QWidget ativa;
    ativa.resize(150, 90);
    ativa.show();
    principal.hide();
    // A hidden main window is left out. When both windows are visible the main one comes first, a
    // window that is both main and active is listed once, and null pointers are skipped.
    EXPECT_EQ(JanelasACobrir(&principal, &ativa), QVector<QWidget*>{&ativa});
    principal.show();
    EXPECT_EQ(JanelasACobrir(&principal, &ativa), (QVector<QWidget*>{&principal, &ativa}));
    EXPECT_EQ(JanelasACobrir(&principal, &principal), QVector<QWidget*>{&principal});
    EXPECT_TRUE(JanelasACobrir(nullptr, nullptr).isEmpty());

    principal.hide();
    QApplication::setActiveWindow(&ativa);
    TCortinaDeAplicacaoC c;
    c.Cobrir();
    ASSERT_EQ(TCortinaDeAplicacaoC::Sobreposicoes().size(), 1);
    EXPECT_EQ(TCortinaDeAplicacaoC::Sobreposicoes().front()->parentWidget(), &ativa);
    EXPECT_EQ(TCortinaDeAplicacaoC::AreaCoberta().size(), ativa.size());
}

// A dialog opened from a covered dialog (an options dialog over the menu,
// a notice over the payment) takes its own veil away when it ends: the
// outer dialog is clear and a click on it reaches its button, while the
// main window stays dimmed until the outer dialog ends as well.
TEST_F(Cortina, NestedDialogTakesItsOwnVeilAwayAndTheOuterDialogTakesClicksAgain)
{
    QDialog externo(&principal);
    externo.resize(220, 140);
    auto* botao = new QPushButton(QStringLiteral("Lançar"), &externo);
    botao->setGeometry(10, 10, 120, 40);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    std::vector<QWidget*> donosDepois;
    QWidget* noBotao = nullptr;
    QTimer::singleShot(0, &externo, [&] {
        QApplication::setActiveWindow(&externo);
        // Each pass destroys its inner dialog before the next begins, so a veil left by the first
        // pass would still be there for the second.
        for (int vez = 0; vez < 2; ++vez) {  // twice: the second dialog too
            QDialog interno(&externo);
            interno.resize(100, 60);
            QTimer::singleShot(0, &interno, [&] { interno.accept(); });
            TCortinaDeAplicacaoC::ModalCoberto(&interno);
        }
        // Both inner dialogs have released their levels, leaving the one the outer dialog holds.
        EXPECT_EQ(TCortinaDeAplicacaoC::Nivel(), 1);
        for (QWidget* s : TCortinaDeAplicacaoC::Sobreposicoes())
            donosDepois.push_back(s->parentWidget());
        // childAt returns the topmost child at that point, so a veil left over the dialog would
        // come back here in place of the button.
        noBotao = externo.childAt(botao->geometry().center());
        // Sent to the native window and not to the button, so Qt picks the receiver itself and a
        // remaining veil would take the click.
        QTest::mouseClick(externo.windowHandle(), Qt::LeftButton, {}, botao->geometry().center());
        externo.accept();
    });
    TCortinaDeAplicacaoC::ModalCoberto(&externo);
    EXPECT_EQ(donosDepois, std::vector<QWidget*>{&principal});
    EXPECT_EQ(noBotao, botao);
    EXPECT_EQ(cliques, 1);
    EXPECT_TRUE(TCortinaDeAplicacaoC::Sobreposicoes().isEmpty());
}
