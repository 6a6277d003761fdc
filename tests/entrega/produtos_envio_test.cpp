// The products a marketplace store may receive: sold items only, blocked ones
// only when already on the store's menu, no size children, and, with the
// idle-days setting, only what was bought or sold lately; and the board module
// answering the menu screens' data questions.
#include "entrega/dm_delivery_rest_v2.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::entrega {
namespace {

using namespace mesalto::teste;

// Checks which products the board module offers to a store and what it answers to the menu
// screens. SetUp creates one product for each rule: recently bought, recently sold, idle, blocked,
// blocked but on the menu, a supply, and a pizza with a size child. The codes kept in the fixture
// let the tests find them again. The first test reads the list with and without the idle-days
// setting, and the second uses the same module through its data interface.
class ProdutosEnvio : public TesteComBanco {
protected:
    std::unique_ptr<TDMDeliveryRestV2> dm;
    int loja = 0, parado = 0, comprado = 0, vendido = 0, bloqueadoNoMenu = 0, fachada = 0;

    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        // Leaves exactly one configuration row, so the later update without a where clause changes
        // the one row there is.
        c.executar("delete from configuracao");
        c.executar("insert into configuracao (codconfiguracao) values (1)");
        c.executar("insert into grupo (codgrupo, nomegrupo) values (1, 'Lanches')");
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao) values ('ZAPETA', 'Loja') "
                       "returning codintegracaodeliveryloja");
        parado = produto("Agua mineral", "Comercialização", 4);
        // Written without accents or capital, unlike the others, because the class filter has to
        // accept both spellings.
        comprado = produto("Batata", "comercializacao", 9);
        vendido = produto("X-Burger", "Comercialização", 12.5);
        fachada = produto("Pizza", "Comercialização", 40);
        c.executar("update produto set eh_fachada = true where codproduto = :p", {{"p", fachada}});
        const int tamanho = produto("Pizza grande", "Comercialização", 55);
        // Points the size at its parent product. This reference is what keeps "Pizza grande" out
        // of the list, while "Pizza" itself stays in.
        c.executar("update produto set codproduto_fachada = :f where codproduto = :p", {{"f", fachada}, {"p", tamanho}});
        produto("Farinha", "Insumo", 3);
        const int bloqueado = produto("Brinde", "Comercialização", 0);
        bloqueadoNoMenu = produto("Suco antigo", "Comercialização", 6);
        // Blocks two products alike; the link inserted next, for one of them, is the sole reason
        // why "Suco antigo" is listed and "Brinde" is not.
        c.executar("update produto set naoenviardelivery = true where codproduto in (:a, :b)",
                   {{"a", bloqueado}, {"b", bloqueadoNoMenu}});
        c.executar("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, id_item_externo, "
                   "nome_item_externo, codproduto, status) values (:l, 'ZAPETA', 'it-9', 'Suco', :p, 'VINCULADO')",
                   {{"l", loja}, {"p", bloqueadoNoMenu}});
        const int compra = inteiro("insert into compra (dataentrada) values (now() - interval '5 days') returning codcompra");
        c.executar("insert into produtocompra (codcompra, codproduto, quantidade) values (:c, :p, 10)",
                   {{"c", compra}, {"p", comprado}});
        // A purchase 90 days old: it counts as movement in general but falls outside the 30 days
        // used in the first test.
        const int antiga = inteiro("insert into compra (dataentrada) values (now() - interval '90 days') returning codcompra");
        c.executar("insert into produtocompra (codcompra, codproduto, quantidade) values (:c, :p, 10)",
                   {{"c", antiga}, {"p", parado}});
        const int venda = inteiro("insert into venda (datasaida) values (current_date - 2) returning codvenda");
        c.executar("insert into produtovenda (codvenda, codproduto) values (:v, :p)", {{"v", venda}, {"p", vendido}});
        dm = std::make_unique<TDMDeliveryRestV2>(c);
    }
    void TearDown() override {
        // The module was built on the test connection, so it goes before the base class tears
        // down.
        dm.reset();
        TesteComBanco::TearDown();
    }
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    int produto(const char* nome, const char* classe, double preco) {
        return inteiro("insert into produto (descricao, classe, preco, codgrupo) values (:d, :c, :p, 1) returning codproduto",
                       {{"d", nome}, {"c", classe}, {"p", preco}});
    }
    // Drops the code in front of the separator and keeps the name, since codes come from the
    // database and can't be written into an expected list.
    static QStringList rotulos(const QList<TProdutoEnvioV2>& l) {
        QStringList r;
        for (const auto& p : l)
            r << p.rotulo.section(QStringLiteral("  ·  "), 1);
        return r;
    }
};

TEST_F(ProdutosEnvio, ClasseBloqueioTamanhosEMovimento) {
    // Idle days are not set yet, so products that were never bought or sold, such as "Pizza", are
    // listed too.
    const auto todos = dm->CarregarProdutosParaEnvio(loja, QString(), true);
    EXPECT_EQ(rotulos(todos), (QStringList{"Agua mineral", "Batata", "Pizza", "Suco antigo", "X-Burger"}))
        << "no supplies, no size child, the blocked product only when the store has it";
    const TProdutoEnvioV2* suco = nullptr;
    const TProdutoEnvioV2* burger = nullptr;
    for (const auto& p : todos) {
        if (p.codproduto == bloqueadoNoMenu)
            suco = &p;
        if (p.codproduto == vendido)
            burger = &p;
    }
    ASSERT_TRUE(suco && burger);
    EXPECT_TRUE(suco->bloqueado);
    EXPECT_TRUE(suco->no_cardapio);
    EXPECT_FALSE(burger->no_cardapio);
    // The price arrives as display text, already formatted: 12.5 becomes "R$ 12,50".
    EXPECT_EQ(burger->preco, "R$ 12,50");
    EXPECT_EQ(burger->grupo, "Lanches");
    EXPECT_EQ(burger->rotulo, QStringLiteral("%1  ·  X-Burger").arg(vendido));

    // The same module is used again, so the setting has to be read on each load. "Agua mineral"
    // drops out with its 90-day purchase, and so do "Pizza" and "Suco antigo", which have no
    // movement; being on the menu does not exempt a product from this rule.
    conn().executar("update configuracao set delivery_diassemmovimentacaonaoenviar = 30");
    EXPECT_EQ(rotulos(dm->CarregarProdutosParaEnvio(loja, QString(), true)), (QStringList{"Batata", "X-Burger"}))
        << "bought or sold in the last 30 days";
}

TEST_F(ProdutosEnvio, DadosDoCardapioPeloModuloDoQuadro) {
    IDadosManutencaoCardapio& d = *dm;
    // Comes before the questions, as it receives the store, the product codes and the price level
    // they are answered for.
    d.Preparar(loja, {vendido, bloqueadoNoMenu}, QString(), true);
    const auto info = d.ProdutoInfo(vendido);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Descricao, "X-Burger");
    EXPECT_DOUBLE_EQ(info->PrecoVenda, 12.5);
    // A code that is not stored gives no value, whereas an unknown item id gives product 0.
    EXPECT_FALSE(d.ProdutoInfo(987654).has_value());
    EXPECT_EQ(d.CodProdutoVinculado(loja, "it-9"), bloqueadoNoMenu);
    EXPECT_EQ(d.CodProdutoVinculado(loja, "nenhum"), 0);
    ASSERT_EQ(d.VinculosDaLoja(loja).size(), 1);
    EXPECT_EQ(d.VinculosDaLoja(loja)[0].CodProduto, bloqueadoNoMenu);
}

} // namespace
} // namespace mesalto::entrega
