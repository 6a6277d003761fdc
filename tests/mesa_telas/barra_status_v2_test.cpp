/*
 * Builds the status bar, feeds it the segments for an open and then a closed cash register, and
 * checks texts, visibility and painted colours. The same bar serves both states, so the second
 * half also proves that nothing of the first is left showing. Items are read by key, while their
 * rectangles are asked for by index.
 */
#include "mesa_telas/barra_status_v2.h"
#include "retrato.h"

#include <QColor>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

using controles::TBarraStatusC;

// True when some pixel of ARet is within a small distance of ACor.
bool TemCor(const QImage& AImg, const QRect& ARet, const QColor& ACor) {
    // QRect's bottom and right are inclusive, hence `<=`. An empty rectangle gives no pixels and
    // so false, which is why the callers assert that it is not empty first.
    for (int y = ARet.top(); y <= ARet.bottom(); ++y)
        for (int x = ARet.left(); x <= ARet.right(); ++x) {
            const QColor c = AImg.pixelColor(x, y);
            // The three channel differences are summed: 9 off in each gives 27 and matches, 10 in
            // each gives 30 and does not.
            if (qAbs(c.red() - ACor.red()) + qAbs(c.green() - ACor.green()) + qAbs(c.blue() - ACor.blue()) < 30)
                return true;
        }
    return false;
}

// Turns a key into the position that RetanguloDoItem needs, or -1 when no item has it.
int Indice(const TBarraStatusC& b, const char* chave) {
    for (int i = 0; i < b.Quantidade(); ++i)
        if (b.Item(i)->Chave == QLatin1String(chave))
            return i;
    return -1;
}

TEST(BarraStatusV2, CaixaAbertoEDepoisFechado) {
    teste::FonteDosRetratos();
    TBarraStatusC b;
    b.resize(1024, 28);
    MontarBarraStatusV2(b);
    ASSERT_EQ(b.Quantidade(), 7);

    // "2 · ABERTO" is split on the bar: the number goes to the text "Caixa 2" and the state to the
    // chip.
    MostrarBarraStatusV2(b, mesa::SegmentosDaBarra(QStringLiteral("MARIA"), QStringLiteral("2 · ABERTO"),
                                                     QStringLiteral("18/12/2026 08:00"), QStringLiteral("db01"),
                                                     true, QStringLiteral("2.1.0")));
    EXPECT_EQ(b.ItemDaChave("usuario")->Valor(), "MARIA");
    EXPECT_EQ(b.ItemDaChave("usuario")->Texto(), QStringLiteral("Usuário:"));
    EXPECT_EQ(b.ItemDaChave("caixaaberto")->Texto(), "Caixa 2");
    EXPECT_EQ(b.ItemDaChave("caixaaberto")->Chip(), "ABERTO");
    EXPECT_FALSE(b.ItemDaChave("caixafechado")->Visivel());
    EXPECT_FALSE(b.ItemDaChave("caixasemestado")->Visivel());
    EXPECT_EQ(b.ItemDaChave("servidor")->Texto(), "Servidor db01");
    EXPECT_TRUE(b.ItemDaChave("versao")->AlinhaDireita());
    auto img = teste::Retratar(&b, QStringLiteral("barra_status_v2_aberto"));
    const QRect aberto = b.RetanguloDoItem(Indice(b, "caixaaberto"));
    ASSERT_FALSE(aberto.isEmpty());
    EXPECT_TRUE(TemCor(img, aberto, QColor(0x2E, 0x7D, 0x4F)));
    // A hidden item takes no room.
    EXPECT_TRUE(b.RetanguloDoItem(Indice(b, "caixafechado")).isEmpty());
    // Version and server flow from the right edge.
    EXPECT_GT(b.RetanguloDoItem(Indice(b, "servidor")).left(), 512);

    // The opening time is empty here, so its item must disappear too.
    MostrarBarraStatusV2(b, mesa::SegmentosDaBarra(QStringLiteral("MARIA"), QStringLiteral("2 · FECHADO"),
                                                     {}, QStringLiteral("db01"), false, QStringLiteral("2.1.0")));
    EXPECT_FALSE(b.ItemDaChave("caixaaberto")->Visivel());
    EXPECT_TRUE(b.ItemDaChave("caixafechado")->Visivel());
    EXPECT_FALSE(b.ItemDaChave("abertura")->Visivel());
    img = teste::Retratar(&b, QStringLiteral("barra_status_v2_fechado"));
    const QRect fechado = b.RetanguloDoItem(Indice(b, "caixafechado"));
    ASSERT_FALSE(fechado.isEmpty());
    EXPECT_TRUE(TemCor(img, fechado, QColor(0xA3, 0x2D, 0x2D)));
    // The left half must have lost the open state's green.
    EXPECT_FALSE(TemCor(img, QRect(0, 0, 512, 28), QColor(0x2E, 0x7D, 0x4F)));
}

} // namespace
} // namespace mesalto::mesa_telas
