// A till movement's readings go by its own codes: the recent ones as a range,
// an old order, delivery or sale paid in it one by one, and neither way grows
// with the years of sales behind it.
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/conta/fixture.h"

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;

class HistoricoCaixa : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        cx = std::make_unique<TCaixaRestaurante>(conn());
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
    }
    std::unique_ptr<TCaixaRestaurante> cx;
};

// Old codes far below the movement's recent ones (a bill reopened weeks
// later, a sale of last month paid now) count exactly as the recent ones:
// cancelled orders and open or cancelled deliveries stay out, and the sale of
// a table or delivery is counted from the account's payments, not twice.
TEST_F(HistoricoCaixa, PedidosEntregasEVendasAntigosDoMovimentoContamComoOsDoDia) {
    auto& c = conn();
    // Recent: 40 tables paid 10 cash each, one of them cancelled since; 20
    // closed deliveries paid 5 cash; one delivery still out (8 cash).
    c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado) "
                              "select g, g = 100040, true from generate_series(100001, 100040) g"));
    c.executar(QStringLiteral("insert into entrega (codentrega, tipo, status, taxatotalgeral) "
                              "select g, 'ENTREGA', case when g = 100021 then 'Aberta' else 'Fechada' end, 5 "
                              "from generate_series(100001, 100021) g"));
    // Old: order 5 (7 cash) and cancelled order 6 (9 cash); delivery 3 closed
    // (11 cash), delivery 4 still open (13 cash), delivery 2 cancelled (17).
    c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado, codvenda) values "
                              "(5, false, true, 2), (6, true, true, null)"));
    c.executar(QStringLiteral("update pedido set codvenda = 3001 where codpedido = 100002"));
    c.executar(QStringLiteral("insert into entrega (codentrega, tipo, status, taxatotalgeral) values "
                              "(3, 'BALCAO', 'Fechada', 11), (4, 'ENTREGA', 'Aberta', 13), (2, 'ENTREGA', 'Cancelada', 17)"));
    c.executar(QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codpedido, codentrega, codformapagamento, descformapgto, "
        "valorpago, troco, cancelado) "
        "select 10, g, null, 1, 'Dinheiro', 10, 0, false from generate_series(100001, 100040) g "
        "union all select 10, null, g, 1, 'Dinheiro', case when g = 100021 then 8 else 5 end, 0, false "
        "from generate_series(100001, 100021) g "
        "union all values (10, 5, null, 1, 'Dinheiro', 7, 0, false), (10, 6, null, 1, 'Dinheiro', 9, 0, false), "
        "(10, null, 3, 1, 'Dinheiro', 11, 0, false), (10, null, 4, 1, 'Dinheiro', 13, 0, false), "
        "(10, null, 2, 1, 'Dinheiro', 17, 0, false)"));
    // Fiscal payments: table sales 2 (old) and 3001 (recent) are the
    // accounts' own; counter sales 1 (old, 19) and 3000 (recent, 23) count.
    c.executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codvenda, codformapagamento, valorpago, troco, "
        "cancelado, status) values (10, 2, 1, 7, 0, false, 'Transmitida'), (10, 3001, 1, 10, 0, false, 'Transmitida'), "
        "(10, 1, 1, 19, 0, false, 'Transmitida'), (10, 3000, 1, 23, 0, false, 'Contingência')"));

    const Currency mesas = R("397");     // 39 x 10 + 7
    const Currency entregas = R("111");  // 20 x 5 + 11
    const Currency vendas = R("42");     // 19 + 23
    const auto s = cx->SaldoMovimento(teste_conta::Movimento);
    EXPECT_EQ(s.PagamentosMesa, mesas);
    EXPECT_EQ(s.PagamentosEntrega, entregas);
    EXPECT_EQ(s.PagamentosVenda, vendas);
    EXPECT_EQ(s.Disponivel, mesas + entregas + vendas);

    const auto fora = cx->PagosForaDoSaldo(teste_conta::Movimento);
    ASSERT_EQ(fora.size(), 2);
    EXPECT_EQ(fora[0].CodEntrega, 4);
    EXPECT_EQ(fora[0].Dinheiro, R("13"));
    EXPECT_EQ(fora[1].CodEntrega, 100021);
    EXPECT_EQ(fora[1].Dinheiro, R("8"));

    // The report reads the same in its one statement.
    TFechamentoOperador relatorio(conn(), *cx);
    const auto d = relatorio.Carregar(teste_conta::Movimento, false);
    EXPECT_EQ(d.Saldo.Disponivel, s.Disponivel);
    ASSERT_EQ(d.Formas.size(), 1);
    EXPECT_EQ(d.Formas[0].Forma, QStringLiteral("Dinheiro"));
    EXPECT_EQ(d.TotalLiquido, mesas + entregas + vendas);
    ASSERT_EQ(d.ForaDoSaldo.size(), 2);
    EXPECT_EQ(d.ForaDoSaldo[0].CodEntrega, 4);
    EXPECT_EQ(d.ForaDoSaldo[1].CodEntrega, 100021);
    QStringList origens;
    for (const auto& o : d.Origens)
        origens << QStringLiteral("%1 %2 %3").arg(o.Tipo, o.Forma).arg(o.Valor.paraDouble());
    EXPECT_EQ(origens, (QStringList{QStringLiteral("BALCAO Dinheiro 11"), QStringLiteral("ENTREGA Dinheiro 100"),
                                    QStringLiteral("MESA Dinheiro 397")}));
}

// With years of closed orders and deliveries behind the day, the report with
// the count, the close and the report after it read the movement's orders and
// deliveries as a few index pages (a range of their codes), never the
// history's tables whole nor one index descent per payment.
TEST_F(HistoricoCaixa, FechamentoLeSoAsPaginasDosCodigosDoMovimento) {
    auto& c = conn();
    c.executar(QStringLiteral("set session_replication_role = replica"));
    c.executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, valortotalnf) select 1 + g % 5, true, 30 "
        "from generate_series(1, 40000) g returning codpedido) "
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codpedido, 1, 32, 2, false, 100 + codpedido % 50 from p"));
    c.executar(QStringLiteral(
        "with e as (insert into entrega (status, taxatotalgeral) select 'Fechada', 30 "
        "from generate_series(1, 40000) g returning codentrega) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codentrega, 1, 30, 0, false, 100 + codentrega % 50 from e"));
    // The day: 300 tables and 300 deliveries, two payments each.
    c.executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, valortotalnf) select 1, true, 40 "
        "from generate_series(1, 300) g returning codpedido) "
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codpedido, f, 20, 0, false, 10 from p, generate_series(1, 2) f"));
    c.executar(QStringLiteral(
        "with e as (insert into entrega (status, taxatotalgeral) select 'Fechada', 30 "
        "from generate_series(1, 300) g returning codentrega) "
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codentrega, f, 15, 0, false, 10 from e, generate_series(1, 2) f"));
    c.executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) "
                              "values (10, 1, 10500), (10, 2, 10500)"));
    c.executar(QStringLiteral("set session_replication_role = default"));
    c.executar(QStringLiteral("analyze"));

    const auto lidos = [&] {
        c.executar(QStringLiteral("select pg_stat_force_next_flush()"));
        c.executar(QStringLiteral("select 1"));
        const auto r = c.executar(QStringLiteral(
            "select (select sum(seq_scan) from pg_stat_user_tables where relname in ('pedido', 'entrega')), "
            "(select sum(idx_blks_hit + idx_blks_read) from pg_statio_user_indexes "
            " where indexrelname in ('pedido_pkey', 'entrega_pkey'))"));
        return std::pair{r.valor(0, 0).toLongLong(), r.valor(0, 1).toLongLong()};
    };
    const auto antes = lidos();
    TFechamentoOperador relatorio(conn(), *cx);
    const auto conferido = relatorio.Carregar(teste_conta::Movimento, true);
    ASSERT_TRUE(cx->FecharOperador(false));
    const auto depois = relatorio.Carregar(teste_conta::Movimento, false);
    const auto agora = lidos();

    EXPECT_EQ(conferido.TotalLiquido, R("21000"));
    EXPECT_EQ(depois.Saldo.PagamentosMesa, R("6000"));
    EXPECT_EQ(depois.Saldo.PagamentosEntrega, R("4500"));
    EXPECT_EQ(agora.first, antes.first) << "a history table was read whole";
    // 2,400 payments: one descent each would be thousands of pages
    EXPECT_LT(agora.second - antes.second, 200) << "index pages of pedido and entrega read";
}

// The movement's statements (the available cash, the count's and the
// close's readings) are prepared once per session: a second close of the
// day on the same session sends no preparation and runs the same ones
// again, with the same figures.
TEST_F(HistoricoCaixa, LeiturasDoMovimentoPreparadasUmaVezPorSessao) {
    auto& c = conn();
    c.executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, valortotalnf) select 1, true, 40 "
        "from generate_series(1, 30) g returning codpedido) "
        "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) select codpedido, f, 20, 0, false, 10 from p, generate_series(1, 2) f"));
    TFechamentoOperador relatorio(conn(), *cx);
    struct Fechamento {
        qint64 comandos;
        Currency liquido, mesa;
    };
    const auto fechar = [&] {
        const qint64 antes = c.contadorComandos();
        const auto conferido = relatorio.Carregar(teste_conta::Movimento, true);
        EXPECT_TRUE(cx->FecharOperador(false));
        const auto depois = relatorio.Carregar(teste_conta::Movimento, false);
        const Fechamento f{c.contadorComandos() - antes, conferido.TotalLiquido, depois.Saldo.PagamentosMesa};
        // the same day open again
        c.executar(QStringLiteral("delete from livrocaixa where codoperadordecaixa in (select codoperadordecaixa "
                                  "from operadordecaixa where fechamento and codmovimentoacumulado = 10)"));
        c.executar(QStringLiteral("delete from operadordecaixa where fechamento and codmovimentoacumulado = 10"));
        c.executar(QStringLiteral("update movimentoacumulado set datafinal = null where codmovimentoacumulado = 10"));
        c.executar(QStringLiteral("update caixa set operadoraberto = true, codmovimentoacumulado = 10 "
                                  "where codcaixa = 1"));
        return f;
    };
    // how many times each prepared reading ran on this session so far
    const auto execucoes = [&] {
        const auto r = c.executar(QStringLiteral("select generic_plans + custom_plans from pg_prepared_statements "
                                                 "where statement like '%mov_faixa%' order by statement"));
        QList<int> n;
        for (int l = 0; l < r.linhas(); ++l)
            n << r.valor(l, 0).toInt();
        return n;
    };
    const Fechamento primeiro = fechar();
    const QList<int> depoisDoPrimeiro = execucoes();
    const Fechamento segundo = fechar();
    const QList<int> depoisDoSegundo = execucoes();
    EXPECT_EQ(primeiro.liquido, R("1200"));
    EXPECT_EQ(segundo.liquido, primeiro.liquido);
    EXPECT_EQ(segundo.mesa, primeiro.mesa);
    ASSERT_EQ(depoisDoSegundo.size(), 3) << "the available cash, the count's reading and the close's";
    ASSERT_EQ(depoisDoPrimeiro.size(), 3) << "prepared by the first close";
    for (int l = 0; l < 3; ++l) {
        EXPECT_GE(depoisDoPrimeiro[l], 1) << l;
        // the second close ran the same prepared statements as often as the first
        EXPECT_EQ(depoisDoSegundo[l], 2 * depoisDoPrimeiro[l]) << l;
    }
    EXPECT_EQ(segundo.comandos, primeiro.comandos - 3) << "a preparation sent again";
}

} // namespace
} // namespace mesalto::pagamento::caixa
