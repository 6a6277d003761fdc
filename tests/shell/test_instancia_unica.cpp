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
    int iniciar(const QString& programa, const QStringList& args) {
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

TEST(InstanciaUnica, UmaCopiaQueIgnoraOPedidoDeSairEEncerradaAForca) {
    mesalto::teste::PastaTemporaria pasta;
    const QString nome = QStringLiteral("teimoso_") + nomeUnico().right(8);
    const QString exe = copiaDoAuxiliar(pasta, nome);
    Filho a;
    ASSERT_EQ(a.iniciar(exe, {nomeUnico(), QStringLiteral("ignorar")}), 0);
    EXPECT_EQ(TInstanciaUnica::EncerrarOutrasInstancias(nome, 300), 1);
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
