#include "orm/blob.h"

#include "orm/erros.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

namespace mesalto::orm {

namespace {

quint16 palavra(const QByteArray& b, int pos) {
    return qFromLittleEndian<quint16>(b.constData() + pos);
}

quint32 duplaPalavra(const QByteArray& b, int pos) {
    return qFromLittleEndian<quint32>(b.constData() + pos);
}

const char* formatoQt(ClasseImagem c) {
    switch (c) {
    case ClasseImagem::Tiff:
        return "TIFF";
    case ClasseImagem::Bitmap:
        return "BMP";
    case ClasseImagem::Jpeg:
        return "JPG";
    case ClasseImagem::Png:
        return "PNG";
    case ClasseImagem::Gif:
        return "GIF";
    case ClasseImagem::Icone:
        return "ICO";
    default:
        return nullptr;
    }
}

} // namespace

ClasseImagem ClasseDaImagem(const QByteArray& b) {
    if (b.size() < 44)
        return ClasseImagem::Nenhuma;
    const auto u = [&b](int i) { return quint8(b[i]); };
    if (u(0) == 0x49 && u(1) == 0x49)
        return palavra(b, 2) == 42 ? ClasseImagem::Tiff : ClasseImagem::Nenhuma;
    if (u(0) == 0x42 && u(1) == 0x4D)
        return ClasseImagem::Bitmap;
    if (u(0) == 0x4D && u(1) == 0x4D)
        return palavra(b, 2) == 0x2A00 ? ClasseImagem::Tiff : ClasseImagem::Nenhuma;
    if (u(0) == 0xFF && u(1) == 0xD8)
        return ClasseImagem::Jpeg;
    static const unsigned char png[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (memcmp(b.constData(), png, 8) == 0)
        return ClasseImagem::Png;
    if (duplaPalavra(b, 0) == 0x9AC6CDD7u)
        return ClasseImagem::Metafile;
    if (duplaPalavra(b, 0) == 1 && duplaPalavra(b, 40) == 0x464D4520u)
        return ClasseImagem::Metafile;
    if (b.startsWith("GIF"))
        return ClasseImagem::Gif;
    if (palavra(b, 2) == 1)
        return ClasseImagem::Icone;
    return ClasseImagem::Nenhuma;
}

QString Base64ComQuebras(const QByteArray& bytes) {
    const QByteArray b64 = bytes.toBase64();
    QString saida;
    saida.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        const QByteArray linha = b64.mid(i, 76);
        saida += QString::fromLatin1(linha);
        if (linha.size() == 76)
            saida += QLatin1String("\r\n");
    }
    return saida;
}

QByteArray DecodificarBase64(const QString& texto) {
    QByteArray filtrado;
    filtrado.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == '+' || u == '/')
            filtrado.append(char(u));
    }
    return QByteArray::fromBase64(filtrado);
}

QByteArray CompactarZlib(const QByteArray& dados) {
    uLongf tamanho = compressBound(uLong(dados.size()));
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
                             reinterpret_cast<const Bytef*>(dados.constData()), uLong(dados.size()),
                             Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw ErroOrm(QStringLiteral("Falha na compactação (zlib %1).").arg(rc));
    saida.resize(qsizetype(tamanho));
    return saida;
}

QByteArray DescompactarZlib(const QByteArray& dados) {
    z_stream s{};
    if (inflateInit(&s) != Z_OK)
        throw ErroOrm(QStringLiteral("Falha na descompactação."));
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    s.avail_in = uInt(dados.size());
    QByteArray saida;
    char bloco[2048];
    int rc;
    do {
        s.next_out = reinterpret_cast<Bytef*>(bloco);
        s.avail_out = sizeof bloco;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&s);
            throw ErroOrm(
                QStringLiteral("Falha na descompactação: os dados não são um fluxo zlib."));
        }
        saida.append(bloco, qsizetype(sizeof bloco - s.avail_out));
    } while (rc != Z_STREAM_END);
    inflateEnd(&s);
    return saida;
}

void TBlob::SetBlobField(const CampoDataset& campo, bool compressao) {
    if (!campo.ehBlob())
        throw ErroOrm(QStringLiteral("Column [%1] must have blob value").arg(campo.nome));
    FBlobField = campo;
    CarregarBlob(compressao);
}

void TBlob::CarregarBlob(bool compressao) {
    if (!FBlobField)
        return;
    const QByteArray bruto = FBlobField->bytes();
    FBase64Bytes = compressao ? CompactarZlib(bruto) : bruto;
    FBase64String = ToBytesString();
}

void TBlob::SetBytes(const QByteArray& valor) {
    FBase64Bytes = valor;
    FBase64String = ToBytesString();
}

void TBlob::LoadFromFile(const QString& arquivo, bool compressao) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroOrm(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                          .arg(arquivo, f.errorString()));
    const QByteArray bruto = f.readAll();
    FBase64Bytes = compressao ? CompactarZlib(bruto) : bruto;
    FBase64String = ToBytesString();
}

void TBlob::SaveToFile(const QString& arquivo) const {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(FBase64Bytes) != FBase64Bytes.size())
        throw ErroOrm(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                          .arg(arquivo, f.errorString()));
}

void TBlob::ToPicture(QImage& imagem, bool compressao) const {
    if (FBase64Bytes.isEmpty()) {
        imagem = QImage();
        return;
    }
    const QByteArray bytes = compressao ? DescompactarZlib(FBase64Bytes) : FBase64Bytes;
    const char* formato = formatoQt(ClasseDaImagem(bytes));
    QImage lida;
    if (!formato || !lida.loadFromData(bytes, formato))
        throw ErroOrm(QStringLiteral("Invalid image"));
    imagem = lida;
}

void TBlob::ToBitmap(QImage& imagem, bool compressao) const {
    if (FBase64Bytes.isEmpty()) {
        imagem = QImage();
        return;
    }
    const QByteArray bytes = compressao ? DescompactarZlib(FBase64Bytes) : FBase64Bytes;
    QImage lida;
    if (!lida.loadFromData(bytes, "BMP"))
        throw ErroOrm(QStringLiteral("Invalid image"));
    imagem = lida;
}

bool TBlob::ToStringBytes(const QString& texto) {
    FBase64Bytes = DecodificarBase64(texto);
    FBase64String = texto;
    return true;
}

QString BlobParaBase64(const CampoDataset* campo) {
    try {
        if (!campo || !campo->ehBlob() || campo->ehNulo())
            return QString();
        const QByteArray bytes = campo->bytes();
        if (bytes.isEmpty())
            return QString();
        return QString::fromLatin1(bytes.toBase64());
    } catch (...) {
        return QString();
    }
}

} // namespace mesalto::orm
