/*
 * Converts field values between their stored form, the text shown and the C++ types callers ask
 * for, and orders them for comparison. A Campo keeps no value itself: reads and writes go through
 * its dataset m_ds by column index, and the As... methods convert what comes back.
 * converterValor() brings an arbitrary QVariant to the one form a field type uses, and some
 * accessors reuse it. An invalid QVariant stands for NULL throughout, which is why the accessors
 * and comparar() test isValid() first.
 */
#include "plataforma/dados/campo.h"

#include "plataforma/dados/comparacao.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"

#include <QCollator>
#include <QLocale>
#include <cmath>

namespace mesalto::dados {

QString nomeClasseCampo(TipoCampo t) {
    switch (t) {
    case TipoCampo::Texto: return QStringLiteral("TStringField");
    case TipoCampo::Memo: return QStringLiteral("TMemoField");
    case TipoCampo::Inteiro16: return QStringLiteral("TSmallintField");
    case TipoCampo::Inteiro32: return QStringLiteral("TIntegerField");
    case TipoCampo::Inteiro64: return QStringLiteral("TLargeintField");
    case TipoCampo::Booleano: return QStringLiteral("TBooleanField");
    case TipoCampo::Flutuante: return QStringLiteral("TFloatField");
    case TipoCampo::Moeda: return QStringLiteral("TCurrencyField");
    case TipoCampo::Data: return QStringLiteral("TDateField");
    case TipoCampo::Hora: return QStringLiteral("TTimeField");
    case TipoCampo::DataHora: return QStringLiteral("TDateTimeField");
    case TipoCampo::Bytes: return QStringLiteral("TBlobField");
    }
    return QStringLiteral("TStringField");
}

// The numbers are PostgreSQL type oids. numeric (1700) shares Flutuante with the two float types,
// and an oid not listed becomes Texto.
TipoCampo tipoCampoDoOid(unsigned oid) {
    switch (oid) {
    case 16: return TipoCampo::Booleano;
    case 17: return TipoCampo::Bytes;
    case 20: return TipoCampo::Inteiro64;
    case 21: return TipoCampo::Inteiro16;
    case 23: case 26: return TipoCampo::Inteiro32;
    case 25: return TipoCampo::Memo;
    case 700: case 701: case 1700: return TipoCampo::Flutuante;
    case 790: return TipoCampo::Moeda;
    case 1082: return TipoCampo::Data;
    case 1083: case 1266: return TipoCampo::Hora;
    case 1114: case 1184: return TipoCampo::DataHora;
    default: return TipoCampo::Texto;
    }
}

bool tipoNumerico(TipoCampo t) {
    return t == TipoCampo::Inteiro16 || t == TipoCampo::Inteiro32 || t == TipoCampo::Inteiro64 ||
           t == TipoCampo::Flutuante || t == TipoCampo::Moeda;
}

namespace {

bool ehTextoVariant(const QVariant& v) { return v.typeId() == QMetaType::QString; }

bool paraDouble(const QVariant& v, double& d) {
    if (v.userType() == qMetaTypeId<Currency>()) {
        d = v.value<Currency>().paraDouble();
        return true;
    }
    if (ehTextoVariant(v))
        return TryStrToFloat(v.toString(), d);
    if (v.typeId() == QMetaType::Bool) {
        d = v.toBool() ? 1 : 0;
        return true;
    }
    bool ok = false;
    d = v.toDouble(&ok);
    return ok;
}

} // namespace

// Returns false when v does not fit the type, and saida is then left untouched. NULL fits each
// type.
bool converterValor(TipoCampo t, const QVariant& v, QVariant& saida) {
    // A typed null, such as Resultado::valor() gives for a NULL cell, is valid to QVariant. It is
    // replaced by an invalid one here so that later isValid() tests see it as NULL.
    if (!v.isValid() || v.isNull()) {
        saida = QVariant();
        return true;
    }
    switch (t) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        if (v.typeId() == QMetaType::Double)
            saida = FloatToStr(v.toDouble());
        else if (v.userType() == qMetaTypeId<Currency>())
            saida = CurrToStr(v.value<Currency>());
        else if (v.typeId() == QMetaType::QDate)
            saida = DateToStr(v.toDate());
        else if (v.typeId() == QMetaType::QDateTime)
            saida = DateTimeToStr(v.toDateTime());
        else
            saida = v.toString();
        return true;
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64: {
        // Whole numbers go straight through: a double holds only 53 bits.
        const int id = v.typeId();
        // Example: "9007199254740993" is 2^53 + 1 and would come out as ...992 through a double.
        // Text that toLongLong() refuses is not rejected yet; it falls through to the double path
        // below.
        if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
            id == QMetaType::Short || id == QMetaType::Long ||
            (ehTextoVariant(v) && !v.toString().trimmed().isEmpty())) {
            bool ok = false;
            const qlonglong n = ehTextoVariant(v) ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
            if (ok) {
                if (t == TipoCampo::Inteiro64) {
                    saida = QVariant::fromValue(n);
                    return true;
                }
                const qlonglong lim = t == TipoCampo::Inteiro16 ? 32767 : 2147483647;
                // Accepts -32768 to 32767 for Inteiro16, so 40000 is refused instead of wrapping
                // round in the cast.
                if (n > lim || n < -lim - 1)
                    return false;
                saida = int(n);
                return true;
            }
        }
        double d;
        // A fraction is refused, not rounded: 2.5 fails. NaN fails too because it differs from
        // itself, while an infinity passes here and is stopped by the range tests.
        if (!paraDouble(v, d) || d != std::trunc(d))
            return false;
        if (t == TipoCampo::Inteiro64) {
            // A little under 2^63 (about 9.223e18), so the cast to qlonglong cannot overflow.
            if (std::fabs(d) > 9.2e18)
                return false;
            saida = QVariant::fromValue(qlonglong(d));
        } else {
            double lim = t == TipoCampo::Inteiro16 ? 32767.0 : 2147483647.0;
            if (d > lim || d < -lim - 1)
                return false;
            saida = int(d);
        }
        return true;
    }
    case TipoCampo::Flutuante: {
        double d;
        if (!paraDouble(v, d))
            return false;
        saida = d;
        return true;
    }
    case TipoCampo::Moeda: {
        // Currency values pass unchanged and text is parsed straight to Currency; neither goes
        // through a double, which cannot hold most decimal fractions exactly.
        if (v.userType() == qMetaTypeId<Currency>()) {
            saida = v;
            return true;
        }
        if (ehTextoVariant(v)) {
            Currency c;
            if (!TryStrToCurr(v.toString(), c))
                return false;
            saida = QVariant::fromValue(c);
            return true;
        }
        double d;
        if (!paraDouble(v, d))
            return false;
        saida = QVariant::fromValue(Currency::deDouble(d));
        return true;
    }
    case TipoCampo::Booleano: {
        // Text must be one of the listed words, whatever its case. So the text "2" is refused,
        // while the number 2 takes the path below and gives true.
        if (ehTextoVariant(v)) {
            QString s = v.toString().trimmed().toUpper();
            static const QStringList verdade = {"S", "SIM", "TRUE", "T", "Y", "YES", "V", "VERDADEIRO", "1"};
            static const QStringList falso = {"N", "NAO", "NÃO", "FALSE", "F", "NO", "FALSO", "0"};
            if (verdade.contains(s))
                saida = true;
            else if (falso.contains(s))
                saida = false;
            else
                return false;
            return true;
        }
        double d;
        if (!paraDouble(v, d))
            return false;
        saida = d != 0;
        return true;
    }
    case TipoCampo::Data:
    case TipoCampo::DataHora: {
        // Stays invalid for a source type not handled below, such as QTime, and the conversion
        // then fails.
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (ehTextoVariant(v)) {
            // StrToDateTimeDef() gets the first try; ISO text is the fallback when that gives no
            // valid date.
            dt = StrToDateTimeDef(v.toString());
            if (!dt.isValid())
                dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
        }
        if (!dt.isValid())
            return false;
        // A Data field drops the time of day; a DataHora field given a plain date holds midnight.
        saida = t == TipoCampo::Data ? QVariant(dt.date()) : QVariant(dt);
        return true;
    }
    case TipoCampo::Hora: {
        QTime h;
        if (v.typeId() == QMetaType::QTime)
            h = v.toTime();
        else if (v.typeId() == QMetaType::QDateTime)
            h = v.toDateTime().time();
        else if (ehTextoVariant(v)) {
            QString s = v.toString().trimmed();
            // Seconds are optional: "9:05" fails this first format and is read by the second as
            // 09:05:00.
            h = QTime::fromString(s, QStringLiteral("H:mm:ss"));
            if (!h.isValid())
                h = QTime::fromString(s, QStringLiteral("H:mm"));
        }
        if (!h.isValid())
            return false;
        saida = h;
        return true;
    }
    case TipoCampo::Bytes:
        // Text is stored as its UTF-8 bytes, and textoSimples() decodes them the same way.
        saida = ehTextoVariant(v) ? QVariant(v.toString().toUtf8()) : QVariant(v.toByteArray());
        return true;
    }
    return false;
}

Qt::Alignment Campo::Alignment() const {
    // An alignment set on the field wins; zero means none was set and the type decides.
    if (m_alinhamento)
        return m_alinhamento;
    return tipoNumerico(m_tipo) ? Qt::AlignRight : Qt::AlignLeft;
}

QVariant Campo::Value() const { return m_ds->valorCorrente(m_indice); }
QVariant Campo::OldValue() const { return m_ds->valorOriginalCorrente(m_indice); }
void Campo::SetValue(const QVariant& v) { m_ds->definirValorCorrente(*this, v); }
QVariant Campo::ValorNaLinha(int linha) const { return m_ds->ValorNaLinha(linha, m_indice); }

// "Ativo;Inativo" gives "Ativo" for true and "Inativo" for false, split at the first semicolon.
// Both sides must have text: "Ativo;" or ";Inativo" falls back to Sim and Não.
QString textoBooleano(bool v, const QString& valores) {
    const qsizetype ponto = valores.indexOf(u';');
    if (ponto > 0 && ponto + 1 < valores.size())
        return v ? valores.left(ponto) : valores.mid(ponto + 1);
    return v ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString Campo::AsString() const { return textoSimples(Value()); }
QString Campo::DisplayText() const { return textoExibicao(Value()); }

// Ignores the display settings: a Booleano gives True or False here, while textoExibicao() uses
// the field's own words.
QString Campo::textoSimples(const QVariant& v) const {
    if (!v.isValid())
        return {};
    switch (m_tipo) {
    case TipoCampo::Flutuante: return FloatToStr(v.toDouble());
    case TipoCampo::Moeda: return CurrToStr(v.value<Currency>());
    case TipoCampo::Data: return DateToStr(v.toDate());
    case TipoCampo::Hora: return TimeToStr(v.toTime());
    case TipoCampo::DataHora: return DateTimeToStr(v.toDateTime());
    case TipoCampo::Booleano: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TipoCampo::Bytes: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

QString Campo::textoExibicao(const QVariant& v) const {
    if (!v.isValid())
        return {};
    switch (m_tipo) {
    case TipoCampo::Flutuante:
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
        // Order of choice: an explicit format first, then the money form if m_moeda is set, then
        // the plain text.
        if (!m_formato.isEmpty())
            return FormatFloat(m_formato, v.toDouble());
        if (m_moeda)
            return FormatarMoeda(v.toDouble());
        return textoSimples(v);
    case TipoCampo::Moeda:
        // The value stays a Currency up to the formatter, so no digits are lost through a double.
        if (!m_formato.isEmpty())
            return FormatCurr(m_formato, v.value<Currency>());
        return FormatarMoeda(v.value<Currency>());
    case TipoCampo::Data:
        return m_formato.isEmpty() ? textoSimples(v) : FormatDateTime(m_formato, v.toDate());
    case TipoCampo::Hora:
        return m_formato.isEmpty() ? textoSimples(v) : FormatDateTime(m_formato, v.toTime());
    case TipoCampo::DataHora:
        return m_formato.isEmpty() ? textoSimples(v) : FormatDateTime(m_formato, v.toDateTime());
    case TipoCampo::Booleano:
        return textoBooleano(v.toBool(), m_valoresLogicos);
    default:
        return textoSimples(v);
    }
}

// NULL gives 0. Currency and Flutuante values are rounded, halves away from zero: 2.5 gives 3 and
// -2.5 gives -3. Text is stricter: "not a whole number" is an error, not a reason to round.
qint64 Campo::AsInteger() const {
    QVariant v = Value();
    if (!v.isValid())
        return 0;
    double d = 0;
    if (v.userType() == qMetaTypeId<Currency>())
        return qint64(std::llround(v.value<Currency>().paraDouble()));
    if (v.typeId() == QMetaType::QString) {
        if (!TryStrToFloat(v.toString(), d) || d != std::trunc(d))
            throw ErroDados(QStringLiteral("'%1' não é um valor inteiro válido (campo '%2').")
                                .arg(v.toString(), DisplayLabel()));
        return qint64(d);
    }
    if (m_tipo == TipoCampo::Flutuante)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

// NULL gives 0, so a caller that must tell NULL from zero looks at Value(). Text that is no number
// throws with the field's label.
double Campo::AsFloat() const {
    QVariant v = Value();
    if (!v.isValid())
        return 0;
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().paraDouble();
    if (v.typeId() == QMetaType::QString) {
        double d;
        if (!TryStrToFloat(v.toString(), d))
            throw ErroDados(QStringLiteral("'%1' não é um número válido (campo '%2').")
                                .arg(v.toString(), DisplayLabel()));
        return d;
    }
    return v.toDouble();
}

Currency Campo::AsCurrency() const {
    QVariant v = Value();
    if (!v.isValid())
        return Currency();
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    // Integers are converted directly; the remaining types go through AsFloat(), which reads the
    // value again and may throw for text.
    if (m_tipo == TipoCampo::Inteiro16 || m_tipo == TipoCampo::Inteiro32 ||
        m_tipo == TipoCampo::Inteiro64)
        return Currency::deInteiro(v.toLongLong());
    return Currency::deDouble(AsFloat());
}

QDateTime Campo::AsDateTime() const {
    QVariant v = Value();
    QVariant r;
    if (!v.isValid())
        return {};
    // converterValor() refuses a QTime for DataHora, so without this branch a Hora field would
    // throw. The time is placed on a fixed date instead.
    if (m_tipo == TipoCampo::Hora)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    if (!converterValor(TipoCampo::DataHora, v, r))
        throw ErroDados(QStringLiteral("'%1' não é uma data válida (campo '%2').")
                            .arg(v.toString(), DisplayLabel()));
    return r.toDateTime();
}

QTime Campo::AsTime() const {
    QVariant v = Value();
    if (!v.isValid())
        return {};
    if (m_tipo == TipoCampo::DataHora)
        return v.toDateTime().time();
    QVariant r;
    // Unlike AsDateTime() and AsBoolean(), a value that cannot be converted gives an invalid QTime
    // and no exception.
    return converterValor(TipoCampo::Hora, v, r) ? r.toTime() : QTime();
}

bool Campo::AsBoolean() const {
    QVariant v = Value();
    if (!v.isValid())
        return false;
    QVariant r;
    // NULL has already returned false above; a text outside the accepted words throws instead of
    // counting as false.
    if (!converterValor(TipoCampo::Booleano, v, r))
        throw ErroDados(QStringLiteral("'%1' não é um valor lógico válido (campo '%2').")
                            .arg(v.toString(), DisplayLabel()));
    return r.toBool();
}

namespace interno {

QString dobrarCaixa(const QString& s) { return s.toCaseFolded(); }

namespace {
// The reference belongs to the calling thread and must not be handed to another one.
const QCollator& colador() {
    // One per thread: QCollator is not safe to share while comparing.
    thread_local QCollator c = [] {
        QCollator x{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        x.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits in text compare as characters, so "10" sorts before "9".
        x.setNumericMode(false);
        return x;
    }();
    return c;
}
// Needs nothing but operator<, so one template serves numbers, dates, Currency and bytes.
template <typename T> int cmp(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
} // namespace

// The sign of the result gives the order: negative puts a first. Both values are expected in the
// form converterValor() gives for t.
int comparar(TipoCampo t, const QVariant& a, const QVariant& b, bool semCaixa) {
    // NULL sorts before a value, and two NULLs are equal. The test is isValid(), so a typed null
    // would be compared as a value.
    bool na = !a.isValid(), nb = !b.isValid();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (t) {
    case TipoCampo::Texto:
    case TipoCampo::Memo: {
        QString sa = a.toString(), sb = b.toString();
        if (semCaixa) {
            int r = colador().compare(sa, sb);
            return r;
        }
        // Case matters: collate, then break ties by the exact text.
        int r = colador().compare(sa, sb);
        // The collator ignores case, so "MARIA" and "Maria" tie at 0. The exact comparison then
        // puts "MARIA" first, as 'A' has a lower code than 'a', and 0 is left for identical texts.
        return r != 0 ? r : cmp(sa, sb);
    }
    case TipoCampo::Inteiro16:
    case TipoCampo::Inteiro32:
    case TipoCampo::Inteiro64:
        return cmp(a.toLongLong(), b.toLongLong());
    case TipoCampo::Flutuante:
        return cmp(a.toDouble(), b.toDouble());
    case TipoCampo::Moeda:
        return cmp(a.value<Currency>(), b.value<Currency>());
    case TipoCampo::Booleano:
        return cmp(a.toBool(), b.toBool());
    case TipoCampo::Data:
        return cmp(a.toDate(), b.toDate());
    case TipoCampo::Hora:
        return cmp(a.toTime(), b.toTime());
    case TipoCampo::DataHora:
        return cmp(a.toDateTime(), b.toDateTime());
    case TipoCampo::Bytes:
        return cmp(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

} // namespace interno

} // namespace mesalto::dados
