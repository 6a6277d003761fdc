/*
 * Exercises the till's dialogs as live widgets over the fixture's database connection: a test
 * builds a dialog, loads it, shows it without blocking, then clicks, types and reads back the
 * result and the data. Refusals and questions are checked through the fixture's dialogos, which
 * keeps the last message and gives out prepared answers. Touch mode is a hook set by a free
 * function, not a property of one dialog, so a test that turns it on must clear it again or later
 * size checks would measure the wrong layout. The supervisor tests add a fixture whose commands
 * record their names, so a test can tell which command a button or key ran.
 */
#include "apoio.h"
#include "pagamento_caixa_telas/dialogos_caixa.h"
#include "pagamento_caixa_telas/supervisor.h"
#include "shell/caixa_mudou.h"
#include "shell/alerta.h"
#include "shell/dialogos.h"
#include "shell/tamanho_dedo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace mesalto::pagamento::caixa_telas {
namespace {

using namespace teste;
using caixa::TOperacaoInformada;

// Uses show() instead of exec(), so control comes back to the test with the dialog open. Key and
// focus checks need an active window, hence the activation, and the short wait lets pending layout
// and focus events run before sizes or hasFocus() are read.
void mostrar(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    QTest::qWait(10);
}

// Row 0 is the blank "nothing chosen" entry with code 0, so real entries start at index 1.
// Preparar is given codes, not indexes: code 4 selects "Suprimentos de caixa", which is row 1.
const QList<TItemLista> Planos{{0, QString()}, {4, U("Suprimentos de caixa")}, {7, U("Retiradas")}};
const QList<TItemLista> Clientes{{0, QString()}, {20, U("Maria da Silva Santos")}};

TEST_F(CaixaTelasTeste, SuprimentoMostraEDevolveOValor) {
    TConfigOperacoesCaixa cfg;
    // Opens the plan lookup. The client lookup stays disabled, which is why the client code must
    // come back as 0 at the end.
    cfg.InformaPlano = true;
    TFSuprimentoSangria f(cfg);
    // The braces hold amount, reason, plan code and client code, in the order Dados() is read
    // below. An empty Currency must show as "0,00", not as an empty field.
    f.Preparar(TTipoOperacaoTela::Suprimento, {Currency(), {}, 4, 0}, Planos, Clientes);
    mostrar(&f);
    Retratar(&f, QStringLiteral("suprimento"));
    EXPECT_EQ(f.windowTitle(), U("Suprimento"));
    EXPECT_EQ(f.RotuloValor()->text(), U("Valor do Suprimento"));
    EXPECT_EQ(f.RotuloMotivo()->text(), U("Motivo do Suprimento"));
    EXPECT_EQ(f.Valor()->text(), U("0,00"));
    EXPECT_EQ(f.Plano()->currentText(), U("Suprimentos de caixa"));
    EXPECT_TRUE(f.Plano()->isEnabled());
    EXPECT_FALSE(f.Cliente()->isEnabled());
    EXPECT_TRUE(f.Valor()->hasFocus());

    // Enter moves on like Tab.
    QTest::keyClick(f.Valor(), Qt::Key_Return);
    EXPECT_TRUE(f.Motivo()->hasFocus());

    // A refused amount must leave the dialog open with the focus back on the field at fault, so
    // the user can retype at once.
    f.Valor()->setText(U("12,x"));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Valor inválido: \"12,x\". Informe um valor como 1.234,56."));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Valor()->hasFocus());

    // The dot groups thousands and the comma marks decimals: "1.234,56" becomes 1234.56.
    f.Valor()->setText(U("1.234,56"));
    f.Motivo()->setText(U("troco inicial"));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Dados().Valor, R("1234.56"));
    EXPECT_EQ(f.Dados().Motivo, U("troco inicial"));
    EXPECT_EQ(f.Dados().CodPlanoConta, 4);
    EXPECT_EQ(f.Dados().CodCliente, 0);   // the disabled lookup gives nothing
}

TEST_F(CaixaTelasTeste, SangriaComClienteMotivoObrigatorioEEsc) {
    TConfigOperacoesCaixa cfg;
    // Opens the client lookup for a withdrawal. This test does not set InformaPlano, yet the plan
    // lookup is expected to be enabled too.
    cfg.ReceberNaSangria = true;
    cfg.MotivoObrigatorio = true;
    TFSuprimentoSangria f(cfg);
    f.Preparar(TTipoOperacaoTela::Sangria, {R("318.4"), {}, 7, 0}, Planos, Clientes);
    mostrar(&f);
    // Index 1 is the first client after the blank row, code 20, which Dados() must return once the
    // dialog is confirmed.
    f.Cliente()->setCurrentIndex(1);
    Retratar(&f, QStringLiteral("sangria_cliente"));
    EXPECT_EQ(f.windowTitle(), U("Sangria"));
    EXPECT_EQ(f.Valor()->text(), U("318,40"));   // starts at the available cash
    EXPECT_TRUE(f.Plano()->isEnabled());
    EXPECT_TRUE(f.Cliente()->isEnabled());
    // The reason is still empty, so this click must be refused and move the focus there. The same
    // click passes once the text is filled in.
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Motivo Obrigatório"));
    EXPECT_TRUE(f.Motivo()->hasFocus());
    f.Motivo()->setText(U("empréstimo"));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(f.Dados().CodCliente, 20);
    EXPECT_EQ(f.Dados().CodPlanoConta, 7);

    // Esc: nothing recorded.
    TFSuprimentoSangria g(cfg);
    g.Preparar(TTipoOperacaoTela::Sangria, {R("50"), {}, 7, 0}, Planos, Clientes);
    mostrar(&g);
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_EQ(g.result(), QDialog::Rejected);
    // The dialog was loaded with 50, but after Esc the amount reads as zero: a caller that looks
    // at Dados() without checking result() gets no amount to record.
    EXPECT_EQ(g.Dados().Valor, Currency());
}

// The on-screen keyboard panel: shown only where the workstation uses it,
// its keys type into the focused field; elsewhere hidden and the dialog narrower.
TEST_F(CaixaTelasTeste, SuprimentoComTecladoNaTela) {
    TConfigOperacoesCaixa cfg;
    // Built and shown before touch mode goes on, and kept open as the reference for the mouse
    // layout: its width and button height are compared with those of the touch dialog below.
    TFSuprimentoSangria sem(cfg);
    sem.Preparar(TTipoOperacaoTela::Suprimento, {Currency(), {}, 0, 0}, Planos, Clientes);
    mostrar(&sem);
    EXPECT_FALSE(sem.Teclado()->isVisible());

    shell::DefinirTecladoNaTela([] { return true; });
    TFSuprimentoSangria f(cfg);
    f.Preparar(TTipoOperacaoTela::Suprimento, {Currency(), {}, 0, 0}, Planos, Clientes);
    mostrar(&f);
    Retratar(&f, QStringLiteral("suprimento_teclado"));
    // The panel stays visible after the hook is cleared, so the dialog has settled its layout by
    // the time it is shown. Clearing comes before the ASSERT because a failed ASSERT leaves the
    // test at once and would keep touch mode on for the tests after it.
    shell::DefinirTecladoNaTela({});
    ASSERT_TRUE(f.Teclado()->isVisible());
    EXPECT_GT(f.width(), sem.width());
    // Buttons a finger hits: as tall as the keys beside them; with a mouse, their own size.
    for (QPushButton* b : {f.BotaoConfirmar(), f.BotaoCancelar()}) {
        EXPECT_GE(b->height(), 44) << b->text().toStdString();
        EXPECT_GE(b->width(), 120) << b->text().toStdString();
        // Maps the button's corner into the dialog's coordinates, so a button that is tall enough
        // but pushed partly outside the window still fails.
        EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    EXPECT_LT(sem.BotaoConfirmar()->height(), 44);
    // Presses the panel key with exactly this label. click() does not move the focus by itself, so
    // the character must land in the field that already had it. A label that is not found is
    // reported as a failure instead of passing as a key that typed nothing.
    const auto tecla = [&](const QString& t) {
        for (auto* b : f.Teclado()->findChildren<QPushButton*>())
            if (b->text() == t) {
                b->click();
                return;
            }
        ADD_FAILURE() << t.toStdString();
    };
    ASSERT_TRUE(f.Valor()->hasFocus());
    // Starting from the selected "0,00", the first key replaces the whole text and the rest
    // append: "1", "12", "12,", "12,5". Dados() then gives 12.5.
    for (const char* t : {"1", "2", ",", "5"})
        tecla(U(t));
    EXPECT_EQ(f.Valor()->text(), U("12,5"));   // the selected "0,00" replaced
    f.Motivo()->setFocus();
    // The keys are labelled in capitals but type small letters here: T R O C O must give "troco".
    for (const char* t : {"T", "R", "O", "C", "O"})
        tecla(U(t));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Dados().Valor, R("12.5"));
    EXPECT_EQ(f.Dados().Motivo, U("troco"));
}

TEST_F(CaixaTelasTeste, ContagemComCincoFormas) {
    // A line carries the payment form's code, its label and the amount as text. The code travels
    // with the line, so the last one must still read 5 after the count is saved.
    QList<TLinhaContagem> linhas{{1, U("Dinheiro"), U("0,00")},
                                 {2, U("Cartão de Crédito"), U("0,00")},
                                 {3, U("Cartão de Débito"), U("0,00")},
                                 {4, U("Pix"), U("0,00")},
                                 {5, U("Vale Refeição"), U("0,00")}};
    TFConferenciaFechamento f;
    f.MontarCampos(linhas);
    mostrar(&f);
    ASSERT_EQ(f.Edits().size(), 5);
    EXPECT_EQ(f.windowTitle(), U("Conferência Fechamento"));
    EXPECT_TRUE(f.Edits()[0]->hasFocus());
    // alignment() also carries the vertical flags, so the value is masked before the comparison.
    EXPECT_EQ(f.Edits()[0]->alignment() & Qt::AlignRight, Qt::AlignRight);
    f.Edits()[0]->setText(U("1.250,00"));
    // Enter goes to the next amount, and from the last to "Gravar".
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(f.Edits()[i], Qt::Key_Return);
        EXPECT_TRUE(f.Edits()[i + 1]->hasFocus()) << i;
    }
    QTest::keyClick(f.Edits()[4], Qt::Key_Return);
    EXPECT_TRUE(f.BotaoGravar()->hasFocus());
    // One decimal digit is valid input. This field is never corrected, yet a later click gets as
    // far as the confirmation question, so "86,9" was accepted; "doze" is what stops the first
    // click.
    f.Edits()[3]->setText(U("86,9"));
    f.Edits()[4]->setText(U("doze"));
    Retratar(&f, QStringLiteral("contagem"));
    // One label for each payment form and no other: an extra heading or hint label would break
    // this count.
    EXPECT_EQ(f.findChildren<QLabel*>().size(), 5);

    f.BotaoGravar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Valor inválido em Vale Refeição: \"doze\". Informe um valor como 1.234,56."));
    EXPECT_TRUE(f.Edits()[4]->hasFocus());
    f.Edits()[4]->setText(U("12"));
    // Answers are used in order, one per question: the first click on "Gravar" gets "no" and must
    // leave the count open, the second gets "yes" and closes it.
    dialogos.Respostas = {false, true};
    f.BotaoGravar()->click();   // "no": stays open
    EXPECT_EQ(dialogos.Ultimo(), U("Confirma os Valores Informados?"));
    EXPECT_TRUE(f.isVisible());
    f.BotaoGravar()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The texts come back as typed, not reformatted: "12" stays "12" and does not become "12,00".
    const auto l = f.Linhas();
    EXPECT_EQ(l[0].Texto, U("1.250,00"));
    EXPECT_EQ(l[4].Texto, U("12"));
    EXPECT_EQ(l[4].CodFormaPagamento, 5);
}

// A touch till: the count's buttons and amounts, the two questions of a
// close and Qt's print dialog a preview opens all take a finger's size;
// the questions read whole in their alert.
TEST_F(CaixaTelasTeste, NoToqueContagemPerguntasEImpressaoNoTamanhoDoDedo) {
    shell::DefinirTecladoNaTela([] { return true; });
    struct Volta {
        // A destructor clears the hook however the test is left, so touch mode cannot leak into
        // the next test.
        ~Volta() { shell::DefinirTecladoNaTela({}); }
    } volta;
    // Checks the minimum width and height of a finger target and that it lies wholly inside its
    // window. The name is printed on failure to tell which button was too small.
    auto dedo = [](QWidget* janela, QWidget* w, const char* nome) {
        EXPECT_GE(w->width(), 120) << nome;
        EXPECT_GE(w->height(), 44) << nome;
        EXPECT_TRUE(janela->rect().contains(QRect(w->mapTo(janela, QPoint(0, 0)), w->size()))) << nome;
    };
    TFConferenciaFechamento f;
    f.MontarCampos({{1, U("Dinheiro"), U("0,00")}, {2, U("Cartão de Crédito"), U("0,00")}});
    mostrar(&f);
    dedo(&f, f.BotaoGravar(), "Gravar");
    dedo(&f, f.BotaoCancelar(), "Cancelar");
    for (QLineEdit* e : f.Edits())
        EXPECT_GE(e->height(), 44);
    Retratar(&f, QStringLiteral("contagem_toque"));

    for (const char* pergunta : {"Confirma os Valores Informados?", "Deseja Fechar o Operador?"}) {
        // The alert is built directly instead of going through dialogos, so the real box with its
        // real captions can be measured.
        shell::TFAlerta a(U(pergunta), shell::TTipoAlerta::TASimNao);
        mostrar(&a);
        EXPECT_EQ(a.BtnConfirmar()->text(), U("Sim"));
        EXPECT_EQ(a.BtnCancelar()->text(), U("Não"));
        dedo(&a, a.BtnConfirmar(), "Sim");
        dedo(&a, a.BtnCancelar(), "Não");
        // Works out the room the wrapped question needs at the label's present width. If that
        // rectangle does not fit in the label, part of the question would be cut off on screen.
        const QRect texto = a.Texto()->fontMetrics().boundingRect(a.Texto()->contentsRect(), Qt::TextWordWrap |
                                                                  Qt::AlignCenter, a.Texto()->text());
        EXPECT_TRUE(a.Texto()->contentsRect().contains(texto)) << pergunta;
        // geometry() is relative to the label's parent, so the button's top is mapped to that same
        // parent before the two are compared. The text must end at or above the buttons.
        EXPECT_LE(a.Texto()->geometry().bottom(), a.BtnConfirmar()->mapTo(a.Texto()->parentWidget(), QPoint(0, 0)).y());
        Retratar(&a, QString::fromUtf8(pergunta).startsWith(U("Confirma")) ? QStringLiteral("pergunta_contagem_toque")
                                                                          : QStringLiteral("pergunta_fechar_toque"));
    }

    // Qt's own print dialog, as the preview's print button opens it
    shell::InstalarDialogosDoQtNoTamanhoDoDedo();
    QPrinter impressora;
    QPrintDialog d(&impressora, &f);
    QPushButton* imprimir = nullptr;
    // exec() below blocks, so the checks are queued first and run inside its event loop. The
    // reject() at the end is what lets exec() return; without it the test would hang.
    QTimer::singleShot(0, &d, [&] {
        // "Imprimir" in the program (Qt's pt_BR catalogue), the dialog's accepting button either way
        for (QDialogButtonBox* caixa : d.findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : caixa->buttons())
                if (b->isVisible() && caixa->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    imprimir = qobject_cast<QPushButton*>(b);
        // Guards against a null pointer when no visible accepting button was found. That case is
        // reported after exec(), where the pointer is expected to be set.
        if (imprimir)
            dedo(&d, imprimir, "Imprimir");
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            if (b->isVisible()) {
                EXPECT_GE(b->height(), 44) << b->text().toStdString();
            }
        }
        d.reject();
    });
    d.exec();
    EXPECT_NE(imprimir, nullptr);
}

TEST_F(CaixaTelasTeste, AjusteDePagamentoPelaLupa) {
    caixa::TCaixaRestaurante cx(conn());
    caixa::TOperacoesCaixa ops(conn(), cx);
    // Gives movement 10 a known start, so the query for 14 March finds it and the date shown in
    // the dialog can be compared exactly.
    conn().executar(QStringLiteral("update movimentoacumulado set datainicial = '2026-03-14 18:02:00' "
                                   "where codmovimentoacumulado = 10"));
    TFAjustaPagamento f(conn(), ops);
    std::optional<caixa::TMovimentoAjuste> escolha = ops.MovimentosDoDia(QDate(2026, 3, 14)).value(0);
    // Takes the place of the chooser window. It captures escolha by reference, so changing that
    // variable later changes what the next click on the magnifier returns; an empty optional means
    // the chooser was cancelled.
    f.EscolherMovimento = [&] { return escolha; };
    mostrar(&f);
    EXPECT_EQ(f.windowTitle(), U("Ajuste Pagamentos"));
    // The magnifier is the library's vector icon, not an emoji glyph.
    EXPECT_TRUE(f.BotaoLupa()->text().isEmpty());
    EXPECT_FALSE(f.BotaoLupa()->icon().isNull());
    // Confirming checks one thing at a time, in the order movement, payment form, amount, reason.
    // Each step below supplies just the missing item, so the next click must stop at the following
    // check.
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Clique na Lupa Para Selecionar o Caixa Que Sera Vinculado o Ajuste!"));
    f.BotaoLupa()->click();
    EXPECT_EQ(f.DataHora()->text(), U("14/03/2026 18:02:00"));
    EXPECT_EQ(f.Movimento()->text(), U("Caixa 01 · CAIXA"));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Informe a Forma de Pagamento!"));
    EXPECT_TRUE(f.Forma()->hasFocus());
    f.Forma()->setCurrentIndex(f.Forma()->findText(U("Dinheiro")));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Informe o Valor do Ajuste!"));
    EXPECT_TRUE(f.Valor()->hasFocus());
    // An adjustment may be negative, unlike a plain count of money: "-12,50" must come back as
    // -12.5.
    f.Valor()->setText(U("-12,50"));
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Informe o Motivo do Ajuste!"));
    EXPECT_TRUE(f.Motivo()->hasFocus());
    f.Motivo()->setPlainText(U("nota de 20 rasgada trocada"));
    Retratar(&f, QStringLiteral("ajuste_pagamento"));
    // Cancelling the chooser clears the choice.
    escolha.reset();
    f.BotaoLupa()->click();
    // The field may keep its date and time separators when it has no value, so they are removed
    // before checking that nothing else is left.
    EXPECT_TRUE(f.DataHora()->text().remove(QLatin1Char('/')).remove(QLatin1Char(':')).trimmed().isEmpty());
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Clique na Lupa Para Selecionar o Caixa Que Sera Vinculado o Ajuste!"));
    // Only the movement is chosen again. Form, amount and reason are not refilled, so acceptance
    // shows that cancelling the chooser left them in place.
    escolha = ops.MovimentosDoDia(QDate(2026, 3, 14)).value(0);
    f.BotaoLupa()->click();
    f.BotaoConfirmar()->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    const auto a = f.Ajuste();
    EXPECT_EQ(a.CodMovimento, 10);
    EXPECT_EQ(a.CodCaixa, 1);
    EXPECT_EQ(a.CodFormaPagamento, teste_conta::Dinheiro);
    EXPECT_EQ(a.Valor, R("-12.5"));
}

TEST_F(CaixaTelasTeste, SeletorDeMovimentoPorData) {
    caixa::TCaixaRestaurante cx(conn());
    caixa::TOperacoesCaixa ops(conn(), cx);
    // This movement starts on the 14th and ends on the 15th. It must be listed by its start date,
    // so it belongs to the 14th alone.
    conn().executar(QStringLiteral(
        "update movimentoacumulado set datainicial = '2026-03-14 18:02:00', datafinal = '2026-03-15 01:10:00' "
        "where codmovimentoacumulado = 10"));
    conn().executar(QStringLiteral(
        "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
        "(11, 1, 5, '2026-03-14 07:30:00'), (12, 1, 5, '2026-03-15 07:30:00')"));
    TFSelecionaMovimento f(conn(), ops);
    f.Carregar(QDate(2026, 3, 14));
    mostrar(&f);
    Retratar(&f, QStringLiteral("seleciona_movimento"));
    // Movements 11 (07:30) and 10 (18:02) started on the 14th; 12 started on the 15th. The order
    // is by start time and not by code, so row 0 is 11 and row 1 is 10.
    ASSERT_EQ(f.Grade()->rowCount(), 2);
    EXPECT_EQ(f.Grade()->item(0, 1)->text(), U("14/03/2026 07:30"));
    EXPECT_EQ(f.Grade()->item(0, 3)->text(), U("ELISA GERENTE"));
    EXPECT_EQ(f.Grade()->item(1, 2)->text(), U("15/03/2026 01:10"));
    f.Grade()->selectRow(1);
    EXPECT_EQ(f.Escolhido().CodMovimento, 10);
    // An invalid date keeps the list.
    f.Data()->setFocus();
    f.Data()->selectAll();
    // 31 February does not exist, so the two rows of the 14th must remain while the date is wrong.
    QTest::keyClicks(f.Data(), QStringLiteral("31022026"));
    EXPECT_EQ(f.Grade()->rowCount(), 2);
    f.Data()->selectAll();
    QTest::keyClicks(f.Data(), QStringLiteral("15032026"));
    // Just movement 12 is left. Movement 10 ended on the 15th but must not show up here.
    EXPECT_EQ(f.Grade()->rowCount(), 1);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// ---- Supervision screen and operator chooser ---------------------------------------

class SupervisorTelaTeste : public CaixaTelasTeste {
protected:
    void SetUp() override {
        CaixaTelasTeste::SetUp();
        cx = std::make_unique<caixa::TCaixaRestaurante>(conn());
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
        // Makes a command that adds its name to rodados when run. It keeps the bare pointer, which
        // is fine for the string literals passed here because they live as long as the program.
        const auto anotar = [this](const char* n) { return [this, n] { rodados << QString::fromLatin1(n); }; };
        cmd.Abertura = anotar("abertura");
        cmd.Suprimento = anotar("suprimento");
        cmd.Sangria = [this] {
            rodados << QStringLiteral("sangria");
            // The panel is disabled while a command runs.
            painelDuranteComando = tela && tela->Painel()->isEnabled();
        };
        cmd.Saldo = anotar("saldo");
        cmd.Reimprimir = anotar("reimprimir");
        cmd.Fechamento = [this](bool) { rodados << QStringLiteral("fechamento"); };
        // Answers every question with yes, so a command is never held back by a confirmation in
        // these tests.
        cmd.Perguntar = [](const QString&) { return true; };
    }
    // Reads the enabled state of each button into an array in the order of TBotaoSupervisor, so a
    // whole screen state can be compared in one step.
    std::array<bool, QtdBotoesSupervisor> estados(TFSupervisor& f) {
        std::array<bool, QtdBotoesSupervisor> e{};
        for (int i = 0; i < QtdBotoesSupervisor; ++i)
            e[i] = f.Botao(TBotaoSupervisor(i))->isEnabled();
        return e;
    }
    std::unique_ptr<caixa::TCaixaRestaurante> cx;
    TComandosSupervisor cmd;
    QStringList rodados;
    // Set by a test that wants the withdrawal command to look at the panel. It does not own the
    // screen and must go back to null before that screen is destroyed.
    TFSupervisor* tela = nullptr;
    // Starts as true so that a command that never ran fails the check instead of passing it. A
    // null tela also yields false, so the value means something only when tela was set.
    bool painelDuranteComando = true;
};

TEST_F(SupervisorTelaTeste, TresEstadosDoSupervisor) {
    using E = std::array<bool, QtdBotoesSupervisor>;
    config(QStringLiteral("operadorrestaurante"), true);
    // One rules object serves the screens of this test, while the till's state is changed in the
    // database between them. Each new screen must show the current state, so nothing may be
    // remembered from the one before.
    TRegrasSupervisor regras(conn(), *cx, cmd);
    {
        TFSupervisor f(regras);
        tela = &f;
        mostrar(&f);
        Retratar(&f, QStringLiteral("supervisor_aberto"));
        EXPECT_EQ(f.windowTitle(), U("Supervisor"));
        EXPECT_EQ(f.Botao(TBotaoSupervisor::Reimprimir)->text(), U("Reimprimir Fechamento"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ(estados(f), (E{false, true, true, true, true, true}));
        f.Botao(TBotaoSupervisor::Sangria)->click();
        EXPECT_EQ(rodados, QStringList{U("sangria")});
        EXPECT_FALSE(painelDuranteComando);
        EXPECT_TRUE(f.Painel()->isEnabled());
        // The screen dies at the end of this block, and a later block runs the withdrawal command
        // again. With a null pointer that command skips the panel check instead of reading a
        // destroyed window.
        tela = nullptr;
    }
    conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
    {
        TFSupervisor f(regras);
        mostrar(&f);
        Retratar(&f, QStringLiteral("supervisor_fechado"));
        EXPECT_EQ(estados(f), (E{true, false, false, false, true, true}));
        f.Botao(TBotaoSupervisor::Abertura)->click();
        EXPECT_EQ(rodados.last(), U("abertura"));
        // Enter on the focused button runs it, as Space does.
        rodados.clear();
        f.Botao(TBotaoSupervisor::Saldo)->setFocus();
        QTest::keyClick(f.Botao(TBotaoSupervisor::Saldo), Qt::Key_Return);
        EXPECT_EQ(rodados, QStringList{U("saldo")});
    }
    conn().executar(QStringLiteral("update caixa set operadoraberto = true, codmovimentoacumulado = 10"));
    {
        // The focus on the first enabled button, the pointer on "Sangria":
        // Enter presses the one pointed at.
        TFSupervisor f(regras);
        mostrar(&f);
        rodados.clear();
        f.Botao(TBotaoSupervisor::Suprimento)->setFocus();
        QWidget* sangria = f.Botao(TBotaoSupervisor::Sangria);
        QTest::mouseMove(sangria, sangria->rect().center());
        // Lets the pointer move be delivered before the focus is read.
        QApplication::processEvents();
        EXPECT_TRUE(sangria->hasFocus());
        // The key goes to whatever holds the focus, not to the button by name, so the test proves
        // that pointing at it really decided what Enter runs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(rodados, QStringList{U("sangria")});
    }
    config(QStringLiteral("operadorrestaurante"), false);
    {
        TFSupervisor f(regras);
        mostrar(&f);
        Retratar(&f, QStringLiteral("supervisor_automatico"));
        // The till is still open, so the one difference from the first state is the fourth button,
        // which the configuration now turns off.
        EXPECT_EQ(estados(f), (E{false, true, true, false, true, true}));
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
}

// A command that shows a window of its own (a closing report's preview):
// once it is back the supervision holds the keys again, on the button
// pressed or, now disabled, on the first that works, so Esc answers at
// once; each command tells the screens behind the till may have changed.
TEST_F(SupervisorTelaTeste, DepoisDoPreviewAsTeclasVoltamAoSupervisor) {
    config(QStringLiteral("operadorrestaurante"), true);
    int mudancas = 0;
    // The hook outlives this test and the lambda refers to a local counter, so it must be cleared
    // before that counter goes. limpar is declared after mudancas and is therefore destroyed
    // first.
    shell::GanchoCaixaMudou = [&mudancas] { ++mudancas; };
    struct Limpar {
        ~Limpar() { shell::GanchoCaixaMudou = nullptr; }
    } limpar;
    // Replaces the fixture's recording command before the rules are built from cmd. It opens a
    // window of its own and then closes the till in the database, the two things that could cost
    // the supervisor its focus.
    cmd.Fechamento = [this](bool) {
        rodados << QStringLiteral("fechamento");
        // The report's preview takes the keys while it is open; the till closes.
        QDialog previa;
        previa.setWindowTitle(QStringLiteral("Fechamento de Operador"));
        // Runs inside the preview's own event loop: it first takes the activation away from the
        // supervisor, then closes the preview so that exec() returns.
        QTimer::singleShot(0, &previa, [&previa] {
            previa.activateWindow();
            previa.reject();
        });
        previa.exec();
        conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
    };
    TRegrasSupervisor regras(conn(), *cx, cmd);
    TFSupervisor f(regras);
    mostrar(&f);
    QPushButton* fechamento = f.Botao(TBotaoSupervisor::Fechamento);
    ASSERT_TRUE(fechamento->isEnabled());
    fechamento->setFocus();
    QTest::keyClick(fechamento, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rodados, QStringList{U("fechamento")});
    EXPECT_EQ(mudancas, 1);
    EXPECT_FALSE(fechamento->isEnabled()) << "the till is closed now";
    EXPECT_EQ(QApplication::activeWindow(), &f);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The button that was pressed is disabled by now and cannot hold the focus, so it must have
    // moved to "Abertura". Otherwise the Esc sent next would have no widget to reach.
    EXPECT_EQ(QApplication::focusWidget(), f.Botao(TBotaoSupervisor::Abertura));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// A touch terminal has no Esc: there "Fechar" leaves the screen; elsewhere
// Esc does and the button stays hidden.
TEST_F(SupervisorTelaTeste, FecharNaTelaDeToque) {
    TRegrasSupervisor regras(conn(), *cx, cmd);
    {
        TFSupervisor f(regras);
        mostrar(&f);
        EXPECT_FALSE(f.BotaoFechar()->isVisible());
    }
    shell::DefinirTecladoNaTela([] { return true; });
    TFSupervisor f(regras);
    mostrar(&f);
    // Cleared once the screen is shown and before the ASSERT, so a failure there cannot leave
    // touch mode on.
    shell::DefinirTecladoNaTela({});
    Retratar(&f, QStringLiteral("supervisor_toque"));
    ASSERT_TRUE(f.BotaoFechar()->isVisible());
    QTest::mouseClick(f.BotaoFechar(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Leaving the screen must not run a command on the way out.
    EXPECT_TRUE(rodados.isEmpty());
}

TEST_F(CaixaTelasTeste, SeletorDeOperadorDevolveSoOCodigo) {
    TFSelecionaOperador f(conn());
    mostrar(&f);
    Retratar(&f, QStringLiteral("seleciona_operador"));
    EXPECT_EQ(f.windowTitle(), U("Operador de Caixa"));
    EXPECT_EQ(f.Lista()->count(), 5);
    EXPECT_EQ(f.Lista()->currentIndex(), 0);
    EXPECT_TRUE(f.Lista()->hasFocus());
    // The row shown at the start has no seller linked to it, so confirming without choosing is
    // refused and the chooser stays open.
    f.BotaoConfirmar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Funcionário sem Vendedor Vinculado!"));
    EXPECT_TRUE(f.isVisible());
    f.Lista()->setCurrentIndex(f.Lista()->findText(U("BRUNA")));
    // Enter in the box confirms the one shown: a refused one keeps the chooser.
    QTest::keyClick(f.Lista(), Qt::Key_Return);
    EXPECT_EQ(dialogos.Ultimo(), U("Vendedor Inativo"));
    EXPECT_TRUE(f.isVisible());
    f.Lista()->setCurrentIndex(f.Lista()->findText(U("CAIXA")));
    QTest::keyClick(f.Lista(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.codoperador, 1);

    TFSelecionaOperador g(conn());
    mostrar(&g);
    g.Lista()->setCurrentIndex(1);
    QTest::keyClick(&g, Qt::Key_Escape);
    // The selection was moved to row 1 before Esc, yet the code is still 0: moving through the
    // list alone writes nothing to codoperador.
    EXPECT_EQ(g.codoperador, 0);
}

// One pass by keys: the chooser starts on the employee who logged in, Tab
// reaches "Confirmar" first and Enter on it confirms.
TEST_F(CaixaTelasTeste, SeletorDeOperadorComecaNoLogadoEConfirmaPorTeclas) {
    // The last argument is the code of the employee who logged in; code 1 must preselect "CAIXA".
    TFSelecionaOperador f(conn(), nullptr, 1);
    mostrar(&f);
    ASSERT_GE(f.Lista()->currentIndex(), 0);
    EXPECT_EQ(f.Lista()->currentText(), U("CAIXA"));
    // Touch mode is not turned on in this test, so the chooser is expected to have finger-sized
    // controls on a mouse workstation as well.
    EXPECT_GE(f.Lista()->height(), 44);
    EXPECT_GE(f.BotaoConfirmar()->height(), 44);
    QTest::keyClick(f.Lista(), Qt::Key_Tab);
    EXPECT_TRUE(f.BotaoConfirmar()->hasFocus());
    QTest::keyClick(f.BotaoConfirmar(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.codoperador, 1);

    // An employee not listed (the blank row aside): the first row, as before.
    TFSelecionaOperador g(conn(), nullptr, 999);
    mostrar(&g);
    // A code that matches no row must fall back to row 0 and not leave the box at -1 with nothing
    // selected.
    EXPECT_EQ(g.Lista()->currentIndex(), 0);
    g.reject();
}

} // namespace
} // namespace mesalto::pagamento::caixa_telas
