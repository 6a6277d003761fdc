/*
 * Runs the shared helpers for rounding, splitting, phones, typed dates and times, fiscal codes and
 * SQL text against fixed expected values. Two rounding rules appear side by side: ArredondarABNT
 * sends an exact half to the even digit, while MultiplicarArredondado sends it away from zero.
 * Input that cannot be understood gives an agreed fallback, which differs by function: zero, an
 * empty value, or the current time.
 */
#include "plataforma/nucleo/relogio.h"
#include "shell/fiscal_textos.h"
#include "shell/funcoes_uteis.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

TEST(FuncoesUteis, ArredondamentoABNT5891PorTabela) {
    struct Caso {
        double valor, esperado;
    } casos[] = {
        {1.125, 1.12},   // 5 alone after an even digit: stays
        {1.135, 1.14},   // after an odd digit: goes up
        {1.1251, 1.13},  // 5 followed by more: goes up
        {1.12501, 1.13},
        {1.124, 1.12},   {1.126, 1.13},
        {2.675, 2.68},   // binary 2.67499999...: the noise is dropped first
        {0.005, 0.00},   {0.015, 0.02},
        {-1.135, -1.14}, {-1.125, -1.12},
        {100.0, 100.0},  {12345.675, 12345.68},
    };
    // Results are doubles, so they are compared within a tolerance far smaller than a cent.
    for (const auto& c : casos)
        EXPECT_NEAR(ArredondarABNT(c.valor, 2), c.esperado, 1e-9) << c.valor;
    EXPECT_EQ(CalcularPercentual(10, 0), 0);
    EXPECT_EQ(CalcularPercentual(0, 10), 0);
    EXPECT_NEAR(CalcularPercentual(0.5, 10), 0.05, 1e-12);
    // The percentage follows the half-to-even rule: 5% of 22.5 is 1.125, and the 2 before the 5 is
    // even, so it stays 1.12.
    EXPECT_NEAR(CalcularPercentual(22.5, 5), 1.12, 1e-12);  // 1.125
    EXPECT_NEAR(CalcularPercentual(27, 5), 1.35, 1e-12);
}

TEST(FuncoesUteis, DivisoesQueSomamOTodo) {
    EXPECT_NEAR(QuantidadePorParte(1, 3), 0.333, 1e-12);
    // The last part takes what the others leave: two parts of 0.333 make 0.666, and 1 - 0.666 is
    // 0.334.
    EXPECT_NEAR(QuantidadeUltimaParte(1, 3), 0.334, 1e-12);
    EXPECT_NEAR(QuantidadePorParte(0.005, 2), 0.002, 1e-12); // tie 2.5 to even
    EXPECT_EQ(QuantidadePorParte(2, 1), 2);
    // Zero parts returns the whole quantity instead of dividing by zero.
    EXPECT_EQ(QuantidadeUltimaParte(2, 0), 2);
    // An exact half moves away from zero here, so 0.125 gives 0.13 where ArredondarABNT would give
    // 0.12.
    EXPECT_NEAR(MultiplicarArredondado(0.125, 1), 0.13, 1e-12);
    EXPECT_NEAR(MultiplicarArredondado(-0.125, 1), -0.13, 1e-12);
    // 3 x 3,335 is exactly 10,005: the half cent goes up (a double product
    // sits just below it and used to round down)
    EXPECT_NEAR(SubtrairDoProdutoArredondado(3, 3.335, 0.004), 10.01, 1e-12);
    EXPECT_NEAR(MultiplicarArredondado(0.25, 4.22), 1.06, 1e-12);
    // A zero divisor gives 0, not an error or infinity.
    EXPECT_EQ(DividirArredondado(10, 0), 0);
    EXPECT_NEAR(DividirArredondado(10, 3), 3.33, 1e-12);
    EXPECT_NEAR(DividirArredondado(-10, 3), -3.33, 1e-12);
}

TEST(FuncoesUteis, TelefonesPorTabela) {
    // Eight or nine digits get a blank area code; ten or eleven use the first two as the area
    // code. For the 7 and 12 digit rows the two functions differ: one returns nothing, the other
    // keeps the digits.
    struct Caso {
        const char* texto;
        const char* formatado; // FormatarTelefone
        const char* cadastro;  // MascararTelefoneCadastro
    } casos[] = {
        {"32221234", "(  )3222-1234", "(  )3222-1234"},
        {"999991234", "(  )99999-1234", "(  )99999-1234"},
        {"4832221234", "(48)3222-1234", "(48)3222-1234"},
        {"(48) 99999-1234", "(48)99999-1234", "(48)99999-1234"},
        {"3222123", "", "3222123"},
        {"554899991234", "", "554899991234"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FormatarTelefone(c.texto), QString::fromLatin1(c.formatado)) << c.texto;
        EXPECT_EQ(MascararTelefoneCadastro(c.texto), QString::fromLatin1(c.cadastro)) << c.texto;
    }
    EXPECT_EQ(RemoverSeparadoresTelefone("(48) 3.222,12/34-5"), "48322212345");
}

TEST(FuncoesUteis, HorasEDatasDigitadas) {
    // Freezes the clock at 08:15:30, the value TextoParaHora falls back to below for blank or
    // impossible times.
    RelogioFixo r(QDateTime(QDate(2025, 3, 10), QTime(8, 15, 30)));
    for (const char* vazio : {"", ":", " :", "  :", "  : ", "  :  "})
        EXPECT_FALSE(HoraInformada(vazio)) << vazio;
    EXPECT_TRUE(HoraInformada("12:30"));
    // A time typed without seconds gets 59, so it covers the whole minute.
    EXPECT_EQ(TextoParaHora("12:30"), QTime(12, 30, 59));
    EXPECT_EQ(TextoParaHora("12:30:10"), QTime(12, 30, 10));
    EXPECT_EQ(TextoParaHora("  :  "), QTime(8, 15, 30));
    EXPECT_EQ(TextoParaHora("25:99"), QTime(8, 15, 30));
    // The date is kept and the whole time replaced, including the 400 milliseconds.
    EXPECT_EQ(AplicarHora(QDateTime(QDate(2025, 1, 2), QTime(1, 2, 3, 400)), "12:30"),
              QDateTime(QDate(2025, 1, 2), QTime(12, 30, 59)));
    EXPECT_FALSE(DataValida("29/02/23"));  // 1923 is not a leap year
    EXPECT_TRUE(DataValida("29/02/2024"));
    EXPECT_FALSE(DataValida("31/04/2024"));
    EXPECT_TRUE(DataValida("01/01/99"));
    EXPECT_FALSE(DataValida("  /  /    "));
    // Day and month need two digits each.
    EXPECT_FALSE(DataValida("1/1/2024"));
}

TEST(FuncoesUteis, TextosDeOrigemFiscaisENumeros) {
    EXPECT_EQ(TipoVendaParaTexto(2), "BALCAO");
    EXPECT_EQ(TextoParaTipoVenda("ENTREGA"), 1);
    // Matching is case sensitive, and an unknown text gives 0.
    EXPECT_EQ(TextoParaTipoVenda("entrega"), 0);
    EXPECT_EQ(TextoParaCSOSN("102"), csosn102);
    EXPECT_EQ(TextoParaCSOSN(""), csosnVazio);
    // The last two of the three digits choose the code: "030" gives 30 and "161" gives 61.
    EXPECT_EQ(TextoParaCSTICMS("030"), cst30);
    EXPECT_EQ(TextoParaCSTICMS("000"), cst00);
    EXPECT_EQ(TextoParaCSTICMS("161"), cst61);
    EXPECT_EQ(TextoParaCSTICMS("045"), cstVazio);
    EXPECT_EQ(TextoParaFormaPagamento("SEM PAGAMENTO"), fpSemPagamento);
    EXPECT_EQ(TextoParaFormaPagamento("Cartão de Débito"), fpCartaoDebito);
    EXPECT_EQ(TextoParaFormaPagamento("Pagamento Instantâneo (PIX) - Estático"), fpPagamentoInstantaneoEstatico);
    EXPECT_FALSE(TextoParaFormaPagamento("dinheiro").has_value());
    EXPECT_EQ(NumeroParaSQL(1234.5), "1234.5");
    EXPECT_EQ(NumeroParaSQL(-0.1), "-0.1");
    EXPECT_EQ(NumeroParaSQL(3), "3");
    // Quotes and backslashes are each doubled; the input holds a backslash and the letter n, not a
    // line break.
    EXPECT_EQ(EscaparTextoSQL("d'agua \\n"), "d''agua \\\\n");
    QStringList l{"a", "B"};
    EXPECT_TRUE(ExisteNoArray("B", l));
    EXPECT_FALSE(ExisteNoArray("b", l));
    QList<int> n{1, 2, 1};
    // Only the first match goes: {1, 2, 1} becomes {2, 1}. Removing an absent number changes
    // nothing.
    RemoverInteiro(n, 1);
    EXPECT_EQ(n, (QList<int>{2, 1}));
    RemoverInteiro(n, 9);
    AdicionarInteiro(n, 4);
    EXPECT_EQ(n, (QList<int>{2, 1, 4}));
}
