// Sale items as stock-exit operations, sales orders, and the batches drawn by
// sold items.
#include "domain/controllers/venda_acesso.h"
#include "orm/pool_query.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

// Every test starts from the same five sale items in two sales. Item 5 belongs to sale 11 and
// shows whether a query or an update strays outside sale 10.
class VendaAcesso : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        for (const char* sql : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'G')",
                 "insert into produto (codproduto, descricao, codgrupo) values (1, 'A', 1), (2, "
                 "'B', 1), (3, 'C', 1)",
                 // Sale 10: item 1 taken out, 2 pending, 3 superseded, 4 pending with NULL flag.
                 "insert into produtovenda (sequencia, codvenda, codproduto, quantidade, "
                 "baixouestoque, "
                 "statusatualizado) values (1, 10, 1, 1, true, null), (2, 10, 2, 2, false, null), "
                 "(3, 10, 3, 3, false, true), (4, 10, 1, 4, null, null), (5, 11, 2, 5, false, "
                 "null)",
             })
            conn().executar(QString::fromUtf8(sql));
    }
    // The query pool is told to let go of this connection before the base class tears it down, so
    // the base call has to stay last.
    void TearDown() override {
        orm::TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    // Shortcut for a query that yields a single value; the caller converts the QVariant.
    QVariant coluna(const QString& sql) { return conn().executar(sql).unicoValor(); }
};

// Keeps the list's order, so comparing the result with a QList checks the sorting as well as the
// content.
QList<int> sequencias(const orm::ListaEntidades<TProdutoVenda>& l) {
    QList<int> r;
    for (const auto& i : l)
        r << i->Sequencia;
    return r;
}

} // namespace

// Of sale 10, item 1 drops out because it was taken out of stock and item 3 because it was
// superseded. Item 4 must stay although its flag is NULL: a plain SQL comparison with false would
// lose it, since NULL = false isn't true.
TEST_F(VendaAcesso, NaoBaixadosSaoOsItensCorrentesAindaNoEstoque) {
    TController_ProdutoVenda pv(conn());
    EXPECT_EQ(sequencias(pv.ListarNaoBaixados(10)), (QList<int>{2, 4}));
    EXPECT_TRUE(pv.ListarNaoBaixados(99).empty());
}

// The lookup searches just the list it is given. Item 1 exists in the table but was filtered out
// of this list, so it comes back as nullptr.
TEST_F(VendaAcesso, ItemPorSequenciaDevolveOPrimeiroOuNulo) {
    orm::ListaEntidades<TProdutoVenda> vazia;
    EXPECT_EQ(TController_ProdutoVenda::ItemPorSequencia(vazia, 1), nullptr);
    auto itens = TController_ProdutoVenda(conn()).ListarNaoBaixados(10);
    ASSERT_NE(TController_ProdutoVenda::ItemPorSequencia(itens, 4), nullptr);
    // The returned pointer is the one held by the list element, not a copy, so it is valid only as
    // long as the list owns that element.
    EXPECT_EQ(TController_ProdutoVenda::ItemPorSequencia(itens, 4), itens[1].get());
    EXPECT_EQ(TController_ProdutoVenda::ItemPorSequencia(itens, 1), nullptr);
}

// The two quantities cross between the operation and the item columns.
TEST_F(VendaAcesso, GravarEstoqueCruzaAsQuantidadesEIdaEVoltaDevolveAMesmaOperacao) {
    TController_ProdutoVenda pv(conn());
    // The sale's code 10 shows up as CodOperacao, and the item's own quantity as Quantidade.
    auto op = pv.OperacaoSaidaPorSequencia(2);
    EXPECT_EQ(op->CodOperacao, 10);
    EXPECT_EQ(op->CodProduto, 2);
    EXPECT_DOUBLE_EQ(op->Quantidade, 2.0);
    op->BaixouEstoque = true;
    // The two quantities differ on purpose, 2 and 5, because equal values would hide whether they
    // were swapped.
    op->QuantidadeBaixar = 2;
    op->QuantidadeProduto = 5;
    op->CodBaixar = 3;
    op->CodProducao = 7;
    op->CodBaixarNoEstoque = 3;
    op->TipoProduto = QStringLiteral("pComposto");
    op->VoltouEstoque = true;
    pv.GravarEstoque(*op);
    const auto r = conn().executar(
        QStringLiteral("select quantidadebaixar, quantidadeproduto, codbaixar, codproducao, "
                       "codbaixarnoestoque, tipoproduto, "
                       "baixouestoque, voltouestoque from produtovenda where sequencia = 2"));
    // Column quantidadebaixar holds 5, which was QuantidadeProduto in the operation, and
    // quantidadeproduto holds 2, which was QuantidadeBaixar.
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 2.0);
    EXPECT_EQ(r.valor(0, 2).toInt(), 3);
    EXPECT_EQ(r.valor(0, 3).toInt(), 7);
    EXPECT_EQ(r.valor(0, 4).toInt(), 3);
    EXPECT_EQ(r.valor(0, 5).toString(), QStringLiteral("pComposto"));
    EXPECT_TRUE(r.valor(0, 6).toBool());
    EXPECT_TRUE(r.valor(0, 7).toBool());

    // Reading crosses the columns a second time, so the operation gets its 2 and 5 back. A change
    // to the mapping in one direction needs the same change in the other.
    auto volta = pv.OperacaoSaidaPorSequencia(2);
    EXPECT_DOUBLE_EQ(volta->QuantidadeBaixar, 2.0);
    EXPECT_DOUBLE_EQ(volta->QuantidadeProduto, 5.0);
    EXPECT_EQ(volta->CodBaixar, 3);
    EXPECT_EQ(volta->TipoProduto, QStringLiteral("pComposto"));
    EXPECT_TRUE(volta->VoltouEstoque);
    // Only the stock columns of that row changed.
    EXPECT_EQ(coluna(QStringLiteral(
                         "select count(*) from produtovenda where quantidadebaixar is not null"))
                  .toInt(),
              1);
}

TEST_F(VendaAcesso, GravarEstoqueEscreveZerosFalsoEVazioComoNulo) {
    // The columns are filled first because they start out NULL; otherwise the check below would
    // pass even if GravarEstoque wrote nothing.
    conn().executar(QStringLiteral(
        "update produtovenda set quantidadebaixar = 1, quantidadeproduto = 1, "
        "codbaixar = 1, codproducao = 1, codbaixarnoestoque = 1, voltouestoque = true, "
        "tipoproduto = 'x' where sequencia = 1"));
    TController_ProdutoVenda pv(conn());
    auto op = pv.OperacaoSaidaPorSequencia(1);
    *op = TOperacaoSaida();
    // The assignment above reset every field, including the identity, so the sequence must be set
    // again for GravarEstoque to find its row.
    op->Sequencia = 1;
    pv.GravarEstoque(*op);
    // The flag baixouestoque is the exception to the NULL rule: it started as true for item 1 and
    // must end as an explicit false, while voltouestoque becomes NULL.
    EXPECT_TRUE(
        coluna(
            QStringLiteral(
                "select quantidadebaixar is null and quantidadeproduto is null and codbaixar is "
                "null and "
                "codproducao is null and codbaixarnoestoque is null and voltouestoque is null and "
                "tipoproduto is null and baixouestoque = false from produtovenda where sequencia = "
                "1"))
            .toBool());
}

TEST_F(VendaAcesso, OperacoesDaVendaIncluemSubstituidosESemItemDaZeros) {
    TController_ProdutoVenda pv(conn());
    // Unlike ListarNaoBaixados, this listing applies neither the stock flag nor the superseded
    // flag, so all four items of sale 10 come back, with item 3 in third place.
    const auto ops = pv.OperacoesSaidaDaVenda(10);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[2]->Sequencia, 3);
    EXPECT_EQ(ops[2]->CodProduto, 3);
    // An unknown sequence yields a zeroed object and not a null pointer, so callers recognise a
    // miss by Sequencia being 0.
    auto nada = pv.OperacaoSaidaPorSequencia(999);
    EXPECT_EQ(nada->Sequencia, 0);
    EXPECT_EQ(nada->CodOperacao, 0);
    EXPECT_DOUBLE_EQ(nada->Quantidade, 0.0);
}

TEST_F(VendaAcesso, PedidoDeVendaDesvinculaEListaProdutosDistintos) {
    // Order 1 lists product 3 twice, to prove that duplicates collapse, and order 2 holds product
    // 2, which must not leak into the result for order 1.
    bd::executarScript(
        conn(),
        QStringLiteral(
            "insert into pedidovenda (codpedidovenda, codcliente, codvenda, numeronfecf) values "
            "(1, 1, 10, '123'), (2, 1, 11, '124');"
            "insert into produtopedidovenda (codpedidovenda, codproduto) values (1, 3), (1, 1), "
            "(1, 3), (2, 2)"));
    // Unlinking works by sale code: order 1 loses both the sale and the receipt number, while
    // order 2 stays tied to sale 11.
    TController_PedidoVenda(conn()).DesvincularVenda(10);
    EXPECT_TRUE(
        coluna(QStringLiteral("select codvenda is null and numeronfecf is null from pedidovenda "
                              "where codpedidovenda = 1"))
            .toBool());
    EXPECT_EQ(
        coluna(QStringLiteral("select codvenda from pedidovenda where codpedidovenda = 2")).toInt(),
        11);

    // The 9 placed in the list beforehand shows that the method appends to what the caller passes
    // instead of clearing it.
    QList<int> produtos{9};
    // The controller is a temporary that is gone after this statement. The reference stays valid
    // because it refers to the caller's own list.
    auto& r = TController_ProdutoPedidoVenda(conn()).ProdutosDoPedidoVenda(1, produtos);
    EXPECT_EQ(&r, &produtos);
    ASSERT_EQ(produtos.size(), 3);
    EXPECT_EQ(produtos[0], 9);
    // The appended products are compared as a set, so no order is required of them. Together with
    // the size of 3, this proves that each distinct product was added once.
    EXPECT_EQ(QSet<int>(produtos.begin() + 1, produtos.end()), (QSet<int>{1, 3}));
}

TEST_F(VendaAcesso, LotesDoItemECancelamentoDevolveAQuantidade) {
    // The batch rows are inserted out of order to test the sorting. Row 2 is already cancelled and
    // row 4 belongs to item 5, so item 2 should list rows 1 and 3; row 1 has a NULL flag, which
    // counts as not cancelled.
    bd::executarScript(conn(),
                       QStringLiteral("insert into loteproduto (codloteproduto, numerolote, "
                                      "quantidadelote) values (1, 'L1', 10), (2, 'L2', null);"
                                      "insert into loteprodutovendanf (codloteprodutovendanf, "
                                      "codloteproduto, sequenciaprodutovenda, qlote, "
                                      "cancelado) values (3, 1, 2, 1.5, false), (1, 2, 2, 2, "
                                      "null), (2, 1, 2, 1, true), (4, 1, 5, 1, false)"));
    TController_LoteProdutoVendaNF lotes(conn());
    auto l = lotes.ListarPorItemVenda(2);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Codloteprodutovendanf, 1);
    EXPECT_EQ(l[1]->Codloteprodutovendanf, 3);
    EXPECT_EQ(l[1]->Numerolote, QStringLiteral("L1"));

    TController_LoteReceituario rec(conn());
    // Cancelling row 3 returns its 1.5 to batch 1, so 10 becomes 11.5. Cancelling row 1 returns 2
    // to batch 2, which had no quantity. The unknown code 999 must pass without an error or a
    // change.
    rec.CancelarLoteItemVenda(3);
    rec.CancelarLoteItemVenda(1); // batch quantity NULL counts as 0
    rec.CancelarLoteItemVenda(999);
    EXPECT_DOUBLE_EQ(
        coluna(QStringLiteral("select quantidadelote from loteproduto where codloteproduto = 1"))
            .toDouble(),
        11.5);
    EXPECT_DOUBLE_EQ(
        coluna(QStringLiteral("select quantidadelote from loteproduto where codloteproduto = 2"))
            .toDouble(),
        2.0);
    // Row 2 was cancelled by the seed and has no voltouestoque, so it isn't counted; the 2 are the
    // rows cancelled through the controller.
    EXPECT_EQ(
        coluna(QStringLiteral(
                   "select count(*) from loteprodutovendanf where cancelado and voltouestoque"))
            .toInt(),
        2);
    EXPECT_TRUE(lotes.ListarPorItemVenda(2).empty());
}

TEST_F(VendaAcesso, CancelamentoComLoteQueFalhaMarcaCanceladoSemVoltarEstoque) {
    // The check constraint makes a stock return fail on demand: 10 + 5 = 15 exceeds the limit of
    // 12, while 10 + 2 = 12 still fits.
    bd::executarScript(
        conn(),
        QStringLiteral(
            "insert into loteproduto (codloteproduto, numerolote, quantidadelote) values (1, 'L1', "
            "10);"
            "insert into loteprodutovendanf (codloteprodutovendanf, codloteproduto, "
            "sequenciaprodutovenda, qlote, "
            "cancelado) values (1, 1, 2, 5, false);"
            "alter table loteproduto add constraint lote_maximo check (quantidadelote <= 12)"));
    TController_LoteReceituario rec(conn());
    // A refused update is reported through the return value and not as an exception.
    EXPECT_FALSE(rec.VoltarQuantidadeLote(1, 5));
    rec.CancelarLoteItemVenda(1);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("select quantidadelote from loteproduto")).toDouble(),
                     10.0);
    // The cancellation stands even though the batch quantity could not be restored. The
    // voltouestoque flag must not become true, because it records that the quantity really went
    // back.
    EXPECT_TRUE(
        coluna(QStringLiteral(
                   "select cancelado and voltouestoque is not true from loteprodutovendanf"))
            .toBool());
    // This call also shows that the connection still accepts work after the two refused updates.
    EXPECT_TRUE(rec.VoltarQuantidadeLote(1, 2));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("select quantidadelote from loteproduto")).toDouble(),
                     12.0);
}

TEST_F(VendaAcesso, ItensDaVendaSoAtuaisOuTodosESalvarDaSequenciaEVersao) {
    TController_ProdutoVenda pv(conn());
    // By default superseded items are left out, so 3 is missing; passing true brings it back.
    // Items already taken out of stock, such as 1, are listed either way.
    EXPECT_EQ(sequencias(pv.ListarPorVenda(10)), (QList<int>{1, 2, 4}));
    EXPECT_EQ(sequencias(pv.ListarPorVenda(10, true)), (QList<int>{1, 2, 3, 4}));

    // The seed gave explicit keys, which don't advance the serial. Moving it to 5 makes the next
    // generated key 6 instead of one already in use.
    conn().executar(
        QStringLiteral("select setval(pg_get_serial_sequence('produtovenda', 'sequencia'), 5)"));
    TProdutoVenda novo;
    novo.Codvenda = 11;
    novo.Codproduto = 3;
    novo.Quantidade = 1;
    // Sequencia is still 0, so this inserts, and the generated key is written back into the
    // object. The version passed in is used because the item has none.
    pv.Salvar(novo, QStringLiteral("2.0"));
    EXPECT_EQ(novo.Sequencia, 6);
    EXPECT_EQ(novo.VersaoApp, QStringLiteral("2.0"));
    novo.VersaoApp = QStringLiteral("1.9");
    novo.Quantidade = 4;
    pv.Salvar(novo, QStringLiteral("2.0")); // an item's own version is kept
    // A single row with quantity 4 shows that the second save updated the first one's row. The
    // four decimals come from the column's numeric scale when it is turned into text.
    EXPECT_EQ(coluna(QStringLiteral("select quantidade || ' ' || versaoapp from produtovenda "
                                    "where codvenda = 11 and codproduto = 3"))
                  .toString(),
              QStringLiteral("4.0000 1.9"));
}

TEST_F(VendaAcesso, PagamentosDaVendaComOuSemCanceladosESalvarQueFalhaEErroSimples) {
    // Payment 3 has a NULL cancelled flag and must count as valid. The rows are inserted as 3, 1,
    // 2, so the ascending results depend on the query's ordering.
    bd::executarScript(
        conn(),
        QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'D');"
                       "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, "
                       "codformapagamento, valorpago, cancelado) values "
                       "(3, 10, 1, 5, null), (1, 10, 1, 6, true), (2, 10, 1, 7, false), "
                       "(4, 11, 1, 8, false)"));
    TController_PgtoVenda pg(conn());
    auto codigos = [](const orm::ListaEntidades<TPgtoVenda>& l) {
        QList<int> r;
        for (const auto& p : l)
            r << p->Codpgtomovimentoecf;
        return r;
    };
    EXPECT_EQ(codigos(pg.ListarPorVenda(10)), (QList<int>{2, 3}));
    EXPECT_EQ(codigos(pg.ListarPorVenda(10, true)), (QList<int>{1, 2, 3}));

    conn().executar(QStringLiteral(
        "select setval(pg_get_serial_sequence('pgtomovimentoecf', 'codpgtomovimentoecf'), 4)"));
    TPgtoVenda novo;
    novo.Codvenda = 12;
    novo.Codformapagamento = 1;
    novo.Valorpago = 9;
    pg.Salvar(novo);
    EXPECT_EQ(novo.Codpgtomovimentoecf, 5);

    // PostgreSQL checks existing rows when a constraint is added, so this works because the
    // payments stored so far are all positive.
    conn().executar(QStringLiteral(
        "alter table pgtomovimentoecf add constraint pago_positivo check (valorpago >= 0)"));
    // Clearing the key makes the object new again, so the failing save is an insert and not an
    // update of payment 5.
    novo.Codpgtomovimentoecf = 0;
    novo.Valorpago = -1;
    try {
        pg.Salvar(novo);
        FAIL() << "sem erro";
    } catch (const bd::ErroBD&) {
        FAIL() << "o erro deveria ser simples";
    } catch (const std::runtime_error& e) {
        // the operator's sentence; the constraint's name stays in the error log
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O banco de dados recusou um valor: confira os dados informados."))
            << e.what();
    }
    // Four seeded payments plus the one saved make 5, so the refused payment left no row behind.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from pgtomovimentoecf")).toInt(), 5);
}
