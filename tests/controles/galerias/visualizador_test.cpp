// The image viewer: window size, fit without enlarging, wrap-around
// navigation by keys and wheel, failures shown in the window.
#include "controles/foundation/visualizador.h"
#include "controles/foundation/cor.h"

#include "controles/retrato_teste.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

MESALTO_AMBIENTE_TELA;

TEST(Visualizador, TamanhoDaJanelaEntre30E100PorCento)
{
    // The percentage is clamped to 30 to 100 and then applied to each side: 20 counts as 30 and
    // gives 300 × 240, while 150 counts as 100 and fills the screen area.
    struct Caso {
        int percentual;
        QSize esperado;
    } casos[] = {{20, {300, 240}}, {30, {300, 240}}, {80, {800, 640}}, {150, {1000, 800}}, {45, {450, 360}}};
    for (const auto& c : casos)
        EXPECT_EQ(TamanhoDoVisualizador({1000, 800}, c.percentual), c.esperado) << c.percentual;
    // Halves go to even: 33 % of 1010 is 333.3, of 1050 is 346.5 → 346.
    EXPECT_EQ(TamanhoDoVisualizador({1050, 1010}, 33), QSize(346, 333));
}

TEST(Visualizador, AjusteSemAmpliar)
{
    // Client 1000 × 700: the box left by the margins is 976 × 650.
    EXPECT_EQ(RetanguloDaImagemNoVisualizador({1000, 700}, {4000, 3000}), QRect(66, 12, 867, 650));
    // Smaller than the box, so it keeps its size and is only centred: x is 12 + (976 - 200) / 2 =
    // 400, y is 12 + (650 - 100) / 2 = 287.
    EXPECT_EQ(RetanguloDaImagemNoVisualizador({1000, 700}, {200, 100}), QRect(400, 287, 200, 100));
    // A sliver never vanishes.
    EXPECT_EQ(RetanguloDaImagemNoVisualizador({1000, 700}, {100000, 10}).height(), 1);
    // An image without a size gives an empty rectangle instead of a division by zero.
    EXPECT_TRUE(RetanguloDaImagemNoVisualizador({1000, 700}, {0, 0}).isEmpty());
}

TEST(Visualizador, NavegacaoDaAVolta)
{
    // The index wraps modulo n in both directions: 1 + 7 = 8 leaves 2 with three images, and 0 - 1
    // becomes 2. With no images the index comes back unchanged.
    struct Caso {
        int atual, delta, n, esperado;
    } casos[] = {{2, 1, 3, 0}, {0, -1, 3, 2}, {0, 1, 1, 0}, {0, -1, 1, 0}, {1, 7, 3, 2}, {1, 1, 0, 1}};
    for (const auto& c : casos) EXPECT_EQ(IndiceNavegado(c.atual, c.delta, c.n), c.esperado);
}

namespace {
// An in-memory series for the viewer. cargas counts every attempt, failed ones included.
struct Fonte : IFonteVisualizadorC {
    QList<QImage> imagens;
    QStringList erros;  // per image; "-" fails with an empty reason
    int cargas = 0;
    int Quantidade() override { return int(imagens.size()); }
    QString RotuloDe(int i) override { return QStringLiteral("Foto %1").arg(i + 1); }
    bool CarregarImagem(int i, QImage& destino, QString& erro) override
    {
        ++cargas;
        // value() yields an empty string beyond the end of the list, so a test that sets no erros
        // gets only successful loads.
        if (!erros.value(i).isEmpty()) {
            erro = erros[i] == QLatin1String("-") ? QString() : erros[i];
            return false;
        }
        destino = imagens[i];
        return true;
    }
};

QImage Cheia(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
} // namespace

TEST(Visualizador, TeclasRodaECliqueSobreUmaSerie)
{
    Fonte f;
    f.imagens = {Cheia(400, 300, Qt::red), Cheia(50, 40, Qt::green), Cheia(10, 10, Qt::blue)};
    f.erros = {QString(), QStringLiteral("-"), QStringLiteral("Arquivo sumiu")};
    // Opens on the image that fails. The constructor already loads it, so title and error can be
    // checked before show.
    TVisualizadorC v(&f, 2, 60);
    EXPECT_EQ(v.size(), TamanhoDoVisualizador(QGuiApplication::primaryScreen()->availableGeometry().size(), 60));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Foto 3   (3 de 3)"));
    EXPECT_EQ(v.Erro(), QStringLiteral("Arquivo sumiu"));
    // No minimise and no maximise on the title bar.
    EXPECT_FALSE(v.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowMaximizeButtonHint);
    v.show();

    QTest::keyClick(&v, Qt::Key_Right);  // last → first
    EXPECT_EQ(v.Indice(), 0);
    // A successful load must clear the error left by the previous image.
    EXPECT_TRUE(v.Erro().isEmpty());
    EXPECT_EQ(v.Imagem().size(), QSize(400, 300));
    QTest::keyClick(&v, Qt::Key_Left);  // first → last
    EXPECT_EQ(v.Indice(), 2);
    QTest::keyClick(&v, Qt::Key_Home);
    EXPECT_EQ(v.Indice(), 0);
    const int antes = f.cargas;
    QTest::keyClick(&v, Qt::Key_Home);  // loads again even when shown
    EXPECT_EQ(f.cargas, antes + 1);

    QWheelEvent roda(QPointF(10, 10), v.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // Turning the wheel down goes to the next image, here index 1, whose load fails without a
    // reason.
    QCoreApplication::sendEvent(&v, &roda);
    EXPECT_EQ(v.Indice(), 1);
    EXPECT_TRUE(roda.isAccepted());
    // An empty reason still tells the user.
    EXPECT_EQ(v.Erro(), QStringLiteral("Não foi possível abrir a imagem."));
    SalvarRetrato(v.grab().toImage(), QStringLiteral("visualizador_erro"));

    // Up steps back from 1 to 0, the red image, which loads again.
    QTest::keyClick(&v, Qt::Key_Up);
    const QImage img = v.grab().toImage();
    SalvarRetrato(img, QStringLiteral("visualizador"));
    // The image is drawn fitted in the middle on the navy background.
    EXPECT_EQ(img.pixelColor(2, 2), ParaQColor(CorFundoVisualizador));
    // Asks the same function the fit test checks, since the window size depends on the screen.
    const QRect alvo = RetanguloDaImagemNoVisualizador(v.size(), {400, 300});
    EXPECT_EQ(img.pixelColor(alvo.center()), QColor(Qt::red));

    // A click anywhere closes the window, and the dialog ends as rejected.
    QTest::mouseClick(&v, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);
}

TEST(Visualizador, EscFechaEUmaSoImagemFica)
{
    Fonte f;
    f.imagens = {Cheia(10, 10, Qt::red)};
    TVisualizadorC v(&f, 0, 80);
    v.show();
    QTest::keyClick(&v, Qt::Key_Right);
    QTest::keyClick(&v, Qt::Key_Left);
    EXPECT_EQ(v.Indice(), 0);
    // With one image, Right and Left land on the same index and do not load again; Home, in the
    // test above, does.
    EXPECT_EQ(f.cargas, 1);
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());

    // A null source, a negative index and one equal to the count all give -1, which no valid index
    // can be.
    EXPECT_EQ(MostrarVisualizador(nullptr, 0, 80), -1);
    EXPECT_EQ(MostrarVisualizador(&f, -1, 80), -1);
    EXPECT_EQ(MostrarVisualizador(&f, 1, 80), -1);
}
