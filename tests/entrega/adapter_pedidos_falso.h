/*
 * Registers an in-memory adapter under idtZapeta, so tests reach it by the same registry as any
 * other adapter. RegistrarAdapterFalso has to run before the code under test asks for one. From
 * then on the factory builds a new AdapterPedidosFalso per request and copies the reader and the
 * refusal text into it, so adapters share only what the reader itself captures.
 */
#pragma once
// A marketplace platform for the board's tests: every call succeeds, except a
// dispatch refused with a text when one is given; stored orders are read by
// the test's own function (an empty order without one).
#include "integracao/adapters.h"
#include "integracao/pedido_delivery.h"

#include <functional>
#include <memory>

namespace mesalto::entrega::teste_v2 {

class AdapterPedidosFalso : public integracao::IIntegracaoPedidosDelivery {
public:
    using TLeitor = std::function<std::unique_ptr<integracao::TPedidoDelivery>(const QString& json)>;
    TLeitor Ler;
    // Empty means dispatch succeeds; any other text comes back as the failure message.
    QString RecusaDespacho;

    integracao::TIntegracaoDeliveryTipo Tipo() const override { return integracao::idtZapeta; }
    integracao::TResultadoIntegracao TestarConexao() override { return ok(); }
    // Polling brings no orders, so a test has to put its own in place.
    integracao::TListaPollingDelivery ConsultarPedidos() override { return {}; }
    integracao::TResultadoIntegracao ConfirmarRecebimento(const integracao::TPedidoPollingDelivery*) override { return ok(); }
    std::unique_ptr<integracao::TPedidoDelivery> ParsePedido(const QString& json) override {
        // The check matters because calling an empty std::function throws. Without a reader the
        // result is a default-built order, not null.
        return Ler ? Ler(json) : std::make_unique<integracao::TPedidoDelivery>();
    }
    integracao::TResultadoIntegracao AceitarPedido(const QString&) override { return ok(); }
    integracao::TResultadoIntegracao ListarMotivosCancelamento(const QString&, QStringList& m) override {
        // Empties the caller's list, so success never leaves reasons from an earlier call in it.
        m.clear();
        return ok();
    }
    integracao::TResultadoIntegracao CancelarPedido(const QString&, const QString&, const QString&) override { return ok(); }
    integracao::TResultadoIntegracao MarcarPronto(const QString&) override { return ok(); }
    integracao::TResultadoIntegracao DespacharPedido(const QString&) override {
        return RecusaDespacho.isEmpty() ? ok() : integracao::TResultadoIntegracao::Falha(RecusaDespacho);
    }
    integracao::TResultadoIntegracao FinalizarPedido(const QString&) override { return ok(); }
    bool SuportaAcao(integracao::TIntegracaoPedidoAcao) const override { return true; }

private:
    static integracao::TResultadoIntegracao ok() { return integracao::TResultadoIntegracao::Ok({}); }
};

// Stores of the platform ZAPETA get this adapter from now on.
inline void RegistrarAdapterFalso(AdapterPedidosFalso::TLeitor ALer, const QString& ARecusaDespacho = {}) {
    // The reader and text are captured by copy because the factory outlives this call. It ignores
    // the store and the connection.
    integracao::RegistrarAdapterPedidos(integracao::idtZapeta,
                                        [ALer, ARecusaDespacho](integracao::TIntegracaoDeliveryLoja*, bd::Conexao*) {
                                            auto a = std::make_shared<AdapterPedidosFalso>();
                                            a->Ler = ALer;
                                            a->RecusaDespacho = ARecusaDespacho;
                                            // The concrete pointer was needed to set the fields;
                                            // the cast makes the lambda return the interface type.
                                            return std::static_pointer_cast<integracao::IIntegracaoPedidosDelivery>(a);
                                        });
}

} // namespace mesalto::entrega::teste_v2
