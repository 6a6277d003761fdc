// Amounts as the operator types and reads them.
#include "controles/grid/valores.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(Valores, Formatar)
{
    struct Caso {
        double valor;
        int casas;
        bool moeda, milhar;
        const char* texto;
    };
    // A negative number of places counts as zero, and halves go away from zero: 1234.5 with -3
    // places reads "1.235" and 0.5 with none reads "1". The minus comes before the currency mark,
    // not between it and the digits.
    const Caso casos[] = {
        {-1234.5, 2, true, true, "-R$ 1.234,50"},
        {-1234.5, 2, false, true, "-1.234,50"},
        {-1234.5, 2, false, false, "-1234,50"},
        {1234.5, 2, true, true, "R$ 1.234,50"},
        {1234.5, -3, false, true, "1.235"},
        {0.5, 0, false, false, "1"},
        {1234567.125, 3, false, true, "1.234.567,125"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TValoresC::Formatar(c.valor, c.casas, c.moeda, c.milhar).toStdString(), c.texto)
            << c.valor << " " << c.casas;
    EXPECT_EQ(TValoresC::Plano(-1234.5, 2), QStringLiteral("-1234,50"));
}

TEST(Valores, Interpretar)
{
    struct Caso {
        const char* texto;
        bool aceito;
        double valor;
    };
    // Once a comma is present the points only group, so "1.234,56" is 1234.56; two points with no
    // comma group as well. Blank text is accepted as zero, but a currency mark or a separator with
    // no digit is refused.
    const Caso casos[] = {
        {"R$ 1.234,56", true, 1234.56},
        {"1.234.567", true, 1234567},
        {"1.234", true, 1.234},  // a lone point is the decimal point here
        {"12,", true, 12},
        {",5", true, 0.5},
        {"12-", true, -12},
        {"-r$ 3,5", true, -3.5},
        {"", true, 0},
        {"   ", true, 0},
        {"1,2,3", false, 0},
        {"12a", false, 0},
        {".", false, 0},
        {",", false, 0},
        {"R$", false, 0},
    };
    for (const Caso& c : casos) {
        // Starting at 99 shows that a refused text also writes zero to the output instead of
        // leaving the caller's old value.
        double v = 99;
        EXPECT_EQ(TValoresC::Interpretar(QString::fromUtf8(c.texto), v), c.aceito) << c.texto;
        EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
    }
}

TEST(Valores, TeclasDaDigitacaoLivre)
{
    // The last four control characters are what Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X send as text;
    // refusing them would block those shortcuts.
    for (const char c : {'0', '9', ',', '.', '\b', '\r', '\x1b', '\x01', '\x03', '\x16', '\x18'})
        EXPECT_TRUE(TValoresC::TeclaAceita(QChar(c), false)) << int(c);
    EXPECT_FALSE(TValoresC::TeclaAceita(QChar('-'), false));
    EXPECT_TRUE(TValoresC::TeclaAceita(QChar('-'), true));
    EXPECT_FALSE(TValoresC::TeclaAceita(QChar('a'), true));
    EXPECT_FALSE(TValoresC::TeclaAceita(QChar(0x0661), true));  // Arabic-Indic one
}

TEST(Valores, ModoCentavos)
{
    EXPECT_DOUBLE_EQ(TValoresC::ValorDosDigitos(QStringLiteral("125"), 2), 1.25);
    EXPECT_DOUBLE_EQ(TValoresC::ValorDosDigitos(QStringLiteral("125"), 0), 125);
    EXPECT_DOUBLE_EQ(TValoresC::ValorDosDigitos(QString(), 2), 0);
    // Twenty nines do not fit in 64 bits, and the result is zero, not a clipped amount.
    EXPECT_DOUBLE_EQ(TValoresC::ValorDosDigitos(QStringLiteral("99999999999999999999"), 2), 0);
    EXPECT_DOUBLE_EQ(TValoresC::ValorDosDigitos(QStringLiteral("12a"), 2), 0);
    // 0.004 rounds to no cents, which gives an empty string and not "0".
    EXPECT_EQ(TValoresC::DigitosDoValor(0.004, 2), QString());
    // The sign is dropped: 12.345 becomes 1234.5 cents, then 1235.
    EXPECT_EQ(TValoresC::DigitosDoValor(-12.345, 2), QStringLiteral("1235"));
    EXPECT_EQ(TValoresC::DigitosDoValor(7, -1), QStringLiteral("7"));
    EXPECT_EQ(TValoresC::DigitosDoValor(1e300, 2), QString());
}
