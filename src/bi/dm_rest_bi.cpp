/*
 * Builds the SQL texts of the restaurant page and of its suggestions, without running any.
 * Atendimentos supplies the shared steps A (previous and current period) and CUR (current period,
 * not cancelled), and Itens adds the item lines on top. The page queries put WITH before one of
 * these two blocks, append their own steps and fill the numbered markers with the small column
 * helpers. Their columns are thus a contract between the queries: renaming one in A, CUR or IP
 * breaks the texts built on it. SugGarcons and SugCanais read the tables directly and depend on
 * :D2 alone.
 */
#include "bi/dm_rest_bi.h"

namespace mesalto::bi {

namespace {
// Decodes the literals as UTF-8, which keeps labels such as 'Balcão' and signs such as '·' and '…'
// intact in the SQL.
QString U(const char* s) { return QString::fromUtf8(s); }

// Every attendance of both sides with what the page reads of it. `instante`
// places it in a period; `instante_canais` does the same for the channel
// list, where a cancelled table never closed has no instant at all.
QString Atendimentos() {
    // The text starts without WITH and ends without a comma, so a caller adds both. Column names
    // come from the first SELECT and the delivery side matches them by position: a new column must
    // go in the same place on both sides. A starts at :DHA1 to cover the previous period too,
    // while CUR keeps :DH1 to :DH2. For deliveries the order of the CASE decides: an app ticket
    // (5) wins over a ficha (4), then 'ENTREGA' (2), then the rest (3); canal3 folds 4 and 5 into
    // 3.
    return U("A AS ("
             "SELECT 'P' AS origem, p.codpedido AS cod, 1 AS canal, 1 AS canal3,"
             " CASE WHEN p.fechado IS TRUE THEN COALESCE(p.valortotalnf, 0) ELSE COALESCE(p.valortotalgeral, 0) END AS valor,"
             " GREATEST(COALESCE(p.numpessoas, 0), 1) AS pessoas, GREATEST(COALESCE(p.numpessoas, 0), 1) AS clientes,"
             " COALESCE(p.valortotalcomissao, 0) AS servico, 0::numeric AS taxa,"
             " p.fechado IS TRUE AS fechado, p.cancelado IS TRUE AS cancelado,"
             " CASE WHEN p.fechado IS TRUE AND p.datahorafechamento > p.datahoraabertura"
             " THEN EXTRACT(EPOCH FROM p.datahorafechamento - p.datahoraabertura) / 60 END AS minutos,"
             " COALESCE(p.datahorafechamento, p.datahoraabertura) AS instante,"
             " COALESCE(p.datahorafechamento, CASE WHEN p.cancelado IS NOT TRUE THEN p.datahoraabertura END) AS instante_canais,"
             " p.datahoraabertura AS inicio, p.codvendedor, p.codcliente, p.dataemisao AS dia, p.codmesa,"
             " NULL::integer AS codfuncionarioentrega, false AS entrega_pura"
             " FROM pedido p"
             " WHERE COALESCE(p.datahorafechamento, p.datahoraabertura) BETWEEN CAST(:DHA1 AS TIMESTAMP) AND CAST(:DH2 AS TIMESTAMP)"
             " UNION ALL "
             "SELECT 'E', e.codentrega,"
             " CASE WHEN e.ingressoapp IS TRUE THEN 5 WHEN e.ficha IS TRUE OR e.fichaapp IS TRUE THEN 4"
             " WHEN UPPER(TRIM(e.tipo)) = 'ENTREGA' THEN 2 ELSE 3 END,"
             " CASE WHEN UPPER(TRIM(e.tipo)) = 'ENTREGA' AND e.ingressoapp IS NOT TRUE AND e.ficha IS NOT TRUE"
             " AND e.fichaapp IS NOT TRUE THEN 2 ELSE 3 END,"
             " COALESCE(e.taxatotalgeral, 0), 0, 1, 0::numeric, COALESCE(e.taxaentrega, 0),"
             " COALESCE(UPPER(TRIM(e.status)), '') IN ('FECHADA', 'FECHADO') OR e.ingressoapp IS TRUE OR e.ficha IS TRUE"
             " OR e.fichaapp IS TRUE,"
             " COALESCE(UPPER(TRIM(e.status)), '') IN ('CANCELADA', 'CANCELADO'),"
             " CASE WHEN e.datahorafechamento > e.datahorasolicitacao"
             " THEN EXTRACT(EPOCH FROM e.datahorafechamento - e.datahorasolicitacao) / 60 END,"
             " COALESCE(e.datahorafechamento, e.datahorasolicitacao), COALESCE(e.datahorafechamento, e.datahorasolicitacao),"
             " e.datahorasolicitacao, NULL::integer, e.codcliente, CAST(e.datahorasolicitacao AS DATE), NULL::integer,"
             " e.codfuncionarioentrega,"
             " UPPER(TRIM(e.tipo)) = 'ENTREGA' AND e.ingressoapp IS NOT TRUE AND e.ficha IS NOT TRUE AND e.fichaapp IS NOT TRUE"
             " FROM entrega e"
             " WHERE COALESCE(e.datahorafechamento, e.datahorasolicitacao)"
             " BETWEEN CAST(:DHA1 AS TIMESTAMP) AND CAST(:DH2 AS TIMESTAMP)),"
             " CUR AS (SELECT * FROM A WHERE instante BETWEEN CAST(:DH1 AS TIMESTAMP) AND CAST(:DH2 AS TIMESTAMP)"
             " AND NOT cancelado)");
}

// Non-cancelled items of the current attendances of both sides, with the
// product, its group and sector.
QString Itens() {
    // The join needs origem as well as the code, because a table and a delivery may carry the same
    // number. COALESCE around situacao matters: a null there would make NOT LIKE null and drop a
    // valid item. The LEFT JOINs keep lines whose product, group or sector is missing, under the
    // fallback names. Here canal is the three-way canal3, so 3 also holds fichas and ingressos.
    return Atendimentos() +
           U(", IT AS (SELECT i.codproduto, CUR.canal3 AS canal, COALESCE(i.quantidade, 0) AS quantidade,"
             " COALESCE(i.valortotal, 0) AS valor"
             " FROM produtopedido i JOIN CUR ON CUR.origem = 'P' AND CUR.cod = i.codpedido"
             " WHERE UPPER(COALESCE(i.situacao, '')) NOT LIKE '%CANCEL%'"
             " UNION ALL SELECT i.codproduto, CUR.canal3, COALESCE(i.quantidade, 0), COALESCE(i.valortotal, 0)"
             " FROM produtoentrega i JOIN CUR ON CUR.origem = 'E' AND CUR.cod = i.codentrega"
             " WHERE i.cancelado IS NOT TRUE),"
             " IP AS (SELECT IT.*, COALESCE(NULLIF(TRIM(pr.descricao), ''), 'PRODUTO ' || IT.codproduto) AS descricao,"
             " COALESCE(NULLIF(TRIM(g.nomegrupo), ''), 'SEM GRUPO') AS grupo,"
             " COALESCE(NULLIF(TRIM(s.setor), ''), 'SEM SETOR') AS setor"
             " FROM IT LEFT JOIN produto pr ON pr.codproduto = IT.codproduto"
             " LEFT JOIN grupo g ON g.codgrupo = pr.codgrupo LEFT JOIN setor s ON s.codsetor = g.codsetor)");
}

// participacao and barra of `x` over every row, 0 when the divisor is 0.
QString Partes(const char* x) {
    // The empty OVER () spans the rows of the SELECT that receives the text, so it must go where
    // there is one row per ranked entry. Values 60, 30 and 10 give participacao 60, 30, 10 and
    // barra 100, 50, 16.67. The 100.0 keeps whole counts from being divided as integers.
    return U("COALESCE(ROUND(%1 * 100.0 / NULLIF(SUM(%1) OVER (), 0), 2), 0) AS participacao,"
             " COALESCE(ROUND(%1 * 100.0 / NULLIF(MAX(%1) OVER (), 0), 2), 0) AS barra")
        .arg(U(x));
}
// SQL expression that shortens a label to at most 23 characters: one of 23 stays whole, one of 24
// becomes its first 22 plus '…'. RTRIM avoids a space before the ellipsis.
QString Chip(const QString& x) {
    return U("CASE WHEN LENGTH(%1) > 23 THEN RTRIM(LEFT(%1, 22)) || '…' ELSE %1 END").arg(x);
}
// "1 mesa" / "12 mesas" from a number rounded to whole.
QString Contagem(const QString& n, const char* um, const char* varios) {
    // The singular is chosen on the rounded value, so 1.4 reads as one and 0 takes the plural.
    // Both words land inside SQL quotes and must not contain an apostrophe.
    return U("bi_numero(%1, 0) || CASE WHEN ROUND(%1) = 1 THEN ' %2' ELSE ' %3' END").arg(n, U(um), U(varios));
}
// Quotient with two decimals, 0 when the divisor is 0 or either side is null: 250.00 over 4 gives
// 62.50. Pass a numeric value as `a`, since PostgreSQL truncates the division of two integers.
QString Razao(const QString& a, const QString& b) {
    return U("COALESCE(ROUND(%1 / NULLIF(%2, 0), 2), 0)").arg(a, b);
}

// One row per channel with current and previous figures side by side. It reads A and not CUR
// because it also needs the previous period and the cancelled attendances.
QString Canais() {
    // X drops what falls between :DHA2 and :DH1, which A still contains, and `atual` then splits
    // the two periods. AVG ignores stays over 360 minutes, so a table left open for hours does not
    // distort the mean. With tables of 4 and 1 people worth 200 and 50, ticket is 125 and
    // por_cliente 50. A channel with nothing but cancellations stays in the list with ticket 0;
    // one without any movement is left out, and posicao numbers the remaining ones without gaps.
    return U("WITH ") + Atendimentos() +
           U(", C(canal, nome, icone, cor) AS (VALUES (1, 'Mesas', 'mesa', 5209390), (2, 'Entregas', 'avancar', 12416770),"
             " (3, 'Balcão', 'sacola', 23480), (4, 'Fichas', 'recibo', 10439789), (5, 'Ingressos', 'cubo', 8285533)),"
             " X AS (SELECT A.*, instante_canais >= CAST(:DH1 AS TIMESTAMP) AS atual FROM A"
             " WHERE instante_canais BETWEEN CAST(:DHA1 AS TIMESTAMP) AND CAST(:DH2 AS TIMESTAMP)"
             " AND (instante_canais >= CAST(:DH1 AS TIMESTAMP) OR instante_canais <= CAST(:DHA2 AS TIMESTAMP))),"
             " G AS (SELECT canal,"
             " COUNT(*) FILTER (WHERE atual AND NOT cancelado) AS qtd,"
             " COALESCE(SUM(valor) FILTER (WHERE atual AND NOT cancelado), 0) AS valor,"
             " COUNT(*) FILTER (WHERE NOT atual AND NOT cancelado) AS qtd_ant,"
             " COALESCE(SUM(valor) FILTER (WHERE NOT atual AND NOT cancelado), 0) AS valor_ant,"
             " COALESCE(SUM(CASE WHEN origem = 'P' THEN pessoas ELSE 0 END) FILTER (WHERE atual AND NOT cancelado), 0) AS pessoas,"
             " COALESCE(SUM(clientes) FILTER (WHERE atual AND NOT cancelado), 0) AS clientes,"
             " COALESCE(SUM(taxa) FILTER (WHERE atual AND NOT cancelado), 0) AS taxa,"
             " COALESCE(SUM(servico) FILTER (WHERE atual AND NOT cancelado), 0) AS servico,"
             " COUNT(*) FILTER (WHERE atual AND NOT cancelado AND NOT fechado) AS em_andamento,"
             " COUNT(*) FILTER (WHERE atual AND cancelado) AS qtd_cancelados,"
             " COALESCE(SUM(valor) FILTER (WHERE atual AND cancelado), 0) AS valor_cancelados,"
             " COALESCE(ROUND(AVG(minutos) FILTER (WHERE atual AND NOT cancelado AND minutos > 0 AND minutos <= 360)), 0)"
             " AS minutos FROM X GROUP BY canal),"
             " R AS (SELECT C.canal, C.nome, C.icone, C.cor, G.qtd, ROUND(G.valor, 2) AS valor, G.qtd_ant,"
             " ROUND(G.valor_ant, 2) AS valor_ant, G.pessoas, G.clientes, ROUND(G.taxa, 2) AS taxa,"
             " ROUND(G.servico, 2) AS servico, G.em_andamento, G.qtd_cancelados,"
             " ROUND(G.valor_cancelados, 2) AS valor_cancelados, G.minutos,"
             " %1 AS ticket, %2 AS por_cliente"
             " FROM C JOIN G ON G.canal = C.canal WHERE G.qtd > 0 OR G.qtd_ant > 0 OR G.qtd_cancelados > 0)"
             " SELECT R.*, ROW_NUMBER() OVER (ORDER BY canal) AS posicao, %3,"
             " CASE WHEN canal = 1 THEN %4 ELSE %5 END || ' · tkt ' || bi_numero(ticket, 2)"
             " || CASE WHEN minutos >= 1 THEN ' · ' || minutos || ' min' ELSE '' END AS detalhe"
             " FROM R ORDER BY canal")
               .arg(Razao(U("G.valor"), U("G.qtd")), Razao(U("G.valor"), U("G.clientes")), Partes("valor"),
                    Contagem(U("qtd"), "mesa", "mesas"), Contagem(U("qtd"), "pedido", "pedidos"));
}

// Groups by the hour the attendance began, although CUR selects it by its closing time when there
// is one. Over several days the same hour adds up, and an hour without attendances has no row.
QString Horario() {
    // The ORDER BY rotates the clock to start at the hour of :DH1, so a night's late hours come
    // last. From 06:00, hour 6 gives 0, hour 23 gives 17 and hour 2 gives 20; adding 24 keeps the
    // remainder from being negative.
    return U("WITH ") + Atendimentos() +
           U(", H AS (SELECT CAST(EXTRACT(HOUR FROM inicio) AS INTEGER) AS h, COUNT(*) AS qtd, ROUND(SUM(valor), 2) AS valor"
             " FROM CUR WHERE inicio IS NOT NULL GROUP BY 1)"
             " SELECT LPAD(h::text, 2, '0') || 'h' AS hora, qtd, valor FROM H"
             " ORDER BY (h - CAST(EXTRACT(HOUR FROM CAST(:DH1 AS TIMESTAMP)) AS INTEGER) + 24) % 24");
}

// Ranks waiters by the value of their item lines, not by the table total. The item's own waiter
// comes first, then the table's, then 0 for none, shown as 'SEM GARÇOM'.
QString Garcons() {
    return U("WITH ") + Atendimentos() +
           U(", I AS (SELECT CUR.cod, COALESCE(NULLIF(i.codvendedor, 0), NULLIF(CUR.codvendedor, 0), 0) AS codvendedor,"
             " UPPER(COALESCE(i.situacao, '')) LIKE '%CANCEL%' AS cancelado,"
             " COALESCE(i.quantidade, 0) AS quantidade, COALESCE(i.valortotal, 0) AS valor"
             " FROM produtopedido i JOIN CUR ON CUR.origem = 'P' AND CUR.cod = i.codpedido),"
             " G AS (SELECT I.codvendedor, COUNT(DISTINCT cod) FILTER (WHERE NOT cancelado) AS mesas,"
             " ROUND(COALESCE(SUM(quantidade) FILTER (WHERE NOT cancelado), 0), 3) AS itens,"
             " COUNT(*) FILTER (WHERE NOT cancelado) AS lancamentos,"
             " ROUND(COALESCE(SUM(valor) FILTER (WHERE NOT cancelado), 0), 2) AS valor,"
             " COUNT(*) FILTER (WHERE cancelado) AS cancelados,"
             " ROUND(COALESCE(SUM(valor) FILTER (WHERE cancelado), 0), 2) AS valor_cancelado"
             " FROM I GROUP BY I.codvendedor),"
             " R AS (SELECT G.*, COALESCE(NULLIF(TRIM(v.nome), ''), 'SEM GARÇOM') AS garcom, %1 AS ticket"
             " FROM G LEFT JOIN vendedor v ON v.codvendedor = G.codvendedor AND G.codvendedor <> 0"
             " WHERE G.valor > 0 OR G.cancelados > 0)"
             " SELECT R.*, ROW_NUMBER() OVER (ORDER BY valor DESC, itens DESC, codvendedor) AS posicao, %2,"
             " %3 || ' · ' || %4 AS detalhe, %3 AS detalhe_curto"
             " FROM R ORDER BY valor DESC, itens DESC, codvendedor")
               .arg(Razao(U("G.valor"), U("G.mesas")), Partes("valor"), Contagem(U("itens"), "item", "itens"),
                    Contagem(U("mesas"), "mesa", "mesas"));
}

// Adds the item lines up by product and splits the quantity among tables, deliveries and counter.
QString ItensRest() {
    // MAX picks the names without adding them to the GROUP BY, as they are the same on all lines
    // of a product. A filtered SUM without rows is null, hence the COALESCE on the three
    // quantities.
    return U("WITH ") + Itens() +
           U(", G AS (SELECT codproduto, MAX(descricao) AS descricao, MAX(grupo) AS grupo, MAX(setor) AS setor,"
             " ROUND(SUM(quantidade), 3) AS quantidade, ROUND(SUM(valor), 2) AS valor,"
             " ROUND(SUM(quantidade) FILTER (WHERE canal = 1), 3) AS qtd_mesa,"
             " ROUND(SUM(quantidade) FILTER (WHERE canal = 2), 3) AS qtd_entrega,"
             " ROUND(SUM(quantidade) FILTER (WHERE canal = 3), 3) AS qtd_balcao FROM IP GROUP BY codproduto)"
             " SELECT codproduto, descricao, grupo, setor, %1 AS grupo_chip, %2 AS setor_chip, quantidade, valor,"
             " COALESCE(qtd_mesa, 0) AS qtd_mesa, COALESCE(qtd_entrega, 0) AS qtd_entrega,"
             " COALESCE(qtd_balcao, 0) AS qtd_balcao, %3 AS preco_medio,"
             " ROW_NUMBER() OVER (ORDER BY valor DESC, quantidade DESC, codproduto) AS posicao, %4"
             " FROM G ORDER BY valor DESC, quantidade DESC, codproduto")
               .arg(Chip(U("grupo")), Chip(U("setor")), Razao(U("valor"), U("quantidade")), Partes("valor"));
}

// Ranks identified customers. `ultimo` is the latest day inside the chosen period, not the
// customer's last purchase ever.
QString Clientes() {
    // Step K removes generic customers: no name, a name starting with CONSUMIDOR, or the default
    // codes of the two configuration tables. IS DISTINCT FROM is needed there, because with <> an
    // unset default would compare as null and remove everybody. In c3 ties favour delivery, then
    // table: 2 tables, 2 deliveries and 1 counter sale give 'Entrega'. The number is also the
    // 1-based index into both arrays, so labels and colours must keep that order.
    return U("WITH ") + Atendimentos() +
           U(", K AS (SELECT CUR.codcliente, CUR.canal3, CUR.valor, CUR.dia FROM CUR"
             " JOIN cliente c ON c.codcliente = CUR.codcliente"
             " WHERE CUR.codcliente > 0 AND NULLIF(TRIM(c.razaosocialnome), '') IS NOT NULL"
             " AND UPPER(TRIM(c.razaosocialnome)) NOT LIKE 'CONSUMIDOR%'"
             " AND CUR.codcliente IS DISTINCT FROM (SELECT MAX(clientepadraobalcao) FROM configuracao)"
             " AND CUR.codcliente IS DISTINCT FROM (SELECT MAX(app_codcliente_padrao) FROM configuracao2)),"
             " G AS (SELECT codcliente, COUNT(*) AS pedidos, ROUND(SUM(valor), 2) AS valor, MAX(dia) AS ultimo,"
             " COUNT(*) FILTER (WHERE canal3 = 1) AS mesas, COUNT(*) FILTER (WHERE canal3 = 2) AS entregas,"
             " COUNT(*) FILTER (WHERE canal3 = 3) AS balcao FROM K GROUP BY codcliente),"
             " R AS (SELECT G.*, TRIM(c.razaosocialnome) AS nome, %1 AS ticket,"
             " NULLIF(INITCAP(LOWER(TRIM(c.bairro))), '') AS b,"
             " COALESCE(NULLIF(TRIM(c.celular), ''), NULLIF(TRIM(c.telefone), '')) AS contato,"
             " CASE WHEN entregas >= mesas AND entregas >= balcao THEN 2 WHEN mesas >= balcao THEN 1 ELSE 3 END AS c3"
             " FROM G JOIN cliente c ON c.codcliente = G.codcliente)"
             " SELECT codcliente, nome, pedidos, valor, ticket, ultimo, mesas, entregas, balcao,"
             " CASE WHEN b IS NOT NULL AND contato IS NOT NULL THEN b || ' · ' || contato"
             " ELSE COALESCE(b, contato, '') END AS detalhe,"
             " (ARRAY['Mesa', 'Entrega', 'Balcão'])[c3] AS canal, (ARRAY[5209390, 12416770, 23480])[c3] AS cor_canal,"
             " ROW_NUMBER() OVER (ORDER BY valor DESC, pedidos DESC, codcliente) AS posicao, %2"
             " FROM R ORDER BY valor DESC, pedidos DESC, codcliente")
               .arg(Razao(U("G.valor"), U("G.pedidos")), Partes("valor"));
}

// Ranks the tables by value. Deliveries stay out through origem = 'P'.
QString Mesas() {
    // GROUP BY 1 groups on the COALESCE result; the bare name would mean the input column and
    // split null from 0. Each attendance has at least one person, so 300.00 over 2 attendances and
    // 5 people gives ticket 150 and por_pessoa 60. A name made of digits, '12', becomes 'Mesa 12',
    // while other names stay as typed.
    return U("WITH ") + Atendimentos() +
           U(", G AS (SELECT COALESCE(codmesa, 0) AS codmesa, COUNT(*) AS atendimentos, SUM(pessoas) AS pessoas,"
             " ROUND(SUM(valor), 2) AS valor, ROUND(SUM(servico), 2) AS servico,"
             " COALESCE(ROUND(AVG(minutos) FILTER (WHERE minutos > 0 AND minutos <= 360)), 0) AS minutos"
             " FROM CUR WHERE origem = 'P' GROUP BY 1)"
             " SELECT G.*, %1 AS ticket, %2 AS por_pessoa,"
             " CASE WHEN NULLIF(TRIM(m.nome), '') IS NULL THEN 'Mesa ' || G.codmesa"
             " WHEN TRIM(m.nome) ~ '^[0-9]+$' THEN 'Mesa ' || TRIM(m.nome) ELSE TRIM(m.nome) END AS mesa,"
             " ROW_NUMBER() OVER (ORDER BY G.valor DESC, G.codmesa) AS posicao, %3"
             " FROM G LEFT JOIN mesa m ON m.codmesa = G.codmesa ORDER BY G.valor DESC, G.codmesa")
               .arg(Razao(U("G.valor"), U("G.atendimentos")), Razao(U("G.valor"), U("G.pessoas")), Partes("G.valor"));
}

// Couriers are ranked by number of deliveries, and the shares and bars follow that number instead
// of the value.
QString Entregadores() {
    // `entrega_pura` leaves out pickups, fichas and app tickets; it is null when tipo is null,
    // which WHERE also rejects. Deliveries without a courier gather under code 0.
    return U("WITH ") + Atendimentos() +
           U(", G AS (SELECT COALESCE(codfuncionarioentrega, 0) AS codfuncionario, COUNT(*) AS entregas,"
             " ROUND(SUM(valor), 2) AS valor, ROUND(SUM(taxa), 2) AS taxa,"
             " COALESCE(ROUND(AVG(minutos) FILTER (WHERE minutos > 0 AND minutos <= 360)), 0) AS minutos"
             " FROM CUR WHERE entrega_pura GROUP BY 1)"
             " SELECT G.*, %1 AS ticket,"
             " CASE WHEN G.codfuncionario = 0 THEN 'SEM ENTREGADOR INFORMADO'"
             " ELSE COALESCE(NULLIF(TRIM(f.nome), ''), 'FUNCIONÁRIO ' || G.codfuncionario) END AS entregador,"
             " ROW_NUMBER() OVER (ORDER BY G.entregas DESC, G.valor DESC, G.codfuncionario) AS posicao, %2"
             " FROM G LEFT JOIN funcionario f ON f.codfuncionario = G.codfuncionario"
             " ORDER BY G.entregas DESC, G.valor DESC, G.codfuncionario")
               .arg(Razao(U("G.valor"), U("G.entregas")), Partes("G.entregas"));
}

// The same query serves groups and sectors: :POR_SETOR = 1 puts the sector in the `grupo` column.
QString Grupos() {
    // GROUP BY 1 is required here. In PostgreSQL, GROUP BY grupo would pick the column of IP over
    // the alias, and the query would fail because setor is not grouped.
    return U("WITH ") + Itens() +
           U(", G AS (SELECT CASE WHEN CAST(:POR_SETOR AS INTEGER) = 1 THEN setor ELSE grupo END AS grupo,"
             " COUNT(DISTINCT codproduto) AS produtos, COUNT(*) AS lancamentos, ROUND(SUM(valor), 2) AS valor"
             " FROM IP GROUP BY 1)"
             " SELECT grupo, %1 AS grupo_chip, produtos, lancamentos, valor,"
             " ROW_NUMBER() OVER (ORDER BY valor DESC, grupo) AS posicao, %2 FROM G ORDER BY valor DESC, grupo")
               .arg(Chip(U("grupo")), Partes("valor"));
}
// The suggestions' last 30 days of tables: house service-charge figures on
// every row, then per waiter the items launched and cancelled and the tables
// closed without service charge.
QString SugGarcons() {
    // Subtracting 29 gives 30 days with both ends included. The house rate looks at tables that
    // charged service: 100 over 1000 of products is 10.0, and a waiter with 500 of products on
    // closed tables without service then shows 50.00 as servico_perdido. GI follows the item's
    // waiter and GP the table's, so the FULL JOIN keeps those found on one side only. H has
    // exactly one row, even with no tables, so CROSS JOIN neither multiplies nor loses waiters.
    return U("WITH P AS (SELECT p.codpedido, COALESCE(p.codvendedor, 0) AS codvendedor, p.fechado IS TRUE AS fechado,"
             " COALESCE(p.valortotalcomissao, 0) AS servico, COALESCE(p.valortotalproduto, 0) AS produtos,"
             " NULLIF(TRIM(p.motivocomissaozerada), '') IS NULL AS sem_motivo"
             " FROM pedido p WHERE p.cancelado IS NOT TRUE"
             " AND p.dataemisao BETWEEN CAST(:D2 AS DATE) - 29 AND CAST(:D2 AS DATE)),"
             " H AS (SELECT COALESCE(ROUND(SUM(servico) FILTER (WHERE servico > 0) * 100.0"
             " / NULLIF(SUM(produtos) FILTER (WHERE servico > 0), 0), 1), 0) AS taxa_casa,"
             " COALESCE(ROUND(COUNT(*) FILTER (WHERE fechado AND servico > 0) * 100.0"
             " / NULLIF(COUNT(*) FILTER (WHERE fechado), 0), 1), 0) AS pct_com_servico FROM P),"
             " I AS (SELECT COALESCE(NULLIF(i.codvendedor, 0), NULLIF(P.codvendedor, 0), 0) AS codvendedor,"
             " UPPER(COALESCE(i.situacao, '')) LIKE '%CANCEL%' AS cancelado, COALESCE(i.valortotal, 0) AS valor"
             " FROM produtopedido i JOIN P ON P.codpedido = i.codpedido),"
             " GI AS (SELECT codvendedor, COUNT(*) AS lancados, COUNT(*) FILTER (WHERE cancelado) AS cancelados,"
             " COALESCE(SUM(valor) FILTER (WHERE cancelado), 0) AS valor_cancelado FROM I GROUP BY 1),"
             " GP AS (SELECT codvendedor, COUNT(*) FILTER (WHERE fechado) AS mesas,"
             " COUNT(*) FILTER (WHERE fechado AND servico = 0) AS sem_servico,"
             " COUNT(*) FILTER (WHERE fechado AND servico = 0 AND sem_motivo) AS sem_motivo,"
             " COALESCE(SUM(produtos) FILTER (WHERE fechado AND servico = 0), 0) AS produtos_sem FROM P GROUP BY 1),"
             " R AS (SELECT COALESCE(GI.codvendedor, GP.codvendedor) AS codvendedor,"
             " COALESCE(GI.lancados, 0) AS lancados, COALESCE(GI.cancelados, 0) AS cancelados,"
             " ROUND(COALESCE(GI.valor_cancelado, 0), 2) AS valor_cancelado,"
             " COALESCE(GP.mesas, 0) AS mesas, COALESCE(GP.sem_servico, 0) AS sem_servico,"
             " COALESCE(GP.sem_motivo, 0) AS sem_motivo, COALESCE(GP.produtos_sem, 0) AS produtos_sem"
             " FROM GI FULL JOIN GP ON GP.codvendedor = GI.codvendedor)"
             " SELECT R.codvendedor, COALESCE(NULLIF(TRIM(v.nome), ''), 'SEM GARÇOM') AS garcom, H.taxa_casa,"
             " H.pct_com_servico, R.lancados, R.cancelados, R.valor_cancelado,"
             " COALESCE(ROUND(R.cancelados * 100.0 / NULLIF(R.lancados, 0), 1), 0) AS pct_cancelado,"
             " R.mesas, R.sem_servico, R.sem_motivo, ROUND(R.produtos_sem * H.taxa_casa / 100, 2) AS servico_perdido"
             " FROM R CROSS JOIN H LEFT JOIN vendedor v ON v.codvendedor = R.codvendedor AND R.codvendedor <> 0"
             " ORDER BY R.valor_cancelado DESC, servico_perdido DESC, garcom");
}

// The suggestions' channels: the last 30 days against the 30 before.
QString SugCanais() {
    // Days -59 to -30 are the earlier window and -29 to 0 the current one. Requests carry a time,
    // so the delivery side ends with < :D2 + 1 to include the whole last day. A rise from 1000 to
    // 1200 gives variacao 20.0; with nothing before, it is 0 and not an endless growth.
    // pct_cancelado divides by valid plus cancelled: 5 among 95 valid gives 5.0.
    return U("WITH A AS (SELECT 1 AS canal,"
             " CASE WHEN p.fechado IS TRUE THEN COALESCE(p.valortotalnf, 0) ELSE COALESCE(p.valortotalgeral, 0) END AS valor,"
             " p.cancelado IS TRUE AS cancelado, p.dataemisao >= CAST(:D2 AS DATE) - 29 AS atual"
             " FROM pedido p WHERE p.dataemisao BETWEEN CAST(:D2 AS DATE) - 59 AND CAST(:D2 AS DATE)"
             " UNION ALL SELECT CASE WHEN UPPER(TRIM(e.tipo)) = 'ENTREGA' AND e.ingressoapp IS NOT TRUE"
             " AND e.ficha IS NOT TRUE AND e.fichaapp IS NOT TRUE THEN 2 ELSE 3 END,"
             " COALESCE(e.taxatotalgeral, 0), COALESCE(UPPER(TRIM(e.status)), '') IN ('CANCELADA', 'CANCELADO'),"
             " e.datahorasolicitacao >= CAST(:D2 AS DATE) - 29"
             " FROM entrega e WHERE e.datahorasolicitacao >= CAST(:D2 AS DATE) - 59"
             " AND e.datahorasolicitacao < CAST(:D2 AS DATE) + 1),"
             " C(canal, nome, icone, cor) AS (VALUES (1, 'Mesas', 'mesa', 5209390), (2, 'Entregas', 'avancar', 12416770),"
             " (3, 'Balcão', 'sacola', 23480)),"
             " G AS (SELECT canal, COUNT(*) FILTER (WHERE atual AND NOT cancelado) AS qtd,"
             " COALESCE(SUM(valor) FILTER (WHERE atual AND NOT cancelado), 0) AS valor,"
             " COUNT(*) FILTER (WHERE NOT atual AND NOT cancelado) AS qtd_ant,"
             " COALESCE(SUM(valor) FILTER (WHERE NOT atual AND NOT cancelado), 0) AS valor_ant,"
             " COUNT(*) FILTER (WHERE atual AND cancelado) AS cancelados,"
             " COALESCE(SUM(valor) FILTER (WHERE atual AND cancelado), 0) AS valor_cancelado,"
             " COUNT(*) FILTER (WHERE NOT atual AND cancelado) AS cancelados_ant FROM A GROUP BY canal)"
             " SELECT C.canal, C.nome, C.icone, C.cor, G.qtd, ROUND(G.valor, 2) AS valor, G.qtd_ant,"
             " ROUND(G.valor_ant, 2) AS valor_ant,"
             " CASE WHEN G.valor_ant <> 0 THEN ROUND((G.valor - G.valor_ant) * 100.0 / G.valor_ant, 1) ELSE 0 END AS variacao,"
             " CASE WHEN G.qtd_ant <> 0 THEN ROUND((G.qtd - G.qtd_ant) * 100.0 / G.qtd_ant, 1) ELSE 0 END AS variacao_qtd,"
             " G.cancelados, ROUND(G.valor_cancelado, 2) AS valor_cancelado, G.cancelados_ant,"
             " COALESCE(ROUND(G.cancelados * 100.0 / NULLIF(G.qtd + G.cancelados, 0), 1), 0) AS pct_cancelado"
             " FROM C JOIN G ON G.canal = C.canal"
             " WHERE G.qtd + G.cancelados > 0 OR G.qtd_ant + G.cancelados_ant > 0 ORDER BY C.canal");
}
} // namespace

// Pairs each query name with its text, rebuilt on every call. The first eight need :DH1, :DH2 and
// :DHA1 bound, QRestCanais also :DHA2 and QRestGrupos also :POR_SETOR; the two QSug ones need just
// :D2.
QVector<QPair<QString, QString>> ConsultasRestauranteBI() {
    return {{U("QRestCanais"), Canais()},     {U("QRestHorario"), Horario()},     {U("QRestGarcons"), Garcons()},
            {U("QRestItens"), ItensRest()},   {U("QRestClientes"), Clientes()},   {U("QRestMesas"), Mesas()},
            {U("QRestEntregadores"), Entregadores()}, {U("QRestGrupos"), Grupos()},
            {U("QSugRestGarcons"), SugGarcons()}, {U("QSugRestCanais"), SugCanais()}};
}

} // namespace mesalto::bi
