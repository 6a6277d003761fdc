// Which products the send-products screen offers a store, at what price, and
// what each row says about the store's menu.
#include "entrega/dm_delivery_rest_v2.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Seeds two stores, so that a link to one can be shown not to count for the other. The helpers
// insert products and menu links, and the tests compare the list that CarregarProdutosParaEnvio
// returns for m_loja.
class ProdutosParaEnvio : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar("insert into grupo (codgrupo, nomegrupo) values (1, 'Lanches')");
        m_loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao, ativo) values ('ZAPETA', 'Centro', true) "
                         "returning codintegracaodeliveryloja");
        m_outra = inteiro("insert into integracaodeliveryloja (plataforma, descricao, ativo) values ('IFOOD', 'Norte', true) "
                          "returning codintegracaodeliveryloja");
    }
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    // The defaults describe a product that may be offered: sellable class, neither blocked nor
    // inactive. fachada is the code of the facade product this one is a size of; 0 is stored as
    // null, meaning none.
    int produto(const char* nome, double preco, double revenda, const QVariant& classe = "Comercializável",
                bool bloqueado = false, bool inativo = false, int fachada = 0) {
        return inteiro("insert into produto (descricao, codgrupo, preco, precorevenda, classe, naoenviardelivery, inativo, "
                       "codproduto_fachada) values (:d, 1, :p, :r, :c, :b, :i, nullif(:f, 0)) returning codproduto",
                       {{"d", QString::fromUtf8(nome)}, {"p", preco}, {"r", revenda}, {"c", classe}, {"b", bloqueado},
                        {"i", inativo}, {"f", fachada}});
    }
    // The platform is written as 'X', which matches neither store, so a product counts as on the
    // menu through the store's code alone.
    void noCardapio(int loja, int cod) {
        conn().executar("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, id_item_externo, "
                        "codproduto, status) values (:l, 'X', :i, :c, 'VINCULADO')",
                        {{"l", loja}, {"i", QStringLiteral("id-%1").arg(cod)}, {"c", cod}});
    }
    // Drops the code in front of the first separator and keeps the rest, so the expected lists can
    // name products without knowing the generated codes.
    QStringList rotulos(const QList<TProdutoEnvioV2>& l) {
        QStringList r;
        for (const auto& p : l)
            r << p.rotulo.section(QStringLiteral("  ·  "), 1);
        return r;
    }
    int m_loja = 0, m_outra = 0;
};

// Products left out: a blocked one on no menu of this store, a size that belongs to a facade, and
// those whose class is another or null. The rows come back in name order, which the indexes below
// depend on.
TEST_F(ProdutosParaEnvio, ElegiveisPrecoDoNivelEOQueCadaLinhaDiz) {
    const int burger = produto("Burger", 20, 18);
    // A resale price of 0 counts as not set, so the sale price of 12 is shown.
    const int semRevenda = produto("Cachorro-quente", 12, 0);
    // Blocked but still on the menu of this store, so it stays in the list: its row is what tells
    // the operator that it is there.
    const int saindo = produto("Cerveja", 9, 8, "Comercializável", true);
    produto("Água", 4, 3, "Comercializável", true); // blocked, on no menu of this store
    const int pizza = produto("Pizza", 40, 38);
    // The facade has its own resale price of 38, but the row must show the 28 of the size created
    // next.
    conn().executar("update produto set eh_fachada = true, tem_adicionais = true where codproduto = :p", {{"p", pizza}});
    produto("Pizza broto", 30, 28, "Comercializável", false, false, pizza);
    produto("Farinha", 3, 3, "Insumo");
    produto("Sem classe", 3, 3, QVariant());
    // The class is written in lower case and without the accent, and must still be recognised. The
    // product is inactive and is listed with that mark.
    const int inativo = produto("Suco", 8, 7, "comercializavel", false, true);
    noCardapio(m_loja, burger);
    noCardapio(m_loja, saindo);
    noCardapio(m_outra, semRevenda);
    noCardapio(m_outra, inativo);

    const auto l = TDMDeliveryRestV2(conn()).CarregarProdutosParaEnvio(m_loja, "REVENDA", true);
    ASSERT_EQ(rotulos(l), (QStringList{"Burger", "Cachorro-quente", "Cerveja", "Pizza", "Suco"}));
    EXPECT_EQ(l[0].rotulo, QString::number(burger) + "  ·  Burger");
    EXPECT_EQ(l[0].grupo, "Lanches");
    // The level's price; a zero one falls back to the sale price; a facade's is its size's.
    EXPECT_EQ(l[0].preco, "R$ 18,00");
    EXPECT_EQ(l[1].preco, "R$ 12,00");
    EXPECT_EQ(l[3].preco, "R$ 28,00");
    EXPECT_TRUE(l[0].no_cardapio);
    EXPECT_FALSE(l[1].no_cardapio) << "a link of another store does not count";
    EXPECT_TRUE(l[2].bloqueado && l[2].no_cardapio);
    EXPECT_TRUE(l[3].eh_fachada && l[3].tem_adicionais);
    EXPECT_TRUE(l[4].inativo);
    EXPECT_FALSE(l[0].bloqueado || l[0].inativo || l[0].eh_fachada);

    // At the sale price level.
    EXPECT_EQ(TDMDeliveryRestV2(conn()).CarregarProdutosParaEnvio(m_loja, "VENDA", true)[0].preco, "R$ 20,00");
}

// Products with neither a purchase nor a sale within the configured number of days are left out.
// One product moved by a purchase, one by a sale today, one was last sold 40 days ago and one
// never moved.
TEST_F(ProdutosParaEnvio, DiasSemMovimentoDeixamDeForaOQueNaoGirou) {
    const int comprado = produto("Comprado ontem", 10, 0);
    const int vendido = produto("Vendido hoje", 10, 0);
    const int antigo = produto("Vendido há 40 dias", 10, 0);
    produto("Parado", 10, 0);
    // Replaces the settings row, so that the limit of 30 days is the one read.
    conn().executar("delete from configuracao");
    conn().executar("insert into configuracao (delivery_diassemmovimentacaonaoenviar) values (30)");
    const int compra = inteiro("insert into compra (dataentrada) values (now() - interval '1 day') returning codcompra");
    conn().executar("insert into produtocompra (codcompra, codproduto) values (:c, :p)", {{"c", compra}, {"p", comprado}});
    const int hoje = inteiro("insert into venda (datasaida) values (current_date) returning codvenda");
    // 40 days is beyond the limit of 30, so this sale does not keep its product in the list.
    const int velha = inteiro("insert into venda (datasaida) values (current_date - 40) returning codvenda");
    conn().executar("insert into produtovenda (codvenda, codproduto) values (:v, :p), (:w, :q)",
                    {{"v", hoje}, {"p", vendido}, {"w", velha}, {"q", antigo}});
    EXPECT_EQ(rotulos(TDMDeliveryRestV2(conn()).CarregarProdutosParaEnvio(m_loja, "VENDA", false)),
              (QStringList{"Comprado ontem", "Vendido hoje"}));
    // Zero turns the filter off instead of meaning "no days allowed": the four products come back,
    // even the one that never moved.
    conn().executar("update configuracao set delivery_diassemmovimentacaonaoenviar = 0");
    EXPECT_EQ(TDMDeliveryRestV2(conn()).CarregarProdutosParaEnvio(m_loja, "VENDA", false).size(), 4);
}

} // namespace
