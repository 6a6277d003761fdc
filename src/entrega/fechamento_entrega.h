#pragma once
// Finishing, closing, cancelling and reopening classic delivery and counter
// orders, and the start-up repair of legacy payment columns.
//
// Each status change is one transaction with the order row locked first and
// its status read again under the lock: the till stamp, the cash book, the
// stock and the payments of a cancellation commit together or not at all.
// Prints, the dashboard event and the list refresh come after the commit.

#include "entrega/dm_entrega.h"

#include <functional>

namespace mesalto::entrega {

// Finishes the entry of the loaded order through the payment screen.
bool GravarEntrega(TDMEntrega& DM, bool UsarPagamentoV2);
bool FecharPedidoEntrega(TDMEntrega& DM, int CodEntrega, bool Perguntar, bool UsarPagamentoV2);
inline bool FecharPedidoEntregaLegado(TDMEntrega& DM, int CodEntrega, bool Perguntar) {
    return FecharPedidoEntrega(DM, CodEntrega, Perguntar, false);
}
inline bool FecharPedidoEntregaV2(TDMEntrega& DM, int CodEntrega, bool Perguntar) {
    return FecharPedidoEntrega(DM, CodEntrega, Perguntar, true);
}
void MarcarEntregaFechada(TDMEntrega& DM, int CodEntrega);
bool FecharEntregaEmLote(TDMEntrega& DM, int CodEntrega, QString& Mensagem);
void CancelarEntrega(TDMEntrega& DM, int CodEntrega, bool Interativo);
bool PedirCancelamentoEntrega(TDMEntrega& DM);
// The loaded order, without checks of its status.
void CancelarEntregaAtual(TDMEntrega& DM, const QString& Motivo, bool ImprimirGuiaCancelamento);
// The loaded order; refused (false, nothing written) when another terminal
// closed or cancelled it meanwhile. SobTrava runs with the order locked,
// before anything is written.
bool CancelarEntregaAbertaV2(TDMEntrega& DM, const QString& Motivo, bool ImprimirGuiaCancelamento,
                             const std::function<void()>& SobTrava = {});
void CancelarEntregaSemItens(TDMEntrega& DM, int CodEntrega);
void ReabrirEntrega(TDMEntrega& DM, int CodEntrega);
void AjustarPagamentoEntregas(TDMEntrega& DM);
void GerarPagamentoEntrega(TDMEntrega& DM, int CodEntrega, int CodFormaPagamento);

} // namespace mesalto::entrega
