/*
 * Checks TInputC from two sides: by preparing a dialog and reading Validar, the edit and the
 * footer, and by running the blocking calls Moeda, Texto and Numero. Such a call does not return
 * until its dialog closes, so the steps are queued with quandoAbrir before it and end by accepting
 * or cancelling. The caller's variable is then compared, since it is both the initial value and
 * the result.
 */
#include "controles/foundation/input.h"
#include "controles/foundation/rodape_assistente.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// Runs `passos` on the modal dialog once it is open.
void quandoAbrir(std::function<void(TInputC*)> passos) {
    // The zero timer fires only once an event loop runs, which here is the loop of the modal call
    // that follows. The steps therefore find the dialog already active.
    QTimer::singleShot(0, [passos] {
        auto* d = qobject_cast<TInputC*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        passos(d);
    });
}

} // namespace

// The last separator is the decimal one and earlier ones are dropped: "1.234,56" and "1,234.56"
// both give 1234.56, while "1.000.000" reads as 1000.000. A minus counts only ahead of the digits,
// so "5-5" gives 55.
TEST(ValorMoeda, LeituraDoTextoDeDinheiro) {
    struct Caso { const char* texto; bool ok; double valor; };
    for (auto c : {Caso{"R$ 1.234,56", true, 1234.56}, Caso{"1,234.56", true, 1234.56}, Caso{"1.234", true, 1.234},
                   Caso{"-5,5", true, -5.5}, Caso{"5-5", true, 55}, Caso{"-", false, 0}, Caso{"abc", false, 0},
                   Caso{"", false, 0}, Caso{"  ", false, 0}, Caso{"10", true, 10}, Caso{"R$ -0,50", true, -0.5},
                   Caso{"1.000.000", true, 1000.0}}) {
        // Starts at 99 so that a refused text must be seen to write 0, not merely leave the
        // variable alone.
        double v = 99;
        EXPECT_EQ(TInputC::ValorMoedaDe(c.texto, v), c.ok) << c.texto;
        EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
    }
}

TEST(Input, ValidacaoDeMoedaComMinimoEMaximo) {
    TInputC d;
    // The numbers are initial value, minimum and maximum. An initial 0 leaves the field empty, and
    // a maximum of 0 means no upper limit.
    d.PrepararMoeda("Valor", "Valor:", 0, 10, 0);
    EXPECT_TRUE(d.edValor->text().isEmpty());
    d.edValor->setText("1000000");
    EXPECT_EQ(d.Validar(), ""); // no maximum
    d.edValor->setText("5");
    EXPECT_EQ(d.Validar(), "O menor valor aceito e R$ 10,00.");
    d.edValor->setText("x");
    EXPECT_EQ(d.Validar(), "Informe um valor em reais.");
    TInputC m;
    m.PrepararMoeda("Valor", "Valor:", 12.5, 10, 100);
    EXPECT_EQ(m.edValor->text(), "R$ 12,50");
    m.edValor->setText("150");
    EXPECT_EQ(m.Validar(), "O maior valor aceito e R$ 100,00.");
}

TEST(Input, ValidacaoDeNumeroETexto) {
    TInputC d;
    d.PrepararNumero("Qtd", "Quantidade:", 0, 1, 0);
    EXPECT_TRUE(d.edValor->text().isEmpty());
    EXPECT_EQ(d.Validar(), "Informe um valor.");
    d.edValor->setText("0");
    EXPECT_EQ(d.Validar(), "O menor valor aceito é 1.");
    TInputC n;
    // The initial 7 lies above the maximum of 5. It is shown as given, not clamped, and only
    // Validar refuses it.
    n.PrepararNumero("Qtd", "Quantidade:", 7, 1, 5);
    EXPECT_EQ(n.edValor->text(), "7");
    EXPECT_EQ(n.Validar(), "O maior valor aceito é 5.");
    TInputC t;
    t.PrepararTexto("Obs", "Observação:", "", 10, false);
    EXPECT_EQ(t.Validar(), "");
    EXPECT_EQ(t.edValor->maxLength(), 10);
}

TEST(Input, ErroSoDepoisDeDigitarERodapeRecusaEnquantoInvalido) {
    TInputC d;
    d.PrepararNumero("Qtd", "Quantidade:", 0, 1, 10);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The footer refuses and gives its reason from the start, while the error mark waits for the
    // first key.
    EXPECT_FALSE(d.ftrRodape->PodeAvancar());
    EXPECT_EQ(d.ftrRodape->Status(), "Informe um valor.");
    EXPECT_FALSE(d.ErroVisivel());
    QTest::keyClicks(d.edValor, "0");
    EXPECT_TRUE(d.ErroVisivel());
    EXPECT_EQ(d.ftrRodape->Status(), "O menor valor aceito é 1.");
    QTest::keyClick(d.edValor, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()); // Enter refused while invalid
    QTest::keyClicks(d.edValor, "x"); // digits only
    EXPECT_EQ(d.edValor->text(), "0");
}

TEST(Input, MoedaDigitadaDoInicioAoValorAceito) {
    double valor = 0;
    quandoAbrir([](TInputC* d) {
        EXPECT_TRUE(d->edValor->hasFocus());
        QTest::keyClicks(d->edValor, "1.234,5");
        EXPECT_TRUE(d->ftrRodape->PodeAvancar());
        QTest::keyClick(d->edValor, Qt::Key_Return);
    });
    EXPECT_TRUE(TInputC::Moeda("Troco", "Valor recebido:", valor, 0, 5000));
    EXPECT_DOUBLE_EQ(valor, 1234.5);
}

TEST(Input, TextoAparadoEEscCancela) {
    QString valor = "antigo";
    quandoAbrir([](TInputC* d) {
        // The old text opens selected, so the typed text replaces it. The length argument 0 sets
        // no limit, as all 14 typed characters go in before the trim.
        EXPECT_EQ(d->edValor->selectedText(), "antigo");
        QTest::keyClicks(d->edValor, "  sem cebola  ");
        QTest::keyClick(d->edValor, Qt::Key_Enter);
    });
    EXPECT_TRUE(TInputC::Texto("Observação", "Texto:", valor, 0, true));
    EXPECT_EQ(valor, "sem cebola");
    quandoAbrir([](TInputC* d) { QTest::keyClick(d->edValor, Qt::Key_Escape); });
    EXPECT_FALSE(TInputC::Texto("Observação", "Texto:", valor, 0, true));
    EXPECT_EQ(valor, "sem cebola");
    int n = 4;
    quandoAbrir([](TInputC* d) {
        // Without the selection the 9 could join the 4 already there, and 49 is above the maximum
        // of 10.
        d->edValor->selectAll();
        QTest::keyClicks(d->edValor, "9");
        d->ftrRodape->Disparar(awAvancar);
    });
    EXPECT_TRUE(TInputC::Numero("Qtd", "Quantidade:", n, 1, 10));
    EXPECT_EQ(n, 9);
}
