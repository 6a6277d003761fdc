#pragma once
// Delivery labels: a summary label repeated once per unit of the order
// (model 1) or one label per unit naming the item and the customer (model 2).
// The print unit's ImprimirEtiquetasEntrega prints them.
#include "impressao/papeis.h"

#include <QByteArray>

namespace mesalto::impressao {

// The model number of a setting such as "Modelo 2 - Uma por item": the
// digits between "Modelo " and the first " - " after it; -1 when either mark
// is missing or no valid number is there.
int NumeroModeloEtiqueta(const QString& modelo);

// The label data module: its settings and templates.
class TDMEtiquetaRest {
public:
    // Reads the label settings again.
    void ReabrirConfiguracao(bd::Conexao& conexao);

    QString modeloEtiqueta;
    QByteArray logo;
    bool visualizar = false;
    QString razaoSocial, nomeFantasia;

    // The labels of a delivery in a model (1 or 2): copias is the number of
    // summary labels for model 1, 1 for model 2 (one page per unit), 0 when
    // nothing is to be printed (no labelled item, no customer for model 2,
    // other models).
    PapelPronto Montar(TDMImpressoesRestV3& dm, int codEntrega, int modelo) const;
};

} // namespace mesalto::impressao
