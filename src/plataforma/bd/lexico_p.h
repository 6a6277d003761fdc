#pragma once
// Internal: the one scanner of SQL text shared by parameter rewriting and the
// script splitter.

#include <QString>

namespace mesalto::bd::detalhe {

inline bool inicioIdent(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
inline bool parteIdent(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// If s[i] opens a span whose content is not SQL (a quoted text or identifier,
// a dollar-quoted body or a comment), returns the index just past its end (the
// end of the text when unterminated). Otherwise returns -1.
int fimTrechoProtegido(const QString& s, int i);

// True when the span at i (as found above) is a comment.
bool ehComentario(const QString& s, int i);

} // namespace mesalto::bd::detalhe
