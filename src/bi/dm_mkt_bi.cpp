/*
 * Builds the SQL texts of seven marketing queries, four over the sales views and three over table
 * attendances and deliveries. Small helpers return SQL fragments that are pasted in with
 * QString::arg, and ConsultasMarketingBI pairs each finished text with its name. Six of the texts
 * measure windows back from :D2, and MktData measures from :DC. Windows include their last day, so
 * Antes(29) opens one of 30 days. Fragments must not contain a percent sign followed by a digit if
 * another arg call comes after them, since it would be taken for a placeholder.
 */
#include "bi/dm_mkt_bi.h"

#include "bi/dm_bi.h"

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
using SqlBI::D2;
using SqlBI::Antes;
// The texts here define no excluded-sales block, so the filter is asked for without it; passing
// true would also require that block after WITH.
QString Efetivo(const char* a) { return SqlBI::FiltroEfetivo(U(a), false); }
// Null becomes an empty string, so length and pattern tests on the result give false rather than
// null. Without the 'g' flag only the first non-digit would go.
QString Digitos(const QString& x) { return U("REGEXP_REPLACE(COALESCE(%1, ''), '[^0-9]', '', 'g')").arg(x); }
// Upper case without the accents of Portuguese names; "SEM BAIRRO" when blank.
QString Bairro(const QString& x) {
    // TRANSLATE pairs characters by position, so both lists must keep the same length and order.
    // "São João" and "SAO JOAO" both become "SAO JOAO" and fall in one group. MktRestBairros
    // compares against the literal 'SEM BAIRRO', so the two must change together.
    return U("COALESCE(NULLIF(UPPER(TRANSLATE(TRIM(%1), 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇáàâãäéèêëíìîïóòôõöúùûüç',"
             " 'AAAAAEEEEIIIIOOOOOUUUUCaaaaaeeeeiiiiooooouuuuc')), ''), 'SEM BAIRRO')")
        .arg(x);
}
// Not a walk-in (CONSUMIDOR...) nor the counter's or the app's default customer.
QString Identificado(const char* c) {
    // IS DISTINCT FROM keeps the test true when no default customer is configured; with <> a null
    // setting would reject everyone. A row with no customer at all also passes, which is why
    // MktTicket checks codcliente first.
    return U("UPPER(TRIM(COALESCE(%1.razaosocialnome, ''))) NOT LIKE 'CONSUMIDOR%'"
             " AND %1.codcliente IS DISTINCT FROM (SELECT MAX(clientepadraobalcao) FROM configuracao)"
             " AND %1.codcliente IS DISTINCT FROM (SELECT MAX(app_codcliente_padrao) FROM configuracao2)")
        .arg(U(c));
}
// A company document (14 digits) of the store's own root: the business and its branches.
QString DaCasa(const char* c) {
    // The first eight digits are the root: 12345678000100 and 12345678000200 belong to the same
    // business. Missing documents count as empty text, so the result is never null and callers can
    // negate it. The length check on the issuer's side keeps a blank or short document from
    // supplying a root.
    const QString d = Digitos(U("%1.cnpjcpf").arg(U(c)));
    return U("(LENGTH(%1) = 14 AND LEFT(%1, 8) IN (SELECT LEFT(%2, 8) FROM emitente e WHERE LENGTH(%2) >= 8))")
        .arg(d, Digitos(U("e.cnpjcpf")));
}
// Joining both names lets one pattern find the word in either. A null group or sector makes the
// condition null, and WHERE then leaves the row out.
QString SemConsumo(const QString& grupo, const QString& setor) {
    return U("UPPER(%1 || ' ' || %2) NOT LIKE '%CONSUMO%' AND UPPER(%1 || ' ' || %2) NOT LIKE '%MATERIA PRIMA%'")
        .arg(grupo, setor);
}
// The result has at most 23 characters: a name of 23 stays whole, one of 24 is cut to 22 plus the
// ellipsis. RTRIM avoids a space before it.
QString Chip(const QString& x) { return U("CASE WHEN LENGTH(%1) > 23 THEN RTRIM(LEFT(%1, 22)) || '…' ELSE %1 END").arg(x); }
// A mobile number: 11 digits with 9 third, 10 with 6 to 9 third, or 9 beginning with 9.
QString Celular(const QString& x) {
    // Punctuation is removed before matching, so formatting does not matter. A ten-digit number
    // with 3 third fails, and so does a mobile written with a two-digit country code, which has 13
    // digits. A blank gives false.
    return U("%1 ~ '^([0-9]{2}9[0-9]{8}|[0-9]{2}[6-9][0-9]{7}|9[0-9]{8})$'").arg(Digitos(x));
}
// The birthday of `n` in the year of :D2 when still to come, else in the next year
// (29/02 falls on 28/02 in other years).
QString ProximoAniversario(const QString& n) {
    // %2 is either empty or " + 1", giving the years from birth to this year's or next year's
    // birthday.
    const QString anos =
        U("MAKE_INTERVAL(years => CAST(EXTRACT(YEAR FROM CAST(:D2 AS DATE)) - EXTRACT(YEAR FROM %1) AS INTEGER)%2)");
    // Both candidates start from the birth date itself, so 29/02 comes back in leap years: born
    // 29/02/1992 with :D2 at 10/03/2023, the 2023 date is 28/02, already past, and the next is
    // 29/02/2024. A birthday on :D2 counts as still to come, and a null date gives null.
    return U("CAST(CASE WHEN %1 + %2 >= CAST(:D2 AS DATE) THEN %1 + %2 ELSE %1 + %3 END AS DATE)")
        .arg(n, anos.arg(n, QString()), anos.arg(n, U(" + 1")));
}

// Table attendances (not cancelled, by issue day) and the delivery side (not
// cancelled, by request day) from `inicio` to :D2, with the three channels of
// the restaurant page's customers: 1 table, 2 delivery, 3 the rest.
QString Atendimentos(const QString& inicio, const QString& cliente) {
    // `cliente` is a condition without an alias, since it is prefixed with p. in one branch and e.
    // in the other; empty means no condition. Request times carry an hour, so the upper bound is
    // "before the day after :D2", which keeps the whole last day. A null status counts as not
    // cancelled, and a null type falls in channel 3. Attendances not yet closed count with their
    // running total, valortotalgeral, in place of valortotalnf.
    return U("A AS (SELECT 1 AS canal, CASE WHEN p.fechado IS TRUE THEN COALESCE(p.valortotalnf, 0)"
             " ELSE COALESCE(p.valortotalgeral, 0) END AS valor, p.codcliente, p.dataemisao AS dia"
             " FROM pedido p WHERE p.cancelado IS NOT TRUE AND p.dataemisao BETWEEN %1 AND %2%3"
             " UNION ALL SELECT CASE WHEN UPPER(TRIM(e.tipo)) = 'ENTREGA' AND e.ingressoapp IS NOT TRUE"
             " AND e.ficha IS NOT TRUE AND e.fichaapp IS NOT TRUE THEN 2 ELSE 3 END, COALESCE(e.taxatotalgeral, 0),"
             " e.codcliente, CAST(e.datahorasolicitacao AS DATE) FROM entrega e"
             " WHERE COALESCE(UPPER(TRIM(e.status)), '') NOT IN ('CANCELADA', 'CANCELADO')"
             " AND e.datahorasolicitacao >= %1 AND e.datahorasolicitacao < %2 + 1%4)")
        .arg(inicio, D2, cliente.isEmpty() ? QString() : U(" AND p.") + cliente,
             cliente.isEmpty() ? QString() : U(" AND e.") + cliente);
}

// Visits are distinct days, so two sales on one day count once. With 10 visits whose first and
// last are 90 days apart, the rhythm is 90 / 9 = 10 days, and the customer is 'Em risco' after
// more than 20 days away. The profile tests run in order, so that customer is 'Em risco' even with
// six visits in the last 90 days. valor_mes divides by at least one month, so a single-day buyer
// is not inflated.
QString MktClientes() {
    // The first arg call fills %1 to %9 and the second the remaining %10 and %11. v90 turns null
    // into 0 because PostgreSQL puts nulls first in a descending order, and birthday-only
    // customers would otherwise take the top ranks. RANK gives ties the same position, so more
    // than ten rows can be vip. `primeira` reads the venda table without the 365-day limit; taking
    // it from S would make a returning customer look new.
    return U("WITH S AS (SELECT v.codcliente, v.data_emissao AS dia, v.valor_total_liquido AS valor"
             " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN %1 AND %2 AND v.codcliente > 0 AND %3),"
             " G AS (SELECT codcliente, COUNT(DISTINCT dia) AS visitas_ano,"
             " COUNT(DISTINCT dia) FILTER (WHERE dia >= %4) AS visitas_90,"
             " COALESCE(SUM(valor) FILTER (WHERE dia >= %4), 0) AS valor_90, COALESCE(SUM(valor), 0) AS valor_ano,"
             " MIN(dia) AS inicio, MAX(dia) AS ultima FROM S GROUP BY codcliente),"
             // the buyers through their key; the others only by a birthday to come, once each
             " X AS (SELECT c.codcliente, c.razaosocialnome, c.bairro, c.nascimento, %6 AS celular, G.visitas_ano,"
             " G.visitas_90, G.valor_90, G.valor_ano, G.inicio, G.ultima"
             " FROM G JOIN cliente c ON c.codcliente = G.codcliente WHERE %7 AND NOT %8"
             " UNION ALL SELECT c.codcliente, c.razaosocialnome, c.bairro, c.nascimento, %6, CAST(NULL AS BIGINT),"
             " CAST(NULL AS BIGINT), CAST(NULL AS NUMERIC), CAST(NULL AS NUMERIC), CAST(NULL AS DATE), CAST(NULL AS DATE)"
             " FROM cliente c WHERE c.nascimento IS NOT NULL AND c.inativo IS NOT TRUE AND %5 <= %2 + 30 AND %7"
             " AND NOT %8 AND NOT EXISTS (SELECT 1 FROM G WHERE G.codcliente = c.codcliente)),"
             // the day of the first sale ever, one look-up per buyer
             " F AS (SELECT X.*, %9 AS proximo_aniv, %2 - ultima AS dias_sem, pr.primeira,"
             " CASE WHEN visitas_ano >= 2 THEN CAST(ultima - inicio AS NUMERIC) / (visitas_ano - 1) END AS ritmo_exato,"
             " ROUND(COALESCE(valor_90, 0), 2) AS v90 FROM X LEFT JOIN LATERAL (SELECT MIN(v.dataemisao) AS primeira"
             " FROM venda v WHERE X.ultima IS NOT NULL AND v.codcliente = X.codcliente AND v.codcliente > 0"
             " AND v.dataemisao <= %2) pr ON true),"
             " P AS (SELECT F.*, CASE WHEN ultima IS NULL THEN 'Sem compras' WHEN primeira >= %10 THEN 'Novo'"
             " WHEN dias_sem > 60 THEN 'Afastado'"
             " WHEN visitas_ano >= 4 AND dias_sem > GREATEST(2 * ritmo_exato, 14) THEN 'Em risco'"
             " WHEN visitas_90 >= 6 THEN 'Fiel' ELSE 'Ocasional' END AS perfil,"
             " RANK() OVER (ORDER BY v90 DESC) AS posicao_90, proximo_aniv - %2 AS dias_aniv,"
             " CAST(EXTRACT(YEAR FROM proximo_aniv) - EXTRACT(YEAR FROM nascimento) AS INTEGER) AS idade FROM F)"
             " SELECT codcliente, LEFT(COALESCE(NULLIF(TRIM(razaosocialnome), ''), 'CLIENTE ' || codcliente), 100) AS nome,"
             " LEFT(%11, 60) AS bairro, LEFT(celular, 30) AS celular, perfil,"
             " CASE perfil WHEN 'Fiel' THEN 5209390 WHEN 'Ocasional' THEN 12416770 WHEN 'Novo' THEN 8096000"
             " WHEN 'Em risco' THEN 23480 WHEN 'Afastado' THEN 2960803 ELSE 8285533 END AS cor_perfil,"
             " COALESCE(visitas_90, 0) AS visitas_90, COALESCE(visitas_ano, 0) AS visitas_ano, v90 AS valor_90,"
             " CASE WHEN ultima IS NULL THEN 0 ELSE ROUND(valor_ano / GREATEST(1, (ultima - inicio + 1) / 30.0), 2) END"
             " AS valor_mes, primeira, ultima, dias_sem, ROUND(ritmo_exato, 1) AS ritmo, proximo_aniv, dias_aniv,"
             " CASE WHEN proximo_aniv IS NULL THEN '' ELSE TO_CHAR(proximo_aniv, 'DD/MM')"
             " || CASE WHEN idade BETWEEN 1 AND 110 THEN ' · ' || idade || ' anos' ELSE '' END END AS aniversario,"
             " CASE WHEN dias_aniv <= 30 THEN 1 ELSE 0 END AS aniv,"
             " CASE WHEN posicao_90 <= 10 AND v90 > 0 THEN 1 ELSE 0 END AS vip,"
             " CASE WHEN visitas_90 > 0 AND celular = '' THEN 1 ELSE 0 END AS sem_celular"
             " FROM P ORDER BY v90 DESC, codcliente")
        .arg(Antes(364), D2, Efetivo("v"), Antes(89), ProximoAniversario(U("c.nascimento")),
             U("CASE WHEN %1 THEN TRIM(c.celular) WHEN %2 THEN TRIM(c.telefone) ELSE '' END")
                 .arg(Celular(U("c.celular")), Celular(U("c.telefone"))),
             Identificado("c"), DaCasa("c"), ProximoAniversario(U("X.nascimento")))
        .arg(Antes(29), Bairro(U("bairro")));
}

// The 60 products on most sales are taken first, then internal-consumption ones are dropped and up
// to 30 remain, so the list can be shorter. The share is over distinct sales: 40 of 200 gives
// 20.0, and shares can add up to more than 100 because one sale holds several products.
// cupons_encarte counts a sale once however many products with a margin of 20 or more it has. T, E
// and M are aggregates without GROUP BY, so each yields one row and the CROSS JOINs lose nothing.
QString MktProdutos() {
    return U("WITH L AS (SELECT i.codvenda, i.codproduto, i.descricao_produto, i.nome_grupo, i.nome_setor,"
             " i.valor_liquido_item AS valor, i.lucro_bruto_item AS lucro FROM vw_vendas_itens_consolidados i"
             " WHERE i.data_emissao BETWEEN %1 AND %2 AND %3),"
             " T AS (SELECT COUNT(DISTINCT codvenda) AS cupons_total FROM L),"
             " P AS (SELECT codproduto, MAX(descricao_produto) AS descricao, MAX(nome_grupo) AS grupo,"
             " MAX(nome_setor) AS setor, COUNT(DISTINCT codvenda) AS cupons, SUM(valor) AS valor, SUM(lucro) AS lucro"
             " FROM L GROUP BY codproduto),"
             " M60 AS (SELECT * FROM P ORDER BY cupons DESC, valor DESC, codproduto LIMIT 60),"
             " R AS (SELECT M60.*, CASE WHEN valor > 0 THEN ROUND(lucro / valor * 100, 1) ELSE 0 END AS margem FROM M60"
             " WHERE %4 ORDER BY cupons DESC, valor DESC, codproduto LIMIT 30),"
             " E AS (SELECT COUNT(DISTINCT codvenda) AS cupons_encarte FROM L"
             " WHERE codproduto IN (SELECT codproduto FROM R WHERE margem >= 20)),"
             " M AS (SELECT MAX(cupons) AS maior FROM R)"
             " SELECT R.codproduto, LEFT(COALESCE(NULLIF(TRIM(R.descricao), ''), 'PRODUTO ' || R.codproduto), 100)"
             " AS descricao, R.grupo, R.cupons,"
             " CASE WHEN T.cupons_total > 0 THEN ROUND(R.cupons * 100.0 / T.cupons_total, 1) ELSE 0 END AS pct,"
             " CASE WHEN M.maior > 0 THEN ROUND(R.cupons * 100.0 / M.maior, 2) ELSE 0 END AS barra,"
             " ROUND(R.valor, 2) AS valor, R.margem, ROUND(R.margem) || '%' AS margem_chip,"
             " CASE WHEN R.margem >= 20 THEN 5209390 WHEN R.margem >= 10 THEN 23480 ELSE 2960803 END AS cor_margem,"
             " COALESCE(pr.preco, 0) AS preco, CASE WHEN R.margem >= 20 THEN 1 ELSE 0 END AS encarte,"
             " CASE WHEN R.margem >= 20 THEN 'Cabe oferta' ELSE 'Margem curta' END AS oferta,"
             " T.cupons_total, E.cupons_encarte"
             " FROM R CROSS JOIN T CROSS JOIN E CROSS JOIN M LEFT JOIN produto pr ON pr.codproduto = R.codproduto"
             " ORDER BY R.cupons DESC, R.valor DESC, R.codproduto")
        .arg(Antes(29), D2, Efetivo("i"), SemConsumo(U("grupo"), U("setor")));
}

QString MktTicket() {
    // Bands include their lower limit and not the upper, so 20.00 falls in 20 to 30. The target
    // steps must all be upper limits in F, or no band would be marked 'Perto do valor'. The
    // conditions on C sit in the join's ON, not in a WHERE, so bands without sales still appear
    // with zero.
    return U("WITH K AS (SELECT v.codvenda, v.data_emissao AS dia, v.valor_total_liquido AS valor,"
             " COALESCE(c.codcliente IS NOT NULL AND %4, false) AS com_cliente, COALESCE(%5, false) AS da_casa"
             " FROM vw_vendas_consolidadas v LEFT JOIN cliente c ON c.codcliente = v.codcliente AND v.codcliente > 0"
             " WHERE v.data_emissao BETWEEN %1 AND %2 AND v.valor_total_liquido > 0 AND %3),"
             " C AS (SELECT * FROM K WHERE NOT da_casa),"
             " T AS (SELECT COUNT(*) FILTER (WHERE dia >= %6) AS cupons_30,"
             " COALESCE(SUM(valor) FILTER (WHERE dia >= %6), 0) AS valor_30,"
             " COUNT(*) FILTER (WHERE dia >= %6 AND com_cliente) AS cupons_cliente_30,"
             " COALESCE(SUM(valor) FILTER (WHERE dia >= %6 AND com_cliente), 0) AS valor_cliente_30,"
             " COUNT(*) FILTER (WHERE dia < %6) AS cupons_ant, COALESCE(SUM(valor) FILTER (WHERE dia < %6), 0) AS valor_ant"
             " FROM C),"
             " A AS (SELECT T.*, COALESCE((SELECT MIN(x) FROM UNNEST(ARRAY[30, 40, 50, 60, 80, 100, 150, 200]) x"
             " WHERE x >= 1.2 * CASE WHEN T.cupons_30 > 0 THEN T.valor_30 / T.cupons_30 ELSE 0 END), 200) AS alvo FROM T),"
             " F(ordem, de, ate) AS (VALUES (0, 0, 10), (1, 10, 20), (2, 20, 30), (3, 30, 40), (4, 40, 50), (5, 50, 60),"
             " (6, 60, 80), (7, 80, 100), (8, 100, 150), (9, 150, 200), (10, 200, NULL)),"
             " B AS (SELECT F.ordem, COUNT(C.codvenda) AS cupons, COALESCE(SUM(C.valor), 0) AS valor,"
             " COUNT(C.codvenda) FILTER (WHERE C.com_cliente) AS cupons_cliente FROM F"
             " LEFT JOIN C ON C.dia >= %6 AND C.valor >= F.de AND (F.ate IS NULL OR C.valor < F.ate) GROUP BY F.ordem)"
             " SELECT F.ordem, F.de, F.ate,"
             " CASE WHEN F.ordem = 0 THEN 'até R$ ' || F.ate WHEN F.ate IS NULL THEN 'R$ ' || F.de || ' ou mais'"
             " ELSE 'R$ ' || F.de || ' a ' || F.ate END AS faixa, B.cupons,"
             " CASE WHEN A.cupons_30 > 0 THEN ROUND(B.cupons * 100.0 / A.cupons_30, 1) ELSE 0 END AS pct,"
             " ROUND(B.valor, 2) AS valor, CASE WHEN B.cupons > 0 THEN ROUND(B.valor / B.cupons, 2) ELSE 0 END AS ticket,"
             " CASE WHEN B.cupons > 0 THEN ROUND(B.cupons_cliente * 100.0 / B.cupons, 1) ELSE 0 END AS pct_cliente,"
             " CASE WHEN F.ate = A.alvo THEN 'Perto do valor' WHEN F.de >= A.alvo THEN 'Já chega' ELSE '' END AS situacao,"
             " CASE WHEN F.ate = A.alvo THEN 1 ELSE 0 END AS perto, A.alvo,"
             " A.cupons_30, ROUND(A.valor_30, 2) AS valor_30, A.cupons_cliente_30,"
             " ROUND(A.valor_cliente_30, 2) AS valor_cliente_30, A.cupons_ant, ROUND(A.valor_ant, 2) AS valor_ant"
             " FROM F JOIN B ON B.ordem = F.ordem CROSS JOIN A ORDER BY F.ordem")
        .arg(Antes(59), D2, Efetivo("v"), Identificado("c"), DaCasa("c"), Antes(29));
}

// The 63 days split into the 7 ending at :DC and the 56 before, whose total over 8 is the average
// week. With 3200 before, the average is 400, and a week of 500 just meets the 1.25 limit, showing
// 25.0 and 100. The 300 floor keeps out large percentages on small sums, and media > 0 protects
// the division in the SELECT.
QString MktData() {
    const QString dc = U("CAST(:DC AS DATE)");
    return U("WITH L AS (SELECT i.nome_grupo AS grupo, i.data_emissao AS dia, i.valor_liquido_item AS valor"
             " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %1 - 62 AND %1 AND %2 AND %3),"
             " G AS (SELECT grupo, COALESCE(SUM(valor) FILTER (WHERE dia >= %1 - 6), 0) AS semana,"
             " COALESCE(SUM(valor) FILTER (WHERE dia < %1 - 6), 0) / 8 AS media FROM L GROUP BY grupo)"
             " SELECT grupo, %4 AS grupo_chip, ROUND(semana, 2) AS semana, ROUND(media, 2) AS media,"
             " ROUND((semana / media - 1) * 100, 1) AS variacao, ROUND(semana - media, 2) AS diferenca"
             " FROM G WHERE media > 0 AND semana >= 300 AND semana >= 1.25 * media ORDER BY semana - media DESC, grupo")
        .arg(dc, Efetivo("i"), SemConsumo(U("i.nome_grupo"), U("i.nome_setor")), Chip(U("grupo")));
}

// Needs a c3 column from 1 to 3, in the channel order Atendimentos uses.
QString CanalDoCliente() {
    return U("(ARRAY['Mesa', 'Entrega', 'Balcão'])[c3] AS canal, (ARRAY[5209390, 12416770, 23480])[c3] AS cor_canal");
}

// Keeps two groups that cannot overlap: at least 4 orders in the last 30 days, or none there and
// at least 3 in the 90 before. For the second, valor_mes is the earlier total over three months,
// so 600 becomes 200 and both groups sort on a monthly scale. Ties for the main channel favour
// delivery, then table.
QString MktRestClientes() {
    return U("WITH %1,"
             " G AS (SELECT codcliente, COUNT(*) FILTER (WHERE dia >= %2) AS pedidos_30,"
             " COUNT(*) FILTER (WHERE dia < %2) AS pedidos_antes, COALESCE(SUM(valor) FILTER (WHERE dia >= %2), 0) AS valor_30,"
             " COALESCE(SUM(valor) FILTER (WHERE dia < %2), 0) AS valor_antes, MAX(dia) AS ultimo,"
             " COUNT(*) FILTER (WHERE canal = 1) AS mesas, COUNT(*) FILTER (WHERE canal = 2) AS entregas,"
             " COUNT(*) FILTER (WHERE canal = 3) AS balcao FROM A GROUP BY codcliente),"
             " R AS (SELECT G.*, CASE WHEN pedidos_30 = 0 AND pedidos_antes >= 3 THEN 1 ELSE 0 END AS sumiu,"
             " CASE WHEN pedidos_30 >= 4 THEN 1 ELSE 0 END AS fiel,"
             " CASE WHEN entregas >= mesas AND entregas >= balcao THEN 2 WHEN mesas >= balcao THEN 1 ELSE 3 END AS c3,"
             " TRIM(c.razaosocialnome) AS nome,"
             " COALESCE(NULLIF(TRIM(c.celular), ''), NULLIF(TRIM(c.telefone), ''), '') AS celular,"
             " COALESCE(INITCAP(LOWER(TRIM(c.bairro))), '') AS bairro"
             " FROM G JOIN cliente c ON c.codcliente = G.codcliente"
             " WHERE NULLIF(TRIM(c.razaosocialnome), '') IS NOT NULL AND %3)"
             " SELECT codcliente, LEFT(nome, 100) AS nome, LEFT(celular, 30) AS celular, LEFT(bairro, 60) AS bairro,"
             " pedidos_30, pedidos_antes, ROUND(valor_30, 2) AS valor_30,"
             " ROUND(CASE WHEN sumiu = 1 THEN valor_antes / 3 ELSE valor_30 END, 2) AS valor_mes, ultimo,"
             " %4 - ultimo AS dias_sem, %5, sumiu, fiel"
             " FROM R WHERE sumiu = 1 OR fiel = 1 ORDER BY valor_mes DESC, codcliente")
        .arg(Atendimentos(Antes(119), U("codcliente > 0")), Antes(29), Identificado("c"), D2, CanalDoCliente());
}

// The 56 days hold each weekday exactly eight times. Averages divide by days that had some
// attendance, so a closed holiday does not make its weekday look weak. With an overall average of
// 1000, eight Mondays totalling 5600 give 700, at most 750, hence 'Fraco' with -30.0. ISODOW
// starts at 1 for Monday, matching the array of names; a weekday with no attendance has no row.
QString MktRestDias() {
    return U("WITH %1,"
             " G AS (SELECT CAST(EXTRACT(ISODOW FROM dia) AS INTEGER) AS ordem, COUNT(DISTINCT dia) AS abertos,"
             " COUNT(*) AS pedidos, SUM(valor) AS valor, COUNT(*) FILTER (WHERE canal = 1) AS mesas,"
             " COUNT(*) FILTER (WHERE canal = 2) AS entregas, COUNT(*) FILTER (WHERE canal = 3) AS balcao"
             " FROM A GROUP BY 1),"
             " T AS (SELECT COALESCE(SUM(valor) / NULLIF(COUNT(DISTINCT dia), 0), 0) AS media FROM A),"
             " X AS (SELECT G.*, G.valor / G.abertos AS vd, T.media,"
             " CASE WHEN T.media > 0 AND G.valor / G.abertos <= 0.75 * T.media THEN 1"
             " WHEN T.media > 0 AND G.valor / G.abertos >= 1.25 * T.media THEN 2 ELSE 3 END AS s FROM G CROSS JOIN T)"
             " SELECT ordem, (ARRAY['Segunda', 'Terça', 'Quarta', 'Quinta', 'Sexta', 'Sábado', 'Domingo'])[ordem] AS dia,"
             " abertos, pedidos, ROUND(CAST(pedidos AS NUMERIC) / abertos, 1) AS pedidos_dia, ROUND(valor, 2) AS valor,"
             " ROUND(vd, 2) AS valor_dia, ROUND(media, 2) AS media_dia, mesas, entregas, balcao,"
             " CASE WHEN media > 0 THEN ROUND((vd - media) / media * 100, 1) ELSE 0 END AS variacao,"
             " CASE WHEN s = 1 THEN 1 ELSE 0 END AS fraco, (ARRAY['Fraco', 'Forte', 'Na média'])[s] AS situacao,"
             " (ARRAY[23480, 5209390, 8285533])[s] AS cor_situacao FROM X ORDER BY ordem")
        .arg(Atendimentos(Antes(55), QString()));
}

// The delivery conditions repeat channel 2 of Atendimentos and should change with it. 'SEM BAIRRO'
// goes last whatever its count and has no bar, yet its orders still count in the total behind
// participacao. Bars are relative to the busiest named district: 25 orders against 50 give 50.
// Code 0 is left out of the customer count, though its orders remain.
QString MktRestBairros() {
    return U("WITH E AS (SELECT e.codcliente, COALESCE(e.taxatotalgeral, 0) AS valor, COALESCE(e.taxaentrega, 0) AS taxa,"
             " %1 AS nome FROM entrega e LEFT JOIN cliente c ON c.codcliente = e.codcliente"
             " WHERE UPPER(TRIM(e.tipo)) = 'ENTREGA' AND e.ingressoapp IS NOT TRUE AND e.ficha IS NOT TRUE"
             " AND e.fichaapp IS NOT TRUE AND COALESCE(UPPER(TRIM(e.status)), '') NOT IN ('CANCELADA', 'CANCELADO')"
             " AND e.datahorasolicitacao >= %2 AND e.datahorasolicitacao < %3 + 1),"
             " G AS (SELECT nome, COUNT(*) AS pedidos, COUNT(DISTINCT NULLIF(codcliente, 0)) AS clientes,"
             " SUM(valor) AS valor, SUM(taxa) AS taxa FROM E GROUP BY nome),"
             " X AS (SELECT G.*, nome <> 'SEM BAIRRO' AS nomeado, SUM(pedidos) OVER () AS total,"
             " MAX(pedidos) FILTER (WHERE nome <> 'SEM BAIRRO') OVER () AS maior FROM G)"
             " SELECT ROW_NUMBER() OVER (ORDER BY nomeado DESC, pedidos DESC, nome) AS posicao,"
             " INITCAP(LOWER(nome)) AS bairro, pedidos, clientes, ROUND(valor, 2) AS valor,"
             " ROUND(valor / pedidos, 2) AS ticket, ROUND(taxa / pedidos, 2) AS taxa_media,"
             " ROUND(pedidos * 100.0 / total, 1) AS participacao,"
             " CASE WHEN nomeado AND maior > 0 THEN ROUND(pedidos * 100.0 / maior, 2) ELSE 0 END AS barra"
             " FROM X ORDER BY posicao")
        .arg(Bairro(U("c.bairro")), Antes(89), D2);
}
} // namespace

// The texts are rebuilt on each call and keep :D2 and :DC as parameters still to be bound.
QVector<QPair<QString, QString>> ConsultasMarketingBI() {
    return {{U("QMktClientes"), MktClientes()},         {U("QMktProdutos"), MktProdutos()},
            {U("QMktTicket"), MktTicket()},             {U("QMktData"), MktData()},
            {U("QMktRestClientes"), MktRestClientes()}, {U("QMktRestDias"), MktRestDias()},
            {U("QMktRestBairros"), MktRestBairros()}};
}

} // namespace mesalto::bi
