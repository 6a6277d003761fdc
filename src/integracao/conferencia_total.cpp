#include "integracao/conferencia_total.h"

#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::integracao {

Currency CentavosDoPedido(double valor) {
    return ParaCentavos(Currency::deDouble(valor), TRegraCentavos::AfastandoZero);
}

bool ConferirTotalPedido(const QString& Plataforma, const TPartesTotalPedido& p, QString& Mensagem) {
    Mensagem.clear();
    const Currency esperado = p.Itens + p.Taxa + p.Acrescimo - p.Desconto;
    if (esperado == p.Total)
        return true;
    const auto dinheiro = [](Currency c) { return FormatarNumero(c.paraDouble(), 2); };
    Mensagem = QStringLiteral("Pedido %1 não importado: itens %2 + taxa de entrega %3 + taxas %4 "
                              "- descontos %5 dão %6, mas o total do pedido diz %7.")
                   .arg(Plataforma, dinheiro(p.Itens), dinheiro(p.Taxa), dinheiro(p.Acrescimo), dinheiro(p.Desconto),
                        dinheiro(esperado), dinheiro(p.Total));
    return false;
}

} // namespace mesalto::integracao
