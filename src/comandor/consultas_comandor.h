#pragma once
// SQL of the print-control program's data module: the queue lists, the
// claims that keep two programs from printing one job, and the marks.
#include <QString>

namespace mesalto::comandor::sql {

// Deliveries with at least one item still to print.
extern const QString QListaEntrega;
// Marks printed the listed items still pending (:codentrega, :sequencias).
extern const QString QAtualizaImpressoesEntrega;
// Start-up reset: odd delivery states become '1'.
extern const QString QAcertaImpressaoEntrega;
// Pending bill requests of orders dated from :hoje - 10 days to :hoje.
extern const QString QListaConta;
extern const QString QLocalizaImpressoraContaFuncionarioV3;
// The pending requests of :codpedido, one codsolicitacao a row.
extern const QString QSolicitacoesPendentes;
// Marks the requests :codigos ("1,2") of :codpedido printed and forgets
// their papers, in one statement.
extern const QString QAtualizaSolicitacaoConta;
extern const QString QListaCancelamentoEntrega;
extern const QString QListaTransferenciaMesa;
extern const QString QTransferenciaPendente;
extern const QString QAtualizaImpressaoTransf;
// Table orders, open or not, with a row asking for a paper on a usable
// printer (the rule of a line's print state is stated beside it).
extern const QString QListaImpressaoV3;
extern const QString QConfiguracao;
extern const QString TabConfiguracao2;

} // namespace mesalto::comandor::sql
