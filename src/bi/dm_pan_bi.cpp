/*
 * Builds the two SQL texts of the overview page, with nothing run and no state kept here.
 * ConsultasPanoramaBI pairs each text with its name; the :D1 and :D2 placeholders stay in the SQL
 * and have to be bound before it runs. The cash book query works on the period from :D1 to :D2,
 * while the stock query looks at the 365 days that end on :D2 and never uses :D1 in its own text.
 * Both chain WITH steps that first reduce the rows to one per group and only then rank or compare
 * them.
 */
#include "bi/dm_pan_bi.h"

#include "bi/dm_bi.h"

namespace mesalto::bi {

namespace {
// Decodes as UTF-8 because the SQL carries accented words and signs such as '·' that end up in the
// labels.
QString U(const char* s) { return QString::fromUtf8(s); }

// Sums the cash book per type and account plan, leaving out entries tied to a payable or a
// receivable. HAVING drops groups whose sum is zero or negative, so the shares never divide by
// zero or turn negative.
QString PanCaixa() {
    // Entries and exits share one total and one maximum: an entry group of 300 and an exit group
    // of 100 get participacao 75 and 25, barra 100 and 33.33. The tie-breakers after valor keep
    // posicao stable. The LEFT JOIN keeps entries without a plan, which show as 'PLANO DE CONTA
    // SEM PLANO'.
    return U("WITH G AS (SELECT lc.tipo, lc.codplanoconta, CAST(SUM(lc.valor) AS NUMERIC) AS valor, COUNT(*) AS lancamentos"
             " FROM livrocaixa lc WHERE lc.datalancamento BETWEEN CAST(:D1 AS DATE) AND CAST(:D2 AS DATE)"
             " AND lc.tipo IN ('E', 'S') AND lc.codcontasapagar IS NULL AND lc.codcontasareceber IS NULL"
             " GROUP BY lc.tipo, lc.codplanoconta HAVING SUM(lc.valor) > 0),"
             " R AS (SELECT G.*, ROW_NUMBER() OVER (ORDER BY valor DESC, tipo, codplanoconta) AS posicao,"
             " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM G)"
             " SELECT posicao, R.tipo, R.codplanoconta,"
             " LEFT(COALESCE(NULLIF(TRIM(pc.descicao), ''), 'PLANO DE CONTA ' || COALESCE(CAST(R.codplanoconta AS TEXT),"
             " 'SEM PLANO')), 100) AS plano,"
             " CASE WHEN R.tipo = 'E' THEN 'entrada' ELSE 'saída' END || ' · '"
             " || REPLACE(TO_CHAR(lancamentos, 'FM999,999,999'), ',', '.')"
             " || CASE WHEN lancamentos = 1 THEN ' lançamento' ELSE ' lançamentos' END AS detalhe,"
             " CASE WHEN R.tipo = 'E' THEN 'setabaixo' ELSE 'setacima' END AS icone,"
             " CASE WHEN R.tipo = 'E' THEN 5209390 ELSE 2960803 END AS cor, lancamentos, ROUND(valor, 2) AS valor,"
             " CASE WHEN total > 0 THEN ROUND(valor / total * 100, 2) ELSE 0 END AS participacao,"
             " CASE WHEN maior > 0 THEN ROUND(valor / maior * 100, 2) ELSE 0 END AS barra"
             " FROM R LEFT JOIN planoconta pc ON pc.codplanoconta = R.codplanoconta ORDER BY posicao");
}

// Sales lines count only when neither replaced nor cancelled, as everywhere else.
// Purchases and sales run as one stream per product and day, so each product
// is settled in one grouped pass (no join on dates that would scan the sales
// once per product).
QString PanEstoque() {
    // Sales before a product's first purchase in the window are ignored, and two purchase days are
    // the minimum for an interval. HAVING and vendido > 0 also keep the divisors above zero.
    // Example: 4 purchase days over 60 days and 120 sold give intervalo 15, diaria 2 and
    // necessidade 30. A last purchase of 90 gives cobertura 3; with 70 in stock, sobra is
    // LEAST(70, 90) - 30 = 40, and at cost 5 parado is 200 and acima 1. Below cobertura 2, parado
    // and acima are 0. Purchases of the same day are summed before qtd_ultima is taken.
    return U("WITH C AS (SELECT pc.codproduto, c.dataentrada AS dia, CAST(SUM(pc.quantidade) AS NUMERIC) AS qtd"
             " FROM produtocompra pc JOIN compra c ON c.codcompra = pc.codcompra"
             " LEFT JOIN cfop cl ON cl.codcfop = pc.codcfop LEFT JOIN cfop cc ON cc.codcfop = c.codcfop"
             " WHERE c.dataentrada > CAST(:D2 AS DATE) - 365 AND c.dataentrada <= CAST(:D2 AS DATE)"
             " AND COALESCE(c.finalidade, 'Normal') = 'Normal'"
             " AND COALESCE(cl.codigo, cc.codigo) IN (1101, 1102, 1401, 1403, 2101, 2102, 2401, 2403)"
             " AND pc.naoalteraestoque IS NOT TRUE AND COALESCE(pc.codbaixarnoestoque, 0) = 0 AND pc.quantidade > 0"
             " GROUP BY 1, 2),"
             " V AS (SELECT pv.codproduto, v.data_emissao AS dia, CAST(SUM(pv.quantidade) AS NUMERIC) AS qtd"
             " FROM produtovenda pv JOIN vw_vendas_consolidadas v ON v.codvenda = pv.codvenda"
             " WHERE v.data_emissao > CAST(:D2 AS DATE) - 365 AND v.data_emissao <= CAST(:D2 AS DATE) AND %1"
             " AND pv.statusatualizado IS NULL AND pv.datahoracancelamento IS NULL"
             " AND pv.codproduto IN (SELECT codproduto FROM C) GROUP BY 1, 2),"
             " E AS (SELECT x.*, MIN(x.dia) FILTER (WHERE x.comprado > 0) OVER (PARTITION BY x.codproduto) AS primeira"
             " FROM (SELECT codproduto, dia, qtd AS comprado, 0 AS vendido FROM C"
             " UNION ALL SELECT codproduto, dia, 0, qtd FROM V) x),"
             " K AS MATERIALIZED (SELECT codproduto, MIN(primeira) AS primeira,"
             " MAX(dia) FILTER (WHERE comprado > 0) AS ultima, COUNT(*) FILTER (WHERE comprado > 0) AS compras,"
             " (ARRAY_AGG(comprado ORDER BY dia DESC) FILTER (WHERE comprado > 0))[1] AS qtd_ultima,"
             " COALESCE(SUM(vendido) FILTER (WHERE dia >= primeira), 0) AS vendido"
             " FROM E GROUP BY codproduto HAVING COUNT(*) FILTER (WHERE comprado > 0) >= 2),"
             " X AS (SELECT K.*, p.codproduto AS cod, LEFT(p.descricao, 100) AS descricao,"
             " COALESCE(NULLIF(TRIM(g.nomegrupo), ''), 'SEM GRUPO') AS grupo,"
             " CAST(COALESCE(p.quantidade, 0) AS NUMERIC) AS estoque,"
             " CAST(COALESCE(NULLIF(p.custodecompra, 0), NULLIF(p.customedio, 0), 0) AS NUMERIC) AS custo,"
             " CAST(:D2 AS DATE) - K.primeira + 1 AS dias"
             " FROM K JOIN produto p ON p.codproduto = K.codproduto LEFT JOIN grupo g ON g.codgrupo = p.codgrupo"
             " LEFT JOIN setor s ON s.codsetor = g.codsetor"
             " WHERE K.vendido > 0 AND p.inativo IS NOT TRUE AND UPPER(TRIM(COALESCE(p.unidademedida, ''))) <> 'KG'"
             " AND COALESCE(p.tipo, 'Normal') = 'Normal'"
             " AND UPPER(COALESCE(g.nomegrupo, '') || ' ' || COALESCE(s.setor, '')) NOT LIKE '%CONSUMO%'"
             " AND UPPER(COALESCE(g.nomegrupo, '') || ' ' || COALESCE(s.setor, '')) NOT LIKE '%MATERIA PRIMA%'),"
             " Y AS (SELECT X.*, CAST(dias AS NUMERIC) / compras AS intervalo, vendido / dias AS diaria FROM X),"
             " Z AS (SELECT Y.*, diaria * intervalo AS necessidade FROM Y),"
             " W AS (SELECT Z.*, qtd_ultima / necessidade AS cobertura,"
             " GREATEST(LEAST(estoque, qtd_ultima) - necessidade, 0) AS sobra FROM Z)"
             " SELECT codproduto, descricao,"
             " CASE WHEN ROUND(intervalo) <= 1 THEN 'compra todo dia' ELSE 'a cada ' || ROUND(intervalo) || ' dias' END"
             " || ' · ' || grupo AS detalhe, ultima, compras, ROUND(intervalo) AS intervalo,"
             " ROUND(qtd_ultima, 3) AS qtd_ultima, ROUND(necessidade, 1) AS necessidade, ROUND(cobertura, 1) AS cobertura,"
             " REPLACE(TO_CHAR(ROUND(cobertura, 1), 'FM999990.0'), '.', ',') || ' compras' AS dura,"
             " CASE WHEN cobertura >= 4 THEN 2960803 ELSE 23480 END AS cor_dura, ROUND(estoque, 3) AS estoque,"
             " ROUND(sobra, 1) AS sobra, ROUND(custo, 2) AS custo,"
             " CASE WHEN cobertura >= 2 AND sobra > 0 THEN ROUND(sobra * custo, 2) ELSE 0 END AS parado,"
             " ROUND(GREATEST(estoque, 0) * custo, 2) AS valor_estoque,"
             " CASE WHEN cobertura >= 2 AND sobra > 0 THEN 1 ELSE 0 END AS acima"
             " FROM W ORDER BY acima DESC, sobra * custo DESC, codproduto")
        .arg(SqlBI::FiltroEfetivo(U("v"), false));
}
} // namespace

// The text is built anew on each call. A query added here needs its own name and its placeholders
// bound by whoever runs it.
QVector<QPair<QString, QString>> ConsultasPanoramaBI() {
    return {{U("QPanCaixa"), PanCaixa()}, {U("QPanEstoque"), PanEstoque()}};
}

} // namespace mesalto::bi
