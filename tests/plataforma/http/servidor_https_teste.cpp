/*
 * Runs a small HTTP or HTTPS server on the loopback address, so that client code can be tested
 * against real sockets and real certificates. The constructor opens the port and starts one
 * thread; laco accepts connections there and atender serves them one at a time, reading a request,
 * recording it, asking the test's handler for the answer and closing. The list of requests is
 * shared with the test's thread under a mutex, and a stop flag ends the loop. Certificates come
 * from the openssl tool, made once per process and shared by the servers.
 */
#include "plataforma/http/servidor_https_teste.h"

#include <QFile>
#include <QProcess>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace mesalto::teste {

namespace {

bool openssl(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // False when openssl could not be started or took over a minute. Nothing is reported here;
    // cadeiaTeste then fails with its own message.
    if (!p.waitForFinished(60000)) return false;
    const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << "openssl " << args.join(' ').toStdString() << ": " << p.readAll().toStdString();
    return ok;
}

// A file that cannot be opened reads as empty, which is how gerar notices a missing client PFX.
QByteArray lerArquivo(const QString& c) {
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates two unrelated authorities: one that signs the server's and the client's certificates,
// and a self-signed stranger for the cases that must be refused. Returns false at the first step
// that fails.
bool gerar(CadeiaTeste& c) {
    const QString d = c.pasta.caminho();
    auto a = [&](const char* n) { return d + '/' + QLatin1String(n); };
    QFile ext(a("srv.ext"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    // Clients compare the host they connect to with these names. url() uses the numeric loopback
    // address, so it has to be listed as an IP entry, not just as a DNS name.
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n");
    ext.close();
    QFile extc(a("cli.ext"));
    if (!extc.open(QIODevice::WriteOnly)) return false;
    extc.write("extendedKeyUsage=clientAuth\n");
    extc.close();
    // Set before pass is built from it. Both PFX files, the client's and the stranger's, are
    // protected with this password.
    c.senhaCliente = "segredo-teste";
    const QString pass = QStringLiteral("pass:") + QString::fromLatin1(c.senhaCliente);
    // The && chain stops at the first command that fails, and each command needs files from
    // earlier ones. The last operand is a comma expression: it fills in the paths and PFX contents
    // once all the commands have succeeded, and its value is whether the client's PFX has content.
    return openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", a("ca.key"), "-out", a("ca.pem"),
                    "-days", "2", "-subj", "/CN=AC Teste Mesalto"}) &&
           openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", a("srv.key"), "-out", a("srv.csr"),
                    "-subj", "/CN=127.0.0.1"}) &&
           openssl({"x509", "-req", "-in", a("srv.csr"), "-CA", a("ca.pem"), "-CAkey", a("ca.key"),
                    "-CAcreateserial", "-out", a("srv.pem"), "-days", "2", "-extfile", a("srv.ext")}) &&
           openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", a("cli.key"), "-out", a("cli.csr"),
                    "-subj", "/CN=RESTAURANTE TESTE:11222333000181"}) &&
           openssl({"x509", "-req", "-in", a("cli.csr"), "-CA", a("ca.pem"), "-CAkey", a("ca.key"),
                    "-CAcreateserial", "-out", a("cli.pem"), "-days", "2", "-extfile", a("cli.ext")}) &&
           // the client's PFX carries its CA chain, as certificate files often do
           openssl({"pkcs12", "-export", "-out", a("cli.pfx"), "-inkey", a("cli.key"), "-in", a("cli.pem"),
                    "-certfile", a("ca.pem"), "-passout", pass}) &&
           openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", a("out.key"), "-out",
                    a("out.pem"), "-days", "2", "-subj", "/CN=AC Estranha"}) &&
           openssl({"pkcs12", "-export", "-out", a("out.pfx"), "-inkey", a("out.key"), "-in", a("out.pem"),
                    "-passout", pass}) &&
           (c.ca = a("ca.pem"), c.servidorCert = a("srv.pem"), c.servidorChave = a("srv.key"),
            c.caEstranha = a("out.pem"), c.pfxCliente = lerArquivo(a("cli.pfx")),
            c.pfxIntruso = lerArquivo(a("out.pfx")), !c.pfxCliente.isEmpty());
}

// One call may take just part of the data, so the loop goes on from feito until all is sent.
// Without ssl it writes straight to the socket. An error or the send timeout gives false, with
// part of the data possibly sent.
bool escreverTudo(SSL* ssl, int fd, const QByteArray& dados) {
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const int n = ssl ? SSL_write(ssl, dados.constData() + feito, int(dados.size() - feito))
                          : int(::send(fd, dados.constData() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL));
        if (n <= 0) return false;
        feito += n;
    }
    return true;
}

// Zero or less means that the peer closed, an error occurred or the receive timeout ran out;
// callers treat these alike and drop the connection.
int ler(SSL* ssl, int fd, char* buf, int n) {
    return ssl ? SSL_read(ssl, buf, n) : int(::recv(fd, buf, size_t(n), 0));
}

} // namespace

// Generating RSA keys is slow, so the chain is made on the first call and kept until the process
// ends. call_once also makes concurrent first calls wait for it. A failed generation is not tried
// again, but each later call reports the failure in the test that made it.
const CadeiaTeste& cadeiaTeste() {
    static CadeiaTeste c;
    static std::once_flag once;
    std::call_once(once, [] { c.ok = gerar(c); });
    EXPECT_TRUE(c.ok) << "cadeia de certificados de teste não gerada";
    return c;
}

// Header names ignore case. The first match wins, and a missing header gives the same empty value
// as one sent empty.
QByteArray PedidoHttp::cabecalho(const QByteArray& nome) const {
    for (const auto& [n, v] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return {};
}

ServidorHttpsTeste::ServidorHttpsTeste(Tratador tratador, Opcoes opcoes)
    : m_tratador(std::move(tratador)), m_opcoes(opcoes) {
    // a client that gave up must not kill the test process while we write
    ::signal(SIGPIPE, SIG_IGN);
    if (m_opcoes.tls) {
        const CadeiaTeste& c = cadeiaTeste();
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_use_certificate_chain_file(ctx, QFile::encodeName(c.servidorCert).constData());
        SSL_CTX_use_PrivateKey_file(ctx, QFile::encodeName(c.servidorChave).constData(), SSL_FILETYPE_PEM);
        // This is what client certificates are verified against; the list set next is merely sent
        // to the client, to help it choose which certificate to present.
        SSL_CTX_load_verify_locations(ctx, QFile::encodeName(c.ca).constData(), nullptr);
        SSL_CTX_set_client_CA_list(ctx, SSL_load_client_CA_file(QFile::encodeName(c.ca).constData()));
        // Without FAIL_IF_NO_PEER_CERT a client may connect with no certificate, but one that it
        // does send must still verify, or the handshake fails.
        SSL_CTX_set_verify(ctx,
                           m_opcoes.exigirCertificadoCliente
                               ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT
                               : SSL_VERIFY_PEER,
                           nullptr);
        m_ctx = ctx;
    }
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so that tests running at the same time do not
    // collide; getsockname below reads which one it was.
    a.sin_port = 0;
    // On failure the constructor leaves before starting the thread, and parar still works because
    // it checks for a joinable thread and an open socket.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_socket, 16) != 0) {
        ADD_FAILURE() << "servidor de teste não abriu a porta";
        return;
    }
    socklen_t t = sizeof a;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &t);
    m_porta = ntohs(a.sin_port);
    // Started last, because laco reads the socket, the options and the TLS context as soon as it
    // runs.
    m_thread = std::thread([this] { laco(); });
}

ServidorHttpsTeste::~ServidorHttpsTeste() {
    // The thread must have ended before the context is freed, since atender creates its sessions
    // from it.
    parar();
    if (m_ctx) SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

// Can be called more than once, for instance by a test and then by the destructor. The join comes
// before the close, so laco never polls a descriptor that was already closed and perhaps reused.
void ServidorHttpsTeste::parar() {
    m_parar = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

QString ServidorHttpsTeste::url(const QString& caminho) const {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_opcoes.tls ? "https" : "http").arg(m_porta).arg(caminho);
}

// Returns a copy taken under the lock, so the test can go through it while the server keeps adding
// requests.
QList<PedidoHttp> ServidorHttpsTeste::pedidos() const {
    std::lock_guard l(m_mutex);
    return m_pedidos;
}

void ServidorHttpsTeste::laco() {
    // An upper limit on the server's life, checked between connections, even if nobody calls
    // parar. It uses the steady clock, which changes to the system time do not affect.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_opcoes.vidaMaximaMs);
    while (!m_parar && std::chrono::steady_clock::now() < fim) {
        pollfd p{m_socket, POLLIN, 0};
        // Waits at most 100 ms at a time, so that the stop flag and the time limit are looked at
        // even when no client comes.
        if (::poll(&p, 1, 100) <= 0) continue;
        const int fd = ::accept(m_socket, nullptr, nullptr);
        if (fd < 0) continue;
        // A client that goes silent would hold up the single thread, and with it parar. Each
        // blocking read or write gives up after five seconds.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        atender(fd);
        ::close(fd);
    }
}

// Serves one request and never reuses the connection. The descriptor belongs to laco, which closes
// it after every return from here.
void ServidorHttpsTeste::atender(int fd) {
    SSL* ssl = nullptr;
    PedidoHttp pedido;
    if (m_ctx) {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            // A failed handshake, such as a client without the required certificate, is counted
            // and never reaches pedidos(). The error queue is cleared because OpenSSL keeps it per
            // thread and the next connection uses this same thread.
            ++m_recusados;
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
        // Null when the client sent no certificate, and titularCertificado then stays as it was.
        // The get1 form returns a reference of our own, hence the X509_free.
        if (X509* x = SSL_get1_peer_certificate(ssl)) {
            char cn[256] = {0};
            X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn);
            pedido.titularCertificado = QString::fromUtf8(cn);
            X509_free(x);
        }
    }
    // Every exit after the handshake goes through this once, or the TLS session would leak. Over
    // plain HTTP it does nothing.
    auto encerrar = [&] {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    };
    QByteArray dados;
    char buf[16384];
    qsizetype fimCab = -1;
    // Reads until the blank line that ends the headers. A read can bring the start of the body
    // along, which is why the body is later taken from dados first.
    while ((fimCab = dados.indexOf("\r\n\r\n")) < 0) {
        const int n = ler(ssl, fd, buf, sizeof buf);
        if (n <= 0) return encerrar();
        dados.append(buf, n);
    }
    const QList<QByteArray> linhas = dados.left(fimCab).split('\n');
    // value() gives an empty item when the line is too short, so a malformed request line yields
    // empty fields instead of an access out of range.
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    pedido.metodo = inicio.value(0);
    pedido.caminho = inicio.value(1);
    for (int i = 1; i < linhas.size(); ++i) {
        const QByteArray l = linhas[i].trimmed();
        const int dp = l.indexOf(':');
        // Cuts at the first colon, so a value with colons of its own, such as a host with its
        // port, stays whole. Lines without a name before the colon are skipped.
        if (dp > 0) pedido.cabecalhos.append({l.left(dp).trimmed(), l.mid(dp + 1).trimmed()});
    }
    // A client that sent Expect may hold back its body until it gets this interim answer. It is
    // skipped when body bytes have already arrived, that is, when dados goes beyond the headers
    // and their four closing bytes.
    if (pedido.cabecalho("Expect").toLower() == "100-continue" && dados.size() == fimCab + 4)
        escreverTudo(ssl, fd, "HTTP/1.1 100 Continue\r\n\r\n");
    QByteArray corpo = dados.mid(fimCab + 4);
    if (pedido.cabecalho("Transfer-Encoding").toLower().contains("chunked")) {
        QByteArray saida;
        for (;;) {
            const qsizetype nl = corpo.indexOf("\r\n");
            if (nl < 0) {
                const int n = ler(ssl, fd, buf, sizeof buf);
                if (n <= 0) return encerrar();
                corpo.append(buf, n);
                continue;
            }
            const qsizetype tam = corpo.left(nl).trimmed().toLongLong(nullptr, 16);
            // Waits for the whole chunk: size line, its line break, data and the break after it.
            // For "5\r\nhello\r\n", nl is 1 and tam is 5, so 1 + 2 + 5 + 2 = 10 bytes are needed;
            // the data starts at 3 and all 10 are then removed. The final "0\r\n\r\n" needs 5
            // bytes and ends the loop.
            if (corpo.size() < nl + 2 + tam + 2) {
                const int n = ler(ssl, fd, buf, sizeof buf);
                if (n <= 0) return encerrar();
                corpo.append(buf, n);
                continue;
            }
            if (tam == 0) break;
            saida += corpo.mid(nl + 2, tam);
            corpo.remove(0, nl + 2 + tam + 2);
        }
        corpo = saida;
    } else {
        // A missing Content-Length converts to 0, so the request is taken as having no body to
        // wait for.
        const qsizetype tam = pedido.cabecalho("Content-Length").toLongLong();
        while (corpo.size() < tam) {
            const int n = ler(ssl, fd, buf, sizeof buf);
            if (n <= 0) return encerrar();
            corpo.append(buf, n);
        }
    }
    pedido.corpo = corpo;
    {
        // Recorded before the answer goes out, so a client that has its response can already find
        // the request in pedidos(). The lock is released before the handler runs, so the handler
        // may call pedidos() itself.
        std::lock_guard l(m_mutex);
        m_pedidos.append(pedido);
    }
    // The handler runs on the server's thread, not the test's. Without one, the default response
    // is sent.
    const RespostaHttp r = m_tratador ? m_tratador(pedido) : RespostaHttp{};
    // Sleeps in steps of 20 ms so that parar is not held up by a long delay. The delay is rounded
    // up to whole steps: 50 ms takes three, about 60.
    for (int espera = 0; espera < r.atrasoMs && !m_parar; espera += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (r.fecharSemResposta || m_parar) return encerrar();
    QByteArray extras;
    // Each extra header starts with its line break instead of ending with one, because it is
    // appended right after the Content-Length value.
    for (const auto& [nome, valor] : r.cabecalhos)
        extras += "\r\n" + nome + ": " + valor;
    // Content-Length always announces the full body, even when it is cut. With 100 bytes and
    // cortarCorpoEm 10, the client is promised 100, receives 10 and sees the connection close, as
    // in a transfer that breaks off. A cut at 0 sends headers alone; a negative value sends
    // everything.
    QByteArray resp = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.texto + "\r\nContent-Type: " + r.tipo +
                      "\r\nContent-Length: " + QByteArray::number(r.corpo.size()) + extras +
                      "\r\nConnection: close\r\n\r\n" +
                      (r.cortarCorpoEm >= 0 ? r.corpo.left(r.cortarCorpoEm) : r.corpo);
    escreverTudo(ssl, fd, resp);
    encerrar();
}

// Gives a port where a connection should be refused: the system picks a free one, and the socket
// is closed without ever listening. The port is not reserved afterwards, so it should be used
// right away.
int portaLivreSemServidor() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t t = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &t);
    ::close(s);
    return ntohs(a.sin_port);
}

} // namespace mesalto::teste
