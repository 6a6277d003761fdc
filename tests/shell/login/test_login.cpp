/*
 * Tests the login rules without a window: which employee a user name and password select, the
 * refusals and their texts, the check of who opened the till, the growing wait after failures, and
 * the choice of main screen. Most tests go through entrar(), which runs one login and keeps its
 * session for the checks. Messages land in a recorder, so a test can compare their text and
 * number. Tests that set the clock, the program folder or a global callback put it back before
 * they end.
 */
#include "plataforma/nucleo/relogio.h"
#include "plataforma/seguranca/senha.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// Each employee stands for one case: ANA can log in, BETO has no seller, CAIO's seller is
// inactive, DORA is inactive herself, EVA's password is in clear text, and FABIO and GIL share the
// user name "dup".
class Login : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        dm1.Conectar(banco().parametros());
        conn().executar("insert into configuracao default values");
        const QString h = seguranca::gerarHashSenha("1234", 1000);
        conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha, inativo) values "
                        "(1, 'ANA', 'ana', :h, false), (2, 'BETO', 'beto', :h, false), (3, 'CAIO', 'caio', :h, false), "
                        "(4, 'DORA', 'dora', :h, true), (5, 'EVA', 'eva', '4321', false), "
                        "(6, 'FABIO', 'dup', 'aaaa', false), (7, 'GIL', 'dup', 'bbbb', false)",
                        {{"h", h}});
        conn().executar("insert into vendedor (codvendedor, nome, codfuncionario, inativo) values "
                        "(11, 'ANA', 1, false), (13, 'CAIO', 3, true), (14, 'DORA', 4, false), (15, 'EVA', 5, false), "
                        "(16, 'FABIO', 6, false), (17, 'GIL', 7, false)");
    }
    // Uses a new TLogin for each call and copies its session out before it is destroyed, after a
    // refusal too. The ini file is the same for all calls in a test, so what one login writes
    // there is seen by the next.
    bool entrar(const QString& u, const QString& s) {
        TLogin l(conn(), nullptr, pasta.arquivo("arquivo.ini"));
        const bool ok = l.Login(u, s);
        sessao = l.Sessao();
        return ok;
    }
    teste::PastaTemporaria pasta;
    TDM1 dm1;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
    TSessaoLogin sessao;
};

} // namespace

TEST_F(Login, RecusasNaOrdemComOsTextosExatos) {
    struct Caso {
        const char* usuario;
        const char* senha;
        QString mensagem;
    };
    // A wrong password and an unknown user give the same text, so the message does not tell which
    // part was wrong. The last three have the right password and are refused for their records.
    const Caso casos[] = {
        {"ana", "errada", TLogin::MensagemSenhaIncorreta()},
        {"ninguem", "1234", TLogin::MensagemSenhaIncorreta()},
        {"ANA", "1234", TLogin::MensagemSenhaIncorreta()},  // the user name is exact
        {"beto", "1234", "Vincule um Vendedor ao Funcionario Para Logar!"},
        {"caio", "1234", "Vendedor Inativo"},
        {"dora", "1234", "Usuário Inativo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Clearing here lets the size check below prove that each refusal shows exactly one
        // message.
        fake.Mensagens.clear();
        EXPECT_FALSE(entrar(c.usuario, c.senha));
        ASSERT_EQ(fake.Mensagens.size(), 1);
        EXPECT_EQ(fake.Ultimo(), c.mensagem);
        EXPECT_EQ(fake.Mensagens[0].Tipo, TTipoAlerta::TAPressioneESC);
    }
    EXPECT_EQ(TLogin::MensagemSenhaIncorreta(), "Usúario ou Senha Incorretos !\nDigite os Dados novamente.");
}

TEST_F(Login, EntraDefineCaixaEUsuarioLogado) {
    EXPECT_TRUE(entrar("ana", "1234"));
    EXPECT_EQ(sessao.CodFuncionario, 1);
    EXPECT_EQ(sessao.CodVendedor, 11);
    EXPECT_EQ(dm1.UsuarioLogado, "ANA");
    // The workstation got a restaurant till written to its file.
    const auto r = conn().executar("select count(*) from caixa where restaurante = true");
    EXPECT_EQ(r.valor(0, 0).toInt(), 1);
}

TEST_F(Login, SenhaEmClaroConfereUmaVezEERegravadaComHash) {
    EXPECT_TRUE(entrar("eva", "4321"));
    const QString s = conn().executar("select senha from funcionario where codfuncionario = 5").valor(0, 0).toString();
    EXPECT_TRUE(seguranca::ehHashSenha(s));
    // The second login is checked against the hash that the first one stored, so the same password
    // must still work after the rewrite.
    EXPECT_TRUE(entrar("eva", "4321"));
    EXPECT_FALSE(entrar("eva", s));  // the stored hash itself is not a password
}

TEST_F(Login, DoisFuncionariosComOMesmoUsuarioASenhaEscolhe) {
    // Both rows match "dup", so a password that fails on one must not end the search: "bbbb" has
    // to reach employee 7 and "aaaa" employee 6.
    EXPECT_TRUE(entrar("dup", "bbbb"));
    EXPECT_EQ(sessao.CodFuncionario, 7);
    EXPECT_TRUE(entrar("dup", "aaaa"));
    EXPECT_EQ(sessao.CodFuncionario, 6);
}

TEST_F(Login, DonoDoCaixaAbertoEsperado) {
    conn().executar("update configuracao set operadorrestaurante = true");
    // The till and its movement point at each other, so the till goes in first and gets its link
    // once movement 70 exists. Employee 6, FABIO, is the one who opened it.
    conn().executar("insert into caixa (codcaixa, numerocaixa, restaurante, operadoraberto) values (50, '50', true, true)");
    conn().executar("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) "
                    "values (70, 50, 6, now())");
    conn().executar("update caixa set codmovimentoacumulado = 70 where codcaixa = 50");
    QFile f(pasta.arquivo("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Makes till 50 the one this workstation uses; the owner check applies to that till.
    f.write("[RESTAURANTE]\ncodcaixa=50\n");
    f.close();
    EXPECT_FALSE(entrar("ana", "1234"));
    EXPECT_EQ(fake.Ultimo().toStdString(), "ATENÇÃO - Usuário Informado não é o Mesmo Que Abriu Esse Caixa, Usuário Esperado: FABIO");
    fake.Mensagens.clear();
    EXPECT_TRUE(entrar("dup", "aaaa"));
    EXPECT_TRUE(fake.Mensagens.isEmpty());
}

TEST_F(Login, ProdutoSemImpressoraAvisaEOAbridorDecide) {
    conn().executar("insert into produto (codproduto, descricao) values (900, 'SUCO DE LARANJA')");
    bool sair = true;
    int aberto = 0;
    // The callback's result decides the login: true stops it, false lets it go on. The counter
    // shows that it is asked on both attempts.
    DefinirAbridorProdutosSemImpressora([&] { ++aberto; return sair; });
    EXPECT_FALSE(entrar("ana", "1234"));
    EXPECT_EQ(fake.Textos(), QStringList({"Existem produtos em seu estoque sem impressora cadastrada."}));
    sair = false;
    EXPECT_TRUE(entrar("ana", "1234"));
    EXPECT_EQ(aberto, 2);
    // The callback refers to local variables, so it must be removed before they go out of scope.
    DefinirAbridorProdutosSemImpressora({});
}

TEST_F(Login, EsperaCresceDepoisDeTresFalhasEZeraNoAcerto) {
    QDateTime t(QDate(2026, 3, 6), QTime(20, 0));
    Relogio::fixar(t);
    // One instance is used throughout, not entrar(), so that its Tentativas() can be read between
    // attempts.
    TLogin l(conn(), nullptr, pasta.arquivo("arquivo.ini"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(l.Login("ana", "x"));
    // Fourth try at once: refused without checking, even with the right password.
    EXPECT_FALSE(l.Login("ana", "1234"));
    EXPECT_EQ(fake.Ultimo(), TControleTentativas::MensagemEspera(1));
    EXPECT_EQ(l.Tentativas().Espera("beto"), 0);  // per user name
    struct Passo {
        int esperaAntes;
    };
    // The wait doubles with each counted failure and stops at 30, where doubling 16 would give 32.
    // It starts at 1 because the attempt refused during the wait was not counted; had it been, the
    // first value would be 2.
    const int esperas[] = {1, 2, 4, 8, 16, 30, 30};
    for (int e : esperas) {
        EXPECT_EQ(l.Tentativas().Espera("ana"), e);
        // Moves the clock exactly to the end of the wait, where an attempt is checked again. Were
        // it still refused unchecked, the next wait would not grow.
        t = t.addSecs(e);
        Relogio::fixar(t);
        EXPECT_FALSE(l.Login("ana", "x"));
    }
    t = t.addSecs(30);
    Relogio::fixar(t);
    EXPECT_TRUE(l.Login("ana", "1234"));
    EXPECT_EQ(l.Tentativas().Espera("ana"), 0);
    // After the successful login the count starts over, so a single failure brings no wait.
    EXPECT_FALSE(l.Login("ana", "x"));
    EXPECT_EQ(l.Tentativas().Espera("ana"), 0);
    Relogio::fixar(QDateTime());
}

TEST(TelaPrincipal, AConfiguradaSenaoADisponivelSenaoNenhuma) {
    LimparTelasPrincipais();
    EXPECT_EQ(EscolherTelaPrincipal(), nullptr);
    bool v2 = false;
    RegistrarTelaPrincipal({"classica", {}, [] { return true; }});
    RegistrarTelaPrincipal({"v2", [&] { return v2; }, [] { return true; }});
    // The condition of "v2" is evaluated on each call, so changing the captured variable is enough
    // to change the choice. While it is false the screen without a condition is taken; once true,
    // "v2" wins although it was registered later.
    EXPECT_EQ(EscolherTelaPrincipal()->Nome, "classica");
    v2 = true;
    EXPECT_EQ(EscolherTelaPrincipal()->Nome, "v2");
    LimparTelasPrincipais();
    // The condition is false, but this is the sole screen registered, so it is still chosen over
    // returning null.
    RegistrarTelaPrincipal({"v2", [&] { return false; }, [] { return true; }});
    EXPECT_EQ(EscolherTelaPrincipal()->Nome, "v2");
    LimparTelasPrincipais();
}

TEST_F(Login, ProgramaCompanheiroSoComSimExato) {
    definirPastaPrograma(pasta.caminho());
    const QString marca = pasta.arquivo("comandor_iniciado");
    // Stands in for the companion program: a script that creates a marker file, which shows from
    // outside that it was started.
    QFile s(pasta.arquivo("Comandor"));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
    s.close();
    // Without the execute permission the script could not be started.
    s.setPermissions(s.permissions() | QFile::ExeOwner);
    // "sim" must come first: the marker is not removed between rounds, so one left by "SIM" would
    // make the other case fail.
    for (const char* flag : {"sim", "SIM"}) {
        TLogin l(conn(), nullptr, pasta.arquivo("arquivo.ini"));
        l.CarregarIni();
        EXPECT_EQ(l.Conf.Impressoes, "NAO");  // the file was created with its defaults
        // Changed in memory after loading, so the login uses this value and the file keeps its
        // default.
        l.Conf.Impressoes = flag;
        ASSERT_TRUE(l.Login("ana", "1234"));
        // Started detached: give a loaded machine time, but only when it is expected.
        const int espera = QByteArray(flag) == "SIM" ? 500 : 15;
        for (int i = 0; i < espera && !QFile::exists(marca); ++i)
            QThread::msleep(20);
        EXPECT_EQ(QFile::exists(marca), QByteArray(flag) == "SIM") << flag;
    }
    definirPastaPrograma({});
}
