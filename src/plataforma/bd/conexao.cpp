#include "plataforma/bd/conexao.h"
#include "plataforma/bd/sessao_presa.h"
#include "plataforma/bd/transacoes_abertas.h"

#include <QHash>
#include <mutex>
#include <thread>

#include "plataforma/bd/resultado_p.h"
#include "plataforma/nucleo/currency.h"

#include <QDateTime>
#include <algorithm>
#include <QLocale>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

namespace mesalto::bd {

namespace {

std::atomic<qint64> g_comandosGlobal{0};
// Seconds an automatic reconnection waits for the server (0: the setting's).
thread_local int g_tempoReconexaoSeg = 0;
// The longest lock wait a session asks (an hour, as "[bd] tempolimitebloqueio"
// reads): the server refuses a lock_timeout past its limit in milliseconds,
// and then no connection opens at all.
constexpr int TetoBloqueioSeg = 3600;
constexpr int TetoComandoSeg = 3600;
constexpr int ComandoPadraoSeg = 10;

std::atomic<AoEsperarServidor> g_aoEsperar{nullptr};

// A statement limit of `segundos` for a session of `p`, in ms.
int limiteMs(int segundos, const ParametrosConexao& p) {
    const int s = segundos > 0 ? std::min(segundos, TetoComandoSeg) : ComandoPadraoSeg;
    int ms = s * 1000;
    const int bloqueio = std::min(p.tempoLimiteBloqueioSeg, TetoBloqueioSeg);
    // past the lock time-out, so a wait for a record ends with that message
    if (bloqueio > 0)
        ms = std::max(ms, bloqueio * 1000 + 1000);
    return ms;
}

PGconn* pg(void* p) { return static_cast<PGconn*>(p); }

void ignorarAvisos(void*, const char*) {}

QString aspasConninfo(const QString& v) {
    QString s = v;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// One bound value in libpq's form: text, or binary for bytea. `nulo` for NULL.
struct ValorLigado {
    QByteArray dados;
    bool nulo = false;
    bool binario = false;
};

ValorLigado ligar(const QVariant& v) {
    ValorLigado r;
    if (!v.isValid() || v.isNull()) {
        r.nulo = true;
        return r;
    }
    const int tipo = v.metaType().id();
    if (tipo == qMetaTypeId<Currency>()) {
        r.dados = v.value<Currency>().paraTextoSql().toLatin1();
        return r;
    }
    switch (tipo) {
    case QMetaType::Bool:
        r.dados = v.toBool() ? "t" : "f";
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        r.dados = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        r.dados = QByteArray::number(v.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d))
            r.dados = "NaN";
        else if (std::isinf(d))
            r.dados = d > 0 ? "Infinity" : "-Infinity";
        else
            r.dados = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QMetaType::QDate:
        if (!v.toDate().isValid()) {
            r.nulo = true;
            break;
        }
        r.dados = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        break;
    case QMetaType::QTime:
        if (!v.toTime().isValid()) {
            r.nulo = true;
            break;
        }
        r.dados = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) {
            r.nulo = true;
            break;
        }
        const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
        r.dados = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    }
    case QMetaType::QByteArray:
        r.dados = v.toByteArray();
        r.binario = true;
        break;
    default:
        r.dados = v.toString().toUtf8();
        break;
    }
    return r;
}

// A statement's values as libpq's three arrays; the pointers point into
// `ligados`, which lives as long as they do.
struct ParametrosLigados {
    std::vector<ValorLigado> ligados;
    std::vector<const char*> ptrs;
    std::vector<int> tamanhos, formatos;
    explicit ParametrosLigados(const QVariantList& valores) {
        ligados.reserve(size_t(valores.size()));
        for (const QVariant& v : valores)
            ligados.push_back(ligar(v));
        ptrs.resize(ligados.size());
        tamanhos.resize(ligados.size());
        formatos.resize(ligados.size());
        for (size_t i = 0; i < ligados.size(); ++i) {
            ptrs[i] = ligados[i].nulo ? nullptr : ligados[i].dados.constData();
            tamanhos[i] = int(ligados[i].dados.size());
            formatos[i] = ligados[i].binario ? 1 : 0;
        }
    }
    ParametrosLigados(const ParametrosLigados&) = delete;
    ParametrosLigados& operator=(const ParametrosLigados&) = delete;
    int quantos() const { return int(ligados.size()); }
};

TipoErroBD tipoErroConexao(const QString& msg) {
    if (msg.contains(QLatin1String("password authentication failed")) ||
        msg.contains(QLatin1String("no password supplied")) ||
        msg.contains(QLatin1String("role \"")) )
        return TipoErroBD::Autenticacao;
    if (msg.contains(QLatin1String("database \"")) && msg.contains(QLatin1String("does not exist")))
        return TipoErroBD::BancoInexistente;
    return TipoErroBD::Conexao;
}

} // namespace

QString ParametrosConexao::conninfo() const {
    QStringList partes;
    auto add = [&](const char* k, const QString& v) {
        if (!v.isEmpty())
            partes << QLatin1String(k) + QLatin1Char('=') + aspasConninfo(v);
    };
    add("host", host);
    add("port", QString::number(porta));
    add("dbname", banco);
    add("user", usuario);
    add("password", senha);
    add("application_name", aplicacao);
    add("connect_timeout", QString::number(tempoLimiteConexaoSeg));
    return partes.join(QLatin1Char(' '));
}

int limiteComandoMs(const ParametrosConexao& p) { return limiteMs(p.tempoLimiteComandoSeg, p); }

void definirAoEsperarServidor(AoEsperarServidor f) { g_aoEsperar.store(f); }

ParametrosConexao ParametrosConexao::deConninfo(const QString& texto) {
    ParametrosConexao p;
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(texto.toUtf8().constData(), &erro);
    if (!opcoes) {
        QString msg = erro ? QString::fromUtf8(erro).trimmed() : QStringLiteral("texto inválido");
        if (erro)
            PQfreemem(erro);
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Parâmetros de conexão inválidos: ") + msg);
    }
    for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString k = QString::fromLatin1(o->keyword);
        const QString v = QString::fromUtf8(o->val);
        if (k == QLatin1String("host"))
            p.host = v;
        else if (k == QLatin1String("port"))
            p.porta = v.toInt();
        else if (k == QLatin1String("dbname"))
            p.banco = v;
        else if (k == QLatin1String("user"))
            p.usuario = v;
        else if (k == QLatin1String("password"))
            p.senha = v;
        else if (k == QLatin1String("application_name"))
            p.aplicacao = v;
        else if (k == QLatin1String("connect_timeout"))
            p.tempoLimiteConexaoSeg = v.toInt();
    }
    PQconninfoFree(opcoes);
    return p;
}

bool EsperaReconexao::podeTentar() const { return restanteMs() == 0; }

qint64 EsperaReconexao::restanteMs() const {
    if (m_esperaMs == 0 || !m_ultima.isValid())
        return 0;
    return std::max<qint64>(0, m_esperaMs - m_ultima.elapsed());
}

void EsperaReconexao::falhou() {
    m_esperaMs = m_esperaMs ? std::min(m_esperaMs * 2, MaximaMs) : InicialMs;
    m_ultima.start();
}

void EsperaReconexao::conseguiu() {
    m_esperaMs = 0;
    m_ultima.invalidate();
}

Conexao::Conexao(const ParametrosConexao& p) : m_param(p) { conectar(); }

namespace {
std::atomic<AoLiberarConexao> g_aoLiberar{nullptr};
std::atomic<AoMudarConexao> g_aoMudar{nullptr};

void avisarMudanca(Conexao* c, bool conectada) {
    if (AoMudarConexao f = g_aoMudar.load()) {
        try {
            f(c, conectada);
        } catch (...) {
        }
    }
}
} // namespace

void definirAoLiberarConexao(AoLiberarConexao f) {
    g_aoLiberar.store(f);
}

void definirAoMudarConexao(AoMudarConexao f) {
    g_aoMudar.store(f);
}

Conexao::~Conexao() {
    if (AoLiberarConexao f = g_aoLiberar.load()) {
        try {
            f(this);
        } catch (...) {
        }
    }
    if (m_pg)
        PQfinish(pg(m_pg));
}

namespace {

// Opens a session for `p` with every setting the program's sessions carry.
// `preparar` also sets the date style here (a session opened apart).
PGconn* abrirPg(const ParametrosConexao& p, int tempoSeg, bool registrar, bool preparar) {
    const QByteArray host = p.host.toUtf8(), porta = QByteArray::number(p.porta),
                     banco = p.banco.toUtf8(), usuario = p.usuario.toUtf8(),
                     senha = p.senha.toUtf8(), app = p.aplicacao.toUtf8(),
                     tempo = QByteArray::number(tempoSeg > 0 ? std::min(tempoSeg, p.tempoLimiteConexaoSeg)
                                                             : p.tempoLimiteConexaoSeg);
    std::vector<const char*> chaves, valores;
    auto add = [&](const char* k, const QByteArray& v) {
        if (!v.isEmpty()) {
            chaves.push_back(k);
            valores.push_back(v.constData());
        }
    };
    add("host", host);
    add("port", porta);
    add("dbname", banco);
    add("user", usuario);
    add("password", senha);
    add("application_name", app);
    add("connect_timeout", tempo);
    static const QByteArray utf8("UTF8");
    add("client_encoding", utf8);
    // A dead server or cable is found by the kernel within about 10 s, idle
    // (5 s, then two probes 2 s apart) or with a statement unanswered at the
    // network level (10 s): the screens say "Sem conexão" instead of waiting
    // out the kernel's default. A slow statement is not cut: its request was
    // acknowledged, and the server's kernel answers the probes meanwhile.
    static const QByteArray um("1"), ocioso("5"), intervalo("2"), contagem("2"), usuarioTcp("10000");
    add("keepalives", um);
    add("keepalives_idle", ocioso);
    add("keepalives_interval", intervalo);
    add("keepalives_count", contagem);
    add("tcp_user_timeout", usuarioTcp);
    // Every statement has a time limit; a lock wait its own, shorter one; a
    // transaction left idle (its program frozen) ends with its session.
    QByteArray opcoes = QByteArray("-c statement_timeout=") + QByteArray::number(limiteComandoMs(p));
    if (p.tempoLimiteBloqueioSeg > 0)
        opcoes += QByteArray(" -c lock_timeout=") +
                  QByteArray::number(qint64(qMin(p.tempoLimiteBloqueioSeg, TetoBloqueioSeg)) * 1000);
    opcoes += QByteArray(" -c idle_in_transaction_session_timeout=") +
              QByteArray::number(qint64(std::clamp(p.tempoLimiteOciosoSeg > 0 ? p.tempoLimiteOciosoSeg : 15, 1,
                                                   TetoComandoSeg)) *
                                 1000);
    add("options", opcoes);
    chaves.push_back(nullptr);
    valores.push_back(nullptr);
    PGconn* c = PQconnectdbParams(chaves.data(), valores.data(), 0);
    QString msg;
    if (!c || PQstatus(c) != CONNECTION_OK) {
        msg = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("sem memória");
    } else if (preparar) {
        PGresult* r = PQexec(c, "set datestyle to 'ISO, DMY'");
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQclear(r);
    }
    if (!msg.isEmpty()) {
        if (c)
            PQfinish(c);
        ErroBD e(tipoErroConexao(msg),
                 QStringLiteral("Falha ao conectar ao banco \"%1\" em %2:%3 como \"%4\": %5")
                     .arg(p.banco, p.host.isEmpty() ? QStringLiteral("localhost") : p.host)
                     .arg(p.porta)
                     .arg(p.usuario, msg));
        if (registrar)
            registrarErroBD(e);
        throw e;
    }
    PQsetNoticeProcessor(c, ignorarAvisos, nullptr);
    // statements are sent and awaited by the layer's own loop, which never
    // waits on the network without a deadline
    PQsetnonblocking(c, 1);
    return c;
}

} // namespace

void Conexao::conectar() {
    // a server that stays away is logged by who watches it, not per attempt
    PGconn* c = abrirPg(m_param, g_tempoReconexaoSeg, !m_perdida, false);
    if (m_pg)
        PQfinish(pg(m_pg));
    m_pg = c;
    m_profundidade = 0;
    m_aoConfirmar.clear();
    m_limiteMs = limiteComandoMs(m_param);
    m_memoria.clear();
    const bool eraPerdida = m_perdida;
    m_perdida = false;
    executarPosicional(QStringLiteral("set datestyle to 'ISO, DMY'"), {});
    m_espera.conseguiu();
    if (eraPerdida)
        avisarMudanca(this, true);
}

SessaoAberta::~SessaoAberta() {
    if (m_pg)
        PQfinish(pg(m_pg));
}

SessaoAberta& SessaoAberta::operator=(SessaoAberta&& o) noexcept {
    if (this != &o) {
        if (m_pg)
            PQfinish(pg(m_pg));
        m_pg = o.m_pg;
        o.m_pg = nullptr;
    }
    return *this;
}

SessaoAberta Conexao::abrirSessao(const ParametrosConexao& p, int tempoLimiteSeg) {
    return SessaoAberta(abrirPg(p, tempoLimiteSeg, false, true));
}

bool Conexao::podeRestabelecer() const {
    return m_perdida && m_profundidade == 0 && !SessaoPresa(*this) && m_espera.podeTentar();
}

bool Conexao::adotarSessao(SessaoAberta& s) {
    if (!s || !m_perdida || m_profundidade > 0 || SessaoPresa(*this))
        return false;
    if (m_pg)
        PQfinish(pg(m_pg));
    m_pg = s.m_pg;
    s.m_pg = nullptr;
    m_aoConfirmar.clear();
    m_limiteMs = limiteComandoMs(m_param);
    m_memoria.clear();
    m_perdida = false;
    m_espera.conseguiu();
    avisarMudanca(this, true);
    return true;
}

void Conexao::tentativaFalhou() {
    if (m_perdida)
        m_espera.falhou();
}

namespace {
std::mutex g_mSessoesPresas;
QHash<const Conexao*, int> g_sessoesPresas;
} // namespace

void PrenderSessao(const Conexao& c) {
    std::lock_guard l(g_mSessoesPresas);
    ++g_sessoesPresas[&c];
}

void SoltarSessao(const Conexao& c) {
    std::lock_guard l(g_mSessoesPresas);
    const auto it = g_sessoesPresas.find(&c);
    if (it != g_sessoesPresas.end() && --it.value() <= 0)
        g_sessoesPresas.erase(it);
}

bool SessaoPresa(const Conexao& c) {
    std::lock_guard l(g_mSessoesPresas);
    return g_sessoesPresas.contains(&c);
}

bool Conexao::conectada() const { return m_pg && !m_perdida && PQstatus(pg(m_pg)) == CONNECTION_OK; }

void Conexao::reconectar() {
    try {
        conectar();
    } catch (...) {
        if (m_perdida)
            m_espera.falhou();
        throw;
    }
}

void Conexao::marcarPerdida() {
    if (m_perdida)
        return;
    m_perdida = true;
    avisarMudanca(this, false);
}

bool Conexao::verificar() {
    if (!m_pg || m_perdida)
        return !m_perdida && m_pg;
    if (PQstatus(pg(m_pg)) != CONNECTION_OK || !PQconsumeInput(pg(m_pg)) ||
        PQstatus(pg(m_pg)) != CONNECTION_OK)
        marcarPerdida();
    return !m_perdida;
}

bool Conexao::restabelecer() {
    if (!m_perdida)
        return m_pg != nullptr;
    if (m_profundidade > 0 || SessaoPresa(*this) || !m_espera.podeTentar())
        return false;
    // an automatic attempt keeps its wait short: a screen may be waiting on it
    struct TempoCurto {
        TempoCurto() { g_tempoReconexaoSeg = 3; }
        ~TempoCurto() { g_tempoReconexaoSeg = 0; }
    } curto;
    try {
        reconectar();
        return true;
    } catch (...) {
        return false;
    }
}

namespace {
// The values of `pos`'s parameters, in their order.
QVariantList valoresPosicionais(const SqlPosicional& pos, const Parametros& p, const QString& sql) {
    QVariantList valores;
    valores.reserve(pos.nomes.size());
    for (const QString& nome : pos.nomes) {
        const QVariant* v = p.procurarMinusculo(nome);
        if (!v)
            throw ErroBD(TipoErroBD::Uso,
                         QStringLiteral("Parâmetro \":%1\" sem valor").arg(nome), {}, sql);
        valores << *v;
    }
    return valores;
}
} // namespace

namespace {
// Work called off sends no more statements (its transaction's end still goes).
void recusarSeCancelado(const std::atomic<bool>* pedido, const QString& sql) {
    if (pedido && pedido->load())
        throw ErroBD(TipoErroBD::Outro, QStringLiteral("Comando não enviado: o trabalho foi cancelado"), {}, sql);
}
} // namespace

Resultado Conexao::executar(const QString& sql, const Parametros& p) {
    recusarSeCancelado(m_cancelamento, sql);
    const SqlPosicional pos = paraPosicional(sql);
    const QVariantList valores = valoresPosicionais(pos, p, sql);
    try {
        return executarPosicional(pos.sql, valores);
    } catch (const ErroBD& e) {
        // Report the statement as the program wrote it.
        throw e.comComando(sql);
    }
}

namespace {
// The statements a session prepared, by their text.
struct Preparados {
    QHash<QString, QByteArray> nomes;
};
// Names unique in the process: a session whose memory was forgotten (after a
// script) still holds the statements prepared before under their names.
std::atomic<quint64> g_preparados{0};

// A prepared statement the session lost (DISCARD) or whose result changed
// shape under it (the schema changed): prepared again, it runs.
bool preparadoVencido(const ErroBD& e) {
    return e.sqlstate() == QLatin1String("26000") ||
           (e.sqlstate() == QLatin1String("0A000") && e.mensagem().contains(QLatin1String("cached plan")));
}
} // namespace

Resultado Conexao::executarPosicional(const QString& sql, const QVariantList& valores) {
    conferirSessao(sql);
    return enviar(sql, valores, nullptr);
}

void Conexao::executarAoConfirmar(const QString& sql, const Parametros& p) {
    if (m_profundidade == 0) {
        executar(sql, p);
        return;
    }
    const SqlPosicional pos = paraPosicional(sql);
    m_aoConfirmar.push_back({m_profundidade, pos.sql, valoresPosicionais(pos, p, sql), sql});
}

Resultado Conexao::executarPreparado(const QString& sql, const Parametros& p) {
    recusarSeCancelado(m_cancelamento, sql);
    const SqlPosicional pos = paraPosicional(sql);
    const QVariantList valores = valoresPosicionais(pos, p, sql);
    for (int tentativa = 0;; ++tentativa) {
        try {
            conferirSessao(sql);
            auto& nomes = memoriaDaSessao<Preparados>().nomes;
            auto it = nomes.find(pos.sql);
            if (it == nomes.end()) {
                const QByteArray nome = "mesalto_p" + QByteArray::number(++g_preparados);
                const QByteArray texto = pos.sql.toUtf8();
                ++m_comandos;
                ++g_comandosGlobal;
                QElapsedTimer desde;
                desde.start();
                void* res = PQsendPrepare(pg(m_pg), nome.constData(), texto.constData(), int(valores.size()), nullptr)
                                ? colher(pos.sql)
                                : nullptr;
                concluir(res, pos.sql, desde.elapsed());
                it = nomes.insert(pos.sql, nome);
            }
            return enviar(pos.sql, valores, &it.value());
        } catch (const ErroBD& e) {
            if (preparadoVencido(e))
                memoriaDaSessao<Preparados>().nomes.remove(pos.sql);
            // inside a transaction the failure already undid it: no second try
            if (tentativa == 0 && preparadoVencido(e) && m_profundidade == 0)
                continue;
            throw e.comComando(sql);
        }
    }
}

void Conexao::conferirSessao(const QString& sql) {
    if (!m_pg)
        throw ErroBD(TipoErroBD::Conexao, QStringLiteral("Conexão fechada"), {}, sql);

    if (m_perdida && (m_restauradaPorFora || !restabelecer()))
        throw ErroBD(TipoErroBD::Conexao,
                     m_profundidade > 0
                         ? QStringLiteral("Conexão perdida no meio de uma transação; nada dela foi gravado")
                     : SessaoPresa(*this)
                         ? QStringLiteral("Conexão perdida no meio de uma operação que dependia da sessão; ela não continua")
                     : m_restauradaPorFora && m_espera.restanteMs() == 0
                         ? QStringLiteral("Sem conexão com o banco de dados; reconectando")
                         : QStringLiteral("Sem conexão com o banco de dados; nova tentativa em %1 s")
                               .arg((m_espera.restanteMs() + 999) / 1000),
                     {}, sql);
}

Resultado Conexao::enviar(const QString& sql, const QVariantList& valores, const QByteArray* preparado) {
    const ParametrosLigados p(valores);
    ++m_comandos;
    ++g_comandosGlobal;
    QElapsedTimer desde;
    desde.start();
    const int enviado =
        preparado ? PQsendQueryPrepared(pg(m_pg), preparado->constData(), p.quantos(), p.ptrs.data(),
                                        p.tamanhos.data(), p.formatos.data(), 0)
                  : PQsendQueryParams(pg(m_pg), sql.toUtf8().constData(), p.quantos(), nullptr, p.ptrs.data(),
                                      p.tamanhos.data(), p.formatos.data(), 0);
    void* res = enviado ? colher(sql) : nullptr;
    return concluir(res, sql, desde.elapsed());
}

struct Conexao::EsperaResposta {
    explicit EsperaResposta(const Conexao* c) : dono(c) { desde.start(); }
    // the wait sign asked for goes away with the wait, however it ends
    ~EsperaResposta() {
        if (avisado)
            if (AoEsperarServidor f = g_aoEsperar.load())
                f(dono, false);
    }
    const Conexao* dono;
    QElapsedTimer desde;
    qint64 proximaSonda = SondaAposMs;
    qint64 inicioSonda = 0;
    std::unique_ptr<SondaServidor> sonda;
    bool avisado = false;
    qint64 proximoCancelamento = -1; // when the cancel request goes (again); -1 none yet
    qint64 inicioCancelamento = -1;  // when the first went
    bool cancelamentoIgnorado = false; // the server did not stop the statement
};

namespace {
// The server is asked to stop the session's statement from a thread of its
// own: a server that hangs holds that thread, never the wait.
void pedirCancelamento(PGconn* c) {
    PGcancel* pc = PQgetCancel(c);
    if (!pc)
        return;
    std::thread([pc] {
        char erro[256];
        PQcancel(pc, erro, sizeof erro);
        PQfreeCancel(pc);
    }).detach();
}
} // namespace

bool Conexao::aguardar(EsperaResposta& e, QString& motivo) {
    PGconn* c = pg(m_pg);
    for (;;) {
        // nothing sent is kept back once a send failed: the answer is awaited
        const int pendente = std::max(0, PQflush(c));
        const bool leu = PQconsumeInput(c);
        const int sock = PQsocket(c);
        // a broken session: PQgetResult gives its failure without waiting
        if (!leu || sock < 0 || PQstatus(c) == CONNECTION_BAD)
            return true;
        if (pendente == 0 && !PQisBusy(c))
            return true;
        const qint64 agora = e.desde.elapsed();
        const bool cancelando = m_cancelamento && m_cancelamento->load();
        if (cancelando && agora >= e.proximoCancelamento) {
            pedirCancelamento(c);
            e.proximoCancelamento = agora + 1000;
            if (e.inicioCancelamento < 0)
                e.inicioCancelamento = agora;
        }
        // a server process that does not stop (stopped itself, stuck) keeps
        // the session busy: it is given up, the next work gets a free one
        if (cancelando && e.inicioCancelamento >= 0 && agora - e.inicioCancelamento >= EsperaCancelamentoMs) {
            e.cancelamentoIgnorado = true;
            motivo = QStringLiteral("o servidor não parou o comando cancelado em %1 s")
                         .arg(EsperaCancelamentoMs / 1000);
            return false;
        }
        if (!e.avisado && agora >= AvisoEsperaMs) {
            e.avisado = true;
            if (AoEsperarServidor f = g_aoEsperar.load())
                f(this, true);
        }
        if (agora >= m_limiteMs + MargemComandoMs) {
            motivo = QStringLiteral("o servidor não respondeu ao comando em %1 s (limite de %2 s)")
                         .arg(agora / 1000)
                         .arg(m_limiteMs / 1000);
            return false;
        }
        if (!e.sonda && agora >= e.proximaSonda) {
            e.sonda = std::make_unique<SondaServidor>(EnderecoServidor::doSocket(sock));
            e.inicioSonda = agora;
        }
        if (e.sonda) {
            if (e.sonda->estado() == SondaServidor::Estado::Respondeu) {
                e.sonda.reset();
                e.proximaSonda = agora + SondaAposMs;
            } else if (e.sonda->estado() == SondaServidor::Estado::SemResposta) {
                motivo = QStringLiteral("o servidor ") + e.sonda->motivo();
                return false;
            } else if (agora - e.inicioSonda >= TempoSondaMs) {
                motivo = QStringLiteral("o servidor não respondeu em %1 s").arg((agora + 999) / 1000);
                return false;
            }
        }
        qint64 ate = m_limiteMs + MargemComandoMs;
        if (!e.avisado)
            ate = std::min<qint64>(ate, AvisoEsperaMs);
        ate = std::min(ate, e.sonda ? e.inicioSonda + TempoSondaMs : e.proximaSonda);
        // a flag that may be raised is looked at often; once raised, at each resend
        if (m_cancelamento)
            ate = std::min(ate, cancelando ? std::min(e.proximoCancelamento, e.inicioCancelamento + EsperaCancelamentoMs)
                                           : agora + 50);
        pollfd p[2] = {{sock, short(POLLIN | (pendente ? POLLOUT : 0)), 0},
                       {e.sonda ? e.sonda->fd() : -1, e.sonda ? e.sonda->eventos() : short(0), 0}};
        const int n = ::poll(p, e.sonda ? 2 : 1, int(std::clamp<qint64>(ate - agora, 1, 1000)));
        if (n < 0 && errno != EINTR)
            return true;
        if (n <= 0)
            continue;
        if (p[0].revents & POLLIN) {
            // bytes from the server: it is alive
            e.sonda.reset();
            e.proximaSonda = e.desde.elapsed() + SondaAposMs;
        } else if (e.sonda && p[1].revents && e.sonda->avancar(p[1].revents) == SondaServidor::Estado::SemResposta) {
            motivo = QStringLiteral("o servidor ") + e.sonda->motivo();
            return false;
        }
    }
}

void* Conexao::colher(const QString& sql) {
    EsperaResposta e(this);
    PGresult* ultimo = nullptr;
    for (;;) {
        QString motivo;
        if (!aguardar(e, motivo)) {
            PQclear(ultimo);
            semResposta(e, motivo, sql);
        }
        PGresult* r = PQgetResult(pg(m_pg));
        if (!r)
            break;
        // as PQexec: the last result, but a failure is not hidden by a later one
        if (ultimo && PQresultStatus(ultimo) == PGRES_FATAL_ERROR) {
            PQclear(r);
            continue;
        }
        PQclear(ultimo);
        ultimo = r;
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH ||
            PQstatus(pg(m_pg)) == CONNECTION_BAD)
            break;
    }
    return ultimo;
}

void Conexao::fecharSocket() {
    // what the server (or a relay) holds of the session ends with it; the
    // handle itself is freed when the connection is made again
    if (m_pg && PQsocket(pg(m_pg)) >= 0)
        ::shutdown(PQsocket(pg(m_pg)), SHUT_RDWR);
}

void Conexao::desistir(const QString& motivo, const QString& sql) {
    const EnderecoServidor endereco = enderecoServidor();
    fecharSocket();
    marcarPerdida();
    ErroBD e(TipoErroBD::Conexao,
             QStringLiteral("O servidor do banco de dados (%1) parou de responder: %2; a sessão foi encerrada")
                 .arg(endereco.texto(), motivo),
             {}, sql);
    e.definirSemResposta();
    registrarErroBD(e);
    throw e;
}

void Conexao::semResposta(const EsperaResposta& e, const QString& motivo, const QString& sql) {
    if (!e.cancelamentoIgnorado)
        desistir(motivo, sql);
    // the work was called off and its statement still runs there: the
    // session goes, the server's process ends when it finds it gone
    fecharSocket();
    marcarPerdida();
    ErroBD erro(TipoErroBD::Outro, QStringLiteral("Comando cancelado: %1; a sessão foi encerrada").arg(motivo), {}, sql);
    registrarErroBD(erro);
    throw erro;
}

EnderecoServidor Conexao::enderecoServidor() const {
    return EnderecoServidor::doSocket(m_pg ? PQsocket(pg(m_pg)) : -1);
}

bool Conexao::abandonarSemResposta(const QString& motivo) {
    if (!m_pg || m_perdida || m_profundidade > 0 || SessaoPresa(*this))
        return false;
    const EnderecoServidor endereco = enderecoServidor();
    fecharSocket();
    marcarPerdida();
    ErroBD e(TipoErroBD::Conexao,
             QStringLiteral("O servidor do banco de dados (%1) parou de responder%2; a sessão foi encerrada")
                 .arg(endereco.texto(), motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
    e.definirSemResposta();
    registrarErroBD(e);
    return true;
}

Resultado Conexao::concluir(void* resultado, const QString& sql, qint64 decorridoMs) {
    PGresult* res = static_cast<PGresult*>(resultado);
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
        QString msg, sqlstate;
        if (res) {
            const char* prim = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            const char* det = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL);
            const char* code = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            msg = QString::fromUtf8(prim ? prim : PQresultErrorMessage(res)).trimmed();
            if (det)
                msg += QStringLiteral(" (") + QString::fromUtf8(det).trimmed() + QLatin1Char(')');
            sqlstate = QString::fromLatin1(code ? code : "");
            PQclear(res);
        }
        if (msg.isEmpty())
            msg = QString::fromUtf8(PQerrorMessage(pg(m_pg))).trimmed();
        TipoErroBD tipo = ErroBD::tipoDoSqlstate(sqlstate);
        // a cancel someone asked for before the limit is no time-out
        if (tipo == TipoErroBD::TempoEsgotado && decorridoMs + 500 < m_limiteMs)
            tipo = TipoErroBD::Outro;
        if (PQstatus(pg(m_pg)) != CONNECTION_OK) {
            tipo = TipoErroBD::Conexao;
            marcarPerdida();
        } else if (tipo == TipoErroBD::Conexao) {
            // the server ended the session (administrator command, shutdown)
            marcarPerdida();
        }
        ErroBD e(tipo, msg, sqlstate, sql);
        registrarErroBD(e);
        throw e;
    }
    auto d = std::make_shared<Resultado::Dados>();
    d->res = res;
    const int nc = PQnfields(res);
    d->colunas.reserve(size_t(nc));
    for (int c = 0; c < nc; ++c) {
        ColunaResultado col;
        col.nome = QString::fromUtf8(PQfname(res, c));
        col.tipoOid = PQftype(res, c);
        col.modificador = PQfmod(res, c);
        col.tabelaOid = PQftable(res, c);
        col.colunaTabela = PQftablecol(res, c);
        d->colunas.push_back(col);
    }
    return Resultado(std::move(d));
}

std::vector<void*> Conexao::enviarJuntos(const std::vector<std::pair<QString, QVariantList>>& comandos) {
    PGconn* c = pg(m_pg);
    std::vector<void*> resultados(comandos.size(), nullptr);
    if (!PQenterPipelineMode(c))
        return resultados;
    bool enviados = true;
    for (const auto& [sql, valores] : comandos) {
        const ParametrosLigados p(valores);
        ++m_comandos;
        ++g_comandosGlobal;
        if (!PQsendQueryParams(c, sql.toUtf8().constData(), p.quantos(), nullptr, p.ptrs.data(), p.tamanhos.data(),
                               p.formatos.data(), 0)) {
            enviados = false;
            break;
        }
    }
    // Every answer is waited for as a single statement's is: the time limit,
    // the probe of a server that stopped answering, the wait sign.
    EsperaResposta e(this);
    const auto proximo = [&]() -> PGresult* {
        QString motivo;
        if (!aguardar(e, motivo)) {
            for (void* x : resultados)
                PQclear(static_cast<PGresult*>(x));
            semResposta(e, motivo, comandos.size() > 1 ? comandos[1].first : comandos.front().first);
        }
        return PQgetResult(c);
    };
    // the sync sends them all and ends the pipeline's implicit part
    if (enviados && PQpipelineSync(c)) {
        // each statement's result, then the end of its results
        for (size_t i = 0; i < comandos.size() && PQstatus(c) == CONNECTION_OK; ++i) {
            PGresult* r = proximo();
            if (!r || PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            resultados[i] = r;
            while (PGresult* mais = proximo())
                PQclear(mais);
        }
        while (PQstatus(c) == CONNECTION_OK) {
            PGresult* r = proximo();
            const bool fim = !r || PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (fim)
                break;
        }
    }
    // a session left in pipeline mode runs nothing else: it is made again
    if (!PQexitPipelineMode(c))
        marcarPerdida();
    return resultados;
}

qint64 Conexao::contadorGlobal() { return g_comandosGlobal.load(); }

void Conexao::bloquearConsultivo(qint64 chave) {
    executar(QStringLiteral("select pg_advisory_lock(:k)"), {{QStringLiteral("k"), chave}});
}

bool Conexao::tentarBloquearConsultivo(qint64 chave) {
    return executar(QStringLiteral("select pg_try_advisory_lock(:k)"), {{QStringLiteral("k"), chave}})
        .unicoValor()
        .toBool();
}

void Conexao::liberarConsultivo(qint64 chave) {
    executar(QStringLiteral("select pg_advisory_unlock(:k)"), {{QStringLiteral("k"), chave}});
}

void Conexao::bloquearConsultivoTransacao(qint64 chave) {
    if (m_profundidade == 0)
        throw ErroBD(TipoErroBD::Uso,
                     QStringLiteral("Bloqueio de transação pedido fora de uma transação"));
    executar(QStringLiteral("select pg_advisory_xact_lock(:k)"), {{QStringLiteral("k"), chave}});
}

namespace {
thread_local int g_transacoesAbertas = 0;
} // namespace

int TransacoesAbertasNaThread() { return g_transacoesAbertas; }

Transacao::Transacao(Conexao& c) : m_c(c), m_nivel(c.m_profundidade + 1) {
    if (m_nivel == 1) {
        m_c.executarPosicional(QStringLiteral("begin"), {});
        ++g_transacoesAbertas;
    } else
        m_c.executarPosicional(QStringLiteral("savepoint mesalto_sp_%1").arg(m_nivel), {});
    m_c.m_profundidade = m_nivel;
}

Transacao::~Transacao() {
    if (m_ativa) {
        try {
            desfazer();
        } catch (...) {
            // The connection is gone or broken; nothing more can be undone here.
            m_c.m_profundidade = m_nivel - 1;
        }
    }
}

void Transacao::confirmar() {
    if (!m_ativa)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Transação já encerrada"));
    if (m_c.m_profundidade != m_nivel)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Transação interna ainda aberta"));
    if (m_c.m_perdida) {
        // the server dropped the session: what it held is gone, and a commit
        // on a new session would report work that never was
        m_ativa = false;
        m_c.m_profundidade = m_nivel - 1;
        if (m_nivel == 1) {
            --g_transacoesAbertas;
            m_c.m_aoConfirmar.clear();
        }
        throw ErroBD(TipoErroBD::Conexao,
                     QStringLiteral("Conexão perdida antes de confirmar; nada foi gravado"));
    }
    if (m_nivel == 1) {
        // COMMIT of a failed transaction silently rolls back: refuse it instead.
        if (PQtransactionStatus(pg(m_c.nativo())) == PQTRANS_INERROR) {
            desfazer();
            throw ErroBD(TipoErroBD::Uso,
                         QStringLiteral("A transação falhou e foi desfeita; nada foi gravado"));
        }
        if (!m_c.m_aoConfirmar.empty()) {
            confirmarJuntos(nullptr, nullptr, {});
            return;
        }
        m_ativa = false;
        m_c.m_profundidade = 0;
        --g_transacoesAbertas;
        try {
            m_c.executarPosicional(QStringLiteral("commit"), {});
        } catch (const ErroBD& e) {
            // a session the server ended for idling never reached the commit
            if (e.tipo() != TipoErroBD::Conexao || e.transacaoParada())
                throw;
            // the commit may have reached the server before the connection went
            ErroBD incerto(e.tipo(), e.mensagem(), e.sqlstate(), e.comando());
            incerto.definirResultadoIncerto();
            throw incerto;
        }
    } else {
        m_c.executarPosicional(QStringLiteral("release savepoint mesalto_sp_%1").arg(m_nivel), {});
        m_ativa = false;
        m_c.m_profundidade = m_nivel - 1;
        // what it held for the commit is now the enclosing unit's
        for (auto& a : m_c.m_aoConfirmar)
            a.nivel = std::min(a.nivel, m_nivel - 1);
    }
}

Resultado Transacao::confirmarCom(const QString& sql, const Parametros& p) {
    if (m_nivel != 1)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Confirmação com comando pedida numa transação interna"), {}, sql);
    if (!m_ativa)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Transação já encerrada"));
    if (m_c.m_profundidade != m_nivel)
        throw ErroBD(TipoErroBD::Uso, QStringLiteral("Transação interna ainda aberta"));
    const SqlPosicional pos = paraPosicional(sql);
    const QVariantList valores = valoresPosicionais(pos, p, sql);
    if (m_c.m_perdida || PQtransactionStatus(pg(m_c.nativo())) == PQTRANS_INERROR) {
        // as confirmar: a session gone, or work already failed, commits nothing
        confirmar();
        return {};
    }
    return confirmarJuntos(&pos.sql, &valores, sql);
}

Resultado Transacao::confirmarJuntos(const QString* sql, const QVariantList* valores, const QString& original) {
    const QString ponto = QStringLiteral("mesalto_sp_confirmacao");
    const bool comPonto = sql != nullptr;
    // each statement as sent, and as it is named in its error
    std::vector<std::pair<QString, QVariantList>> comandos;
    QStringList nomes;
    if (comPonto) {
        comandos.push_back({QStringLiteral("savepoint ") + ponto, {}});
        nomes << comandos.back().first;
        comandos.push_back({*sql, *valores});
        nomes << original;
    }
    for (const auto& a : m_c.m_aoConfirmar) {
        comandos.push_back({a.sql, a.valores});
        nomes << a.original;
    }
    comandos.push_back({QStringLiteral("commit"), {}});
    nomes << QStringLiteral("commit");
    const size_t commit = comandos.size() - 1;
    const auto encerrar = [&] {
        m_ativa = false;
        m_c.m_profundidade = 0;
        --g_transacoesAbertas;
        m_c.m_aoConfirmar.clear();
    };
    std::vector<void*> r;
    try {
        r = m_c.enviarJuntos(comandos);
    } catch (const ErroBD& e) {
        // the server stopped answering with the commit on its way: the
        // transaction is over, and maybe committed
        encerrar();
        if (e.tipo() != TipoErroBD::Conexao || e.transacaoParada())
            throw;
        ErroBD incerto(e);
        incerto.definirResultadoIncerto();
        throw incerto;
    }
    const auto certo = [](void* x) {
        const ExecStatusType st = x ? PQresultStatus(static_cast<PGresult*>(x)) : PGRES_FATAL_ERROR;
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    };
    const auto liberar = [&](void* manter) {
        for (void* x : r)
            if (x != manter)
                PQclear(static_cast<PGresult*>(x));
    };
    const bool perdida = m_c.m_perdida || PQstatus(pg(m_c.nativo())) != CONNECTION_OK;
    size_t recusado = commit;
    for (size_t i = 0; i < commit && recusado == commit; ++i)
        if (!certo(r[i]))
            recusado = i;
    if (!perdida && recusado < commit) {
        // the server refused one and skipped the commit
        void* falha = r[recusado];
        liberar(falha);
        if (comPonto) {
            // back to before `sql`, the unit goes on (a savepoint that failed
            // leaves it failed: its owner rolls it back)
            if (recusado > 0) {
                try {
                    m_c.executarPosicional(QStringLiteral("rollback to savepoint ") + ponto, {});
                } catch (const ErroBD&) {
                }
            }
        } else {
            // nothing to go back to: the unit is undone
            try {
                desfazer();
            } catch (const ErroBD&) {
            }
        }
        m_c.concluir(falha, nomes[int(recusado)]); // throws the statement's error
    }
    // the commit went with them: the transaction ended, and with the
    // connection gone before every answer came, maybe committed
    encerrar();
    size_t falhou = comandos.size();
    for (size_t i = 0; i < comandos.size() && falhou == comandos.size(); ++i)
        if (!certo(r[i]))
            falhou = i;
    if (falhou < comandos.size()) {
        void* falha = r[falhou];
        liberar(falha);
        try {
            m_c.concluir(falha, nomes[int(falhou)]);
        } catch (const ErroBD& e) {
            if (e.tipo() != TipoErroBD::Conexao || e.transacaoParada())
                throw;
            ErroBD incerto(e.tipo(), e.mensagem(), e.sqlstate(), e.comando());
            incerto.definirResultadoIncerto();
            throw incerto;
        }
    }
    if (!comPonto) {
        liberar(nullptr);
        return {};
    }
    liberar(r[1]);
    return m_c.concluir(r[1], original);
}

void Transacao::desfazer() {
    if (!m_ativa)
        return;
    m_ativa = false;
    m_c.m_profundidade = m_nivel - 1;
    // what was held for the commit inside it goes with it
    std::erase_if(m_c.m_aoConfirmar, [this](const Conexao::ComandoAoConfirmar& a) { return a.nivel >= m_nivel; });
    if (m_nivel == 1)
        --g_transacoesAbertas;
    if (m_c.m_perdida)
        return; // the server already dropped the transaction with the session
    if (m_nivel == 1) {
        m_c.executarPosicional(QStringLiteral("rollback"), {});
    } else {
        m_c.executarPosicional(QStringLiteral("rollback to savepoint mesalto_sp_%1").arg(m_nivel), {});
        m_c.executarPosicional(QStringLiteral("release savepoint mesalto_sp_%1").arg(m_nivel), {});
    }
}

LimiteDeComando::LimiteDeComando(Conexao& c, int segundos) : m_c(c) {
    if (!c.m_pg || c.m_perdida || c.m_profundidade > 0)
        return;
    const int ms = limiteMs(segundos > 0 ? segundos : c.m_param.tempoLimiteLongoSeg, c.m_param);
    if (ms == c.m_limiteMs)
        return;
    c.executarPosicional(QStringLiteral("select set_config('statement_timeout', $1, false)"), {QString::number(ms)});
    c.m_limiteMs = ms;
    m_ativo = true;
}

LimiteDeComando::~LimiteDeComando() {
    if (!m_ativo)
        return;
    const int padrao = limiteComandoMs(m_c.m_param);
    if (m_c.m_limiteMs == padrao)
        return; // a new session started with it
    if (m_c.m_perdida) {
        m_c.m_limiteMs = padrao; // so will the next
        return;
    }
    try {
        m_c.executarPosicional(QStringLiteral("select set_config('statement_timeout', $1, false)"),
                               {QString::number(padrao)});
        m_c.m_limiteMs = padrao;
    } catch (...) {
    }
}

BloqueioConsultivo::BloqueioConsultivo(Conexao& c, qint64 chave) : m_c(c), m_chave(chave) {
    m_c.bloquearConsultivo(chave);
}

BloqueioConsultivo::~BloqueioConsultivo() {
    try {
        m_c.liberarConsultivo(m_chave);
    } catch (...) {
    }
}

} // namespace mesalto::bd
