#include "controles/foundation/animacao.h"
#include "controles/foundation/plantao.h"

#include <QCoreApplication>
#include <QPainter>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <stdexcept>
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

TEST(Plantao, SoAlvoVisivelComQuadroEAreaRecebeSobreposicao)
{
    struct Caso {
        bool quadro;
        QRect area;
        bool visivel, minimizada, esperado;
    } casos[] = {
        {true, QRect(0, 0, 10, 10), true, false, true},
        {false, QRect(0, 0, 10, 10), true, false, false},  // nothing to paint
        {true, QRect(5, 5, 0, 10), true, false, false},    // empty area
        {true, QRect(0, 0, 10, 10), false, false, false},  // control hidden
        {true, QRect(0, 0, 10, 10), true, true, false},    // its window minimised
    };
    for (const auto& c : casos)
        EXPECT_EQ(PlantaoPintavel(c.quadro, c.area, c.visivel, c.minimizada), c.esperado)
            << c.quadro << c.visivel << c.minimizada;
}

namespace {
class QuadroQueFalha : public IQuadroDePlantaoC {
public:
    std::atomic<int> chamadas{0};
    void Desenhar(QPainter& p, const QRect& r, qint64) override
    {
        ++chamadas;
        p.fillRect(r, Qt::red);
        throw std::runtime_error("quadro");
    }
};

// Waits (bounded) while the GUI "freezes": no pulse is given.
template <class F>
bool EsperarCongelado(F ate, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!ate() && t.elapsed() < ms)
        QThread::msleep(10);
    return ate();
}
} // namespace

TEST(Plantao, AlvoEscondidoOuMinimizadoNuncaGanhaSobreposicaoEPintorQueFalhaNaoParaOPlantao)
{
    QWidget escondido;
    escondido.resize(60, 60);
    QWidget minimizado;
    minimizado.resize(60, 60);
    minimizado.show();
    QWidget normal;
    normal.resize(60, 60);
    normal.show();
    auto quadro = std::make_shared<Quadro>();
    auto quadroMin = std::make_shared<Quadro>();
    auto falha = std::make_shared<QuadroQueFalha>();
    TFichaDePlantaoC fEscondido(&escondido);
    TFichaDePlantaoC fMinimizado(&minimizado);
    TFichaDePlantaoC fNormal(&normal);
    fEscondido.Atualizar(QRect(0, 0, 30, 30), clWhite, quadro);
    fMinimizado.Atualizar(QRect(0, 0, 30, 30), clWhite, quadroMin);
    minimizado.showMinimized();
    QCoreApplication::processEvents();
    fNormal.Atualizar(QRect(0, 0, 30, 30), clWhite, falha);
    // Frozen long enough for several rounds: the failing painter is called
    // again and again, the thread lives on, the others get nothing.
    EXPECT_TRUE(EsperarCongelado([&] { return falha->chamadas.load() >= 3; }));
    EXPECT_TRUE(fNormal.OverlayNaTela());
    EXPECT_EQ(quadro->chamadas.load(), 0);
    EXPECT_EQ(quadroMin->chamadas.load(), 0);
    EXPECT_FALSE(fEscondido.OverlayNaTela());
    EXPECT_FALSE(fMinimizado.OverlayNaTela());
    // Shown again while still frozen: now it gets its overlay.
    escondido.show();
    EXPECT_TRUE(EsperarCongelado([&] { return quadro->chamadas.load() > 0 && fEscondido.OverlayNaTela(); }));
    // Offscreen there is no X display: the thread shows nothing of its own.
    EXPECT_FALSE(PlantaoNaTelaX());
    EXPECT_EQ(JanelasDoPlantao(), 0);
}
