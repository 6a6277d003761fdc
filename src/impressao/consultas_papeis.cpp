/*
 * Builds the SQL of the notes, the coupon and the labels as compile-time string constants, the
 * longer ones glued from shared macro fragments. A fragment works only where its aliases exist:
 * the two note macros go together, with `cr` joined before them, and the label macros need
 * `principais`, `totais` and an `entrega` alias. A column or alias renamed in a fragment therefore
 * changes each query that includes it. Callers run a query by name, bind its parameters and hand
 * the rows to a report.
 */
#include "impressao/consultas_papeis.h"

namespace mesalto::impressao::sql_papeis {

namespace {
// Issuer, customer and receivable columns shared by both notes; the partial
// payment that generated the receivable is required, customer, city and
// payment form are not.
#define PROMISSORIA_COLUNAS \
    " em.razaosocial, em.cnpjcpf AS cnpjemitente," \
    " cl.razaosocialnome AS nomecliente, cl.cnpjcpf, cl.logradouro, cl.numero, cl.complemento, cl.bairro, cl.cep," \
    " ci.nomecidade, ci.uf, cl.telefone, cl.celular," \
    " cr.codcontasarecebeer, cr.documento, cr.dataemissao, cr.datavencimento, cr.valor, cr.parcela," \
    " fp.descricao, cr.codcliente, coalesce(pp.valorpago, 0) - coalesce(pp.troco, 0) AS valorpg"
// Must follow a FROM that already defines `cr`. The inner join drops a receivable that has no
// partial payment, while the left joins keep a note whose customer, city or payment form is
// missing. The receivable's own payment form wins over that of the payment.
#define PROMISSORIA_JUNCOES \
    "  JOIN pagamentoparcial pp ON pp.codpagamentoparcial = cr.codpagamentoparcial" \
    "  LEFT JOIN cliente cl ON cl.codcliente = cr.codcliente" \
    "  LEFT JOIN cidade ci ON ci.codcidade = cl.codcidade" \
    "  LEFT JOIN formapagamento fp ON fp.codformapagamento = coalesce(cr.codformapagamento, pp.codformapagamento)" \
    "  LEFT JOIN LATERAL (SELECT * FROM emitente ORDER BY codemitente LIMIT 1) em ON true"
// The order number printed: the daily number of the kind when the daily
// sequence is on, else the delivery code.
#define CODIGO_DIARIO(e) \
    "coalesce(CASE WHEN coalesce((SELECT sequenciadiaria FROM configuracao ORDER BY codconfiguracao LIMIT 1), false)" \
    "              THEN CASE " e ".tipo WHEN 'ENTREGA' THEN " e ".sequenciadiariaentrega" \
    "                                   WHEN 'BALCAO' THEN " e ".sequenciadiariabalcao END END, " e ".codentrega)"
// Main items (no parent reference) of a delivery still to be delivered, with
// the label switch of their product.
#define PRINCIPAIS_ENTREGA \
    "principais AS (" \
    " SELECT pe.sequencia, pe.codentrega, pe.codproduto, pr.descricao, coalesce(pe.quantidade, 0) AS quantidade," \
    "        pe.observacoes, coalesce(pr.naoimprimiretiquetaentrega, false) AS semetiqueta" \
    "   FROM produtoentrega pe JOIN produto pr ON pr.codproduto = pe.codproduto" \
    "  WHERE pe.codentrega = :codentrega AND NOT coalesce(pe.cancelado, false)" \
    "    AND coalesce(pe.seq_principal_adicional, 0) = 0 AND coalesce(pe.sequenciaacrescimo, 0) = 0)," \
    "totais AS (" \
    " SELECT coalesce(sum(quantidade), 0) AS total_itens," \
    "        coalesce(sum(quantidade) FILTER (WHERE NOT semetiqueta), 0) AS s FROM principais)"
} // namespace

// `disponivel` is the customer's limit less the receivables on which nothing has been received: a
// limit of 500 with 120 and 80 open gives 300. Outer greatest() keeps a negative sum from raising
// the limit, and a note without a customer gets 0. The inner joins need both the order and its
// table.
const QString QPromissoriaPedido = QStringLiteral(
    "SELECT" PROMISSORIA_COLUNAS ", p.codpedido, m.nome AS mesa,"
    "       CASE WHEN cl.codcliente IS NULL THEN 0"
    "            ELSE coalesce(cl.limite, 0) - greatest(coalesce((SELECT sum(x.valor) FROM contasareceber x"
    "                  WHERE x.codcliente = cr.codcliente AND coalesce(x.valorrecebido, 0) = 0), 0), 0) END AS disponivel"
    "  FROM contasareceber cr"
    "  JOIN pedido p ON p.codpedido = cr.codpedido"
    "  JOIN mesa m ON m.codmesa = p.codmesa"
    PROMISSORIA_JUNCOES
    " WHERE cr.codpedido = :codigo"
    " ORDER BY fp.descricao, cr.codcontasarecebeer");

// Brings `tipo` and `codentrega` where the table note has `mesa` and `disponivel`, so a layout
// shared by both cannot count on those columns. Rows without a payment form sort last.
const QString QPromissoriaEntrega = QStringLiteral(
    "SELECT" PROMISSORIA_COLUNAS ", e.tipo, e.codentrega"
    "  FROM contasareceber cr"
    "  JOIN entrega e ON e.codentrega = cr.codentrega"
    PROMISSORIA_JUNCOES
    " WHERE cr.codentrega = :codigo"
    " ORDER BY fp.descricao, cr.codcontasarecebeer");

// The one-row subquery `u` guarantees a row, and `:codpedido` sits in a join condition, not in a
// WHERE. An unknown order therefore still brings the issuer and the promotion texts, with a null
// order and table.
const QString QCupomPromocional = QStringLiteral(
    "SELECT coalesce(nullif(em.nomefantasia, ''), em.razaosocial) AS nomefantasia, p.codpedido, m.nome,"
    "       c2.regulamento, c2.titulo"
    "  FROM (SELECT 1 AS um) u"
    "  LEFT JOIN pedido p ON p.codpedido = :codpedido"
    "  LEFT JOIN mesa m ON m.codmesa = p.codmesa"
    "  LEFT JOIN LATERAL (SELECT * FROM emitente ORDER BY codemitente LIMIT 1) em ON true"
    "  LEFT JOIN LATERAL (SELECT * FROM configuracao2 ORDER BY codconfiguracao LIMIT 1) c2 ON true");

// Keeps its row through `u` even with no settings or issuer stored; the model is then empty and
// the preview switch false.
const QString QConfiguracaoEtiqueta = QStringLiteral(
    "SELECT coalesce(c2.modeloetiquetaentrega, '') AS modeloetiquetaentrega, c2.logoetiquetarest,"
    "       coalesce(c2.visualizarimpressaorestaurante, false) AS visualizarimpressaorestaurante,"
    "       em.razaosocial, em.nomefantasia"
    "  FROM (SELECT 1 AS um) u"
    "  LEFT JOIN LATERAL (SELECT * FROM configuracao2 ORDER BY codconfiguracao LIMIT 1) c2 ON true"
    "  LEFT JOIN LATERAL (SELECT * FROM emitente ORDER BY codemitente LIMIT 1) em ON true");

const QString QEntregaMod_01 = QStringLiteral(
    "WITH " PRINCIPAIS_ENTREGA
    " SELECT e.codentrega, " CODIGO_DIARIO("e") " AS codigo, e.tipo, i.codproduto, i.descricao,"
    "        round(i.quantidade, 4) AS quantidade, round(t.total_itens, 4) AS total_itens,"
    "        CASE WHEN t.s = 0 THEN 0 ELSE greatest(1, floor(t.s))::int END AS qtdimprimir"
    "   FROM principais i JOIN entrega e ON e.codentrega = i.codentrega CROSS JOIN totais t"
    "  ORDER BY i.sequencia");

// generate_series repeats an item once per whole unit, at least once: 2.7 gives contador 1 and 2,
// while 0.5 gives one label with qtdint 0. The customer join is an inner one, so a delivery
// without a customer yields no label. Lines of the same product alternate, as contador sorts
// before sequencia.
const QString QEntregaMod_02 = QStringLiteral(
    "WITH " PRINCIPAIS_ENTREGA
    " SELECT e.codentrega, " CODIGO_DIARIO("e") " AS codigo, e.tipo, i.codproduto, i.descricao,"
    "        round(i.quantidade, 4) AS quantidade, round(t.total_itens, 4) AS total_itens,"
    "        floor(i.quantidade)::int AS qtdint, i.observacoes, cl.razaosocialnome, n.contador"
    "   FROM principais i"
    "   JOIN entrega e ON e.codentrega = i.codentrega"
    "   JOIN cliente cl ON cl.codcliente = e.codcliente"
    "   CROSS JOIN totais t"
    "   CROSS JOIN LATERAL generate_series(1, greatest(1, floor(i.quantidade)::int)) AS n(contador)"
    "  WHERE NOT i.semetiqueta"
    "  ORDER BY e.codentrega, i.codproduto, n.contador, i.sequencia");

} // namespace mesalto::impressao::sql_papeis
