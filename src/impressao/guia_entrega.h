#pragma once
// The customer's papers of a delivery ("ENTREGA") or counter ("BALCAO")
// order: the order guide in the configured copies, then the promissory note
// and the delivery labels; or, for a counter order taken as fichas, one ficha
// per unit sold in the configured model.
#include "plataforma/dados/conjunto.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace mesalto::impressao {

class TImpressoresRestV3;

// Order guide of `codEntrega` on the register's delivery or counter guide
// printer (Mesalto: after its questions, or on the operator's choice). Comandor
// first completes the payment rows (AjustaPagamentoEntrega). A missing or
// uninstalled printer logs "Impressora nao encontrada nesta estacao: " and
// prints neither guide nor promissory note; the labels print in every case.
// Query and adjustment errors reach the caller; printing failures are logged.
void ImprimirGuiaEntrega(TImpressoresRestV3& u, int codEntrega);

// The fichas of a counter order in the model of the settings ("MODELO 01" to
// "MODELO 04"; any other prints nothing), on the ficha printer.
void ImprimirFichas(TImpressoresRestV3& u, int codEntrega);

// When the delivery has no payment row but a legacy payment form, writes the
// payment row (and a receivable for a credit form with a customer) and clears
// the legacy columns, in one transaction.
void AjustaPagamentoEntrega(TImpressoresRestV3& u, int codEntrega);

// The guide's customer block, one field a row: `rotulo` ("Nome..:", printed
// bold) and `valor`, from the customer text whose lines are separated by
// carriage returns (or line feeds); a line without a label is all value.
std::unique_ptr<dados::ConjuntoDados> LinhasCliente(const QString& cliente);

// "confrest.ini" [ficha] impressorafichaindividual, trimmed; empty when absent.
QString GetImpressorafichaindividual();

// The ficha's use date: DialogoDataFicha when installed; otherwise the date
// prompt where a person can answer it, and without a display the prompt's
// default answer (`data` as given). False leaves the date unset.
bool ObterDataFichaComGancho(QDateTime& data);

} // namespace mesalto::impressao
