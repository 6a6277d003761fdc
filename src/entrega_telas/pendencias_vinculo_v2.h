#pragma once
// "Pendências de vínculo": what stops a marketplace order's import (items
// and payment forms without a local link), grouped under their headings,
// with the way to the order detail; and "Pesquisa de Produto", the product
// picker of a link.

#include "cadastro_telas/pesquisa_padrao.h"
#include "integracao/tipos.h"
#include "mesa_telas/dialogos_v2.h"

#include <QStringList>

namespace mesalto::controles {
class TResumoC;
}
namespace mesalto::entrega {
class TDMDeliveryRestV2;
}

namespace mesalto::entrega_telas {

class TFPendenciasVinculoRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFPendenciasVinculoRestV2(const integracao::TPendencias* APendencias, const QString& AMensagem,
                              QWidget* APai = nullptr);
    // True when the operator chose to fix the links now.
    static bool Mostrar(const integracao::TPendencias* APendencias, const QString& AMensagem);
    controles::TResumoC* Resumo() const { return FResumo; }

private:
    controles::TResumoC* FResumo;
};

// The pending lines of an import as texts: a heading is a count of what has
// no link ("2 item(ns) sem vinculo de produto"), anything else an entry.
integracao::TPendencias PendenciasDosTextos(const QStringList& ALinhas);

class TFPesquisaProdutoDelivery : public cadastro::TFPesquisaPadrao {
    Q_OBJECT
public:
    TFPesquisaProdutoDelivery(entrega::TDMDeliveryRestV2& ADM, QWidget* APai = nullptr);
    // The chosen product's code; 0 when none.
    static int Escolher(bd::Conexao& c, QWidget* AOwner = nullptr);
};

} // namespace mesalto::entrega_telas
