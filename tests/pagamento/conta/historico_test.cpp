// A bill and a till close read the order, delivery or movement at hand, never
// the years of payments behind them.
#include "fixture.h"

#include "domain/venda/saldo_conta.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "pagamento/caixa/caixa_restaurante.h"

#include <QRegularExpression>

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

// Tables opened before years of sales hold the oldest order codes, so the
// statistics of mesa.codpedido tell the planner that a walk of pedido in
// code order stops at once; a table opened now holds the newest code. The
// table's row, the board and the origin table of a transfer read each open
// order by key all the same: a few rows of pedido, never the history.
TEST_F(ContaTeste, MesaEQuadroLeemOPedidoPelaChaveQualquerQueSejaAEstatistica) {
    abrir(2, 1, 1);
    abrir(3, 1, 1);
    conn().executar(QStringLiteral("set session_replication_role = replica"));
    conn().executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, valortotalnf) select 1 + g % 5, true, 30 "
        "from generate_series(1, 40000) g returning codpedido) "
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codpedido, 1, 32, 2, false, 100 + codpedido % 50 from p"));
    conn().executar(QStringLiteral("set session_replication_role = default"));
    conn().executar(QStringLiteral("analyze"));
    const int pedido = mesaCom(1, 80);

    // rows of pedido read by any scan, and its sequential scans
    const auto lidas = [&] {
        conn().executar(QStringLiteral("select pg_stat_force_next_flush()"));
        conn().executar(QStringLiteral("select 1"));
        const auto r = conn().executar(QStringLiteral(
            "select coalesce(seq_scan, 0), coalesce(seq_tup_read, 0) + coalesce(idx_tup_fetch, 0) "
            "from pg_stat_user_tables where relname = 'pedido'"));
        return std::pair<qlonglong, qlonglong>(r.valor(0, 0).toLongLong(), r.valor(0, 1).toLongLong());
    };
    const auto antes = lidas();
    const auto mesa = ctrl->CarregarMesa(1);
    EXPECT_EQ(mesa->Codpedido, pedido);
    EXPECT_EQ(mesa->Numpessoas, 1);
    mesa::TDMComumRestV2 comum(conn());
    mesa::TDMRestauranteV2 quadro(conn(), &comum);
    const auto lido = mesa::TDMRestauranteV2::LerQuadro(conn(), quadro.PedidoQuadro());
    ASSERT_TRUE(lido.Mesas);
    EXPECT_EQ(lido.Mesas->linhas(), 5);
    comum.CarregarMesaOrigem(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(comum.QMesaOrigem.FieldByName(QStringLiteral("valortotalnf")).AsFloat(), 80);
    const auto depois = lidas();
    EXPECT_EQ(depois.first, antes.first);
    EXPECT_LT(depois.second - antes.second, 100);
}

// Years of closed deliveries and a movement of a thousand payments: the
// planner knows from the freshly analysed tables that the open deliveries
// are few (it would otherwise guess nearly all), so the paid open orders of
// the close come from the open-deliveries index, never a read of entrega.
TEST_F(ContaTeste, FechamentoDeCaixaSabeQuePoucasEntregasEstaoAbertas) {
    conn().executar(QStringLiteral("set session_replication_role = replica"));
    conn().executar(QStringLiteral(
        "with e as (insert into entrega (status, tipo, taxatotalgeral, datahorafechamento) "
        "select 'Fechada', 'ENTREGA', 30, localtimestamp from generate_series(1, 40000) g returning codentrega) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codentrega, 1, 30, 0, false, "
        "case when codentrega % 40 = 0 then 10 else 100 + codentrega % 50 end from e"));
    conn().executar(QStringLiteral(
        "with e as (insert into entrega (status, tipo, taxatotalgeral) select 'Aberta', 'ENTREGA', 30 "
        "from generate_series(1, 3) g returning codentrega) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codentrega, 1, 30, 0, false, 10 from e"));
    conn().executar(QStringLiteral("set session_replication_role = default"));
    conn().executar(QStringLiteral("analyze"));
    const auto plano = conn().executar(QStringLiteral(
        "explain (format json) select codentrega from entrega "
        "where coalesce(status, '') not in ('Fechada', 'Cancelada')"));
    const QString json = plano.valor(0, 0).toString();
    const auto linhas = QRegularExpression(QStringLiteral("\"Plan Rows\":\\s*(\\d+)")).match(json);
    ASSERT_TRUE(linhas.hasMatch()) << json.toStdString();
    EXPECT_LT(linhas.captured(1).toInt(), 100) << json.toStdString();

    const auto varreduras = [&] {
        conn().executar(QStringLiteral("select pg_stat_force_next_flush()"));
        conn().executar(QStringLiteral("select 1"));
        return valor(QStringLiteral("select sum(seq_scan) from pg_stat_user_tables "
                                    "where relname in ('pedido', 'entrega', 'pagamentoparcial')"))
            .toLongLong();
    };
    const qlonglong antes = varreduras();
    caixa::TCaixaRestaurante caixa(conn());
    caixa.CodCaixa = Caixa;
    EXPECT_EQ(caixa.PagosForaDoSaldo(Movimento).size(), 3);
    EXPECT_EQ(varreduras(), antes);
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
