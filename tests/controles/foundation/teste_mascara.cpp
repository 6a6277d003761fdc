/*
 * Checks the input mask as pure string functions: formatting raw text, stripping it back, and
 * deciding whether one more key fits. In a mask, 9 takes a digit, A a letter and X also symbols
 * such as '#'; other characters, lower-case "a" included, stand for themselves. An empty mask
 * means no restriction.
 */
#include "controles/foundation/mascara.h"

#include <gtest/gtest.h>

using M = mesalto::controles::TMascaraC;

TEST(Mascara, AplicarPoeLiteraisSoEnquantoHaDigitados)
{
    // "123" fills both slots in the brackets, then ")" is written because a 3 follows. "12" under
    // "99-99" gets no dash, since nothing comes after it.
    struct Caso {
        const char *bruto, *mascara, *esperado;
    } casos[] = {
        {"123", "(99)9999", "(12)3"},
        {"", "(99)9999", ""},
        {"123456", "(99)9999", "(12)3456"},
        {"1234567", "(99)9999", "(12)3456"},
        {"ab12", "99-99", "12"},          // letters never show in a digit-only mask
        {"1a2", "A9", "a2"},
        {"5", "a9", "a5"},                // lower-case "a" is a literal
        {"xyz", "", "xyz"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(M::Aplicar(QString::fromUtf8(c.bruto), QString::fromUtf8(c.mascara)),
                  QString::fromUtf8(c.esperado))
            << c.bruto << " / " << c.mascara;
}

TEST(Mascara, LimparTiraLiteraisEDescartaOQueNaoCabe)
{
    // Characters beyond the last slot are dropped: four slots keep "1234" out of eight digits.
    struct Caso {
        const char *texto, *mascara, *esperado;
    } casos[] = {
        {"(12)3456", "(99)9999", "123456"},
        {"1a 2-3", "(99)9999", "123"},
        {"(12)3", "(99)9999", "123"},
        {"12345678", "99-99", "1234"},
        {"abc", "", "abc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(M::Limpar(QString::fromUtf8(c.texto), QString::fromUtf8(c.mascara)),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(Mascara, CompletaTeclaEApagar)
{
    EXPECT_TRUE(M::Completa(QStringLiteral("qualquer"), QString()));
    EXPECT_TRUE(M::Completa(QStringLiteral("(12)3456"), QStringLiteral("(99)9999")));
    EXPECT_FALSE(M::Completa(QStringLiteral("(12)345"), QStringLiteral("(99)9999")));
    // Counts slots only: 9, 9, A and X.
    EXPECT_EQ(M::Espacos(QStringLiteral("(99)AX-a")), 4);
    EXPECT_TRUE(M::TeclaAceita(QLatin1Char('b'), QString(), QStringLiteral("AX9")));
    EXPECT_FALSE(M::TeclaAceita(QLatin1Char('1'), QString(), QStringLiteral("AX9")));
    // The second argument is the raw text so far; its length picks the slot, here X after one
    // character. With three characters the mask is full and even a digit is refused.
    EXPECT_TRUE(M::TeclaAceita(QLatin1Char('#'), QStringLiteral("a"), QStringLiteral("AX9")));
    EXPECT_TRUE(M::TeclaAceita(QLatin1Char('5'), QStringLiteral("ab"), QStringLiteral("AX9")));
    EXPECT_FALSE(M::TeclaAceita(QLatin1Char('5'), QStringLiteral("ab5"), QStringLiteral("AX9")));
    EXPECT_FALSE(M::TeclaAceita(QChar(0x07), QStringLiteral("a"), QStringLiteral("AX9")));
    EXPECT_TRUE(M::TeclaAceita(QLatin1Char('z'), QStringLiteral("123"), QString()));
    EXPECT_EQ(M::Apagar(QStringLiteral("123")), QStringLiteral("12"));
    EXPECT_EQ(M::Apagar(QString()), QString());
}
