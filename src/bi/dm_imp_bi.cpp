/*
 * Builds the SQL texts of three tax queries as name and text pairs; nothing is run or bound here.
 * Each text starts with the WITH chain from Linhas, which filters the period's sale lines,
 * normalises their tax codes and gives every line a numeric ICMS class and PIS class. Two queries
 * then group those lines by code and the third by product and code. The class numbers are the
 * contract between the steps: they index the SQL arrays of labels, colours and icons, so a class
 * added or moved in Linhas has to be changed in those arrays too.
 */
#include "bi/dm_imp_bi.h"

#include "bi/dm_bi.h"

namespace mesalto::bi {

namespace {
// Decodes as UTF-8 because the literals carry accents and the '·' separator that end up in the
// results.
QString U(const char* s) { return QString::fromUtf8(s); }

// Sale lines of the period with their ICMS and PIS codes and classes. Only
// lines neither replaced nor cancelled count, as on the other pages.
QString Linhas() {
    // The text ends right after K, so a caller goes on with a comma and more CTEs or with its
    // SELECT. A null SPED discount or surcharge falls back to the plain one, while a zero is used
    // as it is: total 100, descontosped null, desconto 5, acrescimosped 2 gives 97. The order of
    // the code tests matters: under `simples`, '500' stays whole and is class 2; otherwise its
    // last two digits, '00', make it class 1. '0' is padded to '00' and a blank becomes '?', which
    // ends in the last class, so no class is null.
    return U("WITH REG AS (SELECT EXISTS (SELECT 1 FROM emitente WHERE codregime IN (1, 4)) AS simples), %1,"
             " L AS (SELECT pv.codproduto, TRIM(COALESCE(pv.cst, '')) AS cst, TRIM(COALESCE(pv.cstpisvenda, '')) AS cstpis,"
             " COALESCE(pv.quantidade, 0) AS quantidade,"
             " COALESCE(pv.valortotal, 0) - COALESCE(pv.descontosped, pv.desconto, 0)"
             " + COALESCE(pv.acrescimosped, pv.acrescimo, 0) AS valor,"
             " COALESCE(pv.valoricms, 0) AS valoricms, COALESCE(pv.valorpis, 0) AS valorpis,"
             " COALESCE(pv.valorcofins, 0) AS valorcofins, COALESCE(pv.aliquotaicms, 0) AS aliquotaicms"
             " FROM produtovenda pv JOIN vw_vendas_consolidadas v ON v.codvenda = pv.codvenda"
             " WHERE v.data_emissao BETWEEN CAST(:D1 AS DATE) AND CAST(:D2 AS DATE) AND %2"
             " AND pv.statusatualizado IS NULL AND pv.datahoracancelamento IS NULL),"
             " C AS (SELECT L.*,"
             " CASE WHEN REG.simples AND L.cst IN ('101', '102', '103', '201', '202', '203', '300', '400', '500', '900')"
             " THEN L.cst WHEN L.cst = '' THEN '?' WHEN LENGTH(L.cst) > 2 THEN RIGHT(L.cst, 2)"
             " ELSE LPAD(L.cst, 2, '0') END AS cod_icms,"
             " CASE WHEN L.cstpis = '' THEN '?' WHEN LENGTH(L.cstpis) = 1 THEN '0' || L.cstpis ELSE L.cstpis END AS cod_pis"
             " FROM L CROSS JOIN REG),"
             " K AS (SELECT C.*,"
             " CASE WHEN cod_icms IN ('00', '20', '101', '102') THEN 1"
             " WHEN cod_icms IN ('10', '30', '60', '70', '201', '202', '203', '500') THEN 2"
             " WHEN cod_icms IN ('40', '41', '50', '103', '300', '400') THEN 3 ELSE 4 END AS classe_icms,"
             " CASE WHEN cod_pis IN ('01', '02', '03') THEN 1 WHEN cod_pis = '04' THEN 2 WHEN cod_pis = '06' THEN 3"
             " WHEN cod_pis IN ('05', '07', '08', '09') THEN 4 ELSE 5 END AS classe_pis FROM C)")
        .arg(SqlBI::VendasExcluidasNaJanela(U("v.dataemisao BETWEEN CAST(:D1 AS DATE) AND CAST(:D2 AS DATE)")),
             SqlBI::FiltroEfetivo(U("v")));
}

// "1.234,50"
QString Numero(const QString& x) {
    // TO_CHAR writes 1234.5 as '1,234.50' and TRANSLATE swaps both signs in one pass; two
    // successive REPLACE calls would turn the first result back.
    return U("TRANSLATE(TO_CHAR(ROUND(%1, 2), 'FM999,999,999,990.00'), ',.', '.,')").arg(x);
}
// Begins with its own separator because it is appended to the detail text; only exactly 1 takes
// the singular.
QString Produtos(const QString& n) {
    return U("' · ' || %1 || CASE WHEN %1 = 1 THEN ' produto' ELSE ' produtos' END").arg(n);
}
// Both windows span the whole result, so the SELECT using this must expose a `valor` column with
// one row per code. Values 60, 30 and 10 give shares of 60, 30 and 10 but bars of 100, 50 and
// 16.67, the largest filling the bar. A zero total or maximum gives null instead of a division
// error.
QString Partes() {
    return U("CASE WHEN SUM(valor) OVER () <> 0 THEN ROUND(valor / SUM(valor) OVER () * 100, 2) END AS participacao,"
             " CASE WHEN MAX(valor) OVER () <> 0 THEN ROUND(valor / MAX(valor) OVER () * 100, 2) END AS barra");
}

// One row per class and code; a product sold under two codes counts in both rows. Three-character
// codes are labelled CSOSN and the others CST, and a code absent from D still gets a name through
// the COALESCE.
QString Icms() {
    // The arg call binds to the second literal alone, before the +, so the text from Linhas is not
    // searched for placeholders.
    return Linhas() +
           U(", D(cod, descr) AS (VALUES ('00', 'tributada integralmente'), ('10', 'tributada com ST'),"
             " ('20', 'com redução de base'), ('30', 'isenta com ST'), ('40', 'isenta'), ('41', 'não tributada'),"
             " ('50', 'suspensão'), ('51', 'diferimento'), ('60', 'cobrado antes por ST'), ('70', 'redução de base com ST'),"
             " ('90', 'outras'), ('101', 'Simples com crédito'), ('102', 'Simples sem crédito'), ('103', 'isenção por faixa'),"
             " ('201', 'Simples com ST'), ('202', 'Simples com ST'), ('203', 'isenção com ST'), ('300', 'imune'),"
             " ('400', 'não tributada'), ('500', 'cobrado antes por ST'), ('900', 'outros')),"
             " G AS (SELECT classe_icms AS classe, cod_icms AS codigo, COUNT(DISTINCT codproduto) AS produtos,"
             " ROUND(SUM(valor), 2) AS valor, ROUND(SUM(valoricms), 2) AS valor_icms FROM K GROUP BY 1, 2),"
             " S AS (SELECT G.*, (ARRAY['Tributado', 'Substituição tributária', 'Isento / não tributado', 'Outros'])"
             "[classe] AS situacao FROM G)"
             " SELECT classe, LEFT(codigo, 4) AS codigo, situacao,"
             " CASE WHEN codigo = '?' THEN 'Sem CST na venda' ELSE CASE WHEN LENGTH(codigo) = 3 THEN 'CSOSN ' ELSE 'CST ' END"
             " || codigo || ' · ' || COALESCE((SELECT descr FROM D WHERE D.cod = codigo), 'código ' || codigo) END AS nome,"
             " CASE WHEN valor_icms > 0 THEN 'ICMS R$ ' || %1 ELSE situacao END || %2 AS detalhe,"
             " produtos, valor, valor_icms, %3,"
             " (ARRAY[12416770, 23480, 8096000, 8285533])[classe] AS cor,"
             " (ARRAY['dinheiro', 'transferir', 'escudo', 'reticencias'])[classe] AS icone"
             " FROM S ORDER BY classe, valor DESC, codigo")
               .arg(Numero(U("valor_icms")), Produtos(U("produtos")), Partes());
}

// Same shape as Icms but with five classes, so its arrays have five entries. The detail adds PIS
// and COFINS before testing and formatting: 1.65 and 7.60 show as 9,25, and a sum of zero shows
// the situation instead.
QString Pis() {
    return Linhas() +
           U(", D(cod, descr) AS (VALUES ('01', 'alíquota básica'), ('02', 'alíquota diferenciada'),"
             " ('03', 'alíquota por unidade'), ('04', 'monofásico'), ('05', 'substituição tributária'),"
             " ('06', 'alíquota zero'), ('07', 'isenta'), ('08', 'sem incidência'), ('09', 'suspensão'),"
             " ('49', 'outras saídas'), ('99', 'outras operações')),"
             " G AS (SELECT classe_pis AS classe, cod_pis AS codigo, COUNT(DISTINCT codproduto) AS produtos,"
             " ROUND(SUM(valor), 2) AS valor, ROUND(SUM(valorpis), 2) AS valor_pis, ROUND(SUM(valorcofins), 2)"
             " AS valor_cofins FROM K GROUP BY 1, 2),"
             " S AS (SELECT G.*, (ARRAY['Tributado', 'Monofásico', 'Alíquota zero', 'Isento / sem incidência', 'Outros'])"
             "[classe] AS situacao FROM G)"
             " SELECT classe, LEFT(codigo, 4) AS codigo, situacao,"
             " CASE WHEN codigo = '?' THEN 'Sem CST na venda' ELSE 'CST ' || codigo || ' · '"
             " || COALESCE((SELECT descr FROM D WHERE D.cod = codigo), 'código ' || codigo) END AS nome,"
             " CASE WHEN valor_pis + valor_cofins > 0 THEN 'PIS/COFINS R$ ' || %1 ELSE situacao END || %2 AS detalhe,"
             " produtos, valor, valor_pis, valor_cofins, %3,"
             " (ARRAY[12416770, 10439789, 8096000, 5209390, 8285533])[classe] AS cor,"
             " (ARRAY['dinheiro', 'cubo', 'desconto', 'escudo', 'reticencias'])[classe] AS icone"
             " FROM S ORDER BY classe, valor DESC, codigo")
               .arg(Numero(U("valor_pis + valor_cofins")), Produtos(U("produtos")), Partes());
}

// Grouping includes the codes, so a product whose tax code changed within the period has one row
// for each combination. The rate is the highest among the grouped lines, not an average. LEFT
// JOINs keep lines whose product or group has no record, and the trailing sort keys make ties come
// out in a fixed order.
QString ProdutosImp() {
    return Linhas() +
           U(" SELECT K.codproduto, LEFT(MAX(p.descricao), 100) AS descricao,"
             " 'NCM ' || COALESCE(NULLIF(TRIM(MAX(p.ncm)), ''), '-') || ' · '"
             " || COALESCE(NULLIF(TRIM(MAX(g.nomegrupo)), ''), 'SEM GRUPO') AS detalhe,"
             " K.classe_icms, (ARRAY['Tributado', 'ST', 'Isento', 'Outros'])[K.classe_icms] AS icms,"
             " K.cod_icms AS cst_icms, K.classe_pis,"
             " (ARRAY['Tributado', 'Monofásico', 'Alíq. zero', 'Isento', 'Outros'])[K.classe_pis] AS pis_cofins,"
             " K.cod_pis AS cst_pis, ROUND(MAX(K.aliquotaicms), 2) AS aliquota_icms,"
             " ROUND(SUM(K.quantidade), 3) AS quantidade, ROUND(SUM(K.valor), 2) AS valor,"
             " ROUND(SUM(K.valoricms), 2) AS valor_icms, ROUND(SUM(K.valorpis), 2) AS valor_pis,"
             " ROUND(SUM(K.valorcofins), 2) AS valor_cofins"
             " FROM K LEFT JOIN produto p ON p.codproduto = K.codproduto LEFT JOIN grupo g ON g.codgrupo = p.codgrupo"
             " GROUP BY K.codproduto, K.classe_icms, K.cod_icms, K.classe_pis, K.cod_pis"
             " ORDER BY SUM(K.valor) DESC, K.codproduto, K.cod_icms, K.cod_pis");
}
} // namespace

QVector<QPair<QString, QString>> ConsultasImpostosBI() {
    return {{U("QImpIcms"), Icms()}, {U("QImpPis"), Pis()}, {U("QImpProdutos"), ProdutosImp()}};
}

} // namespace mesalto::bi
