/*
 * Tests the prompts that ask for a single value, a text, number, password or date, and the
 * on-screen keypad they share. TRegrasObterCampo is checked first without a window: the opening
 * text, the keys it accepts and the minimum length. The window tests then register a callback with
 * teste::quandoModal, make the blocking call, and let the callback type and close the prompt
 * before the caller's variable is checked. Whether the keypad shows depends on the global hook set
 * through DefinirTecladoNaTela, so tests that change it must put it back.
 */
#include "shell/administrador_form.h"
#include "shell/dialogos.h"
#include "shell/obter_campo.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/teclado_tela.h"
#include "suporte_telas.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {
using Op = TCOperacaoCampo;

// Builds the rules for one field. A limit of 0 means no limit, as the 'x' accepted by an empty
// tcString with a maximum of 0 shows.
TRegrasObterCampo regras(Op op, const QString& valor, int max = 0, int min = 0) {
    TRegrasObterCampo r;
    r.Operacao = op;
    r.TamanhoMaximo = max;
    r.TamanhoMinimo = min;
    r.DefinirValor(valor);
    return r;
}

// Sets the global hook for one scope and clears it on the way out, also when an ASSERT leaves the
// test early.
struct TecladoNaTela {
    explicit TecladoNaTela(bool v) { DefinirTecladoNaTela([v] { return v; }); }
    ~TecladoNaTela() { DefinirTecladoNaTela({}); }
};
} // namespace

TEST(ObterCampoRegras, TextoAoAbrir) {
    struct Caso {
        Op op;
        QString valor;
        QString esperado;
    };
    // A tcDouble gets two decimals when it is empty or has fewer ("12,5" becomes "12,50"), but
    // "0", "abc" and "1,234" are left as they came. A blank tcInteger becomes "0", and a password
    // is not shown when the prompt opens.
    const Caso casos[] = {
        {Op::tcDouble, "", "0,00"},       {Op::tcDouble, "0", "0"},       {Op::tcDouble, "abc", "abc"},
        {Op::tcDouble, "12,5", "12,50"},  {Op::tcDouble, "1,234", "1,234"}, {Op::tcInteger, "", "0"},
        {Op::tcInteger, " ", "0"},         {Op::tcInteger, "7", "7"},       {Op::tcSenha, "segredo", ""},
        {Op::tcString, "Mesa 4", "Mesa 4"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(regras(c.op, c.valor).TextoAoMostrar(), c.esperado) << c.valor.toStdString();
    // The comma is the decimal mark, so "12,5" is read as 12.5.
    EXPECT_DOUBLE_EQ(regras(Op::tcDouble, "12,5").ValorInicial, 12.5);
    EXPECT_DOUBLE_EQ(regras(Op::tcDouble, "0").ValorInicial, 0.0);
}

TEST(ObterCampoRegras, TeclasAceitas) {
    struct Caso {
        Op op;
        int max;
        QString atual;
        QChar c;
        bool aceita;
    };
    // A tcDouble takes digits and a comma but no dot, and a tcInteger refuses the comma too. At
    // the maximum length a tcString still lets backspace and Enter through; otherwise a full field
    // could be neither corrected nor confirmed.
    const Caso casos[] = {
        {Op::tcDouble, 0, "1", '5', true},   {Op::tcDouble, 0, "1", ',', true},  {Op::tcDouble, 0, "1", '.', false},
        {Op::tcDouble, 0, "1", 'a', false},  {Op::tcInteger, 0, "1", ',', false}, {Op::tcInteger, 0, "1", '9', true},
        {Op::tcString, 0, "", 'x', true},    {Op::tcString, 4, "abcd", 'e', false}, {Op::tcString, 4, "abcd", '\b', true},
        {Op::tcString, 4, "abcd", '\r', true}, {Op::tcString, 4, "abc ", 'd', true},  // trimmed length counts
    };
    for (const auto& c : casos) {
        TRegrasObterCampo r = regras(c.op, "", c.max);
        EXPECT_EQ(r.AceitaCaractere(c.c, c.atual), c.aceita) << c.atual.toStdString() << " + " << int(c.c.unicode());
    }
    const TRegrasObterCampo m = regras(Op::tcString, "", 0, 3);
    // "ab " has three characters but only two once trimmed, so it is under the minimum. An empty
    // result means the text is accepted.
    EXPECT_EQ(m.ConferirConfirmacao("ab "), "O Tamanho Mínimo para este campo e: 3");
    EXPECT_EQ(m.ConferirConfirmacao("abc"), "");
}

TEST(ObterCampoTela, DigitaConfirmaERecusaCurto) {
    teste::prepararTela();
    // ObterCampo opens its real window even with the recorder installed; the recorder only
    // collects the messages the prompt sends.
    TDialogosGravados fake;
    EscopoDialogos escopo(&fake);
    bool viu = false;
    teste::quandoModal([&](QWidget* w) {
        auto* f = qobject_cast<TFObterCampo*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Desconto");
        EXPECT_EQ(f->lbTitulo()->text(), "Desconto %:");
        EXPECT_EQ(f->Edit1()->text(), "0,00");
        EXPECT_EQ(f->focusWidget(), f->Edit1());
        EXPECT_FALSE(f->PainelTeclado()->isVisible());  // no on-screen keyboard on this workstation
        EXPECT_EQ(f->BtnConfirmar()->text(), "&Confirmar");
        f->Edit1()->clear();
        // The keys go in one at a time and 'a', '.' and 'x' are dropped, which leaves "12,5".
        QTest::keyClicks(f->Edit1(), "1a2.,5x");
        EXPECT_EQ(f->Edit1()->text(), "12,5");
        teste::salvarFoto(f, "obter_campo");
        viu = true;
        QTest::keyClick(f->Edit1(), Qt::Key_Return);
    });
    QString valor;
    EXPECT_TRUE(ObterCampo("Desconto", "Desconto %:", valor, 0, 0, TCOperacaoCampo::tcDouble));
    EXPECT_TRUE(viu);
    // The value comes back as typed: the two-decimal form applies to the opening text and not to
    // the result.
    EXPECT_EQ(valor, "12,5");

    // Too short: the message, the prompt stays; Esc then cancels and empties the value.
    int tentativas = 0;
    // The prompt opens with "antes" already in the box, so the too-short message depends on the
    // typing replacing that text. Appended to it, "ab " would pass the minimum of 3.
    teste::quandoModal([&](QWidget* w) {
        auto* f = qobject_cast<TFObterCampo*>(w);
        QTest::keyClicks(f->Edit1(), "ab ");
        f->BtnConfirmar()->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(fake.Ultimo(), "O Tamanho Mínimo para este campo e: 3");
        ++tentativas;
        QTest::keyClick(f, Qt::Key_Escape);
    });
    valor = "antes";
    EXPECT_FALSE(ObterCampo("Motivo", "Informe o motivo", valor, 10, 3, TCOperacaoCampo::tcString));
    // A count of 1 shows that the refusal kept the same window open and did not start a second
    // prompt.
    EXPECT_EQ(tentativas, 1);
    EXPECT_TRUE(valor.isEmpty());
}

TEST(ObterCampoTela, SenhaEscondidaETecladoNaTela) {
    teste::prepararTela();
    TecladoNaTela sim(true);
    teste::quandoModal([&](QWidget* w) {
        auto* f = qobject_cast<TFObterCampo*>(w);
        EXPECT_EQ(f->Edit1()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->Edit1()->text(), "");
        EXPECT_TRUE(f->PainelTeclado()->isVisible());
        // With the keypad in use the captions have no "&", unlike the "&Confirmar" expected
        // without it.
        EXPECT_EQ(f->BtnConfirmar()->text(), "Confirmar");
        EXPECT_EQ(f->BtnCancelar()->text(), "Cancelar");
        // The on-screen keys type into the edit.
        for (auto* b : f->PainelTeclado()->findChildren<QPushButton*>())
            if (b->text() == "7" || b->text() == "Q")
                b->click();
        // The key labelled "Q" types a lower-case letter.
        EXPECT_EQ(f->Edit1()->text(), "7q");
        teste::salvarFoto(f, "obter_campo_teclado");
        f->BtnConfirmar()->click();
    });
    // The old password neither appears in the box nor mixes with the new one: the result is just
    // what was typed.
    QString valor = "velha";
    EXPECT_TRUE(ObterCampo("Senha", "Digite a senha", valor, 0, 0, TCOperacaoCampo::tcSenha));
    EXPECT_EQ(valor, "7q");
}

TEST(ObterDataTela, PropoeHojeEDevolveInvalidaAoCancelar) {
    teste::prepararTela();
    // A fixed day makes the proposed date predictable and shows that it comes from the program
    // clock and not from the computer's.
    RelogioFixo relogio(QDateTime(QDate(2027, 1, 1), QTime(0, 20)));
    teste::quandoModal([](QWidget* w) {
        auto* f = qobject_cast<TFObterData*>(w);
        EXPECT_EQ(f->edtData()->date(), QDate(2027, 1, 1)); // the program clock's day
        teste::salvarFoto(f, "obter_data");
        f->BtnCancelar()->click();
    });
    QDateTime d;
    EXPECT_FALSE(ObterData(d));
    EXPECT_FALSE(d.isValid());
    teste::quandoModal([](QWidget* w) { qobject_cast<TFObterData*>(w)->BtnConfirmar()->click(); });
    // A valid date passed in takes the place of today as the proposal, so confirming at once
    // returns it unchanged.
    d = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
    EXPECT_TRUE(ObterData(d));
    EXPECT_EQ(d.date(), QDate(2026, 3, 9));
}

TEST(TecladoTela, OcultarSoSemTecladoNaTela) {
    teste::prepararTela();
    for (const bool usa : {false, true}) {
        // Created inside the loop so that the hook is cleared before the next round sets its own
        // value.
        TecladoNaTela hook(usa);
        QWidget form;
        auto* v = new QVBoxLayout(&form);
        v->addWidget(new QLabel("Valor", &form));
        auto* teclado = new TTecladoTela(TTecladoTela::Layout::NumPad, &form);
        v->addWidget(teclado);
        form.show();
        // Measured while the keypad is still showing, as the reference for both outcomes: the form
        // shrinks when the keypad is hidden and keeps its height when it stays.
        const int altura = form.height();
        OcultarTecladoNaTela(&form, false);
        EXPECT_EQ(teclado->isVisible(), usa);
        if (usa)
            EXPECT_EQ(form.height(), altura);
        else
            EXPECT_LT(form.height(), altura);
    }
}

TEST(TecladoTela, TecladoNumericoDoAdministradorDigitaNaSenha) {
    teste::prepararTela();
    TecladoNaTela sim(true);
    TFADM f(TPedidoAdministrador{"Administrador", {{3, "ANA SOUZA"}}});
    f.show();
    ASSERT_TRUE(f.PainelTeclado()->isVisible());
    f.Senha()->setFocus();
    // The outer loop sets the order of the presses, since the inner one visits buttons in the
    // order of the form's children. The text goes "1", "12", "1" after the backspace, then "19".
    for (const char* t : {"1", "2", "⌫", "9"})
        for (auto* b : f.PainelTeclado()->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(t))
                b->click();
    EXPECT_EQ(f.Senha()->text(), "19");
    teste::salvarFoto(&f, "administrador_teclado");
}
