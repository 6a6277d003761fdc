/*
 * Sends enter, press and release events straight to card buttons, reads back the state they
 * report, and compares painted pixels with computed shades. The first test walks one button
 * through its states in order, each step building on the one before. The second puts three buttons
 * in one state each, so a single picture holds all three shades.
 */
#include "controles/grid/botao_card.h"
#include "controles/cards/card_contexto.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/desenho.h"
#include "controles/retrato_teste.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(BotaoCard, StatesAndCopiesNeverShowHoverOrPress)
{
    QWidget tela;
    tela.resize(200, 60);
    TBotaoCardC b(&tela);
    b.setGeometry(10, 10, 100, 30);
    b.SetTexto(QStringLiteral("Fechar"));
    tela.show();
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QCoreApplication::sendEvent(&b, &entra);
    EXPECT_EQ(b.EstadoDoBotao(), evHover);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(b.EstadoDoBotao(), evPressionado);
    {
        // The button is still pressed, yet it reports evNormal while ListaEmPintura is set. The
        // list is declared before the guard, so at the closing brace the guard is destroyed first,
        // while the list still exists.
        TListaCardsC lista;
        TGuardaContextoPinturaC guarda;
        ListaEmPintura = &lista;
        EXPECT_EQ(b.EstadoDoBotao(), evNormal);
    }
    int cliques = 0;
    b.OnClick = [&](TControleDeCardC*) { ++cliques; };
    // Completes the press made before the block: the painting context changed the reported state
    // but did not cancel the pending click.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(cliques, 1);
    b.setEnabled(false);
    EXPECT_EQ(b.EstadoDoBotao(), evDesabilitado);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(cliques, 1);
}

TEST(BotaoCard, OwnFillDarkensSixPercentOnHoverAndTwelveWhenPressed)
{
    QWidget tela;
    tela.resize(330, 50);
    tela.setStyleSheet(QStringLiteral("background: white"));
    const TColor fundo = Paleta.Sucesso;
    TBotaoCardC normal(&tela), sob(&tela), press(&tela);
    TBotaoCardC* botoes[] = {&normal, &sob, &press};
    for (int i = 0; i < 3; ++i) {
        botoes[i]->setGeometry(10 + i * 105, 10, 96, 30);
        botoes[i]->SetCorFundo(fundo);
        botoes[i]->SetEstilo(ebPrimario);
        botoes[i]->SetTexto(QStringLiteral("Pagar"));
        botoes[i]->Glifo().setIcone(icAdicionar);
    }
    tela.show();
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&sob, &entra);
    QTest::mousePress(&press, Qt::LeftButton, {}, QPoint(20, 15));
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("botao_card"));
    // Button positions are relative to the window, as is the picture: the second button is sampled
    // at x 10 + 105 + 6 = 121, y 10 + 4 = 14.
    const auto cor = [&](TBotaoCardC& b) { return img.pixelColor(b.x() + 6, b.y() + 4); };
    EXPECT_EQ(cor(normal), ParaQColor(fundo));
    EXPECT_EQ(cor(sob), ParaQColor(MisturarCores(fundo, clBlack, 0.06)));
    EXPECT_EQ(cor(press), ParaQColor(MisturarCores(fundo, clBlack, 0.12)));
    EXPECT_GT(normal.LarguraIdeal(), 40);
}
