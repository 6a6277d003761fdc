#include "crm/restaurante.h"

#include "crm/fila.h"

#include <mutex>

namespace mesalto::crm {

namespace {

// The closing moment of a delivery or counter order.
const QString kFechamento = QStringLiteral("coalesce(e.datahorafechamento, e.datahorasolicitacao)");

const QString kMarketplace = QStringLiteral(
    "(coalesce(e.codintegracao, 0) = 0 or exists (select 1 from integracaodeliverypedido p where "
    "p.codentrega = e.codentrega and upper(p.plataforma) <> 'IFOOD'))");

const QString kCfg = QStringLiteral(
    "(select sequenciadiaria, sequenciaunificada from configuracao limit 1) cfg");

// The order number the customer saw: the daily sequence when the restaurant
// uses one, else the delivery's key.
const QString kNumeroEntrega = QStringLiteral(
    "cast(case when cfg.sequenciadiaria is not true then cast(e.codentrega as varchar) "
    "when cfg.sequenciaunificada is true then cast(coalesce(e.sequenciadiariaentrega, 0) as varchar) "
    "when e.tipo = 'ENTREGA' then cast(coalesce(e.sequenciadiariaentrega, 0) as varchar) "
    "else cast(coalesce(e.sequenciadiariabalcao, 0) as varchar) end as varchar(12))");

const QString kNumeroMesa = QStringLiteral("cast(coalesce(p.codmesa, 0) as varchar(12))");

const QString kNomePesquisa = QStringLiteral(
    "coalesce(nullif(c.razaosocialnome, ''), nullif(p.nomecliente2, ''), "
    "nullif(p.nomemesacliente, ''), '')");

const QString kMinutosPesquisa = QStringLiteral(
    "cast(coalesce(extract(epoch from coalesce(e.datahorafechamento, e.datahorasolicitacao, "
    "p.datahorafechamento) - coalesce(e.datahorasolicitacao, p.datahoraabertura)) / 60, 0) as integer)");

const QString kJuncaoPesquisa = QStringLiteral(
    "crm_envio v left join cliente c on c.codcliente = v.codcliente left join entrega e on "
    "e.codentrega = v.codentrega left join pedido p on p.codpedido = v.codpedido");

const QString kClienteContatavel = QStringLiteral(
    "coalesce(c.inativo, false) = false and coalesce(c.vozzi_bloquear_mensagens, false) = false "
    "and upper(coalesce(c.razaosocialnome, '')) not like 'CONSUMIDOR%'");

const QString kEsperaEntrega = QStringLiteral(
    "extract(epoch from coalesce(e.datahorafechamento, e.datahorasolicitacao) - "
    "e.datahorasolicitacao) / 60");

QDateTime meiaNoite(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

QString TFonteGeralRestaurante::PedidosPorDiaDaSemana() const {
    return QStringLiteral(
        "select cast(extract(dow from coalesce(datahorafechamento, datahorasolicitacao)) as integer) "
        "as dia, count(*) as pedidos from entrega where status = 'Fechada' and "
        "coalesce(datahorafechamento, datahorasolicitacao) >= current_date - 28 group by 1");
}

QString TFonteSumidosRestaurante::PedidosPorCliente() const {
    return QStringLiteral(
               "select e.codcliente, count(*) as pedidos, max(e.datahorasolicitacao) as ultimo, "
               "cast(avg(e.totalprodutos) as numeric(15,2)) as ticket from entrega e where e.status = "
               "'Fechada' and (e.tipo = 'ENTREGA' or (e.tipo = 'BALCAO' and :com_balcao = 1)) and ") +
           kMarketplace +
           QStringLiteral(" group by e.codcliente having count(*) >= :pedidos and "
                          "max(e.datahorasolicitacao) >= :desde and max(e.datahorasolicitacao) < :ate");
}

void TFonteSumidosRestaurante::Preparar(dados::Consulta& consulta, const TConfigSumidos& config) const {
    consulta.ParamByName(QStringLiteral("com_balcao"), config.SoEntrega ? 0 : 1);
}

QString TFonteSumidosRestaurante::PedidosDepois() const {
    return QStringLiteral(
        "(select count(*) from entrega e where e.codcliente = v.codcliente and e.status <> "
        "'Cancelada' and e.datahorasolicitacao >= v.ultimo_pedido + 1)");
}

QString TFontePesquisaRestaurante::PedidosFechados() const {
    const QString entregas =
        QStringLiteral("select 'ENTREGA' as origem, e.codentrega as codorigem, e.codcliente, ") +
        kNumeroEntrega +
        QStringLiteral(" as numero, c.razaosocialnome as nome, c.fax, c.celular, c.telefone, ") +
        kFechamento +
        QStringLiteral(" as fechamento, cast(coalesce(e.taxatotalgeral, 0) as numeric(15,2)) as total, "
                       "'C' || cast(e.codcliente as varchar) as chave from entrega e join cliente c on "
                       "c.codcliente = e.codcliente cross join ") +
        kCfg +
        QStringLiteral(" where e.status = 'Fechada' and ((e.tipo = 'ENTREGA' and :entrega = 1) or "
                       "(e.tipo = 'BALCAO' and :balcao = 1)) and ") +
        kMarketplace + QStringLiteral(" and ") + kFechamento + QStringLiteral(" >= :desde and ") +
        kFechamento + QStringLiteral(" < :ate and ") + kClienteContatavel;
    // a table order counts only with a phone typed on it; that phone is used
    const QString mesas =
        QStringLiteral("select 'MESA', p.codpedido, coalesce(p.codcliente, 0), ") + kNumeroMesa +
        QStringLiteral(", ") + kNomePesquisa +
        QStringLiteral(", c.fax, c.celular, p.telefonecliente, p.datahorafechamento, "
                       "cast(coalesce(p.valortotalgeral, 0) as numeric(15,2)), case when p.codcliente is "
                       "not null then 'C' || cast(p.codcliente as varchar) else 'T' || "
                       "regexp_replace(p.telefonecliente, '[^0-9]', '', 'g') end from pedido p left join "
                       "cliente c on c.codcliente = p.codcliente where :mesa = 1 and "
                       "coalesce(p.telefonecliente, '') <> '' and p.datahorafechamento >= :desde_mesa and "
                       "p.datahorafechamento < :ate_mesa and ") +
        kClienteContatavel;
    const QString filtro = QStringLiteral(
        "(:fila = 0 or (not exists (select 1 from crm_envio v where v.rotina = 'PESQUISA' and "
        "v.codcliente = x.codcliente and v.referencia = x.origem || ':' || cast(x.codorigem as varchar)) "
        "and not (x.codcliente <> 0 and exists (select 1 from crm_envio v where v.rotina = 'PESQUISA' "
        "and v.codcliente = x.codcliente and (v.ultimo_pedido = cast(x.fechamento as date) or "
        "v.enviada_em >= :recente or v.status in ('NA_FILA', 'ENVIANDO')))) "
        "and not (x.codcliente = 0 and exists (select 1 from crm_envio v join pedido m on m.codpedido = "
        "v.codpedido where v.rotina = 'PESQUISA' and v.codcliente = 0 and v.ultimo_pedido = "
        "cast(x.fechamento as date) and 'T' || regexp_replace(m.telefonecliente, '[^0-9]', '', 'g') = "
        "x.chave))))");
    return QStringLiteral("select distinct on (x.chave) x.*, x.fechamento + (:minutos * interval "
                          "'1 minute') as agendar from (") +
           entregas + QStringLiteral(" union all ") + mesas + QStringLiteral(") x where ") + filtro +
           QStringLiteral(" order by x.chave, x.fechamento desc");
}

void TFontePesquisaRestaurante::PrepararPedidos(dados::Consulta& q, const TConfigPesquisa& config,
                                                const QDateTime& desde, const QDateTime& ate,
                                                bool fila) const {
    q.ParamByName(QStringLiteral("minutos"), config.Minutos);
    q.ParamByName(QStringLiteral("entrega"), config.Entrega ? 1 : 0);
    q.ParamByName(QStringLiteral("balcao"), config.Balcao ? 1 : 0);
    q.ParamByName(QStringLiteral("mesa"), config.Mesa ? 1 : 0);
    q.ParamByName(QStringLiteral("desde"), desde);
    q.ParamByName(QStringLiteral("desde_mesa"), desde);
    q.ParamByName(QStringLiteral("ate"), ate);
    q.ParamByName(QStringLiteral("ate_mesa"), ate);
    q.ParamByName(QStringLiteral("fila"), fila ? 1 : 0);
    q.ParamByName(QStringLiteral("recente"), ate.addDays(-config.IntervaloDias));
}

void TFontePesquisaRestaurante::InformarOrigem(dados::Consulta& insercao,
                                               const dados::Consulta& pedidos) const {
    const int codigo = int(pedidos.FieldByName(QStringLiteral("codorigem")).AsInteger());
    const bool mesa = pedidos.FieldByName(QStringLiteral("origem")).AsString() == QLatin1String("MESA");
    ParamInteiroOuNulo(insercao, QStringLiteral("codentrega"), mesa ? 0 : codigo);
    ParamInteiroOuNulo(insercao, QStringLiteral("codpedido"), mesa ? codigo : 0);
}

QString TFontePesquisaRestaurante::UltimoDiaComMovimento() const {
    return QStringLiteral(
        "select max(x.dia) as dia from ((select cast(coalesce(e.datahorafechamento, "
        "e.datahorasolicitacao) as date) as dia from entrega e where e.status = 'Fechada' order by "
        "e.codentrega desc limit 1) union all (select cast(p.datahorafechamento as date) from pedido p "
        "where p.datahorafechamento is not null order by p.codpedido desc limit 1)) x");
}

QString TFontePesquisaRestaurante::DiaMaisForte() const {
    return QStringLiteral("select x.dia from (select cast(") + kFechamento +
           QStringLiteral(" as date) as dia from entrega e where e.status = 'Fechada' and ") +
           kFechamento + QStringLiteral(" >= :desde and ") + kFechamento +
           QStringLiteral(" < :ate union all select cast(p.datahorafechamento as date) from pedido p "
                          "where p.datahorafechamento >= :desde_mesa and p.datahorafechamento < "
                          ":ate_mesa) x group by x.dia order by count(*) desc, x.dia desc limit 1");
}

void TFontePesquisaRestaurante::PrepararDiaMaisForte(dados::Consulta& q, const QDate& ultimo) const {
    q.ParamByName(QStringLiteral("desde"), meiaNoite(ultimo.addDays(-6)));
    q.ParamByName(QStringLiteral("desde_mesa"), meiaNoite(ultimo.addDays(-6)));
    q.ParamByName(QStringLiteral("ate"), meiaNoite(ultimo.addDays(1)));
    q.ParamByName(QStringLiteral("ate_mesa"), meiaNoite(ultimo.addDays(1)));
}

QString TFontePesquisaRestaurante::Proxima() const {
    return QStringLiteral("select v.codcrmenvio, v.codcliente, v.telefone, v.tentativas, ") +
           kNomePesquisa +
           QStringLiteral(
               " as nome, (coalesce(c.vozzi_bloquear_mensagens, false) or exists (select 1 from "
               "crm_envio b where b.status = 'PAROU' and b.telefone = v.telefone)) as bloqueado, "
               "exists (select 1 from crm_envio x where x.rotina = 'PESQUISA' and x.codcrmenvio <> "
               "v.codcrmenvio and x.enviada_em >= :recente and ((v.codcliente <> 0 and x.codcliente = "
               "v.codcliente) or x.telefone = v.telefone)) as recente, cast(case when v.codentrega is "
               "not null then ") +
           kNumeroEntrega + QStringLiteral(" else ") + kNumeroMesa +
           QStringLiteral(" end as varchar(12)) as numero from ") + kJuncaoPesquisa +
           QStringLiteral(" cross join ") + kCfg +
           QStringLiteral(" where v.rotina = 'PESQUISA' and v.status = 'NA_FILA' and v.agendar_para "
                          "<= now() order by v.agendar_para, v.codcrmenvio limit 1");
}

QString TFontePesquisaRestaurante::Resumo() const {
    return QStringLiteral(
               "select count(*) as pedidos, count(v.enviada_em) as enviadas, "
               "count(*) filter (where v.status in ('SEM_CELULAR', 'FIXO', 'INVALIDO')) as sem_celular, "
               "count(*) filter (where v.nota = 1) as otimo, count(*) filter (where v.nota = 2) as bom, "
               "count(*) filter (where v.nota = 3) as ruim, "
               "count(*) filter (where v.status = 'SEM_RESPOSTA') as sem_resposta, "
               "count(*) filter (where v.status in ('ENVIANDO', 'ENVIADA') and v.nota is null) as "
               "aguardando, cast(coalesce(min(") +
           kEsperaEntrega +
           QStringLiteral(") filter (where v.nota = 3 and e.codentrega is not null), 0) as integer) as "
                          "menor_ruim, cast(coalesce(avg(") +
           kEsperaEntrega +
           QStringLiteral(") filter (where v.enviada_em is not null and e.codentrega is not null), 0) "
                          "as integer) as media from crm_envio v left join entrega e on e.codentrega = "
                          "v.codentrega where v.rotina = 'PESQUISA' and v.ultimo_pedido = :dia");
}

QString TFontePesquisaRestaurante::EnviadasDoDia() const {
    const QString linhas =
        QStringLiteral("select v.codcrmenvio, v.codentrega, v.telefone, v.ticket, v.nota, v.status, ") +
        QStringLiteral("case when v.codentrega is not null then ") + kNumeroEntrega +
        QStringLiteral(" else ") + kNumeroMesa +
        QStringLiteral(" end as pedido, coalesce(e.datahorasolicitacao, p.datahoraabertura) as momento, ") +
        kNomePesquisa + QStringLiteral(" as cliente, ") + kMinutosPesquisa +
        QStringLiteral(" as minutos from ") + kJuncaoPesquisa + QStringLiteral(" cross join ") + kCfg +
        QStringLiteral(" where v.rotina = 'PESQUISA' and v.ultimo_pedido = :dia and v.enviada_em is "
                       "not null");
    return QStringLiteral(
               "select t.codcrmenvio, cast(case when t.codentrega is not null then 'Nº ' else 'Mesa ' "
               "end || t.pedido as varchar(20)) as numero, t.pedido, to_char(t.momento, 'HH24:MI') as "
               "hora, cast(t.cliente as varchar(65)) as cliente, cast(case when coalesce(t.telefone, "
               "'') = '' then 'sem telefone' when length(t.telefone) = 13 then '(' || "
               "substr(t.telefone, 3, 2) || ') ' || substr(t.telefone, 5, 1) || ' ' || "
               "substr(t.telefone, 6, 4) || '-' || substr(t.telefone, 10, 4) else t.telefone end as "
               "varchar(20)) as apoio, t.minutos, cast(t.ticket as numeric(15,2)) as total, cast(case "
               "when t.nota = 1 then 'OTIMO' when t.nota = 2 then 'BOM' when t.nota = 3 then 'RUIM' "
               "when t.status = 'PAROU' then 'PAROU' when t.status in ('ERRO', 'SEM_WHATSAPP') then "
               "'NAO_SAIU' when t.status = 'SEM_RESPOSTA' then 'SEM_RESPOSTA' when t.status = "
               "'RESPONDIDA' then 'COMENTOU' else 'AGUARDANDO' end as varchar(14)) as resposta, "
               "cast(coalesce(t.telefone, '') as varchar(20)) as telefone from (") +
           linhas + QStringLiteral(") t order by t.momento desc nulls last, t.codcrmenvio desc");
}

QString TFontePesquisaRestaurante::ParaTratar() const {
    const QString linhas =
        QStringLiteral("select v.codcrmenvio, v.respondida_em, cast(") + kNomePesquisa +
        QStringLiteral(" as varchar(65)) as cliente, cast(coalesce(v.ticket_vozzi, '') as varchar(40)) "
                       "as ticket_vozzi, cast(coalesce(v.comentario, '') as varchar(300)) as comentario, "
                       "case when v.codentrega is not null then 'Pedido nº ' || ") +
        kNumeroEntrega + QStringLiteral(" else 'Mesa ' || ") + kNumeroMesa +
        QStringLiteral(" end as rotulo, ") + kMinutosPesquisa + QStringLiteral(" as minutos from ") +
        kJuncaoPesquisa + QStringLiteral(" cross join ") + kCfg +
        QStringLiteral(" where v.rotina = 'PESQUISA' and v.nota = 3 and v.tratada_em is null");
    return QStringLiteral(
               "select t.codcrmenvio, t.cliente, t.ticket_vozzi, t.comentario, t.comentario <> '' as "
               "tem_comentario, t.comentario = '' as sem_comentario, cast(t.rotulo || ' · ' || case "
               "when t.minutos >= 60 then cast(t.minutos / 60 as varchar) || 'h ' || "
               "lpad(cast(t.minutos % 60 as varchar), 2, '0') || 'm' else cast(t.minutos as varchar) "
               "|| ' min' end || ' até fechar' as varchar(60)) as pedido from (") +
           linhas + QStringLiteral(") t order by t.respondida_em desc nulls last, t.codcrmenvio desc");
}

void RegistrarRestaurante() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        TFontesCrm::Registrar<TFonteGeralRestaurante>(SistemaRestaurante);
        TFontesCrm::Registrar<TFonteSumidosRestaurante>(SistemaRestaurante);
        TFontesCrm::Registrar<TFontePesquisaRestaurante>(SistemaRestaurante);
        TRotinasCrm::Registrar<TRotinaPesquisa>();
        TRotinasCrm::Registrar<TRotinaSumidos>();
    });
}

} // namespace mesalto::crm
