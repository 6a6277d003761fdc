/*
 * Checks what purchases, productions and production orders do to the stock, by the rows they leave
 * in the database. The tests build products and recipes through the fixture, call the Entrada,
 * Producao or OrdemProducao service and then look at balances, item columns and production rows. A
 * raised purchase or a produced order item keeps its flag and links on its own row, and the return
 * clears them. The last tests cover failures and refusals, which must leave neither a production
 * nor a flag behind.
 */
#include "base_estoque.h"
#include "domain/entidades/pedido_venda.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class EntradaEProducao : public teste::BaseEstoque {
protected:
    // The column is joined into the SQL text because a bound parameter can stand for a value but
    // not for a column name; the key is bound.
    QVariant compra(const QString& col, int seq) {
        return conn()
            .executar(QStringLiteral("select ") + col +
                          QStringLiteral(" from produtocompra where codprodutocompra = :s"),
                      {{QStringLiteral("s"), seq}})
            .unicoValor();
    }
    QVariant ordem(const QString& col, int seq) {
        return conn()
            .executar(
                QStringLiteral("select ") + col +
                    QStringLiteral(" from ordemproducaoproduto where codordemproducaoproduto = :s"),
                {{QStringLiteral("s"), seq}})
            .unicoValor();
    }
};

TEST_F(EntradaEProducao, CompraDeProdutoBaixarSobeOVinculadoEVoltaLimpa) {
    const int l = produto(QString(), 0);
    const int b = produto(QStringLiteral("Produto Baixar"), 0);
    receita(b, l, 0.5);
    const int i = itemCompra(1, b, 10);
    auto entrada = estoque()->Entrada();
    entrada->SobeItem(tmCompra, i);
    // The factor 0.5 turns the 10 bought into 5 of the linked product, and the bought product's
    // own balance stays at 0.
    EXPECT_EQ(saldo(l), "5.0000");
    EXPECT_EQ(saldo(b), "0.0000");
    EXPECT_EQ(compra("codbaixarnoestoque", i).toInt(), l);
    EXPECT_DOUBLE_EQ(compra("quantidadebaixar", i).toDouble(), 5.0);
    EXPECT_TRUE(compra("subiuestoque", i).toBool());

    entrada->VoltaItem(tmCompra, i);
    EXPECT_EQ(saldo(l), "0.0000");
    // The return also wipes the link and the quantity, so the item looks as it did before it was
    // raised.
    EXPECT_TRUE(compra("codbaixarnoestoque", i).isNull());
    EXPECT_DOUBLE_EQ(compra("quantidadebaixar", i).toDouble(), 0.0);
    EXPECT_FALSE(compra("subiuestoque", i).toBool());
    entrada->VoltaItem(tmCompra, i); // not raised: nothing
    EXPECT_EQ(saldo(l), "0.0000");
}

TEST_F(EntradaEProducao, CompraDeCompostoEntraComoIngredientes) {
    const int a = produto(QString(), 0);
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 3);
    const int i = itemCompra(44, c, 2);
    auto entrada = estoque()->Entrada();
    entrada->SobeOperacao(tmCompra, 44);
    // 2 composites at 3 each enter as 6 of the ingredient, while the composite's own balance does
    // not move.
    EXPECT_EQ(saldo(a), "6.0000");
    EXPECT_EQ(saldo(c), "0.0000");
    const int prod = compra("codproducao", i).toInt();
    ASSERT_GT(prod, 0);
    const auto r = conn().executar(
        QStringLiteral("select tipoentrada, codcompra from producao where codproducao = :p"),
        {{QStringLiteral("p"), prod}});
    // tipoentrada tells this production from one made for an exit, and codcompra ties it to the
    // purchase.
    EXPECT_TRUE(r.valor(0, 0).toBool());
    EXPECT_EQ(r.valor(0, 1).toInt(), 44);

    entrada->VoltaOperacao(tmCompra, 44);
    EXPECT_EQ(saldo(a), "0.0000");
    // Undoing an entry deletes the production and its lines. An undone exit or order production
    // keeps its row with the status "Desfeito".
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producaoproduto")), 0);
    EXPECT_TRUE(compra("codproducao", i).isNull());
}

TEST_F(EntradaEProducao, EntradaDeProdutoNormalCfopEDuasVezes) {
    const int p = produto(QString(), 0);
    const int bloqueado = itemCompra(1, p, 3, cfop(true));
    const int normal = itemCompra(1, p, 2);
    auto entrada = estoque()->Entrada();
    // The CFOP with naoalteraestoque set stops the raise, and the item is not flagged either.
    entrada->SobeItem(tmCompra, bloqueado);
    EXPECT_EQ(saldo(p), "0.0000");
    EXPECT_FALSE(compra("subiuestoque", bloqueado).toBool());
    entrada->SobeItem(tmCompra, normal);
    entrada->SobeItem(tmCompra, normal); // raising does not look at the flag
    // Two raises of 2 add up to 4, and one return takes off a single 2, so it is the caller who
    // must not raise an item twice.
    EXPECT_EQ(saldo(p), "4.0000");
    entrada->VoltaItem(tmCompra, normal);
    EXPECT_EQ(saldo(p), "2.0000");
}

TEST_F(EntradaEProducao, ProducaoDeSaidaEVoltaDaProducao) {
    const int a = produto(QString(), 10);
    const int b = produto(QString(), 10);
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 0.2);
    receita(c, b, 1);
    auto producao = estoque()->Producao();
    // There is no delivery 12 and no item 34 in the tables; the production records the numbers it
    // is given.
    TOperacaoSaida op;
    op.CodOperacao = 12;
    op.Sequencia = 34;
    op.CodProduto = c;
    op.Quantidade = 3;
    const int cod = producao->CriarProducaoSaida(tmEntrega, op);
    // 3 composites use 3 x 0.2 = 0.6 of the first ingredient and 3 x 1 = 3 of the second.
    EXPECT_EQ(saldo(a), "9.4000");
    EXPECT_EQ(saldo(b), "7.0000");
    const auto r = conn().executar(
        QStringLiteral("select status, tipoentrada, codentrega, sequenciaitem, qtdproducao, data "
                       "from producao where codproducao = :p"),
        {{QStringLiteral("p"), cod}});
    EXPECT_EQ(r.valor(0, 0).toString(), "Produzido");
    EXPECT_FALSE(r.valor(0, 1).toBool());
    EXPECT_EQ(r.valor(0, 2).toInt(), 12);
    EXPECT_EQ(r.valor(0, 3).toInt(), 34);
    EXPECT_DOUBLE_EQ(r.valor(0, 4).toDouble(), 3.0);
    EXPECT_TRUE(r.valor(0, 5).toDate().isValid());
    const auto linhas =
        conn().executar(QStringLiteral("select quantidadeunt, quantidadetot from producaoproduto "
                                       "where codproducao = :p order by sequencia"),
                        {{QStringLiteral("p"), cod}});
    // The assertion stops the test here, since the reads below need both rows. Each line keeps the
    // recipe's amount for one unit and that amount times the 3 produced.
    ASSERT_EQ(linhas.linhas(), 2);
    EXPECT_DOUBLE_EQ(linhas.valor(0, 0).toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(linhas.valor(0, 1).toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(linhas.valor(1, 0).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(linhas.valor(1, 1).toDouble(), 3.0);

    producao->VoltaProducaoSaida(cod);
    EXPECT_EQ(saldo(a), "10.0000");
    EXPECT_EQ(saldo(b), "10.0000");
    // The production and its two lines stay after the return; the status tells that they no longer
    // count.
    EXPECT_EQ(valor(QStringLiteral("select status from producao")).toString(), "Desfeito");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producaoproduto")), 2);
}

TEST_F(EntradaEProducao, ProducaoAvulsaSobeOCompostoUmaVez) {
    const int a = produto(QString(), 10), b = produto(QString(), 10), d = produto(QString(), 10);
    const int c = produto(QStringLiteral("Composto"), 1);
    receita(c, a, 1);
    receita(c, b, 0.5);
    receita(c, d, 2);
    auto producao = estoque()->Producao();
    const int cod = producao->CriarProducaoAvulsa(c, 2);
    EXPECT_GT(cod, 0);
    // The composite goes from 1 to 3, raised once by the 2 produced. Raising it for each of the
    // three recipe lines would give 1 + 3 x 2 = 7.
    EXPECT_EQ(saldo(c), "3.0000");
    EXPECT_EQ(saldo(a), "8.0000");
    EXPECT_EQ(saldo(b), "9.0000");
    EXPECT_EQ(saldo(d), "6.0000");
    // No item asked for this production, so sequenciaitem is null and not 0.
    EXPECT_TRUE(valor(QStringLiteral("select sequenciaitem is null from producao")).toBool());
}

TEST_F(EntradaEProducao, VerificaQuantidadeDosIngredientes) {
    const int a = produto(QString(), 1);
    // This ingredient may be sold below zero, so it sets no limit although it already stands at
    // -5.
    const int livre = produto(QString(), -5, true);
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 0.5);
    receita(c, livre, 1);
    auto producao = estoque()->Producao();
    // The other ingredient decides: 2 x 0.5 uses exactly the 1 in stock, while 2.1 x 0.5 = 1.05 is
    // more than there is.
    EXPECT_TRUE(producao->VerificaQuantidade(c, 2));
    EXPECT_FALSE(producao->VerificaQuantidade(c, 2.1));
    EXPECT_TRUE(producao->PossuiReceita(c));
    EXPECT_FALSE(producao->PossuiReceita(a));
}

TEST_F(EntradaEProducao, OrdemDeProducaoProduzEDesfaz) {
    const int a = produto(QString(), 10);
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, a, 0.5);
    const int i = itemOrdem(8, c, 4);
    auto ordem = estoque()->OrdemProducao();
    ordem->ProduzirOperacao(8);
    // 4 composites use 4 x 0.5 = 2 of the ingredient, so it falls to 8 while the composite rises
    // to 4.
    EXPECT_EQ(saldo(a), "8.0000");
    EXPECT_EQ(saldo(c), "4.0000");
    // The local service named ordem hides the fixture's method of the same name, hence this->.
    EXPECT_TRUE(this->ordem("baixouestoque", i).toBool());
    const int prod = this->ordem("codproducao", i).toInt();
    ASSERT_GT(prod, 0);
    EXPECT_EQ(valor(QStringLiteral("select codordemproducao from producao")).toInt(), 8);

    ordem->ProduzirItem(i); // already produced: nothing
    EXPECT_EQ(saldo(c), "4.0000");

    ordem->VoltaOperacao(8);
    EXPECT_EQ(saldo(a), "10.0000");
    EXPECT_EQ(saldo(c), "0.0000");
    EXPECT_FALSE(this->ordem("baixouestoque", i).toBool());
    EXPECT_TRUE(this->ordem("codproducao", i).isNull());
    // The undone production stays in the table, which is why the count below is 2 after the item
    // is produced again.
    EXPECT_EQ(valor(QStringLiteral("select status from producao")).toString(), "Desfeito");

    ordem->ProduzirItem(i); // produced anew: a new production
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")), 2);
    EXPECT_EQ(saldo(c), "4.0000");
}

TEST_F(EntradaEProducao, FalhaAoProduzirNaoMarcaOItemComoProduzido) {
    const int a = produto(QString(), 10);
    // numeric(15,4) leaves eleven digits before the point; 99999999999 uses them all, so adding 1
    // needs a twelfth.
    const int c = produto(QStringLiteral("Composto"), 99999999999.0); // raising it overflows
    receita(c, a, 1);
    const int i = itemOrdem(8, c, 1);
    EXPECT_THROW(estoque()->OrdemProducao()->ProduzirItem(i), bd::ErroBD);
    // The failure undoes the item as a whole: the ingredient is at 10, no production row remains
    // and the item can still be produced later.
    EXPECT_FALSE(ordem("baixouestoque", i).toBool());
    EXPECT_TRUE(ordem("codproducao", i).isNull());
    EXPECT_EQ(saldo(a), "10.0000");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")), 0);
}

TEST_F(EntradaEProducao, RecusasComOsTextosDoSistema) {
    const int normal = produto(QString(), 0);
    const int semReceita = produto(QStringLiteral("Composto"), 0);
    const int baixarSemVinculo = produto(QStringLiteral("Produto Baixar"), 0);
    const int itemNormal = itemOrdem(1, normal, 1);
    const int itemSemReceita = itemOrdem(2, semReceita, 1);
    const int itemSemProducao = itemOrdem(3, semReceita, 1);
    // The flag is set by hand without a codproducao, so the return meets an item marked as
    // produced that has no production to undo.
    conn().executar(QStringLiteral("update ordemproducaoproduto set baixouestoque = true where "
                                   "codordemproducaoproduto = :s"),
                    {{QStringLiteral("s"), itemSemProducao}});
    const int compraSemVinculo = itemCompra(1, baixarSemVinculo, 1);
    auto e = estoque();
    TOperacaoEntrada entrada;
    entrada.CodProduto = semReceita;
    TOperacaoSaida saidaOp;
    saidaOp.CodProduto = semReceita;
    // This composite has a recipe, so the call gets past the check for an empty composition and
    // reaches the one on the movement type.
    const int c = produto(QStringLiteral("Composto"), 0);
    receita(c, normal, 1);
    TOperacaoEntrada entradaComReceita;
    entradaComReceita.CodProduto = c;

    // Each case pairs the expected message with the call that must raise it. The lambdas capture
    // by reference, so they use the items and operations set up above.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"Sem Itens na Composição", [&] { e->Producao()->CriarProducaoSaida(tmVenda, saidaOp); }},
        {"Sem Itens na Composição", [&] { e->Producao()->CriarProducaoEntrada(tmVenda, entrada); }},
        {"Sem Itens na Composição", [&] { e->Producao()->CriarProducaoAvulsa(semReceita, 1); }},
        {"Operação Não Suportada",
         [&] { e->Producao()->CriarProducaoEntrada(tmVenda, entradaComReceita); }},
        {"Sem Produto Baixar Vínculado!",
         [&] { e->Entrada()->SobeItem(tmCompra, compraSemVinculo); }},
        {"Somente produtos do tipo composto podem ser produzidos.",
         [&] { e->OrdemProducao()->ProduzirItem(itemNormal); }},
        {"O produto não possui receita.",
         [&] { e->OrdemProducao()->ProduzirItem(itemSemReceita); }},
        {"Não existe produção registrada para este item.",
         [&] { e->OrdemProducao()->VoltaItem(itemSemProducao); }},
    };
    for (const auto& [texto, chamada] : casos) {
        try {
            chamada();
            // Reached when the call did not throw. ADD_FAILURE records it and lets the remaining
            // cases run, where a fatal failure would end the test.
            ADD_FAILURE() << texto;
        } catch (const ErroEstoque& erro) {
            EXPECT_EQ(erro.mensagem(), QString::fromUtf8(texto));
        }
    }
    // A refusal leaves nothing behind: no production from any of the cases, and no flag on the
    // items checked here.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from producao")), 0);
    EXPECT_FALSE(ordem("baixouestoque", itemNormal).toBool());
    EXPECT_FALSE(compra("subiuestoque", compraSemVinculo).toBool());
}

} // namespace
