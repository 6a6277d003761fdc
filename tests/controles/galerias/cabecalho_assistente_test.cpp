// The wizard header: step states and colours, the size rules, picture side
// and clicks.
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"

#include "controles/retrato_teste.h"

#include <QBuffer>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// Checks the wizard header by painting it and sampling pixels, by setting properties and reading
// back what was kept, and by sending mouse clicks. Perto compares colours channel by channel with
// a difference below 12, so small blending in the painted picture does not fail a test. AreasPasso
// and RetanguloImagem tell the tests where to sample and click, and they are read once the size,
// steps and picture that they depend on are set.
bool Perto(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}
} // namespace

TEST(CabecalhoAssistente, PassoDoisDeQuatro)
{
    TWizardHeaderC h;
    h.resize(760, 72);
    h.setEyebrow(QStringLiteral("Novo produto"));
    h.setTitulo(QStringLiteral("Pizza grande"));
    h.setPassos({QStringLiteral("Produto"), QStringLiteral("Adicionais"), QStringLiteral("Opcoes"),
                 QStringLiteral("Conferir")});
    // Steps count from 0, so this is the third, with two done before it and one to come.
    h.setPassoAtivo(2);
    const QImage img = Retratar(&h, QStringLiteral("cabecalho_assistente"));
    const auto& areas = h.AreasPasso();
    ASSERT_EQ(areas.size(), 4);
    EXPECT_EQ(areas[1].left() - areas[0].left(), 104);
    // right() is the last column inside the rectangle, so the + 1 gives the true edge, 20 from the
    // header's end.
    EXPECT_EQ(areas[3].right() + 1, 760 - 20);
    // Done steps filled green (the tick is white, so sample off-centre).
    const QPoint borda0 = areas[0].center() + QPoint(0, areas[0].height() / 2 - 4);
    // The point is 4 above the lowest edge of the circle, below the mark in its middle.
    EXPECT_TRUE(Perto(img.pixelColor(borda0), ParaQColor(Paleta.Sucesso))) << img.pixelColor(borda0).name().toStdString();
    // The active one white, the future one in the band colour inside its border.
    const QPoint borda2 = areas[2].center() + QPoint(0, areas[2].height() / 2 - 4);
    EXPECT_TRUE(Perto(img.pixelColor(borda2), Qt::white));
    const QPoint dentro3 = areas[3].center() + QPoint(0, areas[3].height() / 2 - 4);
    EXPECT_TRUE(Perto(img.pixelColor(dentro3), ParaQColor(Paleta.Acento)));
    // Lines: done up to step 2 in green, then the line colour.
    const int ylinha = areas[0].center().y();
    // The midpoint between two circles falls on the line that joins them. The line leading into
    // the active step already counts as done; the one leaving it does not.
    EXPECT_TRUE(Perto(img.pixelColor((areas[1].right() + areas[2].left()) / 2, ylinha), ParaQColor(Paleta.Sucesso)));
    EXPECT_TRUE(Perto(img.pixelColor((areas[2].right() + areas[3].left()) / 2, ylinha), ParaQColor(Paleta.AcentoBorda)));

    // A click on step 1 raises its index.
    int clicado = -1;
    h.OnPassoClick = [&](TWizardHeaderC*, int p) { clicado = p; };
    QTest::mouseClick(&h, Qt::LeftButton, Qt::NoModifier, areas[1].center());
    EXPECT_EQ(clicado, 1);
    // Reset first, so a value left by the left click cannot be taken for a new one.
    clicado = -1;
    QTest::mouseClick(&h, Qt::RightButton, Qt::NoModifier, areas[1].center());
    EXPECT_EQ(clicado, -1);
}

TEST(CabecalhoAssistente, RegrasDeTamanhoEPassos)
{
    TWizardHeaderC h;
    h.setLarguraPasso(44);
    h.setDiametroPasso(40);
    // A step must be at least 8 wider than its circle: the diameter of 40 raises the width from 44
    // to 48, and the later request for 30 also ends at 48.
    EXPECT_EQ(h.LarguraPasso(), 48);
    h.setLarguraPasso(30);
    EXPECT_EQ(h.LarguraPasso(), 48);
    h.setDiametroPasso(7);
    // 7 is refused and the former diameter stays, as does the indent of 20 when −1 is given.
    EXPECT_EQ(h.DiametroPasso(), 40);
    h.setRecuo(-1);
    EXPECT_EQ(h.Recuo(), 20);
    // A form rescaled to 150 % scales the step measures.
    h.ChangeScale(144, 96, false);
    // 144 / 96 = 1.5, so 40 becomes 60, 48 becomes 72 and 20 becomes 30.
    EXPECT_EQ(h.DiametroPasso(), 60);
    EXPECT_EQ(h.LarguraPasso(), 72);
    EXPECT_EQ(h.Recuo(), 30);
    h.ChangeScale(96, 144, false);

    // Without steps there is nothing further to go to, so the header counts as being on the last
    // one.
    EXPECT_TRUE(h.UltimoPasso());
    h.setPassos({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_FALSE(h.Voltar());
    EXPECT_TRUE(h.PrimeiroPasso());
    // Three steps allow two advances, 0 to 1 to 2. The third returns false and leaves the index
    // alone, as Voltar did at 0.
    EXPECT_TRUE(h.Avancar());
    EXPECT_TRUE(h.Avancar());
    EXPECT_FALSE(h.Avancar());
    EXPECT_EQ(h.PassoAtivo(), 2);
    EXPECT_TRUE(h.UltimoPasso());
    h.setPassoAtivo(9);
    EXPECT_EQ(h.PassoAtivo(), 2);
    // Fewer steps pull the active one back to the new last.
    h.setPassos({QStringLiteral("A")});
    EXPECT_EQ(h.PassoAtivo(), 0);
    h.setPassoAtivo(-3);
    EXPECT_EQ(h.PassoAtivo(), 0);
}

TEST(CabecalhoAssistente, ImagemECliqueNaImagem)
{
    // Declared before the header that points to it, so it is destroyed after it.
    TCacheImagensC cache;
    QStringList pedidas;
    // Stands in for a real source: it notes the keys asked for, then encodes one plain red picture
    // as PNG in memory and hands the same bytes over for each key.
    cache.OnCarregarLote = [&](TCacheImagensC*, const QStringList& chaves, TDestinoImagensC& destino) {
        pedidas << chaves;
        QImage img(80, 60, QImage::Format_RGB32);
        img.fill(QColor(200, 40, 40));
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        for (const QString& c : chaves) destino.Definir(c, bytes);
    };
    TWizardHeaderC h;
    h.resize(600, 72);
    h.setTitulo(QStringLiteral("Cardápio do aplicativo"));
    EXPECT_EQ(h.LadoMiniatura(), 48);
    EXPECT_TRUE(h.RetanguloImagem().isEmpty());
    h.setImagens(&cache);
    h.setChaveImagem(QStringLiteral("15"));
    // The picture is asked for as soon as the key is set, before any painting, and only once.
    EXPECT_EQ(pedidas, QStringList{QStringLiteral("15")});
    // A side of 48 in a height of 72 leaves (72 − 48) / 2 = 12 above, and x is the indent of 20.
    EXPECT_EQ(h.RetanguloImagem(), QRect(20, 12, 48, 48));
    h.setLadoImagem(45);
    // The side asked for is not always the one used: 45 gives 40, so read LadoMiniatura for the
    // real measure.
    EXPECT_EQ(h.LadoMiniatura(), 40);

    h.setPassos({QStringLiteral("Um"), QStringLiteral("Dois")});
    const QImage img = Retratar(&h, QStringLiteral("cabecalho_assistente_imagem"));
    // The picture is 80 x 60 in a square place, but of a single colour, so the centre is red
    // however it is fitted.
    EXPECT_TRUE(Perto(img.pixelColor(h.RetanguloImagem().center()), QColor(200, 40, 40)));

    int passo = -1, imagem = 0;
    h.OnPassoClick = [&](TWizardHeaderC*, int p) { passo = p; };
    h.OnClickImagem = [&](TWizardHeaderC*) { ++imagem; };
    QTest::mouseClick(&h, Qt::LeftButton, Qt::NoModifier, h.RetanguloImagem().center());
    EXPECT_EQ(imagem, 1);
    // A click on the picture must not be reported as a click on a step as well.
    EXPECT_EQ(passo, -1);

    // Without steps the title keeps the whole width.
    TWizardHeaderC plano;
    plano.resize(300, 72);
    plano.setTitulo(QStringLiteral("Configuração do cardápio"));
    Retratar(&plano, QStringLiteral("cabecalho_assistente_sem_passos"));
    EXPECT_TRUE(plano.AreasPasso().isEmpty());
}
