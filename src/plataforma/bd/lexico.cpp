/*
 * Recognizes the stretches of SQL text that a scanner must step over whole: comments, quoted text,
 * quoted identifiers and dollar-quoted bodies. A caller walks the text from the start and asks at
 * each position; it then jumps to the returned index, or handles the single character itself on
 * -1. Starting in the middle of a span would make a closing quote look like an opening one.
 */
#include "plataforma/bd/lexico_p.h"

namespace mesalto::bd::detalhe {

namespace {

// At a '$' that opens a dollar quote, returns the tag ("$tag$"), else empty.
QString tagDolar(const QString& s, int i) {
    if (i > 0 && parteIdent(s[i - 1]))
        return {}; // inside an identifier such as a$b, or a positional $1
    int j = i + 1;
    if (j < s.size() && s[j] == QLatin1Char('$'))
        return QStringLiteral("$$");
    // A tag cannot start with a digit, so "$1" gives no tag and is treated as ordinary text.
    if (j >= s.size() || !inicioIdent(s[j]))
        return {};
    while (j < s.size() && parteIdent(s[j]))
        ++j;
    // For "$fn$" at i = 0, j stops at 3 and mid(0, 4) returns the tag with both dollar signs.
    if (j < s.size() && s[j] == QLatin1Char('$'))
        return s.mid(i, j - i + 1);
    return {};
}

} // namespace

bool ehComentario(const QString& s, int i) {
    return i + 1 < s.size() &&
           ((s[i] == QLatin1Char('-') && s[i + 1] == QLatin1Char('-')) ||
            (s[i] == QLatin1Char('/') && s[i + 1] == QLatin1Char('*')));
}

// The index i must be inside the text, since s[i] is read without a check.
int fimTrechoProtegido(const QString& s, int i) {
    const int n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        int fim = s.indexOf(QLatin1Char('\n'), i);
        // The newline stays outside the span, so the caller still sees it.
        return fim < 0 ? n : fim;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        int nivel = 0, j = i;
        while (j < n) {
            if (s[j] == QLatin1Char('/') && j + 1 < n && s[j + 1] == QLatin1Char('*')) {
                ++nivel;
                j += 2;
            } else if (s[j] == QLatin1Char('*') && j + 1 < n && s[j + 1] == QLatin1Char('/')) {
                j += 2;
                if (--nivel == 0)
                    return j;
            } else {
                ++j;
            }
        }
        return n;
    }
    if (c == QLatin1Char('\'')) {
        // E'...' honours backslash escapes; every form doubles quotes.
        const bool escapeE = i > 0 &&
                             (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e')) &&
                             (i < 2 || !parteIdent(s[i - 2]));
        int j = i + 1;
        while (j < n) {
            if (escapeE && s[j] == QLatin1Char('\\')) {
                // Skips the escaped character, so \' does not close the text. A trailing backslash
                // can take j past n; the loop then ends and n is returned.
                j += 2;
                continue;
            }
            if (s[j] == QLatin1Char('\'')) {
                // In 'a''b' the pair at 2 and 3 is skipped, and the quote at 5 gives 6.
                if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('"')) {
        int j = i + 1;
        while (j < n) {
            if (s[j] == QLatin1Char('"')) {
                if (j + 1 < n && s[j + 1] == QLatin1Char('"')) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('$')) {
        const QString tag = tagDolar(s, i);
        if (tag.isEmpty())
            return -1;
        // The search starts after the opening tag, which would otherwise match itself.
        int fim = s.indexOf(tag, i + tag.size());
        return fim < 0 ? n : fim + tag.size();
    }
    return -1;
}

} // namespace mesalto::bd::detalhe
