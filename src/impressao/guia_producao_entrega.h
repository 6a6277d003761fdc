#pragma once
// Kitchen guides of delivery ("ENTREGA") and counter ("BALCAO") orders, and
// of orders taken as app fichas. They print through the print unit `u` and
// mark nothing: the caller marks the delivery when the result is true.
//
// Failures to print never raise: the printer's pending items get a dated
// "NAO IMPRESSO" history line and the run goes on. Errors of the queries that
// select what to print reach the caller.
#include <QStringList>

namespace mesalto::impressao {

class TImpressoresRestV3;

// One guide per usable printer the order's items reach (all blocks on every
// printer when the grouped switch of the order's kind is on), with the
// customer's data and, for counter orders with pickup numbers, "SENHA " and a
// pickup guide the first time. In Comandor each printer's paper is written
// down (registro_papeis.h): a printer that printed the pending rows is not
// sent them again, and the answer is true only when every printer printed
// them; with no row pending any more (another program printed and marked
// them) nothing prints and the answer is true. In Mesalto: true when at
// least one guide printed or when nothing had to print (no printer,
// production guides switched off for the kind, a declined question or a
// cancelled printer choice in Mesalto).
// Mesalto may ask and let the operator choose the printer; Comandor never asks.
// With `cancelamento` the order's cancellation guides waiting in the queue
// (ImprimirCancelamentoEntrega) print here, claimed from the print server;
// what did not print is told through AvisoImpressaoEntrega and the print
// server prints it.
bool ImprimirGuiaProducaoV3(TImpressoresRestV3& u, int codEntrega, bool cancelamento,
                            bool ehReimpressao, bool ehAlteracao);
inline bool ImprimirGuiaProducao(TImpressoresRestV3& u, int codEntrega, bool cancelamento,
                                 bool ehReimpressao, bool ehAlteracao) {
    return ImprimirGuiaProducaoV3(u, codEntrega, cancelamento, ehReimpressao, ehAlteracao);
}

// The production of the rows waiting in the delivery queue, written down per
// printer as Comandor writes it down, whichever program prints it (Mesalto's
// local print of imported orders too): ImprimirGuiaProducaoV3 with no flag
// set and Comandor's answer, Mesalto still asking its questions.
// `ehAlteracao`: the guides say "ALTERACAO" (the rows an alteration added).
bool ImprimirGuiaProducaoDaFila(TImpressoresRestV3& u, int codEntrega, bool ehAlteracao = false);

// A cancelled order's cancellation guide, a row of "cancelamentoentrega"
// written with the cancel: the production guide marked "CANCELADO" on each
// printer of the order's products that has not printed it yet, written down
// per printer before it goes, and the row marked printed once every one of
// them printed it (or when nothing is to print: no printer, the guides of the
// kind switched off, a question declined or a printer choice cancelled in
// Mesalto). The caller holds the claim of ("cancelamentoentrega", order).
struct ResultadoCancelamentoEntrega {
    bool impresso = false;    // the row is marked: nothing more to print
    bool naCups = false;      // a paper CUPS still prints: a later pass settles it
    QStringList naoImprimiram; // printers that refused it: the print server prints it
};
ResultadoCancelamentoEntrega ImprimirCancelamentoEntrega(TImpressoresRestV3& u, int codCancelamento);

// App-ficha orders: one small guide per main item and printer (Comandor),
// each written down as above with the pending rows of its block, so only the
// blocks with something new print on a later run of the delivery; Mesalto
// prints nothing and returns true. True when every guide printed or nothing
// had to print (no row pending).
bool ImprimirGuiaProducaoFichaAppV3(TImpressoresRestV3& u, int codEntrega);
inline bool ImprimirGuiaProducaoFichaApp(TImpressoresRestV3& u, int codEntrega) {
    return ImprimirGuiaProducaoFichaAppV3(u, codEntrega);
}

} // namespace mesalto::impressao
