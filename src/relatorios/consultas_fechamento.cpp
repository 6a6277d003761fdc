/*
 * Writes the SQL of the closing report's datasets and keeps it for the life of the program;
 * nothing here runs a statement. Montar gives each dataset its own statement, and MontarConjuntas
 * gives seven of those datasets again as two combined statements that read payments and items
 * once. Both forms must yield the same columns, figures and order, so a change to a dataset in one
 * has to be made in the other. Conjunta does the combining, and the small helpers at the top
 * supply the period and validity conditions that the statements share.
 */
#include "relatorios/consultas_fechamento.h"

#include "domain/venda/recebimento_pedido.h"
#include "relatorios/regras_sql.h"

namespace mesalto::relatorios {

namespace {

// The column comes with its alias, so it must name an alias that exists in the statement the
// condition is placed in.
QString Per(const char* coluna) { return CondicaoPeriodo(QString::fromLatin1(coluna)); }
QString A(const char* alias) { return QString::fromLatin1(alias); }

// Payments of closed deliveries and closed table orders in the period, with
// the kind of their order.
QString PagamentosPeriodo() {
    // The branches of the union match by position, so a column added to one needs its partner in
    // the other. The inner joins send a payment to the branch of the order it points to, and union
    // all keeps payments with equal figures apart. All markers are filled in a single arg call, so
    // text already inserted is not searched for markers again.
    return QStringLiteral(
               "select %1 as tipo, pg.codformapagamento, coalesce(pg.valorpago, 0) as pago, "
               "coalesce(pg.troco, 0) as troco from pagamentoparcial pg join entrega e on e.codentrega = pg.codentrega "
               "where %2 and %3 and %4 "
               "union all select 'MESA', pg.codformapagamento, coalesce(pg.valorpago, 0), coalesce(pg.troco, 0) "
               "from pagamentoparcial pg join pedido p on p.codpedido = pg.codpedido where %2 and %5 and %6")
        .arg(sql::TipoEntrega(A("e")), sql::PagamentoValido(A("pg")), sql::EntregaFechada(A("e")),
             Per("e.datahorafechamento"), sql::PedidoFechado(A("p")), Per("p.datahorafechamento"));
}

// Valid table items of the period with their waiter.
QString ItensMesaPeriodo() {
    // Returns a fragment from "from" to the end of the where, for the caller to put after a select
    // list that uses the aliases i and p. ComissaoVendedor searches for the join text literally to
    // add another join, so rewording it here would make that replacement find nothing and leave
    // the alias v undefined.
    return QStringLiteral("from produtopedido i join pedido p on p.codpedido = i.codpedido where %1 and %2")
        .arg(sql::ItemMesaValido(A("i"), A("p")), Per("p.datahorafechamento"));
}

} // namespace

// filtroForma goes in as SQL text in both branches, so it must be a whole condition using only
// aliases that both have, such as pg and fp; an empty one would leave two "and" side by side. A
// payment whose method has no formapagamento row is not listed, because that join is an inner one.
QString SqlPagamentoDetalhado(const QString& filtroForma, bool comInsercao) {
    const QString pedidoPer = sql::PedidoFechado(A("p")) + QStringLiteral(" and ") + Per("p.datahorafechamento");
    const QString entregaPer = sql::EntregaFechada(A("e")) + QStringLiteral(" and ") + Per("e.datahorafechamento");
    // Inside the union the column needs its pg prefix, while outside it is a column of x, which is
    // why the last argument repeats it without the prefix. Both are empty when comInsercao is
    // false, so the select list and the ordering stay in step.
    const QString insercao = comInsercao ? QStringLiteral(", pg.datahorainsercao") : QString();
    // The number is carried twice: numero as text for display and ordem as an integer for sorting,
    // so delivery 2 comes before delivery 10. Tables have a NULL ordem and sort by name as text,
    // where "10" comes before "2". The payer is the customer's name whenever the order has a
    // customer, and the name on the payment otherwise.
    return QStringLiteral(
               "select tipo, numero, valor, descricao, cliente%9 from ("
               "select 'MESA' as tipo, m.nome as numero, null::integer as ordem, %1 as valor, fp.descricao, "
               "case when p.codcliente is not null then c.razaosocialnome else pg.nomepagador end as cliente%7 "
               "from pagamentoparcial pg join pedido p on p.codpedido = pg.codpedido "
               "join formapagamento fp on fp.codformapagamento = pg.codformapagamento "
               "left join mesa m on m.codmesa = p.codmesa left join cliente c on c.codcliente = p.codcliente "
               "where %2 and %8 and %3 "
               "union all select %4, cast(%5 as text), %5, %1, fp.descricao, "
               "case when e.codcliente is not null then c.razaosocialnome else pg.nomepagador end%7 "
               "from pagamentoparcial pg join entrega e on e.codentrega = pg.codentrega "
               "join formapagamento fp on fp.codformapagamento = pg.codformapagamento "
               "left join cliente c on c.codcliente = e.codcliente "
               "where %2 and %8 and %6) x "
               "order by tipo desc, ordem, numero%9")
        .arg(sql::PagoLiquido(A("pg")), sql::PagamentoValido(A("pg")), pedidoPer, sql::TipoEntrega(A("e")),
             sql::NumeroEntrega(A("e")), entregaPer, insercao, filtroForma,
             comInsercao ? QStringLiteral(", datahorainsercao") : QString());
}

namespace {

// Each entry carries the dataset's name, its report section and its statement, and some a further
// number. A name that also occurs in MontarConjuntas is computed there by a different statement
// that has to agree with this one.
std::vector<TConsultaFechamento> Montar() {
    using S = TSecaoFechamento;
    // These conditions expect the aliases p, e and o, so each statement using them has to name its
    // tables that way.
    const QString pedidoPer = sql::PedidoFechado(A("p")) + QStringLiteral(" and ") + Per("p.datahorafechamento");
    const QString entregaPer = sql::EntregaFechada(A("e")) + QStringLiteral(" and ") + Per("e.datahorafechamento");
    // A NULL fechamento counts as not closing, so such operations are included.
    const QString operacaoPer = QStringLiteral("not coalesce(o.fechamento, false) and ") + Per("o.datahoraaberutra");
    std::vector<TConsultaFechamento> c;
    // The left join keeps orders that have no table, and codpedido fixes the order between several
    // orders of one table.
    c.push_back({QStringLiteral("ListaMesa"), S::ListaMesas,
                 QStringLiteral("select m.nome as numero, p.nomemesacliente, coalesce(p.valortotalnf, 0) as valortotalnf "
                                "from pedido p left join mesa m on m.codmesa = p.codmesa where %1 "
                                "order by %2, p.codpedido")
                     .arg(pedidoPer, sql::OrdemMesa(A("m"))),
                 2});
    // The name is compared trimmed and in upper case, so any spelling of the generic final
    // consumer prints as blank, just as a missing customer does.
    c.push_back({QStringLiteral("ListaEntregaBalcao"), S::ListaEntrega,
                 QStringLiteral("select e.tipo, %1 as numero, case when upper(trim(coalesce(c.razaosocialnome, ''))) = "
                                "'CONSUMIDOR FINAL' then '' else coalesce(c.razaosocialnome, '') end as razaosocialnome, "
                                "coalesce(e.totalprodutos, 0) as totalprodutos, coalesce(e.taxaentrega, 0) as taxaentrega, "
                                "coalesce(e.acrescimoentrega, 0) as acrescimoentrega, "
                                "coalesce(e.descontoentrega, 0) as descontoentrega, "
                                "coalesce(e.taxatotalgeral, 0) as taxatotalgeral "
                                "from entrega e left join cliente c on c.codcliente = e.codcliente where %2 "
                                "order by e.tipo, e.codentrega")
                     .arg(sql::NumeroEntrega(A("e")), entregaPer),
                 1});
    // The case tests run in order, so a counter sale flagged both ficha and fichaapp lands in
    // position 1; whatever matches none gets 4. The table branch has no group by and therefore
    // returns a row even with no orders; qtd > 0 drops it, and also keeps the average from
    // dividing by zero. A total of 150.00 over 4 orders gives a ticket of 37.50. For tables, taxa
    // comes from acrescimo and the acrescimo column from acrescimopedido.
    c.push_back({QStringLiteral("Totalizador"), S::Totalizadores,
                 QStringLiteral(
                     "select posicao, tipo, produtos, taxa, acrescimo, desconto, total, qtd, "
                     "round(total / qtd, 2) as ticket from ("
                     "select case when e.tipo = 'BALCAO' and coalesce(e.ficha, false) then 1 "
                     "when e.tipo = 'BALCAO' and coalesce(e.fichaapp, false) then 2 "
                     "when e.tipo = 'BALCAO' and coalesce(e.ingressoapp, false) then 3 else 4 end as posicao, "
                     "%1 as tipo, sum(coalesce(e.totalprodutos, 0)) as produtos, sum(coalesce(e.taxaentrega, 0)) as taxa, "
                     "sum(coalesce(e.acrescimoentrega, 0)) as acrescimo, sum(coalesce(e.descontoentrega, 0)) as desconto, "
                     "sum(coalesce(e.taxatotalgeral, 0)) as total, count(*) as qtd from entrega e where %2 group by 1, 2 "
                     "union all select 5, 'MESA', sum(coalesce(p.valortotalproduto, 0)), sum(coalesce(p.acrescimo, 0)), "
                     "sum(coalesce(p.acrescimopedido, 0)), sum(coalesce(p.descontopedido, 0)), "
                     "sum(coalesce(p.valortotalnf, 0)), count(*) from pedido p where %3) t "
                     "where qtd > 0 order by posicao, tipo")
                     .arg(sql::TipoEntrega(A("e")), entregaPer, pedidoPer)});
    // Adjustments enter as paid amounts with no change. With 100 paid, 20 of change and an
    // adjustment of -5 on one method, valorpago is 95, troco 20 and liquido 75. The left join
    // keeps amounts whose method is not found, under a NULL description.
    c.push_back({QStringLiteral("MovimentoPgto"), S::TotalizadorPagamento,
                 QStringLiteral("select fp.descricao, fp.tipotratamento, sum(x.pago) as valorpago, sum(x.troco) as troco, "
                                "sum(x.pago - x.troco) as liquido from (select codformapagamento, pago, troco from (%1) pg "
                                "union all select a.codformapagamento, coalesce(a.valor, 0), 0 "
                                "from ajustepagamentorest a where %2) x "
                                "left join formapagamento fp on fp.codformapagamento = x.codformapagamento "
                                "group by fp.descricao, fp.tipotratamento order by fp.descricao, fp.tipotratamento")
                     .arg(PagamentosPeriodo(), Per("a.datahora"))});
    // Adjustments are not part of this split, as they belong to no kind of order, so its sum
    // differs from MovimentoPgto by their total.
    c.push_back({QStringLiteral("PagamentoEntregaMesa"), S::PagamentoPorTipo,
                 QStringLiteral("select x.tipo, fp.descricao, sum(x.pago) as valorpago, sum(x.troco) as troco, "
                                "sum(x.pago - x.troco) as liquido from (%1) x "
                                "left join formapagamento fp on fp.codformapagamento = x.codformapagamento "
                                "group by x.tipo, fp.descricao order by x.tipo, fp.descricao")
                     .arg(PagamentosPeriodo())});
    // The descending type puts SUPRIMENTO ahead of SANGRIA. All registers are listed here, while
    // SaldoDinheiro counts only operations of restaurant registers or with an imei, so the two
    // need not add up to the same figure.
    c.push_back({QStringLiteral("SupSang"), S::MovimentoCaixa,
                 QStringLiteral("select upper(o.tipo) as tipo, o.datahoraaberutra, o.motivo, "
                                "coalesce(o.valoroperacao, 0) as valoroperacao from operadordecaixa o where %1 "
                                "order by upper(o.tipo) desc, o.datahoraaberutra, o.codoperadordecaixa")
                     .arg(operacaoPer)});
    // Adjustments with the same method and reason are added into one row, and those without a
    // reason form one group per method.
    c.push_back({QStringLiteral("AjustesPagamento"), S::MovimentoCaixa,
                 QStringLiteral("select fp.descricao, a.motivo, sum(coalesce(a.valor, 0)) as valor "
                                "from ajustepagamentorest a left join formapagamento fp on fp.codformapagamento = "
                                "a.codformapagamento where %1 group by fp.descricao, a.motivo "
                                "order by fp.descricao, a.motivo")
                     .arg(Per("a.datahora"))});
    // Cash that should be in the drawer; one row only when something counted.
    c.push_back({QStringLiteral("SaldoDinheiro"), S::MovimentoCaixa,
                 QStringLiteral(
                     "with op as (select o.tipo, coalesce(o.valoroperacao, 0) as v from operadordecaixa o "
                     "left join caixa cx on cx.codcaixa = o.codcaixa where %1 and (coalesce(cx.restaurante, false) "
                     "or coalesce(o.imei, '') <> '')), "
                     "pg as (select x.pago, x.troco, fp.tipotratamento from (%2) x "
                     "left join formapagamento fp on fp.codformapagamento = x.codformapagamento), "
                     "aj as (select coalesce(a.valor, 0) as v, fp.tipotratamento from ajustepagamentorest a "
                     "left join formapagamento fp on fp.codformapagamento = a.codformapagamento where %3) "
                     "select (select coalesce(sum(v) filter (where tipo in ('Suprimento', 'Recarga', 'Troco Solidário')), 0) "
                     "- coalesce(sum(v) filter (where tipo = 'Sangria'), 0) from op) "
                     "+ (select coalesce(sum(pago) filter (where tipotratamento = 'À Vista'), 0) - coalesce(sum(troco), 0) "
                     "from pg) + (select coalesce(sum(v) filter (where tipotratamento = 'À Vista'), 0) from aj) "
                     "as saldo where exists (select 1 from op where tipo in ('Suprimento', 'Recarga', "
                     "'Troco Solidário', 'Sangria')) or exists (select 1 from pg) or exists (select 1 from aj)")
                     .arg(operacaoPer, PagamentosPeriodo(), Per("a.datahora"))});
    // Each item takes its share of the order's commission: 10.00 on products of 200.00 gives an
    // item of 30.00 a share of 1.5000. Shares keep four decimals and only the waiter's sum is cut
    // to two, which limits the rounding drift over many small items. The zero test avoids a
    // division by zero. The extra join is put in by text replacement because the fragment already
    // ends with its where, after which no join can follow.
    c.push_back({QStringLiteral("ComissaoVendedor"), S::ComissaoGarcom,
                 QStringLiteral("select coalesce(v.nome, '') as nome, sum(coalesce(i.valortotal, 0)) as totalitens, "
                                "round(sum(case when coalesce(p.comissaocalculada, 0) > 0 and "
                                "coalesce(p.valortotalproduto, 0) <> 0 then round(p.comissaocalculada / "
                                "p.valortotalproduto * coalesce(i.valortotal, 0), 4) else 0 end), 2) as comissao "
                                "%1 group by i.codvendedor, v.nome order by totalitens desc, nome")
                     .arg(QString(ItensMesaPeriodo())
                              .replace(QStringLiteral("from produtopedido i join pedido p on p.codpedido = i.codpedido"),
                                       QStringLiteral("from produtopedido i join pedido p on p.codpedido = i.codpedido "
                                                      "left join vendedor v on v.codvendedor = i.codvendedor")))});
    // Deliveries count by whole order and only when one of the three flags is set, while table
    // sales count by item, so one table order can be split between waiters. Grouping by the code
    // as well as the name keeps two waiters with the same name on separate rows.
    c.push_back({QStringLiteral("frxDBVendaPorVendedor"), S::VendaPorVendedor,
                 QStringLiteral(
                     "select coalesce(v.nome, '') as nome, sum(x.ficha) as ficha, sum(x.ingresso) as ingresso, "
                     "sum(x.mesa) as mesa, sum(x.ficha + x.ingresso + x.mesa) as total from ("
                     "select e.codvendedor, case when coalesce(e.ficha, false) or coalesce(e.fichaapp, false) "
                     "then coalesce(e.taxatotalgeral, 0) else 0 end as ficha, case when coalesce(e.ingressoapp, false) "
                     "then coalesce(e.taxatotalgeral, 0) else 0 end as ingresso, 0 as mesa from entrega e where %1 "
                     "and (coalesce(e.ficha, false) or coalesce(e.fichaapp, false) or coalesce(e.ingressoapp, false)) "
                     "union all select i.codvendedor, 0, 0, coalesce(i.valortotal, 0) %2) x "
                     "left join vendedor v on v.codvendedor = x.codvendedor group by x.codvendedor, v.nome "
                     "order by nome, x.codvendedor")
                     .arg(entregaPer, ItensMesaPeriodo())});
    // One row per valid item, from tables and deliveries alike. It has to be union all: a plain
    // union would merge equal items and lower both the sums and the count of entries.
    const QString itensProduto =
        QStringLiteral("select i.codproduto, coalesce(i.quantidade, 0) as quantidade, coalesce(i.valortotal, 0) as valor "
                       "%1 union all select i.codproduto, coalesce(i.quantidade, 0), coalesce(i.valortotal, 0) "
                       "from produtoentrega i join entrega e on e.codentrega = i.codentrega where %2 and %3")
            .arg(ItensMesaPeriodo(), sql::ItemEntregaValido(A("i")), entregaPer);
    // Items whose product is not found still count, under a NULL description.
    c.push_back({QStringLiteral("Produtos"), S::Produtos,
                 QStringLiteral("select x.codproduto, pr.descricao, sum(x.quantidade) as quantidade, "
                                "sum(x.valor) as total from (%1) x left join produto pr on pr.codproduto = x.codproduto "
                                "group by x.codproduto, pr.descricao order by pr.descricao, x.codproduto")
                     .arg(itensProduto)});
    // Counts item rows, not units: a single item with quantity 3 is one entry.
    c.push_back({QStringLiteral("LancamentosProduto"), S::LancamentosProduto,
                 QStringLiteral("select x.codproduto, pr.descricao, count(*) as lancamentos from (%1) x "
                                "left join produto pr on pr.codproduto = x.codproduto "
                                "group by x.codproduto, pr.descricao order by pr.descricao, x.codproduto")
                     .arg(itensProduto)});
    // Table names made of one to nine digits sort as numbers and the rest after them by name: "2",
    // "10", "Varanda". The pattern is tested before the cast, so text that is not a number never
    // reaches it, and nine digits always fit an integer. Deliveries sort by their code. The period
    // is taken on the closing time for cancelled orders as well.
    c.push_back({QStringLiteral("CancelamentoPedido"), S::Cancelamento,
                 QStringLiteral("select tipo, numero, valor, motivo from ("
                                "select e.tipo, cast(e.codentrega as text) as numero, e.codentrega as ordem, "
                                "null::integer as ordemmesa, case when %3 then 0 else coalesce(e.taxatotalgeral, 0) end as valor, "
                                "e.motivocancelamento as motivo from entrega e where e.status = 'Cancelada' and %1 "
                                "union all select 'MESA', m.nome, null, case when trim(m.nome) ~ '^[0-9]{1,9}$' then "
                                "cast(trim(m.nome) as integer) end, coalesce(p.valortotalgeral, 0), "
                                "p.motivocancelamentopedido from pedido p left join mesa m on m.codmesa = p.codmesa "
                                "where coalesce(p.cancelado, false) and %2) x "
                                "order by tipo, ordem nulls last, ordemmesa nulls last, numero")
                     // an entry left before its first item sold nothing: it cancels 0,00
                     .arg(Per("e.datahorafechamento"), Per("p.datahorafechamento"),
                          domain::venda::SqlEntregaSemItens(QStringLiteral("e")))});
    // Items of a wholly cancelled order are left out, since CancelamentoPedido already lists that
    // order. Reasons are trimmed and NULL becomes empty, so differences in spacing do not split a
    // group. Grouping by codmesa keeps two tables with the same name apart.
    c.push_back({QStringLiteral("CancelamentoProduto"), S::ProdutoCancelado,
                 QStringLiteral("select i.codproduto, pr.descricao, m.nome as mesa, trim(coalesce(i.motivocancelamento, "
                                "'')) as motivo, sum(coalesce(i.quantidade, 0)) as quantidade, "
                                "sum(coalesce(i.valortotal, 0)) as total from produtopedido i "
                                "join pedido p on p.codpedido = i.codpedido left join mesa m on m.codmesa = p.codmesa "
                                "left join produto pr on pr.codproduto = i.codproduto where i.situacao = 'Cancelado' "
                                "and coalesce(i.sequenciaacrescimo, 0) = 0 and not coalesce(p.cancelado, false) and %1 "
                                "group by i.codproduto, pr.descricao, m.codmesa, m.nome, "
                                "trim(coalesce(i.motivocancelamento, '')) order by pr.descricao, %2, motivo")
                     .arg(Per("p.datahorafechamento"), sql::OrdemMesa(A("m")))});
    // Only methods marked for detail are listed, with NULL counting as not marked, and the
    // insertion time is not asked for.
    c.push_back({QStringLiteral("PagamentoDetalhado"), S::PagamentoDetalhado,
                 SqlPagamentoDetalhado(QStringLiteral("coalesce(fp.exibirdetalhamentorestaurante, false)"), false),
                 3});
    c.push_back({QStringLiteral("PedidoComissaoZerada"), S::PedidoComissaoZerada,
                 QStringLiteral("select m.nome as numero, p.motivocomissaozerada, coalesce(p.valortotalgeral, 0) as "
                                "valortotalgeral from pedido p left join mesa m on m.codmesa = p.codmesa "
                                "where coalesce(p.zerarcomissao, false) and %1 order by %2, p.codpedido")
                     .arg(pedidoPer, sql::OrdemMesa(A("m")))});
    // One row per adjustment; the reason under the word, cut at 300. Only
    // the orders with one go through the pair of words.
    const QString texto = QStringLiteral("left(%1 || case when coalesce(trim(%2), '') <> '' then E'\\n' || trim(%2) "
                                         "else '' end, 300)");
    // The pair of values gives an order up to two rows: a discount of 5 with a surcharge of 3
    // yields both, a discount alone yields one because the zero row is filtered out. grupo puts
    // tables before deliveries, and palavra puts ACRESCIMO before DESCONTO within an order. The
    // text template is filled with the lateral columns first, so the same expression serves both
    // branches. After DESCONTO and the line break, 291 characters are left for the reason.
    c.push_back({QStringLiteral("PedidoDescontoAcrescimo"), S::PedidoDescontoAcrescimo,
                 QStringLiteral(
                     "select tipo, numero, texto, valor from ("
                     "select 0 as grupo, 'MESA' as tipo, m.nome as numero, null::integer as ordem, "
                     "case when trim(m.nome) ~ '^[0-9]{1,9}$' then cast(trim(m.nome) as integer) end as ordemmesa, "
                     "w.palavra, %1 as texto, w.valor from pedido p left join mesa m on m.codmesa = p.codmesa "
                     "cross join lateral (values ('DESCONTO', p.descontopedido, p.motivodesconto), "
                     "('ACRESCIMO', p.acrescimopedido, p.motivoacrescimo)) w(palavra, valor, motivo) "
                     "where coalesce(w.valor, 0) <> 0 and %2 "
                     "and (coalesce(p.descontopedido, 0) <> 0 or coalesce(p.acrescimopedido, 0) <> 0) "
                     "union all select 1, %3, cast(%4 as text), %4, null, w.palavra, %1, w.valor from entrega e "
                     "cross join lateral (values ('DESCONTO', e.descontoentrega, e.motivodesconto), "
                     "('ACRESCIMO', e.acrescimoentrega, e.motivoacrescimo)) w(palavra, valor, motivo) "
                     "where coalesce(w.valor, 0) <> 0 and %5 "
                     "and (coalesce(e.descontoentrega, 0) <> 0 or coalesce(e.acrescimoentrega, 0) <> 0)) x "
                     "order by grupo, tipo, ordemmesa nulls last, ordem, numero, palavra")
                     .arg(texto.arg(QStringLiteral("w.palavra"), QStringLiteral("w.motivo")), pedidoPer,
                          sql::TipoEntrega(A("e")), sql::NumeroEntrega(A("e")), entregaPer),
                 2});
    return c;
}

// A statement of several datasets: the CTEs they share, then each part, a
// select whose first column is its rank in the dataset's order, named "#"
// + the dataset's name. Each row holds one part's row, the other parts'
// columns NULL: a part's rows beside a row of NULLs of each other part,
// which has the part's own columns and types (a union of these costs what
// its parts cost; parts joined to each other would cost their product).
QString Conjunta(const QStringList& comuns, const std::vector<std::pair<QString, QString>>& partes) {
    // The shared CTEs go first because the parts refer to them by name. Part names must differ, as
    // they become the marker columns that the final ordering refers to.
    QStringList ctes = comuns, marcas, ramos;
    for (size_t k = 0; k < partes.size(); ++k) {
        // The number is filled in before the part's SQL: each arg call takes the lowest marker
        // left, and with the SQL last its own text is not searched again.
        ctes << QStringLiteral("parte%1 as (%2)").arg(k).arg(partes[k].second);
        // A one-row select joined on false gives exactly one row, all NULL, with the names and
        // types of the part, so nobody has to list the columns by hand.
        ctes << QStringLiteral("vazia%1 as (select parte%1.* from (select 1) um left join parte%1 on false)").arg(k);
        // The quotes are needed because of the "#" and to keep the capitals of the name.
        marcas << QStringLiteral("x.\"#%1\"").arg(partes[k].first);
    }
    // One branch per part, with the columns always in the order of the parts, as the union matches
    // them by position. For two parts: "select parte0.*, vazia1.* from parte0, vazia1", then
    // "select vazia0.*, parte1.* from vazia0, parte1". Pairing with one-row tables does not
    // multiply the part's rows.
    for (size_t k = 0; k < partes.size(); ++k) {
        QStringList colunas, origens;
        for (size_t j = 0; j < partes.size(); ++j) {
            const QString alias = QStringLiteral("%1%2").arg(j == k ? QStringLiteral("parte") : QStringLiteral("vazia")).arg(j);
            colunas << alias + QStringLiteral(".*");
            origens << alias;
        }
        ramos << QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(", ")), origens.join(QStringLiteral(", ")));
    }
    // In each row only the part it came from has a rank, so coalesce picks that one; the ranks
    // must therefore never be NULL. Rows of different parts with equal ranks may alternate, but
    // each part keeps its own order, and the marker that is not NULL tells which dataset a row
    // belongs to.
    return QStringLiteral("with %1 select * from (%2) x order by coalesce(%3)")
        .arg(ctes.join(QStringLiteral(", ")), ramos.join(QStringLiteral(" union all ")), marcas.join(QStringLiteral(", ")));
}

// The list of names in each entry must match the parts given to Conjunta, since the marker columns
// are built from those part names.
std::vector<TLeituraConjuntaFechamento> MontarConjuntas() {
    const QString entregaPer = sql::EntregaFechada(A("e")) + QStringLiteral(" and ") + Per("e.datahorafechamento");
    const QString operacaoPer = QStringLiteral("not coalesce(o.fechamento, false) and ") + Per("o.datahoraaberutra");
    std::vector<TLeituraConjuntaFechamento> r;

    // The period's payments once, summed per kind of order and method; the
    // sums of the three sections are sums of these (numeric sums are exact
    // in any grouping).
    const QString pagamentos =
        QStringLiteral("pg as materialized (select x.tipo, x.codformapagamento, sum(x.pago) as pago, "
                       "sum(x.troco) as troco from (%1) x group by x.tipo, x.codformapagamento)")
            .arg(PagamentosPeriodo());
    // Kept one row per adjustment and read by two parts, MovimentoPgto and SaldoDinheiro;
    // materialized makes PostgreSQL compute it once for both.
    const QString ajustes = QStringLiteral("aj as materialized (select a.codformapagamento, coalesce(a.valor, 0) as v "
                                           "from ajustepagamentorest a where %1)")
                                .arg(Per("a.datahora"));
    // The coalesces let an operation without a register through only when it has an imei. Types
    // are not filtered here: SaldoDinheiro picks the ones it adds or subtracts.
    const QString operacoes =
        QStringLiteral("op as (select o.tipo, coalesce(o.valoroperacao, 0) as v from operadordecaixa o "
                       "left join caixa cx on cx.codcaixa = o.codcaixa where %1 and (coalesce(cx.restaurante, false) "
                       "or coalesce(o.imei, '') <> ''))")
            .arg(operacaoPer);
    // The ranks repeat the order by of the separate statements, so the rows come out in the same
    // order. The balance adds cash put in, less cash taken out, cash payments less all change, and
    // cash adjustments: with a Suprimento of 100, a Sangria of 30, and 200 paid in cash with 20 of
    // change, it is 70 + 180 + 0 = 250. Change is subtracted whatever the method of its payment.
    // SaldoDinheiro has at most one row, so a constant rank is enough.
    r.push_back({{QStringLiteral("MovimentoPgto"), QStringLiteral("PagamentoEntregaMesa"), QStringLiteral("SaldoDinheiro")},
                 Conjunta({pagamentos, ajustes, operacoes},
                          {{QStringLiteral("MovimentoPgto"),
                            QStringLiteral(
                                "select row_number() over (order by fp.descricao, fp.tipotratamento) as \"#MovimentoPgto\", "
                                "fp.descricao, fp.tipotratamento, sum(x.pago) as valorpago, sum(x.troco) as troco, "
                                "sum(x.pago - x.troco) as liquido from (select codformapagamento, pago, troco from pg "
                                "union all select codformapagamento, v, 0 from aj) x "
                                "left join formapagamento fp on fp.codformapagamento = x.codformapagamento "
                                "group by fp.descricao, fp.tipotratamento")},
                           {QStringLiteral("PagamentoEntregaMesa"),
                            QStringLiteral(
                                "select row_number() over (order by x.tipo, fp.descricao) as \"#PagamentoEntregaMesa\", "
                                "x.tipo, fp.descricao, sum(x.pago) as valorpago, sum(x.troco) as troco, "
                                "sum(x.pago - x.troco) as liquido from pg x "
                                "left join formapagamento fp on fp.codformapagamento = x.codformapagamento "
                                "group by x.tipo, fp.descricao")},
                           // cash that should be in the drawer; one row only when something counted
                           {QStringLiteral("SaldoDinheiro"),
                            QStringLiteral(
                                "select 1 as \"#SaldoDinheiro\", "
                                "(select coalesce(sum(v) filter (where tipo in ('Suprimento', 'Recarga', 'Troco Solidário')), 0) "
                                "- coalesce(sum(v) filter (where tipo = 'Sangria'), 0) from op) "
                                "+ (select coalesce(sum(x.pago) filter (where fp.tipotratamento = 'À Vista'), 0) "
                                "- coalesce(sum(x.troco), 0) from pg x left join formapagamento fp on "
                                "fp.codformapagamento = x.codformapagamento) "
                                "+ (select coalesce(sum(x.v) filter (where fp.tipotratamento = 'À Vista'), 0) from aj x "
                                "left join formapagamento fp on fp.codformapagamento = x.codformapagamento) "
                                "as saldo where exists (select 1 from op where tipo in ('Suprimento', 'Recarga', "
                                "'Troco Solidário', 'Sangria')) or exists (select 1 from pg) or exists (select 1 from aj)")}})});

    // The period's valid items once, table items summed per waiter and
    // product (with each item's share of its order's commission) and
    // delivery items per product.
    const QString itensMesa =
        QStringLiteral("it as materialized (select i.codvendedor, i.codproduto, sum(coalesce(i.valortotal, 0)) as valor, "
                       "sum(coalesce(i.quantidade, 0)) as quantidade, count(*) as lancamentos, "
                       "sum(case when coalesce(p.comissaocalculada, 0) > 0 and coalesce(p.valortotalproduto, 0) <> 0 "
                       "then round(p.comissaocalculada / p.valortotalproduto * coalesce(i.valortotal, 0), 4) else 0 end) "
                       "as comissao %1 group by i.codvendedor, i.codproduto)")
            .arg(ItensMesaPeriodo());
    // Reads the CTE it, so it has to follow it in the shared list. The entries were already
    // counted there, so they are summed here: 3 from tables and 2 from deliveries give 5. That sum
    // of counts would be numeric in PostgreSQL, and the cast brings it back to bigint, the type
    // count(*) has in the separate statement.
    const QString produtos =
        QStringLiteral("prod as (select x.codproduto, pr.descricao, sum(x.quantidade) as quantidade, sum(x.valor) as total, "
                       "cast(sum(x.lancamentos) as bigint) as lancamentos from (select codproduto, quantidade, valor, "
                       "lancamentos from it union all select i.codproduto, sum(coalesce(i.quantidade, 0)), "
                       "sum(coalesce(i.valortotal, 0)), count(*) from produtoentrega i join entrega e on "
                       "e.codentrega = i.codentrega where %1 and %2 group by i.codproduto) x "
                       "left join produto pr on pr.codproduto = x.codproduto group by x.codproduto, pr.descricao)")
            .arg(sql::ItemEntregaValido(A("i")), entregaPer);
    // The four datasets share the items read once. Commission shares were rounded to four decimals
    // per item before being summed in it, so rounding the waiter's sum to two gives the same
    // figure as the separate statement. Table sales arrive already added up per waiter, and
    // Produtos and LancamentosProduto are two views of the same prod rows with the same rank.
    r.push_back(
        {{QStringLiteral("ComissaoVendedor"), QStringLiteral("frxDBVendaPorVendedor"), QStringLiteral("Produtos"),
          QStringLiteral("LancamentosProduto")},
         Conjunta({itensMesa, produtos},
                  {{QStringLiteral("ComissaoVendedor"),
                    QStringLiteral("select row_number() over (order by sum(x.valor) desc, coalesce(v.nome, '')) as "
                                   "\"#ComissaoVendedor\", coalesce(v.nome, '') as nome, sum(x.valor) as totalitens, "
                                   "round(sum(x.comissao), 2) as comissao from it x left join vendedor v on "
                                   "v.codvendedor = x.codvendedor group by x.codvendedor, v.nome")},
                   {QStringLiteral("frxDBVendaPorVendedor"),
                    QStringLiteral(
                        "select row_number() over (order by coalesce(v.nome, ''), x.codvendedor) as "
                        "\"#frxDBVendaPorVendedor\", coalesce(v.nome, '') as nome, sum(x.ficha) as ficha, "
                        "sum(x.ingresso) as ingresso, sum(x.mesa) as mesa, sum(x.ficha + x.ingresso + x.mesa) as total "
                        "from (select e.codvendedor, case when coalesce(e.ficha, false) or coalesce(e.fichaapp, false) "
                        "then coalesce(e.taxatotalgeral, 0) else 0 end as ficha, case when coalesce(e.ingressoapp, false) "
                        "then coalesce(e.taxatotalgeral, 0) else 0 end as ingresso, 0 as mesa from entrega e where %1 "
                        "and (coalesce(e.ficha, false) or coalesce(e.fichaapp, false) or coalesce(e.ingressoapp, false)) "
                        "union all select codvendedor, 0, 0, sum(valor) from it group by codvendedor) x "
                        "left join vendedor v on v.codvendedor = x.codvendedor group by x.codvendedor, v.nome")
                        .arg(entregaPer)},
                   {QStringLiteral("Produtos"),
                    QStringLiteral("select row_number() over (order by descricao, codproduto) as \"#Produtos\", "
                                   "codproduto, descricao, quantidade, total from prod")},
                   {QStringLiteral("LancamentosProduto"),
                    QStringLiteral("select row_number() over (order by descricao, codproduto) as "
                                   "\"#LancamentosProduto\", codproduto, descricao, lancamentos from prod")}})});
    return r;
}

} // namespace

// The list is built on the first call and the reference stays valid until the program ends. Since
// C++11 this initialisation is done once even when several threads arrive together.
const std::vector<TConsultaFechamento>& ConsultasFechamento() {
    static const std::vector<TConsultaFechamento> c = Montar();
    return c;
}

// Kept in the same way, but built apart from the separate statements, so a caller that wants only
// one of the two lists does not pay for the other.
const std::vector<TLeituraConjuntaFechamento>& LeiturasConjuntasFechamento() {
    static const std::vector<TLeituraConjuntaFechamento> c = MontarConjuntas();
    return c;
}

} // namespace mesalto::relatorios
