/*
 * Turns platform text into a JSON tree, reads values leniently from that tree and writes trees
 * back as pure ASCII. The readers that take a key look the member up through Membro and hand it to
 * the matching conversion by value, so an absent member and an unusable one end in the same
 * default. Writing walks the tree recursively into one byte buffer; TextoDe uses the same writer
 * when it is asked for an object or array as text.
 */
#include "integracao/json_integracao.h"

#include <QLocale>
#include <QUrl>
#include <cmath>
#include <limits>

namespace mesalto::integracao {
namespace json {

// Parsing runs with exceptions off, so bad or empty text comes back as a discarded value and
// becomes nullopt. The text "null" is valid JSON and gives a filled optional holding JSON null.
std::optional<Json> Ler(const QString& texto) {
    const QByteArray b = texto.toUtf8();
    Json j = Json::parse(b.constBegin(), b.constEnd(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

// The pointer refers into `o` and is good only while `o` lives unchanged. A member that is present
// but null gives a non-null pointer to a JSON null, unlike an absent one.
const Json* Membro(const Json& o, const char* chave) {
    if (!o.is_object())
        return nullptr;
    auto it = o.find(chave);
    return it == o.end() ? nullptr : &*it;
}

const Json* Objeto(const Json& o, const char* chave) {
    const Json* m = Membro(o, chave);
    return m && m->is_object() ? m : nullptr;
}

const Json* Lista(const Json& o, const char* chave) {
    const Json* m = Membro(o, chave);
    return m && m->is_array() ? m : nullptr;
}

QString TextoDe(const Json& v) {
    switch (v.type()) {
    case Json::value_t::string: return QString::fromStdString(v.get_ref<const std::string&>());
    case Json::value_t::null:
    case Json::value_t::discarded: return QString();
    case Json::value_t::boolean: return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer: return QString::number(v.get<qint64>());
    case Json::value_t::number_unsigned: return QString::number(v.get<quint64>());
    // The dump keeps the fraction mark: 12.0 reads as "12.0", not "12".
    case Json::value_t::number_float: return QString::fromStdString(v.dump());
    default: return EscreverTexto(v);
    }
}

QString Texto(const Json& o, const char* chave) {
    const Json* m = Membro(o, chave);
    return m ? TextoDe(*m) : QString();
}

// "12,50" becomes "12.50" and gives 12.5, while "1.234,50" becomes "1.234.50", does not parse and
// gives 0. The isfinite test turns texts such as "inf" and "nan" into 0 too.
double NumeroDeTexto(const QString& t) {
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

double NumeroDe(const Json& v) {
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return NumeroDeTexto(TextoDe(v));
    return 0.0;
}

double Numero(const Json& o, const char* chave) {
    const Json* m = Membro(o, chave);
    return m ? NumeroDe(*m) : 0.0;
}

qint64 Inteiro64De(const Json& v) {
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_number_unsigned())
        return v.get<quint64>() > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(v.get<quint64>());
    if (v.is_string()) {
        bool ok = false;
        // The whole text must be an integer in range: "12.5" and a number beyond 64 bits both give
        // 0.
        const qint64 n = TextoDe(v).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    // Floats end here as well, so the JSON number 12.0 gives 0.
    return 0;
}

qint64 Inteiro64(const Json& o, const char* chave) {
    const Json* m = Membro(o, chave);
    return m ? Inteiro64De(*m) : 0;
}

bool BooleanoDe(const Json& v) {
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number_integer() || v.is_number_unsigned())
        return v.get<qint64>() == 1;
    if (v.is_string()) {
        const QString s = TextoDe(v).trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
    }
    return false;
}

bool Booleano(const Json& o, const char* chave) {
    const Json* m = Membro(o, chave);
    return m ? BooleanoDe(*m) : false;
}

namespace {

void escreverString(const std::string& s, QByteArray& out) {
    static const char* hex = "0123456789ABCDEF";
    auto u = [&](ushort c) {
        out += "\\u";
        out += hex[(c >> 12) & 0xF];
        out += hex[(c >> 8) & 0xF];
        out += hex[(c >> 4) & 0xF];
        out += hex[c & 0xF];
    };
    out += '"';
    const QString q = QString::fromUtf8(s.data(), qsizetype(s.size()));
    for (QChar ch : q) {
        const ushort c = ch.unicode();
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c >= 0x7F)
            u(c); // surrogate pairs come out as two escapes
        else
            out += char(c);
    }
    out += '"';
}

void escrever(const Json& v, QByteArray& out) {
    switch (v.type()) {
    case Json::value_t::object: {
        out += '{';
        bool primeiro = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!primeiro)
                out += ',';
            primeiro = false;
            escreverString(it.key(), out);
            out += ':';
            escrever(it.value(), out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool primeiro = true;
        for (const auto& e : v) {
            if (!primeiro)
                out += ',';
            primeiro = false;
            escrever(e, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::string: escreverString(v.get_ref<const std::string&>(), out); break;
    // Numbers, Booleans and null are already ASCII in the library's own dump.
    default: out += QByteArray::fromStdString(v.dump()); break;
    }
}

} // namespace

QByteArray Escrever(const Json& v) {
    QByteArray out;
    escrever(v, out);
    return out;
}

QString EscreverTexto(const Json& v) {
    return QString::fromLatin1(Escrever(v));
}

Json Str(const QString& s) {
    return Json(s.toStdString());
}

} // namespace json

QString SegmentoCaminho(const QString& id) {
    // toPercentEncoding leaves "." and "~" alone unless told otherwise; listing them keeps an id
    // of ".." from acting as a parent step, since it becomes "%2E%2E". A "%" is encoded too, so
    // pass the raw id, not an encoded one.
    return QString::fromLatin1(QUrl::toPercentEncoding(id, QByteArray(), QByteArrayLiteral(".~")));
}

} // namespace mesalto::integracao
