#pragma once
// Product photos (Base64 text without a data-URI prefix) made ready for a
// marketplace upload: the image type told from the first characters, and a
// non-square photo padded to a square on white so the platform shows it whole.

#include <QString>

namespace mesalto::integracao {

// "image/jpeg" when the trimmed text starts with "/9j/" (case-sensitive),
// else "image/png" (GIF or BMP included). Never fails.
QString TipoMimeBase64(const QString& ABase64);

// The photo padded to a square with white bands, re-encoded in its own type
// (JPEG quality 90, else PNG, no alpha) as Base64 in 76-character CRLF lines.
// Works in memory; any failure, or nothing to do, gives the input back as it
// came, blanks and line breaks included.
QString QuadrarImagemBase64(const QString& ABase64);

} // namespace mesalto::integracao
