/*
 * Drives the login window through its own widgets, with a test database holding one active
 * employee linked to an active seller. The tests follow the window from its labels and focus order
 * to the password check, then to the main screen that a successful login opens. Main screens and
 * the on-screen keyboard switch are registered outside the form, so each test sets up what it
 * needs and TearDown clears it.
 */
#include "controles/foundation/digitar_texto_touch.h"
#include "plataforma/seguranca/senha.h"
#include "shell/dm_conexao.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login_form.h"
#include "shell/programa.h"
#include "shell/telas/suporte_telas.h"
#include "suporte/banco_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// The recorder is declared before the scope that holds its address, so it is still alive when the
// scope ends.
class LoginTela : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::prepararTela();
        definirPastaPrograma(pasta.caminho());
        dm1.Conectar(banco().parametros());
        conn().executar("insert into configuracao default values");
        conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha, inativo) values "
                        "(1, 'ANA', 'ana', :h, false)",
                        {{"h", seguranca::gerarHashSenha("1234", 1000)}});
        conn().executar("insert into vendedor (codvendedor, nome, codfuncionario, inativo) values (11, 'ANA', 1, false)");
    }
    void TearDown() override {
        // Registered screens and the keyboard switch may hold lambdas that refer to a finished
        // test's local variables, so they are dropped before another test can call them.
        LimparTelasPrincipais();
        DefinirTecladoNaTela({});
        definirPastaPrograma({});
        // the login's connection module would outlive this test's database
        LiberarDMConexao();
        TesteComBanco::TearDown();
    }
    teste::PastaTemporaria pasta;
    TDM1 dm1;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};

} // namespace

TEST_F(LoginTela, MostraEnderecoESloganSoQuandoConfigurados) {
    {
        // With no site or slogan in the file, both labels stay hidden. The values are written once
        // this form is gone, and the second form shows them.
        TFLogin vazio(conn(), pasta.arquivo("arquivo.ini"));
        vazio.show();
        EXPECT_FALSE(vazio.LabelSite()->isVisible());
        EXPECT_FALSE(vazio.LabelSlogan()->isVisible());
    }
    GravarArquivoIni("suporte", "site", "www.vianor.com.br");
    GravarArquivoIni("suporte", "slogan", "Gestão para restaurantes");
    TFLogin f(conn(), pasta.arquivo("arquivo.ini"));
    f.show();
    f.activateWindow();
    // Focus checks and typed keys need an active window, and activation arrives some time after
    // show().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), "Vianor Comanda");
    EXPECT_TRUE(f.LabelSite()->isVisible());
    EXPECT_EQ(f.LabelSite()->text(), "www.vianor.com.br");
    EXPECT_EQ(f.LabelSlogan()->text(), "Gestão para restaurantes");
    EXPECT_EQ(f.Edit2()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(f.Edit1()->hasFocus());
    EXPECT_FALSE(f.TecladoNoLogin());
    QTest::keyClicks(f.Edit1(), "ana");
    // Return in the user field moves on to the password and does not submit the form.
    QTest::keyClick(f.Edit1(), Qt::Key_Return);
    EXPECT_TRUE(f.Edit2()->hasFocus());
    QTest::keyClicks(f.Edit2(), "1234");
    teste::salvarFoto(&f, "login");
    // "confrest.ini" was created with its defaults when the form was made.
    EXPECT_TRUE(QFile::exists(pasta.arquivo("confrest.ini")));

    struct Caso {
        const char* texto;
        const char* url;
    };
    // An address without a scheme gets https, one that has a scheme keeps it, outer spaces are
    // trimmed and an empty text stays empty.
    for (const Caso& c : {Caso{"www.vianor.com.br", "https://www.vianor.com.br"}, Caso{" http://a.b ", "http://a.b"},
                          Caso{"", ""}})
        EXPECT_EQ(TFLogin::EnderecoSite(c.texto), c.url);
}

TEST_F(LoginTela, EntraEAbreATelaPrincipalDisponivel) {
    conn().executar("update configuracao set operadorrestaurante = false");
    bool abriu = false;
    // The empty second field gives this screen no condition. The opener records the call and
    // returns true, which lets Confirmar succeed.
    RegistrarTelaPrincipal({"classica", {}, [&] { return abriu = true; }});
    TFLogin f(conn(), pasta.arquivo("arquivo.ini"));
    f.show();
    f.Edit1()->setText("ana");
    f.Edit2()->setText("errada");
    EXPECT_FALSE(f.Confirmar());
    // A refused login clears the user name, so the test fills in both fields again.
    EXPECT_TRUE(f.Edit1()->text().isEmpty());
    f.Edit1()->setText("ana");
    f.Edit2()->setText("1234");
    EXPECT_TRUE(f.Confirmar());
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(f.isVisible());
    // The logged user is the employee's name, "ANA", and not the typed user name "ana".
    EXPECT_EQ(dm1.UsuarioLogado, "ANA");
}

TEST_F(LoginTela, SemTelaPrincipalAvisaEEncerra) {
    // No main screen is registered here, so even a correct password ends with the warning, a false
    // result and a call to AoEncerrar.
    TFLogin f(conn(), pasta.arquivo("arquivo.ini"));
    bool encerrou = false;
    f.AoEncerrar = [&] { encerrou = true; };
    f.show();
    f.Edit1()->setText("ana");
    f.Edit2()->setText("1234");
    EXPECT_FALSE(f.Confirmar());
    EXPECT_EQ(fake.Ultimo(), TFLogin::MensagemSemTelaPrincipal());
    EXPECT_TRUE(encerrou);
}

TEST_F(LoginTela, EntradaPorToqueSoComOQuadroV2ETecladoNaTela) {
    // The first form has the v2 screen but no keyboard switch, so touch entry stays off and
    // DigitarNaTela returns false.
    RegistrarTelaPrincipal({"v2", [] { return true; }, [] { return true; }});
    {
        TFLogin semTeclado(conn(), pasta.arquivo("arquivo.ini"));
        EXPECT_FALSE(semTeclado.TecladoNoLogin());
        EXPECT_FALSE(semTeclado.DigitarNaTela(semTeclado.Edit1()));
    }
    DefinirTecladoNaTela([] { return true; });
    TFLogin f(conn(), pasta.arquivo("arquivo.ini"));
    f.show();
    ASSERT_TRUE(f.TecladoNoLogin());
    QString titulo;
    // This has to be scheduled before the click: the click opens a modal dialog and does not
    // return until the callback confirms it.
    teste::quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<controles::TFDigitarTextoTouch*>(w);
        ASSERT_NE(d, nullptr);
        titulo = d->lbTexto->text();
        d->edTexto->setText("segredo");
        d->btConfirmarClick();
    });
    QTest::mouseClick(f.Edit2(), Qt::LeftButton);
    EXPECT_EQ(f.Edit2()->text(), "segredo");
    EXPECT_EQ(titulo, "Informe a senha");
}
