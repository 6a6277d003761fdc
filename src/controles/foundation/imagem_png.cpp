/*
 * Holds PNG images in memory, turns key-colour transparency into real alpha, and draws faded, grey
 * or resized copies. DesenharPng leads the path: PngDerivado applies the options, PngNoTamanho
 * brings that copy to the target size, and the premultiplied pixels are painted. Both lookups keep
 * their results in maps keyed by the address of the source, so a source has to be forgotten before
 * its content changes. The maps have no lock, so calls that reach them must not overlap between
 * threads.
 */
#include "controles/foundation/imagem_png.h"
#include "plataforma/nucleo/frase_operador.h"

#include "controles/foundation/imagem.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <map>
#include <stdexcept>

namespace mesalto::controles {

namespace {

using MapaPng = std::map<QString, std::unique_ptr<TPngImage>>;

// Both caches live for the process; entries go when their source is forgotten.
MapaPng& derivados() {
    static MapaPng m;
    return m;
}

MapaPng& tamanhos() {
    static MapaPng m;
    return m;
}

QRgb semAlfa(QRgb c) { return c & 0x00FFFFFF; }

} // namespace

// The PNG's pixels as premultiplied BGRA, with key-colour transparency
// applied the way an encoded PNG would carry it.
QImage ImagemPremultiplicadaDe(const TPngImage& png) {
    if (png.vazia())
        return {};
    // ARGB32 keeps colours unmultiplied, so the comparison with the key below sees the original
    // values; premultiplying comes last.
    QImage img = png.imagem().convertToFormat(QImage::Format_ARGB32);
    const TColor chave = png.corTransparente();
    if (chave != clNone && chave != clDefault && !png.temAlfa()) {
        const QRgb k = semAlfa(ParaQColor(chave).rgb());
        for (int y = 0; y < img.height(); ++y) {
            auto* l = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (semAlfa(l[x]) == k)
                    l[x] = 0;
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TPngImage::TPngImage(const QImage& imagem) : m_imagem(imagem) {}

// An indexed image is Paleta even when its colour table holds transparent entries, so temAlfa is
// false for it.
TPngImage::TipoCor TPngImage::tipoCor() const {
    switch (m_imagem.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return TipoCor::Cinza;
    case QImage::Format_Indexed8:
        return TipoCor::Paleta;
    default:
        return m_imagem.hasAlphaChannel() ? TipoCor::RgbAlfa : TipoCor::Rgb;
    }
}

void TPngImage::definir(const QImage& imagem) {
    m_imagem = imagem;
    mudou();
}

void TPngImage::copiarDe(const TPngImage& outro) {
    if (&outro == this)
        return;
    m_imagem = outro.m_imagem;
    m_corChave = outro.m_corChave;
    // One notification covers both fields; aoMudar itself is not copied, so a copy does not call
    // the callback of its source.
    mudou();
}

void TPngImage::definirCorTransparente(TColor cor) {
    m_corChave = cor;
    mudou();
}

bool TPngImage::carregarArquivo(const QString& arquivo) {
    // Decodes into a local image first, so a failed read neither touches m_imagem nor calls
    // aoMudar.
    QImageReader leitor(arquivo);
    QImage img;
    if (!leitor.read(&img) || img.isNull())
        return false;
    definir(img);
    return true;
}

QByteArray TPngImage::paraPng() const {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    m_imagem.save(&b, "PNG");
    return bytes;
}

void TPngImage::mudou() {
    if (aoMudar)
        aoMudar();
}

// The heap can hand the same address to a later image, which would then find the old copies under
// its own key.
TPngCacheavelC::~TPngCacheavelC() { EsquecerDerivadosPng(this); }

// The bar ends the address, so 0x12| does not match the keys of 0x123|.
QString PrefixoDeCachePng(const TPngImage* png) {
    return QString::asprintf("%p|", static_cast<const void*>(png));
}

void EsquecerDerivadosPng(const TPngImage* png) {
    if (!png)
        return;
    const QString prefixo = PrefixoDeCachePng(png);
    // Keys are sorted, so those of one source sit together: lower_bound jumps to the first and the
    // loop stops at the first key with another prefix. erase returns the next valid iterator.
    for (MapaPng* mapa : {&derivados(), &tamanhos()}) {
        for (auto it = mapa->lower_bound(prefixo); it != mapa->end() && it->first.startsWith(prefixo);)
            it = mapa->erase(it);
    }
}

int QuantidadeDerivadosPng() { return int(derivados().size()); }
int QuantidadeTamanhosPng() { return int(tamanhos().size()); }

// The result belongs to the cache or is png itself, so the caller must not delete it; a cached
// copy lasts until the source is forgotten.
const TPngImage* PngDerivado(const TPngImage* png, TOpcoesImagemC opcoes) {
    if (!png || opcoes.vazio())
        return png;
    const QString chave = PrefixoDeCachePng(png) + QString::number(opcoes.bits);
    auto& mapa = derivados();
    auto it = mapa.find(chave);
    if (it != mapa.end())
        return it->second.get();
    auto copia = std::make_unique<TPngImage>();
    copia->copiarDe(*png);
    // Fading goes first because GarantirAlfa, called inside it, turns key-colour pixels
    // transparent while their colours still match the key. The grey step then changes colours and
    // keeps alpha.
    if (opcoes.contem(TOpcaoImagemC::oiEsmaecer))
        AplicarOpacidade(*copia, 127);
    if (opcoes.contem(TOpcaoImagemC::oiTonsDeCinza))
        AplicarTonsDeCinza(*copia, 255);
    const TPngImage* r = copia.get();
    mapa.emplace(chave, std::move(copia));
    return r;
}

const TPngImage* PngNoTamanho(const TPngImage* png, const TPngImage* derivado, TOpcoesImagemC opcoes,
                              int largura, int altura) {
    if (!png || !derivado)
        return nullptr;
    // The key uses the address of png and not of derivado, so forgetting the source also drops the
    // resized faded or grey copies. A faded copy (bits 1) at 16 by 24 ends in 1|16x24.
    const QString chave =
        QString::asprintf("%s%d|%dx%d", PrefixoDeCachePng(png).toLatin1().constData(), int(opcoes.bits),
                          largura, altura);
    auto& mapa = tamanhos();
    auto it = mapa.find(chave);
    if (it != mapa.end())
        return it->second.get();
    auto copia = PngRedimensionado(*derivado, largura, altura);
    const TPngImage* r = copia.get();
    mapa.emplace(chave, std::move(copia));
    return r;
}

void DesenharPng(QPainter& p, const TPngImage* png, const QRect& r, TOpcoesImagemC opcoes) {
    if (!png || png->vazia() || r.width() <= 0 || r.height() <= 0)
        return;
    const TPngImage* derivado = PngDerivado(png, opcoes);
    if (r.width() == derivado->largura() && r.height() == derivado->altura()) {
        p.drawImage(r.topLeft(), ImagemPremultiplicadaDe(*derivado));
        return;
    }
    const TPngImage* medido = PngNoTamanho(png, derivado, opcoes, r.width(), r.height());
    if (medido && !medido->vazia())
        p.drawImage(r.topLeft(), ImagemPremultiplicadaDe(*medido));
}

void GarantirAlfa(TPngImage& png) {
    // With alpha already present, a second call changes nothing and sends no notification.
    if (png.vazia() || png.temAlfa())
        return;
    // Key-colour pixels become transparent, every other one opaque.
    png.definir(ImagemPremultiplicadaDe(png).convertToFormat(QImage::Format_ARGB32));
}

void AplicarOpacidade(TPngImage& png, int fator) {
    if (png.vazia())
        return;
    GarantirAlfa(png);
    QImage img = png.imagem().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* l = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Scales the alpha the pixel already has, dividing by 256 through the shift: 255 with
            // a factor of 127 gives 32385 >> 8 = 126, and 0 stays 0.
            const int a = (qAlpha(l[x]) * fator) >> 8;
            l[x] = (l[x] & 0x00FFFFFF) | (QRgb(a) << 24);
        }
    }
    png.definir(img);
}

namespace {

QRgb cinzaDe(QRgb c, int quantidade) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // The weights add up to 256, so white stays 255 at this step. Pure red gives 77 * 255 >> 8 =
    // 76, and with quantidade 255 the blend below yields (19380 + 128) >> 8 = 76 for all three
    // channels.
    const int cinza = (77 * r + 150 * g + 29 * b) >> 8;
    auto mistura = [&](int canal) { return (cinza * quantidade + canal * (255 - quantidade) + 128) >> 8; };
    return qRgba(mistura(r), mistura(g), mistura(b), qAlpha(c));
}

} // namespace

void AplicarTonsDeCinza(TPngImage& png, int quantidade) {
    // The shift by 8 would darken every channel by up to one step even with
    // nothing to blend; an amount of 0 leaves the colours as they are.
    if (png.vazia() || quantidade <= 0)
        return;
    switch (png.tipoCor()) {
    case TPngImage::TipoCor::Cinza:
        return;
    case TPngImage::TipoCor::Paleta: {
        QImage img = png.imagem();
        // Recolouring the table changes every pixel that points to it; the indices stay, and so
        // does the Paleta type.
        QList<QRgb> tabela = img.colorTable();
        for (int i = 0; i < tabela.size() && i < 256; ++i)
            tabela[i] = cinzaDe(tabela[i], quantidade);
        img.setColorTable(tabela);
        png.definir(img);
        return;
    }
    case TPngImage::TipoCor::Rgb:
    case TPngImage::TipoCor::RgbAlfa: {
        const bool alfa = png.temAlfa();
        QImage img = png.imagem().convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* l = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                l[x] = cinzaDe(l[x], quantidade);
        }
        png.definir(img);
        return;
    }
    }
}

// Colours of alvo are kept and only alpha is written. A source without alpha counts as opaque
// inside r. The caller's image may be replaced by an ARGB32 conversion.
void CopiarAlfaMapeado(const TPngImage& origem, QImage& alvo, const QRect& r) {
    if (alvo.isNull())
        return;
    if (alvo.format() != QImage::Format_ARGB32)
        alvo = alvo.convertToFormat(QImage::Format_ARGB32);
    const QImage fonte = origem.temAlfa() ? origem.imagem().convertToFormat(QImage::Format_ARGB32) : QImage();
    const int sw = origem.largura(), sh = origem.altura();
    for (int y = 0; y < alvo.height(); ++y) {
        auto* l = reinterpret_cast<QRgb*>(alvo.scanLine(y));
        for (int x = 0; x < alvo.width(); ++x) {
            int a = 0;
            // An empty r fails here, so the divisions below never see zero and the whole target
            // becomes transparent.
            if (r.width() > 0 && r.height() > 0 && x >= r.left() && x < r.left() + r.width() && y >= r.top() &&
                y < r.top() + r.height()) {
                if (fonte.isNull()) {
                    a = 255;
                } else {
                    // Scales the offset inside r to a source column; qint64 keeps the product from
                    // overflowing. With 4 source columns and a width of 2, offsets 0 and 1 read
                    // columns 0 and 2.
                    const int sx = std::min(sw - 1, int(qint64(x - r.left()) * sw / r.width()));
                    const int sy = std::min(sh - 1, int(qint64(y - r.top()) * sh / r.height()));
                    a = qAlpha(reinterpret_cast<const QRgb*>(fonte.constScanLine(sy))[sx]);
                }
            }
            l[x] = (l[x] & 0x00FFFFFF) | (QRgb(a) << 24);
        }
    }
}

std::unique_ptr<TPngCacheavelC> PngRedimensionado(const TPngImage& png, int largura, int altura) {
    auto novo = std::make_unique<TPngCacheavelC>();
    // Bad input gives an empty image and not a null pointer, so callers test vazia().
    if (png.vazia() || largura <= 0 || altura <= 0)
        return novo;
    QImage bmp = RenderizarEmBitmap(png, largura, altura, QRect(0, 0, largura, altura), clWhite);
    if (png.temAlfa()) {
        CopiarAlfaMapeado(png, bmp, QRect(0, 0, largura, altura));
        novo->definir(bmp);
    } else {
        novo->definir(bmp.convertToFormat(QImage::Format_RGB32));
    }
    return novo;
}

std::unique_ptr<TPngCacheavelC> MiniaturaPng(const TPngImage& png, int lado) {
    auto novo = std::make_unique<TPngCacheavelC>();
    if (png.vazia() || lado <= 0)
        return novo;
    // The same rectangle goes to the drawing and to the alpha copy; different ones would shift the
    // colours against their transparency.
    const QRect cabe = RetanguloProporcional(&png, QRect(0, 0, lado, lado));
    QImage bmp = RenderizarEmBitmap(png, lado, lado, cabe, clBlack);
    CopiarAlfaMapeado(png, bmp, cabe);
    novo->definir(bmp);
    return novo;
}

QRect RetanguloProporcional(const TPngImage* png, const QRect& r) {
    if (!png || png->vazia() || r.width() <= 0 || r.height() <= 0)
        return r;
    const int iw = png->largura(), ih = png->altura();
    // Starts from the width and lowers the scale again when the height does not fit. A 100 by 200
    // image in a 48 by 48 square gets 0.48, whose height of 96 is too much, so the scale becomes
    // 0.24 and the result 24 by 48, placed 12 from the left.
    double g = 1.0;
    if (r.width() < iw)
        g = double(r.width()) / iw;
    if (ih * g > r.height())
        g = double(r.height()) / ih;
    g = std::min(g, 1.0);
    const int w = int(std::nearbyint(iw * g));
    const int h = int(std::nearbyint(ih * g));
    const int esquerda = (r.width() - w) / 2 + r.left();
    const int topo = (r.height() - h) / 2 + r.top();
    return QRect(esquerda, topo, w, h);
}

// Takes the key colour along, unlike the overload for QImage, which turns the key into alpha.
std::unique_ptr<TPngCacheavelC> PngDeGrafico(const TPngImage* png) {
    auto novo = std::make_unique<TPngCacheavelC>();
    if (png && !png->vazia())
        novo->copiarDe(*png);
    return novo;
}

std::unique_ptr<TPngCacheavelC> PngDeGrafico(const QImage& imagem, TColor chave) {
    auto novo = std::make_unique<TPngCacheavelC>();
    if (imagem.isNull() || imagem.width() <= 0 || imagem.height() <= 0)
        return novo;
    if (imagem.hasAlphaChannel()) {
        novo->definir(imagem.convertToFormat(QImage::Format_ARGB32));
        return novo;
    }
    const QRgb k = semAlfa(ParaQColor((chave == clNone || chave == clDefault) ? RGBCor(255, 0, 255) : chave).rgb());
    QImage img = imagem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* l = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Both sides are compared without alpha. A match gets alpha 0 but keeps its colour; the
        // rest is forced to 255.
        for (int x = 0; x < img.width(); ++x)
            l[x] = semAlfa(l[x]) == k ? (l[x] & 0x00FFFFFF) : (l[x] | 0xFF000000);
    }
    novo->definir(img);
    return novo;
}

std::unique_ptr<TPngCacheavelC> PngDeArquivo(const QString& arquivo) {
    QImageReader leitor(arquivo);
    QImage img;
    if (!leitor.read(&img))
        throw erros::ErroOperador("Não foi possível ler a imagem \"{arquivo}\".", {{"arquivo", arquivo}})
            .ComOriginal(leitor.errorString());
    // PNG files keep their own transparency; other formats use the key colour.
    if (leitor.format() == "png") {
        auto novo = std::make_unique<TPngCacheavelC>();
        novo->definir(img);
        return novo;
    }
    return PngDeGrafico(img);
}

} // namespace mesalto::controles
