/*
 * Checks two parsers: one splits typed text into a search term plus a quantity or a money amount,
 * the other decodes a 13-digit scale label into a product code plus a weight or a price. Both
 * answer a result object that yields a quantity once a unit price is supplied, so the tests parse
 * first and then ask for the quantity. The cases use no database and share no state between tests.
 */
#include "mesa/entrada_lancamento.h"

#include <gtest/gtest.h>

namespace mesalto::mesa {
namespace {

// A prefix is taken as a multiplier when it is a positive number and a term follows the sign.
// Otherwise the whole trimmed text becomes the term with quantity 1, so "0*123" and "3*" come back
// as typed. Comma and point both serve as the decimal separator.
TEST(QuantidadeDigitada, MultiplicadorValorOuTermoInteiro) {
    struct Caso {
        const char* texto;
        const char* termo;
        double quantidade;
        bool porValor;
        double valor;
    };
    const Caso casos[] = {
        {"3*123", "123", 3, false, 0},
        {"1.5 * 123", "123", 1.5, false, 0},
        {"1,5*Coca Cola", "Coca Cola", 1.5, false, 0},
        {"0*123", "0*123", 1, false, 0},
        {"*123", "*123", 1, false, 0},
        {"3*", "3*", 1, false, 0},
        {"x*123", "x*123", 1, false, 0},
        {"10,50/123", "123", 1, true, 10.5},
        {"2*3/5", "3/5", 2, false, 0}, // the multiplier form wins
        {"-2*123", "-2*123", 1, false, 0},
        {"  pão  ", "pão", 1, false, 0},
        {"", "", 1, false, 0},
        {"/", "/", 1, false, 0},
    };
    for (const auto& c : casos) {
        // Adds the typed text to a failure message, since all rows share the same four checks.
        SCOPED_TRACE(c.texto);
        const auto r = InterpretarQuantidadeDigitada(QString::fromUtf8(c.texto));
        EXPECT_EQ(r.Termo, QString::fromUtf8(c.termo));
        EXPECT_DOUBLE_EQ(r.Quantidade, c.quantidade);
        EXPECT_EQ(r.PorValor, c.porValor);
        EXPECT_DOUBLE_EQ(r.Valor, c.valor);
    }
}

// The amount is divided by the unit price: 10.5 / 3 = 3.5 and 10.5 / 7 = 1.5. A zero or negative
// price answers 0 instead of dividing.
TEST(QuantidadeDigitada, ValorViraQuantidadePeloPreco) {
    const auto v = InterpretarQuantidadeDigitada(QStringLiteral("10,50/123"));
    EXPECT_DOUBLE_EQ(v.QuantidadeParaPreco(3), 3.5);
    EXPECT_DOUBLE_EQ(v.QuantidadeParaPreco(7), 1.5);
    EXPECT_DOUBLE_EQ(v.QuantidadeParaPreco(0), 0);
    EXPECT_DOUBLE_EQ(v.QuantidadeParaPreco(-1), 0);
    EXPECT_DOUBLE_EQ(InterpretarQuantidadeDigitada(QStringLiteral("10/3")).QuantidadeParaPreco(3), 3.3333);
    // Half up at the fourth decimal: 1/16 = 0.0625 -> 0.0625; 2/3 -> 0.6667.
    EXPECT_DOUBLE_EQ(InterpretarQuantidadeDigitada(QStringLiteral("2/x")).QuantidadeParaPreco(3), 0.6667);
    // The multiplier form ignores the price.
    EXPECT_DOUBLE_EQ(InterpretarQuantidadeDigitada(QStringLiteral("4*x")).QuantidadeParaPreco(0), 4);
}

// The return value is the number before the sign and the third argument receives the trimmed text
// after it. Blanks inside the number are ignored, so "1 000" reads as 1000.
TEST(QuantidadeDigitada, NumeroAntesDoSinalDevolveORestante) {
    QString resto = QStringLiteral("lixo");
    EXPECT_DOUBLE_EQ(NumeroAntesDoSinal(QLatin1Char('*'), QStringLiteral("1 000*x"), resto), 1000);
    EXPECT_EQ(resto, QStringLiteral("x"));
    // With no sign in the text the remainder is emptied, so the "x" left by the previous call must
    // not survive.
    EXPECT_DOUBLE_EQ(NumeroAntesDoSinal(QLatin1Char('*'), QStringLiteral("abc"), resto), 0);
    EXPECT_TRUE(resto.isEmpty());
    // An unreadable number gives 0, yet the remainder is still filled in; callers have to look at
    // both.
    EXPECT_DOUBLE_EQ(NumeroAntesDoSinal(QLatin1Char('/'), QStringLiteral("a/ b "), resto), 0);
    EXPECT_EQ(resto, QStringLiteral("b"));
    EXPECT_TRUE(SoDigitos(QStringLiteral("0123")));
    EXPECT_FALSE(SoDigitos(QString()));
    EXPECT_FALSE(SoDigitos(QStringLiteral("12a")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("١٢"))); // other scripts' digits are not digits here
}

// The standard layout reads 2|000123|01234|5 as code 123 and 1.234 of weight. With Preco on, the
// code is the four digits after the first, 0001, and 01234 becomes 12.34. With ElginCodigo5 on,
// 2|00123|123456|5 gives code 123 and 123.456.
TEST(CodigoBalanca, LayoutsPelasChaves) {
    TChavesBalanca nenhuma, preco, precoSeis, elgin5, elgin, importado;
    preco.Preco = true;
    precoSeis.PrecoSeisDigitos = true;
    elgin5.ElginCodigo5 = true;
    elgin.Elgin = true;
    importado.ProdutoImportado = true;
    TChavesBalanca duas = elgin5; // the first switch on wins
    duas.Preco = true;
    struct Caso {
        const char* nome;
        const char* texto;
        TChavesBalanca chaves;
        bool valido;
        int codigo;
        bool porPreco;
        double quantia; // weight or price
    };
    // A zero code or zero amount makes the label invalid, but the parts already read stay in the
    // result, as in "peso zerado", which still answers code 123. A wrong length, a letter or a
    // first digit of 7 leaves everything at zero.
    const Caso casos[] = {
        {"padrao", "2000123012345", nenhuma, true, 123, false, 1.234},
        {"padrao com brancos", " 2000123012345 ", nenhuma, true, 123, false, 1.234},
        {"comecando por 3", "3000123012345", nenhuma, true, 123, false, 1.234},
        {"preco", "2000123012345", preco, true, 1, true, 12.34},
        {"preco seis digitos", "2000123012345", precoSeis, true, 123, true, 12.34},
        {"elgin codigo 5", "2001231234565", elgin5, true, 123, false, 123.456},
        {"elgin como o padrao", "2000123012345", elgin, true, 123, false, 1.234},
        {"primeira chave vence", "2001231234565", duas, true, 123, false, 123.456},
        {"importado", "2000123012345", importado, false, 0, false, 0},
        {"artigo comum", "7891234567895", nenhuma, false, 0, false, 0},
        {"12 digitos", "200012301234", nenhuma, false, 0, false, 0},
        {"14 digitos", "20001230123456", nenhuma, false, 0, false, 0},
        {"letra", "20001230A2345", nenhuma, false, 0, false, 0},
        {"codigo zerado", "2000000012345", nenhuma, false, 0, false, 1.234},
        {"peso zerado", "2000123000005", nenhuma, false, 123, false, 0},
        {"preco zerado", "2000100000005", preco, false, 1, true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = DecodificarCodigoBalanca(QString::fromLatin1(c.texto), c.chaves);
        EXPECT_EQ(r.Valido, c.valido);
        EXPECT_EQ(r.CodigoProduto, c.codigo);
        EXPECT_EQ(r.PorPreco, c.porPreco);
        EXPECT_NEAR(r.PorPreco ? r.Preco : r.Peso, c.quantia, 1e-9);
    }
}

// A price label becomes a quantity by dividing by the unit price, 12.34 / 5 = 2.468, rounded to
// three decimals. A unit price of zero answers 0.
TEST(CodigoBalanca, QuantidadePeloPrecoDoRotulo) {
    TChavesBalanca preco;
    preco.Preco = true;
    const auto r = DecodificarCodigoBalanca(QStringLiteral("2000123012345"), preco);
    EXPECT_NEAR(r.QuantidadePara(5), 2.468, 1e-12);
    EXPECT_DOUBLE_EQ(r.QuantidadePara(0), 0);
    // 12,34 / 3 = 4.11333 -> 4.113.
    EXPECT_NEAR(r.QuantidadePara(3), 4.113, 1e-12);
    const auto p = DecodificarCodigoBalanca(QStringLiteral("2000123012345"), TChavesBalanca{});
    EXPECT_NEAR(p.QuantidadePara(99), 1.234, 1e-12); // a weight ignores the price
}

} // namespace
} // namespace mesalto::mesa
