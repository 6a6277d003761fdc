// The commands the board registers behind a supervisor, as the program
// installs them (main's own start-up steps): run by a waiter every one is refused and opens nothing; run
// by the administrator it opens its screen. The prompts are the real ones,
// answered with keys the way an operator types them.
#include "apps/demonstracao/dados_demonstracao.h"
#include "apps/mesalto/programa/programa.h"
#include "crm/relacionamento.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "mesa_telas/senha_adm_rest.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell_principal/principal.h"
#include "shell/administrador.h"
#include "shell/dm1.h"
#include "shell/login/login_form.h"
#include "shell/programa.h"
#include "shell/tentativas.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

namespace mesalto::demonstracao {
namespace {

struct Pessoa {
    QString usuario, senha;
};
const Pessoa Garcom{QStringLiteral("ana"), QStringLiteral("1234")};
const Pessoa Administrador{QStringLiteral("admin"), QStringLiteral("admin")};

class ComandosProtegidos : public ::testing::Test {
protected:
    // The program as main() assembles it, once: its start-up steps on a
    // program folder pointing at the test database.
    static void SetUpTestSuite() {
        banco = new teste::BancoTeste;
        auto& c = banco->conexao();
        ASSERT_EQ(CarregarDemonstracao(c, {}), ResultadoDemonstracao::Carregada);
        // The till's commands ask the administrator, as a manager sets them.
        c.executar(QStringLiteral("update configuracao2 set senhaadm_suprimento = true, senhaadm_sangria = true"));
        // An operator at work on the till: supply and withdrawal are offered.
        c.executar(QStringLiteral(
            "with m as (insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, supervisor) "
            "values (1, 1, now(), true) returning codmovimentoacumulado) "
            "update caixa set operadoraberto = true, codmovimentoacumulado = (select codmovimentoacumulado from m) "
            "where codcaixa = 1"));
        c.executar(QStringLiteral("insert into operadordecaixa (codcaixa, codmovimentoacumulado, tipo, valoroperacao, "
                                  "codfuncionario, datahoraaberutra) select 1, codmovimentoacumulado, 'Suprimento', "
                                  "100, 1, now() from caixa where codcaixa = 1"));
        pasta = new teste::PastaTemporaria;
        // It outlives the suite with the program's objects; gone when the process ends.
        std::atexit([] { QDir(pasta->caminho()).removeRecursively(); });
        const bd::ParametrosConexao p = banco->parametros();
        QFile ini(pasta->arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[bd]\r\nnome=%1\r\nhost=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=\r\n"
                                 "criptografada=NAO\r\n[RESTAURANTE]\r\ncodcaixa=1\r\n")
                      .arg(p.banco, p.host, p.usuario)
                      .arg(p.porta)
                      .toUtf8());
        ini.close();
        shell::definirPastaPrograma(pasta->caminho());
        gravados = new shell::TDialogosGravados;
        escopo = new shell::EscopoDialogos{gravados};

        // main(), step by step.
        programa::PrepararPrograma();
        dm1 = new shell::TDM1;
        ASSERT_TRUE(programa::ConectarPrograma());
        programa::InstalarPrograma(*dm1);
        login = new shell::TFLogin(dm1->GetConn(), shell::arquivoNaPastaPrograma(QStringLiteral("arquivo.ini")));
        login->AoEncerrar = [] {};
        programa::InstalarTelasDoLogin(*dm1, *login);
        // What the login ties to the session of the user it lets in.
        login->Regras().Caixa().CodCaixa = 1;
        crm::TRelacionamento::Ligar(&dm1->GetConn(), QStringLiteral("RESTAURANTE"),
                                    [] { return QStringLiteral("admin"); }, [] { return false; });
    }
    static void TearDownTestSuite() {
        // The program's objects live until the process ends, as in main().
        delete escopo;
        escopo = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(dm1 && login);
        gravados->Mensagens.clear();
        gravados->RespostasAdm.clear();
        shell::TentativasSupervisor() = {};
    }

    static bd::Conexao& conn() { return dm1->GetConn(); }

    int codigoDe(const QString& usuario) {
        return conn()
            .executar(QStringLiteral("select codfuncionario from funcionario where usuario = :u"),
                      {{QStringLiteral("u"), usuario}})
            .unicoValor()
            .toInt();
    }

    struct Execucao {
        bool aceito = false;   // what the registry answered
        int prompts = 0;       // supervisor prompts answered
        QStringList janelas;   // every other window that opened, by class
    };

    // Runs a command as `quem`: each supervisor prompt is answered with that
    // person's user and password (the administrator list through the shell's
    // recorded dialogs), every other window is noted and closed.
    Execucao executarComo(const QString& chave, const Pessoa& quem) {
        Execucao e;
        for (int i = 0; i < 3; ++i)
            gravados->RespostasAdm.append({true, codigoDe(quem.usuario), quem.senha});
        const int pedidosAntes = int(gravados->PedidosAdm.size());
        QSet<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                antes.insert(w);
        QSet<QWidget*> respondidos;
        QTimer robo;
        QObject::connect(&robo, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible())
                return;
            if (auto* v2 = qobject_cast<mesa_telas::TFSenhaAdmRestV2*>(m)) {
                if (respondidos.contains(v2)) {
                    // Refused: the V2 prompt stays open with its error.
                    v2->reject();
                    return;
                }
                respondidos.insert(v2);
                ++e.prompts;
                v2->Usuario()->setFocus();
                QTest::keyClicks(v2->Usuario(), quem.usuario);
                QTest::keyClick(v2->Usuario(), Qt::Key_Return);
                QTest::keyClicks(v2->Senha(), quem.senha);
                QTest::keyClick(v2->Senha(), Qt::Key_Return);
                return;
            }
            if (auto* cl = qobject_cast<mesa_telas::TFSenhaADMRest*>(m)) {
                ++e.prompts;
                QTest::keyClicks(cl->Usuario(), quem.usuario);
                QTest::keyClick(cl->Usuario(), Qt::Key_Return);
                QTest::keyClicks(cl->Senha(), quem.senha);
                QTest::keyClick(cl->Senha(), Qt::Key_Return);
                return;
            }
            e.janelas << QString::fromLatin1(m->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        });
        robo.start(40);
        e.aceito = mesa_telas::RegistroComandosV2().Executar(chave);
        robo.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w)) {
                e.janelas << QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        QApplication::processEvents();
        e.prompts += int(gravados->PedidosAdm.size()) - pedidosAntes;
        gravados->RespostasAdm.clear();
        return e;
    }

    static inline teste::BancoTeste* banco = nullptr;
    static inline teste::PastaTemporaria* pasta = nullptr;
    static inline shell::TDM1* dm1 = nullptr;
    static inline shell::TDialogosGravados* gravados = nullptr;
    static inline shell::EscopoDialogos* escopo = nullptr;
    static inline shell::TFLogin* login = nullptr;
};

TEST_F(ComandosProtegidos, GarcomRecusadoSemNadaAbertoAdministradorAbreATela) {
    // key, the screen it opens (the class of its window)
    const struct {
        const char* chave;
        const char* janela;
    } casos[] = {
        {"bi", "mesalto::bi::TFBIV2"},
        {"config", "mesalto::shell::TFConfiguracao"},
        {"vendedores", "mesalto::mesa_telas::TFListaVendedorRestV2"},
        {"bairros", "mesalto::entrega_telas::TFListaBairroRestV2"},
        {"crm", "mesalto::crm_telas::TFCrmPainel"},
        {"vozzi", "mesalto::crm_telas::TFCrmConexaoVozzi"},
        {"caixa-suprimento", "mesalto::pagamento::caixa_telas::TFSuprimentoSangria"},
        {"caixa-sangria", "mesalto::pagamento::caixa_telas::TFSuprimentoSangria"},
        {"caixa-ajustar", "mesalto::pagamento::caixa_telas::TFAjustaPagamento"},
        {"cardapio-app", "mesalto::cardapio_telas::TFConfiguracaoCardapio"},
        {"cardapio-appauto", "mesalto::cardapio_telas::TFConfiguracaoCardapio"},
    };
    for (const auto& caso : casos) {
        const QString chave = QString::fromLatin1(caso.chave);
        SCOPED_TRACE(caso.chave);
        ASSERT_TRUE(mesa_telas::RegistroComandosV2().Registrado(chave));

        const Execucao recusado = executarComo(chave, Garcom);
        EXPECT_GE(recusado.prompts, 1);
        EXPECT_TRUE(recusado.janelas.isEmpty()) << qPrintable(recusado.janelas.join(QLatin1Char(',')));

        const Execucao liberado = executarComo(chave, Administrador);
        EXPECT_GE(liberado.prompts, 1);
        EXPECT_TRUE(liberado.janelas.contains(QString::fromLatin1(caso.janela)))
            << qPrintable(liberado.janelas.join(QLatin1Char(',')));
    }
}

// Guesses at one user's password count together whichever supervisor prompt
// they go through, and slow every prompt down alike.
TEST_F(ComandosProtegidos, TresPromptsContamAsFalhasJuntas) {
    QDateTime agora(QDate(2026, 12, 18), QTime(21, 0));
    Relogio::fixar(agora);
    struct Fim {
        ~Fim() { Relogio::fixar(QDateTime()); }
    } fim;
    const Pessoa errado{Administrador.usuario, QStringLiteral("chute")};

    // One prompt of each kind: the V2 one, the classic one, the shell's list.
    const auto v2 = [&](const Pessoa& p) {
        int cod = 0;
        QString nome;
        QString erro;
        QTimer::singleShot(50, [&] {
            auto* d = qobject_cast<mesa_telas::TFSenhaAdmRestV2*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            QTest::keyClicks(d->Usuario(), p.usuario);
            QTest::keyClick(d->Usuario(), Qt::Key_Return);
            QTest::keyClicks(d->Senha(), p.senha);
            QTest::keyClick(d->Senha(), Qt::Key_Return);
            if (d->isVisible()) {
                erro = d->Erro()->text();
                d->reject();
            }
        });
        const bool ok = mesa_telas::TFSenhaAdmRestV2::Executar(conn(), &mesa_telas::TentativasSupervisorV2(),
                                                               mesa::TCTipoUsuario::TCAdministrador, cod, nome);
        return std::make_pair(ok, erro);
    };
    const auto classico = [&](const Pessoa& p) {
        gravados->Mensagens.clear();
        QTimer::singleShot(50, [&] {
            auto* d = qobject_cast<mesa_telas::TFSenhaADMRest*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            QTest::keyClicks(d->Usuario(), p.usuario);
            QTest::keyClick(d->Usuario(), Qt::Key_Return);
            QTest::keyClicks(d->Senha(), p.senha);
            QTest::keyClick(d->Senha(), Qt::Key_Return);
        });
        const bool ok = mesa_telas::PedirLiberacaoUsuario(mesa::TCTipoUsuario::TCAdministrador, &conn()).Liberado;
        return std::make_pair(ok, gravados->Ultimo());
    };
    const auto lista = [&](const Pessoa& p) {
        gravados->Mensagens.clear();
        gravados->RespostasAdm = {{true, codigoDe(p.usuario), p.senha}};
        const bool ok = shell::ValidarAdministrador(conn(), shell::TTipoValidacao::Administrador);
        return std::make_pair(ok, gravados->Ultimo());
    };
    using Prompt = std::function<std::pair<bool, QString>(const Pessoa&)>;
    const std::vector<std::pair<const char*, Prompt>> prompts = {{"V2", v2}, {"clássico", classico}, {"lista", lista}};

    // Three wrong passwords, one through each prompt, and each refused as a
    // wrong password.
    for (const auto& [nome, prompt] : prompts) {
        SCOPED_TRACE(nome);
        const auto [ok, texto] = prompt(errado);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(texto.contains(QStringLiteral("Aguarde"))) << qPrintable(texto);
    }
    // The fourth failure anywhere starts the wait...
    EXPECT_FALSE(v2(errado).first);
    // ...and now even the right password waits, in every prompt, with the
    // upper case or blanks a user may type.
    const Pessoa certoMaiusculo{QStringLiteral(" ADMIN"), Administrador.senha};
    for (const auto& [nome, prompt] : prompts) {
        SCOPED_TRACE(nome);
        const auto [ok, texto] = prompt(std::string(nome) == "lista" ? Administrador : certoMaiusculo);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(texto.contains(QStringLiteral("Aguarde"))) << qPrintable(texto);
    }
    // Once the wait is over the right password goes through and resets it.
    agora = agora.addSecs(31);
    Relogio::fixar(agora);
    EXPECT_TRUE(lista(Administrador).first);
    EXPECT_TRUE(v2(Administrador).first);
    EXPECT_TRUE(classico(Administrador).first);
}

} // namespace
} // namespace mesalto::demonstracao
