#include "shell/monitor_conexao.h"

#include "plataforma/bd/conexao.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <vector>

namespace mesalto::shell {

namespace {

constexpr int IntervaloConectadoMs = 3000;
constexpr int IntervaloSemConexaoMs = 500;
// an automatic attempt keeps its wait short: the server may be unreachable
constexpr int TempoTentativaSeg = 3;

std::atomic<TMonitorConexao*> g_monitor{nullptr};

// The connections the GUI thread uses, as they are now.
std::vector<bd::Conexao*> conexoesVigiadas() {
    std::vector<bd::Conexao*> v;
    if (TDM1* dm = DM1(); dm && dm->TemConexao())
        v.push_back(&dm->GetConn());
    if (TDMConexao* dc = DMConexao(); dc && dc->TemConexao())
        v.push_back(&dc->DBPostgres());
    return v;
}

// Any connection of the process found lost or back: look again at once.
void aoMudar(bd::Conexao* c, bool conectada) {
    TMonitorConexao* m = g_monitor.load();
    if (!m)
        return;
    // one of ours, lost: from the next statement on only the worker reconnects it
    if (!conectada && QThread::currentThread() == m->thread()) {
        const auto v = conexoesVigiadas();
        if (std::find(v.begin(), v.end(), c) != v.end())
            c->definirRestauradaPorFora(true);
    }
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
    // an attempt still out posts to this object: it ends first
    m_trabalho.waitForDone();
}

TMonitorConexao::TMonitorConexao(QObject* pai) : QObject(pai) {
    g_monitor = this;
    bd::definirAoMudarConexao(aoMudar);
    // one attempt per connection at a time; the GUI uses two
    m_trabalho.setMaxThreadCount(4);
    m_trabalho.setExpiryTimeout(30000);
    m_timer.setInterval(IntervaloConectadoMs);
    connect(&m_timer, &QTimer::timeout, this, &TMonitorConexao::Verificar);
    m_timer.start();
}

void TMonitorConexao::Verificar() {
    bool semConexao = false;
    try {
        std::vector<bd::Conexao*> ociosas;
        for (bd::Conexao* c : conexoesVigiadas()) {
            c->definirRestauradaPorFora(true);
            if (c->perdida()) {
                if (!m_emCurso.contains(c) && c->podeRestabelecer())
                    tentar(c);
            } else if (c->profundidadeTransacao() == 0 && c->verificar()) {
                ociosas.push_back(c);
            }
            semConexao = semConexao || c->perdida();
        }
        perguntar(ociosas);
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

void TMonitorConexao::tentar(bd::Conexao* c) {
    const bd::ParametrosConexao p = c->parametros();
    const QString conninfo = p.conninfo();
    m_emCurso.insert(c);
    emit tentativaIniciada();
    m_trabalho.start([this, c, p, conninfo] {
        auto s = std::make_shared<bd::SessaoAberta>();
        try {
            *s = bd::Conexao::abrirSessao(p, TempoTentativaSeg);
        } catch (...) {
            // still away: the connection's pause grows on the GUI thread
        }
        QMetaObject::invokeMethod(this, [this, c, conninfo, s] { aoTerminar(c, conninfo, s); },
                                  Qt::QueuedConnection);
    });
}

void TMonitorConexao::aoTerminar(bd::Conexao* c, const QString& conninfo, const std::shared_ptr<bd::SessaoAberta>& s) {
    m_emCurso.remove(c);
    bool conectou = false;
    try {
        // the connection may have been replaced or freed meanwhile
        const auto atuais = conexoesVigiadas();
        if (std::find(atuais.begin(), atuais.end(), c) != atuais.end() && c->parametros().conninfo() == conninfo) {
            if (*s)
                conectou = c->adotarSessao(*s); // a session not taken closes with `s`
            else
                c->tentativaFalhou();
        }
    } catch (...) {
    }
    emit tentativaTerminada(conectou);
    Verificar();
}

void TMonitorConexao::perguntar(const std::vector<bd::Conexao*>& ociosas) {
    if (m_perguntando || ociosas.empty())
        return;
    const bd::EnderecoServidor endereco = ociosas.front()->enderecoServidor();
    if (!endereco.valido())
        return;
    // the sessions to that server as they are now; a session made again
    // meanwhile is not the one the answer speaks of
    std::vector<std::pair<bd::Conexao*, void*>> alvos;
    for (bd::Conexao* c : ociosas)
        if (c->enderecoServidor().texto() == endereco.texto())
            alvos.emplace_back(c, c->nativo());
    m_perguntando = true;
    m_trabalho.start([this, endereco, alvos] {
        QString motivo;
        const bool respondeu = bd::ServidorResponde(endereco, bd::TempoSondaMs, &motivo);
        QMetaObject::invokeMethod(this, [this, alvos, respondeu, motivo] { aoResponder(alvos, respondeu, motivo); },
                                  Qt::QueuedConnection);
    });
}

void TMonitorConexao::aoResponder(const std::vector<std::pair<bd::Conexao*, void*>>& alvos, bool respondeu,
                                  const QString& motivo) {
    m_perguntando = false;
    if (respondeu)
        return;
    bool algum = false;
    try {
        const auto atuais = conexoesVigiadas();
        for (const auto& [c, sessao] : alvos)
            if (std::find(atuais.begin(), atuais.end(), c) != atuais.end() && c->nativo() == sessao)
                algum = c->abandonarSemResposta(QStringLiteral("o servidor ") + motivo) || algum;
    } catch (...) {
    }
    if (algum)
        Verificar();
}

QString TextoSemConexao() {
    return TMonitorConexao::Instancia().SemConexao() ? QString::fromUtf8(bd::MensagemSemConexao) : QString();
}

} // namespace mesalto::shell
