#pragma once
// A background download into the program folder: the transfer runs on a
// worker thread of its own, its start, progress and end come back as signals
// on the thread that owns the object (the GUI thread). One transfer at a time.

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace mesalto::nuvem {

class TCDownload : public QObject {
    Q_OBJECT
public:
    explicit TCDownload(QObject* pai = nullptr);
    ~TCDownload() override;

    // Subfolder of the program folder that receives downloads; empty: the
    // program folder itself.
    QString PastaDownload;
    // Fixed name of the saved file; empty: the URL's last path segment
    // (without its query).
    QString NomeArquivo;
    // CA bundle that verifies the server; empty: the system store.
    QString CaBundle;
    int TempoConexaoMs = 15000;
    int TempoTotalMs = 600000;

    // Starts a download of an https:// address and returns at once. False
    // (and nothing raised) while a transfer of this object is running; an
    // address that is not https:// ends at once with TerminarDownload(false,
    // false, "").
    bool Baixar(const QString& url);
    // Cancels the running transfer; it ends with Cancelado true.
    void Stop();
    bool Baixando() const { return m_rodando.load(); }

    // The file name of an address as Baixar saves it.
    static QString NomeDaUrl(const QString& url);
    // Progress rule: KB per second from the bytes so far and the elapsed
    // milliseconds; -1 when no time has passed (no progress is raised then).
    static qint64 VelocidadeKBs(qint64 bytes, qint64 decorridoMs);

signals:
    void IniciaDownload(const QString& NomeArquivo, qint64 TamanhoTotal);
    void RecebeDados(const QString& NomeArquivo, qint64 Velocidade, qint64 Progresso);
    void TerminarDownload(bool Cancelado, bool Sucesso, const QString& ArquivoBaixado);

private:
    void transferir(QString url, QString nome, QString alvo);
    void terminar(bool cancelado, bool sucesso, const QString& arquivo);

    std::atomic<bool> m_rodando{false};
    std::atomic<bool> m_cancelar{false};
    std::thread m_thread;
};

} // namespace mesalto::nuvem
