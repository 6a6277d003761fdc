#include "plataforma/seguranca/senha.h"
#include "shell/companheiros.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/portao_encerramento.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// Companions are copies of `sleep` under their names in a temporary program
// folder; a marker script shows a restart.
class Portao : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        definirPastaPrograma(QDir(pasta.caminho()).canonicalPath());
        conn().executar("insert into configuracao default values");
        conn().executar("insert into configuracao2 default values");
        conn().executar("insert into funcionario (codfuncionario, nome, usuario, senha, administrador, inativo) "
                        "values (1, 'ANA', 'ana', :h, true, false)",
                        {{"h", seguranca::gerarHashSenha("9876", 1000)}});
        dm1.Conectar(banco().parametros());
    }
    void TearDown() override {
        for (qint64 p : pids)
            ::kill(pid_t(p), SIGKILL);
        PortaoEncerramento = nullptr;
        LimparFlagsCompanheiros();
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    QString copiarSleep(const QString& pastaDestino, const QString& nome) {
        const QString destino = pastaDestino + "/" + nome;
        EXPECT_TRUE(QFile::copy("/bin/sleep", destino));
        QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner);
        return destino;
    }
    qint64 iniciar(const QString& programa) {
        qint64 pid = 0;
        EXPECT_TRUE(QProcess::startDetached(programa, {"60"}, {}, &pid));
        pids << pid;
        const QString alvo = QFileInfo(programa).canonicalFilePath();
        for (int i = 0; i < 250 && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) != alvo; ++i)
            QThread::msleep(20);
        return pid;
    }
    // A companion that leaves a marker file when started.
    QString marcador(const QString& nome) {
        const QString marca = pastaPrograma() + "/iniciou_" + nome;
        QFile s(pastaPrograma() + "/" + nome);
        EXPECT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
        s.close();
        s.setPermissions(s.permissions() | QFile::ExeOwner);
        return marca;
    }
    static bool esperarArquivo(const QString& f, int ms) {
        for (int i = 0; i < ms / 20 && !QFile::exists(f); ++i)
            QThread::msleep(20);
        return QFile::exists(f);
    }
    static bool esperarFim(const QString& nome, int ms) {
        for (int i = 0; i < ms / 20 && ProcessoEmExecucao(nome); ++i)
            QThread::msleep(20);
        return !ProcessoEmExecucao(nome);
    }
    static TConfRest flags(const char* imp, const char* api, const char* imp2) {
        TConfRest c;
        c.Impressoes = imp;
        c.ApiAplicativo = api;
        c.ImportadorExportador = imp2;
        return c;
    }
    void reabrir(bool ligado) {
        conn().executar("update configuracao2 set reabririmpressoesautomatico = :l", {{"l", ligado}});
    }
    void abrirMesa() {
        conn().executar("insert into mesa (codmesa, nome, status) values (1, '1', 'ABERTA')");
    }

    teste::PastaTemporaria pasta, outra;
    QList<qint64> pids;
    TDM1 dm1;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};

} // namespace

TEST_F(Portao, WatchdogReiniciaSoComChaveLigadaEFlagSimExato) {
    const QString marca = marcador("Comandor");
    const auto sim = flags("SIM", "NAO", "NAO");

    reabrir(false);  // the switch off restarts nothing, even with the program dead
    ReabrirProgramasAuxiliares(conn(), sim);
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marca));

    conn().executar("update configuracao2 set reabririmpressoesautomatico = null");
    ReabrirProgramasAuxiliares(conn(), sim);
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marca));

    reabrir(true);
    ReabrirProgramasAuxiliares(conn(), flags("sim", "SIM", "SIM"));  // lower case is off; others missing
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marca));

    ReabrirProgramasAuxiliares(conn(), sim);
    EXPECT_TRUE(esperarArquivo(marca, 5000));
    EXPECT_TRUE(fake.Textos().isEmpty());  // a missing file is never reported
}

// The timer's watchdog never reads on the screen's thread: with the server
// hung its calls return at once and pile up nothing; the answer that comes
// later starts the companion.
TEST_F(Portao, WatchdogDoTimerLeForaDaTelaEComOServidorTravadoNaoAPara) {
    teste::ProxyBanco proxy(banco().parametros());
    dm1.Conectar(proxy.parametros());
    const QString marca = marcador(QString::fromLatin1(ExeComandor));
    DefinirFlagsCompanheiros(flags("SIM", "NAO", "NAO"));
    const auto girar = [](int ms, const std::function<bool()>& pronto = {}) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !(pronto && pronto()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    reabrir(false);
    const qint64 naTela = dm1.GetConn().contadorComandos();
    ReabrirProgramasAuxiliares();
    girar(1000);
    EXPECT_FALSE(QFile::exists(marca));

    reabrir(true);
    proxy.travar();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 5; ++i)
        ReabrirProgramasAuxiliares();
    EXPECT_LT(t.elapsed(), 200);
    girar(1000);
    EXPECT_FALSE(QFile::exists(marca)); // the reading waits on the hung server, not the screen
    EXPECT_EQ(dm1.GetConn().contadorComandos(), naTela);
    proxy.soltar();
    girar(5000, [&] { return QFile::exists(marca); });
    EXPECT_TRUE(QFile::exists(marca));
}

TEST_F(Portao, WatchdogNaoReiniciaQuemRodaNemSeEnganaComHomonimoDeFora) {
    reabrir(true);
    copiarSleep(outra.caminho(), "Comandor");
    const qint64 alheio = iniciar(outra.caminho() + "/Comandor");
    EXPECT_FALSE(ProcessoEmExecucao("Comandor"));  // elsewhere does not count

    const QString marca = marcador("VianorAPI");
    iniciar(copiarSleep(pastaPrograma(), "Comandor"));
    ASSERT_TRUE(ProcessoEmExecucao("comandor"));
    ReabrirProgramasAuxiliares(conn(), flags("SIM", "SIM", "NAO"));
    EXPECT_TRUE(ProcessoEmExecucao("Comandor"));  // left running
    EXPECT_TRUE(esperarArquivo(marca, 5000));      // the dead one restarted
    EXPECT_EQ(::kill(pid_t(alheio), 0), 0);
}

TEST_F(Portao, SemMesasEFlagsNaoPerguntaNada) {
    EXPECT_TRUE(EncerrarProgramasAuxiliares(conn(), flags("NAO", "sim", "")));
    EXPECT_TRUE(fake.Mensagens.isEmpty());
    EXPECT_TRUE(fake.PedidosAdm.isEmpty());
}

TEST_F(Portao, MesasAbertasPedemAdministrador) {
    abrirMesa();
    fake.RespostasAdm = {{false, 0, {}}};
    EXPECT_FALSE(EncerrarProgramasAuxiliares(conn(), flags("NAO", "NAO", "NAO")));
    EXPECT_EQ(fake.Textos(),
              QStringList{"Existem  Mesas Abertas, informe a senha do administrador para encerrar a aplicação!"});
    EXPECT_EQ(fake.Mensagens[0].Tipo, TTipoAlerta::TAPressioneESC);

    fake.RespostasAdm = {{true, 1, "9876"}};
    EXPECT_TRUE(EncerrarProgramasAuxiliares(conn(), flags("NAO", "NAO", "NAO")));
}

TEST_F(Portao, OrdemDoPortaoERecusaNoTerceiroPassoDeixaComandorParado) {
    iniciar(copiarSleep(pastaPrograma(), "Comandor"));
    iniciar(copiarSleep(pastaPrograma(), "VianorAPI"));
    abrirMesa();
    fake.RespostasAdm = {{true, 1, "9876"}};
    fake.Respostas = {false, true, false};  // (the notice), print server yes, app API no

    EXPECT_FALSE(EncerrarProgramasAuxiliares(conn(), flags("SIM", "SIM", "SIM")));
    ASSERT_EQ(fake.Mensagens.size(), 3);
    EXPECT_EQ(fake.Mensagens[1].Texto.toStdString(), "ATENÇÃO\r\nATENÇÃO\r\n\r\nOS PEDIDOS NÃO IRÃO SER IMPRESSOS NA PRODUÇÃO, POIS "
                                       "O SERVIDOR DE IMPRESSÃO SERA FECHADO!\r\nDeseja Continuar?\r\n\r\n  .");
    EXPECT_EQ(fake.Mensagens[1].Tipo, TTipoAlerta::TAConfirmaCancela);
    EXPECT_TRUE(fake.Mensagens[2].Texto.contains("OS APLICATIVOS NOS CELULARES/TABLETS E MAQUINA DE CARTÃO"));
    EXPECT_TRUE(esperarFim("Comandor", 10000));
    EXPECT_TRUE(ProcessoEmExecucao("VianorAPI"));

    // The next tick of the watchdog brings the print server back.
    reabrir(true);
    const QString marca = marcador("Comandor");
    ReabrirProgramasAuxiliares(conn(), flags("SIM", "SIM", "SIM"));
    EXPECT_TRUE(esperarArquivo(marca, 5000));
}

TEST_F(Portao, GanchoRespondeCadaTipoEmOrdem) {
    abrirMesa();
    iniciar(copiarSleep(pastaPrograma(), "VianorImportadorExportadorDelivery"));
    QList<int> perguntados;
    {
        TPortaoEncerramentoAtivo ativo([&](quint8 t) {
            perguntados << t;
            return true;
        });
        EXPECT_TRUE(EncerrarProgramasAuxiliares(conn(), flags("SIM", "SIM", "SIM")));
    }
    EXPECT_EQ(perguntados, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(fake.Mensagens.isEmpty());  // the hook replaced every built-in confirmation
    EXPECT_TRUE(fake.PedidosAdm.isEmpty());
    EXPECT_TRUE(esperarFim("VianorImportadorExportadorDelivery", 10000));
    EXPECT_FALSE(PortaoEncerramento);  // emptied again on leaving the scope

    // A refusal of any kind stops there.
    for (quint8 recusado : {0, 1, 2, 3}) {
        SCOPED_TRACE(recusado);
        perguntados.clear();
        TPortaoEncerramentoAtivo ativo([&](quint8 t) {
            perguntados << t;
            return t != recusado;
        });
        EXPECT_FALSE(EncerrarProgramasAuxiliares(conn(), flags("SIM", "SIM", "SIM")));
        EXPECT_EQ(perguntados.last(), recusado);
    }
    EXPECT_FALSE(ConfirmarEncerramento(7));
}

TEST_F(Portao, SemLoginNadaAVigiarNemPerguntar) {
    abrirMesa();
    EXPECT_TRUE(EncerrarProgramasAuxiliares());  // no flags yet: nothing of ours runs
    DefinirFlagsCompanheiros(flags("NAO", "NAO", "NAO"));
    fake.RespostasAdm = {{false, 0, {}}};
    EXPECT_FALSE(EncerrarProgramasAuxiliares());
}

namespace {

// The database link lost (the server stopped answering, or never reached):
// the open tables cannot be read, so the operator is told and no
// administrator is asked for; the companions' questions still come and a
// confirmed one is stopped. A refusal keeps the program and its companion.
TEST_F(Portao, SemLigacaoComOBancoAvisaPerguntaPelosCompanheirosEParaOComandor) {
    teste::ProxyBanco proxy(banco().parametros());
    dm1.Conectar(proxy.parametros());
    ASSERT_TRUE(dm1.Conectado());
    abrirMesa();
    const qint64 comandor = iniciar(copiarSleep(pastaPrograma(), "Comandor"));
    ASSERT_TRUE(ProcessoEmExecucao("Comandor"));
    DefinirFlagsCompanheiros(flags("SIM", "NAO", "NAO"));
    proxy.desligar();

    fake.Respostas = {true, false};  // (the notice), print server no
    EXPECT_FALSE(EncerrarProgramasAuxiliares());
    ASSERT_EQ(fake.Mensagens.size(), 2) << fake.Textos().join(" | ").toStdString();
    EXPECT_EQ(fake.Mensagens[0].Texto,
              QStringLiteral("Sem conexão com o banco de dados: não foi possível conferir se há mesas abertas."));
    EXPECT_EQ(fake.Mensagens[0].Tipo, TTipoAlerta::TAPressioneESC);
    EXPECT_TRUE(fake.Mensagens[1].Texto.contains("O SERVIDOR DE IMPRESSÃO SERA FECHADO"));
    EXPECT_TRUE(fake.PedidosAdm.isEmpty());
    EXPECT_TRUE(ProcessoEmExecucao("Comandor"));
    EXPECT_EQ(::kill(pid_t(comandor), 0), 0);

    fake.Mensagens.clear();
    fake.Respostas = {true, true};
    EXPECT_TRUE(EncerrarProgramasAuxiliares());
    EXPECT_EQ(fake.Mensagens.size(), 2);
    EXPECT_TRUE(fake.PedidosAdm.isEmpty());
    EXPECT_TRUE(esperarFim("Comandor", 10000));

    // The V2 screen's own dialog answers the companion's question the same way.
    iniciar(pastaPrograma() + "/Comandor");
    fake.Mensagens.clear();
    QList<int> perguntados;
    {
        TPortaoEncerramentoAtivo ativo([&](quint8 t) {
            perguntados << t;
            return true;
        });
        EXPECT_TRUE(EncerrarProgramasAuxiliares());
    }
    EXPECT_EQ(perguntados, QList<int>{ConfirmaServidorImpressao});
    EXPECT_TRUE(esperarFim("Comandor", 10000));

    // With the server back the open table is read and asked about again.
    proxy.ligar();
    dm1.Conectar(proxy.parametros());
    fake.Mensagens.clear();
    fake.RespostasAdm = {{false, 0, {}}};
    EXPECT_FALSE(EncerrarProgramasAuxiliares());
    EXPECT_EQ(fake.Textos(),
              QStringList{"Existem  Mesas Abertas, informe a senha do administrador para encerrar a aplicação!"});
}

} // namespace
