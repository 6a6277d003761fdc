/*
 * Exercises the text packer, sound playback, e-mail sending and the suggestion form, mostly
 * against real local resources: a fake TLS mail server, temporary folders and a test database.
 * Dialogs go to a recorder, so a test can check what the operator would read and how often. E-mail
 * settings such as the trusted CA and the replaceable sender are global to the process, so the
 * fixtures set them before each test and clear them after. The suggestion tests climb from pure
 * text and port rules, through the retry logic with a stubbed sender, to a form that delivers to
 * the server.
 */
#include "suporte/retrato_verificado.h"
#include "pagamento/nfce/smtp_falso.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/compactar_texto.h"
#include "shell/dialogos.h"
#include "shell/email.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/http/http.h"
#include "shell/programa.h"
#include "shell/seleciona_caixa.h"
#include "shell/som.h"
#include "shell/sugestao.h"
#include "suporte/banco_teste.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

TEST(CompactarTexto, IdaEVoltaFormatoZlibETextoAlheioIntacto) {
    // The empty string is a case of its own: it too must pack to a zlib stream, since the header
    // bytes are checked for each sample. The 5000 repeated letters give a long input, and the
    // accented ones show that the trip keeps characters outside ASCII.
    for (const QString& t : {QString(), QStringLiteral("a"), QStringLiteral("Ação à São João — pão ç €"),
                             QString(5000, QLatin1Char('x')) + QStringLiteral("ãé")}) {
        const QString c = CompactarTexto(t);
        // Packed text stays on one line, whatever its length.
        EXPECT_FALSE(c.contains('\n'));
        EXPECT_EQ(DescompactarTexto(c), t);
        const QByteArray bruto = QByteArray::fromBase64(c.toLatin1());
        ASSERT_GE(bruto.size(), 2);
        EXPECT_EQ(quint8(bruto[0]), 0x78);  // zlib header
        EXPECT_EQ(quint8(bruto[1]), 0xDA);  // maximum compression
    }
    // Text that cannot be unpacked comes back unchanged instead of as an error or an empty string,
    // so a caller may pass a value that was never packed.
    for (const QString& alheio : {QStringLiteral("não é base64!"), QStringLiteral("QUJD"),  // Base64 but not zlib
                                  QStringLiteral("H4sIAAAAAAAAA0tMSgYAwkEkNQMAAAA=")}) {    // gzip, not zlib
        EXPECT_EQ(DescompactarTexto(alheio), alheio);
    }
}

TEST(TocarSom, CaminhosERecusas) {
    teste::PastaTemporaria pasta;
    // The program folder is global and both sound paths derive from it, so it points at the
    // temporary folder here and is reset in the last line of the test.
    definirPastaPrograma(pasta.caminho());
    // An empty name means the default bell, directly in the program folder; a given name is looked
    // up under Sons.
    EXPECT_EQ(CaminhoSom(""), QDir(pasta.caminho()).absoluteFilePath("campainha.wav"));
    EXPECT_EQ(CaminhoSom("pedido.wav"), QDir(pasta.caminho()).absoluteFilePath("Sons/pedido.wav"));
    // A name with a slash, a backslash or a parent reference yields an empty path, so a sound name
    // cannot lead out of Sons.
    for (const char* ruim : {"../x.wav", "a/b.wav", "a\\b.wav", ".."})
        EXPECT_TRUE(CaminhoSom(ruim).isEmpty()) << ruim;
    EXPECT_FALSE(TocarSom("nao_existe.wav"));  // silent
    EXPECT_FALSE(TocarSom("../../etc/passwd"));
    EXPECT_FALSE(TocandoSom());

    // A real file plays (or stays silent without a device) and stops.
    QDir(pasta.caminho()).mkpath("Sons");
    // CaminhoSom picks the place, so the file lands exactly where TocarSom will look for it. The
    // folder has to exist first, because QFile::open creates no directories.
    QFile f(CaminhoSom("bip.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray wav("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00"
                   "\x02\x00\x10\x00data\x00\x00\x00\x00",
                   44);
    f.write(wav);
    f.close();
    EXPECT_TRUE(TocarSom("bip.wav", true));
    EXPECT_TRUE(TocandoSom());
    PararSom();
    EXPECT_FALSE(TocandoSom());
    definirPastaPrograma({});
}

namespace {
// Gives each e-mail test a trusted test CA, recorded dialogs and a temporary folder.
class Email : public ::testing::Test {
protected:
    void SetUp() override { DefinirCaBundleEmail(teste::cadeiaTeste().ca); }
    void TearDown() override {
        // The sender must be cleared as well as the CA: a test may install a lambda that refers to
        // its own local variables, and a later send would then use dead references. The last call
        // closes a loading window that a failed test left open.
        DefinirCaBundleEmail({});
        DefinirEnviadorSmtp({});
        Carregando(TCCarregando::TCFim);
    }
    TDialogosGravados fake;
    // Declared after fake because it holds a pointer to it: members are destroyed in reverse
    // order, so the scope ends while the recorder still exists.
    EscopoDialogos escopo{&fake};
    teste::PastaTemporaria pasta;
};
} // namespace

TEST_F(Email, ProgressoEmOrdemEAnexoRecebido) {
    teste::SmtpFalso smtp;
    const QString anexo = pasta.arquivo("fechamento.pdf");
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 conteudo");
    // Closing flushes the buffered bytes, so the send reads the whole attachment from disk.
    f.close();

    QStringList textos, naJanela;
    // Progress comes from a single shared object, and the lambda writes to this test's local
    // lists. The connection is therefore kept and cut right after the send, or a later e-mail
    // would write to lists that no longer exist.
    auto l = QObject::connect(&TProgressoEmail::Instancia(), &TProgressoEmail::Etapa,
                              [&](TEtapaEmail, const QString& t) {
                                  textos << t;
                                  // A stage may be announced while no loading window exists, so
                                  // the pointer is checked before its label is read.
                                  if (JanelaCarregando())
                                      naJanela << JanelaCarregando()->Mensagem()->text();
                              });
    EXPECT_TRUE(EnviarEmail("localhost", QString::number(smtp.porta()), "loja@exemplo.com", "segredo", false,
                            "dono@exemplo.com", "Fechamento do dia", anexo, "Segue o fechamento.", true, true));
    QObject::disconnect(l);
    // The order is part of the contract, and so is the empty text at the end, which closes the
    // sequence.
    EXPECT_EQ(textos, (QStringList{"Iniciando processo de envio.", "Configurando o cabeçalho do e-mail.",
                                   "Logando no servidor de e-mail.", "Iniciando os envios.",
                                   "Processando lista de destinatários.", "Enviando dados.",
                                   "Fazendo Logout no servidor de e-mail.", ""}));
    // The loading window was open during the send and showed the stages.
    EXPECT_FALSE(naJanela.isEmpty());
    EXPECT_TRUE(naJanela.contains("Logando no servidor de e-mail."));
    EXPECT_EQ(JanelaCarregando(), nullptr);                       // closed when done
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    // The message travelled encrypted although the call passed false after the password: that flag
    // does not mean plain text.
    EXPECT_TRUE(msgs[0].tls);
    EXPECT_EQ(msgs[0].usuario, "loja@exemplo.com");
    EXPECT_EQ(msgs[0].para, (QList<QByteArray>{"<dono@exemplo.com>"}));
    EXPECT_EQ(teste::assuntoDecodificado(msgs[0].dados), "Fechamento do dia");
    EXPECT_EQ(teste::anexo(msgs[0].dados, "fechamento.pdf"), QByteArray("%PDF-1.4 conteudo"));
    EXPECT_TRUE(fake.Mensagens.isEmpty());
}

TEST_F(Email, ErroLevantadoOuMostradoConformeOsIndicadores) {
    // Nobody listens on this port: the server is dead.
    teste::SmtpFalso* morto = new teste::SmtpFalso;
    // The port is read while the server lives; deleting the server then leaves a number on which
    // connections fail.
    const QString porta = QString::number(morto->porta());
    delete morto;

    // The last two arguments choose how a failure is reported. With false, true it is thrown as
    // ErroEmail and no dialog appears; with true, false, as in the next call, it is shown once and
    // the result is false.
    EXPECT_THROW(EnviarEmail("localhost", porta, "a@b.com", "x", false, "c@d.com", "s", {}, "t", false, true),
                 ErroEmail);
    EXPECT_EQ(JanelaCarregando(), nullptr);
    EXPECT_TRUE(fake.Mensagens.isEmpty());

    EXPECT_FALSE(EnviarEmail("localhost", porta, "a@b.com", "x", false, "c@d.com", "s", {}, "t", true, false));
    ASSERT_EQ(fake.Mensagens.size(), 1);
    EXPECT_EQ(fake.Mensagens[0].Tipo, TTipoAlerta::TAPressioneESC);

    // An attachment that does not exist, a port that is not a number.
    fake.Mensagens.clear();
    // The port is still the dead one, yet the expected message names the attachment: the file is
    // checked before any connection is tried.
    EXPECT_FALSE(EnviarEmail("localhost", porta, "a@b.com", "x", false, "c@d.com", "s", pasta.arquivo("nada.pdf"),
                             "t", true, false));
    EXPECT_FALSE(EnviarEmail("localhost", "abc", "a@b.com", "x", false, "c@d.com", "s", {}, "t", true, false));
    EXPECT_EQ(fake.Textos(), (QStringList{"Arquivo anexo não encontrado: " + pasta.arquivo("nada.pdf"),
                                          "Porta do servidor de e-mail inválida: abc"}));

    // A server whose certificate we do not trust is never given the password.
    teste::SmtpFalso smtp;
    // This server is alive and only the CA differs, so the refusal comes from the certificate
    // check.
    DefinirCaBundleEmail(teste::cadeiaTeste().caEstranha);
    EXPECT_FALSE(EnviarEmail("localhost", QString::number(smtp.porta()), "a@b.com", "x", false, "c@d.com", "s", {},
                             "t", true, false));
    EXPECT_TRUE(smtp.mensagens().isEmpty());
}

// A line break in the subject, the sender's name or an attachment's name
// never starts a header of its own; a host that carries more than a host
// name is refused before any connection; the server's or libcurl's text
// stays in the log and the operator reads that the e-mail was not sent.
TEST_F(Email, QuebraDeLinhaNoCabecalhoNaoCriaOutroCabecalho) {
    // Calls http::enviarEmail directly, below the dialogs, so the CA goes into the configuration
    // itself and the result can be inspected.
    teste::SmtpFalso smtp;
    http::ConfigSmtp c;
    c.host = QStringLiteral("localhost");
    c.porta = smtp.porta();
    c.caBundle = teste::cadeiaTeste().ca;
    http::MensagemEmail m;
    m.remetente = QStringLiteral("loja@exemplo.com");
    m.nomeRemetente = QStringLiteral("Loja\r\nBcc: intruso@fora.teste");
    m.destinatarios << QStringLiteral("dono@exemplo.com");
    m.assunto = QStringLiteral("Fechamento\r\nBcc: intruso@fora.teste");
    m.texto = QStringLiteral("corpo");
    m.anexos.push_back({QStringLiteral("a.pdf\r\nBcc: intruso@fora.teste"), "%PDF", "application/pdf"});
    ASSERT_TRUE(http::enviarEmail(c, m).ok);
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    // Splitting at the line feed leaves the carriage return, which trimmed removes. It also strips
    // leading blanks, so an indented line starting with bcc: would fail too.
    for (const QByteArray& linha : msgs[0].dados.split('\n'))
        EXPECT_FALSE(linha.trimmed().toLower().startsWith("bcc:")) << linha.constData();
    EXPECT_EQ(msgs[0].para, (QList<QByteArray>{"<dono@exemplo.com>"}));
    // The line break collapses to one space: the injected words survive as harmless subject text,
    // and the recipient list above stays at one address.
    EXPECT_EQ(teste::assuntoDecodificado(msgs[0].dados), QStringLiteral("Fechamento Bcc: intruso@fora.teste"));

    for (const char* host : {"localhost/x", "user@localhost", "localhost\r\nHELO x", ""}) {
        c.host = QString::fromLatin1(host);
        const auto r = http::enviarEmail(c, m);
        EXPECT_FALSE(r.ok) << host;
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Servidor de e-mail inválido"))) << host;
    }
    // Still the one message from the first send, so none of the four bad hosts led to a delivery.
    EXPECT_EQ(smtp.mensagens().size(), 1);

    // libcurl's English never reaches the operator.
    teste::SmtpFalso* morto = new teste::SmtpFalso;
    const QString porta = QString::number(morto->porta());
    delete morto;
    fake.Mensagens.clear();
    EXPECT_FALSE(EnviarEmail("localhost", porta, "a@b.com", "x", false, "c@d.com", "s", {}, "t", true, false));
    EXPECT_EQ(fake.Textos(), QStringList{QStringLiteral("O e-mail não foi enviado.\n") + erros::TextoGenericoOperador()});
}

TEST(Sugestao, TextosERegrasDePorta) {
    EXPECT_EQ(AssuntoSugestao("Sugestão", "BAR DO ZE LTDA", "12.345.678/0001-90", "Ana"),
              "MSG: Sugestão BAR DO ZE LTDA CNPJ: 12.345.678/0001-90 NOME: Ana");
    EXPECT_EQ(CorpoSugestao("Mais mesas", "(11) 99999-0000", "3.2.1", "1.0.45"),
              "Mais mesas\r\nTelefone / WhatsApp: (11) 99999-0000\r\nVersão Vianor: 3.2.1 Versão PDV: 1.0.45");
    const QString recusa =
        "Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!";
    // Name and message count as missing when they hold only blanks or line breaks; an empty result
    // means the form may be sent.
    EXPECT_EQ(RecusaSugestao("   ", "oi", "Sugestão"), recusa);
    EXPECT_EQ(RecusaSugestao("Ana", " \n ", "Sugestão"), recusa);
    EXPECT_EQ(RecusaSugestao("Ana", "oi", ""), recusa);
    EXPECT_EQ(RecusaSugestao("Ana", "oi", "Reclamação"), "");

    // One row holds the port as typed and the SSL option, then the port and implicit TLS flag
    // expected for the first and second attempts.
    struct Caso {
        const char* porta;
        bool ssl;
        int p1;
        bool i1;
        int p2;
        bool i2;
    };
    // Ports 587 and 465 fix their own mode whatever the option says, and each falls back to the
    // other: "587" with SSL on gives 587 without implicit TLS, then 465 with it. Another port
    // follows the option, so "2525" is implicit only when SSL is on, and falls back to 587. Blanks
    // around the number are ignored.
    const Caso casos[] = {
        {"587", true, 587, false, 465, true},  {" 465 ", false, 465, true, 587, false},
        {"2525", false, 2525, false, 587, false}, {"2525", true, 2525, true, 587, false},
    };
    for (const auto& c : casos) {
        const auto t = TentativasSugestao(c.porta, c.ssl);
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0].Porta, c.p1) << c.porta;
        EXPECT_EQ(t[0].Implicito, c.i1) << c.porta;
        EXPECT_EQ(t[1].Porta, c.p2) << c.porta;
        EXPECT_EQ(t[1].Implicito, c.i2) << c.porta;
    }
}

TEST_F(Email, SugestaoTentaDeNovoNaOutraPortaEMostraSoOUltimoErro) {
    QList<http::ConfigSmtp> tentativas;
    QList<http::MensagemEmail> enviadas;
    QList<bool> respostas;
    // Replaces the network: each attempt is recorded and takes the next queued answer, failing
    // once the queue is empty. The error text carries the port, which later shows whose error
    // reached the operator.
    DefinirEnviadorSmtp([&](const http::ConfigSmtp& c, const http::MensagemEmail& m) {
        tentativas << c;
        enviadas << m;
        const bool ok = respostas.isEmpty() ? false : respostas.takeFirst();
        return http::ResultadoEmail{ok, QStringLiteral("falha na porta %1").arg(c.porta)};
    });
    // The first attempt, on 587, fails and the second, on 465, succeeds, so the call as a whole
    // returns true.
    respostas = {false, true};
    EXPECT_TRUE(EnviarEmailSugestao("a@x.com", " ", "c@x.com", "d@x.com", "Assunto", pasta.arquivo("sumiu.txt"), "",
                                    "Corpo", "smtp.x.com", "587", "conta@x.com", "abcd efgh ijkl mnop", false));
    ASSERT_EQ(tentativas.size(), 2);
    EXPECT_EQ(tentativas[0].porta, 587);
    EXPECT_FALSE(tentativas[0].ssl);
    EXPECT_EQ(tentativas[1].porta, 465);
    EXPECT_TRUE(tentativas[1].ssl);
    EXPECT_EQ(tentativas[1].usuario, "conta@x.com");
    EXPECT_EQ(enviadas[0].destinatarios, QStringList{"a@x.com"});
    EXPECT_EQ(enviadas[0].copias, (QStringList{"c@x.com", "d@x.com"}));  // the blank one left out
    EXPECT_EQ(enviadas[0].nomeRemetente, "Vianor - Fale Conosco");
    EXPECT_TRUE(enviadas[0].anexos.empty());  // the missing file is skipped
    EXPECT_TRUE(fake.Mensagens.isEmpty());    // the first error stays silent

    tentativas.clear();
    respostas = {false, false};
    EXPECT_FALSE(EnviarEmailSugestao("a@x.com", "", "", "", "A", "", "", "C", "smtp.x.com", "465", "c@x.com", "s",
                                     false));
    EXPECT_EQ(tentativas.size(), 2);
    // Attempts ran on 465 and then 587, and the single dialog names 587: the earlier error is
    // dropped, not joined to the last.
    EXPECT_EQ(fake.Textos(), QStringList{"Erro ao enviar E-Mail:\r\nfalha na porta 587"});
}

TEST_F(Email, SugestaoChegaAoServidorComCopias) {
    teste::SmtpFalso smtp;
    const QString anexo = pasta.arquivo("nota.txt");
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ola");
    f.close();
    // No stub is installed here, so the message takes the real route. The server's port is tried
    // first, and success there means no second attempt and exactly one message.
    EXPECT_TRUE(EnviarEmailSugestao("a@x.com", "b@x.com", "", "", "MSG: Sugestão", anexo, "", "Corpo", "localhost",
                                    QString::number(smtp.porta()), "conta@x.com", "abcd efgh ijkl mnop", false));
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    // Copies are envelope recipients as well as a Cc header; without the envelope entry the server
    // would not deliver to them.
    EXPECT_EQ(msgs[0].para, (QList<QByteArray>{"<a@x.com>", "<b@x.com>"}));
    EXPECT_TRUE(msgs[0].dados.contains("Cc: <b@x.com>"));
    EXPECT_EQ(teste::anexo(msgs[0].dados, "nota.txt"), QByteArray("ola"));
    // The password reaches the server with its inner spaces intact.
    EXPECT_EQ(msgs[0].senha, "abcd efgh ijkl mnop");
}

namespace {
// Adds a database with one company row to the recorded dialogs; the form shows that company in
// read-only fields.
class FormSugestao : public teste::TesteComBanco {
protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown, so the connection is ready before
        // the insert.
        TesteComBanco::SetUp();
        DefinirCaBundleEmail(teste::cadeiaTeste().ca);
        conn().executar("insert into emitente (razaosocial, cnpjcpf) values ('BAR DO ZE LTDA', '12.345.678/0001-90')");
    }
    void TearDown() override {
        DefinirCaBundleEmail({});
        TesteComBanco::TearDown();
    }
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};
} // namespace

TEST_F(FormSugestao, RecusasSemContaEEnvioComOutraMensagem) {
    TFSugestao f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Fale Conosco ");
    EXPECT_EQ(f.Empresa()->text(), "BAR DO ZE LTDA");
    EXPECT_EQ(f.Cnpj()->text(), "12.345.678/0001-90");
    EXPECT_TRUE(f.Empresa()->isReadOnly());
    EXPECT_EQ(f.Nome()->maxLength(), 24);

    // A name of blanks is refused.
    f.Nome()->setText("   ");
    f.Mensagem()->setPlainText("Mais opções de pizza");
    // This click and the next each add one message to the recorder, in the order checked below.
    f.BtnEnviar()->click();
    // Filled in, but no account configured: said so, nothing sent.
    f.Nome()->setText("Ana");
    f.Telefone()->setText("(11) 99999-0000");
    f.BtnEnviar()->click();
    ASSERT_EQ(fake.Mensagens.size(), 2);
    EXPECT_EQ(fake.Mensagens[0].Texto,
              "Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!");
    EXPECT_TRUE(fake.Mensagens[1].Texto.startsWith("O envio de mensagens não está configurado."));
    mesalto::teste::RetratarVerificado(&f, QStringLiteral("shell"), QStringLiteral("sugestao"));

    // Configured against the local server: sent, then "another?" yes keeps the form.
    teste::SmtpFalso smtp;
    TContaFaleConosco conta;
    conta.Host = "localhost";
    conta.Porta = QString::number(smtp.porta());
    conta.Conta = "faleconosco@exemplo.com";
    conta.Senha = "abcd efgh ijkl mnop";
    // The blank entries are deliberate: they are stored and read back in place, but skipped when
    // the envelope is built.
    conta.Destinatarios = {"suporte@exemplo.com", "", "dev@exemplo.com", ""};
    // The account is saved while the form is already open, and the next click uses it, so the form
    // must not rely on settings read when it was created.
    GravarContaFaleConosco(conn(), conta);
    EXPECT_EQ(LerContaFaleConosco(conn()).Destinatarios, conta.Destinatarios);
    fake.Mensagens.clear();
    int perguntas = 0;
    // Stands in for the question to the operator: the counter makes the first answer yes and the
    // second no, covering both outcomes in one test.
    f.PerguntarOutra = [&] { return ++perguntas == 1; };
    f.BtnEnviar()->click();
    EXPECT_EQ(fake.Textos(), QStringList{"Mensagem enviada com sucesso!"});
    EXPECT_TRUE(f.Mensagem()->toPlainText().isEmpty());  // cleared for the next one
    EXPECT_TRUE(f.isVisible());
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(teste::assuntoDecodificado(msgs[0].dados).toStdString(),
              "MSG: Sugestão BAR DO ZE LTDA CNPJ: 12.345.678/0001-90 NOME: Ana");
    EXPECT_EQ(msgs[0].para, (QList<QByteArray>{"<suporte@exemplo.com>", "<dev@exemplo.com>"}));
    EXPECT_TRUE(msgs[0].dados.contains("Telefone / WhatsApp: (11) 99999-0000"));

    // The text was cleared after the first send, so it must be filled again or the click would be
    // refused as incomplete.
    f.Mensagem()->setPlainText("Outra");
    f.BtnEnviar()->click();  // "another?" no: the form closes
    EXPECT_FALSE(f.isVisible());
}
