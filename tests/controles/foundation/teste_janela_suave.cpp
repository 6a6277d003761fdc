/*
 * Checks when the popup fade and the shadow windows appear, using real widgets. The popup's
 * opacity follows the global animation mode at the moment it is shown, and the frame's visibility
 * is read again after each call to Acompanhar.
 */
#include "controles/foundation/animacao.h"
#include "controles/foundation/janela_suave.h"
#include "controles/foundation/paleta.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(JanelaSuave, SemAnimacoesAbreOpacaComAnimacoesEntraDoZero)
{
    // Modos is shared by the whole process, so the mode is set before show() and put back to 0 at
    // the end for later tests.
    Modos.ModoAnimacao = 2;
    QWidget popup(nullptr, Qt::Popup);
    TJanelaSuaveC::AjustarParams(&popup);
    TJanelaSuaveC suave(&popup, 8, 3);
    popup.resize(120, 80);
    popup.show();
    EXPECT_TRUE(suave.Ligada());
    EXPECT_EQ(suave.Alfa(), 255);
    ASSERT_NE(suave.JanelaDaSombra(), nullptr);
    EXPECT_TRUE(suave.JanelaDaSombra()->isVisible());
    popup.hide();
    EXPECT_FALSE(suave.JanelaDaSombra()->isVisible());

    Modos.ModoAnimacao = 1;
    popup.show();
    EXPECT_EQ(suave.Alfa(), 0);
    // The step takes a clock value, so the fade is tested with future times instead of waiting.
    EXPECT_TRUE(suave.PassoDeEntrada(MilissegundosDecorridos() + 75));
    EXPECT_GT(suave.Alfa(), 200);  // ease-out: most of the way at half time
    EXPECT_FALSE(suave.PassoDeEntrada(MilissegundosDecorridos() + 1000));
    EXPECT_EQ(suave.Alfa(), 255);
    popup.hide();
    Modos.ModoAnimacao = 0;
}

TEST(MolduraSuave, EscondidaSemRaioOuMaximizadaEDesenhadaCaso)
{
    QWidget janela;
    janela.setWindowFlag(Qt::FramelessWindowHint);
    janela.resize(100, 60);
    TMolduraSuaveC moldura(&janela, 2);
    EXPECT_EQ(TMolduraSuaveC::RaioDaRegiao(8), 11);
    janela.show();
    EXPECT_FALSE(moldura.NaTela());  // radius 0
    moldura.setRaio(8);
    moldura.Acompanhar();
    EXPECT_TRUE(moldura.NaTela());
    // Frame pixels include the shadow margins; adding them to (50, 30) reaches the centre of the
    // 100 x 60 window.
    const QMargins m = MargensDaSombra(SombraDaElevacao(2, clBlack));
    EXPECT_EQ(qAlpha(moldura.PixelDoQuadro(m.left() + 50, m.top() + 30)), 255);
    EXPECT_EQ(moldura.PixelDoQuadro(-1, 0), 0u);
    janela.showMaximized();
    moldura.Acompanhar();
    EXPECT_FALSE(moldura.NaTela());
}
