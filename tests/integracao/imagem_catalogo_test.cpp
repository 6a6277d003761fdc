// Photo type and squaring for uploads, and the catalogue item tree.

#include "integracao/catalogo_edicao.h"
#include "integracao/imagem.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto::integracao;

namespace {

QString base64De(const QImage& img, const char* formato) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, formato, 95);
    return QString::fromLatin1(b.toBase64());
}

// A photo filled with one dark colour, so the white bands stand out.
QImage foto(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(QColor(20, 40, 160));
    return img;
}

QImage decodificar(const QString& b64) {
    QString limpo = b64;
    limpo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QImage img;
    img.loadFromData(QByteArray::fromBase64(limpo.toLatin1()));
    return img;
}

bool branco(const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }
bool escuro(const QColor& c) { return c.blue() > 120 && c.red() < 70; }

} // namespace

TEST(ImagemUpload, TipoPelosPrimeirosCaracteres) {
    EXPECT_EQ(TipoMimeBase64(QStringLiteral("  \r\n/9j/4AAQSkZJRg")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(TipoMimeBase64(QStringLiteral("/9J/4AAQSkZJRg")), QStringLiteral("image/png"));
    EXPECT_EQ(TipoMimeBase64(QStringLiteral("iVBORw0KGgo")), QStringLiteral("image/png"));
    EXPECT_EQ(TipoMimeBase64(QString()), QStringLiteral("image/png"));
}

TEST(ImagemUpload, JpegLargoGanhaFaixasBrancasEmCimaEEmbaixo) {
    const QString entrada = base64De(foto(300, 200), "JPEG");
    const QString saida = QuadrarImagemBase64(entrada);
    EXPECT_TRUE(saida.startsWith(QLatin1String("/9j/"))) << "stays a JPEG";
    const QImage q = decodificar(saida);
    ASSERT_EQ(q.size(), QSize(300, 300));
    EXPECT_TRUE(branco(q.pixelColor(150, 20)));
    EXPECT_TRUE(branco(q.pixelColor(150, 280)));
    EXPECT_TRUE(escuro(q.pixelColor(150, 150)));
    EXPECT_TRUE(escuro(q.pixelColor(5, 60)));
    EXPECT_FALSE(q.hasAlphaChannel());
}

TEST(ImagemUpload, PngAltoGanhaFaixasBrancasDosLados) {
    const QString entrada = base64De(foto(200, 300), "PNG");
    const QString saida = QuadrarImagemBase64(entrada);
    EXPECT_TRUE(saida.startsWith(QLatin1String("iVBOR"))) << "stays a PNG";
    const QImage q = decodificar(saida);
    ASSERT_EQ(q.size(), QSize(300, 300));
    // PNG is lossless: the bands are exact.
    EXPECT_EQ(q.pixelColor(49, 150), QColor(Qt::white));
    EXPECT_EQ(q.pixelColor(50, 150), QColor(20, 40, 160));
    EXPECT_EQ(q.pixelColor(249, 150), QColor(20, 40, 160));
    EXPECT_EQ(q.pixelColor(250, 150), QColor(Qt::white));
    EXPECT_FALSE(q.hasAlphaChannel());
}

TEST(ImagemUpload, SobraImparFicaEmbaixo) {
    const QImage q = decodificar(QuadrarImagemBase64(base64De(foto(301, 200), "PNG")));
    ASSERT_EQ(q.size(), QSize(301, 301));
    EXPECT_EQ(q.pixelColor(100, 49), QColor(Qt::white));
    EXPECT_EQ(q.pixelColor(100, 50), QColor(20, 40, 160));
    EXPECT_EQ(q.pixelColor(100, 249), QColor(20, 40, 160));
    EXPECT_EQ(q.pixelColor(100, 250), QColor(Qt::white)); // 51 rows below
}

TEST(ImagemUpload, LinhasDe76ComCrLf) {
    const QString saida = QuadrarImagemBase64(base64De(foto(300, 200), "PNG"));
    const QStringList linhas = saida.split(QStringLiteral("\r\n"));
    ASSERT_GT(linhas.size(), 2);
    for (int i = 0; i + 1 < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), 76) << i;
    EXPECT_GT(linhas.last().size(), 0) << "no separator after the last line";
    EXPECT_LE(linhas.last().size(), 76);
    EXPECT_FALSE(saida.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST(ImagemUpload, DevolveAEntradaQuandoNaoHaOQueFazer) {
    QString quadrada = base64De(foto(120, 120), "PNG");
    quadrada.insert(40, QStringLiteral("\r\n"));
    const QStringList casos = {
        quadrada,
        QString(),
        QStringLiteral("   \r\n "),
        QStringLiteral("isto nao e base64 !!"),
        QString::fromLatin1(QByteArray("apenas texto, nenhuma imagem").toBase64()) + QStringLiteral(" \r\n"),
    };
    for (const QString& c : casos)
        EXPECT_EQ(QuadrarImagemBase64(c), c) << c.left(30).toStdString();
}

TEST(CatalogoEdicao, PadroesEOrdem) {
    auto item = std::make_unique<TItemCatalogoDelivery>();
    EXPECT_TRUE(item->Disponivel);
    EXPECT_EQ(item->Preco, 0);
    EXPECT_EQ(item->PrecoDe, 0);
    EXPECT_FALSE(item->Imagem().TemImagem());
    EXPECT_TRUE(item->Grupos().empty());

    auto& g1 = item->NovoGrupo();
    auto& g2 = item->NovoGrupo();
    EXPECT_EQ(g1.Ordem, 1);
    EXPECT_EQ(g2.Ordem, 2);
    EXPECT_EQ(g1.Minimo, 0);
    EXPECT_EQ(g1.Maximo, 1);
    EXPECT_TRUE(g1.Disponivel);
    for (int i = 1; i <= 3; ++i) {
        auto& o = g1.NovaOpcao();
        EXPECT_EQ(o.Ordem, i);
        EXPECT_TRUE(o.Disponivel);
    }
    g1.Opcoes()[0]->Imagem().Base64 = QStringLiteral("  \t ");
    EXPECT_FALSE(g1.Opcoes()[0]->Imagem().TemImagem());
    g1.Opcoes()[0]->Imagem().Base64 = QStringLiteral("iVBOR");
    EXPECT_TRUE(g1.Opcoes()[0]->Imagem().PrecisaEnviar());
    g1.Opcoes()[0]->Imagem().PathRemoto = QStringLiteral("x/y.png");
    EXPECT_FALSE(g1.Opcoes()[0]->Imagem().PrecisaEnviar());
    item.reset(); // the tree goes with the item (ASan in CI)
}
