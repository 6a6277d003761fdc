#pragma once
// Kitchen guides of delivery ("ENTREGA") and counter ("BALCAO") orders, and
// of orders taken as app fichas. They print through the print unit `u` and
// mark nothing: the caller marks the delivery when the result is true.
//
// Failures to print never raise: the printer's pending items get a dated
// "NAO IMPRESSO" history line and the run goes on. Errors of the queries that
// select what to print reach the caller.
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
