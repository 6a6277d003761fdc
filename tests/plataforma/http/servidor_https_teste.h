#pragma once
// A small HTTPS server for tests, in-process on a thread (OpenSSL), on
// 127.0.0.1 and a free port, with a certificate chain made per test run:
// a test CA, a server certificate for 127.0.0.1/localhost and a client
// certificate (PKCS#12) signed by the same CA. The server asks for the client
// certificate and, by default, refuses a connection without one. It stops by
// itself at destruction or when its lifetime runs out.

#include "suporte/banco_teste.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace mesalto::teste {

struct CadeiaTeste {
    PastaTemporaria pasta;
    QString ca;              // PEM of the test CA: the bundle clients trust
    QString servidorCert, servidorChave;
    QByteArray pfxCliente;   // client certificate and key, PKCS#12
    QByteArray senhaCliente;
    QString caEstranha;      // another CA, which did not sign the server
    QByteArray pfxIntruso;   // a client certificate the test CA did not sign
    bool ok = false;
};

// Made once per test process with the openssl tool (fails the test on error).
const CadeiaTeste& cadeiaTeste();

struct PedidoHttp {
    QByteArray metodo, caminho;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
    QString titularCertificado; // subject CN of the client certificate, empty when none
    QByteArray cabecalho(const QByteArray& nome) const;
};

struct RespostaHttp {
    int status = 200;
    QByteArray texto = "OK";
    QByteArray tipo = "text/plain";
    QByteArray corpo{};
    int atrasoMs = 0;               // waits before answering
    bool fecharSemResposta = false; // drops the connection after reading the request
    int cortarCorpoEm = -1;         // sends only this many body bytes under the full Content-Length
    QList<QPair<QByteArray, QByteArray>> cabecalhos{}; // more headers ("Retry-After")
};

class ServidorHttpsTeste {
public:
    using Tratador = std::function<RespostaHttp(const PedidoHttp&)>;
    struct Opcoes {
        bool tls = true;
        bool exigirCertificadoCliente = true;
        int vidaMaximaMs = 180000;
    };
    ServidorHttpsTeste(Tratador tratador, Opcoes opcoes);
    explicit ServidorHttpsTeste(Tratador tratador) : ServidorHttpsTeste(std::move(tratador), Opcoes{}) {}
    ~ServidorHttpsTeste();
    ServidorHttpsTeste(const ServidorHttpsTeste&) = delete;
    ServidorHttpsTeste& operator=(const ServidorHttpsTeste&) = delete;

    int porta() const { return m_porta; }
    // "https://127.0.0.1:<porta><caminho>" ("http" without TLS).
    QString url(const QString& caminho) const;
    QList<PedidoHttp> pedidos() const;
    // Connections whose TLS handshake failed (no or unknown client certificate).
    int handshakesRecusados() const { return m_recusados; }
    void parar();

private:
    void laco();
    void atender(int fd);

    Tratador m_tratador;
    Opcoes m_opcoes;
    void* m_ctx = nullptr; // SSL_CTX
    int m_socket = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_recusados{0};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<PedidoHttp> m_pedidos;
};

// A port on 127.0.0.1 where nothing listens (bound and closed at once).
int portaLivreSemServidor();

} // namespace mesalto::teste
