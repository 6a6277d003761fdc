#pragma once
// Text helpers of the SQL builders and the compact text routines.

#include <QString>

namespace mesalto::orm {

// Every "'" and every "\" doubled; nothing else changes (the quote is kept).
QString EscaparTextoSQL(const QString& texto);
// The first n characters (all when shorter; "" when n <= 0).
QString Esquerda(const QString& texto, int n);
// 1-based position of the last occurrence of procurado in texto, compared in
// lower case; 0 when absent. Occurrences may overlap.
int UltimaPosicao(const QString& procurado, const QString& texto);

// Compact text: the UTF-8 bytes of the text as one gzip member (level 9),
// in Base64 without line breaks. Throws EZLibException.
QString CompactarTexto(const QString& texto);
// The text of a compact text; any failure returns the input unchanged, so
// plain text (JSON) passes through.
QString DescompactarTexto(const QString& texto);

} // namespace mesalto::orm
