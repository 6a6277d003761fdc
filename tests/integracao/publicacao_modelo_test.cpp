// The publication model's defaults and the rules that decide which sections
// an adapter sends; the read-back menu through JSON.

#include "integracao/cardapio_delivery.h"
#include "integracao/json_integracao.h"
#include "integracao/produto_publicacao.h"

#include <gtest/gtest.h>

using namespace mesalto::integracao;

TEST(PublicacaoModelo, padroesESecoesEmitidas) {
    TProdutoPublicacaoDelivery p;
    // Defaults are read before any setter runs, because the later steps change this same object.
    EXPECT_DOUBLE_EQ(p.QtdMinima, 1);
    EXPECT_DOUBLE_EQ(p.QtdMaxima, 0);
    EXPECT_DOUBLE_EQ(p.Incremento, 1);
    EXPECT_TRUE(p.Ativo);
    EXPECT_TRUE(p.PermiteVenda);
    EXPECT_TRUE(p.Categoria().Ativo);
    EXPECT_FALSE(p.Categoria().Setor());
    EXPECT_FALSE(p.Categoria().TemSetor());
    EXPECT_FALSE(p.EmitirTamanhos());
    EXPECT_FALSE(p.EmitirAdicionais());
    EXPECT_FALSE(p.TemTamanhos());
    EXPECT_EQ(TGrupoAdicionalPublicacaoDelivery().Limite, -1);

    // The sector does not exist until GarantirSetor creates it. A name made only of spaces still
    // counts as no sector, so TemSetor depends on the name's content and not on the object
    // existing.
    p.Categoria().GarantirSetor().Nome = "   ";
    EXPECT_FALSE(p.Categoria().TemSetor());
    p.Categoria().GarantirSetor().Nome = "Cozinha";
    EXPECT_TRUE(p.Categoria().TemSetor());

    // Sizes need three things at once: they were queried, the product is a facade, and the filter
    // did not take them all out. The steps flip one flag at a time to show that each can block the
    // section.
    p.ConsultouTamanhos = true;
    p.EhFachada = true;
    p.TamanhosFiltrados = true;
    EXPECT_FALSE(p.EmitirTamanhos()); // every size filtered out
    p.TamanhosFiltrados = false;
    EXPECT_TRUE(p.EmitirTamanhos());
    p.EhFachada = false;
    EXPECT_FALSE(p.EmitirTamanhos());
    // EhFachada is false by now, so the add-on section does not depend on it.
    p.ConsultouAdicionais = true;
    EXPECT_TRUE(p.EmitirAdicionais()); // an empty add-on section is still sent
    EXPECT_FALSE(p.TemAdicionais());
}

TEST(PublicacaoModelo, cardapioLidoDeJson) {
    TCardapioDelivery c;
    c.Parse(R"({"categorias":[{"id_externo":"c1","descricao":"Pizzas","itens":[
        {"id_externo":"i1","codigo_externo":"12","codproduto":12,"descricao":"Mussarela","preco":39.9,
         "disponivel":true,"is_adicional":false}]}]})");
    // The size checks are ASSERTs because the lines after them index into these lists.
    ASSERT_EQ(c.Categorias.size(), 1u);
    ASSERT_EQ(c.Categorias[0]->Itens.size(), 1u);
    const auto& i = *c.Categorias[0]->Itens[0];
    EXPECT_EQ(i.CodProduto, 12);
    EXPECT_DOUBLE_EQ(i.Preco, 39.9);
    EXPECT_TRUE(i.Disponivel);
    // The external code stays the string "12" after the round trip, while codproduto is the number
    // 12.
    EXPECT_EQ(json::Ler(c.ToJSON())->at("categorias")[0]["itens"][0]["codigo_externo"], "12");
}
