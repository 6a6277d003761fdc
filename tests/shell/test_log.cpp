/*
 * Drives the error log and the performance log through their public functions, then reads back the
 * files they leave in a temporary folder. The fixture points the program folder there, sets the
 * program name that the log file is called after and freezes the clock, so stamps can be compared
 * as literals. Folder, name, capture and display callbacks and performance-log state are shared by
 * the whole process, so they are set up and put back around each test. What the operator is shown
 * is caught through the display callback and checked apart from what the file keeps.
 */
#include "plataforma/dados/erro_dados.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/log.h"
#include "shell/mensagens.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// Google Test builds a new fixture for each test, so each one starts with its own folder; the
// members are built before SetUp, which needs the folder's path.
class LogEmPasta : public ::testing::Test {
protected:
    // The reset comes after the folder is set: it drops the remembered logdesempenho value, so the
    // next query reads this test's arquivo.ini.
    void SetUp() override {
        definirPastaPrograma(pasta.caminho());
        definirNomePrograma(QStringLiteral("Mesalto"));
        reiniciarLogDesempenho();
    }
    // The callbacks installed by the tests capture local variables by reference. Left in place,
    // they would write to dead objects at the next log call.
    void TearDown() override {
        definirCapturaTela({});
        definirExibicaoAviso({});
        reiniciarLogDesempenho();
        definirPastaPrograma({});
        definirNomePrograma({});
    }
    // A file that can't be opened reads as an empty string, so a log that was never written shows
    // up as a failed comparison.
    QString ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Each call replaces the whole file, and the text is on disk on return because the QFile
    // closes as it leaves scope. A failed ASSERT_TRUE only leaves this helper; the calling test
    // goes on.
    void escreverIni(const QString& texto) {
        QFile f(pasta.arquivo(QStringLiteral("arquivo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    teste::PastaTemporaria pasta;
    // Minute 5 and second 9 have one digit, so the expected 14:05:09 also proves the zero padding.
    RelogioFixo relogio{QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))};
};

// Opens and closes each block, so two blocks in a row put two of these lines together.
const QString Tracos(70, QLatin1Char('-'));

} // namespace

// Module, table and function lines vanish when they are empty, label included, while the Erro line
// stays even without text. That leaves the second block with four lines: dashes, date, error,
// dashes.
TEST_F(LogEmPasta, BlocoCompletoNoFormatoEBlocoVazioDeQuatroLinhas) {
    GravarLogErro(QStringLiteral("ConexaoBanco"), QStringLiteral("configuracao"), QStringLiteral("AtivarDB"),
                  QStringLiteral("falhou"));
    GravarLog(QString(), QString());
    EXPECT_EQ(caminhoLogErro(), pasta.arquivo(QStringLiteral("Mesalto.log")));
    const QString esperado = Tracos + "\nData / Hora : 16/12/2026 14:05:09\nModulo      : ConexaoBanco\n"
                                      "Tabela      : configuracao\nFunção      : AtivarDB\nErro        : falhou\n" +
                             Tracos + "\n" + Tracos + "\nData / Hora : 16/12/2026 14:05:09\nErro        : \n" + Tracos +
                             "\n";
    EXPECT_EQ(ler(caminhoLogErro()), esperado);
    // The LOG folder exists by now although the error log itself lies one level up, in the program
    // folder.
    EXPECT_TRUE(QFileInfo(pasta.arquivo(QStringLiteral("LOG"))).isDir());
}

TEST_F(LogEmPasta, FotoSoQuandoPedidaESalvaComNomeDoModuloECarimbo) {
    QString pedido;
    // The callback receives the path proposed for the picture and returns the one it saved to. No
    // image is written here; only the path and the Foto line are checked.
    definirCapturaTela([&](const QString& c) {
        pedido = c;
        return c;
    });
    // The 0 keeps the message off the screen and the final true asks for the picture.
    GravarLogErro(QStringLiteral("Mesa"), QString(), QString(), QStringLiteral("x"), 0, true);
    EXPECT_EQ(pedido, pasta.arquivo(QStringLiteral("LOG/Mesa_16-12-2026_14-05-09.bmp")));
    EXPECT_TRUE(ler(caminhoLogErro()).contains(QStringLiteral("Foto        : ") + pedido + "\nErro        : x\n"));

    // A capture that fails leaves the line out and the block whole.
    definirCapturaTela([](const QString&) -> QString { throw std::runtime_error("sem tela"); });
    GravarLogErro(QStringLiteral("Mesa"), QString(), QString(), QStringLiteral("y"), 0, true);
    // The count stays at 1: that line belongs to the first block, and the failed capture added
    // none.
    EXPECT_EQ(ler(caminhoLogErro()).count(QStringLiteral("Foto")), 1);
    EXPECT_TRUE(ler(caminhoLogErro()).endsWith("Erro        : y\n" + Tracos + "\n"));
}

// Of the values 0, 1 and 2 only 1 displays, and leaving the argument out displays nothing.
// ErroOperador is used for the displayed ones because its text reaches the operator unchanged,
// which a plain string's does not.
TEST_F(LogEmPasta, SoExibirIgualAUmMostraAMensagem) {
    QStringList mostradas;
    definirExibicaoAviso([&](const QString& m) { mostradas << m; });
    GravarLogErro(QString(), QString(), QString(), erros::ErroOperador("um"), 1);
    GravarLogErro(QString(), QString(), QString(), erros::ErroOperador("dois"), 2);
    GravarLog(QStringLiteral("f"), QStringLiteral("zero"));
    GravarLog(QStringLiteral("f"), erros::ErroOperador("três"), 1, false);
    EXPECT_EQ(mostradas, (QStringList{QStringLiteral("um"), QStringLiteral("três")}));
}

// The size is checked before the block is written, against what is already on disk. At limit - 1
// the block is still appended, so a log may end up larger than the limit; at exactly the limit the
// file moves to .1 and a new one begins.
TEST_F(LogEmPasta, RodaComExatamenteOLimiteESubstituiOPonto1) {
    const QString log = caminhoLogErro();
    // Opening for write empties the file and resize gives it its length, so the size is exact
    // whatever the log held before.
    auto preencher = [](const QString& c, qint64 n) {
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.resize(n);
    };
    preencher(log, TamanhoMaximoLog - 1);
    GravarLog(QStringLiteral("f"), QStringLiteral("a"));
    EXPECT_FALSE(QFile::exists(log + ".1"));
    // Growth past the starting size shows that the block was appended, not put in a fresh file.
    EXPECT_GT(QFileInfo(log).size(), TamanhoMaximoLog - 1);

    // The old .1 has 10 bytes, so finding TamanhoMaximoLog bytes there afterwards proves that it
    // was replaced.
    preencher(log + ".1", 10);
    preencher(log, TamanhoMaximoLog);
    GravarLog(QStringLiteral("f"), QStringLiteral("b"));
    EXPECT_EQ(QFileInfo(log + ".1").size(), TamanhoMaximoLog);
    EXPECT_TRUE(ler(log).startsWith(Tracos));
    EXPECT_TRUE(ler(log).contains("Erro        : b"));
}

// Blocks may come in any order between threads, but the lines of one block must stay together.
// Each message repeats its thread's number, so a mixed block gives itself away.
TEST_F(LogEmPasta, BlocosDeVariasThreadsFicamInteiros) {
    std::vector<std::thread> ts;
    for (int t = 0; t < 8; ++t)
        ts.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                GravarLog(QStringLiteral("t%1").arg(t), QStringLiteral("m%1_%2").arg(t).arg(i));
        });
    // All writers must end before the file is read, and destroying a std::thread that is still
    // joinable would terminate the program.
    for (auto& t : ts)
        t.join();
    const QStringList linhas = ler(caminhoLogErro()).split('\n', Qt::SkipEmptyParts);
    // 8 threads x 50 blocks x 5 lines = 2000 lines: dashes, date, function, error, dashes.
    ASSERT_EQ(linhas.size(), 8 * 50 * 5);
    for (int b = 0; b < linhas.size(); b += 5) {
        EXPECT_EQ(linhas[b], Tracos);
        // The label with its colon and space takes 14 characters, so what is left is the name,
        // such as t3; the error line must then start with m3_.
        const QString t = linhas[b + 2].mid(14);
        EXPECT_TRUE(linhas[b + 3].startsWith("Erro        : m" + t.mid(1) + "_")) << linhas[b + 3].toStdString();
        EXPECT_EQ(linhas[b + 4], Tracos);
    }
}

TEST_F(LogEmPasta, LogQueNaoPodeSerGravadoVaiParaASaidaDeErroSemInterromperQuemChamou) {
    // The log's name taken by a folder: opening it for append fails, as on a full disk.
    QDir().mkpath(caminhoLogErro());
    QStringList mostrados;
    definirExibicaoAviso([&](const QString& m) { mostrados << m; });
    // Capture has to begin before the first write, since both blocks are expected on stderr.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(GravarLog(QStringLiteral("f"), QStringLiteral("primeiro")));
    // Display and picture are both requested while the file can't be written, and neither may let
    // an exception out.
    EXPECT_NO_THROW(GravarLogErro(QStringLiteral("m"), {}, QStringLiteral("g"), erros::ErroOperador("segundo"), 1, true));
    const QString saida = QString::fromStdString(testing::internal::GetCapturedStderr());
    // why, at most once per process (an earlier test may have said it)
    EXPECT_LE(saida.count(QStringLiteral("não pode ser gravado")), 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("Erro        : primeiro"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Erro        : segundo"))) << saida.toStdString();
    // the operator still reads what was to be shown
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("segundo")});
}

// The type decides what is shown, not the wording: "Caixa fechado." is replaced when it comes as a
// plain string and kept when it comes as ErroOperador.
TEST_F(LogEmPasta, MensagemMostradaPeloLogNuncaLevaTextoDoServidor) {
    QStringList mostrados;
    definirExibicaoAviso([&](const QString& m) { mostrados << m; });
    GravarLog(QStringLiteral("f"),
              QStringLiteral("O movimento continua aberto: server closed the connection unexpectedly\n"
                             "Comando: update movimentoacumulado set x = 1"),
              1, false);
    // a text is anyone's, however it reads: the generic sentence stands for it
    GravarLog(QStringLiteral("f"), QStringLiteral("Caixa fechado."), 1, false);
    // a sentence of the system passes whole
    GravarLog(QStringLiteral("f"), erros::ErroOperador("Caixa fechado."), 1, false);
    // Stops here if a message is missing, as the indexing below would run past the list.
    ASSERT_EQ(mostrados.size(), 3);
    EXPECT_FALSE(mostrados[0].contains(QStringLiteral("server")));
    EXPECT_FALSE(mostrados[0].contains(QStringLiteral("update")));
    EXPECT_EQ(mostrados[1], erros::TextoGenericoOperador());
    EXPECT_EQ(mostrados[2], QStringLiteral("Caixa fechado."));
    // the log keeps the full text
    EXPECT_TRUE(ler(caminhoLogErro()).contains(QStringLiteral("Comando: update movimentoacumulado")));
}

// A caught exception given to the log: the log keeps what() and the operator
// reads the routine's sentence by cause.
TEST_F(LogEmPasta, ExcecaoMostradaPeloLogViraAFraseDoOperador) {
    QStringList mostrados;
    definirExibicaoAviso([&](const QString& m) { mostrados << m; });
    // 23505 is PostgreSQL's code for a unique violation. The displayed sentence follows from that
    // code, not from the exception's own text.
    GravarLogErro(QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("Gravar"),
                  dados::ErroDados(QStringLiteral("O registro não foi gravado."), QStringLiteral("23505")), 1);
    GravarLogErro(QStringLiteral("Cliente"), QStringLiteral("cliente"), QStringLiteral("Lista"),
                  std::runtime_error("[json.exception.type_error.302] type must be string, but is null"), 1);
    // The value fills the placeholder: {mesa} with 3 reads "A mesa 3".
    GravarLog(QStringLiteral("f"), erros::ErroOperador("A mesa {mesa} já está fechada.", {{"mesa", 3}}), 1, false);
    // our words in a library's type: not a sentence of the system
    GravarLog(QStringLiteral("f"), std::runtime_error("A mesa 4 já está fechada."), 1, false);
    GravarLogErro(QString(), QString(), QStringLiteral("f"), std::runtime_error("só no log"), 0);
    // Five calls, four displayed: the last one passes 0 and reaches only the file.
    ASSERT_EQ(mostrados.size(), 4);
    EXPECT_EQ(mostrados[0], QStringLiteral("Já existe um registro com estes dados."));
    EXPECT_TRUE(mostrados[1].startsWith(QStringLiteral("A operação não foi concluída."))) << mostrados[1].toStdString();
    EXPECT_EQ(mostrados[2], QStringLiteral("A mesa 3 já está fechada."));
    EXPECT_EQ(mostrados[3], erros::TextoGenericoOperador());
    const QString log = ler(caminhoLogErro());
    EXPECT_TRUE(log.contains(QStringLiteral("Erro        : [json.exception.type_error.302]"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("só no log")));
}

// Starts and finishes nest. The inner start adds no title, its mark joins the outer block, and the
// file is written once, with "Login" as title.
TEST_F(LogEmPasta, DesempenhoAninhadoGravaUmBlocoComOPrimeiroTitulo) {
    escreverIni("[parametros]\nlogdesempenho=1\n");
    FinalizarLogDesempenho(); // without a start: nothing
    IniciarLogDesempenho(QStringLiteral("Login"));
    MarcarLogDesempenho(QStringLiteral("conectar"));
    IniciarLogDesempenho(QStringLiteral("Interno"));
    MarcarLogDesempenho(QStringLiteral("consulta"));
    FinalizarLogDesempenho();
    FinalizarLogDesempenho();
    const QStringList linhas = ler(pasta.arquivo(QStringLiteral("LOG/desempenho.txt"))).split('\n');
    // Title, two marks, a blank line that ends the block, and the empty piece split leaves after
    // the last newline.
    ASSERT_EQ(linhas.size(), 5) << linhas.join('|').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^16/12/2026 14:05:09  Login  ---- TOTAL \\d+ ms ----$"))
                    .match(linhas[0])
                    .hasMatch())
        << linhas[0].toStdString();
    // The time is right-aligned in 8 characters after two spaces; its value changes from run to
    // run, so only the shape is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^  [ \\d]{7}\\d ms  conectar$")).match(linhas[1]).hasMatch());
    EXPECT_TRUE(linhas[2].endsWith(QStringLiteral(" ms  consulta")));
    EXPECT_EQ(linhas[3], QString());
    EXPECT_EQ(linhas[4], QString());
}

// The logs carry statements and server texts: their owner reads them, nobody
// else; a log an older program left readable to all is closed on the next block.
TEST_F(LogEmPasta, LogsSoODonoLe) {
    // Qt keeps owner, user, group and other rights in one hex digit each; the mask keeps all four,
    // so a right given to group or others breaks the equality.
    const auto modo = [](const QString& c) { return int(QFile::permissions(c)) & 0x7777; };
    // Qt reports the rights of the current user beside those of the owner, and here both are the
    // same account.
    const int dono = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser);
    GravarLog(QStringLiteral("f"), QStringLiteral("Comando: select 1"));
    EXPECT_EQ(modo(caminhoLogErro()), dono);
    // A folder also needs the execute right, or its owner could not enter it.
    EXPECT_EQ(modo(pastaLog()), dono | int(QFileDevice::ExeOwner | QFileDevice::ExeUser));
    QFile::setPermissions(caminhoLogErro(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                                QFileDevice::ReadGroup);
    GravarLog(QStringLiteral("f"), QStringLiteral("outro"));
    EXPECT_EQ(modo(caminhoLogErro()), dono);
    escreverIni("[parametros]\nlogdesempenho=1\n");
    IniciarLogDesempenho(QStringLiteral("Login"));
    FinalizarLogDesempenho();
    EXPECT_EQ(modo(pasta.arquivo(QStringLiteral("LOG/desempenho.txt"))), dono);
}

TEST_F(LogEmPasta, DesempenhoSoComOValorExatamenteUm) {
    for (const char* valor : {"true", "2", "0", ""}) {
        escreverIni(QStringLiteral("[parametros]\nlogdesempenho=%1\n").arg(QLatin1String(valor)));
        // The value is remembered after the first query; without this reset the later rounds would
        // only repeat the first answer.
        reiniciarLogDesempenho();
        EXPECT_FALSE(LogDesempenhoAtivo()) << valor;
        IniciarLogDesempenho(QStringLiteral("x"));
        FinalizarLogDesempenho();
    }
    EXPECT_FALSE(QFile::exists(pasta.arquivo(QStringLiteral("LOG/desempenho.txt"))));
    // Read once per process: a later change of the file is not seen.
    escreverIni("[parametros]\nlogdesempenho=1\n");
    // The last round remembered the empty value as off, and no reset follows it.
    EXPECT_FALSE(LogDesempenhoAtivo());
}
