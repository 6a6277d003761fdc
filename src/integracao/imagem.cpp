#include "integracao/imagem.h"

#include "orm/blob.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace mesalto::integracao {

QString TipoMimeBase64(const QString& ABase64) {
    return ABase64.trimmed().left(11).startsWith(QLatin1String("/9j/")) ? QStringLiteral("image/jpeg")
                                                                         : QStringLiteral("image/png");
}

QString QuadrarImagemBase64(const QString& ABase64) {
    if (ABase64.trimmed().isEmpty())
        return ABase64;
    try {
        // Line breaks and blanks are layout, not data; anything else outside
        // the alphabet makes the text no Base64.
        QByteArray limpo;
        limpo.reserve(ABase64.size());
        for (const QChar ch : ABase64) {
            if (ch.isSpace())
                continue;
            if (ch.unicode() > 127)
                return ABase64;
            limpo.append(char(ch.unicode()));
        }
        const auto dec = QByteArray::fromBase64Encoding(limpo, QByteArray::AbortOnBase64DecodingErrors);
        if (!dec || dec.decoded.isEmpty())
            return ABase64;
        QImage foto;
        if (!foto.loadFromData(dec.decoded))
            return ABase64;
        const int w = foto.width(), h = foto.height();
        if (w <= 0 || h <= 0 || w == h)
            return ABase64;
        const int lado = qMax(w, h);
        QImage quadro(lado, lado, QImage::Format_RGB888);
        quadro.fill(Qt::white);
        {
            QPainter p(&quadro);
            p.drawImage((lado - w) / 2, (lado - h) / 2, foto);
        }
        const bool jpeg = TipoMimeBase64(ABase64) == QLatin1String("image/jpeg");
        QByteArray saida;
        QBuffer buf(&saida);
        buf.open(QIODevice::WriteOnly);
        if (!quadro.save(&buf, jpeg ? "JPEG" : "PNG", jpeg ? 90 : -1) || saida.isEmpty())
            return ABase64;
        QString texto = orm::Base64ComQuebras(saida);
        // No separator after the last line.
        if (texto.endsWith(QLatin1String("\r\n")))
            texto.chop(2);
        return texto;
    } catch (...) {
        return ABase64;
    }
}

} // namespace mesalto::integracao
