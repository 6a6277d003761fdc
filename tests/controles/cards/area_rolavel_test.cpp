#include "controles/cards/area_rolavel.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/paleta.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

MESALTO_AMBIENTE_TELA;

namespace {
// An area whose content is rows of 50 px; the target under a point is its row.
struct AreaTeste : TAreaRolavelC {
    QList<int> cliques;
    int perto = 0;
    QStringList soltos;
    AreaTeste()
    {
        resize(300, 200);
        OnPertoDoFim = [this](TAreaRolavelC*) { ++perto; };
        OnArquivosSoltos = [this](TAreaRolavelC*, const QStringList& l) { soltos += l; };
    }
    int AlvoEmPonto(int, int y) override { return y / 50; }
    void CliqueNoConteudo(Qt::MouseButton, Qt::KeyboardModifiers, int, int y) override { cliques << y / 50; }
    void DesenharConteudo(QPainter& p, const QRect& janela) override
    {
        for (int y = janela.top() / 50 * 50; y < janela.bottom(); y += 50) {
            const QRect r = TelaDe(QRect(10, y + 5, LarguraUtil() - 20, 40));
            p.fillRect(r, ParaQColor(Paleta.Superficie));
            p.setPen(ParaQColor(Paleta.Texto));
            p.drawText(r.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Mesa %1").arg(y / 50 + 1));
        }
    }
};
} // namespace

TEST(AreaRolavel, ConteudoCurtoNaoRolaNemReservaBarra)
{
    AreaTeste a;
    a.AtualizarAlturaConteudo(150);
    EXPECT_EQ(a.AlcanceRolagem(), 0);
    EXPECT_EQ(a.LarguraReservadaBarra(), 0);
    EXPECT_EQ(a.LarguraUtil(), 300);
    EXPECT_FALSE(a.RolarRoda(-120));
    Pressionar(&a, {50, 60});
    Arrastar(&a, {50, 10});
    Soltar(&a, {50, 10});
    EXPECT_EQ(a.TopoRolagem(), 0);
}

TEST(AreaRolavel, RodaDe120Move100EDevolveFalsoNasPontas)
{
    AreaTeste a;
    a.AtualizarAlturaConteudo(1000);
    EXPECT_FALSE(a.RolarRoda(120)); // already at the top: an outer scroller takes it
    EXPECT_TRUE(a.RolarRoda(-120));
    EXPECT_EQ(a.TopoRolagem(), 100);
    a.RolarParaOFim();
    EXPECT_EQ(a.TopoRolagem(), 800);
    EXPECT_FALSE(a.RolarRoda(-120));
    EXPECT_GT(a.LarguraReservadaBarra(), 0);
    // shrinking the content or growing the control clamps the offset at once
    a.AtualizarAlturaConteudo(500);
    EXPECT_EQ(a.TopoRolagem(), 300);
    a.resize(300, 450);
    EXPECT_EQ(a.TopoRolagem(), 50);
}

TEST(AreaRolavel, LimiarSeparaCliqueDeRolagem)
{
    struct Caso {
        int movimento;
        bool clique;
        int topo;
    };
    for (auto c : {Caso{5, true, 0}, Caso{6, false, 6}, Caso{40, false, 40}}) {
        AreaTeste a;
        a.AtualizarAlturaConteudo(2000);
        Pressionar(&a, {100, 120});
        Arrastar(&a, {100, 120 - c.movimento});
        Soltar(&a, {100, 120 - c.movimento});
        EXPECT_EQ(!a.cliques.isEmpty(), c.clique) << c.movimento;
        // the content follows the pointer from the start point: no jump by the threshold
        EXPECT_EQ(a.TopoRolagem(), c.topo) << c.movimento;
        a.PararRolagem();
    }
}

TEST(AreaRolavel, InerciaDecaiPorTiqueEParaNaBorda)
{
    AreaTeste a;
    a.AtualizarAlturaConteudo(3000);
    a.RolarPara(1000);
    Pressionar(&a, {100, 150});
    Arrastar(&a, {100, 140});
    Arrastar(&a, {100, 110}); // last step: 30 px upwards
    Soltar(&a, {100, 110});
    EXPECT_TRUE(a.InerciaAtiva());
    EXPECT_DOUBLE_EQ(a.Velocidade(), -30);
    const int antes = a.TopoRolagem();
    a.PassoInercia();
    EXPECT_DOUBLE_EQ(a.Velocidade(), -27);
    EXPECT_EQ(a.TopoRolagem(), antes + 27);
    a.PassoInercia();
    EXPECT_NEAR(a.Velocidade(), -24.3, 1e-9);
    EXPECT_EQ(a.TopoRolagem(), antes + 27 + 24);

    // released near the bottom: it stops as soon as the edge is reached
    a.PararRolagem();
    a.RolarPara(a.AlcanceRolagem() - 20);
    Pressionar(&a, {100, 150});
    Arrastar(&a, {100, 100});
    Soltar(&a, {100, 100});
    a.RolarPara(a.AlcanceRolagem() - 10);
    a.PassoInercia();
    EXPECT_EQ(a.TopoRolagem(), a.AlcanceRolagem());
    a.PassoInercia();
    EXPECT_FALSE(a.InerciaAtiva());
    EXPECT_EQ(a.Velocidade(), 0);
}

TEST(AreaRolavel, PertoDoFimUmaVezPorAproximacao)
{
    AreaTeste a;
    a.AtualizarAlturaConteudo(1200); // range 1000, margin 80
    a.RolarPara(900);
    EXPECT_EQ(a.perto, 0);
    a.RolarPara(930);
    EXPECT_EQ(a.perto, 1);
    a.RolarPara(990);
    EXPECT_EQ(a.perto, 1);
    a.RolarPara(500);
    a.RolarPara(1000);
    EXPECT_EQ(a.perto, 2);
    a.setMargemFim(300);
    a.RolarPara(650);
    a.RolarPara(710);
    EXPECT_EQ(a.perto, 3);
}

TEST(AreaRolavel, FiltroDeExtensoesDosArquivosSoltos)
{
    AreaTeste a;
    a.setExtensoesAceitas(QStringLiteral(".png;.jpg"));
    struct Caso {
        const char* nome;
        bool aceito;
    };
    for (auto c : {Caso{"/tmp/A.PNG", true}, Caso{"/tmp/a.gif", false}, Caso{"/tmp/foto.jpg", true},
                   Caso{"/tmp/LEIAME", true}, Caso{"/tmp/x.jpeg", false}})
        EXPECT_EQ(a.ExtensaoAceita(QString::fromUtf8(c.nome)), c.aceito) << c.nome;
    a.ReceberArquivos({QStringLiteral(" /tmp/a.gif "), QStringLiteral("/tmp/A.PNG\0"), QString()});
    EXPECT_EQ(a.soltos, QStringList{QStringLiteral("/tmp/A.PNG")});
    a.soltos.clear();
    a.ReceberArquivos({QStringLiteral("/tmp/a.gif")});
    EXPECT_TRUE(a.soltos.isEmpty());
    a.setExtensoesAceitas(QString());
    EXPECT_TRUE(a.ExtensaoAceita(QStringLiteral("x.gif")));
}

TEST(AreaRolavel, PropriedadesRecusamValoresInvalidos)
{
    AreaTeste a;
    a.setLarguraBarra(3);
    EXPECT_EQ(a.LarguraBarra(), -1);
    a.setLarguraBarra(8);
    EXPECT_EQ(a.LarguraBarra(), 8);
    a.setRaioCanto(-5);
    EXPECT_EQ(a.RaioCanto(), -1);
    EXPECT_EQ(a.TextoVazio(), QString());
    a.setTextoVazio(QStringLiteral("Nada por aqui ainda"));
    EXPECT_FALSE(a.TextoVazioArmazenavel());
    EXPECT_EQ(a.CorFundoEfetiva(), Paleta.SuperficieArea);
    a.GuardarRolagem();
    EXPECT_EQ(a.RolagemGuardada(), 0);
}

TEST(AreaRolavel, CarregandoEscondidoNaoAnima)
{
    AreaTeste a;
    a.hide();
    a.setCarregando(true);
    EXPECT_FALSE(a.TimerCarregandoAtivo());
    a.show();
    EXPECT_FALSE(a.TimerCarregandoAtivo());
    a.setCarregando(false);
    a.setCarregando(true);
    EXPECT_TRUE(a.TimerCarregandoAtivo());
    const double f = a.FaseCarregando();
    a.TiqueCarregando();
    EXPECT_DOUBLE_EQ(a.FaseCarregando(), f + 1.0 / 32);
}

TEST(AreaRolavel, EstadosVazioCarregandoEConteudoNaTela)
{
    AreaTeste a;
    a.setTextoVazio(QStringLiteral("Nenhuma mesa aberta"));
    a.setSubtextoVazio(QStringLiteral("Abra uma mesa para começar"));
    a.setMostrarMoldura(true);
    QImage vazio = Retratar(&a, QStringLiteral("area_vazia"));
    // the illustration sits above the centre, in the palette's border colour
    EXPECT_EQ(DeQColor(vazio.pixelColor(150 - 18 - 6, 100 - 18)), Paleta.Borda);

    a.setTextoCarregando(QStringLiteral("Carregando mesas..."));
    a.setCarregando(true);
    QImage carregando = Retratar(&a, QStringLiteral("area_carregando"));
    int acento = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (DeQColor(carregando.pixelColor(x, y)) == Paleta.Acento) ++acento;
    EXPECT_GT(acento, 0); // the spinner's head dot

    a.setCarregando(false);
    a.AtualizarAlturaConteudo(1000);
    a.RolarPara(300);
    QImage conteudo = Retratar(&a, QStringLiteral("area_conteudo"));
    // the thumb of the overlay bar is painted at the right edge
    const QRect polegar = RetanguloPolegar(RetanguloBarraVertical(a.rect(), -1, -1), 300, a.AlcanceRolagem());
    EXPECT_NE(DeQColor(conteudo.pixelColor(polegar.center())), Paleta.SuperficieArea);
}

namespace {
// A child of the area that hands swipes over and counts its clicks.
struct Filho : QWidget {
    TGestoRolagemFilho gesto;
    TAncoraGestoC ancora;
    int cliques = 0;
    Filho(QWidget* pai, TAncoraGestoC a) : QWidget(pai), ancora(a) { setGeometry(20, 20, 200, 100); }
    void mousePressEvent(QMouseEvent* e) override { gesto.Iniciar(this, this, ancora, e->position().x(), e->position().y()); }
    void mouseMoveEvent(QMouseEvent* e) override { gesto.Mover(e->buttons(), e->position().x(), e->position().y()); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (!gesto.Terminar()) ++cliques;
    }
};
} // namespace

TEST(GestoRolagemFilho, VerticalRolaAAreaEHorizontalDeixaOClique)
{
    AreaTeste a;
    a.AtualizarAlturaConteudo(2000);
    Filho f(&a, gaNoLimiar);
    Pressionar(&f, {50, 80});
    Arrastar(&f, {52, 70});
    Arrastar(&f, {52, 40});
    Soltar(&f, {52, 40});
    EXPECT_EQ(a.TopoRolagem(), 30); // from the point where the threshold was passed
    EXPECT_EQ(f.cliques, 0);

    a.PararRolagem();
    a.RolarPara(0);
    Pressionar(&f, {50, 50});
    Arrastar(&f, {90, 48});
    Soltar(&f, {90, 48});
    EXPECT_EQ(a.TopoRolagem(), 0);
    EXPECT_EQ(f.cliques, 1);

    // a child outside any area never suppresses its click
    QWidget solto;
    Filho g(&solto, gaNoDown);
    Pressionar(&g, {50, 80});
    Arrastar(&g, {50, 10});
    Soltar(&g, {50, 10});
    EXPECT_EQ(g.cliques, 1);
}
