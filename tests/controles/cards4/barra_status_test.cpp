// The status bar: segment flow on both sides, separators, keys, hover halo,
// clicks and the pill font.
#include "controles/cards/barra_status.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"
#include "controles/retrato_teste.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

MESALTO_AMBIENTE_TELA;

TEST(BarraStatus, SegmentosFluemDosDoisLados)
{
    // Widths 50, hidden, 30 (right), 40, 20 (right) in a bar 400 wide.
    const QVector<QRect> r =
        DisporSegmentos({50, -1, 30, 40, 20}, {false, false, true, false, true}, 400, 28);
    EXPECT_EQ(r[0], QRect(12, 0, 50, 28));
    EXPECT_TRUE(r[1].isEmpty()); // no room, no gap
    EXPECT_EQ(r[2], QRect(358, 0, 30, 28));
    EXPECT_EQ(r[3], QRect(12 + 50 + 18, 0, 40, 28));
    EXPECT_EQ(r[4], QRect(358 - 18 - 20, 0, 20, 28));
}

namespace {
struct Barra {
    TBarraStatusC b;
    Barra()
    {
        b.resize(640, 28);
        auto* caixa = b.Acrescentar(QStringLiteral("Caixa"), icNenhum, QStringLiteral("caixa"), false);
        caixa->setCorPonto(Paleta.Sucesso);
        caixa->setHaloPonto(true);
        caixa->setValor(QStringLiteral("aberto"));
        auto* oculto = b.Acrescentar(QStringLiteral("Oculto"), icNenhum, QStringLiteral("oculto"), false);
        oculto->setVisivel(false);
        auto* mesas = b.Acrescentar(QStringLiteral("Mesas"), icMesa, QStringLiteral("mesas"), false);
        mesas->setValor(QStringLiteral("12/30"));
        auto* pedidos = b.Acrescentar(QStringLiteral("Delivery"), icNenhum, QStringLiteral("delivery"), true);
        pedidos->setChip(QStringLiteral("3 novos"));
        b.Acrescentar(QStringLiteral("Operador: Ana"), icNenhum, QStringLiteral("operador"), true);
    }
};
} // namespace

TEST(BarraStatus, LarguraSeparadoresChaveERetrato)
{
    Barra t;
    // The dot takes 8 + 6 only when there is one; the icon 14 + 5.
    const QFont f = t.b.font();
    QFont negrito = f;
    negrito.setBold(true);
    EXPECT_EQ(t.b.LarguraDoSegmento(0), LarguraDoTexto(f, QStringLiteral("Caixa")) + 5 +
                                            LarguraDoTexto(negrito, QStringLiteral("aberto")) + 14);
    EXPECT_EQ(t.b.LarguraDoSegmento(4), LarguraDoTexto(f, QStringLiteral("Operador: Ana")));
    EXPECT_EQ(t.b.LarguraDoSegmento(1), -1);
    EXPECT_TRUE(t.b.RetanguloDoItem(1).isEmpty());
    EXPECT_TRUE(t.b.RetanguloDoItem(9).isEmpty());
    EXPECT_EQ(t.b.RetanguloDoItem(2).left(), t.b.RetanguloDoItem(0).right() + 1 + 18);

    EXPECT_EQ(t.b.ItemDaChave(QStringLiteral("MESAS")), t.b.Item(2));
    EXPECT_EQ(t.b.ItemDaChave(QStringLiteral("nada")), nullptr);

    const QImage img = Retratar(&t.b, QStringLiteral("barra_status"));
    EXPECT_EQ(img.pixelColor(5, 10), ParaQColor(Paleta.SuperficieAlt));
    EXPECT_EQ(img.pixelColor(5, 0), ParaQColor(Paleta.Borda));
    // A separator between the two left segments, none after the last left one.
    const int xs = t.b.RetanguloDoItem(0).right() + 1 + 9;
    EXPECT_EQ(img.pixelColor(xs, 14), ParaQColor(Paleta.Separador));
    const int xDepois = t.b.RetanguloDoItem(2).right() + 1 + 9;
    EXPECT_EQ(img.pixelColor(xDepois, 14), ParaQColor(Paleta.SuperficieAlt));
    // Right side: separator left of "Delivery", which is followed by "Operador".
    EXPECT_EQ(img.pixelColor(t.b.RetanguloDoItem(3).left() - 9, 14), ParaQColor(Paleta.Separador));
    // The dot and its halo on the bar background.
    const QRect r0 = t.b.RetanguloDoItem(0);
    EXPECT_EQ(img.pixelColor(r0.left() + 3, 14), ParaQColor(Paleta.Sucesso));
    const QColor halo = img.pixelColor(r0.left() - 2, 14);
    EXPECT_EQ(halo, ParaQColor(MisturarCores(Paleta.SuperficieAlt, Paleta.Sucesso, 0.18)));

    // Hovered, the halo takes the hover background.
    Mover(&t.b, r0.center());
    EXPECT_EQ(t.b.Sob(), 0);
    const QImage sob = t.b.grab().toImage();
    EXPECT_EQ(sob.pixelColor(r0.left() - 2, 14),
              ParaQColor(MisturarCores(Paleta.Superficie, Paleta.Sucesso, 0.18)));
}

TEST(BarraStatus, CliqueSoNoMesmoSegmentoEFonteDaPilula)
{
    Barra t;
    QStringList cliques;
    t.b.OnClicarItem = [&](const QString& chave, int i) { cliques << chave + QString::number(i); };
    const QPoint mesas = t.b.RetanguloDoItem(2).center();
    QTest::mouseClick(&t.b, Qt::LeftButton, {}, mesas);
    QTest::mousePress(&t.b, Qt::LeftButton, {}, mesas);
    QTest::mouseRelease(&t.b, Qt::LeftButton, {}, t.b.RetanguloDoItem(0).center());
    EXPECT_EQ(cliques, QStringList{QStringLiteral("mesas2")});
    EXPECT_EQ(t.b.ItemEm(QPoint(mesas.x(), 28)), -1);

    // Untouched, the pills use the theme font at the text size; changed, the new one.
    EXPECT_EQ(t.b.FonteDasPilulas().pixelSize(), FonteDaPaleta(Paleta.TamanhoTexto).pixelSize());
    const int antes = t.b.LarguraDoSegmento(3);
    QFont grande = t.b.FonteChip();
    grande.setPixelSize(20);
    t.b.setFonteChip(grande);
    EXPECT_GT(t.b.LarguraDoSegmento(3), antes);
    t.b.setAlturaChip(-3);
    t.b.setRecuoChip(-2);
    EXPECT_EQ(t.b.AlturaChip(), 0);
    EXPECT_EQ(t.b.RecuoChip(), -1);
}
