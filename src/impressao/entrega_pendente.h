#pragma once
// A delivery's rows still to print as the passes of the delivery queue read
// them (Comandor, and the local print of imported orders): the papers
// printed of them first, then the rows (papeis::LerPendentes), so rows
// another program marks meanwhile read as printed, never as pending without
// their papers.
#include "impressao/registro_papeis.h"

namespace mesalto::impressao {

class TImpressoresRestV3;

struct EntregaPendente {
    int codEntrega = 0;
    papeis::Feitos feitos;
    QList<ItemDoPapel> itens; // the rows still NULL, in state "N", by sequencia

    bool vazia() const { return itens.isEmpty(); }
    // A paper of kind `papel` ("GUIA", "PRODUCAO") carrying these rows.
    RegistroPapel papel(const QString& papel) const;
    // "1,2,3": the rows, for their marking.
    QString sequencias() const;
};

EntregaPendente LerEntregaPendente(bd::Conexao& c, int codEntrega);

// The order guide (or the fichas) of these rows, once per run of the
// delivery: recorded for printer 0 before its first job leaves and printed
// unless the papers read with the rows say it printed or is still at CUPS, so
// a retry after a production failure, another program taking the delivery
// over, or a program killed mid-pass and started again does not print it
// again. True when the guide is out (printed, at CUPS, or nothing to print);
// false when its queue refused it: it prints on a later run, and the rows
// are not to be marked before it did.
bool ImprimirGuiaEntregaUmaVez(TImpressoresRestV3& u, bd::Conexao& c, const EntregaPendente& p);

} // namespace mesalto::impressao
