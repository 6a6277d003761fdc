#pragma once
// PNG images of the control library and the drawing of them faded, grey or
// resized from two process-wide caches keyed by the identity of the source.

#include "controles/foundation/cor.h"

#include <QImage>
#include <QRect>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace mesalto::controles {

// A PNG held in memory. The colour type follows the QImage format: grey,
// palette, RGB or RGB with alpha. A key colour other than clNone means single-colour
// transparency (pixels of that colour count as transparent when alpha is
// added). `aoMudar` is called after every change of the content.
class TPngImage {
public:
    enum class TipoCor { Cinza, Paleta, Rgb, RgbAlfa };

    TPngImage() = default;
    explicit TPngImage(const QImage& imagem);
    virtual ~TPngImage() = default;
    TPngImage(const TPngImage&) = delete;
    TPngImage& operator=(const TPngImage&) = delete;

    bool vazia() const { return m_imagem.isNull() || m_imagem.width() <= 0 || m_imagem.height() <= 0; }
    int largura() const { return vazia() ? 0 : m_imagem.width(); }
    int altura() const { return vazia() ? 0 : m_imagem.height(); }
    const QImage& imagem() const { return m_imagem; }
    TipoCor tipoCor() const;
    bool temAlfa() const { return tipoCor() == TipoCor::RgbAlfa; }

    // Replaces the content (the key colour is kept) and notifies.
    void definir(const QImage& imagem);
    // Copies content and key colour of another PNG and notifies.
    void copiarDe(const TPngImage& outro);
    void limpar() { definir(QImage()); }

    TColor corTransparente() const { return m_corChave; }
    void definirCorTransparente(TColor cor);

    // Reads any format Qt decodes; false leaves the content unchanged.
    bool carregarArquivo(const QString& arquivo);
    // Encoded PNG bytes of the content.
    QByteArray paraPng() const;

    std::function<void()> aoMudar;

protected:
    void mudou();

private:
    QImage m_imagem;
    TColor m_corChave = clNone;
};

// A PNG whose destructor forgets every cached copy made from it.
class TPngCacheavelC : public TPngImage {
public:
    using TPngImage::TPngImage;
    ~TPngCacheavelC() override;
};

enum class TOpcaoImagemC : std::uint8_t { oiEsmaecer = 1, oiTonsDeCinza = 2 };

// Set of options stored as one byte (fade = bit 0, grey = bit 1).
struct TOpcoesImagemC {
    std::uint8_t bits = 0;
    constexpr TOpcoesImagemC() = default;
    constexpr explicit TOpcoesImagemC(std::uint8_t b) : bits(b) {}
    constexpr TOpcoesImagemC(std::initializer_list<TOpcaoImagemC> l) {
        for (auto o : l) bits |= static_cast<std::uint8_t>(o);
    }
    constexpr bool contem(TOpcaoImagemC o) const { return bits & static_cast<std::uint8_t>(o); }
    constexpr bool vazio() const { return bits == 0; }
    constexpr bool operator==(const TOpcoesImagemC&) const = default;
};

// Draws the PNG stretched into the rectangle with the options, through the
// caches. Nothing for a null or empty image or an empty rectangle.
void DesenharPng(QPainter& p, const TPngImage* png, const QRect& r, TOpcoesImagemC opcoes);

// Removes every cached copy made from the image (null: nothing). Owners of a
// plain TPngImage call it before changing or freeing the image.
void EsquecerDerivadosPng(const TPngImage* png);

// The key prefix of a source image: its address followed by "|".
QString PrefixoDeCachePng(const TPngImage* png);

// The cached disabled-look copy (the image itself for empty options).
const TPngImage* PngDerivado(const TPngImage* png, TOpcoesImagemC opcoes);
// The cached resized copy of `derivado`, keyed by the source `png`.
const TPngImage* PngNoTamanho(const TPngImage* png, const TPngImage* derivado, TOpcoesImagemC opcoes,
                              int largura, int altura);

// The PNG's pixels as premultiplied BGRA, key-colour transparency applied.
QImage ImagemPremultiplicadaDe(const TPngImage& png);

// Number of entries of the two caches (diagnostics and tests).
int QuantidadeDerivadosPng();
int QuantidadeTamanhosPng();

// A new PNG of exactly that size, owned by the caller.
std::unique_ptr<TPngCacheavelC> PngRedimensionado(const TPngImage& png, int largura, int altura);
// A new square thumbnail with the image fitted and transparent margins.
std::unique_ptr<TPngCacheavelC> MiniaturaPng(const TPngImage& png, int lado);
// Largest rectangle of the image's proportions centred in `r`, never enlarged.
QRect RetanguloProporcional(const TPngImage* png, const QRect& r);
// A PNG with transparency from any image. A null image gives an empty PNG.
// Without an alpha channel, pixels of the key colour (magenta, or `chave`
// when valid) become transparent.
std::unique_ptr<TPngCacheavelC> PngDeGrafico(const QImage& imagem, TColor chave = clNone);
std::unique_ptr<TPngCacheavelC> PngDeGrafico(const TPngImage* png);
// PngDeGrafico of the picture in the file; throws std::runtime_error when
// the file cannot be read as a picture.
std::unique_ptr<TPngCacheavelC> PngDeArquivo(const QString& arquivo);

void GarantirAlfa(TPngImage& png);
void AplicarOpacidade(TPngImage& png, int fator);
void AplicarTonsDeCinza(TPngImage& png, int quantidade);
// Alpha of `alvo` inside `r` from `origem` by nearest neighbour; 0 outside.
void CopiarAlfaMapeado(const TPngImage& origem, QImage& alvo, const QRect& r);

} // namespace mesalto::controles
