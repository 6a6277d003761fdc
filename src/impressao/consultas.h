#pragma once
// SQL of the print unit's report data module. Every outside value is a
// ":name" parameter.
#include <QString>

namespace mesalto::impressao::sql {

// Destinations resolved to the Windows/CUPS name of an active printer, and
// the switches the unit reads (one row).
extern const QString QConfiguracaoV3;
// A production row that asks for a paper, by its state alone, whatever its
// order became: the rule of a line's print state, stated beside Comandor's
// list of orders (comandor/consultas_comandor.cpp). `pp` is the row's alias.
#define MESALTO_PEDE_PAPEL(pp)                                                                    \
    "(" pp ".impressao IN ('0', '2') AND (" pp ".impressao = '2' OR " pp ".situacao = 'Válido')" \
    " AND " pp ".datahorainsercao >= localtimestamp - interval '1 day')"

// Pending production items of a table order (open or not: the rule above),
// one row per (main item, effective printer). Parameters: codpedido; sequencias (text "1,2,3" to
// restrict to claimed items, NULL for every pending item).
extern const QString QListaItensProducaoV3;
// Marks printed the rows :sequencias ("1,2") still in the states :estados
// ("0,2", one per row), and the pending children of the rows it marked, of
// the orders :codpedido (one code, or several as "1,2").
extern const QString QAtualizaImpressaoItens;
// The pending children of the orders :codpedido ("1" or "1,2") whose main
// row is no longer pending.
extern const QString QAtualizaFilhoPendenteV3;
extern const QString QSequenciaProducaoV3;
extern const QString QRetiradaMesaV3;
extern const QString QHistoricoMesaV3;
extern const QString QHistoricoEntregaV3;
extern const QString QLimpaHistoricoMesaV3;
extern const QString QLimpaHistoricoEntregaV3;
extern const QString QSenhaBalcaoV3;
extern const QString QTransferenciaMesa;
extern const QString QImpressoraTransferenciaV3;
extern const QString QConta;
extern const QString QItensContaV3;
extern const QString QReferenciaConta;
extern const QString QContaApp;
extern const QString QContaCRPedido;
// The bill's locks, in the system's order: the order's table row, then the order.
extern const QString QTravaMesaDoPedido;
extern const QString QTravaPedido;
extern const QString QBloqueiaMesa;
extern const QString QPagamentosMesa;
extern const QString QImpressorasSelecaoV3;

} // namespace mesalto::impressao::sql
