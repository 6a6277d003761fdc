/*
 * Checks a busy spinner whose phase is a fraction of one turn taken from the clock, and whose
 * frames a watcher can paint while the GUI thread sleeps. The phase and square tests use fixed
 * numbers, while the rest need a shown window because a hidden, disabled or inactive spinner does
 * not turn. A sleep with no event processing plays the part of a blocked GUI thread.
 */
#include "controles/grid/carregando.h"
#include "controles/foundation/animacao.h"
#include "controles/foundation/desenho.h"
#include "controles/retrato_teste.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Carregando, PhaseWrapsIntoOneTurn)
{
    // The phase is elapsed time over a 960 ms turn: 480 ms gives 0.5, and 96 ms past three full
    // turns gives 0.1. A clock 240 ms before the start gives -0.25, which wraps up to 0.75.
    EXPECT_DOUBLE_EQ(FaseCarregando(1000, 1000 + 480), 0.5);
    EXPECT_DOUBLE_EQ(FaseCarregando(1000, 1000 - 240), 0.75);
    EXPECT_DOUBLE_EQ(FaseCarregando(0, 960 * 3 + 96), 0.1);
    TCarregandoC c;
    // Stopped first, so the clock does not move the phase between setting and reading it.
    c.SetAtivo(false);
    c.SetFase(1.25);
    EXPECT_DOUBLE_EQ(c.Fase(), 0.25);
    c.SetFase(-0.25);
    EXPECT_DOUBLE_EQ(c.Fase(), 0.75);
}

TEST(Carregando, SquareSitsAboveTheCaptionBandAndNeverBelowFour)
{
    // The caption band takes 20 of the 80 pixels of height. The 20 pixel square is then centred in
    // the remaining 60, so it starts at y 20.
    EXPECT_EQ(QuadradoCarregando(20, 80, 20), QRect(0, 20, 20, 20));
    EXPECT_EQ(QuadradoCarregando(48, 48, 0), QRect(0, 0, 48, 48));
    EXPECT_EQ(QuadradoCarregando(10, 12, 20).width(), 10); // too small for the band
    EXPECT_EQ(QuadradoCarregando(2, 2, 20).width(), 4);
}

TEST(Carregando, AStoppedSpinnerFreezesAndResumesFromItsPhase)
{
    QWidget tela;
    tela.resize(100, 100);
    auto* c = new TCarregandoC(&tela);
    tela.show();
    EXPECT_TRUE(c->Girando());
    c->SetAtivo(false);
    EXPECT_FALSE(c->Girando());
    EXPECT_FALSE(c->Plantao());
    const double parada = c->Fase();
    QThread::msleep(60);
    EXPECT_DOUBLE_EQ(c->Fase(), parada);
    c->SetAtivo(true);
    const double retomada = c->Fase();
    // Adding 1 keeps the difference positive when the phase has wrapped past zero: 0.995 to 0.002
    // gives 0.007. The tolerance is 10 ms expressed as a part of a turn.
    EXPECT_NEAR(std::fmod(retomada - parada + 1, 1.0), 0, 10.0 / VoltaCarregandoMs);
    c->setEnabled(false);
    EXPECT_FALSE(c->Girando());
    c->setEnabled(true);
    c->hide();
    EXPECT_FALSE(c->Girando());
}

TEST(Carregando, FramePainterIsRebuiltOnlyWhenItsKeyChanges)
{
    QWidget tela;
    tela.resize(100, 100);
    auto* c = new TCarregandoC(&tela);
    c->SetEstilo(ccAnel);
    tela.show();
    // Each grab forces a paint, so Quadro can be compared before and after it without waiting for
    // the event loop.
    c->grab();
    const auto primeiro = c->Quadro();
    ASSERT_TRUE(primeiro);
    c->grab();
    EXPECT_EQ(c->Quadro(), primeiro);
    c->SetCor(Paleta.Erro);
    c->grab();
    EXPECT_NE(c->Quadro(), primeiro);
    // The default track is a light tint of the spinner colour over the background.
    EXPECT_EQ(c->CorDaTrilha(), MisturarCores(Paleta.Erro, c->CorDeFundo(), 0.85));
}

TEST(Carregando, TheWatcherPaintsFramesWhileTheGuiThreadIsBlocked)
{
    QWidget tela;
    tela.resize(160, 110);
    auto* c = new TCarregandoC(&tela);
    c->setGeometry(10, 10, 60, 80);
    c->SetTexto(QStringLiteral("Aguarde"));
    auto* anel = new TCarregandoC(&tela);
    anel->setGeometry(90, 10, 60, 60);
    anel->SetEstilo(ccAnel);
    anel->SetAtivo(false);
    anel->SetFase(0.3);
    tela.show();
    c->repaint();
    QCoreApplication::processEvents();
    Pulsar();
    ASSERT_TRUE(c->Plantao());
    // No events run during the sleep, so the frames counted next cannot come from ordinary paint
    // events.
    QThread::msleep(400);
    EXPECT_GT(c->Plantao()->QuadrosPintados(), 0);
    mesalto::teste::Retratar(&tela, QStringLiteral("carregando"));
}

TEST(Carregando, ShownAndBlockedAtOnceTheWatcherStillHasItsFrame)
{
    // The window is shown and the GUI thread blocks before any paint: the
    // spinner handed its painter when it started, so the watcher paints it.
    QWidget tela;
    tela.resize(120, 120);
    auto* c = new TCarregandoC(&tela);
    c->setGeometry(10, 10, 60, 60);
    tela.show();
    ASSERT_TRUE(c->Plantao());
    ASSERT_TRUE(c->Quadro());
    QThread::msleep(400);
    EXPECT_GT(c->Plantao()->QuadrosPintados(), 0);
    EXPECT_TRUE(c->Plantao()->OverlayNaTela());
}
