/*
 * Checks that product photos stored in the database reach the image cache by batch, and that
 * unreadable ones are left out without spoiling the others.
 */
#include "mesa_telas/caches_comum_v2.h"
#include "suporte/banco_teste.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

class CachesV2 : public ::mesalto::teste::TesteComBanco {};

TEST_F(CachesV2, FotoDoProdutoChegaPeloLoteECorrompidaFicaSem) {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, fotonobanco) values "
                                   "(12, 'Tapioca', :f), (13, 'Quebrada', :g)"),
                    {{QStringLiteral("f"), png}, {QStringLiteral("g"), QByteArray("isto nao e imagem")}});
    mesa::TDMComumRestV2 dm(conn());
    TCachesComumRestV2 caches(dm);
    EXPECT_EQ(caches.cacheProdutos.Capacidade(), 400);
    // "abc" is no product code; asking for it must not keep product 12 from loading.
    caches.cacheProdutos.Garantir({QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("abc")}, 32);
    // The cache loads in pieces. The limit of 10 lets the test end even if the queue never
    // empties.
    for (int i = 0; i < 10 && caches.cacheProdutos.FilaPendente() > 0; ++i)
        caches.cacheProdutos.ProcessarPedaco();
    EXPECT_NE(caches.cacheProdutos.ImagemDe(QStringLiteral("12"), 32), nullptr);
    EXPECT_EQ(caches.cacheProdutos.ImagemDe(QStringLiteral("13"), 32), nullptr); // corrupt: skipped
}

} // namespace
} // namespace mesalto::mesa_telas
