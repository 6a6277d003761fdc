/*
 * Turns a text into a QR code or a Code 128 barcode and paints it in black. For each symbology one
 * function computes the geometry without a painter and a second one scales it to the target
 * rectangle. An empty result from the first means the text could not be encoded, and then nothing
 * is drawn.
 */
#include "plataforma/relatorio/codigos.h"

#include <QPainter>
#include <qrencode.h>

namespace mesalto::relatorio {

std::vector<bool> modulosQRCode(const QString& texto, int& lado) {
    lado = 0;
    const QByteArray utf8 = texto.toUtf8();
    // Version 0 lets libqrencode pick the smallest size that holds the text. The result belongs to
    // the caller, hence QRcode_free below.
    QRcode* qr = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!qr) return {};
    lado = qr->width;
    std::vector<bool> m(size_t(lado) * size_t(lado));
    // Only bit 0 of a libqrencode byte says dark or light; the others describe the module's role.
    for (int i = 0; i < lado * lado; ++i) m[size_t(i)] = (qr->data[i] & 1) != 0;
    QRcode_free(qr);
    return m;
}

void desenharQRCode(QPainter& p, const QRectF& r, const QString& texto) {
    int lado = 0;
    const auto m = modulosQRCode(texto, lado);
    if (lado == 0) return;
    // Square modules, centred: a 63 by 42 rectangle and 21 modules give lm = 2, x0 = r.x() + 10.5
    // and y0 = r.y().
    const double lm = std::min(r.width(), r.height()) / lado;
    const double x0 = r.x() + (r.width() - lm * lado) / 2;
    const double y0 = r.y() + (r.height() - lm * lado) / 2;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The extra 0.01 makes neighbouring modules overlap, so no light seam shows between them.
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            if (m[size_t(y * lado + x)]) p.drawRect(QRectF(x0 + x * lm, y0 + y * lm, lm + 0.01, lm + 0.01));
    p.restore();
}

namespace {
// Code 128 symbol patterns: widths of bar, space, bar, space, bar, space.
const char* const Padroes128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
}

std::vector<int> larguras128(const QString& texto) {
    std::vector<int> codigos{104}; // start B
    for (QChar c : texto) {
        const int u = c.unicode();
        if (u < 32 || u > 127) return {};
        codigos.push_back(u - 32);
    }
    // The check value weighs each code by its position: for "A", 104 + 33 * 1 = 137 and 137 % 103
    // = 34. An empty text still yields start, check and stop.
    int soma = 104;
    for (size_t i = 1; i < codigos.size(); ++i) soma += codigos[i] * int(i);
    codigos.push_back(soma % 103);
    codigos.push_back(106);
    std::vector<int> w;
    for (int c : codigos)
        for (const char* p = Padroes128[c]; *p; ++p) w.push_back(*p - '0');
    return w;
}

void desenharCodigo128(QPainter& p, const QRectF& r, const QString& texto) {
    const auto w = larguras128(texto);
    if (w.empty()) return;
    int total = 0;
    for (int x : w) total += x;
    const double u = r.width() / total;
    double x = r.x();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (size_t i = 0; i < w.size(); ++i) {
        // Bars sit at even indices along the whole symbol because each pattern before the stop has
        // six widths and starts with a bar.
        if (i % 2 == 0) p.drawRect(QRectF(x, r.y(), w[i] * u, r.height()));
        x += w[i] * u;
    }
    p.restore();
}

} // namespace mesalto::relatorio
