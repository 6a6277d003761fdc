/*
 * Builds the SQL texts behind the suggestions: stock, expiring lots, single-product receipts,
 * groups bought together, promotions, absent customers and sales by season, hour and day of the
 * month. Each function returns one complete query, and ConsultasSugestoesBI pairs them with their
 * names. Most measure fixed windows that end at D2, with bounds from Antes and the sales filter
 * from Efetivo. Divisors and thresholds in the SQL go with those windows, so a changed bound needs
 * its divisor changed too.
 */
#include "bi/dm_sug_bi.h"

#include "bi/dm_bi.h"

namespace mesalto::bi {

namespace {
// Keeps accents and signs such as '×' and '·' in the literals by decoding them as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }
using SqlBI::D2;
using SqlBI::Antes;
// The alias must be the one the sales view has in the SELECT where the filter is pasted, `i` for
// items and `v` for sales.
QString Efetivo(const char* a) { return SqlBI::FiltroEfetivo(U(a), false); }
// Null and blank group names share one 'SEM GRUPO' bucket, which takes part in the rankings like a
// real group.
QString Grupo(const QString& c) { return QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), 'SEM GRUPO')").arg(c); }

// One row per active product that sold in the 90-day window or has non-zero stock, with 0/1 flags
// for each kind of suggestion. There is no ORDER BY, so the order is not guaranteed.
QString SugProdutos() {
    // RANK puts the products with controla = 1 first, so posicao <= 300 means the best sellers
    // among them. With 120 sold in 30 days the mean is 4: a stock of 20 lasts 5 days, under the 7
    // that can raise `falta`, and `comprar` is 4 * 15 - 20 = 40. Negative stock counts as 0 there.
    // `nao_confere` marks products selling on 8 or more days with no stock on record. A missing
    // purchase date becomes 1900, so it counts as old for `parado`.
    return U("WITH L AS (SELECT i.codproduto, i.data_emissao, i.quantidade, i.valor_liquido_item AS valor,"
             " i.lucro_bruto_item AS lucro FROM vw_vendas_itens_consolidados i"
             " WHERE i.data_emissao BETWEEN %1 AND %2 AND %3),"
             " V AS (SELECT codproduto,"
             " SUM(CASE WHEN data_emissao >= %4 THEN quantidade ELSE 0 END) AS qtd30, SUM(quantidade) AS qtd90,"
             " SUM(CASE WHEN data_emissao >= %4 THEN valor ELSE 0 END) AS val30,"
             " SUM(CASE WHEN data_emissao >= %5 AND data_emissao < %4 THEN valor ELSE 0 END) AS valant,"
             " SUM(CASE WHEN data_emissao >= %4 THEN lucro ELSE 0 END) AS luc30,"
             " COUNT(DISTINCT CASE WHEN data_emissao >= %4 THEN data_emissao END) AS dias30"
             " FROM L GROUP BY codproduto),"
             " B AS (SELECT p.codproduto, LEFT(p.descricao, 100) AS descricao, %6 AS grupo,"
             " COALESCE(p.quantidade, 0) AS estoque, COALESCE(p.preco, 0) AS preco,"
             " COALESCE(NULLIF(p.custodecompra, 0), NULLIF(p.customedio, 0), 0) AS custo, p.ultimacompra,"
             " CASE WHEN UPPER(TRIM(COALESCE(p.unidademedida, ''))) <> 'KG' AND COALESCE(p.tipo, 'Normal') = 'Normal'"
             " AND UPPER(COALESCE(g.nomegrupo, '') || ' ' || COALESCE(s.setor, '')) NOT LIKE '%CONSUMO%'"
             " AND UPPER(COALESCE(g.nomegrupo, '') || ' ' || COALESCE(s.setor, '')) NOT LIKE '%MATERIA PRIMA%'"
             " THEN 1 ELSE 0 END AS controla,"
             " COALESCE(V.qtd30, 0) AS qtd30, COALESCE(V.qtd90, 0) AS qtd90, COALESCE(V.val30, 0) AS val30,"
             " COALESCE(V.valant, 0) AS valant, COALESCE(V.luc30, 0) AS luc30, COALESCE(V.dias30, 0) AS dias30"
             " FROM produto p LEFT JOIN grupo g ON g.codgrupo = p.codgrupo LEFT JOIN setor s ON s.codsetor = g.codsetor"
             " LEFT JOIN V ON V.codproduto = p.codproduto"
             " WHERE p.inativo IS NOT TRUE AND (V.codproduto IS NOT NULL OR COALESCE(p.quantidade, 0) <> 0)),"
             " M AS (SELECT B.*, CASE WHEN qtd30 > 0 THEN qtd30 / 30.0 ELSE 0 END AS media,"
             " RANK() OVER (ORDER BY controla DESC, val30 DESC) AS posicao FROM B)"
             " SELECT codproduto, descricao, grupo, ROUND(estoque, 3) AS estoque, preco, custo, ultimacompra,"
             " ROUND(qtd30, 3) AS qtd30, ROUND(val30, 2) AS val30, ROUND(valant, 2) AS valant, ROUND(luc30, 2) AS luc30,"
             " CAST(dias30 AS INTEGER) AS dias30, ROUND(media, 2) AS media_dia,"
             " CASE WHEN estoque > 0 AND media > 0 THEN ROUND(estoque / media, 1) ELSE 0 END AS dias_estoque,"
             " CASE WHEN media * 15 > GREATEST(estoque, 0) THEN ROUND(media * 15 - GREATEST(estoque, 0)) ELSE 0 END"
             " AS comprar,"
             " CASE WHEN valant > 0 THEN ROUND((val30 / valant - 1) * 100, 1) ELSE 0 END AS variacao,"
             " CASE WHEN estoque > 0 THEN ROUND(estoque * custo, 2) ELSE 0 END AS capital,"
             " CASE WHEN controla = 1 AND posicao <= 300 AND estoque > 0 AND dias30 >= 15 AND estoque < media * 7"
             " THEN 1 ELSE 0 END AS falta,"
             " CASE WHEN estoque <= 0 AND dias30 >= 8 THEN 1 ELSE 0 END AS nao_confere,"
             " CASE WHEN controla = 1 AND estoque > 0 AND qtd90 = 0 AND custo > 0"
             " AND COALESCE(ultimacompra, DATE '1900-01-01') < %1 THEN 1 ELSE 0 END AS parado,"
             " CASE WHEN luc30 < 0 AND val30 >= 30 THEN 1 ELSE 0 END AS prejuizo,"
             " CASE WHEN valant >= 400 AND val30 <= valant * 0.6 AND estoque > 0 THEN 1 ELSE 0 END AS queda,"
             " CASE WHEN valant >= 300 AND val30 >= valant * 1.5 THEN 1 ELSE 0 END AS alta"
             " FROM M")
        .arg(Antes(89), D2, Efetivo("i"), Antes(29), Antes(59), Grupo(U("g.nomegrupo")));
}

// Lots that expire within 45 days after D2, with what should be left over at the present pace of
// sales.
QString SugLotes() {
    // With 90 sold in 30 days the pace is 3 a day; a lot of 100 with 20 days left sells 60,
    // leaving `sobra` 40 and `risco` 1. A product without sales has pace 0 and its whole lot is
    // left over. GREATEST stops a lot that sells out from showing a negative surplus.
    return U("WITH L AS (SELECT lp.codproduto, lp.numerolote, lp.datavalidade, COALESCE(lp.quantidadelote, 0) AS qtd"
             " FROM loteproduto lp WHERE lp.datavalidade > %1 AND lp.datavalidade <= %1 + 45"
             " AND COALESCE(lp.quantidadelote, 0) > 0),"
             " V AS (SELECT i.codproduto, SUM(i.quantidade) AS qtd FROM vw_vendas_itens_consolidados i"
             " WHERE i.data_emissao BETWEEN %2 AND %1 AND i.codproduto IN (SELECT codproduto FROM L) AND %3"
             " GROUP BY i.codproduto),"
             " X AS (SELECT L.*, LEFT(p.descricao, 100) AS descricao, COALESCE(V.qtd, 0) / 30.0 AS dia,"
             " COALESCE(NULLIF(p.custodecompra, 0), NULLIF(p.customedio, 0), 0) AS custo,"
             " L.datavalidade - %1 AS dias FROM L LEFT JOIN produto p ON p.codproduto = L.codproduto"
             " LEFT JOIN V ON V.codproduto = L.codproduto)"
             " SELECT codproduto, descricao, LEFT(COALESCE(numerolote, ''), 30) AS lote, ROUND(qtd, 3) AS qtd_lote,"
             " datavalidade AS validade, dias, ROUND(dia, 2) AS media_dia,"
             " ROUND(GREATEST(qtd - dia * dias, 0), 1) AS sobra, ROUND(GREATEST(qtd - dia * dias, 0) * custo, 2)"
             " AS valor_sobra, CASE WHEN qtd > dia * dias THEN 1 ELSE 0 END AS risco"
             " FROM X ORDER BY validade, descricao")
        .arg(D2, Antes(29), Efetivo("i"));
}

// The 15 products most often bought alone, each row repeating the totals of all receipts for
// comparison.
QString SugSozinhos() {
    // Two lines of the same product still count as one product, so that receipt is in cupons_um.
    // MIN(codproduto) is exact where it is used, because produtos = 1 leaves a single code.
    // valor_item is the mean per line, not per receipt. Without single-product receipts S is empty
    // and the query returns no rows, totals included.
    return U("WITH L AS (SELECT i.codvenda, i.codproduto, i.valor_liquido_item AS valor"
             " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %1 AND %2 AND %3),"
             " C AS (SELECT codvenda, COUNT(DISTINCT codproduto) AS produtos, COUNT(*) AS linhas,"
             " MIN(codproduto) AS codproduto, SUM(valor) AS valor FROM L GROUP BY codvenda),"
             " T AS (SELECT COUNT(*) AS cupons, COUNT(*) FILTER (WHERE produtos = 1) AS cupons_um,"
             " COALESCE(SUM(valor) FILTER (WHERE produtos = 1), 0) AS valor_um, COALESCE(SUM(valor), 0) AS valor,"
             " COALESCE(SUM(linhas), 0) AS linhas FROM C),"
             " S AS (SELECT codproduto, COUNT(*) AS cupons_sozinho, AVG(valor) AS ticket FROM C WHERE produtos = 1"
             " GROUP BY codproduto ORDER BY COUNT(*) DESC, codproduto LIMIT 15)"
             " SELECT S.codproduto, LEFT(p.descricao, 100) AS descricao, S.cupons_sozinho, ROUND(S.ticket, 2) AS ticket,"
             " T.cupons, T.cupons_um,"
             " CASE WHEN T.cupons_um > 0 THEN ROUND(T.valor_um / T.cupons_um, 2) ELSE 0 END AS ticket_um,"
             " CASE WHEN T.linhas > 0 THEN ROUND(T.valor / T.linhas, 2) ELSE 0 END AS valor_item"
             " FROM S CROSS JOIN T LEFT JOIN produto p ON p.codproduto = S.codproduto"
             " ORDER BY S.cupons_sozinho DESC, S.codproduto")
        .arg(Antes(29), D2, Efetivo("i"));
}

// Pairs of groups that appear on the same receipt more often than chance would explain.
QString SugCesta() {
    // Labels of up to 14 characters stay whole; longer ones keep 13 plus the ellipsis. The
    // template is filled once for each group column before it enters the query.
    const QString chip = U("CASE WHEN LENGTH(%1) <= 14 THEN %1 ELSE RTRIM(LEFT(%1, 13)) || '…' END");
    // DISTINCT makes a group count once per receipt. The test a.grupo < b.grupo drops self-pairs
    // and mirrored pairs, and the limit of 80 groups keeps the join small. Lift compares real with
    // expected pairs: 50 together in 1000 receipts, with 100 and 200 for each group, gives 50 *
    // 1000 / (100 * 200) = 2.5, shown as '2,5×', with pct_a 50.0 and pct_b 25.0. The NUMERIC cast
    // prevents integer division.
    return U("WITH P AS (SELECT DISTINCT i.codvenda, %1 AS grupo FROM vw_vendas_itens_consolidados i"
             " WHERE i.data_emissao BETWEEN %2 AND %3 AND %4),"
             " T AS (SELECT COUNT(DISTINCT codvenda) AS total FROM P),"
             " G AS (SELECT grupo, COUNT(*) AS vendas FROM P GROUP BY grupo ORDER BY COUNT(*) DESC, grupo LIMIT 80),"
             " J AS (SELECT a.grupo AS grupo_a, b.grupo AS grupo_b, COUNT(*) AS juntos FROM P a"
             " JOIN P b ON b.codvenda = a.codvenda AND a.grupo < b.grupo"
             " WHERE a.grupo IN (SELECT grupo FROM G) AND b.grupo IN (SELECT grupo FROM G)"
             " GROUP BY a.grupo, b.grupo HAVING COUNT(*) >= 40),"
             " X AS (SELECT J.*, ga.vendas AS vendas_a, gb.vendas AS vendas_b, T.total,"
             " CAST(J.juntos AS NUMERIC) * T.total / (ga.vendas * gb.vendas) AS lift"
             " FROM J JOIN G ga ON ga.grupo = J.grupo_a JOIN G gb ON gb.grupo = J.grupo_b CROSS JOIN T)"
             " SELECT grupo_a, grupo_b, %5 AS chip_a, %6 AS chip_b, juntos, ROUND(lift, 1) AS lift,"
             " REPLACE(TO_CHAR(ROUND(lift, 1), 'FM999990.0'), '.', ',') || '×' AS afinidade,"
             " ROUND(CAST(juntos AS NUMERIC) / vendas_a * 100, 1) AS pct_a,"
             " ROUND(CAST(juntos AS NUMERIC) / vendas_b * 100, 1) AS pct_b, total AS cupons"
             " FROM X WHERE lift >= 2 ORDER BY juntos * lift DESC, grupo_a, grupo_b LIMIT 12")
        .arg(Grupo(U("i.nome_grupo")), Antes(59), D2, Efetivo("i"), chip.arg(U("grupo_a")), chip.arg(U("grupo_b")));
}

// Compares each promotion's daily volume and profit with the 28 days before it began and gives a
// verdict.
QString SugPromocoes() {
    // LEAST ends a running promotion at D2, so `dias` covers elapsed days and is at least 1.
    // DISTINCT in PP matters: a repeated product would double its sales in the join. Selling 90 in
    // 10 days against 84 in the 28 before is 9 over 3 a day, volume 3. At that volume, with 50 of
    // daily profit before, 50 or more is 'Pagou', 40 is 'Empatou' and 30, under 70%, is 'Não
    // pagou'. The qtd_ant > 0 condition also protects the division.
    return U("WITH PR AS (SELECT pr.codpromocao, pr.descricao, pr.datainicio, LEAST(pr.datafinal, %1) AS fim"
             " FROM promocao pr WHERE pr.datafinal >= %2 AND pr.datainicio <= %1 AND pr.datafinal >= pr.datainicio),"
             " PP AS (SELECT DISTINCT pp.codpromocao, pp.codproduto FROM promocaoproduto pp"
             " WHERE pp.codpromocao IN (SELECT codpromocao FROM PR)),"
             " L AS (SELECT i.codproduto, i.data_emissao, i.quantidade, i.valor_liquido_item AS valor,"
             " i.lucro_bruto_item AS lucro FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %3 AND %1"
             " AND i.codproduto IN (SELECT codproduto FROM PP) AND %4),"
             " X AS (SELECT PR.codpromocao, PR.descricao, PR.datainicio, PR.fim, PR.fim - PR.datainicio + 1 AS dias,"
             " (SELECT COUNT(*) FROM PP WHERE PP.codpromocao = PR.codpromocao) AS itens,"
             " COALESCE(SUM(L.quantidade) FILTER (WHERE L.data_emissao BETWEEN PR.datainicio AND PR.fim), 0) AS qtd_dur,"
             " COALESCE(SUM(L.valor) FILTER (WHERE L.data_emissao BETWEEN PR.datainicio AND PR.fim), 0) AS val_dur,"
             " COALESCE(SUM(L.lucro) FILTER (WHERE L.data_emissao BETWEEN PR.datainicio AND PR.fim), 0) AS luc_dur,"
             " COALESCE(SUM(L.quantidade) FILTER (WHERE L.data_emissao BETWEEN PR.datainicio - 28"
             " AND PR.datainicio - 1), 0) AS qtd_ant,"
             " COALESCE(SUM(L.lucro) FILTER (WHERE L.data_emissao BETWEEN PR.datainicio - 28"
             " AND PR.datainicio - 1), 0) AS luc_ant"
             " FROM PR LEFT JOIN PP ON PP.codpromocao = PR.codpromocao LEFT JOIN L ON L.codproduto = PP.codproduto"
             " GROUP BY PR.codpromocao, PR.descricao, PR.datainicio, PR.fim),"
             " Y AS (SELECT X.*, (qtd_dur / dias) / (qtd_ant / 28.0) AS volume, luc_dur / dias AS lucro_dia,"
             " luc_ant / 28.0 AS lucro_dia_antes FROM X WHERE qtd_ant > 0 AND val_dur >= 300)"
             " SELECT codpromocao, LEFT(descricao, 100) AS descricao,"
             " TO_CHAR(datainicio, 'DD/MM') || ' a ' || TO_CHAR(fim, 'DD/MM') || ' · ' || itens ||"
             " CASE WHEN itens = 1 THEN ' produto' ELSE ' produtos' END AS detalhe,"
             " datainicio, dias, itens, ROUND(val_dur, 2) AS vendeu, ROUND(volume, 2) AS volume,"
             " ROUND(lucro_dia_antes, 2) AS lucro_dia_antes, ROUND(lucro_dia, 2) AS lucro_dia,"
             " CASE WHEN volume >= 1.5 AND lucro_dia >= lucro_dia_antes THEN 'Pagou'"
             " WHEN volume < 1.2 OR lucro_dia < lucro_dia_antes * 0.7 THEN 'Não pagou' ELSE 'Empatou' END AS resultado"
             " FROM Y ORDER BY datainicio DESC, codpromocao DESC")
        .arg(D2, Antes(89), Antes(149), Efetivo("i"));
}

// Customers with at least 3 purchases in the earlier window and none since Antes(29), highest
// earlier spending first.
QString SugClientes() {
    return U("WITH S AS (SELECT v.codvenda, v.codcliente, v.data_emissao, v.valor_total_liquido AS valor"
             " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN %1 AND %2 AND %3),"
             " I AS MATERIALIZED (SELECT CASE WHEN COUNT(*) > 0 THEN ROUND(100.0 * COUNT(*) FILTER (WHERE codcliente > 0) / COUNT(*), 1)"
             " ELSE 0 END AS pct FROM S WHERE data_emissao >= %4),"
             " C AS (SELECT codcliente, COUNT(*) FILTER (WHERE data_emissao >= %5) AS recentes,"
             " COUNT(*) FILTER (WHERE data_emissao < %5) AS compras,"
             " COALESCE(SUM(valor) FILTER (WHERE data_emissao < %5), 0) AS valor_antes, MAX(data_emissao) AS ultima"
             " FROM S WHERE codcliente > 0 GROUP BY codcliente)"
             " SELECT C.codcliente, LEFT(COALESCE(NULLIF(TRIM(cl.razaosocialnome), ''), 'CLIENTE ' || C.codcliente), 100)"
             " AS nome, LEFT(COALESCE(NULLIF(TRIM(cl.celular), ''), NULLIF(TRIM(cl.telefone), ''), ''), 30) AS telefone,"
             " C.compras, ROUND(C.valor_antes / 3, 2) AS valor_mes, C.ultima, %2 - C.ultima AS dias_sem_comprar,"
             " I.pct AS pct_identificadas"
             " FROM C CROSS JOIN I LEFT JOIN cliente cl ON cl.codcliente = C.codcliente"
             " WHERE C.recentes = 0 AND C.compras >= 3 ORDER BY C.valor_antes DESC, C.codcliente")
        .arg(Antes(119), D2, Efetivo("v"), Antes(89), Antes(29));
}

// Groups that grew from this month to the next one a year ago, a hint of what may rise again.
QString SugAnoPassado() {
    // First day of the month of :D2, one year back: any day in March gives 1 March of the year
    // before.
    const QString m = U("CAST(DATE_TRUNC('month', CAST(:D2 AS DATE)) - INTERVAL '12 months' AS DATE)");
    // The casts return to DATE because adding an interval to a date gives a timestamp. A group
    // that sold 800 and then 1000 just passes the 1.25 test, with variacao 25. One absent in
    // either month has a null sum, which fails the WHERE, so valor_mes is never 0 in the division.
    return U("WITH L AS (SELECT %1 AS grupo, i.data_emissao, i.valor_liquido_item AS valor"
             " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao >= %2"
             " AND i.data_emissao < CAST(%2 + INTERVAL '2 months' AS DATE) AND %3),"
             " G AS (SELECT grupo, SUM(valor) FILTER (WHERE data_emissao < CAST(%2 + INTERVAL '1 month' AS DATE))"
             " AS valor_mes, SUM(valor) FILTER (WHERE data_emissao >= CAST(%2 + INTERVAL '1 month' AS DATE))"
             " AS valor_seguinte FROM L GROUP BY grupo)"
             " SELECT grupo, ROUND(valor_mes, 2) AS valor_mes, ROUND(valor_seguinte, 2) AS valor_seguinte,"
             " ROUND((valor_seguinte / valor_mes - 1) * 100) AS variacao FROM G"
             " WHERE valor_mes >= 500 AND valor_seguinte >= valor_mes * 1.25"
             " ORDER BY valor_seguinte - valor_mes DESC, grupo LIMIT 15")
        .arg(Grupo(U("i.nome_grupo")), m, Efetivo("i"));
}

// Heat map with one row per weekday and a colour and a variation column for each hour.
QString SugHorario() {
    QString colunas;
    // Hour 8 adds the columns c08 and v08. The range must match BETWEEN 8 AND 19 in the query, and
    // each piece starts with a comma because it is pasted right after `dia`.
    for (int h = 8; h <= 19; ++h)
        colunas += U(", MAX(CASE WHEN hora = %1 THEN cor END) AS c%2, MAX(CASE WHEN hora = %1 THEN ROUND(var) END) AS v%2")
                       .arg(h)
                       .arg(h, 2, 10, QLatin1Char('0'));
    // An hour's mean divides by the weekdays that sold something, so a closed day does not lower
    // it, and the cross join fills missing combinations with 0. Zero sales and falls of 40% or
    // more have their own colours; the rest take one of five steps by share of the largest cell:
    // 45 of 100 gives FLOOR(2.25) + 1 = 3, and LEAST keeps the largest itself at 5. Sunday moves
    // from 0 to 7 to come last and fit the 1-based array.
    return U("WITH S AS (SELECT EXTRACT(DOW FROM v.data_emissao)::INTEGER AS dow,"
             " CAST(LEFT(COALESCE(NULLIF(TRIM(v.hora_saida), ''), '00:00:00'), 2) AS INTEGER) AS hora,"
             " SUM(v.valor_total_liquido) AS valor FROM vw_vendas_consolidadas v"
             " WHERE v.data_emissao BETWEEN %1 AND %2 AND %3 AND LEFT(COALESCE(v.hora_saida, ''), 2) ~ '^[0-9]{2}$'"
             " GROUP BY 1, 2),"
             " B AS (SELECT * FROM S WHERE hora BETWEEN 8 AND 19),"
             " D AS (SELECT dow FROM B GROUP BY dow HAVING SUM(valor) > 0),"
             " H AS (SELECT hora, SUM(valor) / (SELECT COUNT(*) FROM D) AS media FROM B GROUP BY hora),"
             " C AS (SELECT D.dow, H.hora, COALESCE(B.valor, 0) AS valor, H.media FROM D CROSS JOIN H"
             " LEFT JOIN B ON B.dow = D.dow AND B.hora = H.hora),"
             " X AS (SELECT C.*, CASE WHEN media > 0 THEN (valor / media - 1) * 100 ELSE 0 END AS var,"
             " MAX(valor) OVER () AS maior FROM C),"
             " Y AS (SELECT X.*, CASE WHEN valor <= 0 THEN 16118254 WHEN var <= -40 THEN 23480"
             " ELSE (ARRAY[16118254, 15259337, 13346702, 10251855, 5387551])"
             "[LEAST(4, FLOOR(valor / maior * 5)) + 1] END AS cor FROM X)"
             " SELECT CASE WHEN dow = 0 THEN 7 ELSE dow END AS ordem,"
             " (ARRAY['Seg', 'Ter', 'Qua', 'Qui', 'Sex', 'Sáb', 'Dom'])[CASE WHEN dow = 0 THEN 7 ELSE dow END] AS dia"
             "%4 FROM Y GROUP BY dow ORDER BY 1")
        .arg(Antes(89), D2, Efetivo("v"), colunas);
}

// Shows how far each day of the month sells above or below the mean of all days.
QString SugDiaMes() {
    // First day of the month of :D2. It is the exclusive end of the window, so the current, still
    // partial month stays out.
    const QString mes = U("CAST(DATE_TRUNC('month', CAST(:D2 AS DATE)) AS DATE)");
    // Dividing by the dates that had sales makes day 31, which fewer months have, comparable with
    // the others. A day averaging 1200 against a mean of 1000 gets indice 20, and one averaging
    // 800 gets -20.
    return U("WITH D AS (SELECT EXTRACT(DAY FROM v.data_emissao)::INTEGER AS dia,"
             " COUNT(DISTINCT v.data_emissao) AS datas, SUM(v.valor_total_liquido) AS valor"
             " FROM vw_vendas_consolidadas v WHERE v.data_emissao >= CAST(%1 - INTERVAL '6 months' AS DATE)"
             " AND v.data_emissao < %1 AND %2 GROUP BY 1),"
             " R AS (SELECT dia, valor / datas AS r FROM D)"
             " SELECT dia, CASE WHEN AVG(r) OVER () > 0 THEN ROUND(r / AVG(r) OVER () * 100 - 100) ELSE 0 END AS indice"
             " FROM R ORDER BY dia")
        .arg(mes, Efetivo("v"));
}
} // namespace

// Returns name and text pairs in a fixed order, built anew on each call; binding and running them
// is left to the caller.
QVector<QPair<QString, QString>> ConsultasSugestoesBI() {
    return {{U("QSugProdutos"), SugProdutos()},   {U("QSugLotes"), SugLotes()},
            {U("QSugSozinhos"), SugSozinhos()},   {U("QSugCesta"), SugCesta()},
            {U("QSugPromocoes"), SugPromocoes()}, {U("QSugClientes"), SugClientes()},
            {U("QSugAnoPassado"), SugAnoPassado()}, {U("QSugHorario"), SugHorario()},
            {U("QSugDiaMes"), SugDiaMes()}};
}

} // namespace mesalto::bi
