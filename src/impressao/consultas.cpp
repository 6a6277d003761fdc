/*
 * Builds the PostgreSQL statements that the printing code runs, as constant strings assembled at
 * compile time from macros, so a macro argument has to be a string literal. The item queries share
 * a chain of CTEs that resolves each order line to its principal, the line it prints under, and
 * then fold or sort the children by it. On order items, impressao '0' and '2' mean queued, with
 * '2' standing for a cancellation, and '1' means printed. The production list reads the queued
 * state, the update statements move it to '1', and the history statements note and clear reasons
 * on items still queued, so the order in which a caller runs them matters.
 */
#include "impressao/consultas.h"

namespace mesalto::impressao::sql {

namespace {
// A registered printer is usable when active and its queue name is not blank.
#define USAVEL(a) a ".ativo AND btrim(coalesce(" a ".impressora, '')) <> ''"
// Expands to two select columns: the queue name under the alias col, and the raw id behind it. An
// inactive printer, or one with a blank queue, gives a NULL name while its id still comes through,
// so a set id alone does not mean there is somewhere to print. It needs configuracao2 joined as c2
// and adds no trailing comma.
#define DESTINO(col) \
    "(SELECT i.impressora FROM impressora i WHERE i.id = c2." col "_id AND " USAVEL("i") ") AS " col ", " \
    "c2." col "_id"
// Items of one order with their parent reference. Pieces shared by the
// production, pickup and bill queries.
#define ITENS_PEDIDO(filtro) \
    "itens AS (" \
    " SELECT pp.*, pr.descricao AS descproduto, pr.tipo AS tipoproduto," \
    "        CASE WHEN coalesce(pp.seq_principal_adicional, 0) > 0 THEN pp.seq_principal_adicional" \
    "             ELSE coalesce(pp.sequenciaacrescimo, 0) END AS ref," \
    "        coalesce(pp.seq_principal_adicional, 0) > 0 AS componente" \
    "   FROM produtopedido pp JOIN produto pr ON pr.codproduto = pp.codproduto" \
    "  WHERE pp.codpedido = :codpedido " filtro ")," \
    "raizes AS (SELECT sequencia, sequenciaapp FROM itens WHERE ref = 0)," \
    "raizes_app AS (SELECT sequenciaapp, min(sequencia) AS sequencia FROM raizes" \
    "                WHERE coalesce(sequenciaapp, 0) > 0 GROUP BY sequenciaapp)," \
    "blocos AS (" \
    " SELECT i.*, coalesce(CASE WHEN i.ref = 0 THEN NULL" \
    "                           WHEN NOT i.componente THEN r.sequencia" \
    "                           ELSE coalesce(r.sequencia, a.sequencia) END, i.sequencia) AS principal" \
    "   FROM itens i" \
    "   LEFT JOIN raizes r ON r.sequencia = i.ref" \
    "   LEFT JOIN raizes_app a ON a.sequenciaapp = i.ref)"
// A customer field of the order's paper: the table's while the table still
// holds the order, else the order's own (written when it was closed): a
// ticket printed after its table was freed never names the next party.
// Needs the order as `p` and its table as `m`.
#define CLIENTE_DO_PEDIDO(daMesa, doPedido) \
    "CASE WHEN m.codpedido = p.codpedido THEN m." daMesa " ELSE p." doPedido " END"
// The pattern's dot is a literal character, whatever the server locale, and is then swapped for a
// comma: 1234.5 becomes "1234,50" and 0 becomes "0,00", without a thousands separator. A NULL
// amount gives NULL, which would blank any text it is concatenated to, so callers test or coalesce
// the value first.
#define MOEDA(v) "replace(to_char(round(" v ", 2), 'FM999999990.00'), '.', ',')"
} // namespace

// Selecting from a one-row dummy table with LEFT JOINs makes this return exactly one row even when
// both configuration tables are empty; the coalesces then supply the defaults. Where a table has
// several rows, the lowest codconfiguracao wins. A paper width of 0 counts as not set and becomes
// 80, as NULL does.
const QString QConfiguracaoV3 = QStringLiteral(
    "SELECT " DESTINO("impressora_guiabalcao") ", " DESTINO("impressora_guiaentrega") ", "
    DESTINO("impressora_conferencia") ", " DESTINO("impressora_etiquetaentrega") ", "
    DESTINO("impressora_promissoria") ", " DESTINO("impressora_retirada") ","
    " coalesce(c2.visualizarimpressaorestaurante, false) AS visualizarimpressaorestaurante,"
    " coalesce(c2.guia_producao_agrupada_mesa, false) AS guia_producao_agrupada_mesa,"
    " coalesce(c2.rest_senha_retirada_mesa, false) AS rest_senha_retirada_mesa,"
    " coalesce(c2.rest_senha_retirada_balcao, false) AS rest_senha_retirada_balcao,"
    " coalesce(c2.rest_modelo_guia_retirada, 1) AS rest_modelo_guia_retirada,"
    " coalesce(c2.rest_imagemconta, '') AS rest_imagemconta,"
    " coalesce(c2.app_mesa_conta_naoexibir_obsitem, false) AS app_mesa_conta_naoexibir_obsitem,"
    " coalesce(c2.restguiacontaaoinvezdapromissoria, false) AS restguiacontaaoinvezdapromissoria,"
    " coalesce(c.produtoagrupadotablet, false) AS produtoagrupadotablet,"
    " coalesce(nullif(c2.rest_largura_papel, 0), 80) AS rest_largura_papel"
    "  FROM (SELECT 1 AS um) u"
    "  LEFT JOIN LATERAL (SELECT * FROM configuracao2 ORDER BY codconfiguracao LIMIT 1) c2 ON true"
    "  LEFT JOIN LATERAL (SELECT * FROM configuracao ORDER BY codconfiguracao LIMIT 1) c ON true");

// Returns one row per head item and printer. A NULL :sequencias takes the whole order, '12,15'
// just those two, and an empty string none. A head item gets its own printers and, when the
// setting is on, those of its children. Each may then be swapped for the seller's redirect, which
// is ignored if its target is unusable. Swaps can land twice on one printer: with printers 3 and 5
// and a redirect from 3 to 5, efetivas keeps a single row for 5, with the smallest ordem. An item
// without a usable printer yields no row. via_item numbers an item's copies from 1.
const QString QListaItensProducaoV3 = QStringLiteral(
    "WITH cfg AS ("
    " SELECT coalesce((SELECT imprimirproducao_impressora_produto_filho FROM configuracao2"
    "                   ORDER BY codconfiguracao LIMIT 1), false) AS filho,"
    "        coalesce((SELECT utilizarimprssorafuncionario FROM configuracao"
    "                   ORDER BY codconfiguracao LIMIT 1), false) AS redir),"
    ITENS_PEDIDO("") ","
    "principais AS ("
    " SELECT b.* FROM blocos b"
    "  WHERE b.principal = b.sequencia AND " MESALTO_PEDE_PAPEL("b")
    "    AND coalesce(b.tipoproduto, '') <> 'Acréscimo'"
    "    AND (CAST(:sequencias AS text) IS NULL"
    "         OR b.sequencia = ANY (string_to_array(CAST(:sequencias AS text), ',')::int[]))),"
    "ligadas AS ("
    " SELECT b.sequencia AS principal, b.codvendedor, e.impressora_id, e.ordem, true AS proprio"
    "   FROM principais b"
    "   JOIN impressora_produto_efetiva e ON e.codproduto = b.codproduto"
    "   JOIN impressora i ON i.id = e.impressora_id AND " USAVEL("i")
    " UNION ALL"
    " SELECT f.principal, b.codvendedor, e.impressora_id, 1, false"
    "   FROM blocos f"
    "   JOIN principais b ON b.sequencia = f.principal"
    "   JOIN impressora_produto_efetiva e ON e.codproduto = f.codproduto"
    "   JOIN impressora i ON i.id = e.impressora_id AND " USAVEL("i")
    "  WHERE f.principal <> f.sequencia AND (SELECT filho FROM cfg)),"
    "redirecionadas AS ("
    " SELECT l.principal, coalesce(r.destino, l.impressora_id) AS impressora_id,"
    "        CASE WHEN r.destino IS NOT NULL OR NOT l.proprio THEN 1 ELSE l.ordem END AS ordem"
    "   FROM ligadas l"
    "   LEFT JOIN vendedor v ON v.codvendedor = l.codvendedor"
    "   LEFT JOIN LATERAL (SELECT f.impressora_destino_id AS destino FROM impressora_funcionario f"
    "                        JOIN impressora d ON d.id = f.impressora_destino_id AND " USAVEL("d")
    "                       WHERE (SELECT redir FROM cfg) AND f.codfuncionario = v.codfuncionario"
    "                         AND f.impressora_origem_id = l.impressora_id LIMIT 1) r ON true),"
    "efetivas AS (SELECT principal, impressora_id, min(ordem) AS ordem FROM redirecionadas"
    "              GROUP BY principal, impressora_id),"
    "textos AS ("
    " SELECT f.principal,"
    "        string_agg(E'\\n  + ' || fn_impressao_qtd(f.quantidade) || ' ' || coalesce(f.descproduto, ''), ''"
    "                   ORDER BY f.sequencia) AS linhas,"
    "        bool_or(NOT f.componente) AS tem_acrescimo"
    "   FROM blocos f WHERE f.principal <> f.sequencia GROUP BY f.principal)"
    "SELECT b.codpedido, m.nome::varchar(10) AS mesa, b.codproduto, pr.descricao::varchar(50) AS descricao,"
    "       (CASE WHEN coalesce(t.tem_acrescimo, false) THEN fn_impressao_obs_sem_acrescimo(b.observacoes)"
    "             ELSE coalesce(b.observacoes, '') END"
    "        || CASE WHEN btrim(coalesce(b.referencia, '')) <> '' THEN ' - ' || b.referencia ELSE '' END"
    "       )::varchar(2000) AS observacoes,"
    "       round(b.quantidade, 4) AS quantidade, e.impressora_id, i.impressora, i.nome AS nome_impressora,"
    "       e.ordem, b.sequencia, b.datahorainsercao, b.impressao, v.nome::varchar(50) AS nome,"
    "       v.codfuncionario, b.datahoraimpressao, b.prioridade, p.localizacao::varchar(50) AS localizacao,"
    "       b.rodizio, (" CLIENTE_DO_PEDIDO("nomecliente", "nomemesacliente") ")::varchar(100) AS nomecliente,"
    "       CASE WHEN b.impressao = '2' THEN 'CANCELAR' ELSE ' ' END AS impressao_situacao,"
    // a dish moved to another table is cancelled here with the reason the
    // move writes ("Transferência para " and the table, mesa::
    // PrefixoMotivoTransferencia): its "CANCELAR" says where it went, so it
    // is not thrown away
    "       (CASE WHEN b.impressao = '2' AND b.situacao = 'Cancelado'"
    "              AND b.motivocancelamento LIKE 'Transferência para %' THEN b.motivocancelamento"
    "             ELSE '' END)::varchar(255) AS transferencia,"
    "       (coalesce(pr.descricao, '') || coalesce(t.linhas, ''))::varchar(2000) AS bloco_descricao,"
    "       row_number() OVER (PARTITION BY b.sequencia ORDER BY i.impressora, e.impressora_id) AS via_item,"
    // a row of the order still queued keeps the history of the run before
    "       (SELECT bool_or(x.historico_impressao IS NOT NULL) FROM itens x"
    "         WHERE x.impressao IN ('0', '2')) AS tem_historico"
    // each printer's row reaches its item by key: no join of two
    // intermediate results, whose row estimates are guesses
    "  FROM efetivas e"
    "  JOIN produtopedido b ON b.sequencia = e.principal"
    "  JOIN produto pr ON pr.codproduto = b.codproduto"
    "  JOIN impressora i ON i.id = e.impressora_id"
    "  JOIN pedido p ON p.codpedido = b.codpedido"
    // the table the order was last at, whatever it holds now
    "  LEFT JOIN mesa m ON m.codmesa = p.codmesa"
    "  LEFT JOIN vendedor v ON v.codvendedor = b.codvendedor"
    "  LEFT JOIN textos t ON t.principal = b.sequencia"
    " ORDER BY b.datahorainsercao, b.sequencia, i.impressora");

// The two lists are paired by position: '12,15' with '0,2' marks item 12 only if it is still '0'
// and item 15 only if it is still '2'. An item cancelled after it was read as '0' is now '2', so
// it fails the match and stays queued for its cancellation paper. If one list is shorter, the gap
// is filled with NULL and matches nothing. Children are reached through RETURNING because the
// outer UPDATE cannot see the rows the first one changed. The affected-row count is that of the
// children, not of the marked items.
const QString QAtualizaImpressaoItens = QStringLiteral(
    "WITH alvo AS (SELECT * FROM unnest(string_to_array(CAST(:sequencias AS text), ',')::int[],"
    "                                   string_to_array(CAST(:estados AS text), ',')) AS a(seq, estado)),"
    "marcados AS ("
    " UPDATE produtopedido p SET impressao = '1', datahoraimpressao = localtimestamp"
    "   FROM alvo WHERE p.codpedido = ANY(string_to_array(CAST(:codpedido AS text), ',')::int[])"
    "    AND p.sequencia = alvo.seq AND p.impressao = alvo.estado"
    " RETURNING p.sequencia)"
    "UPDATE produtopedido c SET impressao = '1', datahoraimpressao = localtimestamp"
    " WHERE c.codpedido = ANY(string_to_array(CAST(:codpedido AS text), ',')::int[]) AND c.impressao IN ('0', '2')"
    "   AND (c.seq_principal_adicional IN (SELECT sequencia FROM marcados)"
    "        OR c.sequenciaacrescimo IN (SELECT sequencia FROM marcados))");

// Closes queued children that no longer have a queued parent to carry them onto paper. With child
// 13 pointing at item 12, 13 stays queued while 12 is '0' or '2' and is marked once 12 is '1'. A
// child whose reference matches no sequencia in its order is marked as well. The CASE has to
// prefer seq_principal_adicional over sequenciaacrescimo, as ITENS_PEDIDO does, or the two would
// disagree on who the parent is.
const QString QAtualizaFilhoPendenteV3 = QStringLiteral(
    "UPDATE produtopedido c SET impressao = '1', datahoraimpressao = localtimestamp"
    " WHERE c.codpedido = ANY(string_to_array(CAST(:codpedido AS text), ',')::int[]) AND c.impressao IN ('0', '2')"
    "   AND (coalesce(c.seq_principal_adicional, 0) > 0 OR coalesce(c.sequenciaacrescimo, 0) > 0)"
    "   AND NOT EXISTS (SELECT 1 FROM produtopedido p"
    "                    WHERE p.codpedido = c.codpedido AND p.impressao IN ('0', '2')"
    "                      AND p.sequencia = CASE WHEN coalesce(c.seq_principal_adicional, 0) > 0"
    "                                             THEN c.seq_principal_adicional ELSE c.sequenciaacrescimo END)");

// The number and its novo flag come from the database function. cancelada is the highest
// production number among the order's items queued as cancellations, and NULL when there are none.
const QString QSequenciaProducaoV3 = QStringLiteral(
    "SELECT s.numero, s.novo,"
    "       (SELECT max(sequenciaproducao) FROM produtopedido"
    "         WHERE codpedido = :codpedido AND impressao = '2') AS cancelada"
    "  FROM fn_rest_sequencia_producao(:codpedido) s");

// Lists the valid items that carry production number :numero, with the same header text repeated
// on each row. Blank customer, phone and attendant lines are left out of the header instead of
// printing an empty label, and its date is the time of printing, not of the order. A child is
// chosen by its own sequenciaproducao, not by its parent's. False sorts before true, so item 12
// comes first and its additions 13 and 14 follow with "+ " in front.
const QString QRetiradaMesaV3 = QStringLiteral(
    "WITH " ITENS_PEDIDO("AND pp.situacao = 'Válido'") ","
    "cab AS ("
    " SELECT p.codpedido,"
    "        (CASE WHEN btrim(coalesce(p.localizacao, '')) <> ''"
    "              THEN 'COMANDA: ' || coalesce(m.nome, '') || E'\\n' || 'NA MESA: ' || p.localizacao"
    "              ELSE 'MESA: ' || coalesce(m.nome, '') END"
    "         || CASE WHEN btrim(coalesce(c.nomecliente, '')) <> '' THEN E'\\nCLIENTE: ' || c.nomecliente ELSE '' END"
    "         || CASE WHEN btrim(coalesce(c.nomecliente2, '')) <> '' THEN E'\\n' || c.nomecliente2 ELSE '' END"
    "         || CASE WHEN btrim(coalesce(c.telefonecliente, '')) <> '' THEN E'\\nTELEFONE: ' || c.telefonecliente ELSE '' END"
    "         || CASE WHEN btrim(coalesce(v.nome, '')) <> '' THEN E'\\nATENDENTE: ' || v.nome ELSE '' END"
    "         || E'\\nPEDIDO: ' || p.codpedido || '   ' || to_char(localtimestamp, 'DD/MM/YYYY HH24:MI')"
    "        )::varchar(1000) AS dados"
    "   FROM pedido p LEFT JOIN mesa m ON m.codmesa = p.codmesa LEFT JOIN vendedor v ON v.codvendedor = p.codvendedor"
    "   CROSS JOIN LATERAL (SELECT " CLIENTE_DO_PEDIDO("nomecliente", "nomemesacliente") " AS nomecliente,"
    "                              " CLIENTE_DO_PEDIDO("nomecliente2", "nomecliente2") " AS nomecliente2,"
    "                              " CLIENTE_DO_PEDIDO("telefonecliente", "telefonecliente") " AS telefonecliente) c"
    "  WHERE p.codpedido = :codpedido)"
    "SELECT b.codpedido AS documento, CAST(:numero AS integer) AS numero, cab.dados, b.sequencia,"
    "       round(b.quantidade, 4) AS quantidade,"
    "       CASE WHEN b.principal <> b.sequencia THEN '+ ' ELSE '' END || coalesce(b.descproduto, '')"
    "       || CASE WHEN btrim(coalesce(b.observacoes, '')) <> '' THEN E'\\n' || btrim(b.observacoes) ELSE '' END AS descricao"
    "  FROM blocos b CROSS JOIN cab"
    " WHERE b.sequenciaproducao = CAST(:numero AS integer)"
    " ORDER BY b.principal, b.principal <> b.sequencia, b.sequencia");

// Appends a dated line with the reason to each pending item, adding a line break only when there
// is earlier history. :impressora_id 0 reaches every pending item of the document. Otherwise an
// item qualifies if its product is bound to that printer or if it is named in :sequencias, which
// covers items that got there by a redirect the product's own binding does not show. A NULL or
// empty :sequencias adds none. :motivo must not be NULL, because concatenating NULL would replace
// the stored history with NULL.
#define HISTORICO(tabela, doc, pendente) \
    "UPDATE " tabela " x SET historico_impressao =" \
    "       CASE WHEN coalesce(x.historico_impressao, '') = '' THEN '' ELSE x.historico_impressao || E'\\n' END" \
    "       || to_char(localtimestamp, 'DD/MM/YYYY HH24:MI:SS') || '  ' || CAST(:motivo AS text)" \
    " WHERE x." doc " = :coddoc AND " pendente \
    "   AND (CAST(:impressora_id AS integer) = 0 OR EXISTS (SELECT 1 FROM impressora_produto_efetiva e" \
    "          WHERE e.codproduto = x.codproduto AND e.impressora_id = CAST(:impressora_id AS integer))" \
    "        OR x.sequencia = ANY (string_to_array(coalesce(CAST(:sequencias AS text), ''), ',')::int[]))"

// An order item is pending while '0' or '2', so a failed cancellation ticket is recorded just like
// a failed new item.
const QString QHistoricoMesaV3 = QStringLiteral(HISTORICO("produtopedido", "codpedido", "x.impressao IN ('0', '2')"));
// Delivery items use another convention: NULL is what marks them as pending here, so the two
// conditions cannot be interchanged.
const QString QHistoricoEntregaV3 = QStringLiteral(HISTORICO("produtoentrega", "codentrega", "x.impressao IS NULL"));
// Touches only items still queued. Once an item is marked '1' its history is out of reach and
// stays on the row, so clearing has to come before marking if the text is to go. This also resets
// tem_historico in the production list, which looks at queued rows alone.
const QString QLimpaHistoricoMesaV3 = QStringLiteral(
    "UPDATE produtopedido SET historico_impressao = NULL"
    " WHERE codpedido = :coddoc AND impressao IN ('0', '2') AND historico_impressao IS NOT NULL");
// The delivery counterpart, with NULL as the pending state; an item whose impressao has been
// filled in keeps its history.
const QString QLimpaHistoricoEntregaV3 = QStringLiteral(
    "UPDATE produtoentrega SET historico_impressao = NULL"
    " WHERE codentrega = :coddoc AND impressao IS NULL AND historico_impressao IS NOT NULL");

// The database function does the numbering, and :gerar is handed to it unchanged. The columns have
// the same names as the first two of QSequenciaProducaoV3.
const QString QSenhaBalcaoV3 = QStringLiteral(
    "SELECT numero, novo FROM fn_rest_senha_balcao(:codentrega, :gerar)");

// Both tables come as the transfer row recorded them, with no join to mesa, so what the table
// holds now does not affect the result.
const QString QTransferenciaMesa = QStringLiteral(
    "SELECT codtransf, mesaorigem, mesadestino, impressao, codpedido FROM transfmesaimpressao WHERE codtransf = :codtransf");

// DISTINCT leaves one row per printer however many items share it. Items count whatever their
// situation or print state, so a printer that only received a since-cancelled dish is included.
// Seller redirects are not applied here, unlike in the production list.
const QString QImpressoraTransferenciaV3 = QStringLiteral(
    "SELECT DISTINCT i.id AS impressora_id, i.impressora, i.nome AS nome_impressora"
    "  FROM produtopedido pp"
    "  JOIN impressora_produto_efetiva e ON e.codproduto = pp.codproduto"
    "  JOIN impressora i ON i.id = e.impressora_id AND " USAVEL("i")
    " WHERE pp.codpedido = :codpedido"
    " ORDER BY i.impressora, i.id");

// The bill header, one row per order. A registered customer's name wins, then the name on the
// order, then the table's. Payments count net of change and without cancelled ones: 100 handed
// over with 20 change adds 80, and no payment at all gives 0, not NULL. The share per person is
// rounded, so 100 among 3 shows 33.33 and the shares add up to 99.99. disponivel is the credit
// limit less receivables with nothing received yet: limit 500 with 120 open gives 380, and 0
// without a registered customer. restante stops at 0 when overpaid.
const QString QConta = QStringLiteral(
    "SELECT p.codpedido, p.codmesa, coalesce(p.fechado, false) AS fechado,"
    "       coalesce(nullif(e.nomefantasia, ''), e.razaosocial) AS emitente, e.telefone AS telefoneemitente,"
    "       m.nome,"
    "       (CASE WHEN coalesce(p.codcliente, 0) > 0 THEN cl.razaosocialnome"
    "             WHEN coalesce(p.nomemesacliente, '') <> '' THEN p.nomemesacliente"
    "             WHEN coalesce(m.nomecliente, '') <> ''"
    // the table's name is its current party's: only that order's bill, or an
    // open order's where the table names no order
    "                  AND (m.codpedido = p.codpedido OR (coalesce(m.codpedido, 0) = 0 AND NOT coalesce(p.fechado, false)))"
    "             THEN m.nomecliente END)::varchar(100) AS nomecliente,"
    "       p.datahoraabertura, coalesce(p.valortotalproduto, 0) AS valortotalproduto,"
    "       coalesce(p.acrescimo, 0) AS totalcomissao, coalesce(p.acrescimopedido, 0) AS acrescimopedido,"
    "       coalesce(p.descontopedido, 0) AS descontopedido, coalesce(p.valortotalnf, 0) AS valortotalnf,"
    "       pg.valorpago,"
    "       round(CASE WHEN coalesce(p.numpessoas, 0) > 1 THEN coalesce(p.valortotalnf, 0) / p.numpessoas"
    "                  ELSE coalesce(p.valortotalnf, 0) END, 2) AS valorporpessoa,"
    "       cfg.msgrodapeconta,"
    "       CASE WHEN coalesce(p.codcliente, 0) > 0"
    "            THEN coalesce(cl.limite, 0) - greatest(coalesce((SELECT sum(cr.valor) FROM contasareceber cr"
    "                   WHERE cr.codcliente = p.codcliente AND coalesce(cr.valorrecebido, 0) = 0), 0), 0)"
    "            ELSE 0 END AS disponivel,"
    "       CASE WHEN pg.valorpago >= coalesce(p.valortotalnf, 0) THEN 0"
    "            ELSE coalesce(p.valortotalnf, 0) - pg.valorpago END AS restante"
    "  FROM pedido p"
    "  LEFT JOIN mesa m ON m.codmesa = p.codmesa"
    "  LEFT JOIN cliente cl ON cl.codcliente = p.codcliente"
    "  LEFT JOIN LATERAL (SELECT * FROM emitente LIMIT 1) e ON true"
    "  LEFT JOIN LATERAL (SELECT msgrodapeconta FROM configuracao ORDER BY codconfiguracao LIMIT 1) cfg ON true"
    "  LEFT JOIN LATERAL (SELECT coalesce(sum(coalesce(x.valorpago, 0) - coalesce(x.troco, 0)), 0) AS valorpago"
    "                       FROM pagamentoparcial x"
    "                      WHERE x.codpedido = p.codpedido AND NOT coalesce(x.cancelado, false)) pg ON true"
    " WHERE p.codpedido = :codpedido");

// Children become text under their head item. A 20.00 dish with a 3.00 component prints "R$ 3,00"
// on the component's line and "Total do item: R$ 23,00", while the valortotal column stays 20.00.
// A child whose parent the filter removed becomes its own principal and gets its own row. chave
// controls merging: with :agrupado, items with neither children nor a note share key 0, so 1 and 2
// units of the same drink at 8.00 become one row of 3 for 24.00. The rest keep their sequencia and
// stay apart. :semobs drops the notes, which lets noted items merge too.
const QString QItensContaV3 = QStringLiteral(
    "WITH " ITENS_PEDIDO("AND pp.situacao = 'Válido' AND NOT coalesce(pp.rodizio, false)") ","
    "filhos AS ("
    " SELECT f.principal,"
    "        string_agg('  + ' || fn_impressao_qtd(f.quantidade) || ' ' || coalesce(f.descproduto, '')"
    "                   || CASE WHEN f.componente AND f.valorunitario > 0 AND f.valortotal > 0"
    "                           THEN '  R$ ' || " MOEDA("f.valortotal") " ELSE '' END,"
    "                   E'\\n' ORDER BY f.sequencia) AS linhas,"
    "        sum(CASE WHEN f.componente AND f.valorunitario > 0 AND f.valortotal > 0 THEN f.valortotal ELSE 0 END) AS extra"
    "   FROM blocos f WHERE f.principal <> f.sequencia GROUP BY f.principal),"
    "linhas AS ("
    " SELECT m.sequencia, m.codproduto, m.quantidade, m.valorunitario, m.valortotal,"
    "        m.descproduto AS descricao, m.referencia::varchar(100) AS referencia,"
    "        CASE WHEN coalesce(f.extra, 0) > 0"
    "             THEN '  = Total do item: R$ ' || " MOEDA("coalesce(m.valortotal, 0) + f.extra") " END AS total_item,"
    "        f.linhas,"
    "        CASE WHEN NOT CAST(:semobs AS boolean) AND btrim(coalesce(m.observacoes, '')) <> ''"
    "             THEN '  Obs.: ' || btrim(m.observacoes) END AS obs,"
    "        f.principal IS NOT NULL AS tem_filhos"
    "   FROM blocos m LEFT JOIN filhos f ON f.principal = m.sequencia"
    "  WHERE m.principal = m.sequencia AND coalesce(m.tipoproduto, '') <> 'Acréscimo'),"
    "montadas AS ("
    " SELECT l.*,"
    "        (coalesce(l.descricao, '') || coalesce(E'\\n' || l.linhas, '') || coalesce(E'\\n' || l.total_item, ''))::varchar(2000)"
    "          AS bloco_descricao,"
    "        coalesce(array_to_string(ARRAY[l.obs, l.linhas, l.total_item], E'\\n'), '')::varchar(2000) AS subitens_descricao,"
    "        CASE WHEN CAST(:agrupado AS boolean) AND NOT l.tem_filhos AND l.obs IS NULL THEN 0 ELSE l.sequencia END AS chave"
    "   FROM linhas l)"
    "SELECT codproduto, round(sum(quantidade), 4) AS quantidade, valorunitario, sum(valortotal) AS valortotal,"
    "       descricao, referencia, bloco_descricao, subitens_descricao"
    "  FROM montadas"
    " GROUP BY chave, codproduto, descricao, valorunitario, referencia, bloco_descricao, subitens_descricao"
    " ORDER BY descricao, referencia, min(sequencia)");

// Splits the bill by reference, trimmed and in capitals so that "ana " and "ANA" add up together.
// A line without a reference takes its principal's, and what is still blank is dropped at the end.
// Additions linked to a parent, other than components, are not summed. The surcharge is spread in
// proportion: acrescimo 10 on products of 100 turns a 40.00 reference into 44.00. The CASE avoids
// dividing by a zero product total. Rounding is per reference, so the parts can differ from the
// whole by cents.
const QString QReferenciaConta = QStringLiteral(
    "WITH " ITENS_PEDIDO("AND pp.situacao = 'Válido' AND NOT coalesce(pp.rodizio, false)") ","
    "refs AS ("
    " SELECT b.valortotal,"
    "        upper(btrim(CASE WHEN btrim(coalesce(b.referencia, '')) <> '' THEN b.referencia"
    "                         ELSE (SELECT m.referencia FROM itens m WHERE m.sequencia = b.principal) END)) AS referencia"
    "   FROM blocos b"
    "  WHERE b.componente OR b.ref = 0 OR b.principal = b.sequencia)"
    "SELECT r.referencia::varchar(100) AS referencia,"
    "       round(sum(coalesce(r.valortotal, 0)) * (1 + CASE WHEN coalesce(p.valortotalproduto, 0) = 0 THEN 0"
    "             ELSE coalesce(p.acrescimo, 0) / p.valortotalproduto END), 2) AS totalporreferencia"
    "  FROM refs r CROSS JOIN pedido p"
    " WHERE p.codpedido = :codpedido AND coalesce(r.referencia, '') <> ''"
    " GROUP BY r.referencia, p.acrescimo, p.valortotalproduto"
    " ORDER BY r.referencia");

// Reads no table: it turns two parameters into one row, or into none when :tipo is NULL or empty,
// so the caller can tell there was no request. 'C' means card, and any other value falls to
// "Dinheiro". The card label is exactly 14 characters, the full width of its cast.
const QString QContaApp = QStringLiteral(
    "SELECT CAST(:nome AS text)::varchar(100) AS solicitante,"
    "       (CASE CAST(:tipo AS text) WHEN 'C' THEN 'Maquina Cartão' ELSE 'Dinheiro' END)::varchar(14) AS tipo"
    " WHERE coalesce(CAST(:tipo AS text), '') <> ''");

// Counts the order's receivables whether or not they have been paid; the answer is always one row,
// with 0 when there are none.
const QString QContaCRPedido = QStringLiteral(
    "SELECT count(*) AS qtd FROM contasareceber WHERE codpedido = :codpedido");

// Locks the table's row until the transaction ends, so it protects nothing outside one. The
// subselect reads the order without locking it, and an order without a table returns no row and
// locks nothing.
const QString QTravaMesaDoPedido = QStringLiteral(
    "SELECT m.codmesa FROM mesa m WHERE m.codmesa = (SELECT p.codmesa FROM pedido p WHERE p.codpedido = :codpedido)"
    "   FOR UPDATE OF m");
// Waits for any other holder of the order's row, then returns its values with the lock held, so
// fechado can be relied on until the transaction ends. codmesa comes back too, which lets a caller
// compare it with the table locked by QTravaMesaDoPedido.
const QString QTravaPedido = QStringLiteral(
    "SELECT codmesa, coalesce(fechado, false) AS fechado FROM pedido WHERE codpedido = :codpedido FOR UPDATE");

// Setting the flag again is harmless, and an unknown table changes no row and raises no error. The
// placeholder is in capitals here, unlike in the other statements.
const QString QBloqueiaMesa = QStringLiteral("UPDATE MESA SET fecharmesa = TRUE WHERE CODMESA = :CODMESA");

// One row per payment not cancelled, with the order's totals repeated on each. For a bill of 100
// with payments of 60 and 30, both rows show valorpago 90 and restante 10. An order without
// payments returns no rows, so the header data is missing as well. Payments made at the same time
// are ordered by their key, which keeps reprints in the same sequence.
const QString QPagamentosMesa = QStringLiteral(
    "SELECT coalesce(nullif(e.nomefantasia, ''), e.razaosocial) AS emitente, e.telefone AS telefoneemitente,"
    "       p.codpedido, m.nome, p.datahoraabertura, x.nomepagador, f.descricao AS formapagamento,"
    "       coalesce(x.valorpago, 0) - coalesce(x.troco, 0) AS valorpagamento, x.horapagamento,"
    "       coalesce(p.valortotalnf, 0) AS valortotalnf, t.pago AS valorpago,"
    "       greatest(coalesce(p.valortotalnf, 0) - t.pago, 0) AS restante"
    "  FROM pagamentoparcial x"
    "  JOIN pedido p ON p.codpedido = x.codpedido"
    "  LEFT JOIN mesa m ON m.codmesa = p.codmesa"
    "  LEFT JOIN formapagamento f ON f.codformapagamento = x.codformapagamento"
    "  LEFT JOIN LATERAL (SELECT * FROM emitente LIMIT 1) e ON true"
    "  CROSS JOIN LATERAL (SELECT coalesce(sum(coalesce(y.valorpago, 0) - coalesce(y.troco, 0)), 0) AS pago"
    "                        FROM pagamentoparcial y"
    "                       WHERE y.codpedido = p.codpedido AND NOT coalesce(y.cancelado, false)) t"
    " WHERE x.codpedido = :codpedido AND NOT coalesce(x.cancelado, false)"
    " ORDER BY x.horapagamento, x.codpagamentoparcial");

// The alias i is required by USAVEL's argument. Two registrations that share a queue both appear,
// so the id is what tells them apart.
const QString QImpressorasSelecaoV3 = QStringLiteral(
    "SELECT id, nome, impressora FROM impressora i WHERE " USAVEL("i") " ORDER BY nome");

} // namespace mesalto::impressao::sql
