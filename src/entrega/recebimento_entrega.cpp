/*
 * Works out what an order has received and still owes, and words what a cancel means for that
 * money. LerRecebimentoEntrega reads the stored account, may swap its payments for the platform's,
 * and has CalcularRecebimento settle it; LerDinheiroDoCancelamento adds the stage and the courier
 * to that result. The sentences and the tests that choose them share one rounding to cents, so an
 * amount that would print as zero is not announced.
 */
#include "entrega/recebimento_entrega.h"

#include "entrega/delivery_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::entrega {

domain::venda::TPagamentoRecebimento PagamentoDaPlataforma(const QString& Descricao, Currency Valor, Currency TrocoPara,
                                                            bool PrePago) {
    // A value of 35 with a note of 50 gives 50 paid and 15 of change; a note of 0 or 35 gives 35
    // and no change. The fourth value, true for the cash row in CalcularValoresPedido, follows
    // here from there being change.
    const bool comTroco = TrocoPara > Valor;
    return {Descricao, comTroco ? TrocoPara : Valor, comTroco ? TrocoPara - Valor : Currency(), comTroco, PrePago};
}

domain::venda::TRecebimentoPedido LerRecebimentoEntrega(bd::Conexao& c, int CodEntrega) {
    auto conta = domain::venda::LerPedidoRecebimento(c, CodEntrega);
    if (conta.Plataforma) {
        // A null link reads as 0, which skips the platform lookup below.
        const int cod = c.executar(QStringLiteral("select coalesce(codintegracao, 0) from entrega where codentrega = :e"),
                                   {{QStringLiteral("e"), CodEntrega}})
                            .unicoValor()
                            .toInt();
        try {
            const auto pedido = cod > 0 ? TcDeliveryRestV2(c).PedidoNormalizado(cod) : nullptr;
            // Tested before the clear, so an order that names no payment keeps the stored rows.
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

namespace {

QString reais(Currency v) {
    return QStringLiteral("R$ ") + FormatCurr(QStringLiteral("#,##0.00"), ParaCentavos(v, TRegraCentavos::AfastandoZero));
}

// Rounds first: 0.004 becomes zero and gives false, 0.005 becomes 0.01 and gives true. A negative
// amount gives false.
bool temCentavos(Currency v) { return ParaCentavos(v, TRegraCentavos::AfastandoZero) > Currency(); }

} // namespace

bool TDinheiroDoCancelamento::Devolve() const { return temCentavos(Dinheiro.Devolver()); }

QString TDinheiroDoCancelamento::Consequencia() const {
    const auto& d = Dinheiro;
    const bool informado = temCentavos(d.DinheiroInformado);
    // Closes either sentence below: after a semicolon when money also goes back, or after "Não há
    // o que devolver" when only cash was announced.
    const QString naoRecebido =
        QStringLiteral("o dinheiro informado (") + reais(d.DinheiroInformado) + QStringLiteral(") não foi recebido.");
    QString t;
    if (Devolve())
        t = QStringLiteral(" Já foram recebidos ") + reais(d.Devolver()) + QStringLiteral(" (") +
            d.TextoRecebidoPorForma() + QStringLiteral("): o pagamento é estornado e o valor volta ao cliente") +
            (informado ? QStringLiteral("; ") + naoRecebido : QStringLiteral("."));
    else if (informado)
        t = QStringLiteral(" Não há o que devolver: ") + naoRecebido;
    // The road sentence only follows a money sentence, which keeps the text empty for an order
    // without money.
    if ((Devolve() || informado) && EmRota)
        t += Entregador.isEmpty() ? QStringLiteral(" O pedido está em rota.")
                                  : QStringLiteral(" O pedido está em rota com ") + Entregador + QLatin1Char('.');
    return t;
}

TDinheiroDoCancelamento LerDinheiroDoCancelamento(bd::Conexao& c, int CodEntrega) {
    TDinheiroDoCancelamento r;
    r.Dinheiro = LerRecebimentoEntrega(c, CodEntrega);
    // The left join keeps the order's row when no courier is assigned; the name is then empty and
    // Consequencia leaves it out.
    const auto e = c.executar(QStringLiteral("select coalesce(e.etapa, ''), coalesce(f.nome, '') from entrega e "
                                             "left join funcionario f on f.codfuncionario = e.codfuncionarioentrega "
                                             "where e.codentrega = :e"),
                              {{QStringLiteral("e"), CodEntrega}});
    if (e.linhas()) {
        r.EmRota = e.valor(0, 0).toString().compare(QLatin1String("DESPACHADO"), Qt::CaseInsensitive) == 0;
        r.Entregador = e.valor(0, 1).toString().trimmed();
    }
    return r;
}

QString TextoDevolucao(const domain::venda::TRecebimentoPedido& R) {
    return temCentavos(R.Devolver()) ? QStringLiteral(" Devolva ") + reais(R.Devolver()) + QStringLiteral(" ao cliente.")
                                     : QString();
}

} // namespace mesalto::entrega
