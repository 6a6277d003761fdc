#pragma once
// Long texts for transport: UTF-8, zlib format (RFC 1950) at maximum
// compression, then Base64 without line breaks. The gzip routine of the same
// name in the persistence layer is another format.

#include <QString>

namespace mesalto::shell {

QString CompactarTexto(const QString& texto);
// Never fails: a text that does not decode, inflate or read as UTF-8 comes
// back unchanged.
QString DescompactarTexto(const QString& texto);

} // namespace mesalto::shell
