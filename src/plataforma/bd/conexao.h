#pragma once
// A database connection over libpq. One connection belongs to one thread at a
// time; a worker thread opens its own from the same ParametrosConexao.

#include "plataforma/bd/erro.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/bd/resultado.h"
#include "plataforma/bd/sonda.h"

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mesalto::bd {

// The pause between attempts to reach a database that went away: the first
// attempt at once, then 1 s doubling up to 15 s, back to none on success.
class EsperaReconexao {
public:
    static constexpr int InicialMs = 1000;
    static constexpr int MaximaMs = 15000;
    // True when the pause since the last failed attempt has passed.
    bool podeTentar() const;
    // An attempt failed: the next waits longer.
    void falhou();
    // Connected again: the next loss starts from no pause.
    void conseguiu();
    // The current pause, 0 before the first failure.
    int esperaMs() const { return m_esperaMs; }
    // Ms still to wait before the next attempt (0 when it may run now).
    qint64 restanteMs() const;

private:
    int m_esperaMs = 0;
    QElapsedTimer m_ultima;
};

struct ParametrosConexao {
    QString host;        // host name, or a folder holding the Unix socket
    int porta = 5432;
    QString banco;
    QString usuario;
    QString senha;
    QString aplicacao = QStringLiteral("Mesalto");
    int tempoLimiteConexaoSeg = 10;
    // Longest wait for a row or table lock another session holds; 0 waits
    // without limit. Set on every session ("lock_timeout").
    int tempoLimiteBloqueioSeg = 10;
    // Longest a statement may run ("statement_timeout" of every session, 1 s
    // to an hour). A statement that waits for a lock ends at the lock
    // time-out with its own message: the limit is never below that plus 1 s.
    int tempoLimiteComandoSeg = 10;
    // The limit of long work that asks for it (LimiteDeComando): the schema
    // upgrade, reports read on a worker.
    int tempoLimiteLongoSeg = 600;
    // Longest a session may stay idle inside an open transaction (1 s to an
    // hour; "idle_in_transaction_session_timeout" of every session): past it
    // the server ends the session, undoing its transaction and giving its
    // locks back, so a terminal frozen in the middle of a sale stops holding
    // the others. Its next statement then fails with the sentence of
    // MensagemTransacaoParada, and the one after that reconnects.
    int tempoLimiteOciosoSeg = 15;

    // libpq keyword/value form; values are quoted as libpq requires.
    QString conninfo() const;
    // Reads "host=... port=... dbname=... user=... password=..." text.
    static ParametrosConexao deConninfo(const QString& conninfo);
};

// A session opened apart from any Conexao (on a watcher's worker thread),
// for the lost connection it was opened for to take. Closed unless taken.
class SessaoAberta {
public:
    SessaoAberta() = default;
    ~SessaoAberta();
    SessaoAberta(SessaoAberta&& o) noexcept : m_pg(o.m_pg) { o.m_pg = nullptr; }
    SessaoAberta& operator=(SessaoAberta&& o) noexcept;
    SessaoAberta(const SessaoAberta&) = delete;
    SessaoAberta& operator=(const SessaoAberta&) = delete;
    explicit operator bool() const { return m_pg != nullptr; }

private:
    friend class Conexao;
    explicit SessaoAberta(void* pg) : m_pg(pg) {}
    void* m_pg = nullptr;
};

// How long the wait for a server's answer goes before each step.
inline constexpr int AvisoEsperaMs = 1000;   // AoEsperarServidor is told
inline constexpr int SondaAposMs = 2000;     // silence before asking the server apart
inline constexpr int TempoSondaMs = 3000;    // what that question may take
inline constexpr int MargemComandoMs = 3000; // past the limit, the server's cancel is awaited
inline constexpr int EsperaCancelamentoMs = 2000; // a cancel asked for, the server's stop is awaited

// The statement limit a session of `p` gets, in ms (see tempoLimiteComandoSeg).
int limiteComandoMs(const ParametrosConexao& p);

class Conexao {
public:
    // Connects; throws ErroBD (Conexao, Autenticacao, BancoInexistente) naming
    // the server, port and database. Sets DateStyle ISO, DMY and UTF-8, the
    // lock time-out, the statement time limit and TCP keepalives with a user
    // time-out (a dead peer is noticed within about 10 s).
    //
    // A statement that finds the connection lost throws ErroBD(Conexao) and is
    // never sent again. The next statement outside a transaction reconnects
    // first (paced by EsperaReconexao; while the pause runs it fails at once).
    // Inside a transaction nothing reconnects: its statements fail until the
    // outermost Transacao ends, so no half of a unit of work is written.
    //
    // While a statement waits for its answer the server is asked apart for a
    // sign of life (SondaServidor) after SondaAposMs of silence, again after
    // each answer. A server that does not answer that question in
    // TempoSondaMs, or the statement past its limit plus MargemComandoMs,
    // stopped answering: the session is given up (closed, lost) and the
    // statement throws ErroBD(Conexao) with semResposta(), so a hung server
    // is named within SondaAposMs + TempoSondaMs. A statement the server
    // cancels at the limit throws ErroBD(TempoEsgotado); the session stays.
    explicit Conexao(const ParametrosConexao& p);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    const ParametrosConexao& parametros() const { return m_param; }
    bool conectada() const;
    // Reconnects after the connection was lost.
    void reconectar();
    // The connection went away and was not restored yet.
    bool perdida() const { return m_perdida; }
    // Notices a connection the server closed while idle (reads what the
    // socket has, without blocking); false when lost.
    bool verificar();
    // Reconnects a lost connection outside a transaction when the pause has
    // passed; never throws. True when connected.
    bool restabelecer();
    const EsperaReconexao& espera() const { return m_espera; }

    // Long work another thread may call off (a report's "Cancelar"): while
    // `pedido` is set, a statement waiting for its answer when it is raised
    // has the server stop it (libpq's cancel request, sent from a thread of
    // its own, again each second until the answer comes), and ends with the
    // server's ErroBD; a statement asked for through executar or
    // executarPreparado once it is raised is not sent (ErroBD, Outro), while
    // a transaction's end still is. The session stays ready for the next.
    // A server process that does not stop within EsperaCancelamentoMs (it is
    // stalled) has its session given up instead: the statement ends with an
    // ErroBD (Outro), the connection is lost and the next statement runs on
    // a new session, free. The flag must outlive its use; nullptr stops
    // watching (CancelavelPor).
    void definirCancelamento(const std::atomic<bool>* pedido) { m_cancelamento = pedido; }
    const std::atomic<bool>* cancelamento() const { return m_cancelamento; }

    // Restored only by a watcher: a statement on the lost connection fails at
    // once instead of connecting on the caller's (the GUI's) thread.
    void definirRestauradaPorFora(bool sim) { m_restauradaPorFora = sim; }
    bool restauradaPorFora() const { return m_restauradaPorFora; }
    // Lost, outside a transaction, no session held and the pause passed.
    bool podeRestabelecer() const;
    // Opens a session for `p` with the same settings the constructor sets,
    // waiting at most `tempoLimiteSeg` (0: the parameters') for the server.
    // Touches no Conexao: any thread. Throws ErroBD (not logged: whoever
    // watches a server that stays away logs it once).
    static SessaoAberta abrirSessao(const ParametrosConexao& p, int tempoLimiteSeg = 0);
    // Takes `s` in place of the lost session, when still lost, outside a
    // transaction and with no session held (else `s` stays with the caller,
    // to be closed). True when taken.
    bool adotarSessao(SessaoAberta& s);
    // An attempt made apart failed: the next waits longer.
    void tentativaFalhou();

    // Runs one statement with ":nome" parameters bound as real parameters.
    // Throws ErroBD with the server's message, SQLSTATE and the statement.
    // A parameter used in the text but missing from `p` is an ErroBD(Uso).
    Resultado executar(const QString& sql, const Parametros& p = {});
    // Runs a statement already written with $1..$n and positional values.
    Resultado executarPosicional(const QString& sql, const QVariantList& valores);
    // Runs `sql` as the outermost transaction's last statement, sent with
    // its commit (after the statement of confirmarCom): a row it locks is
    // held for that one round trip, not for the rest of the unit (a series'
    // receipt number, taken last). Asked inside a savepoint that is rolled
    // back, it goes with it; outside a transaction it runs at once. When it
    // fails nothing is committed and its ErroBD is thrown: confirmar() rolls
    // the unit back, confirmarCom() leaves it open as before its statement.
    void executarAoConfirmar(const QString& sql, const Parametros& p = {});
    // Statements executarAoConfirmar holds for the commit.
    int pendentesAoConfirmar() const { return int(m_aoConfirmar.size()); }
    // As executar, the statement prepared once per session by its text, so
    // the server plans it once: for a statement a loop runs many times. The
    // first run in a session sends the preparation too.
    Resultado executarPreparado(const QString& sql, const Parametros& p = {});

    // Number of statements this connection has sent (every executar call,
    // including transaction control). For measurements.
    qint64 contadorComandos() const { return m_comandos.load(); }
    static qint64 contadorGlobal();

    // Transaction depth: 0 outside a transaction.
    int profundidadeTransacao() const { return m_profundidade; }

    // The statement limit of the session now, in ms (LimiteDeComando changes it).
    int limiteComandoAtualMs() const { return m_limiteMs; }
    // Where the session's server is, for a question made apart (invalid
    // without a session).
    EnderecoServidor enderecoServidor() const;
    // Gives the session up as one whose server stopped answering (a watcher
    // found it so while the session was idle; `motivo`, how, goes to the
    // log): closed and lost, as a statement that met the hang would leave
    // it. Nothing while lost, inside a transaction or with the session held
    // (sessao_presa.h); true when given up.
    bool abandonarSemResposta(const QString& motivo = {});

    // Session-level advisory lock (pg_advisory_lock); blocks until taken.
    void bloquearConsultivo(qint64 chave);
    bool tentarBloquearConsultivo(qint64 chave);
    void liberarConsultivo(qint64 chave);
    // Transaction-level advisory lock, released at commit or rollback.
    void bloquearConsultivoTransacao(qint64 chave);

    // The raw libpq handle, for the layer's own helpers.
    void* nativo() const { return m_pg; }

    // What a layer above keeps for the life of this session, one T per
    // connection (the dataset layer's catalog facts, say), made on first use.
    // Forgotten when the session is replaced (a reconnection) and after a
    // script ran (it may have changed the schema).
    template <class T>
    T& memoriaDaSessao() {
        auto& p = m_memoria[std::type_index(typeid(T))];
        if (!p)
            p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }
    void esquecerMemoriaDaSessao() { m_memoria.clear(); }

private:
    friend class Transacao;
    friend class LimiteDeComando;
    void conectar();
    void marcarPerdida();
    void conferirSessao(const QString& sql);
    // Sends the bound statement, prepared under `preparado` when given.
    Resultado enviar(const QString& sql, const QVariantList& valores, const QByteArray* preparado);
    // The answer to what was just sent, as PQexec gives it (nullptr when
    // nothing came); throws when the server stopped answering.
    void* colher(const QString& sql);
    // Waits until the answer can be read without blocking; false when the
    // server stopped answering (`motivo` says how).
    struct EsperaResposta;
    bool aguardar(EsperaResposta& e, QString& motivo);
    [[noreturn]] void desistir(const QString& motivo, const QString& sql);
    // The wait `e` ended without an answer (`motivo`): the session is given up.
    [[noreturn]] void semResposta(const EsperaResposta& e, const QString& motivo, const QString& sql);
    void fecharSocket();
    // The libpq result `res` of `sql` as a Resultado; throws ErroBD on failure.
    Resultado concluir(void* res, const QString& sql, qint64 decorridoMs = 0);
    // Sends the statements ($n, positional values) at once, one round trip
    // for all (libpq's pipeline), and gives each one's libpq result: nullptr
    // where none came (the connection went away); after a failure the later
    // ones are reported as not run. The caller frees them.
    std::vector<void*> enviarJuntos(const std::vector<std::pair<QString, QVariantList>>& comandos);
    // A statement held for the outermost commit, asked at transaction depth `nivel`.
    struct ComandoAoConfirmar {
        int nivel = 0;
        QString sql;      // $1..$n
        QVariantList valores;
        QString original; // as the program wrote it
    };
    ParametrosConexao m_param;
    void* m_pg = nullptr;
    std::vector<ComandoAoConfirmar> m_aoConfirmar;
    int m_profundidade = 0;
    int m_limiteMs = 0;
    bool m_perdida = false;
    bool m_restauradaPorFora = false;
    const std::atomic<bool>* m_cancelamento = nullptr;
    EsperaReconexao m_espera;
    std::atomic<qint64> m_comandos{0};
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_memoria;
};

// Called by every connection's destructor before it closes, so that what is
// kept per connection (the query pool) leaves with it and nothing stays keyed
// by a freed connection's address. One per process; nullptr removes it.
using AoLiberarConexao = void (*)(Conexao*);
void definirAoLiberarConexao(AoLiberarConexao f);

// Called when a connection is found lost (false) and when it is connected
// again (true), on the thread that uses it. One per process; nullptr removes it.
using AoMudarConexao = void (*)(Conexao*, bool conectada);
void definirAoMudarConexao(AoMudarConexao f);

// Told on the waiting thread when a statement has waited AvisoEsperaMs for
// its answer (true) and again when that wait ends (false): the program shows
// a wait sign over a screen whose thread waits. One per process; nullptr
// removes it.
using AoEsperarServidor = void (*)(const Conexao* c, bool esperando);
void definirAoEsperarServidor(AoEsperarServidor f);

// The statement limit of `c` becomes `segundos` (0: the parameters'
// tempoLimiteLongoSeg) for the scope, for long work (the schema upgrade);
// the session's own limit returns at the end, also on a session that was
// replaced meanwhile. Outside a transaction only: inside one it changes
// nothing (a SET there would end with the transaction).
class LimiteDeComando {
public:
    explicit LimiteDeComando(Conexao& c, int segundos = 0);
    ~LimiteDeComando();
    LimiteDeComando(const LimiteDeComando&) = delete;
    LimiteDeComando& operator=(const LimiteDeComando&) = delete;

private:
    Conexao& m_c;
    bool m_ativo = false;
};

// One unit of work. The outermost Transacao runs BEGIN; a nested one takes a
// SAVEPOINT, so its failure can be rolled back alone. Rolls back in the
// destructor unless confirmar() was called; never throws from the destructor.
class Transacao {
public:
    explicit Transacao(Conexao& c);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirmar();
    // Runs `sql` as the unit's last statement and commits, the two sent
    // together: the locks `sql` takes are held one round trip less, for a
    // statement other terminals queue behind. The outermost transaction
    // only; each statement has the session's lock and statement time limits.
    // `sql` runs in a savepoint of its own: when it fails nothing is
    // committed, the work before it stands, the transaction stays open (the
    // locks `sql` took are given back) and its ErroBD is thrown. A failed
    // commit throws as confirmar() does; so does a connection lost before
    // every answer came (uncertain: the server may still run the commit).
    Resultado confirmarCom(const QString& sql, const Parametros& p = {});
    void desfazer();
    bool aninhada() const { return m_nivel > 1; }

private:
    // The outermost commit sent with what goes before it: `sql` (in a
    // savepoint, when given) and the statements held by executarAoConfirmar.
    Resultado confirmarJuntos(const QString* sql, const QVariantList* valores, const QString& original);
    Conexao& m_c;
    int m_nivel;
    bool m_ativa = true;
};

// Conexao::definirCancelamento for a scope; the connection's earlier flag
// comes back at its end.
class CancelavelPor {
public:
    CancelavelPor(Conexao& c, const std::atomic<bool>* pedido) : m_c(c), m_antes(c.cancelamento()) {
        c.definirCancelamento(pedido);
    }
    ~CancelavelPor() { m_c.definirCancelamento(m_antes); }
    CancelavelPor(const CancelavelPor&) = delete;
    CancelavelPor& operator=(const CancelavelPor&) = delete;

private:
    Conexao& m_c;
    const std::atomic<bool>* m_antes;
};

// Holds a session advisory lock for its scope.
class BloqueioConsultivo {
public:
    BloqueioConsultivo(Conexao& c, qint64 chave);
    ~BloqueioConsultivo();
    BloqueioConsultivo(const BloqueioConsultivo&) = delete;
    BloqueioConsultivo& operator=(const BloqueioConsultivo&) = delete;

private:
    Conexao& m_c;
    qint64 m_chave;
};

} // namespace mesalto::bd
