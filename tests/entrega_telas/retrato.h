#pragma once
// Pictures of the V2 delivery screens land in <build>/snapshots/entrega_telas/
// to be looked at; the assertions carry the tests. DejaVu Sans, device ratio 1.

#include "suporte/retrato_verificado.h"
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace mesalto::entrega_telas::teste {

inline QImage Retratar(QWidget* w, const QString& nome, const ::mesalto::teste::RegrasDoRetrato& regras = {}) {
    return ::mesalto::teste::RetratarNasDuasTelas(w, QStringLiteral("entrega_telas"), nome, regras);
}

// A product photo as stored in the database: a PNG of one colour with a
// lighter disc, so a painted photo is told from the empty glyph.
inline QByteArray FotoPng(const QColor& ACor, int ALado = 96) {
    QImage img(ALado, ALado, QImage::Format_RGB32);
    img.fill(ACor);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ACor.lighter(150));
    p.drawEllipse(QRectF(ALado * 0.2, ALado * 0.2, ALado * 0.6, ALado * 0.6));
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

inline void FonteDosRetratos() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    QApplication::setFont(f);
}

} // namespace mesalto::entrega_telas::teste
