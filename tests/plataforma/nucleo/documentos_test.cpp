/*
 * Checks validation and formatting of CPF, CNPJ and CEP numbers. Input is first cleaned of
 * punctuation, then its length decides which document it is. The formatters pad or cut to length
 * without checking digits, so a formatted number is not necessarily a valid one.
 */
#include "plataforma/nucleo/documentos.h"

#include <gtest/gtest.h>

using namespace mesalto;

// For 529982247 the weights 10 to 2 give 295, remainder 9 by 11, so the first check digit is 11 -
// 9 = 2; the weights 11 to 2 over ten digits give 347, remainder 6, so the second is 5.
TEST(Documentos, ValidacaoDeCpfECnpjPorTabela) {
    struct Caso {
        const char* documento;
        bool valido;
    } casos[] = {
        {"529.982.247-25", true},     // typed with dots and dash
        {"52998224725", true},
        {"52998224724", false},       // wrong check digit
        {"111.111.111-11", false},    // repeated digits
        {"", false},
        {"5299822472", false},        // 10 digits
        {"11.222.333/0001-81", true},
        {"11222333000182", false},
        {"12.ABC.345/01DE-35", true}, // alphanumeric CNPJ
        {"12abc34501de35", true},     // cleaning upper-cases letters
        {"12.ABC.345/01DE-36", false},
        {"112223330001", false},      // 12 characters: a CNPJ, invalid
        {"1122233300018", false},     // 13 characters
        {"00000000000000", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CPFCNPJValido(QString::fromLatin1(c.documento)), c.valido) << c.documento;
    // These return an error text, so empty means valid, the reverse of the bool above.
    EXPECT_FALSE(ValidarCPFCNPJ("52998224724").isEmpty());
    EXPECT_TRUE(ValidarCPFCNPJ("11.222.333/0001-81").isEmpty());
    EXPECT_FALSE(ValidarDocumento(TipoDocumento::docCPF, QString()).isEmpty());
}

TEST(Documentos, FormatacaoComPreenchimento) {
    EXPECT_EQ(FormatarCPF("5299822472"), "052.998.224-72");          // 10 digits gain a zero
    EXPECT_EQ(FormatarCPF("529982247251"), "529.982.247-25");        // cut to 11
    EXPECT_EQ(FormatarCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormatarCNPJ("12abc34501de35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(FormatarCPFCNPJ("11.222.333/0001-81"), "11.222.333/0001-81");
    EXPECT_EQ(FormatarCPFCNPJ("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormatarCPFCNPJ(" 529.982.247-25 "), "529.982.247-25");  // stored and looked up in this form
    // Five digits or fewer are taken as the first part: padded on the left to five, then "000" is
    // added. With seven, a zero goes in front of the whole number.
    EXPECT_EQ(FormatarCEP("12345"), "12345-000");
    EXPECT_EQ(FormatarCEP("1234"), "01234-000");
    EXPECT_EQ(FormatarCEP("1234567"), "01234-567");
    EXPECT_EQ(FormatarCEP("88.015-100"), "88015-100");
    EXPECT_EQ(FormatarCEP("880151001"), "88015-100");
    EXPECT_TRUE(ValidarDocumento(TipoDocumento::docCEP, "88015-100").isEmpty());
    // Validation does not pad: seven digits fail here although FormatarCEP would complete them.
    EXPECT_FALSE(ValidarDocumento(TipoDocumento::docCEP, "8801510").isEmpty());
    EXPECT_TRUE(TemTamanhoCNPJ("11.222.333/0001-81"));
    EXPECT_EQ(LimparDocumento("12.abc/9-ç"), "12ABC9");
    EXPECT_EQ(SomenteNumeros("(48) 9 9999-0000"), "48999990000");
}
