// A supervised close end to end with the e-mail installed at login: the
// blank sheet prints while the standard report reaches a local SMTP server;
// a server nobody answers leaves the close done.

#include "pagamento/caixa/email_fechamento.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "pagamento/conta/fixture.h"
#include "plataforma/http/servidor_https_teste.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/email.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/cups_teste.h"
#include "suporte/movimento_semeado.h"
#include "suporte/segredos_teste.h"

#include "pagamento/nfce/smtp_falso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace mesalto::pagamento::caixa {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The report's file name as the message carries it.
QString nomeDoAnexo(const QByteArray& dados) {
    // Takes the first file name in the message and gives an empty string when there is none.
    return QRegularExpression(QStringLiteral("filename=\"([^\"]+)\"")).match(QString::fromUtf8(dados)).captured(1);
}

// The till's screens of a close: the count passes, the report prints as the
// close command prints it (the close flag set).
struct TelasDoFechamento : ITelasCaixa {
    // Stands in for the screens that the till calls back during opening and closing. It keeps the
    // messages and the text of what would be printed, and lets a test choose the operator and run
    // code when the float is asked for.
    bd::Conexao& c;
    // Filled in after construction, because the till needs these screens first. It must be set
    // before anything is printed, as the report dereferences it.
    TCaixaRestaurante* caixa = nullptr;
    QStringList mensagens, impressos;
    explicit TelasDoFechamento(bd::Conexao& c) : c(c) {}
    void Mensagem(const QString& t) override { mensagens << t; }
    int SelecionarCaixa() override { return 0; }
    int SelecionarOperador() override { return operador; }
    int operador = 0;
    std::function<void()> aoAbrir;
    bool ConferirFechamento(int) override { return true; }
    // Without a hook the float step does nothing, which suits the tests that start from an open
    // movement.
    void ExecutarSuprimento() override {
        if (aoAbrir)
            aoAbrir();
    }
    void SangriaFechamentoGravada(int, bool) override {}
    void ImprimirFechamentoOperador(int m, bool EmBranco) override {
        TFechamentoOperador f(c, *caixa);
        f.Fechamento = true;
        // Renders the sheet to PDF and keeps its text, so no printer is involved and a test can
        // search the contents.
        f.Imprimir = [this](relatorio::Relatorio& r) { impressos << teste::textoDoPdf(r.gerarPdf()); };
        f.ImprimirFechamentoOperador(m, EmBranco);
    }
    void EncerrarPrograma() override {}
};

// Prepares a supervised movement with three days of seeded sales, a fixed clock and the e-mail
// hook installed. Each test then points the mail settings at its own server and closes through the
// till.
class FechamentoSmtpTeste : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        // The closes of these tests share one file name: each process keeps its
        // reports in its own folder, or one test's clean-up deletes another's
        // attachment before it is sent.
        ASSERT_TRUE(pasta.isValid());
        shell::definirPastaPrograma(pasta.path());
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina do Porto', "
                                       "'12.345.678/0001-90')"));
        conn().executar(QStringLiteral("update movimentoacumulado set supervisor = true, "
                                       "datainicial = '2026-03-01 09:00' where codmovimentoacumulado = 10"));
        teste::TParametrosSemeadura p;
        p.Dias = 3;
        // The totals returned are kept as the independent figure that the e-mailed report is
        // compared with.
        semeado = teste::SemearMesDeMovimento(conn(), p);
        // Makes the mail client accept the test certificate chain, which the TLS session with the
        // local server relies on.
        shell::DefinirCaBundleEmail(teste::cadeiaTeste().ca);
        // Connects the e-mail to the close. TearDown replaces this hook with an empty one, since
        // it was given this test's connection.
        InstalarEmailFechamento(conn());
        telas = std::make_unique<TelasDoFechamento>(conn());
        caixa = std::make_unique<TCaixaRestaurante>(conn(), telas.get());
        // Closes the circle: the till holds the screens and the screens print through the till.
        telas->caixa = caixa.get();
        caixa->CodCaixa = teste_conta::Caixa;
        caixa->CodFuncionario = 1;
    }
    void TearDown() override {
        // The till goes first because it holds a plain pointer to the screens.
        caixa.reset();
        telas.reset();
        DefinirEnvioEmailFechamento({});
        shell::DefinirCaBundleEmail({});
        shell::definirPastaPrograma({});
        ContaTeste::TearDown();
    }
    QTemporaryDir pasta;
    // Takes the port as a number and stores it as text. The server must already be running, since
    // its port is known only then. SSL is switched off here, yet the first test expects the
    // session to be encrypted.
    void configurarEmail(int porta) {
        conn().executar(QStringLiteral(
                            "update configuracao2 set restenviarfechamentoporemail = true, restemailhost = 'localhost', "
                            "restemailport = :p, restemailuser = 'caixa@cantina.com', restemailpass = 'segredo', "
                            "restemailssl = false, restemaildestinatario = 'dono@cantina.com', "
                            "restenviarreloperador = true"),
                        {{QStringLiteral("p"), QString::number(porta)}});
    }
    // A movement counts as closed once it has an end date. Asking the database shows that the
    // close was really stored, not just reported.
    bool fechado() {
        return valor(QStringLiteral("select datafinal is not null from movimentoacumulado "
                                    "where codmovimentoacumulado = 10"))
            .toBool();
    }
    // Sets the closing time, so the subject, the body and the attachment's name can be compared
    // with fixed text.
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 4), QTime(23, 10))};
    teste::TTotaisSemeados semeado;
    std::unique_ptr<TelasDoFechamento> telas;
    std::unique_ptr<TCaixaRestaurante> caixa;
};

TEST_F(FechamentoSmtpTeste, EmBrancoImpressoPadraoPorEmail) {
    teste::SmtpFalso smtp;
    configurarEmail(smtp.porta());
    // Asks for the blank sheet. The text OBS: tells the two layouts apart: it has to be on the
    // printed sheet and absent from the attached one.
    ASSERT_TRUE(caixa->FecharOperador(true));
    EXPECT_TRUE(fechado());
    EXPECT_EQ(telas->mensagens, QStringList{U("Operador Fechado com Sucesso.")});
    ASSERT_EQ(telas->impressos.size(), 1);
    EXPECT_TRUE(telas->impressos[0].contains(U("OBS:")));

    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].tls);
    EXPECT_EQ(msgs[0].usuario, U("caixa@cantina.com"));
    EXPECT_EQ(msgs[0].para, (QList<QByteArray>{"<dono@cantina.com>"}));
    EXPECT_EQ(teste::assuntoDecodificado(msgs[0].dados), U("Fechamento do Operador CAIXA ás 04/03/2026 23:10"));
    EXPECT_TRUE(msgs[0].dados.contains("Data / Hora Abertura : 01/03/2026 09:00\r\n"
                                       "Data / Hora Fechamento : 04/03/2026 23:10\r\n"));
    const QString nome = nomeDoAnexo(msgs[0].dados);
    // Only the beginning is compared, so whatever follows the date and time in the name is left
    // open.
    EXPECT_TRUE(nome.startsWith(QStringLiteral("Fechamento de Operador_04-03-2026_23-10-00"))) << nome.toStdString();
    const QString pdf = teste::textoDoPdf(teste::anexo(msgs[0].dados, nome));
    EXPECT_TRUE(pdf.contains(U("FECHAMENTO DE OPERADOR")));
    EXPECT_TRUE(pdf.contains(U("TOTAL DISPONIVEL EM DINHEIRO")));
    EXPECT_FALSE(pdf.contains(U("OBS:")));
    // The report adds up to the movement.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Formats the seeded total the Brazilian way, with a decimal comma and two places, to match
    // the text in the report.
    EXPECT_TRUE(pdf.contains(br.toString(semeado.Disponivel().paraDouble(), 'f', 2)));
}

TEST_F(FechamentoSmtpTeste, ServidorInacessivelNaoImpedeOFechamento) {
    // Starts a server only to obtain a port, which is read before the server is destroyed. After
    // that nothing should be listening there.
    auto* morto = new teste::SmtpFalso;
    const int porta = morto->porta();
    delete morto;
    configurarEmail(porta);
    ASSERT_TRUE(caixa->FecharOperador(false));
    EXPECT_TRUE(fechado());
    // The operator sees just the success message, so the failed send does not show up on the
    // screen.
    EXPECT_EQ(telas->mensagens, QStringList{U("Operador Fechado com Sucesso.")});
    ASSERT_EQ(telas->impressos.size(), 1);
    EXPECT_TRUE(telas->impressos[0].contains(U("FECHAMENTO DE OPERADOR")));
}

// A supervisor's day: the till opens with its float, takes a withdrawal and
// a table payment, is counted and closed; the e-mailed report adds up.
TEST_F(FechamentoSmtpTeste, CicloDoSupervisorSomaNoEmail) {
    teste::SmtpFalso smtp;
    configurarEmail(smtp.porta());
    conn().executar(QStringLiteral("update configuracao set operadorrestaurante = true"));
    // Detaches the till from movement 10, so that the opening has to create a movement of its own.
    conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null "
                                   "where codcaixa = 1"));
    TOperacoesCaixa ops(conn(), *caixa);
    telas->operador = 1;
    // Both the operator and this hook are set before the opening, because the till asks for them
    // while it runs.
    telas->aoAbrir = [&] {
        QString motivo;
        EXPECT_GT(ops.GravarSuprimento({Currency::deInteiro(100), U("Troco inicial"), 0, 0}, &motivo), 0)
            << motivo.toStdString();
    };
    caixa->ExecutarAberturaOperador();
    const int mov = caixa->CodMovimentoAtual();
    // A number above 10 shows that a new movement was opened instead of the prepared one being
    // reused.
    ASSERT_GT(mov, 10);
    QString motivo;
    ASSERT_GT(ops.GravarSangria({Currency::deInteiro(30), U("Cofre"), 0, 0}, &motivo), 0) << motivo.toStdString();
    conn().executar(QStringLiteral("insert into pedido (codpedido, fechado) values (4242, true)"));
    // A payment of 60 with 10 of change adds 50 to the drawer, the 50,00 looked for in the report.
    conn().executar(QStringLiteral("insert into pagamentoparcial (codmovimentoacumulado, codpedido, codformapagamento, "
                                   "valorpago, troco, cancelado) values (:m, 4242, 1, 60, 10, false)"),
                    {{QStringLiteral("m"), mov}});
    ASSERT_TRUE(ops.GravarContagem(mov, {{teste_conta::Dinheiro, U("Dinheiro"), U("118,00")}}, &motivo))
        << motivo.toStdString();
    ASSERT_TRUE(caixa->FecharOperador(false));

    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const QString pdf = teste::textoDoPdf(teste::anexo(msgs[0].dados, nomeDoAnexo(msgs[0].dados)));
    EXPECT_TRUE(pdf.contains(U("FECHAMENTO DE OPERADOR")));
    // Float 100 - withdrawal 30 + cash 60 - change 10.
    for (const char* texto : {"Suprimento", "100,00", "Sangria", "30,00", "120,00", "50,00"})
        EXPECT_TRUE(pdf.contains(U(texto))) << texto;
    // Asks the till for the same balance, so the figure in the e-mail and the one it works out
    // itself must agree.
    EXPECT_EQ(caixa->SaldoMovimento(mov).Disponivel, Currency::deInteiro(120));
}

} // namespace
} // namespace mesalto::pagamento::caixa

namespace mesalto::pagamento::caixa {
namespace {

// A file that cannot be opened reads as empty, so a search in it fails the test instead of
// crashing it.
QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The SMTP password is sealed with the installation's key in the database;
// the close opens it for the server's login alone.
TEST_F(FechamentoSmtpTeste, SenhaSeladaNoBancoSoSaiAbertaNoLoginDoServidor) {
    teste::SmtpFalso smtp;
    configurarEmail(smtp.porta());
    // Created after the settings are written, because the password has to be in the table before
    // it can be sealed. The two checks on the stored value confirm that it was.
    teste::EstacaoComSegredos estacao(conn(), true);
    const QString guardada = valor(QStringLiteral("select restemailpass from configuracao2")).toString();
    EXPECT_TRUE(guardada.startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(guardada.contains(QLatin1String("segredo")));
    ASSERT_TRUE(caixa->FecharOperador(true));
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0].usuario, U("caixa@cantina.com"));
    // The server receives the original password, so the sealed text was opened on the way to the
    // login.
    EXPECT_EQ(msgs[0].senha, U("segredo"));
}

// Without the key nothing is sent, the log says why, and the close is done.
TEST_F(FechamentoSmtpTeste, SemAChaveOEmailNaoSaiOLogDizPorqueEOFechamentoSegue) {
    teste::SmtpFalso smtp;
    configurarEmail(smtp.porta());
    teste::EstacaoComSegredos estacao(conn(), true);
    // The key goes only after the password was sealed with it, which leaves a stored value that
    // this station cannot open.
    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    ASSERT_TRUE(caixa->FecharOperador(true));
    EXPECT_TRUE(fechado());
    // The screen shows only the success message. The reason for the missing e-mail is found in the
    // error log alone.
    EXPECT_EQ(telas->mensagens, QStringList{U("Operador Fechado com Sucesso.")});
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    EXPECT_TRUE(lerArquivo(shell::caminhoLogErro())
                    .contains(U("O e-mail do fechamento não foi enviado: Este terminal não tem a chave dos segredos")));
}

} // namespace
} // namespace mesalto::pagamento::caixa
