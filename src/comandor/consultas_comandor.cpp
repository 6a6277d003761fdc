#include "comandor/consultas_comandor.h"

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

const QString QAcertaImpressaoEntrega = QStringLiteral(
    "UPDATE produtoentrega SET impressao = '1' WHERE impressao IS NOT NULL AND impressao <> '1'");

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

const QString QListaTransferenciaMesa = QStringLiteral(
    "SELECT codtransf, mesaorigem, mesadestino, impressao, codpedido FROM transfmesaimpressao"
    " WHERE impressao = 0 ORDER BY codtransf");

const QString QTransferenciaPendente = QStringLiteral(
    "SELECT codtransf FROM transfmesaimpressao WHERE codtransf = :codtransf AND impressao = 0");

const QString QAtualizaImpressaoTransf = QStringLiteral(
    "UPDATE transfmesaimpressao SET impressao = 1 WHERE codtransf = :codtransf AND impressao = 0");

const QString QListaImpressaoV3 = QStringLiteral(
    "SELECT p.codpedido, m.nome AS mesa"
    "  FROM (SELECT DISTINCT pp.codpedido FROM produtopedido pp"
    "         WHERE pp.impressao IN ('0', '2')"
    "           AND EXISTS (SELECT 1 FROM impressora_produto_efetiva e"
    "                         JOIN impressora i ON i.id = e.impressora_id AND " USAVEL(
        "i") "                        WHERE e.codproduto = pp.codproduto)) x"
             "  JOIN pedido p ON p.codpedido = x.codpedido"
             "  JOIN mesa m ON m.codmesa = p.codmesa AND m.status = 'ABERTA'"
             " WHERE NOT coalesce(p.fechado, false) AND NOT coalesce(p.cancelado, false)"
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
