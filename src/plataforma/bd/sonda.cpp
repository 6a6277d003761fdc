/*
 * Finds out whether a database server still answers by opening a second, non-blocking connection
 * to its address and asking a question that needs no login. SondaServidor starts the connection
 * when built, and avancar() then moves it on after a poll: first it sends the request, later it
 * reads one byte of reply. decidir() records an outcome and closes the socket. ServidorResponde()
 * is a complete poll loop around it for callers that can simply wait.
 */
#include "plataforma/bd/sonda.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace mesalto::bd {

// sockaddr_storage has room for both IP families and Unix paths; tamanho stays 0 until a peer is
// known, which valido() reads as no address.
struct EnderecoServidor::Dados {
    sockaddr_storage endereco{};
    socklen_t tamanho = 0;
};

EnderecoServidor::EnderecoServidor() : d(std::make_unique<Dados>()) {}
EnderecoServidor::~EnderecoServidor() = default;
EnderecoServidor::EnderecoServidor(const EnderecoServidor& o) : d(std::make_unique<Dados>(*o.d)) {}
EnderecoServidor& EnderecoServidor::operator=(const EnderecoServidor& o) {
    *d = *o.d;
    return *this;
}

EnderecoServidor EnderecoServidor::doSocket(int fd) {
    EnderecoServidor e;
    // n goes in as the buffer's capacity and comes back as the address's real length, which
    // connect() needs later.
    socklen_t n = sizeof e.d->endereco;
    if (fd >= 0 && ::getpeername(fd, reinterpret_cast<sockaddr*>(&e.d->endereco), &n) == 0)
        e.d->tamanho = n;
    return e;
}

bool EnderecoServidor::valido() const {
    const int f = d->endereco.ss_family;
    return d->tamanho > 0 && (f == AF_INET || f == AF_INET6 || f == AF_UNIX);
}

QString EnderecoServidor::texto() const {
    char buf[INET6_ADDRSTRLEN] = {};
    switch (d->endereco.ss_family) {
    case AF_INET: {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&d->endereco);
        ::inet_ntop(AF_INET, &a->sin_addr, buf, sizeof buf);
        return QStringLiteral("%1:%2").arg(QLatin1String(buf)).arg(ntohs(a->sin_port));
    }
    case AF_INET6: {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&d->endereco);
        ::inet_ntop(AF_INET6, &a->sin6_addr, buf, sizeof buf);
        return QStringLiteral("[%1]:%2").arg(QLatin1String(buf)).arg(ntohs(a->sin6_port));
    }
    case AF_UNIX:
        return QString::fromLocal8Bit(reinterpret_cast<const sockaddr_un*>(&d->endereco)->sun_path);
    default:
        return QStringLiteral("(sem endereço)");
    }
}

namespace {
QString textoErro(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }
} // namespace

// The outcome may be settled already on return, with no socket to poll, so callers look at
// estado() first.
SondaServidor::SondaServidor(const EnderecoServidor& e) {
    if (!e.valido()) {
        decidir(Estado::SemResposta, QStringLiteral("sem endereço do servidor"));
        return;
    }
    m_fd = ::socket(e.d->endereco.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        // no socket to spare says nothing of the server
        m_estado = Estado::Respondeu;
        return;
    }
    // Both a finished and a pending connection stay in Esperando: the socket turns writable in
    // either case, and avancar() takes over from there.
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&e.d->endereco), e.d->tamanho) == 0 ||
        errno == EINPROGRESS)
        return;
    // a full queue of connections (Unix) or no local port to spare (TCP)
    // says nothing sure of the server: not taken as a hang
    const int erro = errno;
    if (erro == EAGAIN)
        decidir(Estado::Respondeu);
    else
        decidir(Estado::SemResposta, QStringLiteral("não aceita conexões (%1)").arg(textoErro(erro)));
}

SondaServidor::~SondaServidor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Before the request is sent, writable means the connection attempt has ended; afterwards a
// readable socket means a reply or a close.
short SondaServidor::eventos() const { return m_enviada ? POLLIN : POLLOUT; }

void SondaServidor::decidir(Estado e, const QString& motivo) {
    m_estado = e;
    m_motivo = motivo;
    if (m_fd >= 0)
        ::close(m_fd);
    // Keeps the destructor from closing the same descriptor number again, which may by then belong
    // to another socket.
    m_fd = -1;
}

SondaServidor::Estado SondaServidor::avancar(short revents) {
    // Safe to call after a poll that reported nothing or once decided: the state just comes back.
    if (m_estado != Estado::Esperando || !revents)
        return m_estado;
    if (!m_enviada) {
        int erro = 0;
        socklen_t n = sizeof erro;
        // A failed connection also makes the socket writable, so SO_ERROR tells success from
        // failure.
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &erro, &n) != 0)
            erro = errno;
        if (erro || (revents & (POLLERR | POLLHUP))) {
            decidir(Estado::SemResposta, QStringLiteral("não aceita conexões (%1)")
                                             .arg(erro ? textoErro(erro) : QStringLiteral("conexão desfeita")));
            return m_estado;
        }
        // SSLRequest: length 8, code 1234.5679; the server answers 'S' or 'N'
        const unsigned char pedido[8] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
        // MSG_NOSIGNAL makes a closed peer show up as an error here instead of a SIGPIPE that
        // could end the process.
        if (::send(m_fd, pedido, sizeof pedido, MSG_NOSIGNAL) != ssize_t(sizeof pedido)) {
            decidir(Estado::SemResposta, QStringLiteral("não recebe (%1)").arg(textoErro(errno)));
            return m_estado;
        }
        m_enviada = true;
        return m_estado;
    }
    char c = 0;
    const ssize_t r = ::recv(m_fd, &c, 1, 0);
    // Nothing to read yet after all: the question stays open for the next poll.
    if (r < 0 && (errno == EAGAIN || errno == EINTR))
        return m_estado;
    // The byte's value is not looked at; a reply of whatever kind proves the server is alive.
    if (r == 1)
        decidir(Estado::Respondeu);
    else
        decidir(Estado::SemResposta, r == 0 ? QStringLiteral("fecha as conexões sem responder")
                                            : QStringLiteral("não responde (%1)").arg(textoErro(errno)));
    return m_estado;
}

bool ServidorResponde(const EnderecoServidor& e, int tempoMs, QString* motivo) {
    SondaServidor s(e);
    QElapsedTimer t;
    t.start();
    while (s.estado() == SondaServidor::Estado::Esperando) {
        // Worked out afresh on each turn, so interrupted polls and the sending step do not stretch
        // the total wait.
        const qint64 resta = tempoMs - t.elapsed();
        if (resta <= 0) {
            // Rounds up to whole seconds: 2500 ms gives 3499 / 1000 = 3.
            if (motivo)
                *motivo = QStringLiteral("não respondeu em %1 s").arg((tempoMs + 999) / 1000);
            return false;
        }
        pollfd p{s.fd(), s.eventos(), 0};
        const int n = ::poll(&p, 1, int(resta));
        if (n < 0 && errno != EINTR) {
            if (motivo)
                *motivo = textoErro(errno);
            return false;
        }
        if (n > 0)
            s.avancar(p.revents);
    }
    // Also written on success, where the reason is empty.
    if (motivo)
        *motivo = s.motivo();
    return s.estado() == SondaServidor::Estado::Respondeu;
}

} // namespace mesalto::bd
