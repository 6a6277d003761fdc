/*
 * Checks number, money and date text in pt-BR form under Delphi-style masks, and the reading of
 * such text back into values. Doubles are rounded on their 15 significant decimal digits and
 * Currency on its exact units, both half away from zero when a mask is applied. Readers report
 * failure through a bool, a given default or an invalid date rather than an exception.
 */
#include "plataforma/nucleo/formatador.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace mesalto;

namespace {

// In a mask the comma asks for grouping and the point marks the decimals; the result has them the
// other way round, so "#,##0.00" gives "1.234,50".
struct CasoFloat {
    const char* mascara;
    double valor;
    const char* esperado;
};

// Semicolons split a mask into positive, negative and zero sections. A negative section writes its
// own sign, so -5 becomes "(5,00)" with no minus. The section is chosen after rounding: 0.001 at
// two decimals is zero and prints "-". An empty section falls back to the first.
TEST(Formatador, FormatFloatSegueOsPadroesDelphiEmPtBR) {
    const CasoFloat casos[] = {
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"0.000", 2.5, "2,500"},
        {"0.000", 0.0005, "0,001"},     // half away from zero
        {"0.00", 2.675, "2,68"},        // decided on 15 digits, not the binary value
        {"0.00", -2.675, "-2,68"},
        {"0.00", 1.005, "1,01"},
        {"0", 2.5, "3"},
        {"0", -0.4, "0"},               // rounds to zero: no minus sign
        {"#,##0", 999.5, "1.000"},
        {"#.##", 0.5, ",5"},
        {"0.##", 3, "3"},
        {"0.##", 3.1, "3,1"},
        {"00000", 42, "00042"},
        {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
        {"#,##0.00 'kg'", 12.3456, "12,35 kg"},
        {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);\"zero\"", 0, "zero"},
        {"#,##0.00;;\"-\"", 0.001, "-"},
        {"0.0%", 12.34, "12,3%"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"", 1234.5, "1234,5"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
}

TEST(Formatador, FormatCurrEhExatoEMoedaTemPrefixoReal) {
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::deTexto("1234.565")), "1.234,57");
    EXPECT_EQ(FormatCurr("#,##0.0000", Currency::deBruto(-1)), "-0,0001");
    // The largest amount a 64-bit count of ten-thousandths can hold. A double keeps only about 16
    // digits, so this would come out wrong if the value passed through one.
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::deTexto("922337203685477.5807")),
              "922.337.203.685.477,58");
    EXPECT_EQ(FormatarMoeda(Currency::deTexto("1234.5")), "R$ 1.234,50");
    // The minus goes before the prefix, not between it and the figure.
    EXPECT_EQ(FormatarMoeda(Currency::deTexto("-0.5")), "-R$ 0,50");
    EXPECT_EQ(FormatarMoeda(Currency()), "R$ 0,00");
    EXPECT_EQ(FormatarMoeda(10.005), "R$ 10,01");
    EXPECT_EQ(CurrToStr(Currency::deTexto("12.5000")), "12,5");
    EXPECT_EQ(FormatarNumero(1234.5, 2), "1.234,50");
    // A tie goes away from zero here: 1234.5 gives 1.235, where ties to even would give 1.234.
    EXPECT_EQ(FormatarNumero(1234.5, 0), "1.235");
}

TEST(Formatador, FloatToStrUsaVirgulaSemAgrupar) {
    EXPECT_EQ(FloatToStr(1234.5), "1234,5");
    EXPECT_EQ(FloatToStr(0.1), "0,1");
    EXPECT_EQ(FloatToStr(3), "3");
    EXPECT_EQ(FloatToStr(-0.25), "-0,25");
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(FloatToStr(0), "0");
}

// Figures with few decimals take a short cut to their digits; every value
// must still read as its 15 significant digits do (C's %.15g, with the comma),
// around the cut's edges too: 15 digits, four decimals, values that are not
// what they print.
TEST(Formatador, FloatToStrIgualAQuinzeDigitosSignificativos) {
    // Sizes stay from 0.0001 up to below 1e15, where %.15g writes no exponent. 1e14 + 0.5 needs 16
    // digits, so its half must disappear.
    std::vector<double> valores = {20, 110, 1, 3, 0.5, 12.5, 0.05, 0.0001, 0.00015, 1.0005, 2.675, 1.005,
                                   0.1 + 0.2, 1.1 * 1.1, 100.0 / 3, 2.0 / 3, 999999999999999.0,
                                   99999999999999.9, 9999999999.9999, 123456789012.345, 0.123456789012345,
                                   1e14 + 0.5, 4.35 * 100, 1234.5678, 1234.56789, 19.99, 0.07 * 3};
    // Products and quotients bring in values that only look short: 3 * 1.1 is stored slightly
    // above 3.3. Starting at 1 leaves out zero, whose negative snprintf would print as "-0".
    for (int i = 1; i < 3000; ++i) {
        valores.push_back(i / 100.0);
        valores.push_back(i * 0.01 * 3);
        valores.push_back(i / 7.0);
        valores.push_back(i * 1.1);
    }
    for (double v : valores)
        for (double x : {v, -v}) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", x);
            const QString esperado = QString::fromLatin1(buf).replace(QLatin1Char('.'), QLatin1Char(','));
            // ASSERT stops at the first mismatch; a broken digit path could otherwise report
            // thousands of the roughly 24,000 comparisons.
            ASSERT_EQ(FloatToStr(x), esperado) << x;
        }
    // masks read the same digits
    EXPECT_EQ(FormatFloat("#,##0.00", 2.675), "2,68"); // 2.67499999999999982236431605997495353221893310546875
    EXPECT_EQ(FormatFloat("#,##0.00", 1.005), "1,01");
    EXPECT_EQ(FormatFloat("#,##0.000", 1234.5678), "1.234,568");
    // 0.0001 rounds to zero, and with no optional decimals left the comma goes too.
    EXPECT_EQ(FormatFloat("0.##", 0.0001), "0");
}

TEST(Formatador, FormatDateTimeComNomesEmPortugues) {
    // One-digit day, month, minute and second show whether a mask pads: "d/m/yy" gives 5/3/24,
    // "dd/mm/yyyy" gives 05/03/2024. The hour 14 separates the 24-hour form from am/pm.
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    const struct {
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {"dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {"hh:mm", "14:07"},                   // m after h is minutes
        {"ddd, d 'de' mmmm", "ter, 5 de março"},
        {"dddd", "terça-feira"},
        {"mmm/yyyy", "mar/2024"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"yyyymmdd", "20240305"},
        {"c", "05/03/2024 14:07:09"},
        {"ddddd t", "05/03/2024 14:07"},
        {"\"Dia\" dd", "Dia 05"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.mascara), dt), QString::fromUtf8(c.esperado))
            << c.mascara;
    // An invalid date gives empty text, not a placeholder.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "");
    EXPECT_EQ(DateToStr(QDate(2024, 12, 31)), "31/12/2024");
    // At exact midnight the time part is left out.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), "02/01/2024");
    EXPECT_EQ(TimeToStr(QTime(8, 5, 3)), "08:05:03");
}

// A lone dot is read by what follows it: "1.234" has a full group of three and means 1234, "1.5"
// means one and a half. A short group before a comma, as in "1.23,4", is refused.
TEST(Formatador, LeituraDeNumerosPtBR) {
    const struct {
        const char* texto;
        bool ok;
        double valor;
    } casos[] = {
        {"1.234,56", true, 1234.56}, {"1234,56", true, 1234.56}, {"-0,5", true, -0.5},
        {" 12 ", true, 12},          {"1.5", true, 1.5},         {"1.234", true, 1234},
        {"1.234.567", true, 1234567}, {"R$ 10,90", true, 10.9},  {",5", true, 0.5},
        {"abc", false, 0},           {"1,2,3", false, 0},        {"", false, 0},
        {"12a", false, 0},           {"1.23,4", false, 0},       {"-", false, 0},
    };
    for (const auto& c : casos) {
        double v = -999;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.texto), v), c.ok) << c.texto;
        // The value is compared only on success, so these cases promise nothing about v after a
        // failed read.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
    EXPECT_EQ(StrToFloatDef("x", 7.5), 7.5);
    EXPECT_EQ(StrToCurrDef("1.234,5678", Currency()), Currency::deTexto("1234.5678"));
    // Half a ten-thousandth goes to the even 0, unlike the masks, which round ties away from zero.
    EXPECT_EQ(StrToCurrDef("0,00005", Currency()), Currency::deBruto(0)); // ties to even
    EXPECT_EQ(StrToCurrDef("nada", Currency::deInteiro(3)), Currency::deInteiro(3));
}

// Dates are read day first. A two-digit year gets its century: 24 becomes 2024 and 99 becomes
// 1999. Impossible dates and ISO order give an invalid date when no default is passed.
TEST(Formatador, LeituraDeDatas) {
    EXPECT_EQ(StrToDateDef("05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDateDef("5/3/24"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDateDef("5/3/99"), QDate(1999, 3, 5));
    EXPECT_FALSE(StrToDateDef("31/02/2024").isValid());
    EXPECT_FALSE(StrToDateDef("2024-03-05").isValid());
    EXPECT_EQ(StrToDateTimeDef("05/03/2024 14:07"), QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    // A bad hour makes the whole value invalid; the good date part is not kept.
    EXPECT_FALSE(StrToDateTimeDef("05/03/2024 25:00").isValid());
}

} // namespace
