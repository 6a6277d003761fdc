#pragma once
// Nullable<T>: a value of T with a presence flag, for entity properties whose
// column may hold NULL. Nine instantiations are supported (the types that
// entities use): QString, bool, int, qint64, double, mesalto::Currency, QDate,
// QTime and QDateTime; the aliases NString ... NDateTime below name them.
//
// A default-constructed Nullable has no value and holds T's zero value. A
// present value may equal the zero value (a present empty text differs from no
// value). Text forms follow pt_BR (decimal comma, dd/MM/yyyy, hh:mm:ss).

#include "orm/erros.h"
#include "plataforma/nucleo/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <concepts>
#include <cstddef>

namespace mesalto::orm {

namespace detalhe {
// Conversions behind Nullable; each throws ErroConversao("Invalid class
// typecast") when the variant has no conversion to the type.
QString variantParaString(const QVariant& v);
bool variantParaBool(const QVariant& v);
int variantParaInt(const QVariant& v);
qint64 variantParaInt64(const QVariant& v);
double variantParaDouble(const QVariant& v);
Currency variantParaCurrency(const QVariant& v);
QDate variantParaDate(const QVariant& v);
QTime variantParaTime(const QVariant& v);
QDateTime variantParaDateTime(const QVariant& v);

template <class T> T variantPara(const QVariant& v);
template <> inline QString variantPara<QString>(const QVariant& v) {
    return variantParaString(v);
}
template <> inline bool variantPara<bool>(const QVariant& v) {
    return variantParaBool(v);
}
template <> inline int variantPara<int>(const QVariant& v) {
    return variantParaInt(v);
}
template <> inline qint64 variantPara<qint64>(const QVariant& v) {
    return variantParaInt64(v);
}
template <> inline double variantPara<double>(const QVariant& v) {
    return variantParaDouble(v);
}
template <> inline Currency variantPara<Currency>(const QVariant& v) {
    return variantParaCurrency(v);
}
template <> inline QDate variantPara<QDate>(const QVariant& v) {
    return variantParaDate(v);
}
template <> inline QTime variantPara<QTime>(const QVariant& v) {
    return variantParaTime(v);
}
template <> inline QDateTime variantPara<QDateTime>(const QVariant& v) {
    return variantParaDateTime(v);
}

QString textoDe(const QString& v);
QString textoDe(bool v);
QString textoDe(int v);
QString textoDe(qint64 v);
QString textoDe(double v);
QString textoDe(Currency v);
QString textoDe(const QDate& v);
QString textoDe(const QTime& v);
QString textoDe(const QDateTime& v);

inline QVariant variantDe(const Currency& v) {
    return QVariant::fromValue(v);
}
template <class T> QVariant variantDe(const T& v) {
    return QVariant::fromValue(v);
}
} // namespace detalhe

// True for a Null or unassigned variant (invalid, or holding a null value).
inline bool VariantNulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

template <class T> class Nullable {
public:
    using TipoValor = T;

    Nullable() = default;
    Nullable(const T& valor) : FValue(valor), FHasValue(true) {}
    Nullable(const char* texto) requires std::same_as<T, QString>
        : FValue(QString::fromUtf8(texto)), FHasValue(true) {}
    // Assigning nullptr clears.
    Nullable(std::nullptr_t) {}
    // Null or unassigned clears; otherwise converts (ErroConversao on failure).
    Nullable(const QVariant& v) {
        if (!VariantNulo(v)) {
            FValue = detalhe::variantPara<T>(v);
            FHasValue = true;
        }
    }
    // The pointer form: only the null pointer is accepted.
    static Nullable DePonteiro(const void* p) {
        if (p != nullptr)
            throw ErroOrm(QStringLiteral("Cannot assigned non-null pointer to nullable type."));
        return Nullable();
    }

    bool HasValue() const { return FHasValue; }
    // The stored value, without a presence test.
    const T& Value() const { return FValue; }
    T GetValueOrDefault() const { return FHasValue ? FValue : T{}; }
    T GetValueOrDefault(const T& padrao) const { return FHasValue ? FValue : padrao; }

    // Both present: values compared exactly; otherwise equal when both are empty.
    bool Equals(const Nullable& o) const {
        if (FHasValue && o.FHasValue)
            return FValue == o.FValue;
        return FHasValue == o.FHasValue;
    }
    // "Null" when empty.
    QString ToString() const {
        return FHasValue ? detalhe::textoDe(FValue) : QStringLiteral("Null");
    }
    // Null (invalid QVariant) when empty.
    QVariant ToVariant() const { return FHasValue ? detalhe::variantDe(FValue) : QVariant(); }

    operator T() const { return FValue; }
    operator QVariant() const { return ToVariant(); }

    void Clear() {
        FValue = T{};
        FHasValue = false;
    }

    friend bool operator==(const Nullable& a, const Nullable& b) { return a.Equals(b); }
    // A plain value compares as a present Nullable.
    template <class U>
    requires(!std::same_as<U, Nullable> && std::convertible_to<const U&, T>) friend bool
    operator==(const Nullable& a, const U& b) {
        return a.Equals(Nullable(T(b)));
    }

private:
    T FValue{};
    bool FHasValue = false;
};

using NString = Nullable<QString>;
using NBoolean = Nullable<bool>;
using NInteger = Nullable<int>;
using NInt64 = Nullable<qint64>;
using NDouble = Nullable<double>;
using NCurrency = Nullable<Currency>;
using NDate = Nullable<QDate>;
using NTime = Nullable<QTime>;
using NDateTime = Nullable<QDateTime>;

} // namespace mesalto::orm
