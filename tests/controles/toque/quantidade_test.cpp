/*
 * Drives a quantity stepper and its focusable wrapper from code, mouse and keyboard, checking the
 * value after each move along with the change events it fired. A new value is rounded in integer
 * mode and held within the limits, and the event fires only when the result differs from the old
 * value. With a key field the stepper keeps one value per key, so moving the dataset switches the
 * value shown. The wrapper adds focus, a text being typed and a loading phase, and reports changes
 * under its own identity.
 */
#include "controles/grid/quantidade.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

// A fresh stepper stands at 0 with a step of 1 and a floor of 0, so the first Menos has nowhere to
// go and fires nothing. The log ends as {1, 2}: Mais gives 1, SetValor(7) is cut to the maximum of
// 2, and the next Mais stays at 2 without an event.
TEST(Quantidade, StepsClampAndFireOnlyOnAChange)
{
    TQuantidadeC q;
    std::vector<double> eventos;
    q.OnMudou = [&](QObject*, int, const QString&, double v) { eventos.push_back(v); };
    q.Menos();
    EXPECT_DOUBLE_EQ(q.Valor(), 0);
    q.Mais();
    EXPECT_DOUBLE_EQ(q.Valor(), 1);
    q.SetMaximo(2);
    q.SetValor(7);
    EXPECT_DOUBLE_EQ(q.Valor(), 2);
    q.Mais();
    EXPECT_EQ(eventos, (std::vector<double>{1, 2}));
    // A maximum of 0 means no upper limit, which is why 1000 is kept whole.
    q.SetMaximo(0);
    q.SetValor(1000);
    EXPECT_DOUBLE_EQ(q.Valor(), 1000);
    // Steps of zero or below are refused and the old step stays.
    q.SetPasso(0);
    q.SetPasso(-1);
    EXPECT_DOUBLE_EQ(q.Passo(), 1);
    q.SetSomenteLeitura(true);
    q.Mais();
    EXPECT_DOUBLE_EQ(q.Valor(), 1000);
}

// Rounding applies to the result of a step, not to the step itself, so with a step of 0.5 the
// value climbs from 1 to 2 but Menos cannot leave 2 again.
TEST(Quantidade, IntegerModeRoundsHalfAwayFromZero)
{
    TQuantidadeC q;
    q.SetPasso(0.5);
    q.SetValor(1);
    int eventos = 0;
    q.OnMudou = [&](QObject*, int, const QString&, double) { ++eventos; };
    q.Mais();
    EXPECT_DOUBLE_EQ(q.Valor(), 2); // 1.5 → 2
    q.Menos();
    EXPECT_DOUBLE_EQ(q.Valor(), 2); // 1.5 → 2 again: nothing changes
    EXPECT_EQ(eventos, 1);
    // The floor goes down first, since the default of 0 would hide the rounding of a negative
    // half.
    q.SetMinimo(-10);
    q.SetValor(-2.5);
    EXPECT_DOUBLE_EQ(q.Valor(), -3);

    TQuantidadeC d;
    d.SetTipo(tqDecimal);
    d.SetValor(1.5);
    EXPECT_EQ(d.FormatarQuantidade(d.Valor()), QStringLiteral("1,500"));
}

// OnObterValor supplies the starting value the first time a key is read; after that the stored
// value answers. That is why B still reads 6 after a trip to A, and why the question list holds
// each key once.
TEST(Quantidade, OneValuePerCardKeyAskedOncePerKeyAndRoundedOnTheTypeSwitch)
{
    ConjuntoDados ds;
    ds.AdicionarCampo("chave", TipoCampo::Texto, 5);
    ds.Open();
    ds.AppendRecord({QStringLiteral("A")});
    ds.AppendRecord({QStringLiteral("B")});
    ds.First();
    TQuantidadeC q;
    q.SetTipo(tqDecimal);
    q.SetDataSource(&ds);
    q.SetCampoChave(QStringLiteral("chave"));
    QStringList perguntas;
    q.OnObterValor = [&](QObject*, int, const QString& chave, double& v) {
        perguntas << chave;
        v = chave == QLatin1String("A") ? 2.5 : 5;
    };
    QStringList mudancas;
    q.OnMudou = [&](QObject*, int, const QString& chave, double) { mudancas << chave; };
    EXPECT_DOUBLE_EQ(q.Valor(), 2.5);
    ds.Next();
    EXPECT_DOUBLE_EQ(q.Valor(), 5);
    q.Mais();
    EXPECT_EQ(mudancas, QStringList{QStringLiteral("B")});
    ds.First();
    EXPECT_DOUBLE_EQ(q.Valor(), 2.5);
    ds.Next();
    EXPECT_DOUBLE_EQ(q.Valor(), 6);
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Switching to integer also rounds what is already stored: A goes from 2.5 to 3 without a new
    // question.
    q.SetTipo(tqInteiro);
    ds.First();
    EXPECT_DOUBLE_EQ(q.Valor(), 3);
    q.Invalidar();
    EXPECT_DOUBLE_EQ(q.Valor(), 3); // asked again: the answer is rounded as it is stored
    EXPECT_EQ(perguntas.size(), 3);
}

// PerguntarValor stands in for the dialog: it receives the current value as formatted text,
// overwrites it with the answer and returns true to accept. The lambda reads resposta by
// reference, so changing that variable changes the next answer.
TEST(Quantidade, TypedAnswerGoesThroughTheDialog)
{
    TQuantidadeC q;
    q.SetTipo(tqDecimal);
    q.SetPermitirDigitar(true);
    QString oferecido;
    QString resposta = QStringLiteral("1.5");
    q.PerguntarValor = [&](bool decimal, QString& texto, int&) {
        EXPECT_TRUE(decimal);
        oferecido = texto;
        texto = resposta;
        return true;
    };
    q.Digitar();
    EXPECT_EQ(oferecido, QStringLiteral("0,000"));
    EXPECT_DOUBLE_EQ(q.Valor(), 1.5);
    // An accepted answer that is not a number leaves the old value in place.
    resposta = QStringLiteral("abc");
    q.Digitar();
    EXPECT_DOUBLE_EQ(q.Valor(), 1.5);
    double v = 0;
    EXPECT_TRUE(TQuantidadeC::ValorDeTexto(QStringLiteral("1,5"), v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(TQuantidadeC::ValorDeTexto(QStringLiteral("  "), v));
}

// A step needs press and release on the same button, so sliding from minus to plus cancels both.
// The full clicks afterwards show that the cancelled press left nothing behind.
TEST(Quantidade, PressOnMinusReleasedOverPlusDoesNothing)
{
    QWidget tela;
    tela.resize(200, 60);
    TQuantidadeC q(&tela);
    q.setGeometry(10, 10, 120, 32);
    q.SetValor(3);
    tela.show();
    QTest::mousePress(&q, Qt::LeftButton, {}, q.AreaMenos().center());
    QTest::mouseMove(&q, q.AreaMais().center());
    QTest::mouseRelease(&q, Qt::LeftButton, {}, q.AreaMais().center());
    EXPECT_DOUBLE_EQ(q.Valor(), 3);
    QTest::mouseClick(&q, Qt::LeftButton, {}, q.AreaMais().center());
    EXPECT_DOUBLE_EQ(q.Valor(), 4);
    QTest::mouseClick(&q, Qt::LeftButton, {}, q.AreaMenos().center());
    EXPECT_DOUBLE_EQ(q.Valor(), 3);
    EXPECT_TRUE(q.ConsomeClique(q.AreaMais().center()));
    EXPECT_FALSE(q.ConsomeClique(q.AreaValor().center()));
}

// Typed digits live in a separate edit text until Return or loss of focus commits them, and Escape
// throws them away. Events must carry the wrapper as sender, not the stepper inside it.
TEST(QuantidadeFoco, TypedDigitsShowWithACaretAndTheKeyTable)
{
    QWidget tela;
    tela.resize(240, 80);
    auto* q = new TQuantidadeFocoC(&tela);
    q->setGeometry(10, 10, 120, 32);
    q->Stepper()->SetPermitirDigitar(true);
    q->Stepper()->SetMaximo(50);
    std::vector<double> eventos;
    q->OnMudou = [&](QObject* s, int, const QString&, double v) {
        EXPECT_EQ(s, q);
        eventos.push_back(v);
    };
    tela.show();
    // Key focus needs an active window, so this comes before setFocus.
    QApplication::setActiveWindow(&tela);
    q->setFocus();
    QTest::keyClicks(q, QStringLiteral("12"));
    EXPECT_EQ(q->Stepper()->TextoEmEdicao(), QStringLiteral("12"));
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("quantidade_digitando"));
    QTest::keyClick(q, Qt::Key_Escape);
    EXPECT_FALSE(q->Digitando());
    EXPECT_DOUBLE_EQ(q->Valor(), 0);
    QTest::keyClicks(q, QStringLiteral("1,2"));
    EXPECT_EQ(q->Stepper()->TextoEmEdicao(), QStringLiteral("12")); // no comma in integer mode
    QTest::keyClick(q, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(q->Valor(), 12);
    // Each row starts from the value the previous one left, beginning at 12, so the order matters.
    // The page keys move ten steps: 12 becomes 22, while 1 minus 10 is held at 0.
    struct {
        Qt::Key tecla;
        double valor;
    } passos[] = {{Qt::Key_Up, 13},       {Qt::Key_Down, 12}, {Qt::Key_PageUp, 22},
                  {Qt::Key_End, 50},      {Qt::Key_Home, 0},  {Qt::Key_Plus, 1},
                  {Qt::Key_PageDown, 0}};
    for (const auto& p : passos) {
        QTest::keyClick(q, p.tecla);
        EXPECT_DOUBLE_EQ(q->Valor(), p.valor) << p.tecla;
    }
    // Without a maximum, End has no target, so the value stays at 0 and no event is added. The
    // eight events are the typed 12 plus the seven rows of the table.
    q->Stepper()->SetMaximo(0);
    QTest::keyClick(q, Qt::Key_End);
    EXPECT_DOUBLE_EQ(q->Valor(), 0);
    q->Stepper()->SetMaximo(50);
    EXPECT_EQ(eventos.size(), 8u);

    q->Stepper()->SetTipo(tqDecimal);
    // In decimal mode a dot is taken as the comma, and a second separator is dropped.
    QTest::keyClicks(q, QStringLiteral("1.5,"));
    EXPECT_EQ(q->Stepper()->TextoEmEdicao(), QStringLiteral("1,5"));
    q->clearFocus();
    EXPECT_DOUBLE_EQ(q->Valor(), 1.5);
    EXPECT_FALSE(q->Digitando());
}

// Between IniciarCarga and Loaded, values and limits can arrive in any order without events. The
// first Mais after loading fires OnMudou and OnClick once each.
TEST(QuantidadeFoco, AValueSetWhileLoadingWaitsForTheLimitsAndFiresNothing)
{
    TQuantidadeFocoC q;
    int eventos = 0, cliques = 0;
    q.OnMudou = [&](QObject*, int, const QString&, double) { ++eventos; };
    q.OnClick = [&](TQuantidadeFocoC*) { ++cliques; };
    q.IniciarCarga();
    q.SetValor(1);
    q.Stepper()->SetMinimo(1);
    q.Stepper()->SetMaximo(20);
    q.Loaded();
    EXPECT_DOUBLE_EQ(q.Valor(), 1);
    EXPECT_EQ(eventos, 0);
    EXPECT_EQ(cliques, 0);
    q.Mais();
    EXPECT_EQ(eventos, 1);
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(q.AlturaIdeal(), 28);
}

TEST(QuantidadeFoco, ReadOnlyIgnoresKeysButTakesTheFocus)
{
    QWidget tela;
    tela.resize(240, 80);
    auto* outro = new TQuantidadeFocoC(&tela);
    outro->setGeometry(140, 10, 90, 28);
    auto* q = new TQuantidadeFocoC(&tela);
    q->setGeometry(10, 10, 120, 32);
    q->Stepper()->SetSomenteLeitura(true);
    q->Stepper()->SetEstilo(eqSegmentado);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // The other control takes the focus first, so the later check proves that the click moved it.
    // The click lands on the inner stepper, yet the wrapper ends up focused.
    outro->setFocus();
    QTest::mouseClick(q->Stepper(), Qt::LeftButton, {}, q->Stepper()->AreaMais().center());
    EXPECT_TRUE(q->hasFocus());
    QTest::keyClick(q, Qt::Key_Up);
    QTest::keyClicks(q, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(q->Valor(), 0);
    EXPECT_FALSE(q->AreaDoAnel().isEmpty());
    mesalto::teste::Retratar(&tela, QStringLiteral("quantidade_segmentada"));
}
