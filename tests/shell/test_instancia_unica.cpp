#include "shell/instancia_unica.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>

using mesalto::shell::TInstanciaUnica;

namespace {

// A copy of the helper under a name of its own, so parallel tests never end
// each other's processes.
QString copiaDoAuxiliar(const mesalto::teste::PastaTemporaria& pasta, const QString& nome) {
    const QString destino = pasta.arquivo(nome);
    QFile::copy(QStringLiteral(AUX_INSTANCIA), destino);
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::ExeOwner);
    return destino;
}

struct Filho {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    // `tela`: the DISPLAY the copy runs with (empty: none).
    int iniciar(const QString& programa, const QStringList& args, const QString& tela = QStringLiteral(":901")) {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (tela.isEmpty())
            amb.remove(QStringLiteral("DISPLAY"));
        else
            amb.insert(QStringLiteral("DISPLAY"), tela);
        p->setProcessEnvironment(amb);
        p->start(programa, args);
        if (!p->waitForStarted(5000))
            return -100;
        // The count is printed once the lock is taken.
        for (int i = 0; i < 200 && !p->canReadLine(); ++i)
            p->waitForReadyRead(100);
        const QString linha = QString::fromLatin1(p->readLine()).trimmed();
        if (!linha.startsWith(QLatin1String("pronto ")))
            return -1;
        return linha.mid(7).toInt();
    }
    ~Filho() {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
};

QString nomeUnico() {
    return QStringLiteral("MesaltoTeste_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

TEST(InstanciaUnica, UmSegundoInicioEncerraOPrimeiroEUmaCopiaDeOutroNomeFica) {
    mesalto::teste::PastaTemporaria pasta;
    const QString exe = copiaDoAuxiliar(pasta, QStringLiteral("aux_") + nomeUnico().right(8));
    const QString outro = copiaDoAuxiliar(pasta, QStringLiteral("outro_") + nomeUnico().right(8));
    const QString trava = nomeUnico();

    Filho a, b, c;
    ASSERT_EQ(a.iniciar(exe, {trava}), 0);
    // The newest start wins: the first copy is asked to quit and counted.
    ASSERT_EQ(b.iniciar(exe, {trava}), 1);
    EXPECT_TRUE(a.p->waitForFinished(3000));
    EXPECT_EQ(b.p->state(), QProcess::Running);

    // Same lock name, another executable file name: nobody is ended.
    ASSERT_EQ(c.iniciar(outro, {trava}), 0);
    EXPECT_EQ(b.p->state(), QProcess::Running);
    EXPECT_EQ(c.p->state(), QProcess::Running);
    QFile::remove(TInstanciaUnica::caminhoTrava(trava));
}

// Another workstation of the same machine and user is another display: its
// copy is left alone; the same display (whatever its screen number) is one.
TEST(InstanciaUnica, SoUmaCopiaDaMesmaTelaEEncerrada) {
    struct Caso {
        const char* primeira;
        const char* segunda;
        int encerradas;
    } casos[] = {
        {":901", ":902", 0},      // two displays: both stay
        {":901", ":901.0", 1},    // one display, its screen named
        {"unix:903", ":903", 1},  // the local socket spelt out
        {":901", "", -1},         // no display on one side: the login session decides
        {"", "", -1},
    };
    // A login session exists where the audit id is set (not 4294967295).
    QFile sessao(QStringLiteral("/proc/self/sessionid"));
    bool ok = false;
    const qint64 id = sessao.open(QIODevice::ReadOnly) ? sessao.readAll().trimmed().toLongLong(&ok) : -1;
    const int porSessao = ok && id >= 0 && id != 4294967295LL ? 1 : 0;
    for (Caso k : casos) {
        if (k.encerradas < 0)
            k.encerradas = porSessao;
        mesalto::teste::PastaTemporaria pasta;
        const QString exe = copiaDoAuxiliar(pasta, QStringLiteral("tela_") + nomeUnico().right(8));
        const QString trava = nomeUnico();
        Filho a, b;
        ASSERT_EQ(a.iniciar(exe, {trava}, QString::fromLatin1(k.primeira)), 0);
        EXPECT_EQ(b.iniciar(exe, {trava}, QString::fromLatin1(k.segunda)), k.encerradas)
            << k.primeira << " / " << k.segunda;
        if (k.encerradas)
            EXPECT_TRUE(a.p->waitForFinished(3000));
        else
            EXPECT_FALSE(a.p->waitForFinished(300)) << k.primeira << " / " << k.segunda;
        EXPECT_EQ(b.p->state(), QProcess::Running);
        QFile::remove(TInstanciaUnica::caminhoTrava(trava));
    }
}

TEST(InstanciaUnica, UmaCopiaQueIgnoraOPedidoDeSairEEncerradaAForca) {
    mesalto::teste::PastaTemporaria pasta;
    const QString nome = QStringLiteral("teimoso_") + nomeUnico().right(8);
    const QString exe = copiaDoAuxiliar(pasta, nome);
    Filho a;
    ASSERT_EQ(a.iniciar(exe, {nomeUnico(), QStringLiteral("ignorar")}, QStringLiteral(":904")), 0);
    const QByteArray tela = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":904");
    EXPECT_EQ(TInstanciaUnica::EncerrarOutrasInstancias(nome, 300), 1);
    if (tela.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", tela);
    EXPECT_TRUE(a.p->waitForFinished(3000));
    EXPECT_EQ(a.p->exitStatus(), QProcess::CrashExit);
}

TEST(InstanciaUnica, NomeEmBrancoNaoTravaNadaELiberarDuasVezesNaoFazMal) {
    EXPECT_EQ(TInstanciaUnica::Garantir(QStringLiteral("   ")), 0);
    EXPECT_EQ(TInstanciaUnica::Garantir(QString()), 0);
    TInstanciaUnica::Liberar();
    TInstanciaUnica::Liberar();
    EXPECT_TRUE(TInstanciaUnica::MesmaSessao(::getpid()));
}

TEST(InstanciaUnica, TravaFicaNumaPastaSoDoUsuarioMesmoSemXdgRuntimeDir) {
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    const bool tinha = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    mesalto::teste::PastaTemporaria compartilhada;
    QFile::setPermissions(compartilhada.caminho(), QFile::Permissions(0x7777));
    for (const QString& valor : {QString(), compartilhada.caminho()}) { // unset, or a folder all may write
        if (!valor.isEmpty())
            qputenv("XDG_RUNTIME_DIR", valor.toLocal8Bit());
        else
            qunsetenv("XDG_RUNTIME_DIR");
        const QFileInfo pasta(QFileInfo(TInstanciaUnica::caminhoTrava(QStringLiteral("Mesalto"))).path());
        EXPECT_EQ(pasta.ownerId(), ::getuid()) << qPrintable(pasta.filePath());
        EXPECT_EQ(pasta.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions())
            << qPrintable(pasta.filePath());
    }
    if (tinha)
        qputenv("XDG_RUNTIME_DIR", antes);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}
