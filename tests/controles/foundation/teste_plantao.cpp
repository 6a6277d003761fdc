#include "controles/foundation/animacao.h"
#include "controles/foundation/plantao.h"

#include <QCoreApplication>
#include <QPainter>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Plantao, RegrasDeTempoPorRodada)
{
    TEstadoPlantaoC e;
    // A freeze of 100 ms paints nothing; of 200 ms paints.
    EXPECT_EQ(DecidirPlantao(e, true, 1100, 1000, 0), TAcaoPlantaoC::Nada);
    EXPECT_EQ(DecidirPlantao(e, true, 1200, 1000, 0), TAcaoPlantaoC::Pintar);
    EXPECT_TRUE(e.NaTela);
    // The GUI is back (pulse 1210): the overlay stays until the control paints...
    EXPECT_EQ(DecidirPlantao(e, true, 1233, 1210, 900), TAcaoPlantaoC::Pintar);
    EXPECT_EQ(e.Retomada, 1210);
    EXPECT_EQ(DecidirPlantao(e, true, 1266, 1260, 1250), TAcaoPlantaoC::Esconder);
    EXPECT_FALSE(e.NaTela);
    // ...or until 250 ms after it came back.
    TEstadoPlantaoC f;
    DecidirPlantao(f, true, 2200, 2000, 0);
    EXPECT_EQ(DecidirPlantao(f, true, 2300, 2290, 0), TAcaoPlantaoC::Pintar);
    EXPECT_EQ(DecidirPlantao(f, true, 2540, 2530, 0), TAcaoPlantaoC::Pintar);
    EXPECT_EQ(DecidirPlantao(f, true, 2541, 2535, 0), TAcaoPlantaoC::Esconder);
    // A hidden control never gets an overlay and loses one it had.
    TEstadoPlantaoC g;
    EXPECT_EQ(DecidirPlantao(g, false, 5000, 0, 0), TAcaoPlantaoC::Nada);
    g.NaTela = true;
    EXPECT_EQ(DecidirPlantao(g, false, 5000, 0, 0), TAcaoPlantaoC::Esconder);
}

namespace {
class Quadro : public IQuadroDePlantaoC {
public:
    std::atomic<int> chamadas{0};
    void Desenhar(QPainter& p, const QRect& r, qint64) override
    {
        ++chamadas;
        p.fillRect(r.adjusted(2, 2, -2, -2), Qt::blue);
    }
};
} // namespace

TEST(Plantao, PintaSoQuandoAInterfaceParaESomeAoVoltar)
{
    QWidget alvo;
    alvo.resize(60, 60);
    alvo.show();
    auto quadro = std::make_shared<Quadro>();
    {
        TFichaDePlantaoC ficha(&alvo);
        EXPECT_EQ(RegistrosDePlantao(), 1);
        ficha.Atualizar(QRect(10, 10, 32, 32), clWhite, quadro);
        // While the GUI ticks the watcher stays idle (the timing rules are
        // pinned by the table above; a loaded machine may stall this thread).
        for (int i = 0; i < 4; ++i) {
            Pulsar();
            QThread::msleep(15);
        }
        // The GUI freezes: the watcher paints frames. A loaded machine may
        // schedule the watcher late, so wait for it (bounded) instead of a
        // fixed time.
        QElapsedTimer congelado;
        congelado.start();
        while ((quadro->chamadas.load() == 0 || !ficha.OverlayNaTela()) && congelado.elapsed() < 3000)
            QThread::msleep(10);
        EXPECT_GT(quadro->chamadas.load(), 0);
        EXPECT_TRUE(ficha.OverlayNaTela());
        // Back alive (the watcher sees it within a round or two) and then the
        // control paints itself: the overlay goes.
        for (int i = 0; i < 5; ++i) {
            Pulsar();
            QThread::msleep(15);
        }
        ficha.Atualizar(QRect(10, 10, 32, 32), clWhite, quadro);
        QElapsedTimer vivo;
        vivo.start();
        do {
            Pulsar();
            QCoreApplication::processEvents();
            QThread::msleep(15);
        } while (ficha.OverlayNaTela() && vivo.elapsed() < 3000);
        EXPECT_FALSE(ficha.OverlayNaTela());
    }
    QElapsedTimer fim;
    fim.start();
    while (RegistrosDePlantao() != 0 && fim.elapsed() < 2000)
        QThread::msleep(10);
    EXPECT_EQ(RegistrosDePlantao(), 0);
}
