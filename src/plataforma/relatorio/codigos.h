#pragma once
// QR codes (libqrencode) and Code 128 barcodes drawn into a rectangle.
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace mesalto::relatorio {

// Modules of the QR code of `texto` (level M), row by row; empty when the
// text cannot be encoded. `lado` receives the width in modules.
std::vector<bool> modulosQRCode(const QString& texto, int& lado);
void desenharQRCode(QPainter& p, const QRectF& r, const QString& texto);

// Bar/space widths of the Code 128 (set B) symbol of `texto`, start and
// check symbol and stop included; empty for characters outside set B.
std::vector<int> larguras128(const QString& texto);
void desenharCodigo128(QPainter& p, const QRectF& r, const QString& texto);

} // namespace mesalto::relatorio
