// The toolbar: right-to-left layout of its children, two rows, the bound
// pill, window buttons, drag threshold and maximise toggle.
#include "controles/cards/toolbar.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/texto.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {
// Checks the toolbar by the geometry of its children, by pixels sampled from rendered images and
// by simulated mouse input. ToolbarContada overrides the two-row notice and the window move with
// counters, so a test can tell how often the bar calls them. Layout results are read right after a
// resize, show or hide, without running the event loop in between. Tests that change the window
// state or drag it wait until the window is exposed first.
struct ToolbarContada : TToolbarC {
    using TToolbarC::TToolbarC;
    int mudancas = 0;
    int movimentos = 0;
    void DuasLinhasMudou() override { ++mudancas; }
    // The base version is not called, so the window stays where it is and the local points given
    // to Arrastar keep their meaning during the threshold test.
    void MoverJanela(QWindow*) override { ++movimentos; }
};

// The explicit show() is needed because Qt does not show a child added to a parent that is already
// visible, and the bar gives hidden children no room. The parent owns the button.
TBotaoC* Botao(QWidget* pai, const QString& texto, int largura)
{
    auto* b = new TBotaoC(pai);
    b->setTexto(texto);
    b->resize(largura, 30);
    b->show();
    return b;
}
} // namespace

TEST(Toolbar, FilhosDaDireitaParaAEsquerdaEmOrdemInversaCentradosNaFaixa)
{
    TToolbarC tb;
    EXPECT_EQ(tb.size(), QSize(320, 34));
    tb.resize(600, 40);
    tb.show();
    auto* a = Botao(&tb, QStringLiteral("Imprimir"), 90);
    auto* b = Botao(&tb, QStringLiteral("Salvar"), 80);
    // right indent = Recuo (10), gap EspacoBotoes (4), last child at the right
    EXPECT_EQ(b->geometry(), QRect(600 - 10 - 80, 5, 80, 30));
    // With the numbers filled in, b starts at 510 and a at 416. The y of 5 is (40 - 30) / 2, the
    // centring in the bar's height.
    EXPECT_EQ(a->geometry(), QRect(600 - 10 - 80 - 4 - 90, 5, 90, 30));
    // a child's own resize moves its neighbours
    b->resize(100, 30);
    EXPECT_EQ(a->x(), 600 - 10 - 100 - 4 - 90);
    // a hidden child takes no room
    b->hide();
    EXPECT_EQ(a->x(), 600 - 10 - 90);
    // The gap stands between visible buttons, so a single one counts its width of 90 and the right
    // indent of 10, with no 4 added.
    EXPECT_EQ(tb.LarguraDosBotoes(), 90 + 10);
}

TEST(Toolbar, AssinaturaMudaComInsercaoRemocaoEOrdem)
{
    TToolbarC tb;
    const qint64 vazia = tb.AssinaturaDosFilhos();
    // Neither widget is ever shown, so the signature has to take in hidden children as well.
    auto* a = new QWidget(&tb);
    auto* b = new QWidget(&tb);
    const qint64 duas = tb.AssinaturaDosFilhos();
    EXPECT_NE(vazia, duas);
    // QWidget::raise() moves the widget to the end of its parent's child list: the children stay
    // the same two and just their order changes, from a, b to b, a.
    a->raise();  // reordered
    EXPECT_NE(tb.AssinaturaDosFilhos(), duas);
    delete b;
    EXPECT_NE(tb.AssinaturaDosFilhos(), duas);
}

TEST(Toolbar, DuasLinhasSoComFilhosEUmaVezPorMudanca)
{
    ToolbarContada tb;
    tb.setTitulo(QStringLiteral("Fechamento da mesa 12"));
    tb.show();
    // no visible children: never two rows, however narrow
    tb.resize(40, 60);
    EXPECT_FALSE(tb.DuasLinhas());
    EXPECT_EQ(tb.mudancas, 0);

    tb.resize(600, 60);
    auto* b = Botao(&tb, QStringLiteral("Confirmar"), 120);
    EXPECT_FALSE(tb.DuasLinhas());
    EXPECT_EQ(tb.AlturaNecessaria(), Paleta.AlturaBotao() + 8);
    // Exact width at which buttons and title still share one row. One pixel less breaks into two
    // rows, and the width itself goes back to one, so the comparison in the bar must be strict.
    const int limite = tb.LarguraDosBotoes() + tb.LarguraDoTitulo();
    tb.resize(limite - 1, 60);
    EXPECT_TRUE(tb.DuasLinhas());
    EXPECT_EQ(tb.mudancas, 1);
    EXPECT_EQ(tb.FaixaDosBotoes().top(), 26);
    // Two rows need the 26 above the button band plus 6 below it, where a single row adds 8 in
    // total.
    EXPECT_EQ(tb.AlturaNecessaria(), Paleta.AlturaBotao() + 26 + 6);
    // centred in the band below the title row
    EXPECT_EQ(b->y(), 26 + (34 - 30) / 2);
    tb.resize(limite - 2, 60);  // still two rows: no second notice
    EXPECT_EQ(tb.mudancas, 1);
    tb.resize(limite, 60);
    EXPECT_FALSE(tb.DuasLinhas());
    EXPECT_EQ(tb.mudancas, 2);
    Retratar(&tb, QStringLiteral("toolbar_uma_linha"));
}

TEST(Toolbar, BotoesDaJanelaFicamAoFimEUsuarioAEsquerdaDoEspaco)
{
    TToolbarC tb;
    tb.resize(400, 40);
    tb.show();
    // The argument is a bit mask. A button exists only while its bit is set, so the accessors of
    // the other two return null.
    tb.setBotoesJanela(bjFechar);
    ASSERT_TRUE(tb.BotaoFechar());
    EXPECT_EQ(tb.BotaoMinimizar(), nullptr);
    EXPECT_EQ(tb.BotaoMaximizar(), nullptr);
    ASSERT_TRUE(tb.EspacoDaJanela());
    // square button of the band height less 8, spacer 24
    EXPECT_EQ(tb.BotaoFechar()->size(), QSize(32, 32));
    EXPECT_EQ(tb.EspacoDaJanela()->width(), 24);
    EXPECT_EQ(tb.BotaoFechar()->Glifo()->Icone(), icX);

    auto* usuario = Botao(&tb, QStringLiteral("Salvar"), 80);
    // The bar places its last child rightmost, so the close button must remain last even when a
    // button is added after it.
    EXPECT_EQ(tb.children().last(), tb.BotaoFechar());
    EXPECT_LT(usuario->geometry().right(), tb.EspacoDaJanela()->x());
    // QRect::right() is left + width - 1, hence the extra 1: the last pixel of the button is 389
    // in a bar of 400 with an indent of 10.
    EXPECT_EQ(tb.BotaoFechar()->geometry().right(), 400 - 10 - 1);

    tb.setEspacoJanela(-5);  // ignored
    // The property reads 0 although the spacer was measured at 24 above, so 0 stands for the
    // default width and not for an empty spacer.
    EXPECT_EQ(tb.EspacoJanela(), 0);
    tb.setBotoesJanela(bjMinimizar | bjMaximizar | bjFechar);
    EXPECT_LT(tb.BotaoMinimizar()->x(), tb.BotaoMaximizar()->x());
    EXPECT_LT(tb.BotaoMaximizar()->x(), tb.BotaoFechar()->x());
    const QImage img = Retratar(&tb, QStringLiteral("toolbar_botoes_janela"));
    // the subtle window buttons and the spacer show the bar's accent through
    EXPECT_EQ(img.pixelColor(tb.BotaoFechar()->x() + 2, 20), ParaQColor(Paleta.Acento));
    EXPECT_EQ(img.pixelColor(tb.EspacoDaJanela()->x() + 2, 20), ParaQColor(Paleta.Acento));
    tb.setBotoesJanela(0);
    // Clearing the mask takes the buttons and the spacer away, so a pointer obtained earlier must
    // not be used after this call.
    EXPECT_EQ(tb.BotaoFechar(), nullptr);
    EXPECT_EQ(tb.EspacoDaJanela(), nullptr);
}

TEST(Toolbar, BotoesDaJanelaAgemNaJanelaOuSoAvisam)
{
    QWidget janela;
    janela.resize(500, 300);
    // Declared after its parent on the stack, the bar is destroyed first and leaves the parent's
    // child list. In the opposite order the window would try to delete an object that was not
    // allocated with new.
    TToolbarC tb(&janela);
    tb.resize(500, 40);
    tb.setBotoesJanela(bjMaximizar | bjFechar);
    QList<TBotaoJanelaC> avisos;
    tb.OnBotaoJanela = [&](TToolbarC*, TBotaoJanelaC q) { avisos << q; };
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    tb.BotaoMaximizar()->Click();
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(tb.BotaoMaximizar()->Glifo()->Icone(), icRestaurar);
    tb.BotaoMaximizar()->Click();  // maximised: restores
    EXPECT_FALSE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(tb.BotaoMaximizar()->Glifo()->Icone(), icQuadrado);

    // With the automatic action off, a click still raises OnBotaoJanela but leaves the window
    // alone, which is why the list below holds the close click while the window is still visible.
    tb.setAcaoAutomatica(false);
    tb.BotaoFechar()->Click();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(avisos, (QList<TBotaoJanelaC>{bjMaximizar, bjMaximizar, bjFechar}));
    tb.setAcaoAutomatica(true);
    tb.BotaoFechar()->Click();
    EXPECT_FALSE(janela.isVisible());
}

TEST(Toolbar, ArrasteSoPassaDoLimiarEDuploCliqueMaximiza)
{
    QWidget janela;
    janela.resize(500, 300);
    ToolbarContada tb(&janela);
    tb.resize(500, 40);
    tb.setArrastaJanela(true);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    Pressionar(&tb, QPoint(100, 20));
    // Both axes move one pixel less than the threshold and still no drag starts, so the axes are
    // compared separately; their sum would already have passed any threshold of 2 or more.
    Arrastar(&tb, QPoint(100 + Paleta.LimiarArraste - 1, 20 + Paleta.LimiarArraste - 1));
    EXPECT_EQ(tb.movimentos, 0);
    // Reaching the threshold exactly on one axis is enough.
    Arrastar(&tb, QPoint(100 + Paleta.LimiarArraste, 20));
    EXPECT_EQ(tb.movimentos, 1);
    Arrastar(&tb, QPoint(180, 20));  // handed over once
    EXPECT_EQ(tb.movimentos, 1);
    Soltar(&tb, QPoint(180, 20));

    QTest::mouseDClick(&tb, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_FALSE(janela.windowState() & Qt::WindowMaximized);  // not asked for
    tb.setDuploCliqueMaximiza(true);
    QTest::mouseDClick(&tb, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
}

// Where the system takes no window drag (offscreen here, an X display with no
// window manager on a terminal) the window follows the pointer from where it
// was pressed until the release; a maximised window stays put.
TEST(Toolbar, SemMovimentoDoSistemaAJanelaSegueOPonteiro)
{
    QWidget janela;
    // Without a frame, pos() and the top left of the client area are the same point.
    janela.setWindowFlag(Qt::FramelessWindowHint);
    janela.setGeometry(100, 100, 500, 300);
    TToolbarC tb(&janela);
    tb.resize(500, 40);
    tb.setArrastaJanela(true);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // Precondition of the test: where the platform accepts a system move, the bar's own way of
    // following the pointer would not be exercised.
    ASSERT_FALSE(janela.windowHandle()->startSystemMove());
    const QPoint inicio = janela.pos();
    const QPoint agarrado = tb.mapToGlobal(QPoint(100, 20));
    // the pointer's place on the screen, wherever the window is by then
    auto em = [&tb](QPoint global) { return tb.mapFromGlobal(global); };
    Pressionar(&tb, em(agarrado));
    Arrastar(&tb, em(agarrado + QPoint(3, 0)));
    EXPECT_EQ(janela.pos(), inicio);   // under the drag threshold
    Arrastar(&tb, em(agarrado + QPoint(40, 25)));
    // The window has already moved by (40, 25), so this screen point maps to (120, 25) inside the
    // bar and not to (160, 50). A lambda that converted before the move would feed a wrong
    // position.
    Arrastar(&tb, em(agarrado + QPoint(60, 30)));
    // The offset is counted from the press, not added up per event: the result is (60, 30), not
    // (100, 55).
    EXPECT_EQ(janela.pos(), inicio + QPoint(60, 30));
    Soltar(&tb, em(agarrado + QPoint(60, 30)));
    // A move after the release must find no drag left to continue.
    Mover(&tb, em(agarrado + QPoint(90, 90)));
    EXPECT_EQ(janela.pos(), inicio + QPoint(60, 30));

    janela.showMaximized();
    // Lets the maximised geometry settle before the position and the grab point are taken from it.
    QApplication::processEvents();
    const QPoint maximizada = janela.pos();
    const QPoint outro = tb.mapToGlobal(QPoint(100, 20));
    Pressionar(&tb, em(outro));
    Arrastar(&tb, em(outro + QPoint(50, 50)));
    Soltar(&tb, em(outro + QPoint(50, 50)));
    EXPECT_EQ(janela.pos(), maximizada);
}

TEST(Toolbar, PillLigadaComCorPorNomeEVoltaAoLiteral)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("mesa"), TipoCampo::Texto, 20);
    ds.AdicionarCampo(QStringLiteral("cor"), TipoCampo::Texto, 20);
    TToolbarC tb;
    tb.resize(500, 40);
    tb.setTitulo(QStringLiteral("Mesa"));
    tb.setTextoPill(QStringLiteral("livre"));
    tb.setCampoPill(QStringLiteral("mesa"));
    tb.setCampoCorPill(QStringLiteral("cor"));
    tb.setDataSource(&ds);
    EXPECT_EQ(tb.TextoPillAtual(), QStringLiteral("livre"));  // closed
    ds.Open();
    EXPECT_EQ(tb.TextoPillAtual(), QStringLiteral("livre"));  // empty
    EXPECT_EQ(tb.CorDaPill(), Paleta.AcentoPill);
    ds.AppendRecord({QStringLiteral("12"), QStringLiteral("Sucesso")});
    ds.AppendRecord({QStringLiteral("14"), QStringLiteral("nada disso")});
    // Appending leaves the position to the dataset, so the first record is selected explicitly
    // before its values are read.
    ds.First();
    EXPECT_EQ(tb.TextoPillAtual(), QStringLiteral("12"));
    EXPECT_EQ(tb.CorDaPill(), Paleta.Sucesso);
    const QImage img = Retratar(&tb, QStringLiteral("toolbar_pill"));
    // the pill stands after the title and its gap, in the bound colour
    const int esquerda = 10 + LarguraDoTexto(tb.FonteTitulo(), QStringLiteral("Mesa")) + 10;
    EXPECT_EQ(img.pixelColor(esquerda + 9, 20), ParaQColor(Paleta.Sucesso));
    ds.Next();
    EXPECT_EQ(tb.CorDaPill(), Paleta.AcentoPill);  // names no colour
    // The current record still holds a name that is no colour, so the literal colour is the
    // fallback in force and changing it shows at once.
    tb.setCorPill(clRed);
    EXPECT_EQ(tb.CorDaPill(), clRed);

    // RecuoPill 0: the pill is exactly as wide as its text; VaoPill 0 glues it
    const int antes = tb.LarguraDoTitulo();
    tb.setRecuoPill(0);
    EXPECT_EQ(tb.LarguraDoTitulo(), antes - 16);
    tb.setVaoPill(0);
    // LarguraDoTitulo includes the pill: its default indent accounts for 16 and the gap for 10,
    // the same 10 added after the title in esquerda.
    EXPECT_EQ(tb.LarguraDoTitulo(), antes - 16 - 10);
}

TEST(Toolbar, PillQueNaoCabeNaoEDesenhada)
{
    TToolbarC tb;
    tb.resize(120, 34);
    tb.setTitulo(QStringLiteral("Título longo"));
    tb.setTextoPill(QStringLiteral("Pill que não cabe"));
    const QImage img = Retratar(&tb, QStringLiteral("toolbar_pill_cortada"));
    // Scans one row over the full width. A pill cut off at the edge would leave its colour
    // somewhere, so this asks for it to be dropped entirely.
    for (int x = 0; x < img.width(); ++x)
        ASSERT_NE(img.pixelColor(x, 5), ParaQColor(Paleta.AcentoPill)) << x;
    EXPECT_EQ(img.pixelColor(tb.width() - 2, 2), ParaQColor(Paleta.Acento));
}
