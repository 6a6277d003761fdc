#include "crm_telas/fila_sumidos.h"

namespace mesalto::crm_telas {

QString SqlFilaSumidos() {
    return QStringLiteral(
        "select v.codcrmenvio, v.codcliente,\n"
        "  cast(coalesce(c.razaosocialnome, '') as varchar(65)) as cliente,\n"
        "  cast(case when coalesce(v.telefone, '') = '' then 'sem telefone'\n"
        "    when length(v.telefone) = 13 then '(' || substr(v.telefone, 3, 2) || ') ' || substr(v.telefone, 5, 1)\n"
        "      || ' ' || substr(v.telefone, 6, 4) || '-' || substr(v.telefone, 10, 4)\n"
        "    when length(v.telefone) = 10 then '(' || substr(v.telefone, 1, 2) || ') ' || substr(v.telefone, 3, 4)\n"
        "      || '-' || substr(v.telefone, 7, 4)\n"
        "    else v.telefone end as varchar(20)) as apoio,\n"
        "  coalesce(v.pedidos, 0) as pedidos, v.ultimo_pedido,\n"
        "  cast('há ' || cast(current_date - v.ultimo_pedido as varchar) || ' dias' as varchar(20)) as ha_dias,\n"
        "  cast(coalesce(v.ticket, 0) as numeric(15,2)) as ticket,\n"
        "  v.status, v.agendar_para, v.enviada_em, v.tentativas,\n"
        "  cast(coalesce(v.telefone, '') as varchar(20)) as telefone,\n"
        "  coalesce(v.mensagem, '') as mensagem,\n"
        "  cast(coalesce(v.erro, '') as varchar(500)) as erro,\n"
        "  coalesce(v.resposta, '') as resposta, v.respondida_em,\n"
        "  v.status in ('NA_FILA', 'ENVIANDO', 'ENVIADA', 'PAROU') as recebe\n"
        "from crm_envio v\n"
        "join cliente c on c.codcliente = v.codcliente\n"
        "where v.rotina = :rotina\n"
        "and (v.status in ('NA_FILA', 'SEM_CELULAR', 'FIXO', 'INVALIDO', 'ENVIANDO')\n"
        "or v.enviada_em >= current_date\n"
        "or (v.status in ('ERRO', 'SEM_WHATSAPP') and v.updated_at >= current_date))\n"
        "order by v.pedidos desc, v.ultimo_pedido desc, v.codcliente");
}

namespace {
int Indice(const dados::ConjuntoDados& ds, const char* nome) {
    dados::Campo* c = ds.FindField(QString::fromLatin1(nome));
    return c ? c->Index() : -1;
}
QVariant Valor(const dados::ConjuntoDados& ds, int linha, int campo) {
    return campo < 0 ? QVariant() : ds.ValorNaLinha(linha, campo);
}
} // namespace

TLinhaFilaSumidos LinhaFilaDe(const dados::ConjuntoDados& ds, int linha) {
    TLinhaFilaSumidos l;
    l.Status = Valor(ds, linha, Indice(ds, "status")).toString();
    const QVariant ag = Valor(ds, linha, Indice(ds, "agendar_para"));
    if (!ag.isNull())
        l.AgendarPara = ag.toDateTime();
    const QVariant env = Valor(ds, linha, Indice(ds, "enviada_em"));
    if (!env.isNull())
        l.EnviadaEm = env.toDateTime();
    const QVariant resp = Valor(ds, linha, Indice(ds, "respondida_em"));
    if (!resp.isNull())
        l.RespondidaEm = resp.toDateTime();
    l.Recebe = Valor(ds, linha, Indice(ds, "recebe")).toBool();
    l.Ticket = Valor(ds, linha, Indice(ds, "ticket")).toDouble();
    l.Erro = Valor(ds, linha, Indice(ds, "erro")).toString();
    return l;
}

std::vector<TLinhaFilaSumidos> LinhasFila(const dados::ConjuntoDados& ds) {
    std::vector<TLinhaFilaSumidos> r;
    r.reserve(size_t(ds.RecordCount()));
    for (int i = 0; i < ds.RecordCount(); ++i)
        r.push_back(LinhaFilaDe(ds, i));
    return r;
}

} // namespace mesalto::crm_telas
