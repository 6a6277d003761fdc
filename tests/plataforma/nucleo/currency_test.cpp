/*
 * Pins down the arithmetic of Currency, an integer count of ten-thousandths that bruto() exposes,
 * and the clock that tests can freeze. Values enter from doubles, text or raw counts, and the
 * checks compare the raw integer, so no formatting or floating-point tolerance can hide a wrong
 * last digit.
 */
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

using mesalto::Currency;

namespace {

struct CasoDouble {
    double entrada;
    std::int64_t bruto;
};

class CurrencyDeDouble : public ::testing::TestWithParam<CasoDouble> {};

TEST_P(CurrencyDeDouble, arredondaParaODecimoMilesimoMaisProximoEmpatesParaPar) {
    EXPECT_EQ(Currency::deDouble(GetParam().entrada).bruto(), GetParam().bruto);
}

// Ties are judged on the decimal value, not the binary one: 0.00015 is 1.5 units and goes to 2,
// 0.00025 is 2.5 and also goes to 2. 123456.78905 ends in half a unit and stays on the even
// 1234567890.
INSTANTIATE_TEST_SUITE_P(Tabela, CurrencyDeDouble,
                         ::testing::Values(CasoDouble{0.00005, 0}, CasoDouble{0.00015, 2},
                                           CasoDouble{0.00025, 2}, CasoDouble{-0.00015, -2},
                                           CasoDouble{1.00015, 10002}, CasoDouble{10.25, 102500},
                                           CasoDouble{0.1 + 0.2, 3000},
                                           CasoDouble{123456.78905, 1234567890},
                                           CasoDouble{0.33333 * 3, 10000}));

// When a comma is present it is the decimal mark and the dots are grouping; a single dot without a
// comma is the decimal point. Repeated marks or signs, or no digits at all, throw.
TEST(Currency, textoAceitaPontoDecimalEFormaBrasileira) {
    EXPECT_EQ(Currency::deTexto("1234.5").bruto(), 12345000);
    EXPECT_EQ(Currency::deTexto("1.234,56").bruto(), 12345600);
    EXPECT_EQ(Currency::deTexto("R$ 10,00").bruto(), 100000);
    EXPECT_EQ(Currency::deTexto("-0,00005").bruto(), 0);
    EXPECT_EQ(Currency::deTexto("0.00015").bruto(), 2);
    EXPECT_EQ(Currency::deTexto("1e2").bruto(), 1000000);
    for (const char* ruim : {"", "abc", "1.2.3", "1,2,3", "--1", "R$"})
        EXPECT_THROW(Currency::deTexto(QString::fromLatin1(ruim)), std::invalid_argument) << ruim;
}

TEST(Currency, produtoEQuocienteArredondamParaQuatroCasasEmpatesParaPar) {
    // 0.0001 * 0.5 = 0.00005 -> 0; 0.0003 * 0.5 = 0.00015 -> 0.0002
    EXPECT_EQ((Currency::deBruto(1) * Currency::deTexto("0.5")).bruto(), 0);
    EXPECT_EQ((Currency::deBruto(3) * Currency::deTexto("0.5")).bruto(), 2);
    EXPECT_EQ((Currency::deTexto("10") / Currency::deTexto("3")).bruto(), 33333);
    EXPECT_EQ((Currency::deTexto("-10") / std::int64_t(3)).bruto(), -33333);
    // A zero divisor throws instead of giving a value.
    EXPECT_THROW(Currency::deTexto("1") / Currency(), std::domain_error);
}

TEST(Currency, textoSqlTemQuatroCasasEPonto) {
    EXPECT_EQ(Currency::deTexto("-12,3").paraTextoSql(), QStringLiteral("-12.3000"));
    EXPECT_EQ(Currency::deBruto(5).paraTextoSql(), QStringLiteral("0.0005"));
}

TEST(Relogio, fixadoDevolveOMomentoEVoltaAoSistema) {
    const QDateTime m(QDate(2026, 3, 5), QTime(10, 0));
    {
        // The clock stays fixed only while this object lives; the inner block ends it before the
        // last check.
        mesalto::RelogioFixo fixo(m);
        EXPECT_EQ(mesalto::Relogio::agora(), m);
        EXPECT_EQ(mesalto::Relogio::hoje(), QDate(2026, 3, 5));
    }
    EXPECT_NE(mesalto::Relogio::agora(), m);
}

} // namespace
