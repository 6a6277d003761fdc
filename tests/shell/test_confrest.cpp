#include "shell/arquivo_ini.h"
#include "shell/companheiros.h"
#include "shell/confrest_ini.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {
class ConfRest : public ::testing::Test {
protected:
    void SetUp() override { definirPastaPrograma(pasta.caminho()); }
    void TearDown() override { definirPastaPrograma({}); }
    QString texto() {
        QFile f(caminhoConfRest());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void escrever(const QByteArray& b) {
        QFile f(caminhoConfRest());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    teste::PastaTemporaria pasta;
};
} // namespace

TEST_F(ConfRest, CriadoComOsPadroesNaOrdemEDepoisNuncaSobrescrito) {
    CriarConfRestSeFaltar();
    const QString t = texto();
    // Sections appear in the order of their first key; keys follow their section.
    int pos = -1;
    for (const char* k : {"[impressora]", "impressoes=NAO", "conta=", "[api]", "apiaplicativo=NAO", "[delivery]",
                          "importadorexportador=NAO", "[gaveta]", "porta=", "modelo=", "[ficha]",
                          "impressorafichaindividual="}) {
        const int p = t.indexOf(QString::fromLatin1(k));
        EXPECT_GT(p, pos) << k;
        pos = p;
    }
    EXPECT_FALSE(t.contains("natela"));
    EXPECT_EQ(LerConfRest().NaTela, "NAO");
    escrever("[impressora]\nimpressoes=sim\n");
    CriarConfRestSeFaltar();
    EXPECT_EQ(LerConfRest().Impressoes, "sim");
}

TEST_F(ConfRest, ArquivoFaltandoOuDanificadoLeOsPadroes) {
    for (const QByteArray& conteudo : {QByteArray(), QByteArray("\x00\xff\xfe[[gaveta\n=porta\x01\n", 18),
                                       QByteArray("[api]\n[delivery\nimportadorexportador\n")}) {
        QFile::remove(caminhoConfRest());
        if (!conteudo.isNull())
            escrever(conteudo);
        const TConfRest c = LerConfRest();
        EXPECT_EQ(c.Impressoes, "NAO");
        EXPECT_EQ(c.ApiAplicativo, "NAO");
        EXPECT_EQ(c.ImportadorExportador, "NAO");
        EXPECT_EQ(c.NaTela, "NAO");
        EXPECT_TRUE(c.Porta.isEmpty());
        EXPECT_FALSE(TecladoNaTelaConfRest());
    }
}

TEST_F(ConfRest, CadaLeitorComparaOSimASeuModo) {
    struct Caso {
        const char* v;
        bool exata, ligada;
    };
    for (const Caso& c : {Caso{"SIM", true, true}, Caso{"sim", false, true}, Caso{"Sim ", false, false}, Caso{"NAO", false, false}}) {
        EXPECT_EQ(FlagExata(c.v), c.exata) << c.v;
        EXPECT_EQ(FlagLigada(c.v), c.ligada) << c.v;
    }
    escrever("[teclado]\nnatela=sim\n");
    EXPECT_TRUE(TecladoNaTelaConfRest());
}

TEST_F(ConfRest, GravarEscreveOsCamposEAsFlagsComoSimNao) {
    TConfRest c;
    c.Conta = "Caixa-01";
    c.ImpressoraFichaIndividual = "Ficha";
    c.Porta = "TCP:10.0.0.5:9100";
    c.Modelo = "Epson";
    c.Impressoes = "sim";
    c.NaTela = "SIM";
    GravarConfRest(c);
    const TConfRest l = LerConfRest();
    EXPECT_EQ(l.Conta, "Caixa-01");
    EXPECT_EQ(l.ImpressoraFichaIndividual, "Ficha");
    EXPECT_EQ(l.Porta, "TCP:10.0.0.5:9100");
    EXPECT_EQ(l.Modelo, "Epson");
    EXPECT_EQ(l.Impressoes, "SIM");
    EXPECT_EQ(l.ApiAplicativo, "NAO");
    EXPECT_EQ(l.NaTela, "SIM");
}

TEST(GavetaDaTela, MotivosNaOrdem) {
    struct Caso {
        const char* porta;
        const char* modelo;
        QString motivo;
    };
    const Caso casos[] = {
        {"  ", "Epson", "Escolha a porta da gaveta."},
        {"TCP:192.168.X.XX:9100", "Epson", "Troque o 192.168.X.XX pelo IP da impressora da gaveta."},
        {"tcp:192.168.x.10:9100", "Epson", "Troque o 192.168.X.XX pelo IP da impressora da gaveta."},
        {"TCP:192.168.0.10:9100", "", "Escolha o modelo da gaveta (o da impressora em que ela está ligada)."},
        {"/dev/ttyUSB0", "Bematech", ""},
        {"COMX", "Epson", ""},  // the template check is only for TCP
    };
    for (const auto& c : casos) {
        QString motivo = "antigo";
        EXPECT_EQ(GavetaDaTelaValida(c.porta, c.modelo, motivo), c.motivo.isEmpty()) << c.porta;
        EXPECT_EQ(motivo, c.motivo) << c.porta;
    }
}

namespace {
// Companion programs: copies of `sleep` under the companion's name, so that
// /proc shows the copy as the executable.
class Companheiros : public ::testing::Test {
protected:
    void SetUp() override { definirPastaPrograma(QDir(pasta.caminho()).canonicalPath()); }
    void TearDown() override {
        for (qint64 p : pids)
            ::kill(pid_t(p), SIGKILL);
        definirPastaPrograma({});
    }
    QString copiarSleep(const QString& pastaDestino, const QString& nome) {
        const QString destino = pastaDestino + "/" + nome;
        EXPECT_TRUE(QFile::copy("/bin/sleep", destino));
        QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner);
        return destino;
    }
    // Starts and waits until the process runs `imagem` (after any exec).
    qint64 iniciar(const QString& programa, const QStringList& args, const QString& imagem = {}) {
        qint64 pid = 0;
        EXPECT_TRUE(QProcess::startDetached(programa, args, {}, &pid));
        pids << pid;
        const QString alvo = QFileInfo(imagem.isEmpty() ? programa : imagem).canonicalFilePath();
        for (int i = 0; i < 250 && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) != alvo; ++i)
            QThread::msleep(20);
        EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)), alvo);
        return pid;
    }
    static bool vivo(qint64 pid) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray s = f.readAll();
        return s.mid(s.lastIndexOf(')') + 2, 1) != "Z";
    }
    static bool esperarFim(qint64 pid, int ms) {
        for (int i = 0; i < ms / 20 && vivo(pid); ++i)
            QThread::msleep(20);
        return !vivo(pid);
    }
    teste::PastaTemporaria pasta, outra;
    QList<qint64> pids;
};
} // namespace

TEST_F(Companheiros, SoOsDaPastaDoProgramaSaoEncerrados) {
    const QString nosso = copiarSleep(pastaPrograma(), "Comandor");
    const QString alheio = copiarSleep(outra.caminho(), "Comandor");
    const qint64 p1 = iniciar(nosso, {"60"});
    const qint64 p2 = iniciar(alheio, {"60"});
    EXPECT_TRUE(Finalizaprocesso("comandor"));  // the name without regard to case
    EXPECT_TRUE(esperarFim(p1, 10000));
    EXPECT_TRUE(vivo(p2));
    EXPECT_FALSE(Finalizaprocesso("Comandor"));  // nothing of ours left
}

TEST_F(Companheiros, QuemIgnoraOPedidoEMortoDepoisDaEspera) {
    const QString nosso = copiarSleep(pastaPrograma(), "VianorAPI");
    // An ignored SIGTERM survives exec.
    const qint64 p = iniciar("/bin/sh", {"-c", "trap '' TERM; exec \"$0\" 60", nosso}, nosso);
    EXPECT_TRUE(Finalizaprocesso("VianorAPI", 300));
    EXPECT_TRUE(esperarFim(p, 10000));
}

TEST_F(Companheiros, SoUmSimExatoIniciaEFaltandoAvisaComOTelefone) {
    TDialogosGravados fake;
    EscopoDialogos escopo(&fake);
    const QString marca = pastaPrograma() + "/iniciou";
    QFile s(pastaPrograma() + "/Comandor");
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(QStringLiteral("#!/bin/sh\necho \"$PWD\" > '%1'\n").arg(marca).toUtf8());
    s.close();
    s.setPermissions(s.permissions() | QFile::ExeOwner);
    GravarArquivoIni("suporte", "telefone", "(11) 4000-0000");

    TConfRest c;
    c.Impressoes = "sim";
    IniciarProgramasCompanheiros(c);
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(marca));

    c.Impressoes = "SIM";
    c.ImportadorExportador = "SIM";  // not installed here
    IniciarProgramasCompanheiros(c);
    for (int i = 0; i < 500 && !QFile::exists(marca); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marca));
    EXPECT_EQ(fake.Textos(), QStringList({"Impossível executar o Importador/Exportador Delivery, Entre em contato "
                                          "com o suporte Quorvel (11) 4000-0000"}));
}

// With the app API on, the login restarts "VianorAPI" and stops the
// restaurant API for good; a missing "VianorAPI" is told and the login goes on.
TEST_F(Companheiros, ApiDoAplicativoReiniciaEApiRestauranteFicaParada) {
    TDialogosGravados fake;
    EscopoDialogos escopo(&fake);
    const qint64 restaurante = iniciar(copiarSleep(pastaPrograma(), "VianorAPIRestaurante"), {"60"});
    TConfRest c;
    c.ApiAplicativo = "SIM";
    IniciarProgramasCompanheiros(c);  // no "VianorAPI" file yet
    EXPECT_TRUE(esperarFim(restaurante, 10000));
    ASSERT_EQ(fake.Textos().size(), 1);
    EXPECT_TRUE(fake.Textos()[0].startsWith("Impossível executar VianorAPI, Entre em contato com o suporte Quorvel"));

    const QString marca = pastaPrograma() + "/api";
    QFile s(pastaPrograma() + "/VianorAPI");
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(QStringLiteral("#!/bin/sh\necho ok > '%1'\n").arg(marca).toUtf8());
    s.close();
    s.setPermissions(s.permissions() | QFile::ExeOwner);
    fake.Mensagens.clear();
    IniciarProgramasCompanheiros(c);
    for (int i = 0; i < 500 && !QFile::exists(marca); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marca));
    EXPECT_TRUE(fake.Mensagens.isEmpty());
    EXPECT_FALSE(ProcessoEmExecucao("VianorAPIRestaurante"));  // never started again
}
