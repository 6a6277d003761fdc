// Price levels applied to a product prepared for publication, on the real
// product table: what goes at the resale price or P.M.C, what is removed with
// a warning, and when the product is refused.

#include "integracao/produto_publicacao_precos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

class PrecoEnvio : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // 1 facade, 2 and 3 its sizes, 4 and 5 options of a paid group, 6 of a free one.
        conn().executar("insert into produto (codproduto, descricao, preco, precorevenda, precorevista) values "
                        "(1, 'Pizza', 30, null, 0), (2, 'Pizza P', 30, 28, 29), (3, 'Pizza G', 50, 0, 55), "
                        "(4, 'Bacon', 4, 3.5, 4.2), (5, 'Cheddar', 3, 0.001, null), (6, 'Oregano', 1, 0, 0), "
                        "(7, 'Suco', 8, 7.5, 0)");
    }
    // Builds the product in memory without touching the database, and each call returns a fresh
    // copy the test may alter. Codes must match the rows inserted in SetUp, because the level
    // prices are looked up by code.
    static std::unique_ptr<TProdutoPublicacaoDelivery> pizza() {
        auto p = std::make_unique<TProdutoPublicacaoDelivery>();
        p->CodProduto = 1;
        p->Nome = "Pizza";
        p->Preco = 30;
        p->EhFachada = true;
        p->TemPromocional = true;
        p->PrecoPromocional = 25;
        for (auto [cod, nome, preco] : {std::tuple{2, "P", 30.0}, std::tuple{3, "G", 50.0}}) {
            auto t = std::make_unique<TOpcaoTamanhoPublicacaoDelivery>();
            t->CodigoExterno = cod;
            t->Nome = nome;
            t->Preco = preco;
            p->Tamanhos.push_back(std::move(t));
        }
        // The lambda captures p by reference, so it must run before p is returned. Groups are
        // appended in call order, and the tests find them by position.
        auto grupo = [&](const char* nome, bool gratis, std::initializer_list<std::pair<int, const char*>> ops) {
            auto g = std::make_unique<TGrupoAdicionalPublicacaoDelivery>();
            g->Nome = nome;
            g->Gratis = gratis;
            for (auto [cod, n] : ops) {
                auto o = std::make_unique<TOpcaoAdicionalPublicacaoDelivery>();
                o->CodigoExterno = cod;
                o->Nome = n;
                // The paid price 9 matches no row in the table (Bacon is 4, Cheddar 3), so a 9
                // seen later can only be the value set here.
                o->Preco = gratis ? 0 : 9;
                g->Opcoes.push_back(std::move(o));
            }
            p->GruposAdicionais.push_back(std::move(g));
        };
        // Cheddar is in two paid groups. Extras survives its removal because Bacon remains, while
        // Molhos has nothing else and goes with it.
        grupo("Extras", false, {{4, "Bacon"}, {5, "Cheddar"}});
        grupo("Temperos", true, {{6, "Oregano"}});
        grupo("Molhos", false, {{5, "Cheddar"}});
        return p;
    }
};

} // namespace

TEST_F(PrecoEnvio, revendaSemVendaRemoveComAvisoERecusaProdutoAtivo) {
    auto p = pizza();
    // Starts with old text to show that a successful call clears the reason.
    QString motivo = "velho";
    const qint64 antes = conn().contadorComandos();
    // The level is accepted with spaces around it and in lower case. The false turns off the
    // fallback to the sale price, so whatever has no resale price is removed.
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), p.get(), " revenda ", false, motivo);
    EXPECT_EQ(conn().contadorComandos() - antes, 1); // one query for product, sizes and options
    ASSERT_EQ(p->Tamanhos.size(), 1u);
    EXPECT_EQ(p->Tamanhos[0]->Nome, "P");
    EXPECT_DOUBLE_EQ(p->Tamanhos[0]->Preco, 28);
    // Only P is left, at 28, because G's resale price is 0. The facade's own null resale price is
    // not a reason to refuse it.
    EXPECT_DOUBLE_EQ(p->Preco, 28); // the facade takes its lowest size
    EXPECT_TRUE(motivo.isEmpty());
    EXPECT_FALSE(p->TemPromocional);
    ASSERT_EQ(p->GruposAdicionais.size(), 2u);
    EXPECT_EQ(p->GruposAdicionais[0]->Nome, "Extras");
    ASSERT_EQ(p->GruposAdicionais[0]->Opcoes.size(), 1u);
    EXPECT_DOUBLE_EQ(p->GruposAdicionais[0]->Opcoes[0]->Preco, 3.5);
    EXPECT_DOUBLE_EQ(p->GruposAdicionais[1]->Opcoes[0]->Preco, 0); // free group untouched
    // The whole list is compared, order included. Sizes come first, and the rest fits groups
    // visited from last to first: Cheddar and then Molhos itself, followed by Cheddar from Extras.
    EXPECT_EQ(p->Avisos(), QStringList({QString::fromUtf8("tamanho \"G\" ficou de fora: preço de revenda zerado"),
                                        QString::fromUtf8("complemento \"Cheddar\" ficou de fora: preço de revenda zerado"),
                                        QString::fromUtf8("grupo \"Molhos\" ficou de fora: nenhum complemento com preço de revenda"),
                                        QString::fromUtf8("complemento \"Cheddar\" ficou de fora: preço de revenda zerado")}));

    // A product that is not a family: its own level price, or refused.
    TProdutoPublicacaoDelivery suco;
    suco.CodProduto = 7;
    suco.Preco = 8;
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), &suco, "REVENDA", false, motivo);
    EXPECT_DOUBLE_EQ(suco.Preco, 7.5);
    EXPECT_TRUE(motivo.isEmpty());
    // Reuses the object already priced at 7.5. Product 7 has 0 in precorevista, the column behind
    // PMC, so the call gives a reason and leaves the earlier price alone.
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), &suco, "PMC", false, motivo);
    EXPECT_EQ(motivo, QString::fromUtf8("preço de P.M.C zerado no cadastro (esta integração envia o preço de P.M.C)."));
    EXPECT_DOUBLE_EQ(suco.Preco, 7.5); // the price stays

    auto semTamanho = pizza();
    // Without the facade flag the product is judged by its own row, even though its sizes are
    // still in the list. Product 1 has a null resale price, so it is refused despite the 30 held
    // in memory.
    semTamanho->EhFachada = false;
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), semTamanho.get(), "REVENDA", false, motivo);
    EXPECT_EQ(motivo, QString::fromUtf8("preço de revenda zerado no cadastro (esta integração envia o preço de revenda)."));
}

TEST_F(PrecoEnvio, vendaSeZeradoENivelSemColuna) {
    auto p = pizza();
    QString motivo;
    // With true, an entry that has no level price keeps its sale price instead of being removed.
    // Cheddar's precorevista is null, so it stays at 9 and no warning is given.
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), p.get(), "PMC", true, motivo);
    ASSERT_EQ(p->Tamanhos.size(), 2u);
    EXPECT_DOUBLE_EQ(p->Tamanhos[0]->Preco, 29);
    EXPECT_DOUBLE_EQ(p->Tamanhos[1]->Preco, 55);
    // The lower of 29 and 55. The facade's own precorevista is 0 and is not used.
    EXPECT_DOUBLE_EQ(p->Preco, 29);
    EXPECT_DOUBLE_EQ(p->GruposAdicionais[0]->Opcoes[1]->Preco, 9); // keeps its sale price
    EXPECT_TRUE(p->Avisos().isEmpty());
    EXPECT_TRUE(motivo.isEmpty());

    // An empty level behaves like VENDA. Nothing is queried and the product is left as it was,
    // promotion included, but an old reason is still cleared.
    for (const char* nivel : {"VENDA", "", "  venda "}) {
        auto v = pizza();
        motivo = "x";
        const qint64 antes = conn().contadorComandos();
        TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), v.get(), nivel, false, motivo);
        EXPECT_EQ(conn().contadorComandos(), antes);
        EXPECT_TRUE(motivo.isEmpty());
        EXPECT_TRUE(v->TemPromocional);
        EXPECT_DOUBLE_EQ(v->Preco, 30);
        EXPECT_EQ(v->Tamanhos.size(), 2u);
    }
    // A null product is accepted and yields no reason.
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), nullptr, "REVENDA", false, motivo);
    EXPECT_TRUE(motivo.isEmpty());
}

TEST(PrecoEnvioRecusa, motivoRecusa) {
    TProdutoPublicacaoDelivery p;
    // The limit is one cent: 0.009 is refused as zero, and 0.01 further down passes.
    p.Preco = 0.009;
    EXPECT_TRUE(TIntegracaoV2ProdutoPublicacao::MotivoRecusa(&p).startsWith("preco zerado. Se for familia"));
    p.Ativo = false; // an inactive product goes, to leave the platform's menu
    EXPECT_TRUE(TIntegracaoV2ProdutoPublicacao::MotivoRecusa(&p).isEmpty());
    // Must be active again before the 0.01 check, since an inactive product passes at any of these
    // prices and would prove nothing about the limit.
    p.Ativo = true;
    p.Preco = 0.01;
    EXPECT_TRUE(TIntegracaoV2ProdutoPublicacao::MotivoRecusa(&p).isEmpty());
    EXPECT_TRUE(TIntegracaoV2ProdutoPublicacao::MotivoRecusa(nullptr).isEmpty());
}
