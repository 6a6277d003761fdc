/*
 * Parses the text of an expression into a tree of nodes and evaluates that tree against values
 * supplied by a resolver. Analisador is a recursive-descent parser that looks one token ahead;
 * Expressao keeps the root it returns together with the source text, which error messages quote.
 * avaliarNo walks the tree and hands function nodes to funcao, which calls back for its arguments.
 * Sum also needs a row walker, which an EscopoAgregado must have installed on the same thread
 * before the evaluation. TextoComExpressoes splits a text into literals and parsed expressions
 * once and joins them again on each evaluation.
 */
#include "plataforma/relatorio/expressao.h"
#include "plataforma/dados/campo.h"

#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace mesalto::relatorio {

enum class TipoNo { Literal, Nome, Unario, Binario, Funcao };

// Operands and arguments sit in filhos in written order. A node left at its defaults, a Literal
// with an invalid QVariant, is the null value.
struct NoExpressao {
    TipoNo tipo = TipoNo::Literal;
    QVariant valor;          // literal
    QString nome;            // name, operator or function (upper case)
    std::vector<std::shared_ptr<NoExpressao>> filhos;
};

namespace {

// Borrowed pointer to the walker Sum uses, null outside an EscopoAgregado. One per thread, so
// evaluations on different threads do not walk each other's rows.
thread_local const PercorrerLinhas* t_percorrer = nullptr;

struct Token {
    enum Tipo { Fim, Numero, Texto, Nome, Simbolo } tipo = Fim;
    QString texto;
    QVariant valor;
};

// Precedence comes from the call chain, loosest first: ou, e, nao, comparacao, soma, produto,
// unario, primario. Each level starts with m_tok on its first unread token and leaves it on the
// token after its own text. So 1 + 2 * 3 becomes +(1, *(2, 3)).
class Analisador {
public:
    // Reads the first token at once, so a bad first character already throws here.
    explicit Analisador(const QString& t) : m_t(t) { avancar(); }

    // The whole text must be used up: in "1 2" ou() returns after 1, and the leftover 2 is an
    // error.
    std::shared_ptr<NoExpressao> tudo() {
        auto n = ou();
        if (m_tok.tipo != Token::Fim)
            erro(QStringLiteral("símbolo inesperado '%1'").arg(m_tok.texto));
        return n;
    }

private:
    [[noreturn]] void erro(const QString& m) const {
        throw ErroExpressao(QStringLiteral("Expressão inválida \"%1\": %2").arg(m_t, m));
    }

    // Replaces m_tok with the token at m_p and moves m_p past it. At the end of the text the token
    // stays Fim however often this is called.
    void avancar() {
        while (m_p < m_t.size() && m_t[m_p].isSpace()) ++m_p;
        m_tok = Token{};
        if (m_p >= m_t.size()) return;
        const QChar c = m_t[m_p];
        if (c.isDigit()) {
            int i = m_p;
            while (i < m_t.size() && (m_t[i].isDigit() || m_t[i] == u'.')) ++i;
            m_tok.tipo = Token::Numero;
            m_tok.texto = m_t.mid(m_p, i - m_p);
            bool ok = false;
            const double d = m_tok.texto.toDouble(&ok);
            if (!ok) erro(QStringLiteral("número '%1'").arg(m_tok.texto));
            if (m_tok.texto.contains(u'.')) m_tok.valor = d;
            else m_tok.valor = QVariant(qlonglong(d));
            m_p = i;
            return;
        }
        if (c == u'\'' || c == u'"') {
            QString s;
            int i = m_p + 1;
            for (;;) {
                if (i >= m_t.size()) erro(QStringLiteral("texto sem fim"));
                if (m_t[i] == c) {
                    // A doubled quote of the opening kind stands for one: 'd''agua' reads as
                    // d'agua. The other kind needs no doubling.
                    if (i + 1 < m_t.size() && m_t[i + 1] == c) { s += c; i += 2; continue; }
                    break;
                }
                s += m_t[i++];
            }
            m_tok.tipo = Token::Texto;
            m_tok.texto = s;
            m_tok.valor = s;
            m_p = i + 1;
            return;
        }
        if (c.isLetter() || c == u'_') {
            // Dots belong to the name, so conjunto.campo reaches the resolver whole. Words such as
            // and or true are plain names here; the parser tells them apart.
            int i = m_p;
            while (i < m_t.size() && (m_t[i].isLetterOrNumber() || m_t[i] == u'_' || m_t[i] == u'.')) ++i;
            m_tok.tipo = Token::Nome;
            m_tok.texto = m_t.mid(m_p, i - m_p);
            m_p = i;
            return;
        }
        // Two-character symbols are tried first, or <= would be read as < followed by =.
        static const QStringList duplos{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        const QString dois = m_t.mid(m_p, 2);
        if (duplos.contains(dois)) {
            m_tok.tipo = Token::Simbolo;
            m_tok.texto = dois;
            m_p += 2;
            return;
        }
        if (QStringLiteral("+-*/=<>(),").contains(c)) {
            m_tok.tipo = Token::Simbolo;
            m_tok.texto = c;
            ++m_p;
            return;
        }
        erro(QStringLiteral("caractere '%1'").arg(c));
    }

    bool ehSimbolo(const char* s) const {
        return m_tok.tipo == Token::Simbolo && m_tok.texto == QLatin1String(s);
    }
    bool ehPalavra(const char* s) const {
        return m_tok.tipo == Token::Nome && m_tok.texto.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }
    void esperar(const char* s) {
        if (!ehSimbolo(s)) erro(QStringLiteral("esperava '%1'").arg(QLatin1String(s)));
        avancar();
    }

    static std::shared_ptr<NoExpressao> binario(const QString& op, std::shared_ptr<NoExpressao> a,
                                                std::shared_ptr<NoExpressao> b) {
        auto n = std::make_shared<NoExpressao>();
        n->tipo = TipoNo::Binario;
        n->nome = op;
        n->filhos = {std::move(a), std::move(b)};
        return n;
    }

    std::shared_ptr<NoExpressao> ou() {
        auto a = e();
        while (ehPalavra("or")) { avancar(); a = binario(QStringLiteral("OR"), a, e()); }
        return a;
    }
    std::shared_ptr<NoExpressao> e() {
        auto a = nao();
        while (ehPalavra("and")) { avancar(); a = binario(QStringLiteral("AND"), a, nao()); }
        return a;
    }
    // Sits above the comparison level, so not a = b means not (a = b).
    std::shared_ptr<NoExpressao> nao() {
        if (ehPalavra("not")) {
            avancar();
            auto n = std::make_shared<NoExpressao>();
            n->tipo = TipoNo::Unario;
            n->nome = QStringLiteral("NOT");
            n->filhos = {nao()};
            return n;
        }
        return comparacao();
    }
    // Takes at most one comparison: in 1 < 2 < 3 the second < stays unread and ends in a syntax
    // error.
    std::shared_ptr<NoExpressao> comparacao() {
        auto a = soma();
        for (const char* op : {"=", "<>", "<=", ">=", "<", ">"}) {
            if (ehSimbolo(op)) {
                avancar();
                return binario(QLatin1String(op), a, soma());
            }
        }
        return a;
    }
    std::shared_ptr<NoExpressao> soma() {
        auto a = produto();
        // Folding into a groups equal operators to the left: 8 - 3 - 2 becomes (8 - 3) - 2 = 3,
        // not 8 - (3 - 2) = 7.
        while (ehSimbolo("+") || ehSimbolo("-")) {
            const QString op = m_tok.texto;
            avancar();
            a = binario(op, a, produto());
        }
        return a;
    }
    std::shared_ptr<NoExpressao> produto() {
        auto a = unario();
        while (ehSimbolo("*") || ehSimbolo("/")) {
            const QString op = m_tok.texto;
            avancar();
            a = binario(op, a, unario());
        }
        return a;
    }
    // The minus binds tighter than * and /, and the recursion accepts a repeated sign.
    std::shared_ptr<NoExpressao> unario() {
        if (ehSimbolo("-")) {
            avancar();
            auto n = std::make_shared<NoExpressao>();
            n->tipo = TipoNo::Unario;
            n->nome = QStringLiteral("-");
            n->filhos = {unario()};
            return n;
        }
        return primario();
    }
    std::shared_ptr<NoExpressao> primario() {
        auto n = std::make_shared<NoExpressao>();
        switch (m_tok.tipo) {
        case Token::Numero:
        case Token::Texto:
            n->valor = m_tok.valor;
            avancar();
            return n;
        case Token::Nome: {
            const QString nome = m_tok.texto;
            avancar();
            if (nome.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) { n->valor = true; return n; }
            if (nome.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) { n->valor = false; return n; }
            if (nome.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return n;
            // A name is a function only when an opening parenthesis follows. Upper case lets
            // funcao match it exactly; whether the function exists is checked on evaluation, not
            // here.
            if (ehSimbolo("(")) {
                avancar();
                n->tipo = TipoNo::Funcao;
                n->nome = nome.toUpper();
                // Now() skips the loop. After a comma another argument is required, so a trailing
                // comma is an error.
                if (!ehSimbolo(")")) {
                    for (;;) {
                        n->filhos.push_back(ou());
                        if (ehSimbolo(",")) { avancar(); continue; }
                        break;
                    }
                }
                esperar(")");
                return n;
            }
            n->tipo = TipoNo::Nome;
            n->nome = nome;
            return n;
        }
        case Token::Simbolo:
            if (ehSimbolo("(")) {
                avancar();
                // Parentheses leave no node of their own; the grouping lives in the shape of the
                // tree.
                auto d = ou();
                esperar(")");
                return d;
            }
            erro(QStringLiteral("símbolo inesperado '%1'").arg(m_tok.texto));
        case Token::Fim:
            break;
        }
        erro(QStringLiteral("fim inesperado"));
    }

    QString m_t;
    int m_p = 0;
    Token m_tok;
};

bool ehTexto(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::QString || t == QMetaType::QChar || t == QMetaType::QByteArray;
}

// Returns below, equal to or above zero. The first rule that fits decides: two numbers, then a
// date on either side, then a Boolean on either side, else case-sensitive text. A number against a
// text compares as text, so 10 < '9' is true because "1" sorts before "9".
int comparar(const QVariant& a, const QVariant& b) {
    if (valorNumerico(a) && valorNumerico(b)) {
        const double x = valorDouble(a), y = valorDouble(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime
        || a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The other side goes through valorVerdadeiro, so 1 = true and 'sim' = true both hold.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return int(valorVerdadeiro(a)) - int(valorVerdadeiro(b));
    return QString::compare(a.toString(), b.toString());
}

QVariant avaliarNo(const NoExpressao& n, const Resolvedor& r, const QString& fonte);

QVariant funcao(const NoExpressao& n, const Resolvedor& r, const QString& fonte) {
    // Evaluates an argument only when asked for it. IIF therefore runs just the branch it picks,
    // and a missing argument is noticed only when the evaluation reaches it.
    auto arg = [&](int i) -> QVariant {
        if (i >= int(n.filhos.size()))
            throw ErroExpressao(QStringLiteral("Expressão inválida \"%1\": %2 precisa de mais argumentos")
                                    .arg(fonte, n.nome));
        return avaliarNo(*n.filhos[i], r, fonte);
    };
    const QString& f = n.nome;
    if (f == u"IIF") return valorVerdadeiro(arg(0)) ? arg(1) : arg(2);
    if (f == u"COALESCE") {
        // Stops at the first value that is not null; later arguments are not evaluated.
        for (const auto& c : n.filhos) {
            QVariant v = avaliarNo(*c, r, fonte);
            if (v.isValid() && !v.isNull()) return v;
        }
        return {};
    }
    if (f == u"FORMATFLOAT") {
        const QVariant v = arg(1);
        // Null gives an empty text; valorDouble would turn it into a formatted zero.
        if (!v.isValid() || v.isNull()) return QString();
        if (v.canConvert<Currency>() && v.typeId() == qMetaTypeId<Currency>())
            return FormatCurr(arg(0).toString(), v.value<Currency>());
        return FormatFloat(arg(0).toString(), valorDouble(v));
    }
    if (f == u"FORMATDATETIME") {
        const QVariant v = arg(1);
        if (v.typeId() == QMetaType::QDate) return FormatDateTime(arg(0).toString(), v.toDate());
        if (v.typeId() == QMetaType::QTime) return FormatDateTime(arg(0).toString(), v.toTime());
        return FormatDateTime(arg(0).toString(), v.toDateTime());
    }
    if (f == u"TRIM") return textoDoValor(arg(0)).trimmed();
    if (f == u"UPPER") return textoDoValor(arg(0)).toUpper();
    if (f == u"LOWER") return textoDoValor(arg(0)).toLower();
    if (f == u"LENGTH") return qlonglong(textoDoValor(arg(0)).size());
    if (f == u"EMPTY") return textoDoValor(arg(0)).trimmed().isEmpty();
    if (f == u"STR") return textoDoValor(arg(0));
    if (f == u"COPY") {
        const QString s = textoDoValor(arg(0));
        const int ini = int(valorDouble(arg(1)));
        const int qtd = int(valorDouble(arg(2)));
        // Positions start at 1: Copy('abcdef', 2, 3) takes mid(1, 3), "bcd". The lower bound on
        // the length matters because mid with a negative length returns the rest of the text.
        return s.mid(std::max(0, ini - 1), std::max(0, qtd));
    }
    if (f == u"ROUND") {
        const double casas = n.filhos.size() > 1 ? valorDouble(arg(1)) : 0;
        // Round(12.34, 1) scales by k = 10 to 123.4, rounds to 123 and gives 12.3. Halves go away
        // from zero.
        const double k = std::pow(10.0, casas);
        return std::round(valorDouble(arg(0)) * k) / k;
    }
    // Cuts toward zero: -2.7 gives -2.
    if (f == u"INT") return qlonglong(std::trunc(valorDouble(arg(0))));
    if (f == u"SUM" || f == u"SOMA") {
        if (n.filhos.empty())
            throw ErroExpressao(QStringLiteral("Expressão inválida \"%1\": %2 precisa de mais argumentos").arg(fonte, f));
        if (!t_percorrer || !*t_percorrer)
            throw ErroExpressao(QStringLiteral("Expressão inválida \"%1\": soma fora de um rodapé").arg(fonte));
        // the second argument names the band; it is not a value
        QString banda;
        if (n.filhos.size() > 1) {
            // Read from the node without evaluating it, so Sum(total, Itens) does not look for a
            // field called Itens; a quoted band name works too. Without this argument banda stays
            // empty and the choice of rows is the walker's.
            const NoExpressao& b = *n.filhos[1];
            banda = b.tipo == TipoNo::Nome ? b.nome : textoDoValor(b.valor);
        }
        double total = 0;
        (*t_percorrer)(banda, [&] {
            // Runs once for each row the walker makes current, so r has to resolve names against
            // that row. Values 10, null and 5 add up to 15.
            const QVariant v = avaliarNo(*n.filhos[0], r, fonte);
            if (!v.isValid() || v.isNull()) return;
            total += valorDouble(v);
        });
        return total;
    }
    if (f == u"NOW") return Relogio::agora();
    if (f == u"TIME" || f == u"HORA") return Relogio::agora().time();
    if (f == u"DATE") return Relogio::agora().date();
    throw ErroExpressao(QStringLiteral("Expressão inválida \"%1\": função desconhecida %2").arg(fonte, f));
}

QVariant avaliarNo(const NoExpressao& n, const Resolvedor& r, const QString& fonte) {
    switch (n.tipo) {
    case TipoNo::Literal:
        return n.valor;
    case TipoNo::Nome: {
        bool achou = false;
        // An empty resolver leaves achou false, so the name fails as unknown. A known name may
        // still hold null.
        QVariant v = r ? r(n.nome, achou) : QVariant();
        if (!achou)
            throw ErroExpressao(QStringLiteral("Expressão inválida \"%1\": nome desconhecido %2").arg(fonte, n.nome));
        return v;
    }
    case TipoNo::Unario: {
        const QVariant v = avaliarNo(*n.filhos[0], r, fonte);
        if (n.nome == u"NOT") return !valorVerdadeiro(v);
        // The result is a double even for a whole number.
        return -valorDouble(v);
    }
    case TipoNo::Funcao:
        return funcao(n, r, fonte);
    case TipoNo::Binario:
        break;
    }
    const QString& op = n.nome;
    // AND and OR return before both sides are evaluated below: when the left side settles the
    // result, the right one is not evaluated, and an unknown name in it goes unreported.
    if (op == u"AND")
        return valorVerdadeiro(avaliarNo(*n.filhos[0], r, fonte)) && valorVerdadeiro(avaliarNo(*n.filhos[1], r, fonte));
    if (op == u"OR")
        return valorVerdadeiro(avaliarNo(*n.filhos[0], r, fonte)) || valorVerdadeiro(avaliarNo(*n.filhos[1], r, fonte));
    const QVariant a = avaliarNo(*n.filhos[0], r, fonte);
    const QVariant b = avaliarNo(*n.filhos[1], r, fonte);
    if (op == u"+") {
        // Adds only when both sides are numeric: 1 + 2 is 3, but '1' + 2 is the text "12". The
        // literal null is not numeric, so adding it to a number gives that number's text.
        if (ehTexto(a) || ehTexto(b) || !valorNumerico(a) || !valorNumerico(b))
            return textoDoValor(a) + textoDoValor(b);
        return valorDouble(a) + valorDouble(b);
    }
    if (op == u"-") return valorDouble(a) - valorDouble(b);
    if (op == u"*") return valorDouble(a) * valorDouble(b);
    if (op == u"/") {
        const double d = valorDouble(b);
        // Division by zero yields null, which prints as empty and which Sum skips.
        if (d == 0) return QVariant();
        return valorDouble(a) / d;
    }
    // Only the six comparisons reach this point, and the final return stands for >=.
    const int c = comparar(a, b);
    if (op == u"=") return c == 0;
    if (op == u"<>") return c != 0;
    if (op == u"<") return c < 0;
    if (op == u">") return c > 0;
    if (op == u"<=") return c <= 0;
    return c >= 0;
}

} // namespace

// Declaring the moves leaves the type without copies. A moved-from Expressao has no root and
// evaluates to null.
Expressao::Expressao() = default;
Expressao::~Expressao() = default;
Expressao::Expressao(Expressao&&) noexcept = default;
Expressao& Expressao::operator=(Expressao&&) noexcept = default;

Expressao Expressao::analisar(const QString& texto) {
    Expressao e;
    e.m_texto = texto;
    e.m_raiz = Analisador(texto).tudo();
    return e;
}

// The previous walker is saved before p takes its place, so scopes nest as long as they end in
// reverse order on the same thread. Only the address is kept: p must outlive the scope.
EscopoAgregado::EscopoAgregado(const PercorrerLinhas& p) : m_anterior(t_percorrer) { t_percorrer = &p; }
EscopoAgregado::~EscopoAgregado() { t_percorrer = m_anterior; }

QVariant Expressao::avaliar(const Resolvedor& r) const {
    if (!m_raiz) return {};
    return avaliarNo(*m_raiz, r, m_texto);
}

// Bool is not numeric here, so true + 1 joins texts instead of adding.
bool valorNumerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return v.typeId() == qMetaTypeId<Currency>();
    }
}

// Never reports a failure: null and text that TryStrToFloat refuses both count as 0.
double valorDouble(const QVariant& v) {
    if (v.typeId() == qMetaTypeId<Currency>()) return v.value<Currency>().paraDouble();
    if (valorNumerico(v)) return v.toDouble();
    if (!v.isValid() || v.isNull()) return 0;
    double d = 0;
    if (TryStrToFloat(v.toString(), d)) return d;
    return 0;
}

// Null is false and a number is true unless it is 0. A text is true only for the listed words
// after trimming and lower-casing, so " SIM " is true and "x" is false.
bool valorVerdadeiro(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (valorNumerico(v)) return valorDouble(v) != 0;
    const QString s = v.toString().trimmed().toLower();
    return s == u"true" || s == u"t" || s == u"1" || s == u"s" || s == u"sim";
}

QString textoDoValor(const QVariant& v, const QString& mascara) {
    if (!v.isValid() || v.isNull()) return {};
    const int t = v.typeId();
    if (t == qMetaTypeId<Currency>())
        return mascara.isEmpty() ? CurrToStr(v.value<Currency>()) : FormatCurr(mascara, v.value<Currency>());
    if (valorNumerico(v))
        return mascara.isEmpty() ? FloatToStr(v.toDouble()) : FormatFloat(mascara, v.toDouble());
    if (t == QMetaType::QDateTime)
        return mascara.isEmpty() ? DateTimeToStr(v.toDateTime()) : FormatDateTime(mascara, v.toDateTime());
    if (t == QMetaType::QDate)
        return mascara.isEmpty() ? DateToStr(v.toDate()) : FormatDateTime(mascara, v.toDate());
    if (t == QMetaType::QTime)
        return mascara.isEmpty() ? TimeToStr(v.toTime()) : FormatDateTime(mascara, v.toTime());
    // From here on the mask is ignored.
    if (t == QMetaType::Bool) return dados::textoBooleano(v.toBool());
    return v.toString();
}

// "Pedido: [codpedido]" gives the literals "Pedido: " and "" around one expression. Storing a
// literal before each expression and once more at the end, even when empty, keeps the two lists in
// the step avaliar relies on.
TextoComExpressoes::TextoComExpressoes(const QString& texto) {
    QString atual;
    int i = 0;
    while (i < texto.size()) {
        const QChar c = texto[i];
        // Tested before the single bracket, which would otherwise open an expression. "[[x]]"
        // gives "[x]]", since a closing bracket outside an expression is plain text.
        if (c == u'[' && i + 1 < texto.size() && texto[i + 1] == u'[') {
            atual += u'[';
            i += 2;
            continue;
        }
        if (c == u'[') {
            // the closing bracket that is not inside a quoted text
            int j = i + 1;
            // The quote that opened the current text, null outside one. A doubled quote closes and
            // reopens at once, so the scan agrees with the tokenizer: ['a]b'] ends at its last
            // bracket.
            QChar aspas;
            for (; j < texto.size(); ++j) {
                const QChar d = texto[j];
                if (!aspas.isNull()) { if (d == aspas) aspas = QChar(); continue; }
                if (d == u'\'' || d == u'"') { aspas = d; continue; }
                if (d == u']') break;
            }
            if (j >= texto.size())
                throw ErroExpressao(QStringLiteral("Texto \"%1\": falta ']'").arg(texto));
            m_literais.push_back(atual);
            atual.clear();
            m_expr.push_back(Expressao::analisar(texto.mid(i + 1, j - i - 1)));
            i = j + 1;
            continue;
        }
        atual += c;
        ++i;
    }
    m_literais.push_back(atual);
}

QString TextoComExpressoes::avaliar(const Resolvedor& r, const QString& mascara) const {
    // A default-constructed object has no literal at all, so m_literais[0] would not exist; one
    // built from an empty text has a single empty literal.
    if (m_literais.empty()) return {};
    QString s = m_literais[0];
    for (size_t i = 0; i < m_expr.size(); ++i) {
        s += textoDoValor(m_expr[i].avaliar(r), mascara);
        s += m_literais[i + 1];
    }
    return s;
}

} // namespace mesalto::relatorio
