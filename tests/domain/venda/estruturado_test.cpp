/*
 * Checks how a structured item is priced and split before and after it reaches an order. Most
 * tests call Montar, which turns a TItemEstruturadoConfig into a list of rows, and compare its
 * prices, quantities and links directly. The last two send the same kind of configuration through
 * the insertion controller and read produtopedido and produto back. The main row comes first in
 * both results, followed by flavours, add-ons or surcharges, and the checks rely on that order.
 */
#include "base_venda.h"

#include "domain/venda/estruturado.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::venda::TController_ProdutoEstruturadoBuilder;
using domain::venda::TItemEstruturadoConfig;

class ItemEstruturado : public BaseVenda {
protected:
    // The mode is stored untouched, which lets a test pass stray spaces, lower case or an accent
    // and see how the builder reads it.
    int tamanho(int maxSabores, const QString& modo) {
        return conn()
            .executar(QStringLiteral("insert into tamanho (nome, max_sabores, modo_preco_meio_meio) values ('G', :m, :p) "
                                     "returning codtamanho"),
                      {{"m", maxSabores}, {"p", modo}})
            .unicoValor()
            .toInt();
    }
    // Prices of several flavours are combined by the mode of their size, so the product must be
    // tied to one after it is created.
    int sabor(double preco, int codTamanho) {
        const int p = produto(preco);
        conn().executar(QStringLiteral("update produto set codtamanho = :t where codproduto = :p"), {{"t", codTamanho}, {"p", p}});
        return p;
    }
};

TEST_F(ItemEstruturado, PrecoMultiSaborPeloModoDoTamanho) {
    struct Caso { QString modo; double preco; };
    // Spaces and letter case are ignored, so " media " gives the mean, 45. The accented spelling
    // is not recognised as the mean and falls back to the higher price, 50.
    for (const Caso& c : {Caso{QStringLiteral(" media "), 45.0}, Caso{QStringLiteral("MAIOR"), 50.0},
                          Caso{QStringLiteral("média"), 50.0}}) {
        const int t = tamanho(2, c.modo);
        const int principal = sabor(40, t), outro = sabor(50, t);
        TItemEstruturadoConfig cfg;
        cfg.CodProdutoPrincipal = principal;
        cfg.Quantidade = 1;
        cfg.SaboresAdicionais = {outro};
        const auto r = TController_ProdutoEstruturadoBuilder(conn()).Montar(cfg);
        ASSERT_EQ(r.size(), 2) << c.modo.toStdString();
        EXPECT_DOUBLE_EQ(r[0].ValorUnitario, c.preco) << c.modo.toStdString();
        // Both rows show the full unit price, but their totals are shares of it, such as 22.50 +
        // 22.50 = 45.
        EXPECT_DOUBLE_EQ(r[0].ValorTotal + r[1].ValorTotal, c.preco);
    }
}

// The order entry's mean is the wizard's: a true half cent goes up, and the
// rows with a 5,00 edge add up to the cent the wizard showed.
TEST_F(ItemEstruturado, MediaArredondaMeioCentavoParaCimaComoOWizard) {
    struct Caso {
        // Despite its name this is the price of the main flavour. The other flavours follow in
        // sabores, and comBorda is the unit price plus the 5.00 edge.
        double tamanho;
        QVector<double> sabores;
        double unitario, comBorda;
    };
    // (29.90 + 34.95) / 2 = 32.425 must give 32.43, although a double may hold that mean slightly
    // below the half cent. The three-flavour case, 30.01 / 3 = 10.0033, must stay at 10.00, and
    // 210.66 / 2 = 105.33 needs no rounding, so an implementation that simply pushes up fails too.
    const Caso casos[] = {
        {29.90, {34.95}, 32.43, 37.43}, {40.00, {40.01}, 40.01, 45.01}, {20.00, {20.01}, 20.01, 25.01},
        {5.00, {5.03}, 5.02, 10.02},    {10.00, {10.02}, 10.01, 15.01}, {10.00, {10.00, 10.01}, 10.00, 15.00},
        {110.00, {100.66}, 105.33, 110.33},
    };
    const int borda = produto(5);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tamanho);
        const int t = tamanho(3, QStringLiteral("MEDIA"));
        TItemEstruturadoConfig cfg;
        cfg.CodProdutoPrincipal = sabor(k.tamanho, t);
        cfg.Quantidade = 1;
        for (double s : k.sabores)
            cfg.SaboresAdicionais << sabor(s, t);
        cfg.Adicionais = {{borda, 0, 1}};
        const auto r = TController_ProdutoEstruturadoBuilder(conn()).Montar(cfg);
        ASSERT_EQ(r.size(), k.sabores.size() + 2);
        EXPECT_DOUBLE_EQ(r[0].ValorUnitario, k.unitario);
        double semBorda = 0, total = 0;
        for (const auto& l : r) {
            total += l.ValorTotal;
            // Main and flavour rows together make the price of the pizza. Separating the add-on
            // shows whether a lost cent comes from the split or from the edge.
            if (l.Tipo != QLatin1String("ADICIONAL"))
                semBorda += l.ValorTotal;
        }
        // The tolerance covers the error of adding doubles and is far below one cent, so a wrong
        // split still fails.
        EXPECT_NEAR(semBorda, k.unitario, 1e-9);
        EXPECT_NEAR(total, k.comBorda, 1e-9);
    }
}

TEST_F(ItemEstruturado, TresSaboresDividemQuantidadeEOPrincipalAbsorveOResto) {
    const int t = tamanho(3, QStringLiteral("MEDIA"));
    const int a = sabor(35, t), b = sabor(35, t), c = sabor(35, t);
    TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = a;
    cfg.Quantidade = 0; // counts as 1
    cfg.SequenciaInicial = 10;
    // With the unknown product there are four parts, so each one is 1 / 4 = 0.25 although three
    // rows come back.
    cfg.SaboresAdicionais = {b, c, 99999};
    const auto r = TController_ProdutoEstruturadoBuilder(conn()).Montar(cfg);
    ASSERT_EQ(r.size(), 3); // the missing flavour gets no row but still counts as a part
    EXPECT_DOUBLE_EQ(r[1].Quantidade, 0.25);
    cfg.SaboresAdicionais = {b, c};
    const auto s = TController_ProdutoEstruturadoBuilder(conn()).Montar(cfg);
    ASSERT_EQ(s.size(), 3);
    // 1 / 3 is cut to 0.333 for the flavours, and the main row takes 1 - 0.666 = 0.334 so that the
    // quantities still add up to 1.
    EXPECT_DOUBLE_EQ(s[0].Quantidade, 0.334);
    EXPECT_DOUBLE_EQ(s[1].Quantidade, 0.333);
    EXPECT_DOUBLE_EQ(s[1].ValorTotal, 11.66);
    EXPECT_DOUBLE_EQ(s[2].ValorTotal, 11.66);
    // The remainder of the price, 35 - 2 x 11.66, and not 0.334 x 35 = 11.69, which would
    // overcharge by a cent.
    EXPECT_DOUBLE_EQ(s[0].ValorTotal, 11.68);
    // Numbering starts at SequenciaInicial, so the rows are 10, 11 and 12, and the flavours refer
    // to the main row by that number.
    EXPECT_EQ(s[1].SequenciaPrincipal, 10);
    EXPECT_EQ(s[2].Sequencia, 12);
    EXPECT_EQ(s[0].Tipo, QStringLiteral("PRINCIPAL"));
}

TEST_F(ItemEstruturado, AdicionalDeGrupoGratisSaiPorZero) {
    const int g = conn().executar(QStringLiteral("insert into produtogrupoadicionais (tipo) values (' grátis ') "
                                                 "returning codprodutogrupoadicionais")).unicoValor().toInt();
    const int principal = produto(20), adicional = produto(4);
    TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = principal;
    cfg.Quantidade = 3;
    // The same product appears twice, so the group alone explains the different prices: 0 in the
    // free group and 4 without a group. Quantity 0 in the second entry counts as 1.
    cfg.Adicionais = {{adicional, g, 2}, {adicional, 0, 0}};
    const auto r = TController_ProdutoEstruturadoBuilder(conn()).Montar(cfg);
    ASSERT_EQ(r.size(), 3);
    EXPECT_DOUBLE_EQ(r[0].ValorTotal, 60);
    // Add-on quantities stand as given: 2, not 2 x 3 for the three main units.
    EXPECT_DOUBLE_EQ(r[1].Quantidade, 2);
    EXPECT_DOUBLE_EQ(r[1].ValorUnitario, 0);
    EXPECT_DOUBLE_EQ(r[2].ValorUnitario, 4);
    EXPECT_DOUBLE_EQ(r[2].Quantidade, 1);
    // Without a main product nothing is built, even though the add-ons in the configuration are
    // valid.
    cfg.CodProdutoPrincipal = 99999;
    EXPECT_TRUE(TController_ProdutoEstruturadoBuilder(conn()).Montar(cfg).isEmpty());
}

TEST_F(ItemEstruturado, InsercaoNoPedidoSomaAcrescimosEBaixaEstoque) {
    const int p = pedido(0, 0, 0);
    const int principal = produto(20), acr = produto(1.5);
    TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = principal;
    cfg.Quantidade = 2;
    cfg.Acrescimos = {{acr, QStringLiteral("Bacon"), 2, 1.5, 3.0}};
    const auto seqs = domain::venda::TController_InsercaoItens(conn()).InserirItemEstruturadoPedido(
        p, 4, QStringLiteral("imei"), 1, QStringLiteral("v"), cfg);
    ASSERT_EQ(seqs.size(), 2);
    // On an order the surcharge is folded into the main row: 20 + 3.00 = 23 per unit, and 2 x 23 =
    // 46.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valorunitario from produtopedido where sequencia = :s"), {{"s", seqs[0]}}), 23);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select valortotal from produtopedido where sequencia = :s"), {{"s", seqs[0]}}), 46);
    // The surcharge row has a zero total because the main row already contains its value; a sum
    // over totalproduto would otherwise charge it twice. Delivery rows differ: there the surcharge
    // row keeps its own total.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select totalproduto from produtopedido where sequencia = :s"), {{"s", seqs[1]}}), 0);
    EXPECT_EQ(valor(QStringLiteral("select sequenciaacrescimo from produtopedido where sequencia = :s"), {{"s", seqs[1]}}).toInt(),
              seqs[0]);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", principal}}), 98);
    // The surcharge takes its own quantity of 2 from stock, not 2 for each of the 2 main units.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", acr}}), 98);
    // Order key 0 is answered with an empty list, not with an exception.
    EXPECT_TRUE(domain::venda::TController_InsercaoItens(conn())
                    .InserirItemEstruturadoPedido(0, 4, {}, 0, {}, cfg)
                    .isEmpty());
}

// The price stored must be the one the sale wizard showed: an add-on is charged
// only when its group charges.
TEST_F(ItemEstruturado, AdicionalCobradoSoQuandoOGrupoCobraNaMesa) {
    struct Caso {
        const char* tipo;
        QVariant comportamento;
        double unitario;
    };
    // No behaviour at all means charged. Spaces and letter case do not matter, as " incorporado "
    // shows, and a free type wins over a behaviour that would charge.
    const Caso casos[] = {
        {"", QVariant(), 4},
        {"Pago", QStringLiteral("SUBITEM_PAGO"), 4},
        {"", QStringLiteral(" incorporado "), 0},
        {"", QStringLiteral("NEUTRO"), 0},
        {"Grátis", QStringLiteral("SUBITEM_PAGO"), 0},
    };
    const int p = pedido(0, 0, 0);
    const int principal = produto(20), adicional = produto(4);
    for (const auto& c : casos) {
        const int g = conn()
                          .executar(QStringLiteral("insert into produtogrupoadicionais (tipo, comportamento_preco) "
                                                   "values (:t, :c) returning codprodutogrupoadicionais"),
                                    {{"t", QString::fromUtf8(c.tipo)}, {"c", c.comportamento}})
                          .unicoValor()
                          .toInt();
        TItemEstruturadoConfig cfg;
        cfg.CodProdutoPrincipal = principal;
        cfg.Quantidade = 1;
        cfg.Adicionais = {{adicional, g, 2}};
        const auto seqs = domain::venda::TController_InsercaoItens(conn()).InserirItemEstruturadoPedido(
            p, 4, {}, 0, {}, cfg);
        ASSERT_EQ(seqs.size(), 2);
        // Reads the add-on row, which comes second after the main row. The cases share one order,
        // so rows must be looked up by key and not by order.
        const auto col = [&](const char* coluna) {
            return real(QStringLiteral("select %1 from produtopedido where sequencia = :s").arg(QLatin1String(coluna)),
                        {{"s", seqs[1]}});
        };
        const std::string nome = std::string(c.tipo) + "/" + c.comportamento.toString().toStdString();
        EXPECT_DOUBLE_EQ(col("valorunitario"), c.unitario) << nome;
        EXPECT_DOUBLE_EQ(col("valortotal"), 2 * c.unitario) << nome;
        // An add-on from a group carries its own total, 2 x 4 = 8 when charged. It is not folded
        // into the main row as a surcharge is.
        EXPECT_DOUBLE_EQ(col("totalproduto"), 2 * c.unitario) << nome;
    }
}
