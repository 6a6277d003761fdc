#pragma once
// Fixed-point money: a signed 64-bit count of 1/10000 units, the system's
// "currency" type. Arithmetic is exact; products and quotients are rounded back
// to four decimals with ties to even, as the original currency type did.

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

namespace mesalto {

class Currency {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Currency() = default;
    // Nearest 1/10000, ties to even.
    static Currency deDouble(double v);
    static constexpr Currency deBruto(std::int64_t unidades) {
        Currency c;
        c.m_v = unidades;
        return c;
    }
    // Parses "123.4567", "-0.5" and the pt_BR form "1.234,56"; throws
    // std::invalid_argument on anything else.
    static Currency deTexto(const QString& texto);
    static Currency deInteiro(std::int64_t v) { return deBruto(v * Escala); }

    constexpr std::int64_t bruto() const { return m_v; }
    double paraDouble() const { return double(m_v) / double(Escala); }
    // "123.4500" style (dot, four decimals): the form bound to SQL.
    QString paraTextoSql() const;

    Currency operator-() const { return deBruto(-m_v); }
    Currency operator+(Currency o) const { return deBruto(m_v + o.m_v); }
    Currency operator-(Currency o) const { return deBruto(m_v - o.m_v); }
    Currency& operator+=(Currency o) { m_v += o.m_v; return *this; }
    Currency& operator-=(Currency o) { m_v -= o.m_v; return *this; }
    // Exact product rounded to four decimals, ties to even.
    Currency operator*(Currency o) const;
    Currency operator*(std::int64_t n) const { return deBruto(m_v * n); }
    // Quotient rounded to four decimals, ties to even. Throws on zero divisor.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t n) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

    bool ehZero() const { return m_v == 0; }

private:
    std::int64_t m_v = 0;
};

} // namespace mesalto

Q_DECLARE_METATYPE(mesalto::Currency)
