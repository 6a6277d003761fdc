#pragma once
// The AnotaAI order adapter: the paged order list with each order's detail,
// AnotaAI's order JSON read into the neutral order, and the commands accept,
// cancel (free-text justification), ready and finalise. Every request goes to
// the store's base address with the adapter time-out and the store's token in
// "Authorization" as it is (no scheme word).

#include "integracao/adapters.h"

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class iqvRequest;

class TIntegracaoV2AnotaAIPedidosAdapter final : public IIntegracaoPedidosDelivery {
public:
    // Without a store only Tipo, SuportaAcao and ParsePedido answer.
    TIntegracaoV2AnotaAIPedidosAdapter() = default;
    TIntegracaoV2AnotaAIPedidosAdapter(TIntegracaoDeliveryLoja* loja, bd::Conexao* c) : m_loja(loja), m_c(c) {}

    TIntegracaoDeliveryTipo Tipo() const override { return idtAnotaAI; }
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
    bool SuportaAcao(TIntegracaoPedidoAcao AAcao) const override;

    // Payment name and card text to the local description ("card" with a
    // debit card -> "Debito").
    static QString DescricaoPagamento(const QString& nome, const QString& cartao);

private:
    std::shared_ptr<iqvRequest> criar(const QString& caminho);
    TResultadoIntegracao comando(const QString& caminho, const QString& id, const QString& corpo);
    QString detalhe(const QString& id);
    QString mascarar(const QString& texto) const;

    TIntegracaoDeliveryLoja* m_loja = nullptr;
    bd::Conexao* m_c = nullptr;
};

} // namespace mesalto::integracao
