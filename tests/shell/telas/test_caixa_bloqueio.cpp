/*
 * Tests the loading window, the cash register picker and the lock screen. Carregando opens and
 * closes the loading window, and JanelaCarregando returns null when there is none. The picker and
 * the lock run against a test database and a temporary program folder, with a recorder that
 * collects their messages and supplies the answers. The lock is tried first through TBloqueio,
 * which decides on user and password, and then through the window TFBloqueio; a pinned clock lets
 * the delay after failures be tested without waiting.
 */
#include "plataforma/nucleo/relogio.h"
#include "plataforma/seguranca/senha.h"
#include "shell/bloqueio.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "shell/seleciona_caixa.h"
#include "suporte/banco_teste.h"
#include "suporte_telas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

TEST(BarraCarregando, VoltaAUmAoChegarACem) {
    TBarraCarregando b;
    QList<int> vistos;
    QList<int> voltas;
    for (int i = 0; i < 40; ++i) {
        // Passo moves the bar by 5 and returns true on the step that sends it back to the start.
        if (b.Passo())
            voltas << i;
        vistos << b.Posicao;
    }
    // The first lap reaches exactly 100 (95 + 5) and the second goes past it (96 + 5 = 101). Both
    // restart at 1, so the limit has to be tested as "100 or more" and not as equality.
    EXPECT_EQ(vistos.mid(0, 20), QList<int>({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 1}));
    EXPECT_EQ(vistos.mid(20, 20), QList<int>({6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 66, 71, 76, 81, 86, 91, 96, 1}));
    EXPECT_EQ(voltas, QList<int>({19, 39}));
}

TEST(JanelaCarregando, AbreAtualizaEFecha) {
    teste::prepararTela();
    Carregando(TCCarregando::TCFim);  // nothing open: created and closed at once
    EXPECT_EQ(JanelaCarregando(), nullptr);
    AtualizarMensagemCarregando("ninguém vê");  // no window: nothing happens
    Carregando(TCCarregando::TCInicio);
    TFCarregando* j = JanelaCarregando();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->Mensagem()->text(), "Processando...");
    EXPECT_TRUE(j->Timer1()->isActive());
    AtualizarMensagemCarregando("Gerando relatório");
    AtualizarMensagemCarregando("");  // an empty text keeps the last one
    EXPECT_EQ(j->Mensagem()->text(), "Gerando relatório");
    // Runs the event loop so that Timer1 can fire; without it the bar would still be at its
    // starting value.
    QTest::qWait(30);
    EXPECT_GT(j->Barra()->value(), 0);
    teste::salvarFoto(j, "carregando");
    Carregando(TCCarregando::TCFim);
    EXPECT_EQ(JanelaCarregando(), nullptr);

    // The end of a piece of work already queued (a worker's last notice) arrives
    // while the window is being shown: it closes, and showing it must not crash.
    QMetaObject::invokeMethod(qApp, [] { Carregando(TCCarregando::TCFim); }, Qt::QueuedConnection);
    // The queued close is delivered while this call is processing events to show the window, so
    // the window can be gone before Carregando returns. Code that touches the window after showing
    // it must allow for that.
    Carregando(TCCarregando::TCInicio);
    EXPECT_EQ(JanelaCarregando(), nullptr);
}

namespace {

class TelasComBanco : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::prepararTela();
        // Settings are read and written under the program folder, so pointing it at a temporary
        // one keeps each test's ini values to itself.
        definirPastaPrograma(pasta.caminho());
    }
    void TearDown() override {
        definirPastaPrograma({});
        // Hands the clock a null date-time so that an hour pinned by one test is not carried into
        // the next.
        Relogio::fixar(QDateTime());
        TesteComBanco::TearDown();
    }
    teste::PastaTemporaria pasta;
    TDialogosGravados fake;
    // Declared after fake because members are destroyed in reverse order: the scope must let go of
    // the recorder before the recorder dies.
    EscopoDialogos escopo{&fake};
};

} // namespace

TEST_F(TelasComBanco, SeletorDeCaixaOfereceSoOsDoRestauranteEGravaOPrimeiro) {
    // Only rows with restaurante true are offered. Register 3 is false and register 4 is null, and
    // both stay out, which leaves '02' and '05'.
    conn().executar("insert into caixa (codcaixa, numerocaixa, restaurante) values "
                    "(7, '02', true), (3, '01', false), (9, '05', true), (4, '03', null)");
    teste::quandoModal([](QWidget* w) {
        auto* f = qobject_cast<TFSelecionaCaixa*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Caixa");
        ASSERT_EQ(f->Lista()->count(), 2);
        EXPECT_EQ(f->Lista()->itemText(0), "02");
        EXPECT_EQ(f->Lista()->itemText(1), "05");
        EXPECT_EQ(f->Lista()->currentText(), "02");  // what is stored is what is shown
        teste::salvarFoto(f, "seleciona_caixa");
        f->BtnConfirmar()->click();
    });
    EXPECT_EQ(SelecionarCaixa(conn()), "7");
    // The ini keeps codcaixa, "7", and not the number "02" that the user sees in the list.
    EXPECT_EQ(LerArquivoIni("RESTAURANTE", "codcaixa"), "7");
    EXPECT_EQ(fake.Textos(), QStringList({"Caixa Não Definido, Informe o Número do Caixa!", "Caixa Gravado com sucesso!"}));

    fake.Mensagens.clear();
    teste::quandoModal([](QWidget* w) { qobject_cast<TFSelecionaCaixa*>(w)->BtnCancelar()->click(); });
    // Cancelling returns an empty string but leaves the register saved earlier in the ini, so the
    // return value and the stored value differ here.
    EXPECT_EQ(SelecionarCaixa(conn()), "");
    EXPECT_EQ(fake.Ultimo(), "Operação Cancelada!");
    EXPECT_EQ(LerArquivoIni("RESTAURANTE", "codcaixa"), "7");
}

TEST_F(TelasComBanco, SeletorDeCaixaVazioRecusaConfirmar) {
    conn().executar("insert into caixa (codcaixa, numerocaixa, restaurante) values (3, '01', false)");
    // Shown directly instead of through SelecionarCaixa, so the form does not block and can be
    // examined after the refused confirmation.
    TFSelecionaCaixa f(conn());
    f.show();
    EXPECT_EQ(f.Lista()->count(), 0);
    f.BtnConfirmar()->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(fake.Ultimo(), TFSelecionaCaixa::MensagemSemCaixa());
    // A refusal keeps the form open with no code chosen and writes nothing to the ini.
    EXPECT_TRUE(f.CodCaixa.isEmpty());
    EXPECT_TRUE(LerArquivoIni("RESTAURANTE", "codcaixa").isEmpty());
}

TEST_F(TelasComBanco, BloqueioSoAbreParaOFuncionarioLogado) {
    // ANA and BIA share the same hash, so a refusal for "bia" can only be due to who is logged in.
    // CID has a clear-text password, to cover rows not yet hashed.
    conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha) values "
                    "(1, 'ANA', 'ana', :h), (2, 'BIA', 'bia', :h), (3, 'CID', 'cid', 'limpa')",
                    {{"h", seguranca::gerarHashSenha("1234", 1000)}});
    struct Caso {
        int logado;
        const char* usuario;
        const char* senha;
        bool abre;
    };
    // The user name must belong to the employee who is logged in. With 0 as the logged-in code,
    // not even Ana's correct user and password open the lock.
    const Caso casos[] = {
        {1, "ana", "1234", true}, {1, "ANA", "1234", false},  // letter case matters
        {1, "ana", "4321", false}, {1, "bia", "1234", false},  // another employee's right password
        {0, "ana", "1234", false}, {3, "cid", "limpa", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        fake.Mensagens.clear();
        // Each row gets a new TBloqueio. Rows two to five all fail, and three failures on one
        // object would bring in the wait tested further down.
        TBloqueio b(conn(), c.logado);
        EXPECT_EQ(b.Desbloquear(c.usuario, c.senha), c.abre);
        EXPECT_EQ(fake.Ultimo(), c.abre ? QString() : TBloqueio::MensagemIncorreta());
    }
    // The clear-text password that matched is now stored hashed.
    EXPECT_TRUE(seguranca::ehHashSenha(conn().executar("select senha from funcionario where codfuncionario = 3").valor(0, 0).toString()));
}

TEST_F(TelasComBanco, BloqueioEsperaDepoisDeTresFalhas) {
    conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha) values (1, 'ANA', 'ana', :h)",
                    {{"h", seguranca::gerarHashSenha("1234", 1000)}});
    // The clock stands still during the three failures and the fourth attempt, so the wait cannot
    // run out on a slow machine.
    QDateTime t(QDate(2026, 5, 1), QTime(20, 0));
    Relogio::fixar(t);
    TBloqueio b(conn(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(b.Desbloquear("ana", "x"));
    EXPECT_FALSE(b.Desbloquear("ana", "1234"));  // even the right password waits
    EXPECT_EQ(fake.Ultimo(), TControleTentativas::MensagemEspera(1));
    // One second later, at 20:00:01, the right password opens. The attempt refused during the wait
    // did not make it longer.
    Relogio::fixar(t.addSecs(1));
    EXPECT_TRUE(b.Desbloquear("ana", "1234"));
}

TEST_F(TelasComBanco, TelaDeBloqueioLimpaAoErrarENaoFechaComEsc) {
    conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha) values (1, 'ANA', 'ana', :h)",
                    {{"h", seguranca::gerarHashSenha("1234", 1000)}});
    TFBloqueio f(conn(), 1);
    bool saiu = false;
    // Replaces leaving the program with a flag, so the test can press the exit button and carry
    // on.
    f.AoSair = [&] { saiu = true; };
    f.show();
    f.activateWindow();
    // hasFocus is true only in the active window, so the focus checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), "Tela Bloqueada");
    QTest::keyClick(&f, Qt::Key_Escape);
    f.close();
    EXPECT_TRUE(f.isVisible());
    f.Edit1()->setText("ana");
    f.Edit2()->setText("errada");
    teste::salvarFoto(&f, "bloqueio");
    // Enter in the second box submits. A wrong password clears both boxes and sends the focus back
    // to the user name.
    QTest::keyClick(f.Edit2(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Edit1()->text().isEmpty());
    EXPECT_TRUE(f.Edit2()->text().isEmpty());
    EXPECT_TRUE(f.Edit1()->hasFocus());

    // The exit button asks first: with a queued no, AoSair is not called; with a yes, it is.
    fake.Respostas = {false};
    f.BtnSair()->click();
    EXPECT_EQ(fake.Mensagens.last().Texto, "Deseja sair do programa ?");
    EXPECT_EQ(fake.Mensagens.last().Tipo, TTipoAlerta::TASimNao);
    EXPECT_FALSE(saiu);
    fake.Respostas = {true};
    f.BtnSair()->click();
    EXPECT_TRUE(saiu);

    QTest::keyClicks(f.Edit1(), "ana");
    // Enter in the user box only moves on to the password; the second Enter submits and closes the
    // dialog as Accepted.
    QTest::keyClick(f.Edit1(), Qt::Key_Return);
    EXPECT_TRUE(f.Edit2()->hasFocus());
    QTest::keyClicks(f.Edit2(), "1234");
    QTest::keyClick(f.Edit2(), Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}
