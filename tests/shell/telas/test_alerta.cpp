/*
 * Checks the alert box at two levels: the plain rules for its buttons, captions, size and
 * position, and the real window driven by simulated keys and clicks. ExibirMensagem blocks while
 * the window is open, so each window test first hands teste::quandoModal a callback and then makes
 * the call; the callback must close the window or the call does not return. The rule tests that
 * show messages install a recorder that answers from a queue, while the fixture installs the Qt
 * dialogs. The last test sends the administrator prompt through those same dialogs.
 */
#include "shell/administrador_form.h"
#include "shell/alerta.h"
#include "shell/dialogos.h"
#include "suporte_telas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

class Alerta : public ::testing::Test {
protected:
    void SetUp() override {
        teste::prepararTela();
        // The previous implementation is kept for TearDown. qt is a member of the fixture, so
        // leaving it installed would leave a pointer to a destroyed object for the next test.
        anterior = DefinirDialogos(&qt);
    }
    void TearDown() override {
        DefinirDialogos(anterior);
        // One test installs a hook that answers true; clearing it here keeps the touch wording out
        // of the tests that follow.
        DefinirTecladoNaTela({});
    }
    TDialogosQt qt;
    IDialogosShell* anterior = nullptr;
};

} // namespace

TEST(AlertaRegras, CadaTipoTemSeusBotoesFocoERodape) {
    struct Caso {
        TTipoAlerta tipo;
        bool botoes;
        QString l1, l2;
        bool focoNoSegundo, cliqueFecha;
    };
    // "Mesa" and "Balcão" are passed for all five types, so the first four rows also show that
    // fixed captions ignore them. TANaoSim differs from TASimNao only in starting on the second
    // button, and TAPressioneESC is the one type with no buttons that closes on a click.
    const Caso casos[] = {
        {TTipoAlerta::TAConfirmaCancela, true, "Confirmar", "Cancelar", false, false},
        {TTipoAlerta::TASimNao, true, "Sim", "Não", false, false},
        {TTipoAlerta::TAPressioneESC, false, "", "", false, true},
        {TTipoAlerta::TANaoSim, true, "Sim", "Não", true, false},
        {TTipoAlerta::TAPersonalizado, true, "Mesa", "Balcão", false, false},
    };
    for (const auto& c : casos) {
        const auto a = AparenciaAlerta(c.tipo, "Mesa", "Balcão", false);
        SCOPED_TRACE(int(c.tipo));
        EXPECT_EQ(a.Botoes, c.botoes);
        EXPECT_EQ(a.Legenda1, c.l1);
        EXPECT_EQ(a.Legenda2, c.l2);
        EXPECT_EQ(a.FocoNoSegundo, c.focoNoSegundo);
        EXPECT_EQ(a.CliqueFecha, c.cliqueFecha);
    }
    // The last argument says whether the workstation uses touch, and it changes only the footer
    // wording checked here.
    EXPECT_EQ(AparenciaAlerta(TTipoAlerta::TAPressioneESC, {}, {}, false).Rodape,
              "Pressione ESC ou Click Aqui Para Continuar");
    EXPECT_EQ(AparenciaAlerta(TTipoAlerta::TAPressioneESC, {}, {}, true).Rodape, "Toque Aqui Para Continuar.");
}

TEST(AlertaRegras, TamanhoMinimoCresceComOTextoEPosicaoCentrada) {
    struct Caso {
        int lt, at, l, a;
    };
    // The size is the text plus 16 across and 75 down, with a floor of 406 by 136. A text of 390
    // by 61 lands exactly on the floor, 391 by 62 gives 407 by 137, and 640 by 180 gives 656 by
    // 255.
    const Caso casos[] = {{40, 16, 406, 136}, {390, 61, 406, 136}, {391, 62, 407, 137}, {640, 180, 656, 255}};
    for (const auto& c : casos) {
        const auto t = TamanhoAlerta(c.lt, c.at);
        EXPECT_EQ(t.Largura, c.l);
        EXPECT_EQ(t.Altura, c.a);
    }
    int x = 0, y = 0;
    PosicaoAlerta(1365, 767, 407, 137, x, y);
    // Integer halves: 1365 / 2 = 682 less 407 / 2 = 203 gives x = 479, and 383 less 68 gives y =
    // 315.
    EXPECT_EQ(x, 682 - 203);
    EXPECT_EQ(y, 383 - 68);
}

TEST(AlertaRegras, FakeGravaEKindDoisNuncaDaSim) {
    TDialogosGravados f;
    EscopoDialogos e(&f);
    // Two answers serve three messages. The plain notice uses up the second true yet still returns
    // false, which leaves the last question with an empty queue.
    f.Respostas = {true, true};
    EXPECT_TRUE(ExibirMensagem("Confirma?", TTipoAlerta::TASimNao));
    EXPECT_FALSE(ExibirMensagem("Aviso"));
    EXPECT_FALSE(ExibirMensagem("De novo?", TTipoAlerta::TASimNao));  // queue empty: "no"
    EXPECT_EQ(f.Textos(), QStringList({"Confirma?", "Aviso", "De novo?"}));
    // "Aviso" was sent without a type, so this pins the default argument.
    EXPECT_EQ(f.Mensagens[1].Tipo, TTipoAlerta::TAPressioneESC);
}

TEST(AlertaRegras, ThreadDeFundoNaoMostra) {
    TDialogosGravados f;
    EscopoDialogos e(&f);
    f.Respostas = {true};
    // Starts as true so that a false at the end can only have come from the call in the thread.
    bool r = true;
    QThread* t = QThread::create([&] { r = ExibirMensagem("de fundo", TTipoAlerta::TASimNao); });
    t->start();
    // The wait must come before both the delete and the checks: a running QThread may not be
    // destroyed, and r is written by the other thread.
    t->wait();
    delete t;
    EXPECT_FALSE(r);
    // Even with a yes queued, the call from the background thread returns false and nothing
    // reaches the recorder.
    EXPECT_TRUE(f.Mensagens.isEmpty());
}

TEST_F(Alerta, EnterRespondeOBotaoEmFoco) {
    struct Caso {
        TTipoAlerta tipo;
        bool esperado;
        const char* foto;
    };
    // Enter is sent straight to the button that has the focus when the alert opens, so TANaoSim
    // answers false and the other two answer true.
    const Caso casos[] = {{TTipoAlerta::TASimNao, true, "alerta_sim_nao"},
                          {TTipoAlerta::TANaoSim, false, "alerta_nao_sim"},
                          {TTipoAlerta::TAConfirmaCancela, true, "alerta_confirma_cancela"}};
    for (const auto& c : casos) {
        QString foco;
        teste::quandoModal([&](QWidget* m) {
            auto* a = qobject_cast<TFAlerta*>(m);
            ASSERT_NE(a, nullptr);
            teste::salvarFoto(a, c.foto);
            auto* b = qobject_cast<QPushButton*>(a->focusWidget());
            ASSERT_NE(b, nullptr);
            // The caption is copied out before Enter is sent, because the alert can be examined
            // only while ExibirMensagem is still running.
            foco = b->text();
            EXPECT_TRUE(a->BtnConfirmar()->isVisible());
            EXPECT_FALSE(a->Rodape()->isVisible());
            QTest::keyClick(b, Qt::Key_Return);
        });
        EXPECT_EQ(ExibirMensagem("Deseja fechar a mesa 12?", c.tipo), c.esperado);
        EXPECT_EQ(foco, c.tipo == TTipoAlerta::TANaoSim ? "Não" : (c.tipo == TTipoAlerta::TASimNao ? "Sim" : "Confirmar"));
    }
}

TEST_F(Alerta, EscDaNaoEAltF4EngolidoCtrlCCopia) {
    bool continuouAberto = false;
    teste::quandoModal([&](QWidget* m) {
        auto* a = qobject_cast<TFAlerta*>(m);
        QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier);
        // Alt+F4 and close() are both tried before visibility is read. Esc has to come last, since
        // it is what ends the modal call, and it answers no.
        QTest::keyClick(a, Qt::Key_F4, Qt::AltModifier);
        a->close();
        continuouAberto = a->isVisible();
        QTest::keyClick(a, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExibirMensagem("Confirma o cancelamento do item?", TTipoAlerta::TASimNao));
    EXPECT_TRUE(continuouAberto);
    EXPECT_EQ(QApplication::clipboard()->text(), "Confirma o cancelamento do item?");
}

TEST_F(Alerta, CliqueNoTextoFechaSoOTipoDois) {
    bool pergunta = false;
    teste::quandoModal([&](QWidget* m) {
        auto* a = qobject_cast<TFAlerta*>(m);
        QTest::mouseClick(a->Texto(), Qt::LeftButton);
        pergunta = a->isVisible();
        // The click on the text leaves a question open, so the callback needs the cancel button to
        // let ExibirMensagem return.
        a->BtnCancelar()->click();
    });
    EXPECT_FALSE(ExibirMensagem("Imprimir a conta?", TTipoAlerta::TASimNao));
    EXPECT_TRUE(pergunta);

    // The hook must be in place before the alert opens, since the footer is expected in its touch
    // form.
    DefinirTecladoNaTela([] { return true; });
    QString rodape;
    teste::quandoModal([&](QWidget* m) {
        auto* a = qobject_cast<TFAlerta*>(m);
        rodape = a->Rodape()->text();
        EXPECT_FALSE(a->BtnConfirmar()->isVisible());
        teste::salvarFoto(a, "alerta_pressione_esc");
        QTest::mouseClick(a->Texto(), Qt::LeftButton);
    });
    EXPECT_FALSE(ExibirMensagem("Existem produtos em seu estoque sem impressora cadastrada."));
    EXPECT_EQ(rodape, "Toque Aqui Para Continuar.");
}

TEST_F(Alerta, TextoLongoCresceEEspacosNaoContam) {
    const QString longo = QString("A mesa 14 tem itens lançados por outro terminal que ainda não foram enviados à "
                                  "cozinha. ").repeated(6);
    // The spaces are shown as given but left out of the measurement, so this short text stays at
    // the minimum size.
    TFAlerta curto("  OK  ", TTipoAlerta::TAPressioneESC);
    EXPECT_EQ(curto.size(), QSize(406, 136));
    EXPECT_EQ(curto.Texto()->text(), "  OK  ");
    TFAlerta grande(longo, TTipoAlerta::TAPersonalizado, "Enviar", "Voltar");
    grande.show();
    teste::salvarFoto(&grande, "alerta_personalizado_longo");
    EXPECT_GT(grande.height(), 136);
    // Text width is capped at half the screen, plus the 16 of margin. On a screen 1366 wide that
    // allows at most 699, and the rest of the text has to go into height.
    EXPECT_LE(grande.width(), QGuiApplication::primaryScreen()->geometry().width() / 2 + 16);
    EXPECT_EQ(grande.BtnConfirmar()->text(), "Enviar");
    TFAlerta comEspacos("   " + longo + "   ", TTipoAlerta::TAPersonalizado, "Enviar", "Voltar");
    EXPECT_EQ(comEspacos.size(), grande.size());
}

TEST_F(Alerta, PromptDeAdministradorDevolveEscolhaESenha) {
    TPedidoAdministrador p{"Administrador", {{3, "ANA SOUZA"}, {5, "CARLOS LIMA"}}};
    TRespostaAdministrador r;
    teste::quandoModal([&](QWidget* m) {
        auto* f = qobject_cast<TFADM*>(m);
        ASSERT_NE(f, nullptr);
        // Nobody is chosen beforehand; an index of -1 is Qt's value for an empty selection.
        EXPECT_EQ(f->Lista()->currentIndex(), -1);
        EXPECT_FALSE(f->PainelTeclado()->isVisible());
        EXPECT_EQ(f->Senha()->echoMode(), QLineEdit::Password);
        // Index 1 is the second employee, whose code is 5. The check on r.Codigo therefore tells
        // the code apart from the position in the list.
        f->Lista()->setCurrentIndex(1);
        QTest::keyClicks(f->Senha(), "1234");
        teste::salvarFoto(f, "administrador");
        // Each field sits right under its caption, with no gap left by the hidden keypad.
        const QWidget* senha = f->Senha();
        EXPECT_LT(senha->y() - (f->Lista()->y() + f->Lista()->height()), 60);
        EXPECT_LT(f->height(), 260);
        f->BtnConfirmar()->click();
    });
    r = Dialogos().PedirAdministrador(p);
    EXPECT_TRUE(r.Confirmado);
    EXPECT_EQ(r.Codigo, 5);
    EXPECT_EQ(r.Senha, "1234");

    teste::quandoModal([&](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    r = Dialogos().PedirAdministrador(p);
    EXPECT_FALSE(r.Confirmado);
}
