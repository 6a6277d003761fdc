// A sealed secret opens only with its key, for its column and its row;
// anything else tells "another key" from "damaged", and the stored text shows
// nothing of the secret.
#include "plataforma/seguranca/cofre.h"

#include <QSet>
#include <gtest/gtest.h>

namespace mesalto::seguranca {
namespace {

const QString Linha = QStringLiteral("7");

TEST(Cofre, AbreSoComASuaChaveParaASuaColunaESuaLinha) {
    const QByteArray chave = GerarChaveCofre();
    const QString senha = QStringLiteral("senha do certificado com 33 letras");
    const QString selado = CifrarSegredo(chave, senha, QStringLiteral("senhapfx"), Linha);
    EXPECT_TRUE(EhSegredoCifrado(selado));
    EXPECT_TRUE(selado.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(selado.contains(QStringLiteral("senha")));
    EXPECT_EQ(IdentificadorDoSegredo(selado), IdentificadorChaveCofre(chave));
    const SegredoAberto a = DecifrarSegredo(chave, selado, QStringLiteral("senhapfx"), Linha);
    EXPECT_EQ(a.texto, senha);
    EXPECT_FALSE(a.legado);
    // Accents, an empty secret and a long token go and come back whole.
    for (const QString& t : {QStringLiteral("çãé€"), QString(), QString(3000, QLatin1Char('t'))})
        EXPECT_EQ(DecifrarSegredo(chave, CifrarSegredo(chave, t, QStringLiteral("access_token"), Linha),
                                  QStringLiteral("access_token"), Linha)
                      .texto,
                  t);
    // A fresh nonce each time: one secret never seals to the same text twice.
    QSet<QString> vistos;
    for (int i = 0; i < 20; ++i)
        vistos.insert(CifrarSegredo(chave, senha, QStringLiteral("senhapfx"), Linha));
    EXPECT_EQ(vistos.size(), 20);
    // The identifier is the key's, and another key has another one.
    const QByteArray outra = GerarChaveCofre();
    EXPECT_NE(IdentificadorChaveCofre(outra), IdentificadorChaveCofre(chave));
    EXPECT_EQ(IdentificadorChaveCofre(chave).size(), 16);
    EXPECT_THROW(CifrarSegredo(QByteArray(16, 'k'), senha, QStringLiteral("senhapfx"), Linha), std::invalid_argument);
}

TEST(Cofre, OutraChaveOutraColunaOutraLinhaOuTextoMexidoNaoAbrem) {
    const QByteArray chave = GerarChaveCofre();
    const QString selado =
        CifrarSegredo(chave, QStringLiteral("token-do-ifood"), QStringLiteral("access_token"), Linha);
    const auto falha = [&](const QByteArray& k, const QString& armazenado, const QString& coluna,
                           const QString& linha = Linha) {
        const SegredoAberto a = DecifrarSegredo(k, armazenado, coluna, linha);
        EXPECT_FALSE(a.texto.has_value());
        return a.falha;
    };
    EXPECT_EQ(falha(GerarChaveCofre(), selado, QStringLiteral("access_token")), FalhaCofre::OutraChave);
    // Copied into another secret's column, or into the column of another row.
    EXPECT_EQ(falha(chave, selado, QStringLiteral("refresh_token")), FalhaCofre::Danificado);
    EXPECT_EQ(falha(chave, selado, QStringLiteral("access_token"), QStringLiteral("8")), FalhaCofre::Danificado);
    EXPECT_EQ(falha(chave, selado, QStringLiteral("access_token"), QString()), FalhaCofre::Danificado);
    // One character changed in the middle, cut short, not Base64.
    QString mexido = selado;
    mexido[mexido.size() - 10] = mexido[mexido.size() - 10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(falha(chave, mexido, QStringLiteral("access_token")), FalhaCofre::Danificado);
    // One bit of the key's identifier: still this key's value, altered.
    for (int bit = 0; bit < 64; bit += 9) {
        QByteArray corpo = QByteArray::fromBase64(selado.mid(7).toLatin1());
        corpo[bit / 8] = char(corpo[bit / 8] ^ (1 << (bit % 8)));
        EXPECT_EQ(falha(chave, QStringLiteral("cofre2:") + QString::fromLatin1(corpo.toBase64()),
                        QStringLiteral("access_token")),
                  FalhaCofre::Danificado)
            << bit;
    }
    // Cut to any length, or with a body that is no Base64: still a sealed
    // value (its marker says so), damaged, whose key cannot be told.
    QStringList cortados{QStringLiteral("cofre1:!!!"), QStringLiteral("cofre2:"), QStringLiteral(" cofre2:AAAA")};
    for (int n = 7; n < selado.size(); n += 3)
        cortados << selado.left(n);
    for (const QString& t : cortados) {
        EXPECT_EQ(falha(chave, t, QStringLiteral("access_token")), FalhaCofre::Danificado) << t.toStdString();
        EXPECT_TRUE(EhSegredoCifrado(t)) << t.toStdString();
        // up to 54 characters no key's identifier is whole
        if (t.trimmed().size() <= 54) {
            EXPECT_TRUE(IdentificadorDoSegredo(t).isEmpty()) << t.toStdString();
        }
    }
    // Not in the stored form at all: the caller decides.
    for (const QString& t : {QStringLiteral("token-do-ifood"), QStringLiteral("cofre"), QStringLiteral("xcofre2:AAAA"),
                             QStringLiteral("Cofre2:AAAA")}) {
        EXPECT_EQ(falha(chave, t, QStringLiteral("access_token")), FalhaCofre::NaoSelado) << t.toStdString();
        EXPECT_FALSE(EhSegredoCifrado(t));
        EXPECT_TRUE(IdentificadorDoSegredo(t).isEmpty());
    }
}

// What the earlier program sealed, bound to the column alone, under the key
// of bytes 1 to 32: it opens for its column in any row, and says it is of
// the earlier form.
TEST(Cofre, FormaAnteriorAbrePelaColuna) {
    QByteArray chave;
    for (int i = 1; i <= 32; ++i)
        chave.append(char(i));
    const QString anterior = QStringLiteral(
        "cofre1:oO7XXa9+J66FHvLvRbx4fUZO3tDGAP0N6TvbTSU6FYbsv+956Iq4qiHF7ZDh91o9wPs8wXP5IOjcKE59");
    for (const QString& linha : {QStringLiteral("1"), QStringLiteral("2"), QString()}) {
        const SegredoAberto a = DecifrarSegredo(chave, anterior, QStringLiteral("geraltoken"), linha);
        EXPECT_EQ(a.texto, QStringLiteral("CSC-DO-PROGRAMA-ANTERIOR"));
        EXPECT_TRUE(a.legado);
    }
    EXPECT_EQ(DecifrarSegredo(chave, anterior, QStringLiteral("emailpass"), QStringLiteral("1")).falha,
              FalhaCofre::Danificado);
    EXPECT_EQ(IdentificadorDoSegredo(anterior), QStringLiteral("a0eed75daf7e27ae"));
}

} // namespace
} // namespace mesalto::seguranca
