#pragma once
// The papers of a finished counter or delivery order, printed by the
// workstation that finished it from the delivery queue, as the print server
// prints them: the delivery claimed, each paper written down per printer
// before it goes, so that what this run could not print (a stopped queue, a
// lost link, a program killed) the print server's delivery pass prints, and
// nothing twice. A line is printed ('1') once CUPS completed every paper it
// asks for, not when its queue took them: a job CUPS aborts or cancels later
// goes back to the queue.
#include "impressao/registro_papeis.h"
#include "plataforma/bd/conexao.h"

#include <QString>
#include <QStringList>

namespace mesalto::impressao {

class TImpressoresRestV3;

// A paper of the run that CUPS took and still prints: `papel` "GUIA" or
// "PRODUCAO", on printer `impressoraId` (0: the order guide), `nome` as the
// operator reads it (a printer's name, "a guia do pedido").
struct PapelNaCups {
    QString papel;
    int impressoraId = 0;
    QString nome;
};

struct ResultadoEntregaFila {
    bool impresso = false; // every paper printed: the lines are marked printed
    bool deOutro = false;  // another program holds the delivery and prints it
    // What did not print here (printer names, "a guia do pedido"): its queue
    // refused it, or CUPS ended its job without printing it. Left in the
    // queue for the print server.
    QStringList naoImprimiram;
    // Papers CUPS still prints: the lines wait for them (AcertarEntregaDaFila).
    QList<PapelNaCups> naCups;
    // The run's lines, still to print ("N").
    QList<ItemDoPapel> itens;
};

// The order guide (once) and the production of each printer (once) of the
// delivery's lines still to print, claimed for `dono`. `alteracao`: the
// production guides say "ALTERACAO". A line is printed once CUPS completed
// every paper it asks for: a paper CUPS still prints comes back in `naCups`.
// Printing failures are never raised; database errors are.
ResultadoEntregaFila ImprimirEntregaDaFila(TImpressoresRestV3& u, bd::Conexao& c, int codEntrega, bool alteracao,
                                           const QString& dono);

// Settles a run whose papers CUPS still printed (`anterior`), printing
// nothing: the lines are marked once CUPS completed every one of them and
// nothing of the run was missing; one CUPS ended without printing it is
// added to `naoImprimiram` (after those of `anterior`; its lines stay in the
// queue, for the print server); those still printing come back in `naCups`.
// Lines another program marked meanwhile: printed.
ResultadoEntregaFila AcertarEntregaDaFila(bd::Conexao& c, int codEntrega, const ResultadoEntregaFila& anterior,
                                          const QString& dono);

// Whether the order's papers can go without a person at the screen: none of
// the questions, printer choices, ficha date or preview that the settings ask
// of Mesalto for its kind.
bool EntregaImprimeSemPerguntas(bd::Conexao& c, int codEntrega);

// The operator's notice for what did not print of an order.
QString AvisoEntregaNaoImpressa(int codEntrega, const QStringList& naoImprimiram);

} // namespace mesalto::impressao
