#pragma once
// The Zapeta order adapter: pending orders, orders changed after a cursor,
// the receipt acknowledgement, Zapeta's order JSON (with the channel it was
// relayed from) read into the neutral order, and confirm, cancel (with the
// channel's reasons), ready, dispatch and finalise. Every request goes to the
// store's base address with the adapter time-out and "Authorization: Bearer".

#include "integracao/adapters.h"

namespace mesalto::integracao {

class iqvRequest;

class TIntegracaoV2ZapetaPedidosAdapter final : public IIntegracaoPedidosDelivery {
public:
    // Without a store only Tipo, SuportaAcao and ParsePedido answer.
    TIntegracaoV2ZapetaPedidosAdapter() = default;
    explicit TIntegracaoV2ZapetaPedidosAdapter(TIntegracaoDeliveryLoja* loja) : m_loja(loja) {}

    TIntegracaoDeliveryTipo Tipo() const override { return idtZapeta; }
    TResultadoIntegracao TestarConexao() override;
    TListaPollingDelivery ConsultarPedidos() override;
    TResultadoIntegracao ConfirmarRecebimento(const TPedidoPollingDelivery* APedido) override;
    std::unique_ptr<TPedidoDelivery> ParsePedido(const QString& AJsonPedido) override;
    TResultadoIntegracao AceitarPedido(const QString& AIdExterno) override;
    TResultadoIntegracao ListarMotivosCancelamento(const QString& AIdExterno, QStringList& AMotivos) override;
    TResultadoIntegracao CancelarPedido(const QString& AIdExterno, const QString& AMotivo,
                                        const QString& ACodigoMotivo) override;
    TResultadoIntegracao MarcarPronto(const QString& AIdExterno) override;
    TResultadoIntegracao DespacharPedido(const QString& AIdExterno) override;
    TResultadoIntegracao FinalizarPedido(const QString& AIdExterno) override;
    bool SuportaAcao(TIntegracaoPedidoAcao) const override { return true; }

    // The orders changed after the cursor (ADesde blank: from the start),
    // with the next cursor; the caller keeps the cursor.
    TListaPollingDelivery ConsultarPedidosAlterados(const QString& ADesde, qint64 AAposId, QString& AProximoDesde,
                                                    qint64& AProximoId, bool& AHasMore);

private:
    std::shared_ptr<iqvRequest> criar(const QString& caminho);
    TResultadoIntegracao acao(const char* verbo, const QString& id, const QString& sucesso, const QString& corpo,
                              QString* status = nullptr);
    QString mascarar(const QString& texto) const;

    TIntegracaoDeliveryLoja* m_loja = nullptr;
};

} // namespace mesalto::integracao
