/*
 * Runs the project's scripts as child processes and reads from their output where the servers can
 * be reached. The constructor brings up the database first and CUPS second, and gives up at the
 * first failure with the script's text as the error. The folder, port and CUPS directory it
 * settles on are reused by the restart and by the destructor, so those calls reach the same
 * instances.
 */
#include "servicos_noite.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace mesalto::teste {

namespace {
const QString Raiz = QStringLiteral(MESALTO_RAIZ);
}

ServicosDaNoite::ServicosDaNoite() {
    m_pasta = QDir::tempPath() + QStringLiteral("/mesalto-noite-") +
              QString::number(QRandomGenerator::global()->generate() % 1000000000u);
    QDir().mkpath(m_pasta);
    // bounded(25000) gives 0 to 24999, so the port lies between 20000 and 44999.
    m_porta = QString::number(20000 + QRandomGenerator::global()->bounded(25000));
    QString ci;
    // On success ci is the text exported below; on failure it ends up in the error message. Empty
    // output is a failure too, since there would be nothing to export.
    if (!pg(QStringLiteral("start"), &ci) || ci.isEmpty()) {
        m_erro = QStringLiteral("o PostgreSQL da noite não subiu: ") + ci;
        return;
    }
    qputenv("MESALTO_TEST_PG", ci.trimmed().toUtf8());

    QProcess cups;
    cups.start(Raiz + QStringLiteral("/scripts/services/cups"), {QStringLiteral("start")});
    cups.waitForFinished(60000);
    const QString saida = QString::fromUtf8(cups.readAllStandardOutput());
    static const QRegularExpression exp(QStringLiteral("export (CUPS_SERVER|MESALTO_CUPS_DIR)=(\\S+)"));
    for (auto it = exp.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        qputenv(m.captured(1).toUtf8().constData(), m.captured(2).toUtf8());
        if (m.captured(1) == QLatin1String("MESALTO_CUPS_DIR"))
            m_cups = m.captured(2);
    }
    // The printed directory is the sign of success here; the script's exit code is not consulted.
    if (m_cups.isEmpty()) {
        m_erro = QStringLiteral("o CUPS da noite não subiu: ") + QString::fromUtf8(cups.readAllStandardError());
        return;
    }
    m_prontos = true;
}

ServicosDaNoite::~ServicosDaNoite() {
    if (!m_cups.isEmpty()) {
        QProcess cups;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MESALTO_CUPS_DIR"), m_cups);
        cups.setProcessEnvironment(env);
        cups.start(Raiz + QStringLiteral("/scripts/services/cups"), {QStringLiteral("stop")});
        cups.waitForFinished(30000);
    }
    // The database's directory is inside m_pasta, so the server is stopped before the folder is
    // removed.
    pg(QStringLiteral("stop"));
    QDir(m_pasta).removeRecursively();
}

// On a timeout, after two minutes, saida is left untouched and the result is false.
bool ServicosDaNoite::pg(const QString& acao, QString* saida) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MESALTO_PG_DIR"), m_pasta + QStringLiteral("/pg"));
    env.insert(QStringLiteral("MESALTO_PG_PORT"), m_porta);
    env.insert(QStringLiteral("MESALTO_PG_RAPIDO"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(Raiz + QStringLiteral("/scripts/pg"), {acao});
    if (!p.waitForFinished(120000))
        return false;
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServicosDaNoite::reiniciarBanco(int paradoMs) {
    if (!pg(QStringLiteral("stop")))
        return false;
    QThread::msleep(paradoMs);
    return pg(QStringLiteral("start"));
}

} // namespace mesalto::teste
