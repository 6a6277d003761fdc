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
// delivery: printed and recorded for printer 0 unless the papers read with
// the rows say it printed, so a retry after a production failure, or another
// program taking the delivery over, does not print it again.
void ImprimirGuiaEntregaUmaVez(TImpressoresRestV3& u, bd::Conexao& c, const EntregaPendente& p);

} // namespace mesalto::impressao
