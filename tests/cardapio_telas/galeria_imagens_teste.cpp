// The gallery window over a product's photos on PostgreSQL, rendered offscreen.

#include "suporte/retrato_verificado.h"
#include "cardapio_telas/galeria_imagens.h"
#include "controles/cards/galeria_fotos.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;

namespace {

QByteArray Jpeg(QColor cor)
{
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    return bytes;
}

void Retratar(QWidget* w, const QString& nome)
{
    // The gallery's tile area scrolls: a tile beyond its edge is scrolled away.
    mesalto::teste::RegrasDoRetrato r;
    for (QWidget* a : w->findChildren<QWidget*>())
        if (a->inherits("mesalto::controles::TAreaGaleriaC"))
            r.rolam << a;
    mesalto::teste::RetratarVerificado(w, QStringLiteral("cardapio"), nome, r);
}

class JanelaGaleria : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao) values (7, 'Pizza Margherita')"));
    }
};

TEST_F(JanelaGaleria, ShowsTheOwnersPhotosInOrderAndClearsTheOldPhotoAfterTheLastIsRemoved)
{
    {
        cardapio::TFonteImagensBancoC s(&conn(), cardapio::TMapaImagensC::Polimorfica(QStringLiteral("produto")));
        s.setChaveDono(7);
        for (QColor c : {QColor(200, 60, 40), QColor(240, 180, 40), QColor(60, 140, 70)})
            ASSERT_GT(s.InserirBytes(Jpeg(c)), 0);
    }
    TFGaleriaImagens w(conn(), QStringLiteral("produto"), 7, QStringLiteral("  Pizza Margherita "));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Imagens de Pizza Margherita"));
    EXPECT_EQ(w.lblAjuda()->text(),
              QStringLiteral("Arraste fotos para cá. A primeira da fila é a que aparece no PDV e no aplicativo."));
    EXPECT_EQ(w.galFotos()->Quantidade(), 3);
    EXPECT_EQ(w.cacheGaleria().TamanhoMaximoKB(), 2048);
    QTest::qWait(50);
    Retratar(&w, QStringLiteral("galeria_imagens"));

    // The third photo moved to the front through the gallery's order event.
    QStringList ids;
    for (const auto& f : w.Fonte().Listar())
        ids.prepend(QString::number(f.id));
    w.galFotos()->OnOrdenarFotos(w.galFotos(), ids);
    EXPECT_EQ(w.Fonte().Listar().first().id, ids.first().toInt());

    bool ok = false;
    for (const QString& id : ids)
        w.galFotos()->OnExcluirFoto(w.galFotos(), id.toInt(), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(w.galFotos()->Quantidade(), 0);
    EXPECT_FALSE(w.Alterou()); // the control raises the change itself; nothing clicked here yet
    EXPECT_FALSE(w.Concluir());
    EXPECT_FALSE(conn().executar(QStringLiteral("select fotonobanco from produto where codproduto = 7")).ehNulo(0, 0));
    w.galFotos()->OnFotosAlteradas()(w.galFotos());
    EXPECT_TRUE(w.Concluir());
    EXPECT_TRUE(conn().executar(QStringLiteral("select fotonobanco from produto where codproduto = 7")).ehNulo(0, 0));
}

TEST_F(JanelaGaleria, NothingOpensWithoutAnOwnerAndACacheServesOneSourceOnly)
{
    EXPECT_FALSE(TFGaleriaImagens::Abrir(&conn(), QStringLiteral("produto"), 0, QStringLiteral("x")));
    EXPECT_FALSE(TFGaleriaImagens::Abrir(&conn(), QStringLiteral(" "), 7, QStringLiteral("x")));
    EXPECT_FALSE(AbrirGaleriaProduto(0, QStringLiteral("x")));

    controles::TCacheImagensC cache;
    cache.setObjectName(QStringLiteral("cacheFotos"));
    int a = 0, b = 0;
    auto nada = [](controles::TCacheImagensC*, const QStringList&, controles::TDestinoImagensC&) {};
    PlugarCache(&cache, &a, nada, QStringLiteral("galeria"));
    PlugarCache(&cache, &a, nada, QStringLiteral("galeria")); // the same source again
    try {
        PlugarCache(&cache, &b, nada, QStringLiteral("tela"));
        FAIL() << "a second source was wired";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("PlugarCache: o cache \"cacheFotos\" ja esta servindo outra fonte de imagens. Use um "
                                 "TCacheImagensC dedicado para cada tela."));
    }
    DesplugarCache(&cache, &b); // not its loader: stays
    EXPECT_TRUE(bool(cache.OnCarregarLote));
    DesplugarCache(&cache, &a);
    EXPECT_FALSE(bool(cache.OnCarregarLote));
    PlugarCache(&cache, &b, nada, QStringLiteral("tela"));
}

} // namespace
