#pragma once
// SQL of the print-control program's data module: the queue lists, the
// claims that keep two programs from printing one job, and the marks.
#include <QString>

namespace mesalto::comandor::sql {

// Deliveries with at least one item still to print.
extern const QString QListaEntrega;
// Claims the pending items of :codentrega (FOR UPDATE SKIP LOCKED): how many
// are pending and the claimed sequences ("1,2,3", NULL when none).
extern const QString QReservaEntrega;
// Marks printed the claimed items (:codentrega, :sequencias).
extern const QString QAtualizaImpressoesEntrega;
// Start-up reset: odd delivery states become '1'.
extern const QString QAcertaImpressaoEntrega;
// Pending bill requests of orders dated from :hoje - 10 days to :hoje.
extern const QString QListaConta;
extern const QString QLocalizaImpressoraContaFuncionarioV3;
// Claims the pending requests of :codpedido; the claimed codes ("1,2").
extern const QString QReservaSolicitacoes;
extern const QString QAtualizaSolicitacaoConta;
extern const QString QListaTransferenciaMesa;
extern const QString QReservaTransferencia;
extern const QString QAtualizaImpressaoTransf;
// Open table orders with items to print on a usable printer.
extern const QString QListaImpressaoV3;
// Claims the pending items of :codpedido: pending and claimed counts.
extern const QString QReservaPedido;
extern const QString QConfiguracao;
extern const QString TabConfiguracao2;

} // namespace mesalto::comandor::sql
