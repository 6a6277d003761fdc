#include "comandor/consultas_comandor.h"

#include "impressao/consultas.h"

namespace mesalto::comandor::sql {

#define USAVEL(a) a ".ativo AND btrim(coalesce(" a ".impressora, '')) <> ''"
#define LISTA(p) "string_to_array(CAST(" p " AS text), ',')::int[]"

// Driven by the partial index of pending items, so a table of printed rows
// costs nothing.
const QString QListaEntrega = QStringLiteral(
    "SELECT e.codentrega, CAST(NULL AS varchar(1)) AS impressao, coalesce(e.fichaapp, false) AS "
    "fichaapp,"
    "       coalesce(e.ficha, false) AS ficha"
    "  FROM (SELECT DISTINCT codentrega FROM produtoentrega WHERE impressao IS NULL) p"
    "  JOIN entrega e ON e.codentrega = p.codentrega"
    " ORDER BY e.codentrega");

const QString QAtualizaImpressoesEntrega = QStringLiteral(
    "UPDATE produtoentrega SET impressao = '1'"
    " WHERE codentrega = :codentrega AND impressao IS NULL AND sequencia = ANY (" LISTA(":sequencias") ")");

// A held line ('R': an entry not yet finished, or a cancelled order) is no
// odd state.
const QString QAcertaImpressaoEntrega = QStringLiteral(
    "UPDATE produtoentrega SET impressao = '1' WHERE impressao IS NOT NULL AND impressao <> '1'"
    " AND impressao <> 'R'");

const QString QListaConta =
    QStringLiteral("SELECT s.codsolicitacao, s.codmesa, s.codpedido, s.impressao, s.pagamento, "
                   "s.codfuncionario, f.nome"
                   "  FROM solicitacaoconta s"
                   "  JOIN pedido p ON p.codpedido = s.codpedido"
                   "  LEFT JOIN funcionario f ON f.codfuncionario = s.codfuncionario"
                   " WHERE s.impressao = 0"
                   "   AND p.dataemisao BETWEEN CAST(:hoje AS date) - 10 AND CAST(:hoje AS date)"
                   " ORDER BY s.codsolicitacao");

// The switch is read in the statement, so turning it on needs no restart.
const QString QLocalizaImpressoraContaFuncionarioV3 =
    QStringLiteral("SELECT i.impressora AS nomeimpressora"
                   "  FROM impressora_conta_funcionario icf"
                   "  JOIN impressora i ON i.id = icf.impressora_id AND " USAVEL(
                       "i") " WHERE icf.codfuncionario = :codfuncionario"
                            "   AND coalesce((SELECT utilizarimprssorafuncionario FROM "
                            "configuracao ORDER BY codconfiguracao LIMIT 1), false)");

const QString QSolicitacoesPendentes = QStringLiteral(
    "SELECT codsolicitacao FROM solicitacaoconta"
    " WHERE codpedido = :codpedido AND impressao = 0 ORDER BY codsolicitacao");

// No trigger forgets the bill's papers: the marking does, in the same
// statement (a data-modifying WITH runs whether or not it is read).
const QString QAtualizaSolicitacaoConta = QStringLiteral(
    "WITH marcadas AS ("
    " UPDATE solicitacaoconta SET impressao = 1 WHERE impressao = 0 AND codsolicitacao = ANY (" LISTA(":codigos") "))"
    "DELETE FROM impressao_papel"
    " WHERE tabela = 'solicitacaoconta' AND documento = :codpedido AND sequencia = ANY (" LISTA(":codigos") ")");

// The cancellation guides of counter and delivery orders of the last day
// still to print, by the partial index of the pending ones.
const QString QListaCancelamentoEntrega = QStringLiteral(
    "SELECT codcancelamento, codentrega FROM cancelamentoentrega"
    " WHERE impressao = 0 AND datahora > localtimestamp - interval '1 day' ORDER BY codcancelamento");

const QString QListaTransferenciaMesa = QStringLiteral(
    "SELECT codtransf, mesaorigem, mesadestino, impressao, codpedido FROM transfmesaimpressao"
    " WHERE impressao = 0 ORDER BY codtransf");

const QString QTransferenciaPendente = QStringLiteral(
    "SELECT codtransf FROM transfmesaimpressao WHERE codtransf = :codtransf AND impressao = 0");

const QString QAtualizaImpressaoTransf = QStringLiteral(
    "UPDATE transfmesaimpressao SET impressao = 1 WHERE codtransf = :codtransf AND impressao = 0");

// The print server's list of table orders, and the one rule of a line's
// print state it follows.
//
// A production row asks for a paper by its state alone: '0' asks for its
// ticket while the row is valid, '2' for its "CANCELAR"; NULL (held) and '1'
// (printed) ask for nothing. What its order became does not count: joined
// into another table, moved, emptied by a move, cancelled whole, paid and
// closed, the row gets its paper exactly once. Exactly once is kept by the
// papers written down per printer before they go (impressao_papel: a paper
// CUPS took is never sent again, whatever the printer or the print server
// did, killed and restarted, link lost, database restarted) and by the
// writers, which change a state only under the row's lock:
//   - a launch holds (NULL) or releases ('0'); a reprint sets '0' again;
//   - a cancellation gives '2' to a printed row, and to a queued one only
//     when a paper of it may be out (written down in '0'); a queued row no
//     paper carries leaves the queue (NULL);
//   - a join copies the absorbed rows in their own state ('0' stays '0',
//     printed stays '1') and moves their papers with them; the absorbed rows
//     leave the queue, their cancellations stay and print; the undo moves
//     state and papers back;
//   - a table cancelled whole takes its queued rows out of the queue; its
//     cancellations stay;
//   - a pass marks '1' only the rows every printer they go to printed.
// Rows inserted more than a day ago are no longer printed.
//
// One row per order with a row asking for a paper on a usable printer, its
// table's name beside it. Read by the partial index of the queue states,
// then each order and table by key: flat with history.
const QString QListaImpressaoV3 = QStringLiteral(
    "SELECT p.codpedido, m.nome AS mesa"
    "  FROM (SELECT DISTINCT pp.codpedido FROM produtopedido pp"
    "         WHERE " MESALTO_PEDE_PAPEL("pp")
    "           AND EXISTS (SELECT 1 FROM impressora_produto_efetiva e"
    "                         JOIN impressora i ON i.id = e.impressora_id AND " USAVEL(
        "i") "                        WHERE e.codproduto = pp.codproduto)) x"
             "  JOIN pedido p ON p.codpedido = x.codpedido"
             "  LEFT JOIN mesa m ON m.codmesa = p.codmesa"
             " ORDER BY p.codpedido");

const QString QConfiguracao = QStringLiteral(
    "SELECT coalesce(utilizarimprssorafuncionario, false) AS utilizarimprssorafuncionario,"
    "       coalesce(utilizarlocalizacaorestaurante, false) AS utilizarlocalizacaorestaurante,"
    "       coalesce(imprimeguiatransfmesa, false) AS imprimeguiatransfmesa"
    "  FROM configuracao ORDER BY codconfiguracao LIMIT 1");

const QString TabConfiguracao2 =
    QStringLiteral("SELECT coalesce(informadataficha, false) AS informadataficha FROM "
                   "configuracao2 ORDER BY codconfiguracao LIMIT 1");

} // namespace mesalto::comandor::sql
