/*
 * Customers earn cashback on payments as accumulations and spend it by drawing those accumulations
 * down. Accrual goes from AcumularMovimento through ListarElegiveis to AcumularOperacao; spending
 * goes from Utilizar through ListarDisponiveis and leaves one detail row for each accumulation it
 * touches. The two paths meet in those detail rows: once one points at an accumulation, accrual
 * may re-value it but no longer deletes it. The spending and accruing methods do not consult
 * Habilitado, so a caller that wants the setting honoured asks it first.
 */
#include "domain/venda/cashback.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/configuracao.h"
#include "domain/internos/acesso.h"
#include "domain/internos/arredondamento.h"
#include "plataforma/nucleo/relogio.h"

#include <QHash>
#include <stdexcept>

namespace mesalto::domain::venda {

using domain::internos::ArredondarABNT;
using domain::internos::inserirOuAtualizar;
using domain::internos::ler;
using domain::internos::primeiro;

namespace {
// Brings amounts to two decimals, so comparisons and running sums are not thrown off by binary
// fractions of a cent.
double r2(double v) { return ArredondarABNT(v, 2); }
// A payment of 80.00 at 5 percent gives 4.00; a zero on either side gives 0.
double calcularPercentual(double a, double b) { return (a == 0 || b == 0) ? 0 : r2(a * b / 100.0); }
} // namespace

// The text is stored in the origem columns and filtered on later, so changing a word here would
// cut off the rows already written. An unknown code gives an empty text.
QString TipoVendaParaTexto(int Origem) {
    switch (Origem) {
    case 0: return QStringLiteral("MESA");
    case 1: return QStringLiteral("ENTREGA");
    case 2: return QStringLiteral("BALCAO");
    case 3: return QStringLiteral("VENDA");
    case 4: return QStringLiteral("PEDIDO");
    }
    return QString();
}

// Each origin has its own setting, and an unknown code counts as switched off.
bool TController_Cashback::Habilitado(int Origem) {
    TController_Configuracao2 cfg(m_c);
    switch (Origem) {
    case 0: return cfg.cashback_mesa();
    case 1: return cfg.cashback_entrega();
    case 2: return cfg.cashback_balcao();
    case 3: return cfg.cashback_pdv();
    case 4: return cfg.cashback_pedido();
    }
    return false;
}

std::unique_ptr<TVCashback_Saldo> TController_Cashback::Saldo(int CodCliente) {
    return primeiro<TVCashback_Saldo>(m_c, QStringLiteral("where cs.codcliente = :c"),
                                      {{QStringLiteral("c"), CodCliente}});
}

// The lower of the day's balance and a percentage of the purchase. With a limit of 30 percent, a
// purchase of 200.00 allows 60.00; a balance of 45.00 lowers that to 45.00.
double TController_Cashback::ValorMaximoUtilizavel(int CodCliente, double ValorCompra) {
    const double saldo = Saldo(CodCliente)->Disponivel_dia;
    if (saldo == 0)
        return 0;
    const double p = TController_Configuracao2(m_c).CashbackPorcentagemMaxima();
    if (p <= 0 || p >= 100)
        return 0;
    return qMin(r2(ValorCompra * p / 100.0), saldo);
}

// The last valid day still counts. PostgreSQL sorts nulls last in ascending order, so
// accumulations without an expiry are drawn after the dated ones. The row locks of Travar last
// until the surrounding transaction ends, so the caller must have one open.
orm::ListaEntidades<TCashbackAcumulado> TController_Cashback::ListarDisponiveis(int CodCliente, bool Travar) {
    return ler<TCashbackAcumulado>(
        m_c,
        QStringLiteral("where ca.codcliente = :c and ca.valor > 0 and (ca.data_validade is null or "
                       "ca.data_validade >= :hoje) order by ca.data_validade asc, ca.data desc") +
            (Travar ? QStringLiteral(" for update") : QString()),
        {{QStringLiteral("c"), CodCliente}, {QStringLiteral("hoje"), Relogio::hoje()}});
}

// Payments flagged utilizarcashback are left out, as are cancelled ones and those without a
// customer or a percentage.
orm::ListaEntidades<TVOperacaoCashback> TController_Cashback::ListarElegiveis(int CodMovimento,
                                                                             const QString& Origem) {
    return ler<TVOperacaoCashback>(
        m_c,
        QStringLiteral("where vo.codmovimento = :m and vo.operacao = :o and vo.cancelado = false and "
                       "vo.cashback > 0 and vo.codcliente > 0 and vo.utilizarcashback = false"),
        {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("o"), Origem}});
}

bool TController_Cashback::Utilizar(int CodCliente, int CodMovimento, int CodOperacao, int CodFormaPagamento,
                                    int Origem, double Valor) {
    bd::Transacao t(m_c);
    TCashbackUtilizado uso;
    uso.Codcliente = CodCliente;
    uso.Origem = TipoVendaParaTexto(Origem);
    uso.Codmovimento = CodMovimento;
    uso.Codoperacao = CodOperacao;
    uso.Codformapagamento = CodFormaPagamento;
    uso.Valor_total_utilizado = Valor;
    uso.Datahora = Relogio::agora();
    // Stored before the loop because every detail row needs the generated Id.
    inserirOuAtualizar(m_c, uso);

    double resta = Valor, usado = 0;
    // Spending 12.00 from accumulations of 10.00 and 5.00 takes 10.00 from the first, leaving
    // 2.00, then 2.00 from the second; usado ends at 12.00.
    for (const auto& a : ListarDisponiveis(CodCliente, true)) {
        if (resta <= 0)
            break;
        if (a->Valor <= 0)
            continue;
        TCashbackUtilizadoDetalhe d;
        d.Id_utilizado = uso.Id;
        d.Id_acumulado = a->Id;
        if (r2(a->Valor) >= r2(resta)) {
            d.Valor = resta;
            usado = r2(r2(usado) + r2(resta));
            resta = 0;
        } else {
            d.Valor = a->Valor;
            usado = r2(r2(usado) + r2(a->Valor));
            resta = r2(r2(resta) - r2(a->Valor));
        }
        inserirOuAtualizar(m_c, d);
    }
    if (r2(Valor) > r2(usado))
        throw erros::ErroOperador(MensagemSaldoInsuficiente); // the transaction takes the use back
    t.confirmar();
    return true;
}

// The order of steps matters: spent accumulations are gathered before the delete, and the delete
// runs before the loop, which would otherwise see its fresh rows removed again.
void TController_Cashback::AcumularMovimento(int CodMovimento, int Origem) {
    bd::Transacao t(m_c);
    const QString origem = TipoVendaParaTexto(Origem);
    auto elegiveis = ListarElegiveis(CodMovimento, origem);
    // Spent accumulations stay (their detail rows point at them); they are
    // re-valued below, the untouched ones are written again.
    m_c.executar(QStringLiteral("select id from cashback_acumulado where codmovimento = :m and origem = :o for update"),
                 {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("o"), origem}});
    // The inner join returns only accumulations that have detail rows, with the total spent from
    // each; the result is keyed by payment below.
    const auto r = m_c.executar(
        QStringLiteral("select a.id, a.codoperacao, coalesce(sum(d.valor), 0) from cashback_acumulado a "
                       "join cashback_utilizado_detalhe d on d.id_acumulado = a.id "
                       "where a.codmovimento = :m and a.origem = :o group by a.id, a.codoperacao"),
        {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("o"), origem}});
    struct Gasto { int id; double gasto; };
    QHash<int, Gasto> gastos;
    for (int i = 0; i < r.linhas(); ++i)
        gastos.insert(r.valor(i, 1).toInt(), {r.valor(i, 0).toInt(), r.valor(i, 2).toDouble()});
    m_c.executar(QStringLiteral("delete from cashback_acumulado a where a.codmovimento = :m and a.origem = :o and "
                                "not exists (select 1 from cashback_utilizado_detalhe d where d.id_acumulado = a.id)"),
                 {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("o"), origem}});
    for (const auto& op : elegiveis) {
        if (!gastos.contains(op->Codoperacao)) {
            AcumularOperacao(*op, Origem);
            continue;
        }
        // Taking the entry out leaves in gastos only the payments that no longer earn, which the
        // last loop handles.
        const Gasto g = gastos.take(op->Codoperacao);
        // With 3.00 already spent, a payment now worth 4.00 of cashback is set to 4.00, while one
        // now worth 2.00 stays at 3.00.
        const double novo = qMax(calcularPercentual(op->Valoroperacao, op->Cashback), g.gasto);
        m_c.executar(QStringLiteral("update cashback_acumulado set valor_original = :v, valoroperacao = :vo, "
                                    "porcentagem = :p where id = :id"),
                     {{QStringLiteral("v"), novo}, {QStringLiteral("vo"), op->Valoroperacao},
                      {QStringLiteral("p"), op->Cashback}, {QStringLiteral("id"), g.id}});
        // Runs after the update, so that the database function finds the new valor_original in
        // place.
        m_c.executar(QStringLiteral("select atualizar_cashback_acumulado(:id)"), {{QStringLiteral("id"), g.id}});
    }
    for (const auto& g : gastos) {
        m_c.executar(QStringLiteral("update cashback_acumulado set valor_original = :v where id = :id"),
                     {{QStringLiteral("v"), g.gasto}, {QStringLiteral("id"), g.id}});
        m_c.executar(QStringLiteral("select atualizar_cashback_acumulado(:id)"), {{QStringLiteral("id"), g.id}});
    }
    t.confirmar();
}

// Writes one accumulation and returns its value, or returns 0 and writes nothing when the
// customer, payment method, payment code or percentage is not positive.
double TController_Cashback::AcumularOperacao(const TVOperacaoCashback& Operacao, int Origem) {
    if (Operacao.CodCliente <= 0 || Operacao.CodFormaPagamento <= 0 || Operacao.Codoperacao <= 0 ||
        Operacao.Cashback <= 0)
        return 0;
    const int dias = TController_Configuracao2(m_c).CashbackValidade();
    const double valor = calcularPercentual(Operacao.Valoroperacao, Operacao.Cashback);
    TCashbackAcumulado a;
    a.Codcliente = Operacao.CodCliente;
    a.CodMovimento = Operacao.Codmovimento;
    a.CodOperacao = Operacao.Codoperacao;
    a.Codformapagamento = Operacao.CodFormaPagamento;
    a.Valoroperacao = Operacao.Valoroperacao;
    a.Porcentagem = Operacao.Cashback;
    a.Origem = TipoVendaParaTexto(Origem);
    a.Valor_original = valor;
    a.Valor = valor;
    const QDateTime agora = Relogio::agora();
    a.Data = agora;
    // With 30 days, an accrual on 10 March is valid through 9 April. Zero or fewer days leave the
    // date unset, which ListarDisponiveis reads as no expiry.
    if (dias > 0)
        a.Data_validade = agora.date().addDays(dias);
    inserirOuAtualizar(m_c, a);
    return valor;
}

} // namespace mesalto::domain::venda
