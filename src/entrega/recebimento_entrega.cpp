#include "entrega/recebimento_entrega.h"

#include "entrega/delivery_rest_v2.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::entrega {

domain::venda::TPagamentoRecebimento PagamentoDaPlataforma(const QString& Descricao, Currency Valor, Currency TrocoPara,
                                                            bool PrePago) {
    const bool comTroco = TrocoPara > Valor;
    return {Descricao, comTroco ? TrocoPara : Valor, comTroco ? TrocoPara - Valor : Currency(), comTroco, PrePago};
}

domain::venda::TRecebimentoPedido LerRecebimentoEntrega(bd::Conexao& c, int CodEntrega) {
    auto conta = domain::venda::LerPedidoRecebimento(c, CodEntrega);
    if (conta.Plataforma) {
        const int cod = c.executar(QStringLiteral("select coalesce(codintegracao, 0) from entrega where codentrega = :e"),
                                   {{QStringLiteral("e"), CodEntrega}})
                            .unicoValor()
                            .toInt();
        try {
            const auto pedido = cod > 0 ? TcDeliveryRestV2(c).PedidoNormalizado(cod) : nullptr;
            if (pedido && !pedido->Pagamentos.empty()) {
                conta.Pagamentos.clear();
                for (const auto& p : pedido->Pagamentos)
                    conta.Pagamentos << PagamentoDaPlataforma(p->Descricao, Currency::deDouble(p->Valor),
                                                              Currency::deDouble(p->TrocoPara), p->PrePago);
            }
        } catch (const std::exception&) {
            // the stored order does not read: its rows say it
        }
    }
    return domain::venda::CalcularRecebimento(conta);
}

} // namespace mesalto::entrega
