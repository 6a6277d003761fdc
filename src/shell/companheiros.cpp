#include "shell/companheiros.h"

#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace mesalto::shell {

namespace {
// Our user's processes whose executable is `caminho` (the program folder's copy).
QList<pid_t> processosDe(const QString& pasta, const QString& nomeExe) {
    QList<pid_t> r;
    const uid_t eu = getuid();
    const pid_t proprio = getpid();
    for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const pid_t pid = d.toInt(&ok);
        if (!ok || pid == proprio)
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(QStringLiteral("/proc/") + d).constData(), &st) != 0 || st.st_uid != eu)
            continue;
        QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(d));
        if (exe.isEmpty())
            continue;
        exe.remove(QStringLiteral(" (deleted)"));
        const QFileInfo fi(exe);
        if (fi.fileName().compare(nomeExe, Qt::CaseInsensitive) == 0 && fi.absolutePath() == pasta)
            r << pid;
    }
    return r;
}

bool vivo(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    const int fim = s.lastIndexOf(')');
    return fim < 0 || s.mid(fim + 2, 1) != "Z";  // a zombie has already ended
}

void avisarFaltando(const QString& texto) {
    const QString tel = TelefoneSuporte();
    ExibirMensagem(tel.isEmpty() ? texto : texto + QLatin1Char(' ') + tel);
}
} // namespace

bool Finalizaprocesso(const QString& nomeExe, int esperaMs) {
    const QString pasta = QDir(pastaPrograma()).canonicalPath();
    const QList<pid_t> alvos = processosDe(pasta, nomeExe);
    if (alvos.isEmpty())
        return false;
    for (pid_t p : alvos)
        ::kill(p, SIGTERM);
    QElapsedTimer t;
    t.start();
    for (;;) {
        bool algum = false;
        for (pid_t p : alvos)
            algum = algum || vivo(p);
        if (!algum)
            return true;
        if (t.elapsed() >= esperaMs)
            break;
        QThread::msleep(20);
    }
    for (pid_t p : alvos)
        if (vivo(p))
            ::kill(p, SIGKILL);
    return true;
}

bool ProcessoEmExecucao(const QString& nomeExe) {
    for (pid_t p : processosDe(QDir(pastaPrograma()).canonicalPath(), nomeExe))
        if (vivo(p))
            return true;
    return false;
}

bool IniciarCompanheiro(const QString& nomeExe) {
    const QString caminho = QDir(pastaPrograma()).absoluteFilePath(nomeExe);
    const QFileInfo fi(caminho);
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    return QProcess::startDetached(caminho, {}, pastaPrograma());
}

QString TelefoneSuporte() {
    try {
        return LerArquivoIni(QStringLiteral("suporte"), QStringLiteral("telefone")).trimmed();
    } catch (...) {
        return {};
    }
}

void IniciarProgramasCompanheiros(const TConfRest& conf) {
    const QString suporte = QStringLiteral(", Entre em contato com o suporte Quorvel");
    if (FlagExata(conf.Impressoes)) {
        Finalizaprocesso(QString::fromLatin1(ExeComandor));
        if (!IniciarCompanheiro(QString::fromLatin1(ExeComandor)))
            avisarFaltando(QStringLiteral("Impossível executar servidor de impressão") + suporte);
    }
    if (FlagExata(conf.ApiAplicativo)) {
        Finalizaprocesso(QString::fromLatin1(ExeApiAplicativo));
        if (!IniciarCompanheiro(QString::fromLatin1(ExeApiAplicativo)))
            avisarFaltando(QStringLiteral("Impossível executar VianorAPI") + suporte);
        Finalizaprocesso(QString::fromLatin1(ExeApiRestaurante));
    }
    if (FlagExata(conf.ImportadorExportador)) {
        Finalizaprocesso(QString::fromLatin1(ExeImportadorDelivery));
        if (!IniciarCompanheiro(QString::fromLatin1(ExeImportadorDelivery)))
            avisarFaltando(QStringLiteral("Impossível executar o Importador/Exportador Delivery") + suporte);
    }
}

} // namespace mesalto::shell
