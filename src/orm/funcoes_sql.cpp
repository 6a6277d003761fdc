/*
 * Prepares text for the SQL builders and packs text into gzip held as Base64 and back, with no
 * state kept here between calls.
 */
#include "orm/funcoes_sql.h"

#include "orm/compactacao.h"

namespace mesalto::orm {

QString EscaparTextoSQL(const QString& texto) {
    QString t = texto;
    // the quote doubled, as SQL writes it: O'Brien stays O'Brien
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return t;
}

QString Esquerda(const QString& texto, int n) {
    if (n <= 0)
        return QString();
    return texto.left(n);
}

int UltimaPosicao(const QString& procurado, const QString& texto) {
    if (procurado.isEmpty())
        return 0;
    // Qt gives a 0-based index or -1, so adding 1 leaves 0 free to mean absent: "and" in "a AND b
    // and c" is found at index 8 and returns 9.
    const qsizetype i = texto.toLower().lastIndexOf(procurado.toLower());
    return i < 0 ? 0 : int(i + 1);
}

QString CompactarTexto(const QString& texto) {
    return ZLibBase64()
        ->Compress()
        ->GZip()
        ->CompressionLevel(TZLibCompressionLevelType::Max)
        ->FromText(texto)
        ->ToString(QStringConverter::Utf8);
}

QString DescompactarTexto(const QString& texto) {
    try {
        return ZLibBase64()->Decompress()->GZip()->FromText(texto)->ToString(
            QStringConverter::Utf8);
    } catch (const std::exception&) {
        return texto;
    }
}

} // namespace mesalto::orm
