#pragma once
// The two image caches every V2 screen shares: product pictures (400 kept,
// loaded in pieces) and group pictures, both fed in batches by the common
// data module's photo queries.

#include "controles/foundation/cache_imagens.h"
#include "mesa/dm_comum_rest_v2.h"

namespace mesalto::mesa_telas {

class TCachesComumRestV2 {
public:
    // AFalhaProdutos: the screen's rule for a failed batch of product photos.
    explicit TCachesComumRestV2(mesa::TDMComumRestV2& ADM,
                                mesa::TFalhaFotosV2 AFalhaProdutos = mesa::TFalhaFotosV2::ffDesistir);

    controles::TCacheImagensC cacheProdutos;
    controles::TCacheImagensC cacheGrupos;

    // The batch event of any screen's own product cache.
    static void CarregarLoteDeProdutos(mesa::TDMComumRestV2& ADM, const QStringList& AChaves,
                                       controles::TDestinoImagensC& ADestino,
                                       mesa::TFalhaFotosV2 AFalha = mesa::TFalhaFotosV2::ffDesistir);
};

} // namespace mesalto::mesa_telas
