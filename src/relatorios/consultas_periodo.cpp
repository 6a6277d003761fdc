/*
 * Builds the SQL text behind the choice lists and the period reports and returns it as strings;
 * nothing here runs a statement or keeps state. The conditions that decide which items, payments
 * and deliveries count come mostly from the shared rule helpers and are spliced in through
 * QString::arg, while names such as :d1 or :codfuncionario stay in the text for the caller to
 * bind. Three lists start with an extra row of code 0, and the employee and group filters in the
 * reports read 0, a negative or null as no filter. Explicit casts give the bound values their SQL
 * types.
 */
#include "relatorios/consultas_periodo.h"

#include "relatorios/consultas_fechamento.h"
#include "relatorios/regras_sql.h"

namespace mesalto::relatorios::consultas {

namespace {

QString A(const char* s) { return QString::fromLatin1(s); }
// The column goes into the SQL text as written, so it must carry the alias that the surrounding
// statement gives its table.
QString Per(const char* coluna) { return CondicaoPeriodo(QString::fromLatin1(coluna)); }

// An amount as the delivery list writes it: two decimals, a comma, no
// thousands separator.
QString Valor(const QString& v) {
    // 1234.5 becomes 1234,50 and 0 becomes 0,00. A null amount stays null and would blank any text
    // it is concatenated to, so callers coalesce it or test it first.
    return QStringLiteral("replace(to_char(%1, 'FM999999999990.00'), '.', ',')").arg(v);
}

// Valid items of closed table orders and closed deliveries closed between
// d1 and d2, with no time-of-day rule (the profit report's source rows).
QString ItensVendidosSemHorario() {
    // Both ends are included. The leading space matters, as this text is appended straight after
    // each closing-time column through %3.
    const QString entre = QStringLiteral(" between cast(:d1 as timestamp) and cast(:d2 as timestamp)");
    // union all keeps equal rows: two sales of the same product, quantity and value must both
    // reach the sums, where a plain union would merge them into one.
    return QStringLiteral(
               "select i.codproduto, coalesce(i.quantidade, 0) as qtd, coalesce(i.valortotal, 0) as valor "
               "from produtopedido i join pedido p on p.codpedido = i.codpedido where %1 and p.datahorafechamento%3 "
               "union all select i.codproduto, coalesce(i.quantidade, 0), coalesce(i.valortotal, 0) "
               "from produtoentrega i join entrega e on e.codentrega = i.codentrega "
               "where %2 and e.status = 'Fechada' and e.datahorafechamento%3")
        .arg(sql::ItemMesaValido(A("i"), A("p")), sql::ItemEntregaValido(A("i")), entre);
}

} // namespace

// ordem keeps the blank row of code 0 first, even ahead of employees whose trimmed name is also
// empty. Picking that row gives the code that the reports filtering by codfuncionario take as
// everyone.
QString Funcionarios() {
    return QStringLiteral("select codfuncionario, nome from (select 0 as codfuncionario, '' as nome, 0 as ordem "
                          "union all select codfuncionario, trim(coalesce(nome, '')), 1 from funcionario) x "
                          "order by ordem, nome, codfuncionario");
}

// The inner join gives a row per employee and vendedor pair: an employee with two vendedor records
// appears twice, one with none is left out. The reports filter by codfuncionario, so either of the
// two rows selects the same sales.
QString Vendedores() {
    return QStringLiteral("select codfuncionario, codvendedor, nome from (select 0 as codfuncionario, 0 as codvendedor, "
                          "'' as nome, 0 as ordem union all select f.codfuncionario, v.codvendedor, "
                          "trim(coalesce(v.nome, '')), 1 from funcionario f join vendedor v on v.codfuncionario = "
                          "f.codfuncionario) x order by ordem, nome, codvendedor");
}

QString Grupos() {
    return QStringLiteral("select codgrupo, nomegrupo from (select 0 as codgrupo, 'Todos' as nomegrupo, 0 as ordem "
                          "union all select codgrupo, coalesce(nomegrupo, ''), 1 from grupo) x "
                          "order by ordem, nomegrupo, codgrupo");
}

// row_number runs after the where clause, so places are counted among the listed methods only.
// With no positions set, Cartao, Dinheiro and Pix get places 1, 2 and 3, cash then drops to 0, and
// the list reads Dinheiro, Cartao, Pix. A set position can equal another method's place;
// description and then code settle the tie.
QString FormasPagamento() {
    // The rank: the method's position when set, else 0 for cash, else its
    // place by description.
    return QStringLiteral(
        "select codformapagamento, descricao from (select codformapagamento, coalesce(descricao, '') as descricao, "
        "coalesce(posicao, case when upper(trim(coalesce(descricao, ''))) = 'DINHEIRO' then 0 end, "
        "row_number() over (order by descricao, codformapagamento)) as ordem from formapagamento "
        "where nomepagamentonfce is not null and nomepagamentonfce <> 'Sem pagamento' "
        "and coalesce(cast(exibirpdv as boolean), false) and not coalesce(cast(utilizarcashback as boolean), false)) x "
        "order by ordem, descricao, codformapagamento");
}

QString Clientes() {
    // The order by takes the output column, so clients with a null name sort as empty text at the
    // top instead of last, where PostgreSQL puts nulls.
    return QStringLiteral("select codcliente, coalesce(razaosocialnome, '') as razaosocialnome, cnpjcpf from cliente "
                          "order by razaosocialnome, codcliente");
}

// The bound status does two jobs: it selects the deliveries and picks which time column the period
// is tested on. Payments and the courier's name come from subqueries, so a delivery with three
// payments is still one row. The limit 1 on vendedor is needed because an employee may have
// several records and a scalar subquery fails on more than one row.
QString ListaEntrega() {
    // One payment reads like "Dinheiro: R$ 50,00 | Troco: R$ 10,00", and the change part is
    // dropped when it is null or zero. The coalesces matter because a null piece would null the
    // whole line and string_agg would skip that payment. The lines are joined by newlines and the
    // joined text is cut at 200 characters, possibly in the middle of a payment.
    const QString linha =
        QStringLiteral("coalesce(fp.descricao, '') || ': R$ ' || %1 || case when coalesce(pg.troco, 0) > 0 "
                       "then ' | Troco: R$ ' || %2 else '' end")
            .arg(Valor(QStringLiteral("coalesce(pg.valorpago, 0)")), Valor(QStringLiteral("pg.troco")));
    // Open deliveries are found by request time, closed ones by closing time;
    // the time-of-day option does not apply to forwarded ones.
    return QStringLiteral(
               "select case when coalesce((select sequenciaunificada from configuracao order by codconfiguracao "
               "limit 1), false) then e.sequenciadiariaentrega else e.codentrega end as numero, e.codentrega, "
               "e.status, coalesce(c.razaosocialnome, '') as razaosocialnome, coalesce(c.telefone, '') as telefone, "
               "coalesce(e.totalprodutos, 0) as totalprodutos, coalesce(e.taxaentrega, 0) as taxaentrega, "
               "coalesce(e.acrescimoentrega, 0) as acrescimoentrega, "
               "coalesce(e.descontoentrega, 0) as descontoentrega, coalesce(e.taxatotalgeral, 0) as taxatotalgeral, "
               "e.datahorasolicitacao, coalesce(e.troco, 0) as troco, "
               "coalesce((select v.nome from vendedor v where v.codfuncionario = e.codfuncionarioentrega "
               "order by v.codvendedor limit 1), '') as entregador, "
               "coalesce((select left(string_agg(%1, E'\\n' order by fp.descricao, pg.codpagamentoparcial), 200) "
               "from pagamentoparcial pg left join formapagamento fp on fp.codformapagamento = pg.codformapagamento "
               "where pg.codentrega = e.codentrega and %2), '') as pagamentos "
               "from entrega e left join cliente c on c.codcliente = e.codcliente "
               "where e.tipo = 'ENTREGA' and e.status = cast(:status as text) "
               "and (coalesce(cast(:codfuncionario as integer), 0) <= 0 "
               "or e.codfuncionarioentrega = cast(:codfuncionario as integer)) "
               "and case cast(:status as text) when 'Aberta' then %3 when 'Fechada' then %4 "
               "else e.datahorafechamento between cast(:d1 as timestamp) and cast(:d2 as timestamp) end")
        .arg(linha, sql::PagamentoValido(A("pg")), Per("e.datahorasolicitacao"), Per("e.datahorafechamento"));
}

// The filter is written on alias fp, as SqlPagamentoDetalhado requires, and true asks for the
// insertion time as well. A null code equals nothing, so it selects no method.
QString DetalhamentoPagamento() {
    return SqlPagamentoDetalhado(QStringLiteral("fp.codformapagamento = cast(:codformapagamento as integer)"), true);
}

namespace {
// Valid items of closed table orders in the period, of one waiter's
// employee when codfuncionario > 0.
QString ItensMesaPorVendedor() {
    // A fragment from "from" to the end of the where clause; the trailing space lets callers
    // append group by or order by directly. Items without a matching vendedor drop out through the
    // inner join, while those whose product or table is missing stay, with nulls in those columns.
    return QStringLiteral(
               "from produtopedido i join pedido p on p.codpedido = i.codpedido "
               "join vendedor v on v.codvendedor = i.codvendedor left join produto pr on pr.codproduto = i.codproduto "
               "left join mesa m on m.codmesa = p.codmesa "
               "where %1 and %2 and (coalesce(cast(:codfuncionario as integer), 0) <= 0 "
               "or v.codfuncionario = cast(:codfuncionario as integer)) ")
        .arg(sql::ItemMesaValido(A("i"), A("p")), Per("p.datahorafechamento"));
}
} // namespace

// Grouping by codvendedor as well as name keeps two waiters of the same name apart. Items of 1 for
// 10 and 3 for 30 of one product come out as one row with quantity 4 and value 40.
QString ProdutoMesaPorVendedor() {
    return QStringLiteral(
               "select v.codvendedor, coalesce(trim(v.nome), '') as nome, i.codproduto, pr.descricao, "
               "sum(coalesce(i.valortotal, 0)) as valortotal, sum(coalesce(i.quantidade, 0)) as quantidade %1"
               "group by v.codvendedor, v.nome, i.codproduto, pr.descricao order by nome, pr.descricao, i.codproduto")
        .arg(ItensMesaPorVendedor());
}

QString ProdutoMesaPorVendedorDetalhado() {
    // nome in the order by is the output column, the waiter's trimmed name, although mesa has a
    // nome too. Order number and sequence fix the order of items inserted at the same instant.
    return QStringLiteral(
               "select m.nome as mesa, v.codvendedor, coalesce(trim(v.nome), '') as nome, i.codproduto, pr.descricao, "
               "coalesce(i.quantidade, 0) as quantidade, i.datahorainsercao, i.datahoraimpressao %1"
               "order by nome, i.datahorainsercao, i.codpedido, i.sequencia")
        .arg(ItensMesaPorVendedor());
}

// With 2 units sold at tables and 3 delivered, :geral on gives one Geral row of 5; off, it gives a
// MESA row of 2 and an ENTREGA row of 3. With :entrega and :balcao both on, e.tipo is not tested
// at all, so a row of another or null type counts too. The group filter sits outside the union to
// cover both halves, and a chosen group leaves out products that have none.
QString ProdutoPorTipoMovimento() {
    return QStringLiteral(
               "select rotulo, codgrupo, codproduto, descricao, sum(valor) as valor, sum(quantidade) as quantidade "
               "from (select case when cast(:geral as boolean) then 'Geral' else 'MESA' end as rotulo, pr.codgrupo, "
               "i.codproduto, pr.descricao, coalesce(i.valortotal, 0) as valor, coalesce(i.quantidade, 0) as quantidade "
               "from produtopedido i join pedido p on p.codpedido = i.codpedido "
               "left join produto pr on pr.codproduto = i.codproduto where cast(:mesa as boolean) and %1 and %2 "
               "union all select case when cast(:geral as boolean) then 'Geral' else e.tipo end, pr.codgrupo, "
               "i.codproduto, pr.descricao, coalesce(i.valortotal, 0), coalesce(i.quantidade, 0) "
               "from produtoentrega i join entrega e on e.codentrega = i.codentrega "
               "left join produto pr on pr.codproduto = i.codproduto where %3 and %4 and %5 "
               "and ((cast(:entrega as boolean) and cast(:balcao as boolean)) "
               "or (cast(:entrega as boolean) and e.tipo = 'ENTREGA') "
               "or (cast(:balcao as boolean) and e.tipo = 'BALCAO'))) x "
               "where coalesce(cast(:codgrupo as integer), 0) <= 0 or codgrupo = cast(:codgrupo as integer) "
               "group by rotulo, codgrupo, codproduto, descricao order by rotulo, descricao, codproduto")
        .arg(sql::ItemMesaValido(A("i"), A("p")), Per("p.datahorafechamento"), sql::ItemEntregaValido(A("i")),
             sql::EntregaFechada(A("e")), Per("e.datahorafechamento"));
}

QString RankingEntregas() {
    // The period is optional: if either end is null, closed deliveries of all dates count. It is
    // tested on the request time, not the closing time. The casts let PostgreSQL type a parameter
    // that is only tested for null. Deliveries without a client drop out through the join, and
    // equal totals are ordered by client code.
    return QStringLiteral(
        "select c.codcliente, coalesce(c.razaosocialnome, '') as razaosocialnome, count(*) as total_entregas "
        "from entrega e join cliente c on c.codcliente = e.codcliente "
        "where e.tipo = 'ENTREGA' and e.status = 'Fechada' and (cast(:d1 as timestamp) is null "
        "or cast(:d2 as timestamp) is null "
        "or e.datahorasolicitacao between cast(:d1 as timestamp) and cast(:d2 as timestamp)) "
        "group by c.codcliente, c.razaosocialnome order by total_entregas desc, c.codcliente");
}

// For 4 units sold for 40 at a cost of 6 each, the mean price is 10, the cost 24, lucro 16 and
// perclucro 166.6667. perclucro is takings as a percentage of cost, so 100 means break-even; it is
// 0 when the cost is not positive, which also avoids a division by zero.
QString RelatorioLucratividade() {
    // A product whose quantities sum to 0 has no mean price rather than
    // failing the whole report.
    return QStringLiteral(
               "select pr.codproduto, pr.descricao, sum(x.qtd) as qtdvendida, sum(x.valor) as totalvendido, "
               "case when sum(x.qtd) <> 0 then round(sum(x.valor) / sum(x.qtd), 6) else 0 end as unitariomedio, "
               "coalesce(pr.custoreal, 0) as custoreal, coalesce(pr.custoreal, 0) * sum(x.qtd) as totalcusto, "
               "coalesce(pr.quantidade, 0) as qtdatual, "
               "sum(x.valor) - coalesce(pr.custoreal, 0) * sum(x.qtd) as lucro, "
               "case when coalesce(pr.custoreal, 0) * sum(x.qtd) > 0 then "
               "round(sum(x.valor) / (coalesce(pr.custoreal, 0) * sum(x.qtd)) * 100, 4) else 0 end as perclucro "
               "from (%1) x join produto pr on pr.codproduto = x.codproduto "
               "group by pr.codproduto, pr.descricao, pr.custoreal, pr.quantidade order by pr.codproduto")
        .arg(ItensVendidosSemHorario());
}

// Consumption is dated by its order's closing, so a receivable with no order, or whose order has
// no closing time, is not listed. ordem places a top-up before consumption of the same instant.
// codigo comes from two tables and can repeat, so only together with tipo does it tell which
// record is meant.
QString MensalistaCorpo() {
    return QStringLiteral(
        "select codigo, data, tipo, valor from ("
        "select r.codcontasarecebeer as codigo, p.datahorafechamento as data, 'CONSUMO' as tipo, "
        "coalesce(r.valor, 0) as valor, 2 as ordem from contasareceber r join pedido p on p.codpedido = r.codpedido "
        "where r.codcliente = cast(:codcliente as integer) "
        "and p.datahorafechamento between cast(:d1 as timestamp) and cast(:d2 as timestamp) "
        "union all select o.codoperadordecaixa, o.datahoraaberutra, 'RECARGA DE SALDO', "
        "coalesce(o.valoroperacao, 0), 1 from operadordecaixa o where o.codcliente = cast(:codcliente as integer) "
        "and o.datahoraaberutra between cast(:d1 as timestamp) and cast(:d2 as timestamp)) x "
        "order by data, ordem, codigo");
}

// The totals cover all of the client's receivables, not a period. An aggregate without group by
// yields one row even over nothing, so a client with no receivables still appears, with zeros. An
// amount due on :hoje is not yet overdue: with a limit of 500, 120 due today and 80 due yesterday,
// totalaberto is 200, avencer 120, vencida 80 and saldo_disponivel 300. An open amount with no due
// date counts in totalaberto only. greatest stops a negative open sum from raising the balance
// above the limit.
QString MensalistaRodape() {
    return QStringLiteral(
        "select c.codcliente, coalesce(c.razaosocialnome, '') as razaosocialnome, coalesce(c.limite, 0) as limite, "
        "t.totalaberto, t.avencer, t.vencida, t.totalpago, coalesce(c.limite, 0) - t.totalaberto as saldo_disponivel "
        "from cliente c cross join lateral (select "
        "greatest(coalesce(sum(r.valor) filter (where r.datarecebido is null), 0), 0) as totalaberto, "
        "greatest(coalesce(sum(r.valor) filter (where r.datarecebido is null "
        "and r.datavencimento >= cast(:hoje as date)), 0), 0) as avencer, "
        "greatest(coalesce(sum(r.valor) filter (where r.datarecebido is null "
        "and r.datavencimento < cast(:hoje as date)), 0), 0) as vencida, "
        "greatest(coalesce(sum(r.valorrecebido) filter (where r.datarecebido is not null), 0), 0) as totalpago "
        "from contasareceber r where r.codcliente = c.codcliente) t where c.codcliente = cast(:codcliente as integer)");
}

} // namespace mesalto::relatorios::consultas
