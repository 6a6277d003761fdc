/*
 * Wires the batch events of the two image caches to the photo queries of the common data module,
 * handing each picture to the cache's destination under its key. The handlers hold ADM by
 * reference, so it must outlive both caches.
 */
#include "mesa_telas/caches_comum_v2.h"

namespace mesalto::mesa_telas {

TCachesComumRestV2::TCachesComumRestV2(mesa::TDMComumRestV2& ADM, mesa::TFalhaFotosV2 AFalhaProdutos) {
    cacheProdutos.setCapacidade(400);
    cacheProdutos.OnCarregarLote = [&ADM, AFalhaProdutos](controles::TCacheImagensC*, const QStringList& chaves,
                                                          controles::TDestinoImagensC& destino) {
        CarregarLoteDeProdutos(ADM, chaves, destino, AFalhaProdutos);
    };
    cacheGrupos.OnCarregarLote = [&ADM](controles::TCacheImagensC*, const QStringList& chaves,
                                        controles::TDestinoImagensC& destino) {
        // The callback borrows destino, so it relies on being called while the batch's destination
        // still exists.
        ADM.CarregarFotosDeGrupos(chaves, [&destino](const QString& k, const QByteArray& b) { destino.Definir(k, b); });
    };
}

void TCachesComumRestV2::CarregarLoteDeProdutos(mesa::TDMComumRestV2& ADM, const QStringList& AChaves,
                                                controles::TDestinoImagensC& ADestino, mesa::TFalhaFotosV2 AFalha) {
    ADM.CarregarFotosDeProdutos(
        AChaves, [&ADestino](const QString& k, const QByteArray& b) { ADestino.Definir(k, b); }, AFalha);
}

} // namespace mesalto::mesa_telas
