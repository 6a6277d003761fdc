#pragma once
// A sign of life from a database server, asked apart from any session: a
// server that hangs (it takes the bytes and never answers) keeps the socket
// of a session healthy, so only a question made beside it tells. The
// question opens a connection to the very address a session uses and sends
// PostgreSQL's one-byte SSL question; a live server answers at once, also
// while it runs long statements (a new backend answers it), with no login
// and nothing written to the server's log.

#include <QString>
#include <memory>

namespace mesalto::bd {

class Conexao;

// Where a session's server is: the peer of its socket (TCP or Unix).
class EnderecoServidor {
public:
    EnderecoServidor();
    ~EnderecoServidor();
    EnderecoServidor(const EnderecoServidor& o);
    EnderecoServidor& operator=(const EnderecoServidor& o);
    // The peer of the connected socket `fd`; invalid when it has none.
    static EnderecoServidor doSocket(int fd);
    bool valido() const;
    // "127.0.0.1:5432" or the socket's path, for the log.
    QString texto() const;

private:
    friend class SondaServidor;
    struct Dados;
    std::unique_ptr<Dados> d;
};

// One question in progress, driven by its caller's poll loop (the wait for a
// statement's answer polls it beside the session's socket).
class SondaServidor {
public:
    enum class Estado { Esperando, Respondeu, SemResposta };
    explicit SondaServidor(const EnderecoServidor& e);
    ~SondaServidor();
    SondaServidor(const SondaServidor&) = delete;
    SondaServidor& operator=(const SondaServidor&) = delete;
    // The socket to poll and the events awaited (-1 once decided).
    int fd() const { return m_fd; }
    short eventos() const;
    // Moves on after a poll gave `revents` for fd().
    Estado avancar(short revents);
    Estado estado() const { return m_estado; }
    // Why it is SemResposta, when the server refused or closed (the system's
    // text, for the log); empty for a question still out or answered.
    const QString& motivo() const { return m_motivo; }

private:
    void decidir(Estado e, const QString& motivo = {});
    int m_fd = -1;
    QString m_motivo;
    bool m_enviada = false;
    Estado m_estado = Estado::Esperando;
};

// Asks the server at `e` and waits at most `tempoMs` for the answer; any
// thread. False when it did not answer in time, refused or closed; then
// `motivo` (when given) says which, for the log.
bool ServidorResponde(const EnderecoServidor& e, int tempoMs, QString* motivo = nullptr);

} // namespace mesalto::bd
