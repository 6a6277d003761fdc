#include "controles/foundation/imagem.h"
#include "controles/foundation/imagem_png.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numeric>

using namespace mesalto::controles;

namespace {

QByteArray codificar(const QImage& img, const char* formato) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

QImage cheia(int w, int h, QColor cor, QImage::Format f = QImage::Format_ARGB32) {
    QImage img(w, h, f);
    img.fill(cor);
    return img;
}

} // namespace

TEST(Lanczos, TabelaTemOsExtremosEAmostraDoNucleo) {
    const auto& t = TabelaLanczos();
    ASSERT_EQ(t.size(), 3073u);
    EXPECT_DOUBLE_EQ(t[0], 1.0);
    EXPECT_DOUBLE_EQ(t[3072], 0.0);
    EXPECT_NEAR(t[1024], 0.0, 1e-12); // zero crossing at x = 1
    EXPECT_NEAR(t[512], 3 * std::sin(M_PI / 2) * std::sin(M_PI / 6) / (M_PI * M_PI / 4), 1e-12);
}

TEST(Lanczos, PesosSomamUmEmCadaPixelParaReduzirAmpliarEIgualar) {
    struct Caso { int a, b, largo; };
    for (auto c : {Caso{100, 100, 7}, Caso{500, 256, 2 * 6 + 1}, Caso{10, 40, 7}, Caso{7, 3, 2 * 7 + 1}}) {
        TPesosEixoC p;
        CalcularPesosEixo(c.a, c.b, p);
        ASSERT_EQ(p.Largo, c.largo) << c.a << "->" << c.b;
        for (int i = 0; i < c.b; ++i) {
            const int* w = &p.Pesos[size_t(i) * p.Largo];
            EXPECT_EQ(std::accumulate(w, w + p.Conta[i], 0), UmPeso) << c.a << "->" << c.b << " i=" << i;
            EXPECT_GE(p.Inicio[i], 0);
            EXPECT_LE(p.Inicio[i] + p.Conta[i], c.a);
        }
    }
}

TEST(Lanczos, MesmoTamanhoDaPesoCheioAoPixelCentral) {
    TPesosEixoC p;
    CalcularPesosEixo(20, 20, p);
    // At the identity the kernel samples integer distances: zero except at the centre.
    const int i = 10;
    for (int k = 0; k < p.Conta[i]; ++k)
        EXPECT_EQ(p.Pesos[size_t(i) * p.Largo + k], p.Inicio[i] + k == i ? UmPeso : 0);
}

TEST(Lanczos, ImagemDeCorConstantePermaneceExata) {
    QImage origem = cheia(37, 23, QColor(10, 200, 77, 255), QImage::Format_ARGB32_Premultiplied);
    for (QSize alvo : {QSize(37, 23), QSize(11, 7), QSize(80, 50)}) {
        QImage saida(alvo, QImage::Format_ARGB32_Premultiplied);
        Reamostrar(origem.constBits(), int(origem.bytesPerLine()), 37, 23, saida.bits(), alvo.width(),
                   alvo.height());
        for (int y = 0; y < alvo.height(); ++y)
            for (int x = 0; x < alvo.width(); ++x)
                ASSERT_EQ(saida.pixel(x, y), origem.pixel(0, 0)) << alvo.width() << " " << x << "," << y;
    }
}

TEST(Lanczos, CoresFicamPremultiplicadasValidas) {
    // A hard edge between opaque white and transparent rings; colour never exceeds alpha.
    QImage origem(40, 40, QImage::Format_ARGB32_Premultiplied);
    origem.fill(Qt::transparent);
    QPainter(&origem).fillRect(10, 10, 20, 20, Qt::white);
    QImage saida;
    ASSERT_TRUE(ReduzirImagem(origem, 17, 17, saida));
    for (int y = 0; y < 17; ++y) {
        const uchar* l = saida.constScanLine(y);
        for (int x = 0; x < 17; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(l[x * 4 + c], l[x * 4 + 3]);
    }
}

TEST(Reducao, FotoGrandeEMetadaTresVezesAntesDoLanczos) {
    EXPECT_EQ(TamanhoAposMetades({4000, 3000}, {256, 192}), QSize(500, 375));
    EXPECT_EQ(TamanhoAposMetades({100, 50}, {200, 100}), QSize(100, 50));
    EXPECT_EQ(TamanhoAposMetades({767, 767}, {256, 256}), QSize(767, 767)); // 2.99: no halving
    QImage grande = cheia(4000, 3000, Qt::red, QImage::Format_ARGB32_Premultiplied);
    QImage saida;
    ASSERT_TRUE(ReduzirImagem(grande, 256, 192, saida));
    EXPECT_EQ(saida.size(), QSize(256, 192));
    EXPECT_EQ(saida.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(saida.pixel(100, 100), QColor(Qt::red).rgba());
    EXPECT_FALSE(ReduzirImagem(grande, 0, 10, saida));
}

TEST(Composicao, TransparenteSobreNenhumaViraBrancoESobrePretoViraPreto) {
    QImage px(1, 1, QImage::Format_ARGB32_Premultiplied);
    px.fill(Qt::transparent);
    QImage a = px, b = px;
    ComporSobreCor(a, clNone);
    ComporSobreCor(b, clBlack);
    EXPECT_EQ(a.pixel(0, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(b.pixel(0, 0), qRgba(0, 0, 0, 255));
    QImage meio(1, 1, QImage::Format_ARGB32_Premultiplied);
    meio.setPixel(0, 0, qRgba(100, 0, 0, 128)); // premultiplied red at half alpha
    ComporSobreCor(meio, RGBCor(0, 0, 255));
    EXPECT_EQ(meio.pixel(0, 0), qRgba(100, 0, (255 * 127 + 127) / 255, 255));
}

TEST(Decodificacao, EntradasRuinsDaoFalsoSemExcecao) {
    QImage img;
    bool grande = true;
    QByteArray vazio;
    QBuffer b0(&vazio);
    b0.open(QIODevice::ReadOnly);
    EXPECT_FALSE(DecodificarImagem(&b0, img, grande));
    EXPECT_FALSE(grande);
    QByteArray lixo("\xFF\xD8\xFF\xE0 isto nao e uma imagem", 30);
    QBuffer b1(&lixo);
    b1.open(QIODevice::ReadOnly);
    EXPECT_FALSE(DecodificarImagem(&b1, img, grande));
    EXPECT_TRUE(BitmapReduzidoDoStream(&b1, 100, clWhite, 24).isNull());
    EXPECT_EQ(PngReduzidoDoStream(&b1, 100), nullptr);
    EXPECT_FALSE(DecodificarImagem(nullptr, img, grande));
}

TEST(Decodificacao, ImagemAcimaDoLimiteDePixelsERecusada) {
    // 6000 x 5000 = 30,000,000 pixels: a BMP header is enough to tell the size.
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        const quint32 dados = 6000u * 5000u * 3u;
        s << quint8('B') << quint8('M') << quint32(54 + dados) << quint32(0) << quint32(54);
        s << quint32(40) << qint32(6000) << qint32(5000) << quint16(1) << quint16(24) << quint32(0)
          << quint32(dados) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        bytes.append(QByteArray(64, '\0'));
    }
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    QImage img;
    bool grande = false;
    EXPECT_FALSE(DecodificarImagem(&b, img, grande));
    EXPECT_TRUE(grande);
}

TEST(Decodificacao, LibjpegDecodificaJpegAindaSemPluginDoQt) {
    QByteArray jpeg = codificar(cheia(30, 20, QColor(0, 0, 255), QImage::Format_RGB32), "JPG");
    QBuffer b(&jpeg);
    b.open(QIODevice::ReadOnly);
    QImage img;
    bool grande = false;
    ASSERT_TRUE(DecodificarComLibjpeg(&b, img, grande));
    EXPECT_EQ(img.size(), QSize(30, 20));
    EXPECT_GT(qBlue(img.pixel(15, 10)), 240);
    EXPECT_EQ(qAlpha(img.pixel(15, 10)), 255);
}

TEST(Reducao, BitmapNuncaAmpliaEMantemProporcao) {
    QByteArray png = codificar(cheia(100, 50, Qt::green), "PNG");
    QBuffer b(&png);
    b.open(QIODevice::ReadOnly);
    EXPECT_EQ(BitmapReduzidoDoStream(&b, 200, clWhite, 32).size(), QSize(100, 50));
    QImage r = BitmapReduzidoDoStream(&b, 40, clWhite, 24);
    EXPECT_EQ(r.size(), QSize(40, 20));
    EXPECT_EQ(r.format(), QImage::Format_BGR888);
    EXPECT_TRUE(BitmapReduzidoDoStream(&b, 40, clWhite, 16).isNull());
    EXPECT_TRUE(BitmapReduzidoDoStream(&b, 0, clWhite, 24).isNull());
}

TEST(Jpeg, PngTransparenteViraJpegDeFundoBrancoNaPosicaoDoDestino) {
    QByteArray png = codificar(cheia(64, 64, Qt::transparent), "PNG");
    QBuffer origem(&png);
    origem.open(QIODevice::ReadOnly);
    QByteArray saida("prefixo");
    QBuffer destino(&saida);
    destino.open(QIODevice::ReadWrite);
    destino.seek(7);
    ASSERT_TRUE(ReduzirParaJpeg(&origem, &destino, 10, 0)); // side 32, quality 1
    EXPECT_EQ(destino.pos(), 7);
    EXPECT_TRUE(saida.startsWith("prefixo"));
    QImage lida = QImage::fromData(saida.mid(7), "JPG");
    ASSERT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size(), QSize(32, 32)); // 64 reduced to the clamped 32
    EXPECT_GT(qRed(lida.pixel(16, 16)), 240);
    EXPECT_GT(qBlue(lida.pixel(16, 16)), 240);
}

TEST(Jpeg, CodificadoresFuncionamEArquivoAusenteFalha) {
    QImage bmp = cheia(20, 10, Qt::red, QImage::Format_BGR888);
    QByteArray a, b;
    QBuffer ba(&a), bb(&b);
    ba.open(QIODevice::WriteOnly);
    bb.open(QIODevice::WriteOnly);
    EXPECT_TRUE(CodificarJpegQt(bmp, ba, 80));
    EXPECT_TRUE(CodificarJpeg(bmp, bb, 80));
    EXPECT_FALSE(CodificarJpegQt(cheia(20, 10, Qt::red), ba, 80)); // not 24-bit
    EXPECT_EQ(QImage::fromData(b, "JPG").size(), QSize(20, 10));
    QByteArray d;
    QBuffer bd(&d);
    bd.open(QIODevice::ReadWrite);
    EXPECT_FALSE(CarregarArquivoReduzido("", &bd, 100, 80));
    EXPECT_FALSE(CarregarArquivoReduzido("/nao/existe.png", &bd, 100, 80));
    QTemporaryDir dir;
    const QString arq = dir.filePath("foto.png");
    cheia(300, 100, Qt::blue).save(arq);
    EXPECT_TRUE(CarregarArquivoReduzido(arq, &bd, 150, 90));
    EXPECT_EQ(QImage::fromData(d, "JPG").size(), QSize(150, 50));
}

TEST(Renderizacao, PngVaiParaORetanguloEFundoFicaForaDele) {
    TPngCacheavelC png(cheia(10, 10, Qt::red));
    QImage bmp = RenderizarEmBitmap(png, 20, 20, QRect(5, 5, 10, 10), clBlack);
    EXPECT_EQ(bmp.size(), QSize(20, 20));
    EXPECT_EQ(bmp.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bmp.pixel(10, 10), qRgb(255, 0, 0));
    // A target outside the bitmap leaves only the background.
    QImage fora = RenderizarEmBitmap(png, 20, 20, QRect(15, 15, 10, 10), clNone);
    EXPECT_EQ(fora.pixel(18, 18), qRgb(255, 255, 255));
}
