#pragma once
// Watches the program's own connections (TDM1's and the connection data
// module's) on the GUI thread: notices one the server closed while idle,
// reconnects a lost one with the growing pause of bd::EsperaReconexao, and
// tells the main screens while any is down, so their status bars say
// "Sem conexão com o banco de dados" until it returns.

#include <QObject>
#include <QString>
#include <QTimer>

namespace mesalto::shell {

class TMonitorConexao : public QObject {
    Q_OBJECT
public:
    // The program's monitor, started at its first use (GUI thread); it
    // belongs to the application object.
    static TMonitorConexao& Instancia();
    ~TMonitorConexao() override;

    bool SemConexao() const { return m_semConexao; }
    // One look at the connections: a lost one is tried again when its pause
    // has passed. Never throws.
    void Verificar();

signals:
    void estadoMudou(bool semConexao);

private:
    explicit TMonitorConexao(QObject* pai);
    QTimer m_timer;
    bool m_semConexao = false;
};

// "Sem conexão com o banco de dados" while the monitor sees a connection
// down; empty otherwise.
QString TextoSemConexao();

} // namespace mesalto::shell
