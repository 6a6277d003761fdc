#include "plataforma/nucleo/arredondamento.h"

#include <gtest/gtest.h>

using namespace mesalto;

namespace {

Currency R(const char* t) { return Currency::deTexto(QString::fromLatin1(t)); }

// A line's total by both rules, on ties, fractional and weighed quantities and
// on doubles whose binary value sits just under a tie.
TEST(TotalDaLinha, PorRegraExatoNosEmpates) {
    struct Caso {
        double quantidade;
        const char* unitario;
        const char* abnt;
        const char* afastando;
    };
    const Caso casos[] = {
        {0.5, "2.25", "1.12", "1.13"},     // 1,125: the cent 2 is even
        {0.25, "12.90", "3.22", "3.23"},   // 3,225
        {1.5, "0.75", "1.12", "1.13"},     // 1,125
        {0.25, "4.22", "1.06", "1.06"},    // 1,055 (1,05499... as a double): the cent 5 is odd
        {0.3, "3.75", "1.12", "1.13"},     // 1,125 from a quantity with no exact double
        {0.452, "59.90", "27.07", "27.07"}, // weighed: 27,0748
        {1.235, "10.00", "12.35", "12.35"},
        {0.005, "1.00", "0.00", "0.01"},   // half a cent alone
        {0.015, "1.00", "0.02", "0.02"},   // 1,5 cent: odd goes up
        {3, "33.333", "100.00", "100.00"}, // 99,999
        {0.1, "0.05", "0.00", "0.01"},     // 0,005
        {-0.5, "2.25", "-1.12", "-1.13"},  // the sign is kept
        {2, "19.90", "39.80", "39.80"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.quantidade).arg(QLatin1String(c.unitario)).toStdString());
        EXPECT_EQ(TotalDaLinha(c.quantidade, R(c.unitario), TRegraCentavos::ABNT), R(c.abnt));
        EXPECT_EQ(TotalDaLinha(c.quantidade, R(c.unitario), TRegraCentavos::AfastandoZero), R(c.afastando));
    }
}

TEST(TotalDaLinha, CentavosEPercentual) {
    EXPECT_EQ(ParaCentavos(R("27.0748"), TRegraCentavos::AfastandoZero), R("27.07"));
    EXPECT_EQ(ParaCentavos(R("54.1496"), TRegraCentavos::AfastandoZero), R("54.15"));
    EXPECT_EQ(ParaCentavos(R("9.999"), TRegraCentavos::AfastandoZero), R("10.00"));
    EXPECT_EQ(ParaCentavos(R("0.125"), TRegraCentavos::ABNT), R("0.12"));
    EXPECT_EQ(ParaCentavos(R("0.135"), TRegraCentavos::ABNT), R("0.14"));
    EXPECT_EQ(ParaCentavos(R("0.1251"), TRegraCentavos::ABNT), R("0.13"));
    EXPECT_EQ(ParaCentavos(R("-0.125"), TRegraCentavos::AfastandoZero), R("-0.13"));
    // the service charge: 10 % of 11,25 is 1,125
    EXPECT_EQ(PercentualDe(R("11.25"), 10, TRegraCentavos::ABNT), R("1.12"));
    EXPECT_EQ(PercentualDe(R("11.35"), 10, TRegraCentavos::ABNT), R("1.14"));
    EXPECT_EQ(PercentualDe(R("40.05"), 12.5, TRegraCentavos::ABNT), R("5.01")); // 5,00625
    // the double forms go through the exact ones
    EXPECT_DOUBLE_EQ(MultiplicarArredondado(0.25, 4.22), 1.06);
    EXPECT_DOUBLE_EQ(DividirArredondado(80.01, 2), 40.01);
}

} // namespace
