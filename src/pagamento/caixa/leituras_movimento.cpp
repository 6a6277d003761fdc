/*
 * Holds the SQL that reads a till movement's payments and balance, and turns the result rows into
 * structs. The payment expressions define mov_pagos and mov_ecf, which both the balance
 * expressions and the select of the sources read, so they must come first in a statement that uses
 * either. The select of open deliveries needs none of them and runs by itself. The row readers go
 * by column position, so the select lists and the readers have to change together. Amounts pass
 * through one conversion to Currency.
 */
#include "pagamento/caixa/leituras_movimento.h"

namespace mesalto::pagamento::caixa::detalhe {

namespace {

// %1: CodigosPorPagamento. Each *_faixa row is the range read in order; the
// codes below its start come one by one (no row twice: a code is in one part
// only, so no payment is joined twice).
const char* const SqlPagamentosModelo = R"(
mov_faixa as (
  select min(codpedido) as pedido_min, greatest(min(codpedido), max(codpedido) - %1 * count(codpedido)) as pedido_de,
         max(codpedido) as pedido_ate, min(codentrega) as entrega_min,
         greatest(min(codentrega), max(codentrega) - %1 * count(codentrega)) as entrega_de,
         max(codentrega) as entrega_ate
    from pagamentoparcial where codmovimentoacumulado = :m and coalesce(cancelado, false) = false),
mov_pedidos as materialized (
  select d.codpedido, coalesce(d.cancelado, false) as cancelado from pedido d
   where d.codpedido between (select pedido_de from mov_faixa) and (select pedido_ate from mov_faixa)
  union all
  select d.codpedido, coalesce(d.cancelado, false) from pedido d
   where (select pedido_min < pedido_de from mov_faixa)
     and d.codpedido = any(array(select codpedido from pagamentoparcial where codmovimentoacumulado = :m
                                    and codpedido < (select pedido_de from mov_faixa)))),
mov_entregas as materialized (
  select e.codentrega, e.status, e.tipo from entrega e
   where e.codentrega between (select entrega_de from mov_faixa) and (select entrega_ate from mov_faixa)
  union all
  select e.codentrega, e.status, e.tipo from entrega e
   where (select entrega_min < entrega_de from mov_faixa)
     and e.codentrega = any(array(select codentrega from pagamentoparcial where codmovimentoacumulado = :m
                                     and codentrega < (select entrega_de from mov_faixa)))),
mov_pagos as (
  select p.codformapagamento, p.descformapgto, p.valorpago, p.troco, f.descricao, f.tipotratamento,
         d.codpedido is not null and not d.cancelado as de_mesa, e.codentrega, e.status, e.tipo
    from pagamentoparcial p
    left join formapagamento f on f.codformapagamento = p.codformapagamento
    left join mov_pedidos d on d.codpedido = p.codpedido
    left join mov_entregas e on e.codentrega = p.codentrega
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false),
mov_ecf_faixa as (
  select min(codvenda) as venda_min, greatest(min(codvenda), max(codvenda) - %1 * count(codvenda)) as venda_de,
         max(codvenda) as venda_ate
    from pgtomovimentoecf
   where codmovimentoacumulado = :m and coalesce(cancelado, false) = false
     and status in ('Transmitida', 'Contingência', 'Fechado')),
mov_vendas_de_conta as materialized (
  select d.codvenda from pedido d
   where d.codvenda between (select venda_de from mov_ecf_faixa) and (select venda_ate from mov_ecf_faixa)
  union all
  select e.codvenda from entrega e
   where e.codvenda between (select venda_de from mov_ecf_faixa) and (select venda_ate from mov_ecf_faixa)
  union all
  select d.codvenda from pedido d
   where (select venda_min < venda_de from mov_ecf_faixa)
     and d.codvenda = any(array(select codvenda from pgtomovimentoecf where codmovimentoacumulado = :m
                                   and codvenda < (select venda_de from mov_ecf_faixa)))
  union all
  select e.codvenda from entrega e
   where (select venda_min < venda_de from mov_ecf_faixa)
     and e.codvenda = any(array(select codvenda from pgtomovimentoecf where codmovimentoacumulado = :m
                                   and codvenda < (select venda_de from mov_ecf_faixa)))),
mov_ecf as (
  select p.codformapagamento, p.formapagamento, p.valorpago, p.troco, f.descricao, f.tipotratamento
    from pgtomovimentoecf p left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
     and p.status in ('Transmitida', 'Contingência', 'Fechado')
     -- the sale of a table or delivery: its cash is counted from the account's payments
     and not exists (select 1 from mov_vendas_de_conta v where v.codvenda = p.codvenda)))";

// The terms of the available cash: the till's own operations, and the cash
// payments minus every change given of each kind of payment.
const char* const SqlSaldoModelo = R"(
mov_op as (
  select coalesce(sum(valoroperacao) filter (where tipo = 'Suprimento'), 0) as sup,
         coalesce(sum(valoroperacao) filter (where tipo = 'Sangria'), 0) as san,
         coalesce(sum(valoroperacao) filter (where tipo = 'Recarga'), 0) as rec,
         coalesce(sum(valoroperacao) filter (where tipo = 'Troco Solidário'), 0) as ts
    from operadordecaixa where codmovimentoacumulado = :m and coalesce(fechamento, false) = false),
mov_s_ecf as (
  select coalesce(sum(valorpago) filter (where tipotratamento = 'À Vista'), 0) - coalesce(sum(coalesce(troco, 0)), 0)
           as v
    from mov_ecf),
mov_s_contas as (
  select coalesce(sum(valorpago) filter (where status = 'Fechada' and tipotratamento = 'À Vista'), 0)
           - coalesce(sum(coalesce(troco, 0)) filter (where status = 'Fechada'), 0) as ent,
         coalesce(sum(valorpago) filter (where de_mesa and tipotratamento = 'À Vista'), 0)
           - coalesce(sum(coalesce(troco, 0)) filter (where de_mesa), 0) as mes
    from mov_pagos),
mov_s_cr as (
  select coalesce(sum(coalesce(r.valorrecebido, 0)), 0) as v
    from contasareceber r join formapagamento f on f.codformapagamento = r.codformapagamentonorecebimento
   where r.codmovimentoacumulado = :m and r.situacao = '1' and f.tipotratamento = 'À Vista'),
mov_s_aj as (
  select coalesce(sum(a.valor), 0) as v
    from ajustepagamentorest a join formapagamento f on f.codformapagamento = a.codformapagamento
   where a.codmovimentoacumulado = :m and f.tipotratamento = 'À Vista'),
mov_s_conf as (
  select coalesce(sum(c.valor), 0) as v
    from conferenciafechamento c join formapagamento f on f.codformapagamento = c.codformapagamento
   where c.codmovimentoacumulado = :m and f.tipotratamento = 'À Vista'),
mov_saldo as (
  select o.sup, o.san, o.rec, o.ts, ecf.v as ecf, cr.v as cr, ct.ent, ct.mes, aj.v as aj, conf.v as conf,
         (select datainicial from movimentoacumulado where codmovimentoacumulado = :m) as inicio,
         (select coalesce(datafinal, cast(:agora as timestamp)) from movimentoacumulado
           where codmovimentoacumulado = :m) as fim
    from mov_op o, mov_s_ecf ecf, mov_s_contas ct, mov_s_cr cr, mov_s_aj aj, mov_s_conf conf))";

// The same payments the delivery term of the available cash reads, of the
// orders it does not count: not closed and not cancelled. Those are few at
// any time: they are read first, through the index of the open deliveries,
// and their payments by delivery, whatever the history and however many
// payments the movement holds.
const char* const SqlForaDoSaldoModelo = R"(
select e.codentrega, coalesce(e.tipo, '') as tipo, coalesce(e.status, '') as status,
       coalesce(sum(p.valorpago) filter (where f.tipotratamento = 'À Vista'), 0)
         - coalesce(sum(coalesce(p.troco, 0)), 0) as dinheiro,
       coalesce(sum(coalesce(p.valorpago, 0) - coalesce(p.troco, 0)), 0) as liquido
  from (select codentrega, tipo, status from entrega
         where coalesce(status, '') not in ('Fechada', 'Cancelada') offset 0) e
  join pagamentoparcial p on p.codentrega = e.codentrega
  left join formapagamento f on f.codformapagamento = p.codformapagamento
 where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
 group by e.codentrega, e.tipo, e.status)";

// The four sources, the method text cut to 50 characters.
const char* const SqlFontesModelo = R"(
  select codformapagamento as cod, left(coalesce(formapagamento, descricao, ''), 50) as forma,
         coalesce(tipotratamento, '') as tt, coalesce(valorpago, 0) as bruto, coalesce(troco, 0) as troco,
         coalesce(valorpago, 0) - coalesce(troco, 0) as liquido,
         case when tipotratamento = 'À Vista' then coalesce(valorpago, 0) else 0 end - coalesce(troco, 0) as disp
    from mov_ecf
  union all
  select codformapagamento, left(coalesce(descformapgto, descricao, ''), 50), coalesce(tipotratamento, ''),
         coalesce(valorpago, 0), coalesce(troco, 0), coalesce(valorpago, 0) - coalesce(troco, 0),
         case when tipotratamento = 'À Vista' then coalesce(valorpago, 0) else 0 end - coalesce(troco, 0)
    from mov_pagos
   where status = 'Fechada'
  union all
  select codformapagamento, left(coalesce(descformapgto, descricao, ''), 50), coalesce(tipotratamento, ''),
         coalesce(valorpago, 0), coalesce(troco, 0), coalesce(valorpago, 0) - coalesce(troco, 0),
         case when tipotratamento = 'À Vista' then coalesce(valorpago, 0) else 0 end - coalesce(troco, 0)
    from mov_pagos
   where de_mesa
  union all
  select a.codformapagamento, left(coalesce(f.descricao, ''), 50), coalesce(f.tipotratamento, ''),
         a.valor, 0, a.valor, case when f.tipotratamento = 'À Vista' then a.valor else 0 end
    from ajustepagamentorest a join formapagamento f on f.codformapagamento = a.codformapagamento
   where a.codmovimentoacumulado = :m)";

Currency moeda(const QVariant& v) {
    // A variant that already holds a Currency is returned untouched, which spares it the trip
    // through a double. Anything else is read as a double, so a null or a text that is no number
    // becomes zero.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::deDouble(v.toDouble());
}

} // namespace

// arg replaces each %1 in the text with 20. With three paid orders, the oldest 2000 and the newest
// 10000, the range starts at 10000 - 20 * 3 = 9940, and order 2000 is fetched by its code. Had the
// oldest been 9960, greatest() would start the range there, and the part for older codes would
// read nothing. With no order codes the bounds are null and no row matches. A payment without an
// order gets de_mesa false, not null.
QString SqlPagamentosDoMovimento() { return QString::fromUtf8(SqlPagamentosModelo).arg(CodigosPorPagamento); }

QString SqlSaldoDoMovimento() { return QString::fromUtf8(SqlSaldoModelo); }

// The "offset 0" keeps the planner from merging the inner select into the join, so the open
// deliveries are read before their payments. A delivery with a null status counts as open, through
// the coalesce. For one paid with 30.00 in cash, 5.00 of it given back, and 20.00 by card,
// dinheiro is 25.00 and liquido 45.00.
QString SqlForaDoSaldo() { return QString::fromUtf8(SqlForaDoSaldoModelo); }

// The parts are joined with union all, since a plain union would merge two equal payments into
// one. They use the same conditions as the balance, so the sum of disp equals its terms ecf, ent,
// mes and aj together. A card payment of 50.00 with 5.00 of change has liquido 45.00 and disp
// -5.00, because the change left the till in cash.
QString SqlFontesDoMovimento() { return QString::fromUtf8(SqlFontesModelo); }

// Reads the columns in the order in which mov_saldo selects them. The offset c lets a statement
// put columns of its own before them: with c = 2, the supplies are in column 2 and the end date in
// column 13.
TSaldoMovimento SaldoDaLinha(const bd::Resultado& r, int l, int c) {
    TSaldoMovimento s;
    s.Suprimentos = moeda(r.valor(l, c));
    s.Sangrias = moeda(r.valor(l, c + 1));
    s.Recargas = moeda(r.valor(l, c + 2));
    s.TrocoSolidario = moeda(r.valor(l, c + 3));
    s.PagamentosVenda = moeda(r.valor(l, c + 4));
    s.ContasRecebidas = moeda(r.valor(l, c + 5));
    s.PagamentosEntrega = moeda(r.valor(l, c + 6));
    s.PagamentosMesa = moeda(r.valor(l, c + 7));
    s.Ajustes = moeda(r.valor(l, c + 8));
    // The cash part of the operator's count. It is kept beside the balance for comparison and
    // stays out of the sum below.
    s.Conferido = moeda(r.valor(l, c + 9));
    s.DataInicial = r.valor(l, c + 10).toDateTime();
    s.DataFinal = r.valor(l, c + 11).toDateTime();
    // Withdrawals are the one term subtracted here, since change has already been taken off the
    // payment terms by the SQL. Supplies of 100.00, sales of 250.00, tables of 40.00 and
    // withdrawals of 80.00 give 310.00. The result can be negative.
    s.Disponivel = s.Suprimentos + s.PagamentosVenda + s.Recargas + s.TrocoSolidario + s.ContasRecebidas +
                   s.PagamentosEntrega + s.PagamentosMesa + s.Ajustes - s.Sangrias;
    return s;
}

// Expects a row of SqlForaDoSaldo with its columns starting at 0, unlike SaldoDaLinha, which takes
// an offset.
TPedidoForaDoSaldo ForaDoSaldoDaLinha(const bd::Resultado& r, int l) {
    TPedidoForaDoSaldo p;
    p.CodEntrega = r.valor(l, 0).toInt();
    p.Tipo = r.valor(l, 1).toString();
    p.Status = r.valor(l, 2).toString();
    // Can be negative: a delivery paid by card with change given has no cash coming in, yet the
    // change is still subtracted.
    p.Dinheiro = moeda(r.valor(l, 3));
    p.Liquido = moeda(r.valor(l, 4));
    return p;
}

} // namespace mesalto::pagamento::caixa::detalhe
