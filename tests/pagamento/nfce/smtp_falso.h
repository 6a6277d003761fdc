#pragma once
// A small SMTP server for tests on 127.0.0.1: plain greeting, STARTTLS with
// the test chain's server certificate (or TLS from the first byte), AUTH
// PLAIN/LOGIN, and every message kept as received.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace mesalto::teste {

struct MensagemRecebida {
    QString usuario, senha;   // of the AUTH exchange
    QByteArray de;            // MAIL FROM
    QList<QByteArray> para;   // RCPT TO
    QByteArray dados;         // DATA, dot-unstuffed
    bool tls = false;         // the message came after the TLS handshake
};

class SmtpFalso {
public:
    // `implicito`: TLS from the first byte (port 465 style), else STARTTLS.
    explicit SmtpFalso(bool implicito = false);
    ~SmtpFalso();
    int porta() const { return m_porta; }
    QList<MensagemRecebida> mensagens() const;

private:
    void laco();
    void atender(int fd);

    bool m_implicito;
    void* m_ctx = nullptr;
    int m_socket = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<MensagemRecebida> m_mensagens;
};

// The parts of a MIME message: the decoded Subject and the base64
// attachments by file name.
QString assuntoDecodificado(const QByteArray& dados);
QByteArray anexo(const QByteArray& dados, const QString& nomeArquivo);

} // namespace mesalto::teste
