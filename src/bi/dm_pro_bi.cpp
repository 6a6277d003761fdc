/*
 * Builds the two SQL texts of the promotions page: one row per promotion, and one per product
 * within a promotion. Both start from the steps of LinhasEmPromocao, which decide the promotion
 * each sale line belongs to, then group those lines with Somas and print them through Colunas.
 * Because they share these steps, a line is credited to the same promotion in both. The steps
 * refer to each other by the names PR, PP, LP and S, so renaming one means changing all the texts.
 * :D1 and :D2 are left to be bound.
 */
#include "bi/dm_pro_bi.h"

#include "bi/dm_bi.h"

namespace mesalto::bi {

namespace {
// Descriptions and labels contain accents, so the literals are read as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// The promotions of the period (PR), their products with one price pair each
// (PP: a product registered twice takes the larger of each price) and the
// period's lines sold in promotion, each given to one promotion (LP).
QString LinhasEmPromocao() {
    // A promotion enters when it overlaps the period, even partly, but a line counts only on days
    // within the promotion itself and when sold at least 0.01 below precoantigo. If several
    // promotions fit, the closest promotional price wins, then the later start, then the higher
    // code: a line sold at 8.00 goes to a price of 7.90 rather than 8.50. Keeping escolha = 1
    // prevents double counting, which relies on item_sequencia identifying a single sale line.
    return U("PR AS (SELECT pr.codpromocao,"
             " LEFT(COALESCE(NULLIF(TRIM(pr.descricao), ''), 'PROMOÇÃO ' || pr.codpromocao), 100) AS descricao,"
             " pr.datainicio, pr.datafinal, pr.status FROM promocao pr"
             " WHERE pr.datainicio <= CAST(:D2 AS DATE) AND pr.datafinal >= CAST(:D1 AS DATE)),"
             " PP AS (SELECT pp.codpromocao, pp.codproduto, MAX(pp.precoantigo) AS precoantigo,"
             " MAX(pp.precopromocao) AS precopromocao FROM promocaoproduto pp"
             " WHERE pp.codpromocao IN (SELECT codpromocao FROM PR) AND pp.codproduto IS NOT NULL"
             " GROUP BY pp.codpromocao, pp.codproduto),"
             " L AS (SELECT i.item_sequencia, i.codvenda, i.codproduto, i.data_emissao, i.quantidade, i.valor_unitario,"
             " i.valor_liquido_item, i.custo_total_item, i.lucro_bruto_item FROM vw_vendas_itens_consolidados i"
             " WHERE i.data_emissao BETWEEN CAST(:D1 AS DATE) AND CAST(:D2 AS DATE)"
             " AND i.codproduto IN (SELECT codproduto FROM PP) AND %1),"
             " C AS (SELECT L.*, PP.codpromocao, PP.precoantigo, ROW_NUMBER() OVER (PARTITION BY L.item_sequencia"
             " ORDER BY ABS(PP.precopromocao - L.valor_unitario) NULLS LAST, PR.datainicio DESC, PP.codpromocao DESC)"
             " AS escolha FROM L JOIN PP ON PP.codproduto = L.codproduto JOIN PR ON PR.codpromocao = PP.codpromocao"
             " WHERE L.data_emissao BETWEEN PR.datainicio AND PR.datafinal"
             " AND L.valor_unitario <= PP.precoantigo - 0.01),"
             " LP AS (SELECT * FROM C WHERE escolha = 1)")
        .arg(SqlBI::FiltroEfetivo(U("i"), false));
}

// The sums over a set of promotion lines, rounded; `g` groups them.
QString Somas(const char* g) {
    // `g` serves as both the select list and the GROUP BY, so it must name columns of LP. Three
    // units at 8 with an old price of 10 give faturamento_normal 30 and desconto 6. The sums stay
    // unrounded here; Colunas rounds them.
    return U("S AS (SELECT %1, COUNT(DISTINCT codvenda) AS cupons, SUM(quantidade) AS quantidade,"
             " SUM(valor_liquido_item) AS faturamento, SUM(precoantigo * quantidade) AS faturamento_normal,"
             " SUM((precoantigo - valor_unitario) * quantidade) AS desconto, SUM(custo_total_item) AS custo,"
             " SUM(lucro_bruto_item) AS lucro FROM LP GROUP BY %1)")
        .arg(U(g));
}

// Prints the columns of S after a LEFT JOIN, turning the NULLs of a promotion or product without
// sales into zeros.
QString Colunas() {
    // margem divides the unrounded sums: a profit of 30 on 120 gives 25. Missing or zero revenue
    // fails the > 0 test and gives 0.
    return U(" COALESCE(S.cupons, 0) AS cupons, ROUND(COALESCE(S.quantidade, 0), 2) AS quantidade,"
             " ROUND(COALESCE(S.faturamento, 0), 2) AS faturamento,"
             " ROUND(COALESCE(S.faturamento_normal, 0), 2) AS faturamento_normal,"
             " ROUND(COALESCE(S.desconto, 0), 2) AS desconto, ROUND(COALESCE(S.custo, 0), 2) AS custo,"
             " ROUND(COALESCE(S.lucro, 0), 2) AS lucro,"
             " CASE WHEN S.faturamento > 0 THEN ROUND(S.lucro / S.faturamento * 100, 2) ELSE 0 END AS margem");
}

// Lists promotions without sales too, since PR leads the joins.
QString Promocoes() {
    // situacao follows the stored status, not the dates: NULL is 'A iniciar', true 'Ativa', false
    // 'Encerrada'. NULL must be tested first, or it would fall through to 'Encerrada'.
    return U("WITH %1, %2,"
             " N AS (SELECT codpromocao, COUNT(*) AS produtos FROM PP GROUP BY codpromocao)"
             " SELECT PR.codpromocao, PR.descricao, PR.datainicio, PR.datafinal, COALESCE(N.produtos, 0) AS produtos,%3,"
             " CASE WHEN PR.status IS NULL THEN 'A iniciar' WHEN PR.status THEN 'Ativa' ELSE 'Encerrada' END"
             " AS situacao, TO_CHAR(PR.datainicio, 'DD/MM') AS rotulo,"
             " TO_CHAR(PR.datainicio, 'DD/MM') || ' a ' || TO_CHAR(PR.datafinal, 'DD/MM') || ' · ' ||"
             " bi_numero(COALESCE(N.produtos, 0), 0) ||"
             " CASE WHEN COALESCE(N.produtos, 0) = 1 THEN ' produto' ELSE ' produtos' END AS detalhe,"
             " 'desconto' AS icone,"
             " CASE WHEN PR.status IS NULL THEN 12416770 WHEN PR.status THEN 5209390 ELSE 5387551 END AS cor"
             " FROM PR LEFT JOIN S ON S.codpromocao = PR.codpromocao LEFT JOIN N ON N.codpromocao = PR.codpromocao"
             " ORDER BY PR.datainicio DESC, PR.codpromocao DESC")
        .arg(LinhasEmPromocao(), Somas("codpromocao"), Colunas());
}

// Lists each promoted product, sold or not, with its planned discount beside the actual sales.
QString PromoItens() {
    // "cozinha · desc. 20,0%": the name, then the discount with one decimal
    const QString detalhe = U("COALESCE(NULLIF(LOWER(TRIM(%1)), ''), '%2') || ' · desc. ' ||"
                              " REPLACE(TO_CHAR(D.desconto_pct, 'FM999999990.0'), '.', ',') || '%'");
    // From 10.00 to 8.00 desconto_pct is 20; an old price of zero or a missing price gives 0. All
    // markers are filled in one arg call, so the '%' inside the inserted labels is not scanned
    // again. In ORDER BY, lucro and quantidade mean the output columns, where unsold products hold
    // 0 rather than a NULL that would sort first.
    return U("WITH %1, %2,"
             " D AS (SELECT PP.*, CASE WHEN PP.precoantigo > 0 THEN"
             " COALESCE(ROUND((PP.precoantigo - PP.precopromocao) / PP.precoantigo * 100, 2), 0) ELSE 0 END"
             " AS desconto_pct FROM PP)"
             " SELECT D.codpromocao, D.codproduto,"
             " LEFT(COALESCE(NULLIF(TRIM(p.descricao), ''), 'PRODUTO ' || D.codproduto), 100) AS descricao,"
             " D.precoantigo AS preco_antigo, D.precopromocao AS preco_promocao, D.desconto_pct,%3,"
             " %4 AS detalhe_grupo, %5 AS detalhe_setor"
             " FROM D LEFT JOIN S ON S.codpromocao = D.codpromocao AND S.codproduto = D.codproduto"
             " LEFT JOIN produto p ON p.codproduto = D.codproduto LEFT JOIN grupo g ON g.codgrupo = p.codgrupo"
             " LEFT JOIN setor st ON st.codsetor = g.codsetor"
             " ORDER BY D.codpromocao, lucro DESC, quantidade DESC, D.codproduto")
        .arg(LinhasEmPromocao(), Somas("codpromocao, codproduto"), Colunas(),
             detalhe.arg(U("g.nomegrupo"), U("sem grupo")), detalhe.arg(U("st.setor"), U("sem setor")));
}
} // namespace

// Both texts take the same :D1 and :D2, and their totals agree only when run for the same period.
QVector<QPair<QString, QString>> ConsultasPromocoesBI() {
    return {{U("QPromocoes"), Promocoes()}, {U("QPromoItens"), PromoItens()}};
}

} // namespace mesalto::bi
