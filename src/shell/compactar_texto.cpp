#include "shell/compactar_texto.h"

#include "orm/compactacao.h"

namespace mesalto::shell {

using namespace mesalto::orm;

QString CompactarTexto(const QString& texto) {
    return ZLibBase64()
        ->Compress()
        ->Deflate()
        ->CompressionLevel(TZLibCompressionLevelType::Max)
        ->FromText(texto)
        ->ToString(QStringConverter::Latin1);
}

QString DescompactarTexto(const QString& texto) {
    // The chain skips characters outside the alphabet; a text that is not
    // strictly Base64 is not ours.
    static const QString alfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=");
    if (texto.isEmpty())
        return texto;
    for (QChar c : texto)
        if (!alfabeto.contains(c))
            return texto;
    try {
        return ZLibBase64()->Decompress()->Deflate()->FromText(texto)->ToString();
    } catch (...) {
        return texto;
    }
}

} // namespace mesalto::shell
