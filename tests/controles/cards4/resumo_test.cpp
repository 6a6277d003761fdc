// The summary panel: tops and bisection, sizes, signs and colours per type,
// wrapping that follows the width.
#include "controles/cards/resumo.h"

#include "controles/retrato_teste.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

TEST(Resumo, ToposEBissecao)
{
    // Each top is the margin plus the heights before it: 8, 8 + 22 = 30, 30 + 40 = 70, 70 + 22 =
    // 92. The last entry is the end of the last line, so three heights give four tops.
    const QVector<int> topos = ToposDoResumo({22, 40, 22}, 8);
    EXPECT_EQ(topos, (QVector<int>{8, 30, 70, 92}));
    struct Caso {
        int y, linha;
    };
    for (const Caso c : {Caso{0, 0}, {8, 0}, {29, 0}, {30, 1}, {69, 1}, {70, 2}, {91, 2}, {92, 3}, {500, 3}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(LinhaNosTopos(topos, c.y), c.linha);
    }
    // With no lines the answer is 0, which is also the line count, so it must not be used as an
    // index unchecked.
    EXPECT_EQ(LinhaNosTopos(ToposDoResumo({}, 8), 50), 0);
}

TEST(Resumo, ComecarTerminarAlturaELimites)
{
    TResumoC r;
    EXPECT_EQ(r.TextoVazio(), QStringLiteral("Nada a resumir"));
    const QImage vazio = Retratar(&r, QStringLiteral("resumo_vazio"));
    r.RolarPara(0);
    r.Comecar();
    r.Novo(QStringLiteral("Borda recheada"));
    r.Novo(QStringLiteral("Massa fina"));
    r.Novo(QStringLiteral("Tamanho família"));
    EXPECT_EQ(r.AlturaConteudo(), 0); // nothing laid out before Terminar
    r.Terminar();
    EXPECT_EQ(r.AlturaConteudo(), 8 + 3 * 22 + 8);
    EXPECT_EQ(r.AlturaIdeal(), 82);
    EXPECT_EQ(r.TopoRolagem(), 0);
    EXPECT_EQ(r.Contar(lrNovo), 3);

    // Values out of range are refused whole, not pulled to the nearest limit, so the getters below
    // still give 22, 8 and 16.
    r.setAlturaLinha(7);
    r.setAlturaLinha(201);
    r.setMargem(101);
    r.setRecuoTexto(-1);
    EXPECT_EQ(r.AlturaLinha(), 22);
    EXPECT_EQ(r.Margem(), 8);
    EXPECT_EQ(r.RecuoTexto(), 16);
    // Indices outside the list answer too: -3 gives the margin and 99 the plain line height.
    EXPECT_EQ(r.TopoDaLinha(-3), 8);
    EXPECT_EQ(r.AlturaDaLinha(99), 22);
}

TEST(Resumo, CoresSinaisERetrato)
{
    TResumoC r;
    r.resize(320, 240);
    r.Comecar();
    r.Titulo(QStringLiteral("Pizza grande: opções"));
    r.Novo(QStringLiteral("Borda de catupiry"));
    r.Pendente(QStringLiteral("Preço da borda a definir"));
    r.Mantido(QStringLiteral("Massa tradicional"));
    r.Removido(QStringLiteral("Borda de cheddar"));
    r.Separador()->setCor(clRed); // ignored by a separator
    r.Neutro(QStringLiteral("4 sabores no máximo"));
    r.Terminar();
    struct Caso {
        int linha;
        TColor cor;
        QString sinal;
    };
    // Indices follow the order of the calls above, so the separator holds 5 and is left out here.
    // The removed sign is U+2212, which a plain hyphen would not match.
    const Caso casos[] = {
        {0, Paleta.Acento, {}},          {1, Paleta.Sucesso, QStringLiteral("+")},
        {2, Paleta.Alerta, QStringLiteral("!")}, {3, Paleta.Texto, QStringLiteral(">")},
        {4, Paleta.Erro, QString(QChar(0x2212))}, {6, Paleta.TextoMuted, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        EXPECT_EQ(r.CorDaLinha(*r.Linha(c.linha)), c.cor);
        EXPECT_EQ(SinalDoResumo(r.Linha(c.linha)->Tipo()), c.sinal);
    }
    const QImage img = Retratar(&r, QStringLiteral("resumo"));
    // The removed line's sign in the error colour inside the sign column.
    auto temCor = [&](int linha, const QRect& coluna, TColor cor) {
        // Just the left and right of the column count; the height comes from the line. QRect(8, 0,
        // 16, 1) means x from 8 to 23.
        const int topo = r.TopoDaLinha(linha);
        for (int y = topo; y < topo + 22; ++y)
            for (int x = coluna.left(); x <= coluna.right(); ++x)
                if (img.pixelColor(x, y) == ParaQColor(cor)) return true;
        return false;
    };
    EXPECT_TRUE(temCor(4, QRect(8, 0, 16, 1), Paleta.Erro));
    EXPECT_FALSE(temCor(6, QRect(8, 0, 16, 1), Paleta.TextoMuted)); // neutral: indent, no sign
    EXPECT_TRUE(temCor(5, QRect(8, 0, 300, 1), Paleta.Separador));

    r.setMostrarSinal(false); // the sign goes, indent and colour stay
    const QImage semSinal = r.grab().toImage();
    EXPECT_NE(semSinal, img);
    r.Linha(4)->setCor(clBlue);
    EXPECT_EQ(r.CorDaLinha(*r.Linha(4)), clBlue);
}

TEST(Resumo, QuebraCresceComOTextoESegueALargura)
{
    TResumoC r;
    r.resize(320, 200);
    r.show(); // resize events reach shown widgets only
    const QString longo = QStringLiteral(
        "O pedido 4521 do iFood foi recebido sem vínculo para três produtos do cardápio");
    r.Neutro(longo);
    EXPECT_EQ(r.AlturaDaLinha(0), 22);
    r.resize(160, 200);
    EXPECT_EQ(r.AlturaDaLinha(0), 22); // without wrapping the width changes nothing
    r.setQuebrarLinha(true);
    // The wrapped height depends on the font, so it is kept and compared instead of being written
    // as a number.
    const int estreita = r.AlturaDaLinha(0);
    EXPECT_GT(estreita, 22);
    EXPECT_EQ(r.AlturaConteudo(), 8 + estreita + 8);
    r.resize(600, 200);
    EXPECT_LT(r.AlturaConteudo(), 8 + estreita + 8);
}
