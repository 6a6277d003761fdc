/*
 * Exercises the helper attached to a borderless form: it maps points near the edge to resize
 * zones, resizes from a press, shapes rounded corners and minimises. The form is filled by one
 * panel, so a press on the border reaches the panel first and has to be handed on to the window.
 * While the resizable border is on, its width is published as a dynamic property of the form.
 * Tests that map points or send mouse events show the form first and wait until it is exposed.
 */
#include "controles/foundation/janela.h"

#include "controles/foundation/controle_base.h"
#include "controles/foundation/janela_suave.h"
#include "controles/foundation/painel.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// A borderless form filled by a library panel.
struct Formulario {
    QWidget form{nullptr, Qt::Window | Qt::FramelessWindowHint};
    TPainelC* painel;
    TJanelaC* janela;
    explicit Formulario(QRect g = QRect(100, 100, 200, 100)) {
        // The panel is a child of the form and is deleted with it.
        painel = new TPainelC(&form);
        auto* l = new QVBoxLayout(&form);
        // Without margins the panel covers the form to its last pixel, so panel and form
        // coordinates coincide and the border band lies entirely over the panel.
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(painel);
        form.setGeometry(g);
        janela = new TJanelaC(&form);
    }
    // Showing is asynchronous on some platforms, so this waits for exposure and reports a timeout
    // as false for the caller to assert on.
    bool mostrar() {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
};

} // namespace

TEST(Janela, ZonaDoPontoNaFaixaDaBorda) {
    Formulario f;
    ASSERT_TRUE(f.mostrar());
    f.janela->setMargemBorda(6);
    struct Caso {
        int x, y, zona;
    };
    // On a 200 x 100 form with margin 6 the bands are x 0 to 5 and 194 to 199, y 0 to 5 and 94 to
    // 99. Where two bands meet the corner wins. Points outside the form, such as x = -1 or x =
    // 200, count as client and not as border.
    for (auto c : {Caso{3, 3, HTTOPLEFT}, Caso{196, 3, HTTOPRIGHT}, Caso{3, 96, HTBOTTOMLEFT},
                   Caso{199, 99, HTBOTTOMRIGHT}, Caso{3, 50, HTLEFT}, Caso{194, 50, HTRIGHT},
                   Caso{193, 50, HTCLIENT}, Caso{100, 5, HTTOP}, Caso{100, 6, HTCLIENT},
                   Caso{100, 94, HTBOTTOM}, Caso{100, 93, HTCLIENT}, Caso{-1, 50, HTCLIENT},
                   Caso{200, 50, HTCLIENT}})
        EXPECT_EQ(f.janela->ZonaDoPonto(f.form.mapToGlobal(QPoint(c.x, c.y))), c.zona)
            << c.x << "," << c.y;
    EXPECT_EQ(BordasDaZona(HTTOPLEFT), Qt::TopEdge | Qt::LeftEdge);
    EXPECT_EQ(BordasDaZona(HTBOTTOM), Qt::Edges(Qt::BottomEdge));
    EXPECT_EQ(BordasDaZona(HTCLIENT), Qt::Edges());
}

TEST(Janela, MargemPublicadaNaJanelaEnquantoABordaEstaLigada) {
    Formulario f;
    EXPECT_FALSE(f.form.property(PropriedadeMargemBorda).isValid());
    f.janela->setBordaRedimensionavel(true);
    EXPECT_EQ(f.form.property(PropriedadeMargemBorda).toInt(), 6);
    f.janela->setMargemBorda(9);
    EXPECT_EQ(f.form.property(PropriedadeMargemBorda).toInt(), 9);
    ASSERT_TRUE(f.mostrar());
    // The margin is 9 by now, so x = 4 is inside the left band and x = 40 is not.
    EXPECT_TRUE(PassaParaBordaDaJanela(f.painel, f.form.mapToGlobal(QPoint(4, 50))));
    EXPECT_FALSE(PassaParaBordaDaJanela(f.painel, f.form.mapToGlobal(QPoint(40, 50))));
    f.janela->setBordaRedimensionavel(false);
    EXPECT_FALSE(f.form.property(PropriedadeMargemBorda).isValid());
    // Turned on again so that the deletion has a property to remove. Left behind, it would
    // announce a border that no helper serves.
    f.janela->setBordaRedimensionavel(true);
    delete f.janela;
    EXPECT_FALSE(f.form.property(PropriedadeMargemBorda).isValid());
}

TEST(Janela, PressaoNoCantoRedimensionaPeloCantoENaoQuandoMaximizada) {
    Formulario f;
    f.janela->setBordaRedimensionavel(true);
    ASSERT_TRUE(f.mostrar());
    const QRect antes = f.form.geometry();
    // The press lands on the panel, which passes it on to the window.
    QTest::mousePress(f.painel, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.janela->UltimaZona(), HTTOPLEFT);
    // A press handed on to the window must not leave the panel in its pressed state.
    EXPECT_FALSE(f.painel->Pressionado());
    // The offscreen platform has no sizing loop: the window follows the pointer.
    ASSERT_TRUE(f.janela->Redimensionando());
    QTest::mouseMove(f.painel, QPoint(-7, -7));
    // The pointer went from (3, 3) to (-7, -7), 10 up and 10 left. The top-left corner follows and
    // the bottom-right one stays, so 200 x 100 grows to 210 x 110.
    EXPECT_EQ(f.form.geometry(), QRect(antes.left() - 10, antes.top() - 10, 210, 110));
    // The window has moved, so the same local point is now another screen point; the geometry is
    // therefore checked before the release.
    QTest::mouseRelease(f.painel, Qt::LeftButton, {}, QPoint(-7, -7));
    EXPECT_FALSE(f.janela->Redimensionando());
    // A press inside the client is the panel's.
    QTest::mousePress(f.painel, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(f.painel->Pressionado());
    QTest::mouseRelease(f.painel, Qt::LeftButton, {}, QPoint(50, 50));

    Formulario m;
    m.janela->setBordaRedimensionavel(true);
    m.form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m.form));
    ASSERT_TRUE(m.form.isMaximized());
    QTest::mousePress(m.painel, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(m.painel->Pressionado()); // the control below got it
    EXPECT_FALSE(m.janela->Redimensionando());
    // The point lies in the corner band, but a maximised window has no resize zones.
    EXPECT_EQ(m.janela->UltimaZona(), HTCLIENT);
    QTest::mouseRelease(m.painel, Qt::LeftButton, {}, QPoint(3, 3));
}

TEST(Janela, RegiaoArredondadaSegueFatorECantoSuave) {
    Formulario f(QRect(100, 100, 100, 100));
    f.janela->setLarguraDesign(100);
    f.janela->setAlturaDesign(100);
    f.janela->setFatorMaximo(200);
    f.janela->Iniciar();
    ASSERT_TRUE(f.mostrar());
    f.form.resize(150, 150);
    // The resize has to be processed before the factor is read: 150 over a design size of 100
    // gives 1.5.
    QApplication::processEvents();
    ASSERT_NEAR(f.janela->FatorAplicado(), 1.5, 1e-9);
    f.janela->setRaioJanela(8);
    // Radius 8 at factor 1.5 gives 12. The region's diameter is 26, two more than twice that
    // radius, and the soft corner below widens it to 30.
    EXPECT_EQ(f.janela->RaioEfetivo(), 12);
    EXPECT_EQ(f.janela->DiametroDaRegiao(), 26);
    EXPECT_EQ(f.janela->RegiaoDe(), QSize(150, 150));
    const QRegion mascara = f.form.mask();
    EXPECT_FALSE(mascara.contains(QPoint(0, 0)));
    EXPECT_TRUE(mascara.contains(QPoint(75, 75)));
    // The middle of the top edge stays inside the mask, which shows that the cut is limited to the
    // corners.
    EXPECT_TRUE(mascara.contains(QPoint(75, 0)));
    f.janela->setCantoSuave(true);
    EXPECT_EQ(f.janela->DiametroDaRegiao(), 30);

    // Maximised: no region; restored: back again.
    f.form.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(f.form.isMaximized());
    EXPECT_EQ(f.janela->RegiaoDe(), QSize(0, 0));
    // For Qt an empty mask means that the widget is not clipped at all, not that it is hidden.
    EXPECT_TRUE(f.form.mask().isEmpty());
    f.form.showNormal();
    QApplication::processEvents();
    EXPECT_NE(f.janela->RegiaoDe(), QSize(0, 0));
    EXPECT_FALSE(f.form.mask().isEmpty());
    f.janela->setRaioJanela(0);
    EXPECT_TRUE(f.form.mask().isEmpty());
}

TEST(Janela, CantoSuaveDesenhaAMolduraAtrasDaJanela) {
    Formulario f(QRect(150, 150, 240, 160));
    f.painel->setColor(clWhite);
    f.janela->setSombra(true);
    f.janela->setRaioJanela(10);
    f.janela->setCantoSuave(true);
    ASSERT_TRUE(f.mostrar());
    QApplication::processEvents();
    ASSERT_NE(f.janela->Moldura(), nullptr);
    EXPECT_EQ(f.janela->Moldura()->Raio(), 10);
    ASSERT_TRUE(f.janela->Moldura()->NaTela());
    // The rim is drawn in a window of its own, separate from the form.
    QWidget* camada = f.janela->Moldura()->JanelaDaMoldura();
    ASSERT_NE(camada, nullptr);
    EXPECT_TRUE(camada->isVisible());
    // The rim's picture has something drawn in it, and the form renders.
    const QRgb centro =
        f.janela->Moldura()->PixelDoQuadro(camada->width() / 2, camada->height() / 2);
    EXPECT_GT(qAlpha(centro), 0);
    const QImage img = f.form.grab().toImage();
    EXPECT_EQ(img.size(), QSize(240, 160));
    EXPECT_EQ(QColor(img.pixel(120, 80)), QColor(Qt::white));
    // Without the soft corner the rim goes away.
    f.janela->setCantoSuave(false);
    // The rim object is still there to be asked; switching the soft corner off only takes it off
    // the screen.
    EXPECT_FALSE(f.janela->Moldura()->NaTela());
}

TEST(Janela, MinimizarJanelaSecundariaMinimizaAAplicacao) {
    QWidget principal;
    principal.setGeometry(50, 50, 300, 200);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    // The parent makes this a window owned by the main one, while Qt::Window keeps it top-level.
    // That ownership is what separates it from the parentless form at the end of the test.
    auto* secundaria = new QWidget(&principal, Qt::Window | Qt::FramelessWindowHint);
    secundaria->setGeometry(80, 80, 120, 80);
    auto* janela = new TJanelaC(secundaria);
    secundaria->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(secundaria));
    EXPECT_TRUE(janela->MinimizaAplicacao());
    janela->Minimizar();
    EXPECT_TRUE(secundaria->isMinimized());
    EXPECT_TRUE(principal.isMinimized());

    // Both windows are restored first, otherwise the state left by the first round would decide
    // the checks of the second.
    principal.showNormal();
    secundaria->showNormal();
    janela->setMinimizarComoPrincipal(false);
    EXPECT_FALSE(janela->MinimizaAplicacao());
    janela->Minimizar();
    EXPECT_TRUE(secundaria->isMinimized());
    EXPECT_FALSE(principal.isMinimized());

    // A window of its own (with its own taskbar entry) minimises alone.
    Formulario solta;
    ASSERT_TRUE(solta.mostrar());
    EXPECT_FALSE(solta.janela->MinimizaAplicacao());
    principal.showNormal();
    solta.janela->Minimizar();
    EXPECT_TRUE(solta.form.isMinimized());
    EXPECT_FALSE(principal.isMinimized());
}
