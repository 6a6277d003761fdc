/*
 * Tests the CPF formatter, which shows a notice and returns an empty string when the last check
 * digit is wrong, and the GTIN validator, which is run over a table of good and bad codes.
 */
#include "shell/documentos.h"
#include "shell/funcoes_uteis.h"
#include "shell/mensagens.h"

#include <gtest/gtest.h>

using namespace mesalto::shell;

TEST(Documentos, ValidarEFormatarMostraOErroEDevolveVazio) {
    QStringList mostradas;
    // The lambda holds a reference to the local list, so the handler is cleared again before the
    // list goes out of scope.
    definirExibicaoAviso([&](const QString& m) { mostradas << m; });
    EXPECT_EQ(ValidarEFormatarCPFCNPJ("52998224725"), "529.982.247-25");
    EXPECT_EQ(ValidarEFormatarCPFCNPJ("52998224724"), QString());
    definirExibicaoAviso({});
    EXPECT_EQ(mostradas.size(), 1);
}

TEST(Documentos, GtinPorTabela) {
    struct Caso {
        const char* gtin;
        bool valido;
    } casos[] = {
        {"7891000315507", true},   {" 7891000315507 ", true}, {"7891000315508", false},
        {"40170725", true},        {"789100031557", true},    {"17891000315504", true},
        {"2000000000008", false},  // in-store number
        {"0212345678909", false},  // restricted circulation prefix 021
        {"789100031550", false},   {"SEM GTIN", false},       {"", false},
        {"78910003155070", false}, {"789100031550A", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(GTINValido(QString::fromLatin1(c.gtin)), c.valido) << c.gtin;
}
