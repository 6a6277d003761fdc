// The result's raw cell access and typed readers: what a reader accepts gives
// exactly what valor() gives, and every other form (NULL, another column
// type, NaN, infinities, BC dates, years past 9999, 24:00) is refused so the
// caller takes valor().

#include "plataforma/bd/conexao.h"
#include "plataforma/bd/erro.h"
#include "suporte/banco_teste.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::bd;

namespace {

// One select built from a table of SQL expressions returns a single row with one column per case,
// so a case's index in the table is also its column number. The first test hands each column to a
// helper that runs the chosen typed reader and wraps the result in a QVariant, then compares its
// type and value with valor(). The second test covers raw bytes and the exceptions for cells
// outside the result.
class ResultadoLeitores : public teste::TesteComBanco {};

// Selects the branch taken in ler; a value added here without a branch there falls through to
// false and looks like a refusal.
enum class L { Inteiro, Real, Booleano, Data, Hora, DataHora };
enum Aceita { Nao, Sim, Tanto }; // Tanto: either answer, but a value read must match

struct Caso {
    // Pasted unchanged into the shared select list, so it must yield exactly one column, and one
    // expression the server rejects fails the whole query.
    const char* expr;
    L leitor;
    Aceita aceita;
};

// Negative numbers need their parentheses because :: binds tighter than the minus sign:
// -2147483648::int4 would cast 2147483648 first, which is out of range for int4. The '1' followed
// by 400 zeros is a valid numeric but exceeds the largest double, about 1.8e308.
const Caso casos[] = {
    {"42::int2", L::Inteiro, Sim},
    {"(-2147483648)::int4", L::Inteiro, Sim},
    {"9223372036854775807::int8", L::Inteiro, Sim},
    {"(-9223372036854775808)::int8", L::Inteiro, Sim},
    {"4000000000::oid", L::Inteiro, Sim},
    {"null::int4", L::Inteiro, Nao},
    {"'7'::text", L::Inteiro, Nao},
    {"1.5::numeric", L::Inteiro, Nao},
    {"1.25::numeric(14,4)", L::Real, Sim},
    {"(-0.1)::float8", L::Real, Sim},
    {"1.1::float4", L::Real, Sim},
    {"1e300::float8", L::Real, Sim},
    {"1e-300::float8", L::Real, Sim},
    {"5e-324::float8", L::Real, Tanto},
    {"12345678901234567890.123456789012345::numeric", L::Real, Sim},
    {"0.1::numeric(30,25)", L::Real, Sim},
    {"'NaN'::numeric", L::Real, Nao},
    {"'NaN'::float8", L::Real, Nao},
    {"'Infinity'::float8", L::Real, Nao},
    {"'-Infinity'::float4", L::Real, Nao},
    {"('1' || repeat('0', 400))::numeric", L::Real, Nao},
    {"7::int4", L::Real, Nao},
    {"true", L::Booleano, Sim},
    {"false", L::Booleano, Sim},
    {"null::bool", L::Booleano, Nao},
    {"'t'::text", L::Booleano, Nao},
    {"'2024-02-29'::date", L::Data, Sim},
    {"'0001-01-01'::date", L::Data, Sim},
    {"'infinity'::date", L::Data, Nao},
    {"'0044-03-15 BC'::date", L::Data, Nao},
    {"'10000-01-01'::date", L::Data, Nao},
    {"'2024-02-29'::text", L::Data, Nao},
    {"'23:59:59.999999'::time", L::Hora, Sim},
    {"'10:11:12.5'::time", L::Hora, Sim},
    {"'00:00'::time", L::Hora, Sim},
    {"'24:00'::time", L::Hora, Nao},
    {"'10:11:12+03'::timetz", L::Hora, Nao},
    {"'2024-02-29 13:14:15.123456'::timestamp", L::DataHora, Sim},
    {"'2024-02-29 13:14:15.1'::timestamp", L::DataHora, Sim},
    {"'1950-06-01 00:00'::timestamp", L::DataHora, Sim},
    {"'infinity'::timestamp", L::DataHora, Nao},
    {"'0044-03-15 10:00 BC'::timestamp", L::DataHora, Nao},
    {"'2024-02-29 13:14:15+00'::timestamptz", L::DataHora, Nao},
    {"'2024-02-29'::date", L::DataHora, Nao},
};

// Reads with the case's reader; the value comes back as valor() would type it.
bool ler(const Resultado& r, int c, L leitor, QVariant& v) {
    switch (leitor) {
    case L::Inteiro: {
        qint64 n = 0;
        const bool ok = r.lerInteiro(0, c, n);
        // The integer reader always fills 64 bits, so the column's type decides whether to narrow
        // to int; otherwise the type check against valor() would fail for int columns.
        v = tipoQtDoOid(r.coluna(c).tipoOid) == QMetaType::Int ? QVariant(int(n)) : QVariant(n);
        return ok;
    }
    case L::Real: {
        double d = 0;
        const bool ok = r.lerReal(0, c, d);
        v = d;
        return ok;
    }
    case L::Booleano: {
        bool b = false;
        const bool ok = r.lerBooleano(0, c, b);
        v = b;
        return ok;
    }
    case L::Data: {
        QDate d;
        const bool ok = r.lerData(0, c, d);
        v = d;
        return ok;
    }
    case L::Hora: {
        QTime t;
        const bool ok = r.lerHora(0, c, t);
        v = t;
        return ok;
    }
    case L::DataHora: {
        QDateTime t;
        const bool ok = r.lerDataHora(0, c, t);
        v = t;
        return ok;
    }
    }
    return false;
}

TEST_F(ResultadoLeitores, oQueOLeitorAceitaEhOQueValorDa) {
    QStringList exprs;
    for (const Caso& c : casos)
        exprs << QString::fromLatin1(c.expr);
    const Resultado r = conn().executar(QStringLiteral("select ") + exprs.join(QStringLiteral(", ")));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].expr);
        QVariant lido;
        const bool ok = ler(r, i, casos[i].leitor, lido);
        // With Tanto, as for 5e-324, the smallest subnormal double, a refusal passes, but an
        // accepted value still goes through the comparisons below.
        if (casos[i].aceita != Tanto) {
            EXPECT_EQ(ok, casos[i].aceita == Sim) << qPrintable(r.texto(0, i));
        }
        if (!ok)
            continue;
        const QVariant esperado = r.valor(0, i);
        // Stops the test on a type mismatch, since the conversions below could hide one.
        ASSERT_EQ(lido.typeId(), esperado.typeId());
        if (lido.typeId() == QMetaType::Double) {
            const double a = lido.toDouble(), b = esperado.toDouble();
            // Compares bits, without tolerance, so even 0.0 and -0.0 would differ.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " " << b;
        } else if (lido.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(lido.toDateTime(), esperado.toDateTime());
            // QDateTime equality compares instants, so equal values could still carry different
            // time specs.
            EXPECT_EQ(lido.toDateTime().timeSpec(), esperado.toDateTime().timeSpec());
        } else {
            EXPECT_EQ(lido, esperado) << qPrintable(lido.toString()) << " " << qPrintable(esperado.toString());
        }
    }
}

TEST_F(ResultadoLeitores, brutoDaOTextoSemCopiaEForaDoResultadoFalha) {
    const Resultado r = conn().executar(QStringLiteral("select 'ação'::text, ''::text, null::text, 1.50::numeric(5,2)"));
    EXPECT_EQ(QString::fromUtf8(r.bruto(0, 0)), QStringLiteral("ação"));
    EXPECT_EQ(r.bruto(0, 0).data(), r.bruto(0, 0).data()); // the result's own bytes
    EXPECT_TRUE(r.bruto(0, 1).isEmpty());
    // Empty text and NULL both give empty bytes; only ehNulo tells them apart.
    EXPECT_FALSE(r.ehNulo(0, 1));
    EXPECT_TRUE(r.bruto(0, 2).isEmpty());
    EXPECT_TRUE(r.ehNulo(0, 2));
    EXPECT_EQ(r.bruto(0, 3), QByteArrayView("1.50"));
    // The result has one row and columns 0 to 3, so row 1 and column 4 are the first positions
    // past each edge.
    EXPECT_THROW(r.bruto(1, 0), ErroBD);
    EXPECT_THROW(r.bruto(0, 4), ErroBD);
    qint64 n;
    EXPECT_THROW(r.lerInteiro(0, -1, n), ErroBD);
    EXPECT_THROW(Resultado().bruto(0, 0), ErroBD);
}

} // namespace
