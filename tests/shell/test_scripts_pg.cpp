// scripts/pg: the cluster that may hold a restaurant's data (scripts/run's)
// runs with PostgreSQL's durable settings; only the tests' throwaway cluster
// asks for the no-fsync mode.

#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace mesalto;

namespace {

QString rodarPg(const QString& pasta, const QString& comando, const QString& rapido) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MESALTO_PG_DIR"), pasta);
    env.insert(QStringLiteral("MESALTO_PG_PORT"), QStringLiteral("5498"));
    if (rapido.isEmpty())
        env.remove(QStringLiteral("MESALTO_PG_RAPIDO"));
    else
        env.insert(QStringLiteral("MESALTO_PG_RAPIDO"), rapido);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {teste::pastaDb() + QStringLiteral("/../scripts/pg"), comando});
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString configuracao(const QString& conninfo, const char* nome) {
    bd::Conexao c(bd::ParametrosConexao::deConninfo(conninfo));
    return c.executar(QStringLiteral("select current_setting(:n)"), {{QStringLiteral("n"), QString::fromLatin1(nome)}})
        .unicoValor()
        .toString();
}

} // namespace

TEST(ScriptsPg, ClusterComumEDuravelESoOPedidoRapidoDesligaOFsync) {
    teste::PastaTemporaria pasta;
    const QString ci = rodarPg(pasta.caminho(), QStringLiteral("start"), QString());
    ASSERT_TRUE(ci.startsWith(QStringLiteral("host="))) << qPrintable(ci);
    for (const char* nome : {"fsync", "synchronous_commit", "full_page_writes"})
        EXPECT_EQ(configuracao(ci, nome), QStringLiteral("on")) << nome;

    // The test mode restarts it without fsync; a plain start makes it durable again.
    EXPECT_EQ(configuracao(rodarPg(pasta.caminho(), QStringLiteral("start"), QStringLiteral("1")), "fsync"),
              QStringLiteral("off"));
    EXPECT_EQ(configuracao(rodarPg(pasta.caminho(), QStringLiteral("start"), QStringLiteral("0")), "fsync"),
              QStringLiteral("on"));
    rodarPg(pasta.caminho(), QStringLiteral("stop"), QString());
}
