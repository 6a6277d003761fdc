/*
 * Builds the SQL texts of the orders page; nothing is executed here and no state is kept between
 * calls. Each query opens with the PV step from Base, which fixes once what counts as closed, open
 * or cancelled, and then groups PV its own way, so a change to those flags moves the whole page.
 * Small helpers write the repeated expressions for shares, counts, averages and short labels.
 * Resumo starts PV at :DA1 to reach the comparison period, while the others start at :D1. Dias
 * also needs :POR_DIA bound.
 */
#include "bi/dm_ped_bi.h"

namespace mesalto::bi {

namespace {
// The literals hold accents, '·' and '…', hence the explicit UTF-8 decoding.
QString U(const char* s) { return QString::fromUtf8(s); }

// Orders and quotes from `desde` (an SQL date) to :D2 with their state.
QString Base(const char* desde) {
    // The text begins at PV without WITH, so callers put WITH in front and continue with a comma.
    // The upper bound is below :D2 + 1 so that orders with a time of day on :D2 still count. Only
    // type 'P' can be fechado or aberto; cancelado applies to quotes as well, and an order with
    // status 'T' or a blank one has all three flags false. COALESCE on status keeps the flags from
    // becoming NULL, which the NOT tests in later steps rely on.
    return U("PV AS (SELECT pv.codpedidovenda, pv.codcliente, COALESCE(pv.codvendedor, 0) AS codvendedor,"
             " pv.codformapagamento, pv.codvenda, pv.nomecliente, COALESCE(pv.desconto, 0) AS desconto,"
             " TRIM(pv.tipo) AS tipo, TRIM(COALESCE(pv.status, '')) AS status,"
             " COALESCE(pv.valortotalpedido, 0) AS valor, CAST(pv.datapedido AS DATE) AS dia,"
             " TRIM(pv.tipo) = 'P' AND TRIM(COALESCE(pv.status, '')) IN ('F', 'M', 'E') AS fechado,"
             " TRIM(pv.tipo) = 'P' AND TRIM(COALESCE(pv.status, '')) IN ('A', 'P', 'W') AS aberto,"
             " TRIM(COALESCE(pv.status, '')) = 'C' AS cancelado"
             " FROM pedidovenda pv WHERE TRIM(pv.tipo) IN ('P', 'O')"
             " AND pv.datapedido >= CAST(%1 AS DATE) AND pv.datapedido < CAST(:D2 AS DATE) + 1)")
        .arg(U(desde));
}
// Both figures are window functions over the rows of the query that uses them, so `x` must be a
// column already grouped to one row per item.
QString Partes(const char* x) {
    // Values 50, 30 and 20 give participacao 50, 30, 20 and barra 100, 60, 40. NULLIF turns a zero
    // sum or maximum into NULL and COALESCE brings the result back to 0.
    return U("COALESCE(ROUND(%1 * 100.0 / NULLIF(SUM(%1) OVER (), 0), 2), 0) AS participacao,"
             " COALESCE(ROUND(%1 * 100.0 / NULLIF(MAX(%1) OVER (), 0), 2), 0) AS barra")
        .arg(U(x));
}
// Writes a count with its noun: 1 takes `um`, while 0 and 2 take `varios`.
QString Contagem(const QString& n, const char* um, const char* varios) {
    return U("bi_numero(%1, 0) || CASE WHEN ROUND(%1) = 1 THEN ' %2' ELSE ' %3' END").arg(n, U(um), U(varios));
}
// Gives 0 when `b` is zero or NULL, so a salesperson with open orders only gets ticket 0; 250 over
// 3 gives 83.33. `a` must be numeric, since PostgreSQL's two-digit ROUND does not accept double
// precision.
QString Razao(const QString& a, const QString& b) { return U("COALESCE(ROUND(%1 / NULLIF(%2, 0), 2), 0)").arg(a, b); }
// Caps a label at 23 characters: longer text keeps 22 plus the ellipsis, and RTRIM avoids a space
// before it.
QString Chip(const QString& x) {
    return U("CASE WHEN LENGTH(%1) > 23 THEN RTRIM(LEFT(%1, 22)) || '…' ELSE %1 END").arg(x);
}
// Pasted into the SQL as a finished list, so it keeps its own parentheses and quotes. Sales with
// one of these statuses do not count as an invoice for the order; a NULL status is read as '' and
// does count.
const char* SemNota = "('Cancelada', 'Cancelado', 'Inutilizada', 'Contingência Inut.', 'Denegada')";

// Compares two periods in one pass: rows from :D1 on are periodo 0, and those from :DA1 up to the
// day before :D1 are periodo 1. The VALUES list guarantees both rows, with zeros for a period that
// has no orders.
QString Resumo() {
    // The invoice is sought from both sides, by the order's codvenda and by the sale's
    // codpedidovenda. EXISTS instead of a join keeps an order with two sales from being counted
    // twice. Customers without a positive code are left out of clientes. The final arg applies to
    // the last literal only, since Base has already filled in its own text.
    return U("WITH ") + Base(":DA1") +
           U(", N AS (SELECT PV.*, PV.dia >= CAST(:D1 AS DATE) AS atual,"
             " (EXISTS (SELECT 1 FROM venda v WHERE v.codvenda = PV.codvenda AND COALESCE(v.dfe_status, '') NOT IN %1)"
             " OR EXISTS (SELECT 1 FROM venda v WHERE v.codpedidovenda = PV.codpedidovenda"
             " AND v.dataemisao >= CAST(:DA1 AS DATE) AND COALESCE(v.dfe_status, '') NOT IN %1)) AS com_nota FROM PV),"
             " G AS (SELECT CASE WHEN atual THEN 0 ELSE 1 END AS periodo,"
             " COUNT(*) FILTER (WHERE fechado) AS qtd_fechados, SUM(valor) FILTER (WHERE fechado) AS valor_fechados,"
             " SUM(desconto) FILTER (WHERE fechado) AS desconto,"
             " COUNT(DISTINCT codcliente) FILTER (WHERE fechado AND codcliente > 0) AS clientes,"
             " COUNT(*) FILTER (WHERE aberto) AS qtd_abertos, SUM(valor) FILTER (WHERE aberto) AS valor_abertos,"
             " COUNT(*) FILTER (WHERE cancelado) AS qtd_cancelados, SUM(valor) FILTER (WHERE cancelado) AS valor_cancelados,"
             " COUNT(*) FILTER (WHERE tipo = 'O' AND NOT cancelado) AS qtd_orcamentos,"
             " SUM(valor) FILTER (WHERE tipo = 'O' AND NOT cancelado) AS valor_orcamentos,"
             " COUNT(*) FILTER (WHERE fechado AND com_nota) AS qtd_com_nota,"
             " SUM(valor) FILTER (WHERE fechado AND com_nota) AS valor_com_nota FROM N GROUP BY 1)"
             " SELECT P.periodo, COALESCE(qtd_fechados, 0) AS qtd_fechados,"
             " ROUND(COALESCE(valor_fechados, 0), 2) AS valor_fechados, ROUND(COALESCE(desconto, 0), 2) AS desconto,"
             " COALESCE(clientes, 0) AS clientes, COALESCE(qtd_abertos, 0) AS qtd_abertos,"
             " ROUND(COALESCE(valor_abertos, 0), 2) AS valor_abertos, COALESCE(qtd_cancelados, 0) AS qtd_cancelados,"
             " ROUND(COALESCE(valor_cancelados, 0), 2) AS valor_cancelados,"
             " COALESCE(qtd_orcamentos, 0) AS qtd_orcamentos, ROUND(COALESCE(valor_orcamentos, 0), 2) AS valor_orcamentos,"
             " COALESCE(qtd_com_nota, 0) AS qtd_com_nota, ROUND(COALESCE(valor_com_nota, 0), 2) AS valor_com_nota"
             " FROM (VALUES (0), (1)) AS P(periodo) LEFT JOIN G ON G.periodo = P.periodo ORDER BY P.periodo")
               .arg(U(SemNota));
}

// Groups by status, with the live quotes together under 'O' whatever their status. Cancelled
// quotes are dropped here, so 'C' holds orders only, whereas Resumo counts them among the
// cancelled.
QString Situacao() {
    // A status outside the S list still gets a row, placed last with ordem 10: 'Z' reads 'Situação
    // Z' and a blank one 'Sem situação'. Statuses with no orders give no row.
    return U("WITH ") + Base(":D1") +
           U(", K AS (SELECT CASE WHEN tipo = 'O' THEN 'O' ELSE status END AS chave, valor FROM PV"
             " WHERE NOT (tipo = 'O' AND cancelado)),"
             " S(chave, ordem, situacao, icone, cor) AS (VALUES ('F', 1, 'Fechados', 'check', 5209390),"
             " ('E', 2, 'Entregues', 'check', 8096000), ('M', 3, 'Com motorista', 'avancar', 12416770),"
             " ('P', 4, 'Prontos', 'cubo', 10439789), ('W', 5, 'Aguardando', 'relogio', 23480),"
             " ('A', 6, 'Abertos', 'relogio', 23480), ('T', 7, 'Trocados', 'transferir', 8285533),"
             " ('C', 8, 'Cancelados', 'x', 2960803), ('O', 9, 'Orçamentos', 'lapis', 11225401)),"
             " G AS (SELECT chave, COUNT(*) AS qtd, ROUND(SUM(valor), 2) AS valor FROM K GROUP BY chave),"
             " R AS (SELECT G.*, COALESCE(S.ordem, 10) AS ordem,"
             " COALESCE(S.situacao, CASE WHEN G.chave = '' THEN 'Sem situação' ELSE 'Situação ' || G.chave END) AS situacao,"
             " COALESCE(S.icone, 'recibo') AS icone, COALESCE(S.cor, 8285533) AS cor FROM G LEFT JOIN S ON S.chave = G.chave)"
             " SELECT ordem, chave, situacao, situacao || ' · ' || qtd AS rotulo,"
             " CASE WHEN chave = 'O' THEN %1 ELSE %2 END || ' · tkt ' || bi_numero(%3, 2) AS detalhe,"
             " qtd, valor, %4, icone, cor FROM R ORDER BY ordem, chave")
               .arg(Contagem(U("qtd"), "orçamento", "orçamentos"), Contagem(U("qtd"), "pedido", "pedidos"),
                    Razao(U("valor"), U("qtd")), Partes("valor"));
}

// Ranks by closed value, then by open value, so a salesperson with open orders only still appears,
// with valor 0.
QString Vendedores() {
    // Base turns a missing salesperson into 0, and the join skips 0 so that this group reads 'SEM
    // VENDEDOR'. ROW_NUMBER and the final ORDER BY must keep the same keys, or posicao would no
    // longer follow the rows.
    return U("WITH ") + Base(":D1") +
           U(", G AS (SELECT codvendedor, COUNT(*) FILTER (WHERE fechado) AS pedidos,"
             " ROUND(COALESCE(SUM(valor) FILTER (WHERE fechado), 0), 2) AS valor,"
             " COUNT(*) FILTER (WHERE aberto) AS qtd_abertos, ROUND(COALESCE(SUM(valor) FILTER (WHERE aberto), 0), 2) AS aberto,"
             " COUNT(DISTINCT codcliente) FILTER (WHERE fechado AND codcliente > 0) AS clientes"
             " FROM PV WHERE fechado OR aberto GROUP BY codvendedor)"
             " SELECT G.*, %1 AS ticket, COALESCE(NULLIF(TRIM(v.nome), ''), 'SEM VENDEDOR') AS vendedor,"
             " %2 || ' · tkt ' || bi_numero(%1, 2) AS detalhe, %2 AS detalhe_curto,"
             " ROW_NUMBER() OVER (ORDER BY G.valor DESC, G.aberto DESC, G.codvendedor) AS posicao, %3"
             " FROM G LEFT JOIN vendedor v ON v.codvendedor = G.codvendedor AND G.codvendedor <> 0"
             " ORDER BY G.valor DESC, G.aberto DESC, G.codvendedor")
               .arg(Razao(U("G.valor"), U("G.pedidos")), Contagem(U("G.pedidos"), "pedido", "pedidos"), Partes("G.valor"));
}

// Adds up the items of closed orders per product, without cancelled, bonus, gift and exchange
// lines; IS NOT TRUE keeps lines where a flag is NULL.
QString Produtos() {
    // preco_medio is weighted by quantity: 10 units for 20.00 and 30 units for 30.00 give 50 / 40
    // = 1.25. An order with the same product on two lines counts once in pedidos. The LEFT JOINs
    // keep products whose record, group or sector is missing.
    return U("WITH ") + Base(":D1") +
           U(", I AS (SELECT i.codproduto, i.codpedidovenda, COALESCE(i.quantidade, 0) AS quantidade,"
             " COALESCE(i.valortotal, 0) AS valor FROM produtopedidovenda i"
             " JOIN PV ON PV.codpedidovenda = i.codpedidovenda AND PV.fechado"
             " WHERE i.cancelado IS NOT TRUE AND i.bonificacao IS NOT TRUE AND i.brinde IS NOT TRUE AND i.troca IS NOT TRUE),"
             " G AS (SELECT I.codproduto, ROUND(SUM(quantidade), 3) AS quantidade, ROUND(SUM(valor), 2) AS valor,"
             " COUNT(DISTINCT codpedidovenda) AS pedidos FROM I GROUP BY I.codproduto),"
             " R AS (SELECT G.*, COALESCE(NULLIF(TRIM(p.descricao), ''), 'PRODUTO ' || G.codproduto) AS descricao,"
             " COALESCE(NULLIF(TRIM(gr.nomegrupo), ''), 'SEM GRUPO') AS grupo,"
             " COALESCE(NULLIF(TRIM(s.setor), ''), 'SEM SETOR') AS setor"
             " FROM G LEFT JOIN produto p ON p.codproduto = G.codproduto LEFT JOIN grupo gr ON gr.codgrupo = p.codgrupo"
             " LEFT JOIN setor s ON s.codsetor = gr.codsetor)"
             " SELECT R.*, %1 AS grupo_chip, %2 AS setor_chip, %3 AS preco_medio,"
             " ROW_NUMBER() OVER (ORDER BY valor DESC, codproduto) AS posicao, %4 FROM R ORDER BY valor DESC, codproduto")
               .arg(Chip(U("grupo")), Chip(U("setor")), Razao(U("valor"), U("quantidade")), Partes("valor"));
}

// Registered customers group by code, the rest by the typed name, trimmed and in capitals, so
// 'Balcao ' and 'BALCAO' become one row.
QString Clientes() {
    // avulso stays empty for a registered customer, so different names typed on the orders do not
    // split the row. ultimo is NULL when there are only open orders. The city is optional: joining
    // ' · ' to NULL yields NULL, which COALESCE turns into nothing.
    return U("WITH ") + Base(":D1") +
           U(", K AS (SELECT CASE WHEN codcliente > 0 THEN codcliente ELSE 0 END AS codcliente,"
             " CASE WHEN codcliente > 0 THEN '' ELSE UPPER(TRIM(COALESCE(nomecliente, ''))) END AS avulso,"
             " fechado, aberto, valor, dia FROM PV WHERE fechado OR aberto),"
             " G AS (SELECT codcliente, avulso, COUNT(*) FILTER (WHERE fechado) AS pedidos,"
             " ROUND(COALESCE(SUM(valor) FILTER (WHERE fechado), 0), 2) AS valor,"
             " ROUND(COALESCE(SUM(valor) FILTER (WHERE aberto), 0), 2) AS aberto,"
             " MAX(dia) FILTER (WHERE fechado) AS ultimo FROM K GROUP BY codcliente, avulso)"
             " SELECT ROW_NUMBER() OVER (ORDER BY G.valor DESC, G.aberto DESC, G.codcliente, G.avulso) AS posicao,"
             " G.codcliente, COALESCE(NULLIF(TRIM(c.razaosocialnome), ''), NULLIF(G.avulso, ''), 'SEM CLIENTE') AS nome,"
             " CASE WHEN G.codcliente > 0 THEN 'cód. ' || G.codcliente ELSE 'sem cadastro' END"
             " || COALESCE(' · ' || NULLIF(INITCAP(LOWER(TRIM(ci.nomecidade))), ''), '') AS detalhe,"
             " G.pedidos, G.valor, %1 AS ticket, G.aberto, G.ultimo, %2"
             " FROM G LEFT JOIN cliente c ON c.codcliente = G.codcliente AND G.codcliente > 0"
             " LEFT JOIN cidade ci ON ci.codcidade = c.codcidade"
             " ORDER BY G.valor DESC, G.aberto DESC, G.codcliente, G.avulso")
               .arg(Razao(U("G.valor"), U("G.pedidos")), Partes("G.valor"));
}

// Gives closed orders per day when :POR_DIA is 1 and per month otherwise; days or months without
// any give no row.
QString Dias() {
    // GROUP BY 1 matters: PostgreSQL would read GROUP BY dia as PV's own day, not the truncated
    // one. By month, dia is the first of the month, so the sort stays chronological while rotulo
    // shows only month and year.
    return U("WITH ") + Base(":D1") +
           U(", G AS (SELECT CASE WHEN CAST(:POR_DIA AS INTEGER) = 1 THEN dia"
             " ELSE CAST(DATE_TRUNC('month', dia) AS DATE) END AS dia, COUNT(*) AS pedidos, ROUND(SUM(valor), 2) AS valor"
             " FROM PV WHERE fechado GROUP BY 1)"
             " SELECT dia, CASE WHEN CAST(:POR_DIA AS INTEGER) = 1 THEN TO_CHAR(dia, 'DD/MM') ELSE TO_CHAR(dia, 'MM/YY') END"
             " AS rotulo, pedidos, valor FROM G ORDER BY dia");
}

// Splits closed orders by payment method, net of change: 100 handed over with 20 back counts 80.
// Orders without payment rows fall back on their own method and total.
QString Pagamentos() {
    // NOT EXISTS keeps the two halves of the UNION apart, so no order is taken twice. An order
    // paid in two methods counts in the pedidos of both. The icon takes the first match, so
    // 'CARTAO CREDITO' is 'cartao' before the CREDI test is reached. From the ninth position on
    // the array gives NULL and the fallback colour applies.
    return U("WITH ") + Base(":D1") +
           U(", L AS (SELECT PV.codpedidovenda, pp.codformapagamento,"
             " COALESCE(pp.valorpagamento, 0) - COALESCE(pp.troco, 0) AS valor"
             " FROM PV JOIN pgtopedidovenda pp ON pp.codpedidovenda = PV.codpedidovenda WHERE PV.fechado"
             " UNION ALL SELECT PV.codpedidovenda, PV.codformapagamento, PV.valor FROM PV WHERE PV.fechado"
             " AND NOT EXISTS (SELECT 1 FROM pgtopedidovenda pp WHERE pp.codpedidovenda = PV.codpedidovenda)),"
             " G AS (SELECT COALESCE(NULLIF(TRIM(f.descricao), ''), 'SEM FORMA') AS forma,"
             " COUNT(DISTINCT L.codpedidovenda) AS pedidos, ROUND(SUM(L.valor), 2) AS valor"
             " FROM L LEFT JOIN formapagamento f ON f.codformapagamento = L.codformapagamento GROUP BY 1),"
             " R AS (SELECT G.*, ROW_NUMBER() OVER (ORDER BY valor DESC, forma) AS posicao, UPPER(forma) AS f FROM G)"
             " SELECT forma, pedidos, valor, posicao, %1,"
             " CASE WHEN f LIKE '%PIX%' THEN 'pix' WHEN f LIKE '%DINHEIRO%' THEN 'dinheiro'"
             " WHEN f LIKE '%CHEQUE%' THEN 'cheque' WHEN f LIKE '%CART%' OR f LIKE '%TEF%' OR f LIKE '%DEBITO%' THEN 'cartao'"
             " WHEN f LIKE '%PRAZO%' OR f LIKE '%CREDI%' OR f LIKE '%CONVENIO%' OR f LIKE '%BOLETO%' THEN 'relogio'"
             " WHEN f LIKE '%SEM %' THEN 'x' ELSE 'recibo' END AS icone,"
             " COALESCE((ARRAY[5209390, 5387551, 23480, 8096000, 10439789, 12416770, 11225401, 8285533])[posicao],"
             " 12629679) AS cor FROM R ORDER BY posicao")
               .arg(Partes("valor"));
}
} // namespace

// Resumo needs :DA1, :D1 and :D2, Dias needs :D1, :D2 and :POR_DIA, and the rest only :D1 and :D2.
QVector<QPair<QString, QString>> ConsultasPedidosBI() {
    return {{U("QPedResumo"), Resumo()},         {U("QPedSituacao"), Situacao()}, {U("QPedVendedores"), Vendedores()},
            {U("QPedProdutos"), Produtos()},     {U("QPedClientes"), Clientes()}, {U("QPedDias"), Dias()},
            {U("QPedPagamentos"), Pagamentos()}};
}

} // namespace mesalto::bi
