/*
 * Converts database or caller variants into the value types that Nullable holds, and formats those
 * values as display text. Each conversion looks at the variant's stored type first, takes the
 * exact type as it is, then tries the related types, and ends in a single shared failure when
 * nothing fits. Null is not tested here: the Nullable constructor filters null variants out before
 * it calls in. The functions keep no state, so the order of calls does not matter.
 */
#include "orm/nullable.h"

#include <cmath>
#include <stdexcept>

namespace mesalto::orm::detalhe {

namespace {

[[noreturn]] void falhaConversao() {
    throw ErroConversao(QStringLiteral("Invalid class typecast"));
}

// Bool, Currency and text are left out on purpose, since callers give each of them its own branch.
bool ehNumerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool ehTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Bytes are decoded explicitly as UTF-8, so accented text from a byte column compares equal to the
// same text from a QString.
QString textoDoVariant(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Whole numbers round half to even, as the variant conversion of the
// original system did.
qint64 arredondarInteiro(double d) {
    // The bound sits just under 2^63 (about 9.22e18), because casting a larger double to qint64 is
    // undefined. NaN and infinity are refused by the same test.
    if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18)
        falhaConversao();
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(d));
}

// Fractions are rounded, not refused: a double, a Currency or a text such as "2.5" all go through
// arredondarInteiro.
qint64 inteiroDe(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return arredondarInteiro(v.toDouble());
    if (ehNumerico(v))
        return v.toLongLong();
    if (v.userType() == qMetaTypeId<Currency>())
        return arredondarInteiro(v.value<Currency>().paraDouble());
    if (ehTexto(v)) {
        const QString t = textoDoVariant(v).trimmed();
        bool ok = false;
        // The integer parse comes first because a double holds whole numbers exactly only up to
        // 2^53; a longer key read as double could change its last digits.
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        if (ok)
            return arredondarInteiro(d);
    }
    falhaConversao();
}

// Tries ISO first and the Brazilian day-first forms afterwards; the first format that parses wins.
// Text with no time part becomes the start of that day, and text that fits no format throws.
QDateTime dataHoraDeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!dt.isValid()) {
        QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    if (!dt.isValid())
        falhaConversao();
    return dt;
}

QString comVirgula(QString s) {
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Currency is tested before the generic conversion so that it yields its SQL text, with a decimal
// point. The display form with a comma comes from textoDe instead.
QString variantParaString(const QVariant& v) {
    if (ehTexto(v))
        return textoDoVariant(v);
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().paraTextoSql();
    if (!v.canConvert<QString>())
        falhaConversao();
    return v.toString();
}

bool variantParaBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (ehNumerico(v))
        return v.toDouble() != 0.0;
    if (ehTexto(v)) {
        const QString t = textoDoVariant(v).trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("s") ||
            t == QLatin1String("sim"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("n") ||
            t == QLatin1String("nao") || t == QLatin1String("não"))
            return false;
        // Other text counts as a number: "2" is true, "0" is false, and empty text fails to parse
        // and throws.
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0.0;
    }
    falhaConversao();
}

int variantParaInt(const QVariant& v) {
    const qint64 n = inteiroDe(v);
    // Values outside int throw instead of wrapping: 3000000000 fits qint64 but is refused here.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        falhaConversao();
    return int(n);
}

qint64 variantParaInt64(const QVariant& v) {
    return inteiroDe(v);
}

double variantParaDouble(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().paraDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (ehNumerico(v))
        return v.toDouble();
    if (ehTexto(v)) {
        bool ok = false;
        const double d = textoDoVariant(v).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    falhaConversao();
}

Currency variantParaCurrency(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    // Must come before the ehNumerico test, which also accepts doubles; the integer branch would
    // lose the decimals of 1.75.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Currency::deDouble(v.toDouble());
    if (ehNumerico(v))
        return Currency::deInteiro(v.toLongLong());
    if (ehTexto(v)) {
        try {
            return Currency::deTexto(textoDoVariant(v).trimmed());
        } catch (const std::exception&) {
            // Parsing errors of Currency are replaced by ErroConversao, so callers of these
            // conversions have one error type to handle.
            falhaConversao();
        }
    }
    falhaConversao();
}

QDate variantParaDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (ehTexto(v))
        return dataHoraDeTexto(textoDoVariant(v)).date();
    falhaConversao();
}

QTime variantParaTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (ehTexto(v)) {
        const QString t = textoDoVariant(v).trimmed();
        // A plain time is tried first; text with a date, such as "05/03/2024 14:30:00", falls
        // through to the date parser and keeps just 14:30:00.
        QTime h = QTime::fromString(t, Qt::ISODate);
        if (h.isValid())
            return h;
        return dataHoraDeTexto(t).time();
    }
    falhaConversao();
}

QDateTime variantParaDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (ehTexto(v))
        return dataHoraDeTexto(textoDoVariant(v));
    falhaConversao();
}

QString textoDe(const QString& v) {
    return v;
}
QString textoDe(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}
QString textoDe(int v) {
    return QString::number(v);
}
QString textoDe(qint64 v) {
    return QString::number(v);
}
// Fifteen significant digits hide binary noise, so 0.1 + 0.2 shows as "0,3". Very large or small
// values switch to exponent form.
QString textoDe(double v) {
    return comVirgula(QString::number(v, 'g', 15));
}

QString textoDe(Currency v) {
    // Four decimals, trailing zero decimals dropped.
    QString s = v.paraTextoSql();
    // Zeros are trimmed only after a decimal point is found; otherwise "100" would shrink to "1".
    // "12.5000" becomes "12,5", and "100.0000" becomes "100" once the bare point is dropped.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return comVirgula(s);
}

QString textoDe(const QDate& v) {
    return v.toString(QStringLiteral("dd/MM/yyyy"));
}
QString textoDe(const QTime& v) {
    return v.toString(QStringLiteral("HH:mm:ss"));
}

// Exact midnight is shown as a date alone, so the text does not tell a midnight stamp from a value
// that had no time.
QString textoDe(const QDateTime& v) {
    if (v.time() == QTime(0, 0))
        return textoDe(v.date());
    return textoDe(v.date()) + QLatin1Char(' ') + textoDe(v.time());
}

} // namespace mesalto::orm::detalhe
