#pragma once
// Watches the program's own connections (TDM1's and the connection data
// module's): notices one the server closed while idle, reconnects a lost one
// with the growing pause of bd::EsperaReconexao, and tells the main screens
// while any is down, so their status bars say "Sem conexão com o banco de
// dados" until it returns.
//
// The looks run on the GUI thread and never wait on the network: each
// attempt to reach the server runs on a worker, and the session it opens is
// handed to its connection on the GUI thread (queued), only while that
// connection is still lost, outside a transaction and holds no session
// (an NFC-e send). Meanwhile statements on a lost connection fail at once.
//
// A server that hangs (it takes bytes, never answers) leaves the sockets
// healthy: at each look the server of the idle connections is also asked
// apart for a sign of life on the worker (bd::ServidorResponde); without an
// answer in bd::TempoSondaMs those sessions are given up as lost, so the
// status bars say so and a statement fails at once instead of waiting.

#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

namespace mesalto::bd {
class Conexao;
class SessaoAberta;
struct ParametrosConexao;
} // namespace mesalto::bd

namespace mesalto::shell {

class TMonitorConexao : public QObject {
    Q_OBJECT
public:
    // The program's monitor, started at its first use (GUI thread); it
    // belongs to the application object.
    static TMonitorConexao& Instancia();
    ~TMonitorConexao() override;

    bool SemConexao() const { return m_semConexao; }
    // One look at the connections: a lost one whose pause has passed gets an
    // attempt on the worker. Never throws, never blocks on the network.
    void Verificar();
    // Attempts on the worker not answered yet.
    int TentativasEmCurso() const { return int(m_emCurso.size()); }

signals:
    void estadoMudou(bool semConexao);
    // An attempt went to the worker / its answer was applied.
    void tentativaIniciada();
    void tentativaTerminada(bool conectou);

private:
    explicit TMonitorConexao(QObject* pai);
    void tentar(bd::Conexao* c);
    void aoTerminar(bd::Conexao* c, const QString& conninfo, const std::shared_ptr<bd::SessaoAberta>& s);
    // One question at a time to the server of the idle connections.
    void perguntar(const std::vector<bd::Conexao*>& ociosas);
    void aoResponder(const std::vector<std::pair<bd::Conexao*, void*>>& alvos, bool respondeu,
                     const QString& motivo);
    QTimer m_timer;
    QThreadPool m_trabalho;
    QSet<bd::Conexao*> m_emCurso;
    bool m_perguntando = false;
    bool m_semConexao = false;
};

// "Sem conexão com o banco de dados" while the monitor sees a connection
// down; empty otherwise.
QString TextoSemConexao();

} // namespace mesalto::shell
