#pragma once
// The papers of a finished counter or delivery order, printed by the
// workstation that finished it from the delivery queue, as the print server
// prints them: the delivery claimed, each paper written down per printer
// before it goes, so that what this run could not print (a stopped queue, a
// lost link, a program killed) the print server's delivery pass prints, and
// nothing twice. A line is printed ('1') once every paper it asks for was
// accepted by its queue, not before.
#include "plataforma/bd/conexao.h"

#include <QString>
#include <QStringList>

namespace mesalto::impressao {

class TImpressoresRestV3;

struct ResultadoEntregaFila {
    bool impresso = false; // every paper out: the lines are marked printed
    bool deOutro = false;  // another program holds the delivery and prints it
    // What did not print here (printer names, "a guia do pedido"): left in
    // the queue for the print server.
    QStringList naoImprimiram;
};

// The order guide (once) and the production of each printer (once) of the
// delivery's lines still to print, claimed for `dono`. `alteracao`: the
// production guides say "ALTERACAO". Printing failures are never raised;
// database errors are.
ResultadoEntregaFila ImprimirEntregaDaFila(TImpressoresRestV3& u, bd::Conexao& c, int codEntrega, bool alteracao,
                                           const QString& dono);

// Whether the order's papers can go without a person at the screen: none of
// the questions, printer choices, ficha date or preview that the settings ask
// of Mesalto for its kind.
bool EntregaImprimeSemPerguntas(bd::Conexao& c, int codEntrega);

// The operator's notice for what did not print of an order.
QString AvisoEntregaNaoImpressa(int codEntrega, const QStringList& naoImprimiram);

} // namespace mesalto::impressao
