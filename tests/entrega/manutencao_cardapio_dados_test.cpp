// The menu maintenance data on PostgreSQL: a menu filled from the live items
// and the stored links in a fixed number of statements, whatever its size.

#include "entrega/manutencao_cardapio_dados.h"
#include "integracao/loja.h"
#include "integracao/vinculos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::integracao;

namespace {

// Checks the menu rules against real tables, both the rows they build and the number of statements
// they spend. SetUp stores 300 products, a store that sends the resale price, and two links;
// cardapio() then builds a live menu in memory, which the test passes to the rules on top of the
// SQL data object. The store must be saved before the links are inserted, because they carry its
// code.
class ManutencaoCardapioDados : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar("insert into grupo (codgrupo, nomegrupo) values (1, 'Lanches')");
        // Product g costs 10 + g at sale and 9 + g at resale, so the two levels can't be confused.
        // Multiples of 50 are inactive.
        conn().executar("insert into produto (codproduto, descricao, preco, precorevenda, classe, codgrupo, inativo) "
                        "select g, 'Produto ' || g, 10 + g, 9 + g, 'comercializavel', 1, g % 50 = 0 "
                        "from generate_series(1, 300) g");
        loja.Plataforma = QStringLiteral("IFOOD");
        loja.Descricao = QStringLiteral("Loja");
        loja.PrecoEnvio = QStringLiteral("REVENDA");
        TController_IntegracaoDeliveryLoja(conn()).Salvar(loja);
        // The first link gives a product to an item that has no code of its own; the second points
        // to 999, past the 300 stored products.
        conn().executar("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, "
                        "id_item_externo, nome_item_externo, codproduto, status) values "
                        "(:l, 'IFOOD', 'sem-codigo-1', 'Combo', 42, 'VINCULADO'), "
                        "(:l, 'IFOOD', 'apagado', 'Velho', 999, 'VINCULADO')",
                        {{"l", loja.CodIntegracaoDeliveryLoja}});
    }
    // Builds n numbered items plus one without a product code, so the result has n + 1 rows. Codes
    // stop at 300; later items have 0.
    std::unique_ptr<TCardapioDelivery> cardapio(int n) {
        auto c = std::make_unique<TCardapioDelivery>();
        auto cat = std::make_unique<TCategoriaCardapioDelivery>();
        for (int i = 1; i <= n; ++i) {
            auto it = std::make_unique<TItemCardapioDelivery>();
            it->IdExterno = QStringLiteral("i-%1").arg(i);
            it->CodProduto = i <= 300 ? i : 0;
            it->Descricao = QStringLiteral("Item %1").arg(i);
            // Equals the resale price of product i, so a coded item shows no price difference.
            it->Preco = 9 + i;
            cat->Itens.push_back(std::move(it));
        }
        auto extra = std::make_unique<TItemCardapioDelivery>();
        extra->IdExterno = QStringLiteral("sem-codigo-1");
        extra->Descricao = QStringLiteral("Combo");
        cat->Itens.push_back(std::move(extra));
        c->Categorias.push_back(std::move(cat));
        return c;
    }
    TIntegracaoDeliveryLoja loja;
};

} // namespace

TEST_F(ManutencaoCardapioDados, cardapioEmNumeroFixoDeComandos) {
    TDadosManutencaoCardapioSql dados(conn());
    TManutencaoCardapioRegras regras(dados);
    regras.DefinirLoja(loja.CodIntegracaoDeliveryLoja, loja.Plataforma, loja.PrecoEnvio, false, true, false);
    // Taken after DefinirLoja, so the limit covers the fill alone.
    const qint64 antes = conn().contadorComandos();
    const auto c = cardapio(400);
    regras.PreencherDoCardapio(*c);
    EXPECT_LE(conn().contadorComandos() - antes, 4) << "products, links and prices read at once";
    const auto& ls = regras.Linhas();
    ASSERT_EQ(ls.size(), 401);
    EXPECT_EQ(ls[0].status, QStringLiteral("OK"));
    EXPECT_EQ(ls[0].preco_cadastro, QStringLiteral("R$ 10,00")) << "the resale level";
    EXPECT_FALSE(ls[0].dif_preco);
    EXPECT_EQ(ls[49].status, QStringLiteral("Inativo no Vianor"));
    // Index 350 is item i-351, which has neither a code nor a stored link.
    EXPECT_EQ(ls[350].status, QStringLiteral("Sem vinculo"));
    EXPECT_EQ(ls[400].codproduto, QStringLiteral("42")) << "linked only by the stored link";
    EXPECT_EQ(ls[400].status, QStringLiteral("OK"));

    // Replaces the 401 rows with the two stored links.
    regras.PreencherDosVinculos();
    ASSERT_EQ(regras.Linhas().size(), 2);
    EXPECT_EQ(regras.Linhas()[0].item, QStringLiteral("Combo"));
    EXPECT_EQ(regras.Linhas()[1].status, QStringLiteral("Vinculo incorreto"));
}
