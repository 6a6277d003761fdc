// The sliding sheet: geometry and easing rules, the slide on an injected tick,
// the curtain and the focus hand-over.
#include "controles/foundation/folha.h"

#include "controles/retrato_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

// Tests the sliding sheet at two levels: free functions that compute rectangles and eased
// progress, and a live TFolhaC in the window built by Cena. Time is the counter Cena::agora,
// handed over through setTique, so a test moves the slide by raising the counter and then calling
// PassoDaAnimacao, without waiting. With Duracao at 0, Abrir and Fechar finish inside the call,
// and the tests of placement, curtain and focus rely on that.
MESALTO_AMBIENTE_TELA;

TEST(Folha, RetangulosDocadoEEscondidoPorLado)
{
    const QRect cliente(0, 0, 1000, 600);
    struct Caso {
        TLadoFolhaC lado;
        QRect docado, escondido;
    };
    // The size 280 is measured along the direction of the slide: width for left and right, height
    // for top and bottom. The hidden rectangle touches the same edge from outside, so on the right
    // the docked one starts at 1000 − 280 = 720 and the hidden one at 1000.
    const Caso casos[] = {
        {lfEsquerda, {0, 0, 280, 600}, {-280, 0, 280, 600}},
        {lfDireita, {720, 0, 280, 600}, {1000, 0, 280, 600}},
        {lfTopo, {0, 0, 1000, 280}, {0, -280, 1000, 280}},
        {lfBaixo, {0, 320, 1000, 280}, {0, 600, 1000, 280}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.lado));
        EXPECT_EQ(RetanguloDocado(cliente, c.lado, 280), c.docado);
        EXPECT_EQ(RetanguloEscondido(cliente, c.lado, 280), c.escondido);
        // Both ends must be exact, or the sheet would rest a pixel off its edge.
        EXPECT_EQ(RetanguloNoProgresso(cliente, c.lado, 280, 0), c.escondido);
        EXPECT_EQ(RetanguloNoProgresso(cliente, c.lado, 280, 1), c.docado);
    }
    // Halves round to even: 1000 − 280 × 0.5 = 860 exact; −5 × 0.5 = −2.5 → −2.
    EXPECT_EQ(RetanguloNoProgresso(cliente, lfDireita, 280, 0.5).left(), 860);
    EXPECT_EQ(RetanguloNoProgresso(QRect(0, 0, 10, 10), lfEsquerda, 5, 0.5).left(), -2);
    // From −3, half way gives −3 + 1.5 = −1.5, rounded to −2. With −2.5 above also giving −2,
    // truncation, rounding down and rounding away from zero are all ruled out.
    EXPECT_EQ(RetanguloNoProgresso(QRect(0, 0, 10, 10), lfEsquerda, 3, 0.5).left(), -2); // −1.5

    // The values fit 1 − (1 − t)² for opening and (1 − t)² for closing. Both results say how far
    // open the sheet is, so closing starts at 1 and falls.
    EXPECT_DOUBLE_EQ(ProgressoDaFolha(0.5, true), 0.75);
    EXPECT_DOUBLE_EQ(ProgressoDaFolha(0.5, false), 0.25);
    // Time past the end is held at the final position, since a late tick may overshoot.
    EXPECT_DOUBLE_EQ(ProgressoDaFolha(2.0, true), 1.0);
    EXPECT_DOUBLE_EQ(ProgressoDaFolha(0.0, false), 1.0);
}

namespace {
// A window with one field outside the sheet and one inside it. The widgets belong to janela
// through Qt's parent links, and the handlers capture this, so a Cena must stay where it was
// built.
struct Cena {
    QWidget janela;
    QLineEdit* fora;
    TFolhaC* folha;
    QLineEdit* dentro;
    // This is 296 below 2^32. The slide test adds 80, 80, 80 and 100, so the last step passes the
    // limit and leaves 44; elapsed time must come from an unsigned difference.
    quint32 agora = 4294967000u; // wraps during the slide
    int abriu = 0, fechou = 0;

    Cena()
    {
        janela.resize(1000, 600);
        janela.setStyleSheet(QStringLiteral("background: #f0f4f8"));
        fora = new QLineEdit(&janela);
        fora->setGeometry(20, 20, 300, 30);
        fora->setText(QStringLiteral("Mesa 12"));
        folha = new TFolhaC(&janela);
        folha->setLado(lfDireita);
        dentro = new QLineEdit(folha);
        dentro->setGeometry(20, 20, 220, 30);
        dentro->setText(QStringLiteral("Observação do pedido"));
        folha->setTique([this] { return agora; });
        folha->OnAbrir = [this] { ++abriu; };
        folha->OnFechar = [this] { ++fechou; };
        janela.show();
        janela.activateWindow();
        // focusWidget() answers only for the active window, so without this the focus checks would
        // have nothing to read.
        QApplication::setActiveWindow(&janela);
        fora->setFocus();
    }
};
} // namespace

TEST(Folha, DeslizaDe1000Para720EAbreNoFimDoTempo)
{
    Cena c;
    c.folha->Abrir();
    EXPECT_TRUE(c.folha->Aberta());
    // Abrir only starts the slide: the sheet still stands at its hidden rectangle and OnAbrir
    // waits for the end.
    EXPECT_EQ(c.folha->geometry(), QRect(1000, 0, 280, 600));
    EXPECT_EQ(c.abriu, 0);
    c.agora += 80; // half of 160 ms, across the wrap of the tick
    c.folha->PassoDaAnimacao();
    // 1000 − 280 × 0.75 = 790.
    EXPECT_EQ(c.folha->x(), 790); // 0.75 of the way
    c.agora += 80;
    c.folha->PassoDaAnimacao();
    EXPECT_EQ(c.folha->geometry(), QRect(720, 0, 280, 600));
    EXPECT_EQ(c.abriu, 1);
    EXPECT_FALSE(c.folha->Animando());

    // Opening again does nothing; closing keeps Aberta until the end.
    c.folha->Abrir();
    EXPECT_FALSE(c.folha->Animando());
    c.folha->Fechar();
    EXPECT_TRUE(c.folha->Aberta());
    c.folha->Abrir(); // ignored during the closing slide
    c.agora += 80;
    c.folha->PassoDaAnimacao();
    EXPECT_EQ(c.folha->x(), 930); // 0.25 of the way: 1000 − 70
    c.agora += 100;
    c.folha->PassoDaAnimacao();
    // 180 ms have passed since Fechar, more than the 160 of the slide, so this step ends it: sheet
    // and curtain are hidden and OnFechar is raised once.
    EXPECT_FALSE(c.folha->Aberta());
    EXPECT_FALSE(c.folha->isVisible());
    EXPECT_FALSE(c.folha->Cortina()->isVisible());
    EXPECT_EQ(c.fechou, 1);

    // The parent grows while open: the sheet stays docked on its edge.
    c.folha->Duracao = 0;
    c.folha->Abrir();
    c.janela.resize(1200, 700);
    // The right edge moved to 1200, so x is 1200 − 280 = 920, and the height follows the parent.
    EXPECT_EQ(c.folha->geometry(), QRect(920, 0, 280, 700));
    EXPECT_EQ(c.folha->Cortina()->geometry(), QRect(0, 0, 1200, 700));
}

TEST(Folha, SemAnimacaoAbreDentroDeAbrirEPropriedadesForaDaFaixa)
{
    Cena c;
    c.folha->Duracao = 0;
    c.folha->setTamanhoAberto(0);   // ignored
    c.folha->setTamanhoAberto(-10); // ignored
    // No size was set with success before this, so 280 is the default.
    EXPECT_EQ(c.folha->TamanhoAberto(), 280);
    c.folha->Abrir();
    EXPECT_EQ(c.abriu, 1);
    EXPECT_EQ(c.folha->geometry(), QRect(720, 0, 280, 600));
    // At the bottom the size becomes a height: 600 − 280 = 320, and 600 − 200 = 400 after the next
    // change.
    c.folha->setLado(lfBaixo); // re-placed at once
    EXPECT_EQ(c.folha->geometry(), QRect(0, 320, 1000, 280));
    c.folha->setTamanhoAberto(200);
    EXPECT_EQ(c.folha->geometry(), QRect(0, 400, 1000, 200));
    c.folha->Fechar();
    EXPECT_EQ(c.fechou, 1);
    EXPECT_FALSE(c.folha->isVisible());

    TFolhaC orfa; // no parent: neither opens nor places itself
    orfa.Abrir();
    EXPECT_FALSE(orfa.Aberta());
}

TEST(Folha, CortinaEscurecidaFechaNoCliqueEFocoVaiEVolta)
{
    Cena c;
    c.folha->Duracao = 0;
    c.folha->Abrir();
    TCortinaC* cortina = c.folha->Cortina();
    ASSERT_NE(cortina, nullptr);
    EXPECT_TRUE(cortina->isVisible());
    EXPECT_EQ(cortina->geometry(), c.janela.rect());
    // The picture keeps (255 − 120)/255 of the background #f0f4f8 under black.
    const QColor px = cortina->Snapshot().pixelColor(600, 500);
    EXPECT_NEAR(px.red(), 0xf0 * 135 / 255, 2);
    EXPECT_NEAR(px.blue(), 0xf8 * 135 / 255, 2);
    // The sheet is not in its own picture.
    EXPECT_EQ(cortina->Snapshot().pixelColor(900, 300), px);
    EXPECT_EQ(QApplication::focusWidget(), c.dentro);
    const QImage img = Retratar(&c.janela, QStringLiteral("folha_aberta"));
    EXPECT_EQ(img.pixelColor(900, 300), ParaQColor(Paleta.Superficie)); // the sheet, on top

    // The point clicked below is on the curtain, left of the sheet that starts at 720.
    c.folha->FecharNoScrim = false;
    QTest::mouseClick(cortina, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(c.folha->Aberta());
    c.folha->FecharNoScrim = true;
    QTest::mouseClick(cortina, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(c.folha->Aberta());
    EXPECT_EQ(QApplication::focusWidget(), c.fora);

    // The control that had the focus was freed meanwhile: nothing to give back.
    c.folha->Abrir();
    // Qt takes a deleted child out of its parent, so janela will not delete it a second time.
    delete c.fora;
    c.folha->Fechar();
    EXPECT_EQ(c.folha->FocoAntes(), nullptr);
}

TEST(Folha, SemParadaDeTabulacaoOFocoDependeDaCortina)
{
    for (bool comScrim : {false, true}) {
        SCOPED_TRACE(comScrim);
        Cena c;
        c.folha->Duracao = 0;
        c.folha->ComScrim = comScrim;
        // With its only field refusing focus, the sheet has no inner control to hand it to.
        c.dentro->setFocusPolicy(Qt::NoFocus);
        c.folha->Abrir();
        EXPECT_EQ(c.folha->Cortina() != nullptr, comScrim);
        // With a curtain the focus must leave the covered control, so the sheet takes it itself;
        // without one the outer field keeps it. The casts give both branches of the conditional
        // one common type.
        EXPECT_EQ(QApplication::focusWidget(), comScrim ? static_cast<QWidget*>(c.folha)
                                                        : static_cast<QWidget*>(c.fora));
        c.folha->Fechar();
        EXPECT_EQ(QApplication::focusWidget(), c.fora);
    }
}
