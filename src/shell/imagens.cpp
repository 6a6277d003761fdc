/*
 * Loads a picture, flattens its transparency, shrinks it on request and turns it into PNG bytes.
 * CarregarImagemArquivo answers failure with a null image. BytesDaImagem turns that into an empty
 * array, so the two can be chained without a check between them.
 */
#include "shell/imagens.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace mesalto::shell {

QSize TamanhoRedimensionado(const QSize& o, int largura, int altura) {
    if (o.width() <= 0 || o.height() <= 0)
        return o;
    // A limit of 0 switches its rule off, and one rule at most applies: 1000x900 with limits
    // 800x600 gives 800x720. The product is 64-bit against overflow, and the division rounds down.
    if (o.width() > o.height() && o.width() > largura && largura > 0)
        return {largura, int(qint64(largura) * o.height() / o.width())};
    // Also reached by a landscape picture within largura: 700x650 with limits 800x600 gives
    // 646x600.
    if (o.height() > altura && altura > 0)
        return {int(qint64(altura) * o.width() / o.height()), altura};
    return o;
}

QImage RedimensionarImagem(const QImage& imagem, int largura, int altura) {
    const QSize novo = TamanhoRedimensionado(imagem.size(), largura, altura);
    if (novo == imagem.size())
        return imagem;
    return imagem.scaled(novo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage CarregarImagemArquivo(const QString& arquivo, int largura, int altura, bool redimensionar) {
    const QString ext = QFileInfo(arquivo).suffix().toUpper();
    QByteArray formato;
    if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG"))
        formato = "JPEG";
    else if (ext == QLatin1String("PNG"))
        formato = "PNG";
    else if (ext == QLatin1String("BMP"))
        formato = "BMP";
    else
        return {};
    QImageReader leitor(arquivo, formato);
    QImage img = leitor.read();
    if (img.isNull())
        return {};
    if (img.hasAlphaChannel()) {
        QImage opaca(img.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the white must come before the drawing.
        opaca.fill(Qt::white);
        QPainter p(&opaca);
        p.drawImage(0, 0, img);
        p.end();
        img = opaca;
    }
    return redimensionar ? RedimensionarImagem(img, largura, altura) : img;
}

QByteArray BytesDaImagem(const QImage& imagem) {
    if (imagem.isNull())
        return {};
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    imagem.save(&buf, "PNG");
    return b;
}

} // namespace mesalto::shell
