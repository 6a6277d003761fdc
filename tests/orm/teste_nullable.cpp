/*
 * Checks that a nullable value keeps "no value" apart from zero, false and empty text when it is
 * created, compared, converted, printed and cleared. Reading an empty one gives the zero of its
 * type, not an error, so HasValue is what tells the two apart. Conversions that fail throw before
 * the target is assigned, and text forms use day-first dates and a decimal comma.
 */
#include "orm/nullable.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::orm;

TEST(Nullable, vazio_tem_valor_zero_e_textos_de_nulo) {
    NInteger n;
    EXPECT_FALSE(n.HasValue());
    EXPECT_EQ(n.ToString(), "Null");
    EXPECT_FALSE(n.ToVariant().isValid());
    EXPECT_EQ(n.GetValueOrDefault(), 0);
    EXPECT_EQ(n.GetValueOrDefault(7), 7);
    EXPECT_EQ(int(n), 0);
    NString s;
    EXPECT_EQ(s.Value(), QString());
}

TEST(Nullable, criado_de_variant) {
    // An invalid variant and one holding nullptr both mean no value, whereas a variant holding 0
    // is a real value.
    EXPECT_FALSE(NInteger(QVariant()).HasValue());
    EXPECT_FALSE(NInteger(QVariant::fromValue(nullptr)).HasValue());
    NInteger zero(QVariant(0));
    EXPECT_TRUE(zero.HasValue());
    EXPECT_EQ(zero.Value(), 0);
    EXPECT_EQ(NInteger(QVariant(QStringLiteral("42"))).Value(), 42);
    // A plain date becomes a date-time at midnight.
    EXPECT_EQ(NDateTime(QVariant(QDate(2024, 3, 5))).Value(),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // Currency counts in ten-thousandths, so 1.5 is 15000 raw units.
    EXPECT_EQ(NCurrency(QVariant(1.5)).Value(), Currency::deBruto(15000));
    // PostgreSQL writes booleans as t and f. QVariant's own toBool() would take the text "f" for
    // true, so these letters need their own handling.
    EXPECT_FALSE(NBoolean(QVariant(QStringLiteral("f"))).Value());
    EXPECT_TRUE(NBoolean(QVariant(QStringLiteral("t"))).Value());
}

TEST(Nullable, variant_sem_conversao_da_erro_e_nao_altera) {
    NInteger n = 5;
    // The exception comes from building the temporary, so the assignment never runs and n is still
    // 5 afterwards.
    try {
        n = NInteger(QVariant(QStringLiteral("abc")));
        FAIL();
    } catch (const ErroConversao& e) {
        EXPECT_EQ(e.mensagem(), "Invalid class typecast");
    }
    EXPECT_EQ(n.Value(), 5);
    EXPECT_THROW(NDate(QVariant(QStringLiteral("nada"))), ErroConversao);
}

TEST(Nullable, ponteiro_nulo_limpa_e_outro_ponteiro_da_erro) {
    NString s = "abc";
    // A null pointer clears the value. Any other pointer throws and leaves "abc" in place.
    s = nullptr;
    EXPECT_FALSE(s.HasValue());
    s = "abc";
    int x = 0;
    try {
        s = NString::DePonteiro(&x);
        FAIL();
    } catch (const ErroOrm& e) {
        EXPECT_EQ(e.mensagem(), "Cannot assigned non-null pointer to nullable type.");
    }
    EXPECT_EQ(s.Value(), "abc");
    s = NString::DePonteiro(nullptr);
    EXPECT_FALSE(s.HasValue());
}

TEST(Nullable, igualdade) {
    EXPECT_TRUE(NInteger() == NInteger());
    EXPECT_FALSE(NInteger() != NInteger());
    // Two empty values are equal, but an empty one differs from 0 and from "".
    EXPECT_FALSE(NInteger() == NInteger(0));
    EXPECT_TRUE(NInteger(0) != NInteger());
    EXPECT_TRUE(NString("") != NString());
    EXPECT_FALSE(NString("abc") == NString("ABC"));
    EXPECT_TRUE(NString("abc") == NString("abc"));
    // Doubles are compared exactly, without tolerance: 0.1 + 0.2 is slightly more than 0.3.
    EXPECT_FALSE(NDouble(0.1 + 0.2) == NDouble(0.3));
    EXPECT_TRUE(NInteger(5) == 5);
    EXPECT_TRUE(NDouble(1.0) == 1);
    EXPECT_TRUE(NString("abc") == "abc");
    EXPECT_TRUE(NString() != "");
    EXPECT_TRUE(NInteger(5).Equals(NInteger(5)));
}

TEST(Nullable, formas_de_texto_e_variant) {
    NBoolean falso = false;
    EXPECT_EQ(falso.ToVariant().typeId(), QMetaType::Bool);
    EXPECT_EQ(falso.ToString(), "False");
    // At midnight only the date is printed; any other time adds hours, minutes and seconds.
    EXPECT_EQ(NDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0))).ToString(), "05/03/2024");
    EXPECT_EQ(NDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 30))).ToString(),
              "05/03/2024 08:30:00");
    EXPECT_EQ(NDouble(2.5).ToString(), "2,5");
    // 12500 raw units are 1.2500, printed without the trailing zeros.
    EXPECT_EQ(NCurrency(Currency::deBruto(12500)).ToString(), "1,25");
    EXPECT_EQ(NCurrency(Currency::deInteiro(3)).ToString(), "3");
    EXPECT_EQ(NInt64(-9000000000LL).ToString(), "-9000000000");
    EXPECT_EQ(NTime(QTime(14, 7, 9)).ToString(), "14:07:09");
    EXPECT_EQ(NCurrency(Currency::deInteiro(2)).ToVariant().value<Currency>(),
              Currency::deInteiro(2));
    QVariant v = NDate(QDate(2024, 1, 2));
    EXPECT_EQ(v.toDate(), QDate(2024, 1, 2));
}

TEST(Nullable, limpar_volta_ao_zero) {
    NString s = "x";
    s.Clear();
    EXPECT_FALSE(s.HasValue());
    EXPECT_TRUE(s.Value().isEmpty());
}
