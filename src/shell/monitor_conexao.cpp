#include "shell/monitor_conexao.h"

#include "plataforma/bd/conexao.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QPointer>
#include <atomic>

namespace mesalto::shell {

namespace {

constexpr int IntervaloConectadoMs = 3000;
constexpr int IntervaloSemConexaoMs = 500;

std::atomic<TMonitorConexao*> g_monitor{nullptr};

// Any connection of the process found lost or back: look again at once.
void aoMudar(bd::Conexao*, bool) {
    if (TMonitorConexao* m = g_monitor.load())
        QMetaObject::invokeMethod(m, [m] { m->Verificar(); }, Qt::QueuedConnection);
}

} // namespace

TMonitorConexao& TMonitorConexao::Instancia() {
    static QPointer<TMonitorConexao> m;
    if (!m)
        m = new TMonitorConexao(QCoreApplication::instance());
    return *m;
}

TMonitorConexao::~TMonitorConexao() {
    if (g_monitor.load() == this) {
        bd::definirAoMudarConexao(nullptr);
        g_monitor = nullptr;
    }
}

TMonitorConexao::TMonitorConexao(QObject* pai) : QObject(pai) {
    g_monitor = this;
    bd::definirAoMudarConexao(aoMudar);
    m_timer.setInterval(IntervaloConectadoMs);
    connect(&m_timer, &QTimer::timeout, this, &TMonitorConexao::Verificar);
    m_timer.start();
}

void TMonitorConexao::Verificar() {
    bool semConexao = false;
    try {
        auto olhar = [&](bd::Conexao* c) {
            if (!c)
                return;
            if (c->perdida())
                c->restabelecer();
            else if (c->profundidadeTransacao() == 0)
                c->verificar();
            semConexao = semConexao || c->perdida();
        };
        if (TDM1* dm = DM1(); dm && dm->TemConexao())
            olhar(&dm->GetConn());
        if (TDMConexao* dc = DMConexao(); dc && dc->TemConexao())
            olhar(&dc->DBPostgres());
    } catch (...) {
        // a look must never end the program
    }
    m_timer.setInterval(semConexao ? IntervaloSemConexaoMs : IntervaloConectadoMs);
    if (semConexao == m_semConexao)
        return;
    m_semConexao = semConexao;
    GravarLog(QStringLiteral("Conexao Banco de Dados"),
              semConexao ? QStringLiteral("Conexão com o banco de dados perdida; reconectando.")
                         : QStringLiteral("Conexão com o banco de dados restabelecida."));
    emit estadoMudou(semConexao);
}

QString TextoSemConexao() {
    return TMonitorConexao::Instancia().SemConexao() ? QString::fromUtf8(bd::MensagemSemConexao) : QString();
}

} // namespace mesalto::shell
