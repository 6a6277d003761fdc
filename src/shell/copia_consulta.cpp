/*
 * Cuts top-level WHERE clauses out of SQL text with a small scanner instead of a full parser, and
 * builds query copies from the result. palavrasDoTopo walks the text, letting pularTrecho jump
 * over quotes, comments and dollar bodies, and returns the words outside parentheses with their
 * offsets. RemoverWhereSQL pairs each "where" with the word that ends its condition and deletes
 * the ranges between them from the original text. CopiarQuery uses that text, or the unchanged
 * one, for a new query on the given connection.
 */
#include "shell/copia_consulta.h"

#include <utility>
#include <vector>

namespace mesalto::shell {

namespace {

bool letraIdentificador(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted text, comment or dollar-quoted body that starts at
// `i`; `i` itself when nothing of the kind starts there.
qsizetype pularTrecho(const QString& s, qsizetype i) {
    // The caller must pass i below s.size(), as s.at(i) is read unchecked. Text left open at the
    // end counts as skipped up to n, so the scan still ends.
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    const QChar prox = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
        const qsizetype f = s.indexOf(QLatin1Char('\n'), i);
        return f < 0 ? n : f + 1;
    }
    if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
        int nivel = 0;
        qsizetype j = i;
        while (j < n) {
            if (s.at(j) == QLatin1Char('/') && j + 1 < n && s.at(j + 1) == QLatin1Char('*')) {
                ++nivel;
                j += 2;
            } else if (s.at(j) == QLatin1Char('*') && j + 1 < n &&
                       s.at(j + 1) == QLatin1Char('/')) {
                j += 2;
                if (--nivel == 0)
                    return j;
            } else {
                ++j;
            }
        }
        return n;
    }
    // The E must stand alone: in name'x' the letter before the e makes it the end of a word, so
    // backslashes stay plain. In E'it\'s' the escaped quote does not close the text.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // E'...' allows backslash escapes; '' and "" are doubled quotes.
        const bool barra = c == QLatin1Char('\'') && i > 0 &&
                           (s.at(i - 1) == QLatin1Char('E') || s.at(i - 1) == QLatin1Char('e')) &&
                           (i < 2 || !letraIdentificador(s.at(i - 2)));
        qsizetype j = i + 1;
        while (j < n) {
            if (barra && s.at(j) == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (s.at(j) == c) {
                if (j + 1 < n && s.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    // A "$" right after an identifier character belongs to that identifier. For "$fn$ ... $fn$" at
    // 0, j stops at 3, marca is "$fn$" and the search resumes at 4. A tag starting with a digit is
    // refused, so parameters like $1 are not taken for an opening mark.
    if (c == QLatin1Char('$') && (i == 0 || !letraIdentificador(s.at(i - 1)))) {
        qsizetype j = i + 1;
        while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
            ++j;
        if (j < n && s.at(j) == QLatin1Char('$') && !(j > i + 1 && s.at(i + 1).isDigit())) {
            const QString marca = s.mid(i, j - i + 1);
            const qsizetype f = s.indexOf(marca, j + 1);
            return f < 0 ? n : f + marca.size();
        }
    }
    return i;
}

// The offset refers to the untouched SQL, so ranges can be cut from it although the words were
// lowered for comparison.
struct Palavra {
    qsizetype inicio;
    QString texto; // lower case
};

// Words outside parentheses, quotes and comments, in order, with ";" and a
// closing parenthesis that has no partner (which ends the scan) as words.
std::vector<Palavra> palavrasDoTopo(const QString& s) {
    std::vector<Palavra> r;
    int profundidade = 0;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        // The whole text goes in, not a slice, because pularTrecho looks back: the E of E'...' has
        // already been read as a word when its quote is reached.
        const qsizetype pulo = pularTrecho(s, i);
        if (pulo != i) {
            i = pulo;
            continue;
        }
        const QChar c = s.at(i);
        if (c == QLatin1Char('(')) {
            ++profundidade;
        } else if (c == QLatin1Char(')')) {
            if (--profundidade < 0) {
                r.push_back({i, QStringLiteral(")")});
                break;
            }
        } else if (c == QLatin1Char(';') && profundidade == 0) {
            r.push_back({i, QStringLiteral(";")});
        } else if (letraIdentificador(c) && c != QLatin1Char('$')) {
            qsizetype j = i;
            while (j < n && letraIdentificador(s.at(j)))
                ++j;
            // Words inside parentheses are consumed but not kept, which is why a subquery's
            // "where" or "order" never reaches RemoverWhereSQL.
            if (profundidade == 0)
                r.push_back({i, s.mid(i, j - i).toLower()});
            i = j;
            continue;
        }
        ++i;
    }
    return r;
}

// Expects lower case, as palavrasDoTopo delivers it. A quoted "order" is skipped by the scanner
// and so does not end a condition.
bool fimDaCondicao(const QString& p) {
    static const QStringList fins = {
        QStringLiteral("group"),  QStringLiteral("having"),    QStringLiteral("window"),
        QStringLiteral("order"),  QStringLiteral("limit"),     QStringLiteral("offset"),
        QStringLiteral("fetch"),  QStringLiteral("for"),       QStringLiteral("union"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("returning"),
        QStringLiteral(";"),      QStringLiteral(")")};
    return fins.contains(p);
}

} // namespace

QString RemoverWhereSQL(const QString& sql) {
    const auto palavras = palavrasDoTopo(sql);
    std::vector<std::pair<qsizetype, qsizetype>> trechos;
    for (size_t k = 0; k < palavras.size(); ++k) {
        if (palavras[k].texto != QLatin1String("where"))
            continue;
        size_t m = k + 1;
        while (m < palavras.size() && !fimDaCondicao(palavras[m].texto))
            ++m;
        // In "SELECT * FROM t WHERE a=1 ORDER BY b" the words give 16 and 26. Trimming moves them
        // to 15 and 25, which leaves "SELECT * FROM t ORDER BY b" with the space before ORDER
        // kept.
        qsizetype fim = m < palavras.size() ? palavras[m].inicio : sql.size();
        while (fim > palavras[k].inicio && sql.at(fim - 1).isSpace())
            --fim;
        qsizetype inicio = palavras[k].inicio;
        while (inicio > 0 && sql.at(inicio - 1).isSpace())
            --inicio;
        trechos.emplace_back(inicio, fim);
        // The loop's ++k lands on the ending word, so the search goes on to the next part of a
        // UNION.
        k = m - 1;
    }
    QString r = sql;
    // Removal runs from the last range to the first; otherwise each cut would shift the offsets
    // still to be used.
    for (auto it = trechos.rbegin(); it != trechos.rend(); ++it)
        r.remove(it->first, it->second - it->first);
    return r;
}

std::unique_ptr<dados::Consulta> CopiarQuery(const dados::Consulta& Origem, bd::Conexao& Conexao,
                                             bool RemoverWhere) {
    auto q = std::make_unique<dados::Consulta>(Conexao);
    q->SetCachedUpdates(true);
    q->SetSQL(RemoverWhere ? RemoverWhereSQL(Origem.SQL()) : Origem.SQL());
    return q;
}

void LiberarQuery(std::unique_ptr<dados::Consulta>& Query) {
    Query.reset();
}

} // namespace mesalto::shell
