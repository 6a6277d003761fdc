// The data-bound element's change signature and the avatar's rules: initials,
// name colour, photo from the image cache, status dot.
#include "controles/cards/card_dados.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/desenho.h"

#include "controles/retrato_teste.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {
// Counts every CampoMudou call and then forwards it, so the avatar still handles the change while
// the test sees how often the bound fields were reported as different.
struct AvatarContado : TAvatarC {
    using TAvatarC::TAvatarC;
    int mudancas = 0;
    void CampoMudou() override
    {
        ++mudancas;
        TAvatarC::CampoMudou();
    }
};

// Encodes a plain picture as PNG in memory, so the cache receives file bytes as from a real
// loader. PNG is lossless, so the exact colour can be compared after decoding.
QByteArray Png(QColor cor, QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}
} // namespace

TEST(Avatar, Iniciais)
{
    // Only the first and last words count: "Maria da Silva" skips "da" and gives "MS". One word
    // gives one letter, runs of spaces and tabs separate words once, accented letters are raised
    // too, and blank text gives an empty string.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("Maria da Silva"), QStringLiteral("MS")},
        {QStringLiteral("  Ana  Paula \t Souza "), QStringLiteral("AS")},
        {QStringLiteral("joão"), QStringLiteral("J")},
        {QStringLiteral("élio bastos"), QStringLiteral("ÉB")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(TAvatarC::IniciaisDe(nome), esperado) << nome.toStdString();
}

TEST(Avatar, CorDoNomeIgnoraCaixaEBrancos)
{
    EXPECT_EQ(TAvatarC::CorDoNome(QStringLiteral("joão")), TAvatarC::CorDoNome(QStringLiteral("  JOÃO ")));
    // "A" hashes to 65: entry 1 of the table
    EXPECT_EQ(TAvatarC::CorDoNome(QStringLiteral("a")), TColor(0x7B8900));
    EXPECT_EQ(TAvatarC::CorDoNome(QString()), TColor(0x9F4C6D));
    // the eight entries are all reached
    QSet<TColor> cores;
    // The set keeps distinct colours only, so a size of 8 also proves that no two entries share a
    // colour.
    for (int i = 0; i < 64; ++i) cores.insert(TAvatarC::CorDoNome(QString::number(i)));
    EXPECT_EQ(cores.size(), 8);
}

TEST(Avatar, ChaveZeroNuncaPedeFotoEFotoCobreOQuadrado)
{
    // The avatar is given the address of this cache, so the cache is declared first and is
    // destroyed after it.
    TCacheImagensC cache;
    QStringList pedidos;
    // Records each key that reaches the loader, but supplies a picture for "7" alone.
    cache.OnCarregarImagem = [&](TCacheImagensC*, const QString& k, int, TDestinoImagensC& d) {
        pedidos << k;
        if (k == QStringLiteral("7")) d.Definir(k, Png(Qt::red, QSize(80, 40)));
    };
    cache.setPedirAoConsultar(true);
    QWidget forma;
    forma.resize(200, 60);
    // A child on the stack must be declared after its parent: it is destroyed first and detaches
    // itself, otherwise the parent would delete it too.
    TAvatarC a(&forma);
    a.setImagens(&cache);
    a.setNome(QStringLiteral("Carlos Souza"));
    a.setChave(QStringLiteral("0"));
    EXPECT_FALSE(a.PedeFoto());
    QImage img = Retratar(&a, QStringLiteral("avatar_iniciais"));
    EXPECT_TRUE(pedidos.isEmpty());
    // The sampled point has to lie in the circle but off the letters, because it must show the
    // bare name colour.
    EXPECT_EQ(img.pixelColor(20, 20), ParaQColor(TAvatarC::CorDoNome(QStringLiteral("Carlos Souza"))));

    a.setChave(QStringLiteral("7"));
    cache.Garantir({QStringLiteral("7")}, a.LadoEfetivo());
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("7")});
    img = Retratar(&a, QStringLiteral("avatar_foto"));
    // a 2:1 picture covers the whole square (cut at the sides), clipped to the circle
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::red));
    // Near the top edge a 2:1 picture fitted whole would leave an empty band; red here shows that
    // the height is filled.
    EXPECT_EQ(img.pixelColor(20, 3), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(1, 1), QColor(Qt::red));
}

TEST(Avatar, QuadradoCentradoMarcaEFonteDasIniciais)
{
    QWidget forma;
    forma.resize(100, 40);
    TAvatarC a(&forma);
    a.setGeometry(0, 0, 60, 20);
    a.setNome(QStringLiteral("Bia"));
    a.setCorMarca(Paleta.Sucesso);
    // The square takes the shorter side, 20, and is centred across the width: (60 - 20) / 2 = 20.
    EXPECT_EQ(a.AreaDoAvatar(), QRect(20, 0, 20, 20));
    // The dot sits flush in the square's bottom right corner: x = 20 + 20 - 6 = 34, y = 20 - 6 =
    // 14.
    EXPECT_EQ(a.AreaDaMarca(), QRect(34, 14, 6, 6));  // small avatar: 6 px dot
    EXPECT_EQ(a.FonteDasIniciais().pixelSize(), 8);   // 40 % of 20
    const QImage img = Retratar(&a, QStringLiteral("avatar_marca"));
    EXPECT_EQ(img.pixelColor(37, 17), ParaQColor(Paleta.Sucesso));
    a.resize(48, 48);
    EXPECT_EQ(a.AreaDaMarca().width(), 12);
    QFont f = a.FonteIniciais();
    f.setPixelSize(11);
    a.setFonteIniciais(f);  // the user's font keeps its size
    EXPECT_EQ(a.FonteDasIniciais().pixelSize(), 11);
    a.setLado(-4);
    EXPECT_EQ(a.Lado(), 0);
    // Values below the range are not stored as given: -4 reads back as 0 for the side, and -9 as
    // -1 for the corner radius.
    a.setRaioCanto(-9);
    EXPECT_EQ(a.RaioCanto(), -1);
}

TEST(CardDados, AssinaturaSoRepintaQuandoOQueMostraMuda)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("foto"), TipoCampo::Texto, 10);
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 40);
    ds.AdicionarCampo(QStringLiteral("ativo"), TipoCampo::Texto, 1);
    ds.Open();
    ds.AppendRecord({QStringLiteral("1"), QStringLiteral("Ana"), QStringLiteral("S")});
    ds.AppendRecord({QStringLiteral("1"), QStringLiteral("Ana"), QStringLiteral("S")});
    ds.AppendRecord({QStringLiteral("2"), QStringLiteral("Rui"), QStringLiteral("N")});
    ds.First();
    QWidget forma;
    AvatarContado a(&forma);
    a.setCampoChave(QStringLiteral("foto"));
    a.setCampoNome(QStringLiteral("nome"));
    a.setCampoVisivel(QStringLiteral("ativo"));
    a.setDataSource(&ds);
    // Binding already counts as a change, so the baseline is read after setDataSource and later
    // steps are compared with it.
    const int inicio = a.mudancas;
    EXPECT_GE(inicio, 1);  // the first active signature always counts
    EXPECT_EQ(a.NomeEfetivo(), QStringLiteral("Ana"));
    ds.Next();  // same key, name and visibility: nothing to repaint
    EXPECT_EQ(a.mudancas, inicio);
    ds.Next();
    // Key, name and visibility all differ in the third record, yet they add a single change
    // because they are compared together.
    EXPECT_EQ(a.mudancas, inicio + 1);
    EXPECT_FALSE(a.Aparece());  // "N"
    EXPECT_EQ(a.ChaveEfetiva(), QStringLiteral("2"));
    EXPECT_FALSE(a.CampoNulo());
    ds.Close();
    EXPECT_TRUE(a.CampoNulo());
    EXPECT_EQ(a.NomeEfetivo(), QString());
    a.setNome(QStringLiteral("Literal"));
    EXPECT_EQ(a.NomeEfetivo(), QStringLiteral("Literal"));  // a closed dataset falls back
}
