/*
 * Relays bytes between local clients and the database server, and can act as a server that is
 * down, silent or hung. One thread accepts connections and starts a thread for each one it
 * forwards; that thread opens its own link to the server and queues what each side sends until it
 * is due. The public calls only flip atomic flags and shut or close sockets, and the threads
 * notice on their next turn, at most about 50 ms later when idle. The mutex guards the descriptor
 * lists shared between them.
 */
#include "suporte/proxy_banco.h"

#include "suporte/cups_teste.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <deque>

namespace mesalto::teste {

ProxyBanco::ProxyBanco(const bd::ParametrosConexao& destino, bool ligado, std::chrono::microseconds atraso)
    : m_destino(destino), m_atraso(atraso), m_ligado(ligado) {
    // The socket listens before the thread starts, since the thread polls it at once.
    m_socket = escutarLocal(m_porta);
    m_aceitador = std::thread([this] { aceitar(); });
}

ProxyBanco::~ProxyBanco() {
    m_parar = true;
    m_silencio = false;
    desligar();
    // The acceptor is joined first because it alone adds to m_pares; after that the list can be
    // walked without the lock.
    if (m_aceitador.joinable()) m_aceitador.join();
    for (auto& t : m_pares)
        if (t.joinable()) t.join();
    ::close(m_socket);
}

bd::ParametrosConexao ProxyBanco::parametros() const {
    bd::ParametrosConexao p = m_destino;
    p.host = QStringLiteral("127.0.0.1");
    p.porta = m_porta;
    return p;
}

// Shuts forwarded sockets down without closing them: this wakes the thread polling them, which
// still owns the descriptors and closes them itself. Held silent ones have no thread, so they are
// closed here.
void ProxyBanco::desligar() {
    m_ligado = false;
    std::lock_guard<std::mutex> g(m_mutex);
    for (int s : m_abertos) ::shutdown(s, SHUT_RDWR);
    for (int s : m_mudos) ::close(s);
    m_mudos.clear();
}

void ProxyBanco::silenciar() {
    // Set before the drop, so that a client reconnecting at once is held and not refused:
    // aceitar() tests silence first.
    m_silencio = true;
    desligar();
}

void ProxyBanco::travar() { m_travado = true; }

void ProxyBanco::soltar() { m_travado = false; }

void ProxyBanco::ligar() {
    m_silencio = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        for (int s : m_mudos) ::close(s);
        m_mudos.clear();
    }
    m_ligado = true;
}

int ProxyBanco::conectarDestino() const {
    const QString host = m_destino.host;
    if (host.startsWith(u'/')) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // A host of "/tmp" with port 5432 gives "/tmp/.s.PGSQL.5432".
        const QByteArray caminho = (host + QStringLiteral("/.s.PGSQL.%1").arg(m_destino.porta)).toLocal8Bit();
        std::strncpy(a.sun_path, caminho.constData(), sizeof a.sun_path - 1);
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
        ::close(s);
        return -1;
    }
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(m_destino.porta));
    ::inet_pton(AF_INET, host.isEmpty() || host == u"localhost" ? "127.0.0.1" : host.toLatin1().constData(),
                &a.sin_addr);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
    ::close(s);
    return -1;
}

void ProxyBanco::aceitar() {
    while (!m_parar) {
        pollfd p{m_socket, POLLIN, 0};
        // The 50 ms limit lets the loop see m_parar with no client arriving.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int c = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_silencio) {
            m_mudos.push_back(c); // taken, never answered
            ++m_silenciadas;
            continue;
        }
        if (!m_ligado) {
            ::close(c); // the server is down
            continue;
        }
        m_pares.emplace_back([this, c] { encaminhar(c); });
    }
}

void ProxyBanco::encaminhar(int cliente) {
    const int destino = conectarDestino();
    if (destino < 0) {
        ::close(cliente);
        return;
    }
    // As libpq does: a held chunk goes out when due, not after an ACK.
    const int um = 1;
    ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_abertos.push_back(cliente);
        m_abertos.push_back(destino);
    }
    using Relogio = std::chrono::steady_clock;
    struct Pedaco {
        Relogio::time_point quando;
        QByteArray dados;
    };
    // What each side sent, held until its delay has passed (in order).
    std::deque<Pedaco> pendentes[2];
    char buf[65536];
    pollfd p[2] = {{cliente, POLLIN, 0}, {destino, POLLIN, 0}};
    bool fim = false;
    while (!m_parar && m_ligado && !fim) {
        // Wakes when the oldest held chunk is due (microseconds: the delay is ~1 ms).
        auto espera = std::chrono::nanoseconds(std::chrono::milliseconds(50));
        // With a 1 ms delay, a chunk read 0.4 ms ago leaves a wait of 0.6 ms; an overdue one gives
        // zero, not a negative time. While hung, due times are ignored, or the loop would spin.
        const auto agora = Relogio::now();
        for (const auto& fila : pendentes)
            if (!fila.empty() && !m_travado)
                espera = std::min(espera, std::max(std::chrono::nanoseconds(0),
                                                   std::chrono::nanoseconds(fila.front().quando - agora)));
        const timespec ts{time_t(espera.count() / 1000000000), long(espera.count() % 1000000000)};
        if (::ppoll(p, 2, &ts, nullptr) > 0) {
            for (int i = 0; i < 2 && !fim; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::recv(p[i].fd, buf, sizeof buf, 0);
                if (n <= 0) { fim = true; break; }
                // The delay is the same for every chunk, so each queue stays in due order and
                // looking at its front is enough.
                pendentes[i].push_back({Relogio::now() + m_atraso, QByteArray(buf, int(n))});
            }
        }
        // Taken after the reads, so with no delay a chunk goes out in the same turn.
        const auto depois = Relogio::now();
        // hung: what each side sent waits here, in order
        for (int i = 0; i < 2 && !fim && !m_travado; ++i) {
            while (!pendentes[i].empty() && pendentes[i].front().quando <= depois) {
                const QByteArray& d = pendentes[i].front().dados;
                // send() may take only part of a chunk; 1 - i is the opposite side.
                for (qsizetype enviado = 0; enviado < d.size();) {
                    const ssize_t e = ::send(p[1 - i].fd, d.constData() + enviado, size_t(d.size() - enviado),
                                             MSG_NOSIGNAL);
                    if (e <= 0) { fim = true; break; }
                    enviado += e;
                }
                if (fim) break;
                pendentes[i].pop_front();
            }
        }
    }
    // Both leave the list under the lock before being closed, so desligar() cannot shut down a
    // number the system has already reused.
    std::lock_guard<std::mutex> g(m_mutex);
    std::erase(m_abertos, cliente);
    std::erase(m_abertos, destino);
    ::close(cliente);
    ::close(destino);
}

} // namespace mesalto::teste
