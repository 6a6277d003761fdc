/*
 * Checks how sales, orders and deliveries lower the stock and give it back, by comparing balances,
 * item columns and production rows. An item takes one of three routes: the product's own balance,
 * the linked origin by the recipe factor, or a production that uses up the ingredients. The item
 * row records the route, and its baixouestoque and voltouestoque flags keep a repeated call from
 * moving stock again, unless the return cleared them. Other tests hold set movements against the
 * same items moved one by one, and check how a movement joins the caller's transaction or runs in
 * its own.
 */
#include "base_estoque.h"
#include "domain/entidades/pedido_venda.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class SaidaEstoque : public teste::BaseEstoque {
protected:
    // Goes through estoque() on each call and keeps no service, so MoverNaUnidadeDoChamador set on
    // one does not carry over to the next. The test that counts commands relies on this.
    std::shared_ptr<iqvEstoqueSaida> saida() { return estoque()->Saida(); }
    // One lookup serves produtovenda, produtopedido and produtoentrega because all three are keyed
    // by sequencia. Table and column are joined into the SQL, as names cannot be bound.
    QVariant coluna(const QString& tabela, const QString& col, int seq) {
        return conn()
            .executar(QStringLiteral("select ") + col + QStringLiteral(" from ") + tabela +
                          QStringLiteral(" where sequencia = :s"),
                      {{QStringLiteral("s"), seq}})
            .unicoValor();
    }
    // The same lookup as the text of the value, which keeps the scale of a numeric: "0.7500" can
    // be compared exactly, where a double would lose the zeros.
    QString texto(const QString& tabela, const QString& col, int seq) {
        return conn()
            .executar(QStringLiteral("select ") + col + QStringLiteral(" from ") + tabela +
                          QStringLiteral(" where sequencia = :s"),
                      {{QStringLiteral("s"), seq}})
            .texto(0, 0);
    }
};

TEST_F(SaidaEstoque, ProdutoBaixarSemSaldoBaixaOVinculadoPeloFator) {
    const int l = produto(QString(), 10);
    const int b = produto(QStringLiteral("Produto Baixar"), 0);
    receita(b, l, 0.25);
    const int venda = itemVenda(1, b, 3);
    const int pedido = itemPedido(2, b, 3);

    saida()->BaixaItem(tmVenda, venda);
    // The product itself has no balance, so the 3 sold take 3 x 0.25 = 0.75 from the linked one:
    // 10 - 0.75 = 9.25.
    EXPECT_EQ(saldo(l), "9.2500");
    EXPECT_EQ(saldo(b), "0.0000");
    EXPECT_EQ(coluna("produtovenda", "codbaixar", venda).toInt(), l);
    // quantidadeproduto is the total taken from the linked product, and quantidadebaixar is the
    // factor for one unit.
    EXPECT_EQ(texto("produtovenda", "quantidadeproduto", venda), "0.7500");
    EXPECT_EQ(texto("produtovenda", "quantidadebaixar", venda), "0.2500");
    EXPECT_EQ(coluna("produtovenda", "codbaixarnoestoque", venda).toInt(), l);
    EXPECT_EQ(coluna("produtovenda", "tipoproduto", venda).toString(), "Produto Baixar");
    EXPECT_TRUE(coluna("produtovenda", "baixouestoque", venda).toBool());
    // Until a return the column is null, so code that reads it has to take null as not returned.
    EXPECT_TRUE(coluna("produtovenda", "voltouestoque", venda).isNull());

    saida()->BaixaItem(tmPedido, pedido);
    EXPECT_EQ(saldo(l), "8.5000");
    EXPECT_EQ(coluna("produtopedido", "codbaixar", pedido).toInt(), l);
    EXPECT_EQ(texto("produtopedido", "quantidadeproduto", pedido), "0.7500");

    saida()->VoltaItem(tmVenda, venda, false);
    saida()->VoltaItem(tmPedido, pedido, false);
    // Both returns go to the linked product, 8.5 + 0.75 + 0.75 = 10, and not to the product that
    // was sold.
    EXPECT_EQ(saldo(l), "10.0000");
    EXPECT_EQ(saldo(b), "0.0000");
    EXPECT_TRUE(coluna("produtovenda", "voltouestoque", venda).toBool());
    EXPECT_TRUE(coluna("produtopedido", "voltouestoque", pedido).toBool());
}

// Several items lower the stock taking its rows only in the statement that
// moves it, from balances read before: a balance that moved while that
// statement waited for the row decides nothing. Here another terminal took
// the last unit of a "Produto Baixar" meanwhile: the item then draws from
// the origin by the factor, as it does when it finds the product empty,
// instead of taking the product below zero.
TEST_F(SaidaEstoque, BaixaDeVariosItensDecidePeloSaldoQueEncontraTravado) {
    const int origem = produto(QString(), 10);
    const int baixar = produto(QStringLiteral("Produto Baixar"), 1);
    receita(baixar, origem, 1);
    const int normal = produto(QString(), 5);
    const QList<int> itens{itemPedido(1, baixar, 1), itemPedido(1, normal, 2)};
    auto outro = banco().novaConexao();
    // The optional lets the test end this transaction before the join instead of at the end of the
    // scope.
    std::optional<bd::Transacao> segura(std::in_place, *outro);
    // Until the commit this update holds the row lock, and other connections still read the old
    // balance of 1.
    outro->executar(QStringLiteral("update produto set quantidade = 0 where codproduto = :p"),
                    {{QStringLiteral("p"), baixar}});
    auto terminal = banco().novaConexao();
    QString erro;
    std::thread t([&] {
        try {
            CriarEstoque(*terminal)->Saida()->BaixaItens(tmPedido, itens);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    // the lowering now waits on the product's row, having read 1
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit frees the row with a balance of 0, and that is the value the waiting statement
    // meets.
    segura->confirmar();
    segura.reset();
    t.join();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(saldo(baixar), "0.0000");
    // With a factor of 1 the origin goes from 10 to 9. The plain item in the same call still takes
    // its 2 from 5.
    EXPECT_EQ(saldo(origem), "9.0000");
    EXPECT_EQ(saldo(normal), "3.0000");
    EXPECT_EQ(coluna("produtopedido", "codbaixar", itens[0]).toInt(), origem);
    for (int i : itens)
        EXPECT_TRUE(coluna("produtopedido", "baixouestoque", i).toBool()) << i;

    // With the balance still there, the same items lower the product itself.
    conn().executar(QStringLiteral("update produto set quantidade = 1 where codproduto = :p"),
                    {{QStringLiteral("p"), baixar}});
    const QList<int> outros{itemPedido(2, baixar, 1), itemPedido(2, normal, 2)};
    saida()->BaixaItens(tmPedido, outros);
    EXPECT_EQ(saldo(baixar), "0.0000");
    EXPECT_EQ(saldo(origem), "9.0000");
    EXPECT_EQ(saldo(normal), "1.0000");
    // No link is recorded when the product lowers itself; a null codbaixar reads as 0 here.
    EXPECT_EQ(coluna("produtopedido", "codbaixar", outros[0]).toInt(), 0);
}

TEST_F(SaidaEstoque, ProdutoComSaldoOuSemVinculoBaixaASiMesmo) {
    const int l = produto(QString(), 10);
    const int comSaldo = produto(QStringLiteral("Produto Baixar"), 5);
    receita(comSaldo, l, 0.25);
    const int semVinculo = produto(QStringLiteral("Acréscimo"), 0);
    saida()->BaixaItem(tmVenda, itemVenda(1, comSaldo, 3));
    saida()->BaixaItem(tmVenda, itemVenda(1, semVinculo, 2));
    // The balance of 5 covers the 3 sold, so the link is not used and 2 remain.
    EXPECT_EQ(saldo(comSaldo), "2.0000");
    // Without a linked product the item lowers itself below zero, although negative stock is off
    // in the settings. BaixaItem does not refuse for lack of balance; VerificarQuantidade is the
    // call that answers that question.
    EXPECT_EQ(saldo(semVinculo), "-2.0000");
    EXPECT_EQ(saldo(l), "10.0000");
}

TEST_F(SaidaEstoque, CompostoComSaldoBaixaASiMesmoSemSaldoPelaProducao) {
    const int a = produto(QString(), 10);
    const int b = produto(QString(), 10);
    const int c = produto(QStringLiteral("Composto"), 5);
    receita(c, a, 0.2);
    receita(c, b, 1);

    const int i1 = itemVenda(1, c, 3);
    saida()->BaixaItem(tmVenda, i1);
    // The balance of 5 covers the 3 sold, so the composite lowers itself and no production is
    // written.
    EXPECT_EQ(saldo(c), "2.0000");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")), 0);

    const int i2 = itemPedido(7, c, 3);
    saida()->BaixaItem(tmPedido, i2);
    EXPECT_EQ(saldo(c), "2.0000"); // its own balance stays
    // The 2 left do not cover 3, so all 3 are produced and not just the 1 that is lacking: 3 x 0.2
    // = 0.6 of one ingredient and 3 x 1 = 3 of the other.
    EXPECT_EQ(saldo(a), "9.4000");
    EXPECT_EQ(saldo(b), "7.0000");
    const int prod = coluna("produtopedido", "codproducao", i2).toInt();
    ASSERT_GT(prod, 0);
    const auto r = conn().executar(
        QStringLiteral("select status, tipoentrada, codpedido, codvenda is null, "
                       "sequenciaitem, codprodutogerado from producao where codproducao = :p"),
        {{QStringLiteral("p"), prod}});
    EXPECT_EQ(r.valor(0, 0).toString(), "Produzido");
    EXPECT_FALSE(r.valor(0, 1).toBool());
    // The order's number goes to codpedido and codvenda stays null, so the production points back
    // to a single kind of operation.
    EXPECT_EQ(r.valor(0, 2).toInt(), 7);
    EXPECT_TRUE(r.valor(0, 3).toBool());
    EXPECT_EQ(r.valor(0, 4).toInt(), i2);
    EXPECT_EQ(r.valor(0, 5).toInt(), c);

    saida()->VoltaItem(tmPedido, i2, false);
    // The return goes through the production: the ingredients come back and its row stays as
    // "Desfeito".
    EXPECT_EQ(saldo(a), "10.0000");
    EXPECT_EQ(saldo(b), "10.0000");
    EXPECT_EQ(valor(QStringLiteral("select status from producao")).toString(), "Desfeito");
}

TEST_F(SaidaEstoque, CompostoSemBaixaDeComposicaoBaixaASiMesmo) {
    // With composites through production turned off the recipe is not used, so the composite goes
    // from 0 to -2 and the ingredient keeps its 10.
    configurar(true, false, false);
    const int a = produto(QString(), 10);
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 1);
    saida()->BaixaItem(tmVenda, itemVenda(1, c, 2));
    EXPECT_EQ(saldo(c), "-2.0000");
    EXPECT_EQ(saldo(a), "10.0000");
}

TEST_F(SaidaEstoque, ReceitaFracionariaArredondaOTotalDaLinha) {
    const int a = produto(QString(), 5);
    const int c = produto(QStringLiteral("Composto"), 0);
    // 0.33333 x 3 = 0.99999, which is 1.0000 at four decimals. The total is what gets rounded:
    // rounding the factor first would give 0.3333 x 3 = 0.9999. The line and the balance must show
    // the same amount.
    receita(c, a, 0.33333);
    saida()->BaixaItem(tmVenda, itemVenda(1, c, 3));
    EXPECT_EQ(saldo(a), "4.0000");
    EXPECT_EQ(
        conn().executar(QStringLiteral("select quantidadetot from producaoproduto")).texto(0, 0),
        "1.0000");
}

TEST_F(SaidaEstoque, SaidaVoltaEVoltaDeNovoMoveUmaVezSo) {
    const int p = produto(QString(), 10);
    const int i = itemEntrega(3, p, 2);
    saida()->BaixaItem(tmEntrega, i);
    saida()->BaixaItem(tmEntrega, i); // lowered once
    EXPECT_EQ(saldo(p), "8.0000");
    saida()->VoltaItem(tmEntrega, i, false);
    EXPECT_EQ(saldo(p), "10.0000");
    saida()->VoltaItem(tmEntrega, i, false); // the second return does nothing
    EXPECT_EQ(saldo(p), "10.0000");
    // A return without clearing keeps baixouestoque and adds voltouestoque. The two together mark
    // an item that went out and came back, which neither call moves again.
    EXPECT_TRUE(coluna("produtoentrega", "baixouestoque", i).toBool());
    EXPECT_TRUE(coluna("produtoentrega", "voltouestoque", i).toBool());
    saida()->BaixaItem(tmEntrega, i); // a returned item is not lowered again by BaixaItem
    EXPECT_EQ(saldo(p), "10.0000");
}

TEST_F(SaidaEstoque, VoltaComLimpezaPermiteBaixarDeNovo) {
    const int p = produto(QString(), 10);
    const int i = itemVenda(1, p, 2);
    saida()->BaixaItem(tmVenda, i);
    // The last argument asks the return to clear the flags. The item then counts as not lowered,
    // so the next BaixaItem takes 2 again.
    saida()->VoltaItem(tmVenda, i, true);
    EXPECT_EQ(saldo(p), "10.0000");
    EXPECT_FALSE(coluna("produtovenda", "baixouestoque", i).toBool());
    EXPECT_TRUE(coluna("produtovenda", "voltouestoque", i).isNull());
    saida()->BaixaItem(tmVenda, i);
    EXPECT_EQ(saldo(p), "8.0000");
}

TEST_F(SaidaEstoque, OperacaoVoltaEBaixaDeNovoSoOsItensQueVoltaram) {
    const int p = produto(QString(), 100);
    // The quantities 1, 2 and 4 differ so that the balance alone shows which of the items moved.
    const int nunca = itemPedido(5, p, 1);
    const int baixado = itemPedido(5, p, 2);
    const int voltado = itemPedido(5, p, 4);
    saida()->BaixaItem(tmPedido, baixado);
    saida()->BaixaItem(tmPedido, voltado);
    saida()->VoltaItem(tmPedido, voltado, false);
    // 100 - 2 - 4 + 4 = 98: the item of 2 is the one still out.
    EXPECT_EQ(saldo(p), "98.0000");

    saida()->BaixaOperacaoQueJaVoltouEstoque(tmPedido, 5);
    // Only the item of 4 goes out again, 98 - 4 = 94. The one not lowered before stays as it is,
    // and the one still out is not taken twice.
    EXPECT_EQ(saldo(p), "94.0000");
    EXPECT_FALSE(coluna("produtopedido", "baixouestoque", nunca).toBool());
    EXPECT_TRUE(coluna("produtopedido", "baixouestoque", voltado).toBool());
    EXPECT_FALSE(coluna("produtopedido", "voltouestoque", voltado).toBool());

    saida()->VoltaOperacao(tmPedido, 5, false);
    // The items of 2 and 4 come back, 94 + 6 = 100. The calls below find nothing to return, be it
    // an operation already returned, the code 0 or a code without items, and they do not throw.
    EXPECT_EQ(saldo(p), "100.0000");
    saida()->VoltaOperacao(tmPedido, 5, false);
    saida()->VoltaOperacao(tmPedido, 0, false);
    saida()->VoltaOperacao(tmPedido, 99, false);
    EXPECT_EQ(saldo(p), "100.0000");
}

TEST_F(SaidaEstoque, SemBaixaNoRestauranteSoAVendaBaixa) {
    // The first setting governs orders and deliveries; a sale lowers the stock whatever its value.
    configurar(false, true, false);
    const int p = produto(QString(), 10);
    const int pedido = itemPedido(1, p, 1);
    const int entrega = itemEntrega(1, p, 1);
    saida()->BaixaItem(tmPedido, pedido);
    saida()->BaixaItem(tmEntrega, entrega);
    // The skipped items are not flagged, so returning the order below adds nothing to a balance it
    // did not touch.
    EXPECT_FALSE(coluna("produtopedido", "baixouestoque", pedido).toBool());
    EXPECT_FALSE(coluna("produtoentrega", "baixouestoque", entrega).toBool());
    saida()->VoltaItem(tmPedido, pedido, false);
    EXPECT_EQ(saldo(p), "10.0000");
    saida()->BaixaItem(tmVenda, itemVenda(1, p, 1));
    EXPECT_EQ(saldo(p), "9.0000");
}

TEST_F(SaidaEstoque, CfopQueNaoAlteraEstoqueNaoBaixa) {
    const int p = produto(QString(), 10);
    const int i = itemVenda(1, p, 1, cfop(true));
    saida()->BaixaItem(tmVenda, i);
    EXPECT_EQ(saldo(p), "10.0000");
    EXPECT_FALSE(coluna("produtovenda", "baixouestoque", i).toBool());
    // It is the flag on the CFOP that counts and not having one: this sale has a CFOP too, with
    // the flag off, and it lowers.
    saida()->BaixaItem(tmVenda, itemVenda(1, p, 1, cfop(false)));
    EXPECT_EQ(saldo(p), "9.0000");
}

TEST_F(SaidaEstoque, ItemInexistente) {
    saida()->VoltaItem(tmVenda, 999, false); // an item of zeros, not lowered
    // Lowering needs the item's row and reports a missing one as out_of_range, while the return
    // above passes silently.
    EXPECT_THROW(saida()->BaixaItem(tmVenda, 999), std::out_of_range);
}

TEST_F(SaidaEstoque, TipoSemPortadorERecusado) {
    try {
        // There is no item 1 either, yet the error is about the type, so the type is refused
        // before a missing row can matter.
        saida()->BaixaItem(tmCompra, 1);
        FAIL();
    } catch (const ErroEstoque& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Operação Não Suportada"));
    }
}

TEST_F(SaidaEstoque, VerificarQuantidade) {
    const int p = produto(QString(), 1);
    const int neg = produto(QString(), 1, true);
    const int l = produto(QString(), 0.75);
    const int b = produto(QStringLiteral("Produto Baixar"), 0);
    receita(b, l, 0.25);
    const int a = produto(QString(), 0.6);
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 0.2);
    // 1.00004 is 1.0000 at four decimals and passes against a balance of 1, while 1.0001 does not.
    // The product allowed to go negative passes with 50. For the linked product 3 x 0.25 = 0.75
    // fits exactly and 3.1 x 0.25 = 0.775 does not. For the composite's ingredient 3 x 0.2 = 0.6
    // fits and 3.5 x 0.2 = 0.7 does not.
    const struct {
        int produto;
        double q;
        bool esperado;
    } casos[] = {{p, 1.00004, true}, {p, 1.0001, false}, {neg, 50, true}, {b, 3, true},
                 {b, 3.1, false},    {c, 3, true},       {c, 3.5, false}};
    for (const auto& k : casos)
        EXPECT_EQ(saida()->VerificarQuantidade(tmVenda, k.produto, k.q), k.esperado)
            << k.produto << " " << k.q;

    configurar(false, true,
               false); // restaurant movements off: orders always pass, sales still checked
    EXPECT_TRUE(saida()->VerificarQuantidade(tmPedido, p, 2));
    EXPECT_FALSE(saida()->VerificarQuantidade(tmVenda, p, 2));
    configurar(true, true, true); // negative stock allowed
    EXPECT_TRUE(saida()->VerificarQuantidade(tmVenda, p, 1000));
}

// A movement that fails part-way leaves balances, production records and the
// item's flags as they were, so the retry lowers exactly once.
TEST_F(SaidaEstoque, FalhaNoMeioDaBaixaNaoDeixaNadaEORetentaBaixaUmaVez) {
    const int a = produto(QString(), 10);
    // The value already fills the eleven digits before the point, so taking 1 more needs a twelfth
    // and the database refuses the update.
    const int b = produto(QString(), -99999999999.0); // lowering it overflows numeric(15,4)
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 1);
    receita(c, b, 1);
    const int i = itemVenda(1, c, 1);
    EXPECT_THROW(saida()->BaixaItem(tmVenda, i), bd::ErroBD);
    EXPECT_EQ(saldo(a), "10.0000");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producaoproduto")), 0);
    EXPECT_FALSE(coluna("produtovenda", "baixouestoque", i).toBool());

    // Takes away the cause of the overflow, so the same item can be tried again.
    conn().executar(QStringLiteral("update produto set quantidade = 0 where codproduto = :b"),
                    {{QStringLiteral("b"), b}});
    saida()->BaixaItem(tmVenda, i);
    saida()->BaixaItem(tmVenda, i);
    // Two calls and one movement: 10 - 1 = 9. The other ingredient ends at -1, since an ingredient
    // may also pass below zero when it is lowered.
    EXPECT_EQ(saldo(a), "9.0000");
    EXPECT_EQ(saldo(b), "-1.0000");
}

// Inside a caller's transaction the movement joins it.
TEST_F(SaidaEstoque, MovimentoDentroDaTransacaoDoChamador) {
    const int p = produto(QString(), 10);
    const int i = itemVenda(1, p, 1);
    {
        // This transaction leaves its scope without confirmar, so it rolls back. The lowering
        // inside had already returned normally, which shows that it does not commit on its own
        // when the caller has a transaction open.
        bd::Transacao t(conn());
        saida()->BaixaItem(tmVenda, i);
    } // rolled back
    EXPECT_EQ(saldo(p), "10.0000");
    EXPECT_FALSE(coluna("produtovenda", "baixouestoque", i).toBool());
    {
        bd::Transacao t(conn());
        saida()->BaixaItem(tmVenda, i);
        t.confirmar();
    }
    EXPECT_EQ(saldo(p), "9.0000");
}

// Moving in the caller's unit: inside its transaction the set movements send
// no savepoint of their own and its rollback undoes them; outside one they
// still are one transaction (a failure part-way leaves nothing).
TEST_F(SaidaEstoque, MovimentoNaUnidadeDoChamadorSemPontoProprio) {
    const int p = produto(QString(), 10);
    const int i = itemPedido(1, p, 2);
    auto s = saida();
    // The switch belongs to this service object, which is why it is kept in s and not fetched
    // again for each call.
    s->MoverNaUnidadeDoChamador(true);
    // Returns how many commands a call sent, by the difference in the connection's counter. A
    // savepoint leaves no trace in the balances, so counting is how the test sees it.
    auto semPonto = [&](auto&& mover) {
        const qint64 antes = conn().contadorComandos();
        mover();
        return conn().contadorComandos() - antes;
    };
    qint64 baixa = 0, volta = 0;
    {
        bd::Transacao t(conn());
        baixa = semPonto([&] { s->BaixaItens(tmPedido, {i}, true); });
        EXPECT_EQ(saldo(p), "8.0000");
        // The flags are cleared along with the return, so the item can be lowered again below.
        volta = semPonto([&] { s->VoltaItens(tmPedido, {i}, true); });
        EXPECT_EQ(saldo(p), "10.0000");
        // Lowered once more so that the rollback has something to undo; after the return alone the
        // balance would be 10 either way.
        s->BaixaItens(tmPedido, {i}, true);
    } // rolled back
    EXPECT_EQ(saldo(p), "10.0000");
    EXPECT_FALSE(coluna("produtopedido", "baixouestoque", i).toBool());
    {
        // The rollback put the item back to not lowered, so both services do the same work and
        // their counts can be compared.
        bd::Transacao t(conn());
        auto propria = saida();
        // Without the switch the call sets a savepoint and releases it, which makes the two extra
        // commands.
        EXPECT_EQ(semPonto([&] { propria->BaixaItens(tmPedido, {i}, true); }), baixa + 2);
        EXPECT_EQ(semPonto([&] { propria->VoltaItens(tmPedido, {i}, true); }), volta + 2);
    }
    // No transaction is open here, so the call has to bring its own. Item i could be lowered, but
    // 999 has no row, and the exception undoes i as well.
    EXPECT_THROW(s->BaixaItens(tmPedido, {i, 999}, true), std::out_of_range);
    EXPECT_EQ(saldo(p), "10.0000");
    EXPECT_FALSE(coluna("produtopedido", "baixouestoque", i).toBool());
}

TEST_F(SaidaEstoque, VoltaDaVendaDevolveOsLotesDoItem) {
    const int p = produto(QString(), 10);
    const int i = itemVenda(1, p, 3);
    conn().executar(QStringLiteral(
        "insert into loteproduto (codloteproduto, codproduto, quantidadelote) values (1, 0, 5)"));
    // Two live batch lines of 2 and 1, and one of 4 that was cancelled beforehand and must not
    // come back.
    conn().executar(QStringLiteral("insert into loteprodutovendanf (codloteproduto, "
                                   "sequenciaprodutovenda, qlote, cancelado) "
                                   "values (1, :s, 2, false), (1, :s, 1, false), (1, :s, 4, true)"),
                    {{QStringLiteral("s"), i}});
    saida()->BaixaItem(tmVenda, i);
    saida()->VoltaItem(tmVenda, i, false);
    // 5 + 2 + 1 = 8; giving back the cancelled line too would make 12.
    EXPECT_EQ(conn().executar(QStringLiteral("select quantidadelote from loteproduto")).texto(0, 0),
              "8.0000");
    // The return marks the lines it gave back as cancelled and returned. The line cancelled from
    // the start does not get voltouestoque, so the count is 2 and not 3.
    EXPECT_EQ(contar(QStringLiteral(
                  "select count(*) from loteprodutovendanf where cancelado and voltouestoque")),
              2);
    saida()->VoltaItem(tmVenda, i, false); // already returned: batches untouched
    EXPECT_EQ(conn().executar(QStringLiteral("select quantidadelote from loteproduto")).texto(0, 0),
              "8.0000");
}

} // namespace

// Lowering a launch's items as one movement leaves every balance, production
// record and item flag as lowering them one by one does: plain lowerings of a
// product summed, a "Produto Baixar" whose own balance runs out part-way
// drawing from its origin, a composite without balance through production,
// an item already lowered left alone, fractions rounded per movement.
TEST_F(SaidaEstoque, BaixaDeVariosItensIgualAUmAUm) {
    struct Conjunto {
        QList<int> produtos, itens;
    };
    // Builds the same products and items under the given operation. Two calls give separate sets
    // whose positions match, so entry i of one can be compared with entry i of the other.
    auto montar = [&](int codOperacao, bool entrega) {
        Conjunto k;
        const int normal = produto(QString(), 10);
        const int origem = produto(QString(), 20);
        const int baixar = produto(QStringLiteral("Produto Baixar"), 5);
        receita(baixar, origem, 0.5);
        const int ingrediente = produto(QString(), 8);
        const int composto = produto(QStringLiteral("Composto"), 0);
        receita(composto, ingrediente, 2);
        const int semSaldo = produto(QString(), 0);
        k.produtos = {normal, origem, baixar, ingrediente, composto, semSaldo};
        auto item = [&](int p, double q) {
            return entrega ? itemEntrega(codOperacao, p, q) : itemPedido(codOperacao, p, q);
        };
        // Lowered before the set is formed and then placed among the other items, so the movement
        // has to skip it without disturbing its neighbours.
        const int jaBaixado = item(normal, 1);
        saida()->BaixaItem(entrega ? tmEntrega : tmPedido, jaBaixado);
        // The two items of 0.33333 show why rounding is done per movement: each takes 0.3333,
        // together 0.6666, while their sum of 0.66666 would round to 0.6667. The order counts as
        // well, since the "Produto Baixar" items draw on one balance in turn.
        k.itens = {item(normal, 2),   item(baixar, 3),       item(normal, 0.33333), item(baixar, 3),
                   item(composto, 1), item(normal, 0.33333), jaBaixado,            item(semSaldo, 1.5),
                   item(baixar, 1)};
        return k;
    };
    // Links and productions are compared by being null or not, because their keys differ between
    // the two sets.
    const char* const colunas[] = {"baixouestoque", "codproducao is null", "quantidadeproduto", "codbaixar is null",
                                   "coalesce(voltouestoque, false)"};
    for (const bool entrega : {false, true}) {
        const TTipoMovimentacao tipo = entrega ? tmEntrega : tmPedido;
        const QString tabela = entrega ? QStringLiteral("produtoentrega") : QStringLiteral("produtopedido");
        const Conjunto um = montar(entrega ? 11 : 1, entrega);
        const Conjunto lote = montar(entrega ? 12 : 2, entrega);
        const qlonglong producoes = contar(QStringLiteral("select count(*) from producao"));
        for (int s : um.itens)
            saida()->BaixaItem(tipo, s);
        const qlonglong depoisUm = contar(QStringLiteral("select count(*) from producao"));
        // One production for each set: the composite without balance needs it, and the other items
        // do not.
        EXPECT_EQ(depoisUm - producoes, 1) << entrega;
        saida()->BaixaItens(tipo, lote.itens);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")) - depoisUm, 1) << entrega;
        for (int i = 0; i < um.produtos.size(); ++i)
            EXPECT_EQ(saldo(lote.produtos[i]), saldo(um.produtos[i])) << entrega << " produto " << i;
        for (int i = 0; i < um.itens.size(); ++i)
            for (const char* col : colunas)
                EXPECT_EQ(texto(tabela, QLatin1String(col), lote.itens[i]), texto(tabela, QLatin1String(col), um.itens[i]))
                    << entrega << " item " << i << " " << col;
        // The "Produto Baixar" (5) gave 3, lacked for the next 3 (its origin gave 0.5 x 3), then gave 1.
        EXPECT_EQ(saldo(lote.produtos[2]), "1.0000");
        EXPECT_EQ(saldo(lote.produtos[1]), "18.5000");
        // Lowering them again moves nothing.
        saida()->BaixaItens(tipo, lote.itens);
        for (int i = 0; i < um.produtos.size(); ++i)
            EXPECT_EQ(saldo(lote.produtos[i]), saldo(um.produtos[i])) << entrega << " produto " << i;
    }
}

// Returning a set of items as one movement leaves the balances, production
// records and item flags as returning them one by one: a "Produto Baixar"
// drawn from its origin gives back to the origin, a composite lowered through
// production undoes it, an item never lowered or already returned is left
// alone, fractions rounded per movement; with and without clearing the flags.
TEST_F(SaidaEstoque, VoltaDeVariosItensIgualAUmAUm) {
    const char* const colunas[] = {"coalesce(baixouestoque, false)", "codproducao is null", "quantidadeproduto",
                                   "codbaixar is null", "coalesce(voltouestoque, false)"};
    // Each set takes the next operation code, from 21 on, so the cases do not share an order or
    // delivery. Each set has one composite, so the distance from 20 is also the number of
    // productions that must end up undone.
    int operacao = 20;
    for (const bool entrega : {false, true})
        for (const bool limpa : {false, true}) {
            const TTipoMovimentacao tipo = entrega ? tmEntrega : tmPedido;
            const QString tabela = entrega ? QStringLiteral("produtoentrega") : QStringLiteral("produtopedido");
            auto montar = [&](QList<int>& produtos) {
                const int cod = ++operacao;
                const int normal = produto(QString(), 10);
                const int origem = produto(QString(), 20);
                const int baixar = produto(QStringLiteral("Produto Baixar"), 4);
                receita(baixar, origem, 0.5);
                const int ingrediente = produto(QString(), 8);
                const int composto = produto(QStringLiteral("Composto"), 0);
                receita(composto, ingrediente, 2);
                produtos = {normal, origem, baixar, ingrediente, composto};
                auto item = [&](int p, double q) {
                    return entrega ? itemEntrega(cod, p, q) : itemPedido(cod, p, q);
                };
                const QList<int> baixados = {item(normal, 2),   item(baixar, 3), item(normal, 0.33333),
                                             item(baixar, 3),   item(composto, 1), item(normal, 0.33333)};
                saida()->BaixaItens(tipo, baixados);
                // An item already returned and one not lowered at all join the set, and the return
                // must move neither of them.
                const int jaVoltou = item(normal, 1);
                saida()->BaixaItem(tipo, jaVoltou);
                saida()->VoltaItem(tipo, jaVoltou);
                const int semBaixa = item(normal, 5);
                return baixados + QList<int>{jaVoltou, semBaixa};
            };
            QList<int> prodUm, prodLote;
            const QList<int> um = montar(prodUm);
            const QList<int> lote = montar(prodLote);
            for (int s : um)
                saida()->VoltaItem(tipo, s, limpa);
            saida()->VoltaItens(tipo, lote, limpa);
            const QString caso = QStringLiteral("entrega=%1 limpa=%2").arg(entrega).arg(limpa);
            for (int i = 0; i < prodUm.size(); ++i)
                EXPECT_EQ(saldo(prodLote[i]), saldo(prodUm[i])) << caso.toStdString() << " produto " << i;
            for (int i = 0; i < um.size(); ++i)
                for (const char* col : colunas)
                    EXPECT_EQ(texto(tabela, QLatin1String(col), lote[i]), texto(tabela, QLatin1String(col), um[i]))
                        << caso.toStdString() << " item " << i << " " << col;
            // Fixed numbers besides the comparison, so that the two ways cannot agree on a wrong
            // balance. The "Produto Baixar" had 4 and gave 3; the 1 left did not cover the next 3,
            // so the origin gave 3 x 0.5 = 1.5. Each gets its own part back.
            EXPECT_EQ(saldo(prodLote[0]), "10.0000");
            EXPECT_EQ(saldo(prodLote[1]), "20.0000");
            EXPECT_EQ(saldo(prodLote[2]), "4.0000");
            EXPECT_EQ(saldo(prodLote[3]), "8.0000");
            // Each set's composite was lowered through a production, undone on return.
            EXPECT_EQ(contar(QStringLiteral("select count(*) from producao where status = 'Desfeito'")),
                      operacao - 20);
            // Returning them again moves nothing unless the flags were cleared (then nothing was lowered).
            saida()->VoltaItens(tipo, lote, limpa);
            for (int i = 0; i < prodUm.size(); ++i)
                EXPECT_EQ(saldo(prodLote[i]), saldo(prodUm[i])) << caso.toStdString() << " again " << i;
        }
}

// One movement: an item that cannot be lowered (no row) undoes the items
// lowered before it; without the restaurant setting nothing is read or moved.
TEST_F(SaidaEstoque, BaixaDeVariosItensFalhaInteiraOuNaoMoveSemConfiguracao) {
    const int p = produto(QString(), 10);
    const int i = itemPedido(1, p, 2);
    EXPECT_THROW(saida()->BaixaItens(tmPedido, {i, 999}), std::out_of_range);
    EXPECT_EQ(saldo(p), "10.0000");
    EXPECT_FALSE(coluna("produtopedido", "baixouestoque", i).toBool());

    configurar(false, true, false);
    const qint64 antes = conn().contadorComandos();
    // 999 has no row, yet nothing is thrown: the setting is read first and ends the call before
    // the items are looked up.
    saida()->BaixaItens(tmPedido, {i, 999});
    EXPECT_EQ(conn().contadorComandos() - antes, 1); // the setting only
    EXPECT_EQ(saldo(p), "10.0000");

    // With the setting on again the same item lowers as usual, so neither the failed call nor the
    // skipped one left a mark on it.
    configurar(true, true, false);
    saida()->BaixaItens(tmPedido, {i});
    EXPECT_EQ(saldo(p), "8.0000");
    EXPECT_TRUE(coluna("produtopedido", "baixouestoque", i).toBool());
}
