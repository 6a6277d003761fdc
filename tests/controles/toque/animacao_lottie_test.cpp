/*
 * Checks the animated marks from text to screen: JsonMarca writes a Lottie document, TLottieC
 * parses it and draws frames by progress from 0 to 1, and TAnimacaoC plays it as a widget.
 * Playback tests feed chosen times to the shared metronome instead of waiting, while the
 * blocked-thread tests really sleep. The environment variable QUORVEL_SEM_ANIMACAO belongs to the
 * whole process, so each test that depends on it sets or clears it first. Pixel positions come
 * from the 96 by 96 drawing, halved for pictures of 48.
 */
#include "controles/grid/animacao_lottie.h"
#include "controles/foundation/animacao.h"
#include "controles/foundation/paleta.h"
#include "controles/retrato_teste.h"

#include <QPainter>
#include <cmath>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// The tick is an open path of three points. Its trim grows from 0 to 100 percent between frames 12
// and 32, and its opacity is held at 0 until frame 12, so no trace of the stroke shows before it
// starts. The colour is fixed to white.
const char* const TracoSucesso =
    "{\"ty\":\"gr\",\"nm\":\"traco\",\"it\":[{\"ty\":\"sh\",\"ks\":{\"a\":0,\"k\":{\"i\":[[0,0],[0,0],[0,0]],"
    "\"o\":[[0,0],[0,0],[0,0]],\"v\":[[29.8,49.3],[41.5,61],[66.2,36.3]],\"c\":false}}},"
    "{\"ty\":\"tm\",\"s\":{\"a\":0,\"k\":0},\"e\":{\"a\":1,\"k\":[{\"t\":12,\"s\":[0],\"o\":{\"x\":[0.6],"
    "\"y\":[0]},\"i\":{\"x\":[0.3],\"y\":[1]}},{\"t\":32,\"s\":[100]}]},\"o\":{\"a\":0,\"k\":0},\"m\":1},"
    "{\"ty\":\"st\",\"c\":{\"a\":0,\"k\":[1,1,1,1]},\"o\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0],\"h\":1},"
    "{\"t\":12,\"s\":[100],\"h\":1}]},\"w\":{\"a\":0,\"k\":7},\"lc\":2,\"lj\":2},"
    "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[100,100]},"
    "\"r\":{\"a\":0,\"k\":0},\"o\":{\"a\":0,\"k\":100}}]}";

// Only the circle's colour varies; the tick is white, so the mark under test must be asked for
// with a white symbol. The tick's layer comes first because Lottie paints earlier layers on top.
// The circle grows from nothing to full size in frames 0 to 16, and its easing passes 1 (1.56),
// which makes it overshoot before settling.
QString MarcaSucessoEsperada(const QString& corCirculo)
{
    const QString tr = QStringLiteral(
        "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[100,100]},"
        "\"r\":{\"a\":0,\"k\":0},\"o\":{\"a\":0,\"k\":100}}");
    return QStringLiteral(
               "{\"v\":\"5.7.4\",\"fr\":60,\"ip\":0,\"op\":42,\"w\":96,\"h\":96,\"nm\":\"sucesso\",\"ddd\":0,"
               "\"assets\":[],\"layers\":["
               "{\"ddd\":0,\"ind\":1,\"ty\":4,\"nm\":\"simbolo\",\"sr\":1,\"ks\":{\"o\":{\"a\":0,\"k\":100},"
               "\"r\":{\"a\":0,\"k\":0},\"p\":{\"a\":0,\"k\":[0,0,0]},\"a\":{\"a\":0,\"k\":[0,0,0]},"
               "\"s\":{\"a\":0,\"k\":[100,100,100]}},\"ao\":0,\"shapes\":[")
           + QLatin1String(TracoSucesso)
           + QStringLiteral(
               "],\"ip\":0,\"op\":42,\"st\":0,\"bm\":0},"
               "{\"ddd\":0,\"ind\":2,\"ty\":4,\"nm\":\"circulo\",\"sr\":1,\"ks\":{\"o\":{\"a\":0,\"k\":100},"
               "\"r\":{\"a\":0,\"k\":0},\"p\":{\"a\":0,\"k\":[48,48,0]},\"a\":{\"a\":0,\"k\":[0,0,0]},"
               "\"s\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0,0,100],\"o\":{\"x\":[0.34,0.34,0.34],\"y\":[1.56,1.56,1.56]},"
               "\"i\":{\"x\":[0.64,0.64,0.64],\"y\":[1,1,1]}},{\"t\":16,\"s\":[100,100,100]}]}},\"ao\":0,"
               "\"shapes\":[{\"ty\":\"gr\",\"nm\":\"g\",\"it\":[{\"ty\":\"el\",\"d\":1,\"p\":{\"a\":0,\"k\":[0,0]},"
               "\"s\":{\"a\":0,\"k\":[84,84]}},{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":")
           + corCirculo
           + QStringLiteral("},\"o\":{\"a\":0,\"k\":100},\"r\":1},") + tr
           + QStringLiteral("]}],\"ip\":0,\"op\":42,\"st\":0,\"bm\":0}]}");
}

// Two steps per channel absorb the rounding of blending and scaling. Alpha is not compared, so
// transparency needs its own qAlpha check.
bool Perto(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

// A document that does not load gives a null image instead of a call through an empty pointer.
QImage Renderizar(const QString& json, double progresso, int lado)
{
    auto a = TLottieC::Carregar(json);
    return a ? a->Quadro(progresso, QSize(lado, lado)) : QImage();
}

} // namespace

TEST(AnimacaoLottie, ColoursAreWrittenAsFractionsWithAPoint)
{
    // Each channel is divided by 255 and kept to four decimals without trailing zeros: 128 / 255 =
    // 0.50196 gives 0.502, and 1 / 255 gives 0.0039. A decimal comma would split one number into
    // two array items.
    const struct { TColor cor; const char* texto; } casos[] = {
        {RGBCor(255, 128, 0), "[1,0.502,0,1]"},
        {clWhite, "[1,1,1,1]"},
        {clBlack, "[0,0,0,1]"},
        {RGBCor(1, 254, 51), "[0.0039,0.9961,0.2,1]"},
    };
    for (const auto& c : casos) EXPECT_EQ(CorLottie(c.cor), QLatin1String(c.texto)) << c.texto;
}

TEST(AnimacaoLottie, MarksAreBuiltAsExactText)
{
    // The whole text is compared, so key order, spacing and number format all count, and any
    // change in the builder has to be repeated in the expected string. The other marks are checked
    // by fragments.
    EXPECT_EQ(JsonMarca(TAnimacaoProntaC::prSucesso, RGBCor(255, 128, 0), clWhite),
              MarcaSucessoEsperada(QStringLiteral("[1,0.502,0,1]")));
    EXPECT_TRUE(JsonMarca(TAnimacaoProntaC::prNenhuma, clWhite, clWhite).isEmpty());

    const QString alerta = JsonMarca(TAnimacaoProntaC::prAlerta, clRed, clWhite);
    EXPECT_TRUE(alerta.contains(QLatin1String("\"nm\":\"alerta\"")));
    EXPECT_TRUE(alerta.contains(QLatin1String("\"v\":[[48,27],[48,40],[48,53]]")));
    // The dot: a filled circle of diameter 8, switched on at frame 30.
    EXPECT_TRUE(alerta.contains(QLatin1String(
        "{\"ty\":\"gr\",\"nm\":\"ponto\",\"it\":[{\"ty\":\"el\",\"d\":1,\"p\":{\"a\":0,\"k\":[48,66]},"
        "\"s\":{\"a\":0,\"k\":[8,8]}},{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":[1,1,1,1]},\"o\":{\"a\":1,\"k\":"
        "[{\"t\":0,\"s\":[0],\"h\":1},{\"t\":30,\"s\":[100],\"h\":1}]},\"r\":1},")));
    // The bar of the "!" is drawn from frame 12 to 28, so it is complete before the dot appears.
    EXPECT_TRUE(alerta.contains(QLatin1String("{\"t\":12,\"s\":[0],")));
    EXPECT_TRUE(alerta.contains(QLatin1String("{\"t\":28,\"s\":[100]}")));

    const QString erro = JsonMarca(TAnimacaoProntaC::prErro, clRed, clWhite);
    EXPECT_TRUE(erro.contains(QLatin1String("\"nm\":\"erro\"")));
    // The cross is two separate strokes. The one checked below runs from frame 20 to 34, which
    // leaves it complete for the last 8 of the 42 frames.
    EXPECT_EQ(erro.count(QLatin1String("\"nm\":\"traco\"")), 2);
    EXPECT_TRUE(erro.contains(QLatin1String("\"v\":[[62,34],[48,48],[34,62]]")));
    EXPECT_TRUE(erro.contains(QLatin1String("{\"t\":20,\"s\":[0],")));
    EXPECT_TRUE(erro.contains(QLatin1String("{\"t\":34,\"s\":[100]}")));
}

TEST(AnimacaoLottie, TimeAndDrawingArea)
{
    // Elapsed time is clamped to the duration, or wrapped when repeating: 1000 ms into a 700 ms
    // run gives 700 once and 300 in a loop. A time before the start and a duration of zero both
    // give 0, so there is no division by zero.
    const struct { qint64 agora, inicio, dur; bool rep; qint64 t; } casos[] = {
        {1000, 1000, 700, false, 0},   {1350, 1000, 700, false, 350}, {2000, 1000, 700, false, 700},
        {2000, 1000, 700, true, 300},  {900, 1000, 700, false, 0},    {5000, 1000, 0, false, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TempoNaAnimacao(c.agora, c.inicio, c.dur, c.rep), c.t) << c.agora << ' ' << c.rep;
    // The drawing keeps its proportions and is centred: in 120 by 48 the side is 48 and x is (120
    // - 48) / 2 = 36. An odd remainder rounds down, 51 / 2 = 25. A document without width has no
    // proportion to keep and gets the whole rectangle.
    EXPECT_EQ(AreaDesenhoLottie(QRect(0, 0, 120, 48), 96, 96), QRect(36, 0, 48, 48));
    EXPECT_EQ(AreaDesenhoLottie(QRect(0, 0, 50, 101), 96, 96), QRect(0, 25, 50, 50));
    EXPECT_EQ(AreaDesenhoLottie(QRect(0, 0, 50, 40), 0, 96), QRect(0, 0, 50, 40));
}

TEST(AnimacaoLottie, FramesOfTheSuccessMark)
{
    const QString json = JsonMarca(TAnimacaoProntaC::prSucesso, Paleta.Sucesso, Paleta.SobreAcento);
    auto a = TLottieC::Carregar(json);
    ASSERT_TRUE(a);
    // 42 frames at 60 per second last 700 ms.
    EXPECT_EQ(a->DuracaoMs(), 700);
    EXPECT_EQ(a->Largura(), 96);
    const QColor verde = ParaQColor(Paleta.Sucesso);

    const QImage q0 = a->Quadro(0, QSize(96, 96));
    EXPECT_EQ(qAlpha(q0.pixel(48, 48)), 0);  // nothing yet: the circle has no size
    // Progress is a fraction of the 42 frames, so 16 / 42 is the frame where the circle reaches
    // full size. Its diameter of 84 around 48 makes it span 6 to 90, which puts x = 15 well
    // inside.
    const QImage q16 = a->Quadro(16.0 / 42, QSize(96, 96));
    EXPECT_TRUE(Perto(q16.pixelColor(15, 48), verde));  // full circle, tick not drawn
    EXPECT_TRUE(Perto(q16.pixelColor(48, 48), verde));
    const QImage q42 = a->Quadro(1, QSize(96, 96));
    // The path turns at (41.5, 61) and the stroke is 7 wide, so this pixel lies within it.
    EXPECT_TRUE(Perto(q42.pixelColor(41, 59), Qt::white));  // the tick's corner
    EXPECT_TRUE(Perto(q42.pixelColor(15, 48), verde));
    EXPECT_EQ(qAlpha(q42.pixel(2, 2)), 0);  // outside the circle

    QImage faixa(96 * 3, 96, QImage::Format_ARGB32_Premultiplied);
    // The frames are transparent outside the circle, so the strip needs a background of its own
    // before they are drawn side by side.
    faixa.fill(Qt::white);
    QPainter p(&faixa);
    p.drawImage(0, 0, q0);
    p.drawImage(96, 0, q16);
    p.drawImage(192, 0, q42);
    p.end();
    mesalto::teste::SalvarRetrato(faixa, QStringLiteral("animacao_sucesso_0_16_42"));
    const QString alerta = JsonMarca(TAnimacaoProntaC::prAlerta, Paleta.Alerta, Paleta.SobreAcento);
    const QImage alerta48 = Renderizar(alerta, 1, 48);
    mesalto::teste::SalvarRetrato(alerta48, QStringLiteral("animacao_alerta_48"));
    // The dot of the "!" shows at 48 px once switched on at frame 30, and not before.
    EXPECT_TRUE(Perto(alerta48.pixelColor(24, 33), Qt::white));
    // Frame 29 is the last one before the switch, and the same pixel must still have the circle's
    // colour. At 48 pixels the dot's centre (48, 66) falls on (24, 33).
    EXPECT_TRUE(Perto(Renderizar(alerta, 29.0 / 42, 48).pixelColor(24, 33), ParaQColor(Paleta.Alerta)));
    EXPECT_TRUE(Perto(Renderizar(alerta, 1, 96).pixelColor(48, 66), Qt::white));
    mesalto::teste::SalvarRetrato(Renderizar(JsonMarca(TAnimacaoProntaC::prErro, Paleta.Erro,
                                                       Paleta.SobreAcento), 1, 96),
                                  QStringLiteral("animacao_erro_96"));
}

TEST(AnimacaoLottie, BadDocumentsGiveNoAnimation)
{
    // Covers empty and blank text, text that is not JSON, a document cut short, and valid JSON
    // with the wrong root or with none of the needed keys.
    for (const char* json : {"", "   ", "nao e json", "{\"v\":\"5.7.4\"", "[1,2,3]", "{}"})
        EXPECT_FALSE(TLottieC::Carregar(QString::fromUtf8(json))) << json;

    TAnimacaoC c;
    int fim = 0;
    c.OnTerminar = [&](TAnimacaoC*) { ++fim; };
    c.setLottie(QStringLiteral("{ isto nao e lottie"));
    EXPECT_FALSE(c.Carregada());
    EXPECT_EQ(c.DuracaoMs(), 0);
    // With nothing loaded, Tocar must neither start nor report an end: a caller waiting on
    // OnTerminar gets no call.
    c.Tocar();
    EXPECT_FALSE(c.Tocando());
    EXPECT_EQ(fim, 0);

    c.setLottie(QString());
    c.setPronta(TAnimacaoProntaC::prNenhuma);
    EXPECT_FALSE(c.Carregada());
    c.Tocar();
    EXPECT_FALSE(c.Tocando());

    // A bad path raises, unlike bad text, which just leaves the widget unloaded. The message has
    // to carry the path so that the failing file can be found.
    try {
        c.CarregarArquivo(QStringLiteral("/nao/existe/marca.json"));
        FAIL() << "a missing file must raise";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("/nao/existe/marca.json")));
    }
}

TEST(AnimacaoLottie, PlaysOnTheClockAndEndsOnce)
{
    qputenv("QUORVEL_SEM_ANIMACAO", QByteArray());
    qunsetenv("QUORVEL_SEM_ANIMACAO");
    QWidget pai;
    pai.resize(100, 100);
    auto* c = new TAnimacaoC(&pai);
    // Set before show(), because showing would otherwise start the playback and the check for a
    // still widget would fail.
    c->TocarAoAparecer = false;
    int fim = 0;
    c->OnTerminar = [&](TAnimacaoC*) { ++fim; };
    pai.show();
    EXPECT_EQ(c->size(), QSize(48, 48));
    EXPECT_TRUE(c->Carregada());
    EXPECT_EQ(c->DuracaoMs(), 700);
    EXPECT_FALSE(c->Tocando());

    c->Tocar();
    ASSERT_TRUE(c->Tocando());
    ASSERT_TRUE(MetronomoCompartilhado());
    // Read after Tocar, so t0 is not earlier than the start: t0 + 2000 is surely past the 700 ms,
    // while t0 + 100 stays inside them unless the test itself stalls.
    const qint64 t0 = MilissegundosDecorridos();
    MetronomoCompartilhado()->Tique(t0 + 100);
    EXPECT_TRUE(c->Tocando());
    EXPECT_EQ(fim, 0);
    MetronomoCompartilhado()->Tique(t0 + 2000);
    EXPECT_FALSE(c->Tocando());
    EXPECT_DOUBLE_EQ(c->Progresso(), 1.0);
    EXPECT_EQ(fim, 1);
    // A tick after the end must not report it a second time.
    MetronomoCompartilhado()->Tique(t0 + 3000);
    EXPECT_EQ(fim, 1);

    const QImage img = mesalto::teste::Retratar(c, QStringLiteral("animacao_sucesso_fim"));
    // The widget is 48 pixels wide, half the drawing, so the corner at (41.5, 61) lands near (21,
    // 30) and the circle starts at x = 3. Outside it the surface colour shows, not transparency.
    EXPECT_TRUE(Perto(img.pixelColor(21, 29), Qt::white)) << "the tick's corner";
    EXPECT_TRUE(Perto(img.pixelColor(1, 1), ParaQColor(Paleta.Superficie)));
    EXPECT_TRUE(Perto(img.pixelColor(6, 24), ParaQColor(Paleta.Sucesso)));

    // Looping never ends; stopping keeps the progress and fires nothing.
    c->Repetir = true;
    c->Tocar();
    // 5000 ms hold seven whole turns of 700 and about 100 ms more, so the progress ends up inside
    // a turn, below 1.
    MetronomoCompartilhado()->Tique(MilissegundosDecorridos() + 5000);
    EXPECT_TRUE(c->Tocando());
    c->Parar();
    EXPECT_FALSE(c->Tocando());
    EXPECT_EQ(fim, 1);
    EXPECT_GE(c->Progresso(), 0.0);
    EXPECT_LT(c->Progresso(), 1.0);

    // Values outside 0 to 1 are clamped, not refused.
    c->setProgresso(7);
    EXPECT_DOUBLE_EQ(c->Progresso(), 1.0);
    c->setProgresso(-2);
    EXPECT_DOUBLE_EQ(c->Progresso(), 0.0);
    const QImage vazio = mesalto::teste::Retratar(c, QStringLiteral("animacao_sucesso_inicio"));
    EXPECT_TRUE(Perto(vazio.pixelColor(24, 24), ParaQColor(Paleta.Superficie)));
}

TEST(AnimacaoLottie, AnimationsOffShowTheLastFrameAtOnce)
{
    qputenv("QUORVEL_SEM_ANIMACAO", "1");
    QWidget pai;
    auto* c = new TAnimacaoC(&pai);
    c->TocarAoAparecer = false;
    c->setPronta(TAnimacaoProntaC::prErro);
    int fim = 0;
    c->OnTerminar = [&](TAnimacaoC*) { ++fim; };
    pai.show();
    // Tocar jumps to the end and calls OnTerminar before it returns, so code waiting for the end
    // still runs when animations are off.
    c->Tocar();
    EXPECT_FALSE(c->Tocando());
    EXPECT_DOUBLE_EQ(c->Progresso(), 1.0);
    EXPECT_EQ(fim, 1);
    c->Repetir = true;
    c->Tocar();
    EXPECT_EQ(fim, 1);  // a loop never ends
    const QImage img = mesalto::teste::Retratar(c, QStringLiteral("animacao_erro_desligada"));
    EXPECT_TRUE(Perto(img.pixelColor(24, 24), Qt::white)) << "the cross meets at the centre";
    // Tests in the same process share the environment, and a value left behind would keep later
    // ones from playing.
    qunsetenv("QUORVEL_SEM_ANIMACAO");
}

TEST(AnimacaoLottie, ShowingPlaysHidingStopsAndTheWatcherPaintsWhileTheGuiIsBlocked)
{
    qunsetenv("QUORVEL_SEM_ANIMACAO");
    QWidget pai;
    pai.resize(100, 100);
    auto* c = new TAnimacaoC(&pai);
    // A loop cannot finish during the sleep, so the animation is still running when the painted
    // frames are counted.
    c->Repetir = true;
    pai.show();
    EXPECT_TRUE(c->Tocando());  // shown with TocarAoAparecer
    // The widget paints once before the thread stalls; the next test covers the case where it had
    // no chance to.
    c->repaint();
    QCoreApplication::processEvents();
    Pulsar();
    ASSERT_TRUE(c->Plantao());
    // The GUI thread stalls: the watcher paints frames from its own thread.
    QThread::msleep(400);
    // No events run during the sleep, so frames counted here cannot come from the GUI thread.
    EXPECT_GT(c->Plantao()->QuadrosPintados(), 0);
    c->hide();
    EXPECT_FALSE(c->Tocando());
    // Hiding releases the watcher along with the playback, so nothing goes on painting over a
    // widget that is gone from the screen.
    EXPECT_FALSE(c->Plantao());
    c->show();
    EXPECT_TRUE(c->Tocando());
    c->Parar();
}

TEST(AnimacaoLottie, ShownAndBlockedAtOnceTheWatcherStillHasItsFrame)
{
    qunsetenv("QUORVEL_SEM_ANIMACAO");
    QWidget pai;
    pai.resize(100, 100);
    auto* c = new TAnimacaoC(&pai);
    c->Repetir = true;
    pai.show();  // no paint before the block
    // The watcher must exist as soon as show() returns, since no repaint or event comes before the
    // sleep to create it or hand it a first frame.
    ASSERT_TRUE(c->Plantao());
    QThread::msleep(400);
    EXPECT_GT(c->Plantao()->QuadrosPintados(), 0);
    EXPECT_TRUE(c->Plantao()->OverlayNaTela());
}
