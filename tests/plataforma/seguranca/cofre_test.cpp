// A sealed secret opens only with its key and for its column; anything else
// tells "another key" from "damaged", and the stored text shows nothing of
// the secret.
#include "plataforma/seguranca/cofre.h"

#include <QSet>
#include <gtest/gtest.h>

namespace mesalto::seguranca {
namespace {

TEST(Cofre, AbreSoComASuaChaveParaASuaColuna) {
    const QByteArray chave = GerarChaveCofre();
    const QString senha = QStringLiteral("senha do certificado com 33 letras");
    const QString selado = CifrarSegredo(chave, senha, QStringLiteral("senhapfx"));
    EXPECT_TRUE(EhSegredoCifrado(selado));
    EXPECT_TRUE(selado.startsWith(QLatin1String("cofre1:")));
    EXPECT_FALSE(selado.contains(QStringLiteral("senha")));
    EXPECT_EQ(IdentificadorDoSegredo(selado), IdentificadorChaveCofre(chave));
    EXPECT_EQ(DecifrarSegredo(chave, selado, QStringLiteral("senhapfx")).texto, senha);
    // Accents, an empty secret and a long token go and come back whole.
    for (const QString& t : {QStringLiteral("çãé€"), QString(), QString(3000, QLatin1Char('t'))})
        EXPECT_EQ(DecifrarSegredo(chave, CifrarSegredo(chave, t, QStringLiteral("access_token")),
                                  QStringLiteral("access_token"))
                      .texto,
                  t);
    // A fresh nonce each time: one secret never seals to the same text twice.
    QSet<QString> vistos;
    for (int i = 0; i < 20; ++i)
        vistos.insert(CifrarSegredo(chave, senha, QStringLiteral("senhapfx")));
    EXPECT_EQ(vistos.size(), 20);
    // The identifier is the key's, and another key has another one.
    const QByteArray outra = GerarChaveCofre();
    EXPECT_NE(IdentificadorChaveCofre(outra), IdentificadorChaveCofre(chave));
    EXPECT_EQ(IdentificadorChaveCofre(chave).size(), 16);
    EXPECT_THROW(CifrarSegredo(QByteArray(16, 'k'), senha, QStringLiteral("senhapfx")), std::invalid_argument);
}

TEST(Cofre, OutraChaveOutraColunaOuTextoMexidoNaoAbrem) {
    const QByteArray chave = GerarChaveCofre();
    const QString selado = CifrarSegredo(chave, QStringLiteral("token-do-ifood"), QStringLiteral("access_token"));
    const auto falha = [&](const QByteArray& k, const QString& armazenado, const QString& coluna) {
        const SegredoAberto a = DecifrarSegredo(k, armazenado, coluna);
        EXPECT_FALSE(a.texto.has_value());
        return a.falha;
    };
    EXPECT_EQ(falha(GerarChaveCofre(), selado, QStringLiteral("access_token")), FalhaCofre::OutraChave);
    // Copied into another secret's column.
    EXPECT_EQ(falha(chave, selado, QStringLiteral("refresh_token")), FalhaCofre::Danificado);
    // One character changed in the middle, cut short, not Base64, no marker.
    QString mexido = selado;
    mexido[mexido.size() - 10] = mexido[mexido.size() - 10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(falha(chave, mexido, QStringLiteral("access_token")), FalhaCofre::Danificado);
    EXPECT_EQ(falha(chave, selado.left(20), QStringLiteral("access_token")), FalhaCofre::Danificado);
    EXPECT_EQ(falha(chave, QStringLiteral("cofre1:!!!"), QStringLiteral("access_token")), FalhaCofre::Danificado);
    EXPECT_EQ(falha(chave, QStringLiteral("token-do-ifood"), QStringLiteral("access_token")), FalhaCofre::Danificado);
    EXPECT_FALSE(EhSegredoCifrado(QStringLiteral("token-do-ifood")));
    EXPECT_TRUE(IdentificadorDoSegredo(QStringLiteral("token-do-ifood")).isEmpty());
}

} // namespace
} // namespace mesalto::seguranca
