#include "shell/instancia_unica.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mesalto::shell {

namespace {

std::mutex g_mutex;
int g_fd = -1;

QString lerPrimeiraLinha(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine()).trimmed();
}

// Alive and not yet reaped by its parent counts as running; a zombie has ended.
bool processoVivo(qint64 pid) {
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    const QString stat = lerPrimeiraLinha(QStringLiteral("/proc/%1/stat").arg(pid));
    const int fecha = stat.lastIndexOf(QLatin1Char(')'));
    if (fecha > 0 && fecha + 2 < stat.size() && stat.at(fecha + 2) == QLatin1Char('Z'))
        return false;
    return true;
}

bool esperarFim(qint64 pid, int ms) {
    QElapsedTimer t;
    t.start();
    while (processoVivo(pid)) {
        if (t.elapsed() >= ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString nomeDoExecutavel(qint64 pid) {
    QString alvo = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (alvo.isEmpty())
        return {};
    if (alvo.endsWith(QLatin1String(" (deleted)")))
        alvo.chop(10);
    return QFileInfo(alvo).fileName();
}

// One variable of a process's start-up environment (empty when unreadable).
QString variavelDoProcesso(qint64 pid, const QByteArray& nome) {
    QFile f(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefixo = nome + '=';
    for (const QByteArray& v : f.readAll().split('\0'))
        if (v.startsWith(prefixo))
            return QString::fromLocal8Bit(v.mid(prefixo.size()));
    return {};
}

// "host:N" of an X display without its screen (":1.0" and ":1" and
// "unix:1" are one display); a Wayland socket by name.
QString normalizarTela(QString x, const QString& wayland) {
    x = x.trimmed();
    if (!x.isEmpty()) {
        const int doisPontos = x.lastIndexOf(QLatin1Char(':'));
        QString host = doisPontos >= 0 ? x.left(doisPontos) : QString();
        QString numero = doisPontos >= 0 ? x.mid(doisPontos + 1) : x;
        const int ponto = numero.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            numero.truncate(ponto);
        if (host == QLatin1String("unix"))
            host.clear();
        return QStringLiteral("x11 %1:%2").arg(host, numero);
    }
    return wayland.trimmed().isEmpty() ? QString() : QStringLiteral("wayland ") + wayland.trimmed();
}

QString telaDoProcesso(qint64 pid) {
    return normalizarTela(variavelDoProcesso(pid, "DISPLAY"), variavelDoProcesso(pid, "WAYLAND_DISPLAY"));
}

// This process's display as it is now.
QString minhaTela() {
    return normalizarTela(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

// The audit login session; none when unset (4294967295) or unreadable.
std::optional<qint64> sessaoDoProcesso(const QString& pid) {
    bool ok = false;
    const qint64 s = lerPrimeiraLinha(QStringLiteral("/proc/%1/sessionid").arg(pid)).toLongLong(&ok);
    if (!ok || s < 0 || s == 4294967295LL)
        return std::nullopt;
    return s;
}

} // namespace

QString TInstanciaUnica::caminhoTrava(const QString& nome) {
    // A folder only this user can write: a lock in a shared one (/tmp) could
    // be created first by another user and the guard would fail. Qt checks
    // XDG_RUNTIME_DIR (ours, 0700) and otherwise makes a private
    // "<temp>/runtime-<user>", refusing one that another user owns.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty()) {
        pasta = QDir::homePath() + QStringLiteral("/.cache/mesalto");
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString seguro = nome;
    seguro.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("%1/%2-%3.lock").arg(pasta, seguro).arg(::getuid());
}

int TInstanciaUnica::Garantir(const QString& nome) {
    if (nome.trimmed().isEmpty())
        return 0;
    bool existia = false;
    {
        std::lock_guard l(g_mutex);
        if (g_fd < 0) {
            const QByteArray caminho = QFile::encodeName(caminhoTrava(nome));
            g_fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (g_fd < 0)
                return 0;
        }
        // Exclusive succeeds only when no other copy holds the lock.
        if (::flock(g_fd, LOCK_EX | LOCK_NB) == 0) {
            ::flock(g_fd, LOCK_SH | LOCK_NB);
        } else {
            existia = true;
            ::flock(g_fd, LOCK_SH | LOCK_NB);
        }
    }
    if (!existia)
        return 0;
    return EncerrarOutrasInstancias(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName());
}

void TInstanciaUnica::Liberar() {
    std::lock_guard l(g_mutex);
    if (g_fd >= 0) {
        ::close(g_fd);
        g_fd = -1;
    }
}

void TInstanciaUnica::EncerrarProcessoAtual() {
    Liberar();
    ::_exit(0);
}

bool TInstanciaUnica::MesmaSessao(qint64 pid) {
    if (pid == ::getpid())
        return true;
    // Both on a display: the same one. A copy on another display (another
    // workstation of this machine) is never ended.
    const QString minha = minhaTela();
    const QString dele = telaDoProcesso(pid);
    if (!minha.isEmpty() && !dele.isEmpty())
        return minha == dele;
    // Without a display: the same login session, where both have one.
    const auto s1 = sessaoDoProcesso(QStringLiteral("self"));
    const auto s2 = sessaoDoProcesso(QString::number(pid));
    return s1 && s2 && *s1 == *s2;
}

int TInstanciaUnica::EncerrarOutrasInstancias(const QString& nomeExecutavel, int esperaMs) {
    if (nomeExecutavel.isEmpty())
        return 0;
    const qint64 eu = ::getpid();
    const uid_t usuario = ::getuid();
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return 0;
    int contados = 0;
    const QStringList entradas = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entradas) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        if (!ok || pid == eu)
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(proc.filePath(e)).constData(), &st) != 0 || st.st_uid != usuario)
            continue;
        if (nomeDoExecutavel(pid).compare(nomeExecutavel, Qt::CaseInsensitive) != 0)
            continue;
        if (!MesmaSessao(pid))
            continue;
        if (::kill(pid_t(pid), SIGTERM) != 0)
            continue;
        if (!esperarFim(pid, esperaMs)) {
            ::kill(pid_t(pid), SIGKILL);
            esperarFim(pid, 1000);
        }
        ++contados;
    }
    return contados;
}

} // namespace mesalto::shell
