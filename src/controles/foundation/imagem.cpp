/*
 * Turns encoded image bytes into small, opaque pictures and back into JPEG. Decoding tries Qt's
 * plugins first and libjpeg second, and both yield premultiplied pixels. ReduzirImagem then halves
 * coarsely and leaves the last step to Reamostrar, which takes its weights per axis from
 * CalcularPesosEixo. ComporSobreCor flattens the result, after which premultiplied and straight
 * bytes are equal; the callers that convert formats or copy rows depend on that order. Failures
 * come back as false or null images, and the one shared state is the kernel table, built once.
 */
#include "controles/foundation/imagem.h"

#include "controles/foundation/imagem_png.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace mesalto::controles {

namespace {

constexpr QImage::Format Premult = QImage::Format_ARGB32_Premultiplied;

int arredondar(double v) { return static_cast<int>(std::nearbyint(v)); }

// A QBuffer yields its whole array whatever its current position. Other devices are opened if
// needed, and random-access ones are rewound first, so a partly read file is still decoded from
// its first byte.
QByteArray lerTudo(QIODevice* stream) {
    if (auto* b = qobject_cast<QBuffer*>(stream))
        return b->buffer(); // shared, no copy
    if (!stream->isOpen() && !stream->open(QIODevice::ReadOnly))
        return {};
    if (!stream->isSequential())
        stream->seek(0);
    return stream->readAll();
}

// A null stream counts as empty, so callers that test for a size of zero or less need no separate
// null check.
qint64 tamanhoDoStream(QIODevice* stream) {
    if (!stream)
        return 0;
    if (auto* b = qobject_cast<QBuffer*>(stream))
        return b->buffer().size();
    return stream->size();
}

// mgr has to stay the first member: libjpeg hands back only a pointer to it, and saltarErroJpeg
// casts that pointer to the whole struct to reach salto.
struct ErroJpeg {
    jpeg_error_mgr mgr;
    std::jmp_buf salto;
};

// libjpeg's default handler ends the process and expects error_exit not to return. Jumping to the
// setjmp point of the running encoder or decoder turns the error into a plain false.
void saltarErroJpeg(j_common_ptr info) {
    auto* e = reinterpret_cast<ErroJpeg*>(info->err);
    std::longjmp(e->salto, 1);
}

// Replaces emit_message, so warnings about recoverable data problems print nothing and decoding
// carries on.
void silenciarJpeg(j_common_ptr, int) {}

} // namespace

// Entry i holds the kernel at x = i / 1024, so x = 0.25 is entry 256. Only x >= 0 is stored
// because the kernel is symmetric, and callers pass the absolute distance.
const std::vector<double>& TabelaLanczos() {
    static const std::vector<double> tabela = [] {
        std::vector<double> t(3073);
        // The formula would divide zero by zero at x = 0; its limit there is 1.
        t[0] = 1.0;
        for (int i = 1; i < 3072; ++i) {
            const double x = i / 1024.0;
            const double px = M_PI * x;
            t[i] = 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
        }
        t[3072] = 0.0;
        return t;
    }();
    return tabela;
}

// Defined here because the header only forward-declares QBuffer and QImageReader, and unique_ptr
// needs the complete types to delete them.
TCodecImagem::~TCodecImagem() = default;

QSize TCodecImagem::tamanho() const { return leitor ? leitor->size() : QSize(); }

std::unique_ptr<TCodecImagem> CodecDoStream(QIODevice* stream) {
    if (tamanhoDoStream(stream) <= 0)
        return nullptr;
    auto codec = std::make_unique<TCodecImagem>();
    codec->dados = lerTudo(stream);
    if (codec->dados.isEmpty())
        return nullptr;
    // The buffer points at codec->dados and the reader at the buffer. The codec lives on the heap,
    // so these addresses hold when the unique_ptr is moved, and the members' declaration order
    // destroys reader, buffer and bytes in that sequence.
    codec->dispositivo = std::make_unique<QBuffer>(&codec->dados);
    codec->dispositivo->open(QIODevice::ReadOnly);
    codec->leitor = std::make_unique<QImageReader>(codec->dispositivo.get());
    // Pixels stay in their stored orientation, as in the libjpeg path, which does not apply
    // orientation metadata either.
    codec->leitor->setAutoTransform(false);
    if (!codec->leitor->canRead())
        return nullptr;
    return codec;
}

bool DecodificarImagem(QIODevice* stream, QImage& imagem, bool& grandeDemais) {
    grandeDemais = false;
    imagem = QImage();
    if (auto codec = CodecDoStream(stream)) {
        const QSize t = codec->tamanho();
        // Checks the announced size before any pixels are decoded, so an oversized image costs no
        // large allocation. The product is taken in 64 bits because 50000 x 50000 exceeds an int.
        // The limit itself is accepted: 6000 x 4000 is exactly 24000000 and passes.
        if (t.isValid() && qint64(t.width()) * t.height() > LimitePixelsImagem) {
            grandeDemais = true;
            return false;
        }
        QImage lida;
        const bool ok = codec->leitor->read(&lida);
        codec.reset();
        if (ok && !lida.isNull()) {
            // Repeated on the decoded image because some formats cannot report their size
            // beforehand, in which case the first test was skipped.
            if (qint64(lida.width()) * lida.height() > LimitePixelsImagem) {
                grandeDemais = true;
                return false;
            }
            imagem = lida.convertToFormat(Premult);
            return true;
        }
    }
    // Reached when no plugin recognises the bytes or when reading fails. The stream is read again
    // from the start, so the first attempt leaves nothing to undo.
    return DecodificarComLibjpeg(stream, imagem, grandeDemais);
}

// Sets grandeDemais only to true and never clears it, so the caller must initialise it, as
// DecodificarImagem does.
bool DecodificarComLibjpeg(QIODevice* stream, QImage& imagem, bool& grandeDemais) {
    imagem = QImage();
    if (tamanhoDoStream(stream) <= 0)
        return false;
    const QByteArray dados = lerTudo(stream);
    if (dados.size() < 4)
        return false;

    // Zeroed so that jpeg_destroy_decompress finds no memory manager, and does nothing, if an
    // error jumps out before creation completes.
    jpeg_decompress_struct info{};
    ErroJpeg erro{};
    info.err = jpeg_std_error(&erro.mgr);
    erro.mgr.error_exit = saltarErroJpeg;
    erro.mgr.emit_message = silenciarJpeg;
    QImage saida;
    // Returns 0 on the direct call. Any later libjpeg error lands here again with 1, so this
    // branch is the cleanup for every call below.
    if (setjmp(erro.salto)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(dados.constData()),
                 static_cast<unsigned long>(dados.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.image_width == 0 || info.image_height == 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (qint64(info.image_width) * info.image_height > LimitePixelsImagem) {
        grandeDemais = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Asks libjpeg-turbo for the byte order of the QImage format, so scanlines are decoded
    // straight into the image without a conversion pass.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    saida = QImage(int(info.output_width), int(info.output_height), Premult);
    while (info.output_scanline < info.output_height) {
        JSAMPROW linha = saida.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &linha, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // JPEG carries no alpha: every pixel is opaque.
    for (int y = 0; y < saida.height(); ++y) {
        uchar* l = saida.scanLine(y);
        for (int x = 0; x < saida.width(); ++x)
            l[x * 4 + 3] = 255;
    }
    imagem = saida;
    return true;
}

QSize TamanhoAposMetades(QSize origem, QSize alvo) {
    int W = origem.width(), H = origem.height();
    if (alvo.width() <= 0 || alvo.height() <= 0)
        return origem;
    // For 4000 x 3000 towards 400 x 300 the ratios run 10, 5, 2.5, giving 1000 x 750. Neither side
    // can reach zero, since a side is halved only while it is at least three times a positive
    // target.
    while (std::min(double(W) / alvo.width(), double(H) / alvo.height()) >= 3.0) {
        W /= 2;
        H /= 2;
    }
    return {W, H};
}

bool ReduzirImagem(const QImage& imagem, int largura, int altura, QImage& saida) {
    saida = QImage();
    if (largura <= 0 || altura <= 0 || imagem.isNull())
        return false;
    QImage atual = imagem.convertToFormat(Premult);
    int W = atual.width(), H = atual.height();
    // Same stopping rule as TamanhoAposMetades; change both together. Stopping below a ratio of 3
    // leaves a real reduction for the Lanczos step and keeps its kernel, which widens with the
    // ratio, small.
    while (std::min(double(W) / largura, double(H) / altura) >= 3.0) {
        W /= 2;
        H /= 2;
        QImage metade(W, H, Premult);
        metade.fill(Qt::transparent);
        QPainter p(&metade);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Source mode replaces the destination pixels, alpha included, instead of blending over
        // them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(0, 0, W, H), atual);
        // The painter must release the image before it is assigned; sharing it while it is still
        // being painted would force a deep copy.
        p.end();
        atual = metade;
    }
    if (atual.isNull() || atual.constBits() == nullptr)
        return false;
    if (W == largura && H == altura) {
        saida = atual.copy();
        return !saida.isNull();
    }
    saida = QImage(largura, altura, Premult);
    if (saida.isNull())
        return false;
    // The destination is treated as packed rows, which holds for this image because 4-byte pixels
    // need no row padding. The source passes its own stride.
    Reamostrar(atual.constBits(), int(atual.bytesPerLine()), W, H, saida.bits(), largura, altura);
    return true;
}

void CalcularPesosEixo(int origem, int destino, TPesosEixoC& pesos) {
    pesos = TPesosEixoC();
    if (origem <= 0 || destino <= 0)
        return;
    const auto& T = TabelaLanczos();
    // Never below 1: when enlarging, the kernel keeps its radius of 3 source pixels instead of
    // shrinking between samples.
    const double escala = std::max(double(origem) / destino, 1.0);
    const double raio = 3.0 * escala;
    pesos.Largo = 2 * int(std::ceil(raio)) + 1;
    pesos.Inicio.assign(destino, 0);
    pesos.Conta.assign(destino, 0);
    pesos.Pesos.assign(size_t(destino) * pesos.Largo, 0);
    std::vector<double> brutos(pesos.Largo);
    for (int i = 0; i < destino; ++i) {
        const double f = (i + 0.5) * origem / destino;
        const int primeiro = std::max(0, int(std::trunc(f - raio + 0.5)));
        const int ultimo = std::min(origem, int(std::trunc(f + raio + 0.5)));
        const int conta = std::min(std::max(0, ultimo - primeiro), pesos.Largo);
        pesos.Inicio[i] = primeiro;
        pesos.Conta[i] = conta;
        double soma = 0;
        for (int k = 0; k < conta; ++k) {
            const int j = primeiro + k;
            const int indice = arredondar(std::fabs((j - f + 0.5) / escala) * 1024.0);
            // At a distance of 3 or more the kernel is zero, and the index could lie past the end
            // of the table.
            brutos[k] = indice < 3072 ? T[indice] : 0.0;
            soma += brutos[k];
        }
        int* w = &pesos.Pesos[size_t(i) * pesos.Largo];
        if (conta == 0)
            continue;
        // Avoids dividing by zero: the first source pixel takes the full weight.
        if (soma == 0.0) {
            w[0] = UmPeso;
            continue;
        }
        int somaArmazenada = 0, maior = 0;
        for (int k = 0; k < conta; ++k) {
            // Dividing by the sum makes up for kernel parts cut off at the image borders, so edges
            // do not darken.
            w[k] = arredondar(brutos[k] / soma * UmPeso);
            somaArmazenada += w[k];
            if (brutos[k] > brutos[maior])
                maior = k;
        }
        // Rounding each weight can leave the total a few units off UmPeso. The largest weight
        // absorbs the difference, where it matters least, so a flat area of 255 stays exactly 255.
        w[maior] += UmPeso - somaArmazenada;
    }
}

namespace {

// Drops the 22 fraction bits. Negative kernel lobes can push a sum below 0 or above 255, so both
// ends are clamped; 1 << 30 is 256 in this scale, the first value that would wrap in a byte.
inline uchar guardarCanal(std::int64_t soma) {
    if (soma <= 0)
        return 0;
    if (soma >= (std::int64_t(1) << 30))
        return 255;
    return uchar(soma >> 22);
}

} // namespace

void Reamostrar(const uchar* origem, int passoOrigem, int largOrigem, int altOrigem, uchar* destino,
                int largDestino, int altDestino) {
    if (!origem || !destino || largOrigem <= 0 || altOrigem <= 0 || largDestino <= 0 || altDestino <= 0)
        return;
    TPesosEixoC pv, ph;
    CalcularPesosEixo(altOrigem, altDestino, pv);
    CalcularPesosEixo(largOrigem, largDestino, ph);

    // The vertical pass runs first, so the intermediate image has the source's width and the
    // destination's height.
    const int passoInter = largOrigem * 4;
    std::vector<uchar> inter(size_t(passoInter) * altDestino);
    for (int y = 0; y < altDestino; ++y) {
        const int ini = pv.Inicio[y], conta = pv.Conta[y];
        const int* w = &pv.Pesos[size_t(y) * pv.Largo];
        uchar* saida = &inter[size_t(y) * passoInter];
        for (int x = 0; x < largOrigem; ++x) {
            // 2097152 is half of UmPeso, so the later shift rounds to nearest instead of
            // truncating.
            std::int64_t acc[4] = {2097152, 2097152, 2097152, 2097152};
            for (int k = 0; k < conta; ++k) {
                const uchar* px = origem + size_t(ini + k) * passoOrigem + x * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += std::int64_t(w[k]) * px[c];
            }
            for (int c = 0; c < 4; ++c)
                saida[x * 4 + c] = guardarCanal(acc[c]);
        }
    }
    const int passoDestino = largDestino * 4;
    for (int y = 0; y < altDestino; ++y) {
        const uchar* linha = &inter[size_t(y) * passoInter];
        uchar* saida = destino + size_t(y) * passoDestino;
        for (int x = 0; x < largDestino; ++x) {
            const int ini = ph.Inicio[x], conta = ph.Conta[x];
            const int* w = &ph.Pesos[size_t(x) * ph.Largo];
            std::int64_t acc[4] = {2097152, 2097152, 2097152, 2097152};
            for (int k = 0; k < conta; ++k) {
                const uchar* px = linha + (ini + k) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += std::int64_t(w[k]) * px[c];
            }
            // Alpha is settled first because colour channels may overshoot it. Capping them at
            // alpha keeps the pixel validly premultiplied, which ComporSobreCor needs to stay
            // within a byte.
            const uchar a = guardarCanal(acc[3]);
            saida[x * 4 + 3] = a;
            for (int c = 0; c < 3; ++c)
                saida[x * 4 + c] = std::min(guardarCanal(acc[c]), a);
        }
    }
}

void ComporSobreCor(QImage& pixels, TColor cor) {
    if (pixels.isNull())
        return;
    if (pixels.format() != Premult)
        pixels = pixels.convertToFormat(Premult);
    const TColor c = (cor == clNone || cor == clDefault) ? clWhite : ColorToRGB(cor);
    const int cb = AzulDe(c), cg = VerdeDe(c), cr = Vermelho(c);
    for (int y = 0; y < pixels.height(); ++y) {
        uchar* l = pixels.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            uchar* px = l + x * 4;
            if (px[3] == 255)
                continue;
            // The colour is already multiplied by alpha, so only the background's share is added,
            // rounded by the 127. With alpha 128, blue 100 and a white background: 100 + (255 *
            // 127 + 127) / 255 = 227. Since colour <= alpha, the sum cannot exceed 255.
            const int resto = 255 - px[3];
            px[0] = uchar(px[0] + (cb * resto + 127) / 255);
            px[1] = uchar(px[1] + (cg * resto + 127) / 255);
            px[2] = uchar(px[2] + (cr * resto + 127) / 255);
            px[3] = 255;
        }
    }
}

QImage BitmapReduzidoDoStream(QIODevice* stream, int ladoMaximo, TColor fundo, int bits) {
    if (tamanhoDoStream(stream) <= 0 || ladoMaximo <= 0 || (bits != 24 && bits != 32))
        return {};
    try {
        QImage decodificada;
        bool grande = false;
        if (!DecodificarImagem(stream, decodificada, grande))
            return {};
        const int W = decodificada.width(), H = decodificada.height();
        // The 1.0 prevents enlargement. For 4000 x 3000 and a side of 800 the factor is 0.2,
        // giving 800 x 600. Very thin images could round to 0, hence the minimum of 1 below.
        const double fator = std::min({double(ladoMaximo) / W, double(ladoMaximo) / H, 1.0});
        const int w = std::max(1, arredondar(W * fator));
        const int h = std::max(1, arredondar(H * fator));
        QImage reduzida;
        if (!ReduzirImagem(decodificada, w, h, reduzida))
            return {};
        ComporSobreCor(reduzida, fundo);
        // Every pixel is opaque now, so straight and premultiplied bytes agree.
        return reduzida.convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    } catch (...) {
        return {};
    }
}

std::unique_ptr<TPngCacheavelC> PngReduzidoDoStream(QIODevice* stream, int ladoMaximo) {
    try {
        const QImage bmp = BitmapReduzidoDoStream(stream, ladoMaximo, clNone, 32);
        if (bmp.isNull())
            return nullptr;
        return std::make_unique<TPngCacheavelC>(bmp.convertToFormat(QImage::Format_RGB32));
    } catch (...) {
        return nullptr;
    }
}

QImage RenderizarEmBitmap(const TPngImage& png, int largura, int altura, const QRect& alvo,
                          TColor fundo) {
    QImage bmp(std::max(largura, 0), std::max(altura, 0), QImage::Format_ARGB32);
    if (bmp.isNull())
        return bmp;
    const TColor base = (fundo == clNone || fundo == clDefault) ? clWhite : ColorToRGB(fundo);
    bmp.fill(QColor(Vermelho(base), VerdeDe(base), AzulDe(base)));
    // The row copy below has no clipping, so a target that is empty or sticks out leaves just the
    // background. The picture is stretched to the target's exact size; proportions are the
    // caller's concern.
    const bool dentro = alvo.width() > 0 && alvo.height() > 0 && alvo.left() >= 0 && alvo.top() >= 0 &&
                        alvo.left() + alvo.width() <= largura && alvo.top() + alvo.height() <= altura;
    if (!dentro || png.vazia())
        return bmp;
    QImage reduzida;
    if (!ReduzirImagem(ImagemPremultiplicadaDe(png), alvo.width(), alvo.height(), reduzida))
        return bmp;
    // Flattening makes the premultiplied rows byte-identical to straight ARGB32, which is what
    // lets memcpy move them into bmp.
    ComporSobreCor(reduzida, fundo);
    for (int y = 0; y < alvo.height(); ++y)
        std::memcpy(bmp.scanLine(alvo.top() + y) + alvo.left() * 4, reduzida.constScanLine(y),
                    size_t(alvo.width()) * 4);
    return bmp;
}

bool CodificarJpegQt(const QImage& bitmap24, QIODevice& destino, int qualidade) {
    if (bitmap24.isNull() || bitmap24.format() != QImage::Format_BGR888 || bitmap24.width() <= 0 ||
        bitmap24.height() <= 0)
        return false;
    QImageWriter escritor(&destino, "jpeg");
    escritor.setQuality(qualidade);
    return escritor.write(bitmap24.convertToFormat(QImage::Format_RGB32));
}

bool CodificarJpeg(const QImage& bitmap, QIODevice& destino, int qualidade) {
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0)
        return false;
    QImage fonte = bitmap.format() == QImage::Format_BGR888 ? bitmap
                                                            : bitmap.convertToFormat(QImage::Format_RGB32);
    const bool bgr = fonte.format() == QImage::Format_BGR888;

    jpeg_compress_struct info{};
    ErroJpeg erro{};
    info.err = jpeg_std_error(&erro.mgr);
    erro.mgr.error_exit = saltarErroJpeg;
    erro.mgr.emit_message = silenciarJpeg;
    // With a null pointer and size 0, jpeg_mem_dest allocates and grows the buffer itself.
    // jpeg_destroy_compress does not release it, so it is freed here on both exits.
    unsigned char* memoria = nullptr;
    unsigned long tamanho = 0;
    if (setjmp(erro.salto)) {
        jpeg_destroy_compress(&info);
        std::free(memoria);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &memoria, &tamanho);
    info.image_width = JDIMENSION(fonte.width());
    info.image_height = JDIMENSION(fonte.height());
    // Must agree with in_color_space, and both must be set before jpeg_set_defaults, which derives
    // its settings from the input colour space. The fourth RGB32 byte is skipped as padding.
    info.input_components = bgr ? 3 : 4;
    info.in_color_space = bgr ? JCS_EXT_BGR : JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(qualidade, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but the encoder only reads it. Using constScanLine
        // avoids detaching and copying a shared image.
        JSAMPROW linha = const_cast<uchar*>(fonte.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &linha, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool ok = tamanho > 0 && destino.write(reinterpret_cast<const char*>(memoria), qint64(tamanho)) ==
                                       qint64(tamanho);
    std::free(memoria);
    return ok;
}

bool ReduzirParaJpeg(QIODevice* origem, QIODevice* destino, int ladoMaximo, int qualidade) {
    if (!origem || !destino)
        return false;
    ladoMaximo = std::clamp(ladoMaximo, 32, 4096);
    qualidade = std::clamp(qualidade, 1, 100);
    const QImage bmp = BitmapReduzidoDoStream(origem, ladoMaximo, clWhite, 24);
    if (bmp.isNull())
        return false;
    // Encoding goes to memory first, so a failed encoder leaves nothing half-written in the
    // destination.
    QByteArray bytes;
    {
        QBuffer temporario(&bytes);
        temporario.open(QIODevice::WriteOnly);
        if (!CodificarJpegQt(bmp, temporario, qualidade)) {
            temporario.close();
            // Discards whatever the Qt writer produced before failing, so the libjpeg attempt
            // starts from an empty array.
            bytes.clear();
            temporario.open(QIODevice::WriteOnly | QIODevice::Truncate);
            CodificarJpeg(bmp, temporario, qualidade);
        }
    }
    // An empty encoder result is a failure, not an image.
    if (bytes.isEmpty())
        return false;
    if (!destino->isOpen() && !destino->open(QIODevice::ReadWrite))
        return false;
    const qint64 posicao = destino->pos();
    constexpr qint64 Bloco = 1048576;
    // Writes at most 1 MiB at a time: 2.5 MiB goes out as two full blocks and one of 524288 bytes.
    // A short write ends with false and leaves the position where it stopped.
    for (qint64 feito = 0; feito < bytes.size(); feito += Bloco) {
        const qint64 n = std::min(Bloco, qint64(bytes.size()) - feito);
        if (destino->write(bytes.constData() + feito, n) != n)
            return false;
    }
    destino->seek(posicao);
    return true;
}

bool CarregarArquivoReduzido(const QString& arquivo, QIODevice* destino, int ladoMaximo, int qualidade) {
    try {
        if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
            return false;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        return ReduzirParaJpeg(&f, destino, ladoMaximo, qualidade);
    } catch (...) {
        return false;
    }
}

} // namespace mesalto::controles
