/*
 * Stands in for printing hardware in tests: a fake network printer on a loopback port, CUPS queues
 * that send to such a port, and helpers that turn a received PDF into text. ImpressoraDeRede runs
 * one thread that takes connections one after another, reads each to its end and files the bytes
 * under a mutex. The test thread steers it through flags and gets copies of the results or polls
 * for them. The printer must exist before a FilaCups, since the queue needs its port.
 */
#include "suporte/cups_teste.h"
#include "suporte/papel_teste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <gtest/gtest.h>

#include <map>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mesalto::teste {

// Records a failure but does not stop the test, so the caller has to return when this gives false.
bool exigirCups() {
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        ADD_FAILURE() << "CUPS_SERVER não definido: rode scripts/test ou "
                         "eval \"$(scripts/services/cups start)\"";
        return false;
    }
    return true;
}

int escutarLocal(int& porta) {
    // close-on-exec: a program the test starts must not keep a connection open
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int um = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname reads the choice back for the caller.
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(s, 16);
    socklen_t t = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &t);
    porta = ntohs(a.sin_port);
    return s;
}

namespace {
// A listening socket on 127.0.0.1:porta again (after it was closed to refuse).
int escutarNaPorta(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int um = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(porta));
    // On -1 the printer thread stays in its refusing state and tries again about 20 ms later.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}
} // namespace

ImpressoraDeRede::ImpressoraDeRede() {
    m_socket = escutarLocal(m_porta);
    m_thread = std::thread([this] {
        while (!m_parar) {
            // m_recusar is the request and m_recusando the answer. Closing the listening socket
            // makes new connections fail, where merely not accepting would leave them waiting in
            // the backlog.
            if (m_recusar && m_socket >= 0) {
                ::close(m_socket);
                m_socket = -1;
            } else if (!m_recusar && m_socket < 0) {
                m_socket = escutarNaPorta(m_porta);
            }
            m_recusando = m_socket < 0;
            if (m_socket < 0) {
                QThread::msleep(20);
                continue;
            }
            pollfd p{m_socket, POLLIN, 0};
            // The 100 ms limit brings the loop back regularly to notice m_parar and m_recusar even
            // when nobody connects.
            if (::poll(&p, 1, 100) <= 0) continue;
            // not inherited by a program the test starts, or a close would not end the job
            const int c = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            const qint64 chegou = QDateTime::currentMSecsSinceEpoch();
            // Counted before the data is read, so esperarConexao() can return while the job is
            // still arriving; esperar() waits until it is stored.
            const int esta = ++m_conexoes;
            QByteArray dados;
            char buf[65536];
            // The job carries no length here: it ends when the sender closes its side, or on an
            // error, and the bytes received so far are kept.
            for (;;) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                dados.append(buf, int(n));
            }
            int segurar = m_segurarMs;
            // With m_aCada at 3, connections 3, 6 and 9 are held for m_pausaMs instead of
            // m_segurarMs; at 0 the regular hold applies throughout.
            if (m_aCada > 0 && esta % m_aCada == 0)
                segurar = m_pausaMs;
            // The connection stays open during the hold, and the job is filed only afterwards.
            // Sleeping in 20 ms slices lets parar() cut it short; 50 ms takes three slices.
            for (int ms = segurar; ms > 0 && !m_parar; ms -= 20)
                QThread::msleep(20);
            ::close(c);
            // Both lists grow under one lock, so the same index in each belongs to the same job. A
            // connection without data adds an empty entry.
            std::lock_guard<std::mutex> g(m_mutex);
            m_trabalhos << dados;
            m_chegadas << chegou;
        }
    });
}

void ImpressoraDeRede::recusar() {
    m_recusar = true;
    // Returns once the thread has really closed the socket, which waits for a job being received
    // or held.
    while (!m_recusando && !m_parar)
        QThread::msleep(10);
}

void ImpressoraDeRede::aceitar() {
    m_recusar = false;
    while (m_recusando && !m_parar)
        QThread::msleep(10);
}

QList<qint64> ImpressoraDeRede::chegadas() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_chegadas;
}

ImpressoraDeRede::~ImpressoraDeRede() { parar(); }

void ImpressoraDeRede::parar() {
    m_parar = true;
    // The thread is joined before the socket is touched, as it may close or reopen it. A second
    // call finds nothing left to do.
    if (m_thread.joinable()) m_thread.join();
    if (m_socket >= 0) ::close(m_socket);
    m_socket = -1;
}

QList<QByteArray> ImpressoraDeRede::trabalhos() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_trabalhos;
}

bool ImpressoraDeRede::esperar(int n, int ms) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (trabalhos().size() >= n) return true;
        QThread::msleep(20);
    }
    // One last look catches a job filed during the final sleep; with ms at 0 it is the only look.
    return trabalhos().size() >= n;
}

bool ImpressoraDeRede::esperarConexao(int n, int ms) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && m_conexoes < n)
        QThread::msleep(10);
    return m_conexoes >= n;
}

namespace {
void rodar(const QString& prog, const QStringList& args) {
    QProcess p;
    p.start(prog, args);
    p.waitForFinished(20000);
    EXPECT_EQ(p.exitCode(), 0) << prog.toStdString() << " " << args.join(' ').toStdString() << ": "
                               << p.readAllStandardError().toStdString();
}
} // namespace

FilaCups::FilaCups(const QString& nome, int porta, const FalhaDaFila& falha) : m_nome(nome) {
    QString uri = QStringLiteral("socket://127.0.0.1:%1").arg(porta);
    if (falha.desistirEmS > 0)
        uri += QStringLiteral("/?contimeout=%1").arg(falha.desistirEmS);
    // After -p, the -E option enables the queue and makes it accept jobs; before it, the same
    // option would ask for encryption. The raw model passes the bytes on unfiltered.
    QStringList args{"-p", nome, "-E", "-v", uri, "-m", "raw"};
    if (!falha.politica.isEmpty())
        args << "-o" << QStringLiteral("printer-error-policy=") + falha.politica;
    rodar(QStringLiteral("lpadmin"), args);
}

FilaCups::~FilaCups() {
    // Not done through rodar(), so a failed removal does not fail the test.
    QProcess p;
    p.start(QStringLiteral("lpadmin"), {"-x", m_nome});
    p.waitForFinished(20000);
}

void FilaCups::desabilitar() { rodar(QStringLiteral("cupsdisable"), {m_nome}); }
void FilaCups::habilitar() { rodar(QStringLiteral("cupsenable"), {m_nome}); }

QString nomeFilaUnico(const QString& base) {
    static std::atomic<int> n{0};
    return QStringLiteral("%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++n);
}

QString textoDoPdf(const QByteArray& pdf) {
    QTemporaryFile f;
    if (!f.open()) return {};
    f.write(pdf);
    // pdftotext opens the file by name, so buffered bytes must reach it first.
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), f.fileName(), QStringLiteral("-")});
    p.waitForFinished(20000);
    guardarPeloTitulo(pdf, f.fileName());
    return QString::fromUtf8(p.readAllStandardOutput());
}

void guardarPeloTitulo(const QByteArray& pdf, const QString& arquivo) {
    // every paper a test reads back is kept, named by its template (the PDF's title)
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {arquivo});
    if (!info.waitForFinished(20000)) return;
    static const QRegularExpression titulo(QStringLiteral("^Title:\\s+(.+)$"), QRegularExpression::MultilineOption);
    const auto m = titulo.match(QString::fromUtf8(info.readAllStandardOutput()));
    if (!m.hasMatch()) return;
    QString nome = m.captured(1).trimmed();
    // Characters outside this set become underscores, so "Conta Mesa 2" is kept as Conta_Mesa_2
    // and a second paper with that title as Conta_Mesa_2_2.
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    if (nome.isEmpty()) return;
    static std::map<QString, int> vezes;
    const int n = ++vezes[nome];
    GuardarPapel(pdf, n == 1 ? nome : QStringLiteral("%1_%2").arg(nome).arg(n));
}

} // namespace mesalto::teste
