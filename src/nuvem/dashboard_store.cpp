#include "nuvem/dashboard_store.h"
#include "plataforma/nucleo/frase_operador.h"

#include "orm/dao.h"
#include "shell/dm1.h"

#include <stdexcept>

namespace mesalto::nuvem {

namespace {

bool temData(const orm::NDateTime& d) {
    return d.HasValue() && d.Value().isValid();
}

QDateTime lerData(const bd::Resultado& r, int linha, const QString& coluna) {
    const int c = r.indiceColuna(coluna);
    if (r.ehNulo(linha, c))
        return {};
    return r.valor(linha, c).toDateTime();
}

} // namespace

QDateTime TController_DashboardMovimento::DataReferencia(const TDashboardMovimento& m) {
    for (const orm::NDateTime* d : {&m.Data_snapshot, &m.Data_cancelamento, &m.Data_fechamento, &m.Data_abertura})
        if (temData(*d))
            return d->Value();
    if (m.Updated_at.isValid())
        return m.Updated_at;
    if (m.Created_at.isValid())
        return m.Created_at;
    return {};
}

std::unique_ptr<TDashboardMovimento> TController_DashboardMovimento::BuscarExistente(bd::Conexao& conn, int,
                                                                                     const TDashboardMovimento& m) {
    static const QString colunas = QStringLiteral(
        "select id, created_at, updated_at, data_snapshot, chave_integracao, imei from dashboard_movimento ");
    bd::Resultado r;
    const QString chave = m.Chave_integracao.trimmed();
    if (!chave.isEmpty())
        r = conn.executar(colunas + QStringLiteral("where chave_integracao = :chave_integracao order by id limit 1"),
                          {{QStringLiteral("chave_integracao"), m.Chave_integracao}});
    if (r.linhas() == 0) {
        const QString origem = m.Origem.trimmed().toUpper();
        if (m.Cnpj_emitente.trimmed().isEmpty() || origem.isEmpty())
            return nullptr;
        QString sql = colunas + QStringLiteral("where origem = :origem and cnpj_emitente = :cnpj_emitente ");
        bd::Parametros p{{QStringLiteral("origem"), m.Origem}, {QStringLiteral("cnpj_emitente"), m.Cnpj_emitente}};
        if (origem == QLatin1String("MESA")) {
            if (!m.Cod_pedido.HasValue())
                return nullptr;
            sql += QStringLiteral("and cod_pedido = :cod_pedido ");
            p.definir(QStringLiteral("cod_pedido"), m.Cod_pedido.Value());
        } else {
            // a sale's server code is not an identity of its own
            const QString servidor = origem == QLatin1String("PDV") ? QString() : m.Cod_movimento_servidor.trimmed();
            if (!servidor.isEmpty() && servidor != QLatin1String("0")) {
                sql += QStringLiteral("and cod_movimento_servidor = :cod_movimento_servidor ");
                p.definir(QStringLiteral("cod_movimento_servidor"), servidor);
            } else {
                const int app = m.Cod_movimento_app.GetValueOrDefault(0);
                if (app <= 0)
                    return nullptr;
                sql += QStringLiteral("and cod_movimento_app = :cod_movimento_app ");
                p.definir(QStringLiteral("cod_movimento_app"), app);
            }
        }
        r = conn.executar(sql + QStringLiteral("order by id limit 1"), p);
        if (r.linhas() == 0)
            return nullptr;
    }
    auto e = std::make_unique<TDashboardMovimento>();
    e->Id = r.valor(0, QStringLiteral("id")).toInt();
    e->Created_at = lerData(r, 0, QStringLiteral("created_at"));
    e->Updated_at = lerData(r, 0, QStringLiteral("updated_at"));
    const QDateTime snap = lerData(r, 0, QStringLiteral("data_snapshot"));
    if (snap.isValid())
        e->Data_snapshot = snap;
    e->Chave_integracao = r.valor(0, QStringLiteral("chave_integracao")).toString();
    e->Imei = r.valor(0, QStringLiteral("imei")).toString();
    return e;
}

void TController_DashboardMovimento::GravarPayload(TDashboardMovimentoPayload* payload, int empresaId) {
    if (!payload)
        throw erros::ErroOperador("Payload do dashboard nao informado");
    if (!payload->Movimento)
        throw erros::ErroOperador("Cabecalho do movimento nao informado");
    shell::TDM1* dm = shell::DM1();
    if (!dm)
        throw erros::ErroOperador("Conexao com o banco de dados nao disponivel");
    bd::Conexao conn(dm->GetConn().parametros());
    GravarPayload(conn, payload, empresaId);
}

void TController_DashboardMovimento::GravarPayload(bd::Conexao& conn, TDashboardMovimentoPayload* payload,
                                                   int empresaId) {
    if (!payload)
        throw erros::ErroOperador("Payload do dashboard nao informado");
    if (!payload->Movimento)
        throw erros::ErroOperador("Cabecalho do movimento nao informado");
    TDashboardMovimento& m = *payload->Movimento;

    bd::Transacao t(conn);
    // The server's clock stamps the rows, so a workstation whose clock is
    // behind cannot have its newer change taken for an older one.
    const QDateTime agora = conn.executar(QStringLiteral("select localtimestamp(3)")).unicoValor().toDateTime();

    const QDateTime referencia = DataReferencia(m);
    m.Data_snapshot = referencia.isValid() ? referencia : agora;

    const auto existente = BuscarExistente(conn, empresaId, m);
    const bool achou = existente && existente->Id > 0;
    if (achou) {
        const QDateTime guardada = DataReferencia(*existente);
        const QDateTime nova = DataReferencia(m);
        if (guardada.isValid() && !(nova.isValid() && nova >= guardada)) {
            t.confirmar();
            return; // an older snapshot arriving late never overwrites a newer one
        }
        const QString imeiGuardado = existente->Imei.trimmed();
        if (!imeiGuardado.isEmpty()) {
            const QString anterior = m.Imei.trimmed();
            m.Imei = imeiGuardado;
            auto herdar = [&](QString& imei) {
                const QString v = imei.trimmed();
                if (v.isEmpty() || v.compare(anterior, Qt::CaseInsensitive) == 0)
                    imei = imeiGuardado;
            };
            for (auto& i : payload->Itens)
                herdar(i->Imei);
            for (auto& p : payload->Pagamentos)
                herdar(p->Imei);
        }
        if (!existente->Chave_integracao.trimmed().isEmpty())
            m.Chave_integracao = existente->Chave_integracao.trimmed();
    }

    const QString texto = payload->ToJSON();

    // The header is prepared from the payload as it stands now: no header
    // there (the first check above stops the usual case) is said as such.
    if (!payload->Movimento || payload->Movimento.get() != &m)
        throw erros::ErroOperador("Movimento do dashboard nao informado");
    if (m.Chave_integracao.trimmed().isEmpty())
        throw erros::ErroOperador("Chave de integracao do dashboard nao informada");
    m.Empresa_id = empresaId;
    m.Payload_json = texto;
    m.Status_fila = QStringLiteral("PENDENTE");
    m.Tentativas = 0;
    m.Ultima_tentativa_em = orm::NDateTime();
    m.Proxima_tentativa_em = orm::NDateTime();
    m.Enviado_em = orm::NDateTime();
    m.Ultimo_erro.clear();
    if (achou) {
        m.Id = existente->Id;
        m.Created_at = existente->Created_at.isValid() ? existente->Created_at : agora;
    } else {
        m.Id = 0;
        if (!m.Created_at.isValid())
            m.Created_at = agora;
    }
    m.Updated_at = agora;

    orm::TqvDAO<TDashboardMovimento>(conn).InsertOrUpdate(m, empresaId);
    // A replaced snapshot is due at once and no earlier reservation may settle it:
    // the queue columns are cleared in SQL, whatever the update above left of them.
    conn.executar(QStringLiteral("update dashboard_movimento set status_fila = 'PENDENTE', tentativas = 0, "
                                 "ultima_tentativa_em = null, proxima_tentativa_em = null, enviado_em = null, "
                                 "ultimo_erro = '' where id = :id"),
                  {{QStringLiteral("id"), m.Id}});
    orm::TqvDAO<TDashboardMovimentoItem> daoItem(conn);
    orm::TqvDAO<TDashboardMovimentoPgto> daoPgto(conn);
    if (achou) {
        daoItem.Delete(QStringLiteral("dashboard_movimento_id"), m.Id);
        daoPgto.Delete(QStringLiteral("dashboard_movimento_id"), m.Id);
    }
    auto preparar = [&](auto& linha) {
        linha->Id = 0;
        linha->Empresa_id = empresaId;
        linha->Dashboard_movimento_id = m.Id;
        if (!linha->Created_at.isValid())
            linha->Created_at = agora;
        linha->Updated_at = agora;
    };
    for (auto& i : payload->Itens)
        preparar(i);
    for (auto& p : payload->Pagamentos)
        preparar(p);
    if (!payload->Itens.empty())
        daoItem.Insert(true, payload->Itens, empresaId);
    if (!payload->Pagamentos.empty())
        daoPgto.Insert(true, payload->Pagamentos, empresaId);
    t.confirmar();
}

} // namespace mesalto::nuvem
