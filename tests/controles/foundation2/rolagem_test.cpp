/*
 * Checks scrolling in layers: thumb arithmetic on plain rectangles, TScrollBoxC in a shown window,
 * and the dispatcher that picks the box under a screen point and turns presses into drags. Wheel
 * and drag events are sent to the widgets inside a box, and the box must still move. The
 * dispatcher, the wheel lock and the key handlers are reached through free functions, so a test
 * releases what it pressed, blocked or registered before it ends.
 */
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rolagem.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;

// The second argument is the scroll range, content minus view. The thumb is track * track / (track
// + range): 400 * 400 / 1000 = 160. For 100000 of content that would be 1.6, so the minimum of 28
// applies, itself capped by the track. No track or no range gives 0.
TEST(BarraRolagem, TamanhoDoPolegarEMinimo) {
    EXPECT_EQ(TamanhoPolegar(400, 600), 160); // list of 1000 in a box of 400
    EXPECT_EQ(TamanhoPolegar(400, 100000 - 400), 28);
    EXPECT_EQ(TamanhoPolegar(20, 1000), 20); // never longer than the track
    EXPECT_EQ(TamanhoPolegar(0, 10), 0);
    EXPECT_EQ(TamanhoPolegar(10, 0), 0);
}

// The thumb of 160 leaves 240 pixels of travel on a track of 400, so position 300 of 600 puts it
// at 120. Dragging is the inverse: 120 pixels * 600 / 240 = 300, added to the starting position
// and clamped to 0..600.
TEST(BarraRolagem, RetanguloECursoDoPolegar) {
    const QRect trilho(2, 0, 6, 400);
    EXPECT_EQ(RetanguloPolegar(trilho, 0, 600), QRect(2, 0, 6, 160));
    EXPECT_EQ(RetanguloPolegar(trilho, 600, 600), QRect(2, 240, 6, 160));
    EXPECT_EQ(RetanguloPolegar(trilho, 9999, 600), QRect(2, 240, 6, 160)); // clamped
    EXPECT_EQ(RetanguloPolegar(trilho, 300, 600), QRect(2, 120, 6, 160));
    EXPECT_TRUE(RetanguloPolegar(trilho, 0, 0).isEmpty());
    EXPECT_EQ(CursoDoPolegar(trilho, 600), 240);
    EXPECT_EQ(PosicaoDoArraste(trilho, 0, 120, 600), 300);
    EXPECT_EQ(PosicaoDoArraste(trilho, 100, -500, 600), 0);
    EXPECT_EQ(PosicaoDoArraste(trilho, 100, 5000, 600), 600);
    // The thumb fills the track of 20, so the travel is 0 and there is nothing to divide by; the
    // starting position 7 comes back unchanged.
    EXPECT_EQ(PosicaoDoArraste(QRect(0, 0, 6, 20), 7, 50, 1000), 7); // no travel
    // The horizontal versions must give the same numbers with x and y swapped.
    const QRect horizontal(0, 2, 400, 6);
    EXPECT_EQ(RetanguloPolegarHorizontal(horizontal, 600, 600), QRect(240, 2, 160, 6));
    EXPECT_EQ(PosicaoDoArrasteHorizontal(horizontal, 0, 120, 600), 300);
    EXPECT_EQ(TransporRetangulo(QRect(1, 2, 3, 4)), QRect(2, 1, 4, 3));
}

TEST(BarraRolagem, FaixasDaBarraECores) {
    EXPECT_EQ(LarguraDaBarra(-1), 10);
    EXPECT_EQ(LarguraDaBarra(6), 6);
    // Given -1 for both, the bar is 10 wide and stands 2 off the edge: 200 - 10 - 2 = 188.
    // Explicit values are used as they are: 100 - 4 - 0 = 96.
    EXPECT_EQ(RetanguloBarraVertical(QRect(0, 0, 200, 100), -1, -1), QRect(188, 0, 10, 100));
    EXPECT_EQ(RetanguloBarraHorizontal(QRect(0, 0, 200, 100), 4, 0), QRect(0, 96, 200, 4));
    EXPECT_EQ(CorDoPolegar(2), Paleta.Acento);
    EXPECT_NE(CorDoPolegar(1), CorDoPolegar(0));
}

namespace {

// A shown box of 400 pixels over a 1000-pixel list.
struct Caixa {
    QWidget janela;
    TScrollBoxC* caixa;
    QWidget* lista;
    // The scroll range is alturaLista minus the 400 of the box: 600 by default, and nothing to
    // scroll for a list shorter than the box.
    explicit Caixa(int alturaLista = 1000) {
        janela.resize(300, 400);
        caixa = new TScrollBoxC(&janela);
        // A frame would take pixels from the view, and the ranges and positions expected below
        // would no longer be exact.
        caixa->setFrameShape(QFrame::NoFrame);
        caixa->setGeometry(0, 0, 300, 400);
        lista = new QWidget;
        lista->resize(280, alturaLista);
        caixa->setWidget(lista);
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
};

// A delta of 120 is one notch of a common wheel, and a negative one scrolls down. The screen
// position is filled in as well, since boxes are looked up by screen point.
void roda(QWidget* alvo, QPoint local, int delta) {
    QWheelEvent e(QPointF(local), QPointF(alvo->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &e);
}

} // namespace

TEST(ScrollBox, AlcanceRodaELinhasPorGiro) {
    Caixa c;
    EXPECT_EQ(c.caixa->AlcanceTotal(), 600);
    EXPECT_TRUE(c.caixa->Barra()->isVisible());
    roda(c.lista, QPoint(50, 50), -120);
    EXPECT_EQ(c.caixa->Posicao(), 24); // 3 lines of 8
    roda(c.lista, QPoint(50, 80), 120);
    EXPECT_EQ(c.caixa->Posicao(), 0);
    c.caixa->setRolarComRoda(false);
    // False means the turn was not used. The flag stops only the wheel: IrPara still moves,
    // clamped to the range of 600.
    EXPECT_FALSE(c.caixa->RolarRoda(-120));
    c.caixa->IrPara(5000);
    EXPECT_EQ(c.caixa->Posicao(), 600);
    EXPECT_TRUE(c.caixa->DiagnosticoBarra().startsWith("range=1000 client=400 alcance=600 estilo=1 | barra: visivel=True"));
}

TEST(ScrollBox, LarguraDaBarraRecusadaPaletaEEscalada) {
    Caixa c;
    // A width of 2 is refused and the property stays at -1, the automatic width, which is drawn as
    // 10.
    c.caixa->setLarguraBarra(2);
    EXPECT_EQ(c.caixa->LarguraBarra(), -1);
    EXPECT_EQ(c.caixa->Barra()->width(), 10);
    c.caixa->setLarguraBarra(10);
    c.caixa->Escalar(3, 2);
    EXPECT_EQ(c.caixa->LarguraBarra(), 15);
    c.caixa->setLarguraBarra(-1);
    // An explicit width scales, 10 * 3 / 2 = 15, but -1 is a marker and must survive scaling
    // unchanged.
    c.caixa->Escalar(3, 2);
    EXPECT_EQ(c.caixa->LarguraBarra(), -1);
    c.caixa->setEstiloBarra(ebNativa);
    EXPECT_FALSE(c.caixa->Barra()->isVisible());
}

TEST(ScrollBox, SemConteudoParaRolarABarraSomeEPressNaoViraGesto) {
    Caixa c(100);
    EXPECT_EQ(c.caixa->AlcanceTotal(), 0);
    EXPECT_FALSE(c.caixa->Barra()->isVisible());
    QTest::mousePress(c.lista, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Despachante()->CaixaGesto(), nullptr);
    QTest::mouseRelease(c.lista, Qt::LeftButton, {}, QPoint(10, 10));
}

// The inner box is created last and so comes first in the list of targets. One turn moves one box
// only: the inner one while it has room, then the outer one.
TEST(Despachante, CaixasAninhadasUltimaRegistradaPrimeiroEDepoisAAnterior) {
    QWidget janela;
    janela.resize(300, 400);
    auto* externa = new TScrollBoxC(&janela);
    externa->setGeometry(0, 0, 300, 400);
    auto* conteudo = new QWidget;
    conteudo->resize(280, 1000);
    externa->setWidget(conteudo);
    auto* interna = new TScrollBoxC(conteudo);
    interna->setGeometry(0, 0, 250, 200);
    auto* lista = new QWidget;
    lista->resize(230, 300);
    interna->setWidget(lista);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // Kept in screen coordinates because the list moves under the point as the boxes scroll.
    const QPoint ponto = lista->mapToGlobal(QPoint(20, 20));
    const auto alvos = Despachante()->AlvosNoPonto(ponto);
    ASSERT_EQ(alvos.size(), 2u);
    EXPECT_EQ(alvos[0], interna);
    EXPECT_EQ(alvos[1], externa);
    roda(lista, QPoint(20, 20), -120);
    EXPECT_EQ(interna->Posicao(), 24);
    EXPECT_EQ(externa->Posicao(), 0);
    interna->IrPara(interna->AlcanceTotal()); // at its end: the wheel goes on to the outer box
    ASSERT_EQ(Despachante()->AlvosNoPonto(ponto).size(), 2u);
    // The inner list has moved up by now, so the local position is worked out again for the same
    // screen point.
    roda(lista, lista->mapFromGlobal(ponto), -120);
    EXPECT_EQ(externa->Posicao(), 24);
}

TEST(Despachante, ModalAcimaOuJanelaPorCimaImpedemARoda) {
    Caixa c;
    const QPoint ponto = c.lista->mapToGlobal(QPoint(50, 50));
    EXPECT_EQ(Despachante()->AlvosNoPonto(ponto).size(), 1u);
    QDialog modal;
    modal.setModal(true);
    // The dialog sits near the far corner, clear of the point, so it is its being modal that
    // empties the list and not its covering the spot.
    modal.setGeometry(QRect(c.janela.mapToGlobal(QPoint(250, 350)), QSize(40, 40)));
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    EXPECT_TRUE(Despachante()->AlvosNoPonto(ponto).empty());
    // Hidden first, so that the pop-up alone accounts for the next empty result.
    modal.hide();
    // A pop-up covering the list takes the point.
    QWidget popup(nullptr, Qt::Popup);
    popup.setGeometry(QRect(ponto - QPoint(10, 10), QSize(40, 40)));
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    EXPECT_TRUE(Despachante()->AlvosNoPonto(ponto).empty());
    popup.hide();
}

TEST(Despachante, ArrasteComODedoSoDepoisDoLimiarEEngoleOClique) {
    Caixa c;
    auto* botao = new QPushButton("ok", c.lista);
    botao->setGeometry(10, 10, 100, 100);
    botao->show();
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    // 5 pixels: an ordinary press and click.
    QTest::mousePress(botao, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(botao, QPoint(50, 45));
    QTest::mouseRelease(botao, Qt::LeftButton, {}, QPoint(50, 45));
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(c.caixa->Posicao(), 0);
    // 30 pixels up: the content follows the finger, no click.
    QTest::mousePress(botao, Qt::LeftButton, {}, QPoint(50, 80));
    // Built by hand so that the move states the left button as held, as in a real drag. From 80 to
    // 50 is 30 pixels up, hence position 30.
    QMouseEvent mover(QEvent::MouseMove, QPointF(50, 50), botao->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(botao, &mover);
    EXPECT_TRUE(Despachante()->GestoRolando());
    EXPECT_EQ(c.caixa->Posicao(), 30);
    QTest::mouseRelease(botao, Qt::LeftButton, {}, QPoint(50, 50));
    // Still 1: the release that ends a drag does not reach the button as a click.
    EXPECT_EQ(cliques, 1);
    // A drag counter held at the moment the gesture would start drops it.
    BloquearRoda();
    QTest::mousePress(botao, Qt::LeftButton, {}, QPoint(50, 80));
    QMouseEvent mover2(QEvent::MouseMove, QPointF(50, 40), botao->mapToGlobal(QPointF(50, 40)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(botao, &mover2);
    EXPECT_EQ(Despachante()->CaixaGesto(), nullptr);
    LiberarRoda();
    // One release more than there were blocks; the lock must still read as free.
    LiberarRoda();
    EXPECT_FALSE(RodaBloqueada());
    QTest::mouseRelease(botao, Qt::LeftButton, {}, QPoint(50, 40));
}

TEST(Despachante, BarraNaoIniciaGestoEPaginaAcimaDoPolegar) {
    Caixa c;
    auto* barra = c.caixa->Barra();
    // The bar belongs to the box but has its own dragging, so a press on it must not start a
    // content gesture.
    EXPECT_EQ(Despachante()->CaixaDoGesto(barra), nullptr);
    EXPECT_EQ(Despachante()->CaixaDoGesto(c.lista), c.caixa);
    c.caixa->IrPara(500);
    const QRect polegar = barra->RetanguloPolegarAtual();
    // At 500 of 600 the thumb starts at 500 * 240 / 600 = 200, so the click lands at 195. That
    // goes one view of 400 back, to 100.
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(5, polegar.top() - 5));
    EXPECT_EQ(c.caixa->Posicao(), 100);
}

// The key is sent to a widget that registered nothing, so the handlers see keys of the whole
// application. The later handler runs first; its false lets the key go on to the earlier one,
// whose true ends the chain.
TEST(Despachante, TeclaGlobalDoUltimoRegistradoPrimeiro) {
    QWidget a, b, alvo;
    QList<char> ordem;
    RegistrarTecla(&a, [&](int) { ordem << 'a'; return true; });
    RegistrarTecla(&b, [&](int) { ordem << 'b'; return false; });
    RegistrarTecla(&b, [&](int) { ordem << 'x'; return true; }); // keeps the first
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&alvo, &k);
    EXPECT_EQ(ordem, (QList<char>{'b', 'a'}));
    // The handlers refer to the local list, so they must be gone before it is.
    RemoverTecla(&a);
    RemoverTecla(&b);
}

TEST(ScrollBox, OcultarBarraParadaEscondeDepoisDe1200ms) {
    Caixa c;
    c.caixa->setOcultarBarraParada(true);
    auto* barra = c.caixa->Barra();
    EXPECT_TRUE(barra->TimerSumirAtivo());
    // 3000 ms is only the upper limit of the wait, which ends as soon as the bar hides.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !barra->VisivelAgora(); }, 3000));
    c.caixa->RolarLinhas(1);
    EXPECT_TRUE(barra->VisivelAgora());
}
