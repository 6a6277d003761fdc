#include "nuvem/dashboard_sync.h"

#include "nuvem/dashboard_store.h"
#include "orm/funcoes_sql.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "shell/dm1.h"
#include "shell/log.h"

#include <QSet>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

Q_LOGGING_CATEGORY(lcDashboardSync, "mesalto.dashboard")

namespace mesalto::nuvem {

namespace {

constexpr int LoteMaximo = 25;
constexpr int CandidatosPorLote = 100;
constexpr int TamanhoCompactar = 2048;
constexpr int TentativasAteFalha = 50;
constexpr int ReservaVencidaSeg = 600;
constexpr int DevolucaoMs = 60000;
constexpr int ValidadeChaveMs = 60000;
constexpr int IntervaloLogSeg = 600;

// An auto-reset event.
class Evento {
public:
    void sinalizar() {
        {
            std::lock_guard g(m_m);
            m_sinal = true;
        }
        m_cv.notify_all();
    }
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

struct Estado {
    std::mutex lock;
    std::optional<bd::ParametrosConexao> parametros;
    ConfiguracaoDashboard cfg = configuracaoDashboardPadrao();
    Evento eventoEnfileirar, eventoEnviar;
    std::unique_ptr<std::thread> threadEnfileirar, threadEnviar;
    std::atomic<bool> pararEnfileirar{false}, pararEnviar{false};
    std::optional<bool> chaveResposta;
    QDateTime chaveAte;
    int loteProfundidade = 0;
    bool loteChave = false;
    bool lotePendente = false;
    QDateTime pausaAte;
    QString ultimoLog;
    QDateTime ultimoLogEm;
    std::function<TContextoRetrato()> contextoRetrato;
    // back-office sweep: never disabled once enabled
    bool varreduraAtiva = false;
    QString varreduraCnpj;
    QDateTime proximaVarredura;
};

Estado& estado() {
    static Estado e;
    return e;
}

QDateTime agoraServidor(bd::Conexao& conn) {
    return conn.executar(QStringLiteral("select clock_timestamp()::timestamp(3)")).unicoValor().toDateTime();
}

std::unique_ptr<bd::Conexao> novaConexaoWorker() {
    std::optional<bd::ParametrosConexao> p;
    {
        std::lock_guard g(estado().lock);
        p = estado().parametros;
    }
    if (!p)
        throw std::runtime_error("Configuracao de conexao do dashboard nao informada");
    auto c = std::make_unique<bd::Conexao>(*p);
    return c;
}

QString textoErro(const QString& t) {
    return t.trimmed().left(1000);
}

bool transitorio(int status) {
    static const QSet<int> s{401, 403, 404, 407, 408, 429, 502, 503, 504};
    return status < 1 || s.contains(status);
}

QString textoResposta(const http::Resposta& r) {
    if (!r.transportou())
        return QStringLiteral("Falha de comunicacao: ") + r.erro;
    return QStringLiteral("HTTP %1 %2").arg(r.status).arg(QString::fromUtf8(r.corpo).left(400));
}

// Settlements of one reservation: each names the reservation window, so a row
// claimed again or replaced meanwhile is left alone.
const QString janela = QStringLiteral(
    " where id = :id and status_fila = 'ENVIANDO' and ultima_tentativa_em between :reservado_de and :reservado_ate");

bd::Parametros parametrosJanela(const TDashboardFilaItem& i) {
    return {{QStringLiteral("id"), i.Id},
            {QStringLiteral("reservado_de"), i.ReservadoEm.addMSecs(-1)},
            {QStringLiteral("reservado_ate"), i.ReservadoEm.addMSecs(1)}};
}

void MarcarMovimentoEnviado(bd::Conexao& conn, const TDashboardFilaItem& i) {
    auto p = parametrosJanela(i);
    const QDateTime agora = agoraServidor(conn);
    p.definir(QStringLiteral("enviado_em"), agora);
    p.definir(QStringLiteral("updated_at"), agora);
    conn.executar(QStringLiteral("update dashboard_movimento set status_fila = 'ENVIADO', enviado_em = :enviado_em, "
                                 "proxima_tentativa_em = null, ultimo_erro = '', updated_at = :updated_at") +
                      janela,
                  p);
}

void MarcarMovimentoComErro(bd::Conexao& conn, const TDashboardFilaItem& i, const QString& erro) {
    auto p = parametrosJanela(i);
    const QDateTime agora = agoraServidor(conn);
    const bool falha = i.TentativaAtual >= TentativasAteFalha;
    p.definir(QStringLiteral("status_fila"), falha ? QStringLiteral("FALHA") : QStringLiteral("ERRO"));
    p.definir(QStringLiteral("proxima_tentativa_em"),
              falha ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(agora.addSecs(EsperaDaTentativa(i.TentativaAtual))));
    p.definir(QStringLiteral("ultimo_erro"), textoErro(erro));
    p.definir(QStringLiteral("updated_at"), agora);
    conn.executar(QStringLiteral("update dashboard_movimento set status_fila = :status_fila, "
                                 "proxima_tentativa_em = :proxima_tentativa_em, ultimo_erro = :ultimo_erro, "
                                 "updated_at = :updated_at") +
                      janela,
                  p);
}

void DevolverTentativaMovimento(bd::Conexao& conn, const TDashboardFilaItem& i, const QString& erro) {
    auto p = parametrosJanela(i);
    const QDateTime agora = agoraServidor(conn);
    p.definir(QStringLiteral("proxima_tentativa_em"), agora.addMSecs(DevolucaoMs));
    p.definir(QStringLiteral("ultimo_erro"), textoErro(erro));
    p.definir(QStringLiteral("updated_at"), agora);
    conn.executar(QStringLiteral("update dashboard_movimento set status_fila = 'ERRO', tentativas = case when "
                                 "tentativas > 0 then tentativas - 1 else 0 end, proxima_tentativa_em = "
                                 ":proxima_tentativa_em, ultimo_erro = :ultimo_erro, updated_at = :updated_at") +
                      janela,
                  p);
}

QString corpoDe(const std::vector<TDashboardFilaItem>& itens) {
    QString corpo;
    if (itens.size() == 1) {
        corpo = itens.front().PayloadJson;
    } else {
        QStringList partes;
        for (const auto& i : itens)
            partes << i.PayloadJson;
        corpo = QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return corpo.size() >= TamanhoCompactar ? orm::CompactarTexto(corpo) : corpo;
}

struct Contexto {
    bd::Conexao& conn;
    const ConfiguracaoDashboard& cfg;
    const QString& chave;
    ResultadoEnvio& r;
};

// false: a transient failure (the pass stops).
bool EnviarItem(Contexto& c, const TDashboardFilaItem& i) {
    ++c.r.requisicoes;
    const auto resp = PostarDashboard(c.cfg, c.chave, i.CnpjEmitente, corpoDe({i}));
    const QString texto = textoResposta(resp);
    if (!resp.transportou() || transitorio(resp.status)) {
        DevolverTentativaMovimento(c.conn, i, texto);
        return false;
    }
    if (resp.ok()) {
        MarcarMovimentoEnviado(c.conn, i);
        ++c.r.enviados;
    } else {
        MarcarMovimentoComErro(c.conn, i, texto);
    }
    return true;
}

void EnviarLote(Contexto& c, const std::vector<TDashboardFilaItem>& itens) {
    const QString cnpj = itens.front().CnpjEmitente;
    ++c.r.requisicoes;
    const auto resp = PostarDashboard(c.cfg, c.chave, cnpj, corpoDe(itens));
    const QString texto = textoResposta(resp);
    if (resp.ok()) {
        for (const auto& i : itens)
            MarcarMovimentoEnviado(c.conn, i);
        c.r.enviados += int(itens.size());
        return;
    }
    if (!resp.transportou() || transitorio(resp.status)) {
        RegistrarDepuracaoDashboard(QStringLiteral("WorkerBatch ") + cnpj, texto);
        for (const auto& i : itens)
            DevolverTentativaMovimento(c.conn, i, texto);
        c.r.parar = true;
        return;
    }
    if (itens.size() == 1) {
        MarcarMovimentoComErro(c.conn, itens.front(), texto);
        return;
    }
    RegistrarDepuracaoDashboard(QStringLiteral("WorkerBatch ") + cnpj,
                                QStringLiteral("Reenvio item a item apos recusa do lote: ") + texto);
    for (size_t k = 0; k < itens.size(); ++k) {
        if (EnviarItem(c, itens[k]))
            continue;
        const QString erro = c.conn.executar(QStringLiteral("select ultimo_erro from dashboard_movimento where id = :id"),
                                             {{QStringLiteral("id"), itens[k].Id}})
                                 .unicoValor()
                                 .toString();
        for (size_t j = k + 1; j < itens.size(); ++j)
            DevolverTentativaMovimento(c.conn, itens[j], erro);
        c.r.parar = true;
        return;
    }
}

int ProcessarLote(Contexto& c, QSet<int>& tratados) {
    const QDateTime agora = agoraServidor(c.conn);
    const QDateTime vencida = agora.addSecs(-ReservaVencidaSeg);
    static const QString devidos = QStringLiteral(
        "((status_fila in ('PENDENTE', 'ERRO') and (proxima_tentativa_em is null or proxima_tentativa_em <= :agora)) "
        "or (status_fila = 'ENVIANDO' and coalesce(ultima_tentativa_em, created_at) <= :stale))");
    const auto candidatos = c.conn.executar(
        QStringLiteral("select id, cnpj_emitente from dashboard_movimento where ") + devidos +
            QStringLiteral(" order by cnpj_emitente, created_at limit %1").arg(CandidatosPorLote),
        {{QStringLiteral("agora"), agora}, {QStringLiteral("stale"), vencida}});
    QList<int> lote;
    QString cnpjLote;
    for (int l = 0; l < candidatos.linhas(); ++l) {
        const int id = candidatos.valor(l, 0).toInt();
        const QString cnpj = candidatos.valor(l, 1).toString().trimmed();
        if (!lote.isEmpty() && (cnpj.compare(cnpjLote, Qt::CaseInsensitive) != 0 || lote.size() >= LoteMaximo))
            break;
        if (tratados.contains(id))
            continue;
        // one guarded update, committed before anything is posted
        const auto r = c.conn.executar(
            QStringLiteral("update dashboard_movimento set status_fila = 'ENVIANDO', tentativas = coalesce(tentativas, 0) "
                           "+ 1, ultima_tentativa_em = :agora, proxima_tentativa_em = null, ultimo_erro = '', "
                           "updated_at = :agora where id = :id and ") +
                devidos,
            {{QStringLiteral("id"), id}, {QStringLiteral("agora"), agora}, {QStringLiteral("stale"), vencida}});
        if (r.linhasAfetadas() != 1)
            continue; // claimed by another workstation meanwhile
        if (lote.isEmpty())
            cnpjLote = cnpj;
        lote << id;
        tratados.insert(id);
    }
    if (lote.isEmpty())
        return 0;
    ++c.r.lotes;
    const auto linhas = c.conn.executar(
        QStringLiteral("select id, tentativas, payload_json from dashboard_movimento where status_fila = 'ENVIANDO' "
                       "and ultima_tentativa_em between :reservado_de and :reservado_ate order by created_at"),
        {{QStringLiteral("reservado_de"), agora.addMSecs(-1)}, {QStringLiteral("reservado_ate"), agora.addMSecs(1)}});
    std::vector<TDashboardFilaItem> itens;
    for (int l = 0; l < linhas.linhas(); ++l) {
        TDashboardFilaItem i;
        i.Id = linhas.valor(l, 0).toInt();
        if (!lote.contains(i.Id))
            continue;
        i.TentativaAtual = linhas.valor(l, 1).toInt();
        i.PayloadJson = linhas.valor(l, 2).toString().trimmed();
        i.CnpjEmitente = cnpjLote;
        i.ReservadoEm = agora;
        if (i.PayloadJson.isEmpty()) {
            MarcarMovimentoComErro(c.conn, i, QStringLiteral("payload_json vazio"));
            continue;
        }
        itens.push_back(std::move(i));
    }
    if (!itens.empty())
        EnviarLote(c, itens);
    return int(lote.size());
}

void lacoEnfileirar() {
    Estado& e = estado();
    for (;;) {
        int espera;
        {
            std::lock_guard g(e.lock);
            espera = e.cfg.esperaMs;
        }
        e.eventoEnfileirar.esperar(espera);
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

void lacoEnviar() {
    Estado& e = estado();
    for (;;) {
        ConfiguracaoDashboard cfg;
        {
            std::lock_guard g(e.lock);
            cfg = e.cfg;
        }
        e.eventoEnviar.esperar(cfg.esperaMs);
        if (e.pararEnviar.load())
            return;
        {
            std::lock_guard g(e.lock);
            if (!e.parametros || (e.pausaAte.isValid() && Relogio::agora() < e.pausaAte))
                continue;
        }
        try {
            auto conn = novaConexaoWorker();
            const auto r = ExecutarEnvio(*conn, cfg);
            if (r.parar) {
                std::lock_guard g(e.lock);
                e.pausaAte = Relogio::agora().addMSecs(cfg.pausaMs);
            }
        } catch (const std::exception& ex) {
            RegistrarFalhaDashboard(QStringLiteral("Worker"), QString::fromUtf8(ex.what()));
        }
    }
}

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
        tem = !ChaveApiDashboard(*conn).isEmpty();
    } catch (...) {
        return std::nullopt;
    }
    std::lock_guard g(estado().lock);
    estado().chaveResposta = tem;
    estado().chaveAte = Relogio::agora().addMSecs(ValidadeChaveMs);
    return tem;
}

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
        std::function<TContextoRetrato()> fonte;
        {
            std::lock_guard g(estado().lock);
            fonte = estado().contextoRetrato;
        }
        if (fonte)
            ctx = fonte();
    }
    try {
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
        std::lock_guard g(estado().lock);
        if (texto == estado().ultimoLog && estado().ultimoLogEm.isValid() &&
            estado().ultimoLogEm.secsTo(agora) < IntervaloLogSeg)
            return;
        estado().ultimoLog = texto;
        estado().ultimoLogEm = agora;
    }
    try {
        shell::GravarLog(QStringLiteral("DashboardSync.") + contexto, mensagem.trimmed());
    } catch (...) {
    }
}

QString ChaveApiDashboard(bd::Conexao& conn) {
    const auto r =
        conn.executar(QStringLiteral("select apikeydashboard from configuracao2 order by codconfiguracao limit 1"));
    if (r.linhas() == 0 || r.ehNulo(0, 0))
        return {};
    return r.valor(0, 0).toString().trimmed();
}

void EnfileirarRetrato(bd::Conexao& conn, std::unique_ptr<TDashboardMovimentoPayload>& payload, int empresaId,
                       const QString& contexto) {
    if (!payload)
        return;
    const auto p = std::move(payload);
    conn.executar(QStringLiteral("insert into dashboard_retrato_pendente (empresa_id, contexto, payload_json) "
                                 "values (:empresa_id, :contexto, :payload_json)"),
                  {{QStringLiteral("empresa_id"), empresaId},
                   {QStringLiteral("contexto"), contexto},
                   {QStringLiteral("payload_json"), p->ToJSON()}});
    TDashboardSync::GarantirIniciado(conn.parametros());
    TDashboardSync::SinalizarEnfileiramento();
}

int GravarRetratosPendentes(bd::Conexao& conn) {
    int gravados = 0;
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
        t.confirmar();
        if (ok) {
            ++gravados;
            TDashboardSync::AvisarRetratoGravado();
        } else {
            RegistrarFalhaDashboard(contexto, QStringLiteral("Retrato nao gravado na fila: ") + erro);
        }
    }
}

int EsperaDaTentativa(int tentativa) {
    return qBound(30, tentativa * 30, 300);
}

http::Resposta PostarDashboard(const ConfiguracaoDashboard& cfg, const QString& chave, const QString& cnpj,
                               const QString& corpo) {
    if (!cfg.endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        http::Resposta r;
        r.falha = http::Falha::Outra;
        r.erro = QStringLiteral("endereco do dashboard deve usar https://");
        return r;
    }
    http::Requisicao q;
    q.metodo = "POST";
    q.url = cfg.endereco + QStringLiteral("dashboard/Receber");
    const QList<QPair<QByteArray, QString>> cabecalhos{
        {"Content-Type", QStringLiteral("text/plain")},
        {"Accept", QStringLiteral("application/json")},
        {"cnpj_emitente", cnpj},
        {"dados_emitente", QStringLiteral("0")},
        {"testar_imei", QStringLiteral("nao")},
        {"apikeydashboard", chave}};
    for (const auto& [nome, valor] : cabecalhos)
        if (!valor.trimmed().isEmpty())
            q.cabecalhos.append({nome, valor.trimmed().toUtf8()});
    q.corpo = corpo.toUtf8();
    q.tempoConexaoMs = cfg.tempoConexaoMs;
    q.tempoTotalMs = cfg.tempoConexaoMs + cfg.tempoLeituraMs;
    q.caBundle = cfg.caBundle;
    return http::executar(q);
}

namespace {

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
        if (devida)
            e.proximaVarredura = agora.addSecs(300);
    }
    if (!devida || cnpj.trimmed().isEmpty())
        return;
    auto conn = novaConexaoWorker();
    if (ChaveApiDashboard(*conn).isEmpty())
        return;
    const QDateTime hoje(agora.date(), QTime(0, 0));
    ExportarRetaguarda(*conn, cnpj, hoje.addDays(-7), hoje.addDays(1), false, QStringLiteral("VarreduraRetaguarda"));
}

ResultadoEnvio ExecutarEnvio(bd::Conexao& conn, const ConfiguracaoDashboard& cfg) {
    ResultadoEnvio r;
    const QString chave = ChaveApiDashboard(conn);
    if (chave.isEmpty())
        return r;
    Contexto c{conn, cfg, chave, r};
    QSet<int> tratados;
    while (ProcessarLote(c, tratados) > 0 && !r.parar) {
    }
    return r;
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
        estado().parametros = principal.parametros();
    }
    GarantirIniciado(principal.parametros());
    estado().eventoEnfileirar.sinalizar();
    estado().eventoEnviar.sinalizar();
}

void TDashboardSync::GarantirIniciado(const bd::ParametrosConexao& p) {
    Estado& e = estado();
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
    const bool tem = verificarChave(conexaoPrincipal()).value_or(false);
    std::lock_guard g(estado().lock);
    if (estado().loteProfundidade == 0) {
        estado().loteChave = tem;
        estado().lotePendente = false;
    }
    ++estado().loteProfundidade;
}

void TDashboardSync::FinalizarLote() {
    bool acordar = false;
    {
        std::lock_guard g(estado().lock);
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
    enfileirarMontado(conn, rotulo, [&](const TContextoRetrato&) {
        return MontarRetratoRetaguarda(conn, CnpjDoEmitente(conn), QStringLiteral("VENDA"), CodVenda);
    });
}

void TDashboardSync::HabilitarVarreduraRetaguarda() {
    if (bd::Conexao* c = conexaoPrincipal())
        HabilitarVarreduraRetaguarda(*c);
}

void TDashboardSync::HabilitarVarreduraRetaguarda(bd::Conexao& conn) {
    const QString cnpj = CnpjDoEmitente(conn);
    {
        std::lock_guard g(estado().lock);
        estado().varreduraAtiva = true;
        estado().varreduraCnpj = cnpj;
        estado().proximaVarredura = QDateTime();
    }
    SinalizarEnfileiramento();
}

int TDashboardSync::ContarRetaguarda(const QDateTime& DataInicial, const QDateTime& DataFinal) {
    bd::Conexao* c = conexaoPrincipal();
    return c ? ContarRetaguarda(*c, DataInicial, DataFinal) : 0;
}

int TDashboardSync::ContarRetaguarda(bd::Conexao& conn, const QDateTime& DataInicial, const QDateTime& DataFinal) {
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
    std::lock_guard g(estado().lock);
    estado().contextoRetrato = std::move(fonte);
}

bool TDashboardSync::Rodando() {
    std::lock_guard g(estado().lock);
    return estado().threadEnfileirar || estado().threadEnviar;
}

void TDashboardSync::DefinirConfiguracao(const ConfiguracaoDashboard& cfg) {
    std::lock_guard g(estado().lock);
    estado().cfg = cfg;
}

ConfiguracaoDashboard TDashboardSync::Configuracao() {
    std::lock_guard g(estado().lock);
    return estado().cfg;
}

} // namespace mesalto::nuvem
