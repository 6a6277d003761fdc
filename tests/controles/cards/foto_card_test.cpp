// Photo card: fit and fill, the key fallback (and "0" never asked), the seal
// with its halo and its shrink, the hover veil, and the pictures.
#include "controles/cards/foto_card.h"
#include "controles/cards/card_contexto.h"
#include "controles/foundation/desenho.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QBuffer>
#include <QEnterEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// Returns a plain one-colour picture encoded as PNG, the form in which the cache receives its
// images. PNG is lossless, so the tests can compare exact colours instead of using a tolerance.
QByteArray Foto(QColor cor, QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}
} // namespace

TEST(FotoCard, EncaixarEPreencher)
{
    struct Caso {
        QSize imagem;
        QRect area;
        TAjusteFotoC ajuste;
        QRect esperado;
    };
    // Filling uses the larger scale and fitting the smaller, both centred. For 40 x 80 in 60 x 60,
    // filling scales by 1.5 to 60 x 120 and starts at (60 - 120) / 2 = -30; fitting scales by 0.75
    // to 30 x 60 and starts at x = 15. The last two cases have a zero size, where no scale can be
    // computed and the area comes back as it is.
    const Caso casos[] = {
        {{40, 80}, {0, 0, 60, 60}, afPreencher, {0, -30, 60, 120}},  // tall: crops top and bottom evenly
        {{40, 80}, {0, 0, 60, 60}, afEncaixar, {15, 0, 30, 60}},
        {{120, 60}, {10, 10, 60, 60}, afEncaixar, {10, 25, 60, 30}},
        {{0, 80}, {0, 0, 60, 60}, afPreencher, {0, 0, 60, 60}},  // no image size: the area
        {{40, 40}, {0, 0, 0, 60}, afEncaixar, {0, 0, 0, 60}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetanguloDaImagem(c.imagem.width(), c.imagem.height(), c.area, c.ajuste), c.esperado);
}

TEST(FotoCard, ChaveDoCampoContextoOuLiteralEZeroNuncaPede)
{
    mesalto::dados::ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("codproduto"), mesalto::dados::TipoCampo::Texto, 10);
    ds.Open();
    // The first record holds the key "0" and the second a null, the two cases that must not be
    // confused.
    ds.AppendRecord({QStringLiteral("0")});
    ds.AppendRecord({QVariant()});
    ds.First();
    TCacheImagensC cache;
    QStringList pedidos;
    // Notes every key asked for, so the test can prove both that a request was made and that none
    // was.
    cache.OnCarregarImagem = [&](TCacheImagensC*, const QString& k, int, TDestinoImagensC& d) {
        pedidos << k;
        d.Definir(k, Foto(Qt::red, QSize(40, 80)));
    };
    cache.setPedirAoConsultar(true);
    QWidget forma;
    forma.resize(100, 100);
    TFotoCardC f(&forma);
    f.setGeometry(0, 0, 60, 60);
    f.setImagens(&cache);
    f.setDataSource(&ds);
    f.setCampoChave(QStringLiteral("codproduto"));
    f.setChave(QStringLiteral("99"));
    // The field has a value, so it wins over the literal "99"; "0" is not treated as empty.
    EXPECT_EQ(f.ChaveDaFoto(), QStringLiteral("0"));
    forma.show();
    Retratar(&f, QStringLiteral("foto_sem_imagem"));
    // The card has been painted with a cache that may ask on lookup, so an empty list means the
    // key "0" was held back.
    EXPECT_TRUE(pedidos.isEmpty());
    ds.Next();  // empty field: no list context here, so the literal key
    EXPECT_EQ(f.ChaveDaFoto(), QStringLiteral("99"));
    EXPECT_EQ(f.LadoDaFoto(), 60);
    // Loads the picture for the side the card reports, 60, before the pictures below are taken.
    // The key must have been asked for once.
    cache.Garantir({QStringLiteral("99")}, 60);
    EXPECT_EQ(pedidos, QStringList{"99"});
    f.setAjuste(afPreencher);
    const QImage img = Retratar(&f, QStringLiteral("foto_preenchida"));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::red));  // filled to the corners
    f.setAjuste(afEncaixar);
    // The 40 x 80 photo now takes 30 x 60, from x = 15 to 44: x = 2 lies beside it and x = 30 in
    // its middle.
    const QImage enc = Retratar(&f, QStringLiteral("foto_encaixada"));
    EXPECT_NE(enc.pixelColor(2, 30), QColor(Qt::red));  // the sides stay free
    EXPECT_EQ(enc.pixelColor(30, 30), QColor(Qt::red));
}

TEST(FotoCard, SeloSaiDaFotoComHaloEEncolhe)
{
    QWidget forma;
    forma.resize(120, 100);
    forma.setStyleSheet(QStringLiteral("background: white"));
    TCacheImagensC cache;
    cache.OnCarregarImagem = [&](TCacheImagensC*, const QString& k, int, TDestinoImagensC& d) {
        d.Definir(k, Foto(QColor(40, 120, 200), QSize(80, 80)));
    };
    cache.setPedirAoConsultar(true);
    TFotoCardC f(&forma);
    f.setGeometry(10, 10, 72, 72);
    f.setImagens(&cache);
    f.setChave(QStringLiteral("5"));
    f.setAjuste(afPreencher);
    f.setRaioCanto(10);
    f.setPosicaoSelo(psSuperiorDireito);
    f.setSaidaSeloX(6);
    f.setSaidaSeloY(6);
    f.setTextoSelo(QStringLiteral("12"));
    // The seal sticks out by 6 at the top and on the right, so the photo gives up 6 on those
    // sides: 72 - 6 = 66, starting at y = 6. The seal stays within the control's own bounds.
    EXPECT_EQ(f.AreaDaFoto(), QRect(0, 6, 66, 66));
    const QRect selo = f.RetanguloDoSelo();
    // Two pixels are kept for the halo; the further 1 is there because QRect::right() is the last
    // column inside, here 69.
    EXPECT_EQ(selo.right(), 72 - 2 - 1);
    EXPECT_EQ(selo.top(), 2);
    forma.show();
    cache.Garantir({QStringLiteral("5")}, f.LadoDaFoto());
    const QImage img = Retratar(&f, QStringLiteral("foto_selo"));
    EXPECT_EQ(img.pixelColor(30, 40), QColor(40, 120, 200));
    EXPECT_EQ(img.pixelColor(selo.left() + 2, selo.center().y()), ParaQColor(Paleta.Acento));
    // The halo: the card's background between the seal and the photo.
    EXPECT_EQ(img.pixelColor(selo.center().x(), selo.bottom() + 1), ParaQColor(CorDeFundoDoConteiner(&f)));

    f.setTextoSelo(QStringLiteral("Muito maior que a foto"));
    // A long text stops at the control's width less the halo on both sides, 72 - 4 = 68.
    EXPECT_EQ(f.RetanguloDoSelo().width(), 72 - 4);
    f.resize(6, 6);
    // A control of 6 pixels would leave only 2 for the seal, so a minimum of 8 applies and the
    // width never turns negative.
    EXPECT_EQ(f.RetanguloDoSelo().width(), 8);
}

TEST(FotoCard, VeuDaTrocaSoComPermissao)
{
    QWidget forma;
    forma.resize(80, 80);
    TFotoCardC f(&forma);
    f.setGeometry(0, 0, 60, 60);
    forma.show();
    // The look without the pointer, used both to measure the veil and to prove that it goes away
    // completely.
    const QImage antes = f.grab().toImage();
    QEnterEvent entrar(QPointF(30, 30), QPointF(30, 30), QPointF(30, 30));
    // Sent by hand, so the test does not depend on where the real pointer is.
    QCoreApplication::sendEvent(&f, &entrar);
    EXPECT_TRUE(f.SobMouse());
    const QImage veu = Retratar(&f, QStringLiteral("foto_veu"));
    EXPECT_LT(veu.pixelColor(5, 5).lightness(), antes.pixelColor(5, 5).lightness() / 2);
    // Withdrawing the permission must end the hover at once. No leave event is sent, so a state
    // cleared only on leaving would keep the veil.
    f.setPermitirTrocar(false);
    EXPECT_FALSE(f.SobMouse());
    EXPECT_EQ(f.grab().toImage().pixelColor(5, 5), antes.pixelColor(5, 5));
}
