#pragma once
// The iFood order adapter: event polling and its acknowledgement, the order
// detail, accept / ready / dispatch / cancellation with the official reasons,
// the store status, and iFood's order JSON read into the neutral order.
// Every request goes to the store's base address with the adapter time-out
// and "Authorization: Bearer <token>".

#include "integracao/adapters.h"
#include "integracao/request.h"

#include <functional>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoV2IfoodPedidosAdapter final : public IIntegracaoPedidosDelivery {
public:
    // Without a store (and connection) only Tipo and SuportaAcao answer.
    TIntegracaoV2IfoodPedidosAdapter() = default;
    TIntegracaoV2IfoodPedidosAdapter(TIntegracaoDeliveryLoja* loja, bd::Conexao* c) : m_loja(loja), m_c(c) {}

    TIntegracaoDeliveryTipo Tipo() const override { return idtIfood; }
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

    // The store's state on iFood and the platform's explanation.
    TResultadoIntegracao ConsultarStatusLoja(QString& AEstado, QString& AMotivo);

    // iFood payment method to the local description ("CREDIT" -> "CREDITO").
    static QString DescricaoMetodoPagamento(const QString& metodo);
    // "DELIVERY" -> delivery, "DINE_IN"/"INDOOR" -> table, else counter.
    static TIntegracaoPedidoOrigem OrigemDoTipo(const QString& tipo);

private:
    class Requisicao;
    Requisicao criar(const QString& caminho);
    // Sends with the bearer token; a 401 renews the token once and sends once more.
    TRetorno executar(const QString& caminho, const QByteArray& metodo,
                      const std::function<void(iqvRequest&)>& preparar = {});
    TResultadoIntegracao enviarPost(const QString& caminho, const QString& corpo);
    TResultadoIntegracao acao(const QString& id, const char* sufixo);
    QString consultarPedidoJson(const QString& id);
    QString consultarPedidoJsonComEspera(const QString& id);
    QString mascarar(const QString& texto);
    void exigirLoja() const;

    TIntegracaoDeliveryLoja* m_loja = nullptr;
    bd::Conexao* m_c = nullptr;
};

} // namespace mesalto::integracao
