#include "relatorios/comissao.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::relatorios {

namespace {

// f = the fixed card factor, g = the card factors' generation.
const char* const Fatores =
    "cross join (select coalesce((select fatorfixocartao from configuracao order by codconfiguracao limit 1), 0) as f, "
    "(select coalesce(max(geracao), 0) from comissaogeracao) as g) fx";

// The closed, not cancelled table orders of the period whose commission was
// worked out from other figures than they now have: their count of changes
// or the card factors' generation moved since (the database's triggers keep
// both), or it was never worked out. An order without a service charge earns
// none whatever its payments and the factors: holding none, it is current
// and is never written (a year's first run writes only the orders whose
// figure changes).
const char* const Pendentes =
    "pe.fechado and not coalesce(pe.cancelado, false) "
    "and pe.datahorafechamento between cast(:d1 as timestamp) and cast(:d2 as timestamp) "
    "and (pe.comissaoversaocalculada is distinct from pe.comissaoversao "
    "or pe.comissaogeracaocalculada is distinct from fx.g) "
    "and (coalesce(pe.acrescimo, 0) > 0 or coalesce(pe.comissaocalculada, 0) <> 0)";

bd::Parametros Periodo(const TPeriodoRelatorio& periodo) {
    return {{QStringLiteral("d1"), periodo.Inicio}, {QStringLiteral("d2"), periodo.Fim}};
}

} // namespace

bool ComissaoPendente(bd::Conexao& c, const TPeriodoRelatorio& periodo) {
    static const QString sql =
        QStringLiteral("select exists (select 1 from pedido pe %1 where %2 and exists (select 1 from pagamentoparcial pp "
                       "where pp.codpedido = pe.codpedido and not coalesce(pp.cancelado, false)))")
            .arg(QLatin1String(Fatores), QLatin1String(Pendentes));
    return c.executar(sql, Periodo(periodo)).unicoValor().toBool();
}

void AtualizarComissaoCalculada(bd::Conexao& c, const TPeriodoRelatorio& periodo) {
    // Only an order whose figures moved can get another commission: with
    // none in the period there is nothing to work out and nothing to write.
    if (!ComissaoPendente(c, periodo))
        return;
    // Per payment: v = net paid, t = card factor. Each order is stamped with
    // the count and the generation it was worked out from, never with what
    // the row holds when written: an order another terminal changed meanwhile
    // stays behind its count, so the next run works it out again (and this
    // one does not write it: the row is checked again as it is then).
    static const QString sql = QStringLiteral(R"(
update pedido p set comissaocalculada = x.valor, comissaoversaocalculada = x.versao,
       comissaogeracaocalculada = x.geracao
from (
  select pe.codpedido, pe.comissaoversao as versao, fx.g as geracao,
         case when max(coalesce(pe.acrescimo, 0)) > 0 and fx.f > 0 then
                round(sum(round(v.pago * fx.f * v.t, 2))
                      + sum(case when coalesce(pe.valortotalnf, 0) = 0 then 0
                                 else coalesce(pe.descontopedido, 0) / pe.valortotalnf * v.pago * fx.f * v.t end), 2)
              when max(coalesce(pe.acrescimo, 0)) > 0 then round(max(pe.acrescimo), 2)
              else 0 end as valor
  from pedido pe
  %1
  join pagamentoparcial pp on pp.codpedido = pe.codpedido and not coalesce(pp.cancelado, false)
  left join formapagamento fp on fp.codformapagamento = pp.codformapagamento
  cross join lateral (
    select coalesce(pp.valorpago, 0) - coalesce(pp.troco, 0) as pago,
           case when coalesce(fp.taxaadm, 0) > 0 and coalesce(fp.cartao, false)
                then (100 - cast(fp.taxaadm as numeric)) / 100 else 1 end as t) v
  where %2
  group by pe.codpedido, fx.f, fx.g
) x
where p.codpedido = x.codpedido and p.comissaoversao = x.versao)")
                                   .arg(QLatin1String(Fatores), QLatin1String(Pendentes));
    c.executar(sql, Periodo(periodo));
}

} // namespace mesalto::relatorios
