// A bill and a till close read the order, delivery or movement at hand, never
// the years of payments behind them.
#include "fixture.h"

#include "domain/venda/saldo_conta.h"
#include "pagamento/caixa/caixa_restaurante.h"

namespace mesalto::pagamento::teste_conta {
namespace {

// The footer statement the payment screens bind: an order and a delivery
// under the same code keep their own payments; cancelled ones never count;
// an account with no payment that counts has no row.
TEST_F(ContaTeste, RodapeDaContaLeSoOsPagamentosDaPropriaConta) {
    conn().executar(QStringLiteral("insert into pedido (codpedido, valortotalnf) values (500, 100), (501, 70)"));
    conn().executar(QStringLiteral("insert into entrega (codentrega, taxatotalgeral) values (500, 40), (502, 25)"));
    conn().executar(QStringLiteral(
        "insert into pagamentoparcial (codpedido, codentrega, valorpago, troco, cancelado) values "
        "(500, null, 60, 0, false), (500, null, 50, 10, null), (500, null, 30, 0, true), "
        "(null, 500, 45, 5, false), (null, 502, 25, 0, true)"));
    struct Caso {
        const char* tipo;
        int codigo;
        int linhas;
        double recebido, trocoDado, total, restante, troco;
    };
    const Caso casos[] = {
        {"pedido", 500, 1, 110, 10, 100, 0, 10},
        {"entrega", 500, 1, 45, 5, 40, 0, 5},
        {"pedido", 501, 0, 0, 0, 0, 0, 0},
        {"entrega", 502, 0, 0, 0, 0, 0, 0},
        {"pedido", 502, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& k : casos) {
        const auto r = conn().executar(QString::fromUtf8(domain::venda::SqlSaldoConta),
                                       {{QStringLiteral("codigo"), k.codigo}, {QStringLiteral("tipo"), k.tipo}});
        ASSERT_EQ(r.linhas(), k.linhas) << k.tipo << " " << k.codigo;
        if (!k.linhas)
            continue;
        EXPECT_DOUBLE_EQ(r.valor(0, QStringLiteral("totalrecebido")).toDouble(), k.recebido) << k.tipo;
        EXPECT_DOUBLE_EQ(r.valor(0, QStringLiteral("trocodado")).toDouble(), k.trocoDado) << k.tipo;
        EXPECT_DOUBLE_EQ(r.valor(0, QStringLiteral("total")).toDouble(), k.total) << k.tipo;
        EXPECT_DOUBLE_EQ(r.valor(0, QStringLiteral("restante")).toDouble(), k.restante) << k.tipo;
        EXPECT_DOUBLE_EQ(r.valor(0, QStringLiteral("troco")).toDouble(), k.troco) << k.tipo;
    }
}

// With enough closed history for the planner to prefer an index, the bill's
// load, a payment, the close, the table's row and the till's list of paid
// open orders read pedido, entrega and pagamentoparcial by index only (the
// server's own count of sequential scans of those tables does not move).
TEST_F(ContaTeste, ContaEFechamentoDeCaixaNaoVarremOHistorico) {
    conn().executar(QStringLiteral("set session_replication_role = replica"));
    conn().executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, valortotalnf) select 1 + g % 5, true, 30 "
        "from generate_series(1, 40000) g returning codpedido) "
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codpedido, 1, 32, 2, false, 100 + codpedido % 50 from p"));
    conn().executar(QStringLiteral(
        "with e as (insert into entrega (status, taxatotalgeral) select 'Fechada', 30 "
        "from generate_series(1, 40000) g returning codentrega) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codentrega, 1, 30, 0, false, 100 + codentrega % 50 from e"));
    // the day's movement: some closed deliveries paid, one still open
    conn().executar(QStringLiteral(
        "with e as (insert into entrega (status, taxatotalgeral) select case when g = 1 then 'Aberta' "
        "else 'Fechada' end, 30 from generate_series(1, 300) g returning codentrega) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codentrega, 1, 30, 0, false, 10 from e"));
    conn().executar(QStringLiteral("set session_replication_role = default"));
    conn().executar(QStringLiteral("analyze"));
    const int pedido = mesaCom(1, 80);

    const auto varreduras = [&] {
        conn().executar(QStringLiteral("select pg_stat_force_next_flush()"));
        conn().executar(QStringLiteral("select 1"));
        return valor(QStringLiteral("select sum(seq_scan) from pg_stat_user_tables "
                                    "where relname in ('pedido', 'entrega', 'pagamentoparcial')"))
            .toLongLong();
    };
    const qlonglong antes = varreduras();
    QString msg;
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("100"), nullptr, msg), 0) << msg.toStdString();
    EXPECT_EQ(pg->ValorTroco(), R("20"));
    ctrl->CarregarMesa(1);
    caixa::TCaixaRestaurante caixa(conn());
    caixa.CodCaixa = Caixa;
    const auto abertos = caixa.PagosForaDoSaldo(Movimento);
    ASSERT_EQ(abertos.size(), 1);
    ASSERT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString();
    // The close and the next opening, which takes the open order's payment
    // into the new period, read by index too.
    caixa.CodFuncionario = 1;
    ASSERT_TRUE(caixa.FecharMovimento(false, &msg)) << msg.toStdString();
    ASSERT_TRUE(caixa.AbrirOperador());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pagamentoparcial where codentrega = :e "
                                   "and codmovimentoacumulado = :m"),
                    {{QStringLiteral("e"), abertos.first().CodEntrega},
                     {QStringLiteral("m"), caixa.CodMovimentoAtual()}})
                  .toInt(),
              1);
    EXPECT_EQ(varreduras(), antes);
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
