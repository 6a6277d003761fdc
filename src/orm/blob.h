#pragma once
// TBlob: binary column content (images, files) kept as bytes together with
// their Base64 text. Optionally holds the bytes zlib-compressed (RFC 1950);
// whether they are compressed is not recorded: the caller that loaded them
// compressed asks for decompression when turning them back into an image.
// BlobParaBase64 and the image signature test live here too.

#include "orm/campo_dataset.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QImage;

namespace mesalto::orm {

// Image classes recognised by their leading bytes.
enum class ClasseImagem { Nenhuma, Tiff, Bitmap, Jpeg, Png, Metafile, Gif, Icone };

// The class of the image whose content starts with these bytes; Nenhuma when
// fewer than 44 bytes or no signature matches.
ClasseImagem ClasseDaImagem(const QByteArray& bytes);

// Base64 with "=" padding and a CR LF after every 76th character.
QString Base64ComQuebras(const QByteArray& bytes);
// Decodes Base64, skipping every character outside the alphabet.
QByteArray DecodificarBase64(const QString& texto);

// zlib stream (window bits 15) at the default level; throws ErroOrm on failure.
QByteArray CompactarZlib(const QByteArray& dados);
QByteArray DescompactarZlib(const QByteArray& dados);

class TBlob {
public:
    // Throws ErroOrm "Column [<name>] must have blob value" when the column is
    // not a blob column (the record is then unchanged).
    void SetBlobField(const CampoDataset& campo, bool compressao = false);
    void SetBytes(const QByteArray& valor);
    // Whole file, compressed first when asked; file errors throw ErroOrm.
    void LoadFromFile(const QString& arquivo, bool compressao = false);
    // Writes the bytes as held (still compressed if loaded so).
    void SaveToFile(const QString& arquivo) const;
    // An empty blob clears the image. Bytes of no known class throw
    // ErroOrm("Invalid image").
    void ToPicture(QImage& imagem, bool compressao = false) const;
    // Loads the bytes as bitmap data with no format detection.
    void ToBitmap(QImage& imagem, bool compressao = false) const;

    const QByteArray& ToBytes() const { return FBase64Bytes; }
    // Base64 of the bytes, with line breaks (computed from the bytes).
    QString ToBytesString() const { return Base64ComQuebras(FBase64Bytes); }
    // Decodes the text into the bytes; ToString then gives the text as given.
    bool ToStringBytes(const QString& texto);
    QString ToString() const { return FBase64String; }
    qsizetype ToSize() const { return FBase64Bytes.size(); }
    bool operator==(const TBlob& o) const { return FBase64Bytes == o.FBase64Bytes; }

private:
    void CarregarBlob(bool compressao);

    QString FBase64String;
    QByteArray FBase64Bytes;
    std::optional<CampoDataset> FBlobField;
};

// The content of a blob column as Base64 without line breaks; empty when the
// column is missing, not a blob column, NULL or empty. Never throws.
QString BlobParaBase64(const CampoDataset* campo);

} // namespace mesalto::orm
