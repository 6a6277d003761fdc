// The dashboard sender: one pass claims the due outbox rows of one CNPJ, posts
// them as one batch (row by row after a refusal of the batch) and settles each
// row by its reservation window.
#include "nuvem/dashboard_sync.h"

#include "orm/funcoes_sql.h"

#include <QSet>
#include <QStringList>

namespace mesalto::nuvem {

namespace {

constexpr int LoteMaximo = 25;
constexpr int CandidatosPorLote = 100;
constexpr int TamanhoCompactar = 2048;
constexpr int TentativasAteFalha = 50;
constexpr int ReservaVencidaSeg = 600;
constexpr int DevolucaoMs = 60000;

QDateTime agoraServidor(bd::Conexao& conn) {
    return conn.executar(QStringLiteral("select clock_timestamp()::timestamp(3)")).unicoValor().toDateTime();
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

} // namespace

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

} // namespace mesalto::nuvem
