#pragma once
// Image pipeline under the library's pictures: decoding with size limits,
// coarse halving plus a separable Lanczos-3 reduction in fixed point,
// flattening over a colour and JPEG re-encoding for storage.
//
// Pixel buffers are QImage::Format_ARGB32_Premultiplied: in memory each pixel
// is blue, green, red, alpha, alpha premultiplied.

#include "controles/foundation/cor.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;
class QImageReader;

namespace mesalto::controles {

class TPngImage;
class TPngCacheavelC;

// More pixels than this are refused by the decoders.
inline constexpr qint64 LimitePixelsImagem = 24000000;
// Fixed-point one of the resampling weights (1 << 22).
inline constexpr int UmPeso = 4194304;

// Resampling weights of one axis.
struct TPesosEixoC {
    std::vector<int> Inicio; // first contributing source index per destination pixel
    std::vector<int> Conta;  // number of contributing source pixels
    std::vector<int> Pesos;  // Largo entries per destination pixel, summing to UmPeso
    int Largo = 0;           // 2 * ceil(3 * scale) + 1
};

// Lanczos kernel (a = 3) sampled at 1024 steps per unit: 3073 values.
const std::vector<double>& TabelaLanczos();

// A decoder over the stream's bytes. A QBuffer lends its byte array without a
// copy; any other device is read whole from position 0.
struct TCodecImagem {
    QByteArray dados;
    std::unique_ptr<QBuffer> dispositivo;
    std::unique_ptr<QImageReader> leitor;
    ~TCodecImagem();
    QSize tamanho() const;
};
// Null for an empty stream or bytes no Qt image plugin recognises.
std::unique_ptr<TCodecImagem> CodecDoStream(QIODevice* stream);

// Decodes to premultiplied BGRA. `grandeDemais` is set when the image has
// more than LimitePixelsImagem pixels (no fallback is tried then).
bool DecodificarImagem(QIODevice* stream, QImage& imagem, bool& grandeDemais);
// Fallback decoder for JPEG data through libjpeg directly.
bool DecodificarComLibjpeg(QIODevice* stream, QImage& imagem, bool& grandeDemais);

// Size after the cheap halvings: halves while both ratios are at least 3.
QSize TamanhoAposMetades(QSize origem, QSize alvo);
// Premultiplied BGRA of exactly largura x altura; false for a non-positive
// target or unreadable pixels.
bool ReduzirImagem(const QImage& imagem, int largura, int altura, QImage& saida);

void CalcularPesosEixo(int origem, int destino, TPesosEixoC& pesos);
// Two separable passes, 32-bit integer accumulators. Destination rows are
// packed (largura * 4 bytes).
void Reamostrar(const uchar* origem, int passoOrigem, int largOrigem, int altOrigem, uchar* destino,
                int largDestino, int altDestino);

// Flattens every pixel over an opaque colour; clNone means white.
void ComporSobreCor(QImage& pixels, TColor cor);

// A new reduced bitmap (longer side at most `ladoMaximo`, never enlarged)
// flattened over `fundo`; bits 24 gives Format_BGR888, 32 Format_ARGB32.
// Null image on any failure.
QImage BitmapReduzidoDoStream(QIODevice* stream, int ladoMaximo, TColor fundo, int bits);
// The same as an opaque PNG over white; null on failure.
std::unique_ptr<TPngCacheavelC> PngReduzidoDoStream(QIODevice* stream, int ladoMaximo);
// A 32-bit image filled with `fundo` holding the PNG reduced into `alvo`
// (only when `alvo` lies inside the image).
QImage RenderizarEmBitmap(const TPngImage& png, int largura, int altura, const QRect& alvo,
                          TColor fundo);

// JPEG through Qt's image writer (24-bit images of positive size only).
bool CodificarJpegQt(const QImage& bitmap24, QIODevice& destino, int qualidade);
// JPEG through libjpeg.
bool CodificarJpeg(const QImage& bitmap, QIODevice& destino, int qualidade);
// Appends a reduced JPEG at the destination's position and puts the position
// back there. Side clamped to 32..4096, quality to 1..100.
bool ReduzirParaJpeg(QIODevice* origem, QIODevice* destino, int ladoMaximo, int qualidade);
bool CarregarArquivoReduzido(const QString& arquivo, QIODevice* destino, int ladoMaximo, int qualidade);

} // namespace mesalto::controles
