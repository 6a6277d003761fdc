#pragma once
// Pictures the settings store (bill image, label logo): read from a file by
// its extension, transparency flattened, shrunk to fit when asked.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace mesalto::shell {

// A landscape picture wider than `largura` shrinks to that width; any other
// taller than `altura` to that height; the proportions kept. Smaller ones stay.
QSize TamanhoRedimensionado(const QSize& original, int largura, int altura);
QImage RedimensionarImagem(const QImage& imagem, int largura, int altura);
// ".JPG"/".JPEG", ".PNG" (transparency over white, opaque) and ".BMP";
// any other extension or an unreadable file gives an empty picture.
QImage CarregarImagemArquivo(const QString& arquivo, int largura, int altura, bool redimensionar);
// The bytes stored in the settings column (PNG); empty for an empty picture.
QByteArray BytesDaImagem(const QImage& imagem);

} // namespace mesalto::shell
