/*
 * Checks how text is measured, cut with an ellipsis, wrapped and painted. The one-line cut takes
 * its width function as a parameter, so its rule is first tested with plain arithmetic and only
 * then with a real font. The wrapping tests build on that: the same line limit must give the same
 * cut whether the text is returned, measured or painted. Painting is judged by pixels, either by
 * counting colours or by comparing two whole images.
 */
#include "controles/foundation/texto.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {
QFont fonteFixa()
{
    // The cuts pinned further down depend on the glyph widths of this family at this size. A
    // substitute font could move the breaks and fail those cases with the code unchanged. The size
    // is in pixels so that screen resolution does not alter it.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}
// Every code unit 10 pixels wide: the fitting rule without a font.
int dezPorUnidade(const QString& s) { return int(s.size()) * 10; }
} // namespace

TEST(TextoQueCabe, RegraComLarguraFixa)
{
    // At 10 pixels a unit the ellipsis costs 30. "Total: 1000" needs 110; a width of 100 leaves
    // 70, which is "Total: ", and the trailing space and colon are dropped before the dots. A
    // width of 20 cannot hold even the ellipsis, yet it is still returned whole. A width of 0
    // means no limit, so the text comes back as it was.
    struct Caso {
        const char* texto;
        int largura;
        const char* esperado;
    } casos[] = {
        {"Salvar", 60, "Salvar"},           // fits
        {"Salvar tudo", 80, "Salva..."},    // 5 + 3 units
        {"Total: 1000", 100, "Total..."},  // "Total: " loses ": " before the ellipsis
        {"ab / cdef", 80, "ab..."},         // "ab / " → "ab"
        {"abc", 20, "..."},                 // smaller than the ellipsis alone
        {"", 10, ""},
        {"abc", 0, "abc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoQueCabeCom(dezPorUnidade, QString::fromUtf8(c.texto), c.largura),
                  QString::fromUtf8(c.esperado))
            << c.texto;
    // The last argument asks for the ellipsis even though the text fits: 20 of 100 pixels.
    EXPECT_EQ(TextoQueCabeCom(dezPorUnidade, QStringLiteral("ab"), 100, true), QStringLiteral("ab..."));
}

TEST(TextoQueCabe, NuncaPartePardeSubstitutos)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    EXPECT_TRUE(TemEmoji(emoji));
    EXPECT_FALSE(TemEmoji(QStringLiteral("Mesa 12")));
    EXPECT_EQ(TextoQueCabeCom(dezPorUnidade, emoji, 15), QStringLiteral("..."));
    const QString texto = QStringLiteral("ab") + emoji + QStringLiteral("cd");
    // The text is 6 units, 60 pixels. A width of 50 leaves 20 beside the ellipsis, so the kept
    // part ends just before the pair.
    const QString r = TextoQueCabeCom(dezPorUnidade, texto, 50);
    EXPECT_EQ(r, QStringLiteral("ab..."));
}

TEST(TextoQueCabe, ComFonteReal)
{
    const QFont f = fonteFixa();
    const QString texto = QStringLiteral("Comanda aberta na mesa vinte e dois");
    const int total = LarguraDoTexto(f, texto);
    EXPECT_EQ(TextoQueCabe(f, texto, total), texto);
    const QString cortado = TextoQueCabe(f, texto, total / 2);
    EXPECT_TRUE(cortado.endsWith(Reticencias));
    EXPECT_LE(LarguraDoTexto(f, cortado), total / 2);
    // Without its three dots the result must be an untouched beginning of the text.
    EXPECT_TRUE(texto.startsWith(cortado.chopped(3)));
}

TEST(LimitarLinhas, MantemTextoQueCabeECortaOExcesso)
{
    const QFont f = fonteFixa();
    // Starts true so that the false expected below can only come from the call writing it.
    bool cortado = true;
    EXPECT_EQ(LimitarLinhas(f, QStringLiteral("curto"), 200, 2, alEsquerda, &cortado),
              QStringLiteral("curto"));
    EXPECT_FALSE(cortado);
    const QString longo = QStringLiteral("um dois tres quatro cinco seis sete oito nove dez onze doze");
    const int largura = LarguraDoTexto(f, QStringLiteral("quatro cinco"));
    const QString r = LimitarLinhas(f, longo, largura, 2, alEsquerda, &cortado);
    EXPECT_TRUE(cortado);
    EXPECT_TRUE(r.endsWith(Reticencias));
    EXPECT_EQ(r.count(QLatin1Char('\n')), 1);
    // A limit of 0 wraps without one. Wrapping the result again at the same width must still give
    // two lines, so the refilled last line with its ellipsis does not spill over.
    EXPECT_EQ(LinhasDoTexto(f, r, largura, 0).size(), 2);
    // A kept line that ends at a break still shows the ellipsis.
    const QString quebras = LimitarLinhas(f, QStringLiteral("a\r\nb\nc"), 200, 2, alEsquerda, &cortado);
    // "\r\n" counts as a single break and comes out as "\n". The "b" would fit, but "c" was left
    // out, so the dots are added.
    EXPECT_EQ(quebras, QStringLiteral("a\nb..."));
}

TEST(MedirTextoQuebrado, LinhasAlturaELargura)
{
    const QFont f = fonteFixa();
    const int h = AlturaDaLinha(f);
    // Spaces alone count as no line at all, not as one blank line of height h.
    const TMedidaTexto vazio = MedirTextoQuebrado(f, QStringLiteral("   "), 100, 0);
    EXPECT_EQ(vazio.Linhas, 0);
    EXPECT_EQ(vazio.Altura, 0);
    const TMedidaTexto um = MedirTextoQuebrado(f, QStringLiteral("Pedido"), 500, 0);
    EXPECT_EQ(um.Linhas, 1);
    EXPECT_EQ(um.Altura, h);
    EXPECT_EQ(um.Largura, LarguraSkia(f, QStringLiteral("Pedido")));
    const TMedidaTexto dois = MedirTextoQuebrado(f, QStringLiteral("linha um\r\nlinha dois"), 500, 0);
    EXPECT_EQ(dois.Linhas, 2);
    EXPECT_EQ(dois.Altura, 2 * h);
    const TMedidaTexto limitado =
        MedirTextoQuebrado(f, QStringLiteral("a\nb\nc\nd\ne"), 500, 2);
    EXPECT_EQ(limitado.Linhas, 2);
    EXPECT_TRUE(limitado.Cortado);
}

TEST(DesenharTexto, PintaEFundoSolidoSoComPincelSolido)
{
    const QFont f = fonteFixa();
    QImage img(200, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    p.setPen(Qt::black);
    DesenharTexto(p, QStringLiteral("Mesa"), QRect(0, 0, 100, 20));
    // The brush is set only after the first text, so "Mesa" is drawn with no background and the
    // wrapped text gets a red one. With a line limit of 0, it is the rectangle, two lines high,
    // that stops the long text.
    p.setBrush(Qt::red);
    DesenharTextoQuebrado(p, QStringLiteral("um dois tres quatro cinco seis sete oito nove dez"),
                          QRect(0, 20, 60, 2 * AlturaDaLinha(f)), alEsquerda, vaTopo, 0);
    p.end();
    int pretos = 0, vermelhos = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            if (y < 20 && qGray(c) < 128) ++pretos;
            if (y >= 20 && c == 0xFF0000) ++vermelhos;
            if (y >= 20 + 2 * AlturaDaLinha(f)) {
                EXPECT_EQ(c, 0xFFFFFFu);  // clipped to two lines
            }
        }
    EXPECT_GT(pretos, 10);
    EXPECT_GT(vermelhos, 100);
}

// The exact cut of wrapped text to a line limit, pinned: lines kept whole, the
// last kept line refilled up to the width and ended with "...", breaks kept.
TEST(LimitarLinhas, CorteFixadoPorCaso)
{
    const QFont f = fonteFixa();
    // Filling the last line may cut inside a word: on one line of 120 pixels "molho" becomes
    // "molh...". A word wider than the line is broken where the width ends, as in "ConsomeTudo"
    // and "SemEspacoN...". The earlier kept lines stay as the wrap made them.
    struct Caso {
        const char* texto;
        int largura;
        int maxLinhas;
        int alinhamento;
        const char* esperado;
        bool cortado;
    } casos[] = {
        {"sem cebola, molho à parte; ponto da carne mal passado e gelo no suco", 120, 2, alEsquerda, "sem cebola, molho\nà parte; ponto da...", true},
        {"sem cebola, molho à parte; ponto da carne mal passado e gelo no suco", 120, 1, alCentro, "sem cebola, molh...", true},
        {"sem cebola, molho à parte; ponto da carne mal passado e gelo no suco", 120, 5, alDireita, "sem cebola, molho à parte; ponto da carne mal passado e gelo no suco", false},
        {"Mesa 12\nsem cebola e sem alho no molho da massa\ngelo à parte", 150, 2, alEsquerda, "Mesa 12\nsem cebola e sem alho...", true},
        {"Mesa 12\r\nobs\r\ngelo", 150, 2, alEsquerda, "Mesa 12\nobs...", true},
        {"ConsomeTudoSemEspacoNenhumAteOFimDaLinhaEDepois", 90, 2, alEsquerda, "ConsomeTudo\nSemEspacoN...", true},
        {"curto", 200, 1, alEsquerda, "curto", false},
    };
    for (const Caso& c : casos) {
        // Starting from the opposite value makes each case fail if the call leaves the flag
        // unwritten.
        bool cortado = !c.cortado;
        const QString r = LimitarLinhas(f, QString::fromUtf8(c.texto), c.largura, c.maxLinhas, c.alinhamento, &cortado);
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.texto;
        EXPECT_EQ(cortado, c.cortado) << c.texto;
    }
}

TEST(DesenharTextoQuebrado, ComLimitePintaOTextoCortado)
{
    const QFont f = fonteFixa();
    const QRect r(2, 2, 120, 2 * AlturaDaLinha(f));
    auto pintar = [&](const QString& texto, int maxLinhas) {
        QImage img(130, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::black);
        DesenharTextoQuebrado(p, texto, r, alCentro, vaMeio, maxLinhas);
        return img;
    };
    const QImage limitado =
        pintar(QStringLiteral("sem cebola, molho à parte; ponto da carne mal passado e gelo no suco"), 2);
    // Painting with a limit of 2 must equal, pixel for pixel, painting the already cut text
    // without a limit. This ties the painted cut to the string pinned for the same sentence and
    // width in the test above.
    EXPECT_EQ(limitado, pintar(QStringLiteral("sem cebola, molho\nà parte; ponto da..."), 0));
    // Without the dots the image must differ, which shows that the comparison notices a missing
    // ellipsis.
    EXPECT_NE(limitado, pintar(QStringLiteral("sem cebola, molho\nà parte; ponto da"), 0));
}

// Wrapped, a figure and a quantity with its price stay on one line; words still break.
TEST(ValoresSemQuebra, FigurasInteirasPalavrasQuebram)
{
    // U+00A0, the no-break space. It replaces the space after "R$" and those around "×" between a
    // quantity and its price. Ordinary spaces elsewhere stay, including the double ones before
    // "+", so the wrap can still break there.
    const QString j(QChar(0xA0));
    const struct {
        const char* entrada;
        QString saida;
    } casos[] = {
        {"1 × R$ 79,90", QString::fromUtf8("1") + j + QString::fromUtf8("×") + j + QStringLiteral("R$") + j + QStringLiteral("79,90")},
        {"troco para R$ 50,00: levar R$ 20,00",
         QStringLiteral("troco para R$") + j + QStringLiteral("50,00: levar R$") + j + QStringLiteral("20,00")},
        {"0,452 × R$ 79,90  + R$ 9,00 compl.", QString::fromUtf8("0,452") + j + QString::fromUtf8("×") + j + QStringLiteral("R$") + j +
                                                  QStringLiteral("79,90  + R$") + j + QStringLiteral("9,00 compl.")},
        {"cód 23  ·  21:44  ·  ADMINISTRADOR", QString::fromUtf8("cód 23  ·  21:44  ·  ADMINISTRADOR")},
        {"", QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValoresSemQuebra(QString::fromUtf8(c.entrada)), c.saida) << c.entrada;
    // Narrow, the wrap keeps the figure whole.
    const QStringList linhas = LinhasDoTexto(fonteFixa(), ValoresSemQuebra(QStringLiteral("levar R$ 26,00")), 70, 0);
    // last() needs a non-empty list, so the test stops here rather than go on without lines.
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().contains(QStringLiteral("R$") + j + QStringLiteral("26,00"))) << linhas.join('|').toStdString();
}
