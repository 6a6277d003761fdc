// Plain rules of the card library: grid maths, pill geometry, the key map and
// the selection policy.
#include "controles/cards/estado_por_chave.h"
#include "controles/cards/grade_itens.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"

#include "controles/retrato_teste.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {
// Checks rules that need no widget: each test passes literal inputs and compares the answers with
// numbers worked out by hand. Three of the four grid tests start from this ten-item grid, each on
// its own copy, so no state passes between tests. The pill tests ask for the rectangle alone, then
// paint into a QImage and read pixels back. The key map and the selection policy are called
// directly, without drawing.
TGradeDeItensC grade3()
{
    // 3 columns of 100 px, gaps and margin 10: 10 + 3 × 100 + 2 × 10 + 10 = 340
    return TGradeDeItensC::Iniciar(true, 340, 300, 100, 50, 10, -1, -1, 0, false, 10);
}
} // namespace

TEST(GradeDeItens, DestinoDaReordenacaoPorColuna)
{
    const TGradeDeItensC g = grade3();
    EXPECT_EQ(g.Colunas(), 3);
    struct Caso {
        int x, y, indice;
    };
    // The columns' middles are x = 60, 170 and 280. Passing a middle moves the target one column
    // on, so 60 gives 0 and 70 gives 1, while 300 stays in the last column, 2. At y = 80 the
    // second row adds 3, and y = 5000 is held to the last item, 9.
    for (auto c : {Caso{60, 20, 0}, Caso{70, 20, 1}, Caso{300, 20, 2}, Caso{70, 80, 4}, Caso{70, 5000, 9}})
        EXPECT_EQ(g.IndiceDeDestino(c.x, c.y), c.indice) << c.x << "," << c.y;
    // a single column: the first item whose middle lies below y, else the last
    TGradeDeItensC l = g;
    l.Grade = false;
    EXPECT_EQ(l.IndiceDeDestino(0, 0), 0);
    EXPECT_EQ(l.IndiceDeDestino(0, 36), 1); // middle of item 0 is 10 + 25
    EXPECT_EQ(l.IndiceDeDestino(0, 99999), 9);
}

TEST(GradeDeItens, RetangulosPontosEFaixaVisivel)
{
    const TGradeDeItensC g = grade3();
    EXPECT_EQ(g.RetanguloDe(4), QRect(120, 70, 100, 50));
    EXPECT_TRUE(g.RetanguloDe(-1).isEmpty());
    struct Caso {
        int x, y, indice;
    };
    // margins and gaps answer −1; so do points past the last item
    for (auto c : {Caso{15, 15, 0}, Caso{5, 15, -1}, Caso{115, 15, -1}, Caso{125, 75, 4}, Caso{15, 65, -1},
                   Caso{125, 195, -1}, Caso{15, 195, 9}})
        EXPECT_EQ(g.IndiceEmPonto(c.x, c.y), c.indice) << c.x << "," << c.y;
    int p, u;
    // The area covers y 100 to 159, touching row 1 (70 to 119) and row 2 (130 to 179): items 3 to
    // 8, both ends included.
    g.FaixaVisivel(QRect(0, 100, 340, 60), p, u);
    EXPECT_EQ(p, 3);
    EXPECT_EQ(u, 8);
    EXPECT_EQ(g.AlturaTotal(), 2 * 10 + 4 * 50 + 3 * 10);
}

TEST(GradeDeItens, BarraEstreitaItensSemPerderColuna)
{
    TGradeDeItensC g = grade3();
    g.LarguraUtil = 326; // the bar takes 14 px
    g.LarguraCliente = 340;
    // The count must not follow the narrower usable width: (326 − 20 + 10) div 110 would give 2
    // columns and the grid would reflow. The items absorb the loss instead, shrinking from 100 px
    // to 95.
    EXPECT_EQ(g.Colunas(), 3);
    EXPECT_EQ(g.LarguraDoItem(), (326 - 20 - 20) / 3);
    // a single column stretches to the width
    g.Grade = false;
    EXPECT_EQ(g.LarguraDoItem(), 326 - 20);
}

TEST(GradeDeItens, EncaixarEsticaLinhasInteiras)
{
    TGradeDeItensC g = TGradeDeItensC::Iniciar(false, 300, 200, 100, 50, 10, -1, -1, 0, true, 9);
    // inner 180: (180 + 10) div 60 = 3 rows; ceil((200 − 10) / 3) − 10 = 54
    EXPECT_EQ(g.AlturaDoItem(), 54);
    g.AlturaVisivel = 40;
    // The inner height is now 20, and (20 + 10) div 60 gives no whole row, so there is nothing to
    // share out and the item keeps its given 50 px.
    EXPECT_EQ(g.AlturaDoItem(), 50);
}

TEST(Pilula, AlturaPresaEntre18E24)
{
    struct Caso {
        int linha, altura;
    };
    // A 16 px row is lower than the 18 px minimum, so the pill overhangs it by one pixel above and
    // below: its top is (16 − 18) / 2 = −1.
    for (auto c : {Caso{48, 24}, Caso{16, 18}, Caso{32, 20}}) {
        const QRect r = RetanguloDaPilula(QRect(0, 0, 300, c.linha), QStringLiteral("ABERTA"), ebSolido, acEsquerda,
                                          nullptr, -1, icNenhum);
        EXPECT_EQ(r.height(), c.altura) << c.linha;
        EXPECT_EQ(r.top(), (c.linha - c.altura) / 2) << c.linha;
        EXPECT_EQ(r.left(), 8);
    }
    EXPECT_TRUE(RetanguloDaPilula(QRect(0, 0, 300, 40), QString(), ebSolido, acEsquerda, nullptr, -1, icNenhum).isEmpty());
    QImage img(10, 10, QImage::Format_ARGB32);
    QPainter p(&img);
    EXPECT_TRUE(PintarPilula(p, QRect(0, 0, 10, 10), QString(), clDefault, ebSolido, nullptr).isEmpty());
}

TEST(Pilula, AlinhamentoECorteNaLinha)
{
    const QRect linha(0, 0, 60, 40);
    const QString longo = QStringLiteral("MESA RESERVADA PARA O EVENTO");
    const QRect esq = RetanguloDaPilula(linha, longo, ebSolido, acEsquerda, nullptr, -1, icNenhum);
    // Left-aligned, an overlong pill is cut 4 px before the row's end. Right-aligned, it keeps its
    // right edge at 52 and spills out past the row's left side.
    EXPECT_EQ(esq.left() + esq.width(), 60 - 4);
    const QRect dir = RetanguloDaPilula(linha, longo, ebSolido, acDireita, nullptr, -1, icNenhum);
    EXPECT_EQ(dir.left() + dir.width(), 60 - 8);
    EXPECT_LT(dir.left(), 0);
}

TEST(Pilula, PinturaDeEstilosECaixas)
{
    QImage img(260, 140, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PintarPilulaNaLinha(p, QRect(0, 0, 260, 40), QStringLiteral("ABERTA"), Paleta.Sucesso, ebSolido, acEsquerda,
                            nullptr);
        PintarPilulaNaLinha(p, QRect(0, 40, 260, 40), QStringLiteral("Reservada"), Paleta.Alerta, ebSuave, acEsquerda,
                            nullptr, -1, 4, icRelogio);
        PintarCaixaDeMarcacao(p, QRect(10, 90, 20, 20), true, clDefault);
        PintarCaixaDeMarcacao(p, QRect(40, 90, 20, 20), false, clDefault);
        PintarBotaoDeOpcao(p, 90, 100, true, clDefault, 4);
        PintarRotuloObrigatorio(p, QRect(110, 85, 140, 30), QStringLiteral("Nome do cliente da mesa"),
                                QFont(QStringLiteral("DejaVu Sans")), nullptr, true);
    }
    mesalto::teste::SalvarRetrato(img, QStringLiteral("pilulas"));
    EXPECT_EQ(DeQColor(img.pixelColor(12, 20)), Paleta.Sucesso); // solid fill left of the text
    EXPECT_EQ(DeQColor(img.pixelColor(20, 92)), Paleta.Acento);  // marked box
    EXPECT_EQ(DeQColor(img.pixelColor(50, 100)), Paleta.Superficie);
    // the radio asked for size 4 is painted at the 8 px minimum: its inner disc of 4 px
    EXPECT_EQ(DeQColor(img.pixelColor(90, 100)), Paleta.Acento);
    EXPECT_EQ(DeQColor(img.pixelColor(90, 106)), DeQColor(Qt::white));
    // the required pill always fits: it ends before the row's end
    int alerta = 0;
    for (int x = 110; x < 250; ++x)
        if (DeQColor(img.pixelColor(x, 100)) == Paleta.Alerta) ++alerta;
    EXPECT_GT(alerta, 10);
}

TEST(EstadoPorChave, ChavesExatasENuncaVazias)
{
    TEstadoPorChaveC<bool> m;
    // A write under an empty key is dropped: it adds no entry, and reading returns the fallback.
    m.Gravar(QString(), true);
    EXPECT_FALSE(m.Tem(QString()));
    EXPECT_FALSE(m.Ler(QString(), false));
    EXPECT_EQ(m.Quantidade(), 0);
    m.Gravar(QStringLiteral("k:A"), true);
    m.Gravar(QStringLiteral("k:A"), true);
    m.Gravar(QStringLiteral("k:a"), false);
    EXPECT_EQ(m.Quantidade(), 2);
    // Each fallback is the opposite of the stored value, so a key that was not found would fail
    // the check. Keys differing in case are separate entries, and writing the same key twice keeps
    // one.
    EXPECT_TRUE(m.Ler(QStringLiteral("k:A"), false));
    EXPECT_FALSE(m.Ler(QStringLiteral("k:a"), true));
    m.Mapear([](const bool& v) { return !v; });
    EXPECT_EQ(m.Quantidade(), 2);
    EXPECT_FALSE(m.Ler(QStringLiteral("k:A"), true));
    EXPECT_TRUE(m.Ler(QStringLiteral("k:a"), false));
    m.Mapear(nullptr);
    m.Esquecer(QStringLiteral("k:A"));
    EXPECT_EQ(m.Chaves(), QStringList{QStringLiteral("k:a")});
    m.Limpar();
    EXPECT_EQ(m.Quantidade(), 0);
}

TEST(PoliticaDeSelecao, DecisoesPorModoELimite)
{
    using D = TPoliticaSelecaoC;
    struct Caso {
        TModoSelecaoC modo;
        int limite;
        bool novo, atual;
        int marcados;
        D::TDecisao decisao;
    };
    // With a limit of 3, a third mark is accepted and a fourth refused; with a limit of 1, the new
    // mark replaces the old one instead. Limit 0 means no limit. Asking for a state the item
    // already has does nothing.
    for (auto c : {
             Caso{msNenhuma, 0, true, false, 0, D::dsNenhuma},
             Caso{msUnica, 0, true, false, 1, D::dsMarcarExclusivo},
             Caso{msUnica, 0, false, true, 1, D::dsDesmarcar},
             Caso{msMultipla, 3, true, false, 2, D::dsMarcar},
             Caso{msMultipla, 3, true, false, 3, D::dsNenhuma}, // refused silently
             Caso{msMultipla, 1, true, false, 1, D::dsMarcarExclusivo},
             Caso{msMultipla, 0, true, false, 50, D::dsMarcar},
             Caso{msMultipla, 3, true, true, 3, D::dsNenhuma},
         }) {
        const D p{c.modo, c.limite};
        EXPECT_EQ(p.Decidir(c.novo, c.atual, c.marcados), c.decisao) << c.modo << " " << c.limite << " " << c.marcados;
    }
    // a click never unmarks the single selection
    EXPECT_EQ((D{msUnica, 0}.Alternar(true)), D::dsNenhuma);
    // The outer parentheses are needed: the preprocessor would take the comma inside the braces as
    // separating macro arguments.
    EXPECT_EQ((D{msMultipla, 0}.Alternar(true)), D::dsDesmarcar);
    EXPECT_TRUE((D{msMultipla, 2}.PrecisaDaContagem(true, false)));
    EXPECT_FALSE((D{msMultipla, 0}.PrecisaDaContagem(true, false)));
    EXPECT_FALSE((D{msUnica, 2}.PrecisaDaContagem(true, false)));
}
