/*
 * Builds the SQL that prints a delivery or counter order and settles its payment, as string
 * constants joined at compile time from shared fragments. ITENS_ENTREGA turns the order's rows
 * into blocks: itens computes each row's parent reference, pais resolves it, blocos stamps the
 * main item's sequencia as principal, and textos joins the children's lines. The printer lists
 * yield the impressora_id that the production queries then take back, so both sides must keep the
 * same routing rule. The payment statements share a key: the insert into pagamentoparcial returns
 * the code that the receivable stores.
 */
#include "impressao/consultas_entrega.h"

namespace mesalto::impressao::sql_entrega {

namespace {
// The argument must be a string literal, since the alias is pasted by literal concatenation: "i"
// gives i.ativo AND btrim(coalesce(i.impressora, '')) <> ''. A null name counts as blank, and a
// null ativo makes the test null, so in a join condition either one drops the printer.
#define USAVEL(a) a ".ativo AND btrim(coalesce(" a ".impressora, '')) <> ''"
// Gives exactly one row even when configuracao2 is empty, because a scalar subquery without a row
// is null and coalesce makes it false. Thus (SELECT filho FROM cfg) can stand directly in a
// condition. With filho on, components also route a block to their own products' printers; fpag
// adds the payment forms to the kitchen footer. The fragment ends without a comma, so the query
// that uses it supplies one before the next CTE.
#define CFG_FILHO \
    "cfg AS (SELECT coalesce((SELECT imprimirproducao_impressora_produto_filho FROM configuracao2" \
    "                          ORDER BY codconfiguracao LIMIT 1), false) AS filho," \
    "               coalesce((SELECT rest_formapagamento_guia_producao FROM configuracao2" \
    "                          ORDER BY codconfiguracao LIMIT 1), false) AS fpag)"
// Items of one delivery with their parent: a component's parent is the main
// item with that sequencia, or else with that app sequence; a legacy add-on's
// the main item with that sequencia; a child without a parent is a main item.
#define ITENS_ENTREGA \
    "itens AS (" \
    " SELECT pe.*, pr.descricao AS descproduto, pr.tipo AS tipoproduto," \
    "        CASE WHEN coalesce(pe.seq_principal_adicional, 0) > 0 THEN pe.seq_principal_adicional" \
    "             ELSE coalesce(pe.sequenciaacrescimo, 0) END AS ref," \
    "        coalesce(pe.seq_principal_adicional, 0) > 0 AS componente" \
    "   FROM produtoentrega pe LEFT JOIN produto pr ON pr.codproduto = pe.codproduto" \
    "  WHERE pe.codentrega = :codentrega)," \
    "pais AS (" \
    " SELECT c.sequencia AS filho," \
    "        CASE WHEN c.ref = 0 THEN NULL" \
    "             WHEN NOT c.componente THEN (SELECT min(m.sequencia) FROM itens m WHERE m.ref = 0 AND m.sequencia = c.ref)" \
    "             ELSE coalesce((SELECT min(m.sequencia) FROM itens m WHERE m.ref = 0 AND m.sequencia = c.ref)," \
    "                           (SELECT min(m.sequencia) FROM itens m WHERE m.ref = 0 AND coalesce(m.sequenciaapp, 0) > 0" \
    "                                                                  AND m.sequenciaapp = c.ref)) END AS pai" \
    "   FROM itens c)," \
    "blocos AS (SELECT i.*, coalesce(p.pai, i.sequencia) AS principal FROM itens i JOIN pais p ON p.filho = i.sequencia)," \
    "textos AS (" \
    " SELECT f.principal," \
    "        string_agg(E'\\n  + ' || fn_impressao_qtd(f.quantidade) || ' ' || coalesce(f.descproduto, ''), ''" \
    "                   ORDER BY f.sequencia) AS linhas," \
    "        bool_or(NOT f.componente) AS tem_acrescimo" \
    "   FROM blocos f WHERE f.principal <> f.sequencia GROUP BY f.principal)"
// The number printed: the daily number of the kind when daily numbering is on.
#define CODIGO(en) \
    "CASE WHEN coalesce((SELECT sequenciadiaria FROM configuracao ORDER BY codconfiguracao LIMIT 1), false)" \
    "     THEN coalesce(CASE " en ".tipo WHEN 'ENTREGA' THEN " en ".sequenciadiariaentrega" \
    "                   WHEN 'BALCAO' THEN " en ".sequenciadiariabalcao END, " en ".codentrega)" \
    "     ELSE " en ".codentrega END"
// Kitchen notes: the legacy add-on text goes when the block lists its
// add-ons, and a complement's price at the end of a "+ " line is dropped.
#define OBS_PRODUCAO(b, t) \
    "regexp_replace(CASE WHEN coalesce(" t ".tem_acrescimo, false) THEN fn_impressao_obs_sem_acrescimo(" b ".observacoes)" \
    "                    ELSE coalesce(" b ".observacoes, '') END," \
    "               '^(\\+ [^\\r\\n]*)  R\\$ [0-9]+,[0-9]{2}(\\r?)$', '\\1\\2', 'gn')"
// Whether block b reaches printer :impressora_id (0: every block).
#define NA_IMPRESSORA(b) \
    "(CAST(:impressora_id AS integer) = 0 OR EXISTS (" \
    "   SELECT 1 FROM blocos x JOIN impressora_produto_efetiva e ON e.codproduto = x.codproduto" \
    "    WHERE x.principal = " b ".sequencia AND e.impressora_id = CAST(:impressora_id AS integer)" \
    "      AND (x.sequencia = " b ".sequencia OR (SELECT filho FROM cfg))))"
// Rounds to cents and writes a decimal comma without thousands separators: 1234.5 becomes 1234.50,
// then 1234,50, and 0.5 becomes 0,50. FM removes the padding that to_char would put before the
// number. The dot in the pattern does not follow the locale, so the replace finds it under any
// server setting. Nine integer digits are the most the pattern holds.
#define MOEDA(v) "replace(to_char(round(" v ", 2), 'FM999999990.00'), '.', ',')"
// Adds the issuer's columns without changing the number of rows: LIMIT 1 prevents duplicates, and
// the left join ON true keeps the order, with null issuer columns, when emitente is empty. The
// text has no space at either end, so its neighbours must provide them.
#define EMITENTE "LEFT JOIN LATERAL (SELECT * FROM emitente ORDER BY codemitente LIMIT 1) em ON true"
} // namespace

// The one-row subquery u anchors both left joins, so a row comes back even when both configuration
// tables are empty. Defaults then apply: switches are false, copy counts 1, texts empty and the
// print time 0. Taking the lowest codconfiguracao matches the rule in CFG_FILHO and CODIGO, so the
// switches read here and those applied inside the other queries come from the same rows.
const QString QConfiguracaoEntrega = QStringLiteral(
    "SELECT coalesce(c.sequenciadiaria, false) AS sequenciadiaria,"
    "       coalesce(c.naoimprimirguiaentregaproducao, false) AS naoimprimirguiaentregaproducao,"
    "       coalesce(c2.naoimprimirguiaproducaobalcao, false) AS naoimprimirguiaproducaobalcao,"
    "       coalesce(c2.guia_producao_agrupada_entrega, false) AS guia_producao_agrupada_entrega,"
    "       coalesce(c2.guia_producao_agrupada_balcao, false) AS guia_producao_agrupada_balcao,"
    "       coalesce(c.viasentrega, 1) AS viasentrega, coalesce(c.qtdviasbalcao, 1) AS qtdviasbalcao,"
    "       coalesce(c2.imprimirpromissoriaentrega, false) AS imprimirpromissoriaentrega,"
    "       coalesce(c2.modeloficha, '') AS modeloficha, coalesce(c2.tempoimpressaoficha, 0) AS tempoimpressaoficha,"
    "       btrim(coalesce(c.logoficha, '')) AS logoficha, coalesce(c2.informadataficha, false) AS informadataficha,"
    "       coalesce(c.imprimirguiabalcao, false) AS imprimirguiabalcao,"
    "       coalesce(c2.rest_confirmaimpressaoentrega, false) AS rest_confirmaimpressaoentrega,"
    "       coalesce(c2.rest_confirmaimpressaoproducaoentrega, false) AS rest_confirmaimpressaoproducaoentrega,"
    "       coalesce(c2.rest_confirmaimpressaoproducaobalcao, false) AS rest_confirmaimpressaoproducaobalcao,"
    "       coalesce(c2.rest_ficha_perguntar_producao, false) AS rest_ficha_perguntar_producao,"
    "       coalesce(c2.selecionar_impressora_producao_entrega, false) AS selecionar_impressora_producao_entrega,"
    "       coalesce(c2.selecionar_impressora_producao_balcao, false) AS selecionar_impressora_producao_balcao,"
    "       coalesce(c2.selecionar_impressora_guia_entrega, false) AS selecionar_impressora_guia_entrega,"
    "       coalesce(c2.selecionar_impressora_guia_balcao, false) AS selecionar_impressora_guia_balcao"
    "  FROM (SELECT 1 AS um) u"
    "  LEFT JOIN LATERAL (SELECT * FROM configuracao2 ORDER BY codconfiguracao LIMIT 1) c2 ON true"
    "  LEFT JOIN LATERAL (SELECT * FROM configuracao ORDER BY codconfiguracao LIMIT 1) c ON true");

// Gives one row per printer, however many items lead to it: two products on the same printer
// collapse through DISTINCT. Main items count always, components only with filho on, the same rule
// NA_IMPRESSORA applies when the guide is read for one of these ids. The joins are inner, so an
// item without a usable effective printer adds nothing, and the result can be empty. With
// DISTINCT, the ORDER BY may use only selected columns.
const QString QGuiaImpressorasV3 = QStringLiteral(
    "WITH " CFG_FILHO ", " ITENS_ENTREGA
    "SELECT DISTINCT i.id AS impressora_id, i.impressora, i.nome AS nome_impressora, en.tipo,"
    "       coalesce(en.ficha, false) AS ficha, coalesce(en.fichaapp, false) AS fichaapp"
    "  FROM blocos b"
    "  JOIN entrega en ON en.codentrega = b.codentrega"
    "  JOIN impressora_produto_efetiva e ON e.codproduto = b.codproduto"
    "  JOIN impressora i ON i.id = e.impressora_id AND " USAVEL("i")
    " WHERE NOT coalesce(b.cancelado, false) AND (b.principal = b.sequencia OR (SELECT filho FROM cfg))"
    " ORDER BY impressora, impressora_id");

// Gives one row per main item; its children travel inside bloco_descricao, as "Pizza" followed by
// a "  + " line per child. NA_IMPRESSORA judges the whole block, so with filho on a component's
// printer receives the main item too. The left join to impressora keeps the rows when
// :impressora_id matches no printer. Forms are distinct, so one used twice appears once in the
// footer. In the notes, a line "+ Bacon  R$ 3,50" becomes "+ Bacon"; the regexp flags g and n
// apply this to every line, and a trailing carriage return is kept.
const QString QGuiaProducaoV3 = QStringLiteral(
    "WITH " CFG_FILHO ", " ITENS_ENTREGA ","
    "pagto AS (SELECT string_agg(d || ' ', ', ' ORDER BY d) AS formas"
    "            FROM (SELECT DISTINCT descformapgto AS d FROM pagamentoparcial"
    "                   WHERE codentrega = :codentrega AND NOT coalesce(cancelado, false)"
    "                     AND descformapgto IS NOT NULL) x)"
    "SELECT " CODIGO("en") " AS codigo, en.tipo, b.codproduto, b.descproduto::varchar(120) AS descricao,"
    "       (" OBS_PRODUCAO("b", "t") ")::varchar(5000) AS observacoes,"
    "       en.datahorasolicitacao, en.codcliente, cl.logradouro::varchar(100) AS logradouro,"
    "       cl.complemento::varchar(60) AS complemento,"
    // the phone the customer answers: the mobile first, as the pickup guide
    "       coalesce(nullif(btrim(cl.celular), ''), nullif(btrim(cl.telefone), ''),"
    "                nullif(btrim(cl.entrega_telefone), ''))::varchar(20) AS telefone,"
    "       cl.bairro::varchar(60) AS bairro, cl.numero::varchar(20) AS numero,"
    // the name typed on the order (a counter order's) before the register's
    "       coalesce(nullif(btrim(en.nomecliente), ''), cl.razaosocialnome)::varchar(100) AS razaosocialnome,"
    "       imp.id AS impressora_id, imp.impressora,"
    "       (CASE WHEN (SELECT fpag FROM cfg)"
    "             THEN coalesce(en.observacoes, '') || ' F. Pagamento: ' || coalesce((SELECT formas FROM pagto), '')"
    "             ELSE en.observacoes END)::varchar(1000) AS obsrodape,"
    "       round(b.quantidade, 4) AS quantidade,"
    "       (coalesce(b.descproduto, '') || coalesce(t.linhas, ''))::varchar(2000) AS bloco_descricao"
    "  FROM blocos b"
    "  JOIN entrega en ON en.codentrega = b.codentrega"
    "  LEFT JOIN cliente cl ON cl.codcliente = en.codcliente"
    "  LEFT JOIN textos t ON t.principal = b.sequencia"
    "  LEFT JOIN impressora imp ON imp.id = CAST(:impressora_id AS integer)"
    " WHERE b.principal = b.sequencia AND " NA_IMPRESSORA("b")
    " ORDER BY b.sequencia");

// Gives one row per printer and block, where QGuiaImpressorasV3 gives one per printer. The column
// sequencia holds b.principal, not the row's own number, so a main item and its component on the
// same printer collapse into one row, and the value is one that QFichaAppProducaoV3 accepts. bloco
// lists the block's rows in order: main item 3 with children 4 and 5 gives "3,4,5".
const QString QFichaAppImpressorasV3 = QStringLiteral(
    "WITH " CFG_FILHO ", " ITENS_ENTREGA
    "SELECT DISTINCT i.id AS impressora_id, i.impressora, i.nome AS nome_impressora,"
    "       coalesce(en.ficha, false) AS ficha, b.principal AS sequencia,"
    "       (SELECT string_agg(x.sequencia::text, ',' ORDER BY x.sequencia) FROM blocos x"
    "         WHERE x.principal = b.principal) AS bloco"
    "  FROM blocos b"
    "  JOIN entrega en ON en.codentrega = b.codentrega"
    "  JOIN impressora_produto_efetiva e ON e.codproduto = b.codproduto"
    "  JOIN impressora i ON i.id = e.impressora_id AND " USAVEL("i")
    " WHERE NOT coalesce(b.cancelado, false) AND (b.principal = b.sequencia OR (SELECT filho FROM cfg))"
    " ORDER BY sequencia, impressora, impressora_id");

// Returns at most one block: :sequencia must be a main item's that reaches the printer, and a
// component's own number gives no row. retirada is the sequencia when codapp is null or zero, else
// the last four characters of ns followed by codapp: ns "AB1234" with codapp 7 gives "12347". The
// vendedor lookup sorts rows not marked inativo first, then by lowest codvendedor, and its LIMIT 1
// keeps an employee with several rows from repeating the ticket.
const QString QFichaAppProducaoV3 = QStringLiteral(
    "WITH " CFG_FILHO ", " ITENS_ENTREGA
    "SELECT CASE WHEN coalesce(b.codapp, 0) = 0 THEN b.sequencia::text"
    "            ELSE right(coalesce(en.ns, ''), 4) || b.codapp::text END AS retirada,"
    "       " CODIGO("en") " AS codigo, 'FICHA'::text AS tipo, b.codproduto,"
    "       b.descproduto::varchar(120) AS descricao, (" OBS_PRODUCAO("b", "t") ")::varchar(5000) AS observacoes,"
    "       en.datahorasolicitacao, en.codcliente, imp.id AS impressora_id, imp.impressora,"
    "       round(b.quantidade, 4) AS quantidade, b.sequencia, v.nome AS nomevendedor,"
    "       en.observacoes AS obsficha,"
    "       (coalesce(b.descproduto, '') || coalesce(t.linhas, ''))::varchar(2000) AS bloco_descricao"
    "  FROM blocos b"
    "  JOIN entrega en ON en.codentrega = b.codentrega"
    "  LEFT JOIN textos t ON t.principal = b.sequencia"
    "  LEFT JOIN impressora imp ON imp.id = CAST(:impressora_id AS integer)"
    "  LEFT JOIN LATERAL (SELECT nome FROM vendedor WHERE codfuncionario = en.codfuncionario"
    "                      ORDER BY coalesce(inativo, false), codvendedor LIMIT 1) v ON true"
    " WHERE b.sequencia = CAST(:sequencia AS integer) AND b.principal = b.sequencia AND " NA_IMPRESSORA("b"));

// Each optional header line relies on null spreading through ||: nullif turns a blank value into
// null, the label joined to it becomes null too, and coalesce drops the whole line. An order
// without a phone therefore prints no TELEFONE label. The cross join repeats the header on every
// item row, and an unknown order gives no rows. In the ORDER BY, false sorts before true, so a
// main item 5 still precedes its component 4. :numero is returned as the caller gave it.
const QString QRetiradaBalcaoV3 = QStringLiteral(
    "WITH " ITENS_ENTREGA ","
    "cab AS ("
    " SELECT ('BALCÃO'"
    "         || coalesce(E'\\nCLIENTE: ' || coalesce(nullif(btrim(en.nomecliente), ''), nullif(btrim(cl.razaosocialnome), '')), '')"
    "         || coalesce(E'\\nTELEFONE: ' || coalesce(nullif(btrim(cl.celular), ''), nullif(btrim(cl.telefone), ''),"
    "                                                  nullif(btrim(cl.entrega_telefone), '')), '')"
    "         || coalesce(E'\\nATENDENTE: ' || nullif(btrim(f.nome), ''), '')"
    "         || E'\\nPEDIDO: ' || en.codentrega || '   ' || to_char(localtimestamp, 'DD/MM/YYYY HH24:MI')"
    "        )::varchar(1000) AS dados"
    "   FROM entrega en"
    "   LEFT JOIN cliente cl ON cl.codcliente = en.codcliente"
    "   LEFT JOIN funcionario f ON f.codfuncionario = en.codfuncionario"
    "  WHERE en.codentrega = :codentrega)"
    "SELECT b.codentrega AS documento, CAST(:numero AS integer) AS numero, cab.dados, b.sequencia,"
    "       round(b.quantidade, 4) AS quantidade,"
    "       CASE WHEN b.principal <> b.sequencia THEN '+ ' ELSE '' END || coalesce(b.descproduto, '')"
    "       || CASE WHEN btrim(coalesce(b.observacoes, '')) <> '' THEN E'\\n' || btrim(b.observacoes) ELSE '' END AS descricao"
    "  FROM blocos b CROSS JOIN cab"
    " WHERE NOT coalesce(b.cancelado, false)"
    " ORDER BY b.principal, b.principal <> b.sequencia, b.sequencia");

// Returns one row per order, with or without issuer, configuration or customer, since those come
// by left joins and subqueries. CODIGO picks the printed number: with daily numbering on, an
// ENTREGA order 5031 whose daily number is 12 prints 12; with it off, or with that number null, it
// prints 5031. The extra mobile line is wrapped in coalesce because a null there would blank the
// whole customer text. It is added only when telefone is blank and celular is not. Here cfg is a
// joined row, not the CTE of CFG_FILHO.
const QString QGuiaEntrega = QStringLiteral(
    "SELECT en.codentrega, en.sequenciadiariabalcao, en.sequenciadiariaentrega, " CODIGO("en") " AS codigo,"
    "       en.tipo, en.observacoes, en.datahorasolicitacao,"
    "       coalesce(en.totalprodutos, 0) AS totalprodutos, coalesce(en.taxaentrega, 0) AS taxaentrega,"
    "       coalesce(en.acrescimoentrega, 0) AS acrescimoentrega, coalesce(en.descontoentrega, 0) AS descontoentrega,"
    "       coalesce(en.taxatotalgeral, 0) AS taxatotalgeral, coalesce(en.troco, 0) AS troco, en.codcliente,"
    "       cfg.msgrodapeconta,"
    // a customer with only a mobile number: the courier still gets a number to call
    "       clienteentrega(coalesce(en.codcliente, 0))"
    "       || coalesce((SELECT E'\\r' || 'Tel......: ' || btrim(c.celular) FROM cliente c"
    "                     WHERE c.codcliente = en.codcliente AND btrim(coalesce(c.telefone, '')) = ''"
    "                       AND btrim(coalesce(c.celular, '')) <> ''), '') AS cliente,"
    "       coalesce(en.ficha, false) AS ficha, coalesce(en.fichaapp, false) AS fichaapp,"
    "       em.nomefantasia, em.telefone"
    "  FROM entrega en " EMITENTE
    "  LEFT JOIN LATERAL (SELECT msgrodapeconta FROM configuracao ORDER BY codconfiguracao LIMIT 1) cfg ON true"
    " WHERE en.codentrega = :codentrega");

// Prices only components with positive unit and total values; a legacy add-on is listed without
// price and adds nothing to extra. A main item of 30 with a component of 5 shows "R$ 5,00" on the
// child's line and "  = Total do item: R$ 35,00" below, while valortotal stays 30. Without extras
// total_item is null, and array_to_string skips nulls, so no stray line break appears. unitario is
// valortotal over quantidade, 30 / 2 = 15, and null for quantity zero, which avoids a division
// error. subitens_descricao repeats the block's text without the product name.
const QString QGuiaItensV2 = QStringLiteral(
    "WITH " ITENS_ENTREGA ","
    "filhos AS ("
    " SELECT f.principal,"
    "        string_agg('  + ' || fn_impressao_qtd(f.quantidade) || ' ' || coalesce(f.descproduto, '')"
    "                   || CASE WHEN f.componente AND f.valorunitario > 0 AND f.valortotal > 0"
    "                           THEN '  R$ ' || " MOEDA("f.valortotal") " ELSE '' END,"
    "                   E'\\n' ORDER BY f.sequencia) AS linhas,"
    "        sum(CASE WHEN f.componente AND f.valorunitario > 0 AND f.valortotal > 0 THEN f.valortotal ELSE 0 END) AS extra"
    "   FROM blocos f WHERE f.principal <> f.sequencia AND NOT coalesce(f.cancelado, false) GROUP BY f.principal),"
    "linhas AS ("
    " SELECT m.*, fl.linhas,"
    "        CASE WHEN coalesce(fl.extra, 0) > 0"
    "             THEN '  = Total do item: R$ ' || " MOEDA("coalesce(m.valortotal, 0) + fl.extra") " END AS total_item,"
    "        coalesce(t.tem_acrescimo, false) AS tem_acrescimo"
    "   FROM blocos m LEFT JOIN filhos fl ON fl.principal = m.sequencia LEFT JOIN textos t ON t.principal = m.sequencia"
    "  WHERE m.principal = m.sequencia AND NOT coalesce(m.cancelado, false))"
    "SELECT codproduto, descproduto::varchar(120) AS descricao,"
    "       CASE WHEN coalesce(quantidade, 0) = 0 THEN NULL ELSE round(valortotal / quantidade, 4) END AS unitario,"
    "       round(quantidade, 4) AS quantidade, valortotal,"
    "       (CASE WHEN tem_acrescimo THEN fn_impressao_obs_sem_acrescimo(observacoes)"
    "             ELSE coalesce(observacoes, '') END)::varchar(5000) AS observacoes,"
    "       sequencia,"
    "       (coalesce(descproduto, '') || coalesce(E'\\n' || linhas, '') || coalesce(E'\\n' || total_item, ''))::varchar(2000)"
    "         AS bloco_descricao,"
    "       coalesce(array_to_string(ARRAY[linhas, total_item], E'\\n'), '')::varchar(2000) AS subitens_descricao"
    "  FROM linhas ORDER BY sequencia");

// Keeps one row per payment, so two payments in the same form appear twice, unlike the distinct
// forms in the kitchen footer. A null cancelado counts as not cancelled.
const QString QGuiaPagamentos = QStringLiteral(
    "SELECT codpagamentoparcial, codformapagamento, coalesce(valorpago, 0) AS valorpago,"
    "       descformapgto::varchar(40) AS descformapgto, coalesce(troco, 0) AS troco"
    "  FROM pagamentoparcial WHERE codentrega = :codentrega AND NOT coalesce(cancelado, false)"
    " ORDER BY codpagamentoparcial");

// Derives both values from the request time: 14:30:08 gives codigo "143008" and controle "71504",
// half of it by integer division, so 14:30:09 gives the same controle. A null time leaves codigo
// null and makes controle "0".
const QString QCodigoFantasia = QStringLiteral(
    "SELECT to_char(datahorasolicitacao, 'HH24MISS') AS codigo, datahorasolicitacao,"
    "       (coalesce(to_char(datahorasolicitacao, 'HH24MISS'), '0')::integer / 2)::text AS controle"
    "  FROM entrega WHERE codentrega = :codentrega");

// A row with quantity 3 stays one row, so whoever prints one ticket per unit must repeat it. Rows
// with a nonzero sequenciaacrescimo are left out, null counting as zero. A blank trade name falls
// back to razaosocial. datautilizacao is the column QAtualizaDataUtilizacao writes, so a newly
// informed date appears only if that update ran first.
const QString QItensFicha = QStringLiteral(
    "SELECT coalesce(nullif(btrim(em.nomefantasia), ''), em.razaosocial) AS nomefantasia,"
    "       " CODIGO("en") " AS codigo, pe.codproduto, pr.descricao, pe.observacoes,"
    "       coalesce(pe.valorunitario, 0) AS valorunitario, coalesce(pe.quantidade, 0) AS quantidade,"
    "       en.sequenciadiariabalcao, en.datautilizacao"
    "  FROM produtoentrega pe"
    "  JOIN entrega en ON en.codentrega = pe.codentrega"
    "  LEFT JOIN produto pr ON pr.codproduto = pe.codproduto " EMITENTE
    " WHERE pe.codentrega = :codentrega AND coalesce(pe.sequenciaacrescimo, 0) = 0"
    "   AND NOT coalesce(pe.cancelado, false)"
    " ORDER BY pe.codproduto, pe.sequencia");

// Takes no order code: the number goes to the row with the highest codentrega when the statement
// runs. On an empty table max is null, the comparison matches nothing and no row changes.
const QString QAtualizaUltimaSequenciaBalcao = QStringLiteral(
    "UPDATE entrega SET sequenciadiariabalcao = :numero"
    " WHERE codentrega = (SELECT max(codentrega) FROM entrega)");

const QString QAtualizaDataUtilizacao = QStringLiteral(
    "UPDATE entrega SET datautilizacao = :data WHERE codentrega = :codentrega");

// An aggregate without GROUP BY always returns a row, so an order without payments gives 0, not an
// empty result. Two programs can both read 0 before either inserts, so the count settles the
// question only when read while the row lock of QEntregaPagamentoLegado is held.
const QString QTemPagamentoEntrega = QStringLiteral(
    "SELECT count(*) FROM pagamentoparcial WHERE codentrega = :codentrega AND NOT coalesce(cancelado, false)");

// The row is locked so two programs adjusting the same order insert one payment.
const QString QEntregaPagamentoLegado = QStringLiteral(
    "SELECT coalesce(formapagamento, 0) AS formapagamento, coalesce(pagamentoemdinheiro, 0) AS pagamentoemdinheiro,"
    "       coalesce(taxatotalgeral, 0) AS taxatotalgeral, coalesce(troco, 0) AS troco,"
    "       coalesce(codcliente, 0) AS codcliente, coalesce(tipo, '') AS tipo"
    "  FROM entrega WHERE codentrega = :codentrega FOR UPDATE");

// An unknown code gives no row. codplanocontasaidaretaguarda is the one setting passed on without
// a default, so the reader has to expect null there.
const QString QFormaPagamento = QStringLiteral(
    "SELECT codformapagamento, descricao, coalesce(contasreceber, false) AS contasreceber,"
    "       coalesce(tipotratamento, '') AS tipotratamento, codplanocontasaidaretaguarda"
    "  FROM formapagamento WHERE codformapagamento = :codformapagamento");

// :agora is used twice, so horapagamento and datahorainsercao describe the same instant; the casts
// fix the parameter's type before the time part is taken. RETURNING hands back the generated key
// that QInsereContaReceber needs, so this insert has to run first.
const QString QInserePagamentoParcial = QStringLiteral(
    "INSERT INTO pagamentoparcial (codentrega, codformapagamento, valorpago, descformapgto, troco,"
    "                              horapagamento, datahorainsercao, cancelado)"
    " VALUES (:codentrega, :codformapagamento, :valorpago, :descformapgto, :troco,"
    "         CAST(:agora AS timestamp)::time, CAST(:agora AS timestamp), false)"
    " RETURNING codpagamentoparcial");

// Links the receivable to both the order and the payment, and takes :codpagamentoparcial from the
// insert above. Sharing one transaction with that insert means a failure here also undoes the
// payment. The issue date is the caller's :agora and the due date a separate parameter.
const QString QInsereContaReceber = QStringLiteral(
    "INSERT INTO contasareceber (codplanoconta, codcliente, situacao, dataemissao, datavencimento, valor,"
    "                            codpagamentoparcial, observacao, codentrega, documento)"
    " VALUES (:codplanoconta, :codcliente, '0', CAST(:agora AS timestamp),"
    "         CAST(:vencimento AS timestamp), :valor, :codpagamentoparcial,"
    "         'Parcela Gerada Através da Entrega', :codentrega, :documento)");

// Afterwards QEntregaPagamentoLegado reads 0 for both formapagamento and pagamentoemdinheiro, so
// the old values cannot be converted a second time. It must follow the read of those values, and
// belongs in the same transaction as the payment insert, or a failure between them would lose or
// repeat the payment. troco and taxatotalgeral are left as they are.
const QString QLimpaPagamentoLegado = QStringLiteral(
    "UPDATE entrega SET formapagamento = NULL, pgto = NULL, pagamentoemdinheiro = 0 WHERE codentrega = :codentrega");

} // namespace mesalto::impressao::sql_entrega
