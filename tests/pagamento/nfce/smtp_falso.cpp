/*
 * Plays a mail server on the loopback interface, so that tests can send real SMTP over TLS and
 * then look at what arrived. A thread accepts connections one at a time and holds the whole
 * conversation, either with TLS from the first byte or after STARTTLS. Finished messages go into a
 * list shared with the test's thread under a mutex. Two free functions then pick the subject and
 * an attachment out of the raw message data.
 */
#include "pagamento/nfce/smtp_falso.h"

#include "plataforma/http/servidor_https_teste.h"

#include <QFile>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace mesalto::teste {

namespace {

// One connection's line channel, plain or over TLS.
struct Canal {
    // The socket belongs to the caller; while ssl is null the traffic is plain, and setting it in
    // mid-conversation switches both directions to TLS.
    int fd;
    SSL* ssl = nullptr;
    QByteArray buffer{};
    bool escrever(const QByteArray& s) {
        return ssl ? SSL_write(ssl, s.constData(), int(s.size())) > 0 : ::send(fd, s.constData(), s.size(), 0) > 0;
    }
    // Gives the next line without its CRLF and keeps what follows for the next call: after reading
    // "NOOP\r\nQU", l is "NOOP" and buffer holds "QU". It returns false when the peer closes, the
    // read times out or an error occurs.
    bool linha(QByteArray& l) {
        for (;;) {
            const qsizetype i = buffer.indexOf("\r\n");
            if (i >= 0) {
                l = buffer.left(i);
                buffer.remove(0, i + 2);
                return true;
            }
            char b[4096];
            const int n = ssl ? SSL_read(ssl, b, sizeof b) : int(::recv(fd, b, sizeof b, 0));
            if (n <= 0) return false;
            buffer.append(b, n);
        }
    }
};

} // namespace

// Binds to port 0, lets the system choose a free one and reads it back with getsockname. SIGPIPE
// is ignored for the whole process, since writing to a client that has gone would otherwise end
// it. The thread starts last because it uses the socket and the TLS context; if the port cannot be
// opened, no thread is started.
SmtpFalso::SmtpFalso(bool implicito) : m_implicito(implicito) {
    ::signal(SIGPIPE, SIG_IGN);
    const CadeiaTeste& c = cadeiaTeste();
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_use_certificate_chain_file(ctx, QFile::encodeName(c.servidorCert).constData());
    SSL_CTX_use_PrivateKey_file(ctx, QFile::encodeName(c.servidorChave).constData(), SSL_FILETYPE_PEM);
    m_ctx = ctx;
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_socket, 4) != 0) {
        ADD_FAILURE() << "servidor SMTP de teste não abriu a porta";
        return;
    }
    socklen_t t = sizeof a;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &t);
    m_porta = ntohs(a.sin_port);
    m_thread = std::thread([this] { laco(); });
}

// The thread must be joined before the socket and context it uses are released. An idle loop
// notices m_parar within about 100 ms; a conversation in progress is finished first.
SmtpFalso::~SmtpFalso() {
    m_parar = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_socket >= 0) ::close(m_socket);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

// The copy is made while the lock is held, so the caller can go through it while the thread adds
// messages.
QList<MensagemRecebida> SmtpFalso::mensagens() const {
    std::lock_guard l(m_mutex);
    return m_mensagens;
}

void SmtpFalso::laco() {
    while (!m_parar) {
        pollfd p{m_socket, POLLIN, 0};
        // The short wait lets the loop look at m_parar again even when no client comes.
        if (::poll(&p, 1, 100) <= 0) continue;
        const int fd = ::accept(m_socket, nullptr, nullptr);
        if (fd < 0) continue;
        // A silent client makes a read fail after 10 seconds, which ends its conversation instead
        // of blocking the thread and the destructor's join.
        timeval tv{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        atender(fd);
        ::close(fd);
    }
}

void SmtpFalso::atender(int fd) {
    Canal c{fd};
    auto iniciarTls = [&]() {
        c.ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
        SSL_set_fd(c.ssl, fd);
        if (SSL_accept(c.ssl) != 1) {
            // Errors left in the thread's OpenSSL queue could be mistaken for those of a later
            // connection.
            ERR_clear_error();
            return false;
        }
        return true;
    };
    auto fim = [&] {
        if (c.ssl) {
            SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
        }
    };
    // With implicit TLS the handshake comes before the greeting; otherwise the greeting goes out
    // in plain and the client asks for STARTTLS.
    if (m_implicito && !iniciarTls()) return fim();
    MensagemRecebida m;
    c.escrever("220 smtp.teste ESMTP\r\n");
    QByteArray l;
    while (c.linha(l)) {
        // The first word in upper case, or the whole line when it has no space: "mail FROM:..."
        // gives "MAIL".
        const QByteArray cmd = l.left(l.indexOf(' ') < 0 ? l.size() : l.indexOf(' ')).toUpper();
        if (cmd == "EHLO" || cmd == "HELO") {
            // AUTH is offered only under TLS and STARTTLS only in plain, so the client has to send
            // EHLO again after the switch.
            c.escrever(c.ssl ? "250-smtp.teste\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n"
                             : "250-smtp.teste\r\n250-STARTTLS\r\n250 8BITMIME\r\n");
        } else if (cmd == "STARTTLS" && !c.ssl) {
            c.escrever("220 2.0.0 Pronto para TLS\r\n");
            // Bytes that arrived in plain must not be read as commands of the encrypted session.
            c.buffer.clear();
            if (!iniciarTls()) return fim();
        } else if (cmd == "AUTH" && c.ssl) {
            const QList<QByteArray> p = l.split(' ');
            if (p.value(1).toUpper() == "PLAIN") {
                QByteArray b64 = p.value(2);
                // The client may send the credentials on the AUTH line or wait for the 334 reply.
                if (b64.isEmpty()) {
                    c.escrever("334 \r\n");
                    c.linha(b64);
                }
                // The decoded text is identity, NUL, user, NUL, password. With an empty identity
                // the split gives "", user and password, hence positions 1 and 2.
                const QList<QByteArray> partes = QByteArray::fromBase64(b64).split('\0');
                m.usuario = QString::fromUtf8(partes.value(1));
                m.senha = QString::fromUtf8(partes.value(2));
            } else {
                // Any mechanism other than PLAIN is handled as LOGIN: the user may come on the
                // AUTH line, the password is always asked for.
                QByteArray u = p.value(2), s;
                if (u.isEmpty()) {
                    c.escrever("334 VXNlcm5hbWU6\r\n");
                    c.linha(u);
                }
                c.escrever("334 UGFzc3dvcmQ6\r\n");
                c.linha(s);
                m.usuario = QString::fromUtf8(QByteArray::fromBase64(u));
                m.senha = QString::fromUtf8(QByteArray::fromBase64(s));
            }
            // Whatever was sent is accepted; the test compares the recorded user and password
            // itself.
            c.escrever("235 2.7.0 Autenticado\r\n");
        } else if (cmd == "MAIL") {
            if (!c.ssl) {
                c.escrever("530 5.7.0 Use STARTTLS primeiro\r\n");
                continue;
            }
            // Takes all that follows the colon, so the angle brackets and any parameters stay in
            // the value.
            m.de = l.mid(l.indexOf(':') + 1).trimmed();
            c.escrever("250 OK\r\n");
        } else if (cmd == "RCPT") {
            m.para << l.mid(l.indexOf(':') + 1).trimmed();
            c.escrever("250 OK\r\n");
        } else if (cmd == "DATA") {
            c.escrever("354 Fim com <CRLF>.<CRLF>\r\n");
            // A lone dot ends the data, and a line sent with its first dot doubled loses one:
            // "..fim" becomes ".fim". The CRLFs are put back because anexo searches for them.
            QByteArray d;
            while (c.linha(l) && l != ".") d += (l.startsWith("..") ? l.mid(1) : l) + "\r\n";
            m.dados = d;
            m.tls = c.ssl != nullptr;
            {
                // Stored before the 250 goes out, so a client that has its reply will find the
                // message in mensagens().
                std::lock_guard g(m_mutex);
                m_mensagens << m;
            }
            c.escrever("250 OK recebida\r\n");
        } else if (cmd == "QUIT") {
            c.escrever("221 Tchau\r\n");
            break;
        } else if (cmd == "RSET" || cmd == "NOOP") {
            c.escrever("250 OK\r\n");
        } else {
            // AUTH in plain and a second STARTTLS also end up here, as their conditions above
            // fail.
            c.escrever("502 Comando não implementado\r\n");
        }
    }
    fim();
}

// Uses the first line starting with "Subject:"; trimming drops the CR that the split leaves. An
// encoded word such as "=?UTF-8?B?T2k=?=" gives "Oi", other text is read as plain UTF-8, and no
// such line gives an empty string.
QString assuntoDecodificado(const QByteArray& dados) {
    for (const QByteArray& l : dados.split('\n')) {
        if (!l.startsWith("Subject:")) continue;
        const QByteArray v = l.mid(8).trimmed();
        const auto m = QRegularExpression(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=")).match(QString::fromLatin1(v));
        return m.hasMatch() ? QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1())) : QString::fromUtf8(v);
    }
    return {};
}

// Finds the part by its exact quoted file name, then decodes the base64 between the blank line
// that ends the part's headers and the next boundary. Line breaks inside it are skipped by
// fromBase64. The result is empty when the name, the blank line or the boundary is not found.
QByteArray anexo(const QByteArray& dados, const QString& nomeArquivo) {
    const qsizetype i = dados.indexOf("filename=\"" + nomeArquivo.toUtf8() + "\"");
    if (i < 0) return {};
    const qsizetype ini = dados.indexOf("\r\n\r\n", i);
    const qsizetype fim = dados.indexOf("\r\n--", ini + 4);
    if (ini < 0 || fim < 0) return {};
    return QByteArray::fromBase64(dados.mid(ini + 4, fim - ini - 4));
}

} // namespace mesalto::teste
