/*
 * Builds the dashboard's SQL as text and keeps one named query object per statement, which callers
 * look up with Q and run through Abrir. The statements share building blocks: a CTE of sales to
 * leave out, a filter for effective sales, and a percentage expression. Abrir binds parameters by
 * name from its dates and from settings held in the object. One of them, the list of sales left
 * out because an invoice or debit note accounts for them, is computed on first use and kept until
 * FecharTudo.
 */
#include "bi/dm_bi.h"

#include "bi/dm_imp_bi.h"
#include "bi/dm_mkt_bi.h"
#include "bi/dm_ped_bi.h"
#include "bi/dm_rest_bi.h"
#include "bi/dm_pan_bi.h"
#include "bi/dm_pro_bi.h"
#include "bi/dm_sug_bi.h"

#include <stdexcept>

namespace mesalto::bi {

namespace SqlBI {

// The window opens on the first day of the month before `inicio`, because the monthly queries read
// one earlier month to compare with. For a start of 10 March it runs from 1 February to :D2.
// `inicio` is SQL text, normally a parameter name such as ":D1", not a date value.
QString VendasExcluidas(const QString& inicio) {
    return VendasExcluidasNaJanela(QStringLiteral(
        "v.dataemisao BETWEEN CAST(DATE_TRUNC('month', CAST(%1 AS DATE)) - INTERVAL '1 month' AS DATE) "
        "AND CAST(:D2 AS DATE)").arg(inicio));
}

// Gives the body of a CTE, to be placed after WITH. `janela` must be a condition on the alias v,
// since it is inserted in the three branches: payments taken at the till, the sale's own payment
// method, and its receivables. One flagged method in any of them puts the whole sale on the list.
// The joins to venda keep NULL out of the result; a single NULL would make the NOT IN of
// FiltroEfetivo reject every sale.
QString VendasExcluidasNaJanela(const QString& janela) {
    return QStringLiteral(
               "VENDAS_EXCLUIDAS AS ("
               " SELECT p.codvenda FROM pgtomovimentoecf p JOIN venda v ON v.codvenda = p.codvenda"
               " JOIN formapagamento fp ON fp.codformapagamento = p.codformapagamento"
               " WHERE %1 AND p.cancelado IS NOT TRUE AND (p.estorno IS NULL OR p.estorno = 'N')"
               " AND fp.naoinfluenciarbi"
               " UNION SELECT v.codvenda FROM venda v JOIN formapagamento fp ON fp.codformapagamento = v.codformapagamento"
               " WHERE %1 AND fp.naoinfluenciarbi"
               " UNION SELECT v.codvenda FROM contasareceber cr JOIN venda v ON v.codvenda = cr.codvenda"
               " JOIN formapagamento fp ON fp.codformapagamento = cr.codformapagamento"
               " WHERE %1 AND fp.naoinfluenciarbi)")
        .arg(janela);
}

// `a` is the alias of a view that has status, model and sale code columns. A missing status is
// turned into '' because NULL NOT IN (...) is not true and would drop the sale. Model 55 must also
// be transmitted or in contingency; other models pass with any status outside the list. The
// :FORA_DA_VENDA text must be a PostgreSQL array literal, and '{}' excludes nothing.
QString FiltroEfetivo(const QString& a, bool comExcluidas) {
    QString s = QStringLiteral(
                    "COALESCE(%1.status_venda, '') NOT IN ('CANCELADA', 'Cancelada', 'Cancelado', 'INUTILIZADA', "
                    "'Inutilizada', 'Contingência Inut.')"
                    " AND %1.eh_venda_efetiva"
                    " AND (COALESCE(%1.modelo_fiscal, '') <> '55' OR %1.status_venda IN ('Transmitida', 'Contingência'))"
                    " AND %1.codvenda NOT IN (SELECT UNNEST(CAST(:FORA_DA_VENDA AS INTEGER[])))")
                    .arg(a);
    // This part refers to the VENDAS_EXCLUIDAS CTE, so the statement must define it; pass false
    // where it doesn't.
    if (comExcluidas)
        s += QStringLiteral(" AND %1.codvenda NOT IN (SELECT codvenda FROM VENDAS_EXCLUIDAS)").arg(a);
    return s;
}

// Counts back from :D2, not from today, so a past period gives the same window whenever it is
// opened.
QString Antes(int dias) { return QStringLiteral("(CAST(:D2 AS DATE) - %1)").arg(dias); }

} // namespace SqlBI

namespace {

// Both arguments are SQL expressions pasted in without parentheses, so pass plain column names or
// wrap them first. A zero total gives 0 in place of a division error. With valor 30 and total 120
// the result is 25.00.
QString Pct(const QString& v, const QString& total) {
    return QStringLiteral("CASE WHEN %2 <> 0 THEN ROUND(CAST(%1 / %2 * 100 AS NUMERIC), 2) ELSE 0 END").arg(v, total);
}
QString Periodo() { return QStringLiteral("CAST(:D1 AS DATE) AND CAST(:D2 AS DATE)"); }
// The outer parentheses are required: PostgreSQL doesn't accept a subscript directly after an
// ARRAY constructor. Subscripts start at 1, which matches EXTRACT(MONTH).
const QString MesesCurtos = QStringLiteral(
    "(ARRAY['jan','fev','mar','abr','mai','jun','jul','ago','set','out','nov','dez'])");

// One scan covers :DA1 to :D2 and splits at :D1: period 0 is the current one, period 1 what comes
// before. The VALUES list guarantees two rows in that order, with zeros where nothing was sold, so
// a reader can step through them without checking which exist. The excluded sales are looked up
// from :DA1 so that they leave the earlier period too.
QString Resumo() {
    return QStringLiteral(
               "WITH %1 SELECT per.periodo, COALESCE(x.qtd_vendas, 0) AS qtd_vendas,"
               " ROUND(COALESCE(x.total_vendas, 0), 2) AS total_vendas, ROUND(COALESCE(x.desconto, 0), 2) AS desconto,"
               " ROUND(COALESCE(x.acrescimo, 0), 2) AS acrescimo"
               " FROM (VALUES (0), (1)) AS per(periodo) LEFT JOIN ("
               " SELECT CASE WHEN v.data_emissao >= CAST(:D1 AS DATE) THEN 0 ELSE 1 END AS periodo,"
               " COUNT(DISTINCT v.codvenda) AS qtd_vendas, SUM(v.valor_total_liquido) AS total_vendas,"
               " SUM(v.valor_desconto_cabecalho + v.valor_desconto_itens) AS desconto,"
               " SUM(v.valor_acrescimo_cabecalho + v.valor_acrescimo_itens) AS acrescimo"
               " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN CAST(:DA1 AS DATE) AND CAST(:D2 AS DATE)"
               " AND %2 GROUP BY 1) x ON x.periodo = per.periodo ORDER BY per.periodo")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":DA1")), SqlBI::FiltroEfetivo(QStringLiteral("v")));
}

// Keeps a label within 23 characters: a name of exactly 23 stays whole, one of 24 becomes its
// first 22 plus the ellipsis. RTRIM avoids a space before the ellipsis.
QString Chip(const QString& c) {
    return QStringLiteral("CASE WHEN LENGTH(%1) > 23 THEN RTRIM(LEFT(%1, 22)) || '…' ELSE %1 END").arg(c);
}

// The ABC class looks at the running total before the product, so the item that crosses a limit
// still belongs to the higher class. Values 50, 35, 12 and 3 have 0, 50, 85 and 97 ahead of them
// and become A, A, B and C. When the total is not positive everything is A. Ties in value are
// broken by codproduto, which keeps position, running total and class stable between runs. The bar
// is measured against the largest value, participation against the total.
QString Produtos() {
    return QStringLiteral(
               "WITH %1, P AS (SELECT i.codproduto, MAX(i.descricao_produto) AS descricao,"
               " COALESCE(MAX(NULLIF(TRIM(i.nome_grupo), '')), 'SEM GRUPO') AS grupo,"
               " COALESCE(MAX(NULLIF(TRIM(i.nome_setor), '')), 'SEM SETOR') AS setor,"
               " SUM(i.quantidade) AS quantidade, SUM(i.valor_liquido_item) AS valor, SUM(i.custo_total_item) AS custo,"
               " SUM(i.lucro_bruto_item) AS lucro"
               " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %2 AND %3 GROUP BY i.codproduto),"
               " R AS (SELECT P.*, ROW_NUMBER() OVER (ORDER BY valor DESC, codproduto) AS posicao,"
               " SUM(valor) OVER (ORDER BY valor DESC, codproduto ROWS UNBOUNDED PRECEDING) AS acumulado,"
               " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM P)"
               " SELECT codproduto, descricao, grupo, setor, %4 AS grupo_chip, %5 AS setor_chip,"
               " ROUND(quantidade, 3) AS quantidade, ROUND(valor, 2) AS valor, ROUND(custo, 2) AS custo,"
               " ROUND(lucro, 2) AS lucro, posicao, ROUND(acumulado, 2) AS acumulado,"
               " CASE WHEN total <= 0 OR acumulado - valor < total * 0.8 THEN 'A'"
               " WHEN acumulado - valor < total * 0.95 THEN 'B' ELSE 'C' END AS classe,"
               " CASE WHEN valor > 0 THEN ROUND(lucro / valor * 100, 2) ELSE 0 END AS margem,"
               " %6 AS participacao, %7 AS barra, %8 AS acumulado_pct FROM R ORDER BY posicao")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("i")), Chip(QStringLiteral("grupo")),
             Chip(QStringLiteral("setor")), Pct(QStringLiteral("valor"), QStringLiteral("total")),
             Pct(QStringLiteral("valor"), QStringLiteral("maior")), Pct(QStringLiteral("acumulado"), QStringLiteral("total")));
}

// Two filters act here: the sale must be effective, and the payment row itself must not be flagged
// out. A sale paid in two ways counts once under each, so the qtd_vendas column can add up to more
// than the number of sales. The order of the icon tests matters: "CARTAO CREDITO" matches both
// '%CART%' and '%CREDI%' and has to reach the card test first, while "CREDIARIO" falls through to
// the later one.
QString Pagamentos() {
    return QStringLiteral(
               "WITH %1, P AS (SELECT LEFT(COALESCE(NULLIF(TRIM(pg.descricao_forma_pagamento), ''), 'SEM FORMA'), 60) AS forma,"
               " SUM(pg.valor_liquido_pago) AS valor, COUNT(DISTINCT pg.codvenda) AS qtd_vendas"
               " FROM vw_vendas_pagamentos_consolidados pg WHERE pg.data_emissao BETWEEN %2 AND %3"
               " AND COALESCE(pg.naoinfluenciarbi, false) = false GROUP BY 1),"
               " R AS (SELECT P.*, ROW_NUMBER() OVER (ORDER BY valor DESC, forma) AS posicao,"
               " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM P)"
               " SELECT posicao, forma, ROUND(valor, 2) AS valor, qtd_vendas, %4 AS participacao, %5 AS barra,"
               " CASE WHEN UPPER(forma) LIKE '%PIX%' THEN 'pix' WHEN UPPER(forma) LIKE '%DINHEIRO%' THEN 'dinheiro'"
               " WHEN UPPER(forma) LIKE '%CHEQUE%' THEN 'cheque'"
               " WHEN UPPER(forma) LIKE '%CART%' OR UPPER(forma) LIKE '%TEF%' OR UPPER(forma) LIKE '%DEBITO%' THEN 'cartao'"
               " WHEN UPPER(forma) LIKE '%PRAZO%' OR UPPER(forma) LIKE '%CREDI%' OR UPPER(forma) LIKE '%CONVENIO%'"
               " THEN 'relogio' WHEN UPPER(forma) LIKE '%SEM PAG%' THEN 'x' ELSE 'recibo' END AS icone,"
               " CASE posicao WHEN 1 THEN 5209390 WHEN 2 THEN 5387551 WHEN 3 THEN 23480 WHEN 4 THEN 8096000"
               " WHEN 5 THEN 10439789 WHEN 6 THEN 12416770 WHEN 7 THEN 11225401 WHEN 8 THEN 8285533"
               " ELSE 12629679 END AS cor FROM R ORDER BY posicao")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("pg")),
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// The hour is the first two characters of hora_saida: '14:35:10' becomes "14h". An empty or
// missing time counts under "00h". Hours without sales produce no row, so a chart that needs a
// continuous axis must fill the gaps itself.
QString Horario() {
    return QStringLiteral(
               "WITH %1, H AS (SELECT LEFT(COALESCE(NULLIF(v.hora_saida, ''), '00:00:00'), 2) AS hh,"
               " COUNT(DISTINCT v.codvenda) AS qtd_vendas, SUM(v.valor_total_liquido) AS valor"
               " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN %2 AND %3 GROUP BY 1),"
               " R AS (SELECT H.*, SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM H)"
               " SELECT hh || 'h' AS hora, qtd_vendas, ROUND(valor, 2) AS valor,"
               " CASE WHEN qtd_vendas > 0 THEN ROUND(valor / qtd_vendas, 2) ELSE 0 END AS ticket,"
               " %4 AS participacao, %5 AS barra FROM R ORDER BY hh")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("v")),
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// Till numbers that are missing, blank or made only of zeros all collapse to '' before grouping,
// so '0', '000' and NULL form a single "Retaguarda" row. Other numbers keep their leading zeros,
// which makes '01' and '1' two tills. That row still takes a place in the ranking but has its own
// fixed icon and colour.
QString Caixas() {
    return QStringLiteral(
               "WITH %1, C AS (SELECT CASE WHEN COALESCE(TRIM(v.numero_ecf_caixa), '') ~ '^0*$' THEN ''"
               " ELSE TRIM(v.numero_ecf_caixa) END AS ecf,"
               " COUNT(DISTINCT v.codvenda) AS qtd_vendas, SUM(v.valor_total_liquido) AS valor,"
               " SUM(v.valor_desconto_cabecalho + v.valor_desconto_itens) AS desconto,"
               " SUM(v.valor_acrescimo_cabecalho + v.valor_acrescimo_itens) AS acrescimo"
               " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN %2 AND %3 GROUP BY 1),"
               " R AS (SELECT C.*, ROW_NUMBER() OVER (ORDER BY valor DESC, ecf) AS posicao,"
               " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior, ecf ~ '^0*$' AS retaguarda FROM C)"
               " SELECT posicao, ecf, CASE WHEN retaguarda THEN 'Retaguarda' ELSE 'Caixa ' || ecf END AS caixa,"
               " qtd_vendas, ROUND(valor, 2) AS valor, ROUND(desconto, 2) AS desconto, ROUND(acrescimo, 2) AS acrescimo,"
               " CASE WHEN qtd_vendas > 0 THEN ROUND(valor / qtd_vendas, 2) ELSE 0 END AS ticket,"
               " %4 AS participacao, %5 AS barra,"
               " bi_numero(qtd_vendas, 0) || CASE WHEN qtd_vendas = 1 THEN ' venda' ELSE ' vendas' END || ' · tkt ' ||"
               " bi_numero(CASE WHEN qtd_vendas > 0 THEN valor / qtd_vendas ELSE 0 END, 2) AS detalhe,"
               " CASE WHEN retaguarda THEN 'nuvem' ELSE 'impressora' END AS icone,"
               " CASE WHEN retaguarda THEN 8285533 ELSE CASE posicao WHEN 1 THEN 5387551 WHEN 2 THEN 12416770"
               " WHEN 3 THEN 8096000 WHEN 4 THEN 10439789 WHEN 5 THEN 23480 WHEN 6 THEN 11225401 ELSE 8285533 END"
               " END AS cor FROM R ORDER BY posicao")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("v")),
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// One row per pair of rate and CST, so the same rate may appear several times. The rate is rounded
// before grouping; otherwise stored values that differ beyond the second decimal would split into
// lines that look identical.
QString Aliquotas() {
    return QStringLiteral(
               "WITH %1, A AS (SELECT ROUND(COALESCE(i.aliquotaicms, 0), 2) AS aliquota,"
               " LEFT(COALESCE(i.cst_icms, ''), 3) AS cst, SUM(i.base_icms_item) AS base, SUM(i.valor_icms_item) AS icms,"
               " SUM(i.valor_liquido_item) AS valor"
               " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %2 AND %3 GROUP BY 1, 2),"
               " R AS (SELECT A.*, SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM A)"
               " SELECT aliquota, cst, ROUND(base, 2) AS base, ROUND(icms, 2) AS icms, ROUND(valor, 2) AS valor,"
               " %4 AS participacao, %5 AS barra FROM R ORDER BY aliquota, cst")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("i")),
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// The effective-sale test is written out here without its :FORA_DA_VENDA and transmission
// conditions, because those sales are counted apart instead of dropped. A till document inside an
// NF-e goes to qtd_na_nfe, a model 55 on the list to qtd_debito, and an untransmitted model 55 to
// qtd_sem_transmitir; none of them adds to qtd_vendas or valor. A change to the status list in
// FiltroEfetivo has to be repeated here. `ordem` indexes the name, icon and colour arrays, so
// their entries must stay aligned.
QString Documentos() {
    return QStringLiteral(
               "WITH %1, B AS (SELECT v.codvenda, TRIM(COALESCE(v.modelo_fiscal, '')) AS modelo,"
               " v.valor_total_liquido AS valor, v.valor_desconto_cabecalho + v.valor_desconto_itens AS desconto,"
               " v.codvenda = ANY(CAST(:FORA_DA_VENDA AS INTEGER[])) AS fora,"
               " (COALESCE(v.modelo_fiscal, '') = '55' AND COALESCE(v.status_venda, '') NOT IN ('Transmitida', 'Contingência'))"
               " AS sem_transmitir"
               " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN %2"
               " AND COALESCE(v.status_venda, '') NOT IN ('CANCELADA', 'Cancelada', 'Cancelado', 'INUTILIZADA',"
               " 'Inutilizada', 'Contingência Inut.') AND v.eh_venda_efetiva"
               " AND v.codvenda NOT IN (SELECT codvenda FROM VENDAS_EXCLUIDAS)),"
               " K AS (SELECT CASE B.modelo WHEN '65' THEN 1 WHEN '55' THEN 2 WHEN '0' THEN 3 WHEN '2D' THEN 4 ELSE 5 END"
               " AS ordem, B.*, (B.modelo = '55' AND (EXISTS (SELECT 1 FROM cupomimportado ci WHERE ci.codvendanf ="
               " B.codvenda AND COALESCE(ci.importadocompra, false) = false) OR EXISTS (SELECT 1 FROM produtovenda pv"
               " WHERE pv.codvenda = B.codvenda AND pv.codcupomimportado > 0))) AS com_importados FROM B),"
               " G AS (SELECT ordem,"
               " COUNT(*) FILTER (WHERE NOT fora AND NOT sem_transmitir) AS qtd_vendas,"
               " COALESCE(SUM(valor) FILTER (WHERE NOT fora AND NOT sem_transmitir), 0) AS valor,"
               " COALESCE(SUM(desconto) FILTER (WHERE NOT fora AND NOT sem_transmitir), 0) AS desconto,"
               " COUNT(*) FILTER (WHERE fora AND modelo <> '55') AS qtd_na_nfe,"
               " COALESCE(SUM(valor) FILTER (WHERE fora AND modelo <> '55'), 0) AS valor_na_nfe,"
               " COUNT(*) FILTER (WHERE sem_transmitir) AS qtd_sem_transmitir,"
               " COUNT(*) FILTER (WHERE fora AND modelo = '55') AS qtd_debito,"
               " COUNT(*) FILTER (WHERE com_importados AND NOT fora AND NOT sem_transmitir) AS qtd_importados"
               " FROM K GROUP BY ordem),"
               " R AS (SELECT G.*, SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM G"
               " WHERE qtd_vendas + qtd_na_nfe + qtd_sem_transmitir + qtd_debito > 0)"
               " SELECT ordem, (ARRAY['NFC-e', 'NF-e', 'Pedido do PDV', 'Cupom ECF', 'Outros documentos'])[ordem] AS documento,"
               " LEFT((ARRAY['modelo 65', 'modelo 55', 'modelo 0', 'modelo 2D', 'nota manual e outros'])[ordem]"
               " || CASE WHEN qtd_na_nfe > 0 THEN ' · ' || bi_numero(qtd_na_nfe, 0) || ' dentro de NF-e (contam pela nota)'"
               " ELSE '' END"
               " || CASE WHEN qtd_importados > 0 THEN ' · ' || bi_numero(qtd_importados, 0) || CASE WHEN qtd_importados = 1"
               " THEN ' com cupom ou pedido importado' ELSE ' com cupons ou pedidos importados' END ELSE '' END"
               " || CASE WHEN qtd_sem_transmitir > 0 THEN ' · ' || bi_numero(qtd_sem_transmitir, 0) ||"
               " ' sem transmitir (fora)' ELSE '' END"
               " || CASE WHEN qtd_debito > 0 THEN ' · ' || bi_numero(qtd_debito, 0) || CASE WHEN qtd_debito = 1"
               " THEN ' nota de débito (fora)' ELSE ' notas de débito (fora)' END ELSE '' END, 160) AS detalhe,"
               " qtd_vendas, ROUND(valor, 2) AS valor,"
               " CASE WHEN qtd_vendas > 0 THEN ROUND(valor / qtd_vendas, 2) ELSE 0 END AS ticket,"
               " ROUND(desconto, 2) AS desconto, qtd_na_nfe, ROUND(valor_na_nfe, 2) AS valor_na_nfe,"
               " qtd_sem_transmitir, qtd_debito, qtd_importados, %3 AS participacao, %4 AS barra,"
               " (ARRAY['recibo', 'conferir', 'sacola', 'impressora', 'cubo'])[ordem] AS icone,"
               " (ARRAY[5209390, 12416770, 23480, 10439789, 8285533])[ordem] AS cor FROM R ORDER BY ordem")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// :POR_SETOR chooses the grouping inside the statement, so switching between sector and group
// needs only a reopen and no new SQL. A sale with items in three categories counts once in each;
// the value column, summed per item, has no such overlap. Margin is 0 where the category's value
// isn't positive.
QString GerGrupos() {
    return QStringLiteral(
               "WITH %1, G AS (SELECT LEFT(CASE WHEN CAST(:POR_SETOR AS INTEGER) = 1"
               " THEN COALESCE(NULLIF(TRIM(i.nome_setor), ''), 'SEM SETOR')"
               " ELSE COALESCE(NULLIF(TRIM(i.nome_grupo), ''), 'SEM GRUPO') END, 60) AS categoria,"
               " COUNT(DISTINCT i.codvenda) AS qtd_vendas, SUM(i.valor_liquido_item) AS valor, SUM(i.lucro_bruto_item) AS lucro"
               " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %2 AND %3 GROUP BY 1),"
               " R AS (SELECT G.*, CASE WHEN valor > 0 THEN lucro / valor * 100 ELSE 0 END AS mg,"
               " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM G)"
               " SELECT categoria, qtd_vendas, ROUND(valor, 2) AS valor, ROUND(lucro, 2) AS lucro, ROUND(mg, 2) AS margem,"
               " %4 AS participacao, %5 AS barra,"
               " 'margem ' || bi_numero(mg, 1) || '% · ' || bi_numero(qtd_vendas, 0)"
               " || CASE WHEN qtd_vendas = 1 THEN ' venda' ELSE ' vendas' END AS detalhe"
               " FROM R ORDER BY valor DESC, categoria")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("i")),
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// PostgreSQL numbers Sunday as 0; it is moved to 7 so that the week starts on Monday. The VALUES
// list is the left side of the join, so seven rows come back even for a one-day period, with zeros
// for days without sales.
QString GerDiaSemana() {
    return QStringLiteral(
               "WITH %1, D AS (SELECT CASE WHEN EXTRACT(DOW FROM v.data_emissao) = 0 THEN 7"
               " ELSE CAST(EXTRACT(DOW FROM v.data_emissao) AS INTEGER) END AS ordem,"
               " COUNT(DISTINCT v.codvenda) AS qtd_vendas, SUM(v.valor_total_liquido) AS valor"
               " FROM vw_vendas_consolidadas v WHERE v.data_emissao BETWEEN %2 AND %3 GROUP BY 1),"
               " S AS (SELECT s.ordem, s.dia, s.dia_nome, COALESCE(D.qtd_vendas, 0) AS qtd_vendas,"
               " COALESCE(D.valor, 0) AS valor FROM (VALUES (1, 'Seg', 'segunda'), (2, 'Ter', 'terça'),"
               " (3, 'Qua', 'quarta'), (4, 'Qui', 'quinta'), (5, 'Sex', 'sexta'), (6, 'Sáb', 'sábado'),"
               " (7, 'Dom', 'domingo')) AS s(ordem, dia, dia_nome) LEFT JOIN D ON D.ordem = s.ordem),"
               " R AS (SELECT S.*, SUM(valor) OVER () AS total FROM S)"
               " SELECT ordem, dia, dia_nome, qtd_vendas, ROUND(valor, 2) AS valor,"
               " CASE WHEN qtd_vendas > 0 THEN ROUND(valor / qtd_vendas, 2) ELSE 0 END AS ticket,"
               " %4 AS participacao FROM R ORDER BY ordem")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(),
             SqlBI::FiltroEfetivo(QStringLiteral("v")),
             Pct(QStringLiteral("valor"), QStringLiteral("total")));
}

QString GerOperadores() {
    // Its own status list: only cancelled and voided sales leave.
    QString filtro = SqlBI::FiltroEfetivo(QStringLiteral("v"));
    // The text searched for must match the list in FiltroEfetivo character by character. If that
    // list changes and this literal doesn't, the replace finds nothing and the operators silently
    // get the general filter. The other conditions of the filter stay in force.
    filtro.replace(QStringLiteral("('CANCELADA', 'Cancelada', 'Cancelado', 'INUTILIZADA', 'Inutilizada', 'Contingência Inut.')"),
                   QStringLiteral("('Cancelada', 'Cancelado', 'Inutilizada')"));
    return QStringLiteral(
               "WITH %1, O AS (SELECT COALESCE(NULLIF(TRIM(f.nome), ''), 'OPERADOR ' ||"
               " COALESCE(CAST(vd.codoperador AS TEXT), 'SEM ID')) AS operador,"
               " COUNT(DISTINCT v.codvenda) AS cupons, SUM(v.valor_total_liquido) AS valor,"
               " SUM(v.valor_desconto_cabecalho + v.valor_desconto_itens) AS desconto"
               " FROM venda vd JOIN vw_vendas_consolidadas v ON v.codvenda = vd.codvenda"
               " LEFT JOIN funcionario f ON f.codfuncionario = vd.codoperador"
               " WHERE vd.dataemisao BETWEEN %2 AND v.data_emissao BETWEEN %2 AND %3 GROUP BY 1),"
               " R AS (SELECT O.*, CASE WHEN cupons > 0 THEN valor / cupons ELSE 0 END AS tk,"
               " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM O)"
               " SELECT operador, cupons, ROUND(valor, 2) AS valor, ROUND(tk, 2) AS ticket, ROUND(desconto, 2) AS desconto,"
               " %4 AS participacao, %5 AS barra,"
               " bi_numero(cupons, 0) || CASE WHEN cupons = 1 THEN ' cupom' ELSE ' cupons' END || ' · ticket ' ||"
               " bi_numero(tk, 2) AS detalhe"
               " FROM R ORDER BY valor DESC, operador")
        .arg(SqlBI::VendasExcluidas(QStringLiteral(":D1")), Periodo(), filtro,
             Pct(QStringLiteral("valor"), QStringLiteral("total")), Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// Same two-row layout as the sales summary: 0 for the current period, 1 for the one before, zeros
// where no invoice came in.
QString GerCompras() {
    return QStringLiteral(
        "SELECT per.periodo, COALESCE(x.qtd_notas, 0) AS qtd_notas, ROUND(COALESCE(x.total, 0), 2) AS total"
        " FROM (VALUES (0), (1)) AS per(periodo) LEFT JOIN ("
        " SELECT CASE WHEN c.dataentrada >= CAST(:D1 AS DATE) THEN 0 ELSE 1 END AS periodo, COUNT(*) AS qtd_notas,"
        " SUM(COALESCE(c.valortotalnf, 0)) AS total FROM compra c"
        " WHERE c.dataentrada BETWEEN CAST(:DA1 AS DATE) AND CAST(:D2 AS DATE) GROUP BY 1) x"
        " ON x.periodo = per.periodo ORDER BY per.periodo");
}

// The month-by-month history of `origem`, a SELECT giving (inicio, qtd, total).
QString Mensal(const QString& origem, const QString& qtd, const QString& media) {
    // Gives CTEs M and L plus the final SELECT but no WITH, so the caller can put its own CTEs in
    // front. The month before :D1 is read only to feed LAG, and the last WHERE removes it. LAG
    // takes the preceding row, so a month without data is skipped and the comparison goes to the
    // one before it. With no earlier row the trend is 'Igual', the variation 0 and the difference
    // the whole total. From 200 to 250 the variation is 25 and the trend 'Subiu'.
    return QStringLiteral(
               "M AS (%1), L AS (SELECT M.*, LAG(total) OVER (ORDER BY inicio) AS ant FROM M)"
               " SELECT TO_CHAR(inicio, 'YYYY-MM') AS ano_mes, %2[EXTRACT(MONTH FROM inicio)] AS mes_curto,"
               " %2[EXTRACT(MONTH FROM inicio)] || '/' || TO_CHAR(inicio, 'YYYY') AS mes,"
               " ROUND(total, 2) AS total, ROUND(COALESCE(ant, 0), 2) AS anterior,"
               " ROUND(total - COALESCE(ant, 0), 2) AS diferenca,"
               " CASE WHEN ant > 0 THEN ROUND((total - ant) / ant * 100, 2) ELSE 0 END AS variacao,"
               " CASE WHEN ant IS NULL OR total = ant THEN 'Igual' WHEN total > ant THEN 'Subiu' ELSE 'Desceu' END"
               " AS tendencia, qtd AS %3, CASE WHEN qtd > 0 THEN ROUND(total / qtd, 2) ELSE 0 END AS %4"
               " FROM L WHERE inicio >= DATE_TRUNC('month', CAST(:D1 AS DATE)) ORDER BY inicio")
        .arg(origem, MesesCurtos, qtd, media);
}
// Whole calendar months at the start, cut at :D2 at the end. With :D1 on 10 March, March is
// counted from its first day and February is read for comparison.
QString JanelaMensal(const QString& col) {
    return QStringLiteral("%1 BETWEEN CAST(DATE_TRUNC('month', CAST(:D1 AS DATE)) - INTERVAL '1 month' AS DATE)"
                          " AND CAST(:D2 AS DATE)").arg(col);
}

QString MensalFaturamento() {
    const QString origem = QStringLiteral(
                               "SELECT DATE_TRUNC('month', v.data_emissao) AS inicio, COUNT(DISTINCT v.codvenda) AS qtd,"
                               " SUM(v.valor_total_liquido) AS total FROM vw_vendas_consolidadas v WHERE %1 AND %2"
                               " GROUP BY 1")
                               .arg(JanelaMensal(QStringLiteral("v.data_emissao")), SqlBI::FiltroEfetivo(QStringLiteral("v")));
    // VendasExcluidas also opens on the first of the previous month, the same window as
    // JanelaMensal; a shorter one would let excluded sales inflate the comparison month.
    return QStringLiteral("WITH %1, ").arg(SqlBI::VendasExcluidas(QStringLiteral(":D1"))) +
           Mensal(origem, QStringLiteral("qtd_vendas"), QStringLiteral("ticket"));
}

QString MensalCompras() {
    const QString origem = QStringLiteral(
                               "SELECT DATE_TRUNC('month', c.dataentrada) AS inicio, COUNT(*) AS qtd,"
                               " SUM(COALESCE(c.valortotalnf, 0)) AS total FROM compra c WHERE %1 GROUP BY 1")
                               .arg(JanelaMensal(QStringLiteral("c.dataentrada")));
    return QStringLiteral("WITH ") + Mensal(origem, QStringLiteral("qtd_notas"), QStringLiteral("nota_media"));
}

// Profit by day or by month, as :POR_DIA says; Abrir sets that parameter with QuebraPorDia. One
// extra period before the start is read so that the first row can have a variation.
QString LucPeriodo() {
    const QString dia = QStringLiteral("CAST(:POR_DIA AS INTEGER) = 1");
    // Where reading begins: the day before :D1, or the first day of the previous month.
    const QString baseInicio = QStringLiteral(
                                   "CASE WHEN %1 THEN CAST(:D1 AS DATE) - 1"
                                   " ELSE CAST(DATE_TRUNC('month', CAST(:D1 AS DATE)) - INTERVAL '1 month' AS DATE) END")
                                   .arg(dia);
    // The first period to be shown. In monthly mode this is the first of the month of :D1, which
    // can lie before :D1 itself.
    const QString primeiro = QStringLiteral(
                                 "CASE WHEN %1 THEN CAST(:D1 AS DATE) ELSE CAST(DATE_TRUNC('month', CAST(:D1 AS DATE)) AS DATE) END")
                                 .arg(dia);
    // The excluded block's window starts at the base start itself.
    QString excluidas = SqlBI::VendasExcluidas(QStringLiteral("X"));
    // Depends on the exact text VendasExcluidas produces for the marker X. If its wording changes,
    // the replace does nothing and X stays in the SQL as an unknown column.
    excluidas.replace(QStringLiteral("CAST(DATE_TRUNC('month', CAST(X AS DATE)) - INTERVAL '1 month' AS DATE)"), baseInicio);
    // In monthly mode, days of the first month before :D1 are dropped, and that partial month is
    // compared with nothing. With 10 March to 20 June, February is read as base, March holds days
    // 10 to 31 and has no variation, nor has April, whose predecessor is cut; May compares with
    // April and June with May. With :D1 on 1 March, March is whole and compares with February.
    // Rows marked not comparable show variation 0 and 'Igual', which also covers real equality.
    return QStringLiteral(
               "WITH %1, G AS (SELECT CASE WHEN %2 THEN i.data_emissao"
               " ELSE CAST(DATE_TRUNC('month', i.data_emissao) AS DATE) END AS periodo,"
               " SUM(i.valor_liquido_item) AS faturado, SUM(i.custo_total_item) AS custo, SUM(i.lucro_bruto_item) AS lucro"
               " FROM vw_vendas_itens_consolidados i WHERE i.data_emissao BETWEEN %3 AND CAST(:D2 AS DATE)"
               " AND NOT (NOT (%2) AND i.data_emissao >= CAST(DATE_TRUNC('month', CAST(:D1 AS DATE)) AS DATE)"
               " AND i.data_emissao < CAST(:D1 AS DATE)) AND %4 GROUP BY 1),"
               " L AS (SELECT G.*, LAG(lucro) OVER w AS ant_lucro, LAG(periodo) OVER w AS ant_periodo FROM G"
               " WINDOW w AS (ORDER BY periodo)),"
               " C AS (SELECT L.*, (periodo >= CAST(:D1 AS DATE) AND ant_periodo IS NOT NULL AND"
               " (ant_periodo >= CAST(:D1 AS DATE) OR ant_periodo < %5)) AS comparavel FROM L)"
               " SELECT periodo, CASE WHEN %2 THEN TO_CHAR(periodo, 'DD') ELSE %6[EXTRACT(MONTH FROM periodo)] END AS rotulo,"
               " CASE WHEN %2 THEN TO_CHAR(periodo, 'DD/MM') || ' ' ||"
               " (ARRAY['dom','seg','ter','qua','qui','sex','sáb'])[EXTRACT(DOW FROM periodo) + 1]"
               " ELSE %6[EXTRACT(MONTH FROM periodo)] || '/' || TO_CHAR(periodo, 'YYYY') END AS nome,"
               " ROUND(faturado, 2) AS faturado, ROUND(custo, 2) AS custo, ROUND(lucro, 2) AS lucro,"
               " CASE WHEN faturado > 0 THEN ROUND(lucro / faturado * 100, 2) ELSE 0 END AS margem,"
               " CASE WHEN custo > 0 THEN ROUND((faturado - custo) / custo * 100, 2) ELSE 0 END AS markup,"
               " CASE WHEN comparavel AND ant_lucro > 0 THEN ROUND((lucro - ant_lucro) / ant_lucro * 100, 2) ELSE 0 END"
               " AS variacao,"
               " CASE WHEN NOT comparavel OR lucro = ant_lucro THEN 'Igual' WHEN lucro > ant_lucro THEN 'Subiu'"
               " ELSE 'Desceu' END AS tendencia"
               " FROM C WHERE periodo >= %5 ORDER BY periodo")
        .arg(excluidas, dia, baseInicio, SqlBI::FiltroEfetivo(QStringLiteral("i")), primeiro, MesesCurtos);
}

// The table and column names that differ between payables and receivables; Titulos, Resumo,
// Situacao and Ranking are written once against it. The names are pasted into the SQL as they
// stand, so they must come from constants like the two below and never from input.
struct Financeiro {
    QString tabela, pago, data, parceiro, tabelaParceiro, razao, rotulo;
};
// Positional: the seven strings follow the order of the struct. `parceiro` must name the key
// column in both the title table and the partner table, since Titulos joins them on it. The label
// ends in a space because the code is appended directly to it.
const Financeiro Pagar{QStringLiteral("contasapagar"), QStringLiteral("valorpago"), QStringLiteral("datapagamento"),
                       QStringLiteral("codfornecedor"), QStringLiteral("fornecedor"), QStringLiteral("razaossocialnome"),
                       QStringLiteral("FORNECEDOR ")};
const Financeiro Receber{QStringLiteral("contasareceber"), QStringLiteral("valorrecebido"), QStringLiteral("datarecebido"),
                         QStringLiteral("codcliente"), QStringLiteral("cliente"), QStringLiteral("razaosocialnome"),
                         QStringLiteral("CLIENTE ")};

// T: the titles with their flags, partners kept out of the dashboard left out.
QString Titulos(const Financeiro& f) {
    // A title can carry both flags: one of 100 with 40 paid inside the period and 60 left adds 40
    // to the paid side and 60 to the open side. Only `quitado` depends on the period; `aberto`
    // covers open titles of any date. Without a payment date `quitado` becomes NULL, which the
    // FILTER clauses treat as false. The LEFT JOIN with COALESCE keeps titles that have no
    // registered partner.
    return QStringLiteral(
               "T AS (SELECT t.%4 AS parceiro, COALESCE(t.%2, 0) AS pago, COALESCE(t.valorresto, 0) AS resto,"
               " CAST(t.datavencimento AS DATE) AS vence,"
               " ((t.situacao = '1' OR COALESCE(t.%2, 0) > 0) AND CAST(t.%3 AS DATE) BETWEEN %6) AS quitado,"
               " (t.situacao = '0' AND COALESCE(t.valorresto, 0) > 0) AS aberto"
               " FROM %1 t LEFT JOIN %5 p ON p.%4 = t.%4 WHERE COALESCE(p.naoinfluenciarbi, false) = false)")
        .arg(f.tabela, f.pago, f.data, f.parceiro, f.tabelaParceiro, Periodo());
}

// Always one row, since it aggregates without GROUP BY. The bands count from the database's
// current date, not from :D2: on the 10th, overdue is up to the 9th, the week runs from the 10th
// to the 16th, and later starts on the 17th. A title without a due date is in total_aberto but in
// none of the bands. `pago` and `titulos` are only output column names.
QString Resumo(const Financeiro& f, const QString& pago, const QString& titulos) {
    return QStringLiteral(
               "WITH %1 SELECT ROUND(COALESCE(SUM(pago) FILTER (WHERE quitado), 0), 2) AS %2,"
               " COUNT(*) FILTER (WHERE quitado) AS %3,"
               " ROUND(COALESCE(SUM(resto) FILTER (WHERE aberto), 0), 2) AS total_aberto,"
               " COUNT(*) FILTER (WHERE aberto) AS titulos_abertos,"
               " ROUND(COALESCE(SUM(resto) FILTER (WHERE aberto AND vence < CURRENT_DATE), 0), 2) AS total_vencido,"
               " COUNT(*) FILTER (WHERE aberto AND vence < CURRENT_DATE) AS titulos_vencidos,"
               " ROUND(COALESCE(SUM(resto) FILTER (WHERE aberto AND vence BETWEEN CURRENT_DATE AND CURRENT_DATE + 6), 0), 2)"
               " AS total_semana,"
               " COUNT(*) FILTER (WHERE aberto AND vence BETWEEN CURRENT_DATE AND CURRENT_DATE + 6) AS titulos_semana,"
               " ROUND(COALESCE(SUM(resto) FILTER (WHERE aberto AND vence >= CURRENT_DATE + 7), 0), 2) AS total_depois,"
               " COUNT(*) FILTER (WHERE aberto AND vence >= CURRENT_DATE + 7) AS titulos_depois,"
               " TO_CHAR(CURRENT_DATE + 6, 'DD/MM/YYYY') AS fim_semana FROM T WHERE quitado OR aberto")
        .arg(Titulos(f), pago, titulos);
}

// Same limits as the three bands of the summary above, so both must change together. Each band is
// joined to all open titles and the FILTER keeps its own, which is why the three rows exist even
// when nothing is open. COUNT uses T.aberto and not *, because the LEFT JOIN supplies a row of
// NULLs when there are no titles.
QString Situacao(const Financeiro& f) {
    return QStringLiteral(
               "WITH %1, S AS (SELECT s.ordem, s.situacao,"
               " COUNT(T.aberto) FILTER (WHERE T.aberto AND CASE s.ordem"
               " WHEN 1 THEN T.vence < CURRENT_DATE WHEN 2 THEN T.vence BETWEEN CURRENT_DATE AND CURRENT_DATE + 6"
               " ELSE T.vence >= CURRENT_DATE + 7 END) AS titulos,"
               " COALESCE(SUM(T.resto) FILTER (WHERE T.aberto AND CASE s.ordem"
               " WHEN 1 THEN T.vence < CURRENT_DATE WHEN 2 THEN T.vence BETWEEN CURRENT_DATE AND CURRENT_DATE + 6"
               " ELSE T.vence >= CURRENT_DATE + 7 END), 0) AS valor"
               " FROM (VALUES (1, 'Vencido'), (2, 'Vence nos próximos 7 dias'), (3, 'A vencer depois'))"
               " AS s(ordem, situacao) LEFT JOIN T ON T.aberto GROUP BY s.ordem, s.situacao),"
               " R AS (SELECT S.*, SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM S)"
               " SELECT ordem, situacao, titulos, ROUND(valor, 2) AS valor,"
               " bi_numero(titulos, 0) || CASE titulos WHEN 1 THEN ' título' ELSE ' títulos' END || CASE ordem WHEN 2 THEN ' · até ' ||"
               " TO_CHAR(CURRENT_DATE + 6, 'DD/MM') WHEN 3 THEN ' · após ' || TO_CHAR(CURRENT_DATE + 6, 'DD/MM')"
               " ELSE '' END AS detalhe,"
               " (ARRAY['alerta', 'relogio', 'avancar'])[ordem] AS icone, (ARRAY[2960803, 23480, 8096000])[ordem] AS cor,"
               " %2 AS participacao, %3 AS barra FROM R ORDER BY ordem")
        .arg(Titulos(f), Pct(QStringLiteral("valor"), QStringLiteral("total")),
             Pct(QStringLiteral("valor"), QStringLiteral("maior")));
}

// Partners ordered by what was paid in the period plus what is still open; those adding up to zero
// are left out. `pago` names the output column of the paid part.
QString Ranking(const Financeiro& f, const QString& pago) {
    const QString razao = QStringLiteral("NULLIF(TRIM(p.%1), '')").arg(f.razao);
    const QString fantasia = QStringLiteral("NULLIF(TRIM(p.nomefantasia), '')");
    // Last resort when both names are blank: the label and the code, as in "FORNECEDOR 12".
    const QString resto = QStringLiteral("'%1' || COALESCE(CAST(A.parceiro AS TEXT), '')").arg(f.rotulo);
    // `nome` prefers the registered name and `nome_curto` the trade name, each falling back to the
    // other. The short form is put in upper case for the patterns, loses one leading trade word
    // with its preposition and anything from a trailing company form on, then gets initial
    // capitals: "COMERCIAL DE BEBIDAS LTDA" becomes "Bebidas". Ties in the total go to the partner
    // with more overdue, then to the lower code, so positions don't change between runs.
    return QStringLiteral(
               "WITH %1, A AS (SELECT parceiro, COALESCE(SUM(pago) FILTER (WHERE quitado), 0) AS pg,"
               " COALESCE(SUM(resto) FILTER (WHERE aberto), 0) AS aberto,"
               " COALESCE(SUM(resto) FILTER (WHERE aberto AND vence < CURRENT_DATE), 0) AS vencido,"
               " COUNT(*) FILTER (WHERE quitado) + COUNT(*) FILTER (WHERE aberto) AS titulos,"
               " COUNT(*) FILTER (WHERE aberto AND vence < CURRENT_DATE) AS qtd_vencidos"
               " FROM T WHERE quitado OR aberto GROUP BY parceiro),"
               " B AS (SELECT A.*, A.pg + A.aberto AS total,"
               " LEFT(COALESCE(%2, %3, %4), 100) AS nome,"
               " INITCAP(TRIM(REGEXP_REPLACE(REGEXP_REPLACE(UPPER(COALESCE(%3, %2, %4)),"
               " '^(FRIGORIFICO|SUPERMERCADOS?|DISTRIBUIDORA|DISTRIBUIDOR|COMERCIAL|COMERCIO|INDUSTRIA|LATICINIOS|"
               "ATACADISTA|ATACADO|MERCADO|MERCEARIA)[[:space:]]+((DE|DO|DOS|DA|DAS)[[:space:]]+)?', ''),"
               " '[[:space:]]+(-[[:space:]]*)?(LTDA|S/A|S[.]A[.]?|EPP|EIRELI|ME)([[:space:]].*)?$', ''))) AS nome_curto"
               " FROM A LEFT JOIN %5 p ON p.%6 = A.parceiro WHERE A.pg + A.aberto > 0),"
               " R AS (SELECT B.*, ROW_NUMBER() OVER (ORDER BY total DESC, vencido DESC, parceiro) AS posicao,"
               " SUM(total) OVER () AS soma, MAX(total) OVER () AS maior FROM B)"
               " SELECT posicao, parceiro AS %6, nome, nome_curto,"
               " 'cód. ' || COALESCE(CAST(parceiro AS TEXT), '') || CASE WHEN qtd_vencidos > 0 THEN ' · ' ||"
               " qtd_vencidos || CASE WHEN qtd_vencidos = 1 THEN ' título vencido' ELSE ' títulos vencidos' END"
               " ELSE '' END AS detalhe,"
               " ROUND(pg, 2) AS %7, ROUND(aberto, 2) AS aberto, ROUND(vencido, 2) AS vencido, ROUND(total, 2) AS total,"
               " titulos, qtd_vencidos, %8 AS participacao, %9 AS barra FROM R ORDER BY posicao")
        .arg(Titulos(f), razao, fantasia, resto, f.tabelaParceiro, f.parceiro, pago,
             Pct(QStringLiteral("total"), QStringLiteral("soma")), Pct(QStringLiteral("total"), QStringLiteral("maior")));
}

// CTE L, shared by the cash queries: ledger entries of the period of type 'E' or 'S', other types
// left out. The LEFT JOIN keeps entries whose account no longer exists or was never given; they
// show as "PLANO DE CONTA" followed by the code or "SEM PLANO". Later steps group by code and name
// together, so two accounts with the same name stay apart.
QString LivroCaixa() {
    return QStringLiteral(
        "L AS (SELECT l.codplanoconta, LEFT(COALESCE(NULLIF(TRIM(pc.descicao), ''), 'PLANO DE CONTA ' ||"
        " COALESCE(CAST(l.codplanoconta AS TEXT), 'SEM PLANO')), 100) AS plano, l.tipo,"
        " CAST(COALESCE(l.valor, 0) AS NUMERIC) AS valor"
        " FROM livrocaixa l LEFT JOIN planoconta pc ON pc.codplanoconta = l.codplanoconta"
        " WHERE l.datalancamento BETWEEN CAST(:D1 AS DATE) AND CAST(:D2 AS DATE) AND l.tipo IN ('E', 'S'))");
}

// Ranks accounts by volume, the sum of both directions, so that an account with 500 in and 500 out
// weighs 1000 though its balance is 0. Participation and bar follow volume too. 'Misto' needs a
// positive amount on both sides; the arrow and colour depend only on which side is larger, with
// equality shown as an entry.
QString CaixaPlanos() {
    return QStringLiteral(
               "WITH %1, P AS (SELECT codplanoconta, plano, COALESCE(SUM(valor) FILTER (WHERE tipo = 'E'), 0) AS entradas,"
               " COALESCE(SUM(valor) FILTER (WHERE tipo = 'S'), 0) AS saidas, COUNT(*) AS lancamentos"
               " FROM L GROUP BY codplanoconta, plano),"
               " R AS (SELECT P.*, entradas + saidas AS volume, SUM(entradas + saidas) OVER () AS total,"
               " MAX(entradas + saidas) OVER () AS maior FROM P)"
               " SELECT codplanoconta, plano, ROUND(entradas, 2) AS entradas, ROUND(saidas, 2) AS saidas,"
               " ROUND(entradas - saidas, 2) AS saldo, lancamentos,"
               " CASE WHEN entradas > 0 AND saidas > 0 THEN 'Misto' WHEN saidas > 0 THEN 'Saída' ELSE 'Entrada' END"
               " AS natureza, %2 AS participacao, %3 AS barra,"
               " CASE WHEN saidas > entradas THEN 'setacima' ELSE 'setabaixo' END AS icone,"
               " CASE WHEN saidas > entradas THEN 2960803 ELSE 5209390 END AS cor"
               " FROM R ORDER BY volume DESC, plano")
        .arg(LivroCaixa(), Pct(QStringLiteral("volume"), QStringLiteral("total")),
             Pct(QStringLiteral("volume"), QStringLiteral("maior")));
}

// One direction of the ledger, `tipo` being 'E' or 'S'. `icones` and `cores` are SQL expressions
// evaluated over R, so they may use its columns plano and posicao. They go in through the single
// multi-argument arg call, which doesn't scan inserted text again. Accounts whose sum isn't
// positive are dropped before ranking, so positions have no gaps.
QString CaixaLado(const QString& tipo, const QString& icones, const QString& cores) {
    return QStringLiteral(
               "WITH %1, P AS (SELECT codplanoconta, plano, SUM(valor) AS valor, COUNT(*) AS lancamentos FROM L"
               " WHERE tipo = '%2' GROUP BY codplanoconta, plano HAVING SUM(valor) > 0),"
               " R AS (SELECT P.*, ROW_NUMBER() OVER (ORDER BY valor DESC, codplanoconta) AS posicao,"
               " SUM(valor) OVER () AS total, MAX(valor) OVER () AS maior FROM P)"
               " SELECT posicao, codplanoconta, plano, lancamentos,"
               " bi_numero(lancamentos, 0) || CASE WHEN lancamentos = 1 THEN ' lançamento' ELSE ' lançamentos' END"
               " AS detalhe, ROUND(valor, 2) AS valor, %3 AS participacao, %4 AS barra, %5 AS icone, %6 AS cor"
               " FROM R ORDER BY posicao")
        .arg(LivroCaixa(), tipo, Pct(QStringLiteral("valor"), QStringLiteral("total")),
             Pct(QStringLiteral("valor"), QStringLiteral("maior")), icones, cores);
}

// Lists the documents already represented by an NF-e, so that the same sale isn't added twice. The
// result is one row holding an array literal such as '{10,12}', or '{}' when there is nothing,
// ready to be bound as :FORA_DA_VENDA.
QString ForaDaVenda() {
    // Conditions on the invoice n that absorbed the document. An invoice without a CFOP gets code
    // 0 and still counts; left as NULL, the NOT IN would not be true and its coupons would stay in
    // the sales. Invoices with codes 5929 and 6929 don't put their coupons on the list. :DESDE
    // limits the invoice's date, not the coupon's.
    const QString nfe = QStringLiteral(
        "ms.modelo = '55' AND n.dfe_status IN ('Transmitida', 'Contingência') AND COALESCE(cf.codigo, 0) NOT IN (5929, 6929)"
        " AND n.dataemisao >= CAST(:DESDE AS DATE)");
    // The %1 is the column holding the invoice's code, filled separately for each branch of the
    // UNION because the two link tables name it differently.
    const QString juncoes = QStringLiteral(
        " JOIN venda n ON n.codvenda = %1 LEFT JOIN modeloserie ms ON ms.codmodeloserie = n.codmodeloserie"
        " LEFT JOIN cfop cf ON cf.codcfop = n.codcfop");
    // Two links are read: the imported-coupon table and the coupon code on invoice items. UNION
    // removes documents found through both, and the ORDER BY inside STRING_AGG makes the text the
    // same for the same data.
    return QStringLiteral(
               "SELECT '{' || COALESCE(STRING_AGG(CAST(c AS TEXT), ',' ORDER BY c), '') || '}' AS lista FROM ("
               " SELECT ci.codvendaecf AS c FROM cupomimportado ci %1 WHERE ci.codvendaecf IS NOT NULL"
               " AND COALESCE(ci.importadocompra, false) = false AND %3"
               " UNION SELECT pv.codcupomimportado FROM produtovenda pv %2 WHERE pv.codcupomimportado > 0 AND %3) u")
        .arg(juncoes.arg(QStringLiteral("ci.codvendanf")), juncoes.arg(QStringLiteral("pv.codvenda")), nfe);
}

} // namespace

// Creates the query objects and gives them their SQL; none is opened here. The connection is kept
// as a pointer and used by every query, so it must outlive this object. Names are what callers
// pass to Q, so renaming one here means changing its callers.
TDMBIV2::TDMBIV2(bd::Conexao& conexao) : m_conexao(&conexao) {
    // Tells whether this database has the debit-note column. ListaForaDaVenda asks before opening
    // QNotasDebito, which would fail without it.
    criar(QStringLiteral("QColunaNotaDebito"),
          QStringLiteral("SELECT COUNT(*) AS tem FROM information_schema.columns WHERE table_schema = 'public'"
                         " AND table_name = 'venda' AND column_name = 'tpnfdebito'"));
    criar(QStringLiteral("QForaDaVenda"), ForaDaVenda());
    // Debit notes in the same array-literal form as QForaDaVenda, which lets ListaForaDaVenda join
    // the two as text.
    criar(QStringLiteral("QNotasDebito"),
          QStringLiteral("SELECT '{' || COALESCE(STRING_AGG(CAST(codvenda AS TEXT), ',' ORDER BY codvenda), '') || '}'"
                         " AS lista FROM venda WHERE tpnfdebito IS NOT NULL AND dataemisao >= CAST(:DESDE AS DATE)"));
    // EXISTS stops at the first row, so the check stays cheap on large tables.
    criar(QStringLiteral("QBiUso"),
          QStringLiteral("SELECT EXISTS (SELECT 1 FROM pedidovenda) AS tem_pedidos,"
                         " (EXISTS (SELECT 1 FROM pedido) OR EXISTS (SELECT 1 FROM entrega)) AS tem_restaurante"));
    criar(QStringLiteral("QPdvResumo"), Resumo());
    criar(QStringLiteral("QPdvProdutos"), Produtos());
    criar(QStringLiteral("QPdvPagamentos"), Pagamentos());
    criar(QStringLiteral("QPdvHorario"), Horario());
    criar(QStringLiteral("QPdvCaixas"), Caixas());
    criar(QStringLiteral("QPdvAliquotas"), Aliquotas());
    criar(QStringLiteral("QPdvDocumentos"), Documentos());
    criar(QStringLiteral("QGerGrupos"), GerGrupos());
    criar(QStringLiteral("QGerDiaSemana"), GerDiaSemana());
    criar(QStringLiteral("QGerOperadores"), GerOperadores());
    criar(QStringLiteral("QGerCompras"), GerCompras());
    criar(QStringLiteral("QMensalFaturamento"), MensalFaturamento());
    criar(QStringLiteral("QMensalCompras"), MensalCompras());
    criar(QStringLiteral("QLucPeriodo"), LucPeriodo());
    // The column names differ between the two summaries ("total_pago" and "total_recebido"), so
    // code that reads them has to ask for the matching one.
    criar(QStringLiteral("QPagarResumo"), Resumo(Pagar, QStringLiteral("total_pago"), QStringLiteral("titulos_pagos")));
    criar(QStringLiteral("QReceberResumo"),
          Resumo(Receber, QStringLiteral("total_recebido"), QStringLiteral("titulos_recebidos")));
    criar(QStringLiteral("QPagarSituacao"), Situacao(Pagar));
    criar(QStringLiteral("QReceberSituacao"), Situacao(Receber));
    criar(QStringLiteral("QPagarRanking"), Ranking(Pagar, QStringLiteral("pago")));
    criar(QStringLiteral("QReceberRanking"), Ranking(Receber, QStringLiteral("recebido")));
    criar(QStringLiteral("QCaixaPlanos"), CaixaPlanos());
    // The icon is the first pattern that matches the account name, so the order of the tests
    // decides names that fit several: "RECEBIMENTO PIX" gets 'pix', not 'recibo'.
    criar(QStringLiteral("QCaixaEntradas"),
          CaixaLado(QStringLiteral("E"),
                    QStringLiteral("CASE WHEN UPPER(plano) LIKE '%PIX%' THEN 'pix' WHEN UPPER(plano) LIKE '%CART%' THEN"
                                   " 'cartao' WHEN UPPER(plano) LIKE '%CHEQUE%' THEN 'cheque' WHEN UPPER(plano) LIKE '%ECF%'"
                                   " OR UPPER(plano) LIKE '%CAIXA%' THEN 'impressora' WHEN UPPER(plano) LIKE '%DINHEIRO%'"
                                   " THEN 'dinheiro' WHEN UPPER(plano) LIKE '%RECEB%' THEN 'recibo' ELSE 'setabaixo' END"),
                    QStringLiteral("CASE posicao WHEN 1 THEN 5209390 WHEN 2 THEN 8096000 WHEN 3 THEN 12416770"
                                   " WHEN 4 THEN 8285533 WHEN 5 THEN 10439789 ELSE 12629679 END")));
    criar(QStringLiteral("QCaixaSaidas"),
          CaixaLado(QStringLiteral("S"),
                    QStringLiteral("CASE WHEN UPPER(plano) LIKE '%FORNEC%' THEN 'cubo' WHEN UPPER(plano) LIKE '%IMPOSTO%'"
                                   " OR UPPER(plano) LIKE '%TRIBUT%' THEN 'recibo' WHEN UPPER(plano) LIKE '%FUNCION%'"
                                   " OR UPPER(plano) LIKE '%SALARIO%' THEN 'pessoa' WHEN UPPER(plano) LIKE '%BANCO%'"
                                   " OR UPPER(plano) LIKE '%BANCAR%' THEN 'cartao' ELSE 'setacima' END"),
                    QStringLiteral("CASE posicao WHEN 1 THEN 2960803 WHEN 2 THEN 23480 WHEN 3 THEN 5970114"
                                   " WHEN 4 THEN 10439789 WHEN 5 THEN 8285533 ELSE 12629679 END")));
    // The remaining groups supply pairs of name and SQL. They go through the same criar and the
    // same map, so names must be unique across all groups: a later duplicate replaces the earlier
    // query.
    for (const auto& [nome, sql] : ConsultasSugestoesBI())
        criar(nome, sql);
    for (const auto& [nome, sql] : ConsultasImpostosBI())
        criar(nome, sql);
    for (const auto& [nome, sql] : ConsultasPanoramaBI())
        criar(nome, sql);
    for (const auto& [nome, sql] : ConsultasRestauranteBI())
        criar(nome, sql);
    for (const auto& [nome, sql] : ConsultasPedidosBI())
        criar(nome, sql);
    for (const auto& [nome, sql] : ConsultasPromocoesBI())
        criar(nome, sql);
    for (const auto& [nome, sql] : ConsultasMarketingBI())
        criar(nome, sql);
}

TDMBIV2::~TDMBIV2() = default;

// The map owns the query. Registering a name again destroys the previous object, and any reference
// obtained from Q for it becomes invalid.
void TDMBIV2::criar(const QString& nome, const QString& sql) {
    auto q = std::make_unique<dados::Consulta>(*m_conexao);
    q->setObjectName(nome);
    q->SetSQL(sql);
    m_consultas[nome] = std::move(q);
}

// Throws std::out_of_range for an unknown name, with the name in the message, so a typing error
// shows at the first call. The reference stays valid while the query remains registered; callers
// must not delete it.
dados::Consulta& TDMBIV2::Q(const QString& nome) const {
    auto it = m_consultas.find(nome);
    if (it == m_consultas.end())
        throw std::out_of_range("consulta desconhecida: " + nome.toStdString());
    return *it->second;
}

QStringList TDMBIV2::Nomes() const {
    QStringList l;
    for (const auto& [n, q] : m_consultas)
        l << n;
    return l;
}

// Both ends count: 1 to 31 January is 30 days apart plus 1, so 31 and by day; 1 January to 1
// February gives 32 and goes by month. LucPeriodo receives this result as :POR_DIA.
bool TDMBIV2::QuebraPorDia(const QDate& dataInicial, const QDate& dataFinal) {
    return dataInicial.daysTo(dataFinal) + 1 <= 31;
}

// Only stores the four moments. Abrir hands them out as :DH1, :DH2, :DHA1 and :DHA2, so call this
// before opening a query that uses them; one already open keeps its old rows until it is opened
// again.
void TDMBIV2::DefinirHorario(const QDateTime& inicial, const QDateTime& final_, const QDateTime& anterior,
                             const QDateTime& anteriorFim) {
    FHoraInicial = inicial;
    FHoraFinal = final_;
    FHoraAnterior = anterior;
    FHoraAnteriorFim = anteriorFim;
}

// Binds just the parameters the statement has, so the same call serves every query. Names are
// compared in lower case although the SQL writes them in capitals. The query is closed first and
// reopened with the new values, which also makes this the way to refresh one.
void TDMBIV2::Abrir(dados::Consulta& q, const QDate& d1, const QDate& d2, const QDate& da1) {
    q.Close();
    for (const QString& p : q.ParamNames()) {
        QVariant v;
        // Binding fora_da_venda may open QForaDaVenda and its companions in the middle of this
        // loop. That can't recurse, because those statements take no :FORA_DA_VENDA, and they are
        // opened directly and not through Abrir. An unknown name is skipped, keeping whatever the
        // caller bound to it; a new shared parameter needs its own branch here.
        if (p == QLatin1String("d1"))
            v = d1;
        else if (p == QLatin1String("d2"))
            v = d2;
        else if (p == QLatin1String("da1"))
            v = da1;
        else if (p == QLatin1String("por_setor"))
            v = FPorSetor ? 1 : 0;
        else if (p == QLatin1String("por_dia"))
            v = QuebraPorDia(d1, d2) ? 1 : 0;
        else if (p == QLatin1String("dc"))
            v = FDataComemorativa;
        else if (p == QLatin1String("dh1"))
            v = FHoraInicial;
        else if (p == QLatin1String("dh2"))
            v = FHoraFinal;
        else if (p == QLatin1String("dha1"))
            v = FHoraAnterior;
        else if (p == QLatin1String("dha2"))
            v = FHoraAnteriorFim;
        else if (p == QLatin1String("fora_da_venda"))
            v = ListaForaDaVenda();
        else if (p == QLatin1String("desde"))
            v = FDesdeForaDaVenda;
        else
            continue;
        q.ParamByName(p, v);
    }
    q.Open();
}

// Closes the queries but keeps them registered, so they can be opened again without rebuilding the
// SQL.
void TDMBIV2::FecharTudo() {
    for (auto& [n, q] : m_consultas)
        q->Close();
    // Forces the list to be read again at the next opening, which picks up new invoices and a
    // changed FDesdeForaDaVenda. The answer about the debit-note column is kept.
    FForaDaVenda.clear();
}

// Returns the sales to leave out as an array literal, from memory after the first call. The stored
// text is returned without looking at FDesdeForaDaVenda, so clear it through FecharTudo after
// changing that date.
QString TDMBIV2::ListaForaDaVenda() {
    if (!FForaDaVenda.isEmpty())
        return FForaDaVenda;
    auto& fora = Q(QStringLiteral("QForaDaVenda"));
    fora.Close();
    fora.ParamByName(QStringLiteral("desde"), FDesdeForaDaVenda);
    fora.Open();
    // Copied into a QString before the close, since the field belongs to the open query.
    QString lista = fora.FieldByName(QStringLiteral("lista")).AsString().trimmed();
    fora.Close();
    // An empty text is no array literal and its cast to INTEGER[] would fail; '{}' is valid and
    // excludes nothing.
    if (lista.isEmpty())
        lista = QStringLiteral("{}");
    // Asked once per object, as a table's columns don't normally change while the program runs.
    // The result stays in FNotaDebito for later calls.
    if (FNotaDebito == TColunaNotaDebito::cnAindaNaoSabe) {
        auto& col = Q(QStringLiteral("QColunaNotaDebito"));
        col.Close();
        col.Open();
        FNotaDebito = col.FieldByName(QStringLiteral("tem")).AsInteger() > 0 ? TColunaNotaDebito::cnTem
                                                                             : TColunaNotaDebito::cnNaoTem;
        col.Close();
    }
    if (FNotaDebito == TColunaNotaDebito::cnTem) {
        auto& notas = Q(QStringLiteral("QNotasDebito"));
        notas.Close();
        notas.ParamByName(QStringLiteral("desde"), FDesdeForaDaVenda);
        notas.Open();
        const QString l = notas.FieldByName(QStringLiteral("lista")).AsString().trimmed();
        notas.Close();
        // Joins two array literals as text: '{1,2}' loses its closing brace, a comma follows, and
        // '{7}' loses its opening one, giving '{1,2,7}'. Three characters is the shortest literal
        // with an element. If the first list is '{}', the notes replace it, since joining would
        // leave '{,7}'; if there are no notes, the first stays as it is. A sale present in both
        // lists does no harm, as the text is only tested for membership.
        if (l.size() >= 3 && lista.size() > 2)
            lista = lista.left(lista.size() - 1) + QLatin1Char(',') + l.mid(1);
        else if (l.size() > 2)
            lista = l;
    }
    // Stored only at the end: if one of the queries throws, nothing half-built is kept and the
    // next call starts again. The text is at least '{}', so an empty result is remembered too and
    // not read again.
    FForaDaVenda = lista;
    return FForaDaVenda;
}

} // namespace mesalto::bi
