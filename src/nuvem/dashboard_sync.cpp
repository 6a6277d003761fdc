/*
 * Moves movement snapshots from the operation that changed them to the dashboard API, through two
 * tables and two background threads. The Enfileirar entry points check the key, build a snapshot
 * on the caller's thread and stage it; lacoEnfileirar wakes, GravarRetratosPendentes stores the
 * row in the outbox, and AvisarRetratoGravado wakes lacoEnviar, which calls ExecutarEnvio. Both
 * threads also wake on a timeout, so a lost or early signal delays work without dropping it.
 * Settings, cached key answer, batch counters and thread handles live in one Estado behind a
 * non-recursive mutex, so code here leaves the locked block before calling anything that takes it.
 * Finalizar must run before the process exits.
 */
#include "nuvem/dashboard_sync.h"
#include "plataforma/nucleo/frase_operador.h"

#include "nuvem/dashboard_store.h"
#include "orm/valores.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "shell/dm1.h"
#include "shell/log.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

Q_LOGGING_CATEGORY(lcDashboardSync, "mesalto.dashboard")

namespace mesalto::nuvem {

namespace {

// How long temChave may answer from memory. A key configured or removed meanwhile can go unnoticed
// that long by the entry points; Iniciar and IniciarLote read the database directly and refresh
// the answer.
constexpr int ValidadeChaveMs = 60000;
constexpr int IntervaloLogSeg = 600;

// An auto-reset event.
class Evento {
public:
    // Signals do not add up: several before one wait count as a single wake. That suits the
    // enqueue worker, whose pass goes on until no staged row is left. The notification comes after
    // the mutex is released, so the woken thread does not block on it at once.
    void sinalizar() {
        {
            std::lock_guard g(m_m);
            m_sinal = true;
        }
        m_cv.notify_all();
    }
    // Returns at once when a signal arrived before the wait began, because the predicate is tested
    // first. A timeout and a signal look the same to the caller, so the worker loops must do a
    // full check after either.
    void esperar(int ms) {
        std::unique_lock g(m_m);
        m_cv.wait_for(g, std::chrono::milliseconds(ms), [this] { return m_sinal; });
        m_sinal = false;
    }

private:
    std::mutex m_m;
    std::condition_variable m_cv;
    bool m_sinal = false;
};

// `lock` guards the plain fields and the thread pointers. The events carry their own mutex and the
// stop flags are atomic, so the workers can wait on and test those without holding `lock`.
struct Estado {
    std::mutex lock;
    std::optional<bd::ParametrosConexao> parametros;
    ConfiguracaoDashboard cfg = configuracaoDashboardPadrao();
    Evento eventoEnfileirar, eventoEnviar;
    std::unique_ptr<std::thread> threadEnfileirar, threadEnviar;
    std::atomic<bool> pararEnfileirar{false}, pararEnviar{false};
    // No value means not known, which differs from a known "no key"; the answer counts only before
    // chaveAte.
    std::optional<bool> chaveResposta;
    QDateTime chaveAte;
    // Batches may nest and cover the whole process, not just the thread that opened them.
    // loteChave is fixed by the outermost IniciarLote, and lotePendente remembers that a wake of
    // the sender was held back.
    int loteProfundidade = 0;
    bool loteChave = false;
    bool lotePendente = false;
    // An invalid time means the sender is not paused.
    QDateTime pausaAte;
    QString ultimoLog;
    QDateTime ultimoLogEm;
    std::function<TContextoRetrato()> contextoRetrato;
    // back-office sweep: never disabled once enabled
    bool varreduraAtiva = false;
    QString varreduraCnpj;
    QDateTime proximaVarredura;
};

// Built on first use, which also reads the ini file through configuracaoDashboardPadrao; that
// function must therefore not call estado() itself. Destroying a joinable std::thread terminates
// the program, so the workers have to be joined by Finalizar before this object is destroyed at
// exit.
Estado& estado() {
    static Estado e;
    return e;
}

std::unique_ptr<bd::Conexao> novaConexaoWorker() {
    std::optional<bd::ParametrosConexao> p;
    {
        // The settings are copied under the lock and the connection is built after it is released,
        // so a slow database does not hold up threads that need the state.
        std::lock_guard g(estado().lock);
        p = estado().parametros;
    }
    if (!p)
        throw erros::ErroOperador("Configuracao de conexao do dashboard nao informada");
    auto c = std::make_unique<bd::Conexao>(*p);
    return c;
}

// The enqueue thread (TDashboardEnfileiramentoThread).
void lacoEnfileirar() {
    Estado& e = estado();
    for (;;) {
        int espera;
        {
            std::lock_guard g(e.lock);
            espera = e.cfg.esperaMs;
        }
        e.eventoEnfileirar.esperar(espera);
        // Read before the pass, not after it. If the stop arrives during a pass, this round still
        // sees false, the remembered signal ends the next wait at once, and one more pass runs
        // with terminar true. Testing the flag after the pass could skip rows staged between its
        // end and the stop.
        const bool terminar = e.pararEnfileirar.load();
        try {
            auto conn = novaConexaoWorker();
            GravarRetratosPendentes(*conn);
        } catch (const std::exception& ex) {
            RegistrarFalhaDashboard(QStringLiteral("EnfileiramentoWorker"), QString::fromUtf8(ex.what()));
        }
        if (terminar)
            return; // the last pass above stored what was staged before the stop
        try {
            VarrerRetaguarda();
        } catch (const std::exception& ex) {
            RegistrarFalhaDashboard(QStringLiteral("VarreduraRetaguarda"), QString::fromUtf8(ex.what()));
        }
    }
}

// The sender thread (TDashboardSyncThread).
void lacoEnviar() {
    Estado& e = estado();
    for (;;) {
        ConfiguracaoDashboard cfg;
        {
            std::lock_guard g(e.lock);
            cfg = e.cfg;
        }
        e.eventoEnviar.esperar(cfg.esperaMs);
        // Unlike the enqueue worker, the sender leaves without a last pass; unsent rows stay in
        // the outbox table.
        if (e.pararEnviar.load())
            return;
        {
            std::lock_guard g(e.lock);
            // A signal that arrives during the pause is used up here without sending. With the
            // default 15 s wait and 60 s pause, the loop wakes and returns to waiting until the
            // pause is over, so sending resumes within about one wait after its end.
            if (!e.parametros || (e.pausaAte.isValid() && Relogio::agora() < e.pausaAte))
                continue;
        }
        try {
            auto conn = novaConexaoWorker();
            const auto r = ExecutarEnvio(*conn, cfg);
            // Only a pass that reports a transient stop sets the pause. An exception is logged
            // instead, and the next attempt follows after the ordinary wait.
            if (r.parar) {
                std::lock_guard g(e.lock);
                e.pausaAte = Relogio::agora().addMSecs(cfg.pausaMs);
            }
        } catch (const std::exception& ex) {
            RegistrarFalhaDashboard(QStringLiteral("Worker"), QString::fromUtf8(ex.what()));
        }
    }
}

// Null when there is no usable shared connection. The overloads without a connection argument then
// do nothing, or answer false or 0, instead of raising an error.
bd::Conexao* conexaoPrincipal() {
    shell::TDM1* dm = shell::DM1();
    if (!dm || !dm->Conectado())
        return nullptr;
    try {
        return &dm->GetConn();
    } catch (...) {
        return nullptr;
    }
}

// Reads the key now; nullopt when it could not be read (nothing cached then).
std::optional<bool> verificarChave(bd::Conexao* conn) {
    if (!conn || !conn->conectada())
        return std::nullopt;
    bool tem;
    try {
        tem = TemChaveApiDashboard(*conn);
    } catch (...) {
        return std::nullopt;
    }
    // The query ran without the lock, which is taken just to publish the answer. Threads may query
    // at the same time and the last one to finish sets the cache. A failed read returns earlier
    // and leaves any previous answer as it was.
    std::lock_guard g(estado().lock);
    estado().chaveResposta = tem;
    estado().chaveAte = Relogio::agora().addMSecs(ValidadeChaveMs);
    return tem;
}

// Looks at the open batch first, then the cached answer, then the database. A key that could not
// be read counts as absent, so the snapshot is skipped; since that failure is not cached, the next
// call outside a batch tries again.
bool temChave(bd::Conexao* conn) {
    {
        std::lock_guard g(estado().lock);
        if (estado().loteProfundidade > 0)
            return estado().loteChave;
        if (estado().chaveResposta && Relogio::agora() < estado().chaveAte)
            return *estado().chaveResposta;
    }
    return verificarChave(conn).value_or(false);
}

// Builds and stages one snapshot; inside the caller's open transaction the
// work runs under a savepoint, so a failure cannot spoil the caller's work.
void enfileirarMontado(bd::Conexao& conn, const QString& rotulo,
                       const std::function<std::unique_ptr<TDashboardMovimentoPayload>(const TContextoRetrato&)>& montar) {
    TContextoRetrato ctx;
    {
        // The callback is copied under the lock and run outside it, since it may be slow or call
        // back into this class.
        std::function<TContextoRetrato()> fonte;
        {
            std::lock_guard g(estado().lock);
            fonte = estado().contextoRetrato;
        }
        if (fonte)
            ctx = fonte();
    }
    try {
        // Declared inside the try block so that an exception destroys it unconfirmed before the
        // handler logs. With no transaction open it stays empty and the staging insert stands on
        // its own.
        std::optional<bd::Transacao> ponto;
        if (conn.profundidadeTransacao() > 0)
            ponto.emplace(conn);
        auto payload = montar(ctx);
        EnfileirarRetrato(conn, payload, 0, rotulo);
        if (ponto)
            ponto->confirmar();
    } catch (const std::exception& e) {
        RegistrarFalhaDashboard(rotulo, QStringLiteral("Retrato nao montado: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

ConfiguracaoDashboard configuracaoDashboardPadrao() {
    ConfiguracaoDashboard c;
    QString url;
    // An unreadable ini file falls back to the default address. The exception must not escape,
    // because this runs while Estado is being built and would surface in whichever call touched
    // the state first.
    try {
        url = shell::lerChaveIni(QStringLiteral("dashboard"), QStringLiteral("url")).trimmed();
    } catch (...) {
    }
    // an empty value in the file means the product family's address too
    c.endereco = url.isEmpty() ? QStringLiteral("https://api.mesalto.com.br/") : url;
    if (!c.endereco.endsWith(QLatin1Char('/')))
        c.endereco += QLatin1Char('/');
    return c;
}

void RegistrarDepuracaoDashboard(const QString& contexto, const QString& mensagem) {
    qCInfo(lcDashboardSync).noquote() << QStringLiteral("DashboardSync[%1]: %2").arg(contexto, mensagem.trimmed());
}

void RegistrarFalhaDashboard(const QString& contexto, const QString& mensagem) {
    RegistrarDepuracaoDashboard(contexto, mensagem);
    const QString texto = contexto + QStringLiteral(": ") + mensagem.trimmed();
    const QDateTime agora = Relogio::agora();
    {
        // Just the latest text is remembered, so two alternating failures are each written every
        // time. A suppressed repeat does not move the time: a failure that keeps coming is held
        // back at 599 s and written again at 600 s.
        std::lock_guard g(estado().lock);
        if (texto == estado().ultimoLog && estado().ultimoLogEm.isValid() &&
            estado().ultimoLogEm.secsTo(agora) < IntervaloLogSeg)
            return;
        estado().ultimoLog = texto;
        estado().ultimoLogEm = agora;
    }
    // The workers call this from their catch handlers, where a further exception would leave the
    // thread function and terminate the program.
    try {
        shell::GravarLog(QStringLiteral("DashboardSync.") + contexto, mensagem.trimmed());
    } catch (...) {
    }
}

namespace {
// The stored key and its row's key.
std::pair<QString, QString> chaveArmazenada(bd::Conexao& conn) {
    // Value and row key come from the same select because ChaveApiDashboard needs both to open the
    // secret; they must stay a pair. With several rows the lowest codconfiguracao wins, and a
    // missing row or null value gives two empty strings.
    const auto r = conn.executar(
        QStringLiteral("select apikeydashboard, codconfiguracao from configuracao2 order by codconfiguracao limit 1"));
    if (r.linhas() == 0 || r.ehNulo(0, 0))
        return {};
    return {r.valor(0, 0).toString().trimmed(), r.valor(0, 1).toString()};
}
} // namespace

QString ChaveApiDashboard(bd::Conexao& conn) {
    const auto [armazenada, linha] = chaveArmazenada(conn);
    return orm::AbrirSegredoDaColuna(armazenada, QStringLiteral("apikeydashboard"), linha).trimmed();
}

bool TemChaveApiDashboard(bd::Conexao& conn) { return !chaveArmazenada(conn).first.isEmpty(); }

// A queue item (TDashboardEnfileiramentoItem) is a row of dashboard_retrato_pendente.
void EnfileirarRetrato(bd::Conexao& conn, std::unique_ptr<TDashboardMovimentoPayload>& payload, int empresaId,
                       const QString& contexto) {
    if (!payload)
        return;
    // Taking ownership before the insert leaves the caller's pointer null even when the insert
    // throws.
    const auto p = std::move(payload);
    conn.executar(QStringLiteral("insert into dashboard_retrato_pendente (empresa_id, contexto, payload_json) "
                                 "values (:empresa_id, :contexto, :payload_json)"),
                  {{QStringLiteral("empresa_id"), empresaId},
                   {QStringLiteral("contexto"), contexto},
                   {QStringLiteral("payload_json"), p->ToJSON()}});
    // Starts the workers on the first staged snapshot if Iniciar has not done so. When `conn` is
    // inside an open transaction, the woken worker cannot see the row before the commit; a later
    // signal or timed pass picks it up.
    TDashboardSync::GarantirIniciado(conn.parametros());
    TDashboardSync::SinalizarEnfileiramento();
}

int GravarRetratosPendentes(bd::Conexao& conn) {
    int gravados = 0;
    // Moves past each row taken, stored or not, so a failing row cannot hold the loop. With ids 5,
    // 6 and 7 where 6 fails twice, 5 and 7 are stored, the select after 7 finds nothing and the
    // result is 2. The next pass starts from 0 and tries 6 again.
    qint64 ultimo = 0;
    for (;;) {
        bd::Transacao t(conn);
        // Staged snapshots are stored one at a time in staging order, across threads and
        // workstations: two snapshots of one movement staged within the same millisecond
        // carry the same time, and only the order decides which one is the newer.
        conn.executar(QStringLiteral("select pg_advisory_xact_lock(6517358)"));
        const auto r = conn.executar(
            QStringLiteral("select id, empresa_id, contexto, payload_json, created_at from dashboard_retrato_pendente "
                           "where id > :ultimo order by id limit 1 for update skip locked"),
            {{QStringLiteral("ultimo"), ultimo}});
        if (r.linhas() == 0) {
            t.confirmar();
            return gravados;
        }
        ultimo = r.valor(0, 0).toLongLong();
        const int empresa = r.valor(0, 1).toInt();
        const QString contexto = r.valor(0, 2).toString();
        const QString json = r.valor(0, 3).toString();
        const QDateTime preparado = r.valor(0, 4).toDateTime();
        QString erro;
        bool ok = false;
        // a second call right after a failed first one: a unique-key clash
        // with another workstation finds the row by key the second time
        for (int tentativa = 0; tentativa < 2 && !ok; ++tentativa) {
            // GravarPayload works under a savepoint here, because `t` is open, so a failed attempt
            // leaves the transaction usable for the second one and for the commit. Parsing anew
            // keeps changes made to the payload by the failed attempt out of the retry.
            try {
                TDashboardMovimentoPayload p;
                p.Parse(json);
                // the server's clock at staging orders the snapshots
                p.Movimento->Data_snapshot = preparado;
                TController_DashboardMovimento::GravarPayload(conn, &p, empresa);
                ok = true;
            } catch (const std::exception& ex) {
                erro = QString::fromUtf8(ex.what());
            }
        }
        if (ok)
            conn.executar(QStringLiteral("delete from dashboard_retrato_pendente where id = :id"),
                          {{QStringLiteral("id"), ultimo}});
        // Commits after a failure too, which frees the locks and keeps the row staged. The sender
        // is notified after this point because the outbox row is not visible to its connection
        // earlier.
        t.confirmar();
        if (ok) {
            ++gravados;
            TDashboardSync::AvisarRetratoGravado();
        } else {
            RegistrarFalhaDashboard(contexto, QStringLiteral("Retrato nao gravado na fila: ") + erro);
        }
    }
}

namespace {

// Shared by the count and the export so that both pick the same documents. The join rebuilds the
// integration key: CNPJ 123, document VENDA and code 42 give "123:RETAGUARDA:VENDA:42". A document
// missing from the outbox must be valid; one already there is picked when its status differs, even
// if no longer valid, so that a changed state still goes out. A null stored status compares as
// empty text.
QString selecaoRetaguarda(const QString& colunas, const QString& ordem) {
    return QStringLiteral("select ") + colunas +
           QStringLiteral(" from vw_dashboard_retaguarda_documento d left join dashboard_movimento m on "
                          "m.chave_integracao = :prefixo || d.documento || ':' || d.codigo "
                          "where d.data_documento >= cast(:data_inicial as timestamp) "
                          "and d.data_documento < cast(:data_final as timestamp) "
                          "and ((m.id is null and d.valida) or (m.id is not null and (:forcar = 1 or "
                          "coalesce(m.status_movimento, '') <> d.status_movimento)))") +
           ordem;
}

bd::Parametros parametrosRetaguarda(const QString& cnpj, const QDateTime& inicio, const QDateTime& fim, bool forcar) {
    return {{QStringLiteral("prefixo"), cnpj.trimmed() + QStringLiteral(":RETAGUARDA:")},
            {QStringLiteral("data_inicial"), inicio},
            {QStringLiteral("data_final"), fim},
            {QStringLiteral("forcar"), forcar ? 1 : 0}};
}

} // namespace

int ContarPendentesRetaguarda(bd::Conexao& conn, const QString& cnpj, const QDateTime& inicio, const QDateTime& fim,
                              bool forcar) {
    return conn
        .executar(selecaoRetaguarda(QStringLiteral("count(*) as total"), QString()),
                  parametrosRetaguarda(cnpj, inicio, fim, forcar))
        .unicoValor()
        .toInt();
}

int ExportarRetaguarda(bd::Conexao& conn, const QString& cnpj, const QDateTime& inicio, const QDateTime& fim,
                       bool forcar, const QString& rotulo) {
    if (cnpj.trimmed().isEmpty())
        return 0;
    QList<QPair<QString, int>> documentos;
    {
        const auto r = conn.executar(selecaoRetaguarda(QStringLiteral("d.documento, d.codigo"),
                                                       QStringLiteral(" order by d.data_documento, d.documento, d.codigo")),
                                     parametrosRetaguarda(cnpj, inicio, fim, forcar));
        for (int l = 0; l < r.linhas(); ++l)
            documentos.append({r.valor(l, 0).toString(), r.valor(l, 1).toInt()});
    }
    int enfileirados = 0;
    for (const auto& [documento, codigo] : documentos) {
        const QString contexto = QStringLiteral("%1 %2:%3").arg(rotulo, documento).arg(codigo);
        try {
            // a savepoint inside the caller's transaction: one bad document
            // spoils neither the caller's work nor the next document
            std::optional<bd::Transacao> ponto;
            if (conn.profundidadeTransacao() > 0)
                ponto.emplace(conn);
            auto payload = MontarRetratoRetaguarda(conn, cnpj, documento, codigo);
            // A null snapshot is neither staged nor counted, and the loop goes on.
            if (payload) {
                EnfileirarRetrato(conn, payload, 0, contexto);
                ++enfileirados;
            }
            if (ponto)
                ponto->confirmar();
        } catch (const std::exception& e) {
            RegistrarFalhaDashboard(contexto, QStringLiteral("Retrato nao montado: ") + QString::fromUtf8(e.what()));
        }
    }
    return enfileirados;
}

void VarrerRetaguarda() {
    Estado& e = estado();
    const QDateTime agora = Relogio::agora();
    QString cnpj;
    bool devida;
    {
        std::lock_guard g(e.lock);
        devida = e.varreduraAtiva && e.parametros &&
                 (!e.proximaVarredura.isValid() || agora >= e.proximaVarredura);
        cnpj = e.varreduraCnpj;
        // The next turn is booked before the work starts, so a sweep that fails is not repeated on
        // the next pass but waits out the interval. The check runs once per worker pass, so the
        // real gap is 300 s plus the time to the next pass.
        if (devida)
            e.proximaVarredura = agora.addSecs(300);
    }
    if (!devida || cnpj.trimmed().isEmpty())
        return;
    auto conn = novaConexaoWorker();
    if (!TemChaveApiDashboard(*conn))
        return;
    // Whole days, with the end excluded: on a Thursday at 14:30 the range runs from the previous
    // Thursday 00:00 up to Friday 00:00, today included.
    const QDateTime hoje(agora.date(), QTime(0, 0));
    ExportarRetaguarda(*conn, cnpj, hoje.addDays(-7), hoje.addDays(1), false, QStringLiteral("VarreduraRetaguarda"));
}

void TDashboardSync::Iniciar() {
    if (bd::Conexao* c = conexaoPrincipal())
        Iniciar(*c);
}

void TDashboardSync::Iniciar(bd::Conexao& principal) {
    if (!verificarChave(&principal).value_or(false))
        return;
    {
        std::lock_guard g(estado().lock);
        // Replaces settings already present, while GarantirIniciado fills them in only when empty.
        // Running workers therefore move to this connection's database the next time they connect.
        estado().parametros = principal.parametros();
    }
    GarantirIniciado(principal.parametros());
    // Wakes both workers at once so that rows left from an earlier run do not wait for the first
    // timeout.
    estado().eventoEnfileirar.sinalizar();
    estado().eventoEnviar.sinalizar();
}

void TDashboardSync::GarantirIniciado(const bd::ParametrosConexao& p) {
    Estado& e = estado();
    // Held throughout so that two callers cannot both create a worker. A new thread blocks on this
    // lock until the function returns. Each stop flag is cleared before its thread starts, or the
    // new worker would obey the previous stop.
    std::lock_guard g(e.lock);
    if (!e.parametros)
        e.parametros = p;
    if (!e.threadEnfileirar) {
        e.pararEnfileirar = false;
        e.threadEnfileirar = std::make_unique<std::thread>(lacoEnfileirar);
    }
    if (!e.threadEnviar) {
        e.pararEnviar = false;
        e.threadEnviar = std::make_unique<std::thread>(lacoEnviar);
    }
}

void TDashboardSync::Finalizar() {
    Estado& e = estado();
    std::unique_ptr<std::thread> enf, env;
    {
        std::lock_guard g(e.lock);
        // The handles are moved out so that the joins happen without the lock, which the workers
        // need to finish; joining while holding it would deadlock. A second call finds null
        // handles and joins nothing. This must not be called from a worker, since a thread cannot
        // join itself.
        enf = std::move(e.threadEnfileirar);
        env = std::move(e.threadEnviar);
        e.pararEnfileirar = true;
        e.pararEnviar = true;
    }
    e.eventoEnfileirar.sinalizar();
    e.eventoEnviar.sinalizar();
    if (enf)
        enf->join();
    if (env)
        env->join();
    // Cleared only after the joins, because the last enqueue pass still needs the connection
    // settings. The API settings, batch counters and sweep fields survive a stop.
    std::lock_guard g(e.lock);
    // a later start takes the settings anew (tests point at other databases)
    e.parametros.reset();
    e.chaveResposta.reset();
    e.chaveAte = QDateTime();
    e.pausaAte = QDateTime();
}

void TDashboardSync::Sinalizar() {
    estado().eventoEnviar.sinalizar();
}

void TDashboardSync::SinalizarEnfileiramento() {
    estado().eventoEnfileirar.sinalizar();
}

void TDashboardSync::IniciarLote() {
    // Read before taking the lock, which verificarChave needs itself. A nested call refreshes the
    // cache, but the open batch keeps the answer of its outermost call.
    const bool tem = verificarChave(conexaoPrincipal()).value_or(false);
    std::lock_guard g(estado().lock);
    if (estado().loteProfundidade == 0) {
        estado().loteChave = tem;
        estado().lotePendente = false;
    }
    // Needs a matching FinalizarLote; while the depth stays above 0, the key answer is frozen and
    // stored snapshots do not wake the sender. Depths 1, 2, 1, 0 give at most one wake, at the
    // final 0.
    ++estado().loteProfundidade;
}

void TDashboardSync::FinalizarLote() {
    bool acordar = false;
    {
        std::lock_guard g(estado().lock);
        // An unmatched call is ignored, so the depth cannot become negative.
        if (estado().loteProfundidade < 1)
            return;
        if (--estado().loteProfundidade == 0) {
            acordar = estado().loteChave && estado().lotePendente;
            estado().loteChave = false;
            estado().lotePendente = false;
        }
    }
    if (acordar)
        Sinalizar();
}

void TDashboardSync::AvisarRetratoGravado() {
    {
        std::lock_guard g(estado().lock);
        if (estado().loteProfundidade > 0) {
            estado().lotePendente = true;
            return;
        }
    }
    Sinalizar();
}

bool TDashboardSync::TemChaveApi() {
    return temChave(conexaoPrincipal());
}

bool TDashboardSync::TemChaveApi(bd::Conexao& conn) {
    return temChave(&conn);
}

void TDashboardSync::EnfileirarMesa(int CodMesa, int CodPedido, const QString& Operacao) {
    if (bd::Conexao* c = conexaoPrincipal())
        EnfileirarMesa(*c, CodMesa, CodPedido, Operacao);
}

void TDashboardSync::EnfileirarMesa(bd::Conexao& conn, int CodMesa, int CodPedido, const QString& Operacao) {
    // The codes are tested first, so an invalid one costs no key lookup.
    if (CodMesa <= 0 || CodPedido <= 0 || !TemChaveApi(conn))
        return;
    const QString rotulo = QStringLiteral("EnfileirarMesa %1/%2 %3").arg(CodMesa).arg(CodPedido).arg(Operacao);
    enfileirarMontado(conn, rotulo, [&](const TContextoRetrato& ctx) {
        return MontarRetratoMesa(conn, CodMesa, CodPedido, Operacao, ctx);
    });
}

void TDashboardSync::EnfileirarEntrega(int CodEntrega, const QString& Operacao) {
    if (bd::Conexao* c = conexaoPrincipal())
        EnfileirarEntrega(*c, CodEntrega, Operacao);
}

void TDashboardSync::EnfileirarEntrega(bd::Conexao& conn, int CodEntrega, const QString& Operacao) {
    if (CodEntrega <= 0 || !TemChaveApi(conn))
        return;
    const QString rotulo = QStringLiteral("EnfileirarEntrega %1 %2").arg(CodEntrega).arg(Operacao);
    enfileirarMontado(conn, rotulo, [&](const TContextoRetrato& ctx) {
        return MontarRetratoEntrega(conn, CodEntrega, Operacao, ctx);
    });
}

void TDashboardSync::EnfileirarVendaPdv(int CodVenda, const QString& Operacao, const QString& Tipo) {
    if (bd::Conexao* c = conexaoPrincipal())
        EnfileirarVendaPdv(*c, CodVenda, Operacao, Tipo);
}

void TDashboardSync::EnfileirarVendaPdv(bd::Conexao& conn, int CodVenda, const QString& Operacao, const QString& Tipo) {
    if (CodVenda <= 0 || !TemChaveApi(conn))
        return;
    const QString rotulo = QStringLiteral("EnfileirarVendaPdv %1 %2 %3").arg(CodVenda).arg(Operacao, Tipo);
    enfileirarMontado(conn, rotulo, [&](const TContextoRetrato& ctx) {
        return MontarRetratoVendaPdv(conn, CodVenda, Operacao, Tipo, ctx);
    });
}

void TDashboardSync::EnfileirarVendaRetaguarda(int CodVenda) {
    if (bd::Conexao* c = conexaoPrincipal())
        EnfileirarVendaRetaguarda(*c, CodVenda);
}

void TDashboardSync::EnfileirarVendaRetaguarda(bd::Conexao& conn, int CodVenda) {
    if (CodVenda <= 0 || !TemChaveApi(conn))
        return;
    const QString rotulo = QStringLiteral("EnfileirarVendaRetaguarda %1").arg(CodVenda);
    // The CNPJ is looked up inside the callback so that a failure there is logged like a failed
    // build instead of reaching the caller.
    enfileirarMontado(conn, rotulo, [&](const TContextoRetrato&) {
        return MontarRetratoRetaguarda(conn, CnpjDoEmitente(conn), QStringLiteral("VENDA"), CodVenda);
    });
}

void TDashboardSync::HabilitarVarreduraRetaguarda() {
    if (bd::Conexao* c = conexaoPrincipal())
        HabilitarVarreduraRetaguarda(*c);
}

void TDashboardSync::HabilitarVarreduraRetaguarda(bd::Conexao& conn) {
    // Read before the state changes, so an exception leaves the sweep as it was.
    const QString cnpj = CnpjDoEmitente(conn);
    {
        std::lock_guard g(estado().lock);
        estado().varreduraAtiva = true;
        estado().varreduraCnpj = cnpj;
        // An invalid time makes the sweep due on the next enqueue pass. The signal below does not
        // start a worker; if none is running, it is kept until one waits on the event.
        estado().proximaVarredura = QDateTime();
    }
    SinalizarEnfileiramento();
}

int TDashboardSync::ContarRetaguarda(const QDateTime& DataInicial, const QDateTime& DataFinal) {
    bd::Conexao* c = conexaoPrincipal();
    return c ? ContarRetaguarda(*c, DataInicial, DataFinal) : 0;
}

int TDashboardSync::ContarRetaguarda(bd::Conexao& conn, const QDateTime& DataInicial, const QDateTime& DataFinal) {
    // Counts as a forced export would, and does not check the API key. Without a key this can be
    // above 0 while ReexportarRetaguarda stages nothing.
    return ContarPendentesRetaguarda(conn, CnpjDoEmitente(conn), DataInicial, DataFinal, true);
}

int TDashboardSync::ReexportarRetaguarda(const QDateTime& DataInicial, const QDateTime& DataFinal) {
    bd::Conexao* c = conexaoPrincipal();
    return c ? ReexportarRetaguarda(*c, DataInicial, DataFinal) : 0;
}

int TDashboardSync::ReexportarRetaguarda(bd::Conexao& conn, const QDateTime& DataInicial, const QDateTime& DataFinal) {
    if (!TemChaveApi(conn))
        return 0;
    return ExportarRetaguarda(conn, CnpjDoEmitente(conn), DataInicial, DataFinal, true,
                              QStringLiteral("ReexportarRetaguarda"));
}

void TDashboardSync::DefinirContextoRetrato(std::function<TContextoRetrato()> fonte) {
    // An empty function is accepted, and snapshots are then built with a default context. The
    // source runs on whichever thread enqueues, so it must tolerate calls from several threads.
    std::lock_guard g(estado().lock);
    estado().contextoRetrato = std::move(fonte);
}

bool TDashboardSync::Rodando() {
    std::lock_guard g(estado().lock);
    // Tells whether the handles exist, not whether work is in progress. It turns false as soon as
    // Finalizar takes them, while the joins may still be waiting.
    return estado().threadEnfileirar || estado().threadEnviar;
}

void TDashboardSync::DefinirConfiguracao(const ConfiguracaoDashboard& cfg) {
    // Running workers copy the settings before each wait, so a change made during a wait takes
    // effect on the round after it.
    std::lock_guard g(estado().lock);
    estado().cfg = cfg;
}

ConfiguracaoDashboard TDashboardSync::Configuracao() {
    std::lock_guard g(estado().lock);
    return estado().cfg;
}

} // namespace mesalto::nuvem
