/*
 * Turns the text of a filter expression into a predicate that is run on one record at a time. The
 * constructor splits the whole text into tokens, then a recursive descent reads them: "or" binds
 * loosest, then "and", then "not", then parentheses or a single comparison on a field. Each level
 * returns a closure built from the closures of the level below, so the text is parsed once and not
 * per row. Field names and literals are resolved during the parse, and bad input ends it with an
 * ErroDados that shows the expression and a position.
 */
#include "plataforma/dados/expressao_filtro.h"

#include "plataforma/dados/comparacao.h"

#include <QRegularExpression>
#include <optional>

namespace mesalto::dados {

namespace {

// The default type Fim doubles as the end marker of the list. pos is the zero-based offset in the
// expression, kept for error messages.
struct Token {
    enum Tipo { Fim, Nome, Texto, Numero, Op, AbreP, FechaP } tipo = Fim;
    QString texto;
    int pos = 0;
};

class Leitor {
public:
    Leitor(const ConjuntoDados& ds, const QString& e, bool semCaixa)
        : m_ds(ds), m_e(e), m_semCaixa(semCaixa) {
        // The text is split completely before any parsing, so a bad character near the end is
        // reported ahead of a grammar error near the start.
        tokenizar();
    }

    Predicado ler() {
        Predicado p = ou();
        // ou() stops at the first token it can't use. Without this check "a = 1 b = 2" would be
        // accepted as "a = 1" and the rest silently dropped.
        if (atual().tipo != Token::Fim)
            falhar(QStringLiteral("texto inesperado \"%1\"").arg(atual().texto));
        return p;
    }

private:
    // A negative pos means the position of the current token. The message counts from 1, so offset
    // 0 is shown as position 1.
    [[noreturn]] void falhar(const QString& motivo, int pos = -1) const {
        int p = pos >= 0 ? pos : atual().pos;
        throw ErroDados(QStringLiteral("Expressão de filtro inválida: \"%1\" (%2, posição %3).")
                            .arg(m_e, motivo)
                            .arg(p + 1));
    }

    void tokenizar() {
        int i = 0;
        const int n = m_e.size();
        while (i < n) {
            QChar c = m_e[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == QLatin1Char('\'')) {
                QString s;
                ++i;
                bool fechou = false;
                while (i < n) {
                    if (m_e[i] == QLatin1Char('\'')) {
                        // A doubled quote inside a text stands for one quote: 'D''Oeste' gives
                        // D'Oeste. It has to be tested before the closing quote, or the text would
                        // end at the D.
                        if (i + 1 < n && m_e[i + 1] == QLatin1Char('\'')) {
                            s += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        fechou = true;
                        ++i;
                        break;
                    }
                    s += m_e[i++];
                }
                if (!fechou) {
                    m_toks.push_back(t);
                    m_i = int(m_toks.size()) - 1;
                    falhar(QStringLiteral("texto sem aspa de fechamento"), t.pos);
                }
                t.tipo = Token::Texto;
                t.texto = s;
            } else if (c == QLatin1Char('[')) {
                // Brackets let a field name hold spaces or signs that the plain name branch below
                // would stop at.
                int f = m_e.indexOf(QLatin1Char(']'), i);
                if (f < 0)
                    falhar(QStringLiteral("nome sem ']' de fechamento"), i);
                t.tipo = Token::Nome;
                t.texto = m_e.mid(i + 1, f - i - 1).trimmed();
                i = f + 1;
            } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && m_e[i + 1].isDigit() &&
                                       ultimoPedeOperando())) {
                int ini = i++;
                // Takes any run of digits and dots; "1.2.3" becomes a single token and is refused
                // later, when comparacao() converts it.
                while (i < n && (m_e[i].isDigit() || m_e[i] == QLatin1Char('.')))
                    ++i;
                t.tipo = Token::Numero;
                t.texto = m_e.mid(ini, i - ini);
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int ini = i;
                while (i < n && (m_e[i].isLetterOrNumber() || m_e[i] == QLatin1Char('_') ||
                                 m_e[i] == QLatin1Char('.')))
                    ++i;
                t.tipo = Token::Nome;
                t.texto = m_e.mid(ini, i - ini);
            } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                t.tipo = c == QLatin1Char('(') ? Token::AbreP : Token::FechaP;
                t.texto = c;
                ++i;
            } else {
                // Two-character operators come before their one-character prefixes. With "<"
                // first, "<=" would be split into "<" and "=".
                static const char* const ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
                bool achou = false;
                for (const char* op : ops) {
                    QLatin1String o(op);
                    if (m_e.mid(i, o.size()) == o) {
                        t.tipo = Token::Op;
                        t.texto = o;
                        i += o.size();
                        achou = true;
                        break;
                    }
                }
                if (!achou) {
                    m_toks.push_back(t);
                    m_i = int(m_toks.size()) - 1;
                    m_toks.back().texto = c;
                    falhar(QStringLiteral("caractere inesperado '%1'").arg(c), t.pos);
                }
            }
            m_toks.push_back(t);
        }
        // The end marker sits one past the last character, so an error for an incomplete
        // expression points there.
        Token fim;
        fim.pos = n;
        m_toks.push_back(fim);
        m_i = 0;
    }

    bool ultimoPedeOperando() const {
        return m_toks.empty() || m_toks.back().tipo == Token::Op || m_toks.back().tipo == Token::AbreP;
    }

    const Token& atual() const { return m_toks[std::min<size_t>(m_i, m_toks.size() - 1)]; }
    // Keywords are plain name tokens compared without case. A quoted 'and' is a Texto token and is
    // never taken for one.
    bool palavra(const char* p) const {
        return atual().tipo == Token::Nome && atual().texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }

    Predicado ou() {
        Predicado p = e();
        while (palavra("or")) {
            ++m_i;
            Predicado q = e();
            // p and q are captured by copy, so the new closure holds the previous p even though p
            // is then overwritten with it.
            p = [p, q](const Registro& r) { return p(r) || q(r); };
        }
        return p;
    }

    Predicado e() {
        Predicado p = nao();
        while (palavra("and")) {
            ++m_i;
            Predicado q = nao();
            p = [p, q](const Registro& r) { return p(r) && q(r); };
        }
        return p;
    }

    // "not" covers only the next factor: "not a = 1 and b = 2" reads as "(not a = 1) and b = 2".
    // It also turns the false that a comparison gives for an empty value into true, so "not a = 5"
    // keeps rows where a is empty while "a <> 5" drops them.
    Predicado nao() {
        if (palavra("not")) {
            ++m_i;
            Predicado p = nao();
            return [p](const Registro& r) { return !p(r); };
        }
        if (atual().tipo == Token::AbreP) {
            ++m_i;
            Predicado p = ou();
            if (atual().tipo != Token::FechaP)
                falhar(QStringLiteral("falta ')'"));
            ++m_i;
            return p;
        }
        return comparacao();
    }

    Predicado comparacao() {
        if (atual().tipo != Token::Nome || palavra("and") || palavra("or"))
            falhar(atual().tipo == Token::Fim ? QStringLiteral("expressão incompleta")
                                              : QStringLiteral("esperado um nome de campo"));
        Campo* c = m_ds.FindField(atual().texto);
        if (!c)
            falhar(QStringLiteral("campo '%1' não encontrado").arg(atual().texto));
        ++m_i;
        // The closures keep the field's index, not the Campo, so a predicate holds only while the
        // fields keep their order.
        const int idx = c->Index();
        const TipoCampo tipo = c->DataType();
        // Copied to a local so the lambdas capture the value and not this; the Leitor is gone by
        // the time they run.
        const bool semCaixa = m_semCaixa;

        if (palavra("is")) {
            ++m_i;
            bool negar = false;
            if (palavra("not")) {
                negar = true;
                ++m_i;
            }
            if (!palavra("null"))
                falhar(QStringLiteral("esperado 'null' depois de 'is'"));
            ++m_i;
            // For "is null" negar is false, so an empty value gives false == false and the row
            // passes; "is not null" inverts that.
            return [idx, negar](const Registro& r) { return r.valor(idx).isValid() == negar; };
        }

        bool negarLike = false;
        if (palavra("not")) {
            ++m_i;
            negarLike = true;
            if (!palavra("like"))
                falhar(QStringLiteral("esperado 'like' depois de 'not'"));
        }
        if (palavra("like")) {
            ++m_i;
            if (atual().tipo != Token::Texto)
                falhar(QStringLiteral("esperado um texto entre aspas depois de 'like'"));
            QString padrao = atual().texto;
            ++m_i;
            QString re;
            // Translates the pattern character by character, escaping all but the two wildcards:
            // 'A_1.%' becomes A.1\..* and its dot matches only a dot.
            for (QChar ch : padrao) {
                if (ch == QLatin1Char('%'))
                    re += QStringLiteral(".*");
                else if (ch == QLatin1Char('_'))
                    re += QLatin1Char('.');
                else
                    re += QRegularExpression::escape(QString(ch));
            }
            // Anchoring makes the pattern cover the whole value, so 'jo%' doesn't match in the
            // middle of a text. The dot option lets % run across line breaks.
            QRegularExpression rx(QRegularExpression::anchoredPattern(re),
                                  (semCaixa ? QRegularExpression::CaseInsensitiveOption
                                            : QRegularExpression::NoPatternOption) |
                                      QRegularExpression::DotMatchesEverythingOption);
            return [idx, rx, negarLike](const Registro& r) {
                const QVariant& v = r.valor(idx);
                // An empty value fails both "like" and "not like".
                if (!v.isValid())
                    return false;
                return rx.match(r.conjunto().Field(idx).textoSimples(v)).hasMatch() != negarLike;
            };
        }

        if (atual().tipo != Token::Op)
            falhar(QStringLiteral("esperado um operador de comparação"));
        QString op = atual().texto;
        ++m_i;
        QVariant literal;
        // This reference stays valid after m_i advances, because the token list no longer changes;
        // t.pos below still points at the literal.
        const Token& t = atual();
        if (t.tipo == Token::Texto) {
            literal = t.texto;
        } else if (t.tipo == Token::Numero) {
            bool ok = false;
            double d = t.texto.toDouble(&ok);
            if (!ok)
                falhar(QStringLiteral("número inválido '%1'").arg(t.texto));
            literal = d;
        } else if (palavra("true") || palavra("false")) {
            literal = palavra("true");
        } else if (palavra("null")) {
            literal = QVariant();
        } else {
            falhar(QStringLiteral("esperado um valor depois de '%1'").arg(op));
        }
        ++m_i;
        QVariant alvo;
        // The literal is converted to the field's type once, here, so an unsuitable value fails
        // while parsing and not on some later row.
        if (literal.isValid() && !converterValor(tipo, literal, alvo))
            falhar(QStringLiteral("'%1' não é um valor válido para o campo '%2'")
                       .arg(literal.toString(), c->FieldName()),
                   t.pos);
        const bool texto = tipo == TipoCampo::Texto || tipo == TipoCampo::Memo;
        // Gives no result when the row's value is empty, and every operator below treats that as
        // false, "<>" included.
        auto compara = [idx, tipo, alvo, semCaixa, texto](const Registro& r) -> std::optional<int> {
            const QVariant& v = r.valor(idx);
            if (!v.isValid() || !alvo.isValid())
                return std::nullopt;
            // Texts that QString finds equal count as equal at once; interno::comparar decides
            // only for those that differ.
            if (texto) {
                Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
                if (v.toString().compare(alvo.toString(), cs) == 0)
                    return 0;
            }
            return interno::comparar(tipo, v, alvo, semCaixa);
        };
        // Tests alvo and not literal, so a literal that converted to no value would be handled as
        // null too.
        if (!alvo.isValid()) {
            // "campo = null" reads as "is null", as the client datasets did
            bool igual = op == QLatin1String("=");
            if (!igual && op != QLatin1String("<>") && op != QLatin1String("!="))
                falhar(QStringLiteral("null só pode ser comparado com = ou <>"));
            return [idx, igual](const Registro& r) { return r.valor(idx).isValid() != igual; };
        }
        if (op == QLatin1String("="))
            return [compara](const Registro& r) { auto c = compara(r); return c && *c == 0; };
        if (op == QLatin1String("<>") || op == QLatin1String("!="))
            return [compara](const Registro& r) { auto c = compara(r); return c && *c != 0; };
        if (op == QLatin1String("<"))
            return [compara](const Registro& r) { auto c = compara(r); return c && *c < 0; };
        if (op == QLatin1String("<="))
            return [compara](const Registro& r) { auto c = compara(r); return c && *c <= 0; };
        if (op == QLatin1String(">"))
            return [compara](const Registro& r) { auto c = compara(r); return c && *c > 0; };
        // Only ">=" is left, since the tokenizer produces no other operators.
        return [compara](const Registro& r) { auto c = compara(r); return c && *c >= 0; };
    }

    // Used only while parsing; no closure captures it.
    const ConjuntoDados& m_ds;
    QString m_e;
    bool m_semCaixa;
    std::vector<Token> m_toks;
    size_t m_i = 0;
};

} // namespace

// The predicate owns copies of what it needs and outlives this temporary reader. An empty
// expression is an error ("expressão incompleta"), not a filter that accepts everything, so
// callers must deal with that case first.
Predicado lerExpressaoFiltro(const ConjuntoDados& ds, const QString& expressao, bool semCaixa) {
    return Leitor(ds, expressao, semCaixa).ler();
}

} // namespace mesalto::dados
