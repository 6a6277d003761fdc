/*
 * Checks password hashing through strings alone: what gerarHashSenha returns goes back into
 * verificarSenha, whose result says whether the password matches and whether the stored value
 * should be rewritten.
 */
#include "plataforma/seguranca/senha.h"

#include <gtest/gtest.h>

using namespace mesalto::seguranca;

TEST(SenhaHash, HashConfereComASenhaCertaENuncaComOutra) {
    const QString h = gerarHashSenha(QStringLiteral("çenha 123"), 2000);
    EXPECT_TRUE(ehHashSenha(h));
    EXPECT_FALSE(h.contains(QStringLiteral("çenha")));
    const auto ok = verificarSenha(QStringLiteral("çenha 123"), h);
    EXPECT_TRUE(ok.confere);
    EXPECT_FALSE(ok.regravar);
    EXPECT_FALSE(verificarSenha(QStringLiteral("çenha 124"), h).confere);
    EXPECT_FALSE(verificarSenha(QString(), h).confere);
}

TEST(SenhaHash, MesmaSenhaGeraHashesDiferentesPeloSal) {
    // Password and second argument are equal, so two hashes can't be compared as text; checking
    // needs verificarSenha.
    EXPECT_NE(gerarHashSenha(QStringLiteral("a"), 1000), gerarHashSenha(QStringLiteral("a"), 1000));
}

TEST(SenhaHash, TextoClaroConfereUmaVezEPedeRegravacao) {
    const auto r = verificarSenha(QStringLiteral("1234"), QStringLiteral("1234"));
    EXPECT_TRUE(r.confere);
    EXPECT_TRUE(r.regravar);
    const auto e = verificarSenha(QStringLiteral("12345"), QStringLiteral("1234"));
    EXPECT_FALSE(e.confere);
    // A rewrite requested on a mismatch would invite the caller to store the wrong password.
    EXPECT_FALSE(e.regravar);
}

TEST(SenhaHash, ValorVazioOuHashMalformadoNuncaConfere) {
    // Both sides are equal here, so plain text comparison alone would accept an empty password.
    EXPECT_FALSE(verificarSenha(QString(), QString()).confere);
    // Each has the prefix but breaks the form; the last, for instance, has three fields instead of
    // four.
    for (const char* ruim : {"pbkdf2-sha256$", "pbkdf2-sha256$abc$AAAA$AAAA", "pbkdf2-sha256$1000$@@$AAAA",
                             "pbkdf2-sha256$999999999$AAAA$AAAA", "pbkdf2-sha256$1000$AAAA"}) {
        const auto r = verificarSenha(QStringLiteral("x"), QString::fromLatin1(ruim));
        EXPECT_FALSE(r.confere) << ruim;
        EXPECT_FALSE(r.regravar) << ruim;
    }
}
