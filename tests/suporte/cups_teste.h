#pragma once
// Real printing in tests: a private CUPS server (CUPS_SERVER from the
// environment, started by scripts/test or scripts/services/cups), raw queues
// in front of a listener on 127.0.0.1 that stores every byte it receives (a
// network thermal printer), and the PDF read back as text.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace mesalto::teste {

// A TCP socket listening on a free port of 127.0.0.1 (`porta`), not
// inherited by programs the test starts.
int escutarLocal(int& porta);

// Fails the current test when CUPS_SERVER is not set.
bool exigirCups();

// A network printer: accepts connections on a free port; each connection is
// one job.
class ImpressoraDeRede {
public:
    ImpressoraDeRede();
    ~ImpressoraDeRede();
    int porta() const { return m_porta; }
    // Jobs received so far (complete connections).
    QList<QByteArray> trabalhos() const;
    // Waits until at least `n` jobs arrived (false at the deadline).
    bool esperar(int n, int ms = 10000) const;
    void parar();
    // A slow printer: after reading a job it keeps the connection open for
    // `ms` before closing (CUPS holds the job as printing meanwhile).
    void segurar(int ms) { m_segurarMs = ms; }
    // A printer that stalls: every `aCada`-th job is held `pausaMs` instead.
    void pausarACada(int aCada, int pausaMs) {
        m_pausaMs = pausaMs;
        m_aCada = aCada;
    }
    // A printer that is off: connections are refused (the port closed) until
    // aceitar(); both return once the listener is in that state.
    void recusar();
    void aceitar();
    // When each job of trabalhos() started arriving (ms since the epoch).
    QList<qint64> chegadas() const;
    // Connections accepted so far (a job started arriving).
    int conexoes() const { return m_conexoes; }
    // Waits until at least `n` connections were accepted.
    bool esperarConexao(int n, int ms = 10000) const;

private:
    int m_socket = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_segurarMs{0};
    std::atomic<int> m_conexoes{0};
    std::atomic<int> m_aCada{0}, m_pausaMs{0};
    std::atomic<bool> m_recusar{false}, m_recusando{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_trabalhos;
    QList<qint64> m_chegadas;
};

// How a queue's CUPS handles a printer that fails: its error policy
// ("abort-job", "retry-job", "stop-printer"; empty: CUPS's default) and how
// long its backend tries to connect before it fails the job (0: the backend's
// default, which keeps trying).
struct FalhaDaFila {
    QString politica;
    int desistirEmS = 0;
};

// A raw CUPS queue that sends to a listener; removed at destruction.
class FilaCups {
public:
    FilaCups(const QString& nome, int porta, const FalhaDaFila& falha = {});
    ~FilaCups();
    const QString& nome() const { return m_nome; }
    // cupsdisable: the queue keeps accepting jobs but prints none.
    void desabilitar();
    // cupsenable: prints again.
    void habilitar();

private:
    QString m_nome;
};

// A unique queue name for this process.
QString nomeFilaUnico(const QString& base);
// The text of a PDF (pdftotext -layout). The PDF is also kept under
// <build>/snapshots/papeis/ by its title (the template's name), with a
// picture of its first page.
QString textoDoPdf(const QByteArray& pdf);
void guardarPeloTitulo(const QByteArray& pdf, const QString& arquivo);

} // namespace mesalto::teste
