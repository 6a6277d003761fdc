#pragma once
// A delivery's rows still to print as the passes of the delivery queue read
// them (Comandor, and the local print of imported orders): the papers
// printed of them first, then the rows (papeis::LerPendentes), so rows
// another program marks meanwhile read as printed, never as pending without
// their papers.
#include "impressao/impressores.h"
#include "impressao/registro_papeis.h"

namespace mesalto::impressao {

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
// again. Impresso when CUPS completed it (or there was nothing to print);
// Fora while CUPS still has it (a later run settles it: printed, or printed
// again if CUPS ended it otherwise); Falhou when its queue refused it: it
// prints on a later run. The rows are not to be marked before it printed.
TImpressoresRestV3::ResultadoPapel ImprimirGuiaEntregaDaFila(TImpressoresRestV3& u, bd::Conexao& c,
                                                              const EntregaPendente& p);
// Whether ImprimirGuiaEntregaDaFila found the guide printed.
bool ImprimirGuiaEntregaUmaVez(TImpressoresRestV3& u, bd::Conexao& c, const EntregaPendente& p);

} // namespace mesalto::impressao
