#include "relatorios/comissao.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::relatorios {

void AtualizarComissaoCalculada(bd::Conexao& c, const TPeriodoRelatorio& periodo) {
    // Per payment: v = net paid, t = card factor, f = the fixed card factor.
    static const QString sql = QStringLiteral(R"(
update pedido p set comissaocalculada = x.valor
from (
  select pe.codpedido,
         case when max(coalesce(pe.acrescimo, 0)) > 0 and fx.f > 0 then
                round(sum(round(v.pago * fx.f * v.t, 2))
                      + sum(case when coalesce(pe.valortotalnf, 0) = 0 then 0
                                 else coalesce(pe.descontopedido, 0) / pe.valortotalnf * v.pago * fx.f * v.t end), 2)
              when max(coalesce(pe.acrescimo, 0)) > 0 then round(max(pe.acrescimo), 2)
              else 0 end as valor
  from pedido pe
  join pagamentoparcial pp on pp.codpedido = pe.codpedido and not coalesce(pp.cancelado, false)
  left join formapagamento fp on fp.codformapagamento = pp.codformapagamento
  cross join (select coalesce((select fatorfixocartao from configuracao order by codconfiguracao limit 1), 0) as f) fx
  cross join lateral (
    select coalesce(pp.valorpago, 0) - coalesce(pp.troco, 0) as pago,
           case when coalesce(fp.taxaadm, 0) > 0 and coalesce(fp.cartao, false)
                then (100 - cast(fp.taxaadm as numeric)) / 100 else 1 end as t) v
  where pe.fechado and not coalesce(pe.cancelado, false)
    and pe.datahorafechamento between cast(:d1 as timestamp) and cast(:d2 as timestamp)
  group by pe.codpedido, fx.f
) x
where p.codpedido = x.codpedido and p.comissaocalculada is distinct from x.valor)");
    c.executar(sql, {{QStringLiteral("d1"), periodo.Inicio}, {QStringLiteral("d2"), periodo.Fim}});
}

} // namespace mesalto::relatorios
